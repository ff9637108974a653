// The shadow window: a borderless popup placed right behind another window that draws a soft drop shadow.
// Where layered windows with per-pixel alpha can be used it shows a mask image stretched over its area
// (keeping the mask's 5-pixel margins); elsewhere it is an opaque window in the 3D dark-shadow colour. It
// never takes the mouse and is never activated.
#pragma once

#include "platform/forms/Controls.h"

class TgxCanvas;
class TkxSkinImage;

class TkxCustomShadowWindow : public TCustomControl {
  KX_CLASS(TkxCustomShadowWindow, TCustomControl)
  KX_MESSAGE_MAP
 public:
  // Draws the mask stretched with its margins over the client area.
  virtual void DrawShadowImage(TgxCanvas* ACanvas);
  // A control with no owner component, casting the shadow of AOwnerWindow; disabled.
  using Inherited::Create;
  virtual void Create(TWinControl* AOwnerWindow);
  // Hides the window and destroys its handle.
  virtual void Hide();
  // Places the window right behind the owner window and shows it without activating it.
  virtual void Show();
  void Destroy() override;

  // Redraws: the layer when transparent, else an ordinary invalidation.
  void Refresh();
  // A handle exists and the window shows.
  bool GetVisible();

  TWinControl* OwnerWindow() const { return FOwnerWindow; }
  TColor ShadowColor() const { return FShadowColor; }
  void SetShadowColor(TColor AValue) { FShadowColor = AValue; }
  TkxSkinImage* ShadowMask() const { return FShadowMask; }
  bool Transparent() const { return FTransparent; }
  // Takes effect only where transparent shadows can be used; a change recreates an existing window.
  void SetTransparent(bool AValue);

 protected:
  void CreateParams(TCreateParams& Params) override;
  void Paint() override;
  void Resize() override;
  // Puts the mask into the window's layer.
  void UpdateLayer();
  void WMEraseBkgnd(TMessage& Message);
  void WMNCHitTest(TMessage& Message);
  void WMPaint(TMessage& Message);

 private:
  TWinControl* FOwnerWindow = nullptr;
  TkxSkinImage* FShadowMask = nullptr;
  bool FTransparent = false;
  TColor FShadowColor = 0;
};
