// Item links: an item's place on a bar or in a menu, the link collections and their options, and the stored
// layout's limits. Reached through
// ui/bars/kxBar.h.
#pragma once

#include "ui/bars/kxBarItems.h"

// ---------------------------------------------------------------------------------------------------
// Item links

class TkxBarItemLink : public TCollectionItem, public IkxBarSelectableItem {
  KX_CLASS(TkxBarItemLink, TCollectionItem)
 public:
  void Create(TCollection* ACollection) override;
  void Destroy() override;

  TkxBarItemLinks* Links() const;
  TkxBarItem* Item() const { return FItem; }
  // A different item: the link leaves the old one; the collection must accept the new one (else the
  // link is freed and EkxException raised). None frees the link.
  void SetItem(TkxBarItem* AValue);

  String Caption() const;
  TkxBarPaintStyle PaintStyle() const;
  Integer Width() const;
  const String& UserCaption() const { return FUserCaption; }
  void SetUserCaption(const String& AValue);
  TkxBarPaintStyle UserPaintStyle() const { return FUserPaintStyle; }
  void SetUserPaintStyle(TkxBarPaintStyle AValue);
  Integer UserWidth() const { return FUserWidth; }
  void SetUserWidth(Integer AValue);
  TkxBarUserDefines UserDefine() const { return FUserDefine; }
  void SetUserDefine(const TkxBarUserDefines& AValue);
  // The link's own glyph (kept in a registry layout only).
  TBitmap* UserGlyph() const { return FUserGlyph; }
  void SetUserGlyph(TBitmap* AValue);

  // The group start as shown.
  bool BeginGroup() const;
  bool OwnBeginGroup() const { return FBeginGroup; }
  void SetBeginGroup(bool AValue);
  TkxBarButtonGroupPosition ButtonGroup() const { return FButtonGroup; }
  void SetButtonGroup(TkxBarButtonGroupPosition V) { FButtonGroup = V; }
  TkxBarItemPosition Position() const { return FPosition; }
  void SetPosition(TkxBarItemPosition V) { FPosition = V; }
  TkxBarItemViewLevels ViewLevels() const { return FViewLevels; }
  void SetViewLevels(const TkxBarItemViewLevels& V) { FViewLevels = V; }
  bool Visible() const { return FVisible; }
  void SetVisible(bool AValue);
  // The link shares its row's spare room (on by default).
  bool Distributed() const { return FDistributed; }
  void SetDistributed(bool AValue) { FDistributed = AValue; }
  // The item's answer.
  bool CanChangePaintStyle() const;

  // As a selectable object: it always goes; it stands for its item (selecting it selects the item,
  // excluding it excludes both); its parent is what its bar control selects (the bar, or the link a
  // menu opened from) and its masters that parent and the item; the next one is the next link.
  bool CanDelete(bool) override { return true; }
  void DeleteSelection(IkxBarSelectableItem*& AReference, bool ADestruction) override;
  // Takes the design controller's customized link's value of the action.
  void ExecuteCustomizationAction(TkxBarCustomizationAction AAction) override;
  TkxBarManager* GetBarManager() override;
  void GetMasterObjects(TkxBarObjectList& AList) override;
  IkxBarSelectableItem* GetNextSelectableItem() override;
  TObject* GetSelectableParent() override;
  TkxBarCustomizationActions GetSupportedActions() override;
  void Invalidate() override;
  bool IsComplex() override { return false; }
  bool IsComponentSelected() override;
  void SelectComponent(TkxBarSelectionOperation AOperation) override;
  bool SelectParentComponent() override;
  void SelectionChanged() override { Invalidate(); }
  TObject* GetInstance() override { return this; }
  Integer UseCount() const { return FUseCount; }
  void SetUseCount(Integer V) { FUseCount = V < 0 ? 0 : V; }
  Integer RecentIndex() const;
  // Keeps the recent index while the link is out of its collection, and puts it back.
  void SaveRecentIndex() { FSavedRecentIndex = RecentIndex(); }
  void RestoreRecentIndex() { SetRecentIndex(FSavedRecentIndex); }
  void SetRecentIndex(Integer AValue);
  bool MostRecentlyUsed() const { return FMostRecentlyUsed; }
  void SetMostRecentlyUsed(bool AValue);
  void CheckMostRecentlyUsed();
  void BringToTopInRecentList(bool AIncCount);
  void SendToBottomInRecentList();
  TkxBar* CreatedFromMergingWith() const { return FCreatedFromMergingWith; }
  Integer VisibleIndex() const;
  bool IsAccel(Word AKey, const TShiftState& AShift) const;

  // The control while the link is shown.
  TkxBarItemControlBase* Control() const { return FControl; }
  // The thickness of the row the link's control sits in, set by the bar control's layout.
  Integer FRowHeight = 0;
  void CreateControl();
  void DestroyControl();

  void Assign(TPersistent* Source) override;
  // Free data of the program's, copied with the link; a quick-customization entry keeps the toolbar link
  // it stands for here.
  NativeInt Data() const { return FData; }
  void SetData(NativeInt AValue) { FData = AValue; }
  void SaveToIni(TCustomIniFile* AIniFile, const String& ASection, TkxBarStoringKind AStoringKind);
  // False when the stored item is unknown (the caller frees the link).
  bool LoadFromIni(TCustomIniFile* AIniFile, const String& ASection, TkxBarStoringKind AStoringKind);

 private:
  friend class TkxBarItemLinks;
  TkxBarItem* FItem = nullptr;
  bool FBeginGroup = false;
  TkxBarButtonGroupPosition FButtonGroup = bgpNone;
  TkxBar* FCreatedFromMergingWith = nullptr;
  bool FLoadedVisible = true;
  Integer FLoadedRecentIndex = -1;
  Integer FLoadedUseCount = 0;
  bool FMostRecentlyUsed = true;
  TkxBarItemPosition FPosition = ipBeginsNewRow;
  String FPrevItemName;
  bool FKept = false;
  Integer FUseCount = 0;
  String FUserCaption;
  TkxBarUserDefines FUserDefine;
  TkxBarPaintStyle FUserPaintStyle = psStandard;
  Integer FUserWidth = 0;
  TkxBarItemViewLevels FViewLevels = kxBarAllViewLevels;
  bool FVisible = true;
  bool FDistributed = true;
  TkxBarItemControlBase* FControl = nullptr;
  TBitmap* FUserGlyph = nullptr;
  Integer FSavedRecentIndex = -1;
  NativeInt FData = 0;
};

// The menu item options of one link collection. A value set here is the collection's own; one never set
// comes from the collection (its parent menu's value, else the default).
class TkxBarItemOptions : public TPersistent {
  KX_CLASS(TkxBarItemOptions, TPersistent)
 public:
  virtual void Create(TkxBarItemLinks* AItemLinks);
  TkxBarItemLinks* ItemLinks() const { return FItemLinks; }
  const TkxBarItemOptionValues& AssignedValues() const { return FAssignedValues; }
  bool ShowDescriptions() const;
  void SetShowDescriptions(bool AValue);
  bool ShowShortCuts() const;
  void SetShowShortCuts(bool AValue);
  TkxBarMenuItemSize Size() const;
  void SetSize(TkxBarMenuItemSize AValue);
  bool IsShowDescriptionsStored() const { return FAssignedValues.Contains(ioShowDescriptions); }
  bool IsShowShortCutsStored() const { return FAssignedValues.Contains(ioShowShortCuts); }
  bool IsSizeStored() const { return FAssignedValues.Contains(ioSize); }
  void Assign(TPersistent* Source) override;

 protected:
  TPersistent* GetOwner() const override;

 private:
  TkxBarItemLinks* FItemLinks = nullptr;
  TkxBarItemOptionValues FAssignedValues;
  bool FShowDescriptions = false;
  bool FShowShortCuts = true;
  TkxBarMenuItemSize FSize = misNormal;
};

class TkxBarItemLinks : public TCollection {
  KX_CLASS(TkxBarItemLinks, TCollection)
 public:
  virtual void Create(TkxBarManager* ABarManager, IkxBarLinksOwner* ALinksOwner);
  void Destroy() override;

  TkxBarManager* BarManager() const { return FBarManager; }
  IkxBarLinksOwner* LinksOwner() const { return FLinksOwner; }
  TkxBarItemLink* Items(Integer AIndex) const { return static_cast<TkxBarItemLink*>(GetItem(AIndex)); }
  TkxBarItemLink* Add();
  TkxBarItemLink* Add(TkxBarItem* AItem);
  TkxBarItemLink* Insert(Integer AIndex);
  void Move(Integer ACurIndex, Integer ANewIndex);
  Integer IndexOf(TkxBarItemLink* ALink) const;
  TkxBarItemLink* FindByItem(TkxBarItem* AItem) const;
  bool HasItem(TkxBarItem* AItem) const;
  Integer GetIndexByItemName(const String& AName) const;
  bool CanContainItem(TkxBarItem* AItem, String& AErrorText);
  // True when the owner's links are this collection or some link refers to it, at any depth.
  bool IsReferencedBy(IkxBarLinksOwner* AOwner) const;
  bool IsBarLinks() const;

  // Visibility lists.
  void RefreshVisibilityLists();
  const std::vector<TkxBarItemLink*>& AvailableItems() const { return FAvailableItems; }
  const std::vector<TkxBarItemLink*>& CanVisibleItems() const { return FCanVisibleItems; }
  const std::vector<TkxBarItemLink*>& VisibleItems() const { return FVisibleItems; }
  const std::vector<TkxBarItemLink*>& RecentItems() const { return FRecentItems; }
  Integer RecentItemCount() const { return FRecentItemCount; }
  // Keeps the count it replaces, which RestoreRecentItemCount brings back.
  void SetRecentItemCount(Integer AValue);
  void RestoreRecentItemCount();
  bool UseRecentItems() const { return FUseRecentItems; }
  void SetUseRecentItems(bool V) { FUseRecentItems = V; }
  bool CanUseRecentItems() const;
  Integer MostRecentItemCount() const;
  void CheckVisibleIntegrity();

  TkxBarItemLink* FindItemWithAccel(Word AKey, const TShiftState& AShift, TkxBarItemLink* AStartLink);
  bool IsShortCut(TShortCut AShortCut);

  // Menu item options: the collection's own, and the values in force (an option the collection leaves
  // unassigned follows the links of the menu above, when there is one).
  TkxBarItemOptions* ItemOptions() const { return FItemOptions; }
  void SetItemOptions(TkxBarItemOptions* AValue) { FItemOptions->Assign(AValue); }
  bool ItemShowDescriptions() const { return GetOptionsValue(ioShowDescriptions) != 0; }
  bool ItemShowShortCuts() const { return GetOptionsValue(ioShowShortCuts) != 0; }
  TkxBarMenuItemSize ItemSize() const { return static_cast<TkxBarMenuItemSize>(GetOptionsValue(ioSize)); }
  // The links of the bar control's parent bar (a shown sub-menu's), or none.
  TkxBarItemLinks* ParentLinks() const;
  virtual Integer GetDefaultValue(TkxBarItemOptionValue AOption) const;
  virtual Integer GetOptionsValue(TkxBarItemOptionValue AOption) const;

  // Merging: the source links join this collection (marked as created by ABar), by caption or by merge
  // order; Unmerge frees exactly the links a bar's merge added (all merged links for none).
  void Merge(TkxBarItemLinks* ASource) { MergeFromBar(ASource, nullptr); }
  void MergeFromBar(TkxBarItemLinks* ASource, TkxBar* ABar);
  void Unmerge(TkxBar* ABar);

  // The stored layout.
  void SaveToIni(TCustomIniFile* AIniFile, const String& ASection, TkxBarStoringKind AStoringKind);
  void LoadFromIni(TCustomIniFile* AIniFile, const String& ASection, TkxBarStoringKind AStoringKind);
  void LoadUsageData(TCustomIniFile* AIniFile, const String& ASection);
  void Loaded(bool AFromLayout);

  // Controls for the visible links (a bar window shows them), and away again.
  void CreateControls();
  void DestroyControls();
  bool HasControls() const { return FHasControls; }
  // The bar control that shows the links, or none.
  TCustomkxBarControl* BarControl() const { return FBarControl; }
  void SetBarControl(TCustomkxBarControl* AValue) { FBarControl = AValue; }
  // Keyboard order over the leading links that are in view: the first and last whose control can be
  // selected, and the next or previous one from a link, cyclically (any link, or only those whose control
  // can be selected); none when the walk comes back to its start.
  TkxBarItemLink* First();
  TkxBarItemLink* Last();
  TkxBarItemLink* Next(TkxBarItemLink* ALink, bool AAny = false);
  TkxBarItemLink* Prev(TkxBarItemLink* ALink, bool AAny = false);
  Integer RealVisibleItemCount();

  void BeginUpdate() override;
  void EndUpdate() override;

 protected:
  void Notify(TCollectionItem* Item, TCollectionNotification Action) override;

 private:
  friend class TkxBarItemLink;
  TkxBarManager* FBarManager = nullptr;
  IkxBarLinksOwner* FLinksOwner = nullptr;
  std::vector<TkxBarItemLink*> FAvailableItems, FCanVisibleItems, FVisibleItems, FRecentItems;
  Integer FRecentItemCount = -1;
  Integer FPrevRecentItemCount = -1;
  bool FUseRecentItems = true;
  bool FAssigning = false;
  bool FHasControls = false;
  TCustomkxBarControl* FBarControl = nullptr;
  TkxBarItemOptions* FItemOptions = nullptr;
};

class TkxBarControlItemLinks : public TkxBarItemLinks {
  KX_CLASS(TkxBarControlItemLinks, TkxBarItemLinks)
};

class TkxBarSubMenuControlItemLinks : public TkxBarItemLinks {
  KX_CLASS(TkxBarSubMenuControlItemLinks, TkxBarItemLinks)
};

// The one-byte sets and integers of a stored layout as the store reads them (the tests and the fuzz
// target check the reader's limits through them).
struct TkxBarStoreLimits {
  static constexpr Integer MaxUseCount = 0x7FFF;
};
