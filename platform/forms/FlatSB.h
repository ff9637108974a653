// The forms library's flat scroll-bar functions: variables that the scrolling controls call to set their
// window scroll bars. They start as the window layer's own SetScrollPos and SetScrollInfo; a library that
// draws scroll bars itself may put its own functions in their place (and put the previous ones back).
#pragma once

#include "platform/window/WinUser.h"

using TFlatSBSetScrollPos = int (*)(HWND hWnd, int nBar, int nPos, BOOL bRedraw);
using TFlatSBSetScrollInfo = int (*)(HWND hWnd, int nBar, LPCSCROLLINFO lpsi, BOOL bRedraw);

extern TFlatSBSetScrollPos FlatSB_SetScrollPos;
extern TFlatSBSetScrollInfo FlatSB_SetScrollInfo;
