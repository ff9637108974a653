#include "client/MessageThread.h"

namespace dorvex {

void TMessageThread::Create(const TMessageEvent& AOnMessage) {
  FOnMessage = AOnMessage;
  Inherited::Create(true);
}

void TMessageThread::Destroy() {
  Inherited::Destroy();
}

void TMessageThread::AddMessage(const String& Text) {
  std::lock_guard<std::mutex> g(FLock);
  FMessageList.push_back(Text);
}

Integer TMessageThread::Count() {
  std::lock_guard<std::mutex> g(FLock);
  return static_cast<Integer>(FMessageList.size());
}

void TMessageThread::Stop() {
  Terminate();
}

void TMessageThread::Execute() {}

void TMessageThread::ProcessMessage() {}

} // namespace dorvex
