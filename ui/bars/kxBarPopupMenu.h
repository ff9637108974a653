// Popup menus: a collection of item links shown on request as a menu window at a screen point; links that
// make a popup menu the context menu of a control of the form (and let its shortcuts work while that
// control has the focus); and the adapter through which the suite's built-in menus are built as bar
// popup menus.
#pragma once

#include "ui/bars/kxBarControls.h"
#include "ui/foundation/gxControls.h"
#include "ui/foundation/gxControlsPopupMenus.h"

class TgxWindowProcLinkedObject;

// The base of the components that hold a collection of links of their own.
class TkxBarCustomPopupComponent : public TkxBarComponent, public IkxBarLinksOwner {
  KX_CLASS(TkxBarCustomPopupComponent, TkxBarComponent)
 public:
  // Raises EkxException "There are no TkxBarManagers available" when the process has no manager. The
  // manager is the one of the owner, else the first one made.
  void Create(TComponent* AOwner) override;
  void Destroy() override;

  TkxBarItemLinks* ItemLinks() const { return FItemLinks; }
  // Copies the other collection.
  void SetItemLinks(TkxBarItemLinks* AValue);

  virtual TClass GetControlClass() const;
  virtual TClass GetItemLinksClass() const;
  // A menu window of the control class, owned by the manager.
  virtual TCustomkxBarControl* CreateBarControl();

  // IkxBarLinksOwner: the item must fit on a menu and must not hold this menu at any depth.
  bool CanContainItem(TkxBarItem* AItem, String& AErrorText) override;
  TComponent* GetLinksOwnerComponent() override { return this; }

 protected:
  TkxBarItemLinks* FItemLinks = nullptr;
};

class TkxBarCustomPopupMenuComponent : public TkxBarCustomPopupComponent, public IgxPopupMenu {
  KX_ABSTRACT_CLASS(TkxBarCustomPopupMenuComponent, TkxBarCustomPopupComponent)
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;

  // Assigning copies; a change the menu did not make itself turns UseOwnFont on.
  TFont* Font() const { return FFont; }
  void SetFont(TFont* AValue);
  bool UseOwnFont() const { return FUseOwnFont; }
  // Off: the manager's font comes back (without turning it on again).
  void SetUseOwnFont(bool AValue);

  virtual void FontChanged();
  virtual bool IsShortCut() { return false; }
  // IgxPopupMenu: the message's shortcut is a shortcut of an item of the menu.
  bool IsShortCutKey(TWMKey& Message) override;
  void Popup(Integer X, Integer Y) override = 0;

 protected:
  TFont* FFont = nullptr;
  bool FInternalFontChange = false;
  bool FUseOwnFont = false;
};

using TkxBarPaintSubMenuBarEvent = std::function<void(TObject* Sender, TgxCanvas* ACanvas, const TRect& R)>;

class TkxBarCustomPopupMenu : public TkxBarCustomPopupMenuComponent,
                              public IgxPopupMenu2,
                              public IkxBarSubMenuOwner {
  KX_CLASS(TkxBarCustomPopupMenu, TkxBarCustomPopupMenuComponent)
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;
  bool GetEnabled() const override { return true; }
  // Leaves the old manager's list of popup menus for the new one's; none and the same are ignored.
  void SetBarManager(TkxBarManager* AValue) override;
  void FontChanged() override;

  TBitmap* BackgroundBitmap() const { return FBackgroundBitmap; }
  void SetBackgroundBitmap(TBitmap* AValue);
  Integer BarSize() const { return FBarSize; }
  void SetBarSize(Integer AValue) { FBarSize = AValue < 0 ? 0 : AValue; }
  TFont* EditFont() const { return FEditFont; }
  TPopupAlignment PopupAlignment() const { return FPopupAlignment; }
  void SetPopupAlignment(TPopupAlignment AValue) { FPopupAlignment = AValue; }
  Integer MinWidth() const { return FMinWidth; }
  void SetMinWidth(Integer AValue) { FMinWidth = AValue; }
  bool UseRecentItems() const { return FItemLinks->UseRecentItems(); }
  void SetUseRecentItems(bool AValue) { FItemLinks->SetUseRecentItems(AValue); }
  // The menu window is open.
  bool Visible() const { return FPopupMenuVisible; }
  // The open menu window, or none.
  TkxBarSubMenuControl* SubMenuControl() const;
  TkxBarItemControl* OwnerItemControl() const { return FOwnerItemControl; }
  void SetOwnerItemControl(TkxBarItemControl* AValue) { FOwnerItemControl = AValue; }

  // Shows the menu at a screen point; nothing while it is open. With the own message loop (the default)
  // it returns once the menu closed.
  void Popup(Integer X, Integer Y) override;
  void PopupFromCursorPos();
  // One showing with these settings; they go back to their defaults afterwards.
  void PopupEx(Integer X, Integer Y, Integer AOwnerWidth, Integer AOwnerHeight, bool AShowAnimation,
               const TRect* AOwnerBounds, bool AUseOwnMessageLoop, TWinControl* AOwnerControl);
  // IgxPopupMenu2: a showing below an owner rectangle with that alignment (put back afterwards, also
  // when showing fails).
  void PopupEx(Integer X, Integer Y, const TRect& AOwnerBounds, TPopupAlignment AAlignment) override {
    InternalPopup(X, Y, AAlignment, AOwnerBounds);
  }
  void InternalPopup(Integer X, Integer Y, TPopupAlignment AAlignment, const TRect& AOwnerBounds);

  // IkxBarSubMenuOwner: the menu window's side bar, painted by DoPaintBar.
  Integer GetBarSize() override { return FBarSize; }
  void DrawBar(TgxCanvas* ACanvas, const TRect& R) override { DoPaintBar(ACanvas, R); }
  virtual void DoPaintBar(TgxCanvas* ACanvas, const TRect& R);

  TNotifyEvent OnCloseUp, OnPopup, OnShow;
  std::function<void(TObject*, TkxBarCloseUpReason)> OnCloseUpEx;
  TkxBarPaintSubMenuBarEvent OnPaintBar;

 protected:
  virtual void DoShow();
  virtual void DoPopup();
  virtual void DoCloseUp();

 private:
  void RunOwnMessageLoop();
  TBitmap* FBackgroundBitmap = nullptr;
  Integer FBarSize = 0;
  TFont* FEditFont = nullptr;
  const TRect* FOwnerBounds = nullptr;
  TWinControl* FOwnerControl = nullptr;
  TkxBarItemControl* FOwnerItemControl = nullptr;
  Integer FOwnerWidth = 0, FOwnerHeight = 0;
  TPopupAlignment FPopupAlignment = paLeft;
  bool FPopupMenuVisible = false;
  bool FShowAnimation = true;
  bool FUseOwnMessageLoop = true;
  Integer FMinWidth = 0;
};

class TkxBarPopupMenu : public TkxBarCustomPopupMenu {
  KX_CLASS(TkxBarPopupMenu, TkxBarCustomPopupMenu)
};

// ---------------------------------------------------------------------------------------------------
// Popup menu links

class TkxBarPopupMenuLink;
using TkxBarPopupMenuLinkActionEvent = std::function<void(TkxBarPopupMenuLink* Sender, Integer& X, Integer& Y,
                                                          bool ClickedByMouse, bool& AllowPopup)>;

class TkxBarPopupMenuLink : public TCollectionItem {
  KX_CLASS(TkxBarPopupMenuLink, TCollectionItem)
 public:
  void Destroy() override;
  void Assign(TPersistent* Source) override;

  TControl* Control() const { return FControl; }
  // A control outside the manager's owner counts as none.
  void SetControl(TControl* AValue);
  TkxBarCustomPopupMenuComponent* PopupMenu() const { return FPopupMenu; }
  void SetPopupMenu(TkxBarCustomPopupMenuComponent* AValue);
  bool ProcessChildren() const { return FProcessChildren; }
  void SetProcessChildren(bool AValue) { FProcessChildren = AValue; }
  TWinControl* WinControl() const { return dynamic_cast<TWinControl*>(FControl); }
  TkxBarManager* BarManager() const;
  TkxBarPopupMenuLinkActionEvent OnAction;

  // Asks OnAction (X = Y = -1, not by mouse) and answers whether the popup menu holds the shortcut.
  bool IsShortCut(TShortCut AShortCut);
  // The menu at a client point of the control (-1, -1: from the keyboard); false when not allowed.
  bool DoAction(const TPoint& P);

 private:
  void HookWndProc(TMessage& Message);
  void ContextPopup(TObject* Sender, TPoint MousePos, bool& Handled);
  void RemoveHook();
  TControl* FControl = nullptr;
  TkxBarCustomPopupMenuComponent* FPopupMenu = nullptr;
  bool FProcessChildren = true;
  TgxWindowProcLinkedObject* FWindowProcObject = nullptr;
  TContextPopupEvent FPrevOnContextPopup;
  bool FInContextMenu = false;
};

class TkxBarPopupMenuLinks : public TCollection {
  KX_CLASS(TkxBarPopupMenuLinks, TCollection)
 public:
  virtual void Create(TkxBarManager* ABarManager);
  TkxBarManager* BarManager() const { return FBarManager; }
  TkxBarPopupMenuLink* Items(Integer AIndex) const {
    return static_cast<TkxBarPopupMenuLink*>(GetItem(AIndex));
  }
  TkxBarPopupMenuLink* Add() { return static_cast<TkxBarPopupMenuLink*>(TCollection::Add()); }
  // The links of the control first, then those taking children that hold it; then the parent manager's.
  bool IsShortCut(TControl* AControl, TShortCut AShortCut);
  // A component of the manager's form goes: the links forget it.
  void ComponentRemoved(TComponent* AComponent);

 protected:
  TPersistent* GetOwner() const override;

 private:
  TkxBarManager* FBarManager = nullptr;
};

// ---------------------------------------------------------------------------------------------------
// The built-in menu adapter

// The one hidden manager and popup menu that every adapter builds into; it owns the items made for it.
class TkxBarBuiltInMenuHelper : public TObject {
  KX_CLASS(TkxBarBuiltInMenuHelper, TObject)
 public:
  virtual void Create(TkxBarManager* ABarManager);
  void Destroy() override;
  TkxBarManager* BarManager() const { return FBarManager; }
  TkxBarPopupMenu* PopupMenu() const { return FPopupMenu; }
  // Frees the old menu and its items and makes a new, empty one.
  void CreatePopupMenu();
  // Frees the menu and the items made for it.
  void FreePopupMenu();
  // None unless the parent holds links.
  TkxBarItem* CreateMenuItem(TComponent* AParent, TClass AItemClass, bool ABeginGroup);
  void SetImages(TCustomImageList* AImages);
  void SetLookAndFeel(TgxLookAndFeel* ALookAndFeel);
  // The shared menu is on the screen or one of the adapters is showing it.
  bool IsBusy() const;
  Integer FPopupCount = 0;

 private:
  TkxBarManager* FBarManager = nullptr;
  std::vector<TkxBarItem*> FItems;
  TkxBarPopupMenu* FPopupMenu = nullptr;
};

class TkxBarBuiltInPopupMenuAdapter : public TkxCustomBuiltInPopupMenuAdapter {
  KX_CLASS(TkxBarBuiltInPopupMenuAdapter, TkxCustomBuiltInPopupMenuAdapter)
 public:
  Integer GetCount() override;
  TComponent* GetItem(Integer AIndex) override;
  TComponent* GetPopupMenu() override;
  // The shortcut is not used: the items of this menu have none.
  TComponent* Add(const String& ACaption, TNotifyEvent AClickEvent, NativeInt ATag = 0,
                  Integer AImageIndex = -1, bool AEnabled = true, TShortCut AShortCut = 0,
                  TComponent* AParentItem = nullptr) override;
  TComponent* AddSubMenu(const String& ACaption, TNotifyEvent AClickEvent, NativeInt ATag = 0,
                         Integer AImageIndex = -1, bool AEnabled = true, TShortCut AShortCut = 0,
                         TComponent* AParentItem = nullptr) override;
  // The next item begins a group.
  void AddSeparator() override;
  // Frees the shared menu and its items; nothing while the menu is open, since the adapter that opened
  // it still runs on them.
  void Clear() override;
  // Takes the item's links away; the item stays until Clear.
  void Remove(TComponent* AItem) override;
  void SetChecked(TComponent* AItem, bool AChecked) override;
  void SetDefault(TComponent*, bool) override {}
  void SetImages(TCustomImageList* AImages) override;
  void SetLookAndFeel(TgxLookAndFeel* ALookAndFeel) override;
  bool Popup(const TPoint& P) override;

 private:
  TComponent* AddItem(const String& ACaption, TNotifyEvent AClickEvent, NativeInt ATag, Integer AImageIndex,
                      bool AEnabled, TComponent* AParentItem, TClass AItemClass);
  bool FSeparatorRequired = false;
};

// The shared helper (made on first use) and the adapter's registration, which the bar unit's start-up
// makes; the unit's end unregisters the adapter and frees the helper, the hidden manager and form.
TkxBarBuiltInMenuHelper* kxBarBuiltInMenuHelper();
void kxBarRegisterBuiltInPopupMenuAdapter();
void kxBarFinalizeBuiltInPopupMenuAdapter();
// Frees the helper, the hidden manager and form (the next use makes them again until the unit ends).
void kxBarFreeBuiltInMenuHelper();
