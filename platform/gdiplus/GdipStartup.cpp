// Start-up, memory and the codec tables.
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/gdiplus/GdiPlusInternal.h"

namespace kxgdip {
namespace {
// Guards gStarted and gNextToken. Started, GdiplusStartup and GdiplusShutdown each take it, and it
// is not recursive, so code holding it must not call Started.
std::mutex gStartLock;
int gStarted = 0;
// Begins at 1 because GdiplusShutdown ignores a zero token.
ULONG_PTR gNextToken = 1;

GpStatus HookProc(ULONG_PTR* token) {
  if (!token) return InvalidParameter;
  *token = 0x4B58;
  return Ok;
}
void UnhookProc(ULONG_PTR) {}

// Our own codec identifiers: 4b58xxxx-6770-11ef-8000-000000000000, one per format and direction.
constexpr CLSID Clsid(DWORD n) {
  // n is or-ed into the low half of the first field, so it must stay below 0x10000; Clsid(4) has
  // the first field 0x4B580004.
  return {0x4B580000u | n, 0x6770, 0x11EF, {0x80, 0, 0, 0, 0, 0, 0, 0}};
}
} // namespace

bool Started() {
  std::lock_guard<std::mutex> g(gStartLock);
  return gStarted > 0;
}

const std::vector<CodecEntry>& Codecs() {
  static const std::vector<CodecEntry> table = {
      {CodecKind::Bmp,
       Clsid(1),
       ImageFormatBMP,
       u"Built-in BMP Codec",
       u"BMP",
       u"*.BMP;*.DIB;*.RLE",
       u"image/bmp",
       {'B', 'M'}},
      {CodecKind::Jpeg,
       Clsid(2),
       ImageFormatJPEG,
       u"Built-in JPEG Codec",
       u"JPEG",
       u"*.JPG;*.JPEG;*.JPE;*.JFIF",
       u"image/jpeg",
       {0xFF, 0xD8}},
      {CodecKind::Gif,
       Clsid(3),
       ImageFormatGIF,
       u"Built-in GIF Codec",
       u"GIF",
       u"*.GIF",
       u"image/gif",
       {'G', 'I', 'F', '8'}},
      {CodecKind::Png,
       Clsid(4),
       ImageFormatPNG,
       u"Built-in PNG Codec",
       u"PNG",
       u"*.PNG",
       u"image/png",
       {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}},
  };
  return table;
}

// The result points into the static table, so the caller must not free it; an identifier not in
// the table gives null.
const CodecEntry* CodecByClsid(const CLSID& clsid) {
  for (const CodecEntry& c : Codecs())
    if (c.clsid == clsid) return &c;
  return nullptr;
}

namespace {
// Counts bytes with the terminating zero: u"BMP" takes (3 + 1) * 2 = 8.
std::size_t StrBytes(const char16_t* s) {
  return (std::char_traits<char16_t>::length(s) + 1) * sizeof(char16_t);
}

// Must add up exactly what FillTable writes: a record, four strings and the signature twice, as
// pattern and as mask. For BMP that is the record plus 38 + 8 + 36 + 20 + 4 = 106 bytes.
UINT TableSize() {
  std::size_t n = 0;
  for (const CodecEntry& c : Codecs())
    n += sizeof(ImageCodecInfo) + StrBytes(c.name) + StrBytes(c.description) + StrBytes(c.extensions) +
         StrBytes(c.mime) + 2 * c.signature.size();
  return static_cast<UINT>(n);
}

GpStatus TableSizes(UINT* num, UINT* size) {
  if (!num || !size) return InvalidParameter;
  KXGDIP_NEED_STARTED();
  *num = static_cast<UINT>(Codecs().size());
  *size = TableSize();
  return Ok;
}

GpStatus FillTable(UINT num, UINT size, ImageCodecInfo* out, bool encoders) {
  if (!out) return InvalidParameter;
  KXGDIP_NEED_STARTED();
  const auto& codecs = Codecs();
  // The count must match exactly, whereas a buffer larger than needed is accepted.
  if (num != codecs.size()) return InvalidParameter;
  if (size < TableSize()) return InsufficientBuffer;
  // The records form an array at the front and their strings and signatures follow it in the same
  // block. The pointers lead into that block, so it has to stay in place while the records are
  // used.
  BYTE* extra = reinterpret_cast<BYTE*>(out + codecs.size());
  // Appends n bytes at extra and returns where they begin. It checks no bounds itself and relies
  // on the TableSize comparison above.
  auto put = [&extra](const void* data, std::size_t n) {
    BYTE* at = extra;
    std::memcpy(at, data, n);
    extra += n;
    return at;
  };
  for (std::size_t i = 0; i < codecs.size(); ++i) {
    const CodecEntry& c = codecs[i];
    ImageCodecInfo& r = out[i];
    r = ImageCodecInfo{};
    r.Clsid = c.clsid;
    r.FormatID = c.format;
    r.CodecName = reinterpret_cast<const WCHAR*>(put(c.name, StrBytes(c.name)));
    r.DllName = nullptr;
    r.FormatDescription = reinterpret_cast<const WCHAR*>(put(c.description, StrBytes(c.description)));
    r.FilenameExtension = reinterpret_cast<const WCHAR*>(put(c.extensions, StrBytes(c.extensions)));
    r.MimeType = reinterpret_cast<const WCHAR*>(put(c.mime, StrBytes(c.mime)));
    r.Flags = (encoders ? ImageCodecFlagsEncoder : ImageCodecFlagsDecoder) | ImageCodecFlagsSupportBitmap |
              ImageCodecFlagsBuiltin;
    r.Version = 1;
    r.SigCount = 1;
    r.SigSize = static_cast<DWORD>(c.signature.size());
    r.SigPattern = put(c.signature.data(), c.signature.size());
    // Every signature byte counts in full, hence 0xFF. Pattern and mask together take an even
    // number of bytes, which keeps the next codec's 16-bit strings aligned.
    std::vector<BYTE> mask(c.signature.size(), 0xFF);
    r.SigMask = put(mask.data(), mask.size());
  }
  return Ok;
}
} // namespace
} // namespace kxgdip

using namespace kxgdip;

// All checks come before the lock and the count, so a refused start-up needs no shutdown.
// Start-ups nest: each successful one adds to the count and hands out the next token.
GpStatus GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput* output) {
  if (!token || !input) return InvalidParameter;
  if (input->GdiplusVersion < 1 || input->GdiplusVersion > 3) return UnsupportedGdiplusVersion;
  // Only a caller that suppresses the background thread has to supply output; otherwise output is
  // left untouched.
  if (input->SuppressBackgroundThread) {
    if (!output) return InvalidParameter;
    output->NotificationHook = HookProc;
    output->NotificationUnhook = UnhookProc;
  }
  std::lock_guard<std::mutex> g(gStartLock);
  ++gStarted;
  *token = gNextToken++;
  return Ok;
}

void GdiplusShutdown(ULONG_PTR token) {
  if (!token) return;
  std::lock_guard<std::mutex> g(gStartLock);
  // The library counts as started until as many shutdowns as start-ups have come; the test keeps a
  // surplus shutdown from taking the count below zero.
  if (gStarted > 0) --gStarted;
}

// malloc may return null for a size of 0, which would look like a lack of memory, so at least one
// byte is requested.
void* GdipAlloc(std::size_t size) {
  return std::malloc(size ? size : 1);
}

void GdipFree(void* ptr) {
  std::free(ptr);
}

GpStatus GdipGetImageEncodersSize(UINT* numEncoders, UINT* size) {
  return TableSizes(numEncoders, size);
}
GpStatus GdipGetImageEncoders(UINT numEncoders, UINT size, ImageCodecInfo* encoders) {
  return FillTable(numEncoders, size, encoders, true);
}
GpStatus GdipGetImageDecodersSize(UINT* numDecoders, UINT* size) {
  return TableSizes(numDecoders, size);
}
GpStatus GdipGetImageDecoders(UINT numDecoders, UINT size, ImageCodecInfo* decoders) {
  return FillTable(numDecoders, size, decoders, false);
}

GpStatus GdipDeleteStringFormat(GpStringFormat* format) {
  return format ? NotImplemented : InvalidParameter;
}
GpStatus GdipDeleteFontFamily(GpFontFamily* fontFamily) {
  return fontFamily ? NotImplemented : InvalidParameter;
}
