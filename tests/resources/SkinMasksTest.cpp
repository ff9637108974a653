// The shape masks that the skin compiler paints with each skin's palette: the script that draws them gives
// the committed bytes again, and in every covered pixel the three roles (fill, line, mark) share it whole.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/gdi/PngFile.h"
#include "tests/support/TestSupport.h"

namespace {

const std::string kMasks = kxtest::SourcePath("resources/skins/kxskins/");

const char* const kFiles[] = {
    "arrow_down",   "arrow_left",   "arrow_right",    "arrow_up",      "cap_close", "cap_help",
    "cap_maximize", "cap_minimize", "cap_restore",    "checkbox",      "cross",     "ellipsis",
    "frame_pill",   "frame_round",  "frame_square",   "frame_tab_top", "godialog",  "grip_horz",
    "grip_size",    "grip_vert",    "knob",           "minus",         "navigator", "plus",
    "plusminus",    "radio",        "scroll_buttons", "search",        "sort",      "tick"};

TEST(SkinMasks, TheScriptDrawsTheCommittedBytesAgain) {
  const std::string Out = kxtest::MakeTempDir("skin_masks");
  const std::string Command = "/usr/bin/python3 '" + kMasks + "make_skin_masks.py' '" + Out + "'";
  ASSERT_EQ(std::system(Command.c_str()), 0) << Command;
  for (const char* File : kFiles) {
    SCOPED_TRACE(File);
    const std::string Name = std::string(File) + ".png";
    EXPECT_TRUE(kxtest::ReadFileBytes(Out + "/" + Name) == kxtest::ReadFileBytes(kMasks + "images/" + Name));
  }
}

TEST(SkinMasks, TheRolesOfACoveredPixelAddUpToAWhole) {
  for (const char* File : kFiles) {
    SCOPED_TRACE(File);
    int Width = 0, Height = 0;
    std::vector<std::uint8_t> Rgba;
    ASSERT_TRUE(kxgdi::ReadPng(kMasks + "images/" + File + ".png", Width, Height, Rgba));
    int Covered = 0;
    for (std::size_t I = 0; I < Rgba.size(); I += 4) {
      if (Rgba[I + 3] == 0) continue;
      ++Covered;
      EXPECT_EQ(255, Rgba[I] + Rgba[I + 1] + Rgba[I + 2]) << "pixel " << I / 4;
    }
    EXPECT_GT(Covered, 0);
  }
}

} // namespace
