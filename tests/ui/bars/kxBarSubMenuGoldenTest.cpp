// Pictures of an open menu in each paint style at 96 and 144 DPI: a toolbar's sub item dropped down
// with its tear-off caption, glyphs, a shortcut, groups, a checked item, a sub item's arrow, a disabled
// item and the mark of hidden items; beside it the same menu scrolled by one, with its up arrow. Apart, a
// menu of large items.
#include "BarsGalleryTest.h"
#include "SubMenuTestSupport.h"
#include "platform/forms/ImgList.h"
#include "platform/forms/Menus.h"
#include "ui/bars/kxBarButtonControls.h"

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
  TMenuLookAndFeel LookAndFeel;
  bool SavedShowFull = false;
};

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
  TkxBarSubMenuControl* Menu = DropDown(Bar, File);
  ASSERT_NE(Menu, nullptr);
  // The standard style shows every item: no mark.
  ASSERT_EQ(Menu->MarkExists(), GetParam().Style != bmsStandard);
  ASSERT_TRUE(Menu->Detachable());
  // The menu's text is its bar's, the manager's menu font scaled to the DPI (it kept the window's own
  // 8-point font).
  EXPECT_EQ(Menu->Font()->Height(), Bar->Font()->Height());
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
    auto* C = dynamic_cast<TkxBarItemControl*>(File->ItemLinks()->Items(Cell.Link)->Control());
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
  const TRect Form = G.ScreenRect();
  const TRect Whole{Form.Left, Form.Top, std::max<Integer>(Form.Right, M.right), M.bottom};
  const kxtest::RgbaImage Open = ScreenOf(Whole);
  Menu->SetTopIndex(1);
  ASSERT_TRUE(Menu->UpArrowExists());
  RedrawWindow(Menu->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
  Application->ProcessMessages();
  const kxtest::RgbaImage Scrolled = ScreenOf(TRect(M.left, M.top, M.right, M.bottom));
  Menu->Hide();
  EXPECT_TRUE(kxtest::MatchesGolden(Sheet({&Open, &Scrolled}, false, RGB(255, 255, 255)), Golden("menu")));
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
  RECT M{};
  GetWindowRect(Menu->Handle(), &M);
  const TRect Form = G.ScreenRect();
  const TRect Whole{Form.Left, Form.Top, std::max<Integer>(Form.Right, M.right), M.bottom};
  const kxtest::RgbaImage Picture = ScreenOf(Whole);
  Menu->Hide();
  EXPECT_TRUE(kxtest::MatchesGolden(Picture, Golden("menu_large")));
}

INSTANTIATE_TEST_SUITE_P(, MenuGallery, GalleryCases(), GalleryCaseName);

} // namespace
