// PNG through libpng's simplified interface: decoded to straight BGRA, encoded from it.
#include <png.h>

#include <cstring>
#include <new>

#include "platform/gdiplus/GdiPlusInternal.h"

namespace kxgdip {

GpStatus DecodePng(const BYTE* data, std::size_t size, DecodedImage& out) {
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&img, data, size)) return GenericError;
  if (img.width == 0 || img.height == 0 || std::uint64_t(img.width) * img.height > (std::uint64_t(1) << 26)) {
    png_image_free(&img);
    return img.width && img.height ? OutOfMemory : GenericError;
  }
  img.format = PNG_FORMAT_BGRA;
  out.width = static_cast<int>(img.width);
  out.height = static_cast<int>(img.height);
  out.format = PixelFormat32bppARGB;
  out.rawFormat = ImageFormatPNG;
  try {
    out.frames.assign(1, std::vector<BYTE>(static_cast<std::size_t>(out.Stride()) * out.height));
  } catch (const std::bad_alloc&) {
    png_image_free(&img);
    return OutOfMemory;
  }
  if (!png_image_finish_read(&img, nullptr, out.frames[0].data(), out.Stride(), nullptr)) {
    png_image_free(&img);
    out.frames.clear();
    return GenericError;
  }
  return Ok;
}

GpStatus EncodePng(const EncodeSource& src, std::vector<BYTE>& out) {
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  img.width = static_cast<png_uint_32>(src.width);
  img.height = static_cast<png_uint_32>(src.height);
  img.format = src.hasAlpha ? PNG_FORMAT_BGRA : PNG_FORMAT_BGR;
  std::vector<BYTE> rows;
  const void* pixels = src.argb.data();
  int stride = src.width * 4;
  if (!src.hasAlpha) {
    stride = src.width * 3;
    rows.resize(static_cast<std::size_t>(stride) * src.height);
    for (std::size_t i = 0; i < src.argb.size(); ++i) {
      rows[3 * i] = BYTE(src.argb[i]);
      rows[3 * i + 1] = BYTE(src.argb[i] >> 8);
      rows[3 * i + 2] = BYTE(src.argb[i] >> 16);
    }
    pixels = rows.data();
  }
  png_alloc_size_t size = 0;
  if (!png_image_write_get_memory_size(img, size, 0, pixels, stride, nullptr)) return GenericError;
  out.resize(size);
  if (!png_image_write_to_memory(&img, out.data(), &size, 0, pixels, stride, nullptr)) return GenericError;
  out.resize(size);
  return Ok;
}

} // namespace kxgdip
