// The bevel's shapes in both styles: the exact pixels of each at a small size, and all of them on a
// form at 96 and 144 DPI against golden images.
#include <gtest/gtest.h>

#include <string>

#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/window/KxHeadless.h"
#include "tests/platform/forms/FormsTestUtil.h"
#include "tests/support/GoldenImage.h"

namespace {

using formstest::FaceForm;

TBevel* PlaceBevel(TForm* Form, TRect R, TBevelShape Shape, TBevelStyle Style) {
  auto* bevel = New<TBevel>(Form);
  bevel->SetBoundsRect(R);
  bevel->SetShape(Shape);
  bevel->SetStyle(Style);
  bevel->SetParent(Form);
  return bevel;
}

// Rows of a 5 x 4 bevel, worked out by hand: S the button shadow, H the highlight, '.' the face below.
TEST(Bevel, EachShapeDrawsItsEdgesInTheShadowAndHighlightColours) {
  struct Case {
    TBevelShape Shape;
    TBevelStyle Style;
    const char* Rows[4];
  };
  const Case kCases[] = {
      {bsBox, bsLowered, {"SSSSH", "S...H", "S...H", "HHHHH"}},
      {bsBox, bsRaised, {"HHHHS", "H...S", "H...S", "SSSSS"}},
      {bsFrame, bsLowered, {"SSSS.", "SHHSH", "SSSSH", ".HHHH"}},
      {bsFrame, bsRaised, {"HHHH.", "HSSHS", "HHHHS", ".SSSS"}},
      {bsTopLine, bsLowered, {"SSSSS", "HHHHH", ".....", "....."}},
      {bsBottomLine, bsLowered, {".....", ".....", "SSSSS", "HHHHH"}},
      {bsBottomLine, bsRaised, {".....", ".....", "HHHHH", "SSSSS"}},
      {bsLeftLine, bsLowered, {"SH...", "SH...", "SH...", "SH..."}},
      {bsRightLine, bsRaised, {"...HS", "...HS", "...HS", "...HS"}},
      {bsSpacer, bsLowered, {".....", ".....", ".....", "....."}},
  };
  TForm* form = FaceForm(Bounds(30, 30, 20 + 10 * static_cast<int>(std::size(kCases)), 30));
  for (std::size_t i = 0; i < std::size(kCases); ++i)
    PlaceBevel(form, Bounds(10 + 10 * static_cast<int>(i), 10, 5, 4), kCases[i].Shape, kCases[i].Style);
  form->Show();
  Application->ProcessMessages();
  const COLORREF shadow = static_cast<COLORREF>(ColorToRGB(clBtnShadow));
  const COLORREF light = static_cast<COLORREF>(ColorToRGB(clBtnHighlight));
  const COLORREF face = static_cast<COLORREF>(ColorToRGB(clBtnFace));
  ASSERT_NE(shadow, face);
  ASSERT_NE(light, face);
  for (std::size_t i = 0; i < std::size(kCases); ++i) {
    SCOPED_TRACE("case " + std::to_string(i));
    for (int y = 0; y < 4; ++y) {
      std::string row;
      for (int x = 0; x < 5; ++x) {
        COLORREF p = KxHeadlessWindowPixel(form->Handle(), 10 + 10 * static_cast<int>(i) + x, 10 + y);
        row += p == shadow ? 'S' : p == light ? 'H' : p == face ? '.' : '?';
      }
      EXPECT_EQ(row, kCases[i].Rows[y]) << "row " << y;
    }
  }
  form->Free();
  Application->ProcessMessages();
}

// Every shape lowered (top row) and raised (bottom row); at 144 DPI the form scales the bevels and their
// lines stay one pixel wide.
TEST(Bevel, AllShapesInBothStylesMatchTheirGoldenImages) {
  struct Case {
    int Dpi;
    const char* Golden;
  };
  const Case kCases[] = {{96, "bevel_shapes_96.png"}, {144, "bevel_shapes_144.png"}};
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Golden);
    TForm* form = FaceForm(Bounds(30, 30, 290, 100));
    const TBevelShape shapes[] = {bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer};
    for (int row = 0; row < 2; ++row)
      for (int i = 0; i < 7; ++i)
        PlaceBevel(form, Bounds(8 + 40 * i, 8 + 46 * row, 34, 38), shapes[i],
                   row == 0 ? bsLowered : bsRaised);
    if (C.Dpi != 96) form->ScaleBy(C.Dpi, 96);
    form->Show();
    Application->ProcessMessages();
    EXPECT_TRUE(kxtest::MatchesGolden(kxtest::WindowImage(form->Handle()), C.Golden));
    form->Free();
    Application->ProcessMessages();
  }
}

} // namespace
