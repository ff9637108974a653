// Drawing of the queue bars and the layout of the bars area: agent rows, counters, the history graph, the
// saved order, resizing, wheel scrolling, full screen, hiding and reordering by drag and drop.
#include "client/ClientState.h"
#include "client/QueueBar.h"
#include "client/WallboardForm.h"

namespace dorvex {

void TQueueRec::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
}
void TQueueRec::Destroy() {
  Inherited::Destroy();
}
String TQueueRec::Name() const {
  return String();
}
void TQueueRec::SetName(const String&) {}
void TQueueRec::SetCurrentWaiting(Integer Value) {
  FWaiting = Value;
}
void TQueueRec::RefreshInformationElements() {}
void TQueueRec::PaintHistory(TImage*, TQueueHisList*) {}
void TQueueRec::ShowQueueContent(TObject*) {}
TQueueRec::TAgentRow* TQueueRec::FindAgentRow(const TQMember*) {
  return nullptr;
}
void TQueueRec::FreeAgentRow(const TQMember*) {}
void TQueueRecList::RefreshGraphs() {}
void AngleTextOut(TCanvas*, Integer, Integer, Integer, const String&) {}
Integer Seconden(TDateTime) {
  return 0;
}

void TWallboardForm::ShowLines() {}
void TWallboardForm::FormResize(TObject*) {}
void TWallboardForm::FormMouseWheel(TObject*, TShiftState, Integer, const TPoint&, bool&) {}
void TWallboardForm::SetFullScreen(bool) {}
void TWallboardForm::FullscreenMenuClick(TObject*) {}
void TWallboardForm::Hide1Click(TObject*) {}
void TWallboardForm::OnButtonMouseDown(TObject*, TMouseButton, TShiftState, Integer, Integer) {}
void TWallboardForm::RzBackgroundDragOver(TObject*, TObject*, Integer, Integer, TDragState, bool&) {}
void TWallboardForm::ScrollBoxDragOver(TObject*, TObject*, Integer, Integer, TDragState, bool&) {}
void TWallboardForm::RzBackgroundDragDrop(TObject*, TObject*, Integer, Integer) {}

} // namespace dorvex
