// The painters' shared resources: the radio-button images (index table, pattern colours, drawing with and
// without a background, rebuilding on a system colour change), the size grip turned to each corner, the
// scroll-bar page patterns and the row-indicator glyphs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/ImgList.h"
#include "platform/gdi/WinGDI.h"
#include "platform/runtime/SysUtils.h"
#include "platform/window/WinUser.h"
#include "tests/support/GoldenImage.h"
#include "tests/ui/skins/PainterTestSupport.h"
#include "ui/foundation/kxCoreGraphics.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"
#include "ui/skins/gxLookAndFeelPaintersResources.h"
#include "ui/skins/gxLookAndFeels.h"

namespace {

using paintertest::Rgb;
using paintertest::Surface;

// A colour of its own for every pixel of a small surface.
TColor Shade(Integer X, Integer Y) {
  return TColor(RGB(Byte(X * 20), Byte(Y * 20), 100));
}

TEST(gxRadioButtonImageList, IndexTableCountsStatesFlagsAndKinds) {
  struct Case {
    TgxLookAndFeelKind Kind;
    TgxButtonState State;
    bool Checked, Focused, Designing;
    Integer Index;
  };
  const Case kCases[] = {
      {lfFlat, gxbsNormal, false, false, false, 0},
      {lfStandard, gxbsHot, true, false, false, 13},
      {lfStandard, gxbsDefault, true, false, false, 12}, // a default button has the normal image
      {lfUltraFlat, gxbsPressed, false, false, true, 2 + 16 + 32},
      {lfOffice11, gxbsDisabled, true, true, true, 127},
      {lfFlat, gxbsDefault, false, true, false, 64},
  };
  TgxRadioButtonImageList* L = RadioButtonImageList();
  ASSERT_EQ(L->List()->Count(), 128);
  for (const Case& C : kCases) {
    EXPECT_EQ(TgxRadioButtonImageList::GetImageListIndexMapIndex(C.Kind, C.State, C.Checked, C.Focused,
                                                                 C.Designing),
              C.Index)
        << C.Kind << "/" << C.State;
    // The images are made in map order, so the list index is the map index.
    EXPECT_EQ(L->GetImageIndex(C.Kind, C.State, C.Checked, C.Focused, C.Designing), C.Index);
  }
}

// The glyph of the system radio button: 12 x 12 at the cell's top left, a 4 x 4 dot in its middle; the
// pattern splits both rings along the rising diagonal.
TEST(gxRadioButtonImageList, PatternFollowsTheSystemGlyph) {
  TgxRadioButtonImageList* L = RadioButtonImageList();
  EXPECT_EQ(L->GetSize(), TSize(12, 12));
  EXPECT_EQ(L->RadioButtonRect(), TRect(0, 0, 12, 12));
  EXPECT_EQ(L->RadioButtonCheckRect(), TRect(4, 4, 8, 8));
  std::string Rows;
  for (const std::vector<Byte>& Row : L->RadioButtonPattern()) {
    for (Byte B : Row)
      Rows += char('0' + B);
    Rows += '\n';
  }
  EXPECT_EQ(Rows, "000111111000\n"
                  "001333333100\n"
                  "013555555420\n"
                  "135555555542\n"
                  "135566665542\n"
                  "135566665542\n"
                  "135566665542\n"
                  "135566665542\n"
                  "135555555542\n"
                  "013555555420\n"
                  "002444444200\n"
                  "000222222000\n");
}

TEST(gxRadioButtonImageList, DrawKeepsTheCornersOrPaintsTheBrushColour) {
  TgxRadioButtonImageList* L = RadioButtonImageList();
  const TColor kBack = TColor(0x00FF00FF), kBrush = TColor(0x0000C000);
  Surface A(16, 16, kBack);
  L->Draw(A.Canvas(), 2, 2, clDefault, lfStandard, gxbsNormal, true, false, false);
  EXPECT_EQ(A.Pixel(2, 2), Rgb(kBack)); // outside the disk
  EXPECT_EQ(A.Pixel(13, 13), Rgb(kBack));
  EXPECT_EQ(A.Pixel(2 + 5, 2 + 5), Rgb(clWindowText)); // the dot
  EXPECT_EQ(A.Pixel(2 + 5, 2 + 0), Rgb(clBtnShadow));  // outer ring, upper half
  EXPECT_EQ(A.Pixel(2 + 5, 2 + 11), Rgb(clBtnHighlight));
  EXPECT_EQ(A.Pixel(2 + 5, 2 + 1), Rgb(cl3DDkShadow)); // inner ring
  EXPECT_EQ(A.Pixel(2 + 3, 2 + 3), Rgb(clWindow));     // body
  EXPECT_EQ(A.Pixel(1, 1), Rgb(kBack));                // nothing beyond the image

  Surface B(16, 16, kBack);
  L->Draw(B.Canvas(), 2, 2, kBrush, lfStandard, gxbsNormal, true, false, false);
  for (Integer Y = 2; Y < 14; ++Y)
    for (Integer X = 2; X < 14; ++X) {
      if (A.Pixel(X, Y) != Rgb(kBack))
        EXPECT_EQ(B.Pixel(X, Y), A.Pixel(X, Y)) << X << "," << Y;
      else
        EXPECT_EQ(B.Pixel(X, Y), Rgb(kBrush)) << X << "," << Y;
    }
  EXPECT_EQ(B.Pixel(1, 1), Rgb(kBack));
  EXPECT_EQ(B.Pixel(14, 14), Rgb(kBack));

  // A default button looks like a normal one; clNone asks for no background either.
  Surface C(16, 16, kBack), D(16, 16, kBack);
  L->Draw(C.Canvas(), 2, 2, clDefault, lfStandard, gxbsDefault, true, false, false);
  EXPECT_EQ(C.Image().Pixels, A.Image().Pixels);
  L->Draw(D.Canvas(), 2, 2, clNone, lfStandard, gxbsNormal, true, false, false);
  EXPECT_EQ(D.Image().Pixels, A.Image().Pixels);
}

// Border colours of the flat looks follow focus, hot, pressed and designing.
TEST(gxRadioButtonImageList, BorderAndDotColoursOfTheLooks) {
  kxSkinsInitialize(); // the Office 11 colours
  RadioButtonImageList()->Reset();
  struct Case {
    TgxLookAndFeelKind Kind;
    TgxButtonState State;
    bool Checked, Focused, Designing;
    TColor Ring, Dot;
  };
  const Case kCases[] = {
      {lfUltraFlat, gxbsNormal, true, false, false, clBtnShadow, clWindowText},
      {lfUltraFlat, gxbsHot, true, false, false, clHighlight, clWindowText},
      {lfUltraFlat, gxbsNormal, false, true, false, clHighlight, clWindow},
      {lfUltraFlat, gxbsDisabled, true, false, true, clBtnShadow, clBtnShadow},
      {lfUltraFlat, gxbsNormal, true, false, true, clHighlight, clWindowText},
      {lfOffice11, gxbsNormal, true, false, false, clBtnText, clWindowText},
      {lfOffice11, gxbsPressed, true, false, false, kxOffice11SelectedBorderColor, clWindowText},
      {lfOffice11, gxbsDisabled, true, true, false, kxOffice11TextDisabledColor, kxOffice11TextDisabledColor},
      {lfFlat, gxbsNormal, true, false, false, clBtnShadow, clWindowText},
      {lfFlat, gxbsDisabled, true, false, false, clBtnShadow, clBtnShadow},
  };
  ASSERT_NE(Rgb(kxOffice11SelectedBorderColor), Rgb(clBtnText));
  for (const Case& C : kCases) {
    Surface A(12, 12, clBlack);
    RadioButtonImageList()->Draw(A.Canvas(), 0, 0, clDefault, C.Kind, C.State, C.Checked, C.Focused,
                                 C.Designing);
    EXPECT_EQ(A.Pixel(5, 0), Rgb(C.Ring)) << C.Kind << "/" << C.State;
    EXPECT_EQ(A.Pixel(5, 5), Rgb(C.Dot)) << C.Kind << "/" << C.State;
  }
}

// A painter with only a style and a body colour of its own.
class TRadioTestPainter : public TgxCustomLookAndFeelPainter {
  KX_CLASS(TRadioTestPainter, TgxCustomLookAndFeelPainter)
 public:
  String LookAndFeelName() override { return u"RadioTest"; }
  TgxLookAndFeelStyle LookAndFeelStyle() override { return lfsStandard; }
  TColor RadioButtonBodyColor(TgxButtonState AState) override {
    return AState == gxbsHot ? TColor(0x0000FFFF) : TColor(0x00FFFF00);
  }
};

TEST(gxRadioButtonImageList, BodyComesFromThePainterOfTheKindsStyle) {
  kxSkinsInitialize();
  ASSERT_NE(gxLookAndFeelPaintersManager(), nullptr);
  // The test painter takes the Standard painter's style for the time of the test.
  TgxCustomLookAndFeelPainter* AOld = gxLookAndFeelPaintersManager()->GetPainter(lfsStandard);
  const TgxCustomLookAndFeelPainterClass AOldClass = AOld ? AOld->ClassType() : nullptr;
  if (AOld) gxLookAndFeelPaintersManager()->Unregister(AOld->LookAndFeelName());
  ASSERT_TRUE(gxLookAndFeelPaintersManager()->Register(New<TRadioTestPainter>()));
  RadioButtonImageList()->Reset();
  Surface A(36, 12, clBlack);
  RadioButtonImageList()->Draw(A.Canvas(), 0, 0, clDefault, lfStandard, gxbsHot, false, false, false);
  RadioButtonImageList()->Draw(A.Canvas(), 12, 0, clDefault, lfFlat, gxbsHot, false, false, false);
  RadioButtonImageList()->Draw(A.Canvas(), 24, 0, clDefault, lfUltraFlat, gxbsHot, false, false, false);
  EXPECT_EQ(A.Pixel(5, 5), TColor(0x00FFFF));             // the registered painter's hot body
  EXPECT_EQ(A.Pixel(12 + 5, 5), Rgb(clWindow));           // the Flat painter keeps the base body
  EXPECT_EQ(A.Pixel(24 + 5, 5), Rgb(GetLightSelColor())); // the UltraFlat painter lights it
  gxLookAndFeelPaintersManager()->Unregister(u"RadioTest");
  if (AOldClass) gxLookAndFeelPaintersManager()->Register(NewOf<TgxCustomLookAndFeelPainter>(AOldClass));
  RadioButtonImageList()->Reset();
}

// A look-and-feel that notes what the radio images show when it hears of a colour change.
class TRecordingLookAndFeel : public TgxLookAndFeel {
  KX_CLASS(TRecordingLookAndFeel, TgxLookAndFeel)
 public:
  std::vector<TColor>* Seen = nullptr;

 protected:
  void SystemPaletteChanged() override {
    Surface A(12, 12, clBlack);
    RadioButtonImageList()->Draw(A.Canvas(), 0, 0, clDefault, lfStandard, gxbsNormal, false, false, false);
    Seen->push_back(A.Pixel(5, 5));
    Inherited::SystemPaletteChanged();
  }
};

TEST(gxRadioButtonImageList, SystemColourChangeRebuildsImagesBeforeLookAndFeelsHear) {
  kxSkinsInitialize();
  PrepareRadioButtonImageList();
  const COLORREF AOld = GetSysColor(COLOR_WINDOW), ANew = RGB(10, 200, 30);
  std::vector<TColor> Seen;
  TRecordingLookAndFeel* A = New<TRecordingLookAndFeel>(static_cast<TPersistent*>(nullptr));
  A->Seen = &Seen;
  INT AElement = COLOR_WINDOW;
  ASSERT_TRUE(SetSysColors(1, &AElement, &ANew));
  SetSysColors(1, &AElement, &AOld);
  A->Free();
  ASSERT_EQ(Seen.size(), 2u);
  EXPECT_EQ(Seen[0], TColor(ANew));
  EXPECT_EQ(Seen[1], TColor(AOld));
}

TEST(kxRotateSizeGrip, TurnsTheLowerRightGripToEachCorner) {
  // The routine marks the lower-right corner pixel red and its left neighbour blue.
  const TkxSizeGripDrawProc AGrip = [](TgxCanvas* C, const TRect& R) {
    C->SetPixel(R.Right - 1, R.Bottom - 1, clRed);
    C->SetPixel(R.Right - 2, R.Bottom - 1, clBlue);
  };
  struct Case {
    TkxCorner Corner;
    TPoint Red, Blue; // in the 6 x 4 rectangle
  };
  const Case kCases[] = {
      {coBottomRight, {5, 3}, {4, 3}},
      {coTopLeft, {0, 0}, {1, 0}},
      {coTopRight, {5, 0}, {4, 0}},
      {coBottomLeft, {0, 3}, {1, 3}},
  };
  for (const Case& C : kCases) {
    // A background of distinct pixels, kept where it is (clNone).
    Surface A(10, 8, clWhite);
    for (Integer Y = 0; Y < 8; ++Y)
      for (Integer X = 0; X < 10; ++X)
        A.Canvas()->SetPixel(X, Y, Shade(X, Y));
    const TRect R(2, 2, 8, 6);
    kxRotateSizeGrip(A.Canvas(), R, clNone, C.Corner, AGrip);
    for (Integer Y = 0; Y < 8; ++Y)
      for (Integer X = 0; X < 10; ++X) {
        TColor AExpected = Shade(X, Y);
        if (X == R.Left + C.Red.X && Y == R.Top + C.Red.Y) AExpected = TColor(0x0000FF);
        if (X == R.Left + C.Blue.X && Y == R.Top + C.Blue.Y) AExpected = TColor(0xFF0000);
        ASSERT_EQ(A.Pixel(X, Y), AExpected) << C.Corner << " at " << X << "," << Y;
      }
  }
  // With a background colour the square is filled first; no routine leaves just the colour.
  Surface B(6, 4, clWhite);
  kxRotateSizeGrip(B.Canvas(), TRect(0, 0, 6, 4), clGreen, coBottomRight, AGrip);
  EXPECT_EQ(B.Pixel(5, 3), TColor(0x0000FF));
  EXPECT_EQ(B.Pixel(0, 0), Rgb(clGreen));
  kxRotateSizeGrip(B.Canvas(), TRect(0, 0, 6, 4), clYellow, coTopLeft, nullptr);
  EXPECT_EQ(B.Pixel(5, 3), Rgb(clYellow));
}

TEST(StdScrollBitmaps, UpdateMakesThemWhenMissingAndPaintsTheCheckerboards) {
  DestroyStdScrollBarBitmaps();
  ASSERT_EQ(StdScrollBitmaps[0], nullptr);
  UpdateScrollBarBitmaps();
  ASSERT_NE(StdScrollBitmaps[0], nullptr);
  ASSERT_NE(StdScrollBitmaps[1], nullptr);
  for (TBitmap* B : StdScrollBitmaps) {
    EXPECT_EQ(B->Width(), 8);
    EXPECT_EQ(B->Height(), 8);
  }
  for (Integer Y = 0; Y < 8; ++Y)
    for (Integer X = 0; X < 8; ++X) {
      const bool ASame = X % 2 == Y % 2;
      EXPECT_EQ(Rgb(StdScrollBitmaps[0]->Canvas()->Pixels(X, Y)), Rgb(ASame ? clBtnFace : clBtnHighlight));
      EXPECT_EQ(Rgb(StdScrollBitmaps[1]->Canvas()->Pixels(X, Y)), ASame ? TColor(0) : Rgb(cl3DDkShadow));
    }
  // Later colour changes repaint the same two bitmaps.
  TBitmap* AFirst = StdScrollBitmaps[0];
  const COLORREF AOld = GetSysColor(COLOR_BTNFACE), ANew = RGB(1, 2, 3);
  INT AElement = COLOR_BTNFACE;
  SetSysColors(1, &AElement, &ANew);
  UpdateScrollBarBitmaps();
  SetSysColors(1, &AElement, &AOld);
  EXPECT_EQ(StdScrollBitmaps[0], AFirst);
  EXPECT_EQ(Rgb(AFirst->Canvas()->Pixels(0, 0)), TColor(ANew));
  UpdateScrollBarBitmaps();
}

TEST(gxIndicatorImages, SevenGlyphsWithWhiteTransparent) {
  DestroyIndicatorImages();
  CreateIndicatorImages();
  ASSERT_NE(gxIndicatorImages, nullptr);
  EXPECT_EQ(gxIndicatorImages->Count(), 7);
  EXPECT_EQ(gxIndicatorImages->Width(), 8);
  EXPECT_EQ(gxIndicatorImages->Height(), 9);
  // White pixels of the bitmap let the canvas show through; the glyph itself is drawn.
  TOwned<TBitmap> ASource = MakeOwned<TBitmap>();
  ASource->LoadFromResourceName(nullptr, u"GX_ARROWBITMAP");
  Surface A(8, 9, clRed);
  gxIndicatorImages->Draw(A.Canvas()->Canvas(), 0, 0, 0);
  Integer AWhite = 0, AInk = 0;
  for (Integer Y = 0; Y < 9; ++Y)
    for (Integer X = 0; X < 8; ++X) {
      const TColor S = Rgb(ASource->Canvas()->Pixels(X, Y));
      const bool AIsWhite = S == TColor(0xFFFFFF);
      (AIsWhite ? AWhite : AInk) += 1;
      EXPECT_EQ(A.Pixel(X, Y), AIsWhite ? Rgb(clRed) : S) << X << "," << Y;
    }
  EXPECT_GT(AWhite, 0);
  EXPECT_GT(AInk, 0);
}

TEST(CheckButtonSize, IsOneCellOfTheSystemCheckBoxBitmap) {
  CalculateCheckButtonSize();
  EXPECT_EQ(GetCheckButtonSize(), TSize(13, 13));
}

// The radio glyph grows with the screen resolution as the check box cell does: the images are made again
// at the first use after a change, in the new size, and again on the way back.
TEST(gxRadioButtonImageList, FollowsTheScreenResolution) {
  struct Case {
    int Dpi;
    TSize Check, Radio;
  };
  const Case kCases[] = {{96, {13, 13}, {12, 12}}, {144, {20, 20}, {18, 18}}, {96, {13, 13}, {12, 12}}};
  for (const Case& C : kCases) {
    paintertest::ScopedDpi ADpi(C.Dpi);
    EXPECT_EQ(GetCheckButtonSize(), C.Check) << C.Dpi;
    EXPECT_EQ(GetRadioButtonSize(), C.Radio) << C.Dpi;
    TImageList* AList = RadioButtonImageList()->List();
    EXPECT_EQ(TSize(AList->Width(), AList->Height()), C.Radio) << C.Dpi;
    EXPECT_EQ(AList->Count(), 128) << C.Dpi;
  }
}

// Every radio image, with the body colours of the painter of each kind (the Flat and Standard painters
// keep the base's, the UltraFlat and Office 11 painters light theirs) and the Office 11 colours in
// force: a row per kind, focused and designing; columns unchecked then checked, each in the states
// normal, hot, pressed, disabled.
TEST(gxRadioButtonImageList, GoldenEveryLook) {
  kxSkinsInitialize();
  for (TgxLookAndFeelKind AKind : {lfFlat, lfStandard, lfUltraFlat, lfOffice11})
    ASSERT_NE(gxLookAndFeelPaintersManager()->GetPainter(gxLookAndFeelStyleMap[AKind]), nullptr) << AKind;
  RadioButtonImageList()->Reset();
  constexpr Integer kStep = 14;
  Surface A(8 * kStep + 2, 16 * kStep + 2, clBtnFace);
  for (Integer Row = 0; Row < 16; ++Row) {
    const auto AKind = static_cast<TgxLookAndFeelKind>(Row / 4);
    const bool AFocused = (Row & 1) != 0, ADesigning = (Row & 2) != 0;
    for (Integer Col = 0; Col < 8; ++Col)
      RadioButtonImageList()->Draw(A.Canvas(), 2 + Col * kStep, 2 + Row * kStep, clDefault, AKind,
                                   static_cast<TgxButtonState>(gxbsNormal + Col % 4), Col >= 4, AFocused,
                                   ADesigning);
  }
  RadioButtonImageList()->Reset();
  EXPECT_TRUE(kxtest::MatchesGolden(A.Image(), "gxLookAndFeelPaintersResources_radio.png"));
}

TEST(kxRotateSizeGrip, GoldenFourCornersOfTheSystemGrip) {
  Surface A(2 * 20 + 6, 2 * 20 + 6, clWhite);
  const TkxSizeGripDrawProc AGrip = [](TgxCanvas* C, const TRect& R) {
    RECT Rc = R;
    DrawFrameControl(C->Handle(), &Rc, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
  };
  const TkxCorner kCorners[] = {coTopLeft, coTopRight, coBottomLeft, coBottomRight};
  for (Integer I = 0; I < 4; ++I)
    kxRotateSizeGrip(A.Canvas(), Bounds(2 + (I % 2) * 22, 2 + (I / 2) * 22, 20, 20), clBtnFace, kCorners[I],
                     AGrip);
  EXPECT_TRUE(kxtest::MatchesGolden(A.Image(), "gxLookAndFeelPaintersResources_sizegrips.png"));
}

} // namespace
