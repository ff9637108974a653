// A hollow frame in a black-and-white checker pattern that shows where a sizing or moving object will
// go; the inside of the frame lets the windows below show and take the mouse.
#pragma once

#include "ui/foundation/basecontrol/gxControlsPopupDragImage.h"

class TBitmap;
class TgxRegion;

// A new 8 x 8 checker of black and white pixels, the brush of drag frames and drag bars; the caller owns it.
TBitmap* gxAllocPatternBitmap();

class TgxSizeFrame : public TgxCustomDragImage {
  KX_CLASS(TgxSizeFrame, TgxCustomDragImage)
 public:
  using TgxCustomDragImage::Create;
  virtual void Create(Integer AFrameWidth);
  void Destroy() override;
  void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) override;

  // A frame along the edges of ARect (screen coordinates).
  void DrawSizeFrame(const TRect& ARect);
  // A frame along the edges of ARegion (relative to ARect's top-left), the window placed at ARect.
  void DrawSizeFrame(const TRect& ARect, TgxRegion* ARegion);

  // Fills the whole region instead of its edges.
  bool FillSelection() const { return FFillSelection; }
  void SetFillSelection(bool Value) { FFillSelection = Value; }
  Integer FrameWidth() const { return FFrameWidth; }
  // The region the window shows (window coordinates).
  TgxRegion* Region() const { return FRegion; }

 protected:
  void Paint() override;

 private:
  void InitializeFrameRegion();
  void SetWindowRegion();

  bool FFillSelection = false;
  Integer FFrameWidth = 0;
  TgxRegion* FRegion = nullptr;
  TBitmap* FPatternBitmap = nullptr;
};
