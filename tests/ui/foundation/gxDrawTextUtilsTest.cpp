// The text layout engine: line breaking (words, characters, Far-East pairs, line ends), white space at
// wraps, tabs, justification counts, the last-row rules and vertical distribution, on a measure of fixed
// widths; end ellipsis, measuring and highlighted drawing on a real bitmap.
#include <gtest/gtest.h>

#include <string>

#include "platform/forms/Graphics.h"
#include "ui/foundation/gxDrawTextUtils.h"

namespace {

// Every character 10 wide, full-width ones 20, a tab (when expanded) to the next multiple of 40.
void FixedExtents(HDC, const WideChar* AText, Integer ACount, TSize& AExtents, bool AExpandTabs, Pointer) {
  // X is the running pen position, so a tab depends on what precedes it: in "a\tb" the "a" ends at
  // 10, the tab moves to (10 / 40 + 1) * 40 = 40 and the "b" ends at 50. A tab met exactly on a
  // stop goes on to the next one, 40 to 80.
  Integer X = 0;
  for (Integer I = 0; I < ACount; ++I) {
    const WideChar C = AText[I];
    if (C == u'\t' && AExpandTabs)
      X = (X / 40 + 1) * 40;
    else
      X += C >= 0x3000 ? 20 : 10;
  }
  // The height of 10 must agree with the row height that Params sets.
  AExtents = TSize(X, 10);
}

// Layout fills Rows, and the tests then read single rows of it through gxGetTextRow. A row is a
// pointer with a length, so a test that looks at the row text afterwards has to keep its string in
// a variable of its own.
class TextLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    Bitmap = New<TBitmap>();
    Bitmap->SetPixelFormat(pf32bit);
    Bitmap->SetSize(200, 100);
    // The handle belongs to the bitmap's canvas and is used only while the bitmap lives, so
    // TearDown frees just the bitmap.
    DC = Bitmap->Canvas()->Handle();
  }
  void TearDown() override { Bitmap->Free(); }

  // Starts from what the format flags and the DC give, then replaces the parts that vary with the
  // system: the character break follows the flag alone, and rows are 10 high whatever the font.
  // Heights in the tests can therefore be read as tenths of rows.
  TgxTextParams Params(Cardinal AFormat) {
    TgxTextParams P;
    gxCalcTextParams(DC, AFormat, P);
    P.CharBreak = (AFormat & gxTO_CHARBREAK) != 0; // whatever the system locale
    P.RowHeight = P.FullRowHeight = 10;
    return P;
  }
  // The rows joined by '|'.
  std::u16string Layout(const std::u16string& AText, Cardinal AFormat, Integer AWidth, Integer AHeight = 1000,
                        bool* AFits = nullptr) {
    TgxTextParams P = Params(AFormat);
    Integer Count = 0;
    // The 0 after Count sets no limit on the number of rows; LastRowRules passes 2 there and gets
    // two.
    const bool Fits = gxMakeTextRows(DC, AText.data(), static_cast<Integer>(AText.size()),
                                     TRect(0, 0, AWidth, AHeight), P, Rows, Count, 0, &FixedExtents, nullptr);
    if (AFits) *AFits = Fits;
    std::u16string Result;
    // An empty row shows as two bars in succession. No rows and one empty row both give an empty
    // string, so tests that care about the difference must check the count.
    for (Integer I = 0; I < Count; ++I) {
      const TgxTextRow& Row = gxGetTextRow(Rows, I);
      if (I) Result += u'|';
      Result.append(Row.Text, static_cast<std::size_t>(Row.TextLength));
    }
    return Result;
  }

  TBitmap* Bitmap = nullptr;
  HDC DC = nullptr;
  TgxTextRows Rows;
};

// With 10 per character, "aaa bbb" is exactly 70 wide and still fits in 70; the blank after it
// would end at 80 and appears in neither row. "aa   bb" in 30 fills the first row with "aa ",
// drops one blank and leaves " bb", again 30. The expanded tab ends at 40, so "b" would reach 50
// and moves down at a width of 45, while the plain tab makes the whole text only 30 wide.
TEST_F(TextLayout, LineBreaking) {
  struct Case {
    const char* Name;
    std::u16string Text;
    Cardinal Format;
    // May be less than one character, as in the case of width 5: each row still takes one
    // character, so the layout gets to the end of the text.
    Integer Width;
    std::u16string Rows;
  } const Cases[] = {
      {"blank that does not fit moves and is skipped", u"aaa bbb ccc", gxTO_WORDBREAK, 70, u"aaa bbb|ccc"},
      {"centred wrap drops the blank on both sides", u"aa bb", gxTO_WORDBREAK | gxTO_CENTER_HORIZONTALLY, 40,
       u"aa|bb"},
      {"right wrap drops the row's trailing blank", u"aa bb", gxTO_WORDBREAK | gxTO_RIGHT, 40, u"aa|bb"},
      {"too long a word stays whole", u"abcdefgh xy", gxTO_WORDBREAK, 50, u"abcdefgh|xy"},
      {"character break cuts where it stops fitting", u"abcdefgh", gxTO_WORDBREAK | gxTO_CHARBREAK, 50,
       u"abcde|fgh"},
      {"edit control breaks characters too", u"abcdefgh", gxTO_WORDBREAK | gxTO_EDITCONTROL, 30,
       u"abc|def|gh"},
      {"character break keeps one character", u"abc", gxTO_WORDBREAK | gxTO_CHARBREAK, 5, u"a|b|c"},
      {"CR LF", u"a\r\nb", 0, 100, u"a|b"},
      {"LF CR", u"a\n\rb", 0, 100, u"a|b"},
      {"lone CR", u"a\rb", gxTO_WORDBREAK, 100, u"a|b"},
      {"lone LF", u"a\nb", gxTO_WORDBREAK, 100, u"a|b"},
      {"empty line between", u"a\n\nb", gxTO_WORDBREAK, 100, u"a||b"},
      {"single line ignores line width", u"aaa bbb", gxTO_SINGLELINE | gxTO_WORDBREAK, 20, u"aaa bbb"},
      {"spaces after a wrap", u"aa   bb", gxTO_WORDBREAK, 30, u"aa | bb"},
      {"spaces after a wrap, Excel style", u"aa   bb", gxTO_WORDBREAK | gxTO_EXCELSTYLE, 30, u"aa |bb"},
      {"full stop stays with its full-width character", u"\u3042\u3002\u3044", gxTO_WORDBREAK, 50,
       u"\u3042\u3002|\u3044"},
      {"full-width characters break one by one", u"\u3042\u3044\u3046", gxTO_WORDBREAK, 45,
       u"\u3042\u3044|\u3046"},
      {"expanded tab pushes the next word over", u"a\tb", gxTO_WORDBREAK | gxTO_EXPANDTABS, 45, u"a\t|b"},
      {"unexpanded tab is narrow", u"a\tb", gxTO_WORDBREAK, 45, u"a\tb"},
  };
  for (const Case& C : Cases)
    EXPECT_EQ(Layout(C.Text, C.Format, C.Width), C.Rows) << C.Name;
}

// "aa bb cc" would be 80 wide, so "cc" wraps at 60 and the first row has one blank left to
// stretch. The six characters of "a b c " fit in 100 on one row; its last blank is cut off and the
// two inner ones are counted.
TEST_F(TextLayout, JustifiedRowsCountTheirBlanks) {
  EXPECT_EQ(Layout(u"aa bb cc", gxTO_JUSTIFY_HORIZONTALLY, 60), u"aa bb|cc");
  // Only the count is read here: the string made from the literal is already gone, and a pointer
  // into it would dangle.
  EXPECT_EQ(gxGetTextRow(Rows, 0).BreakCount, 1);
  EXPECT_EQ(gxGetTextRow(Rows, 1).BreakCount, 0);
  // Distributed text loses trailing blanks even on its last row.
  EXPECT_EQ(Layout(u"a b c ", gxTO_DISTRIBUTE_HORIZONTALLY, 100), u"a b c");
  EXPECT_EQ(gxGetTextRow(Rows, 0).BreakCount, 2);
}

TEST_F(TextLayout, LastRowRules) {
  // Fits is set to the opposite of what the next check of it expects, so a call that left it alone
  // would be noticed.
  bool Fits = true;
  // Rows of 10 in a height of 25: the third row is shown clipped, except by an edit control.
  EXPECT_EQ(Layout(u"a\nb\nc\nd", gxTO_WORDBREAK, 100, 25, &Fits), u"a|b|c");
  EXPECT_FALSE(Fits);
  // The rows start at 0, 10, 20 and 30. The third would end at 30, below the height of 25, so the
  // edit control stops at two rows unless gxTO_NOCLIP allows a partly visible one.
  EXPECT_EQ(Layout(u"a\nb\nc\nd", gxTO_WORDBREAK | gxTO_EDITCONTROL, 100, 25), u"a|b");
  EXPECT_EQ(Layout(u"a\nb\nc\nd", gxTO_WORDBREAK | gxTO_EDITCONTROL | gxTO_NOCLIP, 100, 25), u"a|b|c");
  // Measuring modes and other alignments lay out everything.
  EXPECT_EQ(Layout(u"a\nb\nc\nd", gxTO_CALCROWCOUNT, 100, 25, &Fits), u"a|b|c|d");
  EXPECT_TRUE(Fits);
  EXPECT_EQ(Layout(u"a\nb\nc\nd", gxTO_BOTTOM, 100, 25), u"a|b|c|d");
  EXPECT_EQ(Layout(u"a b", gxTO_SINGLELINE, 20, 100, &Fits), u"a b");
  // "a b" is 30 wide in 20: the single row keeps all its text, and only the result tells that it
  // is too wide.
  EXPECT_FALSE(Fits);

  TgxTextParams P = Params(gxTO_WORDBREAK);
  Integer Count = 0;
  const std::u16string Text = u"a\nb\nc\nd";
  // The height of 1000 has room for all four rows, so the limit of 2 alone ends the layout. The
  // length 7 is four letters and three line feeds.
  gxMakeTextRows(DC, Text.data(), 7, TRect(0, 0, 100, 1000), P, Rows, Count, 2, &FixedExtents, nullptr);
  EXPECT_EQ(Count, 2);
}

// The first 32 rows live in StaticRows and the others in DynamicRows, so row 32 is the first
// dynamic one. Every row takes two characters of the text, a letter and its line feed, which puts
// row 32 at offset 64. The line feed at the very end starts no 41st row.
TEST_F(TextLayout, ManyRowsUseTheDynamicPart) {
  std::u16string Text;
  for (int I = 0; I < 40; ++I)
    Text += std::u16string(1, static_cast<char16_t>(u'A' + I % 26)) + u"\n";
  Layout(Text, 0, 100);
  ASSERT_EQ(gxGetTextRowCount(Rows), 40);
  EXPECT_EQ(Rows.StaticRows[31].Text[0], u'A' + 31 % 26);
  EXPECT_EQ(gxGetTextRow(Rows, 32).Text, Rows.DynamicRows[0].Text);
  EXPECT_EQ(gxGetTextRow(Rows, 32).StartOffset, 64);
  EXPECT_EQ(gxGetTextRow(Rows, 39).Text[0], u'A' + 39 % 26);
  // A reset has to clear the count and release the dynamic part as well.
  gxResetTextRows(Rows);
  EXPECT_EQ(gxGetTextRowCount(Rows), 0);
  EXPECT_TRUE(Rows.DynamicRows.empty());
}

// Three rows of 10 take 30 of the 60 pixels. Centred, half of the remaining 30 goes above: 5 + 15
// = 20; at the bottom the first row starts at 65 - 30 = 35. Horizontally a row is 10 wide in 100,
// so it starts at 10 + 45 = 55 when centred and at 110 - 10 = 100 on the right.
TEST_F(TextLayout, PlacingByAlignment) {
  struct Case {
    Cardinal Format;
    Integer Height;
    std::vector<Integer> Tops;
    Integer FirstX;
  } const Cases[] = {
      {gxTO_TOP, 60, {5, 15, 25}, 10},
      {gxTO_CENTER_VERTICALLY | gxTO_CENTER_HORIZONTALLY, 60, {20, 30, 40}, 55},
      {gxTO_BOTTOM | gxTO_RIGHT, 60, {35, 45, 55}, 100},
      // 41 pixels over two gaps: 20 each, the first one pixel more.
      {gxTO_DISTRIBUTE_VERTICALLY, 51, {5, 26, 46}, 10},
  };
  for (const Case& C : Cases) {
    TgxTextParams P = Params(C.Format);
    const TRect R(10, 5, 110, 5 + C.Height);
    const std::u16string Text = u"a\nb\nc";
    Integer Count = 0;
    gxMakeTextRows(DC, Text.data(), 5, R, P, Rows, Count, 0, &FixedExtents, nullptr);
    ASSERT_EQ(Count, 3);
    // Placing works on rows already laid out for the same rectangle and parameters, and fills in
    // their text origins.
    gxPlaceTextRows(DC, R, P, Rows, Count);
    for (Integer I = 0; I < 3; ++I)
      EXPECT_EQ(gxGetTextRow(Rows, I).TextOriginY, C.Tops[I]) << C.Format << " " << I;
    EXPECT_EQ(gxGetTextRow(Rows, 0).TextOriginX, C.FirstX) << C.Format;
  }
}

// The left side moves by 5 and the right by 6, the given indents 3 and 4 plus 2 each; top and
// bottom move by 2. Unpreparing must add back exactly the same amounts.
TEST_F(TextLayout, IndentsAndAutoIndentsRoundTrip) {
  TgxTextParams P = Params(gxTO_AUTOINDENTS);
  const TRect R(10, 10, 100, 50);
  const TRect T = gxPrepareRect(R, P, 3, 4);
  EXPECT_EQ(T, TRect(15, 12, 94, 48));
  EXPECT_EQ(gxUnprepareRect(T, P, 3, 4), R);
}

// Uses the real font of the DC instead of FixedExtents, so the expected widths are measured and
// not written as numbers.
TEST_F(TextLayout, EndEllipsisKeepsWhatFitsBesideIt) {
  TgxTextParams P;
  gxCalcTextParams(DC, gxTO_END_ELLIPSIS, P);
  ASSERT_GT(P.EndEllipsisWidth, 0);
  const std::u16string Text = u"abcdefghij";
  SIZE Five{};
  GetTextExtentPoint32W(DC, Text.data(), 5, &Five);
  TgxTextRow Row{Text.data(), 10, {}, 0, 0, 0, 0};
  // Room for exactly five characters and the ellipsis, so a sixth cannot fit.
  Integer Available = Five.cx + P.EndEllipsisWidth;
  gxPrepareEndEllipsis(DC, Row, P, nullptr, Available, &gxCalcTextExtentsEx);
  EXPECT_EQ(Row.TextLength, 5);
  EXPECT_EQ(Row.TextExtents.cx, Five.cx);
  // Left-aligned rows keep one character even when nothing fits.
  Available = 1;
  // Row was shortened in place and goes in with five characters. Available is changed too, and
  // comes back as 0 and not as a negative width.
  gxPrepareEndEllipsis(DC, Row, P, nullptr, Available, &gxCalcTextExtentsEx);
  EXPECT_EQ(Row.TextLength, 1);
  EXPECT_EQ(Available, 0);
}

TEST_F(TextLayout, MeasuringModes) {
  SIZE Word{};
  GetTextExtentPoint32W(DC, u"alpha", 5, &Word);
  TRect R(0, 0, 200, 100);
  const Integer Height = gxTextOut(DC, u"alpha beta\ngamma", R, gxTO_CALCRECT | gxTO_WORDBREAK);
  EXPECT_EQ(R.Left, 0);
  EXPECT_GT(R.Right, Word.cx);
  EXPECT_LT(R.Right, 200);
  EXPECT_EQ(R.Bottom - R.Top, Height);
  // The measuring call above has overwritten R, so it is set anew, just wide enough for one
  // "alpha" per row.
  R = TRect(0, 0, Word.cx + 2, 100);
  EXPECT_EQ(gxTextOut(DC, u"alpha alpha alpha", R, gxTO_CALCROWCOUNT | gxTO_WORDBREAK), 3);
  EXPECT_EQ(gxTextOut(DC, u"", R, gxTO_CALCROWCOUNT), 0);
  // With prefixes hidden, "&&" leaves one visible ampersand and thus a row; a lone "&" leaves
  // nothing and counts as empty text.
  EXPECT_EQ(gxTextOut(DC, u"&&", R, gxTO_CALCROWCOUNT | gxTO_HIDEPREFIX), 1);
  EXPECT_EQ(gxTextOut(DC, u"&", R, gxTO_CALCROWCOUNT | gxTO_HIDEPREFIX), 0);

  // Tabs expanded measure wider than plain.
  TSize Plain, Tabbed;
  gxCalcTextExtents(DC, u"a\tb", 3, Plain, false);
  gxCalcTextExtents(DC, u"a\tb", 3, Tabbed, true);
  EXPECT_GT(Tabbed.cx, Plain.cx);
}

TEST_F(TextLayout, SelectionIsDrawnInItsOwnColours) {
  TCanvas* C = Bitmap->Canvas();
  C->Brush()->SetColor(clWhite);
  C->FillRect(TRect(0, 0, 200, 100));
  // The selection starts at character 4 and is 3 long, so it covers "def": from the width of "abc
  // " to the width of the whole text. The samples are taken just inside and just outside these two
  // edges.
  SIZE Before{}, Through{};
  GetTextExtentPoint32W(DC, u"abc ", 4, &Before);
  GetTextExtentPoint32W(DC, u"abc def", 7, &Through);
  TRect R(0, 0, 200, 40);
  gxTextOut(DC, u"abc def", R, gxTO_SINGLELINE, 4, 3, nullptr, clBlue, clWhite);
  EXPECT_EQ(C->Pixels(Before.cx + 1, 0), clBlue);
  EXPECT_EQ(C->Pixels(Through.cx - 1, 0), clBlue);
  EXPECT_EQ(C->Pixels(Before.cx - 2, 0), clWhite);
  EXPECT_EQ(C->Pixels(Through.cx + 2, 0), clWhite);

  // A selection that starts past the end is dropped.
  C->FillRect(TRect(0, 0, 200, 100));
  gxTextOut(DC, u"abc", R, gxTO_SINGLELINE, 3, 2, nullptr, clBlue, clWhite);
  EXPECT_EQ(C->Pixels(1, 0), clWhite);
}

TEST(TextLayoutCharacters, FarEastTables) {
  EXPECT_TRUE(IsFarEastFullWidthCharacter(1252, 0x4E00));
  EXPECT_TRUE(IsFarEastFullWidthCharacter(1252, 0xD7A3));
  EXPECT_FALSE(IsFarEastFullWidthCharacter(1252, u'a'));
  EXPECT_FALSE(IsFarEastFullWidthCharacter(1252, 0x00E9));
  // Neighbouring codes pin down the edges of the table: 0x2103 and 0xFFE0 belong to it, 0x2104 and
  // 0xFFDF do not. The cast makes a failure print the code as a number.
  for (WideChar C : {u'\x3002', u'\xFF0C', u'\x0021', u'\x00B7', u'\xFFE0', u'\xFFFF', u'\x2103'})
    EXPECT_TRUE(IsFarEastLineBreak(C)) << static_cast<int>(C);
  for (WideChar C : {u'\xFF00', u'\xFFA0', u'\xFFDF', u'\x0041', u'\x3000', u'\x2104'})
    EXPECT_FALSE(IsFarEastLineBreak(C)) << static_cast<int>(C);
}

} // namespace
