// The pictures of the customization window on each of its pages (design time, so that all five show),
// and of its standard options panel, at 96 and 144 DPI.
#include "BarsDesignTestSupport.h"
#include "BarsToolbarGallery.h"
#include "tests/support/GoldenImage.h"
#include "ui/bars/kxBarCustomizationForm.h"

using namespace barstest;

namespace {

// Each test runs once per DPI value on a freshly built form, manager, items and groups. The
// pictures show these captions, their order and the group nesting, so a change in SetUp can call
// for new golden images.
class CustomizationFormPicture : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    // The DPI is set before any window exists and released last in TearDown, so that the form, the
    // manager and the customization window live wholly under one DPI.
    Dpi = std::make_unique<TScreenDpi>(GetParam());
    kxBarsInitialize();
    Form = New<TForm>(Application);
    Form->SetBounds(0, 0, 400, 300);
    Form->Show();
    Manager = New<TkxBarManager>(Form);
    Manager->SetStyle(bmsEnhanced);
    Manager->Categories()->Add(u"File");
    Manager->Categories()->Add(u"Edit");
    TkxBar* Bar = Manager->Bars()->Add();
    Bar->SetCaption(u"Standard");
    TkxBar* Menu = Manager->Bars()->Add();
    Menu->SetCaption(u"Main Menu");
    Menu->SetAllowClose(false);
    const struct {
      const char16_t* Name;
      const char16_t* Caption;
      TClass Class;
    } kItems[] = {{u"New", u"&New", TkxBarButton::StaticClass()},
                  {u"Open", u"&Open...", TkxBarButton::StaticClass()},
                  {u"Recent", u"Recent Files", TkxBarSubItem::StaticClass()},
                  {u"Find", u"Find", TkxBarEdit::StaticClass()},
                  {u"Zoom", u"Zoom", TkxBarCombo::StaticClass()}};
    for (const auto& I : kItems) {
      auto* AItem = NewOf<TkxBarItem>(I.Class, static_cast<TComponent*>(Form));
      AItem->SetName(I.Name);
      AItem->SetCaption(I.Caption);
      // Index 0 is the default category; File and Edit, added above, follow it as 1 and 2.
      AItem->SetCategory(0);
      Bar->ItemLinks()->Add(AItem);
    }
    Manager->GetItemByName(u"Open")->SetShortCut(ShortCut('O', {ssCtrl}));
    Manager->GetItemByName(u"Open")->SetDescription(u"Opens a file");
    Bar->SetDockingStyle(dsTop);
    Bar->SetVisible(true);
    TkxBarGroup* G = Manager->CreateGroup();
    G->SetName(u"FileCommands");
    G->Add(Manager->GetItemByName(u"New"));
    G->Add(Manager->GetItemByName(u"Open"));
    TkxBarGroup* H = Manager->CreateGroup();
    H->SetName(u"AllCommands");
    // A group inside a group, next to a plain item, so that the groups page has both kinds of
    // member to draw.
    H->Add(G);
    H->Add(Manager->GetItemByName(u"Find"));
  }
  void TearDown() override {
    // The window closes first, while its manager and the design helper are still there; a test
    // that failed before opening it has nothing to close.
    if (kxBarCustomizingForm()) kxBarCustomizing(Manager, false);
    Manager->SetDesignHelper(nullptr);
    TDesignMode::Set(Manager, false);
    FreeObject(Form);
    Dpi.reset();
  }
  // Design mode and the helper are set before the window opens, as that decides which pages show.
  // The result is null when no window of this class opened.
  TkxBarCustomizationForm* OpenWindow(bool ADesigning) {
    if (ADesigning) {
      TDesignMode::Set(Manager, true);
      Manager->SetDesignHelper(&Designer);
    }
    kxBarCustomizing(Manager, true);
    return dynamic_cast<TkxBarCustomizationForm*>(kxBarCustomizingForm());
  }
  bool Matches(TkxBarCustomizationForm* AWindow, const std::string& AName) {
    // The picture is read from the screen, so pending paints must be done first.
    ProcessPaintMessages();
    RECT R{};
    GetWindowRect(AWindow->Handle(), &R);
    // The DPI ends the file name: "toolbars" at 96 is compared with customize_toolbars_96.png.
    return kxtest::MatchesGolden(kxtest::ScreenImage(R.left, R.top, R.right, R.bottom),
                                 "customize_" + AName + "_" + std::to_string(GetParam()) + ".png");
  }

  std::unique_ptr<TScreenDpi> Dpi;
  TForm* Form = nullptr;
  TkxBarManager* Manager = nullptr;
  TTestDesigner Designer;
};

TEST_P(CustomizationFormPicture, EachPageAtDesignTime) {
  TkxBarCustomizationForm* F = OpenWindow(true);
  ASSERT_NE(F, nullptr);
  // The window lies inside the work area.
  RECT W{}, R{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &W, 0);
  GetWindowRect(F->Handle(), &R);
  EXPECT_TRUE(R.left >= W.left && R.top >= W.top && R.right <= W.right && R.bottom <= W.bottom);

  F->PageControl->SetActivePage(F->tsToolbars);
  EXPECT_TRUE(Matches(F, "toolbars"));
  F->PageControl->SetActivePage(F->tsItems);
  F->lbItems->SetItemIndex(1);
  F->UpdateItemDescription(u"Opens a file");
  EXPECT_TRUE(Matches(F, "commands"));
  F->PageControl->SetActivePage(F->tsOptions);
  EXPECT_TRUE(Matches(F, "options"));
  F->PageControl->SetActivePage(F->tsCommands);
  // Unchecked, the list also takes items that file no shortcut, such as the sub item Recent.
  F->CBShowCommandsWithShortCut->SetChecked(false);
  EXPECT_TRUE(Matches(F, "allcommands"));
  F->PageControl->SetActivePage(F->tsGroups);
  // Groups(1) is AllCommands, the second one created.
  Manager->SelectComponent(Manager->Groups(1), soExclusive);
  F->DesignSelectionChanged(Manager, Manager->Groups(1));
  EXPECT_TRUE(Matches(F, "groups"));
}

TEST_P(CustomizationFormPicture, TheStandardOptionsAtRunTime) {
  // The style is set before the window opens, so the options page comes up with the standard
  // panel.
  Manager->SetStyle(bmsStandard);
  TkxBarCustomizationForm* F = OpenWindow(false);
  ASSERT_NE(F, nullptr);
  F->PageControl->SetActivePage(F->tsOptions);
  EXPECT_TRUE(Matches(F, "options_standard"));
}

// Six pictures at two DPI values make twelve golden files.
INSTANTIATE_TEST_SUITE_P(Dpi, CustomizationFormPicture, ::testing::Values(96, 144));

} // namespace
