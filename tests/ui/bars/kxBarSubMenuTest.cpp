// The sub-menu window: its size and place beside the owner, the animation it picks and its steps on the
// fake clock, scrolling, the mark of hidden items and their expansion, and the light brush.
#include <gtest/gtest.h>

#include "BarControlTestSupport.h"
#include "SubMenuTestSupport.h"
#include "platform/forms/StdCtrlsEdit.h"
#include "platform/runtime/FakeClock.h"
#include "platform/runtime/Finally.h"
#include "platform/runtime/Random.h"
#include "platform/window/KxHeadless.h"
#include "tests/support/WaitUntil.h"
#include "ui/bars/kxBarButtonControls.h"
#include "ui/bars/kxBarDesignController.h"
#include "ui/bars/kxBarPainter.h"
#include "ui/bars/kxBarStdPainters.h"
#include "ui/bars/kxBarSubMenu.h"
#include "ui/foundation/kxOffice11.h"

namespace {

using barstest::BarControlFixture;
using barstest::BarsFixture;
using barstest::TMenuLookAndFeel;

// Worked by hand on a work area of 1000 x 800 from (0, 0): the requested rectangle, the owner's width or
// height, the directions, and where the menu lands, flipped or not, and which way it would unfold.
TEST(SubMenuPlacement, FlipsBesideItsOwnerPushesOrShrinksAtTheWorkAreasEdges) {
  const TRect Work{0, 0, 1000, 800};
  struct Case {
    const char* What;
    TRect Asked;
    Integer OwnerWidth, OwnerHeight;
    TXDirection X;
    TYDirection Y;
    TRect Placed;
    bool FlipX, FlipY, GrowsLeft, GrowsUp;
  };
  const Case kCases[] = {
      {"fits below its owner",
       {100, 120, 300, 420},
       0,
       20,
       xdRight,
       ydBottom,
       {100, 120, 300, 420},
       false,
       false,
       false,
       false},
      {"past the bottom, more room above the owner",
       {100, 600, 300, 900},
       0,
       20,
       xdRight,
       ydBottom,
       {100, 280, 300, 580},
       false,
       true,
       false,
       true},
      {"past the bottom, more room below the owner: shorter",
       {100, 300, 300, 900},
       0,
       20,
       xdRight,
       ydBottom,
       {100, 300, 300, 800},
       false,
       false,
       false,
       false},
      {"past the right beside its owner, more room left",
       {900, 100, 1100, 300},
       150,
       0,
       xdRight,
       ydBottom,
       {550, 100, 750, 300},
       true,
       false,
       true,
       false},
      {"past the right beside a wide owner, less room left: pushed",
       {300, 100, 1100, 300},
       150,
       0,
       xdRight,
       ydBottom,
       {200, 100, 1000, 300},
       false,
       false,
       false,
       false},
      {"past the right with no owner: left of the point",
       {900, 100, 1100, 300},
       0,
       0,
       xdRight,
       ydBottom,
       {700, 100, 900, 300},
       true,
       false,
       true,
       false},
      {"past the right below an owner: pushed, not flipped",
       {900, 100, 1100, 300},
       0,
       20,
       xdRight,
       ydBottom,
       {800, 100, 1000, 300},
       false,
       false,
       false,
       false},
      {"past the left with no owner: to the edge",
       {-50, 100, 150, 300},
       0,
       0,
       xdRight,
       ydBottom,
       {0, 100, 200, 300},
       false,
       false,
       false,
       false},
      {"opening leftwards past the left, more room right of the owner",
       {-50, 100, 150, 300},
       100,
       0,
       xdLeft,
       ydBottom,
       {250, 100, 450, 300},
       true,
       false,
       false,
       false},
      {"opening leftwards and fitting",
       {300, 100, 500, 300},
       100,
       0,
       xdLeft,
       ydBottom,
       {300, 100, 500, 300},
       false,
       false,
       true,
       false},
      {"past the bottom with no owner: above the point",
       {100, 700, 300, 900},
       0,
       0,
       xdRight,
       ydBottom,
       {100, 500, 300, 700},
       false,
       true,
       false,
       true},
      {"taller than the work area with no owner",
       {100, 100, 300, 1000},
       0,
       0,
       xdRight,
       ydBottom,
       {100, 0, 300, 800},
       false,
       false,
       false,
       false},
      {"opening upwards past the top, more room below the owner",
       {100, -100, 300, 100},
       0,
       20,
       xdRight,
       ydTop,
       {100, 120, 300, 320},
       false,
       true,
       false,
       false},
      {"opening upwards and fitting",
       {100, 300, 300, 500},
       0,
       20,
       xdRight,
       ydTop,
       {100, 300, 300, 500},
       false,
       false,
       false,
       true},
  };
  for (const Case& C : kCases) {
    TkxBarSubMenuPlacement A;
    A.Bounds = C.Asked;
    A.OwnerWidth = C.OwnerWidth;
    A.OwnerHeight = C.OwnerHeight;
    A.XDirection = C.X;
    A.YDirection = C.Y;
    const TkxBarSubMenuPlaced R = kxBarPlaceSubMenu(A, Work);
    EXPECT_EQ(R.Bounds, C.Placed) << C.What;
    EXPECT_EQ(R.FlippedHorizontally, C.FlipX) << C.What;
    EXPECT_EQ(R.FlippedVertically, C.FlipY) << C.What;
    EXPECT_EQ(kxBarAnimationGrowsLeft(C.X, R.FlippedHorizontally), C.GrowsLeft) << C.What;
    EXPECT_EQ(kxBarAnimationGrowsUp(C.Y, R.FlippedVertically), C.GrowsUp) << C.What;
  }
}

// Seed 2 draws 6, 69 and 54 (worked out with a script of the runtime's recurrence): unfold, fade, slide.
TEST(SubMenuAnimationChoice, RandomIsDrawnAnewAndOnlyUnfoldAndSlideRunAThread) {
  SetRandSeed(2);
  EXPECT_EQ(kxBarResolveMenuAnimation(maRandom), maUnfold);
  EXPECT_EQ(kxBarResolveMenuAnimation(maRandom), maFade);
  EXPECT_EQ(kxBarResolveMenuAnimation(maRandom), maSlide);
  EXPECT_EQ(kxBarResolveMenuAnimation(maSlide), maSlide);
  struct Case {
    TkxBarMenuAnimations Animation;
    bool HasItems, Customizing, Thread;
  };
  const Case kCases[] = {
      {maUnfold, true, false, true}, {maSlide, true, false, true},    {maFade, true, false, false},
      {maNone, true, false, false},  {maUnfold, false, false, false}, {maSlide, true, true, false},
  };
  for (const Case& C : kCases)
    EXPECT_EQ(kxBarNeedsAnimationThread(C.Animation, C.HasItems, C.Customizing), C.Thread) << C.Animation;
}

// Worked by hand: an unfold of a wide client (100 x 60) grows 8 pixels of height a step from a head start
// of 40 in width; of a tall one (50 x 120) 8 of width from 70 of height; a slide 17 of height at full width.
// Growing left or up keeps the right or bottom edge.
TEST(SubMenuAnimationSteps, HeadStartDistanceStepAndBoundsOfEachStep) {
  struct Case {
    const char* What;
    TkxBarMenuAnimations Type;
    Integer W, H;
    bool Left, Up;
    Integer FirstValue, Delta, Step;
    TRect OldClient;
    Integer At;
    TRect Bounds;
  };
  const Case kCases[] = {
      {"wide unfold, first step",
       maUnfold,
       100,
       60,
       false,
       false,
       -40,
       60,
       8,
       {0, 0, 40, 0},
       1,
       {200, 300, 250, 312}},
      {"wide unfold, last step",
       maUnfold,
       100,
       60,
       false,
       false,
       -40,
       60,
       8,
       {0, 0, 40, 0},
       7,
       {200, 300, 298, 360}},
      {"tall unfold leftwards",
       maUnfold,
       50,
       120,
       true,
       false,
       70,
       50,
       8,
       {0, 0, 0, 70},
       1,
       {242, 300, 252, 382}},
      {"slide upwards", maSlide, 100, 60, false, true, 0, 60, 17, {0, 0, 100, 0}, 2, {200, 326, 302, 364}},
  };
  for (const Case& C : kCases) {
    TkxBarAnimationInfo A;
    A.AnimationType = C.Type;
    A.RealLeft = 200;
    A.RealTop = 300;
    A.RealClientWidth = C.W;
    A.RealClientHeight = C.H;
    A.BorderWidth = 2;
    A.BorderHeight = 4;
    A.LeftDirection = C.Left;
    A.TopDirection = C.Up;
    kxBarInitAnimationInfo(A);
    EXPECT_EQ(A.FirstValue, C.FirstValue) << C.What;
    EXPECT_EQ(A.Delta, C.Delta) << C.What;
    EXPECT_EQ(A.Step, C.Step) << C.What;
    EXPECT_EQ(A.OldClientRect, C.OldClient) << C.What;
    EXPECT_EQ(kxBarAnimationStepBounds(A, C.At), C.Bounds) << C.What;
  }
}

class SubMenus : public BarsFixture {
 protected:
  void SetUp() override {
    BarsFixture::SetUp();
    RestoreItemControlClasses();
    SetClock(&Clock);
    Form->SetBounds(100, 100, 400, 300);
    Form->Show();
    SavedShowFull = ShowFullMenus;
    ShowFullMenus = false;
  }
  void TearDown() override {
    CloseMenu();
    if (ActiveBarControl()) kxBarSetActiveBarControl(nullptr);
    KxSetScreenBitsPerPixel(0);
    ShowFullMenus = SavedShowFull;
    BarsFixture::TearDown();
  }
  // Closes (and so frees) the menu and frees its links.
  void CloseMenu() {
    if (Menu) Menu->Hide();
    Menu = nullptr;
    if (Links) Links->Free();
    Links = nullptr;
  }
  // A menu of buttons named I0 ... at (X, Y); the first ARecent of them used ten times, the rest never.
  TkxBarSubMenuControl* MakeMenu(Integer ACount, Integer X = 200, Integer Y = 150, Integer ARecent = -1) {
    Links = New<TkxBarItemLinks>(Manager, nullptr);
    ++Made;
    for (Integer I = 0; I < ACount; ++I) {
      TkxBarItemLink* L = Links->Add(Item(Named(I).c_str()));
      L->Item()->SetCaption(u"Item " + IntToStr(I));
      if (ARecent >= 0) L->SetUseCount(I < ARecent ? 10 : 0);
    }
    Links->RefreshVisibilityLists();
    Menu = New<TkxBarSubMenuControl>(Manager);
    Menu->SetItemLinks(Links);
    Links->SetBarControl(Menu);
    Menu->SetBounds(X, Y, 0, 0);
    return Menu;
  }
  // Names stay apart across the menus of one test.
  std::u16string Named(Integer I) {
    return u"M" + std::u16string(IntToStr(Made)) + u"I" + std::u16string(IntToStr(I));
  }
  Integer Made = 0;
  // Moves the clock and runs the timers that came due.
  void Advance(Int64 AMilliseconds) {
    Clock.Advance(AMilliseconds);
    Pump();
  }
  static void Pump() {
    MSG M;
    while (PeekMessageW(&M, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&M);
      DispatchMessageW(&M);
    }
  }
  // Puts the pointer on a client point of the menu and tells the menu.
  void PointAt(const TPoint& P) {
    POINT S{P.X, P.Y};
    ClientToScreen(Menu->Handle(), &S);
    KxHeadlessMouseMove(S.x, S.y);
    Pump();
  }

  TMenuLookAndFeel LookAndFeel;
  TFakeClock Clock;
  TkxBarItemLinks* Links = nullptr;
  TkxBarSubMenuControl* Menu = nullptr;
  bool SavedShowFull = false;
};

TEST_F(SubMenus, AnEmptyMenuIs100WideAndOneLineHigh) {
  MakeMenu(0);
  Menu->Show();
  ASSERT_TRUE(Menu->HandleAllocated());
  EXPECT_EQ(Menu->ClientWidth(), 100);
  EXPECT_GT(Menu->TextSize(), 0);
  EXPECT_EQ(Menu->ClientHeight(), Menu->TextSize());
  const TRect O = Menu->GetClientOffset();
  EXPECT_EQ(Menu->Width(), 100 + O.Left + O.Right);
  EXPECT_FALSE(Menu->ShowAnimation()); // nothing to unfold
}

// With recent items first, the mark shows only while items are hidden; 4 seconds after the menu became
// active it expands, and every menu opened before the chain closes shows in full.
TEST_F(SubMenus, TheMarkShowsOnlyWithHiddenItemsAndTheMenuExpandsAfterFourSeconds) {
  Manager->SetMenusShowRecentItemsFirst(true);
  Manager->SetShowFullMenusAfterDelay(true);
  MakeMenu(4, 200, 150, 2);
  Menu->Show();
  ASSERT_EQ(Links->VisibleItems().size(), 2u);
  EXPECT_TRUE(Menu->MarkExists());
  EXPECT_FALSE(Menu->MarkRect().IsEmpty());
  const Integer Collapsed = Menu->Height();
  Advance(3999);
  EXPECT_TRUE(Menu->MarkExists());
  Advance(1);
  EXPECT_TRUE(ShowFullMenus);
  EXPECT_FALSE(Menu->MarkExists());
  EXPECT_EQ(Links->VisibleItems().size(), 4u);
  EXPECT_GT(Menu->Height(), Collapsed);
  EXPECT_TRUE(Menu->HandleAllocated());
  EXPECT_TRUE(Menu->IsActive());
  // The items not used lately are told so, for the painter's light brush.
  auto* Third = dynamic_cast<TkxBarItemControl*>(Links->Items(2)->Control());
  ASSERT_NE(Third, nullptr);
  EXPECT_TRUE(Third->FNonRecent);
  EXPECT_TRUE(Third->FChangeRecentGroup);
  EXPECT_FALSE(dynamic_cast<TkxBarItemControl*>(Links->Items(0)->Control())->FNonRecent);

  // Without recent items first, nothing is hidden and no mark shows.
  Menu->Hide();
  Menu = nullptr;
  Links->Free();
  Links = nullptr;
  ShowFullMenus = false;
  Manager->SetMenusShowRecentItemsFirst(false);
  MakeMenu(4, 200, 150, 2);
  Menu->Show();
  EXPECT_FALSE(Menu->MarkExists());
  EXPECT_FALSE(Menu->IsExpandTimerRunning());
}

// The light brush is the button face raised by 20 in each channel (capped); at 8 bits per pixel or fewer,
// with recent items first, it paints palette entry 0 of a one-entry palette of that colour.
TEST_F(SubMenus, TheLightBrushTakesAPaletteAtEightBitsOrFewer) {
  EXPECT_EQ(kxBarNonRecentColor(static_cast<TColor>(RGB(212, 208, 240))),
            static_cast<TColor>(RGB(232, 228, 255)));
  Manager->SetMenusShowRecentItemsFirst(true);
  for (const int Bits : {32, 8}) {
    SCOPED_TRACE(Bits);
    KxSetScreenBitsPerPixel(Bits);
    MakeMenu(2);
    Menu->Show();
    ASSERT_NE(Menu->LightBrush(), nullptr);
    EXPECT_EQ(Menu->LightPalette() != nullptr, Bits == 8);
    // What the brush paints on a DC with the menu's palette selected.
    HDC Screen = GetDC(nullptr);
    HDC DC = CreateCompatibleDC(Screen);
    HBITMAP B = CreateCompatibleBitmap(Screen, 1, 1);
    ReleaseDC(nullptr, Screen);
    HGDIOBJ OldB = SelectObject(DC, B);
    if (Menu->LightPalette()) SelectPalette(DC, Menu->LightPalette(), FALSE);
    RECT R{0, 0, 1, 1};
    FillRect(DC, &R, Menu->LightBrush());
    EXPECT_EQ(GetPixel(DC, 0, 0), static_cast<COLORREF>(kxBarNonRecentColor(clBtnFace)));
    SelectObject(DC, OldB);
    DeleteObject(B);
    DeleteDC(DC);
    CloseMenu();
  }
}

// A letter of links hidden as not recently used: two links share it, so the menu expands and the first
// is selected; a letter of one hidden button clicks it as it stands, the menu still collapsed.
TEST_F(SubMenus, AnAcceleratorOfAHiddenLinkExpandsTheMenuUnlessItsClickClosesIt) {
  Manager->SetMenusShowRecentItemsFirst(true);
  MakeMenu(5, 200, 150, 2);
  Links->Items(2)->Item()->SetCaption(u"&Delta");
  Links->Items(3)->Item()->SetCaption(u"&Dog");
  Links->Items(4)->Item()->SetCaption(u"&Zebra");
  bool ZebraClicked = false;
  Links->Items(4)->Item()->OnClick = [&](TObject*) { ZebraClicked = true; };
  Menu->Show();
  ASSERT_TRUE(Menu->MarkExists());
  Menu->Perform(WM_KEYDOWN, 'D', 0);
  EXPECT_FALSE(Menu->MarkExists());
  ASSERT_NE(Menu->SelectedControl(), nullptr);
  EXPECT_EQ(Menu->SelectedControl()->ItemLink(), Links->Items(2));
  EXPECT_FALSE(ZebraClicked);
  Menu->Hide();
  Menu = nullptr;
  Links->Free();
  Links = nullptr;

  ShowFullMenus = false;
  MakeMenu(5, 200, 150, 2);
  Links->Items(4)->Item()->SetCaption(u"&Zebra");
  Links->Items(4)->Item()->OnClick = [&](TObject*) { ZebraClicked = true; };
  Menu->Show();
  ASSERT_TRUE(Menu->MarkExists());
  TgxObjectLink* Alive = gxAddObjectLink(Menu);
  Menu->Perform(WM_KEYDOWN, 'Z', 0);
  EXPECT_TRUE(ZebraClicked);
  if (Alive->Ref)
    EXPECT_TRUE(Menu->MarkExists());
  else
    Menu = nullptr; // the click closed it
  gxRemoveObjectLink(Alive);
}

// Seed 11 draws 34 and 15 (the runtime's recurrence, worked out by a script): slide, then unfold; an
// empty menu animates neither.
TEST_F(SubMenus, RandomAnimationIsDrawnAtEachShowingAndNeverWithoutItems) {
  Manager->SetMenuAnimations(maRandom);
  SetRandSeed(11);
  const TkxBarMenuAnimations kExpected[] = {maSlide, maUnfold};
  for (TkxBarMenuAnimations Expected : kExpected) {
    MakeMenu(0);
    Menu->SetShowAnimation(true);
    Menu->Show();
    EXPECT_EQ(Menu->MenuAnimations(), Expected);
    EXPECT_FALSE(Menu->ShowAnimation());
    EXPECT_FALSE(Menu->IsAnimationRunning());
    CloseMenu();
  }
}

class SubMenuAnimation : public SubMenus {
 protected:
  void ShowUnfolding() {
    Manager->SetMenuAnimations(maUnfold);
    MakeMenu(6);
    Menu->SetShowAnimation(true);
    Menu->Show();
    ASSERT_TRUE(Menu->IsAnimationRunning());
    Thread = Menu->AnimationThread();
    ASSERT_NE(Thread, nullptr);
  }
  // Lets the thread draw its next step, and only that one: it waits on the clock between steps and sends
  // its moves to the menu's window, which this thread serves. The waiters are counted before the steps are
  // looked at, so a thread already waiting after the next step is never moved on to a further one.
  bool NextStep() {
    const Integer Before = Thread->StepsDrawn();
    auto Done = [&] { return Thread->StepsDrawn() > Before || Thread->StepsFinished(); };
    return kxtest::WaitUntil([&] {
      const int Waiting = Clock.Waiters();
      if (Done()) return true;
      if (Waiting > 0) Clock.Advance(1);
      Pump();
      return Done();
    });
  }
  TkxBarAnimationThread* Thread = nullptr;
};

TEST_F(SubMenuAnimation, StepsFollowTheClockAndAKeyShowsTheWholeMenuAtOnce) {
  ShowUnfolding();
  ASSERT_TRUE(kxtest::WaitUntil([&] {
    Pump();
    return Thread->StepsDrawn() >= 1;
  }));
  const Integer Shown = Thread->StepsDrawn();
  EXPECT_EQ(Shown, 1); // the next step waits for the clock
  ASSERT_TRUE(NextStep());
  EXPECT_EQ(Thread->StepsDrawn(), Shown + 1);
  const TkxBarAnimationInfo& A = Thread->Info();
  const TRect Full{A.RealLeft, A.RealTop, A.RealLeft + A.RealClientWidth + A.BorderWidth,
                   A.RealTop + A.RealClientHeight + A.BorderHeight};
  RECT W{};
  GetWindowRect(Menu->Handle(), &W);
  EXPECT_LT(W.bottom - W.top, Full.Height()); // still growing
  Menu->Perform(WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_FALSE(Menu->IsAnimationRunning());
  EXPECT_EQ(Menu->AnimationThread(), nullptr); // ended and freed
  GetWindowRect(Menu->Handle(), &W);
  EXPECT_EQ(TRect(W.left, W.top, W.right, W.bottom), Full);
  EXPECT_TRUE(IsWindowVisible(Menu->Handle()));
}

// A pointer move reaching the menu through the queue ends the animation as a key does: the whole menu at
// once, in its final place. The move that only repeats where the pointer was when the menu opened (the
// window growing under a resting pointer) leaves the steps running.
TEST_F(SubMenuAnimation, APointerMoveShowsTheWholeMenuAtOnceButARestingPointerDoesNot) {
  // The menu unfolds right and down from (200, 150): the pointer rests inside its first steps.
  const POINT Rest{210, 160};
  KxHeadlessMouseMove(Rest.x, Rest.y);
  Pump();
  ShowUnfolding();
  ASSERT_TRUE(NextStep());
  ASSERT_TRUE(NextStep());
  // The client area grown so far, on the screen.
  auto ClientOnScreen = [&] {
    RECT C{};
    GetClientRect(Menu->Handle(), &C);
    MapWindowPoints(Menu->Handle(), nullptr, reinterpret_cast<POINT*>(&C), 2);
    return C;
  };
  RECT C = ClientOnScreen();
  ASSERT_TRUE(PtInRect(&C, Rest)) << "the grown part covers the resting pointer";
  KxHeadlessMouseMove(Rest.x, Rest.y);
  Pump();
  EXPECT_TRUE(Menu->IsAnimationRunning());
  EXPECT_EQ(Menu->AnimationThread(), Thread);

  const TkxBarAnimationInfo A = Thread->Info();
  const TRect Full{A.RealLeft, A.RealTop, A.RealLeft + A.RealClientWidth + A.BorderWidth,
                   A.RealTop + A.RealClientHeight + A.BorderHeight};
  RECT W{};
  GetWindowRect(Menu->Handle(), &W);
  ASSERT_LT(W.bottom - W.top, Full.Height()); // still growing
  C = ClientOnScreen();
  const POINT To{C.left + 1, C.top + 1};
  ASSERT_TRUE(To.x != Rest.x || To.y != Rest.y);
  KxHeadlessMouseMove(To.x, To.y);
  Pump();
  EXPECT_FALSE(Menu->IsAnimationRunning());
  EXPECT_EQ(Menu->AnimationThread(), nullptr); // ended and freed
  GetWindowRect(Menu->Handle(), &W);
  EXPECT_EQ(TRect(W.left, W.top, W.right, W.bottom), Full);
  EXPECT_TRUE(IsWindowVisible(Menu->Handle()));
}

// The steps may run out while the menu ends the animation: the menu owns the thread and frees it once,
// whether it ended early, ran out unseen or ran to its end before the window went.
TEST_F(SubMenuAnimation, EndingEarlyOrClosingFreesTheThreadOnce) {
  ShowUnfolding();
  // Run every step without serving the thread's final calls to this thread.
  ASSERT_TRUE(kxtest::WaitUntil([&] {
    if (Clock.Waiters() > 0) Clock.Advance(1);
    Pump();
    return Thread->StepsFinished();
  }));
  Menu->Perform(WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(Menu->AnimationThread(), nullptr);
  Menu->Hide();
  Menu = nullptr;
  Links->Free();
  Links = nullptr;

  // Closed halfway: the thread ends without finishing and goes with the window.
  ShowUnfolding();
  ASSERT_TRUE(NextStep());
  Menu->Hide();
  Menu = nullptr;
  Links->Free();
  Links = nullptr;

  // Run to its end and finished on this thread; the window going frees it.
  ShowUnfolding();
  ASSERT_TRUE(kxtest::WaitUntil([&] {
    if (Clock.Waiters() > 0) Clock.Advance(1);
    Pump();
    CheckSynchronize();
    return Thread->Finished() && !Menu->ShowAnimation();
  }));
  EXPECT_FALSE(Menu->IsAnimationRunning());
  EXPECT_EQ(Menu->AnimationThread(), Thread); // kept until the window goes
}

// A painter that draws the scroll arrows over the first and last rows instead of as buttons of their own.
class TArrowRowsPainter : public TkxBarEnhancedPainter {
  KX_CLASS(TArrowRowsPainter, TkxBarEnhancedPainter)
 public:
  bool SubMenuControlUseScrollButtons() override { return false; }
};

// A menu taller than the work area scrolls while the pointer rests on an arrow, one link per scroll time
// (200 ms with the painter's scroll buttons, 80 ms with arrows over the rows), and stops as the pointer
// leaves the arrow.
TEST_F(SubMenus, ThePointerRestingOnAnArrowScrollsAndLeavingItStops) {
  TArrowRowsPainter* Rows = New<TArrowRowsPainter>(NativeUInt{0});
  // The menu goes before its painter.
  auto FreeRows = Finally([this, Rows] {
    if (Menu) Menu->Hide();
    Menu = nullptr;
    Rows->Free();
  });
  struct Case {
    const char* What;
    TkxBarPainter* Painter;
    Cardinal Step;
  };
  const Case kCases[] = {{"scroll buttons", nullptr, 200}, {"arrows over the rows", Rows, 80}};
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.What);
    MakeMenu(120, 200, 0);
    if (C.Painter) Menu->SetPainter(C.Painter);
    Menu->Show();
    ASSERT_TRUE(Menu->HandleAllocated());
    EXPECT_EQ(Menu->GetScrollTime(), C.Step);
    ASSERT_TRUE(Menu->DownArrowExists());
    EXPECT_FALSE(Menu->UpArrowExists());
    const TRect Down = Menu->DownArrowRect();
    ASSERT_FALSE(Down.IsEmpty());
    PointAt(TPoint{(Down.Left + Down.Right) / 2, (Down.Top + Down.Bottom) / 2});
    EXPECT_TRUE(Menu->IsScrolling());
    EXPECT_EQ(Menu->SelectedControl(), nullptr);
    EXPECT_EQ(Menu->TopIndex(), 0);
    Advance(C.Step - 1);
    EXPECT_EQ(Menu->TopIndex(), 0);
    Advance(1);
    EXPECT_EQ(Menu->TopIndex(), 1);
    Advance(C.Step);
    EXPECT_EQ(Menu->TopIndex(), 2);
    ASSERT_TRUE(Menu->UpArrowExists());
    // Onto the middle of the menu: scrolling ends, and the clock moves nothing more.
    PointAt(TPoint{Menu->ClientWidth() / 2, Menu->ClientHeight() / 2});
    EXPECT_FALSE(Menu->IsScrolling());
    Advance(5 * C.Step);
    EXPECT_EQ(Menu->TopIndex(), 2);
    // Up again.
    const TRect Up = Menu->UpArrowRect();
    ASSERT_FALSE(Up.IsEmpty());
    PointAt(TPoint{(Up.Left + Up.Right) / 2, (Up.Top + Up.Bottom) / 2});
    EXPECT_TRUE(Menu->IsScrolling());
    Advance(C.Step);
    Advance(C.Step);
    EXPECT_EQ(Menu->TopIndex(), 0);
    EXPECT_FALSE(Menu->UpArrowExists());
    CloseMenu();
  }
}

// A painter whose scroll arrows take a band of 6 pixels, a third of a row: as buttons of their own or
// over the rows.
class TNarrowBandPainter : public TkxBarEnhancedPainter {
  KX_CLASS(TNarrowBandPainter, TkxBarEnhancedPainter)
 public:
  bool SubMenuControlUseScrollButtons() override { return Buttons; }
  Integer SubMenuControlGetScrollBandSize(TkxBarSubMenuControl*) override { return 6; }
  bool Buttons = true;
};

// A menu cut through a row at its bottom lays that row out (whole, and as its bottom row) only while the
// row's top lies above the down arrow's band; otherwise the row before it is the bottom one. Arrows drawn
// over the rows laid out a row starting inside the band too.
TEST_F(SubMenus, ARowCutAtTheBottomIsLaidOutOnlyWhenItsTopIsAboveTheDownArrow) {
  TNarrowBandPainter* Buttons = New<TNarrowBandPainter>(NativeUInt{0});
  TNarrowBandPainter* Rows = New<TNarrowBandPainter>(NativeUInt{0});
  Rows->Buttons = false;
  auto FreePainters = Finally([this, Buttons, Rows] {
    if (Menu) Menu->Hide();
    Menu = nullptr;
    Buttons->Free();
    Rows->Free();
  });
  struct Case {
    const char* What;
    TkxBarPainter* Painter;
    Integer Above; // how far the cut row's top lies above the down arrow's band
    bool LaidOut;
  };
  const Case kCases[] = {{"scroll buttons, one pixel above", Buttons, 1, true},
                         {"scroll buttons, at the band", Buttons, 0, false},
                         {"arrows over the rows, one pixel above", Rows, 1, true},
                         {"arrows over the rows, at the band", Rows, 0, false},
                         {"arrows over the rows, inside the band", Rows, -1, false}};
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.What);
    MakeMenu(12);
    Menu->SetPainter(C.Painter);
    Menu->Show();
    ASSERT_TRUE(Menu->HandleAllocated());
    const auto& Visible = Links->VisibleItems();
    auto ControlAt = [&](size_t I) { return dynamic_cast<TkxBarItemControl*>(Visible[I]->Control()); };
    const TRect First = ControlAt(0)->FBounds;
    const Integer Row = First.Height(), Band = 6;
    ASSERT_GT(Row, Band + 1);
    // Four whole rows, then the band's height plus Above of the fifth row.
    const Integer Bottom = First.Top + 4 * Row + Band + C.Above;
    Menu->SetBounds(Menu->Left(), Menu->Top(), Menu->Width(),
                    Menu->Height() - (Menu->ItemsRect().Bottom - Bottom));
    Menu->CalcControlsPositions();
    ASSERT_EQ(Menu->ItemsRect().Bottom, Bottom);
    ASSERT_TRUE(Menu->DownArrowExists());
    EXPECT_EQ(Menu->DownArrowRect().Top, Bottom - Band);
    TkxBarItemControl* Cut = ControlAt(4);
    if (C.LaidOut) {
      EXPECT_EQ(Cut->FBounds, (TRect{First.Left, First.Top + 4 * Row, First.Right, First.Top + 5 * Row}));
      EXPECT_EQ(Menu->GetBottomItemControl(), Cut);
    } else {
      EXPECT_TRUE(Cut->FBounds.IsEmpty());
      EXPECT_EQ(Menu->GetBottomItemControl(), ControlAt(3));
    }
    EXPECT_TRUE(ControlAt(5)->FBounds.IsEmpty());
    CloseMenu();
  }
}

// An Office 11 menu scrolled by one keeps its icon column running through the up arrow's band and the
// room left below its last row (both were filled with the plain menu colour, cutting the column).
TEST_F(SubMenus, AnOffice11MenuScrolledByOneKeepsItsIconColumnThroughTheArrowBand) {
  Manager->SetStyle(bmsOffice11);
  MakeMenu(4);
  Menu->Show();
  Menu->SetTopIndex(1);
  ASSERT_TRUE(Menu->UpArrowExists());
  RedrawWindow(Menu->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
  Pump();
  const TRect Items = Menu->ItemsRect(), Up = Menu->UpArrowRect();
  TkxBarItemControl* Bottom = Menu->GetBottomItemControl();
  ASSERT_NE(Bottom, nullptr);
  const TRect Below{Items.Left, Bottom->FBounds.Bottom, Items.Right, Items.Bottom};
  ASSERT_FALSE(Up.IsEmpty());
  ASSERT_FALSE(Below.IsEmpty());
  const TPoint O = Menu->GetClientOffset().TopLeft();
  auto Px = [&](Integer X, Integer Y) { return KxHeadlessWindowPixel(Menu->Handle(), O.X + X, O.Y + Y); };
  const TRect Row = Bottom->FBounds;
  const Integer Plain = static_cast<Integer>(ColorToRGB(kxOffice11MenuColor));
  for (Integer X : {Items.Left + 1, Items.Left + Menu->GetIconAreaSize() / 2}) {
    SCOPED_TRACE(X);
    const COLORREF Column = Px(X, Row.Top + 1);
    EXPECT_NE(static_cast<Integer>(Column), Plain);
    EXPECT_EQ(Px(X, Up.Top), Column);
    EXPECT_EQ(Px(X, Up.Bottom - 1), Column);
    EXPECT_EQ(Px(X, Below.Top), Column);
    EXPECT_EQ(Px(X, Below.Bottom - 1), Column);
  }
  // Beside the column both stay the menu's colour.
  EXPECT_EQ(static_cast<Integer>(Px(Items.Right - 2, Up.Top)), Plain);
  EXPECT_EQ(static_cast<Integer>(Px(Items.Right - 2, Below.Top)), Plain);
}

// An item control drawn in one flat colour; it may ask to be repainted alone through a bitmap, leaving
// the first 6 pixels (its own window's place) alone.
class TFlatControl : public TkxBarButtonControl {
  KX_CLASS(TFlatControl, TkxBarButtonControl)
 public:
  void DoPaint(const TRect& R, TkxBarPaintType) override {
    RECT W{R.Left, R.Top, R.Right, R.Bottom};
    HBRUSH B = CreateSolidBrush(static_cast<COLORREF>(Colour));
    FillRect(Canvas()->Handle(), &W, B);
    DeleteObject(B);
  }
  bool NeedBufferedRepaint() const override { return Buffered; }
  TRect GetNonBufferedRect() const override {
    return TRect{FBounds.Left, FBounds.Top, FBounds.Left + 6, FBounds.Bottom};
  }
  static inline TColor Colour = clRed;
  static inline bool Buffered = false;
};

bool HasUpdateRegion(HWND AWnd) {
  return GetUpdateRect(AWnd, nullptr, FALSE) != FALSE;
}

// A single item repaints at once through a bitmap when it asks for that (its own window's place left
// alone), else it is invalidated for the next paint; under the manager's locked updates nothing paints
// and the last unlock repaints the menu.
TEST_F(SubMenus, OneItemRepaintsAtOnceThroughABitmapOrLaterAndNotWhileLocked) {
  RegkxItemList()->SetItemControlClass(TkxBarButton::StaticClass(), TFlatControl::StaticClass());
  TFlatControl::Colour = clRed;
  TFlatControl::Buffered = true;
  MakeMenu(2);
  Menu->Show();
  Pump();
  auto* C = dynamic_cast<TFlatControl*>(Links->Items(1)->Control());
  ASSERT_NE(C, nullptr);
  const TRect O = Menu->GetClientOffset();
  const TPoint Middle{O.Left + (C->FBounds.Left + C->FBounds.Right) / 2,
                      O.Top + (C->FBounds.Top + C->FBounds.Bottom) / 2};
  const TPoint Own{O.Left + C->FBounds.Left + 2, Middle.Y};
  auto Pixel = [this](const TPoint& P) { return KxHeadlessWindowPixel(Menu->Handle(), P.X, P.Y); };
  ASSERT_EQ(Pixel(Middle), static_cast<COLORREF>(clRed));

  TFlatControl::Colour = clBlue;
  C->Repaint();
  EXPECT_EQ(Pixel(Middle), static_cast<COLORREF>(clBlue));
  EXPECT_EQ(Pixel(Own), static_cast<COLORREF>(clRed));
  EXPECT_FALSE(HasUpdateRegion(Menu->Handle()));

  TFlatControl::Buffered = false;
  TFlatControl::Colour = clLime;
  C->Repaint();
  EXPECT_EQ(Pixel(Middle), static_cast<COLORREF>(clBlue));
  EXPECT_TRUE(HasUpdateRegion(Menu->Handle()));
  Pump();
  EXPECT_EQ(Pixel(Middle), static_cast<COLORREF>(clLime));

  // Locked: neither way paints, and the menu is repainted (laid out again) at the last unlock.
  TFlatControl::Buffered = true;
  TFlatControl::Colour = clYellow;
  const Integer Repaints = Menu->RepaintCount();
  Manager->BeginUpdate();
  Manager->BeginUpdate();
  C->Repaint();
  Menu->RepaintBar();
  EXPECT_EQ(Pixel(Middle), static_cast<COLORREF>(clLime));
  EXPECT_EQ(Menu->RepaintCount(), Repaints);
  Manager->EndUpdate();
  EXPECT_EQ(Menu->RepaintCount(), Repaints);
  Manager->EndUpdate();
  EXPECT_EQ(Menu->RepaintCount(), Repaints + 1);
  Pump();
  EXPECT_EQ(Pixel(Middle), static_cast<COLORREF>(clYellow));
}

// While updates are locked the manager keeps the outermost changed menu of a chain, whichever changed
// first; a kept menu that closes meanwhile is forgotten.
TEST_F(SubMenus, LockedUpdatesKeepTheOutermostChangedMenu) {
  MakeMenu(2);
  Menu->Show();
  TkxBarItemLinks* ChildLinks = New<TkxBarItemLinks>(Manager, nullptr);
  auto FreeChildLinks = Finally([&] { ChildLinks->Free(); });
  ChildLinks->Add(Item(u"Inner"));
  ChildLinks->RefreshVisibilityLists();
  auto NewChild = [&] {
    auto* Child = New<TkxBarSubMenuControl>(Manager);
    Child->SetItemLinks(ChildLinks);
    ChildLinks->SetBarControl(Child);
    Child->SetParentBar(Menu);
    Child->SetBounds(400, 150, 0, 0);
    Child->Show();
    return Child;
  };
  TkxBarSubMenuControl* Child = NewChild();
  for (bool ChildFirst : {true, false}) {
    SCOPED_TRACE(ChildFirst ? "child first" : "parent first");
    Manager->BeginUpdate();
    (ChildFirst ? Child : Menu)->RepaintBar();
    (ChildFirst ? Menu : Child)->RepaintBar();
    EXPECT_EQ(Manager->FChangedSubMenuControl, Menu);
    const Integer Repaints = Menu->RepaintCount();
    Manager->EndUpdate();
    EXPECT_EQ(Menu->RepaintCount(), Repaints + 1);
    EXPECT_EQ(Manager->FChangedSubMenuControl, nullptr);
  }
  Manager->BeginUpdate();
  Child->RepaintBar();
  EXPECT_EQ(Manager->FChangedSubMenuControl, Child);
  Child->Hide();
  EXPECT_EQ(Manager->FChangedSubMenuControl, nullptr);
  Manager->EndUpdate();
}

// Printed with its frame, the menu gives the picture it shows: the painter's border and the items.
TEST_F(SubMenus, PrintingTheMenuDrawsItsFrameAndItsItems) {
  MakeMenu(3);
  Menu->Show();
  Pump();
  const Integer W = Menu->Width(), H = Menu->Height();
  ASSERT_GT(Menu->GetClientOffset().Left, 0);
  HDC Screen = GetDC(nullptr);
  HDC DC = CreateCompatibleDC(Screen);
  HBITMAP B = CreateCompatibleBitmap(Screen, W, H);
  ReleaseDC(nullptr, Screen);
  HGDIOBJ Old = SelectObject(DC, B);
  const COLORREF Blank = RGB(1, 2, 3);
  HBRUSH Fill = CreateSolidBrush(Blank);
  RECT All{0, 0, W, H};
  FillRect(DC, &All, Fill);
  DeleteObject(Fill);
  SendMessageW(Menu->Handle(), WM_PRINT, reinterpret_cast<WPARAM>(DC), PRF_NONCLIENT | PRF_CLIENT);
  Integer Differ = 0, Blanks = 0;
  for (Integer Y = 0; Y < H; ++Y)
    for (Integer X = 0; X < W; ++X) {
      const COLORREF P = GetPixel(DC, X, Y);
      Blanks += P == Blank;
      Differ += P != KxHeadlessWindowPixel(Menu->Handle(), X, Y);
    }
  EXPECT_EQ(Blanks, 0);
  EXPECT_EQ(Differ, 0);
  SelectObject(DC, Old);
  DeleteObject(B);
  DeleteDC(DC);
}

// Losing the focus to the menu's window gives it back to the window the menu was opened for; the
// menu's frame does not count as over the menu: the pointer there ends the tracking and the selection.
TEST_F(SubMenus, TheFocusGoesBackToTheOpenersWindowAndTheFrameIsOutsideTheMenu) {
  auto* Opener = New<TEdit>(Form);
  Opener->SetParent(Form);
  Opener->SetBounds(10, 10, 100, 24);
  MakeMenu(3);
  Menu->FParentWnd = Opener->Handle();
  Menu->Show();
  Pump();
  ::SetFocus(Menu->Handle());
  Pump();
  EXPECT_EQ(GetFocus(), Opener->Handle());

  auto* First = dynamic_cast<TkxBarItemControl*>(Links->Items(0)->Control());
  ASSERT_NE(First, nullptr);
  PointAt(TPoint{(First->FBounds.Left + First->FBounds.Right) / 2, First->FBounds.Top + 2});
  ASSERT_EQ(Menu->SelectedControl(), First);
  ASSERT_EQ(Manager->MouseTrackingBarControl(), Menu);
  // Onto the left border, level with the item.
  RECT W{};
  GetWindowRect(Menu->Handle(), &W);
  POINT S{0, First->FBounds.Top + 2};
  ClientToScreen(Menu->Handle(), &S);
  KxHeadlessMouseMove(W.left, S.y);
  Advance(50);
  EXPECT_EQ(Manager->MouseTrackingBarControl(), nullptr);
  EXPECT_EQ(Menu->SelectedControl(), nullptr);
}

// An item dragged over the menu (the pointer elsewhere since it was shown) moves the pointer in it: it
// selects the item under it and, on an arrow, scrolls, and while it scrolls no drop is taken.
TEST_F(SubMenus, DraggingOverTheMenuMovesThePointerInItAndScrollingRefusesTheDrop) {
  MakeMenu(120, 200, 0);
  Menu->Show();
  Menu->OnDragOver = [](TObject*, TObject*, Integer, Integer, TDragState, bool& Accept) { Accept = true; };
  KxHeadlessMouseMove(20, 20);
  Pump();
  auto* First = dynamic_cast<TkxBarItemControl*>(Links->Items(0)->Control());
  ASSERT_NE(First, nullptr);
  bool Accept = false;
  Menu->DragOver(nullptr, First->FBounds.Left + 20, First->FBounds.Top + 2, dsDragMove, Accept);
  EXPECT_TRUE(Accept);
  EXPECT_EQ(Menu->SelectedControl(), First);
  EXPECT_FALSE(Menu->IsScrolling());
  const TRect Down = Menu->DownArrowRect();
  ASSERT_FALSE(Down.IsEmpty());
  Menu->DragOver(nullptr, (Down.Left + Down.Right) / 2, (Down.Top + Down.Bottom) / 2, dsDragMove, Accept);
  EXPECT_TRUE(Menu->IsScrolling());
  EXPECT_FALSE(Accept);
}

// A sub item on a toolbar opens its links' menu below itself, owner height the item's, and Escape closes
// the menu again.
class ToolbarSubMenus : public BarControlFixture {
 protected:
  // A toolbar holding the sub item File with New and Open.
  void MakeFileBar() {
    RegkxItemList()->SetItemControlClass(TkxBarSubItem::StaticClass(), TkxBarSubItemControl::StaticClass());
    File = Item<TkxBarSubItem>(u"File");
    File->ItemLinks()->Add(Item(u"New"));
    File->ItemLinks()->Add(Item(u"Open"));
    File->ItemLinks()->RefreshVisibilityLists();
    Bar = MakeToolbar(u"Main", {}, 0);
    Bar->ItemLinks()->Add(File);
    Bar->RepaintBar();
    Layout(Bar);
    Sub = dynamic_cast<TkxBarSubItemControl*>(Bar->ItemLinks()->Items(0)->Control());
  }
  // File selected and its menu dropped down.
  TkxBarSubMenuControl* Open() {
    Bar->SetSelectedControl(Sub);
    Sub->DropDown(true);
    return dynamic_cast<TkxBarSubMenuControl*>(File->ItemLinks()->BarControl());
  }
  void DropFileMenu() {
    MakeFileBar();
    ASSERT_NE(Sub, nullptr);
    Menu = Open();
    ASSERT_NE(Menu, nullptr);
  }
  struct TMenuBar {
    TkxBarSubItem *File, *Edit, *Export;
    TkxBarControl* Bar;
  };
  // The bar "Main" with the sub items File (New, Export with AsText, then the items named) and Edit (Undo).
  TMenuBar MakeMenuBar(std::initializer_list<const char16_t*> AMore = {}) {
    RegkxItemList()->SetItemControlClass(TkxBarSubItem::StaticClass(), TkxBarSubItemControl::StaticClass());
    TMenuBar M{Item<TkxBarSubItem>(u"File"), Item<TkxBarSubItem>(u"Edit"), Item<TkxBarSubItem>(u"Export"),
               nullptr};
    M.Export->ItemLinks()->Add(Item(u"AsText"));
    M.File->ItemLinks()->Add(Item(u"New"));
    M.File->ItemLinks()->Add(M.Export);
    for (const char16_t* N : AMore)
      M.File->ItemLinks()->Add(Item(N));
    M.Edit->ItemLinks()->Add(Item(u"Undo"));
    for (TkxBarSubItem* S : {M.File, M.Edit, M.Export})
      S->ItemLinks()->RefreshVisibilityLists();
    M.Bar = MakeToolbar(u"Main", {}, 0);
    M.Bar->ItemLinks()->Add(M.File);
    M.Bar->ItemLinks()->Add(M.Edit);
    M.Bar->RepaintBar();
    Layout(M.Bar);
    return M;
  }
  static TkxBarSubMenuControl* MenuOf(TkxBarSubItem* S) {
    return dynamic_cast<TkxBarSubMenuControl*>(S->ItemLinks()->BarControl());
  }

  TMenuLookAndFeel LookAndFeel;
  TkxBarSubItem* File = nullptr;
  TkxBarControl* Bar = nullptr;
  TkxBarSubItemControl* Sub = nullptr;
  TkxBarSubMenuControl* Menu = nullptr;
};

TEST_F(ToolbarSubMenus, ASubItemOpensItsMenuBelowItAndEscapeClosesIt) {
  ASSERT_NO_FATAL_FAILURE(DropFileMenu());
  ASSERT_TRUE(Menu->HandleAllocated());
  EXPECT_TRUE(IsWindowVisible(Menu->Handle()));
  const TRect Item = Bar->GetItemScreenRect(Sub);
  EXPECT_EQ(Menu->Left(), Item.Left);
  EXPECT_EQ(Menu->Top(), Item.Bottom);
  EXPECT_EQ(Menu->FOwnerHeight, Item.Height());
  EXPECT_EQ(Menu->FOwnerWidth, 0);
  EXPECT_EQ(Menu->ParentBar(), Bar);
  Key(Menu, VK_ESCAPE);
  EXPECT_EQ(File->ItemLinks()->BarControl(), nullptr); // closed and freed
  EXPECT_FALSE(Sub->IsDroppedDown());
}

// Closed while customizing, a menu hands the selection back to the sub item it opened from: the
// manager's selected item, no longer active.
TEST_F(ToolbarSubMenus, AMenuClosedWhileCustomizingLeavesItsSubItemSelectedAndInactive) {
  MakeFileBar();
  // Switching customizing on closes open menus and remakes the bar's controls: the menu opens after it.
  Manager->Customizing(true);
  auto Done = Finally([&] { Manager->Customizing(false); });
  Sub = dynamic_cast<TkxBarSubItemControl*>(Bar->ItemLinks()->Items(0)->Control());
  ASSERT_NE(Sub, nullptr);
  Menu = Open();
  ASSERT_NE(Menu, nullptr);
  EXPECT_EQ(Menu->ParentItemControl(), Sub);
  Manager->SetSelectedItem(nullptr);
  Sub->FIsActive = true;
  Menu->Hide();
  EXPECT_EQ(File->ItemLinks()->BarControl(), nullptr);
  EXPECT_EQ(Manager->SelectedItem(), Sub);
  EXPECT_FALSE(Sub->IsActive());
}

// A menu scrolled to its end loses links: repainted where it was shown, it leaves no room below its last
// item (it shrinks to the links from the first one shown, or scrolls back).
TEST_F(SubMenus, ARepaintedMenuLeavesNoRoomBelowItsLastItem) {
  MakeMenu(120, 200, 0);
  Menu->Show();
  ASSERT_TRUE(Menu->DownArrowExists());
  while (Menu->DownArrowExists())
    Menu->SetTopIndex(Menu->TopIndex() + 1);
  ASSERT_GT(Menu->TopIndex(), 20);
  const TPoint Shown{Menu->Left(), Menu->Top()};
  for (Integer I = 0; I < 10; ++I)
    Links->Delete(Links->Count() - 1);
  Links->RefreshVisibilityLists();
  Menu->RepaintBar();
  EXPECT_FALSE(Menu->DownArrowExists());
  EXPECT_TRUE(Menu->UpArrowExists());
  TkxBarItemControl* Bottom = Menu->GetBottomItemControl();
  ASSERT_NE(Bottom, nullptr);
  EXPECT_EQ(Bottom->ItemLink(), Links->VisibleItems().back());
  EXPECT_LT(Menu->ItemsRect().Bottom - Bottom->FBounds.Bottom, Bottom->FBounds.Height());
  EXPECT_EQ(TPoint(Menu->Left(), Menu->Top()), Shown);
  EXPECT_TRUE(IsWindowVisible(Menu->Handle()));
}

// On a menu bar File and Edit: File's menu holds New and Export, Export's menu As text. Right on Export
// opens its menu and Left closes it again; Right where nothing opens, and Left in File's menu, go along
// the menu bar.
TEST_F(ToolbarSubMenus, LeftAndRightGoIntoAndOutOfSubMenusAndAlongTheBar) {
  const auto [File, Edit, Export, Bar] = MakeMenuBar();
  auto* FileControl = dynamic_cast<TkxBarSubItemControl*>(Bar->ItemLinks()->Items(0)->Control());
  ASSERT_NE(FileControl, nullptr);
  Bar->SetSelectedControl(FileControl);
  FileControl->DropDown(false);
  TkxBarSubMenuControl* FileMenu = MenuOf(File);
  ASSERT_NE(FileMenu, nullptr);
  auto* ExportControl = dynamic_cast<TkxBarItemControl*>(File->ItemLinks()->Items(1)->Control());
  ASSERT_NE(ExportControl, nullptr);
  FileMenu->SetKeySelectedItem(ExportControl);
  Key(FileMenu, VK_RIGHT);
  TkxBarSubMenuControl* ExportMenu = MenuOf(Export);
  ASSERT_NE(ExportMenu, nullptr);
  EXPECT_EQ(ExportMenu->ParentBar(), FileMenu);
  Key(ExportMenu, VK_LEFT);
  EXPECT_EQ(MenuOf(Export), nullptr);
  ASSERT_EQ(MenuOf(File), FileMenu);
  EXPECT_EQ(FileMenu->SelectedControl(), ExportControl);
  // New opens nothing: Right goes on along the bar, to Edit.
  FileMenu->SetKeySelectedItem(dynamic_cast<TkxBarItemControl*>(File->ItemLinks()->Items(0)->Control()));
  Key(FileMenu, VK_RIGHT);
  EXPECT_EQ(MenuOf(File), nullptr);
  ASSERT_NE(Bar->SelectedControl(), nullptr);
  EXPECT_EQ(Bar->SelectedControl()->Item(), Edit);
  if (TkxBarSubMenuControl* EditMenu = MenuOf(Edit)) {
    // Left in Edit's menu goes back to File.
    Key(EditMenu, VK_LEFT);
    EXPECT_EQ(MenuOf(Edit), nullptr);
    ASSERT_NE(Bar->SelectedControl(), nullptr);
    EXPECT_EQ(Bar->SelectedControl()->Item(), File);
  }
  if (TkxBarSubMenuControl* M = MenuOf(File)) Key(M, VK_ESCAPE);
}

// A painter that shows every menu level in one window.
class TOneWindowPainter : public TkxBarEnhancedPainter {
  KX_CLASS(TOneWindowPainter, TkxBarEnhancedPainter)
 public:
  bool SubMenuControlUseSingleMenuWindowMode() override { return true; }
};

// One menu window for all levels: File's menu opens headed by its caption; Right on Export shows Export's
// level in File's place, headed by a back button, while File's window shrinks to nothing. Return on the
// back button, Left and Escape each go back one level, File's window at its size again (Left and Escape
// leave Export selected); closing the menus takes the heading links out of the item lists.
TEST_F(ToolbarSubMenus, InOneMenuWindowEachLevelTakesItsParentsPlaceAndAKeyGoesBack) {
  RestoreItemControlClasses(); // the back button's own control
  const auto [File, Edit, Export, Bar] = MakeMenuBar();
  TOneWindowPainter* OneWindow = New<TOneWindowPainter>(NativeUInt{0});
  auto FreePainter = Finally([&] {
    while (IkxBarActiveControl* A = ActiveBarControl())
      A->HideAll();
    Bar->SetPainter(nullptr);
    OneWindow->Free();
  });
  Bar->SetPainter(OneWindow);
  auto ControlOf = [](TkxBarItemLinks* ALinks, Integer I) {
    return dynamic_cast<TkxBarItemControl*>(ALinks->Items(I)->Control());
  };
  auto* FileControl = dynamic_cast<TkxBarSubItemControl*>(ControlOf(Bar->ItemLinks(), 0));
  ASSERT_NE(FileControl, nullptr);
  Bar->SetSelectedControl(FileControl);
  FileControl->DropDown(false);
  TkxBarSubMenuControl* FileMenu = MenuOf(File);
  ASSERT_NE(FileMenu, nullptr);
  ASSERT_EQ(File->ItemLinks()->Count(), 3);
  TkxBarItemLink* Heading = File->ItemLinks()->Items(0);
  EXPECT_TRUE(dynamic_cast<TkxBarSeparator*>(Heading->Item()));
  EXPECT_EQ(Heading->UserCaption(), String(u"File"));
  RECT FileRect{};
  GetWindowRect(FileMenu->Handle(), &FileRect);
  ASSERT_GT(FileRect.right - FileRect.left, 0);

  auto OpenExport = [&]() -> TkxBarSubMenuControl* {
    TkxBarItemControl* ExportControl = ControlOf(File->ItemLinks(), 2);
    EXPECT_EQ(ExportControl->Item(), Export);
    FileMenu->SetKeySelectedItem(ExportControl);
    Key(FileMenu, VK_RIGHT);
    return MenuOf(Export);
  };
  struct Case {
    const char* What;
    Word Key;
    bool OnBackButton;
  };
  const Case kCases[] = {
      {"Return on the back button", VK_RETURN, true}, {"Left", VK_LEFT, false}, {"Escape", VK_ESCAPE, false}};
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.What);
    TkxBarSubMenuControl* ExportMenu = OpenExport();
    ASSERT_NE(ExportMenu, nullptr);
    EXPECT_EQ(ExportMenu->ParentBar(), FileMenu);
    EXPECT_EQ(TPoint(ExportMenu->Left(), ExportMenu->Top()), TPoint(FileRect.left, FileRect.top));
    RECT R{};
    GetWindowRect(FileMenu->Handle(), &R);
    EXPECT_EQ(R.right - R.left, 0);
    EXPECT_EQ(R.bottom - R.top, 0);
    // Export's level: the back button first, captioned with Export, once however often it opens.
    ASSERT_EQ(Export->ItemLinks()->Count(), 2);
    TkxBarItemLink* Back = Export->ItemLinks()->Items(0);
    EXPECT_TRUE(dynamic_cast<TkxBarSubMenuBackButton*>(Back->Item()));
    EXPECT_EQ(Back->UserCaption(), String(u"Export"));
    if (C.OnBackButton) {
      ExportMenu->SetKeySelectedItem(ControlOf(Export->ItemLinks(), 0));
      ASSERT_NE(ExportMenu->SelectedControl(), nullptr);
      ASSERT_EQ(ExportMenu->SelectedControl()->ItemLink(), Back);
    }
    Key(ExportMenu, C.Key);
    EXPECT_EQ(MenuOf(Export), nullptr);
    ASSERT_EQ(MenuOf(File), FileMenu);
    GetWindowRect(FileMenu->Handle(), &R);
    EXPECT_EQ(TRect(R.left, R.top, R.right, R.bottom),
              TRect(FileRect.left, FileRect.top, FileRect.right, FileRect.bottom));
    if (C.OnBackButton) continue; // the click leaves nothing selected
    ASSERT_NE(FileMenu->SelectedControl(), nullptr);
    EXPECT_EQ(FileMenu->SelectedControl()->Item(), Export);
  }
  FileMenu->Hide();
  EXPECT_EQ(MenuOf(File), nullptr);
  EXPECT_EQ(File->ItemLinks()->Count(), 2);
  EXPECT_EQ(Export->ItemLinks()->Count(), 1);
}

// With File's menu and Export's beside it open, Export's the active one, the pointer still works the menus
// the chain came from: moved onto Save in File's menu it selects Save, moved onto Edit on the menu bar it
// selects Edit there.
TEST_F(ToolbarSubMenus, ThePointerReachesTheMenusAnOpenMenuCameFrom) {
  const auto [File, Edit, Export, Bar] = MakeMenuBar({u"Save"});
  auto ControlOf = [](TkxBarItemLinks* ALinks, Integer I) {
    return dynamic_cast<TkxBarItemControl*>(ALinks->Items(I)->Control());
  };
  auto PointAt = [](TCustomkxBarControl* ABar, TkxBarItemControl* C) {
    const TRect R = ABar->GetItemScreenRect(C);
    KxHeadlessMouseMove((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
    KxHeadlessProcessMessages();
  };
  Bar->SetIsActive(true); // the keyboard enters the menu bar
  auto* FileControl = dynamic_cast<TkxBarSubItemControl*>(ControlOf(Bar->ItemLinks(), 0));
  Bar->SetSelectedControl(FileControl);
  FileControl->DropDown(false);
  TkxBarSubMenuControl* FileMenu = MenuOf(File);
  ASSERT_NE(FileMenu, nullptr);
  FileMenu->SetKeySelectedItem(ControlOf(File->ItemLinks(), 1));
  Key(FileMenu, VK_RIGHT);
  ASSERT_NE(MenuOf(Export), nullptr);
  ASSERT_EQ(ActiveBarControl(), static_cast<IkxBarActiveControl*>(MenuOf(Export)));

  TkxBarItemControl* Save = ControlOf(File->ItemLinks(), 2);
  PointAt(FileMenu, Save);
  EXPECT_EQ(FileMenu->SelectedControl(), Save);
  PointAt(Bar, ControlOf(Bar->ItemLinks(), 1));
  ASSERT_NE(Bar->SelectedControl(), nullptr);
  EXPECT_EQ(Bar->SelectedControl()->Item(), Edit);
  Key(Bar, VK_ESCAPE);
  while (IkxBarActiveControl* A = ActiveBarControl())
    A->HideAll();
}

// Recent items first, on a menu bar File and Edit: File's menu holds New, Export (used) and Close (never),
// Export's menu As text (used) and As HTML (never), Edit's Undo (used) and Redo (never). Once Export's menu
// is expanded, every menu opened until the whole chain closes shows in full, rare items on the light
// brush; the menus opened after it closed are collapsed again.
TEST_F(ToolbarSubMenus, OnceAMenuOfTheChainIsExpandedTheChainShowsFullMenus) {
  RegkxItemList()->SetItemControlClass(TkxBarSubItem::StaticClass(), TkxBarSubItemControl::StaticClass());
  const bool SavedShowFull = ShowFullMenus;
  auto RestoreShowFull = Finally([&] { ShowFullMenus = SavedShowFull; });
  Manager->SetMenusShowRecentItemsFirst(true);
  auto* File = Item<TkxBarSubItem>(u"File");
  auto* Edit = Item<TkxBarSubItem>(u"Edit");
  auto* Export = Item<TkxBarSubItem>(u"Export");
  auto Fill = [&](TkxBarSubItem* S, std::initializer_list<std::pair<TkxBarItem*, bool>> AItems) {
    for (const auto& [I, Used] : AItems)
      S->ItemLinks()->Add(I)->SetUseCount(Used ? 10 : 0);
    S->ItemLinks()->RefreshVisibilityLists();
  };
  Fill(Export, {{Item(u"AsText"), true}, {Item(u"AsHtml"), false}});
  Fill(File, {{Item(u"New"), true}, {Export, true}, {Item(u"Close"), false}});
  Fill(Edit, {{Item(u"Undo"), true}, {Item(u"Redo"), false}});
  TkxBarControl* Bar = MakeToolbar(u"Main", {}, 0);
  Bar->ItemLinks()->Add(File);
  Bar->ItemLinks()->Add(Edit);
  Bar->RepaintBar();
  Layout(Bar);
  auto MenuOf = [](TkxBarSubItem* S) {
    return dynamic_cast<TkxBarSubMenuControl*>(S->ItemLinks()->BarControl());
  };
  auto ControlOf = [](TkxBarItemLinks* ALinks, Integer I) {
    return dynamic_cast<TkxBarItemControl*>(ALinks->Items(I)->Control());
  };
  // Opens a sub item of the menu bar, or of File's menu, by the keyboard.
  auto OpenOnBar = [&](Integer I) {
    auto* C = dynamic_cast<TkxBarSubItemControl*>(ControlOf(Bar->ItemLinks(), I));
    Bar->SetSelectedControl(C);
    C->DropDown(false);
  };
  auto OpenExport = [&] {
    TkxBarSubMenuControl* FileMenu = MenuOf(File);
    FileMenu->SetKeySelectedItem(ControlOf(File->ItemLinks(), 1));
    Key(FileMenu, VK_RIGHT);
    return MenuOf(Export);
  };
  struct Shown {
    bool Mark;
    size_t Visible;
    bool LastRare; // the last link's control is told it is not recent
  };
  auto Look = [&](TkxBarSubItem* S) {
    TkxBarSubMenuControl* M = MenuOf(S);
    if (!M) return Shown{false, 0, false};
    TkxBarItemLinks* L = S->ItemLinks();
    TkxBarItemControl* Last = ControlOf(L, L->Count() - 1);
    return Shown{M->MarkExists(), L->VisibleItems().size(), Last && Last->FNonRecent};
  };
  auto Expect = [&](TkxBarSubItem* S, Shown AWanted, const std::string& AWhat) {
    const Shown Got = Look(S);
    EXPECT_EQ(Got.Mark, AWanted.Mark) << AWhat;
    EXPECT_EQ(Got.Visible, AWanted.Visible) << AWhat;
    EXPECT_EQ(Got.LastRare, AWanted.LastRare) << AWhat;
  };

  Bar->SetIsActive(true); // the keyboard enters the menu bar
  OpenOnBar(0);
  ASSERT_NE(MenuOf(File), nullptr);
  Expect(File, {true, 2, false}, "File collapsed");
  ASSERT_NE(OpenExport(), nullptr);
  Expect(Export, {true, 1, false}, "Export collapsed");
  MenuOf(Export)->ExpandMenu();
  Expect(Export, {false, 2, true}, "Export expanded");
  // Back to the menu bar and along it: every menu opened now is full.
  Key(MenuOf(Export), VK_ESCAPE);
  ASSERT_EQ(MenuOf(Export), nullptr);
  Key(MenuOf(File), VK_ESCAPE);
  ASSERT_EQ(MenuOf(File), nullptr);
  ASSERT_EQ(ActiveBarControl(), static_cast<IkxBarActiveControl*>(Bar)) << "the menu bar keeps the chain";
  // Edit, then File with Export, each opened and checked, File's menus closed again.
  auto OpenEachMenu = [&](bool Collapsed, const std::string& When) {
    OpenOnBar(1);
    Expect(Edit, {Collapsed, Collapsed ? 1u : 2u, !Collapsed}, "Edit " + When);
    Key(MenuOf(Edit), VK_ESCAPE);
    OpenOnBar(0);
    Expect(File, {Collapsed, Collapsed ? 2u : 3u, !Collapsed}, "File " + When);
    ASSERT_NE(OpenExport(), nullptr);
    Expect(Export, {Collapsed, Collapsed ? 1u : 2u, !Collapsed}, "Export " + When);
    for (TkxBarSubItem* S : {Export, File})
      Key(MenuOf(S), VK_ESCAPE);
    ASSERT_EQ(MenuOf(File), nullptr);
  };
  OpenEachMenu(false, "in the chain");
  // The chain closes: no bar control is active any more. The next menus are collapsed again.
  Key(Bar, VK_ESCAPE);
  ASSERT_EQ(ActiveBarControl(), nullptr);
  Bar->SetIsActive(true);
  OpenEachMenu(true, "after the chain");
  Key(Bar, VK_ESCAPE);
}

// A detachable sub item on a toolbar whose menu tears off into a second, docked bar. The press on the
// tear-off caption starts the drag; the moves and the end are queued before it, as a user's input would be.
class SubMenuTearOff : public ToolbarSubMenus {
 protected:
  void SetUp() override {
    ToolbarSubMenus::SetUp();
    MakeFileBar();
    Floated = MakeToolbar(u"Floated", {u"X"}, 30)->Bar();
    File->SetDetachable(true);
    File->SetDetachingBar(Floated->Index());
  }
  // The middle of the menu's tear-off caption on the screen.
  static TPoint CaptionCentre(TkxBarSubMenuControl* AMenu) {
    const TRect R = AMenu->DetachCaptionRect();
    RECT W{};
    GetWindowRect(AMenu->Handle(), &W);
    return TPoint{W.left + (R.Left + R.Right) / 2, W.top + (R.Top + R.Bottom) / 2};
  }
  static void Pump() {
    MSG M;
    while (PeekMessageW(&M, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&M);
      DispatchMessageW(&M);
    }
  }
  TkxBarSubMenuControl* OpenMenu() {
    return File->ItemLinks() ? dynamic_cast<TkxBarSubMenuControl*>(File->ItemLinks()->BarControl()) : nullptr;
  }

  TkxBar* Floated = nullptr;
};

TEST_F(SubMenuTearOff, TheCaptionShowsOnlyWhenTheMenuCanTearOff) {
  TkxBarSubMenuControl* Menu = Open();
  ASSERT_NE(Menu, nullptr);
  EXPECT_TRUE(Menu->Detachable());
  EXPECT_TRUE(Menu->CanDetach());
  EXPECT_EQ(Menu->GetDetachCaptionSize() % 2, 1);
  const TRect R = Menu->DetachCaptionRect();
  EXPECT_FALSE(R.IsEmpty());
  EXPECT_LE(R.Bottom, Menu->GetClientOffset().Top); // above the items
  // The caption answers as client area, so a press there reaches the menu.
  const TPoint C = CaptionCentre(Menu);
  EXPECT_EQ(SendMessageW(Menu->Handle(), WM_NCHITTEST, 0, MAKELPARAM(C.X, C.Y)), HTCLIENT);
  // The pointer over it selects it and shows the hint.
  KxHeadlessMouseMove(C.X, C.Y);
  Pump();
  EXPECT_TRUE(Menu->FDetachCaptionSelected);
  Key(Menu, VK_ESCAPE);
  // Tearing off into the bar that holds the sub item is refused; not detachable, no caption.
  File->SetDetachingBar(Bar->Bar()->Index());
  Menu = Open();
  ASSERT_NE(Menu, nullptr);
  EXPECT_TRUE(Menu->Detachable());
  EXPECT_FALSE(Menu->CanDetach());
  Key(Menu, VK_ESCAPE);
  File->SetDetachable(false);
  Menu = Open();
  ASSERT_NE(Menu, nullptr);
  EXPECT_FALSE(Menu->Detachable());
  EXPECT_TRUE(Menu->DetachCaptionRect().IsEmpty());
  EXPECT_EQ(Menu->GetClientOffset().Top, Menu->GetClientOffset().Bottom);
  Key(Menu, VK_ESCAPE);
}

// Each drag starts with a press on the caption and moves the pointer by the offsets given, then ends by
// the key or the release; where the detaching bar and the menu are after it.
TEST_F(SubMenuTearOff, DraggingTheCaptionFloatsTheBarOnlyPastFifteenPixels) {
  struct Case {
    const char* What;
    std::vector<TPoint> Moves;
    bool Escape;
    bool Floats, MenuOpen;
  };
  const Case kCases[] = {
      {"less than 15 pixels above the caption, released", {{0, -10}, {0, -14}}, false, false, true},
      {"out and released", {{0, 60}, {20, 90}}, false, true, false},
      {"out, then Escape", {{0, 60}, {20, 90}}, true, false, true},
      {"out and back inside", {{0, 60}, {0, 5}}, false, false, true},
  };
  for (const Case& K : kCases) {
    SCOPED_TRACE(K.What);
    TkxBarSubMenuControl* Menu = Open();
    ASSERT_NE(Menu, nullptr);
    ASSERT_TRUE(Floated->Visible());
    ASSERT_FALSE(Floated->IsFloat());
    const TPoint C = CaptionCentre(Menu);
    KxHeadlessMouseMove(C.X, C.Y);
    KxHeadlessMouseDown();
    TPoint Last = C;
    for (const TPoint& D : K.Moves) {
      Last = TPoint{C.X + D.X, C.Y + D.Y};
      KxHeadlessMouseMove(Last.X, Last.Y);
    }
    if (K.Escape) {
      KxHeadlessKeyDown(VK_ESCAPE);
      KxHeadlessKeyUp(VK_ESCAPE);
    }
    KxHeadlessMouseUp();
    Pump();
    EXPECT_FALSE(BarDesignController()->IsDragging());
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(Floated->Visible() && Floated->IsFloat(), K.Floats);
    EXPECT_EQ(OpenMenu() != nullptr, K.MenuOpen);
    if (K.Floats) {
      // The pointer at the middle of the floating window's top.
      ASSERT_TRUE(Floated->Control() && Floated->Control()->HandleAllocated());
      RECT W{};
      GetWindowRect(Floated->Control()->Handle(), &W);
      EXPECT_NEAR((W.left + W.right) / 2, Last.X, 1);
      EXPECT_EQ(ActiveBarControl(), nullptr); // every menu closed
      // Back into its dock for the next case.
      Floated->SetDockingStyle(dsTop);
      Floated->SetVisible(true);
    } else if (!Floated->Visible() || Floated->IsFloat()) {
      Floated->SetDockingStyle(dsTop);
      Floated->SetVisible(true);
    }
    if (TkxBarSubMenuControl* M = OpenMenu()) Key(M, VK_ESCAPE);
    Pump();
  }
}

} // namespace
