// The BMP codec as the bitmap and icon classes use it, and pixels of GDI objects. Not part of the API.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/gdi/BmpCodec.h"
#include "platform/gdi/WinGDI.h"

namespace kxforms {

using kxgdi::GetLE16;
using kxgdi::GetLE32;
using kxgdi::PutLE16;
using kxgdi::PutLE32;
using kxgdi::TDibImage;
using kxgdi::WriteBmpFile;

// The BMP codec's readers (platform/gdi/BmpCodec.h), raising EInvalidGraphic "Bitmap image is not valid"
// for anything they cannot read; the bytes the file takes, the offset past the pixels.
std::size_t ReadBmpFile(const BYTE* Data, std::size_t Size, TDibImage& Image);
std::size_t ReadDib(const BYTE* Data, std::size_t Size, bool IconImage, TDibImage& Image);

// Pixels of GDI objects: a bitmap's pixels top-down at 32 bits (false for a handle that is no bitmap).
bool ReadBitmapPixels(HBITMAP Bitmap, LONG& Width, LONG& Height, std::vector<DWORD>& Pixels);
// A new icon from top-down 32-bit pixels and a transparency flag per pixel (the mask).
HICON MakeIcon(const std::vector<DWORD>& Pixels, const std::vector<bool>& Transparent, LONG Width,
               LONG Height);
// A new 1-bit bitmap from a flag per pixel (set: white).
HBITMAP MakeMonoBitmap(const std::vector<bool>& Bits, LONG Width, LONG Height);
// A new 32-bit top-down DIB section holding the pixels.
HBITMAP MakeDib(const DWORD* Pixels, LONG Width, LONG Height);

} // namespace kxforms
