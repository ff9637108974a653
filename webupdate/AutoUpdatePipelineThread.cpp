// The threaded update run and the hand-over of its questions and dialogs to the UI thread.
#include "platform/forms/Forms.h"
#include "platform/runtime/Threads.h"
#include "webupdate/AuInetThread.h"
#include "webupdate/AutoUpdate.h"

namespace webupdate {

void TAutoUpdate::RunOnUIThread(const std::function<void()>& Method) {
  if (GetCurrentThreadId() == MainThreadID)
    Method();
  else
    TThread::Synchronize(nullptr, Method);
}

bool TAutoUpdate::Ask(const String& Text) {
  bool answer = false;
  RunOnUIThread([&] {
    if (!FDestroying) answer = AskYesNo(Text);
  });
  return answer;
}

void TAutoUpdate::Inform(const String& Text) {
  RunOnUIThread([&] {
    if (!FDestroying) ShowInfo(Text);
  });
}

Integer TAutoUpdate::RunDialog(TForm* Dialog) {
  return Dialog->ShowModal();
}

void TAutoUpdate::DoThreadUpdate(bool InitPath) {
  if (FThreaded) {
    AddToLog(u"A threaded update is running already");
    return;
  }
  FThreaded = true;
  // Cleared here rather than on the thread, so that a cancel right after the start is kept.
  FCancelled = false;
  New<TInetThread>(this, InitPath);
}

void TAutoUpdate::ThreadDone() {
  if (!FDestroying && OnThreadUpdateDone()) OnThreadUpdateDone()(this);
  FThreaded = false;
  DoStatus(960, String(), 0, 0);
  if (FDestroying || !AppNeedsRestart()) return;
  DoStatus(961, String(), 0, 0);
  DoRestart();
}

void TAutoUpdate::BeforeDestruction() {
  if (FThreaded && GetCurrentThreadId() == MainThreadID) {
    // The thread still uses the engine: it is cancelled, its questions are answered No, and its end is
    // waited for (ThreadDone clears the flag on this thread).
    FDestroying = true;
    Cancel();
    while (FThreaded)
      CheckSynchronize(-1);
  }
  Inherited::BeforeDestruction();
}

} // namespace webupdate
