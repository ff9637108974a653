// Changing the system colours, and the system bitmap of check-box and radio-button glyphs.
#include <algorithm>

#include "tests/platform/window/WindowTestSupport.h"
#include "tests/support/GoldenImage.h"

using namespace kxwintest;

namespace {

// The tests here change the system colours and check what follows: the values and brushes read
// back, the messages logged for top-level and child windows, and the check-box glyph bitmap. The
// colours outlast a test, so the fixture records all 31 before each one and writes them back
// afterwards along with the screen DPI. Bitmaps go through Pixels, whose image is either compared
// with a golden picture or sampled by At.
class SysColors : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // index_ becomes 0, 1, 2 and so on, so that TearDown can restore the whole table with one
    // SetSysColors call.
    for (int i = 0; i < 31; ++i)
      saved_[i] = GetSysColor(i), index_[i] = i;
  }
  void TearDown() override {
    SetSysColors(31, index_, saved_);
    KxSetScreenDpi(dpi_);
    WindowTest::TearDown();
  }
  COLORREF saved_[31];
  INT index_[31];
  // No test assigns this, so TearDown puts the screen back to 96 DPI even when an ASSERT ended a
  // test at 144.
  int dpi_ = 96;
};

// The structure starts zeroed, so a brush that cannot be read gives 0, which is black.
COLORREF BrushColor(HBRUSH b) {
  LOGBRUSH lb{};
  GetObjectW(b, sizeof lb, &lb);
  return lb.lbColor;
}

// The bitmap's pixels as an opaque image.
kxtest::RgbaImage Pixels(HBITMAP bmp) {
  BITMAP bm{};
  GetObjectW(bmp, sizeof bm, &bm);
  kxtest::RgbaImage img(bm.bmWidth, bm.bmHeight);
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = bm.bmWidth;
  // The negative height asks for rows from the top down, so that row y starts at bits[y * width].
  // With a positive one the image would be upside down.
  bi.bmiHeader.biHeight = -bm.bmHeight;
  bi.bmiHeader.biPlanes = 1;
  // At 32 bits a pixel is one DWORD and rows need no padding, which is what the size of bits
  // relies on.
  bi.bmiHeader.biBitCount = 32;
  std::vector<DWORD> bits(static_cast<size_t>(bm.bmWidth) * static_cast<size_t>(bm.bmHeight));
  HDC dc = CreateCompatibleDC(nullptr);
  GetDIBits(dc, bmp, 0, static_cast<UINT>(bm.bmHeight), bits.data(), &bi, DIB_RGB_COLORS);
  DeleteDC(dc);
  for (int y = 0; y < bm.bmHeight; ++y)
    for (int x = 0; x < bm.bmWidth; ++x) {
      // The DWORD is laid out as 0x00RRGGBB: 0x00FF0000 gives red 255, green 0 and blue 0.
      DWORD p = bits[static_cast<size_t>(y * bm.bmWidth + x)];
      img.Set(x, y, static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p));
    }
  return img;
}

COLORREF At(const kxtest::RgbaImage& img, int x, int y) {
  const uint8_t* p = img.At(x, y);
  return RGB(p[0], p[1], p[2]);
}

TEST_F(SysColors, StoredInColoursAndBrushesThenEveryTopLevelWindowIsTold) {
  HWND shown = MakeTop(0, 0, 100, 100);
  HWND hidden = MakeTop(0, 0, 100, 100, WS_POPUP);
  HWND child = MakeChild(shown, 0, 0, 10, 10);
  // Taken before the change, to show that the same handle then paints in the new colour.
  HBRUSH window = GetSysColorBrush(COLOR_WINDOW);
  // Drops what creating the windows logged, so that the counts below belong to SetSysColors alone.
  Log().clear();
  INT which[] = {COLOR_WINDOW, COLOR_BTNTEXT};
  COLORREF colours[] = {RGB(1, 2, 3), RGB(200, 100, 50)};
  ASSERT_TRUE(SetSysColors(2, which, colours));
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(1, 2, 3));
  EXPECT_EQ(GetSysColor(COLOR_BTNTEXT), RGB(200, 100, 50));
  EXPECT_EQ(GetSysColorBrush(COLOR_WINDOW), window) << "the handle callers keep stays valid";
  EXPECT_EQ(BrushColor(window), RGB(1, 2, 3));
  EXPECT_EQ(Of(WM_SYSCOLORCHANGE, shown).size(), 1u);
  EXPECT_EQ(Of(WM_SYSCOLORCHANGE, hidden).size(), 1u);
  EXPECT_TRUE(Of(WM_SYSCOLORCHANGE, child).empty());
}

TEST_F(SysColors, ABadIndexChangesNothing) {
  HWND top = MakeTop(0, 0, 100, 100);
  struct Case {
    const char* name;
    std::vector<INT> which;
  } cases[] = {
      {"negative", {-1}},
      {"past the table", {31}},
      {"a good one before a bad one", {COLOR_WINDOW, 40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Log().clear();
    std::vector<COLORREF> colours(c.which.size(), RGB(9, 9, 9));
    EXPECT_FALSE(SetSysColors(static_cast<int>(c.which.size()), c.which.data(), colours.data()));
    // In the last case COLOR_WINDOW is valid and comes before 40, so every index has to be checked
    // before the first colour is stored.
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), saved_[COLOR_WINDOW]);
    EXPECT_EQ(BrushColor(GetSysColorBrush(COLOR_WINDOW)), saved_[COLOR_WINDOW]);
    EXPECT_TRUE(Of(WM_SYSCOLORCHANGE, top).empty());
  }
}

// Four columns by three rows of 13-pixel cells at 96 DPI, scaled with the screen DPI; the sheet is
// compared with golden/check_box_glyphs_<dpi>.png.
TEST_F(SysColors, CheckBoxGlyphsAreDpiScaledCells) {
  // 4 x 13 = 52 and 3 x 13 = 39. At 144 DPI a cell is 19.5 pixels rounded up to 20, hence 80 by
  // 60.
  struct Case {
    int dpi, width, height;
    const char* golden;
  } cases[] = {
      {96, 52, 39, "check_box_glyphs_96.png"},
      {144, 80, 60, "check_box_glyphs_144.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dpi);
    KxSetScreenDpi(c.dpi);
    HBITMAP bmp = LoadBitmap(nullptr, MAKEINTRESOURCE(OBM_CHECKBOXES));
    ASSERT_NE(bmp, nullptr);
    BITMAP bm{};
    ASSERT_TRUE(GetObjectW(bmp, sizeof bm, &bm));
    EXPECT_EQ(bm.bmWidth, c.width);
    EXPECT_EQ(bm.bmHeight, c.height);
    EXPECT_TRUE(kxtest::MatchesGolden(Pixels(bmp), c.golden));
    DeleteObject(bmp);
  }
  EXPECT_EQ(LoadBitmap(nullptr, MAKEINTRESOURCE(1)), nullptr);
}

TEST_F(SysColors, CheckBoxGlyphsFollowTheSystemColours) {
  INT which[] = {COLOR_WINDOW, COLOR_WINDOWTEXT};
  COLORREF colours[] = {RGB(255, 0, 0), RGB(0, 0, 255)};
  ASSERT_TRUE(SetSysColors(2, which, colours));
  // Loaded after the colours have changed, since the glyphs are expected in the colours current at
  // loading.
  HBITMAP bmp = LoadBitmap(nullptr, MAKEINTRESOURCE(OBM_CHECKBOXES));
  kxtest::RgbaImage img = Pixels(bmp);
  DeleteObject(bmp);
  EXPECT_EQ(At(img, 6, 6), RGB(255, 0, 0)) << "inside the plain check box";
  EXPECT_EQ(At(img, 13 + 6, 13 + 6), RGB(0, 0, 255)) << "the dot of the checked radio button";
  // Counts the tick's pixels in the cell at column 1, row 0, which spans x from 13 to 25.
  int tick = 0;
  for (int y = 0; y < 13; ++y)
    for (int x = 13; x < 26; ++x)
      tick += At(img, x, y) == RGB(0, 0, 255);
  EXPECT_GT(tick, 10) << "the checked box's tick";
}

} // namespace
