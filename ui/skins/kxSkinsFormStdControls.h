// The skinned-forms engine's controllers of standard controls (kxSkinsForm.h): buttons, check boxes, radio
// buttons and panels.
//
// While its form's skin painter is in effect, a controller paints the whole control through that painter:
// WM_PAINT (and WM_ERASEBKGND, except for a panel) no longer reach the control, which keeps the rest of its
// behaviour. A view info per controller works out what to draw: a button's state from the window (held
// down, under the mouse, disabled) and, for a push button, the default look that follows the focus; the
// mark and text of a check box or radio button; a panel's background, borders and caption.
#pragma once

#include "platform/forms/ExtCtrls.h"
#include "platform/forms/StdCtrls.h"
#include "ui/skins/kxSkinsForm.h"

class TkxSkinCustomControlController;

// ---------------------------------------------------------------------------------------------------
// View infos

// What a controller draws, from its window and control.
class TkxSkinCustomControlViewInfo : public TObject {
  KX_CLASS(TkxSkinCustomControlViewInfo, TObject)
 public:
  // Where the focus rectangle goes while the control has the focus; empty: none.
  virtual void GetFocusRect(TRect& R) { R = TRect(); }
  virtual void Create(TkxSkinWinController* AController);
  // The parent's background, drawn through over the client rectangle.
  virtual void DrawBackground(TgxCanvas* ACanvas);
  virtual void DrawContent(TgxCanvas*) {}

  // The client area at (0, 0).
  TRect ClientRect() const;
  Integer ClientWidth() const { return ClientRect().Width(); }
  Integer ClientHeight() const { return ClientRect().Height(); }
  // The control's font (none for a foreign window).
  TFont* Font() const;
  bool IsEnabled() const;
  bool IsFocused() const;
  // The window under the cursor is the control's.
  bool IsMouseAtControl() const;
  TkxSkinLookAndFeelPainter* LookAndFeelPainter() const { return FController->LookAndFeelPainter(); }
  TkxSkinWinController* Controller() const { return FController; }

 protected:
  HWND Handle() const { return FController->Handle(); }
  TWinControl* WinControl() const { return FController->WinControl(); }
  // The window's style bits.
  DWORD WindowStyle() const;
  TkxSkinWinController* FController = nullptr;
};

// A button: its state from the window.
class TkxSkinCustomButtonViewInfo : public TkxSkinCustomControlViewInfo {
  KX_CLASS(TkxSkinCustomButtonViewInfo, TkxSkinCustomControlViewInfo)
 public:
  void Create(TkxSkinWinController* AController) override;
  // Pressed while the window reports itself pushed, else hot under the mouse, else normal; always disabled
  // in a disabled window. A change repaints the window at once while the skin is in use.
  virtual void CalculateButtonState();
  // The control's text, or the window's.
  virtual void GetCaption(String& AText);

  TgxButtonState State() const { return FState; }
  // BS_MULTILINE.
  bool WordWrap() const;

 protected:
  // The state by the window alone.
  TgxButtonState GetWindowButtonState() const;
  // Takes the state, repainting on a change while the skin is in use.
  void SetState(TgxButtonState AState);
  TgxButtonState FState = gxbsNormal;
};

// A push button, a command link or a split button.
class TkxSkinButtonViewInfo : public TkxSkinCustomButtonViewInfo {
  KX_CLASS(TkxSkinButtonViewInfo, TkxSkinCustomButtonViewInfo)
 public:
  // Starts as the default button when the button is its form's default.
  void Create(TkxSkinWinController* AController) override;
  // As for any button, with the default look in place of the normal one while active.
  void CalculateButtonState() override;
  // A command link's note on the line below its text.
  void GetCaption(String& AText) override;
  // The client rectangle (a split button's left part) less 4 pixels on each side.
  void GetFocusRect(TRect& R) override;
  void DrawContent(TgxCanvas* ACanvas) override;
  virtual void DrawButtonBackground(TgxCanvas* ACanvas);
  virtual void DrawButtonText(TgxCanvas* ACanvas);

  // The default look: the focused button, or the form's default button while no other button has the
  // focus.
  bool Active() const { return FActive; }
  // Recalculates the state on a change.
  void SetActive(bool AValue);
  // The button's style (on systems that have it).
  bool IsCommandLink() const;
  bool IsSplitButton() const;
  // Where the caption goes: the focus rectangle; a command link's starts beside its glyph.
  TRect TextRect() const;

 protected:
  bool FActive = false;

 private:
  bool HasButtonStyle(TButton::TButtonStyle AStyle) const;
};

// A check box or a radio button: a mark beside its text.
class TkxSkinCustomCheckButtonViewInfo : public TkxSkinCustomButtonViewInfo {
  KX_ABSTRACT_CLASS(TkxSkinCustomCheckButtonViewInfo, TkxSkinCustomButtonViewInfo)
 public:
  virtual void GetCheckMarkSize(TSize& ASize) = 0;
  virtual void DrawCheckMark(TgxCanvas* ACanvas, const TRect& R) = 0;
  // The caption, vertically centred and left-aligned, in the editors' text colour.
  virtual void DrawText(TgxCanvas* ACanvas, const TRect& R);
  // Around the caption's text, one pixel larger, within the client rectangle.
  void GetFocusRect(TRect& R) override;
  void DrawContent(TgxCanvas* ACanvas) override;

  // The mark, centred vertically at the right edge with BS_LEFTTEXT, else at the left edge.
  TRect CheckMarkRect();
  // The client rectangle beside the mark, 4 pixels away from it.
  TRect TextRect();
  // The window's check state (BM_GETCHECK).
  WPARAM CheckState() const;

 protected:
  bool LeftText() const;
  UINT TextFlags() const;
};

class TkxSkinCheckBoxViewInfo : public TkxSkinCustomCheckButtonViewInfo {
  KX_CLASS(TkxSkinCheckBoxViewInfo, TkxSkinCustomCheckButtonViewInfo)
 public:
  void GetCheckMarkSize(TSize& ASize) override;
  void DrawCheckMark(TgxCanvas* ACanvas, const TRect& R) override;
};

class TkxSkinRadioButtonViewInfo : public TkxSkinCustomCheckButtonViewInfo {
  KX_CLASS(TkxSkinRadioButtonViewInfo, TkxSkinCustomCheckButtonViewInfo)
 public:
  void GetCheckMarkSize(TSize& ASize) override;
  void DrawCheckMark(TgxCanvas* ACanvas, const TRect& R) override;
};

// A panel: the skin's panel (or its own colour, or the parent's background), borders and caption.
class TkxSkinPanelViewInfo : public TkxSkinCustomControlViewInfo {
  KX_CLASS(TkxSkinPanelViewInfo, TkxSkinCustomControlViewInfo)
 public:
  void DrawBackground(TgxCanvas* ACanvas) override;
  void DrawContent(TgxCanvas* ACanvas) override;
  // The client rectangle less the painter's panel borders, then less 1.
  TRect TextRect() const;

 protected:
  TCustomPanel* Panel() const;
};

// ---------------------------------------------------------------------------------------------------
// Controllers. Their master is their parent form's controller, whose painter they draw with.

class TkxSkinCustomControlController : public TkxSkinWinController {
  KX_CLASS(TkxSkinCustomControlController, TkxSkinWinController)
 public:
  void Create(HWND AHandle) override;
  void Destroy() override;
  virtual TkxSkinCustomControlViewInfo* CreateViewInfo();
  // Each answers whether it handled the message: erasing is left to the drawing (Result 1).
  virtual bool WMEraseBk(TMessage& Message);
  // Draws on the message's device context, else between BeginPaint and EndPaint.
  virtual bool WMPaint(TMessage& Message);
  // The whole control on the client device context (the window's own when none is given), through a
  // memory bitmap when double-buffered.
  virtual void Draw(HDC DC);
  // While the skin is in use, WM_PAINT and WM_ERASEBKGND go to the handlers above.
  void WndProc(TMessage& Message) override;

  bool DoubleBuffered() const { return FDoubleBuffered; }
  TkxSkinCustomControlViewInfo* ViewInfo() const { return FViewInfo; }

 protected:
  // Background, content and (while focused) the focus rectangle, then the non-windowed children.
  void DoDraw(HDC DC);
  bool FDoubleBuffered = false;
  TkxSkinCustomControlViewInfo* FViewInfo = nullptr;
};

// Buttons, check boxes and radio buttons: double-buffered; the state follows the window's messages.
class TkxSkinCustomButtonController : public TkxSkinCustomControlController {
  KX_CLASS(TkxSkinCustomButtonController, TkxSkinCustomControlController)
 public:
  void Create(HWND AHandle) override;
  void WndProc(TMessage& Message) override;
  void MouseLeave() override;

 protected:
  TkxSkinCustomButtonViewInfo* ButtonViewInfo() const {
    return static_cast<TkxSkinCustomButtonViewInfo*>(FViewInfo);
  }
  void UpdateButtonState();
};

class TkxSkinButtonController : public TkxSkinCustomButtonController {
  KX_CLASS(TkxSkinButtonController, TkxSkinCustomButtonController)
 public:
  TkxSkinCustomControlViewInfo* CreateViewInfo() override;
  // The default look follows the focus (CM_FOCUSCHANGED).
  void WndProc(TMessage& Message) override;
};

class TkxSkinCheckBoxController : public TkxSkinCustomButtonController {
  KX_CLASS(TkxSkinCheckBoxController, TkxSkinCustomButtonController)
 public:
  TkxSkinCustomControlViewInfo* CreateViewInfo() override;
};

class TkxSkinRadioButtonController : public TkxSkinCustomButtonController {
  KX_CLASS(TkxSkinRadioButtonController, TkxSkinCustomButtonController)
 public:
  TkxSkinCustomControlViewInfo* CreateViewInfo() override;
};

// A panel erases as usual and paints once at a time; it prints its client area (WM_PRINTCLIENT) as it
// paints, and repaints when its colour changes.
class TkxSkinPanelController : public TkxSkinCustomControlController {
  KX_CLASS(TkxSkinPanelController, TkxSkinCustomControlController)
 public:
  TkxSkinCustomControlViewInfo* CreateViewInfo() override;
  bool WMEraseBk(TMessage&) override { return false; }
  bool WMPaint(TMessage& Message) override;
  // As WM_PAINT with the message's device context, unless already handled (Result 1) or, with
  // PRF_CHECKVISIBLE, while the panel is hidden.
  virtual bool WMPrintClient(TMessage& Message);
  void WndProc(TMessage& Message) override;

 private:
  bool FPainting = false;
};
