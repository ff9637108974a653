/*
 * Presents the nav bar as a tree of accessible objects: the bar lists groups, a group its caption
 * and link container, and the container its links and child groups. State flows down this tree:
 * groups, captions, containers and links start from the state above them and only add bits, so
 * whatever hides a group also hides what lies under it. Rectangles are looked up in the view's
 * layout on each call and come back empty when the layout has no entry. Keyboard clicks end in the
 * calls the mouse uses, or in a change of the group's expansion.
 */
#include "ui/navbar/kxNavBarAccessibility.h"

#include "platform/window/WinUser.h"
#include "ui/foundation/gxControls.h"
#include "ui/navbar/kxNavBar.h"
#include "ui/navbar/kxNavBarViewInfo.h"

namespace {

// Set by groups, captions, containers and links alike; kUnavailable is added by links alone.
constexpr Cardinal kInvisible = static_cast<Cardinal>(STATE_SYSTEM_INVISIBLE);
constexpr Cardinal kUnavailable = static_cast<Cardinal>(STATE_SYSTEM_UNAVAILABLE);

// The parent's state for its child 0.
Cardinal ParentState(TgxAccessibilityHelper* AParent) {
  // An object without a parent, such as a link that has no group, inherits no bits.
  return AParent ? AParent->GetState(0) : 0;
}

// HasPainter is asked first because a painter cannot be made when no view is registered. Callers
// take nil as "no layout".
TkxNavBarViewInfo* ViewInfoOf(TkxCustomNavBar* ANavBar) {
  return ANavBar && ANavBar->HasPainter() ? ANavBar->ViewInfo() : nullptr;
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// The nav bar

TgxAccessibilityHelper* TkxNavBarAccessibilityHelper::GetChild(Integer AIndex) {
  // Attached children take the first indexes and the groups follow. With 2 attached children and 3
  // groups, index 1 is attached, 2 is group 0, 4 is group 2, and 5 gives nil.
  if (AIndex < AttachedChildCount()) return Inherited::GetChild(AIndex);
  TkxNavBarGroups* AGroups = OwnerObjectControl()->Groups();
  AIndex -= AttachedChildCount();
  return AIndex < AGroups->Count() ? AGroups->Items(AIndex)->IAccessibilityHelper() : nullptr;
}

// Must add up the same two ranges that GetChild walks, or the last groups could not be reached.
Integer TkxNavBarAccessibilityHelper::GetChildCount() {
  return AttachedChildCount() + OwnerObjectControl()->Groups()->Count();
}

// Relative to the client origin, so a border gives negative edges: a window at left 100 whose
// client area starts at 102 has its left at -2.
TRect TkxNavBarAccessibilityHelper::GetBounds() {
  TkxCustomNavBar* ANavBar = OwnerObjectControl();
  const TPoint AOrigin = ANavBar->ClientOrigin();
  return gxRectOffset(gxGetWindowRect(ANavBar), -AOrigin.X, -AOrigin.Y);
}

// ---------------------------------------------------------------------------------------------------
// A group

TkxNavBarGroup* TkxNavBarGroupAccessibilityHelper::GetGroup() const {
  // The cast is unchecked: this helper must be created with a group as its owner object.
  return static_cast<TkxNavBarGroup*>(OwnerObject());
}

// Nil without a painter or when the view holds no layout for the group; GetState reads that as
// invisible.
TkxNavBarGroupViewInfo* TkxNavBarGroupAccessibilityHelper::GetGroupViewInfo() {
  TkxNavBarViewInfo* AViewInfo = ViewInfoOf(OwnerObjectControl());
  return AViewInfo ? AViewInfo->GetGroupViewInfoByGroup(GetGroup()) : nullptr;
}

TgxAccessibilityHelper* TkxNavBarGroupAccessibilityHelper::GetChild(Integer AIndex) {
  if (AIndex < AttachedChildCount()) return Inherited::GetChild(AIndex);
  // The two fixed children come after the attached ones: with 1 attached child, index 1 is the
  // caption and 2 the link container.
  switch (AIndex - AttachedChildCount()) {
  case 0:
    return GetGroup()->CaptionPanelIAccessibilityHelper();
  case 1:
    return GetGroup()->LinkContainerIAccessibilityHelper();
  default:
    return nullptr;
  }
}

// The 2 stands for the caption and the link container, the cases of the switch in GetChild.
Integer TkxNavBarGroupAccessibilityHelper::GetChildCount() {
  return AttachedChildCount() + 2;
}

TgxAccessibilityHelper* TkxNavBarGroupAccessibilityHelper::GetParent() {
  // A child group lies in its parent's link container, as that container lists it.
  if (TkxNavBarGroup* AParent = GetGroup()->Parent()) return AParent->LinkContainerIAccessibilityHelper();
  return OwnerObjectControl()->IAccessibilityHelper();
}

// For a child group the parent is the link container of the group above, so it is invisible too
// when that container's items are hidden or replaced by a control.
Cardinal TkxNavBarGroupAccessibilityHelper::GetState(Integer) {
  Cardinal AResult = ParentState(GetParent());
  if (!GetGroup()->Visible() || !GetGroupViewInfo()) AResult |= kInvisible;
  return AResult;
}

TRect TkxNavBarGroupAccessibilityHelper::GetBounds() {
  TkxNavBarGroupViewInfo* AInfo = GetGroupViewInfo();
  return AInfo ? AInfo->Rect() : TRect();
}

// ---------------------------------------------------------------------------------------------------
// A group's caption

TkxNavBarGroup* TkxNavBarGroupCaptionPanelAccessibilityHelper::GetGroup() const {
  return static_cast<TkxNavBarGroup*>(OwnerObject());
}

TgxAccessibilityHelper* TkxNavBarGroupCaptionPanelAccessibilityHelper::GetParent() {
  return GetGroup()->IAccessibilityHelper();
}

// Starts from the group's own state; the layout is consulted only while the group is not already
// invisible.
Cardinal TkxNavBarGroupCaptionPanelAccessibilityHelper::GetState(Integer) {
  auto* AGroupHelper = static_cast<TkxNavBarGroupAccessibilityHelper*>(GetGroup()->IAccessibilityHelper());
  Cardinal AResult = AGroupHelper->GetState(0);
  if (!(AResult & kInvisible)) {
    TkxNavBarGroupViewInfo* AInfo = AGroupHelper->GetGroupViewInfo();
    if (!AInfo || !AInfo->IsCaptionVisible()) AResult |= kInvisible;
  }
  return AResult;
}

TRect TkxNavBarGroupCaptionPanelAccessibilityHelper::GetBounds() {
  TkxNavBarViewInfo* AViewInfo = ViewInfoOf(OwnerObjectControl());
  TkxNavBarGroupViewInfo* AInfo = AViewInfo ? AViewInfo->GetGroupViewInfoByGroup(GetGroup()) : nullptr;
  return AInfo ? AInfo->CaptionRect() : TRect();
}

// The keys depend on the view. With an active group, Enter and Space count and the plus and minus
// keys do not; otherwise an expandable group takes Space, plus and minus, but not Enter.
bool TkxNavBarGroupCaptionPanelAccessibilityHelper::IsClickKey(Word AKey) {
  if (Inherited::IsClickKey(AKey)) return true;
  TkxNavBarViewInfo* AViewInfo = ViewInfoOf(OwnerObjectControl());
  if (AViewInfo && AViewInfo->CanHasActiveGroup()) return AKey == VK_RETURN || AKey == VK_SPACE;
  return GetGroup()->Expandable() && (AKey == VK_SPACE || AKey == VK_ADD || AKey == VK_SUBTRACT);
}

// Branches on the same view test as IsClickKey, so the two must change together. Plus and minus
// set a fixed state, so plus on an expanded group leaves it expanded, while any other key toggles.
// Whether the group is expandable is checked in IsClickKey, not here.
void TkxNavBarGroupCaptionPanelAccessibilityHelper::Click(Word AKey) {
  Inherited::Click(AKey);
  TkxNavBarViewInfo* AViewInfo = ViewInfoOf(OwnerObjectControl());
  if (AViewInfo && AViewInfo->CanHasActiveGroup())
    OwnerObjectControl()->DoGroupMouseUp(GetGroup());
  else if (AKey == VK_ADD)
    GetGroup()->SetExpanded(true);
  else if (AKey == VK_SUBTRACT)
    GetGroup()->SetExpanded(false);
  else
    GetGroup()->SetExpanded(!GetGroup()->Expanded());
}

void TkxNavBarGroupCaptionPanelAccessibilityHelper::MakeVisible() {
  if (TkxNavBarViewInfo* AViewInfo = ViewInfoOf(OwnerObjectControl()))
    AViewInfo->MakeGroupVisible(GetGroup());
}

// ---------------------------------------------------------------------------------------------------
// A group's links

TkxNavBarGroup* TkxNavBarItemLinkContainerAccessibilityHelper::GetGroup() const {
  return static_cast<TkxNavBarGroup*>(OwnerObject());
}

// The group's children mix links and child groups in one list, so the actual type decides which
// helper is returned. The index is checked against ChildCount before Children is called.
TgxAccessibilityHelper* TkxNavBarItemLinkContainerAccessibilityHelper::GetChild(Integer AIndex) {
  if (AIndex < AttachedChildCount()) return Inherited::GetChild(AIndex);
  AIndex -= AttachedChildCount();
  TkxNavBarGroup* AGroup = GetGroup();
  if (AIndex >= AGroup->ChildCount()) return nullptr;
  TObject* AChild = AGroup->Children(AIndex);
  if (auto* ALink = dynamic_cast<TkxNavBarItemLink*>(AChild)) return ALink->IAccessibilityHelper();
  if (auto* AChildGroup = dynamic_cast<TkxNavBarGroup*>(AChild)) return AChildGroup->IAccessibilityHelper();
  return nullptr;
}

Integer TkxNavBarItemLinkContainerAccessibilityHelper::GetChildCount() {
  return AttachedChildCount() + GetGroup()->ChildCount();
}

TgxAccessibilityHelper* TkxNavBarItemLinkContainerAccessibilityHelper::GetParent() {
  return GetGroup()->IAccessibilityHelper();
}

Cardinal TkxNavBarItemLinkContainerAccessibilityHelper::GetState(Integer) {
  auto* AGroupHelper = static_cast<TkxNavBarGroupAccessibilityHelper*>(GetGroup()->IAccessibilityHelper());
  Cardinal AResult = AGroupHelper->GetState(0);
  if (!(AResult & kInvisible)) {
    // The links also count as invisible while the group shows a control in their place, even if
    // the layout has its items visible.
    TkxNavBarGroupViewInfo* AInfo = AGroupHelper->GetGroupViewInfo();
    if (!AInfo || !AInfo->IsItemsVisible() ||
        (GetGroup()->OptionsGroupControl()->UseControl() && GetGroup()->OptionsGroupControl()->ShowControl()))
      AResult |= kInvisible;
  }
  return AResult;
}

TRect TkxNavBarItemLinkContainerAccessibilityHelper::GetBounds() {
  TkxNavBarViewInfo* AViewInfo = ViewInfoOf(OwnerObjectControl());
  TkxNavBarGroupViewInfo* AInfo = AViewInfo ? AViewInfo->GetGroupViewInfoByGroup(GetGroup()) : nullptr;
  return AInfo ? AInfo->ItemsRect() : TRect();
}

// Returns whether the links can scroll; ADelta is how far the content exceeds the visible height
// and AOffset the screen top of the first child. Both stay 0 when the answer is false or the
// children cannot be measured.
bool TkxNavBarItemLinkContainerAccessibilityHelper::IsScrollable(Integer& ADelta, Integer& AOffset) {
  ADelta = 0;
  AOffset = 0;
  TkxNavBarViewInfo* AViewInfo = ViewInfoOf(OwnerObjectControl());
  if (!AViewInfo) return false;
  // The open group scrolls by its scroll buttons, or by its bar when its child groups reach below it.
  TkxNavBarGroupViewInfo* AInfo = AViewInfo->GetGroupViewInfoByGroup(GetGroup());
  // The bar counts for a root group only; a child group is scrollable here only through the view's
  // scroll buttons.
  const bool AByBar = AInfo && !GetGroup()->Parent() && AInfo->HasScrollBar();
  if (!AByBar && !AViewInfo->IsTopScrollButtonVisible() && !AViewInfo->IsBottomScrollButtonVisible())
    return false;
  const Integer N = GetChildCount();
  auto* AFirst = N > 0 ? dynamic_cast<TkxNavBarCustomAccessibilityHelper*>(GetChild(0)) : nullptr;
  auto* ALast = N > 0 ? dynamic_cast<TkxNavBarCustomAccessibilityHelper*>(GetChild(N - 1)) : nullptr;
  // With no children, or a first or last child that is not a nav bar helper, the links still count
  // as scrollable but without measures.
  if (!AFirst || !ALast) return true;
  // Both edges are screen coordinates, so the origin cancels out. A first child at top 100, a last
  // one ending at 500 and a container 300 high give 400 - 300 = 100.
  ADelta = ALast->GetScreenBounds(0).Bottom - AFirst->GetScreenBounds(0).Top - GetBounds().Height();
  AOffset = AFirst->GetScreenBounds(0).Top;
  return true;
}

// ---------------------------------------------------------------------------------------------------
// A link

TkxNavBarItemLink* TkxNavBarItemLinkAccessibilityHelper::GetLink() const {
  return static_cast<TkxNavBarItemLink*>(OwnerObject());
}

// Found through the group's layout, so it is nil for a link without a group or in a group that is
// not laid out.
TkxNavBarLinkViewInfo* TkxNavBarItemLinkAccessibilityHelper::GetLinkViewInfo() {
  TkxNavBarGroup* AGroup = GetLink()->Group();
  if (!AGroup) return nullptr;
  auto* AGroupHelper = static_cast<TkxNavBarGroupAccessibilityHelper*>(AGroup->IAccessibilityHelper());
  TkxNavBarGroupViewInfo* AInfo = AGroupHelper->GetGroupViewInfo();
  return AInfo ? AInfo->GetLinkViewInfoByLink(GetLink()) : nullptr;
}

TgxAccessibilityHelper* TkxNavBarItemLinkAccessibilityHelper::GetParent() {
  TkxNavBarGroup* AGroup = GetLink()->Group();
  return AGroup ? AGroup->LinkContainerIAccessibilityHelper() : nullptr;
}

// A link without an item is unavailable but not made invisible by that; only an existing, hidden
// item adds the invisible bit. The container's state may already bring it.
Cardinal TkxNavBarItemLinkAccessibilityHelper::GetState(Integer) {
  Cardinal AResult = ParentState(GetParent());
  TkxNavBarItemLink* ALink = GetLink();
  if (!ALink->Item() || !ALink->CanSelect()) AResult |= kUnavailable;
  if (ALink->Item() && !ALink->Item()->Visible()) AResult |= kInvisible;
  return AResult;
}

TRect TkxNavBarItemLinkAccessibilityHelper::GetBounds() {
  TkxNavBarLinkViewInfo* AInfo = GetLinkViewInfo();
  if (!AInfo) return TRect();
  // The selection rectangle serves only if it encloses both image and caption, an empty one
  // counting as enclosed. If it covers just an image at (0, 0, 32, 32) and the caption is (0, 36,
  // 80, 50), the result is their union, (0, 0, 80, 50).
  const TRect ASelection = AInfo->SelectionRect();
  const bool AImageInside = AInfo->ImageRect().IsEmpty() || gxRectContain(ASelection, AInfo->ImageRect());
  const bool ACaptionInside =
      AInfo->CaptionRect().IsEmpty() || gxRectContain(ASelection, AInfo->CaptionRect());
  return AImageInside && ACaptionInside ? ASelection : gxRectUnion(AInfo->ImageRect(), AInfo->CaptionRect());
}

bool TkxNavBarItemLinkAccessibilityHelper::IsClickKey(Word AKey) {
  return Inherited::IsClickKey(AKey) || AKey == VK_RETURN || AKey == VK_SPACE;
}

// Takes the path of a mouse release on the link, whichever key was pressed.
void TkxNavBarItemLinkAccessibilityHelper::Click(Word AKey) {
  Inherited::Click(AKey);
  OwnerObjectControl()->DoLinkMouseUp(GetLink());
}

void TkxNavBarItemLinkAccessibilityHelper::MakeVisible() {
  if (TkxNavBarViewInfo* AViewInfo = ViewInfoOf(OwnerObjectControl()))
    AViewInfo->MakeLinkVisible(GetLink(), false);
}

// The focus goes to the caption of the link's group if that can take it, so keyboard users stay
// near where they were. Without a group or a focusable caption the inherited handling applies.
void TkxNavBarItemLinkAccessibilityHelper::RemoveFocus() {
  TkxNavBarGroup* AGroup = GetLink()->Group();
  auto* APanel =
      AGroup ? static_cast<TkxNavBarCustomAccessibilityHelper*>(AGroup->CaptionPanelIAccessibilityHelper())
             : nullptr;
  if (APanel && APanel->CanFocus(true))
    OwnerObjectControl()->SetFocusedAccessibleObject(APanel);
  else
    Inherited::RemoveFocus();
}
