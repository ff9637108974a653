// The text editor: construction, values kept in step, selection and clipboard, inner edit placement,
// messages, the filter helper and the unit's start-up.
#include "ui/editors/gxTextEdit.h"

#include <algorithm>

#include "platform/runtime/DateTime.h"
#include "platform/runtime/SysUtils.h"
#include "platform/window/StdWindowClasses.h"
#include "platform/window/WinUser.h"
#include "ui/editors/gxEditConsts.h"
#include "ui/foundation/gxFormats.h"
#include "ui/foundation/kxCore.h"
#include "ui/foundation/kxCoreGraphics.h"

namespace {

// Sets the user-action flag for a scope and puts the previous value back.
class TUserActionScope {
 public:
  // The initialiser list reads the old flag before the body overwrites it, so scopes can nest: an
  // inner one puts back what the outer one had set. The edit must outlive the scope, since the
  // destructor writes to it.
  TUserActionScope(TgxCustomEdit* AEdit, bool AValue) : FEdit(AEdit), FPrev(AEdit->IsUserAction()) {
    AEdit->SetIsUserAction(AValue);
  }
  ~TUserActionScope() { FEdit->SetIsUserAction(FPrev); }
  // A copy would restore the flag a second time, possibly after another scope had changed it, so
  // copying is ruled out.
  TUserActionScope(const TUserActionScope&) = delete;
  TUserActionScope& operator=(const TUserActionScope&) = delete;

 private:
  TgxCustomEdit* FEdit;
  bool FPrev;
};

} // namespace

// A mapped handler decides for itself whether the standard handling runs. WMCommand, WMSetFocus
// and a nested WMSetText pass the message on through InheritedMessage; WMGetText, WMGetTextLength
// and WMClear give the whole answer themselves.
KX_BEGIN_MESSAGE_MAP(TgxCustomTextEdit)
KX_MESSAGE(WM_GETTEXT, WMGetText)
KX_MESSAGE(WM_GETTEXTLENGTH, WMGetTextLength)
KX_MESSAGE(WM_SETTEXT, WMSetText)
KX_MESSAGE(WM_CLEAR, WMClear)
KX_MESSAGE(WM_COMMAND, WMCommand)
KX_MESSAGE(WM_SETFOCUS, WMSetFocus)
KX_END_MESSAGE_MAP(TgxCustomTextEdit)

// ---------------------------------------------------------------------------------------------------
// Life cycle

void TgxCustomTextEdit::Initialize() {
  Inherited::Initialize();
  FBeepOnEnter = true;
  FFindSelection = false;
  // The inner edit may be missing, here and throughout the class; the text then lives in FText
  // instead.
  if (IgxInnerTextEdit* AInner = InnerTextEdit()) {
    AInner->GetControl()->SetColor(clWindow);
    AInner->SetOnSelChange([this](TObject* Sender) { SelChange(Sender); });
  }
  SetBounds(Left(), Top(), 121, 21);
  // Lookup data exists only when the properties name a class for it. FLookupData stays null
  // otherwise, so each use has to test it first.
  if (TClass ALookupDataClass = ActiveProperties()->GetLookupDataClass()) {
    FLookupData = NewOf<TgxCustomTextEditLookupData>(ALookupDataClass, static_cast<TPersistent*>(this));
    FLookupData->SetOnSelectItem([this](TObject* Sender) { HandleSelectItem(Sender); });
  }
  // Has to be matched by the RemoveListener call in Destroy, or the controller would go on
  // notifying an editor that is gone.
  gxFormatController()->AddListener(this);
}

void TgxCustomTextEdit::Destroy() {
  // Text queries while the editor goes answer from the kept text.
  if (InnerEdit()) FText = InternalGetText();
  // The listener goes before the lookup data, so no format change can arrive at a half dismantled
  // editor. FreeAndNil leaves the pointer null for code still reached from the inherited Destroy
  // that tests it.
  gxFormatController()->RemoveListener(this);
  FreeAndNil(FLookupData);
  Inherited::Destroy();
}

void TgxCustomTextEdit::Loaded() {
  Inherited::Loaded();
  ShortRefreshContainer(false);
}

TClass TgxCustomTextEdit::GetInnerEditClass() {
  return TgxCustomInnerTextEdit::StaticClass();
}

TClass TgxCustomTextEdit::GetPropertiesClass() {
  return TgxCustomTextEditProperties::StaticClass();
}

// True when the inner edit itself shows the text. When false, GetInnerControlBounds hides the
// inner edit and ChangeHandler repaints the editor after each change. It is also false while
// property changes are locked, whatever the style.
bool TgxCustomTextEdit::IsEditClass() {
  const TgxEditEditingStyle AStyle = ActiveProperties()->GetEditingStyle();
  return (AStyle == esEdit || AStyle == esEditList) && !PropertiesChangeLocked();
}

bool TgxCustomTextEdit::IsTextInputMode() {
  return ActiveProperties()->EchoMode() == eemNormal && ActiveProperties()->CanModify();
}

bool TgxCustomTextEdit::InternalDoEditing() {
  return ActiveProperties()->GetEditingStyle() != esNoEdit;
}

Variant TgxCustomTextEdit::InternalGetEditingValue() {
  return Variant(InternalGetText());
}

void TgxCustomTextEdit::PrepareEditValue(const Variant& ADisplayValue, Variant& EditValue, bool) {
  // The text becomes the value as it stands: typing 12 stores the string "12", not a number.
  // SynchronizeEditValue sends the text through here before storing it.
  EditValue = ADisplayValue;
}

Integer TgxCustomTextEdit::GetTextBaseLine() {
  return ViewInfo()->GetTextBaseLine();
}

void TgxCustomTextEdit::FormatChanged() {
  // The properties take up the new formats first; only then is the text built again from the
  // unchanged edit value.
  ActiveProperties()->Changed();
  SynchronizeDisplayValue();
}

void TgxCustomTextEdit::PopulateSizeProperties(TgxEditSizeProperties& AEditSizeProperties) {
  AEditSizeProperties = gxDefaultEditSizeProperties;
  if (ViewInfo()) AEditSizeProperties.MaxLineCount = 1;
}

void TgxCustomTextEdit::GetInnerControlBounds(const TRect& AInnerControlsRegion, TControl* AControl,
                                              TgxContainerInnerControlBounds& Bounds) {
  if (IsEditClass()) {
    Inherited::GetInnerControlBounds(AInnerControlsRegion, AControl, Bounds);
    return;
  }
  // Not an edit class (a fixed list, no editing): the editor paints its text itself (selection bar,
  // owner drawing), so none of the inner edit may show. IsEmpty would mean the whole of it.
  Bounds.IsEmpty = false;
  Bounds.Rect = TRect();
}

Integer TgxCustomTextEdit::GetInnerEditHeight() {
  // The inner edit's own font is measured when there is one, because AdjustInnerEdit may have
  // given it the visible font, which need not equal Font().
  TWinControl* AControl = InnerEdit() ? InnerEdit()->GetControl() : nullptr;
  TFont* AFont = AControl ? static_cast<TCustomEdit*>(AControl)->Font() : Font();
  return gxTextHeight(AFont);
}

Integer TgxCustomTextEdit::GetInnerEditMaxLength() {
  // A result below 1 means no limit, as CanChangeSelText reads it. PropertiesChanged hands the
  // same number to the inner edit, so typing and replacing by code work from one limit.
  return ActiveProperties()->MaxLength();
}

// ---------------------------------------------------------------------------------------------------
// Values kept in step

String TgxCustomTextEdit::GetDisplayValue() {
  // The inner edit holds the live text, including what has been typed but not stored yet. FText
  // counts only without an inner edit, and SetInternalDisplayValue picks its target by the same
  // test.
  if (IgxInnerTextEdit* AInner = InnerTextEdit()) return VarToStr(AInner->GetEditValue());
  return FText;
}

String TgxCustomTextEdit::InternalGetText() {
  return DisplayValue();
}

bool TgxCustomTextEdit::InternalSetText(const String& Value) {
  return SetDisplayText(Value);
}

void TgxCustomTextEdit::SetInternalDisplayValue(const Variant& Value) {
  if (IgxInnerTextEdit* AInner = InnerTextEdit())
    AInner->SetEditValue(Value);
  else
    FText = VarToStr(Value);
}

// Goes from the stored value to the text; SynchronizeEditValue goes the other way. Without
// validation the value is simply formatted. With it, a valid value is formatted, an invalid one
// gives the default focused text while the editor has the focus, and otherwise the default display
// value.
void TgxCustomTextEdit::SynchronizeDisplayValue() {
  TgxCustomTextEditProperties* AProperties = ActiveProperties();
  const bool AFocused = Focused();
  Variant ADisplayValue;
  if (AProperties->CanValidate()) {
    Variant AEditValue = EditValue();
    // Focus alone opens this branch, so an invalid value in a focused editor passes here, fails
    // the second check and ends with the default focused text. The checks receive local copies
    // while the text is prepared from EditValue() itself, so nothing a check does to its argument
    // reaches the text.
    if (AProperties->IsEditValueValid(AEditValue, AFocused) || AFocused) {
      Variant AValue = EditValue();
      if (AProperties->IsEditValueValid(AValue, AFocused))
        PrepareDisplayValue(EditValue(), ADisplayValue, AFocused);
      else
        ADisplayValue = AProperties->DefaultFocusedDisplayValue();
    } else {
      try {
        // A value that cannot be converted raises EVariantError here; the editor then shows an
        // empty text instead of failing.
        ADisplayValue = AProperties->GetDefaultDisplayValue(EditValue(), AFocused);
      } catch (EVariantError&) {
        ADisplayValue = String();
      }
    }
  } else
    PrepareDisplayValue(EditValue(), ADisplayValue, AFocused);
  // Showing a stored value is no edit, so the modified state is kept across it. The flag tells
  // ChangeHandler the same about the change notice this causes, and the Finally block resets both
  // even when setting the text throws.
  SaveModified();
  FIsDisplayValueSynchronizing = true;
  {
    auto ARestore = Finally([this] {
      FIsDisplayValueSynchronizing = false;
      RestoreModified();
    });
    DataBinding()->SetDisplayValue(ADisplayValue);
  }
  // Has to come before UpdateDrawValue, which reads FFindSelection when it works out the
  // highlight.
  ResetOnNewDisplayValue();
  UpdateDrawValue();
}

void TgxCustomTextEdit::SynchronizeEditValue() {
  TgxCustomTextEditProperties* AProperties = ActiveProperties();
  const bool ACompare = AProperties->CanCompareEditValue();
  // The old value is taken before the store below overwrites it; afterwards the comparison would
  // see the new value on both sides. Properties that cannot compare values get no change
  // notification from this method.
  const Variant AOldValue = ACompare ? EditValue() : Variant();
  Variant ANewValue;
  PrepareEditValue(Variant(DisplayValue()), ANewValue, Focused());
  InternalStoreEditValue(ANewValue);
  // A change by the user marks the editor as modified since it was entered; one made by code
  // leaves it unmodified, since text and value agree again.
  if (IsUserAction())
    SetModifiedAfterEnter(true);
  else
    SetModified(false);
  if (ACompare && !gxEditVarEquals(AOldValue, ANewValue)) {
    DoEditValueChanged();
    if (!AProperties->HasDisplayValue()) DoChange();
  }
}

// During a user action only the text changes: the edit value stays behind and the typed text
// remains pending. Set from code, the text is carried into the edit value at once.
void TgxCustomTextEdit::InternalSetDisplayValue(const Variant& Value) {
  DataBinding()->SetDisplayValue(Value);
  if (IsUserAction()) return;
  ResetOnNewDisplayValue();
  SynchronizeEditValue();
  SetModified(false);
}

bool TgxCustomTextEdit::SetDisplayText(const String& Value) {
  Variant AValue(Value);
  // The check may rewrite AValue, and it is the rewritten text that gets set. DoEditing is asked
  // after it, and only for user actions, so a rejected text does not start an edit.
  if (!ActiveProperties()->IsDisplayValueValid(AValue, Focused())) return false;
  if (IsUserAction() && !DoEditing()) return false;
  InternalSetDisplayValue(AValue);
  return true;
}

void TgxCustomTextEdit::SetEditingText(const String& Value) {
  // Treats the text as if the user had typed it: editing must be allowed first, and an accepted
  // text marks the editor as modified since entry.
  if (!DoEditing()) return;
  if (SetDisplayText(Value)) SetModifiedAfterEnter(true);
}

bool TgxCustomTextEdit::NeedResetInvalidTextWhenPropertiesChanged() {
  return !IsInplace() && !DataBinding()->IDefaultValuesProvider()->IsDataStorage();
}

void TgxCustomTextEdit::ResetOnNewDisplayValue() {
  if (FLookupData) FFindSelection = false;
}

void TgxCustomTextEdit::UpdateDisplayValue() {
  if (PropertiesChangeLocked()) return;
  TgxCustomTextEditProperties* AProperties = ActiveProperties();
  const TgxEditEditingStyle AStyle = AProperties->GetEditingStyle();
  // With free typing or no editing the text just follows the value, except that text the user has
  // already changed is left alone.
  if (AStyle == esEdit || AStyle == esNoEdit) {
    if (!ModifiedAfterEnter()) DataBinding()->UpdateDisplayValue();
    return;
  }
  // In the list styles a pending text that was not validated, or one the changed properties may
  // have made invalid, is checked against the properties. If neither applies, the text is built
  // again from the value.
  if ((ModifiedAfterEnter() && !IsEditValidated()) || NeedResetInvalidTextWhenPropertiesChanged()) {
    Variant AValue(DisplayValue());
    if (!AProperties->IsDisplayValueValid(AValue, true)) {
      SaveModified();
      // The modified state comes back at the end of this inner block, before ModifiedAfterEnter is
      // read below. Widening the scope would let the replacement text influence that test.
      auto ARestore = Finally([this] { RestoreModified(); });
      DataBinding()->SetDisplayValue(Variant(AProperties->DefaultFocusedDisplayValue()));
    }
    if (!ModifiedAfterEnter()) SynchronizeEditValue();
  } else
    SynchronizeDisplayValue();
}

// Fills in the selection the editor paints itself. For the styles where the inner edit shows the
// text both fields stay 0, as the inner edit draws its own selection.
void TgxCustomTextEdit::SetFixedListSelectionHighlight() {
  TgxCustomTextEditViewInfo* AViewInfo = ViewInfo();
  const TgxEditEditingStyle AStyle = ActiveProperties()->GetEditingStyle();
  AViewInfo->SelStart = 0;
  AViewInfo->SelLength = 0;
  if (AStyle != esFixedList && AStyle != esNoEdit) return;
  // A fixed list needs only an active find selection; an editor without editing also needs
  // FixedListSelection in its properties.
  if (AStyle == esNoEdit && (!FFindSelection || !ActiveProperties()->FixedListSelection())) return;
  if (!FFindSelection) return;
  IgxInnerTextEdit* AInner = InnerTextEdit();
  if (!AInner) return;
  const Integer ASelStart = AInner->GetSelStart();
  const Integer ASelLength = AInner->GetSelLength();
  // With an inner selection starting at 3 and 5 long, the bar case highlights characters 0 to 2
  // (start 0, length 3), and the other case highlights the selection as it is (start 3, length 5).
  if (AViewInfo->DrawSelectionBar) {
    // The typed prefix, in the highlight colours swapped.
    AViewInfo->SelStart = 0;
    AViewInfo->SelLength = ASelStart;
    // Swaps in place, so a second call without colours set afresh would swap them back.
    // UpdateDrawValue recalculates the view info just before calling this.
    std::swap(AViewInfo->SelBackgroundColor, AViewInfo->SelTextColor);
  } else {
    AViewInfo->SelStart = ASelStart;
    AViewInfo->SelLength = ASelLength;
  }
}

void TgxCustomTextEdit::UpdateDrawValue() {
  if (PropertiesChangeLocked()) return;
  auto* AViewData = static_cast<TgxCustomTextEditViewData*>(CreateViewData());
  auto AFree = Finally([&] { AViewData->Free(); });
  // The draw value is brought up to date even without a window; layout, highlight and repaint wait
  // until there is a handle.
  AViewData->DisplayValueToDrawValue(Variant(DisplayValue()), ViewInfo());
  if (!HandleAllocated()) return;
  CalculateViewInfo(false);
  // Runs after CalculateViewInfo, since it adjusts the selection fields and colours of a finished
  // layout.
  SetFixedListSelectionHighlight();
  Invalidate();
}

void TgxCustomTextEdit::RefreshFindSelection() {
  if (!HandleAllocated()) return;
  CalculateViewInfo(false);
  UpdateDrawValue();
}

void TgxCustomTextEdit::SetFindSelection(bool Value) {
  // Without a window, or while refreshing is disabled, the request is dropped and the flag keeps
  // its old value; it is not made up for later.
  if (!HandleAllocated() || FFindSelection == Value || FDisableRefresh) return;
  FFindSelection = Value;
  RefreshFindSelection();
}

void TgxCustomTextEdit::ChangeHandler(TObject* Sender) {
  // Change events are held back only around the inherited handling. The lock is gone before the
  // repaint and the digit grouping below.
  LockChangeEvents(true);
  {
    auto AUnlock = Finally([this] { LockChangeEvents(false); });
    // The change comes from SynchronizeDisplayValue showing a stored value, so the inherited
    // handling must not leave the editor marked as modified.
    if (FIsDisplayValueSynchronizing) {
      SaveModified();
      auto ARestore = Finally([this] { RestoreModified(); });
      Inherited::ChangeHandler(Sender);
    } else
      Inherited::ChangeHandler(Sender);
  }
  if (!IsEditClass()) UpdateDrawValue();
  TgxCustomTextEditProperties* AProperties = ActiveProperties();
  IgxInnerTextEdit* AInner = InnerTextEdit();
  if (!AInner || !Focused() || !AProperties->IsEditValueNumeric() ||
      !AProperties->HasDigitGrouping(FIsDisplayValueSynchronizing))
    return;
  String AText = DisplayValue();
  Integer ACaret = AInner->GetSelStart();
  // The text and the caret are both handed over to be adjusted, as separators put in before the
  // caret would otherwise leave it at the wrong digit. The comparison keeps a text that is already
  // grouped from being set again.
  if (SeparateDigitGroups(AText, ACaret) && AText != DisplayValue()) {
    SaveModified();
    auto ARestore = Finally([this] { RestoreModified(); });
    // The text goes in first, then the caret: setting the text of an edit moves its caret. The
    // modified state is kept, since grouping changes only the look of the number.
    AInner->SetEditValue(Variant(AText));
    AInner->SetSelStart(ACaret);
  }
}

void TgxCustomTextEdit::PropertiesChanged(TObject* Sender) {
  // Properties can still report changes while the editor is being destroyed, when its parts may
  // already be gone.
  if (IsDestroying()) return;
  if (FLookupData) {
    FLookupData->PropertiesChanged();
    if (!FLookupDataTextChangedLocked) FLookupData->TextChanged();
  }
  if (!PropertiesChangeLocked() && !IsEditClass()) UpdateDrawValue();
  TgxCustomTextEditProperties* AProperties = ActiveProperties();
  if (IgxInnerTextEdit* AInner = InnerTextEdit()) {
    AInner->SetImeName(AProperties->ImeName());
    AInner->SetAlignment(AProperties->BaseGetAlignment()->Horz());
    AInner->SetUseLeftAlignmentOnEditing(AProperties->UseLeftAlignmentOnEditing());
    // An in-place editor does not take AutoSelect from its properties; the inner edit keeps the
    // setting it has.
    if (!IsInplace()) AInner->SetAutoSelect(AProperties->AutoSelect());
    AInner->SetCharCase(AProperties->CharCase());
    AInner->SetEchoMode(AProperties->EchoMode());
    AInner->SetHideSelection(AProperties->HideSelection());
    AInner->SetMaxLength(GetInnerEditMaxLength());
    AInner->SetOEMConvert(AProperties->OEMConvert());
    AInner->SetPasswordChar(AProperties->PasswordChar());
  }
  // The value bounds are checked before the text is updated, so the text is built from a value
  // that has been through the check. While a value is being posted the text is left alone.
  CheckEditValue();
  if (!IsPosting()) UpdateDisplayValue();
  UpdateDrawValue();
  Inherited::PropertiesChanged(Sender);
  if (InnerEdit()) InnerEdit()->GetControl()->Invalidate();
}

void TgxCustomTextEdit::CheckEditValue() {
  TgxCustomTextEditProperties* AProperties = ActiveProperties();
  if (DataBinding()->IsDataAvailable() && AProperties->IsEditValueNumeric() && !PropertiesChangeLocked() &&
      AProperties->IsValueBoundsDefined())
    CheckEditorValueBounds();
}

// ---------------------------------------------------------------------------------------------------
// Selection

Integer TgxCustomTextEdit::SelStart() {
  const TgxEditEditingStyle AStyle = ActiveProperties()->GetEditingStyle();
  IgxInnerTextEdit* AInner = InnerTextEdit();
  // When the editor paints the text itself, the inner edit's selection is no selection the user
  // sees, so it reads as 0. A fixed list is the exception during a find, when that selection marks
  // the match.
  if (!AInner || AStyle == esNoEdit || (AStyle == esFixedList && !FFindSelection)) return 0;
  return AInner->GetSelStart();
}

Integer TgxCustomTextEdit::SelLength() {
  const TgxEditEditingStyle AStyle = ActiveProperties()->GetEditingStyle();
  IgxInnerTextEdit* AInner = InnerTextEdit();
  if (!AInner || AStyle == esNoEdit || (AStyle == esFixedList && !FFindSelection)) return 0;
  return AInner->GetSelLength();
}

String TgxCustomTextEdit::SelText() {
  // Selection positions count from 0, Copy counts from 1. With "abcdef", start 2 and length 3 this
  // copies from the third character and gives "cde".
  return Copy(InternalGetText(), SelStart() + 1, SelLength());
}

// A negative argument means leave that part alone, which is how SetSelStart and SetSelLength share
// this method. With both given, start and length are set in a single call.
void TgxCustomTextEdit::SetSelStartAndLength(Integer ASelStart, Integer ASelLength) {
  IgxInnerTextEdit* AInner = InnerTextEdit();
  if (!AInner || ActiveProperties()->GetEditingStyle() == esNoEdit) return;
  if (ASelStart >= 0 && ASelLength >= 0) {
    AInner->SetSelection(ASelStart, ASelLength);
    return;
  }
  if (ASelStart >= 0) AInner->SetSelStart(ASelStart);
  if (ASelLength >= 0) AInner->SetSelLength(ASelLength);
}

void TgxCustomTextEdit::SetSelStart(Integer Value) {
  SetSelStartAndLength(Value, -1);
}

void TgxCustomTextEdit::SetSelLength(Integer Value) {
  SetSelStartAndLength(-1, Value);
}

void TgxCustomTextEdit::SetSelection(Integer ASelStart, Integer ASelLength) {
  SetSelStartAndLength(ASelStart, ASelLength);
}

void TgxCustomTextEdit::SelectAll() {
  if (IgxInnerTextEdit* AInner = InnerTextEdit()) AInner->SelectAll();
}

Integer TgxCustomTextEdit::CursorPos() {
  IgxInnerTextEdit* AInner = InnerTextEdit();
  auto* AEdit = AInner ? dynamic_cast<TgxCustomInnerTextEdit*>(AInner->GetControl()) : nullptr;
  // Answers 0 when the inner control is of another class or has no window yet.
  return AEdit && AEdit->HandleAllocated() ? AEdit->GetCursorPos() : 0;
}

String TgxCustomTextEdit::TextHint() {
  IgxInnerTextEdit* AInner = InnerTextEdit();
  return AInner ? AInner->GetTextHint() : String();
}

void TgxCustomTextEdit::SetTextHint(const String& Value) {
  if (IgxInnerTextEdit* AInner = InnerTextEdit()) AInner->SetTextHint(Value);
}

// Works out what the text and caret would be after replacing the selection, and whether that is
// allowed, without setting the text. SetSelText applies the result; the focused cut and paste use
// only the yes or no. On false the output arguments must not be used, as they may be half filled.
bool TgxCustomTextEdit::CanChangeSelText(const String& AValue, String& ANewText, Integer& ANewSelStart) {
  const TgxEditEditingStyle AStyle = ActiveProperties()->GetEditingStyle();
  if (IsUserAction() && AStyle == esNoEdit) return false;
  IgxInnerTextEdit* AInner = InnerTextEdit();
  // Text in these styles can only be replaced as a whole, so all of it is selected before the
  // positions are read. This selection stays even when the answer is false.
  if ((AStyle == esFixedList || AStyle == esNoEdit) && AInner) AInner->SelectAll();
  const String AText = InternalGetText();
  // Without an inner edit there is no selection, so the new text is appended at the end.
  const Integer ASelStart = AInner ? AInner->GetSelStart() : Length(AText);
  const Integer ASelLength = AInner ? AInner->GetSelLength() : 0;
  const String ABefore = Copy(AText, 1, ASelStart);
  const String AAfter = Copy(AText, ASelStart + ASelLength + 1, Length(AText));
  const Integer AMaxLength = GetInnerEditMaxLength();
  // The maximum length binds only user actions in the styles that are not lists. Changes by code,
  // list styles and a limit below 1 take the value uncut, and in a fixed list it replaces the
  // entire text.
  if (!IsUserAction() || AStyle == esEditList || AStyle == esFixedList || AMaxLength < 1) {
    ANewText = AStyle == esFixedList ? AValue : ABefore + AValue + AAfter;
    ANewSelStart = ASelStart + Length(AValue);
  } else {
    // Only the inserted text gives way to the maximum length: what stands behind the selection is
    // the user's and stays.
    const Integer ARoom = std::max<Integer>(0, AMaxLength - Length(ABefore) - Length(AAfter));
    // With a limit of 10 and "cd" selected in "abcdefgh", 2 characters stand before and 4 behind,
    // leaving room for 4. Inserting "123456" keeps "1234", giving "ab1234efgh" with the caret at
    // 6.
    String AInserted = Copy(AValue, 1, ARoom);
    // The cut can fall inside a UTF-16 surrogate pair. A leading half left at the end is dropped,
    // so the text may end up one unit below the limit.
    if (!AInserted.empty() && AInserted.back() >= 0xD800 && AInserted.back() <= 0xDBFF) AInserted.pop_back();
    ANewText = ABefore + AInserted + AAfter;
    ANewSelStart = ASelStart + Length(AInserted);
  }
  Variant AValidValue(ANewText);
  if (!ActiveProperties()->IsDisplayValueValid(AValidValue, Focused())) return false;
  if (IsUserAction() && !DoEditing()) return false;
  // The check may have corrected the text, so callers get the corrected form.
  ANewText = VarToStr(AValidValue);
  return true;
}

void TgxCustomTextEdit::SetSelText(const String& Value) {
  // With the focus, or on behalf of the spell checker, this counts as the user's edit: the length
  // limit and DoEditing apply and the edit value waits. Otherwise the new text is stored as the
  // value right away.
  TUserActionScope AUserAction(this, Focused() || FIsChangeBySpellChecker);
  String ANewText;
  Integer ANewSelStart = 0;
  if (!CanChangeSelText(Value, ANewText, ANewSelStart)) return;
  InternalSetDisplayValue(Variant(ANewText));
  SetSelection(ANewSelStart, 0);
}

void TgxCustomTextEdit::ClearSelection() {
  IgxInnerTextEdit* AInner = InnerTextEdit();
  if (!AInner || SelLength() == 0) return;
  TUserActionScope AUserAction(this, Focused() || FIsChangeBySpellChecker);
  // The start is read before the text changes, because setting the text moves the caret. Clearing
  // 3 characters from position 2 of "abcdef" deletes from character 3, leaving "abf" with the
  // caret back at 2.
  const Integer ASelStart = SelStart();
  String AText = InternalGetText();
  Delete(AText, ASelStart + 1, SelLength());
  if (SetDisplayText(AText)) SetSelection(ASelStart, 0);
}

// The inner edit tells the editor (UndoPerformed) once it has undone.
void TgxCustomTextEdit::Undo() {
  if (IgxInnerTextEdit* AInner = InnerTextEdit()) static_cast<TCustomEdit*>(AInner->GetControl())->Undo();
}

// ---------------------------------------------------------------------------------------------------
// Clipboard

void TgxCustomTextEdit::CopyToClipboard() {
  IgxInnerTextEdit* AInner = InnerTextEdit();
  if (!AInner) return;
  const TgxEditEditingStyle AStyle = ActiveProperties()->GetEditingStyle();
  // Text the editor paints itself is copied whole, whatever the inner edit had selected.
  if (AStyle == esFixedList || AStyle == esNoEdit) AInner->SelectAll();
  if (AInner->GetSelLength() > 0) AInner->CopyToClipboard();
}

void TgxCustomTextEdit::CutToClipboard() {
  // The cast reaches CallDefWndProc, which hands the message to the window's own procedure. An
  // inner edit that is not such a helper does not cut or paste through this class.
  auto* AInner = dynamic_cast<TgxCustomInnerTextEditHelper*>(InnerEdit());
  if (!AInner || SelLength() == 0) return;
  if (Focused()) {
    TUserActionScope AUserAction(this, true);
    String ANewText;
    Integer ANewSelStart = 0;
    // CanChangeSelText is only asked for permission here; the window removes the text and fills
    // the clipboard, and ANewText is not used.
    if (CanChangeSelText(String(), ANewText, ANewSelStart)) AInner->CallDefWndProc(WM_CUT, 0, 0);
  } else {
    // The copy has to come first, as SetSelText removes the selection it is taken from.
    AInner->CopyToClipboard();
    SetSelText(String());
  }
}

void TgxCustomTextEdit::PasteFromClipboard() {
  auto* AInner = dynamic_cast<TgxCustomInnerTextEditHelper*>(InnerEdit());
  if (!AInner || !IsClipboardFormatAvailable(CF_UNICODETEXT)) return;
  const String AText = KxGetClipboardText(HandleAllocated() ? Handle() : nullptr);
  if (Focused()) {
    TUserActionScope AUserAction(this, true);
    String ANewText;
    Integer ANewSelStart = 0;
    // The text read above serves to check the paste; the window then reads the clipboard itself.
    // Only without the focus is AText inserted directly, through SetSelText.
    if (CanChangeSelText(AText, ANewText, ANewSelStart)) AInner->CallDefWndProc(WM_PASTE, 0, 0);
  } else
    SetSelText(AText);
}

// ---------------------------------------------------------------------------------------------------
// Inner edit placement and look

void TgxCustomTextEdit::AdjustInnerEditPosition() {
  IgxInnerTextEdit* AInner = InnerTextEdit();
  // Moving the inner edit and aligning the controls can lead back into this method; the flag ends
  // such a nested call at once.
  if (FInnerEditPositionAdjusting || !AInner) return;
  FInnerEditPositionAdjusting = true;
  auto AReset = Finally([this] { FInnerEditPositionAdjusting = false; });
  const TRect R = ViewInfo()->ClientRect;
  const TRect O = ContentParams.Offsets;
  const Integer H = GetInnerEditHeight();
  Integer T;
  switch (ActiveProperties()->BaseGetAlignment()->Vert()) {
  case taTopJustify:
    T = R.Top + O.Top;
    break;
  case taBottomJustify:
    T = R.Bottom - H - O.Bottom;
    break;
  default:
    // Centres the text between the offsets. With the client area from 0 to 21, offsets of 2 and a
    // text height of 13, this is (0 + 2 + 21 - 2 - 13) / 2 = 4, so the inner edit runs from 4 to
    // 17.
    T = (R.Top + O.Top + R.Bottom - O.Bottom - H) / 2;
    break;
  }
  // Text taller than the room would start above the top offset: a height of 25 in the same area
  // gives -2. It is moved down to 2, so the overflow falls at the bottom.
  T = std::max(T, R.Top + O.Top);
  // The width is the client width plus 1 less both side offsets: 121 wide with offsets of 2 gives
  // 118, from 2 to 120.
  const TRect ABounds(R.Left + O.Left, T, R.Left + O.Left + R.Width() + 1 - O.Left - O.Right, T + H);
  TWinControl* AControl = AInner->GetControl();
  if (AControl->BoundsRect() != ABounds)
    AControl->SetBounds(ABounds.Left, ABounds.Top, ABounds.Width(), ABounds.Height());
  // The inner edit moves under the align lock, so its visible part is settled here: all of it for an
  // edit class, none of it when the editor paints its text itself.
  TRect AEditorArea = GetClientRect();
  AlignControls(AControl, AEditorArea);
  // The other child controls align in the client area less a pixel at top and bottom in place.
  TRect AAlignRect = R;
  if (IsInplace()) {
    ++AAlignRect.Top;
    --AAlignRect.Bottom;
  }
  AlignControls(nullptr, AAlignRect);
}

void TgxCustomTextEdit::AdjustInnerEdit() {
  IgxInnerTextEdit* AInner = InnerTextEdit();
  if (!AInner || FIsCreating) return;
  auto* AHelper = dynamic_cast<TgxCustomInnerTextEditHelper*>(AInner);
  // The inner edit's bounds are locked while its colour and font change, so a new font cannot
  // resize it; its place is set in AdjustInnerEditPosition. The unlock runs on every way out.
  if (AHelper) AHelper->LockBounds(true);
  auto AUnlock = Finally([&] {
    if (AHelper) AHelper->LockBounds(false);
  });
  auto* AControl = static_cast<TCustomEdit*>(AInner->GetControl());
  TgxCustomTextEditViewInfo* AViewInfo = ViewInfo();
  AControl->SetColor(AViewInfo->BackgroundColor());
  // The inner edit's font is set only when it differs (or still follows the parent's): each change makes
  // the edit measure and repaint itself and its font handle anew.
  TFont* AFont = AControl->Font();
  TFont* AVisible = VisibleFont();
  if (AControl->ParentFont() || AFont->Name() != AVisible->Name() || AFont->Height() != AVisible->Height() ||
      AFont->PixelsPerInch() != AVisible->PixelsPerInch() || AFont->Style() != AVisible->Style() ||
      AFont->Charset() != AVisible->Charset() || AFont->Pitch() != AVisible->Pitch() ||
      AFont->Orientation() != AVisible->Orientation() || AFont->Quality() != AVisible->Quality())
    AFont->Assign(AVisible);
  // The comparison above leaves the colour out, so it is set on each call. It comes after Assign
  // so that the view info's colour has the last word.
  AFont->SetColor(AViewInfo->TextColor);
}

bool TgxCustomTextEdit::DoRefreshContainer(const TPoint& P, TgxMouseButton Button, TShiftState Shift,
                                           bool AIsMouseEvent) {
  const bool Result = Inherited::DoRefreshContainer(P, Button, Shift, AIsMouseEvent);
  // Follows the inherited refresh because colours and font are taken from the view info, and is
  // needed only when that refresh reports a change.
  if (Result) AdjustInnerEdit();
  return Result;
}

// ---------------------------------------------------------------------------------------------------
// Focus

void TgxCustomTextEdit::DoExit() {
  Inherited::DoExit();
  SetFindSelection(false);
}

void TgxCustomTextEdit::DoFocusChanged() {
  Inherited::DoFocusChanged();
  if (InnerEdit()) InnerEdit()->GetControl()->Invalidate();
}

void TgxCustomTextEdit::DoSetFocusWhenActivate() {
  // The caret goes to the start before the inherited activation hands over the focus.
  SetSelStart(0);
  Inherited::DoSetFocusWhenActivate();
}

// ---------------------------------------------------------------------------------------------------
// Spell-checker hook points: no spell checker registers in this system, so they only keep what a
// checker would compare.

bool TgxCustomTextEdit::CanSpellCheckerPostEditValue() {
  return !IsInplace() && CanPostEditValue() && !Focused();
}

void TgxCustomTextEdit::DoSpellCheckerPostEditValue() {
  if (CanSpellCheckerPostEditValue()) InternalPostEditValue(true);
}

void TgxCustomTextEdit::DoLayoutChanged() {
  if (IgxInnerTextEdit* AInner = InnerTextEdit())
    FLastFirstVisibleCharIndex = AInner->GetFirstVisibleCharIndex();
}

void TgxCustomTextEdit::InternalSpellCheckerHandler(TMessage&) {}

void TgxCustomTextEdit::SpellCheckerSetSelText(const String& AValue, bool APost) {
  // Makes SetSelText treat the change as the user's even without the focus. The flag is cleared
  // again before any posting, and also when SetSelText throws.
  FIsChangeBySpellChecker = true;
  {
    auto AReset = Finally([this] { FIsChangeBySpellChecker = false; });
    SetSelText(AValue);
  }
  if (APost) DoSpellCheckerPostEditValue();
}

bool TgxCustomTextEdit::IsChildWindow(HWND AWnd) {
  return Inherited::IsChildWindow(AWnd);
}

void TgxCustomTextEdit::SetScrollBarsParameters(bool AIsScrolling) {
  Inherited::SetScrollBarsParameters(AIsScrolling);
}

// ---------------------------------------------------------------------------------------------------
// Messages

bool TgxCustomTextEdit::DoInnerControlDefaultHandler(TMessage& Message) {
  InternalSpellCheckerHandler(Message);
  return Inherited::DoInnerControlDefaultHandler(Message);
}

void TgxCustomTextEdit::DefaultHandler(TMessage& Message) {
  // The inner edit shows its own context menu; the editor's window passes none on.
  if (Message.Msg == WM_CONTEXTMENU) return;
  Inherited::DefaultHandler(Message);
}

void TgxCustomTextEdit::WMGetText(TMessage& Message) {
  // Windows can ask for the text while the properties do not exist; FText answers then, as
  // InternalGetText may depend on them. WMGetTextLength chooses by the same test, so length and
  // text agree.
  const String AText = FProperties ? InternalGetText() : FText;
  auto* ABuffer = reinterpret_cast<Char*>(Message.LParam);
  const Integer ASize = static_cast<Integer>(Message.WParam);
  Integer ACount = 0;
  if (ABuffer && ASize > 0) {
    // The buffer size includes the closing null: a size of 10 for a text of 12 copies 9
    // characters, adds the null and returns 9. A null buffer or a size of 0 returns 0 and writes
    // nothing.
    ACount = std::min<Integer>(ASize - 1, Length(AText));
    std::copy_n(AText.data(), ACount, ABuffer);
    ABuffer[ACount] = 0;
  }
  Message.Result = ACount;
}

void TgxCustomTextEdit::WMGetTextLength(TMessage& Message) {
  Message.Result = Length(FProperties ? InternalGetText() : FText);
}

void TgxCustomTextEdit::WMSetText(TMessage& Message) {
  // Setting the text can send WM_SETTEXT to this window again. The nested message gets the
  // standard handling, which stops the recursion.
  if (FInternalTextSetting) {
    InheritedMessage(StaticClass(), Message);
    return;
  }
  FInternalTextSetting = true;
  auto AReset = Finally([this] { FInternalTextSetting = false; });
  const auto* AText = reinterpret_cast<const Char*>(Message.LParam);
  // A null pointer stands for an empty text. The result is 1 when the text was accepted and 0 when
  // validation or editing refused it.
  Message.Result = InternalSetText(AText ? String(AText) : String()) ? 1 : 0;
}

void TgxCustomTextEdit::WMClear(TMessage& Message) {
  Message.Result = 0;
  // The message can come from any sender, so a read-only editor or one without data turns it down
  // before anything is selected or changed.
  if (ActiveProperties()->ReadOnly() || !DataBinding()->IsDataAvailable()) return;
  TUserActionScope AUserAction(this, true);
  ClearSelection();
}

void TgxCustomTextEdit::WMCommand(TMessage& Message) {
  // The notification code is the high word of WParam. It is taken before the inherited handling
  // gets the message, and DoTextChanged follows once that handling is done.
  const WORD ACode = HIWORD(static_cast<DWORD>(Message.WParam));
  InheritedMessage(StaticClass(), Message);
  // The platform's edit sends no scroll notifications.
  if (ACode == EN_CHANGE) DoTextChanged();
}

void TgxCustomTextEdit::WMSetFocus(TMessage& Message) {
  // The inner edit's window is created before the inherited handling, so that there is a window to
  // pass the focus on to.
  if (IgxInnerTextEdit* AInner = InnerTextEdit())
    if (!IsInplace()) AInner->GetControl()->HandleNeeded();
  InheritedMessage(StaticClass(), Message);
}

// ---------------------------------------------------------------------------------------------------
// TgxTextEdit

TClass TgxTextEdit::GetPropertiesClass() {
  return TgxTextEditProperties::StaticClass();
}

void TgxCustomTextEdit::PublishTextEditorProperties(TPropertyTable& T) {
  using C = TgxCustomTextEdit;
  T.Bool(u"AutoSize", &C::AutoSize, &C::SetAutoSize).Default(true);
  // The default given here must agree with the value Initialize sets.
  T.Bool(u"BeepOnEnter", &C::BeepOnEnter, &C::SetBeepOnEnter).Default(true);
  T.Str(u"Text", &C::GetTextProp, &C::SetTextProp);
  T.Str(u"TextHint", &C::TextHint, &C::SetTextHint);
}

void TgxTextEdit::PublishProperties(TPropertyTable& T) {
  T.Object(u"Properties", &TgxTextEdit::Properties);
  PublishTextEditorProperties(T);
}

// ---------------------------------------------------------------------------------------------------
// Filter helper and unit

TClass TgxFilterTextEditHelper::GetFilterEditClass() const {
  return TgxTextEdit::StaticClass();
}

void TgxFilterTextEditHelper::InitializeProperties(TgxCustomEditProperties* AProperties,
                                                   TgxCustomEditProperties* AEditProperties,
                                                   bool AHasButtons) const {
  // The inherited setup runs first, so the settings below win over what it copies or sets.
  Inherited::InitializeProperties(AProperties, AEditProperties, AHasButtons);
  AProperties->SetAutoSelect(true);
  if (auto* ATextProperties = dynamic_cast<TgxCustomTextEditProperties*>(AProperties)) {
    ATextProperties->SetHideSelection(true);
    ATextProperties->SetViewStyle(vsNormal);
  }
}

void TgxFilterTextEditHelper::SetFilterValue(TgxCustomEdit* AEdit, TgxCustomEditProperties*,
                                             const Variant& AValue) const {
  AEdit->SetEditValue(AValue);
}

namespace {

Integer gTextEditUnitCount = 0;

void TextEditUnitFinalize() {
  // The zero test keeps the count from going negative on a call without a start-up before it. The
  // registration is withdrawn only when the count reaches 0.
  if (gTextEditUnitCount == 0 || --gTextEditUnitCount > 0) return;
  gxUnregisterEditor(TgxTextEditProperties::StaticClass(), TgxFilterTextEditHelper::StaticClass());
}

} // namespace

void gxTextEditUnitInitialize() {
  // The test sees the count before it is raised: the first call finds 0 and registers, later calls
  // only add to the count.
  if (gTextEditUnitCount++ > 0) return;
  // The properties unit starts first, because the registration below refers to its class.
  gxTextEditPropertiesUnitInitialize();
  gxRegisterEditor(TgxTextEditProperties::StaticClass(), gxGetResourceString(&sgxSEditRepositoryTextItem),
                   TgxFilterTextEditHelper::StaticClass());
  // The finaliser is handed over after registering, so it has something to withdraw. Without a
  // units loader it is not scheduled here.
  if (TkxUnitsLoader* ALoader = kxUnitsLoader()) ALoader->AddUnit(nullptr, &TextEditUnitFinalize);
}
