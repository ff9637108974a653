// Pictures of an open menu in each paint style at 96 and 144 DPI: a toolbar's sub item dropped down
// with its tear-off caption, glyphs, a shortcut, groups, a checked item, a sub item's arrow, a disabled
// item and the mark of hidden items; beside it the same menu scrolled by one, with its up arrow. The same
// menu expanded, its rare item on the light brush. Apart, a menu of large items.
#include "BarsGalleryTest.h"
#include "SubMenuTestSupport.h"
#include "platform/forms/ImgList.h"
#include "platform/forms/Menus.h"
#include "ui/bars/kxBarButtonControls.h"
#include "ui/bars/kxBarSubMenu.h"

using namespace barstest;

namespace {

class MenuGallery : public TGalleryTest {
 protected:
  void SetUp() override {
    TGalleryTest::SetUp();
    SavedShowFull = ShowFullMenus;
    ShowFullMenus = false;
  }
  void TearDown() override {
    ShowFullMenus = SavedShowFull;
    TGalleryTest::TearDown();
  }
  // Drops the sub item down from its toolbar by the mouse: its menu, or none.
  static TkxBarSubMenuControl* DropDown(TkxBarControl* ABar, TkxBarSubItem* AItem) {
    auto* Sub = dynamic_cast<TkxBarSubItemControl*>(TGalleryForm::ControlOf(ABar, AItem->Caption()));
    if (!Sub) return nullptr;
    ABar->SetSelectedControl(Sub);
    Sub->DropDown(true);
    return dynamic_cast<TkxBarSubMenuControl*>(AItem->ItemLinks()->BarControl());
  }
  // The File menu dropped down from a toolbar of AG, recent items first: its tear-off caption, a glyph, a
  // shortcut, groups, a checked item, a sub item's arrow, a disabled item and one item not used lately.
  static TkxBarSubMenuControl* OpenFileMenu(TGalleryForm& AG) {
    AG.Manager->SetMenusShowRecentItemsFirst(true);
    AG.Manager->SetShowFullMenusAfterDelay(false);
    AG.Manager->SetMenuAnimations(maNone);
    auto* File = AG.Item<TkxBarSubItem>(u"&File");
    TkxBar* Other = AG.Bar(u"Other");
    TkxBar* Main = AG.Bar(u"Main");
    Main->ItemLinks()->Add(File);
    TkxBarControl* Bar = AG.Docked(Main, dsTop, true);
    File->SetDetachable(true);
    File->SetDetachingBar(Other->Index());
    auto* New = AG.Item(u"&New", 1);
    New->SetShortCut(ShortCut(static_cast<Word>('N'), TShiftState{ssCtrl}));
    auto* Save = AG.Item(u"&Save", 3);
    Save->SetButtonStyle(bsChecked);
    Save->SetDown(true);
    auto* Export = AG.Item<TkxBarSubItem>(u"&Export", 0);
    Export->ItemLinks()->Add(AG.Item(u"As text"));
    auto* Print = AG.Item(u"&Print", 4);
    Print->SetEnabled(false);
    struct Entry {
      TkxBarItem* Item;
      bool BeginGroup;
      Integer Uses;
    };
    const Entry kEntries[] = {{AG.Item(u"&Recent", 2), false, 10},
                              {New, false, 10},
                              {Save, true, 10},
                              {Export, false, 10},
                              {Print, true, 10},
                              {AG.Item(u"Rare"), false, 0}};
    for (const Entry& E : kEntries) {
      TkxBarItemLink* L = File->ItemLinks()->Add(E.Item);
      L->SetBeginGroup(E.BeginGroup);
      L->SetUseCount(E.Uses);
    }
    File->ItemLinks()->RefreshVisibilityLists();
    return DropDown(Bar, File);
  }
  static TRect FormAndMenu(const TGalleryForm& AG, TkxBarSubMenuControl* AMenu) {
    RECT M{};
    GetWindowRect(AMenu->Handle(), &M);
    const TRect Form = AG.ScreenRect();
    return {Form.Left, Form.Top, std::max<Integer>(Form.Right, M.right), M.bottom};
  }
  TMenuLookAndFeel LookAndFeel;
  bool SavedShowFull = false;
};

TEST_P(MenuGallery, AnOpenMenuWithItsCaptionGroupsChecksArrowsAndMark) {
  TGalleryForm G(GetParam().Style,
                 TRect(20, 20, 20 + TGalleryForm::Scaled(360), 20 + TGalleryForm::Scaled(60)));
  TkxBarSubMenuControl* Menu = OpenFileMenu(G);
  ASSERT_NE(Menu, nullptr);
  // The standard style shows every item: no mark.
  ASSERT_EQ(Menu->MarkExists(), GetParam().Style != bmsStandard);
  ASSERT_TRUE(Menu->Detachable());
  // The menu's text is its bar's, the manager's menu font scaled to the DPI (it kept the window's own
  // 8-point font).
  EXPECT_EQ(Menu->Font()->Height(), G.Toolbars.front()->Font()->Height());
  EXPECT_EQ(Menu->Font()->Height(), G.Manager->Font()->Height());
  // The mark's chevrons are as large as the painter makes them for the band; at either DPI the band has
  // room for two chevrons of two strokes each in every style (the menu font's narrow "0" left Enhanced
  // and XP an empty band at 96 DPI and a speck at 144).
  if (Menu->MarkExists()) {
    EXPECT_GE(Menu->MarkArrowSize(), 4);
  }
  G.Redraw();
  RedrawWindow(Menu->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
  Application->ProcessMessages();
  // Each item with a glyph shows it in its icon cell: most of the glyph's pixels keep its hue there (the
  // menu drew every item as one without an icon, so the cell stayed empty).
  struct GlyphCell {
    Integer Link;
    int Hue(const std::uint8_t* P) const { return Link == 0 ? P[2] - P[0] : P[0] - P[2]; }
  };
  for (const GlyphCell Cell : {GlyphCell{0}, GlyphCell{1}}) {
    auto* C = dynamic_cast<TkxBarItemControl*>(Menu->ItemLinks()->Items(Cell.Link)->Control());
    ASSERT_NE(C, nullptr);
    EXPECT_TRUE(C->HasIcon());
    const TRect Icon = G.Painter->SubMenuControlGetItemIconRect(C->ItemBounds(), Menu->IconAreaSize());
    const TPoint At = Menu->ClientToScreen(TPoint(Icon.Left, Icon.Top));
    const kxtest::RgbaImage Shot = ScreenOf(TRect(At.X, At.Y, At.X + Icon.Width(), At.Y + Icon.Height()));
    int Coloured = 0;
    for (int Y = 0; Y < Shot.Height; ++Y)
      for (int X = 0; X < Shot.Width; ++X)
        Coloured += Cell.Hue(Shot.At(X, Y)) > 100 ? 1 : 0;
    const int Side = TGalleryForm::Scaled(16);
    EXPECT_GE(Coloured, Side * Side / 4) << "link " << Cell.Link;
  }
  RECT M{};
  GetWindowRect(Menu->Handle(), &M);
  const kxtest::RgbaImage Open = ScreenOf(FormAndMenu(G, Menu));
  Menu->SetTopIndex(1);
  ASSERT_TRUE(Menu->UpArrowExists());
  RedrawWindow(Menu->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
  Application->ProcessMessages();
  const kxtest::RgbaImage Scrolled = ScreenOf(TRect(M.left, M.top, M.right, M.bottom));
  Menu->Hide();
  EXPECT_TRUE(kxtest::MatchesGolden(Sheet({&Open, &Scrolled}, false, RGB(255, 255, 255)), Golden("menu")));
}

// The same menu expanded by a click on its mark: every item shows, and the one not used lately lies on the
// painter's light brush, the button face raised (the standard style shows every item from the start).
TEST_P(MenuGallery, AMenuExpandedByItsMarkShowsItsRareItemsOnTheLightBrush) {
  TGalleryForm G(GetParam().Style,
                 TRect(20, 20, 20 + TGalleryForm::Scaled(360), 20 + TGalleryForm::Scaled(60)));
  TkxBarSubMenuControl* Menu = OpenFileMenu(G);
  ASSERT_NE(Menu, nullptr);
  TkxBarItemLinks* Links = Menu->ItemLinks();
  if (Menu->MarkExists()) {
    EXPECT_EQ(Links->VisibleItems().size(), 5u);
    const TRect Mark = Menu->MarkRect();
    const TPoint P = Menu->ClientToScreen(TPoint((Mark.Left + Mark.Right) / 2, (Mark.Top + Mark.Bottom) / 2));
    KxHeadlessClick(P.X, P.Y);
    Application->ProcessMessages();
    Menu = dynamic_cast<TkxBarSubMenuControl*>(Links->BarControl());
    ASSERT_NE(Menu, nullptr);
    EXPECT_TRUE(ShowFullMenus);
    EXPECT_FALSE(Menu->MarkExists());
  }
  ASSERT_EQ(Links->VisibleItems().size(), 6u);
  G.Redraw();
  RedrawWindow(Menu->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
  Application->ProcessMessages();
  const TRect Picture = FormAndMenu(G, Menu);
  const kxtest::RgbaImage Shot = ScreenOf(Picture);
  // Right of its caption the rare item's text side is the light colour (the XP painter drew it only in an
  // empty glyph cell), a recent item's is not.
  const COLORREF Light = static_cast<COLORREF>(ColorToRGB(kxBarNonRecentColor(clBtnFace)));
  const struct {
    Integer Link;
    bool Rare;
  } kItems[] = {{3, false}, {5, GetParam().Style != bmsStandard}};
  for (const auto& E : kItems) {
    SCOPED_TRACE(E.Link);
    auto* C = dynamic_cast<TkxBarItemControl*>(Links->Items(E.Link)->Control());
    ASSERT_NE(C, nullptr);
    EXPECT_EQ(C->FNonRecent, E.Rare);
    const TRect& B = C->ItemBounds();
    const TPoint At = Menu->ClientToScreen(TPoint(B.Right - TGalleryForm::Scaled(6), (B.Top + B.Bottom) / 2));
    const std::uint8_t* Px = Shot.At(At.X - Picture.Left, At.Y - Picture.Top);
    EXPECT_EQ(RGB(Px[0], Px[1], Px[2]) == Light, E.Rare);
  }
  Menu->Hide();
  EXPECT_TRUE(kxtest::MatchesGolden(Shot, Golden("menu_expanded")));
}

// A large image list of four gallery shapes at twice the glyph size of the screen's DPI.
TCustomImageList* LargeShapes(TComponent* AOwner) {
  const Integer S = TGalleryForm::Scaled(32);
  auto* L = New<TImageList>(AOwner);
  L->SetWidth(S);
  L->SetHeight(S);
  for (Integer I = 0; I < 4; ++I) {
    TBitmap* B = TGalleryGlyphs::DrawShape(I, S);
    L->AddMasked(B, clFuchsia);
    B->Free();
  }
  return L;
}

// A menu of large items: large glyphs from the manager's large list centred in the wide icon column, a
// description under its bold caption, a shortcut, a disabled item, a group line and a sub item's arrow.
TEST_P(MenuGallery, AnOpenMenuOfLargeItemsWithADescriptionAShortcutAndADisabledItem) {
  TGalleryForm G(GetParam().Style,
                 TRect(20, 20, 20 + TGalleryForm::Scaled(360), 20 + TGalleryForm::Scaled(60)));
  G.Manager->SetMenusShowRecentItemsFirst(false);
  G.Manager->SetMenuAnimations(maNone);
  G.Manager->SetLargeImages(LargeShapes(G.Form));
  auto* File = G.Item<TkxBarSubItem>(u"&File");
  File->ItemLinks()->ItemOptions()->SetSize(misLarge);
  File->ItemLinks()->ItemOptions()->SetShowDescriptions(true);
  TkxBar* Main = G.Bar(u"Main");
  Main->ItemLinks()->Add(File);
  TkxBarControl* Bar = G.Docked(Main, dsTop, true);
  auto Large = [&G](const String& ACaption, Integer AImage) {
    auto* I = G.Item(ACaption);
    I->SetLargeImageIndex(AImage);
    return I;
  };
  auto* Open = Large(u"&Open...", 0);
  Open->SetDescription(u"Opens a document kept on the disk");
  auto* Save = Large(u"&Save", 1);
  Save->SetShortCut(ShortCut(static_cast<Word>('S'), TShiftState{ssCtrl}));
  auto* Print = Large(u"&Print", 2);
  Print->SetEnabled(false);
  auto* Export = G.Item<TkxBarSubItem>(u"&Export");
  Export->SetLargeImageIndex(3);
  Export->ItemLinks()->Add(G.Item(u"As text"));
  File->ItemLinks()->Add(Open);
  File->ItemLinks()->Add(Save);
  File->ItemLinks()->Add(Print)->SetBeginGroup(true);
  File->ItemLinks()->Add(Export);
  File->ItemLinks()->RefreshVisibilityLists();
  TkxBarSubMenuControl* Menu = DropDown(Bar, File);
  ASSERT_NE(Menu, nullptr);
  G.Redraw();
  RedrawWindow(Menu->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
  Application->ProcessMessages();
  // Every large glyph lies whole and centred (within a pixel) in its icon cell, which is at least twice
  // as high as a normal item.
  for (Integer I = 0; I < File->ItemLinks()->Count(); ++I) {
    SCOPED_TRACE(I);
    auto* C = dynamic_cast<TkxBarItemControl*>(File->ItemLinks()->Items(I)->Control());
    ASSERT_NE(C, nullptr);
    ASSERT_EQ(C->GetViewSize(), cvsLarge);
    EXPECT_GE(C->ItemBounds().Height(), 2 * Menu->TextSize());
    const TRect Cell = G.Painter->SubMenuControlGetItemIconRect(C->ItemBounds(), Menu->IconAreaSize());
    const TRect& Glyph = C->FImageBounds;
    EXPECT_EQ(Glyph.Width(), TGalleryForm::Scaled(32));
    EXPECT_TRUE(Glyph.Left >= Cell.Left && Glyph.Right <= Cell.Right && Glyph.Top >= Cell.Top &&
                Glyph.Bottom <= Cell.Bottom);
    EXPECT_LE(std::abs((Glyph.Left - Cell.Left) - (Cell.Right - Glyph.Right)), 1);
    EXPECT_LE(std::abs((Glyph.Top - Cell.Top) - (Cell.Bottom - Glyph.Bottom)), 1);
  }
  const kxtest::RgbaImage Picture = ScreenOf(FormAndMenu(G, Menu));
  Menu->Hide();
  EXPECT_TRUE(kxtest::MatchesGolden(Picture, Golden("menu_large")));
}

INSTANTIATE_TEST_SUITE_P(, MenuGallery, GalleryCases(), GalleryCaseName);

} // namespace
