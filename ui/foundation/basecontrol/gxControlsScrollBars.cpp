// The main scroll bars of a control: the bar data, the group of bars, and the control's side of it
// (describing the bars, the iterative calculation of which bars are shown, placing them, keeping their
// thickness, wheel and line scrolling).
#include "ui/foundation/basecontrol/gxControlsScrollBars.h"

#include <algorithm>

#include "platform/runtime/Finally.h"
#include "platform/window/WinUser.h"
#include "ui/foundation/basecontrol/gxControlsBase.h"
#include "ui/foundation/basecontrol/gxControlsScrollBarsManager.h"
#include "ui/foundation/basecontrol/gxControlsWindowedScrollBars.h"

namespace {

// A descendant whose bars keep flipping between shown and hidden is stopped after this many passes of
// the calculation (and this many nested recalculations); the flipping bar is then shown disabled.
constexpr Integer kMaxCalculationPasses = 4;
constexpr Integer kMaxNestedUpdates = 4;

SmallInt ClampChange(Integer Value) {
  // Clamped before narrowing, so 40000 becomes 32767 instead of wrapping to a negative step, and 0
  // becomes 1 so that a step still moves the bar.
  return static_cast<SmallInt>(std::clamp(Value, 1, 32767));
}

Integer SystemWheelScrollLines() {
  // The mouse object may not exist, and then three lines a notch are assumed.
  return Mouse ? Mouse->WheelScrollLines() : 3;
}

} // namespace

Integer (*gxGetWheelScrollLinesProc)() = SystemWheelScrollLines;

// --- data -------------------------------------------------------------------------------------------

void TgxScrollBarData::Validate() {
  // The sums are done in 64 bits because FMax - FMin + 1 can overflow an Integer. With a range of
  // 0..99 a page of 99 is valid, while a page of 100 covers everything and is not. A position
  // above FMax is not rejected here.
  FIsValid = FMin <= FMax && static_cast<Int64>(FPageSize) < static_cast<Int64>(FMax) - FMin + 1 &&
             FPosition >= FMin;
}

void TgxScrollBarData::SetLargeChange(Integer Value) {
  FLargeChange = ClampChange(Value);
}

void TgxScrollBarData::SetSmallChange(Integer Value) {
  FSmallChange = ClampChange(Value);
}

// --- the group of bars ------------------------------------------------------------------------------

void TgxControlCustomScrollBars::Create(TgxControl* AOwner) {
  Inherited::Create();
  FOwner = AOwner;
  // Comes after FOwner is set, so that the virtual factories it calls can already ask for the
  // owner.
  CreateScrollBars();
}

void TgxControlCustomScrollBars::Destroy() {
  DestroyScrollBars();
  Inherited::Destroy();
}

void TgxControlCustomScrollBars::CreateScrollBars() {
  FHScrollBar = CreateScrollBar(sbHorizontal);
  FVScrollBar = CreateScrollBar(sbVertical);
  FSizeGrip = CreateSizeGrip();
}

void TgxControlCustomScrollBars::DestroyScrollBars() {
  FreeAndNil(FSizeGrip);
  FreeAndNil(FVScrollBar);
  FreeAndNil(FHScrollBar);
}

void TgxControlCustomScrollBars::ApplyData() {
  HScrollBar()->ApplyData();
  VScrollBar()->ApplyData();
}

void TgxControlCustomScrollBars::DoScroll(TObject* Sender, TScrollCode AScrollCode, Integer& AScrollPos) {
  if (auto* Bar = dynamic_cast<IgxControlScrollBar*>(Sender))
    FOwner->Scroll(Bar->GetKind(), AScrollCode, AScrollPos);
}

IgxControlScrollBar* TgxControlCustomScrollBars::GetScrollBar(TScrollBarKind AKind) {
  // The bars are stored as plain objects, so the interface is reached by a cross cast. A bar that
  // was not created gives nullptr, which callers such as IsScrollBarVisible test for.
  return dynamic_cast<IgxControlScrollBar*>(AKind == sbHorizontal ? FHScrollBar : FVScrollBar);
}

bool TgxControlCustomScrollBars::IsScrollBarVisible(TScrollBarKind AKind) {
  IgxControlScrollBar* Bar = GetScrollBar(AKind);
  if (!Bar) return false;
  // During a calculation the answer comes from the data being worked out, since ApplyData has not
  // yet carried it to the real bar. This lets a descendant see the provisional bars of the
  // previous pass.
  return FCalculating ? Bar->GetData()->Visible() : Bar->GetVisible();
}

// --- the control's bars -----------------------------------------------------------------------------

TClass TgxControl::GetMainScrollBarsClass() {
  return TgxControlWindowedScrollBars::StaticClass();
}

TClass TgxControl::GetScrollBarClass(TScrollBarKind) {
  return TgxControlScrollBar::StaticClass();
}

TClass TgxControl::GetSizeGripClass() {
  return TgxSizeGrip::StaticClass();
}

void TgxControl::CreateScrollBars() {
  // Does nothing when the group exists already, so it may be called repeatedly without registering
  // the listener twice.
  if (!NeedsScrollBars() || FMainScrollBars) return;
  FMainScrollBars = NewOf<TgxControlCustomScrollBars>(GetMainScrollBarsClass(), this);
  if (auto* Info = kxSystemInfo()) Info->AddListener(this);
}

void TgxControl::DestroyScrollBars() {
  if (!FMainScrollBars) return;
  // Unregistered before the group is freed, so that no notification arrives for a control whose
  // bars are half gone. It pairs with the AddListener of CreateScrollBars.
  if (auto* Info = kxSystemInfo()) Info->RemoveListener(this);
  FreeAndNil(FMainScrollBars);
}

void TgxControl::CheckNeedsScrollBars() {
  if (NeedsScrollBars()) {
    CreateScrollBars();
    if (HandleAllocated()) InitScrollBars();
  } else
    DestroyScrollBars();
}

void TgxControl::InitScrollBars() {
  if (FMainScrollBars && NeedsScrollBars()) FMainScrollBars->InitScrollBars();
}

void TgxControl::UpdateInternalControlsState() {
  if (FMainScrollBars && NeedsScrollBars()) FMainScrollBars->UpdateInternalControlsState();
}

void TgxControl::BringInternalControlsToFront() {
  if (FMainScrollBars) FMainScrollBars->BringInternalControlsToFront();
}

void TgxControl::SetInternalControlsBounds() {
  if (FMainScrollBars) FMainScrollBars->SetInternalControlsBounds();
}

bool TgxControl::IsInternalControl(TControl* AControl) {
  return FMainScrollBars && FMainScrollBars->IsInternalControl(AControl);
}

bool TgxControl::IsSizeGripArea(const TPoint& P) {
  return FMainScrollBars && FMainScrollBars->IsSizeGripArea(P);
}

bool TgxControl::IsScrollBarsArea(const TPoint& P) {
  return (FScrollBarsManager && FScrollBarsManager->IsScrollBarsArea(P)) || IsSizeGripArea(P);
}

IgxControlScrollBar* TgxControl::HScrollBar() {
  return FMainScrollBars ? FMainScrollBars->GetScrollBar(sbHorizontal) : nullptr;
}

IgxControlScrollBar* TgxControl::VScrollBar() {
  return FMainScrollBars ? FMainScrollBars->GetScrollBar(sbVertical) : nullptr;
}

bool TgxControl::HScrollBarVisible() {
  return FMainScrollBars && FMainScrollBars->IsScrollBarVisible(sbHorizontal);
}

bool TgxControl::VScrollBarVisible() {
  return FMainScrollBars && FMainScrollBars->IsScrollBarVisible(sbVertical);
}

TWinControl* TgxControl::SizeGrip() {
  auto* Windowed = dynamic_cast<TgxControlWindowedScrollBars*>(FMainScrollBars);
  return Windowed ? Windowed->SizeGrip() : nullptr;
}

void TgxControl::SetScrollBars(TScrollStyle Value) {
  if (FScrollBars == Value) return;
  FScrollBars = Value;
  UpdateScrollBars();
}

bool TgxControl::IsSizeGripVisible() {
  return HScrollBarVisible() && VScrollBarVisible();
}

TRect TgxControl::GetHScrollBarBounds() {
  TRect R = ClientBounds();
  // The bar lies just below the client area, not inside it: client bounds of (0, 0, 200, 100) and
  // a height of 17 give (0, 100, 200, 117). The bars must exist, as must those of the next two
  // methods.
  R.Top = R.Bottom;
  R.Bottom = R.Top + HScrollBar()->GetHeight();
  return R;
}

TRect TgxControl::GetVScrollBarBounds() {
  TRect R = ClientBounds();
  R.Left = R.Right;
  R.Right = R.Left + VScrollBar()->GetWidth();
  return R;
}

TRect TgxControl::GetSizeGripBounds() {
  TRect H = GetHScrollBarBounds(), V = GetVScrollBarBounds();
  // The grip fills the corner the two bars leave free. With a 200 by 100 client area and bars 17
  // thick it is (200, 100, 217, 117).
  return TRect(V.Left, H.Top, V.Right, H.Bottom);
}

// Stores what the control wants of one bar and derives its shown and enabled state. Only the data
// changes here; the real bar follows when ApplyData runs. Without a group of bars the call is
// ignored.
void TgxControl::SetScrollBarInfo(TScrollBarKind AScrollBarKind, Integer AMin, Integer AMax, Integer AStep,
                                  Integer APage, Integer APos, bool AAllowShow, bool AAllowHide) {
  IgxControlScrollBar* Bar = FMainScrollBars ? FMainScrollBars->GetScrollBar(AScrollBarKind) : nullptr;
  if (!Bar) return;
  TgxScrollBarData* Data = Bar->GetData();
  Data->SetMin(AMin);
  Data->SetMax(AMax);
  Data->SetSmallChange(AStep);
  Data->SetLargeChange(APage);
  Data->SetPageSize(APage);
  Data->SetPosition(APos);
  // Validity is a stored result, not computed on reading, so this must follow all the range
  // setters and precede the IsValid test below.
  Data->Validate();
  bool StyleAllows =
      FScrollBars == ssBoth || FScrollBars == (AScrollBarKind == sbHorizontal ? ssHorizontal : ssVertical);
  Data->SetAllowShow(AAllowShow && StyleAllows);
  Data->SetAllowHide(AAllowHide);
  // Permission to show is decided first, then validity. A range of 0..9 with a page of 10 is not
  // valid, so the bar is hidden if AAllowHide is set and otherwise stays on screen disabled. A bar
  // that may not be shown keeps its old enabled flag.
  if (!Data->AllowShow())
    Data->SetVisible(false);
  else if (Data->IsValid()) {
    Data->SetEnabled(true);
    Data->SetVisible(true);
  } else if (Data->AllowHide())
    Data->SetVisible(false);
  else {
    Data->SetEnabled(false);
    Data->SetVisible(true);
  }
}

void TgxControl::UpdateScrollBars() {
  if (!CanUpdateScrollBars()) return;
  // While locked, any number of requests collapse into one flag, which the last UnlockScrollBars
  // turns into a single update.
  if (FScrollBarsLockCount > 0)
    FScrollBarsUpdateNeeded = true;
  else
    DoUpdateScrollBars();
}

void TgxControl::UnlockScrollBars() {
  // An unlock without a matching lock is ignored, so the count never drops below zero here. The
  // flag is cleared before the update so that a request made during it is not lost, and
  // UpdateScrollBars asks CanUpdateScrollBars again.
  if (FScrollBarsLockCount > 0 && --FScrollBarsLockCount == 0 && FScrollBarsUpdateNeeded) {
    FScrollBarsUpdateNeeded = false;
    UpdateScrollBars();
  }
}

// Recalculates the bars and either applies them or settles a flip-flop. It may be entered again
// while it runs; the nested calls share the visibility recorded by the outermost one, which is how
// a cycle is recognised.
void TgxControl::DoUpdateScrollBars() {
  if (!FMainScrollBars) return;
  bool Outermost = !FUpdatingScrollBars;
  if (Outermost) {
    // Recorded once per chain of calls, before anything is calculated, as the state that nested
    // passes are compared with.
    FInitialHScrollBarVisible = HScrollBarVisible();
    FInitialVScrollBarVisible = VScrollBarVisible();
    FNestedScrollBarsUpdates = 0;
  }
  bool PrevUpdating = FUpdatingScrollBars;
  FUpdatingScrollBars = true;
  // The outermost call counts as 1, so the limit of 4 is passed when five calls are active at
  // once.
  ++FNestedScrollBarsUpdates;
  auto Restore = Finally([&] {
    --FNestedScrollBarsUpdates;
    // Only the outermost call clears the settled flag. Until then, further nested calls skip the
    // calculation, which would otherwise start the flipping again.
    if (Outermost) FIsInitialScrollBarsParams = false;
    FUpdatingScrollBars = PrevUpdating;
  });
  // Taken before the calculation so that the comparison at the end tells whether this call changed
  // the set of shown bars.
  bool HVisible = HScrollBarVisible(), VVisible = VScrollBarVisible();
  if (!FIsInitialScrollBarsParams) {
    CalculateScrollBarsParams();
    IgxControlScrollBar *H = HScrollBar(), *V = VScrollBar();
    // A nested pass that comes back to where the outermost one started, or a chain of nested passes
    // that does not settle, ends the flip-flop: the flipping bar stays on screen, disabled.
    FIsInitialScrollBarsParams = !Outermost && ((H->GetData()->Visible() == FInitialHScrollBarVisible &&
                                                 V->GetData()->Visible() == FInitialVScrollBarVisible) ||
                                                FNestedScrollBarsUpdates > kMaxNestedUpdates);
    if (FIsInitialScrollBarsParams)
      CheckScrollBarParams(FInitialHScrollBarVisible, FInitialVScrollBarVisible);
    else
      FMainScrollBars->ApplyData();
  }
  // A changed set of bars is passed to BoundsChanged. Only when the set is the same does this call
  // place the grip and the bars itself.
  if (HScrollBarVisible() != HVisible || VScrollBarVisible() != VVisible)
    BoundsChanged();
  else {
    FMainScrollBars->CheckSizeGripVisible(IsSizeGripVisible());
    SetInternalControlsBounds();
    if (NeedsToBringInternalControlsToFront()) BringInternalControlsToFront();
  }
}

void TgxControl::CheckScrollBarParams(bool AInitialHVisible, bool AInitialVVisible) {
  for (TScrollBarKind Kind : {sbHorizontal, sbVertical}) {
    IgxControlScrollBar* Bar = FMainScrollBars->GetScrollBar(Kind);
    // Compares the real bar, not its data, with the state at the start of the chain. A bar that
    // differs is the flipping one, and it alone is forced visible and disabled.
    if (Bar->GetVisible() == (Kind == sbHorizontal ? AInitialHVisible : AInitialVVisible)) continue;
    Bar->GetData()->SetEnabled(false);
    Bar->GetData()->SetVisible(true);
    Bar->ApplyData();
  }
}

void TgxControl::CalculateScrollBarsParams() {
  // A descendant's InitScrollBarsParameters may lead back here; a second calculation would reset
  // the data the first one is still working on.
  if (FMainScrollBars->Calculating()) return;
  FMainScrollBars->SetCalculating(true);
  auto Done = Finally([&] { FMainScrollBars->SetCalculating(false); });
  TgxScrollBarData* H = HScrollBar()->GetData();
  TgxScrollBarData* V = VScrollBar()->GetData();
  // Both bars start hidden, so that each appears only if the content needs it and not because it
  // was shown before.
  H->SetVisible(false);
  V->SetVisible(false);
  InitScrollBarsParametersCache();
  bool PrevH = false, PrevV = false;
  // Repeats until a pass leaves both visibilities as they were. Take a 200 by 100 area, content of
  // 210 by 95, bars 17 thick and a descendant that subtracts shown bars from its page. The
  // horizontal bar appears first, which leaves a height of 83, so the vertical bar is needed too,
  // and the pass after that changes nothing and ends the loop.
  for (Integer Pass = 1;; ++Pass) {
    PrevH = H->Visible();
    PrevV = V->Visible();
    InitScrollBarsParameters();
    if (H->Visible() == PrevH && V->Visible() == PrevV) break;
    if (Pass == kMaxCalculationPasses) {
      // The descendant keeps changing its mind: show the flipping bar disabled.
      for (TgxScrollBarData* Data : {H, V})
        if (Data->Visible() != (Data == H ? PrevH : PrevV)) {
          Data->SetEnabled(false);
          Data->SetVisible(true);
        }
      break;
    }
  }
  // Two pixel bars that are needed only because each takes the other's room vanish together.
  if (!(H->Visible() && H->Enabled() && H->AllowHide() && V->Visible() && V->Enabled() && V->AllowHide()))
    return;
  // Thickness is in pixels, so it can be added to a page only when both bars count in pixels too.
  if (!IsPixelScrollBar(sbHorizontal) || !IsPixelScrollBar(sbVertical)) return;
  Integer HThickness = HScrollBar()->GetHeight(), VThickness = VScrollBar()->GetWidth();
  auto CoveredWithout = [](TgxScrollBarData* Data, Integer OtherThickness) {
    // Tells whether the page would cover the whole range if the other bar gave back its room. For
    // a range of 0..199 and a page of 183, a thickness of 17 gives 200 >= 200, which is covered.
    return static_cast<Int64>(OtherThickness) + Data->PageSize() >=
           static_cast<Int64>(Data->Max()) - Data->Min() + 1;
  };
  // Both must be covered. If one bar were still needed, it would keep taking room from the other.
  if (!CoveredWithout(H, VThickness) || !CoveredWithout(V, HThickness)) return;
  auto Grow = [this](TScrollBarKind Kind, TgxScrollBarData* Data, Integer OtherThickness) {
    // Goes through SetScrollBarInfo so that validity is worked out again: the page of 183 becomes
    // 200, the range is no longer valid, and the bar is hidden because AllowHide was required
    // above.
    SetScrollBarInfo(Kind, Data->Min(), Data->Max(), Data->SmallChange(), Data->PageSize() + OtherThickness,
                     Data->Position(), Data->AllowShow(), Data->AllowHide());
  };
  Grow(sbHorizontal, H, VThickness);
  Grow(sbVertical, V, HThickness);
}

// The control's waiting size notice is handled (gxControlsBase.cpp keeps them).
void gxNCSizeNoticeHandled(const TgxControl* AControl);

void TgxControl::KXMNCSizeChanged(TMessage&) {
  // Reported before the early return, so the notice counts as handled even for a control without
  // bars.
  gxNCSizeNoticeHandled(this);
  if (!NeedsScrollBars() || !FMainScrollBars) return;
  TScrollStyle Kinds = GetSystemSizeScrollBars();
  bool Changed = false;
  // CheckSize stands to the left of the || on purpose: it has side effects to run for each bar,
  // even when the other has already reported a change.
  if (Kinds == ssHorizontal || Kinds == ssBoth) Changed = FMainScrollBars->CheckSize(sbHorizontal) || Changed;
  if (Kinds == ssVertical || Kinds == ssBoth) Changed = FMainScrollBars->CheckSize(sbVertical) || Changed;
  if (Changed) BoundsChanged();
}

// --- wheel and line scrolling -----------------------------------------------------------------------

bool TgxControl::DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) {
  if (Inherited::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
  if (!IsMouseWheelHandleNeeded()) return false;
  // One message counts for at most one notch, so a delta of 240 is taken as 120.
  Integer Delta = std::clamp(WheelDelta, -WHEEL_DELTA, WHEEL_DELTA);
  // Turning the wheel the other way drops the partial notch gathered so far, so the new direction
  // does not first have to cancel the old one.
  if (Delta == 0 || (FMouseWheelAccumulator != 0 && (Delta > 0) != (FMouseWheelAccumulator > 0)))
    FMouseWheelAccumulator = 0;
  FMouseWheelAccumulator += Delta;
  // Small deltas from fine wheels add up to a notch: 50, 50 and 50 scroll once at 150, and the
  // extra 30 is dropped. The sum is reset before scrolling, so a message handled during the scroll
  // starts from zero.
  if (std::abs(FMouseWheelAccumulator) >= WHEEL_DELTA) {
    Integer Sum = FMouseWheelAccumulator;
    FMouseWheelAccumulator = 0;
    InternalMouseWheel(Shift, Sum, MousePos);
  }
  // The message counts as handled even when the notch is still incomplete and nothing has
  // scrolled.
  return true;
}

bool TgxControl::IsMouseWheelHandleNeeded() {
  return GetMouseWheelScrollingKind() != mwskNone;
}

TgxMouseWheelScrollingKind TgxControl::GetMouseWheelScrollingKind() {
  return VScrollBarVisible() ? mwskVertical : mwskNone;
}

bool TgxControl::InternalMouseWheel(TShiftState, Integer WheelDelta, const TPoint&) {
  TgxMouseWheelScrollingKind Kind = GetMouseWheelScrollingKind();
  if (Kind == mwskNone) return false;
  Integer Lines = gxGetWheelScrollLinesProc();
  // With -1 a notch is one page command instead of a run of lines. A setting of 0 lines scrolls
  // nothing, but the wheel is still reported as handled.
  if (Lines == -1) {
    Integer Pos = VScrollBar() ? VScrollBar()->GetPosition() : 0;
    Scroll(sbVertical, WheelDelta > 0 ? scPageUp : scPageDown, Pos);
    return true;
  }
  TgxDirection Direction =
      Kind == mwskVertical ? (WheelDelta > 0 ? dirUp : dirDown) : (WheelDelta > 0 ? dirLeft : dirRight);
  for (Integer I = 0; I < Lines; ++I)
    ScrollContent(Direction);
  return true;
}

void TgxControl::ScrollContent(TgxDirection ADirection) {
  if (ADirection == dirNone) return;
  // A control that needs no bars scrolls by line only if it explicitly allows that for this
  // direction.
  if (!NeedsScrollBars() && !CanScrollLineWithoutScrollBars(ADirection)) return;
  TScrollBarKind Kind = ADirection == dirUp || ADirection == dirDown ? sbVertical : sbHorizontal;
  // The line codes serve both axes: scLineUp also means left and scLineDown also means right.
  TScrollCode Code = ADirection == dirLeft || ADirection == dirUp ? scLineUp : scLineDown;
  IgxControlScrollBar* Bar = FMainScrollBars ? FMainScrollBars->GetScrollBar(Kind) : nullptr;
  Integer Pos = Bar ? Bar->GetPosition() : 0;
  Scroll(Kind, Code, Pos);
  // Pending painting is done after each line, so a notch of several lines shows its intermediate
  // steps.
  Update();
}
