// The seam between the window layer and what shows its windows. A back end shows each top-level window
// (and only those: children are drawn into their top-level window's surface), presents the parts of a
// surface that changed and feeds the user's input back through the sink functions below. The window
// layer calls the back end on the thread that owns the window; a back end may call the sink from any
// thread (it queues the input for the window's thread and wakes it).
//
// The headless back end keeps every surface offscreen (KxHeadless.h). The choice: KAVRIN_HEADLESS=1
// forces headless; otherwise a back end for the display named by DISPLAY when one is built in.
#pragma once

#include "platform/window/WinUser.h"

namespace kxwin {

class IWindowBackend {
 public:
  virtual ~IWindowBackend() = default;
  virtual const char* Name() const = 0;
  // The screen in pixels (the primary monitor).
  virtual SIZE ScreenSize() = 0;

  // Top-level windows. Bounds are in screen coordinates and include the non-client area.
  virtual void CreateWindow(HWND hwnd, const RECT& bounds, DWORD style, DWORD exStyle, HWND owner) = 0;
  virtual void DestroyWindow(HWND hwnd) = 0;
  virtual void ShowWindow(HWND hwnd, bool visible, bool activate) = 0;
  virtual void MoveWindow(HWND hwnd, const RECT& bounds) = 0;
  // Puts hwnd directly below `above` in the stacking order (null: at the very top).
  virtual void RestackWindow(HWND hwnd, HWND above) = 0;
  virtual void SetTitle(HWND hwnd, const String& title) = 0;
  // The window region in window coordinates (null: the whole rectangle). The back end copies it.
  virtual void SetShape(HWND hwnd, HRGN region) = 0;
  // Constant alpha and colour key (SetLayeredWindowAttributes) or per-pixel alpha (UpdateLayeredWindow:
  // the surface's alpha channel, premultiplied).
  virtual void SetLayered(HWND hwnd, bool layered, BYTE alpha, bool useKey, COLORREF key, bool perPixel) = 0;
  // The window's pixels changed inside damage (window coordinates).
  virtual void Present(HWND hwnd, const KxSurface& surface, const RECT& damage) = 0;
  // What screen DCs drew on the screen changed inside area (screen coordinates). screen holds the screen's
  // pixels as they now are, drawing included; windows the same without the drawing: the windows
  // composed over the desktop colour. A back end on a display shows there what it shows without the
  // drawing, then the pixels where the two differ over it. The headless back end's screen is the
  // composed one, which holds them already.
  virtual void PresentScreen(const KxSurface& screen, const KxSurface& windows, const RECT& area) = 0;
  virtual void Activate(HWND hwnd) = 0;

  // The pointer: its shape (systemId is the IDC_ number of a system cursor, 0 for our own cursors,
  // hidden when the cursor is null or ShowCursor's count is negative) and a warp.
  virtual void SetCursorShape(HCURSOR cursor, int systemId, bool visible) = 0;
  virtual void WarpPointer(POINT screen) = 0;
};

// The back end in force, chosen on first use (Backend.cpp).
IWindowBackend& Backend();
// The headless back end (Headless.cpp).
IWindowBackend& HeadlessBackendInstance();
// Installs a back end before the first window is made (a display back end registers itself here);
// nullptr goes back to the automatic choice.
void SetBackend(IWindowBackend* backend);

// ---------------------------------------------------------------------------------------------------
// The sink: raw input and window-manager events from a back end. Points are in screen coordinates.
// Buttons are VK_LBUTTON, VK_RBUTTON and VK_MBUTTON.
void SinkMouseMove(POINT screen);
void SinkMouseButton(int button, bool down, POINT screen);
void SinkMouseWheel(int delta, bool horizontal, POINT screen);
// A key; VK_PACKET with the character it types (a character no key of the layout makes). Locks, when
// the back end knows them, are the lock keys' toggled states before the key (bit 0 Caps Lock, bit 1 Num
// Lock, bit 2 Scroll Lock); -1 keeps the states the window layer counted.
void SinkKey(int vk, bool down, Char ch = 0, int locks = -1);
// The window manager asks to close a window (WM_SYSCOMMAND SC_CLOSE reaches it).
void SinkCloseRequest(HWND hwnd);
// Part of a window must be shown again (window coordinates); the window's thread presents its surface
// again when it next looks at its queue.
void SinkExpose(HWND hwnd, const RECT& damage);
// The window manager moved or resized a window, or activated one (null: none of ours).
void SinkMoved(HWND hwnd, const RECT& bounds);
void SinkActivated(HWND hwnd);

} // namespace kxwin
