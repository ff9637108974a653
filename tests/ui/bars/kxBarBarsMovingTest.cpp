// Dragging a toolbar by the mouse: the drag loop takes a docked toolbar off its dock to float and into
// another dock, Ctrl keeps it floating, a floating toolbar (dragged by its caption) docks once the mouse
// rests over a dock, and a drop on a dock's row joins that row. The mouse is scripted step by step where the
// loop waits for input.
#include <functional>

#include "BarControlTestSupport.h"
#include "platform/forms/StdCtrlsEdit.h"
#include "platform/runtime/FakeClock.h"
#include "platform/window/KxHeadless.h"
#include "ui/bars/kxBarDockControl.h"

using namespace barstest;

namespace {

// 30 x 22 pixels.
class TSizedControl : public TTestItemControl {
  KX_CLASS(TSizedControl, TTestItemControl)
 public:
  Integer GetDefaultWidth() override { return 30; }
  Integer GetDefaultHeight() override { return 22; }
};

class ToolbarDrag : public BarControlFixture {
 protected:
  void SetUp() override {
    BarControlFixture::SetUp();
    for (Integer I = 0; I < RegkxItemList()->Count(); ++I)
      RegkxItemList()->SetItemControlClass(RegkxItemList()->ItemClass(I), TSizedControl::StaticClass());
    SetClock(&Clock);
    // The fixture's own toolbar goes: only the dragged ones are in the docks.
    Toolbar->Bar()->Free();
    Toolbar = nullptr;
    Edit = New<TEdit>(Form);
    Edit->SetParent(Form);
    Edit->SetBounds(250, 200, 100, 22);
    Application->ProcessMessages();
    Edit->SetFocus();
  }
  void TearDown() override {
    KxHeadlessSetIdleHandler({});
    BarControlFixture::TearDown();
  }

  TkxDockControl* Dock(TkxBarDockingStyle S) const { return Manager->Bars()->DockControls(S); }
  // A toolbar of a new bar with a button per name, docked at the dock's client point as a drop there
  // docks it.
  TkxBarControl* Docked(const char16_t* ACaption, std::initializer_list<const char16_t*> ANames,
                        TkxBarDockingStyle S, const TPoint& P) {
    TkxBar* B = Bar(ACaption);
    for (const char16_t* N : ANames)
      B->ItemLinks()->Add(Item(N));
    B->SetDockingStyle(S);
    B->SetVisible(true);
    TkxBarControl* C = B->Control();
    TkxDockControl* D = Dock(S);
    D->MoveBarControl(C, D->ClientToScreen(P));
    Application->ProcessMessages();
    return C;
  }
  // The screen point of a point of the form's client area, and of a toolbar's window.
  TPoint OnForm(const TPoint& P) const { return Form->ClientToScreen(P); }
  static TPoint OnWindow(TkxBarControl* C, const TPoint& P) {
    RECT R;
    GetWindowRect(C->Handle(), &R);
    return {R.left + P.X, R.top + P.Y};
  }
  // The grip of a docked horizontal toolbar.
  static TPoint Grip(TkxBarControl* C) { return OnWindow(C, {2, C->Height() / 2}); }
  // A point of a floating toolbar's caption, past the mark at its left end.
  static TPoint OnCaption(TkxBarControl* C) {
    const TRect Caption = C->GetCaptionNCRect();
    return OnWindow(C,
                    {std::max(Caption.Left, C->MarkNCRect().Right) + 6, (Caption.Top + Caption.Bottom) / 2});
  }
  // The middle of an item's control, on the screen.
  static TPoint ItemPoint(TkxBarControl* C, TkxBarItemControl* I) {
    return ScreenOf(C, {(I->FBounds.Left + I->FBounds.Right) / 2, (I->FBounds.Top + I->FBounds.Bottom) / 2});
  }
  static TRect WindowRect(TkxBarControl* C) {
    RECT R;
    GetWindowRect(C->Handle(), &R);
    return {R.left, R.top, R.right, R.bottom};
  }
  // Presses at the point, which starts the drag, and runs the steps one at a time where the drag loop
  // waits for input; after the last one the button is released. Whether the drag waited past its steps.
  bool Drag(const TPoint& AFrom, std::vector<std::function<void()>> ASteps) {
    const std::size_t Count = ASteps.size();
    const TIdleStepsRun R = RunAtIdleSteps(
        [&AFrom] {
          KxHeadlessMouseMove(AFrom.X, AFrom.Y);
          KxHeadlessMouseDown();
        },
        std::move(ASteps));
    EXPECT_EQ(R.Ran, Count) << "the drag ended before its steps ran";
    EXPECT_FALSE(Manager->Bars()->IsMoving());
    return R.Released;
  }

  TFakeClock Clock;
  TEdit* Edit = nullptr;
};

// Dragged by its grip off the top dock, the toolbar floats under the cursor; over the bottom dock it
// docks once the mouse rests there, then straight into the top dock, and is dropped. It keeps its window,
// its item controls and the form's focus, and hot-tracks its items as before.
TEST_F(ToolbarDrag, ItemsFocusAndHotStateSurviveADockedFloatingDockedDrag) {
  TkxBarControl* T = Docked(u"Tools", {u"E", u"F", u"G", u"H"}, dsTop, {0, 0});
  TkxBar* B = T->Bar();
  const HWND Window = T->Handle();
  // The items' places; the controls are made again as the toolbar moves.
  std::vector<TRect> Places;
  for (const char16_t* N : {u"E", u"F", u"G", u"H"})
    Places.push_back(ControlOf(T, N)->FBounds);
  ASSERT_EQ(Places[1].Left, Places[0].Right);
  ASSERT_EQ(GetFocus(), Edit->Handle());
  const TPoint OverF = ItemPoint(T, ControlOf(T, u"F"));
  KxHeadlessMouseMove(OverF.X, OverF.Y);
  KxHeadlessProcessMessages();
  ASSERT_EQ(NameOf(T->SelectedControl()), "F");

  HWND FloatingWindow = nullptr;
  const TPoint Middle = OnForm({150, 120}), OverFottom = OnForm({150, Form->ClientHeight() - 5}),
               OverTop = OnForm({200, 5});
  Drag(Grip(T), {MoveTo(Middle),
                 [&] {
                   EXPECT_TRUE(T->Moving());
                   EXPECT_TRUE(T->Floating());
                   FloatingWindow = T->Handle();
                   EXPECT_NE(FloatingWindow, Window);
                   EXPECT_TRUE(IsWindowVisible(FloatingWindow));
                   EXPECT_TRUE(WindowRect(T).Contains(Middle));
                   EXPECT_EQ(GetFocus(), Edit->Handle());
                 },
                 MoveTo(OverFottom),
                 [&] {
                   // Not before the mouse rested for the manager's docking time (21 ms).
                   EXPECT_TRUE(T->Floating());
                   Clock.Advance(20);
                 },
                 [&] {
                   EXPECT_TRUE(T->Floating());
                   Clock.Advance(1);
                 },
                 [&] {
                   EXPECT_EQ(B->DockingStyle(), dsBottom);
                   EXPECT_EQ(T->Parent(), Dock(dsBottom));
                   EXPECT_EQ(T->Handle(), Window);
                 },
                 MoveTo(OverTop)});

  EXPECT_EQ(B->DockingStyle(), dsTop);
  EXPECT_EQ(T->Parent(), Dock(dsTop));
  EXPECT_EQ(Dock(dsBottom)->RowCount(), 0);
  EXPECT_EQ(Dock(dsTop)->RowCount(), 1);
  ASSERT_TRUE(T->HandleAllocated());
  EXPECT_EQ(T->Handle(), Window);
  EXPECT_EQ(FindControl(Window), T);
  EXPECT_FALSE(IsWindow(FloatingWindow));
  EXPECT_TRUE(IsWindowVisible(Window));
  EXPECT_FALSE(T->Moving());
  for (Integer I = 0; I < 4; ++I) {
    auto* C = dynamic_cast<TkxBarItemControl*>(B->ItemLinks()->Items(I)->Control());
    ASSERT_NE(C, nullptr) << I;
    EXPECT_EQ(C->Parent(), T) << I;
    EXPECT_EQ(C->FBounds, Places[static_cast<std::size_t>(I)]) << I;
  }
  EXPECT_EQ(GetFocus(), Edit->Handle());

  const TPoint OverG = ItemPoint(T, ControlOf(T, u"G"));
  KxHeadlessMouseMove(OverG.X, OverG.Y);
  KxHeadlessProcessMessages();
  EXPECT_EQ(T->ViewState(), bvsHot);
  EXPECT_EQ(NameOf(T->SelectedControl()), "G");
  EXPECT_EQ(Manager->MouseTrackingBarControl(), T);
  EXPECT_EQ(Manager->SelectedItem(), ControlOf(T, u"G"));
}

// With Ctrl held a toolbar dragged over a dock stays floating, however long the mouse rests; letting go
// of Ctrl, without moving the mouse, makes it wait for the docking time and dock.
TEST_F(ToolbarDrag, CtrlKeepsItFloating) {
  TkxBarControl* T = Docked(u"Tools", {u"E", u"F"}, dsTop, {0, 0});
  const TPoint OverFottom = OnForm({150, Form->ClientHeight() - 5});
  Drag(Grip(T), {[] { KxHeadlessKeyDown(VK_CONTROL); }, MoveTo(OnForm({150, 8})),
                 [&] { EXPECT_TRUE(T->Floating()) << "a docked toolbar floats at once with Ctrl"; },
                 MoveTo(OverFottom), [&] { Clock.Advance(100); },
                 [&] {
                   EXPECT_TRUE(T->Floating());
                   KxHeadlessKeyUp(VK_CONTROL);
                 },
                 [&] {
                   EXPECT_TRUE(T->Floating());
                   Clock.Advance(21);
                 },
                 [&] { EXPECT_EQ(T->Parent(), Dock(dsBottom)); }});
  EXPECT_EQ(T->Bar()->DockingStyle(), dsBottom);
}

// A toolbar on a row of its own dropped onto the empty end of the row above joins it, behind the
// toolbar there; Escape ends the drag and leaves it where the last move put it.
TEST_F(ToolbarDrag, ADropOnADocksRowJoinsThatRow) {
  TkxBarControl* First = Docked(u"First", {u"E", u"F"}, dsTop, {0, 0});
  TkxDockControl* Top = Dock(dsTop);
  TkxBarControl* Second = Docked(u"Second", {u"G", u"H"}, dsTop, {0, Top->GetSize() + 8});
  ASSERT_EQ(Top->RowCount(), 2);
  const TRect Row0 = Top->GetRectForRow(0);
  const TPoint OnRow0 = Top->ClientToScreen({First->Width() + 60, (Row0.Top + Row0.Bottom) / 2});
  EXPECT_FALSE(Drag(Grip(Second), {MoveTo(OnRow0), [] { KxHeadlessKey(VK_ESCAPE); }}))
      << "the drag went on after Escape";
  KxHeadlessMouseUp();
  KxHeadlessProcessMessages();
  ASSERT_EQ(Top->RowCount(), 1);
  ASSERT_EQ(Top->Rows(0)->ColCount(), 2);
  EXPECT_EQ(Top->Rows(0)->Cols(0)->BarControl(), First);
  EXPECT_EQ(Top->Rows(0)->Cols(1)->BarControl(), Second);
  EXPECT_EQ(Second->Top(), First->Top());
  EXPECT_GE(Second->Left(), First->Left() + First->Width());
  EXPECT_EQ(Second->Bar()->DockRow(), First->Bar()->DockRow());
}

// A floating toolbar dragged by its caption onto the top dock docks there once the mouse rests, in the
// docked window made when the drag started; its floating window goes and its items are laid out.
TEST_F(ToolbarDrag, AFloatingToolbarDraggedByItsCaptionDocks) {
  TkxBarControl* T = Docked(u"Tools", {u"E", u"F"}, dsTop, {0, 0});
  TkxBar* B = T->Bar();
  B->SetFloatLeft(220);
  B->SetFloatTop(260);
  T->FloatOrDock();
  ASSERT_TRUE(T->Floating());
  const HWND Popup = T->Handle();
  ASSERT_FALSE(T->GetCaptionNCRect().IsEmpty());
  HWND DockedWindow = nullptr;
  Drag(OnCaption(T), {MoveTo(OnForm({200, 5})),
                      [&] {
                        EXPECT_TRUE(T->Floating());
                        DockedWindow = T->DockedHandle();
                        EXPECT_TRUE(IsWindow(DockedWindow));
                        Clock.Advance(21);
                      },
                      [&] { EXPECT_EQ(T->Handle(), DockedWindow); }});
  EXPECT_EQ(B->DockingStyle(), dsTop);
  EXPECT_EQ(T->Parent(), Dock(dsTop));
  EXPECT_EQ(T->Handle(), DockedWindow);
  EXPECT_FALSE(IsWindow(Popup));
  for (const char16_t* N : {u"E", u"F"}) {
    TkxBarItemControl* C = ControlOf(T, N);
    ASSERT_NE(C, nullptr);
    EXPECT_FALSE(C->FBounds.IsEmpty());
  }
}

// The move cursor shows over a docked toolbar's grip (not over its items), and all through a drag, also
// one started on a floating toolbar's caption, which shows the arrow before the press; after the drop
// the toolbar's own cursor is the default again.
TEST_F(ToolbarDrag, TheMoveCursorShowsOverTheGripAndThroughADrag) {
  TkxBarControl* T = Docked(u"Tools", {u"E", u"F"}, dsTop, {0, 0});
  const HCURSOR SizeAll = Screen->Cursors(crSizeAll), Arrow = Screen->Cursors(crDefault);
  ASSERT_NE(SizeAll, Arrow);
  auto CursorAt = [](const TPoint& P) {
    KxHeadlessMouseMove(P.X, P.Y);
    KxHeadlessProcessMessages();
    return GetCursor();
  };
  EXPECT_EQ(CursorAt(Grip(T)), SizeAll);
  EXPECT_EQ(CursorAt(ItemPoint(T, ControlOf(T, u"E"))), Arrow);
  T->Bar()->SetFloatLeft(220);
  T->Bar()->SetFloatTop(260);
  T->FloatOrDock();
  ASSERT_TRUE(T->Floating());
  EXPECT_EQ(CursorAt(OnCaption(T)), Arrow);
  std::vector<HCURSOR> Seen;
  Drag(OnCaption(T), {[&] { Seen.push_back(GetCursor()); }, MoveTo(OnForm({200, 150})),
                      [&] { Seen.push_back(GetCursor()); }});
  EXPECT_EQ(Seen, (std::vector<HCURSOR>{SizeAll, SizeAll}));
  EXPECT_EQ(T->Cursor(), crDefault);
}

} // namespace
