#include "ui/editors/gxMaskEditModes.h"

#include <algorithm>

#include "platform/window/WinUser.h"
#include "ui/editors/gxMaskEdit.h"

// --- TgxMaskEditCustomMode --------------------------------------------------------------------------

void TgxMaskEditCustomMode::Create(TgxCustomMaskEdit* AEdit, TgxCustomMaskEditProperties* AProperties) {
  Inherited::Create();
  FEdit = AEdit;
  // Kept only for a mode without an editor; with one, Properties() asks the editor each time and
  // so follows a change of its active properties.
  if (!AEdit) FProperties = AProperties;
  FClipboardTextLength = 0;
  FNeedUpdateEditValue = false;
  FCharCase = ecNormal;
  FEchoMode = eemNormal;
}

TgxCustomMaskEditProperties* TgxMaskEditCustomMode::Properties() {
  return FEdit ? FEdit->ActiveProperties() : FProperties;
}

bool TgxMaskEditCustomMode::HasEdit() {
  return FEdit && !FEdit->PropertiesChangeLocked();
}

bool TgxMaskEditCustomMode::HasEditWindow() {
  return HasEdit() && FEdit->InnerTextEdit() && FEdit->HandleAllocated();
}

void TgxMaskEditCustomMode::BeepOnError() {
  if (Properties()->BeepOnError()) MessageBeep(0);
}

void TgxMaskEditCustomMode::SynchronizeEditValue() {
  if (!HasEdit()) return;
  Variant AValue;
  if (FEdit->ModifiedAfterEnter())
    AValue = GetFormattedText(FEdit->DisplayValue(), true);
  else
    Properties()->PrepareDisplayValue(FEdit->EditValue(), AValue, FEdit->Focused());
  FEdit->SetInternalDisplayValue(AValue);
}

// --- TgxMaskEditStandardMode ------------------------------------------------------------------------

void TgxMaskEditStandardMode::Create(TgxCustomMaskEdit* AEdit, TgxCustomMaskEditProperties* AProperties) {
  Inherited::Create(AEdit, AProperties);
  FMask = New<TgxStandardMask>();
}

void TgxMaskEditStandardMode::Destroy() {
  FreeAndNil(FMask);
  Inherited::Destroy();
}

void TgxMaskEditStandardMode::Compile(const String& AMask) {
  FEditMask = AMask;
  if (AMask.empty()) {
    FMask->Clear();
    return;
  }
  FMask->Compile(AMask);
  // The editor cannot take a value now; the flag leaves the empty value to a later
  // UpdateEditValue.
  if (!HasEdit()) FNeedUpdateEditValue = true;
}

String TgxMaskEditStandardMode::GetEmptyString() {
  return FMask->EmptyString();
}

String TgxMaskEditStandardMode::GetFormattedText(const String& AText, bool AMatchForBlanksAndLiterals) {
  String S = AText;
  FMask->Format(S, true, AMatchForBlanksAndLiterals);
  return S;
}

String TgxMaskEditStandardMode::GetUpdatedText(const String& AText, bool AMatchForBlanksAndLiterals) {
  String S = AText;
  if (!FEditMask.empty()) {
    FMask->Format(S, Properties()->CharCase() == ecNormal, AMatchForBlanksAndLiterals);
    FMask->Format2(S);
  }
  return S;
}

void TgxMaskEditStandardMode::UpdateEditValue() {
  // The flag is cleared before the value is set, so one compile leads to at most one update.
  if (!FNeedUpdateEditValue) return;
  FNeedUpdateEditValue = false;
  // Only an editor without a value takes the empty value; a value already there is kept.
  if (FEdit && (VarIsNull(FEdit->EditValue()) || VarToStr(FEdit->EditValue()).empty()))
    FEdit->SetInternalEditValue(GetEmptyString());
}

Char TgxMaskEditStandardMode::GetBlank(Integer /*APos*/) {
  return FMask->Blank();
}

bool TgxMaskEditStandardMode::IsLiteralPos(Integer APos) const {
  return APos >= 0 && APos < FMask->Count() &&
         dynamic_cast<TgxStandardMaskLiteralItem*>(FMask->Items(APos)) != nullptr;
}

bool TgxMaskEditStandardMode::IsCaretInText() {
  return FEdit->SelStart() < static_cast<Integer>(FEdit->EditText().size());
}

void TgxMaskEditStandardMode::SetCaret(Integer APos) {
  // One selection: the block cursor over the character at APos (as LMouseDown puts it), or the caret
  // alone at the end of the text or while the block cursor is not shown. An editor without a cursor
  // keeps its selection.
  if (FEdit->ActiveProperties()->GetEditingStyle() == esNoEdit) return;
  const Integer P = std::clamp(APos, 0, static_cast<Integer>(FEdit->EditText().size()));
  if (HasEditWindow() && FEdit->IsMasked() && P < static_cast<Integer>(FEdit->EditText().size()))
    FEdit->DirectSetSelection(P, P + 1);
  else
    FEdit->DirectSetSelection(P, P);
}

bool TgxMaskEditStandardMode::IsCursorBegin() {
  Integer ALeading = 0;
  // Leading literals count as the beginning: with a mask that starts with "(", ALeading is 1 and a
  // caret at 0 or 1 passes. With two or more characters selected, the caret must also be their
  // left end.
  while (IsLiteralPos(ALeading))
    ++ALeading;
  const Integer ACaret = FEdit->CaretPos();
  return ACaret <= ALeading && (FEdit->SelLength() < 2 || ACaret == FEdit->SelStart());
}

bool TgxMaskEditStandardMode::IsCursorEnd() {
  return FEdit->CaretPos() == static_cast<Integer>(FEdit->EditText().size());
}

bool TgxMaskEditStandardMode::IsFullValidText(const String& AText) {
  String S = AText;
  if (FMask->IsFullValid(S)) return true;
  // An entry left blank is accepted when blanks are ignored. It is recognised by comparing the
  // whole text, so a single filled character makes a complete entry necessary again.
  return Properties()->IgnoreMaskBlank() && AText == GetFormattedText(GetEmptyString());
}

void TgxMaskEditStandardMode::LMouseDown() {
  if (!HasEditWindow() || !FEdit->IsMasked()) return;
  if (FEdit->SelLength() == 0 && IsCaretInText()) {
    FEdit->DirectSetSelStart(FEdit->SelStart());
    FEdit->DirectSetSelLength(1);
  }
}

// Both checks work on a copy, and AKey takes the result only when both accept. Mask positions
// count from 0 and the editor's from 1, hence the added one. Without an editor the answer is
// false.
bool TgxMaskEditStandardMode::CheckCharAtPos(Char& AKey, Integer APos) {
  Char AChar = AKey;
  if (!FMask->Items(APos)->Check(AChar)) return false;
  if (!FEdit || !FEdit->IsCharValidForPos(AChar, APos + 1)) return false;
  AKey = AChar;
  return true;
}

bool TgxMaskEditStandardMode::PressSymbol(Char& AKey) {
  const String S = FEdit->EditText();
  const Integer P = FEdit->SelStart();
  if (S.empty() || P >= static_cast<Integer>(S.size()) || P >= FMask->Count()) return false;
  // A literal cannot be typed over, so the key goes to the next fill position: in "12/__" with the
  // block on the "/" at 2, PressRight moves to 3 and the second call writes there. Shift is
  // cleared first, because with it on PressRight leaves the start in place. A start that has not
  // moved ends the recursion with a beep.
  if (IsLiteralPos(P)) {
    FEdit->SetShiftOn(false);
    if (FEdit->SelLength() > 1) PressDelete();
    PressRight();
    if (FEdit->SelStart() != P) return PressSymbol(AKey);
    BeepOnError();
    return false;
  }
  Char AChar = AKey;
  if (!CheckCharAtPos(AChar, P)) {
    BeepOnError();
    return false;
  }
  AKey = AChar;
  // The whole selection is blanked, then the key overwrites its first position: "5" typed over all
  // of "12/34" gives "5_/__", with the block on 1.
  if (FEdit->SelLength() > 1) PressDelete();
  FEdit->ReplaceEditText(P, 1, String(1, AKey));
  FEdit->SetShiftOn(false);
  SetCaret(P);
  PressRight();
  return false;
}

bool TgxMaskEditStandardMode::PressDelete() {
  const Integer AStart = FEdit->SelStart();
  const Integer ALength = FEdit->SelLength();
  if (ALength == 0) return false;
  String S = FEdit->EditText();
  String ABlanked = S.substr(static_cast<std::size_t>(AStart), static_cast<std::size_t>(ALength));
  // The replacement has the selection's length, so later characters stay on their mask items: with
  // "_" as the blank, "12/34" fully selected becomes "__/__".
  for (Integer I = 0; I < ALength; ++I)
    if (!IsLiteralPos(AStart + I)) ABlanked[static_cast<std::size_t>(I)] = GetBlank(AStart + I);
  {
    FEdit->LockChangeEvents(true);
    auto AUnlock = Finally([&] { FEdit->LockChangeEvents(false); });
    FEdit->ReplaceEditText(AStart, ALength, ABlanked);
  }
  SetCaret(AStart);
  return false;
}

bool TgxMaskEditStandardMode::PressBackSpace() {
  // One selected character is only the block cursor, so the character before it is meant: from 3
  // in "12/34", PressLeft passes the "/" to 1 and the "2" is blanked.
  if (FEdit->SelLength() <= 1) PressLeft();
  return PressDelete();
}

bool TgxMaskEditStandardMode::PressLeft() {
  const Integer AStart = FEdit->SelStart();
  const Integer ALength = FEdit->SelLength();
  const Integer ATextLength = static_cast<Integer>(FEdit->EditText().size());
  if (FEdit->ShiftOn()) {
    // Extending from a block cursor: the selection keeps its far end after the block's character.
    if (ALength == 1) FEdit->DirectSetSelection(AStart + 1, AStart);
    return true;
  }
  // A real selection collapses onto its first fill position: with 2 and 3 selected in "12/34",
  // position 2 is a literal and the block lands on 3.
  if (ALength >= 2) {
    const Integer AEnd = AStart + ALength;
    const bool AReachesEnd = AEnd >= ATextLength;
    const Integer ALast = AReachesEnd ? AEnd - 1 : AEnd;
    Integer ATarget = AReachesEnd ? ATextLength : AStart;
    for (Integer I = AStart; I <= ALast; ++I)
      if (!IsLiteralPos(I)) {
        ATarget = I;
        break;
      }
    SetCaret(ATarget);
    return false;
  }
  Integer Q = AStart - 1;
  while (Q >= 0 && IsLiteralPos(Q))
    --Q;
  SetCaret(Q >= 0 ? Q : AStart);
  return false;
}

bool TgxMaskEditStandardMode::PressRight() {
  const Integer AStart = FEdit->SelStart();
  const Integer ALength = FEdit->SelLength();
  const Integer ATextLength = static_cast<Integer>(FEdit->EditText().size());
  if (FEdit->ShiftOn()) {
    // A block whose caret is on its left is collapsed to its start, so the inner edit's
    // Shift+Right selects rightwards from there.
    if (ALength == 1 && FEdit->CaretPos() != AStart + 1) FEdit->DirectSetSelection(AStart, AStart);
    return true;
  }
  if (ALength >= 2) {
    const Integer AEnd = AStart + ALength;
    if (AEnd >= ATextLength) {
      SetCaret(ATextLength);
      return false;
    }
    Integer ATarget = AEnd - 1;
    for (Integer I = AEnd - 1; I >= AStart; --I)
      if (!IsLiteralPos(I)) {
        ATarget = I;
        break;
      }
    SetCaret(ATarget);
    return false;
  }
  Integer Q = AStart + 1;
  while (Q < ATextLength && IsLiteralPos(Q))
    ++Q;
  // From the last character Q equals the text's length and the caret goes behind the text; from
  // there Q is one more, and the caret stays.
  SetCaret(Q > ATextLength ? AStart : Q);
  return false;
}

bool TgxMaskEditStandardMode::PressHome() {
  if (FEdit->ShiftOn()) return true;
  SetCaret(0);
  if (IsLiteralPos(0)) PressRight();
  return false;
}

bool TgxMaskEditStandardMode::PressEnd() {
  if (FEdit->ShiftOn()) return true;
  SetCaret(static_cast<Integer>(FEdit->EditText().size()));
  return false;
}

void TgxMaskEditStandardMode::PrePasteFromClipboard() {
  FSelStart = FEdit->SelStart();
  FEdit->DirectSetSelStart(FSelStart);
  // The paste is to overwrite as many characters as the clipboard text holds, so that many are
  // selected first.
  FEdit->DirectSetSelLength(FClipboardTextLength);
}

// Each pasted character is checked at its position as a typed one (case conversion included); the
// paste ends at the first one refused. A literal position takes its own literal, or is passed over.
bool TgxMaskEditStandardMode::ProcessSelText(const String& AText, String& NewText, Integer& NewSelStart) {
  if (AText.empty()) return false;
  NewText = FEdit->EditText();
  const Integer ACount = std::min(FMask->Count(), static_cast<Integer>(NewText.size()));
  Integer APos = FEdit->SelStart();
  for (Char C : AText) {
    // Pasting "1234" or "12/34" at 0 into "__/__" gives "12/34" either way: the "3" skips the "/"
    // at 2, while a pasted "/" matches it and only moves on.
    while (APos < ACount && IsLiteralPos(APos) &&
           static_cast<TgxStandardMaskLiteralItem*>(FMask->Items(APos))->Literal() != C)
      ++APos;
    if (APos >= ACount) break;
    if (!IsLiteralPos(APos)) {
      if (!CheckCharAtPos(C, APos)) {
        BeepOnError();
        break;
      }
      NewText[static_cast<std::size_t>(APos)] = C;
    }
    ++APos;
  }
  NewSelStart = std::clamp(APos, 0, static_cast<Integer>(NewText.size()));
  return true;
}

void TgxMaskEditStandardMode::AfterPasteFromClipboard() {
  const Integer P = FEdit->SelStart();
  if (P < static_cast<Integer>(FEdit->EditText().size()) && IsLiteralPos(P)) {
    FEdit->SetShiftOn(false);
    PressRight();
  } else
    LMouseDown();
}

void TgxMaskEditStandardMode::SetText(const String& /*AText*/) {
  LMouseDown();
}

void TgxMaskEditStandardMode::SynchronizeEditValue() {
  Inherited::SynchronizeEditValue();
  LMouseDown();
}
