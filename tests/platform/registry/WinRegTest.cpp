/*
 * Checks the Win32-style registry calls themselves: creating, opening, querying, enumerating and
 * deleting, and the code each failure gives. A test gets a handle from CreateKey or a Reg call,
 * works through it and closes it with RegCloseKey; the rights belong to the handle, so two handles
 * on one key can allow different things. Data travels as raw bytes with a type and a byte count,
 * which for strings includes the terminating zero. Two tests close the stores midway with
 * KxRegCloseStores, one to prove that data lasts and one to swap a store's file for garbage.
 */
#include "platform/registry/WinReg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <vector>

#include "tests/platform/registry/RegTestUtil.h"

using namespace regtest;

namespace {

class WinRegTest : public FreshStores {};

TEST_F(WinRegTest, ServiceKeyRoundTripThroughCreateOpenQuery) {
  const String path = u"SYSTEM\\CurrentControlSet\\Services\\kavrinupdaterservice";
  HKEY k = nullptr;
  DWORD disposition = 0;
  // One call makes all the missing levels of the path. KEY_WOW64_32KEY is accepted but selects no
  // separate view: the key is found again below without that flag.
  ASSERT_EQ(ERROR_SUCCESS,
            RegCreateKeyEx(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                           KEY_ALL_ACCESS | KEY_WOW64_32KEY, nullptr, &k, &disposition));
  EXPECT_EQ(REG_CREATED_NEW_KEY, disposition);
  EXPECT_EQ(ERROR_SUCCESS, SetSz(k, u"ImagePath", u"%ProgramFiles%\\Kavrin\\quilmar.exe", REG_EXPAND_SZ));
  EXPECT_EQ(ERROR_SUCCESS, SetSz(k, u"DisplayName", u"Kavrin Updater \u00e9"));
  EXPECT_EQ(ERROR_SUCCESS, SetDword(k, u"Start", 2));
  // Eight different bytes make the order visible: the value reads back lowest byte first, from 08
  // to 01.
  const UInt64 q = 0x0102030405060708ULL;
  EXPECT_EQ(ERROR_SUCCESS, RegSetValueEx(k, u"Q", 0, REG_QWORD, reinterpret_cast<const BYTE*>(&q), 8));
  // Five units of two bytes make 10. The array has an eleventh byte, the literal's own closing
  // zero, so the length is given as 10 and not with sizeof.
  const char multi[] = "a\0\0\0b\0\0\0\0\0"; // u"a\0b\0\0" as UTF-16LE
  EXPECT_EQ(ERROR_SUCCESS, RegSetValueEx(k, u"M", 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(multi), 10));
  // A null pointer is allowed because the length is 0; with a length of 4 it is refused, as
  // BadArgumentsGiveErrorCodes shows.
  EXPECT_EQ(ERROR_SUCCESS, RegSetValueEx(k, u"Empty", 0, REG_BINARY, nullptr, 0));
  EXPECT_EQ(ERROR_SUCCESS, RegCloseKey(k));

  // Reopened after a restart, through another spelling of the path, read-only.
  KxRegCloseStores();
  ASSERT_EQ(ERROR_SUCCESS,
            RegOpenKeyEx(HKEY_LOCAL_MACHINE, u"system\\currentcontrolset\\SERVICES\\KavrinUpdaterService", 0,
                         KEY_READ, &k));
  DWORD type = 0;
  std::string data;
  ASSERT_EQ(ERROR_SUCCESS, Query(k, u"imagepath", type, data));
  EXPECT_EQ(static_cast<DWORD>(REG_EXPAND_SZ), type);
  EXPECT_EQ(u"%ProgramFiles%\\Kavrin\\quilmar.exe", SzOf(data));
  EXPECT_EQ((String(u"%ProgramFiles%\\Kavrin\\quilmar.exe").size() + 1) * 2, data.size());
  ASSERT_EQ(ERROR_SUCCESS, Query(k, u"DisplayName", type, data));
  EXPECT_EQ(u"Kavrin Updater \u00e9", SzOf(data));
  ASSERT_EQ(ERROR_SUCCESS, Query(k, u"Start", type, data));
  EXPECT_EQ(static_cast<DWORD>(REG_DWORD), type);
  // The explicit length is needed because a string built from the literal alone would stop at the
  // first zero byte.
  EXPECT_EQ(std::string("\x02\0\0\0", 4), data);
  ASSERT_EQ(ERROR_SUCCESS, Query(k, u"Q", type, data));
  EXPECT_EQ(static_cast<DWORD>(REG_QWORD), type);
  EXPECT_EQ(std::string("\x08\x07\x06\x05\x04\x03\x02\x01", 8), data);
  ASSERT_EQ(ERROR_SUCCESS, Query(k, u"M", type, data));
  EXPECT_EQ(std::string(multi, 10), data);
  ASSERT_EQ(ERROR_SUCCESS, Query(k, u"Empty", type, data));
  EXPECT_EQ(static_cast<DWORD>(REG_BINARY), type);
  EXPECT_TRUE(data.empty());
  EXPECT_EQ(ERROR_SUCCESS, RegCloseKey(k));

  // The other root is another store.
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegOpenKeyEx(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &k));
  // k still held the handle closed above, so the failed open must have set it to null.
  EXPECT_EQ(nullptr, k);
}

TEST_F(WinRegTest, QueryBufferRulesAndDefaultValue) {
  HKEY k = CreateKey(HKEY_CURRENT_USER, u"Software\\T");
  ASSERT_EQ(ERROR_SUCCESS, SetDword(k, u"WallPort", 60124));
  DWORD type = 0, size = 0;
  // Size only.
  EXPECT_EQ(ERROR_SUCCESS, RegQueryValueEx(k, u"WallPort", nullptr, &type, nullptr, &size));
  EXPECT_EQ(4u, size);
  // Too small: the size needed comes back.
  BYTE small[2];
  // size works both ways: 2 goes in as the room in the buffer, and 4 comes back as the room
  // needed.
  size = 2;
  EXPECT_EQ(ERROR_MORE_DATA, RegQueryValueEx(k, u"WallPort", nullptr, &type, small, &size));
  EXPECT_EQ(4u, size);
  // Existence check with no buffers at all.
  EXPECT_EQ(ERROR_SUCCESS, RegQueryValueEx(k, u"WALLPORT", nullptr, nullptr, nullptr, nullptr));
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegQueryValueEx(k, u"Missing", nullptr, nullptr, nullptr, nullptr));
  // Null and empty names are both the default value, which is unset until written.
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegQueryValueEx(k, nullptr, nullptr, nullptr, nullptr, &size));
  ASSERT_EQ(ERROR_SUCCESS, SetSz(k, u"", u"default"));
  std::string data;
  EXPECT_EQ(ERROR_SUCCESS, RegQueryValueEx(k, nullptr, nullptr, &type, nullptr, &size));
  // "default" has 7 characters, 8 with the terminator, at 2 bytes each.
  EXPECT_EQ(16u, size);
  // Overwriting changes type and data but keeps the first spelling of the name.
  ASSERT_EQ(ERROR_SUCCESS, SetSz(k, u"WALLPORT", u"x"));
  ASSERT_EQ(ERROR_SUCCESS, Query(k, u"wallport", type, data));
  EXPECT_EQ(static_cast<DWORD>(REG_SZ), type);
  Char name[32];
  // cch goes in as the room in characters and comes back as the length of the name without its
  // terminator.
  DWORD cch = 32;
  ASSERT_EQ(ERROR_SUCCESS, RegEnumValue(k, 0, name, &cch, nullptr, nullptr, nullptr, nullptr));
  EXPECT_EQ(u"WallPort", String(name, cch));
  // Deleting.
  EXPECT_EQ(ERROR_SUCCESS, RegDeleteValue(k, u"wallPort"));
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegDeleteValue(k, u"WallPort"));
  RegCloseKey(k);
}

TEST_F(WinRegTest, EnumerationAndKeyInfo) {
  // The subkeys and values below are made out of name order, so that sorted and insertion order
  // can be told apart.
  HKEY k = CreateKey(HKEY_CURRENT_USER, u"Software\\Enum");
  for (const char16_t* sub : {u"beta", u"Alpha", u"gamma-long-name"})
    RegCloseKey(CreateKey(k, sub));
  for (const char16_t* v : {u"zz", u"Aa", u"mm"})
    ASSERT_EQ(ERROR_SUCCESS, SetSz(k, v, u"12345"));

  // Subkeys in case-insensitive name order, with their own spelling.
  std::vector<String> subs;
  Char name[64];
  DWORD cch;
  LONG r;
  // cch is set back to 64 before each call because the call overwrites it with the length of the
  // name. Left alone it would be 5 after "Alpha", and "gamma-long-name" would later not fit. The
  // loop ends on the first code other than 0, which must be ERROR_NO_MORE_ITEMS and not a real
  // failure.
  for (DWORD i = 0; cch = 64, (r = RegEnumKeyEx(k, i, name, &cch, nullptr, nullptr, nullptr, nullptr)) == 0;
       ++i)
    subs.emplace_back(name, cch);
  EXPECT_EQ(ERROR_NO_MORE_ITEMS, r);
  EXPECT_EQ((std::vector<String>{u"Alpha", u"beta", u"gamma-long-name"}), subs);
  // Index 2 is "gamma-long-name", whose 15 characters cannot fit in 5.
  cch = 5;
  EXPECT_EQ(ERROR_MORE_DATA, RegEnumKeyEx(k, 2, name, &cch, nullptr, nullptr, nullptr, nullptr));

  // Values in the order they were first set.
  std::vector<String> values;
  for (DWORD i = 0; cch = 64, (r = RegEnumValue(k, i, name, &cch, nullptr, nullptr, nullptr, nullptr)) == 0;
       ++i)
    values.emplace_back(name, cch);
  EXPECT_EQ(ERROR_NO_MORE_ITEMS, r);
  EXPECT_EQ((std::vector<String>{u"zz", u"Aa", u"mm"}), values);
  // "12345" takes 12 bytes with its terminator, so 4 are too few. The name does fit, which leaves
  // the data as the sole cause of the error, and size reports the 12.
  BYTE data[4];
  DWORD size = sizeof data, type = 0;
  cch = 64;
  EXPECT_EQ(ERROR_MORE_DATA, RegEnumValue(k, 0, name, &cch, nullptr, &type, data, &size));
  EXPECT_EQ(12u, size);

  DWORD nSub = 0, maxSub = 0, nVal = 0, maxName = 0, maxData = 0;
  FILETIME ft{};
  ASSERT_EQ(ERROR_SUCCESS, RegQueryInfoKey(k, nullptr, nullptr, nullptr, &nSub, &maxSub, nullptr, &nVal,
                                           &maxName, &maxData, nullptr, &ft));
  EXPECT_EQ(3u, nSub);
  // Name lengths are in characters without the terminator, 15 for the longest subkey and 2 for the
  // value names, while the data maximum is in bytes and counts it.
  EXPECT_EQ(15u, maxSub);
  EXPECT_EQ(3u, nVal);
  EXPECT_EQ(2u, maxName);
  EXPECT_EQ(12u, maxData);
  // The write time differs from run to run, so the test asks no more than that it has been filled
  // in.
  EXPECT_NE(0u, ft.dwHighDateTime);
  RegCloseKey(k);
}

TEST_F(WinRegTest, ReadOnlyHandleRefusesWrites) {
  RegCloseKey(CreateKey(HKEY_CURRENT_USER, u"Software\\RO\\Existing"));
  HKEY ro = nullptr;
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyEx(HKEY_CURRENT_USER, u"Software\\RO", 0, KEY_READ, &ro));
  EXPECT_EQ(ERROR_ACCESS_DENIED, SetDword(ro, u"x", 1));
  // No value x exists in this key, yet the answer is access denied and not file not found: the
  // rights are checked before the name is looked up.
  EXPECT_EQ(ERROR_ACCESS_DENIED, RegDeleteValue(ro, u"x"));
  HKEY sub = nullptr;
  EXPECT_EQ(ERROR_ACCESS_DENIED,
            RegCreateKeyEx(ro, u"New", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sub, nullptr));
  // Opening an existing key through RegCreateKeyEx needs no right to create.
  DWORD disposition = 0;
  ASSERT_EQ(ERROR_SUCCESS,
            RegCreateKeyEx(ro, u"existing", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sub, &disposition));
  EXPECT_EQ(REG_OPENED_EXISTING_KEY, disposition);
  // sub has the rights asked for in its own opening and is not limited by the read-only handle it
  // was reached through.
  EXPECT_EQ(ERROR_SUCCESS, SetDword(sub, u"x", 1));
  RegCloseKey(sub);
  // A write-only handle cannot read.
  HKEY wo = nullptr;
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyEx(HKEY_CURRENT_USER, u"Software\\RO", 0, KEY_WRITE, &wo));
  EXPECT_EQ(ERROR_ACCESS_DENIED, RegQueryValueEx(wo, u"x", nullptr, nullptr, nullptr, nullptr));
  RegCloseKey(wo);
  RegCloseKey(ro);
}

TEST_F(WinRegTest, DeletingKeys) {
  // k stays open on Child through the whole test, to show what becomes of a handle when its key is
  // deleted.
  HKEY k = CreateKey(HKEY_CURRENT_USER, u"Software\\Del\\Child");
  HKEY parent = nullptr;
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyEx(HKEY_CURRENT_USER, u"Software\\Del", 0, KEY_READ, &parent));
  // A key with subkeys stays, as on the platform.
  EXPECT_EQ(ERROR_ACCESS_DENIED, RegDeleteKey(HKEY_CURRENT_USER, u"Software\\Del"));
  // parent was opened with KEY_READ alone, and that is enough to delete a subkey through it.
  EXPECT_EQ(ERROR_SUCCESS, RegDeleteKey(parent, u"CHILD"));
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegDeleteKey(parent, u"Child"));
  // The handle of a deleted key says so, and a key made again under the same name is a new key.
  EXPECT_EQ(ERROR_KEY_DELETED, SetDword(k, u"x", 1));
  EXPECT_EQ(ERROR_KEY_DELETED, RegQueryValueEx(k, u"x", nullptr, nullptr, nullptr, nullptr));
  // Child is made again while k is still open. A handle bound to the path alone would start
  // working again here; k must stay tied to the deleted key.
  RegCloseKey(CreateKey(HKEY_CURRENT_USER, u"Software\\Del\\Child"));
  EXPECT_EQ(ERROR_KEY_DELETED, SetDword(k, u"x", 1));
  // Even with its key gone the handle is still open, and closing it succeeds.
  EXPECT_EQ(ERROR_SUCCESS, RegCloseKey(k));
  // An empty name under a root is refused as access denied, whereas a null name counts as a bad
  // parameter.
  EXPECT_EQ(ERROR_ACCESS_DENIED, RegDeleteKey(HKEY_CURRENT_USER, u""));
  RegCloseKey(parent);
}

TEST_F(WinRegTest, BadArgumentsGiveErrorCodes) {
  HKEY k = CreateKey(HKEY_CURRENT_USER, u"Software\\Bad");
  // Each pair straddles a limit: a key name may have 255 characters and a value name 16383, and
  // one more is refused.
  const String name255(255, u'k'), name256(256, u'k');
  const String value16383(16383, u'v'), value16384(16384, u'v');
  HKEY out = nullptr;
  DWORD size = 0;

  EXPECT_EQ(ERROR_SUCCESS,
            RegCreateKeyEx(k, name255.c_str(), 0, nullptr, 0, KEY_READ, nullptr, &out, nullptr));
  RegCloseKey(out);
  // The limit holds for each part of a path: "a" is fine, but the 256 characters after the
  // backslash fail the call.
  EXPECT_EQ(ERROR_INVALID_PARAMETER,
            RegCreateKeyEx(k, (u"a\\" + name256).c_str(), 0, nullptr, 0, KEY_READ, nullptr, &out, nullptr));
  EXPECT_EQ(ERROR_INVALID_PARAMETER, RegOpenKeyEx(k, name256.c_str(), 0, KEY_READ, &out));
  EXPECT_EQ(ERROR_SUCCESS, SetDword(k, value16383, 1));
  EXPECT_EQ(ERROR_INVALID_PARAMETER, SetDword(k, value16384, 1));
  EXPECT_EQ(ERROR_INVALID_PARAMETER,
            RegQueryValueEx(k, value16384.c_str(), nullptr, nullptr, nullptr, &size));
  EXPECT_EQ(ERROR_INVALID_PARAMETER, RegOpenKeyEx(k, u"x", 0, KEY_READ, nullptr));
  BYTE buf[4];
  // A buffer without a size is refused because the room in it is unknown; with both null the call
  // would be a plain existence check.
  EXPECT_EQ(ERROR_INVALID_PARAMETER, RegQueryValueEx(k, u"x", nullptr, nullptr, buf, nullptr));
  EXPECT_EQ(ERROR_INVALID_PARAMETER, RegSetValueEx(k, u"x", 0, REG_BINARY, nullptr, 4));
  EXPECT_EQ(ERROR_INVALID_PARAMETER, RegDeleteKey(k, nullptr));
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegOpenKeyEx(k, u"No\\Such\\Key", 0, KEY_READ, &out));

  // Handles that are not (or no longer) open.
  HKEY bogus = reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x1234));
  HKEY unknownRoot = reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000000u));
  EXPECT_EQ(ERROR_INVALID_HANDLE, SetDword(bogus, u"x", 1));
  EXPECT_EQ(ERROR_INVALID_HANDLE, RegOpenKeyEx(unknownRoot, u"x", 0, KEY_READ, &out));
  EXPECT_EQ(ERROR_SUCCESS, RegCloseKey(k));
  // A closed handle must be recognised as closed, so a second close and a flush both return an
  // error.
  EXPECT_EQ(ERROR_INVALID_HANDLE, RegCloseKey(k));
  EXPECT_EQ(ERROR_INVALID_HANDLE, RegFlushKey(k));
  EXPECT_EQ(ERROR_SUCCESS, RegFlushKey(HKEY_CURRENT_USER));
  // A root handle is predefined, not opened, and closing it simply succeeds.
  EXPECT_EQ(ERROR_SUCCESS, RegCloseKey(HKEY_LOCAL_MACHINE));
}

TEST_F(WinRegTest, CorruptStoreGivesBadDbAndLeavesTheOtherRootAlone) {
  // The same key goes into both roots, so that the one under HKEY_LOCAL_MACHINE can serve as the
  // control at the end.
  RegCloseKey(CreateKey(HKEY_CURRENT_USER, u"Software\\X"));
  RegCloseKey(CreateKey(HKEY_LOCAL_MACHINE, u"Software\\X"));
  // The stores must be closed before the file is overwritten, or an open database would still be
  // using it.
  KxRegCloseStores();
  const std::string db = KxRegStoreFolder() + "/user.db";
  // These are SQLite's write-ahead log and its shared-memory index. A log left behind could supply
  // good pages again and hide the damage. A file that is not there does no harm: remove just
  // returns false.
  std::filesystem::remove(db + "-wal");
  std::filesystem::remove(db + "-shm");
  std::string garbage(8192, '\x5a');
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the store is opened again.
  std::ofstream(db, std::ios::binary | std::ios::trunc) << garbage;

  HKEY k = nullptr;
  // Opening, creating and setting a value on the root itself must all report the damage; creating
  // a key must not quietly start a new, empty store.
  EXPECT_EQ(ERROR_BADDB, RegOpenKeyEx(HKEY_CURRENT_USER, u"Software\\X", 0, KEY_READ, &k));
  EXPECT_EQ(ERROR_BADDB,
            RegCreateKeyEx(HKEY_CURRENT_USER, u"Y", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr));
  EXPECT_EQ(ERROR_BADDB, SetDword(HKEY_CURRENT_USER, u"x", 1));
  EXPECT_EQ(ERROR_SUCCESS, RegOpenKeyEx(HKEY_LOCAL_MACHINE, u"Software\\X", 0, KEY_READ, &k));
  RegCloseKey(k);
}

} // namespace
