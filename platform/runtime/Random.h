// The runtime's pseudo-random numbers: one seed for the process, set to repeat a sequence.
#pragma once

#include "platform/runtime/Types.h"

// The seed the next number is drawn from (0 at start, so a program that never seeds repeats itself).
Integer RandSeed();
void SetRandSeed(Integer ASeed);
// Seeds from the clock.
void Randomize();
// A number in 0 .. ARange - 1 (0 when ARange is 0 or less); each call moves the seed on by one step of
// a linear congruential sequence modulo 2^32 (factor 134775813, increment 1) and scales its new value
// to the range, so the high bits of the seed decide.
Integer Random(Integer ARange);
