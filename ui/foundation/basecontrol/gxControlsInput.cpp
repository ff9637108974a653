// Input of the base control: its window procedure, mouse, capture, keys, focus, context menus, its own
// drag and drop, the platform drag and touch pans.
#include <algorithm>
#include <cstdlib>

#include "platform/forms/Forms.h"
#include "platform/gdi/WinGDI.h"
#include "platform/runtime/Finally.h"
#include "platform/runtime/Owned.h"
#include "platform/window/WinUser.h"
#include "platform/window/WinUserModule.h"
#include "ui/foundation/basecontrol/gxControlsBase.h"
#include "ui/foundation/basecontrol/gxControlsDragAndDrop.h"
#include "ui/foundation/basecontrol/gxControlsScrollBarsManager.h"
#include "ui/foundation/gxControls.h"
#include "ui/foundation/gxGeometry.h"

namespace {

// Turns a control's window messages into mouse, key, focus, menu, scrolling and drag actions.
// WndProc can offer a message to the gesture helper and scroll bars first, then dispatches it,
// then does the focus and mouse-down follow-up. The control's own drag usually goes from ddsNone
// to ddsStarting in MouseDown, to ddsInProcess in MouseMove, and back to ddsNone through
// FinishDragAndDrop. The platform drag starts in AfterMouseDown if CanDrag agrees, and DragOver
// keeps its object here. Handlers may free the control midway, so code that runs them holds a link
// guard and asks it before touching members again.
TDragObject* FDragObject = nullptr;

// Holds an object link to the control for a scope: Alive() says whether the control still exists.
class TLinkGuard {
 public:
  explicit TLinkGuard(TObject* AObject) : FLink(gxAddObjectLink(AObject)) {}
  ~TLinkGuard() { gxRemoveObjectLink(FLink); }
  TLinkGuard(const TLinkGuard&) = delete;
  TLinkGuard& operator=(const TLinkGuard&) = delete;
  // Reads only the link, which is separate from the control, so it can be asked after the control
  // has been freed.
  bool Alive() const { return FLink->Ref != nullptr; }

 private:
  TgxObjectLink* FLink;
};

// Mouse messages carry each coordinate in a signed 16-bit word. In a control wider than this, X =
// 40000 would arrive as -25536, so WndProc asks for the cursor position instead.
constexpr Integer kMaxMessageCoordinate = 32768;

bool IsMouseButtonDown(UINT Msg) {
  return Msg == WM_LBUTTONDOWN || Msg == WM_RBUTTONDOWN || Msg == WM_MBUTTONDOWN;
}

} // namespace

TDragObject* gxCurrentDragObject() {
  return FDragObject;
}

// --- window procedure -------------------------------------------------------------------------------

void TgxControl::WndProc(TMessage& Message) {
  // A message handled here goes no further: no dispatch, no focus notification and no
  // AfterMouseDown.
  if (CanProcessScrollEvents() &&
      (IsGestureHelperMessage(Message) ||
       ((FScrollBarsManager || FMainScrollBars) && ScrollBarsManager()->HandleMessage(Message))))
    return;
  TLinkGuard Link(this);
  UINT Msg = Message.Msg;
  TPoint MousePos = LParamToPoint(Message.LParam);
  if ((Msg >= WM_MOUSEFIRST && Msg <= WM_MOUSELAST) &&
      (Width() > kMaxMessageCoordinate || Height() > kMaxMessageCoordinate))
    MousePos = GetMouseCursorClientPos();
  // Direct marks a left press that must bypass the inherited window procedure: in automatic drag
  // mode AfterMouseDown starts the drag itself, and at design time the hit test can claim the
  // press for the control.
  bool Direct = false;
  if ((Msg == WM_LBUTTONDOWN || Msg == WM_LBUTTONDBLCLK) && !Dragging()) {
    if (IsDesigning())
      Direct = GetDesignHitTest(MousePos.X, MousePos.Y, TShiftState{ssLeft});
    else
      Direct = DragMode() == dmAutomatic;
  }
  // If IsControlMouseMsg takes a direct press, neither branch runs, but the follow-up below still
  // does.
  if (Direct && !IsControlMouseMsg(Message)) {
    // The inherited procedure is bypassed, so the button state is set here for the length of the
    // dispatch.
    FControlState.Include(csLButtonDown);
    Dispatch(Message);
    if (Link.Alive()) FControlState.Exclude(csLButtonDown);
  } else if (!Direct) {
    // The flag is true only while the inherited handling of the button release runs; the switch
    // below clears it.
    if (Msg == WM_RBUTTONUP) FMouseRightButtonReleased = true;
    Inherited::WndProc(Message);
  }
  if (!Link.Alive() || IsDestroying()) return;
  switch (Msg) {
  case WM_SETFOCUS:
    FocusEnter();
    FocusChanged();
    break;
  case WM_KILLFOCUS:
    FocusLeave();
    FocusChanged();
    break;
  case WM_RBUTTONUP:
    FMouseRightButtonReleased = false;
    break;
  default:
    if (IsMouseButtonDown(Msg))
      AfterMouseDown(Msg == WM_LBUTTONDOWN ? mbLeft : (Msg == WM_RBUTTONDOWN ? mbRight : mbMiddle),
                     MousePos.X, MousePos.Y);
    break;
  }
}

// --- mouse ------------------------------------------------------------------------------------------

bool TgxControl::CanFocusOnClick() {
  return !IsDesigning() && FFocusOnClick && MayFocus() && CanFocus() && HandleAllocated() &&
         IsWindowVisible(Handle());
}

bool TgxControl::CanFocusOnClick(Integer, Integer) {
  return CanFocusOnClick();
}

bool TgxControl::FocusWhenChildIsClicked(TControl*) {
  return CanFocusOnClick();
}

bool TgxControl::CanFocusEx() {
  if (!CanFocus()) return false;
  // A control without a parent form passes; otherwise the form itself must be visible, enabled and
  // able to take focus.
  TCustomForm* Form = GetParentForm(this);
  return !Form || (Form->CanFocus() && Form->Enabled() && Form->Visible());
}

void TgxControl::SetFocus() {
  Inherited::SetFocus();
  // MouseDown sets atByMouse just before calling this, so that value holds while the inherited
  // call moves the focus and is reset here.
  FActivateType = atOther;
}

void TgxControl::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  FMouseDownPos = TPoint(X, Y);
  TLinkGuard Link(this);
  // Runs on every way out, including the early returns. It is declared after Link and so is
  // destroyed first, while Link can still be asked. The press is recorded only if the control
  // still holds the capture by then.
  auto Leave = Finally([&] {
    if (Link.Alive() && HandleAllocated() && GetCapture() == Handle()) FMouseButtonPressed = true;
  });
  if (CanFocusOnClick(X, Y) && !Shift.Contains(ssDouble)) {
    TRect PrevBounds = BoundsRect();
    FActivateType = atByMouse;
    SetFocus();
    if (!Link.Alive()) return;
    TCustomForm* Form = GetParentForm(this);
    // The form may already name this control as active while the window itself lacks the focus, so
    // the window focus is set directly.
    if (Form && Form->ActiveControl() == this && !Focused()) ::SetFocus(Handle());
    // Focus was not obtained: the capture is released and the press is dropped, so neither
    // BeforeMouseDown nor the inherited handler sees it.
    if (!Focused() && !AllowDragAndDropWithoutFocus()) {
      SetMouseCapture(false);
      return;
    }
    // Taking focus can move the control under a still mouse. If Left goes from 100 to 80, an X of
    // 10 becomes 30, which is the same point in the parent.
    if (UpdateMousePositionIfControlMoved()) {
      TRect NewBounds = BoundsRect();
      X += PrevBounds.Left - NewBounds.Left;
      Y += PrevBounds.Top - NewBounds.Top;
    }
  }
  if (!FFinishingDragAndDrop) {
    // Without focus on click the control's own drag and drop needs the focus the control already has,
    // unless it allows a drag and drop without focus.
    const bool MayStart = FFocusOnClick || Focused() || AllowDragAndDropWithoutFocus();
    if (Button == mbLeft && !Shift.Contains(ssDouble) && MayStart && StartDragAndDrop(TPoint(X, Y))) {
      if (!Link.Alive()) return;
      // An immediate drag starts on the press. Otherwise the state waits at ddsStarting until
      // MouseMove sees the mouse leave the pressed area, so a plain click never becomes a drag. A
      // press that starts no drag cancels one that is pending.
      if (DragAndDropObject()->ImmediateStart())
        BeginDragAndDrop();
      else
        FDragAndDropState = ddsStarting;
    } else if (Link.Alive())
      FinishDragAndDrop(false);
  }
  if (!Link.Alive()) return;
  BeforeMouseDown(Button, Shift, X, Y);
  if (Link.Alive()) Inherited::MouseDown(Button, Shift, X, Y);
}

void TgxControl::AfterMouseDown(TMouseButton AButton, Integer X, Integer Y) {
  if (AButton == mbLeft) {
    // The capture test drops presses whose handlers have already released the mouse, and CanDrag
    // keeps the platform drag from starting while the control's own is pending or running.
    if (DragMode() == dmAutomatic && HandleAllocated() && GetCapture() == Handle() &&
        (!IsDesigning() || AllowAutoDragAndDropAtDesignTime(X, Y, TShiftState{})) && CanDrag(X, Y)) {
      if (gxDragDetect(Handle(), ClientToScreen(TPoint(X, Y))) == ddDrag) BeginDrag(true);
    }
  } else if (AButton == mbMiddle)
    DoScrolling();
}

void TgxControl::DoScrolling() {
  if (NeedsScrollBars())
    gxProcessControlScrollingOnMiddleButton(this, HScrollBarVisible(), VScrollBarVisible(),
                                            FIsScrollingContent,
                                            [this](TgxDirection ADirection) { ScrollContent(ADirection); });
}

bool TgxControl::CanDrag(Integer, Integer) {
  return FDragAndDropState == ddsNone;
}

void TgxControl::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  TLinkGuard Link(this);
  Inherited::MouseMove(Shift, X, Y);
  if (!Link.Alive()) return;
  // The move that leaves the press area begins the drag and drop and is its first step.
  if (FDragAndDropState == ddsStarting && !IsMouseInPressedArea(X, Y)) BeginDragAndDrop();
  if (Link.Alive() && FDragAndDropState == ddsInProcess) {
    // The answer serves this step only, for instance to choose the cursor. It is not kept for the
    // drop, which gets its value from FinishDragAndDrop.
    bool Accepted = false;
    DragAndDrop(TPoint(X, Y), Accepted);
  }
  if (Link.Alive()) UpdateStatusHint(TPoint(X, Y));
}

void TgxControl::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TLinkGuard Link(this);
  FMouseButtonPressed = false;
  CancelMouseOperations();
  if (Link.Alive()) Inherited::MouseUp(Button, Shift, X, Y);
}

void TgxControl::CancelMouseOperations() {
  TLinkGuard Link(this);
  // Passes true, so releasing the mouse button accepts a running drag. Cancelling with false goes
  // through WMCancelMode, CNKeyDown or a new press.
  FinishDragAndDrop(true);
  if (Link.Alive()) SetMouseCaptureObject(nullptr);
}

bool TgxControl::IsMouseInPressedArea(Integer X, Integer Y) {
  // With a system drag size of 4, a move of 3 pixels either way is still inside and a move of 4 is
  // outside.
  return std::abs(X - FMouseDownPos.X) < GetSystemMetrics(SM_CXDRAG) &&
         std::abs(Y - FMouseDownPos.Y) < GetSystemMetrics(SM_CYDRAG);
}

bool TgxControl::AcceptMousePosForClick(Integer X, Integer Y) {
  return DragMode() == dmManual || IsMouseInPressedArea(X, Y);
}

void TgxControl::SetMouseCaptureObject(TObject* Value) {
  if (FMouseCaptureObject == Value) return;
  bool HadCapture = MouseCapture();
  // The old object is told while it is still the current one; only then is it replaced and the
  // window capture set to match.
  if (auto* Old = dynamic_cast<IgxMouseCaptureObject*>(FMouseCaptureObject)) Old->DoCancelMode();
  FMouseCaptureObject = Value;
  SetMouseCapture(Value != nullptr);
  // Losing the capture while a drag is only pending would leave it stuck in ddsStarting. The
  // cancel message leads to FinishDragAndDrop(false), and its nested call to this method returns
  // at once because the object is already null.
  if (HadCapture && !MouseCapture() && FDragAndDropState == ddsStarting &&
      CanCancelDragStartOnCaptureObjectClear())
    Perform(WM_CANCELMODE, 0, 0);
}

void TgxControl::WMCancelMode(TMessage& Message) {
  InheritedMessage(StaticClass(), Message);
  FinishDragAndDrop(false);
  DoCancelMode();
}

void TgxControl::DoCancelMode() {
  FMouseButtonPressed = false;
  SetMouseCaptureObject(nullptr);
}

void TgxControl::CMMouseEnter(TMessage& Message) {
  InheritedMessage(StaticClass(), Message);
  auto* Control = reinterpret_cast<TControl*>(Message.LParam);
  MouseEnter(Control ? Control : this);
}

void TgxControl::CMMouseLeave(TMessage& Message) {
  InheritedMessage(StaticClass(), Message);
  auto* Control = reinterpret_cast<TControl*>(Message.LParam);
  MouseLeave(Control ? Control : this);
}

void TgxControl::MouseEnter(TControl* AControl) {
  // Messages about child controls are ignored. The counter moves only between 0 and 1, so
  // OnMouseEnter and OnMouseLeave strictly alternate even if a message is repeated.
  if (AControl != this || FMouseEnterCounter != 0) return;
  FMouseEnterCounter = 1;
  if (OnMouseEnter) OnMouseEnter(this);
}

void TgxControl::MouseLeave(TControl* AControl) {
  if (AControl != this || FMouseEnterCounter != 1) return;
  FMouseEnterCounter = 0;
  if (OnMouseLeave) OnMouseLeave(this);
}

// --- keys and focus ---------------------------------------------------------------------------------

void TgxControl::WMGetDlgCode(TMessage& Message) {
  LRESULT Result = 0;
  if (FKeys.Contains(kAll)) Result += DLGC_WANTALLKEYS;
  if (FKeys.Contains(kArrows)) Result += DLGC_WANTARROWS;
  if (FKeys.Contains(kChars)) Result += DLGC_WANTCHARS;
  // GetKeyState is negative while a key is down, so Tab is claimed only without Ctrl and Ctrl+Tab
  // stays free for navigation.
  if (FKeys.Contains(kTab) && GetKeyState(VK_CONTROL) >= 0) Result += DLGC_WANTTAB;
  Message.Result = Result;
}

bool TgxControl::IsMenuKey(TMessage& Message) {
  if (IsDesigning()) return false;
  // The whole parent chain is searched, so a shortcut in an outer control's popup menu also works
  // from an inner one. Parents of other classes are stepped over without ending the search.
  for (TWinControl* Control = this; Control; Control = Control->Parent())
    if (auto* GxControl = dynamic_cast<TgxControl*>(Control))
      if (GxControl->FPopupMenu && IsPopupMenuShortCut(GxControl->FPopupMenu, Message)) return true;
  return false;
}

void TgxControl::CNKeyDown(TMessage& Message) {
  if (IsMenuKey(Message)) {
    Message.Result = 1;
    return;
  }
  if (FDragAndDropState == ddsNone) {
    InheritedMessage(StaticClass(), Message);
    return;
  }
  // While a drag is pending or running, a key its object does not process cancels it. The default
  // ProcessKeyDown returns false, so there any key cancels. The key is consumed either way.
  if (!DragAndDropObject()->DoProcessKeyDown(Message)) FinishDragAndDrop(false);
  Message.Result = 1;
}

void TgxControl::CNKeyUp(TMessage& Message) {
  // Unlike a key press, a release the drag object does not process leaves the drag alone and goes
  // on to the inherited handler.
  if (FDragAndDropState != ddsNone && DragAndDropObject()->DoProcessKeyUp(Message)) {
    Message.Result = 1;
    return;
  }
  InheritedMessage(StaticClass(), Message);
}

void TgxControl::CNSysKeyDown(TMessage& Message) {
  if (IsMenuKey(Message))
    Message.Result = 1;
  else
    InheritedMessage(StaticClass(), Message);
}

void TgxControl::FocusChanged() {
  if (OnFocusChanged) OnFocusChanged(this);
}

// --- context menu -----------------------------------------------------------------------------------

void TgxControl::WMContextMenu(TMessage& Message) {
  TPoint P = LParamToPoint(Message.LParam);
  // The position (-1, -1) means the menu was asked for from the keyboard. It is no real point, so
  // the scroll bar test is skipped for it.
  bool ByKeyboard = P.X == -1 && P.Y == -1;
  if ((FScrollBarsManager && FScrollBarsManager->IsCapture()) ||
      (!ByKeyboard && IsScrollBarsArea(ScreenToClient(P)))) {
    Message.Result = 1;
    return;
  }
  InheritedMessage(StaticClass(), Message);
}

void TgxControl::DoContextPopup(TPoint MousePos, bool& Handled) {
  Inherited::DoContextPopup(MousePos, Handled);
  if (Handled) return;
  bool ByKeyboard = MousePos.X == -1 && MousePos.Y == -1;
  // A keyboard request opens the menu at the client origin. The hook still gets the untranslated
  // MousePos and can tell the two cases apart; the control's own menu is tried only if the hook
  // declines.
  TPoint P = ClientToScreen(ByKeyboard ? TPoint(0, 0) : MousePos);
  Handled = (gxContextPopupHookFunc && gxContextPopupHookFunc(this, GetPopupMenu(), MousePos)) ||
            DoShowPopupMenu(FPopupMenu, P.X, P.Y);
}

bool TgxControl::DoShowPopupMenu(TComponent* AMenu, Integer X, Integer Y) {
  return AMenu && ShowPopupMenu(this, AMenu, X, Y);
}

// --- the control's own drag and drop ----------------------------------------------------------------

TClass TgxControl::GetDragAndDropObjectClass() {
  return FDragAndDropObjectClass ? FDragAndDropObjectClass : TgxDragAndDropObject::StaticClass();
}

TgxDragAndDropObject* TgxControl::CreateDragAndDropObject() {
  return NewOf<TgxDragAndDropObject>(GetDragAndDropObjectClass(), this);
}

TgxDragAndDropObject* TgxControl::DragAndDropObject() {
  // Created on first use and freed by FinishDragAndDrop, so each drag gets a new object with its
  // positions and dirty flag reset.
  if (!FDragAndDropObject) FDragAndDropObject = CreateDragAndDropObject();
  return FDragAndDropObject;
}

void TgxControl::BeginDragAndDrop() {
  DragAndDropObject()->DoBeginDragAndDrop();
  SetMouseCapture(true);
  // Saved before the first drag step sets its own cursor; EndDragAndDrop puts it back.
  FDragAndDropPrevCursor = Screen ? Screen->Cursor() : crDefault;
  FDragAndDropState = ddsInProcess;
}

void TgxControl::DragAndDrop(const TPoint& P, bool& Accepted) {
  DragAndDropObject()->DoDragAndDrop(P, Accepted);
}

void TgxControl::FinishDragAndDrop(bool Accepted) {
  // Releasing the capture or running a drop handler can lead back here through a cancel. The
  // nested call does nothing, so the drop is reported once and the drag object is not freed while
  // in use.
  if (FFinishingDragAndDrop) return;
  FFinishingDragAndDrop = true;
  // A handler of the drop may free the control.
  TLinkGuard Link(this);
  auto Done = Finally([&] {
    if (!Link.Alive()) return;
    FFinishingDragAndDrop = false;
    FreeAndNil(FDragAndDropObject);
  });
  DoFinishDragAndDrop(Accepted);
}

void TgxControl::DoFinishDragAndDrop(bool Accepted) {
  // Only a drag that really began has an end to report. A pending one just returns to ddsNone, and
  // the drag object hears nothing.
  if (FDragAndDropState == ddsInProcess)
    EndDragAndDrop(Accepted);
  else
    SetDragAndDropState(ddsNone);
}

void TgxControl::EndDragAndDrop(bool Accepted) {
  // The state is reset first, so code reached from the steps below no longer sees a drag. The
  // object's end step comes last because its handler may free the control.
  SetDragAndDropState(ddsNone);
  if (Screen) Screen->SetCursor(FDragAndDropPrevCursor);
  SetMouseCapture(false);
  SetMouseCaptureObject(nullptr);
  DragAndDropObject()->DoEndDragAndDrop(Accepted);
}

void TgxControl::SetDragAndDropState(TgxDragAndDropState Value) {
  if (FDragAndDropState == Value) return;
  FDragAndDropState = Value;
  // Within FinishDragAndDrop the capture is dealt with by EndDragAndDrop or the caller, so only a
  // reset from elsewhere cancels the mouse mode here.
  if (Value == ddsNone && !FFinishingDragAndDrop) DoCancelMode();
}

// --- the platform drag ------------------------------------------------------------------------------

TClass TgxControl::GetDragObjectClass() {
  return TgxDragControlObject::StaticClass();
}

bool TgxControl::GetIsCopyDragDrop() {
  return GetKeyState(VK_CONTROL) < 0;
}

void TgxControl::DoStartDrag(TDragObject*& DragObject) {
  // Paints what is pending before the drag begins.
  Update();
  Inherited::DoStartDrag(DragObject);
  // A drag object supplied by the inherited call is kept; the default class is used only when
  // there is none.
  if (!DragObject && GetDragObjectClass())
    DragObject = NewOf<TgxDragControlObject>(GetDragObjectClass(), this);
  // If StartDrag refuses, the object is freed and the caller's pointer is cleared through the
  // reference before the drag is cancelled.
  if (DragObject && !StartDrag(DragObject)) {
    FreeAndNil(DragObject);
    CancelDrag();
  }
}

void TgxControl::DragOver(TObject* Source, Integer X, Integer Y, TDragState State, bool& Accept) {
  // Set before the inherited call, so handlers it runs can already use gxCurrentDragObject. A
  // source that is not a drag object leaves the pointer as it was.
  if (auto* DragObject = dynamic_cast<TDragObject*>(Source))
    FDragObject = State == dsDragLeave ? nullptr : DragObject;
  Inherited::DragOver(Source, X, Y, State, Accept);
}

void TgxControl::DoEndDrag(TObject* Target, Integer X, Integer Y) {
  Inherited::DoEndDrag(Target, X, Y);
  // Images last for one drag; the next one builds them again from the control's current look.
  FreeAndNil(FDragImages);
}

TDragImageList* TgxControl::GetDragImages() {
  if (!HasDragImages()) return nullptr;
  if (!FDragImages) {
    FDragImages = NewOf<TgxDragImageList>(GetDragImagesClass(), nullptr);
    InitDragImages(FDragImages);
  }
  return FDragImages->Count() > 0 ? FDragImages : nullptr;
}

TClass TgxControl::GetDragImagesClass() {
  return TgxDragImageList::StaticClass();
}

void TgxControl::InitDragImages(TgxDragImageList* ADragImages) {
  TSize Size = GetDragImagesSize();
  // An empty size leaves the list without images, and GetDragImages then returns null.
  if (Size.cx <= 0 || Size.cy <= 0) {
    ADragImages->Clear();
    return;
  }
  ADragImages->SetWidth(Size.cx);
  ADragImages->SetHeight(Size.cy);
  auto Bitmap = MakeOwned<TgxBitmap>(Size.cx, Size.cy);
  TRect R(0, 0, Size.cx, Size.cy);
  DrawDragImage(Bitmap->gxCanvas(), R);
  // Pixels in the bitmap's transparent color become the mask, so only what DrawDragImage painted
  // in other colors shows.
  ADragImages->AddMasked(Bitmap.get(), Bitmap->TransparentColor());
}

// --- gestures ---------------------------------------------------------------------------------------

TInteractiveGestures TgxControl::GetDefaultInteractiveGestures() {
  TInteractiveGestures Result;
  for (Integer Id : kxSupportedGestureIDs)
    if (IsDefaultGesture(Id)) Result.Include(GetInteractiveGestureByGestureID(Id));
  return Result;
}

bool TgxControl::IsDefaultGesture(Integer AGestureID) {
  return AGestureID == GID_PAN || AGestureID == GID_PRESSANDTAP;
}

TInteractiveGestureOptions TgxControl::GetDefaultInteractiveGestureOptions() {
  TInteractiveGestureOptions Result = GetInteractiveGestureOptionsByPanOptions(GetDefaultPanOptions());
  Result.Include(igoParentPassthrough);
  return Result;
}

bool TgxControl::IsGestureHelperMessage(TMessage& Message) {
  return FGestureHelper && FGestureHelper->HandleMessage(Message);
}

void TgxControl::CMGesture(TMessage& Message) {
  bool Handled = false;
  if (FGestureHelper)
    FGestureHelper->DoGesture(*reinterpret_cast<TGestureEventInfo*>(Message.LParam), Handled);
  Message.Result = Handled ? 1 : 0;
}

bool TgxControl::IsGestureScrolling() {
  return FGestureHelper && FGestureHelper->IsPanning();
}

bool TgxControl::AllowGesture(TGestureID AGestureId) {
  return FTouch.InteractiveGestures().Contains(GetInteractiveGestureByGestureID(AGestureId - igiFirst));
}

Integer TgxControl::GetPanOptions() {
  Integer Result = GetPanOptionsByInteractiveGestureOptions(FTouch.InteractiveGestureOptions());
  // The pan flag follows the control's touch settings; the other options are passed on even when
  // panning is off.
  if (FTouch.InteractiveGestures().Contains(igPan)) Result |= GC_PAN;
  return Result;
}

bool TgxControl::IsPanArea(const TPoint& APoint) {
  return ClientBounds().Contains(APoint) && !IsScrollBarsArea(APoint);
}

bool TgxControl::AllowPan(TScrollBarKind AScrollKind) {
  TgxMouseWheelScrollingKind Kind = GetMouseWheelScrollingKind();
  // Without scroll bars exactly one axis may pan: vertical for mwskVertical, horizontal for every
  // other kind. With them, a lone visible bar pans whatever the kind, and the kind decides only
  // when both are visible.
  if (CanScrollContentByGestureWithoutScrollBars())
    return AScrollKind == sbHorizontal ? Kind != mwskVertical : Kind == mwskVertical;
  if (AScrollKind == sbHorizontal)
    return HScrollBarVisible() && (Kind == mwskHorizontal || !VScrollBarVisible());
  return VScrollBarVisible() && (Kind == mwskVertical || !HScrollBarVisible());
}

TObject* TgxControl::GetGestureClient(const TPoint&) {
  return this;
}

HWND TgxControl::GetGestureClientHandle() {
  return Handle();
}

bool TgxControl::IsGestureTarget(HWND AWnd) {
  return HandleAllocated() && AWnd == Handle();
}

void TgxControl::BeginGestureScroll(const TPoint&) {
  // Clears the pixels left over from the previous pan, which would otherwise shift the first step
  // of this one.
  FGestureAccumulatedDelta = TPoint(0, 0);
}

void TgxControl::GestureScroll(Integer ADeltaX, Integer ADeltaY) {
  for (TScrollBarKind Kind : {sbHorizontal, sbVertical}) {
    Integer Delta = Kind == sbHorizontal ? ADeltaX : ADeltaY;
    if (!IsScrollBarBasedGestureScroll(Kind)) {
      ScrollContentByGesture(Kind, Delta);
      continue;
    }
    IgxControlScrollBar* Bar = FMainScrollBars ? FMainScrollBars->GetScrollBar(Kind) : nullptr;
    if (!Bar) continue;
    bool Usable = (Bar->GetVisible() && Bar->GetEnabled()) ||
                  (CanScrollContentByGestureWithoutScrollBars() && Bar->GetData()->IsValid());
    if (!Usable) continue;
    // A reference, so the pixels that do not fill a whole scroll unit stay in the field for the
    // next call.
    Integer& Accumulated = Kind == sbHorizontal ? FGestureAccumulatedDelta.X : FGestureAccumulatedDelta.Y;
    Accumulated += Delta;
    DoScrollBarBasedGestureScroll(Kind, Accumulated, ADeltaX, ADeltaY);
  }
}

void TgxControl::DoScrollBarBasedGestureScroll(TScrollBarKind AScrollKind, Integer& AAccumulatedDelta,
                                               Integer ADeltaX, Integer ADeltaY) {
  constexpr Integer kPixelsPerUnit = 30;
  // The caller has already checked that the bars and this bar exist.
  IgxControlScrollBar* Bar = FMainScrollBars->GetScrollBar(AScrollKind);
  // When scrolling works without visible bars, the range and position come from the bar's data
  // instead of the bar.
  bool FromData = CanScrollContentByGestureWithoutScrollBars();
  TgxScrollBarData* Data = Bar->GetData();
  Integer Min = FromData ? Data->Min() : Bar->GetMin();
  Integer Max = FromData ? Data->Max() : Bar->GetMax();
  Integer PageSize = FromData ? Data->PageSize() : Bar->GetPageSize();
  Integer Position = FromData ? Data->Position() : Bar->GetPosition();
  // Pixels per scroll unit: the client extent over the page, at least 1 (a page larger than the client
  // would give 0) and at most 30.
  Integer Scale = kPixelsPerUnit;
  if (PageSize != 0) {
    TRect Client = ClientBounds();
    Integer Extent = AScrollKind == sbHorizontal ? Client.Width() : Client.Height();
    // A 300 pixel client and a page of 20 give 15 pixels per unit; a page of 5 would give 60 and
    // is held to 30.
    Scale = std::clamp(Extent / PageSize, 1, kPixelsPerUnit);
  }
  // A positive delta lowers the position, so the content follows the finger. At 15 pixels per
  // unit, 40 collected pixels move position 10 to 8 and the remainder below keeps 10.
  Integer NewPosition = Position - AAccumulatedDelta / Scale;
  // Less than one unit so far: the collected pixels are left alone, so a slow pan still adds up to
  // a step.
  if (NewPosition == Position) return;
  AAccumulatedDelta %= Scale;
  // The last position that still shows a full page (Min plays no part in it).
  Integer Limit = std::max(Min, PageSize > 0 ? Max - PageSize + 1 : Max);
  // Needs the position before clamping, since only that shows how far the pan went past an end.
  CheckOverpan(AScrollKind, NewPosition, Min, Limit, ADeltaX, ADeltaY);
  NewPosition = std::clamp(NewPosition, Min, Limit);
  DoGestureScroll(AScrollKind, NewPosition);
  Update();
}

void TgxControl::CheckOverpan(TScrollBarKind AScrollKind, Integer ANewPos, Integer AMin, Integer AMax,
                              Integer ADeltaX, Integer ADeltaY) {
  if (FGestureHelper) FGestureHelper->CheckOverpan(AScrollKind, ANewPos, AMin, AMax, ADeltaX, ADeltaY);
}

void TgxControl::DoGestureScroll(TScrollBarKind AScrollKind, Integer ANewScrollPos) {
  // Reported as thumb tracking, so a pan takes the same route as dragging the scroll bar.
  Scroll(AScrollKind, scTrack, ANewScrollPos);
}
