// Item painting: the sizes of combo arrows, colour-combo custom buttons and spin buttons, and disabled text
// embossed on toolbars.
#include "BarsPainterSupport.h"
#include "ui/bars/kxBarStdPainters.h"

using namespace barstest;

namespace {

class BarItemPainting : public PainterFixture {};

// Remembers the size the arrow button asks its arrow to be drawn at.
class TArrowSizePainter : public TkxBarStandardPainter {
  KX_CLASS(TArrowSizePainter, TkxBarStandardPainter)
 public:
  void ComboControlDrawArrow(TkxBarEditLikeControlDrawParams*, const TRect&, Integer ASize, TColor) override {
    Size = ASize;
  }
  Integer Size = 0;
};

TEST_F(BarItemPainting, ComboArrowSizeByButtonWidth) {
  auto* P = Painter<TArrowSizePainter>();
  auto* Params = New<TkxBarEditLikeControlDrawParams>(Control);
  TSurface S(40, 30);
  Params->Canvas = S.Canvas();
  // Worked by hand: a quarter of the width, made odd.
  for (const auto& [Width, Size] : {std::pair{18, 5}, {16, 5}, {20, 5}, {24, 7}}) {
    P->ComboControlDrawArrowButton(Params, {0, 0, Width, 20}, true);
    EXPECT_EQ(P->Size, Size) << Width;
  }
  Params->Free();
}

TEST_F(BarItemPainting, CustomColorAndSpinButtons) {
  TkxBarPainter* P = Painter<TkxBarPainter>();
  // A 21-pixel colour combo: (21 - 4) div 7 x 7 - 1 - 1 + 4 = 16, 18 with its indents; gone once the edit
  // rectangle is 37 wide or less (the button would take half of it).
  EXPECT_EQ(P->GetCustomColorButtonWidth(ptHorz, {0, 0, 60, 21}), 16);
  auto* Color = New<TkxBarColorComboControlDrawParams>(Control);
  struct Case {
    Integer EditWidth;
    bool ShowButton;
    TRect Button;
  } const kCases[] = {
      {38, true, {21, 2, 37, 19}},
      {37, true, {37, 0, 37, 21}},
      {60, false, {60, 0, 60, 21}},
  };
  for (const Case& C : kCases) {
    Control->FEditRect = {0, 0, C.EditWidth, 21};
    Color->IsShowCustomColorButton = C.ShowButton;
    EXPECT_EQ(P->GetCustomColorButtonBounds(Color, Control->FEditRect), C.Button) << C.EditWidth;
  }
  Color->Free();
  // A 20-pixel spin edit: arrows 7 by 4 (h = (10 - 2) div 2), buttons 7 + 8 - 1 - 1 + 4 = 17 wide.
  EXPECT_EQ(P->GetSpinEditArrowSize(20), (TSize{7, 4}));
  EXPECT_EQ(P->GetSpinEditButtonWidth(ptHorz, {0, 0, 80, 20}), 17);
  auto* Spin = New<TkxBarSpinEditDrawParams>(Control);
  Control->FEditRect = {0, 0, 80, 20};
  EXPECT_EQ(P->GetSpinEditButtonBounds(Spin, Control->FEditRect, sbUp), (TRect{62, 0, 79, 10}));
  EXPECT_EQ(P->GetSpinEditButtonBounds(Spin, Control->FEditRect, sbDown), (TRect{62, 10, 79, 20}));
  Control->FEditRect = {0, 0, 37, 20};
  EXPECT_TRUE(P->GetSpinEditButtonBounds(Spin, Control->FEditRect, sbUp).IsEmpty());
  Spin->Free();
}

// Embossed text reaches one pixel further right and down than the same text drawn once.
TEST_F(BarItemPainting, DisabledTextEmbossedOnToolbars) {
  const auto Extent = [this](TClass APainter, bool ASelected) {
    TkxBarPainter* P = PainterOf(APainter);
    Toolbar->SetPainter(P);
    TSurface S(60, 24);
    P->DrawItemText(Control, S.DC(), u"WMW", {2, 2, 58, 22}, DT_LEFT, false, ASelected, false, false,
                    APainter == TkxBarFlatPainter::StaticClass(), DT_SINGLELINE);
    TRect Box{60, 24, 0, 0};
    for (Integer Y = 0; Y < 24; ++Y)
      for (Integer X = 0; X < 60; ++X)
        if (S.Px(X, Y) != kPaper)
          Box = {std::min(Box.Left, X), std::min(Box.Top, Y), std::max(Box.Right, X + 1),
                 std::max(Box.Bottom, Y + 1)};
    Toolbar->SetPainter(nullptr);
    return Box;
  };
  const TRect Once = Extent(TkxBarStandardPainter::StaticClass(), true);
  ASSERT_FALSE(Once.IsEmpty());
  EXPECT_EQ(Extent(TkxBarStandardPainter::StaticClass(), false),
            (TRect{Once.Left, Once.Top, Once.Right + 1, Once.Bottom + 1}));
  EXPECT_EQ(Extent(TkxBarFlatPainter::StaticClass(), false), Once);
}

} // namespace

namespace {

class TLayoutControl : public TkxBarItemControl {
 public:
  TkxBarGlyphLayout GetGlyphLayout() const override { return Layout; }
  TkxBarGlyphLayout Layout = glLeft;
};

// A large glyph in its area: centred, then pushed to the side its layout names when the caption shows; the
// caption takes the rest, aligned towards the glyph's side.
TEST_F(BarItemPainting, LargeGlyphAndCaptionPlaces) {
  TkxBarPainter* P = Painter<TkxBarPainter>();
  auto* C = New<TLayoutControl>(nullptr);
  C->SetParent(Toolbar);
  C->DrawParams()->SetViewSize(cvsLarge);
  auto* Params = New<TkxBarButtonLikeControlDrawParams>(C);
  Params->SetViewSize(cvsLarge);
  const TRect Area{10, 10, 60, 60};
  struct Case {
    TkxBarGlyphLayout Layout;
    TkxBarPaintType PaintType;
    TRect Glyph;
    Integer Alignment;
  } const kCases[] = {
      // Worked by hand: a 32-pixel glyph centred in the 50-pixel area starts at 19.
      {glLeft, ptHorz, {14, 19, 46, 51}, DT_LEFT},  {glRight, ptHorz, {24, 19, 56, 51}, DT_RIGHT},
      {glTop, ptHorz, {19, 12, 51, 44}, DT_CENTER}, {glBottom, ptHorz, {19, 26, 51, 58}, DT_CENTER},
      {glLeft, ptVert, {19, 14, 51, 46}, DT_LEFT},  {glRight, ptVert, {19, 24, 51, 56}, DT_RIGHT},
      {glTop, ptVert, {26, 19, 58, 51}, DT_CENTER}, {glBottom, ptVert, {12, 19, 44, 51}, DT_CENTER},
  };
  for (const Case& K : kCases) {
    SCOPED_TRACE(&K - kCases);
    C->Layout = K.Layout;
    Params->PaintType = K.PaintType;
    const TRect G = P->GetLargeImageBounds(C, {32, 32}, Area, K.PaintType, {cpIcon, cpText});
    EXPECT_EQ(G, K.Glyph);
    TRect Text = Area;
    Integer Alignment = -1;
    P->ButtonLikeControlCorrectCaptionParams(Params, Text, G, Alignment);
    EXPECT_EQ(Alignment, K.Alignment);
  }
  // glRight on a vertical bar: the caption ends 3 pixels above the glyph.
  C->Layout = glRight;
  Params->PaintType = ptVert;
  TRect Text = Area;
  Integer Alignment = -1;
  P->ButtonLikeControlCorrectCaptionParams(Params, Text, {19, 24, 51, 56}, Alignment);
  EXPECT_EQ(Text, (TRect{10, 10, 60, 21}));
  // Without a caption the glyph stays centred.
  EXPECT_EQ(P->GetLargeImageBounds(C, {32, 32}, Area, ptHorz, {cpIcon}), (TRect{19, 19, 51, 51}));
  Params->Free();
  C->Free();
}

} // namespace
