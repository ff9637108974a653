// Dock controls: the dockable elements that form a dock tree (each control has one parent dock control and
// an ordered list of child dock controls), the sites and containers that docking creates by itself, the
// zone base of the docking and resizing drags, and the one controller that ties them together.
#pragma once

#include <functional>
#include <vector>

#include "platform/forms/Controls.h"
#include "platform/forms/Forms.h"
#include "ui/docking/kxDockConsts.h"
#include "ui/foundation/gxClasses.h"
#include "ui/foundation/gxControlsMessageWindows.h"
#include "ui/foundation/gxGeometry.h"
#include "ui/foundation/gxGraphics.h"
#include "ui/foundation/kxCore.h"

class TkxCustomDockControl;
class TkxDockControlPainter;
class TkxDockControlButtonsController;
class TkxDockControlCustomCaptionButtons;
class TkxLayoutDockSite;
class TkxContainerDockSite;
class TkxSideContainerDockSite;
class TkxFloatDockSite;
class TkxDockingController;
class TkxDockingControllerHelper;
class TgxRegion;
class TgxLookAndFeel;
class TkxDockingManager;
class TkxCustomDockControlProperties;
class TgxSizeFrame;
class TApplicationEvents;
class TCustomImageList;

enum TkxDockingTypeEx { dtClient = 0, dtLeft, dtTop, dtRight, dtBottom, dtNone };
using TkxDockingType = TkxDockingTypeEx;
using TkxDockingTypes = TSet<TkxDockingTypeEx, 8>;
enum TkxAutoHidePosition { ahpLeft = 0, ahpTop, ahpRight, ahpBottom, ahpUndefined };
enum TkxCaptionButton { cbMaximize = 0, cbHide, cbClose };
using TkxCaptionButtons = TSet<TkxCaptionButton, 8>;
enum TkxDockingState { dsDestroyed = 0, dsUndocked, dsHidden, dsDocked, dsFloating };
enum TkxDockControlInternalState {
  dcisCreating,
  dcisDestroying,
  dcisDestroyed,
  dcisInternalResizing,
  dcisFrameChanged,
  dcisLayoutLoading,
  // Shown again as it leaves a hide bar, while it still sits in the window that held it there.
  dcisLeavingHideBar
};
using TkxDockControlInternalStates = TSet<TkxDockControlInternalState, 8>;

enum TkxDockingOption {
  doActivateAfterDocking,
  doDblClickDocking,
  doFloatingOnTop,
  doFreeOnClose,
  doUndockOnClose,
  doTabContainerHasCaption,
  doTabContainerCanClose,
  doTabContainerCanAutoHide,
  doSideContainerHasCaption,
  doSideContainerCanClose,
  doSideContainerCanAutoHide,
  doTabContainerCanInSideContainer,
  doSideContainerCanInTabContainer,
  doSideContainerCanInSideContainer,
  doImmediatelyHideOnAutoHide,
  doHideAutoHideIfActive,
  doRedrawOnResize,
  doFillDockingSelection,
  doUseCaptionAreaToClientDocking
};
using TkxDockingOptions = TSet<TkxDockingOption, 32>;
enum TkxDockingStyle { dsStandard, dsVS2005 };
enum TkxDockingInternalState { disManagerChanged, disContextMenu, disRedrawLocked, disLoading };
using TkxDockingInternalStates = TSet<TkxDockingInternalState, 8>;

// The defaults of the settings when no docking manager governs a form.
extern const TkxDockingOptions kxDockingDefaultOptions;

struct TkxDockPosition {
  Integer DockIndex = -1;
  TkxDockingType DockType = dtClient;
  Integer OriginalHeight = 0;
  Integer OriginalWidth = 0;
  TkxCustomDockControl* Parent = nullptr;
  TkxCustomDockControl* SiblingAfter = nullptr;
  TkxCustomDockControl* SiblingBefore = nullptr;
};

// The private messages of the library: the deferred destruction of the controller and the deferred
// activation a dock control posts to itself.
constexpr UINT DOCKING_DESTROYCONTROLS = WM_APP + 225;
constexpr UINT DOCKCONTROL_CHECKACTIVE = WM_APP + 227;

// ---------------------------------------------------------------------------------------------------
// Zones

enum TkxZoneKind { zkDocking = 0, zkResizing };
enum TkxZoneDirection { zdUndefined, zdVertical, zdHorizontal };

// A rectangle of a dock control (the owner) that it lends to the control being dragged or resized. The
// owner owns no zone: the zone lives in the dragged control's lists.
class TkxZone : public TObject {
  KX_CLASS(TkxZone, TObject)
 public:
  virtual void Create(TkxCustomDockControl* AOwner, TkxZoneKind AKind, Integer AWidth);

  virtual TkxZoneDirection GetDirection() { return zdUndefined; }
  virtual Integer GetDockIndex() { return -1; }
  virtual TkxDockingType GetDockType() { return dtClient; }
  // Window coordinates of the owner.
  virtual TRect GetRectangle() { return TRect(); }
  virtual Integer GetSelectionFrameWidth();
  virtual Integer GetWidth() { return FWidth > 0 ? FWidth : 20; }
  // The owner's size constraints: a new value must lie strictly between a set minimum and maximum.
  virtual bool CanConstrainedResize(Integer NewWidth, Integer NewHeight);
  // A new zone of the same class, owner, kind and width.
  virtual TkxZone* Clone();
  virtual bool CanDock(TkxCustomDockControl* AControl);
  virtual bool CanResize(const TPoint& StartPoint, const TPoint& EndPoint);
  virtual bool DoCanResize(Integer NewWidth, Integer NewHeight);
  // Screen coordinates.
  virtual TRect GetDockingSelection(TkxCustomDockControl* AControl);
  virtual TRect GetResizingSelection(const TPoint& /*pt*/) { return TRect(); }
  // AScreenPoint in the rectangle.
  virtual bool IsZonePoint(const TPoint& AScreenPoint);
  virtual void DoDock(TkxCustomDockControl* AControl);
  virtual void DoResize(const TPoint& /*StartPoint*/, const TPoint& /*EndPoint*/) {}
  // Inverts the resizing rectangle at the point with the brush selected into DC.
  virtual void DrawResizingSelection(HDC DC, const TPoint& pt);
  virtual void PrepareSelectionRegion(TgxRegion* ARegion, TkxCustomDockControl* AControl, const TRect& ARect);
  // A tab position of a tab container: a guided drag over it docks there without showing guides.
  virtual bool IsTabZone() { return false; }
  // Class rules asked before a zone is made (hidden, not overridden: each class names its own).
  static bool ValidateDockZone(TkxCustomDockControl* AOwner, TkxCustomDockControl* AControl);
  static bool ValidateResizeZone(TkxCustomDockControl*, TkxCustomDockControl*) { return false; }

  TkxZoneDirection Direction() { return GetDirection(); }
  Integer DockIndex() { return GetDockIndex(); }
  TkxDockingType DockType() { return GetDockType(); }
  TkxZoneKind Kind() const { return FKind; }
  TkxCustomDockControl* Owner() const { return FOwner; }
  TRect Rectangle() { return GetRectangle(); }
  Integer SelectionFrameWidth() { return GetSelectionFrameWidth(); }
  Integer Width() { return GetWidth(); }

 protected:
  TkxZoneKind FKind = zkDocking;
  TkxCustomDockControl* FOwner = nullptr;
  Integer FWidth = 0;
};

// The zones a dock control holds; owns them. The zone registered last is found first.
class TkxZoneList : public TgxObjectList {
  KX_CLASS(TkxZoneList, TgxObjectList)
 public:
  void Create() { TgxObjectList::Create(true); }
  void Create(bool AOwnObjects) override { TgxObjectList::Create(AOwnObjects); }

  template <class Z>
  bool RegisterDockZone(TkxCustomDockControl* AOwner, TkxCustomDockControl* AControl, Integer AWidth) {
    if (!Z::ValidateDockZone(AOwner, AControl)) return false;
    auto* AZone = New<Z>(AOwner, zkDocking, AWidth);
    RegisterZone(AZone);
    return true;
  }
  template <class Z>
  bool RegisterResizeZone(TkxCustomDockControl* AOwner, TkxCustomDockControl* AControl, Integer AWidth) {
    if (!Z::ValidateResizeZone(AOwner, AControl)) return false;
    auto* AZone = New<Z>(AOwner, zkResizing, AWidth);
    RegisterZone(AZone);
    return true;
  }
  void RegisterZone(TkxZone* AZone) { Insert(0, AZone); }
  TkxZone* FindZone(TkxCustomDockControl* AOwner, TkxDockingType AType);
  TkxZone* Zones(Integer AIndex) const { return static_cast<TkxZone*>(Get(AIndex)); }
};

// ---------------------------------------------------------------------------------------------------
// Events

using TkxDockControlNotifyEvent = std::function<void(TkxCustomDockControl* Sender)>;
using TkxActivateEvent = std::function<void(TkxCustomDockControl* Sender, bool Active)>;
using TkxCanResizeEvent =
    std::function<void(TkxCustomDockControl* Sender, Integer NewWidth, Integer NewHeight, bool& Resize)>;
using TkxDockControlCloseQueryEvent = std::function<void(TkxCustomDockControl* Sender, bool& CanClose)>;
using TkxCanDockingEvent = std::function<void(TkxCustomDockControl* Sender, TkxCustomDockControl* Source,
                                              TkxZone* Zone, Integer X, Integer Y, bool& Accept)>;
using TkxCreateSiteEvent = std::function<void(TkxCustomDockControl* Sender, TkxCustomDockControl* ASite)>;
using TkxCustomDrawSelectionEvent = std::function<void(TkxCustomDockControl* Sender, HDC DC, TkxZone* Zone,
                                                       const TRect& ARect, bool Erasing, bool& Handled)>;
using TkxDockEvent = std::function<void(TkxCustomDockControl* Sender, TkxCustomDockControl* Site,
                                        TkxDockingType ADockType, Integer AIndex)>;
using TkxDockingEvent =
    std::function<void(TkxCustomDockControl* Sender, TkxZone* Zone, Integer X, Integer Y, bool& Accept)>;
using TkxEndDockingEvent =
    std::function<void(TkxCustomDockControl* Sender, TkxZone* Zone, Integer X, Integer Y)>;
using TkxResizingEvent =
    std::function<void(TkxCustomDockControl* Sender, TkxZone* Zone, Integer X, Integer Y)>;
using TkxGetAutoHidePositionEvent =
    std::function<void(TkxCustomDockControl* Sender, TkxAutoHidePosition& APosition)>;
using TkxDockPositionEvent = std::function<void(TkxCustomDockControl* Sender, TkxDockPosition& APosition)>;
using TkxUpdateZonesEvent = std::function<void(TkxCustomDockControl* Sender, TkxZoneList* AZones)>;
using TkxMakeFloatingEvent = std::function<void(TkxCustomDockControl* Sender, Integer X, Integer Y)>;
using TkxStartDockingEvent = std::function<void(TkxCustomDockControl* Sender, Integer X, Integer Y)>;
using TkxUnDockEvent = std::function<void(TkxCustomDockControl* Sender, TkxCustomDockControl* Site)>;

// AObject as a T when it is one, else null, told by walking up the class tree (T declares its own class).
// The dock controls ask what their parents, sites and owners are at every step of a layout, where a
// dynamic cast costs many times more.
template <class T, class S> T* kxDockAs(S* AObject) {
  return AObject && AObject->InheritsFrom(T::StaticClass()) ? static_cast<T*>(AObject) : nullptr;
}

// ---------------------------------------------------------------------------------------------------
// The dock control

class TkxCustomDockControl : public TCustomControl {
  KX_CLASS(TkxCustomDockControl, TCustomControl)
  KX_MESSAGE_MAP
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;
  // A deletion the control refuses raises here, where it is asked for (CheckedFree), never inside Free.
  void BeforeDestruction() override;
  // Raises the refusal's error when the control may not be deleted now; else frees it.
  void CheckedFree();
  // Why a deletion is refused: an empty text when it is allowed.
  virtual String DeletionRefusal();

  void Assign(TPersistent* Source) override;
  void SetParent(TWinControl* AParent) override;
  void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) override;

  // --- tree
  Integer ChildCount() const { return static_cast<Integer>(FDockControls.size()); }
  TkxCustomDockControl* Children(Integer AIndex) const;
  Integer DockIndex();
  Integer DockLevel();
  virtual bool IsValidChild(TkxCustomDockControl* AControl);
  Integer ValidChildCount();
  TkxCustomDockControl* ValidChildren(Integer AIndex);
  virtual bool IsNeeded() { return ChildCount() != 1; }
  TkxCustomDockControl* ParentDockControl() { return GetParentDockControl(); }
  TkxCustomDockControl* TopMostDockControl() { return GetTopMostDockControl(); }
  bool HasAsParent(TkxCustomDockControl* AControl);
  TCustomForm* ParentForm() { return GetParentForm(); }
  bool ParentFormActive() { return GetParentFormActive(); }
  bool ParentFormVisible() { return GetParentFormVisible(); }
  TkxContainerDockSite* Container() { return GetContainer(); }
  TkxSideContainerDockSite* SideContainer() { return GetSideContainer(); }
  TkxCustomDockControl* SideContainerItem() { return GetSideContainerItem(); }
  Integer SideContainerIndex() { return GetSideContainerIndex(); }
  TkxContainerDockSite* TabContainer() { return GetTabContainer(); }
  TkxLayoutDockSite* LayoutDockSite() { return GetLayoutDockSite(); }
  TkxFloatDockSite* FloatDockSite();
  TCustomForm* FloatForm() { return GetFloatForm(); }
  bool FloatFormActive() { return GetFloatFormActive(); }
  bool FloatFormVisible() { return GetFloatFormVisible(); }
  TkxCustomDockControl* AutoHideControl() { return GetAutoHideControl(); }
  TkxCustomDockControl* AutoHideHostSite() { return GetAutoHideHostSite(); }
  TkxCustomDockControl* AutoSizeHostSite() { return GetAutoSizeHostSite(); }
  TkxDockingState DockState();
  bool Active();
  TkxDockingController* Controller();
  TkxDockControlPainter* Painter();
  // The painter is made again on next use (the painter class or its colours changed).
  void FreePainter();
  TCustomImageList* Images();

  void AddDockControl(TkxCustomDockControl* AItem, Integer AIndex);
  void RemoveDockControl(TkxCustomDockControl* AItem);
  Integer IndexOfControl(TkxCustomDockControl* AItem);
  virtual void IncludeToDock(TkxCustomDockControl* AControl, TkxDockingType AType, Integer AIndex);
  virtual void ExcludeFromDock();

  // --- docking operations
  void DockTo(TkxCustomDockControl* AControl, TkxDockingType AType, Integer AIndex);
  void UnDock();
  virtual void MakeFloating();
  virtual void MakeFloating(Integer XPos, Integer YPos);
  void Close() { DoClose(); }
  virtual void ChangeAutoHide();
  // --- auto-hide: the window that holds the control while it is auto-hidden, the side of its hide bar
  TWinControl* AutoHideContainer();
  TkxAutoHidePosition GetAutoHidePosition();
  virtual TkxAutoHidePosition GetControlAutoHidePosition(TkxCustomDockControl* AControl);
  virtual void AutoHideChanged();
  virtual void UpdateAutoHideControlsVisibility();
  virtual void UpdateAutoHideHostSiteVisibility();
  void SetAutoHidePosition(TkxAutoHidePosition Value) { FAutoHidePosition = Value; }
  bool StoredAutoHide() const { return FStoredAutoHide; }
  // A stored layout's auto-hide state taken as it was saved, without the events and the slide of switching
  // it: an auto-hidden control goes straight onto its host's hide bar at APosition (where it would go by
  // itself when that is undefined). The control is not auto-hidden when this is called.
  void LoadAutoHide(bool AAutoHide, bool AStoredAutoHide, TkxAutoHidePosition APosition);
  virtual void StoreDockPosition();
  virtual void RestoreDockPosition(const TPoint& pt);
  virtual bool CanDockHost(TkxCustomDockControl* AControl, TkxDockingType AType);
  virtual bool CanUndock(TkxCustomDockControl* AControl);
  virtual void CheckDockRules();
  virtual void CheckDockClientsRules();
  virtual void CreateLayout(TkxCustomDockControl* AControl, TkxDockingType AType, Integer AIndex);
  virtual void DestroyChildLayout();
  virtual void DestroyLayout(TkxCustomDockControl* AControl);
  void CreateContainerLayout(TkxContainerDockSite* AContainer, TkxCustomDockControl* AControl,
                             TkxDockingType AType, Integer AIndex);
  virtual void CreateSideContainerLayout(TkxCustomDockControl* AControl, TkxDockingType AType,
                                         Integer AIndex);
  // A tab container takes this control's place and holds it (first) and AControl (at AIndex).
  virtual void CreateTabContainerLayout(TkxCustomDockControl* AControl, Integer AIndex);
  // A new tab container takes the defaults of the docking manager (the name keeps its old spelling).
  virtual void AssignTabContainerSiteProperies(TkxCustomDockControl* ASite);
  virtual void RemoveFromLayout();
  virtual void DoClose();
  virtual void DoDestroy();
  virtual void DoMaximize();
  virtual bool CanDestroy();

  // --- layout locks
  void BeginUpdateLayout() { ++FUpdateLayoutLock; }
  void EndUpdateLayout(bool ANotify = true);
  bool IsUpdateLayoutLocked() const { return FUpdateLayoutLock > 0; }
  void DoLayoutChanged();
  virtual void UpdateLayout();
  // The layout updated now, or, while the layout lock is held (a control that takes a whole subtree at
  // once), once when the last lock goes: every child that changes meanwhile would otherwise update it
  // again, and each of those updates goes on up to the root.
  void UpdateLayoutWhenFree();
  void BeginUpdateVisibility() { ++FUpdateVisibilityLock; }
  void EndUpdateVisibility() { --FUpdateVisibilityLock; }
  bool IsUpdateVisibilityLocked() const { return FUpdateVisibilityLock > 0; }
  void BeginUpdateNC(bool ALockRedraw = true);
  void EndUpdateNC();
  bool CanUpdateNC();
  bool CanCalculateNC();

  // --- capabilities (the base answers false; sites switch them on)
  virtual bool CanDock() { return false; }
  virtual bool CanActive() { return false; }
  virtual bool CanAutoHide() { return false; }
  virtual bool CanMaximize() { return false; }
  virtual bool CanAcceptSideContainerItems(TkxSideContainerDockSite*) { return false; }
  virtual bool CanAcceptTabContainerItems(TkxContainerDockSite*) { return false; }
  virtual bool HasBorder() { return false; }
  virtual bool HasCaption() { return false; }
  virtual bool HasTabs() { return false; }
  virtual bool IsDockPanel() { return false; }

  // --- frame and caption
  void NCChanged(bool ARecalculate = false);
  void InvalidateNC(bool ARecalculate);
  virtual void Recalculate() { NCChanged(false); }
  virtual void InvalidateCaptionArea() { InvalidateNC(false); }
  void Redraw(bool AAll);
  // The containers and the auto-hide host that show this control redraw it (nothing in the class library
  // calls the inherited one).
  void Changed() override;
  virtual void ChildChanged(TkxCustomDockControl* AChild);
  virtual void CalculateNC(TRect& ARect);
  virtual void CalculateCaptionHorz(TRect& ARect);
  virtual void CalculateCaptionVert(TRect& ARect);
  virtual void NCPaint(TgxCanvas* ACanvas);
  virtual void NCPaintCaption(TgxCanvas* ACanvas);
  virtual void NCPaintCaptionButtons(TgxCanvas* ACanvas);
  virtual void DoDrawClient(TgxCanvas* ACanvas, const TRect& R);
  virtual bool HasCaptionCloseButton();
  virtual bool HasCaptionHideButton();
  virtual bool HasCaptionMaximizeButton();
  virtual bool IsCaptionActive();
  virtual bool IsCaptionVertical();
  bool IsCaptionPoint(const TPoint& pt);
  virtual bool NeedInvalidateCaptionArea() { return HasCaption(); }
  virtual Integer GetMinimizedHeight();
  virtual Integer GetMinimizedWidth();
  TPoint ClientToWindow(const TPoint& pt);
  TPoint ScreenToWindow(const TPoint& pt);
  TPoint WindowToScreen(const TPoint& pt);
  TRect WindowRectToClient(const TRect& R);
  virtual void CreateButtons();
  virtual void DestroyButtons();
  virtual void UpdateCaption();

  // --- zones and drags
  void UpdateDockZones();
  void UpdateResizeZones();
  virtual void UpdateControlDockZones(TkxCustomDockControl* AControl, Integer AZoneWidth);
  virtual void UpdateControlResizeZones(TkxCustomDockControl* AControl);
  virtual TkxZone* GetDockZoneAtPos(TkxCustomDockControl* AControl, const TPoint& pt);
  virtual TkxZone* GetResizeZoneAtPos(const TPoint& pt);
  virtual bool CanResizeAtPos(const TPoint& pt);
  virtual void StartDocking(const TPoint& pt);
  virtual void Docking(const TPoint& pt);
  virtual void EndDocking(const TPoint& pt, bool Canceled);
  virtual void StartResize(const TPoint& pt);
  virtual void Resizing(const TPoint& pt);
  virtual void EndResize(const TPoint& pt, bool Canceled);
  virtual bool CanResizing(Integer NewWidth, Integer NewHeight);
  // While designing: whether the control takes the mouse at a client point (a press on the caption, a
  // drag under way, a pressed caption or caption button) instead of the form designer.
  virtual bool GetDesignHitTest(const TPoint& pt, TShiftState Shift);
  void SetDockingParams(TkxZone* ADockingTargetZone, const TPoint& ADockingPoint);
  TRect GetDockingRect();
  TRect GetFloatDockRect(const TPoint& pt);
  virtual TkxCustomDockControl* GetDockingTargetControlAtPos(const TPoint& pt);
  Integer GetDraggingMouseShift();
  bool DoDocking(const TPoint& pt, TkxZone* AZone, bool Accept);
  bool DoCanDocking(TkxCustomDockControl* Source, const TPoint& pt, TkxZone* AZone, bool Accept);
  void PrepareSelectionRegion(TgxRegion* ARegion, const TRect& ARect);

  // --- activation and visibility
  virtual void Activate();
  virtual void DoActiveChanged(bool AActive, bool ACallEvent);
  virtual void CheckActiveDockControl() {}
  virtual void DoActivate() {}
  virtual bool CanFocusEx();
  virtual void ChildVisibilityChanged(TkxCustomDockControl*) {}
  virtual void UpdateRelatedControlsVisibility();
  virtual void UpdateParentControlsVisibility();
  virtual void UpdateLayoutControlsVisibility();
  virtual void UpdateState();
  void SetVisibility(bool Value);

  // --- sizes
  virtual void AdjustControlBounds(TkxCustomDockControl* AControl);
  void UpdateOriginalSize();
  virtual void UpdateControlOriginalSize(TkxCustomDockControl* AControl);
  void SetSize(Integer AWidth, Integer AHeight);

  // --- state queries
  bool IsDesigning() const { return ComponentState().Contains(csDesigning); }
  bool IsLoading() const { return ComponentState().Contains(csLoading); }
  bool IsAncestor() const { return ComponentState().Contains(csAncestor); }
  bool IsDestroying();
  bool IsInternalDestroying();
  const TkxDockControlInternalStates& InternalState() const { return FInternalState; }
  void IncludeInternalState(TkxDockControlInternalState S) { FInternalState.Include(S); }
  void ExcludeInternalState(TkxDockControlInternalState S) { FInternalState.Exclude(S); }

  // --- controller settings for the parent form
  Integer ControllerDockZonesWidth();
  Integer ControllerResizeZonesWidth();
  Integer ControllerSelectionFrameWidth();
  TkxDockingOptions ControllerOptions();
  TColor ControllerColor();
  TFont* ControllerFont();
  TCustomImageList* ControllerImages();

  // --- properties
  const TkxDockingTypes& AllowDock() const { return FAllowDock; }
  void SetAllowDock(const TkxDockingTypes& Value);
  const TkxDockingTypes& AllowDockClients() const { return FAllowDockClients; }
  void SetAllowDockClients(const TkxDockingTypes& Value);
  bool AllowFloating() const { return FAllowFloating; }
  void SetAllowFloating(bool Value);
  bool AutoHide() const { return FAutoHide; }
  virtual void SetAutoHide(bool Value);
  TkxAutoHidePosition AutoHidePosition() const { return FAutoHidePosition; }
  TkxDockControlButtonsController* ButtonsController() const { return FButtonsController; }
  const TkxCaptionButtons& CaptionButtons() const { return FCaptionButtons; }
  void SetCaptionButtons(const TkxCaptionButtons& Value);
  TkxDockControlCustomCaptionButtons* CustomCaptionButtons() const { return FCustomCaptionButtons; }
  void SetCustomCaptionButtons(TkxDockControlCustomCaptionButtons* Value);
  bool Dockable() const { return FDockable; }
  void SetDockable(bool Value) { FDockable = Value; }
  TkxDockingTypeEx DockType() const { return FDockType; }
  void SetDockType(TkxDockingTypeEx Value);
  TkxZoneList* DockZones() const { return FDockZones; }
  TkxZoneList* ResizeZones() const { return FResizeZones; }
  const TPoint& DockingPoint() const { return FDockingPoint; }
  TkxZone* DockingTargetZone() const { return FDockingTargetZone; }
  Integer ImageIndex() const { return FImageIndex; }
  void SetImageIndex(Integer Value);
  bool ManagerColor() const { return FManagerColor; }
  void SetManagerColor(bool Value);
  bool ManagerFont() const { return FManagerFont; }
  void SetManagerFont(bool Value);
  Integer OriginalHeight() const { return FOriginalHeight; }
  void SetOriginalHeight(Integer Value) { FOriginalHeight = Value; }
  Integer OriginalWidth() const { return FOriginalWidth; }
  void SetOriginalWidth(Integer Value) { FOriginalWidth = Value; }
  bool ShowCaption() const { return FShowCaption; }
  void SetShowCaption(bool Value);
  bool UseDoubleBuffer() const { return FUseDoubleBuffer; }
  void SetUseDoubleBuffer(bool Value) { FUseDoubleBuffer = Value; }
  const TkxDockPosition& StoredPosition() const { return FStoredPosition; }
  const TRect& CaptionRect() const { return FCaptionRect; }
  const TRect& CaptionSeparatorRect() const { return FCaptionSeparatorRect; }
  const TRect& CaptionTextRect() const { return FCaptionTextRect; }
  const TRect& WindowRect() const { return FWindowRect; }
  bool CaptionIsDown() const { return FCaptionIsDown; }
  TkxCustomDockControl* ParentDockControlField() const { return FParentDockControl; }
  void SetParentDockControl(TkxCustomDockControl* Value);

  // Events
  TkxActivateEvent OnActivate;
  TkxDockControlNotifyEvent OnAutoHideChanging, OnAutoHideChanged;
  TkxCanResizeEvent OnCanResize;
  TkxDockControlNotifyEvent OnClose;
  TkxDockControlCloseQueryEvent OnCloseQuery;
  TkxCanDockingEvent OnCanDocking;
  TkxCreateSiteEvent OnCreateFloatSite, OnCreateLayoutSite, OnCreateSideContainer, OnCreateTabContainer;
  TkxCustomDrawSelectionEvent OnCustomDrawDockingSelection, OnCustomDrawResizingSelection;
  TkxDockEvent OnDock;
  TkxDockingEvent OnDocking;
  TkxEndDockingEvent OnEndDocking;
  TkxResizingEvent OnEndResizing;
  TkxGetAutoHidePositionEvent OnGetAutoHidePosition;
  TkxDockControlNotifyEvent OnLayoutChanged;
  TkxMakeFloatingEvent OnMakeFloating;
  TkxDockControlNotifyEvent OnParentChanged, OnParentChanging;
  TkxResizingEvent OnResizing;
  TkxDockPositionEvent OnRestoreDockPosition;
  TkxStartDockingEvent OnStartDocking;
  TkxResizingEvent OnStartResizing;
  TkxDockPositionEvent OnStoreDockPosition;
  TkxUnDockEvent OnUnDock;
  TkxUpdateZonesEvent OnUpdateDockZones, OnUpdateResizeZones;
  TkxDockControlNotifyEvent OnVisibleChanged, OnVisibleChanging;

  // Site creation hooks: the control's event, then the controller's relay.
  void DoCreateLayoutSite(TkxCustomDockControl* ASite);
  void DoCreateFloatSite(TkxCustomDockControl* ASite);
  void DoCreateSideContainerSite(TkxCustomDockControl* ASite);
  void DoCreateTabContainerSite(TkxCustomDockControl* ASite);
  // The manager's default properties of a created site (0 layout, 1 float, 2 horizontal, 3 vertical
  // container, 4 tab container) go onto it.
  void AssignDefaultSiteProperties(TkxCustomDockControl* ASite, Integer AIndex);

 protected:
  void DefineProperties(TFiler* Filer) override;
  void Loaded() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void ReadState(TReader* Reader) override;
  void CreateParams(TCreateParams& Params) override;
  void CreateHandle() override;
  void AlignControls(TControl* AControl, TRect& Rect) override;
  void Paint() override;
  void MouseLeave() override;

  virtual TkxCustomDockControl* GetParentDockControl() { return FParentDockControl; }
  virtual TkxCustomDockControl* GetTopMostDockControl();
  virtual TCustomForm* GetParentForm();
  virtual bool GetParentFormActive();
  virtual bool GetParentFormVisible();
  virtual TkxContainerDockSite* GetContainer();
  virtual TkxSideContainerDockSite* GetSideContainer();
  virtual TkxCustomDockControl* GetSideContainerItem();
  virtual Integer GetSideContainerIndex();
  virtual TkxContainerDockSite* GetTabContainer();
  virtual TkxLayoutDockSite* GetLayoutDockSite();
  virtual TCustomForm* GetFloatForm();
  virtual bool GetFloatFormActive();
  virtual bool GetFloatFormVisible();
  virtual TkxCustomDockControl* GetAutoHideHostSite();
  virtual TkxCustomDockControl* GetAutoHideControl();
  virtual TkxCustomDockControl* GetAutoSizeHostSite();
  virtual TClass GetLayoutSiteClass();

  void ClearDockType();
  void CaptureMouse();
  void ReleaseMouse();
  void ReadDockingType(TReader* Reader);
  void ReadOldDockType(TReader* Reader);
  // Puts an auto-hidden control onto its host's hide bar.
  void RegisterOnHideBar(TkxAutoHidePosition APosition);
  void ReadAutoHidePosition(TReader* Reader);
  void ReadOriginalWidth(TReader* Reader);
  void ReadOriginalHeight(TReader* Reader);
  void WriteDockingType(TWriter* Writer);
  void WriteAutoHidePosition(TWriter* Writer);
  void WriteOriginalWidth(TWriter* Writer);
  void WriteOriginalHeight(TWriter* Writer);

  // Message handlers
  void WMNCCalcSize(TMessage& Message);
  void WMNCPaint(TMessage& Message);
  void WMNCHitTest(TMessage& Message);
  void WMEraseBkgnd(TMessage& Message);
  void WMLButtonDown(TMessage& Message);
  void WMLButtonUp(TMessage& Message);
  void WMLButtonDblClk(TMessage& Message);
  void WMRButtonDown(TMessage& Message);
  void WMMouseMove(TMessage& Message);
  void WMSetCursor(TMessage& Message);
  void WMMouseActivate(TMessage& Message);
  void WMSize(TMessage& Message);
  void WMMove(TMessage& Message);
  void CNKeyDown(TMessage& Message);
  void CNKeyUp(TMessage& Message);
  // Ctrl+Tab and Ctrl+Shift+Tab from inside the control step to the next or previous dock control.
  void CMDialogKey(TMessage& Message);
  void CMTextChanged(TMessage& Message);
  void CMFontChanged(TMessage& Message);
  void CMColorChanged(TMessage& Message);
  void CMVisibleChanged(TMessage& Message);
  void CMDesignHitTest(TMessage& Message);
  void DOCKCONTROLCheckActive(TMessage& Message);

  TkxDockingTypes FAllowDock;
  TkxDockingTypes FAllowDockClients;
  bool FAllowFloating = true;
  bool FAutoHide = false;
  TkxAutoHidePosition FAutoHidePosition = ahpUndefined;
  TkxDockControlButtonsController* FButtonsController = nullptr;
  TgxCanvas* FCanvas = nullptr;
  TkxCaptionButtons FCaptionButtons;
  TkxDockControlCustomCaptionButtons* FCustomCaptionButtons = nullptr;
  TPoint FCursorPoint;
  bool FDockable = true;
  std::vector<TkxCustomDockControl*> FDockControls;
  TPoint FDockingOrigin;
  TPoint FDockingPoint = gxInvalidPoint;
  // An owned copy of the zone the selection was drawn for: the zone lists may be rebuilt meanwhile.
  TkxZone* FDockingTargetZone = nullptr;
  TkxDockingTypeEx FDockType = dtNone;
  TkxZoneList* FDockZones = nullptr;
  Integer FImageIndex = -1;
  TkxDockControlInternalStates FInternalState;
  bool FManagerColor = true;
  bool FManagerFont = true;
  Integer FOriginalHeight = 0;
  Integer FOriginalWidth = 0;
  TkxDockControlPainter* FPainter = nullptr;
  TkxCustomDockControl* FParentDockControl = nullptr;
  bool FRecalculateNCNeeded = false;
  TkxZoneList* FResizeZones = nullptr;
  TPoint FResizingOrigin;
  TPoint FResizingPoint;
  TkxZone* FResizingSourceZone = nullptr;
  TControl* FSavedCaptureControl = nullptr;
  bool FShowCaption = true;
  TPoint FSourcePoint;
  Integer FUpdateLayoutLock = 0;
  // A layout update was asked for while the lock was held.
  bool FLayoutHeld = false;
  Integer FUpdateVisibilityLock = 0;
  bool FCaptionIsDown = false;
  TRect FCaptionRect;
  TRect FCaptionSeparatorRect;
  TRect FCaptionTextRect;
  TRect FSavedClientRect;
  bool FStoredAutoHide = false;
  TkxDockPosition FStoredPosition;
  bool FUseDoubleBuffer = false;
  TRect FWindowRect;
  bool FRegistered = false; // with the controller
};

// ---------------------------------------------------------------------------------------------------
// Sites

class TkxCustomDockSite : public TkxCustomDockControl {
  KX_CLASS(TkxCustomDockSite, TkxCustomDockControl)
 public:
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;

 protected:
  void ValidateInsert(TComponent* AComponent) override;
};

// The invisible filler that takes the rest of a split area.
class TkxLayoutDockSite : public TkxCustomDockSite {
  KX_CLASS(TkxLayoutDockSite, TkxCustomDockSite)
 public:
  void Create(TComponent* AOwner) override;
  String DeletionRefusal() override;
  bool CanDestroy() override;
  bool CanDockHost(TkxCustomDockControl* AControl, TkxDockingType AType) override;
  void CreateLayout(TkxCustomDockControl* AControl, TkxDockingType AType, Integer AIndex) override;
  void DestroyLayout(TkxCustomDockControl* AControl) override;
  void UpdateControlDockZones(TkxCustomDockControl* AControl, Integer AZoneWidth) override;
  void SetParent(TWinControl* AParent) override;
  virtual TkxCustomDockControl* GetSiblingDockControl();
};

using TkxActiveChildChangeEvent =
    std::function<void(TkxContainerDockSite* Sender, TkxCustomDockControl* Child)>;

// The base of the containers: several children on one axis, one of them active.
class TkxContainerDockSite : public TkxCustomDockSite {
  KX_CLASS(TkxContainerDockSite, TkxCustomDockSite)
 public:
  void Create(TComponent* AOwner) override;
  bool CanDock() override { return true; }
  void CreateLayout(TkxCustomDockControl* AControl, TkxDockingType AType, Integer AIndex) override;
  void DestroyLayout(TkxCustomDockControl* AControl) override;
  void DestroyChildLayout() override;
  void ChildVisibilityChanged(TkxCustomDockControl* AChild) override;
  void UpdateLayout() override;
  void SetParent(TWinControl* AParent) override;

  virtual void BeginAdjustBounds();
  virtual void EndAdjustBounds();
  virtual void DoActiveChildChanged(TkxCustomDockControl* APrevActiveChild);
  virtual TkxDockingType GetHeadDockType() { return dtClient; }
  virtual TkxDockingType GetTailDockType() { return dtClient; }
  virtual bool IsValidActiveChild(TkxCustomDockControl* AControl) { return IsValidChild(AControl); }
  virtual void ValidateActiveChild() {}
  virtual bool CanContainerDockHost(TkxDockingType AType) {
    return AType == GetHeadDockType() || AType == GetTailDockType();
  }

  TkxCustomDockControl* ActiveChild() const { return FActiveChild; }
  void SetActiveChild(TkxCustomDockControl* Value);
  Integer ActiveChildIndex();
  void SetActiveChildIndex(Integer Value);
  TkxCustomDockControl* GetFirstValidChild();
  Integer GetFirstValidChildIndex();
  TkxCustomDockControl* GetLastValidChild();
  Integer GetLastValidChildIndex();
  TkxCustomDockControl* GetNextValidChild(Integer AIndex);
  Integer GetNextValidChildIndex(Integer AIndex);
  TkxCustomDockControl* GetPrevValidChild(Integer AIndex);
  Integer GetPrevValidChildIndex(Integer AIndex);

  TkxActiveChildChangeEvent OnActiveChildChanged;

 protected:
  void Loaded() override;
  TkxCustomDockControl* FActiveChild = nullptr;
  Integer FActiveChildIndex = -1;
};

// Children side by side along one axis, sharing its extent.
class TkxSideContainerDockSite : public TkxContainerDockSite {
  KX_ABSTRACT_CLASS(TkxSideContainerDockSite, TkxContainerDockSite)
 public:
  bool HasCaption() override;
  bool HasBorder() override;
  bool CanActive() override { return true; }
  bool CanAutoHide() override;
  bool CanMaximize() override;
  bool CanDockHost(TkxCustomDockControl* AControl, TkxDockingType AType) override;
  void UpdateControlDockZones(TkxCustomDockControl* AControl, Integer AZoneWidth) override;
  bool CanAcceptSideContainerItems(TkxSideContainerDockSite* AContainer) override;
  bool CanAcceptTabContainerItems(TkxContainerDockSite* AContainer) override;
  void IncludeToDock(TkxCustomDockControl* AControl, TkxDockingType AType, Integer AIndex) override;
  void CreateLayout(TkxCustomDockControl* AControl, TkxDockingType AType, Integer AIndex) override;
  void UpdateCaption() override;
  void ChangeAutoHide() override;
  void DoClose() override;
  void ChildVisibilityChanged(TkxCustomDockControl* AChild) override;
  void ChildChanged(TkxCustomDockControl* AChild) override;
  void DoActiveChildChanged(TkxCustomDockControl* APrevActiveChild) override;
  bool IsValidActiveChild(TkxCustomDockControl* AControl) override;
  void ValidateActiveChild() override;
  void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) override;
  void UpdateLayout() override;
  void BeginAdjustBounds() override;
  void EndAdjustBounds() override;

  // The layout: AControl is the child just added or shown, or none.
  void AdjustChildrenBounds(TkxCustomDockControl* AControl);
  void NormalizeChildrenBounds(Integer ADeltaSize);
  void GrowToChildrenMinSizes();
  Integer GetDifferentSize();
  bool CanChildResize(TkxCustomDockControl* AControl, Integer ADeltaSize);
  void DoChildResize(TkxCustomDockControl* AControl, Integer ADeltaSize, bool AResizeNextControl);
  void SetChildBounds(TkxCustomDockControl* AControl, Integer& AWidth, Integer& AHeight);
  bool IsAdjustBoundsLocked() const { return FAdjustBoundsLock > 0; }

  // The axis.
  virtual Integer GetContainerSize() = 0;
  virtual Integer GetDimension(Integer AWidth, Integer AHeight) = 0;
  virtual Integer GetMinSize(Integer AIndex) = 0;
  virtual Integer GetOriginalSize(Integer AIndex) = 0;
  virtual Integer GetSize(Integer AIndex) = 0;
  virtual Integer GetPosition(Integer AIndex) = 0;
  virtual void SetDimension(Integer& AWidth, Integer& AHeight, Integer AValue) = 0;
  virtual void SetOriginalSize(Integer AIndex, Integer AValue) = 0;
  virtual void SetSize(Integer AIndex, Integer AValue) = 0;
  virtual void SetPosition(Integer AIndex, Integer AValue) = 0;
  Integer MinSizes(Integer I) { return GetMinSize(I); }
  Integer OriginalSizes(Integer I) { return GetOriginalSize(I); }
  Integer Sizes(Integer I) { return GetSize(I); }
  Integer Positions(Integer I) { return GetPosition(I); }

 private:
  Integer FAdjustBoundsLock = 0;
};

class TkxHorizContainerDockSite : public TkxSideContainerDockSite {
  KX_CLASS(TkxHorizContainerDockSite, TkxSideContainerDockSite)
 public:
  TkxDockingType GetHeadDockType() override { return dtLeft; }
  TkxDockingType GetTailDockType() override { return dtRight; }
  void UpdateControlOriginalSize(TkxCustomDockControl* AControl) override;
  void UpdateControlResizeZones(TkxCustomDockControl* AControl) override;
  Integer GetContainerSize() override;
  Integer GetDimension(Integer AWidth, Integer) override { return AWidth; }
  Integer GetMinSize(Integer AIndex) override;
  Integer GetOriginalSize(Integer AIndex) override;
  Integer GetSize(Integer AIndex) override;
  Integer GetPosition(Integer AIndex) override;
  void SetDimension(Integer& AWidth, Integer&, Integer AValue) override { AWidth = AValue; }
  void SetOriginalSize(Integer AIndex, Integer AValue) override;
  void SetSize(Integer AIndex, Integer AValue) override;
  void SetPosition(Integer AIndex, Integer AValue) override;
};

class TkxVertContainerDockSite : public TkxSideContainerDockSite {
  KX_CLASS(TkxVertContainerDockSite, TkxSideContainerDockSite)
 public:
  TkxDockingType GetHeadDockType() override { return dtTop; }
  TkxDockingType GetTailDockType() override { return dtBottom; }
  void UpdateControlOriginalSize(TkxCustomDockControl* AControl) override;
  void UpdateControlResizeZones(TkxCustomDockControl* AControl) override;
  Integer GetContainerSize() override;
  Integer GetDimension(Integer, Integer AHeight) override { return AHeight; }
  Integer GetMinSize(Integer AIndex) override;
  Integer GetOriginalSize(Integer AIndex) override;
  Integer GetSize(Integer AIndex) override;
  Integer GetPosition(Integer AIndex) override;
  void SetDimension(Integer&, Integer& AHeight, Integer AValue) override { AHeight = AValue; }
  void SetOriginalSize(Integer AIndex, Integer AValue) override;
  void SetSize(Integer AIndex, Integer AValue) override;
  void SetPosition(Integer AIndex, Integer AValue) override;
};

// ---------------------------------------------------------------------------------------------------
// The docking controller

class TkxDockingController : public TgxMessageWindow {
  KX_CLASS(TkxDockingController, TgxMessageWindow)
 public:
  void Create() override;
  void Destroy() override;

  void RegisterDockControl(TkxCustomDockControl* AControl);
  void UnregisterDockControl(TkxCustomDockControl* AControl);
  Integer DockControlCount() const { return static_cast<Integer>(FDockControls.size()); }
  TkxCustomDockControl* DockControls(Integer AIndex) const {
    return FDockControls[static_cast<size_t>(AIndex)];
  }
  Integer IndexOfDockControl(TkxCustomDockControl* AControl) const;
  void PostponedDestroyComponent(TComponent* AComponent);
  void PostponedDestroyDockControl(TkxCustomDockControl* AControl);
  void DestroyControls();
  Integer PostponedCount() const;

  // The docking managers: one a form at most (a second raises); a form without one follows the first
  // registered manager, else the defaults below.
  void RegisterManager(TkxDockingManager* AManager);
  void UnregisterManager(TkxDockingManager* AManager);
  TkxDockingManager* FindManager(TComponent* AForm) const;
  Integer ManagerCount() const { return static_cast<Integer>(FManagers.size()); }

  // Settings for a form: its manager's, else the defaults.
  Integer AutoHideInterval(TComponent* AForm) const;
  Integer AutoHideMovingInterval(TComponent* AForm) const;
  // Tests and programs without a docking manager change the sliding interval (0: no sliding) here.
  void SetAutoHideMovingInterval(Integer Value) { FAutoHideMovingInterval = Value; }
  Integer AutoHideMovingSize(TComponent* AForm) const;
  Integer AutoShowInterval(TComponent* AForm) const;
  TColor Color(TComponent* AForm) const;
  TkxDockingStyle DockStyle(TComponent* AForm) const;
  // Tests and programs without a docking manager choose the docking style for every form here.
  void SetDockStyle(TkxDockingStyle Value) { FDockStyle = Value; }
  Integer DockZonesWidth(TComponent* AForm) const;
  TFont* GetFont(TComponent* AForm) const;
  TCustomImageList* Images(TComponent* AForm) const;
  TkxDockingOptions Options(TComponent* AForm) const;
  // Tests and programs without a docking manager change the options for every form here.
  void SetOptions(const TkxDockingOptions& Value) { FOptions = Value; }
  Integer ResizeZonesWidth(TComponent* AForm) const;
  Integer SelectionFrameWidth(TComponent* AForm) const;
  Integer TabsScrollInterval(TComponent* AForm) const;
  TClass PainterClass(TComponent* AForm);
  TgxLookAndFeel* LookAndFeel(TComponent* AForm);
  // The manager's default properties of created sites (none without a manager or when it hands none out).
  TkxCustomDockControlProperties* DefaultSiteProperties(TComponent* AForm, Integer AIndex) const;

  // A manager's changes, passed on to the dock controls of its form.
  void DoColorChanged(TComponent* AForm);
  void DoFontChanged(TComponent* AForm);
  void DoImagesChanged(TComponent* AForm);
  void DoOptionsChanged(TComponent* AForm);
  void DoZonesWidthChanged(TComponent* AForm);
  void DoManagerChanged(TComponent* AForm);
  void DockManagerLoaded(TComponent* AForm);
  // A site docking made for AControl (kinds as the default properties'): the form's manager hears of it.
  void DoCreateSite(TkxCustomDockControl* AControl, TkxCustomDockControl* ASite, Integer AKind);

  void DoPainterChanged(TComponent* AForm, bool AssignDefaultStyle);
  // The form manager's events.
  void DoLayoutChanged(TkxCustomDockControl* AControl);
  void DoUpdateDockZones(TkxCustomDockControl* AControl);
  void DoUpdateResizeZones(TkxCustomDockControl* AControl);
  void CalculateControls(TComponent* AForm);
  void UpdateLayout(TComponent* AForm);
  bool DoCustomDrawDockingSelection(TkxCustomDockControl* AControl, HDC DC, TkxZone* AZone, const TRect& R,
                                    bool Erasing);
  bool DoCustomDrawResizingSelection(TkxCustomDockControl* AControl, HDC DC, TkxZone* AZone, const TPoint& pt,
                                     bool Erasing);

  // While a whole layout is built (a layout read), no control makes its zones; the builder makes those of
  // every control once the tree stands.
  void BeginUpdateZones() { ++FUpdateZonesLock; }
  void EndUpdateZones() { --FUpdateZonesLock; }
  bool IsUpdateZonesLocked() const { return FUpdateZonesLock > 0; }

  // Non-client batching.
  void BeginUpdateNC(bool ALockRedraw = true);
  void EndUpdateNC();
  bool IsUpdateNCLocked() const { return FUpdateNCLock > 0; }
  bool CanUpdateNC(TkxCustomDockControl* AControl);
  bool CanCalculateNC(TkxCustomDockControl* AControl);
  void UpdateInvalidControlsNC();
  TkxCustomDockControl* CalculatingControl() const { return FCalculatingControl; }
  void CheckTempBitmap(const TRect& ARect);
  void ReleaseTempBitmap();
  TgxBitmap* TempBitmap() const { return FTempBitmap; }

  // Active control.
  TkxCustomDockControl* ActiveDockControl() const { return FActiveDockControl; }
  void SetActiveDockControl(TkxCustomDockControl* Value);
  TkxCustomDockControl* ActivatingDockControl() const { return FActivatingDockControl; }
  void SetActivatingDockControl(TkxCustomDockControl* Value) { FActivatingDockControl = Value; }
  void InvalidateActiveDockControl();
  bool IsDockControlFocusedEx(TkxCustomDockControl* AControl);
  void ActiveAppChanged(bool AActive);
  bool ApplicationActive() const { return FApplicationActive; }
  bool IsApplicationDeactivating() const { return FApplicationDeactivating; }
  void ApplicationDeactivated(TObject* Sender);

  // Window lookup.
  TkxCustomDockControl* GetDockControlForWindow(HWND AWnd, HWND OnlyWnd = nullptr);
  TkxCustomDockControl* GetDockControlAtPos(const TPoint& pt);
  TkxFloatDockSite* GetFloatDockSiteAtPos(const TPoint& pt);
  // The auto-sized dock site, collapsed along a form edge, whose band of the docking zones width holds the
  // point: first among the sites of AControl's form, then, for a given control, among all.
  TkxCustomDockControl* GetNearestDockSiteAtPos(const TPoint& pt, TkxCustomDockControl* AControl);

  // Float forms.
  bool IsParentForFloatDockSite(TCustomForm* AForm, TkxFloatDockSite* ASite);
  void BringToFrontFloatForms(TCustomForm* AForm, bool ATopMost);
  void UpdateVisibilityFloatForms(TCustomForm* AForm, bool AShow);
  void UpdateEnableStatusFloatForms(TCustomForm* AForm, bool AEnable);
  bool NeedAdditionalUpdateVisibilityFloatForms(TCustomForm* AForm);

  // The docking drag.
  void StartDocking(TkxCustomDockControl* AControl, const TPoint& pt);
  void Docking(TkxCustomDockControl* AControl, const TPoint& pt);
  void EndDocking(TkxCustomDockControl* AControl, const TPoint& pt);
  void FinishDocking();
  void FinishResizing();
  // A key message during a drag: Escape cancels it (and is eaten), Ctrl refreshes the selection.
  bool HandleDragKey(UINT AMsg, WPARAM AKey);

  // Keyboard stepping (Ctrl+Tab): the dock controls of a form that take activation, in tree order (the
  // form's own trees, then its floating ones; every tab and auto-hidden control in its place; hidden ones
  // left out). Selecting one activates it, showing its tab or sliding it out of its hide bar.
  std::vector<TkxCustomDockControl*> GetSteppingOrder(TCustomForm* AForm);
  // Activates the control after (or before) AFrom in that order, wrapping round; false when none.
  bool SelectNextDockControl(TkxCustomDockControl* AFrom, bool AForward);
  void SelectDockControl(TkxCustomDockControl* AControl);
  bool IsDocking() const { return FDockingDockControl != nullptr; }
  bool IsResizing() const { return FResizingDockControl != nullptr; }
  TkxCustomDockControl* DockingDockControl() const { return FDockingDockControl; }
  void SetDockingDockControl(TkxCustomDockControl* Value) { FDockingDockControl = Value; }
  TkxCustomDockControl* ResizingDockControl() const { return FResizingDockControl; }
  void SetResizingDockControl(TkxCustomDockControl* Value) { FResizingDockControl = Value; }
  TkxDockingControllerHelper* DockingControllerHelper() const { return FDockingControllerHelper; }
  void DrawDockingSelection(TkxCustomDockControl* AControl, TkxZone* AZone, const TPoint& pt, bool Erasing);
  void DrawResizingSelection(TkxCustomDockControl* AControl, TkxZone* AZone, const TPoint& pt, bool Erasing);
  TBrush* SelectionBrush() const { return FSelectionBrush; }

  const TkxDockingInternalStates& InternalState() const { return FInternalState; }

  // The window-procedure hook's work for one message (public for the hook procedure).
  void HandleHookMessage(HWND AWnd, UINT AMsg, WPARAM WParam, LPARAM LParam);

 protected:
  void WndProc(TMessage& Message) override;

 private:
  // The list owns nothing: each component is taken out, then freed.
  void FreeDestroyedComponents();
  static bool CompareDocks(TkxCustomDockControl* A, TkxCustomDockControl* B);
  void SortControls(std::vector<TkxCustomDockControl*>& AList);

  TkxCustomDockControl* FActivatingDockControl = nullptr;
  TkxCustomDockControl* FActiveDockControl = nullptr;
  Integer FActiveDockControlLockCount = 0;
  TApplicationEvents* FAppEvents = nullptr;
  bool FApplicationActive = true;
  bool FApplicationDeactivating = false;
  TkxCustomDockControl* FCalculatingControl = nullptr;
  TgxComponentList* FDestroyedComponents = nullptr;
  std::vector<TkxCustomDockControl*> FDockControls;
  TkxDockingControllerHelper* FDockingControllerHelper = nullptr;
  TkxCustomDockControl* FDockingDockControl = nullptr;
  TFont* FFont = nullptr;
  std::vector<TkxCustomDockControl*> FInvalidNC;
  std::vector<TkxCustomDockControl*> FInvalidNCBounds;
  std::vector<TkxCustomDockControl*> FInvalidRedraw;
  TkxCustomDockControl* FResizingDockControl = nullptr;
  TBrush* FSelectionBrush = nullptr;
  TBitmap* FPatternBitmap = nullptr;
  TgxBitmap* FTempBitmap = nullptr;
  Integer FUpdateNCLock = 0;
  Integer FUpdateZonesLock = 0;
  TkxDockingInternalStates FInternalState;
  TkxDockingOptions FOptions;
  TkxDockingStyle FDockStyle = dsStandard;
  Integer FAutoHideMovingInterval = 1;
  std::vector<TkxDockingManager*> FManagers;
};

// The helper of the running docking drag: the selection frame.
class TkxDockingControllerHelper : public TObject {
  KX_CLASS(TkxDockingControllerHelper, TObject)
 public:
  void Create() {}
  void Destroy() override;
  virtual void DockingStart(TkxCustomDockControl* AControl, const TPoint& pt);
  virtual void DockingMove(TkxCustomDockControl* AControl, const TPoint& pt);
  virtual void DockingFinish(TkxCustomDockControl* AControl, const TPoint& pt);
  bool CanDocking(TkxCustomDockControl* AControl, TkxCustomDockControl* ATargetControl, TkxZone* AZone,
                  const TPoint& pt);
  void CreateSelectionDragImage(TkxCustomDockControl* AControl);
  TgxSizeFrame* DragImage() const { return FDragImage; }

 private:
  TgxSizeFrame* FDragImage = nullptr;
};

// The singletons: made on first use; none once the docking unit has shut down.
TkxDockingController* kxDockingController();
// The controller when it exists (never makes it).
TkxDockingController* kxDockingControllerIfMade();
// Whether the unit has shut down (the accessors then answer none).
bool kxDockingUnitFinalized();
// c or a window ancestor of it is a dock control.
bool ParentIsDockControl(TControl* AControl);
// An old-format stream value: dtNone for 0 or less, else v - 1.
TkxDockingTypeEx GetDockingTypeFromOldFormat(Integer AValue);
// Writes a form's parent field directly (the float form's detaching).
void kxIllegalSetParentField(TCustomForm* AForm, TWinControl* AParent);

// The start-up and shut-down of the dock-control unit (registrations, then the standard painter).
void kxDockControlUnitInitialize();
void kxDockControlUnitFinalize();
