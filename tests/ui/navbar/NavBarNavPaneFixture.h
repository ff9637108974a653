// The nav bar of the fixture as a navigation pane (view 13) on a form tall enough for the mouse to reach all
// of it: its layout, its controller, and collapsing it.
#pragma once

#include "tests/ui/navbar/NavBarViewFixture.h"
#include "ui/navbar/kxNavBarNavPaneController.h"

namespace navbartest {

class NavBarNavPaneFixture : public NavBarViewFixture {
 protected:
  void SetUp() override {
    NavBarViewFixture::SetUp();
    Form->SetHeight(700);
    NavBar->SetView(kxNavBarOffice11NavigationPaneViewID);
  }
  TkxNavBarNavigationPaneViewInfo* Pane() { return static_cast<TkxNavBarNavigationPaneViewInfo*>(Layout()); }
  TkxNavBarNavigationPaneController* Ctl() {
    return static_cast<TkxNavBarNavigationPaneController*>(NavBar->Controller());
  }
  void Collapse(bool ACollapsed) {
    NavBar->OptionsBehavior()->NavigationPane()->SetCollapsed(ACollapsed);
    NavBar->CheckCollapseState();
    Pump();
  }
};

} // namespace navbartest
