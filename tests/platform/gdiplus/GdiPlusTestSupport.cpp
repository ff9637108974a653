/*
 * Moves test pictures between files, encoded bytes and GDI+ objects while the fixture keeps the
 * library started. ImageMagick writes its files into one temporary folder per fixture object,
 * encoded bytes pass through a memory stream behind a stream adapter, and pixels come out singly
 * or as a whole RGBA image. Most helpers check library calls with EXPECT, so after a failure they
 * still return and the test runs on.
 */
#include "tests/platform/gdiplus/GdiPlusTestSupport.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/gdiplus/GdiPlusStream.h"
#include "tests/support/TestSupport.h"

namespace gdiptest {

void GdiPlusTest::SetUp() {
  GdiplusStartupInput in{1, nullptr, FALSE, FALSE};
  ASSERT_EQ(Ok, GdiplusStartup(&token_, &in, nullptr));
}

void GdiPlusTest::TearDown() {
  GdiplusShutdown(token_);
}

std::string GdiPlusTest::Dir() {
  // Made on the first call and then kept, so that all conversions of one test share a folder.
  if (dir_.empty()) dir_ = kxtest::MakeTempDir("gdiplus");
  return dir_;
}

std::string GdiPlusTest::Convert(const std::string& args, const std::string& out) {
  std::string path = Dir() + "/" + out;
  // The arguments reach the shell unquoted so that they can hold several options; a caller has to
  // quote whatever the shell would expand.
  std::string cmd = "OMP_NUM_THREADS=1 MAGICK_THREAD_LIMIT=1 convert " + args + " '" + path + "' 2>&1";
  EXPECT_EQ(0, std::system(cmd.c_str())) << cmd;
  return path;
}

std::u16string U16(const std::string& s) {
  // Widens char by char without decoding, so only ASCII text comes out right.
  return std::u16string(s.begin(), s.end());
}

std::vector<BYTE> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<BYTE>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::vector<BYTE>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

GpStatus LoadBytes(const std::vector<BYTE>& bytes, GpImage** image) {
  TMemoryStream* ms = New<TMemoryStream>();
  if (!bytes.empty()) ms->WriteBuffer(bytes.data(), static_cast<Integer>(bytes.size()));
  // Writing leaves the position at the end; the load has to start at the first byte.
  ms->SetPosition(0);
  TStreamAdapter adapter(ms);
  GpStatus st = GdipLoadImageFromStream(&adapter, image);
  ms->Free();
  return st;
}

CLSID EncoderFor(const char16_t* mime) {
  UINT num = 0, size = 0;
  EXPECT_EQ(Ok, GdipGetImageEncodersSize(&num, &size));
  // Words of 64 bits give the codec records, which hold pointers, their alignment. The division is
  // rounded up: 100 bytes take 13 words, which is 104 bytes.
  std::vector<std::uint64_t> buf(size / 8 + 1);
  auto* codecs = reinterpret_cast<ImageCodecInfo*>(buf.data());
  EXPECT_EQ(Ok, GdipGetImageEncoders(num, size, codecs));
  for (UINT i = 0; i < num; ++i)
    if (std::u16string(codecs[i].MimeType) == mime) return codecs[i].Clsid;
  ADD_FAILURE() << "no encoder";
  return CLSID{};
}

std::vector<BYTE> SaveBytes(GpImage* image, const char16_t* mime) {
  TMemoryStream* ms = New<TMemoryStream>();
  TStreamAdapter adapter(ms);
  CLSID clsid = EncoderFor(mime);
  EXPECT_EQ(Ok, GdipSaveImageToStream(image, &adapter, &clsid, nullptr));
  // The memory belongs to the stream, so the bytes are copied before it is freed.
  std::vector<BYTE> bytes(static_cast<const BYTE*>(ms->Memory()),
                          static_cast<const BYTE*>(ms->Memory()) + ms->Size());
  ms->Free();
  return bytes;
}

ARGB Pixel(GpImage* image, int x, int y) {
  ARGB c = 0;
  EXPECT_EQ(Ok, GdipBitmapGetPixel(static_cast<GpBitmap*>(image), x, y, &c));
  return c;
}

GpBitmap* NewBitmap(int w, int h, PixelFormat format) {
  GpBitmap* b = nullptr;
  EXPECT_EQ(Ok, GdipCreateBitmapFromScan0(w, h, 0, format, nullptr, &b));
  return b;
}

kxtest::RgbaImage Image(GpBitmap* bitmap) {
  UINT w = 0, h = 0;
  GdipGetImageWidth(bitmap, &w);
  GdipGetImageHeight(bitmap, &h);
  std::vector<DWORD> px(static_cast<std::size_t>(w) * h);
  BitmapData d{};
  d.Scan0 = px.data();
  d.Stride = static_cast<INT>(w * 4);
  GpRect r{0, 0, static_cast<INT>(w), static_cast<INT>(h)};
  // With the user buffer flag the lock writes into px, using the stride set above, instead of
  // allocating memory.
  EXPECT_EQ(Ok, GdipBitmapLockBits(bitmap, &r, ImageLockModeRead | ImageLockModeUserInputBuf,
                                   PixelFormat32bppARGB, &d));
  EXPECT_EQ(Ok, GdipBitmapUnlockBits(bitmap, &d));
  kxtest::RgbaImage img(static_cast<int>(w), static_cast<int>(h));
  for (UINT y = 0; y < h; ++y)
    for (UINT x = 0; x < w; ++x) {
      DWORD p = px[static_cast<std::size_t>(y) * w + x];
      // The source is 0xAARRGGBB and Set takes red, green, blue, alpha: 0x80FF4020 becomes 255,
      // 64, 32, 128.
      img.Set(static_cast<int>(x), static_cast<int>(y), static_cast<BYTE>(p >> 16), static_cast<BYTE>(p >> 8),
              static_cast<BYTE>(p), static_cast<BYTE>(p >> 24));
    }
  return img;
}

} // namespace gdiptest
