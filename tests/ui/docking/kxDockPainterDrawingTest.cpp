// What the painters draw, pixel by pixel: the native-style painter with and without the visual-styles
// theme, and the hide bars with their buttons.
#include <functional>

#include <gtest/gtest.h>

#include "tests/ui/docking/DockTestSupport.h"
#include "tests/ui/skins/PainterTestSupport.h"
#include "ui/foundation/kxOffice11.h"

namespace {

using namespace docktest;
using paintertest::Rgb;
using paintertest::Surface;

class DockPainterDrawing : public DockFixture {
 protected:
  using TDraw = std::function<void(TkxDockControlPainter*, TgxCanvas*)>;
  // What the painter draws on a white surface.
  std::vector<TColor> Picture(TkxDockControlPainter* APainter, const TDraw& ADraw) {
    Surface S(64, 48);
    ADraw(APainter, S.Canvas());
    std::vector<TColor> APixels;
    for (Integer Y = 0; Y < S.Height(); ++Y)
      for (Integer X = 0; X < S.Width(); ++X)
        APixels.push_back(S.Pixel(X, Y));
    return APixels;
  }
  // A button on a bar at APosition: two sections of 20 pixels along the bar, the first expanded.
  TkxDockSiteHideBarButton* MakeButton(TkxCustomDockControl* AControl, TkxAutoHidePosition APosition) {
    auto* B = New<TkxDockSiteHideBarButton>(AControl);
    const bool AUpright = APosition == ahpLeft || APosition == ahpRight;
    for (Integer I = 0; I < 2; ++I) {
      TkxDockSiteHideBarButtonSection* S = B->AddSection(AControl);
      S->SetBounds(AUpright ? TRect(10, 8 + 20 * I, 30, 28 + 20 * I)
                            : TRect(8 + 20 * I, 10, 28 + 20 * I, 30));
      S->SetExpanded(I == 0);
    }
    return B;
  }
};

TEST_F(DockPainterDrawing, WithoutTheThemeTheNativePainterDrawsAsTheStandardOne) {
  TTestPanel* A = MakePanel(u"Panel", 150, 100);
  A->DockTo(Root, dtLeft, -1);
  const TRect R(4, 4, 60, 44);
  std::vector<std::pair<std::string, TDraw>> AElements = {
      {"border", [&](auto* P, auto* C) { P->DrawBorder(C, R); }},
      {"active caption", [&](auto* P, auto* C) { P->DrawCaption(C, R, true); }},
      {"inactive caption", [&](auto* P, auto* C) { P->DrawCaption(C, R, false); }},
      {"separator", [&](auto* P, auto* C) { P->DrawCaptionSeparator(C, R); }},
      {"caption text", [&](auto* P, auto* C) { P->DrawCaptionText(C, R, true); }},
      {"client", [&](auto* P, auto* C) { P->DrawClient(C, R); }},
  };
  for (TgxButtonState AState : {gxbsNormal, gxbsHot, gxbsPressed, gxbsDisabled}) {
    const std::string S = "state " + std::to_string(AState);
    const TRect B(10, 10, 24, 24);
    AElements.push_back(
        {"close, " + S, [=](auto* P, auto* C) { P->DrawCaptionCloseButton(C, B, true, AState); }});
    AElements.push_back(
        {"pin, " + S, [=](auto* P, auto* C) { P->DrawCaptionHideButton(C, B, true, false, AState); }});
    AElements.push_back(
        {"lying pin, " + S, [=](auto* P, auto* C) { P->DrawCaptionHideButton(C, B, true, true, AState); }});
    AElements.push_back({"maximize, " + S,
                         [=](auto* P, auto* C) { P->DrawCaptionMaximizeButton(C, B, true, false, AState); }});
    AElements.push_back(
        {"restore, " + S, [=](auto* P, auto* C) { P->DrawCaptionMaximizeButton(C, B, true, true, AState); }});
    AElements.push_back(
        {"scroll, " + S, [=](auto* P, auto* C) { P->DrawHideBarScrollButton(C, B, AState, adUp); }});
  }
  for (TkxAutoHidePosition APos : {ahpLeft, ahpTop, ahpRight, ahpBottom}) {
    const std::string S = "position " + std::to_string(APos);
    AElements.push_back({"hide bar, " + S, [=](auto* P, auto* C) { P->DrawHideBar(C, R, APos); }});
    AElements.push_back({"hide-bar button, " + S, [=, this](auto* P, auto* C) {
                           TkxDockSiteHideBarButton* B = MakeButton(A, APos);
                           P->DrawHideBarButton(C, B, APos);
                           B->Free();
                         }});
  }

  auto* AStandard = New<TkxDockControlPainter>(static_cast<TkxCustomDockControl*>(A));
  auto* ANative = New<TkxDockControlXPPainter>(static_cast<TkxCustomDockControl*>(A));
  {
    paintertest::ScopedVisualStyles AOff(false);
    for (const auto& [AName, ADraw] : AElements)
      EXPECT_EQ(Picture(ANative, ADraw), Picture(AStandard, ADraw)) << AName;
    EXPECT_TRUE(ANative->CanVerticalCaption());
    EXPECT_FALSE(ANative->NeedRedrawOnResize());
    EXPECT_EQ(ANative->GetCaptionButtonSize(), AStandard->GetCaptionButtonSize());
    EXPECT_EQ(ANative->GetCaptionHeight(), AStandard->GetCaptionHeight());
    EXPECT_EQ(ANative->GetHideBarScrollButtonSize(), AStandard->GetHideBarScrollButtonSize());
  }
  // With the theme every element has a look of its own.
  paintertest::ScopedVisualStyles AOn(true);
  for (const auto& [AName, ADraw] : AElements) {
    if (AName.rfind("caption text", 0) == 0 || AName.rfind("hide-bar button", 0) == 0) continue;
    EXPECT_NE(Picture(ANative, ADraw), Picture(AStandard, ADraw)) << AName;
  }
  ANative->Free();
  AStandard->Free();
}

TEST_F(DockPainterDrawing, NativeSizesWithTheThemeFollowTheDpi) {
  TTestPanel* A = MakePanel(u"Panel");
  A->Font()->SetSize(8);
  paintertest::ScopedVisualStyles AOn(true);
  struct Case {
    int Dpi;
    Integer Button, Caption, Scroll;
  };
  // Worked by hand: a glyph of 10 with borders of 2 each side, the caption max(8 + 2 x 7, 2 x 2 + no
  // image), a scroll button of 17; at 144 dpi each pixel value times 3/2 rounded half away from zero
  // (the font size is in points and stays 8).
  const Case kCases[] = {{96, 14, 22, 17}, {144, 21, 29, 26}};
  for (const Case& C : kCases) {
    paintertest::ScopedDpi ADpi(C.Dpi);
    auto* P = New<TkxDockControlXPPainter>(static_cast<TkxCustomDockControl*>(A));
    EXPECT_EQ(P->GetCaptionButtonSize(), TSize(C.Button, C.Button)) << C.Dpi;
    EXPECT_EQ(P->GetCaptionHeight(), C.Caption) << C.Dpi;
    EXPECT_EQ(P->GetHideBarScrollButtonSize(), TSize(C.Scroll, C.Scroll)) << C.Dpi;
    EXPECT_FALSE(P->CanVerticalCaption());
    EXPECT_TRUE(P->NeedRedrawOnResize());
    P->Free();
  }
}

// The lines round a hide-bar button: the side facing the dock edge stays open. Each case gives the colour
// at the middle of the button's left, top, right and bottom edge ('-' the bar's own colour, 'L' light-
// light, 'D' dark, 'd' dark-dark, 'F' the button's fill).
TEST_F(DockPainterDrawing, HideBarButtonsAreOpenTowardsTheDockEdge) {
  TTestPanel* A = MakePanel(u"Panel");
  A->SetColor(RGB(200, 200, 200));
  struct Case {
    bool NET;
    TkxAutoHidePosition Position;
    const char* Edges;
  };
  const Case kCases[] = {
      {false, ahpLeft, "-LDD"},   {false, ahpTop, "L-DD"},   {false, ahpRight, "LL-D"},
      {false, ahpBottom, "LLD-"}, {true, ahpLeft, "FDDD"},   {true, ahpTop, "DFDD"},
      {true, ahpRight, "DDFD"},   {true, ahpBottom, "DDDF"},
  };
  const TColor C = RGB(200, 200, 200);
  auto* AStandard = New<TkxDockControlPainter>(static_cast<TkxCustomDockControl*>(A));
  auto* ANET = New<TkxDockControlNETPainter>(static_cast<TkxCustomDockControl*>(A));
  const TColor ABar = RGB(1, 2, 3);
  for (const Case& K : kCases) {
    SCOPED_TRACE(std::string(K.NET ? "NET " : "standard ") + std::to_string(K.Position));
    TkxDockControlPainter* P = K.NET ? static_cast<TkxDockControlPainter*>(ANET) : AStandard;
    Surface S(64, 64, ABar);
    TkxDockSiteHideBarButton* B = MakeButton(A, K.Position);
    P->DrawHideBarButton(S.Canvas(), B, K.Position);
    const TRect R = B->Bounds();
    const TPoint AMiddles[] = {{R.Left, (R.Top + R.Bottom) / 2 + 1},
                               {(R.Left + R.Right) / 2 + 1, R.Top},
                               {R.Right - 1, (R.Top + R.Bottom) / 2 + 1},
                               {(R.Left + R.Right) / 2 + 1, R.Bottom - 1}};
    for (size_t I = 0; I < 4; ++I) {
      const TColor AExpected = K.Edges[I] == '-'   ? ABar
                               : K.Edges[I] == 'L' ? TkxDockControlPainter::LightLightColor(C)
                               : K.Edges[I] == 'D' ? TkxDockControlPainter::DarkColor(C)
                                                   : C;
      EXPECT_EQ(S.Pixel(AMiddles[I].X, AMiddles[I].Y), Rgb(AExpected)) << "edge " << I;
    }
    // The first section ends in a separator: dark across the bar.
    const TRect F = B->Sections(0)->Bounds();
    const bool AUpright = K.Position == ahpLeft || K.Position == ahpRight;
    const TPoint ASeparator = AUpright ? TPoint(F.Left + 5, F.Bottom - 1) : TPoint(F.Right - 1, F.Top + 5);
    EXPECT_EQ(S.Pixel(ASeparator.X, ASeparator.Y), Rgb(TkxDockControlPainter::DarkColor(C)));
    B->Free();
  }
  ANET->Free();
  AStandard->Free();
}

// The bars themselves: the NET and Office painters mark the outer edge with a strip as wide as the
// vertical interval (2), the standard painter fills the bar alone.
TEST_F(DockPainterDrawing, HideBarsMarkTheirOuterEdge) {
  TTestPanel* A = MakePanel(u"Panel");
  A->SetColor(RGB(200, 200, 200));
  RefreshOffice11Colors();
  auto* AStandard = New<TkxDockControlPainter>(static_cast<TkxCustomDockControl*>(A));
  auto* ANET = New<TkxDockControlNETPainter>(static_cast<TkxCustomDockControl*>(A));
  auto* AOffice = New<TkxDockControlOfficePainter>(static_cast<TkxCustomDockControl*>(A));
  struct Case {
    TkxDockControlPainter* Painter;
    TkxAutoHidePosition Position;
    TPoint InStrip, Inside;
    TColor Strip, Bar;
  };
  const TColor ANETBack = RGB(235, 235, 235);
  const Case kCases[] = {
      {AStandard, ahpLeft, {0, 10}, {5, 10}, RGB(200, 200, 200), RGB(200, 200, 200)},
      {ANET, ahpLeft, {1, 10}, {2, 10}, RGB(200, 200, 200), ANETBack},
      {ANET, ahpTop, {10, 1}, {10, 2}, RGB(200, 200, 200), ANETBack},
      {ANET, ahpRight, {38, 10}, {37, 10}, RGB(200, 200, 200), ANETBack},
      {ANET, ahpBottom, {10, 38}, {10, 37}, RGB(200, 200, 200), ANETBack},
      {AOffice, ahpLeft, {1, 10}, {2, 10}, kxOffice11DockColor1, kxOffice11ToolbarsColor2},
      {AOffice, ahpRight, {38, 10}, {37, 10}, kxOffice11DockColor2, kxOffice11ToolbarsColor1},
  };
  for (const Case& K : kCases) {
    SCOPED_TRACE(std::to_string(&K - kCases));
    Surface S(40, 40);
    K.Painter->DrawHideBar(S.Canvas(), TRect(0, 0, 40, 40), K.Position);
    EXPECT_EQ(S.Pixel(K.InStrip.X, K.InStrip.Y), Rgb(K.Strip));
    EXPECT_EQ(S.Pixel(K.Inside.X, K.Inside.Y), Rgb(K.Bar));
  }
  AOffice->Free();
  ANET->Free();
  AStandard->Free();
}

} // namespace
