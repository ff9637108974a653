// The program the status-bar test runs on its own X server: the client's status bar
// (tests/ui/controls/StatusBarClientForm.h) on its sizeable form at (20, 20). It prints
//   "ready <x> <y>"        the form's top-left on the screen, once it has painted;
//   "grip <x> <y>"         the middle of the size grip on the screen, then and after every resize;
//   "panel <x> <y>"        the middle of panel 3 (the messages panel) on the screen;
//   "click <index>"        when a panel is clicked;
//   "caps <0|1>"           when the keyboard panel paints Caps Lock in another state;
//   "size <w> <h>"         when the form's size changes;
//   "closed"               when the form closes; then the program ends.
#include <string>

#include "tests/support/ProbeMain.h"
#include "tests/ui/controls/StatusBarClientForm.h"
#include "ui/foundation/gxGeometry.h"

namespace {

using kxtest::ProbeSay;

} // namespace

int main() {
  TForm* Form = kxtest::ProbeStart();
  Form->SetBoundsRect(Bounds(20, 20, sbclient::kWidth, sbclient::kHeight));
  TkxStatusBar* SB = sbclient::Build(Form);
  TkxStatusBarPanel* Keys = SB->Panels()->Items(4);
  auto* KeyStyle = static_cast<TkxStatusBarKeyboardStatePanelStyle*>(Keys->PanelStyle());

  bool Ready = false;
  int Caps = -1;
  Integer Width = Form->Width(), Height = Form->Height();
  auto SayGrip = [SB] {
    ProbeSay("grip " + kxtest::ScreenPointText(SB, gxRectCenter(SB->ViewInfo()->SizeGripRect())));
  };
  for (Integer I = 0; I < SB->Panels()->Count(); ++I)
    SB->Panels()->Items(I)->OnClick = [I](TObject*) { ProbeSay("click " + std::to_string(I)); };
  Keys->OnDrawPanel = [&Caps, KeyStyle](TkxStatusBarPanel*, TgxCanvas*, const TRect&, bool&) {
    const int Now = KeyStyle->IsKeyActive(kxksCapsLock) ? 1 : 0;
    if (Caps >= 0 && Now != Caps) ProbeSay("caps " + std::to_string(Now));
    Caps = Now;
  };
  Form->OnResize = [&, SayGrip](TObject*) {
    if (!Ready || (Form->Width() == Width && Form->Height() == Height)) return;
    Width = Form->Width();
    Height = Form->Height();
    ProbeSay("size " + std::to_string(Width) + " " + std::to_string(Height));
    SayGrip();
  };
  Form->OnPaint = [&, SayGrip](TObject*) {
    if (Ready) return;
    Ready = true;
    ProbeSay("ready " + kxtest::PointText(Form->Left(), Form->Top()));
    SayGrip();
    ProbeSay("panel " +
             kxtest::ScreenPointText(SB, gxRectCenter(SB->ViewInfo()->PanelViewInfo(3)->Bounds())));
  };
  Form->OnClose = [](TObject*, TCloseAction&) { ProbeSay("closed"); };
  Form->Show();
  Application->Run();
  return 0;
}
