// Our BMP reader and writer, shared by the bitmap and icon classes. Not part of the API.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/gdi/WinGDI.h"

namespace kxforms {

// A decoded device-independent bitmap: pixels top-down at 32 bits (B, G, R, A bytes), whatever depth
// the file had.
struct TDibImage {
  LONG Width = 0;
  LONG Height = 0;
  WORD BitCount = 32;  // 1, 4, 8, 16, 24 or 32
  bool Rgb565 = false; // 16 bits as 5-6-5 rather than 5-5-5
  std::vector<DWORD> Pixels;
  std::vector<RGBQUAD> Palette; // the colour table of 1, 4 and 8 bits
  // Header fields a save writes back unchanged.
  LONG XPels = 0;
  LONG YPels = 0;
  DWORD ClrUsed = 0;
  DWORD ClrImportant = 0;
};

// A BMP file (14-byte file header first); returns the bytes the file takes. EInvalidGraphic "Bitmap
// image is not valid" for anything we cannot read.
std::size_t ReadBmpFile(const BYTE* Data, std::size_t Size, TDibImage& Image);
// An info header, its colour table and the pixels right behind them, as an icon entry holds them; with
// IconImage the header's height counts the image and its mask. Returns the offset past the pixels.
std::size_t ReadDib(const BYTE* Data, std::size_t Size, bool IconImage, TDibImage& Image);
// The BMP file of an image at its BitCount (a 40-byte info header, bottom-up rows).
std::vector<BYTE> WriteBmpFile(const TDibImage& Image);

// Pixels of GDI objects: a bitmap's pixels top-down at 32 bits (false for a handle that is no bitmap).
bool ReadBitmapPixels(HBITMAP Bitmap, LONG& Width, LONG& Height, std::vector<DWORD>& Pixels);
// A new icon from top-down 32-bit pixels and a transparency flag per pixel (the mask).
HICON MakeIcon(const std::vector<DWORD>& Pixels, const std::vector<bool>& Transparent, LONG Width,
               LONG Height);
// A new 1-bit bitmap from a flag per pixel (set: white).
HBITMAP MakeMonoBitmap(const std::vector<bool>& Bits, LONG Width, LONG Height);
// A new 32-bit top-down DIB section holding the pixels.
HBITMAP MakeDib(const DWORD* Pixels, LONG Width, LONG Height);

// Little-endian helpers for the file formats.
inline DWORD GetLE32(const BYTE* P) {
  return static_cast<DWORD>(P[0]) | (static_cast<DWORD>(P[1]) << 8) | (static_cast<DWORD>(P[2]) << 16) |
         (static_cast<DWORD>(P[3]) << 24);
}
inline WORD GetLE16(const BYTE* P) {
  return static_cast<WORD>(P[0] | (P[1] << 8));
}
inline void PutLE32(std::vector<BYTE>& Out, DWORD V) {
  for (int i = 0; i < 4; ++i)
    Out.push_back(static_cast<BYTE>(V >> (8 * i)));
}
inline void PutLE16(std::vector<BYTE>& Out, WORD V) {
  Out.push_back(static_cast<BYTE>(V));
  Out.push_back(static_cast<BYTE>(V >> 8));
}

} // namespace kxforms
