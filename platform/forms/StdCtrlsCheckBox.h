// The check box: checked, unchecked or grayed.
#pragma once

#include "platform/forms/StdCtrlsButton.h"

// Keeps a check box's state in the component and maps it to the checked flag, which is true only
// for cbChecked, so a grayed box counts as not checked. Clicks and accelerators go through Toggle
// to SetState, which updates the window. The enum's order matters, as its values are sent to the
// window as numbers.
enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

class TCustomCheckBox : public TButtonControl {
  KX_CLASS(TCustomCheckBox, TButtonControl)
  KX_MESSAGE_MAP
 public:
  void Create(TComponent* AOwner) override;
  bool Checked() { return GetChecked(); }
  void SetChecked(bool Value) override;
  TCheckBoxState State() const { return FState; }
  void SetState(TCheckBoxState Value);
  bool AllowGrayed() const { return FAllowGrayed; }
  void SetAllowGrayed(bool Value) { FAllowGrayed = Value; }
  TLeftRight Alignment() const { return FAlignment; }
  void SetAlignment(TLeftRight Value);

 protected:
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  bool GetChecked() override { return FState == cbChecked; }
  // The next state of a click: unchecked, checked, grayed (when allowed), unchecked ...
  virtual void Toggle();
  void CNCommand(TMessage& Message);
  void CMDialogChar(TMessage& Message);

 private:
  TCheckBoxState FState = cbUnchecked;
  bool FAllowGrayed = false;
  TLeftRight FAlignment = taRightJustify;
};

class TCheckBox : public TCustomCheckBox {
  KX_CLASS(TCheckBox, TCustomCheckBox)
  KX_PUBLISHED(TCheckBox)
};
