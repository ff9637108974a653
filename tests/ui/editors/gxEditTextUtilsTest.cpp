// The text editors' layout routines without an editor: content size for auto size and the multi-line
// decision measured with the real text-row engine on the default font, and digit grouping with English
// and German separators, keeping the caret on its digit.
#include <gtest/gtest.h>

#include "platform/runtime/Format.h"
#include "tests/ui/editors/gxEditViewTestHost.h"
#include "ui/editors/gxEditTextUtils.h"

using editviewtest::ViewHost;
using editviewtest::ViewTest;

namespace {

// Checks text measuring, the choice of drawing flags, digit grouping and letter case. The size
// tests state what they expect in terms of W and H, measured on the same canvas and font as the
// routine under test, so they do not depend on fixed pixel counts. SetUp therefore has to give the
// canvas the style's font before anything is measured. The grouping tests write their tables in
// English spelling and run them twice, with Local translating each string to the separators in
// force.
class GetTextEditContentSizeTest : public ViewTest {
 public:
  void SetUp() override {
    ViewTest::SetUp();
    ViewData = Host.CreateViewData();
    ViewData->EditContentParams.Offsets = TRect(1, 1, 1, 3);
    ViewData->EditContentParams.SizeCorrection = TSize(0, 0);
    Canvas()->Font()->Assign(Host.Style->GetVisibleFont());
    H = gxTextHeight(Canvas()->Font());
  }
  TgxCanvas* Canvas() { return FSurface.Canvas(); }
  Integer W(const String& AText) { return Canvas()->TextWidth(AText); }

  paintertest::Surface FSurface{200, 40};
  ViewHost Host;
  // Declared after Host and so destroyed before it, while the host that created it still exists.
  TOwned<TgxCustomEditViewData> ViewData;
  Integer H = 0;
};

// Correction (2, 4) from the offsets (1, 1, 1, 3): added to a positive height and, when asked, to the
// best-fit width.
TEST_F(GetTextEditContentSizeTest, BestFitAndHeightAtWidth) {
  const Cardinal Single = gxGetTextEditDrawTextFlags(taLeftJustify, taVCenter);
  // The same flags without the single-line bit, so the two sets differ in nothing else.
  const Cardinal Multi = Single & ~gxTO_SINGLELINE;
  struct Case {
    const char* Name;
    String Text;
    Cardinal Flags;
    Integer Width, MaxLineCount, LineCount;
    bool AllowZeroHeight, CorrectWidth;
    // The expected size depends on the font, so it is computed when the case runs. The lambdas
    // capture nothing, which lets them convert to a plain function pointer; they reach W and H
    // through the fixture passed in.
    TSize (*Expected)(GetTextEditContentSizeTest&);
  };
  const Case ACases[] = {
      {"best fit, empty", u"", Single, -1, 0, 0, false, true, [](auto& T) { return TSize(2, T.H + 4); }},
      {"best fit, one line", u"Hello", Single, -1, 0, 0, false, true,
       [](auto& T) { return TSize(T.W(u"Hello") + 2, T.H + 4); }},
      {"best fit, no width correction", u"Hello", Single, -1, 0, 0, false, false,
       [](auto& T) { return TSize(T.W(u"Hello"), T.H + 4); }},
      {"best fit, multi-line: the longest row", u"ab\r\nabcdef", Multi, -1, 0, 0, false, true,
       [](auto& T) { return TSize(T.W(u"abcdef") + 2, T.H + 4); }},
      {"best fit, two lines asked", u"ab", Multi, -1, 0, 2, false, true,
       [](auto& T) { return TSize(T.W(u"ab") + 2, 2 * T.H + 4); }},
      {"at width 0, empty, zero height allowed", u"", Single, 0, 0, 0, true, true,
       [](auto&) { return TSize(0, 0); }},
      {"at width 0, empty", u"", Single, 0, 0, 0, false, true, [](auto& T) { return TSize(0, T.H + 4); }},
      {"at width 50, empty, zero height allowed", u"", Single, 50, 0, 0, true, true,
       [](auto&) { return TSize(50, 0); }},
      {"at width, line count given", u"x", Single, 80, 0, 3, false, true,
       [](auto& T) { return TSize(80, 3 * T.H + 4); }},
      {"at width, wraps into two rows", u"aaa bbb ccc", Single, 0, 0, 0, false, true,
       [](auto& T) { return TSize(T.W(u"aaa bbb") + 2, 2 * T.H + 4); }},
      {"at width, capped by MaxLineCount", u"aaa bbb ccc", Single, 0, 1, 0, false, true,
       [](auto& T) { return TSize(T.W(u"aaa bbb") + 2, T.H + 4); }},
  };
  for (const Case& C : ACases) {
    SCOPED_TRACE(C.Name);
    ViewData->PaintOptions =
        C.AllowZeroHeight ? TgxEditPaintOptions{epoAllowZeroHeight} : TgxEditPaintOptions{};
    TgxEditSizeProperties ASize;
    // Width 0 with a text stands for the width of "aaa bbb" plus 2 for the left and right offsets.
    // "aaa bbb ccc" then breaks into "aaa bbb" and "ccc", giving two rows. With an empty text 0 is
    // passed as it is, and so are -1, 50 and 80.
    ASize.Width = C.Width == 0 && !C.Text.empty() ? W(u"aaa bbb") + 2 : C.Width;
    ASize.MaxLineCount = C.MaxLineCount;
    const TSize AResult =
        GetTextEditContentSize(Canvas(), ViewData.get(), C.Text, C.Flags, ASize, C.LineCount, C.CorrectWidth);
    const TSize AExpected = C.Expected(*this);
    EXPECT_EQ(AResult.cx, AExpected.cx);
    EXPECT_EQ(AResult.cy, AExpected.cy);
  }
}

// A text rectangle two rows high: one row keeps the flags; two rows wrap and keep the alignment; three
// rows (more than fit) start at the top unless MaxLineCount caps the rows below the count.
TEST_F(GetTextEditContentSizeTest, MultiLineDecision) {
  // Clears the fixture's offsets, so that they play no part in how many rows fit the rectangle.
  ViewData->EditContentParams.Offsets = TRect();
  const Cardinal Wrap = gxTO_WORDBREAK | gxTO_EDITCONTROL;
  struct Case {
    const char* Name;
    String Text;
    TgxEditVertAlignment VertAlignment;
    Integer MaxLineCount;
    Cardinal Added, Removed;
  };
  const Case ACases[] = {
      {"one row", u"aaa", taVCenter, 0, 0, 0},
      {"two rows fit, centred", u"aaa bbb", taVCenter, 0, Wrap, gxTO_SINGLELINE},
      {"two rows fit, bottom", u"aaa bbb", taBottomJustify, 0, Wrap, gxTO_SINGLELINE},
      {"three rows, centred: top", u"aaa bbb ccc", taVCenter, 0, Wrap,
       gxTO_SINGLELINE | gxTO_CENTER_VERTICALLY},
      {"three rows, bottom: top", u"aaa bbb ccc", taBottomJustify, 0, Wrap, gxTO_SINGLELINE | gxTO_BOTTOM},
      {"three rows, MaxLineCount 2: centred", u"aaa bbb ccc", taVCenter, 2, Wrap, gxTO_SINGLELINE},
      {"three rows, MaxLineCount 3: top", u"aaa bbb ccc", taVCenter, 3, Wrap,
       gxTO_SINGLELINE | gxTO_CENTER_VERTICALLY},
  };
  // Wide enough for one word and half a space, so "aaa bbb" needs two rows and "aaa bbb ccc"
  // three. At 2 * H high, the rectangle holds two rows but not the third.
  const TRect ATextRect(0, 0, W(u"aaa") + W(u" ") / 2, 2 * H);
  for (const Case& C : ACases) {
    SCOPED_TRACE(C.Name);
    // The view data is shared by all cases, so the cap is set every time, also back to 0.
    ViewData->MaxLineCount = C.MaxLineCount;
    const Cardinal AFlags = gxGetTextEditDrawTextFlags(taLeftJustify, C.VertAlignment);
    const Cardinal AResult = CalculateTextEditDrawTextFlags(Canvas(), Host.Style->GetVisibleFont(),
                                                            ViewData.get(), C.Text, ATextRect, AFlags);
    // Flags not named in the case must come through unchanged. For three centred rows the wrap
    // flags are added, and the single-line and vertical centring flags are dropped.
    EXPECT_EQ(AResult, (AFlags | C.Added) & ~C.Removed) << std::hex << AResult;
  }
}

// Separators swapped for one test and put back afterwards.
class DigitGroupingTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    // FormatSettings is global, so it is saved before the first change and TearDown can restore
    // it.
    FSaved = FormatSettings;
    German = GetParam();
    FormatSettings.ThousandSeparator = German ? u'.' : u',';
    FormatSettings.DecimalSeparator = German ? u',' : u'.';
  }
  void TearDown() override { FormatSettings = FSaved; }
  // The English spelling in the current separators.
  String Local(const char16_t* S) const {
    // Both separators are exchanged in one pass: "1,234.5" becomes "1.234,5". Replacing one after
    // the other would turn both into the same character.
    String R = S;
    if (German)
      for (Char& C : R)
        C = C == u',' ? u'.' : C == u'.' ? u',' : C;
    return R;
  }
  bool German = false;

 private:
  TFormatSettings FSaved;
};

TEST_P(DigitGroupingTest, InsertsSeparatorsBeforeTheDecimalSeparatorOnly) {
  struct Case {
    const char16_t *In, *Out;
  };
  // Groups are counted from the right end of the whole part, so "1234567.5" gives 1, 234 and 567,
  // and the decimals stay whole. Digits after an exponent are not grouped either, which leaves
  // "12E3456" alone. Separators already in the text are dropped first: "1,2,3,4" is regrouped as
  // "1,234".
  const Case ACases[] = {
      {u"1234567.5", u"1,234,567.5"},
      {u"-1234", u"-1,234"},
      {u"12E3456", u"12E3456"},
      {u"  1234 ", u"  1,234 "},
      {u"\t1234\r\n", u"\t1,234\r\n"},
      {u"1234.5678", u"1,234.5678"},
      {u"123", u"123"},
      {u"1,2,3,4", u"1,234"},
      {u"123456e-7", u"123,456e-7"},
      {u"", u""},
      {u"abc1234", u"abc1,234"},
      {u".5", u".5"},
      {u"1000000", u"1,000,000"},
  };
  for (const Case& C : ACases) {
    String S = Local(C.In);
    SCOPED_TRACE(StringToUTF8(S));
    InsertThousandSeparator(S);
    EXPECT_EQ(S, Local(C.Out));
    RemoveThousandSeparator(S);
    // The input may hold separators of its own, so it is stripped too before the comparison:
    // "1,2,3,4" and its grouped form both come down to "1234".
    String Plain = Local(C.In);
    RemoveThousandSeparator(Plain);
    EXPECT_EQ(S, Plain);
  }
}

// The caret stays after the same digit; text that is no number is left alone.
TEST_P(DigitGroupingTest, SeparateDigitGroupsKeepsTheCaretOnItsDigit) {
  struct Case {
    const char16_t* In;
    Integer Caret;
    const char16_t* Out;
    Integer NewCaret;
    bool Changed;
  };
  // The caret counts the characters before it. In "1,2345" caret 3 stands after the digit 2;
  // regrouped as "12,345", the same place is 2. In "1234" caret 4 becomes 5, since a separator was
  // inserted before it.
  const Case ACases[] = {
      {u"1234", 4, u"1,234", 5, true},
      {u"1234", 1, u"1,234", 1, true},
      {u"12345", 2, u"12,345", 2, true},
      {u"1,2345", 3, u"12,345", 2, true},
      {u"1234567.8", 0, u"1,234,567.8", 0, true},
      {u"12a45", 3, u"12a45", 3, false},
      {u"", 0, u"", 0, false},
  };
  for (const Case& C : ACases) {
    String S = Local(C.In);
    Integer Caret = C.Caret;
    SCOPED_TRACE(StringToUTF8(S));
    EXPECT_EQ(SeparateDigitGroups(S, Caret), C.Changed);
    EXPECT_EQ(S, Local(C.Out));
    EXPECT_EQ(Caret, C.NewCaret);
  }
}

// The parameter is the German flag, so every grouping test runs once with each pair of separators.
INSTANTIATE_TEST_SUITE_P(Separators, DigitGroupingTest, ::testing::Values(false, true),
                         [](const auto& I) { return I.param ? "German" : "English"; });

TEST(CheckCharsRegister, ChangesCaseOnlyWhenAsked) {
  String S = u"Grüße Ab";
  CheckCharsRegister(S, ecNormal);
  EXPECT_EQ(S, u"Grüße Ab");
  // The string is changed in place, so the upper-case step below starts from this lower-case
  // result.
  CheckCharsRegister(S, ecLowerCase);
  EXPECT_EQ(S, u"grüße ab");
  CheckCharsRegister(S, ecUpperCase);
  // Only the letters before the ß are compared, since its upper case depends on the mapping used:
  // it may stay as it is or become SS.
  EXPECT_EQ(S.substr(0, 3), u"GRÜ");
}

} // namespace
