// The navigation bar control: it owns the style options, keeps the keyboard focus among its accessible
// objects and streams its style items as its children. The start-up of the navigation bar's units.
#pragma once

#include "ui/foundation/basecontrol/gxControlsBase.h"
#include "ui/foundation/gxDesignHelper.h"
#include "ui/navbar/kxNavBarBase.h"
#include "ui/navbar/kxNavBarStyles.h"

class TkxCustomNavBar : public TgxControl {
  KX_CLASS(TkxCustomNavBar, TgxControl)
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;

  // A helper whose owner object went: the focus leaves it when it held the focus.
  virtual void AccessibleObjectOwnerObjectDestroyedNotification(TkxNavBarCustomAccessibilityHelper* AObject);
  // Nothing while loading or being destroyed; else a repaint, of the children too for doRecreate.
  void InvalidateAll(TkxNavBarChangeType AType);

  // The object that has the keyboard focus inside the nav bar, or nil. A change tells the old and the
  // new object (FocusedChanged, asking them to be made visible).
  TkxNavBarCustomAccessibilityHelper* FocusedAccessibleObject() const { return FFocusedAccessibleObject; }
  void SetFocusedAccessibleObject(TkxNavBarCustomAccessibilityHelper* Value);

  IgxDesignHelper* DesignHelper() const { return FDesignHelper; }
  void SetDesignHelper(IgxDesignHelper* Value) { FDesignHelper = Value; }
  TkxNavBarStyleOptions* OptionsStyle() const { return FOptionsStyle; }
  void SetOptionsStyle(TkxNavBarStyleOptions* Value) { FOptionsStyle->Assign(Value); }

 protected:
  void SetChildOrder(TComponent* Child, Integer Order) override;

 private:
  TkxNavBarCustomAccessibilityHelper* FFocusedAccessibleObject = nullptr; // one reference
  IgxDesignHelper* FDesignHelper = nullptr;
  TkxNavBarStyleOptions* FOptionsStyle = nullptr; // owned
};

class TkxNavBar : public TkxCustomNavBar {
  KX_CLASS(TkxNavBar, TkxCustomNavBar)
  KX_PUBLISHED(TkxNavBar)
};

// Starts the navigation bar's units once: the streaming classes are registered; the shut-down, handed
// to the units loader, takes them out again. The resource strings register themselves.
void kxNavBarInitialize();
