// The choice of back end, made once on first use: KAVRIN_HEADLESS=1 or no DISPLAY gives the headless one;
// otherwise the display back end when one is built in and the display opens. A back end installed with
// SetBackend takes over unless headless is forced. The screen's size follows the display back end.
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/gdi/WinGDI.h"
#include "platform/window/KxHeadless.h"
#include "platform/window/backend/WindowBackend.h"

namespace kxwin {

#ifdef KAVRIN_X11
// The X11 back end (X11Backend.cpp, built in when the X11 libraries are found): null when the display
// named by DISPLAY does not open.
IWindowBackend* X11BackendInstance();
#endif

namespace {
std::atomic<IWindowBackend*> gInstalled{nullptr};

bool ForcedHeadless() {
  static const bool forced = [] {
    const char* h = std::getenv("KAVRIN_HEADLESS");
    const char* d = std::getenv("DISPLAY");
    return (h && std::strcmp(h, "1") == 0) || !d || !*d;
  }();
  return forced;
}

IWindowBackend& Chosen() {
  static IWindowBackend& chosen = []() -> IWindowBackend& {
#ifdef KAVRIN_X11
    if (!ForcedHeadless())
      if (IWindowBackend* x = X11BackendInstance()) return *x;
#endif
    return HeadlessBackendInstance();
  }();
  return chosen;
}

// GetSystemMetrics' screen: the display's own size; 0 x 0 (the configured size) for the headless one.
SIZE DisplayScreenSize() {
  IWindowBackend& b = Backend();
  return &b == &HeadlessBackendInstance() ? SIZE{0, 0} : b.ScreenSize();
}

[[maybe_unused]] const bool gScreenSourceSet = (KxSetScreenSizeSource(&DisplayScreenSize), true);
} // namespace

void SetBackend(IWindowBackend* backend) {
  gInstalled = backend;
}

IWindowBackend& Backend() {
  IWindowBackend* b = gInstalled.load();
  if (b && !ForcedHeadless()) return *b;
  return Chosen();
}

} // namespace kxwin

// ---------------------------------------------------------------------------------------------------
// Unattended runs

namespace {
std::mutex gUnattendedLock;
UINT gUnattendedBound = 0;
KxUnattendedAnswerProc gUnattendedAnswered;
} // namespace

bool KxHeadlessInForce() {
  return &kxwin::Backend() == &kxwin::HeadlessBackendInstance();
}

void KxHeadlessSetUnattendedBound(UINT ms, KxUnattendedAnswerProc answered) {
  std::lock_guard<std::mutex> g(gUnattendedLock);
  gUnattendedBound = ms;
  gUnattendedAnswered = ms ? std::move(answered) : nullptr;
}

UINT KxHeadlessUnattendedBound() {
  {
    std::lock_guard<std::mutex> g(gUnattendedLock);
    if (!gUnattendedBound) return 0;
  }
  if (!KxHeadlessInForce()) return 0;
  std::lock_guard<std::mutex> g(gUnattendedLock);
  return gUnattendedBound;
}

void KxHeadlessTellUnattendedAnswer(const String& caption, const String& text, int answer) {
  KxUnattendedAnswerProc answered;
  {
    std::lock_guard<std::mutex> g(gUnattendedLock);
    answered = gUnattendedAnswered;
  }
  if (answered) answered(caption, text, answer);
}
