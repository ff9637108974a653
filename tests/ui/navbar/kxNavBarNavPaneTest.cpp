// The navigation pane's layout: header, item panel, splitter, reflections and overflow icons fitted to the
// client height; the collapsed strip; a right-aligned pane; the splitter's drag thresholds; a drop on the
// active group's reflection; the overflow count the nav bar keeps. The controller: parts under the mouse and
// their states, the header sign, the width rules, the splitter drag and the clicks of icons and collapsed
// links.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/ui/navbar/NavBarNavPaneFixture.h"
#include "tests/ui/skins/PainterTestSupport.h"
#include "ui/foundation/gxGraphics.h"
#include "ui/navbar/kxNavBarNavPaneController.h"
#include "ui/navbar/kxNavBarNavPanePainter.h"
#include "ui/navbar/kxNavBarNavPanePopup.h"
#include "ui/navbar/kxNavBarViews.h"

namespace {


class NavBarNavPane : public navbartest::NavBarNavPaneFixture {
 protected:
  void SetUp() override {
    NavBarNavPaneFixture::SetUp();
    for (const char* ACaption : {"Mail", "Calendar", "Contacts", "Tasks", "Notes"})
      AddGroup(UTF8ToString(ACaption), {u"Inbox", u"Drafts", u"Sent"});
  }
  // The reflections' captions, then "|" and the overflow items' captions.
  std::string Parts() {
    TkxNavBarNavigationPaneViewInfo* V = Pane();
    std::string AResult;
    for (Integer I = V->GetRealGroupStartIndex(); I < V->GroupCount(); ++I)
      AResult += StringToUTF8(V->Groups(I)->Group()->Caption()) + " ";
    AResult += "|";
    for (Integer I = 0; I < V->OverflowPanelViewInfo()->ItemCount(); ++I)
      AResult += " " + StringToUTF8(V->OverflowPanelViewInfo()->Items(I).Group->Caption());
    return AResult;
  }
  void SetHeight(Integer AHeight) {
    NavBar->SetHeight(AHeight + NavBar->Height() - NavBar->ClientHeight());
    Pump();
  }
};

TEST_F(NavBarNavPane, RegisteredAsViewThirteenWithItsMetrics) {
  const Integer AIndex = kxNavBarViewsFactory()->IndexOfID(kxNavBarOffice11NavigationPaneViewID);
  ASSERT_GE(AIndex, 0);
  EXPECT_EQ(kxNavBarViewsFactory()->Names(AIndex), u"Office11NavigationPaneView");
  EXPECT_EQ(NavBar->Painter()->ClassType(), TkxNavBarOffice11NavPanePainter::StaticClass());
  for (Integer ADpi : {96, 144}) {
    SCOPED_TRACE(ADpi);
    paintertest::ScopedDpi AScoped(ADpi);
    const auto S = [ADpi](Integer V) { return MulDiv(V, ADpi, 96); };
    NavBar->InvalidateAll(doRecreate);
    TkxNavBarNavigationPaneViewInfo* V = Pane();
    EXPECT_EQ(V->GetGroupCaptionHeightAddon(), S(4));
    EXPECT_EQ(V->GetGroupCaptionImageIndent(), S(4));
    EXPECT_EQ(V->GetGroupEdges().X, S(1));
    EXPECT_EQ(V->GetSplitterHeight(), S(7));
    EXPECT_EQ(V->OverflowPanelViewInfo()->GetSignWidth(), S(18));
    EXPECT_EQ(V->GetNavBarMinExpandedWidth(), 2 * V->GetNavBarCollapsedWidth());
    // The overflow chevron is the widest of the three at the default 16-pixel images.
    EXPECT_EQ(V->GetNavBarCollapsedWidth(), S(18) + 2 * S(1));
    EXPECT_TRUE(V->CanCollapse() && V->CanHasImageInGroupCaption() && !V->CanHasGroupViewAsIconView());
    EXPECT_EQ(V->GetBoundsUpdateType(), doRecreate);
  }
  TkxNavBarDefaultStyles* D = NavBar->OptionsStyle()->DefaultStyles();
  EXPECT_EQ(D->DefaultStyles(dsBackground)->BackColor(), clWindow);
  EXPECT_EQ(D->DefaultStyles(dsGroupHeader)->BackColor(), clNone);
  EXPECT_TRUE(D->DefaultStyles(dsGroupHeader)->Font()->Style().Contains(fsBold));
  EXPECT_EQ(D->DefaultStyles(dsItem)->Font()->Color(), clWindowText);
  EXPECT_EQ(D->DefaultStyles(dsItemDisabled)->Font()->Color(), clGrayText);
  EXPECT_EQ(D->DefaultStyles(dsNavigationPaneHeader)->Font()->Name(), u"Arial");
  EXPECT_EQ(D->DefaultStyles(dsNavigationPaneHeader)->Font()->Size(), 11);
}

// The header across the top with the sign at its right end; without it the item panel starts at the top
// and the group border gains a top line.
TEST_F(NavBarNavPane, HeaderWithAndWithoutTheSign) {
  struct Case {
    bool ShowHeader, Collapsible;
  };
  for (const Case C : {Case{true, true}, Case{true, false}, Case{false, true}}) {
    SCOPED_TRACE(testing::Message() << C.ShowHeader << C.Collapsible);
    NavBar->OptionsView()->NavigationPane()->SetShowHeader(C.ShowHeader);
    NavBar->OptionsBehavior()->NavigationPane()->SetCollapsible(C.Collapsible);
    TkxNavBarNavigationPaneViewInfo* V = Pane();
    const Integer W = V->ClientWidth();
    if (!C.ShowHeader) {
      EXPECT_TRUE(V->HeaderRect().IsEmpty() && V->HeaderSignRect().IsEmpty());
      EXPECT_EQ(V->ItemPanelViewInfo()->Rect().Top, 0);
      EXPECT_EQ(V->GetGroupBorderOffsets().Top, 1);
      continue;
    }
    EXPECT_EQ(V->GetGroupBorderOffsets().Top, 0);
    const Integer H = 8 + std::max(gxTextHeight(V->HeaderFont()), 16);
    EXPECT_EQ(V->HeaderRect(), TRect(1, 0, W - 1, H));
    EXPECT_EQ(V->ItemPanelViewInfo()->Rect().Top, H);
    if (C.Collapsible) {
      EXPECT_EQ(V->HeaderSignRect(), gxRectBounds(W - 1 - 4 - 16, (H - 16) / 2, 16, 16));
      EXPECT_EQ(V->HeaderTextRect().Right, V->HeaderSignRect().Left - 4);
    } else {
      EXPECT_TRUE(V->HeaderSignRect().IsEmpty());
      EXPECT_EQ(V->HeaderTextRect().Right, W - 1);
    }
  }
}

// As the pane grows shorter the reflections move into the overflow panel one at a time, the last first;
// the pane always fills the client height exactly and the item panel never goes below its minimum.
TEST_F(NavBarNavPane, ReflectionsMoveIntoTheOverflowPanelAsTheHeightShrinks) {
  std::vector<std::string> ASeen;
  for (Integer AHeight = 400; AHeight >= 150; AHeight -= 5) {
    SetHeight(AHeight);
    TkxNavBarNavigationPaneViewInfo* V = Pane();
    SCOPED_TRACE(AHeight);
    const std::string P = Parts();
    if (ASeen.empty() || ASeen.back() != P) ASeen.push_back(P);
    EXPECT_EQ(V->OverflowPanelViewInfo()->Rect().Bottom, V->ClientHeight());
    EXPECT_GE(V->ItemPanelViewInfo()->Rect().Height(), V->ItemPanelViewInfo()->GetMinHeight());
    EXPECT_EQ(V->SplitterRect().Top, V->ItemPanelViewInfo()->Rect().Bottom);
    EXPECT_EQ(V->Groups(0)->Rect(), V->ItemPanelViewInfo()->Rect());
  }
  const std::vector<std::string> AExpected = {
      "Mail Calendar Contacts Tasks Notes |", "Mail Calendar Contacts Tasks | Notes",
      "Mail Calendar Contacts | Tasks Notes", "Mail Calendar | Contacts Tasks Notes",
      "Mail | Calendar Contacts Tasks Notes"};
  EXPECT_EQ(ASeen, AExpected);
}

// MaxVisibleGroups moves groups into the overflow panel whatever the height; with group captions off
// every group is an icon.
TEST_F(NavBarNavPane, OverflowCountAndGroupCaptionsOff) {
  SetHeight(500);
  struct Case {
    Integer MaxVisible;
    Integer Count;
    bool CanDec, CanInc;
    const char* Parts;
  };
  const Case kCases[] = {{-1, 0, false, true, "Mail Calendar Contacts Tasks Notes |"},
                         {3, 2, true, true, "Mail Calendar Contacts | Tasks Notes"},
                         {0, 5, true, false, "| Mail Calendar Contacts Tasks Notes"}};
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.MaxVisible);
    NavBar->OptionsView()->NavigationPane()->SetMaxVisibleGroups(C.MaxVisible);
    EXPECT_EQ(NavBar->NavigationPaneOverflowPanelItemCount(), C.Count);
    EXPECT_EQ(NavBar->CanDecNavigationPaneOverflowPanelItemCount(), C.CanDec);
    EXPECT_EQ(NavBar->CanIncNavigationPaneOverflowPanelItemCount(), C.CanInc);
    EXPECT_EQ(Parts(), C.Parts);
  }
  // One step each way from three reflections; more buttons up to all of them clears the limit.
  NavBar->OptionsView()->NavigationPane()->SetMaxVisibleGroups(3);
  NavBar->DoIncNavigationPaneOverflowPanelItemCount();
  EXPECT_EQ(NavBar->OptionsView()->NavigationPane()->MaxVisibleGroups(), 2);
  NavBar->DoDecNavigationPaneOverflowPanelItemCount();
  NavBar->DoDecNavigationPaneOverflowPanelItemCount();
  NavBar->DoDecNavigationPaneOverflowPanelItemCount();
  EXPECT_EQ(NavBar->OptionsView()->NavigationPane()->MaxVisibleGroups(), -1);
  NavBar->OptionsView()->Common()->SetShowGroupCaptions(false);
  EXPECT_EQ(Parts(), "| Mail Calendar Contacts Tasks Notes");
  EXPECT_FALSE(NavBar->CanIncNavigationPaneOverflowPanelItemCount());
  EXPECT_EQ(Pane()->OverflowPanelViewInfo()->Rect().Top, Pane()->SplitterRect().Bottom);
}

// Icons that fit are right-aligned against the chevron; the others have no place (the menu lists them).
TEST_F(NavBarNavPane, OverflowIconsRightAlignedTheRestLeftOut) {
  NavBar->OptionsView()->NavigationPane()->SetMaxVisibleGroups(0);
  for (Integer AWidth : {200, 80}) {
    SCOPED_TRACE(AWidth);
    NavBar->SetWidth(AWidth + NavBar->Width() - NavBar->ClientWidth());
    Pump();
    TkxNavBarOverflowPanelViewInfo* O = Pane()->OverflowPanelViewInfo();
    const Integer W = 16 + 2 * 3, AArea = O->SignRect().Left - 1;
    const Integer AVisible = std::min(AArea / W, 5);
    ASSERT_EQ(O->VisibleItemCount(), AVisible);
    EXPECT_EQ(O->SignRect(), TRect(AWidth - 1 - 18, O->Rect().Top + 1, AWidth - 1, O->Rect().Bottom - 1));
    for (Integer I = 0; I < O->ItemCount(); ++I) {
      SCOPED_TRACE(I);
      if (I < AVisible) {
        EXPECT_EQ(O->Items(I).SelectionRect.Right, O->SignRect().Left - W * (AVisible - 1 - I));
        EXPECT_EQ(O->Items(I).SelectionRect.Width(), W);
        EXPECT_EQ(O->Items(I).Rect.Width(), 16);
        EXPECT_EQ(O->GetItemIndexAtPos(Center(O->Items(I).SelectionRect)), I);
      } else
        EXPECT_TRUE(O->Items(I).SelectionRect.IsEmpty());
    }
  }
}

// Collapsed, the pane is as wide as its collapsed width; the strip's bar holds the caption above the links
// drawn as vertical buttons, flush with the bottom, and links that do not fit go from the end.
TEST_F(NavBarNavPane, CollapsedStripDropsItemsFromTheEnd) {
  NavBar->OptionsBehavior()->NavigationPane()->SetCollapsible(true);
  NavBar->OptionsBehavior()->NavigationPane()->SetCollapsed(true);
  NavBar->CheckCollapseState();
  Pump();
  TkxNavBarNavigationPaneViewInfo* V = Pane();
  EXPECT_EQ(NavBar->Width(), V->GetNavBarCollapsedWidth());
  EXPECT_EQ(V->GetHeaderSignDirection(), dirRight);
  TkxNavBarItemPanelViewInfo* P = V->ItemPanelViewInfo();
  ASSERT_TRUE(P->IsCollapseMode());
  EXPECT_EQ(P->GetCollapseBarText(), u"Navigation Pane");
  EXPECT_EQ(V->OverflowPanelViewInfo()->VisibleItemCount(), 0);
  std::vector<Integer> ACounts;
  for (Integer AHeight : {600, 450, 350, 300}) {
    SetHeight(AHeight);
    V = Pane();
    P = V->ItemPanelViewInfo();
    SCOPED_TRACE(AHeight);
    ACounts.push_back(P->ItemCount());
    EXPECT_EQ(P->CollapseBarRect().Top, P->Rect().Top);
    EXPECT_GE(P->CollapseBarRect().Height(), P->GetMinHeight());
    Integer Y = P->CollapseBarRect().Bottom;
    for (Integer I = 0; I < P->ItemCount(); ++I) {
      EXPECT_EQ(P->Items(I).Rect.Top, Y);
      EXPECT_EQ(P->Items(I).ItemLink, NavBar->Groups()->Items(0)->Links(I));
      EXPECT_EQ(V->GetLinkAtPos(Center(P->Items(I).Rect)), P->Items(I).ItemLink);
      Y = P->Items(I).Rect.Bottom;
    }
    EXPECT_EQ(Y, P->Rect().Bottom);
  }
  EXPECT_TRUE(std::is_sorted(ACounts.rbegin(), ACounts.rend())) << testing::PrintToString(ACounts);
  EXPECT_EQ(ACounts.front(), 3);
  EXPECT_LT(ACounts.back(), 3);
  NavBar->OptionsView()->NavigationPane()->SetShowActiveGroupCaptionWhenCollapsed(true);
  EXPECT_EQ(Pane()->ItemPanelViewInfo()->GetCollapseBarText(), u"Mail");
}

// A pane aligned right expands to the left: its sign points right while expanded, left while collapsed,
// and the grip of an inner pane would sit at the bottom left.
TEST_F(NavBarNavPane, RightAlignedPaneSignAndGripCorner) {
  struct Case {
    TAlign Align;
    bool Collapsed;
    TgxDirection Expand, Sign;
    TkxCorner Corner;
  };
  const Case kCases[] = {{alNone, false, dirRight, dirLeft, coBottomRight},
                         {alNone, true, dirRight, dirRight, coBottomRight},
                         {alRight, false, dirLeft, dirRight, coBottomLeft},
                         {alRight, true, dirLeft, dirLeft, coBottomLeft}};
  NavBar->OptionsBehavior()->NavigationPane()->SetCollapsible(true);
  for (const Case& C : kCases) {
    SCOPED_TRACE(testing::Message() << C.Align << C.Collapsed);
    NavBar->SetAlign(C.Align);
    NavBar->OptionsBehavior()->NavigationPane()->SetCollapsed(C.Collapsed);
    TkxNavBarNavigationPaneViewInfo* V = Pane();
    EXPECT_EQ(V->GetExpandDirection(), C.Expand);
    EXPECT_EQ(V->GetHeaderSignDirection(), C.Sign);
    EXPECT_EQ(V->GetGripSizeCorner(), C.Corner);
    EXPECT_EQ(V->GetGripSize(), 0);
    EXPECT_TRUE(V->SizeGripRect().IsEmpty());
  }
}

// The splitter asks for one more icon below its middle plus a reflection's height, one fewer above its
// middle less that height.
TEST_F(NavBarNavPane, SplitterThresholds) {
  SetHeight(500);
  TkxNavBarNavigationPaneViewInfo* V = Pane();
  const Integer S = V->SplitterRect().Top + V->GetSplitterHeight() / 2;
  const Integer R = V->Groups(1)->Rect().Height();
  struct Case {
    Integer dY;
    bool Inc, Dec;
  };
  for (const Case C : {Case{0, false, false}, Case{R, false, false}, Case{R + 1, true, false},
                       Case{-R, false, false}, Case{-R - 1, false, true}}) {
    SCOPED_TRACE(C.dY);
    const TPoint P{10, S + C.dY};
    EXPECT_EQ(V->IsPtIncNavigationPaneOverflowPanelItemCount(P), C.Inc);
    EXPECT_EQ(V->IsPtDecNavigationPaneOverflowPanelItemCount(P), C.Dec);
  }
  Integer AMinor = 0;
  EXPECT_EQ(V->GetPartAtPos(Center(V->SplitterRect()), AMinor), nppSplitter);
  EXPECT_EQ(V->GetPartAtPos(Center(V->OverflowPanelViewInfo()->SignRect()), AMinor), nppOverflowPanelSign);
  EXPECT_EQ(V->GetPartAtPos(Center(V->Groups(1)->CaptionRect()), AMinor), nppNone);
}

// A link dropped on the active group's reflection goes to the top of the active group's links.
TEST_F(NavBarNavPane, DropOnTheActiveGroupsReflection) {
  SetHeight(500);
  TkxNavBarNavigationPaneViewInfo* V = Pane();
  TkxNavBarGroupViewInfo* AReflection = V->Groups(1);
  ASSERT_EQ(AReflection->Group(), NavBar->ActiveGroup());
  TkxNavBarGroupViewInfo* AGroupInfo = nullptr;
  TkxNavBarLinkViewInfo *AAfter = nullptr, *ABefore = nullptr;
  EXPECT_EQ(V->GetViewInfoAtDragPosition(Center(AReflection->CaptionRect()), AGroupInfo, AAfter, ABefore), 0);
  EXPECT_EQ(AGroupInfo, V->Groups(0));
  EXPECT_EQ(AAfter, nullptr);
  ASSERT_NE(ABefore, nullptr);
  EXPECT_EQ(ABefore->Link(), NavBar->ActiveGroup()->Links(0));
  // Another group's reflection keeps the ordinary answer.
  V->GetViewInfoAtDragPosition(Center(V->Groups(2)->CaptionRect()), AGroupInfo, AAfter, ABefore);
  EXPECT_EQ(AGroupInfo, V->Groups(2));
}

class NavBarNavPaneController : public NavBarNavPane {};

// The overflow icon comes before the chevron, the header sign and the splitter; the strip's links before
// its bar. The states: the active group's icon is checked (hot-checked under the mouse), a held part is
// pressed only while hot, a hot part is hot only while nothing is held.
TEST_F(NavBarNavPaneController, PartsUnderTheMouseAndTheirStates) {
  SetHeight(500);
  NavBar->OptionsBehavior()->NavigationPane()->SetCollapsible(true);
  NavBar->OptionsView()->NavigationPane()->SetMaxVisibleGroups(2);
  NavBar->SetActiveGroup(NavBar->Groups()->Items(4));
  TkxNavBarNavigationPaneViewInfo* V = Pane();
  TkxNavBarOverflowPanelViewInfo* O = V->OverflowPanelViewInfo();
  ASSERT_EQ(O->ItemCount(), 3);
  EXPECT_EQ(Ctl()->GetPartAtPos(Center(O->Items(2).SelectionRect)), kxNavBarPart(nppOverflowPanelItem, 2));
  EXPECT_EQ(Ctl()->GetPartAtPos(Center(O->SignRect())), kxNavBarPart(nppOverflowPanelSign, -1));
  EXPECT_EQ(Ctl()->GetPartAtPos(Center(V->HeaderSignRect())), kxNavBarPart(nppHeaderSign, -1));
  EXPECT_EQ(Ctl()->GetPartAtPos(Center(V->SplitterRect())), kxNavBarPart(nppSplitter, -1));
  EXPECT_EQ(Ctl()->GetPartAtPos(Center(V->Groups(1)->CaptionRect())), kxNavBarNullPart);
  const TkxNavBarPart AIcon = kxNavBarPart(nppOverflowPanelItem, 0),
                      AActive = kxNavBarPart(nppOverflowPanelItem, 2);
  const TkxNavBarPart ASign = kxNavBarPart(nppHeaderSign, -1);
  struct Case {
    TkxNavBarPart Hot, Pressed;
    TkxNavPanePartState Icon, ActiveIcon, Sign;
  };
  const Case kCases[] = {{kxNavBarNullPart, kxNavBarNullPart, oisNormal, oisChecked, oisNormal},
                         {AIcon, kxNavBarNullPart, oisHot, oisChecked, oisNormal},
                         {AIcon, AIcon, oisPressed, oisChecked, oisNormal},
                         {ASign, AIcon, oisNormal, oisChecked, oisNormal},
                         {AActive, kxNavBarNullPart, oisNormal, oisHotCheck, oisNormal},
                         {AActive, AActive, oisNormal, oisHotCheck, oisNormal},
                         {AActive, ASign, oisNormal, oisChecked, oisNormal},
                         {ASign, ASign, oisNormal, oisChecked, oisPressed}};
  for (const Case& C : kCases) {
    SCOPED_TRACE(testing::Message() << C.Hot.MajorPartIndex << C.Hot.MinorPartIndex << "/"
                                    << C.Pressed.MajorPartIndex << C.Pressed.MinorPartIndex);
    Ctl()->SetHotPart(C.Hot);
    Ctl()->SetPressedPart(C.Pressed);
    EXPECT_EQ(Ctl()->GetNavPanePartState(AIcon), C.Icon);
    EXPECT_EQ(Ctl()->GetNavPanePartState(AActive), C.ActiveIcon);
    EXPECT_EQ(Ctl()->GetNavPanePartState(ASign), C.Sign);
  }
  Ctl()->SetPressedPart(kxNavBarNullPart);
  Ctl()->SetDroppedDownPart(kxNavBarPart(nppOverflowPanelSign, -1));
  EXPECT_EQ(Ctl()->GetNavPanePartState(kxNavBarPart(nppOverflowPanelSign, -1)), oisDroppedDown);
}

// A click on the header sign collapses the pane to its collapsed width; another brings back the width it
// had. A click on an icon makes its group the active one.
TEST_F(NavBarNavPaneController, HeaderSignCollapsesAndExpandsAndIconsActivate) {
  SetHeight(500);
  NavBar->OptionsBehavior()->NavigationPane()->SetCollapsible(true);
  Pump();
  const Integer AWidth = NavBar->Width();
  Click(Center(Pane()->HeaderSignRect()));
  EXPECT_TRUE(NavBar->IsCollapsed());
  EXPECT_EQ(NavBar->Width(), Pane()->GetNavBarCollapsedWidth());
  EXPECT_EQ(NavBar->OriginalWidth(), AWidth);
  EXPECT_TRUE(Pane()->ItemPanelViewInfo()->IsCollapseMode());
  Click(Center(Pane()->HeaderSignRect()));
  EXPECT_FALSE(NavBar->IsCollapsed());
  EXPECT_EQ(NavBar->Width(), AWidth);
  NavBar->OptionsView()->NavigationPane()->SetMaxVisibleGroups(3);
  Pump();
  ASSERT_EQ(Parts(), "Mail Calendar Contacts | Tasks Notes");
  Click(Center(Pane()->OverflowPanelViewInfo()->Items(1).SelectionRect));
  EXPECT_EQ(StringToUTF8(NavBar->ActiveGroup()->Caption()), "Notes");
}

// Widths asked of the nav bar: a collapsed pane stays collapsed below its least expanded width and expands
// at any other width; an expanded collapsible pane collapses below it, one that cannot collapse keeps it.
TEST_F(NavBarNavPaneController, WidthRulesWhileDraggingTheEdge) {
  NavBar->OptionsBehavior()->NavigationPane()->SetCollapsible(true);
  Pump();
  const Integer C = Pane()->GetNavBarCollapsedWidth(), M = Pane()->GetNavBarMinExpandedWidth();
  struct Case {
    bool Collapsible, Collapsed;
    Integer Asked, Width;
    bool CollapsedAfter;
  };
  const Case kCases[] = {{true, true, M - 1, C, true},  {true, true, M, M, false},
                         {true, true, 150, 150, false}, {true, false, M - 1, C, true},
                         {true, false, M, M, false},    {false, false, M - 1, M - 1, false}};
  for (const Case& K : kCases) {
    SCOPED_TRACE(testing::Message() << K.Collapsible << K.Collapsed << " " << K.Asked);
    NavBar->OptionsBehavior()->NavigationPane()->SetCollapsible(true);
    Collapse(K.Collapsed);
    NavBar->OptionsBehavior()->NavigationPane()->SetCollapsible(K.Collapsible);
    NavBar->SetWidth(K.Asked);
    NavBar->CheckCollapseState();
    EXPECT_EQ(NavBar->Width(), K.Width);
    EXPECT_EQ(NavBar->IsCollapsed(), K.CollapsedAfter);
    NavBar->OptionsBehavior()->NavigationPane()->SetCollapsible(true);
    Collapse(false);
    NavBar->SetWidth(200);
  }
}

// Dragging the splitter one reflection's height up shows one more reflection; as far down, one fewer.
TEST_F(NavBarNavPaneController, SplitterDragMovesOneGroupPerStep) {
  SetHeight(500);
  NavBar->OptionsView()->NavigationPane()->SetMaxVisibleGroups(3);
  Pump();
  const TPoint AStart = Center(Pane()->SplitterRect());
  const Integer R = Pane()->Groups(1)->Rect().Height();
  Press(AStart);
  MoveTo(TPoint{AStart.X, AStart.Y - R - 2});
  EXPECT_EQ(NavBar->OptionsView()->NavigationPane()->MaxVisibleGroups(), 4);
  EXPECT_EQ(Parts(), "Mail Calendar Contacts Tasks | Notes");
  const TPoint AMiddle = Center(Pane()->SplitterRect());
  MoveTo(TPoint{AStart.X, AMiddle.Y + R + 2});
  EXPECT_EQ(NavBar->OptionsView()->NavigationPane()->MaxVisibleGroups(), 3);
  Release(TPoint{AStart.X, AMiddle.Y + R + 2});
  EXPECT_EQ(Parts(), "Mail Calendar Contacts | Tasks Notes");
}

// A link of the collapsed strip is clicked as a link of the nav bar.
TEST_F(NavBarNavPaneController, CollapsedLinkClick) {
  SetHeight(500);
  NavBar->OptionsBehavior()->NavigationPane()->SetCollapsible(true);
  Collapse(true);
  TkxNavBarItemLink* AClicked = nullptr;
  NavBar->OnLinkClick = [&](TObject*, TkxNavBarItemLink* ALink) { AClicked = ALink; };
  TkxNavBarItemPanelViewInfo* P = Pane()->ItemPanelViewInfo();
  ASSERT_EQ(P->ItemCount(), 3);
  Click(Center(P->Items(1).Rect));
  EXPECT_EQ(AClicked, NavBar->Groups()->Items(0)->Links(1));
  // The bar opens the popup (closed again from inside its loop) and clicks no link.
  AClicked = nullptr;
  bool AOpened = false;
  KxHeadlessSetIdleHandler([&] {
    AOpened = Ctl()->PopupControl() && Ctl()->PopupControl()->IsVisible();
    Ctl()->ClosePopupControl();
  });
  Click(Center(P->CollapseBarRect()));
  KxHeadlessSetIdleHandler(nullptr);
  EXPECT_TRUE(AOpened);
  EXPECT_EQ(AClicked, nullptr);
}

// The chevron's menu: more and fewer buttons enabled as the count allows, a check entry per group that
// shows or hides it, and after a line the groups whose icons did not fit, the active one checked.
TEST_F(NavBarNavPaneController, ChevronMenuEntriesStatesAndClicks) {
  SetHeight(500);
  NavBar->SetWidth(80);
  NavBar->OptionsView()->NavigationPane()->SetMaxVisibleGroups(1);
  NavBar->SetActiveGroup(NavBar->Groups()->Items(4));
  TkxNavBarNavigationPaneViewInfo* V = Pane();
  ASSERT_EQ(V->OverflowPanelViewInfo()->ItemCount(), 4);
  ASSERT_EQ(V->OverflowPanelViewInfo()->VisibleItemCount(), 2);
  V->DoUpdatePopupMenu();
  TMenuItem* ARoot = V->PopupMenu()->Items();
  std::string AEntries;
  for (Integer I = 0; I < ARoot->Count(); ++I) {
    TMenuItem* AItem = ARoot->Items(I);
    AEntries += StringToUTF8(AItem->Caption()) + (AItem->Enabled() ? "" : " (off)") +
                (AItem->Checked() ? " (checked)" : "") + "; ";
  }
  EXPECT_EQ(AEntries, "Show &More Buttons; Show &Fewer Buttons; &Add or Remove Buttons; -; Tasks; "
                      "Notes (checked); ");
  ARoot->Items(4)->Click();
  EXPECT_EQ(StringToUTF8(NavBar->ActiveGroup()->Caption()), "Tasks");
  TMenuItem* AAddRemove = ARoot->Items(2);
  ASSERT_EQ(AAddRemove->Count(), 5);
  EXPECT_TRUE(AAddRemove->Items(1)->Checked());
  AAddRemove->Items(1)->Click();
  EXPECT_FALSE(NavBar->Groups()->Items(1)->Visible());
  V = Pane();
  V->DoUpdatePopupMenu();
  ARoot = V->PopupMenu()->Items();
  EXPECT_FALSE(ARoot->Items(2)->Items(1)->Checked());
  ARoot->Items(0)->Click();
  EXPECT_EQ(NavBar->OptionsView()->NavigationPane()->MaxVisibleGroups(), 2);
  NavBar->OptionsView()->NavigationPane()->SetMaxVisibleGroups(-1);
  V = Pane();
  V->DoUpdatePopupMenu();
  EXPECT_FALSE(V->PopupMenu()->Items()->Items(0)->Enabled());
  EXPECT_TRUE(V->PopupMenu()->Items()->Items(1)->Enabled());
}

} // namespace
