// The dock site: the root of a dock tree that a form places along one of its edges or over its client
// area, and the host of auto-hidden controls. Auto-hiding moves a docked control into a hidden container
// and gives it a button on one of four hide bars in the site's border; hovering over the button slides the
// control out over the form, and it slides back once the mouse has left it for a while. An auto-sized
// site shrinks to nothing when empty and takes the size of what is docked into it.
#pragma once

#include <vector>

#include "ui/docking/kxDockControl.h"
#include "ui/docking/kxDockZones.h"
#include "ui/docking/kxHideBar.h"

using TkxDockSiteControlEvent =
    std::function<void(TkxCustomDockControl* Sender, TkxCustomDockControl* AControl)>;

class TkxDockSite : public TkxCustomDockSite {
  KX_CLASS(TkxDockSite, TkxCustomDockSite)
  KX_MESSAGE_MAP
 public:
  // The ids of the site's window timers.
  static constexpr UINT_PTR MovingTimerId = 1;
  static constexpr UINT_PTR HidingTimerId = 2;
  static constexpr UINT_PTR ShowingTimerId = 3;

  void Create(TComponent* AOwner) override;
  void Destroy() override;

  // --- hide bars
  Integer HideBarCount() const { return static_cast<Integer>(FHideBars.size()); }
  TkxDockSiteHideBar* HideBars(Integer AIndex) const;
  TkxDockSiteHideBar* TopHideBar() const { return HideBars(0); }
  TkxDockSiteHideBar* BottomHideBar() const { return HideBars(1); }
  TkxDockSiteHideBar* LeftHideBar() const { return HideBars(2); }
  TkxDockSiteHideBar* RightHideBar() const { return HideBars(3); }
  TkxDockSiteHideBar* GetHideBarByPosition(TkxAutoHidePosition APosition) const;
  TkxDockSiteHideBar* GetHideBarByControl(TkxCustomDockControl* AControl) const;
  TkxAutoHidePosition GetPositionByControl(TkxCustomDockControl* AControl) const;
  bool HasAutoHideControls() const;
  // Client coordinates.
  TkxCustomDockControl* GetControlAtPos(const TPoint& APoint, TkxCustomDockControl*& ASectionControl);
  TkxDockSiteHideBar* GetHideBarAtPos(const TPoint& APoint);

  // --- auto-hide
  void RegisterAutoHideDockControl(TkxCustomDockControl* AControl, TkxAutoHidePosition APosition);
  void UnregisterAutoHideDockControl(TkxCustomDockControl* AControl);
  void ImmediatelyShow(TkxCustomDockControl* AControl);
  void ImmediatelyHide(bool AKeepContainer = false);
  void SetShowingControl(TkxCustomDockControl* Value);
  void SetWorkingControl(TkxCustomDockControl* Value);
  void SetFinalPosition(TkxCustomDockControl* AControl);
  void InitializeHiding();
  void InitializeShowing();
  void FinalizeHiding();
  void FinalizeShowing();
  void DoShowMovement();
  void DoHideMovement();
  void DoShowControl(TkxCustomDockControl* AControl);
  void DoHideControl(TkxCustomDockControl* AControl);

  TkxCustomDockControl* MovingControl() const { return FMovingControl; }
  TkxDockSiteHideBar* MovingControlHideBar() const { return FMovingControlHideBar; }
  TWinControl* MovingContainer();
  TkxCustomDockControl* ShowingControl() const { return FShowingControl; }
  TkxCustomDockControl* ShowingControlCandidate() const { return FShowingControlCandidate; }
  TkxCustomDockControl* WorkingControl() const { return FWorkingControl; }
  // Whether the timer of that id runs as far as the site knows.
  bool TimerRunning(UINT_PTR AId) const;

  // --- geometry for the hide bars: the client area relative to the parent's client origin
  Integer GetClientLeft();
  Integer GetClientTop();
  Integer GetClientWidth();
  Integer GetClientHeight();

  // --- docking rules
  bool CanDockHost(TkxCustomDockControl* AControl, TkxDockingType AType) override;
  bool CanResizing(Integer NewWidth, Integer NewHeight) override;
  void UpdateControlDockZones(TkxCustomDockControl* AControl, Integer AZoneWidth) override;
  void UpdateControlResizeZones(TkxCustomDockControl* AControl) override;
  TkxAutoHidePosition GetControlAutoHidePosition(TkxCustomDockControl* AControl) override;

  // --- auto-size
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool Value) override;
  Integer AutoSizeWidth() const { return FAutoSizeWidth; }
  Integer AutoSizeHeight() const { return FAutoSizeHeight; }
  TkxCustomDockControl* AutoSizeClientControl() { return GetAutoSizeClientControl(); }
  virtual void AdjustAutoSizeBounds();
  virtual bool CanAutoSizeChange();
  virtual TkxCustomDockControl* GetAutoSizeClientControl();
  virtual void UpdateAutoSizeBounds(Integer AWidth, Integer AHeight);
  void CheckAutoSizeBounds();
  void ChildVisibilityChanged(TkxCustomDockControl* AChild) override;
  void UpdateControlOriginalSize(TkxCustomDockControl* AControl) override;
  void CreateLayout(TkxCustomDockControl* AControl, TkxDockingType AType, Integer AIndex) override;
  void DestroyLayout(TkxCustomDockControl* AControl) override;
  void Recalculate() override;
  void CalculateNC(TRect& ARect) override;
  void NCPaint(TgxCanvas* ACanvas) override;
  void CreateButtons() override {}
  void DestroyButtons() override;
  // While designing, a dock site goes neither onto a dock control nor inside one.
  void SetParent(TWinControl* AParent) override;
  // Also on a hide bar.
  bool GetDesignHitTest(const TPoint& pt, TShiftState Shift) override;

  TkxDockSiteControlEvent OnHideControl, OnShowControl;

 protected:
  virtual void CreateHideBars();
  virtual void DestroyHideBars();
  void Loaded() override;
  void ReadState(TReader* Reader) override;
  // Only dock controls and the windows that hold auto-hidden ones.
  void ValidateInsert(TComponent* AComponent) override;
  void CMControlListChange(TMessage& Message);
  void MouseLeave() override;
  void CreateWnd() override;
  void WMDestroy(TMessage& Message);
  void WMLButtonDown(TMessage& Message);
  void WMMouseMove(TMessage& Message);

 private:
  friend void kxDockSiteTimerProc(HWND, UINT, UINT_PTR, DWORD);
  void StartTimer(UINT_PTR AId, Integer AInterval);
  void KillSiteTimer(UINT_PTR AId);
  bool IsFormActiveOrDesigning();

  bool FAutoSize = false;
  Integer FAutoSizeHeight = 0;
  Integer FAutoSizeWidth = 0;
  std::vector<TkxDockSiteHideBar*> FHideBars;
  Integer FHidingTimerID = -1;
  TkxCustomDockControl* FMovingControl = nullptr;
  TkxDockSiteHideBar* FMovingControlHideBar = nullptr;
  Integer FMovingTimerID = -1;
  // Whether the sliding timer moves the control out (else back in).
  bool FMovingOut = false;
  TkxCustomDockControl* FShowingControl = nullptr;
  TkxCustomDockControl* FShowingControlCandidate = nullptr;
  Integer FShowingTimerID = -1;
  TkxCustomDockControl* FWorkingControl = nullptr;
};

// ---------------------------------------------------------------------------------------------------
// The zones a dock site lends

// Resizing zones of an auto-hidden control while it is shown: the edge facing away from its bar.
class TkxAutoHideLeftZone : public TkxLeftZone {
  KX_CLASS(TkxAutoHideLeftZone, TkxLeftZone)
 public:
  bool CanResize(const TPoint& StartPoint, const TPoint& EndPoint) override;
  static bool ValidateResizeZone(TkxCustomDockControl* AOwner, TkxCustomDockControl* AControl);
};
class TkxAutoHideRightZone : public TkxRightZone {
  KX_CLASS(TkxAutoHideRightZone, TkxRightZone)
 public:
  bool CanResize(const TPoint& StartPoint, const TPoint& EndPoint) override;
  static bool ValidateResizeZone(TkxCustomDockControl* AOwner, TkxCustomDockControl* AControl);
};
class TkxAutoHideTopZone : public TkxTopZone {
  KX_CLASS(TkxAutoHideTopZone, TkxTopZone)
 public:
  bool CanResize(const TPoint& StartPoint, const TPoint& EndPoint) override;
  static bool ValidateResizeZone(TkxCustomDockControl* AOwner, TkxCustomDockControl* AControl);
};
class TkxAutoHideBottomZone : public TkxBottomZone {
  KX_CLASS(TkxAutoHideBottomZone, TkxBottomZone)
 public:
  bool CanResize(const TPoint& StartPoint, const TPoint& EndPoint) override;
  static bool ValidateResizeZone(TkxCustomDockControl* AOwner, TkxCustomDockControl* AControl);
};

// Resizing zones an auto-sized site lends to its children: the edge that faces inward.
class TkxAutoSizeLeftZone : public TkxLeftZone {
  KX_CLASS(TkxAutoSizeLeftZone, TkxLeftZone)
 public:
  static bool ValidateResizeZone(TkxCustomDockControl* AOwner, TkxCustomDockControl* AControl);
};
class TkxAutoSizeRightZone : public TkxRightZone {
  KX_CLASS(TkxAutoSizeRightZone, TkxRightZone)
 public:
  static bool ValidateResizeZone(TkxCustomDockControl* AOwner, TkxCustomDockControl* AControl);
};
class TkxAutoSizeTopZone : public TkxTopZone {
  KX_CLASS(TkxAutoSizeTopZone, TkxTopZone)
 public:
  static bool ValidateResizeZone(TkxCustomDockControl* AOwner, TkxCustomDockControl* AControl);
};
class TkxAutoSizeBottomZone : public TkxBottomZone {
  KX_CLASS(TkxAutoSizeBottomZone, TkxBottomZone)
 public:
  static bool ValidateResizeZone(TkxCustomDockControl* AOwner, TkxCustomDockControl* AControl);
};

// The client docking zone of an auto-sized site: its selection is the size the site will take.
class TkxAutoSizeClientZone : public TkxClientZone {
  KX_CLASS(TkxAutoSizeClientZone, TkxClientZone)
 public:
  bool IsZonePoint(const TPoint& AScreenPoint) override;
  TRect GetDockingSelection(TkxCustomDockControl* AControl) override;
};
class TkxInvisibleAutoSizeClientZone : public TkxInvisibleClientZone {
  KX_CLASS(TkxInvisibleAutoSizeClientZone, TkxInvisibleClientZone)
 public:
  bool IsZonePoint(const TPoint& AScreenPoint) override;
  TRect GetDockingSelection(TkxCustomDockControl* AControl) override;
};
