// The drop-down list of lookup editors: the wheel scrolls by whole notches (half notches add up, a turn
// back starts again), and the item count grows with empty items and shrinks from the end.
#include <gtest/gtest.h>

#include "tests/ui/editors/gxEditTestEditor.h"
#include "ui/editors/gxTextEditListBox.h"

using namespace edittest;

namespace {

class TgxTestEditListBox : public TgxCustomEditListBox {
  KX_CLASS(TgxTestEditListBox, TgxCustomEditListBox)
 public:
  using TgxCustomEditListBox::DoMouseWheel;
};

using TgxCustomEditListBoxTest = EditFixture;

TEST_F(TgxCustomEditListBoxTest, WheelScrollsByWholeNotches) {
  auto* AList = New<TgxTestEditListBox>(Form);
  AList->SetBoundsRect(Bounds(10, 10, 120, AList->GetHeight(5)));
  AList->SetParent(Form);
  ShowForm();
  AList->SetItemCount(40);
  AList->SetTopIndex(20);
  UINT ALines = 3;
  SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &ALines, 0);
  const Integer AStep = static_cast<Integer>(ALines);
  struct Case {
    Integer Delta;
    Integer TopIndex;
  };
  const Case kCases[] = {{60, 20},   {60, 20 - AStep},  {-60, 20 - AStep}, {60, 20 - AStep},
                         {-120, 20}, {120, 20 - AStep}, {-500, 20}};
  for (const Case& C : kCases) {
    AList->DoMouseWheel(TShiftState(), C.Delta, TPoint(20, 20));
    EXPECT_EQ(AList->TopIndex(), C.TopIndex) << "after " << C.Delta;
  }
}

TEST_F(TgxCustomEditListBoxTest, ItemCountAddsEmptyItemsAndDeletesFromTheEnd) {
  auto* AList = New<TgxTestEditListBox>(Form);
  AList->SetParent(Form);
  AList->Items()->Add(u"UK");
  AList->Items()->Add(u"NL");
  AList->SetItemCount(4);
  ASSERT_EQ(AList->ItemCount(), 4);
  EXPECT_EQ(AList->GetItem(1), u"NL");
  EXPECT_EQ(AList->GetItem(3), u"");
  AList->SetItemCount(1);
  ASSERT_EQ(AList->ItemCount(), 1);
  EXPECT_EQ(AList->GetItem(0), u"UK");
  AList->SetItemCount(-1);
  EXPECT_EQ(AList->ItemCount(), 0);
}

// Items are one line of the list's font high, also after the font changes.
TEST_F(TgxCustomEditListBoxTest, ItemsAreOneTextLineHigh) {
  auto* AList = New<TgxTestEditListBox>(Form);
  AList->SetParent(Form);
  AList->Font()->SetSize(20);
  EXPECT_EQ(AList->ItemHeight(), gxTextHeight(AList->Font()));
  EXPECT_EQ(AList->GetHeight(3), 3 * gxTextHeight(AList->Font()));
  EXPECT_GT(AList->ItemHeight(), 20);
}

} // namespace
