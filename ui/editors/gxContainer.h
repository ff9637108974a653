// The container: the base control of every editor. It carries four state styles (normal, disabled,
// focused, hot), computes a view info of its frame (bounds, border, client rectangle, colours, painter)
// and paints background, border and shadow from it, can host a native inner window that fills its client
// area, and lays the layer's own scroll bars over that inner window's native bars.
//
// The view info is recalculated only by RefreshContainer; everything that changes the picture ends in
// ShortRefreshContainer(false). A refresh asked for while refreshes are refused (locked, creating,
// destroying, loading, no window) or while a refresh runs leaves the view info stale, so the next paint
// refreshes again.
#pragma once

#include "platform/forms/Controls.h"
#include "platform/forms/Forms.h"
#include "ui/foundation/basecontrol/gxControlsBase.h"
#include "ui/foundation/gxControlsTracking.h"
#include "ui/foundation/gxGraphics.h"
#include "ui/foundation/kxThemeManager.h"
#include "ui/skins/gxLookAndFeelPainters.h"

class TgxContainer;
class TgxContainerStyle;
class TgxContainerStyles;
class TgxStyleController;
class TgxContainerViewInfo;

// ---------------------------------------------------------------------------------------------------
// Types

enum TgxContainerStateItem { csNormal, csActive, csDisabled, csHotTrack };
using TgxContainerState = TSet<TgxContainerStateItem, 4>;
// TgxContainerBorderStyle (cbsNone .. cbsOffice11) and TgxEditStateColorKind come with the painters.
enum TgxContainerHotState { chsNoHotTrack, chsNormal, chsSelected };
enum TgxMouseButton { gxmbNone, gxmbLeft, gxmbRight, gxmbMiddle };
// The ten style values, in bit order of a style's assigned values.
enum TgxContainerStyleValue : Integer {
  svBorderColor,
  svBorderStyle,
  svColor,
  svEdges,
  svFont,
  svHotTrack,
  svShadow,
  svTextColor,
  svTextStyle,
  svTransparentBorder
};
using TgxContainerStyleValues = TSet<TgxContainerStyleValue, 10>;

// The style last resolved for a state.
struct TgxContainerActiveStyleData {
  TgxContainerState ContainerState;
  TgxContainerStyle* ActiveStyle = nullptr;
};

// The visible part of an inner window in its own coordinates; empty means all of it is visible.
struct TgxContainerInnerControlBounds {
  bool IsEmpty = true;
  TRect Rect;
};

struct TgxContainerSizeGripData {
  TRect Bounds;
  bool Visible = false;
};

// ---------------------------------------------------------------------------------------------------
// Unit values

// The container's own messages (fixed numbers): a short refresh, an update of the layer's scroll bars
// over the inner window, and a window region to apply (WParam the region, which the window takes over;
// the low byte of LParam a TgxRegionOperation).
constexpr UINT GXM_SHORTREFRESH = 0x807F;
constexpr UINT GXM_UPDATESCROLLBARS = 0x8080;
constexpr UINT GXM_UPDATEWINDOWREGION = 0x8083;

inline constexpr TRect gxContainerDefaultBorderExtent{2, 2, 2, 2};
// The shadow's width below and right of the frame.
constexpr Integer gxContainerShadowWidth = 3;
// The names of the ten style values, in their order.
extern const char16_t* const gxContainerStyleValueNameA[10];
// The default style controller of containers: none in this system.
extern TgxStyleController* gxContainerDefaultStyleController;

// ---------------------------------------------------------------------------------------------------
// The computed picture of a container's frame.

class TgxContainerViewInfo : public TObject {
  KX_CLASS(TgxContainerViewInfo, TObject)
 public:
  virtual void DrawBorder(TgxCanvas* ACanvas, const TRect& R);
  virtual TgxContainerBorderStyle GetContainerBorderStyle();
  virtual void InternalPaint(TgxCanvas* ACanvas);
  virtual void SetBackgroundColor(TColor Value);
  virtual void Create();
  virtual void Assign(TObject* Source);
  // A new region (the caller frees it) of what differs from AViewInfo: empty here.
  virtual TgxRegion* GetUpdateRegion(TgxContainerViewInfo* AViewInfo);
  virtual void Offset(Integer DX, Integer DY);
  virtual void Paint(TgxCanvas* ACanvas);
  virtual void UpdateStyle(TgxContainerStyle* AStyle);

  TColor BackgroundColor() const { return FBackgroundColor; }
  bool Calculated() const { return FCalculated; }
  void SetCalculated(bool Value) { FCalculated = Value; }

  TColor BorderColor = clNone;
  // The area inside the border.
  TRect BorderRect;
  TgxContainerBorderStyle BorderStyle = cbsNone;
  Integer BorderWidth = 0;
  // The whole control, from (0, 0).
  TRect Bounds;
  // Where content and the inner window go.
  TRect ClientRect;
  TgxContainerState ContainerState;
  TgxBorders Edges;
  TFont* Font = nullptr;
  TgxContainerHotState HotState = chsNoHotTrack;
  Integer NativePart = 0;
  Integer NativeState = 0;
  bool NativeStyle = false;
  TObject* Owner = nullptr;
  TgxCustomLookAndFeelPainter* Painter = nullptr;
  bool Shadow = false;
  TkxThemedObjectType ThemedObjectType = totButton;
  bool UseSkins = false;

 protected:
  void DrawNativeBackground(TgxCanvas* ACanvas);
  void DrawClassicBackground(TgxCanvas* ACanvas);

  TColor FBackgroundColor = clNone;
  bool FCalculated = false;
};

// ---------------------------------------------------------------------------------------------------
// The container control.

class TgxContainer : public TgxControl {
  KX_CLASS(TgxContainer, TgxControl)
  KX_PUBLISHED(TgxContainer)
  KX_MESSAGE_MAP
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;
  // ParentColor is filed when False (as by any control), and also when True unlike a new container's.
  bool IsParentColorStored();
  // Color is filed when ParentColor is False, unless the colour is the style controller's.
  bool IsContainerColorStored();

  // --- introduced virtual operations, in slot order
  virtual void MouseTrackingCallerMouseLeave();
  virtual bool UseInnerControlScrollBarParameters();
  virtual void AdjustInnerControl();
  virtual void AdjustScrollBarPosition(IgxControlScrollBar* AScrollBar);
  virtual void CalculateViewInfo(const TPoint& P, bool AIsMouseEvent);
  virtual bool CanContainerHandleTabs();
  virtual bool CanHaveTransparentBorder();
  virtual bool CanRefreshContainer();
  virtual bool CanShowPopupMenu(const TPoint& P);
  virtual void ContainerStyleChanged(TObject* Sender);
  // A new region (the caller owns it), or none, which removes the window region.
  virtual HRGN CreateWindowRegion();
  virtual void DataChange();
  virtual void DataSetChange();
  virtual bool DefaultParentColor();
  virtual bool DoInnerControlDefaultHandler(TMessage& Message);
  virtual void DoProcessEventsOnViewInfoChanging();
  virtual bool DoRefreshContainer(const TPoint& P, TgxMouseButton Button, TShiftState Shift,
                                  bool AIsMouseEvent);
  virtual void EndMouseTracking();
  virtual TgxContainerStyle* GetActiveStyle();
  virtual TColor GetBackgroundColor();
  virtual TColor GetBorderColor();
  virtual void GetBorderExtent(TRect& R);
  virtual TgxEditStateColorKind GetEditStateColorKind();
  virtual void GetInnerControlBounds(const TRect& AInnerControlsRegion, TControl* AControl,
                                     TgxContainerInnerControlBounds& Bounds);
  virtual void GetShadowBounds(TRect& R);
  virtual void GetShadowBoundsExtent(TRect& R);
  virtual TClass GetStyleClass();
  virtual TClass GetStylesClass();
  virtual TClass GetViewInfoClass();
  virtual void GetWindowRegionAddon(TRect& R);
  virtual bool HasShadow();
  virtual TgxContainerStyle* InternalGetActiveStyle();
  virtual TgxContainerStyleValues InternalGetNotPublishedStyleValues();
  virtual TColor GetBorderColorByPainter(bool AIsHighlight);
  virtual void GetColorSettingsByPainter(TColor& ABackgroundColor, TColor& ATextColor);
  virtual TColor GetDefaultBackgroundColorByPainter();
  virtual TColor GetDefaultTextColorByPainter();
  virtual bool HandleInnerContolGestures();
  virtual bool IsAdjustingScrollBarPositionNeeded(const SCROLLBARINFO& Info);
  virtual bool IsContainerFocused();
  virtual bool IsContainerClass();
  virtual bool IsMouseTracking();
  virtual bool IsNativeStyle();
  virtual bool IsReadOnly();
  virtual void DoSetSize();
  virtual void SetVisibleBoundsClipRect();
  virtual void UpdateData();
  virtual void UpdateWindowRegion();
  virtual TkxThemedObjectType GetBackgroundThemedObjectType();
  virtual Integer GetBackgroundNativePart();
  virtual Integer GetBackgroundNativeState();
  virtual void GetScrollBarBounds(const TRect& AScrollBarRect, TRect& R);
  virtual bool GetScrollBarEnabled(IgxControlScrollBar* AScrollBar, const SCROLLBARINFO& Info);
  virtual bool GetScrollBarInfo(SCROLLBARINFO& Info, TScrollBarKind AKind);
  virtual void SafeSelectionFocusInnerControl();
  virtual void SetDragKind(TDragKind Value);
  virtual void SetScrollBarVisible(IgxControlScrollBar* AScrollBar, bool AVisible);
  virtual void ClearSavedChildControlRegions();
  virtual void GetVisibleBounds(TRect& R);
  virtual bool HasPopupWindow();
  virtual bool InnerControlMenuHandler(TMessage& Message);
  virtual bool IsInplace();
  virtual void SetScrollBarsParameters(bool AIsScrolling = false);

  // --- operations other units use
  void ShortRefreshContainer(bool AIsMouseEvent);
  bool RefreshContainer(const TPoint& P, TgxMouseButton Button, TShiftState Shift, bool AIsMouseEvent);
  void SetSize();
  void CheckIsViewInfoCalculated();
  bool IsStyleAssigned(TgxContainerStyleValue AValue);
  bool IsStylePropertyPublished(const String& APropertyName, bool AExtended);
  void LockAlignControls(bool ALock);
  HWND GetScrollBarHandle(TScrollBarKind AKind);
  bool HasInnerControl() const { return FInnerControl != nullptr; }
  bool HasInnerControlHandle() const { return FInnerControl != nullptr && FInnerControl->HandleAllocated(); }
  TFont* GetVisibleFont();
  bool InnerControlDefaultHandler(TMessage& Message);
  void ProcessEventsOnViewInfoChanging();
  // The normal style's look-and-feel changed. The container's own look-and-feel follows that one and is
  // made on first use; until then the change reaches LookAndFeelChanged from here, as it would through it.
  void StyleLookAndFeelChanged(TgxContainerStyle* AStyle, TgxLookAndFeel* Sender,
                               const TgxLookAndFeelValues& AChangedValues);

  // --- properties
  TgxContainerStyle* Style() const;
  void SetStyle(TgxContainerStyle* Value);
  TgxContainerStyle* StyleDisabled() const;
  void SetStyleDisabled(TgxContainerStyle* Value);
  TgxContainerStyle* StyleFocused() const;
  void SetStyleFocused(TgxContainerStyle* Value);
  TgxContainerStyle* StyleHot() const;
  void SetStyleHot(TgxContainerStyle* Value);
  TgxContainerStyles* Styles() const { return FStyles; }
  TgxContainerStyle* ActiveStyle() { return GetActiveStyle(); }
  TgxContainerViewInfo* ViewInfo() const { return FViewInfo; }
  TFont* VisibleFont() { return GetVisibleFont(); }
  TWinControl* InnerControl() const { return FInnerControl; }
  void SetInnerControl(TWinControl* Value);
  // The inner control when there is one, else the container.
  TWinControl* ActiveControl();
  bool InnerControlMouseDown() const { return FInnerControlMouseDown; }
  void SetInnerControlMouseDown(bool Value) { FInnerControlMouseDown = Value; }
  bool HasChanges() const { return FHasChanges; }
  bool IsViewInfoCalculated() const { return FIsViewInfoCalculated; }
  bool ScrollBarsCalculating() const { return FScrollBarsCalculating; }
  TRect VisibleBounds() {
    TRect R;
    GetVisibleBounds(R);
    return R;
  }
  const TgxContainerSizeGripData& SizeGripData() const { return FSizeGripData; }
  void SetDragMode(TDragMode Value) override;
  TgxStyleController* FakeStyleController() const;
  void SetFakeStyleController(TgxStyleController*) {}

  // --- overrides
  bool Focused() override;
  void SetFocus() override;
  void GetTabOrderList(TList* List) override;
  void Invalidate() override;
  void Update() override;
  bool IsGestureTarget(HWND AWnd) override;
  TgxLookAndFeel* GetLookAndFeelValue() override;
  void UpdateScrollBars() override;
  void TranslationChanged() override;

 protected:
  void DragCanceled() override;
  bool DefersOwnLookAndFeel() override;
  void OwnLookAndFeelMade() override;
  void AdjustClientRect(TRect& R) override;
  TRect GetClientBounds() override;
  void AlignControls(TControl* AControl, TRect& R) override;
  bool CanFocusOnClick() override;
  bool FocusWhenChildIsClicked(TControl* AChild) override;
  bool NeedsScrollBars() override;
  bool AllowAutoDragAndDropAtDesignTime(Integer X, Integer Y, TShiftState Shift) override;
  void FocusChanged() override;
  void CreateHandle() override;
  void CreateParams(TCreateParams& Params) override;
  void CreateWindowHandle(const TCreateParams& Params) override;
  void DestroyWnd() override;
  void Loaded() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void Paint() override;
  void ChangeScale(Integer M, Integer D) override;
  void ColorChanged() override;
  void CursorChanged() override;
  void DoContextPopup(TPoint MousePos, bool& Handled) override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  bool MayFocus() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseEnter(TControl* AControl) override;
  void MouseLeave(TControl* AControl) override;
  void WndProc(TMessage& Message) override;

  // The disabled container that holds the focus drops it; child scroll bars follow Enabled.
  virtual void EnabledChanged();
  // Whether the last applied visible part of AControl differs from ABounds (always for a control other
  // than the inner control).
  bool IsInnerControlBoundsChanged(TControl* AControl, const TgxContainerInnerControlBounds& ABounds);
  // The frame between the control rectangle and the border rectangle (with an inner control), else the
  // whole control, without erasing.
  void InvalidateFrame();

  // Message handlers
  void WMKillFocus(TMessage& Message);
  void WMSetFocus(TMessage& Message);
  void WMSetCursor(TMessage& Message);
  void WMWindowPosChanging(TMessage& Message);
  void WMWindowPosChanged(TMessage& Message);
  void CMFontChanged(TMessage& Message);
  void CMParentColorChanged(TMessage& Message);
  void CMParentFontChanged(TMessage& Message);
  void CMEnabledChanged(TMessage& Message);
  void CMCtl3DChanged(TMessage& Message);
  void CMSysColorChange(TMessage& Message);
  void GXMShortRefresh(TMessage& Message);
  void GXMUpdateScrollBars(TMessage& Message);
  void GXMUpdateWindowRegion(TMessage& Message);

  TgxContainerActiveStyleData FActiveStyleData;
  bool FHasChanges = false;
  TWinControl* FInnerControl = nullptr;
  TgxContainerInnerControlBounds FInnerControlBounds;
  bool FInnerControlMouseDown = false;
  bool FIsViewInfoCalculated = false;
  Integer FLockAlignControlsCount = 0;
  Integer FPopupMenuLockCount = 0;
  Integer FProcessEventsLockCount = 0;
  Integer FRefreshLockCount = 0;
  bool FScrollBarsCalculating = false;
  TgxContainerSizeGripData FSizeGripData;
  bool FInternalSetting = false;
  bool FInternalWindowRegionSetting = false;
  bool FIsCreating = false;
  TgxContainerStyles* FStyles = nullptr;
  TgxContainerViewInfo* FViewInfo = nullptr;

 private:
  // Hands the foundation's mouse-tracking notice to MouseTrackingCallerMouseLeave.
  class TMouseTrackingCaller : public IgxMouseTrackingCaller {
   public:
    explicit TMouseTrackingCaller(TgxContainer* AOwner) : FOwner(AOwner) {}
    void MouseLeave() override { FOwner->MouseTrackingCallerMouseLeave(); }

   private:
    TgxContainer* FOwner;
  };
  TMouseTrackingCaller FMouseTrackingCaller{this};
  // Steps 3 of the calculation: the state, hot state and border style of the view info.
  void CalculateContainerState(const TPoint& P, bool AIsHotTrack);
};

// The mouse shift state last seen by a container (set on mouse down and up, cleared on mouse leave).
TShiftState gxContainerLastMouseShift();
