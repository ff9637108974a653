// The text edit tests' fixture: a form on the headless display with text editors, scripted keys with
// several modifiers held, and the clipboard read and written as text.
#pragma once

#include <cstring>
#include <vector>

#include "platform/window/StdWindowClasses.h"
#include "tests/ui/editors/gxEditTestEditor.h"
#include "ui/editors/gxTextEdit.h"

namespace edittest {

class TextEditFixture : public EditFixture {
 protected:
  void SetUp() override {
    EditFixture::SetUp();
    gxTextEditUnitInitialize();
  }
  // A text editor (of class E) at R on the form; shown and focused unless told otherwise.
  template <class E = TgxTextEdit>
  E* MakeTextEdit(const TRect& R = Bounds(20, 20, 160, 21), bool AFocus = true) {
    auto* AEdit = New<E>(Form);
    AEdit->SetBoundsRect(R);
    AEdit->SetParent(Form);
    ShowForm();
    if (AFocus) {
      AEdit->SetFocus();
      Pump();
    }
    return AEdit;
  }
  static TgxCustomInnerTextEdit* Inner(TgxCustomTextEdit* AEdit) {
    return static_cast<TgxCustomInnerTextEdit*>(AEdit->InnerEdit()->GetControl());
  }
  // Presses AKey with every modifier of AModifiers held.
  void Chord(int AKey, const std::vector<int>& AModifiers) {
    for (int M : AModifiers)
      KxHeadlessKeyDown(M);
    KxHeadlessKey(AKey);
    for (int M : AModifiers)
      KxHeadlessKeyUp(M);
    Pump();
  }
  static String Clip() { return KxGetClipboardText(nullptr); }
  static void SetClip(const String& AText) {
    OpenClipboard(nullptr);
    EmptyClipboard();
    HGLOBAL AMem = GlobalAlloc(GMEM_MOVEABLE, (AText.size() + 1) * sizeof(Char));
    std::memcpy(GlobalLock(AMem), AText.c_str(), (AText.size() + 1) * sizeof(Char));
    GlobalUnlock(AMem);
    SetClipboardData(CF_UNICODETEXT, AMem);
    CloseClipboard();
  }
};

} // namespace edittest
