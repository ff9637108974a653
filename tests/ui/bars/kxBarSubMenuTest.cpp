// The sub-menu window: its size and place beside the owner, the animation it picks and its steps on the
// fake clock, scrolling, the mark of hidden items and their expansion, and the light brush.
#include <gtest/gtest.h>

#include "BarControlTestSupport.h"
#include "platform/runtime/FakeClock.h"
#include "platform/runtime/Finally.h"
#include "platform/runtime/Random.h"
#include "platform/window/KxHeadless.h"
#include "tests/support/WaitUntil.h"
#include "ui/bars/kxBarButtonControls.h"
#include "ui/bars/kxBarPainter.h"
#include "ui/bars/kxBarStdPainters.h"
#include "ui/bars/kxBarSubMenu.h"

namespace {

using barstest::BarControlFixture;
using barstest::BarsFixture;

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
    if (Menu) Menu->Hide();
    Menu = nullptr;
    if (Links) Links->Free();
    if (ActiveBarControl()) kxBarSetActiveBarControl(nullptr);
    KxSetScreenBitsPerPixel(0);
    ShowFullMenus = SavedShowFull;
    BarsFixture::TearDown();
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
    Menu->Hide();
    Menu = nullptr;
    Links->Free();
    Links = nullptr;
  }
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
    Menu->Hide();
    Menu = nullptr;
    Links->Free();
    Links = nullptr;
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

// A sub item on a toolbar opens its links' menu below itself, owner height the item's, and Escape closes
// the menu again.
class ToolbarSubMenus : public BarControlFixture {};

TEST_F(ToolbarSubMenus, ASubItemOpensItsMenuBelowItAndEscapeClosesIt) {
  RegkxItemList()->SetItemControlClass(TkxBarSubItem::StaticClass(), TkxBarSubItemControl::StaticClass());
  auto* File = Item<TkxBarSubItem>(u"File");
  File->ItemLinks()->Add(Item(u"New"));
  File->ItemLinks()->Add(Item(u"Open"));
  File->ItemLinks()->RefreshVisibilityLists();
  TkxBarControl* Bar = MakeToolbar(u"Main", {}, 0);
  Bar->ItemLinks()->Add(File);
  Bar->RepaintBar();
  Layout(Bar);
  auto* Sub = dynamic_cast<TkxBarSubItemControl*>(File->ItemLinks() ? Bar->ItemLinks()->Items(0)->Control()
                                                                    : nullptr);
  ASSERT_NE(Sub, nullptr);
  Bar->SetSelectedControl(Sub);
  Sub->DropDown(true);
  auto* Menu = dynamic_cast<TkxBarSubMenuControl*>(File->ItemLinks()->BarControl());
  ASSERT_NE(Menu, nullptr);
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

} // namespace
