// The bar control's input: the mouse entering and leaving and selecting on the way, keys moving the
// selection (Home, End, arrows that wrap, Tab), accelerators, the stack of active bar controls, closing a
// chain with its reason, and moving the keyboard between toolbars.
#include "BarControlTestSupport.h"

namespace {

using namespace barstest;

class BarControlInput : public BarControlFixture {};

// A menu that starts closing its chain again, with another reason, while it closes.
class TReenteringMenu : public TkxBarSubMenuControl {
  KX_CLASS(TReenteringMenu, TkxBarSubMenuControl)
 protected:
  void DoHideAll(TkxBarCloseUpReason AReason) override {
    HideAll(bcrEnter);
    Inherited::DoHideAll(AReason);
  }
};

// The mouse coming in over an item makes the bar hot, tells the item it entered and selects it by the
// mouse; moving on hands both over to the next item; leaving the bar undoes all of it.
TEST_F(BarControlInput, EnterAndLeave) {
  MoveTo(Toolbar, {5, 5});
  EXPECT_EQ(Toolbar->ViewState(), bvsHot);
  EXPECT_EQ(Manager->MouseTrackingBarControl(), Toolbar);
  EXPECT_EQ(NameOf(Toolbar->SelectedControl()), "A");
  EXPECT_TRUE(ControlOf(u"A")->FSelectedByMouse);
  EXPECT_EQ(Manager->SelectedItem(), ControlOf(u"A"));
  MoveTo(Toolbar, {35, 5});
  EXPECT_EQ(NameOf(Toolbar->SelectedControl()), "B");
  EXPECT_EQ(ItemLog(), (std::vector<std::string>{"A enter", "A leave", "B enter"}));
  // Out of the window: the form's client area below the toolbar.
  MoveTo(Toolbar, {35, 60});
  Toolbar->MouseLeave();
  EXPECT_EQ(Toolbar->ViewState(), bvsNormal);
  EXPECT_EQ(Toolbar->SelectedControl(), nullptr);
  EXPECT_EQ(Manager->MouseTrackingBarControl(), nullptr);
  EXPECT_EQ(Toolbar->LastMousePos(), gxInvalidPoint);
  EXPECT_EQ(ItemLog().back(), "B leave");
}

// Two moves waiting in the queue, the pointer already at the second when the first is handled: the item
// under the second is selected in the end, the second move not taken for a resting pointer.
TEST_F(BarControlInput, QuickMovesSelectTheItemTheyEndOn) {
  MoveTo(Toolbar, {5, 5});
  for (const TPoint P : {TPoint{35, 5}, TPoint{95, 5}})
    KxHeadlessMouseMove(ScreenOf(Toolbar, P).X, ScreenOf(Toolbar, P).Y);
  KxHeadlessProcessMessages();
  EXPECT_EQ(NameOf(Toolbar->SelectedControl()), "D");
  EXPECT_EQ(ItemLog(), (std::vector<std::string>{"A enter", "A leave", "B enter", "B leave", "D enter"}));
  EXPECT_EQ(Toolbar->LastMousePos(), ScreenOf(Toolbar, {95, 5}));
}

// A press on an item of a toolbar takes the focus for it (the toolbar active, in menu mode) and presses it;
// the release over it clicks its item and lets the toolbar go. A double click on the selected item that
// does not want double clicks is taken as a plain press, one that wants them gets the double click.
TEST_F(BarControlInput, PressAndDoubleClick) {
  const TPoint P = ScreenOf(Toolbar, {40, 5});
  KxHeadlessMouseMove(P.X, P.Y);
  KxHeadlessProcessMessages();
  Integer Clicks = 0;
  ControlOf(u"B")->Item()->OnClick = [&](TObject*) { ++Clicks; };
  ItemLog().clear();
  SendMessageW(Toolbar->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, 5));
  EXPECT_EQ(NameOf(Toolbar->SelectedControl()), "B");
  EXPECT_TRUE(Toolbar->IsActive());
  EXPECT_TRUE(Toolbar->FIsDowned);
  EXPECT_EQ(Manager->FocusedBarControl(), Toolbar);
  EXPECT_EQ(ItemLog(), (std::vector<std::string>{"B press"}));
  SendMessageW(Toolbar->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(40, 5));
  EXPECT_EQ(Clicks, 1);
  EXPECT_FALSE(Toolbar->IsActive());
  EXPECT_EQ(Manager->FocusedBarControl(), nullptr);
  // Pressed again, B is the selected item of the active toolbar when the double click comes.
  SendMessageW(Toolbar->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, 5));
  ItemLog().clear();
  SendMessageW(Toolbar->Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(40, 5));
  EXPECT_EQ(ItemLog(), (std::vector<std::string>{"B press"}));
  EXPECT_EQ(Toolbar->FCurrentMessage.Msg, static_cast<UINT>(WM_LBUTTONDOWN));
  ControlOf(u"B")->WantsDouble = true;
  ItemLog().clear();
  SendMessageW(Toolbar->Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(40, 5));
  EXPECT_EQ(ItemLog(), (std::vector<std::string>{"B dblclick"}));
}

// Mouse messages reach a bar control only while no bar control is active, or it or a parent of it in
// the chain is the active one.
TEST_F(BarControlInput, MouseOnlyForTheActiveChain) {
  TkxBarControl* Other = MakeToolbar(u"Other", {u"X", u"Y"}, 30);
  Other->SetIsActive(true);
  ItemLog().clear();
  SendMessageW(Toolbar->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, 5));
  EXPECT_TRUE(ItemLog().empty());
  EXPECT_EQ(Toolbar->SelectedControl(), nullptr);
  Other->SetIsActive(false);
  SendMessageW(Toolbar->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, 5));
  EXPECT_EQ(ItemLog(), (std::vector<std::string>{"B enter", "B press"}));
}

// Keys on an active toolbar, from nothing selected, step by step. Home and End take the first and the
// last selectable item, the arrows wrap round and skip what cannot be selected (C), Tab moves like the
// next arrow; on a vertical toolbar Down and Up are the arrows along it. Worked by hand.
TEST_F(BarControlInput, KeysMoveTheSelection) {
  ControlOf(u"C")->Selectable = false;
  struct Case {
    TkxBarDockingStyle Docking;
    std::vector<Word> Keys;
    const char* Selected;
  } const kCases[] = {
      {dsTop, {VK_END}, "D"},
      {dsTop, {VK_END, VK_HOME}, "A"},
      {dsTop, {VK_RIGHT}, "A"},
      {dsTop, {VK_RIGHT, VK_RIGHT, VK_RIGHT}, "D"},
      {dsTop, {VK_END, VK_RIGHT}, "A"},
      {dsTop, {VK_HOME, VK_LEFT}, "D"},
      {dsTop, {VK_HOME, VK_TAB}, "B"},
      {dsTop, {VK_HOME, VK_DOWN}, "A"},
      {dsLeft, {VK_HOME, VK_DOWN}, "B"},
      {dsLeft, {VK_HOME, VK_TAB}, "B"},
      {dsLeft, {VK_HOME, VK_UP}, "D"},
      {dsLeft, {VK_HOME, VK_RIGHT}, "A"},
  };
  for (const Case& K : kCases) {
    Toolbar->Bar()->SetDockingStyle(K.Docking);
    Toolbar->SetIsActive(true);
    for (Word W : K.Keys)
      Key(Toolbar, W);
    EXPECT_EQ(NameOf(Toolbar->SelectedControl()), K.Selected) << K.Docking << " " << K.Keys.size();
    Toolbar->SetIsActive(false);
    EXPECT_EQ(Toolbar->SelectedControl(), nullptr);
  }
  Toolbar->Bar()->SetDockingStyle(dsTop);
}

// Tab onto an item that has a window clicks it; Return clicks the selected item.
TEST_F(BarControlInput, TabClicksWindowItems) {
  for (const char16_t* N : {u"A", u"B", u"C", u"D"})
    ControlOf(N)->Windowed = true;
  Toolbar->SetIsActive(true);
  Key(Toolbar, VK_HOME);
  ItemLog().clear();
  SendMessageW(Toolbar->Handle(), WM_KEYDOWN, VK_TAB, 0);
  EXPECT_EQ(ItemLog(), (std::vector<std::string>{"B click"}));
  ItemLog().clear();
  Key(Toolbar, VK_RETURN);
  EXPECT_EQ(ItemLog(), (std::vector<std::string>{"B click"}));
}

// A letter that only one item's caption underlines clicks that item at once; one that two share only
// selects the next of them.
TEST_F(BarControlInput, Accelerators) {
  TkxBarControl* T = MakeToolbar(u"Files", {u"Open", u"Print", u"Paste"}, 30);
  for (auto [Name, Caption] :
       {std::pair{u"Open", u"&Open"}, std::pair{u"Print", u"&Print"}, std::pair{u"Paste", u"&Paste"}})
    ControlOf(T, Name)->Item()->SetCaption(Caption);
  T->SetIsActive(true);
  ItemLog().clear();
  Key(T, 'O');
  EXPECT_EQ(NameOf(T->SelectedControl()), "Open");
  EXPECT_EQ(ItemLog(), (std::vector<std::string>{"Open click"}));
  ItemLog().clear();
  Key(T, 'P');
  EXPECT_EQ(NameOf(T->SelectedControl()), "Print");
  Key(T, 'P');
  EXPECT_EQ(NameOf(T->SelectedControl()), "Paste");
  EXPECT_TRUE(ItemLog().empty());
}

// Each bar control made active pushes the one before; deactivating pops it, and one that stopped being
// active meanwhile is not given the keyboard back.
TEST_F(BarControlInput, ActivationStack) {
  TkxBarControl* Second = MakeToolbar(u"Second", {u"X"}, 30);
  TkxBarControl* Third = MakeToolbar(u"Third", {u"Y"}, 60);
  auto Active = [] { return dynamic_cast<TCustomkxBarControl*>(ActiveBarControl()); };
  Toolbar->SetIsActive(true);
  Second->SetIsActive(true);
  EXPECT_EQ(Active(), Second);
  EXPECT_EQ(Second->PrevActiveBarControl(), Toolbar);
  Third->SetIsActive(true);
  Third->SetIsActive(false);
  EXPECT_EQ(Active(), Second);
  Second->SetIsActive(false);
  EXPECT_EQ(Active(), Toolbar);
  Second->SetIsActive(true);
  Toolbar->SetIsActive(false);
  Second->SetIsActive(false);
  EXPECT_EQ(Active(), nullptr);
}

// A chain closes from any member upwards, each taking the reason; a close that starts while the chain is
// already closing is ignored.
TEST_F(BarControlInput, CloseUpReasonsTravelUp) {
  auto* Menu = New<TkxBarSubMenuControl>(Manager);
  auto* Sub = New<TReenteringMenu>(Manager);
  Menu->SetParentBar(Toolbar);
  Sub->SetParentBar(Menu);
  Sub->HideAll(bcrEscape);
  for (TCustomkxBarControl* C :
       {static_cast<TCustomkxBarControl*>(Sub), static_cast<TCustomkxBarControl*>(Menu),
        static_cast<TCustomkxBarControl*>(Toolbar)})
    EXPECT_EQ(C->CloseUpReason(), bcrEscape);
  Menu->Free(); // frees its open child too
  EXPECT_EQ(Toolbar->ChildBar(), nullptr);
}

// Ctrl+Tab hands the keyboard to the next toolbar that can take it, round the manager's bars; a walk
// that comes back to its start without one gives none.
TEST_F(BarControlInput, CtrlTabBetweenToolbars) {
  TkxBarControl* Second = MakeToolbar(u"Second", {u"X", u"Y"}, 30);
  TkxBarControl* Hidden = MakeToolbar(u"Hidden", {u"Z"}, 60);
  Hidden->SetVisible(false);
  EXPECT_EQ(Toolbar->GetNextBarControl(true), Second);
  EXPECT_EQ(Second->GetNextBarControl(true), Toolbar);
  EXPECT_EQ(Toolbar->GetNextBarControl(false), Second);
  Second->SetVisible(false);
  EXPECT_EQ(Toolbar->GetNextBarControl(true), nullptr);
  Second->SetVisible(true);
  // The keyboard moves: the toolbar that had it lets go, the next one takes it on its first item.
  Manager->SetFocusedBarControl(Toolbar);
  Toolbar->BarGetFocus(ControlOf(u"B"));
  KxHeadlessKeyDown(VK_CONTROL);
  KxHeadlessProcessMessages();
  Key(Toolbar, VK_TAB);
  KxHeadlessKeyUp(VK_CONTROL);
  KxHeadlessProcessMessages();
  EXPECT_FALSE(Toolbar->IsActive());
  EXPECT_EQ(Toolbar->SelectedControl(), nullptr);
  EXPECT_TRUE(Second->IsActive());
  EXPECT_EQ(NameOf(Second->SelectedControl()), "X");
}

} // namespace
