/*
 * Checks the skin description parser on its parsed result and on its error messages. The first
 * test writes a skin and the template it includes to a temporary directory, parses them from disk,
 * and follows values through variables, styles, copies and later overrides. The second parses
 * short broken texts from memory, each expected to stop with a DescriptionError that starts with
 * file and line. The third checks that an error inside an include is placed in the included file.
 */
#include "tools/kavrin-skinc/SkinDescription.h"

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

namespace skinc {
namespace {

// A template that a skin includes after setting its palette, then changes.
const char kTemplate[] =
    "var hot = mix($face #FFFFFF 50)\n"
    "style flat { color $face; borders $line 2 }\n"
    "style states { states Normal Hot Pressed; stretch noresize }\n"
    "color ContentColor = $face\n"
    "group \"Common\" {\n"
    "  property Integer Indent = 3\n"
    "  element \"Button\" {\n"
    "    use flat\n"
    "    textcolor #102030\n"
    "    contentoffset 1 2 3 4\n"
    "    image {\n"
    "      mask \"a.png\" \"b.png\"\n"
    "      count 2\n"
    "      use states\n"
    "      margins 4 4 4 4\n"
    "      paint Normal fill $face $hot line $line\n"
    "      paint Hot Pressed mark #FF0000\n"
    "    }\n"
    "    property AlternateImage AlternateImage1Hot { gradient $hot none vertical; border top $line 3 }\n"
    "  }\n"
    "  element \"Header\" { like \"Button\"; minsize 5 6 }\n"
    "}\n";

// The order matters: face and line are set before the include because the template reads $face and
// $line. ContentColor and the Button block come after it, so they change what the template has
// already defined.
const char kSkin[] = "skin \"Misty\"   # the stream name\n"
                     "display \"Misty Skin\"; category \"Standard Skins\"\n"
                     "var face = #204060\n"
                     "var line = default\n"
                     "include \"parts/template.kxskt\"\n"
                     "color ContentColor = none\n"
                     "group \"Common\" {\n"
                     "  element \"Button\" { alpha 128; border left #000000 }\n"
                     "  property Boolean Flat = true\n"
                     "}\n";

TEST(SkinDescription, ReadsPaletteTemplateStylesAndChanges) {
  const std::string Dir = kxtest::MakeTempDir("skindesc");
  // The template is written below parts, so that directory has to exist first.
  kxtest::MakeTempDir("skindesc/parts");
  kxtest::WriteFileBytes(Dir + "/parts/template.kxskt", kTemplate);
  kxtest::WriteFileBytes(Dir + "/misty.kxskin", kSkin);
  SkinDesc S = ParseDescriptionFile(Dir + "/misty.kxskin");

  EXPECT_EQ("Misty", S.Name);
  EXPECT_EQ("Misty Skin", S.DisplayName);
  EXPECT_EQ("Standard Skins", S.GroupName);
  // Image paths resolve against the file that names them, so a.png lands under parts and not
  // beside the skin. Neither image is created here, so parsing records the paths without needing
  // the files.
  EXPECT_EQ((std::vector<std::string>{Dir + "/misty.kxskin", Dir + "/parts/template.kxskt",
                                      Dir + "/parts/a.png", Dir + "/parts/b.png"}),
            S.Files);
  // The later colour of the same name replaces the template's.
  ASSERT_EQ(1u, S.Colors.size());
  EXPECT_EQ(kColorNone, static_cast<std::uint32_t>(S.Colors[0].Int));

  ASSERT_EQ(1u, S.Groups.size());
  const GroupDesc& G = S.Groups[0];
  // Reopening group "Common" in the skin extends the template's group instead of adding a second
  // one, so Indent comes first and Flat follows.
  ASSERT_EQ(2u, G.Properties.size());
  EXPECT_EQ(PropertyKind::Integer, G.Properties[0].Kind);
  EXPECT_EQ(3, G.Properties[0].Int);
  EXPECT_EQ(PropertyKind::Boolean, G.Properties[1].Kind);
  EXPECT_EQ(1, G.Properties[1].Int);

  ASSERT_EQ(2u, G.Elements.size());
  const ElementDesc& B = G.Elements[0];
  EXPECT_EQ("Button", B.Name);
  EXPECT_EQ(0x604020u, B.Color); // #204060 as 0x00BBGGRR
  EXPECT_EQ(128, B.Alpha);
  EXPECT_EQ(0x302010u, B.TextColor);
  EXPECT_EQ((std::array<int, 4>{1, 2, 3, 4}), B.ContentOffset);
  // The style gave all four sides $line and width 2. The skin's "border left #000000" then
  // replaces index 0 only, and since it states no width, that side gets 1.
  EXPECT_EQ((std::array<std::uint32_t, 4>{0, kColorDefault, kColorDefault, kColorDefault}), B.Borders.Color);
  EXPECT_EQ((std::array<int, 4>{1, 2, 2, 2}), B.Borders.Thin);
  EXPECT_TRUE(B.Image.Mask);
  EXPECT_EQ(2, B.Image.Count);
  // Normal, Hot and Pressed occupy bits 0, 1 and 2, the same positions that index Paints below.
  EXPECT_EQ(0b111, B.Image.States);
  EXPECT_EQ(2, B.Image.Stretch);
  ASSERT_TRUE(B.Image.Paints[0]);
  EXPECT_EQ(0x604020u, B.Image.Paints[0]->FillTop);
  // For red, (0x20 + 0xFF) / 2 = 143.5, which rounds up to 0x90; green gives 0xA0 and blue 0xB0,
  // stored with blue highest.
  EXPECT_EQ(0xB0A090u, B.Image.Paints[0]->FillBottom); // halfway to white, worked by hand
  // One paint statement named both Hot and Pressed, so Pressed has its own entry. It sets a mark
  // but no fill, which leaves the fill at kColorNone.
  ASSERT_TRUE(B.Image.Paints[2]);
  EXPECT_EQ(0x0000FFu, B.Image.Paints[2]->Mark);
  EXPECT_EQ(kColorNone, B.Image.Paints[2]->FillTop);
  EXPECT_FALSE(B.Image.Paints[3]);
  ASSERT_EQ(1u, B.Properties.size());
  EXPECT_EQ(PropertyKind::AlternateImage, B.Properties[0].Kind);
  EXPECT_EQ(1, B.Properties[0].Alternate.GradientMode);
  EXPECT_EQ(0xB0A090u, B.Properties[0].Alternate.GradientBegin);
  EXPECT_EQ(kColorDefault, B.Properties[0].Alternate.Borders.Color[1]);
  EXPECT_EQ(3, B.Properties[0].Alternate.Borders.Thin[1]);

  // "like" copied the button as the template left it, before the skin changed it.
  const ElementDesc& H = G.Elements[1];
  EXPECT_EQ("Header", H.Name);
  // 255 is the alpha of an element that never sets one; the 128 given to Button later must not
  // reach Header.
  EXPECT_EQ(255, H.Alpha);
  EXPECT_EQ((std::array<int, 2>{5, 6}), H.MinSize);
  EXPECT_EQ(B.Image.Sources, H.Image.Sources);
}

TEST(SkinDescription, AnErrorNamesFileAndLine) {
  struct Case {
    const char* Text;
    const char* Error;
  };
  const Case kCases[] = {
      {"skin \"A\"\nfrobnicate 1\n", "t.kxskin:2: unknown statement 'frobnicate'"},
      {"skin \"A\"\ncolor X = $nothing\n", "t.kxskin:2: unknown variable $nothing"},
      {"skin \"A\"\ncolor X = #12345\n", "t.kxskin:2: expected a colour at the end of the line"},
      {"skin \"A\"\nvar a = mix(#000000 #FFFFFF 101)\n", "t.kxskin:2: the number 101 is outside 0..100"},
      {"skin \"A\"\ngroup \"G\" {\n  element \"E\" {\n    alpha 3\n", "t.kxskin:5: missing '}'"},
      {"skin \"A\"\ngroup \"G\" {\n element \"E\" { image { states Normal Glowing } }\n}\n",
       "t.kxskin:3: unknown state 'Glowing'"},
      {"skin \"A\"\ngroup \"G\" {\n element \"E\" { alpha 300 }\n}\n",
       "t.kxskin:3: the number 300 is outside 0..255"},
      {"skin \"A\"\ngroup \"G\" {\n element \"E\" { use missing }\n}\n",
       "t.kxskin:3: unknown style 'missing'"},
      {"skin \"A\"\ngroup \"G\" {\n element \"E\" { like \"F\" }\n}\n", "t.kxskin:3: unknown element \"F\""},
      {"skin \"A\"\nproperty Float X = 1\n", "t.kxskin:2: unknown property class 'Float'"},
      {"skin \"A\"\nproperty Integer X = 12abc\n", "t.kxskin:2: expected a number before '12abc'"},
      {"skin \"A\"\nnotes \"open\n", "t.kxskin:2: unterminated string"},
      {"skin \"A\"\ninclude \"nowhere.kxskt\"\n", "t.kxskin:2: cannot read \"./nowhere.kxskt\""},
      {"skin \"A\"\ngroup \"G\" {\n element \"E\" {\n  image {\n   mask \"m.png\"\n   states Normal Hot\n"
       "   paint Hot mark #000000\n  }\n }\n}\n",
       "t.kxskin:4: no paint for the state Normal of a mask"},
      {"display \"A\"\n", "t.kxskin:1: the description names no skin"},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Text);
    try {
      ParseDescriptionText(C.Text, "t.kxskin", ".");
      // Non-fatal, so the remaining cases still run; the trace above tells which text was
      // accepted.
      ADD_FAILURE() << "no error";
    } catch (const DescriptionError& E) {
      // Only the start is compared, so a message may carry more detail after the expected text,
      // while a shorter one still fails.
      EXPECT_EQ(std::string(C.Error), std::string(E.what()).substr(0, std::string(C.Error).size()));
    }
  }
}

TEST(SkinDescription, AnErrorInAnIncludedFileNamesThatFile) {
  const std::string Dir = kxtest::MakeTempDir("skindesc_include");
  kxtest::WriteFileBytes(Dir + "/t.kxskt", "\n\ngroup \"G\" { element \"E\" { glow 1 } }\n");
  kxtest::WriteFileBytes(Dir + "/s.kxskin", "skin \"S\"\ninclude \"t.kxskt\"\n");
  try {
    ParseDescriptionFile(Dir + "/s.kxskin");
    ADD_FAILURE() << "no error";
  } catch (const DescriptionError& E) {
    EXPECT_EQ(Dir + "/t.kxskt:3: unknown element statement 'glow'", E.what());
  }
}

} // namespace
} // namespace skinc
