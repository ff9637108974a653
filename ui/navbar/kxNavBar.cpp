/*
 * Runs a navigation bar control: it owns the groups, items, options, timers and scroll bars, and
 * leaves layout, drawing and input to a painter with its view info and controller. The painter is
 * chosen by view id from a factory and made on demand, so most methods ask HasPainter first.
 * Changes go through InvalidateAll, which marks the layout stale, and CheckViewInfo brings it up
 * to date before painting or hit testing. Mouse, drag and keyboard methods share the pressed,
 * source, hot-tracked and target fields, which are cleared when the object they point to goes.
 */
#include "ui/navbar/kxNavBar.h"

#include <algorithm>
#include <cstdlib>

#include "platform/forms/Forms.h"
#include "platform/gdi/WinGDI.h"
#include "platform/runtime/Collections.h"
#include "platform/runtime/Filer.h"
#include "platform/runtime/Finally.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/TypInfo.h"
#include "platform/window/WinUser.h"
#include "ui/foundation/gxClasses.h"
#include "ui/foundation/gxControlsTracking.h"
#include "ui/foundation/kxCore.h"
#include "ui/foundation/kxGDIPlusClasses.h"
#include "ui/navbar/kxNavBarAccessibility.h"
#include "ui/navbar/kxNavBarBaseViews.h"
#include "ui/navbar/kxNavBarConsts.h"
#include "ui/navbar/kxNavBarController.h"
#include "ui/navbar/kxNavBarCustomization.h"
#include "ui/navbar/kxNavBarCustomizationForm.h"
#include "ui/navbar/kxNavBarExplorerBarView.h"
#include "ui/navbar/kxNavBarGroupControl.h"
#include "ui/navbar/kxNavBarOffice11Views.h"
#include "ui/navbar/kxNavBarOffice12Views.h"
#include "ui/navbar/kxNavBarOfficeViews.h"
#include "ui/navbar/kxNavBarSkinViews.h"
#include "ui/navbar/kxNavBarToolBoxView.h"
#include "ui/navbar/kxNavBarViewInfo.h"
#include "ui/navbar/kxNavBarViews.h"
#include "ui/navbar/kxNavBarVistaViews.h"
#include "ui/navbar/kxNavBarXPViews.h"

void TkxNavBar::PublishProperties(TPropertyTable& T) {
  using C = TkxNavBar;
  T.Int(u"ActiveGroupIndex", &C::ActiveGroupIndex, &C::SetActiveGroupIndex).Default(-1);
  T.Object(u"OptionsBehavior", &C::OptionsBehavior);
  T.Object(u"OptionsImage", &C::OptionsImage);
  T.Object(u"OptionsStyle", &C::OptionsStyle);
  T.Object(u"OptionsView", &C::OptionsView);
  T.Object(u"LookAndFeelSchemes", &C::LookAndFeelSchemes);
  T.Int(u"View", &C::View, &C::SetView).Default(17).Stored(&C::IsViewStored);
  // Takes effect while a form is loading: SetViewReal ignores a value at other times, and a value
  // it accepts also sets View to -1.
  T.Int(u"ViewReal", &C::ViewReal, &C::SetViewReal).Stored(&C::IsViewRealStored);
  // After View and ViewReal, which make the painter its settings (a colour scheme) are read into.
  T.Object(u"ViewStyle", &C::Painter);
}

KX_BEGIN_MESSAGE_MAP(TkxCustomNavBar)
KX_MESSAGE(CM_DIALOGKEY, CMDialogKey)
KX_MESSAGE(CM_DIALOGCHAR, CMDialogChar)
KX_MESSAGE(CM_HINTSHOW, CMHintShow)
KX_MESSAGE(CM_DRAG, CMDrag)
KX_END_MESSAGE_MAP(TkxCustomNavBar)

void TkxCustomNavBar::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  SetTabStop(false);
  SetKeys(TgxKeys{kArrows});
  // The parts are made in the order later lines need them: the default styles bound further down
  // belong to FOptionsStyle, and both scroll bars must exist before a painter is made, since
  // making one updates their style.
  FOptionsStyle = New<TkxNavBarStyleOptions>(this);
  FOptionsStyle->SetOnChange([this](TObject*) { InvalidateAll(doRecreate); });
  FOptionsBehavior = New<TkxNavBarBehaviorOptions>(this);
  FOptionsView = New<TkxNavBarViewOptions>(this);
  FCustomization = New<TkxNavBarCustomization>(this);
  FOptionsImage = New<TkxNavBarImageOptions>(this);
  FOnCustomDraw = New<TkxNavBarCustomDrawEvents>(this);
  FCursors = New<TkxNavBarCursors>(this);
  SetDragCursor(crkxNavBarDrag);
  FScrollBar = New<TkxNavBarScrollBar>(this, sbVertical);
  FScrollBar->OnScroll = [this](TObject* S, TScrollCode C, Integer& P) { ScrollBarScroll(S, C, P); };
  FAnimationController = New<TkxNavBarGroupAnimationController>(this);
  // Both timers start switched off and share the interval of 300. One opens a group the pointer
  // rests on during a drag, the other repeats scrolling while a scroll button is held or hovered
  // in a drag. The handler is captured by value because the loop variable is gone when the timer
  // fires.
  for (auto [ATimer, AHandler] :
       {std::pair{&FActivateGroupTimer, &TkxCustomNavBar::ActivateGroupTimerHandler},
        std::pair{&FScrollTimer, &TkxCustomNavBar::ScrollTimerHandler}}) {
    *ATimer = New<TgxTimer>(nullptr);
    (*ATimer)->SetEnabled(false);
    (*ATimer)->SetInterval(300);
    (*ATimer)->SetOnTimer([this, Handler = AHandler](TObject*) { (this->*Handler)(); });
  }
  FLookAndFeelSchemes = New<TkxNavBarLookAndFeelSchemes>(this);
  FActiveGroupScrollBar = New<TkxNavBarGroupScrollBar>(this, sbVertical);
  FActiveGroupScrollBar->OnScroll = [this](TObject* S, TScrollCode C, Integer& P) {
    ScrollBarScroll(S, C, P);
  };
  TkxNavBarDefaultStyles* ADefaults = FOptionsStyle->DefaultStyles();
  // Each callback keeps its style's index and looks the painter up when it runs, so after a change
  // of view the same callbacks fill the styles from the new one.
  for (Integer I = 0; I < ADefaults->DefaultStyleCount(); ++I)
    ADefaults->DefaultStyles(I)->SetDefaultValuesProc([this, I](TkxNavBarBaseStyle* AStyle) {
      if (HasPainter()) FPainter->ViewInfo()->AssignDefaultStyle(I, AStyle);
    });
  FGroups = New<TkxNavBarGroups>(this, GetGroupClass());
  // Any change in the collection refreshes the layout and the customization form, then tells the
  // navigation listeners. FCustomization is tested because the groups are freed after it in
  // Destroy.
  FGroups->SetOnChange(
      [this](TObject*, TgxComponentCollectionItem* AItem, TgxComponentCollectionNotification AAction) {
        InvalidateAll(GetUpdateType(AItem, AAction));
        if (FCustomization) FCustomization->RefreshItems();
        // The loop runs over a copy, so a listener can add or remove listeners while it is being
        // told without breaking the iteration.
        for (IkxNavigationClientListener* AListener : std::vector(FNavigationClientListeners))
          AListener->ItemsChanged();
      });
  FItems = New<TkxNavBarItems>(this, GetItemClass());
  // Unlike the groups' handler, this one does not tell the navigation listeners: what they follow
  // is the groups.
  FItems->SetOnChange(
      [this](TObject*, TgxComponentCollectionItem* AItem, TgxComponentCollectionNotification AAction) {
        InvalidateAll(GetUpdateType(AItem, AAction));
        if (FCustomization) FCustomization->RefreshItems();
      });
  SetBounds(Left(), Top(), 150, 300);
  SetShowHint(true);
  // The painter is made last, through HasPainter inside the call below, when the view id and
  // everything it uses are in place. If no view is registered yet, none is made here and a later
  // HasPainter call tries again.
  FViewReal = FView;
  AssignDefaultStylesFromView(false);
}

void TkxCustomNavBar::Destroy() {
  // A running drag is ended while the objects it refers to are still alive; DoEndDrag leads to
  // DragDone, which uses the painter's controller and the timer freed below.
  if (Dragging()) EndDrag(false);
  // The drag object is shared by all nav bars and may belong to another one while pointing at this
  // one, so it is told separately.
  if (kxNavBarDragObject) kxNavBarDragObject->ObjectDestroyed(this);
  FreeAndNil(FActivateGroupTimer);
  FreeAndNil(FScrollTimer);
  // Freed before the items and groups, whose change handlers refresh it as long as the field is
  // set.
  FreeAndNil(FCustomization);
  SetFocusedAccessibleObject(nullptr);
  // The helper is reference counted and may outlive the nav bar if somebody else holds it. The
  // field is emptied first, then the helper learns that its owner is gone, and then the nav bar's
  // own reference is given up.
  if (TkxNavBarCustomAccessibilityHelper* AHelper = std::exchange(FIAccessibilityHelper, nullptr)) {
    AHelper->OwnerObjectDestroyed();
    AHelper->_Release();
  }
  FreeAndNil(FActiveGroupScrollBar);
  FreeAndNil(FScrollBar);
  FreeAndNil(FAnimationController);
  FreeAndNil(FLookAndFeelSchemes);
  FreeAndNil(FNavBarImageBeforeExpanding);
  FreeAndNil(FNavBarImageAfterExpanding);
  FreeAndNil(FItems);
  FreeAndNil(FGroups);
  FreeAndNil(FCursors);
  FreeAndNil(FOnCustomDraw);
  FreeAndNil(FOptionsImage);
  FreeAndNil(FOptionsView);
  FreeAndNil(FOptionsBehavior);
  FreeAndNil(FOptionsStyle);
  // From here on HasPainter answers false, because it makes no new painter while the control is
  // being destroyed.
  FreeAndNil(FPainter);
  Inherited::Destroy();
}

// Offers the groups, then the items, then the custom styles, each just when Root owns it.
// SetChildOrder counts on this order, so a change here needs the same change there.
void TkxCustomNavBar::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  for (Integer I = 0; I < FGroups->Count(); ++I)
    if (FGroups->Items(I)->Owner() == Root) Proc(FGroups->Items(I));
  for (Integer I = 0; I < FItems->Count(); ++I)
    if (FItems->Items(I)->Owner() == Root) Proc(FItems->Items(I));
  TkxNavBarStyleRepository* ARepository = FOptionsStyle->CustomStyleRepository();
  for (Integer I = 0; I < ARepository->Count(); ++I)
    if (ARepository->Items(I)->Owner() == Root) Proc(ARepository->Items(I));
  Inherited::GetChildren(Proc, Root);
}

// A place in the order of GetChildren becomes the index in the child's own collection.
void TkxCustomNavBar::SetChildOrder(TComponent* Child, Integer Order) {
  // Orders run through groups, items and styles in turn, so the counts of the earlier collections
  // are taken off. With 2 groups and 5 items, order 3 is item 1 (3 - 2) and order 8 is style 1 (8
  // - 2 - 5).
  auto* AItem = dynamic_cast<TkxNavBarComponentCollectionItem*>(Child);
  if (AItem && AItem->Collection() == FGroups)
    AItem->SetIndex(Order);
  else if (AItem && AItem->Collection() == FItems)
    AItem->SetIndex(Order - FGroups->Count());
  else if (AItem && AItem->Collection() == FOptionsStyle->CustomStyleRepository())
    AItem->SetIndex(Order - FGroups->Count() - FItems->Count());
  else
    Inherited::SetChildOrder(Child, Order);
}

void TkxCustomNavBar::DefineProperties(TFiler* Filer) {
  Inherited::DefineProperties(Filer);
  // Written when the pane is collapsed, as the current width is then the collapsed one and the
  // width to return to would be lost. Reading has no such condition.
  Filer->DefineProperty(
      u"OriginalWidth", [this](TReader* Reader) { FOriginalWidth = Reader->ReadInteger(); },
      [this](TWriter* Writer) { Writer->WriteInteger(FOriginalWidth); },
      FOptionsBehavior->NavigationPane()->Collapsed());
}

void TkxCustomNavBar::Notification(TComponent* AComponent, TOperation Operation) {
  Inherited::Notification(AComponent, Operation);
  // The form can be freed by someone other than the customization object, which has to hear of it
  // so as not to keep a dead pointer.
  if (Operation == opRemove && FCustomization && AComponent == FCustomization->Form())
    FCustomization->FormDestroyed();
}

TCursor TkxCustomNavBar::GetCurrentCursor(Integer X, Integer Y) {
  if (IsDesigning() || EnableDragging() || !HasPainter()) return Inherited::GetCurrentCursor(X, Y);
  // A cursor the controller asks for wins over those for hot-tracked objects.
  if (const TCursor ACursor = Controller()->GetCursor(); ACursor != crDefault) return ACursor;
  // Brings the hot-tracked fields in line with this point before they are tested below; otherwise
  // the cursor could follow the previous position.
  Controller()->UpdateHotTrack(TShiftState(), TPoint{X, Y});
  if (FHotTrackedGroup && FCursors->HotTrackedGroupCursor() != crDefault)
    return FCursors->HotTrackedGroupCursor();
  if (FHotTrackedLink && FCursors->HotTrackedLinkCursor() != crDefault)
    return FCursors->HotTrackedLinkCursor();
  return Inherited::GetCurrentCursor(X, Y);
}

void TkxCustomNavBar::CMHintShow(TMessage& Message) {
  auto* AInfo = reinterpret_cast<THintInfo*>(Message.LParam);
  bool ACanShow = false;
  if (AInfo && HasPainter()) Controller()->ShowHint(*AInfo, ACanShow);
  // The message's sense is reversed: 0 lets the hint appear and 1 holds it back. Without a painter
  // or hint data it is held back.
  Message.Result = ACanShow ? 0 : 1;
}

void TkxCustomNavBar::Loaded() {
  Inherited::Loaded();
  FGroups->Loaded();
  // The index read from the form could not be turned into a group until the groups themselves were
  // read. One that is out of range is dropped, and ActiveGroup then picks a visible group.
  if (FActiveGroupIndex >= 0 && FActiveGroupIndex < FGroups->Count())
    SetActiveGroup(FGroups->Items(FActiveGroupIndex));
  // Passing true keeps the style changes that came with the form; the other callers in this class
  // pass false.
  FOptionsStyle->DefaultStyles()->AssignDefaultValues(true);
  // A pane stored collapsed is marked as already collapsed, so the next CheckCollapseState does
  // not take it for a change and raise the collapse events.
  if (FOptionsBehavior->NavigationPane()->Collapsed()) FInternalState.Include(nbisAlreadyCollapsed);
  DoUpdateScrollBarStyle();
  InvalidateAll(doRecalc);
}

bool TkxCustomNavBar::IsCollapsed() {
  // The option alone is not enough: a view that cannot collapse shows the pane expanded even with
  // the option set.
  return FOptionsBehavior->NavigationPane()->Collapsed() && HasPainter() && ViewInfo()->CanCollapse();
}

void TkxCustomNavBar::CollapseStateChanged() {
  // Notes the width to go back to before the pane shrinks, and at least the smallest expanded
  // width: at width 150 with a minimum of 180, 180 is kept. While loading this is left out, so the
  // value read from the form survives.
  if (FOptionsBehavior->NavigationPane()->Collapsed() && !IsLoading())
    FOriginalWidth = std::max(Width(), HasPainter() ? ViewInfo()->GetNavBarMinExpandedWidth() : 0);
  if (HasPainter()) Controller()->CollapseStateChanged();
  InvalidateAll(doRecreate);
}

void TkxCustomNavBar::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  // FPainter is tested directly, not through HasPainter, so that setting bounds does not cause a
  // painter to be made.
  if (FIsBoundsCheckingLockCount == 0 && !IsLoading() && !IsDestroying() && FPainter) {
    // While the count is raised, a nested SetBounds skips this check and CheckCollapseState sets
    // no width. It drops again at the end of the block, before the inherited call applies the
    // bounds.
    ++FIsBoundsCheckingLockCount;
    auto Unlock = Finally([&] { --FIsBoundsCheckingLockCount; });
    Controller()->DoCheckBounds(AWidth);
  }
  Inherited::SetBounds(ALeft, ATop, AWidth, AHeight);
}

// Brings the control's width and the recorded state in line with the collapse option, and raises
// events when the state has really changed.
void TkxCustomNavBar::CheckCollapseState() {
  // Setting the width below resizes the control, which can lead back here; the flag makes the
  // inner call return at once.
  if (FIsCollapseStateChecking || !HasPainter()) return;
  FIsCollapseStateChecking = true;
  auto Unguard = Finally([&] { FIsCollapseStateChecking = false; });
  TkxNavBarViewInfo* AViewInfo = ViewInfo();
  // The new and the recorded state are both read before any width is set, so the choice of width
  // and of event rests on the same pair of values.
  const bool ACollapsed = IsCollapsed();
  const bool AWasCollapsed = FInternalState.Contains(nbisAlreadyCollapsed);
  if (FIsBoundsCheckingLockCount == 0) {
    if (ACollapsed)
      SetWidth(AViewInfo->GetNavBarCollapsedWidth());
    else if (AWasCollapsed) {
      // A pane read collapsed without the width it had keeps its width.
      if (FOriginalWidth > 0) SetWidth(FOriginalWidth);
    } else if (FOptionsBehavior->NavigationPane()->Collapsible() && AViewInfo->CanCollapse())
      SetWidth(std::max(Width(), AViewInfo->GetNavBarMinExpandedWidth()));
  }
  if (ACollapsed == AWasCollapsed) return;
  // The record is updated before the events, so that the state is settled by the time a handler
  // runs.
  if (ACollapsed)
    FInternalState.Include(nbisAlreadyCollapsed);
  else
    FInternalState.Exclude(nbisAlreadyCollapsed);
  if (OnCollapseStateChanged) OnCollapseStateChanged(this);
  const TNotifyEvent& AEvent = ACollapsed ? OnNavigationPaneCollapsed : OnNavigationPaneExpanded;
  if (AEvent) AEvent(this);
}

void TkxCustomNavBar::DoUpdateScrollBarStyle() {
  if (!FPainter) return;
  FScrollBar->UpdateStyle();
  FActiveGroupScrollBar->UpdateStyle();
}

Integer TkxCustomNavBar::GetScrollPosition() const {
  // A hidden scroll bar counts as position 0, whatever value it still holds. During a group
  // expansion the real position is used even if the bar is hidden, so the scrolled place is not
  // lost in between.
  return FScrollBar->Visible() || FInternalState.Contains(nbisGroupExpanding) ? FScrollBar->Position() : 0;
}

void TkxCustomNavBar::ScrollBarScroll(TObject*, TScrollCode, Integer&) {
  // The parameters are not needed: the bar holds its position and GetScrollPosition reads it from
  // there.
  InvalidateAll(doRecalc);
}

Integer TkxCustomNavBar::NavigationPaneOverflowPanelItemCount() {
  // A negative maximum means no limit, hence nothing in the overflow panel. With 7 visible groups
  // a maximum of 4 puts 3 there, and a maximum of 9 gives 0 through the outer max.
  const Integer AMax = FOptionsView->NavigationPane()->MaxVisibleGroups();
  if (IsLoading() || AMax < 0) return 0;
  return std::max(VisibleGroupCount() - AMax, 0);
}

bool TkxCustomNavBar::CanDecNavigationPaneOverflowPanelItemCount() {
  return FOptionsView->Common()->ShowGroupCaptions() && NavigationPaneOverflowPanelItemCount() > 0;
}

bool TkxCustomNavBar::CanIncNavigationPaneOverflowPanelItemCount() {
  return FOptionsView->Common()->ShowGroupCaptions() &&
         NavigationPaneOverflowPanelItemCount() < VisibleGroupCount();
}

void TkxCustomNavBar::DoDecNavigationPaneOverflowPanelItemCount() {
  TkxNavBarNavigationPaneViewOptions* AOptions = FOptionsView->NavigationPane();
  // One group fewer in the overflow panel is one more allowed outside it: with 7 visible groups a
  // maximum of 4 becomes 5, while 6 would become 7 and is stored as -1, no limit. The caller must
  // ask CanDecNavigationPaneOverflowPanelItemCount first, because starting from -1 gives 0, which
  // puts every group in the panel.
  const Integer AMax = AOptions->MaxVisibleGroups() + 1;
  AOptions->SetMaxVisibleGroups(AMax >= VisibleGroupCount() ? -1 : AMax);
}

void TkxCustomNavBar::DoIncNavigationPaneOverflowPanelItemCount() {
  TkxNavBarNavigationPaneViewOptions* AOptions = FOptionsView->NavigationPane();
  const Integer AMax = AOptions->MaxVisibleGroups(), ACount = VisibleGroupCount();
  // No limit, or a limit above the number of groups, starts from the full count: with 7 groups -1
  // becomes 6, and so does 9, while 4 becomes 3. A maximum of 0 must not come here, since it would
  // turn into -1; CanIncNavigationPaneOverflowPanelItemCount is false in that case.
  AOptions->SetMaxVisibleGroups(AMax >= 0 && AMax <= ACount ? AMax - 1 : ACount - 1);
}

Integer TkxCustomNavBar::VisibleGroupCount() const {
  Integer AResult = 0;
  for (Integer I = 0; I < FGroups->Count(); ++I)
    if (FGroups->Items(I)->Visible()) ++AResult;
  return AResult;
}

TkxNavBarGroup* TkxCustomNavBar::ActiveGroup() {
  if (FGroups->Count() == 0 || FGroups->RootGroupCount() == 0) return nullptr;
  // A hidden active group stays in the field while another is returned in its place, so it is
  // active again as soon as it is shown.
  if (FActiveGroup && FActiveGroup->Visible()) return FActiveGroup;
  for (Integer I = 0; I < FGroups->RootGroupCount(); ++I)
    if (TkxNavBarGroup* AGroup = FGroups->RootGroups(I); AGroup->Visible()) {
      // The getter may set the field: with no active group, the first visible root group is taken
      // over without the changing or changed events.
      if (!FActiveGroup) FActiveGroup = AGroup;
      return AGroup;
    }
  return nullptr;
}

void TkxCustomNavBar::SetActiveGroup(TkxNavBarGroup* Value) {
  // A nested group cannot be active itself: the call climbs through the parents and activates the
  // root group above it.
  if (Value && Value->Parent()) {
    SetActiveGroup(Value->Parent());
    return;
  }
  if (Value == FActiveGroup) return;
  // A handler of the changing event can refuse by clearing the flag, and then nothing has been
  // altered yet. The changed event comes last, when the field and the layout already reflect the
  // new group.
  bool AAllow = true;
  DoActiveGroupChanging(Value, AAllow);
  if (!AAllow) return;
  FActiveGroup = Value;
  InvalidateAll(doRecreate);
  DoActiveGroupChanged();
}

Integer TkxCustomNavBar::ActiveGroupIndex() {
  // While loading, the raw index goes back out, as the groups it refers to may not be there yet.
  // Afterwards -1 means no visible root group.
  if (ComponentState().Contains(csLoading)) return FActiveGroupIndex;
  TkxNavBarGroup* AGroup = ActiveGroup();
  return AGroup ? AGroup->Index() : -1;
}

void TkxCustomNavBar::SetActiveGroupIndex(Integer Value) {
  // While loading, the value is just kept for Loaded to apply. Later an index out of range is
  // ignored, so -1 does not clear the active group.
  if (ComponentState().Contains(csLoading))
    FActiveGroupIndex = Value;
  else if (Value >= 0 && Value < FGroups->Count())
    SetActiveGroup(FGroups->Items(Value));
}

void TkxCustomNavBar::DoActiveGroupChanging(TkxNavBarGroup* ANewGroup, bool& AAllowChange) {
  if (ComponentState().Contains(csLoading) || IsDestroying()) return;
  if (OnActiveGroupChanging) OnActiveGroupChanging(this, ANewGroup, AAllowChange);
}

void TkxCustomNavBar::DoActiveGroupChanged() {
  if (ComponentState().Contains(csLoading) || IsDestroying()) return;
  if (OnActiveGroupChanged) OnActiveGroupChanged(this);
  // Copied for the same reason as in the groups' change handler: a listener may register or
  // unregister during the loop.
  for (IkxNavigationClientListener* AListener : std::vector(FNavigationClientListeners))
    AListener->SelectionChanged();
}

void TkxCustomNavBar::SetSelectedItem(IkxNavigationItem* Value) {
  // A null value, or an item that is not a group, arrives as null and clears the active group;
  // ActiveGroup then falls back to the first visible root group.
  SetActiveGroup(dynamic_cast<TkxNavBarGroup*>(Value));
}

void TkxCustomNavBar::AddNavigationClientListener(IkxNavigationClientListener* AListener) {
  // A listener is held once, however often it is added, so a single removal is enough.
  if (std::find(FNavigationClientListeners.begin(), FNavigationClientListeners.end(), AListener) !=
      FNavigationClientListeners.end())
    return;
  FNavigationClientListeners.push_back(AListener);
  InvalidateAll(doRecreate);
}

void TkxCustomNavBar::RemoveNavigationClientListener(IkxNavigationClientListener* AListener) {
  std::erase(FNavigationClientListeners, AListener);
  InvalidateAll(doRecreate);
}

void TkxCustomNavBar::InitiateAction() {
  // Goes through the links, so an item that no group links to is passed over and one with two
  // links is updated twice.
  for (Integer I = 0; I < FGroups->Count(); ++I) {
    TkxNavBarGroup* AGroup = FGroups->Items(I);
    for (Integer J = 0; J < AGroup->LinkCount(); ++J)
      if (TkxNavBarItem* AItem = AGroup->Links(J)->Item()) AItem->InitiateActions();
  }
}

void TkxCustomNavBar::DeSelectLinks() {
  for (Integer I = 0; I < FGroups->Count(); ++I)
    FGroups->Items(I)->SetSelectedLinkIndex(-1);
}

bool TkxCustomNavBar::CanAnimateExpansion() {
  if (ComponentState().Contains(csLoading) || !FOptionsBehavior->Common()->AllowExpandAnimation() ||
      !HasPainter() || !FPainter->ViewInfo()->AllowExpandAnimation())
    return false;
  // One group that takes the rest of the space or is not aligned to the top rules out the
  // animation, which treats the groups as a single stack of bands.
  for (Integer I = 0; I < FGroups->Count(); ++I)
    if (FGroups->Items(I)->UseRestSpace() || FGroups->Items(I)->Align() != vaTop) return false;
  return true;
}

// Called when a group has been expanded or collapsed. Without animation it applies the sibling
// rule and redraws. With it, the groups area is pictured before and after the change, cut into
// bands, and each band is moved from its old place and size to its new one.
void TkxCustomNavBar::ExpandStateChanged(TkxNavBarGroup* AGroup) {
  if (!CanAnimateExpansion()) {
    // CheckSiblingGroups can close other groups, and each of those comes back here. The flag lets
    // the inner calls return, since the outer one rebuilds the layout for all of them.
    if (FInternalState.Contains(nbisGroupExpanding)) return;
    FInternalState.Include(nbisGroupExpanding);
    auto Cleanup = Finally([&] { FInternalState.Exclude(nbisGroupExpanding); });
    AGroup->CheckSiblingGroups();
    InvalidateAll(doRecreate);
    return;
  }
  TkxNavBarViewInfo* AViewInfo = FPainter->ViewInfo();
  // A group the current layout does not hold gives an empty rectangle.
  auto GroupRect = [&](TkxNavBarGroup* G) {
    TkxNavBarGroupViewInfo* AInfo = AViewInfo->GetGroupViewInfoByGroup(G);
    return AInfo ? AInfo->Rect() : TRect();
  };
  // A change already running takes the group in, ordered by top: the siblings the rule closes join it.
  if (FInternalState.Contains(nbisGroupExpanding)) {
    // The layout has not been rebuilt yet, so these are the tops from before the change. With tops
    // 40 and 200 listed, a group at 120 goes between them, and Bands relies on that order.
    const Integer ATop = GroupRect(AGroup).Top;
    auto It = std::find_if(FChangeExpandStateGroups.begin(), FChangeExpandStateGroups.end(),
                           [&](TkxNavBarGroup* G) { return GroupRect(G).Top > ATop; });
    FChangeExpandStateGroups.insert(It, AGroup);
    return;
  }
  {
    FInternalState.Include(nbisGroupExpanding);
    // Runs at the end of this block, after the animation has been started, so the last
    // InvalidateAll finds the flag cleared and the list empty.
    auto Cleanup = Finally([&] {
      FInternalState.Exclude(nbisGroupExpanding);
      FChangeExpandStateGroups.clear();
    });
    // The layout on screen is the one before the change.
    FChangeExpandStateGroups = {AGroup};
    // The list has to hold the first group before this call, as the siblings closed by it are
    // inserted into the same list.
    AGroup->CheckSiblingGroups();
    // The bands of the groups area: the listed groups' own rectangles and the stretches between them.
    auto Bands = [&]() {
      std::vector<TRect> AResult;
      if (AViewInfo->GroupCount() == 0) return AResult;
      const TRect AFirst = AViewInfo->Groups(0)->Rect();
      const Integer ALast = AViewInfo->Groups(AViewInfo->GroupCount() - 1)->Rect().Bottom;
      Integer ATop = AFirst.Top;
      for (TkxNavBarGroup* G : FChangeExpandStateGroups) {
        const TRect R = GroupRect(G);
        if (ATop < R.Top) AResult.push_back(TRect(AFirst.Left, ATop, AFirst.Right, R.Top));
        AResult.push_back(TRect(AFirst.Left, R.Top, AFirst.Right, R.Bottom));
        ATop = R.Bottom;
      }
      if (ATop < ALast) AResult.push_back(TRect(AFirst.Left, ATop, AFirst.Right, ALast));
      return AResult;
    };
    auto TopLeft = [&]() {
      return AViewInfo->GroupCount() > 0 ? AViewInfo->Groups(0)->Rect().TopLeft() : TPoint{0, 0};
    };
    // The picture, the bands and the corner from before the change must be taken ahead of
    // InvalidateAll, which discards the layout they are read from.
    RecreateExpansionImage(FNavBarImageBeforeExpanding);
    FAnimationController->ClearImages();
    const std::vector<TRect> ABefore = Bands();
    for (const TRect& R : ABefore) {
      TkxNavBarGroupAnimatedImageInfo* AInfo = FAnimationController->AddImage();
      AInfo->StartState().Size = {static_cast<Single>(R.Width()), static_cast<Single>(R.Height())};
      AInfo->StartState().Offset = {static_cast<Single>(R.Left), static_cast<Single>(R.Top)};
    }
    FNavBarGroupOffsetBeforeExpanding = TopLeft();
    InvalidateAll(doRecreate);
    // Rebuilds the layout now instead of at the next paint, so that the corner, picture and bands
    // below describe the state after the change.
    FPainter->CheckViewInfo();
    FNavBarGroupOffsetAfterExpanding = TopLeft();
    RecreateExpansionImage(FNavBarImageAfterExpanding);
    const std::vector<TRect> AAfter = Bands();
    // Bands are paired by position in the two lists; the double limit guards against lists of
    // different length.
    for (Integer I = 0; I < FAnimationController->ImageInfoCount() && I < static_cast<Integer>(AAfter.size());
         ++I) {
      TkxNavBarGroupAnimatedImageInfo* AInfo = FAnimationController->ImageInfo(I);
      const TRect R = AAfter[static_cast<std::size_t>(I)];
      AInfo->EndState().Size = {static_cast<Single>(R.Width()), static_cast<Single>(R.Height())};
      AInfo->EndState().Offset = {static_cast<Single>(R.Left), static_cast<Single>(R.Top)};
      // A band is cut from the picture in which it is taller, as the other lacks part of its
      // contents: one growing from 20 to 120 uses the later picture, one shrinking from 120 to 20
      // the earlier. Equal heights use the earlier.
      const bool AGrows = AInfo->StartState().Size.cy < AInfo->EndState().Size.cy;
      AInfo->SetImage(AGrows ? FNavBarImageAfterExpanding : FNavBarImageBeforeExpanding);
      const TPoint O = AGrows ? FNavBarGroupOffsetAfterExpanding : FNavBarGroupOffsetBeforeExpanding;
      // Turns the band's place in the control into a place in the picture, whose origin is the
      // first group's corner: with that corner at (5, 10), a band starting at 110 is found at 100.
      AInfo->SetSourceBounds(gxRectOffset(AGrows ? R : ABefore[static_cast<std::size_t>(I)], -O.X, -O.Y));
    }
    FAnimationController->Start();
  }
  InvalidateAll(doRecreate);
}

// A picture of the groups area, from the first group's top to the last one's bottom, as the nav bar
// draws it now.
void TkxCustomNavBar::RecreateExpansionImage(TBitmap*& AImage) {
  TkxNavBarViewInfo* AViewInfo = FPainter->ViewInfo();
  // The bitmap is kept between expansions and resized, and freed in Destroy.
  if (!AImage) AImage = New<TBitmap>();
  // With no groups there is no first rectangle to measure, so the picture is emptied instead of
  // keeping an older one.
  if (AViewInfo->GroupCount() == 0) {
    AImage->SetSize(0, 0);
    return;
  }
  const TRect AFirst = AViewInfo->Groups(0)->Rect();
  const Integer ABottom = AViewInfo->Groups(AViewInfo->GroupCount() - 1)->Rect().Bottom;
  AImage->SetSize(ClientWidth(), std::max(ABottom - AFirst.Top, 0));
  TCanvas* ACanvas = AImage->Canvas();
  const HDC DC = ACanvas->Handle();
  POINT AOld{};
  // Moves the window origin so that the first group's corner falls on pixel (0, 0) of the bitmap,
  // and the painter can go on drawing in the control's coordinates.
  SetWindowOrgEx(DC, AFirst.Left, AFirst.Top, &AOld);
  auto Restore = Finally([&] { SetWindowOrgEx(DC, AOld.x, AOld.y, nullptr); });
  FPainter->BeginPaint(ACanvas);
  // Scope guards run in reverse order, so painting is ended before the window origin is put back.
  auto Done = Finally([&] { FPainter->EndPaint(); });
  FPainter->Paint();
}

void TkxCustomNavBar::MultipleGroupExpansionChanged() {
  // The groups apply the new rule first, so the layout is recalculated from their final expand
  // states.
  FGroups->AllowMultipleGroupExpansionChanged();
  InvalidateAll(doRecalc);
}

void TkxCustomNavBar::GroupExtracted(TkxNavBarGroup* AGroup) {
  // These fields do not own the group, so each one that points to it is emptied before it can be
  // followed. With FActiveGroup cleared, ActiveGroup chooses another visible root group when next
  // asked.
  for (TkxNavBarGroup** AField :
       {&FActiveGroup, &FHotTrackedGroup, &FPressedGroup, &FSourceGroup, &FActiveGroupCandidate})
    if (*AField == AGroup) *AField = nullptr;
  if (kxNavBarDragObject) kxNavBarDragObject->ObjectDestroyed(AGroup);
}

void TkxCustomNavBar::LinkDestroyed(TkxNavBarItemLink* ALink) {
  // The same for a link: hot tracking, the pressed state and the drag source must not keep
  // pointing to it.
  for (TkxNavBarItemLink** AField : {&FHotTrackedLink, &FPressedLink, &FSourceLink})
    if (*AField == ALink) *AField = nullptr;
  if (kxNavBarDragObject) kxNavBarDragObject->ObjectDestroyed(ALink);
}

TkxNavBarChangeType TkxCustomNavBar::GetUpdateType(TgxComponentCollectionItem* AItem,
                                                   TgxComponentCollectionNotification AAction) {
  // A change within one item keeps the set of objects, so recalculating is enough. An addition, a
  // removal or a change reported without an item rebuilds the layout.
  return AItem && AAction == ccnChanged ? doRecalc : doRecreate;
}

void TkxCustomNavBar::EndUpdate() {
  // Nested locks end in one rebuild, at the outermost call. Calls must match the raises of the
  // count: one too many takes it to -1 and the rebuild is skipped.
  if (--FUpdateLock == 0) InvalidateAll(doRecreate);
}

void TkxCustomNavBar::AccessibleObjectOwnerObjectDestroyedNotification(
    TkxNavBarCustomAccessibilityHelper* AObject) {
  // Gives up the reference taken in SetFocusedAccessibleObject. The field is emptied before the
  // release, so code run by the release no longer finds this helper there.
  if (AObject && AObject == FFocusedAccessibleObject)
    std::exchange(FFocusedAccessibleObject, nullptr)->_Release();
}

// The common way to announce a change: the painter's layout is marked stale first, then the window
// is asked to repaint. While loading or being destroyed it does nothing, and without a window
// handle it stops after the layout.
void TkxCustomNavBar::InvalidateAll(TkxNavBarChangeType AType) {
  if (ComponentState().Contains(csLoading) || IsDestroying()) return;
  if (FPainter) {
    FPainter->InvalidateViewInfo(AType);
    FPainter->CheckDrawParamChanges();
  }
  if (!HandleAllocated()) return;
  // A rebuild can move or hide child windows, so they are invalidated along with the control.
  if (AType == doRecreate) RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
  Invalidate();
}

void TkxCustomNavBar::SetFocusedAccessibleObject(TkxNavBarCustomAccessibilityHelper* Value) {
  if (Value == FFocusedAccessibleObject) return;
  // The new reference is taken before the old one is given up, and the field is switched before
  // either helper is told, so a helper asking who has the focus gets the new answer.
  if (Value) Value->_AddRef();
  TkxNavBarCustomAccessibilityHelper* AOld = std::exchange(FFocusedAccessibleObject, Value);
  if (AOld) {
    if (AOld->IsOwnerObjectLive()) AOld->FocusedChanged(true);
    AOld->_Release();
  }
  // Telling the old helper may itself have moved the focus on. The new one is told just if it
  // still holds the focus.
  if (FFocusedAccessibleObject && FFocusedAccessibleObject == Value) Value->FocusedChanged(true);
}

// ---------------------------------------------------------------------------------------------------
// Start-up

namespace {

// The classes that forms stream.
const TClass* NavBarClasses(std::size_t& ACount) {
  // One list serves start and finish, so that the classes registered are the same ones that are
  // unregistered.
  static const TClass AClasses[] = {TkxNavBarStyleItem::StaticClass(), TkxNavBarItemLink::StaticClass(),
                                    TkxNavBarItemLinks::StaticClass(), TkxNavBarGroupControl::StaticClass(),
                                    TkxNavBarGroup::StaticClass(),     TkxNavBarItem::StaticClass(),
                                    TkxNavBarSeparator::StaticClass(), TkxNavBar::StaticClass()};
  ACount = std::size(AClasses);
  return AClasses;
}

// The graphic classes a stored style image may name, registered here unless another unit has.
std::vector<TClass>& GraphicClassesRegistered() {
  // Records the classes this unit has registered itself, so that finishing leaves alone those that
  // another unit registered.
  static std::vector<TClass> AClasses;
  return AClasses;
}

// Pairs a cursor id with its resource name; start-up loads each pair into Screen and the finish
// clears it again.
struct TCursorEntry {
  TCursor Id;
  const char16_t* ResourceName;
};
const TCursorEntry kCursors[] = {{crkxNavBarDrag, u"kxNavBarDragCursor"},
                                 {crkxNavBarDragCopy, u"kxNavBarDragCopyCursor"},
                                 {crkxNavBarLinks, u"kxNavBarLinksCursor"}};

} // namespace

// The order in the factory has an effect: an unknown view id falls back to the last entry of the
// factory's list, in SetView as well as in ViewReal.
void kxNavBarRegisterViews() {
  kxNavBarBaseViewsInitialize();
  kxNavBarOfficeViewsInitialize();
  kxNavBarExplorerBarViewsInitialize();
  kxNavBarXPViewsInitialize();
  kxNavBarVSToolBoxViewInitialize();
  kxNavBarOffice11ViewsInitialize();
  kxNavBarOffice12ViewsInitialize();
  RegisterVistaViews();
  kxNavBarSkinViewsInitialize();
}

void kxNavBarUnregisterViews() {
  // Takes the views away in the reverse of the order in which they were registered, so the base
  // views go last.
  kxNavBarSkinViewsFinalize();
  UnRegisterVistaViews();
  kxNavBarOffice12ViewsFinalize();
  kxNavBarOffice11ViewsFinalize();
  kxNavBarVSToolBoxViewFinalize();
  kxNavBarXPViewsFinalize();
  kxNavBarExplorerBarViewsFinalize();
  kxNavBarOfficeViewsFinalize();
  kxNavBarBaseViewsFinalize();
}

namespace {

void kxNavBarUnitInitialize() {
  // Without a Screen the cursors are skipped and the rest is still registered.
  if (Screen)
    for (const TCursorEntry& E : kCursors)
      Screen->SetCursors(E.Id, LoadCursorW(HInstance, E.ResourceName));
  std::size_t ACount = 0;
  const TClass* AClasses = NavBarClasses(ACount);
  for (std::size_t I = 0; I < ACount; ++I)
    RegisterClass(AClasses[I]);
  for (TClass AClass : {TBitmap::StaticClass(), TIcon::StaticClass(), TkxPNGImage::StaticClass()})
    if (!GetClass(UTF8ToString(AClass->Name))) {
      RegisterClass(AClass);
      GraphicClassesRegistered().push_back(AClass);
    }
  kxNavBarRegisterViews();
  kxNavBarCustomizationFormInitialize();
}

void kxNavBarUnitFinalize() {
  // The views go first, then the cursors and classes, undoing the start-up in the opposite order.
  kxNavBarUnregisterViews();
  if (Screen)
    for (const TCursorEntry& E : kCursors)
      Screen->SetCursors(E.Id, nullptr);
  std::size_t ACount = 0;
  const TClass* AClasses = NavBarClasses(ACount);
  for (std::size_t I = 0; I < ACount; ++I)
    UnRegisterClass(AClasses[I]);
  // The exchange empties the list, so a second finish unregisters nothing twice and a new start
  // records afresh.
  for (TClass AClass : std::exchange(GraphicClassesRegistered(), {}))
    UnRegisterClass(AClass);
}

} // namespace

void kxNavBarInitialize() {
  static bool AStarted = false;
  if (AStarted) return;
  TkxUnitsLoader* ALoader = kxUnitsLoader();
  // Without a loader the call leaves AStarted false, so it can be made again later. Once the unit
  // has been added, further calls do nothing.
  if (!ALoader) return;
  AStarted = true;
  ALoader->AddUnit(&kxNavBarUnitInitialize, &kxNavBarUnitFinalize);
}

// ---------------------------------------------------------------------------------------------------
// Views and painting

Integer TkxCustomNavBar::ViewReal() {
  TkxNavBarViewsFactory* AFactory = kxNavBarViewsFactory();
  if (!AFactory || AFactory->Count() == 0) return FViewReal;
  // An unregistered id is answered with the last one in the factory, but FViewReal itself is kept,
  // so the wanted view is used once it is registered.
  return AFactory->IsViewRegistered(FViewReal) ? FViewReal : AFactory->IDs(AFactory->Count() - 1);
}

void TkxCustomNavBar::SetView(Integer Value) {
  if (Value == FView) return;
  // Here the fallback is stored: an unknown id is replaced before it reaches FView. The value -1
  // passes through and means that the view follows the look and feel.
  TkxNavBarViewsFactory* AFactory = kxNavBarViewsFactory();
  if (Value != -1 && AFactory && AFactory->Count() > 0 && !AFactory->IsViewRegistered(Value))
    Value = AFactory->IDs(AFactory->Count() - 1);
  FView = Value;
  FViewReal = GetViewFromView();
  // With no views registered the painter is left as it is; HasPainter makes one when the factory
  // has something to offer.
  if (AFactory && AFactory->Count() > 0) SetViewStyle(CreatePainter());
}

Integer TkxCustomNavBar::GetViewFromView() {
  // With View at -1 the scheme table gives the view for the active look-and-feel style; any other
  // value is the view itself.
  return FView == -1 ? FLookAndFeelSchemes->Views(LookAndFeel()->ActiveStyle()) : FView;
}

void TkxCustomNavBar::CheckViewReal() {
  // A look-and-feel notice can come while the control is being built or taken down, when the
  // schemes that give the view do not exist.
  if (!FLookAndFeelSchemes || IsDestroying()) return;
  // The comparison is between effective views, after the fallback. If two ids end at the same
  // view, the painter is kept, and its own settings with it.
  const Integer AOld = ViewReal();
  FViewReal = GetViewFromView();
  TkxNavBarViewsFactory* AFactory = kxNavBarViewsFactory();
  if (ViewReal() != AOld && AFactory && AFactory->Count() > 0) SetViewStyle(CreatePainter());
  InvalidateAll(doRecalc);
}

void TkxCustomNavBar::LookAndFeelChanged(TgxLookAndFeel* Sender, const TgxLookAndFeelValues& AChangedValues) {
  Inherited::LookAndFeelChanged(Sender, AChangedValues);
  CheckViewReal();
}

void TkxCustomNavBar::SetViewReal(Integer Value) {
  // An effective view follows from View and the look and feel, so outside loading a value is
  // ignored. One read from a form also switches View to -1.
  if (!ComponentState().Contains(csLoading)) return;
  FViewReal = Value;
  FView = -1;
  if (TkxNavBarViewsFactory* AFactory = kxNavBarViewsFactory(); AFactory && AFactory->Count() > 0)
    SetViewStyle(CreatePainter());
}

TkxNavBarPainter* TkxCustomNavBar::CreatePainter() {
  TkxNavBarViewsFactory* AFactory = kxNavBarViewsFactory();
  const Integer AID = ViewReal();
  const Integer AIndex = AFactory ? AFactory->IndexOfID(AID) : -1;
  // ViewReal already falls back to a registered view, so this is reached when there is no factory
  // or it holds no views.
  if (AIndex < 0) throw EkxException(Format(gxGetResourceString(&skxCannotFindView), {AID}));
  return NewOf<TkxNavBarPainter>(AFactory->PainterClasses(AIndex), this);
}

void TkxCustomNavBar::SetViewStyle(TkxNavBarPainter* Value) {
  if (!Value) return;
  // Takes ownership of the new painter, which must not be the current one. The field is switched
  // before the old painter is freed, so whatever runs while it goes finds the new one.
  TkxNavBarPainter* AOld = std::exchange(FPainter, Value);
  if (AOld) AOld->Free();
  DoUpdateScrollBarStyle();
  // While loading, the styles are left to Loaded, which fills them after the whole form has been
  // read and keeps the changes stored there.
  if (!ComponentState().Contains(csLoading)) {
    AssignDefaultStylesFromView(false);
    InvalidateAll(doRecreate);
  }
}

// More than a test: it makes the painter when one can be made. False means that the control is
// being destroyed or no view is registered, and callers then do without layout and drawing.
bool TkxCustomNavBar::HasPainter() {
  if (FPainter) return true;
  if (IsDestroying()) return false;
  TkxNavBarViewsFactory* AFactory = kxNavBarViewsFactory();
  if (!AFactory || AFactory->Count() == 0) return false;
  FPainter = CreatePainter();
  DoUpdateScrollBarStyle();
  return true;
}

TkxNavBarPainter* TkxCustomNavBar::Painter() {
  // Unlike HasPainter, this does not ask whether a view is registered, so with none CreatePainter
  // throws. ViewInfo and Controller come through here, which is why callers ask HasPainter before
  // using them.
  if (!FPainter) {
    FPainter = CreatePainter();
    DoUpdateScrollBarStyle();
  }
  return FPainter;
}

TkxNavBarViewInfo* TkxCustomNavBar::ViewInfo() {
  return Painter()->ViewInfo();
}

TkxNavBarController* TkxCustomNavBar::Controller() {
  return Painter()->Controller();
}

void TkxCustomNavBar::AssignDefaultStylesFromView(bool AKeepChanges) {
  // HasPainter comes first because the style callbacks set in Create fill in nothing without a
  // painter.
  if (HasPainter()) FOptionsStyle->DefaultStyles()->AssignDefaultValues(AKeepChanges);
}

void TkxCustomNavBar::CheckFocusedAccessibleObject() {
  // The focused object may have been hidden or disabled since it took the focus; it then gives it
  // up.
  if (FFocusedAccessibleObject && !FFocusedAccessibleObject->CanFocus(false))
    FFocusedAccessibleObject->RemoveFocus();
}

TkxNavBarItemLink* TkxCustomNavBar::FocusedLink() const {
  // Null when nothing has the focus and also when the focused object is of another kind, such as a
  // group. FocusedGroup works the same way.
  return FFocusedAccessibleObject ? dynamic_cast<TkxNavBarItemLink*>(FFocusedAccessibleObject->OwnerObject())
                                  : nullptr;
}

TkxNavBarGroup* TkxCustomNavBar::FocusedGroup() const {
  return FFocusedAccessibleObject ? dynamic_cast<TkxNavBarGroup*>(FFocusedAccessibleObject->OwnerObject())
                                  : nullptr;
}

bool TkxCustomNavBar::FocusedPressed() const {
  return FFocusedAccessibleObject && FFocusedAccessibleObject->IsPressed();
}

void TkxCustomNavBar::Paint() {
  if (!HasPainter() || IsLoading()) return;
  // The layout is brought up to date first, because InvalidateAll merely marks it stale.
  FPainter->CheckViewInfo();
  FPainter->Paint();
}

void TkxCustomNavBar::Resize() {
  Inherited::Resize();
  // The view info decides whether new bounds need a recalculation or a full rebuild. Tested on
  // FPainter, so that a resize does not make a painter.
  if (FPainter) InvalidateAll(FPainter->ViewInfo()->GetBoundsUpdateType());
}

// ---------------------------------------------------------------------------------------------------
// Mouse

void TkxCustomNavBar::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  Inherited::MouseDown(Button, Shift, X, Y);
  if (!HasPainter()) return;
  // Changes since the last paint may have left the layout stale, and the hit tests below read it.
  FPainter->CheckViewInfo();
  FSourceShift = Shift;
  // Touch and pen marks are taken out, so the stored state holds keys and buttons for the later
  // tests of Ctrl and double click.
  FSourceShift.Exclude(ssTouch);
  FSourceShift.Exclude(ssPen);
  FSourcePoint = TPoint{X, Y};
  FTargetPoint = FSourcePoint;
  // The object pressed takes the keyboard focus when it can.
  TkxNavBarViewInfo* AViewInfo = FPainter->ViewInfo();
  TkxNavBarCustomAccessibilityHelper* AObject = nullptr;
  // A press on a scroll button moves no focus, even if a caption or link lies under it. Otherwise
  // a group caption is tried before a link.
  if (!AViewInfo->IsPtTopScrollButton(FSourcePoint) && !AViewInfo->IsPtBottomScrollButton(FSourcePoint)) {
    if (TkxNavBarGroup* AGroup = AViewInfo->GetGroupAtCaptionPos(FSourcePoint))
      AObject = AGroup->CaptionPanelIAccessibilityHelper();
    else if (TkxNavBarItemLink* ALink = AViewInfo->GetLinkAtSelectedPos(FSourcePoint))
      AObject = ALink->IAccessibilityHelper();
  }
  // Handling the press may destroy the group or link. The extra reference keeps its helper valid
  // until the end of the method, so it can still be asked whether its owner lives.
  if (AObject) AObject->_AddRef();
  auto Release = Finally([&] {
    if (AObject) AObject->_Release();
  });
  FPainter->Controller()->DoMouseDown(Button, Shift, FSourcePoint);
  if (AObject && AObject->IsOwnerObjectLive() && AObject->CanFocus(true)) SetFocusedAccessibleObject(AObject);
}

void TkxCustomNavBar::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  if (IsDesigning() || !HasPainter()) {
    Inherited::MouseMove(Shift, X, Y);
    return;
  }
  FPainter->CheckViewInfo();
  FTargetPoint = TPoint{X, Y};
  FPainter->InvalidateScrollButtons();
  // Dragging needs both the option and a pressed object, and a link's item has to be enabled as
  // well.
  const bool ACanDrag =
      (IsAllowDragGroup() && FPressedGroup) ||
      (IsAllowDragLink() && FPressedLink && FPressedLink->Item() && FPressedLink->Item()->Enabled());
  // A small shake of the hand is no drag: after a press at (50, 50), a move to (53, 50) is still a
  // click, while (54, 50) starts dragging.
  if (ACanDrag && !EnableDragging() &&
      (std::abs(X - FSourcePoint.X) > 3 || std::abs(Y - FSourcePoint.Y) > 3)) {
    // SourceItem reads Ctrl in this state as a drag of the item itself, so the state of the press
    // is dropped before the drag begins.
    FSourceShift = TShiftState();
    FInternalState.Include(nbisDragging);
    SetDragMode(dmAutomatic);
    BeginDrag(true);
    // Another drag of the platform runs: this one does not begin.
    if (!Dragging() && !kxNavBarDragObject) DragDone();
    return;
  }
  Inherited::MouseMove(Shift, X, Y);
  FPainter->Controller()->DoMouseMove(Shift, FTargetPoint);
}

void TkxCustomNavBar::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  // The end of a drag is dealt with in DragDone, which clears the same fields; treating it as a
  // click too would activate what was dragged.
  if (EnableDragging()) return;
  Inherited::MouseUp(Button, Shift, X, Y);
  if (!HasPainter()) return;
  FSourcePoint = TPoint{X, Y};
  FPainter->Controller()->DoMouseUp(Button, Shift, FSourcePoint);
  // A click handler may have started the destruction of the control, after which its fields are
  // left alone.
  if (IsDestroying()) return;
  FSourceShift = TShiftState();
  // Cleared after the controller has handled the release, as it may need to know what was pressed.
  FPressedGroup = nullptr;
  FSourceGroup = nullptr;
  FPressedLink = nullptr;
  FSourceLink = nullptr;
}

void TkxCustomNavBar::MouseLeave(TControl* AControl) {
  Inherited::MouseLeave(AControl);
  if (AControl != this || !FPainter) return;
  // The point (-1, -1) lies outside the client area, so the hot tracking updated from it finds
  // nothing under the pointer.
  FTargetPoint = TPoint{-1, -1};
  FPainter->Controller()->UpdateHotTrack(TShiftState(), FTargetPoint);
  FPainter->Controller()->DoMouseLeave();
  InvalidateAll(doRecalc);
}

bool TkxCustomNavBar::DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) {
  if (!HasPainter()) return Inherited::DoMouseWheel(Shift, WheelDelta, MousePos);
  FPainter->CheckViewInfo();
  // The controller has the first say; a wheel turn it does not use goes on to the inherited
  // handling.
  if (FPainter->Controller()->DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
  return Inherited::DoMouseWheel(Shift, WheelDelta, MousePos);
}

void TkxCustomNavBar::DoGroupMouseDown(TkxNavBarGroup* AGroup) {
  // In the designer a single press selects the group there and goes no further. A double click
  // passes on, so a group can also be opened at design time; DoGroupMouseUp makes the same
  // distinction.
  if (IsDesigning() && !FSourceShift.Contains(ssDouble)) {
    if (FDesignHelper) FDesignHelper->SelectObject(Owner(), AGroup);
    return;
  }
  FSourceGroup = AGroup;
  FPressedGroup = AGroup;
  if (OnGroupPress) OnGroupPress(this, AGroup);
  InvalidateAll(doRecalc);
}

void TkxCustomNavBar::DoGroupMouseUp(TkxNavBarGroup* AGroup) {
  if (IsDesigning() && !FSourceShift.Contains(ssDouble)) return;
  FSourceGroup = nullptr;
  FPressedGroup = nullptr;
  // The group's own handler takes the place of the nav bar's event; the two are not both called.
  // The group is activated or toggled after the handler has run.
  if (AGroup->OnClick)
    AGroup->OnClick(AGroup);
  else if (OnGroupClick)
    OnGroupClick(this, AGroup);
  if (HasPainter()) FPainter->ViewInfo()->DoGroupActiveToggle(AGroup);
  InvalidateAll(doRecalc);
}

void TkxCustomNavBar::DoGroupHotTrack(TkxNavBarGroup* AGroup) {
  FHotTrackedGroup = AGroup;
  InvalidateAll(doRecalc);
  if (OnGroupHotTrack) OnGroupHotTrack(this, AGroup);
}

void TkxCustomNavBar::DoLinkMouseDown(TkxNavBarItemLink* ALink) {
  if (IsDesigning()) {
    if (FDesignHelper) FDesignHelper->SelectObject(Owner(), ALink->Item());
    return;
  }
  FSourceLink = ALink;
  // FSourceLink is set for any link, FPressedLink just for one that can be selected, so an
  // unselectable link neither looks pressed nor starts a drag.
  if (ALink->CanSelect()) {
    FPressedLink = ALink;
    if (HasPainter()) FPainter->Controller()->DoLinkPress(this, ALink);
  }
  InvalidateAll(doRecalc);
}

void TkxCustomNavBar::DoLinkMouseUp(TkxNavBarItemLink* ALink) {
  FSourceLink = nullptr;
  if (ALink->CanSelect() && HasPainter()) FPainter->Controller()->DoLinkClick(this, ALink);
  // The click may lead to the control's destruction. FPressedLink stays set until after the click,
  // so the controller can still see it.
  if (IsDestroying()) return;
  FPressedLink = nullptr;
  InvalidateAll(doRecalc);
}

void TkxCustomNavBar::DoLinkHotTrack(TkxNavBarItemLink* ALink) {
  FHotTrackedLink = ALink;
  InvalidateAll(doRecalc);
  if (HasPainter()) FPainter->Controller()->DoLinkHotTrack(this, ALink);
}

void TkxCustomNavBar::DoTopScrollButtonDown() {
  if (!HasPainter() || FPainter->ViewInfo()->TopScrollButtonState().Contains(sDisabled)) return;
  FScrollButtonUpIsDown = true;
  // The first step is taken at once, and the timer repeats it while the button is held. The
  // designer is told of a modification just when the scroll really moved.
  FScrollTimer->SetEnabled(true);
  if (FPainter->Controller()->DoScrollUp()) DesignerModified();
  FPainter->InvalidateScrollButtons();
}

void TkxCustomNavBar::DoTopScrollButtonUp() {
  FScrollButtonUpIsDown = false;
  FScrollTimer->SetEnabled(false);
  InvalidateAll(doRecalc);
}

void TkxCustomNavBar::DoBottomScrollButtonDown() {
  if (!HasPainter() || FPainter->ViewInfo()->BottomScrollButtonState().Contains(sDisabled)) return;
  FScrollButtonDownIsDown = true;
  FScrollTimer->SetEnabled(true);
  if (FPainter->Controller()->DoScrollDown()) DesignerModified();
  FPainter->InvalidateScrollButtons();
}

void TkxCustomNavBar::DoBottomScrollButtonUp() {
  FScrollButtonDownIsDown = false;
  FScrollTimer->SetEnabled(false);
  InvalidateAll(doRecalc);
}

// Repeats scrolling for a held button and also for a drag resting on one, where
// CheckDragDropAccept starts the timer without a press.
void TkxCustomNavBar::ScrollTimerHandler() {
  TkxNavBarViewInfo* V = HasPainter() ? FPainter->ViewInfo() : nullptr;
  TkxNavBarGroup* AGroup = ActiveGroup();
  // Both states are worked out anew from FTargetPoint at each tick, so scrolling stops when the
  // pointer leaves the button or the button becomes disabled. From link 3 a tick goes to 2 or to
  // 4.
  FScrollButtonUpIsDown = V && V->IsTopScrollButtonVisible() && V->IsPtTopScrollButton(FTargetPoint) &&
                          !V->TopScrollButtonState().Contains(sDisabled);
  FScrollButtonDownIsDown = V && V->IsBottomScrollButtonVisible() &&
                            V->IsPtBottomScrollButton(FTargetPoint) &&
                            !V->BottomScrollButtonState().Contains(sDisabled);
  if (AGroup && FScrollButtonUpIsDown)
    AGroup->SetTopVisibleLinkIndex(AGroup->TopVisibleLinkIndex() - 1);
  else if (AGroup && FScrollButtonDownIsDown)
    AGroup->SetTopVisibleLinkIndex(AGroup->TopVisibleLinkIndex() + 1);
  else
    FScrollTimer->SetEnabled(false);
}

void TkxCustomNavBar::ActivateGroupTimerHandler() {
  // Fires once per wait. The group is activated if the pointer is still on the caption of the
  // group the wait was started for.
  FActivateGroupTimer->SetEnabled(false);
  if (!HasPainter()) return;
  TkxNavBarGroup* AGroup = FPainter->ViewInfo()->GetGroupAtCaptionPos(FTargetPoint);
  if (AGroup && AGroup == FActiveGroupCandidate) FPainter->ViewInfo()->DoGroupActivate(AGroup);
}

// ---------------------------------------------------------------------------------------------------
// Drag and drop

TkxNavBarItem* TkxCustomNavBar::SourceItem() const {
  // During a drag the shared object decides, and its answer may be null. Before that, a link
  // pressed with Ctrl stands for its item, so that the item is dragged and not the link.
  if (kxNavBarDragObject) return kxNavBarDragObject->SourceItem();
  if (FSourceItem) return FSourceItem;
  if (FSourceLink && FSourceShift.Contains(ssCtrl)) return FSourceLink->Item();
  return nullptr;
}

// Dragging and dropping have separate flags, for links as for groups, so links may for instance be
// allowed to start a drag that this bar does not accept.
bool TkxCustomNavBar::IsAllowDragLink() const {
  return FOptionsBehavior->Common()->DragDropFlags().Contains(fAllowDragLink);
}
bool TkxCustomNavBar::IsAllowDropLink() const {
  return FOptionsBehavior->Common()->DragDropFlags().Contains(fAllowDropLink);
}
bool TkxCustomNavBar::IsAllowDragGroup() const {
  return FOptionsBehavior->Common()->DragDropFlags().Contains(fAllowDragGroup);
}
bool TkxCustomNavBar::IsAllowDropGroup() const {
  return FOptionsBehavior->Common()->DragDropFlags().Contains(fAllowDropGroup);
}

void TkxCustomNavBar::DoStartDrag(TDragObject*& DragObject) {
  // A shared object that already exists is kept, so a drag set up elsewhere does not lose its
  // source.
  if (!kxNavBarDragObject)
    kxNavBarDragObject = New<TkxNavBarDragObject>(this, DragObject, FSourceGroup, FSourceLink, nullptr);
  FDragObject = New<TkxNavBarDragControlObject>(this);
  // The platform gets the nav bar's own control object, kept in FDragObject for DragDone to free.
  DragObject = FDragObject;
  FHotTrackedLink = nullptr;
  FHotTrackedGroup = nullptr;
  Inherited::DoStartDrag(DragObject);
}

void TkxCustomNavBar::DoEndDrag(TObject* Target, Integer X, Integer Y) {
  Inherited::DoEndDrag(Target, X, Y);
  // Comes after the inherited part, because it frees the drag objects and forgets the source.
  DragDone();
}

void TkxCustomNavBar::DragOver(TObject* Source, Integer X, Integer Y, TDragState State, bool& Accept) {
  Accept = false;
  FTargetPoint = TPoint{X, Y};
  FScrollButtonUpIsDown = false;
  FScrollButtonDownIsDown = false;
  // Once a drag is under way the source is no longer drawn as pressed; the redraw is asked for on
  // the first move and not repeated.
  if (FPressedGroup || FPressedLink) {
    FPressedGroup = nullptr;
    FPressedLink = nullptr;
    InvalidateAll(doRedraw);
  }
  if (HasPainter()) {
    FPainter->CheckViewInfo();
    FPainter->InvalidateScrollButtons();
  }
  if (kxNavBarDragObject && HasPainter()) {
    kxNavBarDragObject->SetTargetObject(this);
    // The targets are worked out from FTargetPoint, so the point has to be stored and the layout
    // checked before this call.
    kxNavBarDragObject->UpdateTargets();
    // An item comes before a link and a link before a group, the same order as in DoDragDrop, so
    // what is accepted here is what gets dropped.
    if (TkxNavBarItem* AItem = SourceItem(); AItem && IsAllowDropLink())
      Accept = DoItemDragOver(AItem);
    else if (TkxNavBarItemLink* ALink = SourceLink(); ALink && IsAllowDropLink())
      Accept = DoLinkDragOver(ALink);
    else if (TkxNavBarGroup* AGroup = SourceGroup(); AGroup && IsAllowDropGroup())
      Accept = DoGroupDragOver(AGroup);
    // A drag that started in another nav bar is refused, whatever the tests above said.
    Accept = Accept && kxNavBarDragObject->NavBar() == this;
  }
  // The platform's answer would replace the nav bar's: its handler is asked here instead.
  if (OnDragOver) OnDragOver(this, Source, X, Y, State, Accept);
  // A leave notice may come while the pointer is still over this control. The target and hot
  // tracking are cleared when the pointer has really gone.
  if (State == dsDragLeave && !(Mouse && FindDragTarget(Mouse->CursorPos(), false) == this)) {
    FTargetPoint = TPoint{-1, -1};
    if (kxNavBarDragObject) {
      kxNavBarDragObject->UpdateTargets();
      if (kxNavBarDragObject->TargetObject() == this) kxNavBarDragObject->SetTargetObject(nullptr);
    }
    FHotTrackedGroup = nullptr;
    FHotTrackedLink = nullptr;
    InvalidateAll(doRecalc);
  }
}

bool TkxCustomNavBar::CheckDragDropAccept() {
  TkxNavBarViewInfo* V = FPainter->ViewInfo();
  // Accepting over a scroll button is what lets a drag reach links outside the visible part: the
  // timer scrolls while the pointer rests there. FPainter is used untested, so the caller must
  // have made sure of it.
  if ((V->IsTopScrollButtonVisible() && V->IsPtTopScrollButton(FTargetPoint)) ||
      (V->IsBottomScrollButtonVisible() && V->IsPtBottomScrollButton(FTargetPoint))) {
    FScrollTimer->SetEnabled(true);
    return true;
  }
  const bool AResult = IsTargetValid();
  TkxNavBarGroup* AGroup = V->GetGroupAtCaptionPos(FTargetPoint);
  if (AGroup && AGroup == TargetGroup()) {
    // Switching the timer off and on starts its wait over, so a group opens after the pointer has
    // rested on its caption, not while it passes across.
    FActiveGroupCandidate = AGroup;
    FActivateGroupTimer->SetEnabled(false);
    FActivateGroupTimer->SetEnabled(true);
  } else
    FActivateGroupTimer->SetEnabled(false);
  InvalidateAll(doRedraw);
  return AResult;
}

void TkxCustomNavBar::CMDrag(TMessage& Message) {
  // A drop comes at the point of the move before it, where the target was worked out.
  if (static_cast<TDragMessage>(Message.WParam) == dmDragDrop) DragDrop(FTargetPoint.X, FTargetPoint.Y);
  Inherited::CMDrag(Message);
}

void TkxCustomNavBar::DragDrop(Integer X, Integer Y) {
  FPressedGroup = nullptr;
  FPressedLink = nullptr;
  FTargetPoint = TPoint{X, Y};
  if (HasPainter()) {
    // After the drop the hot tracking shows the object under the pointer, since DoStartDrag had
    // cleared it.
    FHotTrackedLink = FPainter->ViewInfo()->GetLinkAtSelectedPos(FTargetPoint);
    FHotTrackedGroup = FPainter->ViewInfo()->GetGroupAtCaptionPos(FTargetPoint);
  }
  if (kxNavBarDragObject && IsTargetValid() && kxNavBarDragObject->NavBar() == this) DoDragDrop();
}

// With ACheckFlags false the drop is made even if the behaviour options forbid it. The first kind
// of source found settles the matter: a forbidden item is not tried as a link or group.
void TkxCustomNavBar::DoDragDrop(bool ACheckFlags) {
  if (TkxNavBarItem* AItem = SourceItem()) {
    if (!ACheckFlags || IsAllowDropLink()) DoItemDragDrop(AItem);
  } else if (TkxNavBarItemLink* ALink = SourceLink()) {
    if (!ACheckFlags || IsAllowDropLink()) DoLinkDragDrop(ALink);
  } else if (TkxNavBarGroup* AGroup = SourceGroup()) {
    if (!ACheckFlags || IsAllowDropGroup()) DoGroupDragDrop(AGroup);
  }
}

void TkxCustomNavBar::DoItemDragDrop(TkxNavBarItem* AItem) {
  TkxNavBarGroup* AGroup = TargetGroup();
  if (!AGroup || !IsTargetValid()) return;
  // Makes a new link to the item; the item itself and its other links are not touched.
  AGroup->InsertLink(AItem, TargetPosition());
  DesignerModified();
}

// The target position counts the moved link or group at its old place: a move down within one parent
// is shifted back by one, here and nowhere else.
void TkxCustomNavBar::DoLinkDragDrop(TkxNavBarItemLink* ALink) {
  TkxNavBarGroup* AGroup = TargetGroup();
  if (!AGroup || !IsTargetValid()) return;
  Integer P = TargetPosition();
  TkxNavBarGroup* AOldGroup = ALink->Group();
  // A link at position 1 dropped at 4 ends at 3, as its old place closes up; one moved from 4 to 1
  // keeps 1, and so does a link from another group.
  if (AOldGroup == AGroup && ALink->Position() < P) --P;
  if (AOldGroup == AGroup)
    AGroup->MoveLink(ALink, P);
  else {
    // The old group's selection is kept as an index, which could point to a neighbour once the
    // link is gone. The item is read from the link and inserted before the link is removed.
    AOldGroup->SetSelectedLinkIndex(-1);
    AGroup->InsertLink(ALink->Item(), P);
    AOldGroup->RemoveLink(ALink);
  }
  DesignerModified();
}

void TkxCustomNavBar::DoGroupDragDrop(TkxNavBarGroup* AGroup) {
  if (!IsTargetValid()) return;
  Integer P = TargetPosition();
  // A root group has no parent, so a null target group compares equal to it and means a place
  // among the root groups. A root group moved from 0 to 2 ends at 1.
  if (AGroup->Parent() == TargetGroup() && AGroup->Position() < P) --P;
  AGroup->MoveTo(TargetGroup(), P);
  DesignerModified();
}

// Ends every drag, also one that did not get going in MouseMove, so each step copes with missing
// objects. The shared drag object is freed by the nav bar that started the drag.
void TkxCustomNavBar::DragDone() {
  if (kxNavBarDragObject && kxNavBarDragObject->NavBar() == this) FreeAndNil(kxNavBarDragObject);
  // The platform's object ends the drag from its own Finished, which reads nothing of it afterwards.
  FreeAndNil(FDragObject);
  if (FActivateGroupTimer) FActivateGroupTimer->SetEnabled(false);
  FInternalState.Exclude(nbisDragging);
  // Undoes the automatic mode set in MouseMove, so the next press is an ordinary click again.
  SetDragMode(dmManual);
  FSourceGroup = nullptr;
  FSourceLink = nullptr;
  FSourceItem = nullptr;
  FPressedGroup = nullptr;
  FPressedLink = nullptr;
  if (FPainter && !IsDestroying())
    FPainter->Controller()->UpdateHotTrack(TShiftState(),
                                           HandleAllocated() ? GetMouseCursorClientPos() : FTargetPoint);
  InvalidateAll(doRecalc);
}

bool TkxCustomNavBar::DesignerIsSelected(TPersistent* AObject) {
  return FDesignHelper && FDesignHelper->IsObjectSelected(Owner(), AObject);
}

void TkxCustomNavBar::DesignerModified() {
  // Does nothing at run time or without a designer, so the drag and scroll code can call it
  // freely.
  if (FDesignHelper && IsDesigning()) FDesignHelper->Modified();
}

// ---------------------------------------------------------------------------------------------------
// Keyboard

TClass TkxCustomNavBar::GetAccessibilityHelperClass() {
  return TkxNavBarAccessibilityHelper::StaticClass();
}

TkxNavBarCustomAccessibilityHelper* TkxCustomNavBar::IAccessibilityHelper() {
  // Made at the first request, with one reference held by the nav bar until Destroy. During
  // destruction no new one is made, so the result can then be null.
  if (!FIAccessibilityHelper && !IsDestroying()) {
    FIAccessibilityHelper =
        NewOf<TkxNavBarCustomAccessibilityHelper>(GetAccessibilityHelperClass(), this, this);
    FIAccessibilityHelper->_AddRef();
  }
  return FIAccessibilityHelper;
}

bool TkxCustomNavBar::CanFocus() {
  // Create switches the tab stop off, so the nav bar takes no keyboard focus until it is turned
  // on.
  return TabStop() && Inherited::CanFocus();
}

void TkxCustomNavBar::KeyDown(Word& Key, TShiftState Shift) {
  // Marks that the key went down here. KeyUp ignores a release without this mark, such as that of
  // a key pressed while another control had the focus.
  FInternalState.Include(nbisKeyDowned);
  Inherited::KeyDown(Key, Shift);
  if (!HasPainter()) return;
  FPainter->CheckViewInfo();
  TgxDirection ADirection = dirNone;
  switch (Key) {
  case VK_LEFT:
    ADirection = dirLeft;
    break;
  case VK_UP:
    ADirection = dirUp;
    break;
  case VK_RIGHT:
    ADirection = dirRight;
    break;
  case VK_DOWN:
    ADirection = dirDown;
    break;
  default:
    // Keys other than the arrows belong to the focused object; without one they have no effect
    // here.
    if (FFocusedAccessibleObject) FFocusedAccessibleObject->KeyDown(Key);
    return;
  }
  // With nothing focused, any arrow enters the nav bar as if moving down from the bar itself. If
  // there is no next object, the focus stays where it is.
  IkxNavBarAccessibilityHelper* ANext = FFocusedAccessibleObject
                                            ? FFocusedAccessibleObject->GetNextObjectForNavigation(ADirection)
                                            : IAccessibilityHelper()->GetNextObjectForNavigation(dirDown);
  if (ANext) SetFocusedAccessibleObject(ANext->GetNavBarHelper());
}

void TkxCustomNavBar::KeyPress(Char& Key) {
  Inherited::KeyPress(Key);
  if (FFocusedAccessibleObject) {
    // The helper works on a WideChar copy, and copying it back lets the helper change or swallow
    // the character.
    WideChar AKey = Key;
    FFocusedAccessibleObject->KeyPress(AKey);
    Key = AKey;
  }
}

void TkxCustomNavBar::KeyUp(Word& Key, TShiftState Shift) {
  Inherited::KeyUp(Key, Shift);
  if (!FInternalState.Contains(nbisKeyDowned)) return;
  FInternalState.Exclude(nbisKeyDowned);
  // Enter is left out because CMDialogKey has already passed it on as a release; otherwise the
  // object would be activated twice.
  if (Key != VK_RETURN && FFocusedAccessibleObject) FFocusedAccessibleObject->KeyUp(Key);
  // The key may have run a handler that destroys the control, so it is cleared and nothing further
  // acts on it.
  if (IsDestroying()) Key = 0;
}

void TkxCustomNavBar::DoEnter() {
  Inherited::DoEnter();
  // DoExit leaves the focused object in its field, so returning to the nav bar finds the same one.
  // The first object is looked for just when there is none.
  if (FFocusedAccessibleObject || !HasPainter()) return;
  FPainter->CheckViewInfo();
  if (IkxNavBarAccessibilityHelper* AFirst = IAccessibilityHelper()->GetNextObjectForNavigation(dirNone))
    SetFocusedAccessibleObject(AFirst->GetNavBarHelper());
}

void TkxCustomNavBar::DoExit() {
  Inherited::DoExit();
  // The object is told that it no longer shows the focus, but it is not forgotten.
  if (FFocusedAccessibleObject) FFocusedAccessibleObject->FocusedChanged(false);
}

void TkxCustomNavBar::CMDialogKey(TMessage& Message) {
  // Plain Enter activates the focused object and is reported as handled, so it does not press the
  // form's default button. With Shift, Ctrl or Alt it goes the usual way.
  if (Message.WParam == VK_RETURN && Focused() && FFocusedAccessibleObject &&
      KeyDataToShiftState(static_cast<LongInt>(Message.LParam)).Empty()) {
    Word AKey = VK_RETURN;
    FFocusedAccessibleObject->KeyUp(AKey);
    Message.Result = 1;
    return;
  }
  InheritedMessage(StaticClass(), Message);
}

void TkxCustomNavBar::CMDialogChar(TMessage& Message) {
  // The accelerators work just where the nav bar could take the focus, and that includes its tab
  // stop being on.
  if (CanFocus() && HasPainter()) {
    FPainter->CheckViewInfo();
    const WideChar AKey = static_cast<WideChar>(Message.WParam);
    if (TkxNavBarGroupViewInfo* AGroup = FPainter->ViewInfo()->FindGroupWithAccel(AKey)) {
      // Takes the same path as a mouse release on the caption, so the click events and the toggle
      // follow. Groups are tried before links, so a group wins a shared letter.
      DoGroupMouseUp(AGroup->Group());
      Message.Result = 1;
      return;
    }
    // A matching link that cannot be selected is not used, and the character goes on to the
    // inherited handling.
    if (TkxNavBarLinkViewInfo* ALink = FPainter->ViewInfo()->FindLinkWithAccel(AKey);
        ALink && ALink->Link()->CanSelect()) {
      DoLinkMouseUp(ALink->Link());
      Message.Result = 1;
      return;
    }
  }
  InheritedMessage(StaticClass(), Message);
}
