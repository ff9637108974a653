// Lists of pointers and of objects.
#pragma once

#include <functional>
#include <vector>

#include "platform/runtime/Object.h"

namespace kx_detail {
// The runtime's quicksort over indexes L..R, kept as it is so that equal items end in the same order as
// in the original. Compare(I, P) compares the items at two indexes; Exchange(I, J) swaps them.
template <class C, class X> void QuickSort(Integer L, Integer R, const C& Compare, const X& Exchange) {
  Integer I;
  do {
    I = L;
    Integer J = R, P = (L + R) >> 1;
    do {
      while (Compare(I, P) < 0)
        ++I;
      while (Compare(J, P) > 0)
        --J;
      if (I <= J) {
        if (I != J) Exchange(I, J);
        if (P == I)
          P = J;
        else if (P == J)
          P = I;
        ++I;
        --J;
      }
    } while (I <= J);
    if (L < J) QuickSort(L, J, Compare, Exchange);
    L = I;
  } while (I < R);
}
} // namespace kx_detail

enum TListNotification { lnAdded, lnExtracted, lnDeleted };
using TListSortCompare = std::function<Integer(Pointer Item1, Pointer Item2)>;

// A list of untyped pointers. Index errors raise EListError "List index out of bounds (%d)".
class TList : public TObject {
  KX_CLASS(TList, TObject)
 public:
  void Destroy() override;

  Integer Add(Pointer Item);
  void Insert(Integer Index, Pointer Item);
  void Delete(Integer Index);
  Integer Remove(Pointer Item); // index the item had, -1 when absent
  Pointer Extract(Pointer Item);
  Integer IndexOf(Pointer Item) const;
  virtual void Clear();
  void Exchange(Integer Index1, Integer Index2);
  void Move(Integer CurIndex, Integer NewIndex);
  Pointer First() const { return Get(0); }
  Pointer Last() const { return Get(Count() - 1); }
  void Pack(); // removes the nil entries
  void Sort(const TListSortCompare& Compare);

  Integer Count() const { return static_cast<Integer>(FList.size()); }
  void SetCount(Integer NewCount);
  Integer Capacity() const { return static_cast<Integer>(FList.capacity()); }
  void SetCapacity(Integer NewCapacity);
  Pointer Get(Integer Index) const;
  void Put(Integer Index, Pointer Item);
  Pointer Items(Integer Index) const { return Get(Index); }
  void SetItems(Integer Index, Pointer Item) { Put(Index, Item); }
  Pointer* List() { return FList.data(); }

 protected:
  // Called after an item was added, and after one left the list (deleted or extracted); not for nil.
  virtual void Notify(Pointer Ptr, TListNotification Action);

 private:
  void CheckIndex(Integer Index) const;
  std::vector<Pointer> FList;
};

// A list of objects that frees the objects it deletes when OwnsObjects is set (the default).
// Extract never frees.
class TObjectList : public TList {
  KX_CLASS(TObjectList, TList)
 public:
  void Create() { Create(true); }
  void Create(bool AOwnsObjects);

  Integer Add(TObject* AObject) { return Inherited::Add(AObject); }
  void Insert(Integer Index, TObject* AObject) { Inherited::Insert(Index, AObject); }
  Integer Remove(TObject* AObject) { return Inherited::Remove(AObject); }
  TObject* Extract(TObject* AObject) { return static_cast<TObject*>(Inherited::Extract(AObject)); }
  Integer IndexOf(TObject* AObject) const { return Inherited::IndexOf(AObject); }
  TObject* First() const { return static_cast<TObject*>(Inherited::First()); }
  TObject* Last() const { return static_cast<TObject*>(Inherited::Last()); }
  TObject* Items(Integer Index) const { return static_cast<TObject*>(Get(Index)); }
  void SetItems(Integer Index, TObject* AObject) { Put(Index, AObject); }

  bool OwnsObjects() const { return FOwnsObjects; }
  void SetOwnsObjects(bool Value) { FOwnsObjects = Value; }

 protected:
  void Notify(Pointer Ptr, TListNotification Action) override;

 private:
  bool FOwnsObjects = false;
};
