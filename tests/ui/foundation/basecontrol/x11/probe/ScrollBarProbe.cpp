// The program the scroll-bar test runs on its own X server: a form with numbered rows and a vertical
// scroll bar beside them (Page 10 of 0..100, 300 pixels high, as in the headless tests). The rows
// follow the bar's position, the wheel over the form moves it by three rows a notch. It prints
//   "ready <thumb x> <thumb y> <down x> <down y>"  the screen points of the thumb's top and of the lower
//                                                 arrow, once the form has painted;
//   "pos <position>"                              on every change of the position;
//   "end <position>"                              when a press on the bar ends;
//   "closed"                                      when the form closes; then the program ends.
#include <cstdio>
#include <string>

#include "platform/forms/Forms.h"
#include "platform/runtime/SysUtils.h"
#include "ui/foundation/basecontrol/gxScrollBar.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"

namespace {

constexpr Integer kRowHeight = 20;

void Say(const std::string& ALine) {
  std::printf("%s\n", ALine.c_str());
  std::fflush(stdout);
}

std::string PointText(const TPoint& P) {
  return std::to_string(P.X) + " " + std::to_string(P.Y);
}

} // namespace

int main() {
  Application->Initialize();
  kxSkinsInitialize();
  TForm* Form = nullptr;
  Application->CreateForm(TForm::StaticClass(), Form);
  Form->SetPosition(poDesigned);
  Form->SetBorderStyle(bsNone);
  Form->SetBoundsRect(Bounds(100, 80, 240, 300));

  auto* Bar = New<TgxScrollBar>(Form);
  Bar->SetKind(sbVertical);
  Bar->SetBoundsRect(Bounds(224, 0, 16, 300));
  Bar->SetParent(Form);
  Bar->SetScrollParams(0, 100, 0, 10);

  // Rows numbered from the bar's position, in alternating colours, so the screen shows the scrolling.
  auto PaintRows = [Form, Bar] {
    TCanvas* C = Form->Canvas();
    for (Integer I = 0; I * kRowHeight < Form->ClientHeight(); ++I) {
      const Integer Row = Bar->Position() + I;
      C->Brush()->SetColor(Row % 2 ? TColor(0x00F0E0D0) : clWhite);
      const TRect R(0, I * kRowHeight, Bar->Left(), (I + 1) * kRowHeight);
      C->FillRect(R);
      C->TextOut(4, R.Top + 3, u"Row " + IntToStr(Row));
    }
  };

  Bar->OnChange = [Form, Bar](TObject*) {
    Say("pos " + std::to_string(Bar->Position()));
    Form->Invalidate();
  };
  Bar->OnScroll = [](TObject*, TScrollCode ACode, Integer& APos) {
    if (ACode == scEndScroll) Say("end " + std::to_string(APos));
  };
  Form->OnMouseWheel = [Bar](TObject*, TShiftState, Integer AWheelDelta, TPoint, bool& AHandled) {
    Bar->SetPosition(Bar->Position() - AWheelDelta / WHEEL_DELTA * 3);
    AHandled = true;
  };

  bool Ready = false;
  Form->OnPaint = [&](TObject*) {
    PaintRows();
    if (Ready) return;
    Ready = true;
    TgxScrollBarViewInfo* VI = Bar->Helper()->ViewInfo();
    const TRect Thumb = VI->ThumbnailBounds();
    const TRect Down = VI->PartBounds(sbpLineDown);
    Say("ready " + PointText(Bar->ClientToScreen(TPoint(Thumb.Left + 8, Thumb.Top))) + " " +
        PointText(Bar->ClientToScreen(TPoint(Down.Left + 8, Down.Top + 8))));
  };
  Form->OnClose = [](TObject*, TCloseAction&) { Say("closed"); };

  Application->Run();
  DoneApplication();
  return 0;
}
