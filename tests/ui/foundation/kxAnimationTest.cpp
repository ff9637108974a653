/*
 * Checks the animation code in three layers: easing curves and effect routines against fixed
 * numbers, single transitions run to their end in one call, and the shared controller that steps
 * transitions on timer ticks. Time comes from a replaceable global clock, so positions can be
 * worked out in advance. A transition is built from its duration in milliseconds, effect, length
 * and mode, and joins the global controller at once. A test must therefore leave none behind: a
 * transition frees itself at its end, or the test frees it where FreeOnTerminate is off.
 */
#include "ui/foundation/kxAnimation.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/forms/Forms.h"
#include "platform/runtime/FakeClock.h"
#include "platform/window/KxHeadless.h"
#include "ui/foundation/gxClasses.h"
#include "ui/foundation/kxHooks.h"

namespace {

// ---------------------------------------------------------------------------------------------------
struct EaseCase {
  TkxAnimationTransitionEffect Effect;
  TkxAnimationTransitionEffectMode Mode;
  // Share of the time gone by, 0 to 1; one row goes past the end on purpose.
  double T;
  // May lie outside 0 to 1, since the back and elastic curves overshoot.
  double Expected;
};

// The modes derive from one curve f: in is f(t), out is 1 - f(1 - t), and in-out runs f at double
// speed over each half. Cubic at 0.25 in-out gives 0.5^3 / 2 = 0.0625, and at 0.8 gives 1 - 0.4^3
// / 2 = 0.968. The default curve is 1 - (1 - t)^6, so 0.5 gives 1 - 1/64 = 0.984375.
const EaseCase kEases[] = {
    {ateCubic, atmIn, 0.5, 0.125},          {ateCubic, atmOut, 0.5, 0.875},
    {ateCubic, atmInOut, 0.25, 0.0625},     {ateCubic, atmInOut, 0.8, 0.968},
    {ateQuadratic, atmOut, 0.25, 0.4375},   {ateQuartic, atmInOut, 0.25, 0.03125},
    {ateBack, atmIn, 0.25, -0.037408},      {ateBack, atmOut, 0.5, 1.025},
    {ateCircle, atmIn, 0.5, 0.133975},      {ateCircle, atmIn, 1.2, 1.0}, // t is limited to 1
    {ateElastic, atmIn, 0.8, -0.211801},    {ateElastic, atmOut, 0.25, 1.141249},
    {ateExponential, atmIn, 0.5, 0.029312}, {ateSine, atmIn, 0.25, 0.076120},
    {ateSine, atmInOut, 0.8, 0.904508},     {ateBounce, atmIn, 0.0, 0.0},
    {ateBounce, atmIn, 1.0, 1.0},           {ateBounce, atmIn, 0.25, 0.169580},
    {ateBounce, atmIn, 0.5, 0.440496},      {ateBounce, atmOut, 0.8, 0.800051},
    {ateLinear, atmIn, 0.5, 0.984375}, // effects without a function of their own take the default
    {ateTanh, atmOut, 0.8, 0.262144},       {ateCustom, atmInOut, 0.25, 0.492188},
};

TEST(Animation, EasingFunctions) {
  for (const EaseCase& c : kEases) {
    SCOPED_TRACE(testing::Message() << "effect " << c.Effect << " mode " << c.Mode << " t " << c.T);
    double t = TkxEaseHelper::Ease(c.Mode, TkxEaseHelper::GetFunction(c.Effect), c.T);
    EXPECT_NEAR(t, c.Expected, 1e-6);
    // The same curve reached through elapsed and total time; t = 1.2 becomes 1200000 of 1000000,
    // so the limit is tested here too.
    EXPECT_NEAR(TkxEaseHelper::Calculate(c.Mode, c.Effect, Int64(c.T * 1000000), 1000000), c.Expected, 1e-6);
  }
}

struct EffectCase {
  const char* Name;
  TkxAnimationTransitionEffectProc Proc;
  // Only their ratio counts: 1 of 2 is the middle of the run.
  Int64 Elapsed, Total;
  // The position at the end of the run; the routines scale their curve to it.
  Cardinal Length;
  Integer Expected;
};

const EffectCase kEffects[] = {
    {"linear truncates", kxLinearTransitionEffectProc, 1, 2, 255, 127},
    {"linear end", kxLinearTransitionEffectProc, 255000, 255000, 255, 255},
    {"accelerate-decelerate rounds", kxAccelerateDecelerateTransitionEffectProc, 1, 2, 100, 98},
    {"accelerate-decelerate half to even", kxAccelerateDecelerateTransitionEffectProc, 1, 2, 32, 32},
    {"tanh middle", kxTanhTransitionEffectProc, 1, 2, 100, 50},
    {"tanh start", kxTanhTransitionEffectProc, 0, 2, 100, 0},
    {"tanh end", kxTanhTransitionEffectProc, 2, 2, 100, 100},
    {"quadratic half to even, down", kxQuadraticTransitionEffectProc, 1, 2, 2, 0},
    {"quadratic half to even, up", kxQuadraticTransitionEffectProc, 1, 2, 6, 2},
    {"cubic", kxCubicTransitionEffectProc, 1, 2, 1000, 125},
    {"bounce", kxBounceTransitionEffectProc, 1, 1, 300, 300},
};

TEST(Animation, EffectRoutines) {
  auto* t = New<TkxAnimationTransition>(1u, ateLinear, 0u, atmIn); // gives the eased effects their mode
  t->SetFreeOnTerminate(false);
  for (const EffectCase& c : kEffects) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(c.Proc(t, c.Elapsed, c.Total, c.Length), c.Expected);
  }
  t->Free();
  EXPECT_EQ(kxMulDiv64(0xFFFFFFFFll, 10, 3), -3); // the low 32 bits, signed
  // The low 32 bits are 5, and 5 * 3 / 2 = 7.5 is cut to 7.
  EXPECT_EQ(kxMulDiv64(0x100000005ll, 3, 2), 7);
  // 1000 * (1 - 0.5^3) = 875.
  EXPECT_EQ(kxEaseTransitionEffect(atmOut, ateCubic, 1, 2, 1000), 875);
}

// ---------------------------------------------------------------------------------------------------
// A clock whose counter moves on by a fixed step at every reading, as time passes in a busy loop.
class TSteppingClock final : public IClock {
 public:
  // Installs itself as the global clock for its lifetime, so it is declared before the transition
  // that reads it.
  explicit TSteppingClock(Int64 AStepMicros) : FStep(AStepMicros) { SetClock(this); }
  ~TSteppingClock() override { SetClock(nullptr); }
  // Adds before returning, so no two readings are equal and a loop that polls the time gets to its
  // end without real waiting.
  Int64 MonotonicMicros() override { return FNow += FStep; }
  Int64 UnixMicros() override { return 0; }
  void SleepMicros(Int64) override {}
  // Does not block or move the time on; the condition is tested once.
  bool WaitFor(std::condition_variable&, std::unique_lock<std::mutex>&, Int64,
               const std::function<bool()>& Pred) override {
    return Pred();
  }

 private:
  Int64 FNow = 1000000;
  Int64 FStep;
};

// Records what a transition reports.
struct TRecorder {
  std::vector<Integer> Positions;
  Integer Terminated = 0;
  // The handlers keep a pointer to this recorder, so it must outlive the transition's run. A test
  // that sets OnAnimate afterwards replaces the recording of positions but keeps the count of
  // ends.
  void Attach(TkxAnimationTransition* T) {
    T->OnAnimate = [this](TkxAnimationTransition*, Integer& APosition, bool&) {
      Positions.push_back(APosition);
    };
    T->OnTerminate = [this](TObject*) { ++Terminated; };
  }
};

TEST(Animation, ImmediateTransitionRunsToItsEnd) {
  TSteppingClock clock(1000); // 1 ms per reading
  Integer before = kxAnimationController()->GetCount();
  auto* t = New<TkxAnimationTransition>(255u, ateLinear, 255u, atmIn);
  EXPECT_TRUE(t->Suspended());
  EXPECT_EQ(kxAnimationController()->GetCount(), before + 1);
  TRecorder rec;
  rec.Attach(t);
  t->ImmediateAnimation(); // frees the transition
  EXPECT_EQ(kxAnimationController()->GetCount(), before);
  // Length and duration are both 255, so a 1 ms step moves the position by about one; the bound
  // leaves room for extra clock readings.
  ASSERT_GE(rec.Positions.size(), 200u);
  EXPECT_EQ(rec.Positions.front(), 1);
  for (std::size_t i = 1; i < rec.Positions.size(); ++i)
    EXPECT_LT(rec.Positions[i - 1], rec.Positions[i]);
  EXPECT_EQ(rec.Positions.back(), 255);
  EXPECT_EQ(rec.Terminated, 1);
}

TEST(Animation, EventsOnlyWhenThePositionChanges) {
  TSteppingClock clock(100); // ten readings per position of a 255 ms transition of length 255
  auto* t = New<TkxAnimationTransition>(255u, ateLinear, 255u, atmIn);
  TRecorder rec;
  rec.Attach(t);
  t->ImmediateAnimation();
  // Every step at 0 reports (nine of them), then each new position once: 1 ... 255.
  EXPECT_EQ(rec.Positions.size(), 264u);
  EXPECT_EQ(rec.Terminated, 1);
}

TEST(Animation, HandlerThatFinishesEndsAtOnce) {
  TSteppingClock clock(1000);
  auto* t = New<TkxAnimationTransition>(1000u, ateCubic, 500u, atmOut);
  TRecorder rec;
  rec.Attach(t);
  Integer afterCalls = 0;
  t->OnAnimate = [&](TkxAnimationTransition*, Integer& APosition, bool& AFinished) {
    rec.Positions.push_back(APosition);
    // Cubic out has covered 500 * (1 - 0.992^3) = 11.9 after 8 ms, so the run is cut short there
    // instead of taking its 1000 ms.
    if (APosition > 10) AFinished = true;
  };
  t->OnAfterAnimate = [&](TkxAnimationTransition*, Integer&, bool&) { ++afterCalls; };
  // Keeps the object alive after its end, so its state can be read below.
  t->SetFreeOnTerminate(false);
  t->ImmediateAnimation();
  EXPECT_TRUE(t->Finished());
  // Finishing early still jumps to the full length and reports it.
  EXPECT_EQ(t->Position(), 500);
  EXPECT_LT(rec.Positions.size(), 20u);
  EXPECT_EQ(rec.Positions.back(), 500);
  EXPECT_EQ(rec.Terminated, 1); // the interrupted step does not report the end again
  // One of the reported positions has no OnAfterAnimate call to match it.
  EXPECT_EQ(afterCalls, static_cast<Integer>(rec.Positions.size()) - 1);
  t->Free();
}

TEST(Animation, HandlerThatClearsTheEndRestarts) {
  TSteppingClock clock(1000);
  auto* t = New<TkxAnimationTransition>(50u, ateLinear, 50u, atmIn);
  TRecorder rec;
  rec.Attach(t);
  bool restarted = false;
  t->OnAnimate = [&](TkxAnimationTransition*, Integer& APosition, bool& AFinished) {
    rec.Positions.push_back(APosition);
    // AFinished arrives already set at the natural end. The flag lets the handler clear it just
    // once; clearing it at each end would restart the run for ever.
    if (AFinished && !restarted) {
      restarted = true;
      AFinished = false;
    }
  };
  t->ImmediateAnimation();
  ASSERT_TRUE(restarted);
  std::size_t firstEnd = 0;
  while (rec.Positions[firstEnd] != 50)
    ++firstEnd;
  EXPECT_EQ(rec.Positions[firstEnd + 1], 1); // started again from the beginning
  EXPECT_EQ(rec.Positions.back(), 50);
  EXPECT_EQ(rec.Terminated, 1);
}

// ---------------------------------------------------------------------------------------------------
class TListener : public IkxAnimationListener {
 public:
  // One log for all three notifications, so the tests can check their order.
  std::vector<std::string> Calls;
  void BeforeAnimation(TkxAnimationController*) override { Calls.push_back("before"); }
  void AfterAnimation(TkxAnimationController*) override { Calls.push_back("after"); }
  // Heard whenever a transition is freed while the listener is registered, by the controller or by
  // hand.
  void DestroyAnimation(TkxAnimationTransition*) override { Calls.push_back("destroy"); }
};

class AnimationController : public ::testing::Test {
 protected:
  void SetUp() override {
    FClock.SetMonotonicMicros(5000000);
    SetClock(&FClock);
    kxAnimationController()->AddListener(&FListener);
  }
  // The controller and the clock pointer are global and outlive the fixture, so both must let go
  // of its members before these are destroyed.
  void TearDown() override {
    kxAnimationController()->RemoveListener(&FListener);
    SetClock(nullptr);
  }
  TFakeClock FClock;
  TListener FListener;
};

TEST_F(AnimationController, TickStepsRunningTransitionsAndFreesFinishedOnes) {
  TkxAnimationController* controller = kxAnimationController();
  auto* suspended = New<TkxAnimationTransition>(100u, ateLinear, 100u, atmIn);
  suspended->SetFreeOnTerminate(false);
  auto* running = New<TkxAnimationTransition>(100u, ateLinear, 100u, atmIn);
  TRecorder rec;
  rec.Attach(running);
  running->SetSuspended(false); // starts its time
  FClock.Advance(40);
  // Calls the tick directly, without the timer; with 100 ms for a length of 100 the position
  // equals the running time in milliseconds.
  controller->TimerHandler(nullptr);
  EXPECT_EQ(running->Position(), 40);
  EXPECT_EQ(suspended->Position(), 0);
  EXPECT_FALSE(running->PositionChanged()); // cleared after the tick
  EXPECT_EQ(FListener.Calls, (std::vector<std::string>{"before", "after"}));

  running->SetSuspended(true); // the paused time does not count
  FClock.Advance(500);
  running->SetSuspended(false);
  FClock.Advance(20);
  controller->TimerHandler(nullptr);
  // 40 + 20 ms of running time; the 500 ms pause is left out.
  EXPECT_EQ(running->Position(), 60);

  FListener.Calls.clear();
  FClock.Advance(40);
  Integer count = controller->GetCount();
  controller->TimerHandler(nullptr); // the running one ends and frees itself
  EXPECT_EQ(rec.Positions.back(), 100);
  EXPECT_EQ(rec.Terminated, 1);
  EXPECT_EQ(controller->GetCount(), count - 1);
  // The finished transition is freed inside the tick, between the two notifications.
  EXPECT_EQ(FListener.Calls, (std::vector<std::string>{"before", "destroy", "after"}));
  suspended->Free();
}

TEST_F(AnimationController, ListenersHearTheEndOfATickThatRaised) {
  auto* t = New<TkxAnimationTransition>(100u, ateLinear, 100u, atmIn);
  t->SetFreeOnTerminate(false);
  t->OnAnimate = [](TkxAnimationTransition*, Integer&, bool&) { throw std::runtime_error("handler"); };
  t->SetSuspended(false);
  FClock.Advance(10);
  // The handler's exception leaves the tick, yet the closing notification is still sent and the
  // transition is not freed.
  EXPECT_THROW(kxAnimationController()->TimerHandler(nullptr), std::runtime_error);
  EXPECT_EQ(FListener.Calls, (std::vector<std::string>{"before", "after"}));
  t->Free();
  EXPECT_EQ(FListener.Calls.back(), "destroy");
}

TEST_F(AnimationController, OwnOneMillisecondTimerStepsTransitionsOnceEnabled) {
  TgxTimer* timer = kxAnimationController()->Timer();
  ASSERT_NE(timer, nullptr);
  EXPECT_FALSE(timer->Enabled());
  EXPECT_EQ(timer->Interval(), 1u);
  auto* t = New<TkxAnimationTransition>(100u, ateLinear, 100u, atmIn);
  t->SetFreeOnTerminate(false);
  t->SetSuspended(false);
  FClock.Advance(5);
  KxHeadlessProcessMessages();
  EXPECT_EQ(t->Position(), 0); // nothing runs while the timer is off
  EXPECT_TRUE(FListener.Calls.empty());

  // The window timers tick at most every 10 ms, as the system's do.
  timer->SetEnabled(true);
  for (Integer tick = 0; tick < 3; ++tick) {
    FClock.Advance(10);
    KxHeadlessProcessMessages();
  }
  // The timer belongs to the global controller, so it must not stay on for later tests.
  timer->SetEnabled(false);
  // Time counts from the end of the suspension, not from the timer's start: 5 ms before it and
  // three ticks of 10.
  EXPECT_EQ(t->Position(), 35);
  EXPECT_EQ(FListener.Calls,
            (std::vector<std::string>{"before", "after", "before", "after", "before", "after"}));
  t->Free();
}

TEST_F(AnimationController, FailureOfATimerTickReachesTheApplication) {
  ASSERT_NE(Application, nullptr);
  const auto SavedHandler = kxApplicationExceptionHandler;
  // Cleared so that the failure goes to the application's OnException; both handlers are global
  // and are put back below.
  kxApplicationExceptionHandler = nullptr;
  const TExceptionEvent Saved = Application->OnException;
  std::vector<String> reports;
  Application->OnException = [&](TObject*, Exception& E) { reports.push_back(E.Message()); };
  auto* t = New<TkxAnimationTransition>(100u, ateLinear, 100u, atmIn);
  t->SetFreeOnTerminate(false);
  t->OnAnimate = [](TkxAnimationTransition*, Integer&, bool&) { throw Exception("step failed"); };
  t->SetSuspended(false);
  kxAnimationController()->Timer()->SetEnabled(true);
  FClock.Advance(10);
  KxHeadlessProcessMessages();
  // Switched off before the handlers return, as the transition would throw again at a further
  // tick.
  kxAnimationController()->Timer()->SetEnabled(false);
  // The handler refers to the local list of reports, so it must be gone before the list is.
  Application->OnException = Saved;
  kxApplicationExceptionHandler = SavedHandler;
  EXPECT_EQ(reports, std::vector<String>{u"step failed"});
  EXPECT_EQ(FListener.Calls, (std::vector<std::string>{"before", "after"}));
  t->Free();
}

// Refuses to run beside any other transition.
class TExclusiveTransition : public TkxAnimationTransition {
  KX_CLASS(TExclusiveTransition, TkxAnimationTransition)
 public:
  bool IsCompatible(TkxAnimationTransition*) override { return false; }
};

TEST_F(AnimationController, IncompatibleTransitionFinishesTheOthers) {
  auto* first = New<TExclusiveTransition>(100u, ateLinear, 80u, atmIn);
  // Without this, finishing would free the object that the checks below read.
  first->SetFreeOnTerminate(false);
  TRecorder rec;
  rec.Attach(first);
  // Building the second transition is enough to finish the first, though neither was started and
  // no time passes. The first ends at its own length, 80, and reports its end once.
  auto* second = New<TkxAnimationTransition>(100u, ateLinear, 100u, atmIn);
  second->SetFreeOnTerminate(false);
  EXPECT_TRUE(first->Finished());
  EXPECT_EQ(first->Position(), 80);
  EXPECT_EQ(rec.Terminated, 1);
  EXPECT_FALSE(second->Finished());
  second->Free();
  first->Free();
}

} // namespace
