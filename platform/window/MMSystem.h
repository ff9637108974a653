// The multimedia library's sound call, as a stand-in: nothing is played; every call is recorded (the
// sound's name, or an empty one for a stop) so that a program's sounds can be checked.
#pragma once

#include <vector>

#include "platform/window/WinUser.h"

constexpr DWORD SND_ASYNC = 0x0001;
constexpr DWORD SND_NODEFAULT = 0x0002;
constexpr DWORD SND_NOWAIT = 0x2000;
constexpr DWORD SND_ALIAS = 0x00010000;

// A null sound stops the one playing. TRUE always.
BOOL PlaySoundW(LPCWSTR pszSound, HMODULE hmod, DWORD fdwSound);

// Our addition: the calls so far, oldest first, and clearing them.
struct KxPlayedSound {
  String Sound; // empty for a stop
  DWORD Flags = 0;
};
std::vector<KxPlayedSound> KxPlayedSounds();
void KxClearPlayedSounds();
