// The colour picker's cells: gamut squares, sliders, the preview swatch and the embedded editors, with
// the mappings between pixels or edited values and the colour's components.
#include <algorithm>
#include <cmath>

#include "platform/runtime/SysUtils.h"
#include "ui/controls/kxColorPicker.h"
#include "ui/editors/gxEditStyle.h"
#include "ui/editors/gxMaskEdit.h"
#include "ui/editors/gxSpinEdit.h"
#include "ui/foundation/gxGeometry.h"
#include "ui/foundation/kxCore.h"
#include "ui/foundation/kxGDIPlusClasses.h"
#include "ui/skins/gxLookAndFeelPainters.h"

namespace {

RGBQUAD Quad(TColor AColor) {
  return kxColorToRGBQuad(AColor, 255);
}

Byte Mix(Byte AFrom, Byte ATo, Double T) {
  return static_cast<Byte>(std::lround(AFrom + (ATo - AFrom) * T));
}

// A linear gradient between two opaque colours over ACount pixels AStep apart, each pixel taking the
// colour at its centre.
void FillGradient(RGBQUAD* APixels, Integer ACount, Integer AStep, TColor AFrom, TColor ATo) {
  const RGBQUAD A = Quad(AFrom), B = Quad(ATo);
  for (Integer I = 0; I < ACount; ++I) {
    // Sampling at pixel centres spreads the steps evenly: four pixels get T 0.125, 0.375, 0.625
    // and 0.875.
    const Double T = (I + 0.5) / ACount;
    // A step of 1 fills along a row, and a step of the bitmap's width fills down a column. APixels
    // must point at the first pixel of that row or column.
    APixels[static_cast<size_t>(I) * static_cast<size_t>(AStep)] = RGBQUAD{
        Mix(A.rgbBlue, B.rgbBlue, T), Mix(A.rgbGreen, B.rgbGreen, T), Mix(A.rgbRed, B.rgbRed, T), 255};
  }
}

// Pixels are laid out row after row without padding, which Row and the column gradients rely on.
// Widening before the multiplication keeps the product out of Integer range limits.
TRGBColors NewPixels(Integer AWidth, Integer AHeight) {
  return TRGBColors(static_cast<size_t>(AWidth) * static_cast<size_t>(AHeight));
}

RGBQUAD* Row(TRGBColors& APixels, Integer AWidth, Integer AY) {
  return APixels.data() + static_cast<size_t>(AY) * static_cast<size_t>(AWidth);
}

Integer RoundToInt(Double X) {
  return static_cast<Integer>(Round(X));
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Base cell

TkxColorPickerController* TkxColorPickerCustomViewInfoCell::Controller() {
  return FControl->Controller();
}

TkxColorPickerColorInfo* TkxColorPickerCustomViewInfoCell::ColorInfo() {
  return Controller()->ColorInfo();
}

TgxCustomLookAndFeelPainter* TkxColorPickerCustomViewInfoCell::Painter() {
  return FControl->LookAndFeelPainter();
}

// A painter may answer clDefault, which is a placeholder and not a paintable colour, so the
// system's grey text stands in for it.
TColor TkxColorPickerCustomViewInfoCell::DisabledTextColor() {
  const TColor AColor = Painter()->DefaultEditorTextColor(true);
  return AColor == clDefault ? clGrayText : AColor;
}

// Template for painting a cell: invisible cells are skipped, and DoDraw runs clipped to FBounds.
// The guard restores the clip region even if DoDraw throws.
void TkxColorPickerCustomViewInfoCell::Draw(TgxCanvas* ACanvas) {
  if (!ACanvas->RectVisible(FBounds)) return;
  ACanvas->SaveClipRegion();
  auto Restore = Finally([ACanvas] { ACanvas->RestoreClipRegion(); });
  ACanvas->IntersectClipRect(FBounds);
  DoDraw(ACanvas);
}

// Measured on first demand and then cached. A negative value marks the cache as empty, so a
// measured height of 0 is kept as a valid result.
Integer TkxColorPickerCustomViewInfoCell::MeasureHeight() {
  if (FMeasureHeight < 0) FMeasureHeight = DoMeasureHeight();
  return FMeasureHeight;
}

Integer TkxColorPickerCustomViewInfoCell::MeasureWidth() {
  if (FMeasureWidth < 0) FMeasureWidth = DoMeasureWidth();
  return FMeasureWidth;
}

// A light change keeps the cached measurements. Medium and hard changes drop them, and the next
// MeasureHeight or MeasureWidth measures again.
void TkxColorPickerCustomViewInfoCell::Calculate(TkxColorPickerChangeType AType) {
  if (AType == ctLight) return;
  FMeasureHeight = -1;
  FMeasureWidth = -1;
}

void TkxColorPickerCustomViewInfoCell::CalculateHitTest(TkxColorPickerHitTest* AHitTest) {
  if (gxRectPtIn(FBounds, AHitTest->HitPoint())) AHitTest->SetHitObject(this);
}

// Unchanged bounds return early, which spares the recalculation and keeps the cached measurements.
// New bounds count as a medium change, so overrides of Calculate lay out their contents from here.
void TkxColorPickerCustomViewInfoCell::SetBounds(const TRect& Value) {
  if (FBounds == Value) return;
  FBounds = Value;
  Calculate(ctMedium);
}

void TkxColorPickerCustomViewInfoCell::Invalidate() {
  // Without a window handle there is nothing to repaint yet, so the request is dropped.
  if (FControl->HandleAllocated()) FControl->InvalidateRect(FBounds, true);
}

bool TkxColorPickerCustomViewInfoCell::IsCaptured() {
  return Controller()->CapturedCell() == this;
}

// ---------------------------------------------------------------------------------------------------
// Container

void TkxColorPickerCustomContainerViewInfoCell::Create(TkxCustomColorPicker* AControl) {
  Inherited::Create(AControl);
  CreateSubCells();
}

// The sub cells go first, while the control and its controller can still be reached through the
// base part.
void TkxColorPickerCustomContainerViewInfoCell::Destroy() {
  FreeSubCells();
  Inherited::Destroy();
}

void TkxColorPickerCustomContainerViewInfoCell::FreeSubCells() {
  std::vector<TkxColorPickerCustomViewInfoCell*> ACells;
  // Taking the list out first leaves FCells empty while the cells are being destroyed, so code
  // that walks it in the meantime meets no half-destroyed cell.
  ACells.swap(FCells);
  for (TkxColorPickerCustomViewInfoCell* ACell : ACells) {
    // The controller is told while the cell still exists, so that it can let go of a pointer to it
    // before Free.
    Controller()->CellRemoved(ACell);
    ACell->Free();
  }
}

// A hard change replaces the sub cells, so pointers to them do not survive it. The other changes
// keep the cells, place them again and pass the change on.
void TkxColorPickerCustomContainerViewInfoCell::Calculate(TkxColorPickerChangeType AType) {
  Inherited::Calculate(AType);
  if (AType == ctHard) {
    FreeSubCells();
    CreateSubCells();
  }
  CalculateSubCellsBounds(FBounds);
  // Freshly created cells were already calculated by SetBounds when they were placed. Passing
  // ctHard on to them would also make a nested container discard the sub cells it has just built.
  if (AType != ctHard)
    for (TkxColorPickerCustomViewInfoCell* ACell : FCells)
      ACell->Calculate(AType);
}

// The container reports itself first and its sub cells afterwards, so the innermost cell under the
// point makes the last report.
void TkxColorPickerCustomContainerViewInfoCell::CalculateHitTest(TkxColorPickerHitTest* AHitTest) {
  Inherited::CalculateHitTest(AHitTest);
  for (TkxColorPickerCustomViewInfoCell* ACell : FCells)
    ACell->CalculateHitTest(AHitTest);
}

void TkxColorPickerCustomContainerViewInfoCell::DoDraw(TgxCanvas* ACanvas) {
  for (TkxColorPickerCustomViewInfoCell* ACell : FCells)
    ACell->Draw(ACanvas);
}

// ---------------------------------------------------------------------------------------------------
// Colour modifiers

void TkxColorPickerCustomColorModifierViewInfoCell::Create(TkxCustomColorPicker* AControl) {
  Inherited::Create(AControl);
  Controller()->ListenerAdd(this);
}

void TkxColorPickerCustomColorModifierViewInfoCell::Destroy() {
  Controller()->ListenerRemove(this);
  Inherited::Destroy();
}

void TkxColorPickerCustomColorModifierViewInfoCell::Calculate(TkxColorPickerChangeType AType) {
  Inherited::Calculate(AType);
  if (AType != ctLight) UpdateEditValue();
}

// While a cell is being dragged it ignores the colour changes it causes. Its cursor stays at the
// drag point instead of being recalculated from the stored colour, and its cached picture is kept.
void TkxColorPickerCustomColorModifierViewInfoCell::ColorChanged() {
  if (!IsCaptured()) UpdateEditValue();
}

// ---------------------------------------------------------------------------------------------------
// Visual colour modifiers

void TkxColorPickerCustomVisualColorModifierViewInfoCell::Destroy() {
  FreeAndNil(FContentCache);
  Inherited::Destroy();
}

// The content is the cell less the painter's border. Sliders narrow it further, and the drawing,
// cursor and drag code all take their coordinates from this one rectangle.
TRect TkxColorPickerCustomVisualColorModifierViewInfoCell::GetContentBounds() {
  const Integer ABorder = Painter()->BorderSize();
  return gxRectInflate(FBounds, -ABorder, -ABorder);
}

// Grows the content back by the border, so the frame follows the content. For a plain cell the
// result is FBounds, while for a slider it leaves the arrow strip outside.
TRect TkxColorPickerCustomVisualColorModifierViewInfoCell::GetContentFrameRect() {
  const Integer ABorder = Painter()->BorderSize();
  return gxRectInflate(GetContentBounds(), ABorder, ABorder);
}

void TkxColorPickerCustomVisualColorModifierViewInfoCell::Calculate(TkxColorPickerChangeType AType) {
  Inherited::Calculate(AType);
  const TRect AContent = GetContentBounds();
  // The picture survives only a light change at an unchanged content size. On a medium or hard
  // change the inherited call has already run UpdateEditValue, which drops the cache.
  const bool AKeep = FContentCache && AType != ctHard && FContentCache->Width() == AContent.Width() &&
                     FContentCache->Height() == AContent.Height();
  if (!AKeep) {
    FlushContentCache();
    UpdateEditValue();
  }
}

void TkxColorPickerCustomVisualColorModifierViewInfoCell::FlushContentCache() {
  FreeAndNil(FContentCache);
}

// Brings the cell in line with the colour. The picture is dropped along with the cursor position
// because it may depend on other components: the lightness slider's gradient, for instance, is
// built from hue and saturation.
void TkxColorPickerCustomVisualColorModifierViewInfoCell::UpdateEditValue() {
  FCursorPosition = CalculateCursorPosition();
  FlushContentCache();
  Invalidate();
}

// Moves only the cursor and leaves the cached picture alone, so a drag repaints without rebuilding
// the gradient.
void TkxColorPickerCustomVisualColorModifierViewInfoCell::SetCursorPosition(const TPoint& Value) {
  if (FCursorPosition == Value) return;
  FCursorPosition = Value;
  Invalidate();
}

void TkxColorPickerCustomVisualColorModifierViewInfoCell::DoDraw(TgxCanvas* ACanvas) {
  const TRect AFrame = GetContentFrameRect();
  if (!gxRectIsEmpty(AFrame)) Painter()->DrawBorder(ACanvas, AFrame);
  const TRect AContent = GetContentBounds();
  if (gxRectIsEmpty(AContent)) return;
  ACanvas->SaveClipRegion();
  auto Restore = Finally([ACanvas] { ACanvas->RestoreClipRegion(); });
  ACanvas->IntersectClipRect(AContent);
  // The picture is built on the first paint after a flush, so several colour changes between two
  // paints cost one rebuild.
  if (!FContentCache) {
    // The bitmap has to be stored in the field before UpdateContentCache runs, because the
    // overrides write their pixels straight into FContentCache.
    FContentCache = New<TgxBitmap32>(AContent.Width(), AContent.Height(), true);
    UpdateContentCache(FContentCache->gxCanvas(), AContent.Width(), AContent.Height());
  }
  DrawContent(ACanvas);
}

void TkxColorPickerCustomVisualColorModifierViewInfoCell::DrawContent(TgxCanvas* ACanvas) {
  const TRect AContent = GetContentBounds();
  ACanvas->Draw(AContent.Left, AContent.Top, FContentCache);
}

// Turns a mouse position into a point relative to the content and also returns the content's size.
// On false the outputs are not usable, and the callers leave cursor and colour as they are.
bool TkxColorPickerCustomVisualColorModifierViewInfoCell::GetDragPoint(Integer X, Integer Y, Integer& AWidth,
                                                                       Integer& AHeight, TPoint& APoint) {
  const TRect AContent = GetContentBounds();
  AWidth = AContent.Width();
  AHeight = AContent.Height();
  // A squeezed picker has no content to map onto: nothing to divide by.
  if (AWidth <= 0 || AHeight <= 0) return false;
  // The upper limits are the full width and height, not one less, so that a drag can reach the
  // ratio 1. With the content at Left 10 and 100 wide, X 250 gives 100, and 100 / 100 is 1.
  APoint = TPoint(std::clamp(X - AContent.Left, 0, AWidth), std::clamp(Y - AContent.Top, 0, AHeight));
  return true;
}

// ---------------------------------------------------------------------------------------------------
// Gamut and slider bases

void TkxColorPickerCustomGamutViewInfoCell::DrawContent(TgxCanvas* ACanvas) {
  Inherited::DrawContent(ACanvas);
  DrawCursor(ACanvas);
}

// Draws four bars of 5 by 3 pixels around the cursor point and leaves the middle open, so the
// chosen colour stays visible. The horizontal bars cover offsets -11 to -7 and 7 to 11. Near an
// edge the content clip set in DoDraw cuts them off.
void TkxColorPickerCustomGamutViewInfoCell::DrawCursor(TgxCanvas* ACanvas) {
  const TRect AContent = GetContentBounds();
  const TRect R =
      ::Bounds(AContent.Left + FCursorPosition.X - 9, AContent.Top + FCursorPosition.Y - 9, 19, 19);
  const TColor AColor = GetCursorColor();
  const Integer AMidX = (R.Left + R.Right) / 2, AMidY = (R.Top + R.Bottom) / 2;
  ACanvas->FillRect(TRect(R.Left - 2, AMidY - 1, R.Left + 3, AMidY + 2), AColor);
  ACanvas->FillRect(TRect(R.Right - 3, AMidY - 1, R.Right + 2, AMidY + 2), AColor);
  ACanvas->FillRect(TRect(AMidX - 1, R.Top - 2, AMidX + 2, R.Top + 3), AColor);
  ACanvas->FillRect(TRect(AMidX - 1, R.Bottom - 3, AMidX + 2, R.Bottom + 2), AColor);
}

// The arrow's rectangle is 6 wide and 11 high and moves with the cursor. It is measured from the
// cell's top, not the content's, so the 6-pixel content margin gives it room at both ends.
TRect TkxColorPickerCustomSliderViewInfoCell::GetArrowBounds() {
  return TRect(FBounds.Right - 6, FBounds.Top + FCursorPosition.Y, FBounds.Right,
               FBounds.Top + FCursorPosition.Y + 11);
}

// Leaves 6 pixels free above and below, and on the right the 6-pixel arrow strip, the border and a
// gap of 2. A cell 100 high has content 88 high, and at cursor 88 the arrow covers rows 88 to 98,
// still inside the cell.
TRect TkxColorPickerCustomSliderViewInfoCell::GetContentBounds() {
  TRect R = Inherited::GetContentBounds();
  R.Top = FBounds.Top + 6;
  R.Bottom = FBounds.Bottom - 6;
  R.Right = FBounds.Right - 6 - Painter()->BorderSize() - 2;
  return R;
}

void TkxColorPickerCustomSliderViewInfoCell::DoDraw(TgxCanvas* ACanvas) {
  Inherited::DoDraw(ACanvas);
  // The inherited drawing clips to the content and has lifted that clip by the time it returns.
  // The arrow lies outside the content, so it can only be drawn after it.
  DrawArrow(ACanvas);
}

void TkxColorPickerCustomSliderViewInfoCell::DrawArrow(TgxCanvas* ACanvas) {
  const TRect R = GetArrowBounds();
  const TColor AColor = FControl->Enabled() ? Painter()->DefaultContentTextColor() : DisabledTextColor();
  const Integer AMiddle = R.Top + 5;
  for (Integer I = 0; I < 6; ++I) {
    // Each column is one pixel wide and 2 * AHalf + 1 pixels high, centred on AMiddle, so the
    // heights run 11, 9, 7, 5, 3, 1.
    const Integer AHalf = 5 - I;
    const Integer X = R.Right - 6 + I;
    ACanvas->FillRect(TRect(X, AMiddle - AHalf, X + 1, AMiddle + AHalf + 1), AColor);
  }
}

// ---------------------------------------------------------------------------------------------------
// The colour cells

TPoint TkxColorPickerAlphaSliderViewInfoCell::CalculateCursorPosition() {
  return TPoint(0, MulDiv(GetContentBounds().Height(), ColorInfo()->Alpha(), 255));
}

void TkxColorPickerAlphaSliderViewInfoCell::DragMove(Integer X, Integer Y) {
  Integer W, H;
  TPoint P;
  if (!GetDragPoint(X, Y, W, H, P)) return;
  // The cursor is placed before the colour is changed. ColorChanged leaves a captured cell alone,
  // so this position stands for the rest of the drag.
  SetCursorPosition(TPoint(0, P.Y));
  ColorInfo()->SetAlpha(static_cast<Byte>(RoundToInt(P.Y * 255.0 / H)));
}

// Draws the checkerboard through the canvas, reads the pixels back and blends each row towards the
// current colour, from nearly pure checkerboard at the top to nearly pure colour at the bottom.
// The result is itself opaque, so the picture can be drawn without blending.
void TkxColorPickerAlphaSliderViewInfoCell::UpdateContentCache(TgxCanvas* ACanvas, Integer AWidth,
                                                               Integer AHeight) {
  gxDrawTransparencyCheckerboard(ACanvas, TRect(0, 0, AWidth, AHeight));
  TRGBColors APixels;
  GetBitmapBits(FContentCache, APixels, true);
  const RGBQUAD C = Quad(ColorInfo()->Color());
  for (Integer Y = 0; Y < AHeight; ++Y) {
    const Double T = (Y + 0.5) / AHeight;
    RGBQUAD* P = Row(APixels, AWidth, Y);
    for (Integer X = 0; X < AWidth; ++X)
      P[X] = RGBQUAD{Mix(P[X].rgbBlue, C.rgbBlue, T), Mix(P[X].rgbGreen, C.rgbGreen, T),
                     Mix(P[X].rgbRed, C.rgbRed, T), 255};
  }
  SetBitmapBits(FContentCache, APixels, true);
}

// Hue runs from left to right and saturation from full at the top to none at the bottom. In
// content of 200 by 100, H 0.25 and S 0.8 give the point (50, 20).
TPoint TkxColorPickerGamutAndLightnessSliderStyleGamutViewInfoCell::CalculateCursorPosition() {
  const TRect R = GetContentBounds();
  return TPoint(RoundToInt(R.Width() * ColorInfo()->H()), RoundToInt(R.Height() * (1 - ColorInfo()->S())));
}

void TkxColorPickerGamutAndLightnessSliderStyleGamutViewInfoCell::DragMove(Integer X, Integer Y) {
  Integer W, H;
  TPoint P;
  if (!GetDragPoint(X, Y, W, H, P)) return;
  SetCursorPosition(P);
  ColorInfo()->SetH(static_cast<Double>(P.X) / W);
  ColorInfo()->SetS(1 - static_cast<Double>(P.Y) / H);
}

void TkxColorPickerGamutAndLightnessSliderStyleGamutViewInfoCell::UpdateContentCache(TgxCanvas*,
                                                                                     Integer AWidth,
                                                                                     Integer AHeight) {
  TRGBColors APixels = NewPixels(AWidth, AHeight);
  for (Integer I = 0; I < AWidth; ++I) {
    const Double AHue = static_cast<Double>(I) / AWidth;
    // Each column has one hue and fades downwards to grey. Lightness is fixed at 0.5, so the
    // picture does not depend on the current colour.
    FillGradient(APixels.data() + I, AHeight, AWidth, TkxColorSpaceConverter::HSLToColor(AHue, 1, 0.5),
                 TkxColorSpaceConverter::HSLToColor(AHue, 0, 0.5));
  }
  SetBitmapBits(FContentCache, APixels, true);
}

// Lightness 1 is at the top and 0 at the bottom: at height 100, L 0.75 puts the cursor at 25.
TPoint TkxColorPickerGamutAndLightnessSliderStyleSliderViewInfoCell::CalculateCursorPosition() {
  return TPoint(0, RoundToInt(GetContentBounds().Height() * (1 - ColorInfo()->L())));
}

void TkxColorPickerGamutAndLightnessSliderStyleSliderViewInfoCell::DragMove(Integer X, Integer Y) {
  Integer W, H;
  TPoint P;
  if (!GetDragPoint(X, Y, W, H, P)) return;
  SetCursorPosition(TPoint(0, P.Y));
  ColorInfo()->SetL(1 - static_cast<Double>(P.Y) / H);
}

// White runs to the pure tone at lightness 0.5 in the upper half, and from there to black in the
// lower half. An odd height gives its extra row to the lower half: 101 rows split into 50 and 51.
void TkxColorPickerGamutAndLightnessSliderStyleSliderViewInfoCell::UpdateContentCache(TgxCanvas*,
                                                                                      Integer AWidth,
                                                                                      Integer AHeight) {
  TRGBColors APixels = NewPixels(AWidth, AHeight);
  const TColor AMiddle = TkxColorSpaceConverter::HSLToColor(ColorInfo()->H(), ColorInfo()->S(), 0.5);
  const Integer ATopHalf = AHeight / 2;
  for (Integer X = 0; X < AWidth; ++X) {
    FillGradient(APixels.data() + X, ATopHalf, AWidth, clWhite, AMiddle);
    FillGradient(Row(APixels, AWidth, ATopHalf) + X, AHeight - ATopHalf, AWidth, AMiddle, clBlack);
  }
  SetBitmapBits(FContentCache, APixels, true);
}

// Saturation runs from left to right. The vertical axis is lightness relative to a ceiling of 1 -
// S / 2, which is 1 at the grey edge and 0.5 at the saturated one. For S 0.5 and L 0.375 the
// ceiling is 0.75, so the cursor sits halfway down. With S within 0..1 the divisor never falls
// below 0.5.
TPoint TkxColorPickerGamutAndHueSliderStyleGamutViewInfoCell::CalculateCursorPosition() {
  const TRect R = GetContentBounds();
  const Double S = ColorInfo()->S(), L = ColorInfo()->L();
  return TPoint(RoundToInt(R.Width() * S), RoundToInt(R.Height() * (1 - L / (1 - S * 0.5))));
}

void TkxColorPickerGamutAndHueSliderStyleGamutViewInfoCell::DragMove(Integer X, Integer Y) {
  Integer W, H;
  TPoint P;
  if (!GetDragPoint(X, Y, W, H, P)) return;
  SetCursorPosition(P);
  const Double S = static_cast<Double>(P.X) / W;
  ColorInfo()->SetS(S);
  // Inverse of CalculateCursorPosition, with the ceiling taken from the new saturation. The centre
  // of the square gives S 0.5 and L 0.5 * 0.75 = 0.375.
  ColorInfo()->SetL((1 - static_cast<Double>(P.Y) / H) * (1 - S * 0.5));
}

// The cursor is drawn over the chosen colour's surroundings, so it turns black on brighter colours
// and white on darker ones to stay visible.
TColor TkxColorPickerGamutAndHueSliderStyleGamutViewInfoCell::GetCursorColor() {
  return ColorInfo()->GrayScale() > 92 ? clBlack : clWhite;
}

void TkxColorPickerGamutAndHueSliderStyleGamutViewInfoCell::UpdateContentCache(TgxCanvas*, Integer AWidth,
                                                                               Integer AHeight) {
  TRGBColors APixels = NewPixels(AWidth, AHeight);
  const Double AHue = ColorInfo()->H();
  for (Integer I = 0; I < AHeight; ++I) {
    // C falls from 1 in the top row towards 0. A row runs from grey of lightness C to the full hue
    // at C * 0.5, which matches the lightness ceiling at both edges. Halfway down that is grey at
    // 0.5 and the hue at 0.25.
    const Double C = 1 - static_cast<Double>(I) / AHeight;
    FillGradient(Row(APixels, AWidth, I), AWidth, 1, TkxColorSpaceConverter::HSLToColor(AHue, 0, C),
                 TkxColorSpaceConverter::HSLToColor(AHue, 1, C * 0.5));
  }
  SetBitmapBits(FContentCache, APixels, true);
}

// Hue 0 is at the top and 1 at the bottom. DragMove divides by the same height to get the hue
// back.
TPoint TkxColorPickerGamutAndHueSliderStyleSliderViewInfoCell::CalculateCursorPosition() {
  return TPoint(0, RoundToInt(GetContentBounds().Height() * ColorInfo()->H()));
}

void TkxColorPickerGamutAndHueSliderStyleSliderViewInfoCell::DragMove(Integer X, Integer Y) {
  Integer W, H;
  TPoint P;
  if (!GetDragPoint(X, Y, W, H, P)) return;
  SetCursorPosition(TPoint(0, P.Y));
  ColorInfo()->SetH(static_cast<Double>(P.Y) / H);
}

void TkxColorPickerGamutAndHueSliderStyleSliderViewInfoCell::UpdateContentCache(TgxCanvas*, Integer AWidth,
                                                                                Integer AHeight) {
  TRGBColors APixels = NewPixels(AWidth, AHeight);
  // The hue varies only by row, so one converted colour fills the whole row. Saturation 1 and
  // lightness 0.5 keep the scale the same whatever colour is chosen.
  for (Integer I = 0; I < AHeight; ++I)
    std::fill_n(Row(APixels, AWidth, I), AWidth,
                Quad(TkxColorSpaceConverter::HSLToColor(static_cast<Double>(I) / AHeight, 1, 0.5)));
  SetBitmapBits(FContentCache, APixels, true);
}

void TkxColorPickerPreviewViewInfoCell::DoDraw(TgxCanvas* ACanvas) {
  Painter()->DrawBorder(ACanvas, FBounds);
  const Integer ABorder = Painter()->BorderSize();
  const TRect R = gxRectInflate(FBounds, -ABorder, -ABorder);
  if (gxRectIsEmpty(R)) return;
  // The checkerboard has to be painted first, because the colour is laid over it with its own
  // alpha and lets it show through when below 255.
  gxDrawTransparencyCheckerboard(ACanvas, R);
  kxGpFillRect(ACanvas->Handle(), R, ColorInfo()->Color(), ColorInfo()->Alpha());
}

// ---------------------------------------------------------------------------------------------------
// Editors

void TkxColorPickerCustomEditViewInfoCell::Create(TkxCustomColorPicker* AControl) {
  Inherited::Create(AControl);
  FEdit = NewOf<TgxCustomEdit>(GetEditClass(), static_cast<TComponent*>(AControl));
  FEdit->Style()->LookAndFeel()->SetMasterLookAndFeel(AControl->LookAndFeel());
  FEdit->Properties()->OnChange = [this](TObject* Sender) { EditChangeHandler(Sender); };
  InitializeEdit();
  FEdit->SetParent(AControl);
  UpdateEditValue();
}

void TkxColorPickerCustomEditViewInfoCell::Destroy() {
  FreeAndNil(FEdit);
  Inherited::Destroy();
}

void TkxColorPickerCustomEditViewInfoCell::InitializeEdit() {
  FEdit->Style()->SetTransparentBorder(false);
}

void TkxColorPickerCustomEditViewInfoCell::EditChangeHandler(TObject*) {
  // Values the cell writes itself arrive while the editor has no focus.
  if (FEdit->Focused()) EditValueChanged();
}

// Puts the editor at the right edge with its own height and gives the caption the space to its
// left, less a gap of 2. The editor is moved only if its rectangle really differs.
void TkxColorPickerCustomEditViewInfoCell::Calculate(TkxColorPickerChangeType AType) {
  Inherited::Calculate(AType);
  const Integer AEditWidth = MeasureEditWidth();
  const TRect AEditBounds(FBounds.Right - AEditWidth, FBounds.Top, FBounds.Right,
                          FBounds.Top + FEdit->Height());
  if (FEdit->BoundsRect() != AEditBounds) FEdit->SetBoundsRect(AEditBounds);
  FEdit->SetEnabled(FControl->Enabled());
  FCaptionRect = TRect(FBounds.Left, FBounds.Top, FBounds.Right - AEditWidth - 2, FBounds.Bottom - 2);
}

Integer TkxColorPickerCustomEditViewInfoCell::DoMeasureHeight() {
  return FEdit->Height();
}

// The measuring canvas is shared with the control, so the font is assigned before the caption is
// measured. The 2 pixels are the same gap that Calculate leaves between caption and editor.
Integer TkxColorPickerCustomEditViewInfoCell::DoMeasureWidth() {
  FControl->Canvas()->Font()->Assign(FControl->Font());
  return FControl->Canvas()->TextWidth(GetCaption()) + MeasureEditWidth() + 2;
}

// Reserves the widest hexadecimal digit for every character, so that a value fits in a
// proportional font too. If the widest digit takes 8 pixels, three characters need 24.
Integer TkxColorPickerCustomEditViewInfoCell::CalculateTextFieldSize(Integer ACharCount) {
  static const char16_t kDigits[] = u"0123456789ABCDEFabcdef";
  FControl->Canvas()->Font()->Assign(FControl->Font());
  Integer AWidest = 0;
  for (const char16_t* P = kDigits; *P; ++P)
    AWidest = std::max(AWidest, FControl->Canvas()->TextWidth(String(1, *P)));
  return ACharCount * AWidest;
}

// Paints only the caption, since the editor is a control of its own. Font and brush are changed on
// the way, so the whole canvas state is saved and not just the clip region.
void TkxColorPickerCustomEditViewInfoCell::DoDraw(TgxCanvas* ACanvas) {
  if (gxRectIsEmpty(FCaptionRect)) return;
  ACanvas->SaveState();
  auto Restore = Finally([ACanvas] { ACanvas->RestoreState(); });
  ACanvas->Font()->Assign(FControl->Font());
  TColor AColor = FControl->Font()->Color();
  // A disabled control takes the grey text colour. An enabled one takes the skin's text colour if
  // a skin is active and defines one, and otherwise keeps the control's own font colour.
  if (!FControl->Enabled())
    AColor = DisabledTextColor();
  else if (Painter()->LookAndFeelStyle() == lfsSkin && Painter()->DefaultContentTextColor() != clDefault)
    AColor = Painter()->DefaultContentTextColor();
  ACanvas->Font()->SetColor(AColor);
  ACanvas->Brush()->SetStyle(bsClear);
  ACanvas->DrawTexT(GetCaption(), FCaptionRect, gxtfRight | gxtfVCenter | gxtfSingleLine);
}

// The spin editors: 0..255, at most 3 characters.

TClass TkxColorPickerCustomSpinEditViewInfoCell::GetEditClass() {
  return TgxSpinEdit::StaticClass();
}

void TkxColorPickerCustomSpinEditViewInfoCell::InitializeEdit() {
  Inherited::InitializeEdit();
  auto* AProperties = static_cast<TgxSpinEdit*>(FEdit)->Properties();
  AProperties->SetMinValue(0);
  AProperties->SetMaxValue(255);
  AProperties->SetMaxLength(3);
}

Integer TkxColorPickerCustomSpinEditViewInfoCell::MeasureEditWidth() {
  const Integer AInner = FEdit->InnerEdit() ? FEdit->InnerEdit()->GetControl()->Width() : 0;
  // The difference between the editor's width and its inner editor's is what frame and buttons
  // take up. With 8-pixel digits and 20 pixels of such extras, the result is 24 + 20 + 4 = 48.
  return CalculateTextFieldSize(3) + (FEdit->Width() - AInner) + 4;
}

void TkxColorPickerCustomSpinEditViewInfoCell::EditValueChanged() {
  const Variant AValue = static_cast<TgxSpinEdit*>(FEdit)->Value();
  Integer V = 0;
  try {
    // An emptied editor counts as 0. Text that cannot be converted leaves the colour as it was.
    V = VarIsNull(AValue) || VarIsEmpty(AValue) ? 0 : AValue.AsInteger();
  } catch (Exception&) {
    return;
  }
  // Clamping here lets the Byte casts in the SetComponentValue overrides work without wrapping
  // round.
  SetComponentValue(std::clamp(V, 0, 255));
}

void TkxColorPickerCustomSpinEditViewInfoCell::UpdateEditValue() {
  // The text is left alone while the user is typing, or it would be replaced under the caret.
  if (FEdit->Focused()) return;
  static_cast<TgxSpinEdit*>(FEdit)->SetValue(Variant(Int64(GetComponentValue())));
}

// The macro takes the resource's name because gxGetResourceString needs its address. The text is
// looked up on each call and not stored.
#define KX_SPIN_CELL_CAPTION(Name, Caption)                                                                  \
  String Name::GetCaption() {                                                                                \
    return gxGetResourceString(&Caption);                                                                    \
  }
KX_SPIN_CELL_CAPTION(TkxColorPickerAlphaEditViewInfoCell, skxColorPickerAlphaCaption)
KX_SPIN_CELL_CAPTION(TkxColorPickerHueEditViewInfoCell, skxColorPickerHueCaption)
KX_SPIN_CELL_CAPTION(TkxColorPickerSaturationEditViewInfoCell, skxColorPickerSaturationCaption)
KX_SPIN_CELL_CAPTION(TkxColorPickerLigthnessEditViewInfoCell, skxColorPickerLightnessCaption)
KX_SPIN_CELL_CAPTION(TkxColorPickerRedEditViewInfoCell, skxColorPickerRedCaption)
KX_SPIN_CELL_CAPTION(TkxColorPickerGreenEditViewInfoCell, skxColorPickerGreenCaption)
KX_SPIN_CELL_CAPTION(TkxColorPickerBlueEditViewInfoCell, skxColorPickerBlueCaption)
#undef KX_SPIN_CELL_CAPTION

Integer TkxColorPickerAlphaEditViewInfoCell::GetComponentValue() {
  return ColorInfo()->Alpha();
}
void TkxColorPickerAlphaEditViewInfoCell::SetComponentValue(Integer AValue) {
  ColorInfo()->SetAlpha(static_cast<Byte>(AValue));
}
Integer TkxColorPickerHueEditViewInfoCell::GetComponentValue() {
  return RoundToInt(ColorInfo()->H() * 255);
}
void TkxColorPickerHueEditViewInfoCell::SetComponentValue(Integer AValue) {
  ColorInfo()->SetH(AValue / 255.0);
}
Integer TkxColorPickerSaturationEditViewInfoCell::GetComponentValue() {
  return RoundToInt(ColorInfo()->S() * 255);
}
void TkxColorPickerSaturationEditViewInfoCell::SetComponentValue(Integer AValue) {
  ColorInfo()->SetS(AValue / 255.0);
}
Integer TkxColorPickerLigthnessEditViewInfoCell::GetComponentValue() {
  return RoundToInt(ColorInfo()->L() * 255);
}
void TkxColorPickerLigthnessEditViewInfoCell::SetComponentValue(Integer AValue) {
  ColorInfo()->SetL(AValue / 255.0);
}
Integer TkxColorPickerRedEditViewInfoCell::GetComponentValue() {
  return ColorInfo()->R();
}
void TkxColorPickerRedEditViewInfoCell::SetComponentValue(Integer AValue) {
  ColorInfo()->SetR(static_cast<Byte>(AValue));
}
Integer TkxColorPickerGreenEditViewInfoCell::GetComponentValue() {
  return ColorInfo()->G();
}
void TkxColorPickerGreenEditViewInfoCell::SetComponentValue(Integer AValue) {
  ColorInfo()->SetG(static_cast<Byte>(AValue));
}
Integer TkxColorPickerBlueEditViewInfoCell::GetComponentValue() {
  return ColorInfo()->B();
}
void TkxColorPickerBlueEditViewInfoCell::SetComponentValue(Integer AValue) {
  ColorInfo()->SetB(static_cast<Byte>(AValue));
}

// The hexadecimal editor.

bool TkxColorPickerRGBHexEditViewInfoCell::MorvaneNotation() {
  return FControl->OptionsView()->RGBHexNotation() == cphnMorvane;
}

bool TkxColorPickerRGBHexEditViewInfoCell::WithAlpha() {
  return FControl->OptionsView()->AllowEditAlpha();
}

TClass TkxColorPickerRGBHexEditViewInfoCell::GetEditClass() {
  return TgxMaskEdit::StaticClass();
}

String TkxColorPickerRGBHexEditViewInfoCell::GetCaption() {
  return MorvaneNotation() ? String(u"$") : String(u"#");
}

// The mask admits hexadecimal digits only, up to 8 with alpha and 6 without. It is chosen once,
// when the cell is created, whereas MeasureEditWidth asks for the option each time.
void TkxColorPickerRGBHexEditViewInfoCell::InitializeEdit() {
  Inherited::InitializeEdit();
  auto* AProperties = static_cast<TgxMaskEdit*>(FEdit)->Properties();
  AProperties->SetMaskKind(emkRegExpr);
  AProperties->SetEditMask(WithAlpha() ? u"(\\d|[A-F]|[a-f]){1,8}" : u"(\\d|[A-F]|[a-f]){1,6}");
}

Integer TkxColorPickerRGBHexEditViewInfoCell::MeasureEditWidth() {
  const Integer AInner = FEdit->InnerEdit() ? FEdit->InnerEdit()->GetControl()->Width() : 0;
  return CalculateTextFieldSize(WithAlpha() ? 8 : 6) + (FEdit->Width() - AInner) + 2;
}

// The mask accepts a single digit as well, so the helper has to cope with codes shorter than the
// full length. Notation must be the same here as in UpdateEditValue, or a shown code would be read
// back as another colour.
void TkxColorPickerRGBHexEditViewInfoCell::EditValueChanged() {
  Controller()->ColorInfo()->SetAlphaColor(
      TkxColorPickerHexCodeHelper::HexCodeToAlphaColor(FEdit->Text(), MorvaneNotation()));
}

void TkxColorPickerRGBHexEditViewInfoCell::UpdateEditValue() {
  if (FEdit->Focused()) return;
  FEdit->SetText(TkxColorPickerHexCodeHelper::AlphaColorToHexCode(ColorInfo()->AlphaColor(),
                                                                  MorvaneNotation(), WithAlpha()));
}

// Edit boxes: their editors stacked top-down, 6 pixels apart.

Integer TkxColorPickerCustomEditBoxViewInfoCell::DoMeasureHeight() {
  Integer AHeight = 0;
  for (TkxColorPickerCustomViewInfoCell* ACell : FCells)
    AHeight += ACell->MeasureHeight();
  // There is one gap fewer than there are cells: three editors 21 high need 63 + 12 = 75. The max
  // keeps an empty box at 0 instead of -6.
  return AHeight + 6 * std::max(Integer(FCells.size()) - 1, 0);
}

Integer TkxColorPickerCustomEditBoxViewInfoCell::DoMeasureWidth() {
  Integer AWidth = 0;
  for (TkxColorPickerCustomViewInfoCell* ACell : FCells)
    AWidth = std::max(AWidth, ACell->MeasureWidth());
  return AWidth;
}

// Cells are placed in FCells order at the full width of R. The step of 6 must match the gap
// counted in DoMeasureHeight, or the stack would not fit the measured height.
void TkxColorPickerCustomEditBoxViewInfoCell::CalculateSubCellsBounds(const TRect& R) {
  Integer ATop = R.Top;
  for (TkxColorPickerCustomViewInfoCell* ACell : FCells) {
    ACell->SetBounds(TRect(R.Left, ATop, R.Right, ATop + ACell->MeasureHeight()));
    // SetBounds may have dropped the cached height through Calculate, so it is asked for again
    // here.
    ATop += ACell->MeasureHeight() + 6;
  }
}

// Runs when the box is created and again after every hard change. FCells is empty both times, so
// it only has to add cells.
void TkxColorPickerHSLEditViewInfoCell::CreateSubCells() {
  AddCell<TkxColorPickerHueEditViewInfoCell>();
  AddCell<TkxColorPickerSaturationEditViewInfoCell>();
  AddCell<TkxColorPickerLigthnessEditViewInfoCell>();
}

void TkxColorPickerRGBEditViewInfoCell::CreateSubCells() {
  AddCell<TkxColorPickerRedEditViewInfoCell>();
  AddCell<TkxColorPickerGreenEditViewInfoCell>();
  AddCell<TkxColorPickerBlueEditViewInfoCell>();
}
