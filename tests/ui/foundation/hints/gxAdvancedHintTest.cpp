// The advanced hint: its layout, the call-out on each edge and the automatic quadrants, a short window's
// pointer, the window region, the push inside the monitor, standard mode, the fall-backs of a hint
// without controller or icon object, and what it looks like.
#include "tests/support/GoldenImage.h"
#include "tests/ui/foundation/hints/HintTestSupport.h"
#include "ui/foundation/gxGraphics.h"
#include "ui/skins/gxLookAndFeels.h"

namespace {

using namespace hinttest;

class AdvancedHintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureTestStyle();
    SetCursorPos(0, 0);
    FController = New<TgxHintStyleController>(static_cast<TComponent*>(nullptr));
    FStyle = dynamic_cast<TgxHintStyle*>(FController->HintStyle());
    ASSERT_NE(FStyle, nullptr);
    FStyle->SetAnimate(gxhaNone);
    FWindow = New<TgxHintWindow>(static_cast<TComponent*>(nullptr));
  }
  void TearDown() override {
    FreeAndNil(FWindow);
    FreeAndNil(FController);
  }
  // An icon and no text: a window whose size does not hang on a font.
  void UseIconOnly(TgxHintIconSize ASize, TgxCallOutPosition APos, Integer ARadius = 0) {
    FStyle->SetIconType(gxhiInformation);
    FStyle->SetIconSize(ASize);
    FStyle->SetCallOutPosition(APos);
    FStyle->SetRounded(ARadius > 0);
    FStyle->SetRoundRadius(ARadius);
  }
  TRect ShownAt(Integer X, Integer Y) {
    FWindow->ShowHint(X, Y, u"", u"");
    RECT R{};
    GetWindowRect(FWindow->Handle(), &R);
    return TRect(R);
  }
  TgxHintStyleController* FController = nullptr;
  TgxHintStyle* FStyle = nullptr;
  TgxHintWindow* FWindow = nullptr;
};

// The extent of a text in a font, measured by the platform.
TSize Extent(TFont* AFont, const String& AText) {
  HDC DC = GetDC(nullptr);
  HGDIOBJ Old = SelectObject(DC, AFont->Handle());
  RECT R{0, 0, 32000, 0};
  DrawTextW(DC, AText.c_str(), -1, &R, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  SelectObject(DC, Old);
  ReleaseDC(nullptr, DC);
  return TSize(R.right, R.bottom);
}

TEST_F(AdvancedHintTest, LayoutPutsTheIconTopLeftTheCaptionBesideItAndTheTextBelowBoth) {
  struct Case {
    const char* Name;
    const char16_t* Caption;
    TgxHintIconSize IconSize;
    Integer Radius;
    // Worked by hand: margin m = max(6, radius div 2), icon size s, indent 6.
    TPoint CaptionAt, HintAt;
    Integer Margin;
  };
  const Case kCases[] = {
      {"caption and icon", u"Title", gxisLarge, 0, TPoint(44, 6), TPoint(6, 44), 6},
      {"no caption", u"", gxisLarge, 0, TPoint(0, 0), TPoint(6, 44), 6},
      {"caption, no icon", u"Title", gxisDefault, 0, TPoint(6, 6), TPoint(6, -1), 6},
      {"rounded 30", u"Title", gxisSmall, 30, TPoint(37, 15), TPoint(15, 37), 15},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Name);
    FStyle->SetIconType(C.IconSize == gxisDefault ? gxhiNone : gxhiWarning);
    FStyle->SetIconSize(C.IconSize);
    FStyle->SetRounded(C.Radius > 0);
    FStyle->SetRoundRadius(C.Radius);
    FController->HintWindow()->SetCaption(C.Caption);
    TRect R = FWindow->CalcHintRect(0, u"Some hint text", nullptr);
    TgxHintViewInfo* V = FWindow->ViewInfo();
    EXPECT_EQ(V->Margins(), TPoint(C.Margin, C.Margin));
    EXPECT_EQ(V->IconOrigin(), TPoint(C.Margin, C.Margin));
    const TSize Hint = Extent(FWindow->Font(), u"Some hint text");
    const TSize Caption = Extent(FWindow->CaptionFont(), u"Title");
    TPoint HintAt = C.HintAt;
    if (HintAt.Y < 0) HintAt.Y = 6 + Caption.cy + 6; // below the caption
    if (*C.Caption) {
      EXPECT_EQ(V->CaptionBounds(), Bounds(C.CaptionAt.X, C.CaptionAt.Y, Caption.cx, Caption.cy));
    } else
      EXPECT_TRUE(V->CaptionBounds().IsEmpty());
    EXPECT_EQ(V->HintBounds(), Bounds(HintAt.X, HintAt.Y, Hint.cx, Hint.cy));
    EXPECT_EQ(R.Height(), HintAt.Y + Hint.cy + C.Margin);
  }
  FController->HintWindow()->SetCaption(u"");
}

TEST_F(AdvancedHintTest, TheCallOutSitsOnTheEdgeItNamesAndTheWindowMeetsTheAnchor) {
  // A large icon and no text: 44 x 50. Anchor (500, 400), call-out size 15; the window grows by one
  // pixel to the right and bottom for its region. Worked by hand from the placement rules.
  struct Case {
    TgxCallOutPosition Pos;
    TPoint Content;
    TPoint Base1, Base2, Tip;
    TRect Window;
  };
  const Case kCases[] = {
      {gxbpLeftBottom, TPoint(15, 0), TPoint(15, 35), TPoint(15, 20), TPoint(0, 35),
       TRect(500, 365, 560, 416)},
      {gxbpLeftTop, TPoint(15, 0), TPoint(15, 15), TPoint(15, 30), TPoint(0, 15), TRect(500, 385, 560, 436)},
      {gxbpTopLeft, TPoint(0, 15), TPoint(15, 15), TPoint(30, 15), TPoint(15, 0), TRect(485, 400, 530, 466)},
      {gxbpTopRight, TPoint(0, 15), TPoint(29, 15), TPoint(14, 15), TPoint(29, 0), TRect(471, 400, 516, 466)},
      {gxbpRightBottom, TPoint(0, 0), TPoint(43, 35), TPoint(43, 20), TPoint(59, 35),
       TRect(441, 365, 501, 416)},
      {gxbpRightTop, TPoint(0, 0), TPoint(43, 15), TPoint(43, 30), TPoint(59, 15), TRect(441, 385, 501, 436)},
      {gxbpBottomRight, TPoint(0, 0), TPoint(29, 49), TPoint(14, 49), TPoint(29, 65),
       TRect(471, 335, 516, 401)},
      {gxbpBottomLeft, TPoint(0, 0), TPoint(15, 49), TPoint(30, 49), TPoint(15, 65),
       TRect(485, 335, 530, 401)},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(static_cast<int>(C.Pos));
    UseIconOnly(gxisLarge, C.Pos);
    EXPECT_EQ(ShownAt(500, 400), C.Window);
    TgxHintViewInfo* V = FWindow->ViewInfo();
    EXPECT_EQ(V->CalculatedCallOutPos(), C.Pos);
    EXPECT_EQ(V->ContentOffset(), C.Content);
    EXPECT_EQ(V->IconOrigin(), TPoint(6 + C.Content.X, 6 + C.Content.Y));
    EXPECT_EQ(V->CallOutTops()[0], C.Base1);
    EXPECT_EQ(V->CallOutTops()[1], C.Base2);
    EXPECT_EQ(V->CallOutTops()[2], C.Tip);
    EXPECT_FALSE(FWindow->AbsolutePosition());
    ShowWindow(FWindow->Handle(), SW_HIDE);
  }
}

TEST_F(AdvancedHintTest, SizesFollowTheScreensDpi) {
  // 144 DPI, worked by hand: indent and margins 9, large icon 48, call-out 23 (MulDiv(15, 144, 96)).
  // The window is 66 x 75; its 66 pixels along the top edge are under three call-outs (69), so the
  // pointer's base moves by (66 - 69) div 2 = -1.
  struct Case {
    int Dpi;
    TRect Window, Rect;
    TPoint Base1, Tip;
    Integer IconSize;
  };
  const Case kCases[] = {
      {96, TRect(485, 400, 530, 466), TRect(0, 15, 44, 65), TPoint(15, 15), TPoint(15, 0), 32},
      {144, TRect(478, 400, 545, 499), TRect(0, 23, 66, 98), TPoint(22, 23), TPoint(23, 0), 48}};
  const int SavedDpi = KxScreenDpi();
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Dpi);
    KxSetScreenDpi(C.Dpi);
    DoneGraphics();
    InitGraphics();
    UseIconOnly(gxisLarge, gxbpTopLeft);
    EXPECT_EQ(ShownAt(500, 400), C.Window);
    TgxHintViewInfo* V = FWindow->ViewInfo();
    EXPECT_EQ(V->HintWindowRect(), C.Rect);
    EXPECT_EQ(V->CallOutTops()[0], C.Base1);
    EXPECT_EQ(V->CallOutTops()[2], C.Tip);
    EXPECT_EQ(V->IconSize(), C.IconSize);
    ASSERT_NE(FWindow->Icon(), nullptr);
    EXPECT_EQ(FWindow->Icon()->Width(), C.IconSize); // loaded at the large icon metric
    ShowWindow(FWindow->Handle(), SW_HIDE);
  }
  KxSetScreenDpi(SavedDpi);
  DoneGraphics();
  InitGraphics();
}

TEST_F(AdvancedHintTest, AutomaticCallOutTakesTheQuadrantOfTheCursor) {
  // 1920 x 1080: the centre (960, 540) counts to the right and lower halves.
  struct Case {
    TPoint Cursor;
    TgxCallOutPosition Pos;
  };
  const Case kCases[] = {{TPoint(100, 100), gxbpTopLeft},   {TPoint(100, 900), gxbpBottomLeft},
                         {TPoint(1800, 100), gxbpTopRight}, {TPoint(1800, 900), gxbpBottomRight},
                         {TPoint(959, 539), gxbpTopLeft},   {TPoint(960, 540), gxbpBottomRight}};
  UseIconOnly(gxisLarge, gxbpAuto);
  for (const Case& C : kCases) {
    SetCursorPos(C.Cursor.X, C.Cursor.Y);
    TRect R = ShownAt(C.Cursor.X, C.Cursor.Y);
    EXPECT_EQ(FWindow->ViewInfo()->CalculatedCallOutPos(), C.Pos);
    if (C.Pos == gxbpTopLeft) {
      EXPECT_GE(R.Top, C.Cursor.Y); // below the cursor
    }
    ShowWindow(FWindow->Handle(), SW_HIDE);
  }
}

TEST_F(AdvancedHintTest, AShortWindowShiftsThePointerAndARoundedOneWidens) {
  // Small icon: 28 x 34. Rounded 30 (margins 15): 46 x 52, widened to 15 + 2 x 30 = 75.
  struct Case {
    Integer Radius;
    TPoint Offset;
    TRect WindowRect;
    TPoint Base1, Base2;
  };
  const Case kCases[] = {{0, TPoint(-8, 0), TRect(0, 15, 28, 49), TPoint(7, 15), TPoint(22, 15)},
                         {30, TPoint(15, 0), TRect(0, 15, 75, 67), TPoint(30, 15), TPoint(45, 15)}};
  for (const Case& C : kCases) {
    UseIconOnly(gxisSmall, gxbpTopLeft, C.Radius);
    ShownAt(500, 400);
    TgxHintViewInfo* V = FWindow->ViewInfo();
    EXPECT_EQ(V->CalculatedCallOutOffset(), C.Offset);
    EXPECT_EQ(V->HintWindowRect(), C.WindowRect);
    EXPECT_EQ(V->CallOutTops()[0], C.Base1);
    EXPECT_EQ(V->CallOutTops()[1], C.Base2);
    EXPECT_EQ(V->CallOutTops()[2], TPoint(15, 0));
  }
}

TEST_F(AdvancedHintTest, TheRegionHoldsTheBodyAndThePointerAndRoundsTheCorners) {
  struct Case {
    const char* Name;
    TgxCallOutPosition Pos;
    Integer Radius;
    std::vector<TPoint> In, Out; // window pixels; the region lies one pixel in from the window's corner
  };
  const Case kCases[] = {
      // Body (16, 1)-(60, 51), pointer base (16, 21)-(16, 36), tip (1, 36).
      {"left pointer", gxbpLeftBottom, 0, {{30, 20}, {16, 1}, {5, 34}, {14, 30}}, {{5, 10}, {1, 1}, {5, 45}}},
      // 62 x 68 with corner diameter 30.
      {"rounded", gxbpNone, 30, {{31, 34}, {31, 1}, {1, 34}}, {{1, 1}, {62, 68}, {2, 3}}},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Name);
    UseIconOnly(gxisLarge, C.Pos, C.Radius);
    ShownAt(500, 400);
    HRGN Region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(FWindow->Handle(), Region), ERROR);
    for (const TPoint& P : C.In)
      EXPECT_TRUE(PtInRegion(Region, P.X, P.Y)) << P.X << ", " << P.Y;
    for (const TPoint& P : C.Out)
      EXPECT_FALSE(PtInRegion(Region, P.X, P.Y)) << P.X << ", " << P.Y;
    DeleteObject(Region);
  }
  // Without call-out or rounding the region goes.
  UseIconOnly(gxisLarge, gxbpNone, 0);
  ShownAt(500, 400);
  HRGN Region = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetWindowRgn(FWindow->Handle(), Region), ERROR);
  DeleteObject(Region);
}

TEST_F(AdvancedHintTest, AHintCrossingTheMonitorIsPushedInside) {
  // Left top pointer at (1900, 400): 59 wide, pushed left to end at 1920; the pointer leaves the anchor.
  UseIconOnly(gxisLarge, gxbpLeftTop);
  FWindow->CalcHintRect(0, u"", nullptr);
  TRect R = Bounds(1900, 432, 44, 50); // raised by the cursor height (32) to the anchor
  FWindow->AdjustActivateRect(R);
  EXPECT_EQ(R, TRect(1861, 385, 1921, 436));
}

TEST_F(AdvancedHintTest, StandardModeIsThePlainHint) {
  FStyle->SetStandard(true);
  FStyle->SetCallOutPosition(gxbpTopLeft);
  TRect R = FWindow->CalcHintRect(300, u"Plain text", nullptr);
  EXPECT_TRUE(FWindow->StandardHint());
  THintWindow* Plain = New<THintWindow>(static_cast<TComponent*>(nullptr));
  EXPECT_EQ(R, Plain->CalcHintRect(300, u"Plain text", nullptr));
  FreeAndNil(Plain);
  // No controller and no hint data of the control: plain too.
  FStyle->SetStandard(false);
  TgxHintStyleController* Controller = FController;
  FController = nullptr;
  FreeAndNil(Controller);
  FWindow->CalcHintRect(300, u"Plain text", nullptr);
  EXPECT_TRUE(FWindow->StandardHint());
}

// A control with hint data of its own and no icon object.
class THintDataPanel : public TPanel, public IgxHint {
  KX_CLASS(THintDataPanel, TPanel)
 public:
  TgxHintAnimationStyle GetAnimate() override { return gxhaNone; }
  Cardinal GetAnimationDelay() override { return 100; }
  TColor GetBorderColor() override { return clWindowFrame; }
  TgxCallOutPosition GetCallOutPosition() override { return gxbpNone; }
  TColor GetColor() override { return clInfoBk; }
  TgxHintIconSize GetIconSize() override { return gxisSmall; }
  TgxHintIconType GetIconType() override { return FIconType; }
  String GetHintCaption() override { return u"Own caption"; }
  void SetHintCaption(const String&) override {}
  bool GetRounded() override { return false; }
  Integer GetRoundRadius() override { return 0; }
  bool GetStandard() override { return false; }
  TFont* GetFont() override { return nullptr; }
  TFont* GetCaptionFont() override { return nullptr; }
  TIcon* GetIcon() override { return nullptr; }
  TgxHintIconType FIconType = gxhiError;
};

TEST_F(AdvancedHintTest, AControlsOwnHintDataWithoutControllerOrIconStillDrawsWithAnIcon) {
  TgxHintStyleController* Controller = FController;
  FController = nullptr;
  FreeAndNil(Controller);
  auto* Panel = New<THintDataPanel>(static_cast<TComponent*>(nullptr));
  gxHintController()->SetHintedControl(Panel);
  struct Case {
    TgxHintIconType Type;
    bool HasIcon;
  };
  const Case kCases[] = {{gxhiError, true}, {gxhiCurrentApplication, true}, {gxhiNone, false}};
  for (const Case& C : kCases) {
    Panel->FIconType = C.Type;
    FWindow->CalcHintRect(0, u"text", nullptr);
    EXPECT_FALSE(FWindow->StandardHint());
    EXPECT_EQ(FWindow->Caption(), u"Own caption");
    // The style gave no icon object; a type that loads one gets a new one first.
    ASSERT_EQ(FWindow->Icon() != nullptr && !FWindow->Icon()->Empty(), C.HasIcon);
    EXPECT_EQ(FWindow->ViewInfo()->IconSize(), C.HasIcon ? 16 : 0);
    // No controller: the root look-and-feel paints.
    EXPECT_EQ(FWindow->ViewInfo()->Painter(), RootLookAndFeel()->Painter());
  }
  gxHintController()->SetHintedControl(nullptr);
  FreeAndNil(Panel);
}

// The window's pixels after it painted; outside its region, where the screen shows what lies below,
// grey.
kxtest::RgbaImage Picture(TgxHintWindow* AWindow) {
  KxHeadlessProcessMessages();
  UpdateWindow(AWindow->Handle());
  kxtest::RgbaImage Image = kxtest::WindowImage(AWindow->Handle());
  HRGN Region = CreateRectRgn(0, 0, 0, 0);
  if (GetWindowRgn(AWindow->Handle(), Region) != ERROR)
    for (int Y = 0; Y < Image.Height; ++Y)
      for (int X = 0; X < Image.Width; ++X)
        if (!PtInRegion(Region, X, Y)) Image.Set(X, Y, 128, 128, 128);
  DeleteObject(Region);
  return Image;
}

TEST_F(AdvancedHintTest, HintsLookRight) {
  struct Case {
    const char* File;
    const char16_t* Caption;
    TgxHintIconType Icon;
    TgxCallOutPosition Pos;
    Integer Radius;
  };
  const Case kCases[] = {
      {"advanced_caption_icon.png", u"Saving", gxhiInformation, gxbpNone, 0},
      {"advanced_rounded.png", u"", gxhiWarning, gxbpNone, 20},
      {"advanced_callout_left.png", u"Left", gxhiQuestion, gxbpLeftTop, 0},
      {"advanced_callout_top.png", u"Top", gxhiError, gxbpTopLeft, 0},
      {"advanced_callout_right.png", u"Right", gxhiNone, gxbpRightBottom, 0},
      {"advanced_callout_bottom.png", u"Bottom", gxhiApplication, gxbpBottomRight, 12},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.File);
    FStyle->SetIconType(C.Icon);
    FStyle->SetIconSize(gxisLarge);
    FStyle->SetCallOutPosition(C.Pos);
    FStyle->SetRounded(C.Radius > 0);
    FStyle->SetRoundRadius(C.Radius);
    FController->HintWindow()->SetCaption(C.Caption);
    FWindow->ShowHint(600, 400, C.Caption, u"The document is saved\nevery five minutes.");
    EXPECT_TRUE(kxtest::MatchesGolden(Picture(FWindow), C.File));
    ShowWindow(FWindow->Handle(), SW_HIDE);
  }
  FController->HintWindow()->SetCaption(u"");
}

} // namespace
