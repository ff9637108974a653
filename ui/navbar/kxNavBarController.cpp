/*
 * Turns mouse, wheel, hint and drag input on a navigation bar into calls on the bar, its groups
 * and its links. The controller hit-tests points through the view info, then lets the bar track
 * what is pressed and hot; a release is judged against what the press recorded. Hints run in two
 * passes, ShowHint choosing the text and the hint window later asking for the rectangle, with the
 * view info carrying the text between them. For drags, the drag object resets its target, has a
 * drop place calculated, and the cursor is picked from the resulting drop kind.
 */
#include "ui/navbar/kxNavBarController.h"

#include <algorithm>
#include <cmath>

#include "platform/window/WinUser.h"
#include "ui/foundation/gxControls.h"
#include "ui/foundation/gxControlsTracking.h"
#include "ui/foundation/gxGraphics.h"
#include "ui/navbar/kxNavBar.h"
#include "ui/navbar/kxNavBarCustomization.h"
#include "ui/navbar/kxNavBarViewInfo.h"

// ---------------------------------------------------------------------------------------------------
// TkxNavBarController

void TkxNavBarController::Create(TkxCustomNavBar* ANavBar) {
  Inherited::Create();
  FNavBar = ANavBar;
}

TkxNavBarPainter* TkxNavBarController::Painter() const {
  return FNavBar->Painter();
}

// Reached through the painter, which is why entry points such as ShowHint and the hint window test
// HasPainter before they come here.
TkxNavBarViewInfo* TkxNavBarController::ViewInfo() const {
  return FNavBar->Painter()->ViewInfo();
}

bool TkxNavBarController::CanFocusOnClick(const TPoint& P) {
  return !ViewInfo()->IsPtTopScrollButton(P) && !ViewInfo()->IsPtBottomScrollButton(P);
}

// Selection is settled before any handler runs, so handlers see the new state; with
// AllowSelectLinks off the link is set to unselected. Then at most one reaction follows: the
// item's own OnClick, else its action, else the bar's OnLinkClick. An item with a handler thus
// keeps the bar's event from firing.
void TkxNavBarController::DoLinkClick(TkxCustomNavBar* ANavBar, TkxNavBarItemLink* ALink) {
  ALink->SetSelected(ANavBar->OptionsBehavior()->Common()->AllowSelectLinks());
  TkxNavBarItem* AItem = ALink->Item();
  if (AItem && AItem->OnClick)
    AItem->OnClick(AItem);
  else if (AItem && AItem->ActionLink() && AItem->Action())
    AItem->ActionLink()->Execute(ANavBar);
  else if (ANavBar->OnLinkClick)
    ANavBar->OnLinkClick(ANavBar, ALink);
}

void TkxNavBarController::DoLinkHotTrack(TkxCustomNavBar* ANavBar, TkxNavBarItemLink* ALink) {
  if (ANavBar->OnLinkHotTrack) ANavBar->OnLinkHotTrack(ANavBar, ALink);
}

void TkxNavBarController::DoLinkPress(TkxCustomNavBar* ANavBar, TkxNavBarItemLink* ALink) {
  if (ANavBar->OnLinkPress) ANavBar->OnLinkPress(ANavBar, ALink);
}

// Tests run from scroll buttons to captions to links, and the first hit takes the press. At design
// time a link is found by GetLinkAtPos, at run time by the narrower-named GetLinkAtSelectedPos
// that hot tracking uses as well. A press without the left button starts nothing and merely
// refreshes the tracking if something is hot.
void TkxNavBarController::DoMouseDown(TMouseButton, TShiftState AShift, const TPoint& P) {
  TkxNavBarViewInfo* AViewInfo = ViewInfo();
  if (AShift.Contains(ssLeft)) {
    if (AViewInfo->IsPtTopScrollButton(P))
      FNavBar->DoTopScrollButtonDown();
    else if (AViewInfo->IsPtBottomScrollButton(P))
      FNavBar->DoBottomScrollButtonDown();
    else if (TkxNavBarGroup* AGroup = AViewInfo->GetGroupAtCaptionPos(P))
      FNavBar->DoGroupMouseDown(AGroup);
    else if (TkxNavBarItemLink* ALink =
                 FNavBar->IsDesigning() ? AViewInfo->GetLinkAtPos(P) : AViewInfo->GetLinkAtSelectedPos(P))
      FNavBar->DoLinkMouseDown(ALink);
  } else if (FNavBar->HotTrackedGroup() || FNavBar->HotTrackedLink())
    UpdateHotTrack(AShift, P);
}

// Parts come first: a release over a part ends here, whether or not it made a click. Otherwise the
// scroll buttons are released, and after them the group and link that were pressed.
void TkxNavBarController::DoMouseUp(TMouseButton, TShiftState, const TPoint& P) {
  const TkxNavBarPart APart = GetPartAtPos(P);
  SetHotPart(APart);
  // Compared before the next line clears FPressedPart; afterwards the pressed part would be lost
  // and no click could be recognized.
  const bool AClick = APart == FPressedPart;
  SetPressedPart(kxNavBarNullPart);
  if (AClick && !(APart == kxNavBarNullPart)) DoClick(APart);
  if (!(APart == kxNavBarNullPart)) return;
  TkxNavBarViewInfo* AViewInfo = ViewInfo();
  // Judged by the bar's source point and its down flag, not by P, so a button that is down is
  // released even when the pointer has left it meanwhile.
  if (AViewInfo->IsPtTopScrollButton(FNavBar->SourcePoint()) || FNavBar->ScrollButtonUpIsDown()) {
    FNavBar->DoTopScrollButtonUp();
    return;
  }
  if (AViewInfo->IsPtBottomScrollButton(FNavBar->SourcePoint()) || FNavBar->ScrollButtonDownIsDown()) {
    FNavBar->DoBottomScrollButtonUp();
    return;
  }
  // At run time the release counts if the pressed group is still the hot one, so dragging off a
  // caption cancels the click. The designer skips that condition.
  if (TkxNavBarGroup* AGroup = FNavBar->SourceGroup();
      AGroup && (AGroup == FNavBar->HotTrackedGroup() || FNavBar->IsDesigning()))
    FNavBar->DoGroupMouseUp(AGroup);
  if (TkxNavBarItemLink* ALink = FNavBar->SourceLink();
      ALink && (ALink == FNavBar->HotTrackedLink() || FNavBar->IsDesigning()))
    FNavBar->DoLinkMouseUp(ALink);
}

// Ignores the point it is passed and tracks with the bar's TargetPoint, as DoMouseWheel does.
void TkxNavBarController::DoMouseMove(TShiftState AShift, const TPoint&) {
  UpdateHotTrack(AShift, FNavBar->TargetPoint());
}

// Another control under the pointer with a vertical scroll range of its own takes the wheel first; true
// when it says it scrolled.
bool TkxNavBarController::ControlUnderPointerTakesTheWheel(TShiftState AShift, Integer AWheelDelta,
                                                           const TPoint& ACursor) {
  // Null for a window that belongs to no control here; the wheel then stays with the navigation
  // bar.
  TWinControl* AControl = FindControl(WindowFromPoint(POINT{ACursor.X, ACursor.Y}));
  if (!AControl || AControl == FNavBar || !AControl->HandleAllocated()) return false;
  SCROLLINFO AInfo{};
  AInfo.cbSize = sizeof(AInfo);
  AInfo.fMask = SIF_ALL;
  // A range that fits on one page has nothing to scroll. With positions from 0, nMax 9 and nPage
  // 10 show everything and give false, while nMax 10 leaves one step and goes on.
  if (!GetScrollInfo(AControl->Handle(), SB_VERT, &AInfo) || AInfo.nPage == 0 ||
      AInfo.nMax < static_cast<int>(AInfo.nPage))
    return false;
  // Rebuilt in the layout of WM_MOUSEWHEEL: keys in the low word, delta in the high word, and the
  // pointer in screen coordinates. A delta of -120 is cut to 16 bits as 0xFF88, which reads back
  // as -120 when taken as a signed short.
  TMessage AMessage(WM_MOUSEWHEEL, MAKEWPARAM(static_cast<int>(ShiftStateToKeys(AShift)), AWheelDelta),
                    MAKELPARAM(ACursor.X, ACursor.Y));
  AControl->DefaultHandler(AMessage);
  return AMessage.Result == 1;
}

// The pointer is read afresh in screen coordinates to compare it with the window rectangle, whose
// right and bottom edges count as outside. A shown scroll bar is moved if there is one, the bar's
// own before the active group's; without one the active group scrolls row by row.
bool TkxNavBarController::DoMouseWheel(TShiftState AShift, Integer AWheelDelta, const TPoint&) {
  POINT ACursor{};
  if (!GetCursorPos(&ACursor)) return false;
  const TRect AWindow = gxGetWindowRect(FNavBar);
  if (ACursor.x < AWindow.Left || ACursor.x >= AWindow.Right || ACursor.y < AWindow.Top ||
      ACursor.y >= AWindow.Bottom)
    return false;
  TkxNavBarViewInfo* AViewInfo = ViewInfo();
  bool AResult = false;
  // A shown bar moves by a line, by a page with Ctrl.
  TkxNavBarScrollBar* AScrollBar = FNavBar->ScrollBar()->Visible() ? FNavBar->ScrollBar()
                                   : FNavBar->ActiveGroupScrollBar()->Visible()
                                       ? FNavBar->ActiveGroupScrollBar()
                                       : nullptr;
  if (AScrollBar && ControlUnderPointerTakesTheWheel(AShift, AWheelDelta, TPoint{ACursor.x, ACursor.y}))
    return false;
  if (AScrollBar) {
    const bool APage = AShift.Contains(ssCtrl);
    Integer APos = AScrollBar->Position();
    AScrollBar->Scroll(AScrollBar,
                       AWheelDelta >= 0 ? (APage ? scPageUp : scLineUp) : (APage ? scPageDown : scLineDown),
                       APos);
    FNavBar->Painter()->CheckViewInfo();
    // Counts as handled even if the scroll bar already stood at its end.
    AResult = true;
  } else if (AWheelDelta <= 0) {
    // A disabled button means no scrolling that way, and the result stays false.
    if (!AViewInfo->BottomScrollButtonState().Contains(sDisabled)) AResult = DoScrollDown();
  } else if (!AViewInfo->TopScrollButtonState().Contains(sDisabled))
    AResult = DoScrollUp();
  // The content has moved under a resting pointer, so what is hot must be found again without
  // waiting for a mouse move.
  if (AResult && !FNavBar->IsDesigning() && !FNavBar->EnableDragging())
    UpdateHotTrack(TShiftState(), FNavBar->TargetPoint());
  return AResult;
}

// Reports changes only, so handlers are not called for each pixel of movement. A point over
// nothing yields null, and passing that null on is what ends the previous hot state.
void TkxNavBarController::UpdateHotTrack(TShiftState, const TPoint& P) {
  TkxNavBarViewInfo* AViewInfo = ViewInfo();
  TkxNavBarItemLink* ALink = AViewInfo->GetLinkAtSelectedPos(P);
  if (ALink != FNavBar->HotTrackedLink()) FNavBar->DoLinkHotTrack(ALink);
  TkxNavBarGroup* AGroup = AViewInfo->GetGroupAtCaptionPos(P);
  if (AGroup != FNavBar->HotTrackedGroup()) FNavBar->DoGroupHotTrack(AGroup);
}

// ---------------------------------------------------------------------------------------------------
// Hints

namespace {

// The application keeps the hint's cursor rectangle in screen coordinates.
TRect ScreenRect(TkxCustomNavBar* ANavBar, const TRect& R) {
  // With a client origin of (100, 200), a corner at (5, 10) becomes (105, 210).
  const TPoint AOrigin = ANavBar->ClientOrigin();
  return gxRectOffset(R, AOrigin.X, AOrigin.Y);
}

} // namespace

// ACanShow is cleared first so that the early return shows no hint. From there the text found
// decides: an empty one suppresses the window.
void TkxNavBarController::ShowHint(THintInfo& AHintInfo, bool& ACanShow) {
  ACanShow = false;
  if (FNavBar->EnableDragging() || !FNavBar->HasPainter()) return;
  // Replaces only a missing class or the stock one; an application's own hint window class is
  // kept.
  if (!AHintInfo.HintWindowClass || AHintInfo.HintWindowClass == THintWindow::StaticClass())
    AHintInfo.HintWindowClass = TkxNavBarHintWindow::StaticClass();
  // Reaches the hint window as the AData of CalcHintRect, which casts it back to THintInfo;
  // anything else stored here would break that cast.
  AHintInfo.HintData = &AHintInfo;
  TkxNavBarViewInfo* AViewInfo = ViewInfo();
  // DoShowHint sets a text only on a hit with its option on, so without this reset the previous
  // hint would appear again over empty space.
  AViewInfo->SetHintText(String());
  DoShowHint(AHintInfo);
  AHintInfo.HintStr = AViewInfo->HintText();
  ACanShow = !AHintInfo.HintStr.empty();
}

// A caption hit settles the matter even with ShowGroupsHint off: links are not tried then.
void TkxNavBarController::DoShowHint(THintInfo& AHintInfo) {
  TkxNavBarViewInfo* AViewInfo = ViewInfo();
  TkxNavBarCommonBehaviorOptions* AOptions = FNavBar->OptionsBehavior()->Common();
  if (TkxNavBarGroupViewInfo* AGroupInfo = AViewInfo->GetGroupViewInfoAtCaptionPos(AHintInfo.CursorPos)) {
    if (AOptions->ShowGroupsHint()) DoShowGroupHint(AHintInfo, AGroupInfo);
  } else if (TkxNavBarLinkViewInfo* ALinkInfo =
                 AViewInfo->GetLinkViewInfoAtSelectedPos(AHintInfo.CursorPos)) {
    if (AOptions->ShowLinksHint()) DoShowLinkHint(AHintInfo, ALinkInfo);
  }
}

// Repeats the hit test and options of DoShowHint, and the two must stay in step, or a text would
// get the empty rectangle returned at the end.
TRect TkxNavBarController::CalcHintRect(THintInfo& AHintInfo) {
  TkxNavBarViewInfo* AViewInfo = ViewInfo();
  TkxNavBarCommonBehaviorOptions* AOptions = FNavBar->OptionsBehavior()->Common();
  if (TkxNavBarGroupViewInfo* AGroupInfo = AViewInfo->GetGroupViewInfoAtCaptionPos(AHintInfo.CursorPos)) {
    if (AOptions->ShowGroupsHint()) return GetGroupHintRect(AGroupInfo->Group());
  } else if (TkxNavBarLinkViewInfo* ALinkInfo =
                 AViewInfo->GetLinkViewInfoAtSelectedPos(AHintInfo.CursorPos)) {
    if (AOptions->ShowLinksHint()) return GetLinkHintRect(ALinkInfo->Link());
  }
  return TRect();
}

void TkxNavBarController::DoShowGroupHint(THintInfo& AHintInfo, TkxNavBarGroupViewInfo* AGroupInfo) {
  ViewInfo()->SetHintText(GetGroupHintText(AGroupInfo->Group()));
  // The hint stays valid while the pointer is within this rectangle, here the whole caption.
  AHintInfo.CursorRect = ScreenRect(FNavBar, AGroupInfo->CaptionRect());
}

void TkxNavBarController::DoShowLinkHint(THintInfo& AHintInfo, TkxNavBarLinkViewInfo* ALinkInfo) {
  TkxNavBarItemLink* ALink = ViewInfo()->GetLinkAtSelectedPos(AHintInfo.CursorPos);
  ViewInfo()->SetHintText(GetLinkHintText(ALink ? ALink : ALinkInfo->Link()));
  AHintInfo.CursorRect = ScreenRect(FNavBar, ALinkInfo->Rect());
}

namespace {

// The hint text measured with the hint font on the client's width (word-wrapped for an item), 6 pixels
// of room, the handler's say, then 20 pixels right of the pointer.
template <typename TItem, typename TCalc>
TRect GetItemHintRect(TkxCustomNavBar* ANavBar, TkxNavBarViewInfo* AViewInfo, TItem* AItem,
                      const TCalc& ACalc) {
  // A text measured at 80 by 13 comes back as (0, 0, 86, 19) and, if the handler leaves it alone,
  // ends as (20, 0, 106, 19).
  TRect R = TkxNavBarController::MeasureHintText(ANavBar, AViewInfo, AItem != nullptr);
  if (ACalc) ACalc(ANavBar, AItem, AViewInfo, R);
  return gxRectOffset(R, 20, 0);
}

} // namespace

// Measures the text held by the view info, so SetHintText has to come first. DT_CALCRECT makes the
// call compute the size instead of drawing; with word breaks the client width limits the lines and
// the height grows. DT_NOPREFIX makes an ampersand in the text count as a character.
TRect TkxNavBarController::MeasureHintText(TkxCustomNavBar* ANavBar, TkxNavBarViewInfo* AViewInfo,
                                           bool AWordBreak) {
  TRect R(0, 0, ANavBar->ClientWidth(), 0);
  TgxScreenCanvas* ACanvas = gxScreenCanvas();
  ACanvas->Font()->Assign(AViewInfo->HintFont());
  UINT AFlags = DT_CALCRECT | DT_NOPREFIX;
  if (AWordBreak) AFlags |= DT_WORDBREAK;
  gxDrawText(ACanvas->Handle(), AViewInfo->HintText(), R, AFlags);
  R.Right += 6;
  R.Bottom += 6;
  return R;
}

TRect TkxNavBarController::GetGroupHintRect(TkxNavBarGroup* AGroup) {
  return GetItemHintRect(FNavBar, ViewInfo(), AGroup, FNavBar->OnCalcGroupHintRect);
}

TRect TkxNavBarController::GetLinkHintRect(TkxNavBarItemLink* ALink) {
  return GetItemHintRect(FNavBar, ViewInfo(), ALink, FNavBar->OnCalcLinkHintRect);
}

// The handler gets the group's hint as a start and may replace it. GetShortHint then keeps the
// part before a vertical bar, so "Open|Opens the group" shows "Open".
String TkxNavBarController::GetGroupHintText(TkxNavBarGroup* AGroup) {
  String AHint = AGroup->Hint();
  if (FNavBar->OnGetGroupHint) FNavBar->OnGetGroupHint(FNavBar, AGroup, AHint);
  return GetShortHint(AHint);
}

// A link without an item starts from an empty text, which the handler can still fill.
String TkxNavBarController::GetLinkHintText(TkxNavBarItemLink* ALink) {
  String AHint = ALink->Item() ? ALink->Item()->Hint() : String();
  if (FNavBar->OnGetLinkHint) FNavBar->OnGetLinkHint(FNavBar, ALink, AHint);
  return GetShortHint(AHint);
}

// Remembers the bar for Paint, so this has to run before painting. A hint for any other control,
// or a bar without a painter, gets the inherited size.
TRect TkxNavBarHintWindow::CalcHintRect(Integer AMaxWidth, const String& AHint, void* AData) {
  auto* AInfo = static_cast<THintInfo*>(AData);
  FNavBar = AInfo ? dynamic_cast<TkxCustomNavBar*>(AInfo->HintControl) : nullptr;
  if (!FNavBar || !FNavBar->HasPainter()) return Inherited::CalcHintRect(AMaxWidth, AHint, AData);
  // Set again from AHint, since the measuring reads the view info and not this parameter.
  FNavBar->ViewInfo()->SetHintText(AHint);
  const TRect R = FNavBar->Controller()->CalcHintRect(*AInfo);
  FNavBar->ViewInfo()->SetHintRect(R);
  return R;
}

void TkxNavBarHintWindow::Paint() {
  if (FNavBar && FNavBar->HasPainter())
    FNavBar->Painter()->DrawHintWindow(Canvas(), ClientRect());
  else
    Inherited::Paint();
}

namespace {

// The links of the active group in display order and the index of its first visible one.
struct TActiveLinks {
  // First is an index into Info's items and Top that item's y coordinate, which identifies its
  // row. Both stay 0 for a group without items.
  TkxNavBarGroupViewInfo* Info = nullptr;
  Integer First = 0;
  Integer Top = 0;
};

// False means no active group; an empty group gives true, and the callers' loops then find nothing
// to do.
bool ActiveLinks(TkxNavBarViewInfo* AViewInfo, TActiveLinks& A) {
  A.Info = AViewInfo->ActiveGroupViewInfo();
  if (!A.Info) return false;
  if (A.Info->ItemCount() == 0) return true;
  // The stored index may lie beyond the list: 7 with 5 items becomes 4. The return for an empty
  // group above is needed, as clamp must not get an upper bound below the lower one.
  A.First = std::clamp(A.Info->Group()->TopVisibleLinkIndex(), 0, A.Info->ItemCount() - 1);
  A.Top = A.Info->Items(A.First)->Rect().Top;
  return true;
}

} // namespace

// Goes to the first later link that lies lower than the present row, skipping neighbours in the
// same row. With tops 10, 10, 50, 50 and First 0, the index becomes 2. On the last row nothing
// changes, yet the result is true.
bool TkxNavBarController::DoScrollDown() {
  TActiveLinks A;
  if (!ActiveLinks(ViewInfo(), A)) return false;
  for (Integer I = A.First + 1; I < A.Info->ItemCount(); ++I)
    if (A.Info->Items(I)->Rect().Top > A.Top) {
      A.Info->Group()->SetTopVisibleLinkIndex(I);
      break;
    }
  return true;
}

// Mirrors DoScrollDown. With tops 10, 10, 50, 50 and First 2, the search stops at index 1, and the
// inner loop steps back to 0 so that the row is shown from its start.
bool TkxNavBarController::DoScrollUp() {
  TActiveLinks A;
  if (!ActiveLinks(ViewInfo(), A)) return false;
  for (Integer I = A.First - 1; I >= 0; --I)
    if (A.Info->Items(I)->Rect().Top < A.Top) {
      // In an icon view the row's first link: the earliest link on the row found.
      Integer AFirst = I;
      while (AFirst > 0 && A.Info->Items(AFirst - 1)->Rect().Top == A.Info->Items(I)->Rect().Top)
        --AFirst;
      A.Info->Group()->SetTopVisibleLinkIndex(AFirst);
      break;
    }
  return true;
}

// The field is updated before DoSetHotPart is called, so code run from there already sees the new
// part; an unchanged part causes no call.
void TkxNavBarController::SetHotPart(const TkxNavBarPart& APart) {
  if (FHotPart == APart) return;
  FHotPart = APart;
  DoSetHotPart(APart);
}

void TkxNavBarController::SetPressedPart(const TkxNavBarPart& APart) {
  if (FPressedPart == APart) return;
  FPressedPart = APart;
  DoSetPressedPart(APart);
}

// ---------------------------------------------------------------------------------------------------
// TkxNavBarDropInfoCalculator

void TkxNavBarDropInfoCalculator::Create(TkxCustomNavBar* ANavBar) {
  Inherited::Create();
  FNavBar = ANavBar;
}

// Cancels drops that would change nothing or put a group inside itself. With a dragged item alone
// there is no old place to compare, and the target stands.
void TkxNavBarDropInfoCalculator::CheckDropInfo(TkxNavBarDropTargetInfo& AInfo) {
  Integer A = -1;
  TObject* AParent = nullptr;
  TkxNavBarGroup* ASourceGroup = FNavBar->SourceGroup();
  TkxNavBarItemLink* ASourceLink = FNavBar->SourceLink();
  if (ASourceGroup) {
    A = ASourceGroup->Position();
    AParent = ASourceGroup->Parent();
  } else if (ASourceLink) {
    A = ASourceLink->Position();
    AParent = ASourceLink->Group();
  } else
    return;
  // The place the object would take once it has left its own: the drop itself counts it so, once.
  const bool AMove = FNavBar->SourceItem() == nullptr;
  // A copy leaves its source in place, so it has no old position to match and may land right
  // beside the original.
  const bool ASameParent = AMove && AParent == AInfo.Group;
  // From position 2, a drop at 3 gives B = 2, the old place, and is cancelled; a drop at 5 gives 4
  // and stays. B serves the comparison alone: AInfo.Position keeps 5.
  const Integer B = ASameParent && A < AInfo.Position ? AInfo.Position - 1 : AInfo.Position;
  // A group may go neither into itself nor into any of its descendants, which would close a loop
  // in the tree.
  const bool ACancel =
      ASourceGroup ? (AInfo.Group == ASourceGroup ||
                      (AInfo.Group && ASourceGroup->HasAsChild(AInfo.Group, true)) || (ASameParent && A == B))
                   : (ASameParent && A == B);
  if (ACancel) {
    AInfo.Position = -1;
    AInfo.Kind = dkNone;
  }
}

// The fallback when neither a caption nor a link is hit: above the first entry means position 0,
// anywhere else in the items area means after the last child.
bool TkxNavBarDropInfoCalculator::CheckIfGroupFreeSpaceAreaTarget(const TPoint& P,
                                                                  TkxNavBarDropTargetInfo& AInfo) {
  if (FNavBar->SourceGroup() && !FNavBar->OptionsBehavior()->Common()->AllowChildGroups()) return false;
  TkxNavBarGroupViewInfo* AGroupInfo = FNavBar->Painter()->ViewInfo()->GetGroupViewInfoAtItemsPos(P);
  if (!AGroupInfo) return false;
  AInfo.Group = AGroupInfo->Group();
  AInfo.Kind = dkInside;
  if (AGroupInfo->InfoCount() == 0 || P.Y < AGroupInfo->Infos(0)->Rect().Top)
    AInfo.Position = 0;
  else
    AInfo.Position = AGroupInfo->Group()->ChildCount();
  return true;
}

// Splits the rectangle into as many equal bands as there are allowed kinds, in the order before,
// inside, after. For a height of 20 and three kinds, offsets 0 to 6 give before, 7 to 13 inside
// and 14 to 20 after.
TkxNavBarDropKind TkxNavBarDropInfoCalculator::GetDropKind(const TPoint& P, const TRect& R, bool AVertical,
                                                           const TkxNavBarDropKinds& AExcluded) {
  TkxNavBarDropKind ACandidates[3];
  Integer N = 0;
  for (TkxNavBarDropKind AKind : {dkBefore, dkInside, dkAfter})
    if (!AExcluded.Contains(AKind)) ACandidates[N++] = AKind;
  if (N == 0) return dkNone;
  const Integer AOffset = AVertical ? P.Y - R.Top : P.X - R.Left;
  const Integer ASize = AVertical ? R.Height() : R.Width();
  // The added 1 keeps an offset equal to the size in the last band and prevents a division by zero
  // for an empty rectangle; the clamp catches points outside it.
  const Integer AIndex =
      std::clamp(static_cast<Integer>(std::trunc(static_cast<double>(N) * AOffset / (ASize + 1))), 0, N - 1);
  return ACandidates[AIndex];
}

TPoint TkxNavBarDropInfoCalculator::GetDropTargetPoint() {
  return FNavBar->TargetPoint();
}

// R is written on a hit only; the same holds for IsLinkTarget.
bool TkxNavBarDropInfoCalculator::IsGroupCaptionTarget(const TPoint& P, TkxNavBarGroup*& AGroup, TRect& R) {
  TkxNavBarGroupViewInfo* AInfo = FNavBar->Painter()->ViewInfo()->GetGroupViewInfoAtCaptionPos(P);
  AGroup = AInfo ? AInfo->Group() : nullptr;
  if (AInfo) R = AInfo->CaptionRect();
  return AGroup != nullptr;
}

// In an icon view links stand side by side, so before and after are told apart by X instead of Y.
bool TkxNavBarDropInfoCalculator::IsTargetVerticalLayout(TkxNavBarGroup* AGroup) {
  return !FNavBar->Painter()->ViewInfo()->IsIconView(AGroup);
}

bool TkxNavBarDropInfoCalculator::IsLinkTarget(const TPoint& P, TkxNavBarItemLink*& ALink, TRect& R) {
  TkxNavBarLinkViewInfo* AInfo = FNavBar->Painter()->ViewInfo()->GetLinkViewInfoAtPos(P);
  ALink = AInfo ? AInfo->Link() : nullptr;
  if (AInfo) R = AInfo->Rect();
  return ALink != nullptr;
}

// Captions are tried before links, and the free area last. AInfo is left untouched when nothing
// fits, so the caller has to reset it beforehand, as UpdateTargets does.
void TkxNavBarDropInfoCalculator::Calculate(TkxNavBarDropTargetInfo& AInfo) {
  const TPoint P = GetDropTargetPoint();
  const bool AChildGroups = FNavBar->OptionsBehavior()->Common()->AllowChildGroups();
  TkxNavBarGroup* ATarget = nullptr;
  TkxNavBarItemLink* ALink = nullptr;
  TRect R;
  if (IsGroupCaptionTarget(P, ATarget, R)) {
    // Beside a caption is a place among its siblings, which suits a dragged group or a target that
    // has a parent. A link over a root group's caption has no such place and goes to the start of
    // that group instead.
    if (FNavBar->SourceGroup() || ATarget->Parent()) {
      TkxNavBarDropKinds AExcluded;
      // With two kinds left, the caption is split into halves.
      if (!AChildGroups) AExcluded.Include(dkInside);
      AInfo.Kind = GetDropKind(P, R, true, AExcluded);
      if (AInfo.Kind == dkBefore) {
        // A null parent stands for the root level.
        AInfo.Group = ATarget->Parent();
        AInfo.Position = ATarget->Position();
      } else if (AInfo.Kind == dkInside) {
        AInfo.Group = ATarget;
        AInfo.Position = 0;
      } else if (AInfo.Kind == dkAfter) {
        AInfo.Group = ATarget->Parent();
        AInfo.Position = ATarget->Position() + 1;
      }
    } else {
      AInfo.Group = ATarget;
      AInfo.Position = 0;
      AInfo.Kind = dkInside;
    }
  } else if (IsLinkTarget(P, ALink, R)) {
    // A dragged group may not land among links while child groups are off.
    if (!FNavBar->SourceGroup() || AChildGroups) {
      AInfo.Group = ALink->Group();
      // Nothing can be dropped into a link, so just its two sides are offered.
      AInfo.Kind = GetDropKind(P, R, IsTargetVerticalLayout(AInfo.Group), TkxNavBarDropKinds{dkInside});
      AInfo.Position = AInfo.Kind == dkBefore ? ALink->Position() : ALink->Position() + 1;
    }
  } else
    CheckIfGroupFreeSpaceAreaTarget(P, AInfo);
  // Root places (no group) are this nav bar's too.
  if (AInfo.Kind != dkNone && (!AInfo.Group || AInfo.Group->NavBar() == FNavBar)) CheckDropInfo(AInfo);
}

// ---------------------------------------------------------------------------------------------------
// TkxNavBarDragObject

TkxNavBarDragObject* kxNavBarDragObject = nullptr;

// The source pointers are borrowed, which is why ObjectDestroyed has to clear them if an object
// dies during the drag.
void TkxNavBarDragObject::Create(TkxCustomNavBar* ANavBar, TDragObject*&, TkxNavBarGroup* ASourceGroup,
                                 TkxNavBarItemLink* ASourceLink, TkxNavBarItem* ASourceItem) {
  Inherited::Create();
  FNavBar = ANavBar;
  FSourceGroup = ASourceGroup;
  FSourceLink = ASourceLink;
  FSourceItem = ASourceItem;
}

// A result other than null means copy, null means move. The Ctrl key is read at each call
// (negative while held), so pressing it in mid-drag turns a link's move into a copy.
TkxNavBarItem* TkxNavBarDragObject::SourceItem() const {
  if (FSourceItem) return FSourceItem;
  if (FSourceLink && GetKeyState(VK_CONTROL) < 0) return FSourceLink->Item();
  return nullptr;
}

// The reset comes first so that no earlier place survives when the pointer is over something that
// takes no drop.
void TkxNavBarDragObject::UpdateTargets() {
  ResetDropTargetInfo();
  auto* AControl = dynamic_cast<TControl*>(FTargetObject);
  if (!AControl) return;
  if (auto* ANavBar = dynamic_cast<TkxCustomNavBar*>(AControl)) {
    if (ANavBar->HasPainter()) ANavBar->ViewInfo()->CalculateDropInfo(FDropTargetInfo);
  } else if (FNavBar->Customization()->IsDropTargetControl(AControl))
    FNavBar->Customization()->Form()->CalculateDropInfo(FDropTargetInfo);
}

// The drop target is dropped as a whole when its group dies, since its position and kind mean
// nothing without the group.
void TkxNavBarDragObject::ObjectDestroyed(TObject* AObject) {
  if (FSourceGroup == AObject) FSourceGroup = nullptr;
  if (FSourceLink == AObject) FSourceLink = nullptr;
  if (FSourceItem == AObject) FSourceItem = nullptr;
  if (FTargetObject == AObject) FTargetObject = nullptr;
  if (FDropTargetInfo.Group == AObject) ResetDropTargetInfo();
}

// ---------------------------------------------------------------------------------------------------
// TkxNavBarDragControlObject

TCursor TkxNavBarDragControlObject::GetDragCursor(bool Accepted, Integer X, Integer Y) {
  // Outside a navigation bar and its customization controls the inherited cursor applies.
  TkxCustomNavBar* ANavBar = GetNavBar(FindDragTarget(TPoint{X, Y}, false));
  if (!ANavBar) return Inherited::GetDragCursor(Accepted, X, Y);
  if (!Accepted) return crgxLayoutControlNoDrop;
  const bool ACopy = kxNavBarDragObject && kxNavBarDragObject->SourceItem();
  // Without a drag object the kind counts as dkNone and the bar's general drag cursor is shown.
  switch (kxNavBarDragObject ? kxNavBarDragObject->DropKind() : dkNone) {
  case dkBefore:
    return ACopy ? crgxDropBeforeCopy : crgxLayoutControlDropBefore;
  case dkInside:
    return ACopy ? crgxDropInsideCopy : crgxLayoutControlDropInside;
  case dkAfter:
    return ACopy ? crgxDropAfterCopy : crgxLayoutControlDropAfter;
  default:
    return ACopy ? ANavBar->Cursors()->DragCopyCursor() : ANavBar->Cursors()->DragCursor();
  }
}

// A customization control stands for the bar being dragged from, so the same cursors appear over
// it; null means no bar is concerned.
TkxCustomNavBar* TkxNavBarDragControlObject::GetNavBar(TControl* AControl) {
  if (auto* ANavBar = dynamic_cast<TkxCustomNavBar*>(AControl)) return ANavBar;
  if (AControl && kxNavBarDragObject &&
      kxNavBarDragObject->NavBar()->Customization()->IsDropTargetControl(AControl))
    return kxNavBarDragObject->NavBar();
  return nullptr;
}
