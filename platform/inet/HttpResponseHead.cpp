/*
 * Collects the lines of a response head and decides which response is the final one. AddLine
 * resets the stored state at each status line, so Header and the status describe only the latest
 * response, and an empty line is judged by the code and Location gathered since then.
 */
#include "platform/inet/HttpResponseHead.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace kxinet {

bool StartsNoCase(const std::string& S, const char* Prefix) {
  std::size_t n = std::strlen(Prefix);
  if (S.size() < n) return false;
  for (std::size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(S[i])) != std::tolower(static_cast<unsigned char>(Prefix[i])))
      return false;
  return true;
}

THttpResponseHead::TLineEffect THttpResponseHead::AddLine(const std::string& Line, bool FollowRedirects) {
  if (StartsNoCase(Line, "HTTP/")) {
    FHeaders.clear();
    FStatusLine = Line;
    FHaveLocation = false;
    std::size_t sp = Line.find(' ');
    // In "HTTP/1.1 200 OK" the blank is at 8, and strtol reads 200 and stops at the next blank.
    FCode = sp == std::string::npos ? 0 : std::strtol(Line.c_str() + sp + 1, nullptr, 10);
    return TLineEffect::leStarted;
  }
  if (Line.empty()) {
    bool interim = FCode >= 100 && FCode < 200;
    // A 302 without a Location can't be followed, so it ends the head as a final response.
    bool followed = FollowRedirects && FHaveLocation &&
                    (FCode == 301 || FCode == 302 || FCode == 303 || FCode == 307 || FCode == 308);
    return interim || followed ? TLineEffect::leNone : TLineEffect::leEnded;
  }
  FHeaders.push_back(Line);
  if (StartsNoCase(Line, "location:")) FHaveLocation = true;
  return TLineEffect::leNone;
}

bool THttpResponseHead::Header(const std::string& Name, std::string& Value) const {
  for (const std::string& line : FHeaders) {
    std::size_t colon = line.find(':');
    // The colon must directly follow the name, so "Content" doesn't match "Content-Type: x".
    if (colon != Name.size() || !StartsNoCase(line, Name.c_str())) continue;
    std::size_t b = colon + 1;
    while (b < line.size() && (line[b] == ' ' || line[b] == '\t'))
      ++b;
    std::size_t e = line.size();
    while (e > b && (line[e - 1] == ' ' || line[e - 1] == '\t'))
      --e;
    Value = line.substr(b, e - b);
    return true;
  }
  return false;
}

} // namespace kxinet
