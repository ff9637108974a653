// The program the splitter test runs on its own X server: a 100-pixel panel at the left of a form at
// (20, 20), its splitter beside it, and an edit at the right that is the form's active control. It prints
//   "ready <x> <y>"        the form's client top-left on the screen, once it has painted;
//   "splitter <x> <y>"     the middle of the splitter on the screen;
//   "width <n>"            the panel's width each time the splitter applied a size;
//   "closed <n>"           the panel's width when the form closes; then the program ends.
#include <string>

#include "platform/forms/ExtCtrlsPanel.h"
#include "platform/forms/StdCtrlsEdit.h"
#include "tests/support/ProbeMain.h"
#include "ui/controls/gxSplitter.h"
#include "ui/foundation/gxGeometry.h"

int main() {
  TForm* Form = kxtest::ProbeStart();
  Form->SetBounds(20, 20, 320, 200);
  auto* Panel = New<TPanel>(Form);
  Panel->SetBounds(0, 0, 100, 200);
  Panel->SetAlign(alLeft);
  Panel->SetParent(Form);
  auto* Splitter = New<TgxSplitter>(Form);
  Splitter->SetBounds(100, 0, 8, 200);
  Splitter->SetParent(Form);
  Splitter->SetAlignSplitter(salLeft);
  auto* Edit = New<TEdit>(Form);
  Edit->SetBounds(200, 20, 100, 24);
  Edit->SetParent(Form);
  Form->SetActiveControl(Edit);
  bool Ready = false;
  Splitter->OnMoved = [&](TObject*) { kxtest::ProbeSay("width " + std::to_string(Panel->Width())); };
  Form->OnPaint = [&](TObject*) {
    if (Ready) return;
    Ready = true;
    const TPoint Origin = Form->ClientToScreen(TPoint(0, 0));
    const TPoint Middle = Splitter->ClientToScreen(gxRectCenter(Splitter->ClientRect()));
    kxtest::ProbeSay("ready " + kxtest::PointText(Origin.X, Origin.Y));
    kxtest::ProbeSay("splitter " + kxtest::PointText(Middle.X, Middle.Y));
  };
  Form->OnClose = [&](TObject*, TCloseAction&) {
    kxtest::ProbeSay("closed " + std::to_string(Panel->Width()));
  };
  Form->Show();
  Application->Run();
  // The form and its windows go while the program's units still live.
  FreeObject(Form);
  return 0;
}
