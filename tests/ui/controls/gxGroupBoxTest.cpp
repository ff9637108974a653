// The group box: the caption's rectangle in each of the thirteen places, the panel's caption indent and
// assignment, the shadow's limits, the accelerator that focuses the first child (a click never focuses the
// box), the caption check box of a descendant (Space and the mouse toggle it), filing, and sheets of its
// looks.
#include <gtest/gtest.h>

#include "platform/forms/StdCtrls.h"
#include "platform/window/KxHeadless.h"
#include "platform/window/WinUser.h"
#include "tests/support/ComponentStream.h"
#include "tests/ui/controls/ControlFormFixture.h"
#include "ui/controls/gxButton.h"
#include "ui/controls/gxGroupBox.h"
#include "ui/skins/kxSkinsRegistration.h"

// A group box that shows its caption check box, as descendants do.
class TCheckedGroupBoxForTest : public TgxGroupBox {
  KX_CLASS(TCheckedGroupBoxForTest, TgxGroupBox)
 public:
  bool GetCheckBoxVisible() override { return true; }
};

namespace {

using controlstest::ControlFormFixture;

class TgxGroupBoxTest : public ControlFormFixture {
 protected:
  TgxGroupBoxTest() : ControlFormFixture(640, 480, clBtnFace) {}
  template <class T = TgxGroupBox> T* MakeBox(const TRect& R, const String& ACaption) {
    auto* ABox = New<T>(Form);
    ABox->SetBoundsRect(R);
    ABox->SetCaption(ACaption);
    ABox->SetParent(Form);
    Pump();
    return ABox;
  }
};

// Each place of the caption in the classic path (no skin, no shadow), from the text's measured size w x h
// in a 185 x 105 box: horizontal captions 8 pixels in from their edge, vertical ones turned and 8 pixels
// in from their end.
TEST_F(TgxGroupBoxTest, CaptionRectanglesForEveryAlignment) {
  ShowForm();
  TgxGroupBox* ABox = MakeBox(Bounds(10, 10, 185, 105), u"Queue");
  const Integer W = 185, H = 105;
  struct Case {
    TgxCaptionAlignment Alignment;
    TRect (*Expected)(Integer W, Integer H, Integer w, Integer h);
  } const kCases[] = {
      {alTopLeft, [](Integer, Integer, Integer w, Integer h) { return TRect(8, 0, 8 + w, h); }},
      {alTopCenter, [](Integer W, Integer, Integer w, Integer h) { return Bounds((W - w) / 2, 0, w, h); }},
      {alTopRight, [](Integer W, Integer, Integer w, Integer h) { return Bounds(W - 8 - w, 0, w, h); }},
      {alBottomLeft, [](Integer, Integer H, Integer w, Integer h) { return Bounds(8, H - h, w, h); }},
      {alBottomCenter,
       [](Integer W, Integer H, Integer w, Integer h) { return Bounds((W - w) / 2, H - h, w, h); }},
      {alBottomRight,
       [](Integer W, Integer H, Integer w, Integer h) { return Bounds(W - 8 - w, H - h, w, h); }},
      {alLeftTop, [](Integer, Integer, Integer w, Integer h) { return TRect(0, 8, h, w + 1 + 8); }},
      {alLeftCenter, [](Integer, Integer H, Integer w,
                        Integer h) { return TRect(0, H - (H - w) / 2 - w - 1, h, H - (H - w) / 2); }},
      {alLeftBottom,
       [](Integer, Integer H, Integer w, Integer h) { return TRect(0, H - w - 1 - 8, h, H - 8); }},
      {alRightTop, [](Integer W, Integer, Integer w, Integer h) { return TRect(W - h, 8, W, w + 8); }},
      {alRightCenter,
       [](Integer W, Integer H, Integer w, Integer h) { return Bounds(W - h, (H - w) / 2, h, w); }},
      {alRightBottom,
       [](Integer W, Integer H, Integer w, Integer h) { return TRect(W - h, H - w - 8, W, H - 8); }},
      {alCenterCenter,
       [](Integer W, Integer H, Integer w, Integer h) { return Bounds((W - w) / 2, (H - h) / 2, w, h); }},
  };
  ABox->SetAlignment(alTopLeft);
  Pump();
  const Integer w = ABox->ViewInfo()->TextRect.Width(), h = ABox->ViewInfo()->TextRect.Height();
  ASSERT_GT(w, 0);
  ASSERT_GT(h, 0);
  for (const Case& C : kCases) {
    SCOPED_TRACE(static_cast<int>(C.Alignment));
    ABox->SetAlignment(C.Alignment);
    Pump();
    EXPECT_EQ(ABox->ViewInfo()->CaptionRect, C.Expected(W, H, w, h));
    // Children go inside the frame, beyond the caption on its side; the centred caption keeps the frame
    // on all four sides.
    const TRect AClient = ABox->ViewInfo()->ClientRect;
    switch (gxGroupBoxAlignmentToGroupBoxCaptionPosition(C.Alignment)) {
    case gxgpTop:
      EXPECT_GE(AClient.Top, h);
      break;
    case gxgpBottom:
      EXPECT_LE(AClient.Bottom, H - h);
      break;
    case gxgpLeft:
      EXPECT_GE(AClient.Left, h);
      break;
    case gxgpRight:
      EXPECT_LE(AClient.Right, W - h);
      break;
    default:
      EXPECT_EQ(AClient, TRect(2, 2, W - 2, H - 2));
      break;
    }
  }
  ABox->SetCaption(u"");
  Pump();
  EXPECT_TRUE(ABox->ViewInfo()->CaptionRect.IsEmpty()) << "no caption, no caption rectangle";
}

// The panel's caption indent is at least 2; assigning a panel style copies all but BorderWidth; the panel's
// caption lies inside the client area at the indent.
TEST_F(TgxGroupBoxTest, PanelStyle) {
  ShowForm();
  TgxGroupBox* ABox = MakeBox(Bounds(10, 10, 185, 105), u"Panel");
  TgxPanelStyle* AStyle = ABox->PanelStyle();
  for (Integer AIndent : {0, 1, -7}) {
    AStyle->SetCaptionIndent(AIndent);
    EXPECT_EQ(AStyle->CaptionIndent(), 2) << AIndent;
  }
  TgxGroupBox* AOther = MakeBox(Bounds(200, 10, 185, 105), u"Other");
  AOther->PanelStyle()->SetActive(true);
  AOther->PanelStyle()->SetCaptionIndent(9);
  AOther->PanelStyle()->SetWordWrap(true);
  AOther->PanelStyle()->SetOfficeBackgroundKind(pobkGradient);
  AOther->PanelStyle()->SetBorderWidth(10);
  AStyle->SetBorderWidth(3);
  AStyle->Assign(AOther->PanelStyle());
  EXPECT_TRUE(AStyle->Active());
  EXPECT_EQ(AStyle->CaptionIndent(), 9);
  EXPECT_TRUE(AStyle->WordWrap());
  EXPECT_EQ(AStyle->OfficeBackgroundKind(), pobkGradient);
  EXPECT_EQ(AStyle->BorderWidth(), 3) << "BorderWidth is not assigned";

  AStyle->SetWordWrap(false);
  AStyle->SetCaptionIndent(6);
  struct Case {
    TgxCaptionAlignment Alignment;
    bool LeftAtIndent, TopAtIndent, RightAtIndent, BottomAtIndent;
  } const kCases[] = {{alTopLeft, true, true, false, false},
                      {alBottomRight, false, false, true, true},
                      {alLeftBottom, true, false, false, true},
                      {alCenterCenter, false, false, false, false}};
  for (const Case& C : kCases) {
    SCOPED_TRACE(static_cast<int>(C.Alignment));
    ABox->SetAlignment(C.Alignment);
    Pump();
    const TRect R = ABox->ViewInfo()->CaptionRect;
    const TRect B = gxRectInflate(ABox->ViewInfo()->PanelBounds, -ABox->ViewInfo()->BorderWidth);
    ASSERT_FALSE(R.IsEmpty());
    EXPECT_EQ(R.Left == B.Left + 6, C.LeftAtIndent);
    EXPECT_EQ(R.Top == B.Top + 6, C.TopAtIndent);
    EXPECT_EQ(R.Right == B.Right - 6, C.RightAtIndent);
    EXPECT_EQ(R.Bottom == B.Bottom - 6, C.BottomAtIndent);
    if (C.Alignment == alCenterCenter) {
      EXPECT_EQ(R.Left - B.Left, B.Right - R.Right + (B.Width() - R.Width()) % 2);
    }
  }
  // Children of a panel keep BorderWidth from the client area's edges.
  TButton* AChild = New<TButton>(Form);
  AChild->SetParent(ABox);
  AChild->SetAlign(alClient);
  Pump();
  EXPECT_EQ(AChild->BoundsRect(), gxRectInflate(ABox->ViewInfo()->ClientRect, -3));
}

// Only top and left captions (and panels) get a shadow; a panel with a shadow keeps 3 pixels at the right
// and bottom for it.
TEST_F(TgxGroupBoxTest, ShadowOnlyForTopAndLeftCaptions) {
  ShowForm();
  TgxGroupBox* ABox = MakeBox(Bounds(10, 10, 185, 105), u"Shadow");
  ABox->Style()->SetShadow(true);
  struct Case {
    TgxCaptionAlignment Alignment;
    bool Panel;
    bool Shadow;
  } const kCases[] = {{alTopLeft, false, true},       {alLeftCenter, false, true},
                      {alBottomLeft, false, false},   {alRightTop, false, false},
                      {alCenterCenter, false, false}, {alBottomRight, true, true}};
  for (const Case& C : kCases) {
    SCOPED_TRACE(static_cast<int>(C.Alignment));
    ABox->SetAlignment(C.Alignment);
    ABox->PanelStyle()->SetActive(C.Panel);
    Pump();
    EXPECT_EQ(ABox->ViewInfo()->HasShadow, C.Shadow);
    if (C.Panel) {
      EXPECT_EQ(ABox->ViewInfo()->PanelBounds, TRect(0, 0, 182, 102));
    }
  }
}

// Alt and the caption's accelerator focus the box's first child; clicking the box leaves the focus where it
// was.
TEST_F(TgxGroupBoxTest, AcceleratorFocusesFirstChildAndClicksDoNotFocus) {
  ShowForm();
  TButton* AOutside = New<TButton>(Form);
  AOutside->SetBoundsRect(Bounds(300, 10, 80, 24));
  AOutside->SetParent(Form);
  TgxGroupBox* ABox = MakeBox(Bounds(10, 10, 185, 105), u"&Options");
  TButton* AFirst = New<TButton>(Form);
  AFirst->SetBoundsRect(Bounds(10, 20, 80, 24));
  AFirst->SetParent(ABox);
  TButton* ASecond = New<TButton>(Form);
  ASecond->SetBoundsRect(Bounds(10, 50, 80, 24));
  ASecond->SetParent(ABox);
  Pump();
  AOutside->SetFocus();
  Pump();
  const TPoint P = ABox->ClientToScreen(TPoint(150, 90));
  KxHeadlessMouseMove(P.X, P.Y);
  KxHeadlessMouseDown();
  KxHeadlessMouseUp();
  Pump();
  EXPECT_TRUE(AOutside->Focused()) << "a click does not focus the group box";
  KxHeadlessKey('O', VK_MENU);
  Pump();
  EXPECT_TRUE(AFirst->Focused());
  EXPECT_FALSE(ABox->IsAccelCharHandling());
}

// A descendant's caption check box: the combined caption is the box, 4 pixels and the text (the box alone
// without text); Space and a click on the caption toggle it; a press released elsewhere does nothing.
TEST_F(TgxGroupBoxTest, CaptionCheckBox) {
  ShowForm();
  auto* ABox = MakeBox<TCheckedGroupBoxForTest>(Bounds(10, 10, 185, 105), u"Proxy");
  TgxGroupBoxViewInfo* AInfo = ABox->ViewInfo();
  const TRect ACheck = AInfo->FCheckBoxRect;
  ASSERT_FALSE(ACheck.IsEmpty());
  EXPECT_EQ(ACheck.Left, 8);
  EXPECT_EQ(AInfo->TextRect.Left, ACheck.Right + 4);
  EXPECT_EQ(AInfo->CaptionRect.Right, AInfo->TextRect.Right);
  EXPECT_EQ(ABox->CheckBoxCheckState(), cbsUnchecked);

  auto ClickAt = [&](TPoint ADown, TPoint AUp) {
    ADown = ABox->ClientToScreen(ADown);
    AUp = ABox->ClientToScreen(AUp);
    KxHeadlessMouseMove(ADown.X, ADown.Y);
    KxHeadlessMouseDown();
    Pump();
    KxHeadlessMouseMove(AUp.X, AUp.Y);
    KxHeadlessMouseUp();
    Pump();
  };
  const TPoint AOnText(AInfo->TextRect.Left + 2, AInfo->TextRect.Top + 3);
  ClickAt(AOnText, AOnText);
  EXPECT_EQ(ABox->CheckBoxCheckState(), cbsChecked) << "a click on the text toggles";
  ClickAt(AOnText, TPoint(100, 80));
  EXPECT_EQ(ABox->CheckBoxCheckState(), cbsChecked) << "released outside: nothing";
  ABox->SetTabStop(true);
  ABox->SetFocus();
  Pump();
  KxHeadlessKeyDown(VK_SPACE);
  Pump();
  EXPECT_EQ(ABox->CheckBoxViewState(), ecsPressed);
  KxHeadlessKeyUp(VK_SPACE);
  Pump();
  EXPECT_EQ(ABox->CheckBoxCheckState(), cbsUnchecked);

  ABox->SetCaption(u"");
  Pump();
  EXPECT_EQ(AInfo->CaptionRect, AInfo->FCheckBoxRect) << "without text the box alone, no gap";
}

// The caption's place and the panel style are filed with the box, defaults left out.
TEST_F(TgxGroupBoxTest, RoundTrip) {
  auto Source = MakeOwned<TgxGroupBox>(nullptr);
  static_cast<TComponent*>(Source.get())->SetName(u"gbGroups");
  Source->SetAlignment(alRightCenter);
  Source->PanelStyle()->SetActive(true);
  Source->PanelStyle()->SetBorderWidth(10);
  Source->PanelStyle()->SetCaptionIndent(0);
  const TBytes ABytes = streamtest::WriteRoot(Source.get());
  const String AText = streamtest::AsText(ABytes);
  EXPECT_EQ(AText.find(u"CaptionIndent"), String::npos) << "the raised indent is the default";
  EXPECT_EQ(AText.find(u"RedrawOnResize"), String::npos);
  auto Target = MakeOwned<TgxGroupBox>(nullptr);
  streamtest::ReadRoot(ABytes, Target.get());
  EXPECT_EQ(Target->Alignment(), alRightCenter);
  EXPECT_TRUE(Target->PanelStyle()->Active());
  EXPECT_EQ(Target->PanelStyle()->BorderWidth(), 10);
  EXPECT_EQ(Target->PanelStyle()->CaptionIndent(), 2);
}

// The thirteen places of the caption, one box each.
TEST_F(TgxGroupBoxTest, PositionsSheet) {
  Form->SetBoundsRect(Bounds(100, 100, 5 * 124 + 4, 3 * 84 + 4));
  ShowForm();
  for (Integer I = 0; I <= alCenterCenter; ++I) {
    TgxGroupBox* ABox = MakeBox(Bounds(4 + (I % 5) * 124, 4 + (I / 5) * 84, 120, 80), u"Caption");
    ABox->SetAlignment(static_cast<TgxCaptionAlignment>(I));
  }
  EXPECT_TRUE(kxtest::MatchesGolden(Picture(), "groupbox_positions.png"));
}

// Rows by look (Standard, Flat, UltraFlat, Office 11, the skin "Foggy", native); columns: a framed box,
// disabled, with its caption check box checked, focused with the check box hot, a panel, a panel with a
// border and Office 11 gradient.
TEST_F(TgxGroupBoxTest, LooksSheet) {
  const auto& kLooks = controlstest::kLooksAndNative;
  Form->SetBoundsRect(Bounds(100, 100, 6 * 104 + 4, 6 * 74 + 4));
  ShowForm();
  Integer ARow = 0;
  for (const controlstest::TLook& L : kLooks) {
    for (Integer ACol = 0; ACol < 6; ++ACol) {
      TgxGroupBox* ABox =
          ACol == 2 || ACol == 3
              ? MakeBox<TCheckedGroupBoxForTest>(Bounds(4 + ACol * 104, 4 + ARow * 74, 100, 70), u"Options")
              : MakeBox(Bounds(4 + ACol * 104, 4 + ARow * 74, 100, 70), u"Options");
      TgxLookAndFeel* ALookAndFeel = ABox->Style()->LookAndFeel();
      ALookAndFeel->SetKind(L.Kind);
      ALookAndFeel->SetNativeStyle(L.Native);
      if (L.Skin) ALookAndFeel->SetSkinName(L.Skin);
      if (ACol == 1) ABox->SetEnabled(false);
      if (ACol == 2) ABox->SetCheckBoxCheckState(cbsChecked);
      if (ACol == 3) {
        ABox->SetTabStop(true);
        ABox->SetFocus();
        ABox->SetCheckBoxViewState(ecsHot);
      }
      if (ACol >= 4) {
        ABox->PanelStyle()->SetActive(true);
        ABox->SetAlignment(ACol == 4 ? alCenterCenter : alTopLeft);
        ABox->PanelStyle()->SetOfficeBackgroundKind(pobkGradient);
      }
      if (ACol == 4) ABox->Style()->SetBorderStyle(ebsNone);
    }
    ++ARow;
  }
  EXPECT_TRUE(kxtest::MatchesGolden(Picture(), "groupbox_looks.png"));
}

// Border styles of the Standard look (none, single, thick, flat, 3D, ultra-flat, Office 11) and the shadow,
// with a top and a left caption.
TEST_F(TgxGroupBoxTest, BordersSheet) {
  Form->SetBoundsRect(Bounds(100, 100, 8 * 94 + 4, 2 * 74 + 4));
  ShowForm();
  for (Integer ARow = 0; ARow < 2; ++ARow)
    for (Integer ACol = 0; ACol < 8; ++ACol) {
      TgxGroupBox* ABox = MakeBox(Bounds(4 + ACol * 94, 4 + ARow * 74, 90, 70), u"Border");
      if (ARow == 1) ABox->SetAlignment(alLeftCenter);
      if (ACol < 7)
        ABox->Style()->SetBorderStyle(static_cast<TgxEditBorderStyle>(ACol));
      else
        ABox->Style()->SetShadow(true);
    }
  EXPECT_TRUE(kxtest::MatchesGolden(Picture(), "groupbox_borders.png"));
}

// A flat transparent button on a panel filled with its own colour shows that colour around its caption,
// in its own window and in the panel's and the form's pictures, on a form of another colour.
TEST_F(TgxGroupBoxTest, TransparentFlatButtonShowsThePanelsColour) {
  Form->SetColor(clWhite);
  auto* APanel = MakeBox(TRect(10, 10, 210, 32), String());
  APanel->PanelStyle()->SetActive(true);
  APanel->Style()->SetBorderStyle(ebsNone);
  APanel->Style()->SetTransparentBorder(false);
  APanel->LookAndFeel()->SetNativeStyle(false);
  APanel->Style()->SetColor(clBtnFace);
  auto* AButton = New<TgxButton>(Form);
  AButton->SetBounds(7, 0, 44, 22);
  AButton->SpeedButtonOptions()->SetCanBeFocused(false);
  AButton->SpeedButtonOptions()->SetFlat(true);
  AButton->SpeedButtonOptions()->SetTransparent(true);
  AButton->SetParent(APanel);
  ShowForm();
  const kxtest::RgbaImage AFormImage = Picture();
  const kxtest::RgbaImage APanelImage = kxtest::WindowImage(APanel->Handle());
  const kxtest::RgbaImage AButtonImage = kxtest::WindowImage(AButton->Handle());
  const TColor AFace = ColorToRGB(clBtnFace);
  const auto At = [](const kxtest::RgbaImage& AImage, int X, int Y) {
    const std::uint8_t* C = AImage.At(X, Y);
    return static_cast<TColor>(RGB(C[0], C[1], C[2]));
  };
  EXPECT_EQ(At(AButtonImage, 3, 3), AFace);
  EXPECT_EQ(At(APanelImage, 10, 3), AFace);
  EXPECT_EQ(At(APanelImage, 150, 3), AFace);
  EXPECT_EQ(At(AFormImage, 20, 13), AFace);
}

} // namespace
