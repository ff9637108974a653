// The bar windows: the bar-control base that shows item links as item controls (its layout records,
// painting, messages, the chain of bar controls opened from one another and the active one among them,
// mouse and keyboard input and the selected item), and the sub-menu window as the painter sees it. The
// toolbar window is in kxBarToolbar.h.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/forms/Menus.h"
#include "ui/bars/kxBar.h"
#include "ui/bars/kxBarItemControl.h"
#include "ui/foundation/gxControlsTracking.h"
#include "ui/foundation/gxGeometry.h"

class TkxBarPainter;
class TkxBarDockControl;
class TkxDockControl;
class TkxBarSubMenuControl;
class TCustomkxBarControl;
class TkxBarShadow;

enum TkxBarKind { bkBarControl, bkBarQuickControl, bkSubMenu };
enum TkxBarMarkState { msNone, msSelected, msPressed };
// Why a chain of bar controls closed.
enum TkxBarCloseUpReason { bcrUnknown, bcrCancel, bcrEnter, bcrEscape };
// Hot while the mouse is over the control.
enum TkxBarViewState { bvsNormal, bvsHot };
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
enum TkxBarItemSeparatorKind { skHorizontal, skVertical };
struct TkxBarItemSeparatorInfo {
  TRect Bounds{};
  TkxBarItemSeparatorKind Kind = skHorizontal;
};
struct TkxBarItemSeparatorData {
  TkxBarItemControl* AssociatedItemControl = nullptr;
  TRect Bounds{};
  TkxBarItemSeparatorKind Kind = skHorizontal;
};

// The bar suite's private messages: repaint a bar control; close a chain of bar controls (the close-up
// reason in the low byte of WParam).
constexpr UINT kxWM_REPAINTBAR = 0x80C8;
constexpr UINT kxWM_HIDEALL = 0x80D2;

// The live bar controls.
void AddBarControl(TCustomkxBarControl* AControl);
void RemoveBarControl(TCustomkxBarControl* AControl);
bool BarControlExists(TCustomkxBarControl* AControl);
// Set while the bar controls opened since none was active show their menus in full.
extern bool ShowFullMenus;

// What one bar control lays out: its item controls in painting order, and its separators.
class TCustomkxBarControlViewInfo : public TObject {
  KX_CLASS(TCustomkxBarControlViewInfo, TObject)
 public:
  virtual void Create(TCustomkxBarControl* ABarControl) { FBarControl = ABarControl; }
  virtual void Clear();
  // Lays the controls out; the base only clears.
  virtual void Calculate() { Clear(); }
  TCustomkxBarControl* BarControl() const { return FBarControl; }
  void AddItemControlViewInfo(TkxBarItemControl* AControl);
  void RemoveItemControlViewInfo(TkxBarItemControl* AControl);
  Integer GetItemControlIndex(TkxBarItemControl* AControl) const;
  bool IsItemControlVisible(TkxBarItemControl* AControl) const { return GetItemControlIndex(AControl) >= 0; }
  void AddSeparatorInfo(const TRect& ABounds, TkxBarItemSeparatorKind AKind,
                        TkxBarItemControl* AAssociatedItemControl);
  void RemoveSeparatorInfos() { FSeparatorsData.clear(); }
  // The first separator that precedes AControl.
  bool IsAssociatedWithSeparator(TkxBarItemControl* AControl, Integer& AIndex) const;
  Integer ItemControlCount() const { return static_cast<Integer>(FItemControlViewInfos.size()); }
  // The item controls laid out; each one's bounds are its FBounds.
  TkxBarItemControl* ItemControlViewInfos(Integer AIndex) const {
    return FItemControlViewInfos[static_cast<size_t>(AIndex)];
  }
  Integer SeparatorCount() const { return static_cast<Integer>(FSeparatorsData.size()); }
  TkxBarItemSeparatorInfo SeparatorInfos(Integer AIndex) const;
  TkxBarItemSeparatorInfo GetSeparatorInfo(Integer AIndex) const { return SeparatorInfos(AIndex); }

 private:
  TCustomkxBarControl* FBarControl = nullptr;
  std::vector<TkxBarItemControl*> FItemControlViewInfos;
  std::vector<TkxBarItemSeparatorData> FSeparatorsData;
};

class TCustomkxBarControl : public TCustomControl, public IkxBarActiveControl, public IgxMouseTrackingCaller {
  KX_CLASS(TCustomkxBarControl, TCustomControl)
  KX_MESSAGE_MAP
 public:
  void Create(TComponent* AOwner) override;
  void BeforeDestruction() override;
  void Destroy() override;

  // The owner, always the manager.
  TkxBarManager* BarManager() const { return dynamic_cast<TkxBarManager*>(Owner()); }
  TkxBarManager* BarManager() override { return static_cast<const TCustomkxBarControl*>(this)->BarManager(); }
  virtual TkxBarKind Kind() const { return bkBarControl; }
  // The painter: the control's own, else its parent bar control's, else its dock control's (none until
  // the manager keeps one).
  virtual TkxBarPainter* Painter() const;
  TkxBarPainter* GetPainter() const { return Painter(); }
  void SetPainter(TkxBarPainter* APainter) { FPainter = APainter; }
  // The chain: setting one side sets the other.
  TCustomkxBarControl* ParentBar() const { return FParentBar; }
  void SetParentBar(TCustomkxBarControl* AValue);
  TCustomkxBarControl* ChildBar() const { return FChildBar; }
  void SetChildBar(TCustomkxBarControl* AValue);
  TkxBarItemLinks* ItemLinks() const { return FItemLinks; }
  virtual void SetItemLinks(TkxBarItemLinks* AValue) { FItemLinks = AValue; }
  TCustomkxBarControlViewInfo* ViewInfo() const { return FViewInfo; }
  virtual TClass GetViewInfoClass() const { return TCustomkxBarControlViewInfo::StaticClass(); }
  TNotifyEvent OnDestroy;
  // The control's accessibility helper, made on first request from GetAccessibilityHelperClass.
  virtual TClass GetAccessibilityHelperClass() const;
  TkxBarAccessibilityHelper* IAccessibilityHelper();

  // Paints the control's background (colour, else brush) into ADestRect; ASourceRect is where the
  // rectangle lies in the whole background.
  virtual void FillBackground(HDC DC, const TRect& ADestRect, const TRect& ASourceRect, HBRUSH ABrush,
                              TColor AColor);
  virtual bool GetHorizontal() const { return true; }
  virtual bool IsVertical() const { return false; }
  virtual bool IsRealVertical() const { return false; }
  virtual bool IsVerticalDirection() const { return IsRealVertical(); }
  virtual bool IsTransparent() const { return false; }
  virtual bool IsBkColorAssigned() const { return false; }
  virtual TBitmap* BackgroundBitmap() const { return nullptr; }
  virtual TkxBarDockingStyle DockingStyle() const { return FDockingStyle; }
  // A change resets the background and tells the control its font changed.
  virtual void SetDockingStyle(TkxBarDockingStyle AValue);
  virtual TkxBarDockControl* DockControl() const { return nullptr; }
  // Where the control sits in its dock control.
  virtual TPoint PositionInDock() const { return TPoint{Left(), Top()}; }
  virtual TkxBar* Bar() const { return nullptr; }
  virtual bool IsMainMenu() const { return false; }
  virtual bool IsStatusBar() const { return false; }
  // Shadows can be used and the painter gives the control one.
  virtual bool HasShadow() const;
  // The control has a shadow and its window shows.
  virtual bool GetIsShadowVisible() const;
  // The drop shadow (shown while the window shows and HasShadow), following the window.
  TkxBarShadow* Shadow() const { return FShadow; }
  // The shadow takes the window's place and, when the control touches the owner it opened from and the
  // painter lets that owner cast a shadow too, the owner's.
  virtual void ResizeShadow();
  virtual bool IsPopup() const { return false; }
  virtual bool IsInternal() const { return false; }
  // The one-pixel strip along which the control touches the owner element it opened from (FOwnerBounds,
  // screen): in the control's window coordinates, with AOuter one pixel outwards and in its parent's
  // coordinates; empty when the two do not share an edge. Without owner bounds, FOwnerLinkBounds.
  virtual TRect GetOwnerLinkBounds(bool AOuter) const;
  virtual bool IsLinkedToOwner() const;
  virtual TWinControl* GetOwnerControl() const {
    return FOwnerBounds.IsEmpty() && FOwnerLinkBounds.IsEmpty() ? nullptr : FOwnerControl;
  }
  // The text height of the control's font with its margins, and the width of a menu's icon column.
  virtual Integer TextSize() const { return FTextSize; }
  virtual Integer IconAreaSize() const { return FIconAreaSize; }
  virtual Integer ComboArrowWidth() const { return FComboArrowWidth; }
  virtual double Ratio() const { return FRatio; }
  // The drawing constants, worked out through the painter when the window is made and when its font
  // changes (nothing without a painter): the text size, the ratio of it to a menu's normal item height,
  // the menu arrow's height, the icon column, and the edit and combo sizes from the edit font.
  virtual void CalcDrawingConsts();
  // The painter's text size on the control's canvas, and a menu's normal item height.
  virtual Integer GetTextSize();
  virtual Integer GetNormalItemHeight();
  virtual Integer GetIconAreaSize();
  virtual TFont* GetEditFont() const;
  virtual Integer FontHeight() const { return Font() ? Font()->Height() : 0; }
  // The canvas the item controls measure and draw with: the window's own once it has a handle, else a
  // screen canvas kept for the control; either carries the canvas font.
  TgxCanvas* ActiveCanvas();
  // The canvas font: the control's font, or on a vertical control a copy turned to run downwards.
  void UpdateCanvasFont();

  // Brushes.
  HBRUSH FBkBrush = nullptr;
  virtual HBRUSH GetToolbarBrush();
  virtual HBRUSH GetToolbarSelBrush();
  virtual HBRUSH GetToolbarDownedBrush();
  virtual HBRUSH GetToolbarDownedSelBrush();
  virtual HBRUSH GetBarControlOwnerBrush();

  // Options and questions.
  virtual TkxBarBehaviorOptions GetBehaviorOptions() const;
  virtual bool GetIsCustomizing() const;
  bool IsCustomizing() const { return GetIsCustomizing(); }
  virtual bool CanCustomizing() const;
  virtual bool CheckLockUpdate() const;
  virtual bool CanActiveChange();
  virtual bool CanAlignControl(TkxBarItemControl* /*AItemControl*/) const { return false; }
  virtual bool CanShowHint() const { return !FIsActive; }
  virtual bool NeedHideOnClick() const { return false; }
  virtual bool NeedHideOnKeyPress() { return false; }
  // Its items show their glyphs with check marks, as a menu's do.
  virtual bool NeedShowGlyphAndCheckForItem() const { return false; }
  virtual bool ChildrenHaveShadows();
  // The window under the pointer is this window, also where the form holding it is disabled.
  virtual bool WantMouse();
  virtual TkxBarItemViewLevel GetItemControlDefaultViewLevel() const { return ivlDefault; }
  // The gap before an item that begins a group.
  virtual Integer GetBeginGroupSize() const { return 0; }
  virtual Integer GetItemControlOffset(TkxBarItemLink* ALink);
  // The item's own text size when it has one, else the window's.
  virtual Integer GetDefaultItemHeight(TkxBarItemControl* AItemControl) const;
  virtual TkxBarPaintType GetPaintType() const { return IsVertical() ? ptVert : ptHorz; }
  virtual bool MarkExists() const { return false; }
  virtual TRect MarkRect() const { return TRect{}; }
  bool MouseOnMark(const TPoint& P) const { return MarkRect().Contains(P); }
  virtual void SetMarkState(TkxBarMarkState AValue) { FMarkState = AValue; }
  virtual void MakeItemControlFullyVisible(TkxBarItemControl*) {}
  virtual void UpdateItem(TkxBarItemControl* AItemControl);
  virtual void SetControlVisible(TkxBarItemControl*) {}
  bool IsDestroying() const { return FDestroying; }
  bool IsControlExists(TkxBarItemControl* AItemControl) const;
  // The edit control among the links whose window is AWnd.
  TkxBarEditControl* FindEditControl(HWND AWnd) const;
  // The item control whose laid-out bounds hold the client point; none while customizing where the bar
  // cannot be customized, and none at a control hidden for customization.
  TkxBarItemControl* ItemAtPos(const TPoint& P) const;
  TkxBarItemControl* ItemAtMousePos();
  TRect GetItemRect(TkxBarItemControl* AItemControl) const;
  TRect GetItemScreenRect(TkxBarItemControl* AItemControl);
  virtual TRect GetItemRectEx(TkxBarItemControl* AItemControl, bool /*AFull*/) const {
    return GetItemRect(AItemControl);
  }
  virtual TRect GetFullItemRect(TkxBarItemControl* AItemControl) const { return GetItemRect(AItemControl); }
  // Over a customizable link: which link, whether over its separator, before or after it and whether the
  // direction is vertical.
  virtual void CalcDragOverParameters(const TPoint& P, TkxBarItemLink*& ALink, bool& AOverSeparator,
                                      bool& ABefore, bool& AVertical);
  // A customization drag over the control: the drop stays accepted unless the control or its OnDragOver
  // handler refuses it.
  void DragOver(TObject* Source, Integer X, Integer Y, TDragState State, bool& Accept) override;
  bool IsChildBar(TCustomkxBarControl* AControl) const;
  // While customizing, a closing control hands the selection back to the item control it opened from.
  virtual void UpdateParentItemControl() {}
  // Where the pointer counts as over the control while the manager tracks it (client coordinates).
  virtual TRect GetMouseTrackingBounds();
  // The window belongs to the open control: its own window or one inside it, a window of the bar opened
  // from it, or the window of its selected window item (an edit's, a combo's open list).
  virtual bool IsChildWindow(HWND AWnd);
  // The window the control was opened for: a press on it leaves the control open.
  virtual bool IsMeaningParent(HWND /*AWnd*/) { return false; }
  // A button pressed (AMsg, at the screen point P) on the window the control was opened for.
  virtual void ProcessMouseDownMessageForMeaningParent(HWND /*AWnd*/, UINT /*AMsg*/, const TPoint& /*P*/) {}

  // Layout.
  virtual TRect GetItemsRectOffset() { return TRect{}; }
  virtual void CalcItemsRect();
  virtual void CalcControlsPositions() { CalcItemsRect(); }
  // Places the visible links' controls within the items rectangle: every rectangle is emptied, then a
  // menu lays its controls out in a column and a toolbar in rows; the controls work their parts out
  // afterwards.
  void CalcItemRects(TkxBarPaintType APaintType, Integer AStartIndex);
  virtual void CalcRowItemRects() {}
  // The visible links from AStartIndex one below the other in the visible items' rectangle. The first
  // one that would end below it stops the walk and keeps its rectangle only when CanDrawClippedItem
  // allows it. Answers where the laid-out column ends (the visible bottom once one is cut).
  Integer CalcColumnItemRects(Integer AStartIndex);
  // Whether an item cut by the bottom of the visible items may still be shown: never on a bar.
  virtual bool CanDrawClippedItem(const TRect& /*R*/) const { return false; }
  virtual void CalcLayout();
  void BeginUpdate() { ++FLockCount; }
  void CancelUpdate() { --FLockCount; }
  Integer LockCount() const { return FLockCount; }
  TRect FItemsRect{};
  TRect FVisibleItemsRect{};

  // Item controls and painting.
  void CreateControls();
  void DestroyControls();
  void RecreateControls();
  // The place and size a new window has before anything puts it.
  void PlaceAsNew();
  virtual bool CanControlPaint(TkxBarItemControl* AItemControl) const;
  virtual void DrawItems();
  void PaintItem(TgxCanvas* ACanvas, TkxBarItemControl* AItemControl);
  void RepaintBar() { RepaintBarEx(true); }
  void RepaintBarEx(bool ARecreate);
  // A bar asked to rebuild while its manager's updates were locked (an item's caption changed while a
  // layout loaded, say) rebuilds at the last unlock; true once for each such bar.
  bool TakeChangedWhileLocked() { return std::exchange(FChangedWhileLocked, false); }
  void FullInvalidate();
  // How many times the controls were built and the bar repainted (the tests count the guards' effect).
  Integer RepaintCount() const { return FRepaintCount; }
  TgxCanvas* GxCanvas();

  // Container items expanded in place into their listed links, and collapsed back.
  void ExpandContainerItems();
  void CollapseContainerItems();

  // Selection and activation.
  TkxBarItemControl* SelectedControl() const;
  TkxBarItemLink* SelectedLink() const { return FSelectedLink; }
  TkxBarItemControl* GetSelectedControlAtDesign() const;
  // While customizing, a click selects the clicked control's link (none: the bar's own object) in the
  // design controller: the left button selects the control (a second click on it toggles its
  // activation), the right one key-selects it.
  void SelectItemControl(TkxBarItemControl* AItemControl, TMouseButton Button, const TShiftState& Shift);
  // Exclusive by default; the right button adds an object already selected unless the selection is
  // complex; Shift without Ctrl excludes a selected object and adds another.
  TkxBarSelectionOperation GetSelectionOperation(TMouseButton Button, const TShiftState& Shift,
                                                 IkxBarSelectableItem* AObject);
  // The object selected for the bar itself: its bar.
  virtual IkxBarSelectableItem* GetSelectableObject();
  // The design controller's customization pop-up over the control's link (none: only at design time).
  void DoShowPopup(TkxBarItemControl* AItemControl);
  // Whether a key the keyboard hook sees should take its normal way instead of going to this window:
  // a window item (an edit, a combo) holding the focus types it itself.
  virtual bool PreProcessKey(Word AKey, const TShiftState& AShift);
  virtual bool NeedsKey(Word /*AKey*/, const TShiftState& /*AShift*/) { return true; }
  virtual void SetSelectedControl(TkxBarItemControl* AItemControl);
  virtual void SetKeySelectedItem(TkxBarItemControl* AItemControl);
  virtual void SetMouseSelectedItem(TkxBarItemControl* AItemControl);
  virtual void SetAccelSelectedItem(TkxBarItemLink* ALink, bool AMultiple);
  bool CanSelectedItemControlActivate();
  bool IsActive() const { return FIsActive; }
  void SetIsActive(bool AValue);
  TCustomkxBarControl* PrevActiveBarControl() const { return FPrevActiveBarControl; }
  bool IsFocused() const;
  void BarGetFocus(TkxBarItemControl* AItemControl) { DoBarGetFocus(AItemControl); }
  void BarLostFocus();
  virtual void HideAll(TkxBarCloseUpReason AReason);
  void HideAllByEscape() { HideAll(bcrEscape); }
  TkxBarCloseUpReason CloseUpReason() const { return FCloseUpReason; }
  virtual void AfterControlEscape(TkxBarItemControl* AItemControl);
  virtual bool CanDeactivate(TkxBarManager* ABarManager, HWND AWnd);
  virtual bool CanHideOnDeactivate();
  virtual TCustomkxBarControl* GetNextBarControl(bool AForward);
  void FocusNextBarControl(bool AForward);
  virtual TkxBarItemLink* FindLinkWithAccel(Word AKey, const TShiftState& AShift, TkxBarItemLink* ACurrent,
                                            bool& AMultiple);
  virtual void NavigationHandler(Word& AKey, const TShiftState& AShift);
  TkxBarViewState ViewState() const { return FViewState; }
  void SetViewState(TkxBarViewState AValue);
  void ActivateHint(bool AActivate, const String& AHint, TObject* AObject);
  void ActivateHint() { ActivateHint(true, String(), this); }
  TPoint LastMousePos() const { return FLastMousePos; }
  // The move cursor while the control is dragged, the default one otherwise.
  void SetCursorForMoving(bool AMoving) { SetCursor(AMoving ? crSizeAll : crDefault); }
  TkxBarItemControl* ClickedControl() const { return FClickedControl; }

  // The active control as the bar unit sees it.
  bool HideOnClick() override { return true; }
  void HideAll() override { HideAll(bcrCancel); }
  Integer ItemHelpContext(TRect& AItemBounds) override;
  Integer BarHelpContext() override { return 0; }
  // The mouse left the control (the tracking timer, or the window layer).
  void MouseLeave() override;

  TRect FOwnerBounds{};
  TRect FOwnerLinkBounds{};
  TWinControl* FOwnerControl = nullptr;
  Integer FTextSize = 0;
  Integer FEditTextSize = 0;
  Integer FIconAreaSize = 0;
  Integer FComboArrowWidth = 11;
  double FRatio = 1.0;
  TkxBarMarkState FMarkState = msNone;
  bool FIsDowned = false;
  bool FIgnoreMouseClick = false;
  TkxBarItemControl* FClickedControl = nullptr;
  TMessage FCurrentMessage;
  TkxBarItemLink* FSelectedLink = nullptr;
  // The window has the keyboard; a toolbar is in menu mode.
  bool FIsActive = false;
  Integer FMenuArrowHeight = 0;
  Integer FMenuArrowWidth = 0;

 protected:
  void WndProc(TMessage& Message) override;
  void CreateWnd() override;
  void CreateWindowHandle(const TCreateParams& Params) override;
  void DestroyWindowHandle() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void Paint() override;
  // What the client area shows: here the items.
  virtual void DoPaint();

  virtual void DoCreateControls();
  virtual void DoDestroyControls();
  virtual void DoDestroy();
  virtual void DoRepaintBar(bool ARecreate);
  virtual void DoPaintItem(TkxBarItemControl* AItemControl, TgxCanvas* ACanvas, const TRect& R);
  virtual void DrawSelectedItem(HDC DC, TkxBarItemControl* AItemControl, const TRect& R);
  virtual void DoHideAll(TkxBarCloseUpReason AReason);
  virtual void DoSetIsActive(bool AValue);
  virtual void DoDropFocus();
  virtual void DoBarGetFocus(TkxBarItemControl* AItemControl);
  virtual void DoBarLostFocus();
  virtual void DoBarMouseEnter(const TShiftState& Shift, const TPoint& P, TkxBarItemControl* AItemControl);
  virtual void DoBarMouseLeave();
  virtual void DoBarMouseMove(const TShiftState& Shift, const TPoint& P, TkxBarItemControl* AItemControl);
  virtual void DoBarMouseDown(TMouseButton Button, const TShiftState& Shift, const TPoint& P,
                              TkxBarItemControl* AItemControl, bool APtInClient);
  virtual void DoBarMouseUp(TMouseButton Button, const TShiftState& Shift, const TPoint& P,
                            TkxBarItemControl* AItemControl, bool APtInClient);
  virtual void DoBarMouseLeftButtonDown(const TShiftState& Shift, const TPoint& P,
                                        TkxBarItemControl* AItemControl, TkxBarItemControl* ASelectedAtDesign,
                                        bool APtInClient);
  virtual void DoBarMouseRightButtonDown(const TShiftState& Shift, const TPoint& P,
                                         TkxBarItemControl* AItemControl,
                                         TkxBarItemControl* ASelectedAtDesign, bool APtInClient);
  virtual void DoLButtonUp(TMessage& Message);
  virtual void DoBarKeyDown(TMessage& Message);
  virtual void AfterMouseMove(const TShiftState& Shift, Integer X, Integer Y);
  virtual bool CanProcessMouseMessage();
  virtual bool CanSetMouseSelectedItem(const TPoint&, TkxBarItemControl*) { return true; }
  virtual bool CanShowPopupMenuOnMouseClick(bool AMouseDown);
  virtual void FocusItemControl(TkxBarItemControl* AItemControl);
  virtual void CustomizePrepare(const TPoint& P, TkxBarItemControl* AOnSelected);
  // An armed drag starts once the pointer leaves the drag rectangle around where it was armed: the
  // manager drags the link; the move is then taken.
  bool DragAndDrop(const TPoint& P);
  // The customization pop-up for the control selected while customizing (the argument is not used).
  virtual void ShowPopup(TkxBarItemControl* AItemControl);
  virtual void DblClickOnItem(TkxBarItemControl* AItemControl);
  virtual bool NotHandleMouseMove(bool ACheckLastMousePos);
  virtual void ViewStateChanged(TkxBarViewState) {}
  virtual bool IsResizing() { return false; }
  virtual void ResetBackground() {}
  // A moved or resized window takes its shadow along; the shadow shows while the window does.
  virtual void WindowPosChanged(TMessage& Message);
  virtual void BeforeDestroyHandle();
  virtual TkxBarItemLink* DoFindLinkWithAccel(Word AKey, const TShiftState& AShift, TkxBarItemLink* ACurrent);
  virtual void ClickSelectedControl();
  bool SelectedItemWantsKey(Word AKey);
  // Moves the selection to AItemControl by key or mouse; false when nothing changed or the control went.
  bool ChangeSelection(TkxBarItemControl* AItemControl, bool AByMouse);
  void MouseNotifyControls(TkxBarItemLink* ALink, const TPoint& P, const TShiftState& Shift);
  TCustomkxBarControl* GetEquivalentParentBar();
  TCustomkxBarControl* RootBar();

  TkxBarPainter* FPainter = nullptr;
  TkxBarShadow* FShadow = nullptr;
  TCustomkxBarControl* FParentBar = nullptr;
  TCustomkxBarControl* FChildBar = nullptr;
  TCustomkxBarControl* FPrevActiveBarControl = nullptr;
  TkxBarItemLinks* FItemLinks = nullptr;
  TCustomkxBarControlViewInfo* FViewInfo = nullptr;
  TgxCanvas* FCanvas = nullptr;
  TkxBarItemLink* FPrevTrackedLink = nullptr;
  TkxBarCloseUpReason FCloseUpReason = bcrUnknown;
  TkxBarDockingStyle FDockingStyle = dsNone;
  TkxBarViewState FViewState = bvsNormal;
  TPoint FLastMousePos = gxInvalidPoint;
  bool FDragDown = false;
  TPoint FDragPoint{};
  Integer FLockCount = 0;
  std::vector<std::unique_ptr<TkxBarContainerLinkData>> FExpandedItemLinks;
  // The internal states.
  bool FCreatingControls = false;
  bool FDestroyingControls = false;
  bool FDestroying = false;
  bool FHiding = false;
  bool FPaintingItem = false;
  bool FRepainting = false;
  bool FChangedWhileLocked = false;
  Integer FRepaintCount = 0;

 private:
  void WMMouseActivate(TMessage& Message);
  void WMSetFocus(TMessage& Message);
  void WMKillFocus(TMessage& Message);
  void WMEraseBkgnd(TMessage& Message);
  void WMKeyDown(TMessage& Message);
  void WMLButtonDown(TMessage& Message);
  void WMLButtonUp(TMessage& Message);
  void WMMouseMove(TMessage& Message);
  void WMCaptureChanged(TMessage& Message);
  void WMWindowPosChanged(TMessage& Message);
  void WMRepaintBar(TMessage& Message);
  void WMHideAll(TMessage& Message);
  void WMClose(TMessage& Message);
  void CMMouseLeave(TMessage& Message);
  void WMSetCursor(TMessage& Message);
  void CMCursorChanged(TMessage& Message);
  void CMFontChanged(TMessage& Message);
  void SetCanvasFont(TgxCanvas* ACanvas);

  TgxScreenCanvas* FScreenCanvas = nullptr;
  bool FUpdatingCanvasFont = false;
  TkxBarAccessibilityHelper* FIAccessibilityHelper = nullptr;
  friend class TCustomkxBarControlAccessibilityHelper;
  friend class TkxBarControlAccessibilityHelper;
  friend class TkxBarSubMenuControlAccessibilityHelper;
};

// A drop-down menu window: the visible links in one column beside the element it opened from, flipped
// at the work area's edges, scrolled when taller than the work area, with recently used items first and
// a mark that expands the rest, and an unfolding animation on a thread of its own (kxBarSubMenu.h).
class TkxBarAnimationThread;
enum TXDirection { xdLeft, xdRight };
enum TYDirection { ydTop, ydBottom };
class TkxBarSubMenuControl : public TCustomkxBarControl {
  KX_CLASS(TkxBarSubMenuControl, TCustomkxBarControl)
  KX_MESSAGE_MAP
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;
  TkxBarKind Kind() const override { return bkSubMenu; }
  bool GetHorizontal() const override { return false; }
  bool IsPopup() const override { return true; }
  bool IsVerticalDirection() const override { return true; }
  bool CanActiveChange() override { return true; }
  bool ChildrenHaveShadows() override { return false; }
  TkxBarPaintType GetPaintType() const override { return ptMenu; }
  // What lies under an item is the menu's own background as the painter fills it (an icon column too),
  // clipped to ADestRect.
  void FillBackground(HDC DC, const TRect& ADestRect, const TRect& ASourceRect, HBRUSH ABrush,
                      TColor AColor) override;
  // Opened by the keyboard, the menu starts with its first item selected, so that the keys go on in it.
  virtual bool NeedsSelectFirstItemOnDropDownByKey() const { return true; }
  // The width of the side band (0: none).
  virtual Integer GetBarSize() const;
  // The tear-off caption shows when the options allow detaching and the sub item is detachable; it can
  // tear off when the sub item names a detaching bar other than the bar the sub item is on.
  virtual bool Detachable() const;
  bool CanDetach() const;
  // Opened at a point with no owner element, or from a context menu: the right button acts as the left.
  bool IsContextMenu() const;
  // The caption's rectangle in window coordinates (it lies above the client area).
  virtual TRect DetachCaptionRect() const;
  // Half the text height, odd.
  virtual Integer GetDetachCaptionSize() const;
  // The pointer is over the caption: it is drawn selected, with the moving cursor and its hint.
  void SetDetachCaptionSelected(bool AValue);
  // Drags the menu's detaching bar off while the button is held (its own message loop): less than 15
  // pixels outside the caption nothing floats, Escape opens the menu again, the release leaves the bar
  // floating and closes every menu. The menu closes, and so is freed, as its bar starts to float.
  void DoDetachMenu();
  TkxBarBehaviorOptions GetBehaviorOptions() const override;
  // Also at run time the menu of a sub item that allows customizing, and a pop-up menu.
  bool CanCustomizing() const override;
  Integer GetDefaultItemHeight(TkxBarItemControl* AItemControl) const override;
  // The room of a group's separator, the painter's.
  Integer GetBeginGroupSize() const override;
  // A link hidden as not recently used expands the menu first (but in the standard style, or when its
  // unique accelerator clicks a control that closes the menu), then it is selected or clicked.
  void SetAccelSelectedItem(TkxBarItemLink* ALink, bool AMultiple) override;
  virtual HBRUSH GetToolbarItemsBrush();
  virtual TkxBarItemControl* GetBottomItemControl() const { return FBottomItemControl; }
  virtual TkxBarItemControl* GetTopItemControl() const { return FTopItemControl; }
  // The items' area: the client area less the side bar and the mark.
  virtual TRect ItemsRect();
  virtual Integer MarkSize() const { return FMarkSize; }
  virtual Integer MarkArrowSize() const { return FMarkArrowSize; }
  TClass GetAccessibilityHelperClass() const override;
  // The painter's menu text size; the mark and the menu arrow's width come from the painter too.
  Integer GetTextSize() override;
  void CalcDrawingConsts() override;

  // Showing: fires OnPopup, picks this showing's animation, makes the window and shows it. Hide closes
  // the window and frees the menu.
  void Show();
  void Hide();
  // Places the menu (an empty size: its own), flipping it beside its owner at the work area's edges.
  void SetSizeAndCheckBounds(TSize ASize, bool& AFlippedHorizontally, bool& AFlippedVertically);
  void CalcBounds(TSize& ASize);
  void CalcSize(TSize& ASize);
  // The client area's inset from the window: the painter's border, and the tear-off caption on top.
  virtual TRect GetClientOffset();
  TRect GetItemsRectOffset() override;
  void CalcControlsPositions() override;
  // An item cut at the bottom shows only when its top lies above the down arrow's band.
  bool CanDrawClippedItem(const TRect& R) const override;

  // Scrolling.
  Integer TopIndex() const { return FTopIndex; }
  void SetTopIndex(Integer AValue);
  virtual Cardinal GetScrollTime();
  bool UpArrowExists() const { return FTopIndex > 0; }
  bool DownArrowExists() const;
  Integer MaxVisibleCount() const;
  bool IsScrolling() const { return FScrollTimerID != 0; }
  // The pointer rests on an arrow: one step now and then one per scroll time; elsewhere scrolling ends.
  void CheckScrolling(const TPoint& P);
  // Scrolls one step at a time until the control shows.
  void SetControlVisible(TkxBarItemControl* AItemControl) override;
  TRect UpArrowRect() const;
  TRect DownArrowRect() const;

  // Personalized menus.
  bool ExtendedView() const;
  void SetRecentItemCount();
  bool MarkExists() const override;
  TRect MarkRect() const override;
  void SetMarkState(TkxBarMarkState AValue) override;
  // A new selection restarts the expand timer and scrolls the control into view.
  void SetSelectedControl(TkxBarItemControl* AItemControl) override;
  void ExpandMenu();
  bool IsExpandTimerRunning() const { return FExpandMenuTimer != 0; }
  // The colour of non-recent items and the brush painted in it (a one-entry palette's colour at 8 bits
  // per pixel or fewer, with recent items first).
  HBRUSH LightBrush() const { return FLightBrush; }
  HPALETTE LightPalette() const { return FLightPalette; }

  // The animation.
  TkxBarMenuAnimations MenuAnimations() const { return FMenuAnimations; }
  bool ShowAnimation() const { return FShowAnimation; }
  void SetShowAnimation(bool AValue) { FShowAnimation = AValue; }
  // An animation is drawing its steps (a finished one is kept until the window goes).
  bool IsAnimationRunning() const;
  TkxBarAnimationThread* AnimationThread() const { return FAnimationThread; }
  // Ends a running animation (ANeedFinish: the menu jumps to its full size) and frees its thread.
  void TerminateAnimation(bool ANeedFinish);
  // The end of an animation's steps, on the UI thread: the menu shows at its real place and size.
  void AnimationFinished(const TRect& ABounds);
  // Paints the whole menu into DC (the animation's picture).
  void PaintPicture(HDC DC);

  // A popup menu's own background bitmap and edit font (the links' owner), else the manager's; a menu
  // opened from another bar takes that bar's edit font.
  TBitmap* BackgroundBitmap() const override;
  bool IsTransparent() const override;
  TFont* GetEditFont() const override;
  // Updates locked: the outermost changed menu is kept for the manager's last unlock to repaint.
  bool CheckLockUpdate() const override;
  // One item repainted at once, through a bitmap of the background, when it asks for that (its own
  // window's area is left alone); otherwise invalidated.
  void UpdateItem(TkxBarItemControl* AItemControl) override;
  void BufferedRepaint(TkxBarItemControl* AItemControl);
  // The window less its border: the frame does not count as over the menu (the tear-off caption does).
  TRect GetMouseTrackingBounds() override;
  // An item dragged over the menu moves the pointer in it (selecting, scrolling); no drop while scrolling.
  void DragOver(TObject* Source, Integer X, Integer Y, TDragState State, bool& Accept) override;
  // The sub item or drop-down button that opened the menu.
  TkxBarItemControl* ParentItemControl() const { return FSubItem ? FSubItem : FDropDownButton; }
  // A menu level shown in its parent's window: the parent keeps its size and shrinks to nothing while the
  // deeper level stands in its place, and takes the size back when that level closes.
  void StoreAndReduceSize();
  void RestoreSize();
  void UpdateParentItemControl() override;
  // The owner control's window.
  bool IsMeaningParent(HWND AWnd) override;

  // The opener's settings.
  TXDirection FXDirection = xdRight;
  TYDirection FYDirection = ydBottom;
  TPopupAlignment FPopupAlignment = paLeft;
  Integer FOwnerWidth = 0;
  Integer FOwnerHeight = 0;
  Integer FMinWidth = 0;
  HWND FParentWnd = nullptr;
  TkxBarItemControl* FSubItem = nullptr;
  TkxBarItemControl* FDropDownButton = nullptr;
  TNotifyEvent FOnPopup;
  TNotifyEvent FOnShow;
  std::function<void(TObject*, TkxBarCloseUpReason)> FOnCloseUp;

  bool FDetachCaptionSelected = false;
  bool FInHide = false;
  TkxBarItemControl* FBottomItemControl = nullptr;
  TkxBarItemControl* FTopItemControl = nullptr;
  Integer FMarkSize = 0;
  Integer FMarkArrowSize = 0;

 protected:
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  // The menu's text is its parent bar's, else its popup menu's, else the manager's.
  void AssignFont();
  void DestroyWnd() override;
  void Paint() override;
  virtual void DoShow();
  virtual void DoPopup();
  virtual void DoCloseUp();
  virtual void DoCalcSize(TSize& ASize);
  virtual TSize GetItemsPaneSize();
  // Escape closes this level, Left goes back a level (or along the bar it opened from), Right along it.
  void DoBarKeyDown(TMessage& Message) override;
  // A menu opened from nothing closes its child and itself.
  void DoHideAll(TkxBarCloseUpReason AReason) override;
  void DoSetIsActive(bool AValue) override;
  // Placed again where it was shown, and scrolled back so that no empty room is left below the items.
  void DoRepaintBar(bool ARecreate) override;
  // An item is painted on the painter's menu brush, a non-recent one on the light brush.
  void DoPaintItem(TkxBarItemControl* AItemControl, TgxCanvas* ACanvas, const TRect& R) override;
  // The focus goes back to the window the menu was opened for, when there is one.
  void DoDropFocus() override;

 private:
  void WMPrint(TMessage& Message);
  void WMKeyDown(TMessage& Message);
  void WMMouseMove(TMessage& Message);
  void WMLButtonDown(TMessage& Message);
  void WMTimer(TMessage& Message);
  void WMNCCalcSize(TMessage& Message);
  void WMGetDlgCode(TMessage& Message);
  void WMNCHitTest(TMessage& Message);
  void WMNCPaint(TMessage& Message);
  // The frame: the painter's border with the tear-off caption, and the client border inside it.
  void DoNCPaint(HDC DC);
  // Painting: the items, the scroll arrows and the mark, then the side bar.
  void DrawContent();
  void DrawScrollArea();
  void DrawBar();
  void WMRButtonDown(TMessage& Message);
  void WMRButtonUp(TMessage& Message);
  // The client point in window coordinates, where the tear-off caption lies.
  TPoint ClientToWindow(const TPoint& P);
  void StartAnimation();
  Integer ScrollArrowSize() const;
  void LayOutFrom(const TRect& AItems);
  void CreateLightBrush();
  void FreeLightBrush();
  void SetExpandMenuTimer(Cardinal AElapse, bool APressed);
  void KillExpandMenuTimer();
  void StopScrolling();

  TkxBarAnimationThread* FAnimationThread = nullptr;
  bool FExpandingMenu = false;
  UINT_PTR FExpandMenuTimer = 0;
  HBRUSH FLightBrush = nullptr;
  HPALETTE FLightPalette = nullptr;
  bool FLockChangeSizeByChildItemControl = false;
  TkxBarMenuAnimations FMenuAnimations = maNone;
  UINT_PTR FScrollTimerID = 0;
  bool FShowAnimation = false;
  Integer FTopIndex = -1;
  Integer FOnShowLeft = 0, FOnShowTop = 0;
  TPoint FMousePosOnPopup{};
  TPoint FLastScrollMousePos = gxInvalidPoint;
  bool FFlippedHorizontally = false, FFlippedVertically = false;
  bool FShowing = false;
  TSize FStoredSize{};
  bool FSizeStored = false;
};
