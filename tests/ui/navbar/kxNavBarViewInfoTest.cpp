// The layout of the base view at 96 and 144 dpi: default image sizes, the open group's minimum height,
// scroll buttons, icon-view rows, drop positions; the view chosen by id and the painter's guard when no
// view is registered.
#include <gtest/gtest.h>

#include "platform/runtime/Finally.h"
#include "tests/ui/navbar/NavBarViewFixture.h"
#include "tests/ui/skins/PainterTestSupport.h"
#include "ui/navbar/kxNavBarOffice11Views.h"
#include "ui/navbar/kxNavBarViews.h"
#include "ui/navbar/kxNavBarVistaViews.h"

namespace {

using navbartest::NavBarViewFixture;

// Lays out small nav bars and compares the rectangles and drop positions found with values worked
// out from pixel sizes, and checks which view and painter a view id leads to. The fixture builds
// the groups; the tests then ask for view info, which reflects the state at that moment, so it is
// fetched again after a change. The parameterised tests run at two resolutions and set theirs
// before adding groups. Registered views are shared by all tests, so the one that removes them
// puts them back.
class NavBarViewInfo : public NavBarViewFixture {};

TEST_F(NavBarViewInfo, ViewsAreChosenByIdAndTheHighestStandsInForAnUnknownOne) {
  struct Case {
    Integer View, ExpectedView, ExpectedReal;
    TClass Painter;
  };
  // The asked id, what View() then returns and the view in use can differ: 99 is replaced by 19 in
  // both, while -1 stays -1 in View() and only ViewReal() becomes 0.
  const Case kCases[] = {{1, 1, 1, TkxNavBarFlatPainter::StaticClass()},
                         {99, 19, 19, TkxNavBarVistaExplorerBarPainter::StaticClass()},
                         {-1, -1, 0, TkxNavBarBasePainter::StaticClass()},
                         {0, 0, 0, TkxNavBarBasePainter::StaticClass()}};
  // Fixes the look-and-feel first, because the row for -1 takes its view from it and expects the
  // standard style's view 0.
  NavBar->LookAndFeel()->SetNativeStyle(false);
  NavBar->LookAndFeel()->SetKind(lfStandard);
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.View);
    NavBar->SetView(C.View);
    EXPECT_EQ(NavBar->View(), C.ExpectedView);
    EXPECT_EQ(NavBar->ViewReal(), C.ExpectedReal);
    // Compares the exact class, so a painter derived from the expected one does not pass.
    EXPECT_EQ(NavBar->Painter()->ClassType(), C.Painter);
  }
}

// View -1 follows the look-and-feel: the schemes give a view for its active style (flat and ultra-flat
// view 1, standard view 0 by default), and a change of either takes the new view at once.
TEST_F(NavBarViewInfo, ViewMinusOneTakesTheSchemesViewOfTheLookAndFeelsStyle) {
  struct Case {
    TgxLookAndFeelKind Kind;
    Integer StandardView; // the schemes' view for the standard style
    Integer ExpectedReal;
    TClass Painter;
  };
  // The rows build on each other, as one nav bar goes through them all. From the fourth to the
  // fifth the kind stays standard and only the schemes' view goes from 1 to 0, which shows that
  // this change alone switches the painter.
  const Case kCases[] = {{lfStandard, 0, 0, TkxNavBarBasePainter::StaticClass()},
                         {lfFlat, 0, 1, TkxNavBarFlatPainter::StaticClass()},
                         {lfUltraFlat, 0, 1, TkxNavBarFlatPainter::StaticClass()},
                         {lfStandard, 1, 1, TkxNavBarFlatPainter::StaticClass()},
                         {lfStandard, 0, 0, TkxNavBarBasePainter::StaticClass()}};
  NavBar->LookAndFeel()->SetNativeStyle(false);
  NavBar->SetView(-1);
  for (const Case& C : kCases) {
    SCOPED_TRACE(testing::Message() << "kind " << C.Kind << ", standard view " << C.StandardView);
    NavBar->LookAndFeel()->SetKind(C.Kind);
    NavBar->LookAndFeelSchemes()->SetStandard(C.StandardView);
    // The setting itself must stay -1; were it overwritten with the view found, the next row would
    // no longer follow the look-and-feel.
    EXPECT_EQ(NavBar->View(), -1);
    EXPECT_EQ(NavBar->ViewReal(), C.ExpectedReal);
    EXPECT_EQ(NavBar->Painter()->ClassType(), C.Painter);
  }
  // A form keeps the view in use of a nav bar that follows the look-and-feel, and the nav bar reads back
  // following it.
  EXPECT_FALSE(NavBar->IsViewStored());
  // Exactly one of the two is filed: the view in use while following the look-and-feel, the chosen
  // view once it is set to 1.
  EXPECT_TRUE(NavBar->IsViewRealStored());
  NavBar->SetView(1);
  EXPECT_TRUE(NavBar->IsViewStored());
  EXPECT_FALSE(NavBar->IsViewRealStored());
}

TEST_F(NavBarViewInfo, WithoutAnyViewThePainterIsRefusedAndPaintingAndMouseDoNothing) {
  kxNavBarUnregisterViews();
  // Registers the views again however the test is left, since later tests need them.
  auto Restore = Finally([] { kxNavBarRegisterViews(); });
  // The views are already gone when this nav bar is made, so it never had a painter to fall back
  // on.
  auto* ANavBar = New<TkxNavBar>(Form);
  ANavBar->SetBounds(210, 0, 150, 200);
  ANavBar->SetParent(Form);
  ANavBar->Groups()->Add()->CreateLink(ANavBar->Items()->Add());
  ANavBar->Repaint();
  // The nav bar starts at 210, so this point lies 10 pixels inside it.
  Click(TPoint{220, 10});
  // The wheel takes screen coordinates, unlike the click above; -120 is one notch downwards.
  KxHeadlessWheel(Screen(TPoint{220, 10}).X, Screen(TPoint{220, 10}).Y, -120);
  Pump();
  EXPECT_FALSE(ANavBar->HasPainter());
  try {
    // The call must throw. If it returns, the next line records the failure; any exception of
    // another type leaves the test and fails it as well.
    ANavBar->Painter();
    ADD_FAILURE() << "a painter without views";
  } catch (const EkxException& E) {
    EXPECT_EQ(E.Message(), u"Cannot find view with ID = 17.");
  }
}

class NavBarViewInfoAtDpi : public NavBarViewFixture, public ::testing::WithParamInterface<int> {
 protected:
  // Scales a size given for 96 dpi: 50 stays 50 there and becomes 50 * 144 / 96 = 75 at 144 dpi.
  Integer Dpi(Integer AValue) { return MulDiv(AValue, GetParam(), 96); }
};

TEST_P(NavBarViewInfoAtDpi, LinksWithoutImageListsTakeTheDefaultImageSizes) {
  paintertest::ScopedDpi ADpi(GetParam());
  TkxNavBarGroup* AGroup = AddGroup(u"Mail", {u"Inbox"});
  // Compared with a plain 16 and not Dpi(16): the default image sizes are the same at both
  // resolutions.
  EXPECT_EQ(LinkInfo(AGroup->Links(0))->ImageRect().Width(), 16);
  EXPECT_EQ(LinkInfo(AGroup->Links(0))->ImageRect().Height(), 16);
  AGroup->SetLinksUseSmallImages(false);
  EXPECT_EQ(LinkInfo(AGroup->Links(0))->ImageRect().Width(), 32);
  EXPECT_EQ(LinkInfo(AGroup->Links(0))->ImageRect().Height(), 32);
}

TEST_P(NavBarViewInfoAtDpi, TheOpenGroupKeepsRoomForBothScrollButtonsWhenCaptionsFillTheBar) {
  paintertest::ScopedDpi ADpi(GetParam());
  TkxNavBarGroup* AGroups[] = {AddGroup(u"Mail", {u"Inbox"}), AddGroup(u"Notes"), AddGroup(u"Tasks")};
  const Integer ACaption = GroupInfo(AGroups[1])->CaptionRect().Height();
  // Exactly the height of the three captions, which leaves nothing for the open group's links.
  NavBar->SetHeight(3 * ACaption);
  TkxNavBarGroupViewInfo* AOpen = GroupInfo(AGroups[0]);
  // The open group still gets its minimum, 50 pixels or 75 at 144 dpi. The captions below it are
  // pushed down instead, so the last one ends outside the client area.
  EXPECT_EQ(AOpen->ItemsRect().Height(), Dpi(50));
  EXPECT_EQ(GroupInfo(AGroups[1])->CaptionRect().Top, AOpen->ItemsRect().Bottom);
  EXPECT_GT(GroupInfo(AGroups[2])->CaptionRect().Bottom, NavBar->ClientHeight());
  // With room to spare the open group takes all of it.
  NavBar->SetHeight(300);
  // The 300 is the nav bar's height in real pixels, so it is not scaled.
  EXPECT_EQ(GroupInfo(AGroups[2])->CaptionRect().Bottom, 300);
}

TEST_P(NavBarViewInfoAtDpi, ScrollButtonsShowOnlyWhereLinksAreHidden) {
  paintertest::ScopedDpi ADpi(GetParam());
  std::vector<String> ALinks;
  for (int I = 0; I < 20; ++I)
    ALinks.push_back(u"Link " + IntToStr(I));
  TkxNavBarGroup* AGroup = AddGroup(u"Mail", ALinks);
  const Integer ASize = Dpi(16), AEdge = Dpi(6);
  TkxNavBarViewInfo* V = Layout();
  const TRect AItems = GroupInfo(AGroup)->ItemsRect();
  EXPECT_TRUE(V->TopScrollButtonRect().IsEmpty());
  // The button keeps the edge distance from the right and the bottom. For an items area ending at
  // 200, at 96 dpi it would span 200 - 6 - 16 = 178 to 194.
  EXPECT_EQ(V->BottomScrollButtonRect(), TRect(AItems.Right - AEdge - ASize, AItems.Bottom - AEdge - ASize,
                                               AItems.Right - AEdge, AItems.Bottom - AEdge));
  AGroup->SetTopVisibleLinkIndex(3);
  V = Layout();
  EXPECT_EQ(V->TopScrollButtonRect(), TRect(AItems.Right - AEdge - ASize, AItems.Top + AEdge,
                                            AItems.Right - AEdge, AItems.Top + AEdge + ASize));
  // With link 3 as the top one, link 2 lies above the area and link 3 starts 8 pixels below its
  // top edge, or 12 at 144 dpi.
  EXPECT_LT(LinkInfo(AGroup->Links(2))->Rect().Top, AItems.Top);
  EXPECT_EQ(LinkInfo(AGroup->Links(3))->Rect().Top, AItems.Top + Dpi(8));
  // Index 19 is the last of the 20 links, so nothing is hidden below it and the bottom button
  // goes.
  AGroup->SetTopVisibleLinkIndex(19);
  EXPECT_TRUE(Layout()->BottomScrollButtonRect().IsEmpty());
  NavBar->OptionsBehavior()->Common()->SetAllowChildGroups(true);
  // The same index showed the top button before; once child groups are allowed, neither button
  // appears.
  AGroup->SetTopVisibleLinkIndex(3);
  EXPECT_TRUE(Layout()->TopScrollButtonRect().IsEmpty() && Layout()->BottomScrollButtonRect().IsEmpty());
}

TEST_P(NavBarViewInfoAtDpi, IconViewLinksWrapIntoRowsAtTheCaptionsEdge) {
  paintertest::ScopedDpi ADpi(GetParam());
  std::vector<String> ALinks(12, u"x");
  TkxNavBarGroup* AGroup = AddGroup(u"Icons", ALinks);
  AGroup->SetShowAsIconView(true);
  TkxNavBarGroupViewInfo* AInfo = GroupInfo(AGroup);
  const Integer W = AInfo->Items(0)->Rect().Width();
  // The small image with 4 pixels on each side gives 24, at both resolutions alike.
  EXPECT_EQ(W, 4 + 16 + 4);
  // Whole links only: a caption 100 pixels wide would hold 100 / 24 = 4 in a row.
  const Integer APerRow = AInfo->CaptionRect().Width() / W;
  for (Integer I = 0; I < AInfo->ItemCount(); ++I) {
    SCOPED_TRACE(I);
    const TRect& R = AInfo->Items(I)->Rect();
    // With 4 in a row, link 5 is in column 5 % 4 = 1 and starts at 24.
    EXPECT_EQ(R.Left, (I % APerRow) * W);
    if (I == 0) continue;
    const TRect& APrevious = AInfo->Items(I - 1)->Rect();
    // The first link of a row starts where the previous row ends; the others share the top of
    // their neighbour.
    EXPECT_EQ(R.Top, I % APerRow == 0 ? APrevious.Bottom : APrevious.Top);
  }
}

TEST_P(NavBarViewInfoAtDpi, DropPositionsFollowTheHalvesOfLinksAndTheCaptions) {
  paintertest::ScopedDpi ADpi(GetParam());
  TkxNavBarGroup* AMail = AddGroup(u"Mail", {u"Inbox", u"Sent", u"Drafts"});
  TkxNavBarGroup* ANotes = AddGroup(u"Notes");
  TkxNavBarViewInfo* V = Layout();
  const TRect ASent = LinkInfo(AMail->Links(1))->Rect();
  const TRect ALast = LinkInfo(AMail->Links(2))->Rect();
  struct Case {
    const char* Where;
    TPoint P;
    Integer Expected;
    TkxNavBarGroup* Group;
  };
  // The expected number is the index at which a dropped link would go in. "Sent" has index 1, so
  // its upper half gives 1 and its lower half 2; below all three links it is 3, and an empty group
  // gives 0.
  const Case kCases[] = {{"upper half", TPoint{10, ASent.Top + 1}, 1, AMail},
                         {"lower half", TPoint{10, ASent.Bottom - 2}, 2, AMail},
                         {"below all links", TPoint{10, ALast.Bottom + 5}, 3, AMail},
                         {"empty group's caption", Center(GroupInfo(ANotes)->CaptionRect()), 0, ANotes},
                         {"outside", TPoint{10, NavBar->ClientHeight() + 20}, -1, nullptr}};
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Where);
    // Left unset on purpose of the call below, which has to fill in the group even when it returns
    // -1, as it is read right after.
    TkxNavBarGroupViewInfo* AGroupInfo;
    TkxNavBarLinkViewInfo *AAfter, *ABefore;
    EXPECT_EQ(V->GetViewInfoAtDragPosition(C.P, AGroupInfo, AAfter, ABefore), C.Expected);
    EXPECT_EQ(AGroupInfo ? AGroupInfo->Group() : nullptr, C.Group);
  }
}

// Each test of the suite runs once at 96 dpi, where Dpi() changes nothing, and once at 144, where
// it gives half as much again.
INSTANTIATE_TEST_SUITE_P(Dpi, NavBarViewInfoAtDpi, ::testing::Values(96, 144));

} // namespace

namespace {

// The expand button of a child group comes before its caption, which keeps its whole width.
TEST_F(NavBarViewInfo, AChildGroupsCaptionMovesRightOfItsExpandButtonWhole) {
  NavBar->OptionsBehavior()->Common()->SetAllowChildGroups(true);
  TkxNavBarGroup* AMail = AddGroup(u"Mail", {u"Inbox"});
  TkxNavBarGroup* AFolders = AddGroup(u"Folders of the year", {u"Projects"});
  // Makes the group a child of "Mail", in the position after its link "Inbox".
  AFolders->MoveTo(AMail, 1);
  NavBar->SetActiveGroup(AMail);
  // The cast also checks that a group inside another one gets the view info made for child groups.
  auto* AInfo = dynamic_cast<TkxNavBarChildGroupViewInfo*>(GroupInfo(AFolders));
  ASSERT_NE(AInfo, nullptr);
  TgxScreenCanvas* ACanvas = gxScreenCanvas();
  // The text has to be measured in the font the caption is laid out with, or the widths below
  // could not be compared.
  ACanvas->Font()->Assign(AInfo->CaptionFont());
  EXPECT_GE(AInfo->CaptionTextRect().Left, AInfo->ExpandButtonRect().Right + 3);
  // The caption rectangle must be moved, not cut: making room for the button may not take width
  // away from the text.
  EXPECT_GE(AInfo->CaptionTextRect().Width(), ACanvas->TextWidth(AFolders->Caption()));
}

} // namespace
