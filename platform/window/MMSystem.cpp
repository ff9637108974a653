// The sound stand-in.
#include "platform/window/MMSystem.h"

#include <mutex>

namespace {

std::mutex& SoundsLock() {
  static std::mutex M;
  return M;
}

std::vector<KxPlayedSound>& Sounds() {
  static std::vector<KxPlayedSound> L;
  return L;
}

} // namespace

BOOL PlaySoundW(LPCWSTR pszSound, HMODULE, DWORD fdwSound) {
  std::lock_guard<std::mutex> Guard(SoundsLock());
  Sounds().push_back({pszSound ? String(pszSound) : String(), fdwSound});
  return TRUE;
}

std::vector<KxPlayedSound> KxPlayedSounds() {
  std::lock_guard<std::mutex> Guard(SoundsLock());
  return Sounds();
}

void KxClearPlayedSounds() {
  std::lock_guard<std::mutex> Guard(SoundsLock());
  Sounds().clear();
}
