// The painter base's header, footer, indicator, filter and view elements: header layout by neighbours and
// its metrics, pressed cells, header-control sections in every state, sorting marks, footer borders,
// indicator glyphs and the customization mark, the filter smart tag, view records, what each element
// hands on to the other families, and a golden sheet of them all.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/ImgList.h"
#include "tests/ui/skins/PainterTestSupport.h"
#include "ui/foundation/kxCoreGraphics.h"
#include "ui/skins/gxLookAndFeelPainters.h"
#include "ui/skins/gxLookAndFeelPaintersResources.h"
#include "ui/skins/gxLookAndFeels.h"

namespace {

using paintertest::Rgb;
using paintertest::Surface;

// The four colours differ from one another, so Picture, Count and BoxOf can tell an untouched
// pixel, a filled one and a text pixel apart by value alone. A new colour must keep that up.
constexpr TColor kBack = TColor(0x00FF00);  // the surface before drawing
constexpr TColor kFill = TColor(0x80FFFF);  // a cell's background
constexpr TColor kInk = TColor(0x800000);   // a cell's text
constexpr TColor kOther = TColor(0x0000FF); // a second colour

// A painter that draws header borders of a given width and draws a border shared with a left neighbour
// only once (the neighbour's right border), as painters with flat shared borders do.
class TBorderedPainter : public TgxCustomLookAndFeelPainter {
  KX_CLASS(TBorderedPainter, TgxCustomLookAndFeelPainter)
 public:
  // Changed between cases by the tests, so one painter object serves every border width.
  // HeaderBorderSize reports it and DrawHeaderBorder draws with it, which keeps layout and drawing
  // in step.
  Integer FBorderSize = 2;
  Integer HeaderBorderSize() override { return FBorderSize; }
  // Drops the left side only, and only when there is a left neighbour. The neighbour on the left
  // keeps its right border, so exactly one of the two cells draws the line between them.
  TgxBorders HeaderBorders(TgxNeighbors ANeighbors) override {
    TgxBorders Result = gxBordersAll;
    if (ANeighbors.Contains(nLeft)) Result.Exclude(bLeft);
    return Result;
  }
  void DrawHeaderBorder(TgxCanvas* ACanvas, const TRect& R, TgxNeighbors ANeighbors,
                        TgxBorders ABorders) override {
    // The product of the two sets is their intersection: a side is drawn only if the caller asked
    // for it and the neighbours leave it. With {nLeft} and gxBordersAll, the top, right and bottom
    // sides are drawn.
    ACanvas->FrameRect(R, clBlack, FBorderSize, ABorders * HeaderBorders(ANeighbors));
  }
};

// Used both for failure messages and for the expected lines of the recording painter, so changing
// the format also breaks the footer and glyph cases that spell rectangles out as literals. Four
// 11-character integers with their punctuation take 49 characters, which fits the buffer.
std::string Str(const TRect& R) {
  char S[64];
  std::snprintf(S, sizeof S, "(%d,%d,%d,%d)", R.Left, R.Top, R.Right, R.Bottom);
  return S;
}

// Prints all eight hex digits, so the top byte, which is zero in plain 24-bit colours, is compared
// as well. kFill comes out as 0080FFFF.
std::string Str(TColor C) {
  char S[16];
  std::snprintf(S, sizeof S, "%08X", static_cast<unsigned>(C));
  return S;
}

// The letters always come in the order L, T, R, B, however the set was built, so equal sets give
// equal strings. An empty set gives an empty string.
std::string Str(const TgxBorders& B) {
  std::string S;
  for (auto [Side, Letter] : {std::pair{bLeft, 'L'}, {bTop, 'T'}, {bRight, 'R'}, {bBottom, 'B'}})
    if (B.Contains(Side)) S += Letter;
  return S;
}

// A painter that writes down what the elements hand on to the other families instead of drawing it.
class TRecordingPainter : public TgxCustomLookAndFeelPainter {
  KX_CLASS(TRecordingPainter, TgxCustomLookAndFeelPainter)
 public:
  using TgxCustomLookAndFeelPainter::DrawCheckButton;
  // One entry per recorded call, in the order the calls arrive. Tests clear it before each element
  // and compare the whole vector, so a missing, extra or reordered recorded call fails.
  std::vector<std::string> Log;
  // The height FooterSeparatorSize reports. The footer test varies it to get separators thinner
  // than, and thicker than, the rectangle.
  Integer FSeparatorSize = 1;

  // A side touching a neighbour has no border of its own.
  TgxBorders HeaderBorders(TgxNeighbors N) override {
    // Starts from all four sides and removes one for each neighbour present, unlike
    // TBorderedPainter, which looks at the left only. With {nTop, nBottom} the result is LR.
    TgxBorders Result = gxBordersAll;
    for (auto [Neighbor, Side] :
         {std::pair{nLeft, bLeft}, {nTop, bTop}, {nRight, bRight}, {nBottom, bBottom}})
      if (N.Contains(Neighbor)) Result.Exclude(Side);
    return Result;
  }
  void DrawHeader(TgxCanvas*, const TRect& R, const TRect& ATextArea, TgxNeighbors, TgxBorders ABorders,
                  TgxButtonState AState, TAlignment, TgxAlignmentVert, bool, bool, const String& AText,
                  TFont*, TColor ATextColor, TColor ABkColor, const TgxDrawBackgroundEvent&, bool,
                  bool) override {
    // Neighbours, alignments, flags, font and background event are not written down, so the
    // expected lines say nothing about them. The text is reduced to whether there is any. That
    // also lets the cases pass null fonts.
    Log.push_back("Header " + Str(R) + " text " + Str(ATextArea) + " " + Str(ABorders) + " state " +
                  std::to_string(AState) + (AText.empty() ? "" : " with text") + " ink " + Str(ATextColor) +
                  " back " + Str(ABkColor));
  }
  void DrawScrollBarPart(TgxCanvas*, bool AHorizontal, const TRect& R, TgxScrollBarPart APart,
                         TgxButtonState AState) override {
    Log.push_back("ScrollBarPart " + Str(R) + (AHorizontal ? " horizontal" : " vertical") + " part " +
                  std::to_string(APart) + " state " + std::to_string(AState));
  }
  void DrawGroupExpandButton(TgxCanvas*, const TRect& R, bool AExpanded, TgxButtonState AState) override {
    Log.push_back("GroupExpandButton " + Str(R) + (AExpanded ? " expanded" : " collapsed") + " state " +
                  std::to_string(AState));
  }
  void DrawButton(TgxCanvas*, const TRect& R, const String& ACaption, TgxButtonState AState, bool ADrawBorder,
                  TColor AColor, TColor ATextColor, bool, bool, TgxButtonPart) override {
    Log.push_back("Button " + Str(R) + (ACaption.empty() ? "" : " caption") + " state " +
                  std::to_string(AState) + (ADrawBorder ? " border" : "") + " " + Str(AColor) + " " +
                  Str(ATextColor));
  }
  void DrawNavigatorButtonGlyph(TgxCanvas*, TCustomImageList*, Integer AImageIndex, const TRect& R,
                                bool AEnabled, bool) override {
    Log.push_back("NavigatorGlyph " + std::to_string(AImageIndex) + " " + Str(R) +
                  (AEnabled ? " enabled" : " disabled"));
  }
  // A fixed size makes the centred glyph rectangle predictable: in the 21 x 17 rectangle of the
  // hand-on test the offsets are (21 - 11) / 2 = 5 and (17 - 11) / 2 = 3, which gives (5,3,16,14).
  TSize NavigatorButtonGlyphSize() override { return TSize(11, 11); }
  // An override hides every base overload of the same name in this class, which is why the
  // using-declaration at the top of the class brings them back into view.
  void DrawCheckButton(TgxCanvas*, const TRect& R, TgxButtonState AState, bool AChecked) override {
    Log.push_back("CheckButton " + Str(R) + " state " + std::to_string(AState) +
                  (AChecked ? " checked" : " unchecked"));
  }
  void DrawSmallButton(TgxCanvas*, const TRect& R, TgxButtonState AState) override {
    Log.push_back("SmallButton " + Str(R) + " state " + std::to_string(AState));
  }
  TColor ButtonSymbolColor(TgxButtonState AState, TColor ADefaultColor) override {
    // Being asked for a colour is logged like a drawing call, so the test also sees which state
    // and which default colour the caller passed.
    Log.push_back("SymbolColor state " + std::to_string(AState) + " " + Str(ADefaultColor));
    return kInk;
  }
  TgxButtonState ButtonSymbolState(TgxButtonState AState) override {
    Log.push_back("SymbolState state " + std::to_string(AState));
    // Handing the state back unchanged means the caller goes on with the state it asked about, so
    // nothing later in the log is altered by the recorder.
    return AState;
  }
  void DrawBackground(TgxCanvas*, const TRect& R, bool ATransparent, TColor AColor, TBitmap*) override {
    Log.push_back("Background " + Str(R) + (ATransparent ? " transparent " : " opaque ") + Str(AColor));
  }
  void DoDrawSeparator(TgxCanvas*, const TRect&, bool AIsVertical) override {
    Log.push_back(AIsVertical ? "Separator vertical" : "Separator horizontal");
  }
  // The base's footer drawing asks for this size to split its rectangle, so the field above steers
  // where the separator ends and the border begins.
  Integer FooterSeparatorSize() override { return FSeparatorSize; }
  void DrawFooterSeparator(TgxCanvas*, const TRect& R) override {
    Log.push_back("FooterSeparator " + Str(R));
  }
  void DrawFooterBorder(TgxCanvas*, const TRect& R) override { Log.push_back("FooterBorder " + Str(R)); }
};

template <class T> TOwned<T> MakePainter() {
  return MakeOwned<T>();
}

class PainterHeaders : public ::testing::Test {
 protected:
  void SetUp() override {
    // The indicator images are a global shared by the tests: they are created on first need and
    // left in place, as TearDown does not release them.
    if (!gxIndicatorImages) CreateIndicatorImages();
    // Touch mode is a global too, and some tests switch it. The value found here is put back in
    // TearDown, which gtest runs even after a fatal assertion, so no test inherits another's mode.
    FSavedTouchMode = gxIsTouchModeEnabled;
    // Text in exact pixels of its colour.
    for (TFont* F : {Font.get(), SmoothFont.get()}) {
      F->SetName(u"Tahoma");
      F->SetSize(8);
    }
    // Only Font loses its smoothing. Tests that look for text by its exact colour with BoxOf or
    // Count need it, since smoothed edges would be blends that match neither ink nor background.
    kxSetFontAsNonAntialiased(Font.get());
  }
  void TearDown() override { gxIsTouchModeEnabled = FSavedTouchMode; }

  TOwned<TgxCustomLookAndFeelPainter> Base = MakePainter<TgxCustomLookAndFeelPainter>();
  TOwned<TFont> Font = MakeOwned<TFont>();
  // Same face and size as Font but with smoothing left alone. Only the golden sheet uses it, where
  // the whole image is compared and no exact ink colour is searched for.
  TOwned<TFont> SmoothFont = MakeOwned<TFont>();

 private:
  bool FSavedTouchMode = false;
};

// Every pixel of the indicator glyph AName at (X, Y): its white shows the background, the rest is drawn.
void ExpectIndicatorGlyphAt(const Surface& S, const char16_t* AName, Integer X, Integer Y,
                            TColor ABackground) {
  // The expected pixels come from the resource itself rather than from the painter's image list,
  // so the comparison does not depend on the code being tested.
  TOwned<TBitmap> ASource = MakeOwned<TBitmap>();
  ASource->LoadFromResourceName(nullptr, AName);
  for (Integer J = 0; J < ASource->Height(); ++J)
    for (Integer I = 0; I < ASource->Width(); ++I) {
      const TColor C = Rgb(ASource->Canvas()->Pixels(I, J));
      // A fatal assertion leaves only this helper, at the first wrong pixel, and the calling test
      // carries on. That keeps a misplaced glyph from producing one failure per pixel.
      ASSERT_EQ(S.Pixel(X + I, Y + J), C == TColor(0xFFFFFF) ? Rgb(ABackground) : C) << X + I << "," << Y + J;
    }
}

// The pixels of the surface as rows of letters, from a colour-to-letter legend ('?' for other colours).
std::vector<std::string> Picture(const Surface& S, const std::vector<std::pair<TColor, char>>& ALegend) {
  std::vector<std::string> Rows;
  for (Integer Y = 0; Y < S.Height(); ++Y) {
    std::string Row;
    for (Integer X = 0; X < S.Width(); ++X) {
      char L = '?';
      // The loop does not stop at a match, so if two legend colours were equal the later letter
      // would win. Legends here use distinct colours.
      for (const auto& [C, Letter] : ALegend)
        if (S.Pixel(X, Y) == Rgb(C)) L = Letter;
      Row += L;
    }
    Rows.push_back(Row);
  }
  return Rows;
}

// Shrinks by two pixels on each side to get a text area for the golden sheet's cells: (2,2,52,22)
// becomes (4,4,50,20). It does not ask the painter for its borders.
TRect Inner(const TRect& R) {
  return TRect(R.Left + 2, R.Top + 2, R.Right - 2, R.Bottom - 2);
}

// ---------------------------------------------------------------------------------------------------
// Headers

TEST_F(PainterHeaders, BoundsGrowOverSharedBordersAndContentLosesTheDrawnOnes) {
  struct Case {
    Integer BorderSize;
    TgxNeighbors Neighbors;
    TgxBorders Borders;
    TRect Bounds, Content;
  };
  const TRect R(10, 10, 50, 30);
  // Only a left or top neighbour whose shared border is also in the set could matter here, and
  // these cases pin the left. With size 2 and {nLeft}, Left goes from 10 to 8; without bLeft in
  // the set it stays at 10. In the last case nTop has no bTop beside it, so Top stays at 10.
  const Case kCases[] = {
      {0, {nLeft, nRight}, gxBordersAll, R, R},
      {2, {}, gxBordersAll, R, TRect(12, 12, 48, 28)},
      {2, {nLeft}, gxBordersAll, TRect(8, 10, 50, 30), TRect(10, 12, 48, 28)},
      {2, {nLeft}, {bTop, bBottom}, R, TRect(10, 12, 50, 28)},
      {2, {nLeft, nTop}, {bLeft, bRight}, TRect(8, 10, 50, 30), TRect(10, 10, 48, 30)},
  };
  TOwned<TBorderedPainter> P = MakePainter<TBorderedPainter>();
  for (const Case& C : kCases) {
    P->FBorderSize = C.BorderSize;
    const TRect ABounds = P->HeaderBounds(R, C.Neighbors, C.Borders);
    EXPECT_EQ(ABounds, C.Bounds) << Str(C.Borders) << " size " << C.BorderSize;
    // The content is taken from the grown bounds, not from R, and loses every border in the set,
    // even one the painter leaves to its neighbour. In the third case 8 + 2 = 10, so the content
    // starts where the cell itself did.
    EXPECT_EQ(P->HeaderContentBounds(ABounds, C.Borders), C.Content)
        << Str(C.Borders) << " size " << C.BorderSize;
  }
}

// Both side borders count in a cell's width, whatever their size.
TEST_F(PainterHeaders, WidthAndHeightMakeRoomForTheBorders) {
  // Nothing is drawn on this surface; it only supplies a canvas to measure text with.
  Surface S(4, 4);
  S.Canvas()->SetFont(Font.get());
  // Measured instead of written as a number, since it depends on the font. The assertion after it
  // makes sure the text has a width at all, as the widths below are built on it.
  const Integer ATextWidth = S.Canvas()->TextWidth(u"Queue");
  ASSERT_GT(ATextWidth, 0);
  struct WidthCase {
    Integer BorderSize;
    TgxBorders Borders;
    Integer Width;
  };
  // The width is the text plus 4, plus the border size for each side border in the set: at size 3
  // one side gives 3 + 4 = 7 and both give 6 + 4 = 10. Top and bottom add nothing, so gxBordersAll
  // matches {bLeft, bRight}.
  const WidthCase kWidths[] = {
      {0, gxBordersAll, ATextWidth + 4},     {3, {}, ATextWidth + 4},
      {3, {bLeft}, ATextWidth + 7},          {3, {bRight}, ATextWidth + 7},
      {3, {bLeft, bRight}, ATextWidth + 10}, {3, gxBordersAll, ATextWidth + 10},
  };
  TOwned<TBorderedPainter> P = MakePainter<TBorderedPainter>();
  for (const WidthCase& C : kWidths) {
    P->FBorderSize = C.BorderSize;
    EXPECT_EQ(P->HeaderWidth(S.Canvas(), C.Borders, u"Queue", Font.get()), C.Width)
        << Str(C.Borders) << " size " << C.BorderSize;
  }

  const Integer ATouchable = gxGetValueCurrentDPI(27);
  struct HeightCase {
    Integer BorderSize;
    bool Touch;
    Integer FontHeight, Height;
  };
  // The height is the font height plus 4 and a border above and below: 13 + 4 = 17, and with size
  // 2, 17 + 4 = 21. Touch mode sets a lower limit instead of adding to it, so the third case takes
  // the larger of 17 and ATouchable, while a font of 40 is expected to give 40 + 4 + 4 = 48.
  const HeightCase kHeights[] = {
      {0, false, 13, 17},
      {2, false, 13, 21},
      {0, true, 13, std::max(17, ATouchable)},
      {2, true, 40, 48},
  };
  for (const HeightCase& C : kHeights) {
    P->FBorderSize = C.BorderSize;
    // Sets the global directly, because HeaderHeight takes no touch argument. TearDown restores
    // it.
    gxIsTouchModeEnabled = C.Touch;
    EXPECT_EQ(P->HeaderHeight(C.FontHeight), C.Height) << C.BorderSize << " touch " << C.Touch;
  }
}

// Expected values go through gxGetValueCurrentDPI like the ones under test, so the cases hold at
// other screen scales. Touch mode widens the sorting mark area from 16 to 20 and gives the
// drop-down button a lower limit of 27, all before scaling; both sizes are widths only, with Y
// left at 0.
TEST_F(PainterHeaders, SizesFollowTheScreenAndTouchMode) {
  struct Case {
    bool Touch;
    TPoint SortingMarkArea, FilterDropDownButton;
  };
  const Integer ATouchable = gxGetValueCurrentDPI(27);
  const Case kCases[] = {
      {false, TPoint(gxGetValueCurrentDPI(16), 0), TPoint(gxGetValueCurrentDPI(15), 0)},
      {true, TPoint(gxGetValueCurrentDPI(20), 0), TPoint(std::max(gxGetValueCurrentDPI(15), ATouchable), 0)},
  };
  for (const Case& C : kCases) {
    gxIsTouchModeEnabled = C.Touch;
    EXPECT_EQ(Base->SortingMarkAreaSize(), C.SortingMarkArea) << C.Touch;
    EXPECT_EQ(Base->FilterDropDownButtonSize(), C.FilterDropDownButton) << C.Touch;
    // Checked inside the loop because the smart tag must keep its size in both modes.
    EXPECT_EQ(Base->FilterSmartTagSize(), TSize(gxGetValueCurrentDPI(10), gxGetValueCurrentDPI(10)));
  }
  // This size is not scaled: it is the 8 x 9 size of the indicator glyphs, which the position
  // checks of the sorting mark and indicator tests also count on.
  EXPECT_EQ(Base->SummaryValueSortingMarkSize(), TPoint(8, 9));
}

// Two cells side by side: the right one grows over the left one's right border and draws no left border of
// its own, so the shared border is drawn once and neither background covers it.
TEST_F(PainterHeaders, CellsLaidOutByNeighboursShareOneBorder) {
  TOwned<TBorderedPainter> P = MakePainter<TBorderedPainter>();
  Surface S(44, 16, kBack);
  const TRect ACells[] = {TRect(0, 0, 20, 16), TRect(20, 0, 40, 16)};
  const TgxNeighbors ANeighbors[] = {{nRight}, {nLeft}};
  for (Integer I = 0; I < 2; ++I) {
    // The second cell's bounds become (18,0,40,16) and its content (20,2,38,14). Its fill
    // therefore starts right of the shared border in columns 18 and 19, and the border drawn by
    // the first cell survives.
    const TRect R = P->HeaderBounds(ACells[I], ANeighbors[I], gxBordersAll);
    P->DrawHeader(S.Canvas(), R, P->HeaderContentBounds(R, gxBordersAll), ANeighbors[I], gxBordersAll,
                  gxbsNormal, taLeftJustify, vaCenter, false, false, String(), Font.get(), kInk, kFill,
                  nullptr);
  }
  const std::vector<std::string> APicture = Picture(S, {{clBlack, 'K'}, {kFill, 'y'}, {kBack, '.'}});
  const std::string AEdge = std::string(40, 'K') + "....";
  // Border 2, fill 16, shared border 2, fill 18, border 2 and 4 untouched columns make the 44 of
  // the surface. The second fill is two wider because that cell gives up no room for a left
  // border.
  const std::string AMiddle = "KK" + std::string(16, 'y') + "KK" + std::string(18, 'y') + "KK....";
  for (Integer Y : {0, 1, 14, 15})
    EXPECT_EQ(APicture[Y], AEdge) << Y;
  for (Integer Y = 2; Y < 14; ++Y)
    EXPECT_EQ(APicture[Y], AMiddle) << Y;
}

// A background event that draws the background keeps the painter's fill away; the text is still drawn, and
// the event is asked about the content bounds.
TEST_F(PainterHeaders, BackgroundEventKeepsTheBackgroundButNotTheText) {
  TOwned<TBorderedPainter> P = MakePainter<TBorderedPainter>();
  for (bool AEventDraws : {false, true}) {
    Surface S(60, 20, kBack);
    TRect AAskedFor;
    // The event paints nothing even when it returns true. The surface colour showing through
    // afterwards is then proof that the painter skipped its own fill.
    const TgxDrawBackgroundEvent AEvent = [&](TgxCanvas*, const TRect& R) {
      AAskedFor = R;
      return AEventDraws;
    };
    // Four pixels in from the sides where the content is only two in, so the text's limits and the
    // event's rectangle cannot be mistaken for each other.
    const TRect ATextArea(4, 2, 56, 18);
    P->DrawHeader(S.Canvas(), TRect(0, 0, 60, 20), ATextArea, {}, gxBordersAll, gxbsNormal, taLeftJustify,
                  vaCenter, false, false, u"Hdr", Font.get(), kInk, kFill, AEvent);
    EXPECT_EQ(AAskedFor, TRect(2, 2, 58, 18));
    const TColor ACorner = Rgb(AEventDraws ? kBack : kFill);
    // (2,2) and (57,17) are the first and last pixels of the content (2,2,58,18), so both ends of
    // the fill are checked, away from the text.
    EXPECT_EQ(S.Pixel(2, 2), ACorner) << AEventDraws;
    EXPECT_EQ(S.Pixel(57, 17), ACorner) << AEventDraws;
    if (AEventDraws) {
      EXPECT_EQ(S.Count(kFill), 0);
    }
    // A pixel of the two-pixel border. It is black in both passes: the event replaces the
    // background only, not the border.
    EXPECT_EQ(S.Pixel(1, 1), Rgb(clBlack));
    const TRect AText = S.BoxOf(kInk);
    // Without any text the box would be empty and the comparison below meaningless, so the test
    // stops here.
    ASSERT_FALSE(AText.IsEmpty()) << AEventDraws;
    EXPECT_TRUE(AText.Left >= ATextArea.Left && AText.Right <= ATextArea.Right) << Str(AText);
  }
}

// The rectangle (3,2,9,6) crosses the seam between two colours at X = 6, so inversion is checked
// on both at once. Each channel is flipped: 0x0000FF becomes 0xFFFF00 and 0x80FFFF becomes
// 0x7F0000. Pixels outside the rectangle must keep their colour.
TEST_F(PainterHeaders, PressedCellIsInverted) {
  Surface S(12, 8, kFill);
  S.Canvas()->FillRect(TRect(0, 0, 6, 8), kOther);
  Base->DrawHeaderPressed(S.Canvas(), TRect(3, 2, 9, 6));
  for (Integer Y = 0; Y < 8; ++Y)
    for (Integer X = 0; X < 12; ++X) {
      const TColor ABefore = Rgb(X < 6 ? kOther : kFill);
      const bool AInside = X >= 3 && X < 9 && Y >= 2 && Y < 6;
      EXPECT_EQ(S.Pixel(X, Y), AInside ? TColor(ABefore ^ 0xFFFFFF) : ABefore) << X << "," << Y;
    }
}

// A section fills inside its one-pixel border; pressed text moves one pixel right and down; disabled text
// is engraved: a highlight copy one pixel right and down under the text in the shadow colour.
TEST_F(PainterHeaders, ControlSectionStates) {
  const TRect R(0, 0, 64, 20), ATextArea(4, 2, 60, 18);
  // Each call draws on a fresh surface and hands it over, so the states cannot paint over one
  // another and the normal picture stays available for comparison with the later ones.
  auto Draw = [&](TgxButtonState AState, const String& AText) {
    auto S = std::make_unique<Surface>(64, 20, kBack);
    Base->DrawHeaderControlSection(S->Canvas(), R, ATextArea, {}, gxBordersAll, AState, taLeftJustify,
                                   vaCenter, false, false, AText, Font.get(), kInk, kFill);
    return S;
  };
  const auto ANormal = Draw(gxbsNormal, u"Hg");
  // The text box of the normal state is the reference for the hot, pressed and disabled checks
  // that follow.
  const TRect AText = ANormal->BoxOf(kInk);
  ASSERT_FALSE(AText.IsEmpty());
  EXPECT_TRUE(AText.Left >= ATextArea.Left && AText.Top >= ATextArea.Top && AText.Bottom <= ATextArea.Bottom);
  EXPECT_EQ(ANormal->Pixel(0, 0), Rgb(kBack));
  EXPECT_EQ(ANormal->Pixel(63, 19), Rgb(kBack));
  EXPECT_EQ(ANormal->Pixel(1, 1), Rgb(kFill));
  EXPECT_EQ(ANormal->Pixel(62, 18), Rgb(kFill));
  // The base leaves the one-pixel ring unpainted: two rows of 64 and, in the 18 rows between them,
  // one pixel at each end, 164 in all. Any other unpainted pixel would raise the count.
  EXPECT_EQ(ANormal->Count(kBack), 64 * 2 + 18 * 2);

  EXPECT_EQ(Draw(gxbsHot, u"Hg")->BoxOf(kInk), AText);
  EXPECT_EQ(Draw(gxbsPressed, u"Hg")->BoxOf(kInk),
            TRect(AText.Left + 1, AText.Top + 1, AText.Right + 1, AText.Bottom + 1));

  const auto ADisabled = Draw(gxbsDisabled, u"Hg");
  // Disabled text uses none of the colour passed in; the shadow copy takes the normal text's place
  // and the highlight copy shows from behind it.
  EXPECT_EQ(ADisabled->Count(kInk), 0);
  EXPECT_EQ(ADisabled->BoxOf(clBtnShadow), AText);
  // Only the right and bottom edges are compared. The shadow copy lies over the highlight and may
  // hide its left and top pixels, but it cannot reach the one extra column and row.
  const TRect AHighlight = ADisabled->BoxOf(clBtnHighlight);
  EXPECT_EQ(AHighlight.Right, AText.Right + 1);
  EXPECT_EQ(AHighlight.Bottom, AText.Bottom + 1);

  const auto AEmpty = Draw(gxbsDisabled, String());
  // With no text, the engraving must leave no trace: all 62 x 18 pixels inside the ring keep the
  // fill.
  EXPECT_EQ(AEmpty->Count(kFill), 62 * 18);
}

// The strip (2,1,14,2) is 12 pixels wide and one high. The indent is the length of each end,
// painted in the view params' colour, and the rest gets the colour argument: an indent of 3 leaves
// 12 - 6 = 6 in the middle, 5 leaves 2, and 0 leaves the whole strip.
TEST_F(PainterHeaders, SeparatorFillsBothEndsFromTheViewParams) {
  struct Case {
    Integer Indent;
    std::string Row;
  };
  const Case kCases[] = {
      {3, "..bbbrrrrrrbbb.."},
      {0, "..rrrrrrrrrrrr.."},
      {5, "..bbbbbrrbbbbb.."},
      {15, "..bbbbbbbbbbbb.."}, // wider than the strip: the ends meet and stay inside it
  };
  TgxViewParams AParams;
  AParams.Color = kOther;
  for (const Case& C : kCases) {
    Surface S(16, 3, kBack);
    Base->DrawHeaderSeparator(S.Canvas(), TRect(2, 1, 14, 2), C.Indent, kFill, AParams);
    const auto APicture = Picture(S, {{kOther, 'b'}, {kFill, 'r'}, {kBack, '.'}});
    EXPECT_EQ(APicture[1], C.Row) << C.Indent;
    // The rows above and below the strip must stay untouched, as must the two columns at each side
    // that the expected row spells out as dots.
    EXPECT_EQ(APicture[0], std::string(16, '.'));
    EXPECT_EQ(APicture[2], std::string(16, '.'));
  }
}

// Only the summary-value mark is drawn by the base: the indicator glyph at the top-left corner.
TEST_F(PainterHeaders, SortingMarks) {
  Surface S(40, 24, kBack);
  // Both directions of both marks go onto the same surface, since none of the four calls may
  // change a pixel; one count of all 960 pixels covers them.
  for (bool AAscending : {true, false}) {
    Base->DrawSortingMark(S.Canvas(), TRect(5, 4, 30, 20), AAscending);
    Base->DrawSummarySortingMark(S.Canvas(), TRect(5, 4, 30, 20), AAscending);
  }
  EXPECT_EQ(S.Count(kBack), 40 * 24);
  // The rectangle is 25 x 16, well over the glyph's 8 x 9, so a glyph that was centred or
  // stretched would not match at (5, 4).
  Base->DrawSummaryValueSortingMark(S.Canvas(), TRect(5, 4, 30, 20), true);
  ExpectIndicatorGlyphAt(S, u"GX_SORTBYSUMMARYVALUE", 5, 4, kBack);
  // Splits the count into the glyph's box and the 960 - 72 = 888 pixels outside it. The two sides
  // agree only if every pixel outside the box still has the surface colour.
  EXPECT_EQ(S.Count(kBack, TRect(5, 4, 13, 13)) + (40 * 24 - 8 * 9), S.Count(kBack));
}

// ---------------------------------------------------------------------------------------------------
// Indicators

TEST_F(PainterHeaders, IndicatorImagesAreCentred) {
  struct Case {
    TgxIndicatorKind Kind;
    const char16_t* Glyph;
  };
  const Case kCases[] = {
      {ikArrow, u"GX_ARROWBITMAP"},           {ikEdit, u"GX_EDITBITMAP"},
      {ikInsert, u"GX_INSERTBITMAP"},         {ikMultiDot, u"GX_MULTIDOTBITMAP"},
      {ikMultiArrow, u"GX_MULTIARROWBITMAP"}, {ikFilter, u"GX_FILTERBITMAP"},
  };
  for (const Case& C : kCases) {
    Surface S(20, 17, kBack);
    Base->DrawIndicatorImage(S.Canvas(), TRect(0, 0, 20, 17), C.Kind);
    // The glyph helper reports just coordinates, so the trace adds which kind was being drawn to
    // its failures.
    SCOPED_TRACE(C.Kind);
    // An 8 x 9 glyph in 20 x 17 leaves (20 - 8) / 2 = 6 and (17 - 9) / 2 = 4 before it.
    ExpectIndicatorGlyphAt(S, C.Glyph, 6, 4, kBack);
    EXPECT_EQ(S.Count(kBack, TRect(6, 4, 14, 13)) + (20 * 17 - 8 * 9), S.Count(kBack));
  }
  Surface S(20, 17, kBack);
  // ikNone is a valid kind that draws nothing, so the surface must come back unchanged.
  Base->DrawIndicatorImage(S.Canvas(), TRect(0, 0, 20, 17), ikNone);
  EXPECT_EQ(S.Count(kBack), 20 * 17);

  // An item is a header cell in the colour with the glyph over it.
  Surface AItem(14, 21, kBack);
  // The item is 12 x 20 at (1, 1), which puts the glyph at 1 + (12 - 8) / 2 = 3 across. Downwards
  // (20 - 9) / 2 is 5.5 and the half is dropped, so it starts at 1 + 5 = 6.
  Base->DrawIndicatorItem(AItem.Canvas(), TRect(1, 1, 13, 21), ikEdit, kFill, nullptr);
  ExpectIndicatorGlyphAt(AItem, u"GX_EDITBITMAP", 3, 6, kFill);
  // What stays uncovered is the top row of 14 and the single columns left and right of the item
  // over its 20 rows. The item therefore fills its whole rectangle, edges included.
  EXPECT_EQ(AItem.Count(kBack), 14 + 20 * 2);
}

// Five lines two pixels apart from Left + 5 to Right - 3, centred on the rectangle's middle; the first,
// third and fifth with a dot at Left + 3.
TEST_F(PainterHeaders, CustomizationMarkIsABulletedList) {
  Surface S(20, 22, kBack);
  Base->DrawIndicatorCustomizationMark(S.Canvas(), TRect(2, 1, 18, 21), kInk);
  std::vector<std::string> AExpected(22, std::string(20, '.'));
  for (Integer I = 0; I < 5; ++I) {
    // The rectangle's middle is (1 + 21) / 2 = 11 and the list starts 5 above it, which gives rows
    // 6, 8, 10, 12 and 14.
    const Integer Y = 6 + 2 * I;
    // From Left + 5 = 7 up to, but not including, Right - 3 = 15, so each line is 8 pixels long.
    for (Integer X = 7; X < 15; ++X)
      AExpected[Y][X] = '#';
    // I = 0, 2 and 4 are the first, third and fifth lines; their dots sit in column 2 + 3 = 5, one
    // blank column before the line.
    if (I % 2 == 0) AExpected[Y][5] = '#';
  }
  EXPECT_EQ(Picture(S, {{kInk, '#'}, {kBack, '.'}}), AExpected);
}

// ---------------------------------------------------------------------------------------------------
// Filter elements

// The smart tag is the outline of its rectangle and a funnel in the 6 x 6 square at its centre, both in
// the colour of the state.
TEST_F(PainterHeaders, FilterSmartTagOutlineAndFunnel) {
  struct Case {
    TgxFilterSmartTagState State;
    bool Active;
    TColor Color;
  };
  // Only the normal and parent-hot states look at the active flag, and they share their colours.
  // Hot and pressed give the same colour whether the filter is active or not.
  const Case kCases[] = {
      {fstsNormal, false, TColor(0x909090)},    {fstsNormal, true, TColor(0xFF2600)},
      {fstsParentHot, false, TColor(0x909090)}, {fstsParentHot, true, TColor(0xFF2600)},
      {fstsHot, false, TColor(0x848484)},       {fstsHot, true, TColor(0x848484)},
      {fstsPressed, false, TColor(0x303030)},   {fstsPressed, true, TColor(0x303030)},
  };
  // The picture of the 12 x 12 tag without the surface around it. The funnel's square starts at
  // (12 - 6) / 2 = 3, so it takes columns and rows 3 to 8. The dots matter as well: the inside is
  // left unfilled.
  const std::vector<std::string> AExpected = {
      "############", //
      "#..........#", //
      "#..........#", //
      "#..######..#", //
      "#..#....#..#", //
      "#..##..##..#", //
      "#...####...#", //
      "#....##....#", //
      "#....##....#", //
      "#..........#", //
      "#..........#", //
      "############", //
  };
  for (const Case& C : kCases) {
    EXPECT_EQ(Base->GetFilterSmartTagColor(C.State, C.Active), C.Color) << C.State << C.Active;
    Surface S(14, 14, kBack);
    Base->DrawFilterSmartTag(S.Canvas(), TRect(1, 1, 13, 13), C.State, C.Active);
    // A pixel in any colour other than the state's or the surface's turns into '?', so a blended
    // edge fails the comparison too.
    auto APicture = Picture(S, {{C.Color, '#'}, {kBack, '.'}});
    EXPECT_EQ(APicture.front(), std::string(14, '.'));
    EXPECT_EQ(APicture.back(), std::string(14, '.'));
    std::vector<std::string> AInside;
    for (Integer Y = 1; Y < 13; ++Y) {
      EXPECT_EQ(APicture[Y].front(), '.');
      EXPECT_EQ(APicture[Y].back(), '.');
      // Cuts off the one-pixel margin, already checked to be untouched, to leave the 12 columns of
      // the tag.
      AInside.push_back(APicture[Y].substr(1, 12));
    }
    EXPECT_EQ(AInside, AExpected) << C.State << C.Active;
    // The tag leaves its inside unfilled, yet the canvas has to come back with a solid brush so
    // that what is drawn on it next is not affected.
    EXPECT_EQ(S.Canvas()->Brush()->Style(), bsSolid);
  }
}

// ---------------------------------------------------------------------------------------------------
// Footers

// The separator takes a strip at the top, never more than the rectangle; the footer border the rest.
TEST_F(PainterHeaders, FooterBorderIsASeparatorOverTheRest) {
  struct Case {
    Integer SeparatorSize;
    TRect R;
    std::vector<std::string> Log;
  };
  // The separator gets the smaller of its size and the rectangle's height. In the second case one
  // row is used up by a size of 1, and in the third a size of 3 is cut to the 2 rows there are;
  // nothing remains then, and the border is not called at all.
  const Case kCases[] = {
      {1, TRect(0, 0, 20, 5), {"FooterSeparator (0,0,20,1)", "FooterBorder (0,1,20,5)"}},
      {1, TRect(0, 4, 20, 5), {"FooterSeparator (0,4,20,5)"}},
      {3, TRect(2, 4, 20, 6), {"FooterSeparator (2,4,20,6)"}},
      {2, TRect(0, 0, 9, 9), {"FooterSeparator (0,0,9,2)", "FooterBorder (0,2,9,9)"}},
  };
  TOwned<TRecordingPainter> P = MakePainter<TRecordingPainter>();
  Surface S(4, 4);
  for (const Case& C : kCases) {
    P->Log.clear();
    P->FSeparatorSize = C.SeparatorSize;
    // Passing no borders here and gxBordersAll to the find panel gives the same log, so the
    // borders argument does not influence either result.
    P->DrawFooterBorderEx(S.Canvas(), C.R, {});
    EXPECT_EQ(P->Log, C.Log) << Str(C.R);
    P->Log.clear();
    P->DrawFindPanelBorder(S.Canvas(), C.R, gxBordersAll);
    EXPECT_EQ(P->Log, C.Log) << Str(C.R);
  }

  // The base's separator is one row in the button shadow colour.
  Surface AStrip(22, 6, kBack);
  // The rectangle is 18 wide and starts at row 3, so the separator is that row from column 2 to
  // 19. The two rows below it keep the surface colour, as the base draws no border of its own
  // there.
  Base->DrawFooterBorderEx(AStrip.Canvas(), TRect(2, 3, 20, 6), gxBordersAll);
  EXPECT_EQ(AStrip.BoxOf(clBtnShadow), TRect(2, 3, 20, 4));
  EXPECT_EQ(AStrip.Count(clBtnShadow), 18);
  EXPECT_EQ(AStrip.Count(kBack), 22 * 6 - 18);
}

// A footer cell fills its rectangle and keeps its text two pixels inside it.
TEST_F(PainterHeaders, FooterCellTextKeepsTwoPixelsFromTheEdges) {
  struct Case {
    TAlignment Alignment;
  };
  const Case kCases[] = {{taLeftJustify}, {taRightJustify}};
  for (const Case& C : kCases) {
    Surface S(40, 20, kBack);
    Base->DrawFooterCell(S.Canvas(), TRect(2, 1, 38, 19), C.Alignment, vaCenter, false, u"Sum", Font.get(),
                         kInk, kFill, nullptr);
    // None of the cell's 36 x 18 pixels keeps the surface colour, and nothing outside the cell is
    // painted.
    EXPECT_EQ(S.Count(kBack), 40 * 20 - 36 * 18);
    const TRect AText = S.BoxOf(kInk);
    ASSERT_FALSE(AText.IsEmpty());
    if (C.Alignment == taLeftJustify) {
      // The text area begins at 2 + 2 = 4. Up to two more pixels are allowed because a letter need
      // not start at the very edge of its own cell. The right-aligned case mirrors this from 38 -
      // 2 = 36 down to 34.
      EXPECT_TRUE(AText.Left >= 4 && AText.Left <= 6) << Str(AText);
    } else {
      EXPECT_TRUE(AText.Right <= 36 && AText.Right >= 34) << Str(AText);
    }
  }
  EXPECT_EQ(Base->FooterCellTextAreaBounds(TRect(2, 1, 38, 19)), TRect(4, 3, 36, 17));
}

// ---------------------------------------------------------------------------------------------------
// Views

// Records and items fill with the colour of their state; some states frame them in one pixel, and the
// frame is taken out of the clip region so that what is drawn next leaves it alone.
TEST_F(PainterHeaders, ViewRecordsByState) {
  using TDraw = std::function<void(TgxCustomLookAndFeelPainter*, TgxCanvas*, const TRect&, TgxButtonState)>;
  // These wrappers give five methods with different parameters one common signature, so a single
  // table can drive them all.
  const TDraw AItem = [](auto* P, auto* C, const TRect& R, TgxButtonState S) {
    P->LayoutViewDrawItem(C, R, S, gxBordersAll);
  };
  const TDraw ARecord = [](auto* P, auto* C, const TRect& R, TgxButtonState S) {
    P->WinExplorerViewDrawRecord(C, R, S);
  };
  const TDraw AGroup = [](auto* P, auto* C, const TRect& R, TgxButtonState S) {
    P->WinExplorerViewDrawGroup(C, R, S);
  };
  // The same rectangle goes in for both rectangle parameters, as only fill and frame are examined
  // here.
  const TDraw ACaption = [](auto* P, auto* C, const TRect& R, TgxButtonState S) {
    P->LayoutViewDrawRecordCaption(C, R, R, gxgpTop, S);
  };
  // Asks for the left border alone, which is why its row in the table has a frame colour on the
  // left and clNone on the right.
  const TDraw AContent = [](auto* P, auto* C, const TRect& R, TgxButtonState S) {
    P->LayoutViewDrawRecordContent(C, R, gxgpTop, S, {bLeft});
  };
  struct Case {
    const char* Name;
    // A reference to one of the wrappers above, which live until the test ends, so the table
    // copies no std::function.
    const TDraw& Draw;
    TgxButtonState State;
    TColor Frame, FarFrame; // the left and right frame columns, clNone where there is none
    TColor Fill;
  };
  // Which states have a frame depends on the element: items only when hot, records in every state
  // but normal, and captions in each state listed, where the hot frame has the same colour as the
  // fill.
  const Case kCases[] = {
      {"item", AItem, gxbsNormal, clNone, clNone, clBtnFace},
      {"item", AItem, gxbsHot, clBtnShadow, clBtnShadow, clGradientInactiveCaption},
      {"item", AItem, gxbsPressed, clNone, clNone, clHighlight},
      {"item", AItem, gxbsDisabled, clNone, clNone, clInactiveCaption},
      {"record", ARecord, gxbsNormal, clNone, clNone, clWindow},
      {"record", ARecord, gxbsHot, clBtnShadow, clBtnShadow, clGradientInactiveCaption},
      {"record", ARecord, gxbsPressed, clBtnShadow, clBtnShadow, clHighlight},
      {"record", ARecord, gxbsDisabled, clBtnShadow, clBtnShadow, clInactiveCaption},
      {"group", AGroup, gxbsPressed, clBtnShadow, clBtnShadow, clHighlight},
      {"caption", ACaption, gxbsNormal, clBtnShadow, clBtnShadow, clBtnFace},
      {"caption", ACaption, gxbsHot, clHighlight, clHighlight, clHighlight},
      {"caption", ACaption, gxbsDisabled, clBtnShadow, clBtnShadow, clInactiveCaption},
      {"content", AContent, gxbsHot, clHighlight, clNone, clBtnFace},
  };
  for (const Case& C : kCases) {
    // A fill after the element leaves its frame alone.
    Surface S(12, 10, kBack);
    C.Draw(Base.get(), S.Canvas(), TRect(0, 0, 12, 10), C.State);
    // Fills the whole rectangle after the element. Where the frame was taken out of the clip
    // region its colour survives; everywhere else the pixel becomes kOther, and that is also how a
    // missing frame is recognised.
    S.Canvas()->FillRect(TRect(0, 0, 12, 10), kOther);
    EXPECT_EQ(S.Pixel(0, 5), Rgb(C.Frame == clNone ? kOther : C.Frame)) << C.Name << " " << C.State;
    EXPECT_EQ(S.Pixel(11, 5), Rgb(C.FarFrame == clNone ? kOther : C.FarFrame)) << C.Name << " " << C.State;
    EXPECT_EQ(S.Pixel(5, 5), Rgb(kOther)) << C.Name << " " << C.State;
    // Drawn alone, the inside shows the state's colour.
    Surface AFresh(12, 10, kBack);
    // A second surface is needed because the fill above has painted over the inside of the first
    // one.
    C.Draw(Base.get(), AFresh.Canvas(), TRect(0, 0, 12, 10), C.State);
    EXPECT_EQ(AFresh.Pixel(5, 5), Rgb(C.Fill)) << C.Name << " " << C.State;
    // The element covers its full rectangle, counting the frame, so no surface pixel may show
    // through.
    EXPECT_EQ(AFresh.Count(kBack), 0) << C.Name << " " << C.State;
  }
  struct ColorCase {
    TgxButtonState State;
    TColor Text;
  };
  // Hot text keeps the window text colour although the background changes; pressed and disabled
  // have their own. Records and groups must agree in every state.
  const ColorCase kTextColors[] = {{gxbsNormal, clWindowText},
                                   {gxbsHot, clWindowText},
                                   {gxbsPressed, clHighlightText},
                                   {gxbsDisabled, clBtnText}};
  for (const ColorCase& C : kTextColors) {
    EXPECT_EQ(Base->WinExplorerViewRecordTextColor(C.State), C.Text) << C.State;
    EXPECT_EQ(Base->WinExplorerViewGroupTextColor(C.State), C.Text) << C.State;
  }
}

// What the elements hand on to the other families, with which arguments.
TEST_F(PainterHeaders, ElementsHandOnToOtherFamilies) {
  TOwned<TRecordingPainter> P = MakePainter<TRecordingPainter>();
  // With odd sides, an 11 x 11 glyph is centred without rounding: 21 - 11 = 10 and 17 - 11 = 6 are
  // both even.
  const TRect R(0, 0, 21, 17);
  const std::string AR = Str(R);
  const std::string AHot = std::to_string(gxbsHot), APressed = std::to_string(gxbsPressed);
  // A hot spreadsheet header does not pass its background on as given but blends it with the
  // highlight colour. The expected value is worked out by the same function, while the pressed
  // case expects plain kFill.
  const std::string AMixed = Str(kxGetMiddleRGB(kFill, clHighlight, 70));
  using TCall = std::function<void(TRecordingPainter*, TgxCanvas*)>;
  struct Case {
    const char* Name;
    TCall Call;
    std::vector<std::string> Log;
  };
  // Each log lists the complete sequence of recorded calls. The plain indicator item asks for the
  // left and right borders only and the Ex form for all four. The close button draws its small
  // button first and then asks for the symbol's colour and state.
  const Case kCases[] = {
      {"indicator item",
       [&](auto* P, auto* C) { P->DrawIndicatorItem(C, R, ikNone, kFill, nullptr); },
       {"Header " + AR + " text " + AR + " LR state 1 ink " + Str(clNone) + " back " + Str(kFill)}},
      {"indicator item ex",
       [&](auto* P, auto* C) { P->DrawIndicatorItemEx(C, R, ikNone, kFill, nullptr); },
       {"Header " + AR + " text " + AR + " LTRB state 1 ink " + Str(clNone) + " back " + Str(kFill)}},
      {"filter row separator",
       [&](auto* P, auto* C) { P->DrawFilterRowSeparator(C, R, kFill); },
       {"Header " + AR + " text " + AR + " LTRB state 1 ink " + Str(clWindowText) + " back " + Str(kFill)}},
      {"spreadsheet header, hot",
       [&](auto* P, auto* C) {
         // The left neighbour does not reduce the borders here: the header is handed the full set
         // the caller gave, and sorting out shared borders is left to whoever draws it.
         P->DrawSpreadSheetHeader(C, R, R, {nLeft}, gxBordersAll, gxbsHot, taCenter, vaCenter, false, false,
                                  u"A", nullptr, kInk, kFill, nullptr);
       },
       {"Header " + AR + " text " + AR + " LTRB state " + AHot + " with text ink " + Str(kInk) + " back " +
        AMixed}},
      {"spreadsheet header, pressed",
       [&](auto* P, auto* C) {
         // A set with a single side shows that the caller's borders are passed on and not replaced
         // by all four.
         P->DrawSpreadSheetHeader(C, R, R, {}, {bTop}, gxbsPressed, taCenter, vaCenter, false, false, u"A",
                                  nullptr, kInk, kFill, nullptr);
       },
       {"Header " + AR + " text " + AR + " T state " + APressed + " with text ink " + Str(kInk) + " back " +
        Str(kFill)}},
      {"zoom in",
       [&](auto* P, auto* C) { P->DrawImageZoomInButton(C, R, gxbsHot); },
       {"ScrollBarPart " + AR + " horizontal part 2 state " + AHot}},
      {"zoom out",
       [&](auto* P, auto* C) { P->DrawImageZoomOutButton(C, R, gxbsPressed); },
       {"ScrollBarPart " + AR + " horizontal part 1 state " + APressed}},
      {"layout expand button",
       [&](auto* P, auto* C) { P->LayoutViewDrawRecordExpandButton(C, R, gxbsHot, true); },
       {"GroupExpandButton " + AR + " expanded state " + AHot}},
      {"explorer expand button",
       [&](auto* P, auto* C) { P->WinExplorerViewDrawRecordExpandButton(C, R, gxbsPressed, false); },
       {"GroupExpandButton " + AR + " collapsed state " + APressed}},
      {"explorer caption line",
       [&](auto* P, auto* C) { P->WinExplorerViewDrawGroupCaptionLine(C, R); },
       {"Separator horizontal"}},
      {"spreadsheet group button",
       [&](auto* P, auto* C) { P->DrawSpreadSheetGroupExpandButton(C, R, gxbsHot); },
       {"Button " + AR + " state " + AHot + " border " + Str(clDefault) + " " + Str(clDefault)}},
      {"spreadsheet glyph, expanded",
       [&](auto* P, auto* C) { P->DrawSpreadSheetGroupExpandButtonGlyph(C, R, gxbsNormal, true, nullptr); },
       {"NavigatorGlyph 8 (5,3,16,14) enabled"}},
      {"spreadsheet glyph, collapsed",
       [&](auto* P, auto* C) { P->DrawSpreadSheetGroupExpandButtonGlyph(C, R, gxbsNormal, false, nullptr); },
       {"NavigatorGlyph 6 (5,3,16,14) enabled"}},
      {"filter activate button",
       [&](auto* P, auto* C) { P->DrawFilterActivateButton(C, R, gxbsHot, true); },
       {"CheckButton " + AR + " state " + AHot + " checked"}},
      {"filter close button",
       [&](auto* P, auto* C) { P->DrawFilterCloseButton(C, R, gxbsPressed); },
       {"SmallButton " + AR + " state " + APressed, "SymbolColor state " + APressed + " " + Str(clDefault),
        "SymbolState state " + APressed}},
      {"group-by box",
       [&](auto* P, auto* C) { P->DrawGroupByBox(C, R, false, kFill, nullptr); },
       {"Background " + AR + " opaque " + Str(kFill)}},
      {"filter panel",
       [&](auto* P, auto* C) { P->DrawFilterPanel(C, R, true, kFill, nullptr); },
       {"Background " + AR + " transparent " + Str(kFill)}},
      {"find panel",
       [&](auto* P, auto* C) { P->DrawFindPanel(C, R, true, kFill, nullptr); },
       {"Background " + AR + " transparent " + Str(kFill)}},
  };
  // Gives the calls a real canvas. What lands on it is not checked; the log alone decides.
  Surface S(24, 20, kBack);
  for (const Case& C : kCases) {
    P->Log.clear();
    C.Call(P.get(), S.Canvas());
    EXPECT_EQ(P->Log, C.Log) << C.Name;
  }
}

// ---------------------------------------------------------------------------------------------------
// The golden sheet

// A 9-image list of 11 x 11 glyphs: a bar, and for image 6 and 8 a plus and a minus.
TOwned<TImageList> MakeGlyphList() {
  // The cast picks the constructor taking an owner, and null means there is none, so the TOwned
  // alone keeps the list alive.
  TOwned<TImageList> AList = MakeOwned<TImageList>(static_cast<TComponent*>(nullptr));
  AList->SetSize(11, 11);
  // Nine images are needed for index 8 to exist, as the expand button glyphs use numbers 6 and 8.
  // The others just fill the places before them.
  for (Integer I = 0; I < 9; ++I) {
    TOwned<TBitmap> B = MakeOwned<TBitmap>();
    B->SetSize(11, 11);
    TCanvas* C = B->Canvas();
    // White is also the mask colour given to AddMasked, so what is painted here becomes
    // transparent and only the black strokes show over a button.
    C->Brush()->SetColor(clWhite);
    C->FillRect(TRect(0, 0, 11, 11));
    C->Brush()->SetColor(clBlack);
    C->FillRect(TRect(2, 5, 9, 6));
    // A column 7 high through the middle of the 7-wide bar turns it into a plus. Image 8 keeps the
    // bare bar and so reads as a minus.
    if (I == 6) C->FillRect(TRect(5, 2, 6, 9));
    AList->AddMasked(B.get(), clWhite);
  }
  return AList;
}

// Everything goes onto one surface and is compared once at the end. Positions, texts and colours
// are all part of the golden image, so moving a cell or adding one means making the image anew.
TEST_F(PainterHeaders, GoldenSheet) {
  Surface S(320, 176, clWindow);
  TgxCanvas* C = S.Canvas();
  TgxCustomLookAndFeelPainter* P = Base.get();
  // The index in this array is also the column on the sheet, so the order of the states is part of
  // the picture.
  const TgxButtonState kStates[] = {gxbsNormal, gxbsHot, gxbsPressed, gxbsDisabled};
  // Takes a width and a height, unlike TRect, which takes the far edges: Cell(2, 26, 50, 20) is
  // (2,26,52,46).
  auto Cell = [](Integer X, Integer Y, Integer W, Integer H) { return TRect(X, Y, X + W, Y + H); };

  // Header cells in each state, then cells with the sorting marks: ascending, descending, summary value.
  for (Integer I = 0; I < 4; ++I) {
    const TRect R = Cell(2 + 52 * I, 2, 50, 20);
    P->DrawHeader(C, R, Inner(R), {}, gxBordersAll, kStates[I], taLeftJustify, vaCenter, false, true, u"Name",
                  SmoothFont.get(), clBtnText, clBtnFace, nullptr);
    // Must follow DrawHeader, since it inverts what is already on the canvas; called first, it
    // would be painted over.
    if (kStates[I] == gxbsPressed) P->DrawHeaderPressed(C, R);
  }
  for (Integer I = 0; I < 2; ++I) {
    const TRect R = Cell(210 + 54 * I, 2, 52, 20);
    P->DrawHeader(C, R, Inner(R), {}, gxBordersAll, gxbsNormal, taLeftJustify, vaCenter, false, true, u"Sort",
                  SmoothFont.get(), clBtnText, clBtnFace, nullptr);
    // For the first cell, (210,2,262,22), this gives (248,7,260,20), a 12 x 13 area at the right
    // end with room for the 8 x 9 glyph.
    const TRect AMark(R.Right - 14, R.Top + 5, R.Right - 2, R.Bottom - 2);
    // All three marks share one area. In the base the first two draw nothing, so only the summary
    // value glyph appears; they are called so that the sheet would show it if that changed.
    P->DrawSortingMark(C, AMark, I == 0);
    P->DrawSummarySortingMark(C, AMark, I == 0);
    P->DrawSummaryValueSortingMark(C, AMark, I == 0);
  }
  // Header-control sections in each state.
  for (Integer I = 0; I < 4; ++I) {
    const TRect R = Cell(2 + 52 * I, 26, 50, 20);
    P->DrawHeaderControlSection(C, R, Inner(R), {}, gxBordersAll, kStates[I], taCenter, vaCenter, false, true,
                                u"Section", SmoothFont.get(), clBtnText, clBtnFace);
  }
  // Footer cells aligned left, centred and right, and a footer strip with its separator.
  const TAlignment kAlignments[] = {taLeftJustify, taCenter, taRightJustify};
  const char16_t* kFooterTexts[] = {u"12", u"Sum", u"3.5"};
  for (Integer I = 0; I < 3; ++I)
    P->DrawFooterCell(C, Cell(2 + 62 * I, 50, 60, 20), kAlignments[I], vaCenter, false, kFooterTexts[I],
                      SmoothFont.get(), clBtnText, clBtnFace, nullptr);
  TgxViewParams AFooterParams;
  AFooterParams.Color = clBtnFace;
  // The content goes first because it fills the strip; the separator is then drawn along its top
  // row.
  P->DrawFooterContent(C, Cell(192, 50, 120, 20), AFooterParams);
  P->DrawFooterBorderEx(C, Cell(192, 50, 120, 20), gxBordersAll);
  // Indicator items of every kind, one drawn with all borders, and the customization mark.
  for (Integer K = ikNone; K <= ikFilter; ++K)
    P->DrawIndicatorItem(C, Cell(2 + 16 * K, 74, 14, 20), static_cast<TgxIndicatorKind>(K), clBtnFace,
                         nullptr);
  // Takes slot 7 of the row, at x = 2 + 112 = 114, just after the kinds drawn by the loop.
  P->DrawIndicatorItemEx(C, Cell(2 + 16 * 7, 74, 14, 20), ikArrow, clBtnFace, nullptr);
  // The mark paints only its lines and dots, so it needs a background of its own laid down
  // beforehand.
  C->FillRect(Cell(2 + 16 * 8, 74, 16, 20), clBtnFace);
  P->DrawIndicatorCustomizationMark(C, Cell(2 + 16 * 8, 74, 16, 20), clBtnText);
  // Filter smart tags in each state, inactive then active; activate buttons; close buttons in each state.
  const TgxFilterSmartTagState kTagStates[] = {fstsNormal, fstsHot, fstsPressed, fstsParentHot};
  // The first four tags are inactive and the last four active, with I % 4 running through the same
  // states in both halves. Each is 10 pixels wide with a gap of 4.
  for (Integer I = 0; I < 8; ++I)
    P->DrawFilterSmartTag(C, Cell(2 + 14 * I, 100, 10, 10), kTagStates[I % 4], I >= 4);
  constexpr TColor kBackdrop = TColor(0xC0E0C0); // lets the window-coloured elements show
  // Has to come before the activate buttons it lies behind: it spans x from 116 to 150 and the
  // buttons from 118 to 147.
  C->FillRect(Cell(116, 96, 34, 17), kBackdrop);
  for (Integer I = 0; I < 2; ++I)
    P->DrawFilterActivateButton(C, Cell(118 + 16 * I, 98, 13, 13), gxbsNormal, I == 1);
  for (Integer I = 0; I < 4; ++I)
    P->DrawFilterCloseButton(C, Cell(152 + 18 * I, 98, 16, 14), kStates[I]);
  // Spreadsheet headers (normal and hot), the group expand button with its two glyphs, a header separator.
  for (Integer I = 0; I < 2; ++I) {
    const TRect R = Cell(2 + 52 * I, 118, 50, 20);
    P->DrawSpreadSheetHeader(C, R, Inner(R), {}, gxBordersAll, I == 0 ? gxbsNormal : gxbsHot, taCenter,
                             vaCenter, false, true, u"B", SmoothFont.get(), clBtnText, clBtnFace, nullptr,
                             false, false);
  }
  const TOwned<TImageList> AGlyphs = MakeGlyphList();
  // The collapsed glyph goes on the normal button and the expanded one on the hot button, so two
  // cells show both button states and both glyphs. The button is drawn first, with the glyph on
  // top.
  for (Integer I = 0; I < 2; ++I) {
    const TRect R = Cell(108 + 22 * I, 119, 19, 19);
    P->DrawSpreadSheetGroupExpandButton(C, R, I == 0 ? gxbsNormal : gxbsHot);
    P->DrawSpreadSheetGroupExpandButtonGlyph(C, R, gxbsNormal, I == 1, AGlyphs.get());
  }
  TgxViewParams ASeparatorParams;
  ASeparatorParams.Color = clBtnShadow;
  // Of the 150 pixels, the 20 at each end take the shadow colour from the params and the 110
  // between them the text colour.
  P->DrawHeaderSeparator(C, Cell(156, 126, 150, 4), 20, clBtnText, ASeparatorParams);
  // A grid's group-by box with a header cell in it, a filter row separator, explorer records in each state.
  P->DrawGroupByBox(C, Cell(2, 142, 150, 30), false, P->DefaultGroupByBoxColor(), nullptr);
  // Drawn after the group-by box, whose background would otherwise cover it.
  P->DrawHeader(C, Cell(10, 148, 60, 18), Inner(Cell(10, 148, 60, 18)), {}, gxBordersAll, gxbsNormal,
                taLeftJustify, vaCenter, false, true, u"Group", SmoothFont.get(), clBtnText, clBtnFace,
                nullptr);
  P->DrawFilterRowSeparator(C, Cell(156, 142, 70, 6), clBtnFace);
  // One backdrop for both rows below, records at 142 and items at 158. The surface is clWindow,
  // the fill of a normal record, which would be invisible without it.
  C->FillRect(Cell(228, 140, 90, 34), kBackdrop);
  for (Integer I = 0; I < 4; ++I)
    P->WinExplorerViewDrawRecord(C, Cell(230 + 22 * I, 142, 20, 14), kStates[I]);
  for (Integer I = 0; I < 4; ++I)
    P->LayoutViewDrawItem(C, Cell(230 + 22 * I, 158, 20, 14), kStates[I], gxBordersAll);

  // The only check of this test; the calls above just build the picture.
  EXPECT_TRUE(kxtest::MatchesGolden(S.Image(), "gxLookAndFeelPaintersHeaders_sheet.png"));
}

} // namespace
