// Touch gestures of the custom-drawn controls. Every control owns a gesture helper that decodes the
// window's gesture messages, routes each gesture to the control (or windowless child control) under the
// finger as CM_GESTURE, tracks a pan with over-pan feedback and inertia, and converts between physical
// and logical points. The system's gesture functions are bound by name and are optional: without them
// gestures are neither configured nor converted.
#pragma once

#include <vector>

#include "platform/forms/Forms.h"
#include "platform/forms/Gestures.h"

// The control that owns a gesture helper.
class IkxGestureOwner {
 public:
  virtual ~IkxGestureOwner() = default;
  // The object under the point (client coordinates) that should take the gesture.
  virtual TObject* GetGestureClient(const TPoint& APoint) = 0;
  virtual HWND GetGestureClientHandle() = 0;
  virtual bool IsGestureTarget(HWND AWnd) = 0;
  virtual TPoint ScreenToClient(const TPoint& APoint) = 0;
};

// What a gesture scrolls.
class IkxGestureClient {
 public:
  virtual ~IkxGestureClient() = default;
  virtual bool AllowGesture(TGestureID AGestureId) = 0;
  virtual bool AllowPan(TScrollBarKind AScrollKind) = 0;
  virtual void BeginGestureScroll(const TPoint& APos) = 0;
  virtual void EndGestureScroll() = 0;
  virtual void GestureScroll(Integer ADeltaX, Integer ADeltaY) = 0;
  virtual Integer GetPanOptions() = 0;
  virtual bool IsPanArea(const TPoint& APoint) = 0;
  virtual bool NeedPanningFeedback(TScrollBarKind AScrollKind) = 0;
};

class IkxZoomClient {
 public:
  virtual ~IkxZoomClient() = default;
  virtual void Zoom(Integer ADelta, bool& AHandled) = 0;
};

class IkxRotateClient {
 public:
  virtual ~IkxRotateClient() = default;
  virtual void Rotate(double AAngle, bool& AHandled) = 0;
};

struct TkxGestureConfig {
  std::uint32_t dwID;
  std::uint32_t dwWant;
  std::uint32_t dwBlock;
};

// GID_PAN, GID_ZOOM, GID_ROTATE, GID_TWOFINGERTAP, GID_PRESSANDTAP.
extern const Integer kxSupportedGestureIDs[5];
// The pan option flag of each interactive gesture option that is a pan option (0 for the others).
extern const Integer kxTouchInteractiveGestureOptionToPanOption[igoParentPassthrough + 1];

TInteractiveGesture GetInteractiveGestureByGestureID(Integer AId);
TInteractiveGestureOption GetInteractiveGestureOptionByPanOptionID(Integer AId);
TInteractiveGestureOptions GetInteractiveGestureOptionsByPanOptions(Integer APanOptions);
Integer GetPanOptionsByInteractiveGestureOptions(const TInteractiveGestureOptions& AOptions);

bool kxSetGestureConfig(HWND AWnd, const std::vector<TkxGestureConfig>& AConfigs);
// Blocks every gesture on the window and answers the gesture-notify message with 1.
bool kxLockGestures(HWND AWnd, TMessage& AMessage);
bool kxPhysicalToLogicalPoint(HWND AWnd, TPoint& APoint);
bool kxIsProcessDPIAware();

class TkxGestureHelper : public TObject {
  KX_CLASS(TkxGestureHelper, TObject)
 public:
  virtual void Create(IkxGestureOwner* AOwner);
  void Destroy() override;

  // True when the helper consumed the message.
  virtual bool HandleMessage(TMessage& Message);
  // The control was asked for its gesture options.
  void CheckGestureOptions(TInteractiveGestures& AGestures, TInteractiveGestureOptions& AOptions);
  // The control's handling of CM_GESTURE.
  void DoGesture(const TGestureEventInfo& AEventInfo, bool& AHandled);
  // Adds the delta to the over-pan when the client wants feedback and the new position is at an end.
  void CheckOverpan(TScrollBarKind AScrollKind, Integer ANewPos, Integer AMinPos, Integer AMaxPos,
                    Integer ADeltaX, Integer ADeltaY);

  HWND Handle() { return GetHandle(); }
  bool IsPanning() const { return FIsPanning; }
  const TPoint& OverPan() const { return FOverPan; }

  // The pan, zoom and rotation steps (locations in client coordinates); each answers handled.
  bool Pan(const TPoint& ALocation, bool ABegin, bool AInertia, bool AEnd);
  bool Zoom(Integer ADistance, bool ABegin, bool AEnd);
  bool Rotate(bool ABegin, bool AEnd, double AAngle);

 protected:
  virtual bool AllowGesture(TGestureID AGestureId);
  virtual bool AllowPan(TScrollBarKind AScrollKind);
  virtual HWND GetHandle();
  virtual Integer GetPanOptions();
  virtual bool IsGestureTarget(HWND AWnd);
  virtual bool IsPanArea(const TPoint& APoint);
  virtual bool NeedPanningFeedback(TScrollBarKind AScrollKind);
  virtual TPoint ScreenToClient(const TPoint& APoint);

 private:
  friend void kxGesturesHookProc(Integer ACode, WPARAM wParam, LPARAM lParam, LRESULT& AHookResult);
  IkxGestureClient* NotifyClient();
  TPoint GetTouchStartPoint();
  bool Gesture(TMessage& Message);
  void GestureNotify(TMessage& Message);
  void BeginGestureScroll();
  void EndGestureScroll();
  void CheckOverpanned(TScrollBarKind AKind, Integer& ADelta);
  void DoOverpan(TScrollBarKind AKind, Integer ADelta);
  bool NeedFeedback();

  bool FIsInertia = false;
  IkxGestureClient* FGestureClient = nullptr;
  TObject* FGestureNotifyClient = nullptr;
  IkxGestureOwner* FGestureOwner = nullptr;
  bool FIsPanning = false;
  Integer FLastDistance = 0;
  TPoint FPanPoint;
  TPoint FOverPan;
  TControl* FNotifyTouchControl = nullptr;
  TControl* FTouchControl = nullptr;
};

// The desktop DPI the pan scaling divides by: the user's "AppliedDPI" window metric when it is set and
// not 0, else the current DPI.
Integer kxReadDesktopCurrentDPI();
// Binds the functions and reads the desktop DPI; run once on first use. The hook that notes where gestures
// are announced is in place while at least one helper lives; the shut-down removes it.
void kxGesturesInitialize();
void kxGesturesFinalize();
