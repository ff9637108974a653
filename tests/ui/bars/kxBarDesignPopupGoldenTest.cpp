// The pictures of the customization pop-up with every entry kind (buttons, a disabled one, check and
// radio entries, the caption edit, sub-menus) and of the toolbars pop-up, at 96 and 144 DPI.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "BarsDesignTestSupport.h"
#include "BarsToolbarGallery.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/FakeClock.h"
#include "tests/support/GoldenImage.h"
#include "ui/bars/kxBarButtonControls.h"
#include "ui/bars/kxBarDesignController.h"
#include "ui/bars/kxBarDesignPopups.h"
#include "ui/bars/kxBarToolbar.h"

using namespace barstest;

namespace {

// Forbids nothing, so that the pop-up shows every kind of entry.
class TEveryEntryHelper : public TCustomkxBarControlDesignHelper {
  KX_CLASS(TEveryEntryHelper, TCustomkxBarControlDesignHelper)
 public:
  TkxBarCustomizationActions GetForbiddenActions() override { return {}; }
};

// A button row that notes the height of the font its text is drawn in.
class TFontProbeButtonControl : public TkxBarButtonControl {
  KX_CLASS(TFontProbeButtonControl, TkxBarButtonControl)
 public:
  // The metrics are read before the inherited painting, so each entry holds the font the canvas
  // had when the row's turn came, which is where a font left behind by an earlier row shows up.
  void DoPaint(const TRect& R, TkxBarPaintType APaintType) override {
    TEXTMETRICW M{};
    GetTextMetricsW(Canvas()->Handle(), &M);
    Heights().emplace_back(Utf8(GetCaption()), static_cast<Integer>(M.tmHeight));
    Inherited::DoPaint(R, APaintType);
  }
  // One list serves every probe control and keeps the order of painting. It lasts as long as the
  // process, so a test has to clear it before it opens its pop-up.
  static std::vector<std::pair<std::string, Integer>>& Heights() {
    static std::vector<std::pair<std::string, Integer>> H;
    return H;
  }
};

// Runs each test once per DPI, on a form with one docked toolbar of three buttons. The design
// controller is reached through a global function and outlives the fixture, so whatever a test
// registers or selects there has to be taken back in TearDown.
class DesignPopupPicture : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    SetClock(&Clock);
    // The DPI is set before the bars are initialized and any window exists, and is released only
    // after the form is gone.
    Dpi = std::make_unique<TScreenDpi>(GetParam());
    kxBarsInitialize();
    Form = New<TForm>(Application);
    Form->SetBounds(0, 0, 400, 300);
    Form->Show();
    Manager = New<TkxBarManager>(Form);
    Manager->SetStyle(bmsEnhanced);
    Bar = Manager->Bars()->Add();
    Bar->SetCaption(u"Standard");
    for (const char16_t* C : {u"Open", u"Save", u"Print"}) {
      auto* B = New<TkxBarButton>(Form);
      B->SetCaption(C);
      B->SetCategory(0);
      Bar->ItemLinks()->Add(B);
    }
    Bar->SetDockingStyle(dsTop);
    Bar->SetVisible(true);
  }
  // Goes from the inside out: the pop-up and the controller's own items first, then the
  // registrations, and the form that owns the manager and the buttons after them. It also runs
  // after the toolbars test, which neither registers the helper nor enters design mode.
  void TearDown() override {
    TkxBarDesignController* D = BarDesignController();
    if (TkxBarCustomizingPopup* P = D->CustomizationPopup()) P->Free();
    D->ClearInternalItems();
    D->SetLastSelectedItem(nullptr);
    D->UnregisterBarControlDesignHelper(TkxBarControl::StaticClass(), TEveryEntryHelper::StaticClass());
    Manager->SetDesignHelper(nullptr);
    TDesignMode::Set(Manager, false);
    FreeObject(Form);
    Dpi.reset();
    SetClock(nullptr);
  }
  // Pending paints are handled first, because the picture is cut from the screen at the window's
  // rectangle and not drawn by the window for the test. The DPI ends the file name, as in
  // "bars_customize_popup_144.png".
  bool Matches(TCustomkxBarControl* AWindow, const std::string& AName) {
    ProcessPaintMessages();
    RECT R{};
    GetWindowRect(AWindow->Handle(), &R);
    return kxtest::MatchesGolden(kxtest::ScreenImage(R.left, R.top, R.right, R.bottom),
                                 AName + "_" + std::to_string(GetParam()) + ".png");
  }

  TFakeClock Clock;
  std::unique_ptr<TScreenDpi> Dpi;
  TForm* Form = nullptr;
  TkxBarManager* Manager = nullptr;
  TkxBar* Bar = nullptr;
  TTestDesigner Designer;
};

TEST_P(DesignPopupPicture, TheCustomizationPopupWithEveryEntryKind) {
  TDesignMode::Set(Manager, true);
  Manager->SetDesignHelper(&Designer);
  TkxBarDesignController* D = BarDesignController();
  D->RegisterBarControlDesignHelper(TkxBarControl::StaticClass(), TEveryEntryHelper::StaticClass());
  TkxBarItemLink* Link = Bar->ItemLinks()->Items(1);
  D->SelectItem(Link, soExclusive);
  SetCursorPos(40, 60);
  D->ShowCustomizePopup(Bar->Control(), Link);
  ASSERT_NE(D->CustomizationPopup(), nullptr);
  EXPECT_TRUE(Matches(D->CustomizationPopup(), "bars_customize_popup"));
}

// The rows painted after the caption edit draw their text in the menu's font, as the rows before it do (at
// 144 DPI they took the system font's 96-DPI size: the edit left its font to the canvas).
TEST_P(DesignPopupPicture, TheRowsAfterTheCaptionEditKeepTheMenusFont) {
  TDesignMode::Set(Manager, true);
  Manager->SetDesignHelper(&Designer);
  TkxBarDesignController* D = BarDesignController();
  D->RegisterBarControlDesignHelper(TkxBarControl::StaticClass(), TEveryEntryHelper::StaticClass());
  // The class registered for buttons is kept so that it can be set again once the rows have
  // painted. The probe has to be registered before the pop-up opens, as its rows get their
  // controls from this registry.
  const TClass Own = RegkxItemList()->ControlClassOf(TkxBarButton::StaticClass());
  RegkxItemList()->SetItemControlClass(TkxBarButton::StaticClass(), TFontProbeButtonControl::StaticClass());
  TFontProbeButtonControl::Heights().clear();
  TkxBarItemLink* Link = Bar->ItemLinks()->Items(1);
  D->SelectItem(Link, soExclusive);
  SetCursorPos(40, 60);
  D->ShowCustomizePopup(Bar->Control(), Link);
  ASSERT_NE(D->CustomizationPopup(), nullptr);
  ProcessPaintMessages();
  RegkxItemList()->SetItemControlClass(TkxBarButton::StaticClass(), Own);
  const auto& H = TFontProbeButtonControl::Heights();
  ASSERT_FALSE(H.empty());
  // This row follows the caption edit. Without finding it, equal heights could come from the rows
  // before the edit alone and would prove nothing.
  const auto After =
      std::find_if(H.begin(), H.end(), [](const auto& R) { return R.first == "Defa&ult style"; });
  ASSERT_NE(After, H.end()) << "a row after the edit painted";
  // The first recorded row is the measure instead of a fixed number, so the same check holds at
  // both DPIs.
  for (const auto& [Caption, Height] : H)
    EXPECT_EQ(Height, H.front().second) << Caption;
}

TEST_P(DesignPopupPicture, TheToolbarsPopup) {
  // Only the variable is called hidden: SetHidden is not called, since a bar with that flag would
  // be left out of the pop-up.
  TkxBar* Hidden = Manager->Bars()->Add();
  Hidden->SetCaption(u"Formatting");
  TkxBarToolbarsPopup* Popup = nullptr;
  // The pop-up is caught through the links handed to the event. It is not the controller's
  // customization pop-up, which TearDown frees, so the test frees it itself.
  Manager->OnShowToolbarsPopup = [&](TkxBarManager*, TkxBarItemLinks* L) {
    Popup = dynamic_cast<TkxBarToolbarsPopup*>(L->BarControl());
  };
  SetCursorPos(40, 60);
  BarDesignController()->ShowToolbarsPopup(Manager, Bar->Control()->Painter());
  ASSERT_NE(Popup, nullptr);
  EXPECT_TRUE(Matches(Popup, "bars_toolbars_popup"));
  Popup->Free();
}

// The DPI also becomes the end of the test's name, such as "TheToolbarsPopup/96", matching the end
// of the picture's file name.
INSTANTIATE_TEST_SUITE_P(Dpi, DesignPopupPicture, ::testing::Values(96, 144),
                         [](const auto& AInfo) { return std::to_string(AInfo.param); });

} // namespace
