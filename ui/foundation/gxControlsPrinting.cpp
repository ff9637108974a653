/*
 * Draws windowed controls and the windows inside them into a given canvas, and uses this to fill a
 * control's background with the part of its parent that lies beneath it. The background routines
 * try the theme library or go straight to printing the parent through gxPaintControlTo. That
 * routine shifts and clips the canvas, prints the window with gxPrintWindow and, if asked, walks
 * the children, which come back to it one by one. The skip list and the lock list stop a control
 * from drawing itself and a parent from being entered twice; both are plain globals, so these
 * calls belong on one thread.
 */
#include "ui/foundation/gxControlsPrinting.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/runtime/Finally.h"
#include "platform/window/KxChildPlacements.h"
#include "platform/window/WinUser.h"
#include "ui/foundation/kxUxTheme.h"

// Windows that PaintChildren leaves out. A handle may be listed more than once, and Remove takes
// out one entry, so nested additions stay balanced.
std::vector<HWND> PaintSkipList;

namespace {

// Parents whose background is being painted right now.
std::vector<TWinControl*>* FLockList = nullptr;

bool Contains(const std::vector<HWND>& AList, HWND AWnd) {
  return std::find(AList.begin(), AList.end(), AWnd) != AList.end();
}

void Remove(std::vector<HWND>& AList, HWND AWnd) {
  auto I = std::find(AList.begin(), AList.end(), AWnd);
  if (I != AList.end()) AList.erase(I);
}

bool IsLocked(TWinControl* AControl) {
  return FLockList && std::find(FLockList->begin(), FLockList->end(), AControl) != FLockList->end();
}

void Lock(TWinControl* AControl) {
  if (!FLockList) FLockList = new std::vector<TWinControl*>();
  FLockList->push_back(AControl);
}

void Unlock(TWinControl* AControl) {
  if (!FLockList) return;
  auto I = std::find(FLockList->begin(), FLockList->end(), AControl);
  if (I != FLockList->end()) FLockList->erase(I);
  // The list is freed with its last entry, so a null FLockList means that no parent is locked.
  if (FLockList->empty()) {
    delete FLockList;
    FLockList = nullptr;
  }
}

// A window of a child class (it has no menu bar of its own).
bool IsChildClassWindow(HWND AWnd) {
  return (static_cast<DWORD>(GetWindowLongW(AWnd, GWL_STYLE)) & WS_CHILD) != 0;
}

// One round of printing with the given flags. The erase message is sent separately for callers
// that want the background drawn before WM_PRINT.
void PrintPass(HWND AWnd, HDC DC, LPARAM AFlags, bool AEraseBackground) {
  if (AEraseBackground) SendMessageW(AWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(DC), 0);
  SendMessageW(AWnd, WM_PRINT, reinterpret_cast<WPARAM>(DC), AFlags);
  // The style is tested before GetMenu, whose result means nothing for a child window. WM_NCPAINT
  // carries no DC here, so the window paints its own frame, not the target.
  if ((AFlags & PRF_NONCLIENT) && !IsChildClassWindow(AWnd) && GetMenu(AWnd))
    SendMessageW(AWnd, WM_NCPAINT, 0, 0);
}

// Both corners go in one call: with two points MapWindowPoints treats them as a rectangle and
// keeps left and right in order when one of the windows is mirrored.
TRect MapRect(HWND AFrom, HWND ATo, const TRect& R) {
  POINT P[2] = {{R.Left, R.Top}, {R.Right, R.Bottom}};
  MapWindowPoints(AFrom, ATo, P, 2);
  return TRect(P[0].x, P[0].y, P[1].x, P[1].y);
}

TRect WindowBounds(HWND AWnd) {
  RECT R{};
  GetWindowRect(AWnd, &R);
  return TRect(0, 0, R.right - R.left, R.bottom - R.top);
}

// EnumChildWindows also visits the children of children; the parent test keeps the direct ones.
// Returning TRUE keeps the enumeration going.
BOOL CollectChild(HWND AWnd, LPARAM AParam) {
  auto* AInfo = reinterpret_cast<std::pair<HWND, std::vector<HWND>*>*>(AParam);
  if (GetAncestor(AWnd, GA_PARENT) == AInfo->first) AInfo->second->push_back(AWnd);
  return TRUE;
}

// Whether a rectangle of a child at its client origin can be visible at all: a quick test against the
// canvas's clip box before the exact one, so that a parent with many children prints the few under the
// clip without asking the window layer about each of the others.
bool MayBeVisible(const POINT& AOrigin, Integer AWidth, Integer AHeight, const RECT& AClipBox) {
  if (AWidth <= 0 || AHeight <= 0) return true; // left to the exact test
  // Right and bottom edges are exclusive: with a clip from 0 to 100, a child at 100 is out, and so
  // is one at -20 that is 20 wide.
  return AOrigin.x < AClipBox.right && AOrigin.y < AClipBox.bottom && AOrigin.x + AWidth > AClipBox.left &&
         AOrigin.y + AHeight > AClipBox.top;
}

// Paints in two passes: first the windowed controls in the order of the Controls list, then the
// remaining child windows. An empty clip ends it at once.
void PaintChildren(TWinControl* AControl, TgxCanvas* ACanvas, bool APaintChildren) {
  RECT AClipBox{};
  if (GetClipBox(ACanvas->Handle(), &AClipBox) == NULLREGION) return;
  const HWND AParent = AControl->Handle();
  // The child windows as they are now, with an index by handle.
  std::vector<KxChildPlacement> AWindows(static_cast<std::size_t>(KxGetChildPlacements(AParent, nullptr, 0)));
  // The first call gave the count and this one fills the list. Windows may come or go in between,
  // so the smaller number counts: room for 5 with 7 reported keeps 5, with 3 reported keeps 3.
  AWindows.resize(static_cast<std::size_t>(
      std::min<Integer>(KxGetChildPlacements(AParent, AWindows.data(), static_cast<Integer>(AWindows.size())),
                        static_cast<Integer>(AWindows.size()))));
  std::vector<std::pair<HWND, std::size_t>> AIndex;
  AIndex.reserve(AWindows.size());
  for (std::size_t I = 0; I < AWindows.size(); ++I)
    AIndex.emplace_back(AWindows[I].hwnd, I);
  // Sorted by handle for the binary search below. The search key uses index 0, which sorts no
  // later than any entry with the same handle.
  std::sort(AIndex.begin(), AIndex.end());
  std::vector<bool> AIsControl(AWindows.size(), false);
  const TClass AWinControlClass = TWinControl::StaticClass();
  for (Integer I = 0; I < AControl->ControlCount(); ++I) {
    // The class chain answers what a dynamic cast would, at a fraction of its cost per child.
    TControl* AItem = AControl->Controls(I);
    if (!AItem || !AItem->InheritsFrom(AWinControlClass)) continue;
    auto* AChild = static_cast<TWinControl*>(AItem);
    if (!AChild->HandleAllocated()) continue;
    const HWND AHandle = AChild->Handle();
    const KxChildPlacement* APlacement = nullptr;
    auto AFound = std::lower_bound(AIndex.begin(), AIndex.end(), std::make_pair(AHandle, std::size_t(0)));
    if (AFound != AIndex.end() && AFound->first == AHandle) {
      // Marked before the visibility, skip and clip tests, so that a control left out here is not
      // printed by the second pass as a foreign window.
      AIsControl[AFound->second] = true;
      APlacement = &AWindows[AFound->second];
    }
    if (!AChild->Visible() || Contains(PaintSkipList, AHandle)) continue;
    // A control whose window is not in the list skips the quick test and is decided by
    // RectVisible.
    if (APlacement && !MayBeVisible(APlacement->clientOrigin, AChild->Width(), AChild->Height(), AClipBox))
      continue;
    const TRect ABounds(0, 0, AChild->Width(), AChild->Height());
    const TRect R = MapRect(AHandle, AParent, ABounds);
    if (ACanvas->RectVisible(R))
      gxPaintControlTo(AChild, ACanvas, R.TopLeft(), ABounds, APaintChildren, true);
  }
  // Windows that are no controls of this one are printed as they are.
  for (std::size_t I = 0; I < AWindows.size(); ++I) {
    const HWND AWnd = AWindows[I].hwnd;
    if (AIsControl[I] || Contains(PaintSkipList, AWnd) || !IsWindowVisible(AWnd)) continue;
    if (!MayBeVisible(AWindows[I].clientOrigin, AWindows[I].windowSize.cx, AWindows[I].windowSize.cy,
                      AClipBox))
      continue;
    const TRect R = MapRect(AWnd, AParent, WindowBounds(AWnd));
    if (!ACanvas->RectVisible(R)) continue;
    const HDC DC = ACanvas->Handle();
    // Moves the origin so that the window's own (0, 0) falls on its place in the parent: with
    // R.Left at 30, x = 0 lands at 30. The opposite shift afterwards restores it for the next
    // window.
    OffsetWindowOrgEx(DC, -R.Left, -R.Top, nullptr);
    gxPrintWindow(AWnd, DC, true, false);
    OffsetWindowOrgEx(DC, R.Left, R.Top, nullptr);
  }
}

} // namespace

void GetChildWindows(HWND AParent, std::vector<HWND>& AList) {
  std::pair<HWND, std::vector<HWND>*> AInfo(AParent, &AList);
  EnumChildWindows(AParent, &CollectChild, reinterpret_cast<LPARAM>(&AInfo));
}

// Prints in one of three ways: the client area alone, the whole window straight into DC, or the
// whole window by way of a bitmap.
void gxPrintWindow(HWND AWnd, HDC DC, bool APrintNonClient, bool AEraseBackground) {
  RECT AClient{}, AWindow{};
  GetClientRect(AWnd, &AClient);
  GetWindowRect(AWnd, &AWindow);
  const Integer AWidth = AWindow.right - AWindow.left, AHeight = AWindow.bottom - AWindow.top;
  // A window whose client area is as large as the window has no frame to print, so the client pass
  // is enough.
  if (!APrintNonClient ||
      (AClient.right - AClient.left == AWidth && AClient.bottom - AClient.top == AHeight)) {
    PrintPass(AWnd, DC, PRF_CLIENT | PRF_ERASEBKGND, AEraseBackground);
    return;
  }
  const LPARAM AFlags = PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND;
  POINT AOrigin{};
  // Without a shifted origin the window prints directly. Otherwise it prints into a bitmap at (0,
  // 0), and the BitBlt, which follows the origin of DC, puts the frame and the client area in
  // place together.
  if (!GetWindowOrgEx(DC, &AOrigin) || (AOrigin.x == 0 && AOrigin.y == 0)) {
    PrintPass(AWnd, DC, AFlags, AEraseBackground);
    return;
  }
  HDC AMemDC = CreateCompatibleDC(DC);
  HBITMAP ABitmap = CreateCompatibleBitmap(DC, AWidth, AHeight);
  HGDIOBJ AOldBitmap = SelectObject(AMemDC, ABitmap);
  PrintPass(AWnd, AMemDC, AFlags, AEraseBackground);
  BitBlt(DC, 0, 0, AWidth, AHeight, AMemDC, 0, 0, SRCCOPY);
  SelectObject(AMemDC, AOldBitmap);
  DeleteObject(ABitmap);
  DeleteDC(AMemDC);
}

void gxPrintWindow(TWinControl* AControl, TCanvas* ACanvas, bool APrintNonClient) {
  ACanvas->Lock();
  auto Cleanup = Finally([&] { ACanvas->Unlock(); });
  // A double-buffered control gets the separate erase message before it is printed; others rely on
  // the erase flag of WM_PRINT.
  gxPrintWindow(AControl->Handle(), ACanvas->Handle(), APrintNonClient, AControl->DoubleBuffered());
}

// ADestRect is the part of the control to draw, in the control's own coordinates, and ADestPoint
// is where its top left corner goes on the canvas. A control without a window, or one being
// destroyed, draws nothing.
void gxPaintControlTo(TWinControl* AControl, TgxCanvas* ACanvas, const TPoint& ADestPoint,
                      const TRect& ADestRect, bool APaintChildren, bool ADrawNC) {
  if (AControl->ComponentState().Contains(csDestroying) || !AControl->HandleAllocated()) return;
  const HWND AWnd = AControl->Handle();
  ACanvas->SaveDC();
  auto Cleanup = Finally([&] { ACanvas->RestoreDC(); });
  // With ADestRect.Left at 40 and ADestPoint.X at 10 the origin moves by 30, so x = 40 is drawn at
  // 10. The clip below is set after this and so uses the control's coordinates.
  OffsetWindowOrgEx(ACanvas->Handle(), ADestRect.Left - ADestPoint.X, ADestRect.Top - ADestPoint.Y, nullptr);
  ACanvas->IntersectClipRect(ADestRect);
  HRGN AWindowRegion = CreateRectRgn(0, 0, 0, 0);
  // Only the result matters here, whether the window has a region at all; the clip takes its own
  // copy from the window.
  const bool AHasRegion = GetWindowRgn(AWnd, AWindowRegion) != ERROR;
  DeleteObject(AWindowRegion);
  if (AHasRegion) ACanvas->SetClipRegion(New<TgxRegion>(AWnd), roIntersect);
  if (ACanvas->RectVisible(ADestRect)) {
    const TControlState APrevState = AControl->ControlState();
    TControlState AState = APrevState;
    // Tells the control that it is drawing into a foreign canvas. The state stays set while the
    // children are painted and is put back even after an exception.
    AState.Include(csPaintCopy);
    AControl->SetControlState(AState);
    auto Cleanup = Finally([&] { AControl->SetControlState(APrevState); });
    ACanvas->SaveState();
    if (!ADrawNC) {
      // The client area prints where it sits in the window, below the caption and inside the borders;
      // the rectangle is in client coordinates.
      RECT AWindow{};
      GetWindowRect(AWnd, &AWindow);
      const TPoint AClientOrigin = AControl->ClientOrigin();
      // With the client area 8 right of and 31 below the window's corner the origin moves by (8,
      // 31), which cancels the offset at which the client area prints.
      OffsetWindowOrgEx(ACanvas->Handle(), AClientOrigin.X - AWindow.left, AClientOrigin.Y - AWindow.top,
                        nullptr);
    }
    gxPrintWindow(AControl, ACanvas->Canvas(), ADrawNC);
    ACanvas->RestoreState();
    // Runs after RestoreState, because the children's places are worked out from the client origin
    // without the shift made for printing.
    if (APaintChildren) PaintChildren(AControl, ACanvas, APaintChildren);
  }
}

// Draws what the parent shows under ARect of the control, with ADestPoint as the top left corner
// on the canvas. Without a parent it draws nothing.
void gxDrawTransparentControlBackground(TWinControl* AControl, TgxCanvas* ACanvas, const TRect& ARect,
                                        const TPoint& ADestPoint, bool APaintParentWithChildren) {
  if (!AControl || !AControl->Parent()) return;
  TWinControl* AParent = AControl->Parent();
  // The parent's own painting can ask for this background again; while the parent is locked such a
  // request returns at once instead of recursing.
  if (IsLocked(AParent)) return;
  const HWND AWnd = AControl->Handle();
  Lock(AParent);
  // Keeps the control out of its parent's picture when the children are painted too; it would
  // otherwise be drawn into its own background.
  PaintSkipList.push_back(AWnd);
  auto Cleanup = Finally([&] {
    Remove(PaintSkipList, AWnd);
    Unlock(AParent);
  });
  const TRect R = MapRect(AWnd, AParent->Handle(), ARect);
  // R is in client coordinates of the parent, so the frame is left out.
  gxPaintControlTo(AParent, ACanvas, ADestPoint, R, APaintParentWithChildren, false);
}

// Draws the background at the same coordinates that it has in the control.
void gxDrawTransparentControlBackground(TWinControl* AControl, TgxCanvas* ACanvas, const TRect& ARect,
                                        bool APaintParentWithChildren) {
  gxDrawTransparentControlBackground(AControl, ACanvas, ARect, ARect.TopLeft(), APaintParentWithChildren);
}

// A double-buffered parent goes straight to the printing path, without asking the theme library. A
// control without a parent may still be drawn by the library, but the fallback then does nothing.
void gxDrawThemeParentBackground(TWinControl* AControl, TgxCanvas* ACanvas, const TRect& ARect) {
  if (!AControl) return;
  TWinControl* AParent = AControl->Parent();
  // A library that cannot draw the parent's background leaves it to the printing path.
  if ((AParent && AParent->DoubleBuffered()) || !IsThemeLibraryLoaded() ||
      FAILED(DrawThemeParentBackground(AControl->Handle(), ACanvas->Handle(), ARect)))
    gxDrawTransparentControlBackground(AControl, ACanvas, ARect, false);
}
