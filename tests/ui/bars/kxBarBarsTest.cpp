// A bar's toolbar window: showing the bar makes it in its dock or floating (a floating one once its form
// shows), hiding keeps its place and destroys it, reading the form makes it only at the end, and the bars
// whose window the system destroyed are shown again.
#include "BarsTestSupport.h"
#include "platform/forms/ExtCtrlsPanel.h"
#include "ui/bars/kxBarDockControl.h"
#include "ui/bars/kxBarToolbar.h"

using namespace barstest;

namespace {

// Puts a component into or out of a component state.
struct TStateAccess : TComponent {
  static void Set(TComponent* C, TComponentStateItem AItem, bool AOn) {
    (C->*&TStateAccess::SetComponentState)(AItem, AOn);
  }
  static void EndReading(TComponent* C) { (C->*&TStateAccess::Loaded)(); }
};
struct THandleAccess : TWinControl {
  static void Destroy(TWinControl* C) { (C->*&THandleAccess::DestroyHandle)(); }
};

class BarWindow : public BarsFixture {
 protected:
  void SetUp() override {
    BarsFixture::SetUp();
    Form->SetBounds(100, 100, 640, 480);
    Form->Show();
  }
  TkxBar* Toolbar(const char16_t* ACaption, TkxBarDockingStyle AStyle, Integer ARow = 0) {
    TkxBar* B = Bar(ACaption);
    B->ItemLinks()->Add(Item((String(ACaption) + u"Item").c_str()));
    B->SetDockingStyle(AStyle);
    B->SetRow(ARow);
    B->SetOneOnRow(true);
    return B;
  }
  TkxDockControl* Dock(TkxBarDockingStyle S) const { return Manager->Bars()->DockControls(S); }
  static TRect WindowRect(TkxBarControl* C) {
    RECT R;
    GetWindowRect(C->Handle(), &R);
    return {R.left, R.top, R.right, R.bottom};
  }
};

// Shown, a docked bar's window sits in its dock on its row; hidden, the window is destroyed and the bar
// keeps its row and place, and shown again it comes back there.
TEST_F(BarWindow, ADockedBarsWindowComesAndGoesWithTheBar) {
  TkxBar* A = Toolbar(u"A", dsTop);
  TkxBar* B = Toolbar(u"B", dsTop, 1);
  B->SetDockedLeft(120);
  EXPECT_EQ(A->Control(), nullptr);
  A->SetVisible(true);
  B->SetVisible(true);
  TkxDockControl* Top = Dock(dsTop);
  ASSERT_NE(B->Control(), nullptr);
  EXPECT_EQ(B->Control()->Parent(), Top);
  ASSERT_TRUE(B->Control()->HandleAllocated());
  EXPECT_TRUE(IsWindowVisible(B->Control()->Handle()));
  EXPECT_EQ(Top->RowCount(), 2);
  EXPECT_EQ(B->Row(), 1);
  EXPECT_EQ(B->DockRow()->ColCount(), 1);
  EXPECT_EQ(B->Control()->Top(), A->Control()->Height());
  EXPECT_EQ(B->Control()->Left(), 120);

  // Hidden: the window goes, the place stays.
  const HWND Window = B->Control()->Handle();
  const TRect Place = B->Control()->BoundsRect();
  B->SetVisible(false);
  EXPECT_EQ(B->Control(), nullptr);
  EXPECT_FALSE(IsWindow(Window));
  EXPECT_EQ(B->DockedLeft(), 120);
  EXPECT_EQ(B->Row(), 1);

  B->SetVisible(true);
  ASSERT_NE(B->Control(), nullptr);
  EXPECT_EQ(B->Row(), 1);
  EXPECT_EQ(B->Control()->BoundsRect(), Place);
  EXPECT_EQ(A->Row(), 0);
}

// A floating bar's window is a popup at the bar's floating place; hidden after a move, shown again it
// comes back where it was moved to.
TEST_F(BarWindow, AFloatingBarsWindowComesBackWhereItWasMoved) {
  TkxBar* F = Toolbar(u"F", dsNone);
  F->SetFloatLeft(300);
  F->SetFloatTop(200);
  F->SetVisible(true);
  ASSERT_NE(F->Control(), nullptr);
  EXPECT_TRUE(F->Control()->Floating());
  EXPECT_TRUE(IsWindowVisible(F->Control()->Handle()));
  EXPECT_EQ(WindowRect(F->Control()).TopLeft(), (TPoint{300, 200}));
  SetWindowPos(F->Control()->Handle(), nullptr, 350, 260, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  F->SetVisible(false);
  EXPECT_EQ(F->Control(), nullptr);
  EXPECT_EQ(F->FloatLeft(), 350);
  EXPECT_EQ(F->FloatTop(), 260);
  F->SetVisible(true);
  EXPECT_EQ(WindowRect(F->Control()).TopLeft(), (TPoint{350, 260}));
}

// A floating bar of a hidden form, one with a window or one whose window went, has no window of its own
// until the form shows: then it is made at the bar's floating place, sized as one made at once. Hidden
// meanwhile, the bar keeps its floating place and size.
TEST_F(BarWindow, AHiddenFormsFloatingBarGetsItsWindowWhenTheFormShows) {
  RestoreItemControlClasses();
  TkxBar* F = Toolbar(u"F", dsNone);
  F->SetFloatLeft(300);
  F->SetFloatTop(200);
  F->SetVisible(true);
  ASSERT_TRUE(F->Control()->HandleAllocated());
  const TRect Shown = WindowRect(F->Control());
  F->SetVisible(false);
  const TRect Place{F->FloatLeft(), F->FloatTop(), F->FloatClientWidth(), F->FloatClientHeight()};
  for (bool WindowGoes : {false, true}) {
    SCOPED_TRACE(WindowGoes ? "hidden, its window destroyed" : "hidden");
    Form->Hide();
    if (WindowGoes) THandleAccess::Destroy(Form);
    F->SetVisible(true);
    ASSERT_NE(F->Control(), nullptr);
    EXPECT_FALSE(F->Control()->HandleAllocated());
    F->SetVisible(false);
    EXPECT_EQ((TRect{F->FloatLeft(), F->FloatTop(), F->FloatClientWidth(), F->FloatClientHeight()}), Place);
    F->SetVisible(true);
    Form->Show();
    ASSERT_TRUE(F->Control()->HandleAllocated());
    EXPECT_TRUE(IsWindowVisible(F->Control()->Handle()));
    EXPECT_EQ(WindowRect(F->Control()), Shown);
  }
}

// While the form is read, showing only keeps the value: the windows come when the reading ends, at design
// time as at run time.
TEST_F(BarWindow, WhileTheFormIsReadTheWindowWaitsForTheEnd) {
  for (bool Designing : {false, true}) {
    SCOPED_TRACE(Designing);
    TkxBar* B = Toolbar(Designing ? u"Design" : u"Run", dsTop);
    TStateAccess::Set(Manager, csDesigning, Designing);
    TStateAccess::Set(Manager, csLoading, true);
    B->SetVisible(true);
    EXPECT_FALSE(B->Visible());
    EXPECT_EQ(B->Control(), nullptr);
    TStateAccess::EndReading(Manager);
    EXPECT_TRUE(B->Visible());
    ASSERT_NE(B->Control(), nullptr);
    EXPECT_EQ(B->Control()->Parent(), Dock(dsTop));
    B->SetVisible(false);
    TStateAccess::Set(Manager, csDesigning, false);
  }
}

// A docked bar's row is the index of its dock row, shown or not. Set past the last row outside an update,
// one row is added and the bar joins it; within an update rows are added until the row asked for exists.
TEST_F(BarWindow, ARowIsTheIndexOfTheBarsDockRow) {
  TkxBar* A = Toolbar(u"A", dsTop);
  TkxBar* B = Toolbar(u"B", dsTop, 1);
  A->SetVisible(true);
  B->SetVisible(true);
  TkxDockControl* Top = Dock(dsTop);
  ASSERT_EQ(Top->RowCount(), 2);
  TkxBar* C = Toolbar(u"C", dsTop);
  C->SetRow(5);
  EXPECT_EQ(Top->RowCount(), 3);
  EXPECT_EQ(C->Row(), 2);
  EXPECT_EQ(C->DockRow(), Top->Rows(2));
  C->SetVisible(true);
  ASSERT_NE(C->Control(), nullptr);
  EXPECT_EQ(C->Row(), 2);
  EXPECT_EQ(Top->Rows(2)->IndexOfCol(C->Control()), 0);
  // Shown on row 2, the window moves to row 1 with its bar.
  C->SetRow(1);
  EXPECT_EQ(C->Row(), 1);
  EXPECT_EQ(Top->Rows(1)->IndexOfCol(C->Control()), 1);
  EXPECT_EQ(Top->RowCount(), 2);

  Manager->BeginUpdate();
  TkxBar* D = Toolbar(u"D", dsTop);
  D->SetRow(5);
  EXPECT_EQ(Top->RowCount(), 6);
  EXPECT_EQ(D->Row(), 5);
  Manager->EndUpdate(true);
  D->SetRow(-2);
  EXPECT_EQ(D->Row(), 0);
}

// The bars whose windows went with the form's window wait in the manager's restoring list; once the form
// has a window again they are back in their docks (on their rows) and floating, with their windows.
TEST_F(BarWindow, TheFormsNewWindowBringsBackItsBars) {
  TkxBar* A = Toolbar(u"A", dsTop);
  TkxBar* B = Toolbar(u"B", dsTop, 1);
  TkxBar* F = Toolbar(u"F", dsNone);
  F->SetFloatLeft(300);
  F->SetFloatTop(200);
  for (TkxBar* X : {A, B, F})
    X->SetVisible(true);
  TkxDockControl* Top = Dock(dsTop);
  auto ExpectShown = [&] {
    for (TkxBar* X : {A, B, F}) {
      SCOPED_TRACE(StringToUTF8(X->Caption()));
      EXPECT_TRUE(X->Visible());
      ASSERT_NE(X->Control(), nullptr);
      ASSERT_TRUE(X->Control()->HandleAllocated());
      EXPECT_TRUE(IsWindowVisible(X->Control()->Handle()));
    }
    EXPECT_EQ(Top->RowCount(), 2);
    EXPECT_EQ(Top->Rows(1)->IndexOfCol(B->Control()), 0);
    EXPECT_EQ(B->Control()->Top(), A->Control()->Height());
    EXPECT_EQ(WindowRect(F->Control()).TopLeft(), (TPoint{300, 200}));
    EXPECT_TRUE(Manager->BarRestoringList().empty());
  };
  {
    SCOPED_TRACE("recreated");
    Form->RecreateWnd();
    ExpectShown();
  }
  {
    SCOPED_TRACE("hidden, its window destroyed, shown again");
    Form->Hide();
    THandleAccess::Destroy(Form);
    EXPECT_EQ(Manager->BarRestoringList().size(), 3u);
    EXPECT_FALSE(A->Visible());
    Form->Show();
    ExpectShown();
  }
}

// A placed dock control's new window brings back the bars docked on it, on their rows, with the form's
// window kept.
TEST_F(BarWindow, APlacedDocksNewWindowBringsBackItsBars) {
  auto* Placed = New<TkxBarDockControl>(Form);
  Placed->SetBarManager(Manager);
  Placed->SetParent(Form);
  Placed->SetAlign(dalBottom);
  TkxBar* P = Toolbar(u"P", dsBottom);
  TkxBar* Q = Toolbar(u"Q", dsBottom, 1);
  for (TkxBar* X : {P, Q}) {
    X->SetDockControl(Placed);
    X->SetVisible(true);
  }
  ASSERT_EQ(Placed->RowCount(), 2);
  ASSERT_NE(P->Row(), Q->Row());
  const Integer Rows[] = {P->Row(), Q->Row()};
  const TRect Places[] = {P->Control()->BoundsRect(), Q->Control()->BoundsRect()};
  const HWND FormWindow = Form->Handle();
  Placed->RecreateWnd();
  for (TkxBar* X : {P, Q}) {
    SCOPED_TRACE(StringToUTF8(X->Caption()));
    EXPECT_TRUE(X->Visible());
    ASSERT_NE(X->Control(), nullptr);
    EXPECT_EQ(X->Control()->Parent(), Placed);
    ASSERT_TRUE(X->Control()->HandleAllocated());
    EXPECT_TRUE(IsWindowVisible(X->Control()->Handle()));
  }
  EXPECT_EQ(Placed->RowCount(), 2);
  EXPECT_EQ(P->Row(), Rows[0]);
  EXPECT_EQ(Q->Row(), Rows[1]);
  EXPECT_EQ(P->Control()->BoundsRect(), Places[0]);
  EXPECT_EQ(Q->Control()->BoundsRect(), Places[1]);
  EXPECT_TRUE(Manager->BarRestoringList().empty());
  EXPECT_EQ(Form->Handle(), FormWindow);
}

// A manager on a control that lies on no form: its bars still get their windows, which have nowhere to
// show until the control has a window.
TEST_F(BarWindow, ABarOfAManagerWithNoForm) {
  auto* Panel = New<TPanel>(Form);
  static_cast<TComponent*>(Panel)->SetName(u"Loose");
  auto* Loose = New<TkxBarManager>(Panel);
  for (TkxBarDockingStyle S : {dsTop, dsNone}) {
    SCOPED_TRACE(static_cast<int>(S));
    TkxBar* B = Loose->Bars()->Add();
    B->SetDockingStyle(S);
    B->SetVisible(true);
    ASSERT_NE(B->Control(), nullptr);
    EXPECT_FALSE(B->Control()->HandleAllocated());
    B->SetVisible(false);
    EXPECT_EQ(B->Control(), nullptr);
  }
  Loose->Free();
}

} // namespace
