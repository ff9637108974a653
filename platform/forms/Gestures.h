// Touch gestures as the controls see them: the interactive gestures and their options, the event that
// CM_GESTURE carries (lParam points to a TGestureEventInfo; the answer 1 says the control handled it), and
// the touch settings a control may have (TTouchManager), which it offers by implementing ITouchControl.
// A control without touch settings takes every gesture itself and passes none to its parent.
#pragma once

#include "platform/forms/Geometry.h"
#include "platform/runtime/Types.h"

enum TInteractiveGesture { igZoom, igPan, igRotate, igTwoFingerTap, igPressAndTap };
using TInteractiveGestures = TSet<TInteractiveGesture>;
enum TInteractiveGestureOption {
  igoPanSingleFingerHorizontal,
  igoPanSingleFingerVertical,
  igoPanInertia,
  igoPanGutter,
  igoParentPassthrough
};
using TInteractiveGestureOptions = TSet<TInteractiveGestureOption>;
enum TInteractiveGestureFlag { gfBegin, gfInertia, gfEnd };
using TInteractiveGestureFlags = TSet<TInteractiveGestureFlag>;

// Gesture ids of the event: the system's id + 256.
using TGestureID = Integer;
constexpr TGestureID igiFirst = 256;
constexpr TGestureID igiBegin = 257;
constexpr TGestureID igiEnd = 258;
constexpr TGestureID igiZoom = 259;
constexpr TGestureID igiPan = 260;
constexpr TGestureID igiRotate = 261;
constexpr TGestureID igiTwoFingerTap = 262;
constexpr TGestureID igiPressAndTap = 263;

struct TGestureEventInfo {
  TGestureID GestureID = 0;
  TPoint Location;                // in the receiving control's client coordinates
  TInteractiveGestureFlags Flags; // begin, inertia, end
  double Angle = 0;               // rotation, radians
  Integer Distance = 0;           // zoom, pan and two-finger tap
  TPoint InertiaVector;           // pan
  TPoint TapLocation;             // press and tap, client coordinates
};

class TTouchManager {
 public:
  const TInteractiveGestures& InteractiveGestures() const { return FInteractiveGestures; }
  void SetInteractiveGestures(const TInteractiveGestures& Value) { FInteractiveGestures = Value; }
  const TInteractiveGestureOptions& InteractiveGestureOptions() const { return FInteractiveGestureOptions; }
  void SetInteractiveGestureOptions(const TInteractiveGestureOptions& Value) {
    FInteractiveGestureOptions = Value;
  }

 private:
  TInteractiveGestures FInteractiveGestures;
  TInteractiveGestureOptions FInteractiveGestureOptions;
};

// Implemented by a control that has touch settings of its own.
class ITouchControl {
 public:
  virtual ~ITouchControl() = default;
  virtual TTouchManager& Touch() = 0;
};
