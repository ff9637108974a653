/*
 * Runs the path, folder, file and search functions of the runtime on real files and checks their
 * results, their last error codes and the bytes left on disk. A test typically makes a folder with
 * Folder, fills it with Write, calls the function under test with a runtime path, and then reads
 * the outcome back through NativePath and plain helpers, so that a function is not judged by its
 * own report alone. Failures go through ExpectFailure, which reads the last error right after the
 * call. A flock on a raw descriptor or an open TFileStream plays the other user of a file in the
 * sharing tests.
 */
#include "platform/runtime/FileUtils.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/runtime/FileAppend.h"
#include "platform/runtime/LastError.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/PathRoot.h"
#include "platform/runtime/Streams.h"
#include "platform/runtime/SysUtils.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

// A fresh folder below the root, in native form.
String Folder(const std::string& Name) {
  // The tests here pass different names, so files made by one do not turn up in the listing of
  // another.
  return UTF8ToString(kxtest::MakeTempDir(Name));
}

// NativePath turns the path into the form the system takes, so a name may be joined to its folder
// with a slash or a backslash.
void Write(const String& FileName, const std::string& Bytes) {
  kxtest::WriteFileBytes(NativePath(FileName), Bytes);
}

// Gathers the names in the order the search delivers them and does not sort, so a comparison with
// a list also pins that order.
std::vector<String> List(const String& Mask, Integer Attr) {
  std::vector<String> names;
  TSearchRec sr;
  // Any nonzero code ends the loop, whether nothing matched, the folder is missing or the entries
  // ran out; those cases all look like the end of the list to the caller.
  for (Integer rc = FindFirst(Mask, Attr, sr); rc == 0; rc = FindNext(sr))
    names.push_back(sr.Name);
  // Closes the search on every path, including the one where FindFirst found nothing.
  FindClose(sr);
  return names;
}

// Fails the test unless the call failed with the given last error.
void ExpectFailure(bool Result, DWORD Code, const char* What) {
  // The call under test is an argument, so it has finished by now. The last error belongs to it
  // only as long as nothing else that sets the code runs before it is read.
  EXPECT_FALSE(Result) << What;
  EXPECT_EQ(GetLastError(), Code) << What;
}

} // namespace

// Pairs of name and mask with the expected answer. They pin the rules that differ from a Unix
// glob: case is ignored, also beyond ASCII, "*.*" takes names without a dot, and "*." takes just
// those.
TEST(FileUtils, MaskMatchingFollowsThePlatform) {
  struct Case {
    const char* Name;
    const char* Mask;
    bool Match;
  };
  const Case kCases[] = {
      {"readme", "*", true},
      {"readme", "*.*", true},
      {"a.b.c", "*.*", true},
      {".profile", "*.*", true},
      {"notes.TXT", "*.txt", true},
      {"a.b.txt", "*.txt", true},
      {"a.txt.bak", "*.txt", false},
      {"a.txt", "*.", false},
      {"readme", "*.", true},
      {"readme", "readme.*", true},
      {"readme.md", "README.*", true},
      {"readme2", "readme.*", false},
      {"file1.txt", "file?.txt", true},
      {"file.txt", "file?.txt", true},
      {"file12.txt", "file?.txt", false},
      {"abc", "a?c", true},
      {"a.c", "a?c", false},
      {"ab", "ab??", true},
      {"Dorvex_20240101_1200.log", "Dorvex_*.log", true},
      {"Dorvex_1.log.old", "Dorvex_*.log", false},
      {"HealthSrv__20240101_1200.log", "healthsrv_*.LOG", true},
      {"Ärger.txt", "ä*", true},
      {"x.ini", "y.ini", false},
      {"x.ini", "X.INI", true},
  };
  for (const Case& c : kCases)
    EXPECT_EQ(FileNameMatchesMask(U8(c.Name), U8(c.Mask)), c.Match) << c.Name << " ~ " << c.Mask;
}

// Splits each path in five ways and compares the parts. Path keeps its closing separator, Dir
// drops it unless it is the root itself, and Ext includes the dot.
TEST(FileUtils, PathNamesSplitWithBothSeparatorsDrivesAndShares) {
  struct Case {
    const char* In;
    const char* Path;
    const char* Dir;
    const char* Name;
    const char* Ext;
    const char* Drive;
  };
  // The last separator or drive colon decides the split: "C:file.txt" gives "C:" and "file.txt".
  // For "\\server\share" the drive is the whole text while the name is still "share". A name that
  // starts with its only dot, such as ".bashrc", counts as extension from end to end.
  const Case kCases[] = {
      {"C:\\Data\\file.txt", "C:\\Data\\", "C:\\Data", "file.txt", ".txt", "C:"},
      {"C:\\file.txt", "C:\\", "C:\\", "file.txt", ".txt", "C:"},
      {"C:file.txt", "C:", "C:", "file.txt", ".txt", "C:"},
      {"C:\\Data\\", "C:\\Data\\", "C:\\Data", "", "", "C:"},
      {"\\\\server\\share\\dir\\a.b.c", "\\\\server\\share\\dir\\", "\\\\server\\share\\dir", "a.b.c", ".c",
       "\\\\server\\share"},
      {"\\\\server\\share", "\\\\server\\", "\\\\server", "share", "", "\\\\server\\share"},
      {"/opt/kavrin/Dorvex_1.log", "/opt/kavrin/", "/opt/kavrin", "Dorvex_1.log", ".log", ""},
      {"/file", "/", "/", "file", "", ""},
      {"dir\\sub/x", "dir\\sub/", "dir\\sub", "x", "", ""},
      {"dir.d\\noext", "dir.d\\", "dir.d", "noext", "", ""},
      {".bashrc", "", "", ".bashrc", ".bashrc", ""},
      {"", "", "", "", "", ""},
  };
  for (const Case& c : kCases) {
    const String in = U8(c.In);
    EXPECT_EQ(StringToUTF8(ExtractFilePath(in)), c.Path) << c.In;
    EXPECT_EQ(StringToUTF8(ExtractFileDir(in)), c.Dir) << c.In;
    EXPECT_EQ(StringToUTF8(ExtractFileName(in)), c.Name) << c.In;
    EXPECT_EQ(StringToUTF8(ExtractFileExt(in)), c.Ext) << c.In;
    EXPECT_EQ(StringToUTF8(ExtractFileDrive(in)), c.Drive) << c.In;
  }
  // The dot is looked for behind the last separator, so the one in the folder "a.b" is left alone.
  // An empty extension removes the last one only: "x.tar.gz" becomes "x.tar".
  EXPECT_EQ(ChangeFileExt(u"C:\\a.b\\x.exe", u".bak"), u"C:\\a.b\\x.bak");
  EXPECT_EQ(ChangeFileExt(u"C:\\a.b\\x", u".bak"), u"C:\\a.b\\x.bak");
  EXPECT_EQ(ChangeFileExt(u"x.tar.gz", u""), u"x.tar");
  // A missing delimiter is added as a slash, even to a path with backslashes, but a backslash
  // already there is accepted as it is. An empty path becomes "/".
  EXPECT_EQ(IncludeTrailingPathDelimiter(u"C:\\Data"), u"C:\\Data/");
  EXPECT_EQ(IncludeTrailingBackslash(u"C:\\Data\\"), u"C:\\Data\\");
  EXPECT_EQ(IncludeTrailingPathDelimiter(u"/opt/"), u"/opt/");
  EXPECT_EQ(IncludeTrailingPathDelimiter(u""), u"/");
  // Either kind of separator is taken off, and a path without one comes back unchanged.
  EXPECT_EQ(ExcludeTrailingPathDelimiter(u"C:\\Data\\"), u"C:\\Data");
  EXPECT_EQ(ExcludeTrailingBackslash(u"/opt/"), u"/opt");
  EXPECT_EQ(ExcludeTrailingPathDelimiter(u"/opt"), u"/opt");
}

TEST(FileUtils, ExpandFileNameResolvesDotsAndKeepsTheForm) {
  struct Case {
    const char* In;
    const char* Out;
  };
  // A ".." stops at the root. In "c:/x/../../y/" the first one removes x, the second finds nothing
  // left, and "c:\y\" remains. For a share the root is server plus share. A path with a single
  // leading backslash gets drive C:, while one with a leading slash keeps the Unix form.
  const Case kCases[] = {
      {"C:\\a\\..\\b\\.\\c", "C:\\b\\c"},
      {"c:/x/../../y/", "c:\\y\\"},
      {"\\\\srv\\share\\..\\..\\x", "\\\\srv\\share\\x"},
      {"\\Windows\\x.ini", "C:\\Windows\\x.ini"},
      {"/a/./b/../c/", "/a/c/"},
      {"/..", "/"},
  };
  for (const Case& c : kCases)
    EXPECT_EQ(StringToUTF8(ExpandFileName(U8(c.In))), c.Out) << c.In;

  // The current folder belongs to the whole process, so it is saved here and put back below;
  // otherwise relative names in later tests would resolve against this folder.
  const String saved = GetCurrentDir();
  const String dir = Folder("expand");
  ASSERT_TRUE(SetCurrentDir(dir));
  EXPECT_EQ(GetCurrentDir(), dir);
  // A relative name is joined to the current folder with a slash, and its backslashes count as
  // separators, so "sub\.." cancels out although sub does not exist.
  EXPECT_EQ(ExpandFileName(u"sub\\..\\f.txt"), dir + u"/f.txt");
  ASSERT_TRUE(SetCurrentDir(saved));
  ExpectFailure(SetCurrentDir(dir + u"/missing"), ERROR_FILE_NOT_FOUND, "SetCurrentDir");
}

TEST(FileUtils, FoldersAreCreatedAndRemoved) {
  const String dir = Folder("folders");
  // Makes the missing levels in one call and accepts a trailing backslash. The two checks after it
  // look for the same folder, first by another spelling of the path and then on the disk, where
  // drive C: is the folder drive_c below the test root.
  EXPECT_TRUE(ForceDirectories(u"C:\\Kavrin\\Tracing\\deep\\"));
  EXPECT_TRUE(DirectoryExists(u"c:/kavrin/../Kavrin/Tracing/deep"));
  EXPECT_TRUE(fs::is_directory(kxtest::TestRoot() + "/drive_c/Kavrin/Tracing/deep"));
  // Leaves a and a/b in place for the RemoveDir checks below, which need a to hold something.
  EXPECT_TRUE(ForceDirectories(dir + u"/a\\b")); // exists already: true as well
  // An empty name is the one failure here that throws; a path blocked by a file returns false.
  EXPECT_THROW(ForceDirectories(u""), EInOutError);
  // A plain file where the path needs a folder. It also shows that DirectoryExists and FileExists
  // tell the two kinds apart in both directions.
  Write(dir + u"/file", "x");
  EXPECT_FALSE(ForceDirectories(dir + u"/file/sub"));
  EXPECT_FALSE(DirectoryExists(dir + u"/file"));
  EXPECT_TRUE(FileExists(dir + u"/file"));
  EXPECT_FALSE(FileExists(dir));

  // CreateDir makes a single level, so a missing parent is an error, unlike with ForceDirectories.
  // RemoveDir of a has to be tried while b is still inside; b is removed afterwards.
  ExpectFailure(CreateDir(dir + u"/a"), ERROR_ALREADY_EXISTS, "CreateDir existing");
  ExpectFailure(CreateDir(dir + u"/no/such"), ERROR_PATH_NOT_FOUND, "CreateDir without parent");
  ExpectFailure(RemoveDir(dir + u"/a"), ERROR_DIR_NOT_EMPTY, "RemoveDir not empty");
  ExpectFailure(RemoveDir(dir + u"/file"), ERROR_DIRECTORY, "RemoveDir of a file");
  EXPECT_TRUE(RemoveDir(dir + u"/a/b"));
  EXPECT_TRUE(CreateDir(dir + u"\\c"));
  EXPECT_TRUE(RemoveDir(dir + u"\\c"));
}

TEST(FileUtils, DeleteAndRenameFailAsThePlatformDoes) {
  const String dir = Folder("delete");
  const String a = dir + u"\\a.txt", b = dir + u"/b.txt";
  Write(a, "aaa");
  Write(b, "bbb");

  // Clears the code so that the first expected error cannot be a leftover from earlier calls.
  SetLastError(ERROR_SUCCESS);
  // A missing file and a missing folder on the way to it give different codes, and callers may
  // tell them apart by these.
  ExpectFailure(DeleteFile(dir + u"/missing.txt"), ERROR_FILE_NOT_FOUND, "DeleteFile missing");
  ExpectFailure(DeleteFile(dir + u"/nofolder/x.txt"), ERROR_PATH_NOT_FOUND, "DeleteFile no folder");
  ExpectFailure(DeleteFile(dir), ERROR_ACCESS_DENIED, "DeleteFile of a folder");
  // A rename does not overwrite: the target is read back to show that it kept its bytes, and a is
  // still there for the moves that follow.
  ExpectFailure(RenameFile(a, b), ERROR_ALREADY_EXISTS, "RenameFile onto a file");
  EXPECT_EQ(kxtest::ReadFileBytes(NativePath(b)), "bbb");
  ExpectFailure(MoveFile(dir + u"/missing", dir + u"/x"), ERROR_FILE_NOT_FOUND, "MoveFile missing");
  ExpectFailure(MoveFile(a, dir + u"/nofolder/a"), ERROR_PATH_NOT_FOUND, "MoveFile into no folder");

  EXPECT_TRUE(RenameFile(a, dir + u"/c.txt"));
  EXPECT_FALSE(FileExists(a));
  EXPECT_EQ(kxtest::ReadFileBytes(NativePath(dir + u"/c.txt")), "aaa");

  // Read-only files stay until the attribute is cleared.
  EXPECT_EQ(FileSetAttr(b, faReadOnly), 0);
  // The other attribute bits are masked out, as just the read-only one matters here.
  EXPECT_EQ(FileGetAttr(b) & faReadOnly, faReadOnly);
  ExpectFailure(DeleteFile(b), ERROR_ACCESS_DENIED, "DeleteFile read-only");
  // Setting the attributes to 0 clears read-only, after which the same delete succeeds.
  EXPECT_EQ(FileSetAttr(b, 0), 0);
  EXPECT_TRUE(DeleteFile(b));
  EXPECT_FALSE(FileExists(b));
}

TEST(FileUtils, AFileHeldOpenIsInUse) {
  const String dir = Folder("inuse");
  const String f = dir + u"/held.txt";
  Write(f, "held");
  Write(dir + u"/src.txt", "new");
  // A raw descriptor is used so that the lock is the one thing that marks the file as in use.
  const int fd = ::open(NativePath(f).c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  // LOCK_NB makes a taken lock fail the test at once instead of waiting for it.
  ASSERT_EQ(::flock(fd, LOCK_SH | LOCK_NB), 0); // what a stream holds while open
  // Unix itself would delete or rename an open file without complaint; the refusal comes from the
  // runtime noticing the lock.
  ExpectFailure(DeleteFile(f), ERROR_SHARING_VIOLATION, "DeleteFile");
  ExpectFailure(CopyFile(dir + u"/src.txt", f, false), ERROR_SHARING_VIOLATION, "CopyFile over it");
  ExpectFailure(RenameFile(f, dir + u"/moved.txt"), ERROR_SHARING_VIOLATION, "RenameFile");
  ::close(fd);
  // Closing the descriptor dropped the lock, so the delete refused above now works.
  EXPECT_TRUE(DeleteFile(f));
}

// An append goes to the end of the file, makes it only when asked, and opens it as a stream that denies
// writing would: beside such a stream, not while one holds the file exclusively.
TEST(FileUtils, AppendToFileAddsAtTheEndAndKeepsTheShareModes) {
  const String dir = Folder("append");
  const String f = dir + u"/log.txt";
  Write(f, "ab");
  // The last argument says whether a missing file may be made; here the file exists and is
  // extended.
  EXPECT_TRUE(AppendToFile(NativePath(f), "cd", 2, false));
  EXPECT_EQ(kxtest::ReadFileBytes(NativePath(f)), "abcd");

  const std::string missing = NativePath(dir + u"/new.txt");
  // A refused append must not leave an empty file behind, which the next check confirms.
  ExpectFailure(AppendToFile(missing, "x", 1, false), ERROR_FILE_NOT_FOUND, "missing, not made");
  EXPECT_FALSE(fs::exists(missing));
  EXPECT_TRUE(AppendToFile(missing, "xy", 2, true));
  EXPECT_EQ(kxtest::ReadFileBytes(missing), "xy");
  // Permission to make the file does not extend to its folder.
  ExpectFailure(AppendToFile(NativePath(dir + u"/no/x.txt"), "x", 1, true), ERROR_PATH_NOT_FOUND,
                "no folder");
  EXPECT_FALSE(AppendToFile(NativePath(dir), "x", 1, true)) << "a folder";

  // Share is the mode the other stream is opened with, and Appends tells whether an append beside
  // it must succeed.
  struct Case {
    Word Share;
    bool Appends;
  };
  const Case kCases[] = {{fmShareDenyWrite, true}, {fmShareDenyNone, true}, {fmShareExclusive, false}};
  for (const Case& c : kCases) {
    // Reset in each round, before the stream takes hold of the file; otherwise "abcd" from one
    // round would be the start of the next.
    Write(f, "ab");
    TOwned<TFileStream> held = MakeOwned<TFileStream>(f, static_cast<Word>(fmOpenRead | c.Share));
    // Cleared so that a sharing violation seen below stems from this append.
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(AppendToFile(NativePath(f), "cd", 2, true), c.Appends) << c.Share;
    if (!c.Appends) {
      EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION) << c.Share;
    }
    EXPECT_EQ(kxtest::ReadFileBytes(NativePath(f)), c.Appends ? "abcd" : "ab") << c.Share;
  }
}

// A file kept open for appending: each append goes to the end as the file then is (after another
// writer's bytes too), the file is in use until closed, and a file removed meanwhile is reported.
TEST(FileUtils, AnAppendFileKeptOpenFollowsTheEndAndIsInUseUntilClosed) {
  const String dir = Folder("appendopen");
  const String f = dir + u"/log.txt";
  TAppendFile file;
  // The failed Open leaves the object closed, so the append after it reports an invalid handle.
  ExpectFailure(file.Open(NativePath(f), false), ERROR_FILE_NOT_FOUND, "missing, not made");
  ExpectFailure(file.Append("x", 1), ERROR_INVALID_HANDLE, "not open");
  ASSERT_TRUE(file.Open(NativePath(f), true));
  EXPECT_TRUE(file.Append("ab", 2));
  // The other writer adds two bytes between the two appends. The text "abcdef" then shows that
  // "ef" went to the end as it was at that moment, and not to offset 2, where the first append had
  // stopped.
  EXPECT_TRUE(AppendToFile(NativePath(f), "cd", 2, false)) << "another writer beside it";
  EXPECT_TRUE(file.Append("ef", 2));
  EXPECT_EQ(kxtest::ReadFileBytes(NativePath(f)), "abcdef");
  ExpectFailure(DeleteFile(f), ERROR_SHARING_VIOLATION, "DeleteFile while open");
  // The open append file shares with other writers but not with a stream that wants the file for
  // itself.
  EXPECT_THROW(MakeOwned<TFileStream>(f, static_cast<Word>(fmOpenRead | fmShareExclusive)), Exception);

  fs::remove(NativePath(f)); // removed past the share modes, as another program may
  // Without this check the bytes would go to a file that no longer has a name and be lost. The
  // append reports it and does not make the file anew.
  ExpectFailure(file.Append("gh", 2), ERROR_FILE_NOT_FOUND, "removed");
  EXPECT_FALSE(fs::exists(NativePath(f)));
  // Open may be called on an object that is already open; it lets go of the old file first.
  ASSERT_TRUE(file.Open(NativePath(f), true)) << "open again, the old one closed";
  EXPECT_TRUE(file.Append("gh", 2));
  file.Close();
  // Just "gh" is there: the bytes of the refused append were not kept for later.
  EXPECT_EQ(kxtest::ReadFileBytes(NativePath(f)), "gh");
  EXPECT_TRUE(DeleteFile(f)) << "not in use once closed";

  // Opened as AppendToFile opens: refused while a stream holds the file exclusively.
  Write(f, "ab");
  {
    // The inner block bounds the life of this stream, and with it the exclusive hold on the file.
    TOwned<TFileStream> held = MakeOwned<TFileStream>(f, static_cast<Word>(fmOpenRead | fmShareExclusive));
    ExpectFailure(file.Open(NativePath(f), false), ERROR_SHARING_VIOLATION, "held exclusively");
    EXPECT_FALSE(file.IsOpen());
  }
}

// MOVEFILE_REPLACE_EXISTING puts a file over an existing one in one rename, so a second name of the old
// file keeps the old contents; folders, read-only and held targets are refused and both files stay.
TEST(FileUtils, MoveFileExReplacesOnlyWhenAskedAndWhatThePlatformAllows) {
  const String dir = Folder("movex");
  const String a = dir + u"/a.txt", b = dir + u"\\b.txt", bak = dir + u"/b.bak";
  Write(a, "new");
  Write(b, "old");
  ExpectFailure(MoveFileEx(a, b, 0), ERROR_ALREADY_EXISTS, "without the flag");
  // Leave to copy is not leave to overwrite, so this fails just as it does without flags.
  ExpectFailure(MoveFileEx(a, b, MOVEFILE_COPY_ALLOWED), ERROR_ALREADY_EXISTS, "copy allowed only");
  EXPECT_EQ(kxtest::ReadFileBytes(NativePath(b)), "old");

  // Gives the old file a second name. This is what later tells a rename over b from a rewrite of b
  // in place.
  EXPECT_TRUE(LinkOrCopyFile(b, bak));
  ExpectFailure(LinkOrCopyFile(a, bak), ERROR_ALREADY_EXISTS, "second name taken");
  // The new name comes first and the existing file second, the reverse of LinkOrCopyFile.
  ExpectFailure(CreateHardLink(dir + u"/c.txt", dir + u"/none"), ERROR_FILE_NOT_FOUND, "link to nothing");
  // The rename puts a different file under the name b, so bak goes on reading "old". Had the bytes
  // been written into b, bak would now read "new".
  EXPECT_TRUE(MoveFileEx(a, b, MOVEFILE_REPLACE_EXISTING));
  EXPECT_FALSE(FileExists(a));
  EXPECT_EQ(kxtest::ReadFileBytes(NativePath(b)), "new");
  EXPECT_EQ(kxtest::ReadFileBytes(NativePath(bak)), "old");
  EXPECT_TRUE(MoveFileEx(bak, dir + u"/c.txt", MOVEFILE_REPLACE_EXISTING)); // onto no file
  EXPECT_EQ(kxtest::ReadFileBytes(NativePath(dir + u"/c.txt")), "old");

  // The earlier move took a away, so a new source is needed for the refusals below.
  Write(a, "src");
  Write(dir + u"/ro.txt", "ro");
  ASSERT_EQ(FileSetAttr(dir + u"/ro.txt", faReadOnly), 0);
  Write(dir + u"/held.txt", "held");
  ASSERT_TRUE(CreateDir(dir + u"/sub"));
  const int fd = ::open(NativePath(dir + u"/held.txt").c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_SH | LOCK_NB), 0);
  // One target for each reason to refuse, with the code expected. The same source serves all
  // rounds, which works because a refused move leaves it in place.
  const struct {
    const char16_t* Target;
    DWORD Code;
  } kRefused[] = {{u"/sub", ERROR_ACCESS_DENIED},
                  {u"/ro.txt", ERROR_ACCESS_DENIED},
                  {u"/held.txt", ERROR_SHARING_VIOLATION},
                  {u"/nofolder/x.txt", ERROR_PATH_NOT_FOUND}};
  for (const auto& c : kRefused) {
    const String target = dir + c.Target;
    // Copying is allowed here on purpose: it must not become a way round a target that the rename
    // may not replace.
    ExpectFailure(MoveFileEx(a, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED), c.Code,
                  StringToUTF8(target).c_str());
    EXPECT_EQ(kxtest::ReadFileBytes(NativePath(a)), "src");
  }
  ::close(fd);
  EXPECT_EQ(kxtest::ReadFileBytes(NativePath(dir + u"/ro.txt")), "ro");
  EXPECT_EQ(kxtest::ReadFileBytes(NativePath(dir + u"/held.txt")), "held");
  ExpectFailure(MoveFileEx(dir + u"/none", b, MOVEFILE_REPLACE_EXISTING), ERROR_FILE_NOT_FOUND, "no source");
}

// Another file system: no link and no rename reach it; with MOVEFILE_COPY_ALLOWED the file is copied
// beside the target and renamed over it, leaving nothing else behind.
TEST(FileUtils, MoveFileExAcrossFileSystemsCopiesOnlyWhenAllowed) {
  // mkdtemp writes the final name over the X's, so this has to be a writable array.
  char other[] = "/dev/shm/kxmovexXXXXXX";
  if (!::mkdtemp(other)) GTEST_SKIP() << "no second file system";
  const String dir = Folder("movexdev"), far = UTF8ToString(other);
  struct stat here {
  }, there{};
  // Equal device numbers mean that both folders lie on one file system, where a plain rename would
  // work and nothing could be tested.
  if (::stat(NativePath(dir).c_str(), &here) != 0 || ::stat(other, &there) != 0 ||
      here.st_dev == there.st_dev) {
    // GTEST_SKIP leaves the test at once, so the folder has to go first.
    fs::remove_all(other);
    GTEST_SKIP() << "no second file system";
  }
  const String src = far + u"/new.txt", target = dir + u"/t.txt";
  Write(src, "new");
  Write(target, "old");
  // Without leave to copy the move fails and the target keeps its old bytes.
  ExpectFailure(MoveFileEx(src, target, MOVEFILE_REPLACE_EXISTING), ERROR_NOT_SAME_DEVICE, "no copy");
  EXPECT_EQ(kxtest::ReadFileBytes(NativePath(target)), "old");
  EXPECT_TRUE(MoveFileEx(src, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED));
  EXPECT_FALSE(FileExists(src));
  EXPECT_EQ(kxtest::ReadFileBytes(NativePath(target)), "new");
  // A second plain file in this listing would be a copy left over from the move.
  EXPECT_EQ(List(dir + u"/*", 0), std::vector<String>{u"t.txt"});

  // A hard link cannot cross file systems, so LinkOrCopyFile, given the same two places, has to
  // fall back to a copy.
  ExpectFailure(CreateHardLink(far + u"/t.bak", target), ERROR_NOT_SAME_DEVICE, "link across");
  EXPECT_TRUE(LinkOrCopyFile(target, far + u"/t.bak"));
  EXPECT_EQ(kxtest::ReadFileBytes(std::string(other) + "/t.bak"), "new");
  // This folder lies outside the test root, so the test removes it itself.
  fs::remove_all(other);
}

TEST(FileUtils, CopyFileHonoursFailIfExistsAndKeepsTimeAndAttributes) {
  const String dir = Folder("copy");
  const String src = dir + u"/src.exe", dst = dir + u"\\dst.exe";
  // One odd byte far inside a large file makes a block that is lost, repeated or misplaced show up
  // in the comparison.
  std::string big(200000, 'x');
  big[123456] = 'y';
  Write(src, big);
  // The packed date holds years since 1980 (44), month and day in the upper half, and hour, minute
  // and two-second units in the lower, so 4 means 8 seconds.
  const Integer age = (44 << 25) | (3 << 21) | (15 << 16) | (10 << 11) | (30 << 5) | 4; // 2024-03-15 10:30:08
  ASSERT_EQ(FileSetDate(src, age), 0);

  EXPECT_TRUE(CopyFile(src, dst, true));
  EXPECT_EQ(kxtest::ReadFileBytes(NativePath(dst)), big);
  EXPECT_EQ(FileAge(dst), age);

  Write(dst, "old");
  // The refused copy must leave the old bytes; the next call, with the flag off, replaces them.
  ExpectFailure(CopyFile(src, dst, true), ERROR_FILE_EXISTS, "fail if exists");
  EXPECT_EQ(kxtest::ReadFileBytes(NativePath(dst)), "old");
  EXPECT_TRUE(CopyFile(src, dst, false));
  EXPECT_EQ(FileSize(dst), static_cast<Int64>(big.size()));

  ExpectFailure(CopyFile(dir + u"/none", dst, false), ERROR_FILE_NOT_FOUND, "missing source");
  ExpectFailure(CopyFile(src, dir + u"/none/x", false), ERROR_PATH_NOT_FOUND, "missing target folder");
  // Copying a file onto itself could empty it before it is read, so it has to be refused.
  ExpectFailure(CopyFile(src, src, false), ERROR_SHARING_VIOLATION, "onto itself");
  ExpectFailure(CopyFile(dir, dst, false), ERROR_ACCESS_DENIED, "a folder");

  // The read-only attribute travels with the copy, and a read-only target is never overwritten.
  ASSERT_EQ(FileSetAttr(src, faReadOnly), 0);
  // The source is read-only from here on, which does not stop it from being read.
  EXPECT_TRUE(CopyFile(src, dir + u"/ro.exe", true));
  EXPECT_EQ(FileGetAttr(dir + u"/ro.exe") & faReadOnly, faReadOnly);
  // Leave to overwrite does not outweigh the attribute of the target.
  ExpectFailure(CopyFile(dst, dir + u"/ro.exe", false), ERROR_ACCESS_DENIED, "read-only target");
}

TEST(FileUtils, FindFirstListsMatchesWithAttributesSizesAndTimes) {
  const String dir = Folder("find");
  Write(dir + u"/b.log", "12345");
  Write(dir + u"/A.LOG", "");
  Write(dir + u"/c.txt", "");
  Write(dir + u"/.hidden.log", "");
  ASSERT_TRUE(CreateDir(dir + u"/sub.log"));

  // Attribute 0 leaves out folders and hidden names, so sub.log and .hidden.log are missing
  // although the mask fits them. Case is ignored in the match, but names come back as they are on
  // disk.
  EXPECT_EQ(List(dir + u"\\*.log", 0), (std::vector<String>{u"A.LOG", u"b.log"}));
  EXPECT_EQ(List(dir + u"/*.log", faDirectory), (std::vector<String>{u"A.LOG", u"b.log", u"sub.log"}));
  // With faAnyFile the listing also holds "." and "..", which callers have to skip themselves.
  EXPECT_EQ(List(dir + u"/*", faAnyFile),
            (std::vector<String>{u".", u"..", u".hidden.log", u"A.LOG", u"b.log", u"c.txt", u"sub.log"}));
  EXPECT_EQ(List(dir + u"/B.LOG", 0), (std::vector<String>{u"b.log"}));

  // The fraction is the time of day: 0.4375 of 24 hours is 10.5 hours.
  const TDateTime when = 45366.4375; // 2024-03-15 10:30 local
  ASSERT_EQ(FileSetDateTime(dir + u"/b.log", when), 0);
  TSearchRec sr;
  // The mask fits b.log alone, so the next FindNext has to report the end.
  ASSERT_EQ(FindFirst(dir + u"/b*", faAnyFile, sr), 0);
  EXPECT_EQ(sr.Name, u"b.log");
  EXPECT_EQ(sr.Size, 5);
  EXPECT_EQ(sr.Attr, faArchive);
  EXPECT_EQ(sr.Time, FileAge(dir + u"/b.log"));
  EXPECT_NEAR(sr.TimeStamp(), when, 1e-8);
  EXPECT_EQ(sr.FindData.nFileSizeLow, 5u);
  EXPECT_EQ(sr.FindData.cFileName, u"b.log");
  // Running out of entries has its own code; a first search without a match gives
  // ERROR_FILE_NOT_FOUND, as checked further down.
  EXPECT_EQ(FindNext(sr), static_cast<Integer>(ERROR_NO_MORE_FILES));
  FindClose(sr);

  ASSERT_EQ(FindFirst(dir + u"/sub*", faDirectory, sr), 0);
  EXPECT_EQ(sr.Attr, faDirectory);
  ASSERT_EQ(FindFirst(dir + u"/.h*", faHidden, sr), 0); // a second FindFirst releases the first
  // A leading dot is what makes a file hidden.
  EXPECT_EQ(sr.Attr, faArchive | faHidden);
  FindClose(sr);

  EXPECT_EQ(FindFirst(dir + u"/*.none", faAnyFile, sr), static_cast<Integer>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(FindFirst(dir + u"/missing/*.*", faAnyFile, sr), static_cast<Integer>(ERROR_PATH_NOT_FOUND));
}

TEST(FileUtils, DatesAttributesAndSizes) {
  const String dir = Folder("dates");
  const String f = dir + u"/f.bin";
  // More than 65535 bytes, so a size cut to 16 bits would show.
  Write(f, std::string(70000, 'z'));

  // Packed as in the copy test: 30 years after 1980, and 29 two-second units for 58 seconds.
  const Integer age =
      (30 << 25) | (12 << 21) | (31 << 16) | (23 << 11) | (59 << 5) | 29; // 2010-12-31 23:59:58
  EXPECT_EQ(FileSetDate(f, age), 0);
  EXPECT_EQ(FileAge(f), age);
  const int fd = ::open(NativePath(f).c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(FileGetDate(fd), age);
  // Starts at 7 to show that the call really stores the upper half, which is 0 for this size.
  DWORD high = 7;
  EXPECT_EQ(GetFileSize(fd, &high), 70000u);
  EXPECT_EQ(high, 0u);
  EXPECT_TRUE(FlushFileBuffers(fd));
  ::close(fd);
  // The error value is all ones, and a null pointer for the upper half is accepted.
  EXPECT_EQ(GetFileSize(-1, nullptr), 0xFFFFFFFFu);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_FALSE(FlushFileBuffers(-1));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);

  // Half a day plus 1234 milliseconds. The tolerance of 1e-8 days is about 0.9 ms, so a time cut
  // to whole seconds would fail.
  const TDateTime when = 45366.5 + 1234.0 / 86400000.0; // keeps milliseconds
  EXPECT_EQ(FileSetDateTime(f, when), 0);
  TDateTime got = 0;
  EXPECT_TRUE(FileAge(f, got));
  EXPECT_NEAR(got, when, 1e-8);
  // The setters return the error code itself, with 0 for success, and leave it to the caller to
  // look at it.
  EXPECT_EQ(FileSetDate(f, 0x7FFFFFFF), static_cast<Integer>(ERROR_INVALID_PARAMETER)); // month 15
  EXPECT_EQ(FileSetDate(dir + u"/none", age), static_cast<Integer>(ERROR_FILE_NOT_FOUND));

  EXPECT_EQ(FileSize(f), 70000);
  // Size and age use -1 for a missing file. The FileAge overload with a date parameter returns
  // false instead, as it does here for a folder.
  EXPECT_EQ(FileSize(dir + u"/none"), -1);
  EXPECT_EQ(FileAge(dir + u"/none"), -1);
  EXPECT_FALSE(FileAge(dir, got));
  EXPECT_EQ(FileGetAttr(f), faArchive);
  EXPECT_EQ(FileGetAttr(dir), faDirectory);
  EXPECT_EQ(FileGetAttr(dir + u"/none"), faInvalid);
}
