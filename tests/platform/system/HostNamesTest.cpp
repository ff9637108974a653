#include "platform/system/HostNames.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include "tests/platform/system/SystemTestSupport.h"

TEST(HostNames, LocalNamesResolveBothWays) {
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
