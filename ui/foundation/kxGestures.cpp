/*
 * Turns the gestures Windows reports to a window into events for its controls, and such events
 * into scrolling, zooming and rotating of a client. When a gesture is announced, the hook stores
 * its start point and clears the helpers' noted controls; HandleMessage then notes the control
 * under that point. Gesture decodes the messages that follow and performs CM_GESTURE on the
 * target, while DoGesture passes a decoded event to Pan, Zoom or Rotate. These take up the client
 * that CheckGestureOptions picked, so it has to run first. Bound functions, DPI and start point
 * are shared between helpers.
 */
#include "ui/foundation/kxGestures.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "platform/registry/WinReg.h"
#include "platform/window/WinUserModule.h"
#include "ui/foundation/gxGraphics.h"
#include "ui/foundation/kxCore.h"
#include "ui/foundation/kxHooks.h"
#include "ui/foundation/kxUxTheme.h"

static_assert(sizeof(TkxGestureConfig) == sizeof(GESTURECONFIG));

const Integer kxSupportedGestureIDs[5] = {GID_PAN, GID_ZOOM, GID_ROTATE, GID_TWOFINGERTAP, GID_PRESSANDTAP};
// Indexed by TInteractiveGestureOption, so the entries must keep the order of that enumeration.
// Passing a gesture to the parent has no system flag and maps to 0.
const Integer kxTouchInteractiveGestureOptionToPanOption[igoParentPassthrough + 1] = {
    GC_PAN_WITH_SINGLE_FINGER_HORIZONTALLY, GC_PAN_WITH_SINGLE_FINGER_VERTICALLY, GC_PAN_WITH_INERTIA,
    GC_PAN_WITH_GUTTER, 0};

namespace {

using TGetGestureInfo = BOOL (*)(HGESTUREINFO, PGESTUREINFO);
using TCloseGestureInfoHandle = BOOL (*)(HGESTUREINFO);
using TSetGestureConfig = BOOL (*)(HWND, DWORD, UINT, PGESTURECONFIG, UINT);
using TPointConversion = BOOL (*)(HWND, LPPOINT);
using TIsProcessDPIAware = BOOL (*)();

// State shared by the helpers and the free functions. A null function pointer means that user32
// does not export the function or that nothing has been bound yet, so callers test before calling.
// TouchHelpers does not own its entries; a helper takes itself out in Destroy.
struct TGesturesUnit {
  bool Started = false;
  bool Finalized = false;
  TGetGestureInfo GetGestureInfo = nullptr;
  TCloseGestureInfoHandle CloseGestureInfoHandle = nullptr;
  TSetGestureConfig SetGestureConfig = nullptr;
  TPointConversion LogicalToPhysicalPoint = nullptr;
  TPointConversion PhysicalToLogicalPoint = nullptr;
  TIsProcessDPIAware IsProcessDPIAware = nullptr;
  Integer DesktopCurrentDPI = 96;
  bool NeedScalePanning = false;
  TPoint GestureStartPoint;
  std::vector<TkxGestureHelper*> TouchHelpers;
  bool Hooked = false;
};

TGesturesUnit& Unit() {
  static TGesturesUnit U;
  return U;
}

template <class F> F Bind(HMODULE AModule, const char* AName) {
  return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(AModule, AName)));
}

// The unit's state with the functions bound.
TGesturesUnit& Bound() {
  kxGesturesInitialize();
  return Unit();
}

const Integer kPanOptionIDs[] = {GC_PAN_WITH_SINGLE_FINGER_VERTICALLY, GC_PAN_WITH_SINGLE_FINGER_HORIZONTALLY,
                                 GC_PAN_WITH_GUTTER, GC_PAN_WITH_INERTIA};

Integer Sign(Integer A) {
  return (A > 0) - (A < 0);
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Mappings

TInteractiveGesture GetInteractiveGestureByGestureID(Integer AId) {
  // The default also catches IDs that are no gesture of their own, such as the begin and end of a
  // sequence. Gesture filters those two out before it asks.
  switch (AId) {
  case GID_ZOOM:
    return igZoom;
  case GID_PAN:
    return igPan;
  case GID_ROTATE:
    return igRotate;
  case GID_TWOFINGERTAP:
    return igTwoFingerTap;
  default:
    return igPressAndTap;
  }
}

TInteractiveGestureOption GetInteractiveGestureOptionByPanOptionID(Integer AId) {
  switch (AId) {
  case GC_PAN_WITH_SINGLE_FINGER_VERTICALLY:
    return igoPanSingleFingerVertical;
  case GC_PAN_WITH_SINGLE_FINGER_HORIZONTALLY:
    return igoPanSingleFingerHorizontal;
  case GC_PAN_WITH_GUTTER:
    return igoPanGutter;
  default:
    return igoPanInertia;
  }
}

TInteractiveGestureOptions GetInteractiveGestureOptionsByPanOptions(Integer APanOptions) {
  TInteractiveGestureOptions Result;
  // Bits outside the four listed flags are dropped.
  for (Integer Id : kPanOptionIDs)
    if (APanOptions & Id) Result.Include(GetInteractiveGestureOptionByPanOptionID(Id));
  return Result;
}

Integer GetPanOptionsByInteractiveGestureOptions(const TInteractiveGestureOptions& AOptions) {
  Integer Result = 0;
  for (Integer I = igoPanSingleFingerHorizontal; I <= igoPanGutter; ++I)
    if (AOptions.Contains(static_cast<TInteractiveGestureOption>(I)))
      Result |= kxTouchInteractiveGestureOptionToPanOption[I];
  return Result;
}

// ---------------------------------------------------------------------------------------------------
// The system's gesture functions

bool kxSetGestureConfig(HWND AWnd, const std::vector<TkxGestureConfig>& AConfigs) {
  TGesturesUnit& U = Bound();
  // Without the system function nothing is configured and the caller gets false.
  if (!U.SetGestureConfig) return false;
  std::vector<GESTURECONFIG> Configs;
  for (const TkxGestureConfig& C : AConfigs)
    Configs.push_back(GESTURECONFIG{C.dwID, C.dwWant, C.dwBlock});
  return U.SetGestureConfig(AWnd, 0, static_cast<UINT>(Configs.size()), Configs.data(),
                            sizeof(GESTURECONFIG));
}

bool kxLockGestures(HWND AWnd, TMessage& AMessage) {
  // The message is answered with 1 even if the configuration call fails; only the return value
  // tells the difference.
  AMessage.Result = 1;
  return kxSetGestureConfig(AWnd, {TkxGestureConfig{0, 0, 1}});
}

bool kxPhysicalToLogicalPoint(HWND AWnd, TPoint& APoint) {
  TGesturesUnit& U = Bound();
  // Without the function the point stays as it was, which lets GetTouchStartPoint and Gesture
  // ignore the result and carry on with the unconverted point.
  if (!U.PhysicalToLogicalPoint) return false;
  POINT P = APoint;
  const bool Result = U.PhysicalToLogicalPoint(AWnd, &P);
  APoint = TPoint(P);
  return Result;
}

bool kxIsProcessDPIAware() {
  TGesturesUnit& U = Bound();
  return U.IsProcessDPIAware && U.IsProcessDPIAware();
}

Integer kxReadDesktopCurrentDPI() {
  Integer Result = 0;
  HKEY Key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, u"Control Panel\\Desktop\\WindowMetrics", 0, KEY_READ, &Key) ==
      ERROR_SUCCESS) {
    // Size limits the read to the four bytes of Value; a longer registry value makes the query
    // fail, and one of another type is ignored. Both cases end in the fallback below.
    DWORD Value = 0, Type = 0, Size = sizeof Value;
    if (RegQueryValueExW(Key, u"AppliedDPI", nullptr, &Type, reinterpret_cast<LPBYTE>(&Value), &Size) ==
            ERROR_SUCCESS &&
        Type == REG_DWORD)
      Result = static_cast<Integer>(Value);
    RegCloseKey(Key);
  }
  // A value of 0 would divide the pan scaling by zero: the screen's own DPI serves then.
  return Result > 0 ? Result : gxGetCurrentDPI();
}

// The thread's call-window-procedure hook: remembers where the last gesture was announced.
void kxGesturesHookProc(Integer ACode, WPARAM /*wParam*/, LPARAM lParam, LRESULT& /*AHookResult*/) {
  if (ACode != 0) return;
  const auto* Msg = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (!Msg || Msg->message != WM_GESTURENOTIFY) return;
  const auto* Notify = reinterpret_cast<const GESTURENOTIFYSTRUCT*>(Msg->lParam);
  if (!Notify) return;
  TGesturesUnit& U = Unit();
  U.GestureStartPoint = TPoint(Notify->ptsLocation.x, Notify->ptsLocation.y);
  // The hook runs before the window procedure gets the message, so GestureNotify can set the
  // control again afterwards. Clearing it in all helpers keeps a control noted for an earlier
  // gesture from receiving one that starts in another window.
  for (TkxGestureHelper* Helper : U.TouchHelpers)
    Helper->FNotifyTouchControl = nullptr;
}

void kxGesturesInitialize() {
  TGesturesUnit& U = Unit();
  // Bound calls this on each use, so the work is done once and is not started again after
  // finalization. Functions bound before finalization stay usable.
  if (U.Started || U.Finalized) return;
  U.Started = true;
  if (HMODULE Module = GetModuleHandleW(u"user32.dll")) {
    U.GetGestureInfo = Bind<TGetGestureInfo>(Module, "GetGestureInfo");
    U.CloseGestureInfoHandle = Bind<TCloseGestureInfoHandle>(Module, "CloseGestureInfoHandle");
    U.SetGestureConfig = Bind<TSetGestureConfig>(Module, "SetGestureConfig");
    U.LogicalToPhysicalPoint = Bind<TPointConversion>(Module, "LogicalToPhysicalPoint");
    U.PhysicalToLogicalPoint = Bind<TPointConversion>(Module, "PhysicalToLogicalPoint");
    U.IsProcessDPIAware = Bind<TIsProcessDPIAware>(Module, "IsProcessDPIAware");
  }
  U.DesktopCurrentDPI = kxReadDesktopCurrentDPI();
  // Pan points are scaled only before Windows 8 and only in a process that is not DPI aware. A
  // missing IsProcessDPIAware counts as not aware.
  U.NeedScalePanning = !(IsWin8OrLater || (U.IsProcessDPIAware && U.IsProcessDPIAware()));
  if (TkxUnitsLoader* Loader = kxUnitsLoader()) Loader->AddUnit(nullptr, &kxGesturesFinalize);
}

// Empties the list without touching the helpers. A helper destroyed later finds neither itself nor
// a hook to release, and Finalized keeps one created later from setting the hook again.
void kxGesturesFinalize() {
  TGesturesUnit& U = Unit();
  if (U.Hooked) kxReleaseHook(&kxGesturesHookProc);
  U.Hooked = false;
  U.Finalized = true;
  U.TouchHelpers.clear();
}

// ---------------------------------------------------------------------------------------------------
// Gesture helper

// The hook serves the helpers only: it is in place while at least one helper lives.
void TkxGestureHelper::Create(IkxGestureOwner* AOwner) {
  FGestureOwner = AOwner;
  TGesturesUnit& U = Bound();
  U.TouchHelpers.push_back(this);
  // The flag keeps the hook single however many helpers are created.
  if (!U.Hooked && !U.Finalized) {
    U.Hooked = true;
    kxSetHook(htWndProc, &kxGesturesHookProc);
  }
}

void TkxGestureHelper::Destroy() {
  TGesturesUnit& U = Unit();
  // Helpers mostly go in the reverse order of their making: the search starts at the newest.
  auto It = std::find(U.TouchHelpers.rbegin(), U.TouchHelpers.rend(), this);
  // The base of a reverse iterator lies one element behind the one it refers to, so it is advanced
  // once before the conversion. For the newest helper, base() is end(), and the advanced one gives
  // the last element, which erase needs.
  if (It != U.TouchHelpers.rend()) U.TouchHelpers.erase(std::next(It).base());
  if (U.TouchHelpers.empty() && U.Hooked) {
    U.Hooked = false;
    kxReleaseHook(&kxGesturesHookProc);
  }
  Inherited::Destroy();
}

IkxGestureClient* TkxGestureHelper::NotifyClient() {
  // Gives null when no client was picked or the picked object is not an IkxGestureClient. The
  // queries built on it then answer false or 0.
  return dynamic_cast<IkxGestureClient*>(FGestureNotifyClient);
}

bool TkxGestureHelper::AllowGesture(TGestureID AGestureId) {
  IkxGestureClient* Client = NotifyClient();
  return Client && Client->AllowGesture(AGestureId);
}

bool TkxGestureHelper::AllowPan(TScrollBarKind AScrollKind) {
  IkxGestureClient* Client = NotifyClient();
  return Client && Client->AllowPan(AScrollKind);
}

HWND TkxGestureHelper::GetHandle() {
  return FGestureOwner->GetGestureClientHandle();
}

Integer TkxGestureHelper::GetPanOptions() {
  IkxGestureClient* Client = NotifyClient();
  return Client ? Client->GetPanOptions() : 0;
}

bool TkxGestureHelper::IsGestureTarget(HWND AWnd) {
  return FGestureOwner->IsGestureTarget(AWnd);
}

bool TkxGestureHelper::IsPanArea(const TPoint& APoint) {
  IkxGestureClient* Client = NotifyClient();
  return Client && Client->IsPanArea(APoint);
}

bool TkxGestureHelper::NeedPanningFeedback(TScrollBarKind AScrollKind) {
  // Asks the client of the running gesture, not the one picked at its announcement, so the answer
  // is false while no gesture holds a client.
  return FGestureClient && FGestureClient->NeedPanningFeedback(AScrollKind);
}

TPoint TkxGestureHelper::ScreenToClient(const TPoint& APoint) {
  return FGestureOwner->ScreenToClient(APoint);
}

TPoint TkxGestureHelper::GetTouchStartPoint() {
  // The hook stored a physical screen point. It has to become logical before the owner converts it
  // to client coordinates.
  TPoint P = Unit().GestureStartPoint;
  kxPhysicalToLogicalPoint(GetHandle(), P);
  return ScreenToClient(P);
}

bool TkxGestureHelper::HandleMessage(TMessage& Message) {
  switch (Message.Msg) {
  case WM_DESTROY:
    // A window destroyed in the middle of a pan gets no end message, so the scroll is closed here,
    // while the client can still be told. Returning false lets the message go on to its normal
    // handling.
    if (FIsPanning) EndGestureScroll();
    return false;
  case WM_GESTURE:
    return Gesture(Message);
  case WM_GESTURENOTIFY:
    GestureNotify(Message);
    return false;
  default:
    return false;
  }
}

void TkxGestureHelper::CheckGestureOptions(TInteractiveGestures& AGestures,
                                           TInteractiveGestureOptions& AOptions) {
  const TPoint Start = GetTouchStartPoint();
  // Must come before the checks below, since IsPanArea and AllowPan ask the client stored here.
  // The same client is later taken up when a pan, zoom or rotation begins.
  FGestureNotifyClient = FGestureOwner->GetGestureClient(Start);
  // Outside a pan area both single-finger directions go, while the gutter and inertia options
  // stay. Inside it, each direction is judged separately by AllowPan.
  if (AGestures.Contains(igPan) && !IsPanArea(Start)) {
    AOptions.Exclude(igoPanSingleFingerHorizontal);
    AOptions.Exclude(igoPanSingleFingerVertical);
    return;
  }
  if (AOptions.Contains(igoPanSingleFingerHorizontal) && !AllowPan(sbHorizontal))
    AOptions.Exclude(igoPanSingleFingerHorizontal);
  if (AOptions.Contains(igoPanSingleFingerVertical) && !AllowPan(sbVertical))
    AOptions.Exclude(igoPanSingleFingerVertical);
}

void TkxGestureHelper::DoGesture(const TGestureEventInfo& AEventInfo, bool& AHandled) {
  const bool Begin = AEventInfo.Flags.Contains(gfBegin), End = AEventInfo.Flags.Contains(gfEnd);
  switch (AEventInfo.GestureID) {
  case igiZoom:
    AHandled = Zoom(AEventInfo.Distance, Begin, End);
    break;
  case igiPan:
    AHandled = Pan(AEventInfo.Location, Begin, AEventInfo.Flags.Contains(gfInertia), End);
    break;
  case igiRotate:
    AHandled = Rotate(Begin, End, AEventInfo.Angle);
    break;
  // Other gestures leave AHandled as the caller set it.
  default:
    break;
  }
}

void TkxGestureHelper::CheckOverpan(TScrollBarKind AScrollKind, Integer ANewPos, Integer AMinPos,
                                    Integer AMaxPos, Integer ADeltaX, Integer ADeltaY) {
  // The limits themselves count as overpanned: in a range of 0 to 100, position 100 is reported
  // and 99 is not. Only the delta along the given scroll bar is used.
  if (NeedPanningFeedback(AScrollKind) && !(ANewPos > AMinPos && ANewPos < AMaxPos))
    DoOverpan(AScrollKind, AScrollKind == sbHorizontal ? ADeltaX : ADeltaY);
}

void TkxGestureHelper::GestureNotify(TMessage& /*Message*/) {
  TWinControl* Control = FindControl(GetHandle());
  if (!Control) return;
  const TPoint P = GetTouchStartPoint();
  const TRect R = Control->ClientRect();
  // The right and bottom edges lie outside. A point beyond the client area leaves no new control
  // noted.
  if (P.X < R.Left || P.X >= R.Right || P.Y < R.Top || P.Y >= R.Bottom) return;
  TControl* Child = Control->ControlAtPos(P, true);
  FNotifyTouchControl = Child ? Child : Control;
}

namespace {

// The control that takes the gesture: parents take it over from controls that pass it through.
TControl* GestureTarget(TControl* AControl, TInteractiveGesture AGesture) {
  while (AControl->Parent()) {
    auto* Touch = dynamic_cast<ITouchControl*>(AControl);
    // The climb ends at the first control that has no touch settings, does not pass gestures on,
    // or wants this gesture itself. A control with passthrough that wants only zoom keeps zooms,
    // but its pans go to the parent.
    if (!Touch || !Touch->Touch().InteractiveGestureOptions().Contains(igoParentPassthrough) ||
        Touch->Touch().InteractiveGestures().Contains(AGesture))
      break;
    AControl = AControl->Parent();
  }
  return AControl;
}

HWND WindowOf(TControl* AControl) {
  // A control without a window of its own is drawn in its parent's, so that handle serves the
  // coordinate conversion.
  if (auto* W = dynamic_cast<TWinControl*>(AControl)) return W->Handle();
  return AControl->Parent() ? AControl->Parent()->Handle() : nullptr;
}

} // namespace

bool TkxGestureHelper::Gesture(TMessage& Message) {
  TGesturesUnit& U = Bound();
  auto Handle = reinterpret_cast<HGESTUREINFO>(Message.LParam);
  auto Close = Finally([&] {
    if (U.CloseGestureInfoHandle) U.CloseGestureInfoHandle(Handle);
  });
  GESTUREINFO Info{};
  // GetGestureInfo checks this size and fails if it is not set beforehand.
  Info.cbSize = sizeof Info;
  if (!U.GetGestureInfo || !U.GetGestureInfo(Handle, &Info)) return true;

  TGestureEventInfo Event;
  // The event IDs follow the system's numbering shifted by igiFirst; the switch below relies on
  // both keeping the same order.
  Event.GestureID = static_cast<TGestureID>(Info.dwID) + igiFirst;
  if (Info.dwFlags & GF_BEGIN) Event.Flags.Include(gfBegin);
  if (Info.dwFlags & GF_INERTIA) Event.Flags.Include(gfInertia);
  if (Info.dwFlags & GF_END) Event.Flags.Include(gfEnd);

  Message.Result = 0;
  // The messages that open and close a gesture sequence reach no control. Their result stays 0, so
  // they fall through to DefWindowProcW.
  const bool Sequence = Event.GestureID == igiBegin || Event.GestureID == igiEnd;
  if (!Sequence && (FTouchControl || (Event.Flags.Contains(gfBegin) && FNotifyTouchControl))) {
    // The touched control is held from the begin to the end flag, so a finger that slides over a
    // neighbour does not change the receiver.
    if (Event.Flags.Contains(gfBegin)) FTouchControl = FNotifyTouchControl;
    TControl* Target =
        GestureTarget(FTouchControl, GetInteractiveGestureByGestureID(static_cast<Integer>(Info.dwID)));
    const TPoint Location(Info.ptsLocation.x, Info.ptsLocation.y);
    Event.Location = Target->ScreenToClient(Location);
    const auto Low = static_cast<std::uint32_t>(Info.ullArguments & 0xFFFFFFFFu);
    switch (Event.GestureID) {
    case igiZoom:
    case igiTwoFingerTap:
      Event.Distance = static_cast<Integer>(Low);
      break;
    case igiPan: {
      Event.Distance = static_cast<Integer>(Low);
      // The upper half of a pan's arguments packs the inertia as two signed 16-bit numbers. A
      // value of 0xFFF60014 gives X 20 and Y -10; without the signed casts Y would be 65526.
      const auto High = static_cast<std::uint32_t>(Info.ullArguments >> 32);
      Event.InertiaVector =
          TPoint(static_cast<std::int16_t>(High & 0xFFFF), static_cast<std::int16_t>(High >> 16));
      break;
    }
    case igiRotate:
      // The macro spreads 0 to 65535 over -2 pi to 2 pi radians, so an argument near 32768 means
      // almost no rotation.
      Event.Angle = GID_ROTATE_ANGLE_FROM_ARGUMENT(Info.ullArguments & 0xFFFF);
      break;
    case igiPressAndTap: {
      // The second finger comes as a signed offset from the first. With Location at (500, 300) and
      // Low 0xFFEC0032 the offset is (50, -20) and the tap lies at (550, 280), still in screen
      // coordinates.
      TPoint Tap(Location.X + static_cast<std::int16_t>(Low & 0xFFFF),
                 Location.Y + static_cast<std::int16_t>(Low >> 16));
      kxPhysicalToLogicalPoint(WindowOf(Target), Tap);
      Event.TapLocation = Target->ScreenToClient(Tap);
      break;
    }
    default:
      break;
    }
    Message.Result = Target->Perform(CM_GESTURE, 0, &Event);
    if (Event.Flags.Contains(gfEnd)) FTouchControl = nullptr;
  }
  // A control claims the gesture by returning 1. Anything else, including a gesture without a
  // control, gets the system's default handling.
  if (Message.Result != 1)
    Message.Result = DefWindowProcW(GetHandle(), Message.Msg, Message.WParam, Message.LParam);
  return true;
}

bool TkxGestureHelper::NeedFeedback() {
  return NeedPanningFeedback(sbHorizontal) || NeedPanningFeedback(sbVertical);
}

void TkxGestureHelper::BeginGestureScroll() {
  FIsPanning = true;
}

void TkxGestureHelper::EndGestureScroll() {
  FIsPanning = false;
  if (!FGestureClient) return;
  // Asked before the client is told and released, because NeedFeedback reads FGestureClient and
  // would answer false afterwards.
  const bool Feedback = NeedFeedback();
  FGestureClient->EndGestureScroll();
  if (Feedback) kxEndPanningFeedback(GetHandle(), true);
  FGestureClient = nullptr;
}

// Moving back first uses up the overpan on that axis, and only the rest scrolls. With Over 30 and
// ADelta -50, Over becomes 0 and -20 is left to scroll; with ADelta -10, Over becomes 20 and
// nothing scrolls. Movement in the same direction passes unchanged.
void TkxGestureHelper::CheckOverpanned(TScrollBarKind AKind, Integer& ADelta) {
  Integer& Over = AKind == sbHorizontal ? FOverPan.X : FOverPan.Y;
  if (Over == 0 || ADelta == 0 || Sign(Over) == Sign(ADelta) || !NeedPanningFeedback(AKind)) return;
  const Integer Taken = std::min(std::abs(Over), std::abs(ADelta));
  Over -= Sign(Over) * Taken;
  ADelta -= Sign(ADelta) * Taken;
}

void TkxGestureHelper::DoOverpan(TScrollBarKind AKind, Integer ADelta) {
  (AKind == sbHorizontal ? FOverPan.X : FOverPan.Y) += ADelta;
  // The feedback gets the total overpan since it was last reset, not the latest step.
  kxUpdatePanningFeedback(GetHandle(), FOverPan, FIsInertia);
}

bool TkxGestureHelper::Pan(const TPoint& ALocation, bool ABegin, bool AInertia, bool AEnd) {
  const TGesturesUnit& U = Bound();
  TPoint P = ALocation;
  // Brings the point from desktop to process scale: at a desktop DPI of 144 and a current DPI of
  // 96, 100 becomes 67.
  if (U.NeedScalePanning) {
    P.X = MulDiv(P.X, gxGetCurrentDPI(), U.DesktopCurrentDPI);
    P.Y = MulDiv(P.Y, gxGetCurrentDPI(), U.DesktopCurrentDPI);
  }
  FIsInertia = AInertia;
  if (ABegin) {
    // The client is fixed for the whole pan. NeedFeedback depends on it, so it is set before the
    // feedback is started.
    FGestureClient = NotifyClient();
    BeginGestureScroll();
    if (FGestureClient) {
      FGestureClient->BeginGestureScroll(P);
      if (NeedFeedback()) kxBeginPanningFeedback(GetHandle());
    }
    FOverPan = TPoint();
  } else if (FGestureClient) {
    Integer DX = P.X - FPanPoint.X, DY = P.Y - FPanPoint.Y;
    // With the overpan dropped, CheckOverpanned takes nothing from the last step and the client
    // receives it in full.
    if (AEnd) FOverPan = TPoint();
    CheckOverpanned(sbHorizontal, DX);
    CheckOverpanned(sbVertical, DY);
    FGestureClient->GestureScroll(DX, DY);
    if (AEnd) EndGestureScroll();
  }
  // The next step is measured from here, so the scaled point is stored, even when no client takes
  // part.
  FPanPoint = P;
  return true;
}

bool TkxGestureHelper::Zoom(Integer ADistance, bool ABegin, bool AEnd) {
  // Starting from the first distance makes the first step 0. Distances of 200, 230 and 220 reach
  // the client as 0, 30 and -10.
  if (ABegin) {
    FLastDistance = ADistance;
    FGestureClient = NotifyClient();
  }
  bool Handled = false;
  if (auto* Client = dynamic_cast<IkxZoomClient*>(FGestureClient))
    Client->Zoom(ADistance - FLastDistance, Handled);
  FLastDistance = ADistance;
  // The client is let go after its last step; the next zoom takes up a new one.
  if (AEnd) FGestureClient = nullptr;
  return Handled;
}

bool TkxGestureHelper::Rotate(bool ABegin, bool AEnd, double AAngle) {
  if (ABegin) FGestureClient = NotifyClient();
  bool Handled = false;
  // The angle is passed on as it came, with no difference to the previous one. A client that
  // cannot rotate leaves the gesture unhandled.
  if (auto* Client = dynamic_cast<IkxRotateClient*>(FGestureClient)) Client->Rotate(AAngle, Handled);
  if (AEnd) FGestureClient = nullptr;
  return Handled;
}
