// The bar windows as the painter sees them: the bar-control base that shows item links as item controls,
// the toolbar window and the sub-menu window. Only what measuring and painting read is here; the windows'
// layout, input and lifecycle build on it.
#pragma once

#include "ui/bars/kxBar.h"
#include "ui/bars/kxBarItemControl.h"

class TkxBarPainter;
class TkxBarDockControl;
class TkxBarSubMenuControl;

enum TkxBarKind { bkBarControl, bkBarQuickControl, bkSubMenu };
enum TkxBarMarkState { msNone, msSelected, msPressed };
// Why a chain of bar windows closes.
enum TkxBarCloseUpReason { bcrUnknown, bcrCancel, bcrEnter, bcrEscape };
enum TkxBarBehaviorOption {
  bboAllowDetach,
  bboAllowSelectWindowItemsWithoutFocusing,
  bboAllowShowHints,
  bboClickItemsBySpaceKey,
  bboExtendItemWhenAlignedToClient,
  bboNeedsFocusWhenActive,
  bboMouseCantUnselectNavigationItem,
  bboUnmoved,
  bboItemCustomizePopup,
  bboSubMenuCaptureMouse,
  bboCanShowPopupMenuOnMouseClick
};
using TkxBarBehaviorOptions = TSet<TkxBarBehaviorOption, 16>;

class TCustomkxBarControl : public TCustomControl {
  KX_CLASS(TCustomkxBarControl, TCustomControl)
 public:
  // The owner, always the manager.
  TkxBarManager* BarManager() const { return dynamic_cast<TkxBarManager*>(Owner()); }
  virtual TkxBarKind Kind() const { return bkBarControl; }
  // The painter: the control's own, else its parent bar control's (none until the manager keeps one).
  virtual TkxBarPainter* Painter() const {
    return FPainter ? FPainter : (FParentBar ? FParentBar->Painter() : nullptr);
  }
  void SetPainter(TkxBarPainter* APainter) { FPainter = APainter; }
  TCustomkxBarControl* ParentBar() const { return FParentBar; }
  void SetParentBar(TCustomkxBarControl* AValue) { FParentBar = AValue; }

  // Paints the control's background (colour, else brush) into ADestRect; ASourceRect is where the
  // rectangle lies in the whole background.
  virtual void FillBackground(HDC DC, const TRect& ADestRect, const TRect& ASourceRect, HBRUSH ABrush,
                              TColor AColor);
  virtual bool GetHorizontal() const { return true; }
  virtual bool IsTransparent() const { return false; }
  virtual bool IsBkColorAssigned() const { return false; }
  virtual TBitmap* BackgroundBitmap() const { return nullptr; }
  virtual TkxBarDockingStyle DockingStyle() const { return dsNone; }
  virtual TkxBarDockControl* DockControl() const { return nullptr; }
  // Where the control sits in its dock control.
  virtual TPoint PositionInDock() const { return TPoint{Left(), Top()}; }
  virtual TkxBar* Bar() const { return nullptr; }
  virtual bool IsMainMenu() const { return false; }
  virtual bool IsStatusBar() const { return false; }
  virtual bool HasShadow() const { return false; }
  // The one-pixel strip along which a popup touches the control that opened it, in screen coordinates
  // (with AOuter one pixel outwards); empty when it opened from no control.
  virtual TRect GetOwnerLinkBounds(bool AOuter) const {
    (void)AOuter;
    return FOwnerLinkBounds;
  }
  virtual TWinControl* GetOwnerControl() const { return FOwnerControl; }
  // The text height of the control's font with its margins, and the width of a menu's icon column.
  virtual Integer TextSize() const { return FTextSize; }
  virtual Integer IconAreaSize() const { return FIconAreaSize; }
  virtual Integer ComboArrowWidth() const { return FComboArrowWidth; }
  virtual double Ratio() const { return 1.0; }
  virtual Integer FontHeight() const { return Font() ? Font()->Height() : 0; }

  // What the item controls ask of the window they lie on.
  // The parent bar's options; without a parent: detach, select window items without focusing, extend a
  // client-aligned item, popup menu on a mouse click.
  virtual TkxBarBehaviorOptions GetBehaviorOptions() const;
  virtual bool GetIsCustomizing() const;
  virtual TkxBarItemViewLevel GetItemControlDefaultViewLevel() const { return ivlDefault; }
  virtual bool CanAlignControl(TkxBarItemControl* /*AItemControl*/) const { return false; }
  virtual bool CanShowHint() const { return !FIsActive; }
  virtual bool NeedHideOnClick() const { return false; }
  virtual bool IsVertical() const { return false; }
  virtual bool IsRealVertical() const { return false; }
  // The gap before an item that begins a group.
  virtual Integer GetBeginGroupSize() const { return 0; }
  // The item's own text size when it has one, else the window's.
  virtual Integer GetDefaultItemHeight(TkxBarItemControl* AItemControl) const;
  // Closes this window and the windows it was opened from.
  virtual void HideAll(TkxBarCloseUpReason /*AReason*/) {}
  virtual void RepaintBar() {}
  // Repaints one item.
  virtual void UpdateItem(TkxBarItemControl* /*AItemControl*/) {}
  virtual void SetMouseSelectedItem(TkxBarItemControl* /*AItemControl*/) {}
  virtual void SetKeySelectedItem(TkxBarItemControl* /*AItemControl*/) {}
  // The control of the selected link.
  TkxBarItemControl* SelectedControl() const;
  TkxBarItemLink* FSelectedLink = nullptr;
  // The window has the keyboard; a toolbar is in menu mode.
  bool FIsActive = false;
  bool FIsDowned = false;
  Integer FMenuArrowHeight = 0;
  Integer FMenuArrowWidth = 0;

  // Brushes.
  HBRUSH FBkBrush = nullptr;
  virtual HBRUSH GetToolbarBrush();
  virtual HBRUSH GetToolbarSelBrush();
  virtual HBRUSH GetToolbarDownedBrush();
  virtual HBRUSH GetToolbarDownedSelBrush();
  virtual HBRUSH GetBarControlOwnerBrush();

  TRect FOwnerLinkBounds{};
  TWinControl* FOwnerControl = nullptr;
  Integer FTextSize = 0;
  Integer FIconAreaSize = 0;
  Integer FComboArrowWidth = 11;
  TkxBarMarkState FMarkState = msNone;

 protected:
  TkxBarPainter* FPainter = nullptr;
  TCustomkxBarControl* FParentBar = nullptr;
};

// A toolbar window, docked or floating, with its grip, caption, close button and mark.
class TkxBarControl : public TCustomkxBarControl {
  KX_CLASS(TkxBarControl, TCustomkxBarControl)
 public:
  TkxBar* Bar() const override { return FBar; }
  void SetBar(TkxBar* ABar) { FBar = ABar; }
  TkxBarDockingStyle DockingStyle() const override;
  bool GetHorizontal() const override;
  bool IsMainMenu() const override;
  bool IsStatusBar() const override;
  virtual bool CanMoving() const { return FCanMoving; }
  virtual bool HasCaption() const { return FHasCaption; }
  virtual bool HasCloseButton() const { return FHasCloseButton; }
  virtual bool HasMark() const { return FHasMark; }
  // Not every item fits: the mark shows chevrons.
  virtual bool Truncated() const { return FTruncated; }
  virtual TkxBarMarkState GetMarkDrawState() const { return FMarkState; }
  virtual TRect MarkNCRect() const { return FMarkNCRect; }
  virtual TRect GetCaptionRect() const { return FCaptionRect; }
  virtual TColor GetCaptionBkColor() const;
  virtual TColor GetCaptionColor() const;
  virtual bool MDIButtonsOnBar() const { return false; }
  virtual bool RealMDIButtonsOnBar() const { return false; }
  // Paints the close button of the floating caption, and the mark.
  virtual void PaintCloseButton(HDC DC);
  virtual void PaintMark(HDC DC);

  TkxBarMarkState FCloseButtonState = msNone;
  TkxBarSubMenuControl* FQuickPopup = nullptr;
  bool FCanMoving = true;
  bool FHasCaption = true;
  bool FHasCloseButton = false;
  bool FHasMark = false;
  bool FTruncated = false;
  TRect FMarkNCRect{};
  TRect FCaptionRect{};

 private:
  TkxBar* FBar = nullptr;
};

// A drop-down menu window.
class TkxBarSubMenuControl : public TCustomkxBarControl {
  KX_CLASS(TkxBarSubMenuControl, TCustomkxBarControl)
 public:
  TkxBarKind Kind() const override { return bkSubMenu; }
  bool GetHorizontal() const override { return false; }
  // The width of the side band (0: none).
  virtual Integer GetBarSize() const { return FBarSize; }
  virtual bool Detachable() const { return FDetachable; }
  virtual TRect DetachCaptionRect() const { return FDetachCaptionRect; }
  virtual Integer GetDetachCaptionSize() const { return FDetachCaptionSize; }
  virtual HBRUSH GetToolbarItemsBrush();
  virtual TkxBarItemControl* GetBottomItemControl() const { return FBottomItemControl; }
  virtual TkxBarItemControl* GetTopItemControl() const { return FTopItemControl; }
  virtual TRect ItemsRect() { return ClientRect(); }
  virtual Integer MarkSize() const { return FMarkSize; }
  virtual Integer MarkArrowSize() const { return FMarkArrowSize; }

  bool FDetachCaptionSelected = false;
  Integer FBarSize = 0;
  bool FDetachable = false;
  TRect FDetachCaptionRect{};
  Integer FDetachCaptionSize = 0;
  TkxBarItemControl* FBottomItemControl = nullptr;
  TkxBarItemControl* FTopItemControl = nullptr;
  Integer FMarkSize = 0;
  Integer FMarkArrowSize = 0;
};
