/*
 * Runs key presses, text changes and validity checks of a masked editor through a regular
 * expression that is stepped forward and back one character at a time. A key handler first lines
 * the split between FHead and FTail up with the caret, then tries the edit on FRegExpr, and
 * finally tests whether the tail still fits. FRegExpr must stand exactly where FHead ends, so a
 * change to one has to be matched in the other. Checks on whole texts use a separate scratch
 * expression and leave that position alone. The extended mode also collects forced characters in
 * FUpdate and counts those taken back in FDeleteNumber, and both have to be cleared before a step
 * whose result is read from them.
 */
#include "ui/editors/gxMaskEditRegExprModes.h"

#include <algorithm>

#include "platform/runtime/Encoding.h"
#include "platform/runtime/Owned.h"
#include "platform/window/WinUser.h"
#include "ui/editors/gxEditConsts.h"
#include "ui/editors/gxMaskEdit.h"
#include "ui/editors/gxRegExpr.h"

namespace {

// Clamps a negative count to 0 before the cast, since -1 cast directly to size_t would become a
// huge length.
std::size_t Len(Integer N) {
  return static_cast<std::size_t>(std::max(N, 0));
}

// Compiles AMask into ARegExpr; an error list becomes the mask edit's error with one line per error.
void CompileMask(TgxRegExpr* ARegExpr, const String& AMask) {
  auto AStream = MakeOwned<TStringStream>(AMask, TEncoding::UTF8());
  try {
    ARegExpr->Compile(AStream.get());
  } catch (EgxRegExprError& E) {
    String AMessage = gxGetResourceString(&sgxMaskEditRegExprError);
    for (Integer I = 0; I < E.Errors()->Count(); ++I)
      AMessage += u"\r\n" + E.Errors()->Items(I).FullMessage();
    throw EgxMaskEditError(AMessage);
  }
}

} // namespace

// --- TgxMaskEditRegExprMode -------------------------------------------------------------------------

void TgxMaskEditRegExprMode::Create(TgxCustomMaskEdit* AEdit, TgxCustomMaskEditProperties* AProperties) {
  Inherited::Create(AEdit, AProperties);
  FRegExpr = New<TgxRegExpr>();
  // Properties may be absent at this point, in which case matching is case sensitive.
  FRegExpr->SetCaseInsensitive(Properties() && Properties()->CaseInsensitive());
  FRegExpr->SetUpdateOn(false);
}

void TgxMaskEditRegExprMode::Destroy() {
  FreeAndNil(FScratch);
  FreeAndNil(FRegExpr);
  Inherited::Destroy();
}

void TgxMaskEditRegExprMode::SetRegExprCaseInsensitive() {
  FRegExpr->SetCaseInsensitive(Properties()->CaseInsensitive());
}

// The scratch expression belongs to the old mask, so it is dropped before FEditMask changes. An
// empty mask clears the expression, while a bad one raises the error from CompileMask.
void TgxMaskEditRegExprMode::Compile(const String& AMask) {
  FreeAndNil(FScratch);
  FScratchCompiled = false;
  FEditMask = AMask;
  if (AMask.empty())
    FRegExpr->Clear();
  else
    CompileMask(FRegExpr, AMask);
}

TgxRegExpr* TgxMaskEditRegExprMode::ScratchExpression() {
  if (!FScratchCompiled) {
    // Set before the attempt, so a mask that fails to compile is tried once and later calls return
    // nil without parsing it again.
    FScratchCompiled = true;
    FScratch = New<TgxRegExpr>();
    auto AStream = MakeOwned<TStringStream>(FEditMask, TEncoding::UTF8());
    try {
      FScratch->Compile(AStream.get());
    } catch (EgxRegExprError&) {
      FreeAndNil(FScratch);
    }
  }
  if (!FScratch) return nullptr;
  // The instance is shared between checks, and GetEmptyString leaves it advanced past the forced
  // characters. Each call therefore puts handler, switch, case and position back to a known state;
  // a caller must not hold on to a position across another call.
  FScratch->SetOnSymbolUpdate(nullptr);
  FScratch->SetUpdateOn(false);
  FScratch->SetCaseInsensitive(FRegExpr->CaseInsensitive());
  FScratch->Reset();
  return FScratch;
}

String TgxMaskEditRegExprMode::GetFormattedText(const String& AText, bool) {
  String Result;
  // Without a compiled mask the result is empty, not AText.
  if (!FRegExpr->IsCompiled()) return Result;
  FRegExpr->Reset();
  FRegExpr->NextEx(AText, Result);
  return Result;
}

bool TgxMaskEditRegExprMode::IsTextAccepted(TgxRegExpr* ARegExpr, const String& AText) {
  for (Char C : AText)
    if (!ARegExpr->Next(C)) return false;
  // With IgnoreMaskBlank a text that stops half-way through the mask passes; otherwise the
  // expression must be able to end here.
  return Properties()->IgnoreMaskBlank() || ARegExpr->IsFinal();
}

bool TgxMaskEditRegExprMode::IsPrefixAccepted(const String& AText) {
  TgxRegExpr* ARegExpr = ScratchExpression();
  if (!ARegExpr) return false;
  for (Char C : AText)
    if (!ARegExpr->Next(C)) return false;
  return true;
}

// Tries three texts in order: the undone one, then FHead + FTail, then the forced start from
// GetEmptyString. The first that fits stays. FHead and FTail are not changed here.
void TgxMaskEditRegExprMode::ValidateUndoneText() {
  if (!FEdit) return;
  const String AUndone = FEdit->EditText();
  if (IsPrefixAccepted(AUndone)) return;
  String AText = FHead + FTail;
  if (!IsPrefixAccepted(AText)) AText = GetEmptyString();
  FEdit->ReplaceEditText(0, static_cast<Integer>(AUndone.size()), AText);
  FEdit->DirectSetSelection(static_cast<Integer>(AText.size()), static_cast<Integer>(AText.size()));
}

// An empty text is valid under every mask, even one that does not compile; a non-empty text is
// invalid when there is no scratch expression.
bool TgxMaskEditRegExprMode::IsFullValidText(const String& AText) {
  if (AText.empty()) return true;
  TgxRegExpr* ARegExpr = ScratchExpression();
  return ARegExpr && IsTextAccepted(ARegExpr, AText);
}

Integer TgxMaskEditRegExprMode::Caret() {
  return FEdit ? FEdit->CaretPos() : static_cast<Integer>(FHead.size());
}

Integer TgxMaskEditRegExprMode::TextLength() {
  return FEdit ? static_cast<Integer>(FEdit->EditText().size()) : 0;
}

bool TgxMaskEditRegExprMode::HasSelection() {
  return FEdit && FEdit->SelLength() > 0;
}

// Beeps on false and leaves AResult as it is.
void TgxMaskEditRegExprMode::BeepFalse(bool& AResult) {
  if (!AResult) BeepOnError();
}

bool TgxMaskEditRegExprMode::IsCursorBegin() {
  return Caret() == 0;
}

bool TgxMaskEditRegExprMode::IsCursorEnd() {
  return Caret() == TextLength();
}

void TgxMaskEditRegExprMode::ResetHead(const String& AText) {
  FHead.clear();
  FTail = AText;
  if (FRegExpr->IsCompiled()) FRegExpr->Reset();
}

void TgxMaskEditRegExprMode::SetText(const String& AText) {
  // After a paste the characters before the caret are fed straight into the head, stopping at the
  // first refused one. With text "12345" and the caret at 3 the head becomes "123" and the tail
  // "45". In other cases the whole text waits in the tail for the next CursorCorrection.
  if (FClipboardTextLength > 0 && !AText.empty()) {
    ResetHead(AText);
    const Integer AFed = std::min(Caret(), static_cast<Integer>(AText.size()));
    for (Integer I = 0; I < AFed && StepForward(); ++I) {
    }
    FClipboardTextLength = 0;
  } else
    ResetHead(AText);
}

void TgxMaskEditRegExprMode::SynchronizeEditValue() {
  Inherited::SynchronizeEditValue();
  if (!HasEdit()) return;
  const String AText = FEdit->EditText();
  if (HasEditWindow())
    FEdit->DirectSetSelection(static_cast<Integer>(AText.size()), static_cast<Integer>(AText.size()));
  // The head stays empty although the caret is at the end. For text "123" the caret is 3 and the
  // head length 0, so NeedReset answers true and the next key feeds the text.
  ResetHead(AText);
}

// A mouse press always asks for a rebuild, since it may have moved the caret. Otherwise a mismatch
// counts only while the head is empty and the editor holds text.
bool TgxMaskEditRegExprMode::NeedReset() {
  if (FMouseAction) return true;
  if (!FEdit) return false;
  const String AText = FEdit->EditText();
  return !AText.empty() && FHead.empty() &&
         (FHead + FTail != AText || Caret() != static_cast<Integer>(FHead.size()));
}

void TgxMaskEditRegExprMode::CursorCorrection() {
  if (!FEdit || !NeedReset()) return;
  FMouseAction = false;
  // Rebuilds from the editor's text: everything goes to the tail, then as many characters as lie
  // before the caret are fed. A refused character ends the loop, leaving the head shorter than the
  // caret position.
  ResetHead(FEdit->EditText());
  for (Integer I = Caret(); I > 0 && StepForward(); --I) {
  }
}

// Expression and strings move together; with an empty head there is no step to take back, so
// nothing happens.
void TgxMaskEditRegExprMode::StepBack() {
  if (FHead.empty()) return;
  FRegExpr->Prev();
  FTail.insert(0, 1, FHead.back());
  FHead.pop_back();
}

bool TgxMaskEditRegExprMode::StepForward() {
  if (FTail.empty()) return false;
  Char C = FTail[0];
  // The strings change only after the expression has accepted the character, so a refusal leaves
  // the split intact.
  if (!FRegExpr->Next(C)) return false;
  FHead += C;
  FTail.erase(0, 1);
  return true;
}

bool TgxMaskEditRegExprMode::NextTail() {
  Integer AAccepted = 0;
  bool Result = true;
  for (Char C : FTail) {
    if (!FRegExpr->Next(C)) {
      Result = false;
      break;
    }
    ++AAccepted;
  }
  // Takes back exactly the accepted steps; the refused character added none. For a tail "4x6" with
  // "x" refused, one step is undone. The expression thus ends where it began, whatever the result.
  for (; AAccepted > 0; --AAccepted)
    FRegExpr->Automat()->Prev();
  return Result;
}

void TgxMaskEditRegExprMode::ClearTail() {
  const Integer ALength = TextLength();
  // The tail is the end of the editor's text, so its start is found by counting from the end:
  // length 5 and tail "45" cut from position 3. The minimum keeps that position from going below
  // 0.
  const Integer ATail = std::min(static_cast<Integer>(FTail.size()), ALength);
  FEdit->ReplaceEditText(ALength - ATail, ATail, String());
  FEdit->DirectSetSelection(ALength - ATail, ALength - ATail);
  FTail.clear();
}

// Takes the selection out of the split only; the editor's text is left for the caller or the key.
// The side depends on the caret. With "bc" selected in "abcd" and the caret at 3, "bc" leaves the
// head and the expression steps back twice. With the caret at 1 it leaves the tail and the
// expression stays put.
void TgxMaskEditRegExprMode::DeleteSelection() {
  FSelect.clear();
  if (!HasSelection()) return;
  const Integer AStart = FEdit->SelStart();
  const std::size_t ALength = Len(FEdit->SelLength());
  FBeginCursor = Caret() == AStart;
  if (FBeginCursor) {
    FSelect = FTail.substr(0, ALength);
    FTail.erase(0, FSelect.size());
  } else {
    const std::size_t N = std::min(ALength, FHead.size());
    for (std::size_t I = 0; I < N; ++I)
      FRegExpr->Prev();
    FSelect = FHead.substr(FHead.size() - N);
    FHead.erase(FHead.size() - N);
  }
}

// Undoes DeleteSelection using the side kept in FBeginCursor. Characters that came from the head
// are fed again, so the expression returns to the head's end.
void TgxMaskEditRegExprMode::RestoreSelection() {
  if (FBeginCursor)
    FTail.insert(0, FSelect);
  else
    for (Char C : FSelect) {
      FRegExpr->Next(C);
      FHead += C;
    }
  FSelect.clear();
}

bool TgxMaskEditRegExprMode::PressSymbol(Char& AKey) {
  CursorCorrection();
  const bool ASelected = HasSelection();
  const Integer ASelStart = ASelected ? FEdit->SelStart() : 0,
                ASelLength = ASelected ? FEdit->SelLength() : 0;
  DeleteSelection();
  Char C = AKey;
  bool Result = FRegExpr->Next(C);
  if (Result) {
    // Written back so that a change Next makes to the character reaches the editor as well.
    AKey = C;
    FHead += C;
    if (!NextTail()) {
      ClearTail();
      if (ASelected) {
        // ClearTail dropped the editor's selection, so the range is selected again, clamped to the
        // shortened text, then deleted and the character sent from here. False then tells the
        // caller that the key has been dealt with.
        FEdit->DirectSetSelection(ASelStart, std::min(ASelStart + ASelLength, TextLength()));
        FEdit->SendMyKeyDown(VK_DELETE, TShiftState());
        FEdit->SendMyKeyPress(AKey);
        Result = false;
      }
    }
  } else
    RestoreSelection();
  FSelect.clear();
  BeepFalse(Result);
  return Result;
}

bool TgxMaskEditRegExprMode::PressBackSpace() {
  CursorCorrection();
  bool Result = true;
  if (HasSelection()) {
    DeleteSelection();
    FSelect.clear();
    if (!NextTail()) {
      // The selected text is still in the editor and must go before ClearTail, which measures the
      // tail from the end of the text and then moves the caret.
      FEdit->SendMyKeyPress(Char(8));
      ClearTail();
      Result = false;
    }
  } else if (!FHead.empty()) {
    FRegExpr->Prev();
    FHead.pop_back();
    if (!NextTail()) ClearTail();
  }
  BeepFalse(Result);
  return Result;
}

bool TgxMaskEditRegExprMode::PressDelete() {
  CursorCorrection();
  bool Result = true;
  if (HasSelection()) {
    DeleteSelection();
    FSelect.clear();
    if (!NextTail()) {
      FEdit->SendMyKeyDown(VK_DELETE, TShiftState());
      ClearTail();
      Result = false;
    }
  } else if (!FTail.empty()) {
    FTail.erase(0, 1);
    if (!NextTail()) {
      // The rest is cut off; the key then deletes the character itself.
      ClearTail();
      // For "1234" with the caret at 1 the tail is now "34". ClearTail leaves "12" with the caret
      // at 2, so it moves back to 1, in front of the "2" that the key deletes.
      FEdit->DirectSetSelection(TextLength() - 1, TextLength() - 1);
    }
  }
  BeepFalse(Result);
  return Result;
}

bool TgxMaskEditRegExprMode::PressLeft() {
  CursorCorrection();
  if (FHead.empty()) return true;
  const bool AShift = FEdit->ShiftOn();
  // Without Shift the key collapses the selection to its start. If the caret is at the selection's
  // end, the split moves back by the whole selection; if it is already at the start, nothing
  // moves.
  if (HasSelection() && !AShift) {
    if (Caret() != FEdit->SelStart())
      for (Integer I = FEdit->SelLength(); I > 0; --I)
        StepBack();
  } else
    StepBack();
  return true;
}

bool TgxMaskEditRegExprMode::PressRight() {
  CursorCorrection();
  if (FTail.empty()) return true;
  const bool AShift = FEdit->ShiftOn();
  if (HasSelection() && !AShift) {
    // Mirror of PressLeft: the split moves only when the caret stands at the start of the
    // selection and will jump to its end.
    if (Caret() == FEdit->SelStart())
      for (Integer I = FEdit->SelLength(); I > 0; --I)
        StepForward();
  } else
    StepForward();
  return true;
}

bool TgxMaskEditRegExprMode::PressHome() {
  CursorCorrection();
  // Joins both parts into the tail and restarts the expression, which matches a caret at 0.
  ResetHead(FHead + FTail);
  return true;
}

bool TgxMaskEditRegExprMode::PressEnd() {
  CursorCorrection();
  while (StepForward()) {
  }
  return true;
}

void TgxMaskEditRegExprMode::GotoEnd() {
  PressEnd();
}

// --- TgxMaskEditRegExprExMode -----------------------------------------------------------------------

void TgxMaskEditRegExprExMode::Create(TgxCustomMaskEdit* AEdit, TgxCustomMaskEditProperties* AProperties) {
  Inherited::Create(AEdit, AProperties);
  // Both handlers are in place before forced characters are switched on, because switching on
  // reports the ones due at the current position.
  FRegExpr->SetOnSymbolUpdate([this](TObject*, Char ASymbol) { FUpdate += ASymbol; });
  FRegExpr->SetOnSymbolDelete([this](TObject*) { ++FDeleteNumber; });
  FRegExpr->SetUpdateOn(true);
}

void TgxMaskEditRegExprExMode::Clear() {
  FUpdate.clear();
  FDeleteNumber = 0;
}

// Switching on makes the expression step over the characters forced at the current position. Those
// steps are taken back one by one, two for a forced ")-", because the split already accounts for
// the text and must not gain them twice.
void TgxMaskEditRegExprExMode::UpdateOnQuietly() {
  Clear();
  FRegExpr->SetUpdateOn(true);
  for (std::size_t I = 0; I < FUpdate.size(); ++I)
    FRegExpr->Automat()->Prev();
  Clear();
}

void TgxMaskEditRegExprExMode::Compile(const String& AMask) {
  // Cleared first, so that FUpdate afterwards holds only what the new mask forces at its start.
  // UpdateEditValue hands that to the editor.
  Clear();
  Inherited::Compile(AMask);
  if (!HasEdit()) FNeedUpdateEditValue = true;
}

void TgxMaskEditRegExprExMode::UpdateEditValue() {
  if (!FNeedUpdateEditValue) return;
  FNeedUpdateEditValue = false;
  if (FEdit) FEdit->SetInternalEditValue(FUpdate);
}

String TgxMaskEditRegExprExMode::GetEmptyString() {
  TgxRegExpr* ARegExpr = ScratchExpression();
  if (!ARegExpr) return String();
  FInternalUpdate.clear();
  ARegExpr->SetOnSymbolUpdate([this](TObject*, Char ASymbol) { FInternalUpdate += ASymbol; });
  // Switching on at the start of the scratch expression reports the forced prefix to the handler.
  // It is switched off and the handler removed at once, so later checks add nothing to
  // FInternalUpdate.
  ARegExpr->SetUpdateOn(true);
  ARegExpr->SetUpdateOn(false);
  ARegExpr->SetOnSymbolUpdate(nullptr);
  return FInternalUpdate;
}

String TgxMaskEditRegExprExMode::GetFormattedText(const String& AText, bool AMatchForBlanksAndLiterals) {
  if (!FRegExpr->IsCompiled()) return String();
  // AText already contains its forced characters, so it is fed with them off. Switching on
  // afterwards reports only those due after its end: if "-" is forced after "12", the text "12"
  // gives "12-".
  FRegExpr->SetUpdateOn(false);
  const String Result = Inherited::GetFormattedText(AText, AMatchForBlanksAndLiterals);
  Clear();
  FRegExpr->SetUpdateOn(true);
  return Result + FUpdate;
}

bool TgxMaskEditRegExprExMode::IsFullValidText(const String& AText) {
  if (AText.empty()) return true;
  const String APrefix = GetEmptyString();
  // The bare forced prefix counts as an empty value and is valid although the expression may not
  // be able to end there.
  if (!APrefix.empty() && AText == APrefix) return true;
  TgxRegExpr* ARegExpr = ScratchExpression();
  return ARegExpr && IsTextAccepted(ARegExpr, AText);
}

void TgxMaskEditRegExprExMode::SetText(const String& AText) {
  // Feeds the text with forced characters off, then adds to the head those due after its end.
  // CursorCorrection, made to run by FMouseAction, moves groups back until the split meets the
  // caret.
  FRegExpr->SetUpdateOn(false);
  if (FRegExpr->IsCompiled()) {
    FRegExpr->Reset();
    for (Char C : AText)
      FRegExpr->Next(C);
  }
  Clear();
  FRegExpr->SetUpdateOn(true);
  FHead = AText + FUpdate;
  FTail.clear();
  if (FEdit) {
    FMouseAction = true;
    CursorCorrection();
  }
  FClipboardTextLength = 0;
}

bool TgxMaskEditRegExprExMode::GroupForward() {
  if (FTail.empty()) return false;
  Clear();
  Char C = FTail[0];
  if (!FRegExpr->Next(C)) return false;
  // The expression has taken 1 + FUpdate.size() characters, but the tail may hold fewer. With two
  // forced characters and a tail of "3-", N is 2 and one of the three steps is taken back.
  const std::size_t N = std::min(FTail.size(), 1 + FUpdate.size());
  // A text may end before the characters forced after this one (an undo takes them back): the
  // expression then stays where the text ends, so that a following key is judged there.
  for (std::size_t I = N; I < 1 + FUpdate.size(); ++I)
    FRegExpr->Automat()->Prev();
  FHead += FTail.substr(0, N);
  FTail.erase(0, N);
  Clear();
  return true;
}

bool TgxMaskEditRegExprExMode::GroupBack() {
  if (FHead.empty()) return false;
  Clear();
  FRegExpr->Prev();
  // One Prev takes back a character and the ones forced after it, and FDeleteNumber counts the
  // latter. At the start of the expression the whole head must go, forced prefix included, since
  // nothing is fed any more.
  std::size_t N = std::min(FHead.size(), Len(FDeleteNumber + 1));
  if (FRegExpr->IsStart()) N = FHead.size();
  FTail.insert(0, FHead.substr(FHead.size() - N));
  FHead.erase(FHead.size() - N);
  Clear();
  return true;
}

void TgxMaskEditRegExprExMode::CursorCorrection() {
  if (!FEdit || !FRegExpr->IsCompiled()) return;
  if (HasEditWindow() && NeedReset()) {
    // Off during the reset, so that the expression stays at its start instead of passing the
    // forced prefix.
    FRegExpr->SetUpdateOn(false);
    ResetHead(FEdit->EditText());
    UpdateOnQuietly();
    FMouseAction = true;
  }
  if (!FMouseAction) return;
  FMouseAction = false;
  const bool ASelected = HasSelection();
  const Integer AStart = ASelected ? FEdit->SelStart() : Caret();
  const Integer AEnd = ASelected ? AStart + FEdit->SelLength() : AStart;
  // Goes back to or before the start, then forward until the end is covered, in whole groups. In
  // "12-3" with "-" forced after "2", a caret at 2 sends the head to "1" and then to "12-", so the
  // caret lands at 3 and never between "2" and its "-".
  while (static_cast<Integer>(FHead.size()) > AStart && GroupBack()) {
  }
  while (static_cast<Integer>(FHead.size()) < AEnd && GroupForward()) {
  }
  const Integer AHead = static_cast<Integer>(FHead.size());
  if (ASelected)
    FEdit->DirectSetSelection(std::min(AStart, AHead), AHead);
  else if (AHead != AStart)
    FEdit->DirectSetSelection(AHead, AHead);
}

// Forced characters are off so that one Prev stands for one selected character; with them on it
// would take back a whole group. RestoreSelection needs the same for Next.
void TgxMaskEditRegExprExMode::DeleteSelection() {
  FRegExpr->SetUpdateOn(false);
  Inherited::DeleteSelection();
  UpdateOnQuietly();
}

void TgxMaskEditRegExprExMode::RestoreSelection() {
  FRegExpr->SetUpdateOn(false);
  Inherited::RestoreSelection();
  UpdateOnQuietly();
}

// Expects forced characters off and a tail that fits. It feeds the tail, types what is forced
// after its end, then steps back over old and new characters alike: a tail "34" that gains "-"
// takes three steps back. The caret returns to the head's end.
void TgxMaskEditRegExprExMode::UpdateTail() {
  Clear();
  const Integer AHead = static_cast<Integer>(FHead.size());
  for (Char C : FTail)
    FRegExpr->Next(C);
  Clear();
  FRegExpr->SetUpdateOn(true);
  const String AForced = FUpdate;
  FRegExpr->SetUpdateOn(false);
  if (!AForced.empty()) {
    FEdit->DirectSetSelection(TextLength(), TextLength());
    for (Char C : AForced)
      FEdit->SendMyKeyPress(C);
    FTail += AForced;
  }
  for (std::size_t I = 0; I < FTail.size(); ++I)
    FRegExpr->Automat()->Prev();
  FEdit->DirectSetSelection(AHead, AHead);
}

void TgxMaskEditRegExprExMode::RefitTail() {
  // Off, so that NextTail judges only the characters the tail really holds.
  FRegExpr->SetUpdateOn(false);
  if (NextTail())
    UpdateTail();
  else
    ClearTail();
  UpdateOnQuietly();
}

bool TgxMaskEditRegExprExMode::PassForcedPrefix() {
  const Integer APrefix = static_cast<Integer>(GetEmptyString().size());
  if (APrefix == 0 || !FEdit) return false;
  const Integer AEnd = HasSelection() ? FEdit->SelStart() + FEdit->SelLength() : 0;
  // With a prefix of 3, a selection from 0 to 5 becomes 3 to 5, and one from 0 to 2 shrinks to a
  // caret at 3. FMouseAction then makes the next CursorCorrection rebuild the split there.
  FEdit->DirectSetSelection(APrefix, std::max(APrefix, AEnd));
  FMouseAction = true;
  return true;
}

// Returns false on every path: an accepted character and its forced ones are typed from here, so
// the key itself has nothing left to insert.
bool TgxMaskEditRegExprExMode::PressSymbol(Char& AKey) {
  CursorCorrection();
  Clear();
  const bool ASelected = HasSelection();
  DeleteSelection();
  if (Caret() == 0 || (ASelected && FEdit->SelStart() == 0)) {
    if (FHead.empty() && PassForcedPrefix()) {
      // The selection goes back into the split before the key is handled again from the moved
      // caret; the forced prefix itself is never typed over.
      RestoreSelection();
      ResetHead(FEdit->EditText());
      return PressSymbol(AKey);
    }
  }
  Clear();
  Char C = AKey;
  if (!FRegExpr->Next(C)) {
    RestoreSelection();
    BeepOnError();
    return false;
  }
  AKey = C;
  const String AForced = FUpdate;
  // The head takes the whole group before RefitTail, because UpdateTail puts the caret at the
  // head's length.
  FHead += C + AForced;
  FSelect.clear();
  FEdit->SendMyKeyPress(C);
  for (Char F : AForced)
    FEdit->SendMyKeyPress(F);
  RefitTail();
  return false;
}

bool TgxMaskEditRegExprExMode::PressBackSpace() {
  CursorCorrection();
  Clear();
  if (HasSelection()) {
    DeleteSelection();
    if (FEdit->SelStart() == 0 && FHead.empty() && PassForcedPrefix()) {
      RestoreSelection();
      ResetHead(FEdit->EditText());
      return PressBackSpace();
    }
    FSelect.clear();
    FEdit->SendMyKeyPress(Char(8));
    RefitTail();
    return false;
  }
  if (FHead.empty()) return false;
  FRegExpr->Prev();
  if (FRegExpr->IsStart() && Caret() == FDeleteNumber) {
    // Only the forced prefix lies before the caret: it stays.
    FRegExpr->SetUpdateOn(false);
    // The Prev above has already left the prefix, so the head is fed again to bring the expression
    // back to its end.
    FRegExpr->Reset();
    for (Char C : FHead)
      FRegExpr->Next(C);
    UpdateOnQuietly();
    BeepOnError();
    return false;
  }
  const Integer ABefore = TextLength();
  for (Integer I = 0; I <= FDeleteNumber; ++I)
    FEdit->SendMyKeyPress(Char(8));
  // The head shrinks by what the editor really lost. For "12-" the Prev takes back "2" and "-",
  // two backspaces cut the length from 3 to 1, and the head becomes "1".
  const std::size_t ALost = std::min(FHead.size(), Len(ABefore - TextLength()));
  FHead.erase(FHead.size() - ALost);
  Clear();
  RefitTail();
  return false;
}

bool TgxMaskEditRegExprExMode::PressDelete() {
  CursorCorrection();
  Clear();
  if (HasSelection()) return PressBackSpace();
  if (FTail.empty()) return false;
  // At 0 the next characters are the forced prefix, which may not be deleted.
  if (Caret() == 0 && !GetEmptyString().empty()) {
    BeepOnError();
    return false;
  }
  Char C = FTail[0];
  // The step serves to measure the group: FUpdate then tells how many forced characters leave
  // together with this one.
  if (!FRegExpr->Next(C)) {
    BeepOnError();
    return false;
  }
  const std::size_t N = std::min(FTail.size(), 1 + FUpdate.size());
  for (std::size_t I = 0; I < N; ++I)
    FEdit->SendMyKeyDown(VK_DELETE, TShiftState());
  FTail.erase(0, N);
  FRegExpr->SetUpdateOn(false);
  // Goes back by the full number of steps taken, not by N, which is smaller when the text ends
  // inside the group.
  for (std::size_t I = 0; I < 1 + FUpdate.size(); ++I)
    FRegExpr->Automat()->Prev();
  Clear();
  RefitTail();
  return false;
}

bool TgxMaskEditRegExprExMode::PressLeft() {
  CursorCorrection();
  Clear();
  if (FHead.empty()) return true;
  const bool AShift = FEdit->ShiftOn();
  if (HasSelection() && !AShift) {
    if (Caret() == FEdit->SelStart()) return true;
    FRegExpr->SetUpdateOn(false);
    for (Integer I = FEdit->SelLength(); I > 0; --I)
      StepBack();
    UpdateOnQuietly();
    return true;
  }
  const Integer ACaret = Caret();
  StepBack();
  Integer ACount = FDeleteNumber;
  // StepBack has moved one character and the key moves the caret by one, so the loop adds the
  // rest. When only the forced prefix lies before the caret there is no typed character among
  // them: with a prefix of 3 and the caret at 3, the count drops to 2, making 3 in all instead of
  // 4.
  if (FRegExpr->IsStart() && ACount > 0 && ACount == (ACaret == 0 ? FEdit->SelLength() : ACaret)) --ACount;
  for (; ACount > 0 && !FHead.empty(); --ACount) {
    FTail.insert(0, 1, FHead.back());
    FHead.pop_back();
    FEdit->SendMyKeyDown(VK_LEFT, AShift ? TShiftState{ssShift} : TShiftState());
  }
  Clear();
  return true;
}

bool TgxMaskEditRegExprExMode::PressRight() {
  CursorCorrection();
  Clear();
  if (FTail.empty()) return true;
  const bool AShift = FEdit->ShiftOn();
  if (HasSelection() && !AShift) {
    if (Caret() != FEdit->SelStart()) return true;
    FRegExpr->SetUpdateOn(false);
    for (Integer I = FEdit->SelLength(); I > 0; --I)
      StepForward();
    UpdateOnQuietly();
    return true;
  }
  // The caret passes the character and the forced ones after it that the text holds; the key itself
  // moves it over the first.
  const std::size_t ATail = FTail.size();
  if (!GroupForward()) return true;
  // Sends one move fewer than the characters passed: for a group "2-" one is sent and the key does
  // the other.
  for (std::size_t I = ATail - FTail.size(); I > 1; --I)
    FEdit->SendMyKeyDown(VK_RIGHT, AShift ? TShiftState{ssShift} : TShiftState());
  return true;
}

bool TgxMaskEditRegExprExMode::PressEnd() {
  // The correction first: bringing the split in line with the text switches forced characters on again,
  // and a step taken with them on would move the expression past characters the head does not hold.
  CursorCorrection();
  FRegExpr->SetUpdateOn(false);
  while (StepForward()) {
  }
  UpdateOnQuietly();
  return true;
}

void TgxMaskEditRegExprExMode::GotoEnd() {
  PressEnd();
}
