/*
 * Shows the active group of a navigation pane in a popup window that hosts a second, inner nav
 * bar. Each opening builds the geometry, copies the master bar's settings, items and active group
 * into the inner bar, and sizes the window to that group; closing writes the order, state and any
 * hosted control back to the master. Object links tie inner groups and links to their master
 * counterparts, so a master object freed meanwhile reads as null. Resizing drags a separate frame,
 * and the popup takes the new width only when the button is released.
 */
#include "ui/navbar/kxNavBarNavPanePopup.h"

#include <algorithm>

#include "platform/runtime/Finally.h"
#include "platform/runtime/Owned.h"
#include "ui/foundation/basecontrol/gxControlsPopupSizeFrame.h"
#include "ui/foundation/gxClasses.h"
#include "ui/navbar/kxNavBarGroupControl.h"
#include "ui/navbar/kxNavBarNavPanePainter.h"

namespace {

// Window handles for the control and every windowed control inside it.
void AllocateHandles(TWinControl* AControl) {
  // The outer handle comes first, because a child window is created inside its parent's window.
  AControl->HandleNeeded();
  for (Integer I = 0; I < AControl->ControlCount(); ++I)
    if (auto* AChild = dynamic_cast<TWinControl*>(AControl->Controls(I))) AllocateHandles(AChild);
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// The popup's geometry

TRect TkxNavBarPopupControlViewInfo::GetBorderOffsets() {
  // These are widths per side, not a rectangle: a popup 204 pixels wide leaves 200 for the inner
  // nav bar.
  return TRect(2, 2, 2, 2);
}

TRect TkxNavBarPopupControlViewInfo::ClientRect() {
  return gxRectContent(FRect, GetBorderOffsets());
}

// One header height is kept free above the popup and about one below it: with a client height of
// 600 and a header of 25 the limit is 550, and the popup runs from 24 to 574.
Integer TkxNavBarPopupControlViewInfo::GetMaxHeight() {
  return FViewInfo->ClientHeight() - 2 * FViewInfo->GetHeaderHeight();
}

Integer TkxNavBarPopupControlViewInfo::GetMinWidth() {
  const TRect B = GetBorderOffsets();
  return B.Left + FViewInfo->GetNavBarMinExpandedWidth() + B.Right;
}

// AWidth is the width inside the borders, so 200 gives a popup 204 wide. The height is measured on
// a temporary view info of the active group that is freed at the end of the block; without an
// active group only the borders remain. The rectangle starts at the origin, and CalculatePosition
// supplies the place on screen.
void TkxNavBarPopupControlViewInfo::CalculateBounds(Integer AWidth) {
  const TRect B = GetBorderOffsets();
  TkxNavBarGroup* AGroup = FNavBar->ActiveGroup();
  Integer AHeight = 0;
  if (AGroup) {
    const auto AInfo = Owned(FPainter->CreateGroupViewInfo(FViewInfo, AGroup, false, true));
    Integer X = 0, Y = 0;
    AInfo->CalculateBounds(X, Y);
    AHeight = AInfo->Rect().Height();
  }
  FRect = TRect(0, 0, AWidth + B.Left + B.Right, B.Top + AHeight + B.Bottom);
  // A group that shows a hosted control takes the full permitted height whatever was measured;
  // other groups are only cut down to it.
  if ((AGroup && AGroup->UseControl() && AGroup->ShowControl()) || FRect.Height() > GetMaxHeight())
    FRect.Bottom = GetMaxHeight();
}

// CalculateBounds must have run first, because a popup opening to the left is shifted by its own
// width. Opening to the right, it starts over the pane's border, and in both cases it overlaps the
// last pixel row of the header.
TPoint TkxNavBarPopupControlViewInfo::CalculatePosition() {
  const Integer Y = FViewInfo->GetHeaderHeight() - 1;
  const Integer X = FViewInfo->GetExpandDirection() == dirLeft ? -FRect.Width()
                                                               : FNavBar->Width() - FViewInfo->BorderWidth();
  return FNavBar->ClientToScreen(TPoint{X, Y});
}

// The grip is the border on the side away from the pane, over its whole height. P is in the
// popup's client coordinates: opening to the right at a width of 204, X from 202 on counts.
bool TkxNavBarPopupControlViewInfo::IsPtSizeGrip(const TPoint& P) {
  const TRect B = GetBorderOffsets();
  return FViewInfo->GetExpandDirection() == dirLeft ? P.X <= B.Left : P.X >= FRect.Width() - B.Right;
}

// ---------------------------------------------------------------------------------------------------
// The popup

void TkxNavBarPopupControl::Create(TkxCustomNavBar* ANavBar) {
  Inherited::Create(ANavBar);
  SetCaptureFocus(true);
  SetAdjustable(false);
  FNavBar = ANavBar;
  // The width is kept without the borders and outlives a single showing, so a resized popup opens
  // again at its last width unless InitPopup takes the pane's.
  FOriginalWidth = ANavBar->OriginalWidth();
}

void TkxNavBarPopupControl::Destroy() {
  FreeAndNil(FSizeFrame);
  FreeAndNil(FViewInfo);
  Inherited::Destroy();
}

TkxNavBarNavigationPaneController* TkxNavBarPopupControl::Controller() {
  return dynamic_cast<TkxNavBarNavigationPaneController*>(FNavBar->Controller());
}

// The geometry is built anew for the current painter before the inherited call, since the size and
// position overrides read it. A visible popup is left alone, as is a bar whose painter is not a
// navigation pane painter.
void TkxNavBarPopupControl::Popup(TWinControl* AFocusedControl) {
  auto* APainter = dynamic_cast<TkxNavBarNavigationPanePainter*>(FNavBar->Painter());
  if (!APainter || IsVisible()) return;
  FreeAndNil(FViewInfo);
  FViewInfo = APainter->CreatePopupControlViewInfo();
  Inherited::Popup(AFocusedControl);
}

// The inner nav bar is made at the first showing and reused later; its contents are copied from
// the master each time.
void TkxNavBarPopupControl::InitPopup() {
  Inherited::InitPopup();
  if (!FInnerControl) {
    FInnerControl = New<TkxNavBarPopupInnerControl>(this);
    FInnerControl->SetParent(this);
  }
  FInnerControl->UpdateData();
  // With this option the pane and the popup share one width, so a change made to the pane while
  // the popup was closed is picked up here.
  if (FNavBar->OptionsBehavior()->NavigationPane()->AdjustWidthByPopup())
    if (TkxNavBarNavigationPaneController* AController = Controller())
      FOriginalWidth = AController->OriginalWidth();
}

// Besides returning the size this lays out the inner nav bar, which RefreshPopupWindow relies on
// after a resize. Without a view info the present size stands.
TSize TkxNavBarPopupControl::CalculateSize() {
  if (!FViewInfo) return TSize{Width(), Height()};
  FViewInfo->CalculateBounds(FOriginalWidth);
  if (FInnerControl) FInnerControl->SetBoundsRect(FViewInfo->ClientRect());
  return TSize{FViewInfo->Rect().Width(), FViewInfo->Rect().Height()};
}

TPoint TkxNavBarPopupControl::CalculatePosition(const TSize&) {
  return FViewInfo ? FViewInfo->CalculatePosition() : BoundsRect().TopLeft();
}

void TkxNavBarPopupControl::AdjustClientRect(TRect& Rect) {
  Rect = FViewInfo ? FViewInfo->ClientRect() : TRect(0, 0, Width(), Height());
}

// The focus moves into the popup only when the group shows a hosted control. The search starts at
// the beginning, takes tab stops only and also looks inside nested controls.
void TkxNavBarPopupControl::DoShowed() {
  Inherited::DoShowed();
  if (!FInnerControl || FInnerControl->Groups()->Count() == 0) return;
  TkxNavBarGroup* AGroup = FInnerControl->Groups()->Items(0);
  if (!AGroup->UseControl() || !AGroup->ShowControl()) return;
  FInnerControl->Painter()->CheckDrawParamChanges();
  if (TWinControl* AFirst = FindNextControl(nullptr, true, true, false)) SetActiveControl(AFirst);
}

void TkxNavBarPopupControl::Paint() {
  auto* APainter = dynamic_cast<TkxNavBarNavigationPanePainter*>(FNavBar->Painter());
  if (APainter && FViewInfo) APainter->DrawPopupControl(Canvas()->Canvas(), FViewInfo);
}

void TkxNavBarPopupControl::CloseUp() {
  // This comes first, while the popup still counts as visible: a second call on a hidden popup
  // must not write the data back again.
  if (IsVisible() && FInnerControl) FInnerControl->UpdateOriginalData();
  if (FInternalState.Contains(pcsSizing)) EndResize(true);
  FreeAndNil(FViewInfo);
  // The control that had the focus may just have gone back to the master pane, so the popup must
  // not keep it as its active control.
  SetActiveControl(nullptr);
  Inherited::CloseUp();
}

// Escape during a resize cancels only the resize; another press closes the popup. Clearing Key
// ends the handling of the keystroke here.
void TkxNavBarPopupControl::KeyDown(Word& Key, TShiftState Shift) {
  if (Key != VK_ESCAPE) {
    Inherited::KeyDown(Key, Shift);
    return;
  }
  Key = 0;
  if (FInternalState.Contains(pcsSizing))
    EndResize(true);
  else
    CloseUp();
}

// --- sizing ----------------------------------------------------------------------------------------

void TkxNavBarPopupControl::BeginResize(const TPoint& AScreenPoint) {
  if (!FViewInfo) return;
  SetMouseCapture(true);
  const TPoint P = ScreenToClient(AScreenPoint);
  // This is the distance from the pointer to the moving edge, so that the edge does not jump to
  // the pointer. Opening to the right at a width of 204, a press at X = 202 stores 2, and a move
  // to X = 252 then gives a width of 254.
  FCapturePointOffset = FViewInfo->ViewInfo()->GetExpandDirection() == dirLeft ? -P.X : Width() - P.X;
  FInternalState.Include(pcsSizing);
  DrawSizeFrame(BoundsRect());
}

void TkxNavBarPopupControl::EndResize(bool ACancel) {
  // MouseUp calls this for every button release, so without a resize under way it must do nothing.
  if (!FInternalState.Contains(pcsSizing)) return;
  SetMouseCapture(false);
  FInternalState.Exclude(pcsSizing);
  // The bounds are copied because the next call, with an empty rectangle, frees the frame and
  // clears FSizeFrameBounds.
  const TRect R = FSizeFrameBounds;
  DrawSizeFrame(TRect());
  if (!ACancel && !R.IsEmpty()) SetNewBounds(R.Left, R.Top, R.Width(), R.Height());
}

// An empty rectangle removes the frame; any other creates it when needed and moves it. The frame
// window is shown without being activated, so the popup stays the active window.
void TkxNavBarPopupControl::DrawSizeFrame(const TRect& R) {
  FSizeFrameBounds = R;
  if (R.IsEmpty()) {
    FreeAndNil(FSizeFrame);
    return;
  }
  if (!FSizeFrame) {
    FSizeFrame = New<TgxSizeFrame>(2);
    FSizeFrame->Show(SW_SHOWNOACTIVATE);
  }
  FSizeFrame->DrawSizeFrame(R);
}

void TkxNavBarPopupControl::SetNewBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  // The difference is used because FOriginalWidth excludes the borders: going from 204 to 254
  // turns 200 into 250. It must be taken before SetBounds changes Width().
  FOriginalWidth += AWidth - Width();
  if (FNavBar->OptionsBehavior()->NavigationPane()->AdjustWidthByPopup())
    FNavBar->SetOriginalWidth(FOriginalWidth);
  SetBounds(ALeft, ATop, AWidth, AHeight);
  // The group's height can depend on the width, so the size is worked out again; Left and Top stay
  // as just set, which keeps a popup opening to the left against the pane.
  RefreshPopupWindow();
}

void TkxNavBarPopupControl::RefreshPopupWindow() {
  const TSize S = CalculateSize();
  SetBounds(Left(), Top(), S.cx, S.cy);
  Invalidate();
}

void TkxNavBarPopupControl::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  Inherited::MouseDown(Button, Shift, X, Y);
  if (Button == mbLeft && FViewInfo && FViewInfo->IsPtSizeGrip(TPoint{X, Y}))
    BeginResize(ClientToScreen(TPoint{X, Y}));
}

void TkxNavBarPopupControl::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  Inherited::MouseMove(Shift, X, Y);
  if (!FViewInfo) return;
  if (!FInternalState.Contains(pcsSizing)) {
    if (FViewInfo->IsPtSizeGrip(TPoint{X, Y}))
      FInternalState.Include(pcsOverSizeGrip);
    else
      FInternalState.Exclude(pcsOverSizeGrip);
    SetCursor(FInternalState.Contains(pcsOverSizeGrip) ? crSizeWE : crDefault);
    return;
  }
  const TRect ABounds = BoundsRect();
  TRect R = ABounds;
  // X is relative to the popup, which itself stays in place during the resize, so adding its left
  // bound gives the edge in the coordinates of the bounds.
  const Integer AEdge = ABounds.Left + X + FCapturePointOffset;
  if (FViewInfo->ViewInfo()->GetExpandDirection() == dirLeft)
    R.Left = AEdge;
  else
    R.Right = AEdge;
  // A width below the minimum is ignored rather than clamped, so the frame stays at the last
  // permitted position.
  if (R.Width() >= FViewInfo->GetMinWidth()) DrawSizeFrame(R);
}

void TkxNavBarPopupControl::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  Inherited::MouseUp(Button, Shift, X, Y);
  EndResize(false);
}

// ---------------------------------------------------------------------------------------------------
// The inner nav bar

void TkxNavBarPopupInnerControl::Create(TkxNavBarPopupControl* APopupControl) {
  Inherited::Create(APopupControl);
  FPopupControl = APopupControl;
  FNavBar = APopupControl->NavBar();
  // The inner pane shows only the group's contents; the master pane keeps its own header and
  // overflow panel.
  OptionsView()->NavigationPane()->SetShowHeader(false);
  OptionsView()->NavigationPane()->SetShowOverflowPanel(false);
}

void TkxNavBarPopupInnerControl::Destroy() {
  ClearMapping();
  Inherited::Destroy();
}

// The Data of an inner link still points to its object link after this, so MasterLink must not be
// called for links that existed before. UpdateData therefore clears the groups first.
void TkxNavBarPopupInnerControl::ClearMapping() {
  for (auto& [AInner, ALink] : FGroupMapping)
    gxRemoveObjectLink(ALink);
  FGroupMapping.clear();
  for (TgxObjectLink* ALink : FLinkLinks)
    gxRemoveObjectLink(ALink);
  FLinkLinks.clear();
}

// Data holds a pointer to an object link, not to the master link itself. The result is null for a
// link made in the popup, whose Data is 0, and for one whose master link has been freed.
TkxNavBarItemLink* TkxNavBarPopupInnerControl::MasterLink(TkxNavBarItemLink* ALink) {
  if (!ALink || ALink->Data() == 0) return nullptr;
  auto* AObjectLink = reinterpret_cast<TgxObjectLink*>(ALink->Data());
  return static_cast<TkxNavBarItemLink*>(AObjectLink->Ref);
}

TkxNavBarGroup* TkxNavBarPopupInnerControl::MasterGroup(TkxNavBarGroup* AGroup) {
  const auto It = FGroupMapping.find(AGroup);
  return It == FGroupMapping.end() ? nullptr : static_cast<TkxNavBarGroup*>(It->second->Ref);
}

// The point comes in the master's client coordinates and goes through the screen to the inner
// bar's. The layout is brought up to date before the hit test, and the result is the master's
// link.
TkxNavBarItemLink* TkxNavBarPopupInnerControl::GetLinkAtPos(const TPoint& AMasterPoint) {
  if (!HasPainter() || !HandleAllocated()) return nullptr;
  Painter()->CheckViewInfo();
  const TPoint P = ScreenToClient(FNavBar->ClientToScreen(AMasterPoint));
  return MasterLink(ViewInfo()->GetLinkAtPos(P));
}

void TkxNavBarPopupInnerControl::UpdateData() {
  SetView(FNavBar->View());
  LookAndFeelSchemes()->Assign(FNavBar->LookAndFeelSchemes());
  LookAndFeel()->SetMasterLookAndFeel(FNavBar->LookAndFeel());
  Painter()->Assign(FNavBar->Painter());
  OptionsStyle()->Assign(FNavBar->OptionsStyle());
  OptionsImage()->Assign(FNavBar->OptionsImage());
  OptionsBehavior()->Assign(FNavBar->OptionsBehavior());
  // The inner pane shows the group expanded, whatever the master's state.
  OptionsBehavior()->NavigationPane()->SetCollapsed(false);
  // Both settings have to follow the Assign above, which copies the master's values over them.
  OptionsBehavior()->NavigationPane()->SetCollapsible(false);
  BeginUpdate();
  {
    auto Unlock = Finally([&] { EndUpdate(); });
    // Copying the whole collection gives an item the same index in both bars, and the links are
    // later matched by that index.
    Items()->Assign(FNavBar->Items());
    Groups()->Clear();
    TkxNavBarGroup* AGroup = Groups()->Add();
    SetActiveGroup(AGroup);
    ClearMapping();
    if (TkxNavBarGroup* AMaster = FNavBar->ActiveGroup()) {
      // The children must exist before the properties are assigned, because AssignGroupProperties
      // pairs them by index.
      CloneGroupChildren(AMaster, AGroup);
      AssignGroupProperties(AMaster, AGroup);
    }
    // This has to follow AssignGroupProperties, which copies the master's caption setting.
    AGroup->SetShowCaption(false);
  }
  Font()->Assign(FNavBar->Font());
  // The application shows hints of a control that has one: the popup's links hint as the pane's do.
  SetHint(FNavBar->Hint());
  SetShowHint(FNavBar->ShowHint());
  TkxNavBarGroup* AFirst = Groups()->Items(0);
  // When the group shows a hosted control the bar itself is no tab stop, so the search in DoShowed
  // reaches the control instead.
  SetTabStop(FNavBar->TabStop() && !(AFirst->UseControl() && AFirst->ShowControl()));
}

// Copies the structure only, recursing into child groups, and records for each new group and link
// which master object it stands for. Links without an item of the master's collection are left
// out.
void TkxNavBarPopupInnerControl::CloneGroupChildren(TkxNavBarGroup* AMaster, TkxNavBarGroup* AInner) {
  FGroupMapping[AInner] = gxAddObjectLink(AMaster);
  for (Integer I = 0; I < AMaster->ChildCount(); ++I) {
    TObject* AChild = AMaster->Children(I);
    if (auto* AGroup = dynamic_cast<TkxNavBarGroup*>(AChild)) {
      TkxNavBarGroup* ANew = Groups()->Add();
      ANew->MoveTo(AInner, I);
      CloneGroupChildren(AGroup, ANew);
    } else if (auto* ALink = dynamic_cast<TkxNavBarItemLink*>(AChild)) {
      const Integer AIndex = ALink->Item() ? ALink->Item()->Index() : -1;
      if (AIndex < 0 || AIndex >= Items()->Count()) continue;
      TkxNavBarItemLink* ANew = AInner->CreateLink(Items()->Items(AIndex));
      TgxObjectLink* AObjectLink = gxAddObjectLink(ALink);
      FLinkLinks.push_back(AObjectLink);
      // The inner link only carries the pointer; FLinkLinks keeps the object link for release in
      // ClearMapping.
      ANew->SetData(reinterpret_cast<NativeInt>(AObjectLink));
    }
  }
}

// Runs in both directions: master to inner on opening, inner to master on closing. Children are
// paired by index and a pair that is not two groups is skipped, so on the way back
// SynchronizeGroupChildren must have put the orders in line first.
void TkxNavBarPopupInnerControl::AssignGroupProperties(TkxNavBarGroup* ASource, TkxNavBarGroup* ADest) {
  for (Integer I = 0; I < std::min(ASource->ChildCount(), ADest->ChildCount()); ++I) {
    auto* ASourceChild = dynamic_cast<TkxNavBarGroup*>(ASource->Children(I));
    auto* ADestChild = dynamic_cast<TkxNavBarGroup*>(ADest->Children(I));
    if (ASourceChild && ADestChild) AssignGroupProperties(ASourceChild, ADestChild);
  }
  // Captions, styles and the like go only from the master to the inner group. The way back would
  // otherwise overwrite the master, for instance with the caption hidden in UpdateData.
  if (ASource->NavBar() == FNavBar) {
    ADest->SetCaption(ASource->Caption());
    ADest->SetLinksUseSmallImages(ASource->LinksUseSmallImages());
    ADest->SetShowCaption(ASource->ShowCaption());
    ADest->SetTopVisibleLinkIndex(ASource->TopVisibleLinkIndex());
    ADest->SetUseRestSpace(ASource->UseRestSpace());
    ADest->SetHint(ASource->Hint());
    ADest->OptionsExpansion()->Assign(ASource->OptionsExpansion());
    ADest->CustomStyles()->Assign(ASource->CustomStyles());
  }
  if (ASource->UseControl() && ASource->Control()) AcceptActiveGroupControl(ASource, ADest);
  ADest->SetExpanded(ASource->Expanded());
  ADest->SetSelectedLinkIndex(ASource->SelectedLinkIndex());
  // The handlers are moved, not copied, so only one of the two groups raises them at a time. They
  // move after the indices are set, while those of ADest are still empty, so setting the indices
  // does not reach them.
  ADest->OnSelectedLinkChanged = std::exchange(ASource->OnSelectedLinkChanged, nullptr);
  ADest->OnTopVisibleLinkChanged = std::exchange(ASource->OnTopVisibleLinkChanged, nullptr);
}

void TkxNavBarPopupInnerControl::AcceptActiveGroupControl(TkxNavBarGroup* ASource, TkxNavBarGroup* ADest) {
  TkxNavBarGroupControl* AControl = ASource->Control();
  // Read before the control is released or bound, so that those steps cannot alter the value
  // carried over.
  const bool AShow = ASource->ShowControl();
  // On the way back the inner group lets the control go; the master group kept it and binds it anew.
  const bool ABack = ASource->NavBar() == this;
  if (ABack) ASource->ReleaseControl();
  // On the way back the master group still refers to this control; that reference is dropped
  // before the control is bound again.
  if (ADest->Control() == AControl) ADest->ReleaseControl();
  ADest->BindControl(AControl);
  // The control is hidden while it changes parent. It has one parent at a time, so it is shown
  // either in the pane or in the popup.
  AControl->SetVisible(false);
  AControl->SetParent(ADest->NavBar());
  ADest->AcceptControl(AControl);
  ADest->SetUseControl(true);
  ADest->SetShowControl(AShow);
  if (ABack) {
    ASource->SetUseControl(false);
    // Back in the master, the window handles are created at once rather than at the next showing.
    AllocateHandles(AControl);
  }
}

// Nothing is written back when there was no active group or the master group has been freed since.
// The order is restored before the properties, which are matched by index, and the master stays
// locked until both are done.
void TkxNavBarPopupInnerControl::UpdateOriginalData() {
  TkxNavBarGroup* AInner = Groups()->Count() > 0 ? Groups()->Items(0) : nullptr;
  TkxNavBarGroup* AMaster = MasterGroup(AInner);
  if (!AInner || !AMaster) return;
  FNavBar->BeginUpdate();
  auto Unlock = Finally([&] { FNavBar->EndUpdate(); });
  SynchronizeGroupChildren(AInner, AMaster);
  AssignGroupProperties(AInner, AMaster);
}

// The master group takes the inner group's order: its child groups moved to the same places, its links
// (made for links that have none) moved there too; master links that no inner link stands for go.
void TkxNavBarPopupInnerControl::SynchronizeGroupChildren(TkxNavBarGroup* AInner, TkxNavBarGroup* AMaster) {
  std::vector<TkxNavBarItemLink*> AKept;
  for (Integer I = 0; I < AInner->ChildCount(); ++I) {
    TObject* AChild = AInner->Children(I);
    if (auto* AGroup = dynamic_cast<TkxNavBarGroup*>(AChild)) {
      TkxNavBarGroup* AMasterChild = MasterGroup(AGroup);
      if (!AMasterChild) continue;
      // The index is limited because the master group may have fewer children at this point than
      // the inner one.
      AMasterChild->MoveTo(AMaster, std::min(I, AMaster->ChildCount()));
      SynchronizeGroupChildren(AGroup, AMasterChild);
    } else if (auto* ALink = dynamic_cast<TkxNavBarItemLink*>(AChild)) {
      // A master link freed while the popup was open is not made again.
      if (ALink->Data() != 0 && !MasterLink(ALink)) continue;
      TkxNavBarItemLink* AMasterLink = MasterLink(ALink);
      if (AMasterLink && AMasterLink->Group() != AMaster) {
        // Moved into another group in the popup: the master link follows it.
        TkxNavBarItem* AItem = AMasterLink->Item();
        // The old master link is not in the kept list of its former group, so that group's own
        // pass removes it. Clearing the pointer makes a link without an item drop out below.
        AMasterLink = nullptr;
        if (AItem) AMasterLink = AMaster->CreateLink(AItem);
      } else if (!AMasterLink) {
        const Integer AIndex = ALink->Item() ? ALink->Item()->Index() : -1;
        if (AIndex >= 0 && AIndex < FNavBar->Items()->Count())
          AMasterLink = AMaster->CreateLink(FNavBar->Items()->Items(AIndex));
      }
      if (!AMasterLink) continue;
      // The link is already a child here, so the last valid place is the count less one: with 4
      // children, index 5 becomes 3.
      AMaster->MoveLink(AMasterLink, std::min(I, AMaster->ChildCount() - 1));
      AKept.push_back(AMasterLink);
    }
  }
  // Runs backwards because removing a link shifts the indices of those after it.
  for (Integer I = AMaster->LinkCount() - 1; I >= 0; --I)
    if (std::find(AKept.begin(), AKept.end(), AMaster->Links(I)) == AKept.end()) AMaster->RemoveLink(I);
}

// ---------------------------------------------------------------------------------------------------
// The inner nav bar's controller

TkxNavBarPopupInnerControl* TkxNavBarPopupInnerControlController::Inner() {
  return static_cast<TkxNavBarPopupInnerControl*>(NavBar());
}

TCursor TkxNavBarPopupInnerControlController::GetCursor() {
  return FOverSizeGrip ? crSizeWE : Inherited::GetCursor();
}

void TkxNavBarPopupInnerControlController::DoLinkClick(TkxCustomNavBar* ANavBar, TkxNavBarItemLink* ALink) {
  // The selection is made before the popup closes, so that closing carries the selected index to
  // the master group.
  ALink->SetSelected(ANavBar->OptionsBehavior()->Common()->AllowSelectLinks());
  TkxNavBarPopupInnerControl* AInner = Inner();
  TkxCustomNavBar* AMaster = AInner->GetMasterNavBar();
  // Closing the popup reorders the master's links and can free this one. The object link shows
  // whether it still exists, and the click is raised only then, for the master bar and after the
  // popup has closed.
  TgxObjectLink* AMasterLink = gxAddObjectLink(AInner->MasterLink(ALink));
  auto Release = Finally([&] { gxRemoveObjectLink(AMasterLink); });
  if (auto* AController = dynamic_cast<TkxNavBarNavigationPaneController*>(AMaster->Controller()))
    AController->ClosePopupControl();
  if (AMasterLink && AMasterLink->Ref)
    Inherited::DoLinkClick(AMaster, static_cast<TkxNavBarItemLink*>(AMasterLink->Ref));
}

// The event is raised in the name of the master bar and its link; an inner link without a master
// link raises none.
void TkxNavBarPopupInnerControlController::DoLinkHotTrack(TkxCustomNavBar*, TkxNavBarItemLink* ALink) {
  TkxNavBarPopupInnerControl* AInner = Inner();
  if (TkxNavBarItemLink* AMasterLink = AInner->MasterLink(ALink))
    Inherited::DoLinkHotTrack(AInner->GetMasterNavBar(), AMasterLink);
}

void TkxNavBarPopupInnerControlController::DoLinkPress(TkxCustomNavBar*, TkxNavBarItemLink* ALink) {
  TkxNavBarPopupInnerControl* AInner = Inner();
  if (TkxNavBarItemLink* AMasterLink = AInner->MasterLink(ALink))
    Inherited::DoLinkPress(AInner->GetMasterNavBar(), AMasterLink);
}

void TkxNavBarPopupInnerControlController::DoMouseMove(TShiftState AShift, const TPoint& P) {
  TkxNavBarViewInfo* V = ViewInfo();
  // The scroll buttons take precedence where they overlap the grip. Over the grip the inherited
  // handling does not see the move.
  FOverSizeGrip = PaneViewInfo()->SizeGripRect().Contains(P) && !V->IsPtTopScrollButton(P) &&
                  !V->IsPtBottomScrollButton(P);
  if (!FOverSizeGrip) Inherited::DoMouseMove(AShift, P);
}

void TkxNavBarPopupInnerControlController::DoMouseDown(TMouseButton AButton, TShiftState AShift,
                                                       const TPoint& P) {
  // The decision rests on the last mouse move, not on P. The popup then captures the mouse, so its
  // own handlers carry the resize on; the point is passed in screen coordinates because the two
  // windows have different origins.
  if (FOverSizeGrip && AButton == mbLeft)
    Inner()->PopupControl()->BeginResize(NavBar()->ClientToScreen(P));
  else
    Inherited::DoMouseDown(AButton, AShift, P);
}
