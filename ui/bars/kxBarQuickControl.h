// Toolbar-looking pop-ups: a bar control shown as a pop-up window for a hidden bar of its own, and the
// quick-customization pop-up that a toolbar's mark opens, holding the toolbar's links that are hidden or
// do not fit.
#pragma once

#include <vector>

#include "ui/bars/kxBarButtonControls.h"
#include "ui/bars/kxBarToolbar.h"

class TgxTimer;

// A toolbar window popped up for a bar (its master bar): it shows the links of a hidden bar made for it.
class TkxBarPopupControl : public TkxBarControl {
  KX_CLASS(TkxBarPopupControl, TkxBarControl)
  KX_MESSAGE_MAP
 public:
  void Destroy() override;

  // Stands for ABar, opened from AParentControl.
  virtual void InitializeForPopup(TkxBarControl* AParentControl, TkxBar* ABar);
  // Shows the window next to AOwnerRect (screen): direction 0 below it, right-aligned with it; 1 below
  // it, left-aligned. The work area keeps it: no further left than its left, no further right than its
  // right, and above the owner rectangle when below it would pass the bottom.
  virtual void Popup(const TRect& AOwnerRect) { PopupEx(AOwnerRect, 1); }
  void PopupEx(const TRect& AOwnerRect, Integer ADirection);
  virtual TSize GetPopupSize();
  virtual TPoint GetPopupPosition(const TRect& AOwnerRect, const TSize& ASize, Integer ADirection);
  virtual void CorrectPopupPosition(TPoint& APos, const TSize& ASize, const TRect& AOwnerRect,
                                    const TRect& AWorkArea);
  // The selection moved: after 200 ms the pop-up closes when the selected item lies on another bar.
  void StartHidingTimer();
  TgxTimer* HidingTimer() const { return FHidingTimer; }
  // Closes: the parent toolbar's mark goes back to normal, which frees the pop-up.
  virtual void CloseUp();
  // While it is the design controller's open pop-up, the other toolbars neither follow the mouse nor
  // start its hiding timer.
  virtual bool LocksHotTrack() const { return true; }
  TkxBar* InternalBar() const { return FInternalBar; }
  TkxBar* GetMasterBar() const override { return FMasterBar ? FMasterBar : FBar; }
  TNotifyEvent OnCloseUp;

  bool CanMoving() const override { return false; }
  bool HasCloseButton() const override { return false; }
  // Shown as a pop-up (IsPopup), it closes up after a hide-all and before a caption button's click.
  void DoHideAll(TkxBarCloseUpReason AReason) override;
  void DoBeforeCaptionButtonClick() override;

 protected:
  // A hide-all made by a left press on the parent toolbar's mark: the toolbar lets that click go, which
  // would otherwise open the pop-up again at once.
  void IgnoreClickAreaWhenHidePopup();
  // Shown as a pop-up, its window hidden (its owner minimized, say) closes it up once the message that
  // hid it is over: closing frees the pop-up.
  void WindowPosChanged(TMessage& Message) override;
  // The internal bar freed first (its form going) is forgotten.
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void HidingTimerHandler(TObject* Sender);
  TkxBar* FInternalBar = nullptr;
  TkxBar* FMasterBar = nullptr;
  TgxTimer* FHidingTimer = nullptr;

 private:
  void WMNCHitTest(TMessage& Message);
  void WMCloseUpHidden(TMessage& Message);
};

// The pop-up of a toolbar's mark.
class TkxBarQuickControl : public TkxBarPopupControl {
  KX_CLASS(TkxBarQuickControl, TkxBarPopupControl)
  KX_MESSAGE_MAP
 public:
  TkxBarKind Kind() const override { return bkBarQuickControl; }
  bool IsPopup() const override { return true; }
  bool HasCaption() const override { return false; }
  bool LocksHotTrack() const override { return false; }
  bool NeedShowGlyphAndCheckForItem() const override { return true; }
  void InitializeForPopup(TkxBarControl* AParentControl, TkxBar* ABar) override;
  // Below the mark of a docked toolbar; from a floating one where the painter puts it.
  void Popup(const TRect& AOwnerRect) override;
  TSize GetPopupSize() override;
  TPoint GetPopupPosition(const TRect& AOwnerRect, const TSize& ASize, Integer ADirection) override;
  void CorrectPopupPosition(TPoint& APos, const TSize& ASize, const TRect& AOwnerRect,
                            const TRect& AWorkArea) override;
  TkxBarControl* ParentToolbar() const { return dynamic_cast<TkxBarControl*>(ParentBar()); }
  HBRUSH GetToolbarBrush() override;

 protected:
  void DoNCPaint(HDC DC) override;

 private:
  // A right click is the window's own: no customization or toolbars pop-up.
  void WMRButton(TMessage& Message) { DefaultHandler(Message); }
};

// A button pressed (AMsg, client or non-client) at the screen point APos in the window AWnd: the design
// controller's open quick pop-up, when it is not active and not being customized, closes up unless the
// press is in its window or in a menu hanging from it, or a left one on its toolbar's mark (the mark's own
// click closes it).
void kxBarQuickControlCheckButtonDown(UINT AMsg, HWND AWnd, const TPoint& APos);

// ---------------------------------------------------------------------------------------------------
// The entries of the quick-customization menu

// A button with a check square at its left showing IsDowned.
class TkxCustomQuickCustItemControl : public TkxBarButtonControl {
  KX_CLASS(TkxCustomQuickCustItemControl, TkxBarButtonControl)
 public:
  virtual bool IsDowned() { return false; }
  // The button's width and a square of the default height for the check.
  Integer GetDefaultWidth() override;
  // The painter's check frame, the button beside it, the check and the selection frame.
  void DoPaint(const TRect& R, TkxBarPaintType APaintType) override;
};

// The entry of a toolbar link (its link's Data): caption, images, hint and shortcut are that link's and
// its item's; checked while the link is visible; a click shows or hides the link and leaves the menu open.
class TkxBarQuickCustItemControl : public TkxCustomQuickCustItemControl {
  KX_CLASS(TkxBarQuickCustItemControl, TkxCustomQuickCustItemControl)
 public:
  // The toolbar link, while it is still one of the links of the toolbar the pop-up stands for.
  TkxBarItemLink* LinkedItemLink() const;
  bool IsDowned() override;
  String GetCaption() const override;
  Integer GetImageIndex() const override;
  Integer GetCurrentImageIndex(TkxBarItemControlViewSize AViewSize) const override;
  String GetHint() const override;
  TShortCut GetShortCut() const override;
  bool CanDestroyOnClick() override { return false; }

 protected:
  void ClickItem(TkxBarItem* AItem) override;
};

// An extra entry ("Reset Toolbar"): never checked, its text after the check square.
class TkxBarQuickCustExtButtonControl : public TkxCustomQuickCustItemControl {
  KX_CLASS(TkxBarQuickCustExtButtonControl, TkxCustomQuickCustItemControl)
 public:
  Integer GetTextAreaOffset() const override;
};

// The menu of "Add or Remove Buttons".
class TkxBarQuickAccessSubControl : public TkxBarSubMenuControl {
  KX_CLASS(TkxBarQuickAccessSubControl, TkxBarSubMenuControl)
 public:
  bool NeedShowGlyphAndCheckForItem() const override { return true; }
};
