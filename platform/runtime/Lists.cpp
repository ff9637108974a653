/*
 * Implements a growable pointer array whose changes of content are announced through the virtual
 * Notify, which is where the object list frees what it owns. Removal funnels through Delete:
 * Remove, Pack, Clear and a shrinking SetCount all end there, so an owned object is freed by
 * whichever route it leaves. Exchange, Move and Sort only reorder slots and notify nobody.
 */
#include "platform/runtime/Lists.h"

#include <utility>

#include "platform/runtime/SysUtils.h"

namespace {

[[noreturn]] void ListError(const char16_t* Text, Integer Value) {
  throw EListError(String(Text) + u" (" + IntToStr(Value) + u")");
}

} // namespace

void TList::Destroy() {
  Clear();
  Inherited::Destroy();
}

void TList::CheckIndex(Integer Index) const {
  if (Index < 0 || Index >= Count()) ListError(u"List index out of bounds", Index);
}

Integer TList::Add(Pointer Item) {
  Integer Result = Count();
  FList.push_back(Item);
  if (Item) Notify(Item, lnAdded);
  return Result;
}

void TList::Insert(Integer Index, Pointer Item) {
  if (Index < 0 || Index > Count()) ListError(u"List index out of bounds", Index);
  FList.insert(FList.begin() + Index, Item);
  if (Item) Notify(Item, lnAdded);
}

void TList::Delete(Integer Index) {
  CheckIndex(Index);
  Pointer Temp = FList[Index];
  // The slot goes before the notification, so a handler that looks at the list no longer finds the
  // item.
  FList.erase(FList.begin() + Index);
  if (Temp) Notify(Temp, lnDeleted);
}

Integer TList::Remove(Pointer Item) {
  Integer Result = IndexOf(Item);
  if (Result >= 0) Delete(Result);
  return Result;
}

Pointer TList::Extract(Pointer Item) {
  Integer I = IndexOf(Item);
  if (I < 0) return nullptr;
  // Emptying the slot first makes Delete see null and skip lnDeleted, which would free the object
  // in an owning list.
  FList[I] = nullptr;
  Delete(I);
  Notify(Item, lnExtracted);
  return Item;
}

Integer TList::IndexOf(Pointer Item) const {
  for (Integer I = 0; I < Count(); ++I)
    if (FList[I] == Item) return I;
  return -1;
}

void TList::Clear() {
  // Must come first: SetCapacity raises an error for a capacity below Count.
  SetCount(0);
  SetCapacity(0);
}

void TList::Exchange(Integer Index1, Integer Index2) {
  CheckIndex(Index1);
  CheckIndex(Index2);
  std::swap(FList[Index1], FList[Index2]);
}

void TList::Move(Integer CurIndex, Integer NewIndex) {
  if (CurIndex == NewIndex) return;
  CheckIndex(CurIndex);
  CheckIndex(NewIndex);
  Pointer Item = FList[CurIndex];
  FList.erase(FList.begin() + CurIndex);
  // NewIndex counts after the removal: moving 0 to 2 in A B C D gives B C A D.
  FList.insert(FList.begin() + NewIndex, Item);
}

void TList::Pack() {
  // Runs backwards so that a deletion shifts only slots already checked.
  for (Integer I = Count() - 1; I >= 0; --I)
    if (!FList[I]) Delete(I);
}

void TList::Sort(const TListSortCompare& Compare) {
  if (Count() > 1)
    kx_detail::QuickSort(
        0, Count() - 1, [&](Integer I, Integer J) { return Compare(FList[I], FList[J]); },
        [&](Integer I, Integer J) { std::swap(FList[I], FList[J]); });
}

void TList::SetCount(Integer NewCount) {
  if (NewCount < 0) ListError(u"List count out of bounds", NewCount);
  if (NewCount > Count()) {
    FList.resize(NewCount, nullptr);
    return;
  }
  for (Integer I = Count() - 1; I >= NewCount; --I)
    Delete(I);
}

void TList::SetCapacity(Integer NewCapacity) {
  if (NewCapacity < Count()) ListError(u"List capacity out of bounds", NewCapacity);
  if (NewCapacity > Capacity())
    FList.reserve(NewCapacity);
  else
    FList.shrink_to_fit();
}

Pointer TList::Get(Integer Index) const {
  CheckIndex(Index);
  return FList[Index];
}

void TList::Put(Integer Index, Pointer Item) {
  CheckIndex(Index);
  Pointer Temp = FList[Index];
  // Without this, storing the same object again would free it in an owning list while its slot
  // still pointed to it.
  if (Item == Temp) return;
  FList[Index] = Item;
  if (Temp) Notify(Temp, lnDeleted);
  if (Item) Notify(Item, lnAdded);
}

void TList::Notify(Pointer, TListNotification) {}

void TObjectList::Create(bool AOwnsObjects) {
  Inherited::Create();
  FOwnsObjects = AOwnsObjects;
}

void TObjectList::Notify(Pointer Ptr, TListNotification Action) {
  // lnExtracted passes through without a free, leaving the object to the caller.
  if (FOwnsObjects && Action == lnDeleted) static_cast<TObject*>(Ptr)->Free();
  Inherited::Notify(Ptr, Action);
}
