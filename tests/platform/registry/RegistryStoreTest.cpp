/*
 * Checks that the registry store keeps its data whole when things go wrong: two processes writing
 * at once, a writer killed in the middle of a transaction, damaged database pages, and an
 * exception thrown at commit. The first two cases drive a helper program as a separate process and
 * then read its results through the registry calls; the last two use a commit hook to count
 * commits or make one fail. The hook stays set until it is replaced, so a test that makes it throw
 * clears it before writing again.
 */
#include "platform/registry/RegistryStore.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/runtime/SysUtils.h"
#include "tests/platform/registry/RegTestUtil.h"
#include "tests/support/TestSupport.h"

using namespace regtest;

namespace {

class RegistryStoreTest : public FreshStores {
 protected:
  static std::string Writer() { return ToolPath("test_registry_writer"); }
};

// Returns 0 when the value cannot be read, which is also a legal stored number, so a caller has to
// look at Result to tell the two apart.
DWORD DwordOf(HKEY Key, const String& Name, LONG& Result) {
  DWORD v = 0, size = sizeof v;
  Result = RegQueryValueEx(Key, Name.c_str(), nullptr, nullptr, reinterpret_cast<LPBYTE>(&v), &size);
  return v;
}

TEST_F(RegistryStoreTest, TwoProcessesWritingTheSameKeyLoseNothing) {
  constexpr int count = 150;
  // Both writers start before either waits; they create the same key and race on every write.
  TChild a = StartProgram(Writer(), {"write", "Software\\Shared", "A", std::to_string(count)});
  TChild b = StartProgram(Writer(), {"write", "Software\\Shared", "B", std::to_string(count)});
  ASSERT_GT(a.Pid, 0);
  ASSERT_GT(b.Pid, 0);
  // Reading standard error to its end before waiting keeps a writer with much to report from
  // blocking on a full pipe, and gives the text for a failed check.
  for (TChild* c : {&a, &b}) {
    close(c->In);
    std::string err = ReadFd(c->Err);
    EXPECT_EQ(0, WaitExit(c->Pid)) << err;
    close(c->Out);
    close(c->Err);
  }

  HKEY k = nullptr;
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyEx(HKEY_CURRENT_USER, u"Software\\Shared", 0, KEY_READ, &k));
  // Failures are counted and checked once, since a lost write could otherwise produce up to 300
  // separate messages. Each value holds its own index, so a wrong number counts as missing too.
  int missing = 0;
  for (const char16_t* prefix : {u"A", u"B"})
    for (int i = 0; i < count; ++i) {
      LONG r;
      DWORD v = DwordOf(k, prefix + IntToStr(i), r);
      if (r != ERROR_SUCCESS || v != static_cast<DWORD>(i)) ++missing;
    }
  EXPECT_EQ(0, missing);
  DWORD subKeys = 0, values = 0;
  ASSERT_EQ(ERROR_SUCCESS, RegQueryInfoKey(k, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, &values,
                                           nullptr, nullptr, nullptr, nullptr));
  EXPECT_EQ(20u, subKeys);
  // Each writer leaves 150 values of its own and both set "Last", which makes 2 * 150 + 1 = 301.
  EXPECT_EQ(2u * count + 1, values);
  DWORD type;
  std::string last;
  ASSERT_EQ(ERROR_SUCCESS, Query(k, u"Last", type, last));
  // Either writer may finish last, but the value must be one of the two names in full.
  EXPECT_TRUE(SzOf(last) == u"A" || SzOf(last) == u"B");
  RegCloseKey(k);
}

TEST_F(RegistryStoreTest, WriterKilledInsideATransactionLeavesTheLastCommittedState) {
  TChild c = StartProgram(Writer(), {"hang", "Software\\Killed", "25"});
  ASSERT_GT(c.Pid, 0);
  // The line comes from inside the open write transaction.
  ASSERT_EQ("in-transaction\n", ReadFd(c.Out, true));
  // SIGKILL cannot be caught, so the writer has no chance to roll back or tidy up. WaitExit
  // reports it as 128 + 9 = 137.
  kill(c.Pid, SIGKILL);
  EXPECT_EQ(128 + SIGKILL, WaitExit(c.Pid));
  for (int fd : {c.In, c.Out, c.Err})
    close(fd);

  // Makes this process open the store afresh and recover from what the dead writer left on disk.
  KxRegCloseStores();
  HKEY k = nullptr;
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyEx(HKEY_CURRENT_USER, u"Software\\Killed", 0, KEY_ALL_ACCESS, &k));
  LONG r;
  for (int i = 0; i < 25; ++i) {
    EXPECT_EQ(static_cast<DWORD>(i), DwordOf(k, u"Committed" + IntToStr(i), r));
    EXPECT_EQ(ERROR_SUCCESS, r);
  }
  DwordOf(k, u"Uncommitted", r);
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, r);
  // The dead writer's lock is gone: the store takes writes again.
  EXPECT_EQ(ERROR_SUCCESS, SetDword(k, u"After", 1));
  RegCloseKey(k);
}

TEST_F(RegistryStoreTest, DamagedPagesGiveBadDbNotACrash) {
  HKEY k = CreateKey(HKEY_CURRENT_USER, u"Software\\Pages");
  // The text alone takes 200 * 200 * 2 = 80000 bytes, so the data covers many pages beyond the
  // header and the size check below holds.
  for (int i = 0; i < 200; ++i)
    ASSERT_EQ(ERROR_SUCCESS, SetSz(k, u"Value" + IntToStr(i), String(200, u'x')));
  RegCloseKey(k);
  // Fold the log into the database file, then overwrite everything after the header page.
  ASSERT_EQ(ERROR_SUCCESS, RegFlushKey(HKEY_CURRENT_USER));
  KxRegCloseStores();
  const std::string db = KxRegStoreFolder() + "/user.db";
  std::string bytes = kxtest::ReadFileBytes(db);
  ASSERT_GT(bytes.size(), 8192u);
  // The first 4096 bytes stay intact so that the file still passes as a database and the damage is
  // only met when later pages are read.
  for (std::size_t i = 4096; i < bytes.size(); ++i)
    bytes[i] = static_cast<char>(0xA5);
  kxtest::WriteFileBytes(db, bytes);

  // Either call may be the first to read a damaged page, so the test accepts the error from the
  // open or from the query, but it must be ERROR_BADDB.
  LONG r = RegOpenKeyEx(HKEY_CURRENT_USER, u"Software\\Pages", 0, KEY_READ, &k);
  if (r == ERROR_SUCCESS) {
    r = RegQueryValueEx(k, u"Value150", nullptr, nullptr, nullptr, nullptr);
    RegCloseKey(k);
  }
  EXPECT_EQ(ERROR_BADDB, r);
}

TEST_F(RegistryStoreTest, AnExceptionInsideAWriteRollsItBackAndReachesTheCaller) {
  HKEY k = nullptr;
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyEx(HKEY_CURRENT_USER, u"Software\\Thrown", 0, nullptr, 0,
                                          KEY_ALL_ACCESS, nullptr, &k, nullptr));
  DWORD one = 1;
  // The hook runs at commit, when the value has already been written inside the transaction, so
  // the rollback has something to undo.
  kxreg::SetCommitHook([] { throw EInOutError(u"disk gone"); });
  EXPECT_THROW(RegSetValueEx(k, u"Lost", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), sizeof one),
               EInOutError);
  // The hook would also make the write of "Kept" throw, so it is removed first.
  kxreg::SetCommitHook(nullptr);
  LONG r;
  DwordOf(k, u"Lost", r);
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, r);
  // No transaction was left open: the next write commits.
  ASSERT_EQ(ERROR_SUCCESS,
            RegSetValueEx(k, u"Kept", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), sizeof one));
  EXPECT_EQ(1u, DwordOf(k, u"Kept", r));
  EXPECT_EQ(ERROR_SUCCESS, r);
  RegCloseKey(k);
}

TEST_F(RegistryStoreTest, CallsInOneTransactionAreCommittedOnceAndAllOrNothing) {
  // The store is opened (its tables made) before the commits are counted.
  RegCloseKey(CreateKey(HKEY_CURRENT_USER, u"Software"));
  int commits = 0;
  kxreg::SetCommitHook([&] { ++commits; });
  HKEY k = nullptr;
  // The start values are the opposite of what is expected, so the checks below would fail if the
  // calls inside had not run.
  LONG missing = ERROR_SUCCESS, withChildren = ERROR_SUCCESS, readBack = ERROR_BADDB;
  DWORD seen = 0;
  EXPECT_EQ(ERROR_SUCCESS, KxRegInOneTransaction(HKEY_CURRENT_USER, [&] {
              k = CreateKey(HKEY_CURRENT_USER, u"Software\\Together");
              EXPECT_EQ(ERROR_SUCCESS, SetDword(k, u"A", 1));
              EXPECT_EQ(ERROR_SUCCESS, SetSz(k, u"B", u"two"));
              // A call inside sees the calls before it; failed calls change nothing and keep the rest.
              seen = DwordOf(k, u"A", readBack);
              missing = RegDeleteValue(k, u"Missing");
              // "Software" now has the subkey "Together", created in this same transaction, and a
              // key with subkeys cannot be deleted this way.
              withChildren = RegDeleteKey(HKEY_CURRENT_USER, u"Software");
            }));
  // Creating the key and setting two values would each commit alone; grouped, they share one
  // commit.
  EXPECT_EQ(1, commits);
  EXPECT_EQ(ERROR_SUCCESS, readBack);
  EXPECT_EQ(1u, seen);
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, missing);
  EXPECT_EQ(ERROR_ACCESS_DENIED, withChildren);
  LONG r;
  EXPECT_EQ(1u, DwordOf(k, u"A", r));
  DWORD type = 0;
  std::string data;
  ASSERT_EQ(ERROR_SUCCESS, Query(k, u"B", type, data));
  EXPECT_EQ(u"two", SzOf(data));

  // A commit that fails keeps nothing of the transaction, and leaves none open behind it.
  kxreg::SetCommitHook([] { throw EInOutError(u"disk gone"); });
  EXPECT_THROW(KxRegInOneTransaction(HKEY_CURRENT_USER,
                                     [&] {
                                       // Both writes succeed until the commit throws. Then "A"
                                       // must be back at 1, not 2, and "C" must not exist.
                                       SetDword(k, u"A", 2);
                                       SetDword(k, u"C", 3);
                                     }),
               EInOutError);
  kxreg::SetCommitHook(nullptr);
  EXPECT_EQ(1u, DwordOf(k, u"A", r));
  DwordOf(k, u"C", r);
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, r);
  ASSERT_EQ(ERROR_SUCCESS, SetDword(k, u"C", 4));
  EXPECT_EQ(4u, DwordOf(k, u"C", r));
  RegCloseKey(k);
}

} // namespace
