// The text editor's looks under the Standard painter as golden pictures: normal, hot, focused with its
// caret and selection, disabled, read-only, password, with a text hint, right-aligned while unfocused,
// the find selection of incremental search, and a focused editor at 144 dpi.
#include <gtest/gtest.h>

#include "tests/support/GoldenImage.h"
#include "tests/ui/editors/gxTextEditTestHost.h"
#include "tests/ui/skins/PainterTestSupport.h"

using namespace edittest;

namespace {

class TgxTextEditGoldensTest : public TextEditFixture {
 protected:
  TgxTextEdit* Row(Integer AIndex, const String& AText) {
    TgxTextEdit* AEdit =
        MakeTextEdit(Bounds(10 + (AIndex % 2) * 190, 10 + (AIndex / 2) * 30, 180, 21), false);
    AEdit->SetText(AText);
    return AEdit;
  }
};

TEST_F(TgxTextEditGoldensTest, States) {
  Form->SetClientWidth(390);
  Form->SetClientHeight(160);
  Row(0, u"Normal text");
  TgxTextEdit* AHot = Row(1, u"Hot under the mouse");
  TgxTextEdit* AFocused = Row(2, u"Focused with selection");
  Row(3, u"Disabled")->SetEnabled(false);
  TgxTextEdit* AReadOnly = Row(4, u"Read-only");
  AReadOnly->Properties()->SetReadOnly(true);
  TgxTextEdit* APassword = Row(5, u"secret");
  APassword->Properties()->SetEchoMode(eemPassword);
  TgxTextEdit* AHint = Row(6, String());
  AHint->SetTextHint(u"Host name");
  TgxTextEdit* ARight = Row(7, u"Right-aligned");
  ARight->Properties()->BaseGetAlignment()->SetHorz(taRightJustify);
  Row(8, u"wallboard-01.example Grüße");
  AFocused->SetFocus();
  Pump();
  AFocused->SetSelection(8, 4);
  const TPoint AHotPoint = AHot->ClientToScreen(TPoint(60, 10));
  KxHeadlessMouseMove(AHotPoint.X, AHotPoint.Y);
  Tick(50);
  ASSERT_TRUE(AHot->ViewInfo()->ContainerState.Contains(csHotTrack));
  EXPECT_TRUE(kxtest::MatchesGolden(kxtest::WindowImage(Form->Handle()), "text_edit_states.png"));
}

// Incremental search shows the completed tail selected while the editor keeps the focus.
TEST_F(TgxTextEditGoldensTest, FindSelection) {
  Form->SetClientWidth(200);
  Form->SetClientHeight(41);
  TgxTextEdit* AEdit = MakeTextEdit(Bounds(10, 10, 180, 21));
  AEdit->Properties()->LookupItems()->SetText(u"wallboard-01.example\nwallboard-02.example");
  Type(u"wall");
  ASSERT_TRUE(AEdit->FindSelection());
  EXPECT_TRUE(kxtest::MatchesGolden(kxtest::WindowImage(Form->Handle()), "text_edit_find_selection.png"));
}

// At 144 dpi the editor, its text and its caret grow with the font and nothing is clipped.
TEST_F(TgxTextEditGoldensTest, At144Dpi) {
  paintertest::ScopedDpi ADpi(144);
  Form->SetClientWidth(300);
  Form->SetClientHeight(50);
  Form->Font()->SetHeight(-17);
  TgxTextEdit* AEdit = MakeTextEdit(Bounds(12, 12, 270, 21));
  Type(u"wallboard-01.example Äg");
  EXPECT_GE(AEdit->TControl::Height(), 27);
  EXPECT_TRUE(kxtest::MatchesGolden(kxtest::WindowImage(Form->Handle()), "text_edit_144dpi.png"));
}

// The inner edit is one line tall: the line's bottom rows, where the underscores and the descenders lie,
// are drawn at 96 and at 144 dpi (a descender's ink goes below the baseline's).
TEST_F(TgxTextEditGoldensTest, UnderscoresAndDescendersShow) {
  // The lowest row of the inner edit with dark ink, -1 when there is none.
  const auto LowestInk = [this](const char* AText) {
    TgxTextEdit* AEdit = MakeTextEdit(Bounds(12, 12, 270, 21), false);
    AEdit->SetText(UTF8ToString(AText));
    Pump();
    const kxtest::RgbaImage AImage = kxtest::WindowImage(AEdit->InnerEdit()->GetControl()->Handle());
    int Result = -1;
    for (int Y = 0; Y < AImage.Height; ++Y)
      for (int X = 0; X < AImage.Width; ++X)
        if (AImage.At(X, Y)[0] < 128) Result = Y;
    FreeAndNil(AEdit);
    return Result;
  };
  for (int ADpiValue : {96, 144}) {
    SCOPED_TRACE(ADpiValue);
    paintertest::ScopedDpi ADpi(ADpiValue);
    Form->Font()->SetHeight(ADpiValue == 96 ? -11 : -17);
    EXPECT_GE(LowestInk("____"), 0);
    EXPECT_GE(LowestInk("gjpq"), LowestInk("acex") + 2);
  }
}

} // namespace
