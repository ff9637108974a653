// Which kind of clock is in force (see Clock.h).
#pragma once

// The clock in force is the real one: its time passes by itself, so a wait outside the clock (a poll on
// a socket) may run its whole time-out at once.
bool RealClockInForce();
