// The helpers of real bars (dock control, toolbar, its items and mark): their tree, states and bounds;
// and the keyboard moving over toolbars with the real controller: Alt through the hook, arrows along the
// links, Tab down a vertical toolbar, Ctrl+Tab to the next bar, an owner going while selected.
#include "ui/bars/kxBarAccessibility.h"
#include "BarControlTestSupport.h"
#include "ui/bars/kxBarDockControl.h"
#include "ui/bars/kxBarNavigation.h"

using namespace barstest;

namespace {

class AccessibilityFixture : public BarControlFixture {
 protected:
  void SetUp() override {
    BarControlFixture::SetUp();
    Nav = kxBarNavigationController();
    ASSERT_NE(Nav, nullptr);
    SetKeys({});
    kxBarKeyState() = TkxBarKeyState();
    Layout(Toolbar);
  }
  void TearDown() override {
    Nav->StopKeyboardHandling();
    Nav->ResetNavigationMode();
    SetKeys({});
    kxBarKeyState() = TkxBarKeyState();
    BarControlFixture::TearDown();
  }
  static void SetKeys(const std::vector<Word>& ADown) { SetHeldKeys(ADown); }
  // One key message through the keyboard hook.
  static LRESULT HookKey(Word AKey, bool APressed, const std::vector<Word>& AHeld = {}) {
    SetKeys(AHeld);
    LPARAM Data = 1;
    if (!APressed) Data |= (LPARAM(1) << 31) | (LPARAM(1) << 30);
    LRESULT R = 0;
    kxBarKeyboardHook(HC_ACTION, AKey, Data, R);
    return R;
  }
  TkxBarAccessibilityHelper* HelperOf(TCustomkxBarControl* C, const char16_t* AName) {
    return ControlOf(C, AName)->IAccessibilityHelper();
  }
  std::string SelectedName() {
    IkxBarAccessibilityHelper* S = Nav->SelectedObject();
    auto* H = S ? dynamic_cast<TkxBarItemControlAccessibilityHelper*>(S->GetBarHelper()) : nullptr;
    return H ? NameOf(H->ItemControl()) : std::string("none");
  }
  TkxBarNavigationController* Nav = nullptr;
};

TEST_F(AccessibilityFixture, TheHelpersFormTheTreeOfDockToolbarAndItems) {
  TkxBarAccessibilityHelper* Bar = Toolbar->IAccessibilityHelper();
  ASSERT_EQ(Bar->GetChildCount(), 4);
  for (Integer I = 0; I < 4; ++I) {
    TkxBarAccessibilityHelper* Child = Bar->BarChild(I);
    ASSERT_NE(Child, nullptr);
    EXPECT_EQ(Child, Toolbar->ViewInfo()->ItemControlViewInfos(I)->IAccessibilityHelper());
    EXPECT_EQ(Child->GetParent(), Bar);
    EXPECT_EQ(Bar->GetChildIndex(Child), I);
    EXPECT_EQ(Child->GetState(0), 0u);
    EXPECT_TRUE(Child->GetSelectable());
    // The item's laid-out bounds on the screen.
    const TPoint O = ScreenOf(Toolbar, {30 * I, 0});
    EXPECT_EQ(Child->ScreenBounds(), TRect(O.X, O.Y, O.X + 30, O.Y + 22)) << I;
  }
  // The docked toolbar hangs under its dock control's helper, as one of the dock's bars.
  TkxBarAccessibilityHelper* Dock = Bar->BarParent();
  ASSERT_NE(Dock, nullptr);
  EXPECT_TRUE(Dock->InheritsFrom(TkxDockControlAccessibilityHelper::StaticClass()));
  EXPECT_GE(Dock->GetChildIndex(Bar), 0);
  EXPECT_EQ(Dock->GetParent(), nullptr);
  EXPECT_FALSE(Dock->GetSelectable());
  EXPECT_FALSE(Bar->GetSelectable());
  EXPECT_EQ(Bar->GetState(0), 0u);
  RECT W;
  GetWindowRect(Toolbar->Handle(), &W);
  EXPECT_EQ(Bar->ScreenBounds(), TRect(W.left, W.top, W.right, W.bottom));
  // The mark: under the toolbar, which does not list it.
  TkxBarAccessibilityHelper* Mark = Toolbar->MarkIAccessibilityHelper();
  EXPECT_EQ(Mark->GetParent(), Bar);
  EXPECT_LT(Bar->GetChildIndex(Mark), 0);
  // An item that cannot be selected stays in the tree but is no stop for the keyboard.
  ControlOf(u"B")->Selectable = false;
  EXPECT_FALSE(HelperOf(Toolbar, u"B")->GetSelectable());
  // A hidden window: every helper invisible, with empty bounds.
  Form->Hide();
  EXPECT_EQ(Bar->GetState(0), static_cast<Cardinal>(STATE_SYSTEM_INVISIBLE));
  EXPECT_EQ(Bar->BarChild(0)->GetState(0), static_cast<Cardinal>(STATE_SYSTEM_INVISIBLE));
  EXPECT_EQ(Bar->BarChild(0)->ScreenBounds(), TRect());
  EXPECT_EQ(Bar->ScreenBounds(), TRect());
  EXPECT_EQ(Dock->ScreenBounds(), TRect());
}

TEST_F(AccessibilityFixture, ArrowsFollowTheLinksOfAToolbarAndWrap) {
  ControlOf(u"C")->Selectable = false;
  Nav->ChangeSelectedObject(false, HelperOf(Toolbar, u"B"), nullptr);
  ASSERT_EQ(ActiveBarControl(), static_cast<IkxBarActiveControl*>(Toolbar));
  ASSERT_EQ(SelectedName(), "B");
  struct Step {
    Word Key;
    const char* Selected;
  };
  // Links that cannot be selected are skipped; the last wraps to the first; a one-row bar has nothing
  // above or below.
  const Step kSteps[] = {{VK_RIGHT, "D"}, {VK_RIGHT, "A"}, {VK_LEFT, "D"},
                         {VK_UP, "D"},    {VK_DOWN, "D"},  {VK_LEFT, "B"}};
  for (const Step& S : kSteps) {
    ASSERT_TRUE(Nav->NeedsKey(S.Key, {})) << S.Key;
    Nav->HandleKey(S.Key, {});
    EXPECT_EQ(SelectedName(), S.Selected) << S.Key;
    EXPECT_EQ(NameOf(Toolbar->SelectedControl()), S.Selected) << S.Key;
  }
}

TEST_F(AccessibilityFixture, TabMovesDownAVerticalToolbarAndAlongAHorizontalOne) {
  TShiftState Shift;
  Shift.Include(ssShift);
  struct Case {
    TkxBarDockingStyle Dock;
    bool Back;
    const char* Selected;
  };
  // As the bar's own keys move: Tab to the next link, Shift+Tab to the previous, in both directions.
  const Case kCases[] = {{dsTop, false, "C"}, {dsTop, true, "A"}, {dsLeft, false, "C"}, {dsLeft, true, "A"}};
  for (const Case& C : kCases) {
    Toolbar->Bar()->SetDockingStyle(C.Dock);
    Toolbar = Toolbar->Bar()->Control();
    Layout(Toolbar);
    ASSERT_EQ(Toolbar->IsRealVertical(), C.Dock == dsLeft);
    Nav->ChangeSelectedObject(false, HelperOf(Toolbar, u"B"), nullptr);
    ASSERT_EQ(SelectedName(), "B");
    Nav->HandleKey(VK_TAB, C.Back ? Shift : TShiftState{});
    EXPECT_EQ(SelectedName(), C.Selected) << C.Dock << (C.Back ? " back" : "");
    Nav->StopKeyboardHandling();
  }
}

TEST_F(AccessibilityFixture, CtrlTabGivesTheKeyboardToTheNextBar) {
  TkxBarControl* Second = MakeToolbar(u"Second", {u"X", u"Y"}, 30);
  Layout(Second);
  Nav->ChangeSelectedObject(false, HelperOf(Toolbar, u"B"), nullptr);
  TShiftState Ctrl;
  Ctrl.Include(ssCtrl);
  Nav->HandleKey(VK_TAB, Ctrl);
  EXPECT_EQ(ActiveBarControl(), static_cast<IkxBarActiveControl*>(Second));
  EXPECT_FALSE(Toolbar->IsActive());
  EXPECT_EQ(Nav->SelectedObjectParent(), Second->IAccessibilityHelper());
  Ctrl.Include(ssShift);
  Nav->HandleKey(VK_TAB, Ctrl);
  EXPECT_EQ(ActiveBarControl(), static_cast<IkxBarActiveControl*>(Toolbar));
}

TEST_F(AccessibilityFixture, AltOrF10ReleasedSelectsTheMainMenusFirstItem) {
  Toolbar->Bar()->SetIsMainMenu(true);
  Toolbar = Toolbar->Bar()->Control();
  Layout(Toolbar);
  SetFocus(Form->Handle());
  ControlOf(u"A")->Selectable = false;
  struct Case {
    Word Key;
    std::vector<Word> Held;
    bool UseF10;
    const char* Selected;
  };
  // A lone menu key, pressed and released, enters menu mode at the first item that can be selected.
  const Case kCases[] = {
      {VK_MENU, {VK_MENU}, true, "B"}, {VK_F10, {}, true, "B"}, {VK_F10, {}, false, "none"}};
  for (const Case& C : kCases) {
    Manager->SetUseF10ForMenu(C.UseF10);
    EXPECT_EQ(HookKey(C.Key, true, C.Held), 0);
    EXPECT_EQ(HookKey(C.Key, false), std::string(C.Selected) == "none" ? 0 : 1);
    EXPECT_EQ(SelectedName(), C.Selected) << C.Key;
    EXPECT_EQ(Nav->NavigationMode(), std::string(C.Selected) != "none") << C.Key;
    EXPECT_EQ(Nav->IsNavigationBarControl(Toolbar), std::string(C.Selected) != "none") << C.Key;
    if (std::string(C.Selected) == "none") continue;
    // The arrows go through the hook to the controller and are eaten with their releases.
    EXPECT_EQ(HookKey(VK_RIGHT, true), 1);
    EXPECT_EQ(HookKey(VK_RIGHT, false), 1);
    EXPECT_EQ(SelectedName(), "C");
    Nav->HandleKey(VK_ESCAPE, {});
    EXPECT_EQ(SelectedName(), "none");
    EXPECT_EQ(ActiveBarControl(), nullptr);
    // A mouse press leaves navigation mode.
    LRESULT R = 0;
    kxBarMouseHook(HC_ACTION, WM_LBUTTONDOWN, 0, R);
    EXPECT_FALSE(Nav->NavigationMode());
  }
}

TEST_F(AccessibilityFixture, AnItemGoingWhileSelectedLeavesNoSelectionBehind) {
  Nav->ChangeSelectedObject(false, Toolbar->IAccessibilityHelper(), nullptr);
  Nav->ChangeSelectedObject(false, HelperOf(Toolbar, u"C"), nullptr);
  ASSERT_EQ(SelectedName(), "C");
  // The whole bar goes: its helpers tell the controller, which keeps nothing of them.
  Toolbar->Bar()->Free();
  Toolbar = nullptr;
  EXPECT_EQ(Nav->SelectedObject(), nullptr);
  EXPECT_EQ(Nav->SelectedObjectParent(), nullptr);
  EXPECT_FALSE(Nav->HasSelectedObject());
  Nav->HandleKey(VK_RIGHT, {});
  EXPECT_EQ(Nav->SelectedObject(), nullptr);
}

} // namespace
