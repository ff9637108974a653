// The explorer bars' layout: the top and bottom blocks, the group that takes the free height, the
// control's scroll bar and what it scrolls into view; the splitter of a resizable hosted control dragged in
// either block; the advanced explorer bar's palette and recoloured sign.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/Owned.h"
#include "tests/ui/navbar/NavBarViewFixture.h"
#include "tests/ui/skins/PainterTestSupport.h"
#include "ui/navbar/kxNavBarAdvExplorerBarView.h"
#include "ui/navbar/kxNavBarGraphics.h"
#include "ui/navbar/kxNavBarGroupControl.h"
#include "ui/navbar/kxNavBarScrollBar.h"

namespace {

// 200 x 300 nav bar: edges of 12, 15 between groups.
constexpr Integer kEdge = 12;
constexpr Integer kSpace = 15;

class NavBarExplorerBar : public navbartest::NavBarViewFixture {
 protected:
  void SetUp() override {
    NavBarViewFixture::SetUp();
    NavBar->SetView(kxNavBarExplorerBarViewID);
  }
  TkxNavBarExplorerBarGroupViewInfo* Info(TkxNavBarGroup* AGroup) {
    return dynamic_cast<TkxNavBarExplorerBarGroupViewInfo*>(GroupInfo(AGroup));
  }
  TkxNavBarScrollBar* Bar() { return NavBar->ScrollBar(); }
  // Groups with few links, all open: together far higher than the nav bar.
  std::vector<TkxNavBarGroup*> Tall(Integer ACount) {
    std::vector<TkxNavBarGroup*> AResult;
    for (Integer I = 0; I < ACount; ++I)
      AResult.push_back(AddGroup(u"Group " + IntToStr(I), {u"One", u"Two", u"Three"}));
    return AResult;
  }
  // A hosted control of the given height that the user may resize.
  TkxNavBarGroupControl* Resizable(TkxNavBarGroup* AGroup, Integer AHeight) {
    AGroup->SetUseControl(true);
    AGroup->OptionsGroupControl()->SetAllowControlResizing(true);
    AGroup->Control()->SetOriginalHeight(AHeight);
    return AGroup->Control();
  }
};

TEST_F(NavBarExplorerBar, ExplorerMetricsCaptionsAndCategory) {
  for (Integer ADpi : {96, 144}) {
    SCOPED_TRACE(ADpi);
    paintertest::ScopedDpi AScoped(ADpi);
    const auto S = [ADpi](Integer V) { return MulDiv(V, ADpi, 96); };
    NavBar->SetView(kxNavBarBaseViewID);
    NavBar->SetView(kxNavBarExplorerBarViewID);
    auto* V = dynamic_cast<TkxNavBarExplorerBarViewInfo*>(Layout());
    ASSERT_NE(V, nullptr);
    EXPECT_EQ(V->GetGroupBorderOffsets(), TRect(1, 1, 1, 1));
    EXPECT_EQ(V->GetGroupCaptionSignSize().cx, S(18));
    EXPECT_EQ(V->GetGroupEdges().X, S(12));
    EXPECT_EQ(V->GetGroupEdges().Y, S(12));
    // Left and right scaled, top and bottom not.
    EXPECT_EQ(V->GetLinksImageEdges(), TRect(S(13), 4, S(7), 4));
    EXPECT_FALSE(V->CanHasActiveGroup());
    EXPECT_TRUE(V->CanHasSpecialGroup());
    EXPECT_TRUE(V->CanHasImageInGroupCaption());
    EXPECT_TRUE(V->CanHasSignInGroupCaption());
    EXPECT_TRUE(V->CanHasGroupWithNoCaption());
    EXPECT_TRUE(NavBar->Painter()->NeedScrollBar());
    EXPECT_EQ(NavBar->Painter()->GetCategories(), TkxNavBarViewCategories{nbvcExplorerBar});
  }
  TkxNavBarDefaultStyle* AHeader = NavBar->OptionsStyle()->DefaultStyles()->DefaultStyles(dsGroupHeader);
  EXPECT_TRUE(AHeader->Font()->Style().Contains(fsBold));
  TkxNavBarDefaultStyle* AActive =
      NavBar->OptionsStyle()->DefaultStyles()->DefaultStyles(dsGroupHeaderActive);
  EXPECT_EQ(AActive->BackColor(), clActiveCaption);
  EXPECT_EQ(AActive->Font()->Color(), clCaptionText);
  EXPECT_TRUE(AActive->Font()->Style().Contains(fsBold));
  for (Integer AIndex : {dsItemHotTracked, dsItemPressed})
    EXPECT_TRUE(
        NavBar->OptionsStyle()->DefaultStyles()->DefaultStyles(AIndex)->Font()->Style().Contains(fsUnderline))
        << AIndex;
  // Every group opens by itself: activating toggles its expansion, a closed group shows no links.
  TkxNavBarGroup* A = AddGroup(u"Mail", {u"Inbox"});
  TkxNavBarGroup* B = AddGroup(u"Notes", {u"Today"});
  B->SetExpanded(false);
  EXPECT_NE(LinkInfo(A->Links(0)), nullptr);
  EXPECT_EQ(LinkInfo(B->Links(0)), nullptr);
  EXPECT_EQ(GroupInfo(B)->Rect().Bottom, GroupInfo(B)->CaptionRect().Bottom);
  Click(Center(GroupInfo(B)->CaptionRect()));
  EXPECT_TRUE(B->Expanded());
  Click(Center(GroupInfo(A)->CaptionRect()));
  EXPECT_FALSE(A->Expanded());
  EXPECT_TRUE(B->Expanded());
}

// Which block each group lands in and who takes the free height: the groups' alignment, rest-space flag
// and expansion in collection order, the expected order of the layout and each group's block.
TEST_F(NavBarExplorerBar, BlocksAndTheGroupThatTakesTheFreeHeight) {
  struct GroupSpec {
    const char16_t* Caption;
    TgxAlignmentVert Align;
    bool RestSpace, Expanded;
  };
  struct Case {
    const char* Name;
    std::vector<GroupSpec> Groups;
    std::string Order;     // captions in layout order
    std::string Blocks;    // T or B per group in layout order
    std::string RestSpace; // caption of the group that grows, or empty
  };
  const Case kCases[] = {
      {"one rest-space group", {{u"A", vaTop, true, true}}, "A", "T", "A"},
      {"rest space above a bottom group",
       {{u"A", vaTop, true, true}, {u"B", vaBottom, false, false}},
       "A B",
       "T B",
       "A"},
      {"groups after the rest-space group go to the bottom",
       {{u"A", vaTop, false, true}, {u"B", vaTop, true, true}, {u"C", vaTop, false, false}},
       "A B C",
       "T T B",
       "B"},
      {"a closed rest-space group takes nothing",
       {{u"A", vaTop, true, false}, {u"B", vaBottom, false, false}},
       "A B",
       "T B",
       ""},
      {"a bottom-aligned rest-space group keeps the bottom groups before it on top",
       {{u"A", vaBottom, false, false},
        {u"B", vaBottom, true, true},
        {u"C", vaTop, false, true},
        {u"D", vaBottom, false, false}},
       "C A B D",
       "T T T B",
       "B"},
      {"no rest-space group: bottom groups sit flush with the bottom",
       {{u"A", vaTop, false, true}, {u"B", vaBottom, false, false}},
       "A B",
       "T B",
       ""},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Name);
    for (Integer I = NavBar->Groups()->Count() - 1; I >= 0; --I)
      NavBar->Groups()->Items(I)->Free();
    for (const GroupSpec& G : C.Groups) {
      TkxNavBarGroup* AGroup = AddGroup(G.Caption, {u"Link"});
      AGroup->SetAlign(G.Align);
      AGroup->SetUseRestSpace(G.RestSpace);
      AGroup->SetExpanded(G.Expanded);
    }
    TkxNavBarViewInfo* V = Layout();
    std::string AOrder, ABlocks, ARest;
    for (Integer I = 0; I < V->GroupCount(); ++I) {
      auto* AInfo = dynamic_cast<TkxNavBarExplorerBarGroupViewInfo*>(V->Groups(I));
      ASSERT_NE(AInfo, nullptr);
      AOrder += (I ? " " : "") + StringToUTF8(AInfo->Group()->Caption());
      ABlocks += std::string(I ? " " : "") + (AInfo->Align() == vaTop ? "T" : "B");
      if (AInfo->UseRestSpace()) ARest = StringToUTF8(AInfo->Group()->Caption());
      // Each block stacks with the space between groups; the grown group closes the gap to the bottom
      // block.
      if (I == 0) {
        EXPECT_EQ(AInfo->Rect().Top, kEdge);
      } else if (auto* APrev = dynamic_cast<TkxNavBarExplorerBarGroupViewInfo*>(V->Groups(I - 1));
                 APrev->Align() == AInfo->Align() || APrev->UseRestSpace()) {
        EXPECT_EQ(AInfo->Rect().Top, APrev->Rect().Bottom + kSpace) << I;
      }
    }
    EXPECT_EQ(AOrder, C.Order);
    EXPECT_EQ(ABlocks, C.Blocks);
    EXPECT_EQ(ARest, C.RestSpace);
    // With free height the last group always reaches the bottom edge when a group grows or the last
    // group is in the bottom block; the grown group's items reach as far as the group.
    TkxNavBarGroupViewInfo* ALast = V->Groups(V->GroupCount() - 1);
    if (!C.RestSpace.empty() || C.Blocks.back() == 'B') {
      EXPECT_EQ(ALast->Rect().Bottom, 300 - kEdge);
    }
    for (Integer I = 0; I < V->GroupCount(); ++I)
      if (auto* AInfo = dynamic_cast<TkxNavBarExplorerBarGroupViewInfo*>(V->Groups(I));
          AInfo->UseRestSpace()) {
        EXPECT_EQ(AInfo->ItemsRect().Bottom, AInfo->Rect().Bottom);
      }
    EXPECT_FALSE(Bar()->Visible());
  }
}

// The groups exactly as high as the client area need no bar; a pixel less shows it, and the layout is
// made again for the narrower client area. The bar's range is the height hidden; a line is a sign wide.
TEST_F(NavBarExplorerBar, TheBarShowsOnlyWhenTheGroupsReachBelowTheClientArea) {
  Tall(6);
  TkxNavBarViewInfo* V = Layout();
  ASSERT_TRUE(Bar()->Visible());
  const Integer AContent = V->Groups(V->GroupCount() - 1)->Rect().Bottom + kEdge;
  NavBar->SetHeight(AContent);
  V = Layout();
  EXPECT_FALSE(Bar()->Visible());
  EXPECT_EQ(NavBar->GetScrollPosition(), 0);
  EXPECT_EQ(V->Groups(0)->Rect().Right, NavBar->ClientWidth() - kEdge);
  EXPECT_EQ(V->Groups(V->GroupCount() - 1)->Rect().Bottom, AContent - kEdge);
  NavBar->SetHeight(AContent - 1);
  V = Layout();
  ASSERT_TRUE(Bar()->Visible());
  EXPECT_EQ(Bar()->Max() - Bar()->PageSize(), 1);
  EXPECT_EQ(Bar()->SmallChange(), 18);
  EXPECT_EQ(Bar()->Bounds(),
            TRect(NavBar->ClientWidth() - Bar()->Width(), 0, NavBar->ClientWidth(), NavBar->ClientHeight()));
  for (Integer I = 0; I < V->GroupCount(); ++I)
    EXPECT_EQ(V->Groups(I)->Rect().Right, NavBar->ClientWidth() - Bar()->Width() - kEdge) << I;
  // A line down moves every group up by the line.
  NavBar->SetHeight(300);
  const Integer ATop = Layout()->Groups(1)->Rect().Top;
  Integer APos = 0;
  Bar()->Scroll(Bar(), scLineDown, APos);
  EXPECT_EQ(Layout()->Groups(1)->Rect().Top, ATop - 18);
  // Everything closed fits again: the bar goes and the position returns to 0.
  for (Integer I = 0; I < NavBar->Groups()->Count(); ++I)
    NavBar->Groups()->Items(I)->SetExpanded(false);
  EXPECT_EQ(Layout()->Groups(0)->Rect().Top, kEdge);
  EXPECT_FALSE(Bar()->Visible());
  EXPECT_EQ(Bar()->Position(), 0);
}

// A group just opened scrolls into view with half the space between groups (7) around it: below the
// client area it comes up to the bottom, above it down to the top.
TEST_F(NavBarExplorerBar, AJustOpenedGroupScrollsIntoView) {
  std::vector<TkxNavBarGroup*> AGroups = Tall(6);
  AGroups.back()->SetExpanded(false);
  Layout();
  ASSERT_TRUE(Bar()->Visible());
  ASSERT_EQ(Bar()->Position(), 0);
  AGroups.back()->SetExpanded(true);
  EXPECT_EQ(Info(AGroups.back())->Rect().Bottom, 300 - 7);
  EXPECT_EQ(NavBar->Groups()->JustExpandedGroup(), nullptr);
  AGroups.front()->SetExpanded(false);
  Layout();
  AGroups.front()->SetExpanded(true);
  EXPECT_EQ(Info(AGroups.front())->Rect().Top, 7);
}

// Each call scrolls from where the one before left the bar: to the bottom, back to the top (2 pixels
// above), and so on.
TEST_F(NavBarExplorerBar, MakeLinkAndGroupVisibleScrollByTheRightAmount) {
  std::vector<TkxNavBarGroup*> AGroups = Tall(6);
  AGroups[2]->SetExpanded(false);
  TkxNavBarExplorerBarViewInfo* V = nullptr;
  struct Case {
    const char* Name;
    std::function<void()> Make;
    std::function<TRect()> Shown;
    Integer Top, Bottom; // -1: not checked
  };
  TkxNavBarItemLink* ALast = AGroups[5]->Links(2);
  TkxNavBarItemLink* AFirst = AGroups[0]->Links(0);
  const Case kCases[] = {
      {"a link below comes up to the bottom", [&] { V->MakeLinkVisible(ALast); },
       [&] { return LinkInfo(ALast)->Rect(); }, -1, 300},
      {"a link above comes down to 2", [&] { V->MakeLinkVisible(AFirst); },
       [&] { return LinkInfo(AFirst)->Rect(); }, 2, -1},
      {"a caption below comes up to the bottom", [&] { V->MakeGroupVisible(AGroups[5], false, false); },
       [&] { return GroupInfo(AGroups[5])->CaptionRect(); }, -1, 300},
      {"a group at the top when asked", [&] { V->MakeGroupVisible(AGroups[1], false, true); },
       [&] { return GroupInfo(AGroups[1])->Rect(); }, 2, -1},
      {"a link at the top when asked", [&] { V->MakeLinkVisible(AGroups[0]->Links(2), true); },
       [&] { return LinkInfo(AGroups[0]->Links(2))->Rect(); }, 2, -1},
      {"a link of a closed group opens it", [&] { V->MakeLinkVisible(AGroups[2]->Links(0), true); },
       [&] { return LinkInfo(AGroups[2]->Links(0))->Rect(); }, 2, -1},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Name);
    V = dynamic_cast<TkxNavBarExplorerBarViewInfo*>(Layout());
    ASSERT_NE(V, nullptr);
    C.Make();
    const TRect R = C.Shown();
    if (C.Top >= 0) {
      EXPECT_EQ(R.Top, C.Top);
    }
    if (C.Bottom >= 0) {
      EXPECT_EQ(R.Bottom, C.Bottom);
    }
  }
  EXPECT_TRUE(AGroups[2]->Expanded());
  // A group opened to be shown is not also scrolled as just opened.
  AGroups[1]->SetExpanded(false);
  V = dynamic_cast<TkxNavBarExplorerBarViewInfo*>(Layout());
  V->MakeGroupVisible(AGroups[1], true, true);
  EXPECT_TRUE(AGroups[1]->Expanded());
  EXPECT_EQ(NavBar->Groups()->JustExpandedGroup(), nullptr);
  EXPECT_EQ(GroupInfo(AGroups[1])->Rect().Top, 2);
}

// A resizable control's splitter lies below a top-block group and above a bottom-block one; dragging it
// resizes the control the way the splitter moves away from the group; a bottom-block drag to a height of
// 0 or less is ignored.
TEST_F(NavBarExplorerBar, DraggingASplitterResizesTheHostedControl) {
  struct Step {
    Integer dY, Height;
  };
  struct Case {
    TgxAlignmentVert Align;
    std::vector<Step> Steps;
  };
  const Case kCases[] = {
      {vaTop, {{20, 80}, {-30, 30}, {0, 60}}},
      {vaBottom, {{-20, 80}, {30, 30}, {60, 30}, {59, 1}}},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Align == vaTop ? "top block" : "bottom block");
    for (Integer I = NavBar->Groups()->Count() - 1; I >= 0; --I)
      NavBar->Groups()->Items(I)->Free();
    TkxNavBarGroup* AGroup = AddGroup(u"Search");
    AGroup->SetAlign(C.Align);
    TkxNavBarGroupControl* AControl = Resizable(AGroup, 60);
    AddGroup(u"Notes", {u"Today"})->SetExpanded(false);
    TkxNavBarExplorerBarGroupViewInfo* AInfo = Info(AGroup);
    const TRect R = AInfo->Rect();
    EXPECT_EQ(AInfo->SplitterRect(), C.Align == vaTop ? TRect(R.Left, R.Bottom, R.Right, R.Bottom + 3)
                                                      : TRect(R.Left, R.Top - 3, R.Right, R.Top));
    const TPoint AStart = Center(AInfo->SplitterRect());
    MoveTo(AStart);
    EXPECT_EQ(NavBar->Controller()->GetCursor(), crSizeNS);
    Press(AStart);
    for (const Step& S : C.Steps) {
      MoveTo(TPoint{AStart.X, AStart.Y + S.dY});
      EXPECT_EQ(AControl->OriginalHeight(), S.Height) << S.dY;
    }
    Release(TPoint{AStart.X, AStart.Y + C.Steps.back().dY});
    EXPECT_EQ(GetCaptureControl(), nullptr);
    EXPECT_EQ(Info(AGroup)->ItemsRect().Height(), AControl->OriginalHeight() + 1);
  }
}

TEST_F(NavBarExplorerBar, ABottomBlockDragMovesTheScrollPositionWithTheGrowth) {
  Tall(4);
  TkxNavBarGroup* AGroup = AddGroup(u"Search");
  AGroup->SetAlign(vaBottom);
  TkxNavBarGroupControl* AControl = Resizable(AGroup, 60);
  Layout();
  ASSERT_TRUE(Bar()->Visible());
  // Scrolled so that the splitter shows and the bar has room to follow.
  const Integer APos = Bar()->Max() - Bar()->PageSize() - 40;
  Bar()->SetPosition(APos);
  NavBar->InvalidateAll(doRecalc);
  const TPoint AStart = Center(Info(AGroup)->SplitterRect());
  ASSERT_LT(AStart.Y, 300);
  Press(AStart);
  MoveTo(TPoint{AStart.X, AStart.Y - 10});
  EXPECT_EQ(AControl->OriginalHeight(), 70);
  EXPECT_EQ(Bar()->Position(), APos + 10);
  Release(TPoint{AStart.X, AStart.Y - 10});
  // The group that takes the free height has no splitter.
  AGroup->SetUseRestSpace(true);
  EXPECT_TRUE(Info(AGroup)->SplitterRect().IsEmpty());
}

TEST_F(NavBarExplorerBar, AViewChangeDuringASplitterDragReleasesTheCapture) {
  TkxNavBarGroup* AGroup = AddGroup(u"Search");
  Resizable(AGroup, 60);
  Press(Center(Info(AGroup)->SplitterRect()));
  ASSERT_EQ(GetCaptureControl(), NavBar);
  NavBar->SetView(kxNavBarBaseViewID);
  EXPECT_EQ(GetCaptureControl(), nullptr);
  Release(TPoint{-50, -50});
}

// The advanced explorer bar paints the shared palette wherever the styles leave their (no) colours, the
// special group and hot captions in their own colours; colours set in the styles win.
TEST_F(NavBarExplorerBar, TheAdvancedPaletteStandsInForUnsetColours) {
  NavBar->SetView(kxNavBarAdvExplorerBarViewID);
  NavBar->OptionsView()->ExplorerBar()->SetShowSpecialGroup(true);
  TkxNavBarGroup* ATasks = AddGroup(u"Tasks", {u"New task"});
  TkxNavBarGroup* AMail = AddGroup(u"Mail", {u"Inbox"});
  NavBar->SetActiveGroup(ATasks);
  auto* V = dynamic_cast<TkxNavBarAdvExplorerBarViewInfo*>(Layout());
  ASSERT_NE(V, nullptr);
  EXPECT_EQ(V->GetGroupCaptionSignSize().cx, 22);
  EXPECT_TRUE(V->IsDefaultBgColor());
  EXPECT_EQ(V->BgBackColor(), kxAdvExplorerBarBackgroundColor1);
  EXPECT_EQ(V->BgBackColor2(), kxAdvExplorerBarBackgroundColor2);
  EXPECT_EQ(V->BgGradientMode(), gmVertical);
  EXPECT_EQ(V->BgAlphaBlend(), 255);
  struct Case {
    TkxNavBarGroup* Group;
    TColor Caption1, Caption2, Font, Sign;
  };
  const Case kCases[] = {
      {ATasks, kxAdvExplorerBarSpecialGroupCaptionColor1, kxAdvExplorerBarSpecialGroupCaptionColor2,
       kxAdvExplorerBarSpecialGroupFontColor, kxAdvExplorerBarSpecialGroupCaptionSignColor},
      {AMail, kxAdvExplorerBarGroupCaptionColor1, kxAdvExplorerBarGroupCaptionColor2,
       kxAdvExplorerBarGroupFontColor, kxAdvExplorerBarGroupCaptionSignColor},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(StringToUTF8(C.Group->Caption()));
    auto* G = dynamic_cast<TkxNavBarAdvExplorerBarGroupViewInfo*>(GroupInfo(C.Group));
    ASSERT_NE(G, nullptr);
    EXPECT_EQ(G->BgBackColor(), kxAdvExplorerBarGroupBackgroundColor);
    EXPECT_EQ(G->BgGradientMode(), gmHorizontal);
    EXPECT_EQ(G->CaptionBackColor(), C.Caption1);
    EXPECT_EQ(G->CaptionBackColor2(), C.Caption2);
    EXPECT_EQ(G->CaptionGradientMode(), gmHorizontal);
    EXPECT_EQ(G->CaptionFontColor(), C.Font);
    EXPECT_EQ(G->CaptionSignColor(), C.Sign);
    EXPECT_EQ(G->BorderColor(),
              G->BgBackColor() == TColor(0xFFFFFF) ? LightLightColor(clHighlight) : TColor(0xFFFFFF));
  }
  // A hot caption takes the hot font and sign colours.
  MoveTo(Center(GroupInfo(AMail)->CaptionRect()));
  ASSERT_EQ(NavBar->HotTrackedGroup(), AMail);
  auto* G = dynamic_cast<TkxNavBarAdvExplorerBarGroupViewInfo*>(GroupInfo(AMail));
  EXPECT_EQ(G->CaptionFontColor(), kxAdvExplorerBarGroupFontHotColor);
  EXPECT_EQ(G->CaptionSignColor(), kxAdvExplorerBarGroupCaptionSignHotColor);
  MoveTo(TPoint{-50, -50});
  // Colours set in the styles: both background colours, the caption colours and the caption font.
  TkxNavBarDefaultStyles* D = NavBar->OptionsStyle()->DefaultStyles();
  D->DefaultStyles(dsBackground)->SetBackColor(clRed);
  D->DefaultStyles(dsBackground)->SetBackColor2(clBlue);
  for (Integer AIndex : {dsGroupHeader, dsGroupHeaderActive}) {
    D->DefaultStyles(AIndex)->SetBackColor(clLime);
    D->DefaultStyles(AIndex)->SetBackColor2(clYellow);
    D->DefaultStyles(AIndex)->Font()->SetColor(clMaroon);
  }
  V = dynamic_cast<TkxNavBarAdvExplorerBarViewInfo*>(Layout());
  EXPECT_FALSE(V->IsDefaultBgColor());
  EXPECT_EQ(V->BgBackColor(), clRed);
  EXPECT_EQ(V->BgBackColor2(), clBlue);
  for (TkxNavBarGroup* AGroup : {ATasks, AMail}) {
    SCOPED_TRACE(StringToUTF8(AGroup->Caption()));
    G = dynamic_cast<TkxNavBarAdvExplorerBarGroupViewInfo*>(GroupInfo(AGroup));
    EXPECT_FALSE(G->IsDefaultCaptionColor());
    EXPECT_EQ(G->CaptionBackColor(), clLime);
    EXPECT_EQ(G->CaptionBackColor2(), clYellow);
    EXPECT_EQ(G->BorderColor(), clYellow);
    EXPECT_EQ(G->CaptionFontColor(), clMaroon);
    // The special group's sign takes the second caption colour, the others the caption font's.
    EXPECT_EQ(G->CaptionSignColor(), AGroup == ATasks ? clYellow : clMaroon);
  }
}

// The sign bitmap recoloured over a canvas: the key stays (and is transparent), pure blue takes the
// sign colour, the rest lies over the canvas the more the darker it is (worked by hand from the grey
// levels 250, 215 and 150 of the bitmap's face, edge and rim).
TEST_F(NavBarExplorerBar, TheAdvancedSignIsRecolouredOverTheCanvas) {
  NavBar->SetView(kxNavBarAdvExplorerBarViewID);
  struct Case {
    TColor Canvas;
    TColor Face, Edge, Rim;
  };
  const Case kCases[] = {{0x000000, 0xF5F5F5, 0xB5B5B5, 0x595959}, {0xFFFFFF, 0xFAFAFA, 0xDEDEDE, 0xC2C2C2}};
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Canvas);
    auto ACanvasBitmap = MakeOwned<TBitmap>();
    ACanvasBitmap->SetPixelFormat(pf24bit);
    ACanvasBitmap->SetSize(22, 22);
    ACanvasBitmap->Canvas()->Brush()->SetColor(C.Canvas);
    ACanvasBitmap->Canvas()->FillRect(TRect(0, 0, 22, 22));
    auto ASign = Owned(TkxNavBarAdvExplorerBarSignPainter::PrepareBitmap(ACanvasBitmap->Canvas(), 0, 0, clRed,
                                                                         TkxNavBarObjectStates{sExpanded}));
    ASSERT_NE(ASign.get(), nullptr);
    TCanvas* P = ASign->Canvas();
    EXPECT_EQ(P->Pixels(0, 0), TColor(0xFFFFFF));
    EXPECT_TRUE(ASign->Transparent());
    EXPECT_EQ(ASign->TransparentColor(), TColor(0xFFFFFF));
    EXPECT_EQ(P->Pixels(9, 5), clRed);
    EXPECT_EQ(P->Pixels(10, 15), C.Face);
    EXPECT_EQ(P->Pixels(1, 8), C.Edge);
    EXPECT_EQ(P->Pixels(2, 8), C.Rim);
  }
}

} // namespace
