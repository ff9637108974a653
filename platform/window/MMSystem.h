// The multimedia library's sound call, as a stand-in: nothing is played; the latest calls are recorded
// (the sound's name, or an empty one for a stop) so that a program's sounds can be checked.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/window/WinUser.h"

constexpr DWORD SND_ASYNC = 0x0001;
constexpr DWORD SND_NODEFAULT = 0x0002;
constexpr DWORD SND_NOWAIT = 0x2000;
constexpr DWORD SND_ALIAS = 0x00010000;

// A null sound stops the one playing. TRUE always.
BOOL PlaySoundW(LPCWSTR pszSound, HMODULE hmod, DWORD fdwSound);

// Our addition: the latest calls (at most kKxPlayedSoundsKept), oldest first, and clearing them.
struct KxPlayedSound {
  String Sound; // empty for a stop
  DWORD Flags = 0;
};
inline constexpr std::size_t kKxPlayedSoundsKept = 256;
std::vector<KxPlayedSound> KxPlayedSounds();
void KxClearPlayedSounds();
