// The editors' drawing helpers: arrow sizes and shapes, button borders and the text-flag vocabularies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/Owned.h"
#include "platform/window/WinUser.h"
#include "ui/editors/gxEditButtons.h"
#include "ui/editors/gxEditPaintUtils.h"
#include "ui/foundation/gxDrawTextUtils.h"
#include "ui/foundation/kxGDIPlusClasses.h"

namespace {

constexpr TColor Ink = 0x000080;

// A white 32-bit surface and its pixels as text: '#' for Ink, '.' for white, '?' for anything else.
struct Surface {
  TOwned<TgxBitmap32> Bitmap;
  Surface(Integer AWidth, Integer AHeight) : Bitmap(MakeOwned<TgxBitmap32>(AWidth, AHeight)) {
    FillRectByColor(Bitmap->Canvas()->Handle(), TRect(0, 0, AWidth, AHeight), clWhite);
  }
  TgxCanvas* Canvas() { return Bitmap->gxCanvas(); }
  std::vector<std::string> Rows() {
    std::vector<std::string> Result;
    for (Integer Y = 0; Y < Bitmap->Height(); ++Y) {
      std::string ARow;
      for (Integer X = 0; X < Bitmap->Width(); ++X) {
        const RGBQUAD Q = static_cast<const RGBQUAD*>(Bitmap->ScanLine(Y))[X];
        const auto C = static_cast<TColor>(RGB(Q.rgbRed, Q.rgbGreen, Q.rgbBlue));
        ARow += C == Ink ? '#' : C == clWhite ? '.' : '?';
      }
      Result.push_back(ARow);
    }
    return Result;
  }
};

TEST(GetArrowSize, OddBreadthAndDepthByDirection) {
  const struct {
    TSize Room;
    TgxArrowDirection Direction;
    TSize Size;
  } Cases[] = {
      {TSize(9, 9), adDown, TSize(5, 3)},   {TSize(9, 9), adLeft, TSize(3, 5)},
      {TSize(10, 10), adUp, TSize(5, 3)},   {TSize(8, 8), adDown, TSize(3, 2)},
      {TSize(8, 8), adRight, TSize(2, 3)},  {TSize(20, 9), adDown, TSize(5, 3)},
      {TSize(12, 30), adLeft, TSize(3, 5)}, {TSize(1, 1), adUp, TSize(1, 1)},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(testing::Message() << C.Room.cx << "x" << C.Room.cy << " direction " << C.Direction);
    EXPECT_EQ(GetArrowSize(C.Room, C.Direction), C.Size);
  }
}

// Each arrow is centred in its room (half the free space, rounded down); a double arrow is two triangles
// in a row; the offset moves the block one pixel right and down.
TEST(DrawArrow, StripsCentredInTheRectangle) {
  const struct {
    const char* Name;
    Integer Size;
    TgxArrowDirection Direction;
    bool Double, Offset;
    std::vector<std::string> Expected; // 7 x 6 surface, arrow room (0, 0, 7, 5)
  } Cases[] = {
      {"down 3", 3, adDown, false, false, {".......", ".#####.", "..###..", "...#...", ".......", "......."}},
      {"up 3", 3, adUp, false, false, {".......", "...#...", "..###..", ".#####.", ".......", "......."}},
      {"left 2", 2, adLeft, false, false, {".......", "...#...", "..##...", "...#...", ".......", "......."}},
      {"right 2",
       2,
       adRight,
       false,
       false,
       {".......", "..#....", "..##...", "..#....", ".......", "......."}},
      {"right 2 double pressed",
       2,
       adRight,
       true,
       true,
       {".......", ".......", "..#.#..", "..####.", "..#.#..", "......."}},
      {"down 2 double",
       2,
       adDown,
       true,
       false,
       {"..###..", "...#...", "..###..", "...#...", ".......", "......."}},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    Surface S(7, 6);
    DrawArrow(S.Canvas(), C.Size, TRect(0, 0, 7, 5), C.Direction, C.Double, C.Offset, Ink);
    EXPECT_EQ(S.Rows(), C.Expected);
  }
}

// The flags that cross come back; left and top alignment are zero in the other vocabulary.
TEST(EditTextFlags, RoundTripKeepsTheFlagsThatCross) {
  const Integer ACrossing = gxtfSingleLine | gxtfWordBreak | gxtfHCenter | gxtfBottom;
  EXPECT_EQ(DrawTextFlagsTogxTextOutFlags(ACrossing),
            gxTO_SINGLELINE | gxTO_WORDBREAK | gxTO_CENTER_HORIZONTALLY | gxTO_BOTTOM);
  EXPECT_EQ(gxTextOutFlagsToDrawTextFlags(DrawTextFlagsTogxTextOutFlags(ACrossing)), ACrossing);
  EXPECT_EQ(gxTextOutFlagsToDrawTextFlags(DrawTextFlagsTogxTextOutFlags(gxtfLeft | gxtfTop | gxtfRight)),
            gxtfRight);
  EXPECT_EQ(gxTextOutFlagsToDrawTextFlags(gxTO_CENTER_VERTICALLY | gxTO_END_ELLIPSIS | gxTO_CALCRECT),
            gxtfVCenter);
  EXPECT_FALSE(gxIsDigitChar(u'\uFF11')); // full-width one
  EXPECT_FALSE(gxIsDigitChar(u'\u0661')); // Arabic-Indic one
}

// A set Width wins (but not below the classic border extent 4); without one the glyph, else the caption,
// else the horizontal scroll bar's height gives the width.
TEST(CalculateEditDefaultButtonWidth, FromWidthGlyphCaptionOrScrollBar) {
  Surface S(4, 4);
  const Integer AScrollBar = GetSystemMetrics(SM_CYHSCROLL);
  const String ALongCaption = u"Browse all the files";
  const Integer ACaptionWidth = S.Canvas()->TextWidth(ALongCaption);
  ASSERT_GT(4 + ACaptionWidth + 3, AScrollBar);
  const struct {
    const char* Name;
    Integer Width;
    TgxEditButtonKind Kind;
    Integer GlyphWidth; // 0: none
    String Caption;
    Integer Expected;
  } Cases[] = {
      {"width 1: the border extent", 1, bkDown, 0, u"", 4},
      {"width 30", 30, bkGlyph, 10, u"", 30},
      {"glyph", 0, bkGlyph, 10, u"", 14},
      {"glyph kind without glyph", 0, bkGlyph, 0, u"", AScrollBar},
      {"long caption", 0, bkText, 0, ALongCaption, 4 + ACaptionWidth + 3},
      {"short caption", 0, bkText, 0, u"a", AScrollBar},
      {"caption of an arrow button", -5, bkDown, 0, ALongCaption, AScrollBar},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    TOwned<TgxEditButtonViewInfo> AViewInfo = MakeOwned<TgxEditButtonViewInfo>();
    TOwned<TBitmap> AGlyph = MakeOwned<TBitmap>();
    AGlyph->SetSize(C.GlyphWidth, 12);
    AViewInfo->Width = C.Width;
    AViewInfo->Data.Kind = C.Kind;
    AViewInfo->Data.Caption = C.Caption;
    if (C.GlyphWidth > 0) AViewInfo->Glyph = AGlyph.get();
    EXPECT_EQ(CalculateEditDefaultButtonWidth(S.Canvas(), AViewInfo.get()), C.Expected);
  }
}

// Sides in the order left, right, top, bottom, each shrinking the rectangle by the pixel it took.
TEST(DrawButtonBorder, DrawsTheChosenSidesAndShrinks) {
  Surface S(6, 5);
  TRect R(0, 0, 6, 5);
  DrawButtonBorder(S.Canvas(), R, TgxBorders{bLeft, bBottom}, Ink);
  EXPECT_EQ(R, TRect(1, 0, 6, 4));
  EXPECT_EQ(S.Rows(), (std::vector<std::string>{"#.....", "#.....", "#.....", "#.....", "######"}));
}

// The glyph's transparent colour (its lower-left pixel) shows the background colour ('.'), or what is
// under it (lime, '?') with clNone.
TEST(DrawGlyph, TransparentPixelsShowTheBackgroundColour) {
  TOwned<TBitmap> AGlyph = MakeOwned<TBitmap>();
  AGlyph->SetSize(2, 2);
  AGlyph->Canvas()->Brush()->SetColor(Ink);
  AGlyph->Canvas()->FillRect(TRect(0, 0, 2, 2));
  AGlyph->Canvas()->SetPixels(0, 1, clFuchsia);
  AGlyph->Canvas()->SetPixels(1, 0, clFuchsia);
  const struct {
    TColor Background;
    std::vector<std::string> Expected;
  } Cases[] = {{clWhite, {"?????", "?#.??", "?.#??", "?????"}},
               {clNone, {"?????", "?#???", "??#??", "?????"}}};
  for (const auto& C : Cases) {
    Surface S(5, 4);
    FillRectByColor(S.Canvas()->Handle(), TRect(0, 0, 5, 4), clLime);
    DrawGlyph(S.Canvas(), 1, 1, AGlyph.get(), true, C.Background);
    EXPECT_EQ(S.Rows(), C.Expected);
  }
}

// The program carries the three validation glyphs (16 x 16 with alpha: see-through corners, an opaque
// middle) and the mouse-wheel cursor.
TEST(EditorResources, ValidationGlyphsAndMouseWheelCursorLoad) {
  for (const char16_t* AName : {u"GXEDIT_GLYPH_ERROR", u"GXEDIT_GLYPH_WARNING", u"GXEDIT_GLYPH_INFO"}) {
    SCOPED_TRACE(std::string(AName, AName + std::char_traits<char16_t>::length(AName)));
    TOwned<TkxSmartImage> AImage = MakeOwned<TkxSmartImage>();
    AImage->LoadFromResource(nullptr, AName, u"BITMAP");
    EXPECT_EQ(AImage->Width(), 16);
    EXPECT_EQ(AImage->Height(), 16);
    EXPECT_TRUE(AImage->IsAlphaUsed());
  }
  EXPECT_NE(LoadCursorW(nullptr, u"GXEDIT_MOUSEWHEEL"), nullptr);
}

} // namespace
