// Our addition to the window layer's mouse input: whether the buttons are swapped (what GetSystemMetrics
// with SM_SWAPBUTTON tells on other systems). SwapMouseButton swaps them: the physical right button is then
// the primary one. The back ends and the scripted input press the physical buttons; a swapped press gives the
// other button's messages and GetKeyState, while GetAsyncKeyState reads the physical buttons.
#pragma once

#include "platform/window/WinUser.h"

BOOL KxMouseButtonsSwapped();
