// Tab containers: panels dropped onto each other's client area gather as tabs at the bottom, the strip and
// border go with the last but one valid child, a container dropped on another hands over its tabs in
// order, the next (else the previous) tab takes over from a removed active one, tabs are dragged out only
// once the mouse leaves them, the middle button and the close buttons, the old stream name of the tab side,
// the tab-shaped selections of the container's zones, the strip taking the mouse from a form designer, and
// the tab painter a dock painter names.
#include <gtest/gtest.h>

#include <vector>

#include "platform/runtime/ObjectText.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/Streams.h"
#include "tests/ui/docking/DockTestSupport.h"
#include "ui/docking/kxDockPanel.h"
#include "ui/docking/kxDockingManager.h"
#include "ui/docking/kxTabContainer.h"
#include "ui/docking/kxTabContainerZones.h"
#include "ui/pagecontrol/gxPCPaintersFlat.h"
#include "ui/pagecontrol/gxPCViewInfos.h"

namespace {

using namespace docktest;

class TabContainer : public DockFixture {
 protected:
  // Panels docked as tabs of one container on the root's left side, in the order given (a drop on a tab's
  // panel inserts after it).
  TkxTabContainerDockSite* MakeTabs(std::vector<TTestPanel*> APanels) {
    APanels[0]->DockTo(Root, dtLeft, -1);
    for (size_t I = 1; I < APanels.size(); ++I)
      APanels[I]->DockTo(APanels[I - 1], dtClient, -1);
    return dynamic_cast<TkxTabContainerDockSite*>(APanels[0]->ParentDockControl());
  }
  static std::vector<TkxCustomDockControl*> ChildrenOf(TkxCustomDockControl* C) {
    std::vector<TkxCustomDockControl*> R;
    for (Integer I = 0; I < C->ChildCount(); ++I)
      R.push_back(C->Children(I));
    return R;
  }
  // A mouse message at a point of the control's window (window coordinates).
  static void Mouse(TkxCustomDockControl* C, UINT AMsg, const TPoint& AWindowPoint, WPARAM AKeys = 0) {
    const TPoint P = C->ScreenToClient(C->WindowToScreen(AWindowPoint));
    SendMessageW(C->Handle(), AMsg, AKeys,
                 static_cast<LPARAM>(MAKELONG(static_cast<Word>(P.X), static_cast<Word>(P.Y))));
  }
  static TPoint Centre(const TRect& R) { return TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2); }
};

TEST_F(TabContainer, PanelsDroppedOnEachOtherShareTabsAtTheBottom) {
  ShowForm();
  TTestPanel *A = MakePanel(u"Alpha"), *B = MakePanel(u"Beta");
  TkxTabContainerDockSite* T = MakeTabs({A, B});
  ASSERT_NE(T, nullptr);
  EXPECT_EQ(ChildrenOf(T), (std::vector<TkxCustomDockControl*>{A, B}));
  EXPECT_EQ(T->DockType(), dtLeft);
  EXPECT_EQ(T->TabsProperties()->TabPosition(), tpBottom);
  EXPECT_TRUE(T->HasTabs());
  EXPECT_TRUE(T->HasBorder());
  EXPECT_EQ(T->Caption(), T->ActiveChild()->Caption());
  // The strip lies along the bottom of the window, below the children.
  const TRect S = T->TabsRect();
  EXPECT_GT(S.Top, T->Height() / 2);
  EXPECT_LE(S.Bottom, T->Height());
  EXPECT_GE(S.Top, B->Top() + B->Height());
  for (Integer I = 0; I < 2; ++I)
    EXPECT_TRUE(S.Contains(Centre(T->TabsRects(I)))) << I;

  // One valid child left: no strip, no border, and the child fills the container.
  B->SetVisible(false);
  EXPECT_FALSE(T->HasTabs());
  EXPECT_FALSE(T->HasBorder());
  EXPECT_FALSE(T->HasCaption());
  EXPECT_EQ(T->ActiveChild(), A);
  EXPECT_EQ(A->Height(), T->ClientHeight());
  B->SetVisible(true);
  EXPECT_TRUE(T->HasTabs());
}

TEST_F(TabContainer, ADroppedContainerHandsOverItsTabsInOrder) {
  ShowForm();
  struct Case {
    Integer Index;
    std::vector<Integer> Order; // of the panels 0..3 in the target afterwards
  };
  // Panels 0 and 1 make the dropped container, 2 and 3 the target.
  const Case kCases[] = {{-1, {2, 3, 0, 1}}, {0, {0, 1, 2, 3}}, {1, {2, 0, 1, 3}}};
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Index);
    TTestPanel* P[4] = {MakePanel(u"P0"), MakePanel(u"P1"), MakePanel(u"P2"), MakePanel(u"P3")};
    P[0]->DockTo(Root, dtLeft, -1);
    P[1]->DockTo(P[0], dtClient, -1);
    P[2]->DockTo(Root, dtRight, -1);
    P[3]->DockTo(P[2], dtClient, -1);
    TkxCustomDockControl* ADropped = P[0]->ParentDockControl();
    auto* ATarget = dynamic_cast<TkxTabContainerDockSite*>(P[2]->ParentDockControl());
    ASSERT_NE(ATarget, nullptr);
    ADropped->DockTo(ATarget, dtClient, C.Index);
    std::vector<TkxCustomDockControl*> AExpected;
    for (Integer I : C.Order)
      AExpected.push_back(P[I]);
    EXPECT_EQ(ChildrenOf(ATarget), AExpected);
    EXPECT_EQ(ATarget->TabRectCount(), 4);
    for (TTestPanel* X : P)
      X->CheckedFree();
    Pump();
  }
}

TEST_F(TabContainer, ARemovedActiveTabHandsOverToTheNextElseThePrevious) {
  ShowForm();
  TTestPanel *A = MakePanel(u"A"), *B = MakePanel(u"B"), *C = MakePanel(u"C"), *D = MakePanel(u"D");
  TkxTabContainerDockSite* T = MakeTabs({A, B, C, D});
  ASSERT_NE(T, nullptr);
  ASSERT_EQ(ChildrenOf(T), (std::vector<TkxCustomDockControl*>{A, B, C, D}));
  T->SetActiveChild(C);
  EXPECT_EQ(T->TabsProperties()->TabIndex(), 2);
  C->UnDock();
  EXPECT_EQ(T->ActiveChild(), D) << "the next one, now at the removed tab's index";
  D->UnDock();
  EXPECT_EQ(T->ActiveChild(), B) << "no next one: the previous one";
  EXPECT_EQ(T->TabsProperties()->TabIndex(), 1);

  // Selecting a tab activates its child.
  T->TabsProperties()->SetTabIndex(0);
  EXPECT_EQ(T->ActiveChild(), A);
  EXPECT_EQ(T->Caption(), String(u"A"));
}

TEST_F(TabContainer, ATabIsDraggedOutOnlyOnceTheMouseLeavesIt) {
  ShowForm();
  TTestPanel *A = MakePanel(u"Alpha"), *B = MakePanel(u"Beta");
  TkxTabContainerDockSite* T = MakeTabs({A, B});
  ASSERT_NE(T, nullptr);
  const TRect ATab = T->TabsRects(1);
  Mouse(T, WM_LBUTTONDOWN, Centre(ATab), MK_LBUTTON);
  EXPECT_EQ(T->ActiveChild(), B) << "a press selects the tab";
  Mouse(T, WM_MOUSEMOVE, TPoint(ATab.Left + 2, ATab.Top + 2), MK_LBUTTON);
  EXPECT_FALSE(T->Controller()->IsDocking()) << "still on the tab";
  Mouse(T, WM_MOUSEMOVE, TPoint(ATab.Left + 2, ATab.Top - 30), MK_LBUTTON);
  EXPECT_TRUE(T->Controller()->IsDocking());
  EXPECT_EQ(T->Controller()->DockingDockControl(), B);
  KxHeadlessKeyDown(VK_ESCAPE);
  KxHeadlessKeyUp(VK_ESCAPE);
  Pump();
  EXPECT_FALSE(T->Controller()->IsDocking());
  EXPECT_EQ(B->ParentDockControl(), T);
}

TEST_F(TabContainer, MiddleButtonAndCloseButtons) {
  ShowForm();
  TTestPanel *A = MakePanel(u"A"), *B = MakePanel(u"B"), *C = MakePanel(u"C");
  TkxTabContainerDockSite* T = MakeTabs({A, B, C});
  ASSERT_NE(T, nullptr);
  // The middle button closes a tab only with its setting.
  Mouse(T, WM_MBUTTONDOWN, Centre(T->TabsRects(0)), MK_MBUTTON);
  EXPECT_TRUE(A->Visible());
  T->TabsProperties()->SetCloseTabWithMiddleClick(true);
  Mouse(T, WM_MBUTTONDOWN, Centre(T->TabsRects(0)), MK_MBUTTON);
  EXPECT_FALSE(A->Visible()) << "its dock control is closed";
  EXPECT_EQ(T->TabRectCount(), 3) << "the tab stays, hidden";
  EXPECT_EQ(T->TabsRects(0), TRect());

  // The container's close: the active child only, or with the option every visible one.
  T->SetActiveChild(B);
  T->Close();
  EXPECT_FALSE(B->Visible());
  EXPECT_TRUE(C->Visible());
  A->SetVisible(true);
  B->SetVisible(true);
  auto O = kxDockingDefaultOptions;
  O.Include(doTabContainerCanClose);
  kxDockingController()->SetOptions(O);
  T->Close();
  for (TTestPanel* P : {A, B, C})
    EXPECT_FALSE(P->Visible()) << StringToUTF8(P->Caption());
}

TEST_F(TabContainer, TheOldStreamNameOfTheTabSideIsRead) {
  struct Case {
    const char16_t* Value;
    TgxTabPosition Position;
  };
  const Case kCases[] = {
      {u"tctpTop", tpTop}, {u"TCTPTOP", tpTop}, {u"tctpBottom", tpBottom}, {u"tctpLeft", tpBottom}};
  for (const Case& C : kCases) {
    SCOPED_TRACE(StringToUTF8(C.Value));
    auto* T = New<TkxTabContainerDockSite>(Form);
    T->TabsProperties()->SetTabPosition(tpLeft);
    auto AText = MakeOwned<TStringStream>(String(u"object T: TkxTabContainerDockSite\n  TabsPosition = ") +
                                          C.Value + u"\n  TabsScroll = False\nend\n");
    auto ABinary = MakeOwned<TBytesStream>();
    ObjectTextToBinary(AText.get(), ABinary.get());
    ABinary->SetPosition(0);
    ABinary->ReadComponent(T);
    EXPECT_EQ(T->TabsProperties()->TabPosition(), C.Position);
    EXPECT_FALSE(T->TabsProperties()->TabsScroll());
    T->Free();
  }
}

TEST_F(TabContainer, ZonesShowATabUnderTheStrip) {
  ShowForm();
  TTestPanel *A = MakePanel(u"Alpha", 300), *B = MakePanel(u"Beta"), *C = MakePanel(u"Gamma");
  TkxTabContainerDockSite* T = MakeTabs({A, B});
  ASSERT_NE(T, nullptr);
  T->UpdateDockZones();
  TkxZoneList* L = T->DockZones();
  std::vector<Integer> ATabZones;
  TkxTabContainerZone* AClient = nullptr;
  for (Integer I = 0; I < L->Count(); ++I) {
    TkxZone* Z = L->Zones(I);
    EXPECT_FALSE(dynamic_cast<TkxTabContainerNewTabZone*>(Z)) << "only with the VS2005 docking style";
    if (auto* TZ = dynamic_cast<TkxTabContainerTabZone*>(Z); TZ && TZ->Owner() == T)
      ATabZones.push_back(TZ->DockIndex());
    else if (auto* CZ = dynamic_cast<TkxTabContainerZone*>(Z); CZ && CZ->Owner() == T)
      AClient = CZ;
  }
  // Registered in child order, found last first.
  EXPECT_EQ(ATabZones, (std::vector<Integer>{1, 0}));
  ASSERT_NE(AClient, nullptr);
  EXPECT_EQ(AClient->DockIndex(), -1);

  // Over a tab, its zone takes the drop at that index.
  TkxZone* Z = T->GetDockZoneAtPos(C, T->WindowToScreen(Centre(T->TabsRects(0))));
  ASSERT_NE(Z, nullptr);
  EXPECT_EQ(Z->DockIndex(), 0);

  // The selection: the body above the strip and a new tab right of the last one.
  const TRect AWhole(0, 0, T->Width(), T->Height());
  TRect ABody, ATab;
  AClient->GetSelectionRects(C, AWhole, ABody, ATab);
  const TRect S = T->TabsRect(), ALast = T->TabsRects(1);
  EXPECT_EQ(ABody, TRect(0, 0, T->Width(), S.Top));
  EXPECT_EQ(ATab.Left, ALast.Right);
  EXPECT_EQ(ATab.Top, S.Top);
  EXPECT_EQ(ATab.Bottom, ALast.Bottom);
  EXPECT_GT(ATab.Width(), 0);

  // A tab starting left of the strip is moved inside it and kept 10 pixels wide.
  struct Fix {
    TRect Tab, Expected;
  };
  const TRect AStrip(10, 50, 100, 70);
  const Fix kFixes[] = {{TRect(0, 50, 5, 70), TRect(10, 50, 20, 70)},
                        {TRect(0, 50, 40, 70), TRect(10, 50, 40, 70)},
                        {TRect(95, 50, 130, 70), TRect(90, 50, 100, 70)},
                        {TRect(30, 50, 60, 70), TRect(30, 50, 60, 70)}};
  for (const Fix& F : kFixes) {
    TRect AStripCopy = AStrip, ATabCopy = F.Tab;
    AClient->CorrectTabRects(AStripCopy, ATabCopy);
    EXPECT_EQ(ATabCopy, F.Expected);
  }
}

// While designing, the container takes the mouse on its tab strip (so a tab can be chosen and dragged) and
// on its caption while the left button is down; elsewhere the designer has it.
TEST_F(TabContainer, WhileDesigningTheStripTakesTheMouse) {
  ShowForm();
  TTestPanel *A = MakePanel(u"Alpha", 300), *B = MakePanel(u"Beta");
  TkxTabContainerDockSite* T = MakeTabs({A, B});
  ASSERT_NE(T, nullptr);
  ASSERT_TRUE(T->HasCaption());
  const TRect S = T->TabsRect(), ACaption = T->CaptionRect();
  struct Case {
    const char* Where;
    TPoint At; // window coordinates
    WPARAM Keys;
    bool Takes;
  };
  const Case kCases[] = {
      {"a tab", Centre(T->TabsRects(1)), 0, true},
      {"the strip past the tabs", TPoint(S.Right - 3, (S.Top + S.Bottom) / 2), 0, true},
      {"the page", T->ClientToWindow(TPoint(T->ClientWidth() / 2, T->ClientHeight() / 2)), MK_LBUTTON, false},
      {"the caption, button up", TPoint(ACaption.Left + 20, (ACaption.Top + ACaption.Bottom) / 2), 0, false},
      {"the caption, button down", TPoint(ACaption.Left + 20, (ACaption.Top + ACaption.Bottom) / 2),
       MK_LBUTTON, true}};
  SetFormDesigning(Form, true);
  auto DesignHit = [&](const TPoint& AWindowPoint, WPARAM AKeys) {
    const TPoint P = T->ScreenToClient(T->WindowToScreen(AWindowPoint));
    return T->Perform(CM_DESIGNHITTEST, AKeys,
                      static_cast<LPARAM>(MAKELONG(static_cast<Word>(P.X), static_cast<Word>(P.Y))));
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Where);
    EXPECT_TRUE(T->IsDesigning());
    EXPECT_EQ(DesignHit(C.At, C.Keys), C.Takes ? 1 : 0);
  }
  // One valid child left: no strip, and its place is the page's.
  B->SetVisible(false);
  EXPECT_EQ(DesignHit(kCases[1].At, 0), 0);
  SetFormDesigning(Form, false);
}

// A dock painter that names a flat tab painter for the default tab style and none for the others; the
// styles it is asked for are kept.
class TTabsNamingPainter : public TkxDockControlPainter {
  KX_CLASS(TTabsNamingPainter, TkxDockControlPainter)
 public:
  TClass GetTabsPainter(Integer AStyle) override {
    Asked.push_back(AStyle);
    return AStyle == gxPCDefaultStyleID ? TgxPCFlatPainter::StaticClass() : nullptr;
  }
  static inline std::vector<Integer> Asked;
};

class TTabsNamingManager : public TkxDockingManager {
  KX_CLASS(TTabsNamingManager, TkxDockingManager)
 public:
  TClass GetActualPainterClass() override { return TTabsNamingPainter::StaticClass(); }
};

// The tabs are drawn by the tab painter the form's dock painter names for their style; when it names none
// (as every painter the program registers does), by the tabs' own choice for the look-and-feel.
TEST_F(TabContainer, TheDockPainterMayNameTheTabPainter) {
  ShowForm();
  TTestPanel *A = MakePanel(u"A"), *B = MakePanel(u"B");
  TkxTabContainerDockSite* T = MakeTabs({A, B});
  ASSERT_NE(T, nullptr);
  auto* ASingle = New<TkxDockPanel>(Form);
  ASingle->SetShowSingleTab(true);
  ASingle->DockTo(Root, dtRight, -1);
  ASSERT_TRUE(ASingle->HasTabs());
  TgxPCPaintersFactory* F = PaintersFactory();
  auto OwnChoice = [&] { return F->GetPainterClass(T->TabsProperties()->GetRealStyle(T->GetLookAndFeel())); };
  const TClass AOwn = OwnChoice();
  ASSERT_NE(AOwn, TgxPCFlatPainter::StaticClass()) << "the flat painter must differ from the tabs' choice";
  EXPECT_EQ(T->TabControlViewInfo()->GetPainter()->ClassType(), AOwn);
  for (TClass APainter :
       {TkxDockControlPainter::StaticClass(), TkxDockControlNETPainter::StaticClass(),
        TkxDockControlOfficePainter::StaticClass(), TkxDockControlXPPainter::StaticClass()}) {
    SCOPED_TRACE(APainter->Name);
    TkxDockControlPainter* P = NewOf<TkxDockControlPainter>(APainter, static_cast<TkxCustomDockControl*>(T));
    for (Integer I = 0; I < F->PainterClassCount(); ++I)
      EXPECT_EQ(P->GetTabsPainter(F->PainterStyleIDs(I)), nullptr) << F->PainterStyleIDs(I);
    P->Free();
  }

  auto* M = New<TTabsNamingManager>(Form);
  kxDockingController()->DoPainterChanged(Form, false);
  TTabsNamingPainter::Asked.clear();
  T->NCChanged(true);
  Pump();
  EXPECT_EQ(T->TabControlViewInfo()->GetPainter()->ClassType(), TgxPCFlatPainter::StaticClass());
  EXPECT_EQ(TTabsNamingPainter::Asked.back(), gxPCDefaultStyleID);
  EXPECT_EQ(ASingle->TabControlViewInfo()->GetPainter()->ClassType(), TgxPCFlatPainter::StaticClass())
      << "a dock panel's own tab";
  // Another style: the painter names none, the tabs choose.
  T->TabsProperties()->SetStyle(F->PainterStyleIDs(F->PainterClassCount() - 1));
  const Integer AStyle = T->TabsProperties()->Style();
  ASSERT_NE(AStyle, gxPCDefaultStyleID);
  Pump();
  EXPECT_EQ(TTabsNamingPainter::Asked.back(), AStyle);
  EXPECT_EQ(T->TabControlViewInfo()->GetPainter()->ClassType(), OwnChoice());
  M->Free();
}

// A custom button on a tab is clicked by a press and release on it; a press on it followed by a move off the
// tab is no drag of the tab.
TEST_F(TabContainer, ATabsOwnButtonIsClickedAndDragsNothing) {
  ShowForm();
  TTestPanel *A = MakePanel(u"Alpha", 300), *B = MakePanel(u"Beta"), *C = MakePanel(u"Gamma");
  TkxTabContainerDockSite* T = MakeTabs({A, B, C});
  ASSERT_NE(T, nullptr);
  int AClicks = 0;
  T->TabsProperties()->CustomButtons()->SetMode(cbmEveryTab);
  TgxPCButton* AButton = T->TabsProperties()->CustomButtons()->Buttons()->Add();
  AButton->SetPosition(pcbpTabs);
  AButton->OnClick = [&](TObject*) { ++AClicks; };
  Pump();
  TkxDockingTabControlViewInfo* V = T->TabControlViewInfo();
  TgxTabViewInfo* ATab = V->TabViewInfos(1);
  TgxPCCustomTabButtonViewInfo* AInfo = nullptr;
  for (Integer I = 0; I < ATab->ButtonsCount(); ++I)
    if (dynamic_cast<TgxPCTabButtonViewInfo*>(ATab->ButtonInfos()->Items(I)))
      AInfo = ATab->ButtonInfos()->Items(I);
  ASSERT_NE(AInfo, nullptr);
  const TPoint P = T->WindowToScreen(Centre(V->ClientToWindowRect(AInfo->GetAbsoluteBounds())));
  Move(P);
  KxHeadlessMouseDown();
  Pump();
  Move(TPoint(P.X, P.Y - 40));
  EXPECT_FALSE(T->Controller()->IsDocking());
  if (T->Controller()->IsDocking()) T->Controller()->FinishDocking();
  KxHeadlessMouseUp();
  Pump();
  EXPECT_EQ(AClicks, 0) << "released off the button";
  Clock.Advance(1000);
  KxHeadlessClick(P.X, P.Y);
  Pump();
  EXPECT_EQ(AClicks, 1);
  EXPECT_EQ(B->ParentDockControl(), T);
}

} // namespace
