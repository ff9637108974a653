// The selection of bar objects: the run-time selection controller keeps one bar and one item, the manager
// forwards to its designer, and items, links and bars answer as selectable objects.
#include <gtest/gtest.h>

#include "BarControlTestSupport.h"
#include "BarsDesignTestSupport.h"
#include "ui/bars/kxBarDesignController.h"
#include "ui/bars/kxBarSelection.h"

namespace {

using namespace barstest;

class Selection : public BarControlFixture {
 protected:
  void TearDown() override {
    Manager->SetDesignHelper(nullptr);
    BarControlFixture::TearDown();
  }
  TkxBarItem* ItemOf(const char16_t* AName) { return Manager->GetItemByName(AName); }
  TkxBarItemLink* LinkOf(const char16_t* AName) { return ControlOf(AName)->ItemLink(); }
};

// Selecting bars and items one after the other: each family keeps its last; excluding does nothing; every
// object that joins or leaves is told, then the controller's event.
TEST_F(Selection, TheRunTimeControllerKeepsOneBarAndOneItem) {
  auto* C = New<TkxBarRunTimeSelectionController>();
  std::vector<std::string> Told;
  C->OnSelectionChanged = [&](TObject*, TObject* O) {
    if (auto* I = dynamic_cast<TkxBarItem*>(O)) Told.push_back(Utf8(I->Name()));
    if (auto* B = dynamic_cast<TkxBar*>(O)) Told.push_back(Utf8(B->Caption()));
  };
  Manager->SetDesignHelper(C);
  TkxBar* Second = MakeToolbar(u"Second", {u"E"}, 30)->Bar();
  TkxBar* First = Toolbar->Bar();

  struct Step {
    TObject* Object;
    TkxBarSelectionOperation Operation;
    std::vector<TObject*> Want;
    std::vector<std::string> WantTold;
  } Steps[] = {
      {ItemOf(u"A"), soExclusive, {ItemOf(u"A")}, {"A"}},
      {First, TkxBarSelectionOperation::soAdd, {ItemOf(u"A"), First}, {"Tools"}},
      {ItemOf(u"B"), TkxBarSelectionOperation::soAdd, {First, ItemOf(u"B")}, {"A", "B"}},
      {Second, soExclusive, {ItemOf(u"B"), Second}, {"Tools", "Second"}},
      {ItemOf(u"B"), TkxBarSelectionOperation::soAdd, {ItemOf(u"B"), Second}, {}},
      {Second, soExclude, {ItemOf(u"B"), Second}, {}},
      {nullptr, TkxBarSelectionOperation::soAdd, {Second}, {"B"}},
  };
  for (const Step& S : Steps) {
    Told.clear();
    Manager->SelectComponent(S.Object, S.Operation);
    TkxBarObjectList Got;
    Manager->GetSelection(Got);
    EXPECT_EQ(Got, S.Want);
    EXPECT_EQ(Told, S.WantTold);
  }
  EXPECT_TRUE(Manager->IsComponentSelected(Second));
  EXPECT_FALSE(Manager->IsComponentSelected(First));
  Manager->SetDesignHelper(nullptr);
  C->Free();
}

// Without a designer the manager allows deleting and reports nothing selected; its design changes reach
// the designer only at design time.
TEST_F(Selection, TheManagerForwardsToItsDesigner) {
  EXPECT_TRUE(Manager->CanDeleteComponent(ItemOf(u"A")));
  Manager->SelectComponent(ItemOf(u"A"), soExclusive);
  TkxBarObjectList Got;
  Manager->GetSelection(Got);
  EXPECT_TRUE(Got.empty());
  EXPECT_FALSE(Manager->IsComponentSelected(ItemOf(u"A")));

  TTestDesigner D;
  Manager->SetDesignHelper(&D);
  Manager->SelectComponent(ItemOf(u"A"), soExclusive);
  EXPECT_TRUE(Manager->IsComponentSelected(ItemOf(u"A")));
  Manager->DesignerModified();
  EXPECT_EQ(D.ModifiedCount, 0);
  TDesignMode::Set(Manager, true);
  Manager->DesignerModified();
  EXPECT_EQ(D.ModifiedCount, 1);
  D.AllowAdding = false;
  EXPECT_FALSE(Manager->CanAddComponents());
  TDesignMode::Set(Manager, false);
}

// A link stands for its item in the selection: selecting it selects the item, excluding it excludes the
// item, and an item of two links is complex.
TEST_F(Selection, LinksSelectTheirItems) {
  TTestDesigner D;
  Manager->SetDesignHelper(&D);
  Toolbar->Bar()->ItemLinks()->Add(ItemOf(u"A"));
  TkxBarItemLink* L = LinkOf(u"B");
  IkxBarSelectableItem* S = L;
  S->SelectComponent(soExclusive);
  EXPECT_EQ(D.Selection, TkxBarObjectList{ItemOf(u"B")});
  EXPECT_TRUE(S->IsComponentSelected());
  S->SelectComponent(soExclude);
  EXPECT_TRUE(D.Selection.empty());
  EXPECT_FALSE(S->IsComponentSelected());

  EXPECT_TRUE(static_cast<IkxBarSelectableItem*>(ItemOf(u"A"))->IsComplex());
  EXPECT_FALSE(static_cast<IkxBarSelectableItem*>(ItemOf(u"B"))->IsComplex());
  EXPECT_FALSE(S->IsComplex());
  // A link's masters are its bar and its item; the next one after the last wraps to the first.
  TkxBarObjectList Masters;
  S->GetMasterObjects(Masters);
  EXPECT_EQ(Masters, (TkxBarObjectList{Toolbar->Bar(), ItemOf(u"B")}));
  Layout(Toolbar);
  TkxBarItemLinks* Links = Toolbar->ItemLinks();
  EXPECT_EQ(static_cast<IkxBarSelectableItem*>(Links->Items(Links->Count() - 1))->GetNextSelectableItem(),
            static_cast<IkxBarSelectableItem*>(Links->Items(0)));
}

// Deleting what is selected of an item takes its links and leaves it; deleting the item itself frees it.
// A bar goes only at design time, or when it is the user's own and can be closed.
TEST_F(Selection, DeletingItemsAndBars) {
  TkxBarItem* A = ItemOf(u"A");
  IkxBarSelectableItem* S = A;
  EXPECT_TRUE(S->CanDelete(false));
  S->DeleteSelection(S, false);
  ASSERT_EQ(S, static_cast<IkxBarSelectableItem*>(A));
  EXPECT_EQ(A->LinkCount(), 0);
  EXPECT_EQ(Manager->GetItemByName(u"A"), A);
  S->DeleteSelection(S, true);
  EXPECT_EQ(S, nullptr);
  EXPECT_EQ(Manager->GetItemByName(u"A"), nullptr);

  struct Case {
    const char* Name;
    bool Designing;
    bool Predefined;
    bool AllowClose;
    bool Want;
  } Cases[] = {
      {"the user's own bar", false, false, true, true},
      {"a predefined bar", false, true, true, false},
      {"a bar that cannot close", false, false, false, false},
      {"any bar at design time", true, true, false, true},
  };
  TkxBar* B = Toolbar->Bar();
  for (const Case& C : Cases) {
    TDesignMode::Set(Manager, C.Designing);
    B->SetIsPredefined(C.Predefined);
    B->SetAllowClose(C.AllowClose);
    EXPECT_EQ(static_cast<IkxBarSelectableItem*>(B)->CanDelete(true), C.Want) << C.Name;
  }
  TDesignMode::Set(Manager, false);
}

} // namespace
