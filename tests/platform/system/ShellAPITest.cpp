/*
 * Opens documents, folders and addresses through ShellExecute and ShellExecuteEx while a small
 * shell script plays the desktop's xdg-open. The script records its first argument in a file, and
 * Opened() waits for that file, reads it and removes it, so one case cannot see the result of the
 * one before. PATH is state of the whole process: SetUp puts the scratch bin folder in front, the
 * failure cases narrow it to a single folder, and TearDown puts the old value back.
 */
#include "platform/system/ShellAPI.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>

#include "tests/platform/system/SystemTestSupport.h"

using systest::U;

namespace {

// PATH set to a folder with a stand-in opener that writes what it was given; restored afterwards.
class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Dir = kxtest::MakeTempDir("shell");
    std::filesystem::create_directories(Dir + "/bin");
    std::filesystem::create_directories(Dir + "/docs folder");
    kxtest::WriteFileBytes(Dir + "/docs folder/readme.txt", "text");
    // The script writes to a second name and then renames it. Opened() only polls for the file's
    // existence, so writing to the final name directly could let it read a half-written file.
    WriteScript(Dir + "/bin/xdg-open", "printf '%s' \"$1\" > \"" + Dir + "/opened.tmp\"; mv \"" + Dir +
                                           "/opened.tmp\" \"" + Dir + "/opened\"\n");
    // The value is copied before SetPath, because setenv may invalidate the pointer that getenv
    // returned.
    const char* path = std::getenv("PATH");
    OldPath = path ? path : "";
    SetPath(Dir + "/bin:" + OldPath);
  }
  void TearDown() override { SetPath(OldPath); }

  static void SetPath(const std::string& Path) { setenv("PATH", Path.c_str(), 1); }
  static void WriteScript(const std::string& Path, const std::string& Body) {
    kxtest::WriteFileBytes(Path, "#!/bin/sh\n" + Body);
    chmod(Path.c_str(), 0755);
  }
  // What the opener was given; empty when it did not run within the bound.
  std::string Opened() {
    const std::string file = Dir + "/opened";
    if (!systest::WaitUntil([&] { return std::filesystem::exists(file); })) return {};
    std::string s = kxtest::ReadFileBytes(file);
    std::filesystem::remove(file);
    return s;
  }

  std::string Dir, OldPath;
};

// The returned HINSTANCE is really a number: above 32 means success, and lower values are error
// codes.
std::intptr_t Result(HINSTANCE H) {
  return reinterpret_cast<std::intptr_t>(H);
}

} // namespace

TEST_F(ShellTest, DocumentsFoldersAndAddressesGoToTheOpener) {
  struct Case {
    const char16_t* Verb;
    String File;
    std::string Expected;
  };
  // A null verb behaves like "open". The space in "docs folder" shows that the path reaches the
  // opener as one argument.
  const Case kCases[] = {
      {u"open", u"https://example.org/a?b=c", "https://example.org/a?b=c"},
      {nullptr, U(Dir + "/docs folder/readme.txt"), Dir + "/docs folder/readme.txt"},
      {u"open", U(Dir + "/docs folder"), Dir + "/docs folder"},
      {u"explore", U(Dir + "/docs folder"), Dir + "/docs folder"},
  };
  for (const Case& c : kCases) {
    EXPECT_GT(Result(ShellExecute(nullptr, c.Verb, c.File.c_str(), nullptr, nullptr, SW_SHOWNORMAL)), 32);
    EXPECT_EQ(Opened(), c.Expected);
  }
}

TEST_F(ShellTest, OpenStartsAProgramWithItsParameters) {
  // printf repeats its format for each argument, so the working folder and the parameters each end
  // in a bar, and a parameter split in the wrong place would show.
  WriteScript(Dir + "/bin/tool", "printf '%s|' \"$PWD\" \"$@\" > \"" + Dir + "/args\"\n");
  SHELLEXECUTEINFO info{};
  info.cbSize = sizeof(info);
  // Asks for the process handle, which the test must close itself. Waiting on it ensures the args
  // file is complete before it is read.
  info.fMask = SEE_MASK_NOCLOSEPROCESS;
  info.lpVerb = u"open";
  info.lpFile = u"tool"; // found along PATH
  info.lpParameters = u"\"OLD=/a b\" NEW=c";
  const String dir = U(Dir + "/docs folder");
  info.lpDirectory = dir.c_str();
  ASSERT_TRUE(ShellExecuteEx(&info));
  EXPECT_GT(Result(info.hInstApp), 32);
  ASSERT_NE(info.hProcess, nullptr);
  EXPECT_EQ(WaitForSingleObject(info.hProcess, INFINITE), WAIT_OBJECT_0);
  EXPECT_TRUE(CloseHandle(info.hProcess));
  EXPECT_EQ(kxtest::ReadFileBytes(Dir + "/args"), Dir + "/docs folder|OLD=/a b|NEW=c|");
}

TEST_F(ShellTest, FailuresGiveShellAndPlatformCodes) {
  struct Case {
    const char16_t* Verb;
    String File;
    bool WithOpener;
    int ShellCode;
    DWORD Error;
  };
  const Case kCases[] = {
      {u"open", U(Dir + "/missing.txt"), true, SE_ERR_FNF, ERROR_FILE_NOT_FOUND},
      {u"open", u"", true, SE_ERR_FNF, ERROR_FILE_NOT_FOUND},
      {u"explore", U(Dir + "/docs folder/readme.txt"), true, SE_ERR_FNF, ERROR_FILE_NOT_FOUND},
      {u"print", U(Dir + "/docs folder/readme.txt"), true, SE_ERR_NOASSOC, ERROR_NO_ASSOCIATION},
      {u"open", u"https://example.org/", false, SE_ERR_NOASSOC, ERROR_NO_ASSOCIATION},
      {u"open", U(Dir + "/docs folder/readme.txt"), false, SE_ERR_NOASSOC, ERROR_NO_ASSOCIATION},
  };
  for (const Case& c : kCases) {
    // The old PATH is left out here, so an xdg-open installed on the machine cannot answer.
    // Without the opener, PATH names a folder that holds just a text file.
    SetPath(c.WithOpener ? Dir + "/bin" : Dir + "/docs folder");
    EXPECT_EQ(Result(ShellExecute(nullptr, c.Verb, c.File.c_str(), nullptr, nullptr, SW_SHOW)), c.ShellCode);
    SHELLEXECUTEINFO info{};
    info.cbSize = sizeof(info);
    info.lpVerb = c.Verb;
    info.lpFile = c.File.c_str();
    EXPECT_FALSE(ShellExecuteEx(&info));
    EXPECT_EQ(GetLastError(), c.Error) << StringToUTF8(c.File);
    EXPECT_EQ(Result(info.hInstApp), c.ShellCode);
  }
  SHELLEXECUTEINFO info{};
  // A structure size that does not match is refused before the empty fields matter.
  info.cbSize = sizeof(info) - 4;
  EXPECT_FALSE(ShellExecuteEx(&info));
  EXPECT_EQ(GetLastError(), ERROR_BAD_LENGTH);
}
