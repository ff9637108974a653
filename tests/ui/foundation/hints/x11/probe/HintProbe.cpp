// The program the hint test runs on its own X server: a form with a panel whose hint an advanced hint
// style controller shows with a call-out on its top edge. It prints
//   "ready <x> <y>"                 the screen point in the panel's middle, once the form has painted;
//   "shown <l> <t> <r> <b> <tip x> <tip y>"
//                                   when the hint window shows: its screen rectangle and where its
//                                   pointer's tip lies on the screen;
//   "hidden"                        when the hint window hides again;
//   "closed"                        when the form closes; then the program ends.
#include <string>

#include "platform/forms/ExtCtrls.h"
#include "tests/support/ProbeMain.h"
#include "ui/foundation/hints/gxAdvancedHint.h"

using kxtest::ProbeSay;

int main() {
  TForm* Form = kxtest::ProbeStart();
  Form->SetPosition(poDesigned);
  Form->SetBorderStyle(bsNone);
  Form->SetBoundsRect(Bounds(100, 80, 400, 300));

  auto* Panel = New<TPanel>(static_cast<TComponent*>(Form));
  Panel->SetParent(Form);
  Panel->SetBoundsRect(Bounds(20, 20, 200, 100));
  Panel->SetCaption(u"Rest here");
  Panel->SetHint(u"An advanced hint on a real X server");
  Panel->SetShowHint(true);

  auto* Controller = New<TgxHintStyleController>(static_cast<TComponent*>(Form));
  auto* Style = dynamic_cast<TgxHintStyle*>(Controller->HintStyle());
  Style->SetCallOutPosition(gxbpTopLeft);
  Style->SetIconType(gxhiInformation);
  Style->SetAnimate(gxhaNone);
  Controller->SetHintPause(300);
  Controller->FOnShowHintEx = [](TObject*, String& ACaption, String&, bool&, THintInfo&) {
    ACaption = u"Hint";
  };

  bool Ready = false, Shown = false;
  Form->OnPaint = [&](TObject*) {
    if (Ready) return;
    Ready = true;
    const TPoint P = Panel->ClientToScreen(TPoint(100, 50));
    ProbeSay("ready " + std::to_string(P.X) + " " + std::to_string(P.Y));
  };
  Application->OnIdle = [&](TObject*, bool& Done) {
    Done = true;
    THintWindow* Window = Application->HintWindow();
    const bool Visible = Window && Window->HandleAllocated() && IsWindowVisible(Window->Handle());
    if (Visible && !Shown) {
      RECT R{};
      GetWindowRect(Window->Handle(), &R);
      TPoint Tip(R.left, R.top);
      if (auto* Advanced = dynamic_cast<TgxHintWindow*>(Window)) {
        const TPoint T = Advanced->ViewInfo()->CallOutOrigin();
        Tip = TPoint(R.left + T.X + 1, R.top + T.Y + 1);
      }
      ProbeSay("shown " + std::to_string(R.left) + " " + std::to_string(R.top) + " " +
               std::to_string(R.right) + " " + std::to_string(R.bottom) + " " + std::to_string(Tip.X) + " " +
               std::to_string(Tip.Y));
    } else if (!Visible && Shown)
      ProbeSay("hidden");
    Shown = Visible;
  };
  Form->OnClose = [](TObject*, TCloseAction&) { ProbeSay("closed"); };

  Application->Run();
  DoneApplication();
  return 0;
}
