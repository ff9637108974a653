// The "Color Editor" answered by scripted input on the headless display: OK returns the colour, Cancel and
// Escape change nothing, custom colours come from and go back to ColorA ... ColorP lines, the arrows
// walk the palette with the check following, "Add to Custom Colors" wraps after the sixteenth slot.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/Dialogs.h"
#include "platform/runtime/Owned.h"
#include "platform/window/KxHeadless.h"
#include "tests/support/GoldenImage.h"
#include "tests/ui/controls/ColorDialogProbeForm.h"
#include "tests/ui/controls/ControlFormFixture.h"
#include "tests/ui/skins/PainterTestSupport.h"
#include "ui/controls/gxColorComboBox.h"
#include "ui/controls/kxColorDialog.h"
#include "ui/controls/kxColorDialogForm.h"

namespace {

class TkxColorDialogFormTest : public controlstest::ControlFormFixture {
 protected:
  TkxColorDialogFormTest() : ControlFormFixture(10, 10, clBtnFace) {}
  void SetUp() override {
    ControlFormFixture::SetUp();
    Dialog = New<TkxColorDialog>(Application);
  }
  void TearDown() override {
    Application->OnIdle = nullptr;
    SetDialogResponder(nullptr);
    FreeObject(Dialog);
    ControlFormFixture::TearDown();
  }
  // Runs Act once the modal form shows.
  void WhenShown(std::function<void(TkxColorDialogForm*)> Act) {
    auto AActed = std::make_shared<bool>(false);
    Application->OnIdle = [AActed, Act](TObject*, bool& Done) {
      Done = false;
      auto* AForm = dynamic_cast<TkxColorDialogForm*>(Screen->ActiveCustomForm());
      if (*AActed || !AForm || !AForm->Showing() || !AForm->FormState().Contains(fsModal)) return;
      *AActed = true;
      Act(AForm);
    };
  }
  static TkxAlphaColor CheckedColor(TkxColorDialogForm* AForm) {
    TkxGalleryControlItem* AItem = AForm->gcPalette->Gallery()->GetCheckedItem();
    return AItem ? static_cast<TkxAlphaColor>(AItem->Tag()) : 0;
  }
  TkxColorDialog* Dialog = nullptr;
};

TEST_F(TkxColorDialogFormTest, OkReturnsTheClickedColour) {
  Dialog->SetColor(0xFFFF0000); // red: the first item of the second row
  TkxAlphaColor AChecked = 0;
  Integer ABasic = 0, ACustom = 0;
  WhenShown([&](TkxColorDialogForm* F) {
    AChecked = CheckedColor(F);
    ABasic = F->PaletteBasicColorsGroup()->Items()->Count();
    ACustom = F->PaletteCustomColorsGroup()->Items()->Count();
    F->gcPalette->Gallery()->FindItemByTag(0xFF008080)->SetChecked(true);
    F->SetColor(0xFF008080);
    KxHeadlessKey(VK_RETURN);
  });
  ASSERT_TRUE(Dialog->Execute());
  EXPECT_EQ(AChecked, 0xFFFF0000u);
  EXPECT_EQ(ABasic, 48);
  EXPECT_EQ(ACustom, 16);
  EXPECT_EQ(Dialog->Color(), 0xFF008080u);
}

// ColorC FF0000 loads into slot 2 as opaque blue; Escape leaves Color and the lines as they were.
TEST_F(TkxColorDialogFormTest, EscapeChangesNothing) {
  Dialog->SetColor(0xFF123456);
  Dialog->CustomColors()->Add(u"ColorC=FF0000");
  TkxAlphaColor ASlot2 = 0;
  WhenShown([&](TkxColorDialogForm* F) {
    ASlot2 = F->CustomColors()[2];
    F->SetColor(0xFFFF0000);
    F->btnAddtoCustomColors->Click();
    KxHeadlessKey(VK_ESCAPE);
  });
  EXPECT_FALSE(Dialog->Execute());
  EXPECT_EQ(ASlot2, 0xFF0000FFu);
  EXPECT_EQ(Dialog->Color(), 0xFF123456u);
  EXPECT_EQ(Dialog->CustomColors()->Text(), u"ColorC=FF0000\r\n");
}

// Seventeen adds fill the sixteen slots and overwrite slot 0; after OK a slot holding colour 0 has no line.
TEST_F(TkxColorDialogFormTest, SeventeenthAddOverwritesSlotZero) {
  Dialog->Options()->ColorPicker()->SetAllowEditAlpha(false);
  Integer AIndexAfter = -1;
  WhenShown([&](TkxColorDialogForm* F) {
    F->SetShowFull(true);
    for (Integer I = 0; I < 17; ++I) {
      F->cpColorPicker->SetColor(I == 16 ? 0xFF00FF00
                                         : (I == 5 ? 0 : 0xFF000001u + static_cast<TkxAlphaColor>(I)));
      F->btnAddtoCustomColors->Click();
    }
    AIndexAfter = F->CustomColorIndex();
    KxHeadlessKey(VK_RETURN);
  });
  ASSERT_TRUE(Dialog->Execute());
  EXPECT_EQ(AIndexAfter, 1);
  TStrings* ALines = Dialog->CustomColors();
  EXPECT_EQ(ALines->Values(u"ColorA"), u"00FF00") << "the seventeenth colour";
  EXPECT_EQ(ALines->Values(u"ColorB"), u"020000");
  EXPECT_EQ(ALines->IndexOfName(u"ColorF"), -1) << "colour 0 is not stored";
  EXPECT_EQ(ALines->Count(), 15);
}

// AllowEditColor and DefaultVisible: whether the picker shows when the dialog opens and whether "Define
// Custom Colors" can still open it; without AllowEditColor nothing opens it.
TEST_F(TkxColorDialogFormTest, PickerOptions) {
  struct Case {
    bool AllowEditColor, DefaultVisible;
    bool Shown, DefineEnabled, ShownAfterDefine;
  };
  const Case kCases[] = {{true, false, false, true, true},
                         {true, true, true, false, true},
                         {false, true, false, false, false},
                         {false, false, false, false, false}};
  for (const Case& C : kCases) {
    Dialog->Options()->SetAllowEditColor(C.AllowEditColor);
    Dialog->Options()->ColorPicker()->SetDefaultVisible(C.DefaultVisible);
    bool AShown = false, ADefineEnabled = false, AShownAfterDefine = false;
    SetDialogResponder([&](TCustomForm* ADialog) {
      auto* F = static_cast<TkxColorDialogForm*>(ADialog);
      AShown = F->ShowFull();
      ADefineEnabled = F->btnDefineCustomColors->Enabled();
      F->btnDefineCustomColors->Click();
      AShownAfterDefine = F->ShowFull();
      return TModalResult(mrCancel);
    });
    EXPECT_FALSE(Dialog->Execute());
    const std::string AWhich = std::to_string(C.AllowEditColor) + std::to_string(C.DefaultVisible);
    EXPECT_EQ(AShown, C.Shown) << AWhich;
    EXPECT_EQ(ADefineEnabled, C.DefineEnabled) << AWhich;
    EXPECT_EQ(AShownAfterDefine, C.ShownAfterDefine) << AWhich;
  }
}

// A colour chosen in the picker that equals a palette colour leaves the check where it was; the same colour
// given through Color moves it. Without alpha editing the custom colours go back without alpha.
TEST_F(TkxColorDialogFormTest, PickerColourLeavesThePaletteCheck) {
  Dialog->SetColor(0xFFFF0000);
  Dialog->Options()->ColorPicker()->SetAllowEditAlpha(false);
  TkxAlphaColor AAfterPicker = 0, AAfterColor = 0, AColorAfterPicker = 0;
  SetDialogResponder([&](TCustomForm* ADialog) {
    auto* F = static_cast<TkxColorDialogForm*>(ADialog);
    F->SetShowFull(true);
    F->cpColorPicker->SetColor(0xFF00FF00);
    AColorAfterPicker = F->Color();
    AAfterPicker = CheckedColor(F);
    F->btnAddtoCustomColors->Click();
    F->SetColor(0xFF804040);
    F->SetColor(0xFF00FF00);
    AAfterColor = CheckedColor(F);
    return TModalResult(mrOk);
  });
  ASSERT_TRUE(Dialog->Execute());
  EXPECT_EQ(AColorAfterPicker, 0xFF00FF00u);
  EXPECT_EQ(AAfterPicker, 0xFFFF0000u);
  EXPECT_EQ(AAfterColor, 0xFF00FF00u);
  EXPECT_EQ(Dialog->Color(), 0xFF00FF00u);
  EXPECT_EQ(Dialog->CustomColors()->Text(), u"ColorA=00FF00\r\n");
}

// OnGetBasicColors may change the palette before it is filled; OnShow sees the window, OnClose follows it
// and the handle is gone afterwards.
TEST_F(TkxColorDialogFormTest, Events) {
  std::vector<std::string> AEvents;
  Dialog->OnGetBasicColors = [&](TObject*, TkxColorDialogBasicColors& AColors) {
    AEvents.push_back("basic");
    AColors[0] = 0x80102030;
  };
  Dialog->OnShow = [&](TObject*) { AEvents.push_back(Dialog->Handle() ? "show" : "show without window"); };
  Dialog->OnClose = [&](TObject*) { AEvents.push_back("close"); };
  TkxAlphaColor AFirst = 0;
  SetDialogResponder([&](TCustomForm* ADialog) {
    AFirst = static_cast<TkxAlphaColor>(
        static_cast<TkxColorDialogForm*>(ADialog)->PaletteBasicColorsGroup()->Item(0)->Tag());
    return TModalResult(mrCancel);
  });
  EXPECT_FALSE(Dialog->Execute());
  EXPECT_EQ(AEvents, (std::vector<std::string>{"basic", "show", "close"}));
  EXPECT_EQ(AFirst, 0x80102030u);
  EXPECT_EQ(Dialog->Handle(), nullptr);
}

// The colour combo box's advanced dialog: the combo's colour made opaque, the picker open as the combo
// asks, no alpha editing, the combo's look; a translucent pick comes back without alpha and the custom
// colours in blue-green-red order without alpha.
TEST_F(TkxColorDialogFormTest, ColourComboOpensItAsItsAdvancedDialog) {
  Form->SetBoundsRect(Bounds(100, 100, 300, 100));
  auto* ACombo = New<TgxColorComboBox>(Form);
  ACombo->SetBoundsRect(Bounds(10, 10, 200, 21));
  ACombo->SetParent(Form);
  ACombo->Properties()->SetAllowSelectColor(true);
  ACombo->Properties()->SetColorDialogType(gxcdtAdvanced);
  ACombo->Properties()->SetColorDialogShowFull(true);
  ACombo->Style()->LookAndFeel()->SetKind(lfFlat);
  ACombo->SetColorValue(clBlue);
  ShowForm();
  TkxAlphaColor AShown = 0;
  bool AFull = false, AAlpha = true;
  TgxLookAndFeelKind AKind = lfStandard;
  SetDialogResponder([&](TCustomForm* ADialog) {
    auto* F = static_cast<TkxColorDialogForm*>(ADialog);
    AShown = F->Color();
    AFull = F->ShowFull();
    AAlpha = F->cpColorPicker->OptionsView()->AllowEditAlpha();
    AKind = F->gcPalette->LookAndFeel()->Kind();
    F->cpColorPicker->SetColor(0x80123456);
    F->btnAddtoCustomColors->Click();
    return TModalResult(mrOk);
  });
  ACombo->SelectCustomColor();
  EXPECT_EQ(AShown, 0xFF0000FFu);
  EXPECT_TRUE(AFull);
  EXPECT_FALSE(AAlpha);
  EXPECT_EQ(AKind, lfFlat);
  EXPECT_EQ(ACombo->ColorValue(), RGB(0x12, 0x34, 0x56));
  EXPECT_EQ(ACombo->ColorDialogHelper()->CustomColors()->Text(), u"ColorA=563412\r\n");
}

// From red (first of the second row) the arrows walk the palette across both groups, the radio check and
// the form's colour following; the edges hold. Tab leaves the palette for "Define Custom Colors" and
// Shift+Tab comes back; Enter confirms the walked colour, Escape keeps the old one.
TEST_F(TkxColorDialogFormTest, KeyboardWalksThePalette) {
  struct Step {
    int Key;
    TkxAlphaColor Checked;
  };
  const Step kWalk[] = {{VK_RIGHT, 0xFFFFFF00}, {VK_DOWN, 0xFFFF8040}, {VK_LEFT, 0xFF804040},
                        {VK_LEFT, 0xFF804040},  {VK_UP, 0xFFFF0000},   {VK_UP, 0xFFFF8080},
                        {VK_UP, 0xFFFF8080},    {VK_END, 0xFFFF8080},  {VK_DOWN, 0xFFFF0000},
                        {VK_DOWN, 0xFF804040},  {VK_DOWN, 0xFF800000}, {VK_DOWN, 0xFF400000},
                        {VK_DOWN, 0xFF000000},  {VK_DOWN, 0xFFFF8000}, // into the custom colours
                        {VK_RIGHT, 0xFF0000FF}, {VK_UP, 0xFF808000},   {VK_LEFT, 0xFF000000}};
  Dialog->SetColor(0xFFFF0000);
  Dialog->CustomColors()->Add(u"ColorA=0080FF");
  Dialog->CustomColors()->Add(u"ColorB=FF0000");
  std::vector<TkxAlphaColor> AChecked, AColors;
  TWinControl *AAfterTab = nullptr, *AAfterShiftTab = nullptr, *ADefine = nullptr, *APalette = nullptr;
  WhenShown([&](TkxColorDialogForm* F) {
    ADefine = F->btnDefineCustomColors;
    APalette = F->gcPalette;
    F->gcPalette->SetFocus();
    for (const Step& S : kWalk) {
      KxHeadlessKey(S.Key);
      Pump();
      AChecked.push_back(CheckedColor(F));
      AColors.push_back(F->Color());
    }
    KxHeadlessKey(VK_TAB);
    Pump();
    AAfterTab = F->ActiveControl();
    KxHeadlessKey(VK_TAB, VK_SHIFT);
    Pump();
    AAfterShiftTab = F->ActiveControl();
    KxHeadlessKey(VK_RETURN);
  });
  ASSERT_TRUE(Dialog->Execute());
  ASSERT_EQ(AChecked.size(), std::size(kWalk));
  for (size_t I = 0; I < AChecked.size(); ++I) {
    EXPECT_EQ(AChecked[I], kWalk[I].Checked) << "step " << I;
    EXPECT_EQ(AColors[I], kWalk[I].Checked) << "step " << I;
  }
  EXPECT_EQ(Dialog->Color(), 0xFF000000u);
  EXPECT_EQ(AAfterTab, ADefine);
  EXPECT_EQ(AAfterShiftTab, APalette);

  WhenShown([&](TkxColorDialogForm* F) {
    F->gcPalette->SetFocus();
    KxHeadlessKey(VK_RIGHT);
    Pump();
    AChecked.assign(1, CheckedColor(F));
    KxHeadlessKey(VK_ESCAPE);
  });
  EXPECT_FALSE(Dialog->Execute());
  EXPECT_EQ(AChecked[0], 0xFF808000u);
  EXPECT_EQ(Dialog->Color(), 0xFF000000u);
}

// The form shown without the dialog component: the default basic colours with red checked and a few
// custom colours (a translucent one over the checkerboard, empty slots transparent), compact and with the
// picker open, at 96 and 144 DPI (the swatches 19 x 17 scaled).
TEST_F(TkxColorDialogFormTest, Pictures) {
  struct Case {
    int Dpi;
    bool Full;
    const char* Golden;
    TSize Swatch;
  };
  const Case kCases[] = {{96, false, "colordialog_compact.png", {19, 17}},
                         {96, true, "colordialog_full.png", {19, 17}},
                         {144, false, "colordialog_compact_144dpi.png", {29, 26}},
                         {144, true, "colordialog_full_144dpi.png", {29, 26}}};
  TkxColorDialogCustomColors ACustom{};
  ACustom[0] = 0xFFFF8000;
  ACustom[1] = 0x800000FF;
  ACustom[2] = 0xFF008080;
  for (const Case& C : kCases) {
    paintertest::ScopedDpi ADpi(C.Dpi);
    TOwned<TkxColorDialogForm> F(TkxColorDialogForm::CreateFor(nullptr, nullptr));
    F->LoadBasicColors(kxColorDialogDefaultBasicColors);
    F->LoadCustomColors(ACustom);
    F->SetColor(0xFFFF0000);
    F->SetShowFull(C.Full);
    F->Show();
    Pump();
    F->Repaint();
    Pump();
    EXPECT_EQ(F->gcPalette->ItemImageSize()->Size(), C.Swatch) << C.Golden;
    EXPECT_TRUE(kxtest::MatchesGolden(kxtest::WindowImage(F->Handle()), C.Golden)) << C.Golden;
  }
}

// The compact form under the standard, flat, ultra-flat, Office 11 and Foggy looks side by side, red
// checked and two custom colours (one translucent): palette, group captions and buttons follow the form's
// look.
TEST_F(TkxColorDialogFormTest, LooksSheet) {
  TkxColorDialogCustomColors ACustom{};
  ACustom[0] = 0xFFFF8000;
  ACustom[1] = 0x800000FF;
  std::vector<kxtest::RgbaImage> APictures;
  for (const controlstest::TLook& L : controlstest::kLooks) {
    TOwned<TkxColorDialogForm> F(TkxColorDialogForm::CreateFor(nullptr, nullptr));
    controlstest::ApplyLook(F->LookAndFeel(), L);
    F->LoadBasicColors(kxColorDialogDefaultBasicColors);
    F->LoadCustomColors(ACustom);
    F->SetColor(0xFFFF0000);
    F->Show();
    Pump();
    F->Repaint();
    Pump();
    APictures.push_back(kxtest::WindowImage(F->Handle()));
  }
  int AWidth = 0, AHeight = 0;
  for (const kxtest::RgbaImage& A : APictures)
    AWidth += A.Width + 4, AHeight = std::max(AHeight, A.Height);
  kxtest::RgbaImage ASheet(AWidth, AHeight);
  for (int Y = 0; Y < AHeight; ++Y)
    for (int X = 0; X < AWidth; ++X)
      ASheet.Set(X, Y, 255, 255, 255);
  int ALeft = 0;
  for (const kxtest::RgbaImage& A : APictures) {
    for (int Y = 0; Y < A.Height; ++Y)
      std::copy_n(A.At(0, Y), 4 * A.Width, ASheet.At(ALeft, Y));
    ALeft += A.Width + 4;
  }
  EXPECT_TRUE(kxtest::MatchesGolden(ASheet, "colordialog_looks.png"));
}

// The form the X11 test drives, as it shows before any input: its screen must match this picture.
TEST_F(TkxColorDialogFormTest, ProbeFormPicture) {
  gxColorComboBoxUnitInitialize();
  const colordialogform::TParts P = colordialogform::Build(Form);
  ShowForm();
  P.Combo->SetFocus();
  EXPECT_TRUE(kxtest::MatchesGolden(Picture(), "colordialog_x11_form.png"));
}

} // namespace
