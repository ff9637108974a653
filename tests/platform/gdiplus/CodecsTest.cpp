// Image codecs with files made by ImageMagick: PNG, animated GIF, JPEG and BMP in and out, the codec
// tables, and damaged files.
#include <algorithm>
#include <cstring>

#include "platform/gdiplus/GdiPlusStream.h"
#include "platform/gdiplus/GdipDecodeLimit.h"
#include "tests/platform/gdiplus/GdiPlusTestSupport.h"

using namespace gdiptest;

namespace {

// Checks the flat GDI+ calls on images from three sources: files ImageMagick makes, hand-built
// byte vectors, and bytes the codecs have just written. A typical test loads a file into a
// `Loaded`, checks its format, frames or pixels, then saves and reloads it so that encoder and
// decoder are held against each other; for PNG and BMP, ImageMagick reads the saved file too. Two
// pieces of state outlast a single call: the fixture's `token_`, which one test shuts down and
// starts again, and the decoded pixel limit, which one test changes and puts back.
class CodecsTest : public GdiPlusTest {};

// Owns one image, so that an ASSERT returning early still disposes it. A refused load leaves
// `image` null and the destructor skips it. Take a new one for each load: a second load would
// overwrite the first pointer undisposed.
struct Loaded {
  GpImage* image = nullptr;
  ~Loaded() {
    if (image) GdipDisposeImage(image);
  }
};

TEST_F(CodecsTest, TablesListFourCodecsFoundByMimeType) {
  UINT num = 0, size = 0;
  ASSERT_EQ(Ok, GdipGetImageDecodersSize(&num, &size));
  EXPECT_EQ(4u, num);
  // One byte short of the size asked for, which must be refused rather than filled in part.
  std::vector<BYTE> small(size - 1);
  EXPECT_EQ(InsufficientBuffer,
            GdipGetImageDecoders(num, size - 1, reinterpret_cast<ImageCodecInfo*>(small.data())));
  // Eight-byte elements give the alignment the structures' pointers need, which a byte vector does
  // not promise. The division rounds down, hence the extra element: 20 bytes would need 20 / 8 + 1
  // = 3 elements, 24 bytes.
  std::vector<std::uint64_t> buf(size / 8 + 1);
  auto* codecs = reinterpret_cast<ImageCodecInfo*>(buf.data());
  ASSERT_EQ(Ok, GdipGetImageDecoders(num, size, codecs));
  std::vector<std::u16string> mimes;
  for (UINT i = 0; i < num; ++i) {
    mimes.push_back(codecs[i].MimeType);
    EXPECT_TRUE(codecs[i].Flags & ImageCodecFlagsDecoder);
  }
  // Comparing whole vectors fixes the order of the table as well as its contents.
  EXPECT_EQ((std::vector<std::u16string>{u"image/bmp", u"image/jpeg", u"image/gif", u"image/png"}), mimes);
  EXPECT_FALSE(EncoderFor(u"image/png") == EncoderFor(u"image/gif"));
}

TEST_F(CodecsTest, PngKeepsStraightAlphaAndRoundTrips) {
  // An alpha of 0.5 is stored as 0x80. The red under it must read back as 0xFF; a premultiplied
  // result would show 0x80 there.
  std::string path = Convert("-size 3x2 xc:none -fill 'rgba(0,0,255,1)' -draw 'point 0,0' "
                             "-fill 'rgba(255,0,0,0.5)' -draw 'point 1,0' -fill '#102030' -draw 'point 2,1'",
                             "a.png");
  Loaded a;
  ASSERT_EQ(Ok, GdipLoadImageFromFile(U16(path).c_str(), &a.image));
  GUID raw{};
  PixelFormat pf = 0;
  GdipGetImageRawFormat(a.image, &raw);
  GdipGetImagePixelFormat(a.image, &pf);
  EXPECT_TRUE(raw == ImageFormatPNG);
  EXPECT_EQ(PixelFormat32bppARGB, pf);
  EXPECT_EQ(0xFF0000FFu, Pixel(a.image, 0, 0));
  EXPECT_EQ(0x80FF0000u, Pixel(a.image, 1, 0));
  EXPECT_EQ(0xFF102030u, Pixel(a.image, 2, 1));
  // Compares the alpha alone, since a fully transparent pixel may carry any colour.
  EXPECT_EQ(0u, Pixel(a.image, 0, 1) >> 24);

  // Our PNG reads back the same and ImageMagick reads it too.
  std::vector<BYTE> png = SaveBytes(a.image, u"image/png");
  Loaded b;
  ASSERT_EQ(Ok, LoadBytes(png, &b.image));
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x)
      EXPECT_EQ(Pixel(a.image, x, y), Pixel(b.image, x, y)) << x << "," << y;
  WriteBytes(Dir() + "/ours.png", png);
  // An independent reader catches a mistake that our encoder and decoder share and that would
  // cancel out in the round trip above.
  Loaded c;
  ASSERT_EQ(Ok,
            GdipLoadImageFromFile(U16(Convert("'" + Dir() + "/ours.png'", "theirs.bmp")).c_str(), &c.image));
  EXPECT_EQ(0xFF0000FFu, Pixel(c.image, 0, 0));
}

TEST_F(CodecsTest, AnimatedGifHasEveryFrameItsDelayAndLoopCount) {
  // Three different delays and colours, so that swapped or repeated frames show up in the checks
  // below.
  std::string path =
      Convert("-delay 10 -size 8x6 xc:red -delay 25 xc:lime -delay 40 xc:blue -loop 2", "anim.gif");
  Loaded g;
  ASSERT_EQ(Ok, GdipLoadImageFromFile(U16(path).c_str(), &g.image));
  UINT dims = 0;
  ASSERT_EQ(Ok, GdipImageGetFrameDimensionsCount(g.image, &dims));
  ASSERT_EQ(1u, dims);
  GUID dim{};
  ASSERT_EQ(Ok, GdipImageGetFrameDimensionsList(g.image, &dim, 1));
  EXPECT_TRUE(dim == FrameDimensionTime);
  UINT frames = 0;
  ASSERT_EQ(Ok, GdipImageGetFrameCount(g.image, &dim, &frames));
  ASSERT_EQ(3u, frames);

  UINT size = 0;
  ASSERT_EQ(Ok, GdipGetPropertyItemSize(g.image, PropertyTagFrameDelay, &size));
  std::vector<std::uint64_t> buf(size / 8 + 1);
  auto* item = reinterpret_cast<PropertyItem*>(buf.data());
  ASSERT_EQ(Ok, GdipGetPropertyItem(g.image, PropertyTagFrameDelay, size, item));
  // One four-byte value per frame: 3 * 4 = 12 bytes.
  ASSERT_EQ(12u, item->length);
  EXPECT_EQ(PropertyTagTypeLong, item->type);
  DWORD delays[3];
  std::memcpy(delays, item->value, sizeof delays);
  EXPECT_EQ(10u, delays[0]);
  EXPECT_EQ(25u, delays[1]);
  EXPECT_EQ(40u, delays[2]);

  // The loop count as the file's application block holds it.
  std::vector<BYTE> bytes = ReadBytes(path);
  auto at = std::search(bytes.begin(), bytes.end(), "NETSCAPE2.0", "NETSCAPE2.0" + 11);
  ASSERT_NE(bytes.end(), at);
  // The name takes 11 bytes, then come a length byte and an id byte, so the count starts at offset
  // 13, low byte first. Reading it from the file spares the test from assuming which number
  // ImageMagick stores for "-loop 2".
  WORD stored = static_cast<WORD>(at[13] | (at[14] << 8));
  ASSERT_EQ(Ok, GdipGetPropertyItemSize(g.image, PropertyTagLoopCount, &size));
  // Reuses the buffer sized for the delays: their 12 bytes of values leave room for this two-byte
  // one.
  ASSERT_EQ(Ok, GdipGetPropertyItem(g.image, PropertyTagLoopCount, size, item));
  EXPECT_EQ(PropertyTagTypeShort, item->type);
  EXPECT_EQ(stored, *static_cast<const WORD*>(item->value));
  // A stored zero would let a reader that merely returns zero pass the comparison above.
  EXPECT_NE(0, stored);

  const ARGB colours[3] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu};
  for (UINT f = 0; f < 3; ++f) {
    ASSERT_EQ(Ok, GdipImageSelectActiveFrame(g.image, &dim, f));
    // The last pixel of the 8x6 screen, so the frame has to be decoded to its end.
    EXPECT_EQ(colours[f], Pixel(g.image, 7, 5)) << f;
  }
  // Valid indices run from 0 to 2. The next call has a valid index but a dimension this image does
  // not have.
  EXPECT_EQ(InvalidParameter, GdipImageSelectActiveFrame(g.image, &dim, 3));
  EXPECT_EQ(InvalidParameter, GdipImageSelectActiveFrame(g.image, &FrameDimensionPage, 0));
}

// Each frame is the screen as its frame leaves it: a frame disposed to the background clears its area
// for the next, one disposed to the previous screen gives the screen back as it was before it.
TEST_F(CodecsTest, GifFramesShowTheScreenAsTheDisposalsLeaveIt) {
  // Lime covers the left half of the red screen and is then cleared; blue appears at (3,1) and is
  // then taken back; the last blue lands at (2,1).
  std::string path = Convert("-dispose None -size 4x2 xc:red "
                             "-dispose Background \\( -size 2x2 xc:lime -repage 4x2+0+0 \\) "
                             "-dispose Previous \\( -size 1x1 xc:blue -repage 4x2+3+1 \\) "
                             "-dispose None \\( -size 1x1 xc:blue -repage 4x2+2+1 \\)",
                             "disposals.gif");
  Loaded g;
  ASSERT_EQ(Ok, GdipLoadImageFromFile(U16(path).c_str(), &g.image));
  GUID dim = FrameDimensionTime;
  UINT frames = 0;
  ASSERT_EQ(Ok, GdipImageGetFrameCount(g.image, &dim, &frames));
  ASSERT_EQ(4u, frames);
  const ARGB red = 0xFFFF0000u, lime = 0xFF00FF00u, blue = 0xFF0000FFu;
  // A disposal takes effect after its own frame has been shown: (1,1) is lime in frame 1 and empty
  // in frame 2. Likewise (3,1) is blue in frame 2 and red again in frame 3, while (0,0) stays
  // empty there, because the screen given back is the one already cleared.
  struct {
    UINT frame;
    INT x, y;
    ARGB colour;
  } const kCases[] = {
      {0, 0, 0, red},  {0, 3, 1, red}, {1, 0, 0, lime}, {1, 1, 1, lime}, {1, 3, 0, red},
      {2, 0, 0, 0},    {2, 1, 1, 0},   {2, 3, 1, blue}, {2, 3, 0, red},  {3, 3, 1, red},
      {3, 2, 1, blue}, {3, 0, 0, 0},   {3, 2, 0, red},
  };
  for (const auto& c : kCases) {
    ASSERT_EQ(Ok, GdipImageSelectActiveFrame(g.image, &dim, c.frame));
    EXPECT_EQ(c.colour, Pixel(g.image, c.x, c.y)) << "frame " << c.frame << " at " << c.x << "," << c.y;
  }
}

TEST_F(CodecsTest, GifWithoutAnimationHasNoLoopCountAndSavesWithTransparency) {
  // The rectangle's corners are inclusive: columns 0 and 1 are painted over the full height,
  // columns 2 and 3 stay transparent.
  std::string path = Convert("-size 4x4 xc:none -fill '#336699' -draw 'rectangle 0,0 1,3'", "still.gif");
  Loaded g;
  ASSERT_EQ(Ok, GdipLoadImageFromFile(U16(path).c_str(), &g.image));
  UINT size = 0;
  EXPECT_EQ(PropertyNotFound, GdipGetPropertyItemSize(g.image, PropertyTagLoopCount, &size));
  EXPECT_EQ(0xFF336699u, Pixel(g.image, 1, 2));
  EXPECT_EQ(0u, Pixel(g.image, 3, 2) >> 24);

  Loaded back;
  ASSERT_EQ(Ok, LoadBytes(SaveBytes(g.image, u"image/gif"), &back.image));
  EXPECT_EQ(0xFF336699u, Pixel(back.image, 0, 0));
  EXPECT_EQ(0u, Pixel(back.image, 3, 3) >> 24);
}

TEST_F(CodecsTest, JpegDecodesToRgbAndRoundTripsClosely) {
  std::string path = Convert("-size 16x16 xc:'#3366cc' -quality 95", "a.jpg");
  Loaded j;
  ASSERT_EQ(Ok, GdipLoadImageFromFile(U16(path).c_str(), &j.image));
  PixelFormat pf = 0;
  GUID raw{};
  GdipGetImagePixelFormat(j.image, &pf);
  GdipGetImageRawFormat(j.image, &raw);
  EXPECT_EQ(PixelFormat24bppRGB, pf);
  EXPECT_TRUE(raw == ImageFormatJPEG);
  // JPEG is lossy, so each channel, alpha included, may differ by up to 3. The conversion to int
  // comes before the subtraction, which would otherwise wrap for unsigned values.
  auto near = [](ARGB a, ARGB b) {
    for (int s = 0; s < 32; s += 8)
      if (std::abs(int((a >> s) & 0xFF) - int((b >> s) & 0xFF)) > 3) return false;
    return true;
  };
  EXPECT_PRED2(near, 0xFF3366CCu, Pixel(j.image, 8, 8));
  Loaded back;
  ASSERT_EQ(Ok, LoadBytes(SaveBytes(j.image, u"image/jpeg"), &back.image));
  // Measured against the original colour and not the first decode, so the losses of both passes
  // together must stay within 3.
  EXPECT_PRED2(near, 0xFF3366CCu, Pixel(back.image, 8, 8));
}

TEST_F(CodecsTest, BmpReadsImageMagickFilesAndItsOwn) {
  struct Case {
    const char* args;
    PixelFormat format;
  };
  // A palette file is expected to load as 32-bit RGB, its indices already turned into colours.
  const Case cases[] = {{"-type TrueColor", PixelFormat24bppRGB},
                        {"-type Palette -colors 4", PixelFormat32bppRGB},
                        {"-type TrueColor -define bmp:format=bmp3 -depth 8 -alpha off", PixelFormat24bppRGB}};
  int n = 0;
  for (const Case& c : cases) {
    std::string name = "c" + std::to_string(n++) + ".bmp";
    std::string path =
        Convert(std::string("-size 5x3 xc:'#204080' -fill '#FF8000' -draw 'point 4,2' ") + c.args, name);
    Loaded b;
    ASSERT_EQ(Ok, GdipLoadImageFromFile(U16(path).c_str(), &b.image)) << c.args;
    PixelFormat pf = 0;
    GdipGetImagePixelFormat(b.image, &pf);
    EXPECT_EQ(c.format, pf) << c.args;
    EXPECT_EQ(0xFF204080u, Pixel(b.image, 0, 0)) << c.args;
    // The marked pixel is in the corner opposite (0,0), so rows read in the wrong vertical order
    // would put background here. Five 24-bit pixels take 15 bytes, padded to 16, so a reader
    // ignoring the padding would go astray too.
    EXPECT_EQ(0xFFFF8000u, Pixel(b.image, 4, 2)) << c.args;
  }
  // Ours keeps alpha at 32 bits, and ImageMagick reads it.
  GpBitmap* a = NewBitmap(3, 2, PixelFormat32bppARGB);
  GdipBitmapSetPixel(a, 2, 1, 0x80112233u);
  std::vector<BYTE> bmp = SaveBytes(a, u"image/bmp");
  Loaded back;
  ASSERT_EQ(Ok, LoadBytes(bmp, &back.image));
  EXPECT_EQ(0xFF112233u, Pixel(back.image, 2, 1)); // a plain 32-bit file: colours only
  WriteBytes(Dir() + "/ours.bmp", bmp);
  Loaded c;
  ASSERT_EQ(Ok,
            GdipLoadImageFromFile(U16(Convert("'" + Dir() + "/ours.bmp'", "theirs.png")).c_str(), &c.image));
  EXPECT_EQ(0x80112233u, Pixel(c.image, 2, 1)); // ImageMagick takes the fourth byte as alpha
  GdipDisposeImage(a);
}

TEST_F(CodecsTest, DamagedAndUnknownFilesGiveAStatus) {
  // Noise compresses badly, which leaves enough image data to cut and to damage.
  std::vector<BYTE> png = ReadBytes(Convert("-size 20x20 plasma:fractal -seed 1", "p.png"));
  std::vector<BYTE> jpg = ReadBytes(Convert("-size 20x20 xc:gray", "p.jpg"));
  std::vector<BYTE> gif = ReadBytes(Convert("-size 20x20 xc:red xc:blue", "p.gif"));
  std::vector<BYTE> corruptIdat = png;
  // Starts beyond the signature and the IHDR chunk (8 + 25 = 33 bytes) and stops before the
  // 12-byte IEND, so the file is still recognised as PNG and fails later, in its contents.
  for (std::size_t i = 60; i < corruptIdat.size() - 20; i += 7)
    corruptIdat[i] ^= 0x5A;
  std::vector<BYTE> hugeBmp = {'B', 'M', 0, 0,    0,    0,    0,    0,    0,    0,    54,   0, 0, 0,  40,
                               0,   0,   0, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0x7F, 1, 0, 24, 0};
  // Long enough for both headers, 14 + 40 = 54 bytes, so the claimed size is what gets it refused.
  // The case that keeps 40 bytes ends inside the second header and so gives a different status.
  hugeBmp.resize(60, 0);
  struct Case {
    const char* name;
    std::vector<BYTE> bytes;
    GpStatus status;
  };
  // The status tells how far a load got: no known signature gives UnknownImageFormat, a known
  // format with broken contents GenericError, and a claimed size too large to hold OutOfMemory.
  const Case cases[] = {
      {"empty", {}, UnknownImageFormat},
      {"text", {'h', 'e', 'l', 'l', 'o'}, UnknownImageFormat},
      {"tiff", {'I', 'I', 42, 0, 8, 0, 0, 0}, UnknownImageFormat},
      {"png header only", {png.begin(), png.begin() + 40}, GenericError},
      {"png damaged data", corruptIdat, GenericError},
      {"jpeg header only", {jpg.begin(), jpg.begin() + 20}, GenericError},
      {"gif inside the first frame", {gif.begin(), gif.begin() + 30}, GenericError},
      {"bmp too large", hugeBmp, OutOfMemory},
      {"bmp without pixels", {hugeBmp.begin(), hugeBmp.begin() + 40}, GenericError},
  };
  for (const Case& c : cases) {
    GpImage* image = nullptr;
    EXPECT_EQ(c.status, LoadBytes(c.bytes, &image)) << c.name;
    // The caller has nothing to dispose after a failure, so the pointer must stay null.
    EXPECT_EQ(nullptr, image) << c.name;
  }
  // A GIF cut after its first frame keeps that frame.
  GpImage* first = nullptr;
  ASSERT_EQ(Ok, LoadBytes({gif.begin(), gif.end() - 20}, &first));
  UINT frames = 0;
  GdipImageGetFrameCount(first, &FrameDimensionTime, &frames);
  // The second frame was begun but cut short, and must not be counted.
  EXPECT_EQ(1u, frames);
  GdipDisposeImage(first);

  GpImage* none = nullptr;
  EXPECT_EQ(FileNotFound, GdipLoadImageFromFile(U16(Dir() + "/missing.png").c_str(), &none));
  GpBitmap* b = NewBitmap(2, 2);
  // The class id selects the encoder, not the file's extension. One that matches no encoder gives
  // FileNotFound, the same status as the missing file above.
  CLSID unknown{1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
  EXPECT_EQ(FileNotFound, GdipSaveImageToFile(b, U16(Dir() + "/x.tif").c_str(), &unknown, nullptr));
  GdipDisposeImage(b);
}

// One colour packs into LZW codes as tightly as a GIF can: a screen of a megapixel in a few kilobytes
// still reads back whole, where a frame its bytes cannot hold is refused.
TEST_F(CodecsTest, GifPackedAsTightlyAsLzwAllowsReadsBack) {
  GpBitmap* b = NewBitmap(1200, 900);
  GdipBitmapSetPixel(b, 1199, 899, 0xFF0000FF);
  std::vector<BYTE> gif = SaveBytes(b, u"image/gif");
  GdipDisposeImage(b);
  // Proves the file is as dense as the test needs: under 1,080,000 / 100 = 10,800 bytes, so more
  // than 100 pixels to each byte.
  ASSERT_LT(gif.size(), std::size_t(1200 * 900 / 100));
  Loaded back;
  ASSERT_EQ(Ok, LoadBytes(gif, &back.image));
  // The one pixel set is the very last, so a decode that stops early would miss it.
  EXPECT_EQ(0xFF0000FFu, Pixel(back.image, 1199, 899));
  EXPECT_EQ(0u, Pixel(back.image, 0, 0) >> 24);
}

// A GIF of one-pixel frames (15 bytes each) in the corner of a screen of w x h.
std::vector<BYTE> CornerFramesGif(int w, int h, int frames) {
  // Width and height go in low byte first: 2000 is 0x07D0, written as 0xD0, 0x07. With the palette
  // this part is 19 bytes, so a file of n frames has 19 + 15n + 1.
  std::vector<BYTE> gif = {'G',  'I', 'F', '8', '9', 'a', BYTE(w), BYTE(w >> 8), BYTE(h), BYTE(h >> 8),
                           0x80, 0,   0,   0,   0,   0,   255,     255,          255};
  for (int i = 0; i < frames; ++i)
    gif.insert(gif.end(), {0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 0x01, 0});
  gif.push_back(0x3B);
  return gif;
}

// Every frame is kept as a whole screen, so that frames of a few bytes each on a large screen would ask for
// far more than the file holds: beyond the first screen, no more pixels than its bytes could give.
TEST_F(CodecsTest, GifFramesMakeNoMoreScreensThanTheBytesCouldFill) {
  struct Case {
    int w, h, frames;
    GpStatus status;
  };
  // A single screen is accepted at any size here. Beyond the first, 100x100 with three frames asks
  // for 20,000 pixels from 65 bytes and passes, while 10240x33 with two asks for 337,920 from 50
  // bytes and is refused.
  const Case cases[] = {
      {16, 16, 40, Ok},  {2000, 1000, 1, Ok},         {2000, 1000, 3, OutOfMemory},
      {100, 100, 3, Ok}, {10240, 33, 2, OutOfMemory},
  };
  for (const Case& c : cases) {
    Loaded g;
    EXPECT_EQ(c.status, LoadBytes(CornerFramesGif(c.w, c.h, c.frames), &g.image)) << c.w << "x" << c.h;
    // A refused file leaves no image to query.
    if (c.status != Ok) continue;
    UINT frames = 0;
    GdipImageGetFrameCount(g.image, &FrameDimensionTime, &frames);
    EXPECT_EQ(UINT(c.frames), frames) << c.w << "x" << c.h;
    EXPECT_EQ(0xFF000000u, Pixel(g.image, 0, 0));
  }
}

// Every decoder makes room for no more pixels than the limit, a GIF for all its screens together: one
// pixel more is refused as out of memory before the image is read.
TEST_F(CodecsTest, DecodersMakeRoomForNoMoreThanTheLimit) {
  GpBitmap* b = NewBitmap(20, 10);
  GdipBitmapSetPixel(b, 19, 9, 0xFF0000FF);
  struct Case {
    const char* name;
    std::vector<BYTE> bytes;
    std::uint64_t pixels;
  };
  // 20 * 10 = 200 pixels for a single picture, and 3 * 200 = 600 for three kept screens. Each file
  // is tried at exactly its count and at one less, such as 600 and 599.
  const Case cases[] = {
      {"png", SaveBytes(b, u"image/png"), 200},
      {"jpeg", SaveBytes(b, u"image/jpeg"), 200},
      {"bmp", SaveBytes(b, u"image/bmp"), 200},
      {"gif", SaveBytes(b, u"image/gif"), 200},
      {"gif of three frames", CornerFramesGif(20, 10, 3), 600},
  };
  GdipDisposeImage(b);
  // The limit outlives the test, so it is put back at the end. The loop uses EXPECT, which does
  // not return on failure, so the restoring line is still reached.
  const std::uint64_t before = kxgdip::DecodedPixelLimit();
  for (const Case& c : cases)
    for (std::uint64_t limit : {c.pixels, c.pixels - 1}) {
      kxgdip::SetDecodedPixelLimit(limit);
      Loaded g;
      EXPECT_EQ(limit == c.pixels ? Ok : OutOfMemory, LoadBytes(c.bytes, &g.image)) << c.name << " " << limit;
    }
  kxgdip::SetDecodedPixelLimit(before);
}

TEST_F(CodecsTest, CallsBeforeStartUpAreRefused) {
  // Ends the session the fixture's token stands for, before this test has made any GDI+ object.
  // The start further down writes a new token into the same member, so the fixture holds a live
  // one again.
  GdiplusShutdown(token_);
  GpBitmap* b = nullptr;
  EXPECT_EQ(GdiplusNotInitialized, GdipCreateBitmapFromScan0(1, 1, 0, PixelFormat32bppARGB, nullptr, &b));
  GdiplusStartupInput bad{7, nullptr, FALSE, FALSE};
  ULONG_PTR t = 0;
  EXPECT_EQ(UnsupportedGdiplusVersion, GdiplusStartup(&t, &bad, nullptr));
  // With the background thread suppressed, GDI+ hands its hook functions back through the output
  // structure, which therefore must be passed.
  GdiplusStartupInput quiet{1, nullptr, TRUE, FALSE};
  GdiplusStartupOutput hooks{};
  ASSERT_EQ(Ok, GdiplusStartup(&token_, &quiet, &hooks));
  ULONG_PTR hookToken = 0;
  ASSERT_NE(nullptr, hooks.NotificationHook);
  // The hook gives out its own token, separate from the start-up one, and the unhook call takes
  // that token to undo it.
  EXPECT_EQ(Ok, hooks.NotificationHook(&hookToken));
  hooks.NotificationUnhook(hookToken);
}

} // namespace
