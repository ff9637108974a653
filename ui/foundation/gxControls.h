// Window, painting and menu routines of the base-control unit.
#pragma once

#include "platform/forms/Geometry.h"

class TComponent;

// The window rectangle in screen coordinates; empty when the call fails.
TRect gxGetWindowRect(HWND AHandle);
// The window rectangle moved to the origin: (0, 0, width, height).
TRect gxGetWindowBounds(HWND AHandle);

// Tells a form designer that the component has changed; there is no designer here, so it does nothing.
void SetDesignerModified(TComponent* AComponent);
