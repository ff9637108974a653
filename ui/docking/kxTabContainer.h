// Tab containers and the docking tab control: a container that shows one of its children at a time and
// draws a strip of tabs, one per child, in its frame. The strip is no window: it is a page-control tab
// layout hosted by the dock control and painted into its non-client area. The same tab classes give a dock
// panel a tab of its own.
#pragma once

#include "ui/docking/kxDockControl.h"
#include "ui/pagecontrol/gxPCController.h"
#include "ui/pagecontrol/gxPCLayout.h"
#include "ui/pagecontrol/gxPCProperties.h"
#include "ui/pagecontrol/gxPCTabControl.h"

class TkxDockingTabControlController;
class TkxTabContainerDockSite;

// ---------------------------------------------------------------------------------------------------
// The docking tab control

// A custom button of a dock control's tabs: copying it takes its handlers along, so the tabs of a container
// made from the default tab settings answer the buttons as the settings do.
class TkxDockingTabControlButton : public TgxPCButton {
  KX_CLASS(TkxDockingTabControlButton, TgxPCButton)
 public:
  void Assign(TPersistent* Source) override;
};

class TkxDockingTabControlCustomButtons : public TgxPCCustomButtons {
  KX_CLASS(TkxDockingTabControlCustomButtons, TgxPCCustomButtons)
 protected:
  TgxPCButtons* CreateButtons() override;
};

// Tab settings of a dock control: tabs at the bottom; closing a tab is reported (OnClose) and never
// removes it, the dock control decides; the old stream names of the tab side and scrolling are read.
class TkxDockingTabControlProperties : public TgxCustomTabControlProperties {
  KX_CLASS(TkxDockingTabControlProperties, TgxCustomTabControlProperties)
 public:
  void Create(TPersistent* AOwner) override;
  void DefineProperties(TFiler* Filer) override;
  // "TabsPosition": the identifier "tctpTop" (any case) puts the tabs on top, any other at the bottom.
  void ReadOldTabsPosition(TReader* Reader);
  void ReadOldTabsScroll(TReader* Reader);

 protected:
  TgxPCCustomButtons* CreateCustomButtons() override;
  void DoCloseTab(Integer AIndex) override { DoClose(AIndex); }
};

class TkxTabContainerDockSiteTabControlProperties : public TkxDockingTabControlProperties {
  KX_CLASS(TkxTabContainerDockSiteTabControlProperties, TkxDockingTabControlProperties)
};

// The tab layout inside a dock control's frame: its coordinates are relative to the tab bounds (the client
// rectangle the frame computed before the tabs took their part); the painter is its own.
class TkxDockingTabControlViewInfo : public TgxCustomTabControlViewInfo {
  KX_CLASS(TkxDockingTabControlViewInfo, TgxCustomTabControlViewInfo)
 public:
  void Destroy() override;
  TPoint ClientToWindow(const TPoint& pt);
  TPoint WindowToClient(const TPoint& pt);
  TRect ClientToWindowRect(const TRect& R);
  // Window coordinates of the dock control.
  TRect GetPageClientBounds();
  TRect GetTabsAreaBounds();
  TRect GetTabBounds(Integer AIndex);
  // The dock painter's tab painter for the tab style, else the tabs' own choice.
  TClass GetPainterClass() override;
  // One painter of the current class, made again when the class changes.
  TgxPCCustomPainter* GetPainter();
  // Lays the tabs out with the painter class looked up once: the look and feel does not change while
  // they are laid out, and the layout asks for the painter at every step.
  void CalculateWithOnePainter();
  // Paints the tabs at the tab bounds' place.
  void Draw(TgxCanvas* ACanvas);
  bool HasBorders() override { return false; }
  TWinControl* GetPopupOwner() override { return nullptr; }
  TkxCustomDockControl* GetOwner();

 private:
  TClass ChoosePainterClass();
  TgxPCCustomPainter* FPainter = nullptr;
  // The painter class for the layout under way (none outside one).
  TClass FLayoutPainterClass = nullptr;
};

// Mouse input of a dock control's tabs: the tab under a point, a tab dragged out starts docking its
// control, a double click floats it, closing a tab closes its control.
class TkxDockingTabControlController : public TgxCustomTabControlController {
  KX_CLASS(TkxDockingTabControlController, TgxCustomTabControlController)
 public:
  void Create(TObject* AOwner) override;

  virtual bool IsDockable(TkxCustomDockControl* AControl);
  virtual void DoTabClose(TObject* Sender, Integer AIndex);
  virtual void DoTabIndexChanged(TObject*) {}
  virtual void DoUndock(const TPoint& pt, TkxCustomDockControl* AControl);

  void AddTab(TkxCustomDockControl* AControl, bool AVisible);
  void TabInfoChanged(TkxCustomDockControl* AControl);
  void RefreshImageList();
  void BeginUpdate() { ++FUpdateCount; }
  void EndUpdate() { --FUpdateCount; }
  bool IsUpdating() const { return FUpdateCount > 0; }
  void BeginProcessMouseEvent() { ++FProcessMouseEventCount; }
  void EndProcessMouseEvent() { --FProcessMouseEventCount; }
  bool IsProcessingMouseEvent() const { return FProcessMouseEventCount > 0; }

  void TabDown(Integer ATabVisibleIndex, TShiftState AShift) override;
  void TabUp(Integer ATabVisibleIndex, TShiftState AShift) override;
  TPoint GetClientToScreen(const TPoint& P) override;
  TPoint GetScreenToClient(const TPoint& P) override;

  // Owner client points: the tab under it (its index in the tab list, -1 for none), the visible one.
  Integer GetTabIndexAtPoint(const TPoint& pt);
  Integer GetVisibleTabIndexAtPoint(const TPoint& pt);
  TPoint GetMappedToTabsPoint(const TPoint& pt);
  TkxCustomDockControl* GetDockControl(Integer AIndex);
  TkxCustomDockControl* GetVisibleDockControl(Integer AVisibleIndex);
  TkxCustomDockControl* GetOwner();
  TkxDockingTabControlProperties* GetProperties();
  TgxTabs* GetTabs();
  TkxDockingTabControlViewInfo* GetViewInfo();

  // The owner's mouse messages (client coordinates); each marks the message handled.
  void DoMouseDown(TMessage& Message);
  void DoMouseUp(TMessage& Message);
  void DoMouseMove(TMessage& Message);
  void DoMouseDblClick(TMessage& Message);

 protected:
  void DoChanged();
  void DoStyleChanged();

 private:
  void RefreshTabInfo(TgxTab* ATab, TkxCustomDockControl* AControl);
  Integer FProcessMouseEventCount = 0;
  Integer FUpdateCount = 0;
  TPoint FMouseDownPoint;
};

// Keeps the selected tab and the container's active child in step.
class TkxTabContainerDockSiteTabControlController : public TkxDockingTabControlController {
  KX_CLASS(TkxTabContainerDockSiteTabControlController, TkxDockingTabControlController)
 public:
  void DoTabIndexChanged(TObject* Sender) override;
  void SetActiveChild(TkxCustomDockControl* AControl);
  void UpdateActiveTabIndex();
  TkxCustomDockControl* GetActiveChild();
  TkxTabContainerDockSite* GetTabContainer();
};

// What a dock control that hosts a tab layout answers the layout (the tab container and the dock panel).
class TkxDockTabHost : public IgxTabControl {
 public:
  explicit TkxDockTabHost(TkxCustomDockControl* AControl) : FControl(AControl) {}
  bool IsDesigning() override { return FControl->IsDesigning(); }
  bool IsDestroying() override { return FControl->IsDestroying(); }
  bool IsLoading() override { return FControl->IsLoading(); }
  TgxCustomTabControlController* GetController() override { return FController; }
  TgxPCCustomPainter* GetPainter() override { return FViewInfo ? FViewInfo->GetPainter() : nullptr; }
  TgxCustomTabControlProperties* GetProperties() override { return FProperties; }
  TgxCustomTabControlViewInfo* GetViewInfo() override { return FViewInfo; }
  bool CanDrawParentBackground() override { return false; }
  TRect GetBoundsRect() override { return FSuggestedBounds; }
  TgxCanvas* GetCanvas() override;
  TComponent* GetControl() override { return FControl; }
  TColor GetColor() override;
  TgxDragAndDropObject* GetDragAndDropObject() override { return nullptr; }
  TgxDragAndDropState GetDragAndDropState() override { return ddsNone; }
  TFont* GetFont() override;
  TgxLookAndFeel* GetLookAndFeel() override;
  void InvalidateRect(const TRect& R, bool AEraseBackground) override;
  void SetModified() override {}
  bool IsEnabled() override;
  bool IsFocused() override;
  bool IsParentBackground() override { return false; }
  void RequestLayout() override;

  // Frame work: the rectangle the tabs take their part of (ARect becomes the page client bounds when the
  // control shows tabs), and the painting of the tabs.
  void CalculateTabs(TRect& ARect, bool AHasTabs);
  void PaintTabs(TgxCanvas* ACanvas);
  const TRect& SuggestedBounds() const { return FSuggestedBounds; }

  // The owner's mouse messages that concern the tabs: a press or double click on the tab strip (not on a
  // resize zone) goes to the tabs instead of the frame (true when it went); a release or a move goes to
  // the tabs after the frame had it.
  bool TabsMouseDown(TMessage& Message);
  bool TabsMouseDblClick(TMessage& Message);
  void TabsMouseUp(TMessage& Message);
  void TabsMouseMove(TMessage& Message);

 protected:
  // Made in this order by the owner's constructor, freed in the reverse.
  void CreateTabs(TClass APropertiesClass, TClass AControllerClass, TPersistent* APropertiesOwner,
                  TObject* ALayoutOwner);
  void DestroyTabs();

  TkxCustomDockControl* FControl;
  TRect FSuggestedBounds;
  TkxDockingTabControlProperties* FProperties = nullptr;
  TkxDockingTabControlController* FController = nullptr;
  TkxDockingTabControlViewInfo* FViewInfo = nullptr;
};

// ---------------------------------------------------------------------------------------------------
// The tab container

class TkxTabContainerDockSite : public TkxContainerDockSite, public TkxDockTabHost {
  KX_CLASS(TkxTabContainerDockSite, TkxContainerDockSite)
  KX_MESSAGE_MAP
 public:
  TkxTabContainerDockSite() : TkxDockTabHost(this) {}
  void Create(TComponent* AOwner) override;
  void Destroy() override;
  void Assign(TPersistent* Source) override;

  bool IsDesigning() override { return TkxContainerDockSite::IsDesigning(); }
  bool IsDestroying() override { return TkxContainerDockSite::IsDestroying(); }
  bool IsLoading() override { return TkxContainerDockSite::IsLoading(); }

  void RefreshTabsList();
  void ActivateChild(TkxCustomDockControl* AControl);
  void ChildChanged(TkxCustomDockControl* AChild) override;
  void DoActiveChildChanged(TkxCustomDockControl* APrevActiveChild) override;
  void UpdateActiveTab();
  void ValidateActiveChild() override;
  // The child to activate instead of one that is no longer valid, which stood at AIndex.
  void ValidateActiveChildAt(Integer AIndex);

  Integer TabRectCount();
  // Window coordinates.
  TRect TabsRects(Integer AIndex);
  TRect TabsRect();
  TkxDockingTabControlViewInfo* TabControlViewInfo() const { return FViewInfo; }
  TkxTabContainerDockSiteTabControlController* TabsController() const;
  TkxTabContainerDockSiteTabControlProperties* TabsProperties() const;
  void SetTabsProperties(TkxTabContainerDockSiteTabControlProperties* Value);

  void CalculateNC(TRect& ARect) override;
  void NCPaint(TgxCanvas* ACanvas) override;
  bool HasTabs() override;
  bool HasBorder() override;
  bool HasCaption() override;
  bool IsCaptionActive() override;
  bool CanActive() override { return true; }
  bool CanMaximize() override;
  bool CanAutoHide() override;
  bool CanDockHost(TkxCustomDockControl* AControl, TkxDockingType AType) override;
  void CreateLayout(TkxCustomDockControl* AControl, TkxDockingType AType, Integer AIndex) override;
  void DestroyLayout(TkxCustomDockControl* AControl) override;
  void IncludeToDock(TkxCustomDockControl* AControl, TkxDockingType AType, Integer AIndex) override;
  void UpdateLayout() override;
  bool CanAcceptSideContainerItems(TkxSideContainerDockSite* AContainer) override;
  bool CanAcceptTabContainerItems(TkxContainerDockSite*) override { return true; }
  void ChangeAutoHide() override;
  void UpdateCaption() override;
  void DoClose() override;
  void ChildVisibilityChanged(TkxCustomDockControl* AChild) override;
  bool CanResizeAtPos(const TPoint& pt) override;
  // Also on the tab strip.
  bool GetDesignHitTest(const TPoint& pt, TShiftState Shift) override;
  void UpdateControlDockZones(TkxCustomDockControl* AControl, Integer AZoneWidth) override;

 protected:
  void Loaded() override;
  void MouseLeave() override;
  void DefineProperties(TFiler* Filer) override;

  void WMLButtonDown(TMessage& Message);
  void WMLButtonUp(TMessage& Message);
  void WMLButtonDblClk(TMessage& Message);
  void WMMButtonDown(TMessage& Message);
  void WMMouseMove(TMessage& Message);

 private:
  bool FRemovingActiveChild = false;
};
