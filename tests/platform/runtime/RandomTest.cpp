// The seeded pseudo-random numbers: a seed repeats its sequence, every call moves the seed on.
#include <gtest/gtest.h>

#include "platform/runtime/Random.h"

namespace {

// Expected values worked out with a separate script of the recurrence seed := seed * 134775813 + 1
// (mod 2^32), number := seed * range div 2^32.
TEST(Random, ASeedRepeatsItsSequence) {
  const Integer kFrom1234[] = {72, 84, 31, 0, 30, 11, 70, 84};
  for (int Round = 0; Round < 2; ++Round) {
    SetRandSeed(1234);
    for (Integer Expected : kFrom1234)
      EXPECT_EQ(Random(100), Expected);
  }
  SetRandSeed(0);
  EXPECT_EQ(Random(100), 0);
  EXPECT_EQ(Random(100), 3);
  EXPECT_EQ(Random(100), 86);
  EXPECT_EQ(static_cast<Cardinal>(RandSeed()), 3698175007u);
}

TEST(Random, EveryCallStepsTheSeedAndStaysInRange) {
  SetRandSeed(1234);
  EXPECT_EQ(Random(0), 0);
  EXPECT_EQ(static_cast<Cardinal>(RandSeed()), 3104595995u); // stepped though the range was empty
  EXPECT_EQ(Random(0x7FFFFFFF), 1808918083);
  for (int I = 0; I < 1000; ++I) {
    EXPECT_EQ(Random(1), 0);
    EXPECT_EQ(Random(-3), 0);
    const Integer N = Random(3);
    EXPECT_TRUE(N >= 0 && N < 3) << N;
  }
}

} // namespace
