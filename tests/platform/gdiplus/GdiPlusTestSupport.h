// Shared fixture of the 2-D graphics library tests: start-up, fixture files made by ImageMagick, bitmaps
// and their images for golden comparisons.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gdiplus/GdiPlusFlat.h"
#include "tests/support/GoldenImage.h"

namespace gdiptest {

class GdiPlusTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A file made by `convert ARGS OUT` in a fresh folder; the path of OUT.
  std::string Convert(const std::string& args, const std::string& out);
  std::string Dir();
  ULONG_PTR token_ = 0;
  std::string dir_;
};

std::u16string U16(const std::string& s);
std::vector<BYTE> ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::vector<BYTE>& bytes);
// Loads through a memory stream; the status of the load.
GpStatus LoadBytes(const std::vector<BYTE>& bytes, GpImage** image);
std::vector<BYTE> SaveBytes(GpImage* image, const char16_t* mime);
CLSID EncoderFor(const char16_t* mime);
ARGB Pixel(GpImage* image, int x, int y);
// A transparent 32bppPARGB bitmap of its own.
GpBitmap* NewBitmap(int w, int h, PixelFormat format = PixelFormat32bppPARGB);

// The bitmap's pixels as an RGBA image, for golden comparisons.
kxtest::RgbaImage Image(GpBitmap* bitmap);

} // namespace gdiptest
