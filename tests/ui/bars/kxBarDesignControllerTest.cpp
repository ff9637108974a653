// The bar suite's design controller: the open quick-customization control stands in for the active bar
// control while none is active, and is forgotten as it goes, its own destroy handler still running; the
// hidden bar the quick pop-up lives on; the customization pop-up and its bars lifted above every window
// and let down again.
#include <gtest/gtest.h>

#include "BarControlTestSupport.h"
#include "ui/bars/kxBarDesignController.h"
#include "ui/bars/kxBarDesignPopups.h"
#include "ui/bars/kxBarNavigation.h"
#include "ui/bars/kxBarSubMenu.h"

namespace {

using barstest::BarControlFixture;

class DesignController : public BarControlFixture {};

TEST_F(DesignController, TheQuickControlIsTheActiveBarUntilItGoes) {
  TkxBarDesignController* D = BarDesignController();
  ASSERT_NE(D, nullptr);
  TkxBarNavigationController* Nav = kxBarNavigationController();
  ASSERT_NE(Nav, nullptr);
  kxBarSetActiveBarControl(nullptr);
  EXPECT_EQ(Nav->GetActiveBarControl(), nullptr);

  auto* Quick = New<TkxBarSubMenuControl>(Manager);
  Quick->HandleNeeded();
  ASSERT_TRUE(Quick->HandleAllocated());
  bool OwnHandlerRan = false;
  Quick->OnDestroy = [&](TObject*) { OwnHandlerRan = true; };
  TkxBarPainter* Painter = Toolbar->Painter();
  D->ShowQuickControl(Quick, Painter);
  EXPECT_EQ(D->QuickControl(), Quick);
  EXPECT_EQ(Quick->Painter(), Painter);
  EXPECT_EQ(Nav->GetActiveBarControl(), Quick);
  // An active bar control comes first.
  kxBarSetActiveBarControl(Toolbar);
  EXPECT_EQ(Nav->GetActiveBarControl(), Toolbar);
  kxBarSetActiveBarControl(nullptr);

  Quick->Free();
  EXPECT_TRUE(OwnHandlerRan);
  EXPECT_EQ(D->QuickControl(), nullptr);
  EXPECT_EQ(Nav->GetActiveBarControl(), nullptr);
}

// The quick pop-up's own bar is made hidden and without a quick pop-up of its own inside one update of
// the manager's bars: whoever hears of the new bar sees it so already.
TEST_F(DesignController, AnInternalBarIsMadeHiddenWithoutQuickCustomizing) {
  TkxBarDesignController* D = BarDesignController();
  const Integer Before = Manager->Bars()->Count();
  std::vector<std::string> Heard;
  Manager->Bars()->SetOnChange(
      [&](TObject*, TgxComponentCollectionItem*, TgxComponentCollectionNotification) {
        TkxBar* Last = Manager->Bars()->Items(Manager->Bars()->Count() - 1);
        Heard.push_back(std::string(Last->Hidden() ? "hidden" : "shown") +
                        (Last->AllowQuickCustomizing() ? " quick" : ""));
      });
  TkxBar* B = D->AddInternalBar(Manager);
  Manager->Bars()->SetOnChange(nullptr);
  ASSERT_NE(B, nullptr);
  ASSERT_EQ(Manager->Bars()->Count(), Before + 1);
  EXPECT_EQ(Manager->Bars()->Items(Before), B);
  EXPECT_TRUE(B->Hidden());
  EXPECT_FALSE(B->AllowQuickCustomizing());
  EXPECT_EQ(Heard, std::vector<std::string>{"hidden"});
  EXPECT_EQ(D->AddInternalBar(nullptr), nullptr);
}

// The customization pop-up over a menu's link is lifted above every window with the menu right below
// it, and let down again (the menu first, then the pop-up, so the pop-up stays above the menu).
TEST_F(DesignController, TheCustomizationPopupAndItsMenuAreLiftedAndLetDownTogether) {
  TkxBarDesignController* D = BarDesignController();
  TkxBarSubItem* Sub = nullptr;
  TkxBarSubMenuControl* Menu = MenuOf(u"Sub", {u"M1", u"M2"}, &Sub);
  Menu->HandleNeeded();
  auto TopMost = [](HWND W) { return (GetWindowLongW(W, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; };
  // Another top-most window above both at first.
  auto* Other = New<TForm>(Application);
  Other->SetBounds(0, 0, 50, 50);
  Other->SetFormStyle(fsStayOnTop);
  Other->Show();

  TkxBarItemLink* L = Sub->ItemLinks()->Items(1);
  ASSERT_NE(L->Control(), nullptr);
  D->SelectItem(L, soExclusive);
  D->ShowCustomizePopup(Menu, L);
  TkxBarCustomizingPopup* P = D->CustomizationPopup();
  ASSERT_NE(P, nullptr);
  ASSERT_TRUE(P->HandleAllocated());
  BringWindowToTop(Other->Handle());

  D->SetCustomizePopupTopMosts(true);
  EXPECT_TRUE(TopMost(P->Handle()));
  EXPECT_EQ(GetTopWindow(nullptr), P->Handle()) << "the pop-up above every window";
  EXPECT_EQ(GetWindow(P->Handle(), GW_HWNDNEXT), Menu->Handle()) << "the menu right below it";

  D->SetCustomizePopupTopMosts(false);
  EXPECT_FALSE(TopMost(P->Handle()));
  EXPECT_FALSE(TopMost(Menu->Handle()));
  EXPECT_EQ(GetWindow(P->Handle(), GW_HWNDNEXT), Menu->Handle());

  P->Free();
  D->ClearInternalItems();
  Sub->ItemLinks()->SetBarControl(nullptr);
  Menu->Free();
  Other->Free();
}

} // namespace
