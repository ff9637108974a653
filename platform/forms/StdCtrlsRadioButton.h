// The radio button: checking one unchecks the others of its parent.
#pragma once

#include "platform/forms/StdCtrlsButton.h"

class TRadioButton : public TButtonControl {
  KX_CLASS(TRadioButton, TButtonControl)
  KX_MESSAGE_MAP
 public:
  void Create(TComponent* AOwner) override;
  bool Checked() { return GetChecked(); }
  // Checking one unchecks the radio buttons of the same parent, then clicks.
  void SetChecked(bool Value) override;
  TLeftRight Alignment() const { return FAlignment; }
  void SetAlignment(TLeftRight Value);

 protected:
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  bool GetChecked() override { return FChecked; }
  void CNCommand(TMessage& Message);
  void CMDialogChar(TMessage& Message);

 private:
  bool FChecked = false;
  TLeftRight FAlignment = taRightJustify;
};
