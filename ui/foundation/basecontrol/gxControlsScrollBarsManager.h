// Painted scroll bars of a control (bars without a window of their own, drawn inside the control) and
// the manager every control owns for them: it routes the control's mouse messages to its bars, tracks
// the bar under the mouse, holds the mouse capture while a bar is dragged and paints the bars as part
// of the control's painting.
#pragma once

#include "platform/runtime/Lists.h"
#include "ui/foundation/basecontrol/gxControlsScrollBars.h"
#include "ui/foundation/basecontrol/gxScrollBar.h"
#include "ui/foundation/gxControlsTracking.h"

class TgxControl;
class TgxControlScrollBarsManager;

// A painted bar; its owner interface is the control it lies in.
class TgxControlScrollBarHelper : public TgxScrollBarHelper, public IgxControlScrollBar {
  KX_CLASS(TgxControlScrollBarHelper, TgxScrollBarHelper)
 public:
  void Create(IgxScrollBarOwner* AOwner) override;
  void Destroy() override;
  // Nothing while the control shows a frozen picture; otherwise paints at once into a window DC.
  void Repaint() override;

  // IgxControlScrollBar
  void ApplyData() override;
  TgxControl* GetControl() override;
  TRect GetBoundsRect() override { return BoundsRect(); }
  TgxScrollBarData* GetData() override { return FData; }
  bool GetEnabled() override { return TgxScrollBarHelper::Enabled(); }
  Integer GetHeight() override { return BoundsRect().Height(); }
  TScrollBarKind GetKind() override { return TgxScrollBarHelper::Kind(); }
  Integer GetLargeChange() override { return TgxScrollBarHelper::LargeChange(); }
  Integer GetLeft() override { return BoundsRect().Left; }
  Integer GetMax() override { return TgxScrollBarHelper::Max(); }
  Integer GetMin() override { return TgxScrollBarHelper::Min(); }
  Integer GetPageSize() override { return TgxScrollBarHelper::PageSize(); }
  Integer GetPosition() override { return TgxScrollBarHelper::Position(); }
  Integer GetSmallChange() override { return TgxScrollBarHelper::SmallChange(); }
  Integer GetTop() override { return BoundsRect().Top; }
  bool GetUnlimitedTracking() override { return TgxScrollBarHelper::UnlimitedTracking(); }
  bool GetVisible() override { return TgxScrollBarHelper::Visible(); }
  Integer GetWidth() override { return BoundsRect().Width(); }
  void SetBoundsRect(const TRect& Value) override { TgxScrollBarHelper::SetBoundsRect(Value); }
  void SetEnabled(bool Value) override { TgxScrollBarHelper::SetEnabled(Value); }
  // Moves the right or bottom edge.
  void SetHeight(Integer Value) override;
  void SetKind(TScrollBarKind Value) override { TgxScrollBarHelper::SetKind(Value); }
  void SetLargeChange(Integer Value) override;
  // Moves the rectangle, keeping its size.
  void SetLeft(Integer Value) override;
  void SetMax(Integer Value) override { TgxScrollBarHelper::SetMax(Value); }
  void SetMin(Integer Value) override { TgxScrollBarHelper::SetMin(Value); }
  void SetPageSize(Integer Value) override { TgxScrollBarHelper::SetPageSize(Value); }
  void SetPosition(Integer Value) override { TgxScrollBarHelper::SetPosition(Value); }
  void SetScrollParams(Integer AMin, Integer AMax, Integer APosition, Integer APageSize,
                       bool ARedraw = true) override {
    TgxScrollBarHelper::SetScrollParams(AMin, AMax, APosition, APageSize, ARedraw);
  }
  void SetSmallChange(Integer Value) override;
  void SetTop(Integer Value) override;
  void SetUnlimitedTracking(bool Value) override { TgxScrollBarHelper::SetUnlimitedTracking(Value); }
  void SetVisible(bool Value) override { TgxScrollBarHelper::SetVisible(Value); }
  void SetWidth(Integer Value) override;

 private:
  TgxScrollBarData* FData = nullptr;
};

class TgxControlScrollBarsManager : public TgxIUnknownObject,
                                    public IgxMouseTrackingCaller2,
                                    public IgxMouseTrackingCaller3 {
  KX_CLASS(TgxControlScrollBarsManager, TgxIUnknownObject)
 public:
  virtual bool ProcessMouseDown(TMouseButton AButton, TShiftState AShift, Integer X, Integer Y);
  virtual bool ProcessMouseMove(TShiftState AShift, Integer X, Integer Y);
  virtual bool ProcessMouseUp(TMouseButton AButton, TShiftState AShift, Integer X, Integer Y);
  virtual void Create(TgxControl* AOwner);
  // Called before the control handles a message itself; true ends the message there.
  virtual bool HandleMessage(TMessage& Message);
  // A visible registered bar contains P (client coordinates).
  virtual bool IsScrollBarsArea(const TPoint& P);
  // Every visible bar whose rectangle is visible on the canvas paints itself.
  virtual void Paint(TgxCanvas* ACanvas);
  void Destroy() override;

  void RegisterScrollBar(TgxControlScrollBarHelper* AScrollBar);
  void UnRegisterScrollBar(TgxControlScrollBarHelper* AScrollBar);

  TgxControlScrollBarHelper* HotScrollBar() const { return FHotScrollBar; }
  bool IsCapture() const { return FIsCapture; }
  TgxTimer* CheckCaptureTimer() const { return FCheckCaptureTimer; }
  TgxControl* Owner() const { return FOwner; }
  TList* ScrollBars() const { return FScrollBars; }

  // Mouse tracking
  void MouseLeave() override;
  bool PtInCaller(const TPoint& P) override;
  bool IsCaptureMouse() override { return FIsCapture; }

 protected:
  void SetHotScrollBar(TgxControlScrollBarHelper* AValue);
  void SetCapture(bool AValue);
  void CheckCaptureTimerHandler(TObject* Sender);
  // The mouse position of a message in client coordinates (the cursor's on controls wider or taller
  // than 32768 pixels, whose positions do not fit the message).
  TPoint GetMousePos(const TMessage& Message);

 private:
  TgxTimer* FCheckCaptureTimer = nullptr;
  bool FInCheckCaptureTick = false;
  bool FIsCapture = false;
  TgxControlScrollBarHelper* FHotScrollBar = nullptr;
  TgxControl* FOwner = nullptr;
  TList* FScrollBars = nullptr;
};
