// Pictures of the toolbars' gallery (BarsToolbarGallery.h) in each paint style at 96 and 144 DPI: the
// form with its docks and floating toolbar, and a sheet with a maximized document's buttons on a menu
// beside toolbars hatched while another manager customizes.
#include "BarsToolbarGallery.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/FakeClock.h"
#include "tests/support/GoldenImage.h"

using namespace barstest;

namespace {

struct GalleryCase {
  TkxBarManagerStyle Style;
  int Dpi;
  const char* Name;
};

class ToolbarGallery : public ::testing::TestWithParam<GalleryCase> {
 protected:
  void SetUp() override {
    SetClock(&Clock);
    Dpi = std::make_unique<TScreenDpi>(GetParam().Dpi);
    kxBarsInitialize();
    Glyphs = std::make_unique<TGalleryGlyphs>();
    Classes = std::make_unique<TGalleryControlClasses>();
  }
  void TearDown() override {
    Classes.reset();
    Glyphs.reset();
    Dpi.reset();
    SetClock(nullptr);
  }
  std::string Golden(const char* ASheet) const {
    return std::string("bars_") + ASheet + "_" + GetParam().Name + "_" + std::to_string(GetParam().Dpi) +
           ".png";
  }
  TFakeClock Clock;
  std::unique_ptr<TScreenDpi> Dpi;
  std::unique_ptr<TGalleryGlyphs> Glyphs;
  std::unique_ptr<TGalleryControlClasses> Classes;
};

TEST_P(ToolbarGallery, DocksFloatingToolbarAndStatusBar) {
  TToolbarGallery G(GetParam().Style, 20, 20);
  const TRect R = G.ScreenRect();
  EXPECT_TRUE(
      kxtest::MatchesGolden(kxtest::ScreenImage(R.Left, R.Top, R.Right, R.Bottom), Golden("gallery")));
}

// The two pictures side by side on the button face, tops aligned, a few pixels apart.
kxtest::RgbaImage SideBySide(const kxtest::RgbaImage& A, const kxtest::RgbaImage& B) {
  const int Gap = 8;
  kxtest::RgbaImage R(A.Width + Gap + B.Width, std::max(A.Height, B.Height));
  const COLORREF Face = GetSysColor(COLOR_BTNFACE);
  for (int Y = 0; Y < R.Height; ++Y)
    for (int X = 0; X < R.Width; ++X)
      R.Set(X, Y, GetRValue(Face), GetGValue(Face), GetBValue(Face));
  for (const auto& [Image, Left] : {std::pair{&A, 0}, std::pair{&B, A.Width + Gap}})
    for (int Y = 0; Y < Image->Height; ++Y)
      for (int X = 0; X < Image->Width; ++X) {
        const std::uint8_t* P = Image->At(X, Y);
        R.Set(Left + X, Y, P[0], P[1], P[2], P[3]);
      }
  return R;
}

kxtest::RgbaImage ScreenOf(const TRect& R) {
  return kxtest::ScreenImage(R.Left, R.Top, R.Right, R.Bottom);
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
  EXPECT_TRUE(kxtest::MatchesGolden(SideBySide(Buttons, ScreenOf(H.ScreenRect())), Golden("mdi_hatch")));
}

INSTANTIATE_TEST_SUITE_P(
    , ToolbarGallery,
    ::testing::Values(GalleryCase{bmsStandard, 96, "standard"}, GalleryCase{bmsEnhanced, 96, "enhanced"},
                      GalleryCase{bmsFlat, 96, "flat"}, GalleryCase{bmsStandard, 144, "standard"},
                      GalleryCase{bmsEnhanced, 144, "enhanced"}, GalleryCase{bmsFlat, 144, "flat"},
                      GalleryCase{bmsOffice11, 96, "office11"}, GalleryCase{bmsXP, 96, "xp"},
                      GalleryCase{bmsOffice11, 144, "office11"}, GalleryCase{bmsXP, 144, "xp"}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name) + std::to_string(AInfo.param.Dpi); });

} // namespace
