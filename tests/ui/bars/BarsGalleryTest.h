// The bars' picture tests: each paint style at 96 and 144 DPI, a fixture setting up the fake clock and the
// screen's DPI of the case (and, for the galleries, the bars with their glyphs and control classes), and
// the sheet that puts several pictures side by side or one under the other.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "BarsToolbarGallery.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/FakeClock.h"
#include "tests/support/GoldenImage.h"

namespace barstest {

struct TGalleryCase {
  TkxBarManagerStyle Style;
  int Dpi;
  const char* Name;
};

inline auto GalleryCases() {
  return ::testing::Values(TGalleryCase{bmsStandard, 96, "standard"},
                           TGalleryCase{bmsEnhanced, 96, "enhanced"}, TGalleryCase{bmsFlat, 96, "flat"},
                           TGalleryCase{bmsOffice11, 96, "office11"}, TGalleryCase{bmsXP, 96, "xp"},
                           TGalleryCase{bmsStandard, 144, "standard"},
                           TGalleryCase{bmsEnhanced, 144, "enhanced"}, TGalleryCase{bmsFlat, 144, "flat"},
                           TGalleryCase{bmsOffice11, 144, "office11"}, TGalleryCase{bmsXP, 144, "xp"});
}

inline std::string GalleryCaseName(const ::testing::TestParamInfo<TGalleryCase>& AInfo) {
  return std::string(AInfo.param.Name) + std::to_string(AInfo.param.Dpi);
}

// The fake clock and the case's DPI for the test's life.
class TGalleryDpiTest : public ::testing::TestWithParam<TGalleryCase> {
 protected:
  void SetUp() override {
    SetClock(&Clock);
    Dpi = std::make_unique<TScreenDpi>(GetParam().Dpi);
  }
  void TearDown() override {
    Dpi.reset();
    SetClock(nullptr);
  }
  // The golden file of a sheet for this case: bars_SHEET_STYLE_DPI.png.
  std::string Golden(const char* ASheet) const {
    return std::string("bars_") + ASheet + "_" + GetParam().Name + "_" + std::to_string(GetParam().Dpi) +
           ".png";
  }
  TFakeClock Clock;
  std::unique_ptr<TScreenDpi> Dpi;
};

// Also the bars started, with the gallery's glyphs and control classes.
class TGalleryTest : public TGalleryDpiTest {
 protected:
  void SetUp() override {
    TGalleryDpiTest::SetUp();
    kxBarsInitialize();
    Glyphs = std::make_unique<TGalleryGlyphs>();
    Classes = std::make_unique<TGalleryControlClasses>();
  }
  void TearDown() override {
    Classes.reset();
    Glyphs.reset();
    TGalleryDpiTest::TearDown();
  }
  std::unique_ptr<TGalleryGlyphs> Glyphs;
  std::unique_ptr<TGalleryControlClasses> Classes;
};

inline kxtest::RgbaImage ScreenOf(const TRect& R) {
  return kxtest::ScreenImage(R.Left, R.Top, R.Right, R.Bottom);
}

// The pictures on one sheet filled with AFill, 8 pixels apart: side by side with their tops aligned, or
// one under the other with their left edges aligned.
inline kxtest::RgbaImage Sheet(const std::vector<const kxtest::RgbaImage*>& AImages, bool AStacked,
                               COLORREF AFill) {
  const int Gap = 8;
  int W = 0, H = 0;
  for (const kxtest::RgbaImage* I : AImages) {
    if (AStacked) {
      W = std::max(W, I->Width);
      H += I->Height + Gap;
    } else {
      W += I->Width + Gap;
      H = std::max(H, I->Height);
    }
  }
  if (!AImages.empty()) (AStacked ? H : W) -= Gap;
  kxtest::RgbaImage R(W, H);
  for (int Y = 0; Y < R.Height; ++Y)
    for (int X = 0; X < R.Width; ++X)
      R.Set(X, Y, GetRValue(AFill), GetGValue(AFill), GetBValue(AFill));
  int At = 0;
  for (const kxtest::RgbaImage* I : AImages) {
    const int Left = AStacked ? 0 : At, Top = AStacked ? At : 0;
    for (int Y = 0; Y < I->Height; ++Y)
      for (int X = 0; X < I->Width; ++X) {
        const std::uint8_t* P = I->At(X, Y);
        R.Set(Left + X, Top + Y, P[0], P[1], P[2], P[3]);
      }
    At += (AStacked ? I->Height : I->Width) + Gap;
  }
  return R;
}

} // namespace barstest
