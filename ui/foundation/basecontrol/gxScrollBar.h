// The custom-drawn scroll bar. Its logic lives in a window-less helper that any control can embed in its
// client or non-client area: a view info (the five parts and the hit test), a controller (mouse, auto
// repeat on the clock, thumb dragging) and a painter (through the look-and-feel painter, with the arrows
// and the thumb fading between their normal and hot looks). TgxScrollBar is the windowed control that
// wraps one helper.
#pragma once

#include <functional>

#include "platform/forms/Controls.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StdCtrlsScrollBar.h"
#include "ui/foundation/basecontrol/kxFading.h"
#include "ui/foundation/gxClasses.h"
#include "ui/foundation/gxGraphics.h"
#include "ui/foundation/kxCoreClasses.h"
#include "ui/skins/gxLookAndFeelPainters.h"
#include "ui/skins/gxLookAndFeels.h"

class TkxThemeChangedNotificator;
class TgxScrollBarHelper;
class TgxScrollBarViewInfo;
class TgxScrollBarPartViewInfo;

// How far a dragged thumb may leave the bar before it snaps back: along the bar and across it.
constexpr Integer gxScrollMinDistance = 34;
constexpr Integer gxScrollMaxDistance = 136;
// Auto repeat of a held arrow or page area: the first repeat and every further one.
constexpr Cardinal gxScrollBarInitialRepeatInterval = 400;
constexpr Cardinal gxScrollBarRepeatInterval = 60;

// What a helper needs from the control that hosts it.
class IgxScrollBarOwner {
 public:
  virtual ~IgxScrollBarOwner() = default;
  virtual TWinControl* GetControl() = 0;
  virtual TgxLookAndFeel* GetLookAndFeel() = 0;
};

// ---------------------------------------------------------------------------------------------------
// View info

class TgxScrollBarPartFadingHelper : public TkxFadingObjectHelper {
  KX_CLASS(TgxScrollBarPartFadingHelper, TkxFadingObjectHelper)
 public:
  virtual void Create(TgxScrollBarPartViewInfo* AOwner);

  bool CanFade() override;
  void DrawFadeImage() override;
  void GetFadingImages(TgxBitmap*& AFadeOutImage, TgxBitmap*& AFadeInImage) override;
  // Starts or stops a fade when the part's state changed since the last call.
  void UpdateState();
  TgxButtonState State() const { return FState; }

 private:
  TgxScrollBarPartViewInfo* FOwner = nullptr;
  TgxButtonState FState = gxbsDefault;
};

class TgxScrollBarPartViewInfo : public TObject {
  KX_CLASS(TgxScrollBarPartViewInfo, TObject)
 public:
  virtual void Create(TgxScrollBarViewInfo* AOwner, TgxScrollBarPart APart);
  void Destroy() override;

  const TRect& Bounds() const { return FBounds; }
  void SetBounds(const TRect& AValue) { FBounds = AValue; }
  // Computed on every read from the bar's enabled state and its hot and pressed parts.
  TgxButtonState State() { return GetState(); }
  TgxButtonState GetState();
  TgxScrollBarPart Part() const { return FPart; }
  TgxScrollBarViewInfo* Owner() const { return FOwner; }
  // Only the two arrows and the thumb have one.
  TgxScrollBarPartFadingHelper* FadingHelper() const { return FFadingHelper; }
  void UpdateFadingHelperState();

 private:
  TgxScrollBarViewInfo* FOwner = nullptr;
  TRect FBounds{};
  TgxScrollBarPartFadingHelper* FFadingHelper = nullptr;
  TgxScrollBarPart FPart = sbpNone;
};

class TgxScrollBarViewInfo : public TObject {
  KX_CLASS(TgxScrollBarViewInfo, TObject)
 public:
  virtual void Create(TgxScrollBarHelper* AScrollBar);
  void Destroy() override;
  virtual void Calculate();
  // The square arrow buttons' length: the system's scroll-bar thickness across the kind.
  virtual Integer GetArrowButtonLength();

  void CalculateThumbnailRect();
  void AdjustPageRects();
  // The first part (arrows, thumb, page areas) containing P, right and bottom edges excluded.
  TgxScrollBarPart GetPart(const TPoint& P);
  void UpdateFadingHelperStates();
  void SetThumbnailBounds(const TRect& R) { FPartInfos[sbpThumbnail - 1]->SetBounds(R); }

  Integer ArrowButtonLength() const { return FArrowButtonLength; }
  TScrollBarKind Kind() const { return FKind; }
  Integer Length() const { return FLength; }
  Integer MinThumbnailSize() const { return FMinThumbnailSize; }
  TgxScrollBarPart HotPart() const { return FHotPart; }
  void SetHotPart(TgxScrollBarPart AValue) { FHotPart = AValue; }
  TgxScrollBarPart PressedPart() const { return FPressedPart; }
  void SetPressedPart(TgxScrollBarPart AValue) { FPressedPart = AValue; }
  TgxScrollBarPartViewInfo* PartInfo(TgxScrollBarPart APart) const { return FPartInfos[APart - 1]; }
  TRect PartBounds(TgxScrollBarPart APart) const { return PartInfo(APart)->Bounds(); }
  TRect ThumbnailBounds() const { return PartBounds(sbpThumbnail); }
  TgxScrollBarHelper* ScrollBar() const { return FScrollBar; }

 protected:
  void CheckKind();

 private:
  Integer FArrowButtonLength = 0;
  TScrollBarKind FKind = sbHorizontal;
  Integer FLength = 0;
  TgxScrollBarPart FHotPart = sbpNone;
  TgxScrollBarPart FPressedPart = sbpNone;
  Integer FMinThumbnailSize = 0;
  TgxScrollBarPartViewInfo* FPartInfos[5] = {};
  TgxScrollBarHelper* FScrollBar = nullptr;
};

// ---------------------------------------------------------------------------------------------------
// Controller

class TgxScrollBarController : public TObject {
  KX_CLASS(TgxScrollBarController, TObject)
 public:
  virtual void Create(TgxScrollBarHelper* AScrollBar);
  void Destroy() override;

  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    DoMouseDown(Button, Shift, X, Y);
  }
  void MouseEnter(TControl* AControl) { DoMouseEnter(AControl); }
  void MouseLeave(TControl* AControl) { DoMouseLeave(AControl); }
  void MouseMove(TShiftState Shift, Integer X, Integer Y) { DoMouseMove(Shift, X, Y); }
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    DoMouseUp(Button, Shift, X, Y);
  }

  // Ends a press or drag; a drag settles its position first, and every end sends scEndScroll.
  void FinishScrolling(TgxScrollBarPart AHotPart);
  void InternalScroll(TScrollCode AScrollCode);
  void DoScroll(TgxScrollBarPart APart);
  void SetPositionValue(TScrollCode AScrollCode, Integer AValue);
  // The position that the thumb's place on the track stands for; the current position when the thumb
  // fills the track.
  Integer GetPositionFromThumbnail();
  TgxTimer* Timer() const { return FTimer; }

 protected:
  virtual void DoMouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  virtual void DoMouseEnter(TControl* AControl);
  virtual void DoMouseLeave(TControl* AControl);
  virtual void DoMouseMove(TShiftState Shift, Integer X, Integer Y);
  virtual void DoMouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  virtual void SetThumbnailValue(Integer AValue, bool AUpdatePosition);
  void OnTimer(TObject* Sender);
  TgxScrollBarViewInfo* ViewInfo() const;
  bool IsArrowOrPagePressed() const;

 private:
  TPoint FDownMousePos{};
  TPoint FLastMousePos{};
  Integer FSavePosition = 0;
  TPoint FSaveThumbnailPos{};
  TgxScrollBarHelper* FScrollBar = nullptr;
  TgxTimer* FTimer = nullptr;
};

// ---------------------------------------------------------------------------------------------------
// Painter

class TgxScrollBarPainter : public TObject {
  KX_CLASS(TgxScrollBarPainter, TObject)
 public:
  virtual void Create(TgxScrollBarHelper* AScrollBar);
  virtual void DoDrawScrollBarPart(TgxCanvas* ACanvas, const TRect& R, TgxScrollBarPart APart,
                                   TgxButtonState AState);
  virtual void DrawScrollBarBackground(TgxCanvas* ACanvas, const TRect& R);
  virtual void DrawScrollBarPart(TgxCanvas* ACanvas, TgxScrollBarPart APart);
  virtual bool FadingAvailable();
  virtual Integer GetMinThumbnailSize();
  virtual bool IsButtonHotTrack();
  virtual void Paint(TgxCanvas* ACanvas);
  TgxScrollBarHelper* ScrollBar() const { return FScrollBar; }

 private:
  TgxScrollBarHelper* FScrollBar = nullptr;
};

// ---------------------------------------------------------------------------------------------------
// Helper

class TgxScrollBarHelper : public TgxIUnknownObject {
  KX_CLASS(TgxScrollBarHelper, TgxIUnknownObject)
 public:
  virtual void Create(IgxScrollBarOwner* AOwner);
  void Destroy() override;

  virtual void Calculate();
  virtual void CancelMode();
  virtual void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  virtual void MouseEnter(TControl* AControl);
  virtual void MouseLeave(TControl* AControl);
  virtual void MouseMove(TShiftState Shift, Integer X, Integer Y);
  virtual void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  // Paints into the canvas clipped to the visible bounds, then keeps the owner off them.
  virtual void Paint(TgxCanvas* ACanvas);
  // Paints through a bitmap of the visible bounds into the device context.
  virtual void Paint(HDC DC);
  virtual void Repaint();
  virtual void DoPaint(TgxCanvas* ACanvas);

  // Raises EInvalidOperation "Scrollbar property out of range" when AMin > AMax or the page is larger
  // than AMax - AMin; the position is clamped into [AMin, AMax].
  void SetScrollParams(Integer AMin, Integer AMax, Integer APosition, Integer APageSize, bool ARedraw = true);

  const TRect& BoundsRect() const { return FBoundsRect; }
  void SetBoundsRect(const TRect& AValue);
  const TRect& VisibleBounds() const { return FVisibleBounds; }
  void SetVisibleBounds(const TRect& AValue) { FVisibleBounds = AValue; }
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool AValue);
  bool IsNonClient() const { return FIsNonClient; }
  void SetIsNonClient(bool AValue) { FIsNonClient = AValue; }
  TScrollBarKind Kind() const { return FKind; }
  void SetKind(TScrollBarKind AValue) { FKind = AValue; }
  SmallInt LargeChange() const { return FLargeChange; }
  void SetLargeChange(SmallInt AValue) { FLargeChange = AValue; }
  SmallInt SmallChange() const { return FSmallChange; }
  void SetSmallChange(SmallInt AValue) { FSmallChange = AValue; }
  Integer Max() const { return FMax; }
  void SetMax(Integer AValue);
  Integer Min() const { return FMin; }
  void SetMin(Integer AValue);
  Integer PageSize() const { return FPageSize; }
  void SetPageSize(Integer AValue);
  Integer Position() const { return FPosition; }
  void SetPosition(Integer AValue);
  bool UnlimitedTracking() const { return FUnlimitedTracking; }
  void SetUnlimitedTracking(bool AValue) { FUnlimitedTracking = AValue; }
  bool Visible() const { return FVisible; }
  void SetVisible(bool AValue);
  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(TNotifyEvent AValue) { FOnChange = std::move(AValue); }
  const TScrollEvent& OnScroll() const { return FOnScroll; }
  void SetOnScroll(TScrollEvent AValue) { FOnScroll = std::move(AValue); }

  IgxScrollBarOwner* Owner() const { return FOwner; }
  TWinControl* OwnerControl() const { return FOwner->GetControl(); }
  TgxCustomLookAndFeelPainter* LookAndFeelPainter();
  TgxScrollBarController* Controller() const { return FController; }
  TgxScrollBarPainter* Painter() const { return FPainter; }
  TgxScrollBarViewInfo* ViewInfo() const { return FViewInfo; }
  // The position field alone: no range check, recalculation or change event.
  void SetInternalPosition(Integer AValue) { FPosition = AValue; }

  virtual void Change();
  virtual void Invalidate();
  virtual void InvalidateRect(const TRect& R, bool AEraseBackground);
  virtual bool IsOwnerControlCapture();
  virtual TPoint ScreenToClient(const TPoint& P);
  virtual void Scroll(TScrollCode AScrollCode, Integer& AScrollPos);

 protected:
  virtual TClass GetControllerClass();
  virtual TClass GetPainterClass();
  virtual TClass GetViewInfoClass();
  // Redraws R of a bar in the owner's frame.
  void RefreshNCPart(const TRect& R);
  bool OwnerHandleAllocated();

 private:
  TRect FBoundsRect{};
  TgxScrollBarController* FController = nullptr;
  TgxScrollBarPainter* FPainter = nullptr;
  TgxScrollBarViewInfo* FViewInfo = nullptr;
  bool FEnabled = true;
  bool FIsNonClient = false;
  TScrollBarKind FKind = sbHorizontal;
  SmallInt FLargeChange = 1;
  Integer FMax = 100;
  Integer FMin = 0;
  IgxScrollBarOwner* FOwner = nullptr;
  Integer FPageSize = 0;
  Integer FPosition = 0;
  SmallInt FSmallChange = 1;
  bool FUnlimitedTracking = false;
  TNotifyEvent FOnChange;
  TScrollEvent FOnScroll;
  bool FVisible = false;
  TRect FVisibleBounds{};
};

// ---------------------------------------------------------------------------------------------------
// The windowed scroll bar

// The bar is its helper's owner through a small adapter, so that descendants may implement other
// interfaces with a GetControl of their own.
class TgxScrollBar : public TCustomControl {
  KX_CLASS(TgxScrollBar, TCustomControl)
  KX_PUBLISHED(TgxScrollBar)
  KX_MESSAGE_MAP
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;

  // The helper's owner: this bar and its look-and-feel.
  IgxScrollBarOwner* ScrollBarOwner() { return &FScrollBarOwner; }

  TgxScrollBarHelper* Helper() const { return FHelper; }
  TScrollBarKind Kind() const;
  void SetKind(TScrollBarKind AValue);
  SmallInt LargeChange() const;
  void SetLargeChange(SmallInt AValue);
  SmallInt SmallChange() const;
  void SetSmallChange(SmallInt AValue);
  bool UnlimitedTracking() const;
  void SetUnlimitedTracking(bool AValue);
  Integer Max() const;
  void SetMax(Integer AValue);
  Integer Min() const;
  void SetMin(Integer AValue);
  Integer PageSize() const;
  void SetPageSize(Integer AValue);
  Integer Position() const;
  void SetPosition(Integer AValue);
  void SetScrollParams(Integer AMin, Integer AMax, Integer APosition, Integer APageSize, bool ARedraw = true);
  TgxLookAndFeel* LookAndFeel() const { return FLookAndFeel; }
  void SetLookAndFeel(TgxLookAndFeel* AValue);
  bool Ctl3D() const { return GetCtl3D(); }
  bool GetCtl3D() const { return FCtl3D || FRealCtl3D; }
  void SetCtl3D(bool AValue);
  bool ParentCtl3D() const { return FParentCtl3D; }
  void SetParentCtl3D(bool AValue) { FParentCtl3D = AValue; }
  // The window's own Ctl3D (switched off under a skin painter while Ctl3D keeps the wish).
  bool WindowCtl3D() const { return FCtl3D; }

  // OnMouseEnter and OnMouseLeave are the control's own events, fired for the bar itself.
  TNotifyEvent OnChange;
  TScrollEvent OnScroll;

 protected:
  virtual void Change();
  virtual TClass GetHelperClass();
  virtual void LookAndFeelChanged(TgxLookAndFeel* Sender, TgxLookAndFeelValues AChangedValues);
  virtual void DoPaint(TgxCanvas* ACanvas);
  virtual void Scroll(TScrollCode AScrollCode, Integer& AScrollPos);
  void Paint() override;
  void Resize() override;
  using TCustomControl::MouseEnter;
  using TCustomControl::MouseLeave;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  virtual void MouseEnter(TControl* AControl);
  virtual void MouseLeave(TControl* AControl);
  void ThemeChanged();
  bool IsCtl3DStored() const { return !FParentCtl3D; }

  // Message handlers
  void WMEraseBkgnd(TMessage& Message);
  void WMCancelMode(TMessage& Message);
  void WMGestureNotify(TMessage& Message);
  void CMMouseEnter(TMessage& Message);
  void CMMouseLeave(TMessage& Message);
  void CMEnabledChanged(TMessage& Message);
  void CMVisibleChanged(TMessage& Message);
  void CMSysColorChange(TMessage& Message);
  void CMCtl3DChanged(TMessage& Message);
  void CNHScroll(TMessage& Message);
  void CNVScroll(TMessage& Message);
  void CNCtlColorScrollBar(TMessage& Message);

 private:
  void DoChange(TObject* Sender);
  void DoScrollEvent(TObject* Sender, TScrollCode AScrollCode, Integer& AScrollPos);

  class TOwnerAdapter : public IgxScrollBarOwner {
   public:
    explicit TOwnerAdapter(TgxScrollBar* ABar) : FBar(ABar) {}
    TWinControl* GetControl() override { return FBar; }
    TgxLookAndFeel* GetLookAndFeel() override { return FBar->FLookAndFeel; }

   private:
    TgxScrollBar* FBar;
  };

  bool FCtl3D = true;
  TOwnerAdapter FScrollBarOwner{this};
  TgxScrollBarHelper* FHelper = nullptr;
  TgxLookAndFeel* FLookAndFeel = nullptr;
  bool FParentCtl3D = true;
  bool FRealCtl3D = true;
  TkxThemeChangedNotificator* FThemeChangedNotificator = nullptr;
};
