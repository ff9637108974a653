// The bar suite's design controller: the open quick-customization control stands in for the active bar
// control while none is active, and is forgotten as it goes, its own destroy handler still running.
#include <gtest/gtest.h>

#include "BarControlTestSupport.h"
#include "ui/bars/kxBarDesignController.h"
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

} // namespace
