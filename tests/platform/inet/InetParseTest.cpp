// What the internet API reads out of servers' replies: HTTP dates and the times of FTP listing lines.
// A text that names no real date and time gives none.
#include <gtest/gtest.h>

#include "platform/inet/WinInetInternal.h"

using kxinet::wininet::ParseHttpDate;
using kxinet::wininet::ParseMlsdLine;

TEST(InetParse, HttpDatesThatNameNoRealTimeAreRefused) {
  const char* const refused[] = {
      "Sun, 06 Nov 1994 -1:49:37 GMT", "Sun, 06 Nov 1994 08:-5:37 GMT",  "Sun, 06 Nov 1994 08:49:-9 GMT",
      "Tue, 30 Feb 1999 08:49:37 GMT", "Sat, 31 Apr 2021 00:00:00 GMT",  "Mon, 29 Feb 2100 00:00:00 GMT",
      "Sun, 06 Nov -300 08:49:37 GMT", "Sun, 06 Nov 70000 08:49:37 GMT", "Sun Nov  6 08:49:37 1500",
  };
  for (const char* text : refused) {
    SYSTEMTIME st{};
    EXPECT_FALSE(ParseHttpDate(text, st)) << text;
  }
  SYSTEMTIME st{};
  ASSERT_TRUE(ParseHttpDate("Tue, 29 Feb 2000 23:59:60 GMT", st));
  EXPECT_EQ(st.wYear, 2000);
  EXPECT_EQ(st.wDay, 29);
  EXPECT_EQ(st.wDayOfWeek, 2);
  EXPECT_EQ(st.wSecond, 60);
}

TEST(InetParse, ListingTimesThatNameNoRealTimeAreLeftOut) {
  const struct {
    const char* Line;
    bool HasTime;
  } cases[] = {
      {"type=file;modify=20240229120000; a", true},   {"type=file;modify=20241301000000; a", false},
      {"type=file;modify=20230229000000; a", false},  {"type=file;modify=-0010101000000; a", false},
      {"type=file;modify=20240101246000; a", false},  {"type=file;modify=20240101120060; a", false},
      {"type=file;modify=2024010112000; a", false},   {"type=file;modify=2024 1 1 1 0 0; a", false},
      {"type=file;modify=20240101120000.5; a", true},
  };
  for (const auto& c : cases) {
    WIN32_FIND_DATA fd{};
    ASSERT_TRUE(ParseMlsdLine(c.Line, fd)) << c.Line;
    const bool hasTime = fd.ftLastWriteTime.dwLowDateTime != 0 || fd.ftLastWriteTime.dwHighDateTime != 0;
    EXPECT_EQ(hasTime, c.HasTime) << c.Line;
  }
}
