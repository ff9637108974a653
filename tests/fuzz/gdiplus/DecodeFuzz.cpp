// Feeds arbitrary bytes to the image loader (PNG, GIF, JPEG and BMP decoders), then walks every frame,
// reads the properties and encodes the result again.
#include <cstring>
#include <vector>

#include "platform/gdiplus/GdiPlusFlat.h"
#include "platform/gdiplus/GdipDecodeLimit.h"

namespace {
struct ByteStream : IStream {
  const BYTE* data;
  std::size_t size, pos = 0;
  std::vector<BYTE> written;
  ByteStream(const BYTE* d, std::size_t n) : data(d), size(n) {}
  HRESULT Read(void* pv, ULONG cb, ULONG* pcbRead) override {
    std::size_t n = std::min<std::size_t>(cb, size - pos);
    std::memcpy(pv, data + pos, n);
    pos += n;
    if (pcbRead) *pcbRead = static_cast<ULONG>(n);
    return n < cb ? S_FALSE : S_OK;
  }
  HRESULT Write(const void* pv, ULONG cb, ULONG* pcbWritten) override {
    written.insert(written.end(), static_cast<const BYTE*>(pv), static_cast<const BYTE*>(pv) + cb);
    if (pcbWritten) *pcbWritten = cb;
    return S_OK;
  }
  HRESULT Seek(std::int64_t, DWORD, std::uint64_t*) override { return STG_E_INVALIDFUNCTION; }
};

CLSID PngEncoder() {
  UINT num = 0, size = 0;
  GdipGetImageEncodersSize(&num, &size);
  std::vector<std::uint64_t> buf(size / 8 + 1);
  auto* codecs = reinterpret_cast<ImageCodecInfo*>(buf.data());
  GdipGetImageEncoders(num, size, codecs);
  for (UINT i = 0; i < num; ++i)
    if (codecs[i].FormatID == ImageFormatPNG) return codecs[i].Clsid;
  return CLSID{};
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static ULONG_PTR token = [] {
    ULONG_PTR t = 0;
    GdiplusStartupInput in{1, nullptr, FALSE, FALSE};
    GdiplusStartup(&t, &in, nullptr);
    // Room for 65,536 pixels, as many as the images saved again below: the decoders do the same per
    // pixel at any size, while a few bytes declaring a large GIF screen or JPEG would otherwise have
    // hundreds of megabytes zeroed or filled on every run. Larger images take the out-of-memory path.
    kxgdip::SetDecodedPixelLimit(1 << 16);
    return t;
  }();
  static const CLSID png = PngEncoder();
  (void)token;
  ByteStream in(data, size);
  GpImage* image = nullptr;
  if (GdipLoadImageFromStream(&in, &image) != Ok) return 0;
  UINT w = 0, h = 0, frames = 0, propSize = 0;
  GdipGetImageWidth(image, &w);
  GdipGetImageHeight(image, &h);
  GUID dim{};
  GdipImageGetFrameDimensionsList(image, &dim, 1);
  GdipImageGetFrameCount(image, &dim, &frames);
  for (UINT f = 0; f < frames; ++f) {
    GdipImageSelectActiveFrame(image, &dim, f);
    ARGB c = 0;
    GdipBitmapGetPixel(static_cast<GpBitmap*>(image), static_cast<INT>(w - 1), static_cast<INT>(h - 1), &c);
  }
  for (PROPID id : {PropertyTagFrameDelay, PropertyTagLoopCount})
    if (GdipGetPropertyItemSize(image, id, &propSize) == Ok) {
      std::vector<std::uint64_t> buf(propSize / 8 + 1);
      GdipGetPropertyItem(image, id, propSize, reinterpret_cast<PropertyItem*>(buf.data()));
    }
  {
    ByteStream out(nullptr, 0);
    GdipSaveImageToStream(image, &out, &png, nullptr);
  }
  GdipDisposeImage(image);
  return 0;
}
