/*
 * Exposes the navigation pane's own parts to accessibility clients as a tree of helpers, and turns
 * a click on a helper into the matching pane action. A helper holds no layout: it reads bounds and
 * state from the view info it was made for, and answers with empty bounds or an invisible state
 * once that owner is no longer live. The overflow panel and the collapsed strip are rows that keep
 * one child helper per item, matched to the layout's item count whenever children are asked for.
 * State flows down from parent to child, so hiding a panel hides what is in it. Helpers are made
 * on first request, hold one reference for their owner and must be released through
 * kxNavBarReleasePaneHelper.
 */
#include "ui/navbar/kxNavBarNavPaneAccessibility.h"

#include "platform/window/WinUser.h"
#include "ui/navbar/kxNavBar.h"
#include "ui/navbar/kxNavBarNavPane.h"
#include "ui/navbar/kxNavBarNavPaneController.h"

namespace {

constexpr Cardinal kInvisible = static_cast<Cardinal>(STATE_SYSTEM_INVISIBLE);
constexpr Cardinal kUnavailable = static_cast<Cardinal>(STATE_SYSTEM_UNAVAILABLE);

// Child id 0 means the object itself. Without a parent no flags are set, so the part then counts
// as visible.
Cardinal ParentState(TgxAccessibilityHelper* AParent) {
  return AParent ? AParent->GetState(0) : 0;
}

// Null when there is no nav bar, it has no painter, or its controller belongs to another kind of
// view; the click handlers then do nothing.
TkxNavBarNavigationPaneController* PaneController(TkxCustomNavBar* ANavBar) {
  return ANavBar && ANavBar->HasPainter()
             ? dynamic_cast<TkxNavBarNavigationPaneController*>(ANavBar->Controller())
             : nullptr;
}

} // namespace

// Fills AField once and takes the one reference that its owner holds. Nothing is made while the
// nav bar is being destroyed, but a helper already in the field is still returned. The result can
// therefore be null and callers must test it.
TkxNavBarCustomAccessibilityHelper* kxNavBarMakePaneHelper(TkxNavBarCustomAccessibilityHelper*& AField,
                                                           TClass AClass, TObject* AOwner,
                                                           TkxCustomNavBar* ANavBar) {
  if (!AField && ANavBar && !ANavBar->IsDestroying()) {
    AField = NewOf<TkxNavBarCustomAccessibilityHelper>(AClass, AOwner, ANavBar);
    AField->_AddRef();
  }
  return AField;
}

void kxNavBarReleasePaneHelper(TkxNavBarCustomAccessibilityHelper*& AField) {
  // The field is emptied before the helper is called, so code that runs during the release finds
  // null there and not a helper on its way out.
  if (TkxNavBarCustomAccessibilityHelper* AHelper = std::exchange(AField, nullptr)) {
    // The helper is told first because a client may hold a reference of its own and keep it alive
    // after _Release.
    AHelper->OwnerObjectDestroyed();
    AHelper->_Release();
  }
}

// ---------------------------------------------------------------------------------------------------
// Rows of parts

void TkxNavBarItemCollectionAccessibilityHelper::Destroy() {
  // The items are released while this object is still whole; a count of 0 only runs the shrinking
  // loop.
  SetItemIAccessibilityHelperCount(0);
  Inherited::Destroy();
}

void TkxNavBarItemCollectionAccessibilityHelper::SetItemIAccessibilityHelperCount(Integer ACount) {
  // Shrinking takes from the back, so the helpers that stay keep the index they were given. Each
  // is popped before its release, so the row no longer lists it by then.
  while (static_cast<Integer>(FItemIAccessibilityHelpers.size()) > ACount) {
    TkxNavBarCustomAccessibilityHelper* AItem = FItemIAccessibilityHelpers.back();
    FItemIAccessibilityHelpers.pop_back();
    kxNavBarReleasePaneHelper(AItem);
  }
  while (static_cast<Integer>(FItemIAccessibilityHelpers.size()) < ACount) {
    TkxNavBarCustomAccessibilityHelper* AItem = nullptr;
    kxNavBarMakePaneHelper(AItem, GetItemAccessibilityHelperClass(), OwnerObject(), OwnerObjectControl());
    // No helper is made while the nav bar is being destroyed; without this return the loop would
    // never reach ACount.
    if (!AItem) return;
    // The size before the push is the new item's index: growing from 2 to 4 hands out 2 and then
    // 3. The cast needs GetItemAccessibilityHelperClass to name a descendant of the collection
    // item helper.
    static_cast<TkxNavBarItemCollectionItemAccessibilityHelper*>(AItem)->SetCollection(
        this, static_cast<Integer>(FItemIAccessibilityHelpers.size()));
    FItemIAccessibilityHelpers.push_back(AItem);
  }
}

void TkxNavBarItemCollectionAccessibilityHelper::CheckItemIAccessibilityHelperCount() {
  // With a dead owner the count is left alone, since the panels report 0 items then and the whole
  // row would be dropped in the middle of a query.
  if (IsOwnerObjectLive()) SetItemIAccessibilityHelperCount(GetActualItemCount());
}

// The count is brought up to date before the range test, so an index is judged against the present
// layout; outside it the result is null.
TkxNavBarCustomAccessibilityHelper* TkxNavBarItemCollectionAccessibilityHelper::ItemHelper(Integer AIndex) {
  CheckItemIAccessibilityHelperCount();
  if (AIndex < 0 || AIndex >= static_cast<Integer>(FItemIAccessibilityHelpers.size())) return nullptr;
  return FItemIAccessibilityHelpers[static_cast<std::size_t>(AIndex)];
}

TgxAccessibilityHelper* TkxNavBarItemCollectionAccessibilityHelper::GetChild(Integer AIndex) {
  // Children are numbered as attached ones, then items, then the optional extra child. With 1
  // attached and 3 items, index 0 goes to the base class, 1 to 3 are the items, 4 is the extra
  // child and 5 gives null. GetChildCount must add up the same three parts.
  if (AIndex < AttachedChildCount()) return Inherited::GetChild(AIndex);
  CheckItemIAccessibilityHelperCount();
  AIndex -= AttachedChildCount();
  const Integer AItems = static_cast<Integer>(FItemIAccessibilityHelpers.size());
  if (AIndex < AItems) return FItemIAccessibilityHelpers[static_cast<std::size_t>(AIndex)];
  return AIndex == AItems ? GetExtraChild() : nullptr;
}

Integer TkxNavBarItemCollectionAccessibilityHelper::GetChildCount() {
  CheckItemIAccessibilityHelperCount();
  return AttachedChildCount() + static_cast<Integer>(FItemIAccessibilityHelpers.size()) +
         (GetExtraChild() ? 1 : 0);
}

void TkxNavBarItemCollectionItemAccessibilityHelper::SetCollection(
    TkxNavBarItemCollectionAccessibilityHelper* ACollection, Integer AIndex) {
  FCollection = ACollection;
  FItemIndex = AIndex;
}

TgxAccessibilityHelper* TkxNavBarItemCollectionItemAccessibilityHelper::GetParent() {
  return FCollection;
}

// An item takes its row's state whole, so it is invisible whenever the row is.
Cardinal TkxNavBarItemCollectionItemAccessibilityHelper::GetState(Integer) {
  return ParentState(GetParent());
}

// Enter and Space click the item in addition to the keys the base class accepts.
bool TkxNavBarItemCollectionItemAccessibilityHelper::IsClickKey(Word AKey) {
  return Inherited::IsClickKey(AKey) || AKey == VK_RETURN || AKey == VK_SPACE;
}

TgxAccessibilityHelper* TkxNavBarNavigationPanePartAccessibilityHelper::GetParent() {
  // The chevron and the collapse bar are given their panel as parent; a part without one hangs
  // directly under the nav bar's helper.
  if (FParent) return FParent;
  return OwnerObjectControl() ? OwnerObjectControl()->IAccessibilityHelper() : nullptr;
}

bool TkxNavBarNavigationPanePartAccessibilityHelper::IsClickKey(Word AKey) {
  return Inherited::IsClickKey(AKey) || AKey == VK_RETURN || AKey == VK_SPACE;
}

TkxNavBarNavigationPaneViewInfo* TkxNavBarNavigationPanePartAccessibilityHelper::PaneViewInfo() {
  if (!IsOwnerObjectLive()) return nullptr;
  // The owner may be the pane's view info itself or one of its parts, such as the overflow panel
  // for the chevron; a part leads back to its pane.
  if (auto* AInfo = dynamic_cast<TkxNavBarNavigationPaneViewInfo*>(OwnerObject())) return AInfo;
  if (auto* APart = dynamic_cast<TkxNavBarNavigationPaneCustomViewInfo*>(OwnerObject()))
    return APart->ViewInfo();
  return nullptr;
}

// ---------------------------------------------------------------------------------------------------
// The overflow panel

void TkxNavBarNavigationPaneOverflowPanelAccessibilityHelper::Destroy() {
  kxNavBarReleasePaneHelper(FSignIAccessibilityHelper);
  Inherited::Destroy();
}

TkxNavBarOverflowPanelViewInfo* TkxNavBarNavigationPaneOverflowPanelAccessibilityHelper::Panel() const {
  return IsOwnerObjectLive() ? static_cast<TkxNavBarOverflowPanelViewInfo*>(OwnerObject()) : nullptr;
}

TkxNavBarCustomAccessibilityHelper*
TkxNavBarNavigationPaneOverflowPanelAccessibilityHelper::SignIAccessibilityHelper() {
  // The chevron shares the panel's owner object, so both lose it together. The parent is set only
  // here, on creation; otherwise GetParent would answer with the nav bar and the chevron would not
  // follow the panel's visibility.
  if (!FSignIAccessibilityHelper && IsOwnerObjectLive()) {
    kxNavBarMakePaneHelper(FSignIAccessibilityHelper,
                           TkxNavBarNavigationPaneOverflowPanelSignAccessibilityHelper::StaticClass(),
                           OwnerObject(), OwnerObjectControl());
    if (FSignIAccessibilityHelper)
      static_cast<TkxNavBarNavigationPanePartAccessibilityHelper*>(FSignIAccessibilityHelper)
          ->SetParentHelper(this);
  }
  return FSignIAccessibilityHelper;
}

TgxAccessibilityHelper* TkxNavBarNavigationPaneOverflowPanelAccessibilityHelper::GetParent() {
  return OwnerObjectControl() ? OwnerObjectControl()->IAccessibilityHelper() : nullptr;
}

Cardinal TkxNavBarNavigationPaneOverflowPanelAccessibilityHelper::GetState(Integer AChildID) {
  Cardinal AResult = Inherited::GetState(AChildID);
  if (!Panel() || !Panel()->IsVisible()) AResult |= kInvisible;
  return AResult;
}

TRect TkxNavBarNavigationPaneOverflowPanelAccessibilityHelper::GetBounds() {
  return Panel() ? Panel()->Rect() : TRect();
}

Integer TkxNavBarNavigationPaneOverflowPanelAccessibilityHelper::GetActualItemCount() {
  return Panel() ? Panel()->ItemCount() : 0;
}

TClass TkxNavBarNavigationPaneOverflowPanelAccessibilityHelper::GetItemAccessibilityHelperClass() {
  return TkxNavBarNavigationPaneOverflowPanelItemAccessibilityHelper::StaticClass();
}

namespace {

// The cast relies on the row making its items with its own owner object, which for this row is the
// overflow panel's view info.
TkxNavBarOverflowPanelViewInfo* OverflowPanelOf(TObject* AOwner, bool ALive) {
  return ALive ? static_cast<TkxNavBarOverflowPanelViewInfo*>(AOwner) : nullptr;
}

} // namespace

Cardinal TkxNavBarNavigationPaneOverflowPanelItemAccessibilityHelper::GetState(Integer AChildID) {
  Cardinal AResult = Inherited::GetState(AChildID);
  TkxNavBarOverflowPanelViewInfo* P = OverflowPanelOf(OwnerObject(), IsOwnerObjectLive());
  // Icons that did not fit still have helpers but are invisible: with 5 items of which 3 are
  // placed, indexes 3 and 4 get the flag.
  if (!P || FItemIndex >= P->VisibleItemCount()) AResult |= kInvisible;
  return AResult;
}

TRect TkxNavBarNavigationPaneOverflowPanelItemAccessibilityHelper::GetBounds() {
  TkxNavBarOverflowPanelViewInfo* P = OverflowPanelOf(OwnerObject(), IsOwnerObjectLive());
  // The index is tested again because the layout's item list may have become shorter since this
  // helper was numbered.
  return P && FItemIndex < P->ItemCount() ? P->Items(FItemIndex).SelectionRect : TRect();
}

void TkxNavBarNavigationPaneOverflowPanelItemAccessibilityHelper::Click(Word AKey) {
  Inherited::Click(AKey);
  // The panel is looked up after the inherited click, so the owner and the index are tested as
  // they stand when the group is used. The nav bar then handles it like a mouse release on that
  // group.
  TkxNavBarOverflowPanelViewInfo* P = OverflowPanelOf(OwnerObject(), IsOwnerObjectLive());
  if (P && FItemIndex < P->ItemCount()) OwnerObjectControl()->DoGroupMouseUp(P->Items(FItemIndex).Group);
}

Cardinal TkxNavBarNavigationPaneOverflowPanelSignAccessibilityHelper::GetState(Integer) {
  return ParentState(GetParent());
}

TRect TkxNavBarNavigationPaneOverflowPanelSignAccessibilityHelper::GetBounds() {
  TkxNavBarNavigationPaneViewInfo* V = PaneViewInfo();
  return V ? V->OverflowPanelViewInfo()->SignRect() : TRect();
}

void TkxNavBarNavigationPaneOverflowPanelSignAccessibilityHelper::Click(Word AKey) {
  Inherited::Click(AKey);
  TkxNavBarNavigationPaneViewInfo* V = PaneViewInfo();
  if (!V) return;
  // The menu opens at the middle of the chevron in screen coordinates: Left 100 and a width of 20
  // give X 110.
  const TRect R = GetScreenBounds(0);
  V->DoShowPopupMenu(TPoint{R.Left + R.Width() / 2, R.Top + R.Height() / 2});
}

// ---------------------------------------------------------------------------------------------------
// The header sign and the active group's reflection

Cardinal TkxNavBarNavigationPaneHeaderSignAccessibilityHelper::GetState(Integer) {
  Cardinal AResult = ParentState(GetParent());
  TkxNavBarNavigationPaneViewInfo* V = PaneViewInfo();
  // The order matters: a non-null V shows that the owner is live before its control is used. When
  // collapsing is turned off or the header is hidden, the sign is both invisible and unavailable.
  if (!V || !OwnerObjectControl()->OptionsBehavior()->NavigationPane()->Collapsible() ||
      !V->IsHeaderVisible())
    AResult |= kInvisible | kUnavailable;
  return AResult;
}

TRect TkxNavBarNavigationPaneHeaderSignAccessibilityHelper::GetBounds() {
  TkxNavBarNavigationPaneViewInfo* V = PaneViewInfo();
  return V ? V->HeaderSignRect() : TRect();
}

void TkxNavBarNavigationPaneHeaderSignAccessibilityHelper::Click(Word AKey) {
  Inherited::Click(AKey);
  if (TkxNavBarNavigationPaneController* AController = PaneController(OwnerObjectControl()))
    AController->ChangeNavBarCollapseState();
}

namespace {

// The info of the active group's reflection among the pane's real group infos, else nil.
TkxNavBarGroupViewInfo* ActiveGroupReflection(TkxNavBarNavigationPaneViewInfo* V) {
  TkxCustomNavBar* ANavBar = V->NavBar();
  TkxNavBarGroup* AActive = ANavBar->ActiveGroup();
  if (!AActive || !AActive->Visible() || !ANavBar->OptionsView()->Common()->ShowGroupCaptions())
    return nullptr;
  // The search starts at the first real group, so infos before it are not taken for a reflection.
  // An active group that was moved to the overflow panel has no info here and gives null.
  for (Integer I = V->GetRealGroupStartIndex(); I < V->GroupCount(); ++I)
    if (V->Groups(I)->Group() == AActive) return V->Groups(I);
  return nullptr;
}

} // namespace

Cardinal TkxNavBarNavigationPaneActiveGroupCaptionPanelAccessibilityHelper::GetState(Integer) {
  Cardinal AResult = ParentState(GetParent());
  TkxNavBarNavigationPaneViewInfo* V = PaneViewInfo();
  // The reflection is searched for anew on each query, so a change of active group or layout shows
  // without any notification.
  if (!V || !ActiveGroupReflection(V)) AResult |= kInvisible | kUnavailable;
  return AResult;
}

TRect TkxNavBarNavigationPaneActiveGroupCaptionPanelAccessibilityHelper::GetBounds() {
  TkxNavBarNavigationPaneViewInfo* V = PaneViewInfo();
  TkxNavBarGroupViewInfo* AInfo = V ? ActiveGroupReflection(V) : nullptr;
  return AInfo ? AInfo->CaptionRect() : TRect();
}

TkxNavBarCustomAccessibilityHelper*
TkxNavBarNavigationPaneActiveGroupCaptionPanelAccessibilityHelper::GetAssociatedObject() {
  TkxNavBarNavigationPaneViewInfo* V = PaneViewInfo();
  // Only a visible reflection is tied to the active group's own caption helper.
  if (!V || !GetVisible()) return nullptr;
  TkxNavBarGroup* AActive = V->NavBar()->ActiveGroup();
  return AActive ? AActive->CaptionPanelIAccessibilityHelper() : nullptr;
}

// ---------------------------------------------------------------------------------------------------
// The collapsed strip

void TkxNavBarItemPanelAccessibilityHelper::Destroy() {
  kxNavBarReleasePaneHelper(FCollapseBarIAccessibilityHelper);
  Inherited::Destroy();
}

TkxNavBarItemPanelViewInfo* TkxNavBarItemPanelAccessibilityHelper::Panel() const {
  return IsOwnerObjectLive() ? static_cast<TkxNavBarItemPanelViewInfo*>(OwnerObject()) : nullptr;
}

TkxNavBarCustomAccessibilityHelper* TkxNavBarItemPanelAccessibilityHelper::CollapseBarIAccessibilityHelper() {
  // Works as the chevron's helper does: made once for the same owner, then put under this strip so
  // that it takes over the strip's state.
  if (!FCollapseBarIAccessibilityHelper && IsOwnerObjectLive()) {
    kxNavBarMakePaneHelper(FCollapseBarIAccessibilityHelper,
                           TkxNavBarItemPanelCollapseBarAccessibilityHelper::StaticClass(), OwnerObject(),
                           OwnerObjectControl());
    if (FCollapseBarIAccessibilityHelper)
      static_cast<TkxNavBarNavigationPanePartAccessibilityHelper*>(FCollapseBarIAccessibilityHelper)
          ->SetParentHelper(this);
  }
  return FCollapseBarIAccessibilityHelper;
}

TgxAccessibilityHelper* TkxNavBarItemPanelAccessibilityHelper::GetParent() {
  return OwnerObjectControl() ? OwnerObjectControl()->IAccessibilityHelper() : nullptr;
}

Cardinal TkxNavBarItemPanelAccessibilityHelper::GetState(Integer AChildID) {
  Cardinal AResult = Inherited::GetState(AChildID);
  // The strip exists for clients only while the pane is collapsed; expanded, the same rectangle
  // shows the active group's own layout.
  if (!Panel() || !Panel()->ViewInfo()->IsCollapsed()) AResult |= kInvisible;
  return AResult;
}

TRect TkxNavBarItemPanelAccessibilityHelper::GetBounds() {
  return Panel() ? Panel()->Rect() : TRect();
}

Integer TkxNavBarItemPanelAccessibilityHelper::GetActualItemCount() {
  return Panel() ? Panel()->ItemCount() : 0;
}

TClass TkxNavBarItemPanelAccessibilityHelper::GetItemAccessibilityHelperClass() {
  return TkxNavBarItemPanelItemAccessibilityHelper::StaticClass();
}

namespace {

TkxNavBarItemPanelViewInfo* ItemPanelOf(TObject* AOwner, bool ALive) {
  return ALive ? static_cast<TkxNavBarItemPanelViewInfo*>(AOwner) : nullptr;
}

} // namespace

TRect TkxNavBarItemPanelItemAccessibilityHelper::GetBounds() {
  TkxNavBarItemPanelViewInfo* P = ItemPanelOf(OwnerObject(), IsOwnerObjectLive());
  return P && FItemIndex < P->ItemCount() ? P->Items(FItemIndex).Rect : TRect();
}

void TkxNavBarItemPanelItemAccessibilityHelper::Click(Word AKey) {
  Inherited::Click(AKey);
  TkxNavBarItemPanelViewInfo* P = ItemPanelOf(OwnerObject(), IsOwnerObjectLive());
  TkxNavBarNavigationPaneController* AController = PaneController(OwnerObjectControl());
  // The link is read from the layout at click time and passed to the pane's controller. A dead
  // owner, another view's controller or an outdated index makes the click do nothing.
  if (P && AController && FItemIndex < P->ItemCount())
    AController->DoLinkClick(OwnerObjectControl(), P->Items(FItemIndex).ItemLink);
}

Cardinal TkxNavBarItemPanelCollapseBarAccessibilityHelper::GetState(Integer) {
  return ParentState(GetParent());
}

TRect TkxNavBarItemPanelCollapseBarAccessibilityHelper::GetBounds() {
  // The bar's owner is the item panel's view info, handed on by the strip's helper, which is what
  // makes the cast hold.
  auto* P = IsOwnerObjectLive() ? static_cast<TkxNavBarItemPanelViewInfo*>(OwnerObject()) : nullptr;
  return P ? P->CollapseBarRect() : TRect();
}

void TkxNavBarItemPanelCollapseBarAccessibilityHelper::Click(Word AKey) {
  Inherited::Click(AKey);
  // The pane's controller opens the popup, so under another view the click has no effect beyond
  // the inherited one.
  if (TkxNavBarNavigationPaneController* AController = PaneController(OwnerObjectControl()))
    AController->ShowPopupControl();
}
