// The component model of the UI layer: component bases, the shared timer, class registries, object links,
// the auto-width calculation and small routines; collections of components, lists with update locks
// or ownership, multicast event handlers and component naming.
#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <vector>

#include "platform/forms/Geometry.h"
#include "platform/runtime/Collections.h"
#include "platform/runtime/Lists.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/Threads.h"
#include "ui/foundation/gxControlsMessageWindows.h"

// ---------------------------------------------------------------------------------------------------
// Components

// Before its destruction the component tells those that watch it, and its owner, that it goes.
class TgxCustomComponent : public TComponent {
  KX_CLASS(TgxCustomComponent, TComponent)
 public:
  void BeforeDestruction() override;
};

class TgxComponent : public TgxCustomComponent {
  KX_CLASS(TgxComponent, TgxCustomComponent)
 public:
  // Clears the object links to the component first.
  void Destroy() override;

  bool IsDesigning() const { return ComponentState().Contains(csDesigning); }
  bool IsDestroying() const { return ComponentState().Contains(csDestroying); }
  TComponent* FakeComponentLink1() const { return FFakeComponentLink1; }
  TComponent* FakeComponentLink2() const { return FFakeComponentLink2; }
  TComponent* FakeComponentLink3() const { return FFakeComponentLink3; }
  void SetFakeComponentLink1(TComponent* Value) { FFakeComponentLink1 = Value; }
  void SetFakeComponentLink2(TComponent* Value) { FFakeComponentLink2 = Value; }
  void SetFakeComponentLink3(TComponent* Value) { FFakeComponentLink3 = Value; }
  static Integer GetFakeComponentLinkCount() { return 3; }

 protected:
  // Adds nothing by default.
  virtual void GetFakeComponentLinks(std::vector<TComponent*>& AList);
  void Loaded() override;
  // At design time only: the first three components GetFakeComponentLinks reports.
  void UpdateFakeLinks();

 private:
  TComponent* FFakeComponentLink1 = nullptr;
  TComponent* FFakeComponentLink2 = nullptr;
  TComponent* FFakeComponentLink3 = nullptr;
};

class TgxScalableComponent : public TgxComponent {
  KX_CLASS(TgxScalableComponent, TgxComponent)
 public:
  // PixelsPerInch is the current screen resolution, Scalable true.
  void Create(TComponent* AOwner) override;

  Integer PixelsPerInch() const { return FPixelsPerInch; }
  void SetPixelsPerInch(Integer Value) { FPixelsPerInch = Value; }
  bool Scalable() const { return FScalable; }
  void SetScalable(bool Value) { FScalable = Value; }

 protected:
  virtual void ChangeScale(Integer M, Integer D);
  // Files "PixelsPerInch" always: the resolution the stored sizes were made for.
  void DefineProperties(TFiler* Filer) override;
  // Scales from the loaded resolution to the current one when Scalable.
  void Loaded() override;

 private:
  void ReadPixelsPerInch(TReader* Reader);
  void WritePixelsPerInch(TWriter* Writer);

  Integer FPixelsPerInch = 96;
  bool FScalable = true;
};

// ---------------------------------------------------------------------------------------------------
// The shared timer. Every timer runs a system timer on the one timer window, with its own address as id.

class TgxTimer : public TComponent {
  KX_CLASS(TgxTimer, TComponent)
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;

  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  Cardinal Interval() const { return FInterval; }
  // 0 is ignored.
  void SetInterval(Cardinal Value);
  const TNotifyEvent& OnTimer() const { return FOnTimer; }
  // Always restarts the timer.
  void SetOnTimer(TNotifyEvent Value);
  bool TimerOn() const { return FTimerOn; }
  UINT_PTR EventID() const { return FEventID; }

  virtual void TimeOut();

 protected:
  bool CanSetTimer() const;
  void KillTimer();
  void SetTimer();
  void SetTimerOn(bool Value);
  void UpdateTimer();

 private:
  bool FEnabled = true;
  UINT_PTR FEventID = 0;
  Cardinal FInterval = 1000;
  bool FTimerOn = false;
  TNotifyEvent FOnTimer;
};

// The hidden window of the timers: a timer message of a running timer calls its TimeOut.
class TgxTimerWindow : public TgxMessageWindow {
  KX_CLASS(TgxTimerWindow, TgxMessageWindow)
 protected:
  void WndProc(TMessage& Message) override;
};

// Both made on first use; none after the unit's shut-down.
TgxTimerWindow* gxTimerWindow();
std::vector<UINT_PTR>* ActiveTimerList();

// An unowned timer: Enabled, then Interval, then OnTimer, so that it starts once with its interval.
TgxTimer* gxCreateTimer(const TNotifyEvent& AOnTimer, Cardinal AInterval = 1000, bool AEnabled = true);
TgxTimer* gxCreateTimer(Cardinal AInterval, bool AEnabled, const TNotifyEvent& AOnTimer);

// ---------------------------------------------------------------------------------------------------
// Class registries

struct TgxRegisteredClassListItemData {
  TClass ItemClass;
  TClass RegisteredClass;
};

// Maps a class to a registered class; an entry stands after the entries of its registered ancestors.
class TgxRegisteredClassList : public TObject {
  KX_CLASS(TgxRegisteredClassList, TObject)
 public:
  void Destroy() override;

  // From the last entry back: the first whose class is AItemClass or an ancestor (true). Meanwhile each
  // entry of a descendant of AItemClass leaves its index in AIndex.
  virtual bool Find(TClass AItemClass, Integer& AIndex);
  TClass FindClass(TClass AItemClass);
  virtual void Register(TClass AItemClass, TClass ARegisteredClass);
  virtual void Unregister(TClass AItemClass, TClass ARegisteredClass);
  void Clear();

  Integer Count() const { return static_cast<Integer>(FItems.size()); }
  const TgxRegisteredClassListItemData& Items(Integer AIndex) const;

 private:
  std::vector<TgxRegisteredClassListItemData> FItems;
};

// Classes with descriptions ("short text|long text"), optionally sorted by the short text.
class TgxRegisteredClasses : public TObject {
  KX_CLASS(TgxRegisteredClasses, TObject)
 public:
  // ARegisterClasses: also register every class with the runtime's class registry.
  virtual void Create(bool ARegisterClasses = false);

  void Register(TClass AClass, const String& ADescription);
  void Unregister(TClass AClass);
  void Clear();
  Integer GetIndexByClass(TClass AClass) const;
  TClass FindByClassName(const String& AClassName) const;
  String GetDescription(Integer AIndex) const { return Descriptions(AIndex); }

  Integer Count() const { return static_cast<Integer>(FItems.size()); }
  TClass Items(Integer AIndex) const;
  String Descriptions(Integer AIndex) const;
  String Hints(Integer AIndex) const;
  bool Sorted() const { return FSorted; }
  void SetSorted(bool Value);

 protected:
  // The short descriptions, without case, by the locale's rules.
  virtual Integer CompareItems(Integer AIndex1, Integer AIndex2);
  virtual void Sort();

 private:
  struct TItem {
    String Description;
    TClass Class;
  };
  const TItem& Item(Integer AIndex) const;
  std::vector<TItem> FItems;
  bool FRegisterClasses = false;
  bool FSorted = false;
};

// ---------------------------------------------------------------------------------------------------
// Object links: weak references, cleared when their object goes.

class TgxObjectLink : public TObject {
  KX_CLASS(TgxObjectLink, TObject)
 public:
  TObject* Ref = nullptr;
};

TgxObjectLink* gxAddObjectLink(TObject* AObject); // nil for nil
void gxRemoveObjectLink(TgxObjectLink* ALink);    // frees it; nil is ignored
void gxClearObjectLinks(TObject* AObject);        // the links stay with their holders
void gxAddFreeNotification(TComponent* AReceiver, TComponent* AComponent);
void gxRemoveFreeNotification(TComponent* AReceiver, TComponent* AComponent);
void gxBroadcastRemoveNotifications(TComponent* AComponent);

// ---------------------------------------------------------------------------------------------------
// Auto width: shares an available width among items in proportion to their widths.

class TgxAutoWidthItem : public TObject {
  KX_CLASS(TgxAutoWidthItem, TObject)
 public:
  Integer MinWidth = 0;
  Integer Width = 0;
  Integer AutoWidth = -1;
  bool Fixed = false;
};

class TgxAutoWidthObject : public TObject {
  KX_CLASS(TgxAutoWidthObject, TObject)
 public:
  virtual void Create(Integer ACount);
  void Destroy() override;

  TgxAutoWidthItem* AddItem();
  void Clear();
  void Calculate();

  Integer AvailableWidth() const { return FAvailableWidth; }
  void SetAvailableWidth(Integer Value) { FAvailableWidth = Value; }
  Integer Count() const { return static_cast<Integer>(FItems.size()); }
  TgxAutoWidthItem* Items(Integer AIndex) const { return FItems.at(static_cast<std::size_t>(AIndex)); }
  Integer Width() const;

 private:
  Integer FAvailableWidth = 0;
  std::vector<TgxAutoWidthItem*> FItems; // owned
};

// ---------------------------------------------------------------------------------------------------
// Small routines

// The short hint (the text before the first "|") is the forms layer's GetShortHint.
String gxGetClassName(HWND AHandle);
Integer gxStrCharLength(const String& AText, Integer AIndex);
Integer gxSign(Double AValue);
Integer GetRangeCenter(Integer A, Integer B); // floor of (A + B) / 2
TSize Size(Integer ACX, Integer ACY);
LRESULT gxSendStructMessageEx(HWND AHandle, UINT AMsg, const void* AStructure, WPARAM AValue,
                              bool AStructureInLParam);
LRESULT gxSendStructMessage(HWND AHandle, UINT AMsg, WPARAM WParam, const void* AStructure);
void CallNotify(const TNotifyEvent& ANotifyEvent, TObject* ASender);
TPersistent* GetPersistentOwner(TPersistent* APersistent);
TComponent* GetMainOwner(TComponent* AComponent);

// ===================================================================================================
// Collections and lists

enum TgxComponentCollectionNotification { ccnAdded, ccnChanged, ccnExtracting, ccnExtracted, ccnDeleting };

class TgxComponentCollection;

// A component that belongs to a component collection of its parent component.
class TgxComponentCollectionItem : public TgxCustomComponent {
  KX_ABSTRACT_CLASS(TgxComponentCollectionItem, TgxCustomComponent)
 public:
  void Destroy() override;

  TgxComponentCollection* Collection() const { return FCollection; }
  virtual void SetCollection(TgxComponentCollection* AValue);
  Integer ID() const { return FID; }
  Integer Index() const;
  virtual void SetIndex(Integer AValue);
  String DisplayName() const { return GetDisplayName(); }

  // The parent component is the collection's.
  TComponent* GetParentComponent() const override;
  bool HasParent() const override;
  void SetParentComponent(TComponent* AParent) override;

 protected:
  // The collection of a parent component that this item joins.
  virtual TgxComponentCollection* GetCollectionFromParent(TComponent* AParent) = 0;
  virtual String GetDisplayName() const { return Name(); }
  // Tells the collection of a change of the item, or of all items; nothing while being destroyed.
  void Changed(bool AAllItems);

 private:
  friend class TgxComponentCollection;
  TgxComponentCollection* FCollection = nullptr;
  Integer FID = 0;
};

using TgxComponentCollectionChangeEvent = std::function<void(
    TObject* Sender, TgxComponentCollectionItem* AItem, TgxComponentCollectionNotification AAction)>;

// The parent form of a control (the outermost form that holds it): the forms library's GetParentForm,
// installed when the program starts. Nil for a component that is no control, or has no form.
using TgxGetParentFormProc = TComponent* (*)(TComponent* AControl);
extern TgxGetParentFormProc gxGetParentFormProc;

class TgxComponentCollection : public TPersistent {
  KX_CLASS(TgxComponentCollection, TPersistent)
 public:
  virtual void Create(TComponent* AParentComponent, TClass AItemClass);
  void Destroy() override;
  void Assign(TPersistent* Source) override;

  TgxComponentCollectionItem* Add();
  TgxComponentCollectionItem* Insert(Integer AIndex);
  void Delete(Integer AIndex);
  void Clear();
  virtual void BeginUpdate();
  virtual void EndUpdate(bool AForceUpdate = true);
  TgxComponentCollectionItem* FindItemByID(Integer AID) const;
  // Reads items filed in the runtime's older collection format: the collection marker, then per item an
  // optional index (ignored), the item's properties as a list; the item at that position is used, or a
  // new one added. A parent component calls it from the property it defines for the collection.
  void ReadOldCollection(TReader* Reader);
  Integer IndexOf(TgxComponentCollectionItem* AItem) const;

  Integer Count() const { return static_cast<Integer>(FItems.size()); }
  TgxComponentCollectionItem* Items(Integer AIndex) const { return GetItem(AIndex); }
  TgxComponentCollectionItem* GetItem(Integer AIndex) const;
  TClass ItemClass() const { return FItemClass; }
  Integer NextID() const { return FNextID; }
  TComponent* ParentComponent() const { return FParentComponent; }
  Integer UpdateCount() const { return FUpdateCount; }
  const TgxComponentCollectionChangeEvent& OnChange() const { return FOnChange; }
  void SetOnChange(TgxComponentCollectionChangeEvent Value) { FOnChange = std::move(Value); }

 protected:
  TPersistent* GetOwner() const override { return FParentComponent; }
  void Changed(TgxComponentCollectionItem* AItem = nullptr,
               TgxComponentCollectionNotification AAction = ccnChanged);
  virtual TComponent* GetParentControl() { return nullptr; }
  virtual String GetItemPrefixName() { return String(); }
  virtual String GetItemSuffixName() { return String(); }
  virtual void Notify(TgxComponentCollectionItem* /*AItem*/, TgxComponentCollectionNotification /*AAction*/) {
  }
  // Names the item uniquely on its owner form: the parent form of GetParentControl, else the outermost
  // form among the parent component's owners, else the application object (when the item is owned
  // within the application or not at all).
  virtual void SetItemName(TgxComponentCollectionItem* AItem);
  // Raises OnChange.
  virtual void Update(TgxComponentCollectionItem* AItem, TgxComponentCollectionNotification AAction);

 private:
  friend class TgxComponentCollectionItem;
  void InsertItem(TgxComponentCollectionItem* AItem);
  void RemoveItem(TgxComponentCollectionItem* AItem);
  void MoveItem(TgxComponentCollectionItem* AItem, Integer ANewIndex);

  TClass FItemClass = nullptr;
  std::vector<TgxComponentCollectionItem*> FItems;
  Integer FNextID = 0;
  TComponent* FParentComponent = nullptr;
  Integer FUpdateCount = 0;
  TgxComponentCollectionChangeEvent FOnChange;
};

// Interface queries need no reference counting here: the class only marks the kind.
class TgxInterfacedComponentCollection : public TgxComponentCollection {
  KX_CLASS(TgxInterfacedComponentCollection, TgxComponentCollection)
};

class TgxInterfacedCollectionItem : public TCollectionItem {
  KX_CLASS(TgxInterfacedCollectionItem, TCollectionItem)
};

enum TgxCollectionInternalState { cisDestroying, cisUpdating, cisSorting };
using TgxCollectionInternalStates = TSet<TgxCollectionInternalState>;

class TgxOwnedInterfacedCollection;
using TgxCollectionChangeEvent =
    std::function<void(TgxOwnedInterfacedCollection* Sender, TCollectionItem* AItem)>;
using TgxCollectionCompareEvent = std::function<Integer(TgxOwnedInterfacedCollection* Sender,
                                                        TCollectionItem* AItem1, TCollectionItem* AItem2)>;

// An owned collection that sorts its items on request and reports changes.
class TgxOwnedInterfacedCollection : public TOwnedCollection {
  KX_CLASS(TgxOwnedInterfacedCollection, TOwnedCollection)
 public:
  void Destroy() override;
  void Sort();

  bool Sorted() const { return FSorted; }
  void SetSorted(bool Value);
  bool IsDestroying() const { return FInternalState.Contains(cisDestroying); }
  const TgxCollectionChangeEvent& OnChange() const { return FOnChange; }
  void SetOnChange(TgxCollectionChangeEvent Value) { FOnChange = std::move(Value); }
  const TgxCollectionCompareEvent& OnCompare() const { return FOnCompare; }
  void SetOnCompare(TgxCollectionCompareEvent Value) { FOnCompare = std::move(Value); }

 protected:
  // The sign of the difference of the indexes: the present order.
  virtual Integer DoCompareItems(TCollectionItem* AItem1, TCollectionItem* AItem2);
  void Update(TCollectionItem* AItem) override;

 private:
  TgxCollectionInternalStates FInternalState;
  bool FSorted = false;
  TgxCollectionChangeEvent FOnChange;
  TgxCollectionCompareEvent FOnCompare;
};

// A string list whose Sort uses OnCompare when it is assigned.
class TgxStringList : public TStringList {
  KX_CLASS(TgxStringList, TStringList)
 public:
  void Sort() override;
  const TStringListSortCompare& OnCompare() const { return FOnCompare; }
  void SetOnCompare(TStringListSortCompare Value) { FOnCompare = std::move(Value); }

 private:
  TStringListSortCompare FOnCompare;
};

// A list of objects that frees them on Clear when it owns them. Add, Remove and Delete never free.
class TgxObjectList : public TList {
  KX_CLASS(TgxObjectList, TList)
 public:
  void Create() { Create(false); }
  virtual void Create(bool AOwnObjects);
  void Clear() override;

  // Frees and deletes; frees and removes, answering the former index or -1.
  void FreeAndDelete(Integer AIndex);
  Integer FreeAndRemove(TObject* AObject);

  bool OwnObjects() const { return FOwnObjects; }
  TObject* Items(Integer AIndex) const { return static_cast<TObject*>(Get(AIndex)); }
  TObject* GetItem(Integer AIndex) const { return Items(AIndex); }

 protected:
  // Frees the item without removing it.
  virtual void FreeItem(Integer AIndex);

 private:
  bool FOwnObjects = false;
};

// A handler of an event handler collection: a method (or plain procedure) with the identity of its code
// and object, so that a handler can be found again.
using TgxEventProc = void (*)(TObject* Sender, const void* AEventArgs);

class TgxEventHandler {
 public:
  TgxEventHandler() = default;
  TgxEventHandler(TgxEventProc AProc) : FProc([AProc](TObject* S, const void* A) { AProc(S, A); }) {
    std::memcpy(FCode.data(), &AProc, sizeof AProc);
  }
  template <class T>
  TgxEventHandler(T* AObject, void (T::*AMethod)(TObject* Sender, const void* AEventArgs))
      : FData(AObject), FProc([AObject, AMethod](TObject* S, const void* A) { (AObject->*AMethod)(S, A); }) {
    static_assert(sizeof AMethod <= sizeof(FCode));
    std::memcpy(FCode.data(), &AMethod, sizeof AMethod);
  }
  // Same code and same object.
  bool operator==(const TgxEventHandler& AOther) const {
    return FData == AOther.FData && FCode == AOther.FCode;
  }
  void operator()(TObject* Sender, const void* AEventArgs) const { FProc(Sender, AEventArgs); }

 private:
  const void* FData = nullptr;
  std::array<unsigned char, 2 * sizeof(void*)> FCode{};
  std::function<void(TObject*, const void*)> FProc;
};

class TgxEventHandlerCollection : public TObject {
  KX_CLASS(TgxEventHandlerCollection, TObject)
 public:
  // Nothing when an equal handler is there already.
  void Add(const TgxEventHandler& AEvent);
  void Remove(const TgxEventHandler& AEvent);
  // An index out of range is ignored.
  void Delete(Integer AIndex);
  // Every handler in order of addition; the count is read once at the start.
  void CallEvents(TObject* Sender, const void* AEventArgs);
  Integer Count() const { return static_cast<Integer>(FEvents.size()); }

 private:
  std::vector<TgxEventHandler> FEvents;
};

class TgxComponentList;
using TgxComponentListChangeEvent =
    std::function<void(TObject* Sender, TComponent* AComponent, TgxComponentCollectionNotification AAction)>;
using TgxComponentListNotifyEvent =
    std::function<void(TObject* Sender, TComponent* AComponent, TListNotification AAction)>;

// A list of components that does not own them and drops a component that is freed.
class TgxComponentList : public TList {
  KX_CLASS(TgxComponentList, TList)
 public:
  void Create();
  void Destroy() override;
  void Clear() override;

  void BeginUpdate();
  void CancelUpdate();
  void EndUpdate();

  TComponent* Items(Integer AIndex) const { return static_cast<TComponent*>(Get(AIndex)); }
  const TgxComponentListChangeEvent& OnComponentListChanged() const { return FOnComponentListChanged; }
  void SetOnComponentListChanged(TgxComponentListChangeEvent Value) {
    FOnComponentListChanged = std::move(Value);
  }
  const TgxComponentListNotifyEvent& OnNotify() const { return FOnNotify; }
  void SetOnNotify(TgxComponentListNotifyEvent Value) { FOnNotify = std::move(Value); }

 protected:
  void Notify(Pointer Ptr, TListNotification Action) override;
  virtual void DoNotify(TComponent* AComponent, TListNotification AAction);
  virtual TClass GetItemClass() { return TComponent::StaticClass(); }
  virtual void Update(TComponent* AComponent, TgxComponentCollectionNotification AAction);

 private:
  TComponent* FNexus = nullptr; // watches the listed components' destruction
  Integer FUpdateCount = 0;
  TgxComponentListChangeEvent FOnComponentListChanged;
  TgxComponentListNotifyEvent FOnNotify;
};

// ---------------------------------------------------------------------------------------------------
// Component naming

// A name for AComponent that no component owned (at any depth) by AOwnerForm has, without case.
String CreateUniqueName(TComponent* AOwnerForm, TComponent* AOwnerComponent, TComponent* AComponent,
                        const String& APrefixName, const String& ASuffixName, Integer ANumber = -1);
String gxGenerateComponentName(TComponent* AOwnerComponent, const String& AClassName,
                               const String& APrefixName, const String& ASuffixName, Integer ANumber);
