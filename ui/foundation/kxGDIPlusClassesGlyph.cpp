// Glyph images: bitmaps whose key colour is transparent, stored plain or behind a 32-bit length.
#include <cstring>

#include "ui/foundation/kxGDIPlusClasses.h"

namespace {
constexpr Integer BitmapFileHeaderSize = 14;
} // namespace

bool TkxGPImageDataHelper::IsBitmapStream(TStream* AStream) {
  Byte Header[BitmapFileHeaderSize] = {};
  const Integer Read = AStream->Read(Header, BitmapFileHeaderSize);
  // Goes back by the number of bytes really read, so a stream with only 5 bytes left also returns
  // to where it was.
  AStream->Seek(-Read, soCurrent);
  return Read == BitmapFileHeaderSize && Header[0] == 'B' && Header[1] == 'M';
}

bool TkxSmartGlyphDataHelper::IsBitmapStream(TStream* AStream) {
  if (TkxGPImageDataHelper::IsBitmapStream(AStream)) return true;
  Byte Length[4] = {};
  Byte Header[BitmapFileHeaderSize] = {};
  const Integer LengthRead = AStream->Read(Length, 4);
  const Integer HeaderRead = LengthRead == 4 ? AStream->Read(Header, BitmapFileHeaderSize) : 0;
  const bool Result = HeaderRead == BitmapFileHeaderSize && Header[0] == 'B' && Header[1] == 'M' &&
                      std::memcmp(Length, &Header[2], 4) == 0;
  // The header is given back in either case, the length only on a mismatch. After a match the
  // stream stands on the 'B', where the bitmap loader has to start.
  AStream->Seek(-HeaderRead, soCurrent);
  if (!Result) AStream->Seek(-LengthRead, soCurrent);
  return Result;
}

void TkxSmartGlyph::CreateHandleFromBitmap(TBitmap* ABitmap) {
  // Must be set before the inherited call, which keeps a flag already set and derives the pixels'
  // alpha from it.
  ImageData()->FTransparent = true;
  Inherited::CreateHandleFromBitmap(ABitmap);
}

bool TkxSmartGlyph::IsBitmapStream(TStream* AStream) {
  return TkxSmartGlyphDataHelper::IsBitmapStream(AStream);
}
