// A form with a colour combo box that opens the suite's colour dialog from its ellipsis, and a panel with
// a splitter beside it: 360 x 120 at (20, 20), borderless, the combo box its active control showing blue.
// The headless picture and the X11 probe build it alike.
#pragma once

#include "platform/forms/ExtCtrlsPanel.h"
#include "platform/forms/Forms.h"
#include "ui/controls/gxColorComboBox.h"
#include "ui/controls/gxSplitter.h"

namespace colordialogform {

constexpr Integer kWidth = 360;
constexpr Integer kHeight = 120;

struct TParts {
  TgxColorComboBox* Combo = nullptr;
  TPanel* Panel = nullptr;
  TgxSplitter* Splitter = nullptr;
};

inline TParts Build(TForm* AForm) {
  TParts P;
  AForm->SetPosition(poDesigned);
  AForm->SetBorderStyle(bsNone);
  AForm->SetColor(clBtnFace);
  AForm->SetBounds(20, 20, kWidth, kHeight);
  P.Panel = New<TPanel>(AForm);
  P.Panel->SetBounds(0, 0, 100, kHeight);
  P.Panel->SetAlign(alLeft);
  P.Panel->SetParent(AForm);
  P.Splitter = New<TgxSplitter>(AForm);
  P.Splitter->SetBounds(100, 0, 8, kHeight);
  P.Splitter->SetParent(AForm);
  P.Splitter->SetAlignSplitter(salLeft);
  P.Combo = New<TgxColorComboBox>(AForm);
  P.Combo->SetBounds(130, 20, 200, 21);
  P.Combo->Properties()->SetAllowSelectColor(true);
  P.Combo->Properties()->SetColorDialogType(gxcdtAdvanced);
  P.Combo->SetParent(AForm);
  P.Combo->SetColorValue(clBlue);
  AForm->SetActiveControl(P.Combo);
  return P;
}

} // namespace colordialogform
