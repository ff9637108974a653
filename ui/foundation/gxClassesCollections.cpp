// Collections of components, the sorting owned collection, lists with update locks or ownership,
// multicast event handlers and component naming.
#include <algorithm>
#include <limits>

#include "platform/forms/Forms.h"
#include "platform/runtime/Filer.h"
#include "platform/runtime/Finally.h"
#include "ui/foundation/gxClasses.h"

namespace {

// The forms library's answer: the outermost form that holds the control.
TComponent* FormsGetParentForm(TComponent* AControl) {
  // The cast gives null both for a null argument and for a component that is no control, so either
  // one answers null here.
  auto* Control = dynamic_cast<TControl*>(AControl);
  return Control ? GetParentForm(Control) : nullptr;
}

// The outermost form among the owners of a component.
TComponent* GetOwnerForm(TComponent* AComponent) {
  TComponent* Result = nullptr;
  // The walk starts at the owner, so AComponent itself never counts. Each form found replaces the
  // one before, which leaves the outermost at the end.
  for (TComponent* C = AComponent ? AComponent->Owner() : nullptr; C; C = C->Owner())
    if (dynamic_cast<TCustomForm*>(C)) Result = C;
  return Result;
}

// Searches the whole tree below AOwner, depth first and without case. The name of AOwner itself is
// not compared.
bool NameIsUsed(TComponent* AOwner, const String& AName) {
  for (Integer I = 0; I < AOwner->ComponentCount(); ++I) {
    TComponent* C = AOwner->Components(I);
    if (AnsiSameText(C->Name(), AName) || NameIsUsed(C, AName)) return true;
  }
  return false;
}

// Only the characters of an identifier stay.
String CheckName(const String& AName) {
  // "Ok-Button 2" becomes "OkButton2". The result can be empty or start with a digit;
  // gxGenerateComponentName deals with both.
  String Result;
  for (Char C : AName)
    if ((C >= u'0' && C <= u'9') || (C >= u'A' && C <= u'Z') || C == u'_' || (C >= u'a' && C <= u'z'))
      Result += C;
  return Result;
}

} // namespace

// The forms library cannot see this layer, so the layer installs the library's procedure here.
TgxGetParentFormProc gxGetParentFormProc = FormsGetParentForm;

// ---------------------------------------------------------------------------------------------------
// Component collection item

void TgxComponentCollectionItem::Destroy() {
  // Leaves the collection before the inherited teardown, so that RemoveItem and its notifications
  // still meet a whole item and the collection keeps no pointer to a dead one.
  SetCollection(nullptr);
  Inherited::Destroy();
}

void TgxComponentCollectionItem::SetCollection(TgxComponentCollection* AValue) {
  // Setting the same collection again must do nothing: leaving and rejoining would move the item
  // to the end and give it a new ID.
  if (FCollection == AValue) return;
  if (FCollection) FCollection->RemoveItem(this);
  // FCollection is set by RemoveItem and InsertItem, not here. If InsertItem refuses the item's
  // class, the item ends up in no collection.
  if (AValue) AValue->InsertItem(this);
}

Integer TgxComponentCollectionItem::Index() const {
  return FCollection ? FCollection->IndexOf(const_cast<TgxComponentCollectionItem*>(this)) : -1;
}

void TgxComponentCollectionItem::SetIndex(Integer AValue) {
  if (!FCollection || Index() == AValue) return;
  FCollection->MoveItem(this, AValue);
  // A move shifts the neighbours too, so the change is reported for all items. MoveItem itself
  // reports nothing.
  Changed(true);
}

TComponent* TgxComponentCollectionItem::GetParentComponent() const {
  return FCollection ? FCollection->ParentComponent() : nullptr;
}

bool TgxComponentCollectionItem::HasParent() const {
  return GetParentComponent() != nullptr;
}

void TgxComponentCollectionItem::SetParentComponent(TComponent* AParent) {
  SetCollection(GetCollectionFromParent(AParent));
}

void TgxComponentCollectionItem::Changed(bool AAllItems) {
  if (ComponentState().Contains(csDestroying) || !FCollection) return;
  FCollection->Changed(AAllItems ? nullptr : this, ccnChanged);
}

// ---------------------------------------------------------------------------------------------------
// Component collection

void TgxComponentCollection::Create(TComponent* AParentComponent, TClass AItemClass) {
  Inherited::Create();
  FParentComponent = AParentComponent;
  FItemClass = AItemClass;
}

void TgxComponentCollection::Destroy() {
  // With the count at 1, the lock inside Clear goes to 2 and back to 1, never to 0, so even its
  // closing EndUpdate stays silent. Notify is not held back by the count.
  FUpdateCount = 1; // no change events while the items go
  Clear();
  Inherited::Destroy();
}

TgxComponentCollectionItem* TgxComponentCollection::Add() {
  // The new item is owned by the owner of the parent component, beside the parent and not under
  // it. It joins through SetParentComponent, so the descendant's GetCollectionFromParent decides
  // which collection takes it. Naming comes last: the ccnAdded notification goes out before
  // SetItemName has run.
  TComponent* Owner = FParentComponent ? FParentComponent->Owner() : nullptr;
  auto* Item = NewOf<TgxComponentCollectionItem>(FItemClass, Owner);
  Item->SetParentComponent(FParentComponent);
  SetItemName(Item);
  return Item;
}

TgxComponentCollectionItem* TgxComponentCollection::Insert(Integer AIndex) {
  TgxComponentCollectionItem* Item = Add();
  Item->SetIndex(AIndex);
  return Item;
}

void TgxComponentCollection::Delete(Integer AIndex) {
  TgxComponentCollectionItem* Item = GetItem(AIndex);
  // Only this path sends ccnDeleting. Freeing then adds ccnExtracting and ccnExtracted through
  // RemoveItem, whereas Clear sends just those two.
  Notify(Item, ccnDeleting);
  Item->Free(); // leaves the collection on the way
}

void TgxComponentCollection::Clear() {
  if (FItems.empty()) return;
  BeginUpdate();
  auto Cleanup = Finally([&] { EndUpdate(true); });
  // Each freed item takes itself out of FItems through SetCollection(nullptr), and that is what
  // ends the loop.
  while (!FItems.empty())
    FItems.back()->Free();
}

void TgxComponentCollection::BeginUpdate() {
  ++FUpdateCount;
}

void TgxComponentCollection::EndUpdate(bool AForceUpdate) {
  --FUpdateCount;
  // Changes made under the lock are not recorded, so one general change with a null item stands
  // for them all. Inside an outer lock Changed stays silent. With AForceUpdate false the lock ends
  // without an event.
  if (AForceUpdate) Changed(nullptr, ccnChanged);
}

void TgxComponentCollection::Assign(TPersistent* Source) {
  auto* Src = dynamic_cast<TgxComponentCollection*>(Source);
  if (!Src) return Inherited::Assign(Source);
  BeginUpdate();
  auto Cleanup = Finally([&] { EndUpdate(true); });
  // The old items are freed and new ones built, so pointers to old items become invalid. IDs go on
  // from FNextID instead of being copied. The lock turns all of this into one change event.
  Clear();
  for (Integer I = 0; I < Src->Count(); ++I)
    Add()->Assign(Src->GetItem(I));
}

void TgxComponentCollection::ReadOldCollection(TReader* Reader) {
  Reader->CheckValue(vaCollection);
  for (Integer I = 0; !Reader->EndOfList(); ++I) {
    if (const TValueType V = Reader->NextValue(); V == vaInt8 || V == vaInt16 || V == vaInt32)
      Reader->ReadInteger();
    // With two items present and three filed, the first two are filled in place and the third is
    // added. Items beyond the filed number stay as they are.
    TgxComponentCollectionItem* Item = I < Count() ? GetItem(I) : Add();
    Reader->ReadListBegin();
    while (!Reader->EndOfList())
      Reader->ReadProperty(Item);
    Reader->ReadListEnd();
  }
  // Closes the collection's own list; the end mark read inside the loop belongs to a single item.
  Reader->ReadListEnd();
}

TgxComponentCollectionItem* TgxComponentCollection::GetItem(Integer AIndex) const {
  if (AIndex < 0 || AIndex >= Count())
    throw EListError(u"List index out of bounds (" + IntToStr(AIndex) + u")");
  return FItems[static_cast<std::size_t>(AIndex)];
}

TgxComponentCollectionItem* TgxComponentCollection::FindItemByID(Integer AID) const {
  for (TgxComponentCollectionItem* Item : FItems)
    if (Item->ID() == AID) return Item;
  return nullptr;
}

Integer TgxComponentCollection::IndexOf(TgxComponentCollectionItem* AItem) const {
  auto It = std::find(FItems.begin(), FItems.end(), AItem);
  return It == FItems.end() ? -1 : static_cast<Integer>(It - FItems.begin());
}

void TgxComponentCollection::Changed(TgxComponentCollectionItem* AItem,
                                     TgxComponentCollectionNotification AAction) {
  if (FUpdateCount == 0) Update(AItem, AAction);
}

void TgxComponentCollection::SetItemName(TgxComponentCollectionItem* AItem) {
  TComponent* OwnerForm = nullptr;
  if (TComponent* Control = GetParentControl(); Control && gxGetParentFormProc)
    OwnerForm = gxGetParentFormProc(Control);
  if (!OwnerForm) OwnerForm = GetOwnerForm(FParentComponent);
  // Outside any form, the names are unique among everything the application owns. An item that lives
  // in a tree of its own, outside the application, keeps to the names of that tree instead, which its
  // owner insists on.
  if (!OwnerForm && (!AItem->Owner() || GetMainOwner(AItem) == Application)) OwnerForm = Application;
  // OwnerForm can still be null here, for an item in a tree of its own; CreateUniqueName then
  // searches from the item's main owner. The -1 lets it choose the first number.
  AItem->SetName(
      CreateUniqueName(OwnerForm, FParentComponent, AItem, GetItemPrefixName(), GetItemSuffixName(), -1));
}

void TgxComponentCollection::Update(TgxComponentCollectionItem* AItem,
                                    TgxComponentCollectionNotification AAction) {
  if (FOnChange) FOnChange(this, AItem, AAction);
}

void TgxComponentCollection::InsertItem(TgxComponentCollectionItem* AItem) {
  // An item of a foreign class is turned away silently, with its collection left null and no
  // notification sent.
  if (!AItem->InheritsFrom(FItemClass)) return;
  FItems.push_back(AItem);
  AItem->FCollection = this;
  // The counter only rises, so an ID is not given again after its item has left, while an index
  // can be.
  AItem->FID = FNextID++;
  Notify(AItem, ccnAdded);
  Changed(AItem, ccnAdded);
}

void TgxComponentCollection::RemoveItem(TgxComponentCollectionItem* AItem) {
  // At ccnExtracting the item still has its collection and index; at ccnExtracted it has neither.
  Notify(AItem, ccnExtracting);
  std::erase(FItems, AItem);
  AItem->FCollection = nullptr;
  Notify(AItem, ccnExtracted);
  Changed(AItem, ccnExtracted);
}

void TgxComponentCollection::MoveItem(TgxComponentCollectionItem* AItem, Integer ANewIndex) {
  if (ANewIndex < 0 || ANewIndex >= Count())
    throw EListError(u"List index out of bounds (" + IntToStr(ANewIndex) + u")");
  // The item is taken out first, so it lands exactly on ANewIndex. Moving A to 2 in A, B, C, D
  // leaves B, C, D and then gives B, C, A, D. The range is checked before, while the item still
  // counts.
  std::erase(FItems, AItem);
  FItems.insert(FItems.begin() + ANewIndex, AItem);
}

// ---------------------------------------------------------------------------------------------------
// Owned interfaced collection

void TgxOwnedInterfacedCollection::Destroy() {
  // Set before the inherited teardown, so that updates raised while the items go do not reach
  // OnChange.
  FInternalState.Include(cisDestroying);
  Inherited::Destroy();
}

void TgxOwnedInterfacedCollection::SetSorted(bool Value) {
  if (FSorted == Value) return;
  FSorted = Value;
  // Switching sorting off leaves the items in their present order.
  if (FSorted) Sort();
}

Integer TgxOwnedInterfacedCollection::DoCompareItems(TCollectionItem* AItem1, TCollectionItem* AItem2) {
  Integer D = AItem1->Index() - AItem2->Index();
  return D > 0 ? 1 : (D < 0 ? -1 : 0);
}

void TgxOwnedInterfacedCollection::Update(TCollectionItem* AItem) {
  // Sorting, or an OnChange handler, can change the collection and lead back here. Such nested
  // calls are dropped, which prevents endless recursion.
  if (FInternalState.Contains(cisUpdating)) return;
  FInternalState.Include(cisUpdating);
  struct TClear {
    TgxCollectionInternalStates& S;
    ~TClear() { S.Exclude(cisUpdating); }
  } Clear{FInternalState};
  // Only a change of the collection as a whole sorts again; a change reported for one item leaves
  // the order alone.
  if (FSorted && !AItem) Sort();
  Inherited::Update(AItem);
  if (!IsDestroying() && FOnChange) FOnChange(this, AItem);
}

void TgxOwnedInterfacedCollection::Sort() {
  // Under an update lock nothing is sorted. The second test stops the update that follows the
  // reordering from starting another sort.
  if (UpdateCount() > 0 || FInternalState.Contains(cisSorting)) return;
  FInternalState.Include(cisSorting);
  TgxStringList* List = New<TgxStringList>();
  struct TDone {
    TgxOwnedInterfacedCollection* Self;
    TgxStringList* List;
    ~TDone() {
      List->Free();
      Self->FInternalState.Exclude(cisSorting);
    }
  } Done{this, List};
  // The sort works on a separate list, so the items keep their indexes while they are compared.
  // DoCompareItems reads those indexes and would give shifting answers if items moved meanwhile.
  // The strings only accompany the objects; the comparison ignores them.
  for (Integer I = 0; I < Count(); ++I)
    List->AddObject(IntToStr(I), Items(I));
  List->SetOnCompare([this](TStringList* L, Integer I1, Integer I2) {
    auto* Item1 = static_cast<TCollectionItem*>(L->Objects(I1));
    auto* Item2 = static_cast<TCollectionItem*>(L->Objects(I2));
    return FOnCompare ? FOnCompare(this, Item1, Item2) : DoCompareItems(Item1, Item2);
  });
  List->Sort();
  BeginUpdate();
  // Cleanup is declared after Done and so runs first: cisSorting is still set when EndUpdate
  // raises its update.
  auto Cleanup = Finally([&] { EndUpdate(); });
  // Positions are filled from the front, so later moves do not disturb those already set. From A,
  // B, C to C, A, B, moving C to 0 already puts the other two right.
  for (Integer I = 0; I < List->Count(); ++I)
    static_cast<TCollectionItem*>(List->Objects(I))->SetIndex(I);
}

// ---------------------------------------------------------------------------------------------------
// String list and object list

void TgxStringList::Sort() {
  if (FOnCompare)
    CustomSort(FOnCompare);
  else
    Inherited::Sort();
}

void TgxObjectList::Create(bool AOwnObjects) {
  Inherited::Create();
  FOwnObjects = AOwnObjects;
}

void TgxObjectList::Clear() {
  // FreeItem leaves the pointer in the list, so the count holds during the loop. The inherited
  // Clear then drops the dead pointers.
  if (FOwnObjects)
    for (Integer I = 0; I < Count(); ++I)
      FreeItem(I);
  Inherited::Clear();
}

void TgxObjectList::FreeItem(Integer AIndex) {
  FreeObject(Items(AIndex));
}

void TgxObjectList::FreeAndDelete(Integer AIndex) {
  // Frees the object whether or not the list owns its objects; OwnObjects matters only to Clear.
  FreeItem(AIndex);
  Delete(AIndex);
}

Integer TgxObjectList::FreeAndRemove(TObject* AObject) {
  Integer Index = IndexOf(AObject);
  if (Index != -1) FreeAndDelete(Index);
  return Index;
}

// ---------------------------------------------------------------------------------------------------
// Event handler collection

void TgxEventHandlerCollection::Add(const TgxEventHandler& AEvent) {
  if (std::find(FEvents.begin(), FEvents.end(), AEvent) == FEvents.end()) FEvents.push_back(AEvent);
}

void TgxEventHandlerCollection::Remove(const TgxEventHandler& AEvent) {
  // Add keeps out equal handlers, so removing the first match removes the only one. An unknown
  // handler is ignored.
  auto It = std::find(FEvents.begin(), FEvents.end(), AEvent);
  if (It != FEvents.end()) FEvents.erase(It);
}

void TgxEventHandlerCollection::Delete(Integer AIndex) {
  if (AIndex >= 0 && AIndex < Count()) FEvents.erase(FEvents.begin() + AIndex);
}

void TgxEventHandlerCollection::CallEvents(TObject* Sender, const void* AEventArgs) {
  Integer Count = this->Count();
  for (Integer I = 0; I < Count; ++I)
    FEvents[static_cast<std::size_t>(I)](Sender, AEventArgs);
}

// ---------------------------------------------------------------------------------------------------
// Component list

namespace {
// Drops a freed component from its list.
class TgxComponentListNexus : public TComponent {
  KX_CLASS(TgxComponentListNexus, TComponent)
 public:
  TgxComponentList* List = nullptr;

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override {
    if (Operation == opRemove && List && List->IndexOf(AComponent) != -1) List->Extract(AComponent);
    Inherited::Notification(AComponent, Operation);
  }
};
} // namespace

void TgxComponentList::Create() {
  Inherited::Create();
  // The nexus has no owner, so the list must free it itself in Destroy.
  auto* Nexus = New<TgxComponentListNexus>(nullptr);
  Nexus->List = this;
  FNexus = Nexus;
}

void TgxComponentList::Destroy() {
  // Silences OnComponentListChanged for the rest of the list's life; OnNotify is not affected by
  // the count.
  FUpdateCount = 1;
  Inherited::Destroy();
  // Freed last, because DoNotify still uses the nexus for components removed during the inherited
  // teardown.
  FreeAndNil(FNexus);
}

void TgxComponentList::Clear() {
  if (Count() > 0) {
    BeginUpdate();
    auto Cleanup = Finally([&] { EndUpdate(); });
    // Entries go one at a time so that each passes through Notify and its watch is lifted. The
    // lock merges the list changes into one ccnChanged with a null component.
    while (Count() > 0)
      Delete(0);
  }
  Inherited::Clear();
}

void TgxComponentList::BeginUpdate() {
  ++FUpdateCount;
}

void TgxComponentList::CancelUpdate() {
  // Ends a lock without reporting anything, unlike EndUpdate.
  --FUpdateCount;
}

void TgxComponentList::EndUpdate() {
  --FUpdateCount;
  Update(nullptr, ccnChanged);
}

void TgxComponentList::Notify(Pointer Ptr, TListNotification Action) {
  auto* Component = static_cast<TComponent*>(Ptr);
  if (Component->InheritsFrom(GetItemClass()))
    DoNotify(Component, Action);
  else if (Action == lnAdded)
    Extract(Component); // not of the item class: out again at once
}

void TgxComponentList::DoNotify(TComponent* AComponent, TListNotification AAction) {
  if (FNexus) {
    if (AAction == lnAdded)
      FNexus->FreeNotification(AComponent);
    else if (IndexOf(AComponent) == -1)
      FNexus->RemoveFreeNotification(AComponent);
  }
  if (FOnNotify) FOnNotify(this, AComponent, AAction);
  // Indexed by AAction, so the order must follow the values of TListNotification: added,
  // extracted, deleted.
  static constexpr TgxComponentCollectionNotification kActions[] = {ccnAdded, ccnExtracted, ccnDeleting};
  Update(AComponent, kActions[AAction]);
}

void TgxComponentList::Update(TComponent* AComponent, TgxComponentCollectionNotification AAction) {
  if (FUpdateCount == 0 && FOnComponentListChanged) FOnComponentListChanged(this, AComponent, AAction);
}

// ---------------------------------------------------------------------------------------------------
// Component naming

String CreateUniqueName(TComponent* AOwnerForm, TComponent* AOwnerComponent, TComponent* AComponent,
                        const String& APrefixName, const String& ASuffixName, Integer ANumber) {
  if (!AOwnerForm) AOwnerForm = GetMainOwner(AComponent);
  // Number 0 adds no digits, so a suffix is first tried bare: owner "Grid1" and suffix "Ok" give
  // "Grid1Ok", then "Grid1Ok1". Without a suffix, counting starts at 1.
  Integer Number = ANumber >= 0 ? ANumber : (ASuffixName.empty() ? 1 : 0);
  for (;;) {
    String Result =
        gxGenerateComponentName(AOwnerComponent, AComponent->ClassName(), APrefixName, ASuffixName, Number);
    // With no tree to search, the first candidate is taken. At the greatest Integer the search
    // ends instead of overflowing, even if that name is in use.
    if (!AOwnerForm || !NameIsUsed(AOwnerForm, Result) || Number == std::numeric_limits<Integer>::max())
      return Result;
    ++Number;
  }
}

String gxGenerateComponentName(TComponent* AOwnerComponent, const String& AClassName,
                               const String& APrefixName, const String& ASuffixName, Integer ANumber) {
  String Base = CheckName(ASuffixName);
  // A suffix that starts with a letter or underscore stands alone. An empty one, or one starting
  // with a digit, gets the class name in front: class "TgxGridColumn" with prefix "TgxGrid" gives
  // "Column". Without a matching prefix only the leading T goes, giving "gxGridColumn".
  if ((Base.empty() || IsDigit(Base[0])) && !AClassName.empty()) {
    if (!APrefixName.empty() && StartsText(APrefixName, AClassName))
      Base = Copy(AClassName, Length(APrefixName) + 1) + Base;
    else {
      Base = AClassName + Base;
      if (Base[0] == u'T') Delete(Base, 1, 1);
    }
  }
  // A null or unnamed owner component adds nothing, and the name then starts with Base.
  String Result = (AOwnerComponent ? AOwnerComponent->Name() : String()) + Base;
  if (ANumber > 0) Result += IntToStr(ANumber);
  return Result;
}
