// Toolbar layout and sizing: controls placed in one row or wrapped, aligned items, separators, the least
// and largest sizes, the sizes for a width or a height (recent links item by item, the height search),
// the track sizes and a drop on a row's empty end. Item controls of fixed sizes on a toolbar window in a
// headless form; every expected value below is worked out by hand from the sizes in each case.
#include <map>
#include <string>
#include <vector>

#include "BarsTestSupport.h"
#include "ui/bars/kxBarDockControl.h"
#include "ui/bars/kxBarItemControl.h"
#include "ui/bars/kxBarPainter.h"
#include "ui/bars/kxBarToolbar.h"
#include "ui/bars/kxBarToolbarLayout.h"

using namespace barstest;

namespace {

struct TControlSize {
  Integer Width = 0, Height = 0, MinWidth = 1;
  bool Customizable = true;
};

std::map<String, TControlSize>& Sizes() {
  static std::map<String, TControlSize> S;
  return S;
}

// An item control of the size its item's caption is given in Sizes().
class TSizedControl : public TkxBarItemControl {
  KX_CLASS(TSizedControl, TkxBarItemControl)
 public:
  Integer GetDefaultWidth() override { return Given().Width; }
  Integer GetDefaultHeight() override { return Given().Height; }
  Integer GetMinWidth() override { return Given().MinWidth; }
  bool CanCustomize() override { return Given().Customizable; }

 private:
  TControlSize Given() const { return Item() ? Sizes()[Item()->Caption()] : TControlSize{}; }
};

// The mark and the MDI buttons as the test sets them; every item may be aligned (its own Align decides).
class TLayoutToolbar : public TkxBarControl {
  KX_CLASS(TLayoutToolbar, TkxBarControl)
 public:
  bool MarkExists() const override { return Mark; }
  bool MDIButtonsOnBar() const override { return MDI; }
  bool CanAlignControl(TkxBarItemControl*) const override { return true; }
  bool Mark = false;
  bool MDI = false;
};

// Fixed non-client borders: docked 11 x 4, floating 6 x 23; a 14-pixel close button.
class TLayoutPainter : public TkxBarPainter {
  KX_CLASS(TLayoutPainter, TkxBarPainter)
 public:
  TRect GetToolbarContentOffsets(TkxBar*, TkxBarDockingStyle AStyle, bool) override {
    return AStyle == dsNone ? TRect{3, 20, 3, 3} : TRect{9, 2, 2, 2};
  }
  TSize BarCloseButtonSize() override { return {14, 14}; }
};

// One item: its name, size, and whether it begins a group and how it is aligned.
struct TItem {
  const char16_t* Name;
  Integer Width, Height;
  bool Group = false;
  TkxBarItemAlign Align = iaLeft;
  Integer MinWidth = 1;
  bool Customizable = true;
};

class ToolbarLayout : public BarsFixture {
 protected:
  void SetUp() override {
    BarsFixture::SetUp();
    for (Integer I = 0; I < RegkxItemList()->Count(); ++I)
      RegkxItemList()->SetItemControlClass(RegkxItemList()->ItemClass(I), TSizedControl::StaticClass());
    Sizes().clear();
    Form->SetBounds(100, 100, 600, 400);
    Form->Show();
    Painter = New<TLayoutPainter>(NativeUInt{0});
  }
  void TearDown() override {
    for (TkxBarControl* C : Toolbars) {
      if (C->Bar()) C->Bar()->SetControl(nullptr);
      C->Free();
    }
    Toolbars.clear();
    BarsFixture::TearDown();
    Painter->Free();
  }

  // A toolbar docked at AStyle (floating for dsNone) with a client area of AWidth x AHeight.
  TLayoutToolbar* Make(TkxBarDockingStyle AStyle, Integer AWidth, Integer AHeight, std::vector<TItem> AItems,
                       bool AMultiLine = false) {
    TkxBar* B = Bar(u"Tools");
    B->SetDockingStyle(AStyle);
    B->SetMultiLine(AMultiLine);
    for (const TItem& I : AItems) {
      Sizes()[I.Name] = {I.Width, I.Height, I.MinWidth, I.Customizable};
      const String Unique = String(I.Name) + u"_" + IntToStr(++ItemCount);
      TkxBarButton* Button = Item(Unique.c_str(), I.Name);
      Button->SetAlign(I.Align);
      B->ItemLinks()->Add(Button)->SetBeginGroup(I.Group);
    }
    auto* C = New<TLayoutToolbar>(Manager);
    Toolbars.push_back(C);
    C->SetBar(B);
    B->SetControl(C);
    C->SetPainter(Painter);
    C->SetParent(Form);
    C->SetVisible(true);
    C->HandleNeeded();
    Resize(C, AWidth, AHeight);
    C->CreateControls();
    return C;
  }
  static void Resize(TkxBarControl* C, Integer AWidth, Integer AHeight) {
    C->SetClientWidth(AWidth);
    C->SetClientHeight(AHeight);
  }

  static TkxBarItemControl* ControlOf(TkxBarItemLink* L) {
    return dynamic_cast<TkxBarItemControl*>(L->Control());
  }
  static std::string Name(TkxBarItemLink* L) {
    std::string S;
    for (char16_t Ch : L->Item()->Caption())
      S += static_cast<char>(Ch);
    return S;
  }
  static std::string Captions(const std::vector<TkxBarItemLink*>& ALinks) {
    std::string S;
    for (TkxBarItemLink* L : ALinks)
      S += (S.empty() ? "" : " ") + Name(L);
    return S;
  }
  static std::string Rect(const TRect& R) {
    return "[" + std::to_string(R.Left) + "," + std::to_string(R.Top) + "," + std::to_string(R.Right) + "," +
           std::to_string(R.Bottom) + "]";
  }
  // Each link in collection order: its name, its rectangle ("-" when it has none) and "*" when its
  // control ends a row.
  static std::string Placed(TkxBarControl* C) {
    std::string S;
    for (Integer I = 0; I < C->ItemLinks()->Count(); ++I) {
      TkxBarItemLink* L = C->ItemLinks()->Items(I);
      TkxBarItemControl* Control = ControlOf(L);
      if (!S.empty()) S += ' ';
      S += Name(L);
      S += !Control || Control->FBounds.IsEmpty() ? std::string("-") : Rect(Control->FBounds);
      if (Control && Control->FLastInRow) S += '*';
    }
    return S;
  }
  static std::string Separators(TkxBarControl* C) {
    std::string S;
    for (Integer I = 0; I < C->ViewInfo()->SeparatorCount(); ++I) {
      const TkxBarItemSeparatorInfo Info = C->ViewInfo()->SeparatorInfos(I);
      if (!S.empty()) S += ' ';
      S += (Info.Kind == skHorizontal ? "h" : "v") + Rect(Info.Bounds);
    }
    return S;
  }
  static std::string SizeText(const TSize& S) { return std::to_string(S.cx) + "x" + std::to_string(S.cy); }
  // Sized for a client width (or height), given that size and laid out again, as a window would be.
  std::string SizedAndPlaced(TkxBarControl* C, Integer AValue, bool AByHeight = false) {
    TSize S;
    if (AByHeight)
      C->GetSizeForHeight(C->DockingStyle(), AValue, S, false);
    else
      C->GetSizeForWidth(C->DockingStyle(), AValue, S);
    Resize(C, S.cx, S.cy);
    C->CalcLayout();
    return SizeText(S) + " " + Placed(C);
  }

  TLayoutPainter* Painter = nullptr;
  Integer ItemCount = 0;
  std::vector<TkxBarControl*> Toolbars;
};

TEST(ToolbarReverseSize, ReadsAlongAndAcrossByOrientation) {
  TReverseSize H(false, {30, 20}), V(true, {30, 20});
  EXPECT_EQ(30, H.X());
  EXPECT_EQ(20, H.Y());
  EXPECT_EQ(20, V.X());
  EXPECT_EQ(30, V.Y());
  V.SetX(50); // the height of a vertical size
  EXPECT_EQ(30, V.Size().cx);
  EXPECT_EQ(50, V.Size().cy);
  EXPECT_EQ(50, GetSize(40, 50, true).cx);
  EXPECT_EQ(40, GetSize(40, 50, false).cx);
}

// One row: the first item always shows, the first that does not fit ends the row and hides the rest;
// the mark and the MDI buttons shorten the row; items are centred across it.
TEST_F(ToolbarLayout, SingleLineRowsEndAtTheFirstItemThatDoesNotFit) {
  struct Case {
    const char* Name;
    TkxBarDockingStyle Style;
    Integer Width, Height;
    std::vector<TItem> Items;
    bool Mark, MDI;
    const char* Expected;
  };
  const Case kCases[] = {
      {"first item longer than the room",
       dsTop,
       40,
       22,
       {{u"A", 50, 22}, {u"B", 20, 22}},
       false,
       false,
       "A[0,0,50,22]* B-"},
      {"an exact fit",
       dsTop,
       80,
       22,
       {{u"A", 30, 22}, {u"B", 20, 16}, {u"C", 30, 22}},
       false,
       false,
       "A[0,0,30,22] B[30,3,50,19] C[50,0,80,22]*"},
      {"one pixel over",
       dsTop,
       80,
       22,
       {{u"A", 30, 22}, {u"B", 20, 16}, {u"C", 31, 22}},
       false,
       false,
       "A[0,0,30,22] B[30,3,50,19]* C-"},
      {"a group gap",
       dsTop,
       100,
       22,
       {{u"A", 30, 22}, {u"B", 30, 22, true}},
       false,
       false,
       "A[0,0,30,22] B[36,0,66,22]*"},
      {"a group gap that does not fit",
       dsTop,
       65,
       22,
       {{u"A", 30, 22}, {u"B", 30, 22, true}},
       false,
       false,
       "A[0,0,30,22]* B-"},
      {"the mark's room",
       dsTop,
       80,
       22,
       {{u"A", 30, 22}, {u"B", 30, 22}, {u"C", 10, 22}},
       true,
       false,
       "A[0,0,30,22] B[30,0,60,22]* C-"},
      {"the MDI buttons' room",
       dsTop,
       80,
       22,
       {{u"A", 30, 22}, {u"B", 30, 22}, {u"C", 5, 22}},
       false,
       true,
       "A[0,0,30,22] B[30,0,60,22]* C-"},
      {"vertical",
       dsLeft,
       22,
       60,
       {{u"A", 22, 20}, {u"B", 16, 20}, {u"C", 22, 25}},
       false,
       false,
       "A[0,0,22,20] B[3,20,19,40]* C-"},
  };
  for (const Case& K : kCases) {
    SCOPED_TRACE(K.Name);
    TLayoutToolbar* C = Make(K.Style, K.Width, K.Height, K.Items);
    C->Mark = K.Mark;
    C->FMarkSize = 11;
    C->MDI = K.MDI;
    C->FMDIButtonWidth = 16;
    C->FMDIButtonHeight = 14;
    C->CalcLayout();
    EXPECT_EQ(K.Expected, Placed(C));
    EXPECT_FALSE(C->FTruncated);
  }
}

// Aligned items: centred in the rest of the row, ended at its end (hiding what follows, which truncates
// the toolbar), or stretched to it but never below the control's least width.
TEST_F(ToolbarLayout, AlignedItemsTakeTheRestOfTheRow) {
  struct Case {
    const char* Name;
    Integer Width;
    std::vector<TItem> Items;
    const char* Expected;
    bool Truncated;
  };
  const Case kCases[] = {
      {"right, then hiding the rest",
       200,
       {{u"A", 30, 22}, {u"B", 40, 22, false, iaRight}, {u"C", 20, 22}},
       "A[0,0,30,22] B[160,0,200,22]* C-",
       true},
      {"right, last",
       200,
       {{u"A", 30, 22}, {u"B", 40, 22, false, iaRight}},
       "A[0,0,30,22] B[160,0,200,22]*",
       false},
      {"centre",
       200,
       {{u"A", 30, 22}, {u"B", 40, 22, false, iaCenter}},
       "A[0,0,30,22] B[95,0,135,22]*",
       false},
      // A client-aligned control measures itself at its least width (20) and is stretched.
      {"client",
       200,
       {{u"A", 30, 22}, {u"B", 40, 22, false, iaClient, 20}},
       "A[0,0,30,22] B[30,0,200,22]*",
       false},
      {"client below its least width", 15, {{u"B", 40, 22, false, iaClient, 20}}, "B[0,0,20,22]*", false},
  };
  for (const Case& K : kCases) {
    SCOPED_TRACE(K.Name);
    TLayoutToolbar* C = Make(dsTop, K.Width, 22, K.Items);
    C->CalcLayout();
    EXPECT_EQ(K.Expected, Placed(C));
    EXPECT_EQ(K.Truncated, C->FTruncated);
  }
}

// Wrapped rows (floating): an overflowing row gives its whole last group to the next row; a row without
// a group start breaks before the overflowing item and then again at the next group start; a group
// start gap lies between the rows; vertical rows stack from the right edge.
TEST_F(ToolbarLayout, WrappedRowsMoveTheLastGroupWhole) {
  struct Case {
    const char* Name;
    TkxBarDockingStyle Style;
    Integer Value;
    std::vector<TItem> Items;
    const char* Expected;
    const char* Separators;
  };
  const Case kCases[] = {
      {"the last group moves",
       dsNone,
       100,
       {{u"A", 30, 20}, {u"B", 30, 20, true}, {u"C", 30, 20}, {u"D", 30, 20}},
       "90x46 A[0,0,30,20]* B[0,26,30,46] C[30,26,60,46] D[60,26,90,46]*",
       "h[0,20,90,26]"},
      {"no group: break, then again at the group start",
       dsNone,
       70,
       {{u"A", 30, 20}, {u"B", 30, 20}, {u"C", 30, 20}, {u"D", 20, 20, true}, {u"E", 10, 20}},
       "60x66 A[0,0,30,20] B[30,0,60,20]* C[0,20,30,40]* D[0,46,20,66] E[20,46,30,66]*",
       "h[0,40,60,46]"},
      {"rows centred across",
       dsNone,
       200,
       {{u"A", 30, 20}, {u"B", 30, 14}, {u"C", 30, 10, true}},
       "96x20 A[0,0,30,20] B[30,3,60,17] C[66,5,96,15]*",
       "v[60,0,66,20]"},
      {"at least 51 wide",
       dsNone,
       10,
       {{u"A", 30, 20}, {u"B", 30, 20}},
       "51x40 A[0,0,30,20]* B[0,20,30,40]*",
       ""},
  };
  for (const Case& K : kCases) {
    SCOPED_TRACE(K.Name);
    TLayoutToolbar* C = Make(K.Style, 10, 10, K.Items);
    EXPECT_EQ(K.Expected, SizedAndPlaced(C, K.Value));
    EXPECT_EQ(K.Separators, Separators(C));
  }
}

TEST_F(ToolbarLayout, VerticalRowsStackFromTheRightEdge) {
  TLayoutToolbar* C = Make(dsLeft, 10, 10, {{u"A", 22, 20}, {u"B", 22, 20}, {u"C", 22, 20, true}}, true);
  EXPECT_EQ("50x40 A[28,0,50,20] B[28,20,50,40]* C[0,0,22,20]*", SizedAndPlaced(C, 50, true));
  EXPECT_EQ("v[22,0,28,40]", Separators(C));
}

// Separators on a single row: a line before the item across the row, or above it on a vertical toolbar.
TEST_F(ToolbarLayout, SeparatorsSpanTheRow) {
  TLayoutToolbar* H = Make(dsTop, 100, 22, {{u"A", 30, 22}, {u"B", 30, 16, true}});
  H->CalcLayout();
  EXPECT_EQ("A[0,0,30,22] B[36,3,66,19]*", Placed(H));
  EXPECT_EQ("v[30,0,36,22]", Separators(H));
  TLayoutToolbar* V = Make(dsLeft, 22, 100, {{u"A", 22, 20}, {u"B", 16, 20, true}});
  V->CalcLayout();
  EXPECT_EQ("A[0,0,22,20] B[3,26,19,46]*", Placed(V));
  EXPECT_EQ("h[0,20,22,26]", Separators(V));
}

// The MDI buttons of a wrapped toolbar close the last row when they fit, else take a row of their own
// (buttons 16 x 14; on a vertical toolbar they lie turned, 14 across).
TEST_F(ToolbarLayout, MDIButtonsCloseTheLastRowOrTakeOneOfTheirOwn) {
  struct Case {
    TkxBarDockingStyle Style;
    Integer Value; // a width, a height on a vertical toolbar
    const char* Expected;
    bool OwnRow;
    TRect Close; // the close button (the only one without a maximized child), 16 along and 14 across
    bool ThirdItem = false;
  };
  const Case kCases[] = {
      {dsNone, 80, "76x20", false, {60, 3, 76, 17}},
      {dsNone, 76, "76x20", false, {60, 3, 76, 17}},
      // Against the bottom edge, in the row of their own.
      {dsNone, 75, "60x34", true, {44, 20, 60, 34}},
      // Closing the second of two rows: centred in that row, not across the whole toolbar.
      {dsNone, 76, "60x40", false, {44, 23, 60, 37}, true},
      {dsLeft, 60, "22x54", false, {4, 38, 18, 54}},
      // Against the left edge: the rows of a vertical toolbar run leftwards.
      {dsLeft, 50, "36x40", true, {0, 24, 14, 40}},
  };
  for (const Case& K : kCases) {
    SCOPED_TRACE(std::to_string(K.Style) + " " + std::to_string(K.Value));
    const bool Vertical = K.Style == dsLeft;
    const TItem Item{u"A", Vertical ? 22 : 30, 20};
    std::vector<TItem> Items{Item, {u"B", Item.Width, 20}};
    if (K.ThirdItem) Items.push_back({u"C", Item.Width, 20});
    TLayoutToolbar* C = Make(K.Style, 10, 10, Items, true);
    C->MDI = true;
    C->FMDIButtonWidth = 16;
    C->FMDIButtonHeight = 14;
    TSize S;
    if (Vertical)
      C->GetSizeForHeight(K.Style, K.Value, S, false);
    else
      C->GetSizeForWidth(K.Style, K.Value, S);
    EXPECT_EQ(K.Expected, SizeText(S));
    Resize(C, S.cx, S.cy);
    C->CalcLayout();
    EXPECT_EQ(K.OwnRow, C->MDIButtonsInOwnRow());
    EXPECT_EQ(C->RectMDI(mdibClose), K.Close);
  }
}

// Least and largest sizes of a toolbar docked at the top with items 30 x 22, 40 x 16 (beginning a group)
// and 20 x 24 and an 11-pixel mark; of empty toolbars; of a floating one.
TEST_F(ToolbarLayout, LeastAndLargestSizes) {
  TLayoutToolbar* C = Make(dsTop, 200, 24, {{u"A", 30, 22}, {u"B", 40, 16, true}, {u"C", 20, 24}});
  C->Mark = true;
  C->FMarkSize = 11;
  struct Case {
    const char* Name;
    Integer Got, Expected;
  };
  TLayoutToolbar* Empty = Make(dsTop, 100, 22, {});
  TLayoutToolbar* EmptyFloating = Make(dsNone, 100, 22, {});
  TLayoutToolbar* MarkedFloating = Make(dsNone, 100, 22, {});
  MarkedFloating->Mark = true;
  MarkedFloating->FMarkSize = 40;
  const Case kCases[] = {
      {"min width: the first item and the mark", C->GetMinWidth(dsTop), 41},
      {"min height: the highest item", C->GetMinHeight(dsTop), 24},
      {"max width: all items, the gap and the mark", C->GetMaxWidth(dsTop), 107},
      {"max height: the highest item", C->GetMaxHeight(dsTop), 24},
      {"min width docked left: the widest item and the mark", C->GetMinWidth(dsLeft), 51},
      {"max height docked left: all items and the gap", C->GetMaxHeight(dsLeft), 68},
      {"empty, docked: a button wide", Empty->GetMinWidth(dsTop), 23},
      {"empty, docked: a button high", Empty->GetMinHeight(dsTop), 22},
      {"empty, floating: 51", EmptyFloating->GetMinWidth(dsNone), 51},
      {"floating: mark and close button past 51", MarkedFloating->GetMinWidth(dsNone), 54},
  };
  for (const Case& K : kCases) {
    SCOPED_TRACE(K.Name);
    EXPECT_EQ(K.Expected, K.Got);
  }
}

// In touch mode the least sizes are at least a touchable 27 pixels; larger ones stay.
TEST_F(ToolbarLayout, TouchModeRaisesTheLeastSizes) {
  const bool Saved = gxIsTouchModeEnabled;
  gxIsTouchModeEnabled = true;
  TLayoutToolbar* Empty = Make(dsTop, 100, 22, {});
  TLayoutToolbar* Wide = Make(dsTop, 100, 40, {{u"A", 30, 40}});
  EXPECT_EQ(27, Empty->GetMinWidth(dsTop));
  EXPECT_EQ(27, Empty->GetMinHeight(dsTop));
  EXPECT_EQ(30, Wide->GetMinWidth(dsTop));
  EXPECT_EQ(40, Wide->GetMinHeight(dsTop));
  gxIsTouchModeEnabled = Saved;
}

// A single-line toolbar given a width shows as many recent links as fit, counted item by item in recent
// order (the links shown keep collection order); all of them when they all fit.
TEST_F(ToolbarLayout, SingleLineSizeGrowsTheRecentCountItemByItem) {
  struct Case {
    Integer Width;
    const char* Expected;
    Integer RecentCount;
    const char* Visible;
  };
  const Case kCases[] = {
      {70, "60x22", 2, "A C"},
      {119, "60x22", 2, "A C"},
      {120, "120x22", -1, "A B C"},
      {10, "30x22", 1, "C"},
  };
  for (const Case& K : kCases) {
    SCOPED_TRACE(K.Width);
    TLayoutToolbar* C = Make(dsTop, 10, 22, {{u"A", 30, 22}, {u"B", 60, 22}, {u"C", 30, 22}});
    C->ItemLinks()->Items(2)->SetRecentIndex(0); // recent order C, A, B
    TSize S;
    C->GetSizeForWidth(dsTop, K.Width, S);
    EXPECT_EQ(K.Expected, SizeText(S));
    EXPECT_EQ(K.RecentCount, C->ItemLinks()->RecentItemCount());
    EXPECT_EQ(K.Visible, Captions(C->ItemLinks()->VisibleItems()));
  }
}

// A floating toolbar given a height is shortened pixel by pixel until it is as high; AExact gives the last
// size below the height. A height no layout reaches gives the tallest layout (the length stops changing).
TEST_F(ToolbarLayout, HeightSearchEndsWhenTheLengthStopsChanging) {
  struct Case {
    Integer Height;
    bool Exact;
    const char* Expected;
  };
  const Case kCases[] = {
      {20, false, "120x20"}, {40, false, "90x40"}, {40, true, "120x20"},
      {70, false, "51x80"},  {70, true, "60x40"},  {500, false, "51x80"},
  };
  for (const Case& K : kCases) {
    SCOPED_TRACE(std::to_string(K.Height) + (K.Exact ? " exact" : ""));
    TLayoutToolbar* C =
        Make(dsNone, 10, 10, {{u"A", 30, 20}, {u"B", 30, 20}, {u"C", 30, 20}, {u"D", 30, 20}});
    TSize S;
    C->GetSizeForHeight(dsNone, K.Height, S, K.Exact);
    EXPECT_EQ(K.Expected, SizeText(S));
  }
}

// Track sizes: the largest length given to the toolbar, plus the frame for that docking style; a floating
// toolbar wraps at its bar's floating width. The recent count the search found is given back.
TEST_F(ToolbarLayout, TrackSizesAddTheFrameOfEachStyle) {
  TLayoutToolbar* Top = Make(dsTop, 10, 22, {{u"A", 30, 22}, {u"B", 40, 22}, {u"C", 20, 22}});
  TSize S;
  Top->ItemLinks()->SetRecentItemCount(1);
  Top->GetTrackSize(dsTop, S);
  EXPECT_EQ("101x26", SizeText(S));
  EXPECT_EQ(1, Top->ItemLinks()->RecentItemCount());

  // A whole-row bar spans its dock: the dock's client width less the frame is its length.
  Form->SetClientWidth(500);
  TLayoutToolbar* Whole = Make(dsTop, 10, 22, {{u"A", 30, 22}, {u"B", 40, 22}, {u"C", 20, 22}});
  Whole->Bar()->SetWholeRow(true);
  ASSERT_EQ(500, Manager->Bars()->DockControls(dsTop)->ClientWidth());
  Whole->GetTrackSize(dsTop, S);
  EXPECT_EQ("500x26", SizeText(S));

  TLayoutToolbar* Left = Make(dsLeft, 22, 10, {{u"A", 22, 20}, {u"B", 22, 30}});
  Left->GetTrackSize(dsLeft, S);
  EXPECT_EQ("33x54", SizeText(S));

  TLayoutToolbar* Floating = Make(dsNone, 10, 10, {{u"A", 30, 20}, {u"B", 30, 20}, {u"C", 30, 20}});
  Floating->Bar()->SetFloatClientWidth(70);
  Floating->GetTrackSize(dsNone, S);
  EXPECT_EQ("66x63", SizeText(S));

  // Docked at the top or the left, the floating size is the one it takes once floating: wrapped rows at
  // the floating width with the floating frame.
  for (TkxBarDockingStyle Style : {dsTop, dsLeft}) {
    TLayoutToolbar* Docked = Make(Style, 10, 10, {{u"A", 30, 20}, {u"B", 30, 20}, {u"C", 30, 20}});
    Docked->Bar()->SetFloatClientWidth(70);
    Docked->GetTrackSize(dsNone, S);
    EXPECT_EQ("66x63", SizeText(S));
    EXPECT_EQ(-1, Docked->ItemLinks()->RecentItemCount());
  }
}

// A point over no customizable control drops at the row's last control, or, before it, at the first
// customizable control of the row (at the last one itself when that is centred or right-aligned).
TEST_F(ToolbarLayout, ADropOnARowsEmptyEndGoesToItsLastOrFirstItem) {
  struct Case {
    const char* Name;
    std::vector<TItem> Items;
    TPoint P;
    const char* Link;
    bool Before;
  };
  const Case kCases[] = {
      {"past the row's end", {{u"A", 30, 22}, {u"B", 30, 22}}, {150, 10}, "B", false},
      {"over a control that cannot be customized",
       {{u"A", 30, 22}, {u"B", 30, 22, false, iaLeft, 1, false}, {u"C", 30, 22}},
       {45, 10},
       "A",
       true},
      {"before a right-aligned last item",
       {{u"A", 30, 22}, {u"B", 30, 22, false, iaRight}},
       {100, 10},
       "B",
       true},
      {"outside the client area", {{u"A", 30, 22}}, {250, 10}, "none", false},
  };
  for (const Case& K : kCases) {
    SCOPED_TRACE(K.Name);
    TLayoutToolbar* C = Make(dsTop, 200, 22, K.Items);
    C->CalcLayout();
    TkxBarItemLink* Link = nullptr;
    bool OverSeparator = false, Before = false, Vertical = false;
    C->CalcDragOverParameters(K.P, Link, OverSeparator, Before, Vertical);
    EXPECT_EQ(K.Link, Link ? Name(Link) : std::string("none"));
    EXPECT_EQ(K.Before, Before);
  }
}

TEST_F(ToolbarLayout, ADropOnAWrappedRowsEndGoesToThatRow) {
  TLayoutToolbar* C = Make(dsNone, 10, 10, {{u"A", 30, 20}, {u"B", 30, 20}, {u"C", 30, 20}});
  EXPECT_EQ("60x40 A[0,0,30,20] B[30,0,60,20]* C[0,20,30,40]*", SizedAndPlaced(C, 60));
  TkxBarItemLink* Link = nullptr;
  bool OverSeparator = false, Before = false, Vertical = false;
  C->CalcDragOverParameters({45, 30}, Link, OverSeparator, Before, Vertical);
  ASSERT_NE(nullptr, Link);
  EXPECT_EQ("C", Name(Link));
  EXPECT_FALSE(Before);
}

TEST_F(ToolbarLayout, TheMoveCursorShowsOverTheGripOfADockedToolbar) {
  struct Case {
    TkxBarDockingStyle Style;
    TkxBarBorderStyle Border;
    TRect Expected;
  };
  const Case kCases[] = {{dsTop, bbsSingle, {-100, -100, 0, 100}},
                         {dsLeft, bbsSingle, {-100, -100, 100, 0}},
                         {dsNone, bbsSingle, {}},
                         {dsTop, bbsNone, {}}};
  for (const Case& K : kCases) {
    TLayoutToolbar* C = Make(K.Style, 50, 50, {});
    C->Bar()->SetBorderStyle(K.Border);
    TRect R{1, 1, 1, 1};
    C->GetSizeAllCursorBounds(R);
    EXPECT_EQ(Rect(K.Expected), Rect(R));
  }
}

} // namespace
