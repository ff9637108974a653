/*
 * Shows a hint window for an element under the mouse and decides when it goes away. A show request
 * passes the checks for repeated calls, measures the text, lets the application's hint event
 * change or refuse it, then activates the window and starts mouse tracking and the timers. The
 * hint ends when the mouse leaves, a button is pressed, the pause runs out or the regular check
 * fails. Hiding keeps the last element in mind so that its hint does not return at once, while
 * cancelling forgets it too. The control-based helper at the end only supplies the control and its
 * bounds.
 */
#include "ui/foundation/basecontrol/gxHintHelper.h"

#include <algorithm>

#include "platform/window/WinUser.h"
#include "ui/foundation/basecontrol/gxControlsBase.h"
#include "ui/foundation/gxClasses.h"
#include "ui/foundation/gxContainerRoutines.h"
#include "ui/foundation/gxControls.h"
#include "ui/foundation/gxGeometry.h"
#include "ui/foundation/hints/gxHint.h"

namespace {

// A timer of the helper. Hiding the hint from inside a tick releases the timer that is ticking: it stops
// at once and is freed once its tick has returned, never while its handler still runs.
class THintHelperTimer : public TgxTimer {
  KX_CLASS(THintHelperTimer, TgxTimer)
 public:
  void TimeOut() override {
    // A handler that processes messages could let the timer fire again; such a nested tick is
    // dropped, so FInTick belongs to the outer one alone.
    if (FInTick) return;
    FInTick = true;
    Inherited::TimeOut();
    FInTick = false;
    // Free must be the last step, since no member exists after it.
    if (FReleasePending) Free();
  }
  // The caller must give up its pointer: the timer is freed either here or at the end of the
  // running tick.
  void Release() {
    SetEnabled(false);
    if (FInTick)
      FReleasePending = true;
    else
      Free();
  }

 private:
  bool FInTick = false;
  bool FReleasePending = false;
};

TgxTimer* NewHintHelperTimer(Cardinal AInterval, const TNotifyEvent& AOnTimer) {
  // No component owns the timer, so ReleaseHintHelperTimer is what frees it.
  auto* Timer = New<THintHelperTimer>(static_cast<TComponent*>(nullptr));
  Timer->SetEnabled(true);
  Timer->SetInterval(AInterval);
  Timer->SetOnTimer(AOnTimer);
  return Timer;
}

void ReleaseHintHelperTimer(TgxTimer*& ATimer) {
  auto* Timer = static_cast<THintHelperTimer*>(ATimer);
  // The field is cleared before the release, so it never points to a freed timer. The cast holds
  // because the timers passed here come from NewHintHelperTimer.
  ATimer = nullptr;
  if (Timer) Timer->Release();
}

// The width of the widest line of AText (lines end at CR, LF or CR LF) on ACanvas.
Integer WidestLineWidth(TCanvas* ACanvas, const String& AText) {
  Integer Result = 0;
  std::size_t Start = 0;
  // The test includes the size itself, so an empty text still gets one pass.
  while (Start <= AText.size()) {
    std::size_t End = AText.find_first_of(u"\r\n", Start);
    if (End == String::npos) End = AText.size();
    Result = std::max(Result, ACanvas->TextWidth(AText.substr(Start, End - Start)));
    // CR LF counts as one break. In "ab", CR, LF, "cd" the break is found at 2, End moves to 3 and
    // the next line starts at 4; the last line ends at 6, and Start becomes 7, which ends the
    // loop.
    if (End < AText.size() && AText[End] == u'\r' && End + 1 < AText.size() && AText[End + 1] == u'\n') ++End;
    Start = End + 1;
  }
  return Result;
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Free routines

void gxRecreateHintWindow(THintWindow*& AHintWindow, TClass AHintClass, TColor AColor) {
  FreeAndNil(AHintWindow);
  AHintWindow = NewOf<THintWindow>(AHintClass, static_cast<TComponent*>(nullptr));
  AHintWindow->SetColor(AColor);
}

void gxActivateHint(THintWindow* AHintWindow, const TRect& R, const String& AHint) {
  const HWND AppWnd = Application->Handle();
  if (AHintWindow->ParentWindow() != AppWnd) {
    // A window that already exists is hidden while its parent changes; later calls find the right
    // parent and skip this.
    if (AHintWindow->HandleAllocated()) ShowWindow(AHintWindow->Handle(), SW_HIDE);
    AHintWindow->SetParentWindow(AppWnd);
  }
  AHintWindow->ActivateHint(R, AHint);
}

// Fills AHintInfo and lets the application's event decide on the hint. Without an event it returns
// true and leaves R and the window as the caller prepared them. With one, the event may change the
// text, class, position and width, so the window may be replaced and R is measured anew. The
// caller must then show AHintInfo.HintStr rather than AHint.
bool gxProcessControlHintInfo(THintInfo& AHintInfo, THintWindow*& AHintWindow, TControl* AControl,
                              const String& AHint, TRect& R, void* AHintData, Integer AHideTimeout) {
  AHintInfo = THintInfo();
  bool Result = true;
  AHintInfo.HintControl = AControl;
  AHintInfo.HintWindowClass = AHintWindow ? AHintWindow->ClassType() : nullptr;
  AHintInfo.HintPos = R.TopLeft();
  AHintInfo.HintMaxWidth = Screen->Width();
  AHintInfo.HintColor = Application->HintColor();
  AHintInfo.ReshowTimeout = 0;
  // A timeout of zero or less selects the application's own pause.
  AHintInfo.HideTimeout = AHideTimeout > 0 ? AHideTimeout : Application->HintHidePause();
  AHintInfo.HintStr = AHint;
  AHintInfo.HintData = AHintData;
  if (AControl) {
    AHintInfo.CursorPos = AControl->ScreenToClient(GetMouseCursorPos());
    TPoint Origin;
    if (AControl->Parent()) {
      Origin = AControl->Parent()->ClientOrigin();
    } else if (auto* AWinControl = dynamic_cast<TWinControl*>(AControl);
               AWinControl && AWinControl->ParentWindow()) {
      POINT P{0, 0};
      ClientToScreen(AWinControl->ParentWindow(), &P);
      Origin = P;
    }
    const TPoint Own = AControl->ClientOrigin();
    // BoundsRect is relative to the parent, CursorPos to the control. With the parent's origin at
    // 100 and the control at 20 inside it, its own origin is 120, the shift is -20, and the left
    // edge becomes 0.
    AHintInfo.CursorRect = gxRectOffset(AControl->BoundsRect(), Origin.X - Own.X, Origin.Y - Own.Y);
  }
  if (!Application->OnShowHint) return Result;
  Application->OnShowHint(AHintInfo.HintStr, Result, AHintInfo);
  // A hint the event forbids or empties does not show.
  if (!Result || AHintInfo.HintStr.empty()) return false;
  const TClass AClass =
      AHintInfo.HintWindowClass ? AHintInfo.HintWindowClass : TApplication::HintWindowClass();
  // Also covers an event that chose another window class; a window of the right class is reused.
  if (!AHintWindow || AHintWindow->ClassType() != AClass)
    gxRecreateHintWindow(AHintWindow, AClass, AHintInfo.HintColor);
  if (AControl) AHintWindow->SetBiDiMode(AControl->BiDiMode());
  const TRect ASize =
      AHintWindow->CalcHintRect(AHintInfo.HintMaxWidth, AHintInfo.HintStr, AHintInfo.HintData);
  R = gxRectOffset(ASize, AHintInfo.HintPos);
  // The class library's own answer knows no right-to-left locale: the window's mode decides.
  if (AHintWindow->BiDiMode() == bdRightToLeft)
    R = gxRectOffsetHorz(R, -(WidestLineWidth(AHintWindow->Canvas(), AHintInfo.HintStr) + 5));
  return Result;
}

// ---------------------------------------------------------------------------------------------------
// TgxCustomHintHelper

void TgxCustomHintHelper::Destroy() {
  // Must come first: it releases the timers, whose handlers point to this object, ends the mouse
  // tracking that would call it, and still uses the window freed next.
  HideHint();
  FreeAndNil(FHintWindow);
  Inherited::Destroy();
}

void TgxCustomHintHelper::ShowHint(const TRect& ABounds, const TRect& ATextRect, const String& AText,
                                   bool AIsHintMultiLine, TObject* AHintObject, TFont* AFont) {
  if (!CanShowHint()) return;
  // FLastHintableObject survives HideHint. After a timeout FHintableObject is null and
  // UseHintHidePause gives true, so repeated calls for the same element return here and the hint
  // stays away until the text changes or the element is cancelled.
  if (FLastHintableObject && AHintObject == FLastHintableObject) {
    if (IsHintAtMousePos()) {
      // A hint that follows the mouse stays while the mouse moves over its element.
      if (FHintHideTimer && !(GetMouseCursorPos() == FLastHintMousePos))
        RestartHintHideTimer();
      else if (UseHintHidePause()) {
        return;
      }
    } else if (UseHintHidePause()) {
      // A changed text shows on the next call.
      if (AText != FLastHintText) ResetLastHintElement();
      return;
    }
  } else if (FLastHintableObject) {
    CancelHint();
  }

  if (!FHintWindow || FHintWindow->ClassType() != GetHintWindowClass())
    gxRecreateHintWindow(FHintWindow, GetHintWindowClass(), Application->HintColor());
  if (FHintWindow->HandleAllocated() && IsWindowVisible(FHintWindow->Handle())) {
    // The same text in the same place is already on screen; showing it again would only flicker.
    if (AText == FLastHintText && ATextRect == FHintTextRect) return;
    EndMouseTracking(this);
  }
  // The font has to be set before GetHintWindowRect measures the text with this window.
  if (AFont) FHintWindow->Canvas()->Font()->Assign(AFont);

  TRect R = GetHintWindowRect(ABounds, ATextRect, AText, AIsHintMultiLine);
  THintInfo AHintInfo;
  if (!gxProcessControlHintInfo(AHintInfo, FHintWindow, GetOwnerWinControl(), AText, R, AHintObject,
                                GetHintHidePause()))
    return;

  // The state is recorded only once the hint is accepted, and before the lines below, since
  // IsHintAtMousePos and UseHintHidePause ask the current element.
  FLastHintText = AText;
  FHintTextRect = ATextRect;
  FHintAreaBounds = ABounds;
  FHintableObject = AHintObject;
  FLastHintableObject = AHintObject;
  TWinControl* AHintControl = GetHintWinControl();
  if (auto* AWindowHelper = dynamic_cast<IgxHintWindowHelper*>(FHintWindow)) {
    // Turns the element's client bounds into screen coordinates; without a control they are taken
    // as screen coordinates already.
    const TPoint AOrigin = AHintControl ? AHintControl->ClientToScreen(TPoint()) : TPoint();
    AWindowHelper->SetHintAreaBounds(gxRectOffset(ABounds, AOrigin), IsHintAtMousePos());
  }
  gxActivateHint(FHintWindow, R, AHintInfo.HintStr);
  // Stored before the timers start, because the hide timer takes its interval from it.
  FHintHidePause = AHintInfo.HideTimeout;
  BeginMouseTracking(AHintControl, ABounds, this);
  StartHintCheckerTimers();
}

void TgxCustomHintHelper::HideHint() {
  ReleaseHintHelperTimer(FHintCheckerTimer);
  ReleaseHintHelperTimer(FHintHideTimer);
  EndMouseTracking(this);
  FHintableObject = nullptr;
  FHintAreaBounds = TRect();
  // The window is hidden, not freed, so the next hint can use it again.
  if (FHintWindow && FHintWindow->HandleAllocated()) ShowWindow(FHintWindow->Handle(), SW_HIDE);
  if (!UseHintHidePause()) FLastHintText.clear();
}

void TgxCustomHintHelper::CancelHint() {
  HideHint();
  ResetLastHintElement();
}

void TgxCustomHintHelper::ResetLastHintElement() {
  FLastHintableObject = nullptr;
}

void TgxCustomHintHelper::MouseLeave() {
  // Forgetting the element as well lets its hint show again when the mouse comes back.
  CancelHint();
}

bool TgxCustomHintHelper::PtInCaller(const TPoint& P) {
  // An element that cannot answer is judged by its bounds: its hint stays while the mouse is on it.
  if (IgxHintableObject* AHintable = Hintable()) return AHintable->HasHintPoint(P);
  // Empty bounds fall back to the whole control.
  const TRect R = FHintAreaBounds.IsEmpty() ? GetHintControlBounds() : FHintAreaBounds;
  return R.Contains(P);
}

void TgxCustomHintHelper::MouseDown() {
  // HideHint and not CancelHint: the element stays remembered, so its hint does not pop up again
  // right after the click.
  if (IsSuppressHintOnMouseDown()) HideHint();
}

bool TgxCustomHintHelper::CanShowHint() {
  // The checker timer asks this too, so a button press that never reaches MouseDown still ends the
  // hint.
  if (IsSuppressHintOnMouseDown() && (GetMouseKeys() & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON))) return false;
  return gxCanShowHint(GetHintWinControl());
}

void TgxCustomHintHelper::CorrectHintWindowRect(TRect& R) {
  const HWND Wnd = FHintWindow->Handle();
  RECT AWindowRect{};
  GetWindowRect(Wnd, &AWindowRect);
  POINT AClientOrigin{0, 0};
  ClientToScreen(Wnd, &AClientOrigin);
  // The distance from the window's corner to its client origin is the border thickness. A window
  // at 100 with its client area at 101 is widened by 1 + 2 = 3.
  R = gxRectInflate(R, AClientOrigin.x - AWindowRect.left + 2, AClientOrigin.y - AWindowRect.top + 2);
}

TWinControl* TgxCustomHintHelper::GetHintWinControl() {
  return GetOwnerWinControl();
}

TRect TgxCustomHintHelper::GetHintControlBounds() {
  TWinControl* AControl = GetHintWinControl();
  return AControl ? AControl->ClientRect() : TRect();
}

Integer TgxCustomHintHelper::GetHintHidePause() {
  return Application->HintHidePause();
}

TClass TgxCustomHintHelper::GetHintWindowClass() {
  return gxGetHintWindowClass();
}

TRect TgxCustomHintHelper::GetHintWindowRect(const TRect& /*ABounds*/, const TRect& ATextRect,
                                             const String& AText, bool AIsHintMultiLine) {
  // A single-line hint gets a width limit so large that ordinary text does not wrap.
  const Integer AMaxWidth = AIsHintMultiLine ? ATextRect.Width() : 32000;
  TRect R = FHintWindow->CalcHintRect(AMaxWidth, AText, nullptr);
  R.Right -= 6;
  R.Bottom -= 2;
  TWinControl* AHintControl = GetHintWinControl();
  const TPoint ATextOrigin =
      AHintControl ? AHintControl->ClientToScreen(ATextRect.TopLeft()) : ATextRect.TopLeft();
  R = gxRectOffset(R, ATextOrigin);
  // Borders are added before the rectangle is fitted to the desktop, so that the fit counts the
  // full size.
  CorrectHintWindowRect(R);
  MakeVisibleOnDesktop(R, R.TopLeft());
  // Taken off after the fit: making the rectangle smaller cannot push it off the desktop.
  R.Bottom -= 4;
  return R;
}

TWinControl* TgxCustomHintHelper::GetOwnerWinControl() {
  return nullptr;
}

bool TgxCustomHintHelper::IsHintAtMousePos() {
  IgxHintableObject* AHintable = Hintable();
  return AHintable && AHintable->IsHintAtMousePos();
}

bool TgxCustomHintHelper::IsSuppressHintOnMouseDown() {
  return true;
}

bool TgxCustomHintHelper::UseHintHidePause() {
  // With no hint showing the answer is true, which ShowHint relies on to keep a timed-out hint
  // from returning. A current element without the hintable interface gives false, so its hint gets
  // no hide timer.
  if (!FHintableObject) return true;
  IgxHintableObject* AHintable = Hintable();
  return AHintable && AHintable->UseHintHidePause();
}

void TgxCustomHintHelper::StartHintCheckerTimers() {
  // A running checker means the hint was only updated; both timers go on and the hide pause is not
  // started afresh.
  if (FHintCheckerTimer) return;
  FHintCheckerTimer = NewHintHelperTimer(100, [this](TObject*) { HintCheckerTimerHandler(); });
  if (UseHintHidePause()) {
    // ShowHint compares the mouse with this position to decide whether a hint that follows it has
    // moved.
    FLastHintMousePos = GetMouseCursorPos();
    // A negative pause becomes 0 first; converted to unsigned, -1 would be a wait of weeks.
    FHintHideTimer = NewHintHelperTimer(static_cast<Cardinal>(std::max(FHintHidePause, 0)),
                                        [this](TObject*) { HintHideTimerHandler(); });
  }
}

void TgxCustomHintHelper::RestartHintHideTimer() {
  FLastHintMousePos = GetMouseCursorPos();
  // Switching off and on starts the full interval again. The timer must exist, which ShowHint
  // checks before calling.
  FHintHideTimer->SetEnabled(false);
  FHintHideTimer->SetEnabled(true);
}

void TgxCustomHintHelper::HintCheckerTimerHandler() {
  // Cancelling releases the very timer that is ticking here, which is why its freeing waits for
  // the end of the tick.
  if (!CanShowHint()) CancelHint();
}

void TgxCustomHintHelper::HintHideTimerHandler() {
  // Only hides, so the element stays remembered and ShowHint does not bring the hint straight
  // back.
  HideHint();
}

IgxHintableObject* TgxCustomHintHelper::Hintable() const {
  // Null when there is no element or it lacks the interface. The cast reads the object, so an
  // element must stay alive until HideHint drops it.
  return dynamic_cast<IgxHintableObject*>(FHintableObject);
}

// ---------------------------------------------------------------------------------------------------
// TgxControlHintHelper

TgxControl* TgxControlHintHelper::GetHintControl() {
  return GetOwnerControl();
}

TWinControl* TgxControlHintHelper::GetHintWinControl() {
  // The control the hint is placed over; by default it is the owner control, and null is passed on
  // to callers that test for it.
  return GetHintControl();
}

TRect TgxControlHintHelper::GetHintControlBounds() {
  TgxControl* AControl = GetHintControl();
  // Uses the control's Bounds where the base helper takes ClientRect; this is the area PtInCaller
  // falls back to.
  return AControl ? AControl->Bounds() : TRect();
}

TWinControl* TgxControlHintHelper::GetOwnerWinControl() {
  return GetOwnerControl();
}
