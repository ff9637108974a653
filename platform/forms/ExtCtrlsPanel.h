// The panel, and the 3-D frame it draws.
#pragma once

#include "platform/forms/Controls.h"
#include "platform/forms/StdCtrlsLabel.h"

// Draws a 3-D frame of Width pixels inside Rect (top and left in TopColor, bottom and right in
// BottomColor) and shrinks Rect by it.
void Frame3D(TCanvas* Canvas, TRect& Rect, TColor TopColor, TColor BottomColor, Integer Width);

// The look is kept in private fields, so derived classes too must change it through the setters;
// the getters only read.
class TCustomPanel : public TCustomControl {
  KX_CLASS(TCustomPanel, TCustomControl)
  KX_MESSAGE_MAP
 public:
  void Create(TComponent* AOwner) override;
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  TVerticalAlignment VerticalAlignment() const { return FVerticalAlignment; }
  void SetVerticalAlignment(TVerticalAlignment Value);
  TBevelCut BevelInner() const { return FPanelBevelInner; }
  void SetBevelInner(TBevelCut Value);
  TBevelCut BevelOuter() const { return FPanelBevelOuter; }
  void SetBevelOuter(TBevelCut Value);
  Integer BevelWidth() const { return FBevelWidth; }
  void SetBevelWidth(Integer Value);
  Integer BorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(Integer Value);
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);
  bool ShowCaption() const { return FShowCaption; }
  void SetShowCaption(bool Value);
  bool FullRepaint() const { return FFullRepaint; }
  // Only stores the flag: unlike a call that invalidates, the change by itself redraws nothing.
  void SetFullRepaint(bool Value) { FFullRepaint = Value; }

 protected:
  void CreateParams(TCreateParams& Params) override;
  // Rect is both input and result: it is changed in place.
  void AdjustClientRect(TRect& Rect) override;
  void Paint() override;
  void CMTextChanged(TMessage& Message);

 private:
  TAlignment FAlignment = taCenter;
  TVerticalAlignment FVerticalAlignment = taVerticalCenter;
  TBevelCut FPanelBevelInner = bvNone;
  // The two bevels are set independently. As initialised only the outer one is on, one pixel wide
  // with no border; Frame3D with Width 1 on a 100 by 50 panel turns (0, 0, 100, 50) into (1, 1,
  // 99, 49).
  TBevelCut FPanelBevelOuter = bvRaised;
  Integer FBevelWidth = 1;
  Integer FBorderWidth = 0;
  TBorderStyle FBorderStyle = bsNone;
  bool FShowCaption = true;
  bool FFullRepaint = true;
};

// Adds no state or behaviour, only its own published properties.
class TPanel : public TCustomPanel {
  KX_CLASS(TPanel, TCustomPanel)
  KX_PUBLISHED(TPanel)
};
