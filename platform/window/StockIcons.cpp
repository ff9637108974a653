// The stock icons and the icon loader at a metric.
#include "platform/window/WinUserModule.h"

HRESULT LoadIconMetric(HINSTANCE hinst, LPCWSTR name, int lims, HICON* icon) {
  if (!icon) return E_INVALIDARG;
  *icon = nullptr;
  if (hinst || !IS_INTRESOURCE(name) || (lims != LIM_SMALL && lims != LIM_LARGE)) return E_INVALIDARG;
  HICON shared = LoadIconW(nullptr, name);
  if (!shared) return E_INVALIDARG;
  *icon = CopyIcon(shared);
  return *icon ? S_OK : E_INVALIDARG;
}
