// The picture class and the canvas over the 2-D graphics library: PNG, GIF and JPEG made by ImageMagick
// load, draw, scale and save; GIF frames, delays and loops; pixels from bitmaps and arrays; copies that
// do not share pixels; the paint canvas's nesting and its low-colour flag; rounded rectangles and image
// parts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/runtime/Collections.h"
#include "platform/runtime/Filer.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/Streams.h"
#include "tests/support/TestSupport.h"
#include "ui/foundation/kxGDIPlusClasses.h"

namespace {

// Checks the picture class and its canvas from end to end: ImageMagick writes a file, its bytes
// pass through a memory stream into a picture, and the pixels or saved bytes are compared with
// what went in. GpImages holds the helpers for this, and GpCanvas adds a white bitmap to paint on.
// Objects made with New are freed by hand, while those from MakeOwned go at the end of their
// scope. A failed library check in SetUp keeps the test body from running, since the body calls
// into the library.
class GpImages : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(CheckGdiPlus()); }
  // The directory is made on the first call and reused by later calls in the same test, so two
  // files of one test need different names. The path stands in single quotes and must not contain
  // one. A failed command is reported with its output path and the test goes on, because ASSERT
  // cannot be used in a function that returns a value.
  std::string Convert(const std::string& AArgs, const std::string& AOut) {
    if (Dir.empty()) Dir = kxtest::MakeTempDir("gpimages");
    const std::string Path = Dir + "/" + AOut;
    const std::string Cmd =
        "OMP_NUM_THREADS=1 MAGICK_THREAD_LIMIT=1 convert " + AArgs + " '" + Path + "' 2>&1";
    EXPECT_EQ(0, std::system(Cmd.c_str())) << Cmd;
    return Path;
  }
  // The stream is freed before the picture is first used, although decoding waits until then, so
  // the picture has to keep the bytes itself. The caller frees the result.
  TkxGPImage* Load(const std::string& APath) {
    const std::string Bytes = kxtest::ReadFileBytes(APath);
    TMemoryStream* S = New<TMemoryStream>();
    S->WriteBuffer(Bytes.data(), static_cast<Integer>(Bytes.size()));
    S->SetPosition(0);
    TkxGPImage* Image = New<TkxGPImage>(static_cast<TStream*>(S));
    S->Free();
    return Image;
  }
  // Returns the encoded bytes as a string that can be compared with a file directly; the explicit
  // length keeps zero bytes inside it. TOwned frees the stream even when the save raises, as it
  // does for EMF below.
  static std::string Saved(TkxGPImage* AImage, TkxImageDataFormat AFormat) {
    TOwned<TMemoryStream> S = MakeOwned<TMemoryStream>();
    AImage->SaveToStreamByCodec(S.get(), AFormat);
    return std::string(static_cast<const char*>(S->Memory()), static_cast<std::size_t>(S->Size()));
  }
  // Rows start at the top and follow each other without padding, so (1, 1) in a picture 3 wide is
  // index 4. X and Y are not checked against the size.
  static RGBQUAD Pixel(TkxGPImage* AImage, Integer X, Integer Y) {
    const TRGBColorArray Bits = AImage->GetBitmapBits();
    return Bits[static_cast<std::size_t>(Y * AImage->Width() + X)];
  }
  std::string Dir;
};

// Saving in the picture's own format has to give back the stored bytes. JPEG is the telling case,
// since decoding and encoding a lossy file again would hardly produce the same bytes.
TEST_F(GpImages, FormatsLoadAndSaveBackByteForByte) {
  struct Case {
    const char* Args;
    const char* File;
    TkxImageDataFormat Format;
  } const Cases[] = {
      {"-size 6x4 xc:red", "a.png", kxImagePng},
      {"-size 6x4 xc:blue", "a.gif", kxImageGif},
      {"-size 6x4 xc:lime -quality 95", "a.jpg", kxImageJpeg},
  };
  for (const Case& C : Cases) {
    const std::string Path = Convert(C.Args, C.File);
    TkxGPImage* Image = Load(Path);
    EXPECT_FALSE(Image->HandleAllocated()) << C.File; // decoded on first use
    EXPECT_EQ(Image->ImageDataFormat(), C.Format) << C.File;
    EXPECT_EQ(Image->Width(), 6);
    EXPECT_EQ(Image->Height(), 4);
    EXPECT_EQ(Saved(Image, C.Format), kxtest::ReadFileBytes(Path)) << C.File;
    // Into another format through its encoder, and readable again.
    const std::string Bmp = Saved(Image, kxImageBitmap);
    ASSERT_GT(Bmp.size(), 2u);
    EXPECT_EQ(Bmp.substr(0, 2), "BM");
    // Dormant drops the decoded image. The save after it shows that the original bytes are still
    // there and that writing a BMP in between did not replace them.
    Image->Dormant();
    EXPECT_FALSE(Image->HandleAllocated());
    EXPECT_EQ(Saved(Image, C.Format), kxtest::ReadFileBytes(Path)) << C.File;
    Image->Free();
  }
  TkxGPImage* Png = Load(Convert("-size 2x2 xc:red", "b.png"));
  // There is no stream to write to here, so the exception has to come before any output.
  EXPECT_THROW(Png->SaveToStreamByCodec(nullptr, kxImageExif), EkxException);
  EXPECT_THROW(Saved(Png, kxImageEmf), EkxException);
  Png->Free();
}

// Loading takes any bytes without looking at them, so the picture is not empty and no error shows
// yet. The failure comes out of Handle, where the bytes are decoded for the first time, so callers
// must expect it there.
TEST_F(GpImages, UndecodableBytesRaiseOnFirstUse) {
  TMemoryStream* S = New<TMemoryStream>();
  S->WriteBuffer("not an image", 12);
  S->SetPosition(0);
  TkxGPImage* Image = New<TkxGPImage>(static_cast<TStream*>(S));
  S->Free();
  EXPECT_FALSE(Image->Empty());
  EXPECT_THROW(Image->Handle(), EkxGdipException);
  Image->Free();
}

TEST_F(GpImages, DrawsAndScales) {
  TkxGPImage* Image = Load(Convert("-size 4x4 xc:red", "red.png"));
  TBitmap* Target = New<TBitmap>();
  Target->SetPixelFormat(pf32bit);
  Target->SetSize(20, 20);
  Target->Canvas()->Brush()->SetColor(clWhite);
  Target->Canvas()->FillRect(TRect(0, 0, 20, 20));
  // The right and bottom edges are exclusive: the picture covers 2 to 11 in both directions, which
  // leaves (1, 1) and (12, 12) white.
  Target->Canvas()->StretchDraw(TRect(2, 2, 12, 12), Image);
  EXPECT_EQ(Target->Canvas()->Pixels(5, 5), clRed);
  EXPECT_EQ(Target->Canvas()->Pixels(1, 1), clWhite);
  EXPECT_EQ(Target->Canvas()->Pixels(12, 12), clWhite);

  // A size asked before the first use applies when the image is built.
  Image->Dormant();
  Image->Resize(8, 2);
  EXPECT_FALSE(Image->HandleAllocated());
  EXPECT_EQ(Image->Width(), 8);
  EXPECT_EQ(Image->Height(), 2);
  // This size replaces the 8 x 2 asked for before. The source is one flat red, so the middle pixel
  // stays fully red whatever filter does the scaling.
  Image->Resize(TSize(3, 3));
  EXPECT_EQ(Image->GetSize(), TSize(3, 3));
  EXPECT_EQ(Pixel(Image, 1, 1).rgbRed, 255);
  Target->Free();
  Image->Free();
}

TEST_F(GpImages, AnimatedGifFramesDelaysAndLoops) {
  // ImageMagick counts delays in hundredths of a second, so 10, 20 and 30 become 100, 200 and 300
  // milliseconds.
  const std::string Path =
      Convert("-delay 10 -size 3x3 xc:red -delay 20 xc:lime -delay 30 xc:blue -loop 2", "anim.gif");
  TkxGPImage* Image = Load(Path);
  ASSERT_EQ(Image->GetAnimationFrameCount(), 3);
  const Integer Loops = Image->GetAnimationLoopCount(); // as the file stores it
  // The steps further down are counted from this number, so they hold for whatever positive count
  // the file carries; zero would leave the wrapping under bDefault untested.
  ASSERT_GT(Loops, 0);
  EXPECT_EQ(Image->GetAnimationFrameDelay(), 100);
  Image->SetActiveFrame(1);
  EXPECT_EQ(Image->GetAnimationFrameDelay(), 200);
  EXPECT_EQ(Pixel(Image, 1, 1).rgbGreen, 255);
  // A delay set by hand takes the place of the 200 ms that frame 1 brings from the file.
  Image->SetAnimationFrameDelay(40);
  EXPECT_EQ(Image->GetAnimationFrameDelay(), 40);
  Image->SetAnimationFrameDelay(0);

  // Under the image's own loop count it wraps that many times, then stays on the last frame; looping it
  // wraps for ever; not looping stops at the first end.
  for (TkxDefaultBoolean Loop : {bDefault, bTrue, bFalse}) {
    TkxGPImage* I = Load(Path);
    I->SetAnimationLoop(Loop);
    // Each step goes to the last frame, 2, and then asks for 3, one past the end. With a loop
    // count of 2, bDefault wraps to 0 in steps 0 and 1 and stays on 2 in steps 2 and 3; bTrue
    // gives 0 in all four steps and bFalse gives 2.
    for (Integer Step = 0; Step < Loops + 2; ++Step) {
      I->SetActiveFrame(2);
      I->SetActiveFrame(3);
      const Cardinal Expected = Loop == bTrue || (Loop == bDefault && Step < Loops) ? 0 : 2;
      EXPECT_EQ(I->ActiveFrame(), Expected) << Loop << " step " << Step;
    }
    I->Free();
  }

  // Without the delay property: 75 ms.
  TkxGPImage* Still = Load(Convert("-size 2x2 xc:red", "still.png"));
  EXPECT_EQ(Still->GetAnimationFrameDelay(), 75);
  EXPECT_EQ(Still->GetAnimationLoopCount(), 0);
  Still->Free();
  Image->Free();
}

TEST_F(GpImages, BitmapsAlphaAndKeyColour) {
  TBitmap* B = New<TBitmap>();
  B->SetPixelFormat(pf32bit);
  B->SetSize(2, 2);
  // ScanLine counts from the top here, so Row(1)[0] is the bottom-left pixel, the one that
  // supplies the key colour.
  auto Row = [&](Integer Y) { return static_cast<RGBQUAD*>(B->ScanLine(Y)); };
  // No alpha bytes but colours: opaque, except the key colour (bottom-left) when transparent.
  Row(0)[0] = {10, 20, 30, 0};
  // RGBQUAD lists blue, green, red and alpha, so this pixel is red and the two in the row below
  // are green.
  Row(0)[1] = {0, 0, 255, 0};
  Row(1)[0] = {0, 255, 0, 0};
  Row(1)[1] = {0, 255, 0, 0};
  // From here green is the key. The check at (1, 1) shows that pixels are cleared by their colour
  // and not only at the corner the key is taken from.
  B->SetTransparent(true);
  TkxGPImage* Image = New<TkxGPImage>(B);
  EXPECT_EQ(Pixel(Image, 0, 0).rgbReserved, 255);
  EXPECT_EQ(Pixel(Image, 1, 0).rgbRed, 255);
  const RGBQUAD Key = Pixel(Image, 1, 1);
  EXPECT_EQ(Key.rgbReserved, 0);
  EXPECT_EQ(Key.rgbGreen, 0); // a premultiplied transparent pixel carries no colour
  EXPECT_TRUE(Image->IsAlphaUsed());
  Image->Free();

  // All zero: fully transparent.
  for (Integer Y = 0; Y < 2; ++Y)
    Row(Y)[0] = Row(Y)[1] = {0, 0, 0, 0};
  // With the key off, the pixels alone decide. Zero alpha is read as opaque only when some colour
  // is present, as in the first half of this test.
  B->SetTransparent(false);
  Image = New<TkxGPImage>(B);
  EXPECT_EQ(Pixel(Image, 0, 0).rgbReserved, 0);
  Image->Free();
  B->Free();
}

TEST_F(GpImages, CopiesKeepTheirOwnPixels) {
  TkxGPImage* Source = New<TkxGPImage>(TSize(2, 2), 0xFF0000FFu); // opaque blue
  TkxGPImage* Copy = New<TkxGPImage>();
  Copy->Assign(Source);
  EXPECT_TRUE(Copy->Compare(Source));
  // Drawing into the copy's pixels leaves the source as it was.
  GpGraphics* G = nullptr;
  // Drawing through the raw handle bypasses the picture's own methods, so nothing there could
  // separate shared pixels at this point. The copy must already have an image of its own for the
  // source to stay blue.
  ASSERT_EQ(GdipGetImageGraphicsContext(Copy->Handle(), &G), Ok);
  kxGpFillRect(G, TRect(0, 0, 2, 2), 0xFFFF0000u);
  GdipDeleteGraphics(G);
  EXPECT_EQ(Pixel(Copy, 0, 0).rgbRed, 255);
  EXPECT_EQ(Pixel(Source, 0, 0).rgbBlue, 255);
  EXPECT_EQ(Pixel(Source, 0, 0).rgbRed, 0);
  // The change was made behind the picture's back, so Compare must look at the present pixels and
  // not at anything remembered from the assignment.
  EXPECT_FALSE(Copy->Compare(Source));

  TkxGPImage* Clone = Source->Clone();
  EXPECT_TRUE(Clone->Compare(Source));
  // Equal pictures must have equal hash codes, or a look-up by hash would miss them.
  EXPECT_EQ(Clone->GetHashCode(), Source->GetHashCode());
  Clone->Free();

  TkxGPImage* Empty1 = New<TkxGPImage>();
  TkxGPImage* Empty2 = New<TkxGPImage>();
  // Two pictures without an image count as equal, and the hash of such a picture is 0, so the two
  // rules agree for empty ones too.
  EXPECT_TRUE(Empty1->Compare(Empty2));
  EXPECT_EQ(Empty1->GetHashCode(), 0u);
  // Assigning null empties the picture instead of raising.
  Copy->Assign(nullptr);
  EXPECT_TRUE(Copy->Empty());
  Empty1->Free();
  Empty2->Free();
  Copy->Free();
  Source->Free();
}

// ChangeColor puts one colour into every pixel and keeps each alpha, storing the colour
// premultiplied. Red 255 becomes 255 at alpha 255, 255 * 128 / 255 = 128 at alpha 128, and 0 at
// alpha 0.
TEST_F(GpImages, ChangeColorPremultipliesByEachAlpha) {
  TRGBColorArray Bits = {{0, 0, 0, 255}, {0, 0, 0, 128}, {0, 0, 0, 0}};
  TkxGPImage* Image = New<TkxGPImage>(3, 1, Bits, true);
  // clDefault means no recolouring, so the black pixel stays black.
  Image->ChangeColor(clDefault);
  EXPECT_EQ(Pixel(Image, 0, 0).rgbRed, 0);
  Image->ChangeColor(static_cast<TColor>(0x0000FF)); // red
  EXPECT_EQ(Pixel(Image, 0, 0).rgbRed, 255);
  EXPECT_EQ(Pixel(Image, 1, 0).rgbRed, 128);
  EXPECT_EQ(Pixel(Image, 1, 0).rgbReserved, 128);
  EXPECT_EQ(Pixel(Image, 2, 0).rgbRed, 0);
  Image->Free();
}

// Nothing is registered in this test, so the extensions and class names must be in place before it
// runs. An extension without a class gives null, as TIFF does.
TEST_F(GpImages, PictureLoadsRegisteredExtensions) {
  EXPECT_EQ(TPicture::FileFormatClass(u"PNG"), TkxPNGImage::StaticClass());
  EXPECT_EQ(TPicture::FileFormatClass(u"GIF"), TkxSmartImage::StaticClass());
  EXPECT_EQ(TPicture::FileFormatClass(u"JPG"), TkxSmartImage::StaticClass());
  EXPECT_EQ(TPicture::FileFormatClass(u"TIFF"), nullptr);
  EXPECT_EQ(GetClass(u"TkxPNGImage"), TkxPNGImage::StaticClass()); // and for window layouts
  EXPECT_EQ(GetClass(u"TkxSmartImage"), TkxSmartImage::StaticClass());
  const std::string Path = Convert("-size 5x3 xc:red", "pic.png");
  TPicture* P = New<TPicture>();
  // Each byte of the path becomes one character, which holds as long as the temporary path is
  // plain ASCII.
  P->LoadFromFile(String(Path.begin(), Path.end()));
  EXPECT_EQ(P->Width(), 5);
  EXPECT_TRUE(dynamic_cast<TkxPNGImage*>(P->Graphic()));
  P->Free();
}

TEST_F(GpImages, ComesFromResourcesAndBitmapHandlesAndGoesIntoBitmaps) {
  const std::string Png = kxtest::ReadFileBytes(Convert("-size 3x2 xc:red", "res.png"));
  RegisterResource("RCDATA", "KXTESTIMAGE", Png.data(), Png.size());
  TkxPNGImage* Image = New<TkxPNGImage>();
  // The resource was registered in upper case and is asked for in mixed case, so the look-up has
  // to ignore case.
  Image->LoadFromResource(HInstance, u"kxTestImage", RT_RCDATA);
  EXPECT_EQ(Image->ImageDataFormat(), kxImagePng);
  EXPECT_EQ(Image->GetSize(), TSize(3, 2));
  EXPECT_EQ(Saved(Image, kxImagePng), Png);
  EXPECT_THROW(Image->LoadFromResource(HInstance, u"KXNOSUCHIMAGE", RT_RCDATA), EResNotFound);

  // Into a bitmap: the bitmap gets the pixels, premultiplied over transparent black.
  TkxGPImage* Half = New<TkxGPImage>(2, 1, TRGBColorArray{{255, 0, 0, 255}, {0, 0, 128, 128}}, true);
  TBitmap* B = New<TBitmap>();
  // The second pixel is red 128 at alpha 128, which is full red in premultiplied form. It must
  // arrive with the same bytes; multiplying by alpha once more would leave about 64.
  B->Assign(Half);
  EXPECT_EQ(B->PixelFormat(), pf32bit);
  ASSERT_EQ(B->Width(), 2);
  ASSERT_EQ(B->Height(), 1);
  const RGBQUAD* Row = static_cast<const RGBQUAD*>(B->ScanLine(0));
  EXPECT_EQ(Row[0].rgbBlue, 255);
  EXPECT_EQ(Row[0].rgbReserved, 255);
  EXPECT_EQ(Row[1].rgbRed, 128);
  EXPECT_EQ(Row[1].rgbReserved, 128);
  TFont* F = New<TFont>();
  // Neither class can turn a picture into a font, so Assign has to raise and not pass over the
  // call silently.
  EXPECT_THROW(F->Assign(Half), EConvertError);
  F->Free();

  // From a bitmap handle, which stays the caller's.
  TkxGPImage* FromHandle = New<TkxGPImage>(B->Handle());
  EXPECT_EQ(FromHandle->GetSize(), TSize(2, 1));
  EXPECT_EQ(Pixel(FromHandle, 0, 0).rgbBlue, 255);
  EXPECT_EQ(B->Width(), 2);
  FromHandle->Free();
  B->Free();
  Half->Free();
  Image->Free();
}

// A component with a picture, as a window layout holds one.
class TPictureHolder : public TComponent {
  KX_CLASS(TPictureHolder, TComponent)
  KX_PUBLISHED(TPictureHolder)
 public:
  void Create(TComponent* AOwner) override {
    Inherited::Create(AOwner);
    FPicture = New<TPicture>();
  }
  void Destroy() override {
    // The picture goes before the inherited part, in the reverse order of Create.
    FreeAndNil(FPicture);
    Inherited::Destroy();
  }
  TPicture* Picture() const { return FPicture; }

 private:
  TPicture* FPicture = nullptr;
};

void TPictureHolder::PublishProperties(TPropertyTable& T) {
  // Streaming writes published properties, so this line is what puts the picture into the layout;
  // its content then appears under the name Picture.Data.
  T.Object(u"Picture", &TPictureHolder::Picture);
}

TEST_F(GpImages, PicturesInLayoutsKeepTheImageClassAndBytes) {
  struct Case {
    TClass Class;
    const char* Args;
    const char* File;
  } const Cases[] = {
      {TkxPNGImage::StaticClass(), "-size 3x2 xc:red", "layout.png"},
      {TkxSmartImage::StaticClass(), "-size 3x2 xc:blue", "layout.gif"},
      {TBitmap::StaticClass(), "-size 3x2 xc:lime", "layout.bmp"},
  };
  for (const Case& C : Cases) {
    const std::string Path = Convert(C.Args, C.File);
    TOwned<TPictureHolder> Holder = MakeOwned<TPictureHolder>(nullptr);
    TOwned<TGraphic> Graphic(NewOf<TGraphic>(C.Class));
    Graphic->LoadFromFile(String(Path.begin(), Path.end()));
    // Graphic is freed by its own TOwned at the end of the pass, so the holder's picture must keep
    // a copy and not this object.
    Holder->Picture()->SetGraphic(Graphic.get());
    TOwned<TMemoryStream> S = MakeOwned<TMemoryStream>();
    S->WriteComponent(Holder.get());
    std::string Bytes(static_cast<const char*>(S->Memory()), static_cast<std::size_t>(S->Size()));
    ASSERT_NE(Bytes.find("Picture.Data"), std::string::npos);

    TOwned<TPictureHolder> Read = MakeOwned<TPictureHolder>(nullptr);
    S->SetPosition(0);
    S->ReadComponent(Read.get());
    TGraphic* Got = Read->Picture()->Graphic();
    ASSERT_NE(Got, nullptr) << C.File;
    // The second holder starts with an empty picture, so the class found here can only have come
    // from the stream.
    EXPECT_EQ(Got->ClassType(), C.Class) << C.File;
    EXPECT_EQ(Got->Width(), 3) << C.File;
    // TBitmap is not derived from TkxGPImage, so the BMP case ends with the class and width
    // checks.
    if (auto* Image = dynamic_cast<TkxGPImage*>(Got)) {
      EXPECT_EQ(Saved(Image, Image->ImageDataFormat()), kxtest::ReadFileBytes(Path)) << C.File;
    }

    // A class the program does not know is refused.
    const std::size_t At = Bytes.find(C.Class->Name);
    ASSERT_NE(At, std::string::npos);
    // Changing the third letter turns TkxPNGImage into TkQPNGImage. The length stays the same, so
    // the rest of the stream is still well formed and only the class look-up can fail.
    Bytes[At + 2] = 'Q';
    TOwned<TMemoryStream> Bad = MakeOwned<TMemoryStream>();
    Bad->WriteBuffer(Bytes.data(), static_cast<Integer>(Bytes.size()));
    Bad->SetPosition(0);
    EXPECT_THROW(Bad->ReadComponent(Read.get()), EReadError) << C.File;
  }

  // An empty picture writes nothing.
  TOwned<TPictureHolder> Empty = MakeOwned<TPictureHolder>(nullptr);
  TOwned<TMemoryStream> S = MakeOwned<TMemoryStream>();
  S->WriteComponent(Empty.get());
  const std::string Bytes(static_cast<const char*>(S->Memory()), static_cast<std::size_t>(S->Size()));
  EXPECT_EQ(Bytes.find("Picture.Data"), std::string::npos);
}

// Capacity follows the size with no spare room for growth: 6 after six bytes, 3 after the cut and
// 0 after Clear.
TEST(GpMemoryStream, HoldsExactlyWhatWasAskedForAndTellsItsSize) {
  TkxGPMemoryStream* S = New<TkxGPMemoryStream>();
  S->WriteBuffer("abcdef", 6);
  EXPECT_EQ(S->Capacity(), 6);
  S->SetSize(3);
  EXPECT_EQ(S->Capacity(), 3);
  // Writing left the position at 6, beyond the new end, so shrinking has to pull it back to 3.
  EXPECT_EQ(S->Position(), 3);
  S->SetSize(5); // grows with zero bytes
  S->SetPosition(0);
  char Got[5] = {};
  S->ReadBuffer(Got, 5);
  // Both strings are built with a length of 5, because the two zero bytes would otherwise end the
  // text after abc.
  EXPECT_EQ(std::string(Got, 5), std::string("abc\0\0", 5));

  TkxGPStreamAdapter Adapter(S);
  TkxStreamStat Stat{};
  // A null pointer is accepted and answered with S_OK, so a caller may leave out the result.
  EXPECT_EQ(Adapter.Stat(nullptr), S_OK);
  EXPECT_EQ(Adapter.Stat(&Stat), S_OK);
  EXPECT_EQ(Stat.cbSize, 5u);
  S->Clear();
  EXPECT_EQ(S->Size(), 0);
  EXPECT_EQ(S->Capacity(), 0);
  S->Free();
}

// Every accessor returns the same object on each call, so identity can be tested by pointer. The
// objects are shared, which is why the test frees none of them.
TEST(GpSharedObjects, StringFormatsAndFontFamiliesAreMadeOnceEach) {
  TkxGPStringFormat* Typographic = TkxGPStringFormat::GenericTypographic();
  ASSERT_NE(Typographic, nullptr);
  EXPECT_EQ(TkxGPStringFormat::GenericTypographic(), Typographic);
  EXPECT_NE(TkxGPStringFormat::GenericDefault(), Typographic);
  TkxGPFontFamily* Sans = TkxGPFontFamily::GenericSansSerif();
  ASSERT_NE(Sans, nullptr);
  EXPECT_EQ(TkxGPFontFamily::GenericSansSerif(), Sans);
  EXPECT_NE(TkxGPFontFamily::GenericSerif(), Sans);
  EXPECT_NE(TkxGPFontFamily::GenericMonospace(), TkxGPFontFamily::GenericSerif());
  // The family object exists even when no font backs it, so code using it must be ready for a null
  // handle.
  EXPECT_EQ(Sans->Handle(), nullptr); // the library has no fonts of its own here
}

// ---------------------------------------------------------------------------------------------------
// Canvas

class TForcedBufferCanvas : public TkxGPPaintCanvas {
  KX_CLASS(TForcedBufferCanvas, TkxGPPaintCanvas)
 public:
  bool Force = false;

 protected:
  // Lets a test decide whether the paint goes through a buffer, whatever the device context would
  // call for.
  bool IsDoubleBufferedNeeded(HDC) override { return Force; }
};

// The bitmap gets its format, size and white ground before its device context is taken. The
// context belongs to the bitmap's canvas, so TearDown frees the bitmap alone and a test must not
// use DC after that.
class GpCanvas : public GpImages {
 protected:
  void SetUp() override {
    GpImages::SetUp();
    Target = New<TBitmap>();
    Target->SetPixelFormat(pf32bit);
    Target->SetSize(40, 40);
    Target->Canvas()->Brush()->SetColor(clWhite);
    Target->Canvas()->FillRect(TRect(0, 0, 40, 40));
    DC = Target->Canvas()->Handle();
  }
  void TearDown() override { Target->Free(); }
  TBitmap* Target = nullptr;
  HDC DC = nullptr;
};

// The decision is taken anew in each BeginPaint. The same object paints first with a buffer and
// then without one, so a flag left over from the first paint would show in the second.
TEST_F(GpCanvas, LowColourModeBelongsToEachPaint) {
  TForcedBufferCanvas* C = New<TForcedBufferCanvas>();
  C->Force = true;
  C->BeginPaint(DC, TRect(0, 0, 10, 10));
  EXPECT_TRUE(C->IsLowColorsMode());
  C->FillRectangle(TRect(0, 0, 10, 10), 0xFF0000FFu);
  C->EndPaint();
  EXPECT_EQ(Target->Canvas()->Pixels(5, 5), clBlue); // the buffer came out
  C->Force = false;
  C->BeginPaint(DC, TRect(0, 0, 10, 10));
  EXPECT_FALSE(C->IsLowColorsMode());
  C->EndPaint();
  C->Free();
}

TEST_F(GpCanvas, SharedCanvasNests) {
  TkxGPPaintCanvas* C = kxGPPaintCanvas();
  C->BeginPaint(DC, TRect(0, 0, 40, 40));
  GpGraphics* Outer = C->Handle();
  kxGpFillRect(DC, TRect(0, 0, 5, 5), clRed); // a nested paint on the same canvas
  // The nested fill opened and closed a paint of its own. Afterwards the outer handle must be back
  // and the count must be 1 again, or the green fill that follows would go to the wrong graphics
  // object.
  EXPECT_EQ(C->Handle(), Outer);
  EXPECT_EQ(C->Counter(), 1);
  C->FillRectangle(TRect(10, 10, 15, 15), 0xFF00FF00u);
  C->EndPaint();
  EXPECT_EQ(C->Counter(), 0);
  EXPECT_EQ(Target->Canvas()->Pixels(2, 2), clRed);
  EXPECT_EQ(Target->Canvas()->Pixels(12, 12), clLime);
  // Fully transparent colours draw nothing.
  kxGpFillRect(DC, TRect(20, 20, 30, 30), clNone);
  EXPECT_EQ(Target->Canvas()->Pixels(25, 25), clWhite);
}

TEST_F(GpCanvas, RoundRectRadiiAreLimitedToAThird) {
  struct Case {
    Integer Radius;
    Integer Points; // a plain rectangle has 4 points; each arc adds Bezier points
  };
  TkxGPPath* Plain = New<TkxGPPath>();
  Plain->AddRoundRect(TRect(0, 0, 30, 30), 0, 0);
  INT PlainCount = 0;
  GdipGetPointCount(Plain->Handle(), &PlainCount);
  EXPECT_EQ(PlainCount, 4);
  Plain->Free();

  // Returns the points of a rounded 30 x 30 box. The first one lies where the top edge begins
  // after the corner, so its X is the radius that was really used.
  auto Points = [](Integer ARadius) {
    TkxGPPath* P = New<TkxGPPath>();
    P->AddRoundRect(TRect(0, 0, 30, 30), ARadius, ARadius);
    INT N = 0;
    GdipGetPointCount(P->Handle(), &N);
    std::vector<GpPointF> Pts(static_cast<std::size_t>(N));
    GdipGetPathPoints(P->Handle(), Pts.data(), N);
    P->Free();
    return Pts;
  };
  // A radius of 50 in a 30-wide box draws as a radius of 10: the first line starts at left + 10.
  EXPECT_FLOAT_EQ(Points(50)[0].X, 10.0f);
  // The limit is 30 / 3 = 10, so a radius of 4 is left as it is.
  EXPECT_FLOAT_EQ(Points(4)[0].X, 4.0f);
}

TEST_F(GpCanvas, ImagePartsDoNotBleedAndTilesAreCut) {
  // Left half red, right half blue; scaled up, a part of the left half never samples blue.
  TRGBColorArray Bits(100);
  for (Integer Y = 0; Y < 10; ++Y)
    for (Integer X = 0; X < 10; ++X)
      Bits[static_cast<std::size_t>(Y * 10 + X)] = X < 5 ? RGBQUAD{0, 0, 255, 255} : RGBQUAD{255, 0, 0, 255};
  TkxGPImage* Image = New<TkxGPImage>(10, 10, Bits, true);
  TkxGPPaintCanvas* C = kxGPPaintCanvas();
  C->BeginPaint(DC, TRect(0, 0, 40, 40));
  // The part is 5 x 10 and is drawn as 20 x 20, four times as wide and twice as high. Smoothing
  // near X = 19 would mix in the blue column 5 if sampling were not held to the part.
  kxGpDrawImage(C->Handle(), TRect(0, 0, 20, 20), TRect(0, 0, 5, 10), Image->Handle(), 255);
  C->EndPaint();
  for (Integer X = 0; X < 20; ++X)
    EXPECT_EQ(GetBValue(Target->Canvas()->Pixels(X, 10)), 0) << X;

  Target->Canvas()->FillRect(TRect(0, 0, 40, 40));
  TkxGPImage* Tile = New<TkxGPImage>(TSize(16, 16), 0xFF00FF00u);
  C->BeginPaint(DC, TRect(0, 0, 40, 40));
  // Two tiles of 16 reach 32, so the third in each direction is cut to 8. The pixel at (39, 39)
  // lies in the cut corner tile, and alpha 128 over white puts it between white and lime.
  kxGpTilePartEx(C->Handle(), TRect(0, 0, 40, 40), TRect(0, 0, 16, 16), 128, Tile->Handle());
  // A part without width gives no distance to step by, so the call must return without painting.
  // Opaque tiles here would turn (39, 39) into pure lime and fail the last check.
  kxGpTilePartEx(C->Handle(), TRect(0, 0, 40, 40), TRect(0, 0, 0, 16), 255, Tile->Handle());
  C->EndPaint();
  EXPECT_NE(Target->Canvas()->Pixels(39, 39), clWhite);
  EXPECT_NE(Target->Canvas()->Pixels(39, 39), clLime);
  Tile->Free();
  Image->Free();
}

} // namespace
