// The keyboard on the base view: Tab in focuses the first caption, arrows walk captions and links, Enter
// and Space click, Alt with a caption's or link's accelerator clicks it, a focused link that goes hidden
// hands the focus to its group's caption; and what the accessibility tree reports of a hidden group and
// of one showing a control.
#include <gtest/gtest.h>

#include "platform/forms/Messages.h"
#include "tests/ui/navbar/NavBarViewFixture.h"
#include "ui/navbar/kxNavBarAccessibility.h"

namespace {

// Key presses go through the message queue and the result is read back as text, so a walk over
// captions and links can be written as a list of expected strings.
class NavBarKeyboard : public navbartest::NavBarViewFixture {
 protected:
  // AModifier is a key held down with AKey, 0 for none. The messages are pumped here, so a test
  // can check the effect right after the call.
  void Key(Word AKey, int AModifier = 0) {
    KxHeadlessKey(AKey, AModifier);
    Pump();
  }
  // "caption Mail", "link Inbox" or "" for what has the focus.
  std::string Focused() {
    // The focus inside the nav bar is kept as an accessibility object, whose owner tells whether
    // it stands for a link or a group. An object with any other owner gives "?", so it cannot be
    // mistaken for no focus.
    TkxNavBarCustomAccessibilityHelper* AObject = NavBar->FocusedAccessibleObject();
    if (!AObject) return "";
    if (auto* ALink = dynamic_cast<TkxNavBarItemLink*>(AObject->OwnerObject()))
      return "link " + StringToUTF8(ALink->Item()->Caption());
    if (auto* AGroup = dynamic_cast<TkxNavBarGroup*>(AObject->OwnerObject()))
      return "caption " + StringToUTF8(AGroup->Caption());
    return "?";
  }
};

TEST_F(NavBarKeyboard, TabInAndArrowsWalkCaptionsAndLinksAndEnterClicks) {
  // The second nav bar only serves as the place the focus comes from. Its tab order of 0 puts it
  // in front, so that Tab leads into the bar under test.
  auto* AOther = New<TkxNavBar>(Form);
  AOther->SetBounds(220, 0, 100, 100);
  AOther->SetParent(Form);
  AOther->SetTabOrder(0);
  AOther->SetTabStop(true);
  TkxNavBarGroup* AMail = AddGroup(u"Mail", {u"Inbox", u"Sent"});
  AddGroup(u"Notes");
  std::vector<std::string> AClicked;
  NavBar->OnLinkClick = [&](TObject*, TkxNavBarItemLink* ALink) {
    AClicked.push_back(StringToUTF8(ALink->Item()->Caption()));
  };
  AOther->SetFocus();
  Pump();
  Key(VK_TAB);
  ASSERT_TRUE(NavBar->Focused());
  EXPECT_EQ(Focused(), "caption Mail");
  EXPECT_FALSE(GroupInfo(AMail)->FocusRect().IsEmpty());
  struct Step {
    Word Key;
    const char* Expected;
  };
  // Notes has no links, so one step leads from Sent to its caption and one step back. The last
  // Down leaves the focus on Inbox, where the Enter below needs it.
  const Step kSteps[] = {{VK_DOWN, "link Inbox"}, {VK_DOWN, "link Sent"}, {VK_DOWN, "caption Notes"},
                         {VK_UP, "link Sent"},    {VK_UP, "link Inbox"},  {VK_UP, "caption Mail"},
                         {VK_DOWN, "link Inbox"}};
  for (const Step& S : kSteps) {
    Key(S.Key);
    EXPECT_EQ(Focused(), S.Expected);
  }
  EXPECT_FALSE(LinkInfo(AMail->Links(0))->FocusRect().IsEmpty());
  // Enter clicks Inbox and Space clicks Sent, so the list of clicks shows that both keys work and
  // that neither clicks twice.
  Key(VK_RETURN);
  Key(VK_DOWN);
  Key(VK_SPACE);
  EXPECT_EQ(AClicked, (std::vector<std::string>{"Inbox", "Sent"}));
}

TEST_F(NavBarKeyboard, DownWithNothingFocusedTakesTheFirstAndCaptionKeysOpenTheirGroup) {
  AddGroup(u"Mail", {u"Inbox"});
  TkxNavBarGroup* ANotes = AddGroup(u"Notes", {u"Ideas"});
  NavBar->SetFocus();
  Pump();
  // The control keeps the keyboard focus, but no caption or link inside it has one; Down then has
  // to begin at the first caption.
  NavBar->SetFocusedAccessibleObject(nullptr);
  Key(VK_DOWN);
  EXPECT_EQ(Focused(), "caption Mail");
  Key(VK_DOWN);
  Key(VK_DOWN);
  ASSERT_EQ(Focused(), "caption Notes");
  Key(VK_SPACE);
  EXPECT_EQ(NavBar->ActiveGroup(), ANotes);
  // Notes is active now, so the links of Mail are left out of the walk: one step up reaches the
  // caption of Mail and not Inbox.
  Key(VK_UP);
  ASSERT_EQ(Focused(), "caption Mail");
  Key(VK_RETURN);
  EXPECT_EQ(NavBar->ActiveGroup(), NavBar->Groups()->Items(0));
}

// The letter after the ampersand is the accelerator, B for "In&box". The ampersand stays part of
// the caption, which is why the recorded click contains it.
TEST_F(NavBarKeyboard, AcceleratorsClickCaptionsAndLinks) {
  AddGroup(u"&Mail", {u"In&box"});
  TkxNavBarGroup* ANotes = AddGroup(u"&Notes");
  std::vector<std::string> AClicked;
  NavBar->OnLinkClick = [&](TObject*, TkxNavBarItemLink* ALink) {
    AClicked.push_back(StringToUTF8(ALink->Item()->Caption()));
  };
  NavBar->SetFocus();
  Pump();
  Key('B', VK_MENU);
  EXPECT_EQ(AClicked, (std::vector<std::string>{"In&box"}));
  Key('N', VK_MENU);
  EXPECT_EQ(NavBar->ActiveGroup(), ANotes);
}

TEST_F(NavBarKeyboard, AFocusedLinkThatGoesHiddenHandsTheFocusToItsCaption) {
  TkxNavBarGroup* AMail = AddGroup(u"Mail", {u"Inbox", u"Sent"});
  NavBar->SetFocus();
  Pump();
  NavBar->SetFocusedAccessibleObject(AMail->Links(1)->IAccessibilityHelper());
  ASSERT_EQ(Focused(), "link Sent");
  // It is the item that is hidden, not the link; the link follows it and can no longer hold the
  // focus.
  AMail->Links(1)->Item()->SetVisible(false);
  Pump();
  EXPECT_EQ(Focused(), "caption Mail");
}

TEST_F(NavBarKeyboard, AHiddenGroupHidesItsCaptionLinksAndEverythingBelow) {
  TkxNavBarGroup* AMail = AddGroup(u"Mail", {u"Inbox"});
  AddGroup(u"Notes");
  const Cardinal AInvisible = STATE_SYSTEM_INVISIBLE;
  // The order is group, caption, link container, link. AHidden at the end of the test is matched
  // to it by index, so the two arrays must change together.
  TkxNavBarCustomAccessibilityHelper* AHelpers[] = {
      AMail->IAccessibilityHelper(), AMail->CaptionPanelIAccessibilityHelper(),
      AMail->LinkContainerIAccessibilityHelper(), AMail->Links(0)->IAccessibilityHelper()};
  Layout();
  for (TkxNavBarCustomAccessibilityHelper* H : AHelpers)
    EXPECT_EQ(H->GetState(0) & AInvisible, 0u);
  EXPECT_EQ(NavBar->IAccessibilityHelper()->GetChildCount(), 2);
  EXPECT_EQ(AMail->IAccessibilityHelper()->GetParent(), NavBar->IAccessibilityHelper());
  EXPECT_EQ(AMail->LinkContainerIAccessibilityHelper()->GetChild(0), AMail->Links(0)->IAccessibilityHelper());
  AMail->SetVisible(false);
  // The layout is brought up to date after each change, before the states are read.
  Layout();
  for (TkxNavBarCustomAccessibilityHelper* H : AHelpers)
    EXPECT_NE(H->GetState(0) & AInvisible, 0u);
  // Showing a control in place of its links, the group hides only its link container and links.
  AMail->SetVisible(true);
  AMail->SetUseControl(true);
  Layout();
  // The group and its caption stay visible, since the control replaces only the area of the links.
  const bool AHidden[] = {false, false, true, true};
  for (std::size_t I = 0; I < std::size(AHelpers); ++I)
    EXPECT_EQ((AHelpers[I]->GetState(0) & AInvisible) != 0, AHidden[I]) << I;
}

} // namespace
