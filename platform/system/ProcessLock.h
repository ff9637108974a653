// A lock that one process at a time holds, named by a file under the path root's "locks" folder.
//
// It is taken at once or not at all (no waiting), and held until it is released, the object goes or the
// process ends, however it ends: the kernel lets go of it then. Programs started meanwhile do not inherit
// it. Two processes that try at the same moment: exactly one gets it.
#pragma once

#include "platform/runtime/Types.h"

enum TProcessLockResult {
  plAcquired,   // this process holds it now
  plHeld,       // another holder has it
  plUnavailable // the lock file cannot be made or opened (a read-only root): nobody can tell
};

class TProcessLock {
 public:
  TProcessLock() = default;
  ~TProcessLock() { Release(); }
  TProcessLock(const TProcessLock&) = delete;
  TProcessLock& operator=(const TProcessLock&) = delete;

  // Takes the lock of Name (letters, digits, '-', '_' and '.'), when this object does not hold one.
  TProcessLockResult TryAcquire(const String& Name);
  void Release();
  bool Held() const { return FFile >= 0; }
  // The lock file of Name.
  static String FileName(const String& Name);

 private:
  int FFile = -1;
};
