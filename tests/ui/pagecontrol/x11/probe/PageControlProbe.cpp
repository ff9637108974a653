// The program the page-control test runs on its own X server, in one of two modes:
//   "client": the client's main page control (tests/ui/pagecontrol/PCClientForm.h) after its start-up,
//             on a borderless form at (20, 20). It prints
//               "ready <x> <y>"       the screen point of the control's top-left, once it has painted;
//               "button <x> <y>"      the middle of the button on the active sheet, after each switch;
//               "page <index>"        on every page change;
//   "tabs":   a tab control of 30 tabs "Tab0" ... "Tab29" drawn by the Tabs painter in a scrolled row,
//             focused. It prints
//               "ready <x> <y>"       the middle of tab 3 on the screen, once it has painted;
//               "tab <index>"         on every change of the selected tab;
//               "first <index>"       when the first tab in view changes (after the layout).
// In both modes "closed" when the form closes; then the program ends.
#include <string>

#include "tests/support/ProbeMain.h"
#include "tests/ui/pagecontrol/PCClientForm.h"
#include "ui/foundation/gxGeometry.h"
#include "ui/pagecontrol/gxPCViewInfos.h"
#include "ui/pagecontrol/gxPageControls.h"
#include "ui/skins/kxSkinsRegistration.h"

using kxtest::ProbeSay;
using kxtest::ScreenPointText;

int main(int argc, char** argv) {
  const bool Client = argc > 1 && std::string(argv[1]) == "client";
  TForm* Form = kxtest::ProbeStart([] {
    kxSkinsInitializeSkins();
    gxPageControlsInitialize();
  });
  Form->SetPosition(poDesigned);
  Form->SetBorderStyle(bsNone);

  bool Ready = false;
  if (Client) {
    Form->SetBoundsRect(Bounds(20, 20, pcclient::kWidth, pcclient::kHeight));
    Form->HandleNeeded();
    auto* C = New<TgxPageControl>(Form);
    C->SetParent(Form);
    pcclient::Load(C);
    pcclient::StartUp(C);
    auto SayButton = [C] {
      TControl* Button = C->ActivePage()->Controls(0);
      ProbeSay("button " + ScreenPointText(Button, TPoint(Button->Width() / 2, Button->Height() / 2)));
    };
    C->OnChange = [C, SayButton](TObject*) {
      ProbeSay("page " + std::to_string(C->ActivePageIndex()));
      SayButton();
    };
    Form->OnPaint = [&Ready, C, SayButton](TObject*) {
      if (Ready) return;
      Ready = true;
      ProbeSay("ready " + ScreenPointText(C, TPoint(0, 0)));
      SayButton();
    };
  } else {
    Form->SetBoundsRect(Bounds(20, 20, 600, 200));
    auto* C = New<TgxTabControl>(Form);
    C->SetBoundsRect(Bounds(0, 0, 600, 200));
    C->SetParent(Form);
    C->SetStyle(1);
    C->Properties()->BeginUpdate();
    for (Integer I = 0; I < 30; ++I)
      C->Tabs()->Add(u"Tab" + IntToStr(I));
    C->Properties()->EndUpdate();
    C->OnChange = [C](TObject*) { ProbeSay("tab " + std::to_string(C->TabIndex())); };
    Application->OnIdle = [C, First = Integer(0)](TObject*, bool& Done) mutable {
      Done = true;
      if (C->ViewInfo()->FirstTabVisibleIndex() == First) return;
      First = C->ViewInfo()->FirstTabVisibleIndex();
      ProbeSay("first " + std::to_string(First));
    };
    Form->OnPaint = [&Ready, C](TObject*) {
      if (Ready) return;
      Ready = true;
      C->SetFocus();
      ProbeSay("ready " + ScreenPointText(C, gxRectCenter(C->ViewInfo()->TabViewInfos(3)->GetVisibleRect())));
    };
  }
  Form->OnClose = [](TObject*, TCloseAction&) { ProbeSay("closed"); };
  Form->Show();
  Application->Run();
  DoneApplication();
  return 0;
}
