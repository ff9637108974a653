// Window printing and transparent backgrounds: a control that looks transparent has its parent (and the
// parent's other children) print themselves into its canvas, placed and clipped so that the output lands
// behind the control; the control itself is skipped and a parent is never painted into its own
// painting twice.
#pragma once

#include <vector>

#include "platform/forms/Controls.h"
#include "ui/foundation/gxGraphics.h"

// Windows that PaintChildren leaves out.
extern std::vector<HWND> PaintSkipList;

// Prints the window into the DC: with the non-client part when asked and the window has one, through an
// off-screen bitmap when the DC's window origin is not (0, 0).
void gxPrintWindow(HWND AWnd, HDC DC, bool APrintNonClient, bool AEraseBackground);
void gxPrintWindow(TWinControl* AControl, TCanvas* ACanvas, bool APrintNonClient);
// Paints the part R of the control at the point P of the canvas, optionally with its child windows. R is in
// the window's coordinates when the non-client part is drawn, else in the client area's.
void gxPaintControlTo(TWinControl* AControl, TgxCanvas* ACanvas, const TPoint& ADestPoint,
                      const TRect& ADestRect, bool APaintChildren, bool ADrawNC);
// Paints what the control's parent shows under R (in the control's coordinates) at the point P.
void gxDrawTransparentControlBackground(TWinControl* AControl, TgxCanvas* ACanvas, const TRect& ARect,
                                        const TPoint& ADestPoint, bool APaintParentWithChildren = true);
void gxDrawTransparentControlBackground(TWinControl* AControl, TgxCanvas* ACanvas, const TRect& ARect,
                                        bool APaintParentWithChildren = true);
void gxDrawThemeParentBackground(TWinControl* AControl, TgxCanvas* ACanvas, const TRect& ARect);
// The direct child windows of the parent.
void GetChildWindows(HWND AParent, std::vector<HWND>& AList);
