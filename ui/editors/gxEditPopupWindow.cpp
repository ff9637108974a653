/*
 * Sizes, places, lays out, paints and resizes the drop-down window of an editor. The window copies
 * its settings into a view info object, whose rectangles CalculateViewInfo fills and which
 * painting, hit testing and mouse handling then read. Opening needs the size first and the
 * position second, because the position decides the grip corner, and the corner decides where the
 * system panel goes. A resize drag runs through StartResize, DoResize and EndResize, either
 * changing the window live or moving a frame whose bounds are applied on release. The editor is
 * reached through IgxEditPopupWindowOwner, which may be null.
 */
#include "ui/editors/gxEditPopupWindow.h"

#include <algorithm>

#include "platform/forms/Messages.h"
#include "ui/editors/gxContainerStyle.h"
#include "ui/editors/gxContainerUtils.h"
#include "ui/editors/gxTextEditLookup.h"
#include "ui/foundation/basecontrol/gxControlsPopupSizeFrame.h"
#include "ui/foundation/gxControls.h"
#include "ui/foundation/gxGeometry.h"
#include "ui/foundation/kxCore.h"

namespace {

// AExtent holds four side widths, not a rectangle: (0, 0, 100, 80) less (1, 2, 3, 4) gives (1, 2,
// 97, 76).
TRect Deflate(const TRect& R, const TRect& AExtent) {
  return TRect(R.Left + AExtent.Left, R.Top + AExtent.Top, R.Right - AExtent.Right,
               R.Bottom - AExtent.Bottom);
}

TRect Uniform(Integer AWidth) {
  return TRect(AWidth, AWidth, AWidth, AWidth);
}

TRect Sum(const TRect& A, const TRect& B) {
  return TRect(A.Left + B.Left, A.Top + B.Top, A.Right + B.Right, A.Bottom + B.Bottom);
}

// Turns side widths into the set of sides to draw; a width of zero leaves its side out.
TgxBorders BordersOf(const TRect& AWidths) {
  TgxBorders ABorders;
  if (AWidths.Left > 0) ABorders.Include(bLeft);
  if (AWidths.Top > 0) ABorders.Include(bTop);
  if (AWidths.Right > 0) ABorders.Include(bRight);
  if (AWidths.Bottom > 0) ABorders.Include(bBottom);
  return ABorders;
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// TgxCustomEditPopupWindowViewInfo

void TgxCustomEditPopupWindowViewInfo::Create() {
  Inherited::Create();
  CloseButtonState = gxbsNormal;
}

Integer TgxCustomEditPopupWindowViewInfo::GetBorderWidth() {
  if (OnCustomDrawBorder) {
    bool AHandled = false;
    Integer AWidth = 0;
    // The handler is called with a null canvas just to measure, so it must report AWidth without
    // drawing. Its width counts only when it also sets AHandled; otherwise the painter's width is
    // used.
    OnCustomDrawBorder(this, nullptr, Bounds, AHandled, AWidth);
    if (AHandled) return AWidth;
  }
  return Painter ? Painter->GetEditPopupWindowBorderWidth(BorderStyle) : 0;
}

Integer TgxCustomEditPopupWindowViewInfo::GetClientEdgeWidth() {
  return ClientEdge && Painter ? Painter->GetEditPopupWindowClientEdgeWidth(BorderStyle) : 0;
}

Integer TgxCustomEditPopupWindowViewInfo::GetSysPanelDefaultHeight() {
  return SysPanelStyle && Painter ? Painter->PopupPanelSize() : 0;
}

Integer TgxCustomEditPopupWindowViewInfo::GetSysPanelHeight() {
  // MinSysPanelHeight applies even when the default height is 0, so callers test SysPanelStyle
  // before they reserve room for the panel.
  return std::max(GetSysPanelDefaultHeight(), MinSysPanelHeight);
}

TRect TgxCustomEditPopupWindowViewInfo::GetSysPanelBorders() {
  TRect R;
  // The one-pixel line goes on the panel side that faces the content: the bottom when the grip,
  // and with it the panel, is at the top, otherwise the top.
  if (NativeStyle || BorderStyle == epbsSingle || UseSkins) (IsGripAtTop() ? R.Bottom : R.Top) = 1;
  return R;
}

// Adds up what surrounds the content on each side. With a border of 1, a client edge of 2, a
// 20-pixel panel at the bottom, and no shadow or search panel, the result is (3, 3, 3, 23).
TRect TgxCustomEditPopupWindowViewInfo::GetBorderExtent() {
  TRect R = Sum(Uniform(GetBorderWidth()), Uniform(GetClientEdgeWidth()));
  if (Shadow) R = Sum(R, gxEditPopupWindowShadowOffsets);
  if (SysPanelStyle) (IsGripAtTop() ? R.Top : R.Bottom) += GetSysPanelHeight();
  if (ShowSearchInfoPanel && !IsSearchInfoPanelInClientRect()) R.Bottom += GetSearchInfoPanelHeight();
  return R;
}

void TgxCustomEditPopupWindowViewInfo::DrawBorder(TgxCanvas* ACanvas, TRect& R) {
  if (OnCustomDrawBorder) {
    bool AHandled = false;
    Integer AWidth = 0;
    OnCustomDrawBorder(this, ACanvas, R, AHandled, AWidth);
    if (AHandled) {
      // A handled border shrinks R by the width the handler reports, which should match the width
      // it gave when measured through GetBorderWidth.
      R = gxRectInflate(R, -AWidth);
      return;
    }
  }
  if (Painter) Painter->DrawEditPopupWindowBorder(ACanvas, R, BorderStyle, ClientEdge);
}

void TgxCustomEditPopupWindowViewInfo::InternalPaint(TgxCanvas* ACanvas) {
  if (!Painter) return;
  ACanvas->SaveClipRegion();
  TRect R = Bounds;
  if (Shadow) {
    R = Deflate(Bounds, gxEditPopupWindowShadowOffsets);
    DrawContainerShadow(ACanvas, R);
  }
  DrawBorder(ACanvas, R);
  if (ClientEdge) {
    // ClientRect already excludes the client edge, so it is inflated back to find the band to draw
    // in. With an edge width of 2, (3, 3, 97, 97) becomes (1, 1, 99, 99), and the second, inner
    // edge runs one pixel further in.
    const TRect AEdge = gxRectInflate(ClientRect, GetClientEdgeWidth());
    ACanvas->DrawEdge(AEdge, true, true);
    if (BorderStyle != epbsFlat || NativeStyle) ACanvas->DrawEdge(gxRectInflate(AEdge, -1), true, false);
  }
  if (SysPanelStyle)
    Painter->DrawPopupPanelBand(ACanvas, SysPanelBounds, SizeGripRect, CloseButtonRect, SizeGripCorner,
                                CloseButtonState, BordersOf(GetSysPanelBorders()),
                                GetContainerBorderColor(false, Painter->LookAndFeelStyle() == lfsOffice11),
                                Sizeable, ShowCloseButton);
  Painter->DrawWindowContent(ACanvas, ClientRect);
  ACanvas->RestoreClipRegion();
  // Drawn after the clip region is restored, so clipping left by the steps above cannot cut into
  // the search panel.
  if (ShowSearchInfoPanel) DrawSearchInfoPanel(ACanvas);
}

// Returns -1 for nothing, 0 for the close button, 1 for a corner on the top-left to bottom-right
// diagonal, 2 for a corner on the other diagonal, 3 for height alone and 4 for width alone.
// UpdateSysPanelState, MouseDown and DoResize depend on these numbers.
Integer TgxCustomEditPopupWindowViewInfo::GetHitTest(const TPoint& P) {
  // Tested before Sizeable, so the close button also works in a window of fixed size.
  if (CloseButtonRect.Contains(P)) return 0;
  if (!Sizeable) return -1;
  const Integer ACornerCode = SizeGripCorner == coTopRight || SizeGripCorner == coBottomLeft ? 2 : 1;
  if (SizeGripSizingRect.Contains(P)) return ACornerCode;
  // With a system panel, sizing starts from its grip alone. Without one, the frame around the
  // client rectangle takes that role.
  if (SysPanelStyle || !Bounds.Contains(P) || ClientRect.Contains(P)) return -1;
  constexpr Integer ACornerSize = 10;
  const Integer X = IsGripAtLeft() ? Bounds.Left : Bounds.Right - ACornerSize;
  const Integer Y = IsGripAtTop() ? Bounds.Top : Bounds.Bottom - ACornerSize;
  // The global Bounds builds a rectangle from position and size; the qualifier is needed because
  // the Bounds member hides it. In a 200 by 150 window with the grip at bottom right, the square
  // is (190, 140, 200, 150).
  if (::Bounds(X, Y, ACornerSize, ACornerSize).Contains(P)) return ACornerCode;
  // Just the two sides that meet at the grip corner can be dragged; the opposite sides stay fixed
  // during a resize and give -1.
  if (IsGripAtTop() ? P.Y < ClientRect.Top : P.Y >= ClientRect.Bottom) return 3;
  if (IsGripAtLeft() ? P.X < ClientRect.Left : P.X >= ClientRect.Right) return 4;
  return -1;
}

// ---------------------------------------------------------------------------------------------------
// TgxCustomEditPopupWindow

KX_BEGIN_MESSAGE_MAP(TgxCustomEditPopupWindow)
KX_MESSAGE(gxMsgPopupControlKey, GXMPopupControlKey)
KX_END_MESSAGE_MAP(TgxCustomEditPopupWindow)

void TgxCustomEditPopupWindow::Create(TWinControl* AOwnerControl) {
  Inherited::Create(AOwnerControl);
  ViewInfo()->CloseButtonState = gxbsNormal;
}

void TgxCustomEditPopupWindow::Destroy() {
  // The frame has this window as its popup parent, so it is freed before the window itself is torn
  // down.
  FreeAndNil(FSizeFrame);
  Inherited::Destroy();
}

TClass TgxCustomEditPopupWindow::GetViewInfoClass() {
  return TgxCustomEditPopupWindowViewInfo::StaticClass();
}

TgxCustomEditPopupWindowViewInfo* TgxCustomEditPopupWindow::ViewInfo() const {
  // The unchecked cast relies on GetViewInfoClass: an override must return this view info class or
  // a descendant of it.
  return static_cast<TgxCustomEditPopupWindowViewInfo*>(GetViewInfo());
}

IgxEditPopupWindowOwner* TgxCustomEditPopupWindow::EditOwner() const {
  // Null when there is no owner control or when it does not implement the interface, so callers
  // must check the result.
  return dynamic_cast<IgxEditPopupWindowOwner*>(OwnerControl());
}

// --- settings copied into the view info ------------------------------------------------------------

void TgxCustomEditPopupWindow::SetBorderStyle(TgxEditPopupBorderStyle Value) {
  // This setter and those below store the value twice, here and in the view info, and neither lay
  // out nor repaint. A visible window shows the change after RefreshPopupWindow.
  FBorderStyle = Value;
  ViewInfo()->BorderStyle = Value;
}

void TgxCustomEditPopupWindow::SetClientEdge(bool Value) {
  FClientEdge = Value;
  ViewInfo()->ClientEdge = Value;
}

void TgxCustomEditPopupWindow::SetCloseButton(bool Value) {
  FCloseButton = Value;
  ViewInfo()->ShowCloseButton = Value;
}

void TgxCustomEditPopupWindow::SetNativeStyle(bool Value) {
  FNativeStyle = Value;
  ViewInfo()->NativeStyle = Value;
}

void TgxCustomEditPopupWindow::SetShadow(bool Value) {
  FShadow = Value;
  ViewInfo()->Shadow = Value;
}

void TgxCustomEditPopupWindow::SetSizeable(bool Value) {
  FSizeable = Value;
  ViewInfo()->Sizeable = Value;
}

void TgxCustomEditPopupWindow::SetSysPanelStyle(bool Value) {
  FSysPanelStyle = Value;
  ViewInfo()->SysPanelStyle = Value;
}

// --- size and place --------------------------------------------------------------------------------

TRect TgxCustomEditPopupWindow::GetOwnerBoundsFromEdit() {
  // Asks the editor first, then takes the owner control's bounds. With neither, the stored bounds
  // come back, so callers that pass the result to SetOwnerBounds change nothing.
  if (IgxEditPopupWindowOwner* AOwner = EditOwner()) return AOwner->GetPopupWindowOwnerControlBounds();
  return OwnerControl() ? OwnerControl()->BoundsRect() : OwnerBounds();
}

TSize TgxCustomEditPopupWindow::GetMinSize() {
  TgxCustomEditPopupWindowViewInfo* AViewInfo = ViewInfo();
  const TRect E = AViewInfo->GetClientExtent();
  TSize Result(E.Left + E.Right, E.Top + E.Bottom);
  // The panel must have room for the close button and the grip side by side. Their widths come
  // from the last layout, so they reflect the state at the latest CalculateViewInfo. With side
  // extents of 3 and 3, a 16-pixel button and a 20-pixel grip, the minimum is 6 + 16 + 20 + 10 =
  // 52.
  if (FSizeable && FSysPanelStyle)
    Result.cx += AViewInfo->CloseButtonRect.Width() + AViewInfo->SizeGripSizingRect.Width() + 10;
  return Result;
}

TSize TgxCustomEditPopupWindow::CalculateSize() {
  TgxCustomEditPopupWindowViewInfo* AViewInfo = ViewInfo();
  AViewInfo->UpdateStyle(Style());
  // The position is not known yet, so the corner starts at a default and CalculatePosition sets
  // the real one. GetBorderExtent adds the same panel height at the top or at the bottom, so its
  // total does not depend on this choice.
  AViewInfo->SizeGripCorner = coBottomRight;
  SetOwnerBounds(GetOwnerBoundsFromEdit());
  const TRect E = AViewInfo->GetClientExtent();
  const TSize M = GetMinSize();
  IgxEditPopupWindowOwner* AOwner = EditOwner();
  const TSize P = FPopupAutoSize && AOwner ? AOwner->GetPopupWindowClientPreferredSize() : TSize();
  TSize Result;
  // Automatic sizing wraps the editor's preferred client size in the extent. Otherwise a width of
  // 0 means the owner's width: with an owner 120 wide and FMinWidth 150, a sizeable popup gets 150
  // and a fixed one 120, provided M.cx is no larger.
  if (FPopupAutoSize)
    Result.cx = E.Left + E.Right + P.cx;
  else
    Result.cx = FPopupWidth != 0 ? FPopupWidth : OwnerBounds().Width();
  if (FSizeable && FMinWidth > 0) Result.cx = std::max(Result.cx, FMinWidth);
  if (FPopupAutoSize)
    Result.cy = E.Top + E.Bottom + P.cy;
  else
    Result.cy = FPopupHeight > 0 ? FPopupHeight : std::max(FMinHeight, M.cy);
  if (FSizeable && FMinHeight > 0) Result.cy = std::max(Result.cy, FMinHeight);
  // The minimum from GetMinSize holds for fixed windows too, unlike FMinWidth and FMinHeight
  // above.
  Result.cx = std::max(Result.cx, M.cx);
  Result.cy = std::max(Result.cy, M.cy);
  if (ShowSearchInfoPanel()) Result.cx = std::max(Result.cx, AViewInfo->GetSearchInfoPanelWidth());
  return Result;
}

TPoint TgxCustomEditPopupWindow::CalculatePosition(const TSize& ASize) {
  SetOwnerBounds(GetOwnerBoundsFromEdit());
  TPoint Result = Inherited::CalculatePosition(ASize);
  const TRect O = GetOwnerScreenBounds();
  const TRect W = GetDesktopWorkArea(Result);
  const Integer ARight = Result.X + ASize.cx;
  const Integer ABottom = Result.Y + ASize.cy;
  // The popup extends leftwards when its right edge lines up with the owner's by alignment and the
  // work area's left edge has not stopped it, when it sits to the left of the owner, or when it
  // was pushed against the right edge of the work area. The vertical test below mirrors this.
  const bool ALeftwards = (AlignHorz() == pahRight && ARight == O.Right && Result.X > W.Left) ||
                          ARight == O.Left || (ARight == W.Right && Result.X < O.Right);
  const bool AUpwards = (AlignVert() == pavBottom && ABottom == O.Bottom && Result.Y > W.Top) ||
                        ABottom == O.Top || (ABottom == W.Bottom && Result.Y < O.Bottom);
  // Indexed by leftwards, then upwards, so the grip lands on the corner away from the editor. For
  // an owner whose top is 700, a popup 200 high placed at 500 ends at 700, counts as upwards and
  // gets a top corner.
  static constexpr TkxCorner ACorners[2][2] = {{coBottomRight, coTopRight}, {coBottomLeft, coTopLeft}};
  ViewInfo()->SizeGripCorner = ACorners[ALeftwards][AUpwards];
  // The window's bottom strip is shadow, so it moves down until the visible border, not the strip,
  // meets the editor. This must follow the tests above, which compare the unshifted edges.
  if (FShadow && AUpwards) Result.Y += gxEditPopupWindowShadowOffsets.Bottom;
  return Result;
}

void TgxCustomEditPopupWindow::Popup(TWinControl* AFocusedControl) {
  if (OwnerControl() && !OwnerControl()->Visible())
    if (IgxEditPopupWindowOwner* AOwner = EditOwner()) AOwner->DoFinalizePopup();
  Inherited::Popup(AFocusedControl);
}

bool TgxCustomEditPopupWindow::NeedIgnoreMouseMessageAfterCloseUp(HWND AWnd, UINT, TShiftState,
                                                                  const TPoint&) {
  return HasNativeHandle(OwnerControl(), AWnd, true);
}

bool TgxCustomEditPopupWindow::AcceptsAnySize() {
  IgxEditPopupWindowOwner* AOwner = EditOwner();
  return AOwner ? AOwner->PopupWindowAcceptsAnySize() : Inherited::AcceptsAnySize();
}

void TgxCustomEditPopupWindow::AdjustClientRect(TRect& Rect) {
  Rect = Deflate(Rect, ViewInfo()->GetClientExtent());
}

// Gives the largest client area that fits beside the owner. A vertical popup may use the full work
// area width and the larger of the spaces below and above: with a work area from 0 to 1000 and an
// owner from 300 to 320, that is 680 before the shadow and extent are counted.
TSize TgxCustomEditPopupWindow::GetMaxVisualAreaSize() {
  const TRect O = GetOwnerScreenBounds();
  const TRect W = GetDesktopWorkArea(O.TopLeft());
  const Integer AShadow = FShadow ? gxEditPopupWindowShadowOffsets.Bottom : 0;
  TSize Result;
  if (Direction() == pdVertical)
    Result = TSize(W.Width(), std::max(W.Bottom - O.Bottom, O.Top - W.Top) + AShadow);
  else
    Result = TSize(std::max(W.Right - O.Right, O.Left - W.Left) + AShadow + 1, W.Height());
  const TRect E = ViewInfo()->GetClientExtent();
  Result.cx -= E.Left + E.Right;
  Result.cy -= E.Top + E.Bottom;
  return Result;
}

// The result is true on every path; a refusal shows in NewWidth and NewHeight being set back to
// the current size.
bool TgxCustomEditPopupWindow::CanResize(Integer& NewWidth, Integer& NewHeight) {
  Inherited::CanResize(NewWidth, NewHeight);
  // Captures by reference, so the second call tests the sizes after they were raised to the
  // minimums.
  const auto AChanges = [&] { return NewWidth != Width() || NewHeight != Height(); };
  if (!FSizeable || !AChanges() || CheckSizeLocked()) return true;
  const TSize M = GetMinSize();
  NewWidth = std::max(NewWidth, std::max(M.cx, FMinWidth));
  NewHeight = std::max(NewHeight, std::max(M.cy, FMinHeight));
  IgxEditPopupWindowOwner* AOwner = EditOwner();
  IgxTextEditLookupData* ALookupData = AOwner ? AOwner->PopupWindowVisualLookupData() : nullptr;
  if (!AChanges() || !ALookupData) return true;
  const TRect E = ViewInfo()->GetClientExtent();
  const TSize AMaxSize = GetMaxVisualAreaSize();
  // The lookup works in client heights, so the extent is taken off before the call and added back
  // after it. If 174 goes in and the lookup settles on 170, an extent of 26 turns that into a
  // window height of 196.
  Integer AClientHeight = NewHeight - E.Top - E.Bottom;
  if (ALookupData->CanResizeVisualArea(AClientHeight, AMaxSize.cy, AMaxSize.cx)) {
    NewHeight = std::max(AClientHeight + E.Top + E.Bottom, M.cy);
    NewWidth = std::max(NewWidth, M.cx);
  } else {
    // When the lookup refuses, the width is given up along with the height.
    NewWidth = Width();
    NewHeight = Height();
  }
  return true;
}

// --- view info and refreshing ----------------------------------------------------------------------

void TgxCustomEditPopupWindow::CalculateViewInfo() {
  TgxCustomEditPopupWindowViewInfo* AViewInfo = ViewInfo();
  // The painter supplies the border and panel sizes, so the style must be current before anything
  // is measured. From here ClientRect is narrowed step by step from the outside in: shadow, border
  // and panel, then client edge and search panel.
  AViewInfo->UpdateStyle(Style());
  AViewInfo->Bounds = TRect(0, 0, Width(), Height());
  AViewInfo->ClientRect = AViewInfo->Bounds;
  if (FShadow) AViewInfo->ClientRect = Deflate(AViewInfo->ClientRect, gxEditPopupWindowShadowOffsets);
  const TRect ABorders = Uniform(AViewInfo->GetBorderWidth());
  AViewInfo->SysPanelHeight = FSysPanelStyle ? AViewInfo->GetSysPanelHeight() : 0;
  if (FSysPanelStyle && AViewInfo->Painter) {
    AViewInfo->Painter->CalculatePopupPanelClientRect(
        AViewInfo->ClientRect, AViewInfo->SysPanelBounds, AViewInfo->SizeGripRect, AViewInfo->CloseButtonRect,
        AViewInfo->SizeGripCorner, ABorders, AViewInfo->GetSysPanelBorders(), AViewInfo->SysPanelHeight,
        AViewInfo->ShowCloseButton, FSizeable);
    TRect& S = AViewInfo->SizeGripSizingRect;
    S = AViewInfo->SizeGripRect;
    // Stretches the sizing area from the drawn grip to the panel's outer corner, so the pixels
    // beyond the grip react as well. A grip of (180, 130, 195, 145) in a panel of (1, 128, 199,
    // 149) gives (180, 130, 199, 149).
    if (FSizeable) {
      const TRect& APanel = AViewInfo->SysPanelBounds;
      (AViewInfo->IsGripAtLeft() ? S.Left : S.Right) = AViewInfo->IsGripAtLeft() ? APanel.Left : APanel.Right;
      (AViewInfo->IsGripAtTop() ? S.Top : S.Bottom) = AViewInfo->IsGripAtTop() ? APanel.Top : APanel.Bottom;
    }
  } else {
    AViewInfo->ClientRect = Deflate(AViewInfo->ClientRect, ABorders);
    // Emptied so that hit testing and GetMinSize do not use rectangles left from a layout that had
    // a panel.
    AViewInfo->SysPanelBounds = TRect();
    AViewInfo->SizeGripRect = TRect();
    AViewInfo->CloseButtonRect = TRect();
    AViewInfo->SizeGripSizingRect = TRect();
  }
  // The "No matches found" panel lies outside the client edge, which frames the content only.
  const bool APanelInClient = AViewInfo->IsSearchInfoPanelInClientRect();
  if (APanelInClient)
    AViewInfo->ClientRect = Deflate(AViewInfo->ClientRect, Uniform(AViewInfo->GetClientEdgeWidth()));
  if (ShowSearchInfoPanel()) {
    TRect& APanel = AViewInfo->SearchInfoPanelBounds;
    APanel = AViewInfo->ClientRect;
    // The search panel takes its height from the bottom of what is left, and the content ends
    // where it begins.
    APanel.Top = APanel.Bottom - AViewInfo->GetSearchInfoPanelHeight();
    AViewInfo->ClientRect.Bottom = APanel.Top;
  } else
    AViewInfo->SearchInfoPanelBounds = TRect();
  if (!APanelInClient)
    AViewInfo->ClientRect = Deflate(AViewInfo->ClientRect, Uniform(AViewInfo->GetClientEdgeWidth()));
  // The layout may have moved the close button or grip under a mouse that stayed still, so the
  // button state and cursor are worked out again.
  UpdateSysPanelState();
}

void TgxCustomEditPopupWindow::RefreshPopupWindow() {
  SetOwnerBounds(GetOwnerBoundsFromEdit());
  CalculateViewInfo();
  if (IgxEditPopupWindowOwner* AOwner = EditOwner())
    AOwner->PositionPopupWindowChilds(ViewInfo()->ClientRect);
  // Without a window handle the layout and the child positions are still brought up to date; just
  // the repaint is skipped.
  if (!HandleAllocated()) return;
  ::InvalidateRect(Handle(), nullptr, TRUE);
  Update();
}

void TgxCustomEditPopupWindow::ResizePopupWindow(Integer ALeft, Integer ATop, Integer AWidth,
                                                 Integer AHeight) {
  IgxEditPopupWindowOwner* AOwner = EditOwner();
  // The editor is told before the bounds change, and stores the size once the new layout is
  // complete.
  if (AOwner) AOwner->SetPopupSizeChanged(true);
  SetBounds(ALeft, ATop, AWidth, AHeight);
  RefreshPopupWindow();
  if (AOwner) AOwner->StorePopupSize();
}

void TgxCustomEditPopupWindow::Resize() {
  Inherited::Resize();
  // The region is built from the window's width and height, so it must be rebuilt whenever they
  // change.
  if (HandleAllocated()) SetEditPopupWindowShadowRegion(this);
}

void TgxCustomEditPopupWindow::PopupWindowStyleChanged(TObject* Sender) {
  Inherited::PopupWindowStyleChanged(Sender);
  ViewInfo()->UpdateStyle(Style());
}

void TgxCustomEditPopupWindow::CreateParams(TCreateParams& Params) {
  Inherited::CreateParams(Params);
  // The system draws this shadow from the window class style, which is read when the handle is
  // created. Changing the native style later has no effect on it until the handle is recreated.
  if (FNativeStyle && IsWinVistaOrLater) Params.WindowClass.style |= CS_DROPSHADOW;
}

// --- closing, keys, the wheel ----------------------------------------------------------------------

void TgxCustomEditPopupWindow::ModalCloseUp() {
  IgxEditPopupWindowOwner* AOwner = EditOwner();
  if (!AOwner) return Inherited::ModalCloseUp();
  const TModalResult AResult = ModalResult();
  AOwner->CloseUp(AResult == mrOk ? crEnter : AResult == mrCancel ? crCancel : crUnknown);
}

void TgxCustomEditPopupWindow::DoClosing() {
  Inherited::DoClosing();
  // Closing in the middle of a drag abandons it: the frame is removed and its bounds are not
  // applied.
  FSizingCapture = false;
  DrawSizeFrame(TRect());
}

void TgxCustomEditPopupWindow::DoPopupControlKey(WideChar AKey) {
  IgxEditPopupWindowOwner* AOwner = EditOwner();
  if (AOwner && AOwner->PopupWindowUsesSearchControl()) RefreshPopupWindow();
  // The popup refreshes first, then the character goes synchronously to whichever window has the
  // focus; with no focused window it is dropped.
  if (HWND AFocus = GetFocus()) SendMessageW(AFocus, WM_CHAR, static_cast<WPARAM>(AKey), 0);
}

void TgxCustomEditPopupWindow::GXMPopupControlKey(TMessage& Message) {
  if (IsVisible()) DoPopupControlKey(static_cast<WideChar>(Message.WParam));
}

void TgxCustomEditPopupWindow::KeyDown(Word& Key, TShiftState Shift) {
  if (Key == VK_ESCAPE && FSizingCapture) EndResize(false);
  Inherited::KeyDown(Key, Shift);
}

bool TgxCustomEditPopupWindow::DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) {
  // A popup embedded in a parent handles the wheel like an ordinary control. A free-standing one
  // passes it to the editor, and reports it as unhandled when there is none.
  if (Parent()) return Inherited::DoMouseWheel(Shift, WheelDelta, MousePos);
  IgxEditPopupWindowOwner* AOwner = EditOwner();
  return AOwner && AOwner->PopupWindowMouseWheel(Shift, WheelDelta, MousePos);
}

// --- the system panel and resizing -----------------------------------------------------------------

void TgxCustomEditPopupWindow::UpdateSysPanelState(const TPoint& P, TShiftState AShift) {
  TgxCustomEditPopupWindowViewInfo* AViewInfo = ViewInfo();
  TgxButtonState AState = gxbsNormal;
  if (AViewInfo->CloseButtonRect.Contains(P)) AState = AShift.Contains(ssLeft) ? gxbsPressed : gxbsHot;
  if (AState != AViewInfo->CloseButtonState) {
    AViewInfo->CloseButtonState = AState;
    if (HandleAllocated()) {
      // Just the button's own rectangle is redrawn, and only when its state has changed, so mouse
      // moves do not repaint the whole popup.
      const RECT R = AViewInfo->CloseButtonRect;
      ::InvalidateRect(Handle(), &R, FALSE);
    }
  }
  // Indexed by the hit code plus one: -1 and 0 give the default cursor, 1 to 4 the sizing cursors.
  // A new hit code needs an entry here.
  static constexpr TCursor ACursors[] = {crDefault, crDefault, crSizeNWSE, crSizeNESW, crSizeNS, crSizeWE};
  SetCursor(ACursors[AViewInfo->GetHitTest(P) + 1]);
}

void TgxCustomEditPopupWindow::UpdateSysPanelState() {
  if (!HandleAllocated()) return;
  // Layout changes and the mouse leaving bring no coordinates, so the position and the keys are
  // read from the system.
  POINT P{};
  GetCursorPos(&P);
  UpdateSysPanelState(ScreenToClient(TPoint(P.x, P.y)), KeyboardStateToShiftState());
}

void TgxCustomEditPopupWindow::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  Inherited::MouseDown(Button, Shift, X, Y);
  const TPoint P(X, Y);
  UpdateSysPanelState(P, Shift);
  if (Button != mbLeft) return;
  const Integer AHitTest = ViewInfo()->GetHitTest(P);
  // Dragging needs the mouse captured, since the pointer soon leaves the window. Codes 0 and -1
  // start nothing; a press on the close button was already recorded by UpdateSysPanelState.
  if (AHitTest >= 1 && AHitTest <= 4 && GetCaptureControl()) StartResize(P, AHitTest);
}

void TgxCustomEditPopupWindow::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  Inherited::MouseMove(Shift, X, Y);
  if (FSizingCapture)
    DoResize(TPoint(X, Y));
  else
    UpdateSysPanelState(TPoint(X, Y), Shift);
}

void TgxCustomEditPopupWindow::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  Inherited::MouseUp(Button, Shift, X, Y);
  const TPoint P(X, Y);
  if (Button == mbLeft) {
    TgxCustomEditPopupWindowViewInfo* AViewInfo = ViewInfo();
    // A release that ends a drag is not also tested as a click on the close button.
    if (FSizingCapture) EndResize(true);
    // Released away from the button, the press is dropped.
    else if (AViewInfo->CloseButtonState == gxbsPressed && AViewInfo->CloseButtonRect.Contains(P) &&
             CloseQuery()) {
      if (IgxEditPopupWindowOwner* AOwner = EditOwner())
        AOwner->CloseUp(crUnknown);
      else
        CloseUp();
    }
  }
  UpdateSysPanelState(P, Shift);
}

void TgxCustomEditPopupWindow::MouseLeaveHandling() {
  if (!FSizingCapture) UpdateSysPanelState();
}

void TgxCustomEditPopupWindow::StartResize(const TPoint& P, Integer AHitTest) {
  // Kept in screen coordinates because a resize from the left or top moves the window, which would
  // shift client coordinates under a still mouse.
  FCapturePoint = ClientToScreen(P);
  // DoResize works from these starting bounds at each step, so size limits and lookup adjustments
  // do not add up over the drag.
  FCaptureBounds = BoundsRect();
  FSizingHitTest = AHitTest;
  // Must be set before DrawSizeFrame, which creates the frame only while this flag is on.
  FSizingCapture = true;
  FLastSizeFrameBounds = TRect();
  if (!FShowContentWhileResize) DrawSizeFrame(BoundsRect());
}

void TgxCustomEditPopupWindow::DoResize(const TPoint& P) {
  TgxCustomEditPopupWindowViewInfo* AViewInfo = ViewInfo();
  const TPoint AScreen = ClientToScreen(P);
  const Integer DX = AScreen.X - FCapturePoint.X;
  const Integer DY = AScreen.Y - FCapturePoint.Y;
  const bool ALeft = AViewInfo->IsGripAtLeft();
  const bool ATop = AViewInfo->IsGripAtTop();
  Integer AWidth = FCaptureBounds.Width();
  Integer AHeight = FCaptureBounds.Height();
  // Moving away from the fixed edge enlarges the window. With the grip on the left, a move of 30
  // pixels to the left gives DX = -30 and turns a width of 200 into 230. Code 3 leaves the width
  // alone and code 4 leaves the height alone.
  if (FSizingHitTest == 1 || FSizingHitTest == 2 || FSizingHitTest == 4) AWidth += ALeft ? -DX : DX;
  if (FSizingHitTest >= 1 && FSizingHitTest <= 3) AHeight += ATop ? -DY : DY;
  // The comparison is with what the user sees now: the window itself when the content is resized
  // live, otherwise the frame.
  const TRect ACurrent = FShowContentWhileResize ? BoundsRect() : FSizeFrameBounds;
  if (!CanResize(AWidth, AHeight) || (AWidth == ACurrent.Width() && AHeight == ACurrent.Height())) return;
  // The edge next to the editor stays where it is.
  TRect R = FCaptureBounds;
  if (ALeft)
    R.Left = R.Right - AWidth;
  else
    R.Right = R.Left + AWidth;
  if (ATop)
    R.Top = R.Bottom - AHeight;
  else
    R.Bottom = R.Top + AHeight;
  // The moving edge stops one pixel short of the editor's far edge; the fixed one stays where it is (a
  // popup beside its editor would otherwise step onto it).
  const TRect O = GetOwnerScreenBounds();
  if (ALeft)
    R.Left = std::min(R.Left, O.Right - 1);
  else
    R.Right = std::max(R.Right, O.Left + 1);
  // The clamping above can change the rectangle after the size test, so the final bounds are
  // compared once more to avoid needless redrawing.
  if (R == ACurrent) return;
  if (FShowContentWhileResize)
    ResizePopupWindow(R.Left, R.Top, R.Width(), R.Height());
  else
    DrawSizeFrame(R);
}

void TgxCustomEditPopupWindow::EndResize(bool AApply) {
  if (GetCaptureControl() == this) SetCaptureControl(nullptr);
  FSizingCapture = false;
  // The last non-empty bounds are used because removing the frame with an empty rectangle clears
  // FSizeFrameBounds. In live mode the window already has its new size, so nothing is left to
  // apply.
  const TRect R = FLastSizeFrameBounds;
  DrawSizeFrame(TRect());
  if (AApply && !FShowContentWhileResize && !R.IsEmpty())
    ResizePopupWindow(R.Left, R.Top, R.Width(), R.Height());
}

// An empty rectangle removes the frame; any other one creates it on first use during a drag and
// then moves it.
void TgxCustomEditPopupWindow::DrawSizeFrame(const TRect& R) {
  if (R.IsEmpty())
    FreeAndNil(FSizeFrame);
  else if (FSizingCapture) {
    if (!FSizeFrame) {
      FSizeFrame = New<TgxSizeFrame>(std::max(ViewInfo()->GetBorderWidth(), 2));
      FSizeFrame->SetPopupParent(this);
      // Shown without activation, so the frame does not take the focus away during the drag.
      FSizeFrame->Show(SW_SHOWNOACTIVATE);
    }
    FSizeFrame->DrawSizeFrame(R);
  }
  FSizeFrameBounds = R;
  if (!R.IsEmpty()) FLastSizeFrameBounds = R;
}

// ---------------------------------------------------------------------------------------------------

void SetEditPopupWindowShadowRegion(TgxCustomEditPopupWindow* APopup) {
  if (!APopup || !APopup->HandleAllocated()) return;
  TRect R(0, 0, APopup->Width(), APopup->Height());
  TRect ACutOut;
  // In the native style no room is set aside for a shadow of its own, so the region covers the
  // full window.
  const bool AShadow = APopup->Shadow() && !APopup->NativeStyle();
  if (AShadow) {
    R = Deflate(R, gxEditPopupWindowShadowOffsets);
    if (APopup->ViewInfo()->IsGripAtTop()) {
      const TRect O = APopup->OwnerScreenBounds();
      const Integer AShadowWidth = gxEditPopupWindowShadowOffsets.Bottom;
      // A popup above its editor has its shadow strip lying over the editor, so that stretch is
      // passed as a cut-out in window coordinates. With the popup at 90, an owner from 100 to 220,
      // R.Bottom at 150 and a shadow of 4, it is (10, 150, 126, 154).
      ACutOut = TRect(O.Left - APopup->Left(), R.Bottom, O.Right - AShadowWidth - APopup->Left(),
                      R.Bottom + AShadowWidth);
    }
  }
  SetWindowShadowRegion(APopup->Handle(), R, TRect(), APopup->Shadow(), APopup->NativeStyle(), ACutOut);
}
