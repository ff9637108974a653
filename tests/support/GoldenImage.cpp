/*
 * Decides whether a drawn picture matches its PNG and leaves pictures behind when it does not.
 * Rewrite mode returns before anything is read; otherwise an unreadable or differently sized
 * golden fails first, then each pixel pair is reduced to one distance while a difference picture
 * is filled in alongside. The screen comparison at the end shares the tolerance, but takes raw RGB
 * bytes and returns a count instead of a verdict.
 */
#include "tests/support/GoldenImage.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "platform/gdi/PngFile.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

namespace kxtest {

bool ReadPngImage(const std::string& Path, RgbaImage& Image) {
  // Decoding into a local image leaves Image unchanged when the read fails.
  RgbaImage read;
  if (!kxgdi::ReadPng(Path, read.Width, read.Height, read.Pixels)) return false;
  Image = std::move(read);
  return true;
}

bool WritePngImage(const std::string& Path, const RgbaImage& Image) {
  return kxgdi::WritePng(Path, Image.Width, Image.Height, Image.Pixels);
}

namespace {

// A channel as compared: colours weighted by alpha, so that the colour of a clear pixel does not count.
int Weighted(const std::uint8_t* P, int Channel) {
  // The 127 rounds to the nearest value: 150 at alpha 200 gives 30127 / 255 = 118, where plain
  // division gives 117. At alpha 0 every colour gives 0.
  return Channel == 3 ? P[3] : (P[Channel] * P[3] + 127) / 255;
}

// The largest channel difference of two pixels.
int Distance(const std::uint8_t* A, const std::uint8_t* B) {
  int d = 0;
  for (int c = 0; c < 4; ++c)
    d = std::max(d, std::abs(Weighted(A, c) - Weighted(B, c)));
  return d;
}

std::string Hex(const std::uint8_t* P) {
  static const char digits[] = "0123456789abcdef";
  std::string s = "#";
  for (int c = 0; c < 4; ++c)
    s += digits[P[c] >> 4], s += digits[P[c] & 15];
  return s;
}

} // namespace

::testing::AssertionResult MatchesGoldenFile(const RgbaImage& Actual, const std::string& GoldenPath) {
  // Only the exact value "1" rewrites; any other value compares as usual.
  if (const char* update = std::getenv("KAVRIN_UPDATE_GOLDEN"); update && std::string(update) == "1") {
    if (!WritePngImage(GoldenPath, Actual))
      return ::testing::AssertionFailure() << "cannot write " << GoldenPath;
    return ::testing::AssertionSuccess() << "rewrote " << GoldenPath;
  }
  RgbaImage golden;
  if (!ReadPngImage(GoldenPath, golden)) return ::testing::AssertionFailure() << "cannot read " << GoldenPath;
  const std::string name = fs::path(GoldenPath).stem().string();
  const fs::path out = fs::path(TestBuildDir()) / "golden-diff";
  std::error_code ec;
  fs::create_directories(out, ec);
  const std::string actualPath = (out / (name + ".actual.png")).string();
  // Sizes must agree before the loop, which indexes both images by the golden's width and height.
  if (golden.Width != Actual.Width || golden.Height != Actual.Height) {
    WritePngImage(actualPath, Actual);
    return ::testing::AssertionFailure()
           << name << ": the image is " << Actual.Width << "x" << Actual.Height << ", the golden one "
           << golden.Width << "x" << golden.Height << "; drawn: " << actualPath;
  }
  RgbaImage diff(golden.Width, golden.Height);
  int off = 0, worst = 0;
  std::ostringstream first;
  for (int y = 0; y < golden.Height; ++y)
    for (int x = 0; x < golden.Width; ++x) {
      const std::uint8_t *a = Actual.At(x, y), *g = golden.At(x, y);
      const int d = Distance(a, g);
      if (d > kGoldenTolerance) {
        diff.Set(x, y, 255, 0, 0);
        // The message quotes the first five pixels only; off and worst still cover them all.
        if (off < 5) first << " (" << x << ", " << y << ") " << Hex(a) << " golden " << Hex(g) << ";";
        ++off;
        worst = std::max(worst, d);
      } else {
        // The golden pixel faded towards white, so that the red ones stand out.
        const int lum = (Weighted(g, 0) + Weighted(g, 1) + Weighted(g, 2)) / 3;
        // Maps 0..255 to 191..254, so even a black golden pixel stays pale.
        const auto v = static_cast<std::uint8_t>(191 + lum / 4);
        diff.Set(x, y, v, v, v);
      }
    }
  if (off == 0) return ::testing::AssertionSuccess();
  const std::string diffPath = (out / (name + ".diff.png")).string();
  WritePngImage(actualPath, Actual);
  WritePngImage(diffPath, diff);
  return ::testing::AssertionFailure()
         << name << ": " << off << " pixels differ by more than " << kGoldenTolerance << " (at most " << worst
         << ");" << first.str() << " drawn: " << actualPath << ", differences: " << diffPath;
}

int ScreenPixelsDifferingFrom(const RgbaImage& AGolden, const std::vector<std::uint8_t>& ARgb,
                              int AScreenWidth, int ALeft, int ATop) {
  int Differing = 0;
  for (int Y = 0; Y < AGolden.Height; ++Y)
    for (int X = 0; X < AGolden.Width; ++X) {
      // AScreenWidth is the row stride, so the golden's rectangle must lie inside the screen: at
      // left 5, top 10 on a 100 pixel wide screen the first byte is (10 * 100 + 5) * 3 = 3015.
      const std::uint8_t* S = &ARgb[(static_cast<std::size_t>(ATop + Y) * AScreenWidth + ALeft + X) * 3];
      const std::uint8_t* G = AGolden.At(X, Y);
      for (int C = 0; C < 3; ++C)
        if (std::abs(S[C] - G[C]) > kGoldenTolerance) {
          ++Differing;
          // One channel is enough, so a pixel counts once.
          break;
        }
    }
  return Differing;
}

} // namespace kxtest
