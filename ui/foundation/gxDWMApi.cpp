/*
 * Decides once at start, from the system's major version, whether desktop composition can be
 * queried, and sends later queries through one replaceable function pointer.
 */
#include "ui/foundation/gxDWMApi.h"

#include "ui/foundation/kxCore.h"

namespace {
bool dwmPresent = false;
TDwmIsCompositionEnabled FDwmIsCompositionEnabled = nullptr;

struct TgxDWMApiUnit {
  TgxDWMApiUnit() { InitDWM(kxGetPlatformVersion().MajorVersion); }
} Unit;
} // namespace

bool InitDWM(Integer AMajorVersion) {
  dwmPresent = false;
  FDwmIsCompositionEnabled = nullptr;
  if (AMajorVersion <= 5) return false;
  FDwmIsCompositionEnabled = &::DwmIsCompositionEnabled;
  dwmPresent = true;
  return dwmPresent;
}

bool IsDwmPresent() {
  return dwmPresent;
}

bool IsCompositionEnabled() {
  BOOL Enabled = FALSE;
  // A failed call counts as off, and without a bound query Enabled is not consulted.
  return dwmPresent && FDwmIsCompositionEnabled && SUCCEEDED(FDwmIsCompositionEnabled(&Enabled)) && Enabled;
}

TDwmIsCompositionEnabled& kxDwmIsCompositionEnabledProc() {
  return FDwmIsCompositionEnabled;
}
