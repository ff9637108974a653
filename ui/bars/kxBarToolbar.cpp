// The toolbar window and its docked-control base.
#include "ui/bars/kxBarToolbar.h"

#include <algorithm>
#include <utility>

#include "ui/bars/kxBarButtonControls.h"
#include "ui/bars/kxBarCaptionButtons.h"
#include "ui/bars/kxBarDesignController.h"
#include "ui/bars/kxBarDockControl.h"
#include "ui/bars/kxBarFadingHelpers.h"
#include "ui/bars/kxBarLiveGuard.h"
#include "ui/bars/kxBarPainter.h"
#include "ui/bars/kxBarQuickControl.h"
#include "ui/bars/kxBarStrs.h"
#include "ui/editors/gxContainerPopup.h"
#include "ui/foundation/gxControls.h"

// ---------------------------------------------------------------------------------------------------
// The docked-control base

void TkxBarDockedControl::InitializeForDock(TkxBar* ABar) {
  // A null bar also clears the item links, so the control does not keep the links of a bar it has
  // left; LetGo relies on this.
  FBar = ABar;
  SetItemLinks(ABar ? ABar->ItemLinks() : nullptr);
}

bool TkxBarDockedControl::NeedHideOnNCMouseClick() {
  // The whole parent chain is searched, since the pop-up window may be several levels up.
  // DoBarGetFocus raises the master form only when this returns true.
  for (TWinControl* C = Parent(); C; C = C->Parent())
    if (dynamic_cast<TgxCustomPopupWindow*>(C)) return false;
  return true;
}

Integer TkxBarDockedControl::GetCaptionButtonIndex(const TPoint& P) {
  return HasCaptionButtons() ? FBar->CaptionButtons()->GetButtonIndex(P) : -1;
}

bool TkxBarDockedControl::HasCaptionButtons() {
  return FBar && FBar->CaptionButtons() && FBar->CaptionButtons()->Count() > 0;
}

void TkxBarDockedControl::CaptionButtonClick(Integer AIndex) {
  // A pop-up closes up (and goes) before the click.
  TkxBarLiveGuard Alive(this);
  DoBeforeCaptionButtonClick();
  if (!Alive.Alive()) return;
  // The buttons and the index are checked only now, because the preparation above may have changed
  // the bar or its buttons.
  if (HasCaptionButtons() && AIndex >= 0 && AIndex < FBar->CaptionButtons()->Count())
    FBar->CaptionButtons()->Items(AIndex)->Click();
}

void TkxBarDockedControl::UpdateCaptionButtons(const TPoint& P, bool APressed, Integer) {
  if (HasCaptionButtons()) FBar->CaptionButtons()->UpdateButtonStates(P, APressed);
}

// ---------------------------------------------------------------------------------------------------
// The toolbar window

bool TkxBarControl::CanBeFocused() {
  return HandleAllocated() && IsWindowVisible(Handle()) && Enabled();
}

TkxBarDockingStyle TkxBarControl::DockingStyle() const {
  return FBar ? FBar->DockingStyle() : dsNone;
}

bool TkxBarControl::GetHorizontal() const {
  const TkxBarDockingStyle S = DockingStyle();
  // Floating toolbars (dsNone) count as horizontal along with those docked at the top and bottom.
  return S != dsLeft && S != dsRight;
}

bool TkxBarControl::IsMainMenu() const {
  return FBar && FBar->IsMainMenu();
}

bool TkxBarControl::IsStatusBar() const {
  return FBar && FBar->IsStatusBar();
}

bool TkxBarControl::MarkExists() const {
  if (!FBar || !FBar->ShowMark()) return false;
  // Truncated items need the mark to be reachable at all, so it then shows whatever the
  // customizing settings are. Otherwise both the painter and the bar must allow quick customizing.
  if (Truncated()) return true;
  TkxBarPainter* P = Painter();
  return P && P->BarAllowQuickCustomizing() && FBar->AllowQuickCustomizing();
}

void TkxBarControl::CaptionChanged() {
  if (HandleAllocated()) RedrawWindow(Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

TColor TkxBarControl::GetCaptionBkColor() const {
  TkxBarPainter* P = Painter();
  return P ? P->BarCaptionBkColor(const_cast<TkxBarControl*>(this), false) : clInactiveCaption;
}

TColor TkxBarControl::GetCaptionColor() const {
  TkxBarPainter* P = Painter();
  return P ? P->BarCaptionColor(const_cast<TkxBarControl*>(this)) : clCaptionText;
}

void TkxBarControl::PaintCloseButton(HDC DC) {
  if (TkxBarPainter* P = Painter()) {
    const TRect C = GetCaptionRect();
    const Integer S = P->BarCaptionSize();
    P->BarDrawCloseButton(this, DC, {C.Right - S, C.Top, C.Right, C.Top + S});
  }
}

// Null for a floating toolbar and for one without a bar. The bar is read here, so code that clears
// FBar has to ask for the dock first.
TkxDockControl* TkxBarControl::RealDockControl() const {
  return Floating() || !FBar ? nullptr : FBar->RealDockControl();
}

bool TkxBarControl::CanAlignControl(TkxBarItemControl* AItemControl) const {
  if (!FBar || !FBar->UseRestSpace() || !AItemControl || !FItemLinks) return false;
  // Only the last item that can be visible may take up the rest of the row; space given to an
  // earlier one would push the items after it along.
  const auto& L = FItemLinks->CanVisibleItems();
  return !L.empty() && L.back() == AItemControl->ItemLink();
}

void TkxBarControl::SetNewBounds() {
  // Unchanged bounds are left alone, which spares the window a round of position messages, and
  // with them the saving and layout in WindowPosChanged.
  if (Left() == NewLeft && Top() == NewTop && Width() == NewWidth && Height() == NewHeight) return;
  if (!HandleAllocated()) {
    SetBounds(NewLeft, NewTop, NewWidth, NewHeight);
    return;
  }
  SetWindowPos(Handle(), nullptr, NewLeft, NewTop, NewWidth, NewHeight, SWP_NOACTIVATE | SWP_NOZORDER);
}

void TkxBarControl::GetDragPointOffset(TkxBarDockingStyle AStyle, TPoint& P) {
  TkxBarManager* M = BarManager();
  TkxBars* Bars = M ? M->Bars() : nullptr;
  // Over a dock of the style the drag began in, one coordinate follows the moving offset and the
  // other keeps its value from the start: Y stays on a vertical toolbar, X on a horizontal one.
  if (Bars && Bars->MovingBarControl() == this && AStyle != dsNone && AStyle == FMovingOriginalDockingStyle) {
    const TPoint O = Bars->MovingOffset();
    P = IsRealVertical() ? TPoint{-O.X, FMovingStaticOffset.Y} : TPoint{FMovingStaticOffset.X, -O.Y};
    return;
  }
  TSize S{};
  GetTrackSize(AStyle, S);
  // Elsewhere the grab point is scaled to the size the toolbar would have in that style. Grabbed
  // at 30 of 300 pixels, RX is {30, 300}, and a docked width of 500 puts the pointer at 50. A zero
  // width or height gives 0 instead of a division by zero.
  P.X = RX.Y ? MulDiv(S.cx, RX.X, RX.Y) : 0;
  P.Y = RY.Y ? MulDiv(S.cy, RY.X, RY.Y) : 0;
}

void TkxBarControl::InvalidateMark() {
  if (TkxBarPainter* P = Painter()) P->BarMarkRectInvalidate(this);
}

void TkxBarControl::SetMarkState(TkxBarMarkState AValue) {
  if (IsCustomizing() || FMarkState == AValue) return;
  const TkxBarMarkState Old = FMarkState;
  FMarkState = AValue;
  // The pressed state and the quick pop-up go together: entering it shows the pop-up, and leaving
  // it for any other state frees the pop-up. The field is emptied before the Free, so a nested
  // state change cannot free it again.
  if (AValue == msPressed) {
    if (TkxBarDesignController* D = BarDesignController()) FQuickPopup = D->ShowQuickControl(this, 0);
  } else if (TkxBarPopupControl* Popup = std::exchange(FQuickPopup, nullptr)) {
    if (!Popup->IsDestroying()) Popup->Free();
  }
  if (AValue == msNone && !SelectedControl())
    if (TkxBarManager* M = BarManager()) M->HideHint();
  // The fading depends on the state being left: out from selected, in from none. Leaving the
  // pressed state starts no fade.
  if (FMarkFadingHelper) {
    if (Old == msSelected)
      FMarkFadingHelper->FadeOut();
    else if (Old == msNone)
      FMarkFadingHelper->FadeIn();
  }
  InvalidateMark();
}

void TkxBarControl::ClosePopups() {
  // Closing the child bar or this one may free the toolbar, so the guard is asked before
  // FQuickPopup is read. Setting the mark to msNone is what frees the pop-up.
  TkxBarLiveGuard Guard(this);
  if (TCustomkxBarControl* AChild = ChildBar())
    AChild->HideAll(bcrCancel);
  else if (IsActive())
    HideAll(bcrCancel);
  if (Guard.Alive() && FQuickPopup) SetMarkState(msNone);
}

void TkxBarControl::PaintMark(HDC DC) {
  if (TkxBarPainter* P = Painter()) P->BarDrawMark(this, DC, P->BarMarkItemRect(this));
}

// ---------------------------------------------------------------------------------------------------
// The window

KX_BEGIN_MESSAGE_MAP(TkxBarControl)
KX_MESSAGE(WM_NCHITTEST, WMNCHitTest)
KX_MESSAGE(WM_NCCALCSIZE, WMNCCalcSize)
KX_MESSAGE(WM_NCPAINT, WMNCPaint)
KX_MESSAGE(WM_NCLBUTTONDOWN, WMNCLButtonDown)
KX_MESSAGE(WM_SIZING, WMSizing)
KX_MESSAGE(WM_WINDOWPOSCHANGING, WMWindowPosChanging)
KX_MESSAGE(WM_GETMINMAXINFO, WMGetMinMaxInfo)
KX_MESSAGE(WM_CAPTURECHANGED, WMCaptureChanged)
KX_MESSAGE(WM_DESTROY, WMDestroy)
KX_MESSAGE(WM_LBUTTONDBLCLK, WMLButtonDblClk)
KX_MESSAGE(WM_SETCURSOR, WMSetCursor)
KX_END_MESSAGE_MAP(TkxBarControl)

void TkxBarControl::Create(TComponent* AOwner) {
  TkxBarDockedControl::Create(AOwner);
  // Taking the manager's font measures the control (CM_FONTCHANGED); one without a manager measures here.
  UpdateFont();
  FMarkFadingHelper = New<TkxBarControlMarkFadingHelper>(this);
  for (TkxBarMDIButton B : {mdibMinimize, mdibRestore, mdibClose})
    FMDIButtonFadingHelpers[B] = New<TkxBarControlMDIButtonFadingHelper>(this, B);
  if (!BarManager()) CalcDrawingConsts();
}

void TkxBarControl::UpdateFont() {
  if (TkxBarManager* M = BarManager()) Font()->Assign(M->Font());
}

void TkxBarControl::Destroy() {
  BarAccessibilityHelperOwnerObjectDestroyed(FMarkIAccessibilityHelper);
  ReleaseMDIButtons();
  BarLostFocus();
  gxRemoveObjectLink(FPrevFocusedBarControlLink);
  FPrevFocusedBarControlLink = nullptr;
  FreeAndNil(FMarkFadingHelper);
  for (TkxBarControlMDIButtonFadingHelper*& H : FMDIButtonFadingHelpers)
    FreeAndNil(H);
  // Freed with its parent, the window leaves its bar.
  if (FBar && FBar->Control() == this) FBar->SetControl(nullptr);
  if (TkxDockControl* D = RealDockControl()) {
    TkxBarManager* M = BarManager();
    D->DeleteBarControl(this, nullptr, M && !M->IsDestroying());
  }
  TkxBarDockedControl::Destroy();
}

void TkxBarControl::LetGo() {
  // The dock is found through FBar and the links through FItemLinks, and
  // InitializeForDock(nullptr) clears both, so it has to come last.
  if (TkxDockControl* D = RealDockControl()) D->DeleteBarControl(this, nullptr, false);
  DestroyControls();
  if (FItemLinks && FItemLinks->BarControl() == this) FItemLinks->SetBarControl(nullptr);
  InitializeForDock(nullptr);
}

void TkxBarControl::Renew() {
  // Remembered for FloatOrDock, which uses it to choose between the bar's former dock and a new
  // row at the top.
  FWasDocked = !Floating();
  PlaceAsNew();
  if (HandleAllocated()) RecreateControls();
}

void TkxBarControl::CalcDrawingConsts() {
  TkxBarDockedControl::CalcDrawingConsts();
  FMDIButtonWidth = GetSystemMetrics(SM_CXMENUSIZE) - 2;
  FMDIButtonHeight = GetSystemMetrics(SM_CYMENUSIZE) - 4;
  if (TkxBarPainter* P = Painter()) FMarkSize = P->MarkSizeX(this);
  // The touch adjustment works on the finished sizes and so follows the metrics and the painter.
  // Without a painter FMarkSize keeps its former value before the adjustment.
  if (gxIsTouchModeEnabled) {
    kxAdjustToTouchableSize(FMDIButtonWidth);
    kxAdjustToTouchableSize(FMDIButtonHeight);
    kxAdjustToTouchableSize(FMarkSize);
  }
}

void TkxBarControl::CreateParams(TCreateParams& Params) {
  TkxBarDockedControl::CreateParams(Params);
  Params.Style |= WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
  // CS_DBLCLKS is needed for WM_LBUTTONDBLCLK to arrive at all, and the double click on the grip
  // depends on it.
  Params.WindowClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
  Params.ExStyle = 0;
  // FMakeFloating lets MakeSecondWindow create the floating window while the bar still counts as
  // docked. The pop-up window is owned by the form, so Windows keeps it above the form and hides
  // it when the form is minimized.
  if (Floating() || FMakeFloating) {
    Params.Style = (Params.Style & ~WS_CHILD) | WS_POPUP;
    TkxBarManager* M = BarManager();
    TCustomForm* F = M ? M->ParentForm() : nullptr;
    Params.WndParent = F ? F->Handle() : nullptr;
  }
}

void TkxBarControl::WndProc(TMessage& Message) {
  FCurrentMessage = Message;
  // WM_CANCELMODE tells the window to give up the mouse, so a pressed or hot MDI button is let go
  // before the base handles the message.
  if (Message.Msg == WM_CANCELMODE && MDIButtonPressedOrHot()) ReleaseMDIButtons();
  TkxBarDockedControl::WndProc(Message);
}

void TkxBarControl::Paint() {
  HDC DC = Canvas()->Handle();
  // Painting narrows the DC's clip region as parts are finished. Restoring the DC removes that, so
  // the hatch can cover the whole client area.
  const Integer Saved = SaveDC(DC);
  TkxBarDockedControl::Paint();
  RestoreDC(DC, Saved);
  if (IsUncustomizable()) DrawDisablingHatch(DC, ClientRect());
}

void TkxBarControl::DoPaint() {
  TkxBarPainter* P = Painter();
  TgxCanvas* C = GxCanvas();
  if (!C) return;
  if (!P) {
    TkxBarDockedControl::DoPaint();
    return;
  }
  // With compound painting the background goes first and the parts are drawn over it. Otherwise
  // separators and marks take their rectangles out of the clip region as they are drawn, and the
  // background comes last and fills only what is left, which avoids flicker.
  const bool Compound = P->IsCompoundPainting();
  C->SaveClipRegion();
  if (Compound) DrawContentBackground();
  DrawItems();
  DrawBeginGroups();
  DrawMDIButtons(C->Handle());
  if (!Floating() && MarkExists()) DrawMarks();
  if (!Compound) DrawContentBackground();
  C->RestoreClipRegion();
}

void TkxBarControl::DrawBeginGroups() {
  // DoPaint has already checked the painter and the canvas, so they are used here without a test.
  TkxBarPainter* P = Painter();
  TgxCanvas* C = GxCanvas();
  for (Integer I = 0; I < ViewInfo()->SeparatorCount(); ++I) {
    const TkxBarItemSeparatorInfo S = ViewInfo()->SeparatorInfos(I);
    P->BarDrawBeginGroup(this, C->Handle(), S.Bounds, GetToolbarBrush(), S.Kind == skHorizontal);
    C->ExcludeClipRect(S.Bounds);
  }
}

void TkxBarControl::DrawMarks() {
  TkxBarPainter* P = Painter();
  TgxCanvas* C = GxCanvas();
  const TRect R = P->BarMarkItemRect(this);
  P->BarDrawMarks(this, C, R, GetToolbarBrush());
  C->ExcludeClipRect(R);
}

void TkxBarControl::DrawContentBackground() {
  Painter()->DrawToolbarContentPart(this, GxCanvas());
}

bool TkxBarControl::IsUncustomizable() const {
  TkxBarManager* Customizing = CustomizingBarManager();
  // True while a different manager is being customized: this toolbar cannot take part, and Paint
  // hatches it.
  return Customizing && Customizing != BarManager();
}

void TkxBarControl::DoBarMouseDown(TMouseButton Button, const TShiftState& Shift, const TPoint& P,
                                   TkxBarItemControl* AItemControl, bool APtInClient) {
  if (Button == mbRight && GetCapture() == Handle()) ReleaseCapture();
  TkxBarDockedControl::DoBarMouseDown(Button, Shift, P, AItemControl, APtInClient);
  // The base may close or free toolbars in response to the press, so the control's existence is
  // checked before its members are used again.
  if (!BarControlExists(this) || Button != mbLeft) return;
  TkxBarMDIButton B = mdibMinimize;
  // The capture makes sure the release is seen even outside the window; WMCaptureChanged lets the
  // button go if something else takes the mouse.
  if (!IsCustomizing() && MDIButtonAt(P, B)) {
    SetCapture(Handle());
    PressMDIButton(B);
    return;
  }
  if (FHitTest == HTCAPTION) {
    // The grab point as fractions of the window, kept wherever the drag takes it.
    TkxBarManager* M = BarManager();
    RECT W;
    GetWindowRect(Handle(), &W);
    const TPoint S = ClientToScreen(P);
    // Each pair holds the grab offset and the full size, in screen pixels. Grabbed 30 pixels from
    // the left of a toolbar 300 wide, RX is {30, 300}; GetDragPointOffset applies that tenth to
    // other sizes.
    RX = {S.X - W.left, W.right - W.left};
    RY = {S.Y - W.top, W.bottom - W.top};
    if (M) M->Bars()->Moving(this);
    return;
  }
  // A press on the mark toggles it: from pressed back to selected, which frees the pop-up, and
  // from any other state to pressed, which opens it.
  if (MarkExists() && MouseOnMark(P)) SetMarkState(FMarkState == msPressed ? msSelected : msPressed);
  if (IsCustomizing() || (AItemControl && AItemControl->HasWindow()) || FHitTest == HTCLIENT || FHitTest == 0)
    return;
  const TPoint S = ClientToScreen(P);
  // What remains is a press on some other hit-test area. It is passed on as a non-client press,
  // which expects screen coordinates.
  SendMessageW(Handle(), WM_NCLBUTTONDOWN, static_cast<WPARAM>(FHitTest), MAKELPARAM(S.X, S.Y));
}

void TkxBarControl::WMCaptureChanged(TMessage& Message) {
  // LParam names the window that gains the mouse. When that is this same window the pressed button
  // keeps its state.
  InheritedMessage(TkxBarControl::StaticClass(), Message);
  // Whatever took the mouse, a pressed MDI button is let go.
  if (reinterpret_cast<HWND>(Message.LParam) != WindowHandle()) ReleaseMDIButtons();
}

void TkxBarControl::WMDestroy(TMessage& Message) {
  ReleaseMDIButtons();
  TkxDockControl* Dock = RealDockControl();
  // While the flag is set SavePos does not record a docked position, so the places the toolbar
  // passes through as its window goes do not replace the saved one.
  if (Dock) Dock->FIsBarHandleDestroying = true;
  InheritedMessage(TkxBarControl::StaticClass(), Message);
  if (Dock) Dock->FIsBarHandleDestroying = false;
  // A window destroyed by the system, not by the toolbar: the bar is hidden and shown again later
  // instead of being lost.
  TkxBarManager* M = BarManager();
  // Each condition rules out a deliberate destruction: an internal rebuild, the control's own end,
  // a handle kept through a parent change, a bar already hidden, or a manager on its way out.
  if (!InternallyLocked() && !FDestroying && !FKeepHandle && FBar && !IsInternal() && FBar->Visible() && M &&
      !M->IsDestroying()) {
    M->AddBarToRestoringList(FBar);
    FSystemDestroying = true;
    FBar->SetVisible(false);
  }
}

void TkxBarControl::WMSetCursor(TMessage& Message) {
  // Over the grip of a toolbar that can be moved, the move cursor; while moving, the control's own.
  if (!FMoving && CanMoving() && reinterpret_cast<HWND>(Message.WParam) == WindowHandle() &&
      LOWORD(static_cast<DWORD_PTR>(Message.LParam)) == HTCLIENT) {
    POINT Cursor{};
    GetCursorPos(&Cursor);
    TRect R;
    GetSizeAllCursorBounds(R);
    if (R.Contains(ScreenToClient(TPoint{Cursor.x, Cursor.y}))) {
      ::SetCursor(Screen->Cursors(crSizeAll));
      // A nonzero result marks the message as handled, so the cursor just set stays.
      Message.Result = 1;
      return;
    }
  }
  InheritedMessage(TkxBarControl::StaticClass(), Message);
}

// ---------------------------------------------------------------------------------------------------
// Docked and floating

void TkxBarControl::ChangeStyleWinTo(TkxBarDockingStyle AStyle, TkxDockControl* ADockControl) {
  if (!FBar || FDestroying) return;
  TkxBarManager* M = BarManager();
  TCustomForm* F = M ? M->ParentForm() : nullptr;
  // During a drag both windows exist already, so the toolbar changes to the other one. Destroying
  // the window here would lose the mouse capture and end the drag.
  if (FMoving && FDockedHandle && FFloatingHandle) {
    FBar->SetDockingStyle(AStyle);
    // Only a TkxBarDockControl is stored on the bar; any other dock is stored as null. When the
    // toolbar floats, the last value is left alone, and FloatOrDock returns there.
    if (auto* Placed = dynamic_cast<TkxBarDockControl*>(ADockControl))
      FBar->SetDockControl(Placed);
    else if (AStyle != dsNone)
      FBar->SetDockControl(nullptr);
    BeginInternal();
    if (AStyle != dsNone) {
      FWasDocked = true;
      UseHandle(FDockedHandle, ADockControl);
    } else {
      UseHandle(FFloatingHandle, nullptr);
    }
    // The window taken back is made anew for its place, as a new one would be: its font turned on a
    // vertical dock (or not) and the sizes measured in it.
    UpdateCanvasFont();
    CalcDrawingConsts();
    EndInternal();
    RepaintBar();
    return;
  }
  // The internal lock keeps WMDestroy from treating this as a destruction by the system, and
  // WindowPosChanged from saving the places in between.
  BeginInternal();
  // The window goes before the style changes, and HandleNeeded makes the next one afterwards,
  // because CreateParams picks a child or a pop-up window by the style at creation.
  DestroyHandle();
  FBar->SetDockingStyle(AStyle);
  if (auto* Placed = dynamic_cast<TkxBarDockControl*>(ADockControl))
    FBar->SetDockControl(Placed);
  else if (AStyle != dsNone)
    FBar->SetDockControl(nullptr);
  if (AStyle == dsNone) {
    // A floating toolbar has only a parent window handle and a docked one only a parent control,
    // so each branch clears the one and sets the other.
    SetParent(nullptr);
    SetParentWindow(F && F->HandleAllocated() ? F->Handle() : nullptr);
  } else {
    SetParentWindow(nullptr);
    SetParent(ADockControl);
    FWasDocked = true;
  }
  if (Visible() && (Parent() || ParentWindow())) HandleNeeded();
  if (HandleAllocated()) kxRecalculateNonClientPart(Handle());
  EndInternal();
}

void TkxBarControl::FloatOrDock() {
  TkxBarManager* M = BarManager();
  if (!FBar || !M) return;
  if (DockingStyle() != dsNone) {
    // Read before the change, because SavePos writes these same properties once the toolbar
    // floats.
    const TPoint Place{FBar->FloatLeft(), FBar->FloatTop()};
    const TSize Client{FBar->FloatClientWidth(), FBar->FloatClientHeight()};
    FBar->RemoveFromDockRow(true);
    ChangeStyleWinTo(dsNone, nullptr);
    const Integer W = Client.cx > 0 ? Client.cx : ClientWidth();
    const Integer H = Client.cy > 0 ? Client.cy : ClientHeight();
    // The saved size is the client size, so the frame is added: 240 x 60 with a frame of 8 x 26
    // gives a window of 248 x 86. A saved size of 0 falls back to the present client size.
    SetBounds(Place.X, Place.Y, W + Width() - ClientWidth(), H + Height() - ClientHeight());
    return;
  }
  const TkxBarDockingStyle Style = FWasDocked ? FBar->DockedDockingStyle() : dsTop;
  TkxDockControl* Dock =
      FWasDocked && FBar->DockControl() ? FBar->DockControl() : M->Bars()->DockControls(Style);
  if (!Dock) return;
  // A toolbar that was never docked gets a row of its own after the existing ones: with three
  // rows, numbered 0 to 2, it becomes row 3.
  if (!FWasDocked) {
    FBar->SetOneOnRow(true);
    FBar->SetRow(Dock->RowCount());
  }
  ChangeStyleWinTo(Dock->DockingStyle() != dsNone ? Dock->DockingStyle() : Style, Dock);
  BeginInternal();
  Dock->AddBarControl(this, Dock->HandleAllocated() ? Dock->ClientToScreen(TPoint{}) : TPoint{}, true);
  EndInternal();
}

void TkxBarControl::SavePos() {
  TkxBarManager* M = BarManager();
  // While dragging, nothing is saved; SetMoving clears FMoving first and then calls this once for
  // the final place.
  if (!FBar || !FBar->Visible() || FMoving || !M || M->IsDestroying()) return;
  FPosSaving = true;
  if (DockingStyle() != dsNone) {
    TkxDockControl* Dock = RealDockControl();
    if (Dock && !Dock->FIsBarHandleDestroying) {
      FBar->SetDockedDockingStyle(DockingStyle());
      // A main dock is stored as null, the docking style alone being enough to find it; any other
      // dock has to be remembered itself.
      FBar->SetDockControl(Dock->Main() ? nullptr : dynamic_cast<TkxBarDockControl*>(Dock));
      if (TkxDockRow* Row = FBar->DockRow()) {
        FBar->SetOneOnRow(Row->ColCount() == 1);
        FBar->SetDockedLeft(Left());
        FBar->SetDockedTop(Top());
      }
    }
  } else if (HandleAllocated()) {
    // A floating window not made yet (its form hidden or without a window) was neither moved nor sized:
    // the bar's floating place stands.
    FBar->SetFloatLeft(Left());
    FBar->SetFloatTop(Top());
    FBar->SetFloatClientWidth(ClientWidth());
    FBar->SetFloatClientHeight(ClientHeight());
  }
  FPosSaving = false;
}

void TkxBarControl::WindowPosChanged(TMessage& Message) {
  TkxBarDockedControl::WindowPosChanged(Message);
  // Position changes made under the internal lock are steps of a rebuild or a docking and must not
  // be saved as places the user chose.
  if (!FBar || InternallyLocked()) return;
  SavePos();
  const auto* Pos = reinterpret_cast<const WINDOWPOS*>(Message.LParam);
  // A floating toolbar's rows wrap in its client width: sized by its frame, it lays its items out in the
  // size it now has (measuring the size for a frame drag laid them out in the one it had), before the
  // window shows them.
  if (Pos && !(Pos->flags & SWP_NOSIZE) && Floating()) CalcLayout();
  // A status bar sized anew (its form sized, maximized or restored) may have come to or left the edge
  // where its grip sizes the form.
  if (Pos && !(Pos->flags & SWP_NOSIZE) && FHasSizeGrip != FBar->HasSizeGrip()) RebuildBar();
  // The open quick pop-up stays joined to the mark where the toolbar now is.
  if (Pos && FQuickPopup && (Pos->flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE)) {
    FQuickPopup->FOwnerBounds = MarkScreenRect();
    FQuickPopup->ResizeShadow();
    if (FQuickPopup->HandleAllocated())
      RedrawWindow(FQuickPopup->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
  }
}

bool TkxBarControl::NotHandleMouseMove(bool ACheckLastMousePos) {
  if (Inherited::NotHandleMouseMove(ACheckLastMousePos)) return true;
  TkxBarDesignController* D = BarDesignController();
  auto* Quick = D ? dynamic_cast<TkxBarPopupControl*>(D->QuickControl()) : nullptr;
  // While the quick pop-up locks hot tracking, other toolbars ignore the mouse. The pop-up itself
  // and its child bars stay exempt, or its own items could not be used.
  return Quick && Quick->LocksHotTrack() && Quick != this && !Quick->IsChildBar(this);
}

void TkxBarControl::DoRepaintBar(bool ARecreate) {
  TkxBarDockedControl::DoRepaintBar(ARecreate);
  // A floating toolbar keeps its client width and takes the height its rows need at that width. A
  // docked one leaves its size to the dock, which arranges its toolbars together.
  if (Floating()) {
    if (HandleAllocated()) {
      TSize S{};
      GetSizeForWidth(dsNone, ClientWidth(), S);
      SetWindowPos(Handle(), nullptr, 0, 0, S.cx + Width() - ClientWidth(), S.cy + Height() - ClientHeight(),
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    CalcLayout();
  } else if (TkxDockControl* Dock = RealDockControl()) {
    Dock->UpdateDock();
  }
  if (HandleAllocated() && IsWindowVisible(Handle())) {
    Invalidate();
    // The value 1 asks for the whole frame, so the hatch state shows there as well as in the
    // client area.
    if (IsUncustomizable()) SendMessageW(Handle(), WM_NCPAINT, 1, 0);
  }
}

void TkxBarControl::WMLButtonDblClk(TMessage& Message) {
  TkxBarManager* M = BarManager();
  // A double click on the grip switches between floating and docked, except while designing, when
  // the base handles it.
  if (FHitTest == HTCAPTION && !(M && M->IsDesigning())) {
    FloatOrDock();
    return;
  }
  InheritedMessage(TkxBarControl::StaticClass(), Message);
}

// ---------------------------------------------------------------------------------------------------
// Dragging: the two handles

void TkxBarControl::DestroyHandle() {
  // Changing the control's parent normally destroys its window. With the flag set the window
  // survives, which the handling of two windows during a drag depends on.
  if (FKeepHandle) return;
  TkxBarDockedControl::DestroyHandle();
}

HWND TkxBarControl::MakeSecondWindow(bool AFloating) {
  HWND Current = FHandle;
  TWinControl* SavedParent = Parent();
  if (AFloating) {
    FKeepHandle = true;
    SetParent(nullptr);
    FKeepHandle = false;
  }
  FMakeFloating = AFloating;
  // With FHandle empty, CreateWnd makes a further window for the same control. The current handle
  // is put back afterwards, also when the creation throws, or the existing window would be lost.
  FHandle = nullptr;
  try {
    CreateWnd();
  } catch (...) {
    FMakeFloating = false;
    FHandle = Current;
    throw;
  }
  HWND Made = FHandle;
  FMakeFloating = false;
  ShowWindow(Made, SW_HIDE);
  FHandle = Current;
  // The parent was removed only so that the new window would not be created as a child of the
  // dock; it is put back with the flag set, so the current window stays alive.
  if (AFloating && SavedParent) {
    FKeepHandle = true;
    SetParent(SavedParent);
    FKeepHandle = false;
  }
  return Made;
}

void TkxBarControl::UseHandle(HWND AHandle, TWinControl* AParent) {
  HWND Other = AHandle == FDockedHandle ? FFloatingHandle : FDockedHandle;
  if (FHandle == AHandle && Parent() == AParent) return;
  ShowWindow(Other, SW_HIDE);
  // The docked window leaves the dock as it goes out of use, so a hidden window does not remain
  // among the dock's children.
  if (Other == FDockedHandle) ::SetParent(FDockedHandle, nullptr);
  // From here to the reset both the parent and the handle are exchanged; without the flag the
  // change of parent would destroy the window being kept.
  FKeepHandle = true;
  SetParent(nullptr);
  FHandle = AHandle;
  if (AParent) {
    ::SetParent(AHandle, AParent->Handle());
    SetParent(AParent);
  } else {
    TkxBarManager* M = BarManager();
    TCustomForm* F = M ? M->ParentForm() : nullptr;
    SetParentWindowValue(F && F->HandleAllocated() ? F->Handle() : nullptr);
  }
  FKeepHandle = false;
  // Shown and raised without being activated, so the form keeps its activation through the drag.
  SetWindowPos(AHandle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void TkxBarControl::SetMoving(bool AValue) {
  if (FMoving == AValue || !HandleAllocated()) return;
  TkxBarManager* M = BarManager();
  FMovingChanging = true;
  if (M) M->Bars()->SetMovingBarControl(AValue ? this : nullptr);
  if (AValue) {
    FMovingOriginalDockingStyle = DockingStyle();
    if (DockingStyle() != dsNone) {
      FDockedHandle = FHandle;
      BeginInternal();
      FFloatingHandle = MakeSecondWindow(true);
      EndInternal();
    } else {
      FFloatingHandle = FHandle;
      // A child window can be created only under a parent, so a floating toolbar borrows the left
      // dock for a moment to make its docked window. It then returns to the form, and the new
      // window is taken out of the dock until UseHandle needs it.
      TkxDockControl* Dock = M ? M->Bars()->DockControls(dsLeft) : nullptr;
      if (Dock) {
        BeginInternal();
        FKeepHandle = true;
        SetParentWindowValue(nullptr);
        SetParent(Dock);
        FKeepHandle = false;
        FDockedHandle = MakeSecondWindow(false);
        FKeepHandle = true;
        SetParent(nullptr);
        FKeepHandle = false;
        TCustomForm* F = M->ParentForm();
        SetParentWindowValue(F && F->HandleAllocated() ? F->Handle() : nullptr);
        ::SetParent(FDockedHandle, nullptr);
        EndInternal();
      }
    }
    FMoving = true;
  } else {
    // Cleared before SavePos, which does nothing while the toolbar is moving.
    FMoving = false;
    // The window not in use at the drop is the one to destroy. Both fields are emptied first, so
    // ChangeStyleWinTo goes back to remaking the window.
    HWND Unused = FHandle == FDockedHandle ? FFloatingHandle : FDockedHandle;
    FDockedHandle = FFloatingHandle = nullptr;
    if (Unused && Unused != FHandle && IsWindow(Unused)) {
      // The window goes without telling the control: its messages no longer reach it.
      kxSetWindowProc(Unused, DefWindowProcW);
      DestroyWindow(Unused);
    }
    SavePos();
  }
  FMovingChanging = false;
  SetCursorForMoving(AValue);
  Perform(WM_SIZE, 0, 0);
  RepaintBar();
}

// ---------------------------------------------------------------------------------------------------
// The keyboard focus

void TkxBarControl::DoBarGetFocus(TkxBarItemControl* AItemControl) {
  TkxBarManager* M = BarManager();
  POINT Cursor{};
  GetCursorPos(&Cursor);
  if (auto* Under = dynamic_cast<TCustomkxBarControl*>(FindControl(WindowFromPoint(Cursor))))
    if (Under != this) Under->MouseLeave();
  if (auto* Active = dynamic_cast<TCustomForm*>(FindControl(GetActiveWindow())))
    Active->SendCancelMode(nullptr);
  // Kept so that DoBarLostFocus can give the keyboard back to the window that had it.
  FBeforeBarGetFocusFocusedWnd = GetFocus();
  if (!IsCustomizing() && NeedHideOnNCMouseClick()) {
    TkxDockControl* Dock = RealDockControl();
    TCustomForm* Master = Dock ? Dock->MasterForm() : (M ? M->MasterForm() : nullptr);
    if (Master && Master->HandleAllocated())
      SetWindowPos(Master->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  // Without a given item the first link that has a control is taken; links without one are
  // skipped.
  if (!AItemControl && FItemLinks)
    for (Integer I = 0; I < FItemLinks->Count() && !AItemControl; ++I)
      AItemControl = dynamic_cast<TkxBarItemControl*>(FItemLinks->Items(I)->Control());
  // Read before the base changes it. A toolbar that already had the focus must not be stored as
  // its own predecessor, or losing the focus would return it to itself.
  const bool WasFocused = IsFocused();
  TkxBarDockedControl::DoBarGetFocus(AItemControl);
  if (WasFocused || !M || !BarControlExists(this)) return;
  gxRemoveObjectLink(FPrevFocusedBarControlLink);
  // A link instead of a plain pointer, because the previous toolbar may be freed while this one
  // has the focus; its Ref is then empty.
  FPrevFocusedBarControlLink = gxAddObjectLink(M->FocusedBarControl());
  M->SetFocusedBarControl(this);
}

void TkxBarControl::DoBarLostFocus() {
  TkxBarManager* M = BarManager();
  auto* Prev = FPrevFocusedBarControlLink
                   ? dynamic_cast<TCustomkxBarControl*>(FPrevFocusedBarControlLink->Ref)
                   : nullptr;
  gxRemoveObjectLink(FPrevFocusedBarControlLink);
  FPrevFocusedBarControlLink = nullptr;
  if (M) M->SetFocusedBarControl(Prev);
  TkxBarDockedControl::DoBarLostFocus();
  // Copied and cleared before SetFocus, whose messages may lead back here. The focus returns only
  // while the application and its form are active and the window still exists visibly, so it is
  // not pulled away from another program.
  HWND Before = FBeforeBarGetFocusFocusedWnd;
  FBeforeBarGetFocusFocusedWnd = nullptr;
  TCustomForm* F = M ? M->ParentForm() : nullptr;
  if (Application->Active() && F && F->Active() && Before && IsWindow(Before) && IsWindowVisible(Before))
    ::SetFocus(Before);
}

void TkxBarControl::FocusItemControl(TkxBarItemControl* AItemControl) {
  if (AItemControl && AItemControl->GetEnabled() && AItemControl->HotPartWantMouse()) {
    // An active toolbar passes the focus straight to the item, unless its behavior demands the
    // keyboard focus and it does not have it. Otherwise the whole toolbar takes the focus first,
    // with this item as its target.
    if (FIsActive && (!GetBehaviorOptions().Contains(bboNeedsFocusWhenActive) || IsFocused()))
      AItemControl->ControlGetFocus();
    else
      BarGetFocus(AItemControl);
    // Giving the focus can run code that frees the toolbar, so its fields are read only after this
    // check.
    if (!BarControlExists(this)) return;
    if (FIsActive && !AItemControl->HasWindow()) FIsDowned = true;
  } else {
    SetIsActive(false);
  }
  TkxBarDockedControl::FocusItemControl(AItemControl);
}

void TkxBarControl::SetKeySelectedItem(TkxBarItemControl* AItemControl) {
  TkxBarItemControl* Old = SelectedControl();
  TkxBarLiveGuard Guard(this);
  TkxBarDockedControl::SetKeySelectedItem(AItemControl);
  if (!Guard.Alive()) return;
  TkxBarItemControl* C = SelectedControl();
  // The drop-down follows the selection only when the key really moved it to another, inactive
  // item. Sub-items open by a click, other items by being activated.
  if (!C || C == Old || C->IsActive() || IsCustomizing()) return;
  if (dynamic_cast<TkxBarSubItemControl*>(C))
    C->ControlClick(false);
  else
    C->ControlActivate(true, false);
}

void TkxBarControl::DoSetIsActive(bool AValue) {
  if (!AValue) {
    TkxBarItemControl* C = SelectedControl();
    // An open drop-down closes while the item is still selected and the toolbar still active;
    // after the base call the selection may be gone. The focus is given up last.
    if (C && C->IsActive() && C->IsDroppedDown()) C->ControlInactivate(true);
    FIsDowned = false;
  }
  TkxBarDockedControl::DoSetIsActive(AValue);
  if (!AValue) BarLostFocus();
}

void TkxBarControl::DoHideAll(TkxBarCloseUpReason AReason) {
  BarLostFocus();
  // Giving up the focus may free the toolbar, so the base is called only if it still exists.
  if (BarControlExists(this)) TkxBarDockedControl::DoHideAll(AReason);
}

void TkxBarControl::DoBarKeyDown(TMessage& Message) {
  if (Message.CharCode() == VK_ESCAPE) {
    HideAllByEscape();
    return;
  }
  TkxBarDockedControl::DoBarKeyDown(Message);
}

// ---------------------------------------------------------------------------------------------------
// The quick-customization pop-up

TRect TkxBarControl::MarkScreenRect() const {
  if (!const_cast<TkxBarControl*>(this)->HandleAllocated()) return TRect{};
  RECT W{};
  GetWindowRect(const_cast<TkxBarControl*>(this)->Handle(), &W);
  // The mark's rectangle counts from the window's corner, so adding the window's screen position
  // is enough. Without a window the result is empty.
  const TRect R = MarkNCRect();
  return {R.Left + W.left, R.Top + W.top, R.Right + W.left, R.Bottom + W.top};
}

TClass TkxBarControl::GetQuickControlClass() const {
  return TkxBarQuickControl::StaticClass();
}

void TkxBarControl::InitQuickControl(TkxBarPopupControl* APopup) {
  if (!FItemLinks || !APopup || !APopup->ItemLinks()) return;
  const std::vector<TkxBarItemLink*>& Visible = FItemLinks->VisibleItems();
  for (TkxBarItemLink* L : FItemLinks->CanVisibleItems()) {
    auto* C = dynamic_cast<TkxBarItemControl*>(L->Control());
    // An item counts as shown only if it is in the visible list and has non-empty bounds. If ten
    // items could be visible and seven are, the pop-up gets copies of the other three links, and
    // the toolbar's own stay untouched.
    const bool Shown =
        std::find(Visible.begin(), Visible.end(), L) != Visible.end() && C && !C->FBounds.IsEmpty();
    if (Shown) continue;
    TkxBarItemLink* Copy = APopup->ItemLinks()->Add();
    Copy->Assign(L);
  }
  if (AllowQuickCustomizing()) InitQuickCustomizeItemLinks(APopup);
}

void TkxBarControl::InitQuickCustomizeItemLinks(TkxBarPopupControl* APopup) {
  TkxBarDesignController* D = BarDesignController();
  if (!D || !APopup->ItemLinks()) return;
  TkxBarItemLink* L = D->AddInternalItem(APopup->ItemLinks(), TkxBarQuickAccessItem::StaticClass(), true, 0,
                                         nullptr, LoadResString(&kxSBAR_ADDREMOVEBUTTONS));
  // The pop-up goes with this toolbar (its mark's state frees it), and the menu with the pop-up.
  static_cast<TkxBarQuickAccessItem*>(L->Item())->OnPopup = [this](TObject* AItem) {
    HandleQuickAccessSubItemPopup(AItem);
  };
}

void TkxBarControl::HandleQuickAccessSubItemPopup(TObject* AItem) {
  auto* Sub = dynamic_cast<TCustomkxBarSubItem*>(AItem);
  TkxBarDesignController* D = BarDesignController();
  if (!Sub || !D) return;
  // The entries are made anew at each opening, so the earlier ones are removed first, or they
  // would appear twice.
  D->ClearOwnedItems(Sub->ItemLinks());
  InitAddRemoveSubItemPopup(Sub->ItemLinks());
}

void TkxBarControl::InitAddRemoveSubItemPopup(TkxBarItemLinks* ALinks) {
  TkxBarDesignController* D = BarDesignController();
  TkxBarManager* M = BarManager();
  if (!D || !M || !FBar || !FItemLinks || !ALinks) return;
  TkxBarItem* Entry = nullptr;
  for (TkxBarItemLink* L : FItemLinks->AvailableItems()) {
    auto* C = dynamic_cast<TkxBarItemControl*>(L->Control());
    if (C && !C->CanCustomize()) continue;
    TkxBarItemLink* E = nullptr;
    // One item serves the whole list: the first pass creates it and later passes only add links to
    // it. Each link's data holds the toolbar link it stands for, and that is how the entries
    // differ.
    if (!Entry) {
      E = D->AddInternalItem(ALinks, TkxBarQuickCustItem::StaticClass(), false, 0, nullptr, String());
      Entry = E->Item();
    } else {
      E = ALinks->Add(Entry);
    }
    E->SetData(reinterpret_cast<NativeInt>(L));
  }
  const bool CanReset = M->AllowReset() && FBar->CanReset();
  if (CanReset) {
    // The callback captures the bar and not this toolbar, so the click does not depend on the
    // toolbar's window, which may be replaced meanwhile.
    TkxBar* B = FBar;
    D->AddInternalItem(
        ALinks, TkxBarQuickCustExtButton::StaticClass(), true, 0,
        [B](TObject*) { B->ResetWithConfirmation(); }, LoadResString(&kxSBAR_RESETTOOLBAR));
  }
  D->AddCustomizeItem(M, ALinks, TkxBarButton::StaticClass(), !CanReset);
}

void TkxBarControl::ShowPopup(TkxBarItemControl* AItemControl) {
  // While customizing, the base shows the menu for the clicked item. Otherwise the item plays no
  // part: the list of toolbars appears, provided the manager allows customizing.
  if (IsCustomizing()) {
    Inherited::ShowPopup(AItemControl);
    return;
  }
  TkxBarManager* M = BarManager();
  if (M && M->CanCustomize())
    if (TkxBarDesignController* D = BarDesignController()) D->ShowToolbarsPopup(M, Painter());
}

bool TkxBarControl::CanCustomizing() const {
  return Inherited::CanCustomizing() || (Bar() && Bar()->AllowCustomizing());
}
