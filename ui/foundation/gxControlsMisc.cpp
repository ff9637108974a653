// Small routines of drop-down windows and drop shadows.
#include "ui/foundation/gxControlsMisc.h"

#include "platform/window/WinUserModule.h"
#include "ui/foundation/gxControlsMessageWindows.h"
#include "ui/foundation/gxGraphics.h"

// With a caption button of 22 and a scroll bar of 17, 19 < 22 gives 23; with 20 and 19, 21 < 20
// fails and gives 22.
Integer kxDropDownNCHeight() {
  const Integer SizeHeight = GetSystemMetrics(SM_CYSIZE);
  const Integer ScrollHeight = GetSystemMetrics(SM_CYHSCROLL);
  return ScrollHeight + 2 < SizeHeight ? SizeHeight + 1 : ScrollHeight + 3;
}

// The lookup runs on the first call and its result, null included, is kept. GetModuleHandleW adds
// no reference, so there is no module to free.
TkxUpdateLayeredWindowProc kxUpdateLayeredWindowProc() {
  static const TkxUpdateLayeredWindowProc Proc = [] {
    HMODULE Module = GetModuleHandleW(u"user32.dll");
    FARPROC Found = Module ? GetProcAddress(Module, "UpdateLayeredWindow") : nullptr;
    return reinterpret_cast<TkxUpdateLayeredWindowProc>(reinterpret_cast<void*>(Found));
  }();
  return Proc;
}

bool kxCanUseShadows() {
  TkxSystemInfo* Info = kxSystemInfo();
  return Info && Info->IsDropShadow() && !Info->IsRemoteSession();
}

// A missing screen canvas counts as no.
bool kxCanUseTransparentShadows() {
  if (!kxUpdateLayeredWindowProc() || !kxCanUseShadows()) return false;
  TgxScreenCanvas* Screen = gxScreenCanvas();
  return Screen && GetDeviceCaps(Screen->Handle(), BITSPIXEL) > 8;
}
