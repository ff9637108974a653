// What the navigation bar's model and views stand on: a persistent that hears of freed components, the
// component collection of groups, items and style items with its item, and the base of the accessibility
// helpers, which also walks the keyboard focus from one helper to the next by their screen positions.
#pragma once

#include <vector>

#include "ui/foundation/gxAccessibility.h"
#include "ui/foundation/gxClasses.h"
#include "ui/foundation/gxControlsTracking.h"
#include "ui/foundation/kxCoreClasses.h"

class TkxCustomNavBar;
class TkxNavBarCustomAccessibilityHelper;
class TkxNavBarFocusNavigation;

// What a change asks of the nav bar: a new layout of everything, a new layout, or a repaint.
enum TkxNavBarChangeType { doRecreate, doRecalc, doRedraw };

// ---------------------------------------------------------------------------------------------------
// Base classes

// A persistent that owns a free notificator: the components it watches (AddSender) report their
// destruction to FreeNotification.
class TkxNavBarNexusPersistent : public TgxOwnedPersistent {
  KX_CLASS(TkxNavBarNexusPersistent, TgxOwnedPersistent)
 public:
  void Create(TPersistent* AOwner) override;
  void Destroy() override;

  TgxFreeNotificator* NotifyComponent() const { return FNotifyComponent; }

 protected:
  virtual void FreeNotification(TComponent* AComponent);

 private:
  TgxFreeNotificator* FNotifyComponent = nullptr; // owned
};

class TkxNavBarComponentCollectionItem : public TgxComponentCollectionItem {
  KX_ABSTRACT_CLASS(TkxNavBarComponentCollectionItem, TgxComponentCollectionItem)
 public:
  // The index is clamped into the collection; nothing happens outside any collection.
  void SetIndex(Integer AValue) override;
  virtual void InitiateActions() {}
};

class TkxNavBarComponentCollection : public TgxComponentCollection {
  KX_CLASS(TkxNavBarComponentCollection, TgxComponentCollection)
 public:
  TkxNavBarComponentCollectionItem* Add() {
    return static_cast<TkxNavBarComponentCollectionItem*>(Inherited::Add());
  }
  // The first item whose name is exactly the text (letter case counts), else nil.
  TkxNavBarComponentCollectionItem* ItemByName(const String& AName) const;
  // Every item's InitiateActions, in index order.
  virtual void InitiateActions();

 protected:
  // Items made at run time are named "TkxNavBar" and a number; at design time the collection's own.
  String GetItemPrefixName() override;
};

// ---------------------------------------------------------------------------------------------------
// Accessibility helpers

// What every helper of the nav bar offers its focus navigation.
class IkxNavBarAccessibilityHelper {
 public:
  virtual TkxNavBarCustomAccessibilityHelper* GetNavBarHelper() = 0;
  virtual IkxNavBarAccessibilityHelper* GetNextObjectForNavigation(TgxDirection ADirection) = 0;
  virtual bool IsFocused() = 0;
  virtual bool IsPressed() = 0;

 protected:
  ~IkxNavBarAccessibilityHelper() = default;
};

// The base of the nav bar's helpers. Children are not computed here: a child object attaches its helper
// to its parent's (AttachChild) and detaches it again. FTag holds the vertical offset a helper is given
// while the focus navigation lists it.
//
// A helper is counted: its owner object holds one reference (made with New, then _AddRef) and gives it
// up after OwnerObjectDestroyed; the attached list and the nav bar's focused object hold one each.
class TkxNavBarCustomAccessibilityHelper : public TgxAccessibilityHelper,
                                           public IkxNavBarAccessibilityHelper {
  KX_ABSTRACT_CLASS(TkxNavBarCustomAccessibilityHelper, TgxAccessibilityHelper)
 public:
  virtual void Create(TObject* AOwnerObject, TkxCustomNavBar* AOwnerObjectControl);
  void Destroy() override;

  void AttachChild(TkxNavBarCustomAccessibilityHelper* AChild);
  void DetachChild(TkxNavBarCustomAccessibilityHelper* AChild);

  // TgxAccessibilityHelper
  void OwnerObjectDestroyed() override;
  TgxAccessibilityHelper* GetChild(Integer AIndex) override;
  Integer GetChildCount() override;
  HWND GetOwnerObjectWindow() override;
  // Invisible (0x8000) without a visible nav bar window, unavailable (0x1) while the nav bar is disabled.
  Cardinal GetState(Integer AChildID) override;
  // GetBounds in screen coordinates; empty while invisible.
  TRect GetScreenBounds(Integer AChildID) override;

  // Focus: False while the nav bar goes or the helper is invisible or unavailable; a container can be
  // focused when a child can.
  virtual bool CanFocus(bool AFocusByDefault = true);
  virtual void FocusedChanged(bool AMakeVisible);
  virtual void KeyDown(Word& AKey);
  virtual void KeyPress(WideChar& AKey);
  virtual void KeyUp(Word& AKey);
  virtual void RemoveFocus();

  // IkxNavBarAccessibilityHelper
  TkxNavBarCustomAccessibilityHelper* GetNavBarHelper() override { return this; }
  IkxNavBarAccessibilityHelper* GetNextObjectForNavigation(TgxDirection ADirection) override;
  bool IsFocused() override;
  bool IsPressed() override { return FIsPressed; }

  TkxCustomNavBar* OwnerObjectControl() const { return FOwnerObjectControl; }
  Integer Tag() const { return FTag; }
  void SetTag(Integer Value) { FTag = Value; }
  TkxNavBarCustomAccessibilityHelper* NavBarParent();

 protected:
  virtual bool CanBeFocusedByDefault() { return false; }
  virtual void Click(Word /*AKey*/) {}
  virtual TkxNavBarCustomAccessibilityHelper* GetAssociatedObject() { return nullptr; }
  // The helper's rectangle in the nav bar's client coordinates.
  virtual TRect GetBounds() = 0;
  // The next helper that can take the focus in the direction; dirNone: the first one, searched downwards
  // from above the root.
  virtual TkxNavBarCustomAccessibilityHelper* InternalGetNextObjectForNavigation(TgxDirection ADirection);
  virtual bool IsClickKey(Word /*AKey*/) { return false; }
  virtual bool IsContainer() = 0;
  // True when the owner scrolls the container's children: ADelta is the height that does not fit and
  // AOffset the top of the first child on the screen.
  virtual bool IsScrollable(Integer& ADelta, Integer& AOffset);
  virtual void MakeVisible() {}

  Integer AttachedChildCount() const { return static_cast<Integer>(FAttachedChildList.size()); }

 private:
  friend class TkxNavBarFocusNavigation;
  void SetPressed(bool AValue);

  std::vector<TkxNavBarCustomAccessibilityHelper*> FAttachedChildList; // one reference each
  TkxCustomNavBar* FOwnerObjectControl = nullptr;
  bool FIsPressed = false;
  Integer FTag = 0;
};
