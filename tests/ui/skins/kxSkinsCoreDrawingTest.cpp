// Drawing skin elements: frames of an image strip by state and index, the margins and the nine parts,
// stretch, tile and no-resize, alternate image attributes, the element's layers and its cache, with a
// golden sheet of a small skin made in code.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/gdi/WinGDI.h"
#include "platform/runtime/Owned.h"
#include "tests/support/GoldenImage.h"
#include "tests/ui/skins/PainterTestSupport.h"
#include "ui/foundation/kxGDIPlusClasses.h"
#include "ui/skins/kxSkinsCore.h"

namespace {

using paintertest::Rgb;
using paintertest::ScopedDpi;
using paintertest::Surface;

constexpr TColor kPaper = TColor(0x00123456);

RGBQUAD Quad(TColor AColor, Byte AAlpha = 255) {
  RGBQUAD Q{};
  Q.rgbRed = GetRValue(AColor);
  Q.rgbGreen = GetGValue(AColor);
  Q.rgbBlue = GetBValue(AColor);
  Q.rgbReserved = AAlpha;
  return Q;
}

// A texture whose pixel (x, y) has the colour APixel gives.
void Paint(TkxSmartImage* ATexture, Integer AWidth, Integer AHeight,
           const std::function<TColor(Integer, Integer)>& APixel, Byte AAlpha = 255) {
  TRGBColorArray ABits;
  for (Integer Y = 0; Y < AHeight; ++Y)
    for (Integer X = 0; X < AWidth; ++X)
      ABits.push_back(Quad(APixel(X, Y), AAlpha));
  ATexture->LoadFromBits(AWidth, AHeight, ABits, true);
}

// A horizontal strip of solid frames of one size, one colour a frame.
void PaintStrip(TkxSmartImage* ATexture, Integer AFrameWidth, Integer AFrameHeight,
                const std::vector<TColor>& AFrames, Byte AAlpha = 255) {
  Paint(
      ATexture, AFrameWidth * static_cast<Integer>(AFrames.size()), AFrameHeight,
      [&](Integer X, Integer) { return AFrames[static_cast<size_t>(X / AFrameWidth)]; }, AAlpha);
}

// The pixels outside R that are not of the colour.
Integer CountOtherOutside(const Surface& S, const TRect& R, TColor AColor) {
  Integer N = 0;
  for (Integer Y = 0; Y < S.Height(); ++Y)
    for (Integer X = 0; X < S.Width(); ++X)
      if (!gxRectPtIn(R, X, Y) && S.Pixel(X, Y) != Rgb(AColor)) ++N;
  return N;
}

// A skin with one group and elements made on demand.
struct SkinFixture {
  TOwned<TkxSkin> Skin = MakeOwned<TkxSkin>(u"Sheet");
  TkxSkinControlGroup* Group = Skin->AddGroup(u"Common");
  TkxSkinElement* Add(const String& AName) { return Group->AddElement(AName); }
};

// Puts the image set back at the end of a test.
struct ImageSetGuard {
  ~ImageSetGuard() { kxSkinsUseImageSet = imsDefault; }
};

HDC DC(Surface& S) {
  return S.Bitmap()->Canvas()->Handle();
}

} // namespace

TEST(kxSkinDrawing, FramesOfAStripFollowTheStatesAndTheImageCount) {
  SkinFixture F;
  TkxSkinImage* AImage = F.Add(u"Button")->Image();
  PaintStrip(AImage->Texture(), 20, 20, {clRed, clLime, clBlue, clYellow, clAqua, clFuchsia});
  AImage->SetStates({esNormal, esHot, esPressed});
  AImage->SetImageCount(2);
  EXPECT_EQ(AImage->Size(), TSize(20, 20));
  EXPECT_EQ(AImage->StateCount(), 3);
  // Worked by hand: each image holds three 20-pixel frames in state order.
  struct Case {
    Integer Index;
    TkxSkinElementState State;
    TRect Expected;
  };
  const Case kCases[] = {
      {0, esNormal, TRect(0, 0, 20, 20)},   {0, esHot, TRect(20, 0, 40, 20)},
      {0, esPressed, TRect(40, 0, 60, 20)}, {1, esNormal, TRect(60, 0, 80, 20)},
      {1, esHot, TRect(80, 0, 100, 20)},    {1, esPressed, TRect(100, 0, 120, 20)},
      {0, esDisabled, TRect(0, 0, 0, 0)},
  };
  for (const Case& K : kCases)
    EXPECT_EQ(AImage->GetStateBounds(K.Index, K.State), K.Expected) << K.Index << " " << K.State;

  // The same strip laid out vertically: 20 x 120 gives frames that move down.
  Paint(AImage->Texture(), 20, 120, [](Integer, Integer) { return clRed; });
  EXPECT_TRUE(AImage->IsDirty());
  AImage->SetImageLayout(ilVertical);
  EXPECT_EQ(AImage->GetStateBounds(1, esHot), TRect(0, 80, 20, 100));
  // The frame information is worked out once per change.
  EXPECT_FALSE(AImage->IsDirty());
  AImage->SetStates({esHot});
  EXPECT_TRUE(AImage->IsDirty());
  EXPECT_EQ(AImage->Size(), TSize(20, 60));
  EXPECT_EQ(AImage->GetStateBounds(0, esNormal), TRect(0, 0, 0, 0));
}

TEST(kxSkinDrawing, AStateNotInTheStripDrawsTheFirstOneAndAnIndexBeyondItTheLastImage) {
  SkinFixture F;
  TkxSkinElement* AElement = F.Add(u"Button");
  TkxSkinImage* AImage = AElement->Image();
  // Two images of {Normal, Pressed}: red, lime | blue, yellow.
  PaintStrip(AImage->Texture(), 4, 4, {clRed, clLime, clBlue, clYellow});
  AImage->SetStates({esNormal, esPressed});
  AImage->SetImageCount(2);
  struct Case {
    Integer Index;
    TkxSkinElementState State;
    TColor Expected;
  };
  const Case kCases[] = {{0, esNormal, clRed},    {0, esPressed, clLime},   {0, esHot, clRed},
                         {1, esDisabled, clBlue}, {5, esPressed, clYellow}, {9, esCheckPressed, clBlue}};
  for (const Case& K : kCases) {
    Surface S(4, 4, kPaper);
    AElement->Draw(DC(S), TRect(0, 0, 4, 4), K.Index, K.State);
    EXPECT_EQ(S.Count(K.Expected), 16) << K.Index << " " << K.State;
  }
  TkxSkinElementState AState = esHot;
  Integer AIndex = 7;
  AImage->CheckState(AState, AIndex);
  EXPECT_EQ(AState, esNormal);
  EXPECT_EQ(AIndex, 1);
}

TEST(kxSkinDrawing, MarginsShrinkToFitByTheirOwnShares) {
  // Worked by hand with MulDiv(side, excess, sum), halves rounded away from zero.
  struct Case {
    TRect Margins;
    TRect Target;
    TRect Expected;
  };
  const Case kCases[] = {
      {TRect(10, 0, 10, 0), TRect(0, 0, 15, 30), TRect(7, 0, 7, 0)},
      {TRect(10, 10, 10, 10), TRect(5, 5, 20, 20), TRect(7, 7, 7, 7)},
      {TRect(3, 2, 4, 1), TRect(0, 0, 20, 20), TRect(3, 2, 4, 1)},
      {TRect(6, 0, 6, 0), TRect(0, 0, 12, 1), TRect(6, 0, 6, 0)},
      {TRect(7, 0, 6, 0), TRect(0, 0, 12, 1), TRect(6, 0, 6, 0)},
      {TRect(30, 0, 10, 0), TRect(0, 0, 20, 1), TRect(15, 0, 5, 0)},
      {TRect(-2, 5, 5, -1), TRect(0, 0, 3, 10), TRect(0, 5, 3, 0)},
      // Margins as large as a stream can hold: half of each is the excess, so each keeps 5.
      {TRect(INT32_MAX, 0, INT32_MAX, 0), TRect(0, 0, 10, 1), TRect(5, 0, 5, 0)},
  };
  for (const Case& K : kCases) {
    TRect M = K.Margins;
    kxSkinsCheckMargins(M, K.Target);
    EXPECT_EQ(M, K.Expected);
  }

  TRect AParts[kxSkinImagePartCount];
  kxSkinsCalculatePartsBounds(TRect(10, 20, 40, 50), TRect(5, 6, 7, 8), AParts);
  const TRect kParts[kxSkinImagePartCount] = {
      TRect(10, 20, 15, 26), TRect(15, 20, 33, 26), TRect(33, 20, 40, 26),
      TRect(10, 26, 15, 42), TRect(15, 26, 33, 42), TRect(33, 26, 40, 42),
      TRect(10, 42, 15, 50), TRect(15, 42, 33, 50), TRect(33, 42, 40, 50)};
  for (Integer P = 0; P < kxSkinImagePartCount; ++P)
    EXPECT_EQ(AParts[P], kParts[P]) << P;

  // Margins wider than the frame leave parts empty in the frame, and those are not drawn.
  SkinFixture F;
  TkxSkinElement* AElement = F.Add(u"Wide");
  PaintStrip(AElement->Image()->Texture(), 4, 4, {clRed});
  AElement->Image()->Margins()->SetMargin(TRect(5, 0, 0, 0));
  EXPECT_TRUE(AElement->Image()->PartVisible(sipLeft));
  EXPECT_EQ(AElement->Image()->PartBounds(sipLeft), TRect(0, 0, 4, 4));
  EXPECT_FALSE(AElement->Image()->PartVisible(sipCenter));
  EXPECT_FALSE(AElement->Image()->PartVisible(sipTopLeft));
  Surface S(20, 4, kPaper);
  AElement->Draw(DC(S), TRect(0, 0, 20, 4));
  EXPECT_EQ(S.BoxOf(clRed), TRect(0, 0, 5, 4));
  EXPECT_EQ(S.Count(kPaper), 15 * 4);

  // Values no skin has, as a damaged stream may hold, still draw within the target.
  AElement->Image()->Margins()->SetMargin(TRect(INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX));
  AElement->Borders()->Right()->SetColor(clBlue);
  AElement->Borders()->Right()->SetThin(INT32_MAX);
  AElement->ContentOffset()->SetRect(TRect(INT32_MAX, 0, INT32_MAX, 0));
  PaintStrip(AElement->Glyph()->Texture(), 1, 1, {clLime});
  Surface H(6, 4, kPaper);
  AElement->Draw(DC(H), TRect(1, 0, 5, 4));
  EXPECT_EQ(H.BoxOf(clBlue), TRect(1, 0, 5, 4));
  EXPECT_EQ(H.Count(kPaper), 8);
}

TEST(kxSkinDrawing, NinePartsStretchOrTileIntoTheTarget) {
  SkinFixture F;
  TkxSkinElement* AElement = F.Add(u"Frame");
  TkxSkinImage* AImage = AElement->Image();
  AImage->Margins()->SetMargin(TRect(1, 1, 1, 1));
  // A 3 x 3 frame: corners red, edges lime, centre blue; each part keeps its colour when stretched.
  Paint(AImage->Texture(), 3, 3, [](Integer X, Integer Y) {
    const bool AEdgeX = X != 1, AEdgeY = Y != 1;
    return AEdgeX && AEdgeY ? clRed : AEdgeX || AEdgeY ? clLime : clBlue;
  });
  const auto ALegend = {std::pair<TColor, char>{clRed, 'r'}, {clLime, 'g'}, {clBlue, 'b'}, {kPaper, '_'}};
  {
    Surface S(9, 7, kPaper);
    AElement->Draw(DC(S), TRect(1, 1, 8, 6));
    EXPECT_EQ(S.Rows(TRect(0, 0, 9, 7), ALegend),
              (std::vector<std::string>{"_________", "_rgggggr_", "_gbbbbbg_", "_gbbbbbg_", "_gbbbbbg_",
                                        "_rgggggr_", "_________"}));
  }
  // Tiling a 4 x 1 frame whose centre is two pixels: the tiles start at the centre part's left edge.
  Paint(AImage->Texture(), 4, 1, [](Integer X, Integer) {
    return X == 0 ? clRed : X == 1 ? clLime : X == 2 ? clBlue : clYellow;
  });
  AImage->Margins()->SetMargin(TRect(1, 0, 1, 0));
  AImage->SetStretch(smTile);
  Surface S(11, 2, kPaper);
  AElement->Draw(DC(S), TRect(1, 0, 10, 2));
  const auto ATileLegend = {
      std::pair<TColor, char>{clRed, 'r'}, {clLime, 'g'}, {clBlue, 'b'}, {clYellow, 'y'}, {kPaper, '_'}};
  EXPECT_EQ(S.Rows(TRect(0, 0, 11, 2), ATileLegend),
            (std::vector<std::string>{"_rgbgbgbgy_", "_rgbgbgbgy_"}));
}

TEST(kxSkinDrawing, NoResizeDrawsTheFrameCentredAtTheScaledSize) {
  SkinFixture F;
  TkxSkinElement* AElement = F.Add(u"Glyph");
  PaintStrip(AElement->Image()->Texture(), 10, 10, {clRed});
  AElement->Image()->SetStretch(smNoResize);
  AElement->Image()->Margins()->SetMargin(TRect(3, 3, 3, 3));
  struct Case {
    int Dpi;
    TRect Expected; // worked by hand: the 96-dpi size 10 scaled, centred in (0, 0, 40, 40)
  };
  const Case kCases[] = {{96, TRect(15, 15, 25, 25)}, {144, TRect(12, 12, 27, 27)}};
  for (const Case& K : kCases) {
    ScopedDpi ADpi(K.Dpi);
    Surface S(40, 40, kPaper);
    AElement->Draw(DC(S), TRect(0, 0, 40, 40));
    // Inside the frame everything is red; outside it nothing was touched.
    const TRect R = K.Expected;
    EXPECT_EQ(S.Count(clRed, gxRectInflate(R, -1)), (R.Width() - 2) * (R.Height() - 2)) << K.Dpi;
    EXPECT_EQ(CountOtherOutside(S, R, kPaper), 0) << K.Dpi;
  }
}

// A frame scaled up keeps every edge: a 10-pixel frame ringed by one lime pixel, drawn at 144 dpi into
// the 15 pixels the painter sized for it, shows lime on all four outer lines, drawn into a 32-bit bitmap
// or into a bitmap compatible with the screen alike.
TEST(kxSkinDrawing, NoResizeDrawsTheWholeFrameIntoTheScaledRectangle) {
  SkinFixture F;
  TkxSkinElement* AElement = F.Add(u"Glyph");
  Paint(AElement->Image()->Texture(), 10, 10,
        [](Integer X, Integer Y) { return X == 0 || Y == 0 || X == 9 || Y == 9 ? clLime : clRed; });
  AElement->Image()->SetStretch(smNoResize);
  struct Case {
    int Dpi;
    bool ScreenCompatible;
    TRect Frame; // the 96-dpi size 10 scaled, centred in (2, 2, 22, 22)
  };
  const Case kCases[] = {{96, false, TRect(7, 7, 17, 17)},
                         {96, true, TRect(7, 7, 17, 17)},
                         {144, false, TRect(4, 4, 19, 19)},
                         {144, true, TRect(4, 4, 19, 19)}};
  for (const Case& K : kCases) {
    SCOPED_TRACE(testing::Message() << K.Dpi << (K.ScreenCompatible ? " screen" : " bitmap"));
    ScopedDpi ADpi(K.Dpi);
    Surface S(24, 24, kPaper);
    const TRect R(2, 2, 22, 22);
    if (K.ScreenCompatible) {
      HDC AScreen = GetDC(nullptr);
      HDC AMemDC = CreateCompatibleDC(AScreen);
      HBITMAP ABitmap = CreateCompatibleBitmap(AScreen, S.Width(), S.Height());
      HGDIOBJ AOld = SelectObject(AMemDC, ABitmap);
      BitBlt(AMemDC, 0, 0, S.Width(), S.Height(), DC(S), 0, 0, SRCCOPY);
      AElement->Draw(AMemDC, R);
      BitBlt(DC(S), 0, 0, S.Width(), S.Height(), AMemDC, 0, 0, SRCCOPY);
      SelectObject(AMemDC, AOld);
      DeleteObject(ABitmap);
      DeleteDC(AMemDC);
      ReleaseDC(nullptr, AScreen);
    } else {
      AElement->Draw(DC(S), R);
    }
    const TRect A = K.Frame;
    const Integer W = A.Width(), H = A.Height();
    EXPECT_EQ(S.Count(clLime, TRect(A.Left, A.Top, A.Right, A.Top + 1)), W);
    EXPECT_EQ(S.Count(clLime, TRect(A.Left, A.Bottom - 1, A.Right, A.Bottom)), W);
    EXPECT_EQ(S.Count(clLime, TRect(A.Left, A.Top, A.Left + 1, A.Bottom)), H);
    EXPECT_EQ(S.Count(clLime, TRect(A.Right - 1, A.Top, A.Right, A.Bottom)), H);
    EXPECT_EQ(S.Count(clRed, gxRectInflate(A, -2)), (W - 4) * (H - 4));
    EXPECT_EQ(CountOtherOutside(S, A, kPaper), 0);
  }
}

TEST(kxSkinDrawing, AlternateAttributesReplaceTheImageByTheImageSet) {
  ImageSetGuard AGuard;
  SkinFixture F;
  auto MakeElement = [&](const String& AName, bool AWithImage) {
    TkxSkinElement* E = F.Add(AName);
    if (AWithImage) PaintStrip(E->Image()->Texture(), 2, 2, {clRed});
    auto* A = static_cast<TkxSkinAlternateImageAttributes*>(
        E->Properties()->Add(u"AlternateImage1Normal", TkxSkinAlternateImageAttributes::StaticClass()));
    A->SetGradientBeginColor(clBlue);
    return E;
  };
  TkxSkinElement* AWithImage = MakeElement(u"WithImage", true);
  TkxSkinElement* AWithout = MakeElement(u"Without", false);
  TkxSkinElement* ABare = F.Add(u"Bare");
  struct Case {
    TkxSkinElement* Element;
    TkxSkinImageSet Set;
    Integer Index;
    TkxSkinElementState State;
    TColor Expected;
  };
  const Case kCases[] = {
      {AWithImage, imsDefault, 0, esNormal, clRed},    {AWithImage, imsOriginal, 0, esNormal, clRed},
      {AWithImage, imsAlternate, 0, esNormal, clBlue}, {AWithImage, imsAlternate, 3, esHot, clBlue},
      {AWithout, imsOriginal, 0, esNormal, clBlue},    {AWithout, imsDefault, 2, esPressed, clBlue},
      {ABare, imsAlternate, 0, esNormal, kPaper},
  };
  for (const Case& K : kCases) {
    kxSkinsUseImageSet = K.Set;
    Surface S(4, 4, kPaper);
    K.Element->Draw(DC(S), TRect(0, 0, 4, 4), K.Index, K.State);
    EXPECT_EQ(S.Count(K.Expected), 16) << K.Element->Name().size() << " " << K.Set;
  }

  // A canvas with few colours takes the attributes unless the original set is asked for.
  struct LowCase {
    TkxSkinImageSet Set;
    bool LowColors;
    bool Expected;
  };
  const LowCase kLowCases[] = {{imsDefault, true, true},
                               {imsDefault, false, false},
                               {imsOriginal, true, false},
                               {imsAlternate, false, true},
                               {imsAlternate, true, true}};
  for (const LowCase& K : kLowCases) {
    kxSkinsUseImageSet = K.Set;
    TkxSkinAlternateImageAttributes* AFound = nullptr;
    EXPECT_EQ(AWithImage->CanUseAlternateImageSet(0, esNormal, K.LowColors, AFound), K.Expected)
        << K.Set << " " << K.LowColors;
    EXPECT_EQ(AFound != nullptr, K.Expected);
  }

  // The attributes: gradient inside the content offsets, outer borders, inner borders inside the outer.
  kxSkinsUseImageSet = imsDefault;
  auto* A =
      static_cast<TkxSkinAlternateImageAttributes*>(AWithout->GetPropertyByName(u"AlternateImage1Normal"));
  A->ContentOffsets()->SetRect(TRect(2, 1, 0, 0));
  A->Borders()->Left()->SetColor(clRed);
  A->BordersInner()->Left()->SetColor(clLime);
  A->BordersInner()->Top()->SetColor(clYellow);
  Surface S(6, 3, kPaper);
  AWithout->Draw(DC(S), TRect(0, 0, 6, 3));
  const auto ALegend = {
      std::pair<TColor, char>{clRed, 'r'}, {clLime, 'g'}, {clBlue, 'b'}, {clYellow, 'y'}, {kPaper, '_'}};
  EXPECT_EQ(S.Rows(TRect(0, 0, 6, 3), ALegend), (std::vector<std::string>{"ryyyyy", "rgbbbb", "rgbbbb"}));
}

TEST(kxSkinDrawing, AnElementDrawsFillImageBordersAndGlyphInThatOrder) {
  SkinFixture F;
  TkxSkinElement* AElement = F.Add(u"Button");
  AElement->SetColor(clLime);
  PaintStrip(AElement->Image()->Texture(), 1, 1, {clBlue});
  AElement->Image()->Margins()->SetMargin(TRect(0, 0, 0, 0));
  AElement->Borders()->Top()->SetColor(clRed);
  AElement->Borders()->Right()->SetColor(clYellow);
  AElement->Borders()->Right()->SetThin(2);
  PaintStrip(AElement->Glyph()->Texture(), 1, 1, {clFuchsia});
  AElement->ContentOffset()->SetRect(TRect(1, 1, 3, 1));
  Surface S(7, 4, kPaper);
  AElement->Draw(DC(S), TRect(0, 0, 7, 4));
  const auto ALegend = {
      std::pair<TColor, char>{clRed, 'r'}, {clBlue, 'b'}, {clYellow, 'y'}, {clFuchsia, 'f'}, {clLime, 'g'}};
  EXPECT_EQ(S.Rows(TRect(0, 0, 7, 4), ALegend),
            (std::vector<std::string>{"rrrrryy", "bfffbyy", "bfffbyy", "bbbbbyy"}));

  // An image without a picture draws its gradient inside its margins; the fill shows around it.
  TkxSkinElement* AGradient = F.Add(u"Gradient");
  AGradient->SetColor(clLime);
  AGradient->Image()->SetGradientBeginColor(clRed);
  AGradient->Image()->SetGradientEndColor(clRed);
  AGradient->Image()->Margins()->SetMargin(TRect(1, 1, 2, 0));
  Surface G(5, 3, kPaper);
  AGradient->Draw(DC(G), TRect(0, 0, 5, 3));
  EXPECT_EQ(G.Rows(TRect(0, 0, 5, 3), ALegend), (std::vector<std::string>{"ggggg", "grrgg", "grrgg"}));

  // The stand-in for a missing element: white with a red frame.
  Surface E(5, 4, kPaper);
  kxSkinCheckSkinElement(nullptr)->Draw(DC(E), TRect(0, 0, 5, 4));
  const auto AEmptyLegend = {std::pair<TColor, char>{clRed, 'r'}, {clWhite, 'w'}};
  EXPECT_EQ(E.Rows(TRect(0, 0, 5, 4), AEmptyLegend),
            (std::vector<std::string>{"rrrrr", "rwwwr", "rwwwr", "rrrrr"}));
}

TEST(kxSkinDrawing, TheCacheIsReusedWhenMovedAndRenderedAnewAfterAChange) {
  ImageSetGuard AGuard;
  SkinFixture F;
  TkxSkinElement* AElement = F.Add(u"ScrollBar");
  AElement->SetColor(clRed);
  AElement->SetUseCache(true);
  TkxSkinElementCache* ACache = AElement->Cache();
  Surface S(40, 20, kPaper);
  AElement->Draw(DC(S), TRect(0, 0, 10, 10));
  EXPECT_EQ(ACache->RenderCount(), 1);
  EXPECT_TRUE(ACache->HasOpaqueCache());
  AElement->Draw(DC(S), TRect(20, 5, 30, 15));
  EXPECT_EQ(ACache->RenderCount(), 1);
  EXPECT_EQ(S.Count(clRed), 200);
  EXPECT_EQ(S.BoxOf(clRed), TRect(0, 0, 30, 15));

  // Empty or invisible rectangles leave the cache as it was.
  AElement->Draw(DC(S), TRect(5, 5, 5, 9));
  AElement->Draw(DC(S), TRect(-30, -30, -20, -20));
  EXPECT_EQ(ACache->RenderCount(), 1);
  // The cache keeps the rectangle it rendered for; only the size counts.
  EXPECT_EQ(ACache->Rect(), TRect(0, 0, 10, 10));

  struct Case {
    const char* What;
    std::function<void()> Change;
    TRect Draw;
    TkxSkinElementState State;
  };
  const Case kCases[] = {
      {"colour", [&] { AElement->SetColor(clBlue); }, TRect(20, 5, 30, 15), esNormal},
      {"border", [&] { AElement->Borders()->Left()->SetColor(clLime); }, TRect(20, 5, 30, 15), esNormal},
      {"property", [&] { AElement->Properties()->Add(u"X", TkxSkinIntegerProperty::StaticClass()); },
       TRect(20, 5, 30, 15), esNormal},
      {"state", [] {}, TRect(20, 5, 30, 15), esHot},
      {"size", [] {}, TRect(20, 5, 31, 15), esHot},
      {"image set", [] { kxSkinsUseImageSet = imsOriginal; }, TRect(20, 5, 31, 15), esHot},
      {"dormant", [&] { F.Skin->Dormant(); }, TRect(20, 5, 31, 15), esHot},
  };
  Integer ARenders = 1;
  for (const Case& K : kCases) {
    K.Change();
    AElement->Draw(DC(S), K.Draw, 0, K.State);
    EXPECT_EQ(ACache->RenderCount(), ++ARenders) << K.What;
  }
  EXPECT_EQ(S.Pixel(25, 10), Rgb(clBlue));
  EXPECT_EQ(S.Pixel(20, 10), Rgb(clLime));

  // An element that lets the background through is kept with its alpha and blended where it is drawn.
  TkxSkinElement* AGlass = F.Add(u"Glass");
  PaintStrip(AGlass->Image()->Texture(), 2, 2, {clBlue}, 128);
  AGlass->SetUseCache(true);
  EXPECT_TRUE(AGlass->IsAlphaUsed());
  Surface W(8, 4, clWhite);
  AGlass->Draw(DC(W), TRect(0, 0, 4, 4));
  AGlass->Draw(DC(W), TRect(4, 0, 8, 4));
  EXPECT_TRUE(AGlass->Cache()->HasAlphaCache());
  EXPECT_EQ(AGlass->Cache()->RenderCount(), 1);
  const TColor ABlend = W.Pixel(1, 1);
  EXPECT_EQ(W.Pixel(5, 1), ABlend);
  EXPECT_NEAR(GetRValue(ABlend), 127, 2);
  EXPECT_EQ(GetBValue(ABlend), 255);
  AGlass->SetUseCache(false);
  EXPECT_EQ(AGlass->Cache(), nullptr);
}

namespace {

// A bevelled 16 x 16 button face with a one-pixel outline, a light top-left and a dark bottom-right edge
// and a face that darkens towards the bottom.
TColor BevelPixel(Integer X, Integer Y, TColor AFace) {
  if (X == 0 || Y == 0 || X == 15 || Y == 15) return TColor(0x00604030);
  if (X == 1 || Y == 1) return clWhite;
  if (X == 14 || Y == 14) return TColor(0x00A08070);
  const Integer AShade = Y * 3;
  auto Dim = [AShade](Integer AChannel) { return static_cast<Byte>(std::max(0, AChannel - AShade)); };
  return RGB(Dim(GetRValue(AFace)), Dim(GetGValue(AFace)), Dim(GetBValue(AFace)));
}

// A 12 x 12 frame with a two-pixel border and a centre of diagonal stripes, so that stretching and
// tiling show apart.
TColor StripePixel(Integer X, Integer Y) {
  if (X < 2 || Y < 2 || X >= 10 || Y >= 10) return X < 2 || Y < 2 ? TColor(0x00206020) : TColor(0x00104010);
  return (X + Y) % 4 < 2 ? TColor(0x0080E080) : TColor(0x00F0FFF0);
}

} // namespace

TEST(kxSkinDrawing, GoldenSheetOfASkinMadeInCode) {
  ImageSetGuard AGuard;
  SkinFixture F;
  constexpr TColor kSheet = TColor(0x00F4EEE8);
  Surface S(294, 160, kSheet);

  // Frames by state: two images of {Normal, Hot, Pressed}, drawn in eight states and both images.
  TkxSkinElement* AButton = F.Add(u"Button");
  const TColor kFaces[] = {TColor(0x00E0C8B0), TColor(0x0080E8FF), TColor(0x00C09070),
                           TColor(0x00B0E0B0), TColor(0x0070F0C0), TColor(0x00609060)};
  Paint(AButton->Image()->Texture(), 16 * 6, 16,
        [&](Integer X, Integer Y) { return BevelPixel(X % 16, Y, kFaces[X / 16]); });
  AButton->Image()->SetStates({esNormal, esHot, esPressed});
  AButton->Image()->SetImageCount(2);
  AButton->Image()->Margins()->SetMargin(TRect(3, 3, 3, 3));
  const TkxSkinElementState kStates[] = {esNormal, esHot, esPressed, esDisabled};
  for (Integer I = 0; I < 2; ++I)
    for (Integer J = 0; J < 4; ++J)
      AButton->Draw(DC(S), gxRectBounds(8 + J * 40, 8 + I * 28, 36, 24), I, kStates[J]);

  // Stretch, tile and margins fitted to small targets.
  TkxSkinElement* AStretch = F.Add(u"Stretch");
  Paint(AStretch->Image()->Texture(), 12, 12, StripePixel);
  AStretch->Image()->Margins()->SetMargin(TRect(2, 2, 2, 2));
  TkxSkinElement* ATile = F.Add(u"Tile");
  ATile->Assign(AStretch);
  ATile->Image()->SetStretch(smTile);
  AStretch->Draw(DC(S), gxRectBounds(8, 68, 60, 40));
  ATile->Draw(DC(S), gxRectBounds(76, 68, 60, 40));
  ATile->Draw(DC(S), gxRectBounds(144, 68, 3, 40));
  ATile->Draw(DC(S), gxRectBounds(152, 68, 10, 3));
  AStretch->Draw(DC(S), gxRectBounds(152, 76, 6, 6));
  AButton->Draw(DC(S), gxRectBounds(168, 68, 5, 40), 0, esHot);

  // Borders of four colours and widths around a translucent fill.
  TkxSkinElement* ABorders = F.Add(u"Borders");
  ABorders->SetColor(TColor(0x00FF8000));
  ABorders->SetAlpha(96);
  const TColor kBorderColors[] = {clRed, clLime, clBlue, clFuchsia};
  for (Integer B = 0; B < 4; ++B) {
    ABorders->Borders()->GetBorderByIndex(B)->SetColor(kBorderColors[B]);
    ABorders->Borders()->GetBorderByIndex(B)->SetThin(B + 1);
  }
  ABorders->Draw(DC(S), gxRectBounds(180, 68, 50, 40));

  // Gradients in the four modes, from an image without a picture.
  const TkxSkinGradientMode kModes[] = {gmHorizontal, gmVertical, gmForwardDiagonal, gmBackwardDiagonal};
  for (Integer M = 0; M < 4; ++M) {
    TkxSkinElement* AGradient = F.Add(u"Gradient" + IntToStr(M));
    AGradient->Image()->SetGradientBeginColor(TColor(0x00FFFFFF));
    AGradient->Image()->SetGradientEndColor(TColor(0x00A04000));
    AGradient->Image()->SetGradient(kModes[M]);
    AGradient->Borders()->ResetToDefaults();
    AGradient->Borders()->Bottom()->SetColor(TColor(0x00A04000));
    AGradient->Draw(DC(S), gxRectBounds(8 + M * 44, 116, 40, 36));
  }

  // Alternate attributes: gradient, outer and inner borders, drawn in place of the picture.
  TkxSkinElement* AAlternate = F.Add(u"Alternate");
  auto* A = static_cast<TkxSkinAlternateImageAttributes*>(AAlternate->Properties()->Add(
      u"AlternateImage1Normal", TkxSkinAlternateImageAttributes::StaticClass()));
  A->SetGradientBeginColor(TColor(0x0040C0FF));
  A->SetGradientEndColor(TColor(0x000060C0));
  A->SetGradient(gmVertical);
  A->ContentOffsets()->SetRect(TRect(2, 2, 2, 2));
  for (Integer B = 0; B < 4; ++B) {
    A->Borders()->GetBorderByIndex(B)->SetColor(TColor(0x00003060));
    A->BordersInner()->GetBorderByIndex(B)->SetColor(TColor(0x00B0F0FF));
  }
  AAlternate->Draw(DC(S), gxRectBounds(188, 116, 50, 36));

  // A glyph at its own size, centred in the content of a filled element with a border.
  TkxSkinElement* AGlyph = F.Add(u"Glyph");
  AGlyph->SetColor(TColor(0x00FFF8F0));
  AGlyph->Borders()->Left()->SetColor(TColor(0x00806040));
  AGlyph->Borders()->Left()->SetThin(4);
  AGlyph->ContentOffset()->SetRect(TRect(4, 0, 0, 0));
  Paint(AGlyph->Glyph()->Texture(), 9, 9, [](Integer X, Integer Y) {
    return (X == 4 || Y == 4 || X == Y || X + Y == 8) ? TColor(0x00202080) : TColor(0x00FFF8F0);
  });
  AGlyph->Glyph()->SetStretch(smNoResize);
  AGlyph->Draw(DC(S), gxRectBounds(246, 116, 40, 36));

  // The stand-in for a missing element.
  kxSkinCheckSkinElement(nullptr)->Draw(DC(S), gxRectBounds(246, 68, 40, 40));

  EXPECT_TRUE(kxtest::MatchesGolden(S.Image(), "kxSkinsCoreDrawing_sheet.png"));
}
