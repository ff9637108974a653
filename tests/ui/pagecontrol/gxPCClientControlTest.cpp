// The page control as the client's main window has it (tests/ui/pagecontrol/PCClientForm.h): read from its
// form file with and without the stored page client rectangle, also scaled while loading; its sheets filed
// without place or visibility; the start-up with every tab hidden and its picture; the sheets drawing the
// skin's pane as the continuation of the frame around them, also on their border. And the start-up of the
// page control's units that puts the painters in place for it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/Forms.h"
#include "platform/forms/Graphics.h"
#include "platform/gdi/WinGDI.h"
#include "platform/window/KxHeadless.h"
#include "platform/window/WinUser.h"
#include "tests/support/GoldenImage.h"
#include "tests/ui/pagecontrol/PCClientForm.h"
#include "ui/foundation/kxCore.h"
#include "ui/foundation/kxThemeManager.h"
#include "ui/foundation/kxUxTheme.h"
#include "ui/pagecontrol/gxPCPainters.h"
#include "ui/pagecontrol/gxPCPaintersClassic.h"
#include "ui/pagecontrol/gxPCPaintersSkin.h"
#include "ui/pagecontrol/gxPCPaintersTabs.h"
#include "ui/pagecontrol/gxPCViewInfos.h"
#include "ui/pagecontrol/gxPageControls.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"
#include "ui/skins/kxSkinInfo.h"
#include "ui/skins/kxSkinsRegistration.h"

namespace {

// The start-up registers every style once, in the classic unit's order with the skin painter last, so a
// skinned look-and-feel gets style 11 and a flat one style 7; starting again changes nothing.
TEST(PageControlsStartUp, RegistersEveryStyleOnceWithTheSkinPainterLast) {
  kxSkinsInitialize();
  kxSkinsInitializeSkins();
  ASSERT_EQ(PaintersFactory(), nullptr);
  TkxUnitsLoader* Loader = kxUnitsLoader();
  const std::size_t Units = Loader->FinalizeList().size();
  for (int Round = 0; Round < 2; ++Round) {
    gxPageControlsInitialize();
    TgxPCPaintersFactory* F = PaintersFactory();
    ASSERT_NE(F, nullptr);
    std::vector<TgxPCStyleID> IDs;
    for (Integer I = 0; I < F->PainterClassCount(); ++I)
      IDs.push_back(F->PainterStyleIDs(I));
    EXPECT_EQ(IDs, (std::vector<TgxPCStyleID>{1, 2, 3, 7, 5, 6, 8, 9, 10, 11}));
    EXPECT_EQ(F->GetPainterClass(11), TgxPCSkinPainter::StaticClass());
    EXPECT_EQ(F->GetPainterClass(4), nullptr);
    EXPECT_EQ(Loader->FinalizeList().size(), Units + 2);
  }
  auto L = MakeOwned<TgxLookAndFeel>(nullptr);
  L->SetKind(lfFlat);
  L->SetNativeStyle(false);
  EXPECT_EQ(PaintersFactory()->GetStyleID(L.get()), 7);
  L->SetSkinName(u"Foggy");
  EXPECT_EQ(PaintersFactory()->GetStyleID(L.get()), 11);
  L.reset();
  // The units' shut-downs, as at the program's end; the other tests register their own painters.
  Loader->RemoveUnit(&gxPCSkinPainterUnitFinalize);
  Loader->RemoveUnit(&gxPCClassicPaintersUnitFinalize);
  EXPECT_EQ(PaintersFactory(), nullptr);
}

// A page control that notes where its active page lies once the form is read (still loading, before any
// layout), and optionally scales by 3/2 then, as a form made at 96 dpi does on a 144-dpi screen.
class TLoadingPageControl : public TgxPageControl {
  KX_CLASS(TLoadingPageControl, TgxPageControl)
 public:
  void Loaded() override {
    Loading = ActivePage()->BoundsRect();
    if (Scale) {
      ScaleBy(144, 96);
      Scaled = ActivePage()->BoundsRect();
      ScaledSize = TRect(0, 0, Width(), Height());
    }
    Inherited::Loaded();
  }
  static inline bool Scale = false;
  static inline TRect Loading, Scaled, ScaledSize;
};

class ClientControl : public ::testing::Test {
 protected:
  void SetUp() override {
    kxSkinsInitialize();
    kxSkinsInitializeSkins();
    gxPCClassicPaintersUnitInitialize();
    gxPCSkinPainterUnitInitialize();
    RegisterClass(TLoadingPageControl::StaticClass());
    Form = New<TForm>(Application);
    Form->SetPosition(poDesigned);
    Form->SetBorderStyle(bsNone);
    Form->SetBoundsRect(Bounds(0, 0, pcclient::kWidth, pcclient::kHeight));
  }
  void TearDown() override {
    FreeObject(Form);
    Pump();
    gxPCSkinPainterUnitFinalize();
    gxPCClassicPaintersUnitFinalize();
  }
  void Pump() { Application->ProcessMessages(); }
  // The form's window exists while the control loads, so the pages are aligned as they come.
  template <class T = TgxPageControl> T* Load(bool AClientRect = true) {
    Form->HandleNeeded();
    auto* C = New<T>(Form);
    C->SetParent(Form);
    pcclient::Load(C, AClientRect);
    return C;
  }
  // The shown control after the client's start-up.
  TgxPageControl* StartUp() {
    TgxPageControl* C = Load();
    pcclient::StartUp(C);
    Form->Show();
    Pump();
    return C;
  }
  TRect PaneInset(TgxPageControl* C) {
    TkxSkinInfo* Info = static_cast<TgxPCSkinPainter*>(C->Painter())->GetSkinPainterData();
    const TRect O = Info->PageControlPane->ContentOffset()->Rect();
    return TRect(O.Left + 1, O.Top + 1, C->Width() - O.Right - 1, C->Height() - O.Bottom - 1);
  }

  TForm* Form = nullptr;
  std::vector<String> Log;
};

// While the form loads, the pages lie in the stored rectangle (scaled with the form), or over the whole
// control when the form file has none; once loaded, in the painter's page client rectangle.
TEST_F(ClientControl, PagesWhileLoading) {
  struct Case {
    bool ClientRect, Scale;
    TRect Loading, Scaled;
  };
  const Case kCases[] = {
      {true, false, TRect(5, 27, 950, 780), {}},
      {false, false, TRect(0, 0, 955, 785), {}},
      {true, true, TRect(5, 27, 950, 780), TRect(8, 41, 1425, 1170)}, // MulDiv(x, 3, 2), half away from 0
      {false, true, TRect(0, 0, 955, 785), TRect()},                  // the scaled control
  };
  for (const Case& K : kCases) {
    SCOPED_TRACE(std::to_string(K.ClientRect) + std::to_string(K.Scale));
    TLoadingPageControl::Scale = K.Scale;
    auto* C = Load<TLoadingPageControl>(K.ClientRect);
    EXPECT_EQ(TLoadingPageControl::Loading, K.Loading);
    if (K.Scale) {
      EXPECT_EQ(TLoadingPageControl::Scaled, K.ClientRect ? K.Scaled : TLoadingPageControl::ScaledSize);
    }
    ASSERT_FALSE(C->IsLoading());
    EXPECT_EQ(C->ActivePageIndex(), 0);
    EXPECT_EQ(C->TabIndex(), 0);
    EXPECT_EQ(C->ActivePage()->BoundsRect(), C->PageClientRect());
    FreeObject(C);
  }
  TLoadingPageControl::Scale = false;
}

// Invalidating a page repaints its transparent children too when the control redraws on resizing (a
// skin painter paints natively); with classic painting the children are left alone.
TEST_F(ClientControl, InvalidatingAPageReachesItsChildrenWhenTheControlRedrawsOnResize) {
  for (bool Skinned : {true, false}) {
    SCOPED_TRACE(Skinned);
    TgxPageControl* C = StartUp();
    if (!Skinned) C->GetLookAndFeel()->SetSkinName(u"");
    Pump();
    ASSERT_EQ(C->NeedRedrawOnResize(), Skinned);
    TgxTabSheet* Sheet = C->ActivePage();
    auto* Child = static_cast<TWinControl*>(Sheet->Controls(0));
    ASSERT_FALSE(Child->ControlStyle().Contains(csOpaque));
    RECT R{};
    ASSERT_FALSE(GetUpdateRect(Child->Handle(), &R, false));
    Sheet->Invalidate();
    EXPECT_TRUE(GetUpdateRect(Sheet->Handle(), &R, false));
    EXPECT_EQ(GetUpdateRect(Child->Handle(), &R, false) != 0, Skinned);
    Pump();
    FreeObject(C);
  }
}

// A disabled sheet streamed as the active page is let go after loading, silently (neither OnPageChanging nor
// OnChange), unless disabled tabs are accessible.
TEST_F(ClientControl, DisabledActivePageAfterLoading) {
  for (bool Accessible : {false, true}) {
    SCOPED_TRACE(Accessible);
    String Text = pcclient::FormText(u"TgxPageControl", true);
    auto Replace = [&Text](const String& AFrom, const String& ATo) {
      Text.replace(Text.find(AFrom), AFrom.size(), ATo);
    };
    Replace(u"ActivePage = MainSheet", u"ActivePage = SettingsSheet");
    Replace(u"Caption = 'Settings'\n", u"Caption = 'Settings'\n    Enabled = False\n");
    if (Accessible)
      Replace(u"  Properties.Style", u"  Properties.AllowDisabledTabAccess = True\n  Properties.Style");
    Form->HandleNeeded();
    auto* C = New<TgxPageControl>(Form);
    C->SetParent(Form);
    C->OnPageChanging = [this](TObject*, TgxTabSheet*, bool&) { Log.push_back(u"changing"); };
    C->OnChange = [this](TObject*) { Log.push_back(u"change"); };
    pcclient::RegisterFormClasses();
    streamtest::ReadRoot(pcclient::FromText(Text), C);
    EXPECT_EQ(C->ActivePageIndex(), Accessible ? 1 : -1);
    EXPECT_EQ(C->TabIndex(), Accessible ? 1 : -1);
    EXPECT_FALSE(C->Pages(1)->Enabled());
    EXPECT_EQ(C->Pages(1)->Visible(), Accessible);
    EXPECT_TRUE(Log.empty());
    FreeObject(C);
  }
}

// The sheets are filed without their place, size, visibility and page index: the page order is the order
// in the stream and the page control places them. The control files its page client rectangle.
TEST_F(ClientControl, SheetsFileNeitherPlaceNorVisibility) {
  TgxPageControl* C = StartUp();
  const String Text = streamtest::AsText(streamtest::WriteRoot(C));
  const String::size_type Sheets = Text.find(u"object MainSheet");
  ASSERT_NE(Sheets, String::npos);
  for (const char16_t* Name : {u"Left", u"Top", u"Width", u"Height", u"Visible", u"PageIndex"}) {
    const String Line = u"\n    " + String(Name) + u" = ";
    EXPECT_EQ(Text.find(Line, Sheets), String::npos) << std::string(Name, Name + Line.size() - 8);
  }
  const TRect R = C->PageClientRect();
  for (const String& Line :
       {u"ClientRectBottom = " + IntToStr(R.Bottom), u"ClientRectLeft = " + IntToStr(R.Left),
        u"ClientRectRight = " + IntToStr(R.Right), u"ClientRectTop = " + IntToStr(R.Top),
        String(u"LookAndFeel.SkinName = 'Foggy'"), String(u"TabVisible = False")})
    EXPECT_NE(Text.find(Line), String::npos) << Line.size();
  // Read back into a control of another size, the pages still fill its own page client rectangle.
  auto* Target = New<TgxPageControl>(Form);
  Target->SetParent(Form);
  streamtest::ReadRoot(streamtest::WriteRoot(C), Target);
  ASSERT_EQ(Target->PageCount(), 3);
  EXPECT_EQ(Target->Pages(2)->Name(), u"ViewSheet");
  EXPECT_EQ(Target->Pages(0)->BoundsRect(), C->PageClientRect());
}

// The client's start-up: hiding the tabs deactivates the main sheet without asking; the program shows it
// again, OnPageChanging fires, TabIndex stays -1, no tab is laid out, the pane frames the page inset by its
// content offset + 1, and the buttons on the sheets switch between them.
TEST_F(ClientControl, StartUpWithHiddenTabsAndButtonsThatSwitch) {
  TgxPageControl* C = Load();
  EXPECT_EQ(C->ActivePageIndex(), 0);
  C->OnPageChanging = [this](TObject*, TgxTabSheet* NewPage, bool&) {
    Log.push_back(NewPage ? NewPage->Name() : u"nil");
  };
  pcclient::StartUp(C);
  Form->Show();
  Pump();
  EXPECT_EQ(Log, (std::vector<String>{u"MainSheet"}));
  EXPECT_EQ(C->ActivePageIndex(), 0);
  EXPECT_TRUE(C->Pages(0)->Visible());
  EXPECT_EQ(C->TabIndex(), -1);
  EXPECT_FALSE(C->ViewInfo()->IsTabsVisible());
  auto* P = static_cast<TgxPCSkinPainter*>(C->Painter());
  EXPECT_EQ(P->GetFrameContent(), P->GetSkinPainterData()->PageControlPane);
  EXPECT_EQ(C->PageClientRect(), PaneInset(C));
  EXPECT_EQ(C->Pages(0)->BoundsRect(), C->PageClientRect());

  for (Integer Expected : {1, 2, 0}) {
    auto* Button = static_cast<TButton*>(C->ActivePage()->Controls(0));
    const TPoint S = Button->ClientToScreen(TPoint(10, 10));
    KxHeadlessClick(S.X, S.Y);
    Pump();
    EXPECT_EQ(C->ActivePageIndex(), Expected);
    EXPECT_EQ(C->TabIndex(), -1);
  }
}

// The picture of the client's window at start-up: the pane around and behind the main sheet with its
// button. The Xvfb test compares its screen with the same file.
TEST_F(ClientControl, StartUpPicture) {
  TgxPageControl* C = StartUp();
  const TPoint O = C->ClientToScreen(TPoint(0, 0));
  const RECT Area{O.X, O.Y, O.X + C->Width(), O.Y + C->Height()};
  const std::vector<COLORREF> Pixels = KxHeadlessCaptureScreen(Area);
  kxtest::RgbaImage Image(C->Width(), C->Height());
  for (int Y = 0; Y < Image.Height; ++Y)
    for (int X = 0; X < Image.Width; ++X) {
      const COLORREF P = Pixels[static_cast<std::size_t>(Y * Image.Width + X)];
      Image.Set(X, Y, GetRValue(P), GetGValue(P), GetBValue(P));
    }
  EXPECT_TRUE(kxtest::MatchesGolden(Image, "client_hidden_tabs.png"));
}

// A sheet of a painter that paints natively erases its background and paints its border with the pane that
// the control draws around it, also after a colour change: the skin's frame element, and the theme's tab
// pane of the Tabs painter with a native look-and-feel.
TEST_F(ClientControl, SheetsContinueThePaneAlsoOnTheirBorder) {
  struct Case {
    const char* Name;
    TgxPCStyleID Style;
    const char16_t* Skin;
  };
  for (const Case& K : {Case{"skin", 11, u"Foggy"}, Case{"native Tabs", 1, u""}}) {
    SCOPED_TRACE(K.Name);
    TgxPageControl* C = StartUp();
    C->Properties()->SetStyle(K.Style);
    C->GetLookAndFeel()->SetSkinName(K.Skin);
    C->GetLookAndFeel()->SetNativeStyle(K.Style == 1);
    TgxTabSheet* Sheet = C->ActivePage();
    Pump();
    // Red over the whole window first: the border that comes must be painted.
    auto PaintRed = [Sheet] {
      const HDC DC = GetWindowDC(Sheet->Handle());
      const HBRUSH Red = CreateSolidBrush(RGB(255, 0, 0));
      const RECT All{0, 0, Sheet->Width(), Sheet->Height()};
      FillRect(DC, &All, Red);
      DeleteObject(Red);
      ReleaseDC(Sheet->Handle(), DC);
    };
    PaintRed();
    Sheet->SetBorderWidth(6);
    Pump();
    ASSERT_TRUE(C->Painter()->IsNativePainting());
    EXPECT_EQ(Sheet->ClientRect(), TRect(0, 0, Sheet->Width() - 12, Sheet->Height() - 12));
    // The pane's own colour, drawn apart, against the sheet's border and background.
    auto* Apart = New<TBitmap>();
    Apart->SetWidth(40);
    Apart->SetHeight(40);
    const HDC ApartDC = Apart->Canvas()->Handle();
    if (K.Style == 11)
      static_cast<TgxPCSkinPainter*>(C->Painter())
          ->GetFrameContent()
          ->Draw(ApartDC, TRect(0, 0, 40, 40), 0, esNormal);
    else
      DrawThemeBackground(OpenTheme(totTab), ApartDC, 9, 0, TRect(0, 0, 40, 40));
    const COLORREF Pane = GetPixel(ApartDC, 20, 20);
    Apart->Free();
    for (const TPoint& P : {TPoint(2, 2), TPoint(3, Sheet->Height() - 3), TPoint(Sheet->Width() / 2, 200),
                            TPoint(Sheet->Width() - 2, Sheet->Height() / 2), TPoint(300, 500)})
      EXPECT_EQ(KxHeadlessWindowPixel(Sheet->Handle(), P.X, P.Y), Pane) << P.X << "," << P.Y;
    // A colour change paints the border again.
    PaintRed();
    Sheet->SetColor(clYellow);
    Pump();
    EXPECT_EQ(KxHeadlessWindowPixel(Sheet->Handle(), 2, 2), Pane);
    FreeObject(C);
  }
}

} // namespace
