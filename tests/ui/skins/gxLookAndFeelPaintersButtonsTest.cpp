// The painter base's buttons, check boxes, toggle switches, scroll-bar parts, size grips and the band of
// popup windows: metrics at two screen resolutions and in touch mode, worked pixel values, the calls the
// defaults pass on, and golden sheets.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/gdi/WinGDI.h"
#include "platform/window/WinUser.h"
#include "tests/support/GoldenImage.h"
#include "tests/ui/skins/PainterTestSupport.h"
#include "ui/foundation/kxGDIPlusClasses.h"
#include "ui/skins/gxLookAndFeelPainters.h"
#include "ui/skins/gxLookAndFeelPaintersResources.h"
#include "ui/skins/gxLookAndFeels.h"

namespace {

using paintertest::Rgb;
using paintertest::ScopedDpi;
using paintertest::Surface;

class TouchModeGuard {
 public:
  TouchModeGuard() { gxIsTouchModeEnabled = true; }
  ~TouchModeGuard() { gxIsTouchModeEnabled = false; }
};

// The base painter, made once.
TgxCustomLookAndFeelPainter* Painter() {
  static TOwned<TgxCustomLookAndFeelPainter> APainter = MakeOwned<TgxCustomLookAndFeelPainter>();
  return APainter.get();
}

TEST(gxPainterButtonMetrics, ScaledAndTouchableSizes) {
  using Probe = std::function<TSize(TgxCustomLookAndFeelPainter*)>;
  auto Square = [](Integer V) { return TSize(V, V); };
  struct Case {
    const char* Name;
    Probe Measure;
    TSize At96, At144, TouchAt96;
  };
  const Case kCases[] = {
      {"GroupExpandButtonSize",
       [&](auto* P) { return Square(P->GroupExpandButtonSize()); },
       {15, 15},
       {23, 23},
       {15, 15}},
      {"GetZoomInButtonSize", [](auto* P) { return P->GetZoomInButtonSize(); }, {15, 15}, {23, 23}, {15, 15}},
      {"NavigatorButtonMinSize",
       [](auto* P) { return P->NavigatorButtonMinSize(); },
       {17, 19},
       {26, 29},
       {17, 19}},
      {"GetBackButtonSize", [](auto* P) { return P->GetBackButtonSize(); }, {30, 30}, {45, 45}, {30, 30}},
      {"SizeGripSize", [](auto* P) { return P->SizeGripSize(); }, {16, 16}, {24, 24}, {16, 16}},
      {"PopupPanelSize", [&](auto* P) { return Square(P->PopupPanelSize()); }, {21, 21}, {28, 28}, {33, 33}},
      {"SmallCloseButtonSize",
       [](auto* P) { return P->SmallCloseButtonSize(); },
       {14, 15},
       {14, 15},
       {27, 27}},
      {"CheckButtonSize", [](auto* P) { return P->CheckButtonSize(); }, {13, 13}, {20, 20}, {13, 13}},
      {"CheckButtonAreaSize", [](auto* P) { return P->CheckButtonAreaSize(); }, {13, 13}, {20, 20}, {27, 27}},
      {"ExpandButtonAreaSize",
       [&](auto* P) { return Square(P->ExpandButtonAreaSize()); },
       {0, 0},
       {0, 0},
       {0, 0}},
      {"RadioButtonSize", [](auto* P) { return P->RadioButtonSize(); }, {12, 12}, {18, 18}, {12, 12}},
  };
  for (const Case& C : kCases) {
    {
      ScopedDpi A(96);
      EXPECT_EQ(C.Measure(Painter()), C.At96) << C.Name;
      TouchModeGuard T;
      EXPECT_EQ(C.Measure(Painter()), C.TouchAt96) << C.Name << " in touch mode";
    }
    ScopedDpi B(144);
    EXPECT_EQ(C.Measure(Painter()), C.At144) << C.Name << " at 144 dpi";
  }
}

// The caption sits centred in an even height, one pixel higher again when the button is low: the same
// pixels as the text drawn centred in the rectangle that rule gives. The font heights make each rule
// move the caption (an odd height matters with an odd text height, the low rule with an even one).
TEST(gxPainterButtons, CaptionRectangleAtOddAndShortHeights) {
  struct Case {
    TRect R;
    TgxButtonState State;
    Integer FontHeight; // 0: the canvas's own (13 pixels of text), -12: 14 pixels
    TRect TextRect;
  };
  const Case kCases[] = {
      {TRect(0, 0, 70, 24), gxbsNormal, 0, TRect(0, 0, 70, 24)},
      {TRect(0, 0, 70, 21), gxbsNormal, 0, TRect(0, 0, 70, 20)},
      {TRect(0, 0, 70, 19), gxbsDisabled, 0, TRect(0, 0, 70, 18)},
      {TRect(0, 0, 70, 16), gxbsHot, -12, TRect(0, -1, 70, 16)},
      {TRect(0, 0, 70, 15), gxbsPressed, -12, TRect(0, -1, 70, 14)},
  };
  for (const Case& C : kCases) {
    // The button, and the caption drawn by hand in the text rectangle and in the whole rectangle.
    Surface A(70, 24, clWhite), B(70, 24, clWhite), Naive(70, 24, clWhite);
    for (Surface* S : {&A, &B, &Naive})
      if (C.FontHeight != 0) S->Canvas()->Font()->SetHeight(C.FontHeight);
    Painter()->DrawButton(A.Canvas(), C.R, u"&Go", C.State);
    for (auto [S, R] : {std::pair{&B, C.TextRect}, std::pair{&Naive, C.R}}) {
      S->Canvas()->FillRect(C.R, clBtnFace);
      S->Canvas()->Font()->SetColor(C.State == gxbsDisabled ? clBtnShadow : clBtnText);
      S->Canvas()->Brush()->SetStyle(bsClear);
      S->Canvas()->DrawTexT(u"&Go", R, gxtfHCenter | gxtfVCenter | gxtfShowPrefix | gxtfSingleLine,
                            C.State != gxbsDisabled);
    }
    EXPECT_EQ(A.Image().Pixels, B.Image().Pixels) << C.R.Height() << " high, state " << C.State;
    if (!(C.TextRect == C.R)) { // the case tells the rule apart from no rule
      EXPECT_NE(B.Image().Pixels, Naive.Image().Pixels) << C.R.Height() << " high";
    }
    EXPECT_LT(A.Count(clBtnFace), C.R.Width() * C.R.Height()); // a caption was drawn
    EXPECT_EQ(A.Canvas()->Brush()->Style(), bsSolid);
  }
  // Colours given are used as they are.
  Surface C(70, 24, clWhite);
  Painter()->DrawButton(C.Canvas(), TRect(0, 0, 70, 24), u"", gxbsNormal, true, clRed, clBlue);
  EXPECT_EQ(C.Count(clRed), 70 * 24);
}

// The worked tick of a 13 x 13 box: w = 11, h = 9, cx = 5, yb = 9; strokes (1, 5)-(5, 9)-(12, 0), three
// rows thick.
TEST(gxPainterCheckBoxes, TickAndFill) {
  const TRect R(0, 0, 13, 13);
  Surface A(13, 13, clRed);
  Painter()->DrawCheck(A.Canvas(), R, gxbsNormal, cbsChecked, clBlack);
  EXPECT_EQ(A.BoxOf(clBlack), TRect(1, 1, 12, 12));
  for (const TPoint P : {TPoint(1, 5), TPoint(1, 7), TPoint(5, 9), TPoint(5, 11), TPoint(11, 1)})
    EXPECT_EQ(A.Pixel(P.X, P.Y), Rgb(clBlack)) << P.X << "," << P.Y;
  EXPECT_EQ(A.Pixel(0, 0), Rgb(clWindow)); // the solid brush filled the box first
  EXPECT_EQ(A.Count(clRed), 0);

  // A clear brush leaves the background; grayed draws the same tick; unchecked only fills.
  Surface B(13, 13, clRed);
  B.Canvas()->Brush()->SetStyle(bsClear);
  Painter()->DrawCheck(B.Canvas(), R, gxbsNormal, cbsGrayed, clBlack);
  B.Canvas()->Brush()->SetStyle(bsSolid);
  EXPECT_EQ(B.Count(clBlack), A.Count(clBlack));
  EXPECT_EQ(B.Count(clRed), 13 * 13 - A.Count(clBlack));
  Surface C(13, 13, clRed);
  Painter()->DrawCheck(C.Canvas(), R, gxbsHot, false, clBlack);
  EXPECT_EQ(C.Count(clWindow), 13 * 13);

  // The check button: inset by the border size, grayed on the face colour with a gray mark.
  Surface D(17, 17, clRed);
  Painter()->DrawCheckButton(D.Canvas(), TRect(0, 0, 17, 17), gxbsNormal, cbsGrayed);
  EXPECT_EQ(D.BoxOf(clBtnFace), TRect(2, 2, 15, 15));
  EXPECT_EQ(D.Count(clGrayText), A.Count(clBlack));
  EXPECT_EQ(D.Count(clRed), 17 * 17 - 13 * 13);
}

TEST(gxPainterCheckBoxes, ButtonColourByStateAndCheckState) {
  struct Case {
    TgxButtonState State;
    TgxCheckBoxState Check;
    TColor Color;
  };
  const Case kCases[] = {
      {gxbsNormal, cbsUnchecked, clWindow},  {gxbsNormal, cbsGrayed, clBtnFace},
      {gxbsHot, cbsGrayed, clWindow},        {gxbsPressed, cbsChecked, clBtnFace},
      {gxbsDisabled, cbsChecked, clBtnFace}, {gxbsDefault, cbsGrayed, clWindow},
  };
  for (const Case& C : kCases)
    EXPECT_EQ(Painter()->CheckButtonColor(C.State, C.Check), C.Color);
}

// A painter whose switch states are plain colours, counting its calls.
class TSwitchPainter : public TgxCustomLookAndFeelPainter {
  KX_CLASS(TSwitchPainter, TgxCustomLookAndFeelPainter)
 public:
  Integer Calls = 0;
  void DrawToggleSwitchState(TgxCanvas* ACanvas, const TRect& R, TgxButtonState, bool AChecked) override {
    ++Calls;
    ACanvas->FillRect(R, AChecked ? clRed : clBlue);
  }
};

TEST(gxPainterToggleSwitch, SplitsAtTheThumbsCentre) {
  struct Case {
    TRect Thumb;
    Integer Calls, RedColumns; // the track's columns in the checked look, from the left
  };
  const Case kCases[] = {
      {TRect(0, 0, 20, 10), 1, 0},   // at the left end: unchecked only
      {TRect(20, 0, 40, 10), 1, 40}, // at the right end: checked only
      {TRect(10, 0, 30, 10), 2, 20},
      {TRect(3, 0, 24, 10), 2, 13},
  };
  for (const Case& C : kCases) {
    TOwned<TSwitchPainter> P = MakeOwned<TSwitchPainter>();
    Surface A(44, 10, clWhite);
    P->DrawToggleSwitch(A.Canvas(), TRect(2, 0, 42, 10), gxbsNormal,
                        TRect(C.Thumb.Left + 2, 0, C.Thumb.Right + 2, 10));
    EXPECT_EQ(P->Calls, C.Calls);
    EXPECT_EQ(A.Count(clRed), C.RedColumns * 10) << C.Thumb.Left;
    EXPECT_EQ(A.Count(clBlue), (40 - C.RedColumns) * 10) << C.Thumb.Left;
    if (C.RedColumns > 0) {
      EXPECT_EQ(A.BoxOf(clRed), TRect(2, 0, 2 + C.RedColumns, 10));
    }
    EXPECT_EQ(A.Count(clWhite), 2 * 2 * 10); // nothing outside the switch
  }
}

// A painter that records the scroll-bar parts it is asked for.
class TPartsPainter : public TgxCustomLookAndFeelPainter {
  KX_CLASS(TPartsPainter, TgxCustomLookAndFeelPainter)
 public:
  std::vector<std::string> Seen;
  void DrawScrollBarPart(TgxCanvas*, bool AHorizontal, const TRect& R, TgxScrollBarPart APart,
                         TgxButtonState AState) override {
    Seen.push_back(std::string(AHorizontal ? "h" : "v") + " part " + std::to_string(APart) + " state " +
                   std::to_string(AState) + " w" + std::to_string(R.Width()));
  }
};

TEST(gxPainterScrollBars, BackgroundAndSlidersAreScrollBarParts) {
  TOwned<TPartsPainter> P = MakeOwned<TPartsPainter>();
  Surface A(20, 20);
  P->DrawScrollBarBackground(A.Canvas(), TRect(0, 0, 20, 8), true);
  P->DrawScrollBarBackground(A.Canvas(), TRect(0, 0, 8, 20), false);
  for (TgxArrowDirection D : {adUp, adDown, adLeft, adRight})
    P->DrawSliderButton(A.Canvas(), TRect(0, 0, 5, 5), D, gxbsHot);
  const std::vector<std::string> kExpected = {
      "h part 4 state 1 w20", "v part 4 state 1 w8", "v part 1 state 2 w5",
      "v part 2 state 2 w5",  "h part 1 state 2 w5", "h part 2 state 2 w5",
  };
  EXPECT_EQ(P->Seen, kExpected);
  EXPECT_EQ(P->ScrollBarMinimalThumbSize(true), 8);
  EXPECT_EQ(P->SliderButtonSize(adLeft), P->SizeGripSize());
}

// The lower-right grip is the system frame control itself; the other corners are its turns.
TEST(gxPainterSizeGrip, SystemGripTurnedToTheCorners) {
  Surface A(16, 16, clWhite), B(16, 16, clWhite);
  Painter()->DrawSizeGrip(A.Canvas(), TRect(0, 0, 16, 16), clBtnFace, coBottomRight);
  RECT R{0, 0, 16, 16};
  DrawFrameControl(B.Canvas()->Handle(), &R, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
  EXPECT_EQ(A.Image().Pixels, B.Image().Pixels);
  Surface C(16, 16, clWhite);
  Painter()->DrawSizeGrip(C.Canvas(), TRect(0, 0, 16, 16), clBtnFace, coTopLeft);
  for (Integer Y = 0; Y < 16; ++Y)
    for (Integer X = 0; X < 16; ++X)
      ASSERT_EQ(C.Pixel(X, Y), A.Pixel(15 - X, 15 - Y)) << X << "," << Y;
}

// Which frame of the search glyph each state shows: a default button shows the normal one.
TEST(gxPainterButtons, SearchGlyphFrameByState) {
  TkxSmartImage* AImage = Painter()->GetSearchButtonGlyph();
  ASSERT_TRUE(AImage && !AImage->Empty());
  ASSERT_EQ(AImage->GetSize(), TSize(11, 44));
  struct Case {
    TgxButtonState State;
    Integer Frame;
  };
  const Case kCases[] = {
      {gxbsDefault, 0}, {gxbsNormal, 0}, {gxbsHot, 1}, {gxbsPressed, 2}, {gxbsDisabled, 3}};
  for (const Case& C : kCases) {
    Surface A(21, 15, clWhite), B(21, 15, clWhite);
    Painter()->DrawSearchEditButtonGlyph(A.Canvas(), TRect(0, 0, 21, 15), C.State);
    AImage->StretchDraw(B.Canvas()->Handle(), TRect(5, 2, 16, 13),
                        TRect(0, 11 * C.Frame, 11, 11 * C.Frame + 11));
    EXPECT_EQ(A.Image().Pixels, B.Image().Pixels) << "state " << C.State;
    EXPECT_LT(A.Count(clWhite), 21 * 15) << "state " << C.State;
  }
}

TEST(gxPainterPopupPanel, LayoutOfTheBand) {
  struct Case {
    TkxCorner Corner;
    TRect PanelBorders;
    Integer PanelHeight;
    bool ShowClose, ShowGrip;
    TRect Client, Panel, Grip, Close;
  };
  // A 200 x 100 window with one-pixel borders; the band is 21 high (PopupPanelSize), the grip 16 x 16,
  // the close button 14 x 15.
  const Case kCases[] = {
      {coBottomRight, TRect(0, 1, 0, 0), 0, true, true, TRect(1, 1, 199, 78), TRect(1, 78, 199, 99),
       TRect(181, 81, 197, 97), TRect(4, 81, 18, 96)},
      {coTopLeft, TRect(0, 0, 0, 1), 0, true, true, TRect(1, 22, 199, 99), TRect(1, 1, 199, 22),
       TRect(3, 3, 19, 19), TRect(182, 3, 196, 18)},
      {coBottomLeft, TRect(0, 1, 0, 0), 0, false, true, TRect(1, 1, 199, 78), TRect(1, 78, 199, 99),
       TRect(3, 81, 19, 97), TRect()},
      {coTopRight, TRect(), 30, false, false, TRect(1, 31, 199, 99), TRect(1, 1, 199, 31), TRect(), TRect()},
  };
  for (const Case& C : kCases) {
    TRect AClient(0, 0, 200, 100), APanel, AGrip, AClose;
    Painter()->CalculatePopupPanelClientRect(AClient, APanel, AGrip, AClose, C.Corner, TRect(1, 1, 1, 1),
                                             C.PanelBorders, C.PanelHeight, C.ShowClose, C.ShowGrip);
    EXPECT_EQ(AClient, C.Client) << "corner " << C.Corner;
    EXPECT_EQ(APanel, C.Panel) << "corner " << C.Corner;
    EXPECT_EQ(AGrip, C.Grip) << "corner " << C.Corner;
    EXPECT_EQ(AClose, C.Close) << "corner " << C.Corner;
  }
}

TEST(gxPainterPopupPanel, BandBordersGripAndCloseButton) {
  Surface A(120, 21, clRed);
  const TRect ABand(0, 0, 120, 21), AGrip(102, 3, 118, 19), AClose(3, 4, 17, 19);
  Painter()->DrawPopupPanelBand(A.Canvas(), ABand, AGrip, AClose, coBottomRight, gxbsNormal, TgxBorders{bTop},
                                clBlue, true, true);
  EXPECT_EQ(A.BoxOf(clBlue), TRect(0, 0, 120, 1)); // the border strip only
  EXPECT_EQ(A.Count(clRed), 0);
  EXPECT_GT(A.Count(clBtnShadow, AGrip), 0); // the grip's lines
  EXPECT_GT(A.Count(clBtnText, AClose), 0);  // the cross
  EXPECT_EQ(A.Count(clBtnText, TRect(20, 1, 100, 21)), 0);
  // The band is taken out of the clip region: later drawing leaves it alone.
  A.Canvas()->FillRect(ABand, clRed);
  EXPECT_EQ(A.Count(clRed), 0);
}

// A sheet of the base's buttons: rows per state (default, normal, hot, pressed, disabled); columns: push
// button, check buttons (unchecked, checked, grayed), group expand button, zoom in and out, small close
// button, back button, search glyph, expand button turned by each angle, the scroll-bar splitter and the
// command-link glyph.
TEST(gxPainterButtons, GoldenButtonsInEachState) {
  Surface A(324, 5 * 26 + 4, clWhite);
  TgxCanvas* C = A.Canvas();
  for (Integer Row = 0; Row < 5; ++Row) {
    const auto S = static_cast<TgxButtonState>(Row);
    const Integer Y = 2 + Row * 26;
    Painter()->DrawButton(C, Bounds(2, Y, 60, 23), u"&Button", S);
    for (Integer K = 0; K < 3; ++K)
      Painter()->DrawCheckButton(C, Bounds(66 + K * 20, Y + 2, 17, 17), S, static_cast<TgxCheckBoxState>(K));
    Painter()->DrawGroupExpandButton(C, Bounds(128, Y + 2, 15, 15), Row % 2 == 0, S);
    Painter()->DrawZoomInButton(C, Bounds(146, Y + 2, 15, 15), S);
    Painter()->DrawZoomOutButton(C, Bounds(164, Y + 2, 15, 15), S);
    Painter()->DrawSmallCloseButton(C, Bounds(182, Y + 2, 14, 15), S);
    Painter()->DrawBackButton(C, Bounds(199, Y, 22, 22), S);
    Painter()->DrawSearchEditButtonGlyph(C, Bounds(224, Y, 15, 22), S);
    const TgxRotationAngle kAngles[] = {ra0, raPlus90, ra180};
    for (Integer K = 0; K < 3; ++K)
      Painter()->DrawExpandButtonEx(C, Bounds(242 + K * 17, Y + 2, 15, 13), S, Row % 2 == 1, kAngles[K]);
    Painter()->DrawScrollBarSplitter(C, Bounds(293, Y, 6, 22), S);
    Painter()->DrawCommandLinkGlyph(C, TPoint(302, Y + 1), S);
  }
  EXPECT_TRUE(kxtest::MatchesGolden(A.Image(), "gxLookAndFeelPaintersButtons_states.png"));
}

// Popup bands in the three looks of the close button, with the grip on either side, and one without a
// grip; below them the size grip of each corner and the two scroll-bar page patterns.
TEST(gxPainterPopupPanel, GoldenBandsGripsAndPagePatterns) {
  Surface A(160, 118, clWhite);
  TgxCanvas* C = A.Canvas();
  const TgxButtonState kStates[] = {gxbsNormal, gxbsHot, gxbsPressed};
  for (Integer I = 0; I < 4; ++I) {
    const TRect ABand = Bounds(2, 2 + I * 24, 156, 21);
    TRect AClient(ABand.Left, ABand.Top - 40, ABand.Right, ABand.Bottom), APanel, AGrip, AClose;
    const TkxCorner ACorner = I == 1 ? coBottomLeft : coBottomRight;
    Painter()->CalculatePopupPanelClientRect(AClient, APanel, AGrip, AClose, ACorner, TRect(),
                                             TRect(0, 1, 0, 0), 0, true, I < 3);
    C->SaveClipRegion();
    Painter()->DrawPopupPanelBand(C, APanel, AGrip, AClose, ACorner, kStates[I % 3], TgxBorders{bTop}, clNavy,
                                  I < 3, true);
    C->RestoreClipRegion();
  }
  const TkxCorner kCorners[] = {coTopLeft, coTopRight, coBottomLeft, coBottomRight};
  for (Integer I = 0; I < 4; ++I)
    Painter()->DrawSizeGrip(C, Bounds(2 + I * 20, 100, 16, 16), clBtnFace, kCorners[I]);
  UpdateScrollBarBitmaps();
  for (Integer I = 0; I < 2; ++I)
    C->FillRect(Bounds(86 + I * 36, 100, 32, 16), StdScrollBitmaps[I]);
  EXPECT_TRUE(kxtest::MatchesGolden(A.Image(), "gxLookAndFeelPaintersButtons_popupband.png"));
}

// A painter whose button face tells the states apart, noting the state of each close button it draws.
class TCloseStatePainter : public TgxCustomLookAndFeelPainter {
  KX_CLASS(TCloseStatePainter, TgxCustomLookAndFeelPainter)
 public:
  std::vector<TgxButtonState> States;
  TColor ButtonColor(TgxButtonState AState) override {
    return AState == gxbsHot ? TColor(0x00F0D0A0) : AState == gxbsPressed ? TColor(0x00A06020) : clBtnFace;
  }
  void DrawSmallCloseButton(TgxCanvas* ACanvas, const TRect& R, TgxButtonState AState) override {
    States.push_back(AState);
    Inherited::DrawSmallCloseButton(ACanvas, R, AState);
  }
};

// A borderless window whose non-client area is a one-pixel frame and a band along its bottom edge, with
// the band's grip and close button kept in screen coordinates.
struct BandWindow {
  static inline TRect Grip, Close;
  HWND Handle = nullptr;

  static LRESULT Proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCCALCSIZE) {
      auto* R = reinterpret_cast<RECT*>(lp); // the first rectangle of NCCALCSIZE_PARAMS as well
      TRect AClient(*R), APanel;
      Painter()->CalculatePopupPanelClientRect(AClient, APanel, Grip, Close, coBottomRight, TRect(1, 1, 1, 1),
                                               TRect(0, 1, 0, 0), 0, true, true);
      *R = AClient;
      return 0;
    }
    if (msg == WM_NCPAINT) return 0; // painted by the test
    return DefWindowProcW(h, msg, wp, lp);
  }

  BandWindow(const TRect& R) {
    static const bool ARegistered = [] {
      WNDCLASSEXW AClass{};
      AClass.cbSize = sizeof AClass;
      AClass.lpfnWndProc = Proc;
      AClass.lpszClassName = u"KxPainterBandWindow";
      return RegisterClassExW(&AClass) != 0;
    }();
    if (ARegistered)
      Handle = CreateWindowExW(0, u"KxPainterBandWindow", u"", WS_POPUP | WS_VISIBLE, R.Left, R.Top,
                               R.Width(), R.Height(), nullptr, nullptr, nullptr, nullptr);
  }
  ~BandWindow() {
    if (Handle) DestroyWindow(Handle);
  }
  // The window's pixels, non-client area included.
  void CopyTo(Surface& ATarget, Integer X, Integer Y) const {
    RECT R{};
    GetWindowRect(Handle, &R);
    HDC DC = GetWindowDC(Handle);
    BitBlt(ATarget.Canvas()->Handle(), X, Y, R.right - R.left, R.bottom - R.top, DC, 0, 0, SRCCOPY);
    ReleaseDC(Handle, DC);
  }
};

// The band of a real window drawn into its non-client area: the frame, the band's border towards the
// client area, and the close button in the state of the mouse.
TEST(gxPainterPopupPanel, NonClientBandOfAWindow) {
  BandWindow W(Bounds(40, 30, 150, 60));
  ASSERT_NE(W.Handle, nullptr);
  RECT AClient{};
  GetClientRect(W.Handle, &AClient);
  EXPECT_EQ(TRect(AClient), TRect(0, 0, 148, 58 - 21));
  // Window coordinates of the grip and the close button.
  const TRect AGrip(W.Grip.Left - 40, W.Grip.Top - 30, W.Grip.Right - 40, W.Grip.Bottom - 30);
  const TRect AClose(W.Close.Left - 40, W.Close.Top - 30, W.Close.Right - 40, W.Close.Bottom - 30);
  EXPECT_EQ(AGrip, TRect(131, 41, 147, 57));
  EXPECT_EQ(AClose, TRect(4, 41, 18, 56));

  struct Case {
    bool Hot, Pressed;
    TgxButtonState State;
  };
  const Case kCases[] = {
      {false, false, gxbsNormal}, {true, false, gxbsHot}, {false, true, gxbsHot}, {true, true, gxbsPressed}};
  TOwned<TCloseStatePainter> P = MakeOwned<TCloseStatePainter>();
  Surface ASheet(4 * 154, 64, clWhite);
  for (Integer I = 0; I < 4; ++I) {
    const Case& C = kCases[I];
    P->DrawPopupNCPanel(W.Handle, C.Hot, C.Pressed, coBottomRight, W.Close, W.Grip, clNavy);
    ASSERT_EQ(P->States.size(), std::size_t(I + 1));
    EXPECT_EQ(P->States.back(), C.State);
    Surface A(150, 60);
    W.CopyTo(A, 0, 0);
    EXPECT_EQ(A.Pixel(0, 0), Rgb(clNavy)); // the frame
    EXPECT_EQ(A.Pixel(149, 59), Rgb(clNavy));
    EXPECT_EQ(A.Count(clNavy, TRect(1, 38, 149, 39)), 148); // the band's edge towards the client area
    EXPECT_EQ(A.Pixel(AClose.Left + 1, AClose.Top + 1), Rgb(P->ButtonColor(C.State)));
    EXPECT_GT(A.Count(clBtnShadow, AGrip), 0);
    W.CopyTo(ASheet, 2 + I * 154, 2);
  }
  EXPECT_TRUE(kxtest::MatchesGolden(ASheet.Image(), "gxLookAndFeelPaintersButtons_ncband.png"));
}

} // namespace
