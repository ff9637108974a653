// Golden images: a picture a test draws is compared with a PNG file kept beside the test's sources.
//
//   kxtest::RgbaImage img(w, h);            // filled from whatever the test drew
//   EXPECT_TRUE(kxtest::MatchesGolden(img, "simple_form.png"));
//
// One rule for every golden test: the images have the same size and, in every pixel, each of the four
// channels (red, green and blue weighted by alpha, and alpha) is within kGoldenTolerance of the golden
// one. The golden files are decoded with libpng, never with the code under test.
// KAVRIN_UPDATE_GOLDEN=1 rewrites the golden files from what the tests draw instead of comparing.
// A failure writes <name>.actual.png and <name>.diff.png (the golden faded, differing pixels in red)
// into golden-diff/ of the build tree and names them in its message.
#pragma once

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kxtest {

// The largest difference allowed in any channel: the rounding of colours weighted by alpha.
inline constexpr int kGoldenTolerance = 2;

// 8-bit RGBA pixels, straight alpha, top row first.
struct RgbaImage {
  int Width = 0, Height = 0;
  std::vector<std::uint8_t> Pixels;

  RgbaImage() = default;
  RgbaImage(int AWidth, int AHeight)
      : Width(AWidth), Height(AHeight), Pixels(static_cast<std::size_t>(AWidth) * AHeight * 4, 0) {}
  std::uint8_t* At(int X, int Y) { return &Pixels[(static_cast<std::size_t>(Y) * Width + X) * 4]; }
  const std::uint8_t* At(int X, int Y) const {
    return &Pixels[(static_cast<std::size_t>(Y) * Width + X) * 4];
  }
  void Set(int X, int Y, std::uint8_t R, std::uint8_t G, std::uint8_t B, std::uint8_t A = 255) {
    std::uint8_t* p = At(X, Y);
    p[0] = R, p[1] = G, p[2] = B, p[3] = A;
  }
};

// PNG files through libpng; false when the file is missing, damaged or cannot be written.
bool ReadPngImage(const std::string& Path, RgbaImage& Image);
bool WritePngImage(const std::string& Path, const RgbaImage& Image);

// Compares Actual with the golden file at GoldenPath under the rule above.
::testing::AssertionResult MatchesGoldenFile(const RgbaImage& Actual, const std::string& GoldenPath);

// The pixels of a screen (RGB rows of AScreenWidth pixels, as XvfbSession::ScreenPixels gives them) at
// (ALeft, ATop) whose colour differs from the golden's in a channel by more than kGoldenTolerance: X11
// tests compare what the real display shows with the headless golden of the same drawing.
int ScreenPixelsDifferingFrom(const RgbaImage& AGolden, const std::vector<std::uint8_t>& ARgb,
                              int AScreenWidth, int ALeft, int ATop);

// A window's (HWND) own pixels, non-client area included, on the headless display as an opaque image
// (for tests that link kx_test_window).
RgbaImage WindowImage(void* Window);
// The headless screen's pixels in the rectangle (screen coordinates), every window in it (for tests
// that link kx_test_window).
RgbaImage ScreenImage(int ALeft, int ATop, int ARight, int ABottom);

#ifdef KAVRIN_GOLDEN_DIR
// The golden file golden/<Name> of the test's source folder.
inline ::testing::AssertionResult MatchesGolden(const RgbaImage& Actual, const std::string& Name) {
  return MatchesGoldenFile(Actual, KAVRIN_GOLDEN_DIR + "/" + Name);
}
#endif

} // namespace kxtest
