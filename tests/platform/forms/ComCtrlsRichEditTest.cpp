// The rich edit: the rich-text reader's text and runs, loading through Lines in rich and plain mode,
// text lengths, and formatting on a device context the way a hidden rich edit measures and draws text
// (EM_FORMATRANGE page by page in twips), checked on pixels; and the control drawing its own runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/ComCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/runtime/Streams.h"
#include "platform/window/KxHeadless.h"
#include "tests/platform/forms/FormsTestUtil.h"

namespace {

using formstest::PixelAt;

// Feeds rich text first to the reader function alone and then to an edit control, and compares
// text, runs, lengths, heights and pixels. The reader tests need no window. The fixture's tests
// load a document through the control's lines, then either send it window messages that measure
// and draw on a bitmap, or show the form and read the window's pixels. This document serves both
// the reader test and the loading test, so a change to it alters the expected runs and both
// character counts.
const String kDoc = u"{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times New Roman;}}"
                    u"{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
                    u"{\\*\\generator Writer 1.0;}\\pard Plain \\b Bold\\b0  \\cf1 Red\\cf0\\par"
                    u"\\i\\fs32 Big\\i0\\fs20  caf\\'e9 \\u8364?\\par}";

TEST(RichText, ReaderKeepsTextAndCharacterRuns) {
  std::vector<TRichRun> runs;
  // The returned text has CR LF for a paragraph break, while the runs count a break as one
  // character, so run offsets must not be applied to this string. The closing \par adds no break.
  EXPECT_EQ(RichTextToPlain(kDoc, &runs), u"Plain Bold Red\r\nBig caf\u00e9 \u20ac");
  struct Expect {
    const char16_t* Text;
    TFontStyles Style;
    Integer Size;
    TColor Color;
  };
  // Size 0 and clNone mean the document set nothing. \fs counts half-points, so \fs32 gives 16,
  // and \fs20 gives an explicit 10 rather than a return to 0. The first space after a control word
  // only ends it; the second one after \b0 is text, hence the run of a single space.
  const Expect expected[] = {{u"Plain ", {}, 0, clNone},
                             {u"Bold", {fsBold}, 0, clNone},
                             {u" ", {}, 0, clNone},
                             {u"Red", {}, 0, clRed},
                             {u"\r", {}, 0, clNone},
                             {u"Big", {fsItalic}, 16, clNone},
                             {u" caf\u00e9 \u20ac", {}, 10, clNone}};
  ASSERT_EQ(runs.size(), std::size(expected));
  String oneBreak = u"Plain Bold Red\rBig caf\u00e9 \u20ac";
  for (std::size_t i = 0; i < runs.size(); ++i) {
    EXPECT_EQ(
        oneBreak.substr(static_cast<std::size_t>(runs[i].Start), static_cast<std::size_t>(runs[i].Length)),
        expected[i].Text)
        << i;
    EXPECT_EQ(runs[i].Style, expected[i].Style) << i;
    EXPECT_EQ(runs[i].Size, expected[i].Size) << i;
    EXPECT_EQ(runs[i].Color, expected[i].Color) << i;
  }
  std::vector<TRichRun> fonts;
  RichTextToPlain(u"{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}\\f1 mono\\f0 sans}", &fonts);
  ASSERT_EQ(fonts.size(), 2u);
  EXPECT_EQ(fonts[0].Name, u"Courier New");
  EXPECT_EQ(fonts[1].Name, u"Arial");
}

TEST(RichText, ColourTableEntriesMissOrOverflowComponents) {
  // Worked by hand: a missing component is 0, one above 255 is held at 255, an empty entry is automatic.
  std::vector<TRichRun> runs;
  // The semicolon right after \colortbl closes entry 0, so \cf1 is the \red255 entry and \cf4 is
  // the empty one before the closing brace.
  RichTextToPlain(u"{\\rtf1{\\colortbl;\\red255;\\green128;\\red300\\blue5;;}"
                  u"\\cf1 a\\cf2 b\\cf3 c\\cf4 d}",
                  &runs);
  const TColor expected[] = {static_cast<TColor>(RGB(255, 0, 0)), static_cast<TColor>(RGB(0, 128, 0)),
                             static_cast<TColor>(RGB(255, 0, 5)), clNone};
  ASSERT_EQ(runs.size(), std::size(expected));
  for (std::size_t i = 0; i < runs.size(); ++i)
    EXPECT_EQ(runs[i].Color, expected[i]) << i;
}

class RichEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = New<TForm>(Application);
    form->SetPosition(poDesigned);
    form->SetBorderStyle(bsNone);
    form->SetBoundsRect(Bounds(40, 40, 320, 200));
    edit = New<TRichEdit>(form);
    edit->SetBoundsRect(Bounds(10, 10, 280, 150));
    edit->SetParent(form);
    edit->DefAttributes()->SetName(u"Arial");
    edit->DefAttributes()->SetSize(10);
    edit->DefAttributes()->SetColor(clBlack);
  }
  void TearDown() override {
    FreeObject(form);
    Application->ProcessMessages();
  }
  // The text is encoded and decoded with the same UTF-16 encoding. A load replaces the earlier
  // content, so a test may call this repeatedly.
  void Load(const String& Text) {
    formstest::Owned<TStringStream> stream(New<TStringStream>(Text, TEncoding::Unicode()));
    edit->Lines()->LoadFromStream(stream.get(), TEncoding::Unicode());
  }
  Integer Length(DWORD Flags) {
    GETTEXTLENGTHEX gtl{Flags, 1200};
    return static_cast<Integer>(
        SendMessageW(edit->Handle(), EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&gtl), 0));
  }
  // Measures (Render false: height in pixels of DC) or draws the whole text in R, one page after another
  // while measuring, as the rich-text helper does.
  Integer Format(HDC DC, const TRect& R, bool Render) {
    int ppi = GetDeviceCaps(DC, LOGPIXELSY);
    auto twips = [&](int V) { return MulDiv(V, 1440, ppi); };
    // A null range makes the control drop what it cached for an earlier device; it is sent again
    // after the loop for the same reason.
    SendMessageW(edit->Handle(), EM_FORMATRANGE, 0, 0);
    FORMATRANGE fr{};
    fr.hdc = fr.hdcTarget = DC;
    fr.chrg = CHARRANGE{0, -1};
    Integer height = 0, start = 0;
    for (;;) {
      // Rebuilt on each pass because the control writes the height it used back into rc. When
      // measuring, R.Bottom is ignored and a page is 1440 twips, one inch, high.
      fr.rc =
          RECT{twips(R.Left), twips(R.Top), twips(R.Right), Render ? twips(R.Bottom) : twips(R.Top) + 1440};
      fr.rcPage = fr.rc;
      Integer next = static_cast<Integer>(
          SendMessageW(edit->Handle(), EM_FORMATRANGE, Render, reinterpret_cast<LPARAM>(&fr)));
      // No progress means the text is used up, so empty text ends on the first pass with height 0.
      // Drawing makes a single pass and leaves before the height is added, so it returns 0.
      if (next <= start || Render) break;
      height += fr.rc.bottom - fr.rc.top;
      start = next;
      fr.chrg.cpMin = next;
    }
    SendMessageW(edit->Handle(), EM_FORMATRANGE, 0, 0);
    // The pages are summed in twips and converted once, which keeps rounding from building up page
    // by page.
    return MulDiv(height, ppi, 1440);
  }
  TForm* form = nullptr;
  TRichEdit* edit = nullptr;
};

TEST_F(RichEditTest, LoadsRichTextUnlessPlainAndCountsItsLength) {
  Load(kDoc);
  EXPECT_EQ(edit->Text(), u"Plain Bold Red\r\nBig caf\u00e9 \u20ac");
  EXPECT_EQ(edit->Lines()->Count(), 2);
  EXPECT_EQ(edit->Runs().size(), 7u);
  // 14 characters, one break and 10 characters make 25; counting the break as CR LF makes 26.
  EXPECT_EQ(Length(GTL_DEFAULT | GTL_NUMCHARS), 25);
  EXPECT_EQ(Length(GTL_USECRLF | GTL_NUMCHARS), 26);
  // Capitals are not the rich-text signature; plain mode takes the signature literally too.
  const String capitals = u"{\\RTF1 \\b x}";
  Load(capitals);
  EXPECT_EQ(edit->Text(), capitals);
  edit->SetPlainText(true);
  Load(kDoc);
  EXPECT_EQ(edit->Text(), kDoc);
  EXPECT_TRUE(edit->Runs().empty());
}

TEST_F(RichEditTest, MeasuresPageByPageAndDrawsBoldAndColouredRuns) {
  formstest::Owned<TBitmap> bmp = formstest::SolidBitmap(300, 120, clWhite);
  HDC dc = bmp->Canvas()->Handle();
  Load(u"");
  EXPECT_EQ(Format(dc, TRect(0, 0, 300, 0), false), 0);
  // Forty lines are taller than one inch: the heights of the pages add up.
  String many = u"{\\rtf1 ";
  for (int i = 0; i < 40; ++i)
    many += u"line " + IntToStr(i) + u"\\par ";
  Load(u"{\\rtf1 one}");
  Integer line = Format(dc, TRect(0, 0, 300, 0), false);
  EXPECT_GT(line, 8);
  Load(many + u"}");
  // The tolerance is one pixel for each of the 40 lines, as a single line's height is already
  // rounded to whole pixels.
  EXPECT_NEAR(Format(dc, TRect(0, 0, 300, 0), false), 40 * line, 40);
  // Words wrap at the width.
  Load(u"{\\rtf1 alpha beta gamma delta}");
  EXPECT_EQ(Format(dc, TRect(0, 0, 60, 0), false), 4 * line);

  // Drawn: bold inks more than plain; a coloured run is in its colour, the rest in the default one.
  auto draw = [&](const String& Rtf, bool (*Want)(TColor), int X0, int X1) {
    formstest::Owned<TBitmap> page = formstest::SolidBitmap(300, 40, clWhite);
    Load(Rtf);
    Format(page->Canvas()->Handle(), TRect(0, 0, 300, 40), true);
    int n = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = X0; x < X1; ++x)
        n += Want(PixelAt(page.get(), x, y));
    return n;
  };
  auto dark = [](TColor C) { return GetRValue(C) < 100 && GetGValue(C) < 100 && GetBValue(C) < 100; };
  auto red = [](TColor C) { return GetRValue(C) > 200 && GetGValue(C) < 100 && GetBValue(C) < 100; };
  int plain = draw(u"{\\rtf1 Bold}", dark, 0, 300), bold = draw(u"{\\rtf1\\b Bold}", dark, 0, 300);
  EXPECT_GT(bold, plain * 11 / 10);
  const String colours = u"{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}Black \\cf1 Red}";
  EXPECT_GT(draw(colours, red, 0, 300), 20);
  // The first 25 columns hold only part of the word Black, so a red pixel there would mean the
  // colour had spread beyond its run.
  EXPECT_EQ(draw(colours, red, 0, 25), 0);
  EXPECT_GT(draw(colours, dark, 0, 25), 20);
}

TEST_F(RichEditTest, TheControlDrawsItsRunsAndScrollsThem) {
  edit->SetScrollBars(ssVertical);
  String text = u"{\\rtf1{\\colortbl;\\red0\\green0\\blue255;}\\cf1\\fs28 Blue\\cf0\\fs20\\par ";
  for (int i = 0; i < 30; ++i)
    text += u"line " + IntToStr(i) + u"\\par ";
  Load(text + u"}");
  form->Show();
  Application->ProcessMessages();
  // The rectangle starts 2 pixels inside the edit's corner at (10, 10). Only exact blue counts, so
  // blended edge pixels are left out.
  auto blue = [&] {
    int n = 0;
    for (int y = 12; y < 40; ++y)
      for (int x = 12; x < 80; ++x)
        n += KxHeadlessWindowPixel(form->Handle(), x, y) == RGB(0, 0, 255);
    return n;
  };
  EXPECT_GT(blue(), 20);
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_ALL;
  ASSERT_TRUE(GetScrollInfo(edit->Handle(), SB_VERT, &si));
  EXPECT_EQ(si.nPos, 0);
  EXPECT_GT(si.nMax, 30 * 12);
  EXPECT_EQ(static_cast<Integer>(si.nPage), edit->ClientHeight());
  // Scrolled to the end: the blue heading has gone.
  SendMessageW(edit->Handle(), WM_VSCROLL, SB_BOTTOM, 0);
  Application->ProcessMessages();
  GetScrollInfo(edit->Handle(), SB_VERT, &si);
  // A scroll bar's last position is one page short of its range: with nMax 499 and nPage 150 it
  // would be 350.
  EXPECT_EQ(si.nPos, si.nMax + 1 - static_cast<int>(si.nPage));
  EXPECT_EQ(blue(), 0);
  TPoint p = edit->ClientToScreen(TPoint(20, 20));
  KxHeadlessWheel(p.X, p.Y, 100 * WHEEL_DELTA);
  Application->ProcessMessages();
  EXPECT_GT(blue(), 20);
}

} // namespace
