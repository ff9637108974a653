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
  if (dir_.empty()) dir_ = kxtest::MakeTempDir("gdiplus");
  return dir_;
}

std::string GdiPlusTest::Convert(const std::string& args, const std::string& out) {
  std::string path = Dir() + "/" + out;
  std::string cmd = "OMP_NUM_THREADS=1 MAGICK_THREAD_LIMIT=1 convert " + args + " '" + path + "' 2>&1";
  EXPECT_EQ(0, std::system(cmd.c_str())) << cmd;
  return path;
}

std::u16string U16(const std::string& s) {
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
  ms->SetPosition(0);
  TStreamAdapter adapter(ms);
  GpStatus st = GdipLoadImageFromStream(&adapter, image);
  ms->Free();
  return st;
}

CLSID EncoderFor(const char16_t* mime) {
  UINT num = 0, size = 0;
  EXPECT_EQ(Ok, GdipGetImageEncodersSize(&num, &size));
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

namespace {
std::vector<DWORD> Pargb(GpBitmap* b) {
  UINT w = 0, h = 0;
  GdipGetImageWidth(b, &w);
  GdipGetImageHeight(b, &h);
  std::vector<DWORD> px(static_cast<std::size_t>(w) * h);
  BitmapData d{};
  d.Scan0 = px.data();
  d.Stride = static_cast<INT>(w * 4);
  GpRect r{0, 0, static_cast<INT>(w), static_cast<INT>(h)};
  EXPECT_EQ(Ok, GdipBitmapLockBits(b, &r, ImageLockModeRead | ImageLockModeUserInputBuf,
                                   PixelFormat32bppPARGB, &d));
  EXPECT_EQ(Ok, GdipBitmapUnlockBits(b, &d));
  return px;
}
} // namespace

void ExpectGolden(GpBitmap* bitmap, const std::string& name, int tolerance) {
  std::string path = std::string(KX_GDIPLUS_GOLDEN) + "/" + name + ".png";
  const char* update = std::getenv("KX_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    WriteBytes(path, SaveBytes(bitmap, u"image/png"));
    return;
  }
  GpImage* golden = nullptr;
  ASSERT_EQ(Ok, LoadBytes(ReadBytes(path), &golden)) << path;
  UINT gw = 0, gh = 0, w = 0, h = 0;
  GdipGetImageWidth(golden, &gw);
  GdipGetImageHeight(golden, &gh);
  GdipGetImageWidth(bitmap, &w);
  GdipGetImageHeight(bitmap, &h);
  ASSERT_EQ(gw, w);
  ASSERT_EQ(gh, h);
  std::vector<DWORD> want = Pargb(static_cast<GpBitmap*>(golden)), got = Pargb(bitmap);
  int bad = 0;
  for (std::size_t i = 0; i < want.size() && bad < 5; ++i)
    for (int s = 0; s < 32; s += 8) {
      int d = static_cast<int>((want[i] >> s) & 0xFF) - static_cast<int>((got[i] >> s) & 0xFF);
      if (d > tolerance || d < -tolerance) {
        ADD_FAILURE() << name << ": pixel (" << i % w << ", " << i / w << ") is " << std::hex << got[i]
                      << ", golden " << want[i];
        ++bad;
        break;
      }
    }
  GdipDisposeImage(golden);
}

} // namespace gdiptest
