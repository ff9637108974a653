// A mask editor in each of its modes driven by a key script on the headless display; one editor serves
// every input. The first byte chooses the mode (standard, regexp, regexp with auto-completion; bits 0-1),
// the letter case (bits 2-3), IgnoreMaskBlank (bit 4) and whether the editor paints at the end (bits 5
// and 6 both set);
// the second gives the mask's length (low four bits); that many bytes pick the mask's pieces
// (standard mask characters, or regexp tokens); every further byte is one step: a navigation or editing
// key (with Shift or Ctrl), a typed character, Ctrl+Z, or a paste of the next few bytes as clipboard
// text. After every step the selection lies inside the text; a standard mask's text keeps the mask's
// length and its literals, and a regexp's text stays a prefix the expression accepts character by
// character. An input whose bits 5 and 6 are set has the editor paint what its script left once the
// script is through; the others leave their paint to the next input that paints: the paint costs about as
// much as all the checks of the keys together, so only the inputs that ask for it pay it, one in four of
// those the fuzzer makes.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdlib.h>

#include "platform/forms/Forms.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/SysUtils.h"
#include "platform/window/KxHeadless.h"
#include "platform/window/StdWindowClasses.h"
#include "platform/window/WinUser.h"
// Its libFuzzer program records no calls for an allocation and fills no new block: with both, the
// allocator took about a tenth of the run (the stack depot and the fill of each block, often on a fresh
// page). A crash input replayed in the test build names where its blocks were made and freed.
#define KX_FUZZ_ASAN_OPTIONS ":malloc_context_size=0:max_malloc_fill_size=0"
#include "tests/fuzz/FuzzAllocator.h"
#include "ui/editors/gxEditors.h"
#include "ui/editors/gxMaskEdit.h"
#include "ui/editors/gxMaskEditModes.h"
#include "ui/editors/gxMaskEditRegExprModes.h"
#include "ui/editors/gxRegExpr.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"
#include "ui/skins/gxLookAndFeels.h"

namespace {

const char16_t kMaskAlphabet[] = u"LlAaCc09#><\\:/;!-() _x1";
const char16_t* const kRegExprTokens[] = {
    u"\\d",   u"\\w", u"[", u"]", u"(", u")",   u"|",     u"*",     u"+",      u"?",   u"{2}",
    u"{1,3}", u"{",   u"}", u"'", u"-", u"'-'", u"'+7('", u"[a-z]", u"[^0-9]", u".",   u"a",
    u"Z",     u"0",   u" ", u",", u":", u"x",   u"[A-Z]", u"\\.",   u"(\\d)?", u"'ok'"};
const char16_t kTyped[] = u"0123456789aZ+-_ (x.:'k";
const int kKeys[] = {VK_LEFT, VK_RIGHT, VK_HOME, VK_END, VK_DELETE, VK_BACK, VK_UP, VK_INSERT};
const TEditCharCase kCases[] = {ecNormal, ecUpperCase, ecLowerCase, ecNormal};

TForm* HostForm = nullptr;
TgxMaskEdit* Edit = nullptr;
TgxRegExpr* KeptExpression = nullptr;
String KeptMask;

void SetClipboardText(const String& AText) {
  OpenClipboard(nullptr);
  EmptyClipboard();
  HGLOBAL AMem = GlobalAlloc(GMEM_MOVEABLE, (AText.size() + 1) * sizeof(Char));
  std::memcpy(GlobalLock(AMem), AText.c_str(), (AText.size() + 1) * sizeof(Char));
  GlobalUnlock(AMem);
  SetClipboardData(CF_UNICODETEXT, AMem);
  CloseClipboard();
}

void Pump() {
  while (KxHeadlessProcessMessages() > 0) {
  }
}

// Everything the queue holds but the paints: the keys of a script come faster than the editor repaints,
// which it does once the script is through. The messages above the paint (keys, characters, the
// controls' own) are looked for first: nearly every message is one of them.
void PumpWithoutPaint() {
  MSG M;
  while (PeekMessageW(&M, nullptr, WM_PAINT + 1, 0xFFFFFFFF, PM_REMOVE) ||
         PeekMessageW(&M, nullptr, 0, WM_PAINT - 1, PM_REMOVE)) {
    TranslateMessage(&M);
    DispatchMessageW(&M);
  }
}

// A literal as shown: the mask's character; in an upper- or lower-case editor a paste shows it in
// that case (typing does not: a known difference, left as it is).
bool SameLiteral(Char AShown, Char ALiteral) {
  switch (Edit->Properties()->CharCase()) {
  case ecUpperCase:
    return AShown == ALiteral || String(1, AShown) == AnsiUpperCase(String(1, ALiteral));
  case ecLowerCase:
    return AShown == ALiteral || String(1, AShown) == AnsiLowerCase(String(1, ALiteral));
  default:
    return AShown == ALiteral;
  }
}

// The standard mode's text: the mask's length, its literals in place.
void CheckStandard(const String& S, const String& AEmpty) {
  if (S.size() != AEmpty.size()) std::abort();
  auto* AMode = dynamic_cast<TgxMaskEditStandardMode*>(Edit->Mode());
  if (!AMode) std::abort();
  for (Integer I = 0; I < AMode->Mask()->Count(); ++I)
    if (auto* ALiteral = dynamic_cast<TgxStandardMaskLiteralItem*>(AMode->Mask()->Items(I)))
      if (!SameLiteral(S[static_cast<std::size_t>(I)], ALiteral->Literal())) std::abort();
}

// A regexp mode's text: every character accepted in turn by a fresh expression.
void CheckRegExpr(const String& S, TgxRegExpr* ARegExpr) {
  if (!dynamic_cast<TgxMaskEditRegExprMode*>(Edit->Mode())) std::abort();
  ARegExpr->Reset();
  for (Char C : S)
    if (!ARegExpr->Next(C)) std::abort();
}

void Check(const String& AEmpty, TgxRegExpr* ARegExpr) {
  const String S = Edit->EditText();
  Integer ASelStart = 0, ASelLength = 0;
  Edit->InnerTextEdit()->GetSelection(ASelStart, ASelLength); // the inner edit's, as the editor reads it
  if (ASelStart < 0 || ASelLength < 0 || ASelStart + ASelLength > static_cast<Integer>(S.size()))
    std::abort();
  if (!Edit->IsMasked()) return;
  if (ARegExpr)
    CheckRegExpr(S, ARegExpr);
  else
    CheckStandard(S, AEmpty);
}

bool Setup() {
  setenv("KAVRIN_HEADLESS", "1", 1);
  kxSkinsInitialize();
  gxEditorsInitialize();
  RootLookAndFeel()->SetNativeStyle(false);
  RootLookAndFeel()->SetKind(lfStandard);
  HostForm = New<TForm>(Application);
  HostForm->SetPosition(poDesigned);
  HostForm->SetBoundsRect(Bounds(100, 100, 200, 80));
  Edit = New<TgxMaskEdit>(HostForm);
  Edit->SetBoundsRect(Bounds(20, 20, 160, 21));
  Edit->SetParent(HostForm);
  HostForm->Show();
  KxHeadlessActivate(HostForm->Handle());
  Edit->SetFocus();
  Pump();
  // The editor goes before the units shut down at exit (an editor outliving them would refresh
  // without the screen canvas), while the thread's message queue, made before this, still exists.
  thread_local const struct TFreeAtExit {
    ~TFreeAtExit() {
      FreeAndNil(KeptExpression);
      FreeAndNil(HostForm);
      Pump();
    }
  } AFreeAtExit;
  (void)AFreeAtExit;
  return true;
}

// The input's mode, letter case and mask, changed together as a stream or an assignment changes them (a
// mask the regexp compiler refuses leaves the editor unmasked).
void ApplyProperties(TgxMaskEditProperties* P, TgxEditMaskKind AKind, TEditCharCase ACase,
                     bool AIgnoreMaskBlank, const String& AMask) {
  const String APrevious = P->EditMask();
  P->BeginUpdate();
  P->SetMaskKind(AKind);
  P->SetIgnoreMaskBlank(AIgnoreMaskBlank);
  P->SetCharCase(ACase);
  bool ARefused = false;
  try {
    P->SetEditMask(AMask);
  } catch (EgxMaskEditError&) {
    if (P->EditMask() != APrevious) std::abort(); // a refused mask changes nothing
    ARefused = true;
    P->SetEditMask(String());
  }
  P->EndUpdate();
  if (P->EditMask() != (ARefused ? String() : AMask)) std::abort();
}

// The editor as an input finds it: its properties as the input asks for them, then no text, no undo step,
// the caret at the start, an empty clipboard, and the mode brought in line with that text as a new mask
// brings it (the caret at the end of a regexp's text, a standard mask's first character selected),
// whether or not the mask changed. Properties that already hold what the input asks for are left as they
// are: the mutations of one input mostly keep its header and mask, and a change of the properties costs
// the editor a new layout, about a tenth of the run. (A mask refused before is asked for again: the
// editor holds no mask then.)
void Prepare(TgxEditMaskKind AKind, TEditCharCase ACase, bool AIgnoreMaskBlank, const String& AMask) {
  TgxMaskEditProperties* P = Edit->Properties();
  if (P->MaskKind() != AKind || P->CharCase() != ACase || P->IgnoreMaskBlank() != AIgnoreMaskBlank ||
      P->EditMask() != AMask)
    ApplyProperties(P, AKind, ACase, AIgnoreMaskBlank, AMask);
  Edit->SetEditValue(Variant(String()));
  if (HWND AInner = Edit->InnerEdit()->GetControl()->Handle()) {
    SendMessageW(AInner, EM_EMPTYUNDOBUFFER, 0, 0);
    SendMessageW(AInner, EM_SETSEL, 0, 0);
  }
  OpenClipboard(nullptr);
  EmptyClipboard();
  CloseClipboard();
  if (Edit->IsMasked()) Edit->Mode()->SynchronizeEditValue();
  if (!Edit->Focused()) Edit->SetFocus();
  PumpWithoutPaint();
}

// The expression the regexp modes check against, compiled as the editor compiles its mask (the graph of a
// text is shared by the engines compiled from it; the walk is this one's own); kept from input to input
// while the mask and its letter case stay (each check starts it afresh).
TgxRegExpr* Expression() {
  TgxMaskEditProperties* P = Edit->Properties();
  if (P->MaskKind() == emkStandard || !Edit->IsMasked()) return nullptr;
  if (KeptExpression && KeptMask == P->EditMask() &&
      KeptExpression->CaseInsensitive() == P->CaseInsensitive())
    return KeptExpression;
  FreeAndNil(KeptExpression);
  auto ARegExpr = MakeOwned<TgxRegExpr>();
  ARegExpr->SetCaseInsensitive(P->CaseInsensitive());
  auto AStream = MakeOwned<TStringStream>(P->EditMask(), TEncoding::UTF8());
  ARegExpr->Compile(AStream.get()); // the editor compiled it: it must compile again
  KeptMask = P->EditMask();
  KeptExpression = ARegExpr.release();
  return KeptExpression;
}

} // namespace

// Font matching loads the font configuration once for the program and keeps part of it unreachable.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static const bool Ready = Setup();
  (void)Ready;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  LLVMFuzzerInitialize(nullptr, nullptr); // the replay program does not call it
  if (Size < 2) return 0;
  std::size_t P = 0;
  const std::uint8_t AHeader = Data[P++];
  const auto AKind = static_cast<TgxEditMaskKind>((AHeader & 0x03) % 3);
  const std::size_t AMaskLength = Data[P++] & 0x0F;
  String AMask;
  for (std::size_t I = 0; I < AMaskLength && P < Size; ++I, ++P) {
    if (AKind == emkStandard)
      AMask += static_cast<Char>(kMaskAlphabet[Data[P] % (std::size(kMaskAlphabet) - 1)]);
    else
      AMask += kRegExprTokens[Data[P] % std::size(kRegExprTokens)];
  }
  Prepare(AKind, kCases[(AHeader >> 2) & 0x03], (AHeader & 0x10) != 0, AMask);
  TgxRegExpr* ARegExpr = Expression();
  const String AEmpty = Edit->EditText();
  Check(AEmpty, ARegExpr);
  while (P < Size) {
    const std::uint8_t B = Data[P++];
    const int AModifier = (B & 0x40) ? VK_SHIFT : (B & 0x80) ? VK_CONTROL : 0;
    switch (B & 0x03) {
    case 0:
      KxHeadlessKey(kKeys[(B >> 2) % std::size(kKeys)], AModifier);
      break;
    case 1:
      KxHeadlessText(String(1, static_cast<Char>(kTyped[(B >> 2) % (std::size(kTyped) - 1)])));
      break;
    case 2:
      KxHeadlessKey('Z', VK_CONTROL);
      break;
    default: {
      String AClip;
      for (std::size_t I = 0; I < ((B >> 2) & 0x07) && P < Size; ++I)
        AClip += static_cast<Char>(kTyped[Data[P++] % (std::size(kTyped) - 1)]);
      SetClipboardText(AClip);
      KxHeadlessKey('V', VK_CONTROL);
    }
    }
    PumpWithoutPaint();
    Check(AEmpty, ARegExpr);
  }
  if ((AHeader & 0x60) != 0x60) return 0;
  Pump();
  Check(AEmpty, ARegExpr);
  return 0;
}
