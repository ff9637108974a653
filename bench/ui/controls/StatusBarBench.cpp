// The client's status bar 1920 pixels wide (connection text, the lamp, the queue figures, the messages
// panel and the lock keys): a full repaint, and a new queue text followed by the repaint (the client's
// refresh); against the same bar drawn straight with canvas calls on a plain form (frame edges, fills,
// texts and the lamp bitmap at the rectangles the status bar laid out).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "platform/forms/Forms.h"
#include "platform/gdi/WinUserGdi.h"
#include "platform/runtime/Owned.h"
#include "platform/window/KxHeadless.h"
#include "tests/ui/controls/StatusBarClientForm.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"

namespace {

const bool kHeadless = [] {
  setenv("KAVRIN_HEADLESS", "1", 1);
  return true;
}();

constexpr Integer kWidth = 1920, kHeight = 22;

struct TScene {
  TForm* Form = nullptr;
  TkxStatusBar* Bar = nullptr;
  TScene() {
    kxSkinsInitialize();
    Form = New<TForm>(Application);
    Bar = sbclient::Build(Form);
    Form->SetBorderStyle(bsNone);
    Form->SetBoundsRect(TRect(0, 0, kWidth, kHeight));
    Form->Show();
    Application->ProcessMessages();
  }
  ~TScene() {
    Form->Free();
    Application->ProcessMessages();
  }
  static void Repaint(TWinControl* AControl) {
    InvalidateRect(AControl->Handle(), nullptr, TRUE);
    UpdateWindow(AControl->Handle());
  }
};

void StatusBarRepaint(benchmark::State& St) {
  TScene Scene;
  for (auto _ : St)
    TScene::Repaint(Scene.Bar);
  St.counters["panels"] = Scene.Bar->ViewInfo()->PanelCount();
}

void StatusBarNewText(benchmark::State& St) {
  TScene Scene;
  Integer ARound = 0;
  for (auto _ : St) {
    Scene.Bar->Panels()->Items(2)->SetText(IntToStr(++ARound % 100) + u" calls waiting");
    UpdateWindow(Scene.Bar->Handle());
  }
}

// The same pixels drawn with plain canvas calls at the rectangles the status bar laid out.
void CanvasRepaint(benchmark::State& St) {
  TScene Scene;
  struct TCell {
    TRect Bounds;
    String Text;
  };
  std::vector<TCell> Cells;
  for (Integer I = 0; I < Scene.Bar->ViewInfo()->PanelCount(); ++I)
    Cells.push_back(
        {Scene.Bar->ViewInfo()->PanelViewInfo(I)->Bounds(), Scene.Bar->ViewInfo()->Panels(I)->Text()});
  auto Lamp = MakeOwned<TBitmap>();
  LoadIndicatorBitmap(Lamp.get(), sitGreen);
  auto* Plain = New<TForm>(Application);
  Plain->SetBorderStyle(bsNone);
  Plain->SetBoundsRect(TRect(0, 100, kWidth, 100 + kHeight));
  Plain->OnPaint = [&](TObject*) {
    TCanvas* C = Plain->Canvas();
    C->Brush()->SetColor(clBtnFace);
    C->FillRect(TRect(0, 0, kWidth, kHeight));
    C->Font()->Assign(Scene.Bar->Font());
    C->Brush()->SetStyle(bsClear);
    for (std::size_t I = 0; I < Cells.size(); ++I) {
      RECT R{Cells[I].Bounds.Left, Cells[I].Bounds.Top, Cells[I].Bounds.Right, Cells[I].Bounds.Bottom};
      DrawEdge(C->Handle(), &R, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
      if (I == 1) C->Draw(R.left + 4, (R.top + R.bottom) / 2 - 4, Lamp.get());
      R.left += 2;
      DrawTextW(C->Handle(), Cells[I].Text.c_str(), -1, &R, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    }
    C->Brush()->SetStyle(bsSolid);
  };
  Plain->Show();
  Application->ProcessMessages();
  for (auto _ : St)
    TScene::Repaint(Plain);
  Plain->Free();
  Application->ProcessMessages();
}

BENCHMARK(StatusBarRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(StatusBarNewText)->Unit(benchmark::kMicrosecond);
BENCHMARK(CanvasRepaint)->Unit(benchmark::kMicrosecond);

} // namespace
