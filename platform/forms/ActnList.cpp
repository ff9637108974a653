/*
 * Carries changes from actions to the clients linked to them, and runs actions on behalf of
 * clients, lists and short cuts. A property setter of TCustomAction first hands the new value to
 * the links, then stores it and calls Change, which tells the action's own listener and the links.
 * Execute and Update ask the action list before the action's own event. Links and actions point at
 * each other, as do actions and lists, so both sides are changed together and undone when either
 * is destroyed.
 */
#include "platform/forms/ActnList.h"

#include <algorithm>

#include "platform/forms/ImgList.h"
#include "platform/forms/Menus.h"
#include "platform/forms/Messages.h"
#include "platform/runtime/Filer.h"
#include "platform/runtime/Finally.h"

// --- TBasicActionLink ------------------------------------------------------------------------------

void TBasicActionLink::Create(TObject* AClient) {
  AssignClient(AClient);
}

void TBasicActionLink::Destroy() {
  if (FAction) FAction->UnRegisterChanges(this);
  Inherited::Destroy();
}

void TBasicActionLink::Change() {
  if (OnChange) OnChange(FAction);
}

bool TBasicActionLink::Execute(TComponent* AComponent) {
  if (!FAction) return false;
  // Kept in a local because the handler may relink this link or destroy the action, which changes
  // FAction.
  TBasicAction* action = FAction;
  action->SetActionComponent(AComponent);
  bool result = false;
  {
    auto Cleanup = Finally([&] {
      // FAction is tested again: if the action was destroyed while running, its Destroy has set
      // this to null.
      if (FAction) FAction->SetActionComponent(nullptr);
    });
    result = action->Execute();
  }
  return result;
}

bool TBasicActionLink::Update() {
  return FAction && FAction->Update();
}

void TBasicActionLink::SetAction(TBasicAction* Value) {
  if (Value == FAction) return;
  // UnRegisterChanges also clears FAction, and RegisterChanges sets it again; the assignment
  // between them covers a null Value.
  if (FAction) FAction->UnRegisterChanges(this);
  FAction = Value;
  if (Value) Value->RegisterChanges(this);
}

// --- TBasicAction ----------------------------------------------------------------------------------

void TBasicAction::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
}

void TBasicAction::Destroy() {
  // Clients drop the action; their links stay with them.
  while (!FClients.empty()) {
    TBasicActionLink* link = FClients.back();
    // The link leaves the list and loses its action before it is told, so its OnChange handler
    // receives a null action and must allow for that.
    FClients.pop_back();
    link->FAction = nullptr;
    link->Change();
  }
  Inherited::Destroy();
}

bool TBasicAction::Execute() {
  if (!FOnExecute) return false;
  FOnExecute(this);
  return true;
}

bool TBasicAction::Update() {
  if (!OnUpdate) return false;
  OnUpdate(this);
  return true;
}

void TBasicAction::RegisterChanges(TBasicActionLink* Value) {
  Value->FAction = this;
  FClients.push_back(Value);
}

void TBasicAction::UnRegisterChanges(TBasicActionLink* Value) {
  auto it = std::find(FClients.begin(), FClients.end(), Value);
  // A link that is not registered here may follow another action, so its FAction is left alone.
  if (it == FClients.end()) return;
  FClients.erase(it);
  Value->FAction = nullptr;
}

void TBasicAction::Change() {
  if (FOnChange) FOnChange(this);
  // The size is read anew each round and no iterator is held, so the loop stays in bounds when a
  // client registers or leaves during the call.
  for (std::size_t i = 0; i < FClients.size(); ++i)
    FClients[i]->Change();
}

// There is no test for an equal value, so links and listeners are told on each call.
void TBasicAction::SetOnExecute(const TNotifyEvent& Value) {
  for (TBasicActionLink* link : FClients)
    link->SetOnExecute(Value);
  FOnExecute = Value;
  Change();
}

void TBasicAction::PublishProperties(TPropertyTable& T) {
  using C = TBasicAction;
  T.Event(u"OnExecute", &C::FOnExecute);
  T.Event(u"OnUpdate", &C::OnUpdate);
}

// --- TContainedAction ------------------------------------------------------------------------------

void TContainedAction::Destroy() {
  // Leaves the list while the action is still whole, so the list keeps no pointer to it.
  SetActionList(nullptr);
  Inherited::Destroy();
}

bool TContainedAction::Execute() {
  if (FActionList && FActionList->ExecuteAction(this)) return true;
  return Inherited::Execute();
}

bool TContainedAction::Update() {
  if (FActionList && FActionList->UpdateAction(this)) return true;
  return Inherited::Update();
}

void TContainedAction::SetActionList(TCustomActionList* Value) {
  if (Value == FActionList) return;
  // RemoveAction sets FActionList to null and AddAction sets it to the new list, so it is not
  // assigned here.
  if (FActionList) FActionList->RemoveAction(this);
  if (Value) Value->AddAction(this);
}

Integer TContainedAction::Index() const {
  return FActionList ? FActionList->IndexOf(this) : -1;
}

void TContainedAction::SetIndex(Integer Value) {
  if (!FActionList) return;
  auto& list = FActionList->FActions;
  Integer count = static_cast<Integer>(list.size());
  // The action is itself in the list, so count is at least 1 and the range is valid; -5 becomes 0.
  Value = std::clamp(Value, 0, count - 1);
  Integer current = Index();
  if (current == Value) return;
  list.erase(list.begin() + current);
  // Value is the final place, counted after the removal: moving A to 2 in A, B, C, D gives B, C,
  // A, D.
  list.insert(list.begin() + Value, this);
  FActionList->Change();
}

TComponent* TContainedAction::GetParentComponent() const {
  return FActionList;
}

void TContainedAction::SetParentComponent(TComponent* Value) {
  // A parent that is no action list, null included, leaves the action where it is.
  if (auto* list = dynamic_cast<TCustomActionList*>(Value)) SetActionList(list);
}

void TContainedAction::ReadState(TReader* Reader) {
  // The action joins the list that encloses it in the stream before the inherited reading runs.
  if (auto* list = dynamic_cast<TCustomActionList*>(Reader->Parent())) SetActionList(list);
  Inherited::ReadState(Reader);
}

void TContainedAction::PublishProperties(TPropertyTable& T) {
  using C = TContainedAction;
  T.Str(u"Category", &C::Category, &C::SetCategory);
}

// --- TCustomAction ---------------------------------------------------------------------------------

void TCustomAction::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  FEnabled = true;
  FVisible = true;
  FImageIndex = -1;
}

void TCustomAction::Assign(TPersistent* Source) {
  // Goes through the setters so that this action's links and listeners follow; Category and the
  // action list are not taken over.
  if (auto* src = dynamic_cast<TCustomAction*>(Source)) {
    SetAutoCheck(src->FAutoCheck);
    SetCaption(src->FCaption);
    SetChecked(src->FChecked);
    SetEnabled(src->FEnabled);
    SetGroupIndex(src->FGroupIndex);
    SetHelpContext(src->FHelpContext);
    SetHint(src->FHint);
    SetImageIndex(src->FImageIndex);
    SetShortCut(src->FShortCut);
    SetVisible(src->FVisible);
    SetOnExecute(src->OnExecute());
    OnUpdate = src->OnUpdate;
    OnHint = src->OnHint;
    return;
  }
  Inherited::Assign(Source);
}

bool TCustomAction::Execute() {
  // OnUpdate runs first, so it can still enable or disable the action before FEnabled is tested.
  Update();
  // A checked action in a group stays checked: with GroupIndex 3 a second run changes nothing,
  // with GroupIndex 0 it unchecks.
  if (FEnabled && FAutoCheck && (!FChecked || FGroupIndex == 0)) SetChecked(!FChecked);
  // FEnabled is read again because handlers called by SetChecked may have disabled the action.
  return FEnabled && Inherited::Execute();
}

namespace {
// Links that are no TActionLink are passed over; they hear of a change only through Change.
template <class F> void ForLinks(std::vector<TBasicActionLink*>& Clients, F Apply) {
  for (std::size_t i = 0; i < Clients.size(); ++i)
    if (auto* link = dynamic_cast<TActionLink*>(Clients[i])) Apply(link);
}
} // namespace

void TCustomAction::SetCaption(const String& Value) {
  if (Value == FCaption) return;
  // The links run while FCaption still holds the old text, so a link can compare its client with
  // the old value to decide whether the client still follows. The setters below keep the same
  // order.
  ForLinks(FClients, [&](TActionLink* L) { L->SetCaption(Value); });
  FCaption = Value;
  Change();
}

void TCustomAction::SetChecked(bool Value) {
  // FChecking ignores calls that come back from a link or handler while the change is under way,
  // such as a control reporting its new state.
  if (FChecking || Value == FChecked) return;
  FChecking = true;
  auto Cleanup = Finally([&] { FChecking = false; });
  ForLinks(FClients, [&](TActionLink* L) { L->SetChecked(Value); });
  FChecked = Value;
  // Checking one action of a group unchecks the others of its owner.
  if (Value && FGroupIndex > 0 && Owner())
    for (Integer i = 0; i < Owner()->ComponentCount(); ++i) {
      auto* other = dynamic_cast<TCustomAction*>(Owner()->Components(i));
      // The others get false, which skips this loop in their own call, so the unchecking does not
      // spread further. FChecked is already set here.
      if (other && other != this && other->FGroupIndex == FGroupIndex) other->SetChecked(false);
    }
  Change();
}

void TCustomAction::SetEnabled(bool Value) {
  if (Value == FEnabled) return;
  ForLinks(FClients, [&](TActionLink* L) { L->SetEnabled(Value); });
  FEnabled = Value;
  Change();
}

void TCustomAction::SetHint(const String& Value) {
  if (Value == FHint) return;
  ForLinks(FClients, [&](TActionLink* L) { L->SetHint(Value); });
  FHint = Value;
  Change();
}

void TCustomAction::SetVisible(bool Value) {
  if (Value == FVisible) return;
  ForLinks(FClients, [&](TActionLink* L) { L->SetVisible(Value); });
  FVisible = Value;
  Change();
}

void TCustomAction::SetImageIndex(Integer Value) {
  if (Value == FImageIndex) return;
  ForLinks(FClients, [&](TActionLink* L) { L->SetImageIndex(Value); });
  FImageIndex = Value;
  Change();
}

void TCustomAction::SetHelpContext(Integer Value) {
  if (Value == FHelpContext) return;
  ForLinks(FClients, [&](TActionLink* L) { L->SetHelpContext(Value); });
  FHelpContext = Value;
  Change();
}

void TCustomAction::SetShortCut(TShortCut Value) {
  if (Value == FShortCut) return;
  ForLinks(FClients, [&](TActionLink* L) { L->SetShortCut(Value); });
  FShortCut = Value;
  Change();
}

void TCustomAction::SetAutoCheck(bool Value) {
  if (Value == FAutoCheck) return;
  ForLinks(FClients, [&](TActionLink* L) { L->SetAutoCheck(Value); });
  FAutoCheck = Value;
  Change();
}

void TCustomAction::SetGroupIndex(Integer Value) {
  if (Value == FGroupIndex) return;
  ForLinks(FClients, [&](TActionLink* L) { L->SetGroupIndex(Value); });
  FGroupIndex = Value;
  Change();
}

TCustomImageList* TCustomAction::Images() const {
  return ActionList() ? ActionList()->Images() : nullptr;
}

void TCustomAction::PublishProperties(TPropertyTable& T) {
  using C = TCustomAction;
  // The defaults below must agree with the values a new action starts with, such as Enabled true
  // and ImageIndex -1.
  T.Bool(u"AutoCheck", &C::AutoCheck, &C::SetAutoCheck).Default(false);
  T.Str(u"Caption", &C::Caption, &C::SetCaption);
  T.Bool(u"Checked", &C::Checked, &C::SetChecked).Default(false);
  T.Bool(u"Enabled", &C::Enabled, &C::SetEnabled).Default(true);
  T.Int(u"GroupIndex", &C::GroupIndex, &C::SetGroupIndex).Default(0);
  T.Int(u"HelpContext", &C::HelpContext, &C::SetHelpContext).Default(0);
  T.Str(u"Hint", &C::Hint, &C::SetHint);
  T.Int(u"ImageIndex", &C::ImageIndex, &C::SetImageIndex).Default(-1);
  T.Int(u"ShortCut", &C::ShortCut, &C::SetShortCut).Default(0);
  T.Bool(u"Visible", &C::Visible, &C::SetVisible).Default(true);
}

bool TCustomAction::DoHint(String& HintStr) {
  // Without a handler the text stays as it is and the hint shows.
  bool canShow = true;
  if (OnHint) OnHint(HintStr, canShow);
  return canShow;
}

// --- TActionLink -----------------------------------------------------------------------------------

TCustomAction* TActionLink::CustomAction() const {
  // Null when there is no action or when it is no TCustomAction; the tests below rest on this.
  return dynamic_cast<TCustomAction*>(FAction);
}

// This and the tests after it only ask for the right kind of action; a descendant can add a
// comparison with its client.
bool TActionLink::IsCaptionLinked() {
  return CustomAction() != nullptr;
}
bool TActionLink::IsCheckedLinked() {
  return CustomAction() != nullptr;
}
bool TActionLink::IsEnabledLinked() {
  return CustomAction() != nullptr;
}
bool TActionLink::IsHelpContextLinked() {
  return CustomAction() != nullptr;
}
bool TActionLink::IsHintLinked() {
  return CustomAction() != nullptr;
}
bool TActionLink::IsImageIndexLinked() {
  return CustomAction() != nullptr;
}
bool TActionLink::IsShortCutLinked() {
  return CustomAction() != nullptr;
}
bool TActionLink::IsVisibleLinked() {
  return CustomAction() != nullptr;
}
bool TActionLink::IsOnExecuteLinked() {
  return CustomAction() != nullptr;
}

// --- TCustomActionList -----------------------------------------------------------------------------

void TCustomActionList::Destroy() {
  // The list's actions go with it.
  while (!FActions.empty()) {
    TContainedAction* action = FActions.back();
    FActions.pop_back();
    // Cleared before Free, so the action's own Destroy finds no list and does not call back into
    // this one.
    action->FActionList = nullptr;
    action->Free();
  }
  Inherited::Destroy();
}

TContainedAction* TCustomActionList::Actions(Integer Index) const {
  if (Index < 0 || Index >= ActionCount())
    throw EListError(u"List index out of bounds (" + IntToStr(Index) + u")");
  return FActions[static_cast<std::size_t>(Index)];
}

Integer TCustomActionList::IndexOf(const TContainedAction* Action) const {
  auto it = std::find(FActions.begin(), FActions.end(), Action);
  return it == FActions.end() ? -1 : static_cast<Integer>(it - FActions.begin());
}

void TCustomActionList::AddAction(TContainedAction* Action) {
  if (!Action || Action->FActionList == this) return;
  // Must come before the new list is stored, since RemoveAction sets FActionList to null. An
  // action is thus in one list at a time.
  if (Action->FActionList) Action->FActionList->RemoveAction(Action);
  FActions.push_back(Action);
  Action->FActionList = this;
  // Asks to be told when the action is freed; Notification then drops it.
  Action->FreeNotification(this);
  Change();
}

// Only takes the action out and does not free it; an action of another list is ignored.
void TCustomActionList::RemoveAction(TContainedAction* Action) {
  auto it = std::find(FActions.begin(), FActions.end(), Action);
  if (it == FActions.end()) return;
  FActions.erase(it);
  Action->FActionList = nullptr;
  Action->RemoveFreeNotification(this);
  Change();
}

bool TCustomActionList::ExecuteAction(TBasicAction* Action) {
  bool handled = false;
  // Without a handler the answer is false, and the action goes on to its own event.
  if (OnExecute) OnExecute(Action, handled);
  return handled;
}

bool TCustomActionList::UpdateAction(TBasicAction* Action) {
  bool handled = false;
  if (OnUpdate) OnUpdate(Action, handled);
  return handled;
}

bool TCustomActionList::IsShortCut(TMessage& Message) {
  TShortCut sc = ShortCut(Message.CharCode(), KeyDataToShiftState(Message.KeyData()));
  // Without this, a message that yields no short cut would match the first action that has none.
  if (sc == scNone) return false;
  for (std::size_t i = 0; i < FActions.size(); ++i) {
    auto* action = dynamic_cast<TCustomAction*>(FActions[i]);
    if (action && action->ShortCut() == sc) return action->HandleShortCut();
  }
  return false;
}

void TCustomActionList::SetImages(TCustomImageList* Value) {
  if (Value == FImages) return;
  // The list does not own the images: it asks for notice of their end, and withdraws that request
  // when it lets them go.
  if (FImages) FImages->RemoveFreeNotification(this);
  FImages = Value;
  if (Value) Value->FreeNotification(this);
  Change();
}

void TCustomActionList::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  // Actions with another owner are left out, although they belong to the list.
  for (TContainedAction* action : FActions)
    if (action->Owner() == Root) Proc(action);
}

void TCustomActionList::SetChildOrder(TComponent* Child, Integer Order) {
  if (auto* action = dynamic_cast<TContainedAction*>(Child); action && action->FActionList == this)
    action->SetIndex(Order);
}

void TCustomActionList::Notification(TComponent* AComponent, TOperation Operation) {
  Inherited::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  // By way of SetImages, so that OnChange fires and no pointer to the freed images stays.
  if (AComponent == FImages) SetImages(nullptr);
  if (auto* action = dynamic_cast<TContainedAction*>(AComponent)) RemoveAction(action);
}

void TCustomActionList::Change() {
  // Handlers are not called once destruction has begun, as what they use may be gone.
  if (OnChange && !ComponentState().Contains(csDestroying)) OnChange(this);
}

void TCustomActionList::PublishProperties(TPropertyTable& T) {
  using C = TCustomActionList;
  T.Component(u"Images", &C::Images, &C::SetImages);
  T.Event(u"OnChange", &C::OnChange);
  T.Event(u"OnExecute", &C::OnExecute);
  T.Event(u"OnUpdate", &C::OnUpdate);
}
