// The colour picker: hexadecimal codes (completion, notations, codes too long to be a colour), the
// colour record's events, alpha editing switched off, the cells present for the options, the pixel
// mappings of every gamut and slider under real mouse drags (and none on empty content), the cell
// under the mouse keeping its cursor, typing into the editors, a resize rebuilding the cached gradients;
// and the picker's sheets under every look, both styles with and without alpha.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "platform/runtime/Owned.h"
#include "platform/window/KxHeadless.h"
#include "tests/support/ComponentStream.h"
#include "tests/support/GoldenImage.h"
#include "tests/ui/controls/ControlFormFixture.h"
#include "tests/ui/skins/PainterTestSupport.h"
#include "ui/controls/kxColorPicker.h"
#include "ui/editors/gxMaskEdit.h"
#include "ui/editors/gxSpinEdit.h"

namespace {

using Hex = TkxColorPickerHexCodeHelper;

// Completion brings a typed code to eight digits and conversion reads the pairs. For a lone F the
// first notation pads zeros on the right, so red is F0 (FFF00000); the other pads on the left, and
// its last pair, red, is 0F.
TEST(TkxColorPickerHexCodeHelperTest, CodesAndColours) {
  struct Case {
    const char16_t* Text;
    // True selects the notation whose pairs after the alpha run blue, green, red.
    bool Morvane;
    const char16_t* Completed;
    // Alpha in the top byte, then red, green and blue, whichever notation the text was in.
    TkxAlphaColor Color;
  };
  const Case kCases[] = {
      {u"F", false, u"FFF00000", 0xFFF00000u},        // short codes start with red
      {u"F", true, u"FF00000F", 0xFF0F0000u},         // ... in both notations
      {u"12345", false, u"FF123450", 0xFF123450u},    //
      {u"123456", true, u"FF123456", 0xFF563412u},    // blue, green, red
      {u"1234567", false, u"01234567", 0x01234567u},  // seven digits: a leading 0
      {u"80112233", false, u"80112233", 0x80112233u}, //
      {u"80332211", true, u"80332211", 0x80112233u},  //
      {u"ab12cd", false, u"FFab12cd", 0xFFAB12CDu},   // lower case reads
      {u"GG1234", false, u"FFGG1234", 0xFF001234u},   // an unreadable pair counts 0
      {u"", false, u"FF000000", 0xFF000000u},         //
      {u"123456789", false, u"123456789", 0u},        // more than 8 digits: no colour
      {u"FFFFFFFFFF", true, u"FFFFFFFFFF", 0u},       //
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(testing::Message() << StringToUTF8(C.Text) << (C.Morvane ? " other" : " html"));
    // Completion works on the characters alone: lower case stays as typed, unreadable digits such
    // as GG pass through, and a text over eight digits comes back unchanged.
    EXPECT_EQ(Hex::CompleteHexCode(C.Text, C.Morvane), String(C.Completed));
    // Conversion gets the raw text, not the completed one, so it has to arrive at the same eight
    // digits by itself before it reads the pairs.
    EXPECT_EQ(Hex::HexCodeToAlphaColor(C.Text, C.Morvane), C.Color);
  }
  // The second argument picks the notation and the third adds the alpha pair. Without that pair
  // the 80 is dropped from the text altogether.
  EXPECT_EQ(Hex::AlphaColorToHexCode(0x80112233u, false, false), u"112233");
  EXPECT_EQ(Hex::AlphaColorToHexCode(0x80112233u, false, true), u"80112233");
  EXPECT_EQ(Hex::AlphaColorToHexCode(0x80112233u, true, false), u"332211");
  EXPECT_EQ(Hex::AlphaColorToHexCode(0x80112233u, true, true), u"80332211");
  // Small components keep their leading zero: alpha 00, blue 0A, green 00, red 00 give eight
  // digits, so the text reads back as the same colour.
  EXPECT_EQ(Hex::AlphaColorToHexCode(0x0000000Au, true, true), u"000A0000");
}

// The record holds the colour both as one value and as components. Setters compare before they
// notify, which keeps a handler that writes the same value back from starting another round of
// events.
TEST(TkxColorPickerColorInfoTest, EventsOnlyForRealChanges) {
  TOwned<TkxColorPickerColorInfo> AInfo = MakeOwned<TkxColorPickerColorInfo>();
  Integer AEvents = 0;
  AInfo->OnChanged = [&](TObject*) { ++AEvents; };
  AInfo->SetAlphaColor(0xFF0C2238u);
  EXPECT_EQ(AEvents, 1);
  EXPECT_EQ(AInfo->AlphaColor(), 0xFF0C2238u);
  EXPECT_EQ(AInfo->R(), 12);
  // Red is already 0x0C, which is 12, so neither this component setter nor the whole-colour setter
  // below may raise an event.
  AInfo->SetR(12);
  AInfo->SetAlphaColor(0xFF0C2238u);
  EXPECT_EQ(AEvents, 1) << "the same colour again";
  // Replaces the low byte alone, 0x38 by 0x40; red, green and alpha stay as they were.
  AInfo->SetB(0x40);
  EXPECT_EQ(AEvents, 2);
  EXPECT_EQ(AInfo->AlphaColor(), 0xFF0C2240u);
  AInfo->SetAlpha(0x80);
  AInfo->SetAlpha(0x80);
  EXPECT_EQ(AEvents, 3);
  // Alpha, now 0x80, plays no part in the grey level: 3.6 + 20.06 + 7.04 = 30.7.
  EXPECT_DOUBLE_EQ(AInfo->GrayScale(), 0.3 * 12 + 0.59 * 0x22 + 0.11 * 0x40);
}

class TkxColorPickerTest : public controlstest::ControlFormFixture {
 protected:
  TkxColorPickerTest() : ControlFormFixture(900, 760, clBtnFace) {}
  // Style, alpha option and look are set before the picker gets its parent, so it joins the form
  // fully configured. Without a look argument it takes the first one of the table.
  TkxColorPicker* MakePicker(Integer ALeft, Integer ATop, TkxColorPickerStyle AStyle, bool AAlpha,
                             const controlstest::TLook& ALook = controlstest::kLooks[0]) {
    auto* APicker = New<TkxColorPicker>(Form);
    APicker->SetLeft(ALeft);
    APicker->SetTop(ATop);
    APicker->OptionsView()->SetStyle(AStyle);
    APicker->OptionsView()->SetAllowEditAlpha(AAlpha);
    controlstest::ApplyLook(APicker->LookAndFeel(), ALook);
    // The native flag is set in its own step after the look, so that the native entry of the table
    // takes effect and the others have it off.
    APicker->LookAndFeel()->SetNativeStyle(ALook.Native);
    APicker->SetParent(Form);
    return APicker;
  }
  // The screen point of a cell's content at (DX, DY) from its top-left.
  TPoint ContentPoint(TkxColorPicker* APicker, TkxColorPickerCustomVisualColorModifierViewInfoCell* ACell,
                      Integer DX, Integer DY) {
    // Content bounds are in the picker's client coordinates while the headless mouse takes screen
    // points. The offsets are not clamped here, so a caller may aim outside the cell on purpose.
    const TRect R = ACell->GetContentBounds();
    return APicker->ClientToScreen(TPoint(R.Left + DX, R.Top + DY));
  }
  // Pumps after the release, so the checks that follow a drag see its outcome.
  void Drag(const TPoint& AFrom, const TPoint& ATo) {
    KxHeadlessDrag(AFrom.X, AFrom.Y, ATo.X, ATo.Y);
    Pump();
  }
};

TEST_F(TkxColorPickerTest, AlphaEditingOff) {
  TkxColorPicker* APicker = MakePicker(10, 10, cpsGamutAndLightnessSlider, true);
  ShowForm();
  Integer AEvents = 0;
  APicker->OnColorChanged = [&](TObject*) { ++AEvents; };
  // A half-transparent red is accepted as it stands while alpha editing is on, which gives the
  // later switch something to change.
  APicker->SetColor(0x80FF0000u);
  EXPECT_EQ(AEvents, 1);
  APicker->SetColor(0x80FF0000u);
  EXPECT_EQ(AEvents, 1) << "the colour it already has";
  ASSERT_NE(APicker->ViewInfo()->Slider2(), nullptr);
  ASSERT_NE(APicker->ViewInfo()->AlphaEdit(), nullptr);

  // Switching the option off is itself a colour change here, 80FF0000 to FFFF0000, so it raises an
  // event as well as removing the alpha slider and the alpha editor.
  APicker->OptionsView()->SetAllowEditAlpha(false);
  EXPECT_EQ(APicker->Color(), 0xFFFF0000u) << "made opaque";
  EXPECT_EQ(AEvents, 2);
  EXPECT_EQ(APicker->ViewInfo()->Slider2(), nullptr);
  EXPECT_EQ(APicker->ViewInfo()->AlphaEdit(), nullptr);
  // The 0x40 is replaced by 0xFF on the way in, so a transparent colour cannot enter through the
  // setter either.
  APicker->SetColor(0x40123456u);
  EXPECT_EQ(APicker->Color(), 0xFF123456u);
  EXPECT_EQ(APicker->Controller()->ColorInfo()->Alpha(), 255);
}

TEST_F(TkxColorPickerTest, CellsForTheOptions) {
  TkxColorPicker* APicker = MakePicker(10, 10, cpsGamutAndHueSlider, true);
  ShowForm();
  // The view info object is kept for the whole test, but its cells are asked for afresh in each
  // check, since a change of options can remove them.
  TkxColorPickerViewInfo* AInfo = APicker->ViewInfo();
  // The style decides the class of the gamut and of the first slider; the casts would give null
  // for the cells of the other style.
  EXPECT_TRUE(dynamic_cast<TkxColorPickerGamutAndHueSliderStyleGamutViewInfoCell*>(AInfo->Gamut()));
  EXPECT_TRUE(dynamic_cast<TkxColorPickerGamutAndHueSliderStyleSliderViewInfoCell*>(AInfo->Slider1()));
  EXPECT_EQ(AInfo->Preview()->Bounds().Height(), AInfo->Preview()->Bounds().Width());
  // A gap of 6 pixels separates the colour slider from the alpha slider.
  EXPECT_EQ(AInfo->Slider1()->Bounds().Right + 6, AInfo->Slider2()->Bounds().Left);
  EXPECT_EQ(APicker->Width(), APicker->MinSize().cx) << "auto size";

  APicker->OptionsView()->SetShowHSLEditors(false);
  APicker->OptionsView()->SetShowRGBEditors(false);
  APicker->OptionsView()->SetShowPreview(false);
  EXPECT_EQ(AInfo->HSLEditors(), nullptr);
  EXPECT_EQ(AInfo->RGBEditors(), nullptr);
  EXPECT_EQ(AInfo->Preview(), nullptr);
  // Alpha editing is still allowed at this point; the editor goes because both editor groups it
  // belongs with are hidden.
  EXPECT_EQ(AInfo->AlphaEdit(), nullptr) << "no alpha editor without RGB or HSL editors";
  EXPECT_NE(AInfo->RGBHexEdit(), nullptr);
  EXPECT_EQ(AInfo->Gamut()->Bounds().Height(), 200) << "a short column: the gamut's own 200 pixels at 96 dpi";
  // With the editors and preview gone the gamut decides the height: 200, a margin of 12 above and
  // below, and the border on both sides.
  EXPECT_EQ(APicker->Height(), 200 + 2 * 12 + 2 * APicker->BorderSize());
}

// The gamut, the sliders and the preview measure 200, 20 and 48 pixels at 96 dpi and grow with the screen
// resolution; the laid-out gamut and preview take at least that room.
TEST_F(TkxColorPickerTest, CellsMeasureAtTheScreenResolution) {
  struct Case {
    int Dpi;
    Integer Gamut, Slider, Preview;
  };
  // At 144 dpi the scale is 144 / 96 = 1.5, so 200, 20 and 48 become 300, 30 and 72.
  const Case kCases[] = {{96, 200, 20, 48}, {144, 300, 30, 72}};
  for (const Case& C : kCases) {
    // The resolution holds until the end of the loop body, so the picker is created, measured and
    // freed under the same value.
    paintertest::ScopedDpi ADpi(C.Dpi);
    TkxColorPicker* APicker = MakePicker(10, 10, cpsGamutAndHueSlider, true);
    ShowForm();
    TkxColorPickerViewInfo* AInfo = APicker->ViewInfo();
    EXPECT_EQ(AInfo->Gamut()->MeasureWidth(), C.Gamut) << C.Dpi;
    EXPECT_EQ(AInfo->Gamut()->MeasureHeight(), C.Gamut) << C.Dpi;
    TkxColorPickerCustomViewInfoCell* ASliders[] = {AInfo->Slider1(), AInfo->Slider2()};
    for (TkxColorPickerCustomViewInfoCell* ASlider : ASliders) {
      EXPECT_EQ(ASlider->MeasureWidth(), C.Slider) << C.Dpi;
      EXPECT_EQ(ASlider->MeasureHeight(), C.Slider) << C.Dpi;
    }
    EXPECT_EQ(AInfo->Preview()->MeasureWidth(), C.Preview) << C.Dpi;
    // Lower bounds, not equality: the layout may stretch the gamut and preview beyond what they
    // measure.
    EXPECT_GE(AInfo->Gamut()->Bounds().Width(), C.Gamut) << C.Dpi;
    EXPECT_GE(AInfo->Gamut()->Bounds().Height(), C.Gamut) << C.Dpi;
    EXPECT_GE(AInfo->Preview()->Bounds().Width(), C.Preview) << C.Dpi;
    FreeObject(APicker);
  }
}

// Each drag from inside the content to a point outside it: the component is the clamped point's.
TEST_F(TkxColorPickerTest, DragMappings) {
  TkxColorPicker* ALightness = MakePicker(10, 10, cpsGamutAndLightnessSlider, true);
  TkxColorPicker* AHue = MakePicker(10, 380, cpsGamutAndHueSlider, true);
  ShowForm();
  // Both start from an opaque grey, so the saturations of 1 expected below have to come from the
  // drags.
  ALightness->SetColor(0xFF808080u);
  AHue->SetColor(0xFF808080u);
  struct Case {
    const char* Name;
    TkxColorPicker* Picker;
    TkxColorPickerCustomVisualColorModifierViewInfoCell* Cell;
    Double FX, FY; // the target as a fraction of the content (outside 0..1 is outside the content)
    // Checked in every row, unlike H, S and L, where -1 means the row makes no claim about that
    // component.
    Byte Alpha;
    Double H, S, L;
    TPoint Cursor; // as a fraction of the content times 1000
  };
  // The cell pointers go into the table once and serve all rows, so this test relies on a colour
  // change not recreating the cells.
  TkxColorPickerViewInfo* A = ALightness->ViewInfo();
  TkxColorPickerViewInfo* B = AHue->ViewInfo();
  // The rows share two pickers and depend on their order. The first leaves alpha at 0, and the
  // second has to bring it back to 255 before the other rows of that picker can expect 255.
  const Case kCases[] = {
      {"alpha above", ALightness, A->Slider2(), 0.5, -2, 0, -1, -1, -1, TPoint(0, 0)},
      {"alpha below", ALightness, A->Slider2(), 0.5, 3, 255, -1, -1, -1, TPoint(0, 1000)},
      {"lightness gamut right edge", ALightness, A->Gamut(), 2, 0, 255, 1, 1, -1, TPoint(1000, 0)},
      {"lightness gamut bottom left", ALightness, A->Gamut(), -1, 2, 255, 0, 0, -1, TPoint(0, 1000)},
      {"lightness slider top", ALightness, A->Slider1(), 0.5, -1, 255, -1, -1, 1, TPoint(0, 0)},
      {"lightness slider quarter", ALightness, A->Slider1(), 0.5, 0.25, 255, -1, -1, 0.75, TPoint(0, 250)},
      {"hue slider middle", AHue, B->Slider1(), 0.5, 0.5, 255, 0.5, -1, -1, TPoint(0, 500)},
      {"hue gamut top right", AHue, B->Gamut(), 2, -1, 255, -1, 1, 0.5, TPoint(1000, 0)},
      {"hue gamut top left", AHue, B->Gamut(), -1, -1, 255, -1, 0, 1, TPoint(0, 0)},
      {"hue gamut bottom", AHue, B->Gamut(), 0.5, 2, 255, -1, 0.5, 0, TPoint(500, 1000)},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Name);
    const TRect R = C.Cell->GetContentBounds();
    const Integer W = R.Width(), H = R.Height();
    // Starts in the middle so that the press lands in the cell and captures it; the target may
    // then lie outside and still be reported to that cell.
    const TPoint AFrom = ContentPoint(C.Picker, C.Cell, W / 2, H / 2);
    const TPoint ATo =
        ContentPoint(C.Picker, C.Cell, static_cast<Integer>(C.FX * W), static_cast<Integer>(C.FY * H));
    Drag(AFrom, ATo);
    TkxColorPickerColorInfo* AInfo = C.Picker->Controller()->ColorInfo();
    EXPECT_EQ(AInfo->Alpha(), C.Alpha);
    // The shorter side sets the tolerance. A gamut of 200 x 200 would allow 0.005, while a slider
    // is held to the coarser step of its narrow width although its value runs along its height.
    const Double ATolerance = 1.0 / std::min(W, H); // a fraction of the content comes in whole pixels
    if (C.H >= 0) {
      EXPECT_NEAR(AInfo->H(), C.H, ATolerance);
    }
    if (C.S >= 0) {
      EXPECT_NEAR(AInfo->S(), C.S, ATolerance);
    }
    if (C.L >= 0) {
      EXPECT_NEAR(AInfo->L(), C.L, ATolerance);
    }
    // The cursor may reach W or H itself, one past the last pixel. For a slider X stays 0 although
    // the drag went to the middle of its width; a quarter of the way down is 250 * H / 1000.
    EXPECT_EQ(C.Cell->CursorPosition(), TPoint(C.Cursor.X * W / 1000, C.Cursor.Y * H / 1000));
    EXPECT_EQ(C.Picker->Color(), AInfo->AlphaColor());
  }
  // Hue 1 at the right edge is red like hue 0.
  ALightness->Controller()->ColorInfo()->SetL(0.5);
  ALightness->Controller()->ColorInfo()->SetS(1);
  // Hue 1 closes the circle, and at lightness 0.5 and full saturation that is pure red. Alpha is
  // still the 255 that the second table row left.
  ALightness->Controller()->ColorInfo()->SetH(1);
  EXPECT_EQ(ALightness->Color(), 0xFFFF0000u);
}

// The cell under the mouse keeps the exact cursor of the drag while the others follow the colour.
TEST_F(TkxColorPickerTest, DraggedCellKeepsItsCursor) {
  TkxColorPicker* APicker = MakePicker(10, 10, cpsGamutAndLightnessSlider, false);
  ShowForm();
  APicker->SetColor(0xFF336699u);
  auto* AGamut = APicker->ViewInfo()->Gamut();
  auto* ASlider = APicker->ViewInfo()->Slider1();
  const TPoint AStart = ContentPoint(APicker, AGamut, 10, 10);
  KxHeadlessMouseMove(AStart.X, AStart.Y);
  // The button stays down through the checks below, because the capture and the exact cursor exist
  // only during the drag.
  KxHeadlessMouseDown();
  const TPoint ATarget = ContentPoint(APicker, AGamut, 37, 121);
  KxHeadlessMouseMove(ATarget.X, ATarget.Y);
  Pump();
  EXPECT_EQ(APicker->Controller()->CapturedCell(), AGamut);
  EXPECT_EQ(AGamut->CursorPosition(), TPoint(37, 121));
  // The slider is not the captured cell, so its cursor has to match the one computed from the new
  // colour.
  EXPECT_EQ(ASlider->CursorPosition(), ASlider->CalculateCursorPosition());
  KxHeadlessMouseUp();
  Pump();
  EXPECT_EQ(APicker->Controller()->CapturedCell(), nullptr);
  const TkxAlphaColor AColor = APicker->Color();
  // Calls the slider directly, in client coordinates and without a capture. The mouse itself still
  // rests over the gamut, yet the gamut has to follow, since its button is up.
  ASlider->DragMove(ASlider->GetContentBounds().Left, ASlider->GetContentBounds().Top + 40);
  EXPECT_NE(APicker->Color(), AColor);
  EXPECT_EQ(AGamut->CursorPosition(), AGamut->CalculateCursorPosition()) << "the gamut follows the slider";
}

// A squeezed picker's cells have empty content: drags there change nothing (and divide by nothing).
TEST_F(TkxColorPickerTest, DragOnEmptyContentChangesNothing) {
  for (TkxColorPickerStyle AStyle : {cpsGamutAndLightnessSlider, cpsGamutAndHueSlider}) {
    TkxColorPicker* APicker = MakePicker(10, 10, AStyle, true);
    ShowForm();
    APicker->SetColor(0x80336699u);
    Integer AEvents = 0;
    APicker->OnColorChanged = [&](TObject*) { ++AEvents; };
    TkxColorPickerViewInfo* AInfo = APicker->ViewInfo();
    // The casts give the gamut and the sliders one common type, which the braced list needs.
    for (TkxColorPickerCustomVisualColorModifierViewInfoCell* ACell :
         {static_cast<TkxColorPickerCustomVisualColorModifierViewInfoCell*>(AInfo->Gamut()),
          static_cast<TkxColorPickerCustomVisualColorModifierViewInfoCell*>(AInfo->Slider1()),
          static_cast<TkxColorPickerCustomVisualColorModifierViewInfoCell*>(AInfo->Slider2())}) {
      // Copied before the bounds are overwritten, as both empty rectangles are built from the
      // cell's original place.
      const TRect R = ACell->Bounds();
      // One rectangle has no width, the other a height of 1, so a division by either content side
      // would show up.
      for (const TRect& AEmpty :
           {TRect(R.Left, R.Top, R.Left, R.Bottom), TRect(R.Left, R.Top, R.Right, R.Top + 1)}) {
        ACell->SetBounds(AEmpty);
        // Points on both sides of the empty area, since clamping could go wrong towards either
        // end.
        ACell->DragMove(AEmpty.Left + 5, AEmpty.Top + 5);
        ACell->DragMove(AEmpty.Left - 5, AEmpty.Top - 5);
      }
    }
    EXPECT_EQ(APicker->Color(), 0x80336699u);
    EXPECT_EQ(AEvents, 0);
    // Freed within the loop body, while the counter its handler refers to is still alive, and
    // before the next style's picker takes the same place.
    APicker->Free();
  }
}

TEST_F(TkxColorPickerTest, TypingIntoTheEditors) {
  TkxColorPicker* APicker = MakePicker(10, 10, cpsGamutAndLightnessSlider, true);
  ShowForm();
  APicker->SetColor(0xFF000000u);
  TgxCustomEdit* AHex = APicker->ViewInfo()->RGBHexEdit()->Edit();
  EXPECT_EQ(AHex->Text(), u"FF000000");
  AHex->SetFocus();
  Pump();
  // The caret goes to the end first, so that eight Backspaces clear the eight digits.
  KxHeadlessKey(VK_END);
  for (Integer I = 0; I < 8; ++I)
    KxHeadlessKey(VK_BACK);
  KxHeadlessText(u"C0FF0");
  Pump();
  // The editor being typed into is not rewritten, or completion would put digits in the user's way
  // after each key.
  EXPECT_EQ(AHex->Text(), u"C0FF0") << "the typed text stays";
  EXPECT_EQ(APicker->Color(), 0xFFC0FF00u) << "five digits, red first, opaque";
  // The RGB cells run red, green, blue, so index 1 is green.
  auto* AGreen = static_cast<TgxSpinEdit*>(
      static_cast<TkxColorPickerCustomEditViewInfoCell*>(APicker->ViewInfo()->RGBEditors()->Cells()[1])
          ->Edit());
  EXPECT_EQ(AGreen->Value().AsInteger(), 0xFF) << "the other editors follow at once";

  // Taking the focus away from the hex editor also ends its hold on the unfinished text, which the
  // last check relies on.
  AGreen->SetFocus();
  Pump();
  KxHeadlessKey(VK_END);
  for (Integer I = 0; I < 3; ++I)
    KxHeadlessKey(VK_BACK);
  // 300 does not fit a byte. The check below asks for a value within the range and does not fix
  // which one.
  KxHeadlessText(u"300");
  Pump();
  EXPECT_LE(APicker->Controller()->ColorInfo()->G(), 255);
  EXPECT_EQ(AHex->Text(), Hex::AlphaColorToHexCode(APicker->Color(), false, true))
      << "the hex editor shows the colour again once it lost the focus";
}

// A disabled picker disables its editors (they draw and take input as disabled) until it is enabled again,
// also across a rebuild of its cells.
TEST_F(TkxColorPickerTest, EditorsFollowEnabled) {
  TkxColorPicker* APicker = MakePicker(10, 10, cpsGamutAndHueSlider, true);
  ShowForm();
  // Walks the picker's child controls anew on each call, because a rebuild replaces the editors
  // and stored pointers would go stale.
  const auto AEditorsEnabled = [APicker] {
    std::vector<bool> AStates;
    for (Integer I = 0; I < APicker->ControlCount(); ++I)
      if (auto* AEdit = dynamic_cast<TgxCustomEdit*>(APicker->Controls(I)))
        AStates.push_back(AEdit->Enabled());
    return AStates;
  };
  ASSERT_EQ(AEditorsEnabled(), std::vector<bool>(8, true)) << "alpha, H, S, L, R, G, B and hex";
  APicker->SetEnabled(false);
  EXPECT_EQ(AEditorsEnabled(), std::vector<bool>(8, false));
  // Removing the alpha editor rebuilds the cells, and the seven editors have to take over the
  // disabled state without another call to SetEnabled.
  APicker->OptionsView()->SetAllowEditAlpha(false);
  EXPECT_EQ(AEditorsEnabled(), std::vector<bool>(7, false)) << "new editors start disabled";
  APicker->SetEnabled(true);
  EXPECT_EQ(AEditorsEnabled(), std::vector<bool>(7, true));
}

// A content size change rebuilds the cached gradient: no stale bitmap of the old size.
TEST_F(TkxColorPickerTest, ResizeRebuildsTheGradients) {
  TkxColorPicker* APicker = MakePicker(10, 10, cpsGamutAndHueSlider, true);
  ShowForm();
  // The gradient is cached while drawing, so a picture has to be taken before the cache can be
  // looked at; the image itself is not needed.
  Picture();
  auto* AGamut = APicker->ViewInfo()->Gamut();
  ASSERT_NE(AGamut->ContentCache(), nullptr);
  EXPECT_EQ(AGamut->ContentCache()->Width(), AGamut->GetContentBounds().Width());
  // Must come before the new bounds: with auto size on, the picker would determine its own size
  // again.
  APicker->SetAutoSize(false);
  APicker->SetBounds(10, 10, APicker->Width() + 60, APicker->Height() + 40);
  Picture();
  ASSERT_NE(AGamut->ContentCache(), nullptr);
  EXPECT_EQ(AGamut->ContentCache()->Width(), AGamut->GetContentBounds().Width());
  EXPECT_EQ(AGamut->ContentCache()->Height(), AGamut->GetContentBounds().Height());
  // Shows that the gamut did grow past its 200 pixels; otherwise the old bitmap would have fitted
  // too.
  EXPECT_GT(AGamut->GetContentBounds().Width(), 200);
}

// The sheet of each look: both styles with and without alpha, the red editor of the first focused and
// the last picker disabled.
TEST_F(TkxColorPickerTest, LooksSheets) {
  const char* const kNames[] = {"standard", "flat", "ultraflat", "office11", "foggy", "native"};
  // Names and looks are matched by index, so a look added to the table without a name here stops
  // the build.
  static_assert(std::size(kNames) == std::size(controlstest::kLooksAndNative));
  ShowForm();
  for (Integer ALook = 0; ALook < static_cast<Integer>(std::size(kNames)); ++ALook) {
    const controlstest::TLook& L = controlstest::kLooksAndNative[ALook];
    SCOPED_TRACE(kNames[ALook]);
    TkxColorPicker* A = MakePicker(8, 8, cpsGamutAndLightnessSlider, true, L);
    TkxColorPicker* B = MakePicker(8, 0, cpsGamutAndLightnessSlider, false, L);
    TkxColorPicker* C = MakePicker(0, 8, cpsGamutAndHueSlider, true, L);
    TkxColorPicker* D = MakePicker(0, 0, cpsGamutAndHueSlider, false, L);
    // B, C and D are placed after creation, from the sizes A and C took by themselves, since a
    // look can change those sizes.
    B->SetTop(A->Top() + A->Height() + 8);
    C->SetLeft(A->Left() + A->Width() + 8);
    D->SetLeft(C->Left());
    D->SetTop(B->Top());
    // Only the pickers with alpha editing get transparent colours; the other two would turn them
    // opaque.
    A->SetColor(0xC0E07020u);
    B->SetColor(0xFF2080C0u);
    C->SetColor(0x8040A060u);
    D->SetColor(0xFFC03060u);
    D->SetEnabled(false);
    // The form is fitted to the four pickers with a margin of 8, so the size of the sheet follows
    // the look.
    Form->SetClientWidth(C->Left() + C->Width() + 8);
    Form->SetClientHeight(std::max(B->Top() + B->Height(), D->Top() + D->Height()) + 8);
    static_cast<TkxColorPickerCustomEditViewInfoCell*>(A->ViewInfo()->RGBEditors()->Cells()[0])
        ->Edit()
        ->SetFocus();
    EXPECT_TRUE(kxtest::MatchesGolden(Picture(), std::string("colorpicker_") + kNames[ALook] + ".png"));
    // The next look builds its pickers on the same form, so these have to be gone before its
    // picture is taken.
    for (TkxColorPicker* APicker : {A, B, C, D})
      APicker->Free();
    Pump();
  }
}

} // namespace

// A picker filed with its colour, options and transparency reads back the same, and writes the same text
// again; opaque black and default options are not written.
TEST_F(TkxColorPickerTest, FiledAndReadBack) {
  kxColorPickerUnitInitialize();
  // The pickers have no owner and no parent; the owning pointers free them, and filing has to work
  // without a window.
  auto ASource = MakeOwned<TkxColorPicker>(static_cast<TComponent*>(nullptr));
  const String ADefaultText = streamtest::AsText(streamtest::WriteRoot(ASource.get()));
  // Searches the whole text, so a property whose name merely ends in Color would be found as well.
  EXPECT_EQ(ADefaultText.find(u"Color ="), String::npos) << StringToUTF8(ADefaultText);
  EXPECT_EQ(ADefaultText.find(u"OptionsView"), String::npos) << StringToUTF8(ADefaultText);
  ASource->SetColor(0x80112233u);
  ASource->OptionsView()->SetStyle(cpsGamutAndHueSlider);
  ASource->OptionsView()->SetRGBHexNotation(cphnMorvane);
  ASource->OptionsView()->SetShowPreview(false);
  ASource->SetTransparent(true);
  const TBytes ABytes = streamtest::WriteRoot(ASource.get());
  const String AText = streamtest::AsText(ABytes);
  auto ATarget = MakeOwned<TkxColorPicker>(static_cast<TComponent*>(nullptr));
  // The target is read from the text form turned back into bytes, so the values have to survive
  // the text and not just the binary form.
  streamtest::ReadRoot(streamtest::FromText(StringToUTF8(AText)), ATarget.get());
  EXPECT_EQ(ATarget->Color(), 0x80112233u);
  EXPECT_EQ(ATarget->OptionsView()->Style(), cpsGamutAndHueSlider);
  EXPECT_EQ(ATarget->OptionsView()->RGBHexNotation(), cphnMorvane);
  EXPECT_FALSE(ATarget->OptionsView()->ShowPreview());
  EXPECT_TRUE(ATarget->Transparent());
  EXPECT_EQ(streamtest::AsText(streamtest::WriteRoot(ATarget.get())), AText);
}
