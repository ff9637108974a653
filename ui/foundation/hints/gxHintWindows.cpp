// The base hint windows and the simple hint layout.
#include <algorithm>

#include "platform/runtime/Clock.h"
#include "platform/runtime/Finally.h"
#include "ui/foundation/gxContainerRoutines.h"
#include "ui/foundation/gxControls.h"
#include "ui/foundation/hints/gxHint.h"
#include "ui/foundation/kxCore.h"
#include "ui/skins/gxLookAndFeels.h"

// CheckExecuteAnimation indexes this table with the numeric value of a TgxHintAnimationStyle, so
// the entries must stay in the order of that enumeration. gxhaNone and gxhaAuto do not get as far
// as the lookup: none switches the animation off first, and GetAnimationStyle turns auto into a
// fade or a slide.
const DWORD AAnimationStyleMap[10] = {AW_HOR_POSITIVE, AW_HOR_NEGATIVE, AW_VER_POSITIVE, AW_VER_NEGATIVE,
                                      AW_CENTER,       AW_HIDE,         AW_ACTIVATE,     AW_BLEND,
                                      AW_ACTIVATE,     AW_ACTIVATE};

// Animations are called through this pointer. Setting it to null turns them off, because
// CheckExecuteAnimation tests it first.
TgxAnimateWindowProc gxAnimateWindowProc = &AnimateWindow;

// ---------------------------------------------------------------------------------------------------
// TgxBaseHintWindow

KX_BEGIN_MESSAGE_MAP(TgxBaseHintWindow)
KX_MESSAGE(WM_ERASEBKGND, WMEraseBkgnd)
KX_MESSAGE(CM_TEXTCHANGED, CMTextChanged)
KX_MESSAGE(WM_WINDOWPOSCHANGING, WMWindowPosChanging)
KX_END_MESSAGE_MAP(TgxBaseHintWindow)

void TgxBaseHintWindow::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  FAnimationStyle = gxhaAuto;
  FAnimationDelay = 100;
  FBorderStyle = gxhbsSingle;
  FgxCanvas = New<TgxCanvas>(Canvas());
}

void TgxBaseHintWindow::Destroy() {
  // The wrapper was built on the window's own canvas, so it goes before the inherited part that
  // provides that canvas.
  FreeAndNil(FgxCanvas);
  Inherited::Destroy();
}

void TgxBaseHintWindow::CreateParams(TCreateParams& Params) {
  Inherited::CreateParams(Params);
  if (!FStandardHint && FBorderStyle == gxhbsNone) Params.Style &= ~WS_BORDER;
  Params.ExStyle |= WS_EX_TOPMOST;
}

void TgxBaseHintWindow::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  // The requested corner selects the work area, and the hint is then pushed inside it. With an
  // area from 0 to 1920 and a width of 300, a left of 1800 becomes 1620. The lower limit is
  // applied last, so a hint wider than the area (width 2000 gives -80, then 0) keeps its left and
  // top edges in view and runs over on the right or bottom.
  const TRect Area = GetDesktopWorkArea(TPoint(ALeft, ATop));
  ALeft = std::max(std::min(ALeft, Area.Right - AWidth), Area.Left);
  ATop = std::max(std::min(ATop, Area.Bottom - AHeight), Area.Top);
  Inherited::SetBounds(ALeft, ATop, AWidth, AHeight);
}

void TgxBaseHintWindow::AdjustActivateRect(TRect& R) {
  MakeVisibleOnDesktop(R, GetMouseCursorPos());
}

void TgxBaseHintWindow::DisableRegion() {
  // The HandleAllocated test keeps this from asking for the handle of a window that has none yet.
  if (HandleAllocated()) SetWindowRegion(Handle(), nullptr, true);
}

void TgxBaseHintWindow::EnableRegion() {}

bool TgxBaseHintWindow::HasWindowRegion() {
  return false;
}

void TgxBaseHintWindow::SetHintAreaBounds(const TRect& ABounds, bool AUseMousePos) {
  FHintAreaBounds = ABounds;
  FUseMousePos = AUseMousePos;
}

void TgxBaseHintWindow::Show() {
  const bool Region = HasWindowRegion();
  // Only a hint with a region is double buffered. If such a hint was animated, it is redrawn at
  // once, frame included; otherwise an ordinary invalidation is enough.
  SetDoubleBuffered(Region);
  ShowWindow(Handle(), SW_SHOWNOACTIVATE);
  if (Region && FHasAnimation)
    RedrawWindow(Handle(), nullptr, nullptr, RDW_FRAME | RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
  else
    Invalidate();
}

void TgxBaseHintWindow::ActivateHint(TRect R, const String& AHint) {
  if (FStandardHint) {
    Inherited::ActivateHint(R, AHint);
    return;
  }
  // While this flag is set, CMTextChanged ignores the new text and WMWindowPosChanging lets the
  // window be shown. The guard clears it on leaving and stamps FLastActive only then, so
  // CheckExecuteAnimation still measures from the previous activation.
  FActivating = true;
  auto Done = Finally([this] {
    FLastActive = GetTickCount();
    FActivating = false;
  });
  SetText(AHint);
  AdjustActivateRect(R);
  SetBounds(R.Left, R.Top, R.Width(), R.Height());
  // The position is read back from the window because SetBounds may have moved it. This call puts
  // the hint on top without taking the activation.
  SetWindowPos(Handle(), HWND_TOPMOST, Left(), Top(), Width(), Height(), SWP_NOOWNERZORDER | SWP_NOACTIVATE);
  CheckExecuteAnimation(AHint);
  Show();
  // The hint area serves one activation; the next one needs a new SetHintAreaBounds.
  FHintAreaBounds = TRect();
}

TgxHintAnimationStyle TgxBaseHintWindow::GetAnimationStyle() {
  if (FAnimationStyle == gxhaNone) return gxhaNone;
  BOOL Animation = FALSE;
  // The user's system setting overrides the style: with tooltip animation off, or the query
  // failing, even an explicitly chosen style gives none.
  if (!SystemParametersInfoW(SPI_GETTOOLTIPANIMATION, 0, &Animation, 0) || !Animation) return gxhaNone;
  if (FAnimationStyle == gxhaAuto) {
    // Fade starts as FALSE, so a failed query ends in the downward slide.
    BOOL Fade = FALSE;
    SystemParametersInfoW(SPI_GETTOOLTIPFADE, 0, &Fade, 0);
    return Fade ? gxhaFadeIn : gxhaSlideDownward;
  }
  return FAnimationStyle;
}

void TgxBaseHintWindow::CheckExecuteAnimation(const String& AHint) {
  const bool Region = HasWindowRegion();
  // Hints that follow each other quickly appear without animation: 200 ms after the last
  // activation there is none, after 251 ms there may be one. Texts of 100 characters or more are
  // not animated either.
  FHasAnimation = GetTickCount() - FLastActive > 250 && AHint.size() < 100 && gxAnimateWindowProc;
  TgxHintAnimationStyle Style = FHasAnimation ? GetAnimationStyle() : gxhaNone;
  if (Style == gxhaNone) FHasAnimation = false;
  if (FHasAnimation) {
    // From Windows XP on, the region is set before the animation so that the window already has
    // its shape while it moves; on earlier systems it follows the animation.
    if (IsWinXPOrLater && Region)
      EnableRegion();
    else
      DisableRegion();
    // A hint never takes the activation, whatever its style asks of the animation.
    gxAnimateWindowProc(Handle(), static_cast<DWORD>(FAnimationDelay),
                        (AAnimationStyleMap[Style] | AW_SLIDE) & ~AW_ACTIVATE);
    if (!IsWinXPOrLater && Region) EnableRegion();
  }
  if (Region) {
    // An animated hint received its region above, so this handles only the case where nothing was
    // animated.
    if (!FHasAnimation && IsWinXPOrLater) EnableRegion();
  } else
    DisableRegion();
}

void TgxBaseHintWindow::WMEraseBkgnd(TMessage& Message) {
  if (FNeedEraseBackground || FStandardHint)
    InheritedMessage(StaticClass(), Message);
  else
    Message.Result = 1;
}

void TgxBaseHintWindow::CMTextChanged(TMessage& Message) {
  // ActivateHint sets the text before it places and shows the window, so the inherited reaction to
  // a text change is held back until then.
  if (FActivating)
    Message.Result = 0;
  else
    Inherited::CMTextChanged(Message);
}

void TgxBaseHintWindow::WMWindowPosChanging(TMessage& Message) {
  if (!FStandardHint && !FActivating) {
    // Outside ActivateHint a position change may move or size the window but not make it visible.
    if (auto* Pos = reinterpret_cast<WINDOWPOS*>(Message.LParam)) Pos->flags &= ~SWP_SHOWWINDOW;
  }
  InheritedMessage(StaticClass(), Message);
}

// ---------------------------------------------------------------------------------------------------
// TgxCustomHintWindow

void TgxCustomHintWindow::ShowHint(Integer, Integer, const String&, const String&, Integer) {}

TgxCustomLookAndFeelPainter* TgxCustomHintWindow::GetPainter() {
  TgxCustomHintStyleController* Controller = gxGetHintStyleController();
  if (Controller && Controller->UseHintControlLookAndFeel()) {
    TControl* Control = gxGetHintedControl();
    // A control may carry a look and feel itself or through its manager. With no hinted control
    // both casts give null, and the controller's painter is used, as it is when the container has
    // no look and feel.
    auto* Container = dynamic_cast<IgxLookAndFeelContainer*>(Control);
    if (!Container) {
      if (auto* Managed = dynamic_cast<IkxManagedObject*>(Control))
        Container = dynamic_cast<IgxLookAndFeelContainer*>(Managed->GetManager());
    }
    if (Container && Container->GetLookAndFeel()) return Container->GetLookAndFeel()->Painter();
  }
  if (Controller) return Controller->LookAndFeelPainter();
  // A hint without a controller (a control that supplies its own hint data) draws as the root does.
  TgxLookAndFeel* Root = RootLookAndFeel();
  return Root ? Root->Painter() : nullptr;
}

void TgxCustomHintWindow::SetStandardHint(bool Value) {
  Inherited::SetStandardHint(Value);
  if (Value) SetDoubleBuffered(false);
}

// ---------------------------------------------------------------------------------------------------
// The simple hint layout

void TkxCustomHintViewInfo::Create() {
  Inherited::Create();
  FHelper = CreateHelper();
}

void TkxCustomHintViewInfo::Destroy() {
  DestroyHelper();
  Inherited::Destroy();
}

void TkxCustomHintViewInfo::DestroyHelper() {
  FreeAndNil(FHelper);
}

void TkxCustomHintViewInfo::Calculate(TgxCanvas* ACanvas) {
  FHelper->Calculate(ACanvas);
}

void TkxCustomHintViewInfo::Paint(TgxCanvas* ACanvas) {
  FHelper->Paint(ACanvas);
}

TRect TkxCustomHintViewInfo::BoundsRect() const {
  return FHelper ? FHelper->BoundsRect() : TRect();
}

void TkxHintViewInfoHelper::Create(const String& AHint, const String& AShortCut, const TPoint& ACursorPos) {
  Inherited::Create();
  // A shortcut alone makes no hint: "Save" and " (Ctrl+S)" give "Save (Ctrl+S)", but an empty hint
  // stays empty and Calculate then returns empty bounds.
  FText = AHint.empty() ? String() : AHint + AShortCut;
  FPos = ACursorPos;
}

void TkxHintViewInfoHelper::PrepareCanvasFont(TgxCanvas* ACanvas) {
  NONCLIENTMETRICSW Metrics{};
  // Windows requires the structure size to be filled in before the call. Calculate and Paint both
  // come through here, so the text is measured and drawn in the same font.
  Metrics.cbSize = sizeof Metrics;
  if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof Metrics, &Metrics, 0))
    ACanvas->Font()->SetHandle(CreateFontIndirectW(&Metrics.lfStatusFont));
  else
    ACanvas->Font()->SetSize(8);
}

void TkxHintViewInfoHelper::SetTextColor(TgxCanvas* ACanvas) {
  ACanvas->Font()->SetColor(Screen ? Screen->HintFont()->Color() : clInfoText);
}

void TkxHintViewInfoHelper::CorrectMinSize(TSize& ASize) {
  // The margin is added on both sides, and GetTextRect takes the same margin off again. At 96 DPI
  // a text of 100 by 13 gives a hint of 106 by 19 with the text at 3, 3; change both methods
  // together.
  ASize.cx += 2 * gxGetValueCurrentDPI(3);
  ASize.cy += 2 * gxGetValueCurrentDPI(3);
}

TRect TkxHintViewInfoHelper::GetTextRect() {
  const Integer D = gxGetValueCurrentDPI(3);
  return TRect(FBoundsRect.Left + D, FBoundsRect.Top + D, FBoundsRect.Right - D, FBoundsRect.Bottom - D);
}

void TkxHintViewInfoHelper::DrawText(TgxCanvas* ACanvas, TRect R) {
  // Word breaking and the literal treatment of ampersands must match the flags in Calculate, or
  // the lines drawn would differ from those measured.
  gxDrawText(ACanvas->Canvas(), FText, R, DT_WORDBREAK | DT_NOPREFIX | DT_NOCLIP);
}

void TkxHintViewInfoHelper::Calculate(TgxCanvas* ACanvas) {
  PrepareCanvasFont(ACanvas);
  SetTextColor(ACanvas);
  if (FText.empty()) {
    FBoundsRect = TRect();
    return;
  }
  const TRect Area = GetDesktopWorkArea(GetMouseCursorPos());
  // The text may use the full width of the work area before it wraps; DT_CALCRECT then replaces
  // the right and bottom edges with the size needed.
  TRect R(0, 0, Area.Width(), 0);
  gxDrawText(ACanvas->Canvas(), FText, R, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  TSize Size(R.Width(), R.Height());
  CorrectMinSize(Size);
  FBoundsRect = TRect(0, 0, Size.cx, Size.cy);
}

void TkxHintViewInfoHelper::Paint(TgxCanvas* ACanvas) {
  PrepareCanvasFont(ACanvas);
  RECT Edge = FBoundsRect;
  ::DrawEdge(ACanvas->Handle(), &Edge, BDR_RAISEDOUTER, BF_RECT);
  SetBkMode(ACanvas->Handle(), TRANSPARENT);
  DrawText(ACanvas, GetTextRect());
}
