// The splitter: a thin bar next to an aligned sibling (its current control) that resizes the sibling when
// dragged, and collapses it to nothing (close) or restores it (open) by a click on its hot zone or, with
// AutoSnap, by a drag below the minimum size. The splitter finds its control on the side it is aligned
// to, or is bound to one through Control. While dragging it resizes live (ResizeUpdate) or moves a
// checkered drag bar and applies the size on release; Esc, through the key handler it borrows from the
// form's active control, cancels the drag.
//
// Hot zones are style objects (registered by name: "MediaPlayer8", "MediaPlayer9", "XPTaskBar",
// "Simple") that place and draw the small button in the middle of the bar; they are in
// gxSplitterHotZones.cpp.
#pragma once

#include <span>

#include "platform/forms/Controls.h"
#include "ui/foundation/basecontrol/gxControlsBase.h"
#include "ui/foundation/basecontrol/gxControlsPopupDragImage.h"
#include "ui/foundation/gxClasses.h"

enum TgxSplitterAlign { salBottom, salLeft, salRight, salTop };
enum TgxSplitterDirection { gxsdLeftToRight, gxsdRightToLeft, gxsdTopToBottom, gxsdBottomToTop };
enum TgxSplitterMouseState { smsClicked, smsInHotZone };
using TgxSplitterMouseStates = TSet<TgxSplitterMouseState>;
enum TgxSplitterDragState { sstNormal, sstResizing, sstHotZoneClick };
enum TgxSplitterState { ssOpened, ssClosed };

// The splitter's message that corrects its place after a bounds change.
constexpr UINT KXM_SPLITTERADJUSTPOSITION = 0x809C;

class TgxCustomSplitter;
class TgxBitmap;
class TgxCanvas;

// ===================================================================================================
// Hot-zone styles

class TgxHotZoneStyle : public TPersistent {
  KX_CLASS(TgxHotZoneStyle, TPersistent)
  KX_PUBLISHED(TgxHotZoneStyle)
 public:
  // The virtual constructor: the hot zone of ASplitter.
  virtual void Create(TgxCustomSplitter* AOwner);
  void Destroy() override;
  // The common part from any hot-zone style; the colours too from a style of this class.
  void Assign(TPersistent* Source) override;

  // Tells the owner, which repaints.
  virtual void Changed();
  // The owner's direction; gxsdLeftToRight without owner.
  virtual TgxSplitterDirection SplitterDirection();
  // The hot zone inside the bar ABounds; each style also derives its parts and keeps the result.
  virtual TRect CalculateHotZoneRect(const TRect& ABounds);
  virtual Integer GetMinSize() { return 8; }
  virtual Integer GetMaxSize() { return 8; }
  // Draws the hot zone inside ABounds and answers its rectangle; the base draws nothing.
  virtual void DrawHotZone(TgxCanvas* ACanvas, const TRect& ABounds, TRect& AHotZoneRect, bool APressed,
                           bool AHighlighted);
  virtual void DrawBackground(TgxCanvas*, const TRect&, bool /*APressed*/, bool /*AHighlighted*/) {}

  Integer SizePercent() const { return FSizePercent; }
  void SetSizePercent(Integer Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  const TRect& HotZoneRect() const { return FHotZoneRect; }
  TgxCustomSplitter* Owner() const { return FOwner; }

 protected:
  TPersistent* GetOwner() const override;
  // The bar is horizontal for a top or bottom splitter.
  bool IsHorizontal();
  // A rectangle of the hot zone given along the bar (AFrom .. ATo) and across it (AAcrossFrom ..
  // AAcrossTo), both from the hot zone's origin.
  TRect PartRect(Integer AFrom, Integer ATo, Integer AAcrossFrom, Integer AAcrossTo);
  // The members' drawing: the hot zone calculated, then, with the canvas saved and its brush in the
  // splitter's colour, the background and the member's decoration.
  void DrawStyledHotZone(TgxCanvas* ACanvas, const TRect& ABounds, TRect& AHotZoneRect, bool APressed,
                         bool AHighlighted);
  virtual void DrawDecoration(TgxCanvas*, bool /*APressed*/, bool /*AHighlighted*/) {}
  // A line along the bar (AFrom .. ATo, end excluded) at AAcross, or across it at AAlong.
  void DrawAlong(TgxCanvas* ACanvas, Integer AFrom, Integer ATo, Integer AAcross, TColor AColor);
  void DrawAcross(TgxCanvas* ACanvas, Integer AAlong, Integer AFrom, Integer ATo, TColor AColor);
  // The frame of a hot zone ASize long: its two ends across the bar, AEndInset in from each end and
  // running from AEndFrom to AEndTo (excluded), and its two long edges, AEdgeInset short of each end.
  void DrawOutline(TgxCanvas* ACanvas, Integer ASize, Integer AEndInset, Integer AEndFrom, Integer AEndTo,
                   Integer AEdgeInset, TColor AColor);
  // The chevron of four rows in R, pointing as the splitter's direction says.
  void DrawArrow(TgxCanvas* ACanvas, const TRect& R, TColor AColor);
  // Dots along R every AStep + 2 pixels, forward from the start or backward from the end, ACross pixels
  // into R across the bar; raised or sunken.
  void DrawDots(TgxCanvas* ACanvas, const TRect& R, Integer AStep, Integer ACross, bool AForward,
                bool ARaised, TColor ALightColor, TColor AShadowColor);
  void SetColor(TColor& AField, TColor Value);
  TColor SplitterColor();

  // A colour a member style publishes: its name, its field and its default, which creation sets.
  struct TColorProperty {
    const char16_t* Name;
    TColor TgxHotZoneStyle::*Field;
    TColor Default;
  };
  // A member's field as a field of the family.
  template <class C> static TColor TgxHotZoneStyle::*ColorField(TColor C::*AField) {
    return static_cast<TColor TgxHotZoneStyle::*>(AField);
  }
  // The member's colours in published order; none for the family itself.
  virtual std::span<const TColorProperty> ColorProperties() const { return {}; }
  static void PublishColors(TPropertyTable& T, std::span<const TColorProperty> AColors);

  TRect FHotZoneRect;

 private:
  TgxCustomSplitter* FOwner = nullptr;
  Integer FSizePercent = 30;
  bool FVisible = true;
};

// A colour of a member style, as its getter and setter: a changed value repaints the splitter.
#define KX_HOTZONE_COLOR(Name)                                                                               \
  TColor Name() const {                                                                                      \
    return F##Name;                                                                                          \
  }                                                                                                          \
  void Set##Name(TColor Value) {                                                                             \
    SetColor(F##Name, Value);                                                                                \
  }

// What every member declares: its geometry, its painting and its table of colours.
#define KX_HOTZONE_STYLE_MEMBERS()                                                                           \
 public:                                                                                                     \
  TRect CalculateHotZoneRect(const TRect& ABounds) override;                                                 \
  void DrawHotZone(TgxCanvas* ACanvas, const TRect& ABounds, TRect& AHotZoneRect, bool APressed,             \
                   bool AHighlighted) override {                                                             \
    DrawStyledHotZone(ACanvas, ABounds, AHotZoneRect, APressed, AHighlighted);                               \
  }                                                                                                          \
  void DrawBackground(TgxCanvas* ACanvas, const TRect& R, bool APressed, bool AHighlighted) override;        \
                                                                                                             \
 protected:                                                                                                  \
  void DrawDecoration(TgxCanvas* ACanvas, bool APressed, bool AHighlighted) override;                        \
  std::span<const TColorProperty> ColorProperties() const override {                                         \
    return Colors();                                                                                         \
  }                                                                                                          \
                                                                                                             \
 private:                                                                                                    \
  static std::span<const TColorProperty> Colors();

class TgxMediaPlayer8Style : public TgxHotZoneStyle {
  KX_CLASS(TgxMediaPlayer8Style, TgxHotZoneStyle)
  KX_PUBLISHED(TgxMediaPlayer8Style)
  KX_HOTZONE_STYLE_MEMBERS()

 public:
  KX_HOTZONE_COLOR(ArrowColor)
  KX_HOTZONE_COLOR(ArrowHighlightColor)
  KX_HOTZONE_COLOR(LightColor)
  KX_HOTZONE_COLOR(ShadowColor)
  const TRect& ArrowRect() const { return FArrowRect; }
  const TRect& LTPointsRect() const { return FLTPointsRect; }
  const TRect& RBPointsRect() const { return FRBPointsRect; }

 private:
  TColor FArrowColor = 0;
  TColor FArrowHighlightColor = 0;
  TRect FArrowRect;
  TColor FLightColor = 0;
  TRect FLTPointsRect;
  TRect FRBPointsRect;
  TColor FShadowColor = 0;
};

class TgxMediaPlayer9Style : public TgxHotZoneStyle {
  KX_CLASS(TgxMediaPlayer9Style, TgxHotZoneStyle)
  KX_PUBLISHED(TgxMediaPlayer9Style)
  KX_HOTZONE_STYLE_MEMBERS()

 public:
  KX_HOTZONE_COLOR(ArrowColor)
  KX_HOTZONE_COLOR(ArrowHighlightColor)
  KX_HOTZONE_COLOR(LightColor)
  KX_HOTZONE_COLOR(BorderColor)
  KX_HOTZONE_COLOR(ShadowStartColor)
  KX_HOTZONE_COLOR(ShadowHighlightStartColor)
  const TRect& ArrowRect() const { return FArrowRect; }

 private:
  TRect FArrowRect;
  TColor FArrowColor = 0;
  TColor FArrowHighlightColor = 0;
  TColor FLightColor = 0;
  TColor FBorderColor = 0;
  TColor FShadowStartColor = 0;
  TColor FShadowHighlightStartColor = 0;
};

class TgxXPTaskBarStyle : public TgxHotZoneStyle {
  KX_CLASS(TgxXPTaskBarStyle, TgxHotZoneStyle)
  KX_PUBLISHED(TgxXPTaskBarStyle)
  KX_HOTZONE_STYLE_MEMBERS()

 public:
  KX_HOTZONE_COLOR(LightColor)
  KX_HOTZONE_COLOR(ShadowColor)
  const TRect& LTPointsRect() const { return FLTPointsRect; }
  const TRect& RBPointsRect() const { return FRBPointsRect; }

 private:
  TColor FLightColor = 0;
  TRect FLTPointsRect;
  TRect FRBPointsRect;
  TColor FShadowColor = 0;
};

class TgxSimpleStyle : public TgxHotZoneStyle {
  KX_CLASS(TgxSimpleStyle, TgxHotZoneStyle)
  KX_PUBLISHED(TgxSimpleStyle)
  KX_HOTZONE_STYLE_MEMBERS()

 public:
  KX_HOTZONE_COLOR(ArrowColor)
  KX_HOTZONE_COLOR(ArrowHighlightColor)
  KX_HOTZONE_COLOR(DotsColor)
  KX_HOTZONE_COLOR(DotsShadowColor)
  KX_HOTZONE_COLOR(LightColor)
  KX_HOTZONE_COLOR(ShadowColor)
  const TRect& LTArrowRect() const { return FLTArrowRect; }
  const TRect& RBArrowRect() const { return FRBArrowRect; }

 private:
  TColor FArrowColor = 0;
  TColor FArrowHighlightColor = 0;
  TColor FDotsColor = 0;
  TColor FDotsShadowColor = 0;
  TColor FLightColor = 0;
  TRect FLTArrowRect;
  TRect FRBArrowRect;
  TColor FShadowColor = 0;
};

#undef KX_HOTZONE_STYLE_MEMBERS
#undef KX_HOTZONE_COLOR

// The registered hot-zone styles, made on first use.
TgxRegisteredClasses* GetRegisteredHotZoneStyles();

// ===================================================================================================
// The splitter

// The checkered bar that follows the mouse while a drag does not resize live.
class TkxSplitterDragImage : public TgxCustomDragImage {
  KX_CLASS(TkxSplitterDragImage, TgxCustomDragImage)
 public:
  using TgxCustomDragImage::Create;
  void Create() override;
  void Destroy() override;

 protected:
  void Paint() override;

 private:
  TBitmap* FPatternBitmap = nullptr;
};

using TgxSplitterBeforeCloseEvent = std::function<void(TObject* Sender, bool& AllowClose)>;
using TgxSplitterBeforeOpenEvent = std::function<void(TObject* Sender, Integer& NewSize, bool& AllowOpen)>;
using TgxSplitterCanResizeEvent = std::function<void(TObject* Sender, Integer& NewSize, bool& Accept)>;

class TgxCustomSplitter : public TgxControl {
  KX_CLASS(TgxCustomSplitter, TgxControl)
  KX_MESSAGE_MAP
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;
  void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) override;

  // Collapse the current control, or restore it (ASize 0: the remembered size or PositionAfterOpen).
  void InternalCloseSplitter();
  void InternalOpenSplitter(Integer ASize = 0);
  // Whether P (client coordinates) is on the hot zone.
  bool IsPointInHotZone(const TPoint& P);

  TgxSplitterAlign AlignSplitter() const { return FAlignSplitter; }
  void SetAlignSplitter(TgxSplitterAlign Value);
  bool AllowHotZoneDrag() const { return FAllowHotZoneDrag; }
  void SetAllowHotZoneDrag(bool Value);
  bool AutoPosition() const { return FAutoPosition; }
  void SetAutoPosition(bool Value) { FAutoPosition = Value; }
  bool AutoSnap() const { return FAutoSnap; }
  void SetAutoSnap(bool Value) { FAutoSnap = Value; }
  TControl* Control() const { return FControl; }
  // Raises EkxException for another splitter or a control another splitter of the parent is bound to.
  void SetControl(TControl* Value);
  TControl* CurrentControl() const { return FCurrentControl; }
  Integer DragThreshold() const { return FDragThreshold; }
  void SetDragThreshold(Integer Value) { FDragThreshold = Value; }
  TgxHotZoneStyle* HotZone() const { return FHotZone; }
  void SetHotZone(TgxHotZoneStyle* Value);
  TClass HotZoneStyleClass() const { return FHotZoneStyleClass; }
  void SetHotZoneStyleClass(TClass Value);
  String HotZoneClassName() const;
  void SetHotZoneClassName(const String& Value);
  bool InvertDirection() const { return FInvertDirection; }
  void SetInvertDirection(bool Value);
  Integer MinSize() const { return FMinSize; }
  void SetMinSize(Integer Value) { FMinSize = Value; }
  // The largest size of the control during the running drag (computed at its start).
  Integer MaxSize() const { return FMaxSize; }
  bool NativeBackground() const { return FNativeBackground; }
  void SetNativeBackground(bool Value);
  Integer PositionAfterOpen() const { return FPositionAfterOpen; }
  void SetPositionAfterOpen(Integer Value) { FPositionAfterOpen = Value; }
  Integer PositionBeforeClose() const { return FPositionBeforeClose; }
  bool ResizeIgnoreSnap() const { return FResizeIgnoreSnap; }
  void SetResizeIgnoreSnap(bool Value) { FResizeIgnoreSnap = Value; }
  bool ResizeUpdate() const { return FResizeUpdate; }
  void SetResizeUpdate(bool Value) { FResizeUpdate = Value; }
  TgxSplitterState State() const { return FState; }
  TgxSplitterDragState SplitterState() const { return FSplitterState; }
  TgxSplitterMouseStates MouseStates() const { return FMouseStates; }
  TgxSplitterDirection Direction() { return CalculateSplitterDirection(); }
  TkxSplitterDragImage* DragImage() const { return FDragImage; }

  TNotifyEvent OnAfterClose;
  TNotifyEvent OnAfterOpen;
  TgxSplitterBeforeCloseEvent OnBeforeClose;
  TgxSplitterBeforeOpenEvent OnBeforeOpen;
  TgxSplitterCanResizeEvent OnCanResize;
  TNotifyEvent OnMoved;
  TNotifyEvent HotZoneEvents;

  virtual void HotZoneStyleChanged();

 protected:
  virtual bool CanResize(Integer& ANewSize);
  virtual bool DoCanResize(Integer& ANewSize);
  virtual void DrawHotZone(TgxCanvas* ACanvas, const TRect& R);
  virtual void StopSizing();
  virtual Integer GetSplitterMinSize();
  virtual Integer GetSplitterMaxSize();
  virtual void CreateHotZone();
  virtual void DestroyHotZone();
  virtual bool DoEventBeforeOpen(Integer& ANewSize);
  virtual void DoEventAfterOpen();
  virtual bool DoEventBeforeClose();
  virtual void DoEventAfterClose();
  virtual void DoEventMoved();
  virtual TgxSplitterDirection CalculateSplitterDirection();
  virtual void UpdateMouseStates(Integer X, Integer Y);

  void Notification(TComponent* AComponent, TOperation Operation) override;
  bool NeedsScrollBars() override { return false; }
  bool CanFocusOnClick() override { return false; }
  void DoPaint() override;
  void LookAndFeelChanged(TgxLookAndFeel* Sender, const TgxLookAndFeelValues& AChangedValues) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;

  void WMSetCursor(TMessage& Message);
  void WMCancelMode(TMessage& Message);
  void CMMouseLeave(TMessage& Message);
  void KXMAdjustPosition(TMessage& Message);

 private:
  void AdjustAlignSettings(bool APost);
  TControl* FindControl(TAlign AAlign);
  void CorrectSelfPosition();
  void NormalizeSplitterSize();
  bool IsVerticalDrag() const;
  Integer ControlSize(TControl* AControl) const;
  bool IsCollapsed(TControl* AControl) const;
  Integer InternalGetMinSize();
  void CalcSplitSize(Integer X, Integer Y, Integer& ANewSize, Integer& ASplit, bool AClip);
  void InitResize();
  void StartResize(Integer X, Integer Y);
  void MoveDragImage();
  void FinishResize();
  void UpdateControlSize();
  void RecalcLastPosition();
  void BorrowKeyHandler();
  void ReturnKeyHandler();
  void ControlResizing(Integer X, Integer Y);
  TgxCustomLookAndFeelPainter* SkinPainter();
  void ClearConstraints();

  TWinControl* FActiveControl = nullptr;
  TgxSplitterAlign FAlignSplitter = salLeft;
  bool FAllowHotZoneDrag = true;
  bool FAutoPosition = true;
  bool FAutoSnap = false;
  TControl* FControl = nullptr;
  TControl* FCurrentControl = nullptr;
  TkxSplitterDragImage* FDragImage = nullptr;
  Integer FDragThreshold = 3;
  TgxHotZoneStyle* FHotZone = nullptr;
  TPoint FHotZoneClickPoint{-1, -1};
  TClass FHotZoneStyleClass = nullptr;
  bool FInvertDirection = false;
  bool FIsAdjustingPosition = false;
  bool FIsAdjustingAlign = false;
  Integer FLastPatternDrawPosition = -1;
  // Kept in 32 bits: a crowded parent's limit is negative, and no limit at all is said by FHasMaxSize.
  Integer FMaxSize = 0;
  bool FHasMaxSize = false;
  Integer FMinSize = 30;
  TgxSplitterMouseStates FMouseStates;
  bool FNativeBackground = true;
  Integer FNewSize = 30;
  Integer FOldSize = -1;
  Integer FPositionAfterOpen = 30;
  bool FResizeIgnoreSnap = false;
  bool FResizeUpdate = false;
  bool FSavedParentShowHint = false;
  bool FSavedShowHint = false;
  Integer FSplit = 0;
  TPoint FSplitterClickPoint;
  TgxSplitterDragState FSplitterState = sstNormal;
  TgxSplitterState FState = ssOpened;
  TKeyEvent FPrevKeyDown;
  TgxBitmap* FDrawBitmap = nullptr;
  Integer FPositionBeforeClose = 30;
};

class TgxSplitter : public TgxCustomSplitter {
  KX_CLASS(TgxSplitter, TgxCustomSplitter)
  KX_PUBLISHED(TgxSplitter)
};

// Registers the hot-zone styles and the splitter's class once (the units loader takes them out).
void gxSplitterUnitInitialize();
