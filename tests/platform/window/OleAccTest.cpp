// The accessibility library: found by name, missing on request, and the standard objects of windows.
#include <gtest/gtest.h>

#include "platform/window/OleAcc.h"
#include "tests/platform/window/WindowTestSupport.h"

using namespace kxwintest;

namespace {

using OleAcc = WindowTest;

using TFromWindow = LPFNACCESSIBLEOBJECTFROMWINDOW;
// Goes through void* because a direct cast between unrelated function pointer types draws a
// warning from some compilers; null when the module does not export the name or is no longer
// loaded.
TFromWindow Bound(HMODULE AModule) {
  return reinterpret_cast<TFromWindow>(
      reinterpret_cast<void*>(GetProcAddress(AModule, "AccessibleObjectFromWindow")));
}

TEST_F(OleAcc, LibraryIsFoundByNameUnlessMissing) {
  struct Case {
    const char16_t* Name;
    bool Missing;
    bool Found;
  };
  // The name matches in either case and with ".dll" left off, but "oleacc.dl" is another name and
  // finds nothing. The last row repeats the first with the library made missing, so only the
  // switch can explain the difference.
  const Case kCases[] = {
      {u"oleacc.dll", false, true},
      {u"OLEACC", false, true},
      {u"oleacc.dl", false, false},
      {u"oleacc.dll", true, false},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(testing::Message() << C.Missing);
    KxSetAccessibilityLibraryMissing(C.Missing);
    HMODULE Module = LoadLibraryW(C.Name);
    EXPECT_EQ(C.Found, Module != nullptr);
    if (!Module) continue;
    EXPECT_NE(nullptr, Bound(Module));
    // A name the library does not export gives null, so the lookup above did not succeed for just
    // any name.
    EXPECT_EQ(nullptr, GetProcAddress(Module, "GetGestureInfo"));
    EXPECT_TRUE(FreeLibrary(Module));
    EXPECT_EQ(nullptr, Bound(Module)); // unloaded with its last FreeLibrary
    EXPECT_FALSE(FreeLibrary(Module));
  }
  // The last case leaves the switch on, and it would outlast this test.
  KxSetAccessibilityLibraryMissing(false);
  EXPECT_EQ(GetModuleHandleW(u"user32.dll"), LoadLibraryW(u"user32.dll"));
}

TEST_F(OleAcc, StandardObjectOfAWindow) {
  HWND Top = MakeTop(10, 20, 200, 100, WS_POPUP);
  SetWindowTextW(Top, u"Wallboard");
  // Starts non-null so that the null checked after the failed call must have been written by that
  // call.
  void* Object = reinterpret_cast<void*>(1);
  EXPECT_EQ(E_INVALIDARG,
            AccessibleObjectFromWindow(reinterpret_cast<HWND>(0x1234), 0, IID_IAccessible, &Object));
  EXPECT_EQ(nullptr, Object);
  EXPECT_EQ(E_INVALIDARG, AccessibleObjectFromWindow(Top, static_cast<DWORD>(-4), IID_IAccessible, &Object));
  // The window and object id are good this time, so the refusal comes from the interface id alone.
  const IID Other = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
  EXPECT_EQ(E_NOINTERFACE, AccessibleObjectFromWindow(Top, 0, Other, &Object));

  TInterfacePtr<IAccessible> A;
  // ASSERT, since the rest of the test calls through A.
  ASSERT_EQ(S_OK, AccessibleObjectFromWindow(Top, 0, IID_IAccessible, A.PutVoid()));
  const Variant Self(CHILDID_SELF);
  String Name;
  EXPECT_EQ(S_OK, A->Get_accName(Self, &Name));
  EXPECT_EQ(String(u"Wallboard"), Name);
  Variant State, Role;
  EXPECT_EQ(S_OK, A->Get_accState(Self, &State));
  EXPECT_EQ(static_cast<Integer>(STATE_SYSTEM_INVISIBLE), State.AsInteger()); // not shown
  EXPECT_EQ(S_OK, A->Get_accRole(Self, &Role));
  EXPECT_EQ(ROLE_SYSTEM_WINDOW, Role.AsInteger());
  Integer L = 0, T = 0, W = 0, H = 0;
  EXPECT_EQ(S_OK, A->accLocation(&L, &T, &W, &H, Self));
  // The last two values are width and height, not the far corner: 200 and 100, where the corner
  // would be 210 and 120.
  EXPECT_EQ((std::vector<Integer>{10, 20, 200, 100}), (std::vector<Integer>{L, T, W, H}));
  EXPECT_EQ(E_INVALIDARG, A->Get_accName(Variant(Integer(1)), &Name));

  // A child window's parent is its container's object; the container's the desktop's.
  HWND Child = MakeChild(Top, 5, 5, 20, 20);
  TInterfacePtr<IAccessible> C;
  ASSERT_EQ(S_OK, AccessibleObjectFromWindow(Child, 0, IID_IAccessible, C.PutVoid()));
  TInterfacePtr<IDispatch> Parent;
  ASSERT_EQ(S_OK, C->Get_accParent(Parent.Put()));
  TInterfacePtr<IOleWindow> ParentWindow;
  // The parent is identified by its window handle, which IOleWindow gives.
  ASSERT_EQ(S_OK, Parent->QueryInterface(IID_IOleWindow, ParentWindow.PutVoid()));
  HWND Got = nullptr;
  EXPECT_EQ(S_OK, ParentWindow->GetWindow(&Got));
  EXPECT_EQ(Top, Got);
  ASSERT_EQ(S_OK, A->Get_accParent(Parent.Put()));
  ASSERT_EQ(S_OK, Parent->QueryInterface(IID_IOleWindow, ParentWindow.PutVoid()));
  EXPECT_EQ(S_OK, ParentWindow->GetWindow(&Got));
  // Got still held Top from the check before, so a stale value would fail here.
  EXPECT_EQ(GetDesktopWindow(), Got);
}

} // namespace
