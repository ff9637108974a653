// What the popup window and its hooks share inside the container unit.
#pragma once

#include "ui/editors/gxContainerPopup.h"

// Frees the popup-visible controller for good (the unit's shut-down).
void gxPopupVisibleControllerFinalize();
