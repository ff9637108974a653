// Pictures of an open menu in each paint style at 96 and 144 DPI: a toolbar's sub item dropped down
// with its tear-off caption, glyphs, a shortcut, groups, a checked item, a sub item's arrow, a disabled
// item and the mark of hidden items; beside it the same menu scrolled by one, with its up arrow.
#include "BarsToolbarGallery.h"
#include "SubMenuTestSupport.h"
#include "platform/forms/Menus.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/FakeClock.h"
#include "tests/support/GoldenImage.h"
#include "ui/bars/kxBarButtonControls.h"

using namespace barstest;

namespace {

struct MenuCase {
  TkxBarManagerStyle Style;
  int Dpi;
  const char* Name;
};

class MenuGallery : public ::testing::TestWithParam<MenuCase> {
 protected:
  void SetUp() override {
    SetClock(&Clock);
    Dpi = std::make_unique<TScreenDpi>(GetParam().Dpi);
    kxBarsInitialize();
    Glyphs = std::make_unique<TGalleryGlyphs>();
    Classes = std::make_unique<TGalleryControlClasses>();
    SavedShowFull = ShowFullMenus;
    ShowFullMenus = false;
  }
  void TearDown() override {
    ShowFullMenus = SavedShowFull;
    Classes.reset();
    Glyphs.reset();
    Dpi.reset();
    SetClock(nullptr);
  }
  TMenuLookAndFeel LookAndFeel;
  TFakeClock Clock;
  std::unique_ptr<TScreenDpi> Dpi;
  std::unique_ptr<TGalleryGlyphs> Glyphs;
  std::unique_ptr<TGalleryControlClasses> Classes;
  bool SavedShowFull = false;
};

kxtest::RgbaImage ScreenOf(const TRect& R) {
  return kxtest::ScreenImage(R.Left, R.Top, R.Right, R.Bottom);
}

TEST_P(MenuGallery, AnOpenMenuWithItsCaptionGroupsChecksArrowsAndMark) {
  TGalleryForm G(GetParam().Style,
                 TRect(20, 20, 20 + TGalleryForm::Scaled(360), 20 + TGalleryForm::Scaled(60)));
  G.Manager->SetMenusShowRecentItemsFirst(true);
  G.Manager->SetShowFullMenusAfterDelay(false);
  G.Manager->SetMenuAnimations(maNone);
  auto* File = G.Item<TkxBarSubItem>(u"&File");
  TkxBar* Other = G.Bar(u"Other");
  TkxBar* Main = G.Bar(u"Main");
  Main->ItemLinks()->Add(File);
  TkxBarControl* Bar = G.Docked(Main, dsTop, true);
  File->SetDetachable(true);
  File->SetDetachingBar(Other->Index());
  auto* New = G.Item(u"&New", 1);
  New->SetShortCut(ShortCut(static_cast<Word>('N'), TShiftState{ssCtrl}));
  auto* Save = G.Item(u"&Save", 3);
  Save->SetButtonStyle(bsChecked);
  Save->SetDown(true);
  auto* Export = G.Item<TkxBarSubItem>(u"&Export", 0);
  Export->ItemLinks()->Add(G.Item(u"As text"));
  auto* Print = G.Item(u"&Print", 4);
  Print->SetEnabled(false);
  struct Entry {
    TkxBarItem* Item;
    bool BeginGroup;
    Integer Uses;
  };
  const Entry kEntries[] = {{G.Item(u"&Recent", 2), false, 10},
                            {New, false, 10},
                            {Save, true, 10},
                            {Export, false, 10},
                            {Print, true, 10},
                            {G.Item(u"Rare"), false, 0}};
  for (const Entry& E : kEntries) {
    TkxBarItemLink* L = File->ItemLinks()->Add(E.Item);
    L->SetBeginGroup(E.BeginGroup);
    L->SetUseCount(E.Uses);
  }
  File->ItemLinks()->RefreshVisibilityLists();
  auto* Sub = dynamic_cast<TkxBarSubItemControl*>(Main->ItemLinks()->Items(0)->Control());
  ASSERT_NE(Sub, nullptr);
  Bar->SetSelectedControl(Sub);
  Sub->DropDown(false);
  auto* Menu = dynamic_cast<TkxBarSubMenuControl*>(File->ItemLinks()->BarControl());
  ASSERT_NE(Menu, nullptr);
  // The standard style shows every item: no mark.
  ASSERT_EQ(Menu->MarkExists(), GetParam().Style != bmsStandard);
  ASSERT_TRUE(Menu->Detachable());
  // The mark's chevrons are as large as the painter makes them for the band; the band at 144 DPI has room
  // for them in every style.
  if (Menu->MarkExists() && GetParam().Dpi == 144) {
    EXPECT_GT(Menu->MarkArrowSize(), 0);
  }
  G.Redraw();
  RedrawWindow(Menu->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
  Application->ProcessMessages();
  RECT M{};
  GetWindowRect(Menu->Handle(), &M);
  const TRect Form = G.ScreenRect();
  const TRect Whole{Form.Left, Form.Top, std::max<Integer>(Form.Right, M.right), M.bottom};
  const kxtest::RgbaImage Open = ScreenOf(Whole);
  Menu->SetTopIndex(1);
  ASSERT_TRUE(Menu->UpArrowExists());
  RedrawWindow(Menu->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
  Application->ProcessMessages();
  const kxtest::RgbaImage Scrolled = ScreenOf(TRect(M.left, M.top, M.right, M.bottom));
  kxtest::RgbaImage Sheet(Open.Width + 8 + Scrolled.Width, std::max(Open.Height, Scrolled.Height));
  for (int Y = 0; Y < Sheet.Height; ++Y)
    for (int X = 0; X < Sheet.Width; ++X)
      Sheet.Set(X, Y, 255, 255, 255);
  for (const auto& [Image, Left] : {std::pair{&Open, 0}, std::pair{&Scrolled, Open.Width + 8}})
    for (int Y = 0; Y < Image->Height; ++Y)
      for (int X = 0; X < Image->Width; ++X) {
        const std::uint8_t* P = Image->At(X, Y);
        Sheet.Set(Left + X, Y, P[0], P[1], P[2], P[3]);
      }
  Menu->Hide();
  EXPECT_TRUE(kxtest::MatchesGolden(Sheet, std::string("bars_menu_") + GetParam().Name + "_" +
                                               std::to_string(GetParam().Dpi) + ".png"));
}

INSTANTIATE_TEST_SUITE_P(
    , MenuGallery,
    ::testing::Values(MenuCase{bmsStandard, 96, "standard"}, MenuCase{bmsEnhanced, 96, "enhanced"},
                      MenuCase{bmsFlat, 96, "flat"}, MenuCase{bmsOffice11, 96, "office11"},
                      MenuCase{bmsXP, 96, "xp"}, MenuCase{bmsStandard, 144, "standard"},
                      MenuCase{bmsEnhanced, 144, "enhanced"}, MenuCase{bmsFlat, 144, "flat"},
                      MenuCase{bmsOffice11, 144, "office11"}, MenuCase{bmsXP, 144, "xp"}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name) + std::to_string(AInfo.param.Dpi); });

} // namespace
