/*
 * Keeps ordered lists of items that leave their list when freed, and a process-wide table of
 * classes by name. Membership changes go through SetCollection, which has the old collection
 * remove the item and the new one insert it; those two steps keep the item's back pointer and the
 * list in agreement. Changes reach Update only while FUpdateCount is zero, so each BeginUpdate
 * needs its EndUpdate. The registration and lookup functions share one registry, guarded by its
 * mutex.
 */
#include "platform/runtime/Collections.h"
#include "platform/runtime/ClassRegistry.h"
#include "platform/runtime/Filer.h"
#include "platform/runtime/Finally.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

// --- TCollectionItem -------------------------------------------------------------------------------

void TCollectionItem::Create(TCollection* Collection) {
  SetCollection(Collection);
}

void TCollectionItem::Destroy() {
  RemoveFixupsOf(this);
  // Leaves the collection while the item is still whole, since RemoveItem passes it to Notify.
  SetCollection(nullptr);
  Inherited::Destroy();
}

void TCollectionItem::SetCollection(TCollection* Value) {
  if (FCollection == Value) return;
  if (FCollection) FCollection->RemoveItem(this);
  if (Value) Value->InsertItem(this);
}

Integer TCollectionItem::GetIndex() const {
  if (!FCollection) return -1;
  auto& items = FCollection->FItems;
  auto it = std::find(items.begin(), items.end(), this);
  return it == items.end() ? -1 : static_cast<Integer>(it - items.begin());
}

// Value is the final position, counted after the item is taken out: moving A from 0 to 2 in A, B,
// C, D gives B, C, D and then B, C, A, D. An item without a collection has index -1 and is left
// alone.
void TCollectionItem::SetIndex(Integer Value) {
  Integer cur = GetIndex();
  if (cur < 0 || cur == Value) return;
  auto& items = FCollection->FItems;
  if (Value < 0 || Value >= static_cast<Integer>(items.size()))
    throw EListError(u"List index out of bounds (" + IntToStr(Value) + u")");
  items.erase(items.begin() + cur);
  items.insert(items.begin() + Value, this);
  Changed(true);
}

String TCollectionItem::GetDisplayName() const {
  return ClassName();
}

void TCollectionItem::SetDisplayName(const String&) {
  Changed(false);
}

void TCollectionItem::Changed(bool AllItems) {
  if (FCollection && FCollection->FUpdateCount == 0) FCollection->Update(AllItems ? nullptr : this);
}

TPersistent* TCollectionItem::GetOwner() const {
  return FCollection;
}

// Puts the index after the collection's path: the third item of a collection whose path is Grid
// gives Grid[2].
String TCollectionItem::GetNamePath() const {
  if (!FCollection) return ClassName();
  return FCollection->GetNamePath() + u"[" + IntToStr(GetIndex()) + u"]";
}

// --- TCollection -----------------------------------------------------------------------------------

void TCollection::Create(TClass ItemClass) {
  FItemClass = ItemClass;
}

void TCollection::Destroy() {
  // Holds the count above zero for good: Clear takes it to 2 and back to 1, so no Update runs on a
  // collection being destroyed.
  FUpdateCount = 1;
  Clear();
  Inherited::Destroy();
}

TCollectionItem* TCollection::Add() {
  // Constructing the item with this collection already inserts it through SetCollection; Added
  // runs afterwards, when cnAdded has been sent.
  TCollectionItem* item = NewOf<TCollectionItem>(FItemClass, this);
  Added(item);
  return item;
}

TCollectionItem* TCollection::Insert(Integer Index) {
  TCollectionItem* item = Add();
  item->SetIndex(Index);
  return item;
}

// The item is told of as cnDeleting first; freeing it then leads through its Destroy to
// RemoveItem, which sends cnExtracting.
void TCollection::Delete(Integer Index) {
  TCollectionItem* item = GetItem(Index);
  Notify(item, cnDeleting);
  Deleting(item);
  item->Free();
}

void TCollection::Clear() {
  if (FItems.empty()) return;
  BeginUpdate();
  auto Cleanup = Finally([&] { EndUpdate(); });
  // Each Free shortens FItems through RemoveItem, which is what ends the loop. Taking the last
  // item means the erase has nothing to shift.
  while (!FItems.empty())
    FItems.back()->Free();
}

void TCollection::Exchange(Integer Index1, Integer Index2) {
  // Called only for the range checks, so a bad index throws before anything is swapped.
  GetItem(Index1);
  GetItem(Index2);
  std::swap(FItems[static_cast<std::size_t>(Index1)], FItems[static_cast<std::size_t>(Index2)]);
  Changed();
}

TCollectionItem* TCollection::FindItemID(Integer ID) const {
  for (TCollectionItem* item : FItems)
    if (item->FID == ID) return item;
  return nullptr;
}

void TCollection::BeginUpdate() {
  ++FUpdateCount;
}

void TCollection::EndUpdate() {
  --FUpdateCount;
  Changed();
}

void TCollection::Changed() {
  if (FUpdateCount == 0) Update(nullptr);
}

TCollectionItem* TCollection::GetItem(Integer Index) const {
  if (Index < 0 || Index >= Count()) throw EListError(u"List index out of bounds (" + IntToStr(Index) + u")");
  return FItems[static_cast<std::size_t>(Index)];
}

void TCollection::SetItem(Integer Index, TCollectionItem* Value) {
  GetItem(Index)->Assign(Value);
}

void TCollection::InsertItem(TCollectionItem* Item) {
  // Checked before the list is touched, so an item of the wrong class leaves the collection as it
  // was.
  if (!Item->InheritsFrom(FItemClass)) throw EListError(u"Invalid property value");
  FItems.push_back(Item);
  Item->FCollection = this;
  // The counter is not reset by Clear: after items 0, 1 and 2 are cleared, the next one gets 3.
  Item->FID = FNextID++;
  SetItemName(Item);
  Notify(Item, cnAdded);
  Changed();
}

void TCollection::RemoveItem(TCollectionItem* Item) {
  // Sent while the item is still in the list and linked, so a handler can read its index and
  // collection.
  Notify(Item, cnExtracting);
  FItems.erase(std::find(FItems.begin(), FItems.end(), Item));
  Item->FCollection = nullptr;
  Changed();
}

// Replaces the items with newly made copies, one Add and Assign for each source item. The outer
// BeginUpdate merges all their changes into a single Update at the end. Assigning a collection to
// itself returns early, as Clear would otherwise free the items to be copied.
void TCollection::Assign(TPersistent* Source) {
  if (auto* src = dynamic_cast<TCollection*>(Source)) {
    if (src == this) return;
    BeginUpdate();
    {
      auto Cleanup = Finally([&] { EndUpdate(); });
      Clear();
      for (TCollectionItem* item : src->FItems)
        Add()->Assign(item);
    }
    return;
  }
  Inherited::Assign(Source);
}

String TCollection::GetNamePath() const {
  TPersistent* owner = GetOwner();
  if (!owner) return ClassName();
  String path = owner->GetNamePath();
  return path.empty() ? ClassName() : path;
}

void TOwnedCollection::Create(TPersistent* AOwner, TClass ItemClass) {
  FOwner = AOwner;
  // Calls the base version directly: the one-argument Create of this class forwards to this
  // function, so a virtual call would recurse.
  Inherited::Create(ItemClass);
}

// --- class registry --------------------------------------------------------------------------------

namespace {
// The registered classes in the order they came in, and found by name through a map whose keys are the
// names with their ASCII letters in upper case: names are compared as SameText does.
struct TClassRegistry {
  std::mutex Lock;
  std::vector<TClass> Classes;
  std::unordered_map<String, TClass> ByName;
  static String Key(String Name) {
    for (Char& C : Name)
      C = UpCase(C);
    return Name;
  }
  // Takes no lock itself; the caller must hold Lock, which is not recursive.
  TClass Find(const String& Name) const {
    const auto It = ByName.find(Key(Name));
    return It == ByName.end() ? nullptr : It->second;
  }
};
TClassRegistry& Registry() {
  static TClassRegistry r;
  return r;
}
} // namespace

void RegisterClass(TClass AClass) {
  auto& reg = Registry();
  std::lock_guard<std::mutex> lock(reg.Lock);
  // Walks from the class up to TPersistent. A class already known ends the walk, because its
  // ancestors were brought along when it was registered.
  for (TClass c = AClass; c; c = c->Parent) {
    const String AName = U8(c->Name);
    TClass known = reg.Find(AName);
    if (known == c) break;
    if (known) throw EFilerError(u"A class named " + AName + u" already exists");
    reg.Classes.push_back(c);
    reg.ByName.emplace(TClassRegistry::Key(AName), c);
    if (c == TPersistent::StaticClass()) break;
  }
}

void RegisterClasses(std::initializer_list<TClass> AClasses) {
  for (TClass c : AClasses)
    RegisterClass(c);
}

void UnRegisterClass(TClass AClass) {
  auto& reg = Registry();
  std::lock_guard<std::mutex> lock(reg.Lock);
  reg.Classes.erase(std::remove(reg.Classes.begin(), reg.Classes.end(), AClass), reg.Classes.end());
  const auto It = reg.ByName.find(TClassRegistry::Key(U8(AClass->Name)));
  // The name may belong to a different class, whose entry must stay.
  if (It != reg.ByName.end() && It->second == AClass) reg.ByName.erase(It);
}

void UnRegisterClasses(std::initializer_list<TClass> AClasses) {
  for (TClass c : AClasses)
    UnRegisterClass(c);
}

TClass GetClass(const String& AClassName) {
  auto& reg = Registry();
  std::lock_guard<std::mutex> lock(reg.Lock);
  return reg.Find(AClassName);
}

std::vector<TClass> GetRegisteredClasses() {
  auto& reg = Registry();
  std::lock_guard<std::mutex> lock(reg.Lock);
  // Copied while the lock is held, so the caller can walk the result while other threads register
  // classes.
  return reg.Classes;
}

TClass FindClass(const String& ClassName) {
  TClass c = GetClass(ClassName);
  if (!c) throw EClassNotFound(u"Class " + ClassName + u" not found");
  return c;
}
