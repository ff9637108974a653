// Collections of items that belong to one collection, and the registry of persistent classes that
// finds a class by its name.
#pragma once

#include <vector>

#include "platform/runtime/Components.h"

KX_EXCEPTION(EFilerError, EStreamError)
KX_EXCEPTION(EClassNotFound, EFilerError)

class TCollection;

enum TCollectionNotification { cnAdded, cnExtracting, cnDeleting };

// An item of a collection. Made through its collection (Add, Insert) or with New<T>(Collection);
// freeing it takes it out of its collection.
class TCollectionItem : public TPersistent {
  KX_CLASS(TCollectionItem, TPersistent)
 public:
  virtual void Create(TCollection* Collection);
  void Destroy() override;
  String GetNamePath() const override;

  TCollection* Collection() const { return FCollection; }
  virtual void SetCollection(TCollection* Value);
  // Unique within the collection for its lifetime; never reused.
  Integer ID() const { return FID; }
  Integer Index() const { return GetIndex(); }
  void SetIndex(Integer Value);
  String DisplayName() const { return GetDisplayName(); }
  virtual void SetDisplayName(const String& Value);

 protected:
  // Tells the collection (unless it is updating) that this item, or with AllItems every item, changed.
  void Changed(bool AllItems);
  TPersistent* GetOwner() const override;
  virtual String GetDisplayName() const;
  virtual Integer GetIndex() const;

 private:
  friend class TCollection;
  TCollection* FCollection = nullptr;
  Integer FID = 0;
};

// A list of items of one item class (a class reference to a TCollectionItem descendant).
class TCollection : public TPersistent {
  KX_CLASS(TCollection, TPersistent)
 public:
  virtual void Create(TClass ItemClass);
  void Destroy() override;
  void Assign(TPersistent* Source) override;
  String GetNamePath() const override;

  TCollectionItem* Add();
  TCollectionItem* Insert(Integer Index);
  void Delete(Integer Index);
  virtual void Clear();
  void Exchange(Integer Index1, Integer Index2);
  TCollectionItem* FindItemID(Integer ID) const;
  virtual void BeginUpdate();
  virtual void EndUpdate();

  Integer Count() const { return static_cast<Integer>(FItems.size()); }
  // EListError "List index out of bounds (%d)" for a bad index.
  TCollectionItem* Items(Integer Index) const { return GetItem(Index); }
  void SetItems(Integer Index, TCollectionItem* Value) { SetItem(Index, Value); }
  TClass ItemClass() const { return FItemClass; }
  TPersistent* Owner() const { return GetOwner(); }
  Integer UpdateCount() const { return FUpdateCount; }

 protected:
  // Runs Update(nil) unless the collection is updating.
  void Changed();
  TCollectionItem* GetItem(Integer Index) const;
  void SetItem(Integer Index, TCollectionItem* Value);
  // Item changed, or every item when nil.
  virtual void Update(TCollectionItem* /*Item*/) {}
  virtual void Notify(TCollectionItem* /*Item*/, TCollectionNotification /*Action*/) {}
  virtual void SetItemName(TCollectionItem* /*Item*/) {}
  virtual void Added(TCollectionItem* /*Item*/) {}
  virtual void Deleting(TCollectionItem* /*Item*/) {}

 private:
  friend class TCollectionItem;
  void InsertItem(TCollectionItem* Item);
  void RemoveItem(TCollectionItem* Item);
  TClass FItemClass = nullptr;
  std::vector<TCollectionItem*> FItems;
  Integer FUpdateCount = 0;
  Integer FNextID = 0;
};

// A collection that names its owner (the component that streams it).
class TOwnedCollection : public TCollection {
  KX_CLASS(TOwnedCollection, TCollection)
 public:
  void Create(TClass ItemClass) override { Create(nullptr, ItemClass); }
  virtual void Create(TPersistent* AOwner, TClass ItemClass);

 protected:
  TPersistent* GetOwner() const override { return FOwner; }

 private:
  TPersistent* FOwner = nullptr;
};

// ---------------------------------------------------------------------------------------------------
// The class registry. Registering a class registers its ancestors up to TPersistent too. Names are
// compared without case; a second, different class of an already registered name raises EFilerError
// "A class named %s already exists".
void RegisterClass(TClass AClass);
void RegisterClasses(std::initializer_list<TClass> AClasses);
void UnRegisterClass(TClass AClass);
void UnRegisterClasses(std::initializer_list<TClass> AClasses);
// nil when no class of that name is registered.
TClass GetClass(const String& AClassName);
// EClassNotFound "Class %s not found" when no class of that name is registered.
TClass FindClass(const String& ClassName);
