// The form controllers: the skinned non-client area's messages, the caption buttons, the system menu and
// the window region.
#include "ui/skins/kxSkinsFormControllers.h"

#include <algorithm>

#include "platform/forms/StdCtrls.h"
#include "platform/runtime/Finally.h"
#include "ui/foundation/gxControls.h"
#include "ui/foundation/gxGeometry.h"

namespace {

// kMsgMDIGetActive is sent by GetActiveMDIChild to an MDI client window; the others arrive as
// cases in HandleWindowMessage.
constexpr UINT kMsgRefreshAfterShow = 0x003F;
constexpr UINT kMsgNonClientPaint1 = 0x00AE;
constexpr UINT kMsgNonClientPaint2 = 0x00AF;
constexpr UINT kMsgSystemMenu = 0x0313;
constexpr UINT kMsgMDIGetActive = 0x0229;

// LParam packs two signed 16-bit coordinates. The macros keep the sign, which matters on a monitor
// to the left of or above the primary one: a low word of 0xFFF6 gives X = -10, not 65526.
TPoint MessagePoint(const TMessage& Message) {
  return TPoint(GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam));
}

// Holds an object link for the length of a handler that may free the controller.
class TControllerLink {
 public:
  explicit TControllerLink(TObject* AObject) : FLink(gxAddObjectLink(AObject)) {}
  ~TControllerLink() { gxRemoveObjectLink(FLink); }
  // A copy would make two destructors remove the same link.
  TControllerLink(const TControllerLink&) = delete;
  TControllerLink& operator=(const TControllerLink&) = delete;
  // Reads the link and not the controller, so it may be called after the controller has been
  // freed. A null link counts as not alive.
  bool Alive() const { return FLink && FLink->Ref; }

 private:
  TgxObjectLink* FLink;
};

} // namespace

// ---------------------------------------------------------------------------------------------------
// TkxSkinCustomFormController: life cycle

void TkxSkinCustomFormController::Create(HWND AHandle) {
  Inherited::Create(AHandle);
  FViewInfo = New<TkxSkinFormNonClientAreaInfo>(this);
  // The painter is built on the view info, so the view info has to exist first.
  FPainter = New<TkxSkinFormPainter>(FViewInfo);
  // Posted rather than sent, so InitializeMessageForm runs from the message queue, after this
  // method has returned.
  if (IsMessageDlgWindow(AHandle)) PostMessageW(AHandle, kxSkinsMsgInitializeMessageForm, 0, 0);
  FScrollBarsController = New<TkxSkinFormScrollBarsController>(this);
}

// The handle is detached while the helper objects still exist, and the painter is freed before the
// view info it was built on. FreeAndNil leaves null pointers behind, which the null tests in
// methods such as Refresh and DrawWindowBorder rely on if they are called during the inherited
// clean-up.
void TkxSkinCustomFormController::Destroy() {
  SetHandle(nullptr);
  gxClearObjectLinks(this);
  FreeAndNil(FScrollBarsController);
  FreeAndNil(FPainter);
  FreeAndNil(FViewInfo);
  Inherited::Destroy();
}

bool TkxSkinCustomFormController::GetUseSkin() {
  // FViewInfo is null until Create has made it and again once Destroy has freed it; the skin
  // counts as off in both spans.
  if (!Inherited::GetUseSkin() || !FViewInfo) return false;
  // A skin that could not be loaded (its painter said why, once) leaves the window to draw its own frame.
  TkxSkinLookAndFeelPainterInfo* AInfo = LookAndFeelPainter()->SkinInfo();
  return AInfo && AInfo->Skin();
}

// An explicitly set form wins over the one looked up from the handle. The result is null when the
// window does not belong to a TCustomForm, so callers have to test it.
TCustomForm* TkxSkinCustomFormController::Form() const {
  return FSkinForm ? FSkinForm : TkxSkinFormHelper::GetForm(FHandle);
}

void TkxSkinCustomFormController::UnHookWndProc() {
  // Done before the inherited call, while the hook test still holds. FALSE asks for the window's
  // current system menu instead of resetting it to the default one.
  if (IsHooked() && FViewInfo) FViewInfo->BuildSystemMenu(GetSystemMenu(FHandle, FALSE));
  Inherited::UnHookWndProc();
}

void TkxSkinCustomFormController::MouseLeave() {
  RefreshOnMouseEvent(true);
  // Makes a pending paint happen now, instead of when the message queue runs empty.
  if (FHandle) UpdateWindow(FHandle);
}

void TkxSkinCustomFormController::Refresh() {
  Inherited::Refresh();
  // Cached drawings may belong to the previous skin, so they go before anything is measured or
  // drawn again.
  if (FPainter) FPainter->FlushCache();
  if (!FHandle) return;
  if (UseSkin()) {
    UpdateViewInfoState();
    CalculateViewInfo();
    // UpdateViewInfoState has already checked the region, but with the bounds from before
    // CalculateViewInfo. If nothing has changed, this second check finds equal regions and returns
    // early.
    CheckWindowRgn();
  } else {
    FlushWindowRgn(false);
  }
}

void TkxSkinCustomFormController::RefreshController() {
  Inherited::RefreshController();
  if (FViewInfo) FViewInfo->UpdateFormCaption();
}

// ---------------------------------------------------------------------------------------------------
// Drawing and the region

void TkxSkinCustomFormController::CalculateViewInfo() {
  if (FViewInfo && FHandle) FViewInfo->Calculate();
}

void TkxSkinCustomFormController::DrawWindowBackground(HDC DC) {
  if (!FPainter || !FHandle) return;
  FPainter->BeginPaint(DC);
  FPainter->DrawWindowBackground();
  FPainter->EndPaint();
}

// The message handlers pass nullptr and leave the device context to BeginPaint; WMPrint hands over
// the one that came with its message.
void TkxSkinCustomFormController::DrawWindowBorder(HDC DC) {
  if (!FPainter || !FHandle) return;
  FPainter->BeginPaint(DC);
  FPainter->DrawWindowBorder();
  FPainter->EndPaint();
}

void TkxSkinCustomFormController::DrawWindowScrollArea(HDC DC) {
  if (!FPainter || !FHandle) return;
  FPainter->BeginPaint(DC);
  FPainter->DrawWindowScrollArea();
  FPainter->EndPaint();
}

// Keeps the window region in step with the skinned frame. Without a border the region set here is
// removed; otherwise a new one is built in window coordinates and applied only if it differs from
// the current one.
void TkxSkinCustomFormController::CheckWindowRgn() {
  if (!FHandle || !FViewInfo) return;
  if (!FViewInfo->HasBorder()) {
    FlushWindowRgn(true);
    return;
  }
  const TRect& B = FViewInfo->WindowBounds();
  HRGN ARgn = CreateRectRgn(B.Left, B.Top, B.Right, B.Bottom);
  // A maximized top-level window can reach past the work area, so its region is cut to it. With
  // the window at (-8, -8) and a work area of (0, 0, 1920, 1040), the work area becomes (8, 8,
  // 1928, 1048) in window coordinates, and the part of the frame outside it is dropped. If the
  // monitor query fails, the full bounds stay.
  if (IsZoomed(FHandle) && !GetParent(FHandle)) {
    MONITORINFO AMonitor{};
    AMonitor.cbSize = sizeof AMonitor;
    if (GetMonitorInfoW(MonitorFromWindow(FHandle, MONITOR_DEFAULTTONEAREST), &AMonitor)) {
      const TRect& W = FViewInfo->WindowRect();
      const TRect AWork = AMonitor.rcWork;
      HRGN AWorkRgn =
          CreateRectRgn(AWork.Left - W.Left, AWork.Top - W.Top, AWork.Right - W.Left, AWork.Bottom - W.Top);
      CombineRgn(ARgn, ARgn, AWorkRgn, RGN_AND);
      DeleteObject(AWorkRgn);
    }
  }
  // GetWindowRgn copies into an existing region, hence the empty one, and returns ERROR when the
  // window has none. The comparison also stops a loop: SetWindowRgn makes the system send
  // WM_WINDOWPOSCHANGED, whose handler can call this method again.
  HRGN ACurrent = CreateRectRgn(0, 0, 0, 0);
  const bool ASame = GetWindowRgn(FHandle, ACurrent) != ERROR && EqualRgn(ACurrent, ARgn);
  DeleteObject(ACurrent);
  if (ASame) {
    DeleteObject(ARgn);
    return;
  }
  // The system takes over ARgn here, so it must not be deleted or used afterwards, unlike on the
  // early return above.
  SetWindowRgn(FHandle, ARgn, TRUE);
  FHasRegion = true;
}

void TkxSkinCustomFormController::FlushWindowRgn(bool ARedraw) {
  // Only a region set by CheckWindowRgn is removed; one that the application gave the window
  // itself is left alone.
  if (!FHasRegion) return;
  if (FHandle) SetWindowRgn(FHandle, nullptr, FALSE);
  FHasRegion = false;
  if (ARedraw) PostRedraw();
}

void TkxSkinCustomFormController::PostRedraw() {
  // Posting puts the redraw off until the current message is done; HandleInternalMessages then
  // answers it with RedrawWindow(false).
  if (FHandle) PostMessageW(FHandle, kxSkinsMsgPostRedraw, 0, 0);
}

// Calls may nest: two locks and two unlocks send one WM_SETREDRAW with FALSE and one with TRUE.
// The message goes straight to DefWndProc and so skips the handling in WndProc.
void TkxSkinCustomFormController::LockRedraw() {
  if (FLockRedrawCount++ == 0) {
    TMessage AMessage(WM_SETREDRAW, FALSE, 0);
    DefWndProc(AMessage);
  }
}

void TkxSkinCustomFormController::UnlockRedraw() {
  // The test for a positive count keeps a surplus unlock from driving it below zero, which would
  // make the next lock miss its message.
  if (FLockRedrawCount > 0 && --FLockRedrawCount == 0) {
    TMessage AMessage(WM_SETREDRAW, TRUE, 0);
    DefWndProc(AMessage);
  }
}

void TkxSkinCustomFormController::InvalidateBorders() {
  // The border is drawn from the calculated view info, so that has to be brought up to date first.
  CalculateViewInfo();
  DrawWindowBorder(nullptr);
}

void TkxSkinCustomFormController::UpdateViewInfoState() {
  if (!FViewInfo || !FHandle) return;
  // IsZoomed may return any nonzero value for true; the comparison turns it into 0 or 1, a valid
  // index for the map.
  FViewInfo->SetSizeType(kxSkinsFormFrameMaps::WindowState[IsZoomed(FHandle) != FALSE]);
  FViewInfo->ResetSystemMenu();
  CheckWindowRgn();
}

void TkxSkinCustomFormController::InitializeMessageForm() {
  TCustomForm* AForm = Form();
  if (!AForm) return;
  const TColor AColor = FPainter ? FPainter->GetFormContentTextColor() : clWindowText;
  for (Integer I = AForm->ComponentCount() - 1; I >= 0; --I) {
    auto* ALabel = dynamic_cast<TCustomLabel*>(AForm->Components(I));
    if (!ALabel) continue;
    // A transparent label shows the skinned background behind it instead of a box in its own
    // colour.
    ALabel->SetTransparent(true);
    // clDefault means there is no skin colour to apply, so the label keeps its own.
    if (AColor != clDefault) ALabel->Font()->SetColor(AColor);
  }
}

// Gives the cursor relative to the window's top left corner, frame included, and not to the client
// area. With the cursor at (110, 205) and the window at (100, 200) the result is (10, 5). Without
// a handle the screen position is returned.
TPoint TkxSkinCustomFormController::CursorPos() const {
  POINT P{0, 0};
  GetCursorPos(&P);
  RECT R{0, 0, 0, 0};
  if (FHandle) GetWindowRect(FHandle, &R);
  return TPoint(P.x - R.left, P.y - R.top);
}

// ---------------------------------------------------------------------------------------------------
// Scroll bars

void TkxSkinCustomFormController::CalculateScrollArea() {
  if (FScrollBarsController) FScrollBarsController->CalculateScrollArea();
}

bool TkxSkinCustomFormController::HasScrollsArea() const {
  return IsScrollBarVisible(true) || IsScrollBarVisible(false);
}

bool TkxSkinCustomFormController::IsScrollBarVisible(bool AVertical) const {
  return FScrollBarsController &&
         FScrollBarsController->ScrollBarViewInfo(AVertical ? sbVertical : sbHorizontal)->Visible();
}

void TkxSkinCustomFormController::CalculateScrollBarsDrawRegion(HRGN ARgn) {
  if (FScrollBarsController) FScrollBarsController->CalculateDrawRegion(ARgn);
}

void TkxSkinCustomFormController::DrawScrollBars(TkxSkinFormPainter* APainter) {
  if (!FScrollBarsController) return;
  APainter->DrawScrollBar(FScrollBarsController->ScrollBarViewInfo(sbHorizontal));
  APainter->DrawScrollBar(FScrollBarsController->ScrollBarViewInfo(sbVertical));
  TgxCustomLookAndFeelPainter* ALookAndFeel = LookAndFeelPainter();
  TgxPaintCanvas* ACanvas = gxPaintCanvas();
  if (!FScrollBarsController->SizeGripVisible() || !ALookAndFeel || !ACanvas) return;
  const TRect& AGrip = FScrollBarsController->SizeGripBounds();
  ACanvas->FillRect(AGrip, ALookAndFeel->DefaultSizeGripAreaColor());
  ALookAndFeel->DrawSizeGrip(ACanvas, AGrip, clNone, coBottomRight);
}

// ---------------------------------------------------------------------------------------------------
// Messages

void TkxSkinCustomFormController::WndProc(TMessage& Message) {
  // These messages are handled whether or not the skin is in use. After them an unskinned window
  // gets plain default processing, while a skinned one tries HandleWindowMessage first. True from
  // there ends the message; false sends it through BeforeWndProc, DefWndProc and AfterWndProc in
  // turn.
  switch (Message.Msg) {
  case WM_SETTEXT:
    WMSetText(Message);
    return;
  case WM_THEMECHANGED:
    if (FViewInfo) FViewInfo->ResetThemeActive();
    return;
  case kxSkinsMsgInitializeMessageForm:
    InitializeMessageForm();
    return;
  default:
    break;
  }
  if (!UseSkin()) {
    DefWndProc(Message);
    return;
  }
  if (HandleWindowMessage(Message)) return;
  // The handlers may end the controller's window: each step checks that it is still there.
  TControllerLink ALink(this);
  BeforeWndProc(Message);
  if (!ALink.Alive()) return;
  DefWndProc(Message);
  if (!ALink.Alive()) return;
  AfterWndProc(Message);
}

bool TkxSkinCustomFormController::HandleWindowMessage(TMessage& Message) {
  // WMNCButtonDown sets this flag before default processing, which may run its own message loop
  // for moving or sizing. The first message to arrive here then redraws the border once.
  if (FForceRedraw) {
    FForceRedraw = false;
    DrawWindowBorder(nullptr);
  }
  switch (Message.Msg) {
  case WM_ACTIVATE:
  case WM_MOUSEACTIVATE:
    WMActivate(Message);
    return true;
  case WM_ERASEBKGND:
    WMEraseBkgnd(Message);
    return true;
  case kMsgRefreshAfterShow:
    DefWndProc(Message);
    Refresh();
    return true;
  case WM_CONTEXTMENU:
    return WMContextMenu(Message);
  case WM_NCCALCSIZE:
    WMNCCalcSize(Message);
    return true;
  case WM_NCHITTEST:
    return WMNCHitTest(Message);
  case WM_NCPAINT:
    WMNCPaint(Message);
    return true;
  case WM_NCACTIVATE:
    WMNCActivate(Message);
    return true;
  // These do not reach DefWndProc: the skinned border is drawn in place of the default response.
  case WM_SYNCPAINT:
  case kMsgNonClientPaint1:
  case kMsgNonClientPaint2:
    DrawWindowBorder(nullptr);
    return true;
  case WM_NCMOUSEMOVE:
    WMNCMouseMove(Message);
    return true;
  case WM_NCLBUTTONDOWN:
  case WM_NCLBUTTONDBLCLK:
    WMNCButtonDown(Message);
    return true;
  case WM_NCLBUTTONUP:
    // True only when the button was released on a caption icon; otherwise default processing sees
    // the message too.
    return NCMouseUp(CursorPos());
  case WM_SYSCOMMAND:
    WMSysCommand(Message);
    return true;
  case WM_INITMENU:
    WMInitMenu(Message);
    return true;
  case WM_MOUSEMOVE:
    // During a scroll bar drag the mouse is followed over the client area as well. CursorPos is
    // used because LParam holds client coordinates here, while the scroll bars expect window
    // coordinates. Without a drag the message goes on to the form.
    if (!FScrollBarsController->Scrolling()) return false;
    FScrollBarsController->MouseMove(CursorPos());
    return true;
  case WM_LBUTTONUP:
    if (!FScrollBarsController->Scrolling()) return false;
    FScrollBarsController->MouseUp(CursorPos());
    RefreshOnMouseEvent(true);
    return true;
  case kMsgSystemMenu:
    WMSysMenu(Message);
    return true;
  default:
    return HandleInternalMessages(Message);
  }
}

bool TkxSkinCustomFormController::HandleInternalMessages(TMessage& Message) {
  switch (Message.Msg) {
  case kxSkinsMsgPostRedraw:
    RedrawWindow(false);
    return true;
  case kxSkinsMsgMDIChildChanged:
    if (FViewInfo) FViewInfo->UpdateFormCaption();
    DrawWindowBorder(nullptr);
    return true;
  case kxSkinsMsgControllerAttached:
    UpdateViewInfoState();
    return true;
  default:
    return false;
  }
}

void TkxSkinCustomFormController::BeforeWndProc(TMessage& Message) {
  switch (Message.Msg) {
  // The scroll area is drawn ahead of the form's own painting, which follows in DefWndProc.
  case WM_PAINT:
    WMPaint(Message);
    break;
  case WM_QUERYOPEN:
  case WM_EXITMENULOOP:
    if (FViewInfo) FViewInfo->ResetSystemMenu();
    break;
  case WM_SHOWWINDOW:
    PostRedraw();
    break;
  case WM_NCCREATE:
    FlushWindowRgn(true);
    CalculateViewInfo();
    break;
  default:
    break;
  }
}

void TkxSkinCustomFormController::AfterWndProc(TMessage& Message) {
  switch (Message.Msg) {
  case WM_DESTROY:
  case WM_MDIDESTROY:
    // Unhooking waits until default processing has seen the message, so the window's own destroy
    // code still runs with the hook in place.
    if (Message.WParam == 0) {
      FLookAndFeelPainter = nullptr;
      UnHookWndProc();
    }
    break;
  case WM_SIZE:
    WMSize(Message);
    break;
  case WM_WINDOWPOSCHANGED:
    WMWindowPosChanged(Message);
    break;
  case WM_SETICON:
    // By now default processing has stored the new icon, so the frame can be redrawn with it.
    InvalidateNC();
    break;
  case WM_HSCROLL:
  case WM_VSCROLL:
    RedrawWindow(true);
    break;
  case WM_PRINT:
    WMPrint(Message);
    break;
  default:
    break;
  }
}

// Runs default processing with WS_VISIBLE taken off, so that the system does not draw the native
// frame over the skinned one.
void TkxSkinCustomFormController::DefWndProcInvisible(TMessage& Message) {
  const LONG AStyle = GetWindowLongW(FHandle, GWL_STYLE);
  const bool AVisible = (AStyle & static_cast<LONG>(WS_VISIBLE)) != 0;
  if (AVisible) SetWindowLongW(FHandle, GWL_STYLE, AStyle & ~static_cast<LONG>(WS_VISIBLE));
  // The style is read again instead of writing AStyle back, so other bits changed during
  // DefWndProc survive. The window may have been destroyed meanwhile, hence IsWindow, and a window
  // that was hidden beforehand stays hidden.
  auto Restore = Finally([&] {
    if (AVisible && IsWindow(FHandle))
      SetWindowLongW(FHandle, GWL_STYLE, GetWindowLongW(FHandle, GWL_STYLE) | static_cast<LONG>(WS_VISIBLE));
  });
  DefWndProc(Message);
}

void TkxSkinCustomFormController::WMActivate(TMessage& Message) {
  // Activation runs the form's own code, which may free the controller; the border is drawn only
  // if it is still there.
  TControllerLink ALink(this);
  DefWndProc(Message);
  if (ALink.Alive()) DrawWindowBorder(nullptr);
}

void TkxSkinCustomFormController::WMEraseBkgnd(TMessage& Message) {
  HDC DC = reinterpret_cast<HDC>(Message.WParam);
  if (!DC) return;
  const int ASaved = SaveDC(DC);
  TCustomForm* AForm = Form();
  const bool APaintCopy = AForm && AForm->ControlState().Contains(csPaintCopy);
  // Opaque children paint their whole area themselves, so cutting them out of the clip region
  // avoids flicker. When the target is a memory bitmap or a paint copy, the full background is
  // drawn.
  if (!gxIsDrawToMemory(Message) && !APaintCopy && FWinControl) {
    for (Integer I = 0; I < FWinControl->ControlCount(); ++I) {
      TControl* AChild = FWinControl->Controls(I);
      if (!AChild->Visible() || !AChild->ControlStyle().Contains(csOpaque)) continue;
      const TRect R = AChild->BoundsRect();
      ExcludeClipRect(DC, R.Left, R.Top, R.Right, R.Bottom);
    }
  }
  DrawWindowBackground(DC);
  // Brings back the clip region; otherwise the cut-out children would stay excluded for later
  // drawing on this DC.
  RestoreDC(DC, ASaved);
  // A nonzero result tells the system that the background has been erased.
  Message.Result = 1;
}

// Takes over just the caption and the system menu icon. Elsewhere false lets the message go on to
// default processing, so the form's own context menus still work.
bool TkxSkinCustomFormController::WMContextMenu(TMessage& Message) {
  const TPoint P = MessagePoint(Message);
  const Integer AHitTest = FViewInfo ? FViewInfo->GetHitTest(P) : HTNOWHERE;
  if (AHitTest == HTCAPTION || AHitTest == HTSYSMENU) {
    ShowSystemMenu(P);
    Message.Result = 0;
    return true;
  }
  return false;
}

void TkxSkinCustomFormController::WMInitMenu(TMessage& Message) {
  const HMENU AMenu = reinterpret_cast<HMENU>(Message.WParam);
  if (AMenu && AMenu == GetSystemMenu(FHandle, FALSE)) {
    const LONG AStyle = GetWindowLongW(FHandle, GWL_STYLE);
    const bool AVisible = (AStyle & static_cast<LONG>(WS_VISIBLE)) != 0;
    // As in DefWndProcInvisible, the window is marked invisible so that changes to the system menu
    // do not bring up the native caption.
    if (AVisible) SetWindowLongW(FHandle, GWL_STYLE, AStyle & ~static_cast<LONG>(WS_VISIBLE));
    FViewInfo->BuildSystemMenu(AMenu);
    if (AVisible)
      SetWindowLongW(FHandle, GWL_STYLE, GetWindowLongW(FHandle, GWL_STYLE) | static_cast<LONG>(WS_VISIBLE));
    // Called after the menu has been rebuilt, so a listener works on its final items.
    if (TkxSkinControllersList* AList = kxSkinControllersList()) AList->DoPopupSystemMenu(Form(), AMenu);
  }
  DefWndProc(Message);
}

void TkxSkinCustomFormController::WMNCActivate(TMessage& Message) {
  FViewInfo->SetActive(Message.WParam != 0);
  // Default processing of this message draws the native title bar. A child window still gets it,
  // but marked invisible; any other window skips it and answers 1, which lets the change of
  // activation go ahead.
  if (GetWindowLongW(FHandle, GWL_STYLE) & static_cast<LONG>(WS_CHILD))
    DefWndProcInvisible(Message);
  else
    Message.Result = 1;
  // Passes the state on, so the active MDI child's caption matches that of its frame.
  if (TCustomForm* AChild = TkxSkinFormHelper::GetActiveMDIChild(FHandle))
    SendMessageW(AChild->Handle(), WM_NCACTIVATE, Message.WParam, 0);
  DrawWindowBorder(nullptr);
}

void TkxSkinCustomFormController::WMNCButtonDown(TMessage& Message) {
  TControllerLink ALink(this);
  if (TCustomForm* AForm = Form()) AForm->SendCancelMode(nullptr);
  FForceRedraw = true;
  NCMouseDown(CursorPos());
  TkxSkinFormIconInfo* APressed = FViewInfo->IconInfoList()->IconPressed();
  const bool AScrollBar =
      Message.WParam == static_cast<WPARAM>(HTHSCROLL) || Message.WParam == static_cast<WPARAM>(HTVSCROLL);
  // Default processing would track the press itself, so it is skipped for scroll bars and for a
  // pressed caption button. The sfiMenu icon is the exception, and a press that hits no icon also
  // goes through, for instance to start dragging the window by its caption.
  if (!AScrollBar && (!APressed || APressed->IconType() == sfiMenu)) DefWndProc(Message);
  if (!ALink.Alive()) return;
  RefreshOnMouseEvent(true);
  DrawWindowBorder(nullptr);
  Message.Result = 0;
}

void TkxSkinCustomFormController::WMNCMouseMove(TMessage& Message) {
  if (!RefreshOnMouseEvent(false)) {
    // Nothing changed under the cursor, so default processing is told that the mouse is over no
    // frame part; this keeps it from lighting up native buttons.
    Message.WParam = static_cast<WPARAM>(HTNOWHERE);
    DefWndProc(Message);
    DrawWindowBorder(nullptr);
    return;
  }
  DefWndProc(Message);
}

void TkxSkinCustomFormController::WMNCCalcSize(TMessage& Message) {
  auto* ARect = reinterpret_cast<RECT*>(Message.LParam);
  // DefWndProc overwrites the rectangle in place with the native client area, so the proposed
  // window rectangle has to be copied first. The cast fits both forms of the message, because the
  // structure passed when WParam is nonzero begins with that rectangle.
  const TRect AProposed = ARect ? TRect(*ARect) : TRect();
  DefWndProc(Message);
  CalculateViewInfo();
  if (Message.WParam && ARect && FViewInfo->NeedCheckNonClientSize()) {
    const TRect AMargins = FViewInfo->CalculateMargins();
    TRect AClient = gxRectContent(AProposed, AMargins);
    // Margins wider than the window would turn the rectangle inside out. A window from 0 to 100
    // with margins of 60 on each side gives Left 60 and Right 40; Right is raised to 60 and the
    // client area is empty.
    AClient.Right = std::max(AClient.Right, AClient.Left);
    AClient.Bottom = std::max(AClient.Bottom, AClient.Top);
    *ARect = AClient;
  }
}

bool TkxSkinCustomFormController::WMNCHitTest(TMessage& Message) {
  Message.Result = FViewInfo->GetHitTest(MessagePoint(Message), HTNOWHERE);
  // For these two codes false is returned, and DefWndProc then works out the answer instead.
  return Message.Result != HTNOWHERE && Message.Result != HTSYSMENU;
}

void TkxSkinCustomFormController::WMNCPaint(TMessage& Message) {
  InvalidateBorders();
  // A menu bar and the inside of an MDI client are still drawn by the system. It gets a region of
  // the window minus the skinned parts, so it cannot paint over the skin.
  if (FViewInfo->HasMenu() || FViewInfo->IsMDIClient()) {
    const TRect& W = FViewInfo->WindowRect();
    HRGN ARgn = CreateRectRgn(W.Left, W.Top, W.Right, W.Bottom);
    HRGN ASkin = FViewInfo->CreateDrawRgn();
    CombineRgn(ARgn, ARgn, ASkin, RGN_DIFF);
    DeleteObject(ASkin);
    const auto AUpdate = reinterpret_cast<HRGN>(Message.WParam);
    // A WParam of 1 stands for the whole window and is no region handle; only a real handle may be
    // combined.
    if (reinterpret_cast<std::uintptr_t>(AUpdate) > 1) CombineRgn(ARgn, ARgn, AUpdate, RGN_AND);
    TMessage AMessage(WM_NCPAINT, reinterpret_cast<WPARAM>(ARgn), 0);
    DefWndProc(AMessage);
    // The region was made here and only lent to the message, so it is deleted here.
    DeleteObject(ARgn);
  }
  Message.WParam = 1;
  Message.Result = 0;
}

void TkxSkinCustomFormController::WMPaint(TMessage&) {
  CalculateScrollArea();
  DrawWindowScrollArea(nullptr);
}

void TkxSkinCustomFormController::WMPrint(TMessage& Message) {
  // This runs after default processing, so the skinned border covers the native frame already
  // printed on the same DC.
  if (!(Message.LParam & PRF_NONCLIENT)) return;
  if ((Message.LParam & PRF_CHECKVISIBLE) && !IsWindowVisible(FHandle)) return;
  DrawWindowBorder(reinterpret_cast<HDC>(Message.WParam));
}

void TkxSkinCustomFormController::WMSetText(TMessage& Message) {
  // The window must hold the new text before the caption is updated from it.
  DefWndProc(Message);
  if (FViewInfo) FViewInfo->UpdateFormCaption();
  if (UseSkin()) InvalidateBorders();
}

void TkxSkinCustomFormController::WMSize(TMessage& Message) {
  // Tests the size type from before this message, so it has to come ahead of SetSizeType. Going
  // from maximized to restored therefore posts a redraw.
  if (FViewInfo->SizeType() == SIZE_MAXIMIZED) PostRedraw();
  FViewInfo->SetSizeType(Message.WParam);
}

void TkxSkinCustomFormController::WMSysCommand(TMessage& Message) {
  // A command such as SC_CLOSE may free the form and this controller with it.
  TControllerLink ALink(this);
  if (FViewInfo->IsNativeBorderWidth(false)) PostRedraw();
  // The system uses the low four bits of the command itself, so they are masked off: 0xF103
  // becomes 0xF100, which is SC_KEYMENU. With a space in LParam this is Alt+Space. Window drawing
  // is locked while the menu is open, and the lock ends with this block, before the border is
  // drawn.
  if ((Message.WParam & 0xFFF0) == SC_KEYMENU && Message.LParam == ' ') {
    LockWindowUpdate(FHandle);
    auto Unlock = Finally([] { LockWindowUpdate(nullptr); });
    DefWndProc(Message);
  } else {
    DefWndProc(Message);
  }
  if (ALink.Alive()) DrawWindowBorder(nullptr);
}

void TkxSkinCustomFormController::WMSysMenu(TMessage& Message) {
  // A disabled window, such as the owner of a modal dialog, shows no menu, but the message still
  // counts as answered.
  if (IsWindowEnabled(FHandle)) {
    if (TkxSkinControllersList* AList = kxSkinControllersList())
      AList->DoPopupSystemMenu(Form(), GetSystemMenu(FHandle, FALSE));
    POINT P{0, 0};
    GetCursorPos(&P);
    ShowSystemMenu(P);
  }
  Message.Result = 0;
}

void TkxSkinCustomFormController::WMWindowPosChanged(TMessage& Message) {
  const auto* APos = reinterpret_cast<const WINDOWPOS*>(Message.LParam);
  const UINT AFlags = APos ? APos->flags : 0;
  // A maximized window may move to another monitor without a size change. Its region depends on
  // that monitor's work area, so the move alone calls for a new calculation.
  const bool AMovedMaximized = !(AFlags & SWP_NOMOVE) && IsZoomed(FHandle) && IsWindowVisible(FHandle);
  if (AMovedMaximized) InvalidateNC();
  if (!(AFlags & SWP_NOSIZE) || AMovedMaximized) {
    CalculateViewInfo();
    CheckWindowRgn();
  }
}

// ---------------------------------------------------------------------------------------------------
// Caption buttons, mouse and system menu

bool TkxSkinCustomFormController::NCMouseDown(const TPoint& P) {
  FViewInfo->IconInfoList()->MouseDown(P);
  FScrollBarsController->MouseDown(P);
  return true;
}

bool TkxSkinCustomFormController::NCMouseUp(const TPoint& P) {
  FScrollBarsController->MouseUp(P);
  TkxSkinFormIconInfo* AIcon = nullptr;
  FViewInfo->IconInfoList()->MouseUp(P, AIcon);
  // Refreshing may end the controller, so FHandle is not read until the link has been checked.
  TControllerLink ALink(this);
  RefreshOnMouseEvent(true);
  if (!ALink.Alive()) return AIcon != nullptr;
  if (AIcon && AIcon->Enabled()) {
    // The command may close the window and free the controller, so no member is used after this
    // call.
    SendMessageW(FHandle, WM_SYSCOMMAND, AIcon->Command(), 0);
    return true;
  }
  return AIcon != nullptr;
}

// Returns whether the hot state calls for a redraw, and keeps mouse tracking on the part under the
// cursor. AForce redraws regardless but does not change the result.
bool TkxSkinCustomFormController::RefreshOnMouseEvent(bool AForce) {
  if (!FViewInfo || !FHandle) return false;
  const TPoint P = CursorPos();
  FScrollBarsController->MouseMove(P);
  TkxSkinFormIconInfoList* AIcons = FViewInfo->IconInfoList();
  const bool AChanged = AIcons->CalculateStates(P);
  // Has to be read before the calls below start or end the tracking.
  const bool ATracking = IsMouseTracking(this);
  const TRect& W = FViewInfo->WindowRect();
  auto Track = [&](const TRect& R) {
    // Part bounds are relative to the window, but tracking takes screen coordinates. A part at
    // (10, 5) in a window at (100, 200) is tracked from (110, 205).
    BeginMouseTracking(nullptr, TRect(R.Left + W.Left, R.Top + W.Top, R.Right + W.Left, R.Bottom + W.Top),
                       this);
  };
  bool AResult;
  if (TkxSkinFormIconInfo* AHot = AIcons->IconHot()) {
    Track(AHot->HitBounds());
    AResult = AChanged || !ATracking;
  } else if (TkxSkinFormScrollBarPartViewInfo* APart = FScrollBarsController->HotPart()) {
    Track(APart->Bounds());
    AResult = !ATracking;
  } else {
    EndMouseTracking(this);
    // If tracking was still on, the mouse has just left a hot part, and one more redraw clears its
    // highlight.
    AResult = AChanged || ATracking;
  }
  if (AForce || AResult) InvalidateBorders();
  return AResult;
}

void TkxSkinCustomFormController::RefreshOnSystemMenuShown() {
  if (FViewInfo && FViewInfo->IsNativeBorderWidth(false)) PostRedraw();
}

void TkxSkinCustomFormController::ShowSystemMenu(const TPoint& P, const TRect& AExcludeRect,
                                                 bool ABottomAlign) {
  RefreshOnSystemMenuShown();
  HMENU AMenu = GetSystemMenu(FHandle, FALSE);
  TPMPARAMS AParams{};
  AParams.cbSize = sizeof AParams;
  AParams.rcExclude = AExcludeRect;
  // TPM_RETURNCMD makes the menu return the chosen command instead of sending it; it is posted to
  // the window below.
  const UINT AFlags = TPM_RETURNCMD | kxSkinsFormFrameMaps::AlignMap[ABottomAlign];
  // The menu runs its own message loop, in which the controller may be freed. From there on only
  // this copy of the handle is used.
  const HWND AWnd = FHandle;
  const auto ACommand = static_cast<WPARAM>(
      TrackPopupMenuEx(AMenu, AFlags, P.X, P.Y, AWnd, AExcludeRect.IsEmpty() ? nullptr : &AParams));
  if (IsWindow(AWnd)) PostMessageW(AWnd, WM_SYSCOMMAND, ACommand, 0);
}

// ---------------------------------------------------------------------------------------------------
// The descendants and the helper

TkxSkinLookAndFeelPainter* TkxSkinFormController::FindLookAndFeelPainter() {
  TkxSkinControllersList* AList = kxSkinControllersList();
  return AList ? AList->CanSkinForm(Form()) : nullptr;
}

bool TkxSkinFormController::GetCanUseSkin() {
  return TkxSkinFormHelper::CanUseSkin(Form());
}

// An MDI client window sits directly in its frame, so the master is the controller of the parent
// window, or null if there is none.
TkxSkinWinController* TkxSkinFormMDIClientController::FindMasterController() {
  TkxSkinSkinnedControlsControllers* AList = SkinnedControlsControllers();
  HWND AFrame = FHandle ? GetParent(FHandle) : nullptr;
  return AList && AFrame ? AList->GetControllerByHandle(AFrame) : nullptr;
}

bool TkxSkinFormMDIClientController::GetUseSkin() {
  // The client area follows its frame: when the frame is not skinned, the client is not either.
  return Inherited::GetUseSkin() && Master() && Master()->UseSkin();
}

bool TkxSkinFormHelper::CanUseSkin(TCustomForm* AForm) {
  // A form refuses the skin by answering this message with a nonzero value. One that does not know
  // it gets 0 from default processing and is skinned.
  return AForm && AForm->HandleAllocated() && SendMessageW(AForm->Handle(), kxSkinsMsgRefuseSkin, 0, 0) == 0;
}

TCustomForm* TkxSkinFormHelper::GetActiveMDIChild(HWND AWnd) {
  TCustomForm* AForm = GetForm(AWnd);
  if (!AForm || AForm->FormStyle() != fsMDIForm) return nullptr;
  // The MDI client is one of the frame's direct children, and it is the window that knows the
  // active MDI child.
  for (HWND AChild = GetWindow(AWnd, GW_CHILD); AChild; AChild = GetWindow(AChild, GW_HWNDNEXT))
    if (TkxSkinWinController::IsMDIClientWindow(AChild))
      return GetForm(reinterpret_cast<HWND>(SendMessageW(AChild, kMsgMDIGetActive, 0, 0)));
  return nullptr;
}

Integer TkxSkinFormHelper::GetClientOffset(HWND) {
  return 0;
}

TCustomForm* TkxSkinFormHelper::GetForm(HWND AWnd) {
  // The cast gives null for a control that is not a form, and also when no control was found.
  return dynamic_cast<TCustomForm*>(FindControl(AWnd));
}

bool TkxSkinFormHelper::HasClientEdge(HWND AWnd) {
  return (GetWindowLongW(AWnd, GWL_EXSTYLE) & static_cast<LONG>(WS_EX_CLIENTEDGE)) != 0;
}

bool TkxSkinFormHelper::IsAlphaBlendUsed(HWND AWnd) {
  if (!AWnd) return false;
  if (GetWindowLongW(AWnd, GWL_EXSTYLE) & static_cast<LONG>(WS_EX_LAYERED)) return true;
  HWND AParent = GetParent(AWnd);
  // An MDI child is not layered itself but is shown inside its frame, so the frame two levels up
  // is tested: window, MDI client, frame.
  if (!TkxSkinWinController::IsMDIClientWindow(AParent)) return false;
  HWND AFrame = GetParent(AParent);
  return AFrame && (GetWindowLongW(AFrame, GWL_EXSTYLE) & static_cast<LONG>(WS_EX_LAYERED)) != 0;
}
