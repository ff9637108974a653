// Our addition to the window API, for code that walks many child windows at once.
#pragma once

#include "platform/window/WinUser.h"

// Our addition: the direct children of a window in z-order (top first), each with the top-left corner of
// its client area in the parent's client coordinates (where MapWindowPoints puts the child's (0, 0)) and
// its window size, taken in one pass under the window layer's lock. Fills up to count entries and
// returns how many children there are (0 for an invalid window).
struct KxChildPlacement {
  HWND hwnd;
  POINT clientOrigin;
  SIZE windowSize;
  BOOL visible; // WS_VISIBLE on the child itself
};
int KxGetChildPlacements(HWND hWndParent, KxChildPlacement* placements, int count);
