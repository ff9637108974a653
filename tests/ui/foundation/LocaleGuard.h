// Sets the calling thread's locale for one test and restores it afterwards.
#pragma once

#include "platform/runtime/WinNls.h"

class TLocaleGuard {
 public:
  explicit TLocaleGuard(LCID ALocale) : FOld(GetThreadLocale()) { SetThreadLocale(ALocale); }
  ~TLocaleGuard() { SetThreadLocale(FOld); }
  TLocaleGuard(const TLocaleGuard&) = delete;
  TLocaleGuard& operator=(const TLocaleGuard&) = delete;

 private:
  LCID FOld;
};
