// The dock control's frame and caption in the non-client area, its zones, and its mouse and keyboard
// handling: the docking drag of the caption and the resizing drag of the zones.
#include <algorithm>
#include <cstdlib>

#include "ui/docking/kxDockControl.h"
#include "ui/docking/kxDockControlButtons.h"
#include "ui/docking/kxDockControlPainter.h"
#include "ui/docking/kxDockSite.h"
#include "ui/docking/kxDockZones.h"
#include "ui/docking/kxFloatSite.h"
#include "ui/foundation/gxControls.h"

// A handler that does not call InheritedMessage replaces the default processing of its message, so
// each one decides for itself whether and when to pass it on.
KX_BEGIN_MESSAGE_MAP(TkxCustomDockControl)
KX_MESSAGE(WM_NCCALCSIZE, WMNCCalcSize)
KX_MESSAGE(WM_NCPAINT, WMNCPaint)
KX_MESSAGE(WM_NCHITTEST, WMNCHitTest)
KX_MESSAGE(WM_ERASEBKGND, WMEraseBkgnd)
KX_MESSAGE(WM_LBUTTONDOWN, WMLButtonDown)
KX_MESSAGE(WM_LBUTTONUP, WMLButtonUp)
KX_MESSAGE(WM_LBUTTONDBLCLK, WMLButtonDblClk)
KX_MESSAGE(WM_RBUTTONDOWN, WMRButtonDown)
KX_MESSAGE(WM_MOUSEMOVE, WMMouseMove)
KX_MESSAGE(WM_SETCURSOR, WMSetCursor)
KX_MESSAGE(WM_MOUSEACTIVATE, WMMouseActivate)
KX_MESSAGE(WM_SIZE, WMSize)
KX_MESSAGE(WM_MOVE, WMMove)
KX_MESSAGE(CN_KEYDOWN, CNKeyDown)
KX_MESSAGE(CN_KEYUP, CNKeyUp)
KX_MESSAGE(CM_DIALOGKEY, CMDialogKey)
KX_MESSAGE(CM_TEXTCHANGED, CMTextChanged)
KX_MESSAGE(CM_FONTCHANGED, CMFontChanged)
KX_MESSAGE(CM_COLORCHANGED, CMColorChanged)
KX_MESSAGE(CM_VISIBLECHANGED, CMVisibleChanged)
KX_MESSAGE(CM_DESIGNHITTEST, CMDesignHitTest)
KX_MESSAGE(DOCKCONTROL_CHECKACTIVE, DOCKCONTROLCheckActive)
KX_END_MESSAGE_MAP(TkxCustomDockControl)

namespace {

// The casts to short keep the sign: caption points and captured moves lie left of or above the
// client area. A low word of 0xFFFB is -5, not 65531.
TPoint MessagePoint(const TMessage& Message) {
  return TPoint(static_cast<short>(LOWORD(Message.LParam)), static_cast<short>(HIWORD(Message.LParam)));
}

} // namespace

// --- coordinates -----------------------------------------------------------------------------------

TPoint TkxCustomDockControl::ClientToWindow(const TPoint& pt) {
  // Goes by way of the screen. With the client area at (4, 24) in the window, client (0, 0) gives
  // (4, 24) and a caption point has a negative client Y. Without a handle the point comes back
  // unchanged.
  return ScreenToWindow(HandleAllocated() ? ClientToScreen(pt) : pt);
}

TPoint TkxCustomDockControl::ScreenToWindow(const TPoint& pt) {
  if (!HandleAllocated()) return pt;
  RECT R{};
  GetWindowRect(Handle(), &R);
  return TPoint(pt.X - R.left, pt.Y - R.top);
}

TPoint TkxCustomDockControl::WindowToScreen(const TPoint& pt) {
  if (!HandleAllocated()) return pt;
  RECT R{};
  GetWindowRect(Handle(), &R);
  return TPoint(pt.X + R.left, pt.Y + R.top);
}

TRect TkxCustomDockControl::WindowRectToClient(const TRect& R) {
  // A is the client origin in window coordinates; with A at (4, 24), a window rectangle starting
  // at (10, 30) starts at (6, 6) in the client area.
  const TPoint A = ClientToWindow(TPoint(0, 0));
  return gxRectOffset(R, -A.X, -A.Y);
}

// --- frame calculation -----------------------------------------------------------------------------

void TkxCustomDockControl::NCChanged(bool ARecalculate) {
  // A request that cannot be carried out now stays noted, and a later call with false does not
  // cancel it.
  FRecalculateNCNeeded = ARecalculate || FRecalculateNCNeeded;
  if (HandleAllocated() && !IsInternalDestroying() && (ARecalculate || CanCalculateNC())) {
    // Tells WMSize that a size message comes from this recalculation. Finally takes the mark away
    // even when an exception leaves the block.
    FInternalState.Include(dcisFrameChanged);
    auto Clear = Finally([this] { FInternalState.Exclude(dcisFrameChanged); });
    FRecalculateNCNeeded = true;
    kxRecalculateNonClientPart(Handle());
  }
}

void TkxCustomDockControl::InvalidateNC(bool ARecalculate) {
  if (!HandleAllocated() || IsDestroying()) return;
  if (ARecalculate) {
    // Recalculates caption, text and button rectangles within the last known window rectangle. The
    // client rectangle left in R is dropped, so this suits changes that keep the client area as it
    // is.
    TRect R = FWindowRect;
    CalculateNC(R);
  }
  // Sent, not posted, so the frame is painted before the call returns; a wParam of 1 asks for the
  // whole frame.
  if (CanUpdateNC()) SendMessageW(Handle(), WM_NCPAINT, 1, 0);
}

void TkxCustomDockControl::Redraw(bool AAll) {
  if (HandleAllocated()) gxRedrawWindow(Handle(), AAll ? 0x485u : 0x401u);
}

void TkxCustomDockControl::Changed() {
  // The tests are not exclusive: a control can be in a tab container and on a hide bar at once,
  // and each host is told.
  if (AutoHide())
    if (TkxCustomDockControl* H = AutoHideHostSite()) H->ChildChanged(this);
  if (TkxContainerDockSite* T = TabContainer()) T->ChildChanged(this);
  if (TkxSideContainerDockSite* S = SideContainer()) S->ChildChanged(this);
}

void TkxCustomDockControl::ChildChanged(TkxCustomDockControl*) {
  InvalidateNC(true);
}

void TkxCustomDockControl::WMNCCalcSize(TMessage& Message) {
  // The message carries either a RECT or an NCCALCSIZE_PARAMS; both begin with the proposed window
  // rectangle, so one cast serves.
  auto* R = reinterpret_cast<RECT*>(Message.LParam);
  // While recalculation is held back, or during destruction, the last client rectangle is answered
  // again, moved to the window's new origin. It keeps its old size even if the window has changed,
  // until a recalculation is let through.
  if ((!FRecalculateNCNeeded && !CanCalculateNC() && !FControlState.Contains(csAlignmentNeeded)) ||
      IsDestroying()) {
    const TPoint O(R->left, R->top);
    const TRect AClient = gxRectOffset(FSavedClientRect, O.X, O.Y);
    *R = AClient;
    Message.Result = 0;
    return;
  }
  InheritedMessage(StaticClass(), Message);
  // Read after the inherited handling, which may have altered the rectangle.
  const TPoint O(R->left, R->top);
  // The layout works from (0, 0). A window at (100, 50) to (300, 250) becomes (0, 0) to (200,
  // 200); a client result of (4, 24) to (196, 196) goes back as (104, 74) to (296, 246).
  TRect AWindow(0, 0, R->right - R->left, R->bottom - R->top);
  FWindowRect = AWindow;
  if (FUseDoubleBuffer) Controller()->CheckTempBitmap(FWindowRect);
  TRect AClient = AWindow;
  CalculateNC(AClient);
  // A window smaller than its frame would give an inverted client rectangle; it is collapsed to
  // zero size instead. Left 4 and Right -2 become -2 and -2.
  if (AClient.Right < AClient.Left) AClient.Left = AClient.Right;
  if (AClient.Bottom < AClient.Top) AClient.Top = AClient.Bottom;
  FSavedClientRect = AClient;
  *R = gxRectOffset(AClient, O.X, O.Y);
  FRecalculateNCNeeded = false;
  Message.Result = 0;
}

// Shrinks ARect step by step, border first and then caption, until the client area is left.
// Storing the caption rectangles on the way is as much its purpose as the result.
void TkxCustomDockControl::CalculateNC(TRect& ARect) {
  if (HasBorder()) ARect = gxRectContent(ARect, Painter()->GetBorderWidths());
  if (HasCaption()) {
    if (IsCaptionVertical())
      CalculateCaptionVert(ARect);
    else
      CalculateCaptionHorz(ARect);
  }
}

// Lays out a caption along the top: buttons from the right in registration order, the text in what
// remains, then a separator strip below. ARect comes back without them.
void TkxCustomDockControl::CalculateCaptionHorz(TRect& ARect) {
  TkxDockControlPainter* P = Painter();
  FCaptionRect = P->GetCaptionRect(ARect, false);
  const TRect AContent = gxRectContent(FCaptionRect, P->GetCaptionContentOffsets(false));
  const TSize B = P->GetCaptionButtonSize();
  // Centres the buttons: a content top of 2, a height of 20 and buttons 14 high give 2 + 6 / 2 =
  // 5.
  const Integer ATop = AContent.Top + (AContent.Height() - B.cy) / 2;
  // ASlot is the place for the next visible button. With a right edge of 200, a width of 14 and a
  // gap of 2, the slots run 186 to 200, then 170 to 184.
  TRect ASlot(AContent.Right - B.cx, ATop, AContent.Right, ATop + B.cy);
  for (Integer I = 0; I < FButtonsController->ButtonsCount(); ++I) {
    TkxCustomDockControlButton* AButton = FButtonsController->Buttons(I);
    // A hidden button uses up no slot, so the others close the gap.
    if (!AButton->Visible()) continue;
    AButton->SetBounds(ASlot);
    ASlot = gxRectOffset(ASlot, -(ASlot.Width() + P->GetSpaceBetweenCaptionButtons()), 0);
  }
  FCaptionTextRect = AContent;
  // After the loop ASlot is the next free place, so its right edge ends the text with the gap
  // kept: after the two buttons above, at 168. The max stops an overfull caption from giving a
  // negative text width.
  FCaptionTextRect.Right = std::max(AContent.Left, ASlot.Right);
  ARect.Top = FCaptionRect.Bottom;
  FCaptionSeparatorRect = ARect;
  // The min keeps the separator within the height that is left.
  FCaptionSeparatorRect.Bottom = ARect.Top + std::min(ARect.Height(), P->GetCaptionSeparatorSize());
  ARect.Top = FCaptionSeparatorRect.Bottom;
}

// The same layout turned: the caption stands at the left, buttons run down from the top, and the
// text takes the space below the last one.
void TkxCustomDockControl::CalculateCaptionVert(TRect& ARect) {
  TkxDockControlPainter* P = Painter();
  FCaptionRect = P->GetCaptionRect(ARect, true);
  const TRect AContent = gxRectContent(FCaptionRect, P->GetCaptionContentOffsets(true));
  const TSize B = P->GetCaptionButtonSize();
  const Integer ALeft = AContent.Left + (AContent.Width() - B.cx) / 2;
  TRect ASlot(ALeft, AContent.Top, ALeft + B.cx, AContent.Top + B.cy);
  for (Integer I = 0; I < FButtonsController->ButtonsCount(); ++I) {
    TkxCustomDockControlButton* AButton = FButtonsController->Buttons(I);
    if (!AButton->Visible()) continue;
    AButton->SetBounds(ASlot);
    ASlot = gxRectOffset(ASlot, 0, ASlot.Height() + P->GetSpaceBetweenCaptionButtons());
  }
  FCaptionTextRect = AContent;
  // When the buttons fill the caption, the text is left with zero height instead of a negative
  // one.
  FCaptionTextRect.Top = std::min(AContent.Bottom, ASlot.Top);
  ARect.Left = FCaptionRect.Right;
  FCaptionSeparatorRect = ARect;
  FCaptionSeparatorRect.Right = ARect.Left + std::min(ARect.Width(), P->GetBorderWidths().Left);
  ARect.Left = FCaptionSeparatorRect.Right;
}

// Buttons in a vertical caption stack along the height, so they set the minimum there; a
// horizontal caption needs just its own height. With 3 buttons 14 high, a gap of 2 and borders of
// 4, the result is 8 + 3 * 18 = 62. Hidden buttons count as well.
Integer TkxCustomDockControl::GetMinimizedHeight() {
  if (!HasCaption()) return 28;
  TkxDockControlPainter* P = Painter();
  const TRect B = HasBorder() ? P->GetBorderWidths() : TRect();
  if (IsCaptionVertical())
    return B.Top + B.Bottom +
           FButtonsController->ButtonsCount() *
               (2 * P->GetSpaceBetweenCaptionButtons() + P->GetCaptionButtonSize().cy);
  return B.Top + B.Bottom + P->GetCaptionAreaHeight();
}

Integer TkxCustomDockControl::GetMinimizedWidth() {
  if (!HasCaption()) return 58;
  TkxDockControlPainter* P = Painter();
  const TRect B = HasBorder() ? P->GetBorderWidths() : TRect();
  // A vertical caption lies across the width, so its thickness is the minimum here; for a
  // horizontal one the buttons in a row decide.
  if (IsCaptionVertical()) return B.Left + B.Right + P->GetCaptionAreaHeight();
  return B.Left + B.Right +
         FButtonsController->ButtonsCount() *
             (2 * P->GetSpaceBetweenCaptionButtons() + P->GetCaptionButtonSize().cx);
}

bool TkxCustomDockControl::HasCaptionCloseButton() {
  return HasCaption() && FCaptionButtons.Contains(cbClose);
}

bool TkxCustomDockControl::HasCaptionHideButton() {
  // Asked by the button's GetVisible during layout, painting and hit testing, so a control that
  // can no longer auto-hide loses the button without its being destroyed.
  return HasCaption() && FCaptionButtons.Contains(cbHide) && CanAutoHide();
}

bool TkxCustomDockControl::HasCaptionMaximizeButton() {
  return HasCaption() && FCaptionButtons.Contains(cbMaximize) && CanMaximize();
}

bool TkxCustomDockControl::IsCaptionActive() {
  // Asks for the controller without making one, since painting may come when there is none. The
  // active look also needs the application to be active.
  TkxDockingController* C = kxDockingControllerIfMade();
  return C && C->ActiveDockControl() == this && C->ApplicationActive();
}

bool TkxCustomDockControl::IsCaptionVertical() {
  if (!Painter()->CanVerticalCaption()) return false;
  // Inside a side container the container's docking side decides, not the control's own. Top and
  // bottom turn the caption, provided the painter can draw it so.
  const TkxDockingTypeEx T = SideContainer() ? SideContainer()->DockType() : DockType();
  return T == dtTop || T == dtBottom;
}

bool TkxCustomDockControl::IsCaptionPoint(const TPoint& pt) {
  // Takes client coordinates. The buttons lie within the caption rectangle, so callers who must
  // tell them apart test the buttons first.
  return HasCaption() && FCaptionRect.Contains(ClientToWindow(pt));
}

void TkxCustomDockControl::CreateButtons() {
  // Creation order is layout order: close gets the outermost slot, and user-defined buttons follow
  // in collection order. The results are not kept, because each button registers with the
  // controller, which frees it.
  New<TkxDockControlCloseButton>(FButtonsController);
  New<TkxDockControlHideButton>(FButtonsController);
  New<TkxDockControlMaximizeButton>(FButtonsController);
  TkxDockControlCaptionButtons* AItems = FCustomCaptionButtons->Buttons();
  for (Integer I = 0; I < AItems->Count(); ++I)
    New<TkxDockControlCustomButton>(FButtonsController, AItems->Items(I));
}

void TkxCustomDockControl::DestroyButtons() {
  if (!FButtonsController) return;
  // Each freed button unregisters itself, so the count falls until the loop ends.
  while (FButtonsController->ButtonsCount() > 0)
    FButtonsController->Buttons(FButtonsController->ButtonsCount() - 1)->Free();
}

void TkxCustomDockControl::UpdateCaption() {
  // Passed on to container and float sites alone; with another kind of parent the update ends
  // here.
  if (TkxCustomDockControl* P = ParentDockControl())
    if (kxDockAs<TkxContainerDockSite>(P) || kxDockAs<TkxFloatDockSite>(P)) P->UpdateCaption();
}

// --- frame painting --------------------------------------------------------------------------------

void TkxCustomDockControl::WMNCPaint(TMessage& Message) {
  Message.Result = 0;
  if (!CanUpdateNC() || IsDestroying()) return;
  HDC DC = GetWindowDC(Handle());
  const int ASaved = SaveDC(DC);
  // A window DC starts at the window's corner, and so does the saved client rectangle, so it needs
  // no shift.
  const TRect AClient = gxRectOffset(FSavedClientRect, 0, 0);
  // Keeps the frame painting off the client area, which WMEraseBkgnd fills.
  ExcludeClipRect(DC, AClient.Left, AClient.Top, AClient.Right, AClient.Bottom);
  TgxPaintCanvas* ACanvas = gxPaintCanvas();
  ACanvas->BeginPaint(DC);
  NCPaint(ACanvas);
  ACanvas->EndPaint();
  // Drops the clipping added here before the DC is given back.
  RestoreDC(DC, ASaved);
  ReleaseDC(Handle(), DC);
}

void TkxCustomDockControl::NCPaint(TgxCanvas* ACanvas) {
  TkxDockControlPainter* P = Painter();
  // The painter chooses whether caption or border comes first. Whichever is drawn first is then
  // cut out of the clip region, so the second cannot paint over it.
  if (P->DrawCaptionFirst()) NCPaintCaption(ACanvas);
  if (HasBorder()) {
    P->DrawBorder(ACanvas, FWindowRect);
    const TRect B = P->GetBorderWidths();
    const TRect& W = FWindowRect;
    // The four edge strips are excluded one by one, not the whole window, so the inside stays open
    // for the caption.
    ACanvas->ExcludeClipRect(TRect(W.Left, W.Top, W.Left + B.Left, W.Bottom));
    ACanvas->ExcludeClipRect(TRect(W.Left, W.Bottom - B.Bottom, W.Right, W.Bottom));
    ACanvas->ExcludeClipRect(TRect(W.Right - B.Right, W.Top, W.Right, W.Bottom));
    ACanvas->ExcludeClipRect(TRect(W.Left, W.Top, W.Right, W.Top + B.Top));
  }
  if (!P->DrawCaptionFirst()) NCPaintCaption(ACanvas);
}

void TkxCustomDockControl::NCPaintCaption(TgxCanvas* ACanvas) {
  if (!HasCaption()) return;
  TkxDockControlPainter* P = Painter();
  const bool AActive = IsCaptionActive();
  P->DrawCaption(ACanvas, FCaptionRect, AActive);
  P->DrawCaptionSeparator(ACanvas, FCaptionSeparatorRect);
  // Text and buttons go on after the caption background, which would otherwise cover them.
  P->DrawCaptionText(ACanvas, FCaptionTextRect, AActive);
  NCPaintCaptionButtons(ACanvas);
  ACanvas->ExcludeClipRect(FCaptionRect);
}

void TkxCustomDockControl::NCPaintCaptionButtons(TgxCanvas* ACanvas) {
  for (Integer I = 0; I < FButtonsController->ButtonsCount(); ++I)
    FButtonsController->Buttons(I)->Draw(ACanvas);
}

void TkxCustomDockControl::DoDrawClient(TgxCanvas* ACanvas, const TRect& R) {
  Painter()->DrawClient(ACanvas, R);
}

void TkxCustomDockControl::WMEraseBkgnd(TMessage& Message) {
  HDC DC = reinterpret_cast<HDC>(Message.WParam);
  TgxPaintCanvas* ACanvas = gxPaintCanvas();
  ACanvas->BeginPaint(DC);
  DoDrawClient(ACanvas, ClientRect());
  ACanvas->EndPaint();
  // A nonzero result tells Windows that the background is done, so it does not erase it again.
  Message.Result = 1;
}

// Nothing is left to draw, as the client background is filled in WMEraseBkgnd.
void TkxCustomDockControl::Paint() {}

void TkxCustomDockControl::WMNCHitTest(TMessage& Message) {
  // The frame reports itself as client area, so presses and moves over the caption arrive as
  // ordinary client messages; the mouse handlers below depend on this. A hidden control lets the
  // mouse through to the window beneath.
  Message.Result = Visible() ? HTCLIENT : HTTRANSPARENT;
}

void TkxCustomDockControl::CreateParams(TCreateParams& Params) {
  Inherited::CreateParams(Params);
  // Without these styles Windows does not invalidate the whole client area at each change of size,
  // which would flicker.
  Params.WindowClass.style &= ~static_cast<UINT>(CS_VREDRAW | CS_HREDRAW);
}

void TkxCustomDockControl::CreateHandle() {
  Inherited::CreateHandle();
  // The parent's update runs on into its dock controls, so the zones are rebuilt below it as well.
  if (TkxCustomDockControl* P = ParentDockControl()) P->UpdateDockZones();
}

void TkxCustomDockControl::AlignControls(TControl* AControl, TRect& Rect) {
  // Alignment may move many children; frame updates are held back meanwhile, and Finally lets them
  // go even if it throws.
  BeginUpdateNC(false);
  auto Unlock = Finally([this] { EndUpdateNC(); });
  Inherited::AlignControls(AControl, Rect);
}

void TkxCustomDockControl::WMSize(TMessage& Message) {
  // This size change was set off by NCChanged itself, whose recalculation must not be held back,
  // so no lock is taken.
  if (FInternalState.Contains(dcisFrameChanged)) {
    InheritedMessage(StaticClass(), Message);
    return;
  }
  BeginUpdateNC(false);
  auto Unlock = Finally([this] { EndUpdateNC(); });
  InheritedMessage(StaticClass(), Message);
}

void TkxCustomDockControl::WMMove(TMessage& Message) {
  BeginUpdateNC(true);
  auto Unlock = Finally([this] { EndUpdateNC(); });
  InheritedMessage(StaticClass(), Message);
}

void TkxCustomDockControl::CMTextChanged(TMessage& Message) {
  InheritedMessage(StaticClass(), Message);
  // A container's caption may depend on this text, so the parents are updated as well as the
  // control's own caption.
  UpdateCaption();
  if (HasCaption()) InvalidateCaptionArea();
  Changed();
}

void TkxCustomDockControl::CMFontChanged(TMessage& Message) {
  InheritedMessage(StaticClass(), Message);
  // A font read while loading leaves the flag as it is; a change after that clears it.
  if (!IsLoading()) FManagerFont = false;
  // A font can change the caption's size, so the frame is recalculated; for a colour, below,
  // repainting is enough.
  NCChanged();
}

void TkxCustomDockControl::CMColorChanged(TMessage& Message) {
  InheritedMessage(StaticClass(), Message);
  if (!IsLoading()) FManagerColor = false;
  InvalidateNC(false);
}

// --- visibility ------------------------------------------------------------------------------------

void TkxCustomDockControl::CMVisibleChanged(TMessage& Message) {
  if (!IsLoading() && ParentDockControl()) {
    // One leaving a hide bar gets its window where it goes: one made in the window it leaves would be
    // destroyed as it moves on.
    if (Visible() && !FInternalState.Contains(dcisLeavingHideBar)) HandleNeeded();
    // The related sites are brought up to date before the inherited handling, and the event comes
    // last, when they have followed.
    UpdateRelatedControlsVisibility();
    UpdateCaption();
  }
  InheritedMessage(StaticClass(), Message);
  UpdateAutoHideControlsVisibility();
  if (OnVisibleChanged) OnVisibleChanged(this);
}

void TkxCustomDockControl::UpdateRelatedControlsVisibility() {
  BeginUpdateNC(true);
  auto Unlock = Finally([this] { EndUpdateNC(); });
  BeginUpdateVisibility();
  // The guards end in reverse order: the visibility lock goes first, so what its end sets off
  // still falls under the frame lock.
  auto EndVisibility = Finally([this] { EndUpdateVisibility(); });
  UpdateAutoHideHostSiteVisibility();
  UpdateParentControlsVisibility();
  UpdateLayoutControlsVisibility();
}

void TkxCustomDockControl::UpdateParentControlsVisibility() {
  TkxCustomDockControl* P = ParentDockControl();
  if (!P) return;
  NCChanged();
  // An auto-hidden control leaves the parent's frame and layout alone; the parent is merely told
  // of the change.
  if (!AutoHide()) P->NCChanged();
  P->ChildVisibilityChanged(this);
  if (!AutoHide()) P->UpdateLayoutWhenFree();
}

void TkxCustomDockControl::UpdateLayoutControlsVisibility() {
  TkxLayoutDockSite* L = LayoutDockSite();
  if (!L) return;
  // The layout site is shown for a visible docked control, or for an auto-hidden one when the site
  // has children. It is hidden when the control is hidden and the site empty. In the other cases
  // it stays as it is.
  if (Visible() && (!AutoHide() || L->ChildCount() > 0))
    L->SetVisibility(true);
  else if (!Visible() && L->ChildCount() == 0)
    L->SetVisibility(false);
}

void TkxCustomDockControl::SetVisibility(bool Value) {
  BeginUpdateVisibility();
  auto End = Finally([this] { EndUpdateVisibility(); });
  SetVisible(Value);
}

// --- zones -----------------------------------------------------------------------------------------

void TkxCustomDockControl::UpdateDockZones() {
  if (IsDestroying() || Controller()->IsUpdateZonesLocked()) return;
  FDockZones->Clear();
  Integer AWidth = ControllerDockZonesWidth();
  // Zones get narrower with each ancestor, so nested controls do not cover each other's edges
  // completely. A width of 60 at dock level 3 gives a step of 20 and widths of 60, 40 and 20.
  // DockLevel divides, so it must not be 0.
  const Integer AStep = ControllerDockZonesWidth() / DockLevel();
  for (TkxCustomDockControl* C = this; C; C = C->ParentDockControl()) {
    C->UpdateControlDockZones(this, AWidth);
    AWidth -= AStep;
  }
  // The events come after the standard zones are in the list, so handlers see them and can change
  // the list.
  if (OnUpdateDockZones) OnUpdateDockZones(this, FDockZones);
  Controller()->DoUpdateDockZones(this);
  // Walks a copy, because an update or a handler may change FDockControls during the loop.
  for (TkxCustomDockControl* C : std::vector<TkxCustomDockControl*>(FDockControls))
    C->UpdateDockZones();
}

void TkxCustomDockControl::UpdateResizeZones() {
  if (IsDestroying() || Controller()->IsUpdateZonesLocked()) return;
  FResizeZones->Clear();
  // Finds the control whose edges are moved when this one is resized: an auto-hiding one first,
  // then the enclosing container, and the control itself if it stands alone. The zones go into
  // this control's list but belong to that one.
  TkxCustomDockControl* R = AutoHideControl();
  if (!R) R = AutoSizeHostSite();
  if (!R) R = SideContainer();
  if (!R) R = TabContainer();
  if (!R) R = this;
  R->UpdateControlResizeZones(this);
  if (OnUpdateResizeZones) OnUpdateResizeZones(this, FResizeZones);
  Controller()->DoUpdateResizeZones(this);
  for (TkxCustomDockControl* C : std::vector<TkxCustomDockControl*>(FDockControls))
    C->UpdateResizeZones();
}

void TkxCustomDockControl::UpdateControlDockZones(TkxCustomDockControl* AControl, Integer AZoneWidth) {
  // The list belongs to AControl, the zones to this control. UpdateDockZones calls this for each
  // ancestor, so one list covers the control's own edges and those of its parents.
  TkxZoneList* L = AControl->DockZones();
  L->RegisterDockZone<TkxLeftZone>(this, AControl, AZoneWidth);
  L->RegisterDockZone<TkxRightZone>(this, AControl, AZoneWidth);
  L->RegisterDockZone<TkxTopZone>(this, AControl, AZoneWidth);
  L->RegisterDockZone<TkxBottomZone>(this, AControl, AZoneWidth);
}

void TkxCustomDockControl::UpdateControlResizeZones(TkxCustomDockControl* AControl) {
  TkxZoneList* L = AControl->ResizeZones();
  const Integer W = ControllerResizeZonesWidth();
  // A shown auto-hidden control gets its own kinds of zone, and the return keeps the ordinary ones
  // out.
  if (AutoHide() && AutoHideHostSite()) {
    L->RegisterResizeZone<TkxAutoHideRightZone>(this, AControl, W);
    L->RegisterResizeZone<TkxAutoHideLeftZone>(this, AControl, W);
    L->RegisterResizeZone<TkxAutoHideBottomZone>(this, AControl, W);
    L->RegisterResizeZone<TkxAutoHideTopZone>(this, AControl, W);
    return;
  }
  L->RegisterResizeZone<TkxRightZone>(this, AControl, W);
  L->RegisterResizeZone<TkxLeftZone>(this, AControl, W);
  L->RegisterResizeZone<TkxBottomZone>(this, AControl, W);
  L->RegisterResizeZone<TkxTopZone>(this, AControl, W);
}

TkxZone* TkxCustomDockControl::GetDockZoneAtPos(TkxCustomDockControl* AControl, const TPoint& pt) {
  if (!AControl->Dockable()) return nullptr;
  for (Integer I = 0; I < FDockZones->Count(); ++I) {
    TkxZone* Z = FDockZones->Zones(I);
    // A zone that refuses the control does not end the search; a later one at the same point may
    // accept it.
    if (Z->IsZonePoint(pt) && Z->CanDock(AControl)) return Z;
  }
  return nullptr;
}

bool TkxCustomDockControl::CanResizeAtPos(const TPoint& pt) {
  // Caption and buttons take precedence over resizing where their areas overlap.
  if (IsDesigning() || IsCaptionPoint(pt)) return false;
  return FButtonsController->HitTest(ClientToWindow(pt)) == nullptr;
}

TkxZone* TkxCustomDockControl::GetResizeZoneAtPos(const TPoint& pt) {
  // pt is a screen point here, while CanResizeAtPos wants client coordinates.
  if (!CanResizeAtPos(HandleAllocated() ? ScreenToClient(pt) : pt)) return nullptr;
  for (Integer I = 0; I < FResizeZones->Count(); ++I) {
    TkxZone* Z = FResizeZones->Zones(I);
    if (Z->IsZonePoint(pt)) return Z;
  }
  // With no zone of its own, the control asks its parent, so the zone found may belong to an
  // ancestor.
  return ParentDockControl() ? ParentDockControl()->GetResizeZoneAtPos(pt) : nullptr;
}

// --- docking drag ----------------------------------------------------------------------------------

TRect TkxCustomDockControl::GetDockingRect() {
  // A floating control is dragged with its whole form, so the form's size counts; otherwise it is
  // the control's original size, not the docked one. The rectangle starts at (0, 0).
  if (TkxFloatDockSite* S = FloatDockSite())
    if (TCustomForm* F = S->FloatForm()) return TRect(0, 0, F->Width(), F->Height());
  return TRect(0, 0, OriginalWidth(), OriginalHeight());
}

TRect TkxCustomDockControl::GetFloatDockRect(const TPoint& pt) {
  // Keeps the grab point under the pointer: grabbed at (30, 10) and held at (500, 300), a 200 by
  // 150 control gives (470, 290) to (670, 440).
  return gxRectOffset(GetDockingRect(), pt.X - FDockingOrigin.X, pt.Y - FDockingOrigin.Y);
}

Integer TkxCustomDockControl::GetDraggingMouseShift() {
  // The larger of the two distances counts: from (10, 10) to (12, 15) it is 5.
  return std::max(std::abs(FCursorPoint.X - FSourcePoint.X), std::abs(FCursorPoint.Y - FSourcePoint.Y));
}

void TkxCustomDockControl::StartDocking(const TPoint& pt) {
  if (IsAncestor()) throw EkxException(gxGetResourceString(&skxAncestorError));
  // Returns without an error, so the caller has to look at DockingDockControl to learn whether a
  // drag began, as WMMouseMove does.
  if (!Dockable() || AutoHideControl()) return;
  if (OnStartDocking) OnStartDocking(this, pt.X, pt.Y);
  Controller()->SetDockingDockControl(this);
  if (TkxFloatDockSite* S = FloatDockSite(); S && S->FloatForm()) {
    FDockingOrigin = TPoint(pt.X - S->FloatForm()->Left(), pt.Y - S->FloatForm()->Top());
  } else {
    const TPoint AOrigin = WindowToScreen(TPoint(0, 0));
    FDockingOrigin = TPoint(pt.X - AOrigin.X, pt.Y - AOrigin.Y);
    // A docked control can be wider than its floating size: grabbed 600 from the left with a
    // rectangle 200 wide, the origin becomes 100, and the outline still lies under the pointer.
    const TRect R = GetDockingRect();
    // A grab point outside the docked extent is replaced by the rectangle's centre.
    if (FDockingOrigin.X < R.Left || FDockingOrigin.X >= R.Right) FDockingOrigin.X = R.Width() / 2;
    if (FDockingOrigin.Y < R.Top || FDockingOrigin.Y >= R.Bottom) FDockingOrigin.Y = R.Height() / 2;
  }
  {
    // A drag that cannot start (a guide's picture that cannot be read) is undone before the error goes
    // on: no docking control is left for the next move to meet.
    auto Undone = OnFailure([this] {
      if (TkxDockingController* C = kxDockingControllerIfMade())
        if (C->DockingDockControl() == this) C->SetDockingDockControl(nullptr);
    });
    Controller()->StartDocking(this, pt);
  }
  SetDockingParams(nullptr, pt);
  // Capture comes last, so a start that fails leaves the mouse free.
  CaptureMouse();
}

void TkxCustomDockControl::Docking(const TPoint& pt) {
  Controller()->Docking(this, pt);
  // Windows sends no WM_SETCURSOR while the mouse is captured, so it is sent by hand to let the
  // cursor follow the new target.
  if (HandleAllocated()) SendMessageW(Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(Handle()), HTCLIENT);
}

void TkxCustomDockControl::SetDockingParams(TkxZone* ADockingTargetZone, const TPoint& ADockingPoint) {
  // Zones are compared by class, owner and index, not by pointer, because FDockingTargetZone is a
  // clone and would not equal the zone it was made from.
  const bool ASameZone = ADockingTargetZone == nullptr
                             ? FDockingTargetZone == nullptr
                             : FDockingTargetZone &&
                                   FDockingTargetZone->ClassType() == ADockingTargetZone->ClassType() &&
                                   FDockingTargetZone->Owner() == ADockingTargetZone->Owner() &&
                                   FDockingTargetZone->DockIndex() == ADockingTargetZone->DockIndex();
  // Within one zone the selection does not depend on the pointer, so moves are ignored; without a
  // zone it follows the pointer, and only an unchanged point is skipped.
  if (ASameZone && (ADockingTargetZone || ADockingPoint == FDockingPoint)) return;
  // The old selection is erased with the zone and point it was drawn with, so this comes before
  // they change. An invalid point means that nothing is drawn.
  if (!(FDockingPoint == gxInvalidPoint))
    Controller()->DrawDockingSelection(this, FDockingTargetZone, FDockingPoint, true);
  // The control keeps its own copy: a layout update during the drag may free the zone it came from.
  FreeAndNil(FDockingTargetZone);
  if (ADockingTargetZone) FDockingTargetZone = ADockingTargetZone->Clone();
  FDockingPoint = ADockingPoint;
  if (!(FDockingPoint == gxInvalidPoint))
    Controller()->DrawDockingSelection(this, FDockingTargetZone, FDockingPoint, false);
}

void TkxCustomDockControl::EndDocking(const TPoint& pt, bool Canceled) {
  // Cloned because SetDockingParams below frees FDockingTargetZone, while the docking and the
  // event still need the zone.
  TkxZone* AZone = FDockingTargetZone ? FDockingTargetZone->Clone() : nullptr;
  auto Cleanup = Finally([this, AZone] {
    if (AZone) const_cast<TkxZone*>(AZone)->Free();
    if (TkxDockingController* C = kxDockingControllerIfMade())
      if (C->DockingDockControl() == this) C->SetDockingDockControl(nullptr);
  });
  ReleaseMouse();
  // Erases the selection before the layout changes beneath it, and leaves the invalid point for
  // the next drag to start from.
  SetDockingParams(nullptr, gxInvalidPoint);
  Controller()->EndDocking(this, pt);
  if (!Canceled) {
    // A target zone wins; without one the control floats with the grab point under the pointer,
    // and one that may not float stays where it is.
    if (AZone)
      AZone->DoDock(this);
    else if (AllowFloating())
      MakeFloating(pt.X - FDockingOrigin.X, pt.Y - FDockingOrigin.Y);
  }
  // Raised for a cancelled drag too, with the zone last aimed at, or null.
  if (OnEndDocking) OnEndDocking(this, AZone, pt.X, pt.Y);
}

TkxCustomDockControl* TkxCustomDockControl::GetDockingTargetControlAtPos(const TPoint& pt) {
  TkxDockingController* C = Controller();
  TkxCustomDockControl* A = C->GetDockControlAtPos(pt);
  // A control on the dragged one's own form is preferred, then a float site at the point, and last
  // a control found on another form.
  if (A && A->ParentForm() == ParentForm()) return A;
  if (TkxFloatDockSite* S = C->GetFloatDockSiteAtPos(pt)) return S;
  return A;
}

bool TkxCustomDockControl::DoDocking(const TPoint& pt, TkxZone* AZone, bool Accept) {
  // Without a handler the caller's Accept is the answer.
  if (OnDocking) OnDocking(this, AZone, pt.X, pt.Y, Accept);
  return Accept;
}

bool TkxCustomDockControl::DoCanDocking(TkxCustomDockControl* Source, const TPoint& pt, TkxZone* AZone,
                                        bool Accept) {
  if (OnCanDocking) OnCanDocking(this, Source, AZone, pt.X, pt.Y, Accept);
  return Accept;
}

void TkxCustomDockControl::PrepareSelectionRegion(TgxRegion* ARegion, const TRect& ARect) {
  ARegion->Combine(ARect, roSet);
}

// --- resizing drag ---------------------------------------------------------------------------------

bool TkxCustomDockControl::CanResizing(Integer NewWidth, Integer NewHeight) {
  bool AResize = true;
  if (OnCanResize) OnCanResize(this, NewWidth, NewHeight, AResize);
  return AResize;
}

void TkxCustomDockControl::StartResize(const TPoint& pt) {
  FResizingSourceZone = GetResizeZoneAtPos(pt);
  if (!FResizingSourceZone) return;
  if (OnStartResizing) OnStartResizing(this, FResizingSourceZone, pt.X, pt.Y);
  Controller()->SetResizingDockControl(this);
  // The origin stays fixed for the whole drag while FResizingPoint follows the pointer; their
  // difference is the total change of size.
  FResizingOrigin = pt;
  FResizingPoint = pt;
  Controller()->DrawResizingSelection(this, FResizingSourceZone, FResizingPoint, false);
  CaptureMouse();
}

void TkxCustomDockControl::Resizing(const TPoint& pt) {
  // A refused position leaves FResizingPoint at the last accepted one, so the drag stops at the
  // limit.
  if (!FResizingSourceZone || !FResizingSourceZone->CanResize(FResizingOrigin, pt)) return;
  if (OnResizing) OnResizing(this, FResizingSourceZone, pt.X, pt.Y);
  Controller()->DrawResizingSelection(this, FResizingSourceZone, FResizingPoint, true);
  FResizingPoint = pt;
  Controller()->DrawResizingSelection(this, FResizingSourceZone, FResizingPoint, false);
}

void TkxCustomDockControl::EndResize(const TPoint& pt, bool Canceled) {
  ReleaseMouse();
  if (TkxZone* Z = FResizingSourceZone) {
    // Erased before the resize, while the layout it was drawn over still stands.
    Controller()->DrawResizingSelection(this, Z, FResizingPoint, true);
    auto* AHost = kxDockAs<TkxDockSite>(Z->Owner()->AutoHide() ? Z->Owner()->AutoHideHostSite() : nullptr);
    // Both branches resize by FResizingPoint, the last accepted position, and not by pt, which may
    // lie beyond the limit. A cancelled drag skips both but still raises the event.
    if (!Canceled && ParentDockControl() && AHost) {
      // A shown auto-hidden control: its container follows the new size.
      Z->DoResize(FResizingOrigin, FResizingPoint);
      Z->Owner()->UpdateOriginalSize();
      AHost->SetFinalPosition(Z->Owner());
    } else if (!Canceled && ParentDockControl()) {
      BeginUpdateNC(true);
      auto Unlock = Finally([this] { EndUpdateNC(); });
      ParentDockControl()->NCChanged(true);
      Z->DoResize(FResizingOrigin, FResizingPoint);
    }
    if (OnEndResizing) OnEndResizing(this, Z, pt.X, pt.Y);
  }
  FResizingSourceZone = nullptr;
  if (TkxDockingController* C = kxDockingControllerIfMade())
    if (C->ResizingDockControl() == this) C->SetResizingDockControl(nullptr);
}

// --- mouse and keys --------------------------------------------------------------------------------

void TkxCustomDockControl::CaptureMouse() {
  FSavedCaptureControl = GetCaptureControl();
  SetCaptureControl(this);
}

void TkxCustomDockControl::ReleaseMouse() {
  // Gives up the capture only if it is still held here, so a control that has taken it since keeps
  // it.
  if (GetCaptureControl() == this) SetCaptureControl(nullptr);
  FSavedCaptureControl = nullptr;
}

void TkxCustomDockControl::WMLButtonDown(TMessage& Message) {
  FSourcePoint = MessagePoint(Message);
  const TPoint AScreen = ClientToScreen(FSourcePoint);
  // Resizing is tested first; caption and button points cannot be taken by it, as CanResizeAtPos
  // rules them out.
  if (GetResizeZoneAtPos(AScreen)) {
    StartResize(AScreen);
    Message.Result = 0;
    return;
  }
  // The window layer asks a child window for its activation only while its form is inactive: a press
  // activates the control as the mouse activation would.
  if (!Active() && CanActive()) {
    Controller()->SetActivatingDockControl(this);
    Activate();
  }
  FButtonsController->MouseDown(ClientToWindow(FSourcePoint));
  if (!FButtonsController->PressedButton()) {
    if (!IsCaptionPoint(FSourcePoint)) {
      InheritedMessage(StaticClass(), Message);
      return;
    }
    // Just a mark: the drag begins in WMMouseMove, so a plain click on the caption docks nothing.
    FCaptionIsDown = true;
  }
  // Without the capture, a release outside the window would be missed and the press would stay.
  CaptureMouse();
  Message.Result = 0;
}

void TkxCustomDockControl::WMMouseMove(TMessage& Message) {
  FCursorPoint = MessagePoint(Message);
  TkxDockingController* C = Controller();
  const TPoint AScreen = ClientToScreen(FCursorPoint);
  if (C->DockingDockControl() == this) {
    Docking(AScreen);
    return;
  }
  if (C->ResizingDockControl() == this) {
    Resizing(AScreen);
    return;
  }
  InheritedMessage(StaticClass(), Message);
  FButtonsController->MouseMove(ClientToWindow(FCursorPoint));
  // Over a button no drag begins, even if the press was on the caption.
  if (FButtonsController->HotButton() || !FCaptionIsDown) return;
  // At run time the drag starts when the pointer leaves the caption, at design time after more
  // than 3 pixels: a shift of 3 does not start it, 4 does.
  const bool AMayStart = IsDesigning() ? GetDraggingMouseShift() > 3 : !IsCaptionPoint(FCursorPoint);
  if (!AMayStart) return;
  // The press ends before StartDocking, which captures the mouse anew or may refuse; a refused
  // drag is then not tried again at the next move.
  ReleaseMouse();
  FCaptionIsDown = false;
  // Passes the press point, not the present one, so the control hangs from where it was grabbed.
  StartDocking(ClientToScreen(FSourcePoint));
  // The move that started the drag is its first: the selection and the guides go where the pointer is
  // without waiting for another move (there may be none before the release).
  if (C->DockingDockControl() == this) Docking(AScreen);
}

void TkxCustomDockControl::WMLButtonUp(TMessage& Message) {
  FCursorPoint = MessagePoint(Message);
  TkxDockingController* C = Controller();
  const TPoint AScreen = ClientToScreen(FCursorPoint);
  // The release point counts even when no move reached it (moves merged on their way, or the one move
  // that started the drag): the drop goes where the pointer was let go.
  if (C->DockingDockControl() == this) {
    if (AScreen != FDockingPoint) Docking(AScreen);
    EndDocking(AScreen, false);
  } else if (C->ResizingDockControl() == this) {
    if (AScreen != FResizingPoint) Resizing(AScreen);
    EndResize(AScreen, false);
  } else {
    // A click may close or free the control: nothing of it is touched after the release.
    const bool AWasPressed = FButtonsController->PressedButton() != nullptr;
    FCaptionIsDown = false;
    ReleaseMouse();
    if (AWasPressed) {
      // Cleared ahead of the click, because the common cleanup at the end is not reached on this
      // path.
      if (TkxDockingController* K = kxDockingControllerIfMade()) K->SetActivatingDockControl(nullptr);
      FButtonsController->MouseUp(ClientToWindow(FCursorPoint));
      Message.Result = 0;
      return;
    }
    InheritedMessage(StaticClass(), Message);
  }
  if (TkxDockingController* K = kxDockingControllerIfMade()) K->SetActivatingDockControl(nullptr);
}

void TkxCustomDockControl::WMLButtonDblClk(TMessage& Message) {
  const TPoint P = MessagePoint(Message);
  // A double-click message takes the place of the second press, so the button must be pressed here
  // too; otherwise every other one of a run of fast clicks would be lost.
  FButtonsController->MouseDown(ClientToWindow(P));
  if (FButtonsController->PressedButton()) return;
  if (!IsDesigning() && !AutoHide() && IsCaptionPoint(P) && ControllerOptions().Contains(doDblClickDocking) &&
      Dockable()) {
    const TPoint AScreen = ClientToScreen(P);
    // No drag takes place, but both events are raised around MakeFloating, so handlers see the
    // same sequence as for one.
    if (OnStartDocking) OnStartDocking(this, AScreen.X, AScreen.Y);
    MakeFloating();
    if (OnEndDocking) OnEndDocking(this, nullptr, AScreen.X, AScreen.Y);
    return;
  }
  InheritedMessage(StaticClass(), Message);
}

void TkxCustomDockControl::CMDesignHitTest(TMessage& Message) {
  InheritedMessage(StaticClass(), Message);
  // A nonzero result lets the control have the mouse message at design time instead of the
  // designer; an inherited yes is kept.
  if (Message.Result == 0)
    Message.Result =
        GetDesignHitTest(MessagePoint(Message), KeysToShiftState(static_cast<Word>(Message.WParam)));
}

bool TkxCustomDockControl::GetDesignHitTest(const TPoint& pt, TShiftState Shift) {
  if (Shift.Contains(ssLeft) && IsCaptionPoint(pt)) return true;
  if (TkxDockingController* C = kxDockingControllerIfMade())
    if (C->IsDocking() || C->IsResizing()) return true;
  // Stays true from press to release, so the control keeps getting moves after the pointer has
  // left the caption.
  return FCaptionIsDown || FButtonsController->PressedButton();
}

void TkxCustomDockControl::WMRButtonDown(TMessage& Message) {
  // A right press ends a running docking or resizing before it is handled as a click.
  Controller()->FinishDocking();
  Controller()->FinishResizing();
  InheritedMessage(StaticClass(), Message);
}

void TkxCustomDockControl::WMSetCursor(TMessage& Message) {
  TkxDockingController* C = Controller();
  if (C->IsDocking()) {
    TkxCustomDockControl* D = C->DockingDockControl();
    // The same condition under which EndDocking would do nothing: no zone to dock in and no
    // permission to float.
    if (!D->DockingTargetZone() && !D->AllowFloating()) {
      ::SetCursor(Screen->Cursors(crNo));
      Message.Result = 1;
      return;
    }
  } else {
    // The message carries no position, so the pointer is asked for.
    POINT P{};
    GetCursorPos(&P);
    if (TkxZone* Z = GetResizeZoneAtPos(TPoint(P))) {
      ::SetCursor(Screen->Cursors(Z->Direction() == zdHorizontal ? crVSplit : crHSplit));
      Message.Result = 1;
      return;
    }
  }
  InheritedMessage(StaticClass(), Message);
}

void TkxCustomDockControl::WMMouseActivate(TMessage& Message) {
  POINT P{};
  GetCursorPos(&P);
  // A press in a resize zone activates the window but does not make this the active dock control.
  if (GetResizeZoneAtPos(TPoint(P))) {
    Message.Result = MA_ACTIVATE;
    return;
  }
  InheritedMessage(StaticClass(), Message);
  // A press on this window itself activates the control at once. Over a child window the check is
  // posted, so it runs after the present message has been dealt with.
  if (WindowFromPoint(P) == Handle()) {
    Controller()->SetActivatingDockControl(this);
    Activate();
  } else
    PostMessageW(Handle(), DOCKCONTROL_CHECKACTIVE, 0, 0);
}

void TkxCustomDockControl::DOCKCONTROLCheckActive(TMessage&) {
  // Tested again when the posted message arrives, since activation may have moved by then.
  if (!Active() && CanActive() && ParentForm() && ParentFormActive()) Activate();
}

void TkxCustomDockControl::MouseLeave() {
  Inherited::MouseLeave();
  FButtonsController->MouseLeave();
}

void TkxCustomDockControl::CNKeyDown(TMessage& Message) {
  TkxDockingController* C = Controller();
  const Word AKey = static_cast<Word>(Message.WParam);
  POINT P{};
  GetCursorPos(&P);
  // Pressing or releasing Ctrl runs Docking again at the present pointer, so the key takes effect
  // without a mouse move.
  if (AKey == VK_CONTROL && C->DockingDockControl() == this) {
    Docking(TPoint(P));
    Message.Result = 1;
    return;
  }
  // Ends this control's drag as cancelled, so nothing is docked or resized. The key counts as
  // handled even when no drag is running.
  if (AKey == VK_ESCAPE) {
    if (C->DockingDockControl() == this)
      EndDocking(TPoint(P), true);
    else if (C->ResizingDockControl() == this)
      EndResize(TPoint(P), true);
    Message.Result = 1;
    return;
  }
  InheritedMessage(StaticClass(), Message);
}

void TkxCustomDockControl::CNKeyUp(TMessage& Message) {
  TkxDockingController* C = Controller();
  if (static_cast<Word>(Message.WParam) == VK_CONTROL && C->DockingDockControl() == this) {
    POINT P{};
    GetCursorPos(&P);
    Docking(TPoint(P));
    Message.Result = 1;
    return;
  }
  InheritedMessage(StaticClass(), Message);
}

// --- activation ------------------------------------------------------------------------------------

void TkxCustomDockControl::Activate() {
  Controller()->SetActiveDockControl(this);
  CheckActiveDockControl();
}

void TkxCustomDockControl::DoActiveChanged(bool AActive, bool ACallEvent) {
  // Focus that is already inside stays where it is, so a click into an edit field is not undone by
  // activating its control.
  if (AActive && !Controller()->IsDockControlFocusedEx(this) && CanFocusEx()) {
    // Focus goes to the first control inside that takes it; a dock control inside (a container's panel)
    // is no such control, the first one inside it is.
    TList* AList = New<TList>();
    auto FreeList = Finally([AList] { AList->Free(); });
    GetTabOrderList(AList);
    for (Integer I = 0; I < AList->Count(); ++I) {
      auto* W = static_cast<TWinControl*>(AList->Get(I));
      if (W->CanFocus() && !kxDockAs<TkxCustomDockControl>(W)) {
        W->SetFocus();
        break;
      }
    }
  }
  // Repaints on losing activation as well, so the former active caption drops its look.
  InvalidateCaptionArea();
  if (ACallEvent && OnActivate) OnActivate(this, AActive);
}

bool TkxCustomDockControl::CanFocusEx() {
  if (!HandleAllocated() || !Visible() || !Enabled()) return false;
  TCustomForm* F = ParentForm();
  // The form is checked too, since a control cannot take focus in a hidden or disabled one; a
  // control without a form passes.
  return !F || (F->CanFocus() && F->Enabled() && F->Visible());
}
