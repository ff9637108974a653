// The second process of the window tests: "find <class> <title>" exits 0 when FindWindow finds such a
// top-level window (of another process), 1 otherwise; "front <class> <title>" also brings it to the
// front and checks its title through the handle.
#include <cstring>

#include "platform/runtime/SysUtils.h"
#include "platform/window/WinUser.h"

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  String cls = UTF8ToString(argv[2]), title = UTF8ToString(argv[3]);
  HWND h = FindWindowW(cls.c_str(), title.c_str());
  if (!h || !IsWindow(h)) return 1;
  char16_t text[64];
  if (GetWindowTextW(h, text, 64) != static_cast<int>(title.size()) || title != text) return 3;
  if (std::strcmp(argv[1], "front") == 0 && !SetForegroundWindow(h)) return 4;
  return 0;
}
