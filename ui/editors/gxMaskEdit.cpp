/*
 * Ties a text editor to a mask by way of a mode object, which decides whether and how keys, caret
 * moves, cuts and pastes reach the inner edit. Three pieces of state must agree: the text the
 * inner edit shows, the mode's own copy of it, and FText, the value read back from the shown text.
 * A change in the inner edit refreshes FText, while a value set from outside is formatted by the
 * mode, shown, and then given to the mode again. Two flags mark what the control does to itself,
 * so that keys it sends and selections it makes are not handled as the user's. A property change
 * may replace the mode, so FMode must not be kept across one.
 */
#include "ui/editors/gxMaskEdit.h"

#include "platform/forms/Clipbrd.h"
#include "platform/runtime/SysUtils.h"
#include "platform/window/StdWindowClasses.h"
#include "platform/window/WinUser.h"
#include "ui/editors/gxMaskEditRegExprModes.h"

namespace {

// Ctrl with a letter arrives in WM_CHAR as the letter's place in the alphabet: V is the 22nd
// letter, so Ctrl+V is 22. That is why shortcuts turn up in DoEditKeyPress among the typed
// characters.
constexpr Char kCharCtrlA = 1, kCharCtrlC = 3, kCharBackspace = 8, kCharTab = 9, kCharEnter = 13,
               kCharCtrlV = 22, kCharCtrlX = 24, kCharCtrlZ = 26, kCharEscape = 27, kCharCtrlBackspace = 0x7F;

bool IsControlChar(Char C) {
  // Ctrl+Backspace (0x7F) lies above the space, so the range test alone would take it for a typed
  // character.
  return C < u' ' || C == kCharCtrlBackspace;
}

String VariantText(const Variant& AValue) {
  return VarIsNull(AValue) ? String() : VarToStr(AValue);
}

// C in the letter case ACharCase gives (unchanged when its other case is not one character).
Char InCharCase(Char C, TEditCharCase ACharCase) {
  String S(1, C);
  CheckCharsRegister(S, ACharCase);
  return S.size() == 1 ? S[0] : C;
}

// The text the clipboard holds; empty when it holds none.
String ClipboardUnicodeText() {
  String Result;
  TClipboard* AClipboard = Clipboard();
  if (!AClipboard->HasFormat(CF_UNICODETEXT)) return Result;
  AClipboard->Open();
  // Declared right after Open, so the clipboard is closed on every way out, also when it gives no
  // handle or the copy throws.
  auto AClose = Finally([&] { AClipboard->Close(); });
  if (HANDLE AData = AClipboard->GetAsHandle(CF_UNICODETEXT))
    if (auto* P = static_cast<const Char*>(GlobalLock(AData))) {
      // Copies up to the first null character. The copy has to be made before the unlock, because
      // the memory belongs to the clipboard and P is not valid afterwards.
      Result = P;
      GlobalUnlock(AData);
    }
  return Result;
}

} // namespace

// --- construction -----------------------------------------------------------------------------------

void TgxCustomMaskEdit::Initialize() {
  Inherited::Initialize();
  // The standard mode is only the starting point: PropertiesChanged replaces it once the
  // properties name another kind. It must exist before the last line here, which asks it for the
  // empty string.
  FMode = New<TgxMaskEditStandardMode>(this, ActiveProperties());
  FShiftOn = false;
  ActiveProperties()->SetEmptyString(InternalGetEmptyString());
}

void TgxCustomMaskEdit::Destroy() {
  // Leaves FMode null, so overrides called during the inherited teardown take their branch for no
  // mode instead of using a freed one.
  FreeAndNil(FMode);
  Inherited::Destroy();
}

TClass TgxCustomMaskEdit::GetPropertiesClass() {
  return TgxCustomMaskEditProperties::StaticClass();
}

TClass TgxMaskEdit::GetPropertiesClass() {
  return TgxMaskEditProperties::StaticClass();
}

void TgxMaskEdit::PublishProperties(TPropertyTable& T) {
  // The mask is read with the properties, before the text it shapes.
  T.Object(u"Properties", &TgxMaskEdit::Properties);
  PublishTextEditorProperties(T);
}

// --- the mode's view of the editor ------------------------------------------------------------------

String TgxCustomMaskEdit::EditText() {
  // This is the text as shown, with whatever literals and blanks the mask put in; the value
  // without that treatment is FText.
  IgxInnerTextEdit* AInner = InnerTextEdit();
  return AInner ? AInner->GetControl()->Text() : String();
}

void TgxCustomMaskEdit::DirectSetSelStart(Integer Value) {
  // Keeps SelChange from reporting this move to the mode as if the user had clicked.
  FInternalTextSelection = true;
  auto AReset = Finally([this] { FInternalTextSelection = false; });
  SetSelStart(Value);
}

void TgxCustomMaskEdit::DirectSetSelLength(Integer Value) {
  FInternalTextSelection = true;
  auto AReset = Finally([this] { FInternalTextSelection = false; });
  SetSelLength(Value);
}

void TgxCustomMaskEdit::DirectSetSelection(Integer AAnchor, Integer ACaret) {
  IgxInnerTextEdit* AInner = InnerTextEdit();
  if (!AInner || !AInner->GetControl()->HandleAllocated()) return;
  FInternalTextSelection = true;
  auto AReset = Finally([this] { FInternalTextSelection = false; });
  // The two ends may come in either order: anchor 5 and caret 2 select characters 2 to 4 with the
  // caret at 2, which a start and a length cannot express.
  SendMessageW(AInner->GetControl()->Handle(), EM_SETSEL, static_cast<WPARAM>(AAnchor),
               static_cast<LPARAM>(ACaret));
}

Integer TgxCustomMaskEdit::CaretPos() {
  // Without the focus there is no caret to ask for, so the end of the selection stands in: start 3
  // and length 2 give 5.
  return Focused() ? CursorPos() : SelStart() + SelLength();
}

void TgxCustomMaskEdit::ReplaceEditText(Integer AStart, Integer ALength, const String& AText) {
  IgxInnerTextEdit* AInner = InnerTextEdit();
  if (!AInner || !AInner->GetControl()->HandleAllocated()) return;
  DirectSetSelection(AStart, AStart + ALength);
  // TRUE lets the inner edit undo the replacement. The text goes in as given, without asking the
  // mode, so the caller must pass text that already fits the mask.
  SendMessageW(AInner->GetControl()->Handle(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(AText.c_str()));
}

void TgxCustomMaskEdit::SendMyKeyDown(Word Key, TShiftState /*Shift*/) {
  if (!HandleAllocated()) return;
  // SendMessageW returns only after the key is handled, so the flag covers exactly this one key.
  // Without it the key would go through the editor's own key handling and reach the mode a second
  // time.
  FMyMessage = true;
  auto AReset = Finally([this] { FMyMessage = false; });
  SendMessageW(Handle(), WM_KEYDOWN, Key, 0);
}

void TgxCustomMaskEdit::SendMyKeyPress(Char Key) {
  if (!HandleAllocated()) return;
  FMyMessage = true;
  auto AReset = Finally([this] { FMyMessage = false; });
  SendMessageW(Handle(), WM_CHAR, Key, 0);
}

// While the control sends itself a key, the key goes straight to the inner edit.
void TgxCustomMaskEdit::KeyDown(Word& Key, TShiftState Shift) {
  if (!FMyMessage) Inherited::KeyDown(Key, Shift);
}

void TgxCustomMaskEdit::KeyPress(Char& Key) {
  if (!FMyMessage) Inherited::KeyPress(Key);
}

void TgxCustomMaskEdit::KeyUp(Word& Key, TShiftState Shift) {
  if (!FMyMessage) Inherited::KeyUp(Key, Shift);
}

// --- keys -------------------------------------------------------------------------------------------

void TgxCustomMaskEdit::DoEditKeyDown(Word& Key, TShiftState Shift) {
  if (!IsMasked() || !FMode || IsSpecialKey(Key, Shift)) {
    Inherited::DoEditKeyDown(Key, Shift);
    return;
  }
  if (!ValidateKeyDown(Key, Shift)) {
    // A refused key is still announced to DoAfterKeyDown, with its code intact; only then is it
    // zeroed so that nothing else acts on it.
    DoAfterKeyDown(Key, Shift);
    Key = 0;
    return;
  }
  if (Key == VK_TAB) {
    Inherited::DoEditKeyDown(Key, Shift);
    return;
  }
  FShiftOn = Shift.Contains(ssShift);
  // In a single-line edit these arrows would move the caret sideways behind the mode's back. With
  // a popup window open they go on to the inherited handling.
  if ((Key == VK_UP || Key == VK_DOWN) && !HasPopupWindow()) {
    DoAfterKeyDown(Key, Shift);
    Key = 0;
    return;
  }
  const bool ACtrl = Shift.Contains(ssCtrl);
  bool AGoOn = true;
  switch (Key) {
  case VK_LEFT:
    if (ACtrl) {
      // Ctrl+Left acts as Home. The sent key moves only the inner edit's caret, as it bypasses the
      // mode, so the mode is told separately by PressHome.
      SendMyKeyDown(VK_HOME, Shift);
      AGoOn = FMode->PressHome();
    } else {
      // Asked before PressLeft, which may move the caret. Only a Left pressed when already at the
      // beginning is passed to DoAfterKeyDown; a refusal further inside the text is just
      // swallowed.
      const bool ABegin = FMode->IsCursorBegin();
      AGoOn = FMode->PressLeft();
      if (!AGoOn && ABegin) DoAfterKeyDown(Key, Shift);
    }
    break;
  case VK_RIGHT:
    if (ACtrl) {
      SendMyKeyDown(VK_END, Shift);
      AGoOn = FMode->PressEnd();
    } else {
      const bool AEnd = FMode->IsCursorEnd();
      AGoOn = FMode->PressRight();
      if (!AGoOn && AEnd) DoAfterKeyDown(Key, Shift);
    }
    break;
  case VK_DELETE:
    // Each path under Shift ends with AGoOn false, so the inner edit never runs its own
    // Shift+Delete.
    if (FShiftOn) {
      // Shift+Delete cuts a selection (through the mask), and is Backspace without one.
      if (SelLength() > 0) {
        CutToClipboard();
        AGoOn = false;
      } else if (FMode->PressBackSpace()) {
        // The mode stepped back over the character before the caret, which the inner edit's Shift+Delete
        // would leave (it takes the one after): that character goes as by Backspace.
        SendMyKeyPress(kCharBackspace);
        AGoOn = false;
      } else
        AGoOn = false;
    } else
      AGoOn = FMode->PressDelete();
    break;
  case VK_INSERT:
    // Shift+Insert pastes through the mask.
    if (FShiftOn && !ACtrl) {
      PasteFromClipboard();
      AGoOn = false;
    }
    break;
  case VK_HOME:
    AGoOn = FMode->PressHome();
    break;
  case VK_END:
    AGoOn = FMode->PressEnd();
    break;
  default:
    break;
  }
  // The mode's answer decides who finishes the key: true leaves it to the inherited handling and
  // the inner edit, false means it is done or refused.
  if (!AGoOn) {
    Key = 0;
    return;
  }
  Inherited::DoEditKeyDown(Key, Shift);
}

void TgxCustomMaskEdit::DoEditKeyPress(Char& Key) {
  if (!IsMasked() || !FMode) {
    Inherited::DoEditKeyPress(Key);
    return;
  }
  if (Key == kCharTab || Key == kCharEscape) {
    Key = 0;
    return;
  }
  if (!ValidateKeyPress(Key)) {
    Key = 0;
    return;
  }
  bool AGoOn = true;
  switch (Key) {
  case kCharEnter:
    // Enter leaves with Key untouched and without asking the mode, since it is no character of the
    // text.
    return;
  case kCharCtrlA:
  case kCharCtrlC:
    // Selecting all and copying leave the text as it is, so the mode has no say in them.
    Inherited::DoEditKeyPress(Key);
    return;
  case kCharCtrlV:
    // The inner edit would paste the raw text: the paste goes through the mode instead.
    Key = 0;
    PasteFromClipboard();
    return;
  case kCharCtrlX:
    Key = 0;
    if (SelLength() > 0) CutToClipboard();
    return;
  case kCharCtrlZ:
    // Undo restores the inner edit's text; UndoPerformed brings the mode in step with it.
    Key = 0;
    Undo();
    return;
  case kCharBackspace:
    AGoOn = FMode->PressBackSpace();
    break;
  default:
    if (IsControlChar(Key)) {
      // Other control characters are the text editor's, never a character of the text.
      Inherited::DoEditKeyPress(Key);
      return;
    }
    // The inner edit shows the character in the editor's letter case, so the mask judges it in that case.
    Key = InCharCase(Key, ActiveProperties()->CharCase());
    // Key is a reference, so the inner edit later receives the same case-adjusted character that
    // the mode judged.
    AGoOn = FMode->PressSymbol(Key);
  }
  if (!AGoOn) Key = 0;
}

// --- text -------------------------------------------------------------------------------------------

void TgxCustomMaskEdit::ChangeHandler(TObject* Sender) {
  // Done before the inherited handler, so that whoever it notifies already reads the new value
  // through InternalGetText.
  if (FMode) FText = FMode->GetUpdatedText(EditText(), true);
  Inherited::ChangeHandler(Sender);
}

String TgxCustomMaskEdit::InternalGetText() {
  if (IsMasked()) return FText;
  return Inherited::InternalGetText();
}

bool TgxCustomMaskEdit::InternalSetText(const String& Value) {
  if (!IsMasked() || IsLoading()) return Inherited::InternalSetText(Value);
  SetInternalEditValue(Value);
  // Stores FText and not Value, so the stored edit value is the text as the mask left it.
  InternalStoreEditValue(FText);
  return true;
}

void TgxCustomMaskEdit::InternalSetValue(const String& AValue) {
  if (IsMasked() && FMode && CanSynchronizeModeText()) FMode->SetText(AValue);
}

String TgxCustomMaskEdit::InternalGetEmptyString() {
  if (IsMasked() && FMode) return FMode->GetEmptyString();
  return String();
}

void TgxCustomMaskEdit::SynchronizeDisplayValue() {
  Inherited::SynchronizeDisplayValue();
  if (IsMasked()) InternalSetValue(Text());
}

void TgxCustomMaskEdit::UndoPerformed() {
  // A regular expression mode first checks the text that undo brought back; only then does the
  // mode take over what the editor holds.
  if (auto* ARegExprMode = IsMasked() ? dynamic_cast<TgxMaskEditRegExprMode*>(FMode) : nullptr)
    ARegExprMode->ValidateUndoneText();
  InternalSetValue(Text());
}

void TgxCustomMaskEdit::UpdateTextFormatting() {
  Variant ADisplayValue;
  PrepareDisplayValue(EditValue(), ADisplayValue, Focused());
  InternalSetDisplayValue(ADisplayValue);
}

void TgxCustomMaskEdit::Loaded() {
  Inherited::Loaded();
  if (!IsMasked()) return;
  // InternalSetDisplayValue skips the mask while loading, so the text is formatted here for the
  // first time. The lock keeps that from being reported as a change of the value.
  LockChangeEvents(true);
  auto AUnlock = Finally([this] { LockChangeEvents(false); });
  UpdateTextFormatting();
}

void TgxCustomMaskEdit::InternalSetDisplayValue(const Variant& Value) {
  if (!IsMasked() || IsLoading() || !FMode) {
    Inherited::InternalSetDisplayValue(Value);
    return;
  }
  const String S = VariantText(Value);
  const bool AStandard = dynamic_cast<TgxMaskEditStandardMode*>(FMode) != nullptr;
  String AShown;
  // Only a standard mask without the focus, and not set to show blanks and literals at all times,
  // is shown in its plain updated form; every other case shows the fully formatted text.
  if (Focused() || !AStandard || ActiveProperties()->AlwaysShowBlanksAndLiterals())
    AShown = FMode->GetFormattedText(S, true);
  else
    AShown = FMode->GetUpdatedText(S, true);
  Inherited::InternalSetDisplayValue(Variant(AShown));
  // Reads back what the editor really took, so the mode follows the shown text rather than the
  // requested one.
  InternalSetValue(Text());
}

void TgxCustomMaskEdit::PrepareEditValue(const Variant& ADisplayValue, Variant& EditValue,
                                         bool AEditFocused) {
  if (!IsMasked() || !FMode) {
    Inherited::PrepareEditValue(ADisplayValue, EditValue, AEditFocused);
    return;
  }
  auto* AStandard = dynamic_cast<TgxMaskEditStandardMode*>(FMode);
  // The shown text has to be read back through the mask when it can hold more than the value does:
  // while editing, in the other modes, or when literals are displayed but not saved.
  if (AEditFocused || !AStandard ||
      (!AStandard->Mask()->SaveLiteralCharacters() && ActiveProperties()->AlwaysShowBlanksAndLiterals()))
    EditValue = FMode->GetUpdatedText(VariantText(ADisplayValue), true);
  else
    Inherited::PrepareEditValue(ADisplayValue, EditValue, AEditFocused);
}

// --- clipboard --------------------------------------------------------------------------------------

void TgxCustomMaskEdit::CutToClipboard() {
  if (!IsMasked() || !FMode) {
    Inherited::CutToClipboard();
    return;
  }
  // Asked before copying, so a refused edit leaves the clipboard as it was too.
  if (Focused() && !DoEditing()) return;
  CopyToClipboard();
  // The mode agrees to the deletion first; the Backspace sent then removes the selection from the
  // inner edit without asking the mode again.
  if (FMode->PressDelete()) SendMyKeyPress(kCharBackspace);
}

void TgxCustomMaskEdit::PasteFromClipboard() {
  if (!IsMasked() || !FMode) {
    Inherited::PasteFromClipboard();
    return;
  }
  const String AText = ClipboardUnicodeText();
  // Going on with empty text would replace the selection with nothing, so a clipboard without text
  // leaves the editor alone.
  if (AText.empty()) return;
  FMode->SetClipboardTextLength(Length(AText));
  FMode->PrePasteFromClipboard();
  SetSelText(AText);
  FMode->AfterPasteFromClipboard();
}

void TgxCustomMaskEdit::SetSelText(const String& Value) {
  if (!IsMasked() || !FMode) {
    Inherited::SetSelText(Value);
    return;
  }
  // The order matters: the mode learns the length, prepares, and only after the inherited call has
  // replaced the selection does it finish.
  FMode->SetClipboardTextLength(Length(Value));
  FMode->PrePasteFromClipboard();
  Inherited::SetSelText(Value);
  FMode->AfterPasteFromClipboard();
}

bool TgxCustomMaskEdit::CanChangeSelText(const String& AValue, String& ANewText, Integer& ANewSelStart) {
  // A true from the mode settles the matter with the new text and start it filled in; otherwise
  // the inherited rules decide.
  if (IsMasked() && FMode && FMode->ProcessSelText(AValue, ANewText, ANewSelStart)) return true;
  return Inherited::CanChangeSelText(AValue, ANewText, ANewSelStart);
}

// --- mouse, focus and selection ---------------------------------------------------------------------

void TgxCustomMaskEdit::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (IsMasked() && FMode && Button == mbLeft) FMode->LMouseDown();
  Inherited::MouseDown(Button, Shift, X, Y);
}

void TgxCustomMaskEdit::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  if (IsMasked() && FMode && Shift.Contains(ssLeft)) {
    const bool APrevShift = FShiftOn;
    // Dragging extends a selection as Shift does, so the mode sees Shift as held during this call.
    // The state from the last key is put back afterwards.
    FShiftOn = true;
    auto ARestore = Finally([&] { FShiftOn = APrevShift; });
    FMode->LMouseDown();
  }
  Inherited::MouseMove(Shift, X, Y);
}

void TgxCustomMaskEdit::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  // Goes to TgxContainer directly, so nothing that classes in between may add to MouseUp is run.
  TgxContainer::MouseUp(Button, Shift, X, Y);
}

void TgxCustomMaskEdit::DblClick() {
  if (IsMasked() && FMode) {
    FMode->GotoEnd();
    FMode->LMouseDown();
  }
  Inherited::DblClick();
}

void TgxCustomMaskEdit::DoEnter() {
  if (IsMasked() && FMode && ActiveProperties()->AutoSelect()) FMode->GotoEnd();
  Inherited::DoEnter();
}

void TgxCustomMaskEdit::SelChange(TObject* Sender) {
  Inherited::SelChange(Sender);
  // Selections the mode makes through the Direct methods are left out, or it would be called back
  // in the middle of its own move.
  if (!FInternalTextSelection && FMode) FMode->LMouseDown();
}

void TgxCustomMaskEdit::LockInnerEditRepainting() {
  IgxInnerTextEdit* AInner = InnerTextEdit();
  if (!IsMasked() || !AInner) {
    Inherited::LockInnerEditRepainting();
    return;
  }
  // WM_SETREDRAW is a switch and not a counter: the first unlock turns drawing on again, however
  // many locks came before.
  if (AInner->GetControl()->HandleAllocated())
    SendMessageW(AInner->GetControl()->Handle(), WM_SETREDRAW, 0, 0);
}

void TgxCustomMaskEdit::UnlockInnerEditRepainting() {
  IgxInnerTextEdit* AInner = InnerTextEdit();
  if (!IsMasked() || !AInner) {
    Inherited::UnlockInnerEditRepainting();
    return;
  }
  if (!AInner->GetControl()->HandleAllocated()) return;
  SendMessageW(AInner->GetControl()->Handle(), WM_SETREDRAW, 1, 0);
  // Windows does not repaint what changed while drawing was off, so the whole control is marked
  // for painting.
  AInner->GetControl()->Invalidate();
}

bool TgxCustomMaskEdit::IsTextInputMode() {
  return ActiveProperties()->GetEditMask().empty() && Inherited::IsTextInputMode();
}

// --- reaction to property changes -------------------------------------------------------------------

void TgxCustomMaskEdit::PropertiesChanged(TObject* Sender) {
  if (!FMode) {
    Inherited::PropertiesChanged(Sender);
    return;
  }
  TgxCustomMaskEditProperties* AProperties = ActiveProperties();
  AProperties->LockUpdate(true);
  // The guard unlocks only if an exception cuts the method short. The normal path unlocks by hand
  // further down, because the inherited call has to run with the properties unlocked.
  bool AUnlocked = false;
  auto AUnlock = Finally([&] {
    if (!AUnlocked) AProperties->LockUpdate(false);
  });
  // Read before ClearStoredEditMask can drop it, so that the same mask can be stored again for the
  // new kind.
  const String M = AProperties->GetEditMask();
  const bool AMaskChanged = FMode->EditMask() != M || AProperties->FormatChanging();
  const bool AKindChanged = FMode->GetMaskKind() != AProperties->MaskKind();
  const bool ACaseChanged = AProperties->CharCase() != FMode->CharCase();
  // The inner edit takes the new letter case before any text is made for a new mask: a text made in the
  // old case would show its literals in that case, and read back it would take a literal of the wrong
  // case for the character of the position after it.
  if (ACaseChanged)
    if (IgxInnerTextEdit* AInner = InnerTextEdit()) AInner->SetCharCase(AProperties->CharCase());
  bool AEditMaskCleared = false;
  if (AKindChanged) {
    const TgxEditMaskKind AOldKind = FMode->GetMaskKind();
    FreeAndNil(FMode);
    const TgxEditMaskKind ANewKind = AProperties->MaskKind();
    // The stored mask goes only when the change crosses between standard and another kind and its
    // mark does not fit the new one. From standard to regular expressions with the mark still
    // true, both tests hold and it is cleared; between two non-standard kinds the first test fails
    // and it stays.
    if ((AOldKind == emkStandard) != (ANewKind == emkStandard) &&
        AProperties->StoredEditMaskStandard() != (ANewKind == emkStandard)) {
      AProperties->ClearStoredEditMask();
      AEditMaskCleared = true;
    }
    FMode = NewOf<TgxMaskEditCustomMode>(AProperties->GetModeClass(ANewKind), this, AProperties);
    // A new mask is compiled and taken below, once; the mask in force is compiled for the new kind here.
    if (!AMaskChanged) {
      // Asked for again instead of using M, as clearing the stored mask above may have changed the
      // answer.
      const String AMask = AProperties->GetEditMask();
      FMode->Compile(AMask);
      if (!AMask.empty()) FMode->SynchronizeEditValue();
      AProperties->SetEmptyString(InternalGetEmptyString());
    }
  }
  if (AMaskChanged) {
    if (IsMasked()) AProperties->AssignedValues()->SetMaxLength(false);
    FMode->Compile(M);
    if (AEditMaskCleared) AProperties->SetStoredEditMask(M);
    if (!M.empty())
      FMode->SynchronizeEditValue();
    else if (dynamic_cast<TgxMaskEditStandardMode*>(FMode) && HandleAllocated() && SelLength() == 1)
      DirectSetSelLength(0);
    AProperties->SetEmptyString(InternalGetEmptyString());
  }
  if (ACaseChanged) {
    if (AProperties->CharCase() == ecNormal) {
      if (IgxInnerTextEdit* AInner = InnerTextEdit()) AInner->SetCharCase(ecNormal);
      FMode->SynchronizeEditValue();
    }
    FMode->SetCharCase(AProperties->CharCase());
  }
  const bool AEchoChanged = AProperties->EchoMode() != FMode->EchoMode();
  Integer ASelStart = 0, ASelLength = 0;
  if (AEchoChanged && HandleAllocated()) {
    // Taken before the inherited call applies the new echo mode, which can disturb the selection.
    ASelStart = SelStart();
    ASelLength = SelLength();
  }
  // A null value is left alone unless changes are locked; updating it would turn null into the
  // mask's text.
  if ((PropertiesChangeLocked() || !VarIsNull(EditValue())) && IsMasked()) FMode->UpdateEditValue();
  AUnlocked = true;
  AProperties->LockUpdate(false);
  if (auto* ARegExprMode = dynamic_cast<TgxMaskEditRegExprMode*>(FMode))
    ARegExprMode->SetRegExprCaseInsensitive();
  Inherited::PropertiesChanged(Sender);
  if (AEchoChanged) {
    if (HandleAllocated()) {
      SetSelLength(ASelLength);
      SetSelStart(ASelStart);
    }
    FMode->SetEchoMode(AProperties->EchoMode());
  }
  // The same shown text can give another value under a new mask, kind or case, and no change of
  // the inner edit need have refreshed FText.
  if (AKindChanged || AMaskChanged || ACaseChanged) FText = FMode->GetUpdatedText(EditText(), true);
}
