// Popup menus built in code and shown at a point (the page control's tab list is one): they go through an
// adapter class that creates the menu, adds items, sub-menus and separators, marks items checked or
// default, sets images and a look-and-feel, and pops the menu up. A class-level registry holds the adapter
// classes; the most recently registered one is in use, and with none registered the standard adapter,
// which builds a platform popup menu, serves.
#pragma once

#include <vector>

#include "platform/forms/ImgList.h"
#include "platform/forms/Menus.h"

class TgxLookAndFeel;

class TkxCustomBuiltInPopupMenuAdapter : public TComponent {
  KX_ABSTRACT_CLASS(TkxCustomBuiltInPopupMenuAdapter, TComponent)
 public:
  virtual Integer GetCount() = 0;
  virtual TComponent* GetItem(Integer AIndex) = 0;
  virtual TComponent* GetPopupMenu() = 0;
  // The new item, under AParentItem or, without one, among the menu's root items.
  virtual TComponent* Add(const String& ACaption, TNotifyEvent AClickEvent, NativeInt ATag = 0,
                          Integer AImageIndex = -1, bool AEnabled = true, TShortCut AShortCut = 0,
                          TComponent* AParentItem = nullptr) = 0;
  // An item that takes sub-items as their parent.
  virtual TComponent* AddSubMenu(const String& ACaption, TNotifyEvent AClickEvent, NativeInt ATag = 0,
                                 Integer AImageIndex = -1, bool AEnabled = true, TShortCut AShortCut = 0,
                                 TComponent* AParentItem = nullptr) = 0;
  virtual void AddSeparator() = 0;
  virtual void Clear() = 0;
  // Frees the item.
  virtual void Remove(TComponent* AItem);
  virtual void SetChecked(TComponent* AItem, bool AChecked) = 0;
  virtual void SetDefault(TComponent* AItem, bool ADefault) = 0;
  virtual void SetImages(TCustomImageList* AImages) = 0;
  // Nothing here.
  virtual void SetLookAndFeel(TgxLookAndFeel* AValue);
  // Shows the menu at the screen point with no owner control; whether it was shown.
  virtual bool Popup(const TPoint& APosition);

  Integer Count() { return GetCount(); }
  TComponent* Items(Integer AIndex) { return GetItem(AIndex); }
  TComponent* PopupMenu() { return GetPopupMenu(); }
};

// Builds a platform popup menu. A separator is added only before a following item, never at the end.
class TkxStandardBuiltInPopupMenuAdapter : public TkxCustomBuiltInPopupMenuAdapter {
  KX_CLASS(TkxStandardBuiltInPopupMenuAdapter, TkxCustomBuiltInPopupMenuAdapter)
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;

  Integer GetCount() override;
  TComponent* GetItem(Integer AIndex) override;
  TComponent* GetPopupMenu() override;
  TComponent* Add(const String& ACaption, TNotifyEvent AClickEvent, NativeInt ATag = 0,
                  Integer AImageIndex = -1, bool AEnabled = true, TShortCut AShortCut = 0,
                  TComponent* AParentItem = nullptr) override;
  TComponent* AddSubMenu(const String& ACaption, TNotifyEvent AClickEvent, NativeInt ATag = 0,
                         Integer AImageIndex = -1, bool AEnabled = true, TShortCut AShortCut = 0,
                         TComponent* AParentItem = nullptr) override;
  void AddSeparator() override;
  void Clear() override;
  // The item must be a platform menu item (EInvalidCast otherwise).
  void SetChecked(TComponent* AItem, bool AChecked) override;
  void SetDefault(TComponent* AItem, bool ADefault) override;
  void SetImages(TCustomImageList* AImages) override;

 private:
  TPopupMenu* FPopupMenu = nullptr;
  bool FSeparatorRequired = false;
};

// The registry of adapter classes (class references of TkxCustomBuiltInPopupMenuAdapter descendants).
class TkxBuiltInPopupMenuAdapterManager {
 public:
  static void Register(TClass AAdapterClass);
  // Removes the class; the registry's list goes when it becomes empty.
  static void Unregister(TClass AAdapterClass);
  // The last registered class; the standard adapter when none is registered.
  static TClass GetActualAdapterClass();
};
