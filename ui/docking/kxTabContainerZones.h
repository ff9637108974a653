// The zones of tab containers and of dock panels' client areas: a drop there adds a tab, so the selection
// is shaped as a tab under (or beside) the tab strip.
#pragma once

#include "ui/docking/kxDockZones.h"
#include "ui/pagecontrol/gxPCTabControl.h"

class TkxTabContainerDockSite;

// A client zone whose selection is the page body with the new tab attached on the tab side.
class TkxCustomTabContainerZone : public TkxClientZone {
  KX_ABSTRACT_CLASS(TkxCustomTabContainerZone, TkxClientZone)
 public:
  void PrepareSelectionRegion(TgxRegion* ARegion, TkxCustomDockControl* AControl,
                              const TRect& ARect) override;
  // The selection's two rectangles (window coordinates of the owner): the tab strip and the tab AControl
  // would get; the region is built from them.
  void GetSelectionRects(TkxCustomDockControl* AControl, const TRect& ARect, TRect& ABody, TRect& ATab);
  virtual void CorrectTabRects(TRect&, TRect&) {}
  virtual TgxTabPosition GetTabPosition() { return tpBottom; }
  virtual TRect GetTabRect(TkxCustomDockControl* AControl) = 0;
  virtual TRect GetTabsRect() = 0;
};

// The client area of a tab container (or of a child inside one): a drop appends a tab.
class TkxTabContainerZone : public TkxCustomTabContainerZone {
  KX_CLASS(TkxTabContainerZone, TkxCustomTabContainerZone)
 public:
  Integer GetDockIndex() override { return -1; }
  // The tab rectangle is moved horizontally into the strip and kept at least 10 pixels wide.
  void CorrectTabRects(TRect& ATabsRect, TRect& ATabRect) override;
  TgxTabPosition GetTabPosition() override;
  TRect GetTabRect(TkxCustomDockControl* AControl) override;
  TRect GetTabsRect() override;
  TkxTabContainerDockSite* TabContainer();
  static bool ValidateDockZone(TkxCustomDockControl* AOwner, TkxCustomDockControl* AControl);
};

// The same drop through the container's caption.
class TkxTabContainerCaptionZone : public TkxTabContainerZone {
  KX_CLASS(TkxTabContainerCaptionZone, TkxTabContainerZone)
 public:
  bool IsZonePoint(const TPoint& pt) override;
};

// One tab of a container: a drop there inserts at that tab's index.
class TkxTabContainerTabZone : public TkxTabContainerZone {
  KX_CLASS(TkxTabContainerTabZone, TkxTabContainerZone)
 public:
  bool IsTabZone() override { return true; }
  Integer GetDockIndex() override { return FDockIndex; }
  void SetDockIndex(Integer Value) { FDockIndex = Value; }
  bool IsZonePoint(const TPoint& pt) override;
  TkxZone* Clone() override;
  static bool ValidateDockZone(TkxCustomDockControl* AOwner, TkxCustomDockControl* AControl);

 protected:
  Integer FDockIndex = -1;
};

// The gap where a new tab would appear after the last one (the VS2005 docking style only).
class TkxTabContainerNewTabZone : public TkxTabContainerTabZone {
  KX_CLASS(TkxTabContainerNewTabZone, TkxTabContainerTabZone)
 public:
  bool IsZonePoint(const TPoint& pt) override;
};
