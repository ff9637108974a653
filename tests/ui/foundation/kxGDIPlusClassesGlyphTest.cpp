// Glyph images: a BMP made by ImageMagick, plain or behind its 32-bit length, loads with its key colour
// transparent and draws so; a length that does not match leaves the stream alone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/runtime/Streams.h"
#include "tests/support/TestSupport.h"
#include "ui/foundation/kxGDIPlusClasses.h"

namespace {

// 4 x 2 red with magenta at (0, 1), the key pixel, and at (3, 0).
std::string MakeGlyphBmp() {
  const std::string Path = kxtest::MakeTempDir("gpglyph") + "/glyph.bmp";
  // The BMP3 prefix fixes the header version, and TrueColor keeps ImageMagick from writing a
  // palette for an image of two colours.
  const std::string Cmd = "OMP_NUM_THREADS=1 MAGICK_THREAD_LIMIT=1 convert -size 4x2 xc:red -fill magenta "
                          "-draw 'point 0,1' -draw 'point 3,0' -type TrueColor 'BMP3:" +
                          Path + "' 2>&1";
  EXPECT_EQ(0, std::system(Cmd.c_str())) << Cmd;
  return kxtest::ReadFileBytes(Path);
}

// Writes ALength as it is given, so a caller can pass a wrong one; without APrefix it is ignored.
// The stream is rewound because the readers start at the current position, and the caller frees
// it.
TMemoryStream* StreamOf(const std::string& ABytes, bool APrefix, Cardinal ALength) {
  TMemoryStream* S = New<TMemoryStream>();
  if (APrefix) S->WriteBuffer(&ALength, 4);
  S->WriteBuffer(ABytes.data(), static_cast<Integer>(ABytes.size()));
  S->SetPosition(0);
  return S;
}

TEST(SmartGlyph, RecognisesPlainAndLengthPrefixedBitmaps) {
  const std::string Bmp = MakeGlyphBmp();
  const Cardinal Size = static_cast<Cardinal>(Bmp.size());
  struct Case {
    bool Prefix;
    Cardinal Length;
    bool Plain, Glyph;
    Int64 GlyphPosition;
  };
  // On a match the glyph helper leaves the stream at 4, just past the prefix, so that the bitmap
  // can be read from there. With Size + 1 the length does not fit and the position has to be 0
  // again.
  const Case kCases[] = {
      {false, 0, true, true, 0}, {true, Size, false, true, 4}, {true, Size + 1, false, false, 0}};
  for (const Case& C : kCases) {
    TMemoryStream* S = StreamOf(Bmp, C.Prefix, C.Length);
    EXPECT_EQ(TkxGPImageDataHelper::IsBitmapStream(S), C.Plain) << C.Length;
    // The next check reads the same stream without a rewind, so this one must put the position
    // back.
    EXPECT_EQ(S->Position(), 0);
    EXPECT_EQ(TkxSmartGlyphDataHelper::IsBitmapStream(S), C.Glyph) << C.Length;
    EXPECT_EQ(S->Position(), C.GlyphPosition) << C.Length;
    S->Free();
  }
}

TEST(SmartGlyph, KeyColourIsTransparentAndDrawsSo) {
  ASSERT_TRUE(CheckGdiPlus());
  const std::string Bmp = MakeGlyphBmp();
  for (bool Prefix : {false, true}) {
    TMemoryStream* S = StreamOf(Bmp, Prefix, static_cast<Cardinal>(Bmp.size()));
    TkxGPImage* Glyph = New<TkxSmartGlyph>();
    Glyph->LoadFromStream(S);
    S->SetPosition(0);
    ASSERT_EQ(Glyph->GetSize(), TSize(4, 2)) << Prefix;
    // Pixels run row by row from the top, so the index is Y * 4 + X: (0, 1) is 4, (3, 0) is 3 and
    // (1, 1) is 5. The pixel at (3, 0) is transparent only because its colour equals the key.
    const TRGBColorArray Bits = Glyph->GetBitmapBits();
    EXPECT_EQ(Bits[4].rgbReserved, 0) << Prefix; // (0, 1)
    EXPECT_EQ(Bits[3].rgbReserved, 0) << Prefix; // (3, 0)
    EXPECT_EQ(Bits[5].rgbReserved, 255) << Prefix;
    EXPECT_EQ(Bits[5].rgbRed, 255) << Prefix;

    TBitmap* Target = New<TBitmap>();
    Target->SetPixelFormat(pf32bit);
    Target->SetSize(4, 2);
    // White shows through wherever the glyph is transparent; a key pixel drawn as opaque would
    // appear as magenta instead.
    Target->Canvas()->Brush()->SetColor(clWhite);
    Target->Canvas()->FillRect(TRect(0, 0, 4, 2));
    Target->Canvas()->StretchDraw(TRect(0, 0, 4, 2), Glyph);
    EXPECT_EQ(Target->Canvas()->Pixels(0, 1), clWhite) << Prefix;
    EXPECT_EQ(Target->Canvas()->Pixels(3, 0), clWhite) << Prefix;
    EXPECT_EQ(Target->Canvas()->Pixels(1, 1), clRed) << Prefix;
    Target->Free();
    Glyph->Free();
    S->Free();
  }

  // A plain image keeps the key colour opaque.
  TMemoryStream* S = StreamOf(Bmp, false, 0);
  TkxGPImage* Image = New<TkxSmartImage>();
  Image->LoadFromStream(S);
  EXPECT_EQ(Image->GetBitmapBits()[4].rgbReserved, 255);
  Image->Free();
  S->Free();
}

} // namespace
