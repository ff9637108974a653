// The tab control's shared vocabulary: its enumerations and layout records, the interfaces through which
// its properties, view info, controller and painter reach the control, and the rectangle turns that the
// layout and the painters share.
//
// The tab control (TgxCustomTabControl) owns the properties, the controller, the view info and the
// painter, and its collaborators reach it through IgxTabControl.
#pragma once

#include "platform/forms/Graphics.h"
#include "platform/runtime/Types.h"
#include "ui/foundation/basecontrol/gxControlsBase.h"
#include "ui/foundation/gxControls.h"
#include "ui/foundation/gxGraphics.h"

class TgxCanvas;
class TgxLookAndFeel;
class TComponent;
class TgxCustomTabControl;
class TgxCustomTabControlController;
class TgxCustomTabControlProperties;
class TgxCustomTabControlViewInfo;
class TgxTab;
class TgxTabs;
class TFiler;
class TReader;
class TWriter;
class TgxPCCustomPainter;

// A painter style id; 0 means the automatic choice.
using TgxPCStyleID = Integer;
constexpr TgxPCStyleID gxPCDefaultStyleID = 0;

enum TgxPCButtonMode { cbmNone, cbmActiveTab, cbmEveryTab, cbmActiveAndHoverTabs };
enum TgxPCButtonPosition { pcbpTabs, pcbpHeader, pcbpTabsAndHeader };
enum TgxPCNavigatorPosition { npLeftTop, npLeftBottom, npRightTop, npRightBottom };
enum TgxTabPosition { tpTop, tpBottom, tpLeft, tpRight };
// Tabs beside the page, their rows running along Y.
inline bool gxPCIsSidePosition(TgxTabPosition P) {
  return P == tpLeft || P == tpRight;
}
// Tabs before the page: above or to its left.
inline bool gxPCIsTopOrLeftPosition(TgxTabPosition P) {
  return P == tpTop || P == tpLeft;
}
enum TgxPCNewButtonMode { nbmNone, nbmTab };
enum TgxPCNavigatorButton { nbTopLeft, nbBottomRight, nbGoDialog, nbClose };
using TgxPCNavigatorButtons = TSet<TgxPCNavigatorButton, 8>;
enum TgxPCNavigatorButtonState { nbsNormal, nbsPressed, nbsHotTrack, nbsDisabled };
enum TgxPCTabPropertyChanged {
  tpcNotSpecified,
  tpcColor,
  tpcEnabled,
  tpcFocused,
  tpcHighlighted,
  tpcHotTrack,
  tpcIsMainTab,
  tpcLayout,
  tpcPressed,
  tpcSelected,
  tpcTracking,
  tpcVisible
};
enum TgxTabSlantKind { skCutCorner, skSlant };
enum TgxTabSlantPosition { spLeft, spRight };
using TgxTabSlantPositions = TSet<TgxTabSlantPosition, 8>;

enum TgxPCOption {
  pcoAlwaysShowGoDialogButton,
  pcoCloseButton,
  pcoFixedTabWidthWhenRotated,
  pcoGoDialog,
  pcoGradient,
  pcoGradientClientArea,
  pcoNoArrows,
  pcoRedrawOnResize,
  pcoSort,
  pcoTopToBottomText,
  pcoUsePageColorForTab
};
using TgxPCOptions = TSet<TgxPCOption, 16>;
// The options as a 16-bit value (bit n for the option of ordinal n), and back.
Word gxPCOptionsToWord(const TgxPCOptions& AOptions);
TgxPCOptions gxPCOptionsFromWord(Word AValue);
// The option names as text: the enumerator names without "pco".
extern const char16_t* const kxPCOptionsNames[pcoUsePageColorForTab + 1];
// The options that change the layout (bits 0-6 and 9) and those that change only the picture (4, 5, 10).
constexpr Word gxPCLayoutOptionsMask = 0x027F;
constexpr Word gxPCGraphicOptionsMask = 0x0430;
constexpr Word gxPCDefaultOptions = 177;

enum TgxCustomTabControlPropertiesChangedType { pctHard, pctMedium, pctLight };
enum TgxPCStandardStyle { tsTabs, tsButtons, tsFlatButtons };

// Gaps between neighbouring tabs of a row (dw) and between rows (dh); rotated tabs exchange the roles.
struct TgxPCDistance {
  Integer dw = 0;
  Integer dh = 0;
};

// Content offsets at the two ends of a tab along its length.
struct TgxPCWOffset {
  Integer Left = 0;
  Integer Right = 0;
};

// The tab area as the painter describes it.
struct TgxPCTabsPosition {
  TRect ExtendedTabsRect{};
  Integer ExtendedTopOrLeftTabsRectBottomOrRightBorderOffset = 0;
  Integer ExtendedBottomOrRightTabsRectTopOrLeftBorderOffset = 0;
  Integer MinDistanceBetweenTopOrLeftAndBottomOrRightExtendedTabsRects = 0;
  Integer NormalRowWidth = 0;
  TRect NormalTabsRect{};
};

// A range of visible tab indexes; one per row.
struct TgxPCIndexInterval {
  Integer Left = 0;
  Integer Right = 0;
};
using TgxPCLineIndexBoundsArray = std::vector<TgxPCIndexInterval>;

// What the painter hands to AfterPaintTab.
struct TgxPCOutTabImageAndTextData {
  TRect TabImageRect{};
  TRect TabTextRect{};
  Integer TabVisibleIndex = -1;
};

// The component-state questions an owned object asks its owner.
class IgxControlComponentState {
 public:
  virtual ~IgxControlComponentState() = default;
  virtual bool IsDesigning() = 0;
  virtual bool IsDestroying() = 0;
  virtual bool IsLoading() = 0;
};

// How the tab properties, the layout, the controller and the painter reach the control they serve.
class IgxTabControl : public IgxControlComponentState {
 public:
  virtual TgxCustomTabControlController* GetController() = 0;
  virtual TgxPCCustomPainter* GetPainter() = 0;
  virtual TgxCustomTabControlProperties* GetProperties() = 0;
  virtual TgxCustomTabControlViewInfo* GetViewInfo() = 0;
  virtual bool CanDrawParentBackground() = 0;
  virtual TRect GetBoundsRect() = 0;
  virtual TgxCanvas* GetCanvas() = 0;
  virtual TComponent* GetControl() = 0;
  virtual TColor GetColor() = 0;
  virtual TgxDragAndDropObject* GetDragAndDropObject() = 0;
  virtual TgxDragAndDropState GetDragAndDropState() = 0;
  virtual TFont* GetFont() = 0;
  virtual TgxLookAndFeel* GetLookAndFeel() = 0;
  virtual void InvalidateRect(const TRect& R, bool AEraseBackground) = 0;
  virtual void SetModified() = 0;
  virtual bool IsEnabled() = 0;
  virtual bool IsFocused() = 0;
  virtual bool IsParentBackground() = 0;
  virtual void RequestLayout() = 0;
};

// The rectangle as seen from a tab side, and back.
TRect RotateRect(const TRect& R, TgxTabPosition ATabPosition);
TRect RotateRectBack(const TRect& R, TgxTabPosition ATabPosition);
// Right at least Left, Bottom at least Top.
void ValidateRect(TRect& R);
Integer DistanceGetter(const TgxPCDistance& D, bool AFlag);
Integer PointGetter(const TPoint& P, bool AIsY);
void PointSetter(TPoint& P, bool AIsY, Integer Value);
void RectSetter(TRect& R, bool AIsLeftTop, bool AIsY, Integer Value);
bool IsOneOfButtons(TgxPCNavigatorButton AButton1, TgxPCNavigatorButton AButton2,
                    TgxPCNavigatorButton AButton);

// ---------------------------------------------------------------------------------------------------
// The tab control

// The events of the properties and of the control.
using TgxPCChangedEvent =
    std::function<void(TObject* Sender, TgxCustomTabControlPropertiesChangedType AType)>;
using TgxPCChangingEvent = std::function<void(TObject* Sender, bool& AllowChange)>;
using TgxPCCanCloseEvent = std::function<void(TObject* Sender, Integer AIndex, bool& ACanClose)>;
using TgxPCCloseEvent = std::function<void(TObject* Sender, Integer AIndex)>;
using TgxPCDrawTabEvent = std::function<void(TObject* Sender, TgxTab* ATab, bool& DefaultDraw)>;
using TgxPCDrawTabExEvent = std::function<void(TObject* Sender, TgxTab* ATab, TFont* AFont)>;
using TgxPCGetImageIndexEvent = std::function<void(TObject* Sender, Integer ATabIndex, Integer& AImageIndex)>;
using TgxPCGetTabHintEvent =
    std::function<void(TObject* Sender, Integer ATabIndex, String& AHint, bool& ACanShow)>;
using TgxPCNewTabButtonClickEvent = std::function<void(TObject* Sender, bool& AHandled)>;
using TgxPCNewTabCreateEvent = std::function<void(TObject* Sender, Integer AIndex)>;
using TgxPCPaintDragImageEvent = std::function<void(TObject* Sender, TBitmap* ABitmap, bool& ADone)>;
using TgxPCPrepareTabCanvasFontEvent = std::function<void(TgxTab* ATab, TCanvas* ACanvas)>;
using TgxPCTabClickEvent = std::function<void(TObject* Sender, Integer ATabVisibleIndex, TShiftState AShift)>;

// The windowed tab control: forwards input to the controller, lays out again when something changes,
// makes a new painter when the style or the look-and-feel asks for another painter class, and files the
// page client rectangle beside its published values.
class TgxCustomTabControl : public TgxControl, public IgxTabControl {
  KX_CLASS(TgxCustomTabControl, TgxControl)
  KX_MESSAGE_MAP
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;

  // Virtual operations.
  virtual void TabClick(Integer, TShiftState) {}
  virtual void AfterLoaded();
  virtual void AfterPaintTab(TCanvas*, TgxTab*, const TgxPCOutTabImageAndTextData&) {}
  virtual void Change();
  virtual bool HandleDialogChar(Integer AKey);
  virtual TClass GetControllerClass();
  virtual TClass GetPropertiesClass();
  virtual TClass GetViewInfoClass();
  virtual void PrepareTabCanvasFont(TgxTab*, TCanvas*) {}

  // IgxControlComponentState and IgxTabControl.
  bool IsDesigning() override { return TgxControl::IsDesigning(); }
  bool IsDestroying() override { return TgxControl::IsDestroying(); }
  bool IsLoading() override { return TgxControl::IsLoading(); }
  TgxCustomTabControlController* GetController() override { return FController; }
  TgxPCCustomPainter* GetPainter() override { return FPainter; }
  TgxCustomTabControlProperties* GetProperties() override { return FProperties; }
  TgxCustomTabControlViewInfo* GetViewInfo() override { return FViewInfo; }
  bool CanDrawParentBackground() override { return true; }
  TRect GetBoundsRect() override { return BoundsRect(); }
  TgxCanvas* GetCanvas() override { return Canvas(); }
  TWinControl* GetControl() override { return this; }
  TColor GetColor() override { return Color(); }
  TgxDragAndDropObject* GetDragAndDropObject() override { return DragAndDropObject(); }
  TgxDragAndDropState GetDragAndDropState() override { return DragAndDropState(); }
  TFont* GetFont() override { return Font(); }
  TgxLookAndFeel* GetLookAndFeel() override { return TgxControl::GetLookAndFeel(); }
  void InvalidateRect(const TRect& R, bool AEraseBackground) override {
    TgxControl::InvalidateRect(R, AEraseBackground);
  }
  void SetModified() override;
  bool IsEnabled() override { return Enabled(); }
  bool IsFocused() override { return TgxControl::IsFocused(); }
  bool IsParentBackground() override { return ParentBackground(); }
  void RequestLayout() override;

  bool IsChangeEventLocked() const { return FChangeEventLockCount > 0; }
  void LockChangeEvent(bool ALock) { FChangeEventLockCount += ALock ? 1 : -1; }
  Integer VisibleIndexOfTabAt(Integer X, Integer Y);
  void RecreatePainter();
  TClass GetPainterClass();
  bool CanFocus() override;
  bool CanFocusOnClick(Integer X, Integer Y) override;
  void GetTabOrderList(TList* List) override;
  bool NeedRedrawOnResize() override;
  bool HasBackground() override { return false; }
  bool NeedsScrollBars() override { return false; }
  using TgxControl::EraseBackground;
  // The painter fills the tab pane on the device context (tab sheets erase their background so).
  void EraseBackground(HDC DC) override;

  // Properties.
  TgxCustomTabControlController* Controller() const { return FController; }
  TgxPCCustomPainter* Painter() const { return FPainter; }
  TgxCustomTabControlProperties* Properties() const { return FProperties; }
  void SetProperties(TgxCustomTabControlProperties* Value);
  TgxCustomTabControlViewInfo* ViewInfo() const { return FViewInfo; }
  bool Focusable() const { return FFocusable; }
  void SetFocusable(bool Value) { FFocusable = Value; }
  TRect PageClientRect();
  Integer MainTabIndex();
  Integer TabIndex();
  void SetTabIndex(Integer Value);
  TgxPCStyleID Style();
  void SetStyle(TgxPCStyleID Value);
  TgxTabs* Tabs();

  std::function<void(TObject* Sender, bool& ACanClose)> OnCanClose;
  TgxPCCanCloseEvent OnCanCloseEx;
  TNotifyEvent OnChange;
  TgxPCChangingEvent OnChanging;
  TgxPCDrawTabEvent OnDrawTab;
  TgxPCDrawTabExEvent OnDrawTabEx;
  TgxPCGetImageIndexEvent OnGetImageIndex;
  TgxPCGetTabHintEvent OnGetTabHint;
  TgxPCNewTabButtonClickEvent OnNewTabButtonClick;
  TgxPCNewTabCreateEvent OnNewTabCreate;
  TgxPCPaintDragImageEvent OnPaintDragImage;

 protected:
  void Loaded() override;
  void DefineProperties(TFiler* Filer) override;
  void ChangeScale(Integer M, Integer D) override;
  void AdjustClientRect(TRect& Rect) override;
  void CreateParams(TCreateParams& Params) override;
  void CreateHandle() override;
  void Resize() override;
  void DoPaint() override;
  void FontChanged() override;
  void FocusChanged() override;
  void LookAndFeelChanged(TgxLookAndFeel* Sender, const TgxLookAndFeelValues& AChangedValues) override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseEnter(TControl* AControl) override;
  void MouseLeave(TControl* AControl) override;
  bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
  bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;
  bool GetDesignHitTest(Integer X, Integer Y, TShiftState Shift) override;
  bool AllowDragAndDropWithoutFocus() override { return true; }
  bool AllowAutoDragAndDropAtDesignTime(Integer, Integer, TShiftState) override { return false; }
  bool StartDragAndDrop(const TPoint& P) override;
  void EndDragAndDrop(bool Accepted) override;
  TgxDragAndDropObject* CreateDragAndDropObject() override;
  // The rectangle the children align in: the page client rectangle, or while loading the filed one (the
  // whole control before it is read).
  TRect InternalGetClientRect();
  void MouseTrackingCallerMouseLeave() { MouseLeave(this); }

  void WMGetDlgCode(TMessage& Message);
  void CMDialogChar(TMessage& Message);
  void CMDialogKey(TMessage& Message);
  void CMEnabledChanged(TMessage& Message);
  void CMParentColorChanged(TMessage& Message);

 private:
  // The foundation's mouse tracking asks whether the mouse is still over the control's window.
  class TMouseTrackingCaller : public IgxMouseTrackingCaller2 {
   public:
    explicit TMouseTrackingCaller(TgxCustomTabControl* AOwner) : FOwner(AOwner) {}
    void MouseLeave() override { FOwner->MouseTrackingCallerMouseLeave(); }
    bool PtInCaller(const TPoint& P) override;

   private:
    TgxCustomTabControl* FOwner;
  };
  void PropertiesChangedHandler(TObject* Sender, TgxCustomTabControlPropertiesChangedType AType);
  void PropertiesCanCloseHandler(TObject* Sender, Integer AIndex, bool& ACanClose);
  void StyleChanged(TObject* Sender);
  void ReadClientRectSide(TReader* Reader, Integer ASide);

  Integer FChangeEventLockCount = 0;
  TgxCustomTabControlController* FController = nullptr;
  bool FFocusable = true;
  TgxPCCustomPainter* FPainter = nullptr;
  TgxCustomTabControlProperties* FProperties = nullptr;
  TgxCustomTabControlViewInfo* FViewInfo = nullptr;
  TRect FClientRect{};
  bool FIsClientRectLoaded = false;
  unsigned FScalingFlags = 0; // left 1, top 2, right 4, bottom 8
  TMouseTrackingCaller FMouseTrackingCaller{this};
};

class TgxTabControl : public TgxCustomTabControl {
  KX_CLASS(TgxTabControl, TgxCustomTabControl)
  KX_PUBLISHED(TgxTabControl)
};
