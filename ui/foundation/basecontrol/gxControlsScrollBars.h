// The main scroll bars of a control: the data a control describes each bar with, the interface both
// kinds of bars (windowed child bars and painted bars) offer, and the base of the object that groups a
// control's two bars and its size grip.
#pragma once

#include "platform/forms/Controls.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StdCtrlsScrollBar.h"
#include "ui/foundation/gxControlsTracking.h"
#include "ui/foundation/kxCoreClasses.h"

class TgxControl;
class TgxCanvas;

enum TgxMouseWheelScrollingKind { mwskNone, mwskHorizontal, mwskVertical };

// Lines a wheel notch scrolls, or -1 for a page a notch: the system's setting by default. A procedure
// variable, so that a program or a test may answer for the system.
extern Integer (*gxGetWheelScrollLinesProc)();

// What a control wants of one bar: range, page, position, steps and whether to show or hide it.
class TgxScrollBarData : public TObject {
  KX_CLASS(TgxScrollBarData, TObject)
 public:
  virtual void Create() {}
  // IsValid: Min <= Max, PageSize < Max - Min + 1 and Position >= Min (a range one page covers fully is
  // not valid).
  void Validate();

  bool AllowHide() const { return FAllowHide; }
  void SetAllowHide(bool Value) { FAllowHide = Value; }
  bool AllowShow() const { return FAllowShow; }
  void SetAllowShow(bool Value) { FAllowShow = Value; }
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value) { FEnabled = Value; }
  bool IsValid() const { return FIsValid; }
  Integer LargeChange() const { return FLargeChange; }
  void SetLargeChange(Integer Value);
  Integer Max() const { return FMax; }
  void SetMax(Integer Value) { FMax = Value; }
  Integer Min() const { return FMin; }
  void SetMin(Integer Value) { FMin = Value; }
  Integer PageSize() const { return FPageSize; }
  void SetPageSize(Integer Value) { FPageSize = Value; }
  Integer Position() const { return FPosition; }
  void SetPosition(Integer Value) { FPosition = Value; }
  Integer SmallChange() const { return FSmallChange; }
  void SetSmallChange(Integer Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value) { FVisible = Value; }

 private:
  bool FAllowHide = false;
  bool FAllowShow = false;
  bool FEnabled = false;
  bool FIsValid = false;
  SmallInt FLargeChange = 1; // 1..32767
  Integer FMin = 0;
  Integer FMax = 0;
  Integer FPosition = 0;
  Integer FPageSize = 0;
  SmallInt FSmallChange = 1; // 1..32767
  bool FVisible = false;
};

// One main scroll bar of a control, windowed or painted.
class IgxControlScrollBar {
 public:
  virtual ~IgxControlScrollBar() = default;
  virtual void ApplyData() = 0;
  virtual TgxControl* GetControl() = 0;
  virtual TRect GetBoundsRect() = 0;
  virtual TgxScrollBarData* GetData() = 0;
  virtual bool GetEnabled() = 0;
  virtual Integer GetHeight() = 0;
  virtual TScrollBarKind GetKind() = 0;
  virtual Integer GetLargeChange() = 0;
  virtual Integer GetLeft() = 0;
  virtual Integer GetMax() = 0;
  virtual Integer GetMin() = 0;
  virtual Integer GetPageSize() = 0;
  virtual Integer GetPosition() = 0;
  virtual Integer GetSmallChange() = 0;
  virtual Integer GetTop() = 0;
  virtual bool GetUnlimitedTracking() = 0;
  virtual bool GetVisible() = 0;
  virtual Integer GetWidth() = 0;
  virtual void SetBoundsRect(const TRect& Value) = 0;
  virtual void SetEnabled(bool Value) = 0;
  virtual void SetHeight(Integer Value) = 0;
  virtual void SetKind(TScrollBarKind Value) = 0;
  virtual void SetLargeChange(Integer Value) = 0;
  virtual void SetLeft(Integer Value) = 0;
  virtual void SetMax(Integer Value) = 0;
  virtual void SetMin(Integer Value) = 0;
  virtual void SetPageSize(Integer Value) = 0;
  virtual void SetPosition(Integer Value) = 0;
  virtual void SetScrollParams(Integer AMin, Integer AMax, Integer APosition, Integer APageSize,
                               bool ARedraw = true) = 0;
  virtual void SetSmallChange(Integer Value) = 0;
  virtual void SetTop(Integer Value) = 0;
  virtual void SetUnlimitedTracking(bool Value) = 0;
  virtual void SetVisible(bool Value) = 0;
  virtual void SetWidth(Integer Value) = 0;
};

// A control's two main bars and its size grip (the objects are owned, the bars reached through
// IgxControlScrollBar).
class TgxControlCustomScrollBars : public TgxIUnknownObject {
  KX_ABSTRACT_CLASS(TgxControlCustomScrollBars, TgxIUnknownObject)
 public:
  virtual void ApplyData();
  virtual void BringInternalControlsToFront() {}
  virtual bool CheckSize(TScrollBarKind) { return false; }
  virtual void CheckSizeGripVisible(bool AVisible) = 0;
  virtual TObject* CreateScrollBar(TScrollBarKind AKind) = 0;
  virtual void CreateScrollBars();
  virtual TObject* CreateSizeGrip() = 0;
  virtual void DestroyScrollBars();
  virtual void DoScroll(TObject* Sender, TScrollCode AScrollCode, Integer& AScrollPos);
  virtual IgxControlScrollBar* GetScrollBar(TScrollBarKind AKind);
  virtual void InitScrollBars() {}
  virtual bool IsInternalControl(TControl*) { return false; }
  virtual bool IsScrollBarVisible(TScrollBarKind AKind);
  virtual bool IsSizeGripArea(const TPoint&) { return false; }
  virtual void SetInternalControlsBounds() {}
  virtual void UpdateInternalControlsState() {}
  virtual void Create(TgxControl* AOwner);
  virtual void Invalidate() {}
  virtual void DrawSizeGrip(TgxCanvas*) {}
  void Destroy() override;

  bool Calculating() const { return FCalculating; }
  void SetCalculating(bool Value) { FCalculating = Value; }
  TgxControl* Owner() const { return FOwner; }
  IgxControlScrollBar* HScrollBar() { return GetScrollBar(sbHorizontal); }
  IgxControlScrollBar* VScrollBar() { return GetScrollBar(sbVertical); }
  TObject* SizeGripObject() const { return FSizeGrip; }

 protected:
  bool FCalculating = false;
  TgxControl* FOwner = nullptr;
  TObject* FHScrollBar = nullptr;
  TObject* FSizeGrip = nullptr;
  TObject* FVScrollBar = nullptr;
};
