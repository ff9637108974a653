// The toolbar's keyboard focus: taking the manager's focus by Ctrl+Tab or straight, letting it go by
// Escape or by going, the bar control and the window that had the focus before getting it back.
#include "BarControlTestSupport.h"
#include "platform/forms/ExtCtrlsPanel.h"
#include "platform/forms/StdCtrlsEdit.h"
#include "tests/support/ScreenPointers.h"

using namespace barstest;

namespace {

class ToolbarFocus : public BarControlFixture {
 protected:
  void SetUp() override {
    BarControlFixture::SetUp();
    Second = MakeToolbar(u"Second", {u"X", u"Y"}, 30);
    Edit = New<TEdit>(Form);
    Edit->SetParent(Form);
    Edit->SetBounds(250, 200, 100, 22);
    Application->ProcessMessages();
    Edit->SetFocus();
  }
  static TCustomkxBarControl* Active() { return dynamic_cast<TCustomkxBarControl*>(ActiveBarControl()); }
  static void CtrlTab(TCustomkxBarControl* C) {
    KxHeadlessKeyDown(VK_CONTROL);
    KxHeadlessProcessMessages();
    Key(C, VK_TAB);
    KxHeadlessKeyUp(VK_CONTROL);
    KxHeadlessProcessMessages();
  }

  TkxBarControl* Second = nullptr;
  TEdit* Edit = nullptr;
};

// Given no item, a toolbar takes the keyboard on its first one; Ctrl+Tab hands it to the next toolbar,
// Escape lets it go. Meanwhile the window focus went elsewhere (an item's editor would take it): each
// toolbar letting go gives it back to the window that had it when the toolbar took the keyboard.
TEST_F(ToolbarFocus, KeyboardEntersAndLeavesThroughTheToolbars) {
  Toolbar->BarGetFocus(nullptr);
  EXPECT_EQ(Manager->FocusedBarControl(), Toolbar);
  EXPECT_EQ(Active(), Toolbar);
  EXPECT_EQ(NameOf(Toolbar->SelectedControl()), "A");
  EXPECT_EQ(GetFocus(), Edit->Handle()) << "a toolbar never takes the window focus";
  ::SetFocus(Form->Handle());
  CtrlTab(Toolbar);
  EXPECT_EQ(GetFocus(), Edit->Handle());
  EXPECT_FALSE(Toolbar->IsActive());
  EXPECT_EQ(Toolbar->SelectedControl(), nullptr);
  EXPECT_EQ(Manager->FocusedBarControl(), Second);
  EXPECT_EQ(Active(), Second);
  EXPECT_EQ(Second->PrevActiveBarControl(), nullptr);
  EXPECT_EQ(NameOf(Second->SelectedControl()), "X");
  ::SetFocus(Form->Handle());
  Key(Second, VK_ESCAPE);
  EXPECT_EQ(Manager->FocusedBarControl(), nullptr);
  EXPECT_EQ(Active(), nullptr);
  EXPECT_EQ(Second->SelectedControl(), nullptr);
  EXPECT_EQ(Second->CloseUpReason(), bcrEscape);
  EXPECT_EQ(GetFocus(), Edit->Handle());
}

// A toolbar that takes the keyboard from another one stacks on it: letting go by Escape, or going
// altogether, gives the manager's focus and the active bar control back to the one before, which keeps
// its selection.
TEST_F(ToolbarFocus, TheToolbarBeforeGetsTheFocusBack) {
  // The second toolbar floats, so that its going leaves the dock's size alone: a dock that changes size
  // closes the open bars of its manager.
  TkxBar* SecondBar = Second->Bar();
  SecondBar->SetVisible(false);
  SecondBar->SetDockingStyle(dsNone);
  SecondBar->SetVisible(true);
  Second = SecondBar->Control();
  ASSERT_NE(Second, nullptr);
  Toolbar->BarGetFocus(ControlOf(u"C"));
  Second->BarGetFocus(ControlOf(Second, u"Y"));
  EXPECT_EQ(Manager->FocusedBarControl(), Second);
  EXPECT_EQ(Active(), Second);
  EXPECT_EQ(Second->PrevActiveBarControl(), Toolbar);
  Key(Second, VK_ESCAPE);
  EXPECT_EQ(Manager->FocusedBarControl(), Toolbar);
  EXPECT_EQ(Active(), Toolbar);
  EXPECT_EQ(NameOf(Toolbar->SelectedControl()), "C");

  Second->BarGetFocus(nullptr);
  ASSERT_EQ(Manager->FocusedBarControl(), Second);
  SecondBar->SetVisible(false);
  EXPECT_EQ(Manager->FocusedBarControl(), Toolbar);
  EXPECT_EQ(Active(), Toolbar);
  Key(Toolbar, VK_ESCAPE);
  EXPECT_EQ(Manager->FocusedBarControl(), nullptr);
  EXPECT_EQ(Active(), nullptr);
  EXPECT_EQ(GetFocus(), Edit->Handle());
}

// A form freed while shown, with a floating toolbar of a manager that lies on a panel of the form: the
// toolbar takes the activation as the form hides and hands the focus to the control after the panel.
// The screen keeps no pointer into the freed form.
TEST_F(ToolbarFocus, FreeingTheFormOfAFloatingToolbarLeavesTheScreenNoPointerIntoIt) {
  auto* Freed = New<TForm>(Application);
  Freed->SetBounds(100, 100, 400, 300);
  auto* Next = New<TEdit>(Freed);
  Next->SetParent(Freed);
  Next->SetBounds(200, 20, 100, 22);
  auto* Panel = New<TPanel>(Freed);
  Panel->SetParent(Freed);
  Panel->SetBounds(0, 0, 150, 300);
  auto* PanelManager = New<TkxBarManager>(Panel);
  TkxBar* Floating = PanelManager->Bars()->Add();
  Floating->SetDockingStyle(dsNone);
  Floating->SetFloatLeft(600);
  Floating->SetFloatTop(120);
  Freed->Show();
  Floating->SetVisible(true);
  Application->ProcessMessages();
  ASSERT_NE(Floating->Control(), nullptr);
  ASSERT_TRUE(IsWindowVisible(Floating->Control()->Handle()));
  ASSERT_EQ(GetWindow(Panel->Handle(), GW_HWNDNEXT), Next->Handle()); // where the toolbar hands the focus
  Next->SetFocus();
  ASSERT_EQ(Screen->ActiveControl(), Next);
  const auto FormAt = kxtest::AddressOf(Freed);
  const auto NextAt = kxtest::AddressOf(Next);
  Freed->Free();
  EXPECT_EQ(kxtest::ScreenPointersInto(FormAt, NextAt), "");
  Application->ProcessMessages();
}

} // namespace
