// The gallery model: an ordered list of groups, each with a header and an ordered list of items, and the
// rule that decides which items are checked when an item is clicked. Items and groups are components
// filed as children of the component that hosts the gallery; they find their collection through the
// parent they are read with (a gallery, or an owner of one).
#pragma once

#include <functional>
#include <vector>

#include "platform/forms/Controls.h"
#include "ui/foundation/gxClasses.h"
#include "ui/foundation/kxCoreClasses.h"
#include "ui/foundation/kxGDIPlusClasses.h"

class TkxCustomGallery;
class TkxCustomGalleryGroup;
class TkxCustomGalleryGroups;
class TkxCustomGalleryItem;
class TkxCustomGalleryItems;
class TkxGalleryGroup;
class TkxGalleryGroupHeader;
class TkxGalleryGroups;
class TkxGalleryItem;
class TkxGalleryItems;

// What a click does to the checks: icmNone leaves them alone, icmSingleCheck keeps at most one and
// lets a second click remove it, icmSingleRadio keeps one that a second click can't remove, and
// icmMultiple flips the clicked item on its own.
enum TkxGalleryItemCheckMode { icmNone, icmSingleCheck, icmSingleRadio, icmMultiple };
// gctLight is sent by CheckItem when a checked state changes; gctHard comes from the group list's
// change event and so stands for changes in the groups and their content.
enum TkxGalleryChangeType { gctLight, gctHard };
enum TkxGalleryCustomizationAction { gcaChangeGroupCaption, gcaChangeItemCaption };
using TkxGalleryCustomizationActions = TSet<TkxGalleryCustomizationAction>;

using TkxGalleryChangeEvent = std::function<void(TObject* Sender, TkxGalleryChangeType AChangeType)>;
using TkxGalleryItemClickEvent = std::function<void(TObject* Sender, TkxGalleryItem* AItem)>;
using TkxGalleryItemList = std::vector<TkxGalleryItem*>;

// ---------------------------------------------------------------------------------------------------
// Interfaces: no reference counts, the collections own the objects.

class IkxGalleryObject {
 public:
  virtual ~IkxGalleryObject() = default;
  virtual TObject* GetInstance() = 0;
};

class IkxGalleryItems;

class IkxGalleryItem {
 public:
  virtual ~IkxGalleryItem() = default;
  virtual String GetCaption() = 0;
  virtual void SetCaption(const String& Value) = 0;
  virtual Integer GetIndex() = 0;
  virtual void SetIndex(Integer Value) = 0;
  virtual IkxGalleryItems* GetItems() = 0;
  // TkxCustomGalleryItem treats a list that is not a TgxComponentCollection like null, because the
  // cast on the way to the collection fails.
  virtual void SetItems(IkxGalleryItems* Value) = 0;
};

class IkxGalleryItems {
 public:
  virtual ~IkxGalleryItems() = default;
  virtual IkxGalleryItem* Add() = 0;
  virtual Integer GetCount() = 0;
  virtual IkxGalleryItem* GetItem(Integer AIndex) = 0;
  virtual IkxGalleryItem* Insert(Integer AIndex) = 0;
  virtual void Delete(Integer AIndex) = 0;
};

class IkxGalleryGroups;

class IkxGalleryGroup {
 public:
  virtual ~IkxGalleryGroup() = default;
  virtual String GetCaption() = 0;
  virtual void SetCaption(const String& Value) = 0;
  virtual Integer GetIndex() = 0;
  virtual void SetIndex(Integer Value) = 0;
  virtual IkxGalleryGroups* GetGroups() = 0;
  virtual IkxGalleryItems* GetItems() = 0;
};

class IkxGalleryGroups {
 public:
  virtual ~IkxGalleryGroups() = default;
  virtual IkxGalleryGroup* Add() = 0;
  virtual Integer GetCount() = 0;
  virtual String GetDisplayName() = 0;
  virtual IkxGalleryGroup* GetGroup(Integer AIndex) = 0;
  virtual IkxGalleryGroup* Insert(Integer AIndex) = 0;
  virtual void Delete(Integer AIndex) = 0;
};

// The view for customization: which captions may be edited, and the groups. It is no base of
// IkxGallery2, so code that holds one interface needs a cast to get the other.
class IkxGallery {
 public:
  virtual ~IkxGallery() = default;
  virtual TkxGalleryCustomizationActions GetAllowedCustomizationActions() = 0;
  virtual IkxGalleryGroups* GetGroups() = 0;
};

// The view that items and groups work with: SetChecked clicks through it and a group gets its
// collection from it, so neither depends on the gallery's class.
class IkxGallery2 {
 public:
  virtual ~IkxGallery2() = default;
  virtual TkxGalleryItemCheckMode GetItemCheckMode() = 0;
  virtual void SetItemCheckMode(TkxGalleryItemCheckMode Value) = 0;
  virtual IkxGalleryGroups* GetGroups() = 0;
  virtual TkxGalleryItemClickEvent GetOnItemClick() = 0;
  virtual void SetOnItemClick(TkxGalleryItemClickEvent Value) = 0;
  virtual TObject* GetInstance() = 0;
  virtual TComponent* GetParentComponent() = 0;
  virtual void ClickItem(TkxGalleryItem* AItem) = 0;
  virtual TkxGalleryItem* GetCheckedItem() = 0;
  // Appends to AList, so the caller passes an empty list to get just the checked items.
  virtual void GetCheckedItems(TkxGalleryItemList& AList) = 0;
  virtual void UncheckAll() = 0;
};

// A component that hosts a gallery.
class IkxGalleryOwner {
 public:
  virtual ~IkxGalleryOwner() = default;
  virtual IkxGallery2* GetGallery() = 0;
};

// The gallery a component is or hosts (nil for neither).
IkxGallery2* kxGalleryOfComponent(TComponent* AComponent);

// ---------------------------------------------------------------------------------------------------
// Items

class TkxCustomGalleryItem : public TgxComponentCollectionItem,
                             public IkxGalleryItem,
                             public IkxGalleryObject {
  KX_CLASS(TkxCustomGalleryItem, TgxComponentCollectionItem)
  KX_PUBLISHED(TkxCustomGalleryItem)
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;
  void Assign(TPersistent* Source) override;

  const String& Caption() const { return FCaption; }
  void SetCaption(const String& Value) override;
  const String& Description() const { return FDescription; }
  void SetDescription(const String& Value);
  bool Enabled() const { return FEnabled; }
  // A disabled item ignores ClickItem, and with it SetChecked inside a gallery; CheckItem and
  // UncheckAll still change its state.
  void SetEnabled(bool Value);
  // The object exists from Create to Destroy, even when it holds no picture, so callers test
  // HasGlyph and not the pointer.
  TkxSmartGlyph* Glyph() const { return FGlyph; }
  // Takes a copy of the picture (nil clears the glyph).
  void SetGlyph(TGraphic* Value);
  // The pointer test covers the time before Create has made the glyph and after Destroy has freed
  // it.
  bool HasGlyph() const { return FGlyph && !FGlyph->Empty(); }
  const String& Hint() const { return FHint; }
  // Stores the text without a report, unlike the caption and description setters, so a new hint
  // alone raises no change event.
  void SetHint(const String& Value) { FHint = Value; }
  Integer ImageIndex() const { return FImageIndex; }
  void SetImageIndex(Integer Value);

  // IkxGalleryItem, IkxGalleryObject
  String GetCaption() override { return FCaption; }
  Integer GetIndex() override { return Index(); }
  void SetIndex(Integer Value) override { TgxComponentCollectionItem::SetIndex(Value); }
  IkxGalleryItems* GetItems() override;
  void SetItems(IkxGalleryItems* Value) override;
  TObject* GetInstance() override { return this; }

 protected:
  TgxComponentCollection* GetCollectionFromParent(TComponent* AParent) override;
  // Joins the collection of the parent it is read with.
  void ReadState(TReader* Reader) override;

 private:
  void GlyphChanged(TObject* Sender);

  String FCaption;
  String FDescription;
  bool FEnabled = true;
  TkxSmartGlyph* FGlyph = nullptr; // owned
  String FHint;
  Integer FImageIndex = -1;
};

class TkxGalleryItem : public TkxCustomGalleryItem {
  KX_CLASS(TkxGalleryItem, TkxCustomGalleryItem)
  KX_PUBLISHED(TkxGalleryItem)
 public:
  bool Checked() const { return FChecked; }
  // Inside a gallery, setting a different state is a click on the item: the check mode decides the
  // state and OnItemClick fires. Outside any gallery the item only keeps the state.
  void SetChecked(bool Value);
  // Found through the group and its parent on each call, not stored, so it follows a move to
  // another gallery; null outside a gallery.
  IkxGallery2* Gallery();
  TkxGalleryGroup* Group();

 private:
  // Lets CheckItem write FChecked directly; going through SetChecked would start another click and
  // call back into the gallery.
  friend class TkxCustomGallery;
  bool FChecked = false;
};

// ---------------------------------------------------------------------------------------------------
// Group headers

class TkxCustomGalleryGroupHeader : public TgxOwnedPersistent {
  KX_CLASS(TkxCustomGalleryGroupHeader, TgxOwnedPersistent)
  KX_PUBLISHED(TkxCustomGalleryGroupHeader)
 public:
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  const String& Caption() const { return FCaption; }
  void SetCaption(const String& Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);

 protected:
  // Empty here, so a plain header reports nothing; TkxGalleryGroupHeader overrides it to raise
  // OnChange.
  virtual void Changed() {}
  void DoAssign(TgxOwnedPersistent* Source) override;

 private:
  TAlignment FAlignment = taLeftJustify;
  String FCaption;
  bool FVisible = true;
};

class TkxGalleryGroupHeader : public TkxCustomGalleryGroupHeader {
  KX_CLASS(TkxGalleryGroupHeader, TkxCustomGalleryGroupHeader)
 public:
  // Taken by TkxGalleryGroup::Create to report the group as changed. Assigning another handler
  // replaces that one, and header edits then no longer mark the group as changed.
  TNotifyEvent OnChange;

 protected:
  void Changed() override;
};

// ---------------------------------------------------------------------------------------------------
// Item and group lists

class TkxCustomGalleryItems : public TgxInterfacedComponentCollection, public IkxGalleryItems {
  KX_CLASS(TkxCustomGalleryItems, TgxInterfacedComponentCollection)
 public:
  // Casts without a check, so the item class given to the list at its creation has to descend from
  // TkxCustomGalleryItem.
  TkxCustomGalleryItem* Items(Integer AIndex) const {
    return static_cast<TkxCustomGalleryItem*>(TgxComponentCollection::GetItem(AIndex));
  }
  // IkxGalleryItems
  IkxGalleryItem* Add() override;
  Integer GetCount() override { return Count(); }
  IkxGalleryItem* GetItem(Integer AIndex) override;
  IkxGalleryItem* Insert(Integer AIndex) override;
  void Delete(Integer AIndex) override { TgxComponentCollection::Delete(AIndex); }

 protected:
  // The item class name without its closing "Item".
  String GetItemPrefixName() override;
};

class TkxGalleryItems : public TkxCustomGalleryItems {
  KX_CLASS(TkxGalleryItems, TkxCustomGalleryItems)
 public:
  // Hides the base method to return the more exact type. It is not virtual, so a pointer to
  // TkxCustomGalleryItems still gets the base version, which reads the same entry.
  TkxGalleryItem* Items(Integer AIndex) const {
    return static_cast<TkxGalleryItem*>(TgxComponentCollection::GetItem(AIndex));
  }
};

class TkxCustomGalleryGroups : public TgxInterfacedComponentCollection, public IkxGalleryGroups {
  KX_CLASS(TkxCustomGalleryGroups, TgxInterfacedComponentCollection)
 public:
  TkxCustomGalleryGroup* Groups(Integer AIndex) const;
  // IkxGalleryGroups
  IkxGalleryGroup* Add() override;
  Integer GetCount() override { return Count(); }
  String GetDisplayName() override { return u"Group"; }
  IkxGalleryGroup* GetGroup(Integer AIndex) override;
  IkxGalleryGroup* Insert(Integer AIndex) override;
  void Delete(Integer AIndex) override { TgxComponentCollection::Delete(AIndex); }

 protected:
  // The group class name without its closing "Group".
  String GetItemPrefixName() override;
};

class TkxGalleryGroups : public TkxCustomGalleryGroups {
  KX_CLASS(TkxGalleryGroups, TkxCustomGalleryGroups)
 public:
  // Valid as long as GetGroupClass yields TkxGalleryGroup or a descendant, since the cast is
  // unchecked.
  TkxGalleryGroup* Groups(Integer AIndex) const;
  // Adds a group as Add does but returns its class, which spares the caller a cast from the
  // interface.
  TkxGalleryGroup* AddGroup();
};

// ---------------------------------------------------------------------------------------------------
// Groups

class TkxCustomGalleryGroup : public TgxComponentCollectionItem, public IkxGalleryGroup {
  KX_CLASS(TkxCustomGalleryGroup, TgxComponentCollectionItem)
  KX_PUBLISHED(TkxCustomGalleryGroup)
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;
  // Header, items and visibility of another gallery group.
  void Assign(TPersistent* Source) override;
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;

  TkxCustomGalleryGroupHeader* Header() const { return FHeader; }
  TkxCustomGalleryItems* Items() const { return FItems; }
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  String Caption() const { return FHeader->Caption(); }
  // The caption is kept in the header alone. In a TkxGalleryGroup the header's OnChange then
  // reports the change; a group with a plain TkxCustomGalleryGroupHeader stays silent.
  void SetCaption(const String& Value) override { FHeader->SetCaption(Value); }
  bool ShowCaption() const { return FHeader->Visible(); }
  // Switches just the header; SetVisible is for the group as a whole, and the two flags are stored
  // apart.
  void SetShowCaption(bool Value) { FHeader->SetVisible(Value); }
  Integer ItemCount() const { return FItems->Count(); }

  // IkxGalleryGroup
  String GetCaption() override { return Caption(); }
  Integer GetIndex() override { return Index(); }
  void SetIndex(Integer Value) override { TgxComponentCollectionItem::SetIndex(Value); }
  IkxGalleryGroups* GetGroups() override { return dynamic_cast<IkxGalleryGroups*>(Collection()); }
  IkxGalleryItems* GetItems() override { return FItems; }

 protected:
  // These three are called from Create, so an override can't rely on fields that a derived Create
  // sets after its inherited call. Results have to descend from the class returned here, because
  // the header and list are stored and used as those types.
  virtual TClass GetGalleryGroupHeaderClass();
  virtual TClass GetGalleryItemClass();
  virtual TClass GetGalleryItemsClass();
  TgxComponentCollection* GetCollectionFromParent(TComponent* AParent) override;
  // Joins the collection of the parent it is read with.
  void ReadState(TReader* Reader) override;
  void ItemsChanged(TObject* Sender, TgxComponentCollectionItem* AItem, TgxComponentCollectionNotification A);

 private:
  TkxCustomGalleryGroupHeader* FHeader = nullptr; // owned
  TkxCustomGalleryItems* FItems = nullptr;        // owned
  bool FVisible = true;
};

class TkxGalleryGroup : public TkxCustomGalleryGroup {
  KX_CLASS(TkxGalleryGroup, TkxCustomGalleryGroup)
 public:
  void Create(TComponent* AOwner) override;

  // The unchecked cast relies on GetGalleryGroupHeaderClass, so this accessor fits just groups
  // whose header is a TkxGalleryGroupHeader.
  TkxGalleryGroupHeader* Header() const { return static_cast<TkxGalleryGroupHeader*>(Inherited::Header()); }
  TkxGalleryItems* Items() const { return static_cast<TkxGalleryItems*>(Inherited::Items()); }
  TkxGalleryItem* Item(Integer AIndex) const { return Items()->Items(AIndex); }
  // Calls the collection's own Add, which returns the component; the Add of TkxCustomGalleryItems
  // would give an IkxGalleryItem that still had to be cast.
  TkxGalleryItem* AddItem() { return static_cast<TkxGalleryItem*>(Items()->TgxComponentCollection::Add()); }
  IkxGallery2* Gallery();

 protected:
  // The three overrides belong with the casts above: header, items and list have to be of the
  // types that Header, Item and Items promise.
  TClass GetGalleryGroupHeaderClass() override;
  TClass GetGalleryItemClass() override;
  TClass GetGalleryItemsClass() override;
};

// ---------------------------------------------------------------------------------------------------
// The gallery

class TkxCustomGallery : public TgxOwnedInterfacedPersistent, public IkxGallery, public IkxGallery2 {
  KX_CLASS(TkxCustomGallery, TgxOwnedInterfacedPersistent)
 public:
  // AOwner is the component that hosts the gallery (the groups' parent component).
  void Create(TPersistent* AOwner) override;
  void Destroy() override;

  // Sets one flag and reports gctLight. It applies no mode rule, ignores Enabled and fires no
  // OnItemClick; ClickItem is the call that does all this for a user's click.
  void CheckItem(TkxGalleryItem* AItem, bool AValue);
  void ClickItem(TkxGalleryItem* AItem) override;
  void GetAllItems(TkxGalleryItemList& AList);
  TkxGalleryItem* GetCheckedItem() override;
  void GetCheckedItems(TkxGalleryItemList& AList) override;
  TkxGalleryItem* GetFirstVisibleItem();
  void UncheckAll() override;
  TkxGalleryItem* FindItemByTag(NativeInt ATag);
  // Every group whose owner is Root.
  void GetChildren(const TComponent::TGetChildProc& Proc, TComponent* Root);

  TkxGalleryGroups* Groups() const { return FGroups; }
  TkxGalleryItemCheckMode ItemCheckMode() const { return FItemCheckMode; }
  void SetItemCheckMode(TkxGalleryItemCheckMode Value) override;
  // Gets the gallery as Sender. One click can raise it twice, for the item unchecked and the item
  // checked, before OnItemClick comes.
  TkxGalleryChangeEvent OnChange;
  TkxGalleryItemClickEvent OnItemClick;

  // IkxGallery, IkxGallery2
  TkxGalleryCustomizationActions GetAllowedCustomizationActions() override;
  // Both interfaces declare GetGroups, and this one override serves both.
  IkxGalleryGroups* GetGroups() override { return FGroups; }
  TkxGalleryItemCheckMode GetItemCheckMode() override { return FItemCheckMode; }
  // Returns a copy of the handler, so a caller can keep the old one and call it from a new one
  // passed to SetOnItemClick.
  TkxGalleryItemClickEvent GetOnItemClick() override { return OnItemClick; }
  void SetOnItemClick(TkxGalleryItemClickEvent Value) override { OnItemClick = std::move(Value); }
  TObject* GetInstance() override { return this; }
  TComponent* GetParentComponent() override;

 protected:
  virtual TClass GetGroupClass();
  virtual TClass GetGroupsClass();
  virtual void Changed(TkxGalleryChangeType AType);
  // ClickItem raises OnItemClick just through here, so an override that doesn't call this version
  // keeps the event from firing.
  virtual void DoClickItem(TkxGalleryItem* AItem);
  // The check mode and the groups with their items.
  void DoAssign(TgxOwnedPersistent* Source) override;

 private:
  TkxGalleryGroups* FGroups = nullptr; // owned
  // With this start value a click fires OnItemClick but checks nothing, so a gallery needs another
  // mode before its items can be checked by clicks.
  TkxGalleryItemCheckMode FItemCheckMode = icmNone;
};

// Adds a runtime class of its own and no behaviour.
class TkxGallery : public TkxCustomGallery {
  KX_CLASS(TkxGallery, TkxCustomGallery)
};

// The unit's start-up: registers the item and group classes for filing. Runs once.
void kxGalleryInitialize();
