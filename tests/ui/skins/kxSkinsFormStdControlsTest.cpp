// The standard controls of a form in the Foggy skin, on the headless display: the states of push buttons
// and their default look that follows the focus, check boxes and radio buttons with the text on either
// side, panels over the skin, their own colour or their parent's background, command links and split
// buttons; each compared with what the skin painter draws over what lies behind the control, and golden
// sheets of them all at 96 and 144 dpi.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StdCtrls.h"
#include "platform/runtime/FakeClock.h"
#include "platform/window/KxHeadless.h"
#include "platform/window/StdWindowClasses.h"
#include "tests/ui/skins/PainterTestSupport.h"
#include "ui/skins/kxSkinsFormStdControls.h"
#include "ui/skins/kxSkinsRegistration.h"

namespace {

using paintertest::Surface;

class SkinnedStdControls : public ::testing::Test {
 protected:
  void SetUp() override {
    SetClock(&FClock);
    kxSkinsInitializeSkins();
    kxSkinsFormInitialize();
    ASSERT_NE(SkinnedControlsControllers(), nullptr);
    ASSERT_TRUE(TkxSkinControllersList::GetSkinPainter(u"Foggy", FPainter));
    FSkin = New<TkxSkinController>(nullptr);
    FSkin->SetSkinName(u"Foggy");
    FSkin->SetUseSkins(true);
    ParkMouse();
    FForm = New<TForm>(nullptr);
    FForm->SetPosition(poDesigned);
    FForm->SetBorderStyle(bsNone);
    FForm->SetColor(clBtnFace);
    FForm->SetBoundsRect(Bounds(kFormLeft, kFormTop, 520, 300));
  }
  void TearDown() override {
    FreeObject(FForm);
    FreeObject(FSkin);
    Pump();
    kxSkinsFormFinalize();
  }

  template <class T> T* Place(const TRect& R, TWinControl* AParent = nullptr) {
    T* AControl = New<T>(FForm);
    AControl->SetBoundsRect(R);
    AControl->SetParent(AParent ? AParent : FForm);
    return AControl;
  }
  void ShowForm() {
    FForm->Show();
    Pump();
  }
  static void Pump() { Application->ProcessMessages(); }
  // The cursor on the desktop, over no window of the form.
  static void ParkMouse() {
    KxHeadlessMouseMove(2, 2);
    Pump();
  }
  static void MouseOver(TControl* AControl) {
    const TPoint P = AControl->ClientToScreen(TPoint(AControl->Width() / 2, AControl->Height() / 2));
    KxHeadlessMouseMove(P.X, P.Y);
    Pump();
  }

  template <class T = TkxSkinCustomControlController> static T* ControllerOf(TWinControl* AControl) {
    return dynamic_cast<T*>(SkinnedControlsControllers()->GetControllerByControl(AControl));
  }
  static TgxButtonState StateOf(TWinControl* AControl) {
    auto* AController = ControllerOf(AControl);
    return static_cast<TkxSkinCustomButtonViewInfo*>(AController->ViewInfo())->State();
  }
  static TColor Shown(TWinControl* AControl, Integer X, Integer Y) {
    return static_cast<TColor>(KxHeadlessWindowPixel(AControl->Handle(), X, Y));
  }
  // What lies behind the control: its parent's pixels there while the control is hidden.
  static Surface Backdrop(TWinControl* AControl) {
    Surface S(AControl->Width(), AControl->Height());
    AControl->SetVisible(false);
    Pump();
    for (Integer Y = 0; Y < S.Height(); ++Y)
      for (Integer X = 0; X < S.Width(); ++X)
        S.Canvas()->SetPixel(X, Y, Shown(AControl->Parent(), AControl->Left() + X, AControl->Top() + Y));
    AControl->SetVisible(true);
    Pump();
    return S;
  }
  // The control as shown, as an opaque image.
  static kxtest::RgbaImage ImageOf(TWinControl* AControl) {
    kxtest::RgbaImage AImage(AControl->Width(), AControl->Height());
    for (Integer Y = 0; Y < AImage.Height; ++Y)
      for (Integer X = 0; X < AImage.Width; ++X) {
        const TColor C = Shown(AControl, X, Y);
        AImage.Set(X, Y, GetRValue(C), GetGValue(C), GetBValue(C));
      }
    return AImage;
  }
  // The pixels of R where the control shows something else than the surface.
  static Integer Mismatches(TWinControl* AControl, const Surface& S, const TRect& R) {
    Integer N = 0;
    for (Integer Y = R.Top; Y < R.Bottom; ++Y)
      for (Integer X = R.Left; X < R.Right; ++X)
        if (Shown(AControl, X, Y) != S.Pixel(X, Y)) ++N;
    return N;
  }
  // The columns of R where the control shows something else than the surface, as a box (empty: none).
  static TRect Differences(TWinControl* AControl, const Surface& S, const TRect& R) {
    TRect ABox(R.Right, R.Bottom, R.Left, R.Top);
    for (Integer Y = R.Top; Y < R.Bottom; ++Y)
      for (Integer X = R.Left; X < R.Right; ++X)
        if (Shown(AControl, X, Y) != S.Pixel(X, Y)) {
          ABox.Left = std::min(ABox.Left, X), ABox.Top = std::min(ABox.Top, Y);
          ABox.Right = std::max(ABox.Right, X + 1), ABox.Bottom = std::max(ABox.Bottom, Y + 1);
        }
    return ABox.IsEmpty() ? TRect() : ABox;
  }

  static constexpr Integer kFormLeft = 40, kFormTop = 40;
  // The mouse tracking's timer runs on it.
  TFakeClock FClock;
  TkxSkinLookAndFeelPainter* FPainter = nullptr;
  TkxSkinController* FSkin = nullptr;
  TForm* FForm = nullptr;
};

// Controllers of the form's controls draw with the form's skin painter; their window procedures are theirs.
TEST_F(SkinnedStdControls, TheFormsControlsDrawWithItsSkinPainter) {
  TWinControl* AControls[] = {
      Place<TButton>(Bounds(10, 10, 75, 25)), Place<TCheckBox>(Bounds(10, 40, 90, 17)),
      Place<TRadioButton>(Bounds(10, 60, 90, 17)), Place<TPanel>(Bounds(10, 80, 90, 40))};
  ShowForm();
  for (TWinControl* AControl : AControls) {
    SCOPED_TRACE(StringToUTF8(AControl->ClassName()));
    auto* AController = ControllerOf(AControl);
    ASSERT_NE(AController, nullptr);
    EXPECT_EQ(AController->LookAndFeelPainter(), FPainter);
    EXPECT_TRUE(AController->UseSkin());
    EXPECT_TRUE(AController->IsHooked());
    EXPECT_EQ(AController->DoubleBuffered(), !dynamic_cast<TPanel*>(AControl));
  }
}

// A push button's state follows the window step by step: hot under the mouse, pressed while it reports
// itself pushed (by BM_SETSTATE or a held mouse button), disabled whatever the mouse does. What it shows
// is the skin's button in that state over its parent, with a focus rectangle while it has the focus.
TEST_F(SkinnedStdControls, AButtonShowsTheSkinsButtonInTheStateOfItsWindow) {
  auto* AButton = Place<TButton>(Bounds(20, 20, 90, 30));
  auto* AEdit = Place<TEdit>(Bounds(200, 20, 100, 21));
  ShowForm();
  AEdit->SetFocus();
  Pump();
  const Surface ABackdrop = Backdrop(AButton);
  const TRect AClient(0, 0, AButton->Width(), AButton->Height());
  struct Step {
    const char* what;
    std::function<void()> act;
    TgxButtonState want;
  };
  const Step kSteps[] = {
      {"at rest", [] {}, gxbsNormal},
      {"the mouse over it", [&] { MouseOver(AButton); }, gxbsHot},
      {"the mouse gone", [&] { ParkMouse(), FClock.Advance(10), Pump(); }, gxbsNormal},
      {"the mouse back", [&] { MouseOver(AButton); }, gxbsHot},
      {"BM_SETSTATE on", [&] { SendMessageW(AButton->Handle(), BM_SETSTATE, TRUE, 0); }, gxbsPressed},
      {"BM_SETSTATE off", [&] { SendMessageW(AButton->Handle(), BM_SETSTATE, FALSE, 0); }, gxbsHot},
      {"the mouse held down on it", [] { KxHeadlessMouseDown(), Pump(); }, gxbsPressed},
      {"the mouse let go", [] { KxHeadlessMouseUp(), Pump(); }, gxbsHot},
      {"disabled", [&] { AButton->SetEnabled(false), Pump(); }, gxbsDisabled},
      {"disabled, the mouse away and back", [&] { ParkMouse(), MouseOver(AButton); }, gxbsDisabled},
      {"enabled again", [&] { AButton->SetEnabled(true), Pump(); }, gxbsHot},
  };
  for (const Step& S : kSteps) {
    SCOPED_TRACE(S.what);
    S.act();
    EXPECT_EQ(StateOf(AButton), S.want);
    // A clicked button keeps the focus, and the focused button takes the default look at rest.
    const bool AFocused = AButton->Focused();
    Surface AWant(AClient.Width(), AClient.Height());
    AWant.Canvas()->CopyRect(AClient, ABackdrop.Canvas()->Canvas(), AClient);
    FPainter->DrawButton(AWant.Canvas(), AClient, String(), S.want, false);
    if (AFocused) AWant.Canvas()->DrawFocusRect(gxRectInflate(AClient, -4));
    EXPECT_EQ(Mismatches(AButton, AWant, AClient), 0);
  }
}

// A new caption shows at once, before any paint message comes.
TEST_F(SkinnedStdControls, ANewCaptionShowsAtOnce) {
  auto* AButton = Place<TButton>(Bounds(10, 10, 90, 28));
  AButton->SetCaption(u"One");
  ShowForm();
  const kxtest::RgbaImage ABefore = ImageOf(AButton);
  AButton->SetCaption(u"Two");
  EXPECT_NE(ImageOf(AButton).Pixels, ABefore.Pixels);
  AButton->SetCaption(u"One");
  EXPECT_EQ(ImageOf(AButton).Pixels, ABefore.Pixels);
}

// Focusing another button takes the default look from the form's default button; focusing a control that
// is no button gives it back.
TEST_F(SkinnedStdControls, TheDefaultLookFollowsTheFocus) {
  auto* AOk = Place<TButton>(Bounds(10, 10, 75, 25));
  AOk->SetCaption(u"OK");
  AOk->SetDefault(true);
  auto* ACancel = Place<TButton>(Bounds(95, 10, 75, 25));
  ACancel->SetCaption(u"Cancel");
  auto* AEdit = Place<TEdit>(Bounds(180, 10, 100, 21));
  ShowForm();
  EXPECT_EQ(StateOf(AOk), gxbsDefault) << "the default button from the start";
  struct Case {
    const char* what;
    TWinControl* focus;
    TgxButtonState ok, cancel;
  };
  const Case kCases[] = {
      {"the edit", AEdit, gxbsDefault, gxbsNormal},
      {"the other button", ACancel, gxbsNormal, gxbsDefault},
      {"the default button", AOk, gxbsDefault, gxbsNormal},
      {"the edit again", AEdit, gxbsDefault, gxbsNormal},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    c.focus->SetFocus();
    Pump();
    EXPECT_EQ(StateOf(AOk), c.ok);
    EXPECT_EQ(StateOf(ACancel), c.cancel);
  }
}

// A skinned button with the focus shows a dotted focus rectangle 4 pixels inside its edge; the same button
// without the focus shows none.
TEST_F(SkinnedStdControls, AFocusedButtonShowsAFocusRectangle) {
  auto* AButton = Place<TButton>(Bounds(10, 10, 80, 26));
  auto* AEdit = Place<TEdit>(Bounds(100, 10, 100, 21));
  ShowForm();
  const Surface ABackdrop = Backdrop(AButton);
  const TRect AClient(0, 0, AButton->Width(), AButton->Height());
  for (const bool AFocused : {false, true}) {
    SCOPED_TRACE(AFocused ? "focused" : "not focused");
    (AFocused ? static_cast<TWinControl*>(AButton) : AEdit)->SetFocus();
    Pump();
    Surface AWant(AClient.Width(), AClient.Height());
    AWant.Canvas()->CopyRect(AClient, ABackdrop.Canvas()->Canvas(), AClient);
    FPainter->DrawButton(AWant.Canvas(), AClient, String(), AFocused ? gxbsDefault : gxbsNormal, false);
    // Where the rectangle goes.
    const TRect AFrame = gxRectInflate(AClient, -4);
    Surface ABare(AClient.Width(), AClient.Height());
    ABare.Canvas()->CopyRect(AClient, AWant.Canvas()->Canvas(), AClient);
    if (AFocused) AWant.Canvas()->DrawFocusRect(AFrame);
    EXPECT_EQ(Mismatches(AButton, AWant, AClient), 0);
    EXPECT_EQ(Differences(AButton, ABare, AClient), AFocused ? AFrame : TRect());
  }
}

// The mark of a check box or radio button is the skin's, vertically centred at the left edge, or at the
// right edge with BS_LEFTTEXT; the text stays on the other side, 4 pixels away from it.
TEST_F(SkinnedStdControls, MarksSitAtTheEdgeTheirTextDoesNot) {
  struct Case {
    const char* what;
    bool radio, leftText;
  };
  const Case kCases[] = {{"check box", false, false},
                         {"check box, text on the left", false, true},
                         {"radio button", true, false}};
  const TSize ACheck = FPainter->CheckButtonSize(), ARadio = FPainter->RadioButtonSize();
  std::vector<TButtonControl*> AControls;
  Integer ATop = 10;
  for (const Case& c : kCases) {
    TButtonControl* AControl = nullptr;
    if (c.radio) {
      auto* ARadioButton = Place<TRadioButton>(Bounds(10, ATop, 140, 24));
      ARadioButton->SetChecked(true);
      AControl = ARadioButton;
    } else {
      auto* ACheckBox = Place<TCheckBox>(Bounds(10, ATop, 140, 24));
      ACheckBox->SetChecked(true);
      ACheckBox->SetAlignment(c.leftText ? taLeftJustify : taRightJustify);
      AControl = ACheckBox;
    }
    AControl->SetCaption(u"Totals");
    AControls.push_back(AControl);
    ATop += 30;
  }
  // The focus elsewhere: no focus rectangle around a text.
  auto* AEdit = Place<TEdit>(Bounds(300, 10, 100, 21));
  ShowForm();
  AEdit->SetFocus();
  Pump();
  for (size_t I = 0; I < std::size(kCases); ++I) {
    const Case& c = kCases[I];
    SCOPED_TRACE(c.what);
    TButtonControl* AControl = AControls[I];
    EXPECT_EQ((GetWindowLongPtrW(AControl->Handle(), GWL_STYLE) & BS_LEFTTEXT) != 0, c.leftText);
    const TSize AMarkSize = c.radio ? ARadio : ACheck;
    const Integer W = AControl->Width(), H = AControl->Height();
    const TRect AMark =
        Bounds(c.leftText ? W - AMarkSize.cx : 0, (H - AMarkSize.cy) / 2, AMarkSize.cx, AMarkSize.cy);
    Surface AWant = Backdrop(AControl);
    const Surface ABackdrop = Backdrop(AControl);
    if (c.radio)
      FPainter->DrawRadioButton(AWant.Canvas(), AMark.Left, AMark.Top, gxbsNormal, true, false, clNone,
                                false);
    else
      FPainter->DrawCheckButton(AWant.Canvas(), AMark, gxbsNormal, cbsChecked);
    EXPECT_EQ(Mismatches(AControl, AWant, AMark), 0);
    // The text: drawn only beside the mark, beyond the gap.
    const TRect AText = c.leftText ? TRect(0, 0, AMark.Left - 4, H) : TRect(AMark.Right + 4, 0, W, H);
    const TRect AOther = c.leftText ? TRect(AMark.Left - 4, 0, W, H) : TRect(0, 0, AMark.Right + 4, H);
    EXPECT_GT(Mismatches(AControl, ABackdrop, AText), 0);
    EXPECT_EQ(Mismatches(AControl, AWant, AOther), 0);
  }
}

// A panel shows the skin's panel while its colour is the button face, else its own colour, and its
// parent's background with ParentBackground. Its caption takes the skin's panel text colour, while the
// panel's font keeps its own.
TEST_F(SkinnedStdControls, APanelShowsTheSkinItsColourOrItsParentsBackground) {
  FForm->SetColor(clMoneyGreen);
  struct Case {
    const char* what;
    bool parentBackground;
    TColor color;
  };
  const Case kCases[] = {{"the button face", false, clBtnFace},
                         {"a colour of its own", false, clYellow},
                         {"the parent's background", true, clBtnFace}};
  std::vector<TPanel*> APanels;
  Integer ALeft = 10;
  for (const Case& c : kCases) {
    auto* APanel = Place<TPanel>(Bounds(ALeft, 10, 120, 60));
    APanel->SetBevelOuter(bvNone);
    APanel->SetCaption(u"");
    APanel->SetColor(c.color);
    APanel->SetParentBackground(c.parentBackground);
    APanels.push_back(APanel);
    ALeft += 130;
  }
  ShowForm();
  for (size_t I = 0; I < std::size(kCases); ++I) {
    const Case& c = kCases[I];
    SCOPED_TRACE(c.what);
    TPanel* APanel = APanels[I];
    const TRect AClient(0, 0, APanel->Width(), APanel->Height());
    Surface AWant = Backdrop(APanel);
    if (c.parentBackground)
      ; // the backdrop itself
    else if (c.color == clBtnFace)
      FPainter->DrawPanelContent(AWant.Canvas(), AClient, false);
    else
      AWant.Fill(c.color);
    EXPECT_EQ(Mismatches(APanel, AWant, AClient), 0);
  }
  TPanel* ACaptioned = APanels[0];
  ACaptioned->SetCaption(u"Queue");
  Pump();
  EXPECT_EQ(ACaptioned->Font()->Color(), clWindowText);
  const TColor ATextColor = paintertest::Rgb(FPainter->PanelTextColor());
  ASSERT_NE(FPainter->PanelTextColor(), clDefault);
  // The text is smoothed: its darkest pixel is the colour it was drawn in.
  TColor ADarkest = clWhite;
  for (Integer Y = 0; Y < ACaptioned->Height(); ++Y)
    for (Integer X = 0; X < ACaptioned->Width(); ++X) {
      const TColor C = Shown(ACaptioned, X, Y);
      if (GetRValue(C) + GetGValue(C) + GetBValue(C) <
          GetRValue(ADarkest) + GetGValue(ADarkest) + GetBValue(ADarkest))
        ADarkest = C;
    }
  EXPECT_NEAR(GetRValue(ADarkest), GetRValue(ATextColor), 12);
  EXPECT_NEAR(GetGValue(ADarkest), GetGValue(ATextColor), 12);
  EXPECT_NEAR(GetBValue(ADarkest), GetBValue(ATextColor), 12);
}

// A panel with a border draws the skin's panel and its bevel inside the border, over its whole client area.
TEST_F(SkinnedStdControls, ABorderedPanelDrawsInsideItsBorder) {
  auto* APanel = Place<TPanel>(Bounds(10, 10, 160, 70));
  APanel->SetCaption(u"");
  APanel->SetParentBackground(false);
  APanel->SetBorderStyle(bsSingle);
  ShowForm();
  const TRect AClient = APanel->ClientRect();
  ASSERT_LT(AClient.Width(), APanel->Width());
  Surface AWant(AClient.Width(), AClient.Height());
  FPainter->DrawPanelContent(AWant.Canvas(), AClient, false);
  FPainter->DrawPanelBorders(AWant.Canvas(), AClient);
  const TPoint AOrigin = APanel->ClientOrigin();
  RECT AWindowRect{};
  GetWindowRect(APanel->Handle(), &AWindowRect);
  const Integer DX = AOrigin.X - AWindowRect.left, DY = AOrigin.Y - AWindowRect.top;
  Integer AMismatches = 0;
  for (Integer Y = 0; Y < AClient.Height(); ++Y)
    for (Integer X = 0; X < AClient.Width(); ++X)
      if (Shown(APanel, X + DX, Y + DY) != AWant.Pixel(X, Y)) ++AMismatches;
  EXPECT_EQ(AMismatches, 0);
}

// A check box on a skinned panel shows the panel's skin behind its mark: the panel prints itself for it.
// The check box has the focus, but without a caption there is nothing to frame.
TEST_F(SkinnedStdControls, ACheckBoxOnASkinnedPanelShowsThePanelBehindIt) {
  auto* APanel = Place<TPanel>(Bounds(10, 10, 200, 80));
  APanel->SetBevelOuter(bvNone);
  APanel->SetCaption(u"");
  auto* ACheckBox = Place<TCheckBox>(Bounds(20, 30, 120, 20), APanel);
  ShowForm();
  ACheckBox->SetFocus();
  Pump();
  ASSERT_TRUE(ACheckBox->Focused());
  Surface APanelWant = Backdrop(APanel);
  FPainter->DrawPanelContent(APanelWant.Canvas(), TRect(0, 0, APanel->Width(), APanel->Height()), false);
  Surface AWant(ACheckBox->Width(), ACheckBox->Height());
  const TRect AClient(0, 0, ACheckBox->Width(), ACheckBox->Height());
  AWant.Canvas()->CopyRect(AClient, APanelWant.Canvas()->Canvas(),
                           Bounds(ACheckBox->Left(), ACheckBox->Top(), AClient.Width(), AClient.Height()));
  const TRect AMarkRect = Bounds(0, (AClient.Height() - FPainter->CheckButtonSize().cy) / 2,
                                 FPainter->CheckButtonSize().cx, FPainter->CheckButtonSize().cy);
  FPainter->DrawCheckButton(AWant.Canvas(), AMarkRect, gxbsNormal, cbsUnchecked);
  EXPECT_EQ(Mismatches(ACheckBox, AWant, AClient), 0);
}

// A split button is the skin's drop-down button: its left part and its arrow part, the rightmost 16
// pixels. A command link is the skin's command-link background with the glyph at (8, 10), and its caption
// with the note on the line below, beside the glyph.
TEST_F(SkinnedStdControls, SplitButtonsAndCommandLinksDrawTheirParts) {
  auto* ASplit = Place<TButton>(Bounds(10, 10, 110, 28));
  ASplit->SetStyle(TButton::bsSplitButton);
  auto* ALink = Place<TButton>(Bounds(10, 50, 240, 60));
  ALink->SetStyle(TButton::bsCommandLink);
  ALink->SetCaption(u"Open the queue");
  ALink->SetCommandLinkHint(u"Shows who waits");
  auto* AEdit = Place<TEdit>(Bounds(300, 10, 100, 21));
  ShowForm();
  AEdit->SetFocus();
  Pump();
  {
    SCOPED_TRACE("split button");
    const TRect AClient(0, 0, ASplit->Width(), ASplit->Height());
    Surface AWant = Backdrop(ASplit);
    TRect ALeft = AClient, ARight = AClient;
    ALeft.Right -= 16;
    ARight.Left = ALeft.Right;
    FPainter->DrawButton(AWant.Canvas(), ALeft, String(), gxbsNormal, false, clDefault, clDefault, false,
                         false, gxbpDropDownLeftPart);
    FPainter->DrawButton(AWant.Canvas(), ARight, String(), gxbsNormal, false, clDefault, clDefault, false,
                         false, gxbpDropDownRightPart);
    EXPECT_EQ(Mismatches(ASplit, AWant, AClient), 0);
    // The focus rectangle covers the left part alone.
    ASplit->SetFocus();
    Pump();
    TRect AFocus;
    ControllerOf(ASplit)->ViewInfo()->GetFocusRect(AFocus);
    EXPECT_EQ(AFocus, TRect(4, 4, ASplit->Width() - 16 - 4, ASplit->Height() - 4));
    AEdit->SetFocus();
    Pump();
  }
  {
    SCOPED_TRACE("command link");
    const TRect AClient(0, 0, ALink->Width(), ALink->Height());
    Surface AWant = Backdrop(ALink);
    FPainter->DrawCommandLinkBackground(AWant.Canvas(), AClient, gxbsNormal, clDefault);
    FPainter->DrawCommandLinkGlyph(AWant.Canvas(), TPoint(8, 10), gxbsNormal);
    const TRect AText(8 + FPainter->GetCommandLinkGlyphSize().cx, 10, AClient.Right - 4, AClient.Bottom - 4);
    // Everything but the text is the background and the glyph.
    EXPECT_EQ(Mismatches(ALink, AWant, TRect(0, 0, AText.Left, AClient.Bottom)), 0);
    EXPECT_EQ(Mismatches(ALink, AWant, TRect(AText.Left, 0, AClient.Right, AText.Top)), 0);
    // The text: two lines, the caption and the note, from the top left of the text rectangle.
    const TRect AInk = Differences(ALink, AWant, AText);
    EXPECT_LE(AInk.Left, AText.Left + 2);
    EXPECT_LE(AInk.Top, AText.Top + 4);
    Integer ALines = 0;
    bool AInLine = false;
    for (Integer Y = AText.Top; Y < AText.Bottom; ++Y) {
      const bool AInk = !Differences(ALink, AWant, TRect(AText.Left, Y, AText.Right, Y + 1)).IsEmpty();
      if (AInk && !AInLine) ++ALines;
      AInLine = AInk;
    }
    EXPECT_EQ(ALines, 2);
  }
}

// The controls in Foggy: buttons at rest, under the mouse, held down, disabled and focused (the default
// look), check boxes and radio buttons in their states, a split button, a command link and panels, at 96
// and 144 dpi.
TEST_F(SkinnedStdControls, GoldenSheets) {
  for (const int ADpi : {96, 144}) {
    SCOPED_TRACE(ADpi);
    paintertest::ScopedDpi AScopedDpi(ADpi);
    auto S = [ADpi](Integer AValue) { return MulDiv(AValue, ADpi, 96); };
    FreeObject(FForm);
    Pump();
    FForm = New<TForm>(nullptr);
    FForm->SetPosition(poDesigned);
    FForm->SetBorderStyle(bsNone);
    FForm->SetColor(clBtnFace);
    FForm->SetBoundsRect(Bounds(kFormLeft, kFormTop, S(470), S(250)));
    auto R = [&](Integer L, Integer T, Integer W, Integer H) { return Bounds(S(L), S(T), S(W), S(H)); };
    TButton* AButtons[5] = {};
    const char16_t* ACaptions[] = {u"Normal", u"Hot", u"Pressed", u"Disabled", u"&Focused"};
    for (Integer I = 0; I < 5; ++I) {
      AButtons[I] = Place<TButton>(R(10 + I * 90, 10, 80, 25));
      AButtons[I]->SetCaption(ACaptions[I]);
    }
    AButtons[3]->SetEnabled(false);
    struct Mark {
      bool radio;
      const char16_t* caption;
      TCheckBoxState state;
      bool enabled, leftText;
    };
    const Mark kMarks[] = {
        {false, u"Unchecked", cbUnchecked, true, false}, {false, u"Checked", cbChecked, true, false},
        {false, u"Grayed", cbGrayed, true, false},       {false, u"Disabled", cbChecked, false, false},
        {true, u"Radio", cbUnchecked, true, false},      {true, u"Radio on", cbChecked, true, false},
        {true, u"Disabled", cbChecked, false, false},    {false, u"Text left", cbChecked, true, true}};
    TRadioButton* ARadioOn = nullptr;
    for (Integer I = 0; I < static_cast<Integer>(std::size(kMarks)); ++I) {
      const Mark& M = kMarks[I];
      const TRect AMarkBounds = R(10 + (I % 4) * 115, 45 + (I / 4) * 24, 100, 20);
      TButtonControl* AControl = nullptr;
      if (M.radio) {
        auto* ARadio = Place<TRadioButton>(AMarkBounds);
        ARadio->SetChecked(M.state == cbChecked);
        if (M.state == cbChecked && M.enabled) ARadioOn = ARadio;
        AControl = ARadio;
      } else {
        auto* ACheck = Place<TCheckBox>(AMarkBounds);
        ACheck->SetAllowGrayed(true);
        ACheck->SetState(M.state);
        ACheck->SetAlignment(M.leftText ? taLeftJustify : taRightJustify);
        AControl = ACheck;
      }
      AControl->SetCaption(M.caption);
      AControl->SetEnabled(M.enabled);
    }
    auto* ASplit = Place<TButton>(R(10, 100, 110, 28));
    ASplit->SetStyle(TButton::bsSplitButton);
    ASplit->SetCaption(u"Split");
    auto* ALink = Place<TButton>(R(130, 100, 240, 56));
    ALink->SetStyle(TButton::bsCommandLink);
    ALink->SetCaption(u"Open the queue");
    ALink->SetCommandLinkHint(u"Shows who waits and for how long");
    auto* AFrame = Place<TPanel>(R(10, 165, 140, 75));
    AFrame->SetCaption(u"Skin panel");
    AFrame->SetParentBackground(false);
    auto* AColoured = Place<TPanel>(R(160, 165, 140, 75));
    AColoured->SetCaption(u"Own colour");
    AColoured->SetColor(static_cast<TColor>(0xD8E8F8));
    AColoured->SetBevelOuter(bvNone);
    AColoured->SetParentBackground(false);
    auto* AThrough = Place<TPanel>(R(310, 165, 150, 75));
    AThrough->SetCaption(u"Parent background");
    AThrough->SetParentBackground(true);
    AThrough->SetVerticalAlignment(taAlignBottom);
    Place<TCheckBox>(R(10, 10, 120, 20), AThrough)->SetCaption(u"On the panel");
    ShowForm();
    // Checking the disabled radio button turned its sibling off; the sheet shows both checked.
    ASSERT_NE(ARadioOn, nullptr);
    SendMessageW(ARadioOn->Handle(), BM_SETCHECK, BST_CHECKED, 0);
    AButtons[4]->SetFocus();
    SendMessageW(AButtons[2]->Handle(), BM_SETSTATE, TRUE, 0);
    MouseOver(AButtons[1]);
    Pump();
    EXPECT_EQ(StateOf(AButtons[1]), gxbsHot);
    EXPECT_EQ(StateOf(AButtons[2]), gxbsPressed);
    EXPECT_EQ(StateOf(AButtons[4]), gxbsDefault);
    EXPECT_TRUE(kxtest::MatchesGolden(ImageOf(FForm),
                                      "kxSkinsFormStdControls_foggy" + std::to_string(ADpi) + ".png"));
    ParkMouse();
  }
}

} // namespace
