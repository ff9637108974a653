// Window regions, the hint test and the scroll-bar information.
#include "ui/foundation/gxContainerRoutines.h"

#include "platform/forms/Forms.h"
#include "platform/window/WinUserModule.h"
#include "ui/foundation/gxControls.h"

namespace {
TgxVisiblePopupOwnerWindowProc gVisiblePopupOwnerWindowProc = nullptr;

using TGetScrollBarInfoProc = BOOL (*)(HWND, LONG, SCROLLBARINFO*);
bool FUsegxScrollBarsAssigned = false;
bool FUsegxScrollBars = false;
TGetScrollBarInfoProc GetScrollBarInfoProc = nullptr;

// EqualRgn needs two real regions, so null is settled first: two nulls are equal, and a null and a
// region differ.
bool RegionsDiffer(HRGN A, HRGN B) {
  if (!A || !B) return (A == nullptr) != (B == nullptr);
  return !EqualRgn(A, B);
}
} // namespace

HRGN GetWindowRegion(HWND AWnd) {
  // GetWindowRgn copies into a region that must already exist, hence the empty one. On ERROR
  // nothing was copied and it is deleted here.
  HRGN Result = CreateRectRgn(0, 0, 0, 0);
  if (GetWindowRgn(AWnd, Result) == ERROR) {
    DeleteObject(Result);
    return nullptr;
  }
  return Result;
}

void SetWindowRegion(HWND AWnd, HRGN ARegion, bool ARedraw) {
  HRGN Current = GetWindowRegion(AWnd);
  const bool Differs = RegionsDiffer(Current, ARegion);
  // Current is only a copy and goes in either case. ARegion is deleted below only when it was not
  // applied, since SetWindowRgn hands it to the system.
  if (Current) DeleteObject(Current);
  if (Differs)
    SetWindowRgn(AWnd, ARegion, ARedraw ? TRUE : FALSE);
  else if (ARegion)
    DeleteObject(ARegion);
}

void SetWindowRegion(HWND AWnd, HRGN ARegion, TgxRegionOperation AOperation, bool ARedraw) {
  if (AOperation == roSet) {
    SetWindowRegion(AWnd, ARegion, ARedraw);
    return;
  }
  HRGN Current = GetWindowRegion(AWnd);
  if (Current && ARegion) {
    // Indexed by the value of AOperation, so the entries must stay in the order of
    // TgxRegionOperation.
    static const int kModes[] = {RGN_COPY, RGN_OR, RGN_DIFF, RGN_AND};
    CombineRgn(Current, Current, ARegion, kModes[AOperation]);
    DeleteObject(ARegion);
    // Passes on ownership of the combined copy. If the combination changed nothing, the call finds
    // equal regions and deletes it.
    SetWindowRegion(AWnd, Current, ARedraw);
  } else {
    if (Current) DeleteObject(Current);
    SetWindowRegion(AWnd, ARegion, ARedraw);
  }
}

void gxRegisterVisiblePopupOwnerWindowProc(TgxVisiblePopupOwnerWindowProc AProc) {
  gVisiblePopupOwnerWindowProc = AProc;
}

HWND gxGetVisiblePopupOwnerWindow() {
  return gVisiblePopupOwnerWindowProc ? gVisiblePopupOwnerWindowProc() : nullptr;
}

bool gxCanShowHint(TWinControl* AControl) {
  if (!AControl || !Application || !Application->Active() || !AControl->HandleAllocated()) return false;
  HWND Wnd = AControl->Handle();
  if (!IsWindowVisible(Wnd)) return false;
  // Windows without a control of their own count for the nearest control around them. A child
  // control under the cursor makes the test fail for its parent.
  if (gxFindVCLControl(WindowFromPoint(GetMouseCursorPos())) != AControl) return false;
  TCustomForm* Form = nullptr;
  // Form is set anew on each step, so it ends as the form of the last window reached, or null when
  // that window belongs to no form.
  while (true) {
    Form = dynamic_cast<TCustomForm*>(FindControl(Wnd));
    if (Form && Form->FormStyle() == fsMDIChild) break;
    if (!(GetWindowLongW(Wnd, GWL_STYLE) & WS_CHILD)) break;
    HWND Parent = GetParent(Wnd);
    if (!Parent) break;
    Wnd = Parent;
  }
  if (!Form || Form->Active() || Form->FormStyle() == fsMDIForm) return true;
  HWND PopupOwner = gxGetVisiblePopupOwnerWindow();
  return PopupOwner && (PopupOwner == Wnd || IsChild(Wnd, PopupOwner));
}

void SetUsegxScrollBars() {
  GetScrollBarInfoProc = reinterpret_cast<TGetScrollBarInfoProc>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(u"user32.dll"), "GetScrollBarInfo")));
  FUsegxScrollBars = GetScrollBarInfoProc != nullptr;
  FUsegxScrollBarsAssigned = true;
}

bool UsegxScrollBars() {
  if (!FUsegxScrollBarsAssigned) SetUsegxScrollBars();
  return FUsegxScrollBars;
}

bool gxGetScrollBarInfo(HWND AWnd, LONG AIdObject, SCROLLBARINFO& AScrollBarInfo) {
  AScrollBarInfo.cbSize = sizeof(SCROLLBARINFO);
  // UsegxScrollBars must come first: it does the lookup that fills GetScrollBarInfoProc, and its
  // false result keeps a null pointer from being called.
  return UsegxScrollBars() && GetScrollBarInfoProc(AWnd, AIdObject, &AScrollBarInfo) != FALSE;
}
