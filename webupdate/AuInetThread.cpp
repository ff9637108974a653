#include "webupdate/AuInetThread.h"

#include "webupdate/AutoUpdate.h"

namespace webupdate {

void TInetThread::Create(TAutoUpdate* AAutoUpdate, bool AInitPath, bool CreateSuspended) {
  Inherited::Create(CreateSuspended);
  AutoUpdate = AAutoUpdate;
  InitPath = AInitPath;
  SetFreeOnTerminate(true);
  // Runs on the UI thread once Execute has returned.
  OnTerminate = [Au = AAutoUpdate](TObject*) { Au->ThreadDone(); };
}

void TInetThread::Execute() {
  try {
    AutoUpdate->DoUpdate(InitPath);
  } catch (const Exception& E) {
    // No one would see an exception of a thread that frees itself; the log says why the run ended.
    AutoUpdate->AddToLog(u"Threaded update ended: " + E.Message());
  }
}

} // namespace webupdate
