// A full repaint of a 1920 x 1080 base control with both painted scroll bars: through the control's
// buffered path (erase and paint into a memory bitmap, then one copy to the window) against the same
// drawing straight into the window's DC. Bar parts come from a small painter of flat rectangles.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>

#include "platform/forms/Forms.h"
#include "platform/window/KxHeadless.h"
#include "ui/foundation/basecontrol/gxControlsBase.h"
#include "ui/foundation/basecontrol/gxControlsScrollBarsManager.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"

namespace {

constexpr Integer kW = 1920, kH = 1080, kBar = 17;

class TBenchPainter : public TgxCustomLookAndFeelPainter {
  KX_CLASS(TBenchPainter, TgxCustomLookAndFeelPainter)
 public:
  String LookAndFeelName() override { return u"BaseControlBench"; }
  TgxLookAndFeelStyle LookAndFeelStyle() override { return lfsSkin; }
  Integer ScrollBarMinimalThumbSize(bool) override { return 8; }
  void DrawScrollBarBackground(TgxCanvas* ACanvas, const TRect& R, bool) override {
    ACanvas->FillRect(R, clSilver);
  }
  void DrawScrollBarPart(TgxCanvas* ACanvas, bool, const TRect& R, TgxScrollBarPart APart,
                         TgxButtonState) override {
    if (!R.IsEmpty()) ACanvas->FillRect(R, APart == sbpThumbnail ? clNavy : clGray);
  }
};

// Rows of cells over the client, the two bars drawn by the scroll-bars manager.
class TBenchControl : public TgxControl {
  KX_CLASS(TBenchControl, TgxControl)
 public:
  void Create(TComponent* AOwner) override {
    Inherited::Create(AOwner);
    LookAndFeel()->SetNativeStyle(false);
    LookAndFeel()->SetSkinName(u"BaseControlBench");
    SetScrollBars(ssNone);
    for (TScrollBarKind Kind : {sbHorizontal, sbVertical}) {
      auto* Bar = New<TgxControlScrollBarHelper>(static_cast<IgxScrollBarOwner*>(this));
      Bar->SetKind(Kind);
      Bar->SetBoundsRect(Kind == sbHorizontal ? TRect(0, kH - kBar, kW - kBar, kH)
                                              : TRect(kW - kBar, 0, kW, kH - kBar));
      Bar->SetScrollParams(0, 9999, 2500, 1000, false);
      Bar->SetVisible(true);
      ScrollBarsManager()->RegisterScrollBar(Bar);
      FBars[Kind] = Bar;
    }
  }
  void Destroy() override {
    for (auto*& Bar : FBars) {
      ScrollBarsManager()->UnRegisterScrollBar(Bar);
      FreeAndNil(Bar);
    }
    Inherited::Destroy();
  }

 protected:
  void DoPaint() override {
    Inherited::DoPaint();
    TgxCanvas* C = Canvas();
    for (Integer Y = 0; Y < kH - kBar; Y += 24)
      for (Integer X = 0; X < kW - kBar; X += 120) {
        const TRect Cell(X, Y, std::min(X + 119, kW - kBar), std::min(Y + 23, kH - kBar));
        C->FillRect(Cell, ((X / 120 + Y / 24) % 2) ? clWhite : TColor(0x00F0E8E0));
      }
  }

 private:
  TgxControlScrollBarHelper* FBars[2] = {nullptr, nullptr};
};

struct TScene {
  TForm* Form = nullptr;
  TBenchControl* Control = nullptr;
  TScene() {
    kxSkinsInitialize();
    if (!gxLookAndFeelPaintersManager()->GetPainter(u"BaseControlBench"))
      gxLookAndFeelPaintersManager()->Register(New<TBenchPainter>());
    Form = New<TForm>(Application);
    Form->SetPosition(poDesigned);
    Form->SetBorderStyle(bsNone);
    Form->SetBoundsRect(TRect(0, 0, kW, kH));
    Control = New<TBenchControl>(Form);
    Control->SetBoundsRect(TRect(0, 0, kW, kH));
    Control->SetParent(Form);
    Form->Show();
    Application->ProcessMessages();
  }
  // Pixels of the painter's bar colours down the middle of the vertical bar: the bars were drawn.
  double BarPixels() {
    Integer N = 0;
    for (Integer Y = 0; Y < kH; ++Y) {
      const COLORREF C = KxHeadlessWindowPixel(Control->Handle(), kW - kBar / 2, Y);
      if (C == static_cast<COLORREF>(clSilver) || C == static_cast<COLORREF>(clNavy) ||
          C == static_cast<COLORREF>(clGray))
        ++N;
    }
    return N;
  }
  ~TScene() {
    Form->Free();
    Application->ProcessMessages();
  }
};

void BufferedRepaint(benchmark::State& St) {
  TScene Scene;
  for (auto _ : St) {
    InvalidateRect(Scene.Control->Handle(), nullptr, false);
    UpdateWindow(Scene.Control->Handle());
  }
  St.counters["bar_px"] = Scene.BarPixels();
}
BENCHMARK(BufferedRepaint)->Unit(benchmark::kMillisecond);

void DirectRepaint(benchmark::State& St) {
  TScene Scene;
  HWND Wnd = Scene.Control->Handle();
  for (auto _ : St) {
    HDC DC = GetDC(Wnd);
    Scene.Control->Perform(WM_PAINT, reinterpret_cast<WPARAM>(DC), 0);
    ReleaseDC(Wnd, DC);
  }
  St.counters["bar_px"] = Scene.BarPixels();
}
BENCHMARK(DirectRepaint)->Unit(benchmark::kMillisecond);

// The benchmarks draw on the headless display whatever the environment says.
const bool kHeadless = [] {
  setenv("KAVRIN_HEADLESS", "1", 1);
  return true;
}();

} // namespace
