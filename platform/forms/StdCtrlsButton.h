// The button controls' base and the push button, over the "BUTTON" window class.
#pragma once

#include "platform/forms/Controls.h"

class TButtonControl : public TWinControl {
  KX_CLASS(TButtonControl, TWinControl)
  KX_MESSAGE_MAP
 public:
  void Create(TComponent* AOwner) override;
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool Value);

 protected:
  void CreateParams(TCreateParams& Params) override;
  virtual bool GetChecked() { return false; }
  virtual void SetChecked(bool) {}
  bool ClicksDisabled() const { return FClicksDisabled; }
  void SetClicksDisabled(bool Value) { FClicksDisabled = Value; }
  void CNCtlColorStatic(TMessage& Message);
  void WMEraseBkgnd(TMessage& Message);

 private:
  bool FClicksDisabled = false;
  bool FWordWrap = false;
};

class TButton : public TButtonControl {
  KX_CLASS(TButton, TButtonControl)
  KX_PUBLISHED(TButton)
  KX_MESSAGE_MAP
 public:
  // A plain push button, a command link (a glyph, the caption and CommandLinkHint below it) or a split
  // button (a drop-down arrow part on the right).
  enum TButtonStyle { bsPushButton, bsCommandLink, bsSplitButton };

  void Create(TComponent* AOwner) override;
  // Sets the form's ModalResult (when not mrNone) after OnClick.
  void Click() override;
  bool Default() const { return FDefault; }
  void SetDefault(bool Value);
  bool Cancel() const { return FCancel; }
  void SetCancel(bool Value) { FCancel = Value; }
  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult Value) { FModalResult = Value; }
  TButtonStyle Style() const { return FStyle; }
  // Makes the window anew in the style.
  void SetStyle(TButtonStyle Value);
  // A command link's note.
  const String& CommandLinkHint() const { return FCommandLinkHint; }
  void SetCommandLinkHint(const String& Value);

 protected:
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  // The window's type for the style, as the default button or not.
  DWORD ButtonType(bool ADefault) const;
  void SetButtonStyle(bool ADefault);
  void CNCommand(TMessage& Message);
  void CMDialogKey(TMessage& Message);
  void CMDialogChar(TMessage& Message);
  void CMFocusChanged(TMessage& Message);
  bool FActive = false;

 private:
  bool FDefault = false;
  bool FCancel = false;
  TModalResult FModalResult = mrNone;
  TButtonStyle FStyle = bsPushButton;
  String FCommandLinkHint;
};
