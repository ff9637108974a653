// The nav bar's customization form: read from its text form with its pictures; groups, child groups, items
// and separators added at run time and at design time; deletions that free a group's subtree once and
// that the designer may refuse; moves of several selected nodes; renames, refreshing the links and
// reporting a name the platform refuses; drags between the trees; the selection following the designer and
// back; the form beside a nav bar at the screen's right edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/forms/ImgList.h"
#include "platform/forms/Menus.h"
#include "platform/runtime/Finally.h"
#include "platform/window/KxHeadless.h"
#include "tests/support/GoldenImage.h"
#include "tests/ui/navbar/NavBarFixture.h"
#include "tests/ui/skins/PainterTestSupport.h"
#include "ui/foundation/gxControls.h"
#include "ui/foundation/gxGeometry.h"
#include "ui/navbar/kxNavBarCustomizationForm.h"

namespace {

// Puts a component into or out of design mode.
struct TDesignAccess : TComponent {
  // Naming the inherited SetComponentState through TDesignAccess gets past its access limit, and
  // the member pointer then applies to a plain TComponent. No TDesignAccess object is created and
  // nothing is cast.
  static void Set(TComponent* C, bool AOn) { (C->*&TDesignAccess::SetComponentState)(csDesigning, AOn); }
};

// A designer that keeps a selection, counts modifications, names by a counter and may keep components
// from being deleted.
class TRecordingDesigner : public IgxDesignHelper {
 public:
  // Compares by pointer, so a link and the item it shows count as two different objects here.
  bool IsObjectSelected(TComponent*, TPersistent* AObject) override {
    return std::find(Selection.begin(), Selection.end(), AObject) != Selection.end();
  }
  // Appends without looking for duplicates, so Selection holds the objects in call order. Tests
  // compare the whole vector and therefore also notice a repeated or reordered call.
  void SelectObject(TComponent*, TPersistent* AObject, bool AClearSelection, bool) override {
    if (AClearSelection) Selection.clear();
    Selection.push_back(AObject);
  }
  void Modified() override { ++Modifications; }
  // The base name is recorded before the number is taken, so numbering starts at 1, and one
  // counter serves all base names. Asking for BarGroup, BarItem and BarSeparator in turn gives
  // BarGroup1, BarItem2 and BarSeparator3.
  String UniqueName(const String& ABaseName) override {
    Asked.push_back(ABaseName);
    return ABaseName + IntToStr(static_cast<Integer>(Asked.size()));
  }
  // Allows deletion unless the component is listed in Kept; the first argument plays no part.
  bool CanDeleteComponent(TComponent*, TComponent* AComponent) override {
    return std::find(Kept.begin(), Kept.end(), AComponent) == Kept.end();
  }
  // Plain pointers that own nothing. A test may also fill this directly to stand for a selection
  // made in the designer.
  std::vector<TPersistent*> Selection;
  std::vector<String> Asked;
  std::vector<TComponent*> Kept;
  // Counts from the start of the test, so a test that works through several cases has to compare
  // differences.
  Integer Modifications = 0;
};

// Builds nav bars from short captions, opens the customization form on them and reads the trees
// back as lists of strings. Tests mostly call the form's methods directly; those that depend on
// focus call Focus first, because the form's actions ask which tree has it.
class NavBarCustomizationForm : public navbartest::NavBarFixture {
 protected:
  void SetUp() override {
    NavBarFixture::SetUp();
    // These two names show up in results: the design-time caption reads "Owner.Bar - Items
    // Designer", and the designer is asked for names starting with "Bar".
    static_cast<TComponent*>(Form)->SetName(u"Owner");
    static_cast<TComponent*>(NavBar)->SetName(u"Bar");
  }
  // The form closes while the designer is still attached, then the designer is detached before the
  // base fixture tears down. OnException is cleared because a test may have set a lambda that
  // refers to its own, by now destroyed, locals.
  void TearDown() override {
    if (NavBar) NavBar->Customization()->SetVisible(false);
    if (NavBar) NavBar->SetDesignHelper(nullptr);
    Application->OnException = nullptr;
    NavBarFixture::TearDown();
  }
  // Sets both the design flag and the designer. Most design-time tests call it before Open;
  // calling it with the form already open needs a DoRefreshItems for the nodes to show names
  // instead of captions.
  void Design() {
    TDesignAccess::Set(NavBar, true);
    NavBar->SetDesignHelper(&Designer);
  }
  // A gtest ASSERT can't be used in a function that returns a value, so a failed cast is recorded
  // and null is returned. A test that must stop there has to assert on the result itself.
  TkxNavBarCustomizationForm* Open() {
    NavBar->Customization()->SetVisible(true);
    auto* AForm = dynamic_cast<TkxNavBarCustomizationForm*>(NavBar->Customization()->Form());
    EXPECT_NE(AForm, nullptr);
    Pump();
    return AForm;
  }
  // The group is first added at the root and then moved behind the parent's last child. ChildCount
  // includes links, so under a parent holding one link the new group gets index 1.
  TkxNavBarGroup* Group(const char16_t* ACaption, TkxNavBarGroup* AParent = nullptr) {
    TkxNavBarGroup* AGroup = NavBar->Groups()->Add();
    AGroup->SetCaption(ACaption);
    if (AParent) AGroup->MoveTo(AParent, AParent->ChildCount());
    return AGroup;
  }
  TkxNavBarItem* Item(const char16_t* ACaption) {
    TkxNavBarItem* AItem = NavBar->Items()->Add();
    AItem->SetCaption(ACaption);
    return AItem;
  }
  // The form's window is activated before the inner tree view takes the focus, and the messages
  // are processed so that code asking for the focused tree sees the change.
  static void Focus(TgxTreeView* ATree) {
    KxHeadlessActivate(GetParentForm(ATree)->Handle());
    ATree->InnerTreeView()->SetFocus();
    Application->ProcessMessages();
  }
  // The selected nodes' objects replaced by AObjects.
  static void SelectObjects(TgxTreeView* ATree, std::initializer_list<TObject*> AObjects) {
    // Subselect adds to what is selected, hence the clearing first. The ASSERT below leaves just
    // this helper: with an object missing from the tree, the test goes on with the nodes selected
    // so far.
    ATree->ClearSelection();
    for (TObject* AObject : AObjects) {
      TTreeNode* ANode = TkxNavBarCustomizationForm::FindNode(ATree, AObject);
      ASSERT_NE(ANode, nullptr);
      ATree->Subselect(ANode);
    }
  }
  // Each node's text, a level deeper indented by two blanks, depth first.
  static std::vector<String> Texts(TgxTreeView* ATree) {
    std::vector<String> ATexts;
    // GetNext also visits the children of collapsed nodes, so the list doesn't depend on what is
    // expanded. A node at level 2 gets four blanks before its text.
    for (TTreeNode* N = ATree->Items()->GetFirstNode(); N; N = N->GetNext())
      ATexts.push_back(String(static_cast<size_t>(2 * N->Level()), u' ') + N->Text());
    return ATexts;
  }
  // Reads the nav bar rather than the tree, so a test can check the two against each other. Child
  // groups are left out.
  static std::vector<String> RootCaptions(TkxCustomNavBar* ANavBar) {
    std::vector<String> ACaptions;
    for (Integer I = 0; I < ANavBar->RootGroupCount(); ++I)
      ACaptions.push_back(ANavBar->RootGroups(I)->Caption());
    return ACaptions;
  }

  // A member of the fixture, so it outlives the test body; the nav bar keeps a pointer to it until
  // TearDown detaches it.
  TRecordingDesigner Designer;
};

using Strings = std::vector<String>;

TEST_F(NavBarCustomizationForm, ReadsItsTextFormWithItsPicturesAndTexts) {
  TkxNavBarCustomizationForm* F = Open();
  ASSERT_NE(F, nullptr);
  EXPECT_EQ(F->Caption(), u"Customization");
  EXPECT_EQ(F->gbGroups->Caption(), u"Groups and links:");
  EXPECT_EQ(F->gbItems->Caption(), u"Items:");
  EXPECT_EQ(F->btnClose->Caption(), u"&Close");
  EXPECT_EQ(F->ClientWidth(), 461);
  EXPECT_EQ(F->ClientHeight(), 498);
  // The opening width is also the smallest one, while the height may shrink to half, rounded down.
  EXPECT_EQ(F->Constraints()->MinWidth(), F->Width());
  EXPECT_EQ(F->Constraints()->MinHeight(), F->Height() / 2);
  // The trees' nodes use image indexes 0 to 3 and the actions 0 to 8, so these counts are the
  // least that cover them.
  EXPECT_EQ(F->ilItems->Count(), 4);
  EXPECT_EQ(F->ilActions->Count(), 9);
  EXPECT_EQ(F->ilItems->Width(), 16);
  EXPECT_EQ(F->gxSplitter1->Control(), F->gbItems);
  EXPECT_EQ(F->gbItems->Width(), 200);
  EXPECT_FALSE(F->tvItems->ShowRoot());
  EXPECT_TRUE(F->tvGroups->MultiSelect());
  // The close button is focused first; Tab goes from the groups to the items and on to the close button.
  EXPECT_EQ(F->ActiveControl(), F->btnClose);
  EXPECT_EQ(F->FindNextControl(F->btnClose, true, true, false), F->tvGroups);
  EXPECT_EQ(F->FindNextControl(F->tvGroups, true, true, false), F->tvItems);
  EXPECT_EQ(F->FindNextControl(F->tvItems, true, true, false), F->btnClose);
}

TEST_F(NavBarCustomizationForm, TheActionsCarryTheirTextsShortCutsAndGlyphsAndTheMenusShowThem) {
  TkxNavBarCustomizationForm* F = Open();
  // From the form's design; the rename action's text is the subsystem's "Rename", its hint the caption, as
  // every other action's.
  struct Case {
    TAction* Action;
    const char16_t* Caption;
    // Zero stands for no shortcut. Delete, Ctrl+Up and Ctrl+Down each appear twice, once per tree,
    // which works because the actions of the tree without the focus are disabled or do nothing.
    TShortCut ShortCut;
    // Index into the action pictures, with -1 for an action that has none.
    Integer Image;
  };
  const Case kCases[] = {
      {F->acAddGroup, u"Add Group", ShortCut('G', TShiftState{ssAlt}), 3},
      {F->acAddChildGroup, u"Add Child Group", ShortCut('D', TShiftState{ssAlt}), -1},
      {F->acDeleteGroupOrLink, u"Delete", VK_DELETE, 2},
      {F->acExpandAll, u"Expand All", 0, 1},
      {F->acCollapseAll, u"Collapse All", 0, 0},
      {F->acAddItem, u"Add Item", ShortCut('I', TShiftState{ssAlt}), 4},
      {F->acAddSeparator, u"Add Separator", ShortCut('S', TShiftState{ssAlt}), 5},
      {F->acDeleteItem, u"Delete", VK_DELETE, 2},
      {F->acClose, u"&Close", VK_ESCAPE, -1},
      {F->acRename, u"Rename", VK_F2, 6},
      {F->acMoveItemUp, u"Move &Up", ShortCut(VK_UP, TShiftState{ssCtrl}), 7},
      {F->acMoveItemDown, u"Move &Down", ShortCut(VK_DOWN, TShiftState{ssCtrl}), 8},
      {F->acMoveGroupOrLinkUp, u"Move &Up", ShortCut(VK_UP, TShiftState{ssCtrl}), 7},
      {F->acMoveGroupOrLinkDown, u"Move &Down", ShortCut(VK_DOWN, TShiftState{ssCtrl}), 8},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(StringToUTF8(C.Action->Name()));
    EXPECT_EQ(C.Action->Caption(), C.Caption);
    EXPECT_EQ(C.Action->Hint(), C.Caption);
    EXPECT_EQ(C.Action->ShortCut(), C.ShortCut);
    EXPECT_EQ(C.Action->ImageIndex(), C.Image);
    EXPECT_EQ(C.Action->ActionList(), F->alMain);
  }
  // Reads the top-level entries in order; a dividing line comes back as the caption "-".
  auto Captions = [](TPopupMenu* AMenu) {
    Strings ACaptions;
    for (Integer I = 0; I < AMenu->Items()->Count(); ++I)
      ACaptions.push_back(AMenu->Items()->Items(I)->Caption());
    return ACaptions;
  };
  EXPECT_EQ(Captions(F->pmGroupAndLinks),
            (Strings{u"Expand All", u"Collapse All", u"-", u"Add Group", u"Add Child Group", u"Delete", u"-",
                     u"Move &Up", u"Move &Down", u"-", u"Rename"}));
  EXPECT_EQ(Captions(F->pmItems), (Strings{u"Add Item", u"Add Separator", u"Delete", u"-", u"Move &Up",
                                           u"Move &Down", u"-", u"Rename"}));
  EXPECT_EQ(Captions(F->pmAddItems), (Strings{u"Add Item", u"Add Separator"}));
  EXPECT_EQ(Captions(F->pmAddGroups), (Strings{u"Add Group", u"Add Child Group"}));
  // The popup menus hang on the inner tree views, which are the controls that take the focus, and
  // not on the wrappers around them.
  EXPECT_EQ(F->tvGroups->InnerTreeView()->PopupMenu(), F->pmGroupAndLinks);
  EXPECT_EQ(F->tvItems->InnerTreeView()->PopupMenu(), F->pmItems);
  EXPECT_EQ(F->btnAddGroup->DropDownMenu(), F->pmAddGroups);
  EXPECT_EQ(F->gxButton3->DropDownMenu(), F->pmAddItems);
  EXPECT_EQ(F->btnClose->Caption(), u"&Close");
}

TEST_F(NavBarCustomizationForm, TheActionsFollowTheFocusedTreeAndItsSelection) {
  NavBar->OptionsBehavior()->Common()->SetAllowChildGroups(true);
  TkxNavBarItem* AInbox = Item(u"Inbox");
  TkxNavBarGroup* AMail = Group(u"Mail");
  AMail->CreateLink(AInbox);
  TkxNavBarCustomizationForm* F = Open();
  // Worked by hand from the rules: child groups under a selected group, renames of group and item nodes,
  // deletes and moves in the focused tree with a selection.
  struct Case {
    const char* Name;
    bool ItemsFocused;
    // Null means that the tree is focused with nothing selected.
    TObject* Selected;
    // The two move flags each cover the up and the down action. These depend on having a selection
    // and not on whether there is room to move: the single item of this nav bar still has both
    // enabled.
    bool AddChildGroup, DeleteGroupOrLink, DeleteItem, Rename, MoveGroupOrLink, MoveItem;
  };
  const Case kCases[] = {
      {"a group", false, AMail, true, true, false, true, true, false},
      {"a link", false, AMail->Links(0), false, true, false, false, true, false},
      {"nothing in the groups", false, nullptr, false, false, false, false, false, false},
      {"an item", true, AInbox, false, false, true, true, false, true},
      {"nothing in the items", true, nullptr, false, false, false, false, false, false},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Name);
    TgxTreeView* ATree = C.ItemsFocused ? F->tvItems : F->tvGroups;
    // Focus goes first because the enabled states depend on the focused tree as well as on its
    // selection.
    Focus(ATree);
    ATree->ClearSelection();
    if (C.Selected) SelectObjects(ATree, {C.Selected});
    // One Update on a single action is enough here: the states of all the others are read straight
    // afterwards.
    F->acAddGroup->Update();
    EXPECT_EQ(F->acAddChildGroup->Enabled(), C.AddChildGroup);
    EXPECT_EQ(F->acDeleteGroupOrLink->Enabled(), C.DeleteGroupOrLink);
    EXPECT_EQ(F->acDeleteItem->Enabled(), C.DeleteItem);
    EXPECT_EQ(F->acRename->Enabled(), C.Rename);
    EXPECT_EQ(F->acMoveGroupOrLinkUp->Enabled(), C.MoveGroupOrLink);
    EXPECT_EQ(F->acMoveGroupOrLinkDown->Enabled(), C.MoveGroupOrLink);
    EXPECT_EQ(F->acMoveItemUp->Enabled(), C.MoveItem);
    EXPECT_EQ(F->acMoveItemDown->Enabled(), C.MoveItem);
    // The buttons follow their actions.
    EXPECT_EQ(F->btnDelete->Enabled(), C.DeleteGroupOrLink);
    EXPECT_EQ(F->gxButton5->Enabled(), C.MoveItem);
  }
  // Both move-up actions run; only the focused list's does anything.
  Focus(F->tvItems);
  // The groups tree gets a selection too, so the refusal below can come from nothing but the
  // focus.
  SelectObjects(F->tvGroups, {AMail->Links(0)});
  SelectObjects(F->tvItems, {AInbox});
  EXPECT_FALSE(F->acMoveGroupOrLinkUp->Execute());
  // With one item there is nowhere to move up to. The new item takes index 1, and moving it up
  // swaps it with Inbox.
  Item(u"Sent");
  SelectObjects(F->tvItems, {NavBar->Items()->Items(1)});
  EXPECT_TRUE(F->acMoveItemUp->Execute());
  EXPECT_EQ(Texts(F->tvItems), (Strings{u"Sent", u"Inbox"}));
  // A button runs its action.
  F->gxButton3->Click();
  EXPECT_EQ(NavBar->Items()->Count(), 3);
}

TEST_F(NavBarCustomizationForm, TheTreesShowTheNavBarsGroupsLinksAndItems) {
  NavBar->OptionsBehavior()->Common()->SetAllowChildGroups(true);
  TkxNavBarItem* AInbox = Item(u"Inbox");
  TkxNavBarItem* ASent = Item(u"Sent");
  NavBar->Items()->Add(TkxNavBarSeparator::StaticClass())->SetCaption(u"-");
  TkxNavBarGroup* AMail = Group(u"Mail");
  AMail->CreateLink(AInbox);
  TkxNavBarGroup* AOld = Group(u"Old", AMail);
  AOld->CreateLink(ASent);
  // Linked after the child group was added, so Mail's children are Inbox, Old and Sent, with links
  // and groups mixed in one order.
  AMail->CreateLink(ASent);
  Group(u"Notes");
  TkxNavBarCustomizationForm* F = Open();
  EXPECT_EQ(Texts(F->tvGroups), (Strings{u"Mail", u"  Inbox", u"  Old", u"    Sent", u"  Sent", u"Notes"}));
  EXPECT_EQ(Texts(F->tvItems), (Strings{u"Inbox", u"Sent", u"-"}));
  // Shown expanded; node images: group 0, link 3, item 1, separator 2.
  EXPECT_TRUE(F->tvGroups->Items()->GetFirstNode()->Expanded());
  std::vector<Integer> AImages;
  for (TgxTreeView* ATree : {F->tvGroups, F->tvItems})
    for (TTreeNode* N = ATree->Items()->GetFirstNode(); N; N = N->GetNext())
      AImages.push_back(N->ImageIndex());
  // The first six are the groups tree depth first (Mail, Inbox, Old, its Sent, Mail's Sent,
  // Notes), the last three the items list.
  EXPECT_EQ(AImages, (std::vector<Integer>{0, 3, 0, 3, 3, 0, 1, 1, 2}));
  // Changes of the nav bar rebuild the trees, expanded groups kept.
  F->tvGroups->Items()->GetFirstNode()->GetNext()->GetNext()->SetExpanded(false);
  // Removing the first link makes Old the second node instead of the third. The collapsed state
  // must therefore follow the group itself, not the node's position, and the nodes are looked up
  // again afterwards.
  AMail->RemoveLink(AMail->Links(0));
  Item(u"Drafts");
  EXPECT_EQ(Texts(F->tvGroups), (Strings{u"Mail", u"  Old", u"    Sent", u"  Sent", u"Notes"}));
  EXPECT_FALSE(TkxNavBarCustomizationForm::FindNode(F->tvGroups, AOld)->Expanded());
  EXPECT_TRUE(TkxNavBarCustomizationForm::FindNode(F->tvGroups, AMail)->Expanded());
  EXPECT_EQ(Texts(F->tvItems), (Strings{u"Inbox", u"Sent", u"-", u"Drafts"}));
}

TEST_F(NavBarCustomizationForm, AddsGroupsChildGroupsItemsAndSeparatorsAtRunTime) {
  TkxNavBarGroup* AMail = Group(u"Mail");
  AMail->CreateLink(Item(u"Inbox"));
  NavBar->OptionsBehavior()->Common()->SetAllowChildGroups(true);
  TkxNavBarCustomizationForm* F = Open();
  F->AddGroup(false);
  ASSERT_EQ(NavBar->RootGroupCount(), 2);
  TkxNavBarGroup* ANew = NavBar->RootGroups(1);
  EXPECT_EQ(ANew->Caption(), u"New Group");
  // The new group becomes the selected node, and later calls build on that: a child group is added
  // relative to the current selection.
  EXPECT_EQ(TkxNavBarCustomizationForm::NodeObject(F->tvGroups->Selected()), ANew);
  // A child group goes under the selected group, or under the selected link's group.
  SelectObjects(F->tvGroups, {AMail->Links(0)});
  // The method is called directly because the action for it is disabled while a link is selected.
  // The child lands behind the link, at index 1 of Mail.
  F->AddGroup(true);
  ASSERT_EQ(AMail->ChildCount(), 2);
  auto* AChild = dynamic_cast<TkxNavBarGroup*>(AMail->Children(1));
  ASSERT_NE(AChild, nullptr);
  EXPECT_EQ(TkxNavBarCustomizationForm::NodeObject(F->tvGroups->Selected()), AChild);
  // The child group just added is selected now, so this one is nested a level deeper instead of
  // becoming its neighbour.
  F->AddGroup(true);
  EXPECT_EQ(AChild->ChildCount(), 1);
  F->AddItem(TkxNavBarItem::StaticClass());
  F->AddItem(TkxNavBarSeparator::StaticClass());
  ASSERT_EQ(NavBar->Items()->Count(), 3);
  EXPECT_NE(dynamic_cast<TkxNavBarSeparator*>(NavBar->Items()->Items(2)), nullptr);
  EXPECT_EQ(TkxNavBarCustomizationForm::NodeObject(F->tvItems->Selected()), NavBar->Items()->Items(2));
  EXPECT_EQ(F->tvItems->Items()->Count(), 3);
  EXPECT_EQ(F->tvItems->Items()->Item(2)->ImageIndex(), 2);
  EXPECT_EQ(Texts(F->tvGroups),
            (Strings{u"Mail", u"  Inbox", u"  New Group", u"    New Group", u"New Group"}));
}

TEST_F(NavBarCustomizationForm, AtDesignTimeNamesComeFromTheDesignerAndTheNodesShowThem) {
  Design();
  TkxNavBarCustomizationForm* F = Open();
  EXPECT_EQ(F->Caption(), u"Owner.Bar - Items Designer");
  F->AddGroup(false);
  F->AddItem(TkxNavBarItem::StaticClass());
  F->AddItem(TkxNavBarSeparator::StaticClass());
  // The base name is the nav bar's own name followed by the kind of object. The designer's shared
  // counter then yields the numbers 1, 2 and 3 in the node texts below.
  EXPECT_EQ(Designer.Asked, (Strings{u"BarGroup", u"BarItem", u"BarSeparator"}));
  EXPECT_EQ(NavBar->RootGroups(0)->Name(), u"BarGroup1");
  EXPECT_EQ(Texts(F->tvGroups), Strings{u"BarGroup1"});
  EXPECT_EQ(Texts(F->tvItems), (Strings{u"BarItem2", u"BarSeparator3"}));
  // One report for each of the three additions.
  EXPECT_EQ(Designer.Modifications, 3);
}

TEST_F(NavBarCustomizationForm, DeletingAGroupFreesItsChildGroupsAndLinksOnce) {
  NavBar->OptionsBehavior()->Common()->SetAllowChildGroups(true);
  TkxNavBarItem* AInbox = Item(u"Inbox");
  TkxNavBarItem* ASent = Item(u"Sent");
  TkxNavBarGroup* AMail = Group(u"Mail");
  AMail->CreateLink(AInbox);
  TkxNavBarGroup* AOld = Group(u"Old", AMail);
  AOld->CreateLink(ASent);
  // Inbox is linked from Notes as well, so the test can tell that deleting Mail removes Mail's
  // link and leaves the item and its other link alone.
  Group(u"Notes")->CreateLink(AInbox);
  TkxNavBarCustomizationForm* F = Open();
  // The group, its child group and one of its links, all selected: each goes once (the sanitizer would
  // catch a second free).
  SelectObjects(F->tvGroups, {AMail, AOld, AMail->Links(0)});
  // Freeing Mail takes Old and the link with it, so the deletion must not touch those two selected
  // objects again afterwards.
  F->DeleteSelection(F->tvGroups);
  EXPECT_EQ(RootCaptions(NavBar), Strings{u"Notes"});
  // Groups holds nested groups too, unlike the root captions above, so a count of 1 shows that Old
  // is gone and wasn't merely moved or detached.
  EXPECT_EQ(NavBar->Groups()->Count(), 1);
  EXPECT_EQ(Texts(F->tvGroups), (Strings{u"Notes", u"  Inbox"}));
  // A remaining node is selected after the deletion, so the tree isn't left without a selection.
  EXPECT_EQ(TkxNavBarCustomizationForm::NodeObject(F->tvGroups->Selected()), NavBar->RootGroups(0));
  // An item goes with its links.
  SelectObjects(F->tvItems, {AInbox});
  F->DeleteSelection(F->tvItems);
  EXPECT_EQ(NavBar->RootGroups(0)->LinkCount(), 0);
  EXPECT_EQ(Texts(F->tvGroups), Strings{u"Notes"});
  EXPECT_EQ(Texts(F->tvItems), Strings{u"Sent"});
}

TEST_F(NavBarCustomizationForm, DeletingNeedsTheFocusedTreeAndTheDesignersConsent) {
  TkxNavBarItem* AInbox = Item(u"Inbox");
  TkxNavBarGroup* AMail = Group(u"Mail");
  AMail->CreateLink(AInbox);
  Design();
  TkxNavBarCustomizationForm* F = Open();
  // Both trees have something selected from here on, so the answers below differ by focus alone.
  SelectObjects(F->tvGroups, {AMail});
  SelectObjects(F->tvItems, {AInbox});
  Focus(F->tvItems);
  EXPECT_FALSE(F->CanDeleteSelection(F->tvGroups));
  EXPECT_TRUE(F->CanDeleteSelection(F->tvItems));
  Focus(F->tvGroups);
  EXPECT_TRUE(F->CanDeleteSelection(F->tvGroups));
  EXPECT_FALSE(F->CanDeleteSelection(F->tvItems));
  // A link stands for its item; the designer keeps the item.
  Designer.Kept = {AInbox};
  SelectObjects(F->tvGroups, {AMail, AMail->Links(0)});
  // One object the designer keeps blocks the whole selection: Mail on its own may be deleted, as
  // the next check shows, but not together with the link.
  EXPECT_FALSE(F->CanDeleteSelection(F->tvGroups));
  SelectObjects(F->tvGroups, {AMail});
  EXPECT_TRUE(F->CanDeleteSelection(F->tvGroups));
  F->tvGroups->ClearSelection();
  EXPECT_FALSE(F->CanDeleteSelection(F->tvGroups));
}

TEST_F(NavBarCustomizationForm, SelectedNodesMoveOnlyIntoPlacesNotTakenInTheSamePass) {
  // Worked by hand: a node moves by one unless that leaves its siblings or lands on a place a node
  // handled before it in the pass holds (moved or not).
  struct Case {
    const char* Name;
    std::vector<Integer> Selected;
    // Minus 1 moves towards the start of the list, plus 1 towards its end.
    Integer Delta;
    Strings Expected;
    // Whether the pass should report a modification to the designer.
    bool Moved;
  };
  // In the second case A can't leave index 0, C goes from 2 to 1, and D takes index 2, which C has
  // just left, giving A C D B E. Moving down works from the end: in the third case E stays at 4,
  // and D can't take that place, so it stays too.
  const Case kCases[] = {
      {"the first three up", {0, 1, 2}, -1, {u"A", u"B", u"C", u"D", u"E"}, false},
      {"first, third and fourth up", {0, 2, 3}, -1, {u"A", u"C", u"D", u"B", u"E"}, true},
      {"the last two down", {3, 4}, 1, {u"A", u"B", u"C", u"D", u"E"}, false},
      {"second and last down", {1, 4}, 1, {u"A", u"C", u"B", u"D", u"E"}, true},
  };
  // Name and caption are the same letter because the nodes show names at design time while
  // RootCaptions reads captions; one expected list then serves both.
  for (const char16_t* ACaption : {u"A", u"B", u"C", u"D", u"E"})
    Group(ACaption)->SetName(ACaption);
  Design();
  TkxNavBarCustomizationForm* F = Open();
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Name);
    std::vector<TkxNavBarGroup*> AGroups;
    for (const char16_t* ACaption : {u"A", u"B", u"C", u"D", u"E"})
      AGroups.push_back(dynamic_cast<TkxNavBarGroup*>(NavBar->Groups()->ItemByCaption(ACaption)));
    // Puts the groups back in the order A to E, as the previous case may have changed it; the
    // refresh after it brings the tree in line before nodes are looked up.
    for (Integer I = 0; I < 5; ++I)
      AGroups[static_cast<size_t>(I)]->SetPosition(I);
    F->DoRefreshItems();
    F->tvGroups->ClearSelection();
    for (Integer I : C.Selected)
      F->tvGroups->Subselect(
          TkxNavBarCustomizationForm::FindNode(F->tvGroups, AGroups[static_cast<size_t>(I)]));
    // Read after the order has been restored, so only the move itself is counted.
    const Integer AModifications = Designer.Modifications;
    F->MoveSelection(F->tvGroups, C.Delta);
    EXPECT_EQ(RootCaptions(NavBar), C.Expected);
    EXPECT_EQ(Texts(F->tvGroups), C.Expected);
    // A pass reports once however many nodes it moved, and not at all when nothing moved.
    EXPECT_EQ(Designer.Modifications - AModifications, C.Moved ? 1 : 0);
    // Nodes stay selected whether or not they moved, so the user can repeat the command.
    EXPECT_EQ(F->tvGroups->SelectionCount(), static_cast<Integer>(C.Selected.size()));
  }
}

TEST_F(NavBarCustomizationForm, LinksAndItemsMoveWithinTheirLists) {
  TkxNavBarItem* A = Item(u"a");
  TkxNavBarItem* B = Item(u"b");
  TkxNavBarItem* C = Item(u"c");
  TkxNavBarGroup* AGroup = Group(u"G");
  for (TkxNavBarItem* AItem : {A, B, C})
    AGroup->CreateLink(AItem);
  TkxNavBarCustomizationForm* F = Open();
  SelectObjects(F->tvGroups, {AGroup->Links(2)});
  F->MoveSelection(F->tvGroups, -1);
  EXPECT_EQ(Texts(F->tvGroups), (Strings{u"G", u"  a", u"  c", u"  b"}));
  SelectObjects(F->tvItems, {A, B});
  // b has to go first, from 1 to 2, and then a from 0 to 1. Starting with a would swap the two and
  // give a different order.
  F->MoveSelection(F->tvItems, 1);
  EXPECT_EQ(Texts(F->tvItems), (Strings{u"c", u"a", u"b"}));
  EXPECT_EQ(NavBar->Items()->Items(0), C);
}

TEST_F(NavBarCustomizationForm, RenamesWriteCaptionsOrNamesAndRefreshTheLinks) {
  TkxNavBarItem* AInbox = Item(u"Inbox");
  TkxNavBarGroup* AMail = Group(u"Mail");
  AMail->CreateLink(AInbox);
  Group(u"Notes")->CreateLink(AInbox);
  TkxNavBarCustomizationForm* F = Open();
  EXPECT_TRUE(F->CanEditNode(F->tvGroups, TkxNavBarCustomizationForm::FindNode(F->tvGroups, AMail)));
  // A link has no text of its own, it shows its item's, so the rename has to be made on the item.
  EXPECT_FALSE(
      F->CanEditNode(F->tvGroups, TkxNavBarCustomizationForm::FindNode(F->tvGroups, AMail->Links(0))));
  EXPECT_TRUE(F->CanEditNode(F->tvItems, TkxNavBarCustomizationForm::FindNode(F->tvItems, AInbox)));
  // NodeEdited takes the text by reference and may replace it, so a variable is needed rather than
  // a literal.
  String S = u"Post";
  F->NodeEdited(F->tvItems, TkxNavBarCustomizationForm::FindNode(F->tvItems, AInbox), S);
  EXPECT_EQ(AInbox->Caption(), u"Post");
  // One rename of the item reaches both groups' links as well as the items list.
  EXPECT_EQ(Texts(F->tvGroups), (Strings{u"Mail", u"  Post", u"Notes", u"  Post"}));
  EXPECT_EQ(Texts(F->tvItems), Strings{u"Post"});
  S = u"Letters";
  F->NodeEdited(F->tvGroups, TkxNavBarCustomizationForm::FindNode(F->tvGroups, AMail), S);
  EXPECT_EQ(AMail->Caption(), u"Letters");
  // At design time the name.
  Design();
  // The form was opened at run time, so the trees are rebuilt to show names in place of captions.
  F->DoRefreshItems();
  AInbox->SetName(u"Inbox");
  S = u"Outbox";
  F->NodeEdited(F->tvItems, TkxNavBarCustomizationForm::FindNode(F->tvItems, AInbox), S);
  EXPECT_EQ(AInbox->Name(), u"Outbox");
  // The caption from the earlier rename is untouched: at design time the edit goes to the name
  // alone.
  EXPECT_EQ(AInbox->Caption(), u"Post");
  EXPECT_EQ(Texts(F->tvGroups)[1], u"  Outbox");
}

TEST_F(NavBarCustomizationForm, ANameThePlatformRefusesIsReportedAndTheNodeShowsTheNameAgain) {
  TkxNavBarGroup* AMail = Group(u"Mail");
  Group(u"Notes")->SetName(u"Notes");
  AMail->SetName(u"Mail");
  Design();
  TkxNavBarCustomizationForm* F = Open();
  std::vector<String> AReported;
  // NodeEdited hands the platform's exception to this handler instead of letting it escape, which
  // is why the call below is expected not to throw.
  Application->OnException = [&](TObject*, Exception& E) { AReported.push_back(E.Message()); };
  // Four ways to be refused: empty, starting with a digit, containing a blank, and already used by
  // the other group.
  for (const char16_t* ARefused : {u"", u"1st", u"a b", u"Notes"}) {
    SCOPED_TRACE(StringToUTF8(ARefused));
    TTreeNode* ANode = TkxNavBarCustomizationForm::FindNode(F->tvGroups, AMail);
    // Puts the typed text into the node, as an edit would, so the check below shows that it is
    // taken back.
    ANode->SetText(ARefused);
    String S = ARefused;
    const size_t AReports = AReported.size();
    EXPECT_NO_THROW(F->NodeEdited(F->tvGroups, ANode, S));
    EXPECT_EQ(AReported.size(), AReports + 1);
    // The refused text is replaced in the caller's string as well, so writing it to the node can't
    // bring it back.
    EXPECT_EQ(S, u"Mail");
    EXPECT_EQ(ANode->Text(), u"Mail");
    EXPECT_EQ(AMail->Name(), u"Mail");
  }
  EXPECT_EQ(Designer.Modifications, 0);
}

TEST_F(NavBarCustomizationForm, ALinkDraggedOntoTheItemsGoesAndAnItemDroppedOnAGroupIsLinkedThere) {
  TkxNavBarItem* AInbox = Item(u"Inbox");
  TkxNavBarItem* ASent = Item(u"Sent");
  TkxNavBarGroup* AMail = Group(u"Mail");
  AMail->CreateLink(AInbox);
  TkxNavBarGroup* ANotes = Group(u"Notes");
  TkxNavBarCustomizationForm* F = Open();
  // The drag object is a global, so the drag is ended even when an ASSERT leaves the test early.
  // The guard also ends the last drag below, which has no TreeEndDrag of its own.
  auto End = Finally([F] { F->TreeEndDrag(); });

  // A link from the groups tree: the items list takes it, and removes it.
  SelectObjects(F->tvGroups, {AMail->Links(0)});
  TDragObject* ADragObject = nullptr;
  // The calls follow the order of a real drag: start, over, drop, end. Start fills in ADragObject
  // and sets the global kxNavBarDragObject, which the later steps work with.
  F->TreeStartDrag(F->tvGroups, ADragObject);
  ASSERT_NE(ADragObject, nullptr);
  ASSERT_NE(kxNavBarDragObject, nullptr);
  EXPECT_EQ(kxNavBarDragObject->SourceLink(), AMail->Links(0));
  EXPECT_TRUE(F->TreeDragOver(F->tvItems, 5, 5, dsDragMove));
  F->TreeDragDrop(F->tvItems, 5, 5);
  F->TreeEndDrag();
  EXPECT_EQ(kxNavBarDragObject, nullptr);
  // The link is gone but its item isn't: Inbox is selected in the items list again further down.
  EXPECT_EQ(AMail->LinkCount(), 0);
  EXPECT_EQ(Texts(F->tvGroups), (Strings{u"Mail", u"Notes"}));

  // An item from the items list: refused by the items list, linked into the group under the point.
  SelectObjects(F->tvItems, {ASent});
  F->TreeStartDrag(F->tvItems, ADragObject);
  EXPECT_FALSE(F->TreeDragOver(F->tvItems, 5, 5, dsDragMove));
  const TRect R = TkxNavBarCustomizationForm::FindNode(F->tvGroups, ANotes)->DisplayRect(false);
  const TPoint P = gxRectCenter(R);
  EXPECT_TRUE(F->TreeDragOver(F->tvGroups, P.X, P.Y, dsDragMove));
  // The drag-over stores the point and works out the target group from the node there, so the drop
  // that follows has its place.
  EXPECT_EQ(F->TargetPoint(), P);
  EXPECT_EQ(NavBar->TargetGroup(), ANotes);
  // Over the groups tree the drag belongs to the form's nav bar.
  auto* AControlObject = dynamic_cast<TkxNavBarCustomizationDragControlObject*>(ADragObject);
  ASSERT_NE(AControlObject, nullptr);
  EXPECT_EQ(AControlObject->GetNavBar(F->tvGroups->InnerTreeView()), NavBar);
  // The items list isn't a picture of the nav bar's layout, so a drag over it belongs to no nav
  // bar.
  EXPECT_EQ(AControlObject->GetNavBar(F->tvItems->InnerTreeView()), nullptr);
  F->TreeDragDrop(F->tvGroups, P.X, P.Y);
  F->TreeEndDrag();
  ASSERT_EQ(ANotes->LinkCount(), 1);
  EXPECT_EQ(ANotes->Links(0)->Item(), ASent);
  EXPECT_EQ(Texts(F->tvGroups), (Strings{u"Mail", u"Notes", u"  Sent"}));

  // Beside the nodes nothing is a target.
  SelectObjects(F->tvItems, {AInbox});
  F->TreeStartDrag(F->tvGroups, ADragObject);
  EXPECT_FALSE(
      F->TreeDragOver(F->tvGroups, P.X, F->tvGroups->InnerTreeView()->ClientHeight() - 2, dsDragMove));
}

TEST_F(NavBarCustomizationForm, TheSelectionFollowsTheDesignerAndBack) {
  TkxNavBarItem* AInbox = Item(u"Inbox");
  TkxNavBarGroup* AMail = Group(u"Mail");
  AMail->CreateLink(AInbox);
  TkxNavBarGroup* ANotes = Group(u"Notes");
  Design();
  TkxNavBarCustomizationForm* F = Open();
  // From the trees: one node selects its object, several their objects (a link its item), none the nav
  // bar.
  F->tvGroups->SetSelected(TkxNavBarCustomizationForm::FindNode(F->tvGroups, AMail->Links(0)));
  // A single selected link is passed on as the link itself; it is replaced by its item only when
  // several nodes are selected, as below.
  EXPECT_EQ(Designer.Selection, std::vector<TPersistent*>{AMail->Links(0)});
  F->tvGroups->Subselect(TkxNavBarCustomizationForm::FindNode(F->tvGroups, ANotes));
  EXPECT_EQ(Designer.Selection, (std::vector<TPersistent*>{AInbox, ANotes}));
  F->tvGroups->ClearSelection();
  EXPECT_EQ(Designer.Selection, std::vector<TPersistent*>{NavBar});
  // From the designer: both trees select its objects, without telling it back.
  Designer.Selection = {ANotes, AInbox};
  // The argument names one object, yet both trees are brought in line with everything the designer
  // says is selected.
  NavBar->Customization()->DesignSelectionChanged(ANotes);
  EXPECT_EQ(TkxNavBarCustomizationForm::NodeObject(F->tvGroups->Selected()), ANotes);
  // Mail's link to Inbox stays unselected in the groups tree although its item is selected: the
  // match is by object.
  EXPECT_EQ(F->tvGroups->SelectionCount(), 1);
  EXPECT_EQ(TkxNavBarCustomizationForm::NodeObject(F->tvItems->Selected()), AInbox);
  // Reporting back would go through SelectObject and alter this vector, so finding it unchanged,
  // in the same order, shows that the trees kept silent.
  EXPECT_EQ(Designer.Selection, (std::vector<TPersistent*>{ANotes, AInbox}));
}

TEST_F(NavBarCustomizationForm, OpensLeftOfANavBarAtTheScreensRightEdge) {
  const TRect W = GetDesktopWorkArea(TPoint{0, 0});
  // The owner form ends exactly at the right edge of the work area, which leaves no room for the
  // customization form on that side.
  Form->SetBoundsRect(TRect(W.Right - 200, 100, W.Right, 600));
  NavBar->SetBounds(0, 0, 200, 500);
  Pump();
  TkxNavBarCustomizationForm* F = Open();
  const TRect N = gxGetWindowRect(NavBar);
  const TRect R = F->BoundsRect();
  EXPECT_EQ(R.Right, N.Left);
  EXPECT_GE(R.Left, W.Left);
  // Centred on the nav bar's height, with the half rounded by the integer division.
  EXPECT_EQ(R.Top, (N.Top + N.Bottom - R.Height()) / 2);
}

TEST_F(NavBarCustomizationForm, PicturesAtRunTimeAndAtDesignTimeAtEachResolution) {
  NavBar->OptionsBehavior()->Common()->SetAllowChildGroups(true);
  TkxNavBarItem* AInbox = Item(u"Inbox");
  // Names and captions differ throughout, so the run-time and design-time pictures can't be
  // mistaken for each other.
  AInbox->SetName(u"itInbox");
  TkxNavBarItem* ASent = Item(u"Sent items");
  ASent->SetName(u"itSent");
  NavBar->Items()->Add(TkxNavBarSeparator::StaticClass())->SetName(u"itRule");
  TkxNavBarGroup* AMail = Group(u"Mail");
  AMail->SetName(u"grMail");
  AMail->CreateLink(AInbox);
  TkxNavBarGroup* AOld = Group(u"Archive", AMail);
  AOld->SetName(u"grArchive");
  AOld->CreateLink(ASent);
  AMail->CreateLink(ASent);
  Group(u"Notes")->SetName(u"grNotes");
  struct Case {
    bool Designing;
    Integer Dpi;
    const char* Golden;
  };
  const Case kCases[] = {{false, 96, "customization_form.png"},
                         {true, 96, "customization_form_design.png"},
                         {false, 144, "customization_form_144dpi.png"},
                         {true, 144, "customization_form_design_144dpi.png"}};
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Golden);
    // Set before the form opens and in force until the end of the pass, so the form is opened,
    // drawn and closed at one resolution.
    paintertest::ScopedDpi ADpi(C.Dpi);
    // Sets just the flag: the pictures need no designer, and the names are given above.
    TDesignAccess::Set(NavBar, C.Designing);
    TkxNavBarCustomizationForm* F = Open();
    // A selected group in the tree, an item in the list; the groups tree focused.
    SelectObjects(F->tvGroups, {AMail});
    SelectObjects(F->tvItems, {ASent});
    Focus(F->tvGroups);
    F->Repaint();
    Pump();
    EXPECT_TRUE(kxtest::MatchesGolden(kxtest::WindowImage(F->Handle()), C.Golden));
    // Closed in every pass so that the next one opens it under its own mode and resolution.
    NavBar->Customization()->SetVisible(false);
    Pump();
  }
  TDesignAccess::Set(NavBar, false);
}

TEST_F(NavBarCustomizationForm, KeysOfTheFormEditMoveAddDeleteAndClose) {
  TkxNavBarItem* AInbox = Item(u"Inbox");
  TkxNavBarGroup* AMail = Group(u"Mail");
  AMail->CreateLink(AInbox);
  Group(u"Notes");
  TkxNavBarCustomizationForm* F = Open();
  // AModifier is the virtual key held down during the press, with 0 for none.
  auto Key = [this](Integer AVk, Integer AModifier = 0) {
    KxHeadlessKey(AVk, AModifier);
    Pump();
  };
  // Insert and Delete act on the focused list only.
  Focus(F->tvItems);
  Key(VK_INSERT);
  EXPECT_EQ(NavBar->Items()->Count(), 2);
  EXPECT_EQ(NavBar->Groups()->Count(), 2);
  // The item just inserted is the selected one, so it is deleted and Inbox stays; Mail's link to
  // it is needed further down.
  Key(VK_DELETE);
  EXPECT_EQ(NavBar->Items()->Count(), 1);
  Focus(F->tvGroups);
  Key(VK_INSERT);
  EXPECT_EQ(NavBar->Groups()->Count(), 3);
  EXPECT_EQ(NavBar->Items()->Count(), 1);
  // With the close button focused they do nothing.
  F->btnClose->SetFocus();
  Pump();
  Key(VK_INSERT);
  Key(VK_DELETE);
  EXPECT_EQ(NavBar->Groups()->Count(), 3);
  EXPECT_EQ(NavBar->Items()->Count(), 1);
  // Ctrl+Down moves the focused tree's selection.
  Focus(F->tvGroups);
  SelectObjects(F->tvGroups, {AMail});
  Key(VK_DOWN, VK_CONTROL);
  EXPECT_EQ(NavBar->RootGroups(1), AMail);
  // F2 renames a group; Esc cancels the edit and keeps the form; Enter commits.
  SelectObjects(F->tvGroups, {AMail});
  Key(VK_F2);
  ASSERT_TRUE(F->tvGroups->IsEditing());
  // Escape is also the shortcut of the close action, so the running edit has to take the key
  // before the form does.
  Key(VK_ESCAPE);
  EXPECT_FALSE(F->tvGroups->IsEditing());
  EXPECT_TRUE(NavBar->Customization()->Visible());
  EXPECT_EQ(AMail->Caption(), u"Mail");
  // A link node is not edited.
  SelectObjects(F->tvGroups, {AMail->Links(0)});
  Key(VK_F2);
  EXPECT_FALSE(F->tvGroups->IsEditing());
  // Esc otherwise closes the form.
  Key(VK_ESCAPE);
  EXPECT_FALSE(NavBar->Customization()->Visible());
}

} // namespace
