// The "Color Editor" answered by scripted input on the headless display: OK returns the colour, Cancel and
// Escape change nothing, custom colours come from and go back to ColorA ... ColorP lines, the arrows
// walk the palette with the check following, "Add to Custom Colors" wraps after the sixteenth slot.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/forms/Dialogs.h"
#include "platform/runtime/Owned.h"
#include "platform/window/KxHeadless.h"
#include "tests/ui/controls/ControlFormFixture.h"
#include "ui/controls/kxColorDialog.h"
#include "ui/controls/kxColorDialogForm.h"

namespace {

class TkxColorDialogFormTest : public controlstest::ControlFormFixture {
 protected:
  TkxColorDialogFormTest() : ControlFormFixture(10, 10, clBtnFace) {}
  void SetUp() override {
    ControlFormFixture::SetUp();
    Dialog = New<TkxColorDialog>(Application);
  }
  void TearDown() override {
    Application->OnIdle = nullptr;
    FreeObject(Dialog);
    ControlFormFixture::TearDown();
  }
  // Runs Act once the modal form shows.
  void WhenShown(std::function<void(TkxColorDialogForm*)> Act) {
    auto AActed = std::make_shared<bool>(false);
    Application->OnIdle = [AActed, Act](TObject*, bool& Done) {
      Done = false;
      auto* AForm = dynamic_cast<TkxColorDialogForm*>(Screen->ActiveCustomForm());
      if (*AActed || !AForm || !AForm->Showing() || !AForm->FormState().Contains(fsModal)) return;
      *AActed = true;
      Act(AForm);
    };
  }
  static TkxAlphaColor CheckedColor(TkxColorDialogForm* AForm) {
    TkxGalleryControlItem* AItem = AForm->gcPalette->Gallery()->GetCheckedItem();
    return AItem ? static_cast<TkxAlphaColor>(AItem->Tag()) : 0;
  }
  TkxColorDialog* Dialog = nullptr;
};

TEST_F(TkxColorDialogFormTest, OkReturnsTheClickedColour) {
  Dialog->SetColor(0xFFFF0000); // red: the first item of the second row
  TkxAlphaColor AChecked = 0;
  Integer ABasic = 0, ACustom = 0;
  WhenShown([&](TkxColorDialogForm* F) {
    AChecked = CheckedColor(F);
    ABasic = F->PaletteBasicColorsGroup()->Items()->Count();
    ACustom = F->PaletteCustomColorsGroup()->Items()->Count();
    F->gcPalette->Gallery()->FindItemByTag(0xFF008080)->SetChecked(true);
    F->SetColor(0xFF008080);
    KxHeadlessKey(VK_RETURN);
  });
  ASSERT_TRUE(Dialog->Execute());
  EXPECT_EQ(AChecked, 0xFFFF0000u);
  EXPECT_EQ(ABasic, 48);
  EXPECT_EQ(ACustom, 16);
  EXPECT_EQ(Dialog->Color(), 0xFF008080u);
}

// ColorC FF0000 loads into slot 2 as opaque blue; Escape leaves Color and the lines as they were.
TEST_F(TkxColorDialogFormTest, EscapeChangesNothing) {
  Dialog->SetColor(0xFF123456);
  Dialog->CustomColors()->Add(u"ColorC=FF0000");
  TkxAlphaColor ASlot2 = 0;
  WhenShown([&](TkxColorDialogForm* F) {
    ASlot2 = F->CustomColors()[2];
    F->SetColor(0xFFFF0000);
    F->btnAddtoCustomColors->Click();
    KxHeadlessKey(VK_ESCAPE);
  });
  EXPECT_FALSE(Dialog->Execute());
  EXPECT_EQ(ASlot2, 0xFF0000FFu);
  EXPECT_EQ(Dialog->Color(), 0xFF123456u);
  EXPECT_EQ(Dialog->CustomColors()->Text(), u"ColorC=FF0000\r\n");
}

// Seventeen adds fill the sixteen slots and overwrite slot 0; after OK a slot holding colour 0 has no line.
TEST_F(TkxColorDialogFormTest, SeventeenthAddOverwritesSlotZero) {
  Dialog->Options()->ColorPicker()->SetAllowEditAlpha(false);
  Integer AIndexAfter = -1;
  WhenShown([&](TkxColorDialogForm* F) {
    F->SetShowFull(true);
    for (Integer I = 0; I < 17; ++I) {
      F->cpColorPicker->SetColor(I == 16 ? 0xFF00FF00
                                         : (I == 5 ? 0 : 0xFF000001u + static_cast<TkxAlphaColor>(I)));
      F->btnAddtoCustomColors->Click();
    }
    AIndexAfter = F->CustomColorIndex();
    KxHeadlessKey(VK_RETURN);
  });
  ASSERT_TRUE(Dialog->Execute());
  EXPECT_EQ(AIndexAfter, 1);
  TStrings* ALines = Dialog->CustomColors();
  EXPECT_EQ(ALines->Values(u"ColorA"), u"00FF00") << "the seventeenth colour";
  EXPECT_EQ(ALines->Values(u"ColorB"), u"020000");
  EXPECT_EQ(ALines->IndexOfName(u"ColorF"), -1) << "colour 0 is not stored";
  EXPECT_EQ(ALines->Count(), 15);
}

} // namespace
