// The green arrows that show where a dragged item will drop: beside an area, pointing at it, 9 x 11
// pixels (11 x 9 above and below), as windows of their own and as drawing routines.
#pragma once

#include <vector>

#include "ui/foundation/basecontrol/gxControlsPopupDragImage.h"

enum TgxArrowPlace { apLeft, apTop, apRight, apBottom };

class TgxDragAndDropArrow : public TgxDragImage {
  KX_CLASS(TgxDragAndDropArrow, TgxDragImage)
 public:
  using TgxDragImage::Create;
  // A transparent arrow keys out its background colour; otherwise the window is cut to the arrow.
  virtual void Create(bool ATransparent);

  // Shows nothing yet: places the arrow beside AAreaBounds (limited to AClientRect when that is not
  // empty), both relative to AOrigin, and draws it.
  void Init(const TPoint& AOrigin, const TRect& AAreaBounds, const TRect& AClientRect, TgxArrowPlace APlace);

  bool Transparent() const { return FTransparent; }

 protected:
  virtual TColor GetImageBackColor() { return TColor(0x00FF00FF); }

 private:
  bool FTransparent = false;
};

TRect GetDragAndDropArrowBounds(const TRect& AAreaBounds, const TRect& AClientRect, TgxArrowPlace APlace);
// The arrow's seven corners in ABounds; AForRegion gives the outline of a region, one pixel larger on the
// sides a polygon's fill leaves out.
void GetDragAndDropArrowPoints(const TRect& ABounds, TgxArrowPlace APlace, std::vector<TPoint>& APoints,
                               bool AForRegion);
// A lime arrow outlined in black.
void DrawDragAndDropArrow(TgxCanvas* ACanvas, const TRect& ABounds, TgxArrowPlace APlace);
