// The popup edit: a drop-down edit whose drop-down shows any control of the application (PopupControl).
// While the popup is open the control lives in the popup window and fills it; when the popup closes the
// control goes back to its old parent, place, align and visibility.
#pragma once

#include "ui/editors/gxDropDownEdit.h"
#include "ui/editors/gxEditPopupWindow.h"

class TgxCustomPopupEditProperties : public TgxCustomDropDownEditProperties {
  KX_CLASS(TgxCustomPopupEditProperties, TgxCustomDropDownEditProperties)
 public:
  void Create(TPersistent* AOwner) override;
  TClass GetContainerClass() const override;
  TClass GetPopupWindowClass() override;
  bool IsLookupDataVisual() override { return false; }
  // The popup control takes the focus.
  bool PopupWindowCapturesFocus() override { return true; }
  // A freed popup control is forgotten.
  void FreeNotification(TComponent* Sender) override;

  TControl* PopupControl() const { return FPopupControl; }
  void SetPopupControl(TControl* Value);

 protected:
  void DoAssign(TgxCustomEditProperties* AProperties) override;

  TControl* FPopupControl = nullptr;
};

class TgxPopupEditProperties : public TgxCustomPopupEditProperties {
  KX_CLASS(TgxPopupEditProperties, TgxCustomPopupEditProperties)
 public:
  void Create(TPersistent* AOwner) override;
};

class TgxPopupEditPopupWindow : public TgxCustomEditPopupWindow {
  KX_CLASS(TgxPopupEditPopupWindow, TgxCustomEditPopupWindow)
 public:
  // Never scrolls: a visible control moving in at its old place (outside the popup's client area until
  // it is aligned) would otherwise give the popup a scroll bar, and the control less room.
  void Create(TWinControl* AOwnerControl) override;
};

// The popup control's state before it moved into the popup.
struct TgxPrevPopupControlData {
  TAlign Align = alNone;
  TRect Bounds;
  TWinControl* Parent = nullptr;
  bool Visible = false;
  TFormBorderStyle BorderStyle = bsSizeable;
  TWinControl* ActiveControl = nullptr;
};

class TgxCustomPopupEdit : public TgxCustomDropDownEdit {
  KX_CLASS(TgxCustomPopupEdit, TgxCustomDropDownEdit)
 public:
  TClass GetPropertiesClass() override;
  // A popup control is set.
  bool CanDropDown() override;
  // The popup control when it is a windowed control.
  TWinControl* GetPopupFocusedControl() override;
  TSize GetPopupWindowClientPreferredSize() override;
  void PositionPopupWindowChilds(const TRect& AClientRect) override;
  // Refuses a popup control that is the popup window, the editor or one of the editor's parents.
  void DoInitPopup() override;
  void SetupPopupWindow() override;
  void PopupWindowClosing(TObject* Sender) override;
  void PopupWindowClosed(TObject* Sender) override;
  void Destroy() override;
  // Stores the reason and closes the popup window.
  void HidePopup(TObject* Sender, TgxEditCloseUpReason AReason);

  TgxCustomPopupEditProperties* ActiveProperties() {
    return static_cast<TgxCustomPopupEditProperties*>(TgxCustomDropDownEdit::ActiveProperties());
  }
  TgxCustomPopupEditProperties* Properties() const {
    return static_cast<TgxCustomPopupEditProperties*>(TgxCustomDropDownEdit::Properties());
  }

 protected:
  void SavePopupControlData();
  void RestorePopupControlData();

  TgxPrevPopupControlData FPrevPopupControlData;
  bool FPopupControlDataSaved = false;
};

class TgxPopupEdit : public TgxCustomPopupEdit {
  KX_CLASS(TgxPopupEdit, TgxCustomPopupEdit)
 public:
  TClass GetPropertiesClass() override;
  TgxPopupEditProperties* Properties() const {
    return static_cast<TgxPopupEditProperties*>(TgxCustomPopupEdit::Properties());
  }
};

// The popup edit unit's start-up (once per process): its properties in the edit-properties registry.
void gxPopupEditUnitInitialize();
