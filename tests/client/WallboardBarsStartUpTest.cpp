// The client's UI start-up brings the bar manager's unit up: its item classes can be made by name, its
// cursors are in the screen's table and its texts are registered.
#include <gtest/gtest.h>

#include <set>

#include "client/WallboardForm.h"
#include "platform/forms/Forms.h"
#include "platform/runtime/Collections.h"
#include "ui/bars/kxBar.h"
#include "ui/bars/kxBarStrs.h"

namespace {

TEST(WallboardStartUp, BarManagerUnitIsReady) {
  dorvex::WallboardUIInitialize();
  TkxBarItemList* Items = RegkxItemList();
  ASSERT_NE(Items, nullptr);
  ASSERT_GT(Items->Count(), 0);
  for (Integer I = 0; I < Items->Count(); ++I) {
    const char* Name = Items->ItemClass(I)->Name;
    TClass Cls = GetClass(String(Name, Name + std::char_traits<char>::length(Name)));
    ASSERT_NE(Cls, nullptr) << Name;
    EXPECT_NE(Cls->Factory, nullptr) << Name;
  }
  std::set<HCURSOR> Cursors{Screen->Cursors(crDefault)};
  for (Integer Id = 1041; Id <= 1044; ++Id)
    EXPECT_TRUE(Cursors.insert(Screen->Cursors(Id)).second) << Id;
  TkxResourceStringsRepository* R = kxResourceStringsRepository();
  const Integer P = R->GetProductIndexByName(kxBarStrsProductName);
  ASSERT_GE(P, 0);
  EXPECT_EQ(R->Products(P)->ResStringsCount(), kxBarResourceStringCount);
  EXPECT_EQ(kxBarResourceStringCount, 257);
}

} // namespace
