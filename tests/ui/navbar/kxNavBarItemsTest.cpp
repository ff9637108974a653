// The model: link selection and scrolling, moving groups in the tree and its recursion guard, child
// groups switched off, the sibling rule of expansion, the active group, links across nav bars, captions
// following names, and the tree filed and read back in its order.
#include <gtest/gtest.h>

#include <string>

#include "platform/forms/ActnList.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Owned.h"
#include "tests/support/ComponentStream.h"
#include "tests/ui/navbar/NavBarFixture.h"
#include "ui/navbar/kxNavBarItems.h"

namespace {

// Tests of the model without pointer or painting. Children and Roots turn the tree into short
// strings such as "a1 [B] a2", so one comparison covers membership, order and kind at once.
class NavBarModel : public navbartest::NavBarFixture {
 protected:
  TkxNavBarGroup* AddGroup(const char16_t* AName) {
    TkxNavBarGroup* AGroup = NavBar->Groups()->Add();
    // A new group takes its name as its caption too, which the caption test further down relies
    // on.
    AGroup->SetName(AName);
    return AGroup;
  }
  TkxNavBarItem* AddItem(const char16_t* AName) {
    TkxNavBarItem* AItem = NavBar->Items()->Add();
    AItem->SetName(AName);
    return AItem;
  }
  TkxNavBarCommonBehaviorOptions* Common() { return NavBar->OptionsBehavior()->Common(); }
  // The group's children in display order: links by their item's name, child groups by theirs in [].
  static std::string Children(TkxNavBarGroup* AGroup) {
    std::string AResult;
    for (Integer I = 0; I < AGroup->ChildCount(); ++I) {
      if (!AResult.empty()) AResult += " ";
      // A child is either a link or a group, so whatever fails this cast can be cast statically to
      // a group in the other branch.
      if (auto* ALink = dynamic_cast<TkxNavBarItemLink*>(AGroup->Children(I)))
        AResult += StringToUTF8(ALink->Item()->Name());
      else
        AResult += "[" + StringToUTF8(static_cast<TkxNavBarGroup*>(AGroup->Children(I))->Name()) + "]";
    }
    return AResult;
  }
  // The names of the root groups in display order, separated by spaces. This order can differ from
  // the index order in Groups(), and several tests depend on the two being told apart.
  std::string Roots() {
    std::string AResult;
    for (Integer I = 0; I < NavBar->RootGroupCount(); ++I)
      AResult += (AResult.empty() ? "" : " ") + StringToUTF8(NavBar->RootGroups(I)->Name());
    return AResult;
  }
};

TEST_F(NavBarModel, SelectedLinkIndexIsClampedAndNeedsSelection) {
  struct Case {
    bool AllowSelect;
    Integer Value;
    Integer Expected;
  };
  // With three links the valid values run from -1, no selection, to 2: 100 is cut to 2 and -5 is
  // raised to -1. With selection switched off even the valid value 1 leaves -1.
  const Case kCases[] = {{true, 1, 1}, {true, 100, 2}, {true, -5, -1}, {false, 1, -1}};
  TkxNavBarGroup* AGroup = AddGroup(u"Mail");
  for (const char16_t* AName : {u"Inbox", u"Sent", u"Drafts"})
    AGroup->CreateLink(AddItem(AName));
  for (const Case& C : kCases) {
    Common()->SetAllowSelectLinks(C.AllowSelect);
    // Where selection is allowed, each case starts from index 0, so the -1 expected for -5 is a
    // real change and not a leftover.
    AGroup->SetSelectedLinkIndex(0);
    AGroup->SetSelectedLinkIndex(C.Value);
    EXPECT_EQ(AGroup->SelectedLinkIndex(), C.Expected) << C.AllowSelect << " " << C.Value;
    EXPECT_EQ(AGroup->SelectedLink() != nullptr, C.Expected >= 0);
  }
  auto AEmpty = AddGroup(u"Empty");
  // The top link index has no value for "none": an empty group answers 0, unlike the selected
  // index, which would be -1. In the group with three links 7 is cut to the last index, 2.
  AEmpty->SetTopVisibleLinkIndex(3);
  EXPECT_EQ(AEmpty->TopVisibleLinkIndex(), 0);
  AGroup->SetTopVisibleLinkIndex(7);
  EXPECT_EQ(AGroup->TopVisibleLinkIndex(), 2);
}

// Selection belongs to the link and not to its item. Both groups link the same item, yet selecting
// it in B must clear the link in A, and with the option on both links can be selected together.
TEST_F(NavBarModel, OneSelectedLinkInTheNavBarUnlessEachGroupHasOne) {
  Common()->SetAllowSelectLinks(true);
  TkxNavBarGroup* A = AddGroup(u"A");
  TkxNavBarGroup* B = AddGroup(u"B");
  TkxNavBarItem* AItem = AddItem(u"Item");
  A->CreateLink(AItem);
  B->CreateLink(AItem);
  A->SetSelectedLinkIndex(0);
  B->SetSelectedLinkIndex(0);
  EXPECT_EQ(A->SelectedLinkIndex(), -1);
  EXPECT_EQ(B->SelectedLinkIndex(), 0);
  Common()->SetEachGroupHasSelectedLink(true);
  // B keeps its selection from before the option was switched on, and selecting in A no longer
  // takes it away.
  A->SetSelectedLinkIndex(0);
  EXPECT_EQ(A->SelectedLinkIndex(), 0);
  EXPECT_EQ(B->SelectedLinkIndex(), 0);
  Common()->SetAllowSelectLinks(false); // clears every selection
  EXPECT_EQ(A->SelectedLink(), nullptr);
  EXPECT_EQ(B->SelectedLink(), nullptr);
}

TEST_F(NavBarModel, MoveToBuildsTheTreeAndRefusesRecursion) {
  Common()->SetAllowChildGroups(true);
  TkxNavBarGroup* A = AddGroup(u"A");
  TkxNavBarGroup* B = AddGroup(u"B");
  TkxNavBarGroup* C = AddGroup(u"C");
  A->CreateLink(AddItem(u"a1"));
  A->CreateLink(AddItem(u"a2"));
  // Position 1 counts among all children, links and groups alike, so B lands between a1 and a2.
  B->MoveTo(A, 1);
  C->MoveTo(B, 0);
  EXPECT_EQ(Children(A), "a1 [B] a2");
  EXPECT_EQ(Children(B), "[C]");
  EXPECT_EQ(Roots(), "A");
  // Levels count from 0 at a root group: A is 0, B is 1, C is 2.
  EXPECT_EQ(C->Level(), 2);
  // The second argument makes the search go through all levels; without it only direct children
  // count, and C is a grandchild of A.
  EXPECT_TRUE(A->HasAsChild(C, true));
  EXPECT_FALSE(A->HasAsChild(C, false));
  // Under itself, its child or its grandchild: refused, the tree unchanged.
  const std::pair<TkxNavBarGroup*, TkxNavBarGroup*> kMoves[] = {{B, B}, {B, C}, {A, C}};
  for (const auto& [AGroup, AParent] : kMoves) {
    // MoveTo has to raise the error; getting past the call is itself a failure. The tree is
    // compared after each refusal, so a move that detaches the group before it checks the new
    // parent would be caught.
    try {
      AGroup->MoveTo(AParent, 0);
      ADD_FAILURE() << "no error";
    } catch (const EkxException& E) {
      EXPECT_EQ(E.Message(), u"You cannot create recursive groups");
    }
    EXPECT_EQ(Children(A), "a1 [B] a2");
    EXPECT_EQ(Children(B), "[C]");
    EXPECT_EQ(Roots(), "A");
  }
}

TEST_F(NavBarModel, WithoutChildGroupsEveryGroupIsARootGroupByIndex) {
  Common()->SetAllowChildGroups(true);
  TkxNavBarGroup* A = AddGroup(u"A");
  TkxNavBarGroup* B = AddGroup(u"B");
  TkxNavBarGroup* C = AddGroup(u"C");
  C->MoveTo(A, 0);
  // A null parent means the root level, so this puts B in front of A among the roots without
  // changing either group's index.
  B->MoveTo(nullptr, 0);
  EXPECT_EQ(Roots(), "B A");
  Common()->SetAllowChildGroups(false);
  // The moves made while child groups were on are set aside: the groups come in index order, which
  // is still the order they were added in, and C counts as a root group.
  EXPECT_EQ(Roots(), "A B C");
  EXPECT_EQ(C->Parent(), nullptr);
  EXPECT_EQ(Children(A), "");
  // Without child groups a parent is ignored.
  C->MoveTo(A, 0);
  EXPECT_EQ(C->Parent(), nullptr);
  EXPECT_EQ(Roots(), "C A B"); // its place among the roots, and its index with it
  // With child groups off, place and index go together, so the move changes the index as well. The
  // move of B above, made with child groups on, left the indexes alone.
  EXPECT_EQ(C->Index(), 0);
}

// The rule that only one group may be open applies per level: the nav bar's option governs the
// root groups, and each group's own option governs its children. The test switches the two on one
// after the other to show that neither reaches into the other level.
TEST_F(NavBarModel, ExpandingARootGroupCollapsesOnlyItsSiblings) {
  Common()->SetAllowChildGroups(true);
  TkxNavBarGroup* A = AddGroup(u"A");
  TkxNavBarGroup* B = AddGroup(u"B");
  TkxNavBarGroup* A1 = AddGroup(u"A1");
  TkxNavBarGroup* A2 = AddGroup(u"A2");
  A1->MoveTo(A, 0);
  A2->MoveTo(A, 1);
  Common()->SetAllowMultipleGroupExpansion(false); // all expanded: the first root group stays
  EXPECT_TRUE(A->Expanded());
  EXPECT_FALSE(B->Expanded());
  B->SetExpanded(true); // A collapses; the children of A, under A's own rule, stay
  EXPECT_FALSE(A->Expanded());
  EXPECT_TRUE(A1->Expanded());
  EXPECT_TRUE(A2->Expanded());
  A->OptionsExpansion()->SetAllowMultipleGroupExpansion(false); // the first expanded child stays
  EXPECT_TRUE(A1->Expanded());
  EXPECT_FALSE(A2->Expanded());
  // A1 closes as the sibling of A2 under A's rule. B is expanded on the root level and stays so,
  // although a group below A was opened.
  A2->SetExpanded(true);
  EXPECT_FALSE(A1->Expanded());
  EXPECT_TRUE(B->Expanded());
}

TEST_F(NavBarModel, ActiveGroupIsAVisibleRootGroup) {
  Common()->SetAllowChildGroups(true);
  TkxNavBarGroup* A = AddGroup(u"A");
  TkxNavBarGroup* B = AddGroup(u"B");
  TkxNavBarGroup* B1 = AddGroup(u"B1");
  B1->MoveTo(B, 0);
  // No call has chosen a group yet: the first one added has become the active group by itself.
  EXPECT_EQ(NavBar->ActiveGroup(), A);
  NavBar->SetActiveGroup(B1); // a child group hands it to its parent
  EXPECT_EQ(NavBar->ActiveGroup(), B);
  // Hiding the active group passes the role on to A, the visible root group that is left.
  B->SetVisible(false);
  EXPECT_EQ(NavBar->ActiveGroup(), A);
  EXPECT_EQ(NavBar->ActiveGroupIndex(), 0);
  // The handler refuses by clearing AAllow, and the active group must then stay as it is.
  NavBar->OnActiveGroupChanging = [](TObject*, TkxNavBarGroup*, bool& AAllow) { AAllow = false; };
  NavBar->SetActiveGroupIndex(2);
  EXPECT_EQ(NavBar->ActiveGroup(), A);
  // The handler is taken off before A is freed, so its refusal has no part in what follows.
  NavBar->OnActiveGroupChanging = nullptr;
  A->Free();
  EXPECT_EQ(NavBar->ActiveGroup(), nullptr); // B hidden, B1 no root group
}

TEST_F(NavBarModel, LinksStayInsideTheirNavBarAndGoWithTheirItem) {
  // A second nav bar on the same form: sharing a form is not enough for a link, the item must come
  // from the group's own nav bar.
  auto* AOther = New<TkxNavBar>(Form);
  TkxNavBarItem* AForeign = AOther->Items()->Add();
  AForeign->SetName(u"Foreign");
  TkxNavBarGroup* AGroup = AddGroup(u"Mail");
  try {
    AGroup->CreateLink(AForeign);
    ADD_FAILURE() << "no error";
  } catch (const EkxException& E) {
    EXPECT_EQ(E.Message(), u"You cannot create a link to the 'Foreign' item within the 'Mail' group because "
                           u"they belong to different NavBar controls");
  }
  // The refused call must not leave a half-made link in the group.
  EXPECT_EQ(AGroup->LinkCount(), 0);
  TkxNavBarItem* AInbox = AddItem(u"Inbox");
  TkxNavBarItem* ASent = AddItem(u"Sent");
  AGroup->CreateLink(AInbox);
  AGroup->CreateLink(ASent);
  // A group may hold several links to one item, so Inbox is now there twice, once in front and
  // once in its old place.
  AGroup->InsertLink(AInbox, 0);
  EXPECT_EQ(Children(AGroup), "Inbox Inbox Sent");
  EXPECT_EQ(AGroup->Links(0)->Item(), AInbox); // without child groups the index follows the position
  EXPECT_EQ(AGroup->Links(0)->Position(), 0);
  // Freeing an item removes each link to it: both Inbox links go and only the one to Sent is left
  // of three.
  AInbox->Free();
  EXPECT_EQ(Children(AGroup), "Sent");
  EXPECT_EQ(AGroup->LinkCount(), 1);
}

// There is no separate switch for following the name: a caption equal to the name follows a
// rename, any other stays. After the caption becomes "Letters" while the name is "Post", renaming
// the group to "Mail" leaves it alone.
TEST_F(NavBarModel, CaptionFollowsARenameWhileItEqualsTheName) {
  TkxNavBarGroup* AGroup = AddGroup(u"Mail");
  TkxNavBarItem* AItem = AddItem(u"Inbox");
  EXPECT_EQ(AGroup->Caption(), u"Mail"); // a new group shows its name
  EXPECT_EQ(AItem->Caption(), u"Inbox");
  AGroup->SetName(u"Post");
  AItem->SetName(u"Incoming");
  EXPECT_EQ(AGroup->Caption(), u"Post");
  EXPECT_EQ(AItem->Caption(), u"Incoming");
  AGroup->SetCaption(u"Letters");
  AGroup->SetName(u"Mail");
  EXPECT_EQ(AGroup->Caption(), u"Letters");
}

// An item follows its action in each value it still shows as the action's (image: both indexes); a
// value set on the item itself stays, and the item forgets an action that goes.
TEST_F(NavBarModel, AnItemFollowsItsActionWhereItStillShowsTheActionsValues) {
  auto* AAction = New<TAction>(Form);
  AAction->SetCaption(u"Send");
  AAction->SetHint(u"Send the mail");
  AAction->SetImageIndex(3);
  TkxNavBarItem* AItem = AddItem(u"Item");
  AItem->SetAction(AAction);
  // The fields in order are caption, hint, large image index, small image index, enabled and
  // visible.
  auto State = [&] {
    return StringToUTF8(Format(u"%s|%s|%d|%d|%d|%d", {AItem->Caption(), AItem->Hint(),
                                                      AItem->LargeImageIndex(), AItem->SmallImageIndex(),
                                                      Integer(AItem->Enabled()), Integer(AItem->Visible())}));
  };
  EXPECT_EQ(State(), "Send|Send the mail|3|3|1|1");
  AItem->SetCaption(u"Mine");
  // The image follows only while both indexes equal the action's. A small index of 5 unlinks the
  // large one too, so when the action goes from 3 to 4 the large index stays at 3.
  AItem->SetSmallImageIndex(5);
  AAction->SetCaption(u"Post");
  AAction->SetHint(u"Post it");
  AAction->SetImageIndex(4);
  AAction->SetEnabled(false);
  AAction->SetVisible(false);
  EXPECT_EQ(State(), "Mine|Post it|3|5|0|0");
  EXPECT_FALSE(AItem->ActionLink()->IsCaptionLinked());
  EXPECT_TRUE(AItem->ActionLink()->IsHintLinked());
  // Freeing the action clears the item's reference to it, but the values taken over last remain on
  // the item.
  AAction->Free();
  EXPECT_EQ(AItem->Action(), nullptr);
  EXPECT_EQ(State(), "Mine|Post it|3|5|0|0");
}

// The tree is built so that display order, index order and selection all differ from what plain
// adding would give. A reader that dropped the stored positions would therefore fail the checks.
TEST_F(NavBarModel, TheTreeComesBackFromAStreamInItsOrder) {
  RegisterClass(navbartest::TNavBarRoot::StaticClass());
  auto ASource = MakeOwned<navbartest::TNavBarRoot>(nullptr);
  auto* ABar = New<TkxNavBar>(ASource.get());
  // The read side finds its nav bar by this name.
  static_cast<TComponent*>(ABar)->SetName(u"Bar");
  ABar->OptionsBehavior()->Common()->SetAllowChildGroups(true);
  ABar->OptionsBehavior()->Common()->SetAllowSelectLinks(true);
  // The fixture's helpers add to the fixture's own nav bar, while this test fills a bar owned by
  // the root object that is streamed, so it has helpers of its own.
  auto Group = [&](const char16_t* AName) {
    TkxNavBarGroup* AGroup = ABar->Groups()->Add();
    AGroup->SetName(AName);
    return AGroup;
  };
  auto Item = [&](const char16_t* AName) {
    TkxNavBarItem* AItem = ABar->Items()->Add();
    AItem->SetName(AName);
    return AItem;
  };
  TkxNavBarGroup* A = Group(u"A");
  TkxNavBarGroup* B = Group(u"B");
  TkxNavBarGroup* C = Group(u"C");
  TkxNavBarItem* X = Item(u"X");
  TkxNavBarItem* Y = Item(u"Y");
  A->CreateLink(X);
  A->CreateLink(Y);
  C->MoveTo(A, 1); // between the links
  B->MoveTo(nullptr, 0);
  // The children go from "X Y" over "X [C] Y" to "Y X [C] Y", which gives the group two links to
  // the item Y.
  A->InsertLink(Y, 0);
  A->SetSelectedLinkIndex(1);
  // The index counts groups as they were added, not as the roots are shown: 0 is A, although B now
  // stands first among the roots.
  ABar->SetActiveGroupIndex(0);

  const TBytes ABytes = streamtest::WriteRoot(ASource.get());
  auto ATarget = MakeOwned<navbartest::TNavBarRoot>(nullptr);
  streamtest::ReadRoot(ABytes, ATarget.get());
  auto* ARead = dynamic_cast<TkxNavBar*>(ATarget->FindComponent(ABar->Name()));
  ASSERT_NE(ARead, nullptr);
  auto ReadGroup = [&](const char16_t* AName) {
    return static_cast<TkxNavBarGroup*>(ATarget->FindComponent(AName));
  };
  EXPECT_EQ(Children(ReadGroup(u"A")), "Y X [C] Y");
  ASSERT_EQ(ARead->RootGroupCount(), 2);
  EXPECT_EQ(ARead->RootGroups(0), ReadGroup(u"B"));
  EXPECT_EQ(ReadGroup(u"C")->Parent(), ReadGroup(u"A"));
  EXPECT_EQ(ReadGroup(u"A")->SelectedLinkIndex(), 1);
  EXPECT_EQ(ARead->ActiveGroup(), ReadGroup(u"A"));
  // Writing the copy again must give the same text. This also covers stored properties that the
  // checks above do not name.
  EXPECT_EQ(streamtest::AsText(streamtest::WriteRoot(ATarget.get())), streamtest::AsText(ABytes));
}

} // namespace
