/*
 * Draws pseudo-random numbers from one atomic 32-bit seed shared by the process, stepping it by
 * compare-and-swap so that concurrent draws each take their own step.
 */
#include "platform/runtime/Random.h"

#include <atomic>

#include "platform/runtime/Clock.h"

namespace {
std::atomic<Cardinal> g_seed{0};

Cardinal NextSeed(Cardinal ASeed) {
  return ASeed * 134775813u + 1u;
}
} // namespace

Integer RandSeed() {
  return static_cast<Integer>(g_seed.load());
}

void SetRandSeed(Integer ASeed) {
  g_seed.store(static_cast<Cardinal>(ASeed));
}

void Randomize() {
  g_seed.store(static_cast<Cardinal>(Clock().UnixMicros()));
}

Integer Random(Integer ARange) {
  Cardinal Old = g_seed.load(), New = NextSeed(Old);
  while (!g_seed.compare_exchange_weak(Old, New))
    New = NextSeed(Old);
  if (ARange <= 0) return 0;
  // Taking the high half scales without a division: New 0x80000000 with ARange 10 gives 5.
  return static_cast<Integer>((static_cast<UInt64>(New) * static_cast<Cardinal>(ARange)) >> 32);
}
