// Window regions, the hint test and the scroll-bar information that the containers of the editors, the
// hint windows and the skinned forms share.
#pragma once

#include "platform/forms/Controls.h"
#include "ui/foundation/gxGraphics.h"

// A copy of the window's region (the caller deletes it), or none when the window has none.
HRGN GetWindowRegion(HWND AWnd);
// Gives the window the region (none removes it) when it differs from the window's current one; when
// they are equal the region given is deleted instead. An applied region belongs to the window.
void SetWindowRegion(HWND AWnd, HRGN ARegion, bool ARedraw = true);
// roSet: as above. Another operation combines the window's current region with the given one (a window
// without a region takes the given one as it is) and applies the result as above; ARegion is consumed.
void SetWindowRegion(HWND AWnd, HRGN ARegion, TgxRegionOperation AOperation, bool ARedraw = true);

// The window of the control that owns the first open popup, or none. A popup controller installs it;
// until one does, no popup counts.
using TgxVisiblePopupOwnerWindowProc = HWND (*)();
void gxRegisterVisiblePopupOwnerWindowProc(TgxVisiblePopupOwnerWindowProc AProc);
HWND gxGetVisiblePopupOwnerWindow();

// Whether the control may show its hint: the application is active, the control's window exists, is
// visible and is under the cursor, and its top-level window (or MDI child form) is no form, the active
// form, an MDI frame, or holds the owner of the open popup.
bool gxCanShowHint(TWinControl* AControl);

// Whether the platform's scroll-bar information (GetScrollBarInfo of the window layer's module) is there:
// looked up once, by SetUsegxScrollBars or on the first call of either routine below. Scroll bars of the
// layer over inner windows, and skinned window scroll bars, are used only when it is.
void SetUsegxScrollBars();
bool UsegxScrollBars();
// Sets the structure's size to 60 (SCROLLBARINFO) and reads the information of the bar (OBJID_HSCROLL,
// OBJID_VSCROLL); true only when the information is there and the platform's call succeeds.
bool gxGetScrollBarInfo(HWND AWnd, LONG AIdObject, SCROLLBARINFO& AScrollBarInfo);
