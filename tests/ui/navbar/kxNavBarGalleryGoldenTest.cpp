// Golden pictures of the gallery form at 96 and 144 dpi: each view's nav bars with their mail folders (a
// selected and a disabled link, scroll buttons; child groups, one closed) and a large-image calendar, then
// with the icon-view contacts, the group hosting a control and a plain group; below them the list of views
// with the one chosen and the button that opens the customization form, its two nav bars, and the
// navigation pane expanded and collapsed. Choosing a row of the list by the mouse shows that view in the
// bottom row; the button opens the form for the first of them.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/GoldenImage.h"
#include "tests/ui/navbar/NavBarFixture.h"
#include "tests/ui/navbar/gallery/kxNavBarGallery.h"
#include "tests/ui/skins/PainterTestSupport.h"
#include "ui/navbar/kxNavBarCustomization.h"
#include "ui/navbar/kxNavBarGroupControl.h"
#include "ui/navbar/kxNavBarNavPane.h"
#include "ui/navbar/kxNavBarOffice11Views.h"
#include "ui/navbar/kxNavBarOffice12Views.h"
#include "ui/navbar/kxNavBarViews.h"

namespace {

class NavBarGallery : public navbartest::NavBarFixture {};

TEST_F(NavBarGallery, EachViewWithEveryKindOfGroupAtEachResolution) {
  struct Case {
    int Dpi;
    const char16_t* Active[4]; // by nav bar of the top row
    Integer View;              // chosen for the bottom row
    const char* Golden;
  };
  const Case kCases[] = {
      {96, {u"Mail", u"Mail", u"Calendar", u"Mail"}, 10, "gallery_mail.png"},
      {96, {u"Contacts", u"Notes", u"Tasks", u"Notes"}, 16, "gallery_contacts_tasks.png"},
      {144, {u"Mail", u"Mail", u"Calendar", u"Mail"}, 10, "gallery_mail_144dpi.png"},
      {144, {u"Contacts", u"Notes", u"Tasks", u"Notes"}, 16, "gallery_contacts_tasks_144dpi.png"},
      {96, {u"Mail", u"Notes", u"Calendar", u"Mail"}, 17, "gallery_office12_pane.png"},
      {144, {u"Mail", u"Notes", u"Calendar", u"Mail"}, 18, "gallery_office12_explorerbar_144dpi.png"}};
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Golden);
    paintertest::ScopedDpi ADpi(C.Dpi);
    auto* AForm = New<TForm>(Application);
    AForm->SetBorderStyle(bsNone);
    TkxNavBarGallery G = kxMakeNavBarGallery(AForm, 10, 10);
    KxHeadlessActivate(AForm->Handle());
    for (std::size_t I = 0; I < G.NavBars.size(); ++I) {
      TkxNavBarGroup* AGroup = kxNavBarGalleryGroup(G.NavBars[I], C.Active[I]);
      ASSERT_NE(AGroup, nullptr);
      G.NavBars[I]->SetActiveGroup(AGroup);
    }
    ASSERT_TRUE(kxNavBarGalleryChooseView(G, C.View));
    EXPECT_FALSE(G.Panes[0]->IsCollapsed());
    EXPECT_TRUE(G.Panes[1]->IsCollapsed());
    AForm->Repaint();
    Pump();
    TkxNavBarGroup* ATasks = kxNavBarGalleryGroup(G.NavBars[2], u"Tasks");
    EXPECT_EQ(ATasks->Control()->Visible(), G.NavBars[2]->ActiveGroup() == ATasks);
    EXPECT_TRUE(kxtest::MatchesGolden(kxtest::WindowImage(AForm->Handle()), C.Golden));
    FreeObject(AForm);
    Pump();
  }
}

// Each row of the list, clicked, shows its view in both nav bars of the bottom row and nowhere else.
TEST_F(NavBarGallery, ARowClickedInTheListShowsItsViewBelow) {
  auto* AForm = New<TForm>(Application);
  AForm->SetBorderStyle(bsNone);
  TkxNavBarGallery G = kxMakeNavBarGallery(AForm, 10, 10);
  KxHeadlessActivate(AForm->Handle());
  Pump();
  // Every view from 2 on that the nav bar's start-up registers, the skin-drawn views 14, 15, 17 to 19 among
  // them.
  TkxNavBarViewsFactory* AFactory = kxNavBarViewsFactory();
  std::vector<Integer> kOffered;
  for (Integer AView = 2; AView <= 19; ++AView)
    if (AFactory->IndexOfID(AView) >= 0) kOffered.push_back(AView);
  for (const Integer AView : {14, 15, 17, 18, 19})
    EXPECT_NE(std::find(kOffered.begin(), kOffered.end(), AView), kOffered.end()) << AView;
  ASSERT_EQ(G.ViewIDs, kOffered);
  ASSERT_EQ(G.ViewList->Count(), static_cast<Integer>(kOffered.size()));
  // From the last row up, so that each click changes the view.
  for (Integer ARow = G.ViewList->Count() - 1; ARow >= 0; --ARow) {
    const Integer AView = kOffered[static_cast<std::size_t>(ARow)];
    SCOPED_TRACE(AView);
    EXPECT_EQ(G.ViewList->Items()->Strings(ARow), AFactory->Names(AFactory->IndexOfID(AView)));
    const TRect R = G.ViewList->ItemRect(ARow);
    const TPoint P = G.ViewList->ClientToScreen(TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2));
    KxHeadlessClick(P.X, P.Y);
    Pump();
    EXPECT_EQ(G.ViewList->ItemIndex(), ARow);
    for (TkxNavBar* ABar : G.ChosenBars) {
      EXPECT_EQ(ABar->View(), AView);
      EXPECT_EQ(ABar->Painter()->ClassType(), AFactory->PainterClasses(AFactory->IndexOfID(AView)));
    }
  }
  EXPECT_FALSE(kxNavBarGalleryChooseView(G, kxNavBarBaseViewID));
  for (std::size_t I = 0; I < G.NavBars.size(); ++I)
    EXPECT_EQ(G.NavBars[I]->View(), I < 2 ? kxNavBarBaseViewID : kxNavBarFlatViewID);
  for (TkxNavBar* APane : G.Panes)
    EXPECT_EQ(APane->View(), kxNavBarOffice11NavigationPaneViewID);
  FreeObject(AForm);
  Pump();
}

// The button under the list opens the customization form of the bottom row's first nav bar, in whatever
// view was chosen; a second click keeps the one form.
TEST_F(NavBarGallery, TheButtonOpensTheCustomizationFormOfTheFirstChosenNavBar) {
  auto* AForm = New<TForm>(Application);
  AForm->SetBorderStyle(bsNone);
  TkxNavBarGallery G = kxMakeNavBarGallery(AForm, 10, 10);
  KxHeadlessActivate(AForm->Handle());
  ASSERT_TRUE(kxNavBarGalleryChooseView(G, kxNavBarOffice12NavigationPaneViewID));
  Pump();
  ASSERT_EQ(G.CustomizeButton->Caption(), u"Customize...");
  const TPoint P = G.CustomizeButton->ClientToScreen(
      TPoint(G.CustomizeButton->Width() / 2, G.CustomizeButton->Height() / 2));
  TkxNavBarCustomCustomizationForm* AFirst = nullptr;
  for (int AClick = 0; AClick < 2; ++AClick) {
    KxHeadlessClick(P.X, P.Y);
    Pump();
    for (TkxNavBar* ABar : {G.ChosenBars[1], G.Panes[0], G.Panes[1]})
      EXPECT_FALSE(ABar->Customization()->Visible());
    TkxNavBarCustomization* C = G.ChosenBars[0]->Customization();
    ASSERT_TRUE(C->Visible());
    ASSERT_NE(C->Form(), nullptr);
    EXPECT_EQ(C->Form()->NavBar(), G.ChosenBars[0]);
    EXPECT_TRUE(C->Form()->Visible());
    if (!AFirst) AFirst = C->Form();
    EXPECT_EQ(C->Form(), AFirst);
  }
  G.ChosenBars[0]->Customization()->SetVisible(false);
  Pump();
  EXPECT_FALSE(G.ChosenBars[0]->Customization()->Visible());
  FreeObject(AForm);
  Pump();
}

} // namespace
