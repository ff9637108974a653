/*
 * Hosts a native list box inside an editor container and passes it the list's input and focus
 * events. For keys and the wheel the container comes first and can consume the event; for mouse
 * buttons and moves the list acts first. TgxScrollBar controls on the list's parent cover the
 * native bars: after messages that may move the list, SetExternalScrollBarsParameters copies the
 * native state to them, and scrolling them drives the native list. Typed characters feed a
 * type-ahead search. Notification clears the container and bar pointers when those objects go, so
 * test them before each use.
 */
#include "ui/editors/gxInnerListBox.h"

#include <algorithm>

#include "platform/forms/Forms.h"
#include "platform/gdi/WinGDI.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Finally.h"
#include "platform/window/StdWindowClasses.h"
#include "platform/window/WinUser.h"
#include "ui/editors/gxContainerAccess.h"
#include "ui/foundation/gxContainerRoutines.h"
#include "ui/foundation/gxControls.h"

namespace {

bool IsHighSurrogate(Char C) {
  return C >= 0xD800 && C <= 0xDBFF;
}
bool IsLowSurrogate(Char C) {
  return C >= 0xDC00 && C <= 0xDFFF;
}

// The messages after which the layer's bars follow the native ones.
bool MovesScrollBars(UINT AMsg, WPARAM WParam) {
  switch (AMsg) {
  case WM_SETREDRAW:
    // Only switching redraw back on counts: while it is off the bars are not updated, so this is
    // the moment to catch up.
    return WParam != 0;
  case WM_WINDOWPOSCHANGED:
  case WM_HSCROLL:
  case WM_VSCROLL:
  case WM_MOUSEWHEEL:
  case LB_ADDSTRING:
  case LB_INSERTSTRING:
  case LB_DELETESTRING:
  case LB_RESETCONTENT:
  case LB_SETCURSEL:
  case LB_SETHORIZONTALEXTENT:
  case LB_SETTOPINDEX:
  case LB_SETCARETINDEX:
  case CM_WININICHANGE:
    return true;
  default:
    return false;
  }
}

} // namespace

KX_BEGIN_MESSAGE_MAP(TgxCustomInnerListBox)
KX_MESSAGE(CN_DRAWITEM, CNDrawItem)
KX_MESSAGE(WM_LBUTTONDOWN, WMLButtonDown)
KX_END_MESSAGE_MAP(TgxCustomInnerListBox)

// --- construction ----------------------------------------------------------------------------------

void TgxCustomInnerListBox::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  // Null when the owner is not a container; the forwarding methods test for that.
  FContainer = dynamic_cast<TgxContainer*>(AOwner);
  FCanvas = New<TgxCanvas>(Canvas());
  FHScrollBar = CreateScrollBar(sbHorizontal);
  FVScrollBar = CreateScrollBar(sbVertical);
  FLookAndFeel = New<TgxLookAndFeel>(static_cast<TPersistent*>(this));
  FLookAndFeel->SetOnChanged(
      [this](TgxLookAndFeel* Sender, const TgxLookAndFeelValues&) { LookAndFeelChanged(Sender); });
  FHScrollBar->LookAndFeel()->SetMasterLookAndFeel(FLookAndFeel);
  FVScrollBar->LookAndFeel()->SetMasterLookAndFeel(FLookAndFeel);
  SetBorderStyle(bsNone);
  TControlStyle AStyle = ControlStyle();
  AStyle.Exclude(csOpaque);
  AStyle.Include(csDoubleClicks);
  AStyle.Include(csOverrideStylePaint);
  SetControlStyle(AStyle);
  SetParentColor(false);
  SetParentFont(true);
}

void TgxCustomInnerListBox::Destroy() {
  // Frees only bars that were never placed on a parent; a placed one is not touched here.
  for (TgxScrollBar** ABar : {&FHScrollBar, &FVScrollBar})
    if (*ABar && !(*ABar)->Parent()) FreeObject(*ABar);
  FreeObject(FLookAndFeel);
  FreeObject(FCanvas);
  Inherited::Destroy();
}

TgxScrollBar* TgxCustomInnerListBox::CreateScrollBar(TScrollBarKind AKind) {
  auto* ABar = New<TgxScrollBar>(this);
  // The bar will sit on the list's parent and can be destroyed along with it; the notification
  // lets the list drop its pointer.
  ABar->FreeNotification(this);
  ABar->SetKind(AKind);
  ABar->SetSmallChange(1);
  // Stays hidden until an update finds the native bar visible.
  ABar->SetVisible(false);
  ABar->OnScroll = [this, AKind](TObject* Sender, TScrollCode Code, Integer& Pos) {
    if (AKind == sbHorizontal)
      HScrollHandler(Sender, Code, Pos);
    else
      VScrollHandler(Sender, Code, Pos);
  };
  return ABar;
}

void TgxCustomInnerListBox::Notification(TComponent* AComponent, TOperation Operation) {
  Inherited::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FHScrollBar) FHScrollBar = nullptr;
  if (AComponent == FVScrollBar) FVScrollBar = nullptr;
  if (AComponent == FContainer) FContainer = nullptr;
}

// A redraw lock belongs to the window. Carried over to a new handle, it would keep the bars from
// being updated until the next WM_SETREDRAW.
void TgxCustomInnerListBox::DestroyWindowHandle() {
  FIsRedrawLocked = false;
  Inherited::DestroyWindowHandle();
}

void TgxCustomInnerListBox::LookAndFeelChanged(TObject* /*Sender*/) {
  if (HandleAllocated()) Invalidate();
}

// With an OnDrawItem handler the list adds no focus rectangle, so the handler has to draw its own
// if one is wanted.
bool TgxCustomInnerListBox::NeedDrawFocusRect() {
  return !OnDrawItem;
}

// --- forwarding to the container ---------------------------------------------------------------------

void TgxCustomInnerListBox::DefaultHandler(TMessage& Message) {
  if (FContainer && FContainer->InnerControlDefaultHandler(Message)) return;
  Inherited::DefaultHandler(Message);
}

// Posting lets the list finish its current message before the container reacts. HandleAllocated is
// asked first because reading Handle would create a missing window.
void TgxCustomInnerListBox::PostToContainer(UINT AMsg) {
  if (FContainer && FContainer->HandleAllocated() && !FContainer->ComponentState().Contains(csDestroying))
    PostMessageW(FContainer->Handle(), AMsg, 0, 0);
}

// Works in three stages: state and message are adjusted first, the inherited handler runs, and
// then the native state it has just changed is read. A message taken by the container's menu
// handler skips all three.
void TgxCustomInnerListBox::WndProc(TMessage& Message) {
  if (FContainer && FContainer->InnerControlMenuHandler(Message)) return;
  switch (Message.Msg) {
  case WM_SETREDRAW:
    // Set before the inherited call, so that the update at the end already sees the new lock
    // state.
    FIsRedrawLocked = Message.WParam == 0;
    break;
  case WM_NCPAINT:
  case WM_PAINT:
    PlaceScrollBarsOnScreen();
    break;
  case WM_PRINT:
    if (Message.LParam & PRF_NONCLIENT) {
      // Without this flag the default printing leaves out the native frame and bars; the grip is
      // drawn separately.
      Message.LParam &= ~PRF_NONCLIENT;
      DrawSizeGrip();
    }
    break;
  default:
    break;
  }
  Inherited::WndProc(Message);
  const bool Destroying = ComponentState().Contains(csDestroying);
  switch (Message.Msg) {
  case WM_GETDLGCODE:
    Message.Result |= DLGC_WANTCHARS;
    // A negative key state means Ctrl is down. Tab alone is claimed for the list, while Ctrl+Tab
    // is not requested here.
    if (GetKeyState(VK_CONTROL) >= 0) Message.Result |= DLGC_WANTTAB;
    break;
  case WM_NCCALCSIZE:
    // A frame recalculation that arrives during an update must not start another one.
    if (!FScrollBarsCalculating) SetExternalScrollBarsParameters();
    break;
  case WM_NCPAINT:
    DrawSizeGrip();
    break;
  case WM_SETFOCUS:
  case WM_KILLFOCUS: {
    // For WM_SETFOCUS, WParam is the window that lost the focus. When that is the container
    // itself, the focus only moved inside the editor, so no focus change is reported; the refresh
    // is posted either way.
    const bool FromContainer = Message.Msg == WM_SETFOCUS && FContainer && FContainer->HandleAllocated() &&
                               reinterpret_cast<HWND>(Message.WParam) == FContainer->Handle();
    if (FContainer && !FromContainer && !FContainer->ComponentState().Contains(csDestroying))
      TgxContainerAccess::CallFocusChanged(FContainer);
    PostToContainer(GXM_SHORTREFRESH);
    break;
  }
  default:
    break;
  }
  // Runs after the inherited handler because only then do the native bars hold their new range and
  // position.
  if (MovesScrollBars(Message.Msg, Message.WParam)) SetExternalScrollBarsParameters();
  if (Message.Msg == WM_WINDOWPOSCHANGED && !Destroying && HandleAllocated()) {
    const TRect AGrip = GetSizeGripRect();
    if (!AGrip.IsEmpty()) {
      RECT R = AGrip;
      HRGN ARegion = CreateRectRgnIndirect(&R);
      // The sent message comes back through WndProc, whose WM_NCPAINT case draws the grip. It has
      // been handled on return, so the region can be deleted right after.
      SendMessageW(Handle(), WM_NCPAINT, reinterpret_cast<WPARAM>(ARegion), 0);
      DeleteObject(ARegion);
    }
  }
  if (Message.Msg == WM_WINDOWPOSCHANGED || Message.Msg == WM_HSCROLL || Message.Msg == WM_VSCROLL)
    PostToContainer(GXM_UPDATESCROLLBARS);
}

// The container may set Key to zero to consume it, and the list then does not see the key.
void TgxCustomInnerListBox::KeyDown(Word& Key, TShiftState Shift) {
  if (FContainer) TgxContainerAccess::CallKeyDown(FContainer, Key, Shift);
  if (Key != 0) Inherited::KeyDown(Key, Shift);
}

void TgxCustomInnerListBox::KeyUp(Word& Key, TShiftState Shift) {
  if (Key == VK_TAB) Key = 0;
  if (FContainer) TgxContainerAccess::CallKeyUp(FContainer, Key, Shift);
  if (Key != 0) Inherited::KeyUp(Key, Shift);
}

// Passes the character through container, inherited handler and type-ahead in turn, and any of
// them can end the chain by zeroing it. Tab is dropped at the start, and Return goes no further
// than the container, so neither reaches the search filter.
void TgxCustomInnerListBox::KeyPress(Char& Key) {
  if (Key == Char(VK_TAB)) Key = 0;
  if (Key != 0 && FContainer) {
    TgxContainerAccess::CallKeyPress(FContainer, Key);
    if (Key == Char(VK_RETURN)) Key = 0;
  }
  if (Key == 0) return;
  Inherited::KeyPress(Key);
  if (Key != 0) DoAutoComplete(Key);
}

void TgxCustomInnerListBox::Click() {
  // Selecting an item can scroll the list, so the covering bar is set to the first visible item
  // before click handlers run.
  if (FVScrollBar) FVScrollBar->SetPosition(TopIndex());
  Inherited::Click();
  if (FContainer) FContainer->Click();
}

void TgxCustomInnerListBox::DblClick() {
  Inherited::DblClick();
  if (FContainer) FContainer->DblClick();
}

void TgxCustomInnerListBox::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  Inherited::MouseDown(Button, Shift, X, Y);
  if (!FContainer) return;
  const TPoint P = gxClientToParent(this, TPoint(X, Y), FContainer);
  // The flag is up only while the container handles the press. The clean-up also runs on an
  // exception and tests FContainer again, since a handler may have destroyed the container.
  FContainer->SetInnerControlMouseDown(true);
  auto Done = Finally([this] {
    if (FContainer) FContainer->SetInnerControlMouseDown(false);
  });
  TgxContainerAccess::CallMouseDown(FContainer, Button, Shift, P.X, P.Y);
}

void TgxCustomInnerListBox::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  Inherited::MouseMove(Shift, X, Y);
  if (!FContainer) return;
  const TPoint P = gxClientToParent(this, TPoint(X, Y), FContainer);
  TgxContainerAccess::CallMouseMove(FContainer, Shift, P.X, P.Y);
}

void TgxCustomInnerListBox::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  Inherited::MouseUp(Button, Shift, X, Y);
  if (!FContainer) return;
  const TPoint P = gxClientToParent(this, TPoint(X, Y), FContainer);
  TgxContainerAccess::CallMouseUp(FContainer, Button, Shift, P.X, P.Y);
}

void TgxCustomInnerListBox::MouseLeave() {
  if (FContainer) FContainer->ShortRefreshContainer(true);
}

bool TgxCustomInnerListBox::DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) {
  if (FContainer && TgxContainerAccess::CallDoMouseWheel(FContainer, Shift, WheelDelta, MousePos))
    return true;
  return Inherited::DoMouseWheel(Shift, WheelDelta, MousePos);
}

// Shifts the point by the list's place in its parent: with the list at (2, 2), the point (10, 5)
// is passed on as (12, 7).
void TgxCustomInnerListBox::DragOver(TObject* Source, Integer X, Integer Y, TDragState State, bool& Accept) {
  if (FContainer)
    TgxContainerAccess::CallDragOver(FContainer, Source, X + Left(), Y + Top(), State, Accept);
  else
    Inherited::DragOver(Source, X, Y, State, Accept);
}

TPopupMenu* TgxCustomInnerListBox::GetPopupMenu() {
  return FContainer ? TgxContainerAccess::CallGetPopupMenu(FContainer) : Inherited::GetPopupMenu();
}

// Replaces automatic dragging so that the container, not the list, is dragged. Outside a
// container, at design time or in another drag mode the normal handling applies.
void TgxCustomInnerListBox::WMLButtonDown(TMessage& Message) {
  if (!FContainer || DragMode() != dmAutomatic || ComponentState().Contains(csDesigning)) {
    InheritedMessage(StaticClass(), Message);
    return;
  }
  // Manual mode keeps the inherited handler from starting a drag of the list itself; the guard
  // restores automatic mode on every way out.
  SetDragMode(dmManual);
  auto Restore = Finally([this] { SetDragMode(dmAutomatic); });
  const TShiftState AShift = KeysToShiftState(static_cast<Word>(Message.WParam));
  const bool AShiftOnly = AShift.Contains(ssShift) && !AShift.Contains(ssCtrl);
  if (MultiSelect() && !AShiftOnly) {
    const Integer AItem = ItemAtPos(TPoint(Message.XPos(), Message.YPos()), true);
    // Pressing on an already selected item skips the inherited handler, which would reduce a
    // multiple selection to that one item before it could be dragged. Shift alone is excluded
    // above because it extends a range.
    if (AItem >= 0 && Selected(AItem)) {
      FContainer->BeginDrag(false);
      return;
    }
  }
  InheritedMessage(StaticClass(), Message);
  // After a normal click the drag begins at once, except when Shift or Ctrl was held in a
  // multi-select list, where the click was meant to change the selection.
  if (!(MultiSelect() && (AShift.Contains(ssShift) || AShift.Contains(ssCtrl)))) FContainer->BeginDrag(false);
}

// --- the layer's scroll bars -------------------------------------------------------------------------

void TgxCustomInnerListBox::SetExternalScrollBarsParameters() {
  // The lock count stops nested updates while a bar is being given its parent. With redraw locked
  // the update is skipped and made up for when redraw returns.
  if (ComponentState().Contains(csDestroying) || FScrollBarsLockCount >= 1 || !UsegxScrollBars() ||
      FIsRedrawLocked)
    return;
  FScrollBarsCalculating = true;
  auto Done = Finally([this] { FScrollBarsCalculating = false; });
  // Off the screen every native bar reads as invisible, whatever the list holds.
  FScrollBarsPlacedOffScreen = HandleAllocated() && !IsWindowVisible(Handle());
  SetScrollBarParameters(FHScrollBar, sbHorizontal);
  SetScrollBarParameters(FVScrollBar, sbVertical);
}

// Repeats an update that was made while the window was hidden and therefore hid both bars. The
// repeat clears FScrollBarsPlacedOffScreen, so later paints do no extra work.
void TgxCustomInnerListBox::PlaceScrollBarsOnScreen() {
  if (FScrollBarsPlacedOffScreen && !FScrollBarsCalculating && HandleAllocated() && IsWindowVisible(Handle()))
    SetExternalScrollBarsParameters();
}

void TgxCustomInnerListBox::SetScrollBarParameters(TgxScrollBar* ABar, TScrollBarKind AKind) {
  if (!ABar) return;
  SCROLLBARINFO Info{};
  // The first state entry describes the bar as a whole; a native bar that is invisible or scrolled
  // off is treated as absent.
  bool AVisible = Parent() && HandleAllocated() &&
                  gxGetScrollBarInfo(Handle(), AKind == sbHorizontal ? OBJID_HSCROLL : OBJID_VSCROLL, Info) &&
                  (Info.rgstate[0] & (STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN)) == 0;
  TRect R;
  if (AVisible) {
    // The system reports screen coordinates, while the covering bar is a child of the list's
    // parent, so the corner is converted to that parent.
    const TPoint ATopLeft = Parent()->ScreenToClient(TPoint(Info.rcScrollBar.left, Info.rcScrollBar.top));
    R = Bounds(ATopLeft.X, ATopLeft.Y, Info.rcScrollBar.right - Info.rcScrollBar.left,
               Info.rcScrollBar.bottom - Info.rcScrollBar.top);
    // A rectangle that starts left of or above the parent's client area, or is larger than the
    // list, is not used and the bar is hidden.
    AVisible = R.Left >= 0 && R.Top >= 0 && R.Width() <= Width() && R.Height() <= Height();
  }
  if (!AVisible) {
    ABar->SetVisible(false);
    ABar->SetBoundsRect(TRect());
    return;
  }
  ABar->SetEnabled((Info.rgstate[0] & STATE_SYSTEM_UNAVAILABLE) == 0 && Parent()->Enabled());
  ABar->SetBoundsRect(R);
  if (ABar->Parent() != Parent()) {
    // Setting the parent can send messages that lead back to the update; the lock makes those
    // calls return at once.
    ++FScrollBarsLockCount;
    auto Unlock = Finally([this] { --FScrollBarsLockCount; });
    ABar->SetParent(Parent());
  }
  ABar->SetCtl3D(false);
  // The bar and the list are siblings, so the bar must be in front to cover the native one.
  ABar->BringToFront();
  ABar->SetVisible(true);
  SCROLLINFO AScrollInfo{};
  AScrollInfo.cbSize = sizeof(AScrollInfo);
  AScrollInfo.fMask = SIF_ALL;
  if (!GetScrollInfo(Handle(), AKind == sbHorizontal ? SB_HORZ : SB_VERT, &AScrollInfo)) return;
  // The page size is capped at the maximum: nPage 8 with nMax 3 is passed as 3, while nPage 4 with
  // nMax 9 stays 4.
  ABar->SetScrollParams(AScrollInfo.nMin, AScrollInfo.nMax, AScrollInfo.nPos,
                        std::min(static_cast<Integer>(AScrollInfo.nPage), AScrollInfo.nMax), true);
}

void TgxCustomInnerListBox::ReadNativePosition(TgxScrollBar* ABar, Integer ABarKind) {
  if (ABar && HandleAllocated()) ABar->SetPosition(GetScrollPos(Handle(), ABarKind));
}

// Hands the scroll straight to the native window procedure, so this WM_HSCROLL does not pass
// through WndProc and start a bar update in the middle of the bar's own event. ScrollPos returns
// where the list really stopped.
void TgxCustomInnerListBox::HScrollHandler(TObject* Sender, TScrollCode ScrollCode, Integer& ScrollPos) {
  auto* ABar = static_cast<TgxScrollBar*>(Sender);
  CallWindowProcW(DefWndProc(), Handle(), WM_HSCROLL,
                  MAKEWPARAM(static_cast<WORD>(ScrollCode), static_cast<WORD>(ScrollPos)),
                  reinterpret_cast<LPARAM>(ABar->Handle()));
  ScrollPos = GetScrollPos(Handle(), SB_HORZ);
}

// Line steps and thumb moves set the top item directly, which keeps the full position; WM_VSCROLL
// carries only 16 bits, so 70000 would arrive as 4464. Page and end codes, which need no position,
// go to the native procedure.
void TgxCustomInnerListBox::VScrollHandler(TObject* Sender, TScrollCode ScrollCode, Integer& ScrollPos) {
  switch (ScrollCode) {
  case scLineUp:
  case scLineDown:
    SetTopIndex(ScrollPos);
    break;
  case scPosition:
  case scTrack:
    SetTopIndex(ScrollPos);
    // The list may stop short of the request: with ten items and four visible, asking for top item
    // 8 ends at 6, and the thumb must show 6.
    ScrollPos = GetScrollPos(Handle(), SB_VERT);
    break;
  default:
    CallWindowProcW(DefWndProc(), Handle(), WM_VSCROLL,
                    MAKEWPARAM(static_cast<WORD>(ScrollCode), static_cast<WORD>(ScrollPos)),
                    reinterpret_cast<LPARAM>(static_cast<TgxScrollBar*>(Sender)->Handle()));
    ScrollPos = GetScrollPos(Handle(), SB_VERT);
    break;
  }
}

// --- size grip ----------------------------------------------------------------------------------------

TRect TgxCustomInnerListBox::GetSizeGripRect() {
  // The grip exists only where two visible bars meet, so in other cases the result is empty and
  // callers have nothing to paint.
  if (!FHScrollBar || !FVScrollBar || !FHScrollBar->Visible() || !FVScrollBar->Visible() || !Parent() ||
      !HandleAllocated() || !Parent()->HandleAllocated())
    return TRect();
  // Takes the vertical bar's left edge and the horizontal bar's top, then makes them relative to
  // the list's window. With edges at 180 and 90 in the parent and the list at (2, 2), the grip
  // starts at (178, 88).
  const TPoint ACorner = Parent()->ClientToScreen(TPoint(FVScrollBar->Left(), FHScrollBar->Top()));
  RECT AWindow{};
  GetWindowRect(Handle(), &AWindow);
  return Bounds(ACorner.X - AWindow.left, ACorner.Y - AWindow.top, FVScrollBar->Width(),
                FHScrollBar->Height());
}

void TgxCustomInnerListBox::DrawSizeGrip() {
  if (FContainer && UsegxScrollBars()) gxFillSizeGrip(FContainer, GetSizeGripRect());
}

// --- type-ahead ---------------------------------------------------------------------------------------

void TgxCustomInnerListBox::DoAutoComplete(Char& Key) {
  if (!FAutoComplete) return;
  const Cardinal ANow = static_cast<Cardinal>(GetTickCount());
  // A long enough pause starts a new search. The unsigned difference stays right when the tick
  // counter wraps: from FFFFFFF0 to 00000010 hexadecimal is 32 milliseconds.
  if (ANow - FPrevKeyPressTime >= FAutoCompleteDelay) FAutoCompleteFilter.clear();
  FPrevKeyPressTime = ANow;
  if (Key == Char(VK_BACK)) {
    if (!FAutoCompleteFilter.empty()) {
      const std::size_t N = FAutoCompleteFilter.size();
      // A character outside the basic plane takes two UTF-16 units, and Backspace must remove
      // both: a filter of "a" plus such a pair has size 3 and is cut back to 1.
      const bool APair =
          N >= 2 && IsLowSurrogate(FAutoCompleteFilter[N - 1]) && IsHighSurrogate(FAutoCompleteFilter[N - 2]);
      FAutoCompleteFilter.erase(N - (APair ? 2 : 1));
    }
  } else if (!IsHighSurrogate(Key)) {
    FAutoCompleteFilter += Key;
  } else {
    FAutoCompleteFilter += Key;
    MSG AMsg{};
    // The second half of the pair waits in the queue as its own WM_CHAR. Taking it now keeps the
    // search from running on half a character and the half from arriving later as a separate key.
    if (HandleAllocated() && PeekMessageW(&AMsg, Handle(), WM_CHAR, WM_CHAR, PM_REMOVE))
      FAutoCompleteFilter += static_cast<Char>(AMsg.wParam);
    Key = 0;
  }
  // Reached when Backspace removes the last character or finds none; the selection then returns to
  // the first item.
  if (FAutoCompleteFilter.empty()) {
    SetItemIndex(0);
    Click();
  } else if (HandleAllocated()) {
    // Starting at -1 searches the whole list from the top for an item that begins with the filter,
    // ignoring case, so "be" finds "Beta". Without a match the selection stays, but the filter
    // keeps the character.
    const auto AIndex =
        static_cast<Integer>(SendMessageW(Handle(), LB_FINDSTRING, static_cast<WPARAM>(-1),
                                          reinterpret_cast<LPARAM>(FAutoCompleteFilter.c_str())));
    if (AIndex >= 0) {
      if (MultiSelect()) {
        // Setting the item index does not clear other selected items in a multi-select list, so
        // this is done first.
        ClearSelection();
        SetSelected(AIndex, true);
      }
      SetItemIndex(AIndex);
      Click();
    }
  }
  // Characters used for the search are consumed; Backspace, Return and Escape stay set for the
  // caller.
  if (Key != Char(VK_BACK) && Key != Char(VK_RETURN) && Key != Char(VK_ESCAPE)) Key = 0;
}

// --- item drawing -------------------------------------------------------------------------------------

void TgxCustomInnerListBox::CNDrawItem(TMessage& Message) {
  auto* AData = reinterpret_cast<DRAWITEMSTRUCT*>(Message.LParam);
  TOwnerDrawState AState;
  if (AData->itemState & ODS_SELECTED) AState.Include(odSelected);
  if (AData->itemState & ODS_FOCUS) AState.Include(odFocused);
  if (AData->itemState & ODS_DISABLED) AState.Include(odDisabled);
  TCanvas* ACanvas = Canvas();
  // The canvas only borrows the device context for this item. It is detached again at the end,
  // because the context belongs to the sender of the message.
  ACanvas->SetHandle(AData->hDC);
  ACanvas->Font()->Assign(Font());
  ACanvas->Brush()->Assign(Brush());
  if (AState.Contains(odSelected)) {
    ACanvas->Brush()->SetColor(clHighlight);
    ACanvas->Font()->SetColor(clHighlightText);
  }
  const TRect R = AData->rcItem;
  const auto AIndex = static_cast<Integer>(AData->itemID);
  // An empty list that has the focus is drawn with item ID -1; there is no item to draw, so only
  // the background is filled.
  if (AIndex < 0)
    ACanvas->FillRect(R);
  else
    DrawItem(AIndex, R, AState);
  if (AState.Contains(odFocused) && NeedDrawFocusRect()) {
    // The colours are put back after the focus rectangle, so a change made while drawing it does
    // not stay on the shared canvas.
    SaveCanvasParametersForFocusRect();
    ACanvas->DrawFocusRect(R);
    RestoreCanvasParametersForFocusRect();
  }
  ACanvas->SetHandle(nullptr);
  Message.Result = 1;
}

// There is one saved pair of colours, so each save must be followed by its restore before the next
// save.
void TgxCustomInnerListBox::SaveCanvasParametersForFocusRect() {
  FPrevBrushColor = Canvas()->Brush()->Color();
  FPrevFontColor = Canvas()->Font()->Color();
}

void TgxCustomInnerListBox::RestoreCanvasParametersForFocusRect() {
  Canvas()->Brush()->SetColor(FPrevBrushColor);
  Canvas()->Font()->SetColor(FPrevFontColor);
}
