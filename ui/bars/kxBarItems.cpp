// Bar items: the base, labels, separators, buttons, edits, combos, sub items and list items.
#include <algorithm>

#include "platform/runtime/TypInfo.h"
#include "ui/bars/kxBar.h"
#include "ui/bars/kxBarControls.h"
#include "ui/bars/kxBarStrs.h"

namespace {

// The hint a caption gives: its first "&" and then its first "..." removed.
String HintFromCaption(const String& ACaption) {
  // Pos counts from 1 and gives 0 when nothing is found. "&Save As..." becomes "Save As"; a second
  // "&" or "..." stays in the hint.
  String S = ACaption;
  const Integer A = Pos(u"&", S);
  if (A > 0) Delete(S, A, 1);
  const Integer D = Pos(u"...", S);
  if (D > 0) Delete(S, D, 3);
  return S;
}

// The short hint is the part before the first "|", so "Open|Opens a file" gives "Open". A hint
// without "|" is returned whole.
String ShortHint(const String& AHint) {
  const Integer P = Pos(u"|", AHint);
  return P > 0 ? Copy(AHint, 1, P - 1) : AHint;
}

// The walk runs over a copy of the list, so a callback may cause links to be added or removed
// without breaking the iteration. The copy holds plain pointers, so a callback must not free a
// link that is still to be visited.
template <class F> void ForEachControl(const std::vector<TkxBarItemLink*>& ALinks, F AFunc) {
  for (TkxBarItemLink* L : std::vector<TkxBarItemLink*>(ALinks))
    if (L->Control()) AFunc(L);
}

} // namespace

void TkxBarItem::PublishProperties(TPropertyTable& T) {
  using C = TkxBarItem;
  T.Str(u"Caption", &C::Caption, &C::SetCaption);
  T.Int(u"Category", &C::Category, &C::SetCategory).Default(-1);
  T.Str(u"Description", &C::Description, &C::SetDescription);
  T.Bool(u"Enabled", &C::Enabled, &C::SetEnabled).Default(true);
  T.Str(u"Hint", &C::Hint, &C::SetHint);
  T.Int(u"MergeOrder", &C::MergeOrder, &C::SetMergeOrder).Default(0);
}

void TkxBarItem::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  // The manager is sought in three steps: the owner itself, then the manager found through the
  // owner, then the first one registered. With none at all the item lives without a manager, which
  // is why other methods test FBarManager for null.
  TkxBarManager* M = dynamic_cast<TkxBarManager*>(AOwner);
  if (!M) M = GetBarManagerByComponent(AOwner);
  if (!M && !kxBarManagerList().empty()) M = kxBarManagerList().front();
  SetBarManager(M);
  if (M && M->ItemList()->IndexOf(this) < 0) M->ItemList()->Add(this);
}

void TkxBarItem::BeforeDestruction() {
  // Each freed link has to take itself out of FLinks, or this loop would not end. It runs before
  // the inherited call, while the item is still whole for the links to use.
  while (!FLinks.empty())
    FLinks.back()->Free();
  Inherited::BeforeDestruction();
}

void TkxBarItem::Destroy() {
  // Action() reads through FActionLink, so the notification has to be withdrawn before the link is
  // freed.
  if (TBasicAction* A = Action()) A->RemoveFreeNotification(this);
  FreeAndNil(FActionLink);
  Inherited::Destroy();
}

TkxBarItemLink* TkxBarItem::Links(Integer AIndex) const {
  return AIndex >= 0 && AIndex < LinkCount() ? FLinks[static_cast<std::size_t>(AIndex)] : nullptr;
}

void TkxBarItem::SetCaption(const String& AValue) {
  if (FCaption == AValue) return;
  const String OldCaption = FCaption;
  FCaption = AValue;
  // The hint follows the caption as long as it is empty or its short part still matches the old
  // caption. While FCheckDefaults is set the hint is left alone, so ActionChange can still see
  // whether it was empty.
  if (!dynamic_cast<TCustomkxBarSubItem*>(this) && !FCheckDefaults &&
      (FHint.empty() || ShortHint(FHint) == HintFromCaption(OldCaption))) {
    // Only the short part is replaced. With the caption going from "&Open..." to "&Save", the hint
    // "Open|Opens a file" has P = 5 and becomes "Save|Opens a file".
    const Integer P = Pos(u"|", FHint);
    FHint = P > 0 ? HintFromCaption(AValue) + Copy(FHint, P, Length(FHint)) : HintFromCaption(AValue);
  }
  ForEachControl(FLinks, [](TkxBarItemLink* L) {
    if (!L->UserDefine().Contains(udCaption)) L->Control()->CaptionChanged();
  });
  Changed();
}

void TkxBarItem::SetHint(const String& V) {
  FHint = V;
}

void TkxBarItem::SetCategory(Integer AValue) {
  // During loading, or without a manager, the value is just stored: no range check and no move in
  // the item list.
  if (ComponentState().Contains(csLoading) || !FBarManager) {
    FCategory = AValue;
    return;
  }
  if (AValue == FCategory || FBarManager->ItemList()->IndexOf(this) < 0 ||
      !FBarManager->Categories()->IsIndexValid(AValue))
    return;
  TgxComponentList* L = FBarManager->ItemList();
  // Finds the last item already in the new category, so that this one can be placed right behind
  // it. If the category is empty, Last stays -1 and the item keeps its place.
  Integer Last = -1;
  for (Integer I = 0; I < L->Count(); ++I)
    if (static_cast<TkxBarItem*>(L->Items(I))->Category() == AValue) Last = I;
  const Integer Cur = L->IndexOf(this);
  // Taking the item out shifts everything behind it down by one. From 1 with Last = 4 the target
  // is 4, because the old last item slides to 3; from 5 with Last = 2 nothing before it shifts, so
  // the target is 3.
  if (Last >= 0) L->Move(Cur, Last > Cur ? Last : Last + 1);
  FCategory = AValue;
  Changed();
}

void TkxBarItem::SetEnabled(bool AValue) {
  if (FEnabled == AValue) return;
  Inherited::SetEnabled(AValue);
  // There is no UserDefine test here, unlike for captions and glyphs: every control of the item is
  // told.
  ForEachControl(FLinks, [](TkxBarItemLink* L) { L->Control()->EnabledChanged(); });
  Changed();
}

// Links marked udGlyph are passed over in both rounds, as their glyph does not come from the item.
void TkxBarItem::SetImageIndex(Integer V) {
  if (FImageIndex == V) return;
  FImageIndex = V;
  // Every control first forgets what it drew, then each one is told.
  ForEachControl(FLinks, [](TkxBarItemLink* L) {
    if (!L->UserDefine().Contains(udGlyph)) L->Control()->ResetCachedValues(true);
  });
  ForEachControl(FLinks, [](TkxBarItemLink* L) {
    if (!L->UserDefine().Contains(udGlyph)) L->Control()->GlyphChanged();
  });
  Changed();
}

void TkxBarItem::SetVisible(TkxBarItemVisible AValue) {
  if (FVisible == AValue) return;
  Inherited::SetVisible(AValue);
  // One list can hold several links to this item, so the distinct lists are gathered first and
  // each is refreshed once. That happens before the controls are told, so they react with the
  // lists already up to date.
  std::vector<TkxBarItemLinks*> Lists;
  for (TkxBarItemLink* L : FLinks)
    if (std::find(Lists.begin(), Lists.end(), L->Links()) == Lists.end()) Lists.push_back(L->Links());
  for (TkxBarItemLinks* Links : Lists)
    Links->RefreshVisibilityLists();
  ForEachControl(FLinks, [](TkxBarItemLink* L) { L->Control()->VisibleChanged(); });
  Changed();
}

// Without a manager the item counts as not being customized, so ivInCustomizing gives false and
// ivNotInCustomizing gives true. Only ivAlways asks InternalActuallyVisible, where a descendant
// can hide an item that has no content.
bool TkxBarItem::ActuallyVisible() const {
  const bool Customizing = FBarManager && FBarManager->IsCustomizing();
  switch (FVisible) {
  case ivAlways:
    // An item with nothing to show (an empty list) still shows while customizing, to be placed.
    return InternalActuallyVisible() || Customizing;
  case ivNever:
    return false;
  case ivInCustomizing:
    return Customizing;
  case ivNotInCustomizing:
    return !Customizing;
  }
  return false;
}

// The base accepts every kind of parent. The error text is cleared so that a caller does not see
// one left from an earlier test.
bool TkxBarItem::CanBePlacedOn(TkxBarParentKind, String& AErrorText) {
  AErrorText.clear();
  return true;
}

// Both items must agree, so a class that accepts another kind cannot force a merge on it. A null
// item is refused.
bool TkxBarItem::CanMergeWith(TkxBarItem* AItem) {
  return AItem && InternalCanMergeWith(AItem) && AItem->InternalCanMergeWith(this);
}

// Zero stands for no shortcut and never matches. A disabled item returns false, so the key is not
// reported as handled; otherwise the click is made before true is returned.
bool TkxBarItem::IsShortCut(TShortCut AShortCut) {
  if (AShortCut == 0 || FShortCut != AShortCut || !FEnabled) return false;
  Click();
  return true;
}

bool TkxBarItem::HasAccel(TkxBarItemLink*) {
  return FEnabled;
}

void TkxBarItem::Click() {
  if (FEnabled) DirectClick();
}

void TkxBarItem::DirectClick() {
  // The test is repeated here because DirectClick can be called without going through Click.
  if (!FEnabled) return;
  // The manager hears of the click before the item's own handler runs. An Exception from either
  // goes to the application's handler and not to the caller, and one thrown by the manager's step
  // means DoClick is skipped.
  try {
    if (FBarManager) FBarManager->DoClickItem(this);
    DoClick();
  } catch (Exception&) {
    kxHandleApplicationException(this);
  }
}

// A handler of the item's own takes precedence and the action is then not executed. If OnClick is
// empty or merely the copy taken from the action, the call goes through the action link instead,
// except at design time.
void TkxBarItem::DoClick() {
  if (OnClick && (!Action() || !IsOnClickTheActions()))
    OnClick(this);
  else if (FActionLink && !ComponentState().Contains(csDesigning))
    FActionLink->Execute(this);
}

// ---------------------------------------------------------------------------------------------------
// Actions

namespace {

// OnClick as copied from an action: the action's routine, with whose it is kept beside it.
struct TActionExecuteCall {
  // Stored callables cannot be compared with each other, so the action's address serves as the
  // mark of origin. In this file it is only compared, not followed.
  const TBasicAction* Action;
  TNotifyEvent Routine;
  void operator()(TObject* Sender) const {
    if (Routine) Routine(Sender);
  }
};

} // namespace

TBasicAction* TkxBarItem::Action() const {
  return FActionLink ? FActionLink->Action() : nullptr;
}

TClass TkxBarItem::GetActionLinkClass() const {
  return TkxBarItemActionLink::StaticClass();
}

// target gives null unless OnClick holds exactly this wrapper type, so any handler assigned
// directly counts as the item's own. A wrapper left from a different action does not match either.
bool TkxBarItem::IsOnClickTheActions() const {
  const auto* Call = OnClick.target<TActionExecuteCall>();
  return Call && Call->Action == Action();
}

void TkxBarItem::SetAction(TBasicAction* AValue) {
  if (AValue == Action()) return;
  // Clearing the action drops only the link. The caption, the hint, OnClick and the other copied
  // values stay, and with Action() now null the copied OnClick is called directly by DoClick.
  if (!AValue) {
    if (TBasicAction* Old = Action()) Old->RemoveFreeNotification(this);
    FreeAndNil(FActionLink);
    return;
  }
  if (!FActionLink)
    FActionLink = NewOf<TkxBarItemActionLink>(GetActionLinkClass(), static_cast<TObject*>(this));
  else if (TBasicAction* Old = Action())
    Old->RemoveFreeNotification(this);
  // The link object is made once and reused for later actions; only its action changes. The old
  // action's notification was withdrawn above, while Action() still returned it.
  FActionLink->SetAction(AValue);
  // The sender is compared with the current action, so a change reported by any other object is
  // ignored.
  FActionLink->OnChange = [this](TObject* Sender) {
    if (Sender == Action()) ActionChange(Sender, false);
  };
  // An action that is still loading may not have its final values yet, so in that case only
  // properties still at their defaults are filled from it.
  ActionChange(AValue, AValue->ComponentState().Contains(csLoading));
  // Asks to be told when the action is destroyed; Notification then drops the link.
  AValue->FreeNotification(this);
}

// Copies the action's values into the item. With ACheckDefaults set, a value is taken only where
// the item still has its default: an item captioned "Open" with shortcut 0 keeps the caption but
// takes the action's shortcut. Senders that are not a TCustomAction are ignored.
void TkxBarItem::ActionChange(TObject* Sender, bool ACheckDefaults) {
  auto* A = dynamic_cast<TCustomAction*>(Sender);
  if (!A) return;
  FCheckDefaults = ACheckDefaults;
  // The flag is reset even if one of the setters below throws; left set, it would stop later
  // captions from updating the hint.
  auto Done = Finally([this] { FCheckDefaults = false; });
  // The caption goes before the hint, because SetCaption may derive a hint of its own, which the
  // action's hint then replaces.
  if (!ACheckDefaults || FCaption.empty()) SetCaption(A->Caption());
  if (!ACheckDefaults || FEnabled) SetEnabled(A->Enabled());
  if (!ACheckDefaults || FHelpContext == 0) SetHelpContext(A->HelpContext());
  if (!ACheckDefaults || FHint.empty()) SetHint(A->Hint());
  if (!ACheckDefaults || GetActionImageIndex() == -1) SetActionImageIndex(A->ImageIndex());
  if (!ACheckDefaults || FShortCut == 0) SetShortCut(A->ShortCut());
  if (!ACheckDefaults || FVisible == ivAlways) SetVisible(VisibleTokxBarVisible(A->Visible()));
  // The routine is wrapped together with its action, so that IsOnClickTheActions can later tell it
  // from a handler of the item's own.
  if (!ACheckDefaults || !OnClick) OnClick = TActionExecuteCall{A, A->OnExecute()};
}

// This and the tests below share one rule: a value needs storing unless the link finds that it
// still follows the action, from which it can be taken again. Without a link it is always stored.
bool TkxBarItem::IsCaptionStored() const {
  return !FActionLink || !FActionLink->IsCaptionLinked();
}
bool TkxBarItem::IsEnabledStored() const {
  return !FActionLink || !FActionLink->IsEnabledLinked();
}
bool TkxBarItem::IsHelpContextStored() const {
  return !FActionLink || !FActionLink->IsHelpContextLinked();
}
bool TkxBarItem::IsHintStored() const {
  return !FActionLink || !FActionLink->IsHintLinked();
}
bool TkxBarItem::IsImageIndexStored() const {
  return !FActionLink || !FActionLink->IsImageIndexLinked();
}
bool TkxBarItem::IsShortCutStored() const {
  return !FActionLink || !FActionLink->IsShortCutLinked();
}
bool TkxBarItem::IsVisibleStored() const {
  return !FActionLink || !FActionLink->IsVisibleLinked();
}
bool TkxBarItem::IsOnClickStored() const {
  return !FActionLink || !FActionLink->IsOnExecuteLinked();
}

void TkxBarItem::AssignTo(TPersistent* Dest) {
  auto* A = dynamic_cast<TCustomAction*>(Dest);
  if (!A) {
    Inherited::AssignTo(Dest);
    return;
  }
  A->SetCaption(FCaption);
  // Only buttons have a down state; for other items the action's checked state is left as it was.
  if (auto* B = dynamic_cast<TkxBarButton*>(this)) A->SetChecked(B->Down());
  A->SetEnabled(FEnabled);
  A->SetHelpContext(FHelpContext);
  A->SetHint(FHint);
  A->SetImageIndex(GetActionImageIndex());
  A->SetShortCut(FShortCut);
  // An action knows only shown or hidden, so the two customizing-dependent values leave its
  // visibility untouched.
  if (FVisible == ivNever) A->SetVisible(false);
  if (FVisible == ivAlways) A->SetVisible(true);
  A->SetOnExecute(OnClick);
}

void TkxBarItem::Notification(TComponent* AComponent, TOperation Operation) {
  Inherited::Notification(AComponent, Operation);
  // The null test matters: without an action link Action() is null too, and the two would compare
  // equal.
  if (Operation == opRemove && AComponent && AComponent == Action()) FreeAndNil(FActionLink);
}

// TkxBarItemActionLink

void TkxBarItemActionLink::AssignClient(TObject* AClient) {
  FClient = dynamic_cast<TkxBarItem*>(AClient);
}

// A property counts as linked while it still equals the action's value. Once the item is given a
// different one, the matching setter below stops passing changes on, until the two are equal
// again.
bool TkxBarItemActionLink::IsCaptionLinked() {
  return Inherited::IsCaptionLinked() && FClient->Caption() == CustomAction()->Caption();
}

bool TkxBarItemActionLink::IsCheckedLinked() {
  auto* B = dynamic_cast<TkxBarButton*>(FClient);
  return Inherited::IsCheckedLinked() && B && B->Down() == CustomAction()->Checked();
}

bool TkxBarItemActionLink::IsEnabledLinked() {
  return Inherited::IsEnabledLinked() && FClient->Enabled() == CustomAction()->Enabled();
}

bool TkxBarItemActionLink::IsHelpContextLinked() {
  return Inherited::IsHelpContextLinked() && FClient->HelpContext() == CustomAction()->HelpContext();
}

// A hint derived from the caption also counts as linked. With caption "&Open..." and hint "Open",
// an action hint of "Open a file" can still replace it, as the item has no hint of its own.
bool TkxBarItemActionLink::IsHintLinked() {
  return Inherited::IsHintLinked() && (FClient->Hint() == CustomAction()->Hint() ||
                                       FClient->Hint() == HintFromCaption(FClient->Caption()));
}

bool TkxBarItemActionLink::IsImageIndexLinked() {
  return Inherited::IsImageIndexLinked() && FClient->GetActionImageIndex() == CustomAction()->ImageIndex();
}

bool TkxBarItemActionLink::IsShortCutLinked() {
  return Inherited::IsShortCutLinked() && FClient->ShortCut() == CustomAction()->ShortCut();
}

bool TkxBarItemActionLink::IsVisibleLinked() {
  return Inherited::IsVisibleLinked() &&
         FClient->Visible() == VisibleTokxBarVisible(CustomAction()->Visible());
}

// Routines cannot be compared, so the test asks where OnClick came from and not whether it is
// equal.
bool TkxBarItemActionLink::IsOnExecuteLinked() {
  return Inherited::IsOnExecuteLinked() && FClient->IsOnClickTheActions();
}

// The linked test compares against the action's current value. The setters of this class therefore
// have to be called while the action still holds its old value; afterwards the two would differ
// and the change would be dropped.
void TkxBarItemActionLink::SetCaption(const String& Value) {
  if (IsCaptionLinked()) FClient->SetCaption(Value);
}

void TkxBarItemActionLink::SetChecked(bool Value) {
  // IsCheckedLinked is true only if the client is a TkxBarButton, which makes this cast valid.
  if (IsCheckedLinked()) static_cast<TkxBarButton*>(FClient)->SetDown(Value);
}

void TkxBarItemActionLink::SetEnabled(bool Value) {
  if (IsEnabledLinked()) FClient->SetEnabled(Value);
}

void TkxBarItemActionLink::SetHelpContext(Integer Value) {
  if (IsHelpContextLinked()) FClient->SetHelpContext(Value);
}

void TkxBarItemActionLink::SetHint(const String& Value) {
  if (IsHintLinked()) FClient->SetHint(Value);
}

void TkxBarItemActionLink::SetImageIndex(Integer Value) {
  if (IsImageIndexLinked()) FClient->SetActionImageIndex(Value);
}

void TkxBarItemActionLink::SetShortCut(TShortCut Value) {
  if (IsShortCutLinked()) FClient->SetShortCut(Value);
}

void TkxBarItemActionLink::SetOnExecute(const TNotifyEvent& Value) {
  // The new routine is wrapped again with its action; stored bare, it would look like the item's
  // own handler and the link would be lost.
  if (IsOnExecuteLinked()) FClient->OnClick = TActionExecuteCall{Action(), Value};
}

void TkxBarItemActionLink::SetVisible(bool Value) {
  if (IsVisibleLinked()) FClient->SetVisible(VisibleTokxBarVisible(Value));
}

void TkxBarItem::Update() {
  ForEachControl(FLinks, [](TkxBarItemLink* L) { L->Control()->Repaint(); });
}

// An empty section name means that nothing is stored. The base keeps no data in the ini file, so
// its save and load methods are empty.
String TkxBarItem::GetIniSection(const String&, TkxBarStoringKind) {
  return String();
}

void TkxBarItem::SaveToIni(TCustomIniFile*, const String&, TkxBarStoringKind) {}
void TkxBarItem::LoadFromIni(TCustomIniFile*, const String&, TkxBarStoringKind) {}
void TkxBarItem::LoadUsageData(TCustomIniFile*, const String&) {}

TComponent* TkxBarItem::GetParentComponent() const {
  return FBarManager;
}

// Only a bar manager is accepted as parent; any other component leaves the item where it is.
void TkxBarItem::SetParentComponent(TComponent* AValue) {
  if (ComponentState().Contains(csLoading) && !dynamic_cast<TkxBarManager*>(AValue)) return;
  if (auto* M = dynamic_cast<TkxBarManager*>(AValue)) {
    // The item leaves the old manager's list before it joins the new one, so that both do not list
    // it. The IndexOf test below prevents a double entry.
    if (FBarManager && FBarManager != M) FBarManager->ItemList()->Remove(this);
    SetBarManager(M);
    if (M->ItemList()->IndexOf(this) < 0) M->ItemList()->Add(this);
  }
}

void TkxBarItem::Loaded() {
  Inherited::Loaded();
  // Marks the item as one that was streamed in, not made at run time. Sub items use this to leave
  // their own properties out of the ini file.
  FIsPredefined = true;
  // The action's values are applied again now that loading is complete, but only to properties
  // still at their defaults, so that streamed values win.
  if (TBasicAction* A = Action()) ActionChange(A, true);
}

// ---------------------------------------------------------------------------------------------------
// Labels and separators

void TkxBarLabel::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  SetShowCaption(true);
}

// Separators are accepted only in sub-menus and popup menus; anywhere else the caller gets a
// message to show.
bool TkxBarSeparator::CanBePlacedOn(TkxBarParentKind AParentKind, String& AErrorText) {
  if (AParentKind == pkSubItemOrPopupMenu) {
    AErrorText.clear();
    return true;
  }
  AErrorText = LoadResString(&kxSBAR_CANTPLACESEPARATOR);
  return false;
}

// ---------------------------------------------------------------------------------------------------
// Window items

void TkxBarWindowItem::SetText(const String& AValue) {
  if (FText == AValue) return;
  FText = AValue;
  // The controls are repainted before OnChange runs. Change stays silent during loading, so
  // streamed text does not fire the event.
  Update();
  Change();
}

void TkxBarWindowItem::Change() {
  if (!ComponentState().Contains(csLoading) && OnChange) OnChange(this);
}

void TkxCustomBarEdit::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  SetWidth(100);
}

// ---------------------------------------------------------------------------------------------------
// Button-like items keep the links of their sub-menu in their own section.

String TkxBarButtonLikeItem::GetIniSection(const String&, TkxBarStoringKind) {
  return String();
}

void TkxBarButtonLikeItem::SaveToIni(TCustomIniFile* AIniFile, const String& ABaseSection,
                                     TkxBarStoringKind AStoringKind) {
  const String S = GetIniSection(ABaseSection, AStoringKind);
  // A section is found through the item's name, so an unnamed item cannot be saved. Items without
  // a sub-menu have null links and write nothing.
  if (Name().empty() || S.empty()) return;
  if (TkxBarItemLinks* L = GetItemLinks()) L->SaveToIni(AIniFile, S, AStoringKind);
}

void TkxBarButtonLikeItem::LoadFromIni(TCustomIniFile* AIniFile, const String& ABaseSection,
                                       TkxBarStoringKind AStoringKind) {
  const String S = GetIniSection(ABaseSection, AStoringKind);
  if (Name().empty() || S.empty()) return;
  TkxBarItemLinks* L = GetItemLinks();
  // The default of -1 tells a missing entry from a stored count of 0: a menu saved empty is still
  // loaded, while one never saved keeps its links.
  if (L && AIniFile->ReadInteger(S, u"ItemLinkCount", -1) >= 0) L->LoadFromIni(AIniFile, S, AStoringKind);
}

void TkxBarButtonLikeItem::LoadUsageData(TCustomIniFile* AIniFile, const String& ABaseSection) {
  // Usage data has no storing kind of its own and is looked up in the section used for skIni.
  const String S = GetIniSection(ABaseSection, skIni);
  if (Name().empty() || S.empty()) return;
  if (TkxBarItemLinks* L = GetItemLinks()) L->LoadUsageData(AIniFile, S);
}

// ---------------------------------------------------------------------------------------------------
// Buttons

TkxBarButtonStyle TkxBarButton::ButtonStyle() const {
  const bool C = FInternalStates.Contains(bstChecked), D = FInternalStates.Contains(bstDropDown);
  return C ? (D ? bsCheckedDropDown : bsChecked) : (D ? bsDropDown : bsDefault);
}

void TkxBarButton::PublishProperties(TPropertyTable& T) {
  using C = TkxBarButton;
  T.Int(u"ShortCut", &C::ShortCut, &C::SetShortCut).Default(0).Stored(&C::IsShortCutStored);
}

void TkxBarButton::SetButtonStyle(TkxBarButtonStyle AValue) {
  if (ButtonStyle() == AValue) return;
  SetDown(false);
  FInternalStates = TkxBarButtonInternalStates();
  if (AValue == bsChecked || AValue == bsCheckedDropDown) FInternalStates.Include(bstChecked);
  if (AValue == bsDropDown || AValue == bsCheckedDropDown) FInternalStates.Include(bstDropDown);
  // Groups exist only for checkable buttons, so the other styles go back to group 0.
  if (!FInternalStates.Contains(bstChecked)) FGroupIndex = 0;
}

void TkxBarButton::SetGroupIndex(Integer AValue) {
  if (!FInternalStates.Contains(bstChecked)) AValue = 0;
  if (FGroupIndex == AValue) return;
  SetDown(false);
  FGroupIndex = AValue;
}

// Within a nonzero group at most one button should be down. A button without the checked flag
// cannot be pressed, but it can always be released.
void TkxBarButton::SetDown(bool AValue) {
  if (FDown == AValue) return;
  if (AValue && !FInternalStates.Contains(bstChecked)) return;
  TkxBarButton* OtherDown = nullptr;
  // During loading the value is taken without looking at the group, since the other buttons may
  // not be there yet.
  const bool Loading = ComponentState().Contains(csLoading);
  if (!Loading && FInternalStates.Contains(bstChecked) && FGroupIndex != 0 && FBarManager) {
    for (Integer I = 0; I < FBarManager->ItemCount(); ++I) {
      auto* B = dynamic_cast<TkxBarButton*>(FBarManager->Items(I));
      if (B && B != this && B->FInternalStates.Contains(bstChecked) && B->FGroupIndex == FGroupIndex &&
          B->FDown) {
        OtherDown = B;
        break;
      }
    }
    // The last button down in a group cannot be released unless FAllowAllUp permits it, so the
    // group keeps a selection.
    if (!AValue && !FAllowAllUp && !OtherDown) return;
  }
  FDown = AValue;
  if (Loading) return;
  Update();
  if (AValue && OtherDown) {
    // The field is written directly: calling SetDown on the other button would start another
    // search of the group from there.
    OtherDown->FDown = false;
    OtherDown->Update();
  }
}

// The setting belongs to the group as a whole, so it is copied to each member. Members are written
// directly, as their setter would walk the group again. Group 0 means ungrouped and affects this
// button alone.
void TkxBarButton::SetAllowAllUp(bool AValue) {
  FAllowAllUp = AValue;
  if (FGroupIndex == 0 || !FBarManager) return;
  for (Integer I = 0; I < FBarManager->ItemCount(); ++I)
    if (auto* B = dynamic_cast<TkxBarButton*>(FBarManager->Items(I)); B && B->FGroupIndex == FGroupIndex)
      B->FAllowAllUp = AValue;
}

String TkxBarButton::GetIniSection(const String& ABaseSection, TkxBarStoringKind) {
  return ABaseSection + u"Button_" + Name();
}

void TkxBarButton::ActionChange(TObject* Sender, bool ACheckDefaults) {
  Inherited::ActionChange(Sender, ACheckDefaults);
  // When only defaults are filled, a button that is already down stays down.
  if (auto* A = dynamic_cast<TCustomAction*>(Sender))
    if (!ACheckDefaults || !FDown) SetDown(A->Checked());
}

void TkxBarButton::Click() {
  // The state flips before the inherited click, so a handler already sees the new value. Clicking
  // the down button of a group that must keep one leaves it down, yet the click still goes
  // through.
  if (FEnabled && FInternalStates.Contains(bstChecked)) SetDown(!FDown);
  Inherited::Click();
}

bool TkxBarButton::IsDownStored() const {
  return !ActionLink() || !ActionLink()->IsCheckedLinked();
}

void TkxBarLargeButton::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  SetShowCaption(true);
}

void TkxBarLargeButton::SetSyncImageIndex(bool AValue) {
  FSyncImageIndex = AValue;
  // Switching the link on passes the present large index through the setter again, which copies it
  // to the small one at once.
  if (AValue) SetLargeImageIndex(LargeImageIndex());
}

void TkxBarLargeButton::SetLargeImageIndex(Integer V) {
  Inherited::SetLargeImageIndex(V);
  if (FSyncImageIndex && !FInSyncImageIndex) {
    // Marks the small index as being set by the sync itself, so that SetImageIndex does not take
    // it for a separate choice. The flag is reset even if the setter throws.
    FInSyncImageIndex = true;
    auto Done = Finally([this] { FInSyncImageIndex = false; });
    Inherited::SetImageIndex(V);
  }
}

void TkxBarLargeButton::SetImageIndex(Integer V) {
  Inherited::SetImageIndex(V);
  // Setting the small index by hand ends the sync. Loading is exempt, because a streamed index
  // must not switch off a streamed setting.
  if (!FInSyncImageIndex && !ComponentState().Contains(csLoading)) FSyncImageIndex = false;
}

// ---------------------------------------------------------------------------------------------------
// Combos

void TkxBarCustomCombo::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  FItems = New<TStringList>();
  FItems->SetOnChange([this](TObject*) { ItemsChanged(); });
}

void TkxBarCustomCombo::Destroy() {
  FreeListBox();
  FreeAndNil(FItems);
  Inherited::Destroy();
}

void TkxBarCustomCombo::SetItemIndex(Integer AValue) {
  // Every index outside the list is treated as -1, no item, which also empties the text.
  if (AValue < 0 || AValue >= FItems->Count()) AValue = -1;
  if (FItemIndex == AValue) return;
  // The index is set before the text so that SetText finds it matching and keeps it. With items
  // "A", "B", "A", choosing 2 would otherwise fall back to the first "A" at 0.
  FItemIndex = AValue;
  const String S = AValue >= 0 ? FItems->Strings(AValue) : String();
  if (S != FText) {
    SetText(S);
  } else {
    // With duplicates the index can change while the text does not, for example from 0 to 2 above.
    // The inherited SetText would then return at once, so the repaint and the event are raised
    // here.
    Update();
    Change();
  }
}

void TkxBarCustomCombo::SetText(const String& AValue) {
  // The current index is kept if its item already has this text; otherwise the item is looked up.
  // Text that is not in the list is allowed and gives -1.
  if (!(FItemIndex >= 0 && FItemIndex < FItems->Count() && FItems->Strings(FItemIndex) == AValue))
    FItemIndex = FItems->IndexOf(AValue);
  Inherited::SetText(AValue);
}

// Runs on each change of the list. The text is kept and the index follows it: with text "B" at 1,
// inserting an item in front moves the index to 2. If the text is gone, the index becomes -1.
void TkxBarCustomCombo::ItemsChanged() {
  if (FItemIndex >= 0 && FItemIndex < FItems->Count() && FItems->Strings(FItemIndex) == FText) return;
  FItemIndex = -1;
  for (Integer I = 0; I < FItems->Count(); ++I)
    if (FItems->Strings(I) == FText) {
      FItemIndex = I;
      break;
    }
}

// Finds the item sharing the longest beginning with the text, ignoring case. With "Arial",
// "Courier" and "Cambria", "cou" gives 1 at once, "cax" gives 2 (two letters against one), and "x"
// gives -1.
Integer TkxBarCustomCombo::GetNearestItemIndex(const String& AText) const {
  if (AText.empty()) return -1;
  const String T = AnsiUpperCase(AText);
  Integer Best = -1, BestLen = 0;
  for (Integer I = 0; I < FItems->Count(); ++I) {
    const String E = AnsiUpperCase(FItems->Strings(I));
    Integer N = 0;
    while (N < Length(T) && N < Length(E) && T[static_cast<std::size_t>(N)] == E[static_cast<std::size_t>(N)])
      ++N;
    if (N == Length(T)) return I;
    // The strict comparison lets the earliest item win a tie, and an item with no common letter is
    // never chosen.
    if (N > BestLen) {
      Best = I;
      BestLen = N;
    }
  }
  return Best;
}

// ---------------------------------------------------------------------------------------------------
// Sub items

void TCustomkxBarSubItem::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  SetShowCaption(true);
  FItemLinks = New<TkxBarSubMenuControlItemLinks>(BarManager(), static_cast<IkxBarLinksOwner*>(this));
}

// The control goes before the links it shows. One already being destroyed is skipped, so that it
// is not freed twice.
void TCustomkxBarSubItem::Destroy() {
  // A menu that shows the links goes with them (one the sub-menu editor opened has no opener to close it).
  if (TCustomkxBarControl* C = FItemLinks ? FItemLinks->BarControl() : nullptr)
    if (!C->ComponentState().Contains(csDestroying)) C->Free();
  FreeAndNil(FItemLinks);
  Inherited::Destroy();
}

TkxBar* TCustomkxBarSubItem::DetachingBarObject() const {
  return DetachingBar() >= 0 ? FDetachingBar : nullptr;
}

// The bar is kept as a pointer and its index searched for on each call, so the result follows a
// reordering of the bars. A bar no longer in the list gives -1; the pointer is only compared, so
// it need not be valid.
Integer TCustomkxBarSubItem::DetachingBar() const {
  TkxBarManager* M = BarManager();
  if (!M || !FDetachingBar) return -1;
  for (Integer I = 0; I < M->Bars()->Count(); ++I)
    if (M->Bars()->Items(I) == FDetachingBar) return I;
  return -1;
}

void TCustomkxBarSubItem::SetDetachingBar(Integer AValue) {
  TkxBarManager* M = BarManager();
  FDetachingBar = M && AValue >= 0 && AValue < M->Bars()->Count() ? M->Bars()->Items(AValue) : nullptr;
}

TkxBarItemLinks* TCustomkxBarSubItem::ItemLinks() const {
  return FItemLinks;
}

TkxBarItemLinks* TCustomkxBarSubItem::GetItemLinks() {
  return FItemLinks;
}

bool TCustomkxBarSubItem::CanContainItem(TkxBarItem* AItem, String& AErrorText) {
  if (!AItem->CanBePlacedOn(pkSubItemOrPopupMenu, AErrorText)) return false;
  // Keeps menus free of cycles: an item cannot hold itself, nor an item whose links already lead
  // back to it. If B contains A, adding B to A is refused.
  if (AItem == this || (AItem->GetItemLinks() && AItem->GetItemLinks()->IsReferencedBy(this))) {
    AErrorText = LoadResString(&kxSBAR_RECURSIVEMENUS);
    return false;
  }
  return true;
}

String TCustomkxBarSubItem::GetIniSection(const String& ABaseSection, TkxBarStoringKind) {
  return ABaseSection + u"SubItem_" + Name();
}

void TCustomkxBarSubItem::SaveToIni(TCustomIniFile* AIniFile, const String& ABaseSection,
                                    TkxBarStoringKind AStoringKind) {
  Inherited::SaveToIni(AIniFile, ABaseSection, AStoringKind);
  // The links are already saved by the inherited call. The item's own properties follow only for
  // items not streamed in, as a predefined one gets them from its form.
  if (IsPredefined() || Name().empty()) return;
  const String S = GetIniSection(ABaseSection, AStoringKind);
  AIniFile->WriteString(S, u"ClassName", ClassName());
  AIniFile->WriteString(S, u"Name", Name());
  AIniFile->WriteString(S, u"Caption", Caption());
  AIniFile->WriteInteger(S, u"Category", Category());
  AIniFile->WriteString(S, u"Description", Description());
  AIniFile->WriteBool(S, u"Enabled", Enabled());
  AIniFile->WriteInteger(S, u"ImageIndex", ImageIndex());
  AIniFile->WriteInteger(S, u"LargeImageIndex", LargeImageIndex());
  AIniFile->WriteInteger(S, u"MergeKind", MergeKind());
  AIniFile->WriteInteger(S, u"MergeOrder", MergeOrder());
  AIniFile->WriteBool(S, u"ShowCaption", ShowCaption());
  AIniFile->WriteInteger(S, u"Visible", Visible());
}

void TCustomkxBarSubItem::LoadFromIni(TCustomIniFile* AIniFile, const String& ABaseSection,
                                      TkxBarStoringKind AStoringKind) {
  Inherited::LoadFromIni(AIniFile, ABaseSection, AStoringKind);
  if (IsPredefined() || Name().empty()) return;
  const String S = GetIniSection(ABaseSection, AStoringKind);
  if (!AIniFile->SectionExists(S)) return;
  // Each read passes the current value as default, so a key missing from the section leaves that
  // property unchanged.
  SetCaption(AIniFile->ReadString(S, u"Caption", Caption()));
  SetCategory(AIniFile->ReadInteger(S, u"Category", Category()));
  SetDescription(AIniFile->ReadString(S, u"Description", Description()));
  SetEnabled(AIniFile->ReadBool(S, u"Enabled", Enabled()));
  SetImageIndex(AIniFile->ReadInteger(S, u"ImageIndex", ImageIndex()));
  SetLargeImageIndex(AIniFile->ReadInteger(S, u"LargeImageIndex", LargeImageIndex()));
  SetMergeKind(static_cast<TkxBarItemMergeKind>(AIniFile->ReadInteger(S, u"MergeKind", MergeKind())));
  SetMergeOrder(AIniFile->ReadInteger(S, u"MergeOrder", MergeOrder()));
  SetShowCaption(AIniFile->ReadBool(S, u"ShowCaption", ShowCaption()));
  SetVisible(static_cast<TkxBarItemVisible>(AIniFile->ReadInteger(S, u"Visible", Visible())));
}

bool TkxBarSubItem::InternalCanMergeWith(TkxBarItem* AItem) {
  return dynamic_cast<TkxBarSubItem*>(AItem) != nullptr;
}

// Expands the container's items into another list from AIndex on. FIsListPopulation is true only
// during this call, and each call is to be paired with DeleteListedItemLinks, which lowers the
// count raised in PrepareListedItemLinks.
void TCustomkxBarContainerItem::AddListedItemLinks(TkxBarItemLinks* ALinks, TkxBarContainerLinkData& AData,
                                                   Integer AIndex) {
  FIsListPopulation = true;
  auto Done = Finally([this] { FIsListPopulation = false; });
  PrepareListedItemLinks();
  PopulateListedItemLinks(ALinks, AData, AIndex);
}

void TCustomkxBarContainerItem::PrepareListedItemLinks() {
  // A clearing that was put off is carried out now, before new links are built from the items.
  if (FNeedClearItemList) ClearItemList();
  ++FItemsPopulationCount;
}

TkxBarItemLink* TCustomkxBarContainerItem::AddListedItemLink(TkxBarItemLinks* ALinks,
                                                             TkxBarContainerLinkData& AData,
                                                             TkxBarItem* AItem, Integer AIndex) {
  TkxBarItemLink* L = ALinks->Add(AItem);
  // Add does not take a position, so the link is moved afterwards. Recording it in FExpandedItems
  // is what lets DeleteListedItemLinks find and free exactly the links made here.
  ALinks->Move(L->Index(), AIndex);
  AData.FExpandedItems.push_back(L);
  return L;
}

void TCustomkxBarContainerItem::DeleteListedItemLinks(TkxBarContainerLinkData& AData) {
  --FItemsPopulationCount;
  for (TkxBarItemLink* L : AData.FExpandedItems)
    L->Free();
  AData.FExpandedItems.clear();
}

void TkxBarContainerItem::PopulateListedItemLinks(TkxBarItemLinks* ALinks, TkxBarContainerLinkData& AData,
                                                  Integer AIndex) {
  ALinks->BeginUpdate();
  auto Done = Finally([ALinks] { ALinks->EndUpdate(); });
  const std::vector<TkxBarItemLink*> Own = ItemLinks()->CanVisibleItems();
  for (size_t I = 0; I < Own.size(); ++I) {
    TkxBarItemLink* L = AddListedItemLink(ALinks, AData, Own[I]->Item(), AIndex + static_cast<Integer>(I));
    L->Assign(Own[I]);
    // Set after Assign, so that the source link's value cannot replace it. Only the first link may
    // begin a group, and only if HideWhenRun is true.
    L->SetBeginGroup(I == 0 ? HideWhenRun() : false);
  }
}

bool TkxBarContainerItem::InternalCanMergeWith(TkxBarItem* AItem) {
  return dynamic_cast<TkxBarContainerItem*>(AItem) != nullptr;
}

// ---------------------------------------------------------------------------------------------------
// List items

void TkxBarListItem::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  FItems = New<TStringList>();
}

void TkxBarListItem::Destroy() {
  FreeAndNil(FItems);
  Inherited::Destroy();
}

String TkxBarListItem::GetDisplayNumber(Integer AIndex) const {
  if (!FShowNumbers) return String();
  // The first nine entries get "1" to "9", then letters follow: index 8 gives "&9 ", and index 9
  // gives 9 + 56 = 65, which is "A". The "&" makes the character the entry's accelerator.
  const char16_t C = AIndex < 9 ? static_cast<char16_t>(u'1' + AIndex) : static_cast<char16_t>(AIndex + 56);
  return String(u"&") + C + u" ";
}

// Counts positions without the "-" separators. In "A", "-", "B", item index 2 gives data index 1;
// an index on the separator itself gives 0, that of the entry before it.
Integer TkxBarListItem::DataIndex() const {
  if (FItemIndex < 0 || FItemIndex >= FItems->Count()) return -1;
  Integer N = 0;
  for (Integer I = 0; I <= FItemIndex; ++I)
    if (FItems->Strings(I) != u"-") ++N;
  return N - 1;
}

void TkxBarListItem::SetDataIndex(Integer AValue) {
  if (FItems->Count() == 0) {
    FItemIndex = -1;
    return;
  }
  Integer Counter = -1, I = 0;
  for (; I < FItems->Count(); ++I) {
    if (FItems->Strings(I) != u"-") ++Counter;
    if (Counter == AValue) break;
  }
  FItemIndex = I;
}

// An empty list hides the item even under ivAlways, except while customizing. FItems is tested
// because it is null before Create has made it and after Destroy has freed it.
bool TkxBarListItem::InternalActuallyVisible() const {
  return FItems && FItems->Count() > 0;
}
