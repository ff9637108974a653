// Menus of large items: the links' item options and how a chain of menus inherits them, the heights and
// the icon column of large items, the manager's large, hot and disabled image lists (a freed list is
// dropped) and the image an item control takes from them, and what a menu shows of descriptions and
// shortcuts.
#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "BarsPainterSupport.h"
#include "platform/forms/ImgList.h"
#include "platform/forms/Menus.h"
#include "platform/window/KxHeadless.h"
#include "ui/bars/kxBarButtonControls.h"
#include "ui/bars/kxBarOffice11Painter.h"
#include "ui/bars/kxBarStdPainters.h"

using namespace barstest;

namespace {

std::u16string Named(std::ptrdiff_t I) {
  return u"B" + std::u16string(IntToStr(static_cast<Integer>(I)));
}

// A painter whose menu text size and normal item height the test gives.
class TSizedPainter : public TkxBarPainter {
  KX_CLASS(TSizedPainter, TkxBarPainter)
 public:
  Integer GetDefaultTextSize(TgxCanvas*) override { return TextSize; }
  Integer SubMenuControlNormalItemHeight() override { return NormalHeight; }
  Integer TextSize = 19;
  Integer NormalHeight = 19;
};

class LargeItems : public BarsFixture {
 protected:
  void SetUp() override {
    BarsFixture::SetUp();
    RestoreItemControlClasses();
  }
  void TearDown() override {
    for (auto It = Menus.rbegin(); It != Menus.rend(); ++It) {
      It->Control->Free();
      It->Links->Free();
    }
    Menus.clear();
    for (TkxBarPainter* P : Painters)
      P->Free();
    BarsFixture::TearDown();
  }
  struct TMenu {
    TkxBarItemLinks* Links;
    TkxBarSubMenuControl* Control;
  };
  // A menu without a window, below AParent when given (its links then see the parent's as theirs).
  TMenu& AddMenu(TMenu* AParent = nullptr, TkxBarPainter* APainter = nullptr) {
    TMenu M{New<TkxBarItemLinks>(Manager, nullptr), New<TkxBarSubMenuControl>(Manager)};
    M.Control->SetItemLinks(M.Links);
    M.Links->SetBarControl(M.Control);
    M.Control->FBkBrush = GetSysColorBrush(COLOR_BTNFACE);
    if (AParent) M.Control->SetParentBar(AParent->Control);
    if (APainter) M.Control->SetPainter(APainter);
    Menus.push_back(M);
    return Menus.back();
  }
  // A shown button on the menu, its control measured with the menu's current options.
  TkxBarItemControl* AddButton(TMenu& AMenu, TkxBarItem* AItem) {
    TkxBarItemLink* L = AMenu.Links->Add(AItem);
    AMenu.Links->RefreshVisibilityLists();
    L->CreateControl();
    auto* C = dynamic_cast<TkxBarItemControl*>(L->Control());
    C->CalcDrawingConsts();
    C->CalcDrawParams();
    return C;
  }
  template <class T> T* Owned(T* APainter) {
    Painters.push_back(APainter);
    return APainter;
  }
  // An image list of ACount plain images of ASize pixels.
  TCustomImageList* Images(Integer ASize, Integer ACount) {
    auto* L = New<TImageList>(Form);
    L->SetWidth(ASize);
    L->SetHeight(ASize);
    auto* B = New<TBitmap>();
    B->SetSize(ASize, ASize);
    for (Integer I = 0; I < ACount; ++I)
      L->Add(B, nullptr);
    B->Free();
    return L;
  }
  std::deque<TMenu> Menus; // references stay valid as menus are added
  std::vector<TkxBarPainter*> Painters;
};

struct TOptions {
  bool Descriptions;
  bool ShortCuts;
  TkxBarMenuItemSize Size;
  bool operator==(const TOptions&) const = default;
};

TOptions Effective(TkxBarItemLinks* ALinks) {
  return {ALinks->ItemShowDescriptions(), ALinks->ItemShowShortCuts(), ALinks->ItemSize()};
}

// A chain of three menus: each takes an option it leaves unassigned from the menu above, the top one from
// the defaults (no descriptions, shortcuts, normal size). Worked by hand from the rules.
TEST_F(LargeItems, UnassignedOptionsFollowTheMenuAbove) {
  struct Assigned {
    int Descriptions = -1; // -1: not assigned
    int ShortCuts = -1;
    int Size = -1;
  };
  struct Case {
    const char* What;
    Assigned Top, Middle, Bottom;
    TOptions WantTop, WantMiddle, WantBottom;
  } const kCases[] = {
      {"nothing assigned",
       {},
       {},
       {},
       {false, true, misNormal},
       {false, true, misNormal},
       {false, true, misNormal}},
      {"large with descriptions at the top",
       {1, -1, misLarge},
       {},
       {},
       {true, true, misLarge},
       {true, true, misLarge},
       {true, true, misLarge}},
      {"the middle hides shortcuts",
       {-1, -1, misLarge},
       {-1, 0, -1},
       {},
       {false, true, misLarge},
       {false, false, misLarge},
       {false, false, misLarge}},
      {"the bottom goes back to normal items",
       {1, -1, misLarge},
       {},
       {-1, 1, misNormal},
       {true, true, misLarge},
       {true, true, misLarge},
       {true, true, misNormal}},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.What);
    TMenu& Top = AddMenu();
    TMenu& Middle = AddMenu(&Top);
    TMenu& Bottom = AddMenu(&Middle);
    const std::pair<TMenu*, Assigned> kSet[] = {{&Top, C.Top}, {&Middle, C.Middle}, {&Bottom, C.Bottom}};
    for (const auto& [M, A] : kSet) {
      TkxBarItemOptions* O = M->Links->ItemOptions();
      if (A.Descriptions >= 0) O->SetShowDescriptions(A.Descriptions != 0);
      if (A.ShortCuts >= 0) O->SetShowShortCuts(A.ShortCuts != 0);
      if (A.Size >= 0) O->SetSize(static_cast<TkxBarMenuItemSize>(A.Size));
      EXPECT_EQ(O->IsShowDescriptionsStored(), A.Descriptions >= 0);
      EXPECT_EQ(O->IsShowShortCutsStored(), A.ShortCuts >= 0);
      EXPECT_EQ(O->IsSizeStored(), A.Size >= 0);
    }
    EXPECT_EQ(Effective(Top.Links), C.WantTop);
    EXPECT_EQ(Effective(Middle.Links), C.WantMiddle);
    EXPECT_EQ(Effective(Bottom.Links), C.WantBottom);
    // Out of the chain, the bottom menu's links have their own values (defaults where unassigned).
    Middle.Control->SetChildBar(nullptr);
    Bottom.Control->SetParentBar(nullptr);
    const TkxBarItemOptions* O = Bottom.Links->ItemOptions();
    EXPECT_EQ(Effective(Bottom.Links), (TOptions{O->ShowDescriptions(), O->ShowShortCuts(), O->Size()}));
    // Assigning copies what was assigned, and only that stays stored.
    TkxBarItemOptions* Copy = New<TkxBarItemOptions>(nullptr);
    Copy->Assign(Middle.Links->ItemOptions());
    EXPECT_TRUE(Copy->AssignedValues() == Middle.Links->ItemOptions()->AssignedValues());
    EXPECT_EQ((TOptions{Copy->ShowDescriptions(), Copy->ShowShortCuts(), Copy->Size()}),
              (TOptions{Middle.Links->ItemOptions()->ShowDescriptions(),
                        Middle.Links->ItemOptions()->ShowShortCuts(), Middle.Links->ItemOptions()->Size()}));
    Copy->Free();
  }
}

// Heights, icon column and view size of a menu's items by item size, descriptions and the menu's text size.
// The normal height is the menu's text size; a large item is twice it, two and a half times (rounded half
// to even) with descriptions; the large column is 2 x 16 + 2 x 4 pixels (at 96 DPI) times the menu's ratio
// of text size to the painter's normal item height, as a larger font or a higher DPI gives it. Worked by
// hand.
TEST_F(LargeItems, HeightsAndIconColumnPerSizeDescriptionsAndTextSize) {
  struct Case {
    Integer TextSize, NormalHeight;
    TkxBarMenuItemSize Size;
    bool Descriptions;
    Integer Height, IconColumn;
    TkxBarItemControlViewSize ViewSize;
  } const kCases[] = {
      {19, 19, misNormal, false, 19, 19, cvsSmall},
      {19, 19, misNormal, true, 19, 19, cvsSmall},
      {19, 19, misLarge, false, 38, 40, cvsLarge},
      {19, 19, misLarge, true, 48, 40, cvsLarge},   // 47.5 up to 48
      {21, 19, misLarge, true, 52, 44, cvsLarge},   // 52.5 down to 52; 40 x 21 / 19 = 44.2
      {25, 20, misLarge, false, 50, 50, cvsLarge},  // 40 x 1.25
      {28, 19, misNormal, false, 28, 28, cvsSmall}, // the 144-DPI menu font
      {28, 19, misLarge, false, 56, 59, cvsLarge},  // 40 x 28 / 19 = 58.9
      {29, 19, misLarge, true, 72, 61, cvsLarge},   // 72.5 down to 72; 40 x 29 / 19 = 61.05
      // Text smaller than the normal item: the ratio stays 1.
      {15, 19, misLarge, true, 38, 40, cvsLarge}, // 37.5 up to 38
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(&C - kCases);
    auto* P = Owned(New<TSizedPainter>(NativeUInt{0}));
    P->TextSize = C.TextSize;
    P->NormalHeight = C.NormalHeight;
    TMenu& M = AddMenu(nullptr, P);
    M.Links->ItemOptions()->SetSize(C.Size);
    M.Links->ItemOptions()->SetShowDescriptions(C.Descriptions);
    M.Control->CalcDrawingConsts();
    // A separator among large items stays a normal one.
    auto* Sep = AddButton(M, Item<TkxBarSeparator>(Named(100 + (&C - kCases)).c_str()));
    EXPECT_EQ(Sep->GetMenuItemSize(), misNormal);
    TkxBarItemControl* Ctl = AddButton(M, Item(Named(&C - kCases).c_str()));
    EXPECT_EQ(Ctl->GetMenuItemSize(), C.Size);
    EXPECT_EQ(Ctl->ShowDescription(), C.Size == misLarge && C.Descriptions);
    EXPECT_EQ(M.Control->GetDefaultItemHeight(Ctl), C.Height);
    EXPECT_EQ(M.Control->IconAreaSize(), C.IconColumn);
    EXPECT_EQ(Ctl->GetViewSize(), C.ViewSize);
  }
}

// The image an item control takes: from the large list for a large item (its large index, else its own
// index when the large list holds it), from the disabled lists for a disabled one, which then draws it
// unchanged; on a toolbar with large icons from the large list only when the manager says so.
TEST_F(LargeItems, ImagesComeFromTheListsOfTheItemSizeAndState) {
  TCustomImageList* Small = Images(16, 1);
  TCustomImageList* Large = Images(32, 2);
  TCustomImageList* DisabledSmall = Images(16, 1);
  TCustomImageList* DisabledLarge = Images(32, 2);
  enum TList { lSmall, lLarge, lDisabledSmall, lDisabledLarge };
  TCustomImageList* const kLists[] = {Small, Large, DisabledSmall, DisabledLarge};
  struct Case {
    const char* What;
    TkxBarMenuItemSize Size;
    bool Enabled, DisabledLists;
    Integer LargeIndex;
    TList List;
    Integer Index;
    bool ImageEnabled;
    Integer GlyphSize;
  } const kCases[] = {
      {"normal item", misNormal, true, false, 1, lSmall, 0, true, 16},
      {"large item", misLarge, true, false, 1, lLarge, 1, true, 32},
      {"large item without a large index", misLarge, true, false, -1, lLarge, 0, true, 32},
      {"disabled large item", misLarge, false, false, 1, lLarge, 1, false, 32},
      {"disabled large item, disabled lists", misLarge, false, true, 1, lDisabledLarge, 1, true, 32},
      {"disabled normal item, disabled lists", misNormal, false, true, 1, lDisabledSmall, 0, true, 16},
  };
  Manager->SetImages(Small);
  Manager->SetLargeImages(Large);
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.What);
    Manager->SetDisabledImages(C.DisabledLists ? DisabledSmall : nullptr);
    Manager->SetDisabledLargeImages(C.DisabledLists ? DisabledLarge : nullptr);
    TMenu& M = AddMenu(nullptr, Owned(New<TkxBarStandardPainter>(NativeUInt{0})));
    M.Links->ItemOptions()->SetSize(C.Size);
    TkxBarItem* I = Item(Named(&C - kCases).c_str());
    I->SetImageIndex(0);
    I->SetLargeImageIndex(C.LargeIndex);
    I->SetEnabled(C.Enabled);
    TkxBarItemControl* Ctl = AddButton(M, I);
    const TkxBarItemControlViewSize S = Ctl->GetViewSize();
    TBitmap* Glyph = nullptr;
    TCustomImageList* List = nullptr;
    Integer Index = -1;
    ASSERT_TRUE(Ctl->GetCurrentImage(S, Glyph, List, Index));
    EXPECT_EQ(List, kLists[C.List]);
    EXPECT_EQ(Index, C.Index);
    EXPECT_EQ(Glyph, nullptr);
    EXPECT_EQ(Ctl->GetImageEnabled(), C.ImageEnabled);
    EXPECT_EQ(Ctl->GetGlyphSize(S), (TSize{C.GlyphSize, C.GlyphSize}));
  }
  // A toolbar item with large icons: the small list, unless the manager takes large icons from the large
  // list.
  Manager->SetDisabledImages(nullptr);
  Manager->SetDisabledLargeImages(nullptr);
  Manager->SetLargeIcons(true);
  auto* Toolbar = New<TkxBarControl>(Manager);
  Toolbar->SetPainter(Owned(New<TkxBarStandardPainter>(NativeUInt{0})));
  auto* Links = New<TkxBarItemLinks>(Manager, nullptr);
  Links->SetBarControl(Toolbar);
  TkxBarItem* I = Item(u"OnToolbar");
  I->SetImageIndex(0);
  I->SetLargeImageIndex(1);
  TkxBarItemLink* L = Links->Add(I);
  Links->RefreshVisibilityLists();
  L->CreateControl();
  auto* Ctl = dynamic_cast<TkxBarItemControl*>(L->Control());
  ASSERT_EQ(Ctl->GetViewSize(), cvsMedium);
  EXPECT_EQ(Ctl->GetCurrentImages(cvsMedium), Small);
  EXPECT_EQ(Ctl->GetCurrentImageIndex(cvsMedium), 0);
  Manager->SetUseLargeImagesForLargeIcons(true);
  EXPECT_EQ(Ctl->GetCurrentImages(cvsMedium), Large);
  EXPECT_EQ(Ctl->GetCurrentImageIndex(cvsMedium), 1);
  Links->Free();
  Toolbar->Free();
}

// Every list the manager holds is dropped when it is freed; a list held twice stays watched while one of
// its places is given another list.
TEST_F(LargeItems, AFreedImageListIsDropped) {
  TkxBarManager* M = Manager;
  struct List {
    std::function<TCustomImageList*()> Get;
    std::function<void(TCustomImageList*)> Set;
  } const kLists[] = {
      {[M] { return M->Images(); }, [M](TCustomImageList* L) { M->SetImages(L); }},
      {[M] { return M->LargeImages(); }, [M](TCustomImageList* L) { M->SetLargeImages(L); }},
      {[M] { return M->HotImages(); }, [M](TCustomImageList* L) { M->SetHotImages(L); }},
      {[M] { return M->DisabledImages(); }, [M](TCustomImageList* L) { M->SetDisabledImages(L); }},
      {[M] { return M->DisabledLargeImages(); }, [M](TCustomImageList* L) { M->SetDisabledLargeImages(L); }},
  };
  for (const List& E : kLists) {
    SCOPED_TRACE(&E - kLists);
    TCustomImageList* L = Images(16, 1);
    E.Set(L);
    ASSERT_EQ(E.Get(), L);
    L->Free();
    EXPECT_EQ(E.Get(), nullptr);
  }
  TCustomImageList* Shared = Images(32, 1);
  TCustomImageList* Other = Images(32, 1);
  Manager->SetLargeImages(Shared);
  Manager->SetDisabledLargeImages(Shared);
  Manager->SetLargeImages(Other);
  Shared->Free();
  EXPECT_EQ(Manager->DisabledLargeImages(), nullptr);
  EXPECT_EQ(Manager->LargeImages(), Other);
}

// A menu draws an item's description only for large items with descriptions shown, and its shortcut only
// while the links show shortcuts: otherwise the item looks exactly like one without them (a normal menu
// drew the description, in the lower part, with the caption in bold above it).
TEST_F(LargeItems, DescriptionsAndShortcutsShowOnlyWhereTheOptionsSay) {
  struct Case {
    const char* What;
    TkxBarMenuItemSize Size;
    bool Descriptions, ShortCuts;
    bool DescriptionShows, ShortCutShows;
  } const kCases[] = {
      {"normal items", misNormal, true, true, false, true},
      {"large items without descriptions", misLarge, false, true, false, true},
      {"large items with descriptions", misLarge, true, true, true, true},
      {"shortcuts hidden", misNormal, false, false, false, false},
  };
  // Paints a menu's one item (with or without description and shortcut) and gives its pixels.
  auto Picture = [this](const Case& C, bool ADescription, bool AShortCut, Integer& AWidth) {
    TMenu& M = AddMenu(nullptr, Owned(New<TkxBarStandardPainter>(NativeUInt{0})));
    M.Links->ItemOptions()->SetSize(C.Size);
    M.Links->ItemOptions()->SetShowDescriptions(C.Descriptions);
    M.Links->ItemOptions()->SetShowShortCuts(C.ShortCuts);
    M.Control->CalcDrawingConsts();
    TkxBarItem* I = Item(Named(static_cast<std::ptrdiff_t>(Menus.size())).c_str(), u"Open");
    if (ADescription) I->SetDescription(u"Opens a document");
    if (AShortCut) I->SetShortCut(ShortCut(static_cast<Word>('O'), TShiftState{ssCtrl}));
    TkxBarItemControl* Ctl = AddButton(M, I);
    AWidth = Ctl->Width();
    const TRect R{0, 0, 240, Ctl->Height()};
    TSurface S(R.Width(), R.Height());
    Ctl->Paint(S.Canvas(), R, ptMenu);
    std::vector<COLORREF> Px;
    for (Integer Y = 0; Y < R.Height(); ++Y)
      for (Integer X = 0; X < R.Width(); ++X)
        Px.push_back(S.Px(X, Y));
    return Px;
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.What);
    Integer Plain = 0, Described = 0, WithShortCut = 0;
    const auto PlainPx = Picture(C, false, false, Plain);
    EXPECT_EQ(Picture(C, true, false, Described) != PlainPx, C.DescriptionShows);
    EXPECT_EQ(Described > Plain, C.DescriptionShows); // the description's line widens the menu
    EXPECT_EQ(Picture(C, false, true, WithShortCut) != PlainPx, C.ShortCutShows);
    EXPECT_EQ(WithShortCut > Plain, C.ShortCutShows);
  }
}

// Painting an item with its description leaves the menu's canvas with the menu's font: its bold caption
// left the canvas believing its font selected while the device context, given back after the painting,
// held the freed one, so every caption and shortcut painted next came out in the system font.
TEST_F(LargeItems, PaintingADescribedItemKeepsTheMenuFontSelected) {
  TMenu& M = AddMenu(nullptr, Owned(New<TkxBarStandardPainter>(NativeUInt{0})));
  M.Links->ItemOptions()->SetSize(misLarge);
  M.Links->ItemOptions()->SetShowDescriptions(true);
  M.Control->CalcDrawingConsts();
  TkxBarItem* Described = Item(u"Described", u"Open");
  Described->SetDescription(u"Opens a document");
  TkxBarItemControl* C = AddButton(M, Described);
  TgxCanvas* Canvas = M.Control->ActiveCanvas();
  // What the device context draws text with, measured straight on it.
  auto Extent = [Canvas] {
    SIZE S{};
    GetTextExtentPoint32W(Canvas->Handle(), u"Wg", 2, &S);
    return TSize{S.cx, S.cy};
  };
  const TSize Before = Extent();
  C->Paint(Canvas, TRect{0, 0, 240, C->Height()}, ptMenu);
  EXPECT_EQ(Extent(), Before);
}

// In the flat looks a menu's text side, where group lines start, lies one pixel past the icon column: the
// menu's text size plus 3 for normal items, further right for large ones (group lines cut into the wide
// column of large items).
TEST_F(LargeItems, FlatGroupLinesStartPastTheIconColumn) {
  for (TClass P : {TkxBarFlatPainter::StaticClass(), TkxBarOffice11Painter::StaticClass()})
    for (TkxBarMenuItemSize Size : {misNormal, misLarge}) {
      SCOPED_TRACE(std::string(P == TkxBarFlatPainter::StaticClass() ? "flat" : "office 11") +
                   (Size == misLarge ? ", large" : ", normal"));
      TMenu& M = AddMenu(nullptr, Owned(NewOf<TkxBarPainter>(P, NativeUInt{0})));
      M.Links->ItemOptions()->SetSize(Size);
      M.Control->CalcDrawingConsts();
      TkxBarItemControl* C = AddButton(M, Item(Named(static_cast<std::ptrdiff_t>(Menus.size())).c_str()));
      EXPECT_EQ(C->GetTextAreaOffset(), M.Control->IconAreaSize() + 1);
      if (Size == misNormal) {
        EXPECT_EQ(C->GetTextAreaOffset(), M.Control->TextSize() + 3);
      }
    }
}

} // namespace
