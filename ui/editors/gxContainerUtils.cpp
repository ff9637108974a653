// The container unit's free routines.
#include "ui/editors/gxContainerUtils.h"

#include "platform/runtime/SysUtils.h"

const TgxContainerBorderStyle gxContainerBorderStyleByKind[4] = {cbsFlat, cbs3D, cbsUltraFlat, cbsOffice11};
bool FInternalWindowsEnabling = false;

bool InternalCompareString(const String& S1, const String& S2, bool ACaseSensitive) {
  if (ACaseSensitive) return AnsiCompareStr(S1, S2) == 0;
  return AnsiUpperCase(S1) == AnsiUpperCase(S2);
}
