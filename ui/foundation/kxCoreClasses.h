// Core classes of the UI layer: persistent and interface bases, the free-notification relay, a doubly
// linked object list, the fast pointer and object lists with their sort, a case-insensitive string
// comparer and CRC-32.
#pragma once

#include <functional>
#include <vector>

#include "platform/runtime/Components.h"
#include "platform/runtime/Lists.h"
#include "platform/runtime/Strings.h"

// ---------------------------------------------------------------------------------------------------
// Persistent and interface bases. Interfaces are abstract classes reached by dynamic_cast; nothing
// counts references, the owner frees the object.

class TgxIUnknownObject : public TObject {
  KX_CLASS(TgxIUnknownObject, TObject)
};

class TgxInterfacedPersistent : public TPersistent {
  KX_CLASS(TgxInterfacedPersistent, TPersistent)
 public:
  virtual void Create(TPersistent* AOwner);
  TPersistent* GetOwner() const override { return FOwner; }
  TPersistent* Owner() const { return FOwner; }

 protected:
  TPersistent* FOwner = nullptr;
};

class TgxOwnedPersistent : public TPersistent {
  KX_CLASS(TgxOwnedPersistent, TPersistent)
 public:
  virtual void Create(TPersistent* AOwner);
  // A source of this family goes to DoAssign; any other to the runtime's assignment.
  void Assign(TPersistent* Source) override;
  TPersistent* GetOwner() const override { return FOwner; }
  TPersistent* Owner() const { return FOwner; }

 protected:
  virtual void DoAssign(TgxOwnedPersistent* Source);
  TPersistent* FOwner = nullptr;
};

class TgxOwnedInterfacedPersistent : public TgxOwnedPersistent {
  KX_CLASS(TgxOwnedInterfacedPersistent, TgxOwnedPersistent)
};

// A component that relays the destruction of the components it watches.
using TgxFreeNotificationEvent = std::function<void(TComponent* AComponent)>;

class TgxFreeNotificator : public TComponent {
  KX_CLASS(TgxFreeNotificator, TComponent)
 public:
  void AddSender(TComponent* ASender);    // nil is ignored
  void RemoveSender(TComponent* ASender); // nil is ignored
  TgxFreeNotificationEvent OnFreeNotification;

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;
};

// ---------------------------------------------------------------------------------------------------
// Doubly linked objects

class TgxDoublyLinkedObject : public TObject {
  KX_CLASS(TgxDoublyLinkedObject, TObject)
 public:
  TgxDoublyLinkedObject* Prev() const { return FPrev; }
  TgxDoublyLinkedObject* Next() const { return FNext; }
  void SetPrev(TgxDoublyLinkedObject* Value) { FPrev = Value; }
  void SetNext(TgxDoublyLinkedObject* Value) { FNext = Value; }

 private:
  TgxDoublyLinkedObject* FPrev = nullptr;
  TgxDoublyLinkedObject* FNext = nullptr;
};

class TgxDoublyLinkedObjectList : public TObject {
  KX_CLASS(TgxDoublyLinkedObjectList, TObject)
 public:
  void Destroy() override;

  virtual TgxDoublyLinkedObject* Add();
  virtual void Clear();
  virtual void Delete(TgxDoublyLinkedObject* AObject);
  // Unlinks the object; its own links stay as they were.
  virtual void Extract(TgxDoublyLinkedObject* AObject);
  virtual void Remove(TgxDoublyLinkedObject* AObject);

  TgxDoublyLinkedObject* First() const { return FFirst; }
  TgxDoublyLinkedObject* Last() const { return FLast; }
  Integer Count() const;

 protected:
  virtual TgxDoublyLinkedObject* CreateLinkedObject();
  virtual void DoAdd(TgxDoublyLinkedObject* AObject);
  virtual TClass GetLinkedObjectClass();

 private:
  TgxDoublyLinkedObject* FFirst = nullptr;
  TgxDoublyLinkedObject* FLast = nullptr;
};

// ---------------------------------------------------------------------------------------------------
// Fast lists and their sort

enum TkxListDirection { ldFromBeginning, ldFromEnd };

// A compare callback: negative, 0 or positive for two items. The method form and the plain function.
using TkxListSortCompare = std::function<Integer(Pointer Item1, Pointer Item2)>;
using TkxListSortCompareFunc = Integer (*)(Pointer Item1, Pointer Item2);

// Sorts Count slots: on several threads when asked, multithreading is available and Count is above 32;
// otherwise with kxInternalQuickSortList.
void kxQuickSortList(Pointer* AList, Integer ACount, const TkxListSortCompare& ACompare, bool AMultiThreaded);
// A median-of-three quicksort that leaves partitions of up to 35 items to a final insertion sort. Its
// scans never leave the array, even for a compare callback that is not a consistent order.
void kxInternalQuickSortList(Pointer* AList, Integer ACount, const TkxListSortCompare& ACompare);
void kxInternalQuickSortList(Pointer* AList, Integer ACount, TkxListSortCompareFunc ACompare);

// A list of pointers without change notifications. Index errors raise EListError.
class TkxFastList : public TObject {
  KX_CLASS(TkxFastList, TObject)
 public:
  virtual void Create(Integer ACapacity = 0);
  void Destroy() override;

  Integer Add(Pointer AItem);
  void Insert(Integer AIndex, Pointer AItem);
  void Delete(Integer AIndex);
  Integer IndexOf(Pointer AItem, TkxListDirection ADirection = ldFromBeginning) const;
  Integer Remove(Pointer AItem);
  Pointer Extract(Pointer AItem, TkxListDirection ADirection = ldFromBeginning);
  void Move(Integer ACurIndex, Integer ANewIndex);
  void Sort(const TkxListSortCompare& ACompare, bool AMultiThreaded = false);
  virtual void Clear();

  Integer Count() const { return FCount; }
  virtual void SetCount(Integer ACount);
  Integer Capacity() const { return FCapacity; }
  void SetCapacity(Integer ACapacity);
  Pointer Items(Integer AIndex) const;
  void SetItems(Integer AIndex, Pointer AItem);
  Pointer* List() { return FList.data(); }

 protected:
  void DoDelete(Integer AIndex);
  void Grow();
  [[noreturn]] static void Error(const char16_t* AMsg, Integer AData);
  void CheckIndex(Integer AIndex) const;

  Integer FCapacity = 0;
  Integer FCount = 0;
  std::vector<Pointer> FList; // FCapacity slots
};

// A fast list of objects that frees what it deletes when OwnsObjects is set. Extract never frees.
class TkxFastObjectList : public TkxFastList {
  KX_CLASS(TkxFastObjectList, TkxFastList)
 public:
  void Create(Integer ACapacity) override { Create(true, ACapacity); }
  virtual void Create(bool AOwnsObjects, Integer ACapacity = 0);

  Integer Add(TObject* AObject) { return Inherited::Add(AObject); }
  void Insert(Integer AIndex, TObject* AObject) { Inherited::Insert(AIndex, AObject); }
  void Delete(Integer AIndex);
  Integer IndexOf(TObject* AObject, TkxListDirection ADirection = ldFromBeginning) const {
    return Inherited::IndexOf(AObject, ADirection);
  }
  Integer Remove(TObject* AObject);
  TObject* Extract(TObject* AObject, TkxListDirection ADirection = ldFromBeginning) {
    return static_cast<TObject*>(Inherited::Extract(AObject, ADirection));
  }
  void Clear() override;
  void SetCount(Integer ACount) override;
  TObject* Items(Integer AIndex) const { return static_cast<TObject*>(Inherited::Items(AIndex)); }
  void SetItems(Integer AIndex, TObject* AObject) { Inherited::SetItems(AIndex, AObject); }

  bool OwnsObjects() const { return FOwnsObjects; }
  void SetOwnsObjects(bool Value) { FOwnsObjects = Value; }

 private:
  bool FOwnsObjects = false;
};

// ---------------------------------------------------------------------------------------------------
// Case-insensitive string comparer

class TkxOrdinalIStringComparer : public TObject {
  KX_CLASS(TkxOrdinalIStringComparer, TObject)
 public:
  // Both lower-cased; the UTF-16 data compared byte by byte (low byte of each unit first), then the
  // length difference.
  Integer Compare(const String& ALeft, const String& ARight) const;
  bool Equals(const String& ALeft, const String& ARight) const;
  Integer GetHashCode(const String& AValue) const;
};

class TkxIStringComparer {
 public:
  // The one ordinal comparer, made on first use.
  static TkxOrdinalIStringComparer* Ordinal();
};

Integer GetHashCodeOfString(const String& AText);

// ---------------------------------------------------------------------------------------------------
// CRC-32 (reflected, polynomial 0xEDB88320)

// The whole sum: initial value 0xFFFFFFFF and final inversion.
Cardinal kxCRC32(const void* AData, Integer ACount);
// One update step of a running sum, without initial value or final inversion.
Cardinal kxCRC32(const void* AData, Integer ACount, Cardinal ACRC);
