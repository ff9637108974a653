// The bar manager class: its options, collections, images, the MDI and merge state and what it tells bars.
// Reached through ui/bars/kxBar.h.
#pragma once

#include "ui/bars/kxBarBase.h"

// ---------------------------------------------------------------------------------------------------
// The manager

class TkxBarManagerMDIStateHelper;
class TkxBarPopupMenuLinks;
class TkxBarCustomPopupMenu;

class TkxBarDragInfo;

class TkxBarManager : public TgxCustomComponent, public IkxSystemInfoListener {
  KX_CLASS(TkxBarManager, TgxCustomComponent)
  KX_PUBLISHED(TkxBarManager)
 public:
  // Raises EkxException when the owner is no windowed control or already has a manager; an owner of none
  // is replaced by the application's main form.
  void Create(TComponent* AOwner) override;
  void Destroy() override;

  void BeginUpdate();
  void EndUpdate(bool AForceUpdate = true);
  void CancelUpdate();
  bool IsUpdateLocked() const { return FLockUpdateCount > 0; }
  // How many outermost unlocks rebuilt the bars (one per outermost EndUpdate that had changes).
  Integer RebuildCount() const { return FRebuildCount; }
  bool IsLoading() const;
  bool IsDestroying() const;
  bool IsDesigning() const;
  bool IsCustomizing() const { return FIsCustomizing || IsDesigning(); }
  // Switches customization mode; the customization window (kxBarCustomizingForm.h) opens and closes
  // with it.
  void Customizing(bool AValue);
  TkxBarInternalStates& InternalState() { return FInternalState; }

  // Items and groups.
  Integer ItemCount() const;
  TkxBarItem* Items(Integer AIndex) const;
  TkxBarItem* GetItemByName(const String& AName) const;
  void GetAllItemsByCategory(Integer ACategory, std::vector<TkxBarItem*>& AList) const;
  // The items of a category the user may customize: all at design time, else only those actually visible.
  void GetItemsByCategory(Integer ACategory, std::vector<TkxBarItem*>& AList) const;
  TkxBarItem* AddItem(TClass AItemClass);
  void MoveItem(Integer ACurIndex, Integer ANewIndex);
  String GetUniqueItemName(TClass AItemClass) const;
  Integer GroupCount() const { return FGroups ? FGroups->Count() : 0; }
  TkxBarGroup* Groups(Integer AIndex) const;
  TkxBarGroup* CreateGroup();
  void AddGroup(TkxBarGroup* AGroup);
  void RemoveGroup(TkxBarGroup* AGroup);
  TgxComponentList* ItemList() const { return FItems; }
  // The groups in their order; its change handler hears each group added, removed or moved.
  TgxComponentList* GroupList() const { return FGroups; }

  TkxBarManagerCategories* Categories() const { return FCategories; }
  TkxBarItemVisible GetCategoryItemsVisible(Integer AIndex);
  bool GetCategoryVisible(Integer AIndex);
  void SetCategoryItemsVisible(Integer AIndex, TkxBarItemVisible AValue);
  void SetCategoryVisible(Integer AIndex, bool AValue);

  TkxBars* Bars() const { return FBars; }
  TkxBar* MainMenuBar() const { return FMainMenuBar; }
  void SetMainMenuBar(TkxBar* ABar) { FMainMenuBar = ABar; }
  TkxBar* BarByCaption(const String& ACaption) const;
  String GetUniqueToolbarName(const String& ABase) const;
  String GetUniqueToolbarCaption() const;
  // A new toolbar docked at the top (a main menu on row 0); with AAskName the name dialog confirms its
  // caption first, and none is added when it is cancelled.
  TkxBar* AddToolBar(bool AMainMenu, bool AAskName = false);
  // Asks for a new caption of the bar with the name dialog; true when it was confirmed.
  bool RenameToolBar(TkxBar* ABar);

  // Paint style.
  TkxBarManagerStyle Style() const { return FStyle; }
  void SetStyle(TkxBarManagerStyle AValue);
  TgxLookAndFeel* LookAndFeel() const { return FLookAndFeel; }
  TkxBarManagerStyle GetPaintStyle() const;
  TkxBarRealPaintStyle GetRealPaintStyle() const;
  TClass GetPainterClass() const;
  // The painter of the paint style, the bar windows' own unless they are given one: of the class the
  // choice gives, Standard for a style whose painter is not part of this library. Made on first use, made
  // again after a change of the style.
  class TkxBarPainter* DefaultPainter() const;
  void InitPainter();
  bool CanShowRecentItems() const { return GetPaintStyle() != bmsStandard; }
  bool ShowRecentItemsFirst() const { return CanShowRecentItems() && FMenusShowRecentItemsFirst; }

  // Fonts. The font follows the system's menu font while UseSystemFont is set; any other change of the
  // font clears it. Scaled keeps the menu font's height.
  TFont* Font() const { return FFont; }
  void SetFont(TFont* AValue);
  bool UseSystemFont() const { return FUseSystemFont; }
  void SetUseSystemFont(bool AValue);
  bool Scaled() const { return FScaled; }
  void SetScaled(bool AValue);
  void AssignFont();
  // The font of edit items and the caption font of floating bars, rebuilt with the font.
  TFont* EditFont() const { return FEditFont; }
  HFONT BarCaptionFont() const { return FBarCaptionFont; }
  // A new menu font (non-client metrics) reassigns the font; a new work area brings the floating bars
  // into it.
  void SystemInfoChanged(Cardinal AParameter) override;

  // The colours of the flat look, worked from the system colours when the manager is made and again on a
  // change of the system colours; each has a brush.
  TColor FlatToolbarsBorderColor() const { return FFlatColors[0]; }
  TColor FlatToolbarsColor() const { return FFlatColors[1]; }
  TColor FlatToolbarsDownedColor() const { return FFlatColors[2]; }
  TColor FlatToolbarsDownedSelColor() const { return FFlatColors[3]; }
  TColor FlatToolbarsSelColor() const { return FFlatColors[4]; }
  HBRUSH FlatToolbarsBrush(Integer AIndex) const { return FFlatBrushes[AIndex]; }
  void CreateToolbarBrushes();
  void DestroyToolbarBrushes();

  // Forms.
  TCustomForm* MainForm() const;
  TCustomForm* MasterForm() const;
  TCustomForm* ParentForm() const;
  TWinControl* OwnerControl() const;

  // The messages of the owner's window, as the window-procedure hook sees them: its creation brings back
  // the bars waiting in the restoring list, cancel-mode (a message box or a modal window is coming) closes
  // this manager's open menus, a help request asks for the help of the selected item or bar. The window
  // shown brings the floating bars with it, hidden it hides them (also for a window the owner lies in:
  // SendFormBroadcastMessage).
  // The activations: the form's (WM_ACTIVATE), the application's (WM_ACTIVATEAPP), a document's
  // (WM_CHILDACTIVATE, WM_MDIACTIVATE) take the floating bars along; a change of the display
  // (WM_DISPLAYCHANGE) brings them back into the work area. Nothing is done while the owner is destroyed.
  void OwnerWndProc(HWND AWnd, UINT AMsg, WPARAM AWParam, LPARAM ALParam);
  // The messages of a form that the managers inside it follow too.
  static bool IsFormBroadcastMessage(UINT AMsg);
  // Hands a message of a form's window to the other managers whose owners lie in that window through
  // child windows and that have a main form, so that managers on frames and panels follow their form.
  static void SendFormBroadcastMessage(HWND AOwnerWnd, UINT AMsg, WPARAM AWParam, LPARAM ALParam);
  // The floating bars follow the form's activity: a change (or any call when forced) is kept and the
  // floating bars are shown or hidden.
  void ActivateFloatToolbars(bool AActive, bool AForce, HWND AWnd = nullptr);
  bool MainFormActive() const { return FMainFormActive; }
  // Off: the floating bars stay on the screen while the form is inactive (only their frames are drawn
  // again); hiding the form still hides them.
  bool HideFloatingBarsWhenInactive() const { return FHideFloatingBarsWhenInactive; }
  void SetHideFloatingBarsWhenInactive(bool V) { FHideFloatingBarsWhenInactive = V; }
  // Shows every visible floating bar (its window made now when the owner had none before) while the
  // owner is on the screen or lies in a multiple-document child; hides those that can hide when the
  // form goes inactive in favour of AWnd (none: the form is hidden), closing the open bar window first.
  void ShowToolbars(bool AShow, bool AForce, HWND AWnd = nullptr);
  // With the restoring list open and a form to show on: every dock gets its window (the form's alignment
  // held meanwhile), the listed bars are shown, and the list is closed when that left it empty.
  void DoCreate();
  void DoModalActivate();
  // The form AWnd activated (AState not WA_INACTIVE) or deactivated in favour of AOtherWnd. A document's
  // manager follows only while its document is the active one; the bar windows of the managers of the
  // same main form taking the activation change nothing. The floating bars stay while the main form takes
  // it, or while the form, active before, is disabled (a modal window of its own comes up).
  void DoActivate(Integer AState, bool AMinimized, HWND AOtherWnd, HWND AWnd);
  // The application deactivated hides the floating bars and closes this manager's open bar window; they
  // come back on its activation when the main form was active but disabled when it went (the activation
  // then goes to the modal window, not to the main form). Ignored while a modal window comes up.
  void DoActivateApp(bool AActive);
  // Moves every floating bar (its window, or only its stored floating place) into the work area of the
  // monitor at the owner's centre: up, down, left, then right.
  void CheckToolbarsVisibility();
  // Help about the active bar window's selected item (else the item it was opened from, else the bar):
  // the bar windows close, then a form with the help button shows the help as a popup (below the item),
  // another asks the application's help. Without a help context nothing is asked.
  void DoHelp(const HELPINFO& AInfo);

  // The documents of a multiple-document main form, followed by the main form's manager: while the active
  // document is maximized (or, with AlwaysMerge, whenever one is active) its manager's main menu is merged
  // into this one; a maximized document's system menu stands first on this main menu meanwhile. The merge
  // waits for the document's change to settle (a message to the manager's own window); the main form does
  // not redraw until the last change ends.
  TForm* ActiveMDIChild() const;
  bool IsMDIMaximized() const { return FIsMDIMaximized; }
  void MainFormClientWndProc(UINT AMsg, HWND AWnd);
  // Minimize, restore or close the active document.
  void DoMDIButtonCommand(TkxBarMDIButton AButton);
  bool IsMDIChildSystemMenuExist() const { return !FMDIChildSystemMenuItems.empty(); }
  // Called after a merge or unmerge with the document's manager.
  std::function<void(TkxBarManager*, TkxBarManager*, bool)> OnMerge;

  // Keys.
  bool HandleShortCut(TShortCut AShortCut);
  TkxBarItemLink* GetItemLinkWithAccel(Word AKey, const TShiftState& AShift);
  bool IsShortCutOfManager(TShortCut AShortCut);

  // Popup menus of the manager (not owned) and the links that make them context menus of the controls
  // of its form.
  TkxBarPopupMenuLinks* PopupMenuLinks() const { return FPopupMenuLinks; }
  Integer PopupMenuCount() const { return static_cast<Integer>(FPopupMenus.size()); }
  TkxBarCustomPopupMenu* PopupMenus(Integer AIndex) const {
    return FPopupMenus[static_cast<std::size_t>(AIndex)];
  }
  void AddPopupMenu(TkxBarCustomPopupMenu* APopupMenu);
  void RemovePopupMenu(TkxBarCustomPopupMenu* APopupMenu);
  // The manager of the nearest control above the owner's window, or none.
  TkxBarManager* ParentBarManager() const;

  // Options.
  bool AllowCallFromAnotherForm() const { return FAllowCallFromAnotherForm; }
  void SetAllowCallFromAnotherForm(bool V) { FAllowCallFromAnotherForm = V; }
  bool AlwaysMerge() const { return FAlwaysMerge; }
  void SetAlwaysMerge(bool V) { FAlwaysMerge = V; }
  bool AutoHideEmptyBars() const { return FAutoHideEmptyBars; }
  void SetAutoHideEmptyBars(bool V);
  Integer ButtonArrowWidth() const { return FButtonArrowWidth; }
  void SetButtonArrowWidth(Integer V);
  Integer LargeButtonArrowWidth() const { return FLargeButtonArrowWidth; }
  void SetLargeButtonArrowWidth(Integer V);
  bool LargeIcons() const { return FLargeIcons; }
  void SetLargeIcons(bool V) { FLargeIcons = V; }
  bool FlatCloseButton() const { return FFlatCloseButton; }
  void SetFlatCloseButton(bool V) { FFlatCloseButton = V; }
  bool MakeDisabledImagesFaded() const { return FMakeDisabledImagesFaded; }
  void SetMakeDisabledImagesFaded(bool V) { FMakeDisabledImagesFaded = V; }
  // The image list the items' image indexes refer to; a freed list is dropped.
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* AValue);
  // The lists for large items, hot items and disabled items (small and large); a freed list is dropped.
  TCustomImageList* LargeImages() const { return FLargeImages; }
  void SetLargeImages(TCustomImageList* AValue) { SetImageList(FLargeImages, AValue); }
  TCustomImageList* HotImages() const { return FHotImages; }
  void SetHotImages(TCustomImageList* AValue) { SetImageList(FHotImages, AValue); }
  TCustomImageList* DisabledImages() const { return FDisabledImages; }
  void SetDisabledImages(TCustomImageList* AValue) { SetImageList(FDisabledImages, AValue); }
  TCustomImageList* DisabledLargeImages() const { return FDisabledLargeImages; }
  void SetDisabledLargeImages(TCustomImageList* AValue) { SetImageList(FDisabledLargeImages, AValue); }
  // Toolbar items with large icons take their images from the large list.
  bool UseLargeImagesForLargeIcons() const { return FUseLargeImagesForLargeIcons; }
  void SetUseLargeImagesForLargeIcons(bool V) { FUseLargeImagesForLargeIcons = V; }
  bool CacheGlyphs() const { return FCacheGlyphs; }
  void SetCacheGlyphs(bool V) { FCacheGlyphs = V; }
  TkxBarMenuAnimations MenuAnimations() const { return FMenuAnimations; }
  void SetMenuAnimations(TkxBarMenuAnimations V) { FMenuAnimations = V; }
  bool MenusShowRecentItemsFirst() const { return FMenusShowRecentItemsFirst; }
  void SetMenusShowRecentItemsFirst(bool V) { FMenusShowRecentItemsFirst = V; }
  Byte MostRecentItemsPercents() const { return FMostRecentItemsPercents; }
  void SetMostRecentItemsPercents(Byte V);
  Integer MostRecentlyUsedUseCount() const { return FMostRecentlyUsedUseCount; }
  TkxBarDockingStyles NotDocking() const { return FNotDocking; }
  void SetNotDocking(const TkxBarDockingStyles& V) { FNotDocking = V; }
  bool ShowFullMenusAfterDelay() const { return FShowFullMenusAfterDelay; }
  void SetShowFullMenusAfterDelay(bool V) { FShowFullMenusAfterDelay = V; }
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool V) { FShowHint = V; }
  bool ShowShortCutInHint() const { return FShowShortCutInHint; }
  void SetShowShortCutInHint(bool V) { FShowShortCutInHint = V; }
  bool UseF10ForMenu() const { return FUseF10ForMenu; }
  void SetUseF10ForMenu(bool V) { FUseF10ForMenu = V; }
  bool UseFullReset() const { return FUseFullReset; }
  void SetUseFullReset(bool V) { FUseFullReset = V; }
  Integer WaitForDockingTime() const { return FWaitForDockingTime; }
  void SetWaitForDockingTime(Integer V) {
    if (V >= 0) FWaitForDockingTime = V;
  }
  bool AllowReset() const { return FAllowReset; }
  void SetAllowReset(bool V) { FAllowReset = V; }
  // Docked toolbars are packed along their rows, without gaps.
  bool AutoAlignBars() const { return FAutoAlignBars; }
  void SetAutoAlignBars(bool AValue);

  // The colour of the dock controls: their parent's while AutoDockColor is set, else DockColor (setting
  // it clears AutoDockColor).
  bool AutoDockColor() const { return FAutoDockColor; }
  void SetAutoDockColor(bool AValue);
  TColor DockColor() const { return FDockColor; }
  void SetDockColor(TColor AValue);
  // The dock controls draw a sunken border.
  bool SunkenBorder() const { return FSunkenBorder; }
  void SetSunkenBorder(bool AValue);

  // The dock controls of the manager: its four main ones and those placed on its forms.
  Integer DockControlCount() const { return static_cast<Integer>(FDockControls.size()); }
  TkxDockControl* DockControls(Integer AIndex) const {
    return FDockControls[static_cast<std::size_t>(AIndex)];
  }
  void AddDockControl(TkxDockControl* ADockControl);
  void RemoveDockControl(TkxDockControl* ADockControl);
  bool IsInternalDockControl(TkxDockControl* ADockControl) const;

  // The stored layout.
  const String& IniFileName() const { return FIniFileName; }
  void SetIniFileName(const String& V) { FIniFileName = V; }
  TStream* IniFileStream() const { return FIniFileStream; }
  void SetIniFileStream(TStream* V) { FIniFileStream = V; }
  const String& RegistryPath() const { return FRegistryPath; }
  void SetRegistryPath(const String& V);
  bool StoreInIniFile() const { return FStoreInIniFile; }
  void SetStoreInIniFile(bool V) { FStoreInIniFile = V; }
  bool StoreInRegistry() const { return FStoreInRegistry; }
  void SetStoreInRegistry(bool V) { FStoreInRegistry = V; }
  void SaveToIniFile(const String& AFileName);
  void LoadFromIniFile(const String& AFileName);
  void SaveToRegistry(const String& APath);
  void LoadFromRegistry(const String& APath);
  // The writer and the reader on any ini object. The reader checks the whole source first: a source that
  // holds no section of this manager loads nothing, a corrupt one raises EkxException naming the section
  // and key before anything changes.
  void SaveBarManager(TCustomIniFile* AIniFile, const String& ABaseSection, TkxBarStoringKind AStoringKind);
  void LoadBarManager(TCustomIniFile* AIniFile, const String& ABaseSection, TkxBarStoringKind AStoringKind);
  String GetBaseIniSection() const;
  static String GetBarManagerSection(const String& ABaseSection, TkxBarStoringKind AStoringKind);
  TMemIniFile* SavedState() const { return FSavedState; }
  void SaveState();
  Integer GetSavedBarIndex(const String& ACaption);
  void ResetUsageData();
  // Asks first (Yes and No, No the default); resets on Yes.
  void ResetUsageDataWithConfirmation();
  // Toolbars may be reset: AllowReset and a state saved when the manager was read.
  bool CanReset() const { return FAllowReset && FSavedState; }
  // The main menu bar's help button and its glyph (empty: the window's own); the customization window
  // follows both.
  bool ShowHelpButton() const { return FShowHelpButton; }
  void SetShowHelpButton(bool AValue);
  TBitmap* HelpButtonGlyph() const { return FHelpButtonGlyph; }
  void SetHelpButtonGlyph(TBitmap* AValue);
  // The items that did not exist when the read layout was written (only while one is read).
  const std::vector<TkxBarItem*>& NewItems() const { return FNewItems; }

  // Hints. Item controls ask for the hint of an object (one that keeps hints, IkxBarHintKeeper) or for a
  // text of their own; the shared hint window shows it after the window's show time, hides it after its
  // hide time, and a request within 400 ms after a hint went shows at once.
  void ActivateHint(bool AShow, const String& AHint = String(), TObject* AHintObject = nullptr);
  void HideHint();
  void DisplayHint();
  bool IsHintActive() const;
  const String& HintShortCut() const { return FHintShortCut; }
  bool ShowHintForDisabledItems() const { return FShowHintForDisabledItems; }
  void SetShowHintForDisabledItems(bool V) { FShowHintForDisabledItems = V; }
  bool UseBarHintWindow() const { return FUseBarHintWindow; }
  void SetUseBarHintWindow(bool V) { FUseBarHintWindow = V; }

  // Events.
  std::function<void(TkxBarManager*, TkxBar*)> OnBarAdd, OnBarDelete, OnBarVisibleChange;
  // A bar is being reset: the handler may do it itself (AHandled) or change whether to ask first.
  std::function<void(TkxBarManager*, TkxBar*, bool& AHandled, bool& AShowConfirmation)> OnBarReset;
  std::function<void(TkxBarManager*, TkxBar*)> OnBarBeforeReset, OnBarAfterReset;
  virtual void DoResetBar(TkxBar* ABar, bool& AHandled, bool& AShowConfirmation) {
    if (OnBarReset) OnBarReset(this, ABar, AHandled, AShowConfirmation);
  }
  std::function<void(TkxBarManager*, TkxBarItemLink*)> OnItemLinkAdd, OnItemLinkChange, OnItemLinkDelete;
  std::function<void(TkxBarManager*, TkxBarItem*)> OnClickItem;
  std::function<void(TObject*, Word, const TShiftState&, bool&)> OnHandleKey;
  std::function<void(TkxBarManager*, TkxBarItemLinks*, TkxBarItemLinks*, TkxBarItemLink*,
                     TkxBarItemMergeKind&, Integer&)>
      OnMergeItemLink;

  // The bar windows' shared state: the selected item control, the bar window with the manager's focus and
  // the one whose mouse leaving is watched, the item dragged while customizing, and a count raised while
  // the keyboard moves the selection.
  TkxBarItemControlBase* SelectedItem() const { return FSelectedItem; }
  void InternalSetSelectedItem(TkxBarItemControlBase* AValue) { FSelectedItem = AValue; }
  void SetSelectedItem(TkxBarItemControlBase* AValue) { FSelectedItem = AValue; }
  // Bars whose toolbar window the system destroyed, waiting to be shown again. The list is opened when a
  // dock's window is destroyed and closed, once empty, after the owner's new window has shown its bars.
  void CreateBarRestoringList() { FBarRestoringListOpen = true; }
  bool BarRestoringListOpen() const { return FBarRestoringListOpen; }
  void AddBarToRestoringList(TkxBar* ABar) {
    if (GetBarIndexInRestoringList(ABar) < 0) FBarRestoringList.push_back(ABar);
  }
  void RemoveBarFromRestoringList(TkxBar* ABar) { std::erase(FBarRestoringList, ABar); }
  const std::vector<TkxBar*>& BarRestoringList() const { return FBarRestoringList; }
  // Shows the bars of the list again, the last listed first: without a dock control those whose placed
  // dock control is none or has a window, with one those docked on it.
  void ShowBarsFromRestoringList(TkxDockControl* ADockControl);
  Integer GetBarIndexInRestoringList(TkxBar* ABar) const {
    for (std::size_t I = 0; I < FBarRestoringList.size(); ++I)
      if (FBarRestoringList[I] == ABar) return static_cast<Integer>(I);
    return -1;
  }
  TCustomkxBarControl* FocusedBarControl() const { return FFocusedBarControl; }
  void SetFocusedBarControl(TCustomkxBarControl* AValue) { FFocusedBarControl = AValue; }
  TCustomkxBarControl* MouseTrackingBarControl() const { return FMouseTrackingBarControl; }
  void BeginMouseTracking(TCustomkxBarControl* ABarControl);
  void EndMouseTracking(TCustomkxBarControl* ABarControl);
  // The outermost menu that changed while the updates were locked: repainted at the last unlock.
  TCustomkxBarControl* FChangedSubMenuControl = nullptr;
  TkxBarItem* DraggingItem() const { return FDraggingItem; }
  void SetDraggingItem(TkxBarItem* AValue) { FDraggingItem = AValue; }
  TkxBarItemLink* DraggingItemLink() const { return FDraggingItemLink; }
  void SetDraggingItemLink(TkxBarItemLink* AValue) { FDraggingItemLink = AValue; }
  Integer FChangingFocusedItemControlLockCount = 0;
  // Leaving an edit or combo item stores its text also when neither Return nor Tab left it.
  bool AlwaysSaveText() const { return FAlwaysSaveText; }
  void SetAlwaysSaveText(bool AValue) { FAlwaysSaveText = AValue; }
  // The window that had the focus before an edit or combo item took it.
  HWND FPrevFocusedControl = nullptr;

  void DoClickItem(TkxBarItem* AItem);
  void DoItemLinkChange(TkxBarItemLink* ALink);
  void BarVisibleChanged(TkxBar* ABar);
  // Customization drags: the manager's one drag, run by DragAndDrop (a command from the customization
  // window when AItemLink is none) in a modal loop on the capture window: the customization form's while
  // customizing, else the application's when it shows, else the owner's.
  TkxBarDragInfo* DragInfo() const { return FDragInfo; }
  void DragAndDrop(TkxBarItem* AItem, TkxBarItemLink* AItemLink);
  HWND GetWindowForMouseCapturing() const;
  // Tells the designer that the design changed (design time only).
  void DesignerModified();

  // The designer: a form designer at design time, the customization window's run-time selection
  // controller at run time. The manager's own selection questions go to it; without one deleting and
  // adding are allowed and nothing is selected.
  IkxBarDesigner* DesignHelper() const { return FkxBarDesignHelper; }
  void SetDesignHelper(IkxBarDesigner* AValue) { FkxBarDesignHelper = AValue; }
  bool CanAddComponents();
  bool CanDeleteComponent(TComponent* AComponent);
  void GetSelection(TkxBarObjectList& AList);
  bool IsComponentSelected(TObject* AObject);
  void SelectComponent(TObject* AObject, TkxBarSelectionOperation AOperation = soExclusive);
  void SetSelection(const TkxBarObjectList& AList);
  String UniqueName(const String& ABaseName);
  // The link of the item control selected while customizing, or none.
  TkxBarItemLink* LastSelectedLinkAtDesign() const;
  // The user may customize the bars (the toolbars pop-up's customize entry, the docks' double click).
  bool CanCustomize() const { return FCanCustomize; }
  void SetCanCustomize(bool AValue) { FCanCustomize = AValue; }
  // The application may change the links of the customization and toolbars pop-ups before they show.
  std::function<void(TkxBarManager*, TkxBarItemLinks*)> OnShowCustomizingPopup, OnShowToolbarsPopup;
  void DoShowCustomizingPopup(TkxBarItemLinks* AItemLinks);
  void DoShowToolbarsPopup(TkxBarItemLinks* AItemLinks);
  // The customization window (kxBarCustomizingForm.h): told when it shows and hides, its help button,
  // the merges undone while it shows and made again after, the floating bars disabled while the window
  // of another manager shows.
  std::function<void(TObject*)> OnShowCustomizingForm, OnHideCustomizingForm, OnHelpButtonClick;
  void DoHelpButtonClick() {
    if (OnHelpButtonClick) OnHelpButtonClick(this);
  }
  Integer HelpContext() const { return FHelpContext; }
  void SetHelpContext(Integer AValue) { FHelpContext = AValue; }
  void DisableFloatToolBars();
  void EnableFloatToolBars();
  // With AUnmergeAll every bar gives back the bars merged into it, remembering them; else the bars of
  // AChildManager are unmerged with their visibility restored.
  void InternalUnmerge(TkxBarManager* AChildManager, bool AUnmergeAll);
  // The remembered merges made again, of the bars that still exist.
  void RestoreMergeState();
  // Whether the bar may dock at the style in the dock control: not at a style of NotDocking, in a placed
  // dock control only when it takes the bar; OnDocking has the last word.
  virtual bool DoDocking(TkxBar* ABar, TkxBarDockingStyle AStyle, TkxDockControl* ADockControl);
  std::function<void(TkxBarManager*, TkxBar*, TkxBarDockingStyle, TkxDockControl*, bool&)> OnDocking;

 protected:
  void Loaded() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
  TComponent* GetChildOwner() override;

 private:
  void CalcMostRecentlyUsedUseCount();
  // The last unlock: the docks redraw again, lose their empty rows and lay out the visible ones.
  void DocksUnlocked();
  void FontChanged();
  friend class TkxBarManagerMDIStateHelper;
  void DoActiveChildChanged(HWND ANew, HWND AOld);
  void DoChildStateChanged(HWND AChild, TkxBarMDIStateChange AChange);
  void BeginChildStateChange();
  void EndChildStateChange();
  void DoMenuMerging(TkxBarManager* AChildManager, TkxBarMergeOperation AOperation);
  void CreateMDIChildSystemMenu(HWND AChild);
  void DestroyMDIChildSystemMenu();
  void FreeMDIStateHelper();
  TkxBarManagerMDIStateHelper* FMDIStateHelper = nullptr;
  mutable class TkxBarPainter* FDefaultPainter = nullptr;
  TkxBarItemControlBase* FSelectedItem = nullptr;
  TCustomkxBarControl* FFocusedBarControl = nullptr;
  std::vector<TkxBar*> FBarRestoringList;
  bool FBarRestoringListOpen = false;
  TCustomkxBarControl* FMouseTrackingBarControl = nullptr;
  TkxBarItem* FDraggingItem = nullptr;
  TkxBarItemLink* FDraggingItemLink = nullptr;
  TkxBarDragInfo* FDragInfo = nullptr;
  HWND FPrevActiveMDIChild = nullptr;
  bool FIsMDIMaximized = false;
  bool FMainFormActive = false;
  bool FHideFloatingBarsWhenInactive = true;
  Integer FChildStateChangeCount = 0;
  std::vector<TkxBarItem*> FMDIChildSystemMenuItems;
  void DoActivateHint(bool AShow, const String& AHint, TObject* AHintObject);
  bool ActivateHintWindow(const String& AHint, const String& AShortCut);
  TObject* FHintObject = nullptr;
  String FHintShortCut;
  bool FShowHintForDisabledItems = true;
  bool FUseBarHintWindow = true;
  bool FAlwaysSaveText = false;
  TFont* FFont = nullptr;
  TFont* FEditFont = nullptr;
  HFONT FBarCaptionFont = nullptr;
  bool FUseSystemFont = true;
  bool FScaled = true;
  bool FInternalFontChange = false;
  TColor FFlatColors[5] = {};
  HBRUSH FFlatBrushes[5] = {};
  void DoLoadBarManager(TCustomIniFile* AIniFile, const String& ABaseSection, TkxBarStoringKind AStoringKind);
  bool FCreated = false;
  bool FIsCustomizing = false;
  Integer FLockUpdateCount = 0;
  Integer FRebuildCount = 0;
  TkxBarInternalStates FInternalState;

  TgxComponentList* FItems = nullptr;
  TgxComponentList* FGroups = nullptr;
  TkxBarManagerCategories* FCategories = nullptr;
  TkxBars* FBars = nullptr;
  TkxBar* FMainMenuBar = nullptr;
  TgxLookAndFeel* FLookAndFeel = nullptr;
  std::vector<TkxBarItem*> FNewItems;

  bool FAllowCallFromAnotherForm = false;
  bool FAllowReset = true;
  bool FAutoAlignBars = false;
  bool FAutoDockColor = true;
  TColor FDockColor = clBtnFace;
  bool FSunkenBorder = false;
  std::vector<TkxDockControl*> FDockControls;
  bool FAlwaysMerge = false;
  bool FAutoHideEmptyBars = false;
  Integer FButtonArrowWidth = 11;
  Integer FLargeButtonArrowWidth = 13;
  bool FLargeIcons = false;
  bool FMakeDisabledImagesFaded = false;
  TCustomImageList* FImages = nullptr;
  TCustomImageList* FLargeImages = nullptr;
  TCustomImageList* FHotImages = nullptr;
  TCustomImageList* FDisabledImages = nullptr;
  TCustomImageList* FDisabledLargeImages = nullptr;
  bool FUseLargeImagesForLargeIcons = false;
  void SetImageList(TCustomImageList*& AField, TCustomImageList* AValue);
  bool FCacheGlyphs = true;
  bool FFlatCloseButton = false;
  TkxBarMenuAnimations FMenuAnimations = maNone;
  bool FMenusShowRecentItemsFirst = true;
  Byte FMostRecentItemsPercents = 95;
  Integer FMostRecentlyUsedUseCount = 0;
  TkxBarDockingStyles FNotDocking;
  bool FShowFullMenusAfterDelay = true;
  bool FShowHint = true;
  bool FShowShortCutInHint = false;
  TkxBarManagerStyle FStyle = bmsUseLookAndFeel;
  bool FUseF10ForMenu = true;
  bool FUseFullReset = false;
  Integer FWaitForDockingTime = 21;

  String FIniFileName;
  TStream* FIniFileStream = nullptr;
  String FRegistryPath;
  bool FStoreInIniFile = false;
  bool FStoreInRegistry = false;
  TMemIniFile* FSavedState = nullptr;
  TkxBarPopupMenuLinks* FPopupMenuLinks = nullptr;
  std::vector<TkxBarCustomPopupMenu*> FPopupMenus;
  IkxBarDesigner* FkxBarDesignHelper = nullptr;
  bool FCanCustomize = true;
  Integer FHelpContext = 0;
  std::vector<HWND> FDisabledToolBarsList;
  std::vector<std::pair<TkxBar*, TkxBar*>> FSavedMerges;
  bool FShowHelpButton = false;
  TBitmap* FHelpButtonGlyph = nullptr;
};
