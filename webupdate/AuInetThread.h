// The worker thread of a threaded update run (TAutoUpdate::DoThreadUpdate). It runs DoUpdate and frees
// itself when it ends; the run's dialogs go to the UI thread through Synchronize, and the engine's
// ThreadDone runs there as the thread's termination handler.
#pragma once

#include "platform/runtime/Threads.h"

namespace webupdate {

class TAutoUpdate;

class TInetThread : public TThread {
  KX_CLASS(TInetThread, TThread)
 public:
  // Starts at once unless CreateSuspended.
  void Create(TAutoUpdate* AAutoUpdate, bool AInitPath, bool CreateSuspended = false);
  TAutoUpdate* AutoUpdate = nullptr;
  bool InitPath = true;

 protected:
  void Execute() override;
};

} // namespace webupdate
