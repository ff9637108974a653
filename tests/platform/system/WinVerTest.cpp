/*
 * Reads the version record of the helper program and compares it with the version set by the
 * build. The calls go in a fixed order: ask for the size, fill a block of that size, then look up
 * values by path inside it. The values found are pointers into the block, so the block must
 * outlive them. Files without a record must fail at the first step with a fitting code.
 */
#include "platform/system/WinVer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "tests/platform/system/SystemTestSupport.h"

using systest::U;

namespace {

String QueryText(const std::vector<Byte>& Block, const String& Path) {
  LPVOID p = nullptr;
  UINT len = 0;
  if (!VerQueryValue(Block.data(), Path.c_str(), &p, &len)) return u"<none>";
  return String(static_cast<const Char*>(p), len - 1);
}

} // namespace

TEST(FileVersion, IsReadBackFromABuiltProgram) {
  const String helper = U(systest::ServiceHelper());
  // Preset so that the 0 checked below must come from the call.
  DWORD handle = 99;
  const DWORD size = GetFileVersionInfoSize(helper.c_str(), &handle);
  ASSERT_GT(size, 0u);
  EXPECT_EQ(handle, 0u);
  std::vector<Byte> block(size);
  EXPECT_FALSE(GetFileVersionInfo(helper.c_str(), 0, size - 1, block.data()));
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  ASSERT_TRUE(GetFileVersionInfo(helper.c_str(), 0, size, block.data()));

  LPVOID p = nullptr;
  UINT len = 0;
  ASSERT_TRUE(VerQueryValue(block.data(), u"\\", &p, &len));
  ASSERT_EQ(len, sizeof(VS_FIXEDFILEINFO));
  const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(p);
  EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  char text[64];
  std::snprintf(text, sizeof(text), "%u.%u.%u.%u", HIWORD(fixed->dwFileVersionMS),
                LOWORD(fixed->dwFileVersionMS), HIWORD(fixed->dwFileVersionLS),
                LOWORD(fixed->dwFileVersionLS));
  EXPECT_STREQ(text, KAVRIN_VERSION);

  ASSERT_TRUE(VerQueryValue(block.data(), u"\\VarFileInfo\\Translation", &p, &len));
  ASSERT_EQ(len, sizeof(DWORD));
  // The language is in the low word and the code page in the high word, while the path wants the
  // language first: 0x04B00409 becomes "040904b0".
  const DWORD translation = *static_cast<const DWORD*>(p);
  std::snprintf(text, sizeof(text), "%04x%04x", LOWORD(translation), HIWORD(translation));
  const String prefix = u"\\StringFileInfo\\" + U(text) + u"\\";
  EXPECT_EQ(QueryText(block, prefix + u"FileVersion"), U(KAVRIN_VERSION));
  // Written in lower case on purpose, as names in the path ignore case.
  EXPECT_EQ(QueryText(block, prefix + u"companyname"), u"Varnholt");
  EXPECT_EQ(QueryText(block, prefix + u"ProductName"), u"Kavrin");
  EXPECT_EQ(QueryText(block, prefix + u"Comments"), u"<none>");
  EXPECT_EQ(QueryText(block, u"\\StringFileInfo\\04070000\\FileVersion"), u"<none>");
}

TEST(FileVersion, FilesWithoutARecordHaveNone) {
  const std::string dir = kxtest::MakeTempDir("version");
  kxtest::WriteFileBytes(dir + "/text.txt", "just text");
  // The literal is split because "E" would otherwise be read as part of the hex escape. The 7 + 40
  // = 47 bytes begin like a 64-bit ELF file but end before its 64-byte header does.
  kxtest::WriteFileBytes(dir + "/cut.elf", std::string("\x7F"
                                                       "ELF\x02\x01\x01",
                                                       7) +
                                               std::string(40, '\xFF'));
  struct Case {
    std::string Path;
    DWORD Error;
  };
  const Case kCases[] = {
      {dir + "/text.txt", ERROR_RESOURCE_TYPE_NOT_FOUND},
      {dir + "/cut.elf", ERROR_RESOURCE_TYPE_NOT_FOUND},
      {"/bin/sh", ERROR_RESOURCE_TYPE_NOT_FOUND},
      {dir + "/missing", ERROR_FILE_NOT_FOUND},
      {"", ERROR_INVALID_PARAMETER},
  };
  for (const Case& c : kCases) {
    SetLastError(0);
    EXPECT_EQ(GetFileVersionInfoSize(U(c.Path).c_str(), nullptr), 0u) << c.Path;
    EXPECT_EQ(GetLastError(), c.Error) << c.Path;
    Byte buf[512];
    EXPECT_FALSE(GetFileVersionInfo(U(c.Path).c_str(), 0, sizeof(buf), buf));
  }
  // A block that no call has filled must be refused, not searched.
  const Byte junk[64] = {};
  LPVOID p = nullptr;
  UINT len = 0;
  EXPECT_FALSE(VerQueryValue(junk, u"\\", &p, &len));
}
