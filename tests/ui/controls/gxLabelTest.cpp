// The label on the headless display: its sizes, the plain transparent text against the platform's own
// text drawing, its parent's painting under it, the separator line's colours and gap, the caption and value
// mirror, the mnemonic that focuses the companion control, and one picture sheet of styles, effects, angles
// and lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/forms/ExtCtrlsPanel.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StdCtrls.h"
#include "platform/runtime/FakeClock.h"
#include "platform/runtime/Finally.h"
#include "platform/window/KxHeadless.h"
#include "tests/support/ComponentStream.h"
#include "tests/support/GoldenImage.h"
#include "tests/ui/controls/ControlFormFixture.h"
#include "ui/controls/gxLabel.h"
#include "ui/editors/gxEditUtils.h"
#include "ui/editors/gxFilterEditHelpers.h"
#include "ui/editors/gxTextEdit.h"
#include "ui/foundation/gxGeometry.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"

namespace {

class TgxLabelTest : public controlstest::ControlFormFixture {
 protected:
  TgxLabelTest() : ControlFormFixture(480, 360, TColor(0xE0F0F8)) {}
  void SetUp() override {
    ControlFormFixture::SetUp();
    gxEditUtilsInitialize();
    gxEditPropertiesUnitInitialize();
    gxLabelUnitInitialize();
  }
  TgxLabel* MakeLabel(Integer X, Integer Y, const String& ACaption, Integer APoints = 8) {
    auto* ALabel = New<TgxLabel>(Form);
    ALabel->SetLeft(X);
    ALabel->SetTop(Y);
    ALabel->Style()->Font()->SetName(u"Tahoma");
    ALabel->Style()->Font()->SetSize(APoints);
    ALabel->SetParent(Form);
    ALabel->SetCaption(ACaption);
    return ALabel;
  }
  static TColor PixelOf(const kxtest::RgbaImage& AImage, Integer X, Integer Y) {
    const std::uint8_t* P = AImage.At(X, Y);
    return static_cast<TColor>(RGB(P[0], P[1], P[2]));
  }

  // Within 16 in every channel: copies drawn over each other blend their smoothed edges.
  static bool NearColor(const kxtest::RgbaImage& AImage, Integer X, Integer Y, TColor AColor) {
    const std::uint8_t* P = AImage.At(X, Y);
    const Integer C = ColorToRGB(AColor);
    return std::abs(P[0] - (C & 0xFF)) <= 16 && std::abs(P[1] - ((C >> 8) & 0xFF)) <= 16 &&
           std::abs(P[2] - ((C >> 16) & 0xFF)) <= 16;
  }
};

// Auto size: an empty caption measures as one space; raised text grows by 1 below 12 points and by 2 from
// 12 points; an extrusion of depth 5 towards the bottom right grows by (5, 5); 450 degrees measures as 90
// (the plain size turned).
TEST_F(TgxLabelTest, AutoSizeTable) {
  ShowForm();
  TgxLabel* ASpace = MakeLabel(0, 0, u" ");
  TgxLabel* AEmpty = MakeLabel(0, 0, u"");
  EXPECT_NE(AEmpty->Width(), 121) << "the size set at creation is replaced on the first layout";
  EXPECT_EQ(AEmpty->Width(), ASpace->Width());
  EXPECT_EQ(AEmpty->Height(), ASpace->Height());
  {
    TgxScreenCanvas* C = gxScreenCanvas();
    C->Font()->Assign(AEmpty->Style()->GetVisibleFont());
    // The framework's extents around the client area.
    const TRect AClient = AEmpty->ViewInfo()->ClientRect;
    EXPECT_EQ(AEmpty->Width(), C->TextWidth(u" ") + AEmpty->Width() - AClient.Width());
    EXPECT_EQ(AEmpty->Height(), C->TextHeight(u" ") + AEmpty->Height() - AClient.Height());
    EXPECT_GT(AClient.Width(), 0);
  }

  struct Case {
    const char* Name;
    Integer Points;
    void (*Set)(TgxCustomLabelProperties*);
    Integer DW, DH;
    bool Turned;
  };
  const Case kCases[] = {
      {"raised 11 pt", 11, [](TgxCustomLabelProperties* P) { P->SetLabelStyle(gxlsRaised); }, 1, 1, false},
      {"raised 12 pt", 12, [](TgxCustomLabelProperties* P) { P->SetLabelStyle(gxlsRaised); }, 2, 2, false},
      {"lowered 12 pt", 12, [](TgxCustomLabelProperties* P) { P->SetLabelStyle(gxlsLowered); }, 2, 2, false},
      {"outline", 12, [](TgxCustomLabelProperties* P) { P->SetLabelStyle(gxlsOutLine); }, 0, 0, false},
      {"extrude 5", 10,
       [](TgxCustomLabelProperties* P) {
         P->SetLabelEffect(gxleExtrude);
         P->SetDepth(5);
       },
       5, 5, false},
      {"cool 4 right", 10,
       [](TgxCustomLabelProperties* P) {
         P->SetLabelEffect(gxleCool);
         P->SetDepth(4);
         P->SetOrientation(gxoRight);
       },
       4, 0, false},
      {"depth without effect", 10, [](TgxCustomLabelProperties* P) { P->SetDepth(5); }, 0, 0, false},
      {"angle 450", 10, [](TgxCustomLabelProperties* P) { P->SetAngle(450); }, 0, 0, true},
      {"angle -270", 10, [](TgxCustomLabelProperties* P) { P->SetAngle(-270); }, 0, 0, true},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Name);
    TgxLabel* APlain = MakeLabel(0, 40, u"Queue 7", C.Points);
    TgxLabel* ALabel = MakeLabel(0, 80, u"Queue 7", C.Points);
    C.Set(ALabel->Properties());
    Pump();
    if (C.Turned) {
      EXPECT_EQ(ALabel->Width(), APlain->Height());
      EXPECT_EQ(ALabel->Height(), APlain->Width());
    } else {
      EXPECT_EQ(ALabel->Width(), APlain->Width() + C.DW);
      EXPECT_EQ(ALabel->Height(), APlain->Height() + C.DH);
    }
    FreeObject(APlain);
    FreeObject(ALabel);
  }
}

// The client's labels: plain, transparent, horizontal. Their pixels are exactly the platform's text drawn
// on the form's colour at the same place, in the text colour of the painter.
TEST_F(TgxLabelTest, PlainTransparentTextIsPixelExact) {
  struct Case {
    const char16_t* Caption;
    Integer Points;
    bool Bold;
  };
  const Case kCases[] = {
      {u"Sales queue", 8, false}, {u"Waiting: 12", 11, true}, {u"0:42 \u00E9g", 14, false}};
  ShowForm();
  for (const Case& C : kCases) {
    SCOPED_TRACE(std::string(C.Caption, C.Caption + 4));
    TgxLabel* ALabel = MakeLabel(20, 30, C.Caption, C.Points);
    if (C.Bold) ALabel->Style()->Font()->SetStyle({fsBold});
    ALabel->SetTransparent(true);
    const kxtest::RgbaImage AActual = Picture();

    TBitmap* AExpected = New<TBitmap>();
    auto AFree = Finally([&] { AExpected->Free(); });
    AExpected->SetSize(Form->ClientWidth(), Form->ClientHeight());
    TCanvas* C2 = AExpected->Canvas();
    C2->Brush()->SetColor(Form->Color());
    C2->FillRect(TRect(0, 0, AExpected->Width(), AExpected->Height()));
    C2->Font()->Assign(ALabel->Style()->GetVisibleFont());
    const TColor ATextColor = ALabel->ViewInfo()->TextColor;
    ASSERT_NE(ATextColor, clDefault);
    C2->Font()->SetColor(ATextColor);
    C2->Brush()->SetStyle(bsClear);
    TRect R = gxRectOffset(ALabel->ViewInfo()->LabelTextRect(), 20, 30);
    C2->TextRect(R, R.Left, R.Top, C.Caption);
    Integer ADiffer = 0;
    for (Integer Y = 0; Y < AExpected->Height(); ++Y)
      for (Integer X = 0; X < AExpected->Width(); ++X)
        if (PixelOf(AActual, X, Y) != ColorToRGB(C2->Pixels(X, Y))) ++ADiffer;
    EXPECT_EQ(ADiffer, 0);
    FreeObject(ALabel);
  }
}

// A transparent label shows its parent's painting around its text, not that of a sibling window lying
// under it; a label clear of siblings shows the same.
TEST_F(TgxLabelTest, TransparentLabelShowsItsParentNotASiblingUnderIt) {
  ShowForm();
  auto* APanel = New<TPanel>(Form);
  APanel->SetBounds(10, 10, 200, 60);
  APanel->SetBevelOuter(bvNone);
  APanel->SetParentBackground(false);
  APanel->SetColor(clRed);
  APanel->SetParent(Form);
  for (const Integer X : {20, 260}) {
    TgxLabel* ALabel = MakeLabel(X, 20, u"Hi");
    ALabel->SetAutoSize(false);
    ALabel->SetBounds(X, 20, 120, 30);
    ALabel->SetTransparent(true);
  }
  const kxtest::RgbaImage AImage = Picture();
  EXPECT_EQ(PixelOf(AImage, 15, 15), ColorToRGB(clRed));
  EXPECT_EQ(PixelOf(AImage, 20 + 100, 20 + 15), ColorToRGB(Form->Color()));
  EXPECT_EQ(PixelOf(AImage, 260 + 100, 20 + 15), ColorToRGB(Form->Color()));
}

// The line's default colours are the shadow above the highlight, or the outer colour above the inner one;
// a centred line starts 3 pixels after left-aligned text and, through centred text, stops 3 pixels before
// it and starts again 3 pixels after it.
TEST_F(TgxLabelTest, LineColoursAndGap) {
  ShowForm();
  TgxLabel* ADefault = MakeLabel(10, 10, u"Totals");
  ADefault->Properties()->LineOptions()->SetVisible(true);
  EXPECT_FALSE(ADefault->AutoSize()) << "a visible line turns auto size off";
  ADefault->SetBounds(10, 10, 200, 20);
  TgxLabel* AColoured = MakeLabel(10, 40, u"Totals");
  AColoured->Properties()->LineOptions()->SetVisible(true);
  AColoured->Properties()->LineOptions()->SetOuterColor(clRed);
  AColoured->Properties()->LineOptions()->SetInnerColor(clBlue);
  AColoured->SetBounds(10, 40, 200, 20);
  TgxLabel* ACentred = MakeLabel(10, 70, u"Totals");
  ACentred->Properties()->LineOptions()->SetVisible(true);
  ACentred->Properties()->Alignment()->SetHorz(taCenter);
  ACentred->SetBounds(10, 70, 200, 20);
  const kxtest::RgbaImage AImage = Picture();

  const TRect AText = ADefault->ViewInfo()->LabelTextRect();
  const TRect ALine = ADefault->ViewInfo()->LineRect();
  EXPECT_EQ(ALine.Left, AText.Right + 3);
  EXPECT_EQ(ALine.Height(), 2);
  const Integer X = 10 + ALine.Left + 20, Y = 10 + ALine.Top;
  EXPECT_EQ(PixelOf(AImage, X, Y), ColorToRGB(clBtnShadow));
  EXPECT_EQ(PixelOf(AImage, X, Y + 1), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(PixelOf(AImage, X, 40 + ALine.Top), ColorToRGB(clRed));
  EXPECT_EQ(PixelOf(AImage, X, 40 + ALine.Top + 1), ColorToRGB(clBlue));
  EXPECT_EQ(PixelOf(AImage, 10 + ALine.Left - 1, Y), ColorToRGB(Form->Color()));

  const TRect ACentredText = ACentred->ViewInfo()->LabelTextRect();
  const TRect ACentredLine = ACentred->ViewInfo()->LineRect();
  EXPECT_EQ(ACentredLine.Left, ACentred->ViewInfo()->ClientRect.Left);
  EXPECT_EQ(ACentredLine.Right, ACentred->ViewInfo()->ClientRect.Right);
  const Integer LY = 70 + ACentredLine.Top;
  EXPECT_EQ(PixelOf(AImage, 10 + ACentredText.Left - 4, LY), ColorToRGB(clBtnShadow));
  EXPECT_EQ(PixelOf(AImage, 10 + ACentredText.Left - 3, LY), ColorToRGB(Form->Color()));
  EXPECT_EQ(PixelOf(AImage, 10 + ACentredText.Right + 2, LY), ColorToRGB(Form->Color()));
  EXPECT_EQ(PixelOf(AImage, 10 + ACentredText.Right + 3, LY), ColorToRGB(clBtnShadow));

  ADefault->SetAutoSize(true);
  EXPECT_FALSE(ADefault->Properties()->LineOptions()->Visible()) << "auto size hides the line again";
}

// Caption and edit value mirror each other without echo; the label never takes the focus.
TEST_F(TgxLabelTest, CaptionValueAndFocus) {
  ShowForm();
  TgxLabel* ALabel = MakeLabel(10, 10, u"Start");
  EXPECT_EQ(VarToStr(ALabel->EditValue()), u"Start");
  ALabel->SetEditValue(Variant(42));
  EXPECT_EQ(ALabel->Caption(), u"42");
  EXPECT_EQ(ALabel->ViewInfo()->Text, u"42");
  ALabel->SetCaption(u"Queue");
  EXPECT_EQ(VarToStr(ALabel->EditValue()), u"Queue");
  EXPECT_FALSE(ALabel->CanFocus());
  ALabel->SetFocusControl(ALabel);
  EXPECT_EQ(ALabel->FocusControl(), nullptr) << "the label is not its own focus control";
}

// Filing: a label files the same text whether its line options and its style's look-and-feel were made
// (with their defaults) or not, writing makes neither, and the text reads back into a label that makes
// neither.
TEST_F(TgxLabelTest, FilingNeitherNeedsNorMakesTheDeferredParts) {
  String ATexts[2];
  for (bool AMade : {false, true}) {
    SCOPED_TRACE(AMade);
    auto ASource = MakeOwned<TgxLabel>(nullptr);
    static_cast<TComponent*>(ASource.get())->SetName(u"Caption");
    if (AMade) {
      ASource->Properties()->LineOptions();
      ASource->Style()->LookAndFeel();
    }
    const TBytes ABytes = streamtest::WriteRoot(ASource.get());
    ATexts[AMade] = streamtest::AsText(ABytes);
    EXPECT_EQ(ASource->Properties()->HasLineOptions(), AMade);
    EXPECT_EQ(ASource->Style()->HasOwnLookAndFeel(), AMade);
    auto ATarget = MakeOwned<TgxLabel>(nullptr);
    streamtest::ReadRoot(ABytes, ATarget.get());
    EXPECT_FALSE(ATarget->Properties()->HasLineOptions());
    EXPECT_FALSE(ATarget->Style()->HasOwnLookAndFeel());
    EXPECT_EQ(ATarget->LookAndFeelIfMade(), nullptr);
    EXPECT_EQ(streamtest::AsText(streamtest::WriteRoot(ATarget.get())), ATexts[AMade]);
  }
  EXPECT_EQ(ATexts[true], ATexts[false]);
}

// The unit's start-up registers the properties class under "Label" with the text filter helper.
TEST_F(TgxLabelTest, RegisteredForRepositoriesAndFilters) {
  TgxRegisteredClasses* ARegistry = GetRegisteredEditProperties();
  const Integer AIndex = ARegistry->GetIndexByClass(TgxLabelProperties::StaticClass());
  ASSERT_GE(AIndex, 0);
  EXPECT_EQ(ARegistry->Descriptions(AIndex), u"Label");
  EXPECT_EQ(FilterEditsController()->FindHelper(TgxLabelProperties::StaticClass()),
            TgxFilterTextEditHelper::StaticClass());
}

// Alt with the accelerator focuses the FocusControl; with ShowAccelChar off, or when the control is gone,
// nothing happens.
TEST_F(TgxLabelTest, MnemonicFocusesFocusControl) {
  auto* AOther = New<TEdit>(Form);
  AOther->SetBounds(200, 10, 80, 21);
  AOther->SetParent(Form);
  auto* AEdit = New<TEdit>(Form);
  AEdit->SetBounds(200, 40, 80, 21);
  AEdit->SetParent(Form);
  TgxLabel* ALabel = MakeLabel(10, 40, u"&Name");
  ALabel->SetFocusControl(AEdit);
  ShowForm();
  KxHeadlessActivate(Form->Handle());
  AOther->SetFocus();
  Pump();
  ASSERT_TRUE(AOther->Focused());

  ALabel->Properties()->SetShowAccelChar(false);
  KxHeadlessKey('N', VK_MENU);
  Pump();
  EXPECT_TRUE(AOther->Focused()) << "without accelerator characters Alt+N does nothing";

  ALabel->Properties()->SetShowAccelChar(true);
  KxHeadlessKey('N', VK_MENU);
  Pump();
  EXPECT_TRUE(AEdit->Focused());

  AOther->SetFocus();
  FreeObject(AEdit);
  EXPECT_EQ(ALabel->FocusControl(), nullptr);
  KxHeadlessKey('N', VK_MENU);
  Pump();
  EXPECT_TRUE(AOther->Focused());
}

// Extrusion draws Depth copies one pixel apart in the shadow colour, the text last at the top left; the
// cool effect draws one copy at the full depth. Both reach 5 pixels right of and below the text.
TEST_F(TgxLabelTest, EffectCopies) {
  ShowForm();
  struct Box {
    Integer Left = 100000, Top = 100000, Right = -1, Bottom = -1, Count = 0;
  };
  auto BoxOf = [this](const kxtest::RgbaImage& AImage, TgxLabel* ALabel, TColor AColor) {
    Box B;
    for (Integer Y = ALabel->Top(); Y < ALabel->Top() + ALabel->Height(); ++Y)
      for (Integer X = ALabel->Left(); X < ALabel->Left() + ALabel->Width(); ++X)
        if (NearColor(AImage, X, Y, AColor)) {
          B.Left = std::min(B.Left, X), B.Top = std::min(B.Top, Y);
          B.Right = std::max(B.Right, X), B.Bottom = std::max(B.Bottom, Y);
          ++B.Count;
        }
    return B;
  };
  Integer ARedCount[2] = {};
  for (TgxLabelEffect AEffect : {gxleExtrude, gxleCool}) {
    SCOPED_TRACE(AEffect);
    TgxLabel* ALabel = MakeLabel(10, 10, u"\u25A0", 28);
    ALabel->Style()->Font()->SetName(u"DejaVu Sans");
    ALabel->Properties()->SetLabelEffect(AEffect);
    ALabel->Properties()->SetDepth(5);
    ALabel->Properties()->SetShadowedColor(clRed);
    ALabel->Style()->SetTextColor(clBlack);
    ALabel->SetTransparent(true);
    const kxtest::RgbaImage AImage = Picture();
    const Box AText = BoxOf(AImage, ALabel, clBlack), AShadow = BoxOf(AImage, ALabel, clRed);
    ASSERT_GT(AText.Count, 0);
    EXPECT_EQ(AShadow.Right, AText.Right + 5);
    EXPECT_EQ(AShadow.Bottom, AText.Bottom + 5);
    // The cool copy stands apart from the text by the full depth; the extruded ones touch it.
    if (AEffect == gxleCool)
      EXPECT_EQ(AShadow.Left, AText.Left + 5);
    else
      EXPECT_LE(AShadow.Left, AText.Left + 2);
    ARedCount[AEffect == gxleCool] = AShadow.Count;
    FreeObject(ALabel);
  }
  EXPECT_GT(ARedCount[0], ARedCount[1]) << "five copies cover more than one";
}

// A plain label on a form, shown and painted, makes nothing it does not use: no state styles, no
// drawing buffer, no text rows, no validation icon, no double-click timer, no device context kept.
// Disabled, it makes its disabled style, which still takes the font from the normal style; with effects on
// an opaque label the buffer is made for the first paint.
TEST_F(TgxLabelTest, MakesOnlyWhatItUses) {
  ShowForm();
  TgxLabel* ALabel = MakeLabel(20, 30, u"Waiting: 7", 11);
  ALabel->SetTransparent(true);
  Picture();
  for (TgxContainerStateItem AState : {csActive, csDisabled, csHotTrack})
    EXPECT_EQ(ALabel->Styles()->StyleIfMade(AState), nullptr) << AState;
  EXPECT_EQ(ALabel->ViewInfo()->DrawBitmap(), nullptr);
  EXPECT_EQ(ALabel->ViewInfo()->TextOutDataIfMade(), nullptr);
  EXPECT_EQ(ALabel->ViewInfo()->ErrorData()->ErrorIcon(), nullptr);
  EXPECT_EQ(ALabel->DblClickTimer(), nullptr);
  EXPECT_EQ(ALabel->LookAndFeelIfMade(), nullptr);
  EXPECT_FALSE(ALabel->Style()->HasOwnLookAndFeel());
  EXPECT_EQ(ALabel->ScrollBarsManagerIfMade(), nullptr);
  EXPECT_FALSE(ALabel->Properties()->HasLineOptions());
  // Laid out again outside of painting, it gives the window's device context back once it has measured.
  ALabel->ShortRefreshContainer(false);
  EXPECT_FALSE(ALabel->Canvas()->Canvas()->HandleAllocated());

  ALabel->SetEnabled(false);
  Picture();
  ASSERT_NE(ALabel->Styles()->StyleIfMade(csDisabled), nullptr);
  EXPECT_TRUE(ALabel->ViewInfo()->ContainerState.Contains(csDisabled));
  ASSERT_NE(ALabel->ViewInfo()->Font, nullptr);
  EXPECT_EQ(ALabel->ViewInfo()->Font->Name(), u"Tahoma");
  EXPECT_EQ(ALabel->ViewInfo()->Font->Size(), 11);

  ALabel->SetEnabled(true);
  ALabel->SetTransparent(false);
  ALabel->Properties()->SetLabelEffect(gxleCool);
  ALabel->Properties()->SetDepth(2);
  Picture();
  EXPECT_NE(ALabel->ViewInfo()->DrawBitmap(), nullptr);
  FreeObject(ALabel);
}

// One sheet: the styles, the effects in four directions, the angles, a glyph fill and the lines.
TEST_F(TgxLabelTest, GoldenSheet) {
  Form->SetColor(clBtnFace);
  ShowForm();
  auto* AGlyph = New<TBitmap>();
  auto AFree = Finally([&] { AGlyph->Free(); });
  AGlyph->SetSize(8, 8);
  for (Integer Y = 0; Y < 8; ++Y)
    for (Integer X = 0; X < 8; ++X)
      AGlyph->Canvas()->SetPixels(X, Y, ((X / 2 + Y / 2) % 2) ? clRed : clNavy);

  struct Case {
    Integer X, Y;
    const char16_t* Caption;
    Integer Points;
    void (*Set)(TgxCustomLabelProperties*);
  };
  const Case kCases[] = {
      {8, 4, u"Normal", 12, [](TgxCustomLabelProperties*) {}},
      {90, 4, u"Raised", 11, [](TgxCustomLabelProperties* P) { P->SetLabelStyle(gxlsRaised); }},
      {170, 4, u"Raised", 14, [](TgxCustomLabelProperties* P) { P->SetLabelStyle(gxlsRaised); }},
      {260, 4, u"Lowered", 14, [](TgxCustomLabelProperties* P) { P->SetLabelStyle(gxlsLowered); }},
      {360, 4, u"Outline", 16,
       [](TgxCustomLabelProperties* P) {
         P->SetLabelStyle(gxlsOutLine);
         P->SetPenWidth(1);
       }},
      {8, 40, u"Fun", 16,
       [](TgxCustomLabelProperties* P) {
         P->SetLabelEffect(gxleFun);
         P->SetDepth(6);
         P->SetShadowedColor(clNavy);
       }},
      {90, 40, u"Extrude", 16,
       [](TgxCustomLabelProperties* P) {
         P->SetLabelEffect(gxleExtrude);
         P->SetDepth(5);
         P->SetOrientation(gxoLeftTop);
       }},
      {200, 40, u"Cool", 16,
       [](TgxCustomLabelProperties* P) {
         P->SetLabelEffect(gxleCool);
         P->SetDepth(3);
       }},
      {290, 40, u"Right", 16,
       [](TgxCustomLabelProperties* P) {
         P->SetLabelEffect(gxleExtrude);
         P->SetDepth(4);
         P->SetOrientation(gxoRight);
       }},
      {380, 40, u"Top", 16,
       [](TgxCustomLabelProperties* P) {
         P->SetLabelEffect(gxleExtrude);
         P->SetDepth(4);
         P->SetOrientation(gxoTop);
       }},
      {8, 90, u"45\u00B0", 12, [](TgxCustomLabelProperties* P) { P->SetAngle(45); }},
      {70, 90, u"90\u00B0", 12, [](TgxCustomLabelProperties* P) { P->SetAngle(90); }},
      {110, 90, u"180\u00B0", 12, [](TgxCustomLabelProperties* P) { P->SetAngle(180); }},
      {170, 90, u"270\u00B0", 12, [](TgxCustomLabelProperties* P) { P->SetAngle(270); }},
      {210, 90, u"450\u00B0", 12, [](TgxCustomLabelProperties* P) { P->SetAngle(450); }},
      {250, 90, u"Cool 30\u00B0", 12,
       [](TgxCustomLabelProperties* P) {
         P->SetAngle(30);
         P->SetLabelEffect(gxleCool);
         P->SetDepth(2);
       }},
      {8, 170, u"GLYPH", 24, nullptr},
      {160, 170, u"Glyph outline", 20, nullptr},
      {8, 300, u"&Underlined mnemonic", 9, [](TgxCustomLabelProperties*) {}},
  };
  for (const Case& C : kCases) {
    TgxLabel* ALabel = MakeLabel(C.X, C.Y, C.Caption, C.Points);
    ALabel->Style()->Font()->SetName(u"Arial");
    ALabel->SetTransparent(true);
    if (C.Set) C.Set(ALabel->Properties());
    if (!C.Set) {
      ALabel->Style()->Font()->SetStyle({fsBold});
      ALabel->Properties()->SetGlyph(AGlyph);
      if (C.X > 8) ALabel->Properties()->SetLabelStyle(gxlsOutLine);
    }
  }
  // Lines: left-aligned text with the line after it, centred text with gaps, the line above and below,
  // and an opaque label with an effect (drawn through its bitmap).
  const struct {
    Integer Y;
    TAlignment Horz;
    TgxLabelLineAlignment Line;
  } kLines[] = {{214, taLeftJustify, gxllaCenter},
                {236, taCenter, gxllaCenter},
                {258, taRightJustify, gxllaTop},
                {280, taLeftJustify, gxllaBottom}};
  for (const auto& L : kLines) {
    TgxLabel* ALabel = MakeLabel(8, L.Y, u"Section", 9);
    ALabel->Properties()->LineOptions()->SetVisible(true);
    ALabel->Properties()->LineOptions()->SetAlignment(L.Line);
    ALabel->Properties()->Alignment()->SetHorz(L.Horz);
    ALabel->SetTransparent(true);
    ALabel->SetBounds(8, L.Y, 300, 20);
  }
  TgxLabel* AOpaque = MakeLabel(330, 214, u"Opaque", 14);
  AOpaque->Style()->SetColor(clWindow);
  AOpaque->Properties()->SetLabelEffect(gxleCool);
  AOpaque->Properties()->SetDepth(2);
  EXPECT_TRUE(kxtest::MatchesGolden(Picture(), "label_sheet.png"));
}

// The separator line is the painter's: one row per look (standard, flat, ultra-flat, Office 11, skin
// "Foggy"), each with left-aligned and centred text.
TEST_F(TgxLabelTest, LinesUnderEachLook) {
  Form->SetColor(clBtnFace);
  struct Look {
    TgxLookAndFeelKind Kind;
    const char16_t* Skin;
  };
  const Look kLooks[] = {{lfStandard, nullptr},
                         {lfFlat, nullptr},
                         {lfUltraFlat, nullptr},
                         {lfOffice11, nullptr},
                         {lfStandard, u"Foggy"}};
  Integer ARow = 0;
  for (const Look& L : kLooks) {
    for (TAlignment AHorz : {taLeftJustify, taCenter}) {
      TgxLabel* ALabel = MakeLabel(8 + (AHorz == taCenter ? 200 : 0), 6 + ARow * 22, u"Queues", 9);
      ALabel->Style()->LookAndFeel()->SetKind(L.Kind);
      if (L.Skin) ALabel->Style()->LookAndFeel()->SetSkinName(L.Skin);
      ALabel->Properties()->LineOptions()->SetVisible(true);
      ALabel->Properties()->Alignment()->SetHorz(AHorz);
      ALabel->SetTransparent(true);
      ALabel->SetBounds(ALabel->Left(), ALabel->Top(), 190, 18);
    }
    ++ARow;
  }
  ShowForm();
  EXPECT_TRUE(kxtest::MatchesGolden(Picture(406, 6 + ARow * 22), "label_lines.png"));
}

} // namespace
