// The bar suite's design controller: its state flags and the open quick-customization pop-up.
#include "ui/bars/kxBarDesignController.h"

#include "ui/bars/kxBarControls.h"
#include "ui/bars/kxBarQuickControl.h"

namespace {

TkxBarDesignController* GController = nullptr;

} // namespace

TkxBarDesignController* BarDesignController() {
  if (!GController && !kxBarUnitIsFinalized()) GController = New<TkxBarDesignController>();
  return GController;
}

void kxBarFreeDesignController() {
  FreeAndNil(GController);
}

void TkxBarDesignController::Destroy() {
  if (FQuickControl) FQuickControl->OnDestroy = FPrevQuickControlDestroy;
  FQuickControl = nullptr;
  ClearInternalItems();
  Inherited::Destroy();
}

TkxBarItemLink* TkxBarDesignController::AddInternalItem(TkxBarItemLinks* AItemLinks, TClass AItemClass,
                                                        bool ABeginGroup, NativeInt ATag,
                                                        TNotifyEvent AOnClick, const String& ACaption) {
  auto* Item = NewOf<TkxBarItem>(AItemClass, static_cast<TComponent*>(nullptr));
  FInternalItems.push_back(Item);
  if (TkxBarManager* M = AItemLinks->BarManager()) {
    Item->SetParentComponent(M);
    M->ItemList()->Remove(Item);
  }
  Item->SetCaption(ACaption);
  Item->OnClick = std::move(AOnClick);
  Item->SetTag(ATag);
  TkxBarItemLink* Link = AItemLinks->Add(Item);
  Link->SetBeginGroup(ABeginGroup);
  return Link;
}

void TkxBarDesignController::ClearInternalItems() {
  // The last made first: a sub item gives its links back before the items it shows go.
  const std::vector<TkxBarItem*> Items = std::move(FInternalItems);
  FInternalItems.clear();
  for (auto It = Items.rbegin(); It != Items.rend(); ++It)
    (*It)->Free();
}

void TkxBarDesignController::ShowQuickControl(TCustomkxBarControl* APopupControl, TkxBarPainter* APainter,
                                              Integer) {
  if (FQuickControl && FQuickControl != APopupControl) FQuickControl->OnDestroy = FPrevQuickControlDestroy;
  FQuickControl = APopupControl;
  if (!APopupControl) return;
  FPrevQuickControlDestroy = APopupControl->OnDestroy;
  APopupControl->OnDestroy = [this](TObject* Sender) { QuickControlDestroy(Sender); };
  APopupControl->SetPainter(APainter);
  if (auto* P = dynamic_cast<TkxBarPopupControl*>(APopupControl)) P->Popup(P->FOwnerBounds);
}

TkxBarPopupControl* TkxBarDesignController::ShowQuickControl(TkxBarControl* ABarControl, Integer AParam) {
  TkxBarManager* M = ABarControl ? ABarControl->BarManager() : nullptr;
  if (!M) return nullptr;
  auto* Popup = NewOf<TkxBarPopupControl>(ABarControl->GetQuickControlClass(), static_cast<TComponent*>(M));
  Popup->BeginUpdate();
  Popup->InitializeForPopup(ABarControl, ABarControl->Bar());
  ABarControl->InitQuickControl(Popup);
  Popup->CancelUpdate();
  ShowQuickControl(Popup, ABarControl->Painter(), AParam);
  PlaySound(psMenuPopup);
  return Popup;
}

TkxBar* TkxBarDesignController::AddInternalBar(TkxBarManager* ABarManager) {
  TkxBars* Bars = ABarManager ? ABarManager->Bars() : nullptr;
  if (!Bars) return nullptr;
  Bars->BeginUpdate();
  auto Done = Finally([Bars] { Bars->EndUpdate(); });
  TkxBar* Bar = Bars->Add();
  Bar->SetAllowQuickCustomizing(false);
  Bar->SetHidden(true);
  return Bar;
}

void TkxBarDesignController::QuickControlDestroy(TObject* Sender) {
  TNotifyEvent Prev = FPrevQuickControlDestroy;
  FQuickControl = nullptr;
  FPrevQuickControlDestroy = nullptr;
  if (Prev) Prev(Sender);
}
