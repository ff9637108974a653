// The picture class through the clipboard: a PNG image comes back with the same pixels, and a clipboard
// holding only a bitmap pastes as a bitmap.
#include <gtest/gtest.h>

#include "platform/forms/Clipbrd.h"
#include "ui/foundation/kxGDIPlusClasses.h"

namespace {

// Sends a picture through the clipboard with Assign in both directions, once as PNG data and once
// as a bare bitmap. Pattern supplies 24 opaque pixels that all differ, so a shifted, mirrored or
// channel-swapped copy cannot compare equal. Both tests use the one shared clipboard and clear it
// at the end, and the second needs its own Assign to leave no PNG format behind.
TRGBColorArray Pattern() {
  TRGBColorArray Bits(6 * 4);
  // The index ends at 23, so blue reaches 230, green falls to 85 and red reaches 69; no byte
  // wraps.
  for (std::size_t I = 0; I < Bits.size(); ++I)
    Bits[I] =
        RGBQUAD{static_cast<BYTE>(I * 10), static_cast<BYTE>(200 - I * 5), static_cast<BYTE>(I * 3), 255};
  return Bits;
}

TEST(GpImageClipboard, PngImageCopiesAndPastesBack) {
  ASSERT_TRUE(CheckGdiPlus());
  ASSERT_NE(ImageClipboardFormats[kxImagePng], 0);
  TkxGPImage* Source = New<TkxGPImage>(6, 4, Pattern(), true);
  TMemoryStream* S = New<TMemoryStream>();
  Source->SaveToStreamByCodec(S, kxImagePng);
  S->SetPosition(0);
  TkxGPImage* Png = New<TkxGPImage>(static_cast<TStream*>(S));
  S->Free();
  ASSERT_EQ(Png->ImageDataFormat(), kxImagePng);

  Clipboard()->Assign(Png);
  EXPECT_TRUE(Clipboard()->HasFormat(ImageClipboardFormats[kxImagePng]));
  EXPECT_TRUE(Clipboard()->HasFormat(CF_BITMAP));

  TkxGPImage* Pasted = New<TkxGPImage>();
  Pasted->Assign(Clipboard());
  EXPECT_EQ(Pasted->ImageDataFormat(), kxImagePng);
  EXPECT_TRUE(Pasted->Compare(Source));
  Pasted->Free();
  Clipboard()->Clear();
  Png->Free();
  Source->Free();
}

TEST(GpImageClipboard, BitmapOnlyClipboardPastesAsBitmap) {
  ASSERT_TRUE(CheckGdiPlus());
  TBitmap* Bitmap = New<TBitmap>();
  Bitmap->SetSize(3, 2);
  // TColor keeps red in its low byte while RGBQUAD starts with blue, so the channel checks below
  // would catch a swap.
  Bitmap->Canvas()->Brush()->SetColor(static_cast<TColor>(0x0000FF));
  Bitmap->Canvas()->FillRect(TRect(0, 0, 3, 2));
  Clipboard()->Assign(Bitmap);
  Bitmap->Free();
  EXPECT_FALSE(Clipboard()->HasFormat(ImageClipboardFormats[kxImagePng]));

  TkxGPImage* Pasted = New<TkxGPImage>();
  Pasted->Assign(Clipboard());
  EXPECT_EQ(Pasted->ImageDataFormat(), kxImageMemoryBmp); // made from the bitmap, not decoded
  ASSERT_EQ(Pasted->Width(), 3);
  ASSERT_EQ(Pasted->Height(), 2);
  const RGBQUAD P = Pasted->GetBitmapBits()[0];
  EXPECT_EQ(P.rgbRed, 0xFF);
  EXPECT_EQ(P.rgbGreen, 0);
  EXPECT_EQ(P.rgbBlue, 0);
  Pasted->Free();
  Clipboard()->Clear();
}

} // namespace
