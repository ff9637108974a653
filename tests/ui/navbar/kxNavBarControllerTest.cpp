// The mouse on the base view: captions switch the open group, links click and select, the wheel and the
// scroll buttons scroll, a press starts a drag only past 3 pixels, and links and groups dropped land
// where the user pointed (moved, or copied with Ctrl), and the cursor shows the hot link and what a drop
// would do.
#include <gtest/gtest.h>

#include <functional>

#include "platform/forms/ActnList.h"
#include "platform/window/WinUser.h"
#include "tests/ui/navbar/NavBarViewFixture.h"
#include "ui/foundation/gxControlsTracking.h"

namespace {

class NavBarMouse : public navbartest::NavBarViewFixture {
 protected:
  TPoint CaptionOf(TkxNavBarGroup* AGroup) { return Center(GroupInfo(AGroup)->CaptionRect()); }
  TPoint LinkAt(TkxNavBarItemLink* ALink, Integer AFromTop) {
    const TRect R = LinkInfo(ALink)->CaptionRect();
    return TPoint{R.Left + 2, LinkInfo(ALink)->Rect().Top + AFromTop};
  }
  void Drag(const TPoint& AFrom, const TPoint& ATo) {
    Press(AFrom);
    MoveTo(TPoint{AFrom.X + 10, AFrom.Y});
    MoveTo(ATo);
    Release(ATo);
  }
  std::string Roots() {
    std::string AResult;
    for (Integer I = 0; I < NavBar->RootGroupCount(); ++I)
      AResult += (AResult.empty() ? "" : " ") + StringToUTF8(NavBar->RootGroups(I)->Caption());
    return AResult;
  }
};

TEST_F(NavBarMouse, ACaptionClickOpensItsGroupAndTheOpenOneStaysOpen) {
  TkxNavBarGroup* AMail = AddGroup(u"Mail", {u"Inbox"});
  TkxNavBarGroup* ANotes = AddGroup(u"Notes", {u"Ideas"});
  std::vector<TkxNavBarGroup*> AClicked;
  NavBar->OnGroupClick = [&](TObject*, TkxNavBarGroup* AGroup) { AClicked.push_back(AGroup); };
  EXPECT_EQ(NavBar->ActiveGroup(), AMail);
  Click(CaptionOf(ANotes));
  EXPECT_EQ(NavBar->ActiveGroup(), ANotes);
  Click(CaptionOf(ANotes));
  EXPECT_EQ(NavBar->ActiveGroup(), ANotes);
  EXPECT_EQ(AClicked, (std::vector<TkxNavBarGroup*>{ANotes, ANotes}));
  EXPECT_FALSE(GroupInfo(ANotes)->ItemsRect().IsEmpty());
  EXPECT_TRUE(GroupInfo(AMail)->ItemsRect().IsEmpty());
}

TEST_F(NavBarMouse, ALinkClickRunsItsItemAndSelectsItWhenLinksSelect) {
  TkxNavBarGroup* AMail = AddGroup(u"Mail", {u"Inbox", u"Sent"});
  Integer AClicks = 0;
  AMail->Links(1)->Item()->OnClick = [&](TObject*) { ++AClicks; };
  for (bool ASelect : {false, true}) {
    NavBar->OptionsBehavior()->Common()->SetAllowSelectLinks(ASelect);
    Click(LinkAt(AMail->Links(1), 6));
    EXPECT_EQ(AMail->SelectedLinkIndex(), ASelect ? 1 : -1);
  }
  EXPECT_EQ(AClicks, 2);
  // Beside the caption and image the link does not take the click.
  const TRect R = LinkInfo(AMail->Links(1))->Rect();
  Click(TPoint{R.Right - 3, R.Top + 3});
  EXPECT_EQ(AClicks, 2);
}

// Without an OnClick the link's click runs the item's action (for the nav bar), else the nav bar's
// OnLinkClick; the action's OnUpdate, reached through the nav bar's InitiateAction, disables the item.
TEST_F(NavBarMouse, ALinkClickRunsTheItemsActionAndTheActionsUpdateDisablesIt) {
  TkxNavBarGroup* AMail = AddGroup(u"Mail", {u"Inbox", u"Sent"});
  auto* AAction = New<TAction>(Form);
  AAction->SetCaption(u"Sent");
  std::string ATold;
  AAction->SetOnExecute([&](TObject* Sender) {
    ATold += "action";
    EXPECT_EQ(static_cast<TBasicAction*>(Sender)->ActionComponent(), NavBar);
  });
  NavBar->OnLinkClick = [&](TObject*, TkxNavBarItemLink*) { ATold += "nav bar"; };
  TkxNavBarItem* AItem = AMail->Links(1)->Item();
  AItem->SetAction(AAction);
  Click(LinkAt(AMail->Links(1), 6));
  EXPECT_EQ(ATold, "action");
  ATold.clear();
  Click(LinkAt(AMail->Links(0), 6));
  EXPECT_EQ(ATold, "nav bar");
  AAction->OnUpdate = [&](TObject*) { AAction->SetEnabled(false); };
  NavBar->InitiateAction();
  EXPECT_FALSE(AItem->Enabled());
}

TEST_F(NavBarMouse, AHoveredLinkAndCaptionAreHotTracked) {
  TkxNavBarGroup* AMail = AddGroup(u"Mail", {u"Inbox"});
  TkxNavBarGroup* ANotes = AddGroup(u"Notes");
  MoveTo(LinkAt(AMail->Links(0), 6));
  EXPECT_EQ(NavBar->HotTrackedLink(), AMail->Links(0));
  EXPECT_TRUE(LinkInfo(AMail->Links(0))->GetState().Contains(sHotTracked));
  MoveTo(CaptionOf(ANotes));
  EXPECT_EQ(NavBar->HotTrackedLink(), nullptr);
  EXPECT_EQ(NavBar->HotTrackedGroup(), ANotes);
}

TEST_F(NavBarMouse, TheWheelAndTheScrollButtonsScrollTheOpenGroup) {
  std::vector<String> ALinks(30, u"Link");
  TkxNavBarGroup* AGroup = AddGroup(u"Mail", ALinks);
  NavBar->SetFocus(); // the wheel goes to the focused window
  const TPoint AInside = LinkAt(AGroup->Links(0), 3);
  const TPoint S = Screen(AInside);
  KxHeadlessWheel(S.X, S.Y, -120);
  Pump();
  EXPECT_EQ(AGroup->TopVisibleLinkIndex(), 1);
  Click(Center(Layout()->BottomScrollButtonRect()));
  EXPECT_EQ(AGroup->TopVisibleLinkIndex(), 2);
  Click(Center(Layout()->TopScrollButtonRect()));
  EXPECT_EQ(AGroup->TopVisibleLinkIndex(), 1);
  KxHeadlessWheel(S.X, S.Y, 120);
  Pump();
  EXPECT_EQ(AGroup->TopVisibleLinkIndex(), 0);
  KxHeadlessWheel(S.X, S.Y, 120);
  Pump();
  EXPECT_EQ(AGroup->TopVisibleLinkIndex(), 0);
}

TEST_F(NavBarMouse, APressStartsADragOnlyPastThreePixels) {
  TkxNavBarGroup* AGroup = AddGroup(u"Mail", {u"Inbox", u"Sent"});
  const TPoint P = LinkAt(AGroup->Links(0), 6);
  for (Integer ADistance : {3, 4}) {
    SCOPED_TRACE(ADistance);
    Press(P);
    MoveTo(TPoint{P.X + ADistance, P.Y});
    EXPECT_EQ(NavBar->EnableDragging(), ADistance == 4);
    Release(TPoint{P.X + ADistance, P.Y});
    EXPECT_FALSE(NavBar->EnableDragging());
    EXPECT_EQ(Links(AGroup), "Inbox Sent");
  }
}

TEST_F(NavBarMouse, LinksDroppedWithinTheirGroupLandWhereTheUserPointed) {
  struct Case {
    const char* Where;
    Integer From, Onto, FromTop; // the link dragged, the link dropped on, how far below that link's top
    const char* Expected;
  };
  const Case kCases[] = {{"lower half of the next link", 0, 1, -3, "b a c"},
                         {"upper half of the next link", 0, 1, 3, "a b c"},
                         {"lower half of the last link", 0, 2, -3, "b c a"},
                         {"upper half of the first link", 2, 0, 3, "c a b"},
                         {"lower half of the link before", 2, 1, -3, "a b c"}};
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Where);
    for (Integer I = NavBar->Groups()->Count() - 1; I >= 0; --I)
      NavBar->Groups()->Items(I)->Free();
    TkxNavBarGroup* AGroup = AddGroup(u"Mail", {u"a", u"b", u"c"});
    TkxNavBarItemLink* AOnto = AGroup->Links(C.Onto);
    const Integer ATop = C.FromTop >= 0 ? C.FromTop : LinkInfo(AOnto)->Rect().Height() + C.FromTop;
    Drag(LinkAt(AGroup->Links(C.From), 6), LinkAt(AOnto, ATop));
    EXPECT_EQ(Links(AGroup), C.Expected);
  }
}

TEST_F(NavBarMouse, ALinkDroppedOnAnotherGroupMovesThereOrIsCopiedWithCtrl) {
  TkxNavBarGroup* AMail = AddGroup(u"Mail", {u"Inbox", u"Sent"});
  TkxNavBarGroup* ANotes = AddGroup(u"Notes", {u"Ideas"});
  Drag(LinkAt(AMail->Links(0), 6), CaptionOf(ANotes));
  EXPECT_EQ(Links(AMail), "Sent");
  EXPECT_EQ(Links(ANotes), "Inbox Ideas");
  KxHeadlessKeyDown(VK_CONTROL);
  Drag(LinkAt(AMail->Links(0), 6), CaptionOf(ANotes));
  KxHeadlessKeyUp(VK_CONTROL);
  EXPECT_EQ(Links(AMail), "Sent");
  EXPECT_EQ(Links(ANotes), "Sent Inbox Ideas");
}

// A link or group dragged out of its nav bar and released over another nav bar's caption or link is
// refused there: neither nav bar changes and the drag ends.
TEST_F(NavBarMouse, ADragReleasedOverAnotherNavBarChangesNeither) {
  TkxNavBarGroup* AMail = AddGroup(u"Mail", {u"Inbox", u"Sent"});
  auto* AOther = New<TkxNavBar>(Form);
  AOther->SetBounds(210, 0, 150, 200);
  AOther->SetParent(Form);
  AOther->SetView(kxNavBarBaseViewID);
  TkxNavBarGroup* ANotes = AOther->Groups()->Add();
  ANotes->SetCaption(u"Notes");
  TkxNavBarItem* AIdeas = AOther->Items()->Add();
  AIdeas->SetCaption(u"Ideas");
  ANotes->CreateLink(AIdeas);
  AOther->Painter()->CheckViewInfo();
  TkxNavBarViewInfo* AOtherLayout = AOther->ViewInfo();
  const TRect ACaption = AOtherLayout->GetGroupViewInfoByGroup(ANotes)->CaptionRect();
  const TRect ALink = AOtherLayout->GetLinkViewInfoByLink(ANotes->Links(0))->Rect();
  for (const TPoint& AOnto : {Center(ACaption), TPoint{ALink.Left + 4, ALink.Bottom - 3}}) {
    const TPoint AOntoHere = NavBar->ScreenToClient(AOther->ClientToScreen(AOnto));
    Drag(LinkAt(AMail->Links(0), 6), AOntoHere);
    Drag(CaptionOf(AMail), AOntoHere);
    EXPECT_FALSE(NavBar->EnableDragging());
    EXPECT_EQ(Links(AMail), "Inbox Sent");
    EXPECT_EQ(Links(ANotes), "Ideas");
    EXPECT_EQ(NavBar->RootGroupCount(), 1);
    EXPECT_EQ(AOther->RootGroupCount(), 1);
  }
}

TEST_F(NavBarMouse, GroupsDroppedOnCaptionsTakeThePlaceBeforeOrAfterThem) {
  struct Case {
    Integer From, Onto;
    bool LowerHalf;
    const char* Expected;
  };
  const Case kCases[] = {{0, 2, true, "B C A"},
                         {0, 2, false, "B A C"},
                         {2, 0, false, "C A B"},
                         {0, 1, false, "A B C"},
                         {1, 0, true, "A B C"}};
  for (const Case& C : kCases) {
    SCOPED_TRACE(testing::Message() << C.From << " onto " << C.Onto << (C.LowerHalf ? " lower" : " upper"));
    for (Integer I = NavBar->Groups()->Count() - 1; I >= 0; --I)
      NavBar->Groups()->Items(I)->Free();
    TkxNavBarGroup* AGroups[] = {AddGroup(u"A"), AddGroup(u"B"), AddGroup(u"C")};
    const TRect R = GroupInfo(AGroups[C.Onto])->CaptionRect();
    Drag(CaptionOf(AGroups[C.From]), TPoint{R.Left + 20, C.LowerHalf ? R.Bottom - 2 : R.Top + 1});
    EXPECT_EQ(Roots(), C.Expected);
  }
}

} // namespace

namespace {

// The cursor over the nav bar: the hand over a link, the group cursor over a caption when one is set;
// while a link is dragged, the drop kind's cursor (its copy form with Ctrl) or no-drop away from any
// target.
TEST_F(NavBarMouse, TheCursorShowsTheHotLinkAndWhatADropWouldDo) {
  TkxNavBarGroup* AMail = AddGroup(u"Mail", {u"Inbox", u"Sent", u"Drafts"});
  TkxNavBarGroup* ANotes = AddGroup(u"Notes", {u"Ideas"});
  auto Shown = [&] {
    NavBar->Perform(WM_SETCURSOR, reinterpret_cast<WPARAM>(NavBar->Handle()), HTCLIENT);
    return ::GetCursor();
  };
  MoveTo(LinkAt(AMail->Links(1), 6));
  EXPECT_EQ(Shown(), ::Screen->Cursors(crkxNavBarLinks));
  NavBar->Cursors()->SetHotTrackedGroupCursor(crHandPoint);
  MoveTo(CaptionOf(ANotes));
  EXPECT_EQ(Shown(), ::Screen->Cursors(crHandPoint));
  struct Case {
    const char* Where;
    bool Ctrl;
    std::function<TPoint()> Over;
    TCursor Expected;
  };
  const Case kCases[] = {
      {"lower half of a link", false,
       [&] { return LinkAt(AMail->Links(2), LinkInfo(AMail->Links(2))->Rect().Height() - 3); },
       crgxLayoutControlDropAfter},
      {"upper half of a link", false, [&] { return LinkAt(AMail->Links(2), 3); },
       crgxLayoutControlDropBefore},
      {"another group's caption", false, [&] { return CaptionOf(ANotes); }, crgxLayoutControlDropInside},
      {"lower half of a link, copying", true,
       [&] { return LinkAt(AMail->Links(2), LinkInfo(AMail->Links(2))->Rect().Height() - 3); },
       crgxDropAfterCopy},
      {"its own place", false, [&] { return LinkAt(AMail->Links(0), 3); }, crgxLayoutControlNoDrop},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Where);
    if (C.Ctrl) KxHeadlessKeyDown(VK_CONTROL);
    Press(LinkAt(AMail->Links(0), 6));
    MoveTo(TPoint{LinkAt(AMail->Links(0), 6).X + 10, LinkAt(AMail->Links(0), 6).Y});
    MoveTo(C.Over());
    ASSERT_TRUE(NavBar->EnableDragging());
    EXPECT_EQ(NavBar->GetDragCursor(), C.Expected);
    EXPECT_EQ(::GetCursor(), ::Screen->Cursors(C.Expected));
    Release(TPoint{-50, -50});
    if (C.Ctrl) KxHeadlessKeyUp(VK_CONTROL);
    ASSERT_EQ(Links(AMail), "Inbox Sent Drafts");
  }
}

} // namespace
