/*
 * Checks host name lookup in both directions, first with the machine's real name and then with one
 * set through SetHostName. The set name replaces the real one for GetHostName, GetComputerName and
 * AddressOfHostName alike, until an empty name brings the real one back.
 */
#include "platform/system/HostNames.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include "platform/system/WinBase.h"
#include "tests/platform/system/SystemTestSupport.h"

TEST(HostNames, LocalNamesResolveBothWays) {
  // One byte is held back so the text stays terminated even if the name is cut.
  char host[256] = {};
  ASSERT_EQ(gethostname(host, sizeof(host) - 1), 0);
  EXPECT_EQ(GetHostName(), systest::U(host));
  EXPECT_EQ(AddressOfHostName(u"localhost"), u"127.0.0.1");
  EXPECT_EQ(AddressOfHostName(u"127.0.0.1"), u"127.0.0.1");
  EXPECT_EQ(HostNameOfAddress(u"127.0.0.1"), u"localhost");
}

TEST(HostNames, BadInputGivesEmptyText) {
  for (const char16_t* bad : {u"", u"not an address", u"300.1.1.1", u"127.0.0"})
    EXPECT_EQ(HostNameOfAddress(bad), u"") << StringToUTF8(bad);
  EXPECT_EQ(AddressOfHostName(u""), u"");
}

// Every name of this machine resolves to it, however long its host name is; other names do not.
TEST(HostNames, NamesOfThisMachineResolveToTheLocalHost) {
  SetHostName(u"kavrin-wallboard-host-01.example.invalid");
  EXPECT_EQ(GetHostName(), u"kavrin-wallboard-host-01.example.invalid");
  Char name[MAX_COMPUTERNAME_LENGTH + 1] = {};
  // The size goes in with room for the terminator and comes back as the length without it, here
  // 15.
  DWORD size = MAX_COMPUTERNAME_LENGTH + 1;
  ASSERT_TRUE(GetComputerName(name, &size));
  EXPECT_EQ(String(name, size), u"KAVRIN-WALLBOAR");
  struct Case {
    const char16_t* Name;
    const char16_t* Address;
  };
  // Case is ignored, and the cut name, the first label and the full name all match, but a
  // 14-character prefix does not.
  const Case kCases[] = {
      {u"KAVRIN-WALLBOAR", u"127.0.0.1"},
      {u"kavrin-wallboar", u"127.0.0.1"},
      {u"Kavrin-Wallboard-Host-01", u"127.0.0.1"},
      {u"KAVRIN-WALLBOARD-HOST-01.EXAMPLE.INVALID", u"127.0.0.1"},
      {u"kavrin-wallboa", u""},
      {u"kavrin-wallboard-host-02.invalid", u""},
  };
  for (const Case& k : kCases)
    EXPECT_EQ(AddressOfHostName(k.Name), String(k.Address)) << StringToUTF8(k.Name);
  // The set name outlasts the test unless it is cleared here.
  SetHostName(String());
  char host[256] = {};
  ASSERT_EQ(gethostname(host, sizeof(host) - 1), 0);
  EXPECT_EQ(GetHostName(), systest::U(host));
}
