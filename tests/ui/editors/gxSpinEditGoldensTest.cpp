// The spin edit's looks as golden pictures: the Standard painter's states (normal, hot, focused,
// disabled, read-only), the three button positions with fast buttons and one button held down, the
// themed buttons with their delimiters, and a focused editor at 144 dpi.
#include <gtest/gtest.h>

#include "platform/window/KxHeadless.h"
#include "tests/support/GoldenImage.h"
#include "tests/ui/editors/gxEditTestEditor.h"
#include "tests/ui/skins/PainterTestSupport.h"
#include "ui/editors/gxSpinEdit.h"
#include "ui/skins/gxLookAndFeels.h"

namespace {

class TgxSpinEditGoldensTest : public edittest::EditFixture {
 protected:
  TgxSpinEdit* Spin(const TRect& R, Int64 AValue, TgxSpinEditButtonsPosition APosition = sbpVert,
                    bool AFast = false) {
    auto* AEdit = New<TgxSpinEdit>(Form);
    AEdit->SetBoundsRect(R);
    AEdit->SetParent(Form);
    AEdit->Properties()->SpinButtons()->SetPosition(APosition);
    AEdit->Properties()->SpinButtons()->SetShowFastButtons(AFast);
    AEdit->SetValue(Variant(AValue));
    return AEdit;
  }
  // The three positions with fast buttons, one editor per row.
  std::vector<TgxSpinEdit*> Positions(Integer AWidth) {
    std::vector<TgxSpinEdit*> AEdits;
    const TgxSpinEditButtonsPosition APositions[] = {sbpHorzLeftRight, sbpHorzRight, sbpVert};
    for (Integer I = 0; I < 3; ++I)
      AEdits.push_back(Spin(Bounds(10, 10 + I * 30, AWidth, 21), 40 + I, APositions[I], true));
    return AEdits;
  }
  TPoint ButtonCentre(TgxSpinEdit* AEdit, Integer AIndex) {
    const TRect R = AEdit->ViewInfo()->ButtonsInfo[static_cast<std::size_t>(AIndex)]->Bounds;
    return ScreenOf(AEdit, (R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
  }
};

TEST_F(TgxSpinEditGoldensTest, States) {
  Form->SetClientWidth(270);
  Form->SetClientHeight(100);
  Spin(Bounds(10, 10, 120, 21), 12);
  TgxSpinEdit* AHot = Spin(Bounds(140, 10, 120, 21), 345);
  TgxSpinEdit* AFocused = Spin(Bounds(10, 40, 120, 21), 6789);
  Spin(Bounds(140, 40, 120, 21), 0)->SetEnabled(false);
  Spin(Bounds(10, 70, 120, 21), -25)->Properties()->SetReadOnly(true);
  ShowForm();
  AFocused->SetFocus();
  Pump();
  const TPoint AHotPoint = ButtonCentre(AHot, sebForward);
  KxHeadlessMouseMove(AHotPoint.X, AHotPoint.Y);
  Tick(50);
  ASSERT_TRUE(AHot->ViewInfo()->ContainerState.Contains(csHotTrack));
  EXPECT_TRUE(kxtest::MatchesGolden(kxtest::WindowImage(Form->Handle()), "spin_edit_states.png"));
}

// Fast backward, backward, text, forward, fast forward; text, fast backward, backward, forward, fast
// forward; text, fast backward, the up-down column, fast forward. The forward button of the second
// row is held down.
TEST_F(TgxSpinEditGoldensTest, ButtonPositions) {
  Form->SetClientWidth(200);
  Form->SetClientHeight(100);
  std::vector<TgxSpinEdit*> AEdits = Positions(180);
  ShowForm();
  AEdits[1]->SetFocus();
  Pump();
  const TPoint P = ButtonCentre(AEdits[1], sebForward);
  KxHeadlessMouseMove(P.X, P.Y);
  KxHeadlessMouseDown();
  Pump();
  ASSERT_EQ(AEdits[1]->ViewInfo()->PressedButton, sebForward);
  EXPECT_TRUE(kxtest::MatchesGolden(kxtest::WindowImage(Form->Handle()), "spin_edit_positions.png"));
  KxHeadlessMouseUp();
  Pump();
}

// The themed buttons: spin parts of the drawing theme with the one-pixel delimiter.
TEST_F(TgxSpinEditGoldensTest, NativeButtons) {
  paintertest::ScopedVisualStyles AStyles(true);
  RootLookAndFeel()->SetNativeStyle(true);
  Form->SetClientWidth(200);
  Form->SetClientHeight(100);
  Positions(180);
  ShowForm();
  EXPECT_TRUE(kxtest::MatchesGolden(kxtest::WindowImage(Form->Handle()), "spin_edit_native.png"));
  RootLookAndFeel()->SetNativeStyle(false);
}

// At 144 dpi the buttons and arrows grow with the font.
TEST_F(TgxSpinEditGoldensTest, At144Dpi) {
  paintertest::ScopedDpi ADpi(144);
  Form->SetClientWidth(220);
  Form->SetClientHeight(50);
  Form->Font()->SetHeight(-17);
  TgxSpinEdit* AEdit = Spin(Bounds(12, 12, 196, 21), 1234, sbpHorzRight, true);
  ShowForm();
  AEdit->SetFocus();
  Pump();
  EXPECT_GE(AEdit->TControl::Height(), 27);
  EXPECT_TRUE(kxtest::MatchesGolden(kxtest::WindowImage(Form->Handle()), "spin_edit_144dpi.png"));
}

} // namespace
