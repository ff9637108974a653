// The menus the design controller shows: a menu window that owns its links, the customization pop-up over
// a link and the toolbars pop-up.
#pragma once

#include "ui/bars/kxBarControls.h"

// A menu window with links of its own (no links owner), freed with it; it is not customized itself.
class TkxBarInternalSubMenuControl : public TkxBarSubMenuControl {
  KX_CLASS(TkxBarInternalSubMenuControl, TkxBarSubMenuControl)
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;
  bool GetIsCustomizing() const override { return false; }
  bool IsInternal() const override { return true; }
};

// The customization commands of a link; shown without animation.
class TkxBarCustomizingPopup : public TkxBarInternalSubMenuControl {
  KX_CLASS(TkxBarCustomizingPopup, TkxBarInternalSubMenuControl)
 public:
  void Create(TComponent* AOwner) override;
  // The manager's OnShowCustomizingPopup may change the links before the pop-up shows.
  virtual void DoShowCustomizingPopup();
};

// The manager's toolbars with check marks, and the customize command.
class TkxBarToolbarsPopup : public TkxBarInternalSubMenuControl {
  KX_CLASS(TkxBarToolbarsPopup, TkxBarInternalSubMenuControl)
};
