// The combo box: a drop-down edit whose drop-down is a list of strings (Items). Its list style sets how
// typing works: a free edit with suggestions (lsEditList), an edit whose text must be an item
// (lsEditFixedList), or a fixed list where typing only picks items (lsFixedList).
#pragma once

#include "ui/editors/gxDropDownEdit.h"
#include "ui/editors/gxTextEditListBox.h"

enum TgxEditDropDownListStyle { lsEditFixedList, lsEditList, lsFixedList };

class TgxComboBoxLookupData;
class TgxCustomComboBox;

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

 protected:
  void DoAssign(TgxCustomEditProperties* AProperties) override;

  TgxEditDropDownListStyle FDropDownListStyle = lsEditList;
  Integer FDropDownRows = 8;
  Integer FItemHeight = 0;
  bool FRevertable = false;
};

class TgxComboBoxProperties : public TgxCustomComboBoxProperties {
  KX_CLASS(TgxComboBoxProperties, TgxCustomComboBoxProperties)
};

// ---------------------------------------------------------------------------------------------------
// View data: the combo-box rules of the text layout.

class TgxCustomComboBoxViewData : public TgxCustomDropDownEditViewData {
  KX_CLASS(TgxCustomComboBoxViewData, TgxCustomDropDownEditViewData)
 public:
  bool IsComboBoxStyle() override { return true; }
};

// ---------------------------------------------------------------------------------------------------
// The list and the lookup data

class TgxComboBoxListBox : public TgxCustomEditListBox {
  KX_CLASS(TgxComboBoxListBox, TgxCustomEditListBox)
 public:
  // ItemHeight when set, else one text line.
  Integer GetItemHeight(Integer AIndex = -1) override;
  // The filtered item.
  String GetItem(Integer AIndex) override;
  TgxCustomComboBox* ComboBox() const { return FComboBox; }
  void SetLookup(TgxCustomComboBox* AComboBox, TgxComboBoxLookupData* ALookupData) {
    FComboBox = AComboBox;
    FLookupData = ALookupData;
  }

 protected:
  // A left-button release on an item picks it and closes the popup with crEnter.
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;

 private:
  TgxCustomComboBox* FComboBox = nullptr;
  TgxComboBoxLookupData* FLookupData = nullptr;
};

class TgxComboBoxLookupData : public TgxCustomTextEditLookupData {
  KX_CLASS(TgxComboBoxLookupData, TgxCustomTextEditLookupData)
 public:
  TClass GetListBoxClass() override;
  void DoInitialize(TWinControl* AVisualControlsParent) override;
  // As many rows as DropDownRows allows, as wide as the widest item, with the scroll bars that needs.
  TSize GetVisualAreaPreferredSize(Integer AMaxHeight, Integer AWidth = 0) override;
  // A height the user asks for becomes whole rows: rounded up while the list shrinks, down while it
  // grows or beyond the limit (0: none).
  bool CanResizeVisualArea(Integer& NewHeight, Integer AMaxHeight = 0, Integer AMaxWidth = 0) override;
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
  bool IsTextInputMode() override;
  void DblClick() override;
  // The lookup data follow the text, and the click event tells a new current item.
  void ChangeHandler(TObject* Sender) override;
  virtual bool CanSynchronizeLookupData();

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
};

// The published combo box.
class TgxComboBox : public TgxCustomComboBox {
  KX_CLASS(TgxComboBox, TgxCustomComboBox)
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
};

// The combo box unit's start-up (once per process): the combo-box properties in the edit-properties
// registry and the filter helper for them (the mask edit unit first); the shut-down removes the helper.
void gxComboBoxUnitInitialize();
