/*
 * Implements copying between persistent objects and the ownership tree of components. An owner
 * lists its components and each points back to its owner; Insert and Remove change both sides
 * together. Free notification is a second, mutual link: both components list each other, so
 * whichever goes first tells the other through Notification. Destruction marks the whole subtree,
 * tells the watchers, frees the owned components and only then leaves the owner.
 */
#include "platform/runtime/Components.h"

#include <algorithm>

#include "platform/runtime/Filer.h"

// --- TPersistent -----------------------------------------------------------------------------------

void TPersistent::Assign(TPersistent* Source) {
  if (!Source) throw EConvertError(u"Cannot assign a nil to a " + ClassName());
  Source->AssignTo(this);
}

void TPersistent::AssignTo(TPersistent* Dest) {
  String dst = Dest ? Dest->ClassName() : String(u"nil");
  throw EConvertError(u"Cannot assign a " + ClassName() + u" to a " + dst);
}

String TPersistent::GetNamePath() const {
  return ClassName();
}

// --- TComponent ------------------------------------------------------------------------------------

void TComponent::Create(TComponent* AOwner) {
  if (AOwner) AOwner->InsertComponent(this);
}

void TComponent::BeforeDestruction() {
  if (!FComponentState.Contains(csDestroying)) Destroying();
}

// Marks this component and everything below it before any of them is freed, so a handler can tell
// from csDestroying that a neighbour is going too. The early return keeps a second call from
// walking the subtree again.
void TComponent::Destroying() {
  if (FComponentState.Contains(csDestroying)) return;
  FComponentState.Include(csDestroying);
  for (TComponent* c : FComponents)
    c->Destroying();
}

void TComponent::Destroy() {
  Destroying();
  // Tell everyone who asked that this component goes away; they drop their references.
  while (!FFreeNotifies.empty()) {
    // The link is cut on both sides before the call, and the list is read afresh each round, so
    // Notification may change it freely.
    TComponent* other = FFreeNotifies.back();
    FFreeNotifies.pop_back();
    auto& theirs = other->FFreeNotifies;
    theirs.erase(std::remove(theirs.begin(), theirs.end(), this), theirs.end());
    other->Notification(this, opRemove);
  }
  DestroyComponents();
  if (FComponentState.Contains(csFixups)) RemoveFixupReferences(this);
  // Applies when the component is freed directly; an owner freeing its components has already
  // cleared FOwner.
  if (FOwner) FOwner->RemoveComponent(this);
  Inherited::Destroy();
}

TComponent* TComponent::Components(Integer Index) const {
  if (Index < 0 || Index >= ComponentCount())
    throw EListError(u"List index out of bounds (" + IntToStr(Index) + u")");
  return FComponents[static_cast<std::size_t>(Index)];
}

Integer TComponent::ComponentIndex() const {
  if (!FOwner) return -1;
  auto& list = FOwner->FComponents;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<Integer>(it - list.begin());
}

// Accepts ASCII letters, digits and underscores, with no digit in front: Edit1 passes, 1Edit and
// the empty string do not.
bool IsValidIdent(const String& Ident) {
  if (Ident.empty()) return false;
  auto alpha = [](Char c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_'; };
  if (!alpha(Ident[0])) return false;
  for (Char c : Ident)
    if (!alpha(c) && !(c >= u'0' && c <= u'9')) return false;
  return true;
}

void TComponent::ValidateRename(TComponent* AComponent, const String& CurName, const String& NewName) {
  // A change of case only, such as edit1 to Edit1, skips the search, and so does clearing the
  // name.
  if (AComponent && !NewName.empty() && !SameText(CurName, NewName)) {
    TComponent* other = FindComponent(NewName);
    if (other && other != AComponent)
      throw EComponentError(u"A component named " + NewName + u" already exists");
  }
}

void TComponent::SetName(const String& NewName) {
  if (FName == NewName) return;
  if (!NewName.empty() && !IsValidIdent(NewName))
    throw EComponentError(u"''" + NewName + u"'' is not a valid component name");
  // The owner checks the name among its components. Without an owner the virtual ValidateRename
  // still runs, with null for the component, so an override sees the rename.
  if (FOwner)
    FOwner->ValidateRename(this, FName, NewName);
  else
    ValidateRename(nullptr, FName, NewName);
  FName = NewName;
}

TComponent* TComponent::FindComponent(const String& AName) const {
  if (AName.empty()) return nullptr;
  for (TComponent* c : FComponents)
    if (SameText(c->FName, AName)) return c;
  return nullptr;
}

void TComponent::Insert(TComponent* AComponent) {
  FComponents.push_back(AComponent);
  AComponent->FOwner = this;
}

void TComponent::Remove(TComponent* AComponent) {
  AComponent->FOwner = nullptr;
  FComponents.erase(std::remove(FComponents.begin(), FComponents.end(), AComponent), FComponents.end());
}

void TComponent::InsertComponent(TComponent* AComponent) {
  if (!AComponent) return;
  // Checked before the old owner lets go, so a name clash throws with the component still where it
  // was. The empty current name makes the check search the list even though the name itself is not
  // changing.
  if (!AComponent->FName.empty()) ValidateRename(AComponent, String(), AComponent->FName);
  if (AComponent->FOwner) AComponent->FOwner->RemoveComponent(AComponent);
  Insert(AComponent);
  Notification(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent) {
  if (!AComponent || AComponent->FOwner != this) return;
  // Told before the link is cut, so FOwner still points here while handlers run.
  Notification(AComponent, opRemove);
  Remove(AComponent);
}

void TComponent::DestroyComponents() {
  // Free the owned components last-in first-out, as the runtime does.
  while (!FComponents.empty()) {
    TComponent* c = FComponents.back();
    // Unlinked first, so the component's own Destroy finds no owner to call back, and the loop
    // gets shorter whatever Free does.
    Remove(c);
    c->Free();
  }
}

void TComponent::FreeNotification(TComponent* AComponent) {
  if (!AComponent || AComponent == this) return;
  // Asking twice adds no second entry. Both lists are filled together, so one search is enough.
  if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent) == FFreeNotifies.end()) {
    FFreeNotifies.push_back(AComponent);
    AComponent->FFreeNotifies.push_back(this);
  }
  FComponentState.Include(csFreeNotification);
}

void TComponent::RemoveFreeNotification(TComponent* AComponent) {
  if (!AComponent) return;
  FFreeNotifies.erase(std::remove(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent),
                      FFreeNotifies.end());
  auto& theirs = AComponent->FFreeNotifies;
  theirs.erase(std::remove(theirs.begin(), theirs.end(), this), theirs.end());
}

void TComponent::Notification(TComponent* AComponent, TOperation Operation) {
  if (Operation == opRemove && AComponent) RemoveFreeNotification(AComponent);
  // Of the owned components, those that asked to hear about AComponent hear what their owner sees; the
  // others are not walked, so that adding or freeing N components costs their owner O(N) in all.
  if (!AComponent || AComponent->FFreeNotifies.empty()) return;
  // A copy, because handlers may add or remove watchers during the loop.
  const std::vector<TComponent*> watchers = AComponent->FFreeNotifies;
  for (TComponent* c : watchers) {
    // One told before may have let go of (or freed) the next.
    const auto& now = AComponent->FFreeNotifies;
    // The search comes before c is dereferenced: a watcher freed by an earlier handler is no
    // longer in the list, and its pointer is only compared.
    if (c != AComponent && std::find(now.begin(), now.end(), c) != now.end() && c->FOwner == this)
      c->Notification(AComponent, Operation);
  }
}

void TComponent::Loaded() {
  FComponentState.Exclude(csLoading);
}

void TComponent::PublishProperties(TPropertyTable& T) {
  T.Int(u"Tag", &TComponent::Tag, &TComponent::SetTag).Default(0);
}

void TComponent::ReadState(TReader* Reader) {
  Reader->ReadData(this);
}

void TComponent::WriteState(TWriter* Writer) {
  Writer->WriteData(this);
}

TPersistent* TComponent::GetOwner() const {
  return FOwner;
}

String TComponent::GetNamePath() const {
  return FName;
}

void TComponent::SetComponentState(TComponentStateItem Item, bool On) {
  if (On)
    FComponentState.Include(Item);
  else
    FComponentState.Exclude(Item);
}
