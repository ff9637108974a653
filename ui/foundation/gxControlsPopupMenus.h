// Built-in popup menus made in code (a tab list's "go" menu, for one) go through an adapter that builds
// and shows a menu whatever the menu implementation is. The adapter classes are kept in a registry; the
// class registered last serves. The standard adapter, which builds a platform popup menu, is registered
// when the registry is first used and stays registered until the unit ends; a menu implementation of
// its own (the bar manager's) registers its adapter after it and so takes over.
#pragma once

#include "platform/forms/Menus.h"

class TCustomImageList;
class TgxLookAndFeel;

class TkxCustomBuiltInPopupMenuAdapter : public TComponent {
  KX_ABSTRACT_CLASS(TkxCustomBuiltInPopupMenuAdapter, TComponent)
 public:
  Integer Count() { return GetCount(); }
  TComponent* Items(Integer AIndex) { return GetItem(AIndex); }
  TComponent* PopupMenu() { return GetPopupMenu(); }

  // The number of top-level items.
  virtual Integer GetCount() = 0;
  virtual TComponent* GetItem(Integer AIndex) = 0;
  virtual TComponent* GetPopupMenu() = 0;
  // A new item under AParentItem (under the menu itself when nil); the item component is returned.
  virtual TComponent* Add(const String& ACaption, TNotifyEvent AClickEvent, NativeInt ATag = 0,
                          Integer AImageIndex = -1, bool AEnabled = true, TShortCut AShortCut = 0,
                          TComponent* AParentItem = nullptr) = 0;
  // A new item that takes items of its own (pass it as their parent).
  virtual TComponent* AddSubMenu(const String& ACaption, TNotifyEvent AClickEvent, NativeInt ATag = 0,
                                 Integer AImageIndex = -1, bool AEnabled = true, TShortCut AShortCut = 0,
                                 TComponent* AParentItem = nullptr) = 0;
  virtual void AddSeparator() = 0;
  // Removes every item.
  virtual void Clear() = 0;
  // Frees the item.
  virtual void Remove(TComponent* AItem);
  virtual void SetChecked(TComponent* AItem, bool AChecked) = 0;
  virtual void SetDefault(TComponent* AItem, bool ADefault) = 0;
  virtual void SetImages(TCustomImageList* AImages) = 0;
  // Nothing here: a menu that draws through a look-and-feel takes it.
  virtual void SetLookAndFeel(TgxLookAndFeel* ALookAndFeel);
  // Shows the menu at the screen point without an owner control; false when it could not be shown.
  virtual bool Popup(const TPoint& P);
};

// Builds a platform popup menu, owned by the adapter.
class TkxStandardBuiltInPopupMenuAdapter : public TkxCustomBuiltInPopupMenuAdapter {
  KX_CLASS(TkxStandardBuiltInPopupMenuAdapter, TkxCustomBuiltInPopupMenuAdapter)
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;

  Integer GetCount() override;
  TComponent* GetItem(Integer AIndex) override;
  TComponent* GetPopupMenu() override;
  // A separator asked for before is added first. AParentItem must be a menu item of this menu (else
  // EInvalidCast, and nothing is added).
  TComponent* Add(const String& ACaption, TNotifyEvent AClickEvent, NativeInt ATag = 0,
                  Integer AImageIndex = -1, bool AEnabled = true, TShortCut AShortCut = 0,
                  TComponent* AParentItem = nullptr) override;
  TComponent* AddSubMenu(const String& ACaption, TNotifyEvent AClickEvent, NativeInt ATag = 0,
                         Integer AImageIndex = -1, bool AEnabled = true, TShortCut AShortCut = 0,
                         TComponent* AParentItem = nullptr) override;
  // Asks for a separator before the next item added, so that none ends the menu or doubles.
  void AddSeparator() override;
  // Removes every item and forgets a separator asked for.
  void Clear() override;
  // EInvalidCast for an item that is not a platform menu item.
  void SetChecked(TComponent* AItem, bool AChecked) override;
  void SetDefault(TComponent* AItem, bool ADefault) override;
  void SetImages(TCustomImageList* AImages) override;

 private:
  TPopupMenu* FPopupMenu = nullptr;
  bool FSeparatorRequired = false;
};

// The registry of adapter classes (classes derived from TkxCustomBuiltInPopupMenuAdapter).
class TkxBuiltInPopupMenuAdapterManager : public TObject {
  KX_CLASS(TkxBuiltInPopupMenuAdapterManager, TObject)
 public:
  // The class registered last; the standard adapter when none is registered.
  static TClass GetActualAdapterClass();
  // Appends the class; the list is made by the first registration. A null class is ignored.
  static void Register(TClass AAdapterClass);
  // Removes the class; the list is freed when it becomes empty.
  static void Unregister(TClass AAdapterClass);
  // The number of classes registered; 0 while there is no list.
  static Integer RegisteredCount();
};
