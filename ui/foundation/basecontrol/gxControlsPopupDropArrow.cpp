/*
 * Computes where a drop arrow goes, which corners it has and how it is painted, first as free
 * functions and then as a window that uses them. Init runs the whole path: bounds from the area,
 * window placement, drawing into the image and, for an arrow that is not transparent, cutting the
 * window to the outline. The corner offsets are fixed numbers that fit only the size PlaceArrow
 * produces, so the two must change together.
 */
#include "ui/foundation/basecontrol/gxControlsPopupDropArrow.h"

#include <algorithm>

#include "platform/forms/Graphics.h"
#include "ui/foundation/gxGeometry.h"

namespace {

constexpr Integer kArrowLength = 9;
constexpr Integer kArrowHalfWidth = 5;

// The arrow across the area's start, 11 pixels wide around it, and 9 pixels long before the area's start
// edge or after its end edge along the other axis.
void PlaceArrow(Integer& ACrossStart, Integer& ACrossEnd, Integer& AStart, Integer& AEnd, bool ABefore) {
  // The end is taken from the start before the start moves: a start of 20 gives 15 to 26, with
  // pixel 20 in the middle. The incoming end is ignored.
  ACrossEnd = ACrossStart + 1 + kArrowHalfWidth;
  ACrossStart -= kArrowHalfWidth;
  if (ABefore) {
    // An area from 100 to 200 gives 91 to 100 before it and 200 to 209 after it.
    AEnd = AStart;
    AStart -= kArrowLength;
  } else {
    AStart = AEnd;
    AEnd += kArrowLength;
  }
}

} // namespace

TRect GetDragAndDropArrowBounds(const TRect& AAreaBounds, const TRect& AClientRect, TgxArrowPlace APlace) {
  TRect R = AAreaBounds;
  // The limits apply to the area and not to the arrow, which may still stick out of the client
  // rectangle: with a client width of 300 an area ending at 500 is cut to 299, and apRight then
  // covers 299 to 308. The emptiness test also keeps each lower limit of std::clamp at or below
  // its upper one.
  if (!AClientRect.IsEmpty()) {
    R.Left = std::clamp(R.Left, AClientRect.Left, AClientRect.Right - 1);
    R.Right = std::clamp(R.Right, AClientRect.Left, AClientRect.Right - 1);
    R.Top = std::clamp(R.Top, AClientRect.Top, AClientRect.Bottom - 1);
    R.Bottom = std::clamp(R.Bottom, AClientRect.Top, AClientRect.Bottom - 1);
  }
  switch (APlace) {
  case apLeft:
    PlaceArrow(R.Top, R.Bottom, R.Left, R.Right, true);
    break;
  case apTop:
    PlaceArrow(R.Left, R.Right, R.Top, R.Bottom, true);
    break;
  case apRight:
    PlaceArrow(R.Top, R.Bottom, R.Left, R.Right, false);
    break;
  case apBottom:
    PlaceArrow(R.Left, R.Right, R.Top, R.Bottom, false);
    break;
  }
  return R;
}

void GetDragAndDropArrowPoints(const TRect& ABounds, TgxArrowPlace APlace, std::vector<TPoint>& APoints,
                               bool AForRegion) {
  // GDI leaves the right and bottom edges out of a region but draws them with the pen in a
  // polygon, so the region's corners are moved outwards by d. For apLeft in a 9 x 11 rectangle at
  // (0, 0) the tip is (8, 5) when drawn and (9, 5) for the region.
  const Integer d = AForRegion ? 1 : 0;
  const Integer L = ABounds.Left, T = ABounds.Top, R = ABounds.Right, Bm = ABounds.Bottom;
  switch (APlace) {
  case apLeft:
    APoints = {{L + 3, T - d},      {L + 3, T + 3},      {L, T + 3},        {L, Bm + d - 4},
               {L + 3, Bm + d - 4}, {L + 3, Bm + d - 1}, {R + d - 1, T + 5}};
    break;
  case apTop:
    APoints = {{L + 3, T},          {R + d - 4, T}, {R + d - 4, T + 3}, {R + d - 1, T + 3},
               {L + 5, Bm + d - 1}, {L, T + 3},     {L + 3, T + 3}};
    break;
  case apRight:
    APoints = {{R + d - 4, T - d},      {R + d - 4, T + 3},      {R + d - 1, T + 3}, {R + d - 1, Bm + d - 4},
               {R + d - 4, Bm + d - 4}, {R + d - 4, Bm + d - 1}, {L, T + 5}};
    break;
  case apBottom:
    APoints = {{L + 3, Bm + d - 1}, {R + d - 4, Bm + d - 1}, {R + d - 4, Bm + d - 4}, {R + d - 1, Bm + d - 4},
               {L + 5, T - d},      {L - d, Bm + d - 4},     {L + 3, Bm + d - 4}};
    break;
  }
}

// Leaves the canvas with the lime brush and the black pen selected.
void DrawDragAndDropArrow(TgxCanvas* ACanvas, const TRect& ABounds, TgxArrowPlace APlace) {
  std::vector<TPoint> APoints;
  GetDragAndDropArrowPoints(ABounds, APlace, APoints, false);
  ACanvas->Brush()->SetColor(clLime);
  ACanvas->Pen()->SetColor(clBlack);
  ACanvas->Polygon(APoints);
}

// ---------------------------------------------------------------------------------------------------

void TgxDragAndDropArrow::Create(bool ATransparent) {
  Inherited::Create();
  // The inherited Create switches blending on; the arrow is shown opaque.
  SetAlphaBlend(false);
  FTransparent = ATransparent;
  if (FTransparent) {
    SetTransparentColorValue(GetImageBackColor());
    SetTransparentColor(true);
  }
}

void TgxDragAndDropArrow::Init(const TPoint& AOrigin, const TRect& AAreaBounds, const TRect& AClientRect,
                               TgxArrowPlace APlace) {
  const TRect ABounds = gxRectOffset(GetDragAndDropArrowBounds(AAreaBounds, AClientRect, APlace), AOrigin);
  HandleNeeded();
  // Comes before the drawing because the new bounds also resize the image that Canvas() draws on.
  SetBoundsRect(ABounds);
  const TRect R = ClientRect();
  Canvas()->FillRect(R, GetImageBackColor());
  DrawDragAndDropArrow(Canvas(), R, APlace);
  if (!FTransparent) {
    std::vector<TPoint> APoints;
    GetDragAndDropArrowPoints(R, APlace, APoints, true);
    std::vector<POINT> AVertices(APoints.begin(), APoints.end());
    // Windows owns the region once SetWindowRgn has taken it, so the handle is not deleted here.
    SetWindowRgn(Handle(), CreatePolygonRgn(AVertices.data(), static_cast<int>(AVertices.size()), WINDING),
                 TRUE);
  }
}
