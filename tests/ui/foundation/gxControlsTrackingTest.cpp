// Mouse tracking on the fake clock, the middle-button scrolling mode scripted through the headless idle
// handler, the cursor table and the end of the unit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <functional>
#include <vector>

#include "platform/forms/Forms.h"
#include "platform/forms/Graphics.h"
#include "platform/gdi/WinUserGdi.h"
#include "platform/runtime/FakeClock.h"
#include "platform/runtime/Owned.h"
#include "platform/window/KxHeadless.h"
#include "platform/window/WinUser.h"
#include "tests/support/GoldenImage.h"
#include "ui/foundation/gxControlsMessageWindows.h"
#include "ui/foundation/gxControlsTracking.h"
#include "ui/foundation/gxControlsWindowProc.h"

namespace {

// A control that records the messages it gets and, on a press of the middle button, runs the scrolling
// mode with the bars a test gives it.
class TProbeControl : public TCustomControl {
  KX_CLASS(TProbeControl, TCustomControl)
 public:
  // Each message is noted before it is handled, so one absent from the list never reached the
  // control's window procedure. The tests use that to tell swallowed messages from dispatched
  // ones.
  std::vector<UINT> Messages;
  bool Horz = true, Vert = true;
  // Handed to the scrolling mode, which keeps it true while it runs. The steps expect true inside
  // the mode, and Run expects false once it has ended.
  bool IsScrolling = false;
  // The directions given to the scroll callback, in order of the calls. A call in the neutral zone
  // is kept too, as dirNone.
  std::vector<TgxDirection> Scrolls;

 protected:
  void WndProc(TMessage& Message) override {
    Messages.push_back(Message.Msg);
    if (Message.Msg == WM_MBUTTONDOWN) {
      // The call returns only when the mode has ended, so the steps of a test run inside this one
      // message. The press itself is not passed on to the inherited procedure.
      gxProcessControlScrollingOnMiddleButton(this, Horz, Vert, IsScrolling,
                                              [this](TgxDirection D) { Scrolls.push_back(D); });
      return;
    }
    Inherited::WndProc(Message);
  }
};

// The anchor bitmaps' face and centre dot.
constexpr COLORREF kAnchorFace = RGB(240, 240, 240);
// The dot's colour under the press point shows that the anchor window is up. Run looks for the
// same colour afterwards to see that it has gone.
constexpr COLORREF kAnchorDot = RGB(40, 40, 40);

bool Got(const std::vector<UINT>& AMessages, UINT AMsg) {
  for (UINT M : AMessages)
    if (M == AMsg) return true;
  return false;
}

// Told when the mouse leaves; holds the capture when a test says so.
class TCaller : public IgxMouseTrackingCaller3 {
 public:
  // A count rather than a flag, so that a second call after the tracking has ended would show.
  int Leaves = 0;
  bool Capture = false;
  // Runs inside MouseLeave, and so inside the tracking timer's tick. It lets a test end or restart
  // the tracking from there.
  std::function<void()> OnLeave;
  void MouseLeave() override {
    ++Leaves;
    if (OnLeave) OnLeave();
  }
  bool IsCaptureMouse() override { return Capture; }
};

// A borderless form at (100, 100), 300 x 200, with the probe control at (20, 20), 100 x 80.
class TrackingFixture : public ::testing::Test {
 public:
  void SetUp() override {
    SetClock(&FClock);
    Form = New<TForm>(Application);
    Form->SetPosition(poDesigned);
    // With no border the form's client area starts at its own corner. The control's client origin
    // is then screen (120, 120), which the expected rectangles and points in the tests build on.
    Form->SetBorderStyle(bsNone);
    Form->SetBoundsRect(Bounds(100, 100, 300, 200));
    Control = New<TProbeControl>(Form);
    Control->SetBoundsRect(Bounds(20, 20, 100, 80));
    Control->SetParent(Form);
    Form->Show();
    ::SetFocus(Control->Handle()); // keys go to the control
    MoveTo(10, 10);
  }
  void TearDown() override {
    // The order matters. The idle handler captures the fixture and the tracking refers to its
    // Caller member, so both are detached before anything is freed. The covering form goes next,
    // then the main form with the control it owns.
    KxHeadlessSetIdleHandler(nullptr);
    EndMouseTracking(&Caller);
    Uncover();
    FreeObject(Form);
    Pump();
    EXPECT_EQ(GetCapture(), nullptr) << "a capture outlived the test";
  }
  void Pump() { Application->ProcessMessages(); }
  void Tick() {
    // The clock moves first, so that a timer due by then fires in the pump that follows. Without
    // the advance a pump delivers messages but no time passes for the tracking.
    FClock.Advance(10);
    Pump();
  }
  // X, Y in the control's client coordinates.
  void MoveTo(Integer X, Integer Y) {
    // The point may lie outside the control: (150, 10) becomes screen (270, 130), to the right of
    // it but still over the form.
    const TPoint P = Control->ClientToScreen(TPoint(X, Y));
    KxHeadlessMouseMove(P.X, P.Y);
    Pump();
  }
  // Another form over the control's client rectangle (control coordinates).
  void CoverWith(const TRect& R) {
    // The cover is a top-level form and is placed in screen coordinates. Bounds(0, 0, 30, 30)
    // gives the square from (120, 120) to (150, 150), which lies over a pointer at the control's
    // (10, 10).
    const TPoint P = Control->ClientToScreen(R.TopLeft());
    Cover = New<TForm>(Application);
    Cover->SetPosition(poDesigned);
    Cover->SetBorderStyle(bsNone);
    Cover->SetBoundsRect(Bounds(P.X, P.Y, R.Width(), R.Height()));
    Cover->Show();
    Pump();
  }
  void Uncover() {
    // Called after each case and again from TearDown, so it must accept that there is no cover.
    // Clearing the pointer afterwards prevents a second free.
    if (Cover) FreeObject(Cover);
    Cover = nullptr;
    Pump();
  }

  TFakeClock FClock;
  TForm* Form = nullptr;
  TProbeControl* Control = nullptr;
  TForm* Cover = nullptr;
  // Its address identifies the tracking in Begin, End and the queries. It must therefore stay
  // alive for as long as it is being tracked.
  TCaller Caller;
};

using MouseTracking = TrackingFixture;

TEST_F(MouseTracking, EndsWhenThePointerLeavesTheAreaOrTheControlCannotTakeIt) {
  struct Case {
    const char* Name;
    std::function<void(MouseTracking*)> Act;
    bool MouseLeaveMessage; // CM_MOUSELEAVE reaches the control
  };
  const Case kCases[] = {
      {"off the area, still over the control", [](MouseTracking* T) { T->MoveTo(70, 10); }, false},
      {"off the control", [](MouseTracking* T) { T->MoveTo(150, 10); }, true},
      {"into a window lying over the area", [](MouseTracking* T) { T->CoverWith(Bounds(0, 0, 30, 30)); },
       false},
      {"the control disabled", [](MouseTracking* T) { EnableWindow(T->Control->Handle(), FALSE); }, true},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Name);
    // The case before may have left the pointer outside the area or the control disabled. Both are
    // put right here, or the new tracking would end in the first tick.
    MoveTo(10, 10);
    EnableWindow(Control->Handle(), TRUE);
    Caller.Leaves = 0;
    BeginMouseTracking(Control, Bounds(0, 0, 50, 40), &Caller);
    ASSERT_TRUE(IsMouseTracking(&Caller));
    // The area is given in client coordinates and kept in screen coordinates: (0, 0) moves to the
    // control's origin at (120, 120), and the size stays 50 x 40.
    EXPECT_EQ(GetMouseTrackingTimer(&Caller)->Bounds(), Bounds(120, 120, 50, 40));
    Tick();
    EXPECT_EQ(Caller.Leaves, 0);
    // Cleared after the quiet tick, so that a CM_MOUSELEAVE found below comes from the case's
    // action or the tick after it.
    Control->Messages.clear();
    C.Act(this);
    Tick();
    EXPECT_EQ(Caller.Leaves, 1);
    EXPECT_FALSE(IsMouseTracking(&Caller));
    EXPECT_EQ(GetMouseTrackingTimer(&Caller), nullptr);
    EXPECT_EQ(Got(Control->Messages, CM_MOUSELEAVE), C.MouseLeaveMessage);
    Tick();
    EXPECT_EQ(Caller.Leaves, 1) << "told once";
    Uncover();
  }
}

TEST_F(MouseTracking, IsKeptWhileTheCallerOrTheControlHoldsTheCapture) {
  BeginMouseTracking(Control, Bounds(0, 0, 50, 40), &Caller);
  Caller.Capture = true;
  // Screen (370, 130), far outside the area. Only the caller's answer to IsCaptureMouse keeps the
  // tracking alive through the five ticks.
  MoveTo(250, 10);
  for (int I = 0; I < 5; ++I)
    Tick();
  EXPECT_EQ(Caller.Leaves, 0);
  EXPECT_TRUE(IsMouseTracking(&Caller));
  // No mouse move follows. The next tick asks again and ends the tracking by itself.
  Caller.Capture = false;
  Tick();
  EXPECT_EQ(Caller.Leaves, 1);

  // A window over the area does not count while the control's window holds the capture.
  Caller.Leaves = 0;
  MoveTo(10, 10);
  BeginMouseTracking(Control, Bounds(0, 0, 50, 40), &Caller);
  // The pointer stays inside the area here. The cover alone would end the tracking, so the tick
  // before ReleaseCapture tests the capture and the tick after it tests the cover.
  SetCapture(Control->Handle());
  CoverWith(Bounds(0, 0, 30, 30));
  Tick();
  EXPECT_EQ(Caller.Leaves, 0);
  ReleaseCapture();
  Tick();
  EXPECT_EQ(Caller.Leaves, 1);
}

TEST_F(MouseTracking, WithoutAControlTheAreaIsInScreenCoordinatesAndThePointCanBeAsked) {
  struct TAskingCaller : TCaller, IgxMouseTrackingCaller2 {
    std::vector<TPoint> Asked;
    bool PtInCaller(const TPoint& P) override {
      Asked.push_back(P);
      // The point arrives in screen coordinates. A true answer keeps the tracking although the
      // area, the screen's top left 10 x 10 pixels, is nowhere near the pointer.
      return P.X < 130;
    }
  } Asking;
  BeginMouseTracking(nullptr, Bounds(0, 0, 10, 10), &Asking);
  MoveTo(20, 10); // screen (140, 130), outside the area, but the caller decides
  Asking.Asked.clear();
  // Screen (125, 130), and 125 < 130, so the caller claims the point. The clock has stood still
  // since tracking began, so the first tick already finds the pointer here.
  MoveTo(5, 10);
  Tick();
  EXPECT_EQ(Asking.Leaves, 0);
  ASSERT_FALSE(Asking.Asked.empty());
  EXPECT_EQ(Asking.Asked.back(), TPoint(125, 130));
  // Screen (135, 130): 135 is not below 130, so the caller gives the point up and the next tick
  // reports the leave.
  MoveTo(15, 10);
  Tick();
  EXPECT_EQ(Asking.Leaves, 1);
  EndMouseTracking(&Asking);
}

TEST_F(MouseTracking, ACallerEndingOrRestartingItsTrackingInsideTheTickIsSafe) {
  // The timer that ticks is released inside its own tick: freed once the tick has returned.
  struct Case {
    const char* Name;
    bool Restart;
  };
  for (const Case& C : {Case{"ended", false}, Case{"begun again", true}}) {
    SCOPED_TRACE(C.Name);
    MoveTo(10, 10);
    Caller.Leaves = 0;
    BeginMouseTracking(Control, Bounds(0, 0, 50, 40), &Caller);
    Caller.OnLeave = [&] {
      EndMouseTracking(&Caller);
      // The pointer is at (70, 10), outside the old 50 x 40 area but inside this 100 x 80 one. The
      // restarted tracking therefore survives the second tick.
      if (C.Restart) BeginMouseTracking(Control, Bounds(0, 0, 100, 80), &Caller);
    };
    MoveTo(70, 10);
    Tick();
    EXPECT_EQ(Caller.Leaves, 1);
    EXPECT_EQ(IsMouseTracking(&Caller), C.Restart);
    Tick();
    EXPECT_EQ(Caller.Leaves, 1) << "the new area still holds the pointer";
    // The callback refers to the loop's case, which is gone after this pass. It must not stay in
    // the fixture's caller.
    Caller.OnLeave = nullptr;
    EndMouseTracking(&Caller);
  }
}

TEST_F(MouseTracking, AControlFreedWhileTrackedEndsItsTrackingQuietly) {
  TProbeControl* Other = New<TProbeControl>(Form);
  Other->SetBoundsRect(Bounds(150, 20, 100, 80));
  Other->SetParent(Form);
  Pump();
  BeginMouseTracking(Other, Bounds(0, 0, 100, 80), &Caller);
  // The tracking ends in the free itself, with no tick in between.
  FreeObject(Other);
  EXPECT_FALSE(IsMouseTracking(&Caller));
  // Screen (370, 270), outside the freed control's old area, which ended at (350, 200). A timer
  // left behind would report a leave in the tick below.
  MoveTo(250, 150);
  Tick();
  EXPECT_EQ(Caller.Leaves, 0);
}

TEST(MouseTrackingUnit, EndsQuietlyWithTrackingStillActive) {
  // The threadsafe style runs the statement in a freshly started process. Finalizing the unit
  // cannot be undone, so it must not happen in the process that runs the other tests.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The exit code names the stage that failed: 2, tracking did not start; 3, the finalizing left
  // it active, called MouseLeave or did not mark the unit as ended; 4, tracking could be started
  // again afterwards. _Exit leaves without running static destructors.
  EXPECT_EXIT(
      {
        TCaller Caller;
        BeginMouseTracking(nullptr, Bounds(0, 0, 10, 10), &Caller);
        if (!IsMouseTracking(&Caller)) std::_Exit(2);
        gxControlsUnitFinalize();
        if (IsMouseTracking(&Caller) || Caller.Leaves != 0 || !gxControlsUnitIsFinalized()) std::_Exit(3);
        BeginMouseTracking(nullptr, Bounds(0, 0, 10, 10), &Caller); // nothing any more
        if (IsMouseTracking(&Caller) || GetMouseTrackingTimer(&Caller)) std::_Exit(4);
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

// The unit's end frees the process-wide objects it made; from then on they are not made again.
TEST(MouseTrackingUnit, AfterTheEndTheProcessWideObjectsAreGoneForGood) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Exit code 2 means that one of the six objects was missing after the initialization, 3 that one
  // was still returned after the end. Asking for an object after the end must give null and not
  // create it anew.
  EXPECT_EXIT(
      {
        gxControlsUnitInitialize();
        if (!gxSystemController() || !gxMessageWindow() || !kxSystemInfo() || !kxMessagesController() ||
            !gxWindowProcController() || !kxApplicationActivateWindowHelper())
          std::_Exit(2);
        gxControlsUnitFinalize();
        if (gxSystemController() || gxMessageWindow() || kxSystemInfo() || kxMessagesController() ||
            gxWindowProcController() || kxApplicationActivateWindowHelper())
          std::_Exit(3);
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

// ---------------------------------------------------------------------------------------------------
// Middle-button scrolling

TEST(MiddleButtonScrolling, DirectionAndSpeedFollowTheDistanceFromTheAnchor) {
  struct Case {
    bool Horz, Vert;
    Integer DX, DY; // from the anchor
    TgxDirection Direction;
    Integer Speed;
  };
  // The neutral zone reaches 29 div 2 = 14 pixels from the anchor. Beyond it the longer distance
  // among the axes that have a bar sets direction and speed. For 18 pixels, (18 - 14) div 5 + 1 =
  // 1; for 19 it is 5 div 5 + 1 = 2; for 100 it would be 18 and is cut to 12.
  const Case kCases[] = {
      {true, true, 0, 40, dirDown, 6}, // (40 - 14) div 5 + 1
      {true, true, 0, -40, dirUp, 6},
      {true, true, 0, 100, dirDown, 12}, // at most 12
      {true, true, 40, 10, dirRight, 6},
      {true, true, -40, 40, dirDown, 6}, // a tie goes to the vertical axis
      {true, true, -18, 3, dirLeft, 1},
      {true, true, -19, 3, dirLeft, 2},
      {true, true, 14, -14, dirNone, 0}, // the corner of the neutral square
      {true, true, 15, 0, dirRight, 1},
      {false, true, 300, 0, dirNone, 0}, // without a horizontal bar the zone spans the screen's width
      {false, true, 300, 30, dirDown, 4},
      {true, false, 0, 300, dirNone, 0},
      {true, false, -30, 100, dirLeft, 4},
  };
  const TPoint Anchor(400, 300);
  for (const Case& C : kCases) {
    TgxDirection Direction = dirNone;
    // No case expects -1, so a call that leaves the speed unset fails even in the neutral zone,
    // where 0 is due.
    Integer Speed = -1;
    gxGetMiddleButtonScrollDirection(TPoint(Anchor.X + C.DX, Anchor.Y + C.DY), Anchor, 29, C.Horz, C.Vert,
                                     Direction, Speed);
    EXPECT_EQ(Direction, C.Direction) << C.DX << "," << C.DY << " bars " << C.Horz << C.Vert;
    EXPECT_EQ(Speed, C.Speed) << C.DX << "," << C.DY << " bars " << C.Horz << C.Vert;
  }
}

TEST(MiddleButtonScrolling, CursorShowsTheDirectionOrTheBars) {
  struct Case {
    TgxDirection Direction;
    bool Horz, Vert;
    TCursor Cursor;
  };
  // With dirNone the bars choose the cursor: both, horizontal only or vertical only. The ids are
  // written as numbers, so a renumbered constant fails here.
  const Case kCases[] = {
      {dirLeft, true, true, 2107},  {dirRight, true, true, 2105}, {dirUp, true, true, 2104},
      {dirDown, false, true, 2106}, {dirNone, true, true, 2101},  {dirNone, true, false, 2102},
      {dirNone, false, true, 2103},
  };
  for (const Case& C : kCases)
    EXPECT_EQ(gxGetMiddleButtonScrollCursor(C.Direction, C.Horz, C.Vert), C.Cursor) << C.Direction;
}

class MiddleButtonMode : public TrackingFixture {
 protected:
  void SetUp() override {
    TrackingFixture::SetUp();
    // The handler is called when the mode's loop has run out of messages, and it runs one step per
    // call. What a step posts is thus handled by the mode before the next step looks at the
    // result.
    KxHeadlessSetIdleHandler([this] {
      if (Steps.empty()) {
        Exhausted = true; // the mode would wait for ever: let it go
        ReleaseCapture();
        return;
      }
      // Taken off the queue before it runs, so a step that added further steps would not disturb
      // the one being executed.
      auto Step = std::move(Steps.front());
      Steps.pop_front();
      Step();
    });
  }
  // Presses the middle button at the control's client point and runs the mode through the steps.
  void Run(Integer X, Integer Y) {
    FClock.Advance(1000); // no double click with an earlier press
    MoveTo(X, Y);
    // Must be set before the press. The steps are queued before Run and read Anchor only when they
    // execute.
    Anchor = Control->ClientToScreen(TPoint(X, Y));
    KxHeadlessMouseDown(VK_MBUTTON);
    // The press is dispatched here and the mode runs to its end within this call, using up the
    // queued steps. The checks below see the state after the mode.
    Pump();
    EXPECT_FALSE(Exhausted) << "the mode did not end by itself";
    EXPECT_TRUE(Steps.empty()) << "the mode ended early";
    EXPECT_FALSE(Control->IsScrolling);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_NE(KxHeadlessScreenPixel(Anchor.X, Anchor.Y), kAnchorDot) << "the anchor window stays";
  }
  void Then(std::function<void()> AStep) { Steps.push_back(std::move(AStep)); }
  void Ticks(int ACount) {
    // One step per advance, so that the mode gets its turn after each 20 ms. A single large
    // advance would not give it the separate ticks that the tests count.
    for (int I = 0; I < ACount; ++I)
      Then([this] { FClock.Advance(20); });
  }
  void MoveBy(Integer DX, Integer DY) {
    // The offset is from the anchor and not from the last position: MoveBy(-100, 0) after
    // MoveBy(0, 40) leaves the pointer level with the anchor.
    Then([this, DX, DY] { KxHeadlessMouseMove(Anchor.X + DX, Anchor.Y + DY); });
  }
  void ExpectCursor(TCursor ACursor) {
    Then([this, ACursor] { EXPECT_EQ(GetCursor(), Screen->Cursors(ACursor)) << ACursor; });
  }

  std::deque<std::function<void()>> Steps;
  // Never reset, so in a test with several runs a mode that got stuck once also fails the runs
  // after it.
  bool Exhausted = false;
  TPoint Anchor;
};

TEST_F(MiddleButtonMode, ScrollsFasterFurtherFromTheAnchorAndEndsOnReleaseAfterMoving) {
  Then([this] {
    EXPECT_TRUE(Control->IsScrolling);
    EXPECT_EQ(GetCapture(), Control->Handle());
    // The anchor's dot lies under the pointer; its disc of 29 pixels ends 14 pixels to each side.
    EXPECT_EQ(KxHeadlessScreenPixel(Anchor.X, Anchor.Y), kAnchorDot);
    EXPECT_EQ(KxHeadlessScreenPixel(Anchor.X - 13, Anchor.Y), kAnchorFace);
    EXPECT_NE(KxHeadlessScreenPixel(Anchor.X - 15, Anchor.Y), kAnchorFace);
    EXPECT_EQ(KxHeadlessScreenPixel(Anchor.X, Anchor.Y + 13), kAnchorFace);
    EXPECT_NE(KxHeadlessScreenPixel(Anchor.X, Anchor.Y + 15), kAnchorFace);
  });
  ExpectCursor(crgxFullScroll);
  Ticks(12); // in the neutral zone at speed 1: every 12th tick, with no direction
  Then([this] { EXPECT_EQ(Control->Scrolls, std::vector<TgxDirection>({dirNone})); });
  MoveBy(0, 40);
  ExpectCursor(crgxDownScroll);
  // The interval in ticks is 13 minus the speed: 12 at speed 1, 7 at speed 6 and 1 at speed 12.
  // The counter goes on across a change of speed, so these nine ticks are 13 to 21.
  Ticks(9); // speed 6: every 7th tick of the counter, which stood at 12: ticks 14 and 21
  Then([this] { EXPECT_EQ(Control->Scrolls, std::vector<TgxDirection>({dirNone, dirDown, dirDown})); });
  MoveBy(-100, 0);
  ExpectCursor(crgxLeftScroll);
  Ticks(3); // speed 12: every tick
  Then([this] {
    EXPECT_EQ(Control->Scrolls,
              std::vector<TgxDirection>({dirNone, dirDown, dirDown, dirLeft, dirLeft, dirLeft}));
    // The pointer has left the neutral zone since the press, so this release ends the mode. A
    // release in place would keep it running.
    KxHeadlessMouseUp(VK_MBUTTON);
  });
  Run(50, 40);
  EXPECT_TRUE(Got(Control->Messages, WM_MBUTTONUP)) << "the release that ends the mode is dispatched";
}

TEST_F(MiddleButtonMode, PressAndReleaseInPlaceStaysOnUntilTheNextClickWhichTheControlNeverGets) {
  struct Case {
    const char* Name;
    std::function<void()> End;
    UINT Swallowed; // 0: dispatched
  };
  const Case kCases[] = {
      {"left click", [] { KxHeadlessMouseDown(VK_LBUTTON); }, WM_LBUTTONDOWN},
      {"right click", [] { KxHeadlessMouseDown(VK_RBUTTON); }, WM_RBUTTONDOWN},
      {"middle click", [] { KxHeadlessMouseDown(VK_MBUTTON); }, WM_MBUTTONDOWN},
      {"wheel", [this] { KxHeadlessWheel(Anchor.X, Anchor.Y, 120); }, WM_MOUSEWHEEL},
      {"Escape", [] { KxHeadlessKeyDown(VK_ESCAPE); }, 0},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Name);
    Control->Messages.clear();
    // This release comes before any movement and so must not end the mode.
    Then([] { KxHeadlessMouseUp(VK_MBUTTON); });
    Ticks(3);
    MoveBy(3, -3); // inside the neutral zone: still "not moved"
    Then([this] {
      EXPECT_TRUE(Control->IsScrolling) << "a release in place keeps the mode";
      EXPECT_TRUE(Got(Control->Messages, WM_MBUTTONUP));
      // The press that started the mode is in the list as well. Without this clearing, the middle
      // click case would find that WM_MBUTTONDOWN and fail.
      Control->Messages.clear();
    });
    // The last step of the script. If it did not end the mode, the handler would find the queue
    // empty and Run would report it.
    Then(C.End);
    Run(50, 40);
    if (C.Swallowed) {
      EXPECT_FALSE(Got(Control->Messages, C.Swallowed));
    }
    // Brings up whichever button the case pressed, and Escape below, so that the next case starts
    // from a released state.
    for (int Vk : {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON})
      KxHeadlessMouseUp(Vk);
    KxHeadlessKeyUp(VK_ESCAPE);
    Pump();
  }
}

TEST_F(MiddleButtonMode, OnlyAVerticalBarScrollsOnlyUpAndDown) {
  Control->Horz = false;
  ExpectCursor(crgxVerScroll);
  MoveBy(200, 5); // far to the right, hardly down: still the neutral zone
  ExpectCursor(crgxVerScroll);
  // 30 pixels up give (30 - 14) div 5 + 1 = 4. The 200 pixels to the right do not count without a
  // horizontal bar, although they are the longer distance.
  MoveBy(200, -30);
  ExpectCursor(crgxUpScroll);
  // No ticks came before, so the counter runs from 1 to 10 and passes one multiple of 9. That is
  // why a single dirUp is expected.
  Ticks(10); // speed 4: every 9th tick
  Then([this] {
    EXPECT_EQ(Control->Scrolls, std::vector<TgxDirection>({dirUp}));
    KxHeadlessMouseUp(VK_MBUTTON);
  });
  Run(50, 40);
}

TEST_F(MiddleButtonMode, WithoutBarsNothingStarts) {
  Control->Horz = Control->Vert = false;
  // No steps are queued. A mode that started all the same would go idle at once, set Exhausted and
  // fail inside Run.
  Run(50, 40);
  EXPECT_TRUE(Control->Scrolls.empty());
  KxHeadlessMouseUp(VK_MBUTTON);
  Pump();
}

// The three anchors (both bars, horizontal only, vertical only) as the screen shows them over a white
// form, side by side.
TEST_F(MiddleButtonMode, GoldenAnchorWindows) {
  Form->SetColor(clWhite);
  Control->SetVisible(false);
  Pump();
  // The disc is 29 pixels wide, which leaves 4 pixels of form on each side. The odd size puts the
  // anchor point exactly in the middle, at 37 div 2 = 18.
  const Integer Cell = 37;
  kxtest::RgbaImage Sheet(3 * Cell, Cell);
  const std::pair<bool, bool> kBars[] = {{true, true}, {true, false}, {false, true}};
  for (int I = 0; I < 3; ++I) {
    Control->Horz = kBars[I].first;
    Control->Vert = kBars[I].second;
    Control->SetVisible(true);
    // The screen is captured from inside the mode, because the anchor window exists only while it
    // runs. Escape then ends the mode.
    Then([&, I] {
      const RECT Area{Anchor.X - Cell / 2, Anchor.Y - Cell / 2, Anchor.X - Cell / 2 + Cell,
                      Anchor.Y - Cell / 2 + Cell};
      const std::vector<COLORREF> Pixels = KxHeadlessCaptureScreen(Area);
      for (int Y = 0; Y < Cell; ++Y)
        for (int X = 0; X < Cell; ++X) {
          const COLORREF C = Pixels[static_cast<std::size_t>(Y * Cell + X)];
          // Each anchor gets its own cell: the third one starts at column 2 * 37 = 74.
          Sheet.Set(I * Cell + X, Y, GetRValue(C), GetGValue(C), GetBValue(C));
        }
      KxHeadlessKeyDown(VK_ESCAPE);
    });
    Run(50, 40);
    // Escape ended the mode with the middle button still down. It is released here so that the
    // next Run can press it again.
    KxHeadlessMouseUp(VK_MBUTTON);
    KxHeadlessKeyUp(VK_ESCAPE);
    Pump();
  }
  EXPECT_TRUE(kxtest::MatchesGolden(Sheet, "gxControlsTracking_anchors.png"));
}

// ---------------------------------------------------------------------------------------------------
// The cursor table

TEST(ControlCursors, EveryIdOfTheTableIsLoadedWithItsHotSpot) {
  gxControlsUnitInitialize();
  ASSERT_EQ(gxCursorTable().size(), 26u);
  std::vector<HCURSOR> Seen;
  for (const TgxCursorTableEntry& E : gxCursorTable()) {
    EXPECT_NE(E.Id, 2118);
    const HCURSOR C = Screen->Cursors(E.Id);
    // An id that gives the default cursor counts as not loaded.
    ASSERT_NE(C, Screen->Cursors(crDefault)) << E.Id;
    ASSERT_EQ(C, LoadCursorW(nullptr, E.ResourceName)) << E.Id << ": loaded from the program's resources";
    Seen.push_back(C);
  }
  EXPECT_EQ(Screen->Cursors(crgxHandPoint), LoadCursorW(nullptr, IDC_HAND));

  struct HotSpot {
    TCursor Id;
    DWORD X, Y;
  };
  for (const HotSpot& H : {HotSpot{crgxDragCopy, 0, 0}, HotSpot{crgxFullScroll, 15, 15},
                           HotSpot{crgxColorPicker, 1, 30}, HotSpot{crgxHand, 12, 6}}) {
    ICONINFO Info{};
    ASSERT_TRUE(GetIconInfo(Screen->Cursors(H.Id), &Info)) << H.Id;
    EXPECT_EQ(Info.xHotspot, H.X) << H.Id;
    EXPECT_EQ(Info.yHotspot, H.Y) << H.Id;
    // GetIconInfo makes new bitmaps that the caller has to delete. A monochrome cursor has no
    // colour bitmap, hence the null checks.
    if (Info.hbmColor) DeleteObject(Info.hbmColor);
    if (Info.hbmMask) DeleteObject(Info.hbmMask);
  }
}

// All cursors of the table and the system hand on a light grey sheet, nine a row in table order, each
// hot spot marked by a red pixel.
TEST(ControlCursors, GoldenSheet) {
  gxControlsUnitInitialize();
  std::vector<TCursor> Ids;
  for (const TgxCursorTableEntry& E : gxCursorTable())
    Ids.push_back(E.Id);
  Ids.push_back(crgxHandPoint);
  // Rounded up to whole rows: the 26 table entries and the hand make 27, and (27 + 8) div 9 = 3
  // rows, a sheet of 360 x 120 pixels.
  const int Cell = 40, Columns = 9, Rows = static_cast<int>((Ids.size() + Columns - 1) / Columns);
  auto Bitmap = MakeOwned<TBitmap>();
  Bitmap->SetPixelFormat(pf24bit);
  Bitmap->SetSize(Columns * Cell, Rows * Cell);
  HDC DC = Bitmap->Canvas()->Handle();
  const RECT All{0, 0, Columns * Cell, Rows * Cell};
  HBRUSH Back = CreateSolidBrush(RGB(0xD8, 0xD8, 0xD8));
  FillRect(DC, &All, Back);
  DeleteObject(Back);
  for (std::size_t I = 0; I < Ids.size(); ++I) {
    // A margin of 4 pixels keeps neighbours apart. Index 10 is column 1, row 1, and is drawn at
    // (44, 44).
    const int X = static_cast<int>(I % Columns) * Cell + 4, Y = static_cast<int>(I / Columns) * Cell + 4;
    const HCURSOR C = Screen->Cursors(Ids[I]);
    // Width and height 0 without DI_DEFAULTSIZE draw the cursor at its own size, so hot spot
    // offsets match the drawn pixels one to one.
    ASSERT_TRUE(DrawIconEx(DC, X, Y, C, 0, 0, 0, nullptr, DI_NORMAL)) << Ids[I];
    ICONINFO Info{};
    if (GetIconInfo(C, &Info)) {
      // The hot spot counts from the cursor's top left corner, so the drawing position is added.
      // The mark is set after the drawing, or the cursor could cover it.
      SetPixel(DC, X + static_cast<int>(Info.xHotspot), Y + static_cast<int>(Info.yHotspot), RGB(255, 0, 0));
      if (Info.hbmColor) DeleteObject(Info.hbmColor);
      if (Info.hbmMask) DeleteObject(Info.hbmMask);
    }
  }
  kxtest::RgbaImage Sheet(Columns * Cell, Rows * Cell);
  for (int Y = 0; Y < Sheet.Height; ++Y)
    for (int X = 0; X < Sheet.Width; ++X) {
      const COLORREF P = GetPixel(DC, X, Y);
      Sheet.Set(X, Y, GetRValue(P), GetGValue(P), GetBValue(P));
    }
  EXPECT_TRUE(kxtest::MatchesGolden(Sheet, "gxControlsTracking_cursors.png"));
}

} // namespace
