// The zone classes: the four edges (docking and resizing), the client zone and its invisible variant, the
// float site's zone and the splitters between the items of side containers.
#pragma once

#include "ui/docking/kxDockControl.h"

// Handles the owner's left edge in two roles, as a strip that takes docked controls and as the
// splitter of an owner docked right.
class TkxLeftZone : public TkxZone {
  KX_CLASS(TkxLeftZone, TkxZone)
 public:
  // The direction is that of the strip itself, which runs from top to bottom, not that of the
  // mouse movement that resizes.
  TkxZoneDirection GetDirection() override { return zdVertical; }
  TkxDockingType GetDockType() override { return dtLeft; }
  TRect GetRectangle() override;
  // Tests the width alone and ignores the height, which this edge cannot change.
  bool CanConstrainedResize(Integer NewWidth, Integer NewHeight) override;
  bool CanResize(const TPoint& StartPoint, const TPoint& EndPoint) override;
  TRect GetDockingSelection(TkxCustomDockControl* AControl) override;
  TRect GetResizingSelection(const TPoint& pt) override;
  void DoResize(const TPoint& StartPoint, const TPoint& EndPoint) override;
  // Static, so it hides the base version instead of overriding it: the caller must name the zone
  // class whose rule it wants.
  static bool ValidateDockZone(TkxCustomDockControl* AOwner, TkxCustomDockControl* AControl);
  static bool ValidateResizeZone(TkxCustomDockControl* AOwner, TkxCustomDockControl* AControl);

 protected:
  // Shared by CanResize and DoResize, so the size that was checked is the size that is set. It
  // does no clamping of its own.
  Integer NewSize(const TPoint& StartPoint, const TPoint& EndPoint);
};

// Handles the right edge, with growth to the right; it is also the base of the horizontal
// container splitter.
class TkxRightZone : public TkxZone {
  KX_CLASS(TkxRightZone, TkxZone)
 public:
  TkxZoneDirection GetDirection() override { return zdVertical; }
  TkxDockingType GetDockType() override { return dtRight; }
  TRect GetRectangle() override;
  bool CanConstrainedResize(Integer NewWidth, Integer NewHeight) override;
  bool CanResize(const TPoint& StartPoint, const TPoint& EndPoint) override;
  TRect GetDockingSelection(TkxCustomDockControl* AControl) override;
  TRect GetResizingSelection(const TPoint& pt) override;
  void DoResize(const TPoint& StartPoint, const TPoint& EndPoint) override;
  static bool ValidateDockZone(TkxCustomDockControl* AOwner, TkxCustomDockControl* AControl);
  static bool ValidateResizeZone(TkxCustomDockControl* AOwner, TkxCustomDockControl* AControl);

 protected:
  Integer NewSize(const TPoint& StartPoint, const TPoint& EndPoint);
};

// Handles the top edge. Its resize has to move the owner as well as change the height, which sets
// it apart from the other three edges.
class TkxTopZone : public TkxZone {
  KX_CLASS(TkxTopZone, TkxZone)
 public:
  TkxZoneDirection GetDirection() override { return zdHorizontal; }
  TkxDockingType GetDockType() override { return dtTop; }
  TRect GetRectangle() override;
  bool CanConstrainedResize(Integer NewWidth, Integer NewHeight) override;
  bool CanResize(const TPoint& StartPoint, const TPoint& EndPoint) override;
  TRect GetDockingSelection(TkxCustomDockControl* AControl) override;
  TRect GetResizingSelection(const TPoint& pt) override;
  void DoResize(const TPoint& StartPoint, const TPoint& EndPoint) override;
  static bool ValidateDockZone(TkxCustomDockControl* AOwner, TkxCustomDockControl* AControl);
  static bool ValidateResizeZone(TkxCustomDockControl* AOwner, TkxCustomDockControl* AControl);

 protected:
  // Used for the check; DoResize works with the plain difference instead, because it needs that
  // for the new top as well.
  Integer NewSize(const TPoint& StartPoint, const TPoint& EndPoint);
};

// Handles the bottom edge, with growth downwards; it is also the base of the vertical container
// splitter.
class TkxBottomZone : public TkxZone {
  KX_CLASS(TkxBottomZone, TkxZone)
 public:
  TkxZoneDirection GetDirection() override { return zdHorizontal; }
  TkxDockingType GetDockType() override { return dtBottom; }
  TRect GetRectangle() override;
  bool CanConstrainedResize(Integer NewWidth, Integer NewHeight) override;
  bool CanResize(const TPoint& StartPoint, const TPoint& EndPoint) override;
  TRect GetDockingSelection(TkxCustomDockControl* AControl) override;
  TRect GetResizingSelection(const TPoint& pt) override;
  void DoResize(const TPoint& StartPoint, const TPoint& EndPoint) override;
  static bool ValidateDockZone(TkxCustomDockControl* AOwner, TkxCustomDockControl* AControl);
  static bool ValidateResizeZone(TkxCustomDockControl* AOwner, TkxCustomDockControl* AControl);

 protected:
  Integer NewSize(const TPoint& StartPoint, const TPoint& EndPoint);
};

// Covers the owner's whole window, so its rectangle overlaps the edge strips. It overrides nothing
// about resizing and so inherits the refusal.
class TkxClientZone : public TkxZone {
  KX_CLASS(TkxClientZone, TkxZone)
 public:
  TkxDockingType GetDockType() override { return dtClient; }
  TRect GetRectangle() override;
  static bool ValidateDockZone(TkxCustomDockControl* AOwner, TkxCustomDockControl* AControl);
};

// The client area of an owner whose two children are both hidden: the drop goes to a control inside it.
class TkxInvisibleClientZone : public TkxClientZone {
  KX_CLASS(TkxInvisibleClientZone, TkxClientZone)
 public:
  bool CanDock(TkxCustomDockControl* AControl) override;
  // Docks into the target with index -1 instead of the zone's own dock index, and does nothing
  // when no target is found or none of the three types is accepted.
  void DoDock(TkxCustomDockControl* AControl) override;
  // Needs exactly two children, both failing the owner's IsValidChild, whereas the plain client
  // zone needs none; one owner cannot satisfy both rules at once.
  static bool ValidateDockZone(TkxCustomDockControl* AOwner, TkxCustomDockControl* AControl);
  // A control without children is its own target; else a client child that can dock, searched deeper.
  static TkxCustomDockControl* FindTargetDockControlInControl(TkxCustomDockControl* AControl);
};

// The float site's zone: its float form's caption.
class TkxFloatZone : public TkxClientZone {
  KX_CLASS(TkxFloatZone, TkxClientZone)
 public:
  // Replaces the rectangle test by a window hit test, because the caption belongs to the float
  // form and not to the site's own area.
  bool IsZonePoint(const TPoint& pt) override;
  bool CanDock(TkxCustomDockControl* AControl) override;
  void DoDock(TkxCustomDockControl* AControl) override;
  void PrepareSelectionRegion(TgxRegion* ARegion, TkxCustomDockControl* AControl,
                              const TRect& ARect) override;
  // Applies to a float site asking about itself; other dock controls are refused by the type test.
  static bool ValidateDockZone(TkxCustomDockControl* AOwner, TkxCustomDockControl* AControl);

 private:
  // The result belongs to the child's zone list and can be null, so callers check it and do not
  // keep it.
  TkxZone* TargetZone();
};

// The splitter between an item of a horizontal side container and the next one, on the item's right edge.
class TkxHorizContainerZone : public TkxRightZone {
  KX_CLASS(TkxHorizContainerZone, TkxRightZone)
 public:
  // Tightens the right edge's test with the container's; without a side container the right edge's
  // test alone decides.
  bool CanResize(const TPoint& StartPoint, const TPoint& EndPoint) override;
  void DoResize(const TPoint& StartPoint, const TPoint& EndPoint) override;
};

// The same below an item of a vertical side container.
class TkxVertContainerZone : public TkxBottomZone {
  KX_CLASS(TkxVertContainerZone, TkxBottomZone)
 public:
  bool CanResize(const TPoint& StartPoint, const TPoint& EndPoint) override;
  // Leaves the change to the container, with the vertical shift.
  void DoResize(const TPoint& StartPoint, const TPoint& EndPoint) override;
};
