/*
 * Moves integer positions along easing curves and tells handlers about the steps. A new transition
 * enters the shared controller with one lock held, so handlers can be attached before the last
 * SetSuspended(false) fixes its start and finish ticks. Animate turns elapsed ticks into a
 * position through the effect procedure picked at creation, then runs the before, animate and
 * after handlers in that order. It is driven by the controller's TimerHandler through TryAnimate,
 * or by the loop in ImmediateAnimation.
 */
#include "ui/foundation/kxAnimation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/runtime/Clock.h"
#include "platform/runtime/Finally.h"
#include "platform/runtime/SysUtils.h"
#include "ui/foundation/gxClasses.h"

namespace {

TkxAnimationController* FAnimationController = nullptr;
// Once set, kxAnimationController returns null instead of building a second controller while the
// program shuts down.
bool FAnimationControllerFreed = false;

struct TAnimationFinalization {
  ~TAnimationFinalization() {
    FAnimationControllerFreed = true;
    // The reference goes first, so that the transitions freed with the controller leave no list.
    FreeAndNil(FAnimationController);
  }
} AnimationFinalization;

// Binds the effect at compile time to fit the plain function pointer type. The mode is read from
// ATransition, which must not be null here.
template <TkxAnimationTransitionEffect AEffect>
Integer EaseProc(TkxAnimationTransition* ATransition, Int64 AElapsed, Int64 ATotal, Cardinal ALength) {
  return kxEaseTransitionEffect(ATransition->TransitionEffectMode(), AEffect, AElapsed, ATotal, ALength);
}

} // namespace

TkxAnimationController* kxAnimationController() {
  if (!FAnimationController && !FAnimationControllerFreed)
    FAnimationController = New<TkxAnimationController>();
  return FAnimationController;
}

Int64 kxGetExactTickCount() {
  Int64 count;
  if (QueryPerformanceCounter(count)) return count;
  return static_cast<Int64>(GetTickCount());
}

Int64 kxTimeToTickCount(Cardinal ATime) {
  Int64 frequency;
  if (QueryPerformanceFrequency(frequency) && frequency > 0)
    return static_cast<Int64>(ATime) * frequency / 1000;
  return ATime;
}

Int64 kxMulDiv64(Int64 AValue, Int64 ANumerator, Int64 ADenominator) {
  Int64 product =
      static_cast<Int64>(static_cast<std::int32_t>(static_cast<std::uint32_t>(AValue))) * ANumerator;
  return Trunc(static_cast<Extended>(product) / static_cast<Extended>(ADenominator));
}

// ---------------------------------------------------------------------------------------------------
// Effect routines

Integer kxLinearTransitionEffectProc(TkxAnimationTransition*, Int64 AElapsed, Int64 ATotal,
                                     Cardinal ALength) {
  return static_cast<Integer>(kxMulDiv64(ALength, AElapsed, ATotal));
}

// The curve starts fast and only slows down: at half the time DefaultEasing gives 1 - 1/64, so a
// length of 100 already stands at 98.
Integer kxAccelerateDecelerateTransitionEffectProc(TkxAnimationTransition*, Int64 AElapsed, Int64 ATotal,
                                                   Cardinal ALength) {
  double t = TkxEaseHelper::GetNormalizedTime(AElapsed, ATotal);
  return static_cast<Integer>(Round(ALength * TkxEaseHelper::DefaultEasing(t)));
}

Integer kxTanhTransitionEffectProc(TkxAnimationTransition*, Int64 AElapsed, Int64 ATotal, Cardinal ALength) {
  double t = TkxEaseHelper::GetNormalizedTime(AElapsed, ATotal);
  return static_cast<Integer>(
      Trunc(ALength * (std::tanh(6 * t - 3) + std::tanh(3.0)) / (2 * std::tanh(3.0)) + 0.5));
}

const TkxAnimationTransitionEffectProc kxCubicTransitionEffectProc = EaseProc<ateCubic>;
const TkxAnimationTransitionEffectProc kxBackTransitionEffectProc = EaseProc<ateBack>;
const TkxAnimationTransitionEffectProc kxBounceTransitionEffectProc = EaseProc<ateBounce>;
const TkxAnimationTransitionEffectProc kxCircleTransitionEffectProc = EaseProc<ateCircle>;
const TkxAnimationTransitionEffectProc kxElasticTransitionEffectProc = EaseProc<ateElastic>;
const TkxAnimationTransitionEffectProc kxExponentialTransitionEffectProc = EaseProc<ateExponential>;
const TkxAnimationTransitionEffectProc kxSineTransitionEffectProc = EaseProc<ateSine>;
const TkxAnimationTransitionEffectProc kxQuadraticTransitionEffectProc = EaseProc<ateQuadratic>;
const TkxAnimationTransitionEffectProc kxQuarticTransitionEffectProc = EaseProc<ateQuartic>;

Integer kxEaseTransitionEffect(TkxAnimationTransitionEffectMode AMode, TkxAnimationTransitionEffect AEffect,
                               Int64 AElapsed, Int64 ATotal, Cardinal ALength) {
  // The result can leave the range 0 to ALength: ateBack with atmIn gives -0.025 at half time,
  // which is -5 for a length of 200.
  return static_cast<Integer>(Round(TkxEaseHelper::Calculate(AMode, AEffect, AElapsed, ATotal) * ALength));
}

// ---------------------------------------------------------------------------------------------------
// TkxEaseHelper

double TkxEaseHelper::Calculate(TkxAnimationTransitionEffectMode AMode, TkxAnimationTransitionEffect AEffect,
                                Int64 AElapsed, Int64 ATotal) {
  return Ease(AMode, GetFunction(AEffect), GetNormalizedTime(AElapsed, ATotal));
}

// The functions are ease-in shapes, and the other modes mirror them, relying on f(0) = 0 and f(1)
// = 1. Cubic at t = 0.25 gives 0.016 for atmIn, 0.578 for atmOut and 0.0625 for atmInOut.
double TkxEaseHelper::Ease(TkxAnimationTransitionEffectMode AMode, TkxEaseFunction AFunction, double t) {
  switch (AMode) {
  case atmOut:
    return 1 - AFunction(1 - t);
  case atmInOut:
    return t < 0.5 ? AFunction(2 * t) * 0.5 : (1 - AFunction((1 - t) * 2)) * 0.5 + 0.5;
  default:
    return AFunction(t);
  }
}

TkxEaseHelper::TkxEaseFunction TkxEaseHelper::GetFunction(TkxAnimationTransitionEffect AEffect) {
  switch (AEffect) {
  case ateCubic:
    return CubicEasing;
  case ateBack:
    return BackEasing;
  case ateBounce:
    return BounceEasing;
  case ateCircle:
    return CircleEasing;
  case ateElastic:
    return ElasticEasing;
  case ateExponential:
    return ExponentialEasing;
  case ateSine:
    return SineEasing;
  case ateQuadratic:
    return QuadraticEasing;
  case ateQuartic:
    return QuarticEasing;
  default:
    return DefaultEasing;
  }
}

double TkxEaseHelper::GetNormalizedTime(Int64 AElapsed, Int64 ATotal) {
  return static_cast<double>(AElapsed) / static_cast<double>(ATotal);
}

double TkxEaseHelper::DefaultEasing(double t) {
  return 1 - std::pow(t - 1, 6);
}

double TkxEaseHelper::BackEasing(double t) {
  return t * t * t - 0.3 * t * std::sin(std::numbers::pi * t);
}

// Joins parabolic arcs whose widths grow fivefold: 1, 5, 25 and the first half of 125, 93.5 units
// in all. Their peaks are 0.008, 0.04, 0.2 and 1; the last arc is cut at its top so that t = 1
// gives 1.
double TkxEaseHelper::BounceEasing(double t) {
  constexpr double kBounces = 3, kBounciness = 5;
  const double total =
      (1 - std::pow(kBounciness, kBounces)) / (1 - kBounciness) + 0.5 * std::pow(kBounciness, kBounces);
  // Index of the arc holding t, found by inverting the sum of the widths: for t = 0.2, log base 5
  // of 75.8 is 2.69, so n = 2.
  const double n = std::floor(std::log(1 - t * total * (1 - kBounciness)) / std::log(kBounciness));
  const double start = (1 - std::pow(kBounciness, n)) / ((1 - kBounciness) * total);
  const double end = (1 - std::pow(kBounciness, n + 1)) / ((1 - kBounciness) * total);
  const double middle = t - (start + end) / 2;
  const double radius = (end - start) / 2;
  return -std::pow(1 / kBounciness, kBounces - n) / (radius * radius) * (middle - radius) * (middle + radius);
}

double TkxEaseHelper::CircleEasing(double t) {
  // A t above 1 would make the square root's argument negative and give NaN.
  t = std::clamp(t, 0.0, 1.0);
  return 1 - std::sqrt(1 - t * t);
}

double TkxEaseHelper::CubicEasing(double t) {
  return t * t * t;
}

double TkxEaseHelper::ElasticEasing(double t) {
  return std::sin(4.5 * std::numbers::pi * t) * (std::exp(7.5 * t) - 1) / (std::exp(7.5) - 1);
}

double TkxEaseHelper::ExponentialEasing(double t) {
  return (std::exp(7 * t) - 1) / (std::exp(7.0) - 1);
}

double TkxEaseHelper::QuadraticEasing(double t) {
  return t * t;
}

double TkxEaseHelper::QuarticEasing(double t) {
  return t * t * t * t;
}

double TkxEaseHelper::SineEasing(double t) {
  return 1 - std::sin((1 - t) * std::numbers::pi / 2);
}

// ---------------------------------------------------------------------------------------------------
// TkxAnimationTransition

void TkxAnimationTransition::Create(Cardinal ATime, TkxAnimationTransitionEffect ATransitionEffect,
                                    Cardinal ALength,
                                    TkxAnimationTransitionEffectMode ATransitionEffectMode) {
  Inherited::Create();
  FTime = ATime;
  FTransitionEffect = ATransitionEffect;
  FLength = ALength;
  FTransitionEffectMode = ATransitionEffectMode;
  InitializeTransitionEffectProc();
  FLockCount = 1;
  FFreeOnTerminate = true;
  // Comes last because Add passes this transition to IsCompatible of the others and may run their
  // handlers, so its fields must be set.
  if (TkxAnimationController* controller = kxAnimationController()) controller->Add(this);
}

void TkxAnimationTransition::Destroy() {
  // Reads the variable directly, since kxAnimationController could build a controller just to
  // remove from it.
  if (FAnimationController) FAnimationController->Remove(this);
  FreeAndNil(FInfo);
  Inherited::Destroy();
}

void TkxAnimationTransition::InitializeTransitionEffectProc() {
  switch (FTransitionEffect) {
  case ateAccelerateDecelerate:
    FTransitionEffectProc = kxAccelerateDecelerateTransitionEffectProc;
    break;
  case ateTanh:
    FTransitionEffectProc = kxTanhTransitionEffectProc;
    break;
  case ateCubic:
    FTransitionEffectProc = kxCubicTransitionEffectProc;
    break;
  case ateBack:
    FTransitionEffectProc = kxBackTransitionEffectProc;
    break;
  case ateBounce:
    FTransitionEffectProc = kxBounceTransitionEffectProc;
    break;
  case ateCircle:
    FTransitionEffectProc = kxCircleTransitionEffectProc;
    break;
  case ateElastic:
    FTransitionEffectProc = kxElasticTransitionEffectProc;
    break;
  case ateExponential:
    FTransitionEffectProc = kxExponentialTransitionEffectProc;
    break;
  case ateSine:
    FTransitionEffectProc = kxSineTransitionEffectProc;
    break;
  case ateQuadratic:
    FTransitionEffectProc = kxQuadraticTransitionEffectProc;
    break;
  case ateQuartic:
    FTransitionEffectProc = kxQuarticTransitionEffectProc;
    break;
  default:
    FTransitionEffectProc = kxLinearTransitionEffectProc;
    break;
  }
}

bool TkxAnimationTransition::IsCompatible(TkxAnimationTransition*) {
  return true;
}

void TkxAnimationTransition::SetInfo(TObject* AValue) {
  if (FInfo != AValue) FreeObject(FInfo);
  FInfo = AValue;
}

void TkxAnimationTransition::SetSuspended(bool AValue) {
  if (AValue) {
    ++FLockCount;
  } else if (FLockCount > 0 && --FLockCount == 0) {
    InitializeTime();
  }
}

// A zero FCurrent means no step has run yet. Otherwise the start moves so that the elapsed part
// stays: start 1000, last step 1400 and now 5000 give a start of 4600, and a duration of 1000 then
// ends at 5600.
void TkxAnimationTransition::InitializeTime() {
  Int64 now = kxGetExactTickCount();
  if (FCurrent == 0) {
    FStart = now;
  } else {
    FStart = now - (FCurrent - FStart);
    FCurrent = now;
  }
  FFinish = FStart + kxTimeToTickCount(FTime);
}

void TkxAnimationTransition::Animate() {
  FCurrent = std::min(kxGetExactTickCount(), FFinish);
  FFinished = FFinished || FCurrent >= FFinish;
  // At the end the position is exactly FLength, whatever the curve rounds to. A duration of zero
  // also ends here, so the effect procedure is not called with a zero total.
  Integer position = FFinished ? static_cast<Integer>(FLength)
                               : FTransitionEffectProc(this, FCurrent - FStart, FFinish - FStart, FLength);
  // Unchanged positions are not reported, except zero and the finishing step.
  if (position == FPosition && FPosition != 0 && !FFinished) return;
  FPositionChanged = true;
  FPosition = position;
  // A handler that finishes or restarts the transition runs a newer step, which reports everything;
  // this one then ends.
  Cardinal step = ++FStep;
  // Handlers must not free the transition, because FStep is read after they return.
  DoBeforeAnimate();
  if (step != FStep) return;
  DoAnimate();
  if (step != FStep) return;
  DoAfterAnimate();
}

void TkxAnimationTransition::DoBeforeAnimate() {
  if (!OnBeforeAnimate) return;
  // The handler gets a copy, so that a changed flag goes through SetFinished and its nested step.
  bool finished = FFinished;
  OnBeforeAnimate(this, FPosition, finished);
  SetFinished(finished);
}

void TkxAnimationTransition::DoAnimate() {
  if (!OnAnimate) return;
  bool finished = FFinished;
  OnAnimate(this, FPosition, finished);
  SetFinished(finished);
}

void TkxAnimationTransition::DoAfterAnimate() {
  // FFinished itself is passed here, so a handler that clears it holds back OnTerminate, with no
  // nested step.
  if (OnAfterAnimate) OnAfterAnimate(this, FPosition, FFinished);
  if (FFinished && OnTerminate) OnTerminate(this);
}

// Equal values return at once, which ends the recursion through Animate. Finishing early jumps to
// FLength; clearing the flag restarts with the full duration.
void TkxAnimationTransition::SetFinished(bool AValue) {
  if (FFinished == AValue) return;
  FCurrent = FFinish;
  FFinished = AValue;
  if (!AValue) {
    FCurrent = 0;
    InitializeTime();
  }
  Animate();
}

void TkxAnimationTransition::TryAnimate() {
  if (Suspended()) return;
  // A transition already finished, for instance by Add, gets no second report, since SetFinished
  // returns at once.
  if (FFinished || kxGetExactTickCount() >= FFinish)
    SetFinished(true);
  else
    Animate();
  if (FFinished && FFreeOnTerminate) Free();
}

// The lock count is not checked, so a transition fresh from Create runs without being resumed. The
// loop holds the calling thread for the whole duration.
void TkxAnimationTransition::ImmediateAnimation() {
  // Without this a new transition's finish tick is still zero and the first step would end it.
  InitializeTime();
  do
    Animate();
  while (!FFinished);
  if (FFreeOnTerminate) Free();
}

// ---------------------------------------------------------------------------------------------------
// TkxAnimationController

void TkxAnimationController::Create() {
  Inherited::Create();
  FAnimations = New<TObjectList>(true);
  FTimer = gxCreateTimer(1, false, [this](TObject* Sender) { TimerHandler(Sender); });
}

void TkxAnimationController::Destroy() {
  // The timer goes first so that no tick finds the list gone.
  FreeAndNil(FTimer);
  FreeAndNil(FAnimations);
  Inherited::Destroy();
}

void TkxAnimationController::Add(TkxAnimationTransition* ATransition) {
  // Transitions finished here are not freed by this loop; they stay listed for a later TryAnimate
  // to free.
  for (Integer i = 0; i < GetCount(); ++i)
    if (!GetAnimation(i)->IsCompatible(ATransition)) GetAnimation(i)->SetFinished(true);
  FAnimations->Add(ATransition);
}

void TkxAnimationController::Remove(TkxAnimationTransition* ATransition) {
  for (IkxAnimationListener* listener : std::vector<IkxAnimationListener*>(FListenerList))
    listener->DestroyAnimation(ATransition);
  // Extract, because deleting from the owning list would free a transition that is already being
  // destroyed.
  FAnimations->Extract(ATransition);
}

void TkxAnimationController::AddListener(IkxAnimationListener* AListener) {
  if (std::find(FListenerList.begin(), FListenerList.end(), AListener) == FListenerList.end())
    FListenerList.push_back(AListener);
}

void TkxAnimationController::RemoveListener(IkxAnimationListener* AListener) {
  FListenerList.erase(std::remove(FListenerList.begin(), FListenerList.end(), AListener),
                      FListenerList.end());
}

void TkxAnimationController::TimerHandler(TObject*) {
  // One copy serves both rounds, so the listeners told before are also told after; they must live
  // until the tick ends.
  std::vector<IkxAnimationListener*> listeners(FListenerList);
  for (IkxAnimationListener* listener : listeners)
    listener->BeforeAnimation(this);
  {
    // Runs AfterAnimation even when a handler throws.
    auto Cleanup = Finally([&] {
      for (IkxAnimationListener* listener : listeners)
        listener->AfterAnimation(this);
    });
    // Goes backwards because TryAnimate may free the transition and so take it off the list. The
    // index check covers handlers that remove several: if five entries shrink to two at index 4,
    // indexes 3 and 2 are skipped.
    for (Integer i = GetCount() - 1; i >= 0; --i)
      if (i < GetCount()) GetAnimation(i)->TryAnimate();
  }
  // Cleared after AfterAnimation, so that listeners can still ask which positions changed in this
  // tick.
  for (Integer i = 0; i < GetCount(); ++i)
    GetAnimation(i)->SetPositionChanged(false);
}
