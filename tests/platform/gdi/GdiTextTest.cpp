// Fonts and text: metrics, measuring, DrawText wrapping and ellipses against measured extents,
// monochrome glyphs, rotated text and a golden snapshot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "platform/gdi/GdiInternal.h"
#include "tests/platform/gdi/GdiTestUtil.h"

using gditest::Canvas;

namespace {

HFONT MakeFont(const char16_t* face, LONG height, BYTE quality = DEFAULT_QUALITY, LONG escapement = 0,
               LONG weight = FW_NORMAL) {
  LOGFONTW lf{};
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfQuality = quality;
  lf.lfEscapement = escapement;
  for (int i = 0; face[i]; ++i)
    lf.lfFaceName[i] = face[i];
  return CreateFontIndirectW(&lf);
}

int Width(HDC dc, const std::u16string& s) {
  SIZE sz{};
  GetTextExtentPoint32W(dc, s.c_str(), static_cast<int>(s.size()), &sz);
  return sz.cx;
}

struct FontCanvas : Canvas {
  HGDIOBJ oldFont;
  FontCanvas(int w, int h, HFONT f) : Canvas(w, h) { oldFont = SelectObject(dc, f); }
  ~FontCanvas() { DeleteObject(SelectObject(dc, oldFont)); }
};

TEST(GdiText, HeightsAndMetrics) {
  Canvas c(1, 1);
  struct Case {
    const char16_t* face;
    LONG height;
  };
  const Case cases[] = {{u"Tahoma", -11},      {u"Arial", -13},    {u"Times New Roman", -16},
                        {u"Courier New", -12}, {u"Segoe UI", -12}, {u"MS Sans Serif", -11},
                        {u"Verdana", -10},     {u"Courier", -13}};
  for (const Case& k : cases) {
    HFONT f = MakeFont(k.face, k.height);
    HGDIOBJ old = SelectObject(c.dc, f);
    TEXTMETRICW tm{};
    ASSERT_TRUE(GetTextMetricsW(c.dc, &tm));
    // A negative height is the character height: the cell less the internal leading.
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, -k.height);
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    EXPECT_GT(tm.tmAveCharWidth, 0);
    SelectObject(c.dc, old);
    DeleteObject(f);
  }
  HFONT cell = MakeFont(u"Arial", 20);
  HGDIOBJ old = SelectObject(c.dc, cell);
  TEXTMETRICW tm{};
  GetTextMetricsW(c.dc, &tm);
  EXPECT_NEAR(tm.tmHeight, 20, 1); // a positive height is the cell height
  char16_t face[LF_FACESIZE];
  EXPECT_EQ(GetTextFaceW(c.dc, LF_FACESIZE, face), 5);
  EXPECT_EQ(std::u16string(face), u"Arial");
  // Courier New substitutes a fixed-pitch face.
  HFONT mono = MakeFont(u"Courier New", -13);
  SelectObject(c.dc, mono);
  EXPECT_EQ(Width(c.dc, u"iiii"), Width(c.dc, u"WWWW"));
  SelectObject(c.dc, old);
  DeleteObject(cell);
  DeleteObject(mono);
}

TEST(GdiText, ExtentsAddUpAndFit) {
  FontCanvas c(1, 1, MakeFont(u"Tahoma", -11));
  std::u16string s = u"Waiting calls";
  int total = Width(c.dc, s);
  int sum = 0;
  for (char16_t ch : s)
    sum += Width(c.dc, std::u16string(1, ch));
  EXPECT_EQ(total, sum);
  std::vector<int> dx(s.size());
  int fit = 0;
  SIZE sz{};
  ASSERT_TRUE(GetTextExtentExPointW(c.dc, s.c_str(), static_cast<int>(s.size()), Width(c.dc, u"Waiting"),
                                    &fit, dx.data(), &sz));
  EXPECT_EQ(fit, 7);
  EXPECT_EQ(dx.back(), total);
  INT widths[2];
  GetCharWidth32W(c.dc, 'W', 'X', widths);
  EXPECT_EQ(widths[0], Width(c.dc, u"W"));
  ABC abc[1];
  GetCharABCWidthsW(c.dc, 'W', 'W', abc);
  EXPECT_EQ(abc[0].abcA + static_cast<int>(abc[0].abcB) + abc[0].abcC, widths[0]);
  SetTextCharacterExtra(c.dc, 2);
  EXPECT_EQ(Width(c.dc, s), total + 2 * static_cast<int>(s.size()));
  SetTextCharacterExtra(c.dc, 0);
  // Tabs: one stop interval given.
  INT stop = 50;
  DWORD ext = GetTabbedTextExtentW(c.dc, u"a\tb", 3, 1, &stop);
  EXPECT_EQ(static_cast<int>(ext & 0xFFFF), 50 + Width(c.dc, u"b"));
}

TEST(GdiText, DrawTextWrapsAndMeasures) {
  FontCanvas c(200, 100, MakeFont(u"Arial", -12));
  TEXTMETRICW tm;
  GetTextMetricsW(c.dc, &tm);
  const std::u16string text = u"Queue one waiting calls";
  struct Case {
    UINT flags;
    int width;
    int lines;
  };
  const int oneWord = Width(c.dc, u"waiting");
  const Case cases[] = {
      {DT_SINGLELINE, 10, 1},
      {DT_WORDBREAK, 1000, 1},
      {DT_WORDBREAK, Width(c.dc, u"Queue one") + 1, 3},
      {DT_WORDBREAK, oneWord, 4},
      {0, 10, 1},
  };
  for (const Case& k : cases) {
    RECT r{0, 0, k.width, 0};
    int h = DrawTextW(c.dc, text.c_str(), -1, &r, k.flags | DT_CALCRECT);
    EXPECT_EQ(h, k.lines * tm.tmHeight) << k.flags << "/" << k.width;
    EXPECT_EQ(r.bottom, h);
    if (k.lines > 1) {
      EXPECT_LE(r.right, k.width);
    }
  }
  // Multi-line paragraphs; an over-long word stays whole unless the edit-control rule breaks it.
  RECT r{0, 0, 1000, 0};
  EXPECT_EQ(DrawTextW(c.dc, u"a\r\nb\nc", -1, &r, DT_CALCRECT), 3 * tm.tmHeight);
  RECT narrow{0, 0, Width(c.dc, u"Wa"), 0};
  DrawTextW(c.dc, u"WWWW", -1, &narrow, DT_WORDBREAK | DT_CALCRECT);
  EXPECT_EQ(narrow.right, Width(c.dc, u"WWWW"));
  RECT broken{0, 0, Width(c.dc, u"WW"), 0};
  EXPECT_EQ(DrawTextW(c.dc, u"WWWW", -1, &broken, DT_WORDBREAK | DT_EDITCONTROL | DT_CALCRECT),
            2 * tm.tmHeight);
  // The prefix character is dropped from the measure; "&&" is one ampersand.
  RECT p{0, 0, 0, 0}, q{0, 0, 0, 0};
  DrawTextW(c.dc, u"&File && Exit", -1, &p, DT_SINGLELINE | DT_CALCRECT);
  DrawTextW(c.dc, u"File & Exit", -1, &q, DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX);
  EXPECT_EQ(p.right, q.right);
}

TEST(GdiText, EllipsesFitTheRectangle) {
  FontCanvas c(300, 40, MakeFont(u"Tahoma", -11));
  const int limit = Width(c.dc, u"Longest waiting");
  struct Case {
    UINT flags;
    std::u16string in;
    std::u16string startsWith, endsWith;
  };
  const Case cases[] = {
      {DT_END_ELLIPSIS, u"Longest waiting time today", u"Longest", u"..."},
      {DT_WORD_ELLIPSIS, u"Longest waiting time today", u"Longest", u"..."},
      {DT_PATH_ELLIPSIS, u"C:\\Program Files\\Kavrin\\Shared\\wall.lng", u"C:", u"...\\wall.lng"},
  };
  for (const Case& k : cases) {
    std::u16string buf = k.in + u"    ";
    RECT r{0, 0, limit, 20};
    DrawTextExW(c.dc, buf.data(), static_cast<int>(k.in.size()), &r,
                k.flags | DT_SINGLELINE | DT_MODIFYSTRING | DT_NOPREFIX, nullptr);
    std::u16string out(buf.c_str());
    EXPECT_EQ(out.rfind(k.startsWith, 0), 0u) << k.flags;
    EXPECT_EQ(out.substr(out.size() - k.endsWith.size()), k.endsWith) << k.flags;
    EXPECT_LE(Width(c.dc, out), limit);
    EXPECT_LT(out.size(), k.in.size());
  }
}

TEST(GdiText, AlignmentAndClipping) {
  FontCanvas c(100, 30, MakeFont(u"Arial", -12));
  SetBkMode(c.dc, TRANSPARENT);
  RECT r{10, 0, 90, 30};
  DrawTextW(c.dc, u"Hi", -1, &r, DT_SINGLELINE | DT_RIGHT | DT_VCENTER);
  int minX = 100, maxX = -1;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 100; ++x)
      if (c.At(x, y) != RGB(255, 255, 255)) minX = std::min(minX, x), maxX = std::max(maxX, x);
  EXPECT_LT(maxX, 90);
  EXPECT_GE(maxX, 90 - 3);
  EXPECT_GT(minX, 90 - Width(c.dc, u"Hi") - 2);
  // Clipped to the rectangle unless DT_NOCLIP.
  c.Clear(RGB(255, 255, 255));
  RECT small{0, 0, 4, 30};
  DrawTextW(c.dc, u"WWW", -1, &small, DT_SINGLELINE);
  for (int y = 0; y < 30; ++y)
    for (int x = 4; x < 100; ++x)
      ASSERT_EQ(c.At(x, y), RGB(255, 255, 255));
  DrawTextW(c.dc, u"WWW", -1, &small, DT_SINGLELINE | DT_NOCLIP);
  EXPECT_LT(c.Count(RGB(255, 255, 255)), 100 * 30 - 40);
}

TEST(GdiText, NonAntialiasedFontHasNoGreyPixels) {
  for (BYTE quality : {NONANTIALIASED_QUALITY, ANTIALIASED_QUALITY}) {
    FontCanvas c(120, 30, MakeFont(u"Arial", -14, quality));
    SetBkMode(c.dc, TRANSPARENT);
    TextOutW(c.dc, 2, 2, u"Agents 42", 9);
    int grey = 0, black = 0;
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 120; ++x) {
        COLORREF p = c.At(x, y);
        if (p == 0)
          ++black;
        else if (p != RGB(255, 255, 255))
          ++grey;
      }
    EXPECT_GT(black, 20);
    if (quality == NONANTIALIASED_QUALITY) {
      EXPECT_EQ(grey, 0);
    } else {
      EXPECT_GT(grey, 0);
    }
  }
}

TEST(GdiText, OpaqueBackgroundAndExtTextOut) {
  FontCanvas c(60, 20, MakeFont(u"Arial", -12));
  SetBkColor(c.dc, RGB(0, 0, 255));
  SetBkMode(c.dc, OPAQUE);
  TextOutW(c.dc, 0, 0, u"ab", 2);
  TEXTMETRICW tm;
  GetTextMetricsW(c.dc, &tm);
  EXPECT_EQ(c.At(0, tm.tmHeight - 1), RGB(0, 0, 255)); // the cell is filled
  EXPECT_EQ(c.At(0, tm.tmHeight), RGB(255, 255, 255));
  RECT r{30, 0, 40, 5};
  ExtTextOutW(c.dc, 30, 0, ETO_OPAQUE | ETO_CLIPPED, &r, u"W", 1, nullptr);
  EXPECT_EQ(c.At(30, 6), RGB(255, 255, 255)); // clipped below the rectangle
  INT dx[] = {20, 20};
  SIZE one{};
  GetTextExtentPoint32W(c.dc, u"ab", 2, &one);
  EXPECT_TRUE(ExtTextOutW(c.dc, 0, 0, 0, nullptr, u"ab", 2, dx));
}

TEST(GdiText, RotatedTextRunsAlongItsEscapement) {
  struct Case {
    LONG escapement;
    bool vertical;
  };
  for (Case k : {Case{0, false}, Case{900, true}, Case{2700, true}}) {
    FontCanvas c(100, 100, MakeFont(u"Arial", -14, DEFAULT_QUALITY, k.escapement));
    SetBkMode(c.dc, TRANSPARENT);
    SetTextAlign(c.dc, TA_BASELINE);
    TextOutW(c.dc, 50, 50, u"MMMMM", 5);
    int minX = 100, maxX = -1, minY = 100, maxY = -1;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x)
        if (c.At(x, y) != RGB(255, 255, 255))
          minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y),
          maxY = std::max(maxY, y);
    int w = maxX - minX, h = maxY - minY;
    ASSERT_GT(w, 0) << k.escapement;
    EXPECT_EQ(h > w, k.vertical) << k.escapement;
    if (k.escapement == 900) { // counter-clockwise: the text rises from the point
      EXPECT_LE(maxY, 51);
    }
    if (k.escapement == 2700) {
      EXPECT_GE(minY, 49);
    }
  }
}

// Glyphs too large to keep are rendered in part as they are drawn: the same pixels and widths as their
// whole bitmaps give, clipped to a rectangle or to a region of two, upright, turned, bold and slanted, at
// a size the rasteriser refuses too. "Arial" and "Liberation Sans" are the same face in two fonts, so
// that each way keeps its own glyphs.
// Glyphs too large to keep are rendered in part as they are drawn: the same pixels and widths as their
// whole bitmaps give, clipped to a rectangle or to a region of two, upright, turned, bold and slanted; a
// glyph too large for the rasteriser (wider than 32,767 pixels) draws nothing either way. "Arial" and
// "Liberation Sans" are the same face in two fonts, so that each way keeps its own glyphs.
TEST(GdiText, LargeGlyphsDrawnInPartMatchWholeOnes) {
  struct Case {
    LONG height, escapement, weight;
    BYTE italic;
    int clip; // 0 none, 1 a rectangle given to ExtTextOut, 2 a region of two rectangles
    POINT at; // the baseline's start
    const char16_t* text;
  };
  const Case cases[] = {
      {-300, 0, FW_NORMAL, 0, 0, {10, 250}, u"Wg"},      {-300, 0, FW_NORMAL, 0, 1, {-60, 250}, u"Wg"},
      {-300, 0, FW_NORMAL, 0, 2, {10, 250}, u"Wg"},      {-290, 0, FW_BOLD, 1, 2, {10, 250}, u"Wg"},
      {-260, 300, FW_NORMAL, 0, 0, {10, 300}, u"Wg"},    {-260, 2700, FW_BOLD, 0, 2, {330, -20}, u"Wg"},
      {-40000, 0, FW_NORMAL, 0, 0, {-100, 27400}, u"W"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.height << " " << k.escapement << " " << k.weight << " clip "
                                    << k.clip);
    const std::u16string text = k.text;
    std::vector<DWORD> pixels[2];
    std::vector<ABC> abc[2];
    for (int part = 0; part < 2; ++part) {
      kxgdi::SetLargeGlyphArea(part ? 0 : std::numeric_limits<long>::max());
      LOGFONTW lf{};
      lf.lfHeight = k.height;
      lf.lfEscapement = lf.lfOrientation = k.escapement;
      lf.lfWeight = k.weight;
      lf.lfItalic = k.italic;
      const std::u16string face = part ? u"Liberation Sans" : u"Arial";
      face.copy(reinterpret_cast<char16_t*>(lf.lfFaceName), face.size());
      FontCanvas c(420, 330, CreateFontIndirectW(&lf));
      SetBkMode(c.dc, TRANSPARENT);
      SetTextAlign(c.dc, TA_BASELINE);
      SetTextColor(c.dc, RGB(20, 40, 200));
      if (k.clip == 2) {
        HRGN a = CreateRectRgn(5, 7, 150, 120), b = CreateRectRgn(90, 100, 400, 300);
        CombineRgn(a, a, b, RGN_OR);
        SelectClipRgn(c.dc, a);
        DeleteObject(a);
        DeleteObject(b);
      }
      const RECT r{37, 41, 203, 250};
      ExtTextOutW(c.dc, k.at.x, k.at.y, k.clip == 1 ? ETO_CLIPPED : 0, &r, text.c_str(),
                  static_cast<UINT>(text.size()), nullptr);
      for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x)
          pixels[part].push_back(c.Raw(x, y));
      for (char16_t ch : text) {
        abc[part].emplace_back();
        GetCharABCWidthsW(c.dc, ch, ch, &abc[part].back());
      }
    }
    kxgdi::SetLargeGlyphArea(256 * 256);
    const auto painted =
        std::count_if(pixels[0].begin(), pixels[0].end(), [](DWORD p) { return (p & 0xFFFFFF) != 0xFFFFFF; });
    if (k.height == -40000)
      EXPECT_EQ(painted, 0);
    else
      EXPECT_GT(painted, 2000);
    size_t differ = 0;
    for (size_t i = 0; i < pixels[0].size(); ++i)
      differ += pixels[0][i] != pixels[1][i];
    EXPECT_EQ(differ, 0u);
    for (size_t i = 0; i < text.size(); ++i) {
      EXPECT_EQ(abc[0][i].abcA, abc[1][i].abcA) << i;
      EXPECT_EQ(abc[0][i].abcB, abc[1][i].abcB) << i;
      EXPECT_EQ(abc[0][i].abcC, abc[1][i].abcC) << i;
    }
  }
}

// Fonts of one face in different sizes share the face's file: each measures and draws in its own size
// whatever size was used last. A font at 12 pixels meets glyphs it has not measured after the same face
// at 40; it gives what a twin font (another character set, nothing else changed) gives when used first.
TEST(GdiText, SizesOfOneFaceKeepTheirOwnMetrics) {
  auto make = [](LONG height, BYTE charset) {
    LOGFONTW lf{};
    lf.lfHeight = height;
    lf.lfCharSet = charset;
    std::u16string(u"Liberation Serif").copy(reinterpret_cast<char16_t*>(lf.lfFaceName), 16);
    return CreateFontIndirectW(&lf);
  };
  struct Use {
    int width = 0;
    ABC abc{};
    std::vector<DWORD> pixels;
    RECT path{};
  };
  auto use = [](HFONT font) {
    FontCanvas c(120, 40, font);
    Use u;
    u.width = Width(c.dc, u"xyzq");
    GetCharABCWidthsW(c.dc, 'Q', 'Q', &u.abc);
    SetBkMode(c.dc, TRANSPARENT);
    TextOutW(c.dc, 4, 4, u"jkwv", 4);
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x)
        u.pixels.push_back(c.Raw(x, y));
    BeginPath(c.dc);
    TextOutW(c.dc, 4, 4, u"hfp", 3);
    EndPath(c.dc);
    HRGN r = PathToRegion(c.dc);
    GetRgnBox(r, &u.path);
    DeleteObject(r);
    return u;
  };
  FontCanvas first(10, 10, make(-12, ANSI_CHARSET));
  EXPECT_GT(Width(first.dc, u"a"), 0);
  const Use large = use(make(-40, ANSI_CHARSET));
  const Use again = use(make(-12, ANSI_CHARSET)); // the font made first, after the large one
  const Use twin = use(make(-12, DEFAULT_CHARSET));
  EXPECT_GT(large.width, twin.width * 2);
  EXPECT_EQ(again.width, twin.width);
  EXPECT_EQ(again.abc.abcA, twin.abc.abcA);
  EXPECT_EQ(again.abc.abcB, twin.abc.abcB);
  EXPECT_EQ(again.abc.abcC, twin.abc.abcC);
  EXPECT_LT(std::count(twin.pixels.begin(), twin.pixels.end(), twin.pixels[0]), 120 * 40 - 30);
  EXPECT_TRUE(again.pixels == twin.pixels);
  EXPECT_TRUE(EqualRect(&again.path, &twin.path));
}

TEST(GdiText, GoldenSnapshot) {
  FontCanvas c(160, 40, MakeFont(u"Tahoma", -11));
  SetBkMode(c.dc, TRANSPARENT);
  RECT r{4, 4, 156, 36};
  DrawTextW(c.dc, u"Queue 1: 12 waiting, longest 03:41", -1, &r, DT_WORDBREAK | DT_NOPREFIX);
  EXPECT_TRUE(kxtest::MatchesGolden(gditest::Image(c), "text_tahoma.png"));
}

} // namespace

namespace {

// The box of what FillPath paints in red for the text, or of the text painted in black, on white.
RECT InkBox(const Canvas& c, COLORREF ink) {
  RECT r{c.w, c.h, -1, -1};
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x)
      if (c.At(x, y) == ink)
        r = {std::min<LONG>(r.left, x), std::min<LONG>(r.top, y), std::max<LONG>(r.right, x + 1),
             std::max<LONG>(r.bottom, y + 1)};
  return r;
}

} // namespace

// Text drawn inside a path adds its glyph outlines and paints nothing; the filled outline covers the same
// pixels as the painted text (within a pixel at the edges), upright and turned by 90 degrees.
TEST(GdiText, TextInPathAddsGlyphOutlines) {
  for (LONG escapement : {LONG(0), LONG(900)}) {
    SCOPED_TRACE(escapement);
    const std::u16string s = u"Hello";
    FontCanvas painted(80, 80, MakeFont(u"Arial", -20, NONANTIALIASED_QUALITY, escapement));
    SetBkMode(painted.dc, TRANSPARENT);
    TextOutW(painted.dc, 10, 70 - 60 * (escapement == 0), s.c_str(), 5);
    RECT expect = InkBox(painted, RGB(0, 0, 0));

    FontCanvas path(80, 80, MakeFont(u"Arial", -20, NONANTIALIASED_QUALITY, escapement));
    SetBkMode(path.dc, TRANSPARENT);
    ASSERT_TRUE(BeginPath(path.dc));
    TextOutW(path.dc, 10, 70 - 60 * (escapement == 0), s.c_str(), 5);
    ASSERT_TRUE(EndPath(path.dc));
    EXPECT_EQ(path.Count(RGB(0, 0, 0)), 0) << "text in a path paints nothing";
    HGDIOBJ b = SelectObject(path.dc, CreateSolidBrush(RGB(255, 0, 0)));
    ASSERT_TRUE(FillPath(path.dc));
    DeleteObject(SelectObject(path.dc, b));
    RECT got = InkBox(path, RGB(255, 0, 0));
    EXPECT_NEAR(got.left, expect.left, 1);
    EXPECT_NEAR(got.top, expect.top, 1);
    EXPECT_NEAR(got.right, expect.right, 1);
    EXPECT_NEAR(got.bottom, expect.bottom, 1);
    // The counters of "e" and "o" stay open: far fewer pixels than the box.
    int area = (got.right - got.left) * (got.bottom - got.top);
    EXPECT_LT(path.Count(RGB(255, 0, 0)), area * 2 / 3);
    EXPECT_NEAR(path.Count(RGB(255, 0, 0)), painted.Count(RGB(0, 0, 0)), painted.Count(RGB(0, 0, 0)) / 4);
  }
}
