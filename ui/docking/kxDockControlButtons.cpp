/*
 * Gives the caption buttons their behaviour. A controller keeps the buttons of one dock control,
 * turns window points into a hot and a pressed button, and has the caption repainted when either
 * changes. A press stores the button it hits, and the release goes to that stored button, which
 * clicks if the point is still within its bounds and it is enabled. User-defined buttons come in
 * pairs: a collection item holds the settings and the handler, and the drawn button reads them
 * from the item when asked. Changes to items or to their images travel outwards through the
 * OnChanged events.
 */
#include "ui/docking/kxDockControlButtons.h"

#include <algorithm>

#include "ui/docking/kxDockControl.h"
#include "ui/docking/kxDockControlPainter.h"
#include "ui/foundation/gxGraphicsImages.h"

// --- button base -----------------------------------------------------------------------------------

void TkxCustomDockControlButton::Create(TkxDockControlButtonsController* AController) {
  FController = AController;
  FController->RegisterButton(this);
}

void TkxCustomDockControlButton::Destroy() {
  // Runs before the inherited Destroy, so the controller forgets the button while it still exists.
  // A button that was not created with a controller skips it.
  if (FController) FController->UnregisterButton(this);
  Inherited::Destroy();
}

TkxCustomDockControl* TkxCustomDockControlButton::DockControl() const {
  return FController->DockControl();
}

TkxDockControlPainter* TkxCustomDockControlButton::Painter() const {
  return DockControl()->Painter();
}

bool TkxCustomDockControlButton::IsCaptionActive() const {
  return DockControl()->IsCaptionActive();
}

void TkxCustomDockControlButton::Draw(TgxCanvas* ACanvas) {
  // The caption layout passes over hidden buttons, so their bounds may be out of date; visibility
  // is tested first.
  if (Visible() && ACanvas->RectVisible(FBounds)) DoDraw(ACanvas);
}

void TkxCustomDockControlButton::Click() {
  // Enabled is asked again here, so a button disabled between press and release does nothing.
  if (Enabled()) DoClick();
}

bool TkxCustomDockControlButton::HitTest(const TPoint& pt) {
  // A disabled button is not hit, so a press on it counts as a press on the caption and may begin
  // a docking drag.
  return Visible() && Enabled() && FBounds.Contains(pt);
}

void TkxCustomDockControlButton::MouseUp(const TPoint& pt) {
  if (FBounds.Contains(pt)) Click();
}

TgxButtonState TkxCustomDockControlButton::State() {
  // Disabled wins over the mouse states. With A pressed and the pointer moved onto B, A draws as
  // normal and B as hot; back over A it shows pressed again.
  if (!Enabled()) return gxbsDisabled;
  if (FController->HotButton() != this) return gxbsNormal;
  return FController->PressedButton() == this ? gxbsPressed : gxbsHot;
}

// --- controller ------------------------------------------------------------------------------------

void TkxDockControlButtonsController::Create(TkxCustomDockControl* ADockControl) {
  FDockControl = ADockControl;
}

void TkxDockControlButtonsController::Destroy() {
  // Freeing a button unregisters it, which shortens the list, so the loop takes the last one until
  // none is left instead of iterating over a changing vector.
  while (!FButtonsList.empty())
    FButtonsList.back()->Free();
  Inherited::Destroy();
}

void TkxDockControlButtonsController::RegisterButton(TkxCustomDockControlButton* AButton) {
  // Registration order is also the layout and hit-test order.
  FButtonsList.push_back(AButton);
}

void TkxDockControlButtonsController::UnregisterButton(TkxCustomDockControlButton* AButton) {
  auto It = std::find(FButtonsList.begin(), FButtonsList.end(), AButton);
  if (It != FButtonsList.end()) FButtonsList.erase(It);
  // A button that goes stays neither hot nor pressed: nothing may reach it through the controller again.
  if (FHotButton == AButton) FHotButton = nullptr;
  if (FPressedButton == AButton) FPressedButton = nullptr;
}

TkxCustomDockControlButton* TkxDockControlButtonsController::HitTest(const TPoint& pt) {
  for (TkxCustomDockControlButton* B : FButtonsList)
    if (B->HitTest(pt)) return B;
  return nullptr;
}

void TkxDockControlButtonsController::MouseDown(const TPoint& pt) {
  // A press that hits no button stores null, which also clears a press left from before.
  SetPressedButton(HitTest(pt));
  if (FPressedButton) FPressedButton->MouseDown(pt);
}

void TkxDockControlButtonsController::MouseMove(const TPoint& pt) {
  SetHotButton(HitTest(pt));
}

void TkxDockControlButtonsController::MouseUp(const TPoint& pt) {
  TkxCustomDockControlButton* AButton = FPressedButton;
  if (!AButton) return;
  // The pressed state ends before the click: a click handler may rebuild the buttons (freeing this one)
  // or free the dock control with this controller, so nothing touches either after it.
  FPressedButton = nullptr;
  Changed();
  // The button gets the release even when the pointer has left it; its own MouseUp compares the
  // point with the bounds.
  AButton->MouseUp(pt);
}

void TkxDockControlButtonsController::SetHotButton(TkxCustomDockControlButton* Value) {
  // Mouse moves arrive in great numbers; leaving here when nothing changes spares a caption
  // repaint for each.
  if (FHotButton == Value) return;
  FHotButton = Value;
  Changed();
}

void TkxDockControlButtonsController::SetPressedButton(TkxCustomDockControlButton* Value) {
  if (FPressedButton == Value) return;
  FPressedButton = Value;
  Changed();
}

void TkxDockControlButtonsController::Changed() {
  FDockControl->InvalidateCaptionArea();
}

// --- standard buttons ------------------------------------------------------------------------------

void TkxDockControlCloseButton::DoClick() {
  // At design time the button can be pressed but does not close the control.
  if (!DockControl()->IsDesigning()) DockControl()->DoClose();
}

void TkxDockControlCloseButton::DoDraw(TgxCanvas* ACanvas) {
  Painter()->DrawCaptionCloseButton(ACanvas, FBounds, IsCaptionActive(), State());
}

bool TkxDockControlCloseButton::GetVisible() {
  return DockControl()->HasCaptionCloseButton();
}

void TkxDockControlHideButton::DoClick() {
  DockControl()->ChangeAutoHide();
}

void TkxDockControlHideButton::DoDraw(TgxCanvas* ACanvas) {
  Painter()->DrawCaptionHideButton(ACanvas, FBounds, IsCaptionActive(), DockControl()->AutoHide(), State());
}

bool TkxDockControlHideButton::GetVisible() {
  return DockControl()->HasCaptionHideButton();
}

void TkxDockControlMaximizeButton::DoClick() {
  DockControl()->DoMaximize();
}

void TkxDockControlMaximizeButton::DoDraw(TgxCanvas* ACanvas) {
  TkxCustomDockControl* C = DockControl();
  TkxSideContainerDockSite* S = C->SideContainer();
  // Maximized means that the side container's active child is the item holding this control. The
  // middle test keeps two null pointers from comparing equal.
  const bool AMaximized = S && S->ActiveChild() && S->ActiveChild() == C->SideContainerItem();
  Painter()->DrawCaptionMaximizeButton(ACanvas, FBounds, IsCaptionActive(), AMaximized, State());
}

bool TkxDockControlMaximizeButton::GetVisible() {
  return DockControl()->HasCaptionMaximizeButton();
}

// --- user-defined buttons --------------------------------------------------------------------------

void TkxDockControlCaptionButton::Assign(TPersistent* Source) {
  auto* S = dynamic_cast<TkxDockControlCaptionButton*>(Source);
  if (!S) {
    Inherited::Assign(Source);
    return;
  }
  // The fields are written past their setters, so the update bracket does the notifying once for
  // the whole copy. An item outside a collection is copied without it.
  if (Collection()) Collection()->BeginUpdate();
  FEnabled = S->FEnabled;
  FImageIndex = S->FImageIndex;
  FVisible = S->FVisible;
  OnClick = S->OnClick;
  if (Collection()) Collection()->EndUpdate();
}

void TkxDockControlCaptionButton::DoClick() {
  if (OnClick) OnClick(this);
}

void TkxDockControlCaptionButton::SetEnabled(bool Value) {
  if (FEnabled == Value) return;
  FEnabled = Value;
  Changed(false);
}

void TkxDockControlCaptionButton::SetImageIndex(Integer Value) {
  if (FImageIndex == Value) return;
  FImageIndex = Value;
  Changed(false);
}

void TkxDockControlCaptionButton::SetVisible(bool Value) {
  if (FVisible == Value) return;
  FVisible = Value;
  Changed(true);
}

void TkxDockControlCaptionButtons::Update(TCollectionItem* Item) {
  Inherited::Update(Item);
  // The changed item is not passed on: listeners get the collection as sender, whether one item or
  // the whole collection changed.
  if (OnChanged) OnChanged(this);
}

void TkxDockControlCustomCaptionButtons::Create(TPersistent* AOwner) {
  Inherited::Create(AOwner);
  FButtons = New<TkxDockControlCaptionButtons>(static_cast<TPersistent*>(this),
                                               TkxDockControlCaptionButton::StaticClass());
  FButtons->OnChanged = [this](TObject* Sender) { ChangeHandler(Sender); };
  FFreeNotifier = New<TgxFreeNotificator>(nullptr);
  // The image list belongs to someone else and may be freed first; this notice lets the set drop
  // its pointer in time.
  FFreeNotifier->OnFreeNotification = [this](TComponent* C) { DoFreeNotification(C); };
  FImageLink = New<TChangeLink>();
  FImageLink->SetOnChange([this](TObject* Sender) { ChangeHandler(Sender); });
}

void TkxDockControlCustomCaptionButtons::Destroy() {
  // Detaching needs the notifier, so it comes before the notifier is freed. The image list itself
  // is left alive.
  if (FImages) gxSetImageList(nullptr, FImages, nullptr, FFreeNotifier);
  FreeAndNil(FFreeNotifier);
  FreeAndNil(FImageLink);
  FreeAndNil(FButtons);
  Inherited::Destroy();
}

void TkxDockControlCustomCaptionButtons::ChangeHandler(TObject*) {
  if (OnChanged) OnChanged(this);
}

void TkxDockControlCustomCaptionButtons::DoAssign(TgxOwnedPersistent* Source) {
  if (auto* S = dynamic_cast<TkxDockControlCustomCaptionButtons*>(Source)) {
    FButtons->Assign(S->Buttons());
    // The items are copied, but the image list is shared by both sets.
    SetImages(S->Images());
  }
  Inherited::DoAssign(Source);
}

void TkxDockControlCustomCaptionButtons::DoFreeNotification(TComponent* AComponent) {
  if (AComponent == FImages) SetImages(nullptr);
}

void TkxDockControlCustomCaptionButtons::SetImages(TCustomImageList* Value) {
  gxSetImageList(Value, FImages, FImageLink, FFreeNotifier);
}

void TkxDockControlCustomButton::Create(TkxDockControlButtonsController* AController,
                                        TkxDockControlCaptionButton* AButton) {
  // The inherited Create registers the button while FButton is still null. Registration just
  // stores the pointer; asking for visibility or enabled state there would dereference null.
  Inherited::Create(AController);
  FButton = AButton;
}

void TkxDockControlCustomButton::DoClick() {
  FButton->DoClick();
}

TCustomImageList* TkxDockControlCustomButton::Images() const {
  TkxDockControlCustomCaptionButtons* B = DockControl()->CustomCaptionButtons();
  return B ? B->Images() : nullptr;
}

void TkxDockControlCustomButton::DoDraw(TgxCanvas* ACanvas) {
  Painter()->DrawCaptionButton(ACanvas, FBounds, IsCaptionActive(), State());
  // The button face is drawn in any case, the picture only for a valid index: with 3 images 0 to 2
  // draw one, while the default -1 or a 3 leaves the face bare.
  if (TCustomImageList* AImages = Images())
    if (FButton->ImageIndex() >= 0 && FButton->ImageIndex() < AImages->Count())
      gxDrawImage(ACanvas, FBounds, nullptr, AImages, FButton->ImageIndex(), ifmNormal,
                  Enabled() ? idmNormal : idmDisabled);
}

bool TkxDockControlCustomButton::GetEnabled() {
  return FButton->Enabled();
}

bool TkxDockControlCustomButton::GetVisible() {
  return FButton->Visible();
}
