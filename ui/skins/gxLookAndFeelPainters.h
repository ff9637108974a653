// The painter base: the object through which a custom-drawn control draws each of its elements and asks
// for their metrics and default colours. Every concrete painter derives from it and overrides what it draws
// differently; what it leaves alone is drawn in the classic look with the system colours.
#pragma once

#include "ui/foundation/gxGraphics.h"

class TkxSkinDetails;
class TkxSmartImage;

enum TgxLookAndFeelKind { lfFlat, lfStandard, lfUltraFlat, lfOffice11 };
enum TgxLookAndFeelStyle { lfsFlat, lfsStandard, lfsUltraFlat, lfsNative, lfsOffice11, lfsSkin };
enum TgxButtonState { gxbsDefault, gxbsNormal, gxbsHot, gxbsPressed, gxbsDisabled };

// The painter base. Painters are made once each by the painters manager and shared by every control.
class TgxCustomLookAndFeelPainter : public TPersistent {
  KX_CLASS(TgxCustomLookAndFeelPainter, TPersistent)
 public:
  void Destroy() override;

  // Identity and details
  virtual TkxSkinDetails* CreateLookAndFeelPainterDetails();
  virtual TkxSkinDetails* GetLookAndFeelPainterDetails();

  // Mixed group (identity)
  virtual String LookAndFeelName();
  virtual TgxLookAndFeelStyle LookAndFeelStyle();
};

using TgxCustomLookAndFeelPainterClass = TClass;
