// The base classes: the collection's look-up by name and clamped indexes, and the accessibility helper
// base: the focus walk between helpers by their screen positions, focusability, click keys and the
// focus dropped with a helper's owner.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/window/WinUser.h"
#include "tests/ui/navbar/NavBarFixture.h"
#include "ui/navbar/kxNavBarBase.h"

namespace {

// A helper with given bounds (nav bar client coordinates) and nature.
class TTestHelper : public TkxNavBarCustomAccessibilityHelper {
  KX_CLASS(TTestHelper, TkxNavBarCustomAccessibilityHelper)
 public:
  std::string Id;
  TRect Bounds;
  bool Container = false;
  bool ByDefault = false;
  bool Hidden = false;
  TTestHelper* ParentHelper = nullptr;
  std::vector<Word> Clicks;
  Integer MakeVisibleCount = 0;

  TgxAccessibilityHelper* GetParent() override { return ParentHelper; }
  Cardinal GetState(Integer AChildID) override {
    Cardinal AState = Inherited::GetState(AChildID);
    if (ParentHelper) AState |= ParentHelper->GetState(0);
    return Hidden ? AState | static_cast<Cardinal>(STATE_SYSTEM_INVISIBLE) : AState;
  }

 protected:
  TRect GetBounds() override { return Bounds; }
  bool IsContainer() override { return Container; }
  bool CanBeFocusedByDefault() override { return ByDefault; }
  bool IsClickKey(Word AKey) override { return AKey == VK_RETURN; }
  void Click(Word AKey) override { Clicks.push_back(AKey); }
  void MakeVisible() override { ++MakeVisibleCount; }
};

class NavBarHelpers : public navbartest::NavBarFixture {
 protected:
  void TearDown() override {
    for (auto It = Helpers.rbegin(); It != Helpers.rend(); ++It) {
      (*It)->OwnerObjectDestroyed();
      (*It)->_Release();
    }
    Helpers.clear();
    NavBarFixture::TearDown();
  }
  TTestHelper* Add(const std::string& AId, TTestHelper* AParent, const TRect& ABounds, bool AContainer,
                   bool AByDefault = true) {
    auto* H = New<TTestHelper>(nullptr, NavBar);
    H->_AddRef();
    H->Id = AId;
    H->Bounds = ABounds;
    H->Container = AContainer;
    H->ByDefault = AByDefault;
    H->ParentHelper = AParent;
    if (AParent) AParent->AttachChild(H);
    Helpers.push_back(H);
    ById[AId] = H;
    return H;
  }
  static std::string IdOf(IkxNavBarAccessibilityHelper* AHelper) {
    return AHelper ? static_cast<TTestHelper*>(AHelper->GetNavBarHelper())->Id : "none";
  }

  std::vector<TTestHelper*> Helpers;
  std::map<std::string, TTestHelper*> ById;
};

// Two groups in a nav bar of 200 x 300. Group A: a caption that is not focused by default, a link
// container with a narrow link A1 and a wide link A2 on one row (A2 listed second), a wide link A3 and
// two tiles A4 and A5 side by side. Group B: a caption and one link.
class NavBarFocusWalk : public NavBarHelpers {
 protected:
  void SetUp() override {
    NavBarHelpers::SetUp();
    TTestHelper* R = Add("root", nullptr, Rect(0, 0, 200, 300), true);
    TTestHelper* A = Add("A", R, Rect(0, 0, 200, 100), true);
    Add("captionA", A, Rect(0, 0, 200, 20), false, false);
    TTestHelper* LA = Add("linksA", A, Rect(0, 20, 200, 100), true);
    Add("A1", LA, Rect(0, 20, 100, 40), false);
    Add("A2", LA, Rect(0, 20, 200, 40), false);
    Add("A3", LA, Rect(0, 40, 200, 60), false);
    Add("A4", LA, Rect(0, 60, 100, 80), false);
    Add("A5", LA, Rect(100, 60, 200, 80), false);
    TTestHelper* B = Add("B", R, Rect(0, 100, 200, 200), true);
    Add("captionB", B, Rect(0, 100, 200, 120), false);
    TTestHelper* LB = Add("linksB", B, Rect(0, 120, 200, 200), true);
    Add("B1", LB, Rect(0, 125, 200, 145), false);
  }
};

TEST_F(NavBarFocusWalk, NextObjectByDirection) {
  struct Case {
    const char* From;
    TgxDirection Direction;
    const char* Expected;
  };
  // Worked out by hand from the rectangles above.
  const Case kCases[] = {
      {"root", dirNone, "A1"},       // focusable by default, from above the root: A1 and A2 at 20, A1 first
      {"root", dirDown, "captionA"}, // any focusable object, from above the root
      {"captionA", dirDown, "A2"},   // A1 and A2 at distance 0: A2 has the caption's left and right edges
      {"A3", dirUp, "A2"},           // A1 and A2 at distance 0: the aligned one wins over the first
      {"A1", dirDown, "A3"},         //
      {"A3", dirDown, "A4"},         // A4 and A5 at distance 0, none aligned: the nearer left edge
      {"A4", dirRight, "A5"},        //
      {"A5", dirLeft, "A4"},         //
      {"A5", dirUp, "A3"},           //
      {"A5", dirDown, "captionB"},   // into the next group
      {"captionB", dirUp, "A4"},     // A4 and A5 at distance 20: the nearer left edge
      {"B1", dirDown, "none"},       // nothing below
      {"captionA", dirUp, "none"},   // nothing above
      {"A1", dirLeft, "none"},       //
  };
  for (const Case& C : kCases)
    EXPECT_EQ(IdOf(ById[C.From]->GetNextObjectForNavigation(C.Direction)), C.Expected)
        << C.From << " " << C.Direction;
}

TEST_F(NavBarFocusWalk, HiddenAndDisabledHelpersAreSkipped) {
  ById["A3"]->Hidden = true;
  EXPECT_EQ(IdOf(ById["A1"]->GetNextObjectForNavigation(dirDown)), "A4");
  ById["A"]->Hidden = true; // its children with it
  EXPECT_EQ(IdOf(ById["root"]->GetNextObjectForNavigation(dirNone)), "captionB");
  EXPECT_FALSE(ById["A"]->CanFocus(false));
  NavBar->SetEnabled(false);
  EXPECT_FALSE(ById["B1"]->CanFocus(false));
  EXPECT_EQ(IdOf(ById["root"]->GetNextObjectForNavigation(dirNone)), "none");
}

TEST_F(NavBarHelpers, ScrolledContainerOffersOnlyItsVisibleChildrenFirst) {
  // C0 is scrolled away above the container's top.
  TTestHelper* R = Add("root", nullptr, Rect(0, 0, 200, 300), true);
  TTestHelper* C = Add("links", R, Rect(0, 50, 200, 100), true);
  Add("C0", C, Rect(0, 30, 200, 50), false);
  Add("C1", C, Rect(0, 50, 200, 70), false);
  EXPECT_EQ(IdOf(R->GetNextObjectForNavigation(dirNone)), "C1");
  EXPECT_EQ(IdOf(R->GetNextObjectForNavigation(dirDown)), "C0");
}

TEST_F(NavBarHelpers, ContainerCanFocusWhenAChildCan) {
  TTestHelper* R = Add("root", nullptr, Rect(0, 0, 200, 300), true);
  TTestHelper* C = Add("links", R, Rect(0, 0, 200, 100), true);
  EXPECT_FALSE(C->CanFocus(false)); // no children
  TTestHelper* L = Add("L", C, Rect(0, 0, 200, 20), false, false);
  EXPECT_TRUE(C->CanFocus(false));
  EXPECT_FALSE(C->CanFocus(true)); // L is not focused by default
  L->ByDefault = true;
  EXPECT_TRUE(C->CanFocus(true));
  // Detached, the child no longer counts.
  C->DetachChild(L);
  EXPECT_FALSE(C->CanFocus(false));
  EXPECT_EQ(C->GetChildCount(), 0);
}

TEST_F(NavBarHelpers, ClickKeysPressAndClick) {
  TTestHelper* R = Add("root", nullptr, Rect(0, 0, 200, 300), true);
  TTestHelper* L = Add("L", R, Rect(0, 0, 200, 20), false);
  Word AKey = VK_SPACE;
  L->KeyDown(AKey);
  EXPECT_FALSE(L->IsPressed());
  L->KeyUp(AKey);
  EXPECT_TRUE(L->Clicks.empty());
  AKey = VK_RETURN;
  L->KeyDown(AKey);
  EXPECT_TRUE(L->IsPressed());
  L->KeyUp(AKey);
  EXPECT_FALSE(L->IsPressed());
  EXPECT_EQ(L->Clicks, std::vector<Word>{VK_RETURN});
}

TEST_F(NavBarHelpers, FocusMakesVisibleOnlyWhatLiesOutsideItsParent) {
  TTestHelper* R = Add("root", nullptr, Rect(0, 0, 200, 300), true);
  TTestHelper* C = Add("links", R, Rect(0, 0, 200, 100), true);
  TTestHelper* Inside = Add("in", C, Rect(0, 10, 200, 30), false);
  TTestHelper* Below = Add("out", C, Rect(0, 90, 200, 110), false); // partly below its container
  NavBar->SetTabStop(true);
  NavBar->SetFocus();
  Pump();
  ASSERT_TRUE(NavBar->Focused());
  NavBar->SetFocusedAccessibleObject(Inside);
  EXPECT_TRUE(Inside->IsFocused());
  EXPECT_EQ(Inside->MakeVisibleCount, 0);
  NavBar->SetFocusedAccessibleObject(Below);
  EXPECT_FALSE(Inside->IsFocused());
  EXPECT_EQ(Below->MakeVisibleCount, 1);
  Below->RemoveFocus();
  EXPECT_EQ(NavBar->FocusedAccessibleObject(), nullptr);
}

TEST_F(NavBarHelpers, FocusLeavesAHelperWhoseOwnerGoes) {
  TTestHelper* R = Add("root", nullptr, Rect(0, 0, 200, 300), true);
  TTestHelper* L = Add("L", R, Rect(0, 0, 200, 20), false);
  NavBar->SetFocusedAccessibleObject(L);
  EXPECT_EQ(NavBar->FocusedAccessibleObject(), L);
  L->OwnerObjectDestroyed();
  EXPECT_EQ(NavBar->FocusedAccessibleObject(), nullptr);
}

TEST_F(NavBarHelpers, StateFollowsTheNavBarWindow) {
  TTestHelper* R = Add("root", nullptr, Rect(0, 0, 200, 300), true);
  EXPECT_EQ(R->GetState(0), 0u);
  EXPECT_EQ(R->GetScreenBounds(0), Rect(100, 100, 300, 400));
  NavBar->SetEnabled(false);
  EXPECT_EQ(R->GetState(0), static_cast<Cardinal>(STATE_SYSTEM_UNAVAILABLE));
  NavBar->SetVisible(false);
  EXPECT_EQ(R->GetState(0), static_cast<Cardinal>(STATE_SYSTEM_UNAVAILABLE | STATE_SYSTEM_INVISIBLE));
  EXPECT_EQ(R->GetScreenBounds(0), TRect());
}

// ---------------------------------------------------------------------------------------------------
// The style repository as a component collection

TEST_F(NavBarHelpers, CollectionLooksUpExactNamesAndClampsIndexes) {
  TkxNavBarStyleRepository* ARepository = NavBar->OptionsStyle()->CustomStyleRepository();
  static_cast<TComponent*>(NavBar)->SetName(u"Bar");
  TkxNavBarStyleItem* A = ARepository->Add();
  TkxNavBarStyleItem* B = ARepository->Add();
  // Run-time names: the nav bar's name, the class name without "TkxNavBar", a number.
  EXPECT_EQ(A->Name(), u"BarStyleItem1");
  EXPECT_EQ(B->Name(), u"BarStyleItem2");
  B->SetName(u"Header");
  EXPECT_EQ(ARepository->ItemByName(u"Header"), B);
  EXPECT_EQ(ARepository->ItemByName(u"header"), nullptr);
  B->SetIndex(-4);
  EXPECT_EQ(B->Index(), 0);
  B->SetIndex(9);
  EXPECT_EQ(B->Index(), 1);
  EXPECT_EQ(ARepository->Items(0), A);
}

} // namespace
