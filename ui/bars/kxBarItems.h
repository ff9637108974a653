// Bar items: the commands a manager offers (buttons, edits, combos, sub items, containers) and their action
// links. Reached through ui/bars/kxBar.h.
#pragma once

#include "ui/bars/kxBarBars.h"

// ---------------------------------------------------------------------------------------------------
// Items

class TkxBarItem : public TkxBarComponent {
  KX_CLASS(TkxBarItem, TkxBarComponent)
  KX_PUBLISHED(TkxBarItem)
 public:
  // The manager is the owner when it is one, else the owner's manager, else the first registered one.
  void Create(TComponent* AOwner) override;
  void Destroy() override;
  void BeforeDestruction() override;

  // Properties.
  virtual String GetCaption() const { return FCaption; }
  virtual void SetCaption(const String& AValue);
  String Caption() const { return GetCaption(); }
  Integer Category() const { return FCategory; }
  void SetCategory(Integer AValue);
  // Writes the index alone (the category list renumbers its items).
  void SetCategoryIndexDirect(Integer AValue) { FCategory = AValue; }
  const String& Description() const { return FDescription; }
  void SetDescription(const String& V) { FDescription = V; }
  const String& Hint() const { return FHint; }
  void SetHint(const String& V);
  Integer ImageIndex() const { return FImageIndex; }
  // A new index drops the glyph caches of the controls that show the item's glyph.
  virtual void SetImageIndex(Integer V);
  Integer LargeImageIndex() const { return FLargeImageIndex; }
  virtual void SetLargeImageIndex(Integer V) { FLargeImageIndex = V; }
  TkxBarItemMergeKind MergeKind() const { return FMergeKind; }
  void SetMergeKind(TkxBarItemMergeKind V) { FMergeKind = V; }
  Integer MergeOrder() const { return FMergeOrder; }
  void SetMergeOrder(Integer V) { FMergeOrder = V < 0 ? 0 : V; }
  TShortCut ShortCut() const { return FShortCut; }
  void SetShortCut(TShortCut V) { FShortCut = V; }
  // The letters the keyboard's key tips give the item (empty: chosen from its shortcut or caption).
  const String& KeyTip() const { return FKeyTip; }
  void SetKeyTip(const String& V) { FKeyTip = V; }
  bool ShowCaption() const { return FShowCaption; }
  void SetShowCaption(bool V) { FShowCaption = V; }
  TkxBarItemAlign Align() const { return FAlign; }
  void SetAlign(TkxBarItemAlign V) { FAlign = V; }
  Integer Width() const { return FWidth; }
  void SetWidth(Integer V) {
    if (V >= 0) FWidth = V;
  }
  TkxBarPaintStyle PaintStyle() const { return FPaintStyle; }
  void SetPaintStyle(TkxBarPaintStyle V) { FPaintStyle = V; }
  bool IsPredefined() const { return FIsPredefined; }
  void SetIsPredefined(bool V) { FIsPredefined = V; }
  void SetEnabled(bool AValue) override;
  void SetVisible(TkxBarItemVisible AValue) override;

  // Customization. Supported actions: at run time reset, delete link, caption and group start; at design
  // time deleting, or every action but paint style and button group while a link of it is customized.
  TkxBarCustomizationActions GetSupportedActions() override;
  // To its only link, unless that link is the one selected last.
  void ExecuteCustomizationAction(TkxBarCustomizationAction AAction) override;
  // Without ADestruction only its links go (the item stays); otherwise, or without links, the item.
  bool CanDelete(bool ADestruction) override;
  void DeleteSelection(IkxBarSelectableItem*& AReference, bool ADestruction) override;
  bool IsComplex() override { return LinkCount() > 1; }
  // The link selection goes through: the manager's link selected last when it is one of this item's,
  // else the first link with a control.
  TkxBarItemLink* SelectionLink() const;
  TObject* GetSelectableParent() override;
  bool SelectParentComponent() override;
  // The next link after the selection link (wrapping) of another item.
  IkxBarSelectableItem* GetNextSelectableItem() override;
  // The manager's owner.
  void GetMasterObjects(TkxBarObjectList& AList) override;
  void SelectionChanged() override;
  void Invalidate() override;
  // The caption of a freshly added item.
  virtual String GetNewCaption();
  // Whether a link's paint style may be changed by the user: buttons only.
  virtual bool CanChangePaintStyle() { return false; }

  // Links.
  Integer LinkCount() const { return static_cast<Integer>(FLinks.size()); }
  TkxBarItemLink* Links(Integer AIndex) const;
  // True when the item shows in the current mode: its Visible and the customizing state agree.
  bool ActuallyVisible() const;
  virtual bool InternalActuallyVisible() const { return true; }
  virtual TkxBarItemLinks* GetItemLinks() { return nullptr; }
  // Whether the item may stand on a parent of this kind (false with an error text).
  enum TkxBarParentKind { pkBar, pkSubItemOrPopupMenu };
  virtual bool CanBePlacedOn(TkxBarParentKind AParentKind, String& AErrorText);
  bool CanMergeWith(TkxBarItem* AItem);
  virtual bool InternalCanMergeWith(TkxBarItem* /*AItem*/) { return false; }
  virtual bool IsShortCut(TShortCut AShortCut);
  virtual bool HasAccel(TkxBarItemLink* ALink);

  // The action: its values reach the item (with ACheckDefaults only those the item still has at their
  // defaults), later changes only those the item still shows as the action's.
  TBasicAction* Action() const;
  void SetAction(TBasicAction* AValue);
  class TkxBarItemActionLink* ActionLink() const {
    return FActionLink;
  }
  virtual TClass GetActionLinkClass() const;
  virtual void ActionChange(TObject* Sender, bool ACheckDefaults);
  bool CheckDefaults() const { return FCheckDefaults; }
  // The image index an action gives (the large one for large buttons).
  virtual Integer GetActionImageIndex() const { return FImageIndex; }
  virtual void SetActionImageIndex(Integer AValue) { SetImageIndex(AValue); }
  Integer HelpContext() const { return FHelpContext; }
  void SetHelpContext(Integer V) { FHelpContext = V; }
  // True while OnClick is the action's own routine (the action then runs through its link).
  bool IsOnClickTheActions() const;
  bool IsCaptionStored() const;
  bool IsEnabledStored() const;
  bool IsHelpContextStored() const;
  bool IsHintStored() const;
  bool IsImageIndexStored() const;
  bool IsShortCutStored() const;
  bool IsVisibleStored() const;
  bool IsOnClickStored() const;
  // Copies the item's values into a TCustomAction; anything else is refused.
  void AssignTo(TPersistent* Dest) override;

  // Clicking.
  std::function<void(TObject*)> OnClick;
  virtual void Click();
  virtual void DirectClick();
  virtual void DoClick();

  // Change propagation to the controls of the links (item controls come from their own unit).
  virtual void Update();

  // The stored layout.
  virtual String GetIniSection(const String& ABaseSection, TkxBarStoringKind AStoringKind);
  virtual void SaveToIni(TCustomIniFile* AIniFile, const String& ABaseSection,
                         TkxBarStoringKind AStoringKind);
  virtual void LoadFromIni(TCustomIniFile* AIniFile, const String& ABaseSection,
                           TkxBarStoringKind AStoringKind);
  virtual void LoadUsageData(TCustomIniFile* AIniFile, const String& ABaseSection);

  TComponent* GetParentComponent() const override;
  bool HasParent() const override { return FCategory >= 0; }
  void SetParentComponent(TComponent* AValue) override;

  // The item's row in the customization window's command list, drawn by the window's painter class
  // (kxBarCustomizationPainters.h): a button or sub item with the caption's '&' marks dropped.
  virtual void DrawCustomizingImage(TCanvas* ACanvas, const TRect& ARect, TOwnerDrawState AState);
  // The inside of an edit row's box: the window colour.
  virtual void DrawCustomizingImageContent(TCanvas* ACanvas, const TRect& ARect, TOwnerDrawState AState);
  // The image list of the item's image index: the manager's.
  virtual TCustomImageList* GetCurrentImages() const;
  // The image index refers to an image of the current list.
  bool CurImageIndexLinked() const;

 protected:
  void Loaded() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  String FKeyTip;
  friend class TkxBarItemLink;
  class TkxBarItemActionLink* FActionLink = nullptr;
  bool FCheckDefaults = false;
  Integer FHelpContext = 0;
  String FCaption;
  Integer FCategory = -1;
  String FDescription;
  String FHint;
  Integer FImageIndex = -1;
  Integer FLargeImageIndex = -1;
  bool FIsPredefined = false;
  TkxBarItemMergeKind FMergeKind = mkAdd;
  Integer FMergeOrder = 0;
  TShortCut FShortCut = 0;
  bool FShowCaption = false;
  TkxBarItemAlign FAlign = iaLeft;
  Integer FWidth = 0;
  TkxBarPaintStyle FPaintStyle = psStandard;
  std::vector<TkxBarItemLink*> FLinks;
};

// The link of an item to its action: the action's changes reach the item for the values the item still
// shows as the action's.
class TkxBarItemActionLink : public TActionLink {
  KX_CLASS(TkxBarItemActionLink, TActionLink)
 public:
  TkxBarItem* Client() const { return FClient; }
  bool IsCaptionLinked() override;
  bool IsCheckedLinked() override;
  bool IsEnabledLinked() override;
  bool IsHelpContextLinked() override;
  bool IsHintLinked() override;
  bool IsImageIndexLinked() override;
  bool IsShortCutLinked() override;
  bool IsVisibleLinked() override;
  bool IsOnExecuteLinked() override;
  void SetCaption(const String& Value) override;
  void SetChecked(bool Value) override;
  void SetEnabled(bool Value) override;
  void SetHelpContext(Integer Value) override;
  void SetHint(const String& Value) override;
  void SetImageIndex(Integer Value) override;
  void SetShortCut(TShortCut Value) override;
  void SetVisible(bool Value) override;
  void SetOnExecute(const TNotifyEvent& Value) override;

 protected:
  void AssignClient(TObject* AClient) override;

 private:
  TkxBarItem* FClient = nullptr;
};

class TkxBarLabel : public TkxBarItem {
  KX_CLASS(TkxBarLabel, TkxBarItem)
 public:
  void Create(TComponent* AOwner) override;
};

class TkxBarSeparator : public TkxBarLabel {
  KX_CLASS(TkxBarSeparator, TkxBarLabel)
 public:
  bool CanBePlacedOn(TkxBarParentKind AParentKind, String& AErrorText) override;
  TkxBarCustomizationActions GetSupportedActions() override;
  String GetNewCaption() override;
};

class TkxBarWinControl;
class TkxBarEditControl;
class TkxBarDropDownListBox;

class TkxBarWindowItem : public TkxBarItem {
  KX_CLASS(TkxBarWindowItem, TkxBarItem)
 public:
  const String& Text() const { return FText; }
  virtual void SetText(const String& AValue);
  std::function<void(TObject*)> OnChange;
  virtual void Change();

  // What the item's window controls report: the text typed so far, the focus coming and going, keys.
  std::function<void(TObject*)> OnCurChange;
  std::function<void(TObject*)> OnEnter;
  std::function<void(TObject*)> OnExit;
  std::function<void(TObject*, Word&, TShiftState)> OnKeyDown;
  std::function<void(TObject*, Word&, TShiftState)> OnKeyUp;
  std::function<void(TObject*, Char&)> OnKeyPress;
  virtual void CurChange();
  virtual void DoEnter();
  virtual void DoExit();
  virtual void KeyDown(Word& Key, TShiftState Shift);
  virtual void KeyPress(Char& Key);
  virtual void KeyUp(Word& Key, TShiftState Shift);
  // The text of the window control being edited, else Text.
  String CurText() const;
  // The window control of one of the item's links that has the focus, or none.
  TkxBarWinControl* FocusedWinControl() const;
  TkxBarItemLink* FocusedItemLink() const;
  bool EmptyWindow() const { return FEmptyWindow; }
  void SetEmptyWindow(bool AValue);

 protected:
  String FText;
  bool FEmptyWindow = false;
};

class TkxBarButtonLikeItem : public TkxBarItem {
  KX_CLASS(TkxBarButtonLikeItem, TkxBarItem)
 public:
  String GetIniSection(const String& ABaseSection, TkxBarStoringKind AStoringKind) override;
  void SaveToIni(TCustomIniFile* AIniFile, const String& ABaseSection,
                 TkxBarStoringKind AStoringKind) override;
  void LoadFromIni(TCustomIniFile* AIniFile, const String& ABaseSection,
                   TkxBarStoringKind AStoringKind) override;
  void LoadUsageData(TCustomIniFile* AIniFile, const String& ABaseSection) override;
};

class TkxBarButton : public TkxBarButtonLikeItem {
  KX_CLASS(TkxBarButton, TkxBarButtonLikeItem)
  KX_PUBLISHED(TkxBarButton)
 public:
  TkxBarButtonStyle ButtonStyle() const;
  void SetButtonStyle(TkxBarButtonStyle AValue);
  Integer GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(Integer AValue);
  bool Down() const { return FDown; }
  void SetDown(bool AValue);
  bool AllowAllUp() const { return FAllowAllUp; }
  void SetAllowAllUp(bool AValue);
  String GetIniSection(const String& ABaseSection, TkxBarStoringKind AStoringKind) override;
  void ActionChange(TObject* Sender, bool ACheckDefaults) override;
  void Click() override;
  bool IsDownStored() const;
  TkxBarCustomizationActions GetSupportedActions() override;
  String GetNewCaption() override;
  bool CanChangePaintStyle() override { return true; }

 private:
  bool FAllowAllUp = false;
  bool FDown = false;
  Integer FGroupIndex = 0;
  TkxBarButtonInternalStates FInternalStates;
};

class TkxBarLargeButton : public TkxBarButton {
  KX_CLASS(TkxBarLargeButton, TkxBarButton)
 public:
  void Create(TComponent* AOwner) override;
  bool SyncImageIndex() const { return FSyncImageIndex; }
  void SetSyncImageIndex(bool AValue);
  void SetImageIndex(Integer V) override;
  void SetLargeImageIndex(Integer V) override;
  Integer GetActionImageIndex() const override { return LargeImageIndex(); }
  void SetActionImageIndex(Integer AValue) override { SetLargeImageIndex(AValue); }
  TkxBarCustomizationActions GetSupportedActions() override;

 private:
  bool FSyncImageIndex = true;
  bool FInSyncImageIndex = false;
};

class TkxBarSubMenuBackButton : public TkxBarButton {
  KX_CLASS(TkxBarSubMenuBackButton, TkxBarButton)
};

class TkxCustomBarEdit : public TkxBarWindowItem {
  KX_CLASS(TkxCustomBarEdit, TkxBarWindowItem)
 public:
  void Create(TComponent* AOwner) override;
  // Its row: the caption and an edit box.
  void DrawCustomizingImage(TCanvas* ACanvas, const TRect& ARect, TOwnerDrawState AState) override;
};

class TkxBarEdit : public TkxCustomBarEdit {
  KX_CLASS(TkxBarEdit, TkxCustomBarEdit)
  KX_PUBLISHED(TkxBarEdit)
 public:
  Integer MaxLength() const { return FMaxLength; }
  // Below 0 gives 0 (no limit); the shown edit controls take the new limit.
  void SetMaxLength(Integer V);
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool AValue) { FReadOnly = AValue; }
  // Draws the text area of a control of the item while its window is not in use.
  virtual void DrawInterior(TkxBarEditControl* AControl, TgxCanvas* ACanvas, TkxBarItemLink* ALink,
                            const TRect& R);

 private:
  Integer FMaxLength = 0;
  bool FReadOnly = false;
};

class TCustomkxBarCombo : public TkxBarEdit {
  KX_CLASS(TCustomkxBarCombo, TkxBarEdit)
 public:
  std::function<void(TObject*, Word, TShiftState, bool&)> OnCheckKeyForDropDownWindow;
  std::function<void(TObject*)> OnCloseUp;
  std::function<void(TObject*)> OnDropDown;
  std::function<void(TObject*, HWND&)> OnGetDropDownWindow;
  bool ShowEditor() const { return !FEmptyWindow; }
  // The open state of the current link's combo control.
  bool DroppedDown() const;
  void SetDroppedDown(bool AValue);
  // Shows the drop-down window at the screen point (kept in the work area); CloseUp hides it.
  virtual void DropDown(Integer X, Integer Y);
  virtual void CloseUp();
  virtual void CheckDropDownPoint(Integer& X, Integer& Y);
  // The keys the open drop-down window takes: all but Tab, Return and Escape unless the event says.
  virtual bool CheckKeyForDropDownWindow(Word AKey, TShiftState AShift);
  virtual HWND GetDropDownWindow();
  virtual void InitDropDownWindow() {}
  virtual void AfterDropDown() {}
  // The combo control of the link being edited, else of the first shown link.
  class TCustomkxBarComboControl* CurrentComboControl() const;
  // Its row: the caption and an edit box with a combo button.
  void DrawCustomizingImage(TCanvas* ACanvas, const TRect& ARect, TOwnerDrawState AState) override;
};

class TkxBarCustomCombo : public TCustomkxBarCombo {
  KX_CLASS(TkxBarCustomCombo, TCustomkxBarCombo)
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;
  TStringList* Items() const { return FItems; }
  Integer ItemIndex() const { return FItemIndex; }
  void SetItemIndex(Integer AValue);
  void SetText(const String& AValue) override;
  // The first entry that starts with the whole text, else the one with the longest common prefix (the
  // earliest on ties); -1 without a shared first character or for an empty text. Letter case is ignored.
  Integer GetNearestItemIndex(const String& AText) const;

  // The drop-down list.
  Integer DropDownCount() const { return FDropDownCount; }
  void SetDropDownCount(Integer AValue) { FDropDownCount = AValue; }
  Integer DropDownWidth() const { return FDropDownWidth; }
  void SetDropDownWidth(Integer AValue) { FDropDownWidth = AValue; }
  Integer ItemHeight() const { return FItemHeight; }
  void SetItemHeight(Integer AValue) { FItemHeight = AValue; }
  // Made with the first need, freed with the item.
  TkxBarDropDownListBox* ListBox();
  TgxCanvas* Canvas() const { return FCanvas; }
  // The canvas the entries are drawn on for a while; gives the one before.
  TgxCanvas* SetDrawingCanvas(TgxCanvas* ACanvas) {
    TgxCanvas* R = FCanvas;
    FCanvas = ACanvas;
    return R;
  }
  void FreeListBox();
  std::function<void(TObject*, Integer, TRect, TOwnerDrawState)> OnDrawItem;
  std::function<void(TObject*, Integer, Integer&)> OnMeasureItem;
  virtual void DrawItem(Integer AIndex, const TRect& R, TOwnerDrawState AState);
  virtual void MeasureItem(Integer AIndex, Integer& AHeight);
  virtual Integer MeasureItemWidth(Integer AIndex);
  virtual Integer GetDropDownWidth();
  void DrawInterior(TkxBarEditControl* AControl, TgxCanvas* ACanvas, TkxBarItemLink* ALink,
                    const TRect& R) override;
  bool CheckKeyForDropDownWindow(Word AKey, TShiftState AShift) override;
  HWND GetDropDownWindow() override;
  void InitDropDownWindow() override;
  void AfterDropDown() override;
  void CloseUp() override;
  void DropDown(Integer X, Integer Y) override;
  void CurChange() override;

 private:
  void ItemsChanged();
  // The local index of the focused control follows the typed text.
  void FollowTypedText();
  TStringList* FItems = nullptr;
  Integer FItemIndex = -1;
  Integer FDropDownCount = 8;
  Integer FDropDownWidth = 0;
  Integer FItemHeight = 0;
  TkxBarDropDownListBox* FListBox = nullptr;
  TgxCanvas* FCanvas = nullptr;
  bool FInteriorIsDrawing = false;
};

class TkxBarCombo : public TkxBarCustomCombo {
  KX_CLASS(TkxBarCombo, TkxBarCustomCombo)
};

class TkxBarSubMenuControlItemLinks;

class TCustomkxBarSubItem : public TkxBarButtonLikeItem, public IkxBarLinksOwner, public IkxBarSubMenuOwner {
  KX_CLASS(TCustomkxBarSubItem, TkxBarButtonLikeItem)
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;
  TkxBarItemLinks* ItemLinks() const;
  TkxBarItemLinks* GetItemLinks() override;
  bool CanContainItem(TkxBarItem* AItem, String& AErrorText) override;
  TComponent* GetLinksOwnerComponent() override { return this; }
  TkxBarCustomizationActions GetSupportedActions() override;
  String GetIniSection(const String& ABaseSection, TkxBarStoringKind AStoringKind) override;
  void SaveToIni(TCustomIniFile* AIniFile, const String& ABaseSection,
                 TkxBarStoringKind AStoringKind) override;
  void LoadFromIni(TCustomIniFile* AIniFile, const String& ABaseSection,
                   TkxBarStoringKind AStoringKind) override;
  // The item's menu can be torn off into DetachingBar (an index of the manager's bars, -1: none; a bar
  // that is gone counts as none).
  bool Detachable() const { return FDetachable; }
  void SetDetachable(bool AValue) { FDetachable = AValue; }
  Integer DetachingBar() const;
  void SetDetachingBar(Integer AValue);
  TkxBar* DetachingBarObject() const;
  TNotifyEvent OnDetaching;
  virtual void DoDetaching() {
    if (OnDetaching) OnDetaching(this);
  }
  // The side bar of the item's menu: its width (never below 0) and its painting.
  Integer BarSize() const { return FBarSize; }
  void SetBarSize(Integer AValue) { FBarSize = AValue < 0 ? 0 : AValue; }
  std::function<void(TObject*, TgxCanvas*, const TRect&)> OnPaintBar;
  Integer GetBarSize() override { return FBarSize; }
  void DrawBar(TgxCanvas* ACanvas, const TRect& R) override {
    if (OnPaintBar) OnPaintBar(this, ACanvas, R);
  }
  // The item's menu is about to open (before it is filled and shown), and has closed.
  TNotifyEvent OnPopup, OnCloseUp;
  virtual void DoPopup() {
    if (OnPopup) OnPopup(this);
  }
  virtual void DoCloseUp() {
    if (OnCloseUp) OnCloseUp(this);
  }
  // The class of the menu window its control opens (a TkxBarSubMenuControl); none: that class itself.
  virtual TClass GetSubMenuControlClass() const { return nullptr; }

 private:
  TkxBarItemLinks* FItemLinks = nullptr;
  bool FDetachable = false;
  TkxBar* FDetachingBar = nullptr;
  Integer FBarSize = 0;
};

class TkxBarSubItem : public TCustomkxBarSubItem {
  KX_CLASS(TkxBarSubItem, TCustomkxBarSubItem)
 public:
  String GetNewCaption() override;
  bool InternalCanMergeWith(TkxBarItem* AItem) override;
  // The user may customize the item's menu while the manager customizes at run time.
  bool AllowCustomizing() const { return FAllowCustomizing; }
  void SetAllowCustomizing(bool AValue) { FAllowCustomizing = AValue; }

 private:
  bool FAllowCustomizing = true;
};

// A container link expanded in place: the container item, its own link, where that link stood and the
// links listed for it.
class TCustomkxBarContainerItem;
struct TkxBarContainerLinkData {
  TCustomkxBarContainerItem* FItem = nullptr;
  TkxBarItemLink* FItemLink = nullptr;
  Integer FItemIndex = 0;
  std::vector<TkxBarItemLink*> FExpandedItems;
};

class TCustomkxBarContainerItem : public TCustomkxBarSubItem {
  KX_CLASS(TCustomkxBarContainerItem, TCustomkxBarSubItem)
 public:
  // Lists the item's links into ALinks from AIndex on, recording them in AData; takes them away again.
  void AddListedItemLinks(TkxBarItemLinks* ALinks, TkxBarContainerLinkData& AData, Integer AIndex);
  void DeleteListedItemLinks(TkxBarContainerLinkData& AData);
  // The next listing starts from a cleared list.
  void NeedClearItemList() { FNeedClearItemList = true; }
  // The container's own link gives way to the listed links.
  virtual bool HideWhenRun() { return true; }

 protected:
  virtual void ClearItemList() { FNeedClearItemList = false; }
  virtual void PrepareListedItemLinks();
  virtual void PopulateListedItemLinks(TkxBarItemLinks*, TkxBarContainerLinkData&, Integer) {}
  TkxBarItemLink* AddListedItemLink(TkxBarItemLinks* ALinks, TkxBarContainerLinkData& AData,
                                    TkxBarItem* AItem, Integer AIndex);
  bool FIsListPopulation = false;
  bool FNeedClearItemList = false;
  Integer FItemsPopulationCount = 0;
};

class TkxBarListItem : public TCustomkxBarContainerItem {
  KX_CLASS(TkxBarListItem, TCustomkxBarContainerItem)
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;
  TStringList* Items() const { return FItems; }
  Integer ItemIndex() const { return FItemIndex; }
  void SetItemIndex(Integer V) { FItemIndex = V; }
  bool ShowNumbers() const { return FShowNumbers; }
  void SetShowNumbers(bool V) { FShowNumbers = V; }
  // "&" + the number + " " for the k-th entry that is no "-": "1" to "9", then "A", "B" ...; empty when
  // numbers are off.
  String GetDisplayNumber(Integer AIndex) const;
  Integer DataIndex() const;
  void SetDataIndex(Integer AValue);
  bool InternalActuallyVisible() const override;

 private:
  TStringList* FItems = nullptr;
  Integer FItemIndex = -1;
  bool FShowNumbers = true;
};

class TkxBarContainerItem : public TCustomkxBarContainerItem {
  KX_CLASS(TkxBarContainerItem, TCustomkxBarContainerItem)
 public:
  bool InternalCanMergeWith(TkxBarItem* AItem) override;

 protected:
  void PopulateListedItemLinks(TkxBarItemLinks* ALinks, TkxBarContainerLinkData& AData,
                               Integer AIndex) override;
};

// Items of other units, registered here so that the registry's order holds; their behaviour comes with
// their units.
class TkxBarQuickCustExtButton : public TkxBarButton {
  KX_CLASS(TkxBarQuickCustExtButton, TkxBarButton)
};
// A check entry of the quick-customization menu: each of its links stands for a toolbar link (kept in
// the link's Data) and shows or hides it.
class TkxBarQuickCustItem : public TkxBarButton {
  KX_CLASS(TkxBarQuickCustItem, TkxBarButton)
};
// "Add or Remove Buttons" of the quick-customization pop-up: its menu is filled as it opens and shows
// its entries with check marks.
class TkxBarQuickAccessItem : public TkxBarSubItem {
  KX_CLASS(TkxBarQuickAccessItem, TkxBarSubItem)
 public:
  TClass GetSubMenuControlClass() const override;
};
// The item standing for a maximized document's system menu, first on the main form's main menu.
class TSystemMenuSubItem : public TCustomkxBarSubItem {
  KX_CLASS(TSystemMenuSubItem, TCustomkxBarSubItem)
 public:
  HWND MDIChildHandle() const { return FMDIChildHandle; }
  void SetMDIChildHandle(HWND V) { FMDIChildHandle = V; }

 private:
  HWND FMDIChildHandle = nullptr;
};

// ---------------------------------------------------------------------------------------------------
// Item controls as links see them: the control of a shown link is made from the class the item-class
// registry gives its item's class (the item-control unit registers them); the link and its item tell it
// of changes.
class TkxBarItemControlBase : public TObject {
  KX_CLASS(TkxBarItemControlBase, TObject)
 public:
  virtual void Create(TkxBarItemLink* AItemLink) { FItemLink = AItemLink; }
  TkxBarItemLink* ItemLink() const { return FItemLink; }
  virtual void BeginGroupChanged() {}
  virtual void CaptionChanged() {}
  virtual void EnabledChanged() {}
  virtual void GlyphChanged() {}
  // Forgets the widths per view level (when asked) and always the cached glyph.
  virtual void ResetCachedValues(bool /*AResetViewInfo*/) {}
  virtual void PaintStyleChanged() {}
  virtual void VisibleChanged() {}
  virtual void WidthChanged() {}
  virtual void Repaint() {}

 private:
  TkxBarItemLink* FItemLink = nullptr;
};
