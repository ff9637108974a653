// The mouse on the base view: captions switch the open group, links click and select, the wheel and the
// scroll buttons scroll, a press starts a drag only past 3 pixels, and links and groups dropped land
// where the user pointed (moved, or copied with Ctrl) through the platform's drag, which another nav bar
// refuses and Escape cancels, and the cursor shows the hot link and what a drop would do.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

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
  // AtTarget runs with the pointer over ATo, before the release.
  void Drag(const TPoint& AFrom, const TPoint& ATo, const std::function<void()>& AtTarget = {}) {
    Press(AFrom);
    MoveTo(TPoint{AFrom.X + 10, AFrom.Y});
    MoveTo(ATo);
    if (AtTarget) AtTarget();
    Release(ATo);
  }
  // Each root group with its children in order: "Mail(Inbox Sent) Notes(Ideas)".
  static std::string Tree(TkxCustomNavBar* ANavBar) {
    std::function<std::string(TkxNavBarGroup*)> Of = [&](TkxNavBarGroup* AGroup) {
      std::string AResult = StringToUTF8(AGroup->Caption()) + "(";
      for (Integer I = 0; I < AGroup->ChildCount(); ++I) {
        if (I > 0) AResult += " ";
        if (auto* ALink = dynamic_cast<TkxNavBarItemLink*>(AGroup->Children(I)))
          AResult += StringToUTF8(ALink->Item()->Caption());
        else
          AResult += Of(static_cast<TkxNavBarGroup*>(AGroup->Children(I)));
      }
      return AResult + ")";
    };
    std::string AResult;
    for (Integer I = 0; I < ANavBar->RootGroupCount(); ++I)
      AResult += (I > 0 ? " " : "") + Of(ANavBar->RootGroups(I));
    return AResult;
  }
  // A second nav bar right of the first, with "Notes" holding "Ideas".
  TkxNavBar* AddOtherNavBar() {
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
    return AOther;
  }
  // The cursor the running drag's object gives at P (a point of this nav bar) for the given answer of
  // the control under it.
  TCursor DragCursorAt(const TPoint& P, bool AAccepted) {
    const TPoint S = Screen(P);
    return DragObject()->GetDragCursor(AAccepted, S.X, S.Y);
  }
  // A point of the other nav bar in this one's client coordinates.
  TPoint Across(TkxCustomNavBar* AOther, const TPoint& P) {
    return NavBar->ScreenToClient(AOther->ClientToScreen(P));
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
// refused there: that nav bar works out where the drop would land but its drag-over says no, the no-drop
// cursor shows, neither nav bar changes and the drag ends.
TEST_F(NavBarMouse, ADragReleasedOverAnotherNavBarChangesNeither) {
  TkxNavBarGroup* AMail = AddGroup(u"Mail", {u"Inbox", u"Sent"});
  TkxNavBar* AOther = AddOtherNavBar();
  TkxNavBarGroup* ANotes = AOther->Groups()->Items(0);
  std::vector<bool> AAnswers;
  AOther->OnDragOver = [&](TObject*, TObject*, Integer, Integer, TDragState, bool& AAccept) {
    AAnswers.push_back(AAccept);
  };
  TkxNavBarViewInfo* AOtherLayout = AOther->ViewInfo();
  const TRect ACaption = AOtherLayout->GetGroupViewInfoByGroup(ANotes)->CaptionRect();
  const TRect ALink = AOtherLayout->GetLinkViewInfoByLink(ANotes->Links(0))->Rect();
  for (const TPoint& AOnto : {Center(ACaption), TPoint{ALink.Left + 4, ALink.Bottom - 3}}) {
    const TPoint AOntoHere = Across(AOther, AOnto);
    AAnswers.clear();
    Drag(LinkAt(AMail->Links(0), 6), AOntoHere, [&] {
      ASSERT_NE(kxNavBarDragObject, nullptr);
      EXPECT_EQ(kxNavBarDragObject->TargetGroup(), ANotes);
      EXPECT_EQ(DragCursorAt(AOntoHere, false), crgxLayoutControlNoDrop);
    });
    Drag(CaptionOf(AMail), AOntoHere);
    EXPECT_FALSE(AAnswers.empty());
    EXPECT_EQ(std::count(AAnswers.begin(), AAnswers.end(), true), 0);
    EXPECT_FALSE(NavBar->EnableDragging());
    EXPECT_FALSE(AOther->EnableDragging());
    EXPECT_EQ(Links(AMail), "Inbox Sent");
    EXPECT_EQ(Links(ANotes), "Ideas");
    EXPECT_EQ(NavBar->RootGroupCount(), 1);
    EXPECT_EQ(AOther->RootGroupCount(), 1);
  }
}

// Drops within the nav bar run through the platform's drag, whose object is the nav bar's: an accepted
// drop reaches the nav bar (its OnDragDrop too) and moves or copies the source, a drop on the source's
// own place is refused; either way the drag ends at the nav bar (OnEndDrag, the drop target or nil).
TEST_F(NavBarMouse, DropsWithinTheNavBarGoThroughThePlatformsDrag) {
  TkxNavBarGroup *AMail = nullptr, *ANotes = nullptr, *ATasks = nullptr;
  auto LinkHalf = [&](TkxNavBarItemLink* ALink, bool ALower) {
    return LinkAt(ALink, ALower ? LinkInfo(ALink)->Rect().Height() - 3 : 3);
  };
  auto CaptionAt = [&](TkxNavBarGroup* AGroup, Integer AFromTop) {
    const TRect R = GroupInfo(AGroup)->CaptionRect();
    return TPoint{R.Left + 20, AFromTop >= 0 ? R.Top + AFromTop : R.Bottom + AFromTop};
  };
  struct Case {
    const char* Where;
    bool Ctrl, ChildGroups;
    std::function<TPoint()> From, Onto;
    const char* Expected; // worked out by hand from the drop positions; unchanged when refused
    bool Refused = false;
  };
  const Case kCases[] = {
      {"a link onto the lower half of the next link", false, false,
       [&] { return LinkAt(AMail->Links(0), 6); }, [&] { return LinkHalf(AMail->Links(1), true); },
       "Mail(Sent Inbox Drafts) Notes(Ideas) Tasks()"},
      {"a link below the group's last link", false, false, [&] { return LinkAt(AMail->Links(0), 6); },
       [&] {
         return TPoint{20, GroupInfo(AMail)->ItemsRect().Bottom - 3};
       },
       "Mail(Sent Drafts Inbox) Notes(Ideas) Tasks()"},
      {"a link onto another group's caption", false, false, [&] { return LinkAt(AMail->Links(1), 6); },
       [&] { return CaptionOf(ANotes); }, "Mail(Inbox Drafts) Notes(Sent Ideas) Tasks()"},
      {"a link copied onto another group's caption", true, false, [&] { return LinkAt(AMail->Links(1), 6); },
       [&] { return CaptionOf(ANotes); }, "Mail(Inbox Sent Drafts) Notes(Sent Ideas) Tasks()"},
      {"a link onto its own place", false, false, [&] { return LinkAt(AMail->Links(1), 6); },
       [&] { return LinkHalf(AMail->Links(1), false); }, "Mail(Inbox Sent Drafts) Notes(Ideas) Tasks()",
       true},
      {"a group onto the lower half of the last caption", false, false, [&] { return CaptionOf(AMail); },
       [&] { return CaptionAt(ATasks, -2); }, "Notes(Ideas) Tasks() Mail(Inbox Sent Drafts)"},
      {"a group into the middle of another's caption", false, true, [&] { return CaptionOf(ATasks); },
       [&] { return CaptionOf(ANotes); }, "Mail(Inbox Sent Drafts) Notes(Tasks() Ideas)"},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Where);
    for (Integer I = NavBar->Groups()->Count() - 1; I >= 0; --I)
      NavBar->Groups()->Items(I)->Free();
    NavBar->OptionsBehavior()->Common()->SetAllowChildGroups(C.ChildGroups);
    AMail = AddGroup(u"Mail", {u"Inbox", u"Sent", u"Drafts"});
    ANotes = AddGroup(u"Notes", {u"Ideas"});
    ATasks = AddGroup(u"Tasks");
    std::string ATold;
    bool AAccepted = false;
    NavBar->OnDragOver = [&](TObject*, TObject*, Integer, Integer, TDragState, bool& AAccept) {
      AAccepted = AAccept;
    };
    NavBar->OnDragDrop = [&](TObject*, TObject*, Integer, Integer) { ATold += "dropped, "; };
    NavBar->OnEndDrag = [&](TObject*, TObject* ATarget, Integer, Integer) {
      ATold += ATarget == NavBar ? "ended here" : ATarget ? "ended elsewhere" : "ended refused";
    };
    if (C.Ctrl) KxHeadlessKeyDown(VK_CONTROL);
    Drag(C.From(), C.Onto(), [&] {
      auto* ADrag = dynamic_cast<TkxNavBarDragControlObject*>(DragObject());
      ASSERT_NE(ADrag, nullptr);
      EXPECT_EQ(ADrag->Control(), NavBar);
      EXPECT_EQ(AAccepted, !C.Refused);
    });
    if (C.Ctrl) KxHeadlessKeyUp(VK_CONTROL);
    EXPECT_EQ(Tree(NavBar), C.Expected);
    EXPECT_EQ(ATold, C.Refused ? "ended refused" : "dropped, ended here");
    EXPECT_EQ(DragObject(), nullptr);
    EXPECT_EQ(kxNavBarDragObject, nullptr);
    EXPECT_EQ(NavBar->DragMode(), dmManual);
  }
}

// Escape or the right button ends a drag over the nav bar itself or over another one without a drop:
// neither changes, no link is clicked, and the left button's release afterwards does nothing.
TEST_F(NavBarMouse, ACancelledDragLeavesBothNavBarsUnchanged) {
  TkxNavBarGroup* AMail = AddGroup(u"Mail", {u"Inbox", u"Sent", u"Drafts"});
  AddGroup(u"Notes", {u"Ideas"});
  TkxNavBar* AOther = AddOtherNavBar();
  std::string AClicked;
  for (TkxNavBar* ABar : {NavBar, AOther})
    ABar->OnLinkClick = [&](TObject*, TkxNavBarItemLink* ALink) {
      AClicked += StringToUTF8(ALink->Item()->Caption());
    };
  auto RightClick = [&] {
    KxHeadlessMouseDown(VK_RBUTTON);
    Pump();
    KxHeadlessMouseUp(VK_RBUTTON);
  };
  struct Case {
    const char* How;
    bool OverTheOther;
    std::function<void()> Cancel;
  };
  const Case kCases[] = {
      {"Escape over the nav bar", false, [] { KxHeadlessKey(VK_ESCAPE); }},
      {"Escape over the other nav bar", true, [] { KxHeadlessKey(VK_ESCAPE); }},
      {"the right button over the nav bar", false, [&] { RightClick(); }},
      {"the right button over the other nav bar", true, [&] { RightClick(); }},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.How);
    const TPoint AFrom = LinkAt(AMail->Links(0), 6);
    const TPoint AOnto =
        C.OverTheOther
            ? Across(
                  AOther,
                  Center(
                      AOther->ViewInfo()->GetGroupViewInfoByGroup(AOther->Groups()->Items(0))->CaptionRect()))
            : LinkAt(AMail->Links(2), LinkInfo(AMail->Links(2))->Rect().Height() - 3);
    Press(AFrom);
    MoveTo(TPoint{AFrom.X + 10, AFrom.Y});
    MoveTo(AOnto);
    ASSERT_NE(DragObject(), nullptr);
    C.Cancel();
    Pump();
    EXPECT_EQ(DragObject(), nullptr);
    EXPECT_FALSE(NavBar->EnableDragging());
    EXPECT_FALSE(AOther->EnableDragging());
    Release(AOnto);
    EXPECT_EQ(Tree(NavBar), "Mail(Inbox Sent Drafts) Notes(Ideas)");
    EXPECT_EQ(Tree(AOther), "Notes(Ideas)");
    EXPECT_EQ(AClicked, "");
  }
}

// A drag held still on another group's caption opens that group after 300 ms (a move restarts the
// wait), so that the link can be dropped among its links; held on the bottom scroll button it scrolls
// the open group a link every 300 ms until it moves off.
TEST_F(NavBarMouse, ADragHeldOnACaptionOpensItsGroupAndOnAScrollButtonScrolls) {
  std::vector<String> AMany(30, u"Link");
  AMany[0] = u"Inbox";
  TkxNavBarGroup* AMail = AddGroup(u"Mail", AMany);
  TkxNavBarGroup* ANotes = AddGroup(u"Notes", {u"Ideas"});
  const TPoint AFrom = LinkAt(AMail->Links(0), 6);
  Press(AFrom);
  MoveTo(TPoint{AFrom.X + 10, AFrom.Y});
  const TPoint AButton = Center(Layout()->BottomScrollButtonRect());
  MoveTo(AButton);
  for (Integer AExpected : {1, 2}) {
    Clock.Advance(300);
    Pump();
    EXPECT_EQ(AMail->TopVisibleLinkIndex(), AExpected);
  }
  MoveTo(LinkAt(AMail->Links(5), 6));
  Clock.Advance(300);
  Pump();
  EXPECT_EQ(AMail->TopVisibleLinkIndex(), 2);
  MoveTo(CaptionOf(ANotes));
  Clock.Advance(250);
  Pump();
  MoveTo(TPoint{CaptionOf(ANotes).X + 1, CaptionOf(ANotes).Y});
  Clock.Advance(250);
  Pump();
  EXPECT_EQ(NavBar->ActiveGroup(), AMail);
  Clock.Advance(50);
  Pump();
  ASSERT_EQ(NavBar->ActiveGroup(), ANotes);
  Release(LinkAt(ANotes->Links(0), LinkInfo(ANotes->Links(0))->Rect().Height() - 3));
  EXPECT_EQ(Links(ANotes), "Ideas Inbox");
  EXPECT_EQ(AMail->LinkCount(), 29);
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
  bool AAccepted = false;
  NavBar->OnDragOver = [&](TObject*, TObject*, Integer, Integer, TDragState, bool& AAccept) {
    AAccepted = AAccept;
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Where);
    if (C.Ctrl) KxHeadlessKeyDown(VK_CONTROL);
    Press(LinkAt(AMail->Links(0), 6));
    MoveTo(TPoint{LinkAt(AMail->Links(0), 6).X + 10, LinkAt(AMail->Links(0), 6).Y});
    MoveTo(C.Over());
    ASSERT_TRUE(NavBar->EnableDragging());
    EXPECT_EQ(DragCursorAt(C.Over(), AAccepted), C.Expected);
    EXPECT_EQ(::GetCursor(), ::Screen->Cursors(C.Expected));
    Release(TPoint{-50, -50});
    if (C.Ctrl) KxHeadlessKeyUp(VK_CONTROL);
    ASSERT_EQ(Links(AMail), "Inbox Sent Drafts");
  }
}

} // namespace
