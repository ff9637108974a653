// Drag images: popup windows that follow the mouse during a drag, blended at the drag-and-drop
// transparency and letting every click through to the window below.
#pragma once

#include "ui/foundation/basecontrol/gxControlsPopupWindow.h"

class TgxAlphaBitmap;

class TgxCustomDragImage : public TgxPopupWindow {
  KX_CLASS(TgxCustomDragImage, TgxPopupWindow)
  KX_MESSAGE_MAP
 public:
  using TgxPopupWindow::Create;
  void Create() override;
  void Destroy() override;

  // The size of ABounds; AGrabPoint (in the same coordinates) stays under the mouse in MoveTo.
  void Init(const TRect& ABounds, const TPoint& AGrabPoint);
  // Places the window so that the grab point lies at P (screen coordinates).
  void MoveTo(const TPoint& P);
  // Shows the window with the show command and paints it at once.
  void Show(Integer ACmdShow);
  void Hide();

  bool IsSkinnable() override { return false; }

  bool AlphaBlended() const { return AlphaBlend(); }
  void SetAlphaBlended(bool Value) { SetAlphaBlend(Value); }
  const TPoint& PositionOffset() const { return FPositionOffset; }
  void SetPositionOffset(const TPoint& Value) { FPositionOffset = Value; }
  // Whether the window exists and shows; set shows it without activating it.
  bool Visible();
  void SetVisible(bool Value);

 protected:
  void CreateParams(TCreateParams& Params) override;
  void WMEraseBkgnd(TMessage& Message);
  void WMNCHitTest(TMessage& Message);

 private:
  TPoint FPositionOffset;
};

// A drag image that shows a 32-bit picture; callers draw on Canvas.
class TgxDragImage : public TgxCustomDragImage {
  KX_CLASS(TgxDragImage, TgxCustomDragImage)
 public:
  using TgxCustomDragImage::Create;
  void Create() override;
  void Destroy() override;
  void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) override;

  TgxAlphaBitmap* Image() const { return FImage; }
  // The picture's canvas.
  TgxCanvas* Canvas() const;
  TgxCanvas* WindowCanvas() const { return TgxCustomDragImage::Canvas(); }

 protected:
  void Paint() override;

 private:
  TgxAlphaBitmap* FImage = nullptr;
};
