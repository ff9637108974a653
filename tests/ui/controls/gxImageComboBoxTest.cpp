// The image combo box on the headless display: what the editor shows for edit values (items found by
// exact value, the defaults otherwise, the image index as text, images only), the image indexes new items
// take, picking items by keys, the display comparison; and sheets of the editor in its states under each
// look and of the open list.
#include <gtest/gtest.h>

#include "platform/forms/Forms.h"
#include "platform/forms/ImgList.h"
#include "platform/runtime/Owned.h"
#include "platform/window/KxHeadless.h"
#include "tests/support/GoldenImage.h"
#include "tests/ui/controls/ControlFormFixture.h"
#include "ui/controls/gxImageComboBox.h"
#include "ui/editors/gxEditProperties.h"
#include "ui/editors/gxEditStyle.h"

namespace {

// A 16 x 16 image list of five colours.
TImageList* MakeImages(TComponent* AOwner) {
  const TColor kColors[] = {clRed, clBlue, clGreen, clOlive, clPurple};
  auto* AImages = New<TImageList>(AOwner);
  TOwned<TBitmap> AStrip(New<TBitmap>());
  AStrip->SetSize(80, 16);
  for (Integer I = 0; I < 5; ++I) {
    AStrip->Canvas()->Brush()->SetColor(kColors[I]);
    AStrip->Canvas()->FillRect(TRect(I * 16 + 2, 2, I * 16 + 14, 14));
    AStrip->Canvas()->Brush()->SetColor(clFuchsia);
    AStrip->Canvas()->FillRect(TRect(I * 16, 0, I * 16 + 16, 2));
  }
  AImages->AddMasked(AStrip.get(), clFuchsia);
  return AImages;
}

class TgxImageComboBoxTest : public controlstest::ControlFormFixture {
 protected:
  TgxImageComboBoxTest() : ControlFormFixture(560, 260, clBtnFace) {}
  TgxImageComboBox* MakeCombo(const TRect& R, bool AWithImages = true) {
    auto* ACombo = New<TgxImageComboBox>(Form);
    ACombo->SetBoundsRect(R);
    ACombo->SetParent(Form);
    TgxImageComboBoxProperties* P = ACombo->Properties();
    if (AWithImages) P->SetImages(Images);
    struct TItem {
      const char16_t* Description;
      Variant Value;
    };
    const TItem kItems[] = {
        {u"One", Variant(1)}, {u"Two", Variant(u"two")}, {u"Nothing", Null()}, {u"Three", Variant(3)}};
    for (const TItem& I : kItems) {
      TgxImageComboBoxItem* AItem = P->Items()->Add();
      AItem->SetDescription(I.Description);
      AItem->SetValue(I.Value);
    }
    P->SetDefaultDescription(u"None");
    P->SetDefaultImageIndex(4);
    return ACombo;
  }
  void SetUp() override {
    ControlFormFixture::SetUp();
    Images = MakeImages(Form);
  }
  TImageList* Images = nullptr;
};

TEST_F(TgxImageComboBoxTest, ShownForEditValues) {
  TgxImageComboBox* ACombo = MakeCombo(Bounds(10, 10, 160, 24));
  ShowForm();
  struct Case {
    Variant Value;
    const char16_t* Text;
    Integer ImageIndex;
  };
  const Case kCases[] = {
      {Variant(1), u"One", 0},       {Variant(u"two"), u"Two", 1},
      {Null(), u"Nothing", 2},       {Variant(3), u"Three", 3},
      {Variant(7), u"None", 4},      {Variant(u"1"), u"None", 4}, // only an exact value of the same type
      {Variant(u"TWO"), u"None", 4},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(testing::Message() << String(C.Text).size() << " " << C.ImageIndex);
    ACombo->SetEditValue(C.Value);
    Pump();
    EXPECT_EQ(ACombo->ViewInfo()->Text, String(C.Text));
    EXPECT_EQ(ACombo->ViewInfo()->ImageIndex, C.ImageIndex);
    EXPECT_EQ(ACombo->ActiveProperties()->GetDisplayText(C.Value), String(C.Text));
  }

  ACombo->SetEditValue(Variant(3));
  ACombo->Properties()->SetShowImageIndexInsteadDescription(true);
  Pump();
  EXPECT_EQ(ACombo->ViewInfo()->Text, u"3");
  EXPECT_EQ(ACombo->LookupData()->GetItem(3), u"3") << "the list shows it too";
  ACombo->Properties()->SetShowImageIndexInsteadDescription(false);

  ACombo->SetEditValue(Variant(9));
  ACombo->Properties()->SetShowDescriptions(false);
  Pump();
  EXPECT_TRUE(ACombo->ViewInfo()->Text.empty()) << "images only";
  EXPECT_TRUE(InternalVarEqualsExact(ACombo->EditValue(), Variant(9)))
      << "a change of properties keeps the value";
  EXPECT_EQ(ACombo->ViewInfo()->ImageIndex, 4);
  const TRect AImage = ACombo->ViewInfo()->ImageRect;
  const TRect AClient = ACombo->ViewInfo()->ClientRect;
  EXPECT_EQ(AImage.Width(), 16);
  EXPECT_LE(std::abs((AImage.Left - AClient.Left) - (AClient.Right - AImage.Right)), 1) << "centred";
  EXPECT_EQ(ACombo->ActiveProperties()->FindItemByText(u"one"), nullptr) << "no text to find items by";
  ACombo->Properties()->SetShowDescriptions(true);
  EXPECT_EQ(ACombo->ActiveProperties()->FindItemByText(u"one"),
            ACombo->ActiveProperties()->Items()->Items(0));
}

TEST_F(TgxImageComboBoxTest, ItemsAndKeys) {
  TgxImageComboBox* AWithout = MakeCombo(Bounds(10, 50, 160, 24), false);
  for (Integer I = 0; I < 4; ++I)
    EXPECT_EQ(AWithout->Properties()->Items()->Items(I)->ImageIndex(), -1);
  TgxImageComboBox* ACombo = MakeCombo(Bounds(10, 10, 160, 24));
  TgxImageComboBoxItems* AItems = ACombo->Properties()->Items();
  AItems->Add()->SetDescription(u"Five");
  AItems->Add()->SetDescription(u"Six");
  AItems->Add()->SetDescription(u"Seven");
  const Integer kExpected[] = {0, 1, 2, 3, 4, -1, -1};
  for (Integer I = 0; I < 7; ++I)
    EXPECT_EQ(AItems->Items(I)->ImageIndex(), kExpected[I]) << I;

  TgxCustomImageComboBoxProperties* P = ACombo->ActiveProperties();
  EXPECT_TRUE(P->CompareDisplayValues(Variant(7), Variant(u"none"))) << "both show the defaults";
  EXPECT_TRUE(P->CompareDisplayValues(Variant(7), Variant(8)));
  EXPECT_FALSE(P->CompareDisplayValues(Variant(1), Variant(3)));

  // Keys pick items in order; the edit value is the item's value.
  ShowForm();
  ACombo->SetFocus();
  ACombo->SetEditValue(Variant(1));
  Pump();
  struct Step {
    Integer Key;
    Variant Value;
    const char16_t* Text;
  };
  const Step kSteps[] = {{VK_DOWN, Variant(u"two"), u"Two"},
                         {VK_DOWN, Null(), u"Nothing"},
                         {VK_DOWN, Variant(3), u"Three"},
                         {VK_UP, Null(), u"Nothing"},
                         {VK_HOME, Variant(1), u"One"}};
  Integer AChanges = 0;
  ACombo->Properties()->OnChange = [&](TObject*) { ++AChanges; };
  for (const Step& S : kSteps) {
    KxHeadlessKey(S.Key);
    Pump();
    EXPECT_TRUE(InternalVarEqualsExact(ACombo->EditValue(), S.Value)) << S.Key;
    EXPECT_EQ(ACombo->ViewInfo()->Text, String(S.Text));
  }
  EXPECT_EQ(AChanges, 5);
}

TEST_F(TgxImageComboBoxTest, GoldenSheet) {
  Integer ARow = 0;
  TgxImageComboBox* AFocused = nullptr;
  for (const controlstest::TLook& L : controlstest::kLooks) {
    for (Integer AState = 0; AState < 4; ++AState) {
      TgxImageComboBox* ACombo = MakeCombo(Bounds(6 + AState * 136, 6 + ARow * 30, 130, 24));
      controlstest::ApplyLook(ACombo->Style()->LookAndFeel(), L);
      ACombo->SetEditValue(AState == 3 ? Variant(9) : Variant(u"two"));
      if (AState == 1) ACombo->Properties()->SetImageAlign(iaRight);
      if (AState == 2) ACombo->SetEnabled(false);
      if (AState == 3) ACombo->Properties()->SetShowDescriptions(false);
      if (ARow == 0 && AState == 0) AFocused = ACombo;
    }
    ++ARow;
  }
  ShowForm();
  AFocused->SetFocus();
  Pump();
  EXPECT_TRUE(kxtest::MatchesGolden(Picture(4 * 136 + 6, 5 * 30 + 6), "imagecombo_sheet.png"));

  // The open list: image column and descriptions, the current row selected.
  KxHeadlessKey(VK_F4);
  Pump();
  ASSERT_TRUE(AFocused->DroppedDown());
  const TRect APopup = AFocused->PopupWindow()->BoundsRect();
  const TPoint ACombo = AFocused->ClientToScreen(TPoint(0, 0));
  EXPECT_TRUE(kxtest::MatchesGolden(
      kxtest::ScreenImage(ACombo.X - 2, ACombo.Y - 2, APopup.Right + 2, APopup.Bottom + 2),
      "imagecombo_list.png"));
  KxHeadlessKey(VK_ESCAPE);
  Pump();
}

} // namespace
