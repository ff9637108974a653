// The program the scroll-bar test runs on its own X server: a form holding the rows control of the
// headless tests (100 rows, 10 to a page, a windowed vertical bar 300 pixels high). It prints
//   "ready <thumb x> <thumb y> <down x> <down y> <rows x> <rows y>"
//                                  the screen points of the thumb's top, of the lower arrow and of the
//                                  rows' middle, once the form has painted;
//   "pos <top row>"                on every new top row;
//   "end <top row>"                when a scroll by the bar ends;
//   "painted <top row>"            after every paint of the rows;
//   "closed"                       when the form closes; then the program ends.
#include <string>

#include "tests/support/ProbeMain.h"
#include "tests/ui/foundation/basecontrol/RowsControl.h"

using kxtest::ProbeSay;
using kxtest::ScreenPointText;

int main() {
  TForm* Form = kxtest::ProbeStart();
  Form->SetPosition(poDesigned);
  Form->SetBorderStyle(bsNone);
  Form->SetBoundsRect(Bounds(100, 80, 240, 300));

  auto* Rows = New<scrollbartest::TRowsControl>(Form);
  Rows->SetBoundsRect(Bounds(0, 0, 240, 300));
  Rows->SetParent(Form);
  Rows->OnTopRowChanged = [](Integer ATop) { ProbeSay("pos " + std::to_string(ATop)); };
  Rows->OnScrollEnded = [](Integer ATop) { ProbeSay("end " + std::to_string(ATop)); };
  Rows->OnPainted = [](Integer ATop) { ProbeSay("painted " + std::to_string(ATop)); };

  bool Ready = false;
  Form->OnPaint = [&](TObject*) {
    if (Ready) return;
    Ready = true;
    TgxScrollBar* Bar = Rows->Bar();
    TgxScrollBarViewInfo* VI = Bar->Helper()->ViewInfo();
    const TRect Thumb = VI->ThumbnailBounds();
    const TRect Down = VI->PartBounds(sbpLineDown);
    ProbeSay("ready " + ScreenPointText(Bar, TPoint(Thumb.Left + 8, Thumb.Top)) + " " +
             ScreenPointText(Bar, TPoint(Down.Left + 8, Down.Top + 8)) + " " +
             ScreenPointText(Rows, TPoint(100, 150)));
  };
  Form->OnClose = [](TObject*, TCloseAction&) { ProbeSay("closed"); };

  Application->Run();
  DoneApplication();
  return 0;
}
