// The client's settings and view pages as far as check controls go: the three check boxes of the settings
// page (named after the skin "Whiteprint", native by inheritance, MS Sans Serif 13 pixels) and the view
// page's queue list in the default integer format, filled with one item per queue for 100 queues once the
// form shows, on a borderless form of 300 x 280. The headless golden test and the X11 probe build it
// alike.
#pragma once

#include "platform/forms/Forms.h"
#include "ui/controls/gxCheckBox.h"
#include "ui/controls/gxCheckListBox.h"
#include "ui/editors/gxEditProperties.h"
#include "ui/editors/gxEditUtils.h"
#include "ui/skins/gxLookAndFeels.h"

namespace checkclient {

constexpr Integer kWidth = 300;
constexpr Integer kHeight = 280;
constexpr Integer kQueues = 100;

struct TCheckClientControls {
  TgxCheckBox* TotalBarCheck;
  TgxCheckBox* AutoStartBox;
  TgxCheckBox* TraceBox;
  TgxCheckListBox* QueueListBox;
};

// Ticked when the queue's bar is visible: every queue but each fourth one from queue 2 on.
inline bool QueueVisible(Integer AIndex) {
  return AIndex % 4 != 1;
}

inline TCheckClientControls Build(TForm* AForm) {
  gxEditUtilsInitialize();
  gxEditPropertiesUnitInitialize();
  RootLookAndFeel()->SetNativeStyle(true);
  AForm->SetPosition(poDesigned);
  AForm->SetBorderStyle(bsNone);
  AForm->SetColor(clBtnFace);
  AForm->SetClientWidth(kWidth);
  AForm->SetClientHeight(kHeight);
  Integer ATop = 8;
  auto MakeBox = [&](const String& ACaption, bool AChecked) {
    auto* ABox = New<TgxCheckBox>(AForm);
    ABox->SetBoundsRect(Bounds(12, ATop, 276, 21));
    ABox->SetCaption(ACaption);
    ABox->LookAndFeel()->SetSkinName(u"Whiteprint");
    ABox->Style()->Font()->SetName(u"MS Sans Serif");
    ABox->Style()->Font()->SetHeight(-13);
    ABox->SetChecked(AChecked);
    ABox->SetParent(AForm);
    ATop += 24;
    return ABox;
  };
  TCheckClientControls C{};
  C.TotalBarCheck = MakeBox(u"Show total bar", true);
  C.AutoStartBox = MakeBox(u"Start client automatically with Windows", false);
  C.TraceBox = MakeBox(u"Trace", true);
  C.QueueListBox = New<TgxCheckListBox>(AForm);
  C.QueueListBox->SetBoundsRect(Bounds(12, ATop + 8, 276, kHeight - ATop - 20));
  C.QueueListBox->SetParent(AForm);
  return C;
}

// Fills the queue list as the client does when the settings open, on the form already shown: one item
// per queue, ticked when its bar is visible.
inline void FillQueues(TgxCheckListBox* AList) {
  for (Integer I = 0; I < kQueues; ++I) {
    TgxCheckListBoxItem* AItem = AList->Items()->Add();
    AItem->SetText(u"Queue " + IntToStr(I + 1));
    AItem->SetChecked(QueueVisible(I));
  }
}

} // namespace checkclient
