// A standard-mask editor driven by a key script on the headless display. The first byte is the mask's
// length (low four bits); that many bytes pick mask characters; every further byte is one step: a
// navigation or editing key (with Shift or Ctrl), a typed character, Ctrl+Z, or a paste of the next few
// bytes as clipboard text. After every step the inner edit's text keeps the mask's length and its
// literals, and the selection lies inside the text.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdlib.h>

#include "platform/forms/Forms.h"
#include "platform/runtime/SysUtils.h"
#include "platform/window/KxHeadless.h"
#include "platform/window/WinUser.h"
#include "ui/editors/gxEditors.h"
#include "ui/editors/gxMaskEdit.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"
#include "ui/skins/gxLookAndFeels.h"

namespace {

const char16_t kMaskAlphabet[] = u"LlAaCc09#><\\:/;!-() _x1";
const char16_t kTyped[] = u"0123456789aZ+-_ (x";
const int kKeys[] = {VK_LEFT, VK_RIGHT, VK_HOME, VK_END, VK_DELETE, VK_BACK, VK_UP, VK_INSERT};

TForm* HostForm = nullptr;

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

void Check(TgxMaskEdit* AEdit, const String& AEmpty) {
  const String S = AEdit->EditText();
  if (S.size() != AEmpty.size()) std::abort();
  auto* AMode = dynamic_cast<TgxMaskEditStandardMode*>(AEdit->Mode());
  if (!AMode) std::abort();
  for (Integer I = 0; I < AMode->Mask()->Count(); ++I)
    if (auto* ALiteral = dynamic_cast<TgxStandardMaskLiteralItem*>(AMode->Mask()->Items(I)))
      if (S[static_cast<std::size_t>(I)] != ALiteral->Literal()) std::abort();
  if (AEdit->SelStart() < 0 || AEdit->SelStart() + AEdit->SelLength() > static_cast<Integer>(S.size()))
    std::abort();
}

bool Setup() {
  setenv("KAVRIN_HEADLESS", "1", 1);
  kxSkinsInitialize();
  gxEditorsInitialize();
  RootLookAndFeel()->SetNativeStyle(false);
  RootLookAndFeel()->SetKind(lfStandard);
  HostForm = New<TForm>(Application);
  HostForm->SetPosition(poDesigned);
  HostForm->SetBoundsRect(Bounds(100, 100, 400, 300));
  HostForm->Show();
  KxHeadlessActivate(HostForm->Handle());
  Pump();
  return true;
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
  if (Size == 0) return 0;
  std::size_t P = 0;
  const std::size_t AMaskLength = Data[P++] & 0x0F;
  String AMask;
  for (std::size_t I = 0; I < AMaskLength && P < Size; ++I)
    AMask += static_cast<Char>(kMaskAlphabet[Data[P++] % (std::size(kMaskAlphabet) - 1)]);
  auto* AEdit = New<TgxMaskEdit>(HostForm);
  AEdit->SetBoundsRect(Bounds(20, 20, 160, 21));
  AEdit->SetParent(HostForm);
  AEdit->ActiveProperties()->SetEditMask(AMask);
  AEdit->SetFocus();
  Pump();
  const bool AMasked = AEdit->IsMasked();
  const String AEmpty = AMasked ? AEdit->EditText() : String();
  if (AMasked) Check(AEdit, AEmpty);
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
    Pump();
    if (AMasked) Check(AEdit, AEmpty);
  }
  AEdit->Free();
  Pump();
  return 0;
}
