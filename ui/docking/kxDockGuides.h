// The docking guides: while a control is dragged with the guided docking style, small top-most windows
// with arrow buttons show where a drop lands. One guide sits in the middle of the dock control under the
// cursor and docks to its left, top, right, bottom or as a tab; four more sit in the middle of the dock
// site's edges and dock to the site's sides. Only a drop on an enabled arrow under the cursor docks. The
// pictures are the program's bitmap resources; above 96 dpi each is scaled by the dpi.
#pragma once

#include "ui/docking/kxDockControl.h"
#include "ui/foundation/basecontrol/gxControlsPopupDragImage.h"

enum TkxDockingTargetSelectorZoneKind {
  tszLeft = 0,
  tszRight,
  tszTop,
  tszBottom,
  tszClient,
  tszDockSiteLeft,
  tszDockSiteRight,
  tszDockSiteTop,
  tszDockSiteBottom
};
constexpr int kxDockingTargetSelectorZoneKindCount = 9;

// The resource names of the arrows' pictures (by kind) and of the centre guide's plate.
extern const char16_t* const kxDockingGuideZoneBitmapNames[kxDockingTargetSelectorZoneKindCount];
extern const char16_t* const kxDockingGuideBackgroundBitmapName;
// The docking type each kind of arrow docks with.
TkxDockingType kxDockingGuideDockingType(TkxDockingTargetSelectorZoneKind AKind);
// The frame a picture shows: 0 normal, 1 hot, 2 disabled (never hot).
Integer kxDockingGuideFrameIndex(bool AEnabled, bool AActive);

class TkxDockingCustomTargetSelector;

// One arrow of a guide: its bounds in the guide's window and the zone it docks with (none: disabled).
class TkxDockingTargetSelectorZoneViewInfo : public TObject {
  KX_CLASS(TkxDockingTargetSelectorZoneViewInfo, TObject)
 public:
  // Keeps its own copy of AZone: a layout change during the drag may free the zone it came from.
  virtual void Create(TkxDockingCustomTargetSelector* AOwner, TkxZone* AZone,
                      TkxDockingTargetSelectorZoneKind AKind);
  void Destroy() override;
  virtual void Draw(TgxCanvas* ACanvas);

  bool Active();
  bool Enabled() const { return FZone != nullptr; }
  const TRect& Bounds() const { return FBounds; }
  void SetBounds(const TRect& Value) { FBounds = Value; }
  TkxDockingTargetSelectorZoneKind Kind() const { return FKind; }
  TkxDockingCustomTargetSelector* Owner() const { return FOwner; }
  TkxZone* Zone() const { return FZone; }

 private:
  TRect FBounds;
  TkxDockingTargetSelectorZoneKind FKind = tszLeft;
  TkxDockingCustomTargetSelector* FOwner = nullptr;
  TkxZone* FZone = nullptr;
};

class TkxDockingTargetSelectorCustomPainter : public TObject {
  KX_ABSTRACT_CLASS(TkxDockingTargetSelectorCustomPainter, TObject)
 public:
  // The centre guide's window region for a plate drawn into ASize (the caller owns the region).
  virtual HRGN CalculateClientTargetSelectorRegion(const TSize& ASize) = 0;
  virtual void DrawClientTargetSelectorBackground(TgxCanvas* ACanvas, const TRect& R) = 0;
  virtual TRect GetClientTargetSelectorContentOffsets() = 0;
  virtual void DrawZone(TgxCanvas* ACanvas, const TRect& R, bool AActive, bool AEnabled,
                        TkxDockingTargetSelectorZoneKind AKind) = 0;
  virtual TSize GetZoneSize(TkxDockingTargetSelectorZoneKind AKind) = 0;
};

// Draws the guides with the program's pictures, scaled by the screen's dpi when it is above 96 (nearest
// neighbour, so that the plate's magenta stays exact; each frame's size is rounded on its own).
class TkxDockingTargetSelectorPainter : public TkxDockingTargetSelectorCustomPainter {
  KX_CLASS(TkxDockingTargetSelectorPainter, TkxDockingTargetSelectorCustomPainter)
 public:
  // Loads the pictures; a missing or unreadable one raises, and nothing loaded stays.
  virtual void Create();
  void Destroy() override;

  HRGN CalculateClientTargetSelectorRegion(const TSize& ASize) override;
  void DrawClientTargetSelectorBackground(TgxCanvas* ACanvas, const TRect& R) override;
  TRect GetClientTargetSelectorContentOffsets() override;
  void DrawZone(TgxCanvas* ACanvas, const TRect& R, bool AActive, bool AEnabled,
                TkxDockingTargetSelectorZoneKind AKind) override;
  TSize GetZoneSize(TkxDockingTargetSelectorZoneKind AKind) override;

  TBitmap* ZoneBitmap(TkxDockingTargetSelectorZoneKind AKind) const { return FZonesBitmaps[AKind]; }

 private:
  // The plate at ASize (made again when the size changes).
  TBitmap* Background(const TSize& ASize);
  TgxBitmap* FClientTargetSelectorBackground = nullptr;
  TgxBitmap* FSizedBackground = nullptr;
  TgxBitmap* FZonesBitmaps[kxDockingTargetSelectorZoneKindCount] = {};
};

// A guide: a top-most window that does not take the mouse, showing arrows for its dock control.
class TkxDockingCustomTargetSelector : public TgxCustomDragImage {
  KX_ABSTRACT_CLASS(TkxDockingCustomTargetSelector, TgxCustomDragImage)
 public:
  using TgxCustomDragImage::Create;
  virtual void Create(TkxDockingTargetSelectorCustomPainter* APainter);
  void Destroy() override;

  virtual void Calculate();
  // Makes the active arrow the last enabled one under the screen point (none when the guide is hidden).
  virtual void CalculateHitTest(const TPoint& AScreenPoint);

  TkxDockingTargetSelectorZoneViewInfo* ActiveTargetZone() const { return FActiveTargetZone; }
  TkxCustomDockControl* DockControl() const { return FDockControl; }
  // None hides the guide; another control recalculates it and shows it without activation.
  void SetDockControl(TkxCustomDockControl* Value);
  TkxDockingTargetSelectorCustomPainter* Painter() const { return FPainter; }
  Integer TargetZoneCount() const { return FTargetZones->Count(); }
  TkxDockingTargetSelectorZoneViewInfo* TargetZones(Integer AIndex) const {
    return static_cast<TkxDockingTargetSelectorZoneViewInfo*>(FTargetZones->Items(AIndex));
  }
  TkxZone* GetTargetZone() const;
  TSize GetTargetZoneSize(TkxDockingTargetSelectorZoneKind AKind);

 protected:
  virtual void CalculateTargetZones() = 0;
  TkxDockingTargetSelectorZoneViewInfo* AddZoneViewInfo(TkxDockingTargetSelectorZoneKind AKind);
  void Paint() override;

 private:
  void SetActiveTargetZone(TkxDockingTargetSelectorZoneViewInfo* Value);
  TkxDockingTargetSelectorZoneViewInfo* FActiveTargetZone = nullptr;
  TkxDockingTargetSelectorCustomPainter* FPainter = nullptr;
  TkxCustomDockControl* FDockControl = nullptr;
  TgxObjectList* FTargetZones = nullptr;
};

// The centre guide: five arrows in a cross on a plate shaped by the plate picture's magenta.
class TkxDockingClientTargetSelector : public TkxDockingCustomTargetSelector {
  KX_CLASS(TkxDockingClientTargetSelector, TkxDockingCustomTargetSelector)
 public:
  using TkxDockingCustomTargetSelector::Create;

 protected:
  void CalculateTargetZones() override;
  void Paint() override;
  virtual void CalculateClientZone(const TPoint& AOrigin, Integer AColumnWidth, Integer ARowHeight);
  virtual void CalculateHorizontalZones(const TPoint& AOrigin, Integer AColumnWidth, Integer ARowHeight);
  virtual void CalculateVerticalZones(const TPoint& AOrigin, Integer AColumnWidth, Integer ARowHeight);
};

// An edge guide: one arrow, placed on an edge of the dock site's window.
class TkxDockingParentTargetSelector : public TkxDockingCustomTargetSelector {
  KX_ABSTRACT_CLASS(TkxDockingParentTargetSelector, TkxDockingCustomTargetSelector)
 public:
  using TkxDockingCustomTargetSelector::Create;

 protected:
  void CalculateTargetZones() override;
  virtual TkxDockingTargetSelectorZoneKind GetZoneKind() = 0;
  // ASiteRect: the site's window in screen coordinates.
  virtual void PlaceTargetSelector(const TRect& ASiteRect) = 0;
};

class TkxDockingLeftTargetSelector : public TkxDockingParentTargetSelector {
  KX_CLASS(TkxDockingLeftTargetSelector, TkxDockingParentTargetSelector)
 protected:
  TkxDockingTargetSelectorZoneKind GetZoneKind() override { return tszDockSiteLeft; }
  void PlaceTargetSelector(const TRect& ASiteRect) override;
};

class TkxDockingRightTargetSelector : public TkxDockingParentTargetSelector {
  KX_CLASS(TkxDockingRightTargetSelector, TkxDockingParentTargetSelector)
 protected:
  TkxDockingTargetSelectorZoneKind GetZoneKind() override { return tszDockSiteRight; }
  void PlaceTargetSelector(const TRect& ASiteRect) override;
};

class TkxDockingTopTargetSelector : public TkxDockingParentTargetSelector {
  KX_CLASS(TkxDockingTopTargetSelector, TkxDockingParentTargetSelector)
 protected:
  TkxDockingTargetSelectorZoneKind GetZoneKind() override { return tszDockSiteTop; }
  void PlaceTargetSelector(const TRect& ASiteRect) override;
};

class TkxDockingBottomTargetSelector : public TkxDockingParentTargetSelector {
  KX_CLASS(TkxDockingBottomTargetSelector, TkxDockingParentTargetSelector)
 protected:
  TkxDockingTargetSelectorZoneKind GetZoneKind() override { return tszDockSiteBottom; }
  void PlaceTargetSelector(const TRect& ASiteRect) override;
};

// The helper of a guided docking drag: the selection frame of the plain drag plus the five guides.
class TkxDockingControllerVS2005Helper : public TkxDockingControllerHelper {
  KX_CLASS(TkxDockingControllerVS2005Helper, TkxDockingControllerHelper)
 public:
  static constexpr int TargetSelectorCount = 5;
  void Destroy() override;
  // A guide or painter that cannot be made (a broken picture) undoes what was started, then raises.
  void DockingStart(TkxCustomDockControl* AControl, const TPoint& pt) override;
  void DockingMove(TkxCustomDockControl* AControl, const TPoint& pt) override;
  void DockingFinish(TkxCustomDockControl* AControl, const TPoint& pt) override;

  // 0 the centre guide, then the left, top, right and bottom edge guides.
  TkxDockingCustomTargetSelector* TargetSelectors(Integer AIndex) const { return FTargetSelectors[AIndex]; }
  TkxDockingTargetSelectorCustomPainter* Painter() const { return FPainter; }

 protected:
  // The centre guide is shown for ATarget only when its middle is not covered by another dock control.
  virtual bool CheckTargetDockControl(TkxCustomDockControl* AControl, TkxCustomDockControl* ATarget);
  virtual TkxDockingCustomTargetSelector* CreateTargetSelector(Integer AIndex);
  virtual TkxDockingTargetSelectorCustomPainter* CreateTargetSelectorPainter();
  virtual TkxCustomDockControl* GetDockingTargetControl(TkxCustomDockControl* AControl, const TPoint& pt);
  // The target or its nearest window ancestor that is a form's dock site (a site no dock control holds).
  virtual TkxCustomDockControl* GetDockSite(TkxCustomDockControl* AControl);
  virtual TkxZone* GetTargetZone(const TPoint& pt);
  virtual void UpdateTargetSelectors(TkxCustomDockControl* AClientTarget, TkxCustomDockControl* ADockSite);
  void SetDockingParams(TkxCustomDockControl* AControl, TkxZone* AZone, const TPoint& pt);

 private:
  void FreeGuides();
  TkxDockingTargetSelectorCustomPainter* FPainter = nullptr;
  TkxDockingCustomTargetSelector* FTargetSelectors[TargetSelectorCount] = {};
};
