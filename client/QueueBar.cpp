// The bar model: bars, their history and the list with its totals; "<QUEUELINE>" and "<Q>".
#include "client/QueueBar.h"

#include "client/ClientState.h"
#include "client/WallboardForm.h"

namespace dorvex {

THisRec* TQueueHisList::Add() {
  FList.push_back(std::make_unique<THisRec>());
  return FList.back().get();
}

Integer TQueueHisList::MaxValue() const {
  return 0;
}

TQueueRecList::~TQueueRecList() {
  Clear();
}
void TQueueRecList::Create() {}
void TQueueRecList::Clear() {}
TQueueRec* TQueueRecList::Add() {
  return nullptr;
}
void TQueueRecList::Delete(Integer) {}
TQueueRec* TQueueRecList::GetQueueWithID(Integer) const {
  return nullptr;
}
void TQueueRecList::Sort() {}
void TQueueRecList::ResetCounters() {}
void TQueueRecList::UpdateTotals() {}
void TQueueRecList::FreeBar(TQueueRec*) {}

Integer TQueueRec::AvailableCount() const {
  return 0;
}

void TWallboardForm::LoadQueueLine(const String&) {}
void TWallboardForm::SetValues(const String&) {}
void TWallboardForm::CreateToTalBar() {}

} // namespace dorvex
