// The toolbar window: the docked-control base that ties a bar control to its bar (caption buttons, the
// internal lock, item resizing), and the toolbar window itself, docked in a dock control or floating with
// its own caption, close button, borders and size grip.
#pragma once

#include "ui/bars/kxBarControls.h"

class TkxBarCaptionButton;
class TkxBarPopupControl;
class TkxBarControlMarkFadingHelper;
class TkxBarControlMDIButtonFadingHelper;

// A bar control bound to a bar: its caption buttons, an internal lock and the widening of an edit item
// with the mouse.
class TkxBarDockedControl : public TCustomkxBarControl {
  KX_CLASS(TkxBarDockedControl, TCustomkxBarControl)
 public:
  TkxBar* Bar() const override { return FBar; }
  // Binds the control to the bar: its links become the control's.
  virtual void InitializeForDock(TkxBar* ABar);
  // A click in the frame closes the menus unless the window lies in a popup window.
  virtual bool NeedHideOnNCMouseClick();
  // The caption button at the point (window coordinates), -1 over none.
  virtual Integer GetCaptionButtonIndex(const TPoint& P);
  virtual bool HasCaptionButtons();
  virtual void DoBeforeCaptionButtonClick() {}
  virtual void CaptionButtonClick(Integer AIndex);
  virtual void UpdateCaptionButtons(const TPoint& P, bool APressed, Integer AIndex);
  virtual void UpdateCaptionButton(TkxBarCaptionButton* /*AButton*/) {}
  virtual TkxBar* GetMasterBar() const { return FBar; }

  // While internally locked the window's handle changes are the control's own (no bar is restored).
  void BeginInternal() { ++FInternalLockCount; }
  void EndInternal() {
    if (FInternalLockCount > 0) --FInternalLockCount;
  }
  bool InternallyLocked() const { return FInternalLockCount != 0; }
  // The last non-client hit-test code the window answered.
  Integer HitTest() const { return FHitTest; }
  bool IsItemResizing() const { return FIsItemResizing; }

 protected:
  TkxBar* FBar = nullptr;
  HWND FBeforeBarGetFocusFocusedWnd = nullptr;
  Integer FHitTest = 0;
  Integer FInternalLockCount = 0;
  bool FIsItemResizing = false;
};

// A toolbar window, docked or floating, with its grip, caption, close button and mark.
class TkxBarControl : public TkxBarDockedControl {
  KX_CLASS(TkxBarControl, TkxBarDockedControl)
  KX_MESSAGE_MAP
  // The drag loop keeps the grab point along a docked toolbar.
  friend class TkxBars;

 public:
  // The font from the bar: the manager's (a bar has no font of its own).
  void UpdateFont();
  void Create(TComponent* AOwner) override;
  void Destroy() override;
  // While customizing the customization pop-up; otherwise, when the manager lets the user customize,
  // the toolbars pop-up.
  void ShowPopup(TkxBarItemControl* AItemControl) override;
  // At design time, or while the bar allows customizing.
  bool CanCustomizing() const override;
  // A popup window of its own: no dock control (nor other parent control) and no docking style. A
  // toolbar placed on a form without a dock control counts as docked.
  bool Floating() const { return DockingStyle() == dsNone && !const_cast<TkxBarControl*>(this)->Parent(); }
  // The bar shown: its links become the control's.
  void SetBar(TkxBar* ABar) { InitializeForDock(ABar); }
  // The dock control the toolbar sits in (none while floating).
  TkxDockControl* RealDockControl() const;
  // The toolbar is being dragged.
  bool Moving() const { return FMoving; }
  // Moves the window between docked (in ADockControl, at AStyle) and floating (dsNone): recreated, or,
  // while the toolbar is dragged, by swapping to the handle kept for that state.
  void ChangeStyleWinTo(TkxBarDockingStyle AStyle, TkxDockControl* ADockControl);
  // A docked toolbar floats; a floating one docks where it was docked last, or alone on a new last row of
  // its side's dock (the top one if it was never docked).
  void FloatOrDock();
  // Another manager is customizing: the toolbar is covered with the disabling hatch, frame included.
  bool IsUncustomizable() const;
  // Writes the toolbar's place back to its bar.
  void SavePos();
  // The system is destroying the window (not the toolbar itself): the bar lets the control go instead of
  // freeing it inside its own message.
  bool SystemDestroying() const { return FSystemDestroying; }
  // Leaves its dock and its bar, its item controls freed; the owner frees the control later.
  void LetGo();
  // Made ready to show again where it is (in its dock, or floating) as a new window would be: placed and
  // sized as a new one, counted as docked only while in a dock, and its item controls made anew when it
  // has a handle.
  void Renew();
  // Starts and ends a drag. While dragging, the window keeps a docked and a floating handle and swaps
  // between them; at the end the one not in use is destroyed.
  void SetMoving(bool AValue);
  HWND DockedHandle() const { return FDockedHandle; }
  HWND FloatingHandle() const { return FFloatingHandle; }
  // The bar shows its mark (ShowMark) while items are cut off, or where the painter and the bar allow
  // quick customizing.
  bool MarkExists() const override;
  // Only the last link that can be visible stretches, when the bar uses the rest of its row.
  bool CanAlignControl(TkxBarItemControl* AItemControl) const override;
  // Moves the window to NewLeft, NewTop, NewWidth and NewHeight when they differ.
  void SetNewBounds();
  // Where the cursor holds a toolbar dragged into AStyle (window coordinates).
  void GetDragPointOffset(TkxBarDockingStyle AStyle, TPoint& P);
  // The frame of a floating toolbar (window coordinates): the caption and its close button.
  TRect GetCaptionNCRect();
  TRect CloseButtonRectNC();
  Integer GetCaptionButtonIndex(const TPoint& P) override;
  void CaptionButtonClick(Integer AIndex) override;
  void UpdateCaptionButtons(const TPoint& P, bool APressed, Integer AIndex) override;
  void SetCloseButtonState(TkxBarMarkState AValue);
  bool IsVertical() const override { return !GetHorizontal(); }
  bool IsRealVertical() const override { return !GetHorizontal(); }
  // The keyboard may move to the toolbar: its window is shown and enabled.
  virtual bool CanBeFocused();
  TClass GetAccessibilityHelperClass() const override;
  virtual TClass GetMarkAccessibilityHelperClass() const;
  TkxBarAccessibilityHelper* MarkIAccessibilityHelper();
  TkxBarAccessibilityHelper* FMarkIAccessibilityHelper = nullptr;
  TkxBarDockingStyle DockingStyle() const override;
  bool GetHorizontal() const override;
  bool IsMainMenu() const override;
  bool IsStatusBar() const override;
  virtual bool CanMoving() const { return FCanMoving; }
  virtual bool HasCaption() const { return FHasCaption; }
  // Floating, of a bar that can be closed.
  virtual bool HasCloseButton() const { return DockingStyle() == dsNone && FBar && FBar->CanClose(); }
  // The frame drawn again (what the caption shows has changed).
  virtual void CaptionChanged();
  // Not every item fits: the mark shows chevrons.
  virtual bool Truncated() const { return FTruncated; }
  virtual TkxBarMarkState GetMarkDrawState() const { return FMarkState; }
  // The mark: normal, hot (selected) or pressed. Leaving the hot look fades the mark out, leaving the
  // normal one fades it in; the mark is redrawn.
  void SetMarkState(TkxBarMarkState AValue) override;
  // Closes what the toolbar has open: its sub-menus (the whole active chain) and its quick pop-up.
  void ClosePopups();
  void InvalidateMark();
  // The painter's mark rectangle in client coordinates (a floating toolbar's lies above the client area,
  // in the caption), none without a mark.
  TRect MarkRect() const override;
  TkxBarControlMarkFadingHelper* MarkFadingHelper() const { return FMarkFadingHelper; }
  TkxBarControlMDIButtonFadingHelper* MDIButtonFadingHelper(TkxBarMDIButton AButton) const {
    return FMDIButtonFadingHelpers[AButton];
  }
  // The mark's rectangle in window coordinates (the painter's mark rectangle of a floating toolbar lies in
  // its frame; a docked one's is moved by the client area's offset).
  virtual TRect MarkNCRect() const;
  // The mark's rectangle on the screen.
  TRect MarkScreenRect() const;
  // The class of the mark's pop-up, and what fills it: a copy of every link that can show but does not
  // (no place on the toolbar, or an empty one).
  virtual TClass GetQuickControlClass() const;
  virtual void InitQuickControl(TkxBarPopupControl* APopup);
  // The bar lets its quick pop-up show or hide its links.
  virtual bool AllowQuickCustomizing() const { return FBar && FBar->AllowQuickCustomizing(); }
  // "Add or Remove Buttons" at the pop-up's end, filled as its menu opens: a check entry per link that
  // can be customized, "Reset Toolbar" when the manager and the bar can be reset, and "Customize...".
  virtual void InitQuickCustomizeItemLinks(TkxBarPopupControl* APopup);
  void HandleQuickAccessSubItemPopup(TObject* AItem);
  virtual void InitAddRemoveSubItemPopup(TkxBarItemLinks* ALinks);
  virtual TRect GetCaptionRect() const;
  virtual TColor GetCaptionBkColor() const;
  virtual TColor GetCaptionColor() const;
  // The minimize, restore and close buttons of the manager's maximized MDI child, on the main menu.
  virtual bool MDIButtonsOnBar() const { return RealMDIButtonsOnBar(); }
  virtual bool RealMDIButtonsOnBar() const;
  Integer GetMDIWidth() const {
    return MDIButtonsOnBar() ? (IsRealVertical() ? FMDIButtonHeight : GetMDIAreaSize()) : 0;
  }
  Integer GetMDIHeight() const {
    return MDIButtonsOnBar() ? (IsRealVertical() ? GetMDIAreaSize() : FMDIButtonHeight) : 0;
  }
  // The length of the buttons' area along the toolbar.
  Integer GetMDIAreaSize() const;
  // A button's rectangle (client coordinates): at the end of the client area, before a docked mark.
  TRect RectMDI(TkxBarMDIButton AButton) const;
  // The child's system-menu command for the button has none of AFlags (MF_GRAYED, MF_DISABLED).
  bool MDIButtonEnabled(TkxBarMDIButton AButton, UINT AFlags) const;
  bool MouseAboveMDIButtons(const TPoint& P) const;
  void RepaintMDIButtons();
  // The button state the painter draws: 1 disabled, else 0 normal, 2 hot, 3 pressed, 4 pressed and hot.
  Integer GetMDIButtonState(TkxBarMDIButton AButton) const;
  // The base's constants, the MDI buttons' size and the mark's.
  void CalcDrawingConsts() override;
  // Frame worked out again and the bar repainted.
  void RebuildBar();
  // The status bar's size grip as the frame shows it, and its square (window coordinates; empty without).
  bool HasSizeGrip() const { return FHasSizeGrip; }
  TRect SizeGripRect();
  // Paints the close button of the floating caption, and the mark.
  virtual void PaintCloseButton(HDC DC);
  virtual void PaintMark(HDC DC);

  // ---------------------------------------------------------------------------------------------------
  // Layout and sizing (kxBarToolbarLayout.cpp)
  //
  // The sizes are client sizes for a docking style (dsNone: floating).
  TClass GetViewInfoClass() const override;
  // Places the controls of the visible links in one row, or wrapped where the last size computation
  // broke the rows.
  void CalcControlsPositions() override;
  void CalcRowItemRects() override;
  // Over no link, a point on a row's empty end drops at that row's last link (its first, before it).
  void CalcDragOverParameters(const TPoint& P, TkxBarItemLink*& ALink, bool& AOverSeparator, bool& ABefore,
                              bool& AVertical) override;
  // The painter's gap before a group.
  Integer GetBeginGroupSize() const override;
  // A single-line toolbar never hides its first item.
  virtual bool CanHideAllItemsInSingleLine() const { return false; }
  // Floating, or the bar wraps its items.
  virtual bool GetMultiLine() const;
  virtual Integer GetMinWidth(TkxBarDockingStyle AStyle);
  virtual Integer GetMinHeight(TkxBarDockingStyle AStyle);
  // With every item in one row.
  virtual Integer GetMaxWidth(TkxBarDockingStyle AStyle);
  virtual Integer GetMaxHeight(TkxBarDockingStyle AStyle);
  // Where the move cursor shows (client coordinates): the grip before a docked toolbar.
  virtual void GetSizeAllCursorBounds(TRect& R);
  // The client size for a client width, and for a client height (AExact: the last size that stays
  // below the height). A single-line toolbar keeps the count of recent links that fitted.
  virtual void GetSizeForWidth(TkxBarDockingStyle AStyle, Integer AWidth, TSize& ASize);
  virtual void GetSizeForHeight(TkxBarDockingStyle AStyle, Integer AHeight, TSize& ASize, bool AExact);
  Integer GetMaxSize(TkxBarDockingStyle AStyle, bool AHeight);
  void GetSizeForBounds(TkxBarDockingStyle AStyle, Integer AValue, TSize& ASize, bool AByHeight);
  void GetMultilineSize(TkxBarDockingStyle AStyle, Integer AValue, TSize& ASize, bool AByHeight, bool AExact);
  // Wraps the items into rows no longer than AWidth (ASize comes in as the least size); the controls
  // that begin a row are marked.
  void GetMultiLineBarWidth(TkxBarDockingStyle AStyle, Integer AWidth, TSize& ASize);
  // The size of the visible items in one row, as far as they fit into ALength.
  void CalculateSize(Integer ALength, bool AVertical, TSize& ASize, bool& ATruncated);
  // The window size the toolbar takes docked at AStyle, or floating.
  virtual void GetTrackSize(TkxBarDockingStyle AStyle, TSize& ASize);
  // The MDI buttons of a multi-line toolbar lie in a row of their own, past the last row of items.
  bool MDIButtonsInOwnRow();
  // The mark's length; none without a mark.
  Integer GetMarkSize() const { return MarkExists() ? FMarkSize : 0; }
  // End of layout and sizing
  // ---------------------------------------------------------------------------------------------------

  // The MDI button pressed by the mouse, shared by every toolbar (only one can be pressed at a time); none
  // while no button is pressed.
  static bool MDIButtonPressed();
  static TkxBarMDIButton PressedMDIButton();

  TkxBarMarkState FCloseButtonState = msNone;
  // The open quick-customization pop-up of the mark.
  TkxBarPopupControl* FQuickPopup = nullptr;
  bool FCanMoving = true;
  bool FHasCaption = true;
  bool FTruncated = false;
  TRect FCaptionRect{};
  Integer FMarkSize = 0;
  Integer FMDIButtonWidth = 0;
  Integer FMDIButtonHeight = 0;
  // The bounds the dock layout computed.
  Integer NewLeft = 0, NewTop = 0, NewWidth = 0, NewHeight = 0;

 protected:
  void CreateParams(TCreateParams& Params) override;
  void WndProc(TMessage& Message) override;
  void Paint() override;
  void DoBarMouseDown(TMouseButton Button, const TShiftState& Shift, const TPoint& P,
                      TkxBarItemControl* AItemControl, bool APtInClient) override;
  void DoBarMouseMove(const TShiftState& Shift, const TPoint& P, TkxBarItemControl* AItemControl) override;
  void DoLButtonUp(TMessage& Message) override;
  void DoBarMouseLeave() override;
  // The keyboard: the toolbar takes the manager's focus (on its first item with a control when none is
  // given), remembering the bar control and the window that had it, and gives both back when it lets go.
  void DoBarGetFocus(TkxBarItemControl* AItemControl) override;
  void DoBarLostFocus() override;
  // A press on an item: the toolbar takes the focus for it (or, active already, the control takes it)
  // and enters menu mode, so that the release clicks the item; a press on anything else lets it go.
  void FocusItemControl(TkxBarItemControl* AItemControl) override;
  // A control newly selected by the keys is clicked when it is a sub item (in menu mode its menu drops
  // down), else activated.
  void SetKeySelectedItem(TkxBarItemControl* AItemControl) override;
  // A toolbar let go leaves menu mode and the manager's focus.
  void DoSetIsActive(bool AValue) override;
  void DoHideAll(TkxBarCloseUpReason AReason) override;
  // Escape closes the chain.
  void DoBarKeyDown(TMessage& Message) override;
  // The client area: the items, the separators between groups, the MDI buttons, a docked toolbar's mark
  // and the background around them (first for compound painting, else last under what was drawn).
  void DoPaint() override;
  void DrawBeginGroups();
  void DrawMarks();
  void DrawContentBackground();
  virtual void DoNCPaint(HDC DC);
  // Runs the press of a caption button (-2: the close button) until the mouse is released.
  void TrackCaptionButton(Integer AIndex);
  bool FMoving = false;
  bool FHasSizeGrip = false;
  TkxBarControlMarkFadingHelper* FMarkFadingHelper = nullptr;
  TkxBarControlMDIButtonFadingHelper* FMDIButtonFadingHelpers[3] = {};
  // The bar control that had the manager's focus before this toolbar took it.
  TgxObjectLink* FPrevFocusedBarControlLink = nullptr;
  // The grab point of a drag as fractions: RX.X the cursor's offset from the left, RX.Y the width; RY the
  // same vertically.
  TPoint RX{}, RY{};
  // The docking style when the drag started, and the grab point along a docked toolbar.
  TkxBarDockingStyle FMovingOriginalDockingStyle = dsNone;
  TPoint FMovingStaticOffset{};
  bool FPosSaving = false;
  HWND FDockedHandle = nullptr;
  HWND FFloatingHandle = nullptr;
  // A parent change keeps the window (and its children).
  bool FKeepHandle = false;
  // The window made next is a floating one whatever the docking style.
  bool FMakeFloating = false;
  bool FMovingChanging = false;
  bool FSystemDestroying = false;
  void DestroyHandle() override;
  // Makes a second window for the other state and keeps it, the current one staying in use.
  HWND MakeSecondWindow(bool AFloating);
  // Takes the handle kept for a state back into use.
  void UseHandle(HWND AHandle, TWinControl* AParent);
  // The toolbar has been docked since it was made.
  bool FWasDocked = false;
  void WindowPosChanged(TMessage& Message) override;
  // Nor while the open quick pop-up locks hot-tracking, unless this is that pop-up or hangs from it.
  bool NotHandleMouseMove(bool ACheckLastMousePos) override;
  // The controls made again are laid out: by the dock's layout when docked, floating the window takes
  // the size its width allows.
  void DoRepaintBar(bool ARecreate) override;
  void DrawMDIButtons(HDC DC);
  // The enabled MDI button at the point, and whether there is one.
  bool MDIButtonAt(const TPoint& P, TkxBarMDIButton& AButton) const;
  // Lets go of a pressed or hot MDI button: capture released, the shared state cleared, buttons repainted.
  void ReleaseMDIButtons();
  void PressMDIButton(TkxBarMDIButton AButton);
  bool MDIButtonPressedOrHot() const;

 private:
  void WMNCHitTest(TMessage& Message);
  void WMNCCalcSize(TMessage& Message);
  void WMNCPaint(TMessage& Message);
  void WMNCLButtonDown(TMessage& Message);
  void WMSizing(TMessage& Message);
  void WMWindowPosChanging(TMessage& Message);
  void WMGetMinMaxInfo(TMessage& Message);
  void WMCaptureChanged(TMessage& Message);
  void WMDestroy(TMessage& Message);
  void WMLButtonDblClk(TMessage& Message);
  void WMSetCursor(TMessage& Message);
};
