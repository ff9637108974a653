// The explorer bars' layout (blocks, free height, splitters, the control's scroll bar, scrolling things
// into view) and their controller's splitter drag.
#include <algorithm>

#include "platform/runtime/SysUtils.h"
#include "ui/foundation/gxGraphics.h"
#include "ui/navbar/kxNavBar.h"
#include "ui/navbar/kxNavBarExplorerBarView.h"
#include "ui/navbar/kxNavBarGroupControl.h"
#include "ui/navbar/kxNavBarScrollBar.h"

// ---------------------------------------------------------------------------------------------------
// TkxNavBarExplorerBarViewInfo

void TkxNavBarExplorerBarViewInfo::DoCreateGroupsInfo() {
  Integer ARestSpace = -1;
  for (Integer I = 0; I < NavBar()->RootGroupCount(); ++I)
    if (TkxNavBarGroup* AGroup = NavBar()->RootGroups(I);
        AGroup->Visible() && AGroup->UseRestSpace() && AGroup->Expanded()) {
      ARestSpace = I;
      break;
    }
  const bool ARestSpaceAtBottom = ARestSpace >= 0 && NavBar()->RootGroups(ARestSpace)->Align() == vaBottom;
  // Top-aligned groups are added first, so an index in the layout can differ from the root group's
  // index. With root groups 0 (bottom), 1 (bottom, taking the rest) and 2 (top), the layout order
  // is 2, 0, 1, all in the top block.
  for (TgxAlignmentVert APass : {vaTop, vaBottom}) {
    TgxAlignmentVert ABlock = APass == vaBottom && !ARestSpaceAtBottom ? vaBottom : vaTop;
    for (Integer I = 0; I < NavBar()->RootGroupCount(); ++I) {
      TkxNavBarGroup* AGroup = NavBar()->RootGroups(I);
      if (AGroup->Align() != APass || !AGroup->Visible()) continue;
      TkxNavBarGroupViewInfo* AInfo = Painter()->CreateGroupViewInfo(this, AGroup, true, true);
      AddGroup(AInfo);
      if (auto* AExplorerInfo = dynamic_cast<TkxNavBarExplorerBarGroupViewInfo*>(AInfo))
        AExplorerInfo->SetPlace(ABlock, I == ARestSpace);
      // Set after SetPlace, so the group taking the rest stays in the top block itself and only
      // its followers change block.
      if (I == ARestSpace) ABlock = vaBottom;
    }
  }
}

void TkxNavBarExplorerBarViewInfo::DoCalculateBounds(Integer& X, Integer& Y) {
  Inherited::DoCalculateBounds(X, Y);
  if (GroupCount() == 0) return;
  // A client height of 400, a last group ending at 300 and a margin of 12 leave 88: the rest-space
  // group grows by 88 and the bottom block moves down by 88, so they don't overlap. Without a
  // rest-space group the 88 becomes a gap between the blocks.
  const Integer AFree = ClientHeight() - (Groups(GroupCount() - 1)->Rect().Bottom + GetGroupEdges().Y);
  if (AFree < 1) return;
  for (Integer I = 0; I < GroupCount(); ++I) {
    auto* AInfo = dynamic_cast<TkxNavBarExplorerBarGroupViewInfo*>(Groups(I));
    if (!AInfo) continue;
    if (AInfo->UseRestSpace())
      AInfo->Grow(AFree);
    else if (AInfo->Align() == vaBottom)
      AInfo->CorrectBounds(0, AFree);
  }
}

bool TkxNavBarExplorerBarViewInfo::IsEnoughSpaceForScrollBar() {
  return NavBar()->ScrollBar()->Width() < NavBar()->Width();
}

void TkxNavBarExplorerBarViewInfo::CorrectScrollInfo() {
  TkxNavBarScrollBar* ABar = NavBar()->ScrollBar();
  const bool AWasVisible = ABar->Visible();
  if (GroupCount() == 0)
    ABar->SetVisible(false);
  else {
    const Integer AContent = Groups(GroupCount() - 1)->Rect().Bottom + GetGroupEdges().Y;
    const Integer AClientHeight = ClientHeight();
    if (AContent > AClientHeight) {
      // The page is the bar's height scaled by the visible share of the content. For content 1000,
      // client 400 and bar 400 it is 160 and the maximum is 760; maximum less page is 600, just
      // the part that doesn't fit.
      const Integer APage = static_cast<Integer>(
          Round(static_cast<Extended>(AClientHeight) * ABar->Height() / static_cast<Extended>(AContent)));
      ABar->SetSmallChange(GetGroupCaptionSignSize().cx);
      ABar->SetScrollParams(0, AContent - AClientHeight + APage, ABar->Position(), APage, true);
      // This needs the new range and group rectangles not yet moved by the scroll position, so it
      // stands between SetScrollParams and the shift at the end.
      CheckJustExpandedGroup();
      ABar->SetVisible(IsEnoughSpaceForScrollBar());
    } else {
      // Everything fits, so an old position must not go on shifting the groups.
      ABar->SetPosition(0);
      ABar->SetVisible(false);
    }
  }
  if (ABar->Visible()) {
    const Integer AWidth = NavBar()->ClientWidth();
    ABar->SetBounds(TRect(AWidth - ABar->Width(), 0, AWidth, NavBar()->ClientHeight()));
  }
  // The flag keeps a layout that comes back here from starting yet another one, even if the bar's
  // visibility flips again. The return leaves the scroll shift to that new layout, as doing it
  // here too would move the groups twice.
  if (AWasVisible != ABar->Visible() && !FCorrectingScrollInfo) {
    // The client width changed: everything is laid out again for it.
    FCorrectingScrollInfo = true;
    CalculateBounds();
    FCorrectingScrollInfo = false;
    return;
  }
  // From here on the group rectangles are in client coordinates, which hit tests and ScrollToShow
  // rely on.
  const Integer APosition = NavBar()->GetScrollPosition();
  if (APosition != 0)
    for (Integer I = 0; I < GroupCount(); ++I)
      Groups(I)->CorrectBounds(0, -APosition);
}

void TkxNavBarExplorerBarViewInfo::CheckJustExpandedGroup() {
  TkxNavBarGroups* AGroups = NavBar()->Groups();
  TkxNavBarGroup* AGroup = AGroups->JustExpandedGroup();
  if (!AGroup) return;
  // Cleared before the lookup, so the request is used up even when the group has no view info.
  AGroups->SetJustExpandedGroup(nullptr);
  TkxNavBarGroupViewInfo* AInfo = GetGroupViewInfoByGroup(AGroup);
  if (!AInfo) return;
  TkxNavBarScrollBar* ABar = NavBar()->ScrollBar();
  const Integer H = GetSpaceBetweenGroups() / 2;
  const TRect& R = AInfo->Rect();
  // A group higher than the client area is aligned by its top, so its caption shows. Otherwise,
  // with client 400, position 0, half gap 8 and a group at 350 to 500, the position becomes 108
  // and the group ends at 392.
  if (ClientHeight() < R.Height() || R.Top - ABar->Position() < H)
    ABar->SetPosition(R.Top - H);
  else if (R.Bottom + H - ABar->Position() > ClientHeight())
    ABar->SetPosition(R.Bottom + H - ClientHeight());
}

void TkxNavBarExplorerBarViewInfo::DoGroupActivate(TkxNavBarGroup* AGroup) {
  if (!AGroup->Expandable() || AGroup->Expanded()) return;
  AGroup->SetExpanded(true);
  NavBar()->DesignerModified();
}

void TkxNavBarExplorerBarViewInfo::DoGroupDeactivate(TkxNavBarGroup* AGroup) {
  if (!AGroup->Expandable() || !AGroup->Expanded()) return;
  AGroup->SetExpanded(false);
  NavBar()->DesignerModified();
}

void TkxNavBarExplorerBarViewInfo::MakeLinkVisible(TkxNavBarItemLink* ALink, bool ATop) {
  // The group must be open and laid out again before the link is looked up, as the link's
  // rectangle comes from that layout.
  if (TkxNavBarGroup* AGroup = ALink->Group(); AGroup && !AGroup->Expanded()) {
    AGroup->SetExpanded(true);
    CreateInfo();
    CalculateBounds();
  }
  if (TkxNavBarLinkViewInfo* AInfo = GetLinkViewInfoByLink(ALink))
    ScrollToShow(AInfo->Rect(), AInfo->Rect().Top, ATop);
}

void TkxNavBarExplorerBarViewInfo::ScrollToShow(const TRect& R, Integer ATop, bool AAtTop) {
  // R already includes the current scroll position, so the result is a step added to it: with
  // client 400, an R ending at 420 scrolls by 20. An R in full view gives 0, yet the layout is
  // still redone.
  Integer ADelta = 0;
  if (AAtTop || R.Top < 0)
    ADelta = ATop - 2;
  else if (R.Bottom > ClientHeight())
    ADelta = R.Bottom - ClientHeight();
  TkxNavBarScrollBar* ABar = NavBar()->ScrollBar();
  ABar->SetPosition(ABar->Position() + ADelta);
  NavBar()->InvalidateAll(doRecalc);
}

void TkxNavBarExplorerBarViewInfo::MakeGroupVisible(TkxNavBarGroup* AGroup, bool AExpand, bool ATop) {
  if (AExpand && !AGroup->Expanded()) {
    AGroup->SetExpanded(true);
    // Withdrawn before the layout below, or CheckJustExpandedGroup would scroll for the whole
    // group first; here the caption alone decides.
    NavBar()->Groups()->SetJustExpandedGroup(nullptr);
    CreateInfo();
    CalculateBounds();
  }
  if (TkxNavBarGroupViewInfo* AInfo = GetGroupViewInfoByGroup(AGroup))
    ScrollToShow(AInfo->CaptionRect(), AInfo->Rect().Top, ATop);
}

Integer TkxNavBarExplorerBarViewInfo::GetGroupViewInfoIndexAtSplitterPos(const TPoint& P) {
  // A group without a splitter has an empty rectangle, which holds no point.
  for (Integer I = 0; I < GroupCount(); ++I)
    if (auto* AInfo = dynamic_cast<TkxNavBarExplorerBarGroupViewInfo*>(Groups(I));
        AInfo && AInfo->SplitterRect().Contains(P))
      return I;
  return -1;
}

TkxNavBarGroupViewInfo* TkxNavBarExplorerBarViewInfo::GetGroupViewInfoAtSplitterPos(const TPoint& P) {
  const Integer AIndex = GetGroupViewInfoIndexAtSplitterPos(P);
  return AIndex >= 0 ? Groups(AIndex) : nullptr;
}

// ---------------------------------------------------------------------------------------------------
// TkxNavBarExplorerBarGroupViewInfo

Integer TkxNavBarExplorerBarGroupViewInfo::GetSplitterSize() {
  return gxGetValueCurrentDPI(3);
}

void TkxNavBarExplorerBarGroupViewInfo::CalculateBounds(Integer& X, Integer& Y) {
  Inherited::CalculateBounds(X, Y);
  // The inherited call has placed the group and advanced Y. The group taking the rest has no
  // splitter, since its height follows the free space; SetPlace must therefore have run before
  // this.
  if (!Group()->OptionsGroupControl()->AllowControlResizing() || !Group()->Expanded() ||
      !Group()->UseControl() || !GetControl() || !IsItemsVisible() || FUseRestSpace) {
    FSplitterRect = TRect();
    return;
  }
  const Integer S = GetSplitterSize();
  // With a splitter of 3 and a space of 1, Y advances by 2 more. A bottom-block group moves down
  // by those 2 as well, because its splitter needs the room above it.
  if (const Integer AExcess = S - ViewInfo()->GetSpaceBetweenGroups(); AExcess > 0) {
    Y += AExcess;
    if (FAlign == vaBottom) Inherited::CorrectBounds(0, AExcess);
  }
  FSplitterRect = FAlign == vaBottom ? TRect(FRect.Left, FRect.Top - S, FRect.Right, FRect.Top)
                                     : TRect(FRect.Left, FRect.Bottom, FRect.Right, FRect.Bottom + S);
}

void TkxNavBarExplorerBarGroupViewInfo::CorrectBounds(Integer dX, Integer dY) {
  Inherited::CorrectBounds(dX, dY);
  // The splitter must follow each shift and scroll of its group, or it would be hit at its old
  // place.
  FSplitterRect = gxRectOffset(FSplitterRect, dX, dY);
}

void TkxNavBarExplorerBarGroupViewInfo::Grow(Integer dY) {
  // Only the bottom edges move, so the caption stays put. No splitter needs moving, as this group
  // has none.
  FRect.Bottom += dY;
  FItemsRect.Bottom += dY;
}

// ---------------------------------------------------------------------------------------------------
// TkxNavBarExplorerBarController

void TkxNavBarExplorerBarController::Destroy() {
  if (NavBar() && GetCaptureControl() == NavBar()) SetCaptureControl(nullptr);
  Inherited::Destroy();
}

TCursor TkxNavBarExplorerBarController::GetCursor() {
  // The pressed part counts too, because the hot part isn't updated during a drag and the pointer
  // may leave the thin strip.
  if (IsSplitterPart(PressedPart()) || IsSplitterPart(HotPart())) return crSizeNS;
  return Inherited::GetCursor();
}

TkxNavBarPart TkxNavBarExplorerBarController::GetPartAtPos(const TPoint& P) {
  // Splitters are tested before the inherited parts, so they win where both cover the point.
  if (auto* AViewInfo = dynamic_cast<TkxNavBarExplorerBarViewInfo*>(ViewInfo()))
    if (const Integer AIndex = AViewInfo->GetGroupViewInfoIndexAtSplitterPos(P); AIndex >= 0)
      return kxNavBarPart(kxNavBarExplorerBarSplitterPart, AIndex);
  return Inherited::GetPartAtPos(P);
}

void TkxNavBarExplorerBarController::DoMouseDown(TMouseButton AButton, TShiftState AShift, const TPoint& P) {
  if (AButton == mbLeft) {
    SetPressedPart(GetPartAtPos(P));
    if (IsSplitterPart(PressedPart())) {
      DoSplitterStartDrag(P);
      return;
    }
  }
  Inherited::DoMouseDown(AButton, AShift, P);
}

void TkxNavBarExplorerBarController::DoMouseMove(TShiftState AShift, const TPoint& P) {
  // During a drag neither the hot part nor the inherited handling sees the move.
  if (IsSplitterPart(PressedPart())) {
    DoSplitterDrag(P);
    return;
  }
  SetHotPart(GetPartAtPos(P));
  Inherited::DoMouseMove(AShift, P);
}

void TkxNavBarExplorerBarController::DoMouseUp(TMouseButton AButton, TShiftState AShift, const TPoint& P) {
  if (IsSplitterPart(PressedPart())) {
    // The pressed part is cleared last, so an overriding DoSplitterEndDrag can still find the
    // dragged group.
    SetHotPart(GetPartAtPos(P));
    DoSplitterEndDrag();
    SetPressedPart(kxNavBarNullPart);
    return;
  }
  Inherited::DoMouseUp(AButton, AShift, P);
}

TkxNavBarExplorerBarGroupViewInfo* TkxNavBarExplorerBarController::PressedSplitterGroup() {
  // The group is looked up by index on each call, not kept as a pointer, since a layout during the
  // drag can replace the view infos; the range check covers a smaller group count.
  const Integer AIndex = PressedPart().MinorPartIndex;
  TkxNavBarViewInfo* AViewInfo = ViewInfo();
  if (AIndex < 0 || AIndex >= AViewInfo->GroupCount()) return nullptr;
  return dynamic_cast<TkxNavBarExplorerBarGroupViewInfo*>(AViewInfo->Groups(AIndex));
}

void TkxNavBarExplorerBarController::DoSplitterStartDrag(const TPoint& P) {
  TkxNavBarExplorerBarGroupViewInfo* AInfo = PressedSplitterGroup();
  if (!AInfo || !AInfo->Group()->Control()) return;
  FStartDragHeight = AInfo->Group()->Control()->OriginalHeight();
  FStartDragPoint = P;
  SetCaptureControl(NavBar());
}

void TkxNavBarExplorerBarController::DoSplitterDrag(const TPoint& P) {
  TkxNavBarExplorerBarGroupViewInfo* AInfo = PressedSplitterGroup();
  TkxNavBarGroupControl* AControl = AInfo ? AInfo->Group()->Control() : nullptr;
  if (!AControl) return;
  // Measured from the start of the drag, not from the last move, so a refused or adjusted height
  // leaves no lasting error.
  const Integer dY = P.Y - FStartDragPoint.Y;
  if (AInfo->Align() == vaBottom) {
    // From a height of 100, moving up 20 gives 120, while moving down 100 would give 0 and is
    // ignored.
    if (FStartDragHeight - dY <= 0) return;
    const Integer AOld = AControl->OriginalHeight();
    AControl->SetOriginalHeight(FStartDragHeight - dY);
    // The height is read back, so the bar follows the growth the control really took. Scrolling by
    // the same amount offsets the growth and keeps the group's bottom edge in place.
    if (TkxNavBarScrollBar* ABar = NavBar()->ScrollBar(); ABar->Visible())
      ABar->SetPosition(ABar->Position() + AControl->OriginalHeight() - AOld);
  } else
    AControl->SetOriginalHeight(FStartDragHeight + dY);
  NavBar()->Update();
}

void TkxNavBarExplorerBarController::DoSplitterEndDrag() {
  // The height was applied during the drag, so only the capture is left to give up, and only if
  // this control still holds it.
  if (GetCaptureControl() == NavBar()) SetCaptureControl(nullptr);
}
