// The mask edit's looks as golden pictures under the Standard painter: a phone mask normal, hot,
// focused, disabled and read-only on one sheet; and the client's kinds of editor (the language combo,
// a mask edit, a spin edit) on one sheet at 144 dpi.
#include <gtest/gtest.h>

#include "platform/window/KxHeadless.h"
#include "tests/support/GoldenImage.h"
#include "tests/ui/editors/gxEditTestEditor.h"
#include "tests/ui/skins/PainterTestSupport.h"
#include "ui/editors/gxComboBox.h"
#include "ui/editors/gxMaskEdit.h"
#include "ui/editors/gxSpinEdit.h"
#include "ui/skins/gxLookAndFeels.h"

namespace {

class TgxMaskEditGoldensTest : public edittest::EditFixture {
 protected:
  TgxMaskEdit* Mask(const TRect& R, const String& AText) {
    auto* AEdit = New<TgxMaskEdit>(Form);
    AEdit->SetBoundsRect(R);
    AEdit->SetParent(Form);
    AEdit->Properties()->SetEditMask(u"!\\(999\\) 000-0000;1;_");
    AEdit->SetText(AText);
    return AEdit;
  }
};

// Normal and hot in the first row, focused (caret after the area code's digits typed) and disabled in
// the second, read-only in the third.
TEST_F(TgxMaskEditGoldensTest, States) {
  Form->SetClientWidth(270);
  Form->SetClientHeight(100);
  Mask(Bounds(10, 10, 120, 21), u"(020) 555-0147");
  TgxMaskEdit* AHot = Mask(Bounds(140, 10, 120, 21), u"(030) 555-0188");
  TgxMaskEdit* AFocused = Mask(Bounds(10, 40, 120, 21), u"");
  Mask(Bounds(140, 40, 120, 21), u"(040) 555-0101")->SetEnabled(false);
  Mask(Bounds(10, 70, 120, 21), u"(050) 555-0123")->Properties()->SetReadOnly(true);
  ShowForm();
  AFocused->SetFocus();
  Pump();
  Type(u"0701");
  EXPECT_EQ(AFocused->EditText(), u"(070) 1__-____");
  const TPoint AHotPoint = ScreenOf(AHot, 60, 10);
  KxHeadlessMouseMove(AHotPoint.X, AHotPoint.Y);
  Tick(50);
  ASSERT_TRUE(AHot->ViewInfo()->ContainerState.Contains(csHotTrack));
  EXPECT_TRUE(kxtest::MatchesGolden(kxtest::WindowImage(Form->Handle()), "mask_edit_states.png"));
}

// At 144 dpi the combo's button, the mask edit's text and the spin buttons grow with the font; the mask
// edit has the focus.
TEST_F(TgxMaskEditGoldensTest, EditorsAt144Dpi) {
  paintertest::ScopedDpi ADpi(144);
  gxComboBoxUnitInitialize();
  Form->SetClientWidth(240);
  Form->SetClientHeight(120);
  Form->Font()->SetHeight(-17);
  auto* ACombo = New<TgxComboBox>(Form);
  ACombo->SetBoundsRect(Bounds(12, 12, 216, 21));
  ACombo->SetParent(Form);
  ACombo->Properties()->SetDropDownListStyle(lsFixedList);
  for (const char16_t* AItem : {u"UK", u"NL", u"DE", u"FR", u"DEFAULT"})
    ACombo->Properties()->Items()->Add(AItem);
  ACombo->SetItemIndex(3);
  TgxMaskEdit* AMask = Mask(Bounds(12, 48, 216, 21), u"(020) 555-0147");
  auto* ASpin = New<TgxSpinEdit>(Form);
  ASpin->SetBoundsRect(Bounds(12, 84, 216, 21));
  ASpin->SetParent(Form);
  ASpin->SetValue(Variant(Int64(1234)));
  ShowForm();
  AMask->SetFocus();
  Pump();
  for (TControl* AControl :
       {static_cast<TControl*>(ACombo), static_cast<TControl*>(AMask), static_cast<TControl*>(ASpin)})
    EXPECT_GE(AControl->Height(), 27);
  EXPECT_TRUE(kxtest::MatchesGolden(kxtest::WindowImage(Form->Handle()), "editors_144dpi.png"));
}

} // namespace
