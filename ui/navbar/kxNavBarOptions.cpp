/*
 * Holds the nav bar's option objects and turns a change to one of them into the reaction it needs
 * from the nav bar. Most setters follow one path: return if the value is unchanged, store it, then
 * call the nav bar stored in Create, with doRedraw, doRecalc or doRecreate naming the kind of
 * refresh. Two composite objects own the behaviour and view groups and pass Create, Destroy and
 * Assign on to them. Some objects keep no value of their own: the side bar options read and write
 * the common ones, and two of the cursors belong to the control. Each PublishProperties lists
 * names, accessors and defaults for the property table.
 */
#include "ui/navbar/kxNavBarOptions.h"

#include <algorithm>

#include "platform/runtime/TypInfo.h"
#include "ui/navbar/kxNavBar.h"
#include "ui/navbar/kxNavBarViewInfo.h"

namespace {

// Entry n names the flag with ordinal n in TkxNavBarDragDropFlag, so the order here must follow
// the enum.
const char16_t* const kDragDropFlagNames[] = {u"fAllowDragLink", u"fAllowDropLink", u"fAllowDragGroup",
                                              u"fAllowDropGroup"};

} // namespace

// Must run with a real nav bar before a setter that reports a change is used, since those setters
// call through NavBar() without a null test.
void TkxNavBarPersistent::Create(TkxCustomNavBar* ANavBar) {
  Inherited::Create();
  FNavBar = ANavBar;
}

TPersistent* TkxNavBarPersistent::GetOwner() const {
  return FNavBar;
}

// The defaults repeat the field initialisers in the header. Change both together, or a fresh
// object will differ from its declared default.
void TkxNavBarCommonBehaviorOptions::PublishProperties(TPropertyTable& T) {
  using C = TkxNavBarCommonBehaviorOptions;
  T.Bool(u"AllowChildGroups", &C::AllowChildGroups, &C::SetAllowChildGroups).Default(false);
  T.Bool(u"AllowExpandAnimation", &C::AllowExpandAnimation, &C::SetAllowExpandAnimation).Default(false);
  T.Bool(u"AllowMultipleGroupExpansion", &C::AllowMultipleGroupExpansion, &C::SetAllowMultipleGroupExpansion)
      .Default(true);
  T.Bool(u"AllowSelectLinks", &C::AllowSelectLinks, &C::SetAllowSelectLinks).Default(false);
  // The set's default is given as a bit mask with one bit per flag ordinal: 1 + 2 + 4 + 8 = 15, so
  // all four flags are on, as in the field's initialiser.
  T.Set(u"DragDropFlags", &C::DragDropFlags, &C::SetDragDropFlags, kDragDropFlagNames)
      .Default(static_cast<Int64>(15));
  T.Bool(u"EachGroupHasSelectedLink", &C::EachGroupHasSelectedLink, &C::SetEachGroupHasSelectedLink)
      .Default(false);
  T.Bool(u"ShowGroupsHint", &C::ShowGroupsHint, &C::SetShowGroupsHint).Default(false);
  T.Bool(u"ShowLinksHint", &C::ShowLinksHint, &C::SetShowLinksHint).Default(false);
}

// Options whose change the nav bar must hear about go through their setters. The others are
// written straight to the fields, because their setters do nothing more. A source of another
// class, or null, fails the cast and goes to the inherited Assign.
void TkxNavBarCommonBehaviorOptions::Assign(TPersistent* Source) {
  auto* AOptions = dynamic_cast<TkxNavBarCommonBehaviorOptions*>(Source);
  if (!AOptions) {
    Inherited::Assign(Source);
    return;
  }
  SetAllowChildGroups(AOptions->AllowChildGroups());
  FAllowExpandAnimation = AOptions->AllowExpandAnimation();
  SetAllowMultipleGroupExpansion(AOptions->AllowMultipleGroupExpansion());
  SetAllowSelectLinks(AOptions->AllowSelectLinks());
  FDragDropFlags = AOptions->DragDropFlags();
  SetEachGroupHasSelectedLink(AOptions->EachGroupHasSelectedLink());
  FShowGroupsHint = AOptions->ShowGroupsHint();
  FShowLinksHint = AOptions->ShowLinksHint();
}

// The new value is stored before the nav bar is called, so whatever runs in answer already reads
// it. The same order is kept in the other setters that notify.
void TkxNavBarCommonBehaviorOptions::SetAllowChildGroups(bool Value) {
  if (FAllowChildGroups == Value) return;
  FAllowChildGroups = Value;
  if (Value)
    NavBar()->InvalidateAll(doRecreate);
  else
    NavBar()->Groups()->StructureChanged();
}

void TkxNavBarCommonBehaviorOptions::SetAllowMultipleGroupExpansion(bool Value) {
  if (FAllowMultipleGroupExpansion == Value) return;
  FAllowMultipleGroupExpansion = Value;
  NavBar()->MultipleGroupExpansionChanged();
}

// Switching off clears the selection before the redraw is requested, so no link is painted as
// selected after the option is gone. Switching on leaves the selection as it is.
void TkxNavBarCommonBehaviorOptions::SetAllowSelectLinks(bool Value) {
  if (FAllowSelectLinks == Value) return;
  FAllowSelectLinks = Value;
  if (!Value) NavBar()->DeSelectLinks();
  NavBar()->InvalidateAll(doRedraw);
}

// As with AllowSelectLinks, switching off drops the selected links first. Switching on selects
// nothing by itself; it requests a redraw.
void TkxNavBarCommonBehaviorOptions::SetEachGroupHasSelectedLink(bool Value) {
  if (FEachGroupHasSelectedLink == Value) return;
  FEachGroupHasSelectedLink = Value;
  if (!Value) NavBar()->DeSelectLinks();
  NavBar()->InvalidateAll(doRedraw);
}

void TkxNavBarNavigationPaneBehaviorOptions::PublishProperties(TPropertyTable& T) {
  using C = TkxNavBarNavigationPaneBehaviorOptions;
  T.Bool(u"AdjustWidthByPopup", &C::AdjustWidthByPopup, &C::SetAdjustWidthByPopup).Default(false);
  T.Bool(u"AllowCustomizing", &C::AllowCustomizing, &C::SetAllowCustomizing).Default(true);
  T.Bool(u"Collapsible", &C::Collapsible, &C::SetCollapsible).Default(false);
  T.Bool(u"Collapsed", &C::Collapsed, &C::SetCollapsed).Default(false);
  T.Bool(u"ShowOverflowPanelHints", &C::ShowOverflowPanelHints, &C::SetShowOverflowPanelHints).Default(true);
}

// Collapsed goes before Collapsible, so that a collapsed pane is taken whole.
void TkxNavBarNavigationPaneBehaviorOptions::Assign(TPersistent* Source) {
  auto* AOptions = dynamic_cast<TkxNavBarNavigationPaneBehaviorOptions*>(Source);
  if (!AOptions) {
    Inherited::Assign(Source);
    return;
  }
  // These options have setters that just store, so they are copied directly. The two collapse
  // options use their setters, which test the value and tell the nav bar.
  FAdjustWidthByPopup = AOptions->AdjustWidthByPopup();
  FAllowCustomizing = AOptions->AllowCustomizing();
  SetCollapsed(AOptions->Collapsed());
  SetCollapsible(AOptions->Collapsible());
  FShowOverflowPanelHints = AOptions->ShowOverflowPanelHints();
}

// Outside loading this also decides Collapsed again. With a least expanded width of 120, a nav bar
// 100 wide collapses and one exactly 120 wide does not. Passing false makes the whole condition
// false, so a pane that stops being collapsible is expanded.
void TkxNavBarNavigationPaneBehaviorOptions::SetCollapsible(bool Value) {
  if (FCollapsible == Value) return;
  // Must be stored before SetCollapsed is called below, because SetCollapsed refuses true while
  // FCollapsible is false.
  FCollapsible = Value;
  TkxCustomNavBar* ANavBar = NavBar();
  // While loading, the width is not consulted and Collapsed keeps whatever value is read for it.
  // Otherwise HasPainter is tested first, so the view info is not asked for a width when there is
  // no painter.
  if (!ANavBar->IsLoading())
    SetCollapsed(Value && ANavBar->HasPainter() &&
                 ANavBar->Width() < ANavBar->ViewInfo()->GetNavBarMinExpandedWidth());
  ANavBar->InvalidateAll(doRecalc);
}

void TkxNavBarNavigationPaneBehaviorOptions::SetCollapsed(bool Value) {
  // Expanding is accepted in every state; collapsing needs a collapsible pane. Loading lifts that
  // condition, so Collapsed can be read before or after Collapsible.
  if (FCollapsed == Value || (Value && !FCollapsible && !NavBar()->IsLoading())) return;
  FCollapsed = Value;
  // During loading the value is stored silently; the nav bar is told about a collapse only when it
  // changes afterwards.
  if (!NavBar()->IsLoading()) NavBar()->CollapseStateChanged();
}

void TkxNavBarSideBarBehaviorOptions::PublishProperties(TPropertyTable& T) {
  using C = TkxNavBarSideBarBehaviorOptions;
  // Both properties are marked as not stored because their values live in the common options,
  // which publish them too. Saving them here would write the same setting twice.
  T.Bool(u"AllowSelectLinks", &C::AllowSelectLinks, &C::SetAllowSelectLinks).Stored(false);
  T.Bool(u"EachGroupHasSelectedLink", &C::EachGroupHasSelectedLink, &C::SetEachGroupHasSelectedLink)
      .Stored(false);
}

// Writes through to the common options of this object's nav bar, so assigning side bar options
// also changes what Common reports.
void TkxNavBarSideBarBehaviorOptions::Assign(TPersistent* Source) {
  if (auto* AOptions = dynamic_cast<TkxNavBarSideBarBehaviorOptions*>(Source)) {
    SetAllowSelectLinks(AOptions->AllowSelectLinks());
    SetEachGroupHasSelectedLink(AOptions->EachGroupHasSelectedLink());
  } else
    Inherited::Assign(Source);
}

// This getter and the three accessors after it hold no state and go through the nav bar on each
// call. They therefore need the nav bar's OptionsBehavior and its Common object to exist already.
bool TkxNavBarSideBarBehaviorOptions::AllowSelectLinks() const {
  return NavBar()->OptionsBehavior()->Common()->AllowSelectLinks();
}
void TkxNavBarSideBarBehaviorOptions::SetAllowSelectLinks(bool Value) {
  NavBar()->OptionsBehavior()->Common()->SetAllowSelectLinks(Value);
}
bool TkxNavBarSideBarBehaviorOptions::EachGroupHasSelectedLink() const {
  return NavBar()->OptionsBehavior()->Common()->EachGroupHasSelectedLink();
}
void TkxNavBarSideBarBehaviorOptions::SetEachGroupHasSelectedLink(bool Value) {
  NavBar()->OptionsBehavior()->Common()->SetEachGroupHasSelectedLink(Value);
}

void TkxNavBarBehaviorOptions::PublishProperties(TPropertyTable& T) {
  using C = TkxNavBarBehaviorOptions;
  T.Object(u"Common", &C::Common);
  T.Object(u"NavigationPane", &C::NavigationPane);
  T.Object(u"SideBar", &C::SideBar);
}

// The inherited call stores the nav bar first, then each part is created with the same pointer, so
// the parts reach the nav bar directly and not through this object.
void TkxNavBarBehaviorOptions::Create(TkxCustomNavBar* ANavBar) {
  Inherited::Create(ANavBar);
  FCommon = New<TkxNavBarCommonBehaviorOptions>(ANavBar);
  FNavigationPane = New<TkxNavBarNavigationPaneBehaviorOptions>(ANavBar);
  FSideBar = New<TkxNavBarSideBarBehaviorOptions>(ANavBar);
}

// Frees the parts in the reverse of their creation order and clears each pointer, before the
// inherited part is torn down.
void TkxNavBarBehaviorOptions::Destroy() {
  FreeAndNil(FSideBar);
  FreeAndNil(FNavigationPane);
  FreeAndNil(FCommon);
  Inherited::Destroy();
}

// Copies values part by part into the objects this one already owns. The pointers are not
// exchanged, so source and target keep separate parts and each frees its own.
void TkxNavBarBehaviorOptions::Assign(TPersistent* Source) {
  if (auto* AOptions = dynamic_cast<TkxNavBarBehaviorOptions*>(Source)) {
    FCommon->Assign(AOptions->Common());
    FNavigationPane->Assign(AOptions->NavigationPane());
    // Applies the two shared link options again through the nav bar. Where Common has just
    // received the same values, the setters see no change and return.
    FSideBar->Assign(AOptions->SideBar());
  } else
    Inherited::Assign(Source);
}

// ---------------------------------------------------------------------------------------------------
// View options

void TkxNavBarCommonViewOptions::PublishProperties(TPropertyTable& T) {
  using C = TkxNavBarCommonViewOptions;
  T.Bool(u"ShowGroupCaptions", &C::ShowGroupCaptions, &C::SetShowGroupCaptions).Default(true);
}

void TkxNavBarCommonViewOptions::Assign(TPersistent* Source) {
  if (auto* AOptions = dynamic_cast<TkxNavBarCommonViewOptions*>(Source))
    SetShowGroupCaptions(AOptions->ShowGroupCaptions());
  else
    Inherited::Assign(Source);
}

// Asks for doRecreate and not the lighter doRecalc that SetSpaceBetweenGroups uses.
void TkxNavBarCommonViewOptions::SetShowGroupCaptions(bool Value) {
  if (FShowGroupCaptions == Value) return;
  FShowGroupCaptions = Value;
  NavBar()->InvalidateAll(doRecreate);
}

void TkxNavBarExplorerBarViewOptions::PublishProperties(TPropertyTable& T) {
  using C = TkxNavBarExplorerBarViewOptions;
  T.Bool(u"ShowSpecialGroup", &C::ShowSpecialGroup, &C::SetShowSpecialGroup).Default(false);
  T.Int(u"SpaceBetweenGroups", &C::SpaceBetweenGroups, &C::SetSpaceBetweenGroups).Default(0);
}

// Each setter compares for itself, so copying equal options causes no invalidation, and two
// differing values cause two.
void TkxNavBarExplorerBarViewOptions::Assign(TPersistent* Source) {
  if (auto* AOptions = dynamic_cast<TkxNavBarExplorerBarViewOptions*>(Source)) {
    SetShowSpecialGroup(AOptions->ShowSpecialGroup());
    SetSpaceBetweenGroups(AOptions->SpaceBetweenGroups());
  } else
    Inherited::Assign(Source);
}

void TkxNavBarExplorerBarViewOptions::SetShowSpecialGroup(bool Value) {
  if (FShowSpecialGroup == Value) return;
  FShowSpecialGroup = Value;
  NavBar()->InvalidateAll(doRecreate);
}

// The value is clamped before it is compared. With 0 stored, passing -5 becomes 0, matches and
// returns without a new layout; comparing first would invalidate for nothing.
void TkxNavBarExplorerBarViewOptions::SetSpaceBetweenGroups(Integer Value) {
  Value = std::max(Value, 0);
  if (FSpaceBetweenGroups == Value) return;
  FSpaceBetweenGroups = Value;
  NavBar()->InvalidateAll(doRecalc);
}

void TkxNavBarNavigationPaneViewOptions::PublishProperties(TPropertyTable& T) {
  using C = TkxNavBarNavigationPaneViewOptions;
  // The default is the lower bound that SetMaxVisibleGroups enforces, and it differs from 0, which
  // is a valid count.
  T.Int(u"MaxVisibleGroups", &C::MaxVisibleGroups, &C::SetMaxVisibleGroups).Default(-1);
  T.Bool(u"OverflowPanelUseSmallImages", &C::OverflowPanelUseSmallImages, &C::SetOverflowPanelUseSmallImages)
      .Default(true);
  T.Bool(u"ShowActiveGroupCaptionWhenCollapsed", &C::ShowActiveGroupCaptionWhenCollapsed,
         &C::SetShowActiveGroupCaptionWhenCollapsed)
      .Default(false);
  T.Bool(u"ShowHeader", &C::ShowHeader, &C::SetShowHeader).Default(true);
  T.Bool(u"ShowOverflowPanel", &C::ShowOverflowPanel, &C::SetShowOverflowPanel).Default(true);
}

// All five go through setters, because each of these options affects the layout. A source with
// several differences invalidates the nav bar once for each.
void TkxNavBarNavigationPaneViewOptions::Assign(TPersistent* Source) {
  if (auto* AOptions = dynamic_cast<TkxNavBarNavigationPaneViewOptions*>(Source)) {
    SetMaxVisibleGroups(AOptions->MaxVisibleGroups());
    SetOverflowPanelUseSmallImages(AOptions->OverflowPanelUseSmallImages());
    SetShowActiveGroupCaptionWhenCollapsed(AOptions->ShowActiveGroupCaptionWhenCollapsed());
    SetShowHeader(AOptions->ShowHeader());
    SetShowOverflowPanel(AOptions->ShowOverflowPanel());
  } else
    Inherited::Assign(Source);
}

// Clamping comes before the comparison: -7 becomes -1, and if -1 is already stored nothing
// happens. A value of 0 is kept as 0 and not turned into -1.
void TkxNavBarNavigationPaneViewOptions::SetMaxVisibleGroups(Integer Value) {
  Value = std::max(Value, -1);
  if (FMaxVisibleGroups == Value) return;
  FMaxVisibleGroups = Value;
  NavBar()->InvalidateAll(doRecreate);
}

void TkxNavBarNavigationPaneViewOptions::SetOverflowPanelUseSmallImages(bool Value) {
  if (FOverflowPanelUseSmallImages == Value) return;
  FOverflowPanelUseSmallImages = Value;
  NavBar()->InvalidateAll(doRecreate);
}

// The one setter of this class that asks for doRecalc; the other four ask for doRecreate.
void TkxNavBarNavigationPaneViewOptions::SetShowActiveGroupCaptionWhenCollapsed(bool Value) {
  if (FShowActiveGroupCaptionWhenCollapsed == Value) return;
  FShowActiveGroupCaptionWhenCollapsed = Value;
  NavBar()->InvalidateAll(doRecalc);
}

void TkxNavBarNavigationPaneViewOptions::SetShowHeader(bool Value) {
  if (FShowHeader == Value) return;
  FShowHeader = Value;
  NavBar()->InvalidateAll(doRecreate);
}

void TkxNavBarNavigationPaneViewOptions::SetShowOverflowPanel(bool Value) {
  if (FShowOverflowPanel == Value) return;
  FShowOverflowPanel = Value;
  NavBar()->InvalidateAll(doRecreate);
}

void TkxNavBarViewOptions::PublishProperties(TPropertyTable& T) {
  using C = TkxNavBarViewOptions;
  T.Object(u"Common", &C::Common);
  T.Object(u"ExplorerBar", &C::ExplorerBar);
  T.Object(u"NavigationPane", &C::NavigationPane);
}

// Follows the pattern of the behaviour options: store the nav bar, then create the parts that this
// object owns.
void TkxNavBarViewOptions::Create(TkxCustomNavBar* ANavBar) {
  Inherited::Create(ANavBar);
  FCommon = New<TkxNavBarCommonViewOptions>(ANavBar);
  FExplorerBar = New<TkxNavBarExplorerBarViewOptions>(ANavBar);
  FNavigationPane = New<TkxNavBarNavigationPaneViewOptions>(ANavBar);
}

// Reverse order of Create, with the inherited Destroy last.
void TkxNavBarViewOptions::Destroy() {
  FreeAndNil(FNavigationPane);
  FreeAndNil(FExplorerBar);
  FreeAndNil(FCommon);
  Inherited::Destroy();
}

// Values are copied between matching parts; ownership of the parts does not move.
void TkxNavBarViewOptions::Assign(TPersistent* Source) {
  if (auto* AOptions = dynamic_cast<TkxNavBarViewOptions*>(Source)) {
    FCommon->Assign(AOptions->Common());
    FExplorerBar->Assign(AOptions->ExplorerBar());
    FNavigationPane->Assign(AOptions->NavigationPane());
  } else
    Inherited::Assign(Source);
}

// ---------------------------------------------------------------------------------------------------
// Image options

void TkxNavBarImageOptions::PublishProperties(TPropertyTable& T) {
  using C = TkxNavBarImageOptions;
  // The six properties are references to image list components, each backed by one slot of
  // FImages. They declare no default; an unset slot is null.
  T.Component(u"DisabledLargeImages", &C::DisabledLargeImages, &C::SetDisabledLargeImages);
  T.Component(u"DisabledSmallImages", &C::DisabledSmallImages, &C::SetDisabledSmallImages);
  T.Component(u"HotLargeImages", &C::HotLargeImages, &C::SetHotLargeImages);
  T.Component(u"HotSmallImages", &C::HotSmallImages, &C::SetHotSmallImages);
  T.Component(u"LargeImages", &C::LargeImages, &C::SetLargeImages);
  T.Component(u"SmallImages", &C::SmallImages, &C::SetSmallImages);
}

// The loop names the six slots one by one, so a new kind of list has to be added here as well as
// to the enum. Null slots in the source clear the matching slots here.
void TkxNavBarImageOptions::Assign(TPersistent* Source) {
  auto* AOptions = dynamic_cast<TkxNavBarImageOptions*>(Source);
  if (!AOptions) {
    Inherited::Assign(Source);
    return;
  }
  for (TList AList : {ilSmall, ilLarge, ilHotSmall, ilHotLarge, ilDisabledSmall, ilDisabledLarge})
    SetImages(AList, AOptions->Images(AList));
}

// Keeps the notifier's senders in step with the slots. One list may fill several slots, so its
// registration has to last until the last slot lets go of it.
void TkxNavBarImageOptions::SetImages(TList AList, TCustomImageList* Value) {
  if (FImages[AList] == Value) return;
  // The slot is overwritten before the search below, so that it does not count as a remaining use
  // of the old list.
  TCustomImageList* AOld = std::exchange(FImages[AList], Value);
  // Suppose one list sits in ilSmall and ilHotSmall. Clearing ilSmall still finds it in
  // ilHotSmall, so it stays registered; clearing ilHotSmall then finds no use and removes it.
  if (AOld && std::find(std::begin(FImages), std::end(FImages), AOld) == std::end(FImages))
    NotifyComponent()->RemoveSender(AOld);
  NotifyComponent()->AddSender(Value);
  // The owner is checked by a cast, so an image options object with no nav bar as its owner still
  // stores the list and skips the invalidation.
  if (auto* ANavBar = dynamic_cast<TkxCustomNavBar*>(Owner())) ANavBar->InvalidateAll(doRecreate);
}

// Goes through all slots without stopping at the first match, because the same list may be in
// several. The slots are cleared directly, without SetImages and its invalidation.
void TkxNavBarImageOptions::FreeNotification(TComponent* AComponent) {
  for (TCustomImageList*& AList : FImages)
    if (AList == AComponent) AList = nullptr;
}

// Copies the handlers one by one, so a new event needs its own line here. An empty handler in the
// source clears the one here, and nothing is redrawn by the assignment.
void TkxNavBarCustomDrawEvents::Assign(TPersistent* Source) {
  auto* AEvents = dynamic_cast<TkxNavBarCustomDrawEvents*>(Source);
  if (!AEvents) {
    Inherited::Assign(Source);
    return;
  }
  Background = AEvents->Background;
  GroupCaption = AEvents->GroupCaption;
  GroupClientBackground = AEvents->GroupClientBackground;
  GroupClientForeground = AEvents->GroupClientForeground;
  GroupHint = AEvents->GroupHint;
  Link = AEvents->Link;
  LinkHint = AEvents->LinkHint;
  BottomScrollButton = AEvents->BottomScrollButton;
  TopScrollButton = AEvents->TopScrollButton;
  NavigationPaneHeader = AEvents->NavigationPaneHeader;
  NavigationPaneSplitter = AEvents->NavigationPaneSplitter;
  NavigationPaneOverflowPanel = AEvents->NavigationPaneOverflowPanel;
  NavigationPaneOverflowPanelHint = AEvents->NavigationPaneOverflowPanelHint;
}

void TkxNavBarCursors::PublishProperties(TPropertyTable& T) {
  using C = TkxNavBarCursors;
  T.Int(u"Cursor", &C::Cursor, &C::SetCursor).Default(crDefault);
  // Cursor and DragCursor have no field in this class, so their defaults describe values that the
  // control holds. The other three defaults match the initialisers in the header.
  T.Int(u"DragCursor", &C::DragCursor, &C::SetDragCursor).Default(-1120);
  T.Int(u"DragCopyCursor", &C::DragCopyCursor, &C::SetDragCopyCursor).Default(-1119);
  T.Int(u"HotTrackedGroupCursor", &C::HotTrackedGroupCursor, &C::SetHotTrackedGroupCursor).Default(crDefault);
  T.Int(u"HotTrackedLinkCursor", &C::HotTrackedLinkCursor, &C::SetHotTrackedLinkCursor).Default(-1118);
}

// The first two values are passed on to the nav bar control itself; the other three are stored in
// this object.
void TkxNavBarCursors::Assign(TPersistent* Source) {
  auto* ACursors = dynamic_cast<TkxNavBarCursors*>(Source);
  if (!ACursors) {
    Inherited::Assign(Source);
    return;
  }
  SetCursor(ACursors->Cursor());
  SetDragCursor(ACursors->DragCursor());
  SetDragCopyCursor(ACursors->DragCopyCursor());
  SetHotTrackedGroupCursor(ACursors->HotTrackedGroupCursor());
  SetHotTrackedLinkCursor(ACursors->HotTrackedLinkCursor());
}

// The nav bar's own cursor and drag cursor are the control's.
TCursor TkxNavBarCursors::Cursor() const {
  return NavBar()->Cursor();
}
void TkxNavBarCursors::SetCursor(TCursor Value) {
  NavBar()->SetCursor(Value);
}
TCursor TkxNavBarCursors::DragCursor() const {
  return NavBar()->DragCursor();
}
void TkxNavBarCursors::SetDragCursor(TCursor Value) {
  NavBar()->SetDragCursor(Value);
}

// Keep these defaults equal to the initialiser of FViews, where the same numbers are placed by
// style ordinal.
void TkxNavBarLookAndFeelSchemes::PublishProperties(TPropertyTable& T) {
  using C = TkxNavBarLookAndFeelSchemes;
  T.Int(u"Flat", &C::Flat, &C::SetFlat).Default(1);
  T.Int(u"Standard", &C::Standard, &C::SetStandard).Default(0);
  T.Int(u"UltraFlat", &C::UltraFlat, &C::SetUltraFlat).Default(1);
  T.Int(u"Native", &C::Native, &C::SetNative).Default(17);
  T.Int(u"Office11", &C::Office11, &C::SetOffice11).Default(13);
  T.Int(u"Skin", &C::Skin, &C::SetSkin).Default(15);
}

// Copies the whole table first and then reports once, so the nav bar does not check its view
// against a half-copied table. The report is sent even when the tables were equal.
void TkxNavBarLookAndFeelSchemes::Assign(TPersistent* Source) {
  if (auto* ASchemes = dynamic_cast<TkxNavBarLookAndFeelSchemes*>(Source)) {
    std::copy(std::begin(ASchemes->FViews), std::end(ASchemes->FViews), std::begin(FViews));
    Changed();
  } else
    Inherited::Assign(Source);
}

// AStyle indexes the table directly and must not lie beyond lfsSkin, its last slot.
void TkxNavBarLookAndFeelSchemes::SetViews(TgxLookAndFeelStyle AStyle, Integer Value) {
  if (FViews[AStyle] == Value) return;
  FViews[AStyle] = Value;
  Changed();
}

// Runs after FViews has been updated, so the nav bar's check sees the new table.
void TkxNavBarLookAndFeelSchemes::Changed() {
  NavBar()->CheckViewReal();
}
