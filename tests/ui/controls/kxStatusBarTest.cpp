// The status bar: panel widths from the auto-width layout (separators, hidden panels, the grip in the last
// panel or before it), width rules, painter choice, panel styles that may not be dropped, filing, clicks on
// panels, the keyboard panel on the fake clock, and the sheets under the five painters.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/forms/Forms.h"
#include "platform/forms/StdCtrlsEdit.h"
#include "platform/runtime/FakeClock.h"
#include "platform/runtime/Finally.h"
#include "platform/runtime/Owned.h"
#include "platform/window/KxHeadless.h"
#include "tests/support/ComponentStream.h"
#include "tests/support/GoldenImage.h"
#include "tests/ui/controls/StatusBarClientForm.h"
#include "tests/ui/skins/PainterTestSupport.h"
#include "ui/controls/kxStatusBar.h"
#include "ui/controls/kxStatusBarSkinPainter.h"
#include "ui/foundation/gxGeometry.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"
#include "ui/skins/gxLookAndFeels.h"
#include "ui/skins/kxSkinsRegistration.h"

namespace {

// A style that an ancestor form introduced: it may not be dropped outside loading.
class TAncestorPanelStyle : public TkxStatusBarTextPanelStyle {
  KX_CLASS(TAncestorPanelStyle, TkxStatusBarTextPanelStyle)
 public:
  bool CanDelete() override { return false; }
};

class StatusBarFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    kxSkinsInitialize();
    kxStatusBarInitialize();
    SetClock(&Clock);
    Form = New<TForm>(Application);
    Form->SetPosition(poDesigned);
    Form->SetBorderStyle(bsNone);
    Form->SetBoundsRect(Bounds(50, 50, 945, 200));
  }
  void TearDown() override {
    KxHeadlessMouseUp();
    KxHeadlessMouseUp(VK_RBUTTON);
    Pump();
    if (Form) FreeObject(Form);
    Pump();
  }
  void Pump() { Application->ProcessMessages(); }
  void Run(Integer AMilliseconds) {
    Clock.Advance(AMilliseconds);
    Pump();
  }
  // A shown status bar at the bottom of the form.
  TkxStatusBar* MakeStatusBar() {
    auto* SB = New<TkxStatusBar>(Form);
    SB->SetParent(Form);
    Form->Show();
    Pump();
    return SB;
  }
  static TkxStatusBarPanel* AddText(TkxCustomStatusBar* SB, Integer AWidth, const String& AText = String()) {
    TkxStatusBarPanel* P = SB->Panels()->Add();
    P->SetWidth(AWidth);
    P->SetText(AText);
    return P;
  }
  static TkxStatusBarStateIndicatorPanelStyle* AddLamp(TkxCustomStatusBar* SB,
                                                       TkxStatusBarStateIndicatorType AType) {
    TkxStatusBarPanel* P = SB->Panels()->Add();
    P->SetPanelStyleClass(TkxStatusBarStateIndicatorPanelStyle::StaticClass());
    auto* S = static_cast<TkxStatusBarStateIndicatorPanelStyle*>(P->PanelStyle());
    S->Indicators()->Add()->SetIndicatorType(AType);
    return S;
  }
  // The client's four panels: text 150, the connection lamp, text 400 and a clickable text.
  static void AddClientPanels(TkxCustomStatusBar* SB, TkxStatusBarStateIndicatorType ALamp = sitGreen) {
    AddText(SB, 150, u"Connected");
    AddLamp(SB, ALamp);
    AddText(SB, 400, u"12 calls waiting, longest 02:41");
    AddText(SB, 50, u"Messages");
  }
  static std::vector<Integer> Widths(TkxCustomStatusBar* SB) {
    std::vector<Integer> Result;
    for (Integer I = 0; I < SB->ViewInfo()->PanelCount(); ++I)
      Result.push_back(gxRectWidth(SB->ViewInfo()->PanelViewInfo(I)->Bounds()));
    return Result;
  }
  TPoint PanelCentre(TkxCustomStatusBar* SB, Integer AIndex) {
    return gxRectCenter(SB->ViewInfo()->PanelViewInfo(AIndex)->Bounds());
  }

  TFakeClock Clock;
  TForm* Form = nullptr;
};

// ---------------------------------------------------------------------------------------------------
// Layout

using StatusBarLayout = StatusBarFixture;

// The widths the auto-width object hands out on a 945-pixel bar: 2 pixels of outer bevel on each text
// panel, 2-pixel separators, the last fixed panel taking the rest, a hidden panel leaving no trace.
TEST_F(StatusBarLayout, PanelWidthsFromThePanels) {
  struct Case {
    const char* Name;
    std::function<void(TkxCustomStatusBar*)> Fill;
    std::vector<Integer> Expected;
  };
  const Case kCases[] = {
      {"three fixed text panels",
       [](TkxCustomStatusBar* SB) {
         AddText(SB, 150);
         AddText(SB, 50);
         AddText(SB, 50);
       },
       {152, 52, 737}},
      {"the client's panels",
       [](TkxCustomStatusBar* SB) { AddClientPanels(SB); },
       {152, 29, 402, 945 - 583 - 6}},
      {"a hidden panel",
       [](TkxCustomStatusBar* SB) {
         AddText(SB, 150);
         AddText(SB, 50)->SetVisible(false);
         AddText(SB, 50);
       },
       {152, 945 - 152 - 2}},
      {"a panel that is not fixed stretches instead of the last",
       [](TkxCustomStatusBar* SB) {
         AddText(SB, 100);
         AddText(SB, 100)->SetFixed(false);
         AddText(SB, 100);
       },
       {102, 945 - 204 - 4, 102}},
  };
  for (const Case& K : kCases) {
    TkxStatusBar* SB = MakeStatusBar();
    ASSERT_EQ(SB->Width(), 945);
    K.Fill(SB);
    EXPECT_EQ(Widths(SB), K.Expected) << K.Name;
    for (Integer I = 0; I + 1 < SB->ViewInfo()->PanelCount(); ++I)
      EXPECT_EQ(gxRectWidth(SB->ViewInfo()->PanelViewInfo(I)->SeparatorRect()), 2) << K.Name;
    SB->Free();
  }
}

// On a sizeable form the grip sits inside the last panel, which grows by the grip's 16 pixels; the skin
// painter with a skin stops the panels before the grip.
TEST_F(StatusBarLayout, GripInTheLastPanelOrAfterThePanels) {
  Form->SetBorderStyle(bsSizeable);
  kxSkinsInitializeSkins();
  kxStatusBarSkinPainterInitialize();
  TkxStatusBar* SB = MakeStatusBar();
  AddText(SB, 150);
  AddText(SB, 50);
  AddText(SB, 50);
  ASSERT_TRUE(SB->SizeGripAllocated());
  const Integer W = SB->ClientWidth();
  const TRect Grip = SB->ViewInfo()->SizeGripRect();
  EXPECT_EQ(Grip.Right, W - 1);
  EXPECT_EQ(gxRectWidth(Grip), 16);
  EXPECT_EQ(SB->Panels()->Items(2)->PaintWidth(), 50 + 2 + 16);
  EXPECT_EQ(SB->ViewInfo()->PanelViewInfo(2)->Bounds().Right, W);

  SB->SetPaintStyle(stpsUseLookAndFeel);
  SB->LookAndFeel()->SetNativeStyle(false);
  SB->LookAndFeel()->SetSkinName(u"Foggy");
  ASSERT_EQ(SB->Painter(), TkxStatusBarSkinPainter::StaticClass());
  EXPECT_LE(SB->ViewInfo()->PanelViewInfo(2)->Bounds().Right, SB->ViewInfo()->SizeGripRect().Left);
  // A restored form only: maximized, the grip goes.
  Form->SetWindowState(wsMaximized);
  Pump();
  EXPECT_FALSE(SB->SizeGripAllocated());
}

TEST_F(StatusBarLayout, WidthRules) {
  TkxStatusBar* SB = MakeStatusBar();
  TkxStatusBarPanel* P = AddText(SB, 60);
  P->SetMinWidth(80);
  EXPECT_EQ(P->Width(), 80);
  P->SetWidth(10);
  EXPECT_EQ(P->Width(), 80);
  P->SetMinWidth(-3);
  EXPECT_EQ(P->MinWidth(), 0);
  SB->SetBorderWidth(-5);
  EXPECT_EQ(SB->BorderWidth(), 0);
  // A lamp panel: width and minimum are its content, whatever was set; a hidden lamp takes no room.
  TkxStatusBarStateIndicatorPanelStyle* Lamps = AddLamp(SB, sitGreen);
  TkxStatusBarPanel* L = Lamps->Owner();
  L->SetWidth(300);
  EXPECT_EQ(L->Width(), 4 + 17 + 4 + 2);
  EXPECT_EQ(L->PaintWidth(), 29);
  EXPECT_TRUE(L->Fixed());
  Lamps->Indicators()->Add()->SetIndicatorType(sitRed);
  EXPECT_EQ(L->Width(), 4 + 2 * (17 + 4) + 2);
  Lamps->Indicators()->Items(1)->SetVisible(false);
  EXPECT_EQ(L->Width(), 27);
  // A keyboard panel without keys is 50 wide.
  TkxStatusBarPanel* K = SB->Panels()->Add();
  K->SetPanelStyleClass(TkxStatusBarKeyboardStatePanelStyle::StaticClass());
  static_cast<TkxStatusBarKeyboardStatePanelStyle*>(K->PanelStyle())->SetKeyboardStates({});
  EXPECT_EQ(K->Width(), 50);
}

// Each lamp is a 17 x 8, 4-bit bitmap in the dark and light shade of its colour with a white highlight.
TEST_F(StatusBarLayout, LampsFollowTheirPixelRows) {
  const char* const kRows[] = {"EEEEEEEEEEEEEEEEE", "EWLLLLLLLLLLLLLLE", "ELWLLLLLLLLLLLLEE",
                               "ELLWLLLLLLLLLLEEE", "ELLLEEEEEEEEEEEEE", "ELLEEEEEEEEEEEEEE",
                               "ELEEEEEEEEEEEEEEE", "EEEEEEEEEEEEEEEEE"};
  struct Case {
    TkxStatusBarStateIndicatorType Type;
    TColor Dark, Light;
  };
  const Case kCases[] = {{sitOff, RGB(128, 128, 128), RGB(192, 192, 192)},
                         {sitYellow, clOlive, clYellow},
                         {sitBlue, clNavy, clBlue},
                         {sitGreen, clGreen, clLime},
                         {sitRed, clMaroon, clRed},
                         {sitTeal, clTeal, clAqua},
                         {sitPurple, clPurple, clFuchsia}};
  auto B = MakeOwned<TBitmap>();
  for (const Case& K : kCases) {
    LoadIndicatorBitmap(B.get(), K.Type);
    ASSERT_EQ(B->Width(), 17);
    ASSERT_EQ(B->Height(), 8);
    EXPECT_EQ(B->PixelFormat(), pf4bit);
    for (Integer Y = 0; Y < 8; ++Y)
      for (Integer X = 0; X < 17; ++X) {
        const char C = kRows[Y][X];
        const TColor Expected = C == 'E' ? K.Dark : C == 'L' ? K.Light : clWhite;
        ASSERT_EQ(B->Canvas()->Pixels(X, Y), Expected) << K.Type << " at " << X << "," << Y;
      }
  }
}

// What is left inside a panel's border for OnDrawPanel: the Standard edge is one line though it reports
// 2 pixels, no bevel keeps the whole rectangle, the themed painter draws no panel border. A handler that
// says it is done leaves the inside to itself (the style paints nothing there).
TEST_F(StatusBarLayout, PanelBorderInsetAndOwnerDrawing) {
  paintertest::ScopedVisualStyles Themes(true);
  struct Case {
    TkxStatusBarPaintStyle Style;
    TkxStatusBarPanelBevel Bevel;
    Integer Inset;
  };
  const Case kCases[] = {{stpsStandard, kxpbLowered, 1}, {stpsStandard, kxpbRaised, 1},
                         {stpsStandard, kxpbNone, 0},    {stpsFlat, kxpbLowered, 1},
                         {stpsOffice11, kxpbRaised, 1},  {stpsXP, kxpbLowered, 0}};
  for (const Case& K : kCases) {
    TkxStatusBar* SB = MakeStatusBar();
    SB->SetPaintStyle(K.Style);
    TkxStatusBarPanel* P = AddText(SB, 200, u"Owner drawn");
    P->SetBevel(K.Bevel);
    TRect Inside;
    P->OnDrawPanel = [&Inside](TkxStatusBarPanel*, TgxCanvas* ACanvas, const TRect& R, bool& ADone) {
      Inside = R;
      ACanvas->FillRect(R, clRed);
      ADone = true;
    };
    SB->Repaint();
    Pump();
    const TRect B = SB->ViewInfo()->PanelViewInfo(0)->Bounds();
    EXPECT_EQ(Inside, gxRectInflate(B, -K.Inset, -K.Inset)) << K.Style << " " << K.Bevel;
    // The text style drew nothing over the handler's red (inside the border, where drawing is clipped: the
    // last panel reaches past it by the painter's extents).
    TRect Shown;
    gxRectIntersect(Shown, Inside, SB->GetPanelsBounds());
    Integer NotRed = 0;
    for (Integer Y = Shown.Top; Y < Shown.Bottom; ++Y)
      for (Integer X = Shown.Left; X < Shown.Right; ++X)
        if (KxHeadlessWindowPixel(SB->Handle(), X, Y) != static_cast<COLORREF>(ColorToRGB(clRed))) ++NotRed;
    EXPECT_EQ(NotRed, 0) << K.Style << " " << K.Bevel;
    SB->Free();
  }
}

// PaintStyle and the look-and-feel choose the painter; lfFlat gives Standard, lfUltraFlat Flat, and the
// themed painter only while visual styles are on.
TEST_F(StatusBarLayout, PainterChoice) {
  TkxStatusBar* SB = MakeStatusBar();
  struct Case {
    TkxStatusBarPaintStyle Style;
    TgxLookAndFeelKind Kind;
    bool Native, Themes;
    TClass Expected;
  };
  const Case kCases[] = {
      {stpsStandard, lfOffice11, true, true, TkxStatusBarStandardPainter::StaticClass()},
      {stpsFlat, lfStandard, false, true, TkxStatusBarFlatPainter::StaticClass()},
      {stpsOffice11, lfStandard, false, true, TkxStatusBarOffice11Painter::StaticClass()},
      {stpsXP, lfStandard, false, true, TkxStatusBarXPPainter::StaticClass()},
      {stpsXP, lfStandard, false, false, TkxStatusBarStandardPainter::StaticClass()},
      {stpsUseLookAndFeel, lfUltraFlat, false, true, TkxStatusBarFlatPainter::StaticClass()},
      {stpsUseLookAndFeel, lfFlat, false, true, TkxStatusBarStandardPainter::StaticClass()},
      {stpsUseLookAndFeel, lfOffice11, false, true, TkxStatusBarOffice11Painter::StaticClass()},
      {stpsUseLookAndFeel, lfStandard, true, true, TkxStatusBarXPPainter::StaticClass()},
      {stpsUseLookAndFeel, lfStandard, true, false, TkxStatusBarStandardPainter::StaticClass()},
  };
  for (const Case& K : kCases) {
    paintertest::ScopedVisualStyles Themes(K.Themes);
    SB->LookAndFeel()->SetKind(K.Kind);
    SB->LookAndFeel()->SetNativeStyle(K.Native);
    SB->SetPaintStyle(K.Style);
    SB->PaintStyleChanged();
    EXPECT_EQ(SB->Painter(), K.Expected) << K.Style << " " << K.Kind << " " << K.Native << K.Themes;
  }
}

// ---------------------------------------------------------------------------------------------------
// Styles that an ancestor form introduced

using StatusBarPanelStyles = StatusBarFixture;

// Deleting, clearing, assigning or replacing the style asks every affected panel first: the refusal comes
// before anything changes, and destroying the status bar never raises.
TEST_F(StatusBarPanelStyles, UndeletableStyleRefusesBeforeAnythingChanges) {
  TkxStatusBar* SB = MakeStatusBar();
  AddText(SB, 100, u"first");
  TkxStatusBarPanel* Locked = AddText(SB, 100, u"locked");
  Locked->SetPanelStyleClass(TAncestorPanelStyle::StaticClass());
  ASSERT_EQ(Locked->PanelStyle()->ClassType(), TAncestorPanelStyle::StaticClass());
  auto Other = MakeOwned<TkxStatusBar>(nullptr);
  Other->Panels()->Add();

  const std::vector<std::pair<const char*, std::function<void()>>> kOperations = {
      {"clear", [&] { SB->Panels()->Clear(); }},
      {"delete", [&] { SB->Panels()->Delete(1); }},
      {"free", [&] { Locked->Free(); }},
      {"assign", [&] { SB->Panels()->Assign(Other->Panels()); }},
      {"new style class", [&] { Locked->SetPanelStyleClass(TkxStatusBarTextPanelStyle::StaticClass()); }},
  };
  for (const auto& [Name, Operation] : kOperations) {
    EXPECT_THROW(Operation(), EkxException) << Name;
    ASSERT_EQ(SB->Panels()->Count(), 2) << Name;
    EXPECT_EQ(SB->Panels()->Items(0)->Text(), u"first") << Name;
    ASSERT_NE(SB->Panels()->Items(0)->PanelStyle(), nullptr) << Name;
    EXPECT_EQ(Locked->PanelStyle()->ClassType(), TAncestorPanelStyle::StaticClass()) << Name;
  }
  // While the status bar is being destroyed nothing is asked.
  EXPECT_NO_THROW(SB->Free());
}

// A container panel hosts a control inside its border, stays clear of the grip, hides with the panel and
// while the simple panel shows, and takes the style with it when it is freed.
TEST_F(StatusBarPanelStyles, ContainerFollowsItsPanel) {
  Form->SetBorderStyle(bsSizeable);
  TkxStatusBar* SB = MakeStatusBar();
  AddText(SB, 100, u"Ready");
  TkxStatusBarPanel* P = SB->Panels()->Add();
  P->SetPanelStyleClass(TkxStatusBarContainerPanelStyle::StaticClass());
  auto* Style = static_cast<TkxStatusBarContainerPanelStyle*>(P->PanelStyle());
  TkxStatusBarContainerControl* C = Style->Container();
  ASSERT_NE(C, nullptr);
  EXPECT_EQ(C->Parent(), SB);
  auto* Child = New<TEdit>(Form);
  Child->SetParent(C);
  Pump();
  ASSERT_TRUE(SB->SizeGripAllocated());
  const TRect B = SB->ViewInfo()->PanelViewInfo(1)->Bounds();
  EXPECT_EQ(C->BoundsRect(), TRect(B.Left + 2, B.Top + 2, B.Right - 2 - 16, B.Bottom - 2));
  EXPECT_EQ(Child->BoundsRect(), TRect(0, 0, C->Width(), C->Height()));
  P->SetVisible(false);
  EXPECT_FALSE(C->Visible());
  P->SetVisible(true);
  EXPECT_TRUE(C->Visible());
  SB->SimplePanelStyle()->SetActive(true);
  EXPECT_FALSE(C->Visible());
  SB->SimplePanelStyle()->SetActive(false);
  EXPECT_TRUE(C->Visible());
  C->Free();
  EXPECT_EQ(P->PanelStyle(), nullptr);
  EXPECT_EQ(P->PanelStyleClass(), nullptr);
}

TEST_F(StatusBarPanelStyles, RegistryAndDefaults) {
  TgxRegisteredClasses* R = GetRegisteredStatusBarPanelStyles();
  ASSERT_EQ(R->Count(), 4);
  const String kDescriptions[] = {u"Text Panel", u"Container Panel", u"Keyboard State Panel",
                                  u"State Indicator Panel"};
  for (Integer I = 0; I < 4; ++I)
    EXPECT_EQ(R->Descriptions(I), kDescriptions[I]);
  TkxStatusBar* SB = MakeStatusBar();
  TkxStatusBarPanel* P = SB->Panels()->Add();
  EXPECT_EQ(P->PanelStyleClassName(), u"TkxStatusBarTextPanelStyle");
  P->SetPanelStyleClassName(u"TkxNoSuchStyle");
  EXPECT_EQ(P->PanelStyle(), nullptr);
  EXPECT_FALSE(SB->MayFocus());
  // AutoHint belongs to one text panel at a time.
  auto* A = static_cast<TkxStatusBarTextPanelStyle*>(AddText(SB, 50)->PanelStyle());
  auto* B = static_cast<TkxStatusBarTextPanelStyle*>(AddText(SB, 50)->PanelStyle());
  A->SetAutoHint(true);
  B->SetAutoHint(true);
  EXPECT_FALSE(A->AutoHint());
  EXPECT_TRUE(B->AutoHint());
}

// ---------------------------------------------------------------------------------------------------
// Filing

using StatusBarStream = StatusBarFixture;

// The style's class name is filed before its values, so reading creates the style first; the lamp, the
// keyboard keys and the widths come back.
TEST_F(StatusBarStream, RoundTrip) {
  auto Source = MakeOwned<TkxStatusBar>(nullptr);
  static_cast<TComponent*>(Source.get())->SetName(u"StatusBar");
  AddClientPanels(Source.get());
  TkxStatusBarPanel* Keys = Source->Panels()->Add();
  Keys->SetPanelStyleClass(TkxStatusBarKeyboardStatePanelStyle::StaticClass());
  auto* KeyStyle = static_cast<TkxStatusBarKeyboardStatePanelStyle*>(Keys->PanelStyle());
  KeyStyle->SetKeyboardStates({kxksCapsLock, kxksInsert});
  KeyStyle->InsertKeyAppearance()->SetActiveCaption(u"OVERWRITE");
  Source->Panels()->Items(0)->SetBevel(kxpbRaised);
  static_cast<TkxStatusBarTextPanelStyle*>(Source->Panels()->Items(2)->PanelStyle())
      ->SetEllipsisType(kxetTruncate);
  Source->SetPaintStyle(stpsOffice11);
  Source->SimplePanelStyle()->SetText(u"Simple");
  Source->SetBorderWidth(3);

  const TBytes Bytes = streamtest::WriteRoot(Source.get());
  const String Text = streamtest::AsText(Bytes);
  const auto ClassAt = Text.find(u"PanelStyleClassName = 'TkxStatusBarStateIndicatorPanelStyle'");
  const auto StyleAt = Text.find(u"PanelStyle.Indicators = <");
  ASSERT_NE(ClassAt, String::npos);
  ASSERT_NE(StyleAt, String::npos);
  EXPECT_LT(ClassAt, StyleAt);
  // The lamp panel's width is its content, never filed.
  EXPECT_EQ(Text.find(u"Width = 300"), String::npos);

  auto Target = MakeOwned<TkxStatusBar>(nullptr);
  Target->Panels()->Add(); // replaced by what is read
  streamtest::ReadRoot(Bytes, Target.get());
  ASSERT_EQ(Target->Panels()->Count(), 5);
  EXPECT_EQ(Target->PaintStyle(), stpsOffice11);
  EXPECT_EQ(Target->BorderWidth(), 3);
  EXPECT_EQ(Target->SimplePanelStyle()->Text(), u"Simple");
  for (Integer I = 0; I < 5; ++I) {
    TkxStatusBarPanel* S = Source->Panels()->Items(I);
    TkxStatusBarPanel* T = Target->Panels()->Items(I);
    EXPECT_EQ(T->PanelStyleClassName(), S->PanelStyleClassName()) << I;
    EXPECT_EQ(T->Text(), S->Text()) << I;
    EXPECT_EQ(T->Width(), S->Width()) << I;
    EXPECT_EQ(T->Bevel(), S->Bevel()) << I;
  }
  auto* Lamps = static_cast<TkxStatusBarStateIndicatorPanelStyle*>(Target->Panels()->Items(1)->PanelStyle());
  ASSERT_EQ(Lamps->Indicators()->Count(), 1);
  EXPECT_EQ(Lamps->Indicators()->Items(0)->IndicatorType(), sitGreen);
  auto* ReadKeys =
      static_cast<TkxStatusBarKeyboardStatePanelStyle*>(Target->Panels()->Items(4)->PanelStyle());
  EXPECT_EQ(ReadKeys->KeyboardStates(), (TkxStatusBarKeyboardStates{kxksCapsLock, kxksInsert}));
  EXPECT_EQ(ReadKeys->InsertKeyAppearance()->ActiveCaption(), u"OVERWRITE");
  EXPECT_EQ(
      static_cast<TkxStatusBarTextPanelStyle*>(Target->Panels()->Items(2)->PanelStyle())->EllipsisType(),
      kxetTruncate);
}

// ---------------------------------------------------------------------------------------------------
// Input and repainting

using StatusBarInput = StatusBarFixture;

// The application's hint reaches the status bar of the active form: the active simple panel shows it when
// its AutoHint is on (and nothing does when it is off), the panels the text panel whose AutoHint is on;
// the status bar's OnHint or the application's OnHint takes it instead.
TEST_F(StatusBarInput, ApplicationHintsShowInTheAutoHintPanel) {
  TkxStatusBar* SB = MakeStatusBar();
  AddText(SB, 150, u"Ready");
  TkxStatusBarPanel* AHintPanel = AddText(SB, 400, u"-");
  static_cast<TkxStatusBarTextPanelStyle*>(AHintPanel->PanelStyle())->SetAutoHint(true);
  KxHeadlessActivate(Form->Handle());
  Pump();
  Integer AStatusBarHints = 0, AApplicationHints = 0;
  struct Case {
    const char16_t* Hint;
    bool SimpleActive, SimpleAutoHint, StatusBarOnHint, ApplicationOnHint;
    const char16_t* Panel;
    const char16_t* Simple;
  } const kCases[] = {
      {u"Shows the queues", false, false, false, false, u"Shows the queues", u""},
      {u"Agents", true, true, false, false, u"Shows the queues", u"Agents"},
      {u"Calls", true, false, false, false, u"Shows the queues", u"Agents"},
      {u"Waiting", false, false, true, false, u"Shows the queues", u"Agents"},
      {u"Settings", false, false, false, true, u"Shows the queues", u"Agents"},
      {u"", false, false, false, false, u"", u"Agents"},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(StringToUTF8(C.Hint));
    SB->SimplePanelStyle()->SetActive(C.SimpleActive);
    SB->SimplePanelStyle()->SetAutoHint(C.SimpleAutoHint);
    SB->OnHint = nullptr;
    if (C.StatusBarOnHint) SB->OnHint = [&](TObject*) { ++AStatusBarHints; };
    Application->OnHint = nullptr;
    if (C.ApplicationOnHint) Application->OnHint = [&](TObject*) { ++AApplicationHints; };
    Application->SetHint(C.Hint);
    EXPECT_EQ(AHintPanel->Text(), C.Panel);
    EXPECT_EQ(SB->SimplePanelStyle()->Text(), C.Simple);
  }
  Application->OnHint = nullptr;
  EXPECT_EQ(AStatusBarHints, 1);
  EXPECT_EQ(AApplicationHints, 1);
  EXPECT_EQ(SB->Panels()->Items(0)->Text(), u"Ready");
}

// A left release over panel 3 clicks it wherever the press began; a right release clicks nothing; a double
// click on a panel is its double click.
TEST_F(StatusBarInput, ReleaseOverPanelClicksIt) {
  TkxStatusBar* SB = MakeStatusBar();
  AddClientPanels(SB);
  std::vector<Integer> Clicks;
  for (Integer I = 0; I < 4; ++I)
    SB->Panels()->Items(I)->OnClick = [&Clicks, I](TObject*) { Clicks.push_back(I); };
  auto Move = [&](const TPoint& P) {
    const TPoint S = SB->ClientToScreen(P);
    KxHeadlessMouseMove(S.X, S.Y);
    Pump();
  };
  Move(PanelCentre(SB, 0));
  KxHeadlessMouseDown();
  Pump();
  Move(PanelCentre(SB, 3));
  KxHeadlessMouseUp();
  Pump();
  EXPECT_EQ(Clicks, std::vector<Integer>{3});
  KxHeadlessMouseDown(VK_RBUTTON);
  Pump();
  KxHeadlessMouseUp(VK_RBUTTON);
  Pump();
  EXPECT_EQ(Clicks, std::vector<Integer>{3});
  // A double click on panel 0 is its double click as well.
  Integer DblClicks = 0;
  SB->Panels()->Items(0)->OnDblClick = [&DblClicks](TObject*) { ++DblClicks; };
  Run(1000);
  const TPoint First = SB->ClientToScreen(PanelCentre(SB, 0));
  KxHeadlessDoubleClick(First.X, First.Y);
  Pump();
  EXPECT_EQ(DblClicks, 1);
  Clicks.clear();
  // Between panels (a separator) nothing is clicked.
  Move(TPoint(SB->ViewInfo()->PanelViewInfo(2)->SeparatorRect().Left, 10));
  KxHeadlessMouseDown();
  KxHeadlessMouseUp();
  Pump();
  EXPECT_TRUE(Clicks.empty());
}

// Caps Lock repaints the keyboard panel at the notifier's next tick (100 ms of the fake clock); Shift is
// not watched and repaints nothing; an unchanged text invalidates nothing.
TEST_F(StatusBarInput, CapsLockRepaintsTheKeyboardPanel) {
  TkxStatusBar* SB = MakeStatusBar();
  AddText(SB, 100, u"Ready");
  TkxStatusBarPanel* K = SB->Panels()->Add();
  K->SetPanelStyleClass(TkxStatusBarKeyboardStatePanelStyle::StaticClass());
  auto* Style = static_cast<TkxStatusBarKeyboardStatePanelStyle*>(K->PanelStyle());
  Integer Paints = 0;
  K->OnDrawPanel = [&Paints](TkxStatusBarPanel*, TgxCanvas*, const TRect&, bool&) { ++Paints; };
  // The handler counts into this test's frame: the paint the tear-down pumps must not reach it.
  auto Release = Finally([K] { K->OnDrawPanel = nullptr; });
  Pump();
  Run(100);
  ASSERT_FALSE(Style->IsKeyActive(kxksCapsLock));
  const Integer Before = Paints;

  KxHeadlessKey(VK_SHIFT);
  Run(100);
  EXPECT_EQ(Paints, Before);

  KxHeadlessKey(VK_CAPITAL);
  Pump();
  EXPECT_TRUE(Style->IsKeyActive(kxksCapsLock));
  EXPECT_EQ(Paints, Before);
  Run(100);
  EXPECT_EQ(Paints, Before + 1);
  KxHeadlessKey(VK_CAPITAL);
  Run(100);
  EXPECT_FALSE(Style->IsKeyActive(kxksCapsLock));
  EXPECT_EQ(Paints, Before + 2);

  SB->Panels()->Items(0)->SetText(u"Ready");
  EXPECT_FALSE(GetUpdateRect(SB->Handle(), nullptr, FALSE));
  SB->Panels()->Items(0)->SetText(u"Busy");
  EXPECT_TRUE(GetUpdateRect(SB->Handle(), nullptr, FALSE));
}

// The grip answers HTBOTTOMRIGHT, and dragging it sizes the form; Escape during the drag puts it back.
TEST_F(StatusBarInput, DraggingTheGripSizesTheForm) {
  Form->SetBorderStyle(bsSizeable);
  TkxStatusBar* SB = MakeStatusBar();
  AddText(SB, 100, u"Ready");
  ASSERT_TRUE(SB->SizeGripAllocated());
  const TPoint Grip = SB->ClientToScreen(gxRectCenter(SB->ViewInfo()->SizeGripRect()));
  EXPECT_EQ(SendMessageW(SB->Handle(), WM_NCHITTEST, 0, MAKELPARAM(Grip.X, Grip.Y)), HTBOTTOMRIGHT);
  const TPoint Panel = SB->ClientToScreen(PanelCentre(SB, 0));
  EXPECT_EQ(SendMessageW(SB->Handle(), WM_NCHITTEST, 0, MAKELPARAM(Panel.X, Panel.Y)), HTCLIENT);

  const Integer W = Form->Width(), H = Form->Height();
  KxHeadlessDrag(Grip.X, Grip.Y, Grip.X + 40, Grip.Y + 30);
  Pump();
  EXPECT_EQ(Form->Width(), W + 40);
  EXPECT_EQ(Form->Height(), H + 30);
  // The status bar follows the form's bottom edge and keeps its grip.
  EXPECT_TRUE(SB->SizeGripAllocated());
  EXPECT_EQ(SB->Width(), Form->ClientWidth());

  const TPoint Again = SB->ClientToScreen(gxRectCenter(SB->ViewInfo()->SizeGripRect()));
  KxHeadlessMouseMove(Again.X, Again.Y);
  KxHeadlessMouseDown();
  KxHeadlessMouseMove(Again.X - 50, Again.Y - 20);
  KxHeadlessKey(VK_ESCAPE);
  KxHeadlessMouseUp();
  Pump();
  EXPECT_EQ(Form->Width(), W + 40);
  EXPECT_EQ(Form->Height(), H + 30);
}

// ---------------------------------------------------------------------------------------------------
// Sheets

class StatusBarSheet : public StatusBarFixture {
 protected:
  void SetUp() override {
    StatusBarFixture::SetUp();
    kxSkinsInitializeSkins();
    kxStatusBarSkinPainterInitialize();
    Form->SetBorderStyle(bsSizeable);
    Form->SetColor(clWhite);
  }
  // Five bars, one under the other: the client's panels with the lamp green, the lamp off with a keyboard
  // panel, the simple panel, no panels, and the client's panels again at the bottom with the grip.
  void MakeSheet(const std::function<void(TkxCustomStatusBar*)>& ALook) {
    const Integer H = gxGetValueCurrentDPI(22), Gap = gxGetValueCurrentDPI(4);
    Form->SetClientWidth(gxGetValueCurrentDPI(760));
    Form->SetClientHeight(5 * H + 4 * Gap);
    for (Integer I = 0; I < 5; ++I) {
      auto* SB = New<TkxStatusBar>(Form);
      SB->SetAlign(alNone);
      SB->SetBounds(0, I * (H + Gap), Form->ClientWidth(), H);
      ALook(SB);
      switch (I) {
      case 0:
        AddClientPanels(SB);
        break;
      case 1: {
        AddText(SB, 120, u"Disconnected");
        AddLamp(SB, sitOff);
        TkxStatusBarPanel* K = SB->Panels()->Add();
        K->SetPanelStyleClass(TkxStatusBarKeyboardStatePanelStyle::StaticClass());
        AddText(SB, 50, u"");
        break;
      }
      case 2:
        AddClientPanels(SB);
        SB->SimplePanelStyle()->SetText(u"Reconnecting to the queue server ...");
        SB->SimplePanelStyle()->SetActive(true);
        break;
      case 3:
        break;
      default:
        AddClientPanels(SB, sitOff);
        break;
      }
      SB->SetParent(Form);
    }
    Form->Show();
    Pump();
  }
  ::testing::AssertionResult Matches(const std::string& AName) {
    Form->Repaint();
    Pump();
    return kxtest::MatchesGolden(kxtest::WindowImage(Form->Handle()), AName);
  }
};

TEST_F(StatusBarSheet, FivePainters) {
  struct Case {
    const char* Golden;
    TkxStatusBarPaintStyle Style;
    const char16_t* Skin;
  };
  const Case kCases[] = {{"statusbar_standard.png", stpsStandard, u""},
                         {"statusbar_flat.png", stpsFlat, u""},
                         {"statusbar_office11.png", stpsOffice11, u""},
                         {"statusbar_xp.png", stpsXP, u""},
                         {"statusbar_skin_foggy.png", stpsUseLookAndFeel, u"Foggy"}};
  paintertest::ScopedVisualStyles Themes(true);
  for (const Case& K : kCases) {
    while (Form->ComponentCount() > 0)
      Form->Components(0)->Free();
    MakeSheet([&K](TkxCustomStatusBar* SB) {
      SB->SetPaintStyle(K.Style);
      SB->LookAndFeel()->SetNativeStyle(false);
      SB->LookAndFeel()->SetSkinName(K.Skin);
    });
    EXPECT_TRUE(Matches(K.Golden)) << K.Golden;
  }
}

// The client's form as the X11 test compares it: the bar with the lamp on, the lock keys and the grip.
TEST_F(StatusBarSheet, ClientForm) {
  Form->SetBoundsRect(Bounds(20, 20, sbclient::kWidth, sbclient::kHeight));
  sbclient::Build(Form);
  Form->Show();
  Pump();
  EXPECT_TRUE(Matches("statusbar_client.png"));
}

TEST_F(StatusBarSheet, StandardAt144Dpi) {
  paintertest::ScopedDpi Dpi(144);
  MakeSheet([](TkxCustomStatusBar* SB) { SB->Font()->SetHeight(-gxGetValueCurrentDPI(11)); });
  EXPECT_TRUE(Matches("statusbar_standard_144dpi.png"));
}

} // namespace
