// The control itself: the collapsed navigation pane's widths and the notices of its state, and the nav
// bar as a navigation client of another control.
#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/Format.h"
#include "platform/runtime/Owned.h"
#include "tests/support/ComponentStream.h"
#include "tests/ui/navbar/NavBarViewFixture.h"
#include "ui/navbar/kxNavBarViews.h"

namespace {

// A view that can collapse: 40 pixels wide collapsed, never below 80 expanded.
class TCollapsingViewInfo : public TkxNavBarBaseViewInfo {
  KX_CLASS(TCollapsingViewInfo, TkxNavBarBaseViewInfo)
 public:
  bool CanCollapse() override { return true; }
  Integer GetNavBarCollapsedWidth() override { return 40; }
  Integer GetNavBarMinExpandedWidth() override { return 80; }
};

class TCollapsingPainter : public TkxNavBarBasePainter {
  KX_CLASS(TCollapsingPainter, TkxNavBarBasePainter)
 public:
  TClass GetViewInfoClass() override { return TCollapsingViewInfo::StaticClass(); }
};

constexpr Integer kCollapsingView = 91;

class NavBarCollapse : public navbartest::NavBarViewFixture {
 protected:
  void SetUp() override {
    NavBarViewFixture::SetUp();
    RegisterView(kCollapsingView, u"CollapsingView", TCollapsingPainter::StaticClass());
    AddGroup(u"Mail", {u"Inbox"});
    Pane()->OnCollapseStateChanged = [this](TObject*) { Told += "state "; };
    Pane()->OnNavigationPaneCollapsed = [this](TObject*) { Told += "collapsed "; };
    Pane()->OnNavigationPaneExpanded = [this](TObject*) { Told += "expanded "; };
  }
  void TearDown() override {
    NavBarViewFixture::TearDown();
    UnRegisterView(kCollapsingView);
  }
  TkxNavBar* Pane() { return NavBar; }
  TkxNavBarNavigationPaneBehaviorOptions* Options() { return NavBar->OptionsBehavior()->NavigationPane(); }
  std::string Told;
};

// Widths worked out from the test view's 40 collapsed and 80 least expanded pixels; views 0 and 1
// cannot collapse, so their width never changes.
TEST_F(NavBarCollapse, CollapsedWidths) {
  struct Case {
    Integer View, Width;
    Integer Collapsible, Collapsed, Expanded; // the widths: made collapsible, collapsed, expanded again
    bool CollapsedAtOnce;                     // made collapsible, the pane collapses by itself
    const char* Told;
  };
  const Case kCases[] = {
      {kCollapsingView, 200, 200, 40, 200, false, "state collapsed state expanded "},
      {kCollapsingView, 60, 40, 40, 80, true, "state collapsed state expanded "},
      {kxNavBarBaseViewID, 60, 60, 60, 60, false, ""},
      {kxNavBarFlatViewID, 200, 200, 200, 200, false, ""},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(testing::Message() << "view " << C.View << ", " << C.Width << " wide");
    Options()->SetCollapsible(false);
    Options()->SetCollapsed(false);
    NavBar->SetView(C.View);
    NavBar->SetWidth(C.Width);
    Told.clear();
    // Refused while the pane is not collapsible.
    Options()->SetCollapsed(true);
    EXPECT_FALSE(Options()->Collapsed());
    Options()->SetCollapsible(true);
    EXPECT_EQ(Options()->Collapsed(), C.CollapsedAtOnce);
    EXPECT_EQ(NavBar->Width(), C.Collapsible);
    Options()->SetCollapsed(true);
    EXPECT_EQ(NavBar->IsCollapsed(), C.View == kCollapsingView);
    EXPECT_EQ(NavBar->Width(), C.Collapsed);
    Options()->SetCollapsed(false);
    EXPECT_EQ(NavBar->Width(), C.Expanded);
    EXPECT_EQ(Told, C.Told);
  }
}

TEST_F(NavBarCollapse, ACollapsiblePaneKeepsItsLeastExpandedWidth) {
  NavBar->SetView(kCollapsingView);
  Options()->SetCollapsible(true);
  NavBar->SetWidth(50);
  EXPECT_EQ(NavBar->Width(), 80);
  Options()->SetCollapsible(false);
  NavBar->SetWidth(50);
  EXPECT_EQ(NavBar->Width(), 50);
  EXPECT_EQ(Told, "");
}

// A collapsed pane stored on a form comes back collapsed, and expands to the width it had.
TEST_F(NavBarCollapse, AStoredCollapsedPaneExpandsToItsOriginalWidth) {
  RegisterClass(navbartest::TNavBarRoot::StaticClass());
  auto ASource = MakeOwned<navbartest::TNavBarRoot>(nullptr);
  auto* ABar = New<TkxNavBar>(ASource.get());
  static_cast<TComponent*>(ABar)->SetName(u"Bar");
  ABar->SetView(kCollapsingView);
  ABar->SetWidth(170);
  ABar->OptionsBehavior()->NavigationPane()->SetCollapsible(true);
  ABar->OptionsBehavior()->NavigationPane()->SetCollapsed(true);
  EXPECT_EQ(ABar->OriginalWidth(), 170);
  auto ATarget = MakeOwned<navbartest::TNavBarRoot>(nullptr);
  streamtest::ReadRoot(streamtest::WriteRoot(ASource.get()), ATarget.get());
  auto* ARead = dynamic_cast<TkxNavBar*>(ATarget->FindComponent(u"Bar"));
  ASSERT_NE(ARead, nullptr);
  EXPECT_EQ(ARead->OriginalWidth(), 170);
  EXPECT_TRUE(ARead->InternalState().Contains(nbisAlreadyCollapsed));
  ARead->SetParent(Form);
  ARead->SetWidth(40);
  ARead->OptionsBehavior()->NavigationPane()->SetCollapsed(false);
  EXPECT_EQ(ARead->Width(), 170);
  ARead->SetParent(nullptr);
}

class TListener : public IkxNavigationClientListener {
 public:
  void ItemsChanged() override { Told += "items "; }
  void SelectionChanged() override { Told += "selection "; }
  std::string Told;
};

using NavBarNavigationClient = navbartest::NavBarViewFixture;

// Another control sees the visible root groups (id, caption, the image of the size the group uses),
// selects one as the active group, and hears of changes while it listens.
TEST_F(NavBarNavigationClient, TheVisibleRootGroupsAreItsItemsAndTheActiveOneIsSelected) {
  TkxNavBarGroup* AMail = AddGroup(u"Mail");
  TkxNavBarGroup* ANotes = AddGroup(u"Notes");
  TkxNavBarGroup* ATasks = AddGroup(u"Tasks");
  ANotes->SetVisible(false);
  AMail->SetSmallImageIndex(2);
  AMail->SetLargeImageIndex(7);
  ATasks->SetSmallImageIndex(4);
  ATasks->SetUseSmallImages(false);
  IkxNavigationClient* AClient = NavBar;
  std::string AItems;
  for (IkxNavigationItem* AItem : AClient->GetNavigationItems())
    AItems += StringToUTF8(Format(u"%d %s %d; ", {AItem->GetID(), AItem->GetText(), AItem->GetImageIndex()}));
  EXPECT_EQ(AItems, StringToUTF8(Format(u"%d Mail 2; %d Tasks -1; ", {AMail->ID(), ATasks->ID()})));
  EXPECT_EQ(AClient->GetSelectedItem(), static_cast<IkxNavigationItem*>(AMail));
  TListener AListener;
  EXPECT_FALSE(NavBar->IsNavigationClient());
  AClient->AddNavigationClientListener(&AListener);
  EXPECT_TRUE(NavBar->IsNavigationClient());
  AClient->SetSelectedItem(ATasks);
  EXPECT_EQ(NavBar->ActiveGroup(), ATasks);
  AddGroup(u"Contacts");
  EXPECT_EQ(AListener.Told.substr(0, 16), "selection items ");
  AClient->RemoveNavigationClientListener(&AListener);
  AListener.Told.clear();
  AClient->SetSelectedItem(AMail);
  EXPECT_EQ(AListener.Told, "");
  EXPECT_FALSE(NavBar->IsNavigationClient());
}

} // namespace
