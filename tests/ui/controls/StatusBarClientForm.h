// The client's status bar as its main form shows it: connection text, the connection lamp (green), the
// queue figures, a clickable messages panel and the lock keys, on a sizeable form of 760 x 160 whose
// bottom-right corner the bar touches, so the grip shows. The headless sheet and the X11 probe build it
// alike.
#pragma once

#include "platform/forms/Forms.h"
#include "ui/controls/kxStatusBar.h"

namespace sbclient {

constexpr Integer kWidth = 760;
constexpr Integer kHeight = 160;

inline TkxStatusBar* Build(TForm* AForm) {
  AForm->SetPosition(poDesigned);
  AForm->SetBorderStyle(bsSizeable);
  AForm->SetColor(clWhite);
  AForm->SetCaption(u"Wallboard");
  auto* SB = New<TkxStatusBar>(AForm);
  const struct {
    Integer Width;
    const char16_t* Text;
  } kTexts[] = {{150, u"Connected"}, {0, nullptr}, {250, u"12 calls waiting"}, {70, u"Messages"}};
  for (const auto& T : kTexts) {
    TkxStatusBarPanel* P = SB->Panels()->Add();
    if (T.Text) {
      P->SetWidth(T.Width);
      P->SetText(T.Text);
      continue;
    }
    P->SetPanelStyleClass(TkxStatusBarStateIndicatorPanelStyle::StaticClass());
    static_cast<TkxStatusBarStateIndicatorPanelStyle*>(P->PanelStyle())
        ->Indicators()
        ->Add()
        ->SetIndicatorType(sitGreen);
  }
  SB->Panels()->Add()->SetPanelStyleClass(TkxStatusBarKeyboardStatePanelStyle::StaticClass());
  SB->SetParent(AForm);
  return SB;
}

} // namespace sbclient
