// The Standard, Enhanced and Flat paint styles: which class the manager chooses, their metrics, check marks,
// the Flat gripper's stripes and the Flat close cross, pixel by pixel at 96 and 144 DPI.
#include "ui/bars/kxBarStdPainters.h"
#include "BarsPainterSupport.h"
#include "platform/window/KxHeadless.h"

using namespace barstest;

namespace {

class BarStdPainters : public PainterFixture {};

TEST_F(BarStdPainters, PainterChoiceByStyleAndLookAndFeel) {
  struct Case {
    TkxBarManagerStyle Style;
    TgxLookAndFeelKind Kind;
    bool Native, VisualStyles;
    TkxBarRealPaintStyle Real;
    const char* Class; // nullptr: a style whose painter unit is not part of this library
  } const kCases[] = {
      // Worked from the choice rules.
      {bmsStandard, lfUltraFlat, false, true, rpsStandard, "TkxBarStandardPainter"},
      {bmsEnhanced, lfStandard, false, true, rpsEnhanced, "TkxBarEnhancedPainter"},
      {bmsFlat, lfStandard, false, true, rpsFlat, "TkxBarFlatPainter"},
      {bmsXP, lfStandard, false, false, rpsEnhanced, "TkxBarEnhancedPainter"},
      {bmsXP, lfStandard, false, true, rpsXP, "TkxBarXPPainter"},
      {bmsOffice11, lfStandard, false, true, rpsOffice11, "TkxBarOffice11Painter"},
      {bmsUseLookAndFeel, lfStandard, false, true, rpsStandard, "TkxBarStandardPainter"},
      {bmsUseLookAndFeel, lfFlat, false, true, rpsEnhanced, "TkxBarEnhancedPainter"},
      {bmsUseLookAndFeel, lfUltraFlat, false, true, rpsFlat, "TkxBarFlatPainter"},
      {bmsUseLookAndFeel, lfOffice11, false, true, rpsOffice11, "TkxBarOffice11Painter"},
      // Native without visual styles falls to the kind: flat is Enhanced, not Flat.
      {bmsUseLookAndFeel, lfFlat, true, false, rpsEnhanced, "TkxBarEnhancedPainter"},
      {bmsUseLookAndFeel, lfFlat, true, true, rpsXP, "TkxBarXPPainter"},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(&C - kCases);
    paintertest::ScopedVisualStyles Styles(C.VisualStyles);
    Manager->SetStyle(C.Style);
    Manager->LookAndFeel()->SetKind(C.Kind);
    Manager->LookAndFeel()->SetNativeStyle(C.Native);
    EXPECT_EQ(Manager->GetRealPaintStyle(), C.Real);
    TClass Cls = Manager->GetPainterClass();
    if (C.Class) {
      ASSERT_NE(Cls, nullptr) << C.Class;
      EXPECT_EQ(std::string(Cls->Name), C.Class);
    }
  }
  // The skin style paints as Standard until a skin painter unit says otherwise.
  EXPECT_EQ(kxBarSkinPainterClass, TkxBarStandardPainter::StaticClass());
}

TEST_F(BarStdPainters, Metrics) {
  struct Case {
    TClass Painter;
    int Dpi;
    Integer Fingers, BeforeFingers, ArrowWidth, LargeArrowWidth, HorSize, TopSize, BottomSize, BeginGroup,
        BeginGroupSide, MenuGroupIndent, Border, MenuItemHeight;
    bool HotTrack, QuickCustomizing, Small16;
  } const kCases[] = {
      // Worked by hand: grip 3 scaled (5 at 144 DPI, MulDiv rounding half away); the manager's arrow widths
      // 11 and 13.
      {TkxBarStandardPainter::StaticClass(), 96, 9, 2, 11, 13, 4, 2, 1, 6, 2, 2, 2, 19, false, false, false},
      {TkxBarEnhancedPainter::StaticClass(), 96, 6, 1, 11, 13, 4, 2, 1, 6, 2, 12, 2, 19, false, true, false},
      {TkxBarFlatPainter::StaticClass(), 96, 6, 1, 10, 12, 0, 0, 0, 5, 2, 8, 1, 20, true, true, true},
      {TkxBarStandardPainter::StaticClass(), 144, 13, 2, 11, 13, 4, 2, 1, 6, 2, 2, 2, 19, false, false,
       false},
      {TkxBarEnhancedPainter::StaticClass(), 144, 8, 1, 11, 13, 4, 2, 1, 6, 2, 12, 2, 19, false, true, false},
      {TkxBarFlatPainter::StaticClass(), 144, 8, 1, 10, 12, 0, 0, 0, 5, 2, 8, 1, 20, true, true, true},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(&C - kCases);
    paintertest::ScopedDpi Dpi(C.Dpi);
    TkxBarPainter* P = PainterOf(C.Painter);
    EXPECT_EQ(P->FingersSize(Toolbar), C.Fingers);
    EXPECT_EQ(P->BeforeFingersSize(), C.BeforeFingers);
    EXPECT_EQ(P->RealButtonArrowWidth(Manager), C.ArrowWidth);
    EXPECT_EQ(P->RealLargeButtonArrowWidth(Manager), C.LargeArrowWidth);
    EXPECT_EQ(P->BarHorSize(), C.HorSize);
    EXPECT_EQ(P->BarTopSize(), C.TopSize);
    EXPECT_EQ(P->BarBottomSize(), C.BottomSize);
    EXPECT_EQ(P->BarBeginGroupSize(), C.BeginGroup);
    EXPECT_EQ(P->BarBeginGroupSideSize(), C.BeginGroupSide);
    EXPECT_EQ(P->SubMenuBeginGroupIndent(), C.MenuGroupIndent);
    EXPECT_EQ(P->GetBorderSize(), C.Border);
    EXPECT_EQ(P->SubMenuControlNormalItemHeight(), C.MenuItemHeight);
    EXPECT_EQ(P->BarAllowHotTrack(), C.HotTrack);
    EXPECT_EQ(P->BarAllowQuickCustomizing(), C.QuickCustomizing);
    EXPECT_EQ(P->BarIsBarSmall(Toolbar, {0, 0, 50, 16}), C.Small16);
  }
  // The Flat menu's mark arrow: 14 gives 5, made even to 4; 12 and 13 give 4.
  TkxBarPainter* Flat = Painter<TkxBarFlatPainter>();
  for (const auto& [Mark, Arrow] : {std::pair{14, 4}, {12, 4}, {13, 4}, {18, 6}, {9, 2}})
    EXPECT_EQ(Flat->SubMenuControlMarkArrowSize(Mark), Arrow) << Mark;
}

// The check mark of a checked menu item without an image, its strokes leaving out their end points.
TEST_F(BarStdPainters, CheckMarks) {
  const COLORREF Shadow = GetSysColor(COLOR_BTNSHADOW), Highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
  // Later entries win where two colours are the same (the highlight is white).
  const std::vector<std::pair<COLORREF, char>> Legend = {{kPaper, '.'},   {Shadow, 'd'},   {Highlight, 'h'},
                                                         {0x000000, 'k'}, {0xFFFFFF, 'w'}, {0xC0C0C0, 's'}};
  struct Case {
    TClass Painter;
    bool Enabled;
    const char* Rows; // x 0 to 11, y 0 to 9; worked by hand from the strokes at (2, 2)
  } const kCases[] = {
      {TkxBarStandardPainter::StaticClass(), true,
       "............\n"
       "............\n"
       ".........s..\n"
       "........skw.\n"
       "...s...skkw.\n"
       "..wks.skkw..\n"
       "..wkkskkw...\n"
       "...wkkkw....\n"
       "....wkw.....\n"
       ".....w......\n"},
      {TkxBarFlatPainter::StaticClass(), true,
       "............\n"
       "............\n"
       ".........k..\n"
       "........kk..\n"
       "...k...kk...\n"
       "...kk.kk....\n"
       "....kkk.....\n"
       ".....k......\n"
       "............\n"
       "............\n"},
      {TkxBarFlatPainter::StaticClass(), false,
       "............\n"
       "............\n"
       "............\n"
       ".........d..\n"
       "........dd..\n"
       "...d...dd...\n"
       "...dd.dd....\n"
       "....ddd.....\n"
       ".....d......\n"
       "............\n"},
  };
  class TDisabled : public TkxBarItemControl {
   public:
    bool GetEnabled() const override { return false; }
  };
  auto* Disabled = New<TDisabled>(nullptr);
  for (const Case& C : kCases) {
    SCOPED_TRACE(&C - kCases);
    TSurface S(12, 10);
    PainterOf(C.Painter)->DrawGlyphCheckMark(C.Enabled ? Control : Disabled, S.DC(), 2, 2, 1);
    EXPECT_EQ(S.Rows({0, 0, 12, 10}, Legend), C.Rows);
  }
  Disabled->Free();
}

// A checked menu item without a glyph: its cell shows the check mark over the downed background, whose
// pattern keeps its own colours whatever text and background colours the DC holds (black on white here).
TEST_F(BarStdPainters, ACheckedItemWithoutAGlyphShowsItsMark) {
  const TClass kPainters[] = {TkxBarStandardPainter::StaticClass(), TkxBarEnhancedPainter::StaticClass(),
                              TkxBarFlatPainter::StaticClass()};
  Control->SetParent(Menu);
  const TRect Cell{0, 0, 19, 19};
  const auto Blacks = [&](const TSurface& S) {
    int N = 0;
    for (Integer Y = Cell.Top; Y < Cell.Bottom; ++Y)
      for (Integer X = Cell.Left; X < Cell.Right; ++X)
        N += S.Px(X, Y) == 0x000000;
    return N;
  };
  for (TClass Class : kPainters) {
    SCOPED_TRACE(Class->Name);
    TkxBarPainter* P = PainterOf(Class);
    TSurface Mark(19, 19), Item(19, 19);
    P->DrawGlyphEmptyImage(Control, Mark.DC(), TRect{1, 1, 18, 18}, ptMenu, true);
    SetTextColor(Item.DC(), 0x000000);
    SetBkColor(Item.DC(), 0xFFFFFF);
    P->DrawGlyphAndBkgnd(Control, Item.DC(), Cell, TRect{2, 2, 17, 17}, ptMenu, nullptr, nullptr, -1, true,
                         false, true, false, false, false, false, false);
    EXPECT_GT(Blacks(Mark), 5);
    EXPECT_EQ(Blacks(Item), Blacks(Mark));
  }
}

// The Flat gripper of a movable docked toolbar: stripes across its length from its start, shadow first.
TEST_F(BarStdPainters, FlatGripperStripes) {
  TkxBar* B = Bar(u"Tools");
  Toolbar->SetBar(B);
  const COLORREF Shadow = GetSysColor(COLOR_BTNSHADOW), Toolbar_ = 0x0000FF00;
  HBRUSH ToolbarBrush = CreateSolidBrush(Toolbar_);
  for (int Dpi : {96, 144})
    for (TkxBarDockingStyle Dock : {dsTop, dsLeft}) {
      SCOPED_TRACE(Dpi * 10 + Dock);
      paintertest::ScopedDpi Scoped(Dpi);
      B->SetDockingStyle(Dock);
      const bool Horz = Dock == dsTop;
      TSurface S(40, 40);
      // 15 across the bar: the gripper runs from 5 to 10 (2 of frames and 3 of shortening each side).
      const TRect R = Horz ? TRect{0, 0, 40, 15} : TRect{0, 0, 15, 40};
      Painter<TkxBarFlatPainter>()->BarDrawDockedBarBorder(Toolbar, S.DC(), R, ToolbarBrush);
      const Integer G = Dpi == 96 ? 3 : 5;
      for (Integer Along = 0; Along < 15; ++Along)
        for (Integer Across = 2; Across <= 3 + G; ++Across) {
          const Integer X = Horz ? Across : Along, Y = Horz ? Along : Across;
          COLORREF Want = kPaper;
          if (Along >= 5 && Along < 10 && Across >= 3 && Across < 3 + G)
            Want = (Along - 5) % 2 == 0 ? Shadow : Toolbar_;
          if (Along < 2 || Along >= 13) continue; // the frame and its rounded corners
          EXPECT_EQ(S.Px(X, Y), Want) << X << "," << Y;
        }
    }
  DeleteObject(ToolbarBrush);
  Toolbar->SetBar(nullptr);
}

// The Flat close button's cross: two pixels thick, as tall as it is wide less one, each stroke without its
// end point.
TEST_F(BarStdPainters, FlatCloseCross) {
  TkxBarPainter* P = Painter<TkxBarFlatPainter>();
  Toolbar->SetPainter(P);
  TSurface S(16, 16);
  P->BarDrawCloseButton(Toolbar, S.DC(), {0, 0, 16, 16});
  const COLORREF Face = static_cast<COLORREF>(ColorToRGB(Toolbar->GetCaptionBkColor()));
  const COLORREF Cross = GetSysColor(COLOR_CAPTIONTEXT);
  ASSERT_NE(Face, Cross);
  // Worked by hand: R shrinks to (3, 4, 13, 12), its width 10 gives a bottom of 13.
  EXPECT_EQ(S.Rows({2, 3, 14, 14}, {{Face, '.'}, {Cross, 'x'}}), "............\n"
                                                                 ".xx......xx.\n"
                                                                 "..xx....xx..\n"
                                                                 "...xx..xx...\n"
                                                                 "....xxxx....\n"
                                                                 ".....xx.....\n"
                                                                 "....xxxx....\n"
                                                                 "...xx..xx...\n"
                                                                 "..xx....xx..\n"
                                                                 ".xx......xx.\n"
                                                                 "............\n");
  Toolbar->SetPainter(nullptr);
}

} // namespace

namespace {

// The Flat frame of a control whose popup is open stays open along the strip where the popup joins it; the
// strip gets the owner brush.
TEST_F(BarStdPainters, FlatOwnerBorderOpenAlongTheLink) {
  TkxBarPainter* P = Painter<TkxBarFlatPainter>();
  Toolbar->SetPainter(P);
  Form->SetBounds(100, 100, 200, 150);
  Menu->SetParent(Form);
  Menu->SetBounds(10, 30, 60, 40);
  Menu->HandleNeeded();
  ASSERT_TRUE(Menu->HandleAllocated());
  // The popup meets its owner along the owner's bottom row, from x 10 to 29 of the owner's client area; the
  // strip is in screen coordinates, taken back to the owner's client area, or to the DC's origin (0, 0 for a
  // memory DC) when the popup has no owner control.
  POINT Origin{0, 0};
  ClientToScreen(Form->Handle(), &Origin);
  for (bool HasOwner : {true, false}) {
    SCOPED_TRACE(HasOwner);
    Menu->FOwnerControl = HasOwner ? Form : nullptr;
    const TPoint O = HasOwner ? TPoint{Origin.x, Origin.y} : TPoint{0, 0};
    Menu->FOwnerLinkBounds = {O.X + 10, O.Y + 19, O.X + 30, O.Y + 20};
    TSurface S(40, 20);
    static_cast<TkxBarFlatPainter*>(P)->BarDrawBarControlOwnerBorder(Toolbar, S.DC(), {0, 0, 40, 20}, nullptr,
                                                                     Menu);
    const COLORREF Border = Manager->FlatToolbarsBorderColor(), Owner = Manager->FlatToolbarsColor();
    ASSERT_NE(Border, Owner);
    for (Integer X = 0; X < 40; ++X) {
      EXPECT_EQ(S.Px(X, 0), Border) << X;
      EXPECT_EQ(S.Px(X, 19), X >= 10 && X < 30 ? Owner : Border) << X;
    }
    for (Integer Y = 1; Y < 19; ++Y) {
      EXPECT_EQ(S.Px(0, Y), Border) << Y;
      EXPECT_EQ(S.Px(39, Y), Border) << Y;
      EXPECT_EQ(S.Px(20, Y), kPaper) << Y;
    }
  }
  // Without an owner control, on a window DC of a bordered window: the strip is taken back to the window's
  // corner, not its client area's one pixel in.
  Menu->FOwnerControl = nullptr;
  WNDCLASSW Class{};
  Class.lpfnWndProc = DefWindowProcW;
  Class.lpszClassName = u"FlatOwnerBorderTest";
  RegisterClassW(&Class);
  HWND Wnd = CreateWindowExW(0, Class.lpszClassName, u"", WS_POPUP | WS_BORDER | WS_VISIBLE, 300, 200, 60, 40,
                             nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(Wnd, nullptr);
  Menu->FOwnerLinkBounds = {310, 219, 330, 220};
  HDC DC = GetWindowDC(Wnd);
  static_cast<TkxBarFlatPainter*>(P)->BarDrawBarControlOwnerBorder(Toolbar, DC, {0, 0, 40, 20}, nullptr,
                                                                   Menu);
  ReleaseDC(Wnd, DC);
  const COLORREF Border = Manager->FlatToolbarsBorderColor(), Owner = Manager->FlatToolbarsColor();
  for (Integer X = 0; X < 40; ++X)
    EXPECT_EQ(KxHeadlessWindowPixel(Wnd, X, 19), X >= 10 && X < 30 ? Owner : Border) << X;
  DestroyWindow(Wnd);
  Toolbar->SetPainter(nullptr);
}

} // namespace

namespace {

// One chevron of a horizontal toolbar's mark at offset 3: the plain one of two strokes, a pixel higher on a
// small bar (client height below 17), and Standard's embossed one.
TEST_F(BarStdPainters, MarkChevrons) {
  const COLORREF Text = GetSysColor(COLOR_BTNTEXT), Highlight = GetSysColor(COLOR_BTNHIGHLIGHT),
                 Shadow = GetSysColor(COLOR_BTNSHADOW);
  const std::vector<std::pair<COLORREF, char>> Legend = {
      {kPaper, '.'}, {Text, 'k'}, {Highlight, 'h'}, {Shadow, 's'}};
  struct Case {
    TClass Painter;
    Integer BarHeight;
    const char* Rows; // x 1 to 7, y 0 to 9; worked by hand from the strokes, end points left out
  } const kCases[] = {
      {TkxBarPainter::StaticClass(), 17,
       ".......\n.......\n.......\n.......\n..kk...\n...kk..\n....kk.\n...kk..\n..kk...\n.......\n"},
      {TkxBarPainter::StaticClass(), 16,
       ".......\n.......\n.......\n..kk...\n...kk..\n....kk.\n...kk..\n..kk...\n.......\n.......\n"},
      {TkxBarStandardPainter::StaticClass(), 16,
       ".......\n.hs....\n..hs...\n...hs..\n....sh.\n...sh..\n..sh...\n..h....\n.......\n.......\n"},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(&C - kCases);
    TSurface S(10, 10);
    PainterOf(C.Painter)->BarDrawMarkAtPos(Toolbar, S.DC(), {0, 0, 11, C.BarHeight}, 3);
    EXPECT_EQ(S.Rows({1, 0, 8, 10}, Legend), C.Rows);
  }
}

} // namespace

namespace {

// A movable horizontal Standard toolbar has two grip bars, each GripperSize wide, the second right of the
// first; both stay out of the clip region, so the background painted afterwards leaves them alone. One that
// cannot move has none.
TEST_F(BarStdPainters, StandardFingers) {
  const COLORREF Highlight = GetSysColor(COLOR_BTNHIGHLIGHT), Shadow = GetSysColor(COLOR_BTNSHADOW),
                 Face = GetSysColor(COLOR_BTNFACE), After = 0x0000FF00;
  const std::vector<std::pair<COLORREF, char>> Legend = {
      {kPaper, '.'}, {Highlight, 'h'}, {Shadow, 's'}, {Face, 'f'}, {After, 'a'}};
  TkxBarPainter* P = Painter<TkxBarStandardPainter>();
  HBRUSH Background = CreateSolidBrush(After);
  for (bool Movable : {true, false}) {
    SCOPED_TRACE(Movable);
    Toolbar->FCanMoving = Movable;
    TSurface S(30, 20);
    P->BarDrawDockedBarBorder(Toolbar, S.DC(), {0, 0, 30, 20}, nullptr);
    RECT Inside{2, 2, 28, 18};
    FillRect(S.DC(), &Inside, Background);
    SelectClipRgn(S.DC(), nullptr); // pixels outside the clip region read as invalid
    // Worked by hand: inside the border (2, 2, 28, 18) the fingers start 2 further, 3 wide each; a row in
    // their middle, x 3 to 11.
    EXPECT_EQ(S.Rows({3, 9, 12, 10}, Legend), Movable ? "ahfshfsaa\n" : "aaaaaaaaa\n");
    if (Movable) {
      EXPECT_EQ(S.Px(4, 17), Highlight);
    }
  }
  DeleteObject(Background);
}

} // namespace

namespace {

// The Flat detach caption's grip strip is 33 wide even on a narrower caption, centred with the odd pixel on
// the right, its rows alternating from the first.
TEST_F(BarStdPainters, FlatDetachCaptionStrip) {
  const COLORREF Shadow = GetSysColor(COLOR_BTNSHADOW), Flat = Manager->FlatToolbarsColor();
  TSurface S(48, 8);
  Painter<TkxBarFlatPainter>()->SubMenuControlDrawDetachCaption(Menu, S.DC(), {10, 0, 30, 8});
  // Worked by hand: (33 - 20) div 2 = 6, so the strip runs from x 4 to 36, rows 1 to 6.
  for (Integer Y = 0; Y < 8; ++Y)
    for (Integer X = 0; X < 48; ++X) {
      COLORREF Want = X >= 10 && X < 30 ? Flat : kPaper;
      if (Y >= 1 && Y < 7 && (Y - 1) % 2 == 0 && X >= 4 && X < 37) Want = Shadow;
      EXPECT_EQ(S.Px(X, Y), Want) << X << "," << Y;
    }
}

} // namespace
