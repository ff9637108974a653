// Hidden windows for components that need one (timers, menus): every message the window gets goes to
// the method given.
#pragma once

#include "platform/forms/Messages.h"

// A hidden top-level window of class "TPUtilWindow" whose messages go to Method; Result keeps what
// Method leaves in it.
HWND AllocateHWnd(TWndMethod Method);
// Destroys the window; a null handle is ignored.
void DeallocateHWnd(HWND Wnd);
