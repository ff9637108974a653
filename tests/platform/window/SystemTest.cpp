// The clipboard, system parameters, the monitor, composition (absent), and WM_TIMECHANGE when
// the wall clock jumps.
#include <gmock/gmock.h>

#include <cstring>

#include "platform/runtime/FakeClock.h"
#include "platform/runtime/SysUtils.h"
#include "platform/window/MMSystem.h"
#include "platform/window/UxTheme.h"
#include "tests/platform/window/WindowTestSupport.h"

using namespace kxwintest;

namespace {

// These tests cover system services that are not tied to one window: the record of played sounds,
// the clipboard, system parameters and the monitor, the composition calls that report themselves
// absent, and the detection of wall-clock jumps. Most of this state outlives a single call, so a
// test first clears the record or takes a baseline, then acts and reads the result back. Where a
// change is broadcast, a hidden top-level window made beforehand receives the message and the log
// is counted.
class System : public WindowTest {};

// A program plays a sound for each menu it shows: the record keeps only the latest calls, in order, so
// that it does not grow for as long as the program runs.
TEST_F(System, TheRecordOfPlayedSoundsKeepsTheLatestCalls) {
  KxClearPlayedSounds();
  // With 44 calls more than the record keeps, calls 0 to 43 must drop out and call 44 must come
  // first.
  const std::size_t Played = kKxPlayedSoundsKept + 44;
  // The flags carry the call's number. Odd calls pass no name and are recorded with an empty one;
  // the last check needs the final call to be odd, so kKxPlayedSoundsKept has to be even.
  for (std::size_t I = 0; I < Played; ++I)
    PlaySoundW(I % 2 ? nullptr : String(u"Sound" + IntToStr(static_cast<Int64>(I))).c_str(), nullptr,
               static_cast<DWORD>(I));
  const std::vector<KxPlayedSound> L = KxPlayedSounds();
  ASSERT_EQ(L.size(), kKxPlayedSoundsKept);
  EXPECT_EQ(L.front().Flags, 44u);
  EXPECT_EQ(L.front().Sound, u"Sound44");
  EXPECT_EQ(L.back().Flags, static_cast<DWORD>(Played - 1));
  EXPECT_EQ(L.back().Sound, u"");
  KxClearPlayedSounds();
  EXPECT_TRUE(KxPlayedSounds().empty());
}

TEST_F(System, ClipboardHoldsUnicodeTextAndMakesAnsiText) {
  HWND h = MakeTop(0, 0, 10, 10, WS_POPUP);
  EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, GlobalAlloc(GHND, 4)), nullptr); // not open
  ASSERT_TRUE(OpenClipboard(h));
  EXPECT_TRUE(EmptyClipboard());
  const char16_t text[] = u"Queue 7";
  // sizeof counts the terminating zero, which the format requires: 8 units of 2 bytes, 16 bytes in
  // all.
  HGLOBAL mem = GlobalAlloc(GHND, sizeof text);
  std::memcpy(GlobalLock(mem), text, sizeof text);
  GlobalUnlock(mem);
  // After success the clipboard owns the memory, so the test does not free it.
  EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, mem), mem);
  EXPECT_TRUE(CloseClipboard());
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
  // Only Unicode text was stored; the ANSI form is made from it.
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), nullptr); // closed
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_EQ(String(static_cast<const char16_t*>(GlobalLock(GetClipboardData(CF_UNICODETEXT)))), u"Queue 7");
  EXPECT_STREQ(static_cast<const char*>(GlobalLock(GetClipboardData(CF_TEXT))), "Queue 7");
  EmptyClipboard();
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));
  CloseClipboard();
  UINT f = RegisterClipboardFormatW(u"Kavrin Rows");
  EXPECT_GE(f, 0xC000u);
  EXPECT_EQ(RegisterClipboardFormatW(u"Kavrin Rows"), f);
}

TEST_F(System, ParametersAndTheMonitor) {
  int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
  RECT work;
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
  EXPECT_EQ(work.right, cx);
  EXPECT_EQ(work.bottom, cy - 40);
  MONITORINFO mi{sizeof mi, {}, {}, 0};
  // The point lies 500 pixels to the right of the screen, so only the nearest-monitor rule can
  // find one.
  HMONITOR m = MonitorFromPoint(POINT{cx + 500, 10}, MONITOR_DEFAULTTONEAREST);
  ASSERT_TRUE(GetMonitorInfoW(m, &mi));
  EXPECT_EQ(mi.rcMonitor.bottom, cy);
  EXPECT_EQ(mi.rcWork.bottom, cy - 40);
  EXPECT_EQ(mi.dwFlags, MONITORINFOF_PRIMARY);
  EXPECT_EQ(MonitorFromPoint(POINT{-5, -5}, MONITOR_DEFAULTTONULL), nullptr);
  int count = 0;
  // The callback returns TRUE to go on; FALSE would stop at the first monitor and hide a second
  // one.
  EnumDisplayMonitors(
      nullptr, nullptr, [](HMONITOR, HDC, LPRECT, LPARAM lp) { return ++*reinterpret_cast<int*>(lp), TRUE; },
      reinterpret_cast<LPARAM>(&count));
  EXPECT_EQ(count, 1);

  // Both sizes of the non-client metrics record, as older and newer callers pass them.
  for (UINT size :
       {static_cast<UINT>(sizeof(NONCLIENTMETRICSW)), static_cast<UINT>(sizeof(NONCLIENTMETRICSW) - 4)}) {
    NONCLIENTMETRICSW nc{};
    // cbSize tells the call which layout the caller has; 12 below matches neither.
    nc.cbSize = size;
    EXPECT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, size, &nc, 0)) << size;
    EXPECT_EQ(nc.iScrollWidth, GetSystemMetrics(SM_CXVSCROLL));
    // A negative height gives the character height rather than the cell height.
    EXPECT_LT(nc.lfMessageFont.lfHeight, 0);
  }
  NONCLIENTMETRICSW bad{};
  bad.cbSize = 12;
  EXPECT_FALSE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, 12, &bad, 0));
  struct Case {
    UINT id;
    UINT want;
  } cases[] = {{SPI_GETWHEELSCROLLLINES, 3},  {SPI_GETDRAGFULLWINDOWS, TRUE},
               {SPI_GETMENUANIMATION, FALSE}, {SPI_GETFLATMENU, FALSE},
               {SPI_GETKEYBOARDCUES, FALSE},  {SPI_GETCOMBOBOXANIMATION, FALSE}};
  for (auto& c : cases) {
    // 77 is none of the wanted values, so a call that succeeds without storing anything is
    // noticed.
    UINT v = 77;
    EXPECT_TRUE(SystemParametersInfoW(c.id, 0, &v, 0)) << c.id;
    EXPECT_EQ(v, c.want) << c.id;
  }
  // 99 is odd, so the lowest bit, HCF_HIGHCONTRASTON, starts set and the call has to clear it.
  HIGHCONTRASTW hc{sizeof hc, 99, nullptr};
  EXPECT_TRUE(SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof hc, &hc, 0));
  EXPECT_EQ(hc.dwFlags & HCF_HIGHCONTRASTON, 0u);

  // A stored work area is broadcast to the top-level windows.
  HWND h = MakeTop(0, 0, 10, 10, WS_POPUP);
  RECT custom{0, 0, cx, cy - 100};
  EXPECT_TRUE(SystemParametersInfoW(SPI_SETWORKAREA, 0, &custom, SPIF_SENDCHANGE));
  ASSERT_EQ(Of(WM_SETTINGCHANGE, h).size(), 1u);
  EXPECT_EQ(Of(WM_SETTINGCHANGE, h)[0].wp, SPI_SETWORKAREA);
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  EXPECT_EQ(work.bottom, cy - 100);
  SystemParametersInfoW(SPI_SETWORKAREA, 0, nullptr, 0);
}

TEST_F(System, CompositionAndBufferedPaintingAreNotAvailable) {
  HWND h = MakeTop(0, 0, 10, 10, WS_POPUP);
  // Starts TRUE so that the call must store FALSE.
  BOOL on = TRUE;
  EXPECT_EQ(DwmIsCompositionEnabled(&on), S_OK);
  EXPECT_FALSE(on);
  MARGINS mg{1, 1, 1, 1};
  EXPECT_TRUE(FAILED(DwmExtendFrameIntoClientArea(h, &mg)));
  EXPECT_TRUE(FAILED(BufferedPaintInit()));
}

TEST_F(System, AJumpOfTheWallClockIsBroadcastAsATimeChange) {
  TFakeClock clock;
  SetClock(&clock);
  HWND h = MakeTop(0, 0, 10, 10, WS_POPUP);
  KxCheckTimeChange(); // the fake clock's scales against the last look
  Log().clear();
  clock.Advance(5000); // both scales move: no jump
  EXPECT_FALSE(KxCheckTimeChange());
  // One hour in microseconds; the LL suffix matters because 3,600,000,000 does not fit a 32-bit
  // int.
  clock.SetUnixMicros(clock.UnixMicros() + 3600LL * 1000000);
  EXPECT_TRUE(KxCheckTimeChange());
  EXPECT_EQ(Of(WM_TIMECHANGE, h).size(), 1u);
  // The look that reported the jump also became the new baseline, so the same jump is not reported
  // twice.
  EXPECT_FALSE(KxCheckTimeChange());
}

} // namespace
