// The tab control's controller: its hit test, and the input operations that the tab and button view infos
// hand their clicks to.
//
// So far the controller is declared with what the view infos use; mouse, wheel, keys, scrolling, hints and
// the go dialog come with its implementation.
#pragma once

#include "platform/forms/Controls.h"
#include "platform/runtime/Object.h"
#include "ui/pagecontrol/gxPCTabControl.h"

class TgxTabViewInfo;

// What lies under a point: hit bits by the elements' hit-test indexes, the element and the tab.
class TgxCustomTabControlHitTest : public TObject {
  KX_CLASS(TgxCustomTabControlHitTest, TObject)
 public:
  virtual void Create(TgxCustomTabControlController* AController);

  void Update(TShiftState AShift, const TPoint& APoint);
  // Clears, then asks the view info for the elements under the hit point.
  void Recalculate();
  void Clear();
  bool GetBitState(Integer AIndex) const { return (FFlags >> AIndex) & 1u; }
  void SetBitState(Integer AIndex, bool AValue);

  bool HitAtHeaderButton() const { return GetBitState(1) || GetBitState(5); }
  bool HitAtNavigatorButton() const { return GetBitState(1); }
  bool HitAtTab() const { return GetBitState(2); }
  bool HitAtTabButton() const { return GetBitState(3) || GetBitState(4); }
  bool HitAtTabCloseButton() const { return GetBitState(3); }
  TObject* HitObject() const { return FHitObject; }
  void SetHitObject(TObject* Value) { FHitObject = Value; }
  const TPoint& HitPoint() const { return FHitPoint; }
  void SetHitPoint(const TPoint& Value) { FHitPoint = Value; }
  TgxTabViewInfo* HitTab() const { return FHitTab; }
  void SetHitTab(TgxTabViewInfo* Value) { FHitTab = Value; }
  TShiftState Shift() const { return FShift; }
  TgxCustomTabControlController* Controller() const { return FController; }

 private:
  TgxCustomTabControlController* FController = nullptr;
  TObject* FHitObject = nullptr;
  unsigned FFlags = 0;
  TPoint FHitPoint{};
  TgxTabViewInfo* FHitTab = nullptr;
  TShiftState FShift;
};

class TgxCustomTabControlController : public TObject {
  KX_ABSTRACT_CLASS(TgxCustomTabControlController, TObject)
 public:
  virtual void Create(TObject* AOwner);
  void Destroy() override;

  // What the view infos hand on.
  virtual void DoTabClick(Integer ATabVisibleIndex, TShiftState AShift) = 0;
  virtual void TabClick(Integer ATabVisibleIndex, TShiftState AShift, bool AByMouse) = 0;
  virtual void DoShowGoDialog() = 0;
  virtual void CloseButtonClick() = 0;
  // The control's window, 0 while it has none; the mouse cursor in client coordinates, (0, 0) without a
  // window.
  virtual HWND GetControlHandle();
  virtual TPoint GetMouseCursorPos();
  bool IsGoDialogShowing() const { return FIsGoDialogShowing; }

  TgxCustomTabControlHitTest* HitTest() const { return FHitTest; }
  IgxTabControl* IControl() const { return FIControl; }
  TObject* Owner() const { return FOwner; }
  TgxCustomTabControlViewInfo* ViewInfo() const;
  TgxCustomTabControlProperties* Properties() const;

 protected:
  TgxCustomTabControlHitTest* FHitTest = nullptr;
  IgxTabControl* FIControl = nullptr;
  TObject* FOwner = nullptr;
  bool FIsGoDialogShowing = false;
};
