// JPEG through libjpeg: decoded to 24-bit BGR rows, encoded at quality 90 from the colours (alpha dropped).
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>

#include <jpeglib.h>

#include "platform/gdiplus/GdiPlusInternal.h"
#include "platform/gdiplus/GdipDecodeLimit.h"

namespace kxgdip {
namespace {
// Converts JPEG data to one 24-bit frame and colours back to JPEG, with libjpeg's fatal errors
// during either run turned into a GpStatus. DecodeJpeg and EncodeJpeg put the codec object and
// error manager in a heap state, install ErrorExit, then run DecodeInto or EncodeInto, which call
// setjmp before their first libjpeg call. A fatal error jumps back there and returns with the
// state still marked as failed, so the outer function can destroy the codec object and report the
// result.
struct ErrorMgr {
  // Must stay the first member: ErrorExit casts libjpeg's jpeg_error_mgr pointer back to ErrorMgr.
  jpeg_error_mgr pub;
  std::jmp_buf jump;
};

void ErrorExit(j_common_ptr cinfo) {
  std::longjmp(reinterpret_cast<ErrorMgr*>(cinfo->err)->jump, 1);
}
void Silent(j_common_ptr) {}

// Everything that must survive a long jump lives here, outside the function that jumps.
struct DecodeState {
  jpeg_decompress_struct cinfo;
  ErrorMgr err;
  std::vector<BYTE> cmyk;
  GpStatus status = GenericError;
};

void DecodeInto(DecodeState& st, const BYTE* data, std::size_t size, DecodedImage& out) {
  jpeg_decompress_struct& c = st.cinfo;
  if (setjmp(st.err.jump)) return;
  jpeg_mem_src(&c, data, static_cast<unsigned long>(size));
  if (jpeg_read_header(&c, TRUE) != JPEG_HEADER_OK) return;
  if (c.image_width == 0 || c.image_height == 0) return;
  // Checked from the header alone, before the frame is allocated; the 64-bit product cannot wrap.
  if (std::uint64_t(c.image_width) * c.image_height > DecodedPixelLimit()) {
    st.status = OutOfMemory;
    return;
  }
  bool cmyk = c.jpeg_color_space == JCS_CMYK || c.jpeg_color_space == JCS_YCCK;
  // libjpeg turns YCCK into CMYK but has no CMYK to RGB step, so these images are converted row by
  // row below.
  c.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGR;
  jpeg_start_decompress(&c);
  out.width = static_cast<int>(c.output_width);
  out.height = static_cast<int>(c.output_height);
  out.format = PixelFormat24bppRGB;
  out.rawFormat = ImageFormatJPEG;
  int stride = out.Stride();
  out.frames.assign(1, std::vector<BYTE>(static_cast<std::size_t>(stride) * out.height));
  if (cmyk) st.cmyk.resize(static_cast<std::size_t>(out.width) * 4);
  bool inverted = c.saw_Adobe_marker;
  while (c.output_scanline < c.output_height) {
    BYTE* row = out.frames[0].data() + static_cast<std::size_t>(c.output_scanline) * stride;
    JSAMPROW rows[1] = {cmyk ? st.cmyk.data() : row};
    if (jpeg_read_scanlines(&c, rows, 1) != 1) return;
    if (cmyk)
      for (int x = 0; x < out.width; ++x) {
        const BYTE* p = &st.cmyk[static_cast<std::size_t>(x) * 4];
        // With the Adobe marker the values are taken as inverted ink, that is, as light: v = 200
        // and k = 128 give (25600 + 127) / 255 = 100. Without it, 55 and 127 are first flipped to
        // the same pair.
        int k = inverted ? p[3] : 255 - p[3];
        auto ch = [&](BYTE v) { return BYTE(((inverted ? v : 255 - v) * k + 127) / 255); };
        row[3 * x] = ch(p[2]);
        row[3 * x + 1] = ch(p[1]);
        row[3 * x + 2] = ch(p[0]);
      }
  }
  jpeg_finish_decompress(&c);
  st.status = Ok;
}

struct EncodeState {
  jpeg_compress_struct cinfo;
  ErrorMgr err;
  // Null makes jpeg_mem_dest allocate with malloc, hence std::free in EncodeJpeg.
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  bool ok = false;
};

void EncodeInto(EncodeState& st, const EncodeSource& src) {
  jpeg_compress_struct& c = st.cinfo;
  if (setjmp(st.err.jump)) return;
  jpeg_mem_dest(&c, &st.buffer, &st.size);
  c.image_width = static_cast<JDIMENSION>(src.width);
  c.image_height = static_cast<JDIMENSION>(src.height);
  c.input_components = 4;
  c.in_color_space = JCS_EXT_BGRX;
  // Needs in_color_space set first, and resets the quality, so jpeg_set_quality must follow.
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, 90, TRUE);
  jpeg_start_compress(&c, TRUE);
  while (c.next_scanline < c.image_height) {
    JSAMPROW rows[1] = {const_cast<JSAMPLE*>(
        reinterpret_cast<const JSAMPLE*>(src.argb.data() + std::size_t(c.next_scanline) * src.width))};
    jpeg_write_scanlines(&c, rows, 1);
  }
  jpeg_finish_compress(&c);
  st.ok = true;
}
} // namespace

GpStatus DecodeJpeg(const BYTE* data, std::size_t size, DecodedImage& out) {
  auto st = std::make_unique<DecodeState>();
  st->cinfo.err = jpeg_std_error(&st->err.pub);
  st->err.pub.error_exit = ErrorExit;
  st->err.pub.output_message = Silent;
  jpeg_create_decompress(&st->cinfo);
  // Set after jpeg_create_decompress, which installs the memory manager.
  st->cinfo.mem->max_memory_to_use = 256L << 20;
  // A failed vector allocation is caught here so that jpeg_destroy_decompress still runs.
  try {
    DecodeInto(*st, data, size, out);
  } catch (const std::bad_alloc&) {
    st->status = OutOfMemory;
  }
  jpeg_destroy_decompress(&st->cinfo);
  if (st->status != Ok) out.frames.clear();
  return st->status;
}

GpStatus EncodeJpeg(const EncodeSource& src, std::vector<BYTE>& out) {
  auto st = std::make_unique<EncodeState>();
  st->cinfo.err = jpeg_std_error(&st->err.pub);
  st->err.pub.error_exit = ErrorExit;
  st->err.pub.output_message = Silent;
  jpeg_create_compress(&st->cinfo);
  EncodeInto(*st, src);
  jpeg_destroy_compress(&st->cinfo);
  if (st->ok) out.assign(st->buffer, st->buffer + st->size);
  std::free(st->buffer);
  return st->ok ? Ok : GenericError;
}

} // namespace kxgdip
