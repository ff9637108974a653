// The binding of the 2-D graphics library: availability on machines without it or with an incomplete
// one, start-up and shut-down pairing, codec look-up by MIME type, the error text and the wrapper base's
// allocator.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ui/foundation/kxGDIPlusAPI.h"

namespace {

// A library found by name that can be missing, lack one entry point, or refuse to start; it counts
// start-ups and shut-downs.
class TFakeLibrary : public IkxGdiPlusLibrary {
 public:
  bool Missing = false;
  std::string MissingEntry;
  bool FailStartup = false;
  int Loads = 0, Frees = 0;
  static int Startups, Shutdowns;
  static bool StartupFails;

  void* Load() override {
    ++Loads;
    return Missing ? nullptr : this;
  }
  void* GetProcAddress(void* AModule, const char* AName) override {
    if (AName == MissingEntry) return nullptr;
    if (std::strcmp(AName, "GdiplusStartup") == 0) return reinterpret_cast<void*>(&Startup);
    if (std::strcmp(AName, "GdiplusShutdown") == 0) return reinterpret_cast<void*>(&Shutdown);
    return kxBuiltInGdiPlusLibrary()->GetProcAddress(AModule, AName);
  }
  void Free(void*) override { ++Frees; }

  static GpStatus Startup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput* output) {
    ++Startups;
    if (StartupFails) return GenericError;
    return ::GdiplusStartup(token, input, output);
  }
  static void Shutdown(ULONG_PTR token) {
    ++Shutdowns;
    ::GdiplusShutdown(token);
  }
};
int TFakeLibrary::Startups = 0;
int TFakeLibrary::Shutdowns = 0;
bool TFakeLibrary::StartupFails = false;

class GdiPlusBinding : public ::testing::Test {
 protected:
  void SetUp() override {
    TFakeLibrary::Startups = TFakeLibrary::Shutdowns = 0;
    TFakeLibrary::StartupFails = false;
  }
  void TearDown() override {
    kxSetGdiPlusLibrary(nullptr);
    TFakeLibrary::StartupFails = false;
  }
  TFakeLibrary Library;
};

TEST_F(GdiPlusBinding, BuiltInLibraryIsPresentAndBound) {
  ASSERT_TRUE(CheckGdiPlus());
  EXPECT_NE(kxGdiPlusEntryPoints().GdipDrawImageRectI, nullptr);
  EXPECT_NE(kxGdiPlusEntryPoints().GdipDeleteFontFamily, nullptr);
}

TEST_F(GdiPlusBinding, MissingLibraryIsRetriedSilentlyOnEveryCheck) {
  Library.Missing = true;
  kxSetGdiPlusLibrary(&Library);
  EXPECT_FALSE(CheckGdiPlus());
  EXPECT_FALSE(CheckGdiPlus(false));
  EXPECT_EQ(Library.Loads, 2);
  EXPECT_EQ(TFakeLibrary::Startups, 0);
}

// A late entry point missing: the library is absent although it loaded; its start-up is tried once per
// check and shut down again each time, and the module is let go.
TEST_F(GdiPlusBinding, LateMissingEntryStartsOnceAndShutsDownEachCheck) {
  Library.MissingEntry = "GdipDeleteFontFamily";
  kxSetGdiPlusLibrary(&Library);
  EXPECT_FALSE(CheckGdiPlus());
  EXPECT_EQ(TFakeLibrary::Startups, 1);
  EXPECT_EQ(TFakeLibrary::Shutdowns, 1);
  EXPECT_EQ(Library.Frees, 1);
  EXPECT_FALSE(CheckGdiPlus());
  EXPECT_EQ(TFakeLibrary::Startups, 2);
  EXPECT_EQ(TFakeLibrary::Shutdowns, 2);
  EXPECT_EQ(kxGdiPlusEntryPoints().GdipAlloc, nullptr);
}

TEST_F(GdiPlusBinding, FailedStartupCountsAsAbsentAndUnloadPairsStartup) {
  TFakeLibrary::StartupFails = true;
  kxSetGdiPlusLibrary(&Library);
  EXPECT_FALSE(CheckGdiPlus());
  EXPECT_EQ(TFakeLibrary::Shutdowns, 0);

  TFakeLibrary::StartupFails = false;
  EXPECT_TRUE(CheckGdiPlus());
  EXPECT_TRUE(CheckGdiPlus());
  EXPECT_EQ(TFakeLibrary::Startups, 2);
  GdiPlusUnload();
  EXPECT_EQ(TFakeLibrary::Shutdowns, 1);
}

TEST_F(GdiPlusBinding, CodecLookupIgnoresCaseAndKeepsValidIdentifiers) {
  CLSID Id{};
  ASSERT_EQ(GetEncoderID(u"IMAGE/PNG", Id), Ok);
  EXPECT_TRUE(IsCodecIDValid(Id));
  CLSID Unknown{};
  EXPECT_EQ(GetDecoderID(u"image/x-unknown", Unknown), GenericError);
  EXPECT_FALSE(IsCodecIDValid(Unknown));

  // A valid identifier is taken as it is, whatever the library would say.
  CLSID Held = {0x1234, 0, 0, {}};
  EXPECT_EQ(CheckEncoder(u"image/x-unknown", Held), Ok);
  EXPECT_EQ(Held.Data1, 0x1234u);
  CheckOptionalDecoder(u"image/x-unknown", Unknown);
  EXPECT_FALSE(IsCodecIDValid(Unknown));

  CheckImageCodecs();
  EXPECT_TRUE(IsCodecIDValid(PNGEncoder));
  EXPECT_TRUE(IsCodecIDValid(GIFDecoder));
  EXPECT_TRUE(IsCodecIDValid(JPEGEncoder));
  EXPECT_FALSE(IsCodecIDValid(TIFFDecoder));
  EXPECT_FALSE(IsCodecIDValid(EMFDecoder));
}

TEST_F(GdiPlusBinding, CodecLookupWithoutLibraryFindsNothing) {
  Library.Missing = true;
  kxSetGdiPlusLibrary(&Library);
  CLSID Id{};
  EXPECT_EQ(GetEncoderID(u"image/png", Id), GenericError);
}

TEST_F(GdiPlusBinding, GdipCheckRaisesWithStatusText) {
  EXPECT_NO_THROW(GdipCheck(Ok));
  try {
    GdipCheck(InvalidParameter);
    FAIL();
  } catch (EkxGdipException& E) {
    EXPECT_EQ(E.Status(), InvalidParameter);
    EXPECT_EQ(E.Message(), u"Invalid operation in GDI+ (Code: 2)");
  }
}

TEST_F(GdiPlusBinding, CreateBitmapIsPremultipliedAndTransparent) {
  ASSERT_TRUE(CheckGdiPlus());
  GpBitmap* B = kxGpCreateBitmap(TRect(2, 3, 7, 5));
  UINT W = 0, H = 0;
  PixelFormat F = 0;
  GdipGetImageWidth(B, &W);
  GdipGetImageHeight(B, &H);
  GdipGetImagePixelFormat(B, &F);
  ARGB Pixel = 1;
  GdipBitmapGetPixel(B, 0, 0, &Pixel);
  GdipDisposeImage(B);
  EXPECT_EQ(W, 5u);
  EXPECT_EQ(H, 2u);
  EXPECT_EQ(F, PixelFormat32bppPARGB);
  EXPECT_EQ(Pixel, 0u);
}

class TGpThing : public TkxGpBase {
  KX_CLASS(TGpThing, TkxGpBase)
};

// An object made while the library was absent goes back to the ordinary allocator even when the library
// has come since (the sanitizer reports a mismatch otherwise).
TEST_F(GdiPlusBinding, WrapperMemoryGoesBackWhereItCameFrom) {
  Library.Missing = true;
  kxSetGdiPlusLibrary(&Library);
  ASSERT_FALSE(CheckGdiPlus());
  TGpThing* Before = New<TGpThing>();
  kxSetGdiPlusLibrary(nullptr);
  ASSERT_TRUE(CheckGdiPlus());
  TGpThing* After = New<TGpThing>();
  EXPECT_FALSE(Before->IsGpUsed());
  EXPECT_TRUE(After->IsGpUsed());
  Before->Free();
  After->Free();
}

} // namespace
