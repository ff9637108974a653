// Waiting in tests without sleeping for a set time.
//
// WaitUntil is for what another thread or a child process brings about: it checks the condition again
// and again and returns as soon as it holds. Its patience is real time, a guard so that a broken build
// fails instead of hanging, never a measure of speed.
//
// AdvanceUntil is for code that waits on the fake clock: whenever a thread is blocked on the clock it
// moves the clock on by one step, until the condition holds.
#pragma once

#include <chrono>
#include <functional>

#include "platform/runtime/Types.h"

class TFakeClock;

namespace kxtest {

// The longest real time a test waits for another thread or process.
inline constexpr std::chrono::seconds kPatience{30};

// True as soon as Pred holds; false when it still does not after Patience. Between checks the caller
// gives up the processor, and after the first millisecond pauses one millisecond, so that a long wait
// leaves the processor to the thread or process it waits for.
bool WaitUntil(const std::function<bool()>& Pred, std::chrono::milliseconds Patience = kPatience);

// Moves Clock on by StepMs each time a thread is blocked on it, until Pred holds; true then, false when
// the clock has moved LimitMs without it (or after kPatience of real time).
bool AdvanceUntil(TFakeClock& Clock, const std::function<bool()>& Pred, Int64 StepMs, Int64 LimitMs);

} // namespace kxtest
