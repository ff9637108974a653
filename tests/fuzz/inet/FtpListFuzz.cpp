// An FTP server's MLSD listing as the internet API reads it into find entries, a line at a time. An
// entry's name is the line's text after its first blank (cut to the entry's room, always terminated);
// a time, when there is one, is a valid date and time that the line's facts give digit for digit.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/inet/WinInetInternal.h"
#include "platform/runtime/SysUtils.h"

namespace {

void CheckTime(const FILETIME& Time, const std::string& Facts) {
  const std::uint64_t ticks = (std::uint64_t(Time.dwHighDateTime) << 32) | Time.dwLowDateTime;
  if (ticks == 0) return;
  if (ticks % 10000000 != 0) std::abort();
  using namespace std::chrono;
  // Seconds from 1601-01-01 to 1970-01-01.
  const sys_seconds at{seconds(static_cast<std::int64_t>(ticks / 10000000) - 11644473600LL)};
  const sys_days days = floor<std::chrono::days>(at);
  const year_month_day date(days);
  const hh_mm_ss<seconds> time(at - days);
  const int y = static_cast<int>(date.year());
  if (y < 1601 || y > 9999) std::abort();
  char digits[32];
  std::snprintf(digits, sizeof digits, "=%04d%02u%02u%02d%02d%02d", y, static_cast<unsigned>(date.month()),
                static_cast<unsigned>(date.day()), static_cast<int>(time.hours().count()),
                static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count()));
  if (Facts.find(digits) == std::string::npos) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  const std::string listing(reinterpret_cast<const char*>(Data), Size);
  std::vector<std::string> lines;
  kxinet::wininet::AddHeaderLines(listing, lines);
  for (const std::string& line : lines) {
    WIN32_FIND_DATA fd;
    if (!kxinet::wininet::ParseMlsdLine(line, fd)) continue;
    const std::size_t sp = line.find(' ');
    if (sp == std::string::npos) std::abort();
    const String name = UTF8ToString(line.substr(sp + 1));
    const std::size_t n = std::char_traits<char16_t>::length(fd.cFileName);
    // Cut at the entry's room or at a zero in the name.
    if (n >= 260 || name.compare(0, n, fd.cFileName, n) != 0 || (n < name.size() && n != 259 && name[n] != 0))
      std::abort();
    CheckTime(fd.ftLastWriteTime, line.substr(0, sp));
  }
  return 0;
}
