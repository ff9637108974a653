// 500 transparent labels on a form (25 x 20, the client's queue figures), against 500 of the platform's
// TLabel placed the same way: a full repaint of the form, and a new caption on every label followed by
// the repaint (the client's refresh of its figures).
#include <benchmark/benchmark.h>

#include <type_traits>
#include <vector>

#include "platform/forms/Forms.h"
#include "platform/forms/StdCtrls.h"
#include "platform/window/KxHeadless.h"
#include "ui/controls/gxLabel.h"
#include "ui/editors/gxEditUtils.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"

namespace {

// A scene template builds the same grid of captioned labels for either label class, and two
// benchmark templates run on it: one forces full repaints, the other changes the captions and lets
// the message loop paint. The plain functions at the end only pick the label class and the
// transparency, so both classes go through identical steps. The last label starts at 1828, 460, so
// the grid fits the 1920 x 1080 form.
constexpr Integer kColumns = 25, kRows = 20, kCellW = 76, kCellH = 24;

// Fills the grid row by row: label 27 is in column 2 of row 1, at 2 * 76 + 4 = 156 and 1 * 24 + 4
// = 28.
TPoint Origin(Integer I) {
  return TPoint((I % kColumns) * kCellW + 4, (I / kColumns) * kCellH + 4);
}

// The figure moves by one each round, modulo 100, so a label's text differs between consecutive
// rounds: label 3 shows 21 in round 0 and 22 in round 1.
String CaptionOf(Integer I, Integer ARound) {
  return u"Q" + IntToStr(I) + u": " + IntToStr((I * 7 + ARound) % 100);
}

template <class TLabelClass> struct TScene {
  TForm* Form = nullptr;
  // Plain pointers for reaching the labels again; the destructor frees the form and does not
  // delete through this list.
  std::vector<TLabelClass*> Labels;
  explicit TScene(bool ATransparent = true) {
    kxSkinsInitialize();
    gxEditUtilsInitialize();
    gxEditPropertiesUnitInitialize();
    RootLookAndFeel()->SetNativeStyle(false);
    RootLookAndFeel()->SetKind(lfStandard);
    Form = New<TForm>(Application);
    Form->SetPosition(poDesigned);
    Form->SetBorderStyle(bsNone);
    Form->SetBoundsRect(TRect(0, 0, 1920, 1080));
    Form->SetColor(TColor(0xE0F0F8));
    for (Integer I = 0; I < kColumns * kRows; ++I) {
      auto* ALabel = New<TLabelClass>(Form);
      ALabel->SetLeft(Origin(I).X);
      ALabel->SetTop(Origin(I).Y);
      ALabel->SetTransparent(ATransparent);
      // The two classes reach their font by different paths, so the choice is made at compile time
      // and the branch for the other class is discarded.
      if constexpr (std::is_same_v<TLabelClass, TgxLabel>) {
        ALabel->Style()->Font()->SetName(u"Tahoma");
        ALabel->Style()->Font()->SetSize(10);
      } else {
        ALabel->Font()->SetName(u"Tahoma");
        ALabel->Font()->SetSize(10);
      }
      ALabel->SetParent(Form);
      ALabel->SetCaption(CaptionOf(I, 0));
      Labels.push_back(ALabel);
    }
    Form->Show();
    Application->ProcessMessages();
  }
  ~TScene() {
    Form->Free();
    Application->ProcessMessages();
  }
  void Repaint() {
    // The form and every label window repaint now.
    RedrawWindow(Form->Handle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Application->ProcessMessages();
  }
};

template <class TLabelClass> void Repaint(benchmark::State& St, bool ATransparent = true) {
  TScene<TLabelClass> Scene(ATransparent);
  for (auto _ : St)
    Scene.Repaint();
  St.counters["labels"] = static_cast<double>(Scene.Labels.size());
}

template <class TLabelClass> void NewCaptions(benchmark::State& St) {
  TScene<TLabelClass> Scene;
  Integer ARound = 0;
  for (auto _ : St) {
    // Counts up before the captions are set, because the scene was built with round 0 and the
    // first pass would otherwise assign the same texts again.
    ++ARound;
    for (std::size_t I = 0; I < Scene.Labels.size(); ++I)
      Scene.Labels[I]->SetCaption(CaptionOf(static_cast<Integer>(I), ARound));
    // Part of the timed work: the paints that the new captions cause are handled here, with no
    // forced redraw as in the repaint benchmarks.
    Application->ProcessMessages();
  }
  St.counters["labels"] = static_cast<double>(Scene.Labels.size());
}

void TransparentLabelsRepaint(benchmark::State& St) {
  Repaint<TgxLabel>(St);
}
// The same labels opaque: what the windows cost without copying the form's background under each label.
void OpaqueLabelsRepaint(benchmark::State& St) {
  Repaint<TgxLabel>(St, false);
}
void PlatformLabelsRepaint(benchmark::State& St) {
  Repaint<TLabel>(St);
}
void TransparentLabelsNewCaptions(benchmark::State& St) {
  NewCaptions<TgxLabel>(St);
}
void PlatformLabelsNewCaptions(benchmark::State& St) {
  NewCaptions<TLabel>(St);
}

BENCHMARK(TransparentLabelsRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(OpaqueLabelsRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(PlatformLabelsRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(TransparentLabelsNewCaptions)->Unit(benchmark::kMillisecond);
BENCHMARK(PlatformLabelsNewCaptions)->Unit(benchmark::kMillisecond);

} // namespace
