// The dock panel: the dockable panel a form places. It holds ordinary controls, has a caption with buttons,
// docks to sites and to other panels, floats and auto-hides, and may show a tab of its own at the bottom
// so that it looks like a tab container of one page.
#pragma once

#include "ui/docking/kxTabContainer.h"
#include "ui/docking/kxTabContainerZones.h"

class TkxDockPanel;

class TkxDockPanelTabControlProperties : public TkxDockingTabControlProperties {
  KX_CLASS(TkxDockPanelTabControlProperties, TkxDockingTabControlProperties)
};

// Any control may be undocked by its tab; a double click on the panel's own tab floats a docked panel and
// puts a floating one back where it was docked.
class TkxDockPanelTabControlController : public TkxDockingTabControlController {
  KX_CLASS(TkxDockPanelTabControlController, TkxDockingTabControlController)
 public:
  bool IsDockable(TkxCustomDockControl*) override { return true; }
  void DoUndock(const TPoint& pt, TkxCustomDockControl* AControl) override;
};

class TkxDockPanel : public TkxCustomDockControl, public TkxDockTabHost {
  KX_CLASS(TkxDockPanel, TkxCustomDockControl)
  KX_MESSAGE_MAP
 public:
  TkxDockPanel() : TkxDockTabHost(this) {}
  void Create(TComponent* AOwner) override;
  void Destroy() override;

  bool IsDesigning() override { return TkxCustomDockControl::IsDesigning(); }
  bool IsDestroying() override { return TkxCustomDockControl::IsDestroying(); }
  bool IsLoading() override { return TkxCustomDockControl::IsLoading(); }

  bool HasTabs() override;
  bool HasBorder() override;
  bool HasCaption() override { return ShowCaption() && HasBorder(); }
  void CalculateNC(TRect& ARect) override;
  void NCPaint(TgxCanvas* ACanvas) override;
  void InvalidateCaptionArea() override;
  bool NeedInvalidateCaptionArea() override { return Inherited::NeedInvalidateCaptionArea() || HasTabs(); }
  void Changed() override;
  void UpdateCaption() override;

  bool CanDock() override { return true; }
  bool CanActive() override { return true; }
  bool IsDockPanel() override { return true; }
  bool CanAcceptSideContainerItems(TkxSideContainerDockSite*) override { return true; }
  bool CanAcceptTabContainerItems(TkxContainerDockSite*) override { return true; }
  bool CanAutoHide() override;
  bool CanMaximize() override;
  bool CanDockHost(TkxCustomDockControl* AControl, TkxDockingType AType) override;
  void CreateLayout(TkxCustomDockControl* AControl, TkxDockingType AType, Integer AIndex) override;
  void AssignTabContainerSiteProperies(TkxCustomDockControl* ASite) override;
  void UpdateControlDockZones(TkxCustomDockControl* AControl, Integer AZoneWidth) override;
  void CheckActiveDockControl() override;
  void DoActivate() override;
  // A dock control as parent docks the panel into it; any other parent makes it float where it stands.
  void SetParent(TWinControl* AParent) override;

  // Window coordinates.
  TRect TabRect();
  TRect TabsRect();
  bool ShowSingleTab() const { return FShowSingleTab; }
  void SetShowSingleTab(bool Value);
  TkxDockingTabControlViewInfo* TabControlViewInfo() const { return FViewInfo; }
  TkxDockPanelTabControlController* TabsController() const;
  TkxDockPanelTabControlProperties* TabsProperties() const;
  void SetTabsProperties(TkxDockPanelTabControlProperties* Value);

 protected:
  void ValidateInsert(TComponent* AComponent) override;
  void DefineProperties(TFiler* Filer) override;
  void MouseLeave() override;

  void WMLButtonDown(TMessage& Message);
  void WMLButtonUp(TMessage& Message);
  void WMLButtonDblClk(TMessage& Message);
  void WMMouseMove(TMessage& Message);

 private:
  bool FShowSingleTab = false;
};

// The client area of a dock panel: a drop there makes a tab container of both, so the selection is shaped
// as the tab the dropped control would get.
class TkxDockPanelClientZone : public TkxCustomTabContainerZone {
  KX_CLASS(TkxDockPanelClientZone, TkxCustomTabContainerZone)
 public:
  TgxTabPosition GetTabPosition() override;
  TRect GetTabRect(TkxCustomDockControl*) override;
  TRect GetTabsRect() override;
  TkxDockPanel* Panel() { return dynamic_cast<TkxDockPanel*>(FOwner); }
};

class TkxDockPanelCaptionClientZone : public TkxDockPanelClientZone {
  KX_CLASS(TkxDockPanelCaptionClientZone, TkxDockPanelClientZone)
 public:
  bool IsZonePoint(const TPoint& pt) override;
};

void kxDockPanelUnitInitialize();
void kxDockPanelUnitFinalize();
