// Golden pictures of the side-bar views 0 to 5 at 96 and 144 dpi (views 0 and 1 also below): the open group
// with a selected, a hot and a disabled link, a separator and both scroll buttons; the explorer bars (views
// 8 to 10, 12 and 16) with a special group, open and closed groups and a hosted control; the XP views 6, 7
// and 11 with the drawing theme and without visual styles; a link dragged over its group with the drop
// mark between two links, before the first and after the last; a group dragged onto a caption; and a
// caption held down.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/support/GoldenImage.h"
#include "tests/ui/navbar/NavBarGoldenFixture.h"
#include "tests/ui/skins/PainterTestSupport.h"
#include "ui/navbar/kxNavBarAdvExplorerBarView.h"
#include "ui/navbar/kxNavBarGroupControl.h"
#include "ui/navbar/kxNavBarOffice11Views.h"
#include "ui/navbar/kxNavBarOfficeViews.h"
#include "ui/navbar/kxNavBarToolBoxView.h"
#include "ui/navbar/kxNavBarXPViews.h"

namespace {

class NavBarViewsGolden : public navbartest::NavBarGoldenFixture {
 protected:
  TkxNavBarGroup* Build(Integer AView) {
    NavBar->SetView(AView);
    NavBar->SetBounds(0, 0, MulDiv(180, gxGetCurrentDPI(), 96), MulDiv(260, gxGetCurrentDPI(), 96));
    NavBar->OptionsBehavior()->Common()->SetAllowSelectLinks(true);
    TkxNavBarGroup* AMail =
        AddGroup(u"Mail", {u"Outbox", u"Inbox", u"Sent items", u"Drafts", u"Junk e-mail", u"Archive",
                           u"Deleted items", u"Search folders", u"Rules", u"Notes", u"Journal", u"Contacts"});
    AddGroup(u"Calendar", {u"Today"});
    AddGroup(u"Tasks");
    NavBar->Items()->Add(TkxNavBarSeparator::StaticClass())->SetCaption(u"-");
    AMail->InsertLink(NavBar->Items()->Items(NavBar->Items()->Count() - 1), 5);
    AMail->Links(3)->Item()->SetEnabled(false);
    AMail->SetSelectedLinkIndex(1);
    AMail->SetTopVisibleLinkIndex(1);
    return AMail;
  }
};

TEST_F(NavBarViewsGolden, SideBarViewsAtEachResolution) {
  struct Case {
    Integer View, Dpi;
    const char* Golden;
  };
  const Case kCases[] = {{kxNavBarBaseViewID, 96, "base_view.png"},
                         {kxNavBarFlatViewID, 96, "flat_view.png"},
                         {kxNavBarBaseViewID, 144, "base_view_144dpi.png"},
                         {kxNavBarFlatViewID, 144, "flat_view_144dpi.png"},
                         {kxNavBarOffice1ViewID, 96, "office1_view.png"},
                         {kxNavBarOffice2ViewID, 96, "office2_view.png"},
                         {kxNavBarOffice3ViewID, 96, "office3_view.png"},
                         {kxNavBarVSToolBoxViewID, 96, "toolbox_view.png"},
                         {kxNavBarOffice1ViewID, 144, "office1_view_144dpi.png"},
                         {kxNavBarOffice2ViewID, 144, "office2_view_144dpi.png"},
                         {kxNavBarOffice3ViewID, 144, "office3_view_144dpi.png"},
                         {kxNavBarVSToolBoxViewID, 144, "toolbox_view_144dpi.png"}};
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Golden);
    paintertest::ScopedDpi ADpi(C.Dpi);
    TkxNavBarGroup* AMail = Build(C.View);
    MoveTo(Middle(AMail->Links(2), 6));
    ASSERT_EQ(NavBar->HotTrackedLink(), AMail->Links(2));
    EXPECT_TRUE(kxtest::MatchesGolden(Picture(), C.Golden));
    MoveTo(TPoint{-50, -50});
    Clear();
  }
}

// The explorer bars: a special group with a selected link, a group hosting a resizable control with its
// splitter, a closed group whose caption is held down (hot and pressed) and an open group with a disabled
// link, partly below the client area (the control's bar shows).
TEST_F(NavBarViewsGolden, ExplorerBarViewsAtEachResolution) {
  struct Case {
    Integer View, Dpi;
    const char* Golden;
  };
  const Case kCases[] = {{kxNavBarExplorerBarViewID, 96, "explorerbar_view.png"},
                         {kxNavBarUltraFlatExplorerBarViewID, 96, "ultraflat_explorerbar_view.png"},
                         {kxNavBarExplorerBarViewID, 144, "explorerbar_view_144dpi.png"},
                         {kxNavBarUltraFlatExplorerBarViewID, 144, "ultraflat_explorerbar_view_144dpi.png"},
                         {kxNavBarAdvExplorerBarViewID, 96, "advexplorerbar_view.png"},
                         {kxNavBarAdvExplorerBarViewID, 144, "advexplorerbar_view_144dpi.png"},
                         {kxNavBarOffice11TaskPaneViewID, 96, "office11taskpane_view.png"},
                         {kxNavBarOffice11TaskPaneViewID, 144, "office11taskpane_view_144dpi.png"},
                         {kxNavBarOffice11ExplorerBarViewID, 96, "office11explorerbar_view.png"},
                         {kxNavBarOffice11ExplorerBarViewID, 144, "office11explorerbar_view_144dpi.png"}};
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Golden);
    paintertest::ScopedDpi ADpi(C.Dpi);
    ASSERT_NO_FATAL_FAILURE(BuildExplorerBar(C.View));
    EXPECT_TRUE(kxtest::MatchesGolden(Picture(), C.Golden));
    Release(TPoint{-50, -50});
    Clear();
  }
}

// The views in the desktop's visual style, with the drawing theme and without visual styles: the XP
// side bars with a selected and a disabled link, both scroll buttons and a caption held down; the XP
// explorer bar as the explorer bars above.
TEST_F(NavBarViewsGolden, XPViewsWithAndWithoutVisualStylesAtEachResolution) {
  struct Case {
    Integer View;
    const char* Name;
  };
  const Case kCases[] = {{kxNavBarXP1ViewID, "xp1_view"},
                         {kxNavBarXP2ViewID, "xp2_view"},
                         {kxNavBarXPExplorerBarViewID, "xpexplorerbar_view"}};
  for (const bool AThemed : {true, false})
    for (const Integer ADpiValue : {96, 144})
      for (const Case& C : kCases) {
        const std::string AGolden = std::string(C.Name) + (AThemed ? "_themed" : "_classic") +
                                    (ADpiValue == 96 ? "" : "_144dpi") + ".png";
        SCOPED_TRACE(AGolden);
        paintertest::ScopedVisualStyles AStyles(AThemed);
        paintertest::ScopedDpi ADpi(ADpiValue);
        if (C.View == kxNavBarXPExplorerBarViewID) {
          ASSERT_NO_FATAL_FAILURE(BuildExplorerBar(C.View));
        } else {
          NavBar->SetView(kxNavBarBaseViewID);
          Build(C.View);
          TkxNavBarGroup* ATasks = NavBar->Groups()->Items(2);
          Press(Center(GroupInfo(ATasks)->CaptionRect()));
          ASSERT_EQ(NavBar->PressedGroup(), ATasks);
        }
        EXPECT_TRUE(kxtest::MatchesGolden(Picture(), AGolden));
        Release(TPoint{-50, -50});
        Clear();
      }
}

TEST_F(NavBarViewsGolden, DropMarkBetweenTwoLinks) {
  for (Integer AView : {kxNavBarBaseViewID, kxNavBarFlatViewID}) {
    SCOPED_TRACE(AView);
    TkxNavBarGroup* AMail = Build(AView);
    Press(Middle(AMail->Links(1), 6));
    MoveTo(Middle(AMail->Links(1), 16));
    MoveTo(Middle(AMail->Links(4), 3));
    ASSERT_TRUE(NavBar->EnableDragging());
    ASSERT_EQ(NavBar->TargetPosition(), 4);
    EXPECT_TRUE(kxtest::MatchesGolden(Picture(), AView == kxNavBarBaseViewID ? "base_view_drop.png"
                                                                             : "flat_view_drop.png"));
    Release(TPoint{-50, -50});
    Clear();
  }
}

// The drop mark before the first link, after the last one and beside a group caption, and a caption
// held down, in the base view.
TEST_F(NavBarViewsGolden, DropMarksAtTheEndsAndOnACaptionAndAPressedCaption) {
  TkxNavBarGroup* AMail = Build(kxNavBarBaseViewID);
  AMail->SetTopVisibleLinkIndex(0);
  for (Integer I = AMail->LinkCount() - 1; I >= 5; --I)
    AMail->RemoveLink(I);
  TkxNavBarGroup* ATasks = NavBar->Groups()->Items(2);
  struct Case {
    const char* Golden;
    std::function<TPoint()> From, To;
    Integer Position;
  };
  const Case kCases[] = {
      {"base_view_drop_first.png", [&] { return Middle(AMail->Links(2), 6); },
       [&] { return Middle(AMail->Links(0), 3); }, 0},
      {"base_view_drop_last.png", [&] { return Middle(AMail->Links(1), 6); },
       [&] { return Middle(AMail->Links(4), LinkInfo(AMail->Links(4))->Rect().Height() - 3); }, 5},
      {"base_view_drop_group.png", [&] { return Center(GroupInfo(ATasks)->CaptionRect()); },
       [&] {
         return TPoint{Center(GroupInfo(AMail)->CaptionRect()).X, GroupInfo(AMail)->CaptionRect().Top + 2};
       },
       0},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Golden);
    const TPoint AFrom = C.From();
    Press(AFrom);
    MoveTo(TPoint{AFrom.X, AFrom.Y + 8});
    MoveTo(C.To());
    ASSERT_TRUE(NavBar->EnableDragging());
    EXPECT_EQ(NavBar->TargetPosition(), C.Position);
    EXPECT_TRUE(kxtest::MatchesGolden(Picture(), C.Golden));
    Release(TPoint{-50, -50});
  }
  Press(Center(GroupInfo(ATasks)->CaptionRect()));
  EXPECT_EQ(NavBar->PressedGroup(), ATasks);
  EXPECT_TRUE(kxtest::MatchesGolden(Picture(), "base_view_pressed_caption.png"));
  Release(TPoint{-50, -50});
}

} // namespace
