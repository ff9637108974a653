// The editors' shared drawing routines: small arrows, button borders drawn line by line, glyphs in the
// enabled and disabled look, an editor's background with its border and shadow, the default width of
// an edit button, the two text-flag vocabularies, and a few colour and painter look-ups. They keep no
// state; every fill takes its brush from the solid brush cache (gxEditUtils.h).
#pragma once

#include <vector>

#include "platform/forms/Graphics.h"
#include "platform/gdi/WinGDI.h"
#include "ui/editors/gxEditButtons.h"
#include "ui/foundation/gxGraphics.h"
#include "ui/foundation/kxOffice11.h"
#include "ui/skins/gxLookAndFeelPainters.h"
#include "ui/skins/gxLookAndFeels.h"

class TCustomImageList;
class TgxCustomEditProperties;
class TgxCustomEditViewData;
class TgxCustomEditViewInfo;
class TgxEditButtonViewInfo;

// The painter's style by the Office 11 style flag (False: UltraFlat, True: Office 11).
extern const TgxLookAndFeelStyle PaintersMap[2];
// The vertical offset of button content by TgxEditButtonStyle (btsDefault .. btsOffice11).
extern const Integer gxEditButtonContentVerticalOffset[7];

// The arrow's size for the available room: its breadth (odd) and its depth, as (width, height).
TSize GetArrowSize(const TSize& AContentSize, TgxArrowDirection AArrowDirection);
// One or two filled triangles of ASize (see GetArrowSize) centred in AContentRect; AOffsetContent moves
// them one pixel right and down (the pressed look).
void DrawArrow(TgxCanvas* ACanvas, Integer ASize, const TRect& AContentRect,
               TgxArrowDirection AArrowDirection, bool ADoubleArrow, bool AOffsetContent, TColor AColor);
// Draws the chosen one-pixel sides (left, right, top, bottom) and shrinks R by each side drawn.
void DrawButtonBorder(TgxCanvas* ACanvas, TRect& R, const TgxBorders& ABorders, TColor AColor);
// The polyline through APoints[0 .. ALastIndex] including its end point: drawn with the pen, or, with
// AFillRect, each segment filled as a one-pixel-wide rectangle.
void InternalPolyLine(TgxCanvas* ACanvas, const std::vector<TPoint>& APoints, Integer ALastIndex,
                      TColor AColor, bool AFillRect = false);

// A bitmap glyph with its transparent colour left out, at (X, Y), over ABackgroundColor (clNone: none)
// or onto ABackgroundBitmap, which is then drawn at (X, Y). Disabled glyphs are drawn embossed.
void DrawGlyph(TCanvas* ACanvas, Integer X, Integer Y, TBitmap* AGlyph, bool AEnabled = true,
               TColor ABackgroundColor = clNone, TBitmap* ABackgroundBitmap = nullptr);
void DrawGlyph(TgxCanvas* ACanvas, Integer X, Integer Y, TBitmap* AGlyph, bool AEnabled = true,
               TColor ABackgroundColor = clNone, TBitmap* ABackgroundBitmap = nullptr);
// An image-list image at AGlyphRect's top-left over the background colour or onto the bitmap.
void DrawGlyph(TCanvas* ACanvas, TCustomImageList* AImageList, Integer AImageIndex, const TRect& AGlyphRect,
               TColor ABackgroundColor, bool AEnabled = true, TBitmap* ABackgroundBitmap = nullptr);

// The native painter when ANativeStyle and visual styles are on, else the painter of the kind.
TgxCustomLookAndFeelPainter* GetPainterClass(bool ANativeStyle, TgxLookAndFeelKind ALookAndFeelKind);
// The button's Width when set (at least its border extent), else its glyph, image or caption width plus the
// border extent, at least the horizontal scroll bar's height, raised to the touchable size.
Integer CalculateEditDefaultButtonWidth(TgxCanvas* ACanvas, TgxEditButtonViewInfo* AViewInfo);
// The content offset of the style's table, or the button theme's top and bottom content margins.
Integer GetEditButtonsContentVerticalOffset(TgxCanvas* ACanvas, TgxEditButtonStyle AButtonStyle,
                                            bool ANativeStyle);

void gxEditFillRect(TgxCanvas* ACanvas, const TRect& R, TColor AColor);
void gxEditFillRect(HDC ADC, const TRect& R, HBRUSH ABrush);
// AOuterRect less AInternalRect, with the brush.
void InternalFillRect(TgxCanvas* ACanvas, const TRect& AOuterRect, const TRect& AInternalRect, HBRUSH ABrush);
void DrawCustomEditBackground(TgxCanvas* ACanvas, TgxCustomEditViewInfo* AViewInfo,
                              bool ADrawWholeBackground);

// "0" to "9" only.
bool gxIsDigitChar(Char C);
// gxTextOut flags (gxDrawTextUtils.h) to the canvas's text flags (gxtf...) and back.
Integer gxTextOutFlagsToDrawTextFlags(Cardinal AFlags);
Cardinal DrawTextFlagsTogxTextOutFlags(Integer AFlags);

Integer GetNativeInnerTextEditContentHeightCorrection(TgxCustomEditProperties* AProperties, bool AIsInplace);
TColor GetEditBorderHighlightColor(bool AIsOffice11Style);
TColor GetEditButtonHighlightColor(bool APressed, bool AIsOffice11Style);
bool IsShadowDrawingNeeded(TgxCustomEditViewData* AViewData);
