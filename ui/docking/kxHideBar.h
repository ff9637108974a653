// Hide bars: the four strips a dock site draws in its border, one per side. Each auto-hidden control has a
// button on the bar of its side (a tab container's button has one section per tab); when the buttons do not
// fit, two scroll buttons page through them. A bar also moves the hidden window that holds its control and
// grows out of the bar when the control is shown.
#pragma once

#include "platform/forms/Controls.h"
#include "ui/docking/kxDockControl.h"
#include "ui/docking/kxDockControlButtons.h"
#include "ui/docking/kxDockControlPainter.h"
#include "ui/foundation/gxClasses.h"

class TkxDockSite;
class TkxDockSiteHideBar;

// The buttons of a bar, in registration order; owns them.
class TkxDockSiteHideBarButtonsList : public TgxObjectList {
  KX_CLASS(TkxDockSiteHideBarButtonsList, TgxObjectList)
 public:
  void Create() { TgxObjectList::Create(true); }
  void Create(bool AOwnObjects) override { TgxObjectList::Create(AOwnObjects); }
  TkxDockSiteHideBarButton* Items(Integer AIndex) const {
    return static_cast<TkxDockSiteHideBarButton*>(Get(AIndex));
  }
  // A new button at the end.
  TkxDockSiteHideBarButton* Add(TkxCustomDockControl* AControl);
  Integer IndexOfDockControl(TkxCustomDockControl* AControl) const;
  // Frees the control's button.
  void RemoveDockControl(TkxCustomDockControl* AControl);
  // Moves every section of every button.
  void Scroll(Integer DX, Integer DY);
  // Every section of every button in button order (the list owns none of them).
  std::vector<TkxDockSiteHideBarButtonSection*> GetSections() const;
};

// A scroll button of a bar: pressed, it clicks at once, again after the tab scrolling start delay and then
// after every tab scrolling delay while it stays pressed.
class TkxDockSiteHideBarScrollButton : public TkxCustomDockControlButton {
  KX_CLASS(TkxDockSiteHideBarScrollButton, TkxCustomDockControlButton)
 public:
  virtual void Create(TkxDockSiteHideBar* AHideBar, Integer ADirection);
  void Destroy() override;
  void DoClick() override;
  void DoDraw(TgxCanvas* ACanvas) override;
  bool GetEnabled() override { return FEnabled; }
  bool GetVisible() override { return FVisible; }
  void MouseDown(const TPoint& pt) override;
  void MouseUp(const TPoint& pt) override;

  Integer Direction() const { return FDirection; }
  void SetEnabled(bool Value) { FEnabled = Value; }
  void SetVisible(bool Value) { FVisible = Value; }
  TkxDockSiteHideBar* HideBar() const { return FHideBar; }
  bool Scrolling() const { return FScrollTimer != nullptr; }

  TNotifyEvent OnClick;

 private:
  void ScrollTimerHandler(TObject* Sender);

  Integer FDirection = 0;
  bool FEnabled = false;
  TkxDockSiteHideBar* FHideBar = nullptr;
  TgxTimer* FScrollTimer = nullptr;
  bool FVisible = false;
};

// The hidden window that holds an auto-hidden control and slides out of its bar.
class TkxDockSiteAutoHideContainer : public TWinControl {
  KX_CLASS(TkxDockSiteAutoHideContainer, TWinControl)
 public:
  void Create(TComponent* AOwner) override;

 protected:
  void CreateParams(TCreateParams& Params) override;
  // Places its one control by the control's own alignment.
  void AlignControls(TControl* AControl, TRect& Rect) override;
};

class TkxDockSiteHideBar : public TObject {
  KX_ABSTRACT_CLASS(TkxDockSiteHideBar, TObject)
 public:
  virtual void Create(TkxDockSite* AOwner);
  void Destroy() override;

  void RegisterDockControl(TkxCustomDockControl* AControl);
  void UnregisterDockControl(TkxCustomDockControl* AControl);
  Integer IndexOfDockControl(TkxCustomDockControl* AControl) const;
  Integer DockControlCount() const { return FButtons->Count(); }
  TkxCustomDockControl* DockControls(Integer AIndex) const { return FButtons->Items(AIndex)->DockControl(); }

  // Lays the bar out in ARect, the site's window rectangle.
  void Calculate(const TRect& ARect);
  void Draw(TgxCanvas* ACanvas);
  // APoint in the site's window coordinates.
  virtual TkxCustomDockControl* GetControlAtPos(const TPoint& APoint, TkxCustomDockControl*& ASectionControl);

  Integer GetButtonSectionSize(TkxCustomDockControl* AControl, bool AExpanded);
  Integer GetHideBarHorzInterval();
  Integer GetHideBarVertInterval();
  Integer GetDefaultImageSize();
  TRect GetContentRect();
  virtual TkxAutoHidePosition GetPosition() = 0;
  virtual Integer GetHideBarSize() = 0;
  virtual Integer GetImageSize() = 0;

  // The movement of the moving control's container (the site's MovingControl).
  // The container is as thick as the site's client area across the bar; along the bar it has no extent
  // at first and the control's original extent at last, grown from the bar's side.
  virtual void SetInitialPosition(TkxCustomDockControl* AControl);
  virtual void SetFinalPosition(TkxCustomDockControl* AControl);
  // Grows (a negative step shrinks) the container; a step past the end snaps to it.
  virtual void UpdatePosition(Integer AStep);
  virtual bool CheckShowingFinish();
  virtual bool CheckHidingFinish();
  virtual void UpdateOwnerAutoSizeBounds(TkxCustomDockControl* AControl);

  const TRect& Bounds() const { return FBounds; }
  TkxDockSiteHideBarButtonsList* Buttons() const { return FButtons; }
  Integer ButtonSectionMaxTopIndex() const { return FButtonSectionMaxTopIndex; }
  Integer ButtonSectionTopIndex() const { return FButtonSectionTopIndex; }
  void SetButtonSectionTopIndex(Integer Value);
  TkxDockSite* Owner() const { return FOwner; }
  TkxDockControlPainter* Painter();
  TkxDockSiteHideBarScrollButton* ScrollDownButton() const { return FScrollDownButton; }
  TkxDockSiteHideBarScrollButton* ScrollUpButton() const { return FScrollUpButton; }
  bool Visible() const { return DockControlCount() > 0; }
  // Vertical bars lay their buttons out from top to bottom, horizontal ones from left to right.
  virtual bool IsVertical() = 0;
  // The right and bottom bars: their container grows towards the site's left or top.
  virtual bool GrowsBackward() { return false; }
  virtual TRect GetButtonsVisibleRect();

 protected:
  virtual void CalculateBounds(const TRect& ARect) = 0;
  virtual TRect GetContentOffsets() = 0;
  virtual TAlign GetControlsAlign() = 0;
  virtual TAnchors GetContainersAnchors() = 0;
  void CalculateButton(TRect& ARect, TkxDockSiteHideBarButton* AButton);
  void CalculateSingleSectionButton(TRect& ARect, TkxDockSiteHideBarButton* AButton);
  void CalculateMultiSectionButton(TRect& ARect, TkxDockSiteHideBarButton* AButton);
  void CalculateScrollButtons(const TRect& AExtent);
  Integer CalculateButtonSectionMaxTopIndex(const std::vector<TkxDockSiteHideBarButtonSection*>& ASections);
  void CalculateButtonsPosition(const std::vector<TkxDockSiteHideBarButtonSection*>& ASections);
  void CreateAutoHideContainer(TkxCustomDockControl* AControl);
  void DestroyAutoHideContainer(TkxCustomDockControl* AControl);
  void DrawButtons(TgxCanvas* ACanvas);
  void DrawScrollButtons(TgxCanvas* ACanvas);
  void DoScrollButtonClick(TObject* Sender);
  // The start and the end of a rectangle along the bar.
  Integer StartOf(const TRect& R) { return IsVertical() ? R.Top : R.Left; }
  Integer EndOf(const TRect& R) { return IsVertical() ? R.Bottom : R.Right; }
  // The moving control's container.
  TWinControl* MovingContainer();
  // The container's bounds for a control whose extent out of the bar is AExtent.
  TRect ContainerBounds(Integer AExtent);
  Integer OriginalExtent(TkxCustomDockControl* AControl);
  Integer ExtentOf(TWinControl* AContainer);

  TRect FBounds;
  TkxDockSiteHideBarButtonsList* FButtons = nullptr;
  Integer FButtonSectionMaxTopIndex = 0;
  Integer FButtonSectionTopIndex = 0;
  TkxDockSite* FOwner = nullptr;
  TkxDockSiteHideBarScrollButton* FScrollDownButton = nullptr;
  TkxDockSiteHideBarScrollButton* FScrollUpButton = nullptr;
};

class TkxDockSiteLeftHideBar : public TkxDockSiteHideBar {
  KX_CLASS(TkxDockSiteLeftHideBar, TkxDockSiteHideBar)
 public:
  TkxAutoHidePosition GetPosition() override { return ahpLeft; }
  Integer GetHideBarSize() override;
  Integer GetImageSize() override;
  bool IsVertical() override { return true; }

 protected:
  void CalculateBounds(const TRect& ARect) override;
  TRect GetContentOffsets() override;
  TAlign GetControlsAlign() override { return alRight; }
  TAnchors GetContainersAnchors() override;
};

class TkxDockSiteRightHideBar : public TkxDockSiteLeftHideBar {
  KX_CLASS(TkxDockSiteRightHideBar, TkxDockSiteLeftHideBar)
 public:
  TkxAutoHidePosition GetPosition() override { return ahpRight; }
  bool GrowsBackward() override { return true; }

 protected:
  void CalculateBounds(const TRect& ARect) override;
  TAlign GetControlsAlign() override { return alLeft; }
  TAnchors GetContainersAnchors() override;
};

class TkxDockSiteTopHideBar : public TkxDockSiteHideBar {
  KX_CLASS(TkxDockSiteTopHideBar, TkxDockSiteHideBar)
 public:
  TkxAutoHidePosition GetPosition() override { return ahpTop; }
  Integer GetHideBarSize() override;
  Integer GetImageSize() override;
  bool IsVertical() override { return false; }

 protected:
  void CalculateBounds(const TRect& ARect) override;
  TRect GetContentOffsets() override;
  TAlign GetControlsAlign() override { return alBottom; }
  TAnchors GetContainersAnchors() override;
};

class TkxDockSiteBottomHideBar : public TkxDockSiteTopHideBar {
  KX_CLASS(TkxDockSiteBottomHideBar, TkxDockSiteTopHideBar)
 public:
  TkxAutoHidePosition GetPosition() override { return ahpBottom; }
  bool GrowsBackward() override { return true; }

 protected:
  void CalculateBounds(const TRect& ARect) override;
  TAlign GetControlsAlign() override { return alTop; }
  TAnchors GetContainersAnchors() override;
};

// Whether AControl is a tab container: a container whose children count it as their tab container.
bool kxIsTabContainer(TkxCustomDockControl* AControl);
