#include "platform/forms/ActnList.h"
#include "platform/runtime/Finally.h"

#include <algorithm>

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
  TBasicAction* action = FAction;
  action->SetActionComponent(AComponent);
  bool result = false;
  {
    auto Cleanup = Finally([&] {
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
  if (it == FClients.end()) return;
  FClients.erase(it);
  Value->FAction = nullptr;
}

void TBasicAction::Change() {
  if (FOnChange) FOnChange(this);
  for (std::size_t i = 0; i < FClients.size(); ++i)
    FClients[i]->Change();
}

void TBasicAction::SetOnExecute(const TNotifyEvent& Value) {
  for (TBasicActionLink* link : FClients)
    link->SetOnExecute(Value);
  FOnExecute = Value;
  Change();
}

// --- TCustomAction ---------------------------------------------------------------------------------

void TCustomAction::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  FEnabled = true;
  FVisible = true;
  FImageIndex = -1;
}

void TCustomAction::Assign(TPersistent* Source) {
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
  Update();
  if (FEnabled && FAutoCheck && (!FChecked || FGroupIndex == 0)) SetChecked(!FChecked);
  return FEnabled && Inherited::Execute();
}

namespace {
template <class F> void ForLinks(std::vector<TBasicActionLink*>& Clients, F Apply) {
  for (std::size_t i = 0; i < Clients.size(); ++i)
    if (auto* link = dynamic_cast<TActionLink*>(Clients[i])) Apply(link);
}
} // namespace

void TCustomAction::SetCaption(const String& Value) {
  if (Value == FCaption) return;
  ForLinks(FClients, [&](TActionLink* L) { L->SetCaption(Value); });
  FCaption = Value;
  Change();
}

void TCustomAction::SetChecked(bool Value) {
  if (FChecking || Value == FChecked) return;
  FChecking = true;
  auto Cleanup = Finally([&] { FChecking = false; });
  ForLinks(FClients, [&](TActionLink* L) { L->SetChecked(Value); });
  FChecked = Value;
  // Checking one action of a group unchecks the others of its owner.
  if (Value && FGroupIndex > 0 && Owner())
    for (Integer i = 0; i < Owner()->ComponentCount(); ++i) {
      auto* other = dynamic_cast<TCustomAction*>(Owner()->Components(i));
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

bool TCustomAction::DoHint(String& HintStr) {
  bool canShow = true;
  if (OnHint) OnHint(HintStr, canShow);
  return canShow;
}

// --- TActionLink -----------------------------------------------------------------------------------

TCustomAction* TActionLink::CustomAction() const {
  return dynamic_cast<TCustomAction*>(FAction);
}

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
