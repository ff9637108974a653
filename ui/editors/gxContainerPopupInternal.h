// What the popup window and its hooks share inside the container unit.
#pragma once

#include "ui/editors/gxContainerPopup.h"

// Frees the popup-visible controller for good (the unit's shut-down).
void gxPopupVisibleControllerFinalize();

// Window relations: a window inside a popup counts as part of the popup's owner control.
bool gxPopupIsRelatedWindow(HWND AParentWnd, HWND AWnd);
bool gxPopupIsFormActive(TCustomForm* AForm);
bool gxPopupCheckParentsNativeHandle(TControl* AControl, HWND AWnd);
HWND gxPopupFindFirstNonChildParentWindow(HWND AWnd);
bool gxPopupIsMouseDownMessage(UINT AMsg);
HWND gxPopupGetPopupOwnerControl(HWND AWnd);
void gxPopupLockCMActivateMessages(bool ALock);
void gxPopupEnableWindowInternally(HWND AWnd, bool AEnable);
