/*
 * Holds the nav bar's data: items, the links that place an item in a group, the groups, and the
 * collections that hold items and groups. Setters compare, store and then call Changed, where true
 * asks for a new layout and false for a lighter refresh. Order lives in two places, the collection
 * index and the unowned lists of children and root groups; without child groups the two are kept
 * equal, with them the lists rule. Values that depend on links or other groups are parked while
 * loading and applied once everything has been read. An action feeds an item through its link only
 * where the item's value still matches the action's.
 */
#include "ui/navbar/kxNavBarItems.h"

#include <algorithm>

#include "platform/runtime/Filer.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/TypInfo.h"
#include "ui/foundation/gxClasses.h"
#include "ui/foundation/kxCore.h"
#include "ui/navbar/kxNavBar.h"
#include "ui/navbar/kxNavBarAccessibility.h"
#include "ui/navbar/kxNavBarConsts.h"
#include "ui/navbar/kxNavBarGroupControl.h"

namespace {

// SetAlign turns vaCenter away, so only the two alignments a group accepts have a name to be
// stored under.
const char16_t* const kAlignNames[] = {u"vaTop", u"vaBottom"};

void CallEvent(const TNotifyEvent& AEvent, TObject* Sender) {
  if (AEvent) AEvent(Sender);
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Items

void TkxNavBarCustomItem::Assign(TPersistent* Source) {
  // The values go through the setters, so one that is already equal raises no change. The caption
  // is left to the derived classes, which copy it in their own Assign.
  if (auto* AItem = dynamic_cast<TkxNavBarCustomItem*>(Source)) {
    SetLargeImageIndex(AItem->LargeImageIndex());
    SetSmallImageIndex(AItem->SmallImageIndex());
    SetVisible(AItem->Visible());
  } else
    Inherited::Assign(Source);
}

// The caption follows the name for as long as it equals the old one: renaming Item1 to Item2 also
// turns the caption Item1 into Item2, while a caption of Mail stays. During loading the caption is
// left alone, since the stream supplies it.
void TkxNavBarCustomItem::SetName(const String& NewName) {
  const String AOldName = Name();
  Inherited::SetName(NewName);
  if (!IsLoading() && FCaption == AOldName) SetCaption(Name());
  // A group reports a change only when its name really became different; other items report one
  // after each call.
  if (AOldName != Name() || !dynamic_cast<TkxNavBarGroup*>(this)) Changed(false);
}

void TkxNavBarCustomItem::SetCaption(const String& Value) {
  if (FCaption == Value) return;
  FCaption = Value;
  Changed(false);
}

void TkxNavBarCustomItem::SetLargeImageIndex(Integer Value) {
  if (FLargeImageIndex == Value) return;
  FLargeImageIndex = Value;
  Changed(false);
}

void TkxNavBarCustomItem::SetSmallImageIndex(Integer Value) {
  if (FSmallImageIndex == Value) return;
  FSmallImageIndex = Value;
  Changed(false);
}

void TkxNavBarCustomItem::SetVisible(bool Value) {
  if (FVisible != Value) DoSetVisible(Value);
}

// The step that runs after SetVisible has found a difference. Groups extend it to carry their
// control and the active group along.
void TkxNavBarCustomItem::DoSetVisible(bool Value) {
  FVisible = Value;
  Changed(true);
}

// The nav bar is looked up through the collection on each call, not stored. The result is null for
// an item outside a collection, so callers have to test it.
TkxCustomNavBar* TkxNavBarCustomItem::NavBar() const {
  return Collection() ? dynamic_cast<TkxCustomNavBar*>(Collection()->ParentComponent()) : nullptr;
}

// ---------------------------------------------------------------------------------------------------
// The action link

void TkxNavBarItemActionLink::AssignClient(TObject* AClient) {
  FClient = dynamic_cast<TkxNavBarItem*>(AClient);
}

// Linked means that the base agrees and the item still shows the action's caption. Once somebody
// gives the item its own caption, the two differ and SetCaption below stops overwriting it. The
// other tests follow the same rule for their values.
bool TkxNavBarItemActionLink::IsCaptionLinked() {
  return Inherited::IsCaptionLinked() && FClient->Caption() == CustomAction()->Caption();
}
bool TkxNavBarItemActionLink::IsEnabledLinked() {
  return Inherited::IsEnabledLinked() && FClient->Enabled() == CustomAction()->Enabled();
}
bool TkxNavBarItemActionLink::IsHintLinked() {
  return Inherited::IsHintLinked() && FClient->Hint() == CustomAction()->Hint();
}
// The action has one image index and the item two, and both must match. With 3 in the action, 3 as
// large and 5 as small, the item counts as unlinked and a change of the action to 7 leaves both
// alone.
bool TkxNavBarItemActionLink::IsImageIndexLinked() {
  return Inherited::IsImageIndexLinked() && FClient->LargeImageIndex() == CustomAction()->ImageIndex() &&
         FClient->SmallImageIndex() == CustomAction()->ImageIndex();
}
bool TkxNavBarItemActionLink::IsVisibleLinked() {
  return Inherited::IsVisibleLinked() && FClient->Visible() == CustomAction()->Visible();
}

void TkxNavBarItemActionLink::SetCaption(const String& Value) {
  if (IsCaptionLinked()) FClient->SetCaption(Value);
}
void TkxNavBarItemActionLink::SetEnabled(bool Value) {
  if (IsEnabledLinked()) FClient->SetEnabled(Value);
}
void TkxNavBarItemActionLink::SetHint(const String& Value) {
  if (IsHintLinked()) FClient->SetHint(Value);
}
void TkxNavBarItemActionLink::SetImageIndex(Integer Value) {
  // Tested once for both writes. After the first write the large index would differ from the small
  // one, so a second test would fail and leave the small index behind.
  if (!IsImageIndexLinked()) return;
  FClient->SetLargeImageIndex(Value);
  FClient->SetSmallImageIndex(Value);
}
void TkxNavBarItemActionLink::SetVisible(bool Value) {
  if (IsVisibleLinked()) FClient->SetVisible(Value);
}

// ---------------------------------------------------------------------------------------------------
// Items

void TkxNavBarItem::PublishProperties(TPropertyTable& T) {
  using C = TkxNavBarItem;
  T.Component(u"Action", &C::Action, &C::SetAction);
  T.Str(u"Caption", &C::Caption, &C::SetCaption).Stored(&C::IsCaptionStored);
  T.Bool(u"Enabled", &C::Enabled, &C::SetEnabled).Stored(&C::IsEnabledStored).Default(true);
  T.Str(u"Hint", &C::Hint, &C::SetHint).Stored(&C::IsHintStored);
  T.Int(u"LargeImageIndex", &C::LargeImageIndex, &C::SetLargeImageIndex)
      .Stored(&C::IsImageIndexStored)
      .Default(-1);
  T.Int(u"SmallImageIndex", &C::SmallImageIndex, &C::SetSmallImageIndex)
      .Stored(&C::IsImageIndexStored)
      .Default(-1);
  T.Bool(u"Visible", &C::Visible, &C::SetVisible).Stored(&C::IsVisibleStored).Default(true);
  T.Object(u"CustomStyles", &C::CustomStyles);
}

// A caption that the action supplies is not written. After loading it is still empty, and Loaded
// fills it from the action again.
bool TkxNavBarItem::IsCaptionStored() const {
  return !FActionLink || !FActionLink->IsCaptionLinked();
}
// Only false is worth storing, as true is the default, and only when it does not come from the
// action.
bool TkxNavBarItem::IsEnabledStored() const {
  return !FEnabled && (!FActionLink || !FActionLink->IsEnabledLinked());
}
bool TkxNavBarItem::IsHintStored() const {
  return !FActionLink || !FActionLink->IsHintLinked();
}
// One answer serves both image properties: as soon as either index departs from the action's, both
// may be written.
bool TkxNavBarItem::IsImageIndexStored() const {
  return !FActionLink || !FActionLink->IsImageIndexLinked();
}
bool TkxNavBarItem::IsVisibleStored() const {
  return !FActionLink || !FActionLink->IsVisibleLinked();
}

TBasicAction* TkxNavBarItem::Action() const {
  return FActionLink ? FActionLink->Action() : nullptr;
}

// Null drops the link but keeps the values the action had given the item. A second action reuses
// the existing link object.
void TkxNavBarItem::SetAction(TBasicAction* Value) {
  if (!Value) {
    FreeAndNil(FActionLink);
    return;
  }
  if (!FActionLink) FActionLink = New<TkxNavBarItemActionLink>(this);
  FActionLink->SetAction(Value);
  // While the action is itself still loading, only values left at their defaults are taken from
  // it, so settings made on the item survive.
  ActionChange(Value, Value->ComponentState().Contains(csLoading));
  // Asks to be told when the action is freed; Notification then clears the link, which would
  // otherwise point to a dead action.
  Value->FreeNotification(this);
}

// Copies the action's values into the item. With ACheckDefaults a value is taken only where the
// item still has its default: an empty caption or hint, enabled, visible, no images. An item
// disabled on its own thus stays disabled under an enabled action. A sender that is not a
// TCustomAction has nothing to copy.
void TkxNavBarItem::ActionChange(TObject* Sender, bool ACheckDefaults) {
  auto* AAction = dynamic_cast<TCustomAction*>(Sender);
  if (!AAction) return;
  if (!ACheckDefaults || Caption().empty()) SetCaption(AAction->Caption());
  if (!ACheckDefaults || FEnabled) SetEnabled(AAction->Enabled());
  if (!ACheckDefaults || Hint().empty()) SetHint(AAction->Hint());
  // The images count as untouched only when both are -1; an item with large index 4 and small
  // index -1 keeps both.
  if (!ACheckDefaults || (LargeImageIndex() == -1 && SmallImageIndex() == -1)) {
    SetLargeImageIndex(AAction->ImageIndex());
    SetSmallImageIndex(AAction->ImageIndex());
  }
  if (!ACheckDefaults || Visible()) SetVisible(AAction->Visible());
}

void TkxNavBarItem::Notification(TComponent* AComponent, TOperation Operation) {
  Inherited::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent && AComponent == Action()) SetAction(nullptr);
}

void TkxNavBarItem::Loaded() {
  Inherited::Loaded();
  // Fills the gaps that the Stored tests left in the stream, without touching values that were
  // read.
  if (TBasicAction* AAction = Action()) ActionChange(AAction, true);
}

void TkxNavBarItem::InitiateActions() {
  if (FActionLink) FActionLink->Update();
}

void TkxNavBarItem::Create(TComponent* AOwner) {
  // Made ahead of the base creation, so the styles are there for whatever that reaches.
  FCustomStyles = New<TkxNavBarItemCustomStyles>(this);
  FCustomStyles->SetOnChange([this](TObject*) { Changed(false); });
  Inherited::Create(AOwner);
}

void TkxNavBarItem::Destroy() {
  // The action link goes first, so the action has no client left that is half destroyed. The
  // styles go after the base, the reverse of Create.
  FreeAndNil(FActionLink);
  Inherited::Destroy();
  FreeAndNil(FCustomStyles);
}

void TkxNavBarItem::Assign(TPersistent* Source) {
  auto* AItem = dynamic_cast<TkxNavBarItem*>(Source);
  // The action comes first because SetAction overwrites caption, hint, images and state with the
  // action's. The copies that follow put the source's own values back, such as a caption of Send
  // now over an action called Send.
  if (AItem) SetAction(AItem->Action());
  Inherited::Assign(Source);
  if (!AItem) return;
  SetCaption(AItem->Caption());
  SetEnabled(AItem->Enabled());
  SetHint(AItem->Hint());
  FCustomStyles->Assign(AItem->CustomStyles());
  OnClick = AItem->OnClick;
}

void TkxNavBarItem::SetEnabled(bool Value) {
  if (FEnabled == Value) return;
  FEnabled = Value;
  Changed(false);
}

// Takes the item out of the groups when it leaves the items collection. The loop runs over the
// flat collection of groups, so nested groups are reached without recursion, and one update of the
// nav bar covers all the removals.
void TkxNavBarItem::RemoveAllLinks() {
  TkxCustomNavBar* ANavBar = NavBar();
  if (!ANavBar) return;
  ANavBar->BeginUpdate();
  auto Cleanup = Finally([&] { ANavBar->EndUpdate(); });
  for (Integer I = 0; I < ANavBar->Groups()->Count(); ++I)
    ANavBar->Groups()->Items(I)->RemoveLinks(this);
}

// Tells the base which of the nav bar's collections this component belongs in. A parent of another
// class gives null.
TgxComponentCollection* TkxNavBarItem::GetCollectionFromParent(TComponent* AParent) {
  auto* ANavBar = dynamic_cast<TkxCustomNavBar*>(AParent);
  return ANavBar ? ANavBar->Items() : nullptr;
}

void TkxNavBarItem::ReadState(TReader* Reader) {
  // The parent is set ahead of reading, so the item can find its nav bar while its properties
  // arrive.
  SetParentComponent(Reader->Parent());
  Inherited::ReadState(Reader);
}

void TkxNavBarSeparator::PublishProperties(TPropertyTable&) {}

// ---------------------------------------------------------------------------------------------------
// Links

void TkxNavBarItemLink::PublishProperties(TPropertyTable& T) {
  using C = TkxNavBarItemLink;
  T.Component(u"Item", &C::Item, &C::SetItem);
}

void TkxNavBarItemLink::Create(TCollection* Collection) {
  Inherited::Create(Collection);
}

void TkxNavBarItemLink::Destroy() {
  gxClearObjectLinks(this);
  TkxNavBarGroup* AGroup = Group();
  // The selection is dropped straight in the field: SelectLink would raise OnSelectedLinkChanged
  // for a link that is going away.
  if (AGroup && AGroup->FSelectedLink == this) AGroup->FSelectedLink = nullptr;
  // The nav bar is told while the link still sits in its collection, because Group() finds the
  // group through it.
  if (TkxCustomNavBar* ANavBar = AGroup ? AGroup->NavBar() : nullptr) ANavBar->LinkDestroyed(this);
  ReleaseAccessibilityHelper();
  FItem = nullptr;
  // Handlers run before the base destructor takes the link out, so they still find it in the
  // group, with a null item. A group that is itself being destroyed reports nothing.
  if (AGroup && !AGroup->ComponentState().Contains(csDestroying))
    if (TkxNavBarGroups* AGroups = AGroup->Groups()) AGroups->DoLinksChanged(this);
  Inherited::Destroy();
}

// Read from the collection each time, and null once the link belongs to none. Most methods of the
// link test for that.
TkxNavBarGroup* TkxNavBarItemLink::Group() const {
  auto* ALinks = dynamic_cast<TkxNavBarItemLinks*>(Collection());
  return ALinks ? ALinks->Group() : nullptr;
}

void TkxNavBarItemLink::SetItem(TkxNavBarItem* Value) {
  if (FItem == Value) return;
  FItem = Value;
  // Which links show changes with the item: a new layout of the group's links.
  Changed(true);
}

// Position counts links and child groups together, Index only links. With children link A, group
// G, link B, the link B has Index 1 and Position 2.
Integer TkxNavBarItemLink::Position() const {
  TkxNavBarGroup* AGroup = Group();
  return AGroup ? AGroup->IndexOfChild(const_cast<TkxNavBarItemLink*>(this)) : -1;
}

bool TkxNavBarItemLink::Selected() const {
  TkxNavBarGroup* AGroup = Group();
  return AGroup && AGroup->SelectedLink() == this;
}

// The group keeps one selected link, so the request goes through its index: this link's Index to
// select, -1 to clear.
void TkxNavBarItemLink::SetSelected(bool Value) {
  TkxNavBarGroup* AGroup = Group();
  if (!AGroup || AGroup->ComponentState().Contains(csDestroying)) return;
  AGroup->SetSelectedLinkIndex(Value ? Index() : -1);
}

// Without child groups the children list must mirror the link order, so the move is repeated
// there: of three links, the last one set to index 0 also goes from 2 to 0 in FChildren. With
// child groups the list has an order of its own and stays as it is.
void TkxNavBarItemLink::SetIndex(Integer Value) {
  Inherited::SetIndex(Value);
  TkxNavBarGroup* AGroup = Group();
  if (!AGroup || AGroup->AllowChildGroups()) return;
  const Integer AFrom = Position();
  if (AFrom >= 0 && AFrom != Index()) AGroup->FChildren->Move(AFrom, Index());
}

void TkxNavBarItemLink::DefineProperties(TFiler* Filer) {
  Inherited::DefineProperties(Filer);
  TkxNavBarGroup* AGroup = Group();
  // Stored only with child groups, since otherwise the order of the collection says it all. The
  // value read is merely parked; SortChildren uses it once all the children are present.
  Filer->DefineProperty(
      u"Position", [this](TReader* Reader) { FLoadedPosition = Reader->ReadInteger(); },
      [this](TWriter* Writer) { Writer->WriteInteger(Position()); }, AGroup && AGroup->AllowChildGroups());
}

void TkxNavBarItemLinks::Create(TkxNavBarGroup* AGroup) {
  // Set ahead of the base creation, because Notify and Update do nothing until they have a group.
  FGroup = AGroup;
  Inherited::Create(TkxNavBarItemLink::StaticClass());
}

TPersistent* TkxNavBarItemLinks::GetOwner() const {
  return FGroup;
}

// Keeps FChildren in step with the collection: a new link goes to the end, and any other
// notification takes the link out, so no pointer to a freed one remains. Only additions are
// reported here, as removals are reported by the link's destructor. CreateLink sets the item after
// this point, so a handler called for its addition sees a link without one.
void TkxNavBarItemLinks::Notify(TCollectionItem* Item, TCollectionNotification Action) {
  Inherited::Notify(Item, Action);
  if (!FGroup) return;
  if (Action == cnAdded) {
    FGroup->FChildren->Add(Item);
    if (TkxNavBarGroups* AGroups = FGroup->Groups())
      AGroups->DoLinksChanged(static_cast<TkxNavBarItemLink*>(Item));
  } else
    FGroup->FChildren->Remove(Item);
}

void TkxNavBarItemLinks::Update(TCollectionItem* Item) {
  // A null Item means the collection as a whole changed, as after Changed(true) in a link, and
  // asks for a new layout; a single link asks only for a refresh.
  if (FGroup) FGroup->ItemChanged(Item == nullptr);
}

// ---------------------------------------------------------------------------------------------------
// Group options

void TkxNavBarGroupExpansionOptions::PublishProperties(TPropertyTable& T) {
  using C = TkxNavBarGroupExpansionOptions;
  T.Bool(u"AllowMultipleGroupExpansion", &C::AllowMultipleGroupExpansion, &C::SetAllowMultipleGroupExpansion)
      .Default(true);
  T.Bool(u"Expandable", &C::Expandable, &C::SetExpandable).Default(true);
  T.Bool(u"Expanded", &C::Expanded, &C::SetExpanded).Default(true);
  T.Bool(u"ShowExpandButton", &C::ShowExpandButton, &C::SetShowExpandButton).Default(true);
}

void TkxNavBarGroupExpansionOptions::Assign(TPersistent* Source) {
  auto* AOptions = dynamic_cast<TkxNavBarGroupExpansionOptions*>(Source);
  if (!AOptions) {
    Inherited::Assign(Source);
    return;
  }
  SetAllowMultipleGroupExpansion(AOptions->AllowMultipleGroupExpansion());
  FExpandable = AOptions->Expandable();
  SetExpanded(AOptions->Expanded());
  SetShowExpandButton(AOptions->ShowExpandButton());
}

TkxNavBarGroup* TkxNavBarGroupExpansionOptions::Group() const {
  return static_cast<TkxNavBarGroup*>(Owner());
}

void TkxNavBarGroupExpansionOptions::SetAllowMultipleGroupExpansion(bool Value) {
  if (FAllowMultipleGroupExpansion == Value) return;
  FAllowMultipleGroupExpansion = Value;
  TkxNavBarGroups* AGroups = Group()->Groups();
  if (!AGroups) return;
  AGroups->BeginUpdate();
  auto Cleanup = Finally([&] { AGroups->EndUpdate(); });
  // CheckSiblingGroups answers true for the first expanded child, after closing the others if only
  // one may be open. With A closed and B and C open, A answers false, B stays open, C is closed
  // and the loop ends at B.
  for (Integer I = 0; I < Group()->ChildCount(); ++I)
    if (auto* AChild = dynamic_cast<TkxNavBarGroup*>(Group()->Children(I));
        AChild && AChild->CheckSiblingGroups())
      break;
}

void TkxNavBarGroupExpansionOptions::SetExpanded(bool Value) {
  if (FExpanded == Value) return;
  // Stored before anyone is told, because CheckSiblingGroups reads Expanded() to decide whether
  // this group closes its siblings. The group's own event comes last.
  FExpanded = Value;
  TkxNavBarGroup* AGroup = Group();
  TkxNavBarGroups* AGroups = AGroup->Groups();
  if (Value) {
    if (AGroups) {
      // Remembered only for expanding. The groups' Notify clears it when the group leaves, so it
      // does not outlive the group.
      AGroups->FJustExpandedGroup = AGroup;
      AGroups->ExpandStateChanged(AGroup);
    }
    AGroup->DoExpanded();
  } else {
    if (AGroups) AGroups->ExpandStateChanged(AGroup);
    AGroup->DoCollapsed();
  }
}

void TkxNavBarGroupExpansionOptions::SetShowExpandButton(bool Value) {
  if (FShowExpandButton == Value) return;
  FShowExpandButton = Value;
  Group()->ItemChanged(false);
}

void TkxNavBarGroupControlOptions::PublishProperties(TPropertyTable& T) {
  using C = TkxNavBarGroupControlOptions;
  T.Bool(u"AllowControlResizing", &C::AllowControlResizing, &C::SetAllowControlResizing).Default(false);
  T.Bool(u"ShowControl", &C::ShowControl, &C::SetShowControl).Default(false);
  T.Bool(u"UseControl", &C::UseControl, &C::SetUseControl).Default(false);
}

void TkxNavBarGroupControlOptions::Assign(TPersistent* Source) {
  auto* AOptions = dynamic_cast<TkxNavBarGroupControlOptions*>(Source);
  if (!AOptions) {
    Inherited::Assign(Source);
    return;
  }
  SetAllowControlResizing(AOptions->AllowControlResizing());
  // UseControl has to come before ShowControl, because SetUseControl also sets FShowControl. For a
  // source that uses a control but hides it, this order ends with ShowControl false; the other way
  // round it would end true.
  SetUseControl(AOptions->UseControl());
  SetShowControl(AOptions->ShowControl());
}

void TkxNavBarGroupControlOptions::Changed() {
  static_cast<TkxNavBarGroup*>(Owner())->ItemChanged(true);
}

void TkxNavBarGroupControlOptions::SetAllowControlResizing(bool Value) {
  if (FAllowControlResizing == Value) return;
  FAllowControlResizing = Value;
  Changed();
}

void TkxNavBarGroupControlOptions::SetShowControl(bool Value) {
  if (FShowControl == Value) return;
  FShowControl = Value;
  auto* AGroup = static_cast<TkxNavBarGroup*>(Owner());
  // Showing a control implies using one, so it is created here if needed. While loading the flag
  // is only stored, as the control itself comes from the stream.
  if (Value && !FUseControl && !AGroup->IsLoading()) {
    FUseControl = true;
    AGroup->CreateControl();
  }
  Changed();
}

void TkxNavBarGroupControlOptions::SetUseControl(bool Value) {
  if (FUseControl == Value) return;
  // Stored before the control is destroyed: freeing it comes back through the group's Notification
  // to SetUseControl(false), which then finds nothing to change and returns.
  FUseControl = Value;
  auto* AGroup = static_cast<TkxNavBarGroup*>(Owner());
  if (!AGroup->IsLoading()) {
    FShowControl = Value;
    if (Value)
      AGroup->CreateControl();
    else
      AGroup->DestroyControl();
  }
  Changed();
}

// ---------------------------------------------------------------------------------------------------
// Groups

void TkxNavBarGroup::PublishProperties(TPropertyTable& T) {
  using C = TkxNavBarGroup;
  T.Enum(u"Align", &C::Align, &C::SetAlign, kAlignNames).Default(vaTop);
  T.Str(u"Caption", &C::Caption, &C::SetCaption);
  T.Str(u"Hint", &C::Hint, &C::SetHint);
  T.Int(u"LargeImageIndex", &C::LargeImageIndex, &C::SetLargeImageIndex).Default(-1);
  T.Bool(u"LinksUseSmallImages", &C::LinksUseSmallImages, &C::SetLinksUseSmallImages).Default(true);
  T.Int(u"SelectedLinkIndex", &C::SelectedLinkIndex, &C::SetSelectedLinkIndex).Default(-1);
  T.Bool(u"ShowAsIconView", &C::ShowAsIconView, &C::SetShowAsIconView).Default(false);
  T.Bool(u"ShowCaption", &C::ShowCaption, &C::SetShowCaption).Default(true);
  T.Int(u"SmallImageIndex", &C::SmallImageIndex, &C::SetSmallImageIndex).Default(-1);
  T.Int(u"TopVisibleLinkIndex", &C::TopVisibleLinkIndex, &C::SetTopVisibleLinkIndex).Default(0);
  T.Bool(u"UseRestSpace", &C::UseRestSpace, &C::SetUseRestSpace).Default(false);
  T.Bool(u"UseSmallImages", &C::UseSmallImages, &C::SetUseSmallImages).Default(true);
  T.Bool(u"Visible", &C::Visible, &C::SetVisible).Default(true);
  T.Bool(u"VisibleForCustomization", &C::VisibleForCustomization, &C::SetVisibleForCustomization)
      .Default(true);
  T.Object(u"OptionsGroupControl", &C::OptionsGroupControl);
  T.Object(u"OptionsExpansion", &C::OptionsExpansion);
  T.Object(u"CustomStyles", &C::CustomStyles);
}

void TkxNavBarGroup::Create(TComponent* AOwner) {
  // The list does not own its entries: links belong to FLinks, and Destroy frees child groups
  // itself. It is made before FLinks, whose Notify adds to it.
  FChildren = New<TkxFastObjectList>(false, 0);
  FLinks = New<TkxNavBarItemLinks>(this);
  FCustomStyles = New<TkxNavBarGroupCustomStyles>(this);
  FCustomStyles->SetOnChange([this](TObject*) { Changed(false); });
  FOptionsExpansion = New<TkxNavBarGroupExpansionOptions>(this);
  FOptionsGroupControl = New<TkxNavBarGroupControlOptions>(this);
  Inherited::Create(AOwner);
}

// The links go first (each leaving the child list), then the child groups inside one update of the groups.
void TkxNavBarGroup::Destroy() {
  gxClearObjectLinks(this);
  ReleaseAccessibilityHelpers();
  DestroyControl();
  ReleaseControl(); // one already being freed forgets the group
  FSelectedLink = nullptr;
  FreeAndNil(FLinks);
  TkxNavBarGroups* AGroups = Groups();
  if (AGroups) AGroups->BeginUpdate();
  // Only child groups are left by now. Each one is taken off the list and loses its parent before
  // it is freed, so its own DetachFromParent does not reach back into this list.
  while (FChildren->Count() > 0) {
    TObject* AChild = FChildren->Items(FChildren->Count() - 1);
    FChildren->Delete(FChildren->Count() - 1);
    if (auto* AGroup = dynamic_cast<TkxNavBarGroup*>(AChild)) {
      AGroup->FParent = nullptr;
      AGroup->Free();
    }
  }
  if (AGroups) AGroups->EndUpdate();
  // The layout made again at the end of that update may have asked for them anew.
  ReleaseAccessibilityHelpers();
  Inherited::Destroy();
  // Kept until the base is done, because leaving the collection still runs the groups' Notify on
  // this object.
  FreeAndNil(FOptionsGroupControl);
  FreeAndNil(FOptionsExpansion);
  FreeAndNil(FCustomStyles);
  FreeAndNil(FChildren);
}

void TkxNavBarGroup::Assign(TPersistent* Source) {
  auto* AGroup = dynamic_cast<TkxNavBarGroup*>(Source);
  Inherited::Assign(Source);
  if (!AGroup) return;
  SetCaption(AGroup->Caption());
  SetLinksUseSmallImages(AGroup->LinksUseSmallImages());
  // Links and child groups are not copied, so this index and the top one below are limited to the
  // links already here. A selected index of 4 becomes 1 in a group with two links and -1 in an
  // empty one.
  SetSelectedLinkIndex(AGroup->SelectedLinkIndex());
  SetShowAsIconView(AGroup->ShowAsIconView());
  SetShowCaption(AGroup->ShowCaption());
  SetTopVisibleLinkIndex(AGroup->TopVisibleLinkIndex());
  SetUseRestSpace(AGroup->UseRestSpace());
  SetVisibleForCustomization(AGroup->VisibleForCustomization());
  SetHint(AGroup->Hint());
  FOptionsGroupControl->Assign(AGroup->OptionsGroupControl());
  FOptionsExpansion->Assign(AGroup->OptionsExpansion());
  FCustomStyles->Assign(AGroup->CustomStyles());
}

void TkxNavBarGroup::Loaded() {
  Inherited::Loaded();
  // If the stream asked for a control but brought none, both flags are cleared in the fields, so
  // no setter creates or destroys anything.
  if (!FControl) FOptionsGroupControl->FUseControl = FOptionsGroupControl->FShowControl = false;
  const Integer ATop = FTopVisibleLinkIndex;
  // -1 can never be a result of the clamping in the setter, so even a loaded 0 counts as a change
  // and is checked against the links now present.
  FTopVisibleLinkIndex = -1;
  SetTopVisibleLinkIndex(ATop);
  SetSelectedLinkIndex(FLoadedSelectedLinkIndex);
}

TkxNavBarGroups* TkxNavBarGroup::Groups() const {
  return dynamic_cast<TkxNavBarGroups*>(Collection());
}

// Decides which order rules: the lists when true, the collection index when false. A group without
// a nav bar answers false.
bool TkxNavBarGroup::AllowChildGroups() const {
  TkxCustomNavBar* ANavBar = NavBar();
  return ANavBar && ANavBar->OptionsBehavior()->Common()->AllowChildGroups();
}

TkxNavBarItemLink* TkxNavBarGroup::CreateLink(TkxNavBarItem* AItem) {
  // An item may only be linked within its own nav bar. The test comes before Add, so a refused
  // item leaves no empty link behind; a null item is accepted.
  if (AItem && AItem->NavBar() != NavBar())
    throw EkxException(Format(gxGetResourceString(&skxInvalidLink), {AItem->Name(), Name()}));
  TkxNavBarItemLink* ALink = FLinks->Add();
  ALink->SetItem(AItem);
  return ALink;
}

// The link is added at the end and then moved. With a position out of range it simply stays at the
// end.
TkxNavBarItemLink* TkxNavBarGroup::InsertLink(TkxNavBarItem* AItem, Integer APosition) {
  TkxNavBarItemLink* ALink = CreateLink(AItem);
  MoveLink(ALink, APosition);
  return ALink;
}

void TkxNavBarGroup::MoveLink(TkxNavBarItemLink* ALink, Integer APosition) {
  if (APosition < 0 || APosition >= ChildCount() || APosition == ALink->Position()) return;
  FLinks->BeginUpdate();
  auto Cleanup = Finally([&] { FLinks->EndUpdate(); });
  FChildren->Move(ALink->Position(), APosition);
  // Without child groups the link index has to follow. The qualified call bypasses the link's own
  // SetIndex, since the move in FChildren has already been made.
  if (!AllowChildGroups()) ALink->TCollectionItem::SetIndex(APosition);
}

void TkxNavBarGroup::RemoveLink(Integer AIndex) {
  FLinks->Delete(AIndex);
}

void TkxNavBarGroup::RemoveLink(TkxNavBarItemLink* ALink) {
  // A null link or one from another group is ignored. Freeing the link also takes it out of the
  // collection.
  if (ALink && ALink->Collection() == FLinks) ALink->Free();
}

void TkxNavBarGroup::RemoveLinks(TkxNavBarItem* AItem) {
  // Runs backwards because each removal shifts the links behind it. An item linked several times
  // loses all its links here.
  for (Integer I = LinkCount() - 1; I >= 0; --I)
    if (Links(I)->Item() == AItem) RemoveLink(I);
}

void TkxNavBarGroup::ClearLinks() {
  FLinks->Clear();
}

// Looks among the direct children, or through the whole subtree when recursive. The group never
// counts as its own child, so MoveTo tests for that separately.
bool TkxNavBarGroup::HasAsChild(TkxNavBarGroup* AGroup, bool ARecursive) const {
  for (Integer I = 0; I < ChildCount(); ++I)
    if (auto* AChild = dynamic_cast<TkxNavBarGroup*>(Children(I)))
      if (AChild == AGroup || (ARecursive && AChild->HasAsChild(AGroup, true))) return true;
  return false;
}

Integer TkxNavBarGroup::Level() const {
  return FParent ? FParent->Level() + 1 : 0;
}

// The place among the parent's children, links included, or among the root groups. A group that is
// in neither list answers -1, which MoveTo uses to tell that it still has to be inserted.
Integer TkxNavBarGroup::Position() const {
  auto* ASelf = const_cast<TkxNavBarGroup*>(this);
  if (FParent) return FParent->IndexOfChild(ASelf);
  TkxNavBarGroups* AGroups = Groups();
  return AGroups ? AGroups->RootList()->IndexOf(ASelf) : -1;
}

void TkxNavBarGroup::SetPosition(Integer Value) {
  const Integer AFrom = Position();
  if (AFrom < 0 || Value == AFrom) return;
  TkxFastObjectList* AList = FParent ? FParent->FChildren : Groups()->RootList();
  // The target is limited to the list: 9 in a list of three becomes 2. A group without a parent
  // has a non-null Groups() here, as Position() would otherwise have been -1.
  AList->Move(AFrom, std::clamp(Value, 0, AList->Count() - 1));
  // Only for root groups without nesting do list order and collection index have to agree.
  if (!FParent && !AllowChildGroups()) SetIndex(Value);
  Changed(true);
}

// Leaves the group in no list and raises no change. The caller must insert it again, as MoveTo
// does, or be removing it for good.
void TkxNavBarGroup::DetachFromParent() {
  if (FParent) {
    FParent->FChildren->Remove(this);
    FParent = nullptr;
  } else if (TkxNavBarGroups* AGroups = Groups())
    AGroups->RootList()->Remove(this);
}

void TkxNavBarGroup::MoveTo(TkxNavBarGroup* AParent, Integer AIndex) {
  TkxNavBarGroups* AGroups = Groups();
  if (!AGroups) return;
  // Without child groups each target is the root list, whatever parent was asked for.
  if (!AllowChildGroups()) AParent = nullptr;
  // Under the same parent a plain change of position is enough, unless the group is currently in
  // no list.
  if (AParent == FParent && Position() >= 0) {
    SetPosition(AIndex);
    return;
  }
  // A group put below itself would cut its whole branch off from the root. Tested before
  // detaching, so the exception leaves the tree as it was.
  if (AParent && (AParent == this || HasAsChild(AParent, true)))
    throw EkxException(u"You cannot create recursive groups");
  AGroups->BeginUpdate();
  auto Cleanup = Finally([&] { AGroups->EndUpdate(); });
  DetachFromParent();
  FParent = AParent;
  TkxFastObjectList* AList = AParent ? AParent->FChildren : AGroups->RootList();
  // Inserting permits the place behind the last entry, hence Count and not Count - 1.
  AList->Insert(std::clamp(AIndex, 0, AList->Count()), this);
  TkxCustomNavBar* ANavBar = NavBar();
  // An active group that becomes a child hands that role to its new parent.
  if (ANavBar && AParent && ANavBar->ActiveGroupRaw() == this) ANavBar->SetActiveGroup(AParent);
  // The new level may permit just one open group. If so, an expanded newcomer stays open and its
  // siblings close.
  CheckSiblingGroups();
  Changed(true);
}

// A child's sort key: without child groups the link's index, with them the loaded position of a link or
// a child group.
Integer TkxNavBarGroup::ChildSortKey(TObject* AChild, bool AAllowChildGroups) {
  if (auto* ALink = dynamic_cast<TkxNavBarItemLink*>(AChild))
    return AAllowChildGroups ? ALink->LoadedPosition() : ALink->Index();
  if (auto* AGroup = dynamic_cast<TkxNavBarGroup*>(AChild)) return AGroup->FLoadedPosition;
  throw EkxException(u"Unknown child item type");
}

// Orders the children by ChildSortKey. Only with child groups does it go down the tree; otherwise
// there is no level below this one to sort.
void TkxNavBarGroup::SortChildren() {
  const bool AAllow = AllowChildGroups();
  FChildren->Sort(
      [AAllow](Pointer A, Pointer B) {
        return kxCompareValues(ChildSortKey(static_cast<TObject*>(A), AAllow),
                               ChildSortKey(static_cast<TObject*>(B), AAllow));
      },
      false);
  if (!AAllow) return;
  for (Integer I = 0; I < ChildCount(); ++I)
    if (auto* AGroup = dynamic_cast<TkxNavBarGroup*>(Children(I))) AGroup->SortChildren();
}

// Applies the rule of one open group per level, taken from the parent's options or, for root
// groups, from the nav bar's. The result tells whether this group is expanded, not whether
// anything was closed, and loops over a level stop at the first true.
bool TkxNavBarGroup::CheckSiblingGroups() {
  if (!Expanded()) return false;
  TkxCustomNavBar* ANavBar = NavBar();
  TkxNavBarGroups* AGroups = Groups();
  if (!ANavBar || !AGroups) return true;
  const bool ASingle = FParent ? !FParent->OptionsExpansion()->AllowMultipleGroupExpansion()
                               : !ANavBar->OptionsBehavior()->Common()->AllowMultipleGroupExpansion();
  if (!ASingle) return true;
  TkxFastObjectList* ASiblings = FParent ? FParent->FChildren : AGroups->RootList();
  // Closing a sibling can lead back into this method for that sibling, where it returns at once
  // because it is no longer expanded.
  for (Integer I = 0; I < ASiblings->Count(); ++I)
    if (auto* ASibling = dynamic_cast<TkxNavBarGroup*>(ASiblings->Items(I)); ASibling && ASibling != this)
      ASibling->SetExpanded(false);
  return true;
}

Integer TkxNavBarGroup::SelectedLinkIndex() const {
  if (IsLoading()) return FLoadedSelectedLinkIndex;
  // The selection is held as a pointer, so it stays with the link when links are moved and the
  // index changes.
  return FSelectedLink ? FSelectedLink->Index() : -1;
}

void TkxNavBarGroup::SetSelectedLinkIndex(Integer Value) {
  // The links may not have been read yet, and limiting the value to their count now would lose it.
  // Loaded calls again with the parked index.
  if (IsLoading()) {
    FLoadedSelectedLinkIndex = Value;
    return;
  }
  TkxCustomNavBar* ANavBar = NavBar();
  const bool AAllowSelect = ANavBar && ANavBar->OptionsBehavior()->Common()->AllowSelectLinks();
  // With three links, -5 becomes -1 and 7 becomes 2. If the nav bar does not allow selecting, each
  // value ends as -1, which clears the selection.
  if (Value < -1 || !AAllowSelect) Value = -1;
  if (Value > LinkCount() - 1) Value = LinkCount() - 1;
  if (Value == SelectedLinkIndex()) return;
  // When the nav bar does not keep one selection per group, the selections elsewhere are cleared
  // before this group takes its first one. Moving the selection within the group does not need it.
  if (ANavBar && !ANavBar->OptionsBehavior()->Common()->EachGroupHasSelectedLink() && !FSelectedLink &&
      Value != -1)
    ANavBar->DeSelectLinks();
  SelectLink(Value == -1 ? nullptr : Links(Value));
}

void TkxNavBarGroup::SelectLink(TkxNavBarItemLink* ALink) {
  // Stored ahead of the event, so handlers read the new selection.
  FSelectedLink = ALink;
  Changed(false);
  DoSelectedLinkChanged();
}

void TkxNavBarGroup::SetTopVisibleLinkIndex(Integer Value) {
  if (IsLoading()) {
    FTopVisibleLinkIndex = Value;
    return;
  }
  // The lower limit is applied last, so an empty group gives 0: the smaller of 5 and -1 is -1,
  // which is then raised to 0.
  Value = std::max(0, std::min(Value, LinkCount() - 1));
  if (Value == FTopVisibleLinkIndex) return;
  FTopVisibleLinkIndex = Value;
  Changed(false);
  DoTopVisibleLinkChanged();
}

void TkxNavBarGroup::SetAlign(TgxAlignmentVert Value) {
  if (Value == vaCenter || FAlign == Value) return;
  FAlign = Value;
  Changed(true);
}

void TkxNavBarGroup::SetLinksUseSmallImages(bool Value) {
  if (FLinksUseSmallImages == Value) return;
  FLinksUseSmallImages = Value;
  Changed(true);
}

void TkxNavBarGroup::SetShowAsIconView(bool Value) {
  if (FShowAsIconView == Value) return;
  FShowAsIconView = Value;
  Changed(true);
}

void TkxNavBarGroup::SetShowCaption(bool Value) {
  if (FShowCaption == Value) return;
  FShowCaption = Value;
  Changed(true);
}

void TkxNavBarGroup::SetUseRestSpace(bool Value) {
  if (FUseRestSpace == Value) return;
  FUseRestSpace = Value;
  // The flag is reported only for an expanded group; a collapsed one just stores it.
  if (Expanded()) Changed(true);
}

void TkxNavBarGroup::SetUseSmallImages(bool Value) {
  if (FUseSmallImages == Value) return;
  FUseSmallImages = Value;
  Changed(true);
}

void TkxNavBarGroup::CreateControl() {
  // Nothing to create while loading, when the stream brings the control, when there already is
  // one, or outside a collection of groups.
  if (IsLoading() || FControl || !Groups()) return;
  auto* AControl = New<TkxNavBarGroupControl>(Owner());
  // Bound before it gets a parent, because the control accepts only the nav bar of its group and
  // must know the group by then. The name is derived from the group's: Mail gives MailControl.
  BindControl(AControl);
  if (!Name().empty()) AControl->SetName(Name() + u"Control");
  AControl->SetParent(NavBar());
}

void TkxNavBarGroup::DestroyControl() {
  // FControl is not cleared here: freeing the control runs Notification, which releases it. A
  // control already being destroyed must not be freed again.
  if (FControl && !FControl->ComponentState().Contains(csDestroying)) FControl->Free();
}

// Takes over a control that already sits on this nav bar. Its former group lets go first, so a
// control never belongs to two groups.
void TkxNavBarGroup::AcceptControl(TkxNavBarGroupControl* AControl) {
  if (!AControl || AControl->Parent() != NavBar()) return;
  if (AControl->FGroup && AControl->FGroup != this) AControl->FGroup->ReleaseControl();
  BindControl(AControl);
}

// Sets both ends of the pair together and asks to be told when the control is freed. A control
// bound before is released but not freed.
void TkxNavBarGroup::BindControl(TkxNavBarGroupControl* AControl) {
  if (FControl == AControl) return;
  ReleaseControl();
  FControl = AControl;
  FControl->FGroup = this;
  FControl->FreeNotification(this);
}

void TkxNavBarGroup::ReleaseControl() {
  if (!FControl) return;
  // Emptied first, then the control's side. Nothing is freed here, so the control lives on without
  // a group.
  TkxNavBarGroupControl* AControl = std::exchange(FControl, nullptr);
  AControl->FGroup = nullptr;
  AControl->RemoveFreeNotification(this);
}

// A control freed elsewhere leaves the group without one.
void TkxNavBarGroup::Notification(TComponent* AComponent, TOperation Operation) {
  Inherited::Notification(AComponent, Operation);
  if (Operation != opRemove || !FControl || AComponent != FControl) return;
  // Released before SetUseControl(false), whose DestroyControl then finds no control and does not
  // free this one a second time.
  ReleaseControl();
  if (!ComponentState().Contains(csDestroying)) SetUseControl(false);
}

// A control named after the group follows a rename made while designing.
void TkxNavBarGroup::SetName(const String& NewName) {
  const String AOldName = Name();
  Inherited::SetName(NewName);
  if (!FControl || !ComponentState().Contains(csDesigning) || IsLoading() || AOldName.empty() ||
      AOldName == Name())
    return;
  const String AControlName = FControl->Name();
  // Renaming Group1 to Mail turns Group1Control into MailControl, while a control called Panel
  // keeps its name.
  if (AControlName.compare(0, AOldName.size(), AOldName) != 0) return;
  // The derived name may be taken already; the control then keeps its old one and the group's
  // rename still stands.
  try {
    FControl->SetName(Name() + AControlName.substr(AOldName.size()));
  } catch (EComponentError&) {
  }
}

void TkxNavBarGroup::DoSetVisible(bool Value) {
  // While loading the nav bar is treated as absent, so showing or hiding leaves the active group
  // alone. Otherwise the active group is noted before the change is reported.
  TkxCustomNavBar* ANavBar = IsLoading() ? nullptr : NavBar();
  TkxNavBarGroup* AActive = ANavBar ? ANavBar->ActiveGroupRaw() : nullptr;
  if (FControl) FControl->SetVisible(Value);
  Inherited::DoSetVisible(Value);
  if (!ANavBar) return;
  // A group that is shown becomes active if there is no active one, and hiding the active group
  // clears that role.
  if (Value && !AActive)
    ANavBar->SetActiveGroup(this);
  else if (!Value && AActive == this)
    ANavBar->SetActiveGroup(nullptr);
}

void TkxNavBarGroup::DoExpanded() {
  CallEvent(OnExpanded, this);
}

void TkxNavBarGroup::DoCollapsed() {
  CallEvent(OnCollapsed, this);
}

void TkxNavBarGroup::DoSelectedLinkChanged() {
  CallEvent(OnSelectedLinkChanged, this);
}

void TkxNavBarGroup::DoTopVisibleLinkChanged() {
  CallEvent(OnTopVisibleLinkChanged, this);
}

TgxComponentCollection* TkxNavBarGroup::GetCollectionFromParent(TComponent* AParent) {
  auto* ANavBar = dynamic_cast<TkxCustomNavBar*>(AParent);
  return ANavBar ? ANavBar->Groups() : nullptr;
}

void TkxNavBarGroup::ReadState(TReader* Reader) {
  // The groups collection must be known before reading, since the readers of the parent index and
  // position mark it for repositioning.
  SetParentComponent(Reader->Parent());
  Inherited::ReadState(Reader);
}

void TkxNavBarGroup::DefineProperties(TFiler* Filer) {
  Inherited::DefineProperties(Filer);
  Filer->DefineProperty(
      u"Links", [this](TReader* Reader) { ReadLinks(Reader); },
      [this](TWriter* Writer) { WriteLinks(Writer); }, LinkCount() > 0);
  // Nesting is stored only where it is allowed; otherwise the order of the groups in the
  // collection is enough.
  const bool AAllow = AllowChildGroups();
  Filer->DefineProperty(
      u"ParentGroupIndex", [this](TReader* Reader) { ReadParentGroupIndex(Reader); },
      [this](TWriter* Writer) { WriteParentGroupIndex(Writer); }, AAllow);
  Filer->DefineProperty(
      u"Position", [this](TReader* Reader) { ReadPosition(Reader); },
      [this](TWriter* Writer) { WritePosition(Writer); }, AAllow);
}

void TkxNavBarGroup::ReadLinks(TReader* Reader) {
  // Takes the collection marker off the stream first, as ReadCollection expects to start right
  // behind it.
  Reader->CheckValue(vaCollection);
  Reader->ReadCollection(FLinks);
}

void TkxNavBarGroup::WriteLinks(TWriter* Writer) {
  Writer->WriteCollection(FLinks);
}

void TkxNavBarGroup::ReadParentGroupIndex(TReader* Reader) {
  // The parent is stored as its index in the groups collection, -1 for a root group, and may not
  // have been read yet. The number is therefore kept until AssignGroupPositions resolves it;
  // during an update the flag makes Updated do so.
  FLoadedParentGroupIndex = Reader->ReadInteger();
  if (TkxNavBarGroups* AGroups = Groups(); AGroups && AGroups->UpdateCount() > 0)
    AGroups->FNeedGroupsReposition = true;
}

void TkxNavBarGroup::WriteParentGroupIndex(TWriter* Writer) {
  Writer->WriteInteger(FParent ? FParent->Index() : -1);
}

void TkxNavBarGroup::ReadPosition(TReader* Reader) {
  FLoadedPosition = Reader->ReadInteger();
  if (TkxNavBarGroups* AGroups = Groups(); AGroups && AGroups->UpdateCount() > 0)
    AGroups->FNeedGroupsReposition = true;
}

void TkxNavBarGroup::WritePosition(TWriter* Writer) {
  Writer->WriteInteger(Position());
}

// ---------------------------------------------------------------------------------------------------
// Collections

TkxNavBarCustomItem* TkxNavBarCustomItems::ItemByCaption(const String& ACaption) const {
  // Compares the exact caption, case included, and gives the first match in collection order or
  // null.
  for (Integer I = 0; I < Count(); ++I)
    if (auto* AItem = static_cast<TkxNavBarCustomItem*>(GetItem(I)); AItem->Caption() == ACaption)
      return AItem;
  return nullptr;
}

TkxCustomNavBar* TkxNavBarCustomItems::NavBar() const {
  return dynamic_cast<TkxCustomNavBar*>(ParentComponent());
}

void TkxNavBarGroups::Create(TComponent* AParentComponent, TClass AItemClass) {
  // Does not own the groups. It exists before the base is created and until after it is destroyed,
  // because groups that come and go are entered and removed through Notify.
  FRootGroups = New<TkxFastObjectList>(false, 0);
  Inherited::Create(AParentComponent, AItemClass);
}

void TkxNavBarGroups::Destroy() {
  Inherited::Destroy();
  FreeAndNil(FRootGroups);
}

void TkxNavBarGroups::Notify(TgxComponentCollectionItem* AItem, TgxComponentCollectionNotification AAction) {
  auto* AGroup = static_cast<TkxNavBarGroup*>(AItem);
  if (AAction == ccnAdded) {
    // Groups with a parent are listed by that parent alone, and the lookup keeps a group from
    // being listed twice.
    if (!AGroup->FParent && FRootGroups->IndexOf(AGroup) < 0) FRootGroups->Add(AGroup);
  } else if (AAction == ccnExtracting) {
    // The pointer and the list entry go first, so the nav bar no longer finds the leaving group in
    // either when it is told.
    if (FJustExpandedGroup == AGroup) FJustExpandedGroup = nullptr;
    AGroup->DetachFromParent();
    if (TkxCustomNavBar* ANavBar = NavBar()) ANavBar->GroupExtracted(AGroup);
  }
  Inherited::Notify(AItem, AAction);
}

void TkxNavBarGroups::Loaded() {
  TkxCustomNavBar* ANavBar = NavBar();
  if (!ANavBar || !ANavBar->OptionsBehavior()->Common()->AllowChildGroups()) return;
  BeginUpdate();
  auto Cleanup = Finally([&] { EndUpdate(); });
  // Parents first, then order: a position only has a meaning once all the children of a parent are
  // together.
  AssignGroupPositions();
  DoSort();
}

// Makes all groups root groups again and sorts them. Unlike UpdateGroupPositions it does not
// restore the stored parents.
void TkxNavBarGroups::StructureChanged() {
  BeginUpdate();
  auto Cleanup = Finally([&] { EndUpdate(); });
  ResetGroupPositions();
  DoSort();
}

void TkxNavBarGroups::UpdateGroupPositions() {
  BeginUpdate();
  auto Cleanup = Finally([&] { EndUpdate(); });
  // Starts again from a flat list, so parents set earlier do not mix with the stored ones.
  ResetGroupPositions();
  AssignGroupPositions();
  DoSort();
}

void TkxNavBarGroups::Updating() {
  FNeedGroupsReposition = false;
}

// Carries out the repositioning that groups asked for when their parent index or position was read
// during the update, once for all of them.
void TkxNavBarGroups::Updated() {
  if (FNeedGroupsReposition) UpdateGroupPositions();
  FNeedGroupsReposition = false;
}

// A loaded parent index that names no group, the group itself or one of its descendants is left out.
void TkxNavBarGroups::AssignGroupPositions() {
  for (Integer I = 0; I < Count(); ++I) {
    TkxNavBarGroup* AGroup = Items(I);
    const Integer AParentIndex = AGroup->FLoadedParentGroupIndex;
    if (AParentIndex < 0 || AParentIndex >= Count()) continue;
    TkxNavBarGroup* AParent = Items(AParentIndex);
    if (AParent == AGroup || AGroup->HasAsChild(AParent, true)) continue;
    // The place is provisional. A child with position 2 whose parent is still empty goes to 0, and
    // DoSort later puts it right by its loaded position.
    AGroup->MoveTo(AParent, std::min(AGroup->FLoadedPosition, AParent->ChildCount()));
  }
}

void TkxNavBarGroups::ResetGroupPositions() {
  for (Integer I = 0; I < Count(); ++I) {
    TkxNavBarGroup* AGroup = Items(I);
    if (!AGroup->FParent) {
      AGroup->SetPosition(I);
      continue;
    }
    AGroup->DetachFromParent();
    // The root list can be shorter than the collection while other children are still detached one
    // by one, so index 4 with two root groups goes to place 2.
    FRootGroups->Insert(std::min(I, FRootGroups->Count()), AGroup);
  }
}

void TkxNavBarGroups::DoSort() {
  TkxCustomNavBar* ANavBar = NavBar();
  const bool AAllow = ANavBar && ANavBar->OptionsBehavior()->Common()->AllowChildGroups();
  FRootGroups->Sort(
      [AAllow](Pointer A, Pointer B) {
        auto* AGroup = static_cast<TkxNavBarGroup*>(A);
        auto* BGroup = static_cast<TkxNavBarGroup*>(B);
        // The same choice as in ChildSortKey: stored positions with child groups, collection order
        // without.
        return AAllow ? kxCompareValues(AGroup->FLoadedPosition, BGroup->FLoadedPosition)
                      : kxCompareValues(AGroup->Index(), BGroup->Index());
      },
      false);
  for (Integer I = 0; I < FRootGroups->Count(); ++I)
    RootGroups(I)->SortChildren();
}

void TkxNavBarGroups::ExpandStateChanged(TkxNavBarGroup* AGroup) {
  TkxCustomNavBar* ANavBar = NavBar();
  // During an update, or without a nav bar, only the rule for siblings is applied here; otherwise
  // the nav bar takes over.
  if (UpdateCount() > 0 || !ANavBar)
    AGroup->CheckSiblingGroups();
  else
    ANavBar->ExpandStateChanged(AGroup);
}

void TkxNavBarGroups::AllowMultipleGroupExpansionChanged() {
  BeginUpdate();
  auto Cleanup = Finally([&] { EndUpdate(); });
  // The counterpart for root groups of the option on a single group: the first expanded one stays
  // open, and checking it deals with the rest.
  for (Integer I = 0; I < RootGroupCount(); ++I)
    if (RootGroups(I)->CheckSiblingGroups()) break;
}

void TkxNavBarGroups::DoLinksChanged(TkxNavBarItemLink* ALink) {
  // Changes made during an update of the groups are not reported one by one.
  if (UpdateCount() == 0 && OnLinksChange) OnLinksChange(this, ALink);
}

TkxNavBarItem* TkxNavBarItems::Add(TClass AItemClass) {
  TComponent* ANavBar = ParentComponent();
  // The owner is the nav bar's owner, while the nav bar becomes the parent, which brings the item
  // into this collection. The item starts without name or caption, so the name it gets also
  // becomes its caption.
  auto* AItem = NewOf<TkxNavBarItem>(AItemClass, ANavBar ? ANavBar->Owner() : nullptr);
  AItem->SetParentComponent(ANavBar);
  SetItemName(AItem);
  return AItem;
}

void TkxNavBarItems::Assign(TPersistent* Source) {
  auto* AItems = dynamic_cast<TkxNavBarItems*>(Source);
  if (!AItems) {
    Inherited::Assign(Source);
    return;
  }
  BeginUpdate();
  auto Cleanup = Finally([&] { EndUpdate(); });
  Clear();
  // Each copy is made with the class of its source, so a separator stays a separator.
  for (Integer I = 0; I < AItems->Count(); ++I)
    Add(AItems->Items(I)->ClassType())->Assign(AItems->Items(I));
}

void TkxNavBarItems::Notify(TgxComponentCollectionItem* AItem, TgxComponentCollectionNotification AAction) {
  // Done before the base handles the departure, as RemoveAllLinks needs the nav bar, which is
  // found through the collection. If both notifications come, the second finds no links left.
  if (AAction == ccnExtracting || AAction == ccnDeleting)
    static_cast<TkxNavBarItem*>(AItem)->RemoveAllLinks();
  Inherited::Notify(AItem, AAction);
}

// ---------------------------------------------------------------------------------------------------
// Keyboard focus as the views draw it

namespace {

// A helper of the class for the owner, held once by the owner.
TkxNavBarCustomAccessibilityHelper* MakeHelper(TkxNavBarCustomAccessibilityHelper*& AField, TClass AClass,
                                               TObject* AOwner, TkxCustomNavBar* ANavBar) {
  // Made on first request and kept in the owner's field. Without a nav bar nothing is created, so
  // the result may be null.
  if (!AField && ANavBar) {
    AField = NewOf<TkxNavBarCustomAccessibilityHelper>(AClass, AOwner, ANavBar);
    // The owner's own reference, which keeps the helper alive until ReleaseHelper gives it back.
    AField->_AddRef();
  }
  return AField;
}

void ReleaseHelper(TkxNavBarCustomAccessibilityHelper*& AField) {
  if (TkxNavBarCustomAccessibilityHelper* AHelper = std::exchange(AField, nullptr)) {
    // Others may hold references, and the helper then outlives its owner. It is therefore told
    // that the owner is gone before this reference is dropped.
    AHelper->OwnerObjectDestroyed();
    AHelper->_Release();
  }
}

} // namespace

bool TkxNavBarItemLink::IsFocused() const {
  // Asking creates no helper; a link that has none counts as not focused.
  return FIAccessibilityHelper && FIAccessibilityHelper->IsFocused();
}

TkxNavBarCustomAccessibilityHelper* TkxNavBarItemLink::IAccessibilityHelper() {
  TkxNavBarGroup* AGroup = Group();
  return MakeHelper(FIAccessibilityHelper, TkxNavBarItemLinkAccessibilityHelper::StaticClass(), this,
                    AGroup ? AGroup->NavBar() : nullptr);
}

bool TkxNavBarGroup::IsCaptionPanelFocused() const {
  return FCaptionPanelIAccessibilityHelper && FCaptionPanelIAccessibilityHelper->IsFocused();
}

bool TkxNavBarGroup::IsCaptionPanelPressed() const {
  return FCaptionPanelIAccessibilityHelper && FCaptionPanelIAccessibilityHelper->IsPressed();
}

TClass TkxNavBarGroup::GetAccessibilityHelperClass() {
  return TkxNavBarGroupAccessibilityHelper::StaticClass();
}

TClass TkxNavBarGroup::GetCaptionPanelAccessibilityHelperClass() {
  return TkxNavBarGroupCaptionPanelAccessibilityHelper::StaticClass();
}

TClass TkxNavBarGroup::GetLinkContainerAccessibilityHelperClass() {
  return TkxNavBarItemLinkContainerAccessibilityHelper::StaticClass();
}

TkxNavBarCustomAccessibilityHelper* TkxNavBarGroup::IAccessibilityHelper() {
  return MakeHelper(FIAccessibilityHelper, GetAccessibilityHelperClass(), this, NavBar());
}

TkxNavBarCustomAccessibilityHelper* TkxNavBarGroup::CaptionPanelIAccessibilityHelper() {
  return MakeHelper(FCaptionPanelIAccessibilityHelper, GetCaptionPanelAccessibilityHelperClass(), this,
                    NavBar());
}

TkxNavBarCustomAccessibilityHelper* TkxNavBarGroup::LinkContainerIAccessibilityHelper() {
  return MakeHelper(FLinkContainerIAccessibilityHelper, GetLinkContainerAccessibilityHelperClass(), this,
                    NavBar());
}

// May be called repeatedly, as Destroy does: a field already empty is skipped.
void TkxNavBarGroup::ReleaseAccessibilityHelpers() {
  ReleaseHelper(FLinkContainerIAccessibilityHelper);
  ReleaseHelper(FCaptionPanelIAccessibilityHelper);
  ReleaseHelper(FIAccessibilityHelper);
}

void TkxNavBarItemLink::ReleaseAccessibilityHelper() {
  ReleaseHelper(FIAccessibilityHelper);
}

Integer TkxNavBarGroup::GetImageIndex() {
  // Chooses the group's own image. LinksUseSmallImages, the setting for the links, plays no part
  // here.
  return UseSmallImages() ? SmallImageIndex() : LargeImageIndex();
}

std::vector<IkxNavigationItem*> TkxNavBarGroups::GetNavigationItems() const {
  std::vector<IkxNavigationItem*> AItems;
  // Follows the order of the root list, not of the collection, and leaves out hidden and nested
  // groups. The pointers remain the property of the collection's groups.
  for (Integer I = 0; I < RootGroupCount(); ++I)
    if (RootGroups(I)->Visible()) AItems.push_back(RootGroups(I));
  return AItems;
}
