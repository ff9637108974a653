// Loading and saving images: files and streams through the codecs, and the adapter over TStream.
#include <atomic>
#include <cstring>
#include <fstream>
#include <iterator>
#include <new>

#include "platform/gdiplus/GdiPlusInternal.h"
#include "platform/gdiplus/GdiPlusStream.h"
#include "platform/gdiplus/GdipDecodeLimit.h"
#include "platform/runtime/PathRoot.h"
#include "platform/runtime/SysUtils.h"

namespace kxgdip {
namespace {
// The default is 2^26 = 67,108,864 pixels, for example 8192 by 8192. Relaxed ordering is enough
// because the number stands alone and guards no other data.
std::atomic<std::uint64_t> gPixelLimit{std::uint64_t(1) << 26};
} // namespace

std::uint64_t DecodedPixelLimit() {
  return gPixelLimit.load(std::memory_order_relaxed);
}

void SetDecodedPixelLimit(std::uint64_t APixels) {
  gPixelLimit.store(APixels, std::memory_order_relaxed);
}

// Picks the decoder by the leading bytes, so a file's name or extension plays no part. Each test
// checks the length first; empty or very short input therefore ends as UnknownImageFormat without
// being read past its end.
GpStatus Decode(const BYTE* data, std::size_t size, DecodedImage& out) {
  auto starts = [&](const char* sig, std::size_t n) { return size >= n && std::memcmp(data, sig, n) == 0; };
  if (starts("\x89PNG\r\n\x1a\n", 8)) return DecodePng(data, size, out);
  if (starts("GIF87a", 6) || starts("GIF89a", 6)) return DecodeGif(data, size, out);
  if (starts("\xFF\xD8\xFF", 3)) return DecodeJpeg(data, size, out);
  if (starts("BM", 2)) return DecodeBmp(data, size, out);
  return UnknownImageFormat;
}

} // namespace kxgdip

using namespace kxgdip;

namespace {
// Reads from the stream's current position and does not rewind.
GpStatus ReadAll(IStream* stream, std::vector<BYTE>& bytes) {
  BYTE buf[65536];
  for (;;) {
    ULONG n = 0;
    HRESULT hr = stream->Read(buf, sizeof buf, &n);
    if (hr < 0) return Win32Error;
    bytes.insert(bytes.end(), buf, buf + n);
    // The bytes are appended before this test because a short last read can bring data together
    // with S_FALSE. Through TStreamAdapter, 70000 bytes arrive as 65536 with S_OK and then 4464
    // with S_FALSE, which ends the loop.
    if (n == 0 || hr == S_FALSE) return Ok;
  }
}

GpStatus ReadFile(const WCHAR* filename, std::vector<BYTE>& bytes) {
  std::ifstream in(NativePath(filename), std::ios::binary);
  // Any failure to open is reported as FileNotFound, whatever its cause. An empty file opens
  // normally and is turned down later by Decode.
  if (!in) return FileNotFound;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return in.bad() ? Win32Error : Ok;
}

// The output pointer is set only on success, and the caller then owns the new bitmap.
GpStatus FromBytes(const std::vector<BYTE>& bytes, GpImage** image) {
  DecodedImage img;
  GpStatus st = Decode(bytes.data(), bytes.size(), img);
  if (st != Ok) return st;
  BitmapObj* b = BitmapFromDecoded(std::move(img));
  if (!b) return OutOfMemory;
  *image = b;
  return Ok;
}

// Hands the encoder a single picture, the active frame, as straight ARGB; other frames are not
// saved.
GpStatus Encode(GpImage* image, const CLSID* clsid, std::vector<BYTE>& out) {
  const CodecEntry* codec = CodecByClsid(*clsid);
  if (!codec) return FileNotFound; // no such encoder
  const BitmapObj* b = AsBitmap(image);
  if (b->locked) return WrongState;
  EncodeSource src;
  src.width = b->width;
  src.height = b->height;
  src.hasAlpha = b->format == PixelFormat32bppARGB || b->format == PixelFormat32bppPARGB;
  // Rows are packed without padding here, so row y starts at y * width whatever the bitmap's
  // stride.
  src.argb.resize(static_cast<std::size_t>(b->width) * b->height);
  for (int y = 0; y < b->height; ++y)
    RowToArgb(b->format, b->Row(y), src.argb.data() + static_cast<std::size_t>(y) * b->width, b->width);
  switch (codec->kind) {
  case CodecKind::Png:
    return EncodePng(src, out);
  case CodecKind::Gif:
    return EncodeGif(src, out);
  case CodecKind::Jpeg:
    return EncodeJpeg(src, out);
  case CodecKind::Bmp:
    return EncodeBmp(src, out);
  }
  return GenericError;
}
} // namespace

namespace {
// Common frame for loading: read fills the byte vector and returns a status, then the bytes are
// decoded. Running out of memory in either step becomes a status instead of an exception leaving
// the API.
template <class Read> GpStatus LoadWith(GpImage** image, Read read) {
  KXGDIP_NEED_STARTED();
  std::vector<BYTE> bytes;
  try {
    GpStatus st = read(bytes);
    if (st != Ok) return st;
    return FromBytes(bytes, image);
  } catch (const std::bad_alloc&) {
    return OutOfMemory;
  }
}

// The image is encoded completely in memory before write is called, so an encoding failure leaves
// the target file or stream untouched.
template <class Write> GpStatus SaveWith(GpImage* image, const CLSID* clsid, Write write) {
  std::vector<BYTE> bytes;
  try {
    GpStatus st = Encode(image, clsid, bytes);
    if (st != Ok) return st;
  } catch (const std::bad_alloc&) {
    return OutOfMemory;
  }
  return write(bytes);
}
} // namespace

GpStatus GdipLoadImageFromStream(IStream* stream, GpImage** image) {
  if (!stream || !image) return InvalidParameter;
  return LoadWith(image, [stream](std::vector<BYTE>& bytes) { return ReadAll(stream, bytes); });
}

GpStatus GdipLoadImageFromFile(const WCHAR* filename, GpImage** image) {
  if (!filename || !image) return InvalidParameter;
  return LoadWith(image, [filename](std::vector<BYTE>& bytes) { return ReadFile(filename, bytes); });
}

GpStatus GdipCreateBitmapFromStream(IStream* stream, GpBitmap** bitmap) {
  GpImage* image = nullptr;
  // A null bitmap is passed on as a null image pointer, so the called function rejects it. Status
  // Ok thus implies that bitmap can be written.
  GpStatus st = GdipLoadImageFromStream(stream, bitmap ? &image : nullptr);
  if (st == Ok) *bitmap = AsBitmap(image);
  return st;
}

GpStatus GdipCreateBitmapFromFile(const WCHAR* filename, GpBitmap** bitmap) {
  GpImage* image = nullptr;
  // Same null handling as in GdipCreateBitmapFromStream.
  GpStatus st = GdipLoadImageFromFile(filename, bitmap ? &image : nullptr);
  if (st == Ok) *bitmap = AsBitmap(image);
  return st;
}

GpStatus GdipSaveImageToStream(GpImage* image, IStream* stream, const CLSID* clsidEncoder,
                               const EncoderParameters*) {
  if (!image || !stream || !clsidEncoder) return InvalidParameter;
  return SaveWith(image, clsidEncoder, [stream](const std::vector<BYTE>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
      ULONG n = 0;
      // Chunks are capped at 2^30 bytes so that the size fits ULONG and stays below the signed
      // 32-bit limit used by TStreamAdapter.
      ULONG chunk = static_cast<ULONG>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
      // Writing nothing counts as an error, as the loop would otherwise never end. A smaller count
      // with a success code just continues from there. After a failure, the chunks already written
      // remain in the stream.
      if (stream->Write(bytes.data() + done, chunk, &n) < 0 || n == 0) return Win32Error;
      done += n;
    }
    return Ok;
  });
}

GpStatus GdipSaveImageToFile(GpImage* image, const WCHAR* filename, const CLSID* clsidEncoder,
                             const EncoderParameters*) {
  if (!image || !filename || !clsidEncoder) return InvalidParameter;
  return SaveWith(image, clsidEncoder, [filename](const std::vector<BYTE>& bytes) {
    // Opening truncates an existing file, which happens only once encoding has succeeded.
    std::ofstream out(NativePath(filename), std::ios::binary | std::ios::trunc);
    if (!out) return Win32Error;
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return out.good() ? Ok : Win32Error;
  });
}

// ---------------------------------------------------------------------------------------------------
// TStreamAdapter
HRESULT TStreamAdapter::Read(void* pv, ULONG cb, ULONG* pcbRead) {
  try {
    // Integer is signed, so larger requests are cut to 0x7FFFFFFF; the caller then sees a short
    // count.
    Integer n = FStream->Read(pv, static_cast<Integer>(std::min<ULONG>(cb, 0x7FFFFFFF)));
    if (pcbRead) *pcbRead = static_cast<ULONG>(n);
    // Fewer bytes than asked for gives S_FALSE, which ReadAll takes as the end of the data.
    return static_cast<ULONG>(n) < cb ? S_FALSE : S_OK;
  } catch (...) {
    // Exceptions from the stream are turned into a result code, since callers of IStream expect an
    // HRESULT.
    return E_FAIL;
  }
}

HRESULT TStreamAdapter::Write(const void* pv, ULONG cb, ULONG* pcbWritten) {
  try {
    // In contrast to Read, a short count is a failure here, though the number of bytes written is
    // still reported.
    Integer n = FStream->Write(pv, static_cast<Integer>(std::min<ULONG>(cb, 0x7FFFFFFF)));
    if (pcbWritten) *pcbWritten = static_cast<ULONG>(n);
    return static_cast<ULONG>(n) == cb ? S_OK : E_FAIL;
  } catch (...) {
    return E_FAIL;
  }
}

HRESULT TStreamAdapter::Seek(std::int64_t move, DWORD origin, std::uint64_t* newPosition) {
  // The three origins are 0, 1 and 2, so after this check the last branch below can only mean the
  // end of the stream.
  if (origin > STREAM_SEEK_END) return STG_E_INVALIDFUNCTION;
  try {
    Int64 pos = FStream->Seek(move, origin == STREAM_SEEK_SET   ? soBeginning
                                    : origin == STREAM_SEEK_CUR ? soCurrent
                                                                : soEnd);
    // The new position counts from the start of the stream; callers that don't need it pass null.
    if (newPosition) *newPosition = static_cast<std::uint64_t>(pos);
    return S_OK;
  } catch (...) {
    return E_FAIL;
  }
}
