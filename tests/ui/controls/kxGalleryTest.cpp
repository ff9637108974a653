// The gallery model: the click rules of the four check modes, the traversals in group and item order,
// change notifications, a group assigned from another and an item's check state outside any gallery.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/Collections.h"
#include "platform/runtime/Owned.h"
#include "ui/controls/kxGallery.h"

namespace {

// A component that hosts a gallery, as a control does.
class TkxGalleryHost : public TComponent, public IkxGalleryOwner {
  KX_CLASS(TkxGalleryHost, TComponent)
 public:
  // The inherited part is built first so that the host is a complete component before the gallery
  // receives it as its owner. The cast picks the TPersistent side of a class that has two bases.
  void Create(TComponent* AOwner) override {
    Inherited::Create(AOwner);
    Gallery = New<TkxGallery>(static_cast<TPersistent*>(this));
  }
  // The gallery goes while the host it was given is still whole, and the inherited part follows.
  // FreeAndNil also makes GetGallery return null for the rest of the destruction.
  void Destroy() override {
    FreeAndNil(Gallery);
    Inherited::Destroy();
  }
  IkxGallery2* GetGallery() override { return Gallery; }
  TkxGallery* Gallery = nullptr;
};

class TkxGalleryModelTest : public ::testing::Test {
 protected:
  // Both handlers capture the fixture and only append to its logs, so a test can compare the exact
  // number and order of events. Gallery is a borrowed pointer: the host owns the object.
  void SetUp() override {
    Root = New<TComponent>(nullptr);
    Host = New<TkxGalleryHost>(Root);
    Gallery = Host->Gallery;
    Gallery->OnItemClick = [this](TObject*, TkxGalleryItem* AItem) { Clicks.push_back(AItem); };
    Gallery->OnChange = [this](TObject*, TkxGalleryChangeType AType) { Changes.push_back(AType); };
  }
  // Freeing Root also frees the host it owns, and the host's Destroy frees the gallery. Components
  // that a test creates with Root as owner need no clean-up of their own.
  void TearDown() override { Root->Free(); }

  // Groups of the given sizes; item I of the whole gallery is captioned and tagged I.
  void Fill(std::initializer_list<Integer> ASizes) {
    // The tag runs on across groups: Fill({3, 2}) tags the first group's items 0, 1, 2 and the
    // second group's 3, 4.
    Integer ATag = 0;
    for (Integer ASize : ASizes) {
      TkxGalleryGroup* AGroup = Gallery->Groups()->AddGroup();
      for (Integer I = 0; I < ASize; ++I, ++ATag) {
        TkxGalleryItem* AItem = AGroup->AddItem();
        AItem->SetCaption(u"Item " + IntToStr(ATag));
        AItem->SetTag(ATag);
      }
    }
    // Building the groups raises change events itself, so both logs are emptied and a test sees
    // only what it causes.
    Clicks.clear();
    Changes.clear();
  }
  // The index counts through all groups, hidden ones included, and not within one group. An index
  // out of range throws from at(), a negative one too, because the cast turns it into a huge
  // number.
  TkxGalleryItem* Item(Integer AIndex) {
    TkxGalleryItemList AAll;
    Gallery->GetAllItems(AAll);
    return AAll.at(static_cast<std::size_t>(AIndex));
  }
  // Joins the tags without a separator, so items 0, 1 and 3 give "013". This stays unambiguous
  // only while tags have one digit.
  std::string CheckedTags() {
    TkxGalleryItemList AList;
    Gallery->GetCheckedItems(AList);
    std::string AResult;
    for (TkxGalleryItem* AItem : AList)
      AResult += std::to_string(AItem->Tag());
    return AResult;
  }

  TComponent* Root = nullptr;
  TkxGalleryHost* Host = nullptr;
  TkxGallery* Gallery = nullptr;
  std::vector<TkxGalleryItem*> Clicks;
  std::vector<TkxGalleryChangeType> Changes;
};

TEST_F(TkxGalleryModelTest, ClickRulesOfTheCheckModes) {
  struct Case {
    const char* Name;
    TkxGalleryItemCheckMode Mode;
    const char* Before; // tags checked before the click
    Integer Clicked;
    bool ByChecked; // through SetChecked(!Checked) instead of ClickItem
    const char* After;
    // Expected number of gctLight events. Moving a check from item 0 to item 2 counts 2 and a
    // plain check or uncheck 1, yet clicking the checked radio item also counts 2 though the
    // result looks the same.
    size_t LightChanges;
    bool Clicks;
  };
  const Case kCases[] = {
      {"none: nothing checks", icmNone, "", 1, false, "", 0, true},
      {"none: Checked True leaves it unchecked but clicks", icmNone, "", 1, true, "", 0, true},
      {"single check: moves the check", icmSingleCheck, "0", 2, false, "2", 2, true},
      {"single check: the checked item unchecks", icmSingleCheck, "2", 2, false, "", 1, true},
      {"single check through Checked False", icmSingleCheck, "2", 2, true, "", 1, true},
      {"single radio: moves the check", icmSingleRadio, "3", 0, true, "0", 2, true},
      {"single radio: the checked item stays checked", icmSingleRadio, "1", 1, false, "1", 2, true},
      {"multiple: checks one more", icmMultiple, "03", 1, false, "013", 1, true},
      {"multiple: unchecks one", icmMultiple, "013", 3, true, "01", 1, true},
      {"disabled: nothing at all", icmSingleRadio, "0", 4, false, "0", 0, false},
      {"disabled through Checked: nothing at all", icmMultiple, "", 4, true, "", 0, false},
  };
  Fill({3, 2});
  // Item 4 is the target of both disabled rows.
  Item(4)->SetEnabled(false);
  for (const Case& K : kCases) {
    SCOPED_TRACE(K.Name);
    Gallery->SetItemCheckMode(K.Mode);
    // Needed where a row has the same mode as the row before: setting an unchanged mode keeps the
    // checks, so they would leak into the next row.
    Gallery->UncheckAll();
    // Each character is one item index: "03" checks items 0 and 3, and an empty string checks
    // nothing.
    for (const char* P = K.Before; *P; ++P)
      Gallery->CheckItem(Item(*P - '0'), true);
    // Preparing the row may have raised events, so the logs start again right before the click
    // under test.
    Clicks.clear();
    Changes.clear();
    TkxGalleryItem* AItem = Item(K.Clicked);
    if (K.ByChecked)
      AItem->SetChecked(!AItem->Checked());
    else
      Gallery->ClickItem(AItem);
    EXPECT_EQ(CheckedTags(), K.After);
    // Compares number and kind together: a count of 2 expects exactly two gctLight entries, and 0
    // expects an empty log.
    EXPECT_EQ(Changes, std::vector<TkxGalleryChangeType>(K.LightChanges, gctLight));
    EXPECT_EQ(Clicks, K.Clicks ? std::vector<TkxGalleryItem*>{AItem} : std::vector<TkxGalleryItem*>{});
  }
  // Clicks is not cleared first. The check below holds because the last row expects no click, so a
  // clicking row must not be added at the end of the table.
  Gallery->ClickItem(nullptr);
  EXPECT_TRUE(Clicks.empty()) << "a nil item is no click";
}

TEST_F(TkxGalleryModelTest, ChangingTheCheckModeUnchecksEveryItem) {
  Fill({2, 2});
  Gallery->SetItemCheckMode(icmMultiple);
  Item(1)->SetChecked(true);
  Item(2)->SetChecked(true);
  Gallery->SetItemCheckMode(icmMultiple);
  EXPECT_EQ(CheckedTags(), "12") << "the same mode changes nothing";
  Gallery->SetItemCheckMode(icmSingleRadio);
  // Leaves one item checked, so the next mode change has something to uncheck.
  Gallery->ClickItem(Item(3));
  EXPECT_EQ(CheckedTags(), "3");
  Gallery->SetItemCheckMode(icmSingleCheck); // both modes allow one checked item
  EXPECT_EQ(CheckedTags(), "");
}

TEST_F(TkxGalleryModelTest, TraversalsRunInGroupAndItemOrder) {
  // Group 0 is empty, group 1 holds items 0 and 1, group 2 items 2 to 4 and group 3 item 5.
  Fill({0, 2, 3, 1});
  TkxGalleryGroups* AGroups = Gallery->Groups();
  AGroups->Groups(1)->SetVisible(false);
  Item(3)->SetTag(1); // a second item tagged 1, after the first
  Item(0)->SetEnabled(false);
  TkxGalleryItemList AAll;
  Gallery->GetAllItems(AAll);
  EXPECT_EQ(AAll.size(), 6u) << "hidden groups' items too";
  EXPECT_EQ(Gallery->FindItemByTag(1), Item(1));
  EXPECT_EQ(Gallery->FindItemByTag(5), Item(5));
  EXPECT_EQ(Gallery->FindItemByTag(42), nullptr);

  struct Case {
    const char* Name;
    // Every row needs four flags, because the loop below indexes them without a range check.
    std::vector<bool> Visible; // of the four groups
    Integer First;             // -1: nil
  };
  const Case kCases[] = {
      {"skips the empty and the hidden group", {true, false, true, true}, 2},
      {"the first item even when disabled", {true, true, true, true}, 0},
      {"only the last group", {true, false, false, true}, 5},
      {"no visible group with items", {true, false, false, false}, -1},
  };
  for (const Case& K : kCases) {
    SCOPED_TRACE(K.Name);
    for (Integer G = 0; G < 4; ++G)
      AGroups->Groups(G)->SetVisible(K.Visible[static_cast<size_t>(G)]);
    EXPECT_EQ(Gallery->GetFirstVisibleItem(), K.First < 0 ? nullptr : Item(K.First));
  }

  Gallery->SetItemCheckMode(icmMultiple);
  // Checked out of order on purpose: the results must follow the gallery's order, so item 1 comes
  // first although item 4 was checked before it.
  for (Integer I : {4, 1, 5})
    Item(I)->SetChecked(true);
  EXPECT_EQ(CheckedTags(), "145");
  EXPECT_EQ(Gallery->GetCheckedItem(), Item(1));
}

TEST_F(TkxGalleryModelTest, ChangesAreReportedHardAndOnlyOnARealChange) {
  Fill({2});
  TkxGalleryGroup* AGroup = Gallery->Groups()->Groups(0);
  TkxGalleryItem* AItem = AGroup->Item(1);
  struct Case {
    const char* Name;
    std::function<void()> Act;
    size_t Hard;
  };
  // The rows share one item and group and build on each other, so their order matters: "the same
  // caption" is unchanged only because the row before set it. The hint row expects 0 although the
  // value does change.
  const Case kCases[] = {
      {"caption", [&] { AItem->SetCaption(u"Other"); }, 1},
      {"the same caption", [&] { AItem->SetCaption(u"Other"); }, 0},
      {"description", [&] { AItem->SetDescription(u"Line"); }, 1},
      {"enabled", [&] { AItem->SetEnabled(false); }, 1},
      {"the same enabled", [&] { AItem->SetEnabled(false); }, 0},
      {"image index", [&] { AItem->SetImageIndex(3); }, 1},
      {"hint", [&] { AItem->SetHint(u"Tip"); }, 0},
      {"header caption", [&] { AGroup->SetCaption(u"Colours"); }, 1},
      {"header alignment", [&] { AGroup->Header()->SetAlignment(taCenter); }, 1},
      {"header visibility", [&] { AGroup->SetShowCaption(false); }, 1},
      {"group visibility", [&] { AGroup->SetVisible(false); }, 1},
      {"a new item", [&] { AGroup->AddItem(); }, 1},
      {"an item moved", [&] { AItem->SetIndex(0); }, 1},
  };
  for (const Case& K : kCases) {
    SCOPED_TRACE(K.Name);
    Changes.clear();
    K.Act();
    EXPECT_EQ(Changes, std::vector<TkxGalleryChangeType>(K.Hard, gctHard));
  }
}

TEST_F(TkxGalleryModelTest, AnAssignedGroupGetsHeaderItemsAndVisibility) {
  // The second group starts empty, so its three items after Assign can only be copies.
  Fill({3, 0});
  TkxGalleryGroup* ASource = Gallery->Groups()->Groups(0);
  ASource->SetCaption(u"Basic colours");
  ASource->Header()->SetAlignment(taRightJustify);
  ASource->SetShowCaption(false);
  ASource->SetVisible(false);
  ASource->Item(1)->SetDescription(u"second");
  ASource->Item(2)->SetEnabled(false);
  ASource->Item(2)->SetImageIndex(7);
  ASource->Item(2)->SetHint(u"Tip");

  TkxGalleryGroup* ATarget = Gallery->Groups()->Groups(1);
  ATarget->Assign(ASource);
  EXPECT_EQ(ATarget->Caption(), u"Basic colours");
  EXPECT_EQ(ATarget->Header()->Alignment(), taRightJustify);
  EXPECT_FALSE(ATarget->ShowCaption());
  EXPECT_FALSE(ATarget->Visible());
  // Stops the test here on a wrong count, since the loop below reads items 0 to 2.
  ASSERT_EQ(ATarget->ItemCount(), 3);
  for (Integer I = 0; I < 3; ++I) {
    SCOPED_TRACE(I);
    TkxGalleryItem *A = ATarget->Item(I), *S = ASource->Item(I);
    // The target must hold items of its own, not the source's pointers.
    EXPECT_NE(A, S);
    EXPECT_EQ(A->Caption(), S->Caption());
    EXPECT_EQ(A->Description(), S->Description());
    EXPECT_EQ(A->Enabled(), S->Enabled());
    EXPECT_EQ(A->ImageIndex(), S->ImageIndex());
    EXPECT_EQ(A->Hint(), S->Hint());
    EXPECT_EQ(A->Group(), ATarget);
  }

  // A whole gallery assigned to another arrives with its groups filled and its check mode.
  Gallery->SetItemCheckMode(icmSingleRadio);
  TkxGalleryHost* AOther = New<TkxGalleryHost>(Root);
  AOther->Gallery->Assign(Gallery);
  EXPECT_EQ(AOther->Gallery->ItemCheckMode(), icmSingleRadio);
  ASSERT_EQ(AOther->Gallery->Groups()->Count(), 2);
  EXPECT_EQ(AOther->Gallery->Groups()->Groups(0)->ItemCount(), 3);
  // Group 1 got this caption from the group assignment above, so the copy passes through two
  // assignments.
  EXPECT_EQ(AOther->Gallery->Groups()->Groups(1)->Caption(), u"Basic colours");
}

TEST_F(TkxGalleryModelTest, CheckedOutsideAnyGalleryIsKeptByTheItem) {
  TOwned<TkxGalleryItem> ALoose = MakeOwned<TkxGalleryItem>(nullptr);
  EXPECT_EQ(ALoose->Gallery(), nullptr);
  ALoose->SetChecked(true);
  EXPECT_TRUE(ALoose->Checked());
  ALoose->SetChecked(false);
  EXPECT_FALSE(ALoose->Checked());

  // An item of a group that belongs to no gallery: no click rules, no event.
  TOwned<TkxGalleryGroup> AGroup = MakeOwned<TkxGalleryGroup>(nullptr);
  TkxGalleryItem* A = AGroup->AddItem();
  TkxGalleryItem* B = AGroup->AddItem();
  // With click rules, a single-check mode would let the second check clear the first; here both
  // stay.
  A->SetChecked(true);
  B->SetChecked(true);
  EXPECT_TRUE(A->Checked());
  EXPECT_TRUE(B->Checked());
  EXPECT_TRUE(Clicks.empty());
  EXPECT_TRUE(Changes.empty());
}

TEST_F(TkxGalleryModelTest, GroupsAndItemsFindTheirCollectionThroughTheirParent) {
  // Takes index 0, which is why the group added through its parent is expected at index 1.
  Fill({1});
  TkxGalleryGroup* AGroup = New<TkxGalleryGroup>(Root);
  AGroup->SetParentComponent(Host); // as a reader does: the host owns a gallery
  EXPECT_EQ(AGroup->Index(), 1);
  EXPECT_EQ(AGroup->Gallery(), static_cast<IkxGallery2*>(Gallery));
  TkxGalleryItem* AItem = New<TkxGalleryItem>(Root);
  AItem->SetParentComponent(AGroup);
  EXPECT_EQ(AItem->Group(), AGroup);
  EXPECT_EQ(AGroup->ItemCount(), 1);

  std::vector<TComponent*> AChildren;
  Gallery->GetChildren([&](TComponent* C) { AChildren.push_back(C); }, Root);
  EXPECT_EQ(AChildren.size(), 2u);
  AChildren.clear();
  AGroup->GetChildren([&](TComponent* C) { AChildren.push_back(C); }, Root);
  EXPECT_EQ(AChildren, std::vector<TComponent*>{AItem});
  // The list still holds AItem from the call before, so a size of 1 means that this call added
  // nothing: the item's owner is Root, not Host.
  AGroup->GetChildren([&](TComponent* C) { AChildren.push_back(C); }, Host);
  EXPECT_EQ(AChildren.size(), 1u) << "only children owned by the root";
  EXPECT_EQ(Gallery->GetGroups()->GetDisplayName(), u"Group");

  kxGalleryInitialize(); // forms read items and groups by class name
  EXPECT_EQ(GetClass(u"TkxGalleryItem"), TkxGalleryItem::StaticClass());
  EXPECT_EQ(GetClass(u"TkxGalleryGroup"), TkxGalleryGroup::StaticClass());
}

} // namespace
