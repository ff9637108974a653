// The navigation bar's model: items, the links that place an item in a group, and groups that hold links
// and (when the nav bar allows it) child groups in one display order. Groups and items are components of
// the nav bar's owner, filed as the nav bar's children; links are items of their group's collection.
#pragma once

#include "platform/forms/ActnList.h"
#include "ui/foundation/gxControls.h"

#include <functional>

#include "platform/runtime/Collections.h"
#include "ui/foundation/gxGraphics.h"
#include "ui/foundation/kxCoreClasses.h"
#include "ui/navbar/kxNavBarStyles.h"

class TCustomIniFile;
class TkxCustomNavBar;
class TkxNavBarGroup;
class TkxNavBarGroups;
class TkxNavBarItem;
class TkxNavBarItemLink;
class TkxNavBarChildCaptionViewInfo;
class TkxNavBarGroupControl;
class TkxNavBarLinkViewInfo;
class TkxNavBarPainter;

// Lays out one link of a group (the view's item or separator layout); stateless, one object per kind.
class TkxNavBarCustomGroupItemCalculator {
 public:
  virtual void CalculateBounds(Integer /*X*/, Integer /*Y*/, TkxNavBarChildCaptionViewInfo* /*AInfo*/) const {
  }

 protected:
  ~TkxNavBarCustomGroupItemCalculator() = default;
};

// ---------------------------------------------------------------------------------------------------
// Items

class TkxNavBarCustomItem : public TkxNavBarComponentCollectionItem {
  KX_ABSTRACT_CLASS(TkxNavBarCustomItem, TkxNavBarComponentCollectionItem)
 public:
  void Assign(TPersistent* Source) override;
  // A caption that equals the old name follows a new name (not while loading).
  void SetName(const String& NewName) override;

  const String& Caption() const { return FCaption; }
  void SetCaption(const String& Value);
  const String& Hint() const { return FHint; }
  void SetHint(const String& Value) { FHint = Value; }
  Integer LargeImageIndex() const { return FLargeImageIndex; }
  void SetLargeImageIndex(Integer Value);
  Integer SmallImageIndex() const { return FSmallImageIndex; }
  void SetSmallImageIndex(Integer Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  TkxCustomNavBar* NavBar() const;
  bool IsLoading() const { return ComponentState().Contains(csLoading); }

  TNotifyEvent OnClick;

 protected:
  virtual void DoSetVisible(bool Value);
  // A notice for this item only, or (AAllItems) one that changes the layout of all.
  void ItemChanged(bool AAllItems) { Changed(AAllItems); }

  String FCaption;
  bool FVisible = true;

 private:
  String FHint;
  Integer FLargeImageIndex = -1;
  Integer FSmallImageIndex = -1;
};

class TkxNavBarItem;

// An item's link to its action: caption, enabled, hint, image indexes and visible follow the action while
// the item still shows the action's value (both image indexes for the image index).
class TkxNavBarItemActionLink : public TActionLink {
  KX_CLASS(TkxNavBarItemActionLink, TActionLink)
 public:
  bool IsCaptionLinked() override;
  bool IsEnabledLinked() override;
  bool IsHintLinked() override;
  bool IsImageIndexLinked() override;
  bool IsVisibleLinked() override;
  void SetCaption(const String& Value) override;
  void SetEnabled(bool Value) override;
  void SetHint(const String& Value) override;
  void SetImageIndex(Integer Value) override;
  void SetVisible(bool Value) override;

 protected:
  void AssignClient(TObject* AClient) override;
  TkxNavBarItem* FClient = nullptr;
};

class TkxNavBarItem : public TkxNavBarCustomItem {
  KX_CLASS(TkxNavBarItem, TkxNavBarCustomItem)
  KX_PUBLISHED(TkxNavBarItem)
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;
  // Takes the other item's action first, then its values.
  void Assign(TPersistent* Source) override;
  void Loaded() override;

  // The action the item follows, or nil. A click runs it when the item has no OnClick.
  TBasicAction* Action() const;
  void SetAction(TBasicAction* Value);
  TkxNavBarItemActionLink* ActionLink() const { return FActionLink; }
  // The action's OnUpdate.
  void InitiateActions() override;

  virtual bool CanSelect() { return FEnabled; }
  // How the item's links are laid out and drawn.
  virtual const TkxNavBarCustomGroupItemCalculator& GetCalculatorClass();
  virtual void Draw(TkxNavBarPainter* APainter, TkxNavBarLinkViewInfo* ALinkViewInfo);
  // The item's section of a stored layout; AStyles: with its style references.
  void LoadFromIniFile(TCustomIniFile* AStorage, const String& ASection, bool AStyles);
  void SaveToIniFile(TCustomIniFile* AStorage, const String& ASection, bool AStyles);
  // Deletes every link to the item in every group of its nav bar, inside one nav bar update.
  void RemoveAllLinks();

  TkxNavBarItemCustomStyles* CustomStyles() const { return FCustomStyles; }
  void SetCustomStyles(TkxNavBarItemCustomStyles* Value) { FCustomStyles->Assign(Value); }
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);

 protected:
  TgxComponentCollection* GetCollectionFromParent(TComponent* AParent) override;
  void ReadState(TReader* Reader) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // The action's values: all of them, or (ACheckDefaults) only where the item still has its defaults.
  virtual void ActionChange(TObject* Sender, bool ACheckDefaults);
  // Linked values are not written to a form.
  bool IsCaptionStored() const;
  bool IsEnabledStored() const;
  bool IsHintStored() const;
  bool IsImageIndexStored() const;
  bool IsVisibleStored() const;

 private:
  friend class TkxNavBarItemActionLink;
  TkxNavBarItemActionLink* FActionLink = nullptr;     // owned
  TkxNavBarItemCustomStyles* FCustomStyles = nullptr; // owned
  bool FEnabled = true;
};

class TkxNavBarSeparator : public TkxNavBarItem {
  KX_CLASS(TkxNavBarSeparator, TkxNavBarItem)
  KX_PUBLISHED(TkxNavBarSeparator)
 public:
  bool CanSelect() override { return false; }
  const TkxNavBarCustomGroupItemCalculator& GetCalculatorClass() override;
  void Draw(TkxNavBarPainter* APainter, TkxNavBarLinkViewInfo* ALinkViewInfo) override;
};

// ---------------------------------------------------------------------------------------------------
// Links

class TkxNavBarItemLink : public TCollectionItem {
  KX_CLASS(TkxNavBarItemLink, TCollectionItem)
  KX_PUBLISHED(TkxNavBarItemLink)
 public:
  void Create(TCollection* Collection) override;
  void Destroy() override;

  TkxNavBarGroup* Group() const;
  TkxNavBarItem* Item() const { return FItem; }
  void SetItem(TkxNavBarItem* Value);
  NativeInt Data() const { return FData; }
  void SetData(NativeInt Value) { FData = Value; }
  // The index among the group's children.
  Integer Position() const;
  bool Selected() const;
  void SetSelected(bool Value);
  // The collection index; while the nav bar keeps no child groups the position moves with it.
  void SetIndex(Integer Value);
  bool CanSelect() const { return FItem && FItem->CanSelect(); }
  // Whether the link has the nav bar's keyboard focus.
  bool IsFocused() const;
  // The link's accessibility helper, made on first request.
  TkxNavBarCustomAccessibilityHelper* IAccessibilityHelper();
  void ReleaseAccessibilityHelper();
  Integer LoadedPosition() const { return FLoadedPosition; }

 protected:
  void DefineProperties(TFiler* Filer) override;

 private:
  friend class TkxNavBarGroup;
  TkxNavBarCustomAccessibilityHelper* FIAccessibilityHelper = nullptr; // one reference
  TkxNavBarItem* FItem = nullptr;
  NativeInt FData = 0;
  Integer FLoadedPosition = -1;
};

class TkxNavBarItemLinks : public TCollection {
  KX_CLASS(TkxNavBarItemLinks, TCollection)
 public:
  void Create(TClass) override { Create(static_cast<TkxNavBarGroup*>(nullptr)); }
  virtual void Create(TkxNavBarGroup* AGroup);
  TkxNavBarItemLink* Add() { return static_cast<TkxNavBarItemLink*>(Inherited::Add()); }
  TkxNavBarItemLink* Items(Integer AIndex) const { return static_cast<TkxNavBarItemLink*>(GetItem(AIndex)); }
  TkxNavBarGroup* Group() const { return FGroup; }

 protected:
  TPersistent* GetOwner() const override;
  void Notify(TCollectionItem* Item, TCollectionNotification Action) override;
  void Update(TCollectionItem* Item) override;

 private:
  TkxNavBarGroup* FGroup = nullptr;
};

// ---------------------------------------------------------------------------------------------------
// Groups

class TkxNavBarGroupExpansionOptions : public TgxOwnedPersistent {
  KX_CLASS(TkxNavBarGroupExpansionOptions, TgxOwnedPersistent)
  KX_PUBLISHED(TkxNavBarGroupExpansionOptions)
 public:
  void Assign(TPersistent* Source) override;
  TkxNavBarGroup* Group() const;

  bool AllowMultipleGroupExpansion() const { return FAllowMultipleGroupExpansion; }
  void SetAllowMultipleGroupExpansion(bool Value);
  bool Expandable() const { return FExpandable; }
  void SetExpandable(bool Value) { FExpandable = Value; }
  bool Expanded() const { return FExpanded; }
  void SetExpanded(bool Value);
  bool ShowExpandButton() const { return FShowExpandButton; }
  void SetShowExpandButton(bool Value);

 private:
  bool FAllowMultipleGroupExpansion = true;
  bool FExpandable = true;
  bool FExpanded = true;
  bool FShowExpandButton = true;
};

class TkxNavBarGroupControlOptions : public TgxOwnedPersistent {
  KX_CLASS(TkxNavBarGroupControlOptions, TgxOwnedPersistent)
  KX_PUBLISHED(TkxNavBarGroupControlOptions)
 public:
  void Assign(TPersistent* Source) override;

  bool AllowControlResizing() const { return FAllowControlResizing; }
  void SetAllowControlResizing(bool Value);
  bool ShowControl() const { return FShowControl; }
  void SetShowControl(bool Value);
  bool UseControl() const { return FUseControl; }
  void SetUseControl(bool Value);

 private:
  friend class TkxNavBarGroup;
  friend class TkxNavBarGroupControl;
  void Changed();
  bool FAllowControlResizing = false;
  bool FShowControl = false;
  bool FUseControl = false;
};

using TkxNavBarGroupEvent = std::function<void(TObject* Sender)>;

class TkxNavBarGroup : public TkxNavBarCustomItem, public IkxNavigationItem {
  KX_CLASS(TkxNavBarGroup, TkxNavBarCustomItem)
  KX_PUBLISHED(TkxNavBarGroup)
 public:
  // As a navigation item: its collection id, its caption and its small image (its large one unless the
  // group uses small images).
  Integer GetID() override { return ID(); }
  String GetText() override { return Caption(); }
  Integer GetImageIndex() override;

  void Create(TComponent* AOwner) override;
  void Destroy() override;
  void Assign(TPersistent* Source) override;
  void Loaded() override;
  // A control named after the group follows a rename made while designing.
  void SetName(const String& NewName) override;

  // Structure
  TkxNavBarItemLink* CreateLink(TkxNavBarItem* AItem);
  TkxNavBarItemLink* InsertLink(TkxNavBarItem* AItem, Integer APosition);
  void MoveLink(TkxNavBarItemLink* ALink, Integer APosition);
  void RemoveLink(Integer AIndex);
  void RemoveLink(TkxNavBarItemLink* ALink);
  void RemoveLinks(TkxNavBarItem* AItem);
  void ClearLinks();
  // Re-parents the group (nil: a root group) at an index of the new parent's children. EkxException
  // "You cannot create recursive groups" for a parent inside the group's own subtree.
  void MoveTo(TkxNavBarGroup* AParent, Integer AIndex);
  bool HasAsChild(TkxNavBarGroup* AGroup, bool ARecursive = true) const;
  // The group's section of a stored layout; AStyles: with its style references.
  void LoadFromIniFile(TCustomIniFile* AStorage, const String& ASection, bool AStyles);
  void SaveToIniFile(TCustomIniFile* AStorage, const String& ASection, bool AStyles);
  void SortChildren();
  // The sibling rule: collapses the other groups of the same parent when this one is expanded and its
  // parent (or, at the root, the nav bar) does not allow several expanded groups. Whether expanded.
  bool CheckSiblingGroups();

  Integer ChildCount() const { return FChildren->Count(); }
  TObject* Children(Integer AIndex) const { return FChildren->Items(AIndex); }
  Integer IndexOfChild(TObject* AChild) const { return FChildren->IndexOf(AChild); }
  Integer Level() const;
  Integer LinkCount() const { return FLinks->Count(); }
  TkxNavBarItemLinks* Links() const { return FLinks; }
  TkxNavBarItemLink* Links(Integer AIndex) const { return FLinks->Items(AIndex); }
  TkxNavBarGroup* Parent() const { return FParent; }
  Integer Position() const;
  void SetPosition(Integer Value);
  TkxNavBarItemLink* SelectedLink() const { return FSelectedLink; }
  Integer SelectedLinkIndex() const;
  void SetSelectedLinkIndex(Integer Value);
  Integer TopVisibleLinkIndex() const { return FTopVisibleLinkIndex; }
  void SetTopVisibleLinkIndex(Integer Value);

  // State
  TgxAlignmentVert Align() const { return FAlign; }
  void SetAlign(TgxAlignmentVert Value);
  TkxNavBarGroupCustomStyles* CustomStyles() const { return FCustomStyles; }
  void SetCustomStyles(TkxNavBarGroupCustomStyles* Value) { FCustomStyles->Assign(Value); }
  bool Expandable() const { return FOptionsExpansion->Expandable(); }
  void SetExpandable(bool Value) { FOptionsExpansion->SetExpandable(Value); }
  bool Expanded() const { return FOptionsExpansion->Expanded(); }
  void SetExpanded(bool Value) { FOptionsExpansion->SetExpanded(Value); }
  bool ShowExpandButton() const { return FOptionsExpansion->ShowExpandButton(); }
  void SetShowExpandButton(bool Value) { FOptionsExpansion->SetShowExpandButton(Value); }
  bool LinksUseSmallImages() const { return FLinksUseSmallImages; }
  void SetLinksUseSmallImages(bool Value);
  TkxNavBarGroupControlOptions* OptionsGroupControl() const { return FOptionsGroupControl; }
  void SetOptionsGroupControl(TkxNavBarGroupControlOptions* Value) { FOptionsGroupControl->Assign(Value); }
  TkxNavBarGroupExpansionOptions* OptionsExpansion() const { return FOptionsExpansion; }
  void SetOptionsExpansion(TkxNavBarGroupExpansionOptions* Value) { FOptionsExpansion->Assign(Value); }
  bool ShowAsIconView() const { return FShowAsIconView; }
  void SetShowAsIconView(bool Value);
  bool ShowCaption() const { return FShowCaption; }
  void SetShowCaption(bool Value);
  bool UseRestSpace() const { return FUseRestSpace; }
  void SetUseRestSpace(bool Value);
  bool UseSmallImages() const { return FUseSmallImages; }
  void SetUseSmallImages(bool Value);
  bool VisibleForCustomization() const { return FVisibleForCustomization; }
  void SetVisibleForCustomization(bool Value) { FVisibleForCustomization = Value; }
  bool ShowControl() const { return FOptionsGroupControl->ShowControl(); }
  void SetShowControl(bool Value) { FOptionsGroupControl->SetShowControl(Value); }
  bool UseControl() const { return FOptionsGroupControl->UseControl(); }
  void SetUseControl(bool Value) { FOptionsGroupControl->SetUseControl(Value); }
  TkxNavBarGroupControl* Control() const { return FControl; }
  TkxNavBarGroups* Groups() const;
  // Whether the group's caption has the nav bar's keyboard focus, or is held down by the keyboard.
  bool IsCaptionPanelFocused() const;
  bool IsCaptionPanelPressed() const;
  // The group's accessibility helpers, made on first request: the group, its caption and its links.
  TkxNavBarCustomAccessibilityHelper* IAccessibilityHelper();
  TkxNavBarCustomAccessibilityHelper* CaptionPanelIAccessibilityHelper();
  TkxNavBarCustomAccessibilityHelper* LinkContainerIAccessibilityHelper();
  virtual TClass GetAccessibilityHelperClass();
  virtual TClass GetCaptionPanelAccessibilityHelperClass();
  virtual TClass GetLinkContainerAccessibilityHelperClass();
  // The hosted control: made once, outside loading, owned by the group's owner and parented by the nav
  // bar; AcceptControl binds a control only when the group's nav bar is its parent.
  virtual void CreateControl();
  virtual void DestroyControl();
  virtual void AcceptControl(TkxNavBarGroupControl* AControl);
  virtual void ReleaseControl();
  // Binds the control to the group whatever its parent (the navigation pane's popup lends a control to
  // its inner nav bar and back; the group it leaves keeps it until it releases it).
  void BindControl(TkxNavBarGroupControl* AControl);

  TNotifyEvent OnCollapsed;
  TNotifyEvent OnExpanded;
  TNotifyEvent OnSelectedLinkChanged;
  TNotifyEvent OnTopVisibleLinkChanged;

 protected:
  virtual void DoExpanded();
  virtual void DoCollapsed();
  virtual void DoSelectedLinkChanged();
  virtual void DoTopVisibleLinkChanged();
  void DoSetVisible(bool Value) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  TgxComponentCollection* GetCollectionFromParent(TComponent* AParent) override;
  void ReadState(TReader* Reader) override;
  void DefineProperties(TFiler* Filer) override;

 private:
  friend class TkxNavBarGroups;
  friend class TkxNavBarItemLink;
  friend class TkxNavBarItemLinks;
  friend class TkxNavBarGroupExpansionOptions;
  friend class TkxNavBarGroupControlOptions;
  friend class TkxNavBarGroupControl;
  bool AllowChildGroups() const;
  static Integer ChildSortKey(TObject* AChild, bool AAllowChildGroups);
  void ReadLinks(TReader* Reader);
  void WriteLinks(TWriter* Writer);
  void ReadParentGroupIndex(TReader* Reader);
  void WriteParentGroupIndex(TWriter* Writer);
  void ReadPosition(TReader* Reader);
  void WritePosition(TWriter* Writer);
  // Leaves the parent's children (or the root list) without telling anyone.
  void DetachFromParent();
  void SelectLink(TkxNavBarItemLink* ALink);

  void ReleaseAccessibilityHelpers();
  TkxNavBarCustomAccessibilityHelper* FIAccessibilityHelper = nullptr;              // one reference
  TkxNavBarCustomAccessibilityHelper* FCaptionPanelIAccessibilityHelper = nullptr;  // one reference
  TkxNavBarCustomAccessibilityHelper* FLinkContainerIAccessibilityHelper = nullptr; // one reference
  TgxAlignmentVert FAlign = vaTop;
  TkxFastObjectList* FChildren = nullptr;    // owned, not owning: links and child groups in display order
  TkxNavBarGroupControl* FControl = nullptr; // freed with the group, tells the group when freed first
  TkxNavBarGroupCustomStyles* FCustomStyles = nullptr; // owned
  TkxNavBarItemLinks* FLinks = nullptr;                // owned
  bool FLinksUseSmallImages = true;
  Integer FLoadedSelectedLinkIndex = -1;
  TkxNavBarGroupControlOptions* FOptionsGroupControl = nullptr; // owned
  TkxNavBarGroupExpansionOptions* FOptionsExpansion = nullptr;  // owned
  TkxNavBarGroup* FParent = nullptr;
  Integer FLoadedParentGroupIndex = -1;
  Integer FLoadedPosition = -1;
  TkxNavBarItemLink* FSelectedLink = nullptr;
  bool FShowAsIconView = false;
  bool FShowCaption = true;
  Integer FTopVisibleLinkIndex = 0;
  bool FUseRestSpace = false;
  bool FUseSmallImages = true;
  bool FVisibleForCustomization = true;
};

// ---------------------------------------------------------------------------------------------------
// Collections

class TkxNavBarCustomItems : public TkxNavBarComponentCollection {
  KX_CLASS(TkxNavBarCustomItems, TkxNavBarComponentCollection)
 public:
  // The first item with exactly this caption, else nil.
  TkxNavBarCustomItem* ItemByCaption(const String& ACaption) const;
  TkxCustomNavBar* NavBar() const;
};

using TkxNavBarLinksChangeEvent = std::function<void(TObject* Sender, TkxNavBarItemLink* ALink)>;

class TkxNavBarGroups : public TkxNavBarCustomItems {
  KX_CLASS(TkxNavBarGroups, TkxNavBarCustomItems)
 public:
  void Create(TComponent* AParentComponent, TClass AItemClass) override;
  void Destroy() override;

  TkxNavBarGroup* Add() { return static_cast<TkxNavBarGroup*>(Inherited::Add()); }
  TkxNavBarGroup* Items(Integer AIndex) const { return static_cast<TkxNavBarGroup*>(GetItem(AIndex)); }
  Integer RootGroupCount() const { return FRootGroups->Count(); }
  TkxNavBarGroup* RootGroups(Integer AIndex) const {
    return static_cast<TkxNavBarGroup*>(FRootGroups->Items(AIndex));
  }
  // The group opened last, until a layout that scrolls groups into view has taken it.
  TkxNavBarGroup* JustExpandedGroup() const { return FJustExpandedGroup; }
  void SetJustExpandedGroup(TkxNavBarGroup* Value) { FJustExpandedGroup = Value; }
  // The visible root groups in display order, as navigation items.
  std::vector<IkxNavigationItem*> GetNavigationItems() const;

  // The tree rebuilt after a form was read (only with child groups).
  void Loaded();
  // Child groups switched off: every group goes back to the root, ordered by index.
  void StructureChanged();
  void UpdateGroupPositions();
  // Around the groups' own reading: a streamed parent or position read meanwhile rebuilds the tree.
  void Updating();
  void Updated();
  void ExpandStateChanged(TkxNavBarGroup* AGroup);
  // The nav bar's option changed: the rule applied over the root groups, stopping at the first expanded.
  void AllowMultipleGroupExpansionChanged();
  void DoLinksChanged(TkxNavBarItemLink* ALink);
  // "GroupCount" of "Layout" and a section "Group" + index for each group; reading matches sections to
  // groups by name, else by caption, else adds one, and rebuilds the tree.
  void LoadFromIniFile(TCustomIniFile* AStorage, bool AStyles);
  void SaveToIniFile(TCustomIniFile* AStorage, bool AStyles);

  TkxNavBarLinksChangeEvent OnLinksChange;

 protected:
  void Notify(TgxComponentCollectionItem* AItem, TgxComponentCollectionNotification AAction) override;

 private:
  friend class TkxNavBarGroup;
  friend class TkxNavBarGroupExpansionOptions;
  void AssignGroupPositions();
  void ResetGroupPositions();
  void DoSort();
  TkxFastObjectList* RootList() const { return FRootGroups; }

  TkxNavBarGroup* FJustExpandedGroup = nullptr;
  bool FNeedGroupsReposition = false;
  TkxFastObjectList* FRootGroups = nullptr; // owned, not owning
};

class TkxNavBarItems : public TkxNavBarCustomItems {
  KX_CLASS(TkxNavBarItems, TkxNavBarCustomItems)
 public:
  TkxNavBarItem* Add() { return static_cast<TkxNavBarItem*>(Inherited::Add()); }
  // An item of the class, owned by the nav bar's owner, in this collection and named.
  TkxNavBarItem* Add(TClass AItemClass);
  TkxNavBarItem* Items(Integer AIndex) const { return static_cast<TkxNavBarItem*>(GetItem(AIndex)); }
  void Assign(TPersistent* Source) override;
  void LoadFromIniFile(TCustomIniFile* AStorage, bool AStyles);

 protected:
  // An item that leaves takes its links with it.
  void Notify(TgxComponentCollectionItem* AItem, TgxComponentCollectionNotification AAction) override;
};
