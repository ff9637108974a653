// The list behind a text editor: the items it can choose from, the current key (the index of the chosen
// item), incremental search that completes typed text from the items, incremental filtering that narrows
// the shown items to those matching the typed text, and keyboard navigation through them. While a
// drop-down is open it also owns the list box that shows the items.
//
// Two index spaces: full-list indices (0 .. GetItemCount - 1) and filtered indices (0 ..
// GetFilteredItemCount - 1); without incremental filtering they are the same.
#pragma once

#include <vector>

#include "platform/runtime/Variants.h"
#include "ui/editors/gxKeptCast.h"
#include "ui/editors/gxTextEditProperties.h"
#include "ui/foundation/kxCoreClasses.h"

class TgxCustomEditListBox;

enum TgxEditLookupGoDirection { egdBegin, egdEnd, egdNext, egdPrev, egdPageUp, egdPageDown };

// What the lookup data ask of the text editor that owns them. The text editor answers it; hosts that
// drive lookup data without an editor control answer it themselves.
class IgxTextEditLookupDataOwner {
 public:
  virtual ~IgxTextEditLookupDataOwner() = default;
  // The editor's active properties.
  virtual TgxCustomTextEditProperties* GetLookupDataProperties() = 0;
  // The editor's text.
  virtual String GetLookupDataEditText() = 0;
  virtual bool LookupDataHasPopupWindow() = 0;
  // True while the editor sets its edit mode.
  virtual bool IsLookupDataEditModeSetting() = 0;
  // Whether the editor may start editing (and starts it).
  virtual bool LookupDataDoEditing() = 0;
  virtual void LockLookupDataTextChanged() = 0;
  virtual void UnlockLookupDataTextChanged() = 0;
};

// How the editor talks to its lookup data.
class IgxTextEditLookupData {
 public:
  virtual ~IgxTextEditLookupData() = default;
  virtual bool CanResizeVisualArea(Integer& NewHeight, Integer AMaxHeight = 0, Integer AMaxWidth = 0) = 0;
  virtual void CloseUp() = 0;
  virtual void DropDown() = 0;
  virtual void DroppedDown(const String& AFindStr) = 0;
  virtual bool Find(const String& AText) = 0;
  virtual TWinControl* GetActiveControl() = 0;
  virtual Variant GetCurrentKey() = 0;
  virtual String GetDisplayText(const Variant& AKey) = 0;
  virtual TNotifyEvent GetOnCurrentKeyChanged() = 0;
  virtual TNotifyEvent GetOnSelectItem() = 0;
  virtual TSize GetVisualAreaPreferredSize(Integer AMaxHeight, Integer AWidth = 0) = 0;
  virtual void Go(TgxEditLookupGoDirection ADirection, bool ACircular) = 0;
  virtual void Initialize(TWinControl* AVisualControlsParent) = 0;
  virtual bool IsEmpty() = 0;
  virtual bool IsMouseOverList(const TPoint& P) = 0;
  virtual bool Locate(String& AText, String& ATail, bool ANext) = 0;
  virtual void PositionVisualArea(const TRect& AClientRect) = 0;
  virtual void PropertiesChanged() = 0;
  virtual void SelectItem() = 0;
  virtual void SetCurrentKey(const Variant& AKey) = 0;
  virtual void SetOnCurrentKeyChanged(TNotifyEvent Value) = 0;
  virtual void SetOnSelectItem(TNotifyEvent Value) = 0;
  virtual void TextChanged() = 0;
};

class TgxCustomTextEditLookupData : public TgxInterfacedPersistent, public IgxTextEditLookupData {
  KX_CLASS(TgxCustomTextEditLookupData, TgxInterfacedPersistent)
 public:
  void Create(TPersistent* AOwner) override;
  void Destroy() override;

  // --- introduced virtual operations, in slot order
  virtual void DoInitialize(TWinControl* AVisualControlsParent);
  virtual void DoPositionVisualArea(const TRect& ARect);
  virtual String GetItem(Integer AIndex);
  virtual Integer GetItemCount();
  virtual TClass GetListBoxClass() { return nullptr; }
  virtual Integer GetSelectedItem();
  virtual void HandleSelectItem(TObject* Sender);
  virtual bool InternalLocate(String& AText, String& ATail, bool ANext, bool ATextChanged);
  virtual bool IsFilterActive();
  virtual void ListChanged();
  virtual bool NeedLocateItemWithFullString() { return false; }
  virtual void SetSelectedItem(Integer Value);
  virtual void UpdateFilteredLookupItems(const String& AText);
  virtual bool UseSearchControl();
  bool CanResizeVisualArea(Integer& NewHeight, Integer AMaxHeight = 0, Integer AMaxWidth = 0) override;
  void CloseUp() override;
  void DropDown() override {}
  void DroppedDown(const String& /*AFindStr*/) override {}
  bool Find(const String& AText) override { return IndexOf(AText) != -1; }
  TWinControl* GetActiveControl() override;
  TSize GetVisualAreaPreferredSize(Integer AMaxHeight, Integer AWidth = 0) override;
  void Initialize(TWinControl* AVisualControlsParent) override;
  void PositionVisualArea(const TRect& AClientRect) override;
  void PropertiesChanged() override;
  void TextChanged() override;

  // --- the rest of the editor's interface
  Variant GetCurrentKey() override { return Variant(FCurrentKey); }
  void SetCurrentKey(const Variant& AKey) override;
  String GetDisplayText(const Variant& AKey) override;
  TNotifyEvent GetOnCurrentKeyChanged() override { return FOnCurrentKeyChanged; }
  TNotifyEvent GetOnSelectItem() override { return FOnSelectItem; }
  void SetOnCurrentKeyChanged(TNotifyEvent Value) override { FOnCurrentKeyChanged = Value; }
  void SetOnSelectItem(TNotifyEvent Value) override { FOnSelectItem = Value; }
  void Go(TgxEditLookupGoDirection ADirection, bool ACircular) override;
  bool IsEmpty() override { return GetFilteredItemCount() == 0; }
  bool IsMouseOverList(const TPoint& P) override;
  bool Locate(String& AText, String& ATail, bool ANext) override;
  void SelectItem() override;

  // --- other operations
  // The first item equal to the text ignoring letter case, else -1.
  Integer IndexOf(const String& AText);
  // The first item from AStart on that the text matches (no wrap-around), else -1.
  Integer FindItemByText(const String& AText, Integer AStart, bool AWholeItem);
  void ResetIncrementalFilter();
  Integer GetFilteredItemCount();
  // -1 for an index outside the filtered list.
  Integer GetLookupItemIndexFromFilteredItemIndex(Integer AIndex);
  // -1 for an item the filter leaves out.
  Integer GetFilteredItemIndexFromLookupItemIndex(Integer AIndex);
  bool IsIncrementalFiltering();
  bool IsLikeTypeFiltering();
  void InternalSetCurrentKey(Integer Value);
  void InternalSetItemIndex(Integer Value);

  Integer CurrentKey() const { return FCurrentKey; }
  Integer ItemIndex() const { return FItemIndex; }
  bool IsInitializing() const { return FIsInitializing; }
  const String& SearchText() const { return FSearchText; }
  TgxCustomEditListBox* List() const { return FList; }
  IgxTextEditLookupDataOwner* Edit() const { return FEditCast(FOwner); }
  TgxCustomTextEditProperties* ActiveProperties() const { return Edit()->GetLookupDataProperties(); }

 protected:
  // The current key after a failed search: kept or dropped by editing style.
  void CheckCurrentKey(const String& AText, bool ATextChanged);

  // Fields in the designed order.
  String FSearchText;
  Integer FCurrentKey = -1;
  std::vector<Integer> FFilteredLookupItems;
  bool FIsInitializing = false;
  Integer FItemIndex = -1;
  TgxCustomEditListBox* FList = nullptr;
  TNotifyEvent FOnCurrentKeyChanged;
  TNotifyEvent FOnSelectItem;
  // Told when the list is freed by its owner (the visual parent), so that no freed list is used.
  TComponent* FListWatcher = nullptr;
  mutable TgxKeptCast<IgxTextEditLookupDataOwner> FEditCast;
};
