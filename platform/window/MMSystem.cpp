// The sound stand-in.
#include "platform/window/MMSystem.h"

#include <deque>
#include <mutex>

namespace {

std::mutex& SoundsLock() {
  static std::mutex M;
  return M;
}

std::deque<KxPlayedSound>& Sounds() {
  static std::deque<KxPlayedSound> L;
  return L;
}

} // namespace

BOOL PlaySoundW(LPCWSTR pszSound, HMODULE, DWORD fdwSound) {
  std::lock_guard<std::mutex> Guard(SoundsLock());
  // Only the latest are kept: a program showing menus for days plays a sound for each.
  if (Sounds().size() == kKxPlayedSoundsKept) Sounds().pop_front();
  Sounds().push_back({pszSound ? String(pszSound) : String(), fdwSound});
  return TRUE;
}

std::vector<KxPlayedSound> KxPlayedSounds() {
  std::lock_guard<std::mutex> Guard(SoundsLock());
  return std::vector<KxPlayedSound>(Sounds().begin(), Sounds().end());
}

void KxClearPlayedSounds() {
  std::lock_guard<std::mutex> Guard(SoundsLock());
  Sounds().clear();
}
