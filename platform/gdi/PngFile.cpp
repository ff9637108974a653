/*
 * Converts between PNG data, in memory or in files, and packed 8-bit pixels through libpng's
 * png_image. Each call works on its own zeroed png_image, so no state is shared between calls.
 * Reading goes in two steps: the header gives the size, then the chosen format fixes the buffer
 * that the pixels are decoded into.
 */
#include "platform/gdi/PngFile.h"

#include <png.h>

#include <cstring>
#include <new>

namespace kxgdi {

namespace {

png_uint_32 FormatOf(TPngLayout Layout) {
  switch (Layout) {
  case TPngLayout::RGBA:
    return PNG_FORMAT_RGBA;
  case TPngLayout::BGRA:
    return PNG_FORMAT_BGRA;
  case TPngLayout::BGR:
    return PNG_FORMAT_BGR;
  }
  return PNG_FORMAT_RGBA;
}

png_image NewImage() {
  png_image img;
  std::memset(&img, 0, sizeof img);
  // libpng refuses an image whose version is not set, and the zeroed opaque pointer marks it as
  // holding nothing yet.
  img.version = PNG_IMAGE_VERSION;
  return img;
}

} // namespace

TPngResult DecodePng(const std::uint8_t* Data, std::size_t Size, TPngLayout Layout, int& Width, int& Height,
                     std::vector<std::uint8_t>& Pixels, std::uint64_t MaxPixels) {
  png_image img = NewImage();
  if (!png_image_begin_read_from_memory(&img, Data, Size)) return TPngResult::Invalid;
  // The product is taken in 64 bits so it cannot wrap; exactly MaxPixels passes, so 8192 x 8192
  // fits the default of 1 << 26.
  if (img.width == 0 || img.height == 0 || std::uint64_t(img.width) * img.height > MaxPixels) {
    png_image_free(&img);
    return img.width && img.height ? TPngResult::TooLarge : TPngResult::Invalid;
  }
  // Set after the header read, which stores the file's own format here, and before PNG_IMAGE_SIZE,
  // which depends on it: 3 bytes a pixel for BGR, otherwise 4.
  img.format = FormatOf(Layout);
  try {
    // With no background given, libpng composites transparent pixels for BGR onto the buffer's
    // contents, so the zeros make them black.
    Pixels.assign(PNG_IMAGE_SIZE(img), 0);
  } catch (const std::bad_alloc&) {
    png_image_free(&img);
    return TPngResult::TooLarge;
  }
  if (!png_image_finish_read(&img, nullptr, Pixels.data(), 0, nullptr)) {
    png_image_free(&img);
    Pixels.clear();
    return TPngResult::Invalid;
  }
  Width = static_cast<int>(img.width);
  Height = static_cast<int>(img.height);
  return TPngResult::Ok;
}

bool EncodePng(int Width, int Height, TPngLayout Layout, const std::uint8_t* Pixels,
               std::vector<std::uint8_t>& Out) {
  if (Width <= 0 || Height <= 0) return false;
  png_image img = NewImage();
  img.width = static_cast<png_uint_32>(Width);
  img.height = static_cast<png_uint_32>(Height);
  img.format = FormatOf(Layout);
  // Written once into room for the largest PNG the image can give, then cut to what it took (asking
  // for the size first would compress the image twice).
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(img);
  Out.resize(size);
  // size goes in as the room available and comes back as the bytes written.
  if (!png_image_write_to_memory(&img, Out.data(), &size, 0, Pixels, 0, nullptr)) return false;
  Out.resize(size);
  return true;
}

bool WritePng(const std::string& Path, int Width, int Height, const std::vector<std::uint8_t>& Rgba) {
  // A 2 x 3 image needs 24 bytes; extra bytes are ignored.
  if (Width <= 0 || Height <= 0 || Rgba.size() < static_cast<std::size_t>(Width) * Height * 4) return false;
  png_image img = NewImage();
  img.width = static_cast<png_uint_32>(Width);
  img.height = static_cast<png_uint_32>(Height);
  img.format = PNG_FORMAT_RGBA;
  return png_image_write_to_file(&img, Path.c_str(), 0, Rgba.data(), 0, nullptr) != 0;
}

bool ReadPng(const std::string& Path, int& Width, int& Height, std::vector<std::uint8_t>& Rgba) {
  png_image img = NewImage();
  if (!png_image_begin_read_from_file(&img, Path.c_str())) return false;
  img.format = PNG_FORMAT_RGBA;
  Rgba.assign(PNG_IMAGE_SIZE(img), 0);
  if (!png_image_finish_read(&img, nullptr, Rgba.data(), 0, nullptr)) {
    png_image_free(&img);
    return false;
  }
  // Width and Height change only once the whole image is read.
  Width = static_cast<int>(img.width);
  Height = static_cast<int>(img.height);
  return true;
}

} // namespace kxgdi
