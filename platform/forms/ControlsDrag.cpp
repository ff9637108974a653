// Drag and drop: the drag objects and the drag in progress. A drag captures the mouse on a window of
// its own; moves over controls ask them (CM_DRAG) whether they accept the source, a release over one
// that accepts drops there, and Escape, the right button or a lost capture cancel.
#include <cstdlib>

#include "platform/forms/Controls.h"
#include "platform/forms/Forms.h"

// Runs one drag at a time from a single shared engine, whose non-null Object means that a drag is
// in progress. TControl::BeginDrag leads to Begin, which takes the mouse capture; WndProc then
// turns window messages into MoveTo and Done. MoveTo and Done talk to the control under the mouse
// by CM_DRAG, which CMDrag translates into DragOver and OnDragDrop. Positions travel in screen
// coordinates and become client coordinates only in the record sent to a target. Done clears the
// engine before it calls any handler, so a handler finds no drag in progress.
struct TDragEngine {
  static TDragEngine& Get() {
    static TDragEngine e;
    return e;
  }
  TDragObject* Object = nullptr;
  TControl* Source = nullptr; // the control dragged
  TControl* Target = nullptr; // the control the mouse is over
  bool Accepted = false;
  bool Started = false; // past the threshold
  Integer Threshold = 0;
  TPoint StartPos;
  HWND Window = nullptr;

  static LRESULT WndProc(HWND h, UINT msg, WPARAM wp, LPARAM lp);
  void EnsureWindow();
  void Begin(TControl* Control, bool Immediate, Integer AThreshold);
  void MoveTo(const TPoint& Pos);
  void Done(bool Drop);
  TObject* SourceObject() const {
    auto* c = dynamic_cast<TBaseDragControlObject*>(Object);
    return c && c->FAutoCreated ? static_cast<TObject*>(c->Control()) : static_cast<TObject*>(Object);
  }
  LRESULT SendDrag(TControl* To, TDragMessage Msg, const TPoint& Pos);
};

namespace {
// The payload of CM_DRAG, passed by address in LPARAM. It lives on the sender's stack, so a
// receiver may use it only during the Perform call. Pos is in Target's client coordinates.
struct TDragRec {
  TPoint Pos;
  TObject* Source;
  TControl* Target;
};
} // namespace

TDragObject* DragObject() {
  return TDragEngine::Get().Object;
}

// Without a drag this does nothing; otherwise the drag ends as with Escape, and the source still
// gets its end-of-drag call.
void CancelDrag() {
  if (TDragEngine::Get().Object) TDragEngine::Get().Done(false);
}

LRESULT TDragEngine::WndProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  TDragEngine& e = Get();
  // With no drag running, messages fall through to DefWindowProcW. This also covers the
  // WM_CAPTURECHANGED that Done itself causes, because Object is already null by then.
  if (e.Object) switch (msg) {
    case WM_MOUSEMOVE: {
      // Captured coordinates can be negative, so they must be extracted as signed: 200 pixels left
      // of the window is -200, where an unsigned word would give 65336.
      POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      ClientToScreen(h, &p);
      e.MoveTo(p);
      return 0;
    }
    case WM_LBUTTONUP:
      e.Done(true);
      return 0;
    case WM_RBUTTONDOWN:
    case WM_CANCELMODE:
      e.Done(false);
      return 0;
    case WM_CAPTURECHANGED:
      // LPARAM names the window gaining the capture; only a different window, or none, means the
      // drag has lost it.
      if (reinterpret_cast<HWND>(lp) != h) e.Done(false);
      return 0;
    case WM_KEYDOWN:
      if (wp == VK_ESCAPE) e.Done(false);
      return 0;
    default:
      break;
    }
  return DefWindowProcW(h, msg, wp, lp);
}

void TDragEngine::EnsureWindow() {
  // The window is kept between drags and made again only if it has been destroyed; the class is
  // registered once.
  if (Window && IsWindow(Window)) return;
  static bool registered = false;
  if (!registered) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = WndProc;
    wc.lpszClassName = u"TDragCapture";
    RegisterClassW(&wc);
    registered = true;
  }
  Window = CreateWindowExW(WS_EX_TOOLWINDOW, u"TDragCapture", u"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                           nullptr, nullptr);
}

void TDragEngine::Begin(TControl* Control, bool Immediate, Integer AThreshold) {
  if (Object) return;
  TDragObject* obj = nullptr;
  // The source's handler may supply its own drag object through the reference. If it leaves null,
  // a default object wrapping the control is made and marked as the engine's to free.
  Control->DoStartDrag(obj);
  if (!obj) {
    obj = NewOf<TBaseDragControlObject>(Control->GetDragObjectClass(), Control);
    obj->FAutoCreated = true;
  }
  Object = obj;
  Source = Control;
  Target = nullptr;
  Accepted = false;
  Started = Immediate;
  // A negative threshold asks for the mouse object's setting, or 5 pixels where there is no mouse
  // object.
  Threshold = AThreshold < 0 ? (Mouse ? Mouse->DragThreshold() : 5) : AThreshold;
  POINT p{};
  GetCursorPos(&p);
  StartPos = p;
  EnsureWindow();
  SetCapture(Window);
  // Key messages go to the focused window, so Escape reaches WndProc only if the focus moves here
  // along with the capture.
  SetFocus(Window);
  // An immediate drag asks the control under the cursor at once, without waiting for the first
  // mouse move.
  if (Immediate) MoveTo(StartPos);
}

LRESULT TDragEngine::SendDrag(TControl* To, TDragMessage Msg, const TPoint& Pos) {
  // Handlers see the dragged control as the source when the engine made the drag object, and the
  // drag object itself when the source supplied it.
  TDragRec rec{To->ScreenToClient(Pos), SourceObject(), To};
  return To->Perform(CM_DRAG, static_cast<WPARAM>(Msg), &rec);
}

void TDragEngine::MoveTo(const TPoint& Pos) {
  if (!Started) {
    // The drag starts once either axis reaches the threshold: with 5, a move of (4, 4) is still a
    // click and (5, 0) starts it. With 0 the first move starts it.
    if (std::abs(Pos.X - StartPos.X) < Threshold && std::abs(Pos.Y - StartPos.Y) < Threshold) return;
    Started = true;
  }
  Object->FDragPos = Pos;
  TControl* target = FindDragTarget(Pos, false);
  if (target != Target) {
    // The old target is told to leave before the new one is entered, and the answer to a leave is
    // ignored. Accepted holds the answer to the latest enter or move, which Done relies on.
    if (Target) SendDrag(Target, dmDragLeave, Pos);
    Target = target;
    Object->FDragTarget = target;
    Accepted = Target && SendDrag(Target, dmDragEnter, Pos) != 0;
  } else if (Target) {
    Accepted = SendDrag(Target, dmDragMove, Pos) != 0;
  }
  if (Target) Object->FDragTargetPos = Target->ScreenToClient(Pos);
  if (Screen) SetCursor(Screen->Cursors(Object->GetDragCursor(Accepted, Pos.X, Pos.Y)));
}

void TDragEngine::Done(bool Drop) {
  TDragObject* obj = Object;
  if (!obj) return;
  TControl* target = Target;
  // A drop needs a started drag, a target and that target's last answer being yes. The position
  // used is that of the last move, not of the button release.
  bool accepted = Started && Accepted && target && Drop;
  TPoint pos = obj->FDragPos;
  // The state is cleared before the capture is released, since releasing it sends
  // WM_CAPTURECHANGED back to WndProc, which would otherwise cancel the drag being finished. From
  // here on SourceObject cannot be used, so the source is worked out from obj.
  Object = nullptr;
  Source = nullptr;
  Target = nullptr;
  if (GetCapture() == Window) ReleaseCapture();
  if (Screen) SetCursor(Screen->Cursors(crDefault));
  obj->FCancelling = !Drop;
  obj->FDropped = accepted;
  TPoint local = target ? target->ScreenToClient(pos) : TPoint();
  TDragRec rec{local, nullptr, target};
  if (target && Started && !accepted) {
    rec.Source = obj->FAutoCreated
                     ? static_cast<TObject*>(static_cast<TBaseDragControlObject*>(obj)->Control())
                     : static_cast<TObject*>(obj);
    target->Perform(CM_DRAG, dmDragLeave, &rec);
  }
  if (accepted) {
    rec.Source = obj->FAutoCreated
                     ? static_cast<TObject*>(static_cast<TBaseDragControlObject*>(obj)->Control())
                     : static_cast<TObject*>(obj);
    target->Perform(CM_DRAG, dmDragDrop, &rec);
  }
  // A drag object the source made may free itself in Finished: the flag is read before.
  const bool AutoCreated = obj->FAutoCreated;
  // This is called even when the threshold was never passed; the target is then null and accepted
  // is false.
  obj->Finished(accepted ? target : nullptr, local.X, local.Y, accepted);
  if (AutoCreated) obj->Free();
}

// --- the drag objects ------------------------------------------------------------------------------

void TDragObject::Assign(TDragObject* Source) {
  // FAutoCreated and the outcome flags are not copied, so who frees the object does not change.
  FDragTarget = Source->FDragTarget;
  FDragHandle = Source->FDragHandle;
  FDragPos = Source->FDragPos;
  FDragTargetPos = Source->FDragTargetPos;
  FMouseDeltaX = Source->FMouseDeltaX;
  FMouseDeltaY = Source->FMouseDeltaY;
}

TCursor TDragObject::GetDragCursor(bool Accepted, Integer, Integer) {
  return Accepted ? crDrag : crNoDrop;
}

void TDragObject::Finished(TObject*, Integer, Integer, bool) {}

String TDragObject::GetName() {
  return ClassName();
}

void TBaseDragControlObject::Create(TControl* AControl) {
  FControl = AControl;
}

void TBaseDragControlObject::Assign(TDragObject* Source) {
  Inherited::Assign(Source);
  if (auto* src = dynamic_cast<TBaseDragControlObject*>(Source)) FControl = src->FControl;
}

void TBaseDragControlObject::EndDrag(TObject* Target, Integer X, Integer Y) {
  if (FControl) FControl->DoEndDrag(Target, X, Y);
}

TCursor TDragControlObject::GetDragCursor(bool Accepted, Integer X, Integer Y) {
  if (Accepted) return FControl ? FControl->DragCursor() : crDrag;
  return Inherited::GetDragCursor(Accepted, X, Y);
}

void TBaseDragControlObject::Finished(TObject* Target, Integer X, Integer Y, bool Accepted) {
  // A refused drop and a cancelled drag look alike to the source: DragCanceled first, then
  // OnEndDrag with a null target.
  if (!Accepted) {
    if (FControl) FControl->DragCanceled();
    Target = nullptr;
  }
  EndDrag(Target, X, Y);
}

// --- TControl's side -------------------------------------------------------------------------------

void TControl::BeginDrag(bool Immediate, Integer Threshold) {
  // A control whose kind is not dkDrag, or a second drag during the first, is ignored silently.
  if (FDragKind != dkDrag || TDragEngine::Get().Object) return;
  if (!Immediate && Threshold < 0 && Mouse) Immediate = false;
  TDragEngine::Get().Begin(this, Immediate, Threshold);
}

void TControl::BeginAutoDrag() {
  BeginDrag(Mouse ? Mouse->DragImmediate() : true, Mouse ? Mouse->DragThreshold() : 5);
}

void TControl::EndDrag(bool Drop) {
  if (Dragging()) TDragEngine::Get().Done(Drop);
}

void TControl::DoStartDrag(TDragObject*& DragObject) {
  if (OnStartDrag) OnStartDrag(this, DragObject);
}

void TControl::DoEndDrag(TObject* Target, Integer X, Integer Y) {
  if (OnEndDrag) OnEndDrag(this, Target, X, Y);
}

void TControl::DragOver(TObject* Source, Integer X, Integer Y, TDragState State, bool& Accept) {
  // Without an OnDragOver handler the control refuses. With one, acceptance starts as true, so a
  // handler must clear it to refuse.
  Accept = static_cast<bool>(OnDragOver);
  if (Accept) OnDragOver(this, Source, X, Y, State, Accept);
}

void TControl::CMDrag(TMessage& Message) {
  auto* rec = reinterpret_cast<TDragRec*>(Message.LParam);
  Message.Result = 0;
  switch (static_cast<TDragMessage>(Message.WParam)) {
  case dmDragEnter:
  case dmDragLeave:
  case dmDragMove: {
    if (!rec) return;
    TDragState state = Message.WParam == dmDragEnter   ? dsDragEnter
                       : Message.WParam == dmDragLeave ? dsDragLeave
                                                       : dsDragMove;
    bool accept = true;
    DragOver(rec->Source, rec->Pos.X, rec->Pos.Y, state, accept);
    Message.Result = accept ? 1 : 0;
    break;
  }
  case dmDragDrop:
    if (rec && OnDragDrop) OnDragDrop(this, rec->Source, rec->Pos.X, rec->Pos.Y);
    break;
  default:
    break;
  }
}
