/*
 * Finds where on a tab container a dragged control can be dropped and shapes the outline of the
 * tab it would get. UpdateControlDockZones registers the zones, and a zone's IsZonePoint then
 * tests the screen point. For the outline, PrepareSelectionRegion joins a page body and a tab
 * rectangle, which GetSelectionRects derives from the tab strip and from GetTabRect. The dock
 * index links the steps: -1 stands for a new tab at the end, other values for an existing child's
 * place.
 */
#include "ui/docking/kxTabContainerZones.h"

#include <algorithm>

#include "ui/docking/kxDockControlPainter.h"
#include "ui/docking/kxTabContainer.h"
#include "ui/foundation/gxGraphics.h"

// --- tab-shaped selection --------------------------------------------------------------------------

void TkxCustomTabContainerZone::GetSelectionRects(TkxCustomDockControl* AControl, const TRect& ARect,
                                                  TRect& ABody, TRect& ATab) {
  // Body and tab meet at the strip's inner edge, whichever side the strip is on. With tabs at the
  // bottom, ARect 200 high and a strip from 180 to 200, ABody ends at 180 and ATab starts there.
  // The tab is corrected first, so the shared edge is set last.
  TRect ATabs = GetTabsRect();
  ATab = GetTabRect(AControl);
  CorrectTabRects(ATabs, ATab);
  ABody = ARect;
  switch (GetTabPosition()) {
  case tpTop:
    ABody.Top = ATabs.Bottom;
    ATab.Bottom = ATabs.Bottom;
    break;
  case tpLeft:
    ABody.Left = ATabs.Right;
    ATab.Right = ATabs.Right;
    break;
  case tpRight:
    ABody.Right = ATabs.Left;
    ATab.Left = ATabs.Left;
    break;
  default:
    ABody.Bottom = ATabs.Top;
    ATab.Top = ATabs.Top;
    break;
  }
}

void TkxCustomTabContainerZone::PrepareSelectionRegion(TgxRegion* ARegion, TkxCustomDockControl* AControl,
                                                       const TRect& ARect) {
  TRect ABody, ATab;
  GetSelectionRects(AControl, ARect, ABody, ATab);
  ARegion->Combine(ABody, roSet);
  ARegion->Combine(ATab, roAdd);
}

// --- tab container zone ----------------------------------------------------------------------------

TkxTabContainerDockSite* TkxTabContainerZone::TabContainer() {
  return kxDockAs<TkxTabContainerDockSite>(FOwner);
}

bool TkxTabContainerZone::ValidateDockZone(TkxCustomDockControl* AOwner, TkxCustomDockControl* AControl) {
  auto* T = kxDockAs<TkxTabContainerDockSite>(AOwner);
  if (!T || !T->ActiveChild()) return false;
  return AOwner == AControl || AControl->TabContainer() == T;
}

// An overhanging tab is cut rather than shifted, and its minimum width is restored inwards. With a
// strip from 0 to 200, tabs at 190..260 and at 230..300 both become 190..200.
void TkxTabContainerZone::CorrectTabRects(TRect& ATabsRect, TRect& ATabRect) {
  if (ATabRect.Left < ATabsRect.Left) {
    ATabRect.Left = ATabsRect.Left;
    ATabRect.Right = std::max(ATabRect.Right, ATabsRect.Left + 10);
  }
  if (ATabRect.Right > ATabsRect.Right) {
    ATabRect.Right = ATabsRect.Right;
    ATabRect.Left = std::min(ATabRect.Left, ATabsRect.Right - 10);
  }
}

TgxTabPosition TkxTabContainerZone::GetTabPosition() {
  return TabContainer()->TabsProperties()->TabPosition();
}

TRect TkxTabContainerZone::GetTabsRect() {
  return TabContainer()->TabsRect();
}

TRect TkxTabContainerZone::GetTabRect(TkxCustomDockControl* AControl) {
  TkxTabContainerDockSite* T = TabContainer();
  const Integer AIndex = GetDockIndex();
  TkxCustomDockControl* ALast = T->GetLastValidChild();
  // A control that is already the last valid child would stay last, so its present tab is the
  // outline.
  if (AIndex == -1 && ALast && ALast == AControl) return T->TabsRects(ALast->DockIndex());
  if (AIndex >= 0 && AIndex < T->TabRectCount()) return T->TabsRects(AIndex);
  if (!ALast) return GetRectangle();
  // A new tab beside the last one.
  const TRect L = T->TabsRects(ALast->DockIndex());
  TkxDockingTabControlProperties* P = T->TabsProperties();
  TkxDockingTabControlViewInfo* V = T->TabControlViewInfo();
  // Estimates the size of a tab that does not exist yet: a last tab at 100..160 and an extent of
  // 50 give 160..210. A rotated tab borrows the last tab's size instead.
  const Integer AExtent = gxTextWidth(T->Font(), AControl->Caption()) + V->GetTabImageAreaWidth();
  switch (P->TabPosition()) {
  case tpLeft:
  case tpRight:
    if (P->Rotate()) return TRect(L.Left, L.Bottom, L.Right, L.Bottom + L.Height());
    return TRect(L.Left, L.Top - AExtent, L.Right, L.Top);
  default:
    return TRect(L.Right, L.Top, L.Right + (P->Rotate() ? L.Width() : AExtent), L.Bottom);
  }
}

bool TkxTabContainerCaptionZone::IsZonePoint(const TPoint& pt) {
  return FOwner->IsCaptionPoint(FOwner->ScreenToClient(pt));
}

// --- tab zones -------------------------------------------------------------------------------------

bool TkxTabContainerTabZone::ValidateDockZone(TkxCustomDockControl* AOwner, TkxCustomDockControl* AControl) {
  auto* T = kxDockAs<TkxTabContainerDockSite>(AOwner);
  return T && AOwner == AControl && T->HasTabs();
}

bool TkxTabContainerTabZone::IsZonePoint(const TPoint& pt) {
  TkxTabContainerDockSite* T = TabContainer();
  // Off the tabs the index found is -1, so this zone needs a real child index. The new-tab zone
  // keeps -1 and therefore has its own test.
  return T->TabsController()->GetTabIndexAtPoint(T->ScreenToClient(pt)) == FDockIndex;
}

TkxZone* TkxTabContainerTabZone::Clone() {
  auto* Z = static_cast<TkxTabContainerTabZone*>(Inherited::Clone());
  Z->FDockIndex = FDockIndex;
  return Z;
}

bool TkxTabContainerNewTabZone::IsZonePoint(const TPoint& pt) {
  TkxTabContainerDockSite* T = TabContainer();
  TkxDockingController* C = T->Controller();
  TkxCustomDockControl* D = C->DockingDockControl();
  // A control that is already a valid child here would gain no new tab, so the gap is no target
  // for it.
  if (!D || (D->ParentDockControl() == T && T->IsValidChild(D))) return false;
  const TPoint AClient = T->ScreenToClient(pt);
  if (T->TabsController()->GetTabIndexAtPoint(AClient) != -1) return false;
  return GetTabRect(D).Contains(T->ClientToWindow(AClient));
}

// --- the tab container's zones ---------------------------------------------------------------------

void TkxTabContainerDockSite::UpdateControlDockZones(TkxCustomDockControl* AControl, Integer AZoneWidth) {
  TkxZoneList* L = AControl->DockZones();
  const bool ACaptionDocking = ControllerOptions().Contains(doUseCaptionAreaToClientDocking);
  if (!ACaptionDocking) L->RegisterDockZone<TkxTabContainerZone>(this, AControl, AZoneWidth);
  Inherited::UpdateControlDockZones(AControl, AZoneWidth);
  if (TkxTabContainerTabZone::ValidateDockZone(this, AControl)) {
    if (Controller()->DockStyle(ParentForm()) == dsVS2005)
      L->RegisterZone(
          New<TkxTabContainerNewTabZone>(static_cast<TkxCustomDockControl*>(this), zkDocking, AZoneWidth));
    // The zone carries the child index, not a running number: when child 1 of three is invalid,
    // the zones get 0 and 2.
    for (Integer I = 0; I < ChildCount(); ++I) {
      if (!IsValidChild(Children(I))) continue;
      auto* Z = New<TkxTabContainerTabZone>(static_cast<TkxCustomDockControl*>(this), zkDocking, AZoneWidth);
      Z->SetDockIndex(I);
      L->RegisterZone(Z);
    }
  }
  if (ACaptionDocking) L->RegisterDockZone<TkxTabContainerCaptionZone>(this, AControl, AZoneWidth);
}
