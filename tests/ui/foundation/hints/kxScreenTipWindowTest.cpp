// The screen tip's layout (width, bands stacked, pictures in their column, the footer below its line)
// and its window: which layout a hint gets, and what the tip and the plain hint look like.
#include <gtest/gtest.h>

#include "platform/forms/ActnList.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Menus.h"
#include "platform/runtime/Owned.h"
#include "platform/window/KxHeadless.h"
#include "tests/support/GoldenImage.h"
#include "tests/ui/foundation/hints/HintTestSupport.h"
#include "tests/ui/skins/PainterTestSupport.h"
#include "ui/foundation/gxGeometry.h"
#include "ui/foundation/gxGraphics.h"
#include "ui/foundation/hints/gxHint.h"
#include "ui/foundation/hints/kxScreenTip.h"
#include "ui/foundation/hints/kxScreenTipWindow.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"
#include "ui/skins/gxLookAndFeels.h"

namespace {

// A picture of flat shapes on white, the colour its transparency takes from the bottom-left pixel.
TOwned<TBitmap> MakePicture(Integer AWidth, Integer AHeight) {
  TOwned<TBitmap> APicture = MakeOwned<TBitmap>();
  APicture->SetSize(AWidth, AHeight);
  TCanvas* C = APicture->Canvas();
  C->Brush()->SetColor(clWhite);
  C->FillRect(TRect(0, 0, AWidth, AHeight));
  C->Brush()->SetColor(TColor(0x00C08040));
  C->FillRect(TRect(AWidth / 10, AHeight / 10, AWidth / 2, AHeight * 9 / 10));
  C->Brush()->SetColor(TColor(0x002060E0));
  C->FillRect(TRect(AWidth / 2, AHeight / 4, AWidth * 9 / 10, AHeight * 3 / 4));
  return APicture;
}

class ScreenTipLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    kxSkinsInitialize();
    FForm = MakeOwned<TForm>(nullptr);
    FForm->SetBounds(0, 0, 400, 300);
    FRepository = New<TkxScreenTipRepository>(FForm.get());
    FController = New<TgxHintStyleController>(FForm.get());
    FController->SetHintStyleClassName(u"TkxScreenTipStyle");
    FStyle = dynamic_cast<TkxScreenTipStyle*>(FController->HintStyle());
    ASSERT_NE(FStyle, nullptr);
    FTip = FRepository->Items()->Add();
    FTip->Header()->SetText(u"Save");
    FTip->Description()->SetText(u"Keep the document.");
    FTip->Footer()->SetText(u"Press F1 for help.");
    FSurface = MakeOwned<TBitmap>();
    FSurface->SetSize(8, 8);
    FCanvas = MakeOwned<TgxCanvas>(FSurface->Canvas());
  }
  void TearDown() override {
    if (TgxHintController* AController = gxHintController()) AController->SetHintedControl(nullptr);
  }
  // The tip laid out as its window would.
  TOwned<TkxScreenTipViewInfo> Layout(const String& AHint = String(), const String& AShortCut = String()) {
    auto AViewInfo =
        MakeOwned<TkxScreenTipViewInfo>(FController->LookAndFeelPainter(), FTip, AHint, AShortCut);
    AViewInfo->Calculate(FCanvas.get());
    return AViewInfo;
  }
  static TkxScreenTipBandViewInfo* Band(TkxScreenTipViewInfo* AViewInfo, TkxScreenTipBandType AType) {
    return AViewInfo->ScreenTipHelper()->FindBandViewInfo(AType);
  }
  TPanel* AddLinkedPanel(TAction* AAction = nullptr) {
    auto* APanel = New<TPanel>(FForm.get());
    APanel->SetParent(FForm.get());
    if (AAction) APanel->SetAction(AAction);
    TkxScreenTipLink* ALink = FStyle->ScreenTipLinks()->Add();
    ALink->SetControl(APanel);
    ALink->SetScreenTip(FTip);
    return APanel;
  }
  TAction* AddSaveAction() {
    auto* AAction = New<TAction>(FForm.get());
    AAction->SetShortCut(ShortCut(u'S', TShiftState{ssCtrl}));
    return AAction;
  }
  TkxScreenTipWindow* Window() { return static_cast<TkxScreenTipWindow*>(FController->HintWindow()); }
  // The classic look: the painters' own screen-tip colours rather than the theme's.
  void UseClassicLook() {
    FController->LookAndFeel()->SetNativeStyle(false);
    FController->LookAndFeel()->SetKind(lfStandard);
  }

  TOwned<TForm> FForm;
  TkxScreenTipRepository* FRepository = nullptr;
  TgxHintStyleController* FController = nullptr;
  TkxScreenTipStyle* FStyle = nullptr;
  TkxScreenTip* FTip = nullptr;
  TOwned<TBitmap> FSurface;
  TOwned<TgxCanvas> FCanvas;
};

TEST_F(ScreenTipLayout, TheTipIsAsWideAsItsWidthUnlessAHeaderOrFooterNeedsMore) {
  EXPECT_EQ(Layout()->BoundsRect().Width(), 210);
  FTip->SetWidth(150);
  EXPECT_EQ(Layout()->BoundsRect().Width(), 150);
  FTip->SetWidth(0);

  // One line of the bold header, or of the bold footer, with 6 pixels on either side; the text widths
  // (358 and 379) measured once on the test display's fonts.
  FTip->Header()->SetText(u"Save the document under another name and format");
  EXPECT_EQ(Layout()->BoundsRect().Width(), 358 + 12);
  FTip->Header()->SetText(u"Save");
  FTip->Footer()->SetText(u"Press F1 for help on saving documents in other formats");
  EXPECT_EQ(Layout()->BoundsRect().Width(), 379 + 12);
}

TEST_F(ScreenTipLayout, BandsStackWithPicturesInTheirColumnAndTheFooterBelowItsLine) {
  TOwned<TBitmap> AWide = MakePicture(200, 100);
  FTip->Description()->SetGlyph(AWide.get());
  TOwned<TkxScreenTipViewInfo> AViewInfo = Layout();
  TkxScreenTipBandViewInfo* AHeader = Band(AViewInfo.get(), stbHeader);
  TkxScreenTipBandViewInfo* ADescription = Band(AViewInfo.get(), stbDescription);
  TkxScreenTipBandViewInfo* AFooter = Band(AViewInfo.get(), stbFooter);
  ASSERT_TRUE(AHeader && ADescription && AFooter);

  // Stacked from the top at the tip's width.
  EXPECT_EQ(AHeader->Bounds().Top, 0);
  EXPECT_EQ(ADescription->Bounds().Top, AHeader->Bounds().Bottom);
  EXPECT_EQ(AFooter->Bounds().Top, ADescription->Bounds().Bottom);
  EXPECT_EQ(AViewInfo->BoundsRect(), TRect(0, 0, 318, AFooter->Bounds().Bottom));
  EXPECT_EQ(AHeader->TextBounds().TopLeft(), TPoint(6, 6));

  // Worked by hand: 200 x 100 into the 94-pixel column (108 less the indent of 14) is 94 x 47, 6 pixels
  // below the band's top; the text starts after the column and one more indent, 14 from the right. The
  // one line of text is lower than the picture, so the band is 47 + 2 x 6 high.
  const Integer ATop = ADescription->Bounds().Top;
  EXPECT_EQ(ADescription->GlyphSize(), TSize(94, 47));
  EXPECT_EQ(ADescription->GlyphBounds(), TRect(14, ATop + 6, 108, ATop + 53));
  EXPECT_EQ(ADescription->TextBounds().Left, 122);
  EXPECT_EQ(ADescription->TextBounds().Right, 304);
  EXPECT_EQ(ADescription->Bounds().Height(), 59);

  // The footer's text begins below the indent and the painter's line.
  EXPECT_EQ(AFooter->TextBounds().Top, AFooter->Bounds().Top + 6 + 3);
  EXPECT_EQ(AFooter->Bounds().Height(), AFooter->TextSize().cy + 2 * (6 + 3));

  // At 144 DPI the column is 162 - 21 = 141 pixels, so the picture is 141 x 70.5, rounded half to even;
  // the indents are 21 and 9, the painter's line stays 3.
  paintertest::ScopedDpi ADpi(144);
  AViewInfo = Layout();
  ADescription = Band(AViewInfo.get(), stbDescription);
  AFooter = Band(AViewInfo.get(), stbFooter);
  EXPECT_EQ(ADescription->GlyphSize(), TSize(141, 70));
  EXPECT_EQ(ADescription->GlyphBounds().TopLeft(), TPoint(21, ADescription->Bounds().Top + 9));
  EXPECT_EQ(ADescription->TextBounds().Left, 21 + 141 + 21);
  EXPECT_EQ(AFooter->TextBounds().Top, AFooter->Bounds().Top + 9 + 3);
}

TEST_F(ScreenTipLayout, APictureKeepsItsSizeInItsColumnOnEitherSide) {
  // Worked by hand for a 32 x 32 picture in a tip of 318: centred in the 94-pixel column at 14, or in the
  // same column at the right edge.
  TOwned<TBitmap> APicture = MakePicture(32, 32);
  FTip->Description()->SetGlyph(APicture.get());
  struct Case {
    TkxScreenTipBandTextAlign Align;
    Integer GlyphLeft, TextLeft, TextRight;
  };
  const Case kCases[] = {{stbtaRight, 45, 122, 304}, {stbtaLeft, 241, 14, -1}};
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Align);
    FTip->Description()->SetTextAlign(C.Align);
    TOwned<TkxScreenTipViewInfo> AViewInfo = Layout();
    TkxScreenTipBandViewInfo* ADescription = Band(AViewInfo.get(), stbDescription);
    EXPECT_EQ(ADescription->GlyphBounds().Left, C.GlyphLeft);
    EXPECT_EQ(ADescription->GlyphBounds().Width(), 32);
    EXPECT_EQ(ADescription->TextBounds().Left, C.TextLeft);
    EXPECT_EQ(ADescription->TextBounds().Right,
              C.TextRight >= 0 ? C.TextRight : C.TextLeft + ADescription->TextSize().cx);
  }

  // A header picture without a fixed column: the picture's own width, one line centred in the band.
  TOwned<TBitmap> AIcon = MakePicture(16, 24);
  FTip->Header()->SetGlyph(AIcon.get());
  FTip->Header()->SetGlyphFixedWidth(false);
  TOwned<TkxScreenTipViewInfo> AViewInfo = Layout();
  TkxScreenTipBandViewInfo* AHeader = Band(AViewInfo.get(), stbHeader);
  EXPECT_EQ(AHeader->Bounds(), TRect(0, 0, 318, 24 + 12));
  EXPECT_EQ(AHeader->GlyphBounds(), TRect(6, 6, 22, 30));
  EXPECT_EQ(AHeader->TextBounds(), TRect(28, 0, 312, 36));
  EXPECT_TRUE(AHeader->GetTextFlags(false) & DT_SINGLELINE);
  EXPECT_TRUE(AHeader->GetTextFlags(false) & DT_VCENTER);
}

TEST_F(ScreenTipLayout, TheHeaderShowsTheShortcutOrTheControlsHint) {
  FTip->SetUseHintAsHeader(false);
  EXPECT_EQ(Band(Layout(u"Store", u" (Ctrl+S)").get(), stbHeader)->GetText(), u"Save (Ctrl+S)");
  FTip->SetUseHintAsHeader(true);
  EXPECT_EQ(Band(Layout(u"Store", u" (Ctrl+S)").get(), stbHeader)->GetText(), u"Store (Ctrl+S)");
  // An empty hint standing for the header leaves no header band.
  EXPECT_EQ(Band(Layout().get(), stbHeader), nullptr);
}

TEST_F(ScreenTipLayout, TheWindowChoosesTheTipOrThePlainLook) {
  TPanel* APanel = AddLinkedPanel(AddSaveAction());
  gxHintController()->SetHintedControl(APanel);
  TkxScreenTipWindow* AWindow = Window();

  AWindow->CalcHintRect(0, String(), nullptr);
  auto* ATipView = dynamic_cast<TkxScreenTipViewInfo*>(AWindow->ViewInfo());
  ASSERT_NE(ATipView, nullptr);
  EXPECT_EQ(Band(ATipView, stbHeader)->GetText(), u"Save (Ctrl+S)");

  // Without descriptions: the header and shortcut as a plain hint.
  FRepository->SetShowDescription(false);
  AWindow->CalcHintRect(0, String(), nullptr);
  auto* APlainView = dynamic_cast<TkxScreenTipLikeHintViewInfo*>(AWindow->ViewInfo());
  ASSERT_NE(APlainView, nullptr);
  EXPECT_EQ(static_cast<TkxHintViewInfoHelper*>(APlainView->Helper())->Text(), u"Save (Ctrl+S)");

  // A control without a tip: its own hint, plainly.
  auto* AOther = New<TPanel>(FForm.get());
  gxHintController()->SetHintedControl(AOther);
  AWindow->CalcHintRect(0, u"Open", nullptr);
  APlainView = dynamic_cast<TkxScreenTipLikeHintViewInfo*>(AWindow->ViewInfo());
  ASSERT_NE(APlainView, nullptr);
  EXPECT_EQ(static_cast<TkxHintViewInfoHelper*>(APlainView->Helper())->Text(), u"Open");

  // Hiding the window lets the layout and the hinted control go.
  AWindow->ActivateHint(TRect(10, 10, 60, 30), u"Open");
  ShowWindow(AWindow->Handle(), SW_HIDE);
  EXPECT_EQ(AWindow->ViewInfo(), nullptr);
  EXPECT_EQ(gxHintController()->HintedControl(), nullptr);

  // No hint style at all: the class library's hint, nothing for an empty text.
  FController->Free();
  auto AStandalone = MakeOwned<TkxScreenTipWindow>(nullptr);
  EXPECT_EQ(AStandalone->CalcHintRect(0, String(), nullptr), TRect(0, 0, 0, 0));
  EXPECT_TRUE(AStandalone->StandardHint());
}

TEST_F(ScreenTipLayout, GoldenTipWithThreeBandsAndAPicture) {
  TOwned<TBitmap> APicture = MakePicture(120, 80);
  FTip->Description()->SetGlyph(APicture.get());
  FTip->Description()->SetText(
      u"{\\rtf1 Keep the document under its name. The \\b first\\b0  time, choose a folder and a name.}");
  FTip->Description()->SetPlainText(false);
  TPanel* APanel = AddLinkedPanel(AddSaveAction());
  gxHintController()->SetHintedControl(APanel);
  UseClassicLook();
  TkxScreenTipWindow* AWindow = Window();
  const TRect R = AWindow->CalcHintRect(0, String(), nullptr);
  AWindow->ActivateHint(gxRectOffset(R, 100, 100), String());
  AWindow->Update();
  EXPECT_TRUE(kxtest::MatchesGolden(kxtest::WindowImage(AWindow->Handle()), "screentip_bands.png"));
}

TEST_F(ScreenTipLayout, GoldenPlainHintInTheScreenTipLook) {
  auto* APanel = New<TPanel>(FForm.get());
  gxHintController()->SetHintedControl(APanel);
  UseClassicLook();
  TkxScreenTipWindow* AWindow = Window();
  const TRect R = AWindow->CalcHintRect(0, u"Open a document", nullptr);
  AWindow->ActivateHint(gxRectOffset(R, 100, 100), u"Open a document");
  AWindow->Update();
  EXPECT_TRUE(kxtest::MatchesGolden(kxtest::WindowImage(AWindow->Handle()), "screentip_plain_hint.png"));
}

} // namespace

namespace {

TEST(ScreenTipShow, TheApplicationsHintOverALinkedControlIsItsScreenTipEvenWithoutAHintText) {
  kxSkinsInitialize();
  hinttest::TFormWithPanel F;
  F.Panel->SetHint(String());
  auto* ARepository = New<TkxScreenTipRepository>(F.Form);
  TkxScreenTip* ATip = ARepository->Items()->Add();
  ATip->Header()->SetText(u"Save");
  ATip->Description()->SetText(u"Keep the document.");
  auto* AController = New<TgxHintStyleController>(F.Form);
  AController->SetHintStyleClassName(u"TkxScreenTipStyle");
  TkxScreenTipLink* ALink =
      static_cast<TkxScreenTipStyle*>(AController->HintStyle())->ScreenTipLinks()->Add();
  ALink->SetControl(F.Panel);
  ALink->SetScreenTip(ATip);
  F.Form->Show();
  SetActiveWindow(F.Form->Handle());
  KxHeadlessProcessMessages();
  const TPoint AOver = F.Panel->ClientToScreen(TPoint(30, 20));
  KxHeadlessMouseMove(AOver.X, AOver.Y);
  KxHeadlessProcessMessages();

  Application->ActivateHint(AOver);
  auto* AWindow = dynamic_cast<TkxScreenTipWindow*>(Application->HintWindow());
  ASSERT_NE(AWindow, nullptr);
  EXPECT_TRUE(IsWindowVisible(AWindow->Handle()));
  auto* AViewInfo = dynamic_cast<TkxScreenTipViewInfo*>(AWindow->ViewInfo());
  ASSERT_NE(AViewInfo, nullptr);
  EXPECT_EQ(AViewInfo->ScreenTipHelper()->FindBandViewInfo(stbHeader)->GetText(), u"Save");
  // The tip's 210 pixels and the border on either side.
  RECT R{};
  GetWindowRect(AWindow->Handle(), &R);
  EXPECT_EQ(R.right - R.left, 212);

  KxHeadlessKey(VK_SHIFT);
  Application->ProcessMessages();
  EXPECT_FALSE(IsWindowVisible(AWindow->Handle()));
  EXPECT_EQ(AWindow->ViewInfo(), nullptr);
}

} // namespace
