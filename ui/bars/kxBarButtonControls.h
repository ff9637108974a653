// Button-like item controls: buttons (plain, checked, drop-down and split), large buttons, the back button
// of a menu level, sub items and container items. They share the arrow, the button group and the delayed
// opening and closing of drop-downs by the mouse: one control at a time waits to open and one to close,
// each on a thread timer of kxBarWaitForSubMenuTime milliseconds.
#pragma once

#include "ui/bars/kxBarItemControl.h"

enum TkxBarButtonControlKind { bbckStandard, bbckDropDown, bbckDropDownButton };

class TkxBarButtonLikeControl : public TkxBarItemControl {
  KX_CLASS(TkxBarButtonLikeControl, TkxBarItemControl)
 public:
  void Destroy() override;
  TClass GetDrawParamsClass() const override { return TkxBarButtonLikeControlDrawParams::StaticClass(); }
  TkxBarButtonLikeControlDrawParams* ButtonLikeDrawParams() const {
    return static_cast<TkxBarButtonLikeControlDrawParams*>(FDrawParams);
  }
  // A glyph or an image of the current size to draw (a menu leaves the icon cell empty without one).
  bool HasIcon() const override { return IconAssigned(GetViewSize()); }

  virtual Integer ArrowWidth();
  // Enabled, or the manager is designing.
  virtual bool CanActivate();
  // The bar enters menu mode.
  virtual void DropDown(bool AByMouse);
  virtual TCustomkxBarControl* GetSubMenuControl() { return nullptr; }
  virtual bool IsFlatText();
  virtual bool IsTextSelected();
  virtual void DoCloseUp(bool AHadSubMenu);
  virtual void DoDropDown(bool /*AByMouse*/) {}
  TClass GetAccessibilityHelperClass() const override;

  bool CanBePartOfButtonGroup() const override { return true; }
  void ControlActivate(bool AImmediately, bool AByMouse) override;
  void ControlInactivate(bool AImmediately) override;
  void KeyDown(Word& Key, const TShiftState& Shift) override;
  bool WantsKey(Word AKey) override;
  void CalcDrawParams(bool AFull = true) override;
  Integer GetDefaultLargeWidth() override;
  Integer GetLargeHeight() override;
  void DoPaint(const TRect& R, TkxBarPaintType APaintType) override;

  // Waiting to open (AActivate) or to close; cancelling what this control waits for.
  void StartSubMenuTracking(bool AActivate);
  void FinishSubMenuTracking();
  bool FShowAnimation = false;
};

// The control waiting to open and the one waiting to close, or none.
TkxBarButtonLikeControl* kxBarActivationDropDownControl();
TkxBarButtonLikeControl* kxBarDeActivationDropDownControl();

class TkxBarButtonControl : public TkxBarButtonLikeControl {
  KX_CLASS(TkxBarButtonControl, TkxBarButtonLikeControl)
 public:
  // The button item shown, or none for other items.
  TkxBarButton* ButtonItem() const { return dynamic_cast<TkxBarButton*>(Item()); }
  // A split button with its own arrow part; in touch mode a small one outside menus opens as a whole.
  virtual TkxBarButtonControlKind GetKind();
  virtual TkxBarPaintStyle GetPaintStyle();
  virtual void PreparePaintStyleOnBar(TkxBarPaintStyle& AStyle);

  bool IsDropDown() const override;
  TClass GetAccessibilityHelperClass() const override;
  bool IsPressed();
  void CalcDrawParams(bool AFull = true) override;
  Integer GetPartCount() const override;
  void CalcParts() override;
  void ControlClick(bool AByMouse, Char AKey = 0) override;
  void ControlUnclick(bool AByMouse) override;
  void DropDown(bool AByMouse) override;
  void DoDropDown(bool AByMouse) override;
  void DoCloseUp(bool AHadSubMenu) override;
  bool DrawSelected() const override;
  bool IsDroppedDown() override;
  bool IsFlatText() override;
  bool IsTextSelected() override;
  TkxBarItemControlViewStructure GetDefaultViewStructure() const override;
  TkxBarItemControlViewStructure GetViewStructure() const override;
  bool CanDestroyOnClick() override;
  void PaintStyleChanged() override;
  Integer GetDefaultHeight() override;
  Integer GetDefaultWidth() override;
  Integer GetSmallHeight() override;
  bool DroppedDown() const { return FDroppedDown; }

 protected:
  // A button whose checked state follows its action leaves the toggling to the action.
  void ClickItem(TkxBarItem* AItem) override;
  bool FDroppedDown = false;

 private:
  bool IsCheckedStyle() const;
  TkxBarPaintStyle PaintStyleOf() const;
};

class TkxBarLargeButtonControl : public TkxBarButtonControl {
  KX_CLASS(TkxBarLargeButtonControl, TkxBarButtonControl)
 public:
  TkxBarItemViewLevels GetPossibleViewLevels() const override;
  TkxBarItemControlViewStructure GetViewStructure() const override;
  TkxBarItemControlViewSize GetDefaultViewSize() const override;
  Integer ArrowWidth() override;
  Integer InternalGetDefaultWidth() override;
  bool IsRotated() const override;
  void PreparePaintStyleOnBar(TkxBarPaintStyle& AStyle) override { AStyle = psCaption; }

 private:
  // In a menu it behaves as a plain button.
  bool IsInheritedBehaviour() const { return GetPaintType() == ptMenu; }
};

// The first item of a menu level shown in the same window: it goes back one level.
class TkxBarSubMenuBackButtonControl : public TkxBarButtonControl {
  KX_CLASS(TkxBarSubMenuBackButtonControl, TkxBarButtonControl)
 public:
  void DoPaint(const TRect& R, TkxBarPaintType APaintType) override;
  void GetDefaultTextColors(bool AEnabled, bool ASelected, bool AFlat, TColor& AColor1,
                            TColor& AColor2) override;
  // Clicked, it closes its own level: the level it came from shows again.
  void ControlUnclick(bool AByMouse) override;
  // On a toolbar the arrow's column comes before the caption: the button is that much wider.
  Integer GetDefaultWidth() override;
};

// An item that opens a menu of its links.
class TkxBarSubItemControl : public TkxBarButtonLikeControl {
  KX_CLASS(TkxBarSubItemControl, TkxBarButtonLikeControl)
 public:
  TClass GetAccessibilityHelperClass() const override;
  void Destroy() override;
  // The bar window of the item's links, or none.
  TCustomkxBarControl* GetSubMenuControl() override;
  // The item's links get a menu window of their own (none while they have one).
  virtual void CreateSubMenuControl();
  virtual void DoCreateSubMenuControl();
  // Places the menu beside this control and shows it.
  virtual void ShowSubMenuControl();
  // Where the menu opens (screen) and the owner's width or height it flips around.
  virtual void GetSubMenuControlPositionParams(TPoint& P, Integer& AOwnerWidth, Integer& AOwnerHeight);
  // A level shown in its parent menu's window: the parent's place and owner sizes; the parent shrinks.
  virtual void GetSubMenuControlSingleMenuPositionParams(TPoint& P, Integer& AOwnerWidth,
                                                         Integer& AOwnerHeight);
  virtual bool GetCollapsed() { return true; }
  virtual bool HasSubMenu() { return true; }

  bool IsDroppedDown() override;
  bool CanActivate() override;
  bool CanClicked() override { return false; }
  void ControlActivate(bool AImmediately, bool AByMouse) override;
  void ControlInactivate(bool AImmediately) override;
  void ControlClick(bool AByMouse, Char AKey = 0) override;
  void DropDown(bool AByMouse) override;
  void DoDropDown(bool AByMouse) override;
  void DoCloseUp(bool AHadSubMenu) override;
  void CalcDrawParams(bool AFull = true) override;
  bool IsFlatText() override;
  bool IsTextSelected() override;
  Integer GetCaptionAreaWidth() override;
  Integer GetControlCaptionOffset() override;
  TkxBarItemViewLevels GetPossibleViewLevels() const override;
  TkxBarItemControlViewStructure GetDefaultViewStructure() const override;
  bool CanDestroyOnClick() override { return false; }
  bool IsDropDown() const override { return true; }
  bool IsExpandable() override { return true; }
  bool WantsDblClick() override;
  bool WantsKey(Word AKey) override;
  TCustomkxBarControl* GetOwnedBarControl() const override;
};

// The first item of the main menu bar while a document window is maximized: the window's small icon at
// the small-icon size; a double click closes the menus and sends the window its system menu's default
// command. Its menu opens nothing until menus exist.
class TSystemMenuSubItemControl : public TkxBarSubItemControl {
  KX_CLASS(TSystemMenuSubItemControl, TkxBarSubItemControl)
 public:
  // The document window the item stands for.
  HWND ChildHandle() const;
  bool CanCustomize() override { return false; }
  bool CanSelect() override;
  bool IsExpandable() override { return false; }
  bool WantsDblClick() override { return true; }
  void DblClick() override;
  Integer GetDefaultHeight() override;
  Integer GetDefaultWidth() override;
  void DoPaint(const TRect& R, TkxBarPaintType APaintType) override;
};

// A container item: its listed items shown in a menu; its caption in parentheses in a menu when the item
// hides itself when run.
class TkxBarContainerItemControl : public TkxBarSubItemControl {
  KX_CLASS(TkxBarContainerItemControl, TkxBarSubItemControl)
 public:
  void DoPaint(const TRect& R, TkxBarPaintType APaintType) override;
  bool DrawSelected() const override;
  String GetCaption() const override;
  bool IsExpandable() override;
};
