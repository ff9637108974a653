// Item controls: view levels, structures and sizes, cached widths, separator heights, client-aligned
// items, the large glyph placeholder, hot parts, clicking (menus closed first, pressed meanwhile), the
// glyph cache and hints.
#include <functional>

#include "ItemControlTestSupport.h"
#include "ui/bars/kxBarButtonControls.h"

using namespace barstest;

namespace {

using ItemControls = ItemControlFixture;

// Worked by hand from the rules: the possible levels meet the link's allowed ones unless they have none in
// common; the level gives the structure (an icon only when one is assigned) and the size.
TEST_F(ItemControls, ViewLevelsStructuresAndSizes) {
  const TkxBarItemViewLevels Small{ivlSmallIconWithText};
  const TkxBarItemViewLevels SmallBoth{ivlSmallIconWithText, ivlSmallIcon};
  struct Case {
    bool Icon;
    TkxBarItemViewLevels LinkLevels;
    TkxBarItemViewLevel Level;
    TkxBarItemViewLevels Levels;
    TkxBarItemControlViewStructure Structure;
    TkxBarItemControlViewSize Size;
  } const kCases[] = {
      {false, kxBarAllViewLevels, ivlSmallIconWithText, Small, {cpText}, cvsSmall},
      {true, kxBarAllViewLevels, ivlSmallIconWithText, SmallBoth, {cpIcon, cpText}, cvsSmall},
      {true, kxBarAllViewLevels, ivlSmallIcon, SmallBoth, {cpIcon}, cvsSmall},
      {true, {ivlSmallIcon}, ivlSmallIcon, {ivlSmallIcon}, {cpIcon}, cvsSmall},
      // Nothing in common: the possible levels stand.
      {true, {ivlLargeIconWithText}, ivlSmallIconWithText, SmallBoth, {cpIcon, cpText}, cvsSmall},
      // The default level takes the class's default structure (none for the base) and size.
      {true, kxBarAllViewLevels, ivlDefault, SmallBoth, {}, cvsSmall},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(&C - kCases);
    TGlyphControl::Glyph = C.Icon ? SmallGlyph() : nullptr;
    TkxBarItemLink* L = AddLink(Toolbar, Item(Named(u"B", &C - kCases).c_str()));
    L->SetViewLevels(C.LinkLevels);
    auto* Ctl = ControlOf(L);
    EXPECT_TRUE(Ctl->GetViewLevels() == C.Levels);
    Ctl->SetViewLevel(C.Level);
    EXPECT_TRUE(Ctl->GetViewStructure() == C.Structure);
    EXPECT_EQ(Ctl->GetViewSize(), C.Size);
    Reset();
  }
}

TEST_F(ItemControls, DefaultSizeFollowsLargeIcons) {
  Toolbar->SetPainter(Painter<TkxBarPainter>());
  auto* Ctl = ControlOf(AddLink(Toolbar, Item(u"B")));
  EXPECT_EQ(Ctl->GetDefaultViewSize(), cvsSmall);
  Manager->SetLargeIcons(true);
  EXPECT_EQ(Ctl->GetDefaultViewSize(), cvsMedium);
}

// A level outside the allowed ones is refused, for a width and for the level itself; widths per level are
// worked out once, until the record forgets them.
TEST_F(ItemControls, WidthsPerLevelAreCheckedAndKept) {
  Toolbar->SetPainter(Painter<TkxBarPainter>());
  Toolbar->FTextSize = 20;
  TGlyphControl::Glyph = nullptr;
  TkxBarItem* B = Item(u"B", u"Wide caption");
  auto* Ctl = ControlOf(AddLink(Toolbar, B));
  TkxBarItemControlViewInfo* VI = Ctl->ViewInfo();
  for (TkxBarItemViewLevel Bad : {ivlSmallIcon, ivlLargeIconWithText, ivlControlOnly}) {
    SCOPED_TRACE(static_cast<int>(Bad));
    try {
      VI->GetWidth(Bad);
      ADD_FAILURE() << "no error";
    } catch (EkxException& E) {
      EXPECT_EQ(E.Message(), u"The level is not allowed");
    }
    EXPECT_THROW(VI->SetViewLevel(Bad), EkxException);
  }
  const Integer Wide = VI->GetWidth(ivlSmallIconWithText);
  EXPECT_GT(Wide, 0);
  EXPECT_EQ(VI->ViewLevel(), ivlDefault); // the level is given back after measuring
  B->SetCaption(u"W");
  Ctl->CalcDrawParams(true);
  EXPECT_EQ(VI->GetWidth(ivlSmallIconWithText), Wide);
  Ctl->ResetCachedValues(true);
  EXPECT_LT(VI->GetWidth(ivlSmallIconWithText), Wide);
}

TEST_F(ItemControls, ClassWithoutPossibleLevelsIsAnError) {
  RegkxItemList()->SetItemControlClass(TkxBarButton::StaticClass(), TNoLevelsControl::StaticClass());
  TkxBarItemLink* L = Toolbar->Links->Add(Item(u"B"));
  try {
    L->CreateControl();
    ADD_FAILURE() << "no error";
  } catch (EkxException& E) {
    EXPECT_EQ(E.Message(), u"TNoLevelsControl.GetPossibleViewLevels = []");
  }
}

// A separator with a caption in a menu: once the separator size plus the text height as the first visible
// link, twice the size plus the text height further down; without a caption the begin-group gap.
TEST_F(ItemControls, SeparatorHeights) {
  struct Case {
    bool ShowCaption;
    bool First;
    Integer Height;
  } const kCases[] = {
      // The base painter's separator is 2 pixels.
      {true, true, 2 + 20},
      {true, false, 2 * 2 + 20},
      {false, true, 7},
      {false, false, 7},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(&C - kCases);
    Menu->SetPainter(Painter<TkxBarPainter>());
    Menu->FTextSize = 20;
    Menu->BeginGroupSize = 7;
    const auto N = &C - kCases;
    auto* S = Item<TkxBarSeparator>(Named(u"S", N).c_str(), u"Group");
    S->SetShowCaption(C.ShowCaption);
    std::vector<TkxBarItem*> Items{S, Item(Named(u"After", N).c_str())};
    if (!C.First) Items.insert(Items.begin(), Item(Named(u"Before", N).c_str()));
    auto* Ctl = ControlOf(Fill(Menu, Items)[C.First ? 0 : 1]);
    ASSERT_TRUE(Ctl->InheritsFrom(TkxBarSeparatorControl::StaticClass()));
    EXPECT_EQ(Ctl->Height(), C.Height);
    Reset();
  }
}

// An item aligned to the client on a toolbar that extends such items measures its minimum width (the
// layout stretches it); elsewhere its own width.
TEST_F(ItemControls, ClientAlignedItemMeasuresItsMinimumWidth) {
  Toolbar->SetPainter(Painter<TkxBarPainter>());
  Toolbar->FTextSize = 20;
  Toolbar->AlignControls = true;
  TGlyphControl::Glyph = nullptr;
  TkxBarItem* B = Item(u"B", u"A long caption");
  auto* Ctl = ControlOf(AddLink(Toolbar, B));
  Ctl->SetViewLevel(ivlSmallIconWithText);
  const Integer Own = Ctl->RealWidth();
  ASSERT_GT(Own, 1);
  B->SetAlign(iaClient);
  EXPECT_EQ(Ctl->RealWidth(), 1);
  Toolbar->AlignControls = false; // the bar aligns nothing: left
  EXPECT_EQ(Ctl->RealWidth(), Own);
}

// Without glyph or image a large control reserves 20 x 20 pixels at 96 DPI, scaled; the small size takes
// 16, scaled.
TEST_F(ItemControls, GlyphPlaceholderScalesWithTheScreen) {
  TGlyphControl::Glyph = nullptr;
  auto* Ctl = ControlOf(AddLink(Toolbar, Item(u"B")));
  struct Case {
    int Dpi;
    TSize Large, Small;
  } const kCases[] = {{96, {20, 20}, {16, 16}}, {144, {30, 30}, {24, 24}}};
  for (const Case& C : kCases) {
    paintertest::ScopedDpi Dpi(C.Dpi);
    EXPECT_EQ(Ctl->GetGlyphSize(cvsLarge), C.Large) << C.Dpi;
    EXPECT_EQ(Ctl->GetGlyphSize(cvsSmall), C.Small) << C.Dpi;
  }
  TGlyphControl::Glyph = SmallGlyph(); // an image gives its own size
  EXPECT_EQ(Ctl->GetGlyphSize(cvsLarge), (TSize{12, 10}));
}

// Parts: -1 outside the item, the first part holding the point, 100 inside but on none; a disabled control
// has no hot part at all.
TEST_F(ItemControls, HotPartsAndDisabledControls) {
  TkxBarItem* B = Item(u"B");
  auto* Ctl = ControlOf(AddLink(Toolbar, B));
  Ctl->FBounds = {0, 0, 40, 20};
  Ctl->FParts = {{0, 0, 30, 20}, {30, 0, 36, 20}};
  struct Case {
    TPoint P;
    Integer Part;
  } const kCases[] = {{{-1, 5}, -1}, {{5, 5}, 0}, {{31, 5}, 1}, {{38, 5}, 100}, {{5, 20}, -1}};
  for (const Case& C : kCases) {
    SCOPED_TRACE(&C - kCases);
    EXPECT_EQ(Ctl->FindPartAtPos(C.P), C.Part);
    Ctl->MouseMove({}, C.P.X, C.P.Y);
    EXPECT_EQ(Ctl->HotPartIndex(), C.Part);
  }
  Ctl->MouseEnter({}, 31, 5);
  EXPECT_EQ(Ctl->HotPartIndex(), 1);
  B->SetEnabled(false);
  Ctl->EnabledChanged();
  EXPECT_EQ(Ctl->HotPartIndex(), -1);
  Ctl->MouseMove({}, 5, 5);
  Ctl->SetHotPartIndex(0);
  EXPECT_EQ(Ctl->HotPartIndex(), -1);
}

// A click closes the menus before the item's click runs, and the control looks pressed meanwhile; a
// disabled control does not click.
TEST_F(ItemControls, MenusCloseBeforeTheClick) {
  TkxBarItem* B = Item(u"B");
  auto* Ctl = ControlOf(AddLink(Menu, B));
  B->OnClick = [&](TObject*) { Log.push_back(std::string("click pressed=") + (Ctl->Pressed() ? "1" : "0")); };
  Ctl->Click(true, 0);
  EXPECT_EQ(Log, (std::vector<std::string>{"hideall 2", "click pressed=1"}));
  EXPECT_FALSE(Ctl->Pressed());
  Log.clear();
  B->SetEnabled(false);
  Ctl->Click(true, 0);
  EXPECT_TRUE(Log.empty());
}

// A label cannot be clicked: the menus close, its item's click does not run.
TEST_F(ItemControls, LabelsDoNotClick) {
  auto* Lbl = Item<TkxBarLabel>(u"L");
  bool Clicked = false;
  Lbl->OnClick = [&](TObject*) { Clicked = true; };
  auto* Ctl = ControlOf(AddLink(Menu, Lbl));
  ASSERT_TRUE(Ctl->InheritsFrom(TkxBarCustomStaticControl::StaticClass()));
  Ctl->Click(true, 0);
  EXPECT_FALSE(Clicked);
  EXPECT_FALSE(Ctl->CanSelect());
  Manager->Customizing(true);
  EXPECT_TRUE(Ctl->CanSelect());
  Manager->Customizing(false);
}

// The glyph cache answers for the draw mode and the glyph, or without a glyph for the image list, that it
// was drawn from; the control forgets it when its view size changes.
TEST_F(ItemControls, GlyphCacheKeptPerModeListAndGlyph) {
  TBitmap* G1 = SmallGlyph();
  TBitmap* G2 = OtherGlyph();
  auto* L1 = Images(1);
  auto* L2 = Images(2);
  auto* Cache = New<TkxCachedImageOptions>();
  const TRect R{0, 0, 12, 10};
  EXPECT_FALSE(Cache->IsCached(idmNormal, G1, nullptr));
  Cache->Cache(R, G1, nullptr, -1, idmNormal, clNone, false, true);
  struct Case {
    TgxImageDrawMode Mode;
    TBitmap* Glyph;
    TCustomImageList* Images;
    bool Cached;
  } const kGlyphCases[] = {{idmNormal, G1, nullptr, true},
                           {idmNormal, G1, L1, true}, // a glyph decides alone
                           {idmDisabled, G1, nullptr, false},
                           {idmNormal, G2, nullptr, false},
                           {idmNormal, nullptr, L1, false}}; // without a glyph the list decides
  for (const Case& C : kGlyphCases)
    EXPECT_EQ(Cache->IsCached(C.Mode, C.Glyph, C.Images), C.Cached) << (&C - kGlyphCases);
  Cache->Cache(R, nullptr, L1, 0, idmGrayScale, clNone, false, true);
  const Case kListCases[] = {{idmGrayScale, nullptr, L1, true},
                             {idmGrayScale, nullptr, L2, false},
                             {idmNormal, nullptr, L1, false},
                             {idmGrayScale, G1, L1, false}};
  for (const Case& C : kListCases)
    EXPECT_EQ(Cache->IsCached(C.Mode, C.Glyph, C.Images), C.Cached) << (&C - kListCases);
  EXPECT_EQ(Cache->Glyph()->Width(), 12);
  Cache->Free();

  auto* Ctl = ControlOf(AddLink(Toolbar, Item(u"B")));
  Ctl->CachedImageOptions()->Cache(R, G1, nullptr, -1, idmNormal, clNone, false, true);
  Ctl->SetViewLevel(ivlSmallIconWithText);
  Ctl->CalcDrawParams(false); // same size: kept
  EXPECT_TRUE(Ctl->CachedImageOptions()->IsCached(idmNormal, G1, nullptr));
  Toolbar->SetPainter(Painter<TkxBarPainter>());
  Manager->SetLargeIcons(true);
  Ctl->SetViewLevel(ivlDefault);
  Ctl->CalcDrawParams(false); // medium now
  EXPECT_FALSE(Ctl->CachedImageOptions()->IsCached(idmNormal, G1, nullptr));
}

// A button drawn with the test's glyph or image list.
class TImageButtonControl : public TkxBarButtonControl {
  KX_CLASS(TImageButtonControl, TkxBarButtonControl)
 public:
  TBitmap* GetGlyph() const override { return Glyph; }
  TCustomImageList* GetCurrentImages(TkxBarItemControlViewSize) const override { return Images; }
  static inline TBitmap* Glyph = nullptr;
  static inline TCustomImageList* Images = nullptr;
};

// Every time a picture is drawn from one of these sources.
struct TSourceDraws {
  static inline std::vector<const void*> Sources;
  static inline Integer Count = 0;
  static bool Hook(TCanvas*, TCustomImageList* AImages, Integer, TgxImageDrawMode, const TRect&,
                   TBitmap* AGlyph) {
    for (const void* S : Sources)
      if (S && (S == AGlyph || S == AImages)) ++Count;
    return false;
  }
};

class ButtonFixture : public ItemControlFixture {
 protected:
  void SetUp() override {
    ItemControlFixture::SetUp();
    RegkxItemList()->SetItemControlClass(TkxBarButton::StaticClass(), TImageButtonControl::StaticClass());
    Toolbar->SetPainter(Painter<TkxBarPainter>());
    Toolbar->FTextSize = 20;
    TSourceDraws::Count = 0;
    CustomDrawImageProc = TSourceDraws::Hook;
  }
  void TearDown() override {
    CustomDrawImageProc = nullptr;
    TSourceDraws::Sources.clear();
    TImageButtonControl::Glyph = nullptr;
    TImageButtonControl::Images = nullptr;
    ItemControlFixture::TearDown();
  }
  // A 12 x 10 picture: a red square on fuchsia (the left-bottom pixel, so see-through).
  TBitmap* Picture(COLORREF AInk) {
    TBitmap* B = Bitmap(12, 10);
    RECT All{0, 0, 12, 10}, Ink{3, 2, 9, 8};
    HBRUSH Back = CreateSolidBrush(RGB(255, 0, 255)), Fore = CreateSolidBrush(AInk);
    FillRect(B->Canvas()->Handle(), &All, Back);
    FillRect(B->Canvas()->Handle(), &Ink, Fore);
    DeleteObject(Back);
    DeleteObject(Fore);
    return B;
  }
  TCustomImageList* PictureList() {
    auto* L = New<TImageList>(Form);
    L->SetWidth(12);
    L->SetHeight(10);
    L->AddMasked(Picture(RGB(200, 0, 0)), static_cast<TColor>(RGB(255, 0, 255)));
    L->AddMasked(Picture(RGB(0, 120, 0)), static_cast<TColor>(RGB(255, 0, 255)));
    return L;
  }
  TkxBarItemControl* Button(TkxBarItem* AItem) {
    auto* C = ControlOf(AddLink(Toolbar, AItem));
    C->SetViewLevel(ivlSmallIcon);
    return C;
  }
};

using GlyphCache = ButtonFixture;

// A second paint draws the cached picture, not the source; a new mode, glyph, list or index draws the
// source again; shadowed glyphs and a manager that does not cache glyphs always draw it.
TEST_F(GlyphCache, ASecondPaintReusesTheCachedGlyph) {
  TBitmap* G1 = Picture(RGB(200, 0, 0));
  TBitmap* G2 = Picture(RGB(0, 0, 200));
  TCustomImageList* L1 = PictureList();
  TCustomImageList* L2 = PictureList();
  TSourceDraws::Sources = {G1, G2, L1, L2};
  TkxBarItem* B = Item(u"B");
  TImageButtonControl::Glyph = G1;
  TkxBarItemControl* C = Button(B);
  TSurface S(40, 40);
  struct Step {
    const char* What;
    std::function<void()> Change;
    Integer Draws; // the source draws the paint after the change makes
  } const kSteps[] = {
      {"first paint", [] {}, 1},
      {"second paint", [] {}, 0},
      {"disabled", [&] { B->SetEnabled(false); }, 1},
      {"disabled again", [] {}, 0},
      {"enabled: the cache holds one mode", [&] { B->SetEnabled(true); }, 1},
      {"another glyph", [&] { TImageButtonControl::Glyph = G2; }, 1},
      {"an image list",
       [&] {
         TImageButtonControl::Glyph = nullptr;
         TImageButtonControl::Images = L1;
       },
       1},
      {"the list again", [] {}, 0},
      {"another index of the same list", [&] { B->SetImageIndex(1); }, 1},
      {"another list", [&] { TImageButtonControl::Images = L2; }, 1},
      {"the other list again", [] {}, 0},
      {"the manager stops caching", [&] { Manager->SetCacheGlyphs(false); }, 1},
      {"and draws the source every time", [] {}, 1},
  };
  B->SetImageIndex(0);
  for (const Step& K : kSteps) {
    SCOPED_TRACE(K.What);
    K.Change();
    const Integer Before = TSourceDraws::Count;
    C->Paint(S.Canvas(), {2, 2, 32, 32}, ptHorz);
    EXPECT_EQ(TSourceDraws::Count - Before, K.Draws);
  }
}

// The cached picture lands on the same pixels as the source drawn straight, in each mode it is kept for.
TEST_F(GlyphCache, CachedPicturesMatchTheSourceDrawnStraight) {
  TBitmap* G = Picture(RGB(200, 0, 0));
  TCustomImageList* L = PictureList();
  TImageButtonControl::Glyph = G;
  TkxBarItemControl* C = Button(Item(u"B"));
  const TRect R{4, 6, 16, 16};
  TkxBarGlyphState Disabled, Grayed, Faded;
  Disabled.Enabled = Faded.Enabled = false;
  Faded.Faded = true;
  Grayed.Grayed = true;
  const TkxBarGlyphState kStates[] = {{}, Disabled, Grayed, Faded};
  for (bool UseList : {false, true})
    for (const TkxBarGlyphState& State : kStates) {
      SCOPED_TRACE(std::string(UseList ? "list, mode " : "glyph, mode ") +
                   std::to_string(kxBarGlyphDrawMode(State)));
      TSurface Straight(20, 20), Cached(20, 20);
      TransparentDraw(Straight.DC(), R, UseList ? nullptr : G, UseList ? L : nullptr, 0, State);
      TransparentDraw(Cached.DC(), R, UseList ? nullptr : G, UseList ? L : nullptr, 0, State, C);
      ASSERT_TRUE(C->CachedImageOptions()->IsCached(kxBarGlyphDrawMode(State), UseList ? nullptr : G,
                                                    UseList ? L : nullptr));
      Integer Differ = 0, Ink = 0;
      for (Integer Y = 0; Y < 20; ++Y)
        for (Integer X = 0; X < 20; ++X) {
          Differ += Straight.Px(X, Y) != Cached.Px(X, Y);
          Ink += Straight.Px(X, Y) != kPaper;
        }
      EXPECT_GT(Ink, 0); // the picture was drawn at all
      EXPECT_EQ(Differ, 0) << Straight.Rows({0, 0, 20, 20}, {{kPaper, '.'}}) << "\n"
                           << Cached.Rows({0, 0, 20, 20}, {{kPaper, '.'}});
    }
}

using VerticalToolbar = ButtonFixture;

// The box of the pixels in the text colour.
TRect TextInk(const TSurface& S, const TRect& R) {
  TRect Box{R.Right, R.Bottom, R.Left, R.Top};
  for (Integer Y = R.Top; Y < R.Bottom; ++Y)
    for (Integer X = R.Left; X < R.Right; ++X)
      if (S.Px(X, Y) == GetSysColor(COLOR_BTNTEXT))
        Box = {std::min(Box.Left, X), std::min(Box.Top, Y), std::max(Box.Right, X + 1),
               std::max(Box.Bottom, Y + 1)};
  return Box;
}

// On a vertical toolbar a caption runs down the bar in the bar's font turned a quarter: its ink is taller
// than wide, inside the button, where the same caption across a horizontal toolbar is wider than tall.
TEST_F(VerticalToolbar, CaptionsAreDrawnTurned) {
  TkxBarItem* B = Item(u"B", u"Wide caption");
  struct Result {
    TSize Size;
    TRect Ink;
  } Results[2];
  for (bool Vertical : {false, true}) {
    SCOPED_TRACE(Vertical ? "vertical" : "horizontal");
    Toolbar->Vertical = Vertical;
    Toolbar->UpdateCanvasFont();
    EXPECT_EQ(Toolbar->ActiveCanvas()->Font()->Orientation(), Vertical ? -900 : 0);
    TkxBarItemControl* C = ControlOf(AddLink(Toolbar, B));
    C->SetViewLevel(ivlSmallIconWithText);
    C->CalcDrawParams(true);
    Result& Out = Results[Vertical];
    Out.Size = {C->Width(), C->Height()};
    TSurface S(200, 200);
    const TRect R{10, 10, 10 + Out.Size.cx, 10 + Out.Size.cy};
    C->FBounds = R;
    C->Paint(S.Canvas(), R, Vertical ? ptVert : ptHorz);
    Out.Ink = TextInk(S, {0, 0, 200, 200});
    ASSERT_FALSE(Out.Ink.IsEmpty());
    EXPECT_TRUE(R.Contains(Out.Ink.TopLeft()) && Out.Ink.Right <= R.Right && Out.Ink.Bottom <= R.Bottom);
    Reset();
    Toolbar->SetPainter(Painter<TkxBarPainter>());
    Toolbar->FTextSize = 20;
  }
  EXPECT_GT(Results[0].Ink.Width(), Results[0].Ink.Height());
  EXPECT_GT(Results[1].Ink.Height(), Results[1].Ink.Width());
  // The same text in the same font, a quarter turned: its length runs down the bar (a pixel either way
  // for the turned raster).
  EXPECT_NEAR(Results[1].Ink.Height(), Results[0].Ink.Width(), 1);
  EXPECT_NEAR(Results[1].Ink.Width(), Results[0].Ink.Height(), 1);
}

using SystemMenuItem = ItemControlFixture;
constexpr WPARAM kSmallIcon = 0; // WM_SETICON's small icon

// The item of a maximized document window: its control takes the small-icon size and shows the window's
// small icon; it is never customized or expanded, is selected only outside customization, and a double
// click sends the window its system menu's default command.
TEST_F(SystemMenuItem, DrawsTheWindowsSmallIconAndSendsTheDefaultCommand) {
  const Integer W = GetSystemMetrics(SM_CXSMICON), H = GetSystemMetrics(SM_CYSMICON);
  std::vector<DWORD> Red(static_cast<std::size_t>(W * H), 0x00C80000);
  std::vector<BYTE> Opaque(static_cast<std::size_t>((W + 15) / 16 * 2 * H), 0);
  HBITMAP Mask = CreateBitmap(W, H, 1, 1, Opaque.data());
  HBITMAP Colour = CreateBitmap(W, H, 1, 32, Red.data());
  ICONINFO II{TRUE, 0, 0, Mask, Colour};
  HICON Icon = CreateIconIndirect(&II);
  ASSERT_NE(Icon, nullptr);
  SendMessageW(Form->Handle(), WM_SETICON, kSmallIcon, reinterpret_cast<LPARAM>(Icon));
  Toolbar->SetPainter(Painter<TkxBarPainter>());
  auto* I = New<TSystemMenuSubItem>(Form);
  I->SetMDIChildHandle(Form->Handle());
  auto* C = dynamic_cast<TSystemMenuSubItemControl*>(ControlOf(AddLink(Toolbar, I)));
  ASSERT_NE(C, nullptr);
  EXPECT_EQ(C->Width(), W);
  EXPECT_EQ(C->Height(), H);
  TSurface S(40, 40);
  const TRect R{4, 4, 4 + W, 4 + H};
  C->Paint(S.Canvas(), R, ptHorz);
  EXPECT_EQ(S.Px(4 + W / 2, 4 + H / 2), RGB(200, 0, 0));
  EXPECT_EQ(S.Px(4, 4), RGB(200, 0, 0));
  EXPECT_EQ(S.Px(4 + W, 4 + H), kPaper);
  EXPECT_FALSE(C->CanCustomize());
  EXPECT_FALSE(C->IsExpandable());
  EXPECT_TRUE(C->WantsDblClick());
  EXPECT_TRUE(C->CanSelect());
  Manager->Customizing(true);
  EXPECT_FALSE(C->CanSelect());
  Manager->Customizing(false);
  // The default command of a form's system menu closes it: the form hears it.
  UINT Heard = 0;
  const TWndMethod Old = Form->WindowProc();
  Form->SetWindowProc([&](TMessage& M) {
    if (M.Msg == WM_SYSCOMMAND) {
      Heard = static_cast<UINT>(M.WParam);
      return;
    }
    Old(M);
  });
  const UINT Default = GetMenuDefaultItem(GetSystemMenu(Form->Handle(), FALSE), FALSE, 0);
  ASSERT_NE(Default, static_cast<UINT>(-1));
  C->DblClick();
  Form->SetWindowProc(Old);
  EXPECT_EQ(Heard, Default);
  EXPECT_NE(std::find(Log.begin(), Log.end(), "hideall " + std::to_string(bcrCancel)), Log.end());
  SendMessageW(Form->Handle(), WM_SETICON, kSmallIcon, 0);
  DestroyIcon(Icon);
  DeleteObject(Mask);
  DeleteObject(Colour);
}

// The hint: its short part and the shortcut text; none while the bar has the keyboard; an action may
// refuse it.
TEST_F(ItemControls, HintsAskTheAction) {
  TkxBarItem* B = Item(u"B");
  B->SetHint(u"Save|Saves the file");
  B->SetShortCut(ShortCut(u'S', {ssCtrl}));
  auto* Ctl = ControlOf(AddLink(Toolbar, B));
  bool Cancel = true;
  String H, S;
  EXPECT_TRUE(Ctl->DoHint(Cancel, H, S));
  EXPECT_FALSE(Cancel);
  EXPECT_EQ(H, u"Save");
  EXPECT_EQ(S, u" (Ctrl+S)");
  EXPECT_TRUE(Ctl->HasHint());

  Toolbar->FIsActive = true;
  EXPECT_FALSE(Ctl->DoHint(Cancel, H, S));
  EXPECT_FALSE(Cancel);
  EXPECT_TRUE(H.empty());
  Toolbar->FIsActive = false;

  auto* A = New<TAction>(Form);
  A->OnHint = [](String& AHint, bool& CanShow) {
    AHint = u"changed";
    CanShow = false;
  };
  B->SetAction(A);
  B->SetHint(u"Save");
  EXPECT_FALSE(Ctl->DoHint(Cancel, H, S));
  EXPECT_TRUE(Cancel);
  A->OnHint = [](String& AHint, bool& CanShow) {
    AHint = u"changed";
    CanShow = true;
  };
  EXPECT_TRUE(Ctl->DoHint(Cancel, H, S));
  EXPECT_EQ(H, u"changed");
}

} // namespace
