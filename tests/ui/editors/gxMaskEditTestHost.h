// What the mask edit's tests share: a fixture that makes a focused mask edit of a kind and mask on the
// headless form, and runs scripted steps (a key or typed text) checking the inner edit's text, selection
// and the beeps each step gave; the clipboard's text set for a paste.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/runtime/SysUtils.h"
#include "platform/window/WinUser.h"
#include "tests/ui/editors/gxEditTestEditor.h"
#include "ui/editors/gxMaskEdit.h"

namespace masktest {

inline std::string U8(const String& S) {
  return StringToUTF8(S);
}

inline void SetClipboardText(const String& AText) {
  OpenClipboard(nullptr);
  EmptyClipboard();
  HGLOBAL AMem = GlobalAlloc(GMEM_MOVEABLE, (AText.size() + 1) * sizeof(Char));
  std::memcpy(GlobalLock(AMem), AText.c_str(), (AText.size() + 1) * sizeof(Char));
  GlobalUnlock(AMem);
  SetClipboardData(CF_UNICODETEXT, AMem);
  CloseClipboard();
}

class MaskEditFixture : public edittest::EditFixture {
 protected:
  // A mask edit with BeepOnError, focused unless asked otherwise.
  TgxMaskEdit* MakeMaskEdit(TgxEditMaskKind AKind, const String& AMask, bool AFocus = true) {
    auto* AEdit = New<TgxMaskEdit>(Form);
    AEdit->SetBoundsRect(Bounds(20, 20, 160, 21));
    AEdit->SetParent(Form);
    AEdit->ActiveProperties()->SetBeepOnError(true);
    AEdit->ActiveProperties()->SetMaskKind(AKind);
    AEdit->ActiveProperties()->SetEditMask(AMask);
    ShowForm();
    if (AFocus) {
      AEdit->SetFocus();
      Pump();
    }
    return AEdit;
  }
  TgxMaskEdit* MakeMaskEdit(const char* AMask, bool AFocus = true) {
    return MakeMaskEdit(emkStandard, UTF8ToString(AMask), AFocus);
  }

  // One scripted step: a key (with a modifier held) or typed text.
  struct Step {
    const char* Name;
    int Key;      // 0: type Text instead
    int Modifier; // VK_SHIFT, VK_CONTROL or 0
    const char* Text;
    const char* Expected; // the inner edit's text after the step
    Integer SelStart;
    Integer SelLength;
    int Beeps; // beeps the step gave
  };
  void Run(TgxMaskEdit* AEdit, const std::vector<Step>& ASteps) {
    for (const Step& S : ASteps) {
      SCOPED_TRACE(S.Name);
      const int ABeeps = KxHeadlessMessageBeepCount();
      if (S.Key)
        Key(S.Key, S.Modifier);
      else
        Type(UTF8ToString(S.Text));
      EXPECT_EQ(U8(AEdit->EditText()), S.Expected);
      EXPECT_EQ(AEdit->SelStart(), S.SelStart);
      EXPECT_EQ(AEdit->SelLength(), S.SelLength);
      EXPECT_EQ(KxHeadlessMessageBeepCount() - ABeeps, S.Beeps);
    }
  }
};

} // namespace masktest
