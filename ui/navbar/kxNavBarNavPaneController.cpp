/*
 * Turns mouse input on the navigation pane into actions and gives the painter the state to draw a
 * part in. GetPartAtPos names the part under a point by a major kind and a minor index; the mouse
 * handlers store it as the hot or pressed part, and the cursor, the hints and GetNavPanePartState
 * read it back. The popup and the chevron's menu mark a third stored part, the dropped-down one,
 * before they show and clear it afterwards. Rectangles come from PaneViewInfo, which refreshes the
 * layout first once the nav bar has a window handle.
 */
#include "ui/navbar/kxNavBarNavPaneController.h"

#include "platform/runtime/Finally.h"
#include "ui/foundation/gxClasses.h"
#include "ui/foundation/gxControls.h"
#include "ui/navbar/kxNavBar.h"
#include "ui/navbar/kxNavBarConsts.h"
#include "ui/navbar/kxNavBarNavPanePopup.h"

// Brought up to date first: a part's drag may have changed the layout since the last paint.
TkxNavBarNavigationPaneViewInfo* TkxNavBarNavigationPaneController::PaneViewInfo() {
  // Without a window handle the layout is left as it stands and the caller gets what was computed
  // last.
  if (NavBar()->HandleAllocated()) Painter()->CheckViewInfo();
  return static_cast<TkxNavBarNavigationPaneViewInfo*>(ViewInfo());
}

TkxNavBarPart TkxNavBarNavigationPaneController::GetPartAtPos(const TPoint& P) {
  // Minus one marks a part without an index. The painter asks for the chevron, the header sign and
  // the bar with -1 as well, which is what lets the parts compare equal in GetNavPanePartState.
  Integer AMinor = -1;
  const TkxNavBarNavPanePart APart = PaneViewInfo()->GetPartAtPos(P, AMinor);
  return APart == nppNone ? Inherited::GetPartAtPos(P) : kxNavBarPart(APart, AMinor);
}

TkxNavBarGroup* TkxNavBarNavigationPaneController::OverflowPanelGroup(Integer AIndex) {
  return PaneViewInfo()->OverflowPanelViewInfo()->Items(AIndex).Group;
}

Integer TkxNavBarNavigationPaneController::OriginalWidth() {
  return NavBar()->OriginalWidth();
}

void TkxNavBarNavigationPaneController::DoClick(const TkxNavBarPart& APart) {
  switch (APart.MajorPartIndex) {
  case nppOverflowPanelItem:
    NavBar()->SetActiveGroup(OverflowPanelGroup(APart.MinorPartIndex));
    break;
  case nppHeaderSign:
    ChangeNavBarCollapseState();
    SetHotPart(kxNavBarNullPart);
    break;
  case nppItemPanelItem:
    DoLinkClick(NavBar(), PaneViewInfo()->ItemPanelViewInfo()->Items(APart.MinorPartIndex).ItemLink);
    break;
  case nppCollapseBar:
    ShowPopupControl();
    break;
  case nppOverflowPanelSign:
    DoOverflowPanelSignClick();
    break;
  default:
    Inherited::DoClick(APart);
  }
}

// The menu opens at the chevron's right edge, halfway down, and holds the chevron down while it shows.
void TkxNavBarNavigationPaneController::DoOverflowPanelSignClick() {
  const TRect R = PaneViewInfo()->OverflowPanelViewInfo()->SignRect();
  SetDroppedDownPart(kxNavBarPart(nppOverflowPanelSign, -1));
  PaneViewInfo()->DoShowPopupMenu(NavBar()->ClientToScreen(TPoint{R.Right, R.Top + R.Height() / 2}));
  SetDroppedDownPart(kxNavBarNullPart);
  // The pointer may have gone anywhere while the menu was open, so the hot part is worked out
  // afresh from its present position; if that can't be read, the old hot part stays.
  POINT ACursor{};
  if (GetCursorPos(&ACursor))
    SetHotPart(GetPartAtPos(NavBar()->ScreenToClient(TPoint{ACursor.x, ACursor.y})));
}

void TkxNavBarNavigationPaneController::Destroy() {
  // Clearing the links comes first: a ShowPopupControl still waiting inside the popup's loop then
  // finds its link's Ref null and leaves this controller's fields alone.
  gxClearObjectLinks(this);
  ClosePopupControl();
  FreeAndNil(FPopupControl);
  Inherited::Destroy();
}

void TkxNavBarNavigationPaneController::ShowPopupControl() {
  TkxCustomNavBar* ANavBar = NavBar();
  if ((FPopupControl && FPopupControl->IsVisible()) || !ANavBar->DoCanShowPopupControl()) return;
  SetDroppedDownPart(kxNavBarPart(nppCollapseBar, -1));
  // Popup runs its own message loop, during which this controller may be destroyed. The link is
  // the witness: its Ref is tested before the object is touched again, and Release drops the link
  // on every way out, an exception included.
  TgxObjectLink* ASelf = gxAddObjectLink(this);
  auto Release = Finally([&] { gxRemoveObjectLink(ASelf); });
  if (ANavBar->ActiveGroup()) {
    if (!FPopupControl) {
      FPopupControl = New<TkxNavBarPopupControl>(ANavBar);
      FPopupControl->OnShowed = [ANavBar](TObject*) { ANavBar->DoShowPopupControl(); };
    }
    // Set at each opening, since the nav bar may have been moved, resized or given another parent
    // after the popup was made.
    FPopupControl->SetOwnerBounds(ANavBar->BoundsRect());
    FPopupControl->SetOwnerParent(ANavBar->Parent());
    FPopupControl->Popup(nullptr);
  }
  if (ASelf->Ref) SetDroppedDownPart(kxNavBarNullPart);
}

void TkxNavBarNavigationPaneController::ClosePopupControl() {
  if (FPopupControl && FPopupControl->IsVisible()) FPopupControl->CloseUp();
}

void TkxNavBarNavigationPaneController::CollapseStateChanged() {
  ClosePopupControl();
}

void TkxNavBarNavigationPaneController::ChangeNavBarCollapseState() {
  ClosePopupControl();
  TkxNavBarNavigationPaneBehaviorOptions* AOptions = NavBar()->OptionsBehavior()->NavigationPane();
  AOptions->SetCollapsed(!AOptions->Collapsed());
  NavBar()->CheckCollapseState();
}

void TkxNavBarNavigationPaneController::DoMouseDown(TMouseButton AButton, TShiftState AShift,
                                                    const TPoint& P) {
  TkxNavBarPart APart = kxNavBarNullPart;
  // Only a part hit with the left button down is kept from the inherited handler. A right press on
  // an icon leaves APart null, as does a left press beside the parts, and both go on to the nav
  // bar.
  if (AShift.Contains(ssLeft)) {
    APart = GetPartAtPos(P);
    SetPressedPart(APart);
  }
  if (APart == kxNavBarNullPart) Inherited::DoMouseDown(AButton, AShift, P);
}

void TkxNavBarNavigationPaneController::DoMouseMove(TShiftState AShift, const TPoint& P) {
  SetHotPart(GetPartAtPos(P));
  if (PressedPart().MajorPartIndex == nppSplitter)
    DoSplitterDrag(P);
  else
    Inherited::DoMouseMove(AShift, P);
}

void TkxNavBarNavigationPaneController::DoMouseLeave() {
  SetHotPart(kxNavBarNullPart);
  Inherited::DoMouseLeave();
}

void TkxNavBarNavigationPaneController::DoSetHotPart(const TkxNavBarPart&) {
  NavBar()->InvalidateAll(doRedraw);
}

void TkxNavBarNavigationPaneController::DoSetPressedPart(const TkxNavBarPart&) {
  NavBar()->InvalidateAll(doRedraw);
}

void TkxNavBarNavigationPaneController::SetDroppedDownPart(const TkxNavBarPart& Value) {
  if (FDroppedDownPart == Value) return;
  FDroppedDownPart = Value;
  NavBar()->InvalidateAll(doRedraw);
}

bool TkxNavBarNavigationPaneController::CanFocusOnClick(const TPoint& P) {
  return !PaneViewInfo()->IsPtNavigationPaneSplitter(P) && Inherited::CanFocusOnClick(P);
}

TCursor TkxNavBarNavigationPaneController::GetCursor() {
  // A held part outranks the one under the pointer, so the sizing cursor stays when a splitter
  // drag runs off the splitter.
  TkxNavBarPart APart = PressedPart();
  if (APart == kxNavBarNullPart) {
    POINT ACursor{};
    if (!GetCursorPos(&ACursor)) return Inherited::GetCursor();
    APart = GetPartAtPos(NavBar()->ScreenToClient(TPoint{ACursor.x, ACursor.y}));
  }
  if (APart.MajorPartIndex == nppSplitter)
    return NavBar()->OptionsView()->Common()->ShowGroupCaptions() ? crSizeNS : crDefault;
  // The range rests on the order the parts are declared in. IsAnyItemHotTracked uses the same
  // bounds, so a new part has to be placed with both tests in mind.
  if (APart.MajorPartIndex >= nppOverflowPanelSign && APart.MajorPartIndex <= nppCollapseBar)
    return NavBar()->Cursors()->HotTrackedGroupCursor();
  return Inherited::GetCursor();
}

TkxNavPanePartState TkxNavBarNavigationPaneController::GetNavPanePartState(const TkxNavBarPart& APart) {
  const bool AHot = HotPart() == APart, APressed = PressedPart() == APart;
  // The active group's icon is drawn hot-checked or checked, whatever else is going on. The range
  // test comes before OverflowPanelGroup, because a stored part may carry an index the present
  // layout no longer has.
  if (APart.MajorPartIndex == nppOverflowPanelItem && APart.MinorPartIndex >= 0 &&
      APart.MinorPartIndex < PaneViewInfo()->OverflowPanelViewInfo()->ItemCount() &&
      OverflowPanelGroup(APart.MinorPartIndex) == NavBar()->ActiveGroup())
    return AHot && (PressedPart() == kxNavBarNullPart || APressed) ? oisHotCheck : oisChecked;
  if (FDroppedDownPart == APart) return oisDroppedDown;
  // A press follows the pointer. Hold icon 2 and drag onto icon 3, neither being the active
  // group's: icon 2 is no longer hot and draws normal, and icon 3, though hot, draws normal too
  // because another part is pressed.
  if (APressed) return AHot ? oisPressed : oisNormal;
  if (AHot && PressedPart() == kxNavBarNullPart) return oisHot;
  return oisNormal;
}

void TkxNavBarNavigationPaneController::DoSplitterDrag(const TPoint& P) {
  TkxCustomNavBar* ANavBar = NavBar();
  TkxNavBarNavigationPaneViewInfo* V = PaneViewInfo();
  if (ANavBar->CanDecNavigationPaneOverflowPanelItemCount() &&
      V->IsPtDecNavigationPaneOverflowPanelItemCount(P))
    ANavBar->DoDecNavigationPaneOverflowPanelItemCount();
  else if (ANavBar->CanIncNavigationPaneOverflowPanelItemCount() &&
           V->IsPtIncNavigationPaneOverflowPanelItemCount(P))
    ANavBar->DoIncNavigationPaneOverflowPanelItemCount();
}

void TkxNavBarNavigationPaneController::DoCheckBounds(Integer& AWidth) {
  TkxCustomNavBar* ANavBar = NavBar();
  if (AWidth == ANavBar->Width()) return;
  TkxNavBarNavigationPaneViewInfo* V = PaneViewInfo();
  TkxNavBarNavigationPaneBehaviorOptions* AOptions = ANavBar->OptionsBehavior()->NavigationPane();
  // Say the least expanded width is 100 and the collapsed width 30. A collapsed pane dragged to 80
  // snaps back to 30; at 100 or more it expands and AWidth is left alone. An expanded pane dragged
  // to 80 collapses to 30 if it is collapsible, else it keeps the 80.
  if (ANavBar->IsCollapsed()) {
    if (AWidth < V->GetNavBarMinExpandedWidth())
      AWidth = V->GetNavBarCollapsedWidth();
    else {
      // The dragged width is recorded before the pane expands, so the expansion finds it as the
      // original width and not an older one.
      ANavBar->SetOriginalWidth(AWidth);
      AOptions->SetCollapsed(false);
    }
  } else if (AOptions->Collapsible() && AWidth < V->GetNavBarMinExpandedWidth()) {
    AOptions->SetCollapsed(true);
    AWidth = V->GetNavBarCollapsedWidth();
  }
}

// ---------------------------------------------------------------------------------------------------
// Hints

bool TkxNavBarNavigationPaneController::IsAnyItemHotTracked() const {
  return HotPart().MajorPartIndex >= nppOverflowPanelSign && HotPart().MajorPartIndex <= nppCollapseBar;
}

void TkxNavBarNavigationPaneController::DoShowHint(THintInfo& AHintInfo) {
  if (!IsAnyItemHotTracked()) {
    Inherited::DoShowHint(AHintInfo);
    return;
  }
  if (NavBar()->OptionsBehavior()->NavigationPane()->ShowOverflowPanelHints())
    DoShowOverflowPanelHint(AHintInfo);
}

TRect TkxNavBarNavigationPaneController::CalcHintRect(THintInfo& AHintInfo) {
  if (!IsAnyItemHotTracked()) return Inherited::CalcHintRect(AHintInfo);
  TRect R;
  if (NavBar()->OptionsBehavior()->NavigationPane()->ShowOverflowPanelHints())
    GetNavPaneItemHintRect(AHintInfo.CursorPos, R);
  return R;
}

void TkxNavBarNavigationPaneController::DoShowOverflowPanelHint(THintInfo& AHintInfo) {
  String AText;
  GetNavPaneItemHintText(AText);
  ViewInfo()->SetHintText(AText);
  TRect R;
  GetNavPaneItemHintCursorRect(R);
  AHintInfo.CursorRect = gxRectOffset(R, NavBar()->ClientOrigin());
}

void TkxNavBarNavigationPaneController::GetNavPaneItemHintRect(const TPoint&, TRect& R) {
  TkxNavBarNavigationPaneViewInfo* V = PaneViewInfo();
  const TkxNavBarPart APart = HotPart();
  TkxNavBarCustomItem* AItem = nullptr;
  if (APart.MajorPartIndex == nppOverflowPanelItem)
    AItem = OverflowPanelGroup(APart.MinorPartIndex);
  else if (APart.MajorPartIndex == nppItemPanelItem)
    AItem = V->ItemPanelViewInfo()->Items(APart.MinorPartIndex).ItemLink->Item();
  R = MeasureHintText(NavBar(), V, AItem != nullptr);
  if (AItem && NavBar()->OnCalcNavigationPaneOverflowPanelHintRect)
    NavBar()->OnCalcNavigationPaneOverflowPanelHintRect(NavBar(), AItem, R, V);
  // The shift comes after the handler, so a rectangle the handler chose moves as well: 0 to 80
  // becomes 20 to 100.
  R = gxRectOffset(R, 20, 0);
}

void TkxNavBarNavigationPaneController::GetNavPaneItemHintText(String& AText) {
  TkxNavBarNavigationPaneViewInfo* V = PaneViewInfo();
  const TkxNavBarPart APart = HotPart();
  switch (APart.MajorPartIndex) {
  case nppOverflowPanelSign:
    AText = gxGetResourceString(&skxNavigationPaneOverflowPanelCustomizeHint);
    break;
  case nppOverflowPanelItem:
    AText = RemoveAccelChars(OverflowPanelGroup(APart.MinorPartIndex)->Caption(), false);
    break;
  case nppHeaderSign:
    AText = gxGetResourceString(V->IsCollapsed() ? &skxNavigationPaneExpandNavPaneSignHint
                                                 : &skxNavigationPaneMinimizeNavPaneSignHint);
    break;
  case nppItemPanelItem:
    AText = RemoveAccelChars(GetLinkHintText(V->ItemPanelViewInfo()->Items(APart.MinorPartIndex).ItemLink),
                             false);
    break;
  case nppCollapseBar:
    AText = gxGetResourceString(&skxNavigationPaneCollapseBarHint);
    break;
  default:
    AText = String();
  }
}

void TkxNavBarNavigationPaneController::GetNavPaneItemHintCursorRect(TRect& R) {
  TkxNavBarNavigationPaneViewInfo* V = PaneViewInfo();
  const TkxNavBarPart APart = HotPart();
  switch (APart.MajorPartIndex) {
  case nppOverflowPanelSign:
    R = V->OverflowPanelViewInfo()->SignRect();
    break;
  case nppOverflowPanelItem:
    // SelectionRect and not Rect: it is the area the painter highlights behind the icon, so the
    // hint lasts as long as the pointer is on the highlight.
    R = V->OverflowPanelViewInfo()->Items(APart.MinorPartIndex).SelectionRect;
    break;
  case nppHeaderSign:
    R = V->HeaderSignRect();
    break;
  case nppItemPanelItem:
    R = V->ItemPanelViewInfo()->Items(APart.MinorPartIndex).Rect;
    break;
  case nppCollapseBar:
    R = V->ItemPanelViewInfo()->CollapseBarRect();
    break;
  default:
    R = TRect();
  }
}
