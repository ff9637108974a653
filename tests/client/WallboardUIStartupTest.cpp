// The UI layer's start-up as the client runs it: docking is linked and only registers itself.
#include <gtest/gtest.h>

#include "client/WallboardForm.h"
#include "platform/runtime/Collections.h"
#include "ui/docking/kxDockConsts.h"
#include "ui/docking/kxDockControl.h"
#include "ui/docking/kxDockControlPainter.h"
#include "ui/foundation/kxCore.h"

namespace {

TEST(WallboardUIStartup, DockingRegistersItsClassesPaintersAndStringsOnly) {
  dorvex::WallboardUIInitialize();
  for (const char16_t* AName :
       {u"TkxLayoutDockSite", u"TkxContainerDockSite", u"TkxSideContainerDockSite",
        u"TkxVertContainerDockSite", u"TkxHorizContainerDockSite", u"TkxFloatDockSite"})
    EXPECT_NE(GetClass(AName), nullptr) << StringToUTF8(AName);

  TkxDockingPaintersManager* M = kxDockingPaintersManagerIfMade();
  ASSERT_NE(M, nullptr);
  ASSERT_EQ(M->PainterClassCount(), 3);
  EXPECT_EQ(M->PainterClass(0), TkxDockControlNETPainter::StaticClass());
  EXPECT_EQ(M->PainterClass(1), TkxDockControlOfficePainter::StaticClass());
  EXPECT_EQ(M->PainterClass(2), TkxDockControlPainter::StaticClass());

  TkxResourceStringsRepository* R = kxResourceStringsRepository();
  const Integer I = R->GetProductIndexByName(u"KavrinDocking");
  ASSERT_GE(I, 0);
  EXPECT_EQ(R->Products(I)->ResStringsCount(), kxDockResourceStringCount);
  EXPECT_EQ(kxDockResourceStrings[0].Id, 64521);
  EXPECT_EQ(kxDockResourceStrings[7].Id, 64496);
  EXPECT_EQ(kxDockResourceStrings[17].Id, 64506);

  EXPECT_EQ(kxDockingControllerIfMade(), nullptr) << "the controller is made on first use";
}

} // namespace
