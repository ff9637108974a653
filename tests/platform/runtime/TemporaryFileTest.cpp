/*
 * Runs one scenario for a stream that writes under a temporary name in a folder and takes its
 * final name at Commit. The folder's listing is compared before and after, once with the stream
 * dropped and once with it committed, using real files and a symbolic link.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/runtime/Owned.h"
#include "platform/runtime/SysUtils.h"
#include "platform/runtime/TemporaryFile.h"
#include "tests/support/TestSupport.h"

namespace {

// The folder holds only what the test made and the committed names: a planted link is replaced, never
// written through, and a stream freed before its Commit leaves nothing behind.
TEST(TemporaryFile, TakesItsNameOnlyWhenCommitted) {
  namespace fs = std::filesystem;
  const std::string dir = kxtest::MakeTempDir("temporary-file");
  const std::string outside = kxtest::MakeTempDir("temporary-outside") + "/target.txt";
  kxtest::WriteFileBytes(dir + "/f.txt", "data");
  fs::create_symlink(outside, dir + "/link.txt"); // dangling: nothing there yet
  auto names = [&] {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir))
      out.push_back(e.path().filename().string());
    // Directory iteration has no fixed order, so the names are sorted for the comparison.
    std::sort(out.begin(), out.end());
    return out;
  };
  const std::vector<std::string> before{"f.txt", "link.txt"};
  {
    auto T = MakeOwned<TTemporaryFileStream>(UTF8ToString(dir));
    T->WriteBuffer("part", 4);
    EXPECT_EQ(names().size(), 3u);
    // The three extra characters are the slash, the dot and the tilde. dir.size() counts bytes and
    // matches the UTF-16 length only while the folder's path is ASCII.
    EXPECT_EQ(T->FileName().substr(0, dir.size() + 3), UTF8ToString(dir) + u"/.~");
  }
  EXPECT_EQ(names(), before);
  {
    auto T = MakeOwned<TTemporaryFileStream>(UTF8ToString(dir));
    T->WriteBuffer("new", 3);
    // With false an existing file is kept and Commit reports failure; the stream stays usable and
    // can still be committed under another name.
    EXPECT_FALSE(T->Commit(UTF8ToString(dir + "/f.txt"), false));
    EXPECT_EQ(kxtest::ReadFileBytes(dir + "/f.txt"), "data");
    EXPECT_TRUE(T->Commit(UTF8ToString(dir + "/link.txt"), true));
    EXPECT_EQ(T->FileName(), UTF8ToString(dir + "/link.txt"));
  }
  EXPECT_EQ(names(), before);
  EXPECT_FALSE(fs::is_symlink(dir + "/link.txt"));
  EXPECT_EQ(kxtest::ReadFileBytes(dir + "/link.txt"), "new");
  EXPECT_FALSE(fs::exists(outside));
  EXPECT_THROW(MakeOwned<TTemporaryFileStream>(UTF8ToString(dir + "/missing")), EFCreateError);
}

} // namespace
