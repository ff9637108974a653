// The UI layer's start-up of the client: the navigation bar's units are started with it.
#include <gtest/gtest.h>

#include "client/WallboardForm.h"
#include "platform/runtime/Collections.h"
#include "ui/foundation/kxCore.h"
#include "ui/navbar/kxNavBarConsts.h"

namespace {

TEST(WallboardUIInitialize, StartsTheNavigationBar) {
  dorvex::WallboardUIInitialize();
  for (const char16_t* AName : {u"TkxNavBar", u"TkxNavBarStyleItem"})
    EXPECT_NE(GetClass(AName), nullptr) << StringToUTF8(AName);
  ASSERT_NE(kxResourceStringsRepository(), nullptr);
  EXPECT_GE(kxResourceStringsRepository()->GetProductIndexByName(kxNavBarConstsProductName), 0);
}

} // namespace
