// Check marks: glyph cells of 6- and 4-cell strips (a grayed mark on a two-cell strip falls back to the
// unchecked cell), the classic tick against the system's check-box bitmap, grayed shown as unchecked in
// every path, the ultra-flat and Office 11 frame colours, and sheets of every look at 96 and 144 DPI.
#include <gtest/gtest.h>

#include "platform/window/WinUser.h"
#include "tests/ui/skins/PainterTestSupport.h"
#include "ui/controls/gxCheckMarks.h"
#include "ui/editors/gxEditPaintUtils.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"
#include "ui/skins/kxSkinsRegistration.h"

namespace {

using paintertest::Rgb;
using paintertest::Surface;

// Calls the check-mark functions directly and judges the result by index, by single pixels of an
// in-memory surface, by whole pixel arrays or by golden sheets. MakeGlyph supplies strips whose
// cells differ in colour, so that one pixel tells which cell was drawn. The fixture prepares the
// painters before each test; the two tests that use skin Foggy also load the skins themselves,
// before they ask the manager for its painter. Table rows run through one drawing call per test,
// so a new case is normally a new row.
class gxCheckMarksTest : public ::testing::Test {
 protected:
  void SetUp() override { kxSkinsInitialize(); }
  static TgxCustomLookAndFeelPainter* Painter(TgxLookAndFeelStyle AStyle) {
    return gxLookAndFeelPaintersManager()->GetPainter(AStyle);
  }
};

// A strip of ACount 13 x 13 cells: a square of the cell's own colour framed in navy on olive, the
// colour that the glyph leaves out (its bottom-left pixel).
TOwned<TBitmap> MakeGlyph(Integer ACount) {
  static constexpr TColor kColors[] = {clRed, clLime, clBlue, clYellow, clFuchsia, clAqua};
  TOwned<TBitmap> AGlyph = MakeOwned<TBitmap>();
  AGlyph->SetPixelFormat(pf32bit);
  AGlyph->SetSize(13 * ACount, 13);
  for (Integer I = 0; I < ACount; ++I) {
    // The three paints go from the outside in. The frame comes last because it covers the same 9 x
    // 9 rectangle as the fill, which leaves 7 x 7 pixels of the cell's own colour around the
    // centre (6, 6).
    AGlyph->Canvas()->Brush()->SetColor(clOlive);
    AGlyph->Canvas()->FillRect(Bounds(I * 13, 0, 13, 13));
    AGlyph->Canvas()->Brush()->SetColor(kColors[I]);
    AGlyph->Canvas()->FillRect(Bounds(I * 13 + 2, 2, 9, 9));
    AGlyph->Canvas()->Brush()->SetColor(clNavy);
    AGlyph->Canvas()->FrameRect(Bounds(I * 13 + 2, 2, 9, 9));
  }
  return AGlyph;
}

TEST_F(gxCheckMarksTest, GlyphCellIndexes) {
  struct Case {
    Integer Count;
    bool ThreeCells;
    TgxCheckBoxState State;
    TgxEditCheckState CheckState;
    Integer Index;
  };
  // With six cells a pressed mark takes the second group of three: checked is 1, pressed 1 + 3 =
  // 4, while hot and disabled stay in the first group. Four cells are two groups of two, so
  // checked and pressed gives 1 + 2 = 3 and grayed has no cell. With ThreeCells set, or with only
  // two or three cells, pressing changes nothing.
  const Case kCases[] = {
      {6, false, cbsUnchecked, ecsNormal, 0},  {6, false, cbsChecked, ecsHot, 1},
      {6, false, cbsGrayed, ecsDisabled, 2},   {6, false, cbsUnchecked, ecsPressed, 3},
      {6, false, cbsChecked, ecsPressed, 4},   {6, false, cbsGrayed, ecsPressed, 5},
      {4, false, cbsUnchecked, ecsNormal, 0},  {4, false, cbsChecked, ecsNormal, 1},
      {4, false, cbsUnchecked, ecsPressed, 2}, {4, false, cbsChecked, ecsPressed, 3},
      {4, false, cbsGrayed, ecsNormal, 0},     {4, false, cbsGrayed, ecsPressed, 0},
      {4, true, cbsGrayed, ecsNormal, 2},      {4, true, cbsChecked, ecsPressed, 1},
      {3, false, cbsGrayed, ecsPressed, 2},    {3, false, cbsChecked, ecsPressed, 1},
      {2, false, cbsChecked, ecsPressed, 1},   {2, false, cbsGrayed, ecsHot, 0},
  };
  for (const Case& C : kCases)
    EXPECT_EQ(GetEditCheckGlyphIndex(C.State, C.CheckState, C.ThreeCells, C.Count), C.Index)
        << C.Count << " cells, state " << C.State << ", check state " << C.CheckState;

  // A grayed mark on a four-cell strip shows the unchecked cell, never the pressed one.
  TOwned<TBitmap> AGlyph = MakeGlyph(4);
  Surface ASurface(13, 13);
  DrawEditCheck(ASurface.Canvas(), TRect(0, 0, 13, 13), cbsGrayed, ecsNormal, AGlyph.get(), 4, ebs3D, false,
                clBtnText, clWindow, true, false, false, false, nullptr);
  // Red belongs to cell 0 alone; blue here would mean the pressed unchecked cell 2, and lime the
  // checked cell 1.
  EXPECT_EQ(ASurface.Pixel(6, 6), Rgb(clRed));
  EXPECT_EQ(ASurface.Pixel(2, 2), Rgb(clNavy));
  EXPECT_EQ(ASurface.Pixel(0, 0), Rgb(clWindow)) << "the glyph's background left out";
  // The width of one mark is the strip's width divided by its cells: 52 / 4 = 13.
  EXPECT_EQ(GetEditCheckSize(ASurface.Canvas(), false, AGlyph.get(), 4, nullptr), TSize(13, 13));
  EXPECT_EQ(GetEditCheckBorderOffset(ebsSingle, false, true, nullptr), 0);
}

// The tick is where the system's checked check box differs from its unchecked one, drawn in the button
// text colour from the cell's corner; the rest of the content keeps the window colour.
TEST_F(gxCheckMarksTest, ClassicTickFollowsTheSystemBitmap) {
  const TSize ASize = Painter(lfsStandard)->CheckButtonSize();
  HBITMAP ASystem = LoadBitmap(nullptr, MAKEINTRESOURCE(OBM_CHECKBOXES));
  // Stops before the device context exists, so this early return leaves nothing to release.
  ASSERT_NE(ASystem, nullptr);
  HDC ADC = CreateCompatibleDC(nullptr);
  HGDIOBJ AOld = SelectObject(ADC, ASystem);
  // Fuchsia is neither the tick's nor the window's colour, so a content pixel that the drawing
  // misses fails the comparison.
  Surface ASurface(ASize.cx, ASize.cy, clFuchsia);
  DrawEditCheck(ASurface.Canvas(), TRect(0, 0, ASize.cx, ASize.cy), cbsChecked, ecsNormal, nullptr, 0,
                ebsOffice11, false, clBtnText, clWindow, true, false, false, false, nullptr);
  Integer ATickPixels = 0;
  // Two pixels are left out on each side, which keeps the frame and the ring around it out of the
  // tick comparison.
  for (Integer Y = 2; Y < ASize.cy - 2; ++Y)
    for (Integer X = 2; X < ASize.cx - 2; ++X) {
      // The checked cell lies directly to the right of the unchecked one in the system bitmap, so
      // adding one cell width reaches the same pixel of the other state.
      const bool ATick = GetPixel(ADC, X + ASize.cx, Y) != GetPixel(ADC, X, Y);
      ATickPixels += ATick;
      EXPECT_EQ(ASurface.Pixel(X, Y), Rgb(ATick ? clBtnText : clWindow)) << X << ", " << Y;
    }
  // Without this check two equal system cells would expect plain window colour everywhere, and a
  // mark without a tick would pass.
  EXPECT_GT(ATickPixels, 10);
  // Row 1 is the top edge of the frame, one pixel in from the border. For a 13-pixel mark the
  // rectangle spans x = 1 to 11, so all 11 pixels must have the text colour.
  EXPECT_EQ(ASurface.Count(clBtnText, TRect(1, 1, ASize.cx - 1, 2)), ASize.cx - 2)
      << "Office 11 frame, normal state";
  // The bitmap has to be out of the device context before it is deleted, so the old object goes
  // back first.
  SelectObject(ADC, AOld);
  DeleteDC(ADC);
  DeleteObject(ASystem);
}

TEST_F(gxCheckMarksTest, GrayedShownAsUncheckedLooksUncheckedInEveryPath) {
  // Has to run before the table below asks for the Foggy painter by name.
  kxSkinsInitializeSkins();
  TOwned<TBitmap> AGlyph = MakeGlyph(6);
  struct Path {
    const char* Name;
    TBitmap* Glyph;
    TgxEditBorderStyle BorderStyle;
    bool Native;
    TgxCustomLookAndFeelPainter* Painter;
  };
  const Path kPaths[] = {
      {"glyph", AGlyph.get(), ebs3D, false, nullptr},
      {"skin", nullptr, ebs3D, false, gxLookAndFeelPaintersManager()->GetPainter(u"Foggy")},
      {"native", nullptr, ebs3D, true, nullptr},
      {"3D", nullptr, ebs3D, false, nullptr},
      {"flat", nullptr, ebsFlat, false, nullptr},
      {"single", nullptr, ebsSingle, false, nullptr},
      {"ultra-flat", nullptr, ebsUltraFlat, false, nullptr}};
  for (const Path& P : kPaths)
    for (TgxEditCheckState ACheckState : {ecsNormal, ecsHot, ecsPressed, ecsDisabled}) {
      // Draws on a fresh surface each time and returns the pixels by value, as the surface is gone
      // when the lambda ends. Two results can then be compared as whole images, with nothing
      // carried over from an earlier draw.
      auto ADraw = [&](TgxCheckBoxState AState, TgxCheckBoxNullValueShowingStyle AStyle) {
        Surface ASurface(13, 13);
        DrawEditCheck(ASurface.Canvas(), TRect(0, 0, 13, 13), AState, ACheckState, P.Glyph, 6, P.BorderStyle,
                      P.Native, clBtnText, clWindow, true, false, false, false, P.Painter, AStyle);
        return ASurface.Image().Pixels;
      };
      EXPECT_EQ(ADraw(cbsGrayed, nssUnchecked), ADraw(cbsUnchecked, nssGrayedChecked))
          << P.Name << " " << ACheckState;
      // (A disabled glyph is embossed from the cell's shape alone, which this strip's cells share.)
      if (!(P.Glyph && ACheckState == ecsDisabled)) {
        // The counterpart of the equality above: under the usual showing style grayed must look
        // different, or a path that ignored the state altogether would pass.
        EXPECT_NE(ADraw(cbsGrayed, nssGrayedChecked), ADraw(cbsUnchecked, nssGrayedChecked))
            << P.Name << " " << ACheckState;
      }
    }
}

TEST_F(gxCheckMarksTest, UltraFlatAndOffice11FrameColours) {
  struct Case {
    TgxEditBorderStyle Style;
    TgxEditCheckState CheckState;
    bool Designing, Focused;
    TColor Frame;
  };
  const TColor AHighlight = GetEditBorderHighlightColor(false), AOffice11 = GetEditBorderHighlightColor(true);
  // Disabled wins over everything: the Office 11 row with both flags set still expects the shadow
  // colour. Otherwise designing, focus or hot each suffice for the Office 11 highlight, and a
  // plain mark has the text colour. A plain ultra-flat mark has the shadow colour, and a hot or
  // pressed one the highlight.
  const Case kCases[] = {
      {ebsOffice11, ecsNormal, false, false, clBtnText},
      {ebsOffice11, ecsNormal, false, true, AOffice11},
      {ebsOffice11, ecsNormal, true, false, AOffice11},
      {ebsOffice11, ecsHot, false, false, AOffice11},
      {ebsOffice11, ecsDisabled, true, true, clBtnShadow},
      {ebsUltraFlat, ecsNormal, false, false, clBtnShadow},
      {ebsUltraFlat, ecsPressed, false, false, AHighlight},
      {ebsUltraFlat, ecsHot, false, true, AHighlight},
      {ebsUltraFlat, ecsDisabled, false, true, clBtnShadow},
  };
  // The probed column comes from the same offset function that callers use, and one value serves
  // both styles in the table.
  const Integer AOffset = GetEditCheckBorderOffset(ebsUltraFlat, false, false, nullptr);
  for (const Case& C : kCases) {
    Surface ASurface(13, 13, clFuchsia);
    DrawEditCheck(ASurface.Canvas(), TRect(0, 0, 13, 13), cbsUnchecked, C.CheckState, nullptr, 0, C.Style,
                  false, clBtnText, clWindow, true, C.Designing, C.Focused, false, nullptr);
    // Row 6 is the middle of the left edge, so the probe meets the frame away from its corners and
    // from the content.
    EXPECT_EQ(ASurface.Pixel(AOffset, 6), Rgb(C.Frame))
        << C.Style << " " << C.CheckState << " " << C.Designing << C.Focused;
    EXPECT_EQ(ASurface.Pixel(0, 0), Rgb(clWindow)) << "the background frame around the border";
  }
}

// Rows: a glyph strip, the classic borders (3D, flat, single, thick, ultra-flat, Office 11), the native
// theme and skin Foggy; columns: normal, hot, pressed, focused and disabled, each unchecked, checked and
// grayed.
kxtest::RgbaImage DrawSheet(TBitmap* AGlyph) {
  // Measured on every call and not kept in a constant, so a changed DPI can reach the layout. With
  // a 13-pixel mark the pitch is 18 and the sheet 15 * 18 + 3 = 273 by 9 * 18 + 3 = 165 pixels.
  const TSize ASize = GetEditCheckSize(nullptr, false, nullptr, 0, nullptr);
  const Integer ACell = ASize.cx + 5;
  struct Row {
    TBitmap* Glyph;
    TgxEditBorderStyle BorderStyle;
    bool Native;
    TgxCustomLookAndFeelPainter* Painter;
  };
  const Row kRows[] = {{AGlyph, ebs3D, false, nullptr},
                       {nullptr, ebs3D, false, nullptr},
                       {nullptr, ebsFlat, false, nullptr},
                       {nullptr, ebsSingle, false, nullptr},
                       {nullptr, ebsThick, false, nullptr},
                       {nullptr, ebsUltraFlat, false, nullptr},
                       {nullptr, ebsOffice11, false, nullptr},
                       {nullptr, ebs3D, true, nullptr},
                       {nullptr, ebs3D, false, gxLookAndFeelPaintersManager()->GetPainter(u"Foggy")}};
  // The second ecsNormal is the focused column: focus is not a check state, so the drawing call
  // passes it separately for column 3.
  const TgxEditCheckState kColumns[] = {ecsNormal, ecsHot, ecsPressed, ecsNormal, ecsDisabled};
  Surface ASurface(15 * ACell + 3, static_cast<Integer>(std::size(kRows)) * ACell + 3, clBtnFace);
  for (size_t ARow = 0; ARow < std::size(kRows); ++ARow)
    for (size_t ACol = 0; ACol < std::size(kColumns); ++ACol)
      for (TgxCheckBoxState AState : {cbsUnchecked, cbsChecked, cbsGrayed}) {
        const Row& R = kRows[ARow];
        // Each row is measured for its own glyph, theme or skin, while the pitch stays that of the
        // classic mark; a mark more than five pixels wider would run into its neighbour.
        const TSize AMark = GetEditCheckSize(nullptr, R.Native, R.Glyph, 6, R.Painter);
        // Relies on the three states having the values 0 to 2. Pressed and grayed gives 2 * 3 + 2
        // = 8, so x = 3 + 8 * 18 = 147 at a pitch of 18.
        const TRect ACellRect = Bounds(3 + static_cast<Integer>(ACol * 3 + AState) * ACell,
                                       3 + static_cast<Integer>(ARow) * ACell, AMark.cx, AMark.cy);
        DrawEditCheck(ASurface.Canvas(), ACellRect, AState, kColumns[ACol], R.Glyph, 6, R.BorderStyle,
                      R.Native, clBtnText, clWindow, true, false, ACol == 3, false, R.Painter);
      }
  return ASurface.Image();
}

TEST_F(gxCheckMarksTest, Sheets) {
  kxSkinsInitializeSkins();
  TOwned<TBitmap> AGlyph = MakeGlyph(6);
  EXPECT_TRUE(kxtest::MatchesGolden(DrawSheet(AGlyph.get()), "checkmarks.png"));
  // Stays in force to the end of the test, so the 96 DPI sheet has to be compared before this
  // line. The glyph strip was built earlier and keeps its 13-pixel cells in both sheets.
  paintertest::ScopedDpi ADpi(144);
  EXPECT_TRUE(kxtest::MatchesGolden(DrawSheet(AGlyph.get()), "checkmarks_144dpi.png"));
}

} // namespace
