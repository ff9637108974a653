// Small routines of drop-down windows and drop shadows.
#pragma once

#include "platform/window/WinUser.h"

// The height of a drop-down window's non-client part (its size grip row): the caption-button height
// plus one when that is more than two pixels above the horizontal scroll-bar height, else the scroll-bar
// height plus three.
Integer kxDropDownNCHeight();

// The system's drop-shadow setting is on and the session is not a remote one.
bool kxCanUseShadows();
// Shadows can be layered windows with per-pixel alpha: UpdateLayeredWindow is there, shadows are on
// and the screen has more than 8 bits per pixel.
bool kxCanUseTransparentShadows();

// The window layer's UpdateLayeredWindow, looked up by name once; none when it is not offered.
using TkxUpdateLayeredWindowProc = BOOL (*)(HWND AWnd, HDC ADstDC, POINT* ADstPoint, SIZE* ASize, HDC ASrcDC,
                                            POINT* ASrcPoint, COLORREF AKey, BLENDFUNCTION* ABlend,
                                            DWORD AFlags);
TkxUpdateLayeredWindowProc kxUpdateLayeredWindowProc();
