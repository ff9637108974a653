// The container on the headless display: its border extent and visible bounds in the classic and the
// native look, the state, active style, hot state and border of each visual state, a refresh asked for
// while one runs, the clipping of child windows to the client area, and the layer's scroll bars laid over
// the inner window's native bars with the size grip between them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/Forms.h"
#include "platform/forms/StdCtrls.h"
#include "platform/gdi/WinGDI.h"
#include "platform/runtime/FakeClock.h"
#include "platform/runtime/Finally.h"
#include "platform/window/KxHeadless.h"
#include "platform/window/WinUser.h"
#include "ui/editors/gxContainer.h"
#include "ui/editors/gxContainerStyle.h"
#include "ui/editors/gxContainerUtils.h"
#include "ui/foundation/gxGeometry.h"
#include "ui/foundation/kxThemeManager.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"

namespace {

// A container that can ask for a refresh from inside its own calculation, as an event handler would.
class TTestContainer : public TgxContainer {
  KX_CLASS(TTestContainer, TgxContainer)
 public:
  // How many more times a calculation asks for a refresh from inside itself. With 1, the first
  // calculation makes one nested request and later ones make none.
  Integer RefreshesInsideCalculation = 0;
  // Counts each entry into CalculateViewInfo, so a nested refresh that did run would show up here
  // too. Placing the container already calculates, so the tests set it back to 0 before they
  // count.
  Integer Calculations = 0;

  void CalculateViewInfo(const TPoint& P, bool AIsMouseEvent) override {
    ++Calculations;
    // The inherited calculation comes first, so the nested request is made when the view info is
    // filled in but the refresh around it has not yet returned.
    TgxContainer::CalculateViewInfo(P, AIsMouseEvent);
    if (RefreshesInsideCalculation > 0) {
      // Lowered before the request is made: if the nested refresh ran instead of being refused, it
      // would come back here with a smaller count and the recursion would still end.
      --RefreshesInsideCalculation;
      ShortRefreshContainer(false);
    }
  }
};

// A container that counts the look-and-feel changes it is told of.
class TLookAndFeelCountingContainer : public TTestContainer {
  KX_CLASS(TLookAndFeelCountingContainer, TTestContainer)
 public:
  Integer LookAndFeelChanges = 0;
  void LookAndFeelChanged(TgxLookAndFeel* Sender, const TgxLookAndFeelValues& AChangedValues) override {
    ++LookAndFeelChanges;
    TTestContainer::LookAndFeelChanged(Sender, AChangedValues);
  }
};

// A style with an eleventh value of its own, as the edit style has more, and a container that uses it
// and leaves its shadow unpublished.
class TWiderStyle : public TgxContainerStyle {
  KX_CLASS(TWiderStyle, TgxContainerStyle)
 public:
  // The base style's values take the indices 0 to 9, so the added one is index 10 and the count
  // becomes 11. The two overrides have to agree on this.
  Integer GetStyleValueCount() override { return 11; }
  bool GetStyleValueName(TgxContainerStyleValue AValue, String& AName) override {
    if (AValue != 10) return TgxContainerStyle::GetStyleValueName(AValue, AName);
    AName = u"ButtonKind";
    return true;
  }
};

class TWiderContainer : public TgxContainer {
  KX_CLASS(TWiderContainer, TgxContainer)
 public:
  // The container builds its styles from this class, which is how the eleventh value gets into
  // them without any other change to the container.
  TClass GetStyleClass() override { return TWiderStyle::StaticClass(); }
  TgxContainerStyleValues InternalGetNotPublishedStyleValues() override { return {svShadow}; }
};

// A container with the layer's scroll bars.
class TScrollingContainer : public TgxContainer {
  KX_CLASS(TScrollingContainer, TgxContainer)
 protected:
  // This is the only thing that sets it apart from a plain container: the layer's bars are asked
  // for whatever the inner control is.
  bool NeedsScrollBars() override { return true; }
};

// An inner window with both native scroll bars. Like the editors' inner windows it tells its container
// when it gains or loses the focus (with the short-refresh message) and when its bars may have moved
// (with the update-scroll-bars message).
class TInnerWindow : public TCustomControl {
  KX_CLASS(TInnerWindow, TCustomControl)
 protected:
  void CreateParams(TCreateParams& Params) override {
    Inherited::CreateParams(Params);
    // Both bits have to be in the creation parameters so that the window has native bars for the
    // layer's bars to lie over. The tests later hide one of them with ShowScrollBar.
    Params.Style |= WS_HSCROLL | WS_VSCROLL;
  }
  void WndProc(TMessage& Message) override {
    // The control handles the message before its container hears of it, so the focus or the new
    // position is already in force when the container looks.
    Inherited::WndProc(Message);
    // Window messages also reach a control that has no parent, or whose parent has no window yet.
    // There is nowhere to post to then, and the notice is dropped.
    if (!Parent() || !Parent()->HandleAllocated()) return;
    // Posted rather than sent: the container refreshes from the message loop once the focus change
    // is over. A test therefore has to pump before it looks at the container's state.
    if (Message.Msg == WM_SETFOCUS || Message.Msg == WM_KILLFOCUS)
      PostMessageW(Parent()->Handle(), GXM_SHORTREFRESH, 0, 0);
    // A move, a resize or a scroll can each shift the native bars or their thumbs, so all three
    // lead to the same message.
    if (Message.Msg == WM_WINDOWPOSCHANGED || Message.Msg == WM_HSCROLL || Message.Msg == WM_VSCROLL)
      PostMessageW(Parent()->Handle(), GXM_UPDATESCROLLBARS, 0, 0);
  }
};

// The same, able to show the size grip between the layer's bars.

class TGripInnerWindow : public TInnerWindow, public IgxContainerInnerControl {
  KX_CLASS(TGripInnerWindow, TInnerWindow)
 public:
  TWinControl* Control() override { return this; }
  // Null when there is no parent or when the parent is not a container.
  TgxContainer* ControlContainer() override { return dynamic_cast<TgxContainer*>(Parent()); }
};

// Each test gets its own form, shown without a border, and a clock that moves only when the test
// says so. Containers are owned by the form, so those a test leaves behind go with it.
class TgxContainerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The clock is replaced before any control exists, so that whatever timing the controls start
    // is measured on it from the beginning.
    SetClock(&Clock);
    kxSkinsInitialize();
    // The mouse is parked outside the form, whose corner is at (100, 100), so that no container is
    // hot just because it was placed under the cursor. Tests return to this same point to leave a
    // container.
    KxHeadlessMouseMove(2, 2);
    Form = New<TForm>(Application);
    Form->SetPosition(poDesigned);
    // Without a caption or frame the client area fills the form's bounds, so positions inside the
    // form differ from screen positions by exactly 100.
    Form->SetBorderStyle(bsNone);
    Form->SetBoundsRect(Bounds(100, 100, 400, 300));
    Form->Show();
    Pump();
  }
  void TearDown() override {
    FreeObject(Form);
    // Runs what is still queued after the form is gone, so that it is not left for the next test.
    Pump();
  }

  template <class T = TTestContainer> T* Place(const TRect& R, bool ANative = false) {
    T* Container = New<T>(Form);
    // Kind and native style are set on the container's own style, which makes the result
    // independent of the root look-and-feel. It is done before the parent is set, so the first
    // calculation with a window already uses them.
    Container->Style()->LookAndFeel()->SetKind(lfStandard);
    Container->Style()->LookAndFeel()->SetNativeStyle(ANative);
    Container->SetBoundsRect(R);
    Container->SetParent(Form);
    Pump();
    return Container;
  }
  static void Pump() { Application->ProcessMessages(); }
  // A counting container placed under a native ultra-flat root.
  TLookAndFeelCountingContainer* PlaceCounting() {
    // This changes the root that all tests share. Callers hold the result of KeepRoot while they
    // use it, so the former values come back afterwards.
    RootLookAndFeel()->SetNativeStyle(true);
    RootLookAndFeel()->SetKind(lfUltraFlat);
    // Chosen again now, so that no later change carries a switch of skins or visual styles made before.
    RootLookAndFeel()->Refresh();
    // Unlike Place, this does not touch the style's look-and-feel. Asking for it would create it,
    // and the tests that use this container check what happens while it has not been made.
    auto* C = New<TLookAndFeelCountingContainer>(Form);
    C->SetBoundsRect(Bounds(20, 20, 120, 24));
    C->SetParent(Form);
    Pump();
    return C;
  }
  static void MouseOver(TControl* AControl) {
    // The middle of the control, turned into screen coordinates because the headless mouse is
    // moved on the screen. A child lying over the middle would receive the move instead.
    TPoint P = AControl->ClientToScreen(TPoint(AControl->Width() / 2, AControl->Height() / 2));
    KxHeadlessMouseMove(P.X, P.Y);
    Pump();
  }
  static TRect RegionBox(HWND AWnd) {
    // GetWindowRgn copies into a region the caller supplies, so an empty one has to exist first,
    // and it stays the caller's to delete.
    HRGN Region = CreateRectRgn(0, 0, 0, 0);
    RECT Box{};
    // ERROR means that the window has no region, reported as four times -1 to tell it from an
    // empty region, whose box is all zeros. For a real region only the bounding box is returned,
    // so notches in it do not show.
    if (GetWindowRgn(AWnd, Region) == ERROR)
      Box = RECT{-1, -1, -1, -1};
    else
      GetRgnBox(Region, &Box);
    DeleteObject(Region);
    return TRect(Box.left, Box.top, Box.right, Box.bottom);
  }

  // The mouse tracking looks at the cursor every 10 ms.
  void Tick() {
    // One full tracking period passes, so the look at the cursor is due when the messages are
    // pumped. A single tick is enough for a container to notice that the mouse has left.
    Clock.Advance(10);
    Pump();
  }

  TFakeClock Clock;
  TForm* Form = nullptr;
};

// Rectangles are compared as text so that a failed expectation prints both sets of coordinates.
std::string Show(const TRect& R) {
  return "(" + std::to_string(R.Left) + ", " + std::to_string(R.Top) + ", " + std::to_string(R.Right) + ", " +
         std::to_string(R.Bottom) + ")";
}

// --- border extent and visible bounds ---------------------------------------------------------------------

struct ExtentCase {
  const char* Name;
  // Chooses the look the container is placed with: false is the classic one, true the native one.
  // The fields up to Size are the input, the last two the expected result.
  bool Native;
  TgxContainerBorderStyle BorderStyle;
  bool TransparentBorder;
  TgxBorders Edges;
  bool Shadow;
  TSize Size;
  // Four widths measured inwards from the left, top, right and bottom edges, not a rectangle in
  // coordinates.
  TRect Extent;
  // The part of the control that shows its frame and contents, in the control's own coordinates.
  // The shadow and the undrawn transparent border are outside it.
  TRect VisibleBounds;
};

const TgxBorders kLeftTop{bLeft, bTop};

// A transparent border takes 2 pixels a side whatever is drawn: a single frame fills 1 and leaves
// 1 out, giving (1, 1, 99, 29), and an edge not drawn leaves out both, hence 98 and 28. A shadow
// adds 3 on the right and bottom, so 1 + 3 = 4, or 2 + 3 = 5 when transparent. At height 3 the
// last sum would put the visible bottom at 3 - 4 = -1, above the top at 1, and the expected result
// is 0 for both.
const ExtentCase kExtentCases[] = {
    {"single", false, cbsSingle, false, gxBordersAll, false, {100, 30}, {1, 1, 1, 1}, {0, 0, 100, 30}},
    {"3-D on left and top", false, cbs3D, false, kLeftTop, false, {100, 30}, {2, 2, 0, 0}, {0, 0, 100, 30}},
    {"transparent single",
     false,
     cbsSingle,
     true,
     gxBordersAll,
     false,
     {100, 30},
     {2, 2, 2, 2},
     {1, 1, 99, 29}},
    {"transparent single on left and top",
     false,
     cbsSingle,
     true,
     kLeftTop,
     false,
     {100, 30},
     {2, 2, 2, 2},
     {1, 1, 98, 28}},
    {"transparent 3-D", false, cbs3D, true, gxBordersAll, false, {100, 30}, {2, 2, 2, 2}, {0, 0, 100, 30}},
    {"shadow", false, cbsSingle, false, gxBordersAll, true, {100, 30}, {1, 1, 4, 4}, {0, 0, 97, 27}},
    {"shadow and transparent",
     false,
     cbsSingle,
     true,
     gxBordersAll,
     true,
     {100, 30},
     {2, 2, 5, 5},
     {1, 1, 96, 26}},
    {"flat drawn 2 wide",
     false,
     cbsFlat,
     false,
     gxBordersAll,
     false,
     {100, 30},
     {2, 2, 2, 2},
     {0, 0, 100, 30}},
    {"ultra-flat drawn single",
     false,
     cbsUltraFlat,
     false,
     gxBordersAll,
     false,
     {100, 30},
     {1, 1, 1, 1},
     {0, 0, 100, 30}},
    {"native single", true, cbsSingle, false, gxBordersAll, false, {100, 30}, {2, 2, 2, 2}, {0, 0, 100, 30}},
    {"native none", true, cbsNone, false, gxBordersAll, false, {100, 30}, {0, 0, 0, 0}, {0, 0, 100, 30}},
    {"native none transparent",
     true,
     cbsNone,
     true,
     gxBordersAll,
     false,
     {100, 30},
     {2, 2, 2, 2},
     {2, 2, 98, 28}},
    {"native has no shadow",
     true,
     cbsSingle,
     false,
     gxBordersAll,
     true,
     {100, 30},
     {2, 2, 2, 2},
     {0, 0, 100, 30}},
    {"lower than its frame", false, cbsSingle, true, gxBordersAll, true, {10, 3}, {2, 2, 5, 5}, {1, 0, 6, 0}},
    {"narrower than its frame",
     false,
     cbsSingle,
     true,
     gxBordersAll,
     true,
     {3, 10},
     {2, 2, 5, 5},
     {0, 1, 0, 6}},
};

TEST_F(TgxContainerTest, BorderExtentAndVisibleBounds) {
  // The native rows mean something only when visual styles are in use, so the test stops here
  // instead of failing row by row.
  ASSERT_TRUE(AreVisualStylesMustBeUsed(true, totEdit)) << "the headless display has visual styles";
  for (const ExtentCase& C : kExtentCases) {
    SCOPED_TRACE(C.Name);
    auto* Container = Place(Bounds(10, 10, C.Size.cx, C.Size.cy), C.Native);
    TgxContainerStyle* S = Container->Style();
    S->SetBorderStyle(C.BorderStyle);
    S->SetTransparentBorder(C.TransparentBorder);
    S->SetEdges(C.Edges);
    S->SetShadow(C.Shadow);
    // The four style changes are settled together by the message loop before the view info is
    // read.
    Pump();
    ASSERT_TRUE(Container->IsViewInfoCalculated());
    EXPECT_EQ(Container->ViewInfo()->NativeStyle, C.Native);
    // The shadow belongs to the classic look only: a native container drops it even when its style
    // asks for it.
    EXPECT_EQ(Container->ViewInfo()->Shadow, C.Shadow && !C.Native);
    TRect Extent;
    Container->GetBorderExtent(Extent);
    EXPECT_EQ(Show(Extent), Show(C.Extent));
    EXPECT_EQ(Show(Container->VisibleBounds()), Show(C.VisibleBounds));
    // From here to the end of the loop body this name hides the Bounds function used above to
    // place the container.
    TRect Bounds(0, 0, C.Size.cx, C.Size.cy);
    EXPECT_EQ(Show(Container->ViewInfo()->Bounds), Show(Bounds));
    // The border rectangle is the whole control less the extent. For the shadow row that is (0, 0,
    // 100, 30) less {1, 1, 4, 4}, which gives (1, 1, 96, 26).
    EXPECT_EQ(Show(Container->ViewInfo()->BorderRect), Show(gxRectContent(Bounds, C.Extent)));
    EXPECT_EQ(Show(Container->ViewInfo()->ClientRect), Show(Container->ViewInfo()->BorderRect));
    // Freed in the loop rather than left to the form, as the next row's container takes the same
    // place.
    FreeObject(Container);
  }
}

// --- states --------------------------------------------------------------------------------------------

enum StateAction { saNone, saHover, saFocus, saDisable };

// One visual state: the style settings and the action that lead to it, then what the view info
// must hold. HotTrack is the style's setting, HotState the outcome.
struct StateCase {
  const char* Name;
  TgxContainerBorderStyle BorderStyle;
  bool HotTrack;
  StateAction Action;
  TgxContainerState State;
  TgxContainerStateItem ActiveStyle; // which of the four styles is active
  TgxContainerHotState HotState;
  // The border as drawn, which can differ from the style's: a hot or focused single border is
  // drawn thick, and the ultra-flat and Office 11 ones are drawn single.
  TgxContainerBorderStyle DrawnBorder;
  const TColor* BorderColor; // read when the test runs: some are set at start-up
};

// The rows hold pointers, so these system colours need objects whose address can be taken.
const TColor kWindowFrame = clWindowFrame, kBtnShadow = clBtnShadow, kHighlight = clHighlight;

// Hovering adds csHotTrack to csNormal, while focus and disabling each stand alone in the set.
// With hot tracking off the hot state is chsNoHotTrack even for a focused container, and its
// border stays as the style has it. In the ultra-flat rows it is the colour that marks the hot
// state, going from the button shadow to the highlight.
const StateCase kStateCases[] = {
    {"normal", cbsSingle, true, saNone, {csNormal}, csNormal, chsNormal, cbsSingle, &kWindowFrame},
    {"hot",
     cbsSingle,
     true,
     saHover,
     {csNormal, csHotTrack},
     csHotTrack,
     chsSelected,
     cbsThick,
     &kWindowFrame},
    {"hover without hot tracking",
     cbsSingle,
     false,
     saHover,
     {csNormal},
     csNormal,
     chsNoHotTrack,
     cbsSingle,
     &kWindowFrame},
    {"focused", cbsSingle, true, saFocus, {csActive}, csActive, chsSelected, cbsThick, &kWindowFrame},
    {"focused without hot tracking",
     cbsFlat,
     false,
     saFocus,
     {csActive},
     csActive,
     chsNoHotTrack,
     cbsFlat,
     &kWindowFrame},
    {"disabled under the mouse",
     cbsSingle,
     true,
     saDisable,
     {csDisabled},
     csDisabled,
     chsNormal,
     cbsSingle,
     &kBtnShadow},
    {"ultra-flat", cbsUltraFlat, true, saNone, {csNormal}, csNormal, chsNormal, cbsSingle, &kBtnShadow},
    {"ultra-flat hot",
     cbsUltraFlat,
     true,
     saHover,
     {csNormal, csHotTrack},
     csHotTrack,
     chsSelected,
     cbsSingle,
     &kHighlight},
    {"Office 11 focused",
     cbsOffice11,
     true,
     saFocus,
     {csActive},
     csActive,
     chsSelected,
     cbsSingle,
     &kxOffice11SelectedBorderColor},
};

TEST_F(TgxContainerTest, StateActiveStyleAndBorderOfEachVisualState) {
  for (const StateCase& C : kStateCases) {
    SCOPED_TRACE(C.Name);
    auto* Container = Place(Bounds(20, 20, 120, 24));
    Container->Style()->SetBorderStyle(C.BorderStyle);
    Container->Style()->SetHotTrack(C.HotTrack);
    Pump();
    switch (C.Action) {
    case saNone:
      break;
    case saHover:
      MouseOver(Container);
      break;
    case saFocus:
      Container->SetFocus();
      Pump();
      break;
    case saDisable:
      // Disabled first and hovered afterwards, so the row shows that a mouse over a disabled
      // container does not make it hot.
      Container->SetEnabled(false);
      MouseOver(Container);
      break;
    }
    TgxContainerViewInfo* VI = Container->ViewInfo();
    EXPECT_TRUE(VI->ContainerState == C.State);
    // The active style is compared by identity: it has to be the very object held for that state,
    // not one with equal values.
    EXPECT_EQ(Container->ActiveStyle(), Container->Styles()->Styles(C.ActiveStyle));
    EXPECT_EQ(VI->HotState, C.HotState);
    EXPECT_EQ(VI->BorderStyle, C.DrawnBorder);
    EXPECT_EQ(VI->BorderColor, *C.BorderColor);
    // The next row's container appears in the same place, so the mouse has to be away before then,
    // or the row would begin with a hover it did not ask for.
    KxHeadlessMouseMove(2, 2);
    Tick();
    FreeObject(Container);
  }
}

TEST_F(TgxContainerTest, HotStateEndsWhenTheMouseLeaves) {
  auto* Container = Place(Bounds(20, 20, 120, 40));
  MouseOver(Container);
  ASSERT_TRUE(Container->ViewInfo()->ContainerState.Contains(csHotTrack));
  // The cursor goes outside the form, and the tick lets the tracking find that it is no longer
  // over the container.
  KxHeadlessMouseMove(2, 2);
  Tick();
  EXPECT_FALSE(Container->ViewInfo()->ContainerState.Contains(csHotTrack));
  EXPECT_EQ(Container->ActiveStyle(), Container->Style());

  // Over the inner control the container stays hot, and leaving from there ends it too.
  auto* Inner = New<TInnerWindow>(Container);
  Inner->SetParent(Container);
  Container->SetInnerControl(Inner);
  // The short refresh lays the inner control over the client area, so from here on the middle of
  // the container belongs to the inner window.
  Container->ShortRefreshContainer(false);
  Pump();
  // A point next to the container's corner, because its middle is now covered by the inner
  // control. The container goes hot by itself first, and the mouse then moves on to the inner one.
  TPoint P = Container->ClientToScreen(TPoint(1, 1));
  KxHeadlessMouseMove(P.X, P.Y);
  Pump();
  ASSERT_TRUE(Container->ViewInfo()->ContainerState.Contains(csHotTrack));
  MouseOver(Inner);
  // The tick matters here: the tracking gets its chance to end the hot state while the cursor is
  // over the inner window, and must not take it.
  Tick();
  EXPECT_TRUE(Container->ViewInfo()->ContainerState.Contains(csHotTrack));
  KxHeadlessMouseMove(2, 2);
  Tick();
  EXPECT_FALSE(Container->ViewInfo()->ContainerState.Contains(csHotTrack));
}

// --- refresh -------------------------------------------------------------------------------------------

TEST_F(TgxContainerTest, RefreshInsideARefreshLeavesTheViewInfoStale) {
  auto* Container = Place(Bounds(20, 20, 120, 24));
  ASSERT_TRUE(Container->IsViewInfoCalculated());
  Container->RefreshesInsideCalculation = 1;
  // Place has already calculated at least once, so counting starts again here.
  Container->Calculations = 0;
  // The outer refresh calculates once and returns true, although the request made inside it leaves
  // the container with changes still to come.
  EXPECT_TRUE(Container->RefreshContainer(gxInvalidPoint, gxmbNone, TShiftState(), false));
  EXPECT_EQ(Container->Calculations, 1) << "the inner request is refused, not run";
  EXPECT_TRUE(Container->HasChanges());
  EXPECT_FALSE(Container->IsViewInfoCalculated());
  // The next paint owes the refresh and runs it.
  Container->Repaint();
  Pump();
  EXPECT_EQ(Container->Calculations, 2);
  EXPECT_FALSE(Container->HasChanges());
  EXPECT_TRUE(Container->IsViewInfoCalculated());
}

TEST_F(TgxContainerTest, RefreshWithoutAWindowIsOwed) {
  // It has an owner but no parent, and so no window to refresh.
  auto* Container = New<TTestContainer>(Form);
  EXPECT_FALSE(Container->RefreshContainer(gxInvalidPoint, gxmbNone, TShiftState(), false));
  EXPECT_TRUE(Container->HasChanges());
  EXPECT_FALSE(Container->IsViewInfoCalculated());
  EXPECT_EQ(Container->Calculations, 0);
  // Getting a parent gives it a window, and the refresh that was put off runs without being asked
  // for again.
  Container->SetParent(Form);
  Pump();
  EXPECT_TRUE(Container->IsViewInfoCalculated());
  EXPECT_FALSE(Container->HasChanges());
}

TEST_F(TgxContainerTest, ShortRefreshMessageRecalculates) {
  auto* Container = Place(Bounds(20, 20, 120, 24));
  Container->Calculations = 0;
  PostMessageW(Container->Handle(), GXM_SHORTREFRESH, 0, 0);
  // The message only waits in the queue until this point. Exactly one calculation must follow from
  // it, with none added by the painting in the same pump.
  Pump();
  EXPECT_EQ(Container->Calculations, 1);
}

// --- window region and child clipping ----------------------------------------------------------------------

TEST_F(TgxContainerTest, WindowRegionLeavesOutTheTransparentBorderAndKeepsTheShadow) {
  auto* Container = Place(Bounds(20, 20, 100, 30));
  Container->Style()->SetBorderStyle(cbsSingle);
  Container->Style()->SetTransparentBorder(true);
  Pump();
  // The frame drawn 1 wide inside the 2-pixel transparent extent: the outer pixel is not the window's.
  EXPECT_EQ(Show(RegionBox(Container->Handle())), Show(TRect(1, 1, 99, 29)));
  Container->Style()->SetTransparentBorder(false);
  Container->Style()->SetShadow(true);
  Pump();
  // The frame and the shadow 3 pixels right and below it; the corners beside the shadow stay out.
  HRGN Region = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(Container->Handle(), Region), ERROR);
  // The frame covers (0, 0, 97, 27) and the shadow bands start 3 pixels down and 3 pixels in. So
  // (99, 29) lies in the shadow, (98, 1) is right of the frame but above its band, and (1, 28) is
  // below the frame but left of its band. Single points are tested because a bounding box would
  // not show the two missing corners.
  EXPECT_TRUE(PtInRegion(Region, 0, 0));
  EXPECT_TRUE(PtInRegion(Region, 99, 29));
  EXPECT_FALSE(PtInRegion(Region, 98, 1));
  EXPECT_FALSE(PtInRegion(Region, 1, 28));
  DeleteObject(Region);
}

// Sizes changed before the message loop runs leave one region message for the window, and the region it
// sets is that of the last size.
TEST_F(TgxContainerTest, RegionChangesBeforeTheLoopRunsLeaveOneMessageWithTheNewestRegion) {
  auto* Container = Place(Bounds(20, 20, 100, 30));
  Container->Style()->SetBorderStyle(cbsSingle);
  Container->Style()->SetTransparentBorder(true);
  Pump();
  // No pumping between the three widths, so each change meets a region message that may still be
  // waiting from the one before.
  for (const Integer W : {120, 140, 90})
    Container->SetWidth(W);
  std::vector<MSG> AWaiting;
  MSG M{};
  // Both ends of the filter are the region message, so only those are taken out and the rest of
  // the queue stays for the loop.
  while (PeekMessageW(&M, Container->Handle(), GXM_UPDATEWINDOWREGION, GXM_UPDATEWINDOWREGION, PM_REMOVE))
    AWaiting.push_back(M);
  EXPECT_EQ(AWaiting.size(), 1u);
  // The messages were removed from the queue, so they have to be dispatched by hand for the region
  // to be set. A width of 90 less the outer pixel on each side gives 1 to 89.
  for (const MSG& AMessage : AWaiting)
    DispatchMessageW(&AMessage);
  EXPECT_EQ(Show(RegionBox(Container->Handle())), Show(TRect(1, 1, 89, 29)));
}

TEST_F(TgxContainerTest, ChildWindowsAreClippedToTheClientArea) {
  auto* Container = Place(Bounds(20, 20, 100, 30));
  auto* Inner = New<TInnerWindow>(Container);
  Inner->SetParent(Container);
  Container->SetInnerControl(Inner);
  Container->ShortRefreshContainer(false);
  Pump();
  ASSERT_TRUE(Inner->HandleAllocated());
  // The refresh sized the inner control to the client rectangle, although the test gave it no
  // bounds itself.
  EXPECT_EQ(Show(Inner->BoundsRect()), Show(Container->ViewInfo()->ClientRect));
  EXPECT_EQ(Show(RegionBox(Inner->Handle())), Show(TRect(-1, -1, -1, -1))) << "wholly visible: no region";

  auto* Other = New<TInnerWindow>(Container);
  Other->SetParent(Container);
  Pump();
  // The region is in the child's own coordinates. With the child at -5, its pixel 5 is the
  // container's pixel 0, so (5, 5, 25, 25) is what remains.
  Other->SetBoundsRect(Bounds(-5, -5, 25, 25));
  Pump();
  EXPECT_EQ(Show(RegionBox(Other->Handle())), Show(TRect(5, 5, 25, 25)));
  // Beyond the other corner: the container ends at (100, 30), so a child at (90, 20) keeps only
  // its first 10 pixels each way.
  Other->SetBoundsRect(Bounds(90, 20, 25, 25));
  Pump();
  EXPECT_EQ(Show(RegionBox(Other->Handle())), Show(TRect(0, 0, 10, 10)));
  // Another child's clipping is not taken for the inner control's.
  Inner->SetBoundsRect(Bounds(-5, -5, 25, 25));
  Pump();
  EXPECT_EQ(Show(RegionBox(Inner->Handle())), Show(TRect(5, 5, 25, 25)));
  // Back to exactly the container's size. The region set a moment ago has to be taken off again,
  // not just widened.
  Inner->SetBoundsRect(Bounds(0, 0, 100, 30));
  Pump();
  EXPECT_EQ(Show(RegionBox(Inner->Handle())), Show(TRect(-1, -1, -1, -1)));
}

// --- colour and font between the control and its style ----------------------------------------------------

TEST_F(TgxContainerTest, ColorAndFontFlowBetweenControlAndNormalStyle) {
  auto* Container = Place(Bounds(20, 20, 120, 24));
  EXPECT_TRUE(Container->Style()->AssignedValues() == TgxContainerStyleValues())
      << "creation assigns nothing";
  EXPECT_FALSE(Container->ParentColor());
  EXPECT_EQ(Container->Color(), clWindow);

  // Set on the control, the colour counts as assigned in the normal style and reaches the painted
  // background. The next change goes the other way, from the style to the control.
  Container->SetColor(clYellow);
  Pump();
  EXPECT_TRUE(Container->Style()->AssignedValues().Contains(svColor));
  EXPECT_EQ(Container->Style()->Color(), clYellow);
  EXPECT_EQ(Container->ViewInfo()->BackgroundColor(), clYellow);
  Container->Style()->SetColor(clRed);
  Pump();
  EXPECT_EQ(Container->Color(), clRed);
  EXPECT_EQ(Container->ViewInfo()->BackgroundColor(), clRed);

  // The control's own font reaches the style without counting as assigned there.
  Container->Font()->SetSize(14);
  EXPECT_EQ(Container->Style()->Font()->Size(), 14);
  EXPECT_FALSE(Container->Style()->AssignedValues().Contains(svFont));
  // Set on the style, the size does count as assigned, and it reaches the control, which stops
  // following its parent's font.
  Container->Style()->Font()->SetSize(16);
  EXPECT_TRUE(Container->Style()->AssignedValues().Contains(svFont));
  EXPECT_EQ(Container->Font()->Size(), 16);
  EXPECT_FALSE(Container->ParentFont());
}

// A style change that assigns no font leaves the control following its parent's font; a controller
// that assigns one gives the control that font instead.
TEST_F(TgxContainerTest, StyleChangeKeepsTheParentFont) {
  auto* Container = Place(Bounds(20, 20, 120, 24));
  ASSERT_TRUE(Container->ParentFont());
  Container->Style()->SetColor(clRed);
  Container->Style()->SetBorderStyle(cbsFlat);
  Pump();
  EXPECT_TRUE(Container->ParentFont());
  // The parent's new size passes through the control to the style and still leaves the font
  // unassigned there.
  Form->Font()->SetSize(13);
  EXPECT_EQ(Container->Font()->Size(), 13);
  EXPECT_EQ(Container->Style()->Font()->Size(), 13);
  EXPECT_FALSE(Container->Style()->AssignedValues().Contains(svFont));

  auto* AController = New<TgxStyleController>(Form);
  AController->Style()->Font()->SetSize(9);
  // The controller's font is its own assigned value, so attaching it overrides the parent's. The
  // later change of the form's font to 15 then no longer reaches the container.
  Container->Style()->SetStyleController(AController);
  Pump();
  EXPECT_EQ(Container->Font()->Size(), 9);
  EXPECT_FALSE(Container->ParentFont());
  Form->Font()->SetSize(15);
  EXPECT_EQ(Container->Font()->Size(), 9);
}

// The root look-and-feel put back as it was when the result goes.
auto KeepRoot() {
  // The caller has to keep the result in a local variable, since the values are put back when it
  // is destroyed, also when a test ends early on a failed assertion.
  TgxLookAndFeel* ARoot = RootLookAndFeel();
  return Finally(
      [ARoot, AAssigned = ARoot->AssignedValues(), AKind = ARoot->Kind(), ANative = ARoot->NativeStyle()] {
        ARoot->SetKind(AKind);
        ARoot->SetNativeStyle(ANative);
        // This comes last because setting a kind or native style also marks it as assigned.
        // Restoring the set afterwards removes marks the root did not have before.
        ARoot->SetAssignedValues(AAssigned);
      });
}

// The container's own look-and-feel follows the normal style's and is made at its first use. Made or
// not, each change of the style's (set on it, or coming from the root) reaches the container once and it
// draws with the style's painter; one made after the style changed has the style's values, and what is
// set on it afterwards wins over the style's.
TEST_F(TgxContainerTest, OwnLookAndFeelMadeOnFirstUseFollowsTheStyle) {
  TgxLookAndFeelPaintersManager* AManager = gxLookAndFeelPaintersManager();
  TgxLookAndFeel* ARoot = RootLookAndFeel();
  auto ARestore = KeepRoot();
  for (bool AMadeFirst : {false, true}) {
    SCOPED_TRACE(AMadeFirst);
    auto* C = PlaceCounting();
    C->LookAndFeelChanges = 0;
    if (AMadeFirst) C->LookAndFeel();
    // LookAndFeelIfMade looks without creating, whereas LookAndFeel would make the object and
    // spoil the case where it is not there yet.
    EXPECT_EQ(C->LookAndFeelIfMade() != nullptr, AMadeFirst);
    // Two separate changes, so two notices. Native style has to be off for the painter to be
    // chosen by kind.
    C->Style()->LookAndFeel()->SetNativeStyle(false);
    C->Style()->LookAndFeel()->SetKind(lfFlat);
    EXPECT_EQ(C->LookAndFeelChanges, 2);
    EXPECT_EQ(C->LookAndFeelPainter(), AManager->GetPainter(lfsFlat));
    ARoot->SetKind(lfOffice11);
    EXPECT_EQ(C->LookAndFeelChanges, 2) << "the style assigns the kind itself";
    // Only the native style stays assigned, so the kind falls back to the root's, which became
    // Office 11 a moment ago. That single change brings the count to 3.
    C->Style()->LookAndFeel()->SetAssignedValues({lfvNativeStyle});
    EXPECT_EQ(C->LookAndFeelChanges, 3);
    EXPECT_EQ(C->LookAndFeelPainter(), AManager->GetPainter(lfsOffice11));
    ARoot->SetKind(lfStandard);
    EXPECT_EQ(C->LookAndFeelChanges, 4);
    EXPECT_EQ(C->LookAndFeelPainter(), AManager->GetPainter(lfsStandard));
    // None of the changes or painter lookups above may have created the object as a side effect.
    EXPECT_EQ(C->LookAndFeelIfMade() != nullptr, AMadeFirst);

    // When it is made only now, it has to pick up the present values silently: standard from the
    // root and the native style turned off on the style, with the count still at 4.
    TgxLookAndFeel* AOwn = C->LookAndFeel();
    EXPECT_EQ(C->LookAndFeelChanges, 4);
    EXPECT_EQ(AOwn->MasterLookAndFeel(), C->Style()->LookAndFeel());
    EXPECT_EQ(AOwn->Kind(), lfStandard);
    EXPECT_FALSE(AOwn->NativeStyle());
    // From here the kind is the container's own. The style keeps the standard kind, and its later
    // change to flat no longer reaches the container, so the count stays at 5.
    AOwn->SetKind(lfUltraFlat);
    EXPECT_EQ(C->LookAndFeelChanges, 5);
    EXPECT_EQ(C->LookAndFeelPainter(), AManager->GetPainter(lfsUltraFlat));
    EXPECT_EQ(C->Style()->LookAndFeel()->Kind(), lfStandard);
    C->Style()->LookAndFeel()->SetKind(lfFlat);
    EXPECT_EQ(C->LookAndFeelChanges, 5) << "the own one assigns the kind itself";
    FreeObject(C);
  }
}

// A container's normal style makes its look-and-feel on first use. Made or not, the changes of the
// controller's look-and-feel (else the root's) reach the container once each, and it draws with the
// same painter; one made late follows the controller with the values it had followed, and goes back to
// the root with the others when the controller goes.
TEST_F(TgxContainerTest, StyleLookAndFeelMadeOnFirstUseFollowsTheController) {
  TgxLookAndFeelPaintersManager* AManager = gxLookAndFeelPaintersManager();
  TgxLookAndFeel* ARoot = RootLookAndFeel();
  auto ARestore = KeepRoot();
  for (bool AMadeFirst : {false, true}) {
    SCOPED_TRACE(AMadeFirst);
    auto* C = PlaceCounting();
    auto* AController = New<TgxStyleController>(Form);
    C->LookAndFeelChanges = 0;
    if (AMadeFirst) C->Style()->LookAndFeel();
    EXPECT_EQ(C->Style()->HasOwnLookAndFeel(), AMadeFirst);
    // The container's style has no controller yet, so this comes straight from the root, which
    // PlaceCounting left at ultra-flat.
    ARoot->SetNativeStyle(false);
    EXPECT_EQ(C->LookAndFeelChanges, 1);
    EXPECT_EQ(C->LookAndFeelPainter(), AManager->GetPainter(lfsUltraFlat));
    // The controller is changed before it is attached, so the container hears nothing of this.
    // Attaching it below is what brings the count to 2.
    AController->Style()->LookAndFeel()->SetKind(lfOffice11);
    C->Style()->SetStyleController(AController);
    EXPECT_EQ(C->LookAndFeelChanges, 2);
    EXPECT_EQ(C->LookAndFeelPainter(), AManager->GetPainter(lfsOffice11));
    ARoot->SetKind(lfFlat);
    EXPECT_EQ(C->LookAndFeelChanges, 2) << "the controller assigns the kind";
    // With nothing assigned the controller follows the root, already flat by now, so the kind goes
    // from Office 11 to flat in one notice.
    AController->Style()->LookAndFeel()->SetAssignedValues({});
    EXPECT_EQ(C->LookAndFeelChanges, 3);
    EXPECT_EQ(C->LookAndFeelPainter(), AManager->GetPainter(lfsFlat));
    // A notice depends on the values changing, not on which object is followed. The controller and
    // the root agree here, so neither detaching nor attaching it again is counted.
    C->Style()->SetStyleController(nullptr);
    EXPECT_EQ(C->LookAndFeelChanges, 3) << "the root has the same values";
    C->Style()->SetStyleController(AController);
    AController->Style()->LookAndFeel()->SetKind(lfStandard);
    EXPECT_EQ(C->LookAndFeelChanges, 4);
    // The painter lookups above need no message loop, but the view info takes the new painter only
    // when the container is refreshed.
    Pump();
    EXPECT_EQ(C->ViewInfo()->Painter, AManager->GetPainter(lfsStandard));
    EXPECT_EQ(C->Style()->HasOwnLookAndFeel(), AMadeFirst);

    // Made late, it must attach to the controller rather than the root, and its empty set of
    // assigned values shows that it follows the controller's kind instead of holding a copy.
    TgxLookAndFeel* AOwn = C->Style()->LookAndFeel();
    EXPECT_EQ(C->LookAndFeelChanges, 4);
    EXPECT_EQ(AOwn->MasterLookAndFeel(), AController->Style()->LookAndFeel());
    EXPECT_EQ(AOwn->Kind(), lfStandard);
    EXPECT_TRUE(AOwn->AssignedValues().Empty());
    AController->Style()->LookAndFeel()->SetKind(lfUltraFlat);
    EXPECT_EQ(C->LookAndFeelChanges, 5);
    // The controller goes while the container still uses it. The container has to let go of it and
    // return to the root, whose kind has been flat since the change above, and this makes the
    // sixth notice.
    FreeObject(AController);
    EXPECT_EQ(C->LookAndFeelChanges, 6);
    EXPECT_EQ(C->LookAndFeelPainter(), AManager->GetPainter(lfsFlat));
    FreeObject(C);
  }
}

TEST_F(TgxContainerTest, PublishedStyleProperties) {
  // No parent and no window: which properties are published depends on the class alone.
  auto* Container = New<TWiderContainer>(Form);
  // The second argument tells whether a state style is asked about instead of the normal one.
  // Shadow is left out because this container class names it as not published.
  EXPECT_TRUE(Container->IsStylePropertyPublished(u"BorderStyle", false));
  EXPECT_FALSE(Container->IsStylePropertyPublished(u"Shadow", false));
  EXPECT_FALSE(Container->IsStylePropertyPublished(u"Edges", true))
      << "state styles take it from the normal style";
  EXPECT_TRUE(Container->IsStylePropertyPublished(u"BorderColor", true));
  EXPECT_FALSE(Container->IsStylePropertyPublished(u"StyleController", true));
  // A value the container's ten do not hold is published, and asking never fails.
  EXPECT_TRUE(Container->IsStylePropertyPublished(u"ButtonKind", false));
  EXPECT_TRUE(Container->IsStylePropertyPublished(u"ButtonKind", true));
  EXPECT_TRUE(Container->IsStylePropertyPublished(u"Anything", false));
}

// --- painting ------------------------------------------------------------------------------------------

TEST_F(TgxContainerTest, PaintsBorderBackgroundAndShadow) {
  auto* Container = Place(Bounds(20, 20, 60, 20));
  Container->Style()->SetBorderStyle(cbsSingle);
  Container->Style()->SetTransparentBorder(false);
  Container->Style()->SetShadow(true);
  // The three bytes of each colour differ from one another, so a swap of channels would show as
  // well as a wrong colour.
  Container->Style()->SetColor(static_cast<TColor>(0x00E0C0A0));
  Container->Style()->SetBorderColor(static_cast<TColor>(0x00204060));
  Container->Repaint();
  Pump();
  auto Pixel = [&](int X, int Y) {
    return static_cast<TColor>(KxHeadlessWindowPixel(Container->Handle(), X, Y));
  };
  // Frame (0, 0, 57, 17), shadow bands right and below it from 3 pixels in.
  EXPECT_EQ(Pixel(0, 0), 0x00204060);
  EXPECT_EQ(Pixel(56, 16), 0x00204060);
  EXPECT_EQ(Pixel(1, 1), 0x00E0C0A0);
  EXPECT_EQ(Pixel(55, 15), 0x00E0C0A0);
  // The bands are 3 pixels wide, from 57 to 59 across and from 17 to 19 down. Both points are well
  // clear of the corners that the shadow leaves out.
  EXPECT_EQ(Pixel(58, 10), ColorToRGB(clBtnShadow));
  EXPECT_EQ(Pixel(10, 18), ColorToRGB(clBtnShadow));
}

// --- focus and tab order -------------------------------------------------------------------------------

TEST_F(TgxContainerTest, FocusAndTabOrderGoThroughTheInnerControl) {
  auto* First = New<TEdit>(Form);
  First->SetBoundsRect(Bounds(10, 10, 80, 20));
  First->SetParent(Form);
  auto* Container = Place(Bounds(10, 40, 100, 24));
  auto* Inner = New<TInnerWindow>(Container);
  Inner->SetParent(Container);
  // Tabbing passes over controls that are not tab stops, so the inner control needs this to be
  // reached in both directions.
  Inner->SetTabStop(true);
  Container->SetInnerControl(Inner);
  auto* Last = New<TEdit>(Form);
  Last->SetBoundsRect(Bounds(10, 70, 80, 20));
  Last->SetParent(Form);
  Pump();
  First->SetFocus();
  Pump();

  // The arguments ask for the next control forward, tab stops only. The search starts at the first
  // edit and should arrive at the container's inner window.
  Form->SelectNext(First, true, true);
  Pump();
  EXPECT_EQ(GetFocus(), Inner->Handle()) << "the container hands its focus to the inner control";
  // The container counts as focused although the window with the focus is its child's, and that is
  // what gives it the active state.
  EXPECT_TRUE(Container->Focused());
  EXPECT_TRUE(Container->ViewInfo()->ContainerState.Contains(csActive));
  EXPECT_EQ(Form->ActiveControl(), Inner);

  Form->SelectNext(Form->ActiveControl(), true, true);
  Pump();
  EXPECT_EQ(GetFocus(), Last->Handle()) << "from the inner control on to the next, not back to the container";
  EXPECT_FALSE(Container->Focused());
  EXPECT_FALSE(Container->ViewInfo()->ContainerState.Contains(csActive));

  // Backwards from the last edit the inner control takes the focus again. The step after that has
  // to pass the container and reach the first edit, or Shift+Tab would be stuck inside.
  Form->SelectNext(Last, false, true);
  Pump();
  EXPECT_EQ(GetFocus(), Inner->Handle());
  Form->SelectNext(Form->ActiveControl(), false, true);
  Pump();
  EXPECT_EQ(GetFocus(), First->Handle());
}

// --- scroll bars over the inner window -------------------------------------------------------------------

class TgxContainerScrollBarsTest : public TgxContainerTest {
 protected:
  // The inner class is taken from the type of the caller's pointer, which is filled in here. The
  // layer's bars may still be out of date on return, so the tests call Update before they read
  // them.
  template <class TInner> TScrollingContainer* PlaceWithInner(TInner*& AInner) {
    auto* Container = Place<TScrollingContainer>(Bounds(20, 20, 200, 120));
    AInner = New<TInner>(Container);
    AInner->SetParent(Container);
    Container->SetInnerControl(AInner);
    Container->ShortRefreshContainer(false);
    Pump();
    // The ranges are set once the inner window exists, and each page is smaller than its range,
    // since Windows hides a bar whose page covers everything.
    SetRange(AInner->Handle(), SB_HORZ, 0, 299, 50, 40);
    SetRange(AInner->Handle(), SB_VERT, 0, 99, 20, 7);
    return Container;
  }
  static void SetRange(HWND AWnd, int ABar, int AMin, int AMax, int APage, int APos) {
    SCROLLINFO Info{};
    // SetScrollInfo needs the structure's size filled in. SIF_ALL makes it take range, page and
    // position in one call.
    Info.cbSize = sizeof(Info);
    Info.fMask = SIF_ALL;
    Info.nMin = AMin;
    Info.nMax = AMax;
    Info.nPage = static_cast<UINT>(APage);
    Info.nPos = APos;
    SetScrollInfo(AWnd, ABar, &Info, TRUE);
  }
  static void Update(TgxContainer* AContainer) {
    // Performed directly, so the bars are updated before this returns. The pump afterwards handles
    // whatever that update has queued.
    AContainer->Perform(GXM_UPDATESCROLLBARS, 0, static_cast<LPARAM>(0));
    Pump();
  }
  // The native bar's rectangle in the container's client coordinates.
  static TRect NativeBar(TgxContainer* AContainer, TWinControl* AInner, LONG AId) {
    SCROLLBARINFO Info{};
    // Without the size GetScrollBarInfo fails. It reports the bar in screen coordinates, so the
    // corner is converted to the container's while width and height carry over unchanged.
    Info.cbSize = sizeof(Info);
    EXPECT_TRUE(GetScrollBarInfo(AInner->Handle(), AId, &Info));
    TPoint P = AContainer->ScreenToClient(TPoint(Info.rcScrollBar.left, Info.rcScrollBar.top));
    return Bounds(P.X, P.Y, Info.rcScrollBar.right - Info.rcScrollBar.left,
                  Info.rcScrollBar.bottom - Info.rcScrollBar.top);
  }
};

TEST_F(TgxContainerScrollBarsTest, LieOverTheNativeBarsWithTheirRangeAndPosition) {
  // The layer's bars are a setting that can be off, and nothing below would hold then.
  ASSERT_TRUE(UsegxScrollBars());
  TInnerWindow* Inner;
  auto* Container = PlaceWithInner(Inner);
  Update(Container);
  IgxControlScrollBar* H = Container->HScrollBar();
  IgxControlScrollBar* V = Container->VScrollBar();
  ASSERT_TRUE(H && V);
  ASSERT_TRUE(H->GetVisible());
  ASSERT_TRUE(V->GetVisible());
  EXPECT_EQ(Show(H->GetBoundsRect()), Show(NativeBar(Container, Inner, OBJID_HSCROLL)));
  EXPECT_EQ(Show(V->GetBoundsRect()), Show(NativeBar(Container, Inner, OBJID_VSCROLL)));
  EXPECT_EQ(H->GetMax(), 299);
  EXPECT_EQ(H->GetPageSize(), 50);
  EXPECT_EQ(H->GetPosition(), 40);
  EXPECT_EQ(V->GetMax(), 99);
  EXPECT_EQ(V->GetPageSize(), 20);
  EXPECT_EQ(V->GetPosition(), 7);
  EXPECT_NE(Container->GetScrollBarHandle(sbVertical), nullptr);
  EXPECT_FALSE(Container->SizeGripData().Visible) << "only an inner control that can show it has a grip";

  // A container made larger moves the bars with the inner window's.
  Container->SetBounds(Container->Left(), Container->Top(), 260, 150);
  Pump();
  EXPECT_EQ(Show(H->GetBoundsRect()), Show(NativeBar(Container, Inner, OBJID_HSCROLL)));
  EXPECT_EQ(Show(V->GetBoundsRect()), Show(NativeBar(Container, Inner, OBJID_VSCROLL)));

  // The native vertical bar goes: so does the layer's.
  ShowScrollBar(Inner->Handle(), SB_VERT, FALSE);
  Update(Container);
  EXPECT_FALSE(V->GetVisible());
  EXPECT_TRUE(H->GetVisible());
  EXPECT_EQ(Show(H->GetBoundsRect()), Show(NativeBar(Container, Inner, OBJID_HSCROLL)));
}

TEST_F(TgxContainerScrollBarsTest, SizeGripBetweenTwoVisibleBars) {
  TGripInnerWindow* Inner;
  auto* Container = PlaceWithInner(Inner);
  Update(Container);
  ASSERT_TRUE(Container->SizeGripData().Visible);
  TRect H = Container->HScrollBar()->GetBoundsRect(), V = Container->VScrollBar()->GetBoundsRect();
  RECT Window{};
  GetWindowRect(Inner->Handle(), &Window);
  // The grip fills the corner where the bars meet: left edge and width come from the vertical bar,
  // top edge and height from the horizontal one. Its bounds are relative to the inner window's top
  // left corner, not to the container, hence the way through screen coordinates.
  TPoint Corner = Container->ClientToScreen(TPoint(V.Left, H.Top));
  EXPECT_EQ(Show(Container->SizeGripData().Bounds),
            Show(Bounds(Corner.X - Window.left, Corner.Y - Window.top, V.Width(), H.Height())));
  // The grip needs both bars. With one of them hidden it is not visible and its rectangle comes
  // back empty.
  ShowScrollBar(Inner->Handle(), SB_HORZ, FALSE);
  Update(Container);
  EXPECT_FALSE(Container->SizeGripData().Visible);
  EXPECT_EQ(Show(GetSizeGripRect(Container)), Show(TRect()));
}

TEST_F(TgxContainerScrollBarsTest, DisabledContainerDisablesItsBars) {
  TInnerWindow* Inner;
  auto* Container = PlaceWithInner(Inner);
  Update(Container);
  ASSERT_TRUE(Container->VScrollBar()->GetEnabled());
  Container->SetEnabled(false);
  // The enabled state of the bars is read after an update, which carries the container's own state
  // over to both of them.
  Update(Container);
  EXPECT_FALSE(Container->VScrollBar()->GetEnabled());
  EXPECT_FALSE(Container->HScrollBar()->GetEnabled());
}

} // namespace
