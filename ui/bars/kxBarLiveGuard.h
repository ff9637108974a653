// A weak link on an object held for a scope: code that sends messages or runs events can ask afterwards
// whether the object it works on still exists.
#pragma once

#include "ui/foundation/gxClasses.h"

class TkxBarLiveGuard {
 public:
  explicit TkxBarLiveGuard(TObject* AObject) : FLink(gxAddObjectLink(AObject)) {}
  ~TkxBarLiveGuard() { gxRemoveObjectLink(FLink); }
  TkxBarLiveGuard(const TkxBarLiveGuard&) = delete;
  TkxBarLiveGuard& operator=(const TkxBarLiveGuard&) = delete;
  bool Alive() const { return FLink && FLink->Ref; }

 private:
  TgxObjectLink* FLink;
};
