// The button on the headless display: glyph strips and the glyph cache, the automatic margin and spacing,
// speed-button groups, split and drop-down buttons with their menu, the mnemonic, state colours, and a
// sheet of kinds, states and glyph layouts under the look-and-feel painters.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/forms/ExtCtrlsPanel.h"
#include "platform/forms/Forms.h"
#include "platform/runtime/FakeClock.h"
#include "platform/runtime/Finally.h"
#include "platform/runtime/Owned.h"
#include "platform/window/KxHeadless.h"
#include "tests/support/ComponentStream.h"
#include "tests/support/GoldenImage.h"
#include "tests/ui/controls/ButtonClientForm.h"
#include "tests/ui/controls/ControlFormFixture.h"
#include "ui/controls/gxButton.h"
#include "ui/foundation/gxControls.h"
#include "ui/foundation/gxGeometry.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"
#include "ui/skins/kxSkinsRegistration.h"

namespace {

const TColor kColumnColors[4] = {clRed, clBlue, clLime, clYellow};

// A strip of ACount 16 x 16 images, each filled with its column colour above a white bottom row (the
// transparent colour).
TBitmap* MakeStrip(Integer AWidth, Integer AHeight, Integer ACount) {
  auto* ABitmap = New<TBitmap>();
  ABitmap->SetSize(AWidth, AHeight);
  TCanvas* C = ABitmap->Canvas();
  C->Brush()->SetColor(clWhite);
  C->FillRect(TRect(0, 0, AWidth, AHeight));
  for (Integer I = 0; I < ACount; ++I) {
    C->Brush()->SetColor(kColumnColors[I % 4]);
    C->FillRect(TRect(I * AHeight + 2, 2, I * AHeight + AHeight - 2, AHeight - 2));
  }
  return ABitmap;
}

class TgxButtonTest : public controlstest::ControlFormFixture {
 protected:
  TgxButtonTest() : ControlFormFixture(520, 400, clBtnFace) {}
  TgxButton* MakeButton(const TRect& R, const String& ACaption, TWinControl* AParent = nullptr) {
    auto* AButton = New<TgxButton>(Form);
    AButton->SetBoundsRect(R);
    AButton->SetCaption(ACaption);
    AButton->SetParent(AParent ? AParent : Form);
    return AButton;
  }
  void ClickAt(TControl* C, Integer X, Integer Y) {
    const TPoint P = C->ClientToScreen(TPoint(X, Y));
    KxHeadlessClick(P.X, P.Y);
    Pump();
  }
};

TEST_F(TgxButtonTest, NumGlyphsFromTheBitmap) {
  TgxButton* AButton = MakeButton(Bounds(10, 10, 80, 25), u"Go");
  struct Case {
    Integer Width, Height, NumGlyphs;
  };
  const Case kCases[] = {{64, 16, 4}, {80, 16, 1}, {30, 16, 1}, {32, 16, 2}, {48, 16, 3}, {16, 16, 1}};
  for (const Case& C : kCases) {
    SCOPED_TRACE(testing::Message() << C.Width << " x " << C.Height);
    TOwned<TBitmap> AStrip(MakeStrip(C.Width, C.Height, 1));
    AButton->OptionsImage()->SetGlyph(AStrip.get());
    EXPECT_EQ(AButton->OptionsImage()->NumGlyphs(), C.NumGlyphs);
    EXPECT_EQ(AButton->ButtonGlyph()->GetImageSize().cx, C.Width / C.NumGlyphs);
  }
  AButton->OptionsImage()->SetNumGlyphs(7);
  EXPECT_EQ(AButton->OptionsImage()->NumGlyphs(), 4);
  AButton->OptionsImage()->SetNumGlyphs(0);
  EXPECT_EQ(AButton->OptionsImage()->NumGlyphs(), 1);
}

// Which column of the strip each state draws: with two images the pressed state shows the up image and
// the disabled state the second; with four the pressed state shows the third.
TEST_F(TgxButtonTest, GlyphColumnsByState) {
  TgxButton* AButton = MakeButton(Bounds(10, 10, 80, 25), u"Go");
  struct Case {
    Integer Count;
    TgxButtonState State;
    TColor Expected;
  };
  const Case kCases[] = {{2, gxbsNormal, clRed},    {2, gxbsHot, clRed},      {2, gxbsPressed, clRed},
                         {2, gxbsDisabled, clBlue}, {4, gxbsPressed, clLime}, {4, gxbsDisabled, clBlue},
                         {3, gxbsDefault, clRed},   {3, gxbsPressed, clLime}};
  for (const Case& C : kCases) {
    SCOPED_TRACE(testing::Message() << C.Count << " images, state " << C.State);
    TOwned<TBitmap> AStrip(MakeStrip(16 * C.Count, 16, C.Count));
    AButton->OptionsImage()->SetGlyph(AStrip.get());
    ASSERT_EQ(AButton->OptionsImage()->NumGlyphs(), C.Count);
    auto* ATarget = New<TgxBitmap>(24, 24);
    auto AFree = Finally([ATarget] { ATarget->Free(); });
    ATarget->Canvas()->Brush()->SetColor(clGray);
    ATarget->Canvas()->FillRect(TRect(0, 0, 24, 24));
    AButton->ButtonGlyph()->DrawButtonGlyph(ATarget->gxCanvas(), TPoint(4, 4), C.State);
    EXPECT_EQ(ColorToRGB(ATarget->Canvas()->Pixels(12, 12)), ColorToRGB(C.Expected));
    EXPECT_EQ(ColorToRGB(ATarget->Canvas()->Pixels(4, 19)), ColorToRGB(clGray))
        << "the white row is see-through";
  }
}

// Glyph images of one size from all buttons share one list of the process-wide cache. The cache lives
// while any glyph object lives: a button freed while the cache is empty leaves it to the others, and the
// last glyph object takes it away.
TEST_F(TgxButtonTest, GlyphCacheSharedAndKeptForLiveButtons) {
  TgxButton* APlain = MakeButton(Bounds(10, 10, 80, 25), u"Plain");
  TgxButton* AFirst = MakeButton(Bounds(10, 40, 80, 25), u"First");
  TgxButton* ASecond = MakeButton(Bounds(10, 70, 80, 25), u"Second");
  TOwned<TBitmap> AStrip(MakeStrip(16, 16, 1));
  AFirst->OptionsImage()->SetGlyph(AStrip.get());
  ASecond->OptionsImage()->SetGlyph(AStrip.get());
  ASSERT_NE(GlyphCache(), nullptr);
  EXPECT_EQ(GlyphCache()->ListCount(), 0) << "images are built on first use";

  FreeObject(APlain); // dies while the cache is empty
  ASSERT_NE(GlyphCache(), nullptr) << "the other buttons still need the cache";
  EXPECT_GE(AFirst->ButtonGlyph()->CreateButtonGlyph(bsUp), 0);
  EXPECT_GE(ASecond->ButtonGlyph()->CreateButtonGlyph(bsUp), 0);
  EXPECT_EQ(AFirst->ButtonGlyph()->GlyphList(), ASecond->ButtonGlyph()->GlyphList());
  EXPECT_EQ(GlyphCache()->ListCount(), 1);
  EXPECT_EQ(AFirst->ButtonGlyph()->GlyphList()->UsedCount(), 2);

  // A freed slot is taken again before the list grows.
  const Integer ACount = AFirst->ButtonGlyph()->GlyphList()->Count();
  AFirst->OptionsImage()->SetGlyph(AStrip.get());
  EXPECT_GE(AFirst->ButtonGlyph()->CreateButtonGlyph(bsUp), 0);
  EXPECT_EQ(ASecond->ButtonGlyph()->GlyphList()->Count(), ACount);

  FreeObject(AFirst);
  EXPECT_EQ(GlyphCache()->ListCount(), 1);
  FreeObject(ASecond);
  EXPECT_EQ(GlyphCache(), nullptr) << "the last glyph object frees the list and the cache";
}

// Margin and spacing -1 share the free room in three: with a 16-pixel glyph the margin and the spacing
// are (content width - (16 + text area)) div 3; a given spacing centres glyph and text.
TEST_F(TgxButtonTest, AutomaticMarginAndSpacing) {
  TgxButton* AButton = MakeButton(Bounds(10, 10, 100, 30), u"Queue");
  TOwned<TBitmap> AStrip(MakeStrip(16, 16, 1));
  AButton->OptionsImage()->SetGlyph(AStrip.get());
  AButton->OptionsImage()->SetSpacing(-1);
  TgxButtonViewInfo* AInfo = AButton->ViewInfo();
  auto Layout = [&] {
    AInfo->Calculate(AButton->ClientRect());
    auto* ACalculator = New<TgxButtonStandardLayoutCalculator>(AInfo);
    auto AFree = Finally([ACalculator] { ACalculator->Free(); });
    ACalculator->Calculate();
    return std::vector<Integer>{ACalculator->Margin(), ACalculator->Spacing(),
                                ACalculator->TextAreaSize().cx};
  };
  const Integer ATextArea = Layout()[2];
  ASSERT_GT(ATextArea, 0);
  const Integer ABorders = AButton->Width() - AInfo->GetContentRect(gxbsDefault).Width();
  // Wide enough for 14 pixels on each of the three gaps.
  AButton->SetWidth(ABorders + 16 + ATextArea + 3 * 14);
  const std::vector<Integer> AResult = Layout();
  EXPECT_EQ(AResult[0], 14);
  EXPECT_EQ(AResult[1], 14);
  const TRect R = AInfo->GetContentRect(gxbsDefault);
  EXPECT_EQ(AInfo->FGlyphPos.X, R.Left + 14);
  EXPECT_EQ(AInfo->FCaptionRect.Left, AInfo->FGlyphPos.X + 16 + 14);

  AButton->OptionsImage()->SetSpacing(4);
  const std::vector<Integer> ACentred = Layout();
  EXPECT_EQ(ACentred[1], 4);
  EXPECT_EQ(ACentred[0], (R.Width() - (16 + ATextArea + 4)) / 2);
}

// Three speed buttons of group 1: pressing one puts the others up; pressing the down one again does
// nothing unless AllowAllUp; a button without a group never goes down.
TEST_F(TgxButtonTest, SpeedButtonGroups) {
  std::vector<TgxButton*> AGroup;
  for (Integer I = 0; I < 3; ++I) {
    TgxButton* AButton = MakeButton(Bounds(10 + I * 70, 10, 60, 25), u"G" + IntToStr(I));
    AButton->SpeedButtonOptions()->SetCanBeFocused(false);
    AButton->SpeedButtonOptions()->SetGroupIndex(1);
    AGroup.push_back(AButton);
  }
  TgxButton* ALoose = MakeButton(Bounds(10, 50, 60, 25), u"Loose");
  ShowForm();
  Integer AClicks = 0;
  AGroup[1]->OnClick = [&](TObject*) { ++AClicks; };

  AGroup[0]->SetDown(true);
  EXPECT_TRUE(AGroup[0]->Down());
  ClickAt(AGroup[1], 30, 12);
  EXPECT_TRUE(AGroup[1]->Down());
  EXPECT_FALSE(AGroup[0]->Down());
  EXPECT_FALSE(AGroup[2]->Down());
  EXPECT_EQ(AClicks, 1);
  ClickAt(AGroup[1], 30, 12);
  EXPECT_TRUE(AGroup[1]->Down()) << "a group member goes up only when another goes down";
  EXPECT_EQ(AClicks, 2);

  AGroup[2]->SpeedButtonOptions()->SetAllowAllUp(true);
  EXPECT_TRUE(AGroup[1]->SpeedButtonOptions()->AllowAllUp()) << "the group shares AllowAllUp";
  ClickAt(AGroup[1], 30, 12);
  EXPECT_FALSE(AGroup[1]->Down());

  ALoose->SetDown(true);
  EXPECT_FALSE(ALoose->Down());
  ALoose->SpeedButtonOptions()->SetGroupIndex(2);
  ALoose->SetDown(true);
  EXPECT_TRUE(ALoose->Down());
  ALoose->SpeedButtonOptions()->SetGroupIndex(0);
  EXPECT_FALSE(ALoose->Down()) << "leaving the group puts the button up";
}

// A split button opens its menu from the arrow part without OnClick and fires OnClick from the main part
// without the menu; a drop-down button opens its menu on every click and never fires OnClick.
TEST_F(TgxButtonTest, SplitAndDropDownButtons) {
  auto* AMenu = New<TPopupMenu>(Form);
  auto* AItem = New<TMenuItem>(AMenu);
  AItem->SetCaption(u"Reconnect");
  AMenu->Items()->Add(AItem);
  Integer APopups = 0;
  AMenu->OnPopup = [&](TObject*) { ++APopups; };
  KxHeadlessSetIdleHandler([] { KxHeadlessKey(VK_ESCAPE); });

  TgxButton* ASplit = MakeButton(Bounds(10, 10, 120, 28), u"Settings");
  ASplit->SetKind(gxbkDropDownButton);
  ASplit->SetDropDownMenu(AMenu);
  TgxButton* ADropDown = MakeButton(Bounds(10, 60, 120, 28), u"Queues");
  ADropDown->SetKind(gxbkDropDown);
  ADropDown->SetDropDownMenu(AMenu);
  ShowForm();
  Integer AClicks = 0;
  ASplit->OnClick = [&](TObject*) { ++AClicks; };
  ADropDown->OnClick = [&](TObject*) { ++AClicks; };

  const Integer AArrow = ASplit->ViewInfo()->Painter()->GetDropDownButtonSize();
  ASSERT_GT(AArrow, 0);
  ClickAt(ASplit, 120 - AArrow / 2, 14);
  Pump();
  EXPECT_EQ(APopups, 1);
  EXPECT_EQ(AClicks, 0);
  EXPECT_FALSE(ASplit->InternalState().Contains(bisMenuVisible));

  ClickAt(ASplit, 20, 14);
  Pump();
  EXPECT_EQ(APopups, 1);
  EXPECT_EQ(AClicks, 1);

  ClickAt(ADropDown, 20, 14);
  Pump();
  EXPECT_EQ(APopups, 2);
  EXPECT_EQ(AClicks, 1);
}

TEST_F(TgxButtonTest, MnemonicClicksTheButton) {
  TgxButton* AButton = MakeButton(Bounds(10, 10, 100, 28), u"&Settings");
  auto* AOther = New<TEdit>(Form);
  AOther->SetBounds(10, 50, 100, 21);
  AOther->SetParent(Form);
  ShowForm();
  AOther->SetFocus();
  Pump();
  Integer AClicks = 0;
  AButton->OnClick = [&](TObject*) { ++AClicks; };
  KxHeadlessKey('S', VK_MENU);
  Pump();
  EXPECT_EQ(AClicks, 1);
  KxHeadlessKey('Q', VK_MENU);
  Pump();
  EXPECT_EQ(AClicks, 1);
}

// AutoSize: the caption without its mnemonic mark plus three "R" wide, 14/8 of the text height high;
// an empty caption measures as a space; a new caption resizes the button and other sizes are refused.
TEST_F(TgxButtonTest, AutoSizeFromTheCaption) {
  TgxButton* AButton = MakeButton(Bounds(10, 10, 200, 60), u"&Settings");
  AButton->SetAutoSize(true);
  TgxScreenCanvas* C = gxScreenCanvas();
  for (const char16_t* ACaption : {u"&Settings", u"", u"Reconnect all queues"}) {
    SCOPED_TRACE(std::string(ACaption, ACaption + std::char_traits<char16_t>::length(ACaption)));
    AButton->SetCaption(ACaption);
    C->Font()->Assign(AButton->Font());
    const String AText = *ACaption == 0 ? String(u" ") : String(ACaption);
    const String AShown = AText[0] == u'&' ? AText.substr(1) : AText;
    EXPECT_EQ(AButton->Width(), C->TextWidth(AShown) + 3 * C->TextWidth(u"R"));
    EXPECT_EQ(AButton->Height(), MulDiv(C->TextHeight(AShown), 14, 8));
    EXPECT_EQ(AButton->Left(), 10);
  }
  const Integer AWidth = AButton->Width();
  AButton->SetWidth(AWidth + 40);
  EXPECT_EQ(AButton->Width(), AWidth);
}

// Unassigned state colours fall back to Normal, and Normal to Default.
TEST_F(TgxButtonTest, StateColoursFallBack) {
  TgxButton* AButton = MakeButton(Bounds(10, 10, 100, 28), u"Go");
  TgxButtonColors* AColors = AButton->Colors();
  EXPECT_EQ(AColors->GetColorByState(gxbsHot), clDefault);
  AColors->SetColor(gxbcDefault, clAqua);
  EXPECT_EQ(AColors->GetColorByState(gxbsNormal), clAqua);
  EXPECT_EQ(AColors->GetColorByState(gxbsHot), clDefault) << "Hot falls back to Normal, which is unset";
  AColors->SetColor(gxbcNormal, clYellow);
  EXPECT_EQ(AColors->GetColorByState(gxbsHot), clYellow);
  EXPECT_EQ(AColors->GetColorByState(gxbsNormal), clYellow);
  AColors->SetColor(gxbcNormal, clNone);
  EXPECT_FALSE(AColors->AssignedColors().Contains(gxbcNormal));
  AColors->SetColor(gxbcHotText, clRed);
  EXPECT_EQ(AColors->GetTextColorByState(gxbsHot), clRed);
  EXPECT_EQ(AColors->GetTextColorByState(gxbsPressed), clDefault);
}

// One sheet per painter: the kinds, then the states (normal, hot, pressed, focused, disabled, down), then
// the glyph layouts.
TEST_F(TgxButtonTest, GoldenSheets) {
  struct Look {
    const char* Golden;
    TgxLookAndFeelKind Kind;
    const char16_t* Skin;
  };
  const Look kLooks[] = {{"button_standard.png", lfStandard, nullptr},
                         {"button_flat.png", lfFlat, nullptr},
                         {"button_ultraflat.png", lfUltraFlat, nullptr},
                         {"button_office11.png", lfOffice11, nullptr},
                         {"button_foggy.png", lfStandard, u"Foggy"}};
  TOwned<TBitmap> AStrip(MakeStrip(32, 16, 2));
  for (const Look& L : kLooks) {
    SCOPED_TRACE(L.Golden);
    RootLookAndFeel()->SetKind(L.Kind);
    if (L.Skin) RootLookAndFeel()->SetSkinName(L.Skin);
    auto ARestore = Finally([] {
      RootLookAndFeel()->SetSkinName(u"");
      RootLookAndFeel()->SetKind(lfStandard);
    });
    auto* APanel = New<TPanel>(Form);
    APanel->SetBoundsRect(Bounds(0, 0, 520, 400));
    APanel->SetBevelOuter(bvNone);
    APanel->SetParent(Form);
    auto AFreePanel = Finally([APanel] { FreeObject(APanel); });
    const struct {
      TgxButtonKind Kind;
      const char16_t* Caption;
    } kKinds[] = {{gxbkStandard, u"Standard"},
                  {gxbkDropDown, u"Drop-down"},
                  {gxbkDropDownButton, u"Split"},
                  {gxbkCommandLink, u"Command link"},
                  {gxbkOfficeDropDown, u"Office"}};
    Integer X = 8;
    for (const auto& K : kKinds) {
      TgxButton* AButton = MakeButton(Bounds(X, 8,
                                             K.Kind == gxbkCommandLink      ? 140
                                             : K.Kind == gxbkOfficeDropDown ? 110
                                                                            : 72,
                                             44),
                                      K.Caption, APanel);
      AButton->SetKind(K.Kind);
      if (K.Kind == gxbkCommandLink || K.Kind == gxbkOfficeDropDown)
        AButton->SetDescription(u"Queues and lamps");
      X += AButton->Width() + 6;
    }
    std::vector<TgxButton*> AStates;
    for (Integer I = 0; I < 6; ++I)
      AStates.push_back(MakeButton(Bounds(8 + I * 84, 64, 78, 28), u"State", APanel));
    TgxButton* ALayoutButtons[4];
    const TButtonLayout kLayouts[] = {blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom};
    for (Integer I = 0; I < 4; ++I) {
      ALayoutButtons[I] = MakeButton(Bounds(8 + I * 96, 104, 90, 52), u"Glyph", APanel);
      ALayoutButtons[I]->OptionsImage()->SetGlyph(AStrip.get());
      ALayoutButtons[I]->OptionsImage()->SetLayout(kLayouts[I]);
    }
    TgxButton* AGlyphOnly = MakeButton(Bounds(8 + 4 * 96, 104, 52, 52), u"Hidden", APanel);
    AGlyphOnly->OptionsImage()->SetGlyph(AStrip.get());
    AGlyphOnly->SetPaintStyle(bpsGlyph);
    TgxButton* AFlatSpeed = MakeButton(Bounds(8, 168, 78, 28), u"Flat", APanel);
    AFlatSpeed->SpeedButtonOptions()->SetCanBeFocused(false);
    AFlatSpeed->SpeedButtonOptions()->SetFlat(true);
    TgxButton* AColoured = MakeButton(Bounds(92, 168, 78, 28), u"Colours", APanel);
    AColoured->Colors()->SetColor(gxbcNormal, TColor(0xC0E0FF));
    AColoured->Colors()->SetColor(gxbcNormalText, clNavy);
    AColoured->Colors()->SetColor(gxbcDefault, TColor(0xC0E0FF));
    AColoured->Colors()->SetColor(gxbcDefaultText, clNavy);

    ShowForm();
    AStates[1]->SetInternalState(TgxButtonInternalState{bisHot});
    AStates[2]->SetInternalState(TgxButtonInternalState{bisHot, bisPressed});
    AStates[3]->SetFocus();
    AStates[4]->SetEnabled(false);
    AStates[5]->SpeedButtonOptions()->SetGroupIndex(3);
    AStates[5]->SetDown(true);
    EXPECT_TRUE(kxtest::MatchesGolden(Picture(512, 204), L.Golden));
  }
}

// The client's "Settings" button names a skin but inherits the native style, so the native painter draws
// it: normal, hot, pressed, focused and disabled.
TEST_F(TgxButtonTest, ClientSettingsButtonDrawsNatively) {
  RootLookAndFeel()->SetNativeStyle(true);
  auto ARestore = Finally([] { RootLookAndFeel()->SetNativeStyle(false); });
  std::vector<TgxButton*> AButtons;
  for (Integer I = 0; I < 5; ++I) {
    TgxButton* AButton = MakeButton(Bounds(8 + I * 86, 8, 80, 25), u"Settings");
    AButton->LookAndFeel()->SetSkinName(u"FernhollowStyle");
    AButtons.push_back(AButton);
  }
  ShowForm();
  ASSERT_EQ(AButtons[0]->ViewInfo()->Painter()->LookAndFeelStyle(), lfsNative);
  AButtons[1]->SetInternalState(TgxButtonInternalState{bisHot});
  AButtons[2]->SetInternalState(TgxButtonInternalState{bisHot, bisPressed});
  AButtons[3]->SetFocus();
  AButtons[4]->SetEnabled(false);
  EXPECT_TRUE(kxtest::MatchesGolden(Picture(442, 41), "button_client_native.png"));
}

// Native and skin painters fade the face in when the mouse enters and out when it leaves; the standard
// painter, which does not track the mouse, never fades.
TEST_F(TgxButtonTest, HotTrackingFades) {
  TgxButton* ANative = MakeButton(Bounds(8, 8, 80, 25), u"Native");
  ANative->LookAndFeel()->SetNativeStyle(true);
  TgxButton* AStandard = MakeButton(Bounds(100, 8, 80, 25), u"Standard");
  ShowForm();
  const TkxFaderAnimationState AFaderState = kxFader()->State();
  kxFader()->SetState(fasEnabled);
  auto ARestore = Finally([AFaderState] { kxFader()->SetState(AFaderState); });
  ASSERT_TRUE(ANative->CanFade());
  EXPECT_FALSE(AStandard->CanFade());
  ANative->SetInternalState(TgxButtonInternalState{bisHot});
  AStandard->SetInternalState(TgxButtonInternalState{bisHot});
  EXPECT_TRUE(kxFader()->Contains(ANative));
  EXPECT_FALSE(kxFader()->Contains(AStandard));
  ANative->SetInternalState(TgxButtonInternalState{bisHot, bisDown});
  ANative->SetInternalState(TgxButtonInternalState{});
  Clock.Advance(1000);
  Pump();
  FreeObject(ANative);
  EXPECT_FALSE(kxFader()->Contains(ANative)) << "a freed button leaves the fader";
}

// The client's form with its settings button, as the X11 test compares the screen with it.
TEST_F(TgxButtonTest, ClientFormGolden) {
  auto ARestore = Finally([] { RootLookAndFeel()->SetNativeStyle(false); });
  btnclient::Build(Form);
  ShowForm();
  EXPECT_TRUE(kxtest::MatchesGolden(Picture(), "button_client_form.png"));
}

} // namespace

// Two speed buttons linked to two actions of one group: the actions' Checked puts them down and up, a
// click checks through the action (an AutoCheck action is toggled once, not twice), Down from code is the
// action's to say, and the action's image index is the button's; unlinked, the glyph forgets the list.
TEST_F(TgxButtonTest, ActionLinkCarriesCheckedGroupAndImage) {
  TOwned<TImageList> AImages(New<TImageList>(nullptr));
  TAction* AActions[2];
  TgxButton* AButtons[2];
  for (Integer I = 0; I < 2; ++I) {
    AActions[I] = New<TAction>(Form);
    AActions[I]->SetGroupIndex(1);
    AActions[I]->SetAutoCheck(true);
    AActions[I]->SetImageIndex(I + 2);
    AButtons[I] = MakeButton(Bounds(10 + I * 70, 10, 60, 25), u"A" + IntToStr(I));
    AButtons[I]->SpeedButtonOptions()->SetCanBeFocused(false);
    AButtons[I]->OptionsImage()->SetImages(AImages.get());
    AButtons[I]->SetAction(AActions[I]);
  }
  ShowForm();
  EXPECT_EQ(AButtons[1]->GroupIndex(), 1);
  EXPECT_EQ(AButtons[1]->OptionsImage()->ImageIndex(), 3);
  EXPECT_EQ(AButtons[1]->ButtonGlyph()->ImageIndex(), 3);
  EXPECT_EQ(AButtons[1]->ButtonGlyph()->Images(), AImages.get());

  AActions[0]->SetChecked(true);
  EXPECT_TRUE(AButtons[0]->Down());
  ClickAt(AButtons[1], 30, 12);
  EXPECT_TRUE(AActions[1]->Checked());
  EXPECT_TRUE(AButtons[1]->Down());
  EXPECT_FALSE(AActions[0]->Checked());
  EXPECT_FALSE(AButtons[0]->Down()) << "the group's other action went unchecked";

  AButtons[1]->SetDown(false);
  EXPECT_TRUE(AButtons[1]->Down()) << "a linked button's Down is the action's";
  AActions[1]->SetChecked(false);
  EXPECT_FALSE(AButtons[1]->Down());

  AActions[1]->SetImageIndex(6);
  EXPECT_EQ(AButtons[1]->ButtonGlyph()->ImageIndex(), 6);
  AButtons[1]->SetAction(nullptr);
  EXPECT_EQ(AButtons[1]->ButtonGlyph()->Images(), nullptr);
  EXPECT_EQ(AButtons[1]->ButtonGlyph()->ImageIndex(), -1);
}

// A focusable button without a group toggles an AutoCheck action on each click and follows it, which a
// button with no action never does.
TEST_F(TgxButtonTest, FocusableButtonFollowsItsCheckedAction) {
  TAction* AAction = New<TAction>(Form);
  AAction->SetAutoCheck(true);
  TgxButton* AButton = MakeButton(Bounds(10, 10, 80, 25), u"Bold");
  AButton->SetAction(AAction);
  ShowForm();
  for (bool AExpected : {true, false, true}) {
    ClickAt(AButton, 40, 12);
    EXPECT_EQ(AAction->Checked(), AExpected);
    EXPECT_EQ(AButton->Down(), AExpected);
  }
}

// Filing the speed-button and image options and the colours: changed options come back, defaults and
// unassigned colours are not written, nor the button's shortcuts to the options, and the group index, down
// state and image index an action supplies are left to the action (an image index of the button's own is
// still written). A glyph comes back with the count it was filed with, not one guessed from its shape.
TEST_F(TgxButtonTest, OptionsFiledUnlessTheActionSuppliesThem) {
  struct Case {
    const char* Name;
    std::function<void(TgxButton*, TAction*)> Setup;
    std::vector<const char16_t*> Written; // lines of the text form
    std::vector<const char16_t*> NotWritten;
  };
  auto ALinked = [](TgxButton* B, TAction* A) {
    A->SetGroupIndex(3);
    A->SetImageIndex(4);
    A->SetChecked(true);
    B->SetAction(A);
  };
  const Case kCases[] = {
      {"defaults", [](TgxButton*, TAction*) {}, {}, {u"SpeedButtonOptions.", u"OptionsImage.", u"Colors."}},
      {"speed button",
       [](TgxButton* B, TAction*) {
         TgxSpeedButtonOptions* O = B->SpeedButtonOptions();
         O->SetGroupIndex(2);
         O->SetCanBeFocused(false);
         O->SetAllowAllUp(true);
         O->SetDown(true);
         O->SetFlat(true);
         O->SetTransparent(true);
         B->OptionsImage()->SetLayout(blGlyphTop);
         B->OptionsImage()->SetMargin(3);
         B->OptionsImage()->SetSpacing(7);
       },
       {u"SpeedButtonOptions.GroupIndex = 2", u"SpeedButtonOptions.CanBeFocused = False",
        u"SpeedButtonOptions.AllowAllUp = True", u"SpeedButtonOptions.Down = True",
        u"SpeedButtonOptions.Flat = True", u"SpeedButtonOptions.Transparent = True",
        u"OptionsImage.Layout = blGlyphTop", u"OptionsImage.Margin = 3", u"OptionsImage.Spacing = 7"},
       {u"OptionsImage.ImageIndex", u"  GroupIndex", u"  CanBeFocused", u"  AllowAllUp", u"  Down",
        u"  Layout", u"  Margin", u"  Spacing"}},
      {"colours, one set back to the default",
       [](TgxButton* B, TAction*) {
         B->Colors()->SetColor(gxbcHot, clRed);
         B->Colors()->SetColor(gxbcNormalText, clBlue);
         B->Colors()->SetColor(gxbcPressed, clLime);
         B->Colors()->SetColor(gxbcPressed, clDefault);
       },
       {u"Colors.Hot = clRed", u"Colors.NormalText = clBlue",
        u"Colors.AssignedColors = [gxbcHot, gxbcNormalText]"},
       {u"Colors.Pressed", u"Colors.Normal ="}},
      {"a glyph strip",
       [](TgxButton* B, TAction*) {
         TOwned<TBitmap> AStrip(MakeStrip(32, 16, 2));
         B->OptionsImage()->SetGlyph(AStrip.get());
       },
       {u"OptionsImage.Glyph.Data = {", u"OptionsImage.NumGlyphs = 2"},
       {u"  Glyph.Data", u"  NumGlyphs"}},
      {"a glyph strip shown whole",
       [](TgxButton* B, TAction*) {
         TOwned<TBitmap> AStrip(MakeStrip(32, 16, 2));
         B->OptionsImage()->SetGlyph(AStrip.get());
         B->OptionsImage()->SetNumGlyphs(1);
       },
       {u"OptionsImage.Glyph.Data = {"},
       {u"NumGlyphs"}},
      {"unlinked, the values an action would give",
       [](TgxButton* B, TAction*) {
         B->SpeedButtonOptions()->SetGroupIndex(3);
         B->SpeedButtonOptions()->SetDown(true);
         B->OptionsImage()->SetImageIndex(4);
       },
       {u"SpeedButtonOptions.GroupIndex = 3", u"SpeedButtonOptions.Down = True",
        u"OptionsImage.ImageIndex = 4"},
       {}},
      {"linked", ALinked, {}, {u"GroupIndex", u"Down", u"ImageIndex"}},
      {"linked, an image index of its own",
       [&](TgxButton* B, TAction* A) {
         ALinked(B, A);
         B->OptionsImage()->SetImageIndex(7);
       },
       {u"OptionsImage.ImageIndex = 7"},
       {u"GroupIndex", u"Down"}},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Name);
    TOwned<TAction> AAction(New<TAction>(nullptr));
    auto ASource = MakeOwned<TgxButton>(nullptr);
    static_cast<TComponent*>(ASource.get())->SetName(u"Tool");
    C.Setup(ASource.get(), AAction.get());
    const TBytes ABytes = streamtest::WriteRoot(ASource.get());
    const String AText = streamtest::AsText(ABytes);
    for (const char16_t* ALine : C.Written)
      EXPECT_NE(AText.find(ALine), String::npos) << StringToUTF8(ALine) << "\n" << StringToUTF8(AText);
    for (const char16_t* AName : C.NotWritten)
      EXPECT_EQ(AText.find(AName), String::npos) << StringToUTF8(AName) << "\n" << StringToUTF8(AText);
    auto ATarget = MakeOwned<TgxButton>(nullptr);
    streamtest::ReadRoot(ABytes, ATarget.get());
    // What was written comes back; what was not is read back as its default.
    auto AFiled = [&](const char16_t* AName, Integer AValue, Integer ADefault) {
      return AText.find(AName) != String::npos ? AValue : ADefault;
    };
    TgxSpeedButtonOptions* AIn = ATarget->SpeedButtonOptions();
    TgxSpeedButtonOptions* AOut = ASource->SpeedButtonOptions();
    EXPECT_EQ(AIn->GroupIndex(), AFiled(u"GroupIndex", AOut->GroupIndex(), 0));
    EXPECT_EQ(AIn->Down(), AFiled(u"Down", AOut->Down(), 0) != 0);
    EXPECT_EQ(AIn->CanBeFocused(), AOut->CanBeFocused());
    EXPECT_EQ(AIn->AllowAllUp(), AOut->AllowAllUp());
    EXPECT_EQ(AIn->Flat(), AOut->Flat());
    EXPECT_EQ(AIn->Transparent(), AOut->Transparent());
    TgxButtonImageOptions* AImageIn = ATarget->OptionsImage();
    TgxButtonImageOptions* AImageOut = ASource->OptionsImage();
    EXPECT_EQ(AImageIn->ImageIndex(), AFiled(u"ImageIndex", AImageOut->ImageIndex(), -1));
    EXPECT_EQ(AImageIn->Layout(), AImageOut->Layout());
    EXPECT_EQ(AImageIn->Margin(), AImageOut->Margin());
    EXPECT_EQ(AImageIn->Spacing(), AImageOut->Spacing());
    EXPECT_EQ(AImageIn->NumGlyphs(), AImageOut->NumGlyphs());
    EXPECT_TRUE(AImageIn->Glyph()->Equals(AImageOut->Glyph()));
    for (Integer I = gxbcDefault; I <= gxbcPressedText; ++I) {
      const auto AColor = static_cast<TgxButtonAssignedColor>(I);
      EXPECT_EQ(ATarget->Colors()->Color(AColor), ASource->Colors()->Color(AColor)) << I;
    }
    EXPECT_TRUE(ATarget->Colors()->AssignedColors() == ASource->Colors()->AssignedColors());
  }
}

namespace {

// A form whose method a button's event names.
class TgxButtonEventsForm : public TForm {
  KX_CLASS(TgxButtonEventsForm, TForm)
  KX_PUBLISHED(TgxButtonEventsForm)
 public:
  std::vector<TgxButtonState> States; // asked for draw parameters
  void ButtonGetDrawParams(TgxCustomButton*, TgxButtonState AState, TColor& AColor, TFont*) {
    States.push_back(AState);
    AColor = clYellow;
  }
};

void TgxButtonEventsForm::PublishProperties(TPropertyTable& T) {
  T.Method(u"ButtonGetDrawParams", &TgxButtonEventsForm::ButtonGetDrawParams);
}

const char kButtonFormText[] = R"(object ButtonEventsForm: TgxButtonEventsForm
  Left = 0
  Top = 0
  Width = 300
  Height = 200
  Color = clBtnFace
  Font.Height = -11
  Font.Name = 'Tahoma'
  ParentColor = False
  ParentFont = False
  Visible = False
  object Button1: TgxButton
    Left = 8
    Top = 8
    Width = 90
    Height = 25
    Caption = 'Settings'
    TabOrder = 0
    UseSystemPaint = True
    PopupAlignment = paRight
    PopupMenu = Menu1
    OnGetDrawParams = ButtonGetDrawParams
  end
  object Menu1: TPopupMenu
  end
end
)";

} // namespace

// A form's button names its context menu and a method of the form for its draw parameters; read, the menu
// is the form's and the event calls the method; written back, the text is the same.
TEST_F(TgxButtonTest, MenuAndEventBindToTheForm) {
  RegisterClass(TgxButton::StaticClass());
  RegisterClass(TPopupMenu::StaticClass());
  streamtest::RegisterFormText("TgxButtonEventsForm", kButtonFormText);
  auto AForm = Owned(New<TgxButtonEventsForm>(Application));
  auto* AButton = dynamic_cast<TgxButton*>(AForm->FindComponent(u"Button1"));
  ASSERT_TRUE(AButton);
  EXPECT_EQ(StringToUTF8(streamtest::AsText(streamtest::WriteRoot(AForm.get()))), kButtonFormText);
  EXPECT_EQ(AButton->PopupMenuComponent(), AForm->FindComponent(u"Menu1"));
  EXPECT_EQ(AButton->PopupAlignment(), paRight);
  EXPECT_TRUE(AButton->UseSystemPaint());
  TColor AColor = clBtnFace;
  AButton->DoGetDrawParams(gxbsHot, AColor, AButton->Font());
  EXPECT_EQ(AColor, clYellow);
  EXPECT_EQ(AForm->States, std::vector<TgxButtonState>{gxbsHot});
}

// A menu component that records where it was shown and takes F5 as its shortcut.
class TRecordingPopupMenu : public TComponent, public IgxPopupMenu {
  KX_CLASS(TRecordingPopupMenu, TComponent)
 public:
  std::vector<TPoint> Shown;
  bool IsShortCutKey(TWMKey& Message) override { return Message.CharCode() == VK_F5; }
  void Popup(Integer X, Integer Y) override { Shown.emplace_back(X, Y); }
};

// The context menu shows at the mouse point, at the client origin for the keyboard's request and for a
// point on the frame, and not when OnContextPopup handles the request; its shortcut is taken from the
// button's keys; a freed menu is forgotten.
TEST_F(TgxButtonTest, ContextMenuAndItsShortcut) {
  TgxButton* AButton = MakeButton(Bounds(10, 10, 80, 25), u"Settings");
  auto* AMenu = New<TRecordingPopupMenu>(nullptr);
  TOwned<TComponent> APlain(New<TComponent>(nullptr));
  AButton->SetPopupMenuComponent(APlain.get());
  EXPECT_EQ(AButton->PopupMenuComponent(), nullptr) << "only popup-menu components";
  AButton->SetPopupMenuComponent(AMenu);
  ShowForm();
  const TPoint AOrigin = AButton->ClientToScreen(TPoint(0, 0));
  struct Case {
    TPoint Screen;
    TPoint Expected;
  } const kCases[] = {{TPoint(AOrigin.X + 20, AOrigin.Y + 5), TPoint(AOrigin.X + 20, AOrigin.Y + 5)},
                      {TPoint(-1, -1), AOrigin},
                      {TPoint(AOrigin.X + 200, AOrigin.Y + 5), TPoint(AOrigin.X + 200, AOrigin.Y + 5)}};
  for (const Case& C : kCases) {
    SCOPED_TRACE(testing::Message() << C.Screen.X << ", " << C.Screen.Y);
    const LRESULT AResult = AButton->Perform(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(AButton->Handle()),
                                             MAKELPARAM(C.Screen.X, C.Screen.Y));
    EXPECT_EQ(AResult, 1);
    ASSERT_FALSE(AMenu->Shown.empty());
    EXPECT_EQ(AMenu->Shown.back(), C.Expected);
  }
  AButton->OnContextPopup = [](TObject*, TPoint, bool& AHandled) { AHandled = true; };
  AButton->Perform(WM_CONTEXTMENU, 0, MAKELPARAM(-1, -1));
  EXPECT_EQ(AMenu->Shown.size(), 3u);

  std::vector<Word> AKeys;
  AButton->OnKeyDown = [&](TObject*, Word& AKey, TShiftState) {
    if (AKey == VK_F5 || AKey == VK_F3) AKeys.push_back(AKey);
  };
  AButton->SetFocus();
  KxHeadlessKey(VK_F5);
  KxHeadlessKey(VK_F3);
  KxHeadlessKey(VK_F5, VK_MENU);
  Pump();
  EXPECT_EQ(AKeys, std::vector<Word>{static_cast<Word>(VK_F3)})
      << "the menu's shortcut never reaches the button";

  AMenu->Free();
  EXPECT_EQ(AButton->PopupMenuComponent(), nullptr);
}
