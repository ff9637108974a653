// Pictures of the toolbars' gallery (BarsToolbarGallery.h) in each paint style at 96 and 144 DPI: the
// form with its docks and floating toolbar, and a sheet with a maximized document's buttons on a menu
// beside toolbars hatched while another manager customizes.
#include "BarsGalleryTest.h"

using namespace barstest;

namespace {

class ToolbarGallery : public TGalleryTest {};

TEST_P(ToolbarGallery, DocksFloatingToolbarAndStatusBar) {
  TToolbarGallery G(GetParam().Style, 20, 20);
  const TRect R = G.ScreenRect();
  EXPECT_TRUE(
      kxtest::MatchesGolden(kxtest::ScreenImage(R.Left, R.Top, R.Right, R.Bottom), Golden("gallery")));
}

TEST_P(ToolbarGallery, MDIButtonsAndTheCustomizingHatch) {
  kxtest::RgbaImage Buttons;
  {
    TMDIButtonsGallery G(GetParam().Style, 20, 20);
    ASSERT_TRUE(G.Menu->RealMDIButtonsOnBar());
    EXPECT_EQ(G.Menu->GetMDIButtonState(mdibMinimize), 1);
    EXPECT_EQ(G.Menu->GetMDIButtonState(mdibRestore), 2);
    EXPECT_EQ(G.Menu->GetMDIButtonState(mdibClose), 0);
    Buttons = ScreenOf(G.ScreenRect());
  }
  THatchGallery H(GetParam().Style, 20, 20);
  for (TkxBarControl* C : H.Toolbars)
    EXPECT_TRUE(C->IsUncustomizable());
  const kxtest::RgbaImage Hatch = ScreenOf(H.ScreenRect());
  EXPECT_TRUE(kxtest::MatchesGolden(Sheet({&Buttons, &Hatch}, false, GetSysColor(COLOR_BTNFACE)),
                                    Golden("mdi_hatch")));
}

INSTANTIATE_TEST_SUITE_P(, ToolbarGallery, GalleryCases(), GalleryCaseName);

} // namespace
