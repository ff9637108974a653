/*
 * Exercises TFolderHandle against real folders, links and a pipe, set up afresh in a temporary
 * directory by each test. A folder is opened by its full path, and files are then reached by bare
 * names through the handle, so the checks show what stays tied to the opened folder rather than to
 * its path. Refusals are compared as system error codes, which CodeOf takes from EOSError. Streams
 * are held in TOwned, so the scope of each owner decides how long a file stays open and its share
 * mode stays in force.
 */
#include "platform/runtime/FolderHandle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/runtime/LastError.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/SysUtils.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

// The position is reset first, so the whole content comes back wherever the stream stood before.
std::string Slurp(THandleStream* S) {
  std::string out(static_cast<std::size_t>(S->Size()), '\0');
  S->SetPosition(0);
  S->ReadBuffer(out.data(), static_cast<Integer>(out.size()));
  return out;
}

// Gives a call's outcome as one value that can be compared. An exception other than EOSError is
// not caught here and fails the test that made the call.
DWORD CodeOf(const std::function<void()>& Call) {
  try {
    Call();
  } catch (const EOSError& E) {
    return E.ErrorCode;
  }
  return ERROR_SUCCESS;
}

} // namespace

// Whatever stands as a link, along the folder's path or as the name asked for, is refused; what is
// plain is reached.
TEST(FolderHandle, RefusesLinksAlongThePathAndAsTheName) {
  const fs::path base = kxtest::MakeTempDir("folder-links");
  fs::create_directories(base / "real" / "sub");
  fs::create_directories(base / "elsewhere");
  kxtest::WriteFileBytes((base / "real" / "sub" / "file").string(), "plain");
  // Both links lead to things that exist, so a refusal cannot be put down to a dangling target.
  kxtest::WriteFileBytes((base / "elsewhere" / "secret").string(), "secret");
  fs::create_directory_symlink(base / "elsewhere", base / "real" / "jump");
  // The pipe made next has no writer. A blocking open for reading would wait on it, so that case
  // also needs the call to return.
  fs::create_symlink(base / "elsewhere" / "secret", base / "real" / "sub" / "link");
  ::mkfifo((base / "real" / "sub" / "pipe").c_str(), 0600);

  auto real = TFolderHandle::Open(UTF8ToString((base / "real").string()));
  auto sub = real->OpenFolder(u"sub");
  // The plain file must open first; otherwise a broken setup could pass for a refusal.
  TOwned<THandleStream> plain(sub->OpenRead(u"file", fmShareDenyNone));
  EXPECT_EQ(Slurp(plain.get()), "plain");

  struct Case {
    const char* What;
    std::function<void()> Call;
  };
  // Nothing runs until CodeOf invokes the lambdas. In the climb, sub/../.. goes from real into
  // sub, back to real and on to base, which lies outside the opened folder.
  const Case kCases[] = {
      {"a link as the last part of a full path",
       [&] { TFolderHandle::Open(UTF8ToString((base / "real" / "jump").string())); }},
      {"a link in the middle of a full path",
       [&] { TFolderHandle::Open(UTF8ToString((base / "real" / "jump" / "x").string())); }},
      {"a link below an open folder", [&] { real->OpenFolder(u"jump"); }},
      {"a climb out of the folder", [&] { real->OpenFolder(u"sub/../.."); }},
      {"a file that is a link", [&] { TOwned<THandleStream>(sub->OpenRead(u"link", fmShareDenyNone)); }},
      {"a pipe instead of a file", [&] { TOwned<THandleStream>(sub->OpenRead(u"pipe", fmShareDenyNone)); }},
      {"a name with a folder part",
       [&] { TOwned<THandleStream>(real->OpenRead(u"sub/file", fmShareDenyNone)); }},
  };
  for (const Case& c : kCases)
    EXPECT_NE(CodeOf(c.Call), ERROR_SUCCESS) << c.What;

  // Entry describes the name itself, not what it leads to: the link points at a regular file, yet
  // IsFile is false.
  const TFolderEntry link = sub->Entry(u"link");
  EXPECT_TRUE(link.Exists && link.IsLink && !link.IsFile);
  const TFolderEntry file = sub->Entry(u"file");
  EXPECT_TRUE(file.Exists && file.IsFile && !file.IsLink);
  EXPECT_EQ(file.Size, 5);
  // A missing name is an ordinary answer here, not an exception.
  EXPECT_FALSE(sub->Entry(u"missing").Exists);
}

// An open folder stays the folder it was: a link swapped in for it later does not move the work.
TEST(FolderHandle, WorkStaysInTheOpenedFolderWhenItsPathIsSwapped) {
  const fs::path base = kxtest::MakeTempDir("folder-swap");
  fs::create_directories(base / "target");
  fs::create_directories(base / "outside");
  auto folder = TFolderHandle::Open(UTF8ToString((base / "target").string()));

  // The handle is already open. After these two steps the old path leads to outside, while the
  // opened folder itself is found under moved.
  fs::rename(base / "target", base / "moved");
  fs::create_directory_symlink(base / "outside", base / "target");

  String name;
  {
    // The name is filled in by the call and declared outside the block, because the rename needs
    // it after the stream is gone.
    TOwned<THandleStream> part(folder->CreateTemporary(u"new.", u".part", name));
    part->WriteBuffer("bytes", 5);
    TFolderHandle::Flush(part.get());
  }
  folder->Rename(name, u"new");
  EXPECT_TRUE(fs::exists(base / "moved" / "new"));
  EXPECT_TRUE(fs::is_empty(base / "outside"));
  // The result tells whether there was anything to remove, so the second call gives false and does
  // not raise.
  EXPECT_TRUE(folder->Remove(u"new"));
  EXPECT_FALSE(folder->Remove(u"new"));
}

// Temporary names cannot be guessed, never take over an existing name and are private to their owner.
TEST(FolderHandle, TemporaryFilesAreNewPrivateAndUnpredictable) {
  const fs::path base = kxtest::MakeTempDir("folder-temp");
  auto folder = TFolderHandle::Open(UTF8ToString(base.string()));
  // A set drops repeats, so a size of 20 at the end means that no two names were equal.
  std::set<String> names;
  for (int i = 0; i < 20; ++i) {
    String name;
    TOwned<THandleStream> f(folder->CreateTemporary(u"app.", u".part", name));
    EXPECT_TRUE(StartsStr(u"app.", name) && EndsStr(u".part", name)) << StringToUTF8(name);
    // Four characters of "app.", five of ".part" and 24 between them, 33 in all.
    EXPECT_EQ(Length(name), 4 + 24 + 5);
    EXPECT_EQ(TFolderHandle::ModeOf(f.get()), 0600);
    names.insert(name);
  }
  EXPECT_EQ(names.size(), 20u);
}

// A file held exclusively elsewhere is reported as in use; a shared reader is not kept out by another.
TEST(FolderHandle, ShareModesAsFileStreamsKeepThem) {
  const fs::path base = kxtest::MakeTempDir("folder-share");
  kxtest::WriteFileBytes((base / "prog").string(), "program");
  auto folder = TFolderHandle::Open(UTF8ToString(base.string()));
  {
    // The holder lives only to the end of this block; the shared opens below would fail if it were
    // still there.
    TOwned<TFileStream> holder =
        MakeOwned<TFileStream>(UTF8ToString((base / "prog").string()), Word(fmOpenRead | fmShareExclusive));
    EXPECT_EQ(CodeOf([&] { TOwned<THandleStream>(folder->OpenRead(u"prog", fmShareDenyWrite)); }),
              ERROR_SHARING_VIOLATION);
  }
  // Both readers stay open, so the exclusive request that follows meets holders that did not
  // exclude each other.
  TOwned<THandleStream> a(folder->OpenRead(u"prog", fmShareDenyWrite));
  TOwned<THandleStream> b(folder->OpenRead(u"prog", fmShareDenyNone));
  EXPECT_EQ(CodeOf([&] { TOwned<THandleStream>(folder->OpenRead(u"prog", fmShareExclusive)); }),
            ERROR_SHARING_VIOLATION);

  String name;
  // The source's mode is changed only after it was opened as a, so the copied 0751 must be read at
  // the time of copying.
  TOwned<THandleStream> copy(folder->CreateTemporary(u"c.", u".part", name));
  ::chmod((base / "prog").c_str(), 0751);
  TFolderHandle::CopyAttributes(a.get(), copy.get());
  EXPECT_EQ(TFolderHandle::ModeOf(copy.get()), 0751);
  // A mode passed as the third argument takes the place of the source's 0751.
  TFolderHandle::CopyAttributes(a.get(), copy.get(), 0640);
  EXPECT_EQ(TFolderHandle::ModeOf(copy.get()), 0640);
  EXPECT_EQ(fs::last_write_time(base / "prog"), fs::last_write_time(base / name));
}
