// The image combo box on the headless display: what the editor shows for edit values (items found by
// exact value, the defaults otherwise, the image index as text, images only), the image indexes new items
// take, picking items by keys, the display comparison; multi-line rows of the open list and the editor's
// auto height; and sheets of the editor in its states under each look and of the open lists.
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "platform/forms/Forms.h"
#include "platform/forms/ImgList.h"
#include "platform/runtime/Owned.h"
#include "platform/window/KxHeadless.h"
#include "tests/support/GoldenImage.h"
#include "tests/ui/controls/ControlFormFixture.h"
#include "tests/ui/skins/PainterTestSupport.h"
#include "ui/controls/gxImageComboBox.h"
#include "ui/editors/gxEditProperties.h"
#include "ui/editors/gxEditStyle.h"
#include "ui/foundation/gxGraphics.h"

namespace {

// An image list of five colours, 16 x 16 unless asked otherwise.
TImageList* MakeImages(TComponent* AOwner, Integer ASize = 16) {
  const TColor kColors[] = {clRed, clBlue, clGreen, clOlive, clPurple};
  auto* AImages = New<TImageList>(AOwner);
  AImages->SetWidth(ASize);
  AImages->SetHeight(ASize);
  TOwned<TBitmap> AStrip(New<TBitmap>());
  AStrip->SetSize(5 * ASize, ASize);
  for (Integer I = 0; I < 5; ++I) {
    AStrip->Canvas()->Brush()->SetColor(kColors[I]);
    AStrip->Canvas()->FillRect(TRect(I * ASize + 2, 2, I * ASize + ASize - 2, ASize - 2));
    AStrip->Canvas()->Brush()->SetColor(clFuchsia);
    AStrip->Canvas()->FillRect(TRect(I * ASize, 0, I * ASize + ASize, 2));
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
  // Items 1 and 2 of MakeCombo with three lines and a long description.
  static void SetLongDescriptions(TgxImageComboBox* ACombo, bool AMultiLine);
  // F4 in the focused combo: whether the list opened.
  bool DropDown(TgxImageComboBox* ACombo) {
    ACombo->SetFocus();
    Pump();
    KxHeadlessKey(VK_F4);
    Pump();
    return ACombo->DroppedDown();
  }
  // The editor with its open list below, as the screen shows them.
  static kxtest::RgbaImage OpenListImage(TgxImageComboBox* ACombo) {
    const TRect APopup = ACombo->PopupWindow()->BoundsRect();
    const TPoint AOrigin = ACombo->ClientToScreen(TPoint(0, 0));
    return kxtest::ScreenImage(AOrigin.X - 2, AOrigin.Y - 2, APopup.Right + 2, APopup.Bottom + 2);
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

const char16_t kThreeLines[] = u"First line\r\nSecond line\r\nThird line";
const char16_t kLong[] = u"A description long enough to wrap over more than one line of the list";

void TgxImageComboBoxTest::SetLongDescriptions(TgxImageComboBox* ACombo, bool AMultiLine) {
  TgxImageComboBoxProperties* P = ACombo->Properties();
  P->Items()->Items(1)->SetDescription(kThreeLines);
  P->Items()->Items(2)->SetDescription(kLong);
  P->SetMultiLineText(AMultiLine);
}

// Multi-line rows wrap their descriptions in the width the editor gives the list: a row is its text + 2
// high, never below the image part; the popup is as wide as the editor however long a description is, and
// the rows are measured in the width the list really has, scroll bar or not. Single-line rows are all one
// height and the popup widens to the widest description.
TEST_F(TgxImageComboBoxTest, MultiLineRows) {
  struct Case {
    const char* Name;
    bool MultiLine;
    Integer DropDownRows;
    bool ScrollBar;
  };
  const Case kCases[] = {{"all rows show", true, 8, false},
                         {"two rows and a scroll bar", true, 2, true},
                         {"single lines", false, 8, false}};
  ShowForm();
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Name);
    TgxImageComboBox* ACombo = MakeCombo(Bounds(10, 10, 160, 24));
    SetLongDescriptions(ACombo, C.MultiLine);
    ACombo->Properties()->SetDropDownRows(C.DropDownRows);
    ASSERT_TRUE(DropDown(ACombo));
    auto* AList = dynamic_cast<TgxImageComboBoxListBox*>(ACombo->LookupData()->List());
    ASSERT_NE(AList, nullptr);
    const Integer L = gxTextHeight(AList->Font());
    const Integer AOneLine = std::max(L + 2, 16 + 2);
    if (C.MultiLine) {
      EXPECT_EQ(ACombo->PopupWindow()->Width(), ACombo->Width()) << "as wide as the editor";
      EXPECT_EQ(AList->HasScrollbar(), C.ScrollBar);
      EXPECT_EQ(AList->ClientWidth(), AList->RowsClientWidth()) << "measured in the width it has";
      EXPECT_GT(gxTextWidth(AList->Font(), kLong), AList->ClientWidth()) << "the long row has to wrap";
      const Integer kLines[] = {1, 3, 0, 1}; // 0: at least two
      for (Integer I = 0; I < 4; ++I) {
        const Integer AHeight = AList->ItemRect(I).Height();
        if (kLines[I] == 1)
          EXPECT_EQ(AHeight, AOneLine) << I;
        else if (kLines[I] == 3)
          EXPECT_EQ(AHeight, 3 * L + 2) << I;
        else {
          EXPECT_GE(AHeight, 2 * L + 2) << I;
          EXPECT_EQ((AHeight - 2) % L, 0) << "whole lines";
        }
      }
    } else {
      for (Integer I = 0; I < 4; ++I)
        EXPECT_EQ(AList->ItemRect(I).Height(), AOneLine) << I;
      EXPECT_GE(AList->ClientWidth(), gxTextWidth(AList->Font(), kLong)) << "the popup widens to the text";
    }
    Integer ARows = 0;
    for (Integer I = 0; I < std::min(C.DropDownRows, 4); ++I)
      ARows += AList->ItemRect(I).Height();
    EXPECT_EQ(AList->Height(), ARows) << "DropDownRows whole rows";
    KxHeadlessKey(VK_ESCAPE);
    Pump();
    FreeObject(ACombo);
  }
}

// Auto height makes room for the image: the content is at least as high as the image, so a tall image
// raises the editor by what the text lacks and shows whole; a small image leaves the height of the text.
TEST_F(TgxImageComboBoxTest, AutoHeightFitsTheImages) {
  struct Case {
    Integer ImageSize; // 0: no images
    Integer FontSize;
    int Dpi;
  };
  const Case kCases[] = {{0, 8, 96}, {16, 8, 96}, {32, 8, 96}, {16, 20, 96}, {32, 8, 144}};
  ShowForm();
  for (const Case& C : kCases) {
    SCOPED_TRACE(testing::Message() << C.ImageSize << " px images, font " << C.FontSize << ", " << C.Dpi
                                    << " dpi");
    paintertest::ScopedDpi ADpi(C.Dpi);
    TgxImageComboBox* APlain = MakeCombo(Bounds(10, 10, 160, 24), false);
    TgxImageComboBox* ACombo = MakeCombo(Bounds(10, 60, 160, 24), false);
    if (C.ImageSize > 0) ACombo->Properties()->SetImages(MakeImages(Form, C.ImageSize));
    for (TgxImageComboBox* A : {APlain, ACombo}) {
      A->Style()->Font()->SetSize(C.FontSize);
      A->SetAutoSize(true);
      A->SetEditValue(Variant(1));
    }
    Pump();
    const Integer AFrame = APlain->Height() - APlain->ViewInfo()->ClientRect.Height();
    EXPECT_EQ(ACombo->Height(), std::max(APlain->Height(), AFrame + C.ImageSize));
    if (C.ImageSize > 0) {
      const TRect AImage = ACombo->ViewInfo()->ImageRect;
      EXPECT_EQ(AImage.Height(), C.ImageSize);
      EXPECT_GE(AImage.Top, ACombo->ViewInfo()->ClientRect.Top) << "the image shows whole";
      EXPECT_LE(AImage.Bottom, ACombo->ViewInfo()->ClientRect.Bottom);
    }
    FreeObject(APlain);
    FreeObject(ACombo);
  }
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
  ASSERT_TRUE(DropDown(AFocused));
  EXPECT_TRUE(kxtest::MatchesGolden(OpenListImage(AFocused), "imagecombo_list.png"));
  KxHeadlessKey(VK_ESCAPE);
  Pump();
}

// The open list under the flat, ultra-flat, Office 11 and Foggy looks (the standard one above): the popup's
// border, the image column and the selected row follow the look.
TEST_F(TgxImageComboBoxTest, GoldenListLooks) {
  static const char* const kNames[] = {"standard", "flat", "ultraflat", "office11", "foggy"};
  static_assert(std::size(kNames) == std::size(controlstest::kLooks));
  ShowForm();
  for (size_t I = 1; I < std::size(kNames); ++I) {
    const std::string AGolden = std::string("imagecombo_list_") + kNames[I] + ".png";
    SCOPED_TRACE(AGolden);
    TgxImageComboBox* ACombo = MakeCombo(Bounds(6, 6, 130, 24));
    controlstest::ApplyLook(ACombo->Style()->LookAndFeel(), controlstest::kLooks[I]);
    ACombo->SetEditValue(Variant(u"two"));
    ASSERT_TRUE(DropDown(ACombo));
    EXPECT_TRUE(kxtest::MatchesGolden(OpenListImage(ACombo), AGolden));
    KxHeadlessKey(VK_ESCAPE);
    Pump();
    FreeObject(ACombo);
  }
}

// The open multi-line list at 96 and 144 dpi: wrapped descriptions beside the image column, a row as high
// as its lines, the current row selected.
TEST_F(TgxImageComboBoxTest, GoldenMultiLineList) {
  struct Case {
    int Dpi;
    const char* Golden;
  };
  const Case kCases[] = {{96, "imagecombo_multiline.png"}, {144, "imagecombo_multiline_144dpi.png"}};
  ShowForm();
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Golden);
    paintertest::ScopedDpi ADpi(C.Dpi);
    TgxImageComboBox* ACombo = MakeCombo(Bounds(6, 6, C.Dpi == 96 ? 170 : 250, C.Dpi == 96 ? 24 : 34));
    SetLongDescriptions(ACombo, true);
    ACombo->SetEditValue(Variant(u"two"));
    ASSERT_TRUE(DropDown(ACombo));
    EXPECT_TRUE(kxtest::MatchesGolden(OpenListImage(ACombo), C.Golden));
    KxHeadlessKey(VK_ESCAPE);
    Pump();
    FreeObject(ACombo);
  }
}

} // namespace
