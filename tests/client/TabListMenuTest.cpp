// Menus built in code, as the client's UI start-up leaves them: the bar unit starts after the docking and
// the navigation bar and registers its adapter last, so a page control's tab list opens as a bar popup
// menu of the hidden manager, listing the tabs in order with the active one checked; a key, a click or an
// accelerator on an entry selects its tab and Escape closes the list. Real queued input, on the fake clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "client/WallboardForm.h"
#include "platform/forms/Forms.h"
#include "platform/runtime/ClassRegistry.h"
#include "platform/runtime/FakeClock.h"
#include "platform/window/KxHeadless.h"
#include "platform/window/WinUser.h"
#include "ui/bars/kxBar.h"
#include "ui/bars/kxBarControls.h"
#include "ui/bars/kxBarItemControl.h"
#include "ui/bars/kxBarPopupMenu.h"
#include "ui/foundation/gxControlsPopupMenus.h"
#include "ui/foundation/gxGeometry.h"
#include "ui/pagecontrol/gxPCController.h"
#include "ui/pagecontrol/gxPCLayout.h"
#include "ui/pagecontrol/gxPCPageControl.h"
#include "ui/pagecontrol/gxPCViewInfos.h"

namespace {

TEST(UIStartUpOrder, DockingThenNavigationBarThenBarsWhoseAdapterServes) {
  dorvex::WallboardUIInitialize();
  const std::vector<TClass> Classes = GetRegisteredClasses();
  auto At = [&](const char* AName) {
    const auto It =
        std::find_if(Classes.begin(), Classes.end(), [&](TClass C) { return std::string(C->Name) == AName; });
    EXPECT_NE(It, Classes.end()) << AName;
    return It - Classes.begin();
  };
  EXPECT_LT(At("TkxDockPanel"), At("TkxNavBar"));
  EXPECT_LT(At("TkxNavBar"), At("TkxBar"));
  // The standard adapter, registered on the registry's first use, stays below the bars' own.
  EXPECT_EQ(TkxBuiltInPopupMenuAdapterManager::GetActualAdapterClass(),
            TkxBarBuiltInPopupMenuAdapter::StaticClass());
  EXPECT_EQ(TkxBuiltInPopupMenuAdapterManager::RegisteredCount(), 2);
}

class TabListMenu : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { dorvex::WallboardUIInitialize(); }
  void SetUp() override {
    SetClock(&Clock);
    Form = New<TForm>(Application);
    Form->SetPosition(poDesigned);
    Form->SetBorderStyle(bsNone);
    Form->SetBoundsRect(Bounds(100, 100, 500, 300));
    Pages = New<TgxPageControl>(Form);
    Pages->SetBoundsRect(Bounds(10, 10, 400, 200));
    Pages->SetParent(Form);
    for (const char16_t* ACaption : {u"Queues", u"&Agents", u"Calls", u"Trace"}) {
      auto* Sheet = New<TgxTabSheet>(Form);
      Sheet->SetCaption(ACaption);
      Sheet->SetPageControl(Pages);
    }
    Pages->Properties()->SetOptions(Pages->Properties()->Options() +
                                    TgxPCOptions{pcoGoDialog, pcoAlwaysShowGoDialogButton});
    Pages->SetActivePageIndex(2);
    Form->Show();
    Pump();
  }
  void TearDown() override {
    KxHeadlessSetIdleHandler(nullptr);
    KxHeadlessMouseUp();
    Pump();
    FreeObject(Form);
    Pump();
    // The hidden manager and its menu go with the test.
    kxBarFreeBuiltInMenuHelper();
    SetClock(nullptr);
  }
  void Pump() { Application->ProcessMessages(); }
  // The go button's centre on the screen.
  TPoint GoButton() const {
    TgxPCNavigatorButtonViewInfo* B = Pages->ViewInfo()->GetNavigatorButtonInfoByType(nbGoDialog);
    EXPECT_NE(B, nullptr);
    return B ? Pages->ClientToScreen(gxRectCenter(B->AbsoluteBounds())) : TPoint{};
  }
  // The open menu window: the bars' active control.
  static TkxBarSubMenuControl* OpenMenu() { return dynamic_cast<TkxBarSubMenuControl*>(ActiveBarControl()); }

  TFakeClock Clock;
  TForm* Form = nullptr;
  TgxPageControl* Pages = nullptr;
};

// What the open list showed, and the caption of the entry selected when the last key went.
struct TShown {
  std::vector<String> Captions;
  String Checked;
  bool OfHiddenManager = false;
  bool OnScreen = false;
  String SelectedAtChoice;
};

TEST_F(TabListMenu, ListsTheTabsAsABarPopupMenuAndTheChoiceSelectsItsTab) {
  enum TWay { wArrowsAndReturn, wClick, wAccelerator, wEscape };
  struct TCase {
    TWay Way;
    Integer ActiveAfter;
  };
  for (const TCase& Case :
       {TCase{wArrowsAndReturn, 3}, TCase{wClick, 0}, TCase{wAccelerator, 1}, TCase{wEscape, 2}}) {
    SCOPED_TRACE(static_cast<int>(Case.Way));
    Pages->SetActivePageIndex(2);
    Pump();
    TShown Shown;
    Integer Steps = 0;
    bool Seen = false;
    // Each time the menu's loop would wait: first read the menu, then feed the next input.
    KxHeadlessSetIdleHandler([&] {
      ++Steps;
      TkxBarSubMenuControl* Menu = OpenMenu();
      // No bar menu, or one that does not close: Escape ends whatever loop runs.
      if (!Menu || Steps > 20) {
        KxHeadlessKey(VK_ESCAPE);
        return;
      }
      TkxBarItemLinks* Links = Menu->ItemLinks();
      if (!Seen) {
        Seen = true;
        TkxBarBuiltInMenuHelper* H = kxBarBuiltInMenuHelper();
        Shown.OfHiddenManager = Menu->BarManager() == H->BarManager() && H->PopupMenu() &&
                                H->PopupMenu()->SubMenuControl() == Menu;
        Shown.OnScreen = Menu->HandleAllocated() && IsWindowVisible(Menu->Handle());
        for (Integer I = 0; I < Links->Count(); ++I) {
          TkxBarItem* Item = Links->Items(I)->Item();
          if (!Links->Items(I)->Control()) continue; // not shown
          Shown.Captions.push_back(Item->Caption());
          auto* B = dynamic_cast<TkxBarButton*>(Item);
          if (B && B->ButtonStyle() == bsChecked && B->Down()) Shown.Checked += Item->Caption();
        }
      }
      switch (Case.Way) {
      case wArrowsAndReturn: {
        TkxBarItemLink* Selected = Menu->SelectedLink();
        if (Selected && Selected->Item()->Caption() == u"Trace") {
          Shown.SelectedAtChoice = Selected->Item()->Caption();
          KxHeadlessKey(VK_RETURN);
        } else {
          KxHeadlessKey(VK_DOWN);
        }
        break;
      }
      case wClick: {
        auto* C = dynamic_cast<TkxBarItemControl*>(Links->Items(0)->Control());
        if (!C) return;
        const TPoint P = Menu->ClientToScreen(gxRectCenter(C->ItemBounds()));
        KxHeadlessClick(P.X, P.Y);
        break;
      }
      case wAccelerator:
        KxHeadlessKey('A');
        break;
      case wEscape:
        KxHeadlessKey(VK_ESCAPE);
        break;
      }
    });
    const TPoint Go = GoButton();
    KxHeadlessClick(Go.X, Go.Y);
    Pump();
    KxHeadlessSetIdleHandler(nullptr);
    EXPECT_TRUE(Seen);
    EXPECT_EQ(Shown.Captions, (std::vector<String>{u"Queues", u"&Agents", u"Calls", u"Trace"}));
    EXPECT_EQ(Shown.Checked, String(u"Calls"));
    EXPECT_TRUE(Shown.OfHiddenManager);
    EXPECT_TRUE(Shown.OnScreen);
    if (Case.Way == wArrowsAndReturn) {
      EXPECT_EQ(Shown.SelectedAtChoice, String(u"Trace"));
    }
    EXPECT_EQ(Pages->ActivePageIndex(), Case.ActiveAfter);
    EXPECT_EQ(OpenMenu(), nullptr);
    EXPECT_FALSE(Pages->Controller()->IsGoDialogShowing());
  }
}

} // namespace
