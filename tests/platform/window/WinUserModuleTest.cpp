// The window layer as a module looked into by name: its entry points, menu templates, menu styles and
// the gesture records of scripted gestures.
#include <gmock/gmock.h>

#include "platform/window/WinUserModule.h"
#include "tests/platform/window/WindowTestSupport.h"

using namespace kxwintest;

namespace {

using WinUserModule = WindowTest;

TEST_F(WinUserModule, EntryPointsAreFoundByNameOnlyInTheWindowModule) {
  EXPECT_EQ(GetModuleHandleW(u"USER32.DLL"), GetModuleHandleW(u"user32"));
  ASSERT_NE(GetModuleHandleW(u"user32.dll"), nullptr);
  // Clearing the last error first proves that the code read below was set by the failing lookup
  // and is not left over from an earlier call.
  SetLastError(0);
  EXPECT_EQ(GetModuleHandleW(u"user32.dl"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
  // A null name finds nothing in this layer, whereas on Windows itself it yields the handle of the
  // calling program.
  EXPECT_EQ(GetModuleHandleW(nullptr), nullptr);

  HMODULE user = GetModuleHandleW(u"user32.dll");
  using IsAwareProc = BOOL (*)();
  auto isAware =
      reinterpret_cast<IsAwareProc>(reinterpret_cast<void*>(GetProcAddress(user, "IsProcessDPIAware")));
  ASSERT_NE(isAware, nullptr);
  EXPECT_TRUE(isAware());
  for (const char* name : {"GetGestureInfo", "CloseGestureInfoHandle", "SetGestureConfig", "GetGestureConfig",
                           "LogicalToPhysicalPoint", "PhysicalToLogicalPoint", "SetProcessDPIAware",
                           "UpdateLayeredWindow", "SetLayeredWindowAttributes"})
    EXPECT_NE(GetProcAddress(user, name), nullptr) << name;
  // Four ways to miss must all give the same error: a name in the wrong case (module names ignore
  // case, entry points do not), a name the module does not offer, a null name and a null module.
  struct Miss {
    HMODULE module;
    const char* name;
  } const misses[] = {
      {user, "getgestureinfo"}, {user, "RegisterTouchWindow"}, {user, nullptr}, {nullptr, "GetGestureInfo"}};
  for (const Miss& m : misses) {
    SetLastError(0);
    EXPECT_EQ(GetProcAddress(m.module, m.name), nullptr) << (m.name ? m.name : "(null)");
    EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
  }
}

TEST_F(WinUserModule, GestureHandlesHoldTheirRecordUntilClosed) {
  HWND w = MakeTop(10, 10, 200, 100);
  // The pan starts at screen point (50, 40), inside the window that spans x 10 to 210 and y 10 to
  // 110. Its single step is an offset, so it ends at (50, 10).
  KxHeadlessPan(50, 40, {{0, -30}});
  std::vector<GESTUREINFO> got;
  SetHandler(w, [&](HWND, UINT msg, WPARAM, LPARAM lp, LRESULT* r) {
    if (msg != WM_GESTURE) return false;
    auto h = reinterpret_cast<HGESTUREINFO>(lp);
    GESTUREINFO gi{};
    gi.cbSize = sizeof gi;
    EXPECT_TRUE(GetGestureInfo(h, &gi));
    // The record is copied out while the handle is still open, because after the close below both
    // a read and a second close have to fail.
    got.push_back(gi);
    EXPECT_TRUE(CloseGestureInfoHandle(h));
    SetLastError(0);
    EXPECT_FALSE(GetGestureInfo(h, &gi));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_FALSE(CloseGestureInfoHandle(h));
    *r = 0;
    return true;
  });
  // The pan was scripted before the handler was installed, yet the handler must see all five
  // messages, so delivery has to wait for this call.
  KxHeadlessProcessMessages();
  EXPECT_THAT(Messages({WM_GESTURENOTIFY}, w), ::testing::SizeIs(1));
  ASSERT_EQ(got.size(), 5u); // begin, pan begin, one step, pan end, end
  const DWORD ids[] = {GID_BEGIN, GID_PAN, GID_PAN, GID_PAN, GID_END};
  const DWORD flags[] = {GF_BEGIN, GF_BEGIN, 0, GF_END, GF_END};
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].dwID, ids[i]) << i;
    EXPECT_EQ(got[i].dwFlags, flags[i]) << i;
    EXPECT_EQ(got[i].hwndTarget, w);
  }
  // Index 2 is the single step: 40 - 30 = 10 for y, with x unchanged.
  EXPECT_EQ(got[2].ptsLocation.x, 50);
  EXPECT_EQ(got[2].ptsLocation.y, 10);
}

TEST_F(WinUserModule, BlockedGesturesAreNotDelivered) {
  HWND w = MakeTop(10, 10, 200, 100);
  // The fields are the gesture id, what is wanted and what is blocked, so this wants nothing and
  // blocks all panning.
  GESTURECONFIG cfg{GID_PAN, 0, GC_PAN};
  EXPECT_TRUE(SetGestureConfig(w, 0, 1, &cfg, sizeof cfg));
  EXPECT_FALSE(SetGestureConfig(w, 0, 1, &cfg, sizeof cfg - 1));
  // The caller fills in the ids to ask about and the call fills in the rest. Zoom was never
  // configured here, so its entry must come back with the default of everything wanted.
  GESTURECONFIG read[2] = {{GID_PAN, 0, 0}, {GID_ZOOM, 0, 0}};
  UINT n = 2;
  ASSERT_TRUE(GetGestureConfig(w, 0, 0, &n, read, sizeof(GESTURECONFIG)));
  EXPECT_EQ(read[0].dwBlock, GC_PAN);
  EXPECT_EQ(read[1].dwWant, GC_ALLGESTURES);
  int pans = 0;
  SetHandler(w, [&](HWND, UINT msg, WPARAM wp, LPARAM lp, LRESULT* r) {
    if (msg != WM_GESTURE) return false;
    pans += wp == GID_PAN;
    // A handler that returns true keeps the message from DefWindowProcW, so it has to close the
    // gesture handle itself.
    CloseGestureInfoHandle(reinterpret_cast<HGESTUREINFO>(lp));
    *r = 0;
    return true;
  });
  KxHeadlessPan(50, 40, {{0, -30}});
  KxHeadlessProcessMessages();
  EXPECT_EQ(pans, 0);
  EXPECT_EQ(Of(WM_GESTURE, w).size(), 2u); // the sequence's begin and end only
  // Once the window is gone, the configuration that was accepted above must be refused for the
  // same handle.
  DestroyWindow(w);
  SetLastError(0);
  EXPECT_FALSE(SetGestureConfig(w, 0, 1, &cfg, sizeof cfg));
  EXPECT_FALSE(LogicalToPhysicalPoint(w, nullptr));
}

} // namespace
