// The choice of back end: KAVRIN_HEADLESS=1 or no DISPLAY gives the headless one; a display back end
// takes over when one is built in and installed with SetBackend.
#include <atomic>
#include <cstdlib>
#include <cstring>

#include "platform/window/backend/WindowBackend.h"

namespace kxwin {

namespace {
std::atomic<IWindowBackend*> gInstalled{nullptr};

bool ForcedHeadless() {
  const char* h = std::getenv("KAVRIN_HEADLESS");
  const char* d = std::getenv("DISPLAY");
  return (h && std::strcmp(h, "1") == 0) || !d || !*d;
}
} // namespace

#ifdef KAVRIN_X11
// The X11 back end (X11Backend.cpp, built in when the X11 libraries are found): null when the display
// named by DISPLAY does not open.
IWindowBackend* X11BackendInstance();
#endif

void SetBackend(IWindowBackend* backend) {
  gInstalled = backend;
}

IWindowBackend& Backend() {
  IWindowBackend* b = gInstalled.load();
  if (b && !ForcedHeadless()) return *b;
#ifdef KAVRIN_X11
  if (!ForcedHeadless())
    if (IWindowBackend* x = X11BackendInstance()) return *x;
#endif
  return HeadlessBackendInstance();
}

} // namespace kxwin
