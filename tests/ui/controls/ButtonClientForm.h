// The client's settings button as its main form shows it: "&Settings", named after the skin
// "FernhollowStyle" but native by inheritance, beside a transparent queue label, on a borderless form of
// 240 x 64. The headless test and the X11 probe build it alike.
#pragma once

#include "platform/forms/Forms.h"
#include "ui/controls/gxButton.h"
#include "ui/controls/gxLabel.h"
#include "ui/editors/gxEditProperties.h"
#include "ui/editors/gxEditUtils.h"
#include "ui/skins/gxLookAndFeels.h"

namespace btnclient {

constexpr Integer kWidth = 240;
constexpr Integer kHeight = 64;

inline TgxButton* Build(TForm* AForm) {
  gxEditUtilsInitialize();
  gxEditPropertiesUnitInitialize();
  RootLookAndFeel()->SetNativeStyle(true);
  AForm->SetPosition(poDesigned);
  AForm->SetBorderStyle(bsNone);
  AForm->SetColor(clWhite);
  AForm->SetClientWidth(kWidth);
  AForm->SetClientHeight(kHeight);
  auto* AButton = New<TgxButton>(AForm);
  AButton->SetBoundsRect(Bounds(12, 20, 90, 25));
  AButton->SetCaption(u"&Settings");
  AButton->LookAndFeel()->SetSkinName(u"FernhollowStyle");
  AButton->SetParent(AForm);
  auto* ALabel = New<TgxLabel>(AForm);
  ALabel->SetLeft(120);
  ALabel->SetTop(24);
  ALabel->SetTransparent(true);
  ALabel->Style()->Font()->SetName(u"Tahoma");
  ALabel->Style()->Font()->SetSize(10);
  ALabel->SetParent(AForm);
  ALabel->SetCaption(u"Sales: 12 waiting");
  return AButton;
}

} // namespace btnclient
