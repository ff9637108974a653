/*
 * Checks the skin compiler at three levels: ComposeImage on tiny masks and pictures, CompileSkin
 * and SaveSkin on whole skins, and RunSkinCompiler with command-line arguments. Apart from the
 * built-in skin, a test writes its input into a temporary directory, runs the compiler in this
 * process and compares exact pixels, bytes or messages. The larger tests rest on byte equality:
 * compiling again, or loading a compiled skin and saving it, must give the first result back.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/gdi/PngFile.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/Streams.h"
#include "tests/support/TestSupport.h"
#include "tools/kavrin-skinc/SkinBuilder.h"
#include "tools/kavrin-skinc/SkinCompilerMain.h"
#include "ui/skins/kxSkinsCore.h"

namespace skinc {
namespace {

// Four values make a pixel (red, green, blue, alpha), row after row. Values must lie in 0 to 255,
// because the cast wraps a larger one: 256 becomes 0.
std::vector<std::uint8_t> Pixels(std::initializer_list<int> AValues) {
  std::vector<std::uint8_t> R;
  for (int V : AValues)
    R.push_back(static_cast<std::uint8_t>(V));
  return R;
}

// In the mask, red is the share of the fill, green that of the line and blue that of the mark,
// while alpha is the coverage.
TEST(SkinCompiler, PaintsEveryFrameOfAMaskOnceForEachState) {
  const std::string Dir = kxtest::MakeTempDir("skinc_mask");
  // Two frames of 1 x 3: fill, line, and a pixel half fill and half line; a half-covered mark, then
  // nothing.
  ASSERT_TRUE(kxgdi::WritePng(Dir + "/m.png", 2, 3, Pixels({255, 0,   0, 255, /**/ 0, 0, 255, 128, //
                                                            0,   255, 0, 255, /**/ 0, 0, 0,   0,   //
                                                            128, 127, 0, 255, /**/ 0, 0, 0,   0})));
  ImageDesc I;
  I.Sources = {Dir + "/m.png"};
  I.Mask = true;
  I.Count = 2;
  // Bit 0 asks for the state painted with Paints[0], bit 1 for the one painted with Paints[1].
  I.States = 0b11;                                                 // Normal, Hot
  I.Paints[0] = PaintDesc{0x302010, 0x605040, 0x0000FF, 0x00FF00}; // colours are 0x00BBGGRR
  I.Paints[1] = PaintDesc{0xFFFFFF, 0xFFFFFF, kColorNone, 0xFF0000};
  // Bottom pixel of image 0, normal: the fill has reached its end colour 0x40, 0x50, 0x60, and the
  // shares are 128 and 127. Red is (64 * 128 + 255 * 127) / 255 = 159, green 80 * 128 / 255 = 40,
  // blue 96 * 128 / 255 = 48. In the hot state the line has no colour, so white stays with alpha
  // 128.
  Picture P = ComposeImage(I);
  ASSERT_EQ(4, P.Width); // image 0 normal, image 0 hot, image 1 normal, image 1 hot
  ASSERT_EQ(3, P.Height);
  // Worked by hand: the fill runs from top to bottom of the frame; roles mix by their share; a role
  // without a colour takes its share out of the alpha.
  EXPECT_EQ(
      Pixels({0x10, 0x20, 0x30, 255, /**/ 255, 255, 255, 255, /**/ 0, 255, 0, 128, /**/ 0, 0, 255, 128, //
              255,  0,    0,    255, /**/ 0,   0,   0,   0,   /**/ 0, 0,   0, 0,   /**/ 0, 0, 0,   0,   //
              159,  40,   48,   255, /**/ 255, 255, 255, 128, /**/ 0, 0,   0, 0,   /**/ 0, 0, 0,   0}),
      P.Rgba);
}

// The bytes count up through a.png and b.png, so the result shows which picture and row each came
// from. c.png is one row taller, for the mismatch in size.
TEST(SkinCompiler, JoinsPicturesAndRefusesSizesThatDoNotFit) {
  const std::string Dir = kxtest::MakeTempDir("skinc_join");
  ASSERT_TRUE(kxgdi::WritePng(Dir + "/a.png", 1, 2, Pixels({1, 2, 3, 4, 5, 6, 7, 8})));
  ASSERT_TRUE(kxgdi::WritePng(Dir + "/b.png", 1, 2, Pixels({9, 10, 11, 12, 13, 14, 15, 16})));
  ASSERT_TRUE(kxgdi::WritePng(Dir + "/c.png", 1, 3, Pixels({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})));
  ImageDesc I;
  // The file and line that open the error messages, as in "s.kxskin:7:".
  I.Where = {"s.kxskin", 7};
  I.Sources = {Dir + "/a.png", Dir + "/b.png"};
  Picture P = ComposeImage(I);
  EXPECT_EQ(2, P.Width);
  // Side by side the rows interleave: 1 to 4 from a.png, then 9 to 12 from b.png, then the second
  // row of each.
  EXPECT_EQ(Pixels({1, 2, 3, 4, 9, 10, 11, 12, 5, 6, 7, 8, 13, 14, 15, 16}), P.Rgba);
  // Layout 1 stacks the pictures, so the bytes of b.png follow those of a.png unbroken.
  I.Layout = 1;
  P = ComposeImage(I);
  EXPECT_EQ(1, P.Width);
  EXPECT_EQ(Pixels({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}), P.Rgba);

  struct Case {
    std::vector<std::string> Sources;
    bool Mask;
    int Layout;
    int Count;
    const char* Error;
  };
  // In the second case Layout 1 makes the height the length to divide, and 2 pixels cannot be
  // shared among 3 frames.
  const Case kCases[] = {
      {{Dir + "/a.png", Dir + "/c.png"}, false, 0, 1, "s.kxskin:7: the pictures of an image differ in size"},
      {{Dir + "/a.png"}, true, 1, 3, "s.kxskin:7: a mask 2 pixels long does not divide into 3 frames"},
      {{Dir + "/missing.png"}, false, 0, 1, "s.kxskin:7: cannot read the PNG file"},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Error);
    ImageDesc E;
    E.Where = {"s.kxskin", 7};
    E.Sources = C.Sources;
    E.Mask = C.Mask;
    E.Layout = C.Layout;
    E.Count = C.Count;
    E.Paints[0] = PaintDesc{};
    try {
      ComposeImage(E);
      // Reached when ComposeImage throws nothing. The failure is not fatal, so the remaining cases
      // still run.
      ADD_FAILURE() << "no error";
    } catch (const DescriptionError& X) {
      // Position 0 means that the message starts with the expected text; more may follow.
      EXPECT_EQ(0u, std::string(X.what()).find(C.Error)) << X.what();
    }
  }
}

// A tiny skin: one masked image, a gradient, borders, an alternate image and a property of each class.
const char kTinySkin[] =
    "skin \"Tiny\"\ndisplay \"Tiny Skin\"\ncategory \"Test Skins\"\nnotes \"Gr\xC3\xBCn\"\n"
    "var face = #E0E8F0\n"
    "color ContentColor = $face\n"
    "property String Author = \"us\"\n"
    "group \"Common\" {\n"
    "  property Rect Padding = 1 2 3 4\n"
    "  property Size Grip = 5 6\n"
    "  property Boolean Flat = true\n"
    "  property WideString Title = \"T\"\n"
    "  element \"Button\" {\n"
    "    color $face; alpha 200; textcolor #000000; contentoffset 1 1 1 1; minsize 8 8\n"
    "    borders #102030 1\n"
    "    image { mask \"m.png\"; states Normal Hot; margins 1 1 1 1; paint Normal fill $face line #000000\n"
    "            paint Hot fill #FFFFFF line #0000FF }\n"
    "    glyph { gradient #000000 #FFFFFF vertical }\n"
    "    property Integer Indent = 2\n"
    "    property Color TextColorHot = #FF0000\n"
    "    property AlternateImage AlternateImage1Hot { gradient #FFFFFF #000000 vertical; inner #FF0000 2 }\n"
    "  }\n"
    "}\n";

// Three routes must agree on the bytes: the command line, a direct CompileSkin, and SaveSkin after
// a load.
TEST(SkinCompiler, GivesTheSameBytesEveryTimeAndALoadedSkinSavesThemAgain) {
  kxSkinsCoreInitialize();
  const std::string Dir = kxtest::MakeTempDir("skinc_tiny");
  ASSERT_TRUE(kxgdi::WritePng(Dir + "/m.png", 2, 2,
                              Pixels({255, 0, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 128, 127, 0, 200})));
  kxtest::WriteFileBytes(Dir + "/tiny.kxskin", kTinySkin);
  std::ostringstream Out, Err;
  ASSERT_EQ(0, RunSkinCompiler({"-o", Dir + "/tiny.skin", "-d", Dir + "/tiny.skin.d", Dir + "/tiny.kxskin"},
                               Out, Err))
      << Err.str();
  const std::string Bytes = kxtest::ReadFileBytes(Dir + "/tiny.skin");
  // The dependency file is a make rule: the skin depends on the description and on the mask it
  // names, whose relative name is taken from the description's directory.
  EXPECT_EQ(Dir + "/tiny.skin: \\\n  " + Dir + "/tiny.kxskin \\\n  " + Dir + "/m.png\n",
            kxtest::ReadFileBytes(Dir + "/tiny.skin.d"));
  std::vector<std::uint8_t> Again = CompileSkin(ParseDescriptionFile(Dir + "/tiny.kxskin"));
  EXPECT_EQ(Bytes, std::string(Again.begin(), Again.end()));

  TOwned<TkxSkin> Skin = MakeOwned<TkxSkin>(String(u"Other"));
  TOwned<TMemoryStream> S = MakeOwned<TMemoryStream>();
  S->Write(Bytes.data(), static_cast<Integer>(Bytes.size()));
  // Writing leaves the position at the end; without the rewind the load would start behind the
  // data.
  S->SetPosition(0);
  Skin->LoadFromStream(S.get());
  // The skin was created as "Other", so this name comes from the stream.
  EXPECT_EQ(u"Tiny", Skin->GetName());
  EXPECT_EQ(u"Gr\u00FCn", Skin->Details()->Notes());
  TkxSkinElement* Button = Skin->GetGroupByName(u"Common")->GetElementByName(u"Button");
  // Fatal on failure, because the lines below dereference Button.
  ASSERT_NE(nullptr, Button);
  EXPECT_EQ(200, Button->Alpha());
  EXPECT_EQ(TSize(2, 2), Button->Image()->Size()); // a 2 x 2 mask painted for two states side by side
  std::vector<std::uint8_t> Resaved = SaveSkin(Skin.get());
  EXPECT_EQ(Bytes, std::string(Resaved.begin(), Resaved.end()));
}

// A built-in skin, with its template, styles, copies and mixed colours: compiled twice, and by the build,
// the same bytes.
TEST(SkinCompiler, GivesABuiltInSkinTheSameBytesEveryTime) {
  const std::string Foggy = kxtest::SourcePath("resources/skins/kxskins/Foggy.kxskin");
  const std::vector<std::uint8_t> First = CompileSkin(ParseDescriptionFile(Foggy));
  const std::vector<std::uint8_t> Second = CompileSkin(ParseDescriptionFile(Foggy));
  // Two empty results would also be equal, so the size is checked as well.
  EXPECT_GT(First.size(), 1000u);
  // Compared inside EXPECT_TRUE, so a mismatch does not print the two arrays.
  EXPECT_TRUE(First == Second);
  // The stream that the build compiled in a process of its own, where this tree has built it.
  const std::string Built = kxtest::TestBuildDir() + "/kxskins/Foggy.skin";
  if (std::ifstream(Built).good()) {
    const std::string Bytes = kxtest::ReadFileBytes(Built);
    EXPECT_TRUE(std::string(First.begin(), First.end()) == Bytes) << Built;
  }
}

TEST(SkinCompiler, CommandLineAnswersHelpMistakesAndDescriptionErrors) {
  const std::string Dir = kxtest::MakeTempDir("skinc_cli");
  kxtest::WriteFileBytes(Dir + "/bad.kxskin", "skin \"Bad\"\ngroup \"G\" { element \"E\" { alpha x } }\n");
  struct Case {
    std::vector<std::string> Args;
    int Status;
    const char* Out; // the start of what goes to the standard output
    const char* Err; // a part of what goes to the error output
  };
  const Case kCases[] = {
      {{"--help"}, 0, "Usage: kavrin-skinc [options] DESCRIPTION\n", ""},
      {{"-h"}, 0, "Usage: kavrin-skinc", ""},
      {{"--frobnicate", "x.kxskin"}, 2, "", "kavrin-skinc: unknown option --frobnicate\nUsage: kavrin-skinc"},
      {{}, 2, "", "Usage: kavrin-skinc"},
      {{"x.kxskin"}, 2, "", "Usage: kavrin-skinc"},
      {{"-o"}, 2, "", "Usage: kavrin-skinc"},
      {{"-o", Dir + "/out.skin", Dir + "/bad.kxskin"},
       1,
       "",
       "/bad.kxskin:2: expected a number before 'x'\n"},
      {{"--check", Dir + "/none.kxskin"}, 1, "", "/none.kxskin:0: cannot read"},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Args.empty() ? std::string("(no arguments)") : C.Args[0]);
    std::ostringstream Out, Err;
    EXPECT_EQ(C.Status, RunSkinCompiler(C.Args, Out, Err));
    // An empty expected text is found at position 0 of any output, so the failing cases need the
    // stricter check below.
    EXPECT_EQ(0u, Out.str().find(C.Out)) << Out.str();
    EXPECT_NE(std::string::npos, Err.str().find(C.Err)) << Err.str();
    if (C.Status != 0) {
      EXPECT_EQ("", Out.str());
    }
  }
  // The failed compile with -o must leave no output file behind.
  EXPECT_FALSE(std::ifstream(Dir + "/out.skin").good());
}

} // namespace
} // namespace skinc
