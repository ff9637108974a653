// The customization window's painters: which class a manager's style gets, the row's rectangles, the
// colours and marks of button, drop-down and sub-item rows and of edit and combo rows in each style, the
// toolbar list's check boxes, the focus mark, the items drawing their own rows and the window's pictures.
#include <string>
#include <vector>

#include "BarsGalleryTest.h"
#include "BarsTestSupport.h"
#include "platform/forms/ImgList.h"
#include "tests/ui/skins/PainterTestSupport.h"
#include "ui/bars/kxBarCustomizationImages.h"
#include "ui/bars/kxBarCustomizationPainters.h"
#include "ui/bars/kxBarStdPainters.h"
#include "ui/foundation/kxOffice11.h"

using namespace barstest;

namespace {

constexpr COLORREF kPaper = 0x00FF0000; // blue: what was there before the painter came

COLORREF Rgb(TColor AColor) {
  return static_cast<COLORREF>(ColorToRGB(AColor));
}

// The painter tests' surface, filled with kPaper, with a font of 11 pixels at 96 DPI.
class TRowSurface : public paintertest::Surface {
 public:
  TRowSurface(Integer AWidth, Integer AHeight) : Surface(AWidth, AHeight, static_cast<TColor>(kPaper)) {
    Canvas()->Font()->SetHeight(-gxGetValueCurrentDPI(11));
  }
  TCanvas* Canvas() const { return Bitmap()->Canvas(); }
  COLORREF Px(Integer X, Integer Y) const { return static_cast<COLORREF>(Pixel(X, Y)); }
};

class CustomizationPainters : public BarsFixture {
 protected:
  void SetUp() override {
    BarsFixture::SetUp();
    Images = New<TImageList>(Form);
    kxBarLoadCustomizationImages(Images);
    Manager->SetImages(Images);
  }
  // The painter the manager's customization window takes in the style.
  TkxBarCustomizationFormPainter* PainterIn(TkxBarManagerStyle AStyle) {
    Manager->SetStyle(AStyle);
    return kxBarCustomizationFormPainterOps(kxBarCustomizationFormPainterClass(Manager));
  }
  TImageList* Images = nullptr;
};

TEST_F(CustomizationPainters, EachStyleGetsItsPainterClass) {
  const struct {
    TkxBarManagerStyle Style;
    TClass Want;
  } kCases[] = {{bmsStandard, TkxBarCustomizationFormStandardPainter::StaticClass()},
                {bmsEnhanced, TkxBarCustomizationFormStandardPainter::StaticClass()},
                {bmsFlat, TkxBarCustomizationFormFlatPainter::StaticClass()},
                {bmsOffice11, TkxBarCustomizationFormOffice11Painter::StaticClass()},
                {bmsXP, TkxBarCustomizationFormXPPainter::StaticClass()}};
  for (const auto& C : kCases) {
    SCOPED_TRACE(C.Style);
    Manager->SetStyle(C.Style);
    EXPECT_EQ(kxBarCustomizationFormPainterClass(Manager), C.Want);
  }
  EXPECT_EQ(kxBarCustomizationFormPainterClass(nullptr),
            TkxBarCustomizationFormStandardPainter::StaticClass());
  // The root is never chosen and has no prototype; the prototype of a class is one object.
  EXPECT_EQ(kxBarCustomizationFormPainterOps(TkxBarCustomizationFormPainter::StaticClass()), nullptr);
  EXPECT_EQ(kxBarCustomizationFormPainterOps(TkxBarFlatPainter::StaticClass()), nullptr);
  EXPECT_EQ(kxBarCustomizationFormPainterOps(TkxBarCustomizationFormXPPainter::StaticClass()),
            kxBarCustomizationFormPainterOps(TkxBarCustomizationFormXPPainter::StaticClass()));
}

// The side strip is a square as high as the row, the text starts 5 pixels after it, a drop-down button
// keeps a 13-pixel arrow area at the right; these follow the DPI (worked by hand: 5, 13 at 96 DPI; 8, 20 at
// 144 DPI, the half rounded up).
TEST_F(CustomizationPainters, RowRectanglesByItemKindAndDpi) {
  auto* Button = Item(u"Open");
  auto* DropDown = Item(u"Paste");
  DropDown->SetButtonStyle(bsDropDown);
  auto* Sub = Item<TkxBarSubItem>(u"Recent");
  const struct {
    int Dpi;
    TkxBarItem* Item;
    TRect Row, Strip, Text, Arrow;
  } kCases[] = {
      {96, Button, {10, 4, 210, 26}, {10, 4, 32, 26}, {37, 4, 210, 26}, {210, 4, 210, 26}},
      {96, DropDown, {10, 4, 210, 26}, {10, 4, 32, 26}, {37, 4, 197, 26}, {197, 4, 210, 26}},
      {96, Sub, {10, 4, 210, 26}, {10, 4, 32, 26}, {37, 4, 210, 26}, {210, 4, 210, 26}},
      {144, Button, {0, 33, 300, 66}, {0, 33, 33, 66}, {41, 33, 300, 66}, {300, 33, 300, 66}},
      {144, DropDown, {0, 33, 300, 66}, {0, 33, 33, 66}, {41, 33, 280, 66}, {280, 33, 300, 66}},
  };
  for (const auto& C : kCases) {
    SCOPED_TRACE(testing::Message() << C.Dpi << " " << &C - kCases);
    TScreenDpi Dpi(C.Dpi);
    TRect Arrow, Text, Strip;
    PainterIn(bmsStandard)->CalcButtonOrSubItemRects(C.Item, C.Row, Arrow, Text, Strip);
    EXPECT_EQ(Strip, C.Strip);
    EXPECT_EQ(Text, C.Text);
    EXPECT_EQ(Arrow, C.Arrow);
  }
  TScreenDpi Dpi(96);
  EXPECT_EQ(PainterIn(bmsStandard)->GetBarButtonHeight(), 22);
  EXPECT_EQ(PainterIn(bmsXP)->GetComboBoxButtonWidth(), 13);
  EXPECT_EQ(PainterIn(bmsOffice11)->GetComboBoxButtonWidth(), 12);
}

// Pixels of 120 x 22 rows at 96 DPI in each style: the row's background, the side strip, the frame of a
// selected row, the sub-menu arrow (a triangle with its left corners at 9 pixels from the row's right and
// 7 below its top, 3 wide), and a drop-down button's arrow area (from x 107). Worked by hand from the
// colours each style gives.
TEST_F(CustomizationPainters, ButtonAndSubItemRowsInEachStyle) {
  auto* DropDown = Item(u"Paste");
  DropDown->SetButtonStyle(bsDropDown);
  auto* Sub = Item<TkxBarSubItem>(u"Recent");
  auto* Glyph = Item(u"Up");
  Glyph->SetImageIndex(2);
  const TColor FlatSel = Manager->FlatToolbarsSelColor();
  struct TProbe {
    Integer X, Y;
    TColor Want;
  };
  const struct {
    TkxBarManagerStyle Style;
    TkxBarItem* Item;
    bool Selected;
    std::vector<TProbe> Probes;
  } kCases[] = {
      // Background, strip, the arrow's corners and tip (and beside them), in the text colour.
      {bmsStandard,
       Sub,
       false,
       {{60, 2, clBtnFace},
        {5, 5, clBtnFace},
        {111, 7, clBtnText},
        {111, 13, clBtnText},
        {114, 10, clBtnText},
        {111, 6, clBtnFace},
        {111, 14, clBtnFace},
        {115, 10, clBtnFace},
        {110, 10, clBtnFace}}},
      {bmsStandard, Sub, true, {{60, 2, clHighlight}, {5, 5, clHighlight}, {111, 7, clHighlightText}}},
      // An etched line left of the arrow area; selected, a raised edge around it on the button face.
      {bmsStandard, DropDown, false, {{106, 2, clBtnShadow}, {107, 2, clBtnHighlight}, {108, 2, clBtnFace}}},
      {bmsStandard,
       DropDown,
       true,
       {{100, 2, clHighlight},
        {107, 5, clBtnHighlight},
        {110, 0, clBtnHighlight},
        {119, 5, clBtnShadow},
        {110, 21, clBtnShadow},
        {109, 3, clBtnFace},
        {111, 7, clHighlightText}}},
      // A glyph item's strip stays the button face when selected and gets a raised edge.
      {bmsStandard, Glyph, true, {{0, 0, clBtnHighlight}, {21, 21, clBtnShadow}, {2, 2, clBtnFace}}},
      {bmsStandard, Glyph, false, {{0, 0, clBtnFace}, {60, 2, clBtnFace}}},
      {bmsFlat, Sub, false, {{60, 2, clWindow}, {5, 5, clBtnFace}, {111, 7, clBtnText}}},
      {bmsFlat,
       Sub,
       true,
       {{0, 0, clHighlight}, {119, 21, clHighlight}, {60, 2, FlatSel}, {5, 5, FlatSel}, {111, 7, clBtnText}}},
      {bmsFlat,
       DropDown,
       false,
       {{106, 3, clWindow}, {107, 3, clBtnShadow}, {119, 3, clBtnShadow}, {110, 3, clWindow}}},
      // The glyph of a selected row lies on the selection colour, its strip on the button face.
      {bmsFlat, Glyph, true, {{1, 1, clBtnFace}, {3, 3, FlatSel}}},
      {bmsOffice11,
       Sub,
       false,
       {{60, 2, kxOffice11MenuColor},
        {0, 10, kxOffice11MenuIndentColor1},
        {111, 7, kxOffice11TextEnabledColor}}},
      {bmsOffice11,
       Sub,
       true,
       {{60, 2, kxOffice11ToolbarSelectedColor},
        {5, 5, kxOffice11ToolbarSelectedColor},
        {0, 0, kxOffice11SelectedBorderColor}}},
      {bmsOffice11, DropDown, false, {{107, 2, kxOffice11BarSeparatorColor1}, {110, 3, kxOffice11MenuColor}}},
      {bmsXP, Sub, true, {{60, 2, clHighlight}, {111, 7, clHighlightText}}},
  };
  for (const auto& C : kCases) {
    SCOPED_TRACE(testing::Message() << "case " << &C - kCases);
    TRowSurface S(120, 22);
    PainterIn(C.Style)->DrawButtonOrSubItem(S.Canvas(), {0, 0, 120, 22}, C.Item, C.Item->Caption(),
                                            C.Selected);
    for (const TProbe& P : C.Probes)
      EXPECT_EQ(S.Px(P.X, P.Y), Rgb(P.Want)) << "at " << P.X << ", " << P.Y;
  }
  // The image itself: the up arrow's blue in the strip's middle.
  TRowSurface S(120, 22);
  PainterIn(bmsStandard)->DrawButtonOrSubItem(S.Canvas(), {0, 0, 120, 22}, Glyph, u"Up", false);
  EXPECT_EQ(S.Px(11, 11), RGB(40, 88, 200));
}

// A container that gives way to its listed links at run time shows "(caption)" and no arrow, exactly as a
// button captioned so; one that stays itself gets the arrow.
TEST_F(CustomizationPainters, ContainerCaptionInParenthesesWithoutArrow) {
  auto* List = Item<TkxBarListItem>(u"Windows");
  auto* Button = Item(u"Paren", u"(Windows)");
  TkxBarCustomizationFormPainter* P = PainterIn(bmsStandard);
  TRowSurface A(120, 22), B(120, 22);
  P->DrawButtonOrSubItem(A.Canvas(), {0, 0, 120, 22}, List, u"Windows", false);
  P->DrawButtonOrSubItem(B.Canvas(), {0, 0, 120, 22}, Button, u"(Windows)", false);
  EXPECT_TRUE(A.Image().Pixels == B.Image().Pixels);
  EXPECT_EQ(A.Px(114, 10), Rgb(clBtnFace));
  auto* Sub = Item<TkxBarSubItem>(u"Sub");
  EXPECT_TRUE(P->GetIsNeedDrawSubItemArrow(Sub));
  EXPECT_FALSE(P->GetIsNeedDrawSubItemArrow(List));
}

// Edit rows: the caption's background runs 7 pixels past the text (11 flat, the row height + 11 Office 11),
// then the edge (two frames, one in the flat styles and XP) and the window-coloured box; a combo keeps 12
// pixels at the right (13 XP) for its button, which starts one pixel in with a separator left of it.
TEST_F(CustomizationPainters, EditAndComboRowsInEachStyle) {
  auto* Edit = Item<TkxBarEdit>(u"Find");
  auto* Combo = Item<TkxBarCombo>(u"Find2", u"Find");
  TRowSurface Measure(10, 10);
  const Integer TW = Measure.Canvas()->TextWidth(u"Find");
  const struct {
    TkxBarManagerStyle Style;
    bool Selected;
    Integer BoxLeft;   // the first window-coloured column of the box
    TColor BeforeBox;  // the column before it
    TColor EdgeColumn; // the edge's first column (the caption's end)
  } kCases[] = {
      {bmsStandard, false, TW + 9, clBtnFace, clBtnFace},
      {bmsStandard, true, TW + 9, clHighlight, clBtnShadow},
      {bmsFlat, false, TW + 12, clBtnShadow, clBtnShadow},
      {bmsFlat, true, TW + 12, clHighlight, clHighlight},
      {bmsOffice11, false, TW + 34, kxOffice11OwnerControlDownedColor, kxOffice11OwnerControlDownedColor},
      {bmsXP, false, TW + 9, static_cast<TColor>(-1), clBtnFace},
  };
  for (const auto& C : kCases) {
    SCOPED_TRACE(testing::Message() << "case " << &C - kCases);
    TkxBarCustomizationFormPainter* P = PainterIn(C.Style);
    TRowSurface S(120, 22);
    P->DrawEdit(S.Canvas(), {0, 0, 120, 22}, Edit, false, C.Selected);
    EXPECT_EQ(S.Px(C.BoxLeft, 11), Rgb(clWindow));
    if (C.BeforeBox != static_cast<TColor>(-1)) {
      EXPECT_EQ(S.Px(C.BoxLeft - 1, 11), Rgb(C.BeforeBox));
    }
    const Integer Edge = C.Style == bmsFlat ? TW + 11 : C.Style == bmsOffice11 ? TW + 33 : TW + 7;
    EXPECT_EQ(S.Px(Edge, 11), Rgb(C.EdgeColumn));
  }
  // Standard combo: the box ends at 106 (120 less the 2-pixel edge and the 12-pixel button), the separator
  // and the button's frame are highlight lines at 106 and 107, the button's inside is the button face.
  {
    TRowSurface S(120, 22);
    PainterIn(bmsStandard)->DrawEdit(S.Canvas(), {0, 0, 120, 22}, Combo, true, false);
    EXPECT_EQ(S.Px(105, 5), Rgb(clWindow));
    EXPECT_EQ(S.Px(106, 5), Rgb(clBtnHighlight));
    EXPECT_EQ(S.Px(107, 5), Rgb(clBtnHighlight));
    EXPECT_EQ(S.Px(108, 5), Rgb(clBtnFace));
    EXPECT_EQ(S.Px(117, 5), Rgb(clBtnHighlight));
  }
  // A caption that fills the row leaves no room: no edge (the sunken edge of a selected row) and no box.
  // Each frame of the edge takes a pixel on each side, so the box starts with 12 pixels past the text.
  const struct {
    Integer Width;
    bool Selected;
    TColor Colour;
    bool Want;
  } kRoom[] = {{TW + 7, true, clBtnShadow, false},
               {TW + 9, true, clBtnShadow, true},
               {TW + 11, false, clWindow, false},
               {TW + 12, false, clWindow, true}};
  for (const auto& C : kRoom) {
    SCOPED_TRACE(C.Width - TW);
    TRowSurface S(C.Width, 22);
    PainterIn(bmsStandard)->DrawEdit(S.Canvas(), {0, 0, C.Width, 22}, Edit, false, C.Selected);
    bool Found = false;
    for (Integer X = 0; X < C.Width; ++X)
      Found = Found || S.Px(X, 11) == Rgb(C.Colour);
    EXPECT_EQ(Found, C.Want);
  }
}

// The check box lies one pixel inside its square: white and checked, white and empty, or the button face
// with a grey mark or none when the bar cannot be closed.
TEST_F(CustomizationPainters, ToolbarListCheckBoxes) {
  const struct {
    bool Checked, Enabled;
    TColor Face, Mark;
  } kCases[] = {{true, true, clWindow, clWindowText},
                {false, true, clWindow, clNone},
                {true, false, clBtnFace, clBtnShadow},
                {false, false, clBtnFace, clNone}};
  for (const auto& C : kCases) {
    SCOPED_TRACE(testing::Message() << C.Checked << C.Enabled);
    TRowSurface S(18, 18);
    PainterIn(bmsStandard)->DrawCheckBox(S.Canvas(), {0, 0, 18, 18}, C.Checked, C.Enabled);
    Integer Faces = 0, Marks = 0;
    for (Integer Y = 0; Y < 18; ++Y)
      for (Integer X = 0; X < 18; ++X) {
        const COLORREF P = S.Px(X, Y);
        if (X == 0 || Y == 0 || X == 17 || Y == 17) {
          EXPECT_EQ(P, kPaper) << X << ", " << Y;
        }
        Faces += P == Rgb(C.Face);
        Marks += C.Mark != clNone && P == Rgb(C.Mark);
      }
    EXPECT_GT(Faces, 20);
    EXPECT_EQ(Marks > 0, C.Mark != clNone);
  }
}

// The focus mark: two pixels in with the Standard painter, none with Flat and Office 11, after the side
// strip with XP for a command with a glyph and over the whole row for an edit.
TEST_F(CustomizationPainters, FocusMarkByStyle) {
  auto* Glyph = Item(u"Up");
  Glyph->SetImageIndex(2);
  auto* Edit = Item<TkxBarEdit>(u"Find");
  const struct {
    TkxBarManagerStyle Style;
    TkxBarItem* Item;
    Integer Left, Top; // the mark's top-left corner; -1: no mark
  } kCases[] = {{bmsStandard, Glyph, 2, 2},
                {bmsFlat, Glyph, -1, -1},
                {bmsOffice11, Glyph, -1, -1},
                {bmsXP, Glyph, 23, 0},
                {bmsXP, Edit, 0, 0}};
  for (const auto& C : kCases) {
    SCOPED_TRACE(testing::Message() << "case " << &C - kCases);
    TRowSurface S(120, 22);
    PainterIn(C.Style)->DrawFocusedRect(S.Canvas(), {0, 0, 120, 22}, C.Item);
    Integer MinX = 1000, MinY = 1000;
    for (Integer Y = 0; Y < 22; ++Y)
      for (Integer X = 0; X < 120; ++X)
        if (S.Px(X, Y) != kPaper) {
          MinX = std::min(MinX, X);
          MinY = std::min(MinY, Y);
        }
    if (C.Left < 0) {
      EXPECT_EQ(MinX, 1000);
    } else {
      // The dots sit where x + y is even, so the corner's row or column holds the first one.
      EXPECT_EQ(MinX, C.Left);
      EXPECT_EQ(MinY, C.Top);
    }
  }
}

// The items draw their rows through the window's painter: a caption's '&' is dropped, an edit shows a box
// and a combo a button at the right.
TEST_F(CustomizationPainters, ItemsDrawTheirOwnRows) {
  Manager->SetStyle(bmsStandard);
  auto* Amp = Item(u"Amp", u"&Open");
  auto* Plain = Item(u"Plain", u"Open");
  TRowSurface A(120, 22), B(120, 22);
  Amp->DrawCustomizingImage(A.Canvas(), {0, 0, 120, 22}, {odSelected});
  Plain->DrawCustomizingImage(B.Canvas(), {0, 0, 120, 22}, {odSelected});
  EXPECT_TRUE(A.Image().Pixels == B.Image().Pixels);
  EXPECT_EQ(A.Px(60, 2), Rgb(clHighlight));

  auto* Edit = Item<TkxBarEdit>(u"E", u"E");
  auto* Combo = Item<TkxBarCombo>(u"C", u"E");
  TRowSurface E(120, 22), C(120, 22);
  Edit->DrawCustomizingImage(E.Canvas(), {0, 0, 120, 22}, {});
  Combo->DrawCustomizingImage(C.Canvas(), {0, 0, 120, 22}, {});
  EXPECT_EQ(E.Px(110, 5), Rgb(clWindow));
  EXPECT_EQ(C.Px(110, 5), Rgb(clBtnFace));
  EXPECT_EQ(C.Px(105, 5), Rgb(clWindow));
}

// The window's pictures: six action images and the Help glyph, 16 pixels at 96 DPI and 24 at 144 DPI,
// transparent (magenta) in the corners.
TEST_F(CustomizationPainters, ActionImagesAndHelpGlyphFollowTheDpi) {
  for (int D : {96, 144}) {
    SCOPED_TRACE(D);
    TScreenDpi Dpi(D);
    const Integer Size = D == 96 ? 16 : 24;
    auto* List = New<TImageList>(Form);
    kxBarLoadCustomizationImages(List);
    EXPECT_EQ(List->Count(), 6);
    EXPECT_EQ(List->Width(), Size);
    EXPECT_EQ(List->Height(), Size);
    auto* Glyph = New<TBitmap>();
    kxBarLoadHelpButtonGlyph(Glyph);
    EXPECT_EQ(Glyph->Width(), Size);
    EXPECT_EQ(Glyph->Height(), Size);
    EXPECT_EQ(GetPixel(Glyph->Canvas()->Handle(), 0, Size - 1), RGB(255, 0, 255));
    EXPECT_EQ(GetPixel(Glyph->Canvas()->Handle(), Size * 3 / 16, Size / 2), RGB(40, 88, 200));
    Glyph->Free();
  }
}

// ---------------------------------------------------------------------------------------------------
// Pictures

// Command rows in each style at 96 and 144 DPI, one under the other, each unselected and selected side by
// side: a button with an image, a drop-down button, a sub item, a container shown in parentheses, an edit,
// a combo, and a button with the focus mark; under them the toolbar list's check boxes (checked,
// unchecked, checked and unchecked disabled).
class CustomizationRowsGallery : public TGalleryDpiTest {};

TEST_P(CustomizationRowsGallery, CommandRowsAndCheckBoxes) {
  kxBarsInitialize();
  TForm* Form = New<TForm>(Application);
  auto* Manager = New<TkxBarManager>(Form);
  Manager->SetStyle(GetParam().Style);
  auto* Images = New<TImageList>(Form);
  kxBarLoadCustomizationImages(Images);
  Manager->SetImages(Images);
  const auto Add = [&](TkxBarItem* I, const char16_t* ACaption, Integer AImage) {
    I->SetCaption(ACaption);
    I->SetImageIndex(AImage);
    return I;
  };
  auto* DropDown = static_cast<TkxBarButton*>(Add(New<TkxBarButton>(Form), u"&Paste", 4));
  DropDown->SetButtonStyle(bsDropDown);
  std::vector<TkxBarItem*> Rows = {
      Add(New<TkxBarButton>(Form), u"Move &Up", 2),        DropDown,
      Add(New<TkxBarSubItem>(Form), u"&Recent Files", -1), Add(New<TkxBarListItem>(Form), u"Window List", -1),
      Add(New<TkxBarEdit>(Form), u"&Find:", -1),           Add(New<TkxBarCombo>(Form), u"Si&ze:", -1),
      Add(New<TkxBarButton>(Form), u"&Delete", 5)};
  TkxBarCustomizationFormPainter* P =
      kxBarCustomizationFormPainterOps(kxBarCustomizationFormPainterClass(Manager));
  const Integer W = gxGetValueCurrentDPI(170), H = P->GetBarButtonHeight(), Gap = gxGetValueCurrentDPI(4);
  const Integer Check = gxGetValueCurrentDPI(17);
  TRowSurface S(2 * W + 3 * Gap, static_cast<Integer>(Rows.size()) * H + Check + 3 * Gap);
  // The list's own background around the rows, as below its last row.
  S.Canvas()->Brush()->SetColor(P->BrushColors(false, nullptr));
  S.Canvas()->FillRect({0, 0, S.Width(), S.Height()});
  for (size_t I = 0; I < Rows.size(); ++I)
    for (bool Selected : {false, true}) {
      const TRect R = Bounds(Gap + (Selected ? W + Gap : 0), Gap + static_cast<Integer>(I) * H, W, H);
      TOwnerDrawState State;
      if (Selected) State.Include(odSelected);
      Rows[I]->DrawCustomizingImage(S.Canvas(), R, State);
      if (I + 1 == Rows.size()) P->DrawFocusedRect(S.Canvas(), R, Rows[I]);
    }
  const Integer Y = 2 * Gap + static_cast<Integer>(Rows.size()) * H;
  S.Canvas()->Brush()->SetColor(clBtnFace);
  S.Canvas()->FillRect({0, Y, S.Width(), Y + Check + Gap});
  const bool kBoxes[][2] = {{true, true}, {false, true}, {true, false}, {false, false}};
  for (Integer I = 0; I < 4; ++I)
    P->DrawCheckBox(S.Canvas(), Bounds(Gap + I * (Check + Gap), Y, Check, Check), kBoxes[I][0], kBoxes[I][1]);
  EXPECT_TRUE(kxtest::MatchesGolden(S.Image(), Golden("customizing_rows")));
  Form->Free();
}

INSTANTIATE_TEST_SUITE_P(, CustomizationRowsGallery, GalleryCases(), GalleryCaseName);

} // namespace
