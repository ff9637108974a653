// The customization dialog's place beside the nav bar: right of it, left of it when the right lacks the
// room, and kept inside the work area with its top in view even near the screen's bottom; the registry
// of dialog classes; a closed dialog forgotten.
#include <gtest/gtest.h>

#include "platform/runtime/Finally.h"
#include "tests/ui/navbar/NavBarFixture.h"
#include "ui/foundation/gxControls.h"
#include "ui/navbar/kxNavBarCustomization.h"

namespace {

// Stands in for the real dialog: it counts the refreshes that reach DoRefreshItems, so a test can
// tell a refresh held back from one carried out.
class TTestCustomizationForm : public TkxNavBarCustomCustomizationForm {
  KX_CLASS(TTestCustomizationForm, TkxNavBarCustomCustomizationForm)
 public:
  void DoRefreshItems() override { ++Refreshes; }
  Integer Refreshes = 0;
};

class NavBarCustomization : public navbartest::NavBarFixture {};

TEST_F(NavBarCustomization, TheDialogStaysBesideTheNavBarAndInsideTheWorkArea) {
  const TRect W = GetDesktopWorkArea(TPoint{0, 0});
  struct Case {
    const char* Where;
    TRect NavBar; // screen
    TSize Form;
    TRect Expected;
  };
  // Height is centred on the nav bar first: 100 + (300 - 200) / 2 = 150. Near the bottom that
  // gives W.Bottom - 130, which would end 70 below the area, so the top moves up to W.Bottom -
  // 200. A form taller than the area keeps its top at W.Top and overhangs below.
  const Case kCases[] = {
      {"room on the right", TRect(100, 100, 300, 400), TSize{150, 200}, TRect(300, 150, 450, 350)},
      {"at the right edge", TRect(W.Right - 200, 100, W.Right, 400), TSize{150, 200},
       TRect(W.Right - 350, 150, W.Right - 200, 350)},
      {"near the bottom", TRect(100, W.Bottom - 60, 300, W.Bottom), TSize{150, 200},
       TRect(300, W.Bottom - 200, 450, W.Bottom)},
      {"taller than the area", TRect(100, 100, 300, 400), TSize{150, W.Height() + 100},
       TRect(300, W.Top, 450, W.Top + W.Height() + 100)},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Where);
    Form->SetBoundsRect(C.NavBar);
    NavBar->SetBounds(0, 0, C.NavBar.Width(), C.NavBar.Height());
    Pump();
    // The expected rectangles are worked from this screen position, so a form that could not take
    // it stops the test here.
    ASSERT_EQ(gxGetWindowRect(NavBar), C.NavBar);
    TRect R(0, 0, C.Form.cx, C.Form.cy);
    NavBar->Customization()->CalculateFormBounds(R);
    EXPECT_EQ(R, C.Expected);
  }
}

TEST_F(NavBarCustomization, TheLastRegisteredDialogShowsAndIsForgottenWhenClosed) {
  kxNavBarRegisterCustomizationFormClass(TTestCustomizationForm::StaticClass());
  // Runs on scope exit, so a failed ASSERT, which returns early, still takes the class out of the
  // registry.
  auto Unregister =
      Finally([] { kxNavBarUnregisterCustomizationFormClass(TTestCustomizationForm::StaticClass()); });
  TkxNavBarCustomization* C = NavBar->Customization();
  C->SetVisible(true);
  ASSERT_TRUE(C->Visible());
  auto* AForm = dynamic_cast<TTestCustomizationForm*>(C->Form());
  ASSERT_NE(AForm, nullptr);
  EXPECT_EQ(AForm->NavBar(), NavBar);
  EXPECT_EQ(AForm->Refreshes, 1);
  // A refresh inside the update is held until EndUpdate, which runs it once: the count stays 1,
  // then becomes 2.
  AForm->BeginUpdate();
  C->RefreshItems();
  EXPECT_EQ(AForm->Refreshes, 1);
  AForm->EndUpdate();
  EXPECT_EQ(AForm->Refreshes, 2);
  AForm->Close();
  Pump();
  EXPECT_FALSE(C->Visible());
}

} // namespace
