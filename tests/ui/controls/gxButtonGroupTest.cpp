// The button group (through its one descendant, the radio group): the column arithmetic, the buttons laid
// out column by column, arrow keys between the buttons (no wrap, a disabled neighbour stops the move), item
// changes touching only the button of the item concerned, and the auto size that fits the captions.
#include <gtest/gtest.h>

#include "platform/runtime/Owned.h"
#include "platform/window/KxHeadless.h"
#include "platform/window/WinUser.h"
#include "tests/ui/controls/ControlFormFixture.h"
#include "tests/ui/skins/PainterTestSupport.h"
#include "ui/controls/gxRadioGroup.h"

namespace {

using controlstest::ControlFormFixture;

class TgxButtonGroupTest : public ControlFormFixture {
 protected:
  TgxButtonGroupTest() : ControlFormFixture(400, 300, clBtnFace) {}
  TgxRadioGroup* MakeGroup(Integer AItems, Integer AColumns) {
    auto* AGroup = New<TgxRadioGroup>(Form);
    AGroup->SetBoundsRect(Bounds(10, 10, 300, 200));
    AGroup->SetCaption(u"Group");
    for (Integer I = 0; I < AItems; ++I)
      static_cast<TgxRadioGroupItem*>(AGroup->Properties()->Items()->Add())
          ->SetCaption(u"Item " + IntToStr(I));
    AGroup->Properties()->SetColumns(AColumns);
    AGroup->SetParent(Form);
    Pump();
    return AGroup;
  }
};

// The button group's columns are cut to the items and then to the fewest that need as many rows (5 in 4
// give 3 of 2); the radio group only cuts them to the items. The buttons fill the first column from top to
// bottom, then the next.
TEST_F(TgxButtonGroupTest, ColumnsAndLayout) {
  struct Case {
    Integer Items, Columns;
    Integer BaseColumns, RadioColumns, PerColumn;
  } const kCases[] = {{5, 4, 3, 4, 2}, {5, 1, 1, 1, 5},  {6, 4, 3, 4, 2}, {7, 3, 3, 3, 3}, {3, 10, 3, 3, 1},
                      {4, 0, 1, 1, 4}, {4, -2, 1, 1, 4}, {1, 1, 1, 1, 1}, {10, 4, 4, 4, 3}};
  ShowForm();
  for (const Case& C : kCases) {
    SCOPED_TRACE(testing::Message() << C.Items << " items in " << C.Columns);
    TgxRadioGroup* AGroup = MakeGroup(C.Items, C.Columns);
    TgxCustomButtonGroupProperties* AProperties = AGroup->ActiveProperties();
    EXPECT_EQ(AProperties->Columns(), std::max(C.Columns, 1)) << "below 1 is stored as 1";
    EXPECT_EQ(AProperties->TgxCustomButtonGroupProperties::GetColumnCount(), C.BaseColumns);
    EXPECT_EQ(AProperties->GetColumnCount(), C.RadioColumns);
    EXPECT_EQ(AProperties->GetButtonsPerColumn(), C.PerColumn);
    ASSERT_EQ(AGroup->ButtonCount(), C.Items);
    // Button i sits in column i div P, row i mod P: same left in a column, same top in a row.
    for (Integer I = 0; I < C.Items; ++I) {
      TgxCustomRadioGroupButton* AButton = AGroup->Buttons(I);
      EXPECT_EQ(AButton->Column(), I / C.PerColumn);
      EXPECT_EQ(AButton->Row(), I % C.PerColumn);
      TgxCustomRadioGroupButton* AFirstOfRow = AGroup->Buttons(I % C.PerColumn);
      TgxCustomRadioGroupButton* AFirstOfColumn = AGroup->Buttons(I - I % C.PerColumn);
      EXPECT_EQ(AButton->Top(), AFirstOfRow->Top());
      EXPECT_EQ(AButton->Left(), AFirstOfColumn->Left());
      EXPECT_GE(AButton->Top(), AGroup->ViewInfo()->CaptionRect.Bottom) << "below the caption";
    }
    FreeObject(AGroup);
  }
}

// Arrows from the focused button: Up and Down within the column (Down stops at the end of a short last
// column), Left and Right across (Right stops when no button is there); nothing wraps and a disabled
// target stops the move.
TEST_F(TgxButtonGroupTest, ArrowKeys) {
  ShowForm();
  TgxRadioGroup* AGroup = MakeGroup(5, 4); // 3 columns of 2: {0 1} {2 3} {4}
  AGroup->Properties()->Items()->Items(3)->SetEnabled(false);
  Pump();
  struct Case {
    Integer From;
    Word Key;
    Integer To;
  } const kCases[] = {
      {0, VK_DOWN, 1},  {1, VK_DOWN, 1},  {0, VK_UP, 0},   {1, VK_UP, 0},   {0, VK_RIGHT, 2},
      {2, VK_RIGHT, 4}, {4, VK_RIGHT, 4}, {4, VK_LEFT, 2}, {0, VK_LEFT, 0}, {4, VK_DOWN, 4},
      {2, VK_DOWN, 2},  {1, VK_RIGHT, 1}, {4, VK_UP, 4},   {2, VK_UP, 2},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(testing::Message() << "from " << C.From << " key " << C.Key);
    AGroup->Buttons(C.From)->SetFocus();
    Pump();
    ASSERT_EQ(AGroup->GetFocusedButtonIndex(), C.From);
    KxHeadlessKey(C.Key);
    Pump();
    EXPECT_EQ(AGroup->GetFocusedButtonIndex(), C.To);
  }
}

// Adding one item makes one new button window and keeps the others; deleting one frees exactly its button.
TEST_F(TgxButtonGroupTest, ItemChangesTouchOnlyTheirButton) {
  ShowForm();
  TgxRadioGroup* AGroup = MakeGroup(3, 1);
  const std::vector<TWinControl*> ABefore = AGroup->InternalButtons();
  static_cast<TgxRadioGroupItem*>(AGroup->Properties()->Items()->Add())->SetCaption(u"Fourth");
  Pump();
  ASSERT_EQ(AGroup->ButtonCount(), 4);
  for (Integer I = 0; I < 3; ++I)
    EXPECT_EQ(AGroup->InternalButtons()[static_cast<size_t>(I)], ABefore[static_cast<size_t>(I)]);
  EXPECT_EQ(AGroup->Buttons(3)->Caption(), u"Fourth");
  AGroup->Properties()->Items()->Delete(1);
  Pump();
  ASSERT_EQ(AGroup->ButtonCount(), 3);
  EXPECT_EQ(AGroup->InternalButtons()[0], ABefore[0]);
  EXPECT_EQ(AGroup->InternalButtons()[1], ABefore[2]);
  EXPECT_EQ(AGroup->Buttons(1)->Caption(), u"Item 2");
  AGroup->Properties()->Items()->Items(0)->SetEnabled(false);
  Pump();
  EXPECT_FALSE(AGroup->Buttons(0)->Enabled());
  EXPECT_TRUE(AGroup->Buttons(1)->Enabled());
}

// Auto size gives every caption its room. At the size asked without a width, each button shows its whole
// caption beside the glyph and is as high as a line of text and the glyph; at a given width with WordWrap,
// the rows grow until the wrapped captions fit. Columns, item counts, fonts and both DPIs.
TEST_F(TgxButtonGroupTest, AutoSizeFitsTheCaptions) {
  struct Case {
    Integer Items, Columns, FontSize;
    int Dpi;
    Integer Width; // 0: none given
  };
  const Case kCases[] = {{3, 1, 8, 96, 0},    {5, 4, 8, 96, 0},    {6, 2, 14, 96, 0},
                         {4, 2, 8, 144, 0},   {7, 3, 12, 144, 0},  {4, 1, 8, 96, 120},
                         {5, 2, 10, 96, 260}, {4, 2, 8, 144, 240}, {3, 1, 14, 144, 150}};
  ShowForm();
  for (const Case& C : kCases) {
    SCOPED_TRACE(testing::Message() << C.Items << " items in " << C.Columns << ", font " << C.FontSize << ", "
                                    << C.Dpi << " dpi, width " << C.Width);
    paintertest::ScopedDpi ADpi(C.Dpi);
    TgxRadioGroup* AGroup = MakeGroup(C.Items, C.Columns);
    for (Integer I = 1; I < C.Items; I += 2)
      AGroup->Properties()->Items()->Items(I)->SetCaption(u"Item " + IntToStr(I) + u" with a longer caption");
    AGroup->Style()->Font()->SetSize(C.FontSize);
    AGroup->Properties()->SetWordWrap(C.Width > 0);
    Pump();
    TgxEditSizeProperties ASizeProperties;
    ASizeProperties.Width = C.Width > 0 ? C.Width : -1;
    TOwned<TgxCustomEditViewData> AViewData(AGroup->CreateViewData());
    const TSize ASize =
        AViewData->GetEditSize(gxScreenCanvas(), AGroup->EditValue(), ASizeProperties, AGroup->ViewInfo());
    if (C.Width > 0) {
      EXPECT_EQ(ASize.cx, C.Width);
    }
    AGroup->SetBounds(10, 10, ASize.cx, ASize.cy);
    Pump();
    ASSERT_EQ(AGroup->ButtonCount(), C.Items);
    for (Integer I = 0; I < C.Items; ++I) {
      TgxCustomRadioGroupButton* AButton = AGroup->Buttons(I);
      SCOPED_TRACE(AButton->Caption().size());
      const TRect AText = AButton->TextRect();
      TgxScreenCanvas* ACanvas = gxScreenCanvas();
      ACanvas->SetFont(AButton->Font());
      TRect ANeeded(0, 0, C.Width > 0 ? AText.Width() : 0, 0);
      ACanvas->TextExtent(AButton->Caption(), ANeeded,
                          C.Width > 0 ? gxtfWordBreak | gxtfShowPrefix : gxtfSingleLine | gxtfShowPrefix);
      EXPECT_LE(ANeeded.Width(), AText.Width()) << "the caption is not cut at the right";
      EXPECT_LE(ANeeded.Height(), AText.Height()) << "nor at the bottom";
      EXPECT_GE(AButton->Height(), AButton->ButtonRect().Height()) << "the glyph shows whole";
      EXPECT_LE(AButton->Top() + AButton->Height(), AGroup->Height()) << "inside the group";
    }
    FreeObject(AGroup);
  }
}

} // namespace
