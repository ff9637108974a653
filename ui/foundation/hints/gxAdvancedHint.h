// The advanced hint: a hint with an optional bold caption, a stock or custom icon, its own colours and
// fonts, rounded corners and a call-out (a triangular pointer on one edge that points at the mouse or at
// the hinted element). TgxHintStyle holds the settings and is registered as "Advanced hint";
// TgxHintWindow shows them; TgxHintViewInfo lays the hint out, places it around the pointer and makes its
// window region. Sizes (icons, margins, indent, call-out) are given at 96 DPI and follow the screen's.
#pragma once

#include "ui/foundation/hints/gxHint.h"

// ---------------------------------------------------------------------------------------------------
// Types

// The first word names the edge that carries the pointer, the second the end of that edge it sits near.
enum TgxCallOutPosition {
  gxbpNone,
  gxbpAuto,
  gxbpLeftBottom,
  gxbpLeftTop,
  gxbpTopLeft,
  gxbpTopRight,
  gxbpRightBottom,
  gxbpRightTop,
  gxbpBottomRight,
  gxbpBottomLeft
};

enum TgxHintIconSize { gxisDefault, gxisLarge, gxisSmall };

enum TgxHintIconType {
  gxhiNone,
  gxhiApplication,
  gxhiInformation,
  gxhiWarning,
  gxhiError,
  gxhiQuestion,
  gxhiWinLogo,
  gxhiCurrentApplication,
  gxhiCustom
};

// The system icons of the types gxhiApplication to gxhiWinLogo, and the icon metric of each size.
extern const LPCWSTR ARealIconTypes[6];
extern const int AIconSize[3];

// What a hint window reads its settings from: a style, or a control that supplies hint data of its own.
class IgxHint {
 public:
  virtual ~IgxHint() = default;
  virtual TgxHintAnimationStyle GetAnimate() = 0;
  virtual Cardinal GetAnimationDelay() = 0;
  virtual TColor GetBorderColor() = 0;
  virtual TgxCallOutPosition GetCallOutPosition() = 0;
  virtual TColor GetColor() = 0;
  virtual TgxHintIconSize GetIconSize() = 0;
  virtual TgxHintIconType GetIconType() = 0;
  virtual String GetHintCaption() = 0;
  virtual void SetHintCaption(const String& Value) = 0;
  virtual bool GetRounded() = 0;
  virtual Integer GetRoundRadius() = 0;
  virtual bool GetStandard() = 0;
  virtual TFont* GetFont() = 0;
  virtual TFont* GetCaptionFont() = 0;
  virtual TIcon* GetIcon() = 0;
};

// ---------------------------------------------------------------------------------------------------
// The style

class TgxHintStyle : public TgxCustomHintStyle, public IgxHint {
  KX_CLASS(TgxHintStyle, TgxCustomHintStyle)
  KX_PUBLISHED(TgxHintStyle)
 public:
  // Fonts and icon made, the defaults applied without a change event, the owner offered as controller.
  void Create(TPersistent* AOwner) override;
  void Destroy() override;
  void Assign(TPersistent* Source) override;
  void ControllerChangedNotification(TgxCustomHintStyleController* AController) override;
  void ControllerFreeNotification(TgxCustomHintStyleController* AController) override;
  TClass GetHintWindowClass() override;

  virtual void Changed();
  virtual void RestoreDefaults();
  void BeginUpdate();
  void EndUpdate();

  // IgxHint
  TgxHintAnimationStyle GetAnimate() override { return FAnimate; }
  Cardinal GetAnimationDelay() override { return FAnimationDelay; }
  TColor GetBorderColor() override { return FBorderColor; }
  TgxCallOutPosition GetCallOutPosition() override { return FCallOutPosition; }
  TColor GetColor() override { return FColor; }
  TgxHintIconSize GetIconSize() override { return FIconSize; }
  TgxHintIconType GetIconType() override { return FIconType; }
  String GetHintCaption() override { return String(); }
  void SetHintCaption(const String&) override {}
  bool GetRounded() override { return FRounded; }
  Integer GetRoundRadius() override { return FRoundRadius; }
  bool GetStandard() override { return FStandard; }
  TFont* GetFont() override { return FFont; }
  TFont* GetCaptionFont() override { return FCaptionFont; }
  TIcon* GetIcon() override { return FIcon; }

  TgxHintAnimationStyle Animate() const { return FAnimate; }
  void SetAnimate(TgxHintAnimationStyle Value);
  Cardinal AnimationDelay() const { return FAnimationDelay; }
  void SetAnimationDelay(Cardinal Value);
  TColor BorderColor() const { return FBorderColor; }
  void SetBorderColor(TColor Value);
  TgxCallOutPosition CallOutPosition() const { return FCallOutPosition; }
  void SetCallOutPosition(TgxCallOutPosition Value);
  TFont* CaptionFont() const { return FCaptionFont; }
  void SetCaptionFont(TFont* Value);
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  TFont* Font() const { return FFont; }
  void SetFont(TFont* Value);
  TIcon* Icon() const { return FIcon; }
  void SetIcon(TIcon* Value);
  TgxHintIconSize IconSize() const { return FIconSize; }
  void SetIconSize(TgxHintIconSize Value);
  TgxHintIconType IconType() const { return FIconType; }
  void SetIconType(TgxHintIconType Value);
  bool Rounded() const { return FRounded; }
  void SetRounded(bool Value);
  Integer RoundRadius() const { return FRoundRadius; }
  void SetRoundRadius(Integer Value);
  bool Standard() const { return FStandard; }
  void SetStandard(bool Value);

  // The controller this style follows (nil when it is the style's owner).
  TgxCustomHintStyleController* BaseGetHintStyleController() const;
  void BaseSetHintStyleController(TgxCustomHintStyleController* AValue);
  bool IsDestroying() const { return FIsDestroying; }

 protected:
  virtual void HintStyleControllerChanged();
  virtual TgxCustomHintStyleController* GetDefaultHintStyleController() { return nullptr; }
  void InternalRestoreDefault();

 private:
  TgxHintAnimationStyle FAnimate = gxhaAuto;
  Cardinal FAnimationDelay = 100;
  TgxCallOutPosition FCallOutPosition = gxbpNone;
  TColor FBorderColor = clWindowFrame;
  TColor FColor = clInfoBk;
  TFont* FFont = nullptr;
  TFont* FCaptionFont = nullptr;
  TIcon* FIcon = nullptr;
  TgxHintIconSize FIconSize = gxisDefault;
  TgxHintIconType FIconType = gxhiNone;
  bool FRounded = false;
  Integer FRoundRadius = 11;
  bool FStandard = false;
  bool FIsDestroying = false;
  bool FModified = false;
  Integer FUpdateCount = 0;
  TgxCustomHintStyleController* FHintStyleController = nullptr;
};

// ---------------------------------------------------------------------------------------------------
// The window and its layout

class TgxHintWindow;

class TgxHintViewInfo : public TObject {
  KX_CLASS(TgxHintViewInfo, TObject)
 public:
  virtual void Create(TgxHintWindow* AOwner);

  // Lays the hint out for the window's settings; AMaxWidth <= 0 sets no limit.
  virtual void Calculate(Integer AMaxWidth);
  // Places the screen rectangle R around the pointer (only with a call-out position).
  void AdjustHintRect(TRect& R);
  // The window region: the rounded rectangle and the pointer.
  void SetWindowRegion();
  void Paint(TgxCanvas* ACanvas);
  void NCPaint(TgxCanvas* ACanvas);
  TColor GetBorderColor();

  TgxCallOutPosition CalculatedCallOutPos() const { return FCalculatedCallOutPos; }
  const TPoint& CalculatedCallOutOffset() const { return FCalculatedCallOutOffset; }
  Byte CallOutSize() const { return FCallOutSize; }
  const TPoint& ContentOffset() const { return FContentOffset; }
  void SetContentOffset(const TPoint& Value) { FContentOffset = Value; }
  bool WasAdjust() const { return FWasAdjust; }
  const TPoint* CallOutTops() const { return FCallOutTops; }
  const TPoint& CallOutOrigin() const { return FCallOutOrigin; }
  const TRect& CaptionBounds() const { return FCaptionBounds; }
  const TRect& HintBounds() const { return FHintBounds; }
  const TRect& HintWindowRect() const { return FHintWindowRect; }
  const TPoint& IconOrigin() const { return FIconOrigin; }
  Integer IconSize() const { return FIconSize; }
  Integer IndentDelta() const { return FIndentDelta; }
  const TPoint& Margins() const { return FMargins; }
  TgxCustomLookAndFeelPainter* Painter() const { return FPainter; }

 protected:
  virtual void AdjustHintPositionByHintBounds(TRect& R);
  virtual void AdjustHintPositionByPoint(const TPoint& P, TRect& R);
  virtual void CalculateIcon();
  virtual void CalculateMargins();
  virtual TgxCallOutPosition GetAutoCallOutPosition();
  void CheckWindowRectSize();
  void CalculateCallOutPoints();
  void CheckActivateRectSize(TRect& R);
  bool NeedCorrectByCursorSize();
  Integer RoundRadius();

  TgxCallOutPosition FCalculatedCallOutPos = gxbpNone;
  TPoint FCalculatedCallOutOffset;
  Byte FCallOutSize = 15;
  TgxHintWindow* FOwner = nullptr;
  TgxCustomLookAndFeelPainter* FPainter = nullptr;
  TPoint FContentOffset;
  bool FWasAdjust = false;
  TPoint FCallOutTops[3];
  TPoint FCallOutOrigin;
  TRect FCaptionBounds;
  TRect FHintBounds;
  TRect FHintWindowRect;
  TPoint FIconOrigin;
  Integer FIconSize = 0;
  Integer FIndentDelta = 6;
  TPoint FMargins;
  Integer FMaxWidth = 0;
};

class TgxHintWindow : public TgxCustomHintWindow {
  KX_CLASS(TgxHintWindow, TgxCustomHintWindow)
  KX_MESSAGE_MAP
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;

  TRect CalcHintRect(Integer AMaxWidth, const String& AHint, void* AData) override;
  void ShowHint(Integer X, Integer Y, const String& ACaption, const String& AHint,
                Integer AMaxWidth = 0) override;
  void AdjustActivateRect(TRect& R) override;
  void EnableRegion() override;
  bool HasWindowRegion() override;

  bool AbsolutePosition() const { return FAbsolutePosition; }
  TgxCallOutPosition CallOutPosition() const { return FCallOutPosition; }
  void SetCallOutPosition(TgxCallOutPosition Value) { FCallOutPosition = Value; }
  TColor BorderColor() const { return FBorderColor; }
  void SetBorderColor(TColor Value) { FBorderColor = Value; }
  Integer BorderWidth() const { return FBorderWidth; }
  TColor HintColor() const { return FHintColor; }
  void SetHintColor(TColor Value) { FHintColor = Value; }
  const String& Hint() const { return FHint; }
  TFont* CaptionFont() const { return FCaptionFont; }
  // Nil when the window shows no icon.
  TIcon* Icon() const { return FIcon; }
  TgxHintIconSize IconSize() const { return FIconSize; }
  void SetIconSize(TgxHintIconSize Value) { FIconSize = Value; }
  TgxHintIconType IconType() const { return FIconType; }
  void SetIconType(TgxHintIconType Value) { FIconType = Value; }
  bool Rounded() const { return FRounded; }
  void SetRounded(bool Value) { FRounded = Value; }
  Integer RoundRadius() const { return FRoundRadius; }
  void SetRoundRadius(Integer Value) { FRoundRadius = Value; }
  bool WordWrap() const { return FWordWrap; }
  TgxHintViewInfo* ViewInfo() const { return FViewInfo; }

  // Takes the settings of the hinted control's IgxHint, or of the controller's style; without either the
  // window behaves as a plain hint.
  virtual void CalculateController();
  virtual void CalculateIcon();

 protected:
  virtual void CreateBalloonForm();
  virtual TgxHintViewInfo* CreateViewInfo();
  void LoadHintStyleData(IgxHint* AHintData);
  void Paint() override;
  void WMNCPaint(TMessage& Message);
  void WMShowWindow(TMessage& Message);
  void NCPaint(HDC ADC);

 private:
  friend class TgxHintViewInfo;
  bool FAbsolutePosition = false;
  TgxCallOutPosition FCallOutPosition = gxbpNone;
  TColor FBorderColor = clWindowFrame;
  Integer FBorderWidth = 1;
  TColor FHintColor = clInfoBk;
  String FHint;
  TFont* FCaptionFont = nullptr;
  TIcon* FIcon = nullptr;
  TgxHintIconSize FIconSize = gxisDefault;
  TgxHintIconType FIconType = gxhiQuestion;
  bool FRounded = false;
  Integer FRoundRadius = 11;
  bool FWordWrap = true;
  TgxHintViewInfo* FViewInfo = nullptr;
};
