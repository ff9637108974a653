// The view infos of what can be hit, hovered, pressed or clicked in a tab control: every laid-out tab and
// the new-tab pseudo-tab, the buttons on a tab (close button and custom buttons) and the header elements
// (navigator buttons and header custom buttons). The control view info owns and positions them; a tab view
// info also lays out its tab's inside: content, image, caption and buttons, for every text rotation.
#pragma once

#include "platform/forms/Controls.h"
#include "ui/foundation/gxClasses.h"
#include "ui/foundation/gxGeometry.h"
#include "ui/foundation/kxCoreClasses.h"
#include "ui/pagecontrol/gxPCTabControl.h"

// Forward declarations are enough in this header: it only holds and passes pointers to these
// types, and TgxTabViewInfo is needed by the button classes before its own definition.
class TgxTab;
class TgxPCButton;
class TgxTabViewInfo;
class TgxTabsViewInfo;
class TgxCustomTabControlHitTest;

// Hit-test indexes of the elements.
constexpr Integer pchtNavigatorButton = 1;
constexpr Integer pchtTab = 2;
constexpr Integer pchtTabCloseButton = 3;
constexpr Integer pchtTabButton = 4;
// Header buttons report this value by default. The navigator button overrides it with
// pchtNavigatorButton, and the parameterless IsNavigatorButton() tells the two kinds apart by that
// difference alone.
constexpr Integer pchtHeaderButton = 5;

// FBounds is kept in the frame the derived class works in. GetAbsoluteBounds() turns it into
// absolute coordinates where that frame differs, as for the buttons on a tab, so code that can
// meet any kind of element should use AbsoluteBounds() and not Bounds().
class TgxPCCustomElementViewInfo : public TgxIUnknownObject {
  KX_ABSTRACT_CLASS(TgxPCCustomElementViewInfo, TgxIUnknownObject)
 public:
  virtual TRect GetAbsoluteBounds() { return FBounds; }
  virtual TgxCustomTabControlViewInfo* GetControlViewInfo() = 0;
  virtual String GetHint() { return String(); }
  // Marks the hit test when the controller's hit point lies in the element.
  virtual bool GetHitTest(TgxCustomTabControlHitTest* AHitTest);
  virtual Integer GetHitTestIndex() = 0;
  // Tests the raw FBounds, which fits only while they are absolute. A class that overrides
  // GetAbsoluteBounds() needs an override here as well, or it would be hit in the wrong place.
  virtual bool PtInElement(const TPoint& P) { return gxRectPtIn(FBounds, P); }
  virtual void SetHitTest(TgxCustomTabControlHitTest* AHitTest);
  virtual bool HasHintPoint(const TPoint& P);
  virtual bool IsHintAtMousePos() { return false; }
  virtual bool UseHintHidePause() { return true; }

  TRect AbsoluteBounds() { return GetAbsoluteBounds(); }
  const TRect& Bounds() const { return FBounds; }
  void SetBounds(const TRect& Value) { FBounds = Value; }
  TgxCustomTabControlViewInfo* ControlViewInfo() { return GetControlViewInfo(); }
  String Hint() { return GetHint(); }

 protected:
  TRect FBounds{};
};

class TgxPCCustomButtonViewInfo : public TgxPCCustomElementViewInfo {
  KX_ABSTRACT_CLASS(TgxPCCustomButtonViewInfo, TgxPCCustomElementViewInfo)
 public:
  void BeforeDestruction() override;

  // Asks GetState() and not FState, so an override that reports nbsDisabled makes the button
  // unclickable even while the stored state says otherwise.
  virtual bool CanClick() { return GetState() != nbsDisabled; }
  virtual void DoClick() {}
  virtual void Invalidate();
  // -1 means no image, and HasImage() relies on exactly that value; index 0 already counts as an
  // image.
  virtual Integer GetImageIndex() { return -1; }
  virtual TgxPCNavigatorButtonState GetState() { return FState; }
  virtual void SetState(TgxPCNavigatorButtonState Value);
  virtual Integer GetWidth() = 0;
  virtual bool HasImage() { return GetImageIndex() != -1; }

  void Click();
  String GetHint() override;
  bool PtInElement(const TPoint& P) override { return gxRectPtIn(GetAbsoluteBounds(), P); }
  Integer ImageIndex() { return GetImageIndex(); }
  TgxPCNavigatorButtonState State() { return GetState(); }

 protected:
  TgxPCCustomPainter* Painter();
  TgxPCNavigatorButtonState FState = nbsNormal;
};

// A button on a tab; its bounds are relative to the tab's content frame.
class TgxPCCustomTabButtonViewInfo : public TgxPCCustomButtonViewInfo {
  KX_ABSTRACT_CLASS(TgxPCCustomTabButtonViewInfo, TgxPCCustomButtonViewInfo)
 public:
  virtual void Create(TgxTabViewInfo* ATabViewInfo);
  TRect GetAbsoluteBounds() override;
  TgxCustomTabControlViewInfo* GetControlViewInfo() override;
  TgxPCNavigatorButtonState GetState() override;
  TgxTabViewInfo* TabViewInfo() const { return FTabViewInfo; }

 protected:
  TgxTabViewInfo* FTabViewInfo = nullptr;
};

class TgxPCTabButtonViewInfo : public TgxPCCustomTabButtonViewInfo {
  KX_CLASS(TgxPCTabButtonViewInfo, TgxPCCustomTabButtonViewInfo)
 public:
  // The one-argument form has to be repeated here because the two-argument Create() below would
  // otherwise hide it. It takes no button, so FButton stays null after it.
  void Create(TgxTabViewInfo* ATabViewInfo) override { Inherited::Create(ATabViewInfo); }
  virtual void Create(TgxTabViewInfo* ATabViewInfo, TgxPCButton* AButton);
  Integer GetHitTestIndex() override { return pchtTabButton; }
  Integer GetImageIndex() override;
  TgxPCNavigatorButtonState GetState() override;
  void DoClick() override;
  Integer GetWidth() override;
  TgxPCButton* Button() const { return FButton; }

 private:
  TgxPCButton* FButton = nullptr;
};

// GetImageIndex() is not overridden, so it stays -1 and HasImage() is false: whatever draws this
// button cannot take its picture from an image index.
class TgxPCTabCloseButtonViewInfo : public TgxPCCustomTabButtonViewInfo {
  KX_CLASS(TgxPCTabCloseButtonViewInfo, TgxPCCustomTabButtonViewInfo)
 public:
  Integer GetHitTestIndex() override { return pchtTabCloseButton; }
  void DoClick() override;
  Integer GetWidth() override;
};

// GetAbsoluteBounds() is not overridden from here down, so the bounds of header and navigator
// buttons must be set in absolute coordinates, unlike those of tab buttons.
class TgxPCCustomHeaderButtonViewInfo : public TgxPCCustomButtonViewInfo {
  KX_ABSTRACT_CLASS(TgxPCCustomHeaderButtonViewInfo, TgxPCCustomButtonViewInfo)
 public:
  virtual void Create(TgxCustomTabControlViewInfo* ATabControlViewInfo);
  TgxCustomTabControlViewInfo* GetControlViewInfo() override { return FTabControlViewInfo; }
  Integer GetHitTestIndex() override { return pchtHeaderButton; }
  virtual bool AllowHotTrack();
  // Derived from the hit-test index, so a subclass that changes its index changes this answer too
  // and needs no second override.
  virtual bool IsNavigatorButton() { return GetHitTestIndex() == pchtNavigatorButton; }
  virtual bool IsNavigatorButton(const TgxPCNavigatorButtons&) { return false; }

 protected:
  TgxCustomTabControlViewInfo* FTabControlViewInfo = nullptr;
};

class TgxPCHeaderButtonViewInfo : public TgxPCCustomHeaderButtonViewInfo {
  KX_CLASS(TgxPCHeaderButtonViewInfo, TgxPCCustomHeaderButtonViewInfo)
 public:
  void Create(TgxCustomTabControlViewInfo* ATabControlViewInfo) override {
    Inherited::Create(ATabControlViewInfo);
  }
  virtual void Create(TgxCustomTabControlViewInfo* ATabControlViewInfo, TgxPCButton* AButton);
  Integer GetImageIndex() override;
  TgxPCNavigatorButtonState GetState() override;
  void DoClick() override;
  Integer GetWidth() override;
  TgxPCButton* Button() const { return FButton; }

 private:
  TgxPCButton* FButton = nullptr;
};

class TgxPCNavigatorButtonViewInfo : public TgxPCCustomHeaderButtonViewInfo {
  KX_CLASS(TgxPCNavigatorButtonViewInfo, TgxPCCustomHeaderButtonViewInfo)
 public:
  void Create(TgxCustomTabControlViewInfo* ATabControlViewInfo) override {
    Inherited::Create(ATabControlViewInfo);
  }
  virtual void Create(TgxCustomTabControlViewInfo* ATabControlViewInfo, TgxPCNavigatorButton AButtonType);
  Integer GetHitTestIndex() override { return pchtNavigatorButton; }
  // Declaring this overload hides the parameterless one of the same name, which the using line
  // below brings back. A button of type nbTopLeft answers true for a set that contains nbTopLeft
  // and false for an empty set.
  bool IsNavigatorButton(const TgxPCNavigatorButtons& ATypes) override {
    return ATypes.Contains(FButtonType);
  }
  using TgxPCCustomHeaderButtonViewInfo::IsNavigatorButton;
  bool AllowHotTrack() override;
  Integer GetWidth() override;
  void DoClick() override;
  TgxPCNavigatorButton ButtonType() const { return FButtonType; }

 private:
  // Until the two-argument Create() has given the type this reads nbTopLeft, so a button set up
  // with the one-argument form passes for that type.
  TgxPCNavigatorButton FButtonType = nbTopLeft;
};

// The buttons of one tab, owned.
class TgxPCButtonViewInfos : public TObject {
  KX_CLASS(TgxPCButtonViewInfos, TObject)
 public:
  virtual void Create(TgxTabViewInfo* ATabViewInfo);
  void Destroy() override;
  void Add(TgxPCCustomTabButtonViewInfo* AButton) { FItems->Add(AButton); }
  void Clear() { FItems->Clear(); }
  Integer Count() const { return FItems->Count(); }
  // The cast is unchecked. It holds because Add() accepts nothing but tab button view infos;
  // anything put into FItems another way must keep to that type.
  TgxPCCustomTabButtonViewInfo* Items(Integer AIndex) const {
    return static_cast<TgxPCCustomTabButtonViewInfo*>(FItems->Items(AIndex));
  }
  // Asks the buttons in order; stops at the first hit.
  bool GetHitTest(TgxCustomTabControlHitTest* AHitTest);

 private:
  // Starts as null, and Add(), Clear(), Count() and Items() use it without a test, so none of them
  // may be called before it has been set.
  TgxObjectList* FItems = nullptr;
  TgxTabViewInfo* FTabViewInfo = nullptr;
};

// Holds two layers of geometry. The place in the rows (normal position, normal width, row and
// visible row) is put in through setters, while the content, image and text rectangles have
// getters only and belong to CalculateParts(). After a change of the first layer the second is out
// of date until the parts are calculated again.
class TgxTabViewInfo : public TgxPCCustomElementViewInfo {
  KX_CLASS(TgxTabViewInfo, TgxPCCustomElementViewInfo)
 public:
  virtual void Create(TgxTab* ATab, TgxTabsViewInfo* ATabsViewInfo);
  void Destroy() override;

  // True even for a disabled tab, so a caller that cares must ask ActuallyEnabled() itself. The
  // new-tab pseudo-tab narrows this and several of the answers below.
  virtual bool CanClick() { return true; }
  virtual bool CanDrag() { return true; }
  virtual bool CanFocus() { return true; }
  virtual bool CanMultiSelect();
  virtual bool CanSelect() { return true; }
  virtual void DoHandleDialogChar(Integer AKey);
  virtual void DoSelect(bool AMultiSelect);
  virtual void DoSetFocus();
  virtual void DoClick(TShiftState AShift);
  virtual bool IsPressable();
  virtual bool HasButton(TgxPCButton* AButton);
  virtual bool HasCloseButton();
  virtual bool IsVisibleForGoDialog();
  virtual Integer GetDefinedWidth();
  virtual void CorrectTabNormalWidth(Integer& AValue);

  TgxCustomTabControlViewInfo* GetControlViewInfo() override;
  Integer GetHitTestIndex() override { return pchtTab; }
  bool PtInElement(const TPoint& P) override;
  void SetHitTest(TgxCustomTabControlHitTest* AHitTest) override;
  String GetHint() override;

  // Select(), SetFocus(), Click() and HandleDialogChar() are not virtual; a subclass changes what
  // they stand for through the matching virtual Do methods above, as the new-tab pseudo-tab does
  // with DoClick().
  void Select(bool AMultiSelect);
  void SetFocus();
  void Click(TShiftState AShift);
  bool HandleDialogChar(Integer AKey);
  bool ActuallyEnabled();
  bool ActuallyVisible();
  bool IsActive();
  bool IsFocused();
  bool IsHotTrack();
  bool IsMainTab();
  bool IsPressed();
  bool IsTracking();
  bool IsSelected();
  bool IsHighlighted();
  bool CheckHasButton(TgxPCButtonMode AMode);
  void RecreateButtonViewInfos();
  bool IsCompactMode();
  Integer GetNormalLongitudinalSize();
  TRect GetNormalRect();
  TRect GetFullRect();
  TRect GetVisibleRect();
  // Where a dragged tab scrolls the row: the whole normal rectangle of a cut-off last tab, else a strip
  // at the tab's leading edge, a quarter of its length and at least 4 pixels.
  TRect GetScrollingArea();
  TRect GetTabRect();
  TRect GetAbsolutePartRect(const TRect& APartRect);
  TgxTabPosition GetPaintingPosition();
  Integer GetPaintingPositionIndex();
  TgxRotationAngle GetRelativeTextRotationAngle();
  // True for a relative text rotation of minus 90 degrees alone; every other angle, unrotated text
  // included, answers false.
  bool IsButtonsPlacedFirst() { return GetRelativeTextRotationAngle() == raMinus90; }
  // The inner layout: content, image, caption and buttons.
  void CalculateParts();
  bool IsTextTooLong() const { return FIsTextTooLong; }

  TgxPCButtonViewInfos* ButtonInfos() const { return FButtonInfos; }
  Integer ButtonsCount() const { return FButtonInfos->Count(); }
  TgxPCTabCloseButtonViewInfo* CloseButtonInfo() const;
  TgxTab* Tab() const { return FTab; }
  TgxTabsViewInfo* TabsViewInfo() const { return FTabsViewInfo; }
  TgxCustomTabControlProperties* Properties() const;
  TgxPCCustomPainter* Painter() const;
  String Caption() const;
  Integer Index() const;
  Integer VisibleIndex() const;
  const TPoint& NormalPosition() const { return FNormalPosition; }
  void SetNormalPosition(const TPoint& Value) { FNormalPosition = Value; }
  Integer NormalWidth() const { return FNormalWidth; }
  void SetNormalWidth(Integer Value) { FNormalWidth = Value; }
  Integer Row() const { return FRow; }
  void SetRow(Integer Value) { FRow = Value; }
  Integer VisibleRow() const { return FVisibleRow; }
  void SetVisibleRow(Integer Value) { FVisibleRow = Value; }
  const TRect& ContentRect() const { return FContentRect; }
  const TRect& ImageRect() const { return FImageRect; }
  const TRect& TextRect() const { return FTextRect; }

 protected:
  friend class TgxTabsViewInfo;
  void TabDestroyHandler(TObject* Sender, const void* AEventArgs);
  Integer GetContentHorizontalOffset(Integer AWidth, Integer AContentWidth);

  TgxPCButtonViewInfos* FButtonInfos = nullptr;
  TgxTab* FTab = nullptr;
  TgxTabsViewInfo* FTabsViewInfo = nullptr;
  TPoint FNormalPosition{};
  Integer FNormalWidth = 0;
  Integer FRow = 0;
  Integer FVisibleRow = 0;
  TRect FContentRect{};
  TRect FImageRect{};
  bool FIsTextTooLong = false;
  TRect FTextRect{};
};

// GetHitTestIndex() is not overridden, so a hit on the pseudo-tab reports pchtTab like a real tab.
// Code that must tell them apart has to ask the virtual Can methods or look at the type, not the
// index.
class TgxPCNewButtonViewInfo : public TgxTabViewInfo {
  KX_CLASS(TgxPCNewButtonViewInfo, TgxTabViewInfo)
 public:
  bool CanFocus() override;
  // Leaves the value untouched, so the pseudo-tab keeps the width handed in, whatever correction
  // real tabs get.
  void CorrectTabNormalWidth(Integer&) override {}
  Integer GetDefinedWidth() override;
  bool HasButton(TgxPCButton*) override { return false; }
  bool HasCloseButton() override { return false; }
  bool IsVisibleForGoDialog() override { return false; }
  bool CanDrag() override { return false; }
  bool CanMultiSelect() override { return false; }
  bool CanSelect() override { return false; }
  // Unlike a real tab, the pseudo-tab is clickable only while it is enabled.
  bool CanClick() override { return ActuallyEnabled(); }
  void DoClick(TShiftState AShift) override;
};
