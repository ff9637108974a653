// The head of an HTTP response as it arrives, a line at a time without its line end: a status line
// ("HTTP/1.1 200 OK") starts a response, header lines follow, and an empty line ends them. An interim
// (1xx) response, and a redirect that is followed, give way to the response after them.
#pragma once

#include <string>
#include <vector>

namespace kxinet {

// Whether S starts with Prefix, ignoring the case of ASCII letters.
bool StartsNoCase(const std::string& S, const char* Prefix);

class THttpResponseHead {
 public:
  enum class TLineEffect { leNone, leStarted, leEnded };

  // Takes one line: leStarted when it starts a response, leEnded when it ends the head of the final
  // one. FollowRedirects: whether a redirect with a Location is followed.
  TLineEffect AddLine(const std::string& Line, bool FollowRedirects);
  // The status of the last response, 0 before a status line.
  long Code() const { return FCode; }
  const std::string& StatusLine() const { return FStatusLine; }
  // The value of the last response's header Name (case ignored; the first such line), without the
  // blanks around it; false when absent.
  bool Header(const std::string& Name, std::string& Value) const;

 private:
  std::string FStatusLine;
  long FCode = 0;
  bool FHaveLocation = false;
  std::vector<std::string> FHeaders;
};

} // namespace kxinet
