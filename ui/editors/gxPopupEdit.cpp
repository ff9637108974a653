/*
 * Lets an edit drop down an existing control by lending it to the popup window. DoInitPopup
 * rejects a control that contains the edit, SetupPopupWindow saves the control's state and moves
 * it into the window, and closing gives it back. FPopupControlDataSaved marks the time in between,
 * so the state is restored once for each save. The properties hold only a reference to the control
 * and drop it when notified that the control is being freed.
 */
#include "ui/editors/gxPopupEdit.h"

#include "platform/forms/Forms.h"
#include "platform/runtime/Finally.h"
#include "ui/editors/gxComboBox.h"
#include "ui/editors/gxEditConsts.h"
#include "ui/foundation/kxCore.h"

// ---------------------------------------------------------------------------------------------------
// Properties

void TgxCustomPopupEditProperties::Create(TPersistent* AOwner) {
  Inherited::Create(AOwner);
  FPopupAutoSize = true;
  FPopupSizeable = true;
  FPopupMinHeight = 100;
  FPopupMinWidth = 100;
  FPopupHeight = 200;
  FPopupWidth = 250;
}

TClass TgxCustomPopupEditProperties::GetContainerClass() const {
  return TgxPopupEdit::StaticClass();
}

TClass TgxCustomPopupEditProperties::GetPopupWindowClass() {
  return TgxPopupEditPopupWindow::StaticClass();
}

void TgxCustomPopupEditProperties::FreeNotification(TComponent* Sender) {
  Inherited::FreeNotification(Sender);
  if (Sender == FPopupControl) FPopupControl = nullptr;
}

// The notifications follow the reference: the old control is released and the new one watched, so
// that FreeNotification can clear the pointer.
void TgxCustomPopupEditProperties::SetPopupControl(TControl* Value) {
  if (FPopupControl == Value) return;
  FreeNotificator()->RemoveSender(FPopupControl);
  FPopupControl = Value;
  FreeNotificator()->AddSender(FPopupControl);
}

void TgxCustomPopupEditProperties::DoAssign(TgxCustomEditProperties* AProperties) {
  Inherited::DoAssign(AProperties);
  // Properties of another kind carry no popup control, so the present one stays.
  if (auto* ASource = dynamic_cast<TgxCustomPopupEditProperties*>(AProperties))
    SetPopupControl(ASource->PopupControl());
}

void TgxPopupEditProperties::Create(TPersistent* AOwner) {
  Inherited::Create(AOwner);
  FImmediateDropDownWhenActivated = true;
}

void TgxPopupEditPopupWindow::Create(TWinControl* AOwnerControl) {
  Inherited::Create(AOwnerControl);
  SetAutoScroll(false);
}

// ---------------------------------------------------------------------------------------------------
// The control

TClass TgxCustomPopupEdit::GetPropertiesClass() {
  return TgxCustomPopupEditProperties::StaticClass();
}

// Without a control there is nothing to show; SavePopupControlData and SetupPopupWindow use the
// control without testing for null.
bool TgxCustomPopupEdit::CanDropDown() {
  return ActiveProperties()->PopupControl() != nullptr;
}

// Null for a control that is not a TWinControl and so cannot take the focus.
TWinControl* TgxCustomPopupEdit::GetPopupFocusedControl() {
  return dynamic_cast<TWinControl*>(ActiveProperties()->PopupControl());
}

TSize TgxCustomPopupEdit::GetPopupWindowClientPreferredSize() {
  TControl* AControl = ActiveProperties()->PopupControl();
  return AControl ? TSize(AControl->Width(), AControl->Height()) : TSize(0, 0);
}

void TgxCustomPopupEdit::PositionPopupWindowChilds(const TRect& AClientRect) {
  if (TControl* AControl = ActiveProperties()->PopupControl()) AControl->SetBoundsRect(AClientRect);
}

// The control may not be the popup window, the edit or one of the edit's parents, as it would end
// up inside itself. For an edit on a panel on a form, the walk meets the panel and then the form.
// The error comes before the inherited preparation starts.
void TgxCustomPopupEdit::DoInitPopup() {
  TControl* AControl = ActiveProperties()->PopupControl();
  bool ACircular = AControl && (AControl == FPopupWindow || AControl == this);
  for (TWinControl* AParent = Parent(); AControl && AParent && !ACircular; AParent = AParent->Parent())
    ACircular = AParent == AControl;
  if (ACircular) throw EgxEditError(gxGetResourceString(&gxSEditPopupCircularReferencingError));
  Inherited::DoInitPopup();
}

void TgxCustomPopupEdit::SavePopupControlData() {
  TControl* AControl = ActiveProperties()->PopupControl();
  FPrevPopupControlData.Align = AControl->Align();
  FPrevPopupControlData.Bounds = AControl->BoundsRect();
  FPrevPopupControlData.Parent = AControl->Parent();
  FPrevPopupControlData.Visible = AControl->Visible();
  // Filled in by PopupWindowClosing; null until then, so no exit messages go to a control from an
  // earlier drop-down.
  FPrevPopupControlData.ActiveControl = nullptr;
  if (auto* AForm = dynamic_cast<TCustomForm*>(AControl)) {
    FPrevPopupControlData.BorderStyle = AForm->BorderStyle();
    AForm->SetBorderStyle(bsNone);
  }
  FPopupControlDataSaved = true;
}

void TgxCustomPopupEdit::RestorePopupControlData() {
  TControl* AControl = ActiveProperties()->PopupControl();
  if (!AControl || !FPopupControlDataSaved) return;
  // Cleared first, so a second call, such as from Destroy after PopupWindowClosed, does nothing.
  FPopupControlDataSaved = false;
  // Sends the exit message to the control that was active in the popup and to its parents up to
  // the window, while they are still inside it.
  for (TWinControl* AExiting = FPrevPopupControlData.ActiveControl; AExiting && AExiting != FPopupWindow;
       AExiting = AExiting->Parent())
    AExiting->Perform(CM_EXIT, 0, 0);
  AControl->SetVisible(false);
  {
    const bool ADisable = FPopupWindow && FPopupWindow->HandleAllocated();
    // The window takes no mouse or keyboard input while the control changes parent; the guard
    // enables it again even if SetParent throws.
    if (ADisable) EnableWindow(FPopupWindow->Handle(), FALSE);
    auto AEnable = Finally([&] {
      if (ADisable) EnableWindow(FPopupWindow->Handle(), TRUE);
    });
    AControl->SetParent(FPrevPopupControlData.Parent);
  }
  // Alignment goes back before the bounds, since under alClient the new parent would stretch the
  // control over its client area.
  AControl->SetAlign(FPrevPopupControlData.Align);
  AControl->SetBoundsRect(FPrevPopupControlData.Bounds);
  AControl->SetVisible(FPrevPopupControlData.Visible);
  if (auto* AForm = dynamic_cast<TCustomForm*>(AControl))
    AForm->SetBorderStyle(FPrevPopupControlData.BorderStyle);
}

void TgxCustomPopupEdit::SetupPopupWindow() {
  TControl* AControl = ActiveProperties()->PopupControl();
  // Must come first, as the lines below overwrite the parent, visibility and alignment being
  // saved.
  SavePopupControlData();
  AControl->SetParent(FPopupWindow);
  AControl->SetVisible(true);
  Inherited::SetupPopupWindow();
  // Aligned only after the inherited set-up, so that GetPopupWindowClientPreferredSize reports the
  // control's own size until then.
  AControl->SetAlign(alClient);
}

void TgxCustomPopupEdit::PopupWindowClosing(TObject* Sender) {
  // Read while the window is still open, for use by RestorePopupControlData once it has closed.
  FPrevPopupControlData.ActiveControl = FPopupWindow->ActiveControl();
  Inherited::PopupWindowClosing(Sender);
}

void TgxCustomPopupEdit::PopupWindowClosed(TObject* Sender) {
  RestorePopupControlData();
  Inherited::PopupWindowClosed(Sender);
}

void TgxCustomPopupEdit::Destroy() {
  // An edit destroyed with its popup open hands the control back first, so that it does not remain
  // a child of the popup window.
  if (FPopupWindow && FPopupWindow->Visible()) RestorePopupControlData();
  Inherited::Destroy();
}

void TgxCustomPopupEdit::HidePopup(TObject*, TgxEditCloseUpReason AReason) {
  // Stored before CloseUp, so that code run by the closing sees the reason.
  FCloseUpReason = AReason;
  if (FPopupWindow) FPopupWindow->CloseUp();
}

TClass TgxPopupEdit::GetPropertiesClass() {
  return TgxPopupEditProperties::StaticClass();
}

// ---------------------------------------------------------------------------------------------------
// Start-up

void gxPopupEditUnitInitialize() {
  // Keeps repeated calls from registering the properties class twice.
  static bool AInitialized = false;
  if (AInitialized) return;
  AInitialized = true;
  if (TgxRegisteredClasses* ARegistry = GetRegisteredEditProperties())
    ARegistry->Register(TgxPopupEditProperties::StaticClass(),
                        gxGetResourceString(&sgxSEditRepositoryPopupItem));
}
