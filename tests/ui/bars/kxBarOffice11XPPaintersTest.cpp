// The Office 11 and XP paint styles: their metrics and colours, the XP metrics measured from the theme (and
// what stands in for those the theme cannot measure), the Office 11 detach caption, the XP MDI buttons
// and the lines between the rows of an XP dock.
#include "BarsPainterSupport.h"
#include "BarsToolbarGallery.h"
#include "platform/window/UxTheme.h"
#include "ui/bars/kxBarOffice11Painter.h"
#include "ui/bars/kxBarXPPainter.h"
#include "ui/foundation/kxCore.h"

using namespace barstest;

namespace {

class BarOffice11XPPainters : public PainterFixture {};

TEST_F(BarOffice11XPPainters, Office11MetricsAndMainMenuBorders) {
  auto* P = Painter<TkxBarOffice11Painter>();
  EXPECT_EQ(P->BeforeFingersSize(), 3);
  EXPECT_EQ(P->BarBeforeFingersIndent(), 2);
  EXPECT_EQ(P->EmptyFingersSize(), 2);
  EXPECT_EQ(P->BorderSizeX(), 3);
  EXPECT_EQ(P->BorderSizeY(), 3);
  EXPECT_EQ(P->ComboBoxArrowWidth(Toolbar, 8), 13);
  {
    // The combo's arrow follows the DPI as the rest of the bar does.
    paintertest::ScopedDpi Scale(144);
    EXPECT_EQ(P->ComboBoxArrowWidth(Toolbar, 8), 20);
  }
  EXPECT_TRUE(P->SubMenuControlHasBand());
  // A docked toolbar that cannot be moved keeps the 2-pixel start band.
  TkxBar* B = Bar(u"Fixed");
  Toolbar->SetBar(B);
  B->SetControl(Toolbar);
  Toolbar->FCanMoving = false;
  EXPECT_EQ(P->BarFingersSize(B), 2);
  Toolbar->FCanMoving = true;
  EXPECT_EQ(P->BarFingersSize(B), P->FingersSize(Toolbar));

  // The main menu's borders lie along its length; other bars keep the Flat painter's.
  const struct {
    bool MainMenu;
    TkxBarDockingStyle Style;
    TRect Want;
  } kCases[] = {{true, dsTop, {0, 2, 0, 2}},  {true, dsBottom, {0, 2, 0, 2}},
                {true, dsLeft, {2, 0, 2, 0}}, {true, dsRight, {2, 0, 2, 0}},
                {true, dsNone, {2, 0, 2, 0}}, {false, dsTop, {}},
                {false, dsLeft, {}}};
  for (const auto& C : kCases) {
    SCOPED_TRACE(&C - kCases);
    B->SetIsMainMenu(C.MainMenu);
    TRect R{9, 9, 9, 9}, Flat{9, 9, 9, 9};
    P->BarBorderSizes(B, C.Style, R);
    Painter<TkxBarFlatPainter>()->BarBorderSizes(B, C.Style, Flat);
    EXPECT_EQ(R, C.MainMenu ? C.Want : Flat);
  }
  B->SetControl(nullptr);
  Toolbar->SetBar(nullptr);
}

// What lies under an item in a menu is the menu's own background, icon column included, in every style;
// so is an Office 11 glyph cell of an item without a glyph (it was white over the gradient column).
TEST_F(BarOffice11XPPainters, MenuItemBackgroundIsTheMenusOwn) {
  Control->SetParent(Menu);
  Menu->FTextSize = 20;
  const TRect R{0, 0, 60, 20};
  auto Row = [&](const TSurface& S) {
    std::string Colours;
    for (Integer X = 0; X < R.Right; ++X)
      Colours += std::to_string(S.Px(X, 10)) + " ";
    return Colours;
  };
  for (TkxBarManagerStyle Style : {bmsStandard, bmsEnhanced, bmsFlat, bmsOffice11, bmsXP}) {
    SCOPED_TRACE(Style);
    Manager->SetStyle(Style);
    TkxBarPainter* P = Menu->Painter();
    ASSERT_NE(P, nullptr);
    const HBRUSH Brush = Menu->GetToolbarBrush();
    TSurface Own(R.Right, R.Bottom), Item(R.Right, R.Bottom);
    P->SubMenuControlDrawBackground(Menu, Own.Canvas(), R, Brush, clNone);
    P->DrawBackground(Control, Item.DC(), R, Brush, false);
    EXPECT_EQ(Row(Item), Row(Own));
    if (Style != bmsOffice11) continue;
    const Integer Column = Menu->GetIconAreaSize();
    ASSERT_GT(Column, 4);
    const TRect Cell{0, 0, Column, R.Bottom};
    TSurface Glyph(R.Right, R.Bottom);
    P->DrawGlyphBorder(Control, Glyph.DC(),
                       P->GlyphBkgndBrush(Control, ptMenu, true, false, false, false, false, false, false),
                       false, Cell, ptMenu, true, false, false, false, false, false);
    EXPECT_EQ(Glyph.Px(Column / 2, 10), Own.Px(Column / 2, 10));
    EXPECT_NE(Glyph.Px(Column / 2, 10), 0xFFFFFFu);
  }
}

// A separator's caption in an Office 11 menu lies on a band of the icon column's darker colour (it lay on
// the menu's white); the item keeps its own background afterwards.
TEST_F(BarOffice11XPPainters, Office11SeparatorCaptionOnTheBand) {
  Control->SetParent(Menu);
  Manager->SetStyle(bmsOffice11);
  auto* P = Painter<TkxBarOffice11Painter>();
  TSurface S(60, 20);
  TkxBarSeparatorControlDrawParams Params;
  Params.Create(Control);
  Params.Canvas = S.Canvas();
  Params.PaintType = ptMenu;
  P->DrawSeparatorGlyphAndCaption(&Params, {0, 0, 60, 20});
  EXPECT_EQ(S.Px(50, 10), static_cast<COLORREF>(ColorToRGB(kxOffice11MenuIndentColor2)));
  EXPECT_EQ(Control->FBkBrush, nullptr);
}

// The gradient of a selected or pressed item; pressed alone with two equal ends gives the flat pressed
// colour.
TEST_F(BarOffice11XPPainters, Office11SelectedColors) {
  const TColor Saved[] = {kxOffice11SelectedColor1, kxOffice11SelectedColor2, kxOffice11SelectedDownColor1,
                          kxOffice11SelectedDownColor2, kxOffice11DownedColor};
  kxOffice11SelectedColor1 = 0x000001;
  kxOffice11SelectedColor2 = 0x000002;
  kxOffice11DownedColor = 0x000005;
  const struct {
    TColor Down1, Down2;
    bool Down, Selected;
    TColor Want1, Want2;
  } kCases[] = {
      {0x03, 0x04, false, true, 0x01, 0x02}, {0x03, 0x04, false, false, 0x01, 0x02},
      {0x03, 0x04, true, true, 0x04, 0x03},  {0x03, 0x04, true, false, 0x03, 0x04},
      {0x03, 0x03, true, false, 0x05, 0x05}, {0x03, 0x03, true, true, 0x03, 0x03},
  };
  for (const auto& C : kCases) {
    SCOPED_TRACE(&C - kCases);
    kxOffice11SelectedDownColor1 = C.Down1;
    kxOffice11SelectedDownColor2 = C.Down2;
    TColor A = clNone, Z = clNone;
    TkxBarOffice11Painter::GetSelectedColors(Control, C.Down, C.Selected, A, Z);
    EXPECT_EQ(A, C.Want1);
    EXPECT_EQ(Z, C.Want2);
  }
  kxOffice11SelectedColor1 = Saved[0];
  kxOffice11SelectedColor2 = Saved[1];
  kxOffice11SelectedDownColor1 = Saved[2];
  kxOffice11SelectedDownColor2 = Saved[3];
  kxOffice11DownedColor = Saved[4];
}

// Arrow widths and glyph shifts of the two styles beside the Flat style they are measured against.
TEST_F(BarOffice11XPPainters, ArrowWidthsAndGlyphShifts) {
  paintertest::ScopedVisualStyles Styles(true);
  TkxBarPainter* Base = Painter<TkxBarPainter>();
  const Integer Arrow = Base->RealButtonArrowWidth(Manager), Large = Base->RealLargeButtonArrowWidth(Manager);
  const struct {
    TkxBarPainter* P;
    Integer Arrow, Large, DownShift, DrawDownedShiftDown, DrawDownedShiftUp;
  } kCases[] = {
      {Painter<TkxBarOffice11Painter>(), Arrow - 1, Large - 1, Base->GlyphDownShift(Control),
       Base->GlyphDrawDownedShift(Control, true), Base->GlyphDrawDownedShift(Control, false)},
      {Painter<TkxBarXPPainter>(), Arrow + 3, Large + 3, 1, 0, 1},
  };
  for (const auto& C : kCases) {
    SCOPED_TRACE(&C - kCases);
    EXPECT_EQ(C.P->RealButtonArrowWidth(Manager), C.Arrow);
    EXPECT_EQ(C.P->RealLargeButtonArrowWidth(Manager), C.Large);
    EXPECT_EQ(C.P->GlyphDownShift(Control), C.DownShift);
    EXPECT_EQ(C.P->GlyphDrawDownedShift(Control, true), C.DrawDownedShiftDown);
    EXPECT_EQ(C.P->GlyphDrawDownedShift(Control, false), C.DrawDownedShiftUp);
  }
}

// Each painter made measures the theme again: at 96 and 144 DPI the sizes of the theme's parts; with visual
// styles off nothing can be measured and every metric is the Enhanced painter's, not the last theme's.
TEST_F(BarOffice11XPPainters, XPMetricsFromTheThemeAndTheirFallback) {
  const TkxBarXPPainterParams& M = FkxBarXPPainterParams;
  for (int Dpi : {96, 144}) {
    SCOPED_TRACE(Dpi);
    paintertest::ScopedDpi Scale(Dpi);
    auto S = [Dpi](Integer V) { return MulDiv(V, Dpi, 96); };
    {
      paintertest::ScopedVisualStyles Styles(true);
      CloseAllThemes();
      auto* P = Painter<TkxBarXPPainter>();
      // The theme's own tables: separator 6, small close button 13, split button margins 3, edit margins 1,
      // band gripper 6, status grip 12; the progress chunk stretches across the bar.
      EXPECT_EQ(M.BarBeginGroupSize, S(6));
      EXPECT_EQ(M.BarCloseButtonSize, TSize(S(13), S(13)));
      EXPECT_EQ(M.ButtonBorderHeight, 2 * S(3));
      EXPECT_EQ(M.EditControlBorderOffsets, TRect(S(1), S(1), S(1), S(1)));
      EXPECT_EQ(M.GripperSize, S(6));
      EXPECT_EQ(M.SubMenuControlBeginGroupSize, S(6));
      EXPECT_EQ(M.StatusBarGripSize, TSize(S(12), S(12)));
      EXPECT_EQ(M.ProgressControlBarHeight, 12);
      EXPECT_EQ(M.ComboBoxArrowWidth, IsWinSevenOrLater ? GetSystemMetrics(SM_CYHSCROLL) : S(17));
      EXPECT_EQ(P->FingersSize(Toolbar), S(6) + 2);
      EXPECT_EQ(P->BarBeginGroupSideSize(), (S(6) - 1) / 2);
    }
    paintertest::ScopedVisualStyles Off(false);
    CloseAllThemes();
    auto* P = Painter<TkxBarXPPainter>();
    auto* E = Painter<TkxBarEnhancedPainter>();
    EXPECT_EQ(M.BarBeginGroupSize, E->BarBeginGroupSize());
    EXPECT_EQ(M.BarCloseButtonSize, E->BarCloseButtonSize());
    EXPECT_EQ(M.ButtonBorderHeight, E->GetButtonBorderHeight());
    EXPECT_EQ(M.EditControlBorderOffsets, E->EditControlBorderOffsets(ptHorz));
    EXPECT_EQ(M.GripperSize, E->GripperSize(Toolbar));
    EXPECT_EQ(M.SubMenuControlBeginGroupSize, E->SubMenuControlBeginGroupSize());
    EXPECT_EQ(M.StatusBarGripSize, E->StatusBarGripSize(Manager));
    EXPECT_EQ(M.ProgressControlBarHeight, E->ProgressControlBarHeight(Control));
    EXPECT_EQ(P->ComboBoxArrowWidth(Toolbar, 7), IsWinSevenOrLater ? GetSystemMetrics(SM_CYHSCROLL) : 13);
  }
  CloseAllThemes();
}

// An unselected detach caption 40 pixels wide has its grip dots in the middle 20 pixels, 2 pixels in from
// top and bottom; the rest is the detachable brush.
TEST_F(BarOffice11XPPainters, Office11DetachCaptionDotsInTheMiddle) {
  auto* P = Painter<TkxBarOffice11Painter>();
  TSurface S(40, 12);
  P->SubMenuControlDrawDetachCaption(Menu, S.DC(), {0, 0, 40, 12});
  const COLORREF Back = GetPixel(S.DC(), 0, 0);
  Integer Left = 40, Right = -1, Top = 12, Bottom = -1;
  for (Integer Y = 0; Y < 12; ++Y)
    for (Integer X = 0; X < 40; ++X)
      if (S.Px(X, Y) != Back) {
        Left = std::min(Left, X);
        Right = std::max(Right, X);
        Top = std::min(Top, Y);
        Bottom = std::max(Bottom, Y);
      }
  EXPECT_EQ(Back, static_cast<COLORREF>(ColorToRGB(kxOffice11DetachableColor)));
  EXPECT_GE(Left, 10);
  EXPECT_LT(Right, 30);
  EXPECT_GE(Top, 2);
  EXPECT_LT(Bottom, 10);
  EXPECT_GT(Right - Left, 10); // a run of dots, not one
}

// The XP MDI buttons in states 0 and 3 are the same normal picture; hot, pressed and disabled differ.
TEST_F(BarOffice11XPPainters, XPMDIButtonStates) {
  paintertest::ScopedVisualStyles Styles(true);
  CloseAllThemes();
  auto* P = Painter<TkxBarXPPainter>();
  auto Picture = [&](Integer AState) {
    TSurface S(16, 16);
    P->BarDrawMDIButton(Toolbar, mdibClose, AState, S.DC(), {0, 0, 16, 16});
    return S.Rows({0, 0, 16, 16}, {{0, '0'}, {GetSysColor(COLOR_BTNFACE), 'f'}, {0xFFFFFF, 'w'}}) +
           std::to_string(S.Px(8, 8)) + "/" + std::to_string(S.Px(2, 2));
  };
  const std::string Normal = Picture(0);
  EXPECT_EQ(Picture(3), Normal);
  for (Integer State : {1, 2, 4})
    EXPECT_NE(Picture(State), Normal) << State;
  CloseAllThemes();
}

// An XP menu's group separator: the themed line lies across the band as high as the theme's separator,
// at both DPIs (a band of 6 pixels has no room left once inset by 4 on each side).
TEST_F(BarOffice11XPPainters, XPMenuGroupSeparatorShows) {
  paintertest::ScopedVisualStyles Styles(true);
  Control->SetParent(Menu);
  for (int Dpi : {96, 144}) {
    SCOPED_TRACE(Dpi);
    paintertest::ScopedDpi Scale(Dpi);
    CloseAllThemes();
    auto* P = Painter<TkxBarXPPainter>();
    const Integer H = P->SubMenuControlBeginGroupSize();
    TSurface S(40, H);
    P->SubMenuControlDrawBeginGroup(Menu, Control, S.Canvas(), {0, 0, 40, H});
    int Lines = 0;
    for (Integer Y = 0; Y < H; ++Y)
      Lines += S.Px(20, Y) != GetSysColor(COLOR_BTNFACE) && S.Px(20, Y) != kPaper;
    EXPECT_GT(Lines, 0);
    EXPECT_LT(Lines, H);
  }
  CloseAllThemes();
}

// The XP dock's rows: the top dock's first row has no highlight line and its last no shadow line, the
// status bar's row none, a left dock's only row its shadow, a right dock's only row its highlight.
TEST(BarXPDock, RowLines) {
  paintertest::ScopedVisualStyles Styles(true);
  CloseAllThemes();
  TToolbarGallery G(bmsXP, 20, 20);
  const struct {
    TkxBarDockingStyle Dock;
    Integer Row;
    bool Highlight, Shadow;
  } kCases[] = {{dsTop, 0, false, true},
                {dsTop, 1, true, false},
                {dsBottom, 0, false, false},
                {dsLeft, 0, false, true},
                {dsRight, 0, true, false}};
  for (const auto& C : kCases) {
    SCOPED_TRACE(&C - kCases);
    TkxDockControl* D = G.Dock(C.Dock);
    ASSERT_GT(D->RowCount(), C.Row);
    bool H = false, S = false;
    TkxBarXPPainter::DockRowLines(D, C.Row, H, S);
    EXPECT_EQ(H, C.Highlight);
    EXPECT_EQ(S, C.Shadow);
  }
  // Drawn: the top dock's boundary between its rows is a shadow line over a highlight line.
  TkxDockControl* Top = G.Dock(dsTop);
  ASSERT_EQ(Top->RowCount(), 2);
  const TRect Whole{0, 0, Top->ClientWidth(), Top->ClientHeight()};
  TSurface S(Whole.Width(), Whole.Height());
  G.Painter->DockControlFillBackground(Top, S.DC(), Whole, Whole, Whole, nullptr, clNone);
  const TRect Row0 = Top->GetRectForRow(0), Row1 = Top->GetRectForRow(1);
  const Integer X = Whole.Width() - 2;
  const COLORREF Plain = S.Px(X, (Row0.Top + Row0.Bottom) / 2);
  EXPECT_EQ(S.Px(X, Row0.Top), Plain);
  EXPECT_EQ(S.Px(X, Row0.Bottom - 1), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(S.Px(X, Row1.Top), GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(S.Px(X, Row1.Bottom - 1), Plain);
  CloseAllThemes();
}

} // namespace
