// The combo box over the "COMBOBOX" window class.
#pragma once

#include "platform/forms/StdCtrlsListBox.h"

// Puts a combo box window behind a component that keeps its own copy of the settings.
// TCustomComboBox overrides CreateParams, CreateWnd and DestroyWnd to take part in the window's
// life, and handles its command messages in CNCommand. Change and Select are virtual, so a derived
// class can step in. TComboBox builds on it and publishes the properties.
enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };

class TCustomComboBox : public TWinControl {
  KX_CLASS(TCustomComboBox, TWinControl)
  KX_MESSAGE_MAP
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;
  TStrings* Items() const { return FItems; }
  // Assigns into the existing list, so a pointer obtained earlier from Items() stays valid.
  void SetItems(TStrings* Value) { FItems->Assign(Value); }
  Integer ItemIndex();
  // Selecting an item shows its text; -1 empties the text.
  void SetItemIndex(Integer Value);
  TComboBoxStyle Style() const { return FStyle; }
  void SetStyle(TComboBoxStyle Value);
  bool Sorted() const { return FSorted; }
  void SetSorted(bool Value);
  Integer DropDownCount() const { return FDropDownCount; }
  void SetDropDownCount(Integer Value);
  bool DroppedDown();
  void SetDroppedDown(bool Value);
  Integer ItemHeight() const { return FItemHeight; }
  // Only stores the number: nothing here tells an existing window about it.
  void SetItemHeight(Integer Value) { FItemHeight = Value; }
  Integer MaxLength() const { return FMaxLength; }
  void SetMaxLength(Integer Value);
  TCanvas* Canvas() const { return FCanvas; }
  void Clear();
  // The items as they are filed.
  TFiledStrings* FiledItems() const { return FFiledItems; }

  TNamedEvent<void(TObject*)> OnChange;
  TNamedEvent<void(TObject*)> OnSelect;
  TNotifyEvent OnDropDown;
  TNotifyEvent OnCloseUp;
  TDrawItemEvent OnDrawItem;

 protected:
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void DestroyWnd() override;
  virtual void Change();
  virtual void Select();
  void CNCommand(TMessage& Message);
  TStrings* FItems = nullptr;

 private:
  TCanvas* FCanvas = nullptr;
  TFiledStrings* FFiledItems = nullptr;
  // Starts at -1, no selection, since 0 would already mean the first item.
  Integer FItemIndex = -1;
  TComboBoxStyle FStyle = csDropDown;
  bool FSorted = false;
  Integer FDropDownCount = 8;
  Integer FItemHeight = 16;
  Integer FMaxLength = 0;
};

class TComboBox : public TCustomComboBox {
  KX_CLASS(TComboBox, TCustomComboBox)
  KX_PUBLISHED(TComboBox)

 private:
  bool IsTextStored() const;
};
