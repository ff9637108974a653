// The inner edit's visible part: a text edit and an editable combo show their inner edit whole (no
// window region); a closed fixed list hides it (an empty region), so the selection bar and an owner-drawn
// current item that the editor paints itself are seen instead of the inner edit's own text.
#include <gtest/gtest.h>

#include <functional>

#include "platform/forms/Forms.h"
#include "platform/window/KxHeadless.h"
#include "tests/support/GoldenImage.h"
#include "tests/ui/editors/gxEditTestEditor.h"
#include "ui/editors/gxComboBox.h"
#include "ui/editors/gxTextEdit.h"

namespace {

class TgxTextEditInnerBoundsTest : public edittest::EditFixture {
 protected:
  void SetUp() override {
    EditFixture::SetUp();
    gxTextEditUnitInitialize();
    gxComboBoxUnitInitialize();
    ShowForm();
  }
  TgxComboBox* MakeCombo(TgxEditDropDownListStyle AStyle) {
    auto* ACombo = New<TgxComboBox>(Form);
    ACombo->SetBoundsRect(Bounds(20, 20, 120, 21));
    ACombo->SetParent(Form);
    ACombo->Properties()->SetDropDownListStyle(AStyle);
    for (const char16_t* AItem : {u"UK", u"NL", u"DE"})
      ACombo->Properties()->Items()->Add(AItem);
    ACombo->SetItemIndex(2);
    return ACombo;
  }
  static HWND InnerWindow(TgxCustomEdit* AEdit) { return AEdit->InnerEdit()->GetControl()->Handle(); }
  // The kind of the inner window's region (ERROR: none, the whole window shows) and its box.
  static int Region(HWND AWnd, TRect& ABox) {
    HRGN ARegion = CreateRectRgn(0, 0, 0, 0);
    int AKind = GetWindowRgn(AWnd, ARegion);
    RECT R{};
    if (AKind != ERROR) GetRgnBox(ARegion, &R);
    DeleteObject(ARegion);
    ABox = TRect(R.left, R.top, R.right, R.bottom);
    return AKind;
  }
  // The colour the form shows inside the inner edit's rectangle, near its right end, as 0x00BBGGRR.
  COLORREF InnerEditPixel(TgxCustomEdit* AEdit) {
    const TRect R = AEdit->InnerEdit()->GetControl()->BoundsRect();
    const TPoint P = Form->ScreenToClient(AEdit->ClientToScreen(TPoint(R.Right - 4, (R.Top + R.Bottom) / 2)));
    const kxtest::RgbaImage AImage = kxtest::WindowImage(Form->Handle());
    const std::uint8_t* C = AImage.At(P.X, P.Y);
    return RGB(C[0], C[1], C[2]);
  }
};

} // namespace

// Whether the inner edit shows follows the editing style, focused or not, and follows it again when the
// style changes at run time.
TEST_F(TgxTextEditInnerBoundsTest, InnerEditShowsOnlyForEditableStyles) {
  struct Case {
    const char* Name;
    std::function<TgxCustomTextEdit*()> Make;
    bool Hidden;
  };
  const Case ACases[] = {
      {"text edit",
       [this]() -> TgxCustomTextEdit* {
         auto* AEdit = New<TgxTextEdit>(Form);
         AEdit->SetBoundsRect(Bounds(20, 20, 120, 21));
         AEdit->SetParent(Form);
         AEdit->SetText(u"DE");
         return AEdit;
       },
       false},
      {"edit list", [this] { return MakeCombo(lsEditList); }, false},
      {"fixed list", [this] { return MakeCombo(lsFixedList); }, true},
  };
  for (const Case& C : ACases) {
    for (bool AFocused : {false, true}) {
      SCOPED_TRACE(std::string(C.Name) + (AFocused ? ", focused" : ", unfocused"));
      TgxCustomTextEdit* AEdit = C.Make();
      Pump();
      if (AFocused) AEdit->SetFocus();
      Pump();
      TRect ABox;
      if (C.Hidden) {
        EXPECT_EQ(Region(InnerWindow(AEdit), ABox), NULLREGION);
      } else {
        EXPECT_EQ(Region(InnerWindow(AEdit), ABox), ERROR);
      }
      AEdit->Free();
      Pump();
    }
  }
  TgxComboBox* ACombo = MakeCombo(lsFixedList);
  ACombo->SetFocus();
  Pump();
  TRect ABox;
  ASSERT_EQ(Region(InnerWindow(ACombo), ABox), NULLREGION);
  ACombo->Properties()->SetDropDownListStyle(lsEditList);
  Pump();
  EXPECT_EQ(Region(InnerWindow(ACombo), ABox), ERROR);
  ACombo->Properties()->SetDropDownListStyle(lsFixedList);
  Pump();
  EXPECT_EQ(Region(InnerWindow(ACombo), ABox), NULLREGION);
}

// What the editor paints where the inner edit lies is what the screen shows: the selection bar of a
// focused fixed list, and the current item drawn by its owner.
TEST_F(TgxTextEditInnerBoundsTest, FixedListPaintingIsNotCovered) {
  for (bool AOwnerDrawn : {false, true}) {
    SCOPED_TRACE(AOwnerDrawn ? "owner-drawn" : "selection bar");
    TgxComboBox* ACombo = MakeCombo(lsFixedList);
    if (AOwnerDrawn)
      ACombo->Properties()->OnDrawItem = [](TgxCustomComboBox*, TgxCanvas* ACanvas, Integer, const TRect& R,
                                            TOwnerDrawState) { ACanvas->FillRect(R, clRed); };
    ACombo->SetFocus();
    Pump();
    EXPECT_EQ(InnerEditPixel(ACombo), AOwnerDrawn ? RGB(255, 0, 0) : GetSysColor(COLOR_HIGHLIGHT));
    ACombo->Free();
    Pump();
  }
}
