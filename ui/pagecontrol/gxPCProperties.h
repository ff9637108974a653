// The tab control's settings and tabs: the properties object with its tab collection, the new-tab
// pseudo-tab, custom buttons, tab slants and image-list wrappers. The properties decide the selected tab,
// ask their owner before it changes and tell it how much every change must be recomputed.
//
// The properties know their control only through IgxTabControl (asked of the owner) and the hooks the
// control fills in.
#pragma once

#include <functional>

#include "platform/forms/Controls.h"
#include "platform/forms/ImgList.h"
#include "platform/runtime/Collections.h"
#include "platform/runtime/Strings.h"
#include "ui/foundation/gxClasses.h"
#include "ui/foundation/kxCoreClasses.h"
#include "ui/pagecontrol/gxPCTabControl.h"

// Of the classes named here, TgxCustomTabControlProperties is defined last in this header. Inline
// bodies in the classes above it can therefore only store, compare or return a pointer to it; one
// that calls its members would not compile there and has to go into the source file.
class TgxTab;
class TgxTabs;
class TgxTabViewInfo;
class TgxPCCustomButtons;
class TgxPCCustomButtonViewInfo;
class TgxCustomTabControlProperties;
class TgxBitmap;

// A point of two 16-bit values.
struct TSmallPoint {
  // In the properties' FTabSize, x is the tab width and y the tab height.
  SmallInt x = 0;
  SmallInt y = 0;
};


// ---------------------------------------------------------------------------------------------------
// Image lists: a normal and a hot list, drawn turned by the tabs' text rotation.

class TgxPCImageList : public TObject {
  KX_CLASS(TgxPCImageList, TObject)
 public:
  virtual void Create(TgxCustomTabControlProperties* AProperties);
  void Destroy() override;

  // EkxException "TgxPCImageList.Draw: ..." without a list or for an index outside it.
  void Draw(TCanvas* ACanvas, Integer X, Integer Y, Integer AIndex, TColor ABackgroundColor,
            bool AIsBackgroundColorSpecified, bool AEnabled, bool AHot);
  // AHot picks between the two lists. Either may be unassigned, so IsImagesAssigned() does not
  // settle what a given AHot yields.
  TCustomImageList* GetImages(bool AHot) const;
  TSize GetBaseImageSize() const;
  TSize GetRotatedImageSize() const;
  // One list is enough for True. With just a hot list assigned this is True while BaseImages() is
  // still null, so test the pointer itself before using it.
  bool IsImagesAssigned() const { return FBaseImages || FBaseHotImages; }

  TCustomImageList* BaseImages() const { return FBaseImages; }
  void SetBaseImages(TCustomImageList* Value);
  TCustomImageList* BaseHotImages() const { return FBaseHotImages; }
  void SetBaseHotImages(TCustomImageList* Value);
  TgxRotationAngle ImageRotationAngle() const { return FImageRotationAngle; }
  // A plain store that does not call Change(), so OnChange stays silent. Whoever turns the images
  // has to get the layout recomputed by other means.
  void SetImageRotationAngle(TgxRotationAngle Value) { FImageRotationAngle = Value; }
  TNotifyEvent OnChange;

 protected:
  void Change();

 private:
  // A change link is registered with one image list at a time, so the hot and the normal list each
  // need their own.
  TChangeLink* FBaseHotImageChangeLink = nullptr;
  TCustomImageList* FBaseHotImages = nullptr;
  TChangeLink* FBaseImageChangeLink = nullptr;
  TCustomImageList* FBaseImages = nullptr;
  TgxFreeNotificator* FFreeNotificator = nullptr;
  TgxRotationAngle FImageRotationAngle = ra0;
  TgxCustomTabControlProperties* FProperties = nullptr;
};

// ---------------------------------------------------------------------------------------------------
// Tab slants of the slanted painters.

class TgxTabSlants : public TPersistent {
  KX_CLASS(TgxTabSlants, TPersistent)
  KX_PUBLISHED(TgxTabSlants)
 public:
  virtual void Create(TPersistent* AOwner);
  void Assign(TPersistent* Source) override;

  TgxTabSlantKind Kind() const { return FKind; }
  void SetKind(TgxTabSlantKind Value);
  TgxTabSlantPositions Positions() const { return FPositions; }
  void SetPositions(const TgxTabSlantPositions& Value);
  // The properties' TabSlantsChangedHandler has the signature for this event and answers with
  // Changed(pctHard).
  TNotifyEvent OnChange;

 protected:
  TPersistent* GetOwner() const override { return FOwner; }
  void Changed();

 private:
  TgxTabSlantKind FKind = skSlant;
  TPersistent* FOwner = nullptr;
  // A set of sides. Together with the skSlant default, a new object slants the left side alone.
  TgxTabSlantPositions FPositions{spLeft};
};

// ---------------------------------------------------------------------------------------------------
// Custom buttons

class TgxPCButton;
using TgxPCButtonCanShowEvent = std::function<void(TgxPCButton* AButton, Integer ATabIndex, bool& ACanShow)>;

// One button of the custom button collection. It keeps two image indexes, one for the header and
// one for the tabs, because the two places draw from different image lists; changing Position
// therefore does not overwrite the index meant for the other place.
class TgxPCButton : public TCollectionItem {
  KX_CLASS(TgxPCButton, TCollectionItem)
  KX_PUBLISHED(TgxPCButton)
 public:
  void Create(TCollection* Collection) override;
  void Assign(TPersistent* Source) override;

  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  Integer HeaderImageIndex() const { return FHeaderImageIndex; }
  void SetHeaderImageIndex(Integer Value);
  const String& Hint() const { return FHint; }
  void SetHint(const String& Value);
  TgxPCButtonPosition Position() const { return FPosition; }
  void SetPosition(TgxPCButtonPosition Value);
  Integer TabImageIndex() const { return FTabImageIndex; }
  void SetTabImageIndex(Integer Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  // ACanShow starts True.
  bool CanShow(Integer ATabIndex);
  // The handler answers through ACanShow, which it gets by reference. A handler that leaves it
  // untouched lets the button show, since it comes in as True.
  TgxPCButtonCanShowEvent OnCanShow;
  TNotifyEvent OnClick;

 private:
  bool FEnabled = true;
  // By the image list convention -1 stands for no image, so a new button has none in the header
  // until an index is set; FTabImageIndex starts the same way.
  Integer FHeaderImageIndex = -1;
  String FHint;
  TgxPCButtonPosition FPosition = pcbpHeader;
  Integer FTabImageIndex = -1;
  bool FVisible = true;
};

// Add and Items cast without a check. The collection must therefore be created with TgxPCButton or
// a descendant as its item class, or the returned pointers would have the wrong type.
class TgxPCButtons : public TOwnedCollection {
  KX_CLASS(TgxPCButtons, TOwnedCollection)
 public:
  TgxPCButton* Add() { return static_cast<TgxPCButton*>(TCollection::Add()); }
  TgxPCButton* Items(Integer AIndex) const { return static_cast<TgxPCButton*>(GetItem(AIndex)); }

 protected:
  // The collection calls this with the item that changed, or with null when the change concerns
  // the whole collection, as after adding or removing an item. An implementation must not
  // dereference Item untested.
  void Update(TCollectionItem* Item) override;
};

// Groups the custom buttons with the images they use. The header and the tabs each have their own
// TgxPCImageList wrapper, and HeaderImageList and TabImageList are shortcuts to the normal list
// inside them. FButtons and both wrappers are null until they are created, and the inline
// accessors that reach through them do not test for that.
class TgxPCCustomButtons : public TgxOwnedPersistent {
  KX_CLASS(TgxPCCustomButtons, TgxOwnedPersistent)
  KX_PUBLISHED(TgxPCCustomButtons)
 public:
  void Create(TPersistent* AOwner) override;
  void Destroy() override;

  virtual void Changed();
  TgxPCButtons* Buttons() const { return FButtons; }
  // Copies the contents into the existing collection. The pointer returned by Buttons() stays the
  // same, and Value is not taken over, so it remains the caller's to free.
  void SetButtons(TgxPCButtons* Value) { FButtons->Assign(Value); }
  TgxPCImageList* HeaderImages() const { return FHeaderImages; }
  TgxPCImageList* TabImages() const { return FTabImages; }
  TCustomImageList* HeaderImageList() const { return FHeaderImages->BaseImages(); }
  // Sets the normal list only. A hot list for the header buttons has to be set on HeaderImages()
  // directly.
  void SetHeaderImageList(TCustomImageList* Value) { FHeaderImages->SetBaseImages(Value); }
  TCustomImageList* TabImageList() const { return FTabImages->BaseImages(); }
  void SetTabImageList(TCustomImageList* Value) { FTabImages->SetBaseImages(Value); }
  TgxPCButtonMode Mode() const { return FMode; }
  void SetMode(TgxPCButtonMode Value);
  TgxCustomTabControlProperties* Properties() const { return FProperties; }

 protected:
  virtual TgxPCButtons* CreateButtons();
  void DoAssign(TgxOwnedPersistent* Source) override;

 private:
  void ImagesChanged(TObject* Sender);

  TgxPCButtons* FButtons = nullptr;
  TgxPCImageList* FHeaderImages = nullptr;
  TgxPCButtonMode FMode = cbmNone;
  TgxCustomTabControlProperties* FProperties = nullptr;
  TgxPCImageList* FTabImages = nullptr;
};

// ---------------------------------------------------------------------------------------------------
// Tabs

struct TgxPCTabsChangedEventArgs {
  TgxTab* Tab = nullptr; // nil: the whole collection
  // With tpcNotSpecified a handler cannot tell which property changed and has to assume that any
  // of them did.
  TgxPCTabPropertyChanged PropertyChanged = tpcNotSpecified;
};

// One tab of the collection. It stores no index: Index() works it out through the virtual
// GetIndex, so a number kept by a caller can go stale after an Insert, Delete or Move, while the
// tab pointer still names the same tab.
class TgxTab : public TPersistent {
  KX_CLASS(TgxTab, TPersistent)
 public:
  virtual void Create(TgxTabs* ATabs);
  void Destroy() override;

  virtual TClass GetViewInfoClass();
  // Tells the new-tab pseudo-tab from a real one without a cast. Code that is handed a TgxTab and
  // wants to use its index in the collection should ask this first.
  virtual bool IsNewButton() { return false; }

  bool AllowCloseButton() const { return FAllowCloseButton; }
  void SetAllowCloseButton(bool Value);
  const String& Caption() const { return FCaption; }
  void SetCaption(const String& Value);
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  TObject* Data() const { return FObject; }
  // Stores the pointer without calling Changed, so the collection's changed handlers do not hear
  // of a new object.
  void SetData(TObject* Value) { FObject = Value; }
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  bool Highlighted() const { return FHighlighted; }
  void SetHighlighted(bool Value);
  // The effective image index (through the properties' GetImageIndex).
  Integer ImageIndex();
  // The value as it was set. ImageIndex() can differ from it, because that one asks the
  // properties' virtual GetImageIndex.
  Integer StoredImageIndex() const { return FImageIndex; }
  void SetImageIndex(Integer Value);
  Integer Index() { return GetIndex(); }
  bool Selected() const { return FSelected; }
  void SetSelected(bool Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  TgxTabs* Tabs() const { return FTabs; }
  // Has no inline body because TgxTabs is still an incomplete type at this point.
  TgxCustomTabControlProperties* Properties() const;
  TgxEventHandlerCollection* DestroyHandlers() const { return FDestroyHandlers; }

  // From the layout; -1, the empty rectangle or False while the tab has no view info.
  TgxTabViewInfo* GetViewInfo() const { return FViewInfo; }
  // A position in the layout, meant for TgxTabs::VisibleTabs. It must not be passed to
  // TgxTabs::Tabs, which takes the index in the collection.
  Integer VisibleIndex();
  TRect VisibleRect();
  TRect FullRect();
  bool HotTrack();
  bool IsMainTab();
  bool Pressed();
  bool Tracking();
  bool RealVisible();
  Integer VisibleRow();

 protected:
  friend class TgxTabs;
  void AssignTo(TPersistent* Dest) override;
  TPersistent* GetOwner() const override;
  virtual void DoDestroy();
  virtual Integer GetIndex();
  // Names the property that changed, so that handlers can limit their work to what it affects.
  void Changed(TgxPCTabPropertyChanged APropertyChanged);

  bool FAllowCloseButton = true;
  String FCaption;
  TColor FColor = clDefault;
  TgxEventHandlerCollection* FDestroyHandlers = nullptr;
  bool FEnabled = true;
  // Starts at 0, the first image, whereas the image indexes of a custom button start at -1.
  Integer FImageIndex = 0;
  TObject* FObject = nullptr;
  bool FSelected = false;
  bool FHighlighted = false;
  TgxTabs* FTabs = nullptr;
  bool FVisible = true;
  // The tab's view info while the layout has one (set and cleared by the view info).
  friend class TgxTabViewInfo;
  // A plain pointer that does not keep the view info alive. It has to be null again before the
  // view info is freed, or the layout queries such as VisibleRect and Pressed would read freed
  // memory.
  TgxTabViewInfo* FViewInfo = nullptr;
};

// The new-tab pseudo-tab: owned by the collection outside its items, invisible until NewButtonMode is
// nbmTab.
class TgxPCNewButton : public TgxTab {
  KX_CLASS(TgxPCNewButton, TgxTab)
 public:
  void Create(TgxTabs* ATabs) override;
  TClass GetViewInfoClass() override;
  bool IsNewButton() override { return true; }
  Integer Width() const { return FWidth; }
  void SetWidth(Integer Value);

 protected:
  // Left empty so that nothing TgxTab does at this step runs for a tab that is not among the
  // collection's items.
  void DoDestroy() override {}
  // Differs from every real index, which start at 0, and also from -1, the stored tab index when
  // none is selected. If this returned -1, comparing Index() with TabIndex() would take the new
  // button for the selected tab whenever there is no selection.
  Integer GetIndex() override { return -2; }

 private:
  Integer FWidth = 0;
};

// The tabs seen as a string list, so that code written for TStrings can read and edit them. Each
// entry is a full TgxTab kept in FTabItems, which carries much more than the string and object
// TStrings knows of; overrides must take care not to lose the rest.
class TgxTabs : public TStrings {
  KX_CLASS(TgxTabs, TStrings)
 public:
  virtual void Create(TgxCustomTabControlProperties* AProperties);
  void Destroy() override;

  void Insert(Integer Index, const String& S) override;
  void Delete(Integer Index) override;
  void Clear() override;
  // The inherited Move deletes the entry and inserts it again with just its string and object. For
  // a tab that would lose its colour, image index and flags, so moving needs its own
  // implementation.
  void Move(Integer CurIndex, Integer NewIndex) override;
  String Get(Integer Index) override;
  Integer GetCount() override;
  TObject* GetObject(Integer Index) override;
  // The inherited Put also works by deleting and inserting, which would replace the tab object and
  // leave pointers to the old one dangling.
  void Put(Integer Index, const String& S) override;
  void PutObject(Integer Index, TObject* AObject) override;

  virtual TClass GetViewInfoClass();
  // FNewButton is typed as TgxPCNewButton, so an override has to return that class or a descendant
  // of it.
  virtual TClass GetNewButtonClass();

  // Calls the changed handlers, while the properties can take changes.
  void Changed(TgxTab* ATab, TgxPCTabPropertyChanged APropertyChanged);
  // Takes the tab out of the list without freeing it.
  void RemoveTab(TgxTab* ATab);

  TgxTab* Tabs(Integer AIndex) const;
  Integer IndexOfTab(const TgxTab* ATab) const;
  // The tab shown at a visible index (from the layout); nil without one.
  TgxTab* VisibleTabs(Integer AVisibleIndex);
  Integer VisibleTabsCount();
  TgxPCNewButton* NewButton() const { return FNewButton; }
  TgxEventHandlerCollection* ChangedHandlers() const { return FChangedHandlers; }
  TgxEventHandlerCollection* DestroyHandlers() const { return FDestroyHandlers; }
  TgxCustomTabControlProperties* Properties() const { return FProperties; }
  bool IsTabsCleaning() const { return FIsTabsCleaning; }

 protected:
  // TStrings calls this with True for the outermost BeginUpdate and with False for the EndUpdate
  // that matches it. Nested pairs in between do not reach it.
  void SetUpdateState(bool Updating) override;
  virtual void CreateNewButton();
  virtual void DestroyNewButton();

 private:
  TgxEventHandlerCollection* FChangedHandlers = nullptr;
  TgxEventHandlerCollection* FDestroyHandlers = nullptr;
  bool FIsTabsCleaning = false;
  TgxPCNewButton* FNewButton = nullptr;
  TgxCustomTabControlProperties* FProperties = nullptr;
  // Order in this list is the tabs' index order. The new-tab button is held apart in FNewButton,
  // so code that walks this list does not meet it.
  TgxObjectList* FTabItems = nullptr;
};

// ---------------------------------------------------------------------------------------------------
// The properties

class TgxCustomTabControlProperties : public TgxOwnedPersistent {
  KX_CLASS(TgxCustomTabControlProperties, TgxOwnedPersistent)
  KX_PUBLISHED(TgxCustomTabControlProperties)
 public:
  void Create(TPersistent* AOwner) override;
  void Destroy() override;

  // Locks nest by counting. Each call needs exactly one EndUpdate or CancelUpdate; a missing one
  // leaves the count above 0 for good.
  void BeginUpdate() { ++FUpdateLockCount; }
  void EndUpdate();
  // Releases one lock without reporting a change. After two BeginUpdate calls the count is 2 and
  // this leaves 1, so an outer lock stays in force. Calling it without a BeginUpdate would take
  // the count to -1.
  void CancelUpdate() { --FUpdateLockCount; }
  bool IsUpdateLocked();
  bool IsDesigning();
  bool IsDestroying();
  bool IsLoading();
  // Null when the owner is not a tab control, so test the result before using it.
  IgxTabControl* GetTabControl() const { return FTabControl; }
  TgxCustomTabControlViewInfo* GetViewInfo();
  virtual bool CanProcessChanged();
  // The common report for changed settings. AType tells how much has to be recomputed, so a new
  // setter must pick the type that covers all it affects; too weak a type would leave a stale
  // layout.
  void Changed(TgxCustomTabControlPropertiesChangedType AType);
  void SetModified();

  // The painter style: Style when set, else the factory's style for the look-and-feel, else its default.
  TgxPCStyleID GetRealStyle(TgxLookAndFeel* ALookAndFeel);
  TgxPCNavigatorButtons GetNavigatorButtons(bool AllTabsFit);

  // ATab must not be null. The base answer is the tab's own flag alone and does not look at
  // CloseButtonMode.
  virtual bool CanCloseButtonShow(TgxTab* ATab) { return ATab->AllowCloseButton(); }
  virtual void CloseActiveTab();
  virtual void CloseTab(Integer AIndex);
  // A click on a close button takes the same path as CloseTab. Override this to change what the
  // button does while CloseTab keeps its meaning for other callers.
  virtual void DoCloseButtonClick(Integer AIndex) { CloseTab(AIndex); }
  virtual void MoveTab(Integer ACurrentIndex, Integer ANewIndex);
  virtual Integer GetImageIndex(TgxTab* ATab);
  virtual String GetTabHint(TgxTab* ATab);
  virtual String GetButtonHint(TgxPCCustomButtonViewInfo* AButtonViewInfo);
  virtual bool TabIndexTabMustBeVisible() { return false; }
  // Takes a visible index, as do DoDrawTabEx and DoCustomDraw, while CloseTab takes a plain
  // AIndex. Convert through Tabs()->VisibleTabs before reaching for the tab.
  virtual void DoTabClick(Integer ATabVisibleIndex, TShiftState AShift);
  virtual void DoDrawTabEx(Integer ATabVisibleIndex, TFont* AFont);
  virtual void DoPrepareTabCanvasFont(TgxTab* ATab, TCanvas* ACanvas);
  virtual bool DoPaintDragImage(TgxBitmap* AImage);
  bool DoCustomDraw(Integer ATabVisibleIndex);
  void NewButtonClick();
  void ImageListChange(TObject* Sender);

  // Published properties.
  bool ActivateFocusedTab() const { return FActivateFocusedTab; }
  void SetActivateFocusedTab(bool Value);
  bool AllowDisabledTabAccess() const { return FAllowDisabledTabAccess; }
  void SetAllowDisabledTabAccess(bool Value);
  bool AllowTabDragDrop() const { return FAllowTabDragDrop; }
  // Stored without a call to Changed, so setting it triggers no recomputation.
  // CloseTabWithMiddleClick, MultiSelect, ShowButtonHints and ShowTabHints work the same way.
  void SetAllowTabDragDrop(bool Value) { FAllowTabDragDrop = Value; }
  TgxPCButtonMode CloseButtonMode() const { return FCloseButtonMode; }
  void SetCloseButtonMode(TgxPCButtonMode Value);
  bool CloseTabWithMiddleClick() const { return FCloseTabWithMiddleClick; }
  void SetCloseTabWithMiddleClick(bool Value) { FCloseTabWithMiddleClick = Value; }
  TgxPCCustomButtons* CustomButtons() const { return FCustomButtons; }
  // Copies the settings into the object held here; Value stays with the caller. DragImage, Tabs
  // and TabSlants are set by Assign in the same way.
  void SetCustomButtons(TgxPCCustomButtons* Value) { FCustomButtons->Assign(Value); }
  TBitmap* DragImage() const { return FDragImage; }
  void SetDragImage(TBitmap* Value) { FDragImage->Assign(Value); }
  bool HideTabs() const { return FHideTabs; }
  void SetHideTabs(bool Value);
  TCustomImageList* HotImages() const { return FImages->BaseHotImages(); }
  // The hot and the normal list share the one wrapper FImages, which must exist before any of
  // these image accessors is called.
  void SetHotImages(TCustomImageList* Value) { FImages->SetBaseHotImages(Value); }
  bool HotTrack() const { return FHotTrack; }
  void SetHotTrack(bool Value);
  Integer ImageBorder() const { return FImageBorder; }
  void SetImageBorder(Integer Value);
  TCustomImageList* Images() const { return FImages->BaseImages(); }
  void SetImages(TCustomImageList* Value) { FImages->SetBaseImages(Value); }
  bool IsTabsContainer() const { return FIsTabsContainer; }
  void SetIsTabsContainer(bool Value);
  bool MultiLine() const { return FMultiLine; }
  void SetMultiLine(bool Value);
  bool MultiSelect() const { return FMultiSelect; }
  void SetMultiSelect(bool Value) { FMultiSelect = Value; }
  TgxPCNavigatorPosition NavigatorPosition() const { return FNavigatorPosition; }
  void SetNavigatorPosition(TgxPCNavigatorPosition Value);
  // No field of this class holds the mode. It goes with the visibility of the collection's new-tab
  // button, so changing that button directly can affect what is read here.
  TgxPCNewButtonMode NewButtonMode() const;
  void SetNewButtonMode(TgxPCNewButtonMode Value);
  TgxPCOptions Options() const { return FOptions; }
  void SetOptions(const TgxPCOptions& Value);
  bool OwnerDraw() const { return FOwnerDraw; }
  void SetOwnerDraw(bool Value);
  bool RaggedRight() const { return FRaggedRight; }
  void SetRaggedRight(bool Value);
  bool Rotate() const { return FRotate; }
  void SetRotate(bool Value);
  Integer RotatedTabsMaxWidth() const { return FRotatedTabsMaxWidth; }
  void SetRotatedTabsMaxWidth(Integer Value);
  bool ScrollOpposite() const { return FScrollOpposite; }
  void SetScrollOpposite(bool Value);
  bool ShowButtonHints() const { return FShowButtonHints; }
  void SetShowButtonHints(bool Value) { FShowButtonHints = Value; }
  bool ShowFrame() const { return FShowFrame; }
  void SetShowFrame(bool Value);
  bool ShowTabHints() const { return FShowTabHints; }
  void SetShowTabHints(bool Value) { FShowTabHints = Value; }
  TgxPCStyleID Style() const { return FStyle; }
  void SetStyle(TgxPCStyleID Value);
  TAlignment TabCaptionAlignment() const { return FTabCaptionAlignment; }
  void SetTabCaptionAlignment(TAlignment Value);
  SmallInt TabHeight() const { return FTabSize.y; }
  void SetTabHeight(SmallInt Value);
  // Reads through the virtual GetTabIndex, so a descendant may take the index from somewhere other
  // than FTabIndex.
  Integer TabIndex() { return GetTabIndex(); }
  void SetTabIndex(Integer Value);
  // The stored index becomes -1 without any check or event (the control re-applies a filed index).
  void ResetTabIndex() { FTabIndex = -1; }
  TgxTabPosition TabPosition() const { return FTabPosition; }
  void SetTabPosition(TgxTabPosition Value);
  TgxTabs* Tabs() const { return FTabs; }
  void SetTabs(TgxTabs* Value) { FTabs->Assign(Value); }
  bool TabsScroll() const { return FTabsScroll; }
  void SetTabsScroll(bool Value);
  TgxTabSlants* TabSlants() const { return FTabSlants; }
  void SetTabSlants(TgxTabSlants* Value) { FTabSlants->Assign(Value); }
  SmallInt TabWidth() const { return FTabSize.x; }
  void SetTabWidth(SmallInt Value);
  // Reaches through FTabs, which is null until the collection has been created.
  TgxPCNewButton* NewButton() const { return FTabs->NewButton(); }
  TgxPCImageList* ImagesWrapper() const { return FImages; }
  TCustomImageList* HeaderButtonImages() const;
  TCustomImageList* TabButtonImages() const;

  // Hooks the control fills in.
  TNotifyEvent OnChange;
  TgxPCChangedEvent OnChanged;
  TgxPCChangingEvent OnChanging;
  TNotifyEvent OnStyleChanged;
  TgxPCCanCloseEvent OnCanClose;
  TgxPCCloseEvent OnClose;
  TgxPCDrawTabEvent OnDrawTab;
  TgxPCDrawTabExEvent OnDrawTabEx;
  TgxPCGetImageIndexEvent OnGetImageIndex;
  TgxPCGetTabHintEvent OnGetTabHint;
  TgxPCNewTabButtonClickEvent OnNewTabButtonClick;
  TgxPCNewTabCreateEvent OnNewTabCreate;
  TgxPCPaintDragImageEvent OnPaintDragImage;
  TgxPCPrepareTabCanvasFontEvent OnPrepareTabCanvasFont;
  TgxPCTabClickEvent OnTabClick;

 protected:
  void DoAssign(TgxOwnedPersistent* Source) override;
  virtual bool DoCanChange(Integer ANewTabIndex);
  virtual void DoChanged(TgxCustomTabControlPropertiesChangedType AType);
  // The step that stores a new index, and the place for a descendant to react to it. ResetTabIndex
  // writes FTabIndex directly and so does not pass through here.
  virtual void DoSetTabIndex(Integer Value) { FTabIndex = Value; }
  virtual Integer GetTabIndex() { return FTabIndex; }
  virtual TgxPCCustomButtons* CreateCustomButtons();
  virtual Integer CreateNewTab();
  virtual bool DoCanClose(Integer AIndex);
  virtual void DoClose(Integer AIndex);
  virtual void DoCloseTab(Integer AIndex);
  // Both results go back by reference: the handler may rewrite the text in AHint and clear
  // ACanShow to suppress the hint.
  virtual void DoGetTabHint(TgxTab* ATab, String& AHint, bool& ACanShow);
  virtual bool DoNewTabButtonClick();
  virtual void DoNewTabCreate(Integer AIndex);
  virtual String InternalGetTabHint(TgxTab* ATab, bool& ACanShow);
  virtual void DoChange();
  bool CanChange(Integer ANewTabIndex);
  void DoStyleChanged();

 private:
  friend class TgxTabs;
  void TabSlantsChangedHandler(TObject*) { Changed(pctHard); }
  // Stores the value and reports AType when it changed.
  template <class T>
  void SetAndReport(T& AField, const T& AValue, TgxCustomTabControlPropertiesChangedType AType) {
    // An unchanged value causes no recomputation, and a handler that sets the same value again
    // ends here instead of looping. With FImageBorder at 0, setting 4 stores and reports it;
    // setting 4 once more returns at once. T is deduced from both arguments, so field and value
    // must have the same type: an Integer value for the SmallInt FTabSize.x would not compile.
    if (AField == AValue) return;
    // Stored before the report, so that code run from Changed already reads the new value.
    AField = AValue;
    Changed(AType);
  }

  bool FActivateFocusedTab = true;
  bool FAllowDisabledTabAccess = false;
  bool FAllowTabDragDrop = false;
  TgxPCButtonMode FCloseButtonMode = cbmNone;
  bool FCloseTabWithMiddleClick = false;
  TgxPCCustomButtons* FCustomButtons = nullptr;
  TBitmap* FDragImage = nullptr;
  bool FHideTabs = false;
  bool FHotTrack = false;
  bool FIsTabsContainer = false;
  TgxPCImageList* FImages = nullptr;
  Integer FImageBorder = 0;
  bool FMultiLine = false;
  bool FMultiSelect = false;
  TgxPCNavigatorPosition FNavigatorPosition = npRightTop;
  TgxPCOptions FOptions;
  bool FOwnerDraw = false;
  bool FRaggedRight = false;
  bool FRotate = false;
  Integer FRotatedTabsMaxWidth = 0;
  bool FScrollOpposite = false;
  bool FShowFrame = false;
  bool FShowButtonHints = false;
  bool FShowTabHints = false;
  TgxPCStyleID FStyle = gxPCDefaultStyleID;
  TAlignment FTabCaptionAlignment = taCenter;
  bool FTabChanging = false;
  // -1 stands for no selected tab, so code that uses it as an index has to check for it first.
  Integer FTabIndex = -1;
  TgxTabPosition FTabPosition = tpTop;
  TgxTabs* FTabs = nullptr;
  bool FTabsScroll = true;
  TSmallPoint FTabSize{};
  TgxTabSlants* FTabSlants = nullptr;
  // A count instead of a flag, so that an inner BeginUpdate and EndUpdate pair does not lift the
  // lock of an outer one.
  Integer FUpdateLockCount = 0;
  // The owner as the component-state and tab-control interfaces (null where it is not one).
  IgxControlComponentState* FOwnerState = nullptr;
  IgxTabControl* FTabControl = nullptr;
};
