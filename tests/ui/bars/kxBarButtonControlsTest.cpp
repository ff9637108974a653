// Button-like item controls: kinds (touch mode too), pressed states, split parts whose arrow never clicks,
// check buttons and their actions, the delayed opening and closing on the fake clock, sub items opening
// on toolbars only in menu mode, container captions and the registry's rows.
#include "ui/bars/kxBarButtonControls.h"
#include "ItemControlTestSupport.h"
#include "platform/runtime/FakeClock.h"

using namespace barstest;

namespace {

// A sub item whose menu is a test menu: opening and closing are written to the log.
class TOpeningSubItemControl : public TkxBarSubItemControl {
  KX_CLASS(TOpeningSubItemControl, TkxBarSubItemControl)
 public:
  void CreateSubMenuControl() override {
    Item()->GetItemLinks()->SetBarControl(SubMenu);
    Log.push_back("open " + Name());
  }
  void DoCloseUp(bool AHadSubMenu) override {
    Inherited::DoCloseUp(AHadSubMenu);
    if (AHadSubMenu) {
      Item()->GetItemLinks()->SetBarControl(nullptr);
      Log.push_back("close " + Name());
    }
  }
  static inline TCustomkxBarControl* SubMenu = nullptr;

 private:
  std::string Name() const {
    std::string S;
    for (char16_t C : Item()->Name())
      S += static_cast<char>(C);
    return S;
  }
};

// A container whose own link stays when it runs.
class TKeptContainerItem : public TkxBarContainerItem {
  KX_CLASS(TKeptContainerItem, TkxBarContainerItem)
 public:
  bool HideWhenRun() override { return false; }
};

class ButtonControls : public ItemControlFixture {
 protected:
  void SetUp() override {
    ItemControlFixture::SetUp();
    RegkxItemList()->SetItemControlClass(TkxBarButton::StaticClass(), TkxBarButtonControl::StaticClass());
    SetClock(&Clock);
    SavedTouch = gxIsTouchModeEnabled;
  }
  void TearDown() override {
    gxIsTouchModeEnabled = SavedTouch;
    ItemControlFixture::TearDown();
  }
  TkxBarButtonControl* Button(TCustomkxBarControl* ABar, TkxBarButtonStyle AStyle,
                              const char16_t* AName = u"B") {
    auto* B = Item(AName);
    B->SetButtonStyle(AStyle);
    TkxBarItemLink* L = ABar == Toolbar ? AddLink(Toolbar, static_cast<TkxBarItem*>(B))
                                        : AddLink(Menu, static_cast<TkxBarItem*>(B));
    return dynamic_cast<TkxBarButtonControl*>(L->Control());
  }
  // Moves the clock and runs the timers that came due.
  void Advance(Int64 AMilliseconds) {
    Clock.Advance(AMilliseconds);
    MSG M;
    while (PeekMessageW(&M, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE))
      DispatchMessageW(&M);
  }
  TFakeClock Clock;
  bool SavedTouch = false;
};

// Worked by hand: a drop-down style is a split button with an arrow part, except a small one in touch mode
// outside menus, which opens as a whole.
TEST_F(ButtonControls, KindsAndParts) {
  struct Case {
    TkxBarButtonStyle Style;
    bool Touch;
    bool InMenu;
    TkxBarButtonControlKind Kind;
    Integer Parts;
  } const kCases[] = {
      {bsDefault, false, false, bbckStandard, 1},
      {bsChecked, true, false, bbckStandard, 1},
      {bsDropDown, false, false, bbckDropDownButton, 2},
      {bsCheckedDropDown, false, true, bbckDropDownButton, 2},
      {bsDropDown, true, false, bbckDropDown, 2},
      {bsDropDown, true, true, bbckDropDownButton, 2},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(&C - kCases);
    gxIsTouchModeEnabled = C.Touch;
    auto* B = Button(C.InMenu ? static_cast<TCustomkxBarControl*>(Menu) : Toolbar, C.Style,
                     Named(u"B", &C - kCases).c_str());
    EXPECT_EQ(B->GetKind(), C.Kind);
    EXPECT_EQ(B->GetPartCount(), C.Parts);
    Reset();
  }
}

// Pressed: a plain button while it is pressed, never a checked one (its down state shows instead).
TEST_F(ButtonControls, PressedStates) {
  struct Case {
    TkxBarButtonStyle Style;
    bool Pressed;
    bool IsPressed;
  } const kCases[] = {{bsDefault, false, false},
                      {bsDefault, true, true},
                      {bsDropDown, true, true},
                      {bsChecked, true, false},
                      {bsCheckedDropDown, true, false}};
  for (const Case& C : kCases) {
    SCOPED_TRACE(&C - kCases);
    auto* B = Button(Toolbar, C.Style, Named(u"B", &C - kCases).c_str());
    B->SetPressed(C.Pressed);
    EXPECT_EQ(B->IsPressed(), C.IsPressed);
    B->CalcDrawParams(true);
    EXPECT_EQ(B->ButtonLikeDrawParams()->IsPressed, C.IsPressed);
    EXPECT_EQ(B->ButtonLikeDrawParams()->DrawDowned, C.IsPressed);
    Reset();
  }
}

// A split button's parts are the button and the arrow at its end; a mouse release on the arrow part never
// clicks, on the button part or by the keyboard it does.
TEST_F(ButtonControls, SplitArrowPartNeverClicks) {
  Toolbar->SetPainter(Painter<TkxBarPainter>());
  auto* B = Button(Toolbar, bsDropDown);
  Integer Clicks = 0;
  B->Item()->OnClick = [&](TObject*) { ++Clicks; };
  B->FBounds = {0, 0, 40, 22};
  B->CalcDrawParams(true);
  B->CalcParts();
  const Integer Arrow = B->ButtonLikeDrawParams()->ArrowSize.cx;
  ASSERT_GT(Arrow, 0);
  ASSERT_EQ(B->FParts.size(), 2u);
  EXPECT_EQ(B->FParts[1], (TRect{40 - Arrow, 0, 40, 22}));
  struct Case {
    TPoint P;
    bool ByMouse;
    Integer Clicks;
  } const kCases[] = {{{40 - Arrow + 1, 5}, true, 0}, {{3, 5}, true, 1}, {{40 - Arrow + 1, 5}, false, 1}};
  for (const Case& C : kCases) {
    SCOPED_TRACE(&C - kCases);
    Clicks = 0;
    B->MouseMove({}, C.P.X, C.P.Y);
    B->Click(C.ByMouse, 0);
    EXPECT_EQ(Clicks, C.Clicks);
  }
}

// A check button toggles once per click; one whose checked state follows its action leaves it to the
// action, which runs.
TEST_F(ButtonControls, CheckButtonFollowsItsAction) {
  auto* B = Button(Toolbar, bsChecked);
  auto* Item = B->ButtonItem();
  B->Click(true, 0);
  EXPECT_TRUE(Item->Down());
  B->Click(true, 0);
  EXPECT_FALSE(Item->Down());

  auto* A = New<TAction>(Form);
  Integer Runs = 0;
  A->SetOnExecute([&](TObject*) { ++Runs; });
  Item->SetAction(A);
  ASSERT_TRUE(Item->ActionLink()->IsCheckedLinked());
  B->Click(true, 0);
  EXPECT_EQ(Runs, 1);
  EXPECT_FALSE(Item->Down());
  EXPECT_FALSE(A->Checked());
}

// In a menu a sub item opens 400 ms after the mouse came; moving to another first cancels the first.
// Leaving an open one closes it 400 ms later; coming back before cancels that.
TEST_F(ButtonControls, OpenAndCloseWaitForTheTimer) {
  RegkxItemList()->SetItemControlClass(TkxBarSubItem::StaticClass(), TOpeningSubItemControl::StaticClass());
  TOpeningSubItemControl::SubMenu = New<TTestMenu>(Manager);
  auto* A = ControlOf(AddLink(Menu, Item<TkxBarSubItem>(u"A")));
  auto* B = ControlOf(AddLink(Menu, Item<TkxBarSubItem>(u"B")));
  auto* SA = static_cast<TkxBarButtonLikeControl*>(A);
  auto* SB = static_cast<TkxBarButtonLikeControl*>(B);

  A->ControlActivate(false, true);
  EXPECT_EQ(kxBarActivationDropDownControl(), SA);
  Advance(399);
  EXPECT_TRUE(Log.empty());
  B->ControlActivate(false, true); // moved on
  EXPECT_EQ(kxBarActivationDropDownControl(), SB);
  Advance(399);
  EXPECT_TRUE(Log.empty());
  Advance(1);
  EXPECT_EQ(Log, (std::vector<std::string>{"open B"}));
  EXPECT_EQ(kxBarActivationDropDownControl(), nullptr);
  EXPECT_TRUE(B->IsDroppedDown());

  B->ControlInactivate(false); // left
  EXPECT_EQ(kxBarDeActivationDropDownControl(), SB);
  Advance(300);
  B->ControlActivate(false, true); // back in time
  EXPECT_EQ(kxBarDeActivationDropDownControl(), nullptr);
  Advance(400);
  EXPECT_EQ(Log, (std::vector<std::string>{"open B"}));

  B->ControlInactivate(false);
  Advance(400);
  EXPECT_EQ(Log, (std::vector<std::string>{"open B", "close B"}));
  EXPECT_FALSE(B->IsDroppedDown());

  // A control freed while it waits takes its timer with it.
  A->ControlActivate(false, true);
  EXPECT_EQ(kxBarActivationDropDownControl(), SA);
  Reset();
  EXPECT_EQ(kxBarActivationDropDownControl(), nullptr);
  Advance(400);
  EXPECT_TRUE(Log.empty());
}

// On a toolbar outside menu mode the mouse never opens a sub item; pressing it puts the toolbar in menu
// mode and opens it at once. A click on an open one closes it only in the standard style.
TEST_F(ButtonControls, ToolbarOpensOnlyInMenuMode) {
  RegkxItemList()->SetItemControlClass(TkxBarSubItem::StaticClass(), TOpeningSubItemControl::StaticClass());
  TOpeningSubItemControl::SubMenu = New<TTestMenu>(Manager);
  auto* S = ControlOf(AddLink(Toolbar, Item<TkxBarSubItem>(u"S")));
  S->ControlActivate(false, true);
  EXPECT_EQ(kxBarActivationDropDownControl(), nullptr);
  Advance(400);
  EXPECT_TRUE(Log.empty());

  static_cast<TkxBarButtonLikeControl*>(S)->DropDown(true);
  EXPECT_TRUE(Toolbar->FIsDowned);
  EXPECT_EQ(Log, (std::vector<std::string>{"open S"}));

  struct Case {
    TkxBarManagerStyle Style;
    bool StaysOpen;
  } const kCases[] = {{bmsEnhanced, true}, {bmsFlat, true}, {bmsStandard, false}};
  for (const Case& C : kCases) {
    SCOPED_TRACE(&C - kCases);
    Manager->SetStyle(C.Style);
    if (!S->IsDroppedDown()) S->ControlActivate(true, true);
    ASSERT_TRUE(S->IsDroppedDown());
    S->ControlClick(true);
    EXPECT_EQ(S->IsDroppedDown(), C.StaysOpen);
  }
}

// A container item that gives way to its list when run shows its caption in parentheses in a menu.
TEST_F(ButtonControls, ContainerCaptions) {
  struct Case {
    bool InMenu;
    bool HideWhenRun;
    const char16_t* Caption;
  } const kCases[] = {{true, true, u"(Files)"}, {true, false, u"Files"}, {false, true, u"Files"}};
  for (const Case& C : kCases) {
    SCOPED_TRACE(&C - kCases);
    const String Name = Named(u"C", &C - kCases);
    TkxBarItem* I = C.HideWhenRun
                        ? static_cast<TkxBarItem*>(Item<TkxBarContainerItem>(Name.c_str(), u"Files"))
                        : Item<TKeptContainerItem>(Name.c_str(), u"Files");
    TkxBarItemLink* L = C.InMenu ? AddLink(Menu, I) : AddLink(Toolbar, I);
    auto* Ctl = ControlOf(L);
    ASSERT_TRUE(Ctl->InheritsFrom(TkxBarContainerItemControl::StaticClass()));
    EXPECT_EQ(Ctl->GetCaption(), C.Caption);
    Reset();
  }
}

// The rows of the item-class registry for the controls of this unit.
TEST_F(ButtonControls, RegistryRows) {
  struct Case {
    TClass ItemClass;
    TClass ControlClass;
  } const kCases[] = {
      {TkxBarSubMenuBackButton::StaticClass(), TkxBarSubMenuBackButtonControl::StaticClass()},
      {TkxBarLargeButton::StaticClass(), TkxBarLargeButtonControl::StaticClass()},
      {TkxBarSubItem::StaticClass(), TkxBarSubItemControl::StaticClass()},
      {TkxBarListItem::StaticClass(), TkxBarContainerItemControl::StaticClass()},
      {TkxBarContainerItem::StaticClass(), TkxBarContainerItemControl::StaticClass()},
      {TkxBarLabel::StaticClass(), TkxBarCustomStaticControl::StaticClass()},
      {TkxBarSeparator::StaticClass(), TkxBarSeparatorControl::StaticClass()},
      {TkxBarQuickAccessItem::StaticClass(), TkxBarSubItemControl::StaticClass()},
  };
  for (const Case& C : kCases)
    EXPECT_EQ(RegkxItemList()->ControlClassOf(C.ItemClass), C.ControlClass) << C.ItemClass->Name;
  EXPECT_EQ(
      SavedControlClasses[static_cast<std::size_t>(RegkxItemList()->IndexOf(TkxBarButton::StaticClass()))],
      TkxBarButtonControl::StaticClass());
}

} // namespace
