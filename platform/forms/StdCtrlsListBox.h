// The list box over the "LISTBOX" window class, with the items and owner drawing it shares with the
// combo box.
#pragma once

#include "platform/forms/Controls.h"
#include "platform/runtime/Strings.h"

enum TListBoxStyle { lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable, lbVirtual, lbVirtualOwnerDraw };

enum TOwnerDrawStateItem {
  odSelected,
  odGrayed,
  odDisabled,
  odChecked,
  odFocused,
  odDefault,
  odHotLight,
  odInactive,
  odNoAccel,
  odNoFocusRect,
  odReserved1,
  odReserved2,
  odComboBoxEdit
};
using TOwnerDrawState = TSet<TOwnerDrawStateItem>;
using TDrawItemEvent =
    std::function<void(TWinControl* Control, Integer Index, TRect Rect, TOwnerDrawState State)>;
using TMeasureItemEvent = std::function<void(TWinControl* Control, Integer Index, Integer& Height)>;

// The items of a list box or combo box: a TStrings over the window's items (LB_ / CB_ messages), or
// over the component's own list while there is no window.
class TListControlStrings : public TStrings {
  KX_CLASS(TListControlStrings, TStrings)
 public:
  void Create(TWinControl* AOwner, bool AIsCombo);
  void Destroy() override;
  String Get(Integer Index) override;
  Integer GetCount() override;
  TObject* GetObject(Integer Index) override;
  void PutObject(Integer Index, TObject* AObject) override;
  void Put(Integer Index, const String& S) override;
  Integer Add(const String& S) override;
  void Insert(Integer Index, const String& S) override;
  void Delete(Integer Index) override;
  void Clear() override;
  Integer IndexOf(const String& S) override;
  // Moves the stored items into the new window, or out of the dying one.
  void WindowCreated(HWND Wnd);
  void WindowDestroying(HWND Wnd);

 private:
  HWND Window();
  UINT Msg(UINT ListMsg) const;
  TWinControl* FOwner = nullptr;
  bool FIsCombo = false;
  TStringList* FSaved = nullptr; // the items while there is no window
};

// A list of strings filed as a nested object's "Strings" list ("Items.Strings = ('one' 'two')"): what a
// control publishes for a TStrings it owns. Read, the list is replaced.
class TFiledStrings : public TPersistent {
  KX_CLASS(TFiledStrings, TPersistent)
 public:
  void Create(TStrings* AStrings);
  TStrings* Strings() const { return FStrings; }

 protected:
  void DefineProperties(TFiler* Filer) override;

 private:
  void ReadStrings(TReader* Reader);
  void WriteStrings(TWriter* Writer);
  TStrings* FStrings = nullptr;
};

class TCustomListBox : public TWinControl {
  KX_CLASS(TCustomListBox, TWinControl)
  KX_MESSAGE_MAP
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;
  TStrings* Items() const { return FItems; }
  void SetItems(TStrings* Value) { FItems->Assign(Value); }
  Integer Count() { return FItems->Count(); }
  Integer ItemIndex();
  void SetItemIndex(Integer Value);
  bool MultiSelect() const { return FMultiSelect; }
  void SetMultiSelect(bool Value);
  bool ExtendedSelect() const { return FExtendedSelect; }
  void SetExtendedSelect(bool Value);
  bool Selected(Integer Index);
  void SetSelected(Integer Index, bool Value);
  Integer SelCount();
  void ClearSelection();
  void SelectAll();
  void DeleteSelected();
  bool Sorted() const { return FSorted; }
  void SetSorted(bool Value);
  TListBoxStyle Style() const { return FStyle; }
  void SetStyle(TListBoxStyle Value);
  Integer ItemHeight();
  void SetItemHeight(Integer Value);
  Integer TopIndex();
  void SetTopIndex(Integer Value);
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);
  TCanvas* Canvas() const { return FCanvas; }
  TRect ItemRect(Integer Index);
  // The item at a client point, -1 (or the nearest with Existing false) when none.
  Integer ItemAtPos(const TPoint& Pos, bool Existing);
  void Clear() { FItems->Clear(); }
  // The items as they are filed.
  TFiledStrings* FiledItems() const { return FFiledItems; }

  TNamedEvent<void(TWinControl*, Integer, TRect, TOwnerDrawState)> OnDrawItem;
  TNamedEvent<void(TWinControl*, Integer, Integer&)> OnMeasureItem;

 protected:
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void DestroyWnd() override;
  virtual void DrawItem(Integer Index, TRect Rect, TOwnerDrawState State);
  // The height of row Index of a lbOwnerDrawVariable list, from ItemHeight: OnMeasureItem by default.
  virtual void MeasureItem(Integer Index, Integer& Height);
  void CNCommand(TMessage& Message);
  void CNDrawItem(TMessage& Message);
  void CNMeasureItem(TMessage& Message);
  void WMLButtonDblClk(TMessage& Message);
  TStrings* FItems = nullptr;

 private:
  TCanvas* FCanvas = nullptr;
  TFiledStrings* FFiledItems = nullptr;
  Integer FItemIndex = -1; // kept while there is no window
  Integer FTopIndex = 0;
  bool FMultiSelect = false;
  bool FExtendedSelect = true;
  bool FSorted = false;
  TListBoxStyle FStyle = lbStandard;
  Integer FItemHeight = 16;
  TBorderStyle FBorderStyle = bsSingle;
};

class TListBox : public TCustomListBox {
  KX_CLASS(TListBox, TCustomListBox)
  KX_PUBLISHED(TListBox)
};
