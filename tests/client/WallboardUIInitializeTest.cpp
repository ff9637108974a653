// The UI layer's start-up of the client: the navigation bar's units are started with it, its classes,
// strings and cursors in place.
#include <gtest/gtest.h>

#include <set>

#include "client/WallboardForm.h"
#include "platform/forms/Forms.h"
#include "platform/runtime/Collections.h"
#include "platform/window/WinUser.h"
#include "ui/foundation/kxCore.h"
#include "ui/navbar/kxNavBar.h"
#include "ui/navbar/kxNavBarConsts.h"

namespace {

TEST(WallboardUIInitialize, StartsTheNavigationBar) {
  dorvex::WallboardUIInitialize();
  for (const char16_t* AName : {u"TkxNavBar", u"TkxNavBarStyleItem"})
    EXPECT_NE(GetClass(AName), nullptr) << StringToUTF8(AName);
  ASSERT_NE(kxResourceStringsRepository(), nullptr);
  EXPECT_GE(kxResourceStringsRepository()->GetProductIndexByName(kxNavBarConstsProductName), 0);
  // Loaded cursors, each its own (an id without one answers the arrow).
  const HCURSOR AArrow = LoadCursorW(nullptr, IDC_ARROW);
  std::set<HCURSOR> ACursors;
  for (TCursor ACursor : {crkxNavBarDrag, crkxNavBarDragCopy, crkxNavBarLinks}) {
    EXPECT_NE(Screen->Cursors(ACursor), AArrow) << ACursor;
    ACursors.insert(Screen->Cursors(ACursor));
  }
  EXPECT_EQ(ACursors.size(), 3u);
}

} // namespace
