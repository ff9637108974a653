// The look-and-feel images: each has the size and frame layout its painter cuts it by, and the script
// that draws them gives the same bytes again.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/gdi/BmpCodec.h"
#include "platform/gdi/PngFile.h"
#include "tests/support/TestSupport.h"

namespace {

// Table-driven checks over the files of one directory. The first test decodes the PNGs of one
// table and cuts them into frames, the second decodes the bitmaps of the other and sorts their
// pixels by colour, and the third runs the Python script into a temporary directory and compares
// its output for the names in both tables. A file that stands in neither table is not checked, so
// a new image needs its entry here.
const std::string kSkins = kxtest::SourcePath("resources/skins/");

// The test divides Height by Frames as integers, so Height has to be a multiple of Frames:
// gxBackButton.png, 120 high with 4 frames, gives frames 30 high.
struct TImageCase {
  const char* File;
  int Width;
  int Height;
  int Frames; // stacked vertically, each Height / Frames high
};

const TImageCase kPngs[] = {
    {"gxBackButton.png", 30, 120, 4},
    {"gxClockFace.png", 130, 130, 1},
    {"gxClockGlass.png", 130, 130, 1},
    {"gxFixedGroupIndicator.png", 22, 16, 1},
    {"kxMapPushpin.png", 35, 44, 1},
    {"kxNavigationBarCustomizationButton.png", 38, 32, 1},
    {"gxRatingControlIndicator.png", 15, 48, 3},
    {"kxSearchButtonGlyph.png", 11, 44, 4},
    {"gxCommandLinkGlyph.png", 20, 40, 2},
    {"gxLookAndFeelStyleIconFlat_16.png", 16, 16, 1},
    {"gxLookAndFeelStyleIconFlat_48.png", 48, 48, 1},
    {"gxLookAndFeelStyleIconNative_16.png", 16, 16, 1},
    {"gxLookAndFeelStyleIconNative_48.png", 48, 48, 1},
    {"gxLookAndFeelStyleIconOffice11_16.png", 16, 16, 1},
    {"gxLookAndFeelStyleIconOffice11_48.png", 48, 48, 1},
    {"gxLookAndFeelStyleIconStandard_16.png", 16, 16, 1},
    {"gxLookAndFeelStyleIconStandard_48.png", 48, 48, 1},
    {"gxLookAndFeelStyleIconUltraFlat_16.png", 16, 16, 1},
    {"gxLookAndFeelStyleIconUltraFlat_48.png", 48, 48, 1},
    {"kxDefaultSkinIconSmall.png", 16, 16, 1},
    {"kxDefaultSkinIconLarge.png", 48, 48, 1},
};

const char* const kIndicators[] = {"gxArrowBitmap.bmp",       "gxEditBitmap.bmp",       "gxInsertBitmap.bmp",
                                   "gxMultiDotBitmap.bmp",    "gxMultiArrowBitmap.bmp", "gxFilterBitmap.bmp",
                                   "gxSortBySummaryValue.bmp"};

// Copies one frame out of the whole image. Full-width rows stacked vertically make a frame one
// unbroken run of bytes, 4 to a pixel: at 30 by 30 a frame is 3600 bytes, and frame 2 starts at
// byte 7200. Index must be below the frame count.
std::vector<std::uint8_t> Frame(const std::vector<std::uint8_t>& Rgba, int Width, int FrameHeight,
                                int Index) {
  auto First = Rgba.begin() + std::ptrdiff_t(Index) * Width * FrameHeight * 4;
  return {First, First + std::ptrdiff_t(Width) * FrameHeight * 4};
}

TEST(SkinImages, PngsHaveTheirSizeAndDistinctDrawnFramesOnAClearBackground) {
  for (const TImageCase& Case : kPngs) {
    SCOPED_TRACE(Case.File);
    int Width = 0, Height = 0;
    std::vector<std::uint8_t> Rgba;
    ASSERT_TRUE(kxgdi::ReadPng(kSkins + Case.File, Width, Height, Rgba));
    EXPECT_EQ(Width, Case.Width);
    // A wrong height ends the test, because the frames below are cut from it; a wrong width is
    // only reported, and the cutting goes on with the width that was read.
    ASSERT_EQ(Height, Case.Height);
    const int FrameHeight = Height / Case.Frames;
    for (int I = 0; I < Case.Frames; ++I) {
      SCOPED_TRACE(I);
      const auto Pixels = Frame(Rgba, Width, FrameHeight, I);
      // The corners show whatever the image is drawn on; something opaque is drawn inside, except on the
      // glass, a translucent overlay throughout.
      EXPECT_EQ(Pixels[3], 0);
      // The last byte of the frame is the alpha of its bottom right pixel, as byte 3 is that of
      // the top left one.
      EXPECT_EQ(Pixels[std::size_t(Width) * FrameHeight * 4 - 1], 0);
      bool Opaque = false;
      for (std::size_t P = 3; P < Pixels.size(); P += 4)
        Opaque = Opaque || Pixels[P] == 255;
      // Checked both ways: the glass must not have a single pixel of alpha 255, and every other
      // frame needs at least one.
      EXPECT_EQ(Opaque, std::string(Case.File) != "gxClockGlass.png");
      // Each frame is one look of its own: no two frames alike.
      for (int J = 0; J < I; ++J)
        EXPECT_NE(Pixels, Frame(Rgba, Width, FrameHeight, J)) << "same as frame " << J;
    }
  }
}

TEST(SkinImages, IndicatorsAreBlackGlyphsOnTransparentWhite) {
  for (const char* File : kIndicators) {
    SCOPED_TRACE(File);
    const std::string Bytes = kxtest::ReadFileBytes(kSkins + File);
    kxgdi::TDibImage Image;
    ASSERT_EQ(kxgdi::ReadBmpFile(reinterpret_cast<const BYTE*>(Bytes.data()), Bytes.size(), Image),
              kxgdi::TBmpResult::Ok);
    EXPECT_EQ(Image.Width, 8);
    EXPECT_EQ(Image.Height, 9);
    int Black = 0, Other = 0;
    for (DWORD Pixel : Image.Pixels) {
      // The mask drops the top byte, so only the three colour bytes decide how a pixel is counted.
      const DWORD Rgb = Pixel & 0xFFFFFF;
      if (Rgb == 0)
        ++Black;
      else if (Rgb != 0xFFFFFF)
        ++Other;
    }
    // Without this an entirely white image would pass.
    EXPECT_GT(Black, 0);
    EXPECT_EQ(Other, 0);
    EXPECT_EQ(Image.Pixels[0] & 0xFFFFFF, 0xFFFFFFu); // the list's transparent colour at the corner
  }
}

TEST(SkinImages, TheScriptDrawsTheCommittedBytesAgain) {
  const std::string Out = kxtest::MakeTempDir("skins");
  const std::string Command = "/usr/bin/python3 '" + kSkins + "make_skin_images.py' '" + Out + "'";
  // A script that fails ends the test here, before its output is compared.
  ASSERT_EQ(std::system(Command.c_str()), 0) << Command;
  std::vector<std::string> Files;
  for (const TImageCase& Case : kPngs)
    Files.push_back(Case.File);
  for (const char* File : kIndicators)
    Files.push_back(File);
  for (const std::string& File : Files) {
    SCOPED_TRACE(File);
    // Comparing inside EXPECT_TRUE keeps the raw bytes out of a failure message; the trace names
    // the file.
    EXPECT_TRUE(kxtest::ReadFileBytes(Out + "/" + File) == kxtest::ReadFileBytes(kSkins + File));
  }
}

} // namespace
