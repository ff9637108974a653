// Pictures of a menu dropped down from a floating toolbar's sub item in each paint style at 96 and 144
// DPI: a separator with a caption heads a group of items, and where the style casts shadows the menu and
// the toolbar cast one shadow together, with nothing of it between the two.
#include "BarsGalleryTest.h"
#include "SubMenuTestSupport.h"
#include "ui/bars/kxBarButtonControls.h"
#include "ui/bars/kxBarShadow.h"
#include "ui/foundation/gxControlsMessageWindows.h"

using namespace barstest;

namespace {

class DropDownGallery : public TGalleryTest {
 protected:
  void SetUp() override {
    TGalleryTest::SetUp();
    BOOL Was = FALSE;
    SystemParametersInfoW(SPI_GETDROPSHADOW, 0, &Was, 0);
    SavedDropShadow = Was != FALSE;
    SetDropShadow(true);
  }
  void TearDown() override {
    SetDropShadow(SavedDropShadow);
    TGalleryTest::TearDown();
  }
  static void SetDropShadow(bool AOn) {
    SystemParametersInfoW(SPI_SETDROPSHADOW, 0, AOn ? reinterpret_cast<void*>(1) : nullptr, SPIF_SENDCHANGE);
    Application->ProcessMessages();
    if (TkxSystemInfo* Info = kxSystemInfo()) Info->UpdateCache(SPI_SETDROPSHADOW);
  }
  TMenuLookAndFeel LookAndFeel;
  bool SavedDropShadow = false;
};

TEST_P(DropDownGallery, AMenuWithACaptionedSeparatorHangsFromItsButtonUnderOneShadow) {
  TGalleryForm G(GetParam().Style,
                 TRect(20, 20, 20 + TGalleryForm::Scaled(300), 20 + TGalleryForm::Scaled(220)));
  G.Manager->SetMenusShowRecentItemsFirst(false);
  G.Manager->SetMenuAnimations(maNone);
  auto* Insert = G.Item<TkxBarSubItem>(u"&Insert", 2);
  TkxBar* Tools = G.Bar(u"Edit");
  Tools->ItemLinks()->Add(Insert);
  TkxBarControl* Bar = G.Floating(Tools, TPoint(16, 16), 120);
  auto* Recent = G.Item<TkxBarSeparator>(u"Recent files");
  const struct {
    TkxBarItem* Item;
    bool BeginGroup;
  } kEntries[] = {{G.Item(u"&Picture", 1), false},
                  {Recent, false},
                  {G.Item(u"Report.txt"), false},
                  {G.Item(u"Notes.txt", 3), false},
                  {G.Item(u"&Close"), true}};
  for (const auto& E : kEntries)
    Insert->ItemLinks()->Add(E.Item)->SetBeginGroup(E.BeginGroup);
  auto* Sub = dynamic_cast<TkxBarSubItemControl*>(Tools->ItemLinks()->Items(0)->Control());
  ASSERT_NE(Sub, nullptr);
  Bar->SetSelectedControl(Sub);
  Sub->DropDown(true);
  auto* Menu = dynamic_cast<TkxBarSubMenuControl*>(Insert->ItemLinks()->BarControl());
  ASSERT_NE(Menu, nullptr);
  G.Redraw();
  RedrawWindow(Menu->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
  Application->ProcessMessages();

  RECT M{}, T{};
  GetWindowRect(Menu->Handle(), &M);
  GetWindowRect(Bar->Handle(), &T);
  // The separator's caption takes a row of its own, as high as an item.
  auto* Caption = dynamic_cast<TkxBarItemControl*>(Insert->ItemLinks()->Items(1)->Control());
  auto* Picture = dynamic_cast<TkxBarItemControl*>(Insert->ItemLinks()->Items(0)->Control());
  ASSERT_TRUE(Caption && Picture);
  EXPECT_GE(Caption->FBounds.Height(), Picture->FBounds.Height() / 2);
  // Flat, Office 11 and XP menus cast shadows; where the bar gives its items' menus shadows (Flat and
  // Office 11) the menu's shadow takes in the button it hangs from, which lies on the toolbar, so the two
  // cast one shadow (Office 11 never joined them: the menu was joined only to a bar casting its own
  // shadow, which an Office 11 toolbar never does).
  TkxBarShadow* Shadow = Menu->Shadow();
  const TkxBarManagerStyle Style = GetParam().Style;
  ASSERT_EQ(Menu->HasShadow(), Style == bmsFlat || Style == bmsOffice11 || Style == bmsXP);
  if (Menu->HasShadow()) {
    ASSERT_NE(Shadow, nullptr);
    EXPECT_TRUE(Shadow->Visible());
    const TRect Button = Shadow->ParentBarBounds();
    EXPECT_EQ(Button.IsEmpty(), Style == bmsXP);
    if (!Button.IsEmpty()) {
      EXPECT_TRUE(Button.Left >= T.left && Button.Top >= T.top && Button.Right <= T.right &&
                  Button.Bottom <= T.bottom);
      EXPECT_EQ(Button.Bottom, M.top);
    }
  }
  // The menu's border stays open where it meets its button: its top row there differs from the rest.
  if (Style == bmsFlat || Style == bmsOffice11) {
    const TRect Button = Shadow->ParentBarBounds();
    const kxtest::RgbaImage Top = ScreenOf(TRect(M.left, M.top, M.right, M.top + 1));
    auto At = [&](Integer X) {
      const std::uint8_t* P = Top.At(X - M.left, 0);
      return (P[0] << 16) | (P[1] << 8) | P[2];
    };
    EXPECT_NE(At((std::max<Integer>(M.left, Button.Left) + std::min<Integer>(M.right, Button.Right)) / 2),
              At(M.right - 3));
  }
  const Integer Rim = TkxBarShadow::ShadowSize() + TGalleryForm::Scaled(4);
  const TRect Whole{std::min<Integer>(T.left, M.left) - TGalleryForm::Scaled(4),
                    std::min<Integer>(T.top, M.top) - TGalleryForm::Scaled(4),
                    std::max<Integer>(T.right, M.right) + Rim, std::max<Integer>(T.bottom, M.bottom) + Rim};
  const kxtest::RgbaImage Shot = ScreenOf(Whole);
  Menu->Hide();
  EXPECT_TRUE(kxtest::MatchesGolden(Shot, Golden("dropdown")));
}

INSTANTIATE_TEST_SUITE_P(, DropDownGallery, GalleryCases(), GalleryCaseName);

} // namespace
