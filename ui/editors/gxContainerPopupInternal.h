// What the popup window and its hooks share inside the container unit.
#pragma once

#include "ui/editors/gxContainerPopup.h"

// Frees the popup-visible controller for good (the unit's shut-down).
void gxPopupVisibleControllerFinalize();
// Closes the newest popups until AIndex remain; stops at one that stays registered after closing up.
void gxClosePopupsDownTo(TgxPopupVisibleController* AController, Integer AIndex);
// Whether closing the popups unrelated to AWnd passes the popup by: a focus-capturing one whose form is
// not active, or the window AWnd is or belongs to.
bool gxIsPopupSkippedOnClose(TgxCustomPopupWindow* APopup, HWND AWnd);
