// What the hint tests share: the look-and-feel library started, a second hint style whose window class
// tells the controllers apart, and a form with a control on the headless display.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/window/KxHeadless.h"
#include "ui/foundation/hints/gxAdvancedHint.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"

namespace hinttest {

// The events of a hint in the order they happened.
inline std::vector<std::string>& Trace() {
  static std::vector<std::string> T;
  return T;
}

class TTestHintWindow : public TgxHintWindow {
  KX_CLASS(TTestHintWindow, TgxHintWindow)
};

// An advanced hint whose window is of its own class and which notes its DoShowHint.
class TTestHintStyle : public TgxHintStyle {
  KX_CLASS(TTestHintStyle, TgxHintStyle)
 public:
  TClass GetHintWindowClass() override { return TTestHintWindow::StaticClass(); }
  void DoShowHint(String& AHintStr, bool& ACanShow, THintInfo& AHintInfo) override {
    Trace().push_back("style");
    Inherited::DoShowHint(AHintStr, ACanShow, AHintInfo);
  }
};

inline void EnsureTestStyle() {
  kxSkinsInitialize();
  if (gxRegisteredHintStyles()->GetIndexByClass(TTestHintStyle::StaticClass()) < 0)
    gxRegisteredHintStyles()->Register(TTestHintStyle::StaticClass(), u"Test hint");
}

// A form at (100, 100) with a panel that shows a hint, shown and active.
struct TFormWithPanel {
  TForm* Form = nullptr;
  TPanel* Panel = nullptr;
  explicit TFormWithPanel(Integer ALeft = 100) {
    Form = New<TForm>(static_cast<TComponent*>(nullptr));
    Form->SetPosition(poDesigned);
    Form->SetBounds(ALeft, 100, 300, 200);
    Panel = New<TPanel>(static_cast<TComponent*>(Form));
    Panel->SetParent(Form);
    Panel->SetBounds(10, 10, 120, 60);
    Panel->SetHint(u"Panel hint");
    Panel->SetShowHint(true);
  }
  ~TFormWithPanel() { FreeAndNil(Form); }
  TFormWithPanel(const TFormWithPanel&) = delete;
  TFormWithPanel& operator=(const TFormWithPanel&) = delete;
};

} // namespace hinttest
