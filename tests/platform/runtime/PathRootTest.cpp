/*
 * Checks which folder the runtime takes as its root and how Windows, Unix and relative path
 * strings become native paths. Expected values are built from Root() at run time, so the cases
 * hold wherever the test root lies. The first two tests change environment variables, and one also
 * the current folder; these belong to the whole process and must be put back before a later test
 * asks for the root. The remaining tests check the special folders, the buffer forms and temporary
 * files, looking on disk for what a call should have left there.
 */
#include "platform/runtime/PathRoot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <set>

#include "platform/runtime/LastError.h"
#include "platform/runtime/SysUtils.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

std::string Root() {
  return StringToUTF8(KavrinRoot());
}

// Sets or clears environment variables for one test and restores them afterwards.
class EnvGuard {
 public:
  void Set(const char* Name, const char* Value) {
    // Just the first Set of a name records the old value. HOME is set twice in the first test, and
    // saving again would make "/home/agent" the value to restore.
    if (!saved_.count(Name)) {
      const char* old = std::getenv(Name);
      // The text is copied because a later setenv may overwrite what getenv points to. An empty
      // optional marks a variable that was not set, which the destructor unsets instead of leaving
      // as an empty string.
      saved_[Name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (Value)
      setenv(Name, Value, 1);
    else
      unsetenv(Name);
  }
  ~EnvGuard() {
    for (auto& [name, value] : saved_) {
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

} // namespace

TEST(PathRoot, RootComesFromKavrinRootThenXdgThenHome) {
  EXPECT_EQ(Root(), kxtest::TestRoot());
  EnvGuard env;
  // The trailing slash is dropped from the result, so joining "/drive_c" to it gives one
  // separator.
  env.Set("KAVRIN_ROOT", "/tmp/somewhere/else/");
  EXPECT_EQ(Root(), "/tmp/somewhere/else");
  env.Set("KAVRIN_ROOT", nullptr);
  env.Set("XDG_DATA_HOME", "/xdg/data");
  EXPECT_EQ(Root(), "/xdg/data/kavrin");
  // A relative XDG_DATA_HOME counts as not set, so the choice falls through to HOME.
  env.Set("XDG_DATA_HOME", "relative/ignored");
  env.Set("HOME", "/home/agent");
  EXPECT_EQ(Root(), "/home/agent/.local/share/kavrin");
  env.Set("XDG_DATA_HOME", nullptr);
  EXPECT_EQ(Root(), "/home/agent/.local/share/kavrin");
  env.Set("HOME", "/home/other");
  EXPECT_EQ(Root(), "/home/other/.local/share/kavrin");
  EXPECT_EQ(NativePath(u"C:\\x"), "/home/other/.local/share/kavrin/drive_c/x");
  // The root "/" is the one value that keeps its slash, and joining must then not double it: the
  // path below is "/drive_c/x", not "//drive_c/x".
  env.Set("KAVRIN_ROOT", "/");
  EXPECT_EQ(Root(), "/");
  EXPECT_EQ(NativePath(u"C:\\x"), "/drive_c/x");
}

TEST(PathRoot, ARelativeRootFollowsTheCurrentFolder) {
  const fs::path base = fs::path(kxtest::TestRoot()) / "relative-root";
  fs::create_directories(base / "one");
  fs::create_directories(base / "two");
  const fs::path was = fs::current_path();
  EnvGuard env;
  // A relative root is joined to the current folder and tidied: "r/./x/" seen from "one" becomes
  // "one/r/x".
  env.Set("KAVRIN_ROOT", "r/./x/");
  fs::current_path(base / "one");
  EXPECT_EQ(Root(), (base / "one/r/x").string());
  EXPECT_EQ(NativePath(u"C:\\f"), (base / "one/r/x/drive_c/f").string());
  // The variable stays the same here and just the current folder changes, so a root remembered
  // from the first call would fail the next checks.
  fs::current_path(base / "two");
  EXPECT_EQ(Root(), (base / "two/r/x").string());
  EXPECT_EQ(NativePath(u"\\\\s\\h\\f"), (base / "two/r/x/unc/s/h/f").string());
  // A failed EXPECT does not leave the test, so the folder is still put back after a mismatch.
  fs::current_path(was);
}

TEST(PathRoot, NativePathMapsWindowsFormsUnderTheRoot) {
  struct Case {
    const char* In;
    const char* Out; // "@" stands for the root
  };
  // A ".." that has nothing left to remove stops at the drive folder, at server and share, or at
  // "/". In "C:\a\..\..\..\b" the first one removes "a" and the other two do nothing, which leaves
  // drive_c/b. A relative path has no such floor and keeps the surplus: "a\..\.." gives "..". A
  // relative path that cancels out gives ".", while an empty one stays empty.
  const Case kCases[] = {
      {"C:\\Data\\file.txt", "@/drive_c/Data/file.txt"},
      {"c:/Data/./sub/../file.txt", "@/drive_c/Data/file.txt"},
      {"D:", "@/drive_d"},
      {"C:\\Data\\", "@/drive_c/Data"},
      {"C:\\..\\..\\etc\\passwd", "@/drive_c/etc/passwd"},
      {"C:..\\x", "@/drive_c/x"},
      {"C:\\a\\..\\..\\..\\b", "@/drive_c/b"},
      {"\\Program Files\\x.exe", "@/drive_c/Program Files/x.exe"},
      {"\\..\\..\\x", "@/drive_c/x"},
      {"\\\\server\\share\\dir\\f.ini", "@/unc/server/share/dir/f.ini"},
      {"\\\\server/share\\f", "@/unc/server/share/f"},
      {"\\\\server\\share\\..\\..\\..\\x", "@/unc/server/share/x"},
      {"\\\\..\\..\\..\\x", "@/unc/x"},
      {"/usr/./lib/../bin/", "/usr/bin"},
      {"/..", "/"},
      {"//host/x", "/host/x"},
      {"/opt\\kavrin\\a.ini", "/opt/kavrin/a.ini"},
      {"sub\\dir\\..\\f.txt", "sub/f.txt"},
      {"..\\..\\f.txt", "../../f.txt"},
      {"a\\..\\..", ".."},
      {"a/..", "."},
      {"C:\\Daten\\Über\\größe.txt", "@/drive_c/Daten/Über/größe.txt"},
      {"/tmp/\xe6\x97\xa5\xe6\x9c\xac/\xf0\x9f\x93\x81/x",
       "/tmp/\xe6\x97\xa5\xe6\x9c\xac/\xf0\x9f\x93\x81/x"},
      {".", "."},
      {"", ""},
      // Names that only look like "." or "..", and separators doubled, trailing or alone.
      {"C:\\...\\.x\\..y\\x..", "@/drive_c/.../.x/..y/x.."},
      {"C:x\\", "@/drive_c/x"},
      {"C:\\a\\\\b\\\\", "@/drive_c/a/b"},
      {"C:\\a\\.", "@/drive_c/a"},
      {"\\x\\", "@/drive_c/x"},
      {"\\", "@/drive_c"},
      {"\\\\s", "@/unc/s"},
      {"\\\\\\s\\h", "@/unc/s/h"},
      {"/a//b/", "/a/b"},
      {"/", "/"},
      {"/.hidden/a..", "/.hidden/a.."},
      {"a\\", "a"},
      {"a/b/..", "a"},
      {"./a", "a"},
  };
  for (const Case& c : kCases) {
    std::string want = c.Out;
    if (!want.empty() && want[0] == '@') want = Root() + want.substr(1);
    EXPECT_EQ(NativePath(U8(c.In)), want) << c.In;
  }
  // A path already mapped passes through unchanged.
  const std::string mapped = NativePath(u"C:\\x\\y");
  // The mapped path starts with "/", so it is taken as native and gets no second root in front.
  EXPECT_EQ(NativePath(UTF8ToString(mapped)), mapped);
  // A lone surrogate becomes U+FFFD; a pair becomes one character.
  EXPECT_EQ(NativePath(String(u"/a") + Char(0xD800) + u"\\b" + Char(0xDC00)), "/a\xef\xbf\xbd/b\xef\xbf\xbd");
  // The separator stands between the two halves, so they must not be joined into a pair; each
  // becomes its own U+FFFD.
  EXPECT_EQ(NativePath(String(u"a") + Char(0xD800) + u"\\" + Char(0xDC00) + u"/"),
            "a\xef\xbf\xbd/\xef\xbf\xbd");
  // 0xD83D and 0xDCC1 together are U+1F4C1, which takes four bytes in UTF-8.
  EXPECT_EQ(NativePath(String(u"C:\\") + Char(0xD83D) + Char(0xDCC1)), Root() + "/drive_c/\xf0\x9f\x93\x81");
}

TEST(PathRoot, SpecialFoldersMapUnderTheRootAndExist) {
  struct Case {
    Integer CSIDL;
    const char* Folder;
  };
  // Several identifiers share a folder, and the create flag in the last row must be masked off
  // before the lookup.
  const Case kCases[] = {
      {CSIDL_APPDATA, "config"},
      {CSIDL_LOCAL_APPDATA, "local"},
      {CSIDL_COMMON_APPDATA, "shared"},
      {CSIDL_COMMON_DOCUMENTS, "shared/documents"},
      {CSIDL_PERSONAL, "documents"},
      {CSIDL_PROGRAM_FILES, "programs"},
      {CSIDL_PROGRAM_FILESX86, "programs"},
      {CSIDL_WINDOWS, "windows"},
      {CSIDL_SYSTEM, "windows/system"},
      {CSIDL_SYSTEMX86, "windows/system"},
      {CSIDL_LOCAL_APPDATA | CSIDL_FLAG_CREATE, "local"},
  };
  for (const Case& c : kCases) {
    const std::string want = Root() + "/" + c.Folder;
    Char buf[MAX_PATH] = {};
    // The last argument asks for no creation, yet the folder has to exist once these calls are
    // done.
    ASSERT_TRUE(SHGetSpecialFolderPath(nullptr, buf, c.CSIDL, false)) << c.Folder;
    EXPECT_EQ(StringToUTF8(buf), want);
    EXPECT_EQ(StringToUTF8(SpecialFolderPath(c.CSIDL)), want);
    EXPECT_TRUE(fs::is_directory(want)) << want;
    // Callers may append a Windows-style tail to the returned path; mapping the mixture changes
    // the backslash and leaves the front alone.
    EXPECT_EQ(NativePath(String(buf) + u"\\x.ini"), want + "/x.ini");
  }
  EXPECT_EQ(StringToUTF8(GetWindowsDirectory()), Root() + "/windows");
  EXPECT_EQ(StringToUTF8(GetSystemDirectory()), Root() + "/windows/system");

  Char buf[MAX_PATH] = {u'x'};
  // Clearing the error first proves that the code read below was set by the failing call.
  SetLastError(ERROR_SUCCESS);
  EXPECT_FALSE(SHGetSpecialFolderPath(nullptr, buf, 0x7F, true));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(SpecialFolderPath(0x7F), u"");
}

TEST(PathRoot, BufferFormsReportTheSizeNeeded) {
  const String windows = GetWindowsDirectory();
  Char small[4] = {};
  // When the buffer is too small the result counts the closing null, hence the + 1. When the text
  // fits, as below, the result is the length without it.
  EXPECT_EQ(GetWindowsDirectory(small, 4), windows.size() + 1);
  Char buf[MAX_PATH] = {};
  EXPECT_EQ(GetSystemDirectory(buf, MAX_PATH), GetSystemDirectory().size());
  EXPECT_EQ(String(buf), GetSystemDirectory());
  EXPECT_EQ(GetTempPath(MAX_PATH, buf), GetTempPath().size());
  EXPECT_EQ(StringToUTF8(buf), Root() + "/temp/");
  EXPECT_TRUE(fs::is_directory(Root() + "/temp"));
}

TEST(PathRoot, TempFileNamesAreUniqueAndCreated) {
  const String temp = GetTempPath();
  // The prefix is cut to three characters, so "AUPD" gives names that start with "AUP", followed
  // by one to four hexadecimal digits.
  const std::regex shape(Root() + "/temp/AUP[0-9A-F]{1,4}\\.tmp");
  std::set<String> names;
  for (int i = 0; i < 20; ++i) {
    String name;
    // Number 0 asks the function to pick a free number itself and to create the empty file, which
    // reserves the name for the next rounds.
    const Cardinal n = GetTempFileName(temp, u"AUPD", 0, name);
    ASSERT_NE(n, 0u);
    EXPECT_TRUE(std::regex_match(StringToUTF8(name), shape)) << StringToUTF8(name);
    EXPECT_TRUE(fs::is_regular_file(NativePath(name)));
    EXPECT_EQ(fs::file_size(NativePath(name)), 0u);
    names.insert(name);
  }
  EXPECT_EQ(names.size(), 20u);

  // A given number is used as it is (low 16 bits) and nothing is created.
  String name;
  // The whole number is returned, but the name uses its low half: 0x1234ABCD gives "ABCD".
  EXPECT_EQ(GetTempFileName(u"C:\\Temp", u"x", 0x1234ABCD, name), 0x1234ABCDu);
  EXPECT_EQ(name, u"C:\\Temp/xABCD.tmp");
  EXPECT_FALSE(fs::exists(NativePath(name)));

  Char buf[MAX_PATH] = {};
  EXPECT_NE(GetTempFileName(temp.c_str(), u"", 0, buf), 0u);
  EXPECT_TRUE(fs::is_regular_file(NativePath(buf)));

  SetLastError(ERROR_SUCCESS);
  // With number 0 a file has to be created, so a missing folder makes the call fail with 0.
  EXPECT_EQ(GetTempFileName(u"C:\\no\\such\\folder", u"AUP", 0, name), 0u);
  EXPECT_EQ(GetLastError(), ERROR_DIRECTORY);
}
