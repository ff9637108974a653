/*
 * Tests bitmaps, icons and pictures through their files, pixels and notifications. BMP data comes
 * from an external converter or from the bitmap's own writer, passes through memory streams and is
 * compared byte for byte or by sample pixels. The later tests cover row access, alpha,
 * transparency, copying, handle ownership and resources. The picture test ends with the class
 * registry, which is shared by all pictures, so an entry made there has to be taken out again.
 */
#include <gtest/gtest.h>

#include "platform/runtime/Resources.h"
#include "tests/platform/forms/FormsTestUtil.h"

using namespace formstest;

namespace {

// Loads from a rewound stream and checks that the codec read exactly to the end, neither stopping
// short nor running over. A codec exception passes straight to the caller before that check, which
// the refusal test relies on.
Owned<TBitmap> LoadBytes(const std::string& Bytes) {
  auto s = Make<TMemoryStream>();
  s->WriteBuffer(Bytes.data(), static_cast<Integer>(Bytes.size()));
  s->SetPosition(0);
  auto b = Make<TBitmap>();
  b->LoadFromStream(s.get());
  EXPECT_EQ(static_cast<Int64>(Bytes.size()), s->Position());
  return b;
}

// Takes any graphic, so icons are saved through it as well. The bytes are copied out before the
// stream and its memory go away.
std::string SaveBytes(TGraphic* G) {
  auto s = Make<TMemoryStream>();
  G->SaveToStream(s.get());
  return std::string(static_cast<const char*>(s->Memory()), static_cast<std::size_t>(s->Size()));
}

// Files written by another tool, read and written back byte for byte.
TEST(BmpCodecTest, FilesOfEveryDepthRoundTrip) {
  struct Case {
    const char* name;
    const char* args;
    TPixelFormat format;
    TColor corner, dot; // (0, 0) and (1, 1)
  };
  // The drawing arguments steer the depth: three colours are too many for 1 bit but fit 4, and the
  // gradient turned to run along 40 columns has more than 16 shades, which needs 8.
  const Case kCases[] = {
      {"p1.bmp", "-size 5x3 xc:white -fill black -draw 'point 1,1' -type bilevel", pf1bit, clWhite, clBlack},
      {"p4.bmp", "-size 6x3 xc:red -fill blue -draw 'point 1,1' -fill lime -draw 'point 2,2' -type palette",
       pf4bit, clRed, clBlue},
      {"p8.bmp",
       "-size 3x40 gradient:red-blue -rotate -90 -fill lime -draw 'point 1,1' -type palette -compress none",
       pf8bit, clRed, clLime},
      {"t24.bmp", "-size 5x3 xc:red -fill blue -draw 'point 1,1' -type truecolor", pf24bit, clRed, clBlue},
      {"t32.bmp", "-size 5x3 xc:'rgba(255,0,0,0.5)' -fill blue -draw 'point 1,1' -define bmp3:alpha=true",
       pf32bit, clRed, clBlue},
  };
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.name);
    // The name also serves as the converter's output file, so it must differ from case to case.
    std::string file = ReadFile(Convert(k.args, k.name, "BMP3:"));
    ASSERT_FALSE(file.empty());
    auto b = LoadBytes(file);
    EXPECT_EQ(k.format, b->PixelFormat());
    EXPECT_EQ(k.corner, PixelAt(b.get(), 0, 0));
    EXPECT_EQ(k.dot, PixelAt(b.get(), 1, 1));
    // Half opacity is 0.5 * 255 = 127.5, hence 128 with a tolerance of 1. The other formats are
    // expected to report alpha 0.
    EXPECT_NEAR(k.format == pf32bit ? 128 : 0, AlphaAt(b.get(), 0, 0), 1);
    EXPECT_EQ(file, SaveBytes(b.get()));
  }
}

TEST(BmpCodecTest, OtherToolsReadWhatWeWrite) {
  struct Case {
    TPixelFormat format;
    const char* expectDepth;
  };
  const Case kCases[] = {{pf1bit, "1"}, {pf8bit, "8"}, {pf16bit, "16"}, {pf24bit, "24"}, {pf32bit, "32"}};
  for (const Case& k : kCases) {
    auto b = SolidBitmap(7, 5, clBlack);
    b->Canvas()->SetPixels(2, 1, clWhite);
    // The format changes after drawing, so the conversion itself is tested too. Black and white
    // are used because every listed depth can hold them exactly.
    b->SetPixelFormat(k.format);
    std::string path = TempDir() + "/ours" + std::to_string(k.format) + ".bmp";
    b->SaveToFile(U16(path));
    // The same pixels for the other reader ...
    std::string txt = Convert("'" + path + "' -depth 8", "ours.txt");
    std::string text = ReadFile(txt);
    // The searched text stops before the closing bracket, so a line that goes on with an alpha
    // value matches as well.
    EXPECT_NE(std::string::npos, text.find("2,1: (255,255,255")) << text;
    EXPECT_NE(std::string::npos, text.find("0,0: (0,0,0")) << text;
    // ... and for us, written again the same.
    auto again = Make<TBitmap>();
    again->LoadFromFile(U16(path));
    EXPECT_EQ(k.format, again->PixelFormat());
    EXPECT_EQ(clWhite, PixelAt(again.get(), 2, 1));
    EXPECT_EQ(ReadFile(path), SaveBytes(again.get()));
  }
}

TEST(BmpCodecTest, BrokenFilesAreRefused) {
  std::string good = ReadFile(Convert("-size 4x4 xc:red -type truecolor", "good.bmp"));
  // In order: no data, a signature alone, a wrong signature, a cut inside the headers (14 + 40 =
  // 54 bytes are needed, 40 are there) and pixel data that ends 5 bytes early.
  const std::string kBad[] = {"", "BM", "XX" + good.substr(2), good.substr(0, 40),
                              good.substr(0, good.size() - 5)};
  for (const std::string& bad : kBad) {
    auto s = Make<TMemoryStream>();
    if (!bad.empty()) s->WriteBuffer(bad.data(), static_cast<Integer>(bad.size()));
    s->SetPosition(0);
    auto b = Make<TBitmap>();
    EXPECT_THROW(b->LoadFromStream(s.get()), EInvalidGraphic) << bad.size();
  }
  std::string rle = good;
  // Offset 30 is the compression field: 14 bytes of file header plus 16 into the info header.
  // Run-length coding for 8-bit pixels contradicts the 24-bit depth of this file.
  rle[30] = 1; // BI_RLE8
  EXPECT_THROW(LoadBytes(rle), EInvalidGraphic);
}

TEST(BitmapTest, ScanLinesAreTopDownRowsOfTheDib) {
  auto b = SolidBitmap(5, 4, clWhite);
  auto* r0 = static_cast<Byte*>(b->ScanLine(0));
  auto* r1 = static_cast<Byte*>(b->ScanLine(1));
  // A positive distance of 5 pixels * 4 bytes = 20 means that row 1 follows row 0 in memory.
  EXPECT_EQ(5 * 4, r1 - r0);
  static_cast<DWORD*>(b->ScanLine(3))[2] = 0x00FF0000; // B G R A: red
  EXPECT_EQ(clRed, b->Canvas()->Pixels(2, 3));
  b->Canvas()->SetPixels(4, 0, clBlue);
  // A TColor keeps red in its low byte while the DIB's DWORD keeps blue there, so clBlue reads as
  // 0x0000FF. The mask drops the alpha byte, whose value does not matter here.
  EXPECT_EQ(0x000000FFu, static_cast<DWORD*>(b->ScanLine(0))[4] & 0xFFFFFF);
  EXPECT_THROW(b->ScanLine(4), EInvalidGraphicOperation);
  EXPECT_THROW(b->ScanLine(-1), EInvalidGraphicOperation);
  auto empty = Make<TBitmap>();
  EXPECT_TRUE(empty->Empty());
  EXPECT_THROW(empty->ScanLine(0), EInvalidGraphicOperation);
}

TEST(BitmapTest, SizeFormatAndAlpha) {
  auto b = SolidBitmap(3, 3, clBlue);
  b->SetSize(5, 2); // the overlap stays, new pixels are white
  EXPECT_EQ(clBlue, PixelAt(b.get(), 2, 1));
  EXPECT_EQ(clWhite, PixelAt(b.get(), 4, 1));
  // A negative width is taken as 0, which leaves an empty bitmap without a handle.
  b->SetWidth(-3);
  EXPECT_EQ(0, b->Width());
  EXPECT_TRUE(b->Empty());
  EXPECT_EQ(nullptr, b->Handle());

  auto g = SolidBitmap(2, 1, 0x303030);
  g->Canvas()->SetPixels(1, 0, 0xD0D0D0);
  // Going to 1 bit sends each grey to the nearer end: 0x30 (48) becomes black and 0xD0 (208)
  // white.
  g->SetPixelFormat(pf1bit);
  EXPECT_TRUE(g->Monochrome());
  EXPECT_EQ(clBlack, PixelAt(g.get(), 0, 0));
  EXPECT_EQ(clWhite, PixelAt(g.get(), 1, 0));
  EXPECT_EQ(bmDIB, g->HandleType());
  g->SetHandleType(bmDDB);
  EXPECT_EQ(pfDevice, g->PixelFormat());

  auto a = SolidBitmap(1, 1, clBlack);
  a->SetPixelFormat(pf32bit);
  *static_cast<DWORD*>(a->ScanLine(0)) = 0x80FF4020; // alpha 128
  // Each channel is scaled by 128/255 and rounded: 0xFF gives 0x80, 0x40 gives 0x20 and 0x20 gives
  // 0x10. The alpha byte stays.
  a->SetAlphaFormat(afPremultiplied);
  EXPECT_EQ(0x80802010u, *static_cast<DWORD*>(a->ScanLine(0)));
  // The way back divides by the alpha: 0x20 is 32 * 255 / 128 = 63.75, rounded to 0x40. Cutting
  // off the fraction would give 0x3F and fail.
  a->SetAlphaFormat(afDefined);
  EXPECT_EQ(0x80FF4020u, *static_cast<DWORD*>(a->ScanLine(0)));

  // Drawn with its alpha over white.
  auto dst = SolidBitmap(1, 1, clWhite);
  dst->Canvas()->Draw(0, 0, a.get());
  TColor blended = PixelAt(dst.get(), 0, 0);
  // White adds 255 - 128 = 127 to each premultiplied channel: red 128 + 127 = 255, green 32 + 127
  // = 159 (0x9F), blue 16 + 127 = 143 (0x8F). Red is the low byte of a TColor.
  EXPECT_NEAR(0xFF, blended & 0xFF, 1);
  EXPECT_NEAR(0x9F, (blended >> 8) & 0xFF, 2);
  EXPECT_NEAR(0x8F, (blended >> 16) & 0xFF, 2);
}

TEST(BitmapTest, MonochromeBitmapsDrawInTextAndBackgroundColours) {
  auto m = SolidBitmap(2, 1, clWhite);
  m->Canvas()->SetPixels(0, 0, clBlack);
  m->SetMonochrome(true);
  auto dst = SolidBitmap(2, 1, clWhite);
  dst->Canvas()->Font()->SetColor(clRed);   // for black pixels
  dst->Canvas()->Brush()->SetColor(clLime); // for white pixels
  dst->Canvas()->Draw(0, 0, m.get());
  EXPECT_EQ(clRed, PixelAt(dst.get(), 0, 0));
  EXPECT_EQ(clLime, PixelAt(dst.get(), 1, 0));
}

TEST(BitmapTest, TransparentColourFollowsTheMode) {
  auto b = SolidBitmap(3, 3, clBlue);
  b->Canvas()->SetPixels(0, 2, clLime);
  EXPECT_EQ(tmAuto, b->TransparentMode());
  EXPECT_EQ(clLime, b->TransparentColor()); // bottom-left
  b->SetTransparentColor(clBtnFace);
  EXPECT_EQ(tmFixed, b->TransparentMode());
  // The system colour is read back as its resolved RGB value.
  EXPECT_EQ(ColorToRGB(clBtnFace), b->TransparentColor());
  // Back in automatic mode the corner pixel counts again, and the fixed colour has no effect.
  b->SetTransparentMode(tmAuto);
  EXPECT_EQ(clLime, b->TransparentColor());
}

TEST(BitmapTest, AssignCopiesDeeplyAndChangesAreNotified) {
  auto a = SolidBitmap(2, 2, clRed);
  a->SetTransparentColor(clBlue);
  auto b = Make<TBitmap>();
  int changes = 0;
  b->SetOnChange([&](TObject*) { ++changes; });
  b->Assign(a.get());
  // The whole assignment counts as a single change, although size, pixels and transparent colour
  // all arrive with it.
  EXPECT_EQ(1, changes);
  EXPECT_TRUE(b->Modified());
  b->Canvas()->SetPixels(0, 0, clLime);
  EXPECT_EQ(2, changes);
  EXPECT_EQ(clRed, PixelAt(a.get(), 0, 0));
  EXPECT_EQ(clLime, PixelAt(b.get(), 0, 0));
  // No pixel of either bitmap is blue, so this value can only come from the copied setting.
  EXPECT_EQ(clBlue, b->TransparentColor());
  EXPECT_NE(a->Handle(), b->Handle());
  EXPECT_FALSE(a->Equals(b.get()));
  b->Canvas()->SetPixels(0, 0, clRed);
  EXPECT_TRUE(a->Equals(b.get()));
  b->Assign(nullptr);
  EXPECT_TRUE(b->Empty());

  auto h = SolidBitmap(2, 1, clBlue);
  // Releasing leaves the source empty and hands the raw handle to the caller, who passes it on to
  // another bitmap below.
  HBITMAP raw = h->ReleaseHandle();
  EXPECT_TRUE(h->Empty());
  auto adopt = Make<TBitmap>();
  adopt->SetHandle(raw);
  EXPECT_EQ(2, adopt->Width());
  EXPECT_EQ(clBlue, PixelAt(adopt.get(), 1, 0));
  adopt->SetHandle(CreateBitmap(3, 2, 1, 1, nullptr)); // a device-dependent one is converted
  EXPECT_EQ(3, adopt->Width());
  EXPECT_EQ(pf1bit, adopt->PixelFormat());
  // Row access needs a DIB, so this succeeds only because the device-dependent handle was
  // converted.
  EXPECT_NO_THROW(adopt->ScanLine(1));
}

TEST(BitmapTest, BinaryPropertyAndResources) {
  auto a = SolidBitmap(3, 2, clNavy);
  a->SetPixelFormat(pf24bit);
  auto s = Make<TMemoryStream>();
  a->WriteData(s.get());
  s->SetPosition(0);
  Integer size = 0;
  s->ReadBuffer(&size, 4);
  // The property data starts with a 4-byte length that does not count itself.
  EXPECT_EQ(s->Size() - 4, size);
  s->SetPosition(0);
  auto b = Make<TBitmap>();
  b->ReadData(s.get());
  EXPECT_EQ(pf24bit, b->PixelFormat());
  EXPECT_EQ(clNavy, PixelAt(b.get(), 2, 1));

  // Registration gets just a pointer and a length. Static storage keeps the bytes in place after
  // the test returns.
  static const std::string kFile = SaveBytes(a.get());
  RegisterResource("BITMAP", "KXTESTGLYPH", kFile.data(), kFile.size());
  static const std::string kDib = kFile.substr(14); // without the file header
  RegisterResource("BITMAP", "KXTESTDIB", kDib.data(), kDib.size());
  // The lower-case name finds the resource registered in capitals, and this one lacks the 14-byte
  // file header, so both forms of data must load.
  for (const char16_t* name : {u"KXTESTGLYPH", u"kxtestdib"}) {
    auto r = Make<TBitmap>();
    r->LoadFromResourceName(HInstance, name);
    EXPECT_EQ(3, r->Width());
    EXPECT_EQ(clNavy, PixelAt(r.get(), 0, 0));
  }
  auto none = Make<TBitmap>();
  EXPECT_THROW(none->LoadFromResourceName(HInstance, u"NOSUCHGLYPH"), EResNotFound);
}

// A graphic class of a test's own, to show the picture's registry.
class TTestGraphic : public TBitmap {
  // Reading is left to TBitmap, which lets the picture test load plain BMP data under an extension
  // of its own.
  KX_CLASS(TTestGraphic, TBitmap)
};

TEST(PictureTest, LoadsByExtensionThroughTheRegistry) {
  std::string bmp = Convert("-size 4x3 xc:blue -type truecolor", "pic.bmp");
  std::string ico = Convert("-size 16x16 xc:red -alpha set -fill none -draw 'color 0,0 point'", "pic.ico");
  auto p = Make<TPicture>();
  int changes = 0;
  p->SetOnChange([&](TObject*) { ++changes; });
  p->LoadFromFile(U16(bmp));
  EXPECT_EQ(1, changes);
  ASSERT_NE(nullptr, dynamic_cast<TBitmap*>(p->Graphic()));
  EXPECT_EQ(4, p->Width());
  p->Bitmap()->Canvas()->SetPixels(0, 0, clRed); // the graphic's changes reach the picture
  EXPECT_EQ(2, changes);

  p->LoadFromFile(U16(ico));
  // This pointer belongs to the picture's current graphic, so it is used only until the picture is
  // given another one.
  TIcon* icon = dynamic_cast<TIcon*>(p->Graphic());
  ASSERT_NE(nullptr, icon);
  EXPECT_EQ(16, icon->Width());
  EXPECT_TRUE(icon->Transparent());
  auto dst = SolidBitmap(16, 16, clWhite);
  dst->Canvas()->Draw(0, 0, icon);
  EXPECT_EQ(clRed, PixelAt(dst.get(), 5, 5));
  EXPECT_EQ(clWhite, PixelAt(dst.get(), 0, 0)); // the transparent pixel
  EXPECT_EQ(ReadFile(ico), SaveBytes(icon));
  EXPECT_THROW(icon->SetWidth(32), EInvalidGraphicOperation);

  // An icon made from a handle is written as a 32-bit image that reads back the same.
  auto copy = Make<TIcon>();
  // CopyIcon makes a second handle, so the two icon objects do not share one.
  copy->SetHandle(CopyIcon(icon->Handle()));
  auto again = Make<TIcon>();
  auto s = Make<TMemoryStream>();
  copy->SaveToStream(s.get());
  s->SetPosition(0);
  again->LoadFromStream(s.get());
  auto dst2 = SolidBitmap(16, 16, clWhite);
  dst2->Canvas()->Draw(0, 0, again.get());
  EXPECT_EQ(clRed, PixelAt(dst2.get(), 5, 5));
  EXPECT_EQ(clWhite, PixelAt(dst2.get(), 0, 0));

  EXPECT_THROW(p->LoadFromFile(u"picture.xyz"), EInvalidGraphic);
  // Registered in capitals and found in lower case: extensions are matched without regard to case.
  TPicture::RegisterFileFormat(u"XYZ", u"Test pictures", TTestGraphic::StaticClass());
  EXPECT_EQ(TTestGraphic::StaticClass(), TPicture::FileFormatClass(u"xyz"));
  std::string xyz = TempDir() + "/pic.xyz";
  // Clearing the picture first makes sure that the graphic found after loading was created through
  // the registry.
  p->SetGraphic(nullptr);
  EXPECT_EQ(nullptr, p->Graphic());
  auto bm = SolidBitmap(2, 2, clLime);
  bm->SaveToFile(U16(xyz));
  p->LoadFromFile(U16(xyz));
  EXPECT_STREQ("TTestGraphic", p->Graphic()->ClassType()->Name);
  // The registry outlives this test, so the entry is removed. The picture still holds its
  // TTestGraphic, which the next step replaces.
  TPicture::UnregisterGraphicClass(TTestGraphic::StaticClass());
  EXPECT_EQ(nullptr, TPicture::FileFormatClass(u"xyz"));

  // Asking for a bitmap replaces a graphic of another class.
  p->Icon();
  EXPECT_NE(nullptr, dynamic_cast<TIcon*>(p->Graphic()));
  EXPECT_TRUE(p->Bitmap()->Empty());
  auto other = Make<TPicture>();
  p->Bitmap()->Assign(bm.get());
  other->Assign(p.get());
  EXPECT_NE(p->Graphic(), other->Graphic());
  EXPECT_EQ(clLime, PixelAt(other->Bitmap(), 1, 1));
}

} // namespace
