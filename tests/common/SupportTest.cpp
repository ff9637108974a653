// Folder, version, computer-name and host-name routines shared with the updater service.
#include <gtest/gtest.h>

#include "common/Support.h"
#include "platform/runtime/FileUtils.h"
#include "platform/runtime/PathRoot.h"
#include "platform/runtime/Process.h"
#include "platform/runtime/SysUtils.h"
#include "tests/support/TestSupport.h"

#include <cstring>

using namespace dorvex;

TEST(Support, MakeLongJoinsLowAndHighWords) {
  struct Case {
    Word Low, High;
    LongWord Expected;
  };
  // The high word is shifted up by 16 bits, so 0x5678 and 0x1234 give 0x12345678. Two words of
  // 0xFFFF fill all 32 bits, which is why the results are compared as unsigned.
  const Case kCases[] = {{0, 0, 0},
                         {0x1234, 0, 0x1234},
                         {0, 1, 0x10000},
                         {0xFFFF, 0xFFFF, 0xFFFFFFFFu},
                         {0x5678, 0x1234, 0x12345678}};
  for (const Case& c : kCases)
    EXPECT_EQ(static_cast<LongWord>(MakeLong(c.Low, c.High)), c.Expected) << c.Low << "," << c.High;
}

TEST(Support, SpecialAndSystemFolders) {
  String local = GetSpecialFolder(28);
  ASSERT_FALSE(local.empty());
  EXPECT_TRUE(local.back() == u'/' || local.back() == u'\\');
  EXPECT_TRUE(DirectoryExists(local));
  EXPECT_EQ(local, IncludeTrailingPathDelimiter(SpecialFolderPath(CSIDL_LOCAL_APPDATA)));
  // An id that names no folder gives an empty string, so callers must test for that before
  // appending a file name.
  EXPECT_TRUE(GetSpecialFolder(-5).empty());

  String system = GetSystemFolder();
  ASSERT_FALSE(system.empty());
  // Unlike GetSpecialFolder, this result carries no trailing delimiter; code joining a file name
  // has to add one.
  EXPECT_NE(system.back(), u'/');
  EXPECT_EQ(system, GetSystemDirectory());
}

TEST(Support, FileVersionOfProgramAndOfPlainFile) {
  // The running program must report its own version, while a file without version data and a
  // missing file both give an empty string.
  EXPECT_EQ(FileVersion(ExeName()), ProgramVersion());
  std::string plain = kxtest::MakeTempDir("support-version") + "/plain.txt";
  kxtest::WriteFileBytes(plain, "no version here");
  EXPECT_TRUE(FileVersion(U8(plain)).empty());
  EXPECT_TRUE(FileVersion(u"/no/such/file.exe").empty());
}

TEST(Support, IPAddrToNameTakesDottedIPv4Only) {
  // Each entry breaks the four-number form in its own way: too few or too many parts, a part above
  // 255, an empty part, a port, a name or an IPv6 address.
  const char16_t* kNotAddresses[] = {u"",          u"localhost",     u"1.2.3", u"1.2.3.4.5",
                                     u"256.1.1.1", u"10.0.0.5:7000", u"::1",   u"1..2.3"};
  for (const char16_t* text : kNotAddresses)
    EXPECT_TRUE(IPAddrToName(text).empty()) << StringToUTF8(text);
}

namespace {
// The name is a global because the callback receives only a buffer and a size; set it before each
// call.
const char16_t* gFakeName = u"";
int FakeComputerName(char16_t* Buffer, DWORD* Size) {
  DWORD len = static_cast<DWORD>(std::char_traits<char16_t>::length(gFakeName));
  // Size works in two ways: on failure it returns the room needed with the terminator, on success
  // the length without it. For "PC1" that is 4 and 3.
  if (*Size < len + 1) {
    *Size = len + 1;
    return 0;
  }
  std::memcpy(Buffer, gFakeName, (len + 1) * sizeof(char16_t));
  *Size = len;
  return 1;
}
int FailingComputerName(char16_t*, DWORD*) {
  return 0;
}
} // namespace

TEST(Support, ComputerNameUsesNamesUpToFifteenCharacters) {
  struct Case {
    const char16_t* Name;
    const char16_t* Expected;
  };
  // The second name has exactly fifteen characters, so it needs a buffer of sixteen; the third
  // shows that surrounding spaces are trimmed.
  const Case kCases[] = {{u"PC1", u"PC1"}, {u"ABCDEFGHIJKLMNO", u"ABCDEFGHIJKLMNO"}, {u" DESK ", u"DESK"}};
  for (const Case& c : kCases) {
    gFakeName = c.Name;
    EXPECT_EQ(GetComputerNameX(&FakeComputerName), c.Expected) << StringToUTF8(c.Name);
  }
}

TEST(Support, ComputerNameFallsBackWhenThePlatformFails) {
  String fallback = GetComputerNameX(&FailingComputerName);
  // The fallback depends on the machine running the test, so only its not being blank can be
  // checked.
  EXPECT_FALSE(Trim(fallback).empty());
  // A blank name from the platform ends at the network host name.
  gFakeName = u"   ";
  EXPECT_FALSE(Trim(GetComputerNameX(&FakeComputerName)).empty());
  EXPECT_FALSE(GetComputerNameX().empty());
}
