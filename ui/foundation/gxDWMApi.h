// Desktop composition, bound by name on systems that have it. This platform has no compositor: the
// library is present and says that composition is off.
#pragma once

#include "platform/window/UxTheme.h"

struct _DWM_BLURBEHIND {
  DWORD dwFlags;
  BOOL fEnable;
  HRGN hRgnBlur;
  BOOL fTransitionOnMaximized;
};

// Runs once at start; its answer is IsDwmPresent. AMajorVersion is the system's major version number.
bool InitDWM(Integer AMajorVersion);
bool IsDwmPresent();
// The library's answer when it is present and offers the query; false otherwise.
bool IsCompositionEnabled();

// The bound query; tests may put their own in place.
using TDwmIsCompositionEnabled = HRESULT (*)(BOOL* pfEnabled);
TDwmIsCompositionEnabled& kxDwmIsCompositionEnabledProc();
