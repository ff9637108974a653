// The head of an HTTP response as a server sends it, a line at a time, then the queries the internet
// API answers from it: status, Content-Length, and the Date and Last-Modified headers as dates. The
// first byte says whether redirects are followed; the rest is the head. A header's value has no blanks
// around it and comes from a line of the final response; a date is a valid date and time.
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/inet/HttpResponseHead.h"
#include "platform/inet/WinInetInternal.h"

namespace {

void CheckDate(const std::string& Text) {
  SYSTEMTIME st{};
  if (!kxinet::wininet::ParseHttpDate(Text, st)) return;
  using namespace std::chrono;
  const year_month_day date{year(st.wYear), month(st.wMonth), day(st.wDay)};
  if (!date.ok() || st.wYear < 1601 || st.wHour > 23 || st.wMinute > 59 || st.wSecond > 60 ||
      st.wMilliseconds != 0)
    std::abort();
  if (weekday(sys_days(date)).c_encoding() != st.wDayOfWeek) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  if (Size < 1) return 0;
  const bool follow = Data[0] & 1;
  const std::string text(reinterpret_cast<const char*>(Data) + 1, Size - 1);
  kxinet::THttpResponseHead head;
  std::size_t responseStart = 0; // where the last status line began
  for (std::size_t i = 0; i <= text.size();) {
    std::size_t e = text.find('\n', i);
    if (e == std::string::npos) e = text.size();
    std::string line = text.substr(i, e - i);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
      line.pop_back();
    if (head.AddLine(line, follow) == kxinet::THttpResponseHead::TLineEffect::leStarted) responseStart = i;
    CheckDate(line);
    i = e + 1;
  }
  if (head.Code() != 0 && !kxinet::StartsNoCase(head.StatusLine(), "HTTP/")) std::abort();
  for (const char* name : {"Content-Length", "Date", "Last-Modified", "Location", "Content-Type"}) {
    std::string value;
    if (!head.Header(name, value)) continue;
    if (!value.empty() &&
        (value.front() == ' ' || value.front() == '\t' || value.back() == ' ' || value.back() == '\t'))
      std::abort();
    if (text.find(value, responseStart) == std::string::npos) std::abort();
    std::strtoul(value.c_str(), nullptr, 10);
    CheckDate(value);
  }
  return 0;
}
