// A thread that runs a given body, with its protected members opened up for tests.
#pragma once

#include <functional>
#include <utility>

#include "platform/runtime/Threads.h"

namespace kxtest {

class TBodyThread : public TThread {
  KX_CLASS(TBodyThread, TThread)
 public:
  using TBody = std::function<void(TBodyThread&)>;
  void Create(bool CreateSuspended, TBody Body) {
    FBody = std::move(Body);
    Inherited::Create(CreateSuspended);
  }
  // Raised from Destroy, after the thread has stopped.
  std::function<void()> OnDestroy;
  void Destroy() override {
    if (OnDestroy) OnDestroy();
    Inherited::Destroy();
  }
  using TThread::Queue;
  using TThread::SetReturnValue;
  using TThread::Synchronize;
  using TThread::Terminated;

 protected:
  void Execute() override { FBody(*this); }

 private:
  TBody FBody;
};

inline TBodyThread* StartBody(TBodyThread::TBody Body, bool Suspended = false) {
  return New<TBodyThread>(Suspended, std::move(Body));
}

} // namespace kxtest
