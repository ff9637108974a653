// Skinned form scroll bars: layout of the platform's bars, hit test, drawing, and the mouse operating them.
#include "ui/skins/kxSkinsFormScrollBars.h"

#include <algorithm>
#include <cmath>

#include "ui/foundation/gxContainerRoutines.h"
#include "ui/foundation/gxControls.h"
#include "ui/foundation/kxCore.h"

namespace {

// By bar kind: horizontal, vertical.
const LONG ScrollBarOBJIDs[2] = {OBJID_HSCROLL, OBJID_VSCROLL};
const DWORD FlagsMap[2] = {WS_HSCROLL, WS_VSCROLL};
const UINT MessageMap[2] = {WM_HSCROLL, WM_VSCROLL};
const int ScrollBarsMap[2] = {SB_HORZ, SB_VERT};
// By page part: page-up, page-down.
const WORD PageCodes[2] = {SB_PAGEUP, SB_PAGEDOWN};
// The index of each part (sbpNone, sbpLineUp, sbpLineDown, sbpThumbnail, sbpPageUp, sbpPageDown) in
// SCROLLBARINFO's state array.
const Integer PartToStateIndex[sbpPageDown + 1] = {0, 1, 5, 3, 2, 4};

constexpr Cardinal kScrollInitialInterval = 400;
constexpr Cardinal kScrollRepeatInterval = 60;

const TScrollBarKind kKinds[] = {sbHorizontal, sbVertical};

} // namespace

// ---------------------------------------------------------------------------------------------------
// TkxSkinFormScrollBarPartViewInfo

void TkxSkinFormScrollBarPartViewInfo::Create(TkxSkinFormScrollBarViewInfo* AOwner, TgxScrollBarPart AKind) {
  Inherited::Create();
  FOwner = AOwner;
  FKind = AKind;
}

Integer TkxSkinFormScrollBarPartViewInfo::Length() const {
  return std::max(0, FOwner->IsHorizontal() ? FBounds.Width() : FBounds.Height());
}

// ---------------------------------------------------------------------------------------------------
// TkxSkinFormScrollBarViewInfo

void TkxSkinFormScrollBarViewInfo::Create(TkxSkinFormScrollBarsController* AController,
                                          TScrollBarKind AKind) {
  Inherited::Create();
  FController = AController;
  FKind = AKind;
  for (Integer APart = sbpNone; APart <= sbpPageDown; ++APart)
    FParts[APart] = New<TkxSkinFormScrollBarPartViewInfo>(this, static_cast<TgxScrollBarPart>(APart));
}

void TkxSkinFormScrollBarViewInfo::Destroy() {
  for (TkxSkinFormScrollBarPartViewInfo*& APart : FParts)
    FreeAndNil(APart);
  Inherited::Destroy();
}

void TkxSkinFormScrollBarViewInfo::Calculate(const TRect& ABounds, const SCROLLBARINFO& AInfo,
                                             bool AVisible) {
  FBounds = ABounds;
  FInfo = AInfo;
  FVisible = AVisible;
  if (FVisible) CalculateParts();
}

void TkxSkinFormScrollBarViewInfo::CalculateParts() {
  const bool AHorizontal = IsHorizontal();
  const Integer S = AHorizontal ? FBounds.Left : FBounds.Top;
  const Integer E = AHorizontal ? FBounds.Right : FBounds.Bottom;
  const Integer L = FInfo.dxyLineButton, T1 = FInfo.xyThumbTop, T2 = FInfo.xyThumbBottom;
  struct Interval {
    Integer Start, Finish;
  };
  Interval AIntervals[sbpPageDown + 1] = {};
  AIntervals[sbpLineUp] = {S, S + L};
  AIntervals[sbpLineDown] = {E - L, E};
  AIntervals[sbpThumbnail] = {S + T1, S + T2};
  AIntervals[sbpPageUp] = {S + L, S + T1};
  AIntervals[sbpPageDown] = {S + T2, E - L};
  // A thumb offset of -1 means the platform gives no thumb.
  const bool AHasThumb = T1 >= 0 && T2 >= 0;
  TkxSkinFormScrollBarsController* C = FController;
  for (Integer AIndex = sbpLineUp; AIndex <= sbpPageDown; ++AIndex) {
    TkxSkinFormScrollBarPartViewInfo* APart = FParts[AIndex];
    const DWORD APlatformState = FInfo.rgstate[PartToStateIndex[AIndex]];
    if (APlatformState & STATE_SYSTEM_INVISIBLE) {
      APart->FVisible = false;
      APart->FState = gxbsDefault;
      APart->FBounds = TRect();
      continue;
    }
    APart->FVisible = true;
    // A part without length (or without the thumb it depends on) keeps no room on the bar, so that it
    // neither takes the mouse nor covers its neighbours.
    Interval I = AIntervals[AIndex];
    if (I.Finish < I.Start || (!AHasThumb && AIndex >= sbpThumbnail)) I.Finish = I.Start;
    APart->FBounds = FBounds;
    if (AHorizontal) {
      APart->FBounds.Left = I.Start;
      APart->FBounds.Right = I.Finish;
    } else {
      APart->FBounds.Top = I.Start;
      APart->FBounds.Bottom = I.Finish;
    }
    if ((APlatformState & STATE_SYSTEM_PRESSED) ||
        (APart == C->PressedPart() && (C->IsTracking() || APart == C->HotPart())))
      APart->FState = gxbsPressed;
    else if (APlatformState & STATE_SYSTEM_UNAVAILABLE)
      APart->FState = gxbsDisabled;
    else if ((APlatformState & STATE_SYSTEM_HOTTRACKED) || APart == C->HotPart())
      APart->FState = gxbsHot;
    else
      APart->FState = gxbsNormal;
  }
}

TkxSkinFormScrollBarPartViewInfo* TkxSkinFormScrollBarViewInfo::HitTest(const TPoint& P) const {
  for (Integer AIndex = sbpLineUp; AIndex <= sbpPageDown; ++AIndex)
    if (FParts[AIndex]->Visible() && FParts[AIndex]->Bounds().Contains(P)) return FParts[AIndex];
  return nullptr;
}

void TkxSkinFormScrollBarViewInfo::Draw(TgxCanvas* ACanvas, TgxCustomLookAndFeelPainter* APainter) const {
  if (!FVisible || !APainter) return;
  APainter->DrawScrollBarBackground(ACanvas, FBounds, IsHorizontal());
  for (Integer AIndex = sbpLineUp; AIndex <= sbpPageDown; ++AIndex) {
    const TkxSkinFormScrollBarPartViewInfo* APart = FParts[AIndex];
    if (APart->Visible() && !APart->Bounds().IsEmpty())
      APainter->DrawScrollBarPart(ACanvas, IsHorizontal(), APart->Bounds(), APart->Kind(), APart->State());
  }
}

// ---------------------------------------------------------------------------------------------------
// TkxSkinFormScrollBarsController

void TkxSkinFormScrollBarsController::Create(IkxSkinFormScrollBarsOwner* AController) {
  Inherited::Create();
  FController = AController;
  for (TScrollBarKind AKind : kKinds)
    FScrollBarViewInfo[AKind] = New<TkxSkinFormScrollBarViewInfo>(this, AKind);
}

void TkxSkinFormScrollBarsController::Destroy() {
  FreeAndNil(FScrollTimer);
  for (TkxSkinFormScrollBarViewInfo*& ABar : FScrollBarViewInfo)
    FreeAndNil(ABar);
  Inherited::Destroy();
}

bool TkxSkinFormScrollBarsController::GetScrollBarInfo(TScrollBarKind AKind, SCROLLBARINFO& AInfo) {
  AInfo = SCROLLBARINFO{};
  const HWND AWnd = Handle();
  if (!FIsTracking || !FPressedPart || FPressedPart->Owner()->Kind() != AKind)
    return gxGetScrollBarInfo(AWnd, ScrollBarOBJIDs[AKind], AInfo);
  // During the drag the platform still holds the position the drag began at: the bar is read as if the
  // position were the dragged one, without the window redrawing meanwhile.
  SCROLLINFO AScrollInfo{};
  AScrollInfo.cbSize = sizeof(SCROLLINFO);
  AScrollInfo.fMask = SIF_POS | SIF_TRACKPOS;
  ::GetScrollInfo(AWnd, ScrollBarsMap[AKind], &AScrollInfo);
  FController->LockRedraw();
  ::SetScrollPos(AWnd, ScrollBarsMap[AKind], AScrollInfo.nTrackPos, FALSE);
  const bool AResult = gxGetScrollBarInfo(AWnd, ScrollBarOBJIDs[AKind], AInfo);
  ::SetScrollPos(AWnd, ScrollBarsMap[AKind], AScrollInfo.nPos, FALSE);
  FController->UnlockRedraw();
  return AResult;
}

void TkxSkinFormScrollBarsController::CalculateScrollArea() {
  const HWND AWnd = Handle();
  const TRect AClient = FController->ScrollBarsClientBounds();
  const LONG AStyle = GetWindowLongW(AWnd, GWL_STYLE);
  TRect ABounds[2];
  SCROLLBARINFO AInfo[2];
  bool AVisible[2];
  for (TScrollBarKind AKind : kKinds) {
    AVisible[AKind] = GetScrollBarInfo(AKind, AInfo[AKind]) && UsegxScrollBars() &&
                      (static_cast<DWORD>(AStyle) & FlagsMap[AKind]) &&
                      !TRect(AInfo[AKind].rcScrollBar).IsEmpty();
  }
  ABounds[sbVertical] =
      TRect(AClient.Right, AClient.Top, AClient.Right + GetSystemMetrics(SM_CXVSCROLL), AClient.Bottom);
  ABounds[sbHorizontal] =
      TRect(AClient.Left, AClient.Bottom, AClient.Right, AClient.Bottom + GetSystemMetrics(SM_CYHSCROLL));
  FSizeGripBounds = TRect();
  if (AVisible[sbHorizontal] && AVisible[sbVertical]) {
    ABounds[sbHorizontal].Right = ABounds[sbVertical].Left;
    ABounds[sbVertical].Bottom = ABounds[sbHorizontal].Top;
    FSizeGripBounds =
        TRect(AClient.Right, AClient.Bottom, ABounds[sbVertical].Right, ABounds[sbHorizontal].Bottom);
  }
  for (TScrollBarKind AKind : kKinds)
    FScrollBarViewInfo[AKind]->Calculate(ABounds[AKind], AInfo[AKind], AVisible[AKind]);
}

bool TkxSkinFormScrollBarsController::SizeGripVisible() const {
  return FScrollBarViewInfo[sbHorizontal]->Visible() && FScrollBarViewInfo[sbVertical]->Visible();
}

TkxSkinFormScrollBarPartViewInfo* TkxSkinFormScrollBarsController::HitTest(const TPoint& P) const {
  for (TScrollBarKind AKind : kKinds) {
    TkxSkinFormScrollBarViewInfo* ABar = FScrollBarViewInfo[AKind];
    if (!ABar->Visible() || !ABar->Bounds().Contains(P)) continue;
    if (TkxSkinFormScrollBarPartViewInfo* APart = ABar->HitTest(P)) return APart;
  }
  return nullptr;
}

void TkxSkinFormScrollBarsController::CalculateDrawRegion(HRGN ARgn) const {
  RECT AWindowRect{};
  GetWindowRect(Handle(), &AWindowRect);
  auto Add = [&](const TRect& R) {
    HRGN APart = CreateRectRgn(R.Left + AWindowRect.left, R.Top + AWindowRect.top, R.Right + AWindowRect.left,
                               R.Bottom + AWindowRect.top);
    CombineRgn(ARgn, ARgn, APart, RGN_OR);
    DeleteObject(APart);
  };
  for (const TkxSkinFormScrollBarViewInfo* ABar : FScrollBarViewInfo)
    if (ABar->Visible()) Add(ABar->Bounds());
  if (SizeGripVisible()) Add(FSizeGripBounds);
}

void TkxSkinFormScrollBarsController::DrawScrollArea(TgxCanvas* ACanvas) const {
  DrawScrollArea(ACanvas, FController->ScrollBarsPainter());
}

void TkxSkinFormScrollBarsController::DrawScrollArea(TgxCanvas* ACanvas,
                                                     TgxCustomLookAndFeelPainter* APainter) const {
  if (!APainter) return;
  for (const TkxSkinFormScrollBarViewInfo* ABar : FScrollBarViewInfo)
    ABar->Draw(ACanvas, APainter);
  if (SizeGripVisible()) {
    ACanvas->FillRect(FSizeGripBounds, APainter->DefaultSizeGripAreaColor());
    APainter->DrawSizeGrip(ACanvas, FSizeGripBounds, clNone, coBottomRight);
  }
}

TPoint TkxSkinFormScrollBarsController::CursorPos() const {
  POINT ACursor{};
  GetCursorPos(&ACursor);
  RECT AWindowRect{};
  GetWindowRect(Handle(), &AWindowRect);
  return TPoint(ACursor.x - AWindowRect.left, ACursor.y - AWindowRect.top);
}

void TkxSkinFormScrollBarsController::SendScrollMessage(WORD ACode, WORD APosition) {
  SendMessageW(Handle(), MessageMap[FPressedPart->Owner()->Kind()], MAKEWPARAM(ACode, APosition), 0);
}

void TkxSkinFormScrollBarsController::RedrawWindow() {
  gxRedrawWindow(Handle(), RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void TkxSkinFormScrollBarsController::Click() {
  if (!FPressedPart) return;
  FController->LockRedraw();
  switch (FPressedPart->Kind()) {
  case sbpLineUp:
    SendScrollMessage(SB_LINEUP);
    break;
  case sbpLineDown:
    SendScrollMessage(SB_LINEDOWN);
    break;
  case sbpPageUp:
  case sbpPageDown: {
    const TkxSkinFormScrollBarPartViewInfo* AThumb = FPressedPart->Owner()->Parts(sbpThumbnail);
    if (!(AThumb->Visible() && AThumb->Bounds().Contains(CursorPos())))
      SendScrollMessage(PageCodes[FPressedPart->Kind() == sbpPageUp ? 0 : 1]);
    break;
  }
  default:
    break;
  }
  FController->UnlockRedraw();
  RedrawWindow();
}

void TkxSkinFormScrollBarsController::MouseDown(const TPoint& P) {
  FPressedPart = HitTest(P);
  if (!FPressedPart) return;
  FScrolling = true;
  SetCapture(Handle());
  FreeAndNil(FScrollTimer);
  if (FPressedPart->Kind() == sbpThumbnail)
    TrackingBegin(P);
  else
    FScrollTimer =
        gxCreateTimer([this](TObject* Sender) { ScrollTimerHandler(Sender); }, kScrollInitialInterval);
  Click();
}

void TkxSkinFormScrollBarsController::MouseMove(const TPoint& P) {
  if (FIsTracking) {
    Tracking(P);
    return;
  }
  TkxSkinFormScrollBarPartViewInfo* AHotPart = HitTest(P);
  if (AHotPart == FHotPart) return;
  FHotPart = AHotPart;
  FController->InvalidateBorders();
}

void TkxSkinFormScrollBarsController::MouseUp(const TPoint& /*P*/) {
  if (!FScrolling) return;
  FreeAndNil(FScrollTimer);
  if (FIsTracking) TrackingEnd();
  if (FPressedPart) SendScrollMessage(SB_ENDSCROLL);
  if (GetCapture() == Handle()) ReleaseCapture();
  FPressedPart = nullptr;
  FScrolling = false;
}

void TkxSkinFormScrollBarsController::ScrollTimerHandler(TObject* /*Sender*/) {
  if (!FScrolling || !FScrollTimer) return;
  FScrollTimer->SetInterval(kScrollRepeatInterval);
  if (FPressedPart && HitTest(CursorPos()) == FPressedPart) Click();
}

TScrollBarKind TkxSkinFormScrollBarsController::TrackingScrollBarKind() const {
  if (!FIsTracking || !FPressedPart) throw EkxException(u"GetTrackingScrollBarKind");
  return FPressedPart->Owner()->Kind();
}

void TkxSkinFormScrollBarsController::TrackingBegin(const TPoint& P) {
  FIsTracking = true;
  FTrackingStartPoint = P;
  const TkxSkinFormScrollBarViewInfo* ABar = FPressedPart->Owner();
  FTrackingAreaInfo = SCROLLINFO{};
  FTrackingAreaInfo.cbSize = sizeof(SCROLLINFO);
  FTrackingAreaInfo.fMask = SIF_ALL;
  ::GetScrollInfo(Handle(), ScrollBarsMap[ABar->Kind()], &FTrackingAreaInfo);
  // The free track is what the two page parts cover; a thumb that fills its track leaves none, and then
  // the mouse moves no position.
  const Integer ATrackLength = ABar->Parts(sbpPageUp)->Length() + ABar->Parts(sbpPageDown)->Length();
  const Integer ARange =
      FTrackingAreaInfo.nMax - FTrackingAreaInfo.nMin - static_cast<Integer>(FTrackingAreaInfo.nPage);
  FTrackingScale = ATrackLength > 0 ? static_cast<float>(ARange) / static_cast<float>(ATrackLength) : 0.0f;
  FTrackPosition = static_cast<float>(FTrackingAreaInfo.nPos);
}

void TkxSkinFormScrollBarsController::Tracking(const TPoint& P) {
  const TScrollBarKind AKind = TrackingScrollBarKind();
  // The position follows the mouse's whole move since the press, so that a mouse that went beyond the
  // track and came back finds the thumb where it left it.
  const Integer AMove = AKind == sbHorizontal ? P.X - FTrackingStartPoint.X : P.Y - FTrackingStartPoint.Y;
  FTrackPosition = static_cast<float>(FTrackingAreaInfo.nPos) + static_cast<float>(AMove) * FTrackingScale;
  // The last position a thumb can take is the one that shows the last page, as the platform keeps it.
  const Integer APage = static_cast<Integer>(FTrackingAreaInfo.nPage);
  const Integer ALast = FTrackingAreaInfo.nMax - (APage > 0 ? APage - 1 : 0);
  FTrackPosition = std::min(FTrackPosition, static_cast<float>(std::max(ALast, FTrackingAreaInfo.nMin)));
  FTrackPosition = std::max(FTrackPosition, static_cast<float>(FTrackingAreaInfo.nMin));
  ::SetScrollPos(Handle(), ScrollBarsMap[AKind], static_cast<int>(std::trunc(FTrackPosition)), FALSE);
  FController->InvalidateBorders();
}

void TkxSkinFormScrollBarsController::TrackingEnd() {
  FController->LockRedraw();
  ::SetScrollPos(Handle(), ScrollBarsMap[TrackingScrollBarKind()], FTrackingAreaInfo.nPos, FALSE);
  SendScrollMessage(SB_THUMBPOSITION, static_cast<WORD>(static_cast<int>(std::trunc(FTrackPosition))));
  FIsTracking = false;
  FController->UnlockRedraw();
}
