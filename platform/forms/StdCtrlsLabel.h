// The label: text drawn on its parent's window, with its alignment and layout.
#pragma once

#include "platform/forms/Controls.h"

// Declares a caption that is painted on its parent rather than in a window of its own.
// TCustomLabel keeps alignment, layout, wrapping and accelerator settings, and overrides Paint to
// draw with them. Handlers for text, font and dialog-character messages let it react to changes
// from outside. TLabel publishes the result.
enum TVerticalAlignment { taAlignTop, taAlignBottom, taVerticalCenter };
enum TTextLayout { tlTop, tlCenter, tlBottom };

class TCustomLabel : public TGraphicControl {
  KX_CLASS(TCustomLabel, TGraphicControl)
  KX_MESSAGE_MAP
 public:
  void Create(TComponent* AOwner) override;
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  TTextLayout Layout() const { return FLayout; }
  void SetLayout(TTextLayout Value);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool Value);
  // Has no field of its own: it is the inverse of csOpaque, so changing that flag in FControlStyle
  // changes this answer too.
  bool Transparent() const { return !FControlStyle.Contains(csOpaque); }
  void SetTransparent(bool Value);
  bool ShowAccelChar() const { return FShowAccelChar; }
  void SetShowAccelChar(bool Value);
  TWinControl* FocusControl() const { return FFocusControl; }
  void SetFocusControl(TWinControl* Value);
  void SetAutoSize(bool Value) override;

 protected:
  void Paint() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  virtual void AdjustBounds();
  virtual void DoDrawText(TRect& Rect, UINT Flags);
  // Virtual so that a derived label can show something other than its caption.
  virtual String GetLabelText() { return Caption(); }
  void CMTextChanged(TMessage& Message);
  void CMFontChanged(TMessage& Message);
  void CMDialogChar(TMessage& Message);

 private:
  TAlignment FAlignment = taLeftJustify;
  TTextLayout FLayout = tlTop;
  bool FWordWrap = false;
  bool FShowAccelChar = true;
  TWinControl* FFocusControl = nullptr;
};

class TLabel : public TCustomLabel {
  KX_CLASS(TLabel, TCustomLabel)
  KX_PUBLISHED(TLabel)
};
