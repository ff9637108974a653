// Input of the base control: dialog codes, its own drag and drop with what starts and ends it, the drag
// gesture before the platform drag, a control freed by its own mouse-down handler, capture, and touch
// pans turned into scrolling.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/foundation/basecontrol/BaseControlTestSupport.h"
#include "ui/foundation/basecontrol/gxControlsDragAndDrop.h"
#include "ui/foundation/basecontrol/gxControlsScrollBarsManager.h"
#include "ui/foundation/gxControls.h"

using namespace basecontroltest;

namespace {

// The control creates the drag object from a class reference, so a test has no pointer to it; what
// the object is asked is written here instead, at file level.
std::vector<std::string> gDragLog;
// When true, the press alone begins the drag: the "immediate start" case logs "begin" with no
// mouse move at all.
bool gImmediateStart = false;

// Writes what the control asks of it; handles Shift but no other key.
class TRecordingDragAndDropObject : public TgxDragAndDropObject {
  KX_CLASS(TRecordingDragAndDropObject, TgxDragAndDropObject)
 public:
  bool GetImmediateStart() override { return gImmediateStart; }
  void BeginDragAndDrop() override {
    Inherited::BeginDragAndDrop();
    gDragLog.push_back("begin");
  }
  // Accepted is set before the inherited call, which receives it by reference and so has the last
  // word. Consecutive drags collapse into one entry: MoveOut sends two moves, yet the expected log
  // holds a single "drag", so the tests do not depend on how many moves were reported.
  void DragAndDrop(const TPoint& P, bool& Accepted) override {
    Accepted = true;
    Inherited::DragAndDrop(P, Accepted);
    if (gDragLog.empty() || gDragLog.back() != "drag") gDragLog.push_back("drag");
  }
  void EndDragAndDrop(bool Accepted) override {
    Inherited::EndDragAndDrop(Accepted);
    gDragLog.push_back(Accepted ? "end accepted" : "end refused");
  }
  // True means the object has used the key and the drag goes on. Escape gets false here, and the
  // tests expect the control to end the drag as refused.
  bool ProcessKeyDown(Word AKey, TShiftState) override { return AKey == VK_SHIFT; }
};

// A control whose answers to the drag questions are plain fields, so that a test sets them per
// case before the press. It covers both kinds of drag: its own, logged through gDragLog, and the
// platform's, counted in PlatformDragStarts.
class TDragControl : public TTestControl {
  KX_CLASS(TDragControl, TTestControl)
 public:
  void Create(TComponent* AOwner) override {
    Inherited::Create(AOwner);
    SetDragAndDropObjectClass(TRecordingDragAndDropObject::StaticClass());
  }
  // Answer to StartDragAndDrop. False keeps the control's own drag out of the way, which the
  // platform drag test and the plain mouse-down cases need.
  bool Starts = true;
  bool AllowWithoutFocus = false;
  Integer PlatformDragStarts = 0;
  using TgxControl::DragAndDropObject;

 protected:
  bool StartDragAndDrop(const TPoint&) override { return Starts; }
  bool AllowDragAndDropWithoutFocus() override { return AllowWithoutFocus; }
  // Counts the request and reports it as handled, leaving the drag object parameter as the caller
  // passed it.
  bool StartDrag(TDragObject*&) override {
    ++PlatformDragStarts;
    return true;
  }
};

class ControlInput : public BaseControlFixture {
 protected:
  // Both globals outlive a test, so they are reset here; otherwise an immediate start set by one
  // test would change the next.
  void SetUp() override {
    BaseControlFixture::SetUp();
    gDragLog.clear();
    gImmediateStart = false;
  }
  // Key and button state belong to the headless platform, not to the fixture. The dialog code
  // test, for one, ends with Ctrl held down. Releasing both and pumping comes before the base
  // teardown, so the messages are handled while the fixture is still set up.
  void TearDown() override {
    KxHeadlessKeyUp(VK_CONTROL);
    KxHeadlessMouseUp();
    Pump();
    BaseControlFixture::TearDown();
  }
};

TEST_F(ControlInput, DialogCodesFollowTheKeysAndCtrlDropsTheTab) {
  auto* Control = MakeControl(Bounds(10, 10, 100, 60));
  ShowForm();
  Control->SetFocus();
  struct Case {
    TgxKeys Keys;
    LRESULT WithoutCtrl, WithCtrl;
  };
  // The last row spells the flags as numbers: all keys 4, arrows 1, chars 128 and tab 2 give 135
  // without Ctrl, and 133 with Ctrl, where the 2 for tab is gone. The other flags do not change
  // with Ctrl.
  const Case Cases[] = {
      {{}, 0, 0},
      {{kAll}, DLGC_WANTALLKEYS, DLGC_WANTALLKEYS},
      {{kArrows}, DLGC_WANTARROWS, DLGC_WANTARROWS},
      {{kChars}, DLGC_WANTCHARS, DLGC_WANTCHARS},
      {{kTab}, DLGC_WANTTAB, 0},
      {{kArrows, kTab}, DLGC_WANTARROWS | DLGC_WANTTAB, DLGC_WANTARROWS},
      {{kAll, kArrows, kChars, kTab}, 4 + 1 + 128 + 2, 4 + 1 + 128},
  };
  for (bool Ctrl : {false, true}) {
    if (Ctrl)
      KxHeadlessKeyDown(VK_CONTROL);
    else
      KxHeadlessKeyUp(VK_CONTROL);
    // The key change has to be processed before Perform asks for the code, since the answer
    // depends on whether Ctrl is down.
    Pump();
    for (const Case& C : Cases) {
      Control->SetKeys(C.Keys);
      EXPECT_EQ(Control->Perform(WM_GETDLGCODE, 0, 0), Ctrl ? C.WithCtrl : C.WithoutCtrl) << "ctrl " << Ctrl;
    }
  }
}

TEST_F(ControlInput, OwnDragAndDropStartsMovesAndEndsOnItsTriggers) {
  enum TStep { Press, MoveOut, MoveOutOnce, MoveInside, Release, Escape, Shift, CancelMode, DoubleClick };
  struct Case {
    const char* Name;
    bool Immediate;
    std::vector<TStep> Steps;
    std::vector<std::string> Log;
    // Read just before the button goes up. ddsNone means the row does not check it, as in the rows
    // that have no Release step.
    TgxDragAndDropState StateBeforeRelease;
  };
  const Case Cases[] = {
      {"press, move out, release",
       false,
       {Press, MoveOut, Release},
       {"begin", "drag", "end accepted"},
       ddsInProcess},
      {"the move that leaves the press area also drags",
       false,
       {Press, MoveOutOnce, Release},
       {"begin", "drag", "end accepted"},
       ddsInProcess},
      {"press, release", false, {Press, Release}, {}, ddsStarting},
      {"press, move inside the press area, release", false, {Press, MoveInside, Release}, {}, ddsStarting},
      {"Escape ends it refused", false, {Press, MoveOut, Escape}, {"begin", "drag", "end refused"}, ddsNone},
      {"a key the object takes goes on",
       false,
       {Press, MoveOut, Shift, Release},
       {"begin", "drag", "end accepted"},
       ddsInProcess},
      {"cancel mode ends it refused",
       false,
       {Press, MoveOut, CancelMode},
       {"begin", "drag", "end refused"},
       ddsNone},
      {"cancel mode while starting", false, {Press, CancelMode}, {}, ddsNone},
      {"immediate start", true, {Press, Release}, {"begin", "end accepted"}, ddsInProcess},
      {"a double click never starts", false, {DoubleClick}, {}, ddsNone},
  };
  for (const Case& C : Cases) {
    auto* Control = MakeControl<TDragControl>(Bounds(10, 10, 200, 100));
    ShowForm();
    gDragLog.clear();
    gImmediateStart = C.Immediate;
    // Screen position of the press, taken once; the moves below are offsets from it.
    const TPoint Start = ScreenOf(Control, 50, 50);
    TgxDragAndDropState BeforeRelease = ddsNone;
    for (TStep Step : C.Steps) {
      switch (Step) {
      case Press:
        KxHeadlessMouseMove(Start.X, Start.Y);
        KxHeadlessMouseDown();
        break;
      case MoveOut:
        // The first move leaves the press area and the second one drags further. MoveOutOnce sends
        // the first alone and expects the same log, so the move that begins the drag must also
        // count as a drag.
        KxHeadlessMouseMove(Start.X + 20, Start.Y + 10);
        KxHeadlessMouseMove(Start.X + 25, Start.Y + 12);
        break;
      case MoveOutOnce:
        KxHeadlessMouseMove(Start.X + 20, Start.Y + 10);
        break;
      case MoveInside:
        // One pixel each way stays inside the press area, so the state is still ddsStarting at the
        // release and nothing is logged.
        KxHeadlessMouseMove(Start.X + 1, Start.Y + 1);
        break;
      case Release:
        BeforeRelease = Control->DragAndDropState();
        KxHeadlessMouseUp();
        break;
      case Escape:
        KxHeadlessKey(VK_ESCAPE);
        // Escape ends the drag with the button still down. Letting it go here must not log a
        // second end, and leaves the button up for the next case.
        KxHeadlessMouseUp();
        break;
      case Shift:
        KxHeadlessKey(VK_SHIFT);
        break;
      case CancelMode:
        Pump();
        Control->Perform(WM_CANCELMODE, 0, 0);
        KxHeadlessMouseUp();
        break;
      case DoubleClick:
        // A whole click, then a double click 20 pixels to the right and a further move. Neither
        // the move between the clicks nor the one after may begin a drag.
        KxHeadlessClick(Start.X, Start.Y);
        KxHeadlessMouseMove(Start.X + 20, Start.Y + 10);
        KxHeadlessDoubleClick(Start.X + 20, Start.Y + 10);
        KxHeadlessMouseMove(Start.X + 40, Start.Y + 20);
        break;
      }
      // Each step is processed before the next one, so the state read in Release reflects the
      // steps before it.
      Pump();
    }
    EXPECT_EQ(gDragLog, C.Log) << C.Name;
    if (C.StateBeforeRelease != ddsNone) {
      EXPECT_EQ(BeforeRelease, C.StateBeforeRelease) << C.Name;
    }
    // However the case ended, the control must be idle again: no drag state, no pressed button, no
    // capture.
    EXPECT_EQ(Control->DragAndDropState(), ddsNone) << C.Name;
    EXPECT_FALSE(Control->MouseButtonPressed()) << C.Name;
    EXPECT_EQ(GetCapture(), nullptr) << C.Name;
    FreeObject(Control);
  }
}

// Without focus on click, a press neither focuses the control nor starts its own drag and drop unless the
// control already had the focus or allows a drag and drop without it.
TEST_F(ControlInput, WithoutFocusOnClickTheOwnDragStartsOnlyFocusedOrWhenAllowedWithoutFocus) {
  struct Case {
    bool FocusedBefore, AllowWithoutFocus;
    std::vector<std::string> Log;
  } const Cases[] = {
      {false, false, {}},
      {true, false, {"begin", "drag", "end accepted"}},
      {false, true, {"begin", "drag", "end accepted"}},
  };
  for (const Case& C : Cases) {
    // Takes the focus in the rows where the control must start without it.
    auto* Other = MakeControl(Bounds(220, 10, 50, 50));
    auto* Control = MakeControl<TDragControl>(Bounds(10, 10, 200, 100));
    ShowForm();
    Control->SetFocusOnClick(false);
    Control->AllowWithoutFocus = C.AllowWithoutFocus;
    (C.FocusedBefore ? static_cast<TWinControl*>(Control) : Other)->SetFocus();
    // The focus change is settled before the log is cleared and the press is sent.
    Pump();
    gDragLog.clear();
    const TPoint Start = ScreenOf(Control, 50, 50);
    KxHeadlessMouseMove(Start.X, Start.Y);
    KxHeadlessMouseDown();
    KxHeadlessMouseMove(Start.X + 20, Start.Y + 10);
    KxHeadlessMouseUp();
    Pump();
    SCOPED_TRACE(testing::Message() << "focused " << C.FocusedBefore << " allowed " << C.AllowWithoutFocus);
    EXPECT_EQ(gDragLog, C.Log);
    // The press must leave the focus as it was. In the last row the drag runs from beginning to
    // end while Other keeps the focus.
    EXPECT_EQ(Control->Focused(), C.FocusedBefore);
    EXPECT_EQ(Control->DragAndDropState(), ddsNone);
    EXPECT_EQ(GetCapture(), nullptr);
    FreeObject(Control);
    FreeObject(Other);
  }
}

// A menu component of the bar manager's kind whose short cut is F5.
class TShortCutMenu : public TComponent, public IgxPopupMenu {
  KX_CLASS(TShortCutMenu, TComponent)
 public:
  // Compares the key code alone, so the same menu answers both CN_KEYDOWN and CN_SYSKEYDOWN.
  bool IsShortCutKey(TWMKey& Message) override { return Message.CharCode() == VK_F5; }
  void Popup(Integer, Integer) override {}
};

// A key that is the short cut of the popup menu of the control or of a base control around it is taken
// before the control sees it; other keys go on.
TEST_F(ControlInput, MenuShortCutsOfTheControlOrItsParentsAreTakenFirst) {
  auto* Outer = MakeControl(Bounds(10, 10, 200, 100));
  auto* Inner = New<TTestControl>(Form);
  Inner->SetBoundsRect(Bounds(10, 10, 50, 40));
  Inner->SetParent(Outer);
  ShowForm();
  // MenuOn names the control that carries the menu, null for neither. The message goes to Inner in
  // every row, so the rows with Outer show the search going up through the parents.
  struct Case {
    TgxControl* MenuOn;
    UINT Msg;
    Word Key;
    LRESULT Taken;
  } const Cases[] = {
      {Inner, CN_KEYDOWN, VK_F5, 1},     {Outer, CN_KEYDOWN, VK_F5, 1},   {Outer, CN_SYSKEYDOWN, VK_F5, 1},
      {Outer, CN_KEYDOWN, VK_F5 + 1, 0}, {nullptr, CN_KEYDOWN, VK_F5, 0},
  };
  auto* Menu = New<TShortCutMenu>(Form);
  for (const Case& C : Cases) {
    // Both controls are set each time, which also removes the menu left by the previous row.
    Inner->SetPopupMenuComponent(C.MenuOn == Inner ? Menu : nullptr);
    Outer->SetPopupMenuComponent(C.MenuOn == Outer ? Menu : nullptr);
    EXPECT_EQ(Inner->Perform(C.Msg, C.Key, 0), C.Taken) << C.Msg << " " << C.Key;
  }
}

TEST_F(ControlInput, TheDragGestureDecidesWhetherThePlatformDragStarts) {
  struct Case {
    const char* Name;
    std::function<void(TPoint)> Gesture; // what the user does while the gesture is watched
    Integer Starts;
  };
  const Case Cases[] = {
      {"released in place: none", [](TPoint) { KxHeadlessMouseUp(); }, 0},
      {"moved out of the square: drag",
       [](TPoint P) {
         KxHeadlessMouseMove(P.X + 30, P.Y);
         KxHeadlessMouseUp();
       },
       1},
      {"Escape: cancel", [](TPoint) { KxHeadlessKey(VK_ESCAPE); }, 0},
  };
  for (const Case& C : Cases) {
    auto* Control = MakeControl<TDragControl>(Bounds(10, 10, 200, 100));
    // With its own drag declined, the press is left to the automatic platform drag.
    Control->Starts = false;
    Control->SetDragMode(dmAutomatic);
    ShowForm();
    const TPoint Start = ScreenOf(Control, 50, 50);
    // The gesture waits in the queue behind the press, for the detector to take.
    KxHeadlessMouseMove(Start.X, Start.Y);
    KxHeadlessMouseDown();
    C.Gesture(Start);
    Pump();
    EXPECT_EQ(Control->PlatformDragStarts, C.Starts) << C.Name;
    // The Escape gesture never lets the button go, so it is released here; for the other two
    // gestures this is a second release, which must change nothing.
    KxHeadlessMouseUp();
    Pump();
    EXPECT_FALSE(Control->Dragging()) << C.Name;
    EXPECT_EQ(GetCapture(), nullptr) << C.Name;
    FreeObject(Control);
  }
}

TEST_F(ControlInput, AControlFreedByItsOwnMouseDownHandlerStopsQuietly) {
  struct Case {
    const char* Name;
    // Selects the handler that frees the control: OnMouseDown when true, OnMouseDownHook when
    // false.
    bool InEvent; // the platform's mouse-down event, else the control's own step before it
    bool Drags;
  };
  const Case Cases[] = {
      {"before the mouse-down events", false, false},
      {"in the mouse-down event", true, false},
      {"while its own drag and drop starts", true, true},
  };
  for (const Case& C : Cases) {
    auto* Control = MakeControl<TDragControl>(Bounds(10, 10, 200, 100));
    Control->Starts = C.Drags;
    // With an immediate start the drag begins within the press itself, so the control is freed
    // while that start is under way.
    gImmediateStart = C.Drags;
    ShowForm();
    bool Freed = false;
    // The flag is set before Free because the control holds the closure being run. Once the
    // control is gone, its captures must not be touched.
    auto FreeIt = [&Freed](TTestControl* Self) {
      Freed = true;
      Self->Free();
    };
    if (C.InEvent)
      Control->OnMouseDown = [Control, FreeIt](TObject*, TMouseButton, TShiftState, Integer, Integer) {
        FreeIt(Control);
      };
    else
      Control->OnMouseDownHook = FreeIt;
    // Counted with the control already on the form, so one less afterwards shows that it has left
    // its parent.
    const Integer Before = Form->ControlCount();
    // The position is worked out before the press, as the control can no longer be asked for it
    // later.
    TPoint P = ScreenOf(Control, 30, 30);
    KxHeadlessMouseMove(P.X, P.Y);
    KxHeadlessMouseDown();
    Pump();
    EXPECT_TRUE(Freed) << C.Name;
    EXPECT_EQ(Form->ControlCount(), Before - 1) << C.Name;
    // More input over the place where the control was: a capture or drag left behind would show up
    // here. There is no FreeObject at the end, because the control has freed itself.
    KxHeadlessMouseMove(P.X + 30, P.Y + 30);
    KxHeadlessMouseUp();
    Pump();
    EXPECT_EQ(GetCapture(), nullptr) << C.Name;
  }
}

TEST_F(ControlInput, CaptureIsHeldOnlyWhileItIsUsed) {
  auto* Control = MakeControl(Bounds(10, 10, 200, 100));
  ShowForm();
  TPoint P = ScreenOf(Control, 30, 30);
  KxHeadlessMouseMove(P.X, P.Y);
  KxHeadlessMouseDown();
  Pump();
  EXPECT_EQ(GetCapture(), Control->Handle());
  EXPECT_TRUE(Control->MouseButtonPressed());
  // The release happens far outside the control and still has to reach it, which the capture held
  // since the press makes possible.
  KxHeadlessMouseMove(P.X + 400, P.Y + 300); // off the control, off the form
  KxHeadlessMouseUp();
  Pump();
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_FALSE(Control->MouseButtonPressed());

  // A capture object takes the capture and gives it back; cancel mode clears it.
  TObject Holder;
  Control->SetMouseCaptureObject(&Holder);
  EXPECT_EQ(GetCapture(), Control->Handle());
  Control->SetMouseCaptureObject(nullptr);
  EXPECT_EQ(GetCapture(), nullptr);
  // The capture is taken again so that cancel mode has something to clear; both the object and the
  // window capture must go.
  Control->SetMouseCaptureObject(&Holder);
  Control->Perform(WM_CANCELMODE, 0, 0);
  EXPECT_EQ(Control->MouseCaptureObject(), nullptr);
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ControlInput, ThePlatformDragShowsTheCopyCursorWhileCtrlIsHeldOverATarget) {
  auto* Control = MakeControl(Bounds(10, 10, 200, 100));
  ShowForm();
  auto* DragObject = NewOf<TgxDragControlObject>(Control->GetDragObjectClass(), Control);
  struct Case {
    bool Ctrl, Accepted;
    TCursor Cursor;
  };
  // Ctrl matters only over a target that accepts: with Accepted false the cursor is crNoDrop
  // whether Ctrl is held or not.
  const Case Cases[] = {
      {false, true, crDrag}, {true, true, crgxDragCopy}, {true, false, crNoDrop}, {false, false, crNoDrop}};
  for (const Case& C : Cases) {
    if (C.Ctrl)
      KxHeadlessKeyDown(VK_CONTROL);
    else
      KxHeadlessKeyUp(VK_CONTROL);
    Pump();
    EXPECT_EQ(Control->IsCopyDragDrop(), C.Ctrl);
    EXPECT_EQ(DragObject->GetDragCursor(C.Accepted, 0, 0), C.Cursor) << C.Ctrl << C.Accepted;
  }
  // The test created the drag object itself, without starting a drag, so it also frees it.
  DragObject->Free();
}

// Asked for over a painted bar, no menu; elsewhere the hook gets the position as it came, (-1, -1) from
// the keyboard.
TEST_F(ControlInput, AContextMenuOverAPaintedBarIsNotShown) {
  auto* Control = MakeControl(Bounds(10, 10, 200, 100));
  auto* Bar = New<TgxControlScrollBarHelper>(static_cast<IgxScrollBarOwner*>(Control));
  Bar->SetKind(sbVertical);
  // The bar covers the rightmost 20 pixels of the 200 pixel wide control, so x = 190 is over it
  // and x = 50 is not.
  Bar->SetBoundsRect(TRect(180, 0, 200, 100));
  Bar->SetScrollParams(0, 100, 0, 10, false);
  Bar->SetVisible(true);
  Control->ScrollBarsManager()->RegisterScrollBar(Bar);
  ShowForm();
  // Static, so that the hook's lambda can reach it without a capture.
  static std::vector<TPoint> Asked;
  Asked.clear();
  // The hook is global; the old one is put back below so that other tests do not run into this
  // one.
  TgxContextPopupHookFunc Saved = gxContextPopupHookFunc;
  gxContextPopupHookFunc = [](TControl*, TPopupMenu*, const TPoint& P) {
    Asked.push_back(P);
    return true;
  };
  struct Case {
    TPoint Screen;
    LRESULT Result;
    std::vector<TPoint> Asked;
  };
  // The message carries screen coordinates, and the hook is expected to get the control's own: the
  // screen position of (50, 50) arrives as (50, 50). The keyboard's (-1, -1) is no position and
  // must not be converted.
  const Case Cases[] = {
      {ScreenOf(Control, 190, 50), 1, {}},
      {ScreenOf(Control, 50, 50), 0, {TPoint(50, 50)}},
      {TPoint(-1, -1), 0, {TPoint(-1, -1)}},
  };
  for (const Case& C : Cases) {
    Asked.clear();
    LRESULT Result = Control->Perform(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Control->Handle()),
                                      MAKELPARAM(C.Screen.X, C.Screen.Y));
    // A 0 in the table leaves the result unchecked; those rows are judged by what the hook was
    // asked.
    if (C.Result) {
      EXPECT_EQ(Result, C.Result);
    }
    EXPECT_EQ(Asked, C.Asked) << C.Screen.X;
  }
  gxContextPopupHookFunc = Saved;
  // Unregistered before it is freed, so that the manager is not left with a pointer to a dead bar.
  Control->ScrollBarsManager()->UnRegisterScrollBar(Bar);
  Bar->Free();
}

// --- touch pans -------------------------------------------------------------------------------------

TEST_F(ControlInput, APanScrollsByTheBarsScaleAndStopsAtTheLastFullPage) {
  struct Case {
    const char* Name;
    // Minimum, maximum, page and position, in that order. One unit takes client height / page
    // pixels, kept between 1 and 30: a page of 10 gives 100 / 10 = 10, a page of 500 gives 1, and
    // a page of 2 would give 50 but is held to 30.
    TBarWish V;
    // Panning up (negative) raises the position and panning down lowers it, in whole units: -25 at
    // 10 pixels a unit is 2 units, so 50 becomes 52; 60 at 30 pixels is also 2, so 5 becomes 3.
    Integer DeltaY;
    // Held between the minimum and maximum - page + 1, the last position that shows a full page:
    // 1099 - 10 + 1 = 1090 in the row that pans to the end.
    Integer Pos; // the position the control is told
  };
  // The control's client is 100 pixels high.
  const Case Cases[] = {
      {"ten pixels a unit", {0, 99, 10, 50}, -25, 52},
      {"a page larger than the client: a pixel a unit", {0, 999, 500, 200}, -7, 207},
      {"at most 30 pixels a unit", {0, 9, 2, 5}, 60, 3},
      {"the end with Min above 0", {100, 1099, 10, 1080}, -5000, 1090},
      {"the start", {100, 1099, 10, 150}, 5000, 100},
  };
  for (const Case& C : Cases) {
    auto* Control = MakeControl(Bounds(10, 10, 200, 100));
    Control->SetScrollBars(ssVertical);
    Control->V = C.V;
    ShowForm();
    Control->UpdateScrollBars();
    // The expected positions hold only with a visible bar and a client height of 100, so the test
    // stops here if either differs.
    ASSERT_TRUE(Control->VScrollBarVisible()) << C.Name;
    ASSERT_EQ(Control->ClientBounds().Height(), 100) << C.Name;
    Control->BeginGestureScroll(TPoint(50, 50));
    Control->GestureScroll(0, C.DeltaY);
    // One pan step must give exactly one scroll; the assertion also guards the reads of Scrolls[0]
    // below.
    ASSERT_EQ(Control->Scrolls.size(), 1u) << C.Name;
    EXPECT_EQ(Control->Scrolls[0].Code, scTrack) << C.Name;
    EXPECT_EQ(Control->Scrolls[0].Pos, C.Pos) << C.Name;
    Control->EndGestureScroll();
    FreeObject(Control);
  }
}

} // namespace
