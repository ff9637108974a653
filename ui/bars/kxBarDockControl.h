// The dock controls as the painter sees them: windowed controls along a form's edges (or placed by the
// developer) that keep docked toolbars in rows and paint the background the toolbars continue.
#pragma once

#include "ui/bars/kxBar.h"

class TkxDockControl : public TCustomControl {
  KX_CLASS(TkxDockControl, TCustomControl)
 public:
  TkxBarManager* BarManager() const { return FBarManager; }
  void SetBarManager(TkxBarManager* AValue) { FBarManager = AValue; }
  TkxBarDockingStyle DockingStyle() const { return FDockingStyle; }
  // Paints the dock's background (its colour, else the brush) into ADestRect; ASourceRect is where that
  // rectangle lies in the whole background.
  virtual void FillBackground(HDC DC, const TRect& ADestRect, const TRect& ASourceRect, HBRUSH ABrush,
                              TColor AColor);

  TkxBarDockingStyle FDockingStyle = dsNone;

 private:
  TkxBarManager* FBarManager = nullptr;
};

// A dock control placed by the developer.
class TkxBarDockControl : public TkxDockControl {
  KX_CLASS(TkxBarDockControl, TkxDockControl)
};
