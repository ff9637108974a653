// Tab and button view infos: a tab's caption placed by its alignment, close buttons shown on hover (and the
// caption then not shifted), custom buttons a tab refuses or that are disabled, multi-selection by Ctrl,
// a caption cut short, the new-tab pseudo-tab, and the hit test over tabs and their buttons.
#include <gtest/gtest.h>

#include "tests/ui/pagecontrol/PCTestSupport.h"

using namespace pctest;

namespace {

class ViewInfos : public PageControlTest {
 protected:
  TTestTabControl* Make(Integer ACount) {
    TTestTabControl* C = MakeControl();
    C->AddTabs(ACount);
    return C;
  }
  static TgxTabViewInfo* Tab(TTestTabControl* C, Integer I) { return C->ViewInfo()->TabViewInfos(I); }
};

TEST_F(ViewInfos, CaptionAlignment) {
  Sizes().DefaultTabWidth = 100;
  TTestTabControl* C = Make(1);
  TgxCustomTabControlProperties* P = C->Properties();
  P->Tabs()->SetStrings(0, u"Wxyz");
  const Integer W = TextSize(Tab(C, 0), u"Wxyz").cx;
  ASSERT_GT(W, 0);
  ASSERT_LT(W, 100);
  struct Case {
    TAlignment Alignment;
    Integer Start;
  };
  const Case kCases[] = {{taLeftJustify, 0}, {taRightJustify, 100 - W}, {taCenter, (100 - W) / 2}};
  for (const Case& K : kCases) {
    P->SetTabCaptionAlignment(K.Alignment);
    EXPECT_EQ(Tab(C, 0)->TextRect().Left - Tab(C, 0)->GetFullRect().Left, K.Start) << K.Alignment;
    EXPECT_EQ(Tab(C, 0)->TextRect().Width(), W);
    EXPECT_FALSE(Tab(C, 0)->IsTextTooLong());
  }
  // A caption too long for its tab is cut short inside it.
  Sizes().DefaultTabWidth = 12;
  C->RequestLayout();
  EXPECT_TRUE(Tab(C, 0)->IsTextTooLong());
  EXPECT_GT(Tab(C, 0)->TextRect().Width(), 0);
  EXPECT_LE(Tab(C, 0)->TextRect().Width(), 12);
}

TEST_F(ViewInfos, CloseButtonOnHover) {
  Sizes().DefaultTabWidth = 100;
  TTestTabControl* C = Make(3);
  TgxCustomTabControlProperties* P = C->Properties();
  P->SetTabCaptionAlignment(taRightJustify);
  P->SetCloseButtonMode(cbmActiveAndHoverTabs);
  TgxCustomTabControlViewInfo* V = C->ViewInfo();
  EXPECT_EQ(Tab(C, 0)->ButtonsCount(), 1); // the active tab
  EXPECT_EQ(Tab(C, 1)->ButtonsCount(), 0);
  const Integer Layouts = C->Layouts;
  V->SetHotTrackTabVisibleIndex(1);
  EXPECT_EQ(C->Layouts, Layouts); // no layout for the hover
  ASSERT_EQ(Tab(C, 1)->ButtonsCount(), 1);
  TgxPCTabCloseButtonViewInfo* Close = Tab(C, 1)->CloseButtonInfo();
  ASSERT_NE(Close, nullptr);
  // The button at the tab's end (16 wide), the caption at the content's start: no alignment shift.
  EXPECT_EQ(Close->AbsoluteBounds().Right, Tab(C, 1)->GetFullRect().Right);
  EXPECT_EQ(Close->AbsoluteBounds().Width(), 16);
  EXPECT_EQ(Tab(C, 1)->TextRect().Left, Tab(C, 1)->GetFullRect().Left);

  // The hit test finds the button on the tab.
  TgxCustomTabControlHitTest* H = C->Controller()->HitTest();
  H->Update(TShiftState(), gxRectCenter(Close->AbsoluteBounds()));
  EXPECT_TRUE(H->HitAtTab());
  EXPECT_TRUE(H->HitAtTabCloseButton());
  EXPECT_EQ(H->HitObject(), Close);
  EXPECT_EQ(H->HitTab(), Tab(C, 1));

  V->SetHotTrackTabVisibleIndex(-1);
  EXPECT_EQ(Tab(C, 1)->ButtonsCount(), 0);
  EXPECT_EQ(H->HitObject(), nullptr); // the button went and the hit test forgot it
  H->Update(TShiftState(), TPoint(150, 5));
  EXPECT_TRUE(H->HitAtTab());
  EXPECT_FALSE(H->HitAtTabButton());
  EXPECT_EQ(H->HitTab(), Tab(C, 1));
}

TEST_F(ViewInfos, CustomButtonsOnTabs) {
  Sizes().DefaultTabWidth = 100;
  TTestTabControl* C = Make(2);
  TgxCustomTabControlProperties* P = C->Properties();
  Integer Clicks = 0;
  P->BeginUpdate();
  P->CustomButtons()->SetMode(cbmEveryTab);
  TgxPCButton* B = P->CustomButtons()->Buttons()->Add();
  B->SetPosition(pcbpTabs);
  B->OnCanShow = [](TgxPCButton*, Integer ATabIndex, bool& ACanShow) { ACanShow = ATabIndex != 1; };
  B->OnClick = [&](TObject*) { ++Clicks; };
  P->EndUpdate();
  ASSERT_EQ(Tab(C, 0)->ButtonsCount(), 1);
  EXPECT_EQ(Tab(C, 1)->ButtonsCount(), 0);
  TgxPCCustomTabButtonViewInfo* Button = Tab(C, 0)->ButtonInfos()->Items(0);
  Button->Click();
  EXPECT_EQ(Clicks, 1);
  B->SetEnabled(false);
  Button = Tab(C, 0)->ButtonInfos()->Items(0);
  EXPECT_EQ(Button->State(), nbsDisabled);
  Button->Click();
  EXPECT_EQ(Clicks, 1);
  // Not in the header.
  EXPECT_EQ(C->ViewInfo()->NavigatorButtonInfoCount(), 0);
}

TEST_F(ViewInfos, MultiSelection) {
  Sizes().MultiSelection = true;
  TTestTabControl* C = Make(3);
  TgxCustomTabControlProperties* P = C->Properties();
  P->SetMultiSelect(true);
  Tab(C, 2)->Select(true);
  EXPECT_TRUE(P->Tabs()->Tabs(2)->Selected());
  EXPECT_EQ(P->TabIndex(), 0);
  Tab(C, 2)->Select(true);
  EXPECT_FALSE(P->Tabs()->Tabs(2)->Selected());
  Tab(C, 0)->Select(true); // the main tab deselects all
  EXPECT_EQ(P->TabIndex(), -1);
  Tab(C, 1)->Select(false);
  EXPECT_EQ(P->TabIndex(), 1);
  // Without multi-selection only the selected tab can be marked selected.
  P->SetMultiSelect(false);
  P->Tabs()->Tabs(2)->SetSelected(true);
  EXPECT_FALSE(P->Tabs()->Tabs(2)->Selected());
  P->Tabs()->Tabs(1)->SetSelected(true);
  EXPECT_TRUE(P->Tabs()->Tabs(1)->Selected());
}

TEST_F(ViewInfos, NewTabPseudoTab) {
  TTestTabControl* C = Make(2);
  TgxCustomTabControlProperties* P = C->Properties();
  P->SetCloseButtonMode(cbmEveryTab);
  P->SetNewButtonMode(nbmTab);
  ASSERT_EQ(C->ViewInfo()->TabsViewInfoCount(), 3);
  TgxTabViewInfo* New = Tab(C, 2);
  EXPECT_EQ(New->ClassType(), TgxPCNewButtonViewInfo::StaticClass());
  EXPECT_EQ(New->ButtonsCount(), 0);
  EXPECT_FALSE(New->IsVisibleForGoDialog());
  EXPECT_FALSE(New->CanDrag());
  EXPECT_FALSE(New->CanSelect());
  EXPECT_EQ(P->Tabs()->Count(), 2);
  Integer Created = -1;
  P->OnNewTabCreate = [&](TObject*, Integer AIndex) { Created = AIndex; };
  New->Click(TShiftState());
  EXPECT_EQ(Created, 2);
  EXPECT_EQ(P->Tabs()->Count(), 3);
  EXPECT_EQ(P->TabIndex(), 2);
  EXPECT_EQ(C->ViewInfo()->TabsViewInfoCount(), 4);
  EXPECT_EQ(C->ViewInfo()->MainTabVisibleIndex(), 2);
  // A click on a tab goes to the controller.
  Tab(C, 1)->Click(TShiftState());
  EXPECT_EQ(C->Controller()->Clicks, std::vector<Integer>{1});
}

TEST_F(ViewInfos, HotTracking) {
  Sizes().DefaultTabWidth = 100;
  Sizes().RowWidth = 250;
  TTestTabControl* C = Make(4);
  TgxCustomTabControlProperties* P = C->Properties();
  TgxCustomTabControlViewInfo* V = C->ViewInfo();
  P->SetHotTrack(true);
  P->SetCloseButtonMode(cbmActiveAndHoverTabs);
  auto Move = [&](Integer X, Integer Y) {
    C->Controller()->MousePos = TPoint(X, Y);
    V->SynchronizeHotTrackStates(TShiftState());
  };
  Move(150, 5);
  EXPECT_EQ(V->HotTrackTabVisibleIndex(), 1);
  ASSERT_NE(Tab(C, 1)->CloseButtonInfo(), nullptr);
  const TPoint OnClose = gxRectCenter(Tab(C, 1)->CloseButtonInfo()->AbsoluteBounds());
  Move(OnClose.X, OnClose.Y);
  ASSERT_EQ(V->HotTrackTabButton(), Tab(C, 1)->CloseButtonInfo());
  EXPECT_EQ(V->HotTrackTabButton()->State(), nbsHotTrack);
  Move(150, 100); // over the page
  EXPECT_EQ(V->HotTrackTabVisibleIndex(), -1);
  EXPECT_EQ(V->HotTrackTabButton(), nullptr);
  EXPECT_EQ(Tab(C, 1)->ButtonsCount(), 0);
  // Disabled tabs, a disabled control and a drag in progress are never hot.
  P->Tabs()->Tabs(1)->SetEnabled(false);
  Move(150, 5);
  EXPECT_EQ(V->HotTrackTabVisibleIndex(), -1);
  Move(50, 5);
  EXPECT_EQ(V->HotTrackTabVisibleIndex(), 0);
  C->Enabled = false;
  Move(50, 5);
  EXPECT_EQ(V->HotTrackTabVisibleIndex(), -1);
  C->Enabled = true;
  C->DragState = ddsInProcess;
  Move(50, 5);
  EXPECT_EQ(V->HotTrackTabVisibleIndex(), -1);
}

} // namespace
