// The bar suite's design controller: one process-wide object that knows what customization is doing. It
// keeps its state flags (a drag or a menu's tear-off is running), the open quick-customization pop-up of a
// toolbar, the customization pop-up over a link and the toolbars pop-up, the selection of bar objects
// while customizing (which was selected last, what is selected after a deletion), and the registries of
// the item editors and of the design helpers of bar-control classes.
#pragma once

#include <vector>

#include "ui/bars/kxBar.h"
#include "ui/foundation/gxControlsWindowProc.h"

class TCustomkxBarControl;
class TkxBarPainter;
class TkxBarControl;
class TkxBarPopupControl;
class TkxBarCustomizingPopup;
class TgxFreeNotificator;

// Bit 0: a drag runs (customization's drag or a menu being torn off); the keyboard and the mouse hooks
// leave the messages to that loop.
enum TkxBarDesignState { kxdsDragging };
using TkxBarDesignStates = TSet<TkxBarDesignState, 8>;

// The entries of the view-levels sub-menu: toggling one level, all levels, exactly one level.
enum TkxChangeViewLevelAction {
  vlaChangeLargeIconWithText,
  vlaChangeLargeControlOnly,
  vlaChangeSmallIconWithText,
  vlaChangeSmallIcon,
  vlaChangeControl,
  vlaSetAll,
  vlaSetLargeIconWithTextOnly,
  vlaSetLargeControlOnlyOnly,
  vlaSetSmallIconWithTextOnly,
  vlaSetSmallIconOnly,
  vlaSetControlOnly
};

// The entries a customization pop-up offers for adding new items at design time. Editors keep no state:
// the registry holds their classes.
class TkxBarControlEditor : public TObject {
  KX_CLASS(TkxBarControlEditor, TObject)
 public:
  // The item class an entry of the given caption adds; none in the base.
  virtual TClass GetAddedItemClass(const String& /*AAddedItemName*/) { return nullptr; }
  virtual String GetPopupItemCaption() { return String(); }
  virtual void InitializePopupItem(TkxBarItemLink* /*AItemLink*/) {}
  // The class of the entry; none in the base (no entry).
  virtual TClass PopupItemClass() { return nullptr; }
  virtual void InitializeAddedItem(TkxBarItemLink* /*AItemLink*/, const String& /*AName*/) {}
  // Adds the entry: an internal item of PopupItemClass captioned GetPopupItemCaption, then
  // InitializePopupItem on its link.
  virtual void InitCustomizationPopup(TkxBarItemLinks* AItemLinks);
  // An entry's click: an item of the class the entry's caption names joins the customized links, and its
  // control is selected.
  static void AddItem(TClass AEditorClass, TObject* ASender);
};

// Adds a sub item; its entry is a button enabled while the manager can add components.
class TkxAddSubItemEditor : public TkxBarControlEditor {
  KX_CLASS(TkxAddSubItemEditor, TkxBarControlEditor)
 public:
  TClass GetAddedItemClass(const String& AAddedItemName) override;
  String GetPopupItemCaption() override;
  void InitializePopupItem(TkxBarItemLink* AItemLink) override;
  TClass PopupItemClass() override;
};

class TkxAddButtonEditor : public TkxAddSubItemEditor {
  KX_CLASS(TkxAddButtonEditor, TkxAddSubItemEditor)
 public:
  TClass GetAddedItemClass(const String& AAddedItemName) override;
  String GetPopupItemCaption() override;
};

class TkxAddLargeButtonEditor : public TkxAddSubItemEditor {
  KX_CLASS(TkxAddLargeButtonEditor, TkxAddSubItemEditor)
 public:
  TClass GetAddedItemClass(const String& AAddedItemName) override;
  String GetPopupItemCaption() override;
};

class TkxAddSeparatorEditor : public TkxAddSubItemEditor {
  KX_CLASS(TkxAddSeparatorEditor, TkxAddSubItemEditor)
 public:
  TClass GetAddedItemClass(const String& AAddedItemName) override;
  String GetPopupItemCaption() override;
};

// A sub-menu of every item class the registry offers, captioned with the class names.
class TkxItemsEditorEx : public TkxBarControlEditor {
  KX_CLASS(TkxItemsEditorEx, TkxBarControlEditor)
 public:
  TClass GetAddedItemClass(const String& AAddedItemName) override;
  String GetPopupItemCaption() override;
  void InitializePopupItem(TkxBarItemLink* AItemLink) override;
  TClass PopupItemClass() override;
  virtual void InitSubItem(TkxBarItemLinks* AItemLinks);
};

// What a kind of bar control allows its links: the actions it forbids and the editors it offers. Helpers
// keep no state: the registry holds their classes.
class TCustomkxBarControlDesignHelper : public TObject {
  KX_CLASS(TCustomkxBarControlDesignHelper, TObject)
 public:
  virtual bool CanDynamicallyChangeViewLevels() { return false; }
  // Takes the forbidden actions out of AActions.
  virtual void FilterItemActions(TkxBarCustomizationActions& AActions);
  // Appends the registered editors.
  virtual void GetEditors(std::vector<TClass>& AList);
  // Paint style, position, view levels, button group, distributed and recent list.
  virtual TkxBarCustomizationActions GetForbiddenActions();
};

// Toolbars: paint styles but no most-recently-used flag.
class TkxBarControlDesignHelper : public TCustomkxBarControlDesignHelper {
  KX_CLASS(TkxBarControlDesignHelper, TCustomkxBarControlDesignHelper)
 public:
  TkxBarCustomizationActions GetForbiddenActions() override;
};

// Menus: the most-recently-used flag but no paint styles, and a separator editor after the others.
class TkxBarSubMenuControlDesignHelper : public TCustomkxBarControlDesignHelper {
  KX_CLASS(TkxBarSubMenuControlDesignHelper, TCustomkxBarControlDesignHelper)
 public:
  void GetEditors(std::vector<TClass>& AList) override;
  TkxBarCustomizationActions GetForbiddenActions() override;
};

class TkxBarDesignController : public TgxDesignController {
  KX_CLASS(TkxBarDesignController, TgxDesignController)
 public:
  void Create();
  void Destroy() override;

  TkxBarDesignStates DesignStates() const { return FDesignStates; }
  void IncludeDesignState(TkxBarDesignState AState) { FDesignStates.Include(AState); }
  void ExcludeDesignState(TkxBarDesignState AState) { FDesignStates.Exclude(AState); }
  bool IsDragging() const { return FDesignStates.Contains(kxdsDragging); }

  // The open quick-customization pop-up, or none: it is forgotten as it is destroyed (its own destroy
  // handler still runs after).
  TCustomkxBarControl* QuickControl() const { return FQuickControl; }
  // Takes APopupControl as the open quick control and gives it APainter; the control pops itself up.
  // A pop-up control (a toolbar's quick control) pops up at its owner bounds.
  void ShowQuickControl(TCustomkxBarControl* APopupControl, TkxBarPainter* APainter, Integer AParam = 0);
  // The mark of the toolbar was pressed: its quick control, filled by the toolbar, shown with its
  // painter.
  TkxBarPopupControl* ShowQuickControl(TkxBarControl* ABarControl, Integer AParam);
  // A hidden bar of the manager for a pop-up control, without quick customizing.
  TkxBar* AddInternalBar(TkxBarManager* ABarManager);

  // The items of a customization pop-up: a new item of AItemClass, linked into AItemLinks, is taken out of
  // its manager's item list and owned by this controller alone until the next pop-up clears them all.
  TkxBarItemLink* AddInternalItem(TkxBarItemLinks* AItemLinks, TClass AItemClass, bool ABeginGroup,
                                  NativeInt ATag, TNotifyEvent AOnClick, const String& ACaption);
  void ClearInternalItems();
  // Frees the item of the first link until no link is left.
  void ClearOwnedItems(TkxBarItemLinks* AItemLinks);
  Integer InternalItemCount() const { return static_cast<Integer>(FInternalItems.size()); }

  // Registries: editors in registration order; a bar-control class takes the helper of the last
  // registered class it inherits from.
  void RegisterBarControlEditor(TClass AEditorClass);
  void UnregisterBarControlEditor(TClass AEditorClass);
  void RegisterBarControlDesignHelper(TClass ABarControlClass, TClass AHelperClass);
  void UnregisterBarControlDesignHelper(TClass ABarControlClass, TClass AHelperClass);
  const std::vector<TClass>& RegisteredBarControlEditors() const { return FRegisteredBarControlEditors; }
  // The registered (bar-control class, helper class) pairs, in registration order.
  const std::vector<std::pair<TClass, TClass>>& RegisteredBarControlDesignHelpers() const {
    return FRegisteredBarControlDesignHelpers;
  }
  TClass GetBarControlDesignHelperClass(TClass ABarControlClass) const;
  // The helper of the customizing bar control's class (the base helper without one).
  TClass GetBarControlDesignHelperClass() const;

  // What is customized.
  TCustomkxBarControl* CustomizingBarControl() const { return FCustomizingBarControl; }
  TkxBarItemLink* CustomizingItemLink() const { return FCustomizingItemLink; }
  TkxBarManager* CustomizingBarManager() const { return FCustomizingBarManager; }
  TkxBarItemLinks* CustomizingItemLinks() const { return FCustomizingItemLinks; }
  TkxBarCustomizingPopup* CustomizationPopup() const { return FCustomizationPopup; }

  // The customization pop-up over a link of a bar control, at the mouse position.
  void ShowCustomizePopup(TCustomkxBarControl* ABarControl, TkxBarItemLink* AItemLink);
  using TkxBarInitPopupProc = std::function<void(TkxBarItemLinks*)>;
  // Prepares and shows a customization pop-up filled by AInitProc at APoint (screen); a pop-up without
  // links is freed at once.
  void ShowCustomCustomizePopup(TkxBarManager* AOwner, TkxBarPainter* APainter, TkxBarItemLink* AItemLink,
                                TCustomkxBarControl* ABarControl, const TPoint& APoint,
                                const TkxBarInitPopupProc& AInitProc);
  void ShowCustomCustomizePopup(TkxBarManager* AOwner, TkxBarPainter* APainter, TkxBarItemLink* AItemLink,
                                TCustomkxBarControl* ABarControl, const TkxBarInitPopupProc& AInitProc);
  // Fills a customization pop-up: the editors' entries (design time, single selection), then the entries
  // of every action the selection supports and the bar control's helper allows.
  void InitCustomizationPopup(TkxBarItemLinks* AItemLinks);
  // The click of an entry: the action in the high word of its Tag, the entry's index in the low word.
  void CustomizationPopupItemClick(TObject* Sender);
  // The caption entry's text changed: a blank one is refused with a message.
  void TextItemChange(TObject* Sender);
  // Every selected object takes the customized link's value of AAction.
  void SynchronizeAction(TkxBarCustomizationAction AAction);
  bool IsCustomizedByPopup() const;
  bool IsItemLinkCustomized() const;
  bool IsItemCustomized(TObject* AItem) const;
  // While the customization pop-up is open and an edit takes the focus from the customization window:
  // the pop-up and the bars it came from above everything (True), then back (False).
  void SetCustomizePopupTopMosts(bool ATopMost);

  // The toolbars pop-up: a check entry per closable, shown, unmerged bar and the customize entry.
  void ShowToolbarsPopup(TkxBarManager* ABarManager, TkxBarPainter* APainter);
  void InitToolBarPopup(TkxBarManager* ABarManager, TkxBarItemLinks* AItemLinks);
  // "&Customize...", enabled while no customization window is open, when the manager can customize.
  void AddCustomizeItem(TkxBarManager* ABarManager, TkxBarItemLinks* AItemLinks, TClass AItemClass,
                        bool ABeginGroup);

  // A new item of AItemClass in the "Default" category, uniquely named, linked into the customized links
  // right after the customized link.
  TkxBarItemLink* AddItem(TClass AItemClass);

  // Selection.
  IkxBarSelectableItem* LastSelectedItem() const { return FLastSelectedItem; }
  void SetLastSelectedItem(IkxBarSelectableItem* AValue);
  void SelectItem(IkxBarSelectableItem* ASelectableItem, TkxBarSelectionOperation AOperation);
  void SelectObject(TObject* AObject, TkxBarSelectionOperation AOperation);
  void DropSelection(IkxBarSelectableItem* ASelectableItem);
  // Forgets the last selected item when it is no longer selected or the application is not active.
  void SynchronizeLastSelectedItem();
  void GetSelection(TkxBarManager* ABarManager, TkxBarObjectList& AList);
  bool IsSelectionSingle(TkxBarManager* ABarManager);
  bool IsSelectionComplex(TkxBarManager* ABarManager);
  // Whether a selected item draws the plain selection frame.
  bool NeedDefaultSelection(IkxBarSelectableItem* ASelectableItem);
  // The keyboard's Escape: the last selected object selects its parent.
  bool SelectParentComponent();

  // Deleting the selection (the pop-up's entries and the keyboard's Delete).
  bool DeleteSelectedObjects(bool ADestruction, bool AIsKeyboardAction);
  bool CanDeleteSelectedObjects();
  void DeleteCustomizingItemLink();
  // A link going: it is no longer customized or selected last.
  void ItemLinkDestroyed(TkxBarItemLink* ALink);
  // A manager going: its pop-up's items go first, and nothing of it stays customized or selected.
  void BarManagerDestroyed(TkxBarManager* ABarManager);
  void RemoveIrrelevantObjectsForDelete(TkxBarObjectList& AList, bool ADestruction);
  bool IsObjectUnbound(TObject* AObject, const TkxBarObjectList& AList);

 private:
  void QuickControlDestroy(TObject* Sender);
  TkxBarManager* GetCustomizingManager();
  bool CanCustomize(TkxBarManager* AManager, bool AIsKeyboardAction);
  TObject* GetNextSelectedObject(const TkxBarObjectList& AList);
  void AddViewLevelMenu(TkxBarItemLinks* AItemLinks, bool ABeginGroup);
  void UpdateViewLevelsSubItemButtonStates();
  void ToolbarsPopupClick(TObject* Sender);
  void CustomizeItemClick(TObject* Sender);
  void NotifyComponentFree(TComponent* AComponent);

  std::vector<TkxBarItem*> FInternalItems;
  TkxBarDesignStates FDesignStates;
  TCustomkxBarControl* FQuickControl = nullptr;
  TNotifyEvent FPrevQuickControlDestroy;

  std::vector<TClass> FRegisteredBarControlEditors;
  std::vector<std::pair<TClass, TClass>> FRegisteredBarControlDesignHelpers;
  TCustomkxBarControl* FCustomizingBarControl = nullptr;
  TkxBarManager* FCustomizingBarManager = nullptr;
  TkxBarItemLink* FCustomizingItemLink = nullptr;
  TkxBarItemLinks* FCustomizingItemLinks = nullptr;
  TkxBarCustomizingPopup* FCustomizationPopup = nullptr;
  IkxBarSelectableItem* FLastSelectedItem = nullptr;
  TgxFreeNotificator* FNotifyComponent = nullptr;
  TkxBarItemLinks* FViewLevelsLinks = nullptr;
};

// The process-wide controller: made on first use; none after the bar unit's shut-down.
TkxBarDesignController* BarDesignController();
// The controller when it was made, else none (never makes it).
TkxBarDesignController* BarDesignControllerIfAny();
// Frees it (the bar unit's shut-down).
void kxBarFreeDesignController();
// The start-up's registrations: the four editors and the toolbar and menu design helpers.
void kxBarRegisterDesignEditors();
