// Animation transitions: an integer position moves from 0 to a length over a time in milliseconds,
// shaped by an easing effect, and every step is reported through events. Time is read from the
// high-resolution counter of the runtime's clock. Every transition belongs to the one animation
// controller, whose tick tries them all.
#pragma once

#include <functional>
#include <vector>

#include "platform/runtime/Lists.h"
#include "platform/runtime/Strings.h"

enum TkxAnimationTransitionEffect {
  ateLinear = 0,
  ateAccelerateDecelerate,
  ateCubic,
  ateTanh,
  ateBack,
  ateBounce,
  ateCircle,
  ateElastic,
  ateExponential,
  ateSine,
  ateQuadratic,
  ateQuartic,
  ateCustom
};
enum TkxAnimationTransitionEffectMode { atmIn = 0, atmOut, atmInOut };

class TkxAnimationTransition;
class TkxAnimationController;
class TgxTimer;

// The position after AElapsed of ATotal counter ticks.
using TkxAnimationTransitionEffectProc = Integer (*)(TkxAnimationTransition* ATransition, Int64 AElapsed,
                                                     Int64 ATotal, Cardinal ALength);
// The position and the finished flag may be changed by the handler.
using TkxAnimationEvent =
    std::function<void(TkxAnimationTransition* Sender, Integer& APosition, bool& AFinished)>;

// The counter (the millisecond tick count when it cannot be read), and milliseconds in its ticks.
Int64 kxGetExactTickCount();
Int64 kxTimeToTickCount(Cardinal ATime);
// The low 32 bits of AValue (signed) times ANumerator, divided by ADenominator in floating point, truncated.
Int64 kxMulDiv64(Int64 AValue, Int64 ANumerator, Int64 ADenominator);

Integer kxLinearTransitionEffectProc(TkxAnimationTransition* ATransition, Int64 AElapsed, Int64 ATotal,
                                     Cardinal ALength);
Integer kxAccelerateDecelerateTransitionEffectProc(TkxAnimationTransition* ATransition, Int64 AElapsed,
                                                   Int64 ATotal, Cardinal ALength);
Integer kxTanhTransitionEffectProc(TkxAnimationTransition* ATransition, Int64 AElapsed, Int64 ATotal,
                                   Cardinal ALength);
// The eased effects: kxEaseTransitionEffect in the transition's mode.
extern const TkxAnimationTransitionEffectProc kxCubicTransitionEffectProc;
extern const TkxAnimationTransitionEffectProc kxBackTransitionEffectProc;
extern const TkxAnimationTransitionEffectProc kxBounceTransitionEffectProc;
extern const TkxAnimationTransitionEffectProc kxCircleTransitionEffectProc;
extern const TkxAnimationTransitionEffectProc kxElasticTransitionEffectProc;
extern const TkxAnimationTransitionEffectProc kxExponentialTransitionEffectProc;
extern const TkxAnimationTransitionEffectProc kxSineTransitionEffectProc;
extern const TkxAnimationTransitionEffectProc kxQuadraticTransitionEffectProc;
extern const TkxAnimationTransitionEffectProc kxQuarticTransitionEffectProc;
// TkxEaseHelper::Calculate times ALength, rounded half to even.
Integer kxEaseTransitionEffect(TkxAnimationTransitionEffectMode AMode, TkxAnimationTransitionEffect AEffect,
                               Int64 AElapsed, Int64 ATotal, Cardinal ALength);

// Easing functions of the normalized time t (0 to 1).
class TkxEaseHelper : public TObject {
  KX_CLASS(TkxEaseHelper, TObject)
 public:
  using TkxEaseFunction = double (*)(double t);

  static double Calculate(TkxAnimationTransitionEffectMode AMode, TkxAnimationTransitionEffect AEffect,
                          Int64 AElapsed, Int64 ATotal);
  static double Ease(TkxAnimationTransitionEffectMode AMode, TkxEaseFunction AFunction, double t);
  // The effect's function; DefaultEasing for an effect without one of its own.
  static TkxEaseFunction GetFunction(TkxAnimationTransitionEffect AEffect);
  static double GetNormalizedTime(Int64 AElapsed, Int64 ATotal);

  static double DefaultEasing(double t);
  static double BackEasing(double t);
  static double BounceEasing(double t);
  static double CircleEasing(double t);
  static double CubicEasing(double t);
  static double ElasticEasing(double t);
  static double ExponentialEasing(double t);
  static double QuadraticEasing(double t);
  static double QuarticEasing(double t);
  static double SineEasing(double t);
};

// ---------------------------------------------------------------------------------------------------
class TkxAnimationTransition : public TObject {
  KX_CLASS(TkxAnimationTransition, TObject)
 public:
  // Made suspended, freed when it terminates, and entered in the animation controller.
  virtual void Create(Cardinal ATime, TkxAnimationTransitionEffect ATransitionEffect, Cardinal ALength,
                      TkxAnimationTransitionEffectMode ATransitionEffectMode);
  void Destroy() override;

  virtual bool IsCompatible(TkxAnimationTransition* AAnimation);
  virtual void RefreshAnimatedObject() {}

  // Runs the whole transition inside the call, then frees it when it is to free itself on termination.
  void ImmediateAnimation();
  // One step of the controller's tick; a finished transition that frees itself on termination does so.
  void TryAnimate();
  void Animate();
  void SetFinished(bool AValue);
  // Starts the time, or resumes it keeping the part already elapsed.
  void InitializeTime();

  bool Finished() const { return FFinished; }
  bool Suspended() const { return FLockCount > 0; }
  // Suspending counts; the last resume starts or resumes the time.
  void SetSuspended(bool AValue);
  Integer Position() const { return FPosition; }
  bool PositionChanged() const { return FPositionChanged; }
  void SetPositionChanged(bool AValue) { FPositionChanged = AValue; }
  bool FreeOnTerminate() const { return FFreeOnTerminate; }
  void SetFreeOnTerminate(bool AValue) { FFreeOnTerminate = AValue; }
  TObject* Info() const { return FInfo; }
  void SetInfo(TObject* AValue); // owned
  Cardinal Length() const { return FLength; }
  Cardinal Time() const { return FTime; }
  Cardinal TimerInterval() const { return FTimerInterval; }
  void SetTimerInterval(Cardinal AValue) { FTimerInterval = AValue; }
  TkxAnimationTransitionEffect TransitionEffect() const { return FTransitionEffect; }
  TkxAnimationTransitionEffectMode TransitionEffectMode() const { return FTransitionEffectMode; }

  TkxAnimationEvent OnAfterAnimate;
  TkxAnimationEvent OnAnimate;
  TkxAnimationEvent OnBeforeAnimate;
  TNotifyEvent OnTerminate;

 protected:
  virtual void InitializeTransitionEffectProc();
  virtual void DoAfterAnimate();
  virtual void DoAnimate();
  virtual void DoBeforeAnimate();

 private:
  Int64 FCurrent = 0;
  Int64 FFinish = 0;
  bool FFinished = false;
  bool FFreeOnTerminate = false;
  TObject* FInfo = nullptr;
  Cardinal FLength = 0;
  Integer FLockCount = 0;
  Integer FPosition = 0;
  bool FPositionChanged = false;
  Int64 FStart = 0;
  Cardinal FTime = 0;
  Cardinal FTimerInterval = 0;
  TkxAnimationTransitionEffect FTransitionEffect = ateLinear;
  TkxAnimationTransitionEffectProc FTransitionEffectProc = nullptr;
  TkxAnimationTransitionEffectMode FTransitionEffectMode = atmIn;
  // Counts the steps, so that a step whose handler ran a newer step ends there.
  Cardinal FStep = 0;
};

class IkxAnimationListener {
 public:
  virtual ~IkxAnimationListener() = default;
  virtual void BeforeAnimation(TkxAnimationController* Sender) = 0;
  virtual void AfterAnimation(TkxAnimationController* Sender) = 0;
  virtual void DestroyAnimation(TkxAnimationTransition* AAnimation) = 0;
};

// Owns the transitions. Its tick (TimerHandler) runs from its own timer at 1 ms, made disabled; nothing
// in this system switches it on: transitions run immediately.
class TkxAnimationController : public TObject {
  KX_CLASS(TkxAnimationController, TObject)
 public:
  virtual void TimerHandler(TObject* Sender);
  virtual void Create();
  void Destroy() override;

  // Finishes every transition that is not compatible with the new one, then appends it.
  void Add(TkxAnimationTransition* ATransition);
  // Tells the listeners; the transition leaves the list without being freed.
  void Remove(TkxAnimationTransition* ATransition);
  Integer GetCount() const { return FAnimations->Count(); }
  TkxAnimationTransition* GetAnimation(Integer AIndex) const {
    return static_cast<TkxAnimationTransition*>(FAnimations->Items(AIndex));
  }
  void AddListener(IkxAnimationListener* AListener);
  void RemoveListener(IkxAnimationListener* AListener);
  TgxTimer* Timer() const { return FTimer; }

 private:
  TObjectList* FAnimations = nullptr;
  TgxTimer* FTimer = nullptr;
  std::vector<IkxAnimationListener*> FListenerList;
};

// The one controller, made on first use; none once the unit has shut down.
TkxAnimationController* kxAnimationController();
