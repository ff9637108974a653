// The tab control's shared vocabulary: its enumerations and layout records, the interfaces through which
// its properties, view info, controller and painter reach the control, and the rectangle turns that the
// layout and the painters share.
//
// The tab control itself (TgxCustomTabControl) is declared here only by name so far; its collaborators
// reach it through IgxTabControl.
#pragma once

#include "platform/forms/Graphics.h"
#include "platform/runtime/Types.h"
#include "ui/foundation/basecontrol/gxControlsBase.h"
#include "ui/foundation/gxGraphics.h"

class TgxCanvas;
class TgxLookAndFeel;
class TComponent;
class TgxCustomTabControl;
class TgxCustomTabControlController;
class TgxCustomTabControlProperties;
class TgxCustomTabControlViewInfo;
class TgxPCCustomPainter;

// A painter style id; 0 means the automatic choice.
using TgxPCStyleID = Integer;
constexpr TgxPCStyleID gxPCDefaultStyleID = 0;

enum TgxPCButtonMode { cbmNone, cbmActiveTab, cbmEveryTab, cbmActiveAndHoverTabs };
enum TgxPCButtonPosition { pcbpTabs, pcbpHeader, pcbpTabsAndHeader };
enum TgxPCNavigatorPosition { npLeftTop, npLeftBottom, npRightTop, npRightBottom };
enum TgxTabPosition { tpTop, tpBottom, tpLeft, tpRight };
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
