// The advanced hint style and its window.
#include "ui/foundation/hints/gxAdvancedHint.h"

#include "platform/runtime/Finally.h"
#include "platform/runtime/Owned.h"
#include "platform/window/WinUserModule.h"
#include "ui/foundation/gxContainerRoutines.h"
#include "ui/skins/gxLookAndFeels.h"

// Indexed by icon type less gxhiApplication, so the order has to follow the icon types from
// gxhiApplication to gxhiWinLogo.
const LPCWSTR ARealIconTypes[6] = {IDI_APPLICATION, IDI_INFORMATION, IDI_WARNING,
                                   IDI_ERROR,       IDI_QUESTION,    IDI_WINLOGO};
// Indexed by icon size in the order default, large, small; the default size is the large one.
const int AIconSize[3] = {LIM_LARGE, LIM_LARGE, LIM_SMALL};

namespace {

// These tables are handed to T.Enum in PublishProperties and have to follow the order of their
// enumerations' values.
const char16_t* const kAnimationStyleNames[] = {
    u"gxhaSlideFromLeft", u"gxhaSlideFromRight",  u"gxhaSlideDownward",
    u"gxhaSlideUpward",   u"gxhaSlideFromCenter", u"gxhaHide",
    u"gxhaActivate",      u"gxhaFadeIn",          u"gxhaAuto",
    u"gxhaNone"};
const char16_t* const kCallOutPositionNames[] = {
    u"gxbpNone",     u"gxbpAuto",        u"gxbpLeftBottom", u"gxbpLeftTop",     u"gxbpTopLeft",
    u"gxbpTopRight", u"gxbpRightBottom", u"gxbpRightTop",   u"gxbpBottomRight", u"gxbpBottomLeft"};
const char16_t* const kIconSizeNames[] = {u"gxisDefault", u"gxisLarge", u"gxisSmall"};
const char16_t* const kIconTypeNames[] = {
    u"gxhiNone",     u"gxhiApplication", u"gxhiInformation",        u"gxhiWarning", u"gxhiError",
    u"gxhiQuestion", u"gxhiWinLogo",     u"gxhiCurrentApplication", u"gxhiCustom"};

// A font as a new one starts.
void ResetFont(TFont* AFont) {
  TOwned<TFont> Fresh = MakeOwned<TFont>();
  AFont->Assign(Fresh.get());
}

// The system icon at the size's metric, through the common controls' loader looked up by name; the plain
// stock icon when that fails.
HICON LoadStockIcon(TgxHintIconType AType, TgxHintIconSize ASize) {
  using TLoadIconMetric = HRESULT (*)(HINSTANCE, LPCWSTR, int, HICON*);
  // AType must lie between gxhiApplication and gxhiWinLogo, or the index leaves the six-entry
  // table. CalculateIcon handles the other types itself.
  LPCWSTR Name = ARealIconTypes[AType - gxhiApplication];
  HICON Icon = nullptr;
  // Finds the library only if the process has already loaded it; otherwise the stock icon below is
  // used.
  if (HMODULE Module = GetModuleHandleW(u"comctl32.dll")) {
    if (auto Proc = reinterpret_cast<TLoadIconMetric>(
            reinterpret_cast<void*>(GetProcAddress(Module, "LoadIconMetric"))))
      if (Proc(nullptr, Name, AIconSize[ASize], &Icon) != 0) Icon = nullptr;
  }
  if (!Icon) {
    HICON Shared = LoadIconW(nullptr, Name);
    // LoadIconW returns a shared icon that must not be destroyed. The copy gives the caller a
    // handle of its own, just as LoadIconMetric does. The result is null when both ways fail.
    Icon = Shared ? CopyIcon(Shared) : nullptr;
  }
  return Icon;
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// TgxHintStyle

void TgxHintStyle::PublishProperties(TPropertyTable& T) {
  using C = TgxHintStyle;
  // The defaults here have to equal the values InternalRestoreDefault sets. Streaming leaves out a
  // property that is at its default, so a loaded style would otherwise start from a different
  // value.
  T.Enum(u"Animate", &C::Animate, &C::SetAnimate, kAnimationStyleNames).Default(gxhaAuto);
  T.Int(u"AnimationDelay", &C::AnimationDelay, &C::SetAnimationDelay).Default(100);
  T.Int(u"BorderColor", &C::BorderColor, &C::SetBorderColor).Default(clWindowFrame);
  T.Enum(u"CallOutPosition", &C::CallOutPosition, &C::SetCallOutPosition, kCallOutPositionNames)
      .Default(gxbpNone);
  T.Object(u"CaptionFont", &C::CaptionFont);
  T.Int(u"Color", &C::Color, &C::SetColor).Default(clInfoBk);
  T.Object(u"Font", &C::Font);
  T.Object(u"Icon", &C::Icon);
  T.Enum(u"IconSize", &C::IconSize, &C::SetIconSize, kIconSizeNames).Default(gxisDefault);
  T.Enum(u"IconType", &C::IconType, &C::SetIconType, kIconTypeNames).Default(gxhiNone);
  T.Bool(u"Rounded", &C::Rounded, &C::SetRounded).Default(false);
  T.Int(u"RoundRadius", &C::RoundRadius, &C::SetRoundRadius).Default(11);
  T.Bool(u"Standard", &C::Standard, &C::SetStandard).Default(false);
}

void TgxHintStyle::Create(TPersistent* AOwner) {
  Inherited::Create(AOwner);
  FFont = New<TFont>();
  FCaptionFont = New<TFont>();
  FIcon = New<TIcon>();
  // A change inside the icon reports itself through this handler, which is why SetIcon makes no
  // call to Changed.
  FIcon->SetOnChange([this](TObject*) { Changed(); });
  // Needs both fonts to exist, since it resets them.
  InternalRestoreDefault();
  // An owner that is a controller is not followed, as the setter finds it in the owner chain. With
  // any other owner the cast gives null and the default controller is taken.
  BaseSetHintStyleController(dynamic_cast<TgxCustomHintStyleController*>(AOwner));
}

void TgxHintStyle::Destroy() {
  // Set first, so that changes during the teardown no longer reach FOnChanged.
  FIsDestroying = true;
  // The style leaves the controller's list before its parts go, so no notification can arrive at a
  // half-destroyed style.
  if (FHintStyleController) FHintStyleController->RemoveListener(this);
  FHintStyleController = nullptr;
  FreeAndNil(FIcon);
  FreeAndNil(FCaptionFont);
  FreeAndNil(FFont);
  Inherited::Destroy();
}

// Writes the fields directly and reports nothing, which lets Create use it; RestoreDefaults adds
// the notification. The icon's content and the followed controller stay as they are.
void TgxHintStyle::InternalRestoreDefault() {
  FAnimate = gxhaAuto;
  FAnimationDelay = 100;
  FCallOutPosition = gxbpNone;
  FBorderColor = clWindowFrame;
  FColor = clInfoBk;
  ResetFont(FFont);
  ResetFont(FCaptionFont);
  FIconSize = gxisDefault;
  FIconType = gxhiNone;
  FRounded = false;
  FRoundRadius = 11;
  FStandard = false;
}

void TgxHintStyle::RestoreDefaults() {
  BeginUpdate();
  InternalRestoreDefault();
  Changed();
  EndUpdate();
}

// Calls nest, and each needs its EndUpdate; until the last one, Changed only marks the style as
// modified.
void TgxHintStyle::BeginUpdate() {
  ++FUpdateCount;
}

void TgxHintStyle::EndUpdate() {
  if (FUpdateCount > 0) --FUpdateCount;
  // In a nested block Changed merely sets the mark again. Begin, Begin, SetColor, End, End thus
  // calls FOnChanged once, at the second End, and not at all if nothing was changed.
  if (FModified) Changed();
}

void TgxHintStyle::Changed() {
  if (FUpdateCount > 0) {
    FModified = true;
    return;
  }
  if (!FIsDestroying && FOnChanged) FOnChanged(this);
  FModified = false;
}

void TgxHintStyle::Assign(TPersistent* Source) {
  auto* Other = dynamic_cast<TgxHintStyle*>(Source);
  if (!Other) {
    Inherited::Assign(Source);
    return;
  }
  // Groups the setters below, so listeners hear of the whole copy once instead of once per
  // property.
  BeginUpdate();
  SetAnimate(Other->Animate());
  SetAnimationDelay(Other->AnimationDelay());
  SetBorderColor(Other->BorderColor());
  SetCallOutPosition(Other->CallOutPosition());
  SetCaptionFont(Other->CaptionFont());
  SetColor(Other->Color());
  // When the source reports no controller, the setter puts the default one in its place.
  BaseSetHintStyleController(Other->BaseGetHintStyleController());
  SetIconSize(Other->IconSize());
  SetIconType(Other->IconType());
  SetRounded(Other->Rounded());
  SetRoundRadius(Other->RoundRadius());
  SetStandard(Other->Standard());
  SetFont(Other->Font());
  SetCaptionFont(Other->CaptionFont());
  SetIcon(Other->Icon());
  EndUpdate();
}

void TgxHintStyle::ControllerChangedNotification(TgxCustomHintStyleController*) {
  Changed();
}

void TgxHintStyle::ControllerFreeNotification(TgxCustomHintStyleController* AController) {
  // The controller is going, so only the pointer is dropped; Destroy then has no dead controller
  // to unregister from.
  if (AController == FHintStyleController) FHintStyleController = nullptr;
}

void TgxHintStyle::HintStyleControllerChanged() {
  Changed();
}

TClass TgxHintStyle::GetHintWindowClass() {
  return TgxHintWindow::StaticClass();
}

TgxCustomHintStyleController* TgxHintStyle::BaseGetHintStyleController() const {
  // A controller that owns the style is reported as none, so Assign does not pass it on to the
  // copy.
  if (FHintStyleController && static_cast<TPersistent*>(FHintStyleController) == FOwner) return nullptr;
  return FHintStyleController;
}

// Null stands for the default controller, which may itself be missing; the style then follows
// none. When the value is an owner of the style, the present controller stays in place.
void TgxHintStyle::BaseSetHintStyleController(TgxCustomHintStyleController* AValue) {
  if (!AValue) AValue = GetDefaultHintStyleController();
  // The controller that owns the style (directly or further up) is not followed by it.
  for (TPersistent* P = FOwner; P && AValue; P = GetPersistentOwner(P))
    if (P == static_cast<TPersistent*>(AValue)) return;
  if (AValue == FHintStyleController) return;
  // The old controller has to let go before the field changes, or it would keep notifying a style
  // that now follows another.
  if (FHintStyleController) FHintStyleController->RemoveListener(this);
  FHintStyleController = AValue;
  if (FHintStyleController) FHintStyleController->AddListener(this);
  HintStyleControllerChanged();
}

// Setting an equal value returns early, so it neither notifies nor marks an open update block as
// modified.
#define KX_HINT_STYLE_SETTER(Name, Type, Field)                                                              \
  void TgxHintStyle::Set##Name(Type Value) {                                                                 \
    if (Field == Value) return;                                                                              \
    Field = Value;                                                                                           \
    Changed();                                                                                               \
  }
KX_HINT_STYLE_SETTER(Animate, TgxHintAnimationStyle, FAnimate)
KX_HINT_STYLE_SETTER(AnimationDelay, Cardinal, FAnimationDelay)
KX_HINT_STYLE_SETTER(BorderColor, TColor, FBorderColor)
KX_HINT_STYLE_SETTER(CallOutPosition, TgxCallOutPosition, FCallOutPosition)
KX_HINT_STYLE_SETTER(Color, TColor, FColor)
KX_HINT_STYLE_SETTER(IconSize, TgxHintIconSize, FIconSize)
KX_HINT_STYLE_SETTER(IconType, TgxHintIconType, FIconType)
KX_HINT_STYLE_SETTER(Rounded, bool, FRounded)
KX_HINT_STYLE_SETTER(RoundRadius, Integer, FRoundRadius)
KX_HINT_STYLE_SETTER(Standard, bool, FStandard)
#undef KX_HINT_STYLE_SETTER

void TgxHintStyle::SetFont(TFont* Value) {
  // The font is copied into the style's own object, so the caller keeps Value. Changed is called
  // here because the fonts, unlike the icon, have no change handler set in Create.
  FFont->Assign(Value);
  Changed();
}

void TgxHintStyle::SetCaptionFont(TFont* Value) {
  FCaptionFont->Assign(Value);
  Changed();
}

void TgxHintStyle::SetIcon(TIcon* Value) {
  // Assigning the icon to itself is skipped; otherwise the icon's change handler does the
  // notifying.
  if (Value != FIcon) FIcon->Assign(Value);
}

// ---------------------------------------------------------------------------------------------------
// TgxHintWindow

KX_BEGIN_MESSAGE_MAP(TgxHintWindow)
KX_MESSAGE(WM_NCPAINT, WMNCPaint)
KX_MESSAGE(WM_SHOWWINDOW, WMShowWindow)
KX_END_MESSAGE_MAP(TgxHintWindow)

void TgxHintWindow::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  // Holds until LoadHintStyleData or CalculateController decides for the hint about to be shown.
  FStandardHint = true;
  FBorderStyle = gxhbsSingle;
  FCallOutPosition = gxbpNone;
  FBorderColor = clWindowFrame;
  FBorderWidth = 1;
  FHintColor = clInfoBk;
  SetColor(clInfoBk);
  if (Screen) Font()->Assign(Screen->HintFont());
  FCaptionFont = New<TFont>();
  FCaptionFont->Assign(Font());
  // The style set is changed in a copy and put back, so that the font itself takes the change.
  TFontStyles Bold = FCaptionFont->Style();
  Bold.Include(fsBold);
  FCaptionFont->SetStyle(Bold);
  FIcon = New<TIcon>();
  FIconSize = gxisDefault;
  FIconType = gxhiQuestion;
  FRounded = false;
  FRoundRadius = 11;
  FWordWrap = true;
  // Made last, when the window's fonts, icon and settings are in place.
  FViewInfo = CreateViewInfo();
}

void TgxHintWindow::Destroy() {
  // The view info was made for this window, so it goes before the icon and the fonts.
  FreeAndNil(FViewInfo);
  FreeAndNil(FIcon);
  FreeAndNil(FCaptionFont);
  Inherited::Destroy();
}

TgxHintViewInfo* TgxHintWindow::CreateViewInfo() {
  return New<TgxHintViewInfo>(this);
}

void TgxHintWindow::LoadHintStyleData(IgxHint* AHintData) {
  SetStandardHint(AHintData->GetStandard());
  // A standard hint uses none of the data below, and the fields keep what an earlier hint left.
  if (FStandardHint) return;
  FAnimationStyle = AHintData->GetAnimate();
  FAnimationDelay = static_cast<Integer>(AHintData->GetAnimationDelay());
  FCallOutPosition = AHintData->GetCallOutPosition();
  FBorderColor = AHintData->GetBorderColor();
  FHintColor = AHintData->GetColor();
  FIconSize = AHintData->GetIconSize();
  FIconType = AHintData->GetIconType();
  FRounded = AHintData->GetRounded();
  // Square corners always mean radius 0, whatever radius the style holds.
  FRoundRadius = FRounded ? AHintData->GetRoundRadius() : 0;
  if (TIcon* Icon = AHintData->GetIcon()) {
    if (!FIcon) FIcon = New<TIcon>();
    FIcon->Assign(Icon);
  } else
    FreeAndNil(FIcon);
  if (TFont* Source = AHintData->GetFont())
    Font()->Assign(Source);
  else
    ResetFont(Font());
  if (TFont* Source = AHintData->GetCaptionFont())
    FCaptionFont->Assign(Source);
  else
    ResetFont(FCaptionFont);
}

void TgxHintWindow::CalculateController() {
  // A hinted control that supplies hint data itself wins over the controller, for the caption as
  // well as the look. With neither source the hint becomes a standard one.
  if (auto* Data = dynamic_cast<IgxHint*>(gxGetHintedControl())) {
    FCaption = Data->GetHintCaption();
    LoadHintStyleData(Data);
    return;
  }
  TgxCustomHintStyleController* Controller = gxGetHintStyleController();
  auto* Style = Controller ? dynamic_cast<IgxHint*>(Controller->HintStyle()) : nullptr;
  if (Style) {
    FCaption = Controller->HintWindow() ? Controller->HintWindow()->Caption() : String();
    LoadHintStyleData(Style);
  } else
    SetStandardHint(true);
}

void TgxHintWindow::CalculateIcon() {
  switch (FIconType) {
  case gxhiNone:
    // An icon left from an earlier hint is replaced by an empty one, so it does not show in a hint
    // without an icon.
    if (FIcon && !FIcon->Empty()) {
      FreeAndNil(FIcon);
      FIcon = New<TIcon>();
    }
    break;
  case gxhiCustom:
    // The icon copied by LoadHintStyleData is used as it is.
    break;
  case gxhiCurrentApplication: {
    // A style without an icon left none: the loaded icon needs an object to go into.
    if (!FIcon) FIcon = New<TIcon>();
    TForm* MainForm = Application ? Application->MainForm() : nullptr;
    // The main form's icon comes first; without a form or with an empty icon, the stock
    // application icon stands in.
    if (MainForm && MainForm->Icon() && !MainForm->Icon()->Empty())
      FIcon->Assign(MainForm->Icon());
    else
      FIcon->SetHandle(LoadStockIcon(gxhiApplication, FIconSize));
    break;
  }
  default:
    // Only gxhiApplication to gxhiWinLogo get here, the range LoadStockIcon needs.
    if (!FIcon) FIcon = New<TIcon>();
    FIcon->SetHandle(LoadStockIcon(FIconType, FIconSize));
    break;
  }
}

TRect TgxHintWindow::CalcHintRect(Integer AMaxWidth, const String& AHint, void* AData) {
  // Has to come first: it decides between the standard and the styled way and loads the fonts and
  // icon settings that the measuring depends on.
  CalculateController();
  if (FStandardHint) {
    // The inherited measuring works with the canvas font, so it gets the screen's hint font
    // beforehand.
    if (Screen) Canvas()->Font()->Assign(Screen->HintFont());
    return Inherited::CalcHintRect(AMaxWidth, AHint, AData);
  }
  FHint = AHint;
  // Text and icon must be in place before Calculate lays out the window.
  CalculateIcon();
  FViewInfo->Calculate(AMaxWidth);
  return FViewInfo->HintWindowRect();
}

void TgxHintWindow::ShowHint(Integer X, Integer Y, const String& ACaption, const String& AHint,
                             Integer AMaxWidth) {
  FCaption = ACaption;
  // A width of 0 means no limit of the caller's own: the screen's width is used.
  if (AMaxWidth == 0) AMaxWidth = Screen ? Screen->Width() : GetSystemMetrics(SM_CXSCREEN);
  TRect R = CalcHintRect(AMaxWidth, AHint, nullptr);
  // Keeps the calculated size and moves it to the given point: 120 by 40 at (10, 20) gives (10,
  // 20, 130, 60).
  R = Bounds(X, Y, R.Width(), R.Height());
  FAbsolutePosition = true;
  // The flag holds only while ActivateHint runs and is cleared even when that raises, so later
  // hints are not affected.
  auto Done = Finally([this] { FAbsolutePosition = false; });
  ActivateHint(R, AHint);
}

void TgxHintWindow::AdjustActivateRect(TRect& R) {
  if (FStandardHint || FCallOutPosition == gxbpNone) {
    // Without a callout the content starts at the corner; this clears an offset left by an earlier
    // callout.
    if (!FStandardHint) FViewInfo->SetContentOffset(TPoint(0, 0));
    Inherited::AdjustActivateRect(R);
  } else
    FViewInfo->AdjustHintRect(R);
  if (HasWindowRegion()) {
    // A window shaped by a region gets one more pixel each way: 100 by 40 becomes 101 by 41.
    R.Right += 1;
    R.Bottom += 1;
  }
}

bool TgxHintWindow::HasWindowRegion() {
  // Asks for the calculated callout position, so the view info must have done its layout first.
  // The size adjustment, the region and the border painting share this test and have to agree.
  return FViewInfo->CalculatedCallOutPos() != gxbpNone || FRounded;
}

void TgxHintWindow::EnableRegion() {
  CreateBalloonForm();
}

void TgxHintWindow::CreateBalloonForm() {
  if (HasWindowRegion())
    FViewInfo->SetWindowRegion();
  else
    DisableRegion();
}

void TgxHintWindow::Paint() {
  if (!FStandardHint) {
    FViewInfo->Paint(FgxCanvas);
    return;
  }
  DisableRegion();
  // With a clear brush the inherited text output does not fill the area behind the letters.
  Canvas()->Brush()->SetStyle(bsClear);
  Inherited::Paint();
}

void TgxHintWindow::WMNCPaint(TMessage& Message) {
  // Only a styled, rectangular hint draws its own border here.
  if (FStandardHint || HasWindowRegion()) {
    InheritedMessage(StaticClass(), Message);
    return;
  }
  // The window DC covers the non-client area, where the border lies. It is released on every way
  // out, also when painting raises.
  HDC DC = GetWindowDC(Handle());
  if (!DC) return;
  auto Release = Finally([&] { ReleaseDC(Handle(), DC); });
  NCPaint(DC);
  Message.Result = 0;
}

void TgxHintWindow::NCPaint(HDC ADC) {
  TgxPaintCanvas* PaintCanvas = gxPaintCanvas();
  if (!PaintCanvas) return;
  PaintCanvas->BeginPaint(ADC);
  // The canvas is obtained from gxPaintCanvas and lent to ADC only for this call; EndPaint has to
  // run even if the painting raises.
  auto Done = Finally([&] { PaintCanvas->EndPaint(); });
  FViewInfo->NCPaint(PaintCanvas);
}

void TgxHintWindow::WMShowWindow(TMessage& Message) {
  // WParam 0 means the window is being hidden. The hinted control is dropped then, so that
  // CalculateController does not take the next hint's data from it.
  if (Message.WParam == 0) gxRemoveHintedControl();
  InheritedMessage(StaticClass(), Message);
}
