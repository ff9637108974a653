#include "platform/runtime/PathLinks.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

// Each kind of thing a name can be, looked at without following a link at its end and, where it is a link,
// its target read as written (the expected values are those of the files the test lays out).
TEST(PathLinks, LooksAtANameWithoutFollowingALinkAndReadsTargetsAsWritten) {
  const fs::path base = kxtest::MakeTempDir("path-links");
  fs::create_directories(base / "folder");
  kxtest::WriteFileBytes((base / "file").string(), "plain");
  fs::create_directory_symlink("folder", base / "relative");
  fs::create_symlink(base / "file", base / "absolute");
  fs::create_symlink("../nowhere", base / "dangling");
  fs::create_symlink("loop", base / "loop");
  const std::string b = base.string(), AFile = (base / "file").string();
  struct Case {
    std::string Path;
    int Error;
    bool IsLink;
    const char* Target; // nullptr: ReadLink refuses
  };
  const Case kCases[] = {
      {b + "/file", 0, false, nullptr},
      {b + "/folder", 0, false, nullptr},
      {b + "/relative", 0, true, "folder"},
      {b + "/absolute", 0, true, AFile.c_str()},
      {b + "/dangling", 0, true, "../nowhere"},
      {b + "/loop", 0, true, "loop"},
      {b + "/relative/", 0, false, nullptr}, // a trailing separator follows the link
      {b + "/missing", ENOENT, false, nullptr},
      {b + "/missing/below", ENOENT, false, nullptr},
      {b + "/file/below", ENOTDIR, false, nullptr},
      {b + "/" + std::string(300, 'n'), ENAMETOOLONG, false, nullptr},
      {b + "/relative" + std::string(1, '\0') + "/missing", 0, true, "folder"}, // up to the null character
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Path.substr(b.size()));
    bool AIsLink = !C.IsLink;
    EXPECT_EQ(LinkStatus(C.Path, AIsLink), C.Error);
    EXPECT_EQ(AIsLink, C.IsLink);
    std::string ATarget = "kept";
    EXPECT_EQ(ReadLink(C.Path, ATarget), C.Target != nullptr);
    EXPECT_EQ(ATarget, C.Target ? C.Target : "kept");
  }
}
