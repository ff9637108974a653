// Golden pictures of the skin-drawn views (14, 15, 17, 18, 19) at 96 and 144 dpi, one sheet for each view,
// look and resolution.
// A navigation pane's sheet, left to right: the pane with a hot group button, with a group button held
// down, with a link dragged over its group (the drop mark), collapsed with the strip's popup open beside
// it (a hot link), and the chevron's menu. An explorer bar's sheet: a closed group's caption held down
// (hot and pressed) above a special group with a selected link and a group hosting a resizable control,
// a hot caption, and a link dragged below the special group's last link (the drop mark).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "tests/ui/navbar/NavBarGoldenFixture.h"
#include "tests/ui/skins/PainterTestSupport.h"
#include "ui/navbar/kxNavBarNavPane.h"
#include "ui/navbar/kxNavBarOffice12Views.h"
#include "ui/navbar/kxNavBarSkinViews.h"
#include "ui/navbar/kxNavBarVistaViews.h"
#include "ui/skins/kxSkinsRegistration.h"

namespace {

// The pictures side by side, top-aligned, AGap apart and around, on grey.
kxtest::RgbaImage Sheet(const std::vector<kxtest::RgbaImage>& AParts, int AGap) {
  int AWidth = AGap, AHeight = 0;
  for (const kxtest::RgbaImage& P : AParts) {
    AWidth += P.Width + AGap;
    AHeight = std::max(AHeight, P.Height);
  }
  kxtest::RgbaImage AResult(AWidth, AHeight + 2 * AGap);
  for (int Y = 0; Y < AResult.Height; ++Y)
    for (int X = 0; X < AResult.Width; ++X)
      AResult.Set(X, Y, 160, 160, 160);
  int ALeft = AGap;
  for (const kxtest::RgbaImage& P : AParts) {
    for (int Y = 0; Y < P.Height; ++Y)
      std::copy_n(P.At(0, Y), P.Width * 4, AResult.At(ALeft, AGap + Y));
    ALeft += P.Width + AGap;
  }
  return AResult;
}

class NavBarSkinViewsGolden : public navbartest::NavBarGoldenFixture {
 protected:
  void TearDown() override {
    // A scheme set becomes every later Office 12 painter's default.
    ADefaultColorSchemeName = u"Blue";
    NavBarGoldenFixture::TearDown();
  }

  // The sheet of a navigation pane view; ASetUp gives the new painter its look.
  kxtest::RgbaImage PaneSheet(Integer AView, const std::function<void()>& ASetUp) {
    std::vector<kxtest::RgbaImage> AParts;
    BuildPane(AView, false, ASetUp);
    auto* V = static_cast<TkxNavBarNavigationPaneViewInfo*>(Layout());
    EXPECT_EQ(V->GetRealGroupCount(), 2);
    TkxNavBarGroup* ACalendar = NavBar->Groups()->Items(1);
    // Groups(0) is the active group's own caption; the big buttons follow.
    const TPoint AButton = Center(V->Groups(2)->CaptionRect());
    MoveTo(AButton);
    EXPECT_EQ(NavBar->HotTrackedGroup(), ACalendar);
    AParts.push_back(Picture());
    Press(AButton);
    EXPECT_EQ(NavBar->PressedGroup(), ACalendar);
    AParts.push_back(Picture());
    Release(TPoint{-50, -50});
    TkxNavBarGroup* AMail = NavBar->Groups()->Items(0);
    EXPECT_EQ(NavBar->ActiveGroup(), AMail);
    const TPoint AFrom = Middle(AMail->Links(0), S(6));
    Press(AFrom);
    MoveTo(TPoint{AFrom.X, AFrom.Y + S(10)});
    MoveTo(Middle(AMail->Links(3), S(3)));
    EXPECT_TRUE(NavBar->EnableDragging());
    EXPECT_EQ(NavBar->TargetPosition(), 3);
    AParts.push_back(Picture());
    Release(TPoint{-50, -50});
    AParts.push_back(CollapsedWithPopup());
    AParts.push_back(ChevronMenuPicture());
    Clear();
    return Sheet(AParts, S(8));
  }

  // The pane collapsed with its popup open and a hot link.
  kxtest::RgbaImage CollapsedWithPopup() {
    NavBar->OptionsBehavior()->NavigationPane()->SetCollapsed(true);
    NavBar->CheckCollapseState();
    Pump();
    EXPECT_TRUE(NavBar->IsCollapsed());
    kxtest::RgbaImage APicture = PopupPicture();
    NavBar->OptionsBehavior()->NavigationPane()->SetCollapsed(false);
    NavBar->CheckCollapseState();
    Pump();
    return APicture;
  }

  // The sheet of an explorer bar view; ASetUp gives the new painter its look.
  kxtest::RgbaImage ExplorerBarSheet(Integer AView, const std::function<void()>& ASetUp) {
    std::vector<kxtest::RgbaImage> AParts;
    BuildExplorerBar(AView, ASetUp);
    AParts.push_back(Picture());
    Release(TPoint{-50, -50});
    TkxNavBarGroup* ATasks = NavBar->Groups()->Items(0);
    TkxNavBarGroup* ACalendar = NavBar->Groups()->Items(2);
    MoveTo(Center(GroupInfo(ACalendar)->CaptionRect()));
    EXPECT_EQ(NavBar->HotTrackedGroup(), ACalendar);
    AParts.push_back(Picture());
    const TPoint AFrom = Middle(ATasks->Links(0), S(6));
    Press(AFrom);
    MoveTo(TPoint{AFrom.X, AFrom.Y + S(10)});
    MoveTo(Middle(ATasks->Links(1), LinkInfo(ATasks->Links(1))->Rect().Height() - S(3)));
    EXPECT_TRUE(NavBar->EnableDragging());
    EXPECT_EQ(NavBar->TargetPosition(), 2);
    AParts.push_back(Picture());
    Release(TPoint{-50, -50});
    Clear();
    return Sheet(AParts, S(8));
  }

  // The sheets of a pane view and an explorer bar view with the skin or scheme named (none for ""), checked
  // against the goldens <AFamily>_pane_<name>[_144dpi].png and <AFamily>_explorerbar_<name>[_144dpi].png.
  void ExpectSheets(const std::string& AFamily, Integer APaneView, Integer ABarView, const String& ASkin) {
    std::string AName = ASkin.empty() ? "none" : StringToUTF8(ASkin);
    std::transform(AName.begin(), AName.end(), AName.begin(),
                   [](char C) { return static_cast<char>(std::tolower(C)); });
    const std::string ASuffix = "_" + AName + (gxGetCurrentDPI() == 96 ? "" : "_144dpi") + ".png";
    const auto ASetUp = [&] {
      if (!ASkin.empty()) kxNavBarSkinHelper(NavBar->Painter())->SetSkinName(ASkin);
    };
    const std::string APane = AFamily + "_pane" + ASuffix, ABar = AFamily + "_explorerbar" + ASuffix;
    {
      SCOPED_TRACE(APane);
      EXPECT_TRUE(kxtest::MatchesGolden(PaneSheet(APaneView, ASetUp), APane));
    }
    SCOPED_TRACE(ABar);
    EXPECT_TRUE(kxtest::MatchesGolden(ExplorerBarSheet(ABarView, ASetUp), ABar));
  }
};

// Views 17 and 18 in each of their three schemes.
TEST_F(NavBarSkinViewsGolden, Office12ViewsInEachSchemeAtEachResolution) {
  for (const Integer ADpiValue : {96, 144})
    for (const char16_t* AScheme : AColorSchemeNames) {
      paintertest::ScopedDpi ADpi(ADpiValue);
      ExpectSheets("office12", kxNavBarOffice12NavigationPaneViewID, kxNavBarOffice12ExplorerBarViewID,
                   AScheme);
    }
}

// View 19 in the desktop's visual style (its skin) and without visual styles (system colours).
TEST_F(NavBarSkinViewsGolden, VistaExplorerBarWithAndWithoutVisualStylesAtEachResolution) {
  for (const bool AThemed : {true, false})
    for (const Integer ADpiValue : {96, 144}) {
      const std::string AGolden = std::string("vista_explorerbar") + (AThemed ? "_themed" : "_classic") +
                                  (ADpiValue == 96 ? "" : "_144dpi") + ".png";
      SCOPED_TRACE(AGolden);
      paintertest::ScopedVisualStyles AStyles(AThemed);
      paintertest::ScopedDpi ADpi(ADpiValue);
      EXPECT_TRUE(kxtest::MatchesGolden(ExplorerBarSheet(kxNavBarVistaExplorerBarViewID, {}), AGolden));
    }
}

// Views 14 and 15 with two of the look-and-feel's skins and with none (then they draw as the Office 11
// explorer bar and navigation pane).
TEST_F(NavBarSkinViewsGolden, LookAndFeelSkinViewsWithTwoSkinsAndWithoutAtEachResolution) {
  kxSkinsInitializeSkins();
  for (const Integer ADpiValue : {96, 144})
    for (const char16_t* ASkin : {u"Foggy", u"DarkSide", u""}) {
      paintertest::ScopedDpi ADpi(ADpiValue);
      ExpectSheets("skin", kxNavBarSkinNavigationPaneViewID, kxNavBarSkinExplorerBarViewID, ASkin);
    }
}

} // namespace
