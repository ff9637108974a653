// The editors' start-up: what a program finds ready after it, and that starting again changes nothing.
#include <gtest/gtest.h>

#include "platform/forms/Forms.h"
#include "ui/editors/gxContainer.h"
#include "ui/editors/gxEditProperties.h"
#include "ui/editors/gxEditStyle.h"
#include "ui/editors/gxEditors.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"

// Runs the skins' start-up and then the editors', keeps the controller pointer and the wheel
// cursor handle, and compares both after a second editors' start-up.
TEST(gxEditorsTest, StartUpInstallsTheDefaultControllerAndTheWheelCursorOnce) {
  kxSkinsInitialize();
  gxEditorsInitialize();
  TgxStyleController* AController = gxContainerDefaultStyleController;
  ASSERT_NE(AController, nullptr);
  EXPECT_EQ(AController, DefaultEditStyleController());
  ASSERT_NE(Screen, nullptr);
  HCURSOR AWheel = Screen->Cursors(crgxEditMouseWheel);
  EXPECT_NE(AWheel, nullptr);
  // The default cursor's handle is non-null as well, so only this comparison shows that the wheel
  // has a cursor of its own.
  EXPECT_NE(AWheel, Screen->Cursors(crDefault));

  gxEditorsInitialize();
  EXPECT_EQ(gxContainerDefaultStyleController, AController);
  EXPECT_EQ(Screen->Cursors(crgxEditMouseWheel), AWheel);
}
