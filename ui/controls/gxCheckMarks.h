// Check marks: drawing and measuring the square mark of the check box, the check list's items and the group
// box's caption check box. A mark comes from a user glyph strip, a skin painter, the button theme, or the
// classic look (a border by style, then the system's frame-control check or a tick drawn through one
// shared monochrome mask).
#pragma once

#include "platform/forms/Graphics.h"
#include "ui/foundation/gxGraphics.h"
#include "ui/skins/gxLookAndFeelPainters.h"

enum TgxEditCheckState { ecsNormal, ecsHot, ecsPressed, ecsDisabled };
enum TgxCheckBoxNullValueShowingStyle { nssUnchecked, nssInactive, nssGrayedChecked };

// An editor's border style: the container's, under the editors' names.
using TgxEditBorderStyle = TgxContainerBorderStyle;
constexpr TgxEditBorderStyle ebsNone = cbsNone;
constexpr TgxEditBorderStyle ebsSingle = cbsSingle;
constexpr TgxEditBorderStyle ebsThick = cbsThick;
constexpr TgxEditBorderStyle ebsFlat = cbsFlat;
constexpr TgxEditBorderStyle ebs3D = cbs3D;
constexpr TgxEditBorderStyle ebsUltraFlat = cbsUltraFlat;
constexpr TgxEditBorderStyle ebsOffice11 = cbsOffice11;

extern const TgxButtonState CheckStateToButtonState[4];

// The whole mark in R. AGlyph with AGlyphCount > 0 is a strip of cells (see GetEditCheckGlyphIndex); a
// painter (skins) draws its own check button; otherwise the button theme when ANativeStyle, else the
// classic border of ABorderStyle and its content. Without ADrawBackground the background is clNone.
void DrawEditCheck(TgxCanvas* ACanvas, const TRect& R, TgxCheckBoxState AState, TgxEditCheckState ACheckState,
                   TBitmap* AGlyph, Integer AGlyphCount, TgxEditBorderStyle ABorderStyle, bool ANativeStyle,
                   TColor ABorderColor, TColor ABackgroundColor, bool ADrawBackground, bool AIsDesigning,
                   bool AFocused, bool ASupportGrayed, TgxCustomLookAndFeelPainter* APainter,
                   TgxCheckBoxNullValueShowingStyle AGrayedShowingStyle = nssGrayedChecked);

// The glyph cell's size, else the painter's check button (the native painter under visual styles, else the
// standard one, when there is none).
TSize GetEditCheckSize(TgxCanvas* ACanvas, bool ANativeStyle, TBitmap* AGlyph, Integer AGlyphCount,
                       TgxCustomLookAndFeelPainter* APainter);
// 0 when drawn natively, from a glyph or by a painter; else 2 less the border's width.
Integer GetEditCheckBorderOffset(TgxEditBorderStyle ABorderStyle, bool ANativeCheckBox, bool AHasGlyph,
                                 TgxCustomLookAndFeelPainter* APainter);
Integer GetEditCheckBorderOffset(TgxLookAndFeelKind ALookAndFeelKind, bool ANativeCheckBox, bool AHasGlyph,
                                 TgxCustomLookAndFeelPainter* APainter);
// The cell of a glyph strip: 3 cells a state (unchecked, checked, grayed) when asked, or when the count is a
// multiple of 3 or odd; else 2 (unchecked, checked). Pressed cells follow the normal ones. A cell the
// strip lacks falls back to the normal cell of the same kind, and a grayed one that a two-cell strip
// cannot have to the unchecked cell.
Integer GetEditCheckGlyphIndex(TgxCheckBoxState AState, TgxEditCheckState ACheckState, bool ASupportGrayed,
                               Integer AGlyphCount);
bool IsGlyphValid(TBitmap* AGlyph, Integer AGlyphCount);
// The button theme's check-box state (1 .. 12).
Integer GetCheckNativeState(TgxCheckBoxState AState, TgxEditCheckState ACheckState);
// The background of the classic content.
TColor GetCheckBoxContentColor(TgxEditBorderStyle ABorderStyle, TgxCheckBoxState AState,
                               TgxEditCheckState ACheckState,
                               TgxCheckBoxNullValueShowingStyle AGrayedShowingStyle);
// The shared tick in AColor inside C (black mask pixels take the colour).
void DrawCheck(TgxCanvas* ACanvas, const TRect& C, TColor AColor);
// Frees the shared tick mask (the unit's finalization).
void gxCheckMarksUnitFinalize();
