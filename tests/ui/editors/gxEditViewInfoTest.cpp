// The painting of an editor driven without an editor control: every button style in each button state,
// the other looks (Flat, UltraFlat, Office 11, native) and 144 dpi as golden pictures, and the hit
// tests, the clipping of a button wider than its room and the guard against painting buttons from
// inside a button's own drawing.
#include <gtest/gtest.h>

#include <string>

#include "platform/forms/Forms.h"
#include "platform/gdi/WinGDI.h"
#include "tests/ui/editors/gxEditViewTestHost.h"
#include "ui/skins/kxSkinsRegistration.h"

using editviewtest::ViewHost;
using editviewtest::ViewTest;

namespace {

constexpr Integer kEditWidth = 120;
constexpr Integer kEditHeight = 21;
constexpr Integer kMargin = 4;

// The test editor: an ellipsis on the left, a text button and a drop-down on the right.
void AddTestButtons(ViewHost& AHost) {
  AHost.AddButton(bkEllipsis, true);
  AHost.AddButton(bkText)->SetCaption(u"&Go");
  AHost.AddButton(bkDown);
}

// Lays the host out for the mouse and buttons given and paints it at (X, Y).
void PaintAt(ViewHost& AHost, TgxCanvas* ACanvas, Integer X, Integer Y, const TSize& ASize,
             const TPoint& AMouse = gxInvalidPoint, TShiftState AShift = TShiftState()) {
  AHost.Calculate(ACanvas, TRect(0, 0, ASize.cx, ASize.cy), AMouse, AShift, true);
  AHost.ViewInfo->Offset(X, Y);
  // A window erases its background in its colour first; the native look leaves the inside of the
  // border to it.
  ACanvas->FillRect(AHost.ViewInfo->Bounds, AHost.Style->Color());
  AHost.ViewInfo->Paint(ACanvas);
}

class TgxCustomEditViewInfoTest : public ViewTest {};

// One picture per button style: rows normal, hot, pressed and disabled, with the Standard painter.
// A hot or pressed simple button is drawn as a flat one; the Office 11 buttons fill with gradients.
TEST_F(TgxCustomEditViewInfoTest, EachButtonStyleInEachState) {
  struct Style {
    TgxEditButtonStyle Style;
    const char* Golden;
  };
  const Style AStyles[] = {
      {bts3D, "edit_buttons_3d.png"},
      {btsFlat, "edit_buttons_flat.png"},
      {btsSimple, "edit_buttons_simple.png"},
      {btsHotFlat, "edit_buttons_hotflat.png"},
      {btsUltraFlat, "edit_buttons_ultraflat.png"},
      {btsOffice11, "edit_buttons_office11.png"},
  };
  const TgxEditButtonState AStates[] = {ebsNormal, ebsSelected, ebsPressed, ebsDisabled};
  for (const Style& S : AStyles) {
    SCOPED_TRACE(S.Golden);
    paintertest::Surface ASurface(kEditWidth + 2 * kMargin, 4 * (kEditHeight + kMargin) + kMargin, clBtnFace);
    for (Integer ARow = 0; ARow < 4; ++ARow) {
      ViewHost AHost;
      AHost.Style->SetButtonStyle(S.Style);
      AHost.Style->SetGradientButtons(S.Style == btsOffice11);
      AddTestButtons(AHost);
      const TgxEditButtonState AState = AStates[ARow];
      AHost.Enabled = AState != ebsDisabled;
      AHost.ViewInfo->OnGetButtonState = [AState](TgxEditButtonViewInfo*, TgxEditButtonState& ANewState) {
        ANewState = AState;
      };
      PaintAt(AHost, ASurface.Canvas(), kMargin, kMargin + ARow * (kEditHeight + kMargin),
              TSize(kEditWidth, kEditHeight));
    }
    EXPECT_TRUE(kxtest::MatchesGolden(ASurface.Image(), S.Golden));
  }
}

// The other looks with their default button styles, each unfocused with the mouse away, then focused
// with the mouse over the drop-down button: Flat, UltraFlat, Office 11 and native.
TEST_F(TgxCustomEditViewInfoTest, TheOtherLooks) {
  struct Look {
    TgxLookAndFeelKind Kind;
    bool Native;
    TgxContainerBorderStyle BorderStyle;
  };
  const Look ALooks[] = {{lfFlat, false, cbsFlat},
                         {lfUltraFlat, false, cbsUltraFlat},
                         {lfOffice11, false, cbsOffice11},
                         {lfStandard, true, cbsSingle}};
  constexpr Integer ARows = 4;
  paintertest::ScopedVisualStyles AVisualStyles(true);
  paintertest::Surface ASurface(2 * kEditWidth + 3 * kMargin, ARows * (kEditHeight + kMargin) + kMargin,
                                clBtnFace);
  for (Integer ARow = 0; ARow < ARows; ++ARow)
    for (Integer AColumn = 0; AColumn < 2; ++AColumn) {
      ViewHost AHost;
      AHost.SetLook(ALooks[ARow].Kind, ALooks[ARow].Native);
      AHost.Style->SetBorderStyle(ALooks[ARow].BorderStyle);
      AddTestButtons(AHost);
      AHost.Focused = AColumn == 1;
      PaintAt(AHost, ASurface.Canvas(), kMargin + AColumn * (kEditWidth + kMargin),
              kMargin + ARow * (kEditHeight + kMargin), TSize(kEditWidth, kEditHeight),
              AColumn == 1 ? TPoint(kEditWidth - 8, 10) : gxInvalidPoint);
    }
  EXPECT_TRUE(kxtest::MatchesGolden(ASurface.Image(), "edit_looks.png"));
}

// A skinned editor's drop-down button is the skin painter's combo button with its glyph, on the right, in
// the button's state: the view info paints exactly what the painter draws there.
TEST_F(TgxCustomEditViewInfoTest, ASkinnedButtonIsThePaintersEditorButton) {
  kxSkinsInitializeSkins();
  for (bool AHot : {false, true}) {
    SCOPED_TRACE(AHot);
    paintertest::Surface AViewSurface(140, 30, clWindow), APainterSurface(140, 30, clWindow);
    ViewHost AHost;
    AHost.Style->LookAndFeel()->SetSkinName(u"Foggy");
    AHost.AddButton(bkDown);
    PaintAt(AHost, AViewSurface.Canvas(), 0, 0, TSize(kEditWidth, kEditHeight),
            AHot ? TPoint(kEditWidth - 8, 10) : gxInvalidPoint);
    TgxEditButtonViewInfo* AButton = AHost.ViewInfo->ButtonsInfo[0];
    ASSERT_TRUE(AHost.ViewInfo->UseSkins);
    ASSERT_TRUE(AButton->Data.UseSkins);
    const TRect R = AButton->Bounds;
    TgxCustomLookAndFeelPainter* APainter = AHost.Style->LookAndFeel()->Painter();
    const TgxButtonState AState = AHot ? gxbsHot : gxbsNormal;
    APainter->DrawEditorButton(APainterSurface.Canvas(), R, gxbkComboBtn, AState, gxbpRight);
    APainter->DrawEditorButtonGlyph(APainterSurface.Canvas(), R, gxbkComboBtn, AState, gxbpRight);
    Integer ADifferent = 0;
    for (Integer Y = R.Top; Y < R.Bottom; ++Y)
      for (Integer X = R.Left; X < R.Right; ++X)
        if (AViewSurface.Pixel(X, Y) != APainterSurface.Pixel(X, Y)) ++ADifferent;
    EXPECT_EQ(ADifferent, 0);
  }
}

// Repaint against the previous look: a new border colour invalidates the border ring only, a new
// background the whole editor, and an unchanged look nothing.
TEST_F(TgxCustomEditViewInfoTest, RepaintInvalidatesWhatChanged) {
  struct Case {
    const char* Name;
    TColor BorderColor, Color;
    bool Changed, BorderInvalid, InsideInvalid;
  };
  const Case ACases[] = {
      {"border colour", clRed, clWindow, true, true, false},
      {"background", clWindowFrame, clAqua, true, true, true},
      {"nothing", clWindowFrame, clWindow, false, false, false},
  };
  TOwned<TForm> AForm = MakeOwned<TForm>(static_cast<TComponent*>(nullptr));
  AForm->SetBorderStyle(bsNone);
  AForm->SetBoundsRect(Bounds(0, 0, 160, 40));
  AForm->Show();
  const HWND AWnd = AForm->Handle();
  paintertest::Surface ASurface(160, 40);
  for (const Case& C : ACases) {
    SCOPED_TRACE(C.Name);
    ViewHost AOld, ANew;
    for (ViewHost* AHost : {&AOld, &ANew})
      AHost->Style->SetBorderColor(clWindowFrame);
    ANew.Style->SetBorderColor(C.BorderColor);
    ANew.Style->SetColor(C.Color);
    AOld.Calculate(ASurface.Canvas(), TRect(0, 0, kEditWidth, kEditHeight));
    ANew.Calculate(ASurface.Canvas(), TRect(0, 0, kEditWidth, kEditHeight));
    ValidateRect(AWnd, nullptr);
    EXPECT_EQ(ANew.ViewInfo->Repaint(AForm.get(), TRect(), AOld.ViewInfo.get()), C.Changed);
    HRGN ARegion = CreateRectRgn(0, 0, 0, 0);
    GetUpdateRgn(AWnd, ARegion, FALSE);
    EXPECT_EQ(PtInRegion(ARegion, 0, 10) != FALSE, C.BorderInvalid);
    EXPECT_EQ(PtInRegion(ARegion, 60, 10) != FALSE, C.InsideInvalid);
    DeleteObject(ARegion);
  }
}

// At 144 dpi the buttons take the wider scroll-bar metric and their content stays whole: the 3-D and
// Office 11 styles, normal and with the drop-down pressed.
TEST_F(TgxCustomEditViewInfoTest, At144Dpi) {
  paintertest::ScopedDpi ADpi(144);
  const Integer AWidth = 180, AHeight = 32;
  const TgxEditButtonStyle AStyles[] = {bts3D, btsOffice11};
  paintertest::Surface ASurface(AWidth + 2 * kMargin, 4 * (AHeight + kMargin) + kMargin, clBtnFace);
  Integer ARow = 0;
  for (TgxEditButtonStyle AStyle : AStyles)
    for (bool APressed : {false, true}) {
      ViewHost AHost;
      AHost.Style->SetButtonStyle(AStyle);
      AddTestButtons(AHost);
      PaintAt(AHost, ASurface.Canvas(), kMargin, kMargin + ARow++ * (AHeight + kMargin),
              TSize(AWidth, AHeight), APressed ? TPoint(AWidth - 10, 15) : gxInvalidPoint,
              APressed ? TShiftState{ssLeft} : TShiftState());
      EXPECT_EQ(AHost.Button(2).Width(), 24);
    }
  EXPECT_TRUE(kxtest::MatchesGolden(ASurface.Image(), "edit_buttons_144dpi.png"));
}

// Hit tests: a button wins over the edit area, the edit area is inside the border, the mark is -2 while
// an error is set, and anything else is -3.
TEST_F(TgxCustomEditViewInfoTest, HitTestParts) {
  paintertest::Surface ASurface(140, 30);
  ViewHost AHost;
  AddTestButtons(AHost);
  AHost.Properties->SetValidationOptions(TgxEditValidationOptions{evoShowErrorIcon});
  TOwned<TkxSmartImage> AIcon = MakeOwned<TkxSmartImage>(TSize(12, 12), 0xFFFF0000u);
  AHost.ViewInfo->ErrorData()->SetErrorType(eetCustom);
  AHost.ViewInfo->ErrorData()->SetErrorIcon(AIcon.get());
  AHost.ViewInfo->ErrorData()->SetErrorText(u"Too long|Shorten the text");
  AHost.Calculate(ASurface.Canvas(), TRect(0, 0, kEditWidth, kEditHeight));
  const TRect AEllipsis = AHost.Button(0);
  struct Case {
    TPoint P;
    Integer Part;
  };
  const Case ACases[] = {{TPoint(5, 10), -2},
                         {TPoint(AEllipsis.Left + 2, 10), 0},
                         {TPoint(kEditWidth - 3, 10), 2},
                         {TPoint(60, 10), -1},
                         {TPoint(60, 0), -3},
                         {TPoint(200, 10), -3}};
  for (const Case& C : ACases)
    EXPECT_EQ(AHost.ViewInfo->GetPart(C.P), C.Part) << C.P.X << "," << C.P.Y;
  EXPECT_EQ(AHost.ViewInfo->GetHintText(-2), u"Too long|Shorten the text");

  // Hints show the short form of the mark's or the button's text, below the cursor; the edit area has none.
  AHost.Properties->Buttons()->Items(2)->SetHint(u"Open|Opens the list");
  AHost.Calculate(ASurface.Canvas(), TRect(0, 0, kEditWidth, kEditHeight));
  struct HintCase {
    TPoint P;
    const char16_t* Text;
  };
  const HintCase AHints[] = {
      {TPoint(5, 10), u"Too long"}, {TPoint(kEditWidth - 3, 10), u"Open"}, {TPoint(60, 10), u""}};
  for (const HintCase& H : AHints) {
    String AText;
    bool AMultiLine = true;
    TRect ARect;
    EXPECT_EQ(AHost.ViewInfo->NeedShowHint(ASurface.Canvas(), H.P, AText, AMultiLine, ARect), *H.Text != 0);
    EXPECT_EQ(AText, H.Text);
    EXPECT_FALSE(AMultiLine);
    if (*H.Text) {
      EXPECT_EQ(ARect.Left, H.P.X);
      EXPECT_GT(ARect.Top, H.P.Y);
      EXPECT_FALSE(ARect.IsEmpty());
    }
  }
}

// A button wider than the room left is drawn clipped to its visible part, not squeezed into it: its
// left frame lies outside and is not drawn, and nothing of it reaches left of its visible bounds.
TEST_F(TgxCustomEditViewInfoTest, AButtonWiderThanItsRoomIsClipped) {
  paintertest::Surface ASurface(60, 30, clLime);
  ViewHost AHost;
  AHost.Style->SetButtonStyle(bts3D);
  AHost.AddButton(bkEllipsis, false, 40);
  AHost.Calculate(ASurface.Canvas(), TRect(0, 0, 30, kEditHeight));
  TgxEditButtonViewInfo* AButton = AHost.ViewInfo->ButtonsInfo[0];
  ASSERT_EQ(AButton->VisibleBounds, TRect(1, 1, 29, 20));
  ASSERT_EQ(AButton->Bounds, TRect(-11, 1, 29, 20));
  AHost.ViewInfo->Paint(ASurface.Canvas());
  EXPECT_EQ(ASurface.Pixel(1, 10), paintertest::Rgb(clBtnFace)) << "no left frame inside the visible part";
  EXPECT_EQ(ASurface.Pixel(28, 10), paintertest::Rgb(cl3DDkShadow)) << "the right frame is drawn";
  EXPECT_EQ(ASurface.Pixel(40, 10), paintertest::Rgb(clLime));
}

// Painting the buttons from inside a button's own drawing draws nothing the second time.
TEST_F(TgxCustomEditViewInfoTest, ButtonsAreNotPaintedFromInsideAButtonsDrawing) {
  paintertest::Surface ASurface(140, 30);
  ViewHost AHost;
  AddTestButtons(AHost);
  AHost.Calculate(ASurface.Canvas(), TRect(0, 0, kEditWidth, kEditHeight));
  Integer ACalls = 0;
  AHost.ViewInfo->OnDrawButton = [&](TgxEditButtonViewInfo*, TgxCanvas* ACanvas, bool& AHandled) {
    if (!ACanvas) return;
    ++ACalls;
    AHost.ViewInfo->DrawButtons(ACanvas);
    AHandled = true;
  };
  AHost.ViewInfo->DrawButtons(ASurface.Canvas());
  EXPECT_EQ(ACalls, 3);
}

} // namespace
