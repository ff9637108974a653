// The mask edit: the single-line text editor that takes input only in the shape an edit mask describes.
// The control hands every keystroke, clipboard action, mouse click and text change to a mode object
// (gxMaskEditModes.h) that knows the compiled mask. An empty mask means no masking: every operation then
// takes the text editor's own road, unchanged.
//
// gxMaskEditProperties.cpp: the properties, the filter helper and the unit's start-up.
// gxMaskEdit.cpp: the control.
#pragma once

#include "ui/editors/gxMaskEditModes.h"
#include "ui/editors/gxTextEdit.h"

// ---------------------------------------------------------------------------------------------------
// Properties

class TgxCustomMaskEditProperties : public TgxCustomTextEditProperties {
  KX_CLASS(TgxCustomMaskEditProperties, TgxCustomTextEditProperties)
 public:
  void Create(TPersistent* AOwner) override;
  void Destroy() override;

  // --- introduced: the mode class of a mask kind
  virtual TClass GetModeClass(TgxEditMaskKind AMaskKind);

  // --- overrides
  void MaxLengthChanged() override;
  void SetCharCase(TEditCharCase Value) override;
  TgxEditSupportedOperations GetSupportedOperations() override;
  bool UseLookupData() override;
  bool IsEditValueValid(Variant& EditValue, bool AEditFocused) override;
  TgxEditDisplayFormatOptions GetDisplayFormatOptions() override;
  TClass GetContainerClass() const override;
  void DoPrepareDisplayValue(const Variant& AEditValue, Variant& DisplayValue, bool AEditFocused) override;
  void ValidateDisplayValue(Variant& DisplayValue, String& ErrorText, bool& Error,
                            TgxCustomEdit* AEdit) override;

  // --- other operations
  // A mode of the current kind without an editor, with the mask compiled; nil for an empty mask.
  TgxMaskEditCustomMode* CreateMode();
  // A mode of the current kind without an editor, not compiled.
  TgxMaskEditCustomMode* CreateMode1();
  // Empty, or blanks only (space, NUL, tab, line feed, form feed, carriage return).
  static bool EmptyMask(const String& AMask);
  // The stored mask; for a standard mask left empty, the default values provider's mask.
  String GetEditMask();
  // GetEditMask's mask read in place (no copy: the editor asks this for every key).
  bool IsMasked() {
    return FMaskKind == emkStandard && FEditMask.empty() ? !EmptyMask(GetEditMask()) : !EmptyMask(FEditMask);
  }

  // --- properties
  bool AlwaysShowBlanksAndLiterals() const { return FAlwaysShowBlanksAndLiterals; }
  void SetAlwaysShowBlanksAndLiterals(bool Value);
  bool CaseInsensitive() const { return FCaseInsensitive; }
  void SetCaseInsensitive(bool Value);
  String EditMask() { return GetEditMask(); }
  // A mask that does not compile raises and leaves the mask as it was.
  void SetEditMask(const String& Value);
  String EmptyString() const { return FEmptyString; }
  void SetEmptyString(const String& Value) { FEmptyString = Value; }
  bool IgnoreMaskBlank() const { return FIgnoreMaskBlank; }
  void SetIgnoreMaskBlank(bool Value) { FIgnoreMaskBlank = Value; }
  TgxEditMaskKind MaskKind() const { return FMaskKind; }
  void SetMaskKind(TgxEditMaskKind Value);
  // The stored mask as it is, without the provider's default.
  String StoredEditMask() const { return FEditMask; }
  // Whether the stored mask was set for a standard kind (rather than a regular expression): a change of
  // kind between the two drops a mask set for the other one.
  bool StoredEditMaskStandard() const { return FEditMaskStandard; }
  // Both take the stored mask as set for the current kind.
  void ClearStoredEditMask() { SetStoredEditMask(String()); }
  void SetStoredEditMask(const String& Value) {
    FEditMask = Value;
    FEditMaskStandard = FMaskKind == emkStandard;
  }

 protected:
  void DoAssign(TgxCustomEditProperties* AProperties) override;
  // The mask settings the published masked editors file: CaseInsensitive, MaskKind, EditMask and
  // IgnoreMaskBlank.
  static void PublishMaskProperties(TPropertyTable& T);

  // Fields in the designed order.
  bool FAlwaysShowBlanksAndLiterals = false;
  bool FCaseInsensitive = true;
  String FEditMask;
  bool FEditMaskStandard = true;
  String FEmptyString;
  bool FIgnoreMaskBlank = false;
  TgxEditMaskKind FMaskKind = emkStandard;
  bool FMaxLengthSetting = false;
  TgxMaskEditCustomMode* FTempMode = nullptr;
};

class TgxMaskEditProperties : public TgxCustomMaskEditProperties {
  KX_CLASS(TgxMaskEditProperties, TgxCustomMaskEditProperties)
  KX_PUBLISHED(TgxMaskEditProperties)
};

// ---------------------------------------------------------------------------------------------------
// The control

class TgxCustomMaskEdit : public TgxCustomTextEdit {
  KX_CLASS(TgxCustomMaskEdit, TgxCustomTextEdit)
 public:
  // --- introduced virtual operations, in slot order
  // False keeps text changes from being pushed into the mode.
  virtual bool CanSynchronizeModeText() { return true; }
  // Whether AKey may stand at the 1-based position APos; descendants narrow it (and may clear AKey,
  // which beeps).
  virtual bool IsCharValidForPos(Char& /*AKey*/, Integer /*APos*/) { return true; }
  // The display value recomputed from the edit value, and shown.
  virtual void UpdateTextFormatting();

  // --- overrides of the text editor
  void Initialize() override;
  void Destroy() override;
  TClass GetPropertiesClass() override;
  void DoEditKeyDown(Word& Key, TShiftState Shift) override;
  void DoEditKeyPress(Char& Key) override;
  void ChangeHandler(TObject* Sender) override;
  String InternalGetText() override;
  bool InternalSetText(const String& Value) override;
  void SynchronizeDisplayValue() override;
  void UndoPerformed() override;
  void CutToClipboard() override;
  void PasteFromClipboard() override;
  void SetSelText(const String& Value) override;
  bool CanChangeSelText(const String& AValue, String& ANewText, Integer& ANewSelStart) override;
  void SelChange(TObject* Sender) override;
  void LockInnerEditRepainting() override;
  void UnlockInnerEditRepainting() override;
  bool IsTextInputMode() override;
  void PropertiesChanged(TObject* Sender) override;
  void InternalSetDisplayValue(const Variant& Value) override;
  void PrepareEditValue(const Variant& ADisplayValue, Variant& EditValue, bool AEditFocused) override;
  void DblClick() override;

  // --- the mode's view of the editor
  TgxMaskEditCustomMode* Mode() const { return FMode; }
  TgxCustomMaskEditProperties* ActiveProperties() {
    return static_cast<TgxCustomMaskEditProperties*>(TgxCustomTextEdit::ActiveProperties());
  }
  TgxCustomMaskEditProperties* Properties() const {
    return static_cast<TgxCustomMaskEditProperties*>(TgxCustomTextEdit::Properties());
  }
  // The inner edit's raw text, blanks and literals included.
  String EditText();
  bool IsMasked() { return ActiveProperties()->IsMasked(); }
  bool ShiftOn() const { return FShiftOn; }
  void SetShiftOn(bool Value) { FShiftOn = Value; }
  // Caret and selection set by the control itself (no echo to the mode through SelChange).
  void DirectSetSelStart(Integer Value);
  void DirectSetSelLength(Integer Value);
  // A selection from AAnchor to the caret ACaret (either way round).
  void DirectSetSelection(Integer AAnchor, Integer ACaret);
  // The caret's position: the moving end of the selection.
  Integer CaretPos();
  // Replaces ALength characters at AStart of the inner edit's text by AText as one undoable edit.
  void ReplaceEditText(Integer AStart, Integer ALength, const String& AText);
  // A key message sent to the control's own window, which the user's key events do not see.
  void SendMyKeyDown(Word Key, TShiftState Shift);
  void SendMyKeyPress(Char Key);

 protected:
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyPress(Char& Key) override;
  void KeyUp(Word& Key, TShiftState Shift) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void DoEnter() override;
  void Loaded() override;

  // The mode takes the text (when masked and allowed).
  void InternalSetValue(const String& AValue);
  String InternalGetEmptyString();

  // Fields in the designed order.
  bool FInternalTextSelection = false;
  TgxMaskEditCustomMode* FMode = nullptr;
  bool FMyMessage = false;
  bool FShiftOn = false;
  String FText;
};

// The published mask edit.
class TgxMaskEdit : public TgxCustomMaskEdit {
  KX_CLASS(TgxMaskEdit, TgxCustomMaskEdit)
  KX_PUBLISHED(TgxMaskEdit)
 public:
  TClass GetPropertiesClass() override;
  bool SupportsSpelling() override { return IsTextInputMode(); }
  TgxMaskEditProperties* ActiveProperties() {
    return static_cast<TgxMaskEditProperties*>(TgxCustomMaskEdit::ActiveProperties());
  }
  TgxMaskEditProperties* Properties() const {
    return static_cast<TgxMaskEditProperties*>(TgxCustomMaskEdit::Properties());
  }
};

// Filter rows edit mask values in a mask edit; a regular-expression mask filters as the extended kind.
class TgxFilterMaskEditHelper : public TgxFilterTextEditHelper {
  KX_CLASS(TgxFilterMaskEditHelper, TgxFilterTextEditHelper)
 public:
  TClass GetFilterEditClass() const override;
  TgxFilterControlOperators GetSupportedFilterOperators(TgxCustomEditProperties* AProperties,
                                                        TgxValueTypeClass AValueTypeClass,
                                                        bool AExtendedSet = false) const override;
  void InitializeProperties(TgxCustomEditProperties* AProperties, TgxCustomEditProperties* AEditProperties,
                            bool AHasButtons) const override;
};

// The mask edit unit's start-up (once per process): the mask-edit properties in the edit-properties
// registry and the filter helper for them; the shut-down removes the helper.
void gxMaskEditUnitInitialize();
