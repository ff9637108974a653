// The dock control's background as the toolbars on it continue it.
#include "ui/bars/kxBarDockControl.h"

void TkxDockControl::FillBackground(HDC DC, const TRect& ADestRect, const TRect& ASourceRect, HBRUSH ABrush,
                                    TColor AColor) {
  FillBackgroundRect(DC, ADestRect, ASourceRect, nullptr, AColor, ABrush);
}
