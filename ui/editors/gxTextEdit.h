// The text editor: the editor that owns the inner edit window and the lookup data, keeps the edit value,
// the display value (the inner edit's text) and the drawn text in step, guards every change of text
// against the editing style, the maximum length and the validity rules, and offers selection and
// clipboard operations. TgxTextEdit is the published single-line text editor; the mask, drop-down,
// combo, popup and spin editors derive from TgxCustomTextEdit.
//
// gxTextEdit.cpp: construction, values, selection, clipboard, inner edit placement, messages, the filter
// helper and the unit's start-up.
// gxTextEditKeys.cpp: keys, characters, the mouse wheel, lookup navigation and incremental search.
#pragma once

#include "ui/editors/gxEdit.h"
#include "ui/editors/gxFilterEditHelpers.h"
#include "ui/editors/gxKeptCast.h"
#include "ui/editors/gxTextEditInner.h"
#include "ui/editors/gxTextEditLookup.h"
#include "ui/editors/gxTextEditProperties.h"

class TgxCustomTextEdit : public TgxCustomEdit,
                          public IgxInnerTextEditContainer,
                          public IgxTextEditLookupDataOwner,
                          public IgxFormatControllerListener {
  KX_CLASS(TgxCustomTextEdit, TgxCustomEdit)
  KX_MESSAGE_MAP
 public:
  // --- introduced virtual operations, in slot order
  // Completes AText from the lookup items and shows the completed tail selected; true when found.
  virtual bool PopulateFromList(String& AText);
  // Page Up, Page Down, End, Home, Up and Down.
  virtual bool IsLookupNavigationKey(Word Key, TShiftState Shift);
  virtual bool IsTextInputMode();
  void FormatChanged() override;
  virtual bool CanSpellCheckerPostEditValue();
  virtual void DoDrawMisspellings() {}
  virtual void DoLayoutChanged();
  virtual void DoSelectionChanged() {}
  virtual void DoSpellCheckerPostEditValue();
  virtual void DoTextChanged() {}
  virtual void InternalSpellCheckerHandler(TMessage& Message);
  virtual void AdjustInnerEdit();
  // Whether AValue may replace the selection: ANewText is the text that results and ANewSelStart the
  // caret after it.
  virtual bool CanChangeSelText(const String& AValue, String& ANewText, Integer& ANewSelStart);
  virtual bool CanSelectItem(bool AFindSelection) { return AFindSelection; }
  virtual void CheckEditValue();
  virtual void CheckEditorValueBounds() {}
  virtual void DoOnNewLookupDisplayText(const String& AText);
  virtual Integer GetInnerEditHeight();
  virtual Integer GetItemIndex();
  virtual TObject* GetItemObject();
  virtual bool GetScrollLookupDataList() { return false; }
  virtual void HandleSelectItem(TObject* Sender);
  virtual String InternalGetText();
  virtual bool InternalSetText(const String& Value);
  virtual Variant ItemIndexToLookupKey(Integer AItemIndex) { return Variant(AItemIndex); }
  virtual Variant LookupKeyToEditValue(const Variant& AKey);
  virtual Integer LookupKeyToItemIndex(const Variant& AKey);
  virtual bool NeedResetInvalidTextWhenPropertiesChanged();
  virtual void ResetOnNewDisplayValue();
  virtual void SelChange(TObject*) {}
  virtual void SetEditingText(const String& Value);
  virtual void SetItemIndex(Integer Value);
  virtual void SetSelText(const String& Value);
  void UndoPerformed() override {}
  virtual void UpdateDisplayValue();
  void ClearSelection() override;
  virtual void Undo();

  // --- overrides of the editor
  void Initialize() override;
  void Destroy() override;
  TClass GetInnerEditClass() override;
  TClass GetPropertiesClass() override;
  bool IsEditClass() override;
  bool InternalDoEditing() override;
  Variant InternalGetEditingValue() override;
  void PrepareEditValue(const Variant& ADisplayValue, Variant& EditValue, bool AEditFocused) override;
  Integer GetTextBaseLine() override;
  bool HasTextBaseLine() override { return true; }
  bool WantNavigationKeys() override { return true; }
  String GetDisplayValue() override;
  void SynchronizeDisplayValue() override;
  void SynchronizeEditValue() override;
  void InternalSetDisplayValue(const Variant& Value) override;
  void SetInternalDisplayValue(const Variant& Value) override;
  bool SetDisplayText(const String& Value) override;
  void UpdateDrawValue() override;
  void ChangeHandler(TObject* Sender) override;
  void PropertiesChanged(TObject* Sender) override;
  void PopulateSizeProperties(TgxEditSizeProperties& AEditSizeProperties) override;
  void AdjustInnerEditPosition() override;
  void CopyToClipboard() override;
  void CutToClipboard() override;
  void PasteFromClipboard() override;
  void SelectAll() override;
  bool SupportsSpelling() override { return IsTextInputMode(); }
  void SpellCheckerSetSelText(const String& AValue, bool APost) override;
  bool IsChildWindow(HWND AWnd) override;
  void SetScrollBarsParameters(bool AIsScrolling = false) override;
  void DoEditKeyDown(Word& Key, TShiftState Shift) override;
  void DoEditKeyPress(Char& Key) override;
  bool CanKeyDownModifyEdit(Word Key, TShiftState Shift) override;
  bool CanKeyPressModifyEdit(Char Key) override;
  void DoValidateDisplayValue(Variant& ADisplayValue, String& AErrorText, bool& AError) override;
  void InternalValidateDisplayValue(const Variant& ADisplayValue) override;
  void DoExit() override;
  void DoFocusChanged() override;
  void DoSetFocusWhenActivate() override;
  void GetInnerControlBounds(const TRect& AInnerControlsRegion, TControl* AControl,
                             TgxContainerInnerControlBounds& Bounds) override;

  // --- IgxInnerTextEditContainer
  bool GetBeepOnEnter() override { return FBeepOnEnter; }
  bool GetFindSelection() override { return FFindSelection; }
  void SetFindSelection(bool Value) override;
  bool GetPopupWindowJustClosed() override { return FIsPopupWindowJustClosed; }
  void ClearPopupWindowJustClosed() override { FIsPopupWindowJustClosed = false; }
  // Final: it tells OnAfterKeyDown and nothing else, which the inner edit counts on to skip the
  // comparison of a key's before and after when the editor has no handler.
  void DoAfterKeyDown(Word& Key, TShiftState Shift) final;
  TWinControl* GetLookupDataActiveControl() override;
  bool IsValidating() override { return IsEditValidating(); }

  // --- IgxTextEditLookupDataOwner
  TgxCustomTextEditProperties* GetLookupDataProperties() override { return ActiveProperties(); }
  String GetLookupDataEditText() override { return InternalGetText(); }
  bool LookupDataHasPopupWindow() override { return HasPopupWindow(); }
  bool IsLookupDataEditModeSetting() override { return FEditModeSetting; }
  bool LookupDataDoEditing() override { return DoEditing(); }
  void LockLookupDataTextChanged() override { FLookupDataTextChangedLocked = true; }
  void UnlockLookupDataTextChanged() override { FLookupDataTextChangedLocked = false; }

  // --- properties
  TgxCustomTextEditProperties* ActiveProperties() {
    return static_cast<TgxCustomTextEditProperties*>(TgxCustomEdit::ActiveProperties());
  }
  TgxCustomTextEditProperties* Properties() const {
    return static_cast<TgxCustomTextEditProperties*>(TgxCustomEdit::Properties());
  }
  TgxCustomTextEditViewInfo* ViewInfo() const {
    return static_cast<TgxCustomTextEditViewInfo*>(TgxCustomEdit::ViewInfo());
  }
  bool BeepOnEnter() const { return FBeepOnEnter; }
  void SetBeepOnEnter(bool Value) { FBeepOnEnter = Value; }
  // The caret's character index in the inner edit; 0 for other inner controls.
  Integer CursorPos();
  String EditingText() { return InternalGetText(); }
  bool FindSelection() const { return FFindSelection; }
  IgxTextEditLookupData* ILookupData() const { return FLookupData; }
  TgxCustomTextEditLookupData* LookupData() const { return FLookupData; }
  Integer ItemIndex() { return GetItemIndex(); }
  TObject* ItemObject() { return GetItemObject(); }
  bool LookupItemsScrolling() const { return FLookupItemsScrolling; }
  Integer SelStart();
  void SetSelStart(Integer Value);
  Integer SelLength();
  void SetSelLength(Integer Value);
  void SetSelection(Integer ASelStart, Integer ASelLength);
  String SelText();
  TImeMode ImeMode() { return ActiveProperties()->ImeMode(); }
  String ImeName() { return ActiveProperties()->ImeName(); }
  String TextHint();
  void SetTextHint(const String& Value);
  // The inner edit as the text editor sees it, nil while it is gone.
  IgxInnerTextEdit* InnerTextEdit() const { return FInnerTextCast(InnerEdit()); }
  bool IsDisplayValueSynchronizing() const { return FIsDisplayValueSynchronizing; }
  void DefaultHandler(TMessage& Message) override;

 protected:
  bool DoRefreshContainer(const TPoint& P, TgxMouseButton Button, TShiftState Shift,
                          bool AIsMouseEvent) override;
  bool DoInnerControlDefaultHandler(TMessage& Message) override;
  bool DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) override;
  void KeyPress(Char& Key) override;
  void Loaded() override;

  // The settings every published text editor files after its Properties (which a text needs in place
  // first): AutoSize, BeepOnEnter, Text and TextHint.
  static void PublishTextEditorProperties(TPropertyTable& T);
  // The published text: the display text read and written through the window text.
  String GetTextProp() { return Text(); }
  void SetTextProp(const String& Value) { SetText(Value); }

  // The lookup items' wheel navigation when the editor does not take the wheel otherwise.
  virtual bool DoIsMouseWheelHandleNeeded(TShiftState Shift);
  // The maximum length the inner edit takes from the properties.
  virtual Integer GetInnerEditMaxLength();
  // Whether the lookup items are navigated by keys and the wheel: lookup data used, the list scrolled,
  // and items to go through.
  bool CanNavigateLookupItems();
  // One step through the lookup items (locked change events and clicks), the click event when the
  // current item changed and the immediate post.
  void GoLookupItem(TgxEditLookupGoDirection ADirection);
  void DoLookupNavigationKey(Word& Key, TShiftState Shift);
  // Refreshes the drawn text after the find selection changed.
  void RefreshFindSelection();
  // The fixed-list highlight of the drawn text.
  void SetFixedListSelectionHighlight();
  void SetSelStartAndLength(Integer ASelStart, Integer ASelLength);

  // Message handlers
  void WMGetText(TMessage& Message);
  void WMGetTextLength(TMessage& Message);
  void WMSetText(TMessage& Message);
  void WMClear(TMessage& Message);
  void WMCommand(TMessage& Message);
  void WMSetFocus(TMessage& Message);

  // Fields in the designed order.
  bool FBeepOnEnter = true;
  bool FDisableRefresh = false;
  bool FFindSelection = false;
  bool FInternalTextSetting = false;
  bool FIsDisplayValueSynchronizing = false;
  Integer FLastFirstVisibleCharIndex = 0;
  Integer FLastSelLength = 0;
  Integer FLastSelPosition = 0;
  bool FLookupItemsScrolling = false;
  String FText;
  bool FInnerEditPositionAdjusting = false;
  bool FIsPopupWindowJustClosed = false;
  TgxCustomTextEditLookupData* FLookupData = nullptr;
  bool FLookupDataTextChangedLocked = false;
  bool FIsChangeBySpellChecker = false;
  mutable TgxKeptCast<IgxInnerTextEdit> FInnerTextCast;
};

// The published single-line text editor.
class TgxTextEdit : public TgxCustomTextEdit {
  KX_CLASS(TgxTextEdit, TgxCustomTextEdit)
  KX_PUBLISHED(TgxTextEdit)
 public:
  TClass GetPropertiesClass() override;
  TgxTextEditProperties* ActiveProperties() {
    return static_cast<TgxTextEditProperties*>(TgxCustomTextEdit::ActiveProperties());
  }
  TgxTextEditProperties* Properties() const {
    return static_cast<TgxTextEditProperties*>(TgxCustomTextEdit::Properties());
  }
};

// Filter rows edit their values in a text editor with auto-select and hidden selection.
class TgxFilterTextEditHelper : public TgxCustomFilterEditHelper {
  KX_CLASS(TgxFilterTextEditHelper, TgxCustomFilterEditHelper)
 public:
  TClass GetFilterEditClass() const override;
  void InitializeProperties(TgxCustomEditProperties* AProperties, TgxCustomEditProperties* AEditProperties,
                            bool AHasButtons) const override;
  void SetFilterValue(TgxCustomEdit* AEdit, TgxCustomEditProperties* AEditProperties,
                      const Variant& AValue) const override;
};

// The text edit unit's start-up (once per process): the text-edit properties in the edit-properties
// registry as "TextEdit|Represents a single line text editor" and the filter helper for them; the
// shut-down, handed to the units loader, unregisters the helper.
void gxTextEditUnitInitialize();
