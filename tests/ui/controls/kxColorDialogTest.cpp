// The colour dialog's custom colours as ColorA ... ColorP lines: blue-green-red codes, 6 digits opaque,
// empty, missing and over-long values leaving their slot empty, colour 0 never written, alpha written
// only when asked; and its options copied whole.
#include <gtest/gtest.h>

#include "platform/runtime/Owned.h"
#include "platform/runtime/SysUtils.h"
#include "ui/controls/kxColorDialog.h"

namespace {

TEST(TkxColorDialogHelperTest, CustomColourLines) {
  TOwned<TStringList> ALines = MakeOwned<TStringList>();
  for (const char16_t* ALine : {u"ColorA=", u"ColorC=FF0000", u"ColorD=80112233", u"ColorE=123456789",
                                u"ColorF=F", u"ColorP=00000000", u"ColorQ=FFFFFF"})
    ALines->Add(ALine);
  TkxColorDialogCustomColors AColors;
  AColors.fill(0xDEADBEEFu);
  TkxColorDialogHelper::LoadCustomColors(ALines.get(), AColors);
  const TkxColorDialogCustomColors kExpected = {
      0,           0,                          // empty, missing
      0xFF0000FFu,                             // ColorC FF0000 in blue-green-red order: opaque pure blue
      0x80332211u,                             // with alpha
      0,                                       // nine digits: no colour, the slot stays empty
      0xFF0F0000u,                             // one digit, red first
      0,           0, 0, 0, 0, 0, 0, 0, 0, 0}; // a transparent black line
  EXPECT_EQ(AColors, kExpected);

  TkxColorDialogHelper::SaveCustomColors(ALines.get(), AColors, false);
  EXPECT_EQ(ALines->Text(), u"ColorC=FF0000\r\nColorD=112233\r\nColorF=00000F\r\n")
      << "colour 0 is never stored";
  TkxColorDialogHelper::SaveCustomColors(ALines.get(), AColors, true);
  EXPECT_EQ(ALines->Values(u"ColorD"), u"80112233");
  TkxColorDialogCustomColors AAgain;
  TkxColorDialogHelper::LoadCustomColors(ALines.get(), AAgain);
  EXPECT_EQ(AAgain, AColors);
}

TEST(TkxColorDialogHelperTest, OptionsAssignedWhole) {
  auto AFrom = MakeOwned<TkxColorDialogOptions>(static_cast<TPersistent*>(nullptr));
  auto ATo = MakeOwned<TkxColorDialogOptions>(static_cast<TPersistent*>(nullptr));
  AFrom->SetAllowEditColor(false);
  AFrom->ColorPicker()->SetDefaultVisible(true);
  AFrom->ColorPicker()->SetRGBHexNotation(cphnMorvane);
  AFrom->ColorPicker()->SetAllowEditAlpha(false);
  ATo->Assign(AFrom.get());
  EXPECT_FALSE(ATo->AllowEditColor());
  EXPECT_TRUE(ATo->ColorPicker()->DefaultVisible());
  EXPECT_EQ(ATo->ColorPicker()->RGBHexNotation(), cphnMorvane);
  EXPECT_FALSE(ATo->ColorPicker()->AllowEditAlpha());
}

} // namespace
