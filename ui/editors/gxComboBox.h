// The combo box: a drop-down edit whose drop-down is a list of strings (Items). Its list style sets how
// typing works: a free edit with suggestions (lsEditList), an edit whose text must be an item
// (lsEditFixedList), or a fixed list where typing only picks items (lsFixedList).
#pragma once

#include "ui/editors/gxDropDownEdit.h"
#include "ui/editors/gxTextEditListBox.h"
#include "ui/editors/kxIncrementalFiltering.h"

enum TgxEditDropDownListStyle { lsEditFixedList, lsEditList, lsFixedList };

class TgxComboBoxLookupData;
class TgxCustomComboBox;

// Owner drawing: an item of the list, or the current item in the closed combo's text area
// (odComboBoxEdit in the state); AIndex is the item's index in Items.
using TgxComboBoxDrawItemEvent =
    TNamedEvent<void(TgxCustomComboBox* AControl, TgxCanvas* ACanvas, Integer AIndex, const TRect& ARect,
                     TOwnerDrawState AState)>;
// The height of an item of the list (in: the list's row height).
using TgxComboBoxMeasureItemEvent =
    TNamedEvent<void(TgxCustomComboBox* AControl, Integer AIndex, TgxCanvas* ACanvas, Integer& AHeight)>;

// ---------------------------------------------------------------------------------------------------
// Properties

class TgxCustomComboBoxProperties : public TgxCustomDropDownEditProperties {
  KX_CLASS(TgxCustomComboBoxProperties, TgxCustomDropDownEditProperties)
 public:
  // lsEditFixedList: esEditList, lsEditList: esEdit, lsFixedList: esFixedList.
  TgxEditEditingStyle GetEditingStyle() override;
  // A click anywhere on a fixed list opens it.
  bool DropDownOnClick() override { return FDropDownListStyle == lsFixedList; }
  Integer GetDropDownPageRowCount() override { return FDropDownRows; }
  bool UseLookupData() override { return true; }
  TClass GetLookupDataClass() const override;
  TClass GetPopupWindowClass() override;
  TClass GetViewDataClass() const override;
  TClass GetViewInfoClass() const override;
  TClass GetContainerClass() const override;

  TgxEditDropDownListStyle DropDownListStyle() const { return FDropDownListStyle; }
  void SetDropDownListStyle(TgxEditDropDownListStyle Value);
  Integer DropDownRows() const { return FDropDownRows; }
  // Only values above 0 are taken.
  void SetDropDownRows(Integer Value);
  Integer ItemHeight() const { return FItemHeight; }
  void SetItemHeight(Integer Value);
  bool Revertable() const { return FRevertable; }
  void SetRevertable(bool Value) { FRevertable = Value; }
  TStringList* Items() const { return LookupItems(); }
  void SetItems(TStrings* Value) { SetLookupItems(Value); }
  bool Sorted() const { return LookupItemsSorted(); }
  void SetSorted(bool Value) { SetLookupItemsSorted(Value); }
  bool DropDownAutoWidth() const { return PopupAutoSize(); }
  void SetDropDownAutoWidth(bool Value) { SetPopupAutoSize(Value); }
  bool DropDownSizeable() const { return PopupSizeable(); }
  void SetDropDownSizeable(bool Value) { SetPopupSizeable(Value); }
  Integer DropDownWidth() const { return PopupWidth(); }
  void SetDropDownWidth(Integer Value) { SetPopupWidth(Value); }

  TgxComboBoxDrawItemEvent OnDrawItem;
  TgxComboBoxMeasureItemEvent OnMeasureItem;

 protected:
  void DoAssign(TgxCustomEditProperties* AProperties) override;
  const char16_t* LookupItemsFilingName() const override { return u"Items"; }

  TgxEditDropDownListStyle FDropDownListStyle = lsEditList;
  Integer FDropDownRows = 8;
  Integer FItemHeight = 0;
  bool FRevertable = false;
};

class TgxComboBoxProperties : public TgxCustomComboBoxProperties {
  KX_CLASS(TgxComboBoxProperties, TgxCustomComboBoxProperties)
  KX_PUBLISHED(TgxComboBoxProperties)
};

// ---------------------------------------------------------------------------------------------------
// View data and view info: the combo-box rules of the text layout, and the current item drawn by the
// owner in a fixed list's text area.

class TgxCustomComboBoxViewData : public TgxCustomDropDownEditViewData {
  KX_CLASS(TgxCustomComboBoxViewData, TgxCustomDropDownEditViewData)
 public:
  bool IsComboBoxStyle() override { return true; }
  // A fixed list with OnDrawItem and a current item is drawn by the owner.
  void Calculate(TgxCanvas* ACanvas, const TRect& ABounds, const TPoint& P, TgxMouseButton Button,
                 TShiftState Shift, TgxCustomEditViewInfo* AViewInfo, bool AIsMouseEvent) override;
  void EditValueToDrawValue(const Variant& AEditValue, TgxCustomEditViewInfo* AViewInfo) override;

 private:
  void CalculateOwnerDrawing(TgxCustomEditViewInfo* AViewInfo);
};

class TgxCustomComboBoxViewInfo : public TgxCustomTextEditViewInfo {
  KX_CLASS(TgxCustomComboBoxViewInfo, TgxCustomTextEditViewInfo)
 public:
  void Create() override;
  // The selection bar's or the background's colours, the view's font, then the editor's OnDrawItem.
  virtual void DoCustomDraw(TgxCanvas* ACanvas, const TRect& R);

  // The item drawn by the owner.
  Integer ItemIndex = -1;
};

// ---------------------------------------------------------------------------------------------------
// The list and the lookup data

class TgxCustomComboBoxListBox : public TgxCustomEditListBox {
  KX_CLASS(TgxCustomComboBoxListBox, TgxCustomEditListBox)
 public:
  // The sum of the first rows' heights.
  Integer GetHeight(Integer ARowCount) override;
  // The filtered item.
  String GetItem(Integer AIndex) override;
  TgxCustomComboBox* ComboBox() const { return FComboBox; }
  void SetLookup(TgxCustomComboBox* AComboBox, TgxComboBoxLookupData* ALookupData) {
    FComboBox = AComboBox;
    FLookupData = ALookupData;
  }

 protected:
  // Through the editor's OnDrawItem when it has one.
  bool DoDrawItem(Integer AIndex, const TRect& ARect, TOwnerDrawState AState) override;
  // A click goes on to the search edit, which keeps the focus while the list is filtered.
  void Click() override;
  void DblClick() override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void FocusSearchEdit();

  TgxCustomComboBox* FComboBox = nullptr;
  TgxComboBoxLookupData* FLookupData = nullptr;
};

class TgxComboBoxListBox : public TgxCustomComboBoxListBox {
  KX_CLASS(TgxComboBoxListBox, TgxCustomComboBoxListBox)
 public:
  // ItemHeight when set, else one text line; then the editor's OnMeasureItem for an item.
  Integer GetItemHeight(Integer AIndex = -1) override;
  // The row height, and the variable owner-drawn style with OnMeasureItem.
  void RecreateWindow() override;

 protected:
  // A left-button release on an item picks it and closes the popup with crEnter.
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
};

// The search edit of a filtered combo: typed text filters the list; navigation keys, Enter, Escape on an
// empty search text and Space on a highlighted item go to the combo box, the wheel to the list.
class TgxComboBoxIncrementalFilteringHelper : public TkxCustomIncrementalFilteringHelper {
  KX_CLASS(TgxComboBoxIncrementalFilteringHelper, TkxCustomIncrementalFilteringHelper)
 public:
  using TkxCustomIncrementalFilteringHelper::Create;
  virtual void Create(TgxComboBoxLookupData* ALookupData);
  void Destroy() override;
  // Made, placed in the popup and given the search text when the properties use a search control;
  // freed otherwise.
  void CheckSearchControl(TWinControl* AVisualControlsParent);
  TgxComboBoxLookupData* LookupData() const { return FLookupData; }

 protected:
  // Watched: the popup frees it with its other children.
  void CreateSearchEdit() override;
  TgxCustomLookAndFeelPainter* GetLookAndFeelPainter() override;
  // Drawn by the combo's painter.
  void InitSearchEdit() override;
  void SearchEditKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
  void SearchEditKeyPress(TObject* Sender, Char& Key) override;
  void SearchEditMouseWheel(TObject* Sender, TShiftState Shift, Integer WheelDelta, const TPoint& MousePos,
                            bool& Handled) override;
  void SearchEditValueChanged(TObject* Sender) override;

 private:
  TgxComboBoxLookupData* FLookupData = nullptr;
  TComponent* FSearchEditWatcher = nullptr;
};

class TgxComboBoxLookupData : public TgxCustomTextEditLookupData {
  KX_CLASS(TgxComboBoxLookupData, TgxCustomTextEditLookupData)
 public:
  void Create(TPersistent* AOwner) override;
  void Destroy() override;
  TClass GetListBoxClass() override;
  void DoInitialize(TWinControl* AVisualControlsParent) override;
  // The search edit at the top while there is a search text, the list below it.
  void DoPositionVisualArea(const TRect& ARect) override;
  bool IsFilterActive() override;
  // The search edit when there is one, else the list.
  TWinControl* GetActiveControl() override;
  // The search edit's text follows the (now empty) search text.
  void CloseUp() override;
  // A free-text combo's filter follows its text while the list is open.
  void TextChanged() override;
  // The search edit's height and its margins while it shows a search text; 0 otherwise.
  Integer GetSearchEditPartHeight();
  // The filter rebuilt from the text, the popup set up again for the list left.
  void ApplyFilter(const String& AText);
  TgxComboBoxIncrementalFilteringHelper* IncrementalFilteringHelper() const {
    return FIncrementalFilteringHelper;
  }
  TgxCustomComboBox* ComboBox() const;
  // As many rows as DropDownRows allows, as wide as the widest item, with the scroll bars that needs.
  TSize GetVisualAreaPreferredSize(Integer AMaxHeight, Integer AWidth = 0) override;
  // A height the user asks for becomes whole rows: rounded up while the list shrinks, down while it
  // grows or beyond the limit (0: none).
  bool CanResizeVisualArea(Integer& NewHeight, Integer AMaxHeight = 0, Integer AMaxWidth = 0) override;

 private:
  TgxComboBoxIncrementalFilteringHelper* FIncrementalFilteringHelper = nullptr;
};

// ---------------------------------------------------------------------------------------------------
// The popup

class TgxComboBoxPopupWindow : public TgxCustomEditPopupWindow {
  KX_CLASS(TgxComboBoxPopupWindow, TgxCustomEditPopupWindow)
 public:
  using TgxCustomEditPopupWindow::Create;
  TSize CalculateSize() override;
};

// ---------------------------------------------------------------------------------------------------
// The control

class TgxCustomComboBox : public TgxCustomDropDownEdit {
  KX_CLASS(TgxCustomComboBox, TgxCustomDropDownEdit)
 public:
  TClass GetPropertiesClass() override;
  // Something to show: items left by the filter.
  bool CanDropDown() override;
  TSize GetPopupWindowClientPreferredSize() override;
  void InitializePopupWindow() override;
  // The list (or the search edit) is painted anew.
  void SetupPopupWindow() override;
  bool IsTextInputMode() override;
  void DblClick() override;
  // The lookup data follow the text, and the click event tells a new current item.
  void ChangeHandler(TObject* Sender) override;
  virtual bool CanSynchronizeLookupData();
  // An in-place combo's lookup data take the text it was activated with.
  void Activate(TgxCustomEditData*& AEditData, bool ANeedSetFocus = true) override;

  // The events of the editor's properties first, then of a bound repository item's.
  void DoOnDrawItem(TgxCanvas* ACanvas, Integer AIndex, const TRect& ARect, TOwnerDrawState AState);
  void DoOnMeasureItem(Integer AIndex, TgxCanvas* ACanvas, Integer& AHeight);
  bool IsOnDrawItemEventAssigned();
  bool IsOnMeasureItemEventAssigned();

  TgxCustomComboBoxProperties* ActiveProperties() {
    return static_cast<TgxCustomComboBoxProperties*>(TgxCustomDropDownEdit::ActiveProperties());
  }
  TgxCustomComboBoxProperties* Properties() const {
    return static_cast<TgxCustomComboBoxProperties*>(TgxCustomDropDownEdit::Properties());
  }
  TgxComboBoxLookupData* LookupData() const {
    return static_cast<TgxComboBoxLookupData*>(TgxCustomDropDownEdit::LookupData());
  }
  using TgxCustomTextEdit::SetItemIndex;

 protected:
  friend class TgxComboBoxIncrementalFilteringHelper;
};

// The published combo box.
class TgxComboBox : public TgxCustomComboBox {
  KX_CLASS(TgxComboBox, TgxCustomComboBox)
  KX_PUBLISHED(TgxComboBox)
 public:
  TClass GetPropertiesClass() override;
  bool SupportsSpelling() override { return IsTextInputMode(); }
  TgxComboBoxProperties* Properties() const {
    return static_cast<TgxComboBoxProperties*>(TgxCustomComboBox::Properties());
  }
};

// Filter rows edit combo values in a free-text combo box without its own glyph, eight rows high.
class TgxFilterComboBoxHelper : public TgxFilterMaskEditHelper {
  KX_CLASS(TgxFilterComboBoxHelper, TgxFilterMaskEditHelper)
 public:
  TClass GetFilterEditClass() const override;
  void InitializeProperties(TgxCustomEditProperties* AProperties, TgxCustomEditProperties* AEditProperties,
                            bool AHasButtons) const override;

 protected:
  // For a helper whose rows choose from a fixed list: the row's combo properties made a fixed list and
  // emptied for the items the helper adds; nil when AProperties are not a combo box's.
  static TStringList* FixedListItems(TgxCustomEditProperties* AProperties);
};

// The start of an editor unit whose filter rows are combo boxes: false when the unit is already registered
// (AUnitRegistered) or the units loader or the edit-properties registry is gone; else the unit is marked
// registered and the combo box unit started, so that it can register its editor and add its shut-down.
bool gxStartComboFilterEditorUnit(bool& AUnitRegistered);

// The combo box unit's start-up (once per process): the combo-box properties in the edit-properties
// registry and the filter helper for them (the mask edit unit first); the shut-down removes the helper.
void gxComboBoxUnitInitialize();
