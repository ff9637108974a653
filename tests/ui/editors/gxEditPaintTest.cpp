// Pictures of the test editor with the Standard painter: its states (normal, hot, focused, disabled,
// read-only, validation mark on either side, shadow) and each border style.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/support/GoldenImage.h"
#include "tests/ui/editors/gxEditTestEditor.h"
#include "ui/editors/gxEditStyle.h"

using namespace edittest;

namespace {

constexpr Integer kRowHeight = 28;
constexpr Integer kEditWidth = 120;

class TgxCustomEditPaintTest : public EditFixture {
 protected:
  // One editor per row at (8, 4 + row * 28), with a text, one ellipsis button and the border style.
  TgxTestEdit* MakeRow(Integer ARow, TgxContainerBorderStyle ABorderStyle = cbsUltraFlat) {
    TgxTestEdit* AEdit = MakeEdit(Bounds(8, 4 + ARow * kRowHeight, kEditWidth, 21));
    AddButton(AEdit);
    AEdit->SetEditValue(Variant(String(u"Kavrin")));
    AEdit->Style()->SetBorderStyle(ABorderStyle);
    return AEdit;
  }
  // The rows drawn on the form, as one image.
  kxtest::RgbaImage Picture(Integer ARows) {
    Pump();
    Form->Repaint();
    Pump();
    kxtest::RgbaImage AWhole = kxtest::WindowImage(Form->Handle());
    kxtest::RgbaImage AImage(kEditWidth + 16, ARows * kRowHeight + 4);
    for (int Y = 0; Y < AImage.Height; ++Y)
      for (int X = 0; X < AImage.Width; ++X)
        std::copy_n(AWhole.At(X, Y), 4, AImage.At(X, Y));
    return AImage;
  }
  // A validation error with the mark on the given side.
  void ShowMark(TgxTestEdit* AEdit, TAlignment ASide) {
    AEdit->Properties()->SetValidationOptions({evoShowErrorIcon});
    AEdit->Properties()->SetValidationErrorIconAlignment(ASide);
    AEdit->Properties()->OnValidate = [](TObject*, Variant&, String& AText, bool& AError) {
      AError = true;
      AText = u"Wrong";
    };
    AEdit->ValidateEdit(false);
  }
};

// The UltraFlat border and buttons show the hot and focused states in their colours.
TEST_F(TgxCustomEditPaintTest, States) {
  Form->SetColor(clBtnFace);
  TgxTestEdit* ANormal = MakeRow(0);
  TgxTestEdit* AHot = MakeRow(1);
  TgxTestEdit* AFocused = MakeRow(2);
  MakeRow(3)->SetEnabled(false);
  MakeRow(4)->Properties()->SetReadOnly(true);
  TgxTestEdit* AMarkLeft = MakeRow(5);
  TgxTestEdit* AMarkRight = MakeRow(6);
  MakeRow(7)->Style()->SetShadow(true);
  ShowForm();
  ShowMark(AMarkLeft, taLeftJustify);
  ShowMark(AMarkRight, taRightJustify);
  AFocused->SetFocus();
  const TPoint P = ScreenOf(AHot, kEditWidth - 9, 10);
  KxHeadlessMouseMove(P.X, P.Y);
  Pump();
  ASSERT_TRUE(AHot->ViewInfo()->ContainerState.Contains(csHotTrack));
  ASSERT_TRUE(AFocused->Focused());
  EXPECT_FALSE(ANormal->ViewInfo()->ContainerState.Contains(csHotTrack));
  EXPECT_TRUE(kxtest::MatchesGolden(Picture(8), "edit_states.png"));
}

TEST_F(TgxCustomEditPaintTest, BorderStyles) {
  Form->SetColor(clBtnFace);
  const TgxContainerBorderStyle kStyles[] = {cbsNone, cbsSingle,    cbsThick,   cbsFlat,
                                             cbs3D,   cbsUltraFlat, cbsOffice11};
  Integer ARow = 0;
  for (TgxContainerBorderStyle AStyle : kStyles)
    MakeRow(ARow++)->Style()->SetBorderStyle(AStyle);
  ShowForm();
  EXPECT_TRUE(kxtest::MatchesGolden(Picture(ARow), "edit_border_styles.png"));
}

} // namespace
