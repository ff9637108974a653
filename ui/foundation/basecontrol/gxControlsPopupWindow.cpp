/*
 * Sizes, places, frames and closes a popup form. Popup drives the work: it prepares the font, fits
 * the size around the children, derives a position from the owner's screen rectangle, corrects it
 * against the monitor's work area, and only then shows the window. Alignment and direction choose
 * the side of the owner, and the correction may change the stored alignment. The border width
 * feeds both the size and the children's positions, so the offset already given to the children is
 * remembered and only differences are applied. Losing activation leads to CloseUp.
 */
#include "ui/foundation/basecontrol/gxControlsPopupWindow.h"

#include <algorithm>

#include "platform/forms/Messages.h"
#include "platform/runtime/SysUtils.h"
#include "ui/foundation/gxControls.h"
#include "ui/foundation/gxGeometry.h"

KX_BEGIN_MESSAGE_MAP(TgxPopupWindow)
KX_MESSAGE(WM_ACTIVATE, WMActivate)
KX_MESSAGE(WM_ACTIVATEAPP, WMActivateApp)
KX_MESSAGE(CM_CONTROLCHANGE, CMControlChange)
KX_MESSAGE(CM_VISIBLECHANGED, CMVisibleChanged)
KX_END_MESSAGE_MAP(TgxPopupWindow)

void TgxPopupWindow::Create() {
  Inherited::CreateNew(nullptr);
  // Qualified because this class has its own SetBorderStyle, which sets the painted frame and not
  // the form's border.
  TCustomForm::SetBorderStyle(bsNone);
  SetPosition(poDesigned);
  SetDefaultMonitor(dmDesktop);
  SetFormStyle(fsStayOnTop);
  FControlStyle.Include(csOverrideStylePaint);
  FCanvas = New<TgxCanvas>(TCustomForm::Canvas());
}

void TgxPopupWindow::Destroy() {
  Inherited::Destroy();
  FreeAndNil(FCanvas);
}

// Only repaints. The size and the children follow a changed frame width at the next CalculateSize.
void TgxPopupWindow::SetBorderStyle(TgxPopupBorderStyle Value) {
  if (FBorderStyle == Value) return;
  FBorderStyle = Value;
  Invalidate();
}

void TgxPopupWindow::SetFrameColor(TColor Value) {
  if (FFrameColor == Value) return;
  FFrameColor = Value;
  Invalidate();
}

void TgxPopupWindow::SetOwnerParent(TControl* Value) {
  if (FOwnerParent == Value) return;
  // The notification is what lets Notification clear the pointer when the control is destroyed, so
  // it has to move along with the pointer.
  if (FOwnerParent) FOwnerParent->RemoveFreeNotification(this);
  FOwnerParent = Value;
  if (FOwnerParent) FOwnerParent->FreeNotification(this);
}

void TgxPopupWindow::Notification(TComponent* AComponent, TOperation Operation) {
  Inherited::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FOwnerParent) FOwnerParent = nullptr;
}

// --- showing ---------------------------------------------------------------------------------------

void TgxPopupWindow::CloseUp() {
  Hide();
}

void TgxPopupWindow::Popup() {
  InitPopup();
  // The size has to be known before the position, because a popup above or to the left of its
  // owner starts one full height or width before it.
  const TSize ASize = CalculateSize();
  const TPoint APosition = CalculatePosition(ASize);
  SetBounds(APosition.X, APosition.Y, ASize.cx, ASize.cy);
  Show();
}

void TgxPopupWindow::InitPopup() {
  if (FOwnerParent) Font()->Assign(FOwnerParent->Font());
}

// --- size ------------------------------------------------------------------------------------------

void TgxPopupWindow::PlaceChildrenAtBorder() {
  const TPoint AOffset(GetBorderWidth(bLeft), GetBorderWidth(bTop));
  // Only the difference is applied, so repeated popups do not push the children further in: going
  // from a border of 2 to one of 5 moves them by 3.
  const Integer DX = AOffset.X - FChildrenOffset.X;
  const Integer DY = AOffset.Y - FChildrenOffset.Y;
  FChildrenOffset = AOffset;
  if (DX == 0 && DY == 0) return;
  for (Integer I = 0; I < ControlCount(); ++I) {
    TControl* AControl = Controls(I);
    AControl->SetBounds(AControl->Left() + DX, AControl->Top() + DY, AControl->Width(), AControl->Height());
  }
}

// Without children there is nothing to fit: the popup keeps its size.
TSize TgxPopupWindow::CalculateSize() {
  // A popup that is not adjustable also leaves its children where they are.
  if (!FAdjustable || ControlCount() == 0) return TSize(Width(), Height());
  PlaceChildrenAtBorder();
  Integer ARight = 0, ABottom = 0;
  for (Integer I = 0; I < ControlCount(); ++I) {
    const TRect R = Controls(I)->BoundsRect();
    // Measured without the offset, since the borders are added once below. With borders of 3, a
    // 100 x 20 child placed at (0, 0) now ends at (103, 23), counts as 100 x 20 and gives a popup
    // of 106 x 26.
    ARight = std::max(ARight, R.Right - FChildrenOffset.X);
    ABottom = std::max(ABottom, R.Bottom - FChildrenOffset.Y);
  }
  return TSize(GetBorderWidth(bLeft) + ARight + GetBorderWidth(bRight),
               GetBorderWidth(bTop) + ABottom + GetBorderWidth(bBottom));
}

// A child inserted later gets the offset the others carry; a child taken out gets its own position back.
void TgxPopupWindow::CMControlChange(TMessage& Message) {
  auto* AControl = reinterpret_cast<TControl*>(Message.WParam);
  // With a zero offset there is nothing to add or take back, and nothing is moved while the popup
  // or the child is being destroyed.
  if (AControl && (FChildrenOffset.X != 0 || FChildrenOffset.Y != 0) &&
      !ComponentState().Contains(csDestroying) && !AControl->ComponentState().Contains(csDestroying)) {
    const Integer ASign = Message.LParam != 0 ? 1 : -1;
    AControl->SetBounds(AControl->Left() + ASign * FChildrenOffset.X,
                        AControl->Top() + ASign * FChildrenOffset.Y, AControl->Width(), AControl->Height());
  }
  InheritedMessage(StaticClass(), Message);
}

// --- position --------------------------------------------------------------------------------------

TRect TgxPopupWindow::GetOwnerScreenBounds() {
  TRect R = FOwnerBounds;
  // When an override answers false, FOwnerBounds is used unchanged, as screen coordinates.
  if (UseOwnerParentToGetScreenBounds()) {
    if (!FOwnerParent) throw EInvalidOperation(u"The popup window has no owner parent");
    const TPoint P = FOwnerParent->ClientToScreen(R.TopLeft());
    // Moves the rectangle and keeps its size: bounds of (10, 20, 110, 40) in a parent whose client
    // area starts at (300, 200) on the screen become (310, 220, 410, 240).
    R = gxRectOffset(R, P.X - R.Left, P.Y - R.Top);
  }
  return R;
}

namespace {

// One axis of a placement: at the owner's start edge (left or top) or its end edge, the popup either
// lined up with that edge inside the owner's extent or beyond it, outside.
void PlaceOnAxis(bool AAtStart, bool AOutside, Integer AStart, Integer AEnd, Integer ASize,
                 Integer& APosition, Integer& AOrigin) {
  // For an owner from 100 to 200 and a popup of 50, the start edge gives 50 outside and 100
  // inside, and the end edge gives 200 outside and 150 inside. The origin is the owner's edge
  // itself, 100 or 200.
  AOrigin = AAtStart ? AStart : AEnd;
  if (AAtStart)
    APosition = AOutside ? AStart - ASize : AStart;
  else
    APosition = AOutside ? AEnd : AEnd - ASize;
}

} // namespace

// Puts the popup beside the owner horizontally and lines it up with the owner's top or bottom
// edge. A centred axis is left untouched, as InternalCalculateTargetPosition has already filled it
// in.
void TgxPopupWindow::InternalCalculateHorizontalDirectionPosition(TPoint& APosition, TPoint& AOrigin,
                                                                  const TSize& ASize) {
  const TRect O = GetOwnerScreenBounds();
  if (FAlignHorz != pahCenter)
    PlaceOnAxis(FAlignHorz == pahLeft, true, O.Left, O.Right, ASize.cx, APosition.X, AOrigin.X);
  if (FAlignVert != pavCenter)
    PlaceOnAxis(FAlignVert == pavTop, false, O.Top, O.Bottom, ASize.cy, APosition.Y, AOrigin.Y);
}

// The same with the axes exchanged: above or below the owner, lined up with its left or right
// edge.
void TgxPopupWindow::InternalCalculateVerticalDirectionPosition(TPoint& APosition, TPoint& AOrigin,
                                                                const TSize& ASize) {
  const TRect O = GetOwnerScreenBounds();
  if (FAlignHorz != pahCenter)
    PlaceOnAxis(FAlignHorz == pahLeft, false, O.Left, O.Right, ASize.cx, APosition.X, AOrigin.X);
  if (FAlignVert != pavCenter)
    PlaceOnAxis(FAlignVert == pavTop, true, O.Top, O.Bottom, ASize.cy, APosition.Y, AOrigin.Y);
}

void TgxPopupWindow::InternalCalculateTargetPosition(TPoint& APosition, TPoint& AOrigin, const TSize& ASize) {
  const TRect O = GetOwnerScreenBounds();
  // Centred axes are set here for both directions, and the origin equals the position: an owner
  // from 100 to 200 and a popup of 50 give 125. Centring along the direction itself puts the popup
  // over the owner.
  if (FAlignHorz == pahCenter) APosition.X = AOrigin.X = (O.Left + O.Right - ASize.cx) / 2;
  if (FAlignVert == pavCenter) APosition.Y = AOrigin.Y = (O.Top + O.Bottom - ASize.cy) / 2;
  if (FDirection == pdHorizontal)
    InternalCalculateHorizontalDirectionPosition(APosition, AOrigin, ASize);
  else
    InternalCalculateVerticalDirectionPosition(APosition, AOrigin, ASize);
}

TPoint TgxPopupWindow::CalculatePosition(const TSize& ASize) {
  TPoint APosition, AOrigin;
  InternalCalculateTargetPosition(APosition, AOrigin, ASize);
  CheckPosition(APosition, AOrigin, ASize);
  return APosition;
}

void TgxPopupWindow::CheckPosition(TPoint& APosition, const TPoint& AOrigin, const TSize& ASize) {
  // The origin, a point at the owner, selects the monitor whose work area counts.
  const TRect A = GetDesktopWorkArea(AOrigin);
  const TRect O = GetOwnerScreenBounds();
  TPoint ANewOrigin = AOrigin;
  bool AFlip = false;
  if (FDirection == pdVertical) {
    // A flip needs both an overflow and a better other side. In a work area from 0 to 1000, a
    // popup of height 200 below an owner from 900 to 920 would end at 1120; there are 900 pixels
    // above and 80 below, so it moves to 700. The new alignment stays stored and is the starting
    // point for the next Popup.
    const bool AMoreRoomAbove = O.Top - A.Top > A.Bottom - O.Bottom;
    if (FAlignVert == pavTop && APosition.Y < A.Top && !AMoreRoomAbove) {
      FAlignVert = pavBottom;
      AFlip = true;
    } else if (FAlignVert == pavBottom && APosition.Y + ASize.cy > A.Bottom && AMoreRoomAbove) {
      FAlignVert = pavTop;
      AFlip = true;
    }
    // Recomputes the origin too, so that the final correction looks up the monitor from the edge
    // now in use.
    if (AFlip) InternalCalculateVerticalDirectionPosition(APosition, ANewOrigin, ASize);
  } else {
    const bool AMoreRoomLeft = O.Left - A.Left > A.Right - O.Right;
    if (FAlignHorz == pahLeft && APosition.X < A.Left && !AMoreRoomLeft) {
      FAlignHorz = pahRight;
      AFlip = true;
    } else if (FAlignHorz == pahRight && APosition.X + ASize.cx > A.Right && AMoreRoomLeft) {
      FAlignHorz = pahLeft;
      AFlip = true;
    }
    if (AFlip) InternalCalculateHorizontalDirectionPosition(APosition, ANewOrigin, ASize);
  }
  CorrectPositionWithDesktopWorkArea(APosition, ANewOrigin, ASize);
}

void TgxPopupWindow::CorrectPositionWithDesktopWorkArea(TPoint& APosition, const TPoint& AOrigin,
                                                        const TSize& ASize) {
  const TRect A = GetDesktopWorkArea(AOrigin);
  // Shifts only across the direction, or along it when centred; a shift along it could push the
  // popup over its owner.
  if (FDirection == pdVertical || FAlignHorz == pahCenter) {
    // The left limit is applied last, so a popup wider than the work area keeps its left edge
    // visible; the vertical pair does the same for the top.
    if (APosition.X + ASize.cx > A.Right) APosition.X = A.Right - ASize.cx;
    if (APosition.X < A.Left) APosition.X = A.Left;
  }
  if (FDirection == pdHorizontal || FAlignVert == pavCenter) {
    if (APosition.Y + ASize.cy > A.Bottom) APosition.Y = A.Bottom - ASize.cy;
    if (APosition.Y < A.Top) APosition.Y = A.Top;
  }
}

// --- frame -----------------------------------------------------------------------------------------

Integer TgxPopupWindow::GetFrameWidth(TgxBorder) {
  switch (FBorderStyle) {
  case pbsUltraFlat:
  case pbsFlat:
    return 1;
  case pbs3D:
    return 2;
  default:
    return 0;
  }
}

Integer TgxPopupWindow::GetBorderWidth(TgxBorder ABorder) {
  return GetFrameWidth(ABorder) + FBorderSpace;
}

TRect TgxPopupWindow::GetClientBounds() {
  return gxRectInflate(ClientRect(), -GetBorderWidth(bLeft), -GetBorderWidth(bTop), -GetBorderWidth(bRight),
                       -GetBorderWidth(bBottom));
}

void TgxPopupWindow::DrawFrame() {
  const TRect R(0, 0, Width(), Height());
  switch (FBorderStyle) {
  case pbsUltraFlat:
    FCanvas->FrameRect(R, FFrameColor);
    break;
  case pbsFlat:
    FCanvas->DrawEdge(R, false, false);
    break;
  case pbs3D:
    // Two nested edges of one pixel each make up the width of 2 that GetFrameWidth reports.
    FCanvas->DrawEdge(R, false, true);
    FCanvas->DrawEdge(gxRectInflate(R, -1), false, false);
    break;
  default:
    break;
  }
}

void TgxPopupWindow::Paint() {
  Inherited::Paint();
  // Drawn after the inherited painting so that the frame ends up on top.
  DrawFrame();
}

// --- activation ------------------------------------------------------------------------------------

// The window that lost the activation keeps an active caption while the popup is open.
void TgxPopupWindow::WMActivate(TMessage& Message) {
  Inherited::WMActivate(Message);
  if (Message.WParamLo() != WA_INACTIVE) {
    // On activation LParam holds the window being deactivated, which may be null.
    FPrevActiveWindow = reinterpret_cast<HWND>(Message.LParam);
    if (FPrevActiveWindow) SendMessageW(FPrevActiveWindow, WM_NCACTIVATE, TRUE, 0);
  }
}

void TgxPopupWindow::WMActivateApp(TMessage& Message) {
  Inherited::WMActivateApp(Message);
  // Zero means that another application is becoming active, so the caption that WMActivate kept
  // active is drawn inactive again before the popup closes.
  if (Message.WParam == 0) {
    if (FPrevActiveWindow) SendMessageW(FPrevActiveWindow, WM_NCACTIVATE, FALSE, 0);
    CloseUp();
  }
}

void TgxPopupWindow::Deactivate() {
  Inherited::Deactivate();
  CloseUp();
}

void TgxPopupWindow::CMVisibleChanged(TMessage& Message) {
  // The inherited handling runs first, so VisibleChanged overrides act after the form has
  // processed the change.
  InheritedMessage(StaticClass(), Message);
  VisibleChanged();
}
