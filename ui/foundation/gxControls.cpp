#include "ui/foundation/gxControls.h"

#include "platform/window/WinUser.h"

TRect gxGetWindowRect(HWND AHandle) {
  RECT R{};
  if (!GetWindowRect(AHandle, &R)) return TRect();
  return TRect(R);
}

TRect gxGetWindowBounds(HWND AHandle) {
  TRect R = gxGetWindowRect(AHandle);
  return TRect(0, 0, R.Width(), R.Height());
}

void SetDesignerModified(TComponent* /*AComponent*/) {}
