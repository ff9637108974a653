// The design controller's menus.
#include "ui/bars/kxBarDesignPopups.h"

void TkxBarInternalSubMenuControl::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  auto* Links = New<TkxBarItemLinks>(BarManager(), static_cast<IkxBarLinksOwner*>(nullptr));
  SetItemLinks(Links);
  Links->SetBarControl(this);
}

void TkxBarInternalSubMenuControl::Destroy() {
  // The links are fetched before the inherited teardown and freed only after it. Their back
  // pointer to this window is cleared first, so they do not point to a destroyed window while they
  // are being freed.
  TkxBarItemLinks* Links = ItemLinks();
  Inherited::Destroy();
  if (Links) {
    Links->SetBarControl(nullptr);
    Links->Free();
  }
}

void TkxBarCustomizingPopup::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  SetShowAnimation(false);
}

void TkxBarCustomizingPopup::DoShowCustomizingPopup() {
  if (TkxBarManager* M = BarManager()) M->DoShowCustomizingPopup(ItemLinks());
}
