// The program the button test runs on its own X server: the client's settings button
// (tests/ui/controls/ButtonClientForm.h) on its form at (20, 20). It prints
//   "ready <x> <y>"        the form's client top-left on the screen, once it has painted;
//   "button <x> <y>"       the middle of the button on the screen;
//   "click"                when the button is clicked;
//   "closed"               when the form closes; then the program ends.
#include <string>

#include "tests/support/ProbeMain.h"
#include "tests/ui/controls/ButtonClientForm.h"
#include "ui/foundation/gxGeometry.h"

int main() {
  TForm* Form = kxtest::ProbeStart();
  Form->SetLeft(20);
  Form->SetTop(20);
  TgxButton* Button = btnclient::Build(Form);
  bool Ready = false;
  Button->OnClick = [](TObject*) { kxtest::ProbeSay("click"); };
  Form->OnPaint = [&](TObject*) {
    if (Ready) return;
    Ready = true;
    const TPoint Origin = Form->ClientToScreen(TPoint(0, 0));
    const TPoint Middle = Button->ClientToScreen(gxRectCenter(Button->ClientRect()));
    kxtest::ProbeSay("ready " + kxtest::PointText(Origin.X, Origin.Y));
    kxtest::ProbeSay("button " + kxtest::PointText(Middle.X, Middle.Y));
  };
  Form->OnClose = [](TObject*, TCloseAction&) { kxtest::ProbeSay("closed"); };
  Form->Show();
  Application->Run();
  // The form and its windows go while the program's units still live.
  FreeObject(Form);
  return 0;
}
