// Every kind of handle the platform hands out: a freed handle is refused even when its slot already
// serves a new object of the same kind, and a handle of one kind is refused by the calls of every other.
// Without the table's generations a freed handle would reach the new object whenever the allocator hands
// the freed memory out again.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/forms/CommCtrl.h"
#include "platform/gdi/WinGDI.h"
#include "platform/registry/EventLog.h"
#include "platform/registry/WinReg.h"
#include "platform/runtime/Handles.h"
#include "platform/system/TlHelp32.h"
#include "platform/system/WinSvc.h"
#include "platform/window/WinUser.h"

namespace {

// What a call that refuses a handle answers when it sets no error code of its own.
constexpr DWORD kRefused = 0xFFFFFFFF;

struct Kind {
  const char* name;
  std::function<void*()> make;
  std::function<bool(void*)> free;
  // ERROR_SUCCESS when a call of this kind accepts the handle, else the error it refuses it with.
  std::function<DWORD(void*)> use;
  DWORD refusedWith;
};

DWORD LastErrorOf(bool ok) {
  return ok ? ERROR_SUCCESS : GetLastError();
}

DWORD GdiType(void* h, DWORD type) {
  DWORD t = GetObjectType(h);
  return t == type ? ERROR_SUCCESS : t == 0 ? GetLastError() : kRefused;
}

std::vector<Kind> Kinds() {
  auto gdi = [](const char* name, std::function<void*()> make, DWORD type) {
    return Kind{name, std::move(make), [](void* h) { return DeleteObject(h) != FALSE; },
                [type](void* h) { return GdiType(h, type); }, ERROR_INVALID_HANDLE};
  };
  return {
      gdi(
          "pen", [] { return CreatePen(PS_SOLID, 1, 0); }, OBJ_PEN),
      gdi(
          "brush", [] { return CreateSolidBrush(RGB(1, 2, 3)); }, OBJ_BRUSH),
      gdi(
          "font",
          [] {
            LOGFONTW lf{};
            lf.lfHeight = -12;
            return CreateFontIndirectW(&lf);
          },
          OBJ_FONT),
      gdi(
          "bitmap", [] { return CreateBitmap(4, 4, 1, 32, nullptr); }, OBJ_BITMAP),
      gdi(
          "region", [] { return CreateRectRgn(0, 0, 4, 4); }, OBJ_REGION),
      {"device context", [] { return CreateCompatibleDC(nullptr); },
       [](void* h) { return DeleteDC(static_cast<HDC>(h)) != FALSE; },
       [](void* h) { return LastErrorOf(SetBkColor(static_cast<HDC>(h), 0) != CLR_INVALID); },
       ERROR_INVALID_HANDLE},
      {"icon",
       [] {
         // The pictures are made once, so that the icon alone takes a slot.
         static HBITMAP color = CreateBitmap(4, 4, 1, 32, nullptr), mask = CreateBitmap(4, 4, 1, 1, nullptr);
         ICONINFO ii{TRUE, 0, 0, mask, color};
         return CreateIconIndirect(&ii);
       },
       [](void* h) { return DestroyIcon(static_cast<HICON>(h)) != FALSE; },
       [](void* h) {
         ICONINFO ii{};
         if (!GetIconInfo(static_cast<HICON>(h), &ii)) return kRefused;
         DeleteObject(ii.hbmColor);
         DeleteObject(ii.hbmMask);
         return ERROR_SUCCESS;
       },
       kRefused},
      {"menu", [] { return CreatePopupMenu(); },
       [](void* h) { return DestroyMenu(static_cast<HMENU>(h)) != FALSE; },
       [](void* h) { return LastErrorOf(GetMenuItemCount(static_cast<HMENU>(h)) >= 0); },
       ERROR_INVALID_MENU_HANDLE},
      {"image list", [] { return ImageList_Create(16, 16, ILC_COLOR32, 0, 0); },
       [](void* h) { return ImageList_Destroy(static_cast<HIMAGELIST>(h)) != FALSE; },
       [](void* h) {
         int cx, cy;
         return ImageList_GetIconSize(static_cast<HIMAGELIST>(h), &cx, &cy) ? ERROR_SUCCESS : kRefused;
       },
       kRefused},
      {"registry key",
       [] {
         HKEY k = nullptr;
         RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Kavrin\\Handles", 0, nullptr, 0, KEY_ALL_ACCESS,
                         nullptr, &k, nullptr);
         return static_cast<void*>(k);
       },
       [](void* h) { return RegCloseKey(static_cast<HKEY>(h)) == ERROR_SUCCESS; },
       [](void* h) { return static_cast<DWORD>(RegFlushKey(static_cast<HKEY>(h))); }, ERROR_INVALID_HANDLE},
      {"event source", [] { return RegisterEventSourceW(nullptr, u"KavrinHandles"); },
       [](void* h) { return DeregisterEventSource(h) != FALSE; },
       [](void* h) {
         // An unknown event type: a live source refuses the type, not the handle, and writes nothing.
         ReportEventW(h, 0x7777, 0, 1, nullptr, 0, 0, nullptr, nullptr);
         DWORD e = GetLastError();
         return e == ERROR_INVALID_PARAMETER ? ERROR_SUCCESS : e;
       },
       ERROR_INVALID_HANDLE},
      {"memory block", [] { return GlobalAlloc(GMEM_MOVEABLE, 8); },
       [](void* h) { return GlobalFree(h) == nullptr; },
       [](void* h) { return LastErrorOf(GlobalSize(h) != 0); }, ERROR_INVALID_HANDLE},
      {"process snapshot", [] { return CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0); },
       [](void* h) { return CloseHandle(h) != FALSE; },
       [](void* h) {
         PROCESSENTRY32W pe{};
         pe.dwSize = sizeof pe;
         return LastErrorOf(Process32First(h, &pe) != FALSE);
       },
       ERROR_INVALID_HANDLE},
      {"service manager",
       [] { return static_cast<void*>(OpenSCManager(nullptr, nullptr, SC_MANAGER_ALL_ACCESS)); },
       [](void* h) { return CloseServiceHandle(static_cast<SC_HANDLE>(h)) != FALSE; },
       [](void* h) {
         // A service that is not there: a live manager answers that, not a handle error.
         SC_HANDLE s = OpenService(static_cast<SC_HANDLE>(h), u"KavrinNoSuchService", SERVICE_QUERY_STATUS);
         DWORD e = GetLastError();
         if (s) CloseServiceHandle(s);
         return e == ERROR_SERVICE_DOES_NOT_EXIST ? ERROR_SUCCESS : e;
       },
       ERROR_INVALID_HANDLE},
  };
}

class StaleHandles : public ::testing::Test {
 protected:
  void SetUp() override {
    // Objects made once per process on first use (stock objects, system brushes, stores) take their
    // slots now, not between a free and the next make below.
    for (auto& k : kinds_) {
      void* h = k.make();
      ASSERT_NE(h, nullptr) << k.name;
      k.use(h);
      k.free(h);
    }
  }
  std::vector<Kind> kinds_ = Kinds();
};

TEST_F(StaleHandles, AFreedHandleIsRefusedAfterItsSlotServesANewObject) {
  for (auto& k : kinds_) {
    SCOPED_TRACE(k.name);
    void* old = k.make();
    ASSERT_EQ(k.use(old), ERROR_SUCCESS);
    ASSERT_TRUE(k.free(old));
    void* fresh = k.make();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(kxhandle::SlotOf(fresh), kxhandle::SlotOf(old)); // the same slot serves the new object
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(k.use(old), k.refusedWith);
    EXPECT_FALSE(k.free(old)); // a second free does not free the new object
    EXPECT_EQ(k.use(fresh), ERROR_SUCCESS);
    EXPECT_TRUE(k.free(fresh));
  }
}

TEST_F(StaleHandles, AHandleOfOneKindIsRefusedByTheCallsOfEveryOther) {
  std::vector<void*> live;
  for (auto& k : kinds_)
    live.push_back(k.make());
  for (std::size_t i = 0; i < kinds_.size(); ++i)
    for (std::size_t j = 0; j < kinds_.size(); ++j) {
      SCOPED_TRACE(std::string(kinds_[i].name) + " given to a call for a " + kinds_[j].name);
      DWORD r = kinds_[j].use(live[i]);
      if (i == j)
        EXPECT_EQ(r, ERROR_SUCCESS);
      else
        EXPECT_NE(r, ERROR_SUCCESS);
    }
  for (std::size_t i = 0; i < kinds_.size(); ++i)
    EXPECT_TRUE(kinds_[i].free(live[i])) << kinds_[i].name;
}

} // namespace
