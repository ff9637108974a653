// The client's check boxes and 100-queue list drawn natively on the headless display: the picture the
// X11 test compares the real screen with.
#include <gtest/gtest.h>

#include "platform/runtime/Finally.h"
#include "tests/support/GoldenImage.h"
#include "tests/ui/controls/CheckClientForm.h"
#include "tests/ui/controls/CheckControlsTestForm.h"

namespace {

class TCheckClientFormTest : public TCheckControlsTestForm {
 protected:
  TCheckClientFormTest()
      : TCheckControlsTestForm(Bounds(20, 20, checkclient::kWidth, checkclient::kHeight)) {}
};

TEST_F(TCheckClientFormTest, ClientFormGolden) {
  auto ARestore = Finally([] { RootLookAndFeel()->SetNativeStyle(false); });
  const checkclient::TCheckClientControls C = checkclient::Build(Form);
  checkclient::FillQueues(C.QueueListBox);
  // The shown form's first control has the focus, as the X11 display shows it.
  C.TotalBarCheck->SetFocus();
  ASSERT_EQ(C.QueueListBox->Count(), checkclient::kQueues);
  EXPECT_TRUE(
      kxtest::MatchesGolden(FormImage(checkclient::kWidth, checkclient::kHeight), "check_client_form.png"));
}

} // namespace
