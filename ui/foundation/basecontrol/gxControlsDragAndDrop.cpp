// The object that drives a control's own drag and drop, and the platform drag's object.
#include "ui/foundation/basecontrol/gxControlsDragAndDrop.h"

#include "platform/forms/Forms.h"
#include "platform/window/WinUser.h"
#include "ui/foundation/basecontrol/gxControlsBase.h"
#include "ui/foundation/gxClasses.h"

// Runs a control's own drag and drop through three fixed steps, begin, move and end, each wrapping
// an overridable method. The begin step sets both mouse positions to the cursor, and every move
// shifts the current position to the previous one before the override sees it. Key messages are
// unpacked into a key and a shift state for the overrides. The platform drag's object is separate:
// it picks the copy cursor and frees itself at the end.
void TgxDragAndDropObject::Create(TgxControl* AControl) {
  Inherited::Create();
  FControl = AControl;
  if (AControl) FCanvas = AControl->Canvas();
}

// The new value is stored before DirtyChanged runs, and an unchanged value notifies nobody. The
// flag starts false, so the first move of a drag gives no notification.
void TgxDragAndDropObject::SetDirty(bool Value) {
  if (FDirty == Value) return;
  FDirty = Value;
  DirtyChanged();
}

TPoint TgxDragAndDropObject::GetClientCursorPos() {
  return FControl->GetMouseCursorClientPos();
}

TCursor TgxDragAndDropObject::GetDragAndDropCursor(bool Accepted) {
  return Accepted ? crDrag : crNoDrop;
}

TPoint TgxDragAndDropObject::TranslateCoords(const TPoint& P) {
  Integer Zoom = ZoomFactor();
  // At zoom 200 the client point (50, 30) becomes (25, 15). MulDiv rounds to the nearest integer.
  return TPoint(MulDiv(P.X, 100, Zoom), MulDiv(P.Y, 100, Zoom));
}

void TgxDragAndDropObject::DragAndDrop(const TPoint&, bool& Accepted) {
  SetDirty(false);
  if (Screen) Screen->SetCursor(GetDragAndDropCursor(Accepted));
}

void TgxDragAndDropObject::EndDragAndDrop(bool) {
  SetDirty(true);
}

void TgxDragAndDropObject::DoBeginDragAndDrop() {
  BeforeBeginDragAndDrop();
  CurMousePos = TranslateCoords(GetClientCursorPos());
  PrevMousePos = CurMousePos;
  BeginDragAndDrop();
}

void TgxDragAndDropObject::DoDragAndDrop(const TPoint& P, bool& Accepted) {
  PrevMousePos = CurMousePos;
  CurMousePos = TranslateCoords(P);
  DragAndDrop(CurMousePos, Accepted);
}

void TgxDragAndDropObject::DoEndDragAndDrop(bool Accepted) {
  // The end may run a handler that frees the control, and this object with it.
  TgxObjectLink* Link = gxAddObjectLink(FControl);
  EndDragAndDrop(Accepted);
  // Ref must be read before the link is removed. Without a link the control counts as alive.
  const bool Freed = Link && !Link->Ref;
  gxRemoveObjectLink(Link);
  if (!Freed) AfterDragAndDrop(Accepted);
}

bool TgxDragAndDropObject::DoProcessKeyDown(TMessage& Message) {
  return ProcessKeyDown(static_cast<Word>(Message.WParam),
                        KeyDataToShiftState(static_cast<LongInt>(Message.LParam)));
}

bool TgxDragAndDropObject::DoProcessKeyUp(TMessage& Message) {
  return ProcessKeyUp(static_cast<Word>(Message.WParam),
                      KeyDataToShiftState(static_cast<LongInt>(Message.LParam)));
}

// --- the platform drag ------------------------------------------------------------------------------

TCursor TgxDragControlObject::GetDragCursor(bool Accepted, Integer X, Integer Y) {
  auto* Control = dynamic_cast<TgxControl*>(this->Control());
  if (Accepted && Control && Control->IsCopyDragDrop()) return crgxDragCopy;
  return Inherited::GetDragCursor(Accepted, X, Y);
}

void TgxDragControlObject::Finished(TObject* Target, Integer X, Integer Y, bool Accepted) {
  Inherited::Finished(Target, X, Y, Accepted);
  // Has to stay last, since the object is gone afterwards.
  Free();
}
