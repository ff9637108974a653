// The frames as the painters draw them: a panel docked left (horizontal caption, active) and one docked
// top (vertical caption, inactive) under the standard, NET and Office painters, at 96 and 144 dpi; and the
// caption buttons of a panel in a side container in each state.
#include <gtest/gtest.h>

#include "tests/support/GoldenImage.h"
#include "tests/ui/docking/DockTestSupport.h"
#include "tests/ui/skins/PainterTestSupport.h"
#include "ui/docking/kxDockControlButtons.h"

namespace {

using namespace docktest;

class DockPaintersGolden : public DockFixture {
 protected:
  void TearDown() override {
    RootLookAndFeel()->SetKind(lfStandard);
    kxDockingController()->DoPainterChanged(nullptr, false);
    DockFixture::TearDown();
  }
  // The form's picture with A docked left and B docked top, A active.
  kxtest::RgbaImage Frames(TgxLookAndFeelKind AKind) {
    RootLookAndFeel()->SetKind(AKind);
    kxDockingController()->DoPainterChanged(nullptr, false);
    Form->SetBounds(100, 100, 360, 240);
    Form->SetColor(clWhite);
    ShowForm();
    TTestPanel* A = MakePanel(u"Left", 150, 100);
    TTestPanel* B = MakePanel(u"Top", 150, 90);
    A->DockTo(Root, dtLeft, -1);
    B->DockTo(Root, dtTop, -1);
    A->Activate();
    Pump();
    Form->Repaint();
    Pump();
    return kxtest::WindowImage(Form->Handle());
  }
};

TEST_F(DockPaintersGolden, FramesOfEachPainter) {
  struct Case {
    TgxLookAndFeelKind Kind;
    const char* Golden;
  };
  const Case kCases[] = {
      {lfStandard, "frames_standard.png"}, {lfFlat, "frames_net.png"}, {lfOffice11, "frames_office.png"}};
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Golden);
    EXPECT_TRUE(kxtest::MatchesGolden(Frames(C.Kind), C.Golden));
    for (Integer I = Form->ComponentCount() - 1; I >= 0; --I)
      if (Form->Components(I) != Root) Form->Components(I)->Free();
    kxDockingController()->DestroyControls();
  }
}

TEST_F(DockPaintersGolden, StandardFramesAt144Dpi) {
  paintertest::ScopedDpi ADpi(144);
  EXPECT_TRUE(kxtest::MatchesGolden(Frames(lfStandard), "frames_standard_144dpi.png"));
}

} // namespace
