// The views factory: views kept in id order, a taken id refused with the registry unchanged, look-ups
// out of range.
#include <gtest/gtest.h>

#include "platform/runtime/Owned.h"
#include "platform/runtime/SysUtils.h"
#include "ui/navbar/kxNavBarViews.h"

namespace {

class TTestPainter : public TObject {
  KX_CLASS(TTestPainter, TObject)
};

TEST(NavBarViewsFactory, KeepsViewsInIdOrderAndRefusesATakenId) {
  auto AFactory = MakeOwned<TkxNavBarViewsFactory>();
  // Ids go in as 3, 0, 1, so neither that order nor its reverse could pass for the sorted 0, 1, 3
  // checked below.
  AFactory->RegisterView(3, u"Office2View", TTestPainter::StaticClass());
  AFactory->RegisterView(0, u"BaseView", TTestPainter::StaticClass());
  AFactory->RegisterView(1, u"FlatView", nullptr);
  try {
    AFactory->RegisterView(3, u"Again", nullptr);
    ADD_FAILURE() << "no error";
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), u"ID of view = 3 is already exists.");
  }
  ASSERT_EQ(AFactory->Count(), 3);
  EXPECT_EQ(AFactory->IDs(0), 0);
  EXPECT_EQ(AFactory->IDs(1), 1);
  EXPECT_EQ(AFactory->IDs(2), 3);
  // Id 3 still has its first name, so the refused call did not overwrite it with "Again".
  EXPECT_EQ(AFactory->Names(2), u"Office2View");
  EXPECT_EQ(AFactory->PainterClasses(0), TTestPainter::StaticClass());
  // With three views the valid indexes are 0 to 2; these are the nearest on either side.
  for (Integer AOut : {-1, 3})
    EXPECT_TRUE(AFactory->IDs(AOut) == -1 && AFactory->Names(AOut).empty() &&
                !AFactory->PainterClasses(AOut));
  AFactory->UnRegisterView(1);
  // No view has id 99, and removing it must not throw.
  AFactory->UnRegisterView(99);
  EXPECT_FALSE(AFactory->IsViewRegistered(1));
  // Ids 0 and 3 remain, so 3 moves from index 2 to 1.
  EXPECT_EQ(AFactory->IndexOfID(3), 1);
}

} // namespace
