// The customization window's base: the one window a customizing bar manager opens, with its toolbar,
// category and command lists, their actions and pop-ups, and how they follow the manager and the
// designer's selection. The concrete window with its pages derives from it and supplies the list boxes.
// Also the unit-level control of that window (kxBarCustomizing), the three list-box helpers that draw
// the lists and take their keys, and the flat button that opens a pop-up menu.
#pragma once

#include <functional>
#include <vector>

#include "platform/forms/ActnList.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StdCtrlsListBox.h"
#include "ui/bars/kxBar.h"

class TImageList;
class TkxBarPopupMenu;
class TkxBarRunTimeSelectionController;
class TkxBarCustomCustomizationForm;
class TgxComponentList;
class TkxBarCustomizationFormCategoriesList;

// Private messages of the lists: rebuild the rows (WParam 0) or update the row of the object in WParam
// at index LParam; take the selection from the designer; update the enabled state of the page's actions;
// and, posted to the form, rebuild the list box in WParam.
constexpr UINT KXM_REFRESHLISTBOX = 0x80C9;
constexpr UINT KXM_SYNCHRONIZESELECTION = 0x80CA;
constexpr UINT KXM_UPDATEEVENTS = 0x80CB;
constexpr UINT KXM_DEFERREDREFRESH = 0x80CC;

// The command list's background by whether the manager's paint style is other than flat.
constexpr TColor ItemsColorMap[2] = {clWindow, clBtnFace};
// The flat button's edge by its down state: raised inner when up, sunken outer when down.
constexpr UINT Borders[2] = {4, 2};

// ---------------------------------------------------------------------------------------------------
// The list-box helpers: each takes over its list box's window procedure for its lifetime.

class TkxBarCustomizationFormListBoxHelper : public TObject {
  KX_CLASS(TkxBarCustomizationFormListBoxHelper, TObject)
 public:
  virtual void WndProc(TMessage& Message);
  virtual void Create(TkxBarCustomCustomizationForm* AOwner, TListBox* AListBox);
  void Destroy() override;

  TkxBarManager* BarManager() const;
  TClass PainterClass() const;
  TListBox* ListBox() const { return FListBox; }
  TkxBarCustomCustomizationForm* Owner() const { return FOwner; }

 protected:
  void CallOldWndProc(TMessage& Message);
  TListBox* FListBox = nullptr;
  TWndMethod FOldWndProc;
  TkxBarCustomCustomizationForm* FOwner = nullptr;
};

// The toolbar list: a check box per bar, Space toggles, Insert adds and Delete deletes a toolbar.
class TkxBarCustomizationFormBarListHelper : public TkxBarCustomizationFormListBoxHelper {
  KX_CLASS(TkxBarCustomizationFormBarListHelper, TkxBarCustomizationFormListBoxHelper)
 public:
  void WndProc(TMessage& Message) override;
  void Create(TkxBarCustomCustomizationForm* AOwner, TListBox* AListBox) override;
  void DrawItem(TWinControl* AControl, Integer AIndex, TRect ARect, TOwnerDrawState AState);

 private:
  void MouseDown(TMessage& Message, bool ADoubleClick);
  void KeyDown(TMessage& Message);
  void Refresh(TMessage& Message);
};

// The category list: a pop-up at design time, categories dragged to a new place at design time.
class TkxBarCustomizationFormCategoryListHelper : public TkxBarCustomizationFormListBoxHelper {
  KX_CLASS(TkxBarCustomizationFormCategoryListHelper, TkxBarCustomizationFormListBoxHelper)
 public:
  void WndProc(TMessage& Message) override;
  void Create(TkxBarCustomCustomizationForm* AOwner, TListBox* AListBox) override;
  void Destroy() override;
  Integer DraggingCategoryIndex() const { return FDraggingCategoryIndex; }
  // The row under the mouse takes the dragged category's place in the manager and in the list.
  void DragOver(Integer X, Integer Y);
  void EndDrag();

 private:
  void Refresh();
  Integer FDraggingCategoryIndex = -1;
  TkxBarCustomizationFormCategoriesList* FDragList = nullptr;
};

// The command list: rows drawn by the painter class, commands dragged onto the bars.
class TkxBarCustomizationFormItemsListHelper : public TkxBarCustomizationFormListBoxHelper {
  KX_CLASS(TkxBarCustomizationFormItemsListHelper, TkxBarCustomizationFormListBoxHelper)
 public:
  void WndProc(TMessage& Message) override;
  void Create(TkxBarCustomCustomizationForm* AOwner, TListBox* AListBox) override;
  void DrawItem(TWinControl* AControl, Integer AIndex, TRect ARect, TOwnerDrawState AState);

 private:
  void Refresh(TMessage& Message);
  void MouseDown(TMessage& Message);
  void KeyDown(TMessage& Message);
};

// ---------------------------------------------------------------------------------------------------
// The window's base

class TkxBarCustomCustomizationForm : public TForm {
  KX_ABSTRACT_CLASS(TkxBarCustomCustomizationForm, TForm)
  KX_PUBLISHED(TkxBarCustomCustomizationForm)
  KX_MESSAGE_MAP
 public:
  // Introduced virtual operations, in their order.
  virtual void DoShowHelp();
  virtual TColor GetBarItemsBackgroundColor();
  virtual TkxBar* GetBarList(Integer AIndex);
  virtual TListBox* GetBarListBox() = 0;
  virtual TListBox* GetCategoriesList() = 0;
  virtual TListBox* GetItemsListBox() = 0;
  virtual TClass GetPainterClass();
  virtual void ItemsChange(TObject* Sender, TComponent* AItem, TgxComponentCollectionNotification AAction);
  virtual void SynchronizeListBoxes() = 0;
  virtual void PrepareControls() {}
  virtual void RestoreOldEvents();
  virtual void UpdateItemDescription(const String&) {}
  // The form of the customized manager: read from its resources without owner, the helpers on the
  // three lists, the manager's bar and item changes followed; the width fixed, the height at least the
  // designed one.
  virtual void Create(TkxBarManager* ABarManager);
  virtual void BarManagerStyleChanged();
  virtual void DesignSelectionChanged(TObject* Sender, TObject* AComponent) = 0;
  virtual void SelectPage(Integer AIndex) = 0;
  virtual void SwitchToItemsPage() = 0;
  virtual void UpdateHelpButton() = 0;
  virtual void UpdateOptions() = 0;

  void Destroy() override;

  // The toolbar list's row: the bar is shown or hidden when it can close, else the system beeps.
  void BarListToggleCheck(Integer AIndex);
  // Deletes the selected rows' objects from the last to the first (through ADeleteProc when given, else
  // freeing them), then selects the next unselected row's object; the designer follows when asked. The
  // manager hears of the change in any case.
  void DeleteSelectedObjects(TListBox* AListBox, bool ASynchronizeDesigner,
                             const std::function<void(TObject*)>& ADeleteProc = nullptr);
  Integer GetSelCount(TListBox* AListBox);
  void GetSelection(TListBox* AListBox, TkxBarObjectList& AList);
  // Moves the selected rows' objects within AList by -1 (up) or 1 (down), keeping them together.
  void MoveItems(TListBox* AListBox, TList* AList, Integer ADirection);
  void SetSelection(TListBox* AListBox, const TkxBarObjectList& AList);
  void SetSelection(TListBox* AListBox, TObject* AObject);
  void SynchronizeDesigner(TListBox* AListBox);
  void SynchronizeDesigner(IkxBarSelectableItem* ASelectableItem);
  // Updates the row of AItem when it changed, else rebuilds the list; the top row kept.
  void SynchronizeListBox(TListBox* AListBox, TComponent* AItem = nullptr,
                          TgxComponentCollectionNotification AAction = ccnAdded);
  void SynchronizeListBoxSelection(TListBox* AListBox);
  // Rebuilds the list once the messages waiting now are handled; a burst gives one rebuild.
  void DeferredCallSynchronizationListBox(TListBox* AListBox);
  // The enabled state of the add, delete and move actions of a list (each may be none).
  void UpdateCommonEvents(TListBox* AListBox, TCustomAction* AAddAction,
                          const std::function<bool(TObject*)>& ACanDeleteFunc, TCustomAction* AMoveDownAction,
                          TCustomAction* AMoveUpAction, TCustomAction* ADeleteAction);
  void UpdateItemsListEvents();
  void UpdateToolBarsEvents();
  // The host form moved: shown with it, hidden with it.
  void UpdateVisibility(const WINDOWPOS& AWindowPos);
  // Disables the forms of every manager (and the other managers' floating toolbars) while the window
  // shows; enables them again.
  void EnableWindows(bool AEnable);
  void ShowCategoryPopupMenu(const TPoint& P);
  // Frees the place-holder; at design time a flat button opening APopupMenu takes its place, 5 pixels
  // right of ALabel.
  class TCheckableButton* ReplaceByCheckableButton(TControl* APlaceHolder, TControl* ALabel,
                                                   TkxBarPopupMenu* APopupMenu, const String& ACaption);
  // Fills the menu animations and gives the combo's width: the widest text plus 54.
  static Integer PrepareMenuAnimationsComboBox(TFont* AFont, TStrings* AStrings);
  bool IsBarPredefined(TkxBar* ABar);
  // The first unselected row after ItemIndex, else the nearest unselected one before it, else none.
  TObject* GetNextSelectedObject(TListBox* AListBox);
  TObject* GetExclusiveObject(TListBox* AListBox);
  bool CanDeleteSelectedCategory();
  bool CanDeleteSelectedCategoryCommands();

  // Properties.
  TkxBarManager* BarManager() const { return FBarManager; }
  TListBox* BarListBox() { return GetBarListBox(); }
  TListBox* CategoriesList() { return GetCategoriesList(); }
  TListBox* ItemsListBox() { return GetItemsListBox(); }
  TkxBarItem* ItemList(Integer AIndex);
  TkxBar* SelectedBar();
  TkxBarItem* SelectedItem();
  TgxComponentList* SelectionList() const { return FSelectionList; }
  TClass PainterClass() { return GetPainterClass(); }
  bool IsLookAndFeelUsed() const;
  class TgxCustomLookAndFeelPainter* LookAndFeelPainter() const;
  TColor BarItemsBackgroundColor() { return GetBarItemsBackgroundColor(); }
  TColor EditBackgroundColor() const;
  TColor EditTextColor() const;
  TListBox* AlreadySynchronous() const { return FAlreadySynchronous; }
  TkxBarCustomizationFormListBoxHelper* BarListBoxHelper() const { return FBarListBoxHelper; }
  TkxBarCustomizationFormListBoxHelper* CategoryListBoxHelper() const { return FCategoryListBoxHelper; }
  TkxBarCustomizationFormListBoxHelper* ItemsListBoxHelper() const { return FItemsListBoxHelper; }
  TkxBarRunTimeSelectionController* RunTimeSelectionController() const { return FRunTimeController; }

  // The manager's change handlers this form replaced; each first calls the one it replaced.
  void BarsChange(TObject* Sender, TgxComponentCollectionItem* AItem,
                  TgxComponentCollectionNotification AAction);

  // Actions and pop-up entries (also the form text's handlers).
  void aAddItemExecute(TObject* Sender);
  void aDeleteItemExecute(TObject* Sender);
  void aMoveItemExecute(TObject* Sender);
  void aSubMenuEditorExecute(TObject* Sender);
  void aClearItemListExecute(TObject* Sender);
  void aNewToolBarExecute(TObject* Sender);
  void aRenameToolBarExecute(TObject* Sender);
  void aDeleteToolBarExecute(TObject* Sender);
  void aResetToolBarExecute(TObject* Sender);
  void CategoriesPopupMenuPopup(TObject* Sender);
  void CommandsPopupMenuPopup(TObject* Sender);
  void CategoriesAddClick(TObject* Sender);
  void CategoriesInsertClick(TObject* Sender);
  void CategoriesRenameClick(TObject* Sender);
  void CategoriesVisibleClick(TObject* Sender);
  void CategoriesItemsVisibleChange(TObject* Sender);
  void CategoriesDeleteClick(TObject* Sender);

  // The components of the form's resource.
  TActionList* alCustomize = nullptr;
  TAction* aAddItem = nullptr;
  TAction* aDeleteItem = nullptr;
  TAction* aMoveUpItem = nullptr;
  TAction* aMoveDownItem = nullptr;
  TAction* aSubMenuEditor = nullptr;
  TAction* aClearItemList = nullptr;
  TAction* aNewToolBar = nullptr;
  TAction* aRenameToolBar = nullptr;
  TAction* aDeleteToolBar = nullptr;
  TAction* aResetToolBar = nullptr;
  TImageList* imgGroups = nullptr;
  TkxBarManager* BarManager1 = nullptr;
  TkxBarButton* CategoriesAdd = nullptr;
  TkxBarButton* CategoriesInsert = nullptr;
  TkxBarButton* CategoriesRename = nullptr;
  TkxBarButton* CategoriesVisible = nullptr;
  TkxBarCombo* CategoriesItemsVisible = nullptr;
  TkxBarButton* CategoriesDelete = nullptr;
  TkxBarButton* CommandsAdd = nullptr;
  TkxBarButton* CommandsDelete = nullptr;
  TkxBarButton* CommandsClear = nullptr;
  TkxBarButton* CommandsMoveUp = nullptr;
  TkxBarButton* CommandsMoveDown = nullptr;
  TkxBarButton* CommandsSubMenuEditor = nullptr;
  TkxBarPopupMenu* CategoriesPopupMenu = nullptr;
  TkxBarPopupMenu* CommandsPopupMenu = nullptr;

 protected:
  void CreateParams(TCreateParams& Params) override;
  void DestroyWindowHandle() override;
  void MouseWheelHandler(TMessage& Message) override;
  void WMNCHitTest(TMessage& Message);
  void WMActivate(TMessage& Message);
  void KXMDeferredRefresh(TMessage& Message);
  void FormDestroy(TObject* Sender);
  // The list's rows with the top row kept and UpdateTopIndex afterwards.
  void UpdateTopIndex(TListBox* AListBox);

  TkxBarManager* FBarManager = nullptr;
  TListBox* FAlreadySynchronous = nullptr;
  TkxBarCustomizationFormListBoxHelper* FBarListBoxHelper = nullptr;
  TkxBarCustomizationFormListBoxHelper* FCategoryListBoxHelper = nullptr;
  TkxBarCustomizationFormListBoxHelper* FItemsListBoxHelper = nullptr;
  TgxComponentCollectionChangeEvent FBarsOldChangeEvent;
  TgxComponentListChangeEvent FItemsOldChangeEvent;
  std::vector<HWND>* FDisabledWindows = nullptr;
  TgxComponentList* FSelectionList = nullptr;

 private:
  template <class T> T* Child(const char16_t* AName);
  void CreateOwnManager();
  void AddOrInsertCategory(bool AInsert);
  TkxBarRunTimeSelectionController* FRunTimeController = nullptr;
  bool FEventsReplaced = false;
};

// ---------------------------------------------------------------------------------------------------
// The flat button that opens a pop-up menu below itself.

class TCheckableButton : public TGraphicControl {
  KX_CLASS(TCheckableButton, TGraphicControl)
  KX_MESSAGE_MAP
 public:
  void Create(TComponent* AOwner) override;
  bool Down() const { return FDown; }
  void SetDown(bool AValue);
  TkxBarPopupMenu* DropDownMenu() const { return FDropDownMenu; }
  void SetDropDownMenu(TkxBarPopupMenu* AValue) { FDropDownMenu = AValue; }
  bool LButtonDown() const { return LButtonDownFlag; }

 protected:
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void CMMouseEnter(TMessage& Message);
  void CMMouseLeave(TMessage& Message);

 private:
  void MenuClosed();
  bool FDown = false;
  TkxBarPopupMenu* FDropDownMenu = nullptr;
  bool LButtonDownFlag = false;
  bool FMouseInside = false;
};

// ---------------------------------------------------------------------------------------------------
// The unit

// The one open window, or none.
TkxBarCustomCustomizationForm* kxBarCustomizingForm();
void kxBarSetCustomizingForm(TkxBarCustomCustomizationForm* AForm);
bool IsCustomizing();
// The class kxBarCustomizing makes (the concrete window once its unit started).
extern TClass kxBarCustomizationFormClass;
// Set while the window's own destruction ends the customizing, so that the ending does not free it again.
extern bool FCloseCustomizingFormFlag;

// Opens the window of the manager (nothing when one is open) or closes it, with the manager's events,
// the merge state and the other managers' toolbars repainted around it.
void kxBarCustomizing(TkxBarManager* ABarManager, bool AShow);
// The form's font takes the manager font's name and character set, not its size.
void PrepareCustomizationFormFont(TCustomForm* AForm, TkxBarManager* ABarManager);
// While a window is open: its style changed, its help button, its options.
void HostBarManagerStyleChanged();
void UpdateHelpButton();
void UpdateBarManagerOptions();
// The dialogs the window opens, set by their unit at start-up; a command whose dialog is not set does
// nothing.
struct TkxBarCustomizingDialogs {
  // The name of a toolbar (ACategory false) or category to add (AAction 0), insert (1) or rename (2);
  // true on OK with AName.
  std::function<bool(TkxBarManager* ABarManager, bool ACategory, Integer AAction, String& AName)> AskName;
  // Adds a command of the category; the item made, or none.
  std::function<TkxBarItem*(TkxBarManager* ABarManager, Integer ACategory)> AddItem;
  // Opens and frees the sub-menu editor.
  std::function<void(TkxBarItemLinks* AItemLinks)> ShowSubMenuEditor;
  std::function<void()> FreeSubMenuEditor;
};
TkxBarCustomizingDialogs& kxBarCustomizingDialogs();

// The unit's start-up: the form text registered and the drag's category list offered.
void kxBarCustomizingFormInitialize();
