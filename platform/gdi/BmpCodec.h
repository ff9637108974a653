// BMP files and the bitmaps inside icon files: the one BMP reader and writer of the platform (the picture
// classes and the image codecs use it). Not part of the API.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gdi/WinGDI.h"

namespace kxgdi {

// A decoded device-independent bitmap: pixels top-down at 32 bits (B, G, R, A bytes), whatever depth
// the file had.
struct TDibImage {
  LONG Width = 0;
  LONG Height = 0;
  WORD BitCount = 32;     // 1, 4, 8, 16, 24 or 32
  bool Rgb565 = false;    // 16 bits as 5-6-5 rather than 5-5-5
  bool AlphaMask = false; // bit fields that name an alpha channel
  std::vector<DWORD> Pixels;
  std::vector<RGBQUAD> Palette; // the colour table of 1, 4 and 8 bits
  // Header fields a save writes back unchanged.
  LONG XPels = 0;
  LONG YPels = 0;
  DWORD ClrUsed = 0;
  DWORD ClrImportant = 0;
};

enum class TBmpResult { Ok, Invalid, TooLarge };

// A BMP file (14-byte file header first); Used gets the bytes the file takes. Invalid for anything we
// cannot read; TooLarge for an image of more than MaxPixels pixels (0: no limit).
TBmpResult ReadBmpFile(const BYTE* Data, std::size_t Size, TDibImage& Image, std::size_t* Used = nullptr,
                       std::uint64_t MaxPixels = 0);
// An info header, its colour table and the pixels right behind them, as an icon entry holds them; with
// IconImage the header's height counts the image and its mask. Used gets the offset past the pixels.
TBmpResult ReadDib(const BYTE* Data, std::size_t Size, bool IconImage, TDibImage& Image,
                   std::size_t* Used = nullptr);
// The BMP file of an image at its BitCount (a 40-byte info header, bottom-up rows).
std::vector<BYTE> WriteBmpFile(const TDibImage& Image);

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

} // namespace kxgdi
