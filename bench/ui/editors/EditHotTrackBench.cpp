// Hot tracking across 100 editors with one button each (10 x 10 on a form, Standard look, fake clock):
// every step moves the mouse onto the next editor's button and lets the editors' mouse-tracking period
// pass, so the editor left and the editor entered are recalculated and repainted, against drawing the same
// two frames (border, face, button) straight on the window's canvas. After each step (outside the timing) the
// benchmark looks at what the step did: hot_editors is the number of editors in the hot state (1 when only
// the entered one is), entered_hot the share of steps that left the entered editor hot, left_repainted and
// entered_repainted the share of steps in which that editor's window handled a WM_PAINT, paints the WM_PAINT
// messages per step.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "platform/forms/Forms.h"
#include "platform/runtime/FakeClock.h"
#include "platform/window/KxHeadless.h"
#include "tests/support/PaintCount.h"
#include "ui/editors/gxEdit.h"
#include "ui/editors/gxEditButtons.h"
#include "ui/editors/gxEditProperties.h"
#include "ui/editors/gxEditViewInfo.h"
#include "ui/foundation/gxGeometry.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"

namespace {

constexpr Integer kColumns = 10, kRows = 10;
constexpr Integer kEditW = 120, kEditH = 21, kGapX = 8, kGapY = 12;

class TBenchEdit : public TgxCustomEdit {
  KX_CLASS(TBenchEdit, TgxCustomEdit)
};

// The period of the editors' mouse-tracking timer, which notices the mouse leaving an editor.
constexpr Integer kTrackingMs = 10;

struct TScene {
  TFakeClock Clock;
  TForm* Form = nullptr;
  std::vector<TBenchEdit*> Edits;
  TScene() {
    SetClock(&Clock);
    kxSkinsInitialize();
    gxEditPropertiesUnitInitialize();
    RootLookAndFeel()->SetNativeStyle(false);
    RootLookAndFeel()->SetKind(lfStandard);
    Form = New<TForm>(Application);
    Form->SetPosition(poDesigned);
    Form->SetBorderStyle(bsNone);
    Form->SetBoundsRect(TRect(0, 0, kColumns * (kEditW + kGapX), kRows * (kEditH + kGapY)));
    for (Integer I = 0; I < kColumns * kRows; ++I) {
      auto* AEdit = New<TBenchEdit>(Form);
      // Without content of its own the editor would size itself down to its borders.
      AEdit->SetAutoSize(false);
      AEdit->SetBoundsRect(Bounds(Origin(I).X, Origin(I).Y, kEditW, kEditH));
      AEdit->Properties()->Buttons()->Add()->SetKind(bkEllipsis);
      AEdit->SetParent(Form);
      Edits.push_back(AEdit);
    }
    Form->Show();
    Application->ProcessMessages();
  }
  ~TScene() {
    Form->Free();
    Application->ProcessMessages();
  }
  static TPoint Origin(Integer I) {
    return TPoint((I % kColumns) * (kEditW + kGapX), (I / kColumns) * (kEditH + kGapY));
  }
  // The centre of the editor's button, in the form's client coordinates.
  TPoint ButtonPoint(Integer I) { return TPoint(Origin(I).X + kEditW - 9, Origin(I).Y + kEditH / 2); }
  // The mouse onto editor I's button and its messages run; then the editors' mouse-tracking period
  // passes on the fake clock, so that the editor left sees that the mouse is gone, and what that
  // brings runs (its repaint among it).
  void MoveTo(Integer I) {
    const TPoint P = Form->ClientToScreen(ButtonPoint(I));
    KxHeadlessMouseMove(P.X, P.Y);
    Application->ProcessMessages();
    Clock.Advance(kTrackingMs);
    Application->ProcessMessages();
  }
  // Editors in the hot state: one after each step.
  double HotEditors() {
    Integer N = 0;
    for (TBenchEdit* AEdit : Edits)
      if (AEdit->ViewInfo()->ContainerState.Contains(csHotTrack)) ++N;
    return N;
  }
};

void EditorHotTracking(benchmark::State& St) {
  TScene Scene;
  constexpr Integer kCount = kColumns * kRows;
  // The mouse starts on the last editor's button, so that every step leaves one editor.
  Scene.MoveTo(kCount - 1);
  double AHot = 0, AEnteredHot = 0, ALeftPainted = 0, AEnteredPainted = 0, APaints = 0;
  Integer I = 0;
  kxtest::TPaintCount APaintCount(true);
  for (auto _ : St) {
    Scene.MoveTo(I);
    St.PauseTiming();
    TBenchEdit* AEntered = Scene.Edits[static_cast<std::size_t>(I)];
    TBenchEdit* ALeft = Scene.Edits[static_cast<std::size_t>((I + kCount - 1) % kCount)];
    AHot += Scene.HotEditors();
    AEnteredHot += AEntered->ViewInfo()->ContainerState.Contains(csHotTrack);
    ALeftPainted += APaintCount.Of(ALeft->Handle()) > 0;
    AEnteredPainted += APaintCount.Of(AEntered->Handle()) > 0;
    APaints += static_cast<double>(APaintCount.Total());
    APaintCount.Reset();
    I = (I + 1) % kCount;
    St.ResumeTiming();
  }
  const auto ASteps = static_cast<double>(St.iterations());
  St.counters["hot_editors"] = AHot / ASteps;
  St.counters["entered_hot"] = AEnteredHot / ASteps;
  St.counters["left_repainted"] = ALeftPainted / ASteps;
  St.counters["entered_repainted"] = AEnteredPainted / ASteps;
  St.counters["paints"] = APaints / ASteps;
}
BENCHMARK(EditorHotTracking)->Unit(benchmark::kMicrosecond);

// The frames an editor shows, drawn without layout: the face, a one-pixel border (highlighted when hot)
// and the button's face and frame.
void DrawFrame(TgxCanvas* C, const TPoint& AOrigin, bool AHot) {
  const TRect R = Bounds(AOrigin.X, AOrigin.Y, kEditW, kEditH);
  C->FillRect(R, clWindow);
  C->FrameRect(R, AHot ? clHighlight : clBtnShadow, 1);
  const TRect AButton(R.Right - 18, R.Top + 1, R.Right - 1, R.Bottom - 1);
  C->FillRect(AButton, AHot ? cl3DLight : clBtnFace);
  C->FrameRect(AButton, clBtnShadow, 1);
}

void StraightCanvasFrames(benchmark::State& St) {
  TScene Scene;
  HWND Wnd = Scene.Form->Handle();
  HDC DC = GetDC(Wnd);
  TCanvas* ACanvas = New<TCanvas>();
  ACanvas->SetHandle(DC);
  TgxCanvas* C = New<TgxCanvas>(ACanvas);
  Integer I = 0;
  for (auto _ : St) {
    DrawFrame(C, TScene::Origin((I + kColumns * kRows - 1) % (kColumns * kRows)), false);
    DrawFrame(C, TScene::Origin(I), true);
    I = (I + 1) % (kColumns * kRows);
  }
  C->Free();
  ACanvas->SetHandle(nullptr);
  ACanvas->Free();
  ReleaseDC(Wnd, DC);
}
BENCHMARK(StraightCanvasFrames)->Unit(benchmark::kMicrosecond);

// The benchmarks draw on the headless display whatever the environment says.
const bool kHeadless = [] {
  setenv("KAVRIN_HEADLESS", "1", 1);
  return true;
}();

} // namespace
