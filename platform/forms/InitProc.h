// The application's initialization procedure: a unit that must run when the program initializes its
// application installs itself here, keeping the one it found so that it can call it first and put it
// back at its shut-down. TApplication::Initialize runs it when set.
#pragma once

using TInitProc = void (*)();

// None at start.
extern TInitProc InitProc;
