// Item controls that own a real window while they are edited: the window-control base (the inner window,
// its keys, the focus going into it and back), the edit layout with the editor's resizing, the plain edit
// over an "EDIT" window, and the combos with their drop-down list box.
#pragma once

#include <vector>

#include "platform/forms/StdCtrlsListBox.h"
#include "ui/bars/kxBarItemControl.h"

class TgxWindowProcLinkedObject;

// The base of the controls with an inner window: the window shows, placed over the editor, only while the
// control is focused.
class TkxBarWinControl : public TkxBarItemControl {
  KX_CLASS(TkxBarWinControl, TkxBarItemControl)
 public:
  void Destroy() override;
  TClass GetDrawParamsClass() const override { return TkxBarEditLikeControlDrawParams::StaticClass(); }
  TClass GetAccessibilityHelperClass() const override;

  // The inner window: subclassed once made, released before it goes.
  virtual void CreateInnerEdit();
  virtual void DestroyInnerEdit(bool ADestroyWindow);
  virtual void Show();
  virtual void Hide(bool /*AStoreText*/) {}
  // By mouse, outside the window: a press is sent into it at the cursor so the caret lands there.
  virtual void ActivateEdit(bool AByMouse, Char AKey);
  virtual HWND GetHandle() const { return nullptr; }
  // The whole text of the window.
  virtual String GetText() const;
  virtual bool IsSysKeyDown(Word Key, const TShiftState& Shift);
  virtual bool IsSysKeyUp(Word Key, const TShiftState& Shift);
  virtual void PrepareEditWnd() {}
  virtual void RestoreDisplayValue();
  virtual void SetFocused(bool Value);
  virtual void SetText(const String& Value);
  virtual void StoreDisplayValue();
  virtual void SysKeyDown(Word& Key, const TShiftState& Shift);
  virtual void SysKeyUp(Word& Key, const TShiftState& Shift);
  virtual void WndProc(TMessage& Message);
  virtual void KillFocus() {}

  bool Focused() const { return FFocused; }
  // Empty while disabled or for an item without a window.
  TRect WindowRect() const;
  void SetWindowRect(const TRect& AValue);
  // A mouse message of another window passed into the inner window at the same screen point.
  void TransferMessage(HWND AFromWnd, TMessage& Message);
  // The bar's windows, or the control's own window or one inside it.
  bool IsChildWindow(HWND AWnd) override;

  void ControlClick(bool AByMouse, Char AKey = 0) override;
  void ControlInactivate(bool AImmediately) override;
  void ControlGetFocus() override;
  void EnabledChanged() override;
  bool CanSelect() override;
  bool CanClicked() override;
  bool HasWindow() override { return true; }
  bool CanDestroyOnClick() override { return false; }
  // The selection goes only when its own manager's form loses the activation (not the customization
  // window's, for the pop-up's edit), or an MDI frame's form, for a control on one of its documents.
  bool CanDeselect(TkxBarManager* AManager) override;
  void BeforeDestroyParentHandle() override { DestroyInnerEdit(true); }

  // The keys inside the window.
  void KeyDown(Word& Key, const TShiftState& Shift) override;
  virtual void KeyPress(Char& Key);
  virtual void KeyUp(Word& Key, const TShiftState& Shift);

 protected:
  TkxBarWindowItem* WindowItem() const;
  void DoEnter();
  void DoEscape();
  void DoNavigation(const TShiftState& Shift);
  // The window's previous procedure.
  void DefaultHandler(TMessage& Message);
  // Pending characters dropped, so a key that closed the menus does not beep.
  void KillBeep();

  bool FInnerControlBufferedPaint = false;
  bool FFocused = false;
  bool FFocusing = false;
  Integer FKeyPressedInside = 0;
  bool FOnGlass = false;
  TgxWindowProcLinkedObject* FWindowProcObject = nullptr;
  TRect FWindowRect{};

 private:
  void MainWndProc(TMessage& Message);
  void ReturnFocus();
};

// The edit layout: glyph, caption and editor areas, the editor's colours, and its resizing with the mouse
// while customizing.
class TkxBarCustomEditControl : public TkxBarWinControl {
  KX_CLASS(TkxBarCustomEditControl, TkxBarWinControl)
 public:
  void Destroy() override;

  TkxBarItemViewLayout GetViewLayout() const;
  virtual bool GetShowCaption() const;
  void CalcDrawParams(bool AFull = true) override;
  void CalcParts() override;
  // The three areas (editor, glyph, caption) within the item bounds.
  virtual void CalculateAreaParts();
  const std::vector<TRect>& AreaParts() const { return FAreaParts; }
  TRect GetEditRect() const override;
  Integer GetEditOffset() const;
  Integer GetCaptionAreaWidth() override;
  Integer GetGlyphAreaWidth() override;
  Integer GetControlAreaWidth() override;
  virtual Integer GetMinEditorWidth() { return gxGetValueCurrentDPI(20); }
  Integer GetMinWidth() override;
  Integer GetDefaultHeight() override;
  Integer GetDefaultWidth() override;
  Integer GetEditTextSize() const;
  TkxBarItemControlViewStructure GetDefaultViewStructure() const override;
  TkxBarItemViewLevels GetPossibleViewLevels() const override;
  Integer GetPartCount() const override { return 3; }
  TRect GetIndents(TkxBarItemControlPart APart) override;
  bool DrawSelected() const override;
  bool HotPartWantMouse() override;

  void DoPaint(const TRect& R, TkxBarPaintType APaintType) override;
  virtual void CorrectFrameRect(TRect& /*R*/) {}
  virtual void DrawTextField() {}
  virtual void InitEdit() { CalcDrawParams(true); }
  // The editor's background brush in the painter's colour (for WM_CTLCOLOREDIT).
  virtual HBRUSH RefreshBkBrush();
  HBRUSH GetEditBkBrush() { return RefreshBkBrush(); }
  HBRUSH GetCaptionBkBrush() const;

  // Resizing the editor while customizing: the 7 pixels at either edge of the item start it; the width
  // never goes below the control's minimum; an inverted frame on the screen follows the mouse.
  bool CanResize(const TPoint& P);
  void BeginResize(const TPoint& P);
  void Resizing(const TPoint& P);
  void EndResize(bool AAccept);
  Integer SizingEditWidth() const { return FSizingEditWidth; }

 protected:
  void DoCalcDrawingConsts() override;
  TRect LeftSizingRect() const;
  TRect RightSizingRect() const;
  // The frame of the item at the sizing width, inverted on the screen.
  void InvertSizingFrame();

  HBRUSH FEditBkBrush = nullptr;
  Integer FEditTextSize = 0;
  Integer FSizingEditWidth = 0;
  bool FRightBorderSizing = false;
  std::vector<TRect> FAreaParts;
};

// A plain "EDIT" window.
class TkxBarEditControl : public TkxBarCustomEditControl {
  KX_CLASS(TkxBarEditControl, TkxBarCustomEditControl)
 public:
  void Create(TkxBarItemLink* AItemLink) override;
  void Destroy() override;

  virtual void CreateWindowHandle();
  virtual void DestroyWindowHandle(bool ADestroyWindow);
  virtual DWORD getWindowStyle() const { return 0x40000084; }
  HWND GetHandle() const override { return FHandle; }
  void Show() override;
  void Hide(bool AStoreText) override;
  void PrepareEditWnd() override;
  void SetFocused(bool Value) override;
  void SetText(const String& Value) override;
  void ControlClick(bool AByMouse, Char AKey = 0) override;
  virtual bool CanDrawEditor();
  void DrawTextField() override;
  void WndProc(TMessage& Message) override;
  TRect GetNonBufferedRect() const override;
  // The item's MaxLength as the window's text limit.
  void UpdateTextLimit();

 protected:
  // The window exists and the bar control is not being moved.
  bool CanHaveWindow() const;
  HWND FHandle = nullptr;
};

class TkxBarCustomCombo;

// A combo: the drop-down button and the item's drop-down window.
class TCustomkxBarComboControl : public TkxBarEditControl {
  KX_CLASS(TCustomkxBarComboControl, TkxBarEditControl)
 public:
  void Destroy() override;
  TCustomkxBarCombo* Combo() const;
  bool DroppedDown() const { return FDroppedDown; }
  virtual void SetDroppedDown(bool Value);
  // Where the drop-down opens, on the screen.
  virtual TPoint CalcDropDownPos();
  bool IsDroppedDown() override { return FDroppedDown; }
  void ControlInactivate(bool AImmediately) override;
  void EnabledChanged() override;
  bool IsSysKeyDown(Word Key, const TShiftState& Shift) override;
  bool IsSysKeyUp(Word Key, const TShiftState& Shift) override;
  void SysKeyDown(Word& Key, const TShiftState& Shift) override;
  void SysKeyUp(Word& Key, const TShiftState& Shift) override;
  void WndProc(TMessage& Message) override;
  bool CanDrawEditor() override;
  void DrawTextField() override;
  bool IsChildWindow(HWND AWnd) override;
  Integer GetPartCount() const override { return 4; }
  void CalcDrawParams(bool AFull = true) override;
  void CalcParts() override;
  void CorrectFrameRect(TRect& R) override;
  void ControlUnclick(bool AByMouse) override;

 protected:
  // The mouse is over the part that opens the list: the button, or the whole item without an editor.
  bool OverDropDownArea() const;
  // The release of a press that found the list open closes it over that part.
  void ReleaseOverDropDown();
  bool FOnPressDroppedDown = false;
  bool FDroppedDown = false;
};

// The combo of a list of strings: the entry shown while focused moves with the arrows and the wheel.
class TkxBarComboControl : public TCustomkxBarComboControl {
  KX_CLASS(TkxBarComboControl, TCustomkxBarComboControl)
 public:
  TkxBarCustomCombo* StringCombo() const;
  Integer LocalItemIndex() const { return FLocalItemIndex; }
  void SetLocalItemIndex(Integer Value);
  // The entry the typed text comes nearest, the text left as typed.
  void FollowText(Integer Value) { FLocalItemIndex = Value; }
  void SetFocused(bool Value) override;
  void RestoreDisplayValue() override;
  void WndProc(TMessage& Message) override;

 private:
  Integer FLocalItemIndex = -1;
};

// The list a string combo drops down: a borderless top-level list of owner-drawn rows, framed by the
// painter.
class TkxBarDropDownListBox : public TCustomListBox {
  KX_CLASS(TkxBarDropDownListBox, TCustomListBox)
 public:
  void Create(TComponent* AOwner) override;
  TkxBarCustomCombo* FCombo = nullptr;
  bool FWaitForCapture = false;
  // The painter of the bar control the list opened from.
  class TkxBarPainter* Painter() const;
  HWND FBarControlWnd = nullptr;
  class TCustomkxBarControl* FBarControl = nullptr;
  // The list's window is made again for a new owner.
  void SetOwnerWindow(HWND AWnd) {
    if (FBarControlWnd == AWnd) return;
    FBarControlWnd = AWnd;
    if (HandleAllocated()) DestroyHandle();
  }

 protected:
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void WndProc(TMessage& Message) override;
  void Click() override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void DrawItem(Integer Index, TRect Rect, TOwnerDrawState State) override;
  void MeasureItem(Integer Index, Integer& Height) override;
};
