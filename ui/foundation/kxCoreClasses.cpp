/*
 * Supplies the runtime helpers the UI layer builds on: owner-aware persistents, a linked list,
 * pointer and object lists, a sort, a case-blind comparer and CRC-32. TkxFastObjectList adds
 * ownership to TkxFastList, whose vector holds FCapacity slots with the first FCount in use.
 * Sorting enters at kxQuickSortList, which picks the threaded helper or the local quicksort with
 * its insertion pass. The comparer lower-cases before it compares or hashes, so equal strings
 * share a hash code. Create and Destroy are ordinary virtual methods, so overrides in a derived
 * class still run during tear-down.
 */
#include "ui/foundation/kxCoreClasses.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include "platform/runtime/Crc32.h"
#include "platform/runtime/Format.h"
#include "ui/foundation/kxThreading.h"

// ---------------------------------------------------------------------------------------------------
// Persistent bases

void TgxInterfacedPersistent::Create(TPersistent* AOwner) {
  Inherited::Create();
  FOwner = AOwner;
}

void TgxOwnedPersistent::Create(TPersistent* AOwner) {
  Inherited::Create();
  FOwner = AOwner;
}

void TgxOwnedPersistent::Assign(TPersistent* Source) {
  // The cast yields null both for a null source and for one outside this family, so either ends in
  // the inherited assignment.
  if (auto* S = dynamic_cast<TgxOwnedPersistent*>(Source))
    DoAssign(S);
  else
    Inherited::Assign(Source);
}

// A descendant without its own override accepts a source of this family and copies nothing from
// it.
void TgxOwnedPersistent::DoAssign(TgxOwnedPersistent*) {}

void TgxFreeNotificator::AddSender(TComponent* ASender) {
  if (ASender) ASender->FreeNotification(this);
}

void TgxFreeNotificator::RemoveSender(TComponent* ASender) {
  if (ASender) ASender->RemoveFreeNotification(this);
}

void TgxFreeNotificator::Notification(TComponent* AComponent, TOperation Operation) {
  Inherited::Notification(AComponent, Operation);
  // Removals are relayed without a check that the component came through AddSender, so a handler
  // has to compare AComponent with the one it watches.
  if (Operation == opRemove && OnFreeNotification) OnFreeNotification(AComponent);
}

// ---------------------------------------------------------------------------------------------------
// Doubly linked list

void TgxDoublyLinkedObjectList::Destroy() {
  Clear();
  Inherited::Destroy();
}

TgxDoublyLinkedObject* TgxDoublyLinkedObjectList::Add() {
  // The node class comes from GetLinkedObjectClass by way of CreateLinkedObject, so a descendant
  // can change the node type by overriding that one method.
  TgxDoublyLinkedObject* Obj = CreateLinkedObject();
  DoAdd(Obj);
  return Obj;
}

// Appends at the tail. The object's own next link is not touched, so it must arrive null, as in a
// new object: Count walks forward until it meets that null.
void TgxDoublyLinkedObjectList::DoAdd(TgxDoublyLinkedObject* AObject) {
  AObject->SetPrev(FLast);
  if (FLast) FLast->SetNext(AObject);
  FLast = AObject;
  if (!FFirst) FFirst = AObject;
}

TgxDoublyLinkedObject* TgxDoublyLinkedObjectList::CreateLinkedObject() {
  return NewOf<TgxDoublyLinkedObject>(GetLinkedObjectClass());
}

TClass TgxDoublyLinkedObjectList::GetLinkedObjectClass() {
  return TgxDoublyLinkedObject::StaticClass();
}

void TgxDoublyLinkedObjectList::Clear() {
  while (FLast) {
    // Read before the free, because the node is gone afterwards.
    TgxDoublyLinkedObject* Prev = FLast->Prev();
    FLast->Free();
    FLast = Prev;
  }
  FFirst = nullptr;
}

// The object must belong to this list. A missing neighbour marks an end, and then the end pointer
// moves instead: taking A out of A-B clears B's previous link and makes B the first.
void TgxDoublyLinkedObjectList::Extract(TgxDoublyLinkedObject* AObject) {
  if (AObject->Next())
    AObject->Next()->SetPrev(AObject->Prev());
  else
    FLast = AObject->Prev();
  if (AObject->Prev())
    AObject->Prev()->SetNext(AObject->Next());
  else
    FFirst = AObject->Next();
}

void TgxDoublyLinkedObjectList::Delete(TgxDoublyLinkedObject* AObject) {
  Extract(AObject);
  AObject->Free();
}

void TgxDoublyLinkedObjectList::Remove(TgxDoublyLinkedObject* AObject) {
  Delete(AObject);
}

Integer TgxDoublyLinkedObjectList::Count() const {
  Integer N = 0;
  for (TgxDoublyLinkedObject* P = FFirst; P; P = P->Next())
    ++N;
  return N;
}

// ---------------------------------------------------------------------------------------------------
// Sort

namespace {

// Compared with a last index, not a count, so 34 means 35 items. InsertionSort searches the same
// span for its sentinel, so both uses have to change together.
constexpr Integer kSortThreshold = 34;

template <class C> void ModifiedQuickSort(Pointer* L, Integer Hi, const C& Compare) {
  while (Hi > kSortThreshold) {
    const Integer Mid = Hi >> 1;
    Pointer Pivot = L[Mid];
    // These swaps leave L[0], L[Mid] and L[Hi] in order, with the pivot in the middle: 9, 5, 7
    // become 5, 7, 9.
    if (Compare(L[Hi], L[0]) < 0) std::swap(L[0], L[Hi]);
    if (Compare(Pivot, L[0]) < 0) {
      std::swap(L[0], L[Mid]);
      Pivot = L[Mid];
    } else if (Compare(L[Hi], Pivot) < 0) {
      std::swap(L[Hi], L[Mid]);
      Pivot = L[Mid];
    }
    // The median of three bounds both scans for a consistent order; the index tests keep an
    // inconsistent callback inside the array as well.
    Integer I = 0, J = Hi;
    do
      ++I;
    while (I < Hi && Compare(L[I], Pivot) < 0);
    do
      --J;
    while (J > 0 && Compare(Pivot, L[J]) < 0);
    while (I < J) {
      std::swap(L[I], L[J]);
      do
        ++I;
      while (I < Hi && Compare(L[I], Pivot) < 0);
      do
        --J;
      while (J > 0 && Compare(Pivot, L[J]) < 0);
    }
    // For a consistent order the scans end with I = J or I = J + 1. An inconsistent callback can leave a
    // gap; the parts are then made to meet, so that they never overlap and every round shrinks.
    if (I > J + 1) J = I - 1;
    // Left part 0 .. I-1, right part J+1 .. Hi; recurse into the smaller one.
    if (Hi < I + J) {
      // With Hi = 99, I = 60 and J = 59 the right part is 60 .. 99, so RightHi is 39 and is
      // recursed into, while the loop goes on with 0 .. 59. Keeping the larger part in the loop
      // limits the recursion depth to about log2 of the count.
      const Integer RightHi = Hi - J - 1;
      if (RightHi > kSortThreshold) ModifiedQuickSort(L + J + 1, RightHi, Compare);
      Hi = I - 1;
    } else {
      if (I - 1 > kSortThreshold) ModifiedQuickSort(L, I - 1, Compare);
      L += J + 1;
      Hi = Hi - J - 1;
    }
  }
}

template <class C> void InsertionSort(Pointer* L, Integer Hi, const C& Compare) {
  // The smallest of the first partition is the smallest of all: it goes to index 0 as a sentinel.
  Integer MinIndex = std::min(Hi, kSortThreshold);
  for (Integer K = MinIndex - 1; K >= 0; --K)
    if (Compare(L[K], L[MinIndex]) < 0) MinIndex = K;
  std::swap(L[0], L[MinIndex]);
  // The minimum at index 0 already puts 0 and 1 in order, so the first item to insert is the one
  // at index 2.
  for (Integer K = 1; K < Hi; ++K) {
    Pointer T = L[K + 1];
    if (Compare(T, L[K]) < 0) {
      Integer J = K;
      // With a consistent order the sentinel ends this shift; the test on J covers a callback that
      // ranks an item below the sentinel.
      do {
        L[J + 1] = L[J];
        --J;
      } while (J >= 0 && Compare(T, L[J]) < 0);
      L[J + 1] = T;
    }
  }
}

template <class C> void InternalQuickSort(Pointer* L, Integer Count, const C& Compare) {
  // A count of 0 would give Hi = -1 and make InsertionSort index the array at -1.
  if (!L || Count < 2) return;
  const Integer Hi = Count - 1;
  if (Hi > kSortThreshold) ModifiedQuickSort(L, Hi, Compare);
  InsertionSort(L, Hi, Compare);
}

} // namespace

void kxInternalQuickSortList(Pointer* AList, Integer ACount, const TkxListSortCompare& ACompare) {
  InternalQuickSort(AList, ACount, ACompare);
}

// The template is instantiated for the bare function pointer, so the comparisons need no
// std::function around it.
void kxInternalQuickSortList(Pointer* AList, Integer ACount, TkxListSortCompareFunc ACompare) {
  InternalQuickSort(AList, ACount, ACompare);
}

void kxQuickSortList(Pointer* AList, Integer ACount, const TkxListSortCompare& ACompare,
                     bool AMultiThreaded) {
  if (!AList || ACount < 2) return;
  // A null helper also falls back to sorting on the calling thread.
  if (AMultiThreaded && ACount > 32 && kxCanUseMultiThreading() && kxSortHelper())
    kxSortHelper()->Sort(AList, ACount, ACompare);
  else
    kxInternalQuickSortList(AList, ACount, ACompare);
}

// ---------------------------------------------------------------------------------------------------
// Fast list

void TkxFastList::Create(Integer ACapacity) {
  Inherited::Create();
  SetCapacity(ACapacity);
}

void TkxFastList::Destroy() {
  // Clear is virtual, so for a TkxFastObjectList this is where the owned objects are freed.
  Clear();
  Inherited::Destroy();
}

void TkxFastList::Error(const char16_t* AMsg, Integer AData) {
  throw EListError(Format(AMsg, {AData}));
}

void TkxFastList::CheckIndex(Integer AIndex) const {
  if (AIndex < 0 || AIndex >= FCount) Error(u"List index out of bounds (%d)", AIndex);
}

void TkxFastList::Grow() {
  // Fixed steps at first, then half of the capacity: 0, 16, 32, 64, 96, 128, 160, 240.
  Integer Delta = FCapacity > 128 ? FCapacity / 2 : (FCapacity > 16 ? 32 : 16);
  SetCapacity(FCapacity + Delta);
}

Integer TkxFastList::Add(Pointer AItem) {
  if (FCount == FCapacity) Grow();
  FList[static_cast<std::size_t>(FCount)] = AItem;
  return FCount++;
}

void TkxFastList::Insert(Integer AIndex, Pointer AItem) {
  // Unlike CheckIndex this accepts FCount itself, which appends.
  if (AIndex < 0 || AIndex > FCount) Error(u"List index out of bounds (%d)", AIndex);
  if (FCount == FCapacity) Grow();
  // Fetched after Grow, since resizing can move the storage.
  Pointer* P = FList.data();
  std::memmove(P + AIndex + 1, P + AIndex, static_cast<std::size_t>(FCount - AIndex) * sizeof(Pointer));
  P[AIndex] = AItem;
  ++FCount;
}

// Expects a checked index and frees nothing, so Extract and Move can use it on owned objects. With
// FCount lowered first, FCount - AIndex is the number of items behind the gap: 5 items and index 1
// move 3.
void TkxFastList::DoDelete(Integer AIndex) {
  Pointer* P = FList.data();
  --FCount;
  std::memmove(P + AIndex, P + AIndex + 1, static_cast<std::size_t>(FCount - AIndex) * sizeof(Pointer));
  P[FCount] = nullptr;
}

void TkxFastList::Delete(Integer AIndex) {
  CheckIndex(AIndex);
  DoDelete(AIndex);
}

Integer TkxFastList::IndexOf(Pointer AItem, TkxListDirection ADirection) const {
  if (ADirection == ldFromBeginning) {
    for (Integer I = 0; I < FCount; ++I)
      if (FList[static_cast<std::size_t>(I)] == AItem) return I;
  } else {
    for (Integer I = FCount - 1; I >= 0; --I)
      if (FList[static_cast<std::size_t>(I)] == AItem) return I;
  }
  return -1;
}

Integer TkxFastList::Remove(Pointer AItem) {
  Integer Index = IndexOf(AItem);
  if (Index >= 0) Delete(Index);
  return Index;
}

Pointer TkxFastList::Extract(Pointer AItem, TkxListDirection ADirection) {
  Integer Index = IndexOf(AItem, ADirection);
  if (Index < 0) return nullptr;
  Pointer Result = FList[static_cast<std::size_t>(Index)];
  DoDelete(Index);
  return Result;
}

void TkxFastList::Move(Integer ACurIndex, Integer ANewIndex) {
  if (ACurIndex == ANewIndex) return;
  // Both indexes are checked before the item is taken out, so a bad one leaves the list intact.
  // The new index counts positions after the removal: Move(0, 2) turns A B C D into B C A D.
  CheckIndex(ANewIndex);
  CheckIndex(ACurIndex);
  Pointer Item = FList[static_cast<std::size_t>(ACurIndex)];
  DoDelete(ACurIndex);
  Insert(ANewIndex, Item);
}

void TkxFastList::Sort(const TkxListSortCompare& ACompare, bool AMultiThreaded) {
  kxQuickSortList(FList.data(), FCount, ACompare, AMultiThreaded);
}

void TkxFastList::Clear() {
  FCount = 0;
  FCapacity = 0;
  // Swapping with an empty vector gives up the storage, keeping its size in step with FCapacity.
  std::vector<Pointer>().swap(FList);
}

void TkxFastList::SetCount(Integer ACount) {
  if (ACount < 0) Error(u"List count out of bounds (%d)", ACount);
  if (ACount > FCapacity) SetCapacity(ACount);
  // Lowering the count leaves old pointers in the slots above it, so slots that come back into use
  // are set to null here.
  if (ACount > FCount) std::fill(FList.begin() + FCount, FList.begin() + ACount, nullptr);
  FCount = ACount;
}

void TkxFastList::SetCapacity(Integer ACapacity) {
  // Capacity can't drop below the count, so a resize never cuts off items.
  if (ACapacity < FCount) Error(u"List capacity out of bounds (%d)", ACapacity);
  if (ACapacity == FCapacity) return;
  FList.resize(static_cast<std::size_t>(ACapacity), nullptr);
  FCapacity = ACapacity;
}

Pointer TkxFastList::Items(Integer AIndex) const {
  CheckIndex(AIndex);
  return FList[static_cast<std::size_t>(AIndex)];
}

void TkxFastList::SetItems(Integer AIndex, Pointer AItem) {
  CheckIndex(AIndex);
  FList[static_cast<std::size_t>(AIndex)] = AItem;
}

// ---------------------------------------------------------------------------------------------------
// Fast object list

void TkxFastObjectList::Create(bool AOwnsObjects, Integer ACapacity) {
  Inherited::Create(ACapacity);
  FOwnsObjects = AOwnsObjects;
}

void TkxFastObjectList::Delete(Integer AIndex) {
  CheckIndex(AIndex);
  TObject* Obj = Items(AIndex);
  // The slot is closed before the object is freed, so its destructor no longer finds it in the
  // list. Delete is not virtual: a call through a TkxFastList pointer runs the base version and
  // frees nothing.
  DoDelete(AIndex);
  if (FOwnsObjects) FreeObject(Obj);
}

Integer TkxFastObjectList::Remove(TObject* AObject) {
  Integer Index = IndexOf(AObject);
  // Resolves to the Delete of this class, which is why Remove is repeated here: the inherited one
  // would call the base Delete.
  if (Index >= 0) Delete(Index);
  return Index;
}

void TkxFastObjectList::Clear() {
  if (FOwnsObjects) {
    // Take the objects out first, so that a destructor that looks at the list finds them gone.
    std::vector<Pointer> Items(FList.begin(), FList.begin() + FCount);
    Inherited::Clear();
    for (Pointer P : Items)
      FreeObject(static_cast<TObject*>(P));
  } else {
    Inherited::Clear();
  }
}

void TkxFastObjectList::SetCount(Integer ACount) {
  // A negative count skips this branch and reaches the inherited method, which raises the error
  // before anything is dropped.
  if (FOwnsObjects && ACount >= 0 && ACount < FCount) {
    std::vector<Pointer> Dropped(FList.begin() + ACount, FList.begin() + FCount);
    Inherited::SetCount(ACount);
    for (Pointer P : Dropped)
      FreeObject(static_cast<TObject*>(P));
  } else {
    Inherited::SetCount(ACount);
  }
}

// ---------------------------------------------------------------------------------------------------
// Comparer

Integer GetHashCodeOfString(const String& AText) {
  // Even and odd units feed separate sums, mixed at the end; the unsigned arithmetic wraps at 32
  // bits. For "a", H1 becomes 5381 * 33 ^ 97 = 177604 and H2 stays 5381.
  Cardinal H1 = 5381, H2 = 5381;
  const std::size_t N = AText.size();
  for (std::size_t I = 0; I < N; I += 2) {
    H1 = (H1 * 33u) ^ static_cast<Cardinal>(AText[I]);
    if (I + 1 < N) H2 = (H2 * 33u) ^ static_cast<Cardinal>(AText[I + 1]);
  }
  return static_cast<Integer>(H1 + H2 * 1566083941u);
}

Integer TkxOrdinalIStringComparer::Compare(const String& ALeft, const String& ARight) const {
  const String L = AnsiLowerCase(ALeft), R = AnsiLowerCase(ARight);
  const std::size_t N = std::min(L.size(), R.size());
  for (std::size_t I = 0; I < N; ++I) {
    if (L[I] == R[I]) continue;
    // The low byte decides first, so this is not code point order: 0x0101 against 0x00FF gives 1 -
    // 255 = -254 and sorts first.
    Integer Low = Integer(L[I] & 0xFF) - Integer(R[I] & 0xFF);
    if (Low != 0) return Low;
    return Integer(L[I] >> 8) - Integer(R[I] >> 8);
  }
  return static_cast<Integer>(L.size()) - static_cast<Integer>(R.size());
}

bool TkxOrdinalIStringComparer::Equals(const String& ALeft, const String& ARight) const {
  return AnsiLowerCase(ALeft) == AnsiLowerCase(ARight);
}

Integer TkxOrdinalIStringComparer::GetHashCode(const String& AValue) const {
  return GetHashCodeOfString(AnsiLowerCase(AValue));
}

namespace {

struct TComparerUnit {
  TkxOrdinalIStringComparer* Ordinal = nullptr;
  // Runs when the function's static is destroyed at exit. The comparer belongs to this unit, so
  // callers of Ordinal must not free it.
  ~TComparerUnit() { FreeAndNil(Ordinal); }
};

TComparerUnit& ComparerUnit() {
  static TComparerUnit Unit;
  return Unit;
}

} // namespace

TkxOrdinalIStringComparer* TkxIStringComparer::Ordinal() {
  TComparerUnit& Unit = ComparerUnit();
  if (!Unit.Ordinal) Unit.Ordinal = New<TkxOrdinalIStringComparer>();
  return Unit.Ordinal;
}

// ---------------------------------------------------------------------------------------------------
// CRC-32

Cardinal kxCRC32(const void* AData, Integer ACount, Cardinal ACRC) {
  // A zero or negative count returns the running sum unchanged. To sum data in pieces, start with
  // 0xFFFFFFFF, pass each result to the next call and invert the last one.
  return ACount > 0 ? CRC32Update(ACRC, AData, static_cast<std::size_t>(ACount)) : ACRC;
}

Cardinal kxCRC32(const void* AData, Integer ACount) {
  // Empty data gives 0, and the ASCII digits "123456789" give 0xCBF43926.
  return ~kxCRC32(AData, ACount, 0xFFFFFFFFu);
}
