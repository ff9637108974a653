// Button-like item controls: activation with the delayed opening and closing, pressed states, split parts,
// check buttons, large and back buttons, sub items and container items.
#include "ui/bars/kxBarButtonControls.h"
#include "ui/bars/kxBarSubMenu.h"

#include "platform/forms/Menus.h"
#include "ui/bars/kxBarControls.h"
#include "ui/bars/kxBarLiveGuard.h"
#include "ui/bars/kxBarNavigation.h"
#include "ui/bars/kxBarPainter.h"
#include "ui/foundation/kxCoreGraphics.h"

namespace {

// The control waiting to open and the one waiting to close, with their thread timers.
struct TTracking {
  // A control pointer and its timer ID are set and cleared together. An ID of 0 means no timer is
  // running. The pointers do not own the controls, so each control takes itself out in Destroy.
  TkxBarButtonLikeControl* ActivationControl = nullptr;
  UINT_PTR ActivationTimerID = 0;
  TkxBarButtonLikeControl* DeActivationControl = nullptr;
  UINT_PTR DeActivationTimerID = 0;
};

// One record serves all controls, so starting a wait for one control affects whatever another one
// was waiting for. The static is built on first use.
TTracking& Tracking() {
  static TTracking T;
  return T;
}

// Cancels the pending opening whichever control it belongs to; callers that may cancel only their
// own wait compare ActivationControl first. The timer has to be killed explicitly because a
// Windows timer repeats until then.
void FinishSubMenuActivationTracking() {
  TTracking& T = Tracking();
  if (T.ActivationTimerID) KillTimer(nullptr, T.ActivationTimerID);
  T.ActivationTimerID = 0;
  T.ActivationControl = nullptr;
}

void FinishSubMenuDeActivationTracking() {
  TTracking& T = Tracking();
  if (T.DeActivationTimerID) KillTimer(nullptr, T.DeActivationTimerID);
  T.DeActivationTimerID = 0;
  T.DeActivationControl = nullptr;
}

// The record is cleared after the call, and through Tracking() alone: C is not touched again,
// since opening runs item handlers that may free it.
void ActivateSubMenu() {
  if (TkxBarButtonLikeControl* C = Tracking().ActivationControl) C->ControlActivate(true, true);
  FinishSubMenuActivationTracking();
}

// ControlInactivate normally cancels the wait itself through DoCloseUp. The call afterwards covers
// controls that ignore the request, such as a sub item whose HasSubMenu is false, where the timer
// would otherwise keep firing.
void DeActivateSubMenu() {
  if (TkxBarButtonLikeControl* C = Tracking().DeActivationControl) C->ControlInactivate(true);
  FinishSubMenuDeActivationTracking();
}

void ActivateSubMenuTimerProc(HWND, UINT, UINT_PTR, DWORD) {
  ActivateSubMenu();
}

void DeActivateSubMenuTimerProc(HWND, UINT, UINT_PTR, DWORD) {
  DeActivateSubMenu();
}

// A pending opening must be finished before this call: the stored ID is overwritten, and a timer
// whose ID is lost can no longer be killed. With a null window SetTimer ignores the ID passed in
// and returns a new one, which is why the result is kept.
void StartSubMenuActivationTracking(TkxBarButtonLikeControl* C) {
  Tracking().ActivationControl = C;
  Tracking().ActivationTimerID =
      SetTimer(nullptr, 0, static_cast<UINT>(kxBarWaitForSubMenuTime), &ActivateSubMenuTimerProc);
}

// As for opening, the previous wait must already be finished. The callback runs from the thread's
// message loop, so nothing closes while messages are not dispatched.
void StartSubMenuDeActivationTracking(TkxBarButtonLikeControl* C) {
  Tracking().DeActivationControl = C;
  Tracking().DeActivationTimerID =
      SetTimer(nullptr, 0, static_cast<UINT>(kxBarWaitForSubMenuTime), &DeActivateSubMenuTimerProc);
}

// False for a null parent as well, because dynamic_cast of null gives null. Callers rely on this
// and test FParent separately only where they need it.
bool OnToolbar(TCustomkxBarControl* P) {
  return dynamic_cast<TkxBarControl*>(P) != nullptr;
}

} // namespace

TkxBarButtonLikeControl* kxBarActivationDropDownControl() {
  return Tracking().ActivationControl;
}

TkxBarButtonLikeControl* kxBarDeActivationDropDownControl() {
  return Tracking().DeActivationControl;
}

// ---------------------------------------------------------------------------------------------------
// Button-like controls

void TkxBarButtonLikeControl::Destroy() {
  // Must come before the inherited teardown: a timer left running would call into a freed control.
  FinishSubMenuTracking();
  Inherited::Destroy();
}

// Moving from open item A to item B in a menu leaves A waiting to close and B waiting to open. If
// B's timer fires first, ControlActivate closes A at once and then opens B. Moving back to A
// instead cancels A's closing, so its menu stays up without flicker.
void TkxBarButtonLikeControl::StartSubMenuTracking(bool AActivate) {
  TTracking& T = Tracking();
  if (AActivate) {
    if (T.DeActivationControl == this) FinishSubMenuDeActivationTracking();
    // Only one control can wait to open, so a wait of any other control is dropped here. Another
    // control's pending closing is left alone.
    FinishSubMenuActivationTracking();
    StartSubMenuActivationTracking(this);
  } else {
    // Leaving before the delay has run out just forgets the opening. A closing is timed only if
    // something is really open.
    if (T.ActivationControl == this) FinishSubMenuActivationTracking();
    if (IsDroppedDown()) {
      FinishSubMenuDeActivationTracking();
      StartSubMenuDeActivationTracking(this);
    }
  }
}

// Compares the owner first, so that destroying or closing one control does not cancel the wait of
// another.
void TkxBarButtonLikeControl::FinishSubMenuTracking() {
  if (Tracking().ActivationControl == this) FinishSubMenuActivationTracking();
  if (Tracking().DeActivationControl == this) FinishSubMenuDeActivationTracking();
}

// In a menu the arrow takes the column width the menu keeps for all its items; elsewhere the
// painter's width is scaled to the current DPI. Without a painter or manager the arrow takes no
// room.
Integer TkxBarButtonLikeControl::ArrowWidth() {
  if (FParent && FParent->Kind() == bkSubMenu) return FParent->FMenuArrowWidth;
  TkxBarPainter* P = Painter();
  TkxBarManager* M = BarManager();
  return P && M ? gxGetValueCurrentDPI(P->RealButtonArrowWidth(M)) : 0;
}

bool TkxBarButtonLikeControl::CanActivate() {
  TkxBarManager* M = BarManager();
  return GetEnabled() || (M && M->IsDesigning());
}

// Sets only the bar's flag and opens nothing. Overrides call this first, because outside
// customizing ControlActivate on a toolbar returns early while FIsDowned is false.
void TkxBarButtonLikeControl::DropDown(bool) {
  if (FParent) FParent->FIsDowned = true;
}

bool TkxBarButtonLikeControl::IsFlatText() {
  TkxBarPainter* P = Painter();
  return P && P->UseTextColorForItemArrow();
}

bool TkxBarButtonLikeControl::IsTextSelected() {
  TkxBarPainter* P = Painter();
  return P && P->IsCustomSelectedTextColorExists(this);
}

// Shared end of every closing. The wait is cancelled first, so no timer is left to reopen or close
// again a control that has just closed. Overrides reset their own state before calling this,
// because the repaint at the end reads it.
void TkxBarButtonLikeControl::DoCloseUp(bool AHadSubMenu) {
  FinishSubMenuTracking();
  if (AHadSubMenu) {
    if (auto* Menu = dynamic_cast<TkxBarSubMenuControl*>(GetSubMenuControl()))
      Menu->Hide();
    else if (TCustomkxBarControl* S = GetSubMenuControl())
      S->Hide();
  }
  Repaint();
}

// Opens now or after the delay. In a menu a mouse hover passes AImmediately as false and goes
// through the timer, which comes back here with true; toolbars and customizing skip the delay.
void TkxBarButtonLikeControl::ControlActivate(bool AImmediately, bool AByMouse) {
  // The control is already open, so the only thing left to do is to drop its pending closing, for
  // instance when the mouse returns to it in time.
  if (IsDroppedDown()) {
    FinishSubMenuTracking();
    return;
  }
  // Set even if nothing opens below, so plain buttons become active too. Sub items derive
  // IsDroppedDown from this flag, so the test above has to run before it changes.
  FIsActive = true;
  if (!IsDropDown() || !CanActivate()) return;
  const bool Customizing = FParent && FParent->GetIsCustomizing();
  if (OnToolbar(FParent)) {
    // A toolbar opens a drop-down only in menu mode (or while customizing), and then at once.
    if (!Customizing && !FParent->FIsDowned) return;
    AImmediately = true;
  }
  if (AImmediately || Customizing) {
    // Another control may still be waiting to close. It is closed now, so that its drop-down and
    // the new one are not open together until its timer fires.
    if (Tracking().DeActivationControl) DeActivateSubMenu();
    DoDropDown(AByMouse);
  } else
    StartSubMenuTracking(true);
}

// Only a control in a menu waits before closing, and FIsActive stays true meanwhile, so the
// drop-down still counts as open. A missing, toolbar, customizing or dying parent, or a designing
// manager, closes at once; with a dying parent a timer would outlive the control.
void TkxBarButtonLikeControl::ControlInactivate(bool AImmediately) {
  TkxBarManager* M = BarManager();
  const bool AtOnce = !FParent || OnToolbar(FParent) || AImmediately ||
                      FParent->ComponentState().Contains(csDestroying) || FParent->GetIsCustomizing() ||
                      (M && M->IsDesigning());
  if (AtOnce) {
    FIsActive = false;
    DoCloseUp(GetSubMenuControl() != nullptr);
  } else
    StartSubMenuTracking(false);
}

void TkxBarButtonLikeControl::KeyDown(Word& Key, const TShiftState& Shift) {
  // Key is passed by reference, so the inherited handler can change it, and WantsKey tests what is
  // left of it.
  Inherited::KeyDown(Key, Shift);
  if (WantsKey(Key)) DropDown(false);
}

// In a menu Up and Down move between the items, so only Right opens a drop-down there. On a bar
// the vertical arrows are free and either one opens it.
bool TkxBarButtonLikeControl::WantsKey(Word AKey) {
  if (!IsDropDown()) return false;
  if (FParent && FParent->Kind() == bkSubMenu) return AKey == VK_RIGHT;
  return AKey == VK_UP || AKey == VK_DOWN;
}

void TkxBarButtonLikeControl::CalcDrawParams(bool AFull) {
  Inherited::CalcDrawParams(AFull);
  TkxBarButtonLikeControlDrawParams* D = ButtonLikeDrawParams();
  if (!D) return;
  // The group position and text flags are refreshed only on a full calculation; the arrow size
  // below is refreshed every time.
  if (AFull) {
    D->ButtonGroup = FViewInfo ? FViewInfo->FRealPositionInButtonGroup : bgrpNone;
    D->IsTextSelected = IsTextSelected();
    D->IsFlatText = IsFlatText();
  }
  D->ArrowSize = {ArrowWidth(), FParent ? FParent->FMenuArrowHeight : 0};
}

// Text beside the glyph adds to the width, text above or below it only sets a minimum. With a 32
// wide glyph, a 50 wide caption and unscaled margins of 3, the text needs 56: the result is 56 for
// glTop and 88 for glLeft, plus the painter's border. Without a painter the layout counts as
// glLeft.
Integer TkxBarButtonLikeControl::GetDefaultLargeWidth() {
  TkxBarPainter* P = Painter();
  Integer R = GetRotationDependentWidth(GetGlyphSize(cvsLarge));
  if (FDrawParams->ViewStructure.Contains(cpText)) {
    const Integer Text = GetCaptionWidth() + 2 * gxGetValueCurrentDPI(3);
    const TkxBarGlyphLayout L = P ? P->GetGlyphLayout(FDrawParams) : glLeft;
    R = L == glTop || L == glBottom ? std::max(R, Text) : R + Text;
  }
  return R + (P ? P->GetLargeButtonBorderWidth() : 0);
}

// The mirror case of the width: text beside the glyph sets a minimum, stacked text adds to it with
// a gap of 1. A 32 high glyph and 13 high text give 32 for glLeft and 46 for glTop, unscaled and
// before the border.
Integer TkxBarButtonLikeControl::GetLargeHeight() {
  TkxBarPainter* P = Painter();
  Integer R = GetRotationDependentHeight(GetGlyphSize(cvsLarge));
  if (FDrawParams->ViewStructure.Contains(cpText)) {
    const Integer Text = GetTextHeight();
    const TkxBarGlyphLayout L = P ? P->GetGlyphLayout(FDrawParams) : glLeft;
    R = L == glLeft || L == glRight ? std::max(R, Text) : R + Text + gxGetValueCurrentDPI(1);
  }
  return R + (P ? P->GetLargeButtonBorderHeight() : 0);
}

void TkxBarButtonLikeControl::DoPaint(const TRect& R, TkxBarPaintType) {
  if (TkxBarPainter* P = Painter()) P->DrawButtonLikeControl(ButtonLikeDrawParams(), R);
}

// ---------------------------------------------------------------------------------------------------
// Buttons

bool TkxBarButtonControl::IsCheckedStyle() const {
  TkxBarButton* B = ButtonItem();
  return B && (B->ButtonStyle() == bsChecked || B->ButtonStyle() == bsCheckedDropDown);
}

bool TkxBarButtonControl::IsDropDown() const {
  TkxBarButton* B = ButtonItem();
  return B && (B->ButtonStyle() == bsDropDown || B->ButtonStyle() == bsCheckedDropDown);
}

TkxBarButtonControlKind TkxBarButtonControl::GetKind() {
  if (!IsDropDown()) return bbckStandard;
  if (gxIsTouchModeEnabled && GetViewSize() == cvsSmall && GetPaintType() != ptMenu) return bbckDropDown;
  return bbckDropDownButton;
}

// Pressed has three sources: the mouse held over part 0 of an active bar, FPressed for unchecked
// styles, and an open drop-down when the whole button opens it. Holding the arrow of a split
// button, part 1, does not count by the first rule. Checked styles skip FPressed and show their
// state through Down.
bool TkxBarButtonControl::IsPressed() {
  const bool LeftDownOverIt =
      FParent && FParent->FIsActive && DrawSelected() && MousePressed() && FHotPartIndex == 0;
  return LeftDownOverIt || (FPressed && !IsCheckedStyle()) || (GetKind() == bbckDropDown && FDroppedDown);
}

void TkxBarButtonControl::CalcDrawParams(bool AFull) {
  Inherited::CalcDrawParams(AFull);
  // A partial calculation keeps the values of the last full one, so a state change shown by these
  // fields needs a full calculation.
  if (!AFull) return;
  TkxBarButtonLikeControlDrawParams* D = ButtonLikeDrawParams();
  TkxBarButton* B = ButtonItem();
  TkxBarPainter* P = Painter();
  D->ShortCut = GetShortCut() ? ShortCutToText(GetShortCut()) : String();
  D->IsPressed = IsPressed();
  D->Downed = B && B->Down();
  D->DrawDowned = D->IsPressed;
  D->DroppedDown = FDroppedDown;
  D->DroppedDownFlat = P && P->IsFlatItemText() && FDroppedDown;
  D->DropDownEnabled = true;
  // True for plain buttons too, since it excludes only the kind that opens as a whole.
  D->SplitDropDown = GetKind() != bbckDropDown;
  D->GrayScale = false;
  D->IsLowered = false;
}

// Part 0 is the button itself and part 1 the arrow. ControlClick and ControlUnclick depend on this
// numbering. A button that opens as a whole still has two parts.
Integer TkxBarButtonControl::GetPartCount() const {
  return IsDropDown() ? 2 : 1;
}

void TkxBarButtonControl::CalcParts() {
  Inherited::CalcParts();
  // The painter works on the parts the inherited call has just set up, and places them by the draw
  // parameters, which must be up to date by then.
  if (TkxBarPainter* P = Painter()) P->CalculateButtonParts(ButtonLikeDrawParams(), FParts, FBounds);
}

// Handles the press; the item's own click comes from ControlUnclick. The drop-down opens only with
// the mouse held down, on the arrow of a split button or anywhere on one that opens as a whole.
// Otherwise the press just repaints, which a plain button in a menu does not need.
void TkxBarButtonControl::ControlClick(bool AByMouse, Char) {
  // On a toolbar outside menu mode the click acts on release.
  if (OnToolbar(FParent) && !FParent->FIsDowned) return;
  const TkxBarButtonControlKind K = GetKind();
  const bool CanDrop =
      MousePressed() && (K == bbckDropDown || (K == bbckDropDownButton && FHotPartIndex == 1));
  if (CanDrop)
    DropDown(AByMouse);
  else if (!(FParent && FParent->Kind() == bkSubMenu && !IsDropDown()))
    Repaint();
}

void TkxBarButtonControl::ControlUnclick(bool AByMouse) {
  // A button that opens as a whole has no click of its own: the press has already done its work.
  if (GetKind() == bbckDropDown) return;
  // A release on the arrow part never clicks.
  if (AByMouse && FHotPartIndex > 0 && FHotPartIndex != 100) return;
  if (FParent && FParent->Kind() == bkSubMenu) PlaySound(psMenuCommand);
  // The drop-down closes before the item's handler runs. The inherited click stays last because
  // the control may be gone once it returns.
  ControlInactivate(true);
  Inherited::ControlUnclick(AByMouse);
}

void TkxBarButtonControl::ClickItem(TkxBarItem* AItem) {
  TkxBarButton* B = ButtonItem();
  if (B && IsCheckedStyle() && B->ActionLink() && B->ActionLink()->IsCheckedLinked())
    B->DirectClick();
  else
    AItem->Click();
}

// The order matters: the inherited call puts the bar in menu mode, without which ControlActivate
// would return on a toolbar before opening anything.
void TkxBarButtonControl::DropDown(bool AByMouse) {
  Inherited::DropDown(AByMouse);
  ControlActivate(true, AByMouse);
}

void TkxBarButtonControl::DoDropDown(bool) {
  // The drop-down menu of a button comes with the popup menus; without one nothing opens.
  if (FDroppedDown || !GetEnabled() || !IsDropDown() || !GetSubMenuControl()) return;
  FDroppedDown = true;
  Repaint();
}

void TkxBarButtonControl::DoCloseUp(bool AHadSubMenu) {
  // Cleared before the inherited call, whose repaint then draws the button as closed.
  FDroppedDown = false;
  Inherited::DoCloseUp(AHadSubMenu);
}

// While customizing, the selected look follows FPressed and not the usual tracking.
bool TkxBarButtonControl::DrawSelected() const {
  return !(FParent && FParent->GetIsCustomizing()) ? Inherited::DrawSelected() : FPressed;
}

bool TkxBarButtonControl::IsDroppedDown() {
  return FDroppedDown && GetSubMenuControl();
}

bool TkxBarButtonControl::IsFlatText() {
  return !IsTextSelected() || Inherited::IsFlatText();
}

// Applies only to painters with flat item text. An inverting painter counts the text as selected
// when the button is pressed, or down and highlighted. Failing that, any of pressed, down or
// highlighted is enough, provided the white high-contrast scheme is on with the drop-down closed,
// or the painter has its own selected text color.
bool TkxBarButtonControl::IsTextSelected() {
  TkxBarPainter* P = Painter();
  if (!P || !P->IsFlatItemText()) return false;
  TkxBarButton* B = ButtonItem();
  const bool Down = B && B->Down();
  const bool Pressed = IsPressed();
  if ((Pressed || (Down && DrawSelected())) && P->IsItemTextSelectedInverted()) return true;
  return (Pressed || Down || DrawSelected()) &&
         ((IsHighContrastWhite() && !FDroppedDown) || P->IsCustomSelectedTextColorExists(this));
}

TkxBarPaintStyle TkxBarButtonControl::PaintStyleOf() const {
  return ItemLink() ? ItemLink()->PaintStyle() : psStandard;
}

// Only psStandard on a toolbar is open to change; a style set explicitly on the link is returned
// as it is.
TkxBarPaintStyle TkxBarButtonControl::GetPaintStyle() {
  TkxBarPaintStyle S = PaintStyleOf();
  if (S == psStandard && OnToolbar(FParent)) PreparePaintStyleOnBar(S);
  return S;
}

void TkxBarButtonControl::PreparePaintStyleOnBar(TkxBarPaintStyle& AStyle) {
  if (!IconAssigned(GetViewSize())) AStyle = psCaption;
}

// For psStandard a menu shows icon and text, while a bar shows the icon alone, or the text if
// there is no icon. psCaptionInMenu gives text in a menu and the icon elsewhere; psCaptionGlyph
// gives both. The toolbar fallback is worked out here without PreparePaintStyleOnBar, so
// overriding that method changes GetPaintStyle but not this result.
TkxBarItemControlViewStructure TkxBarButtonControl::GetDefaultViewStructure() const {
  const bool Menu = GetPaintType() == ptMenu;
  TkxBarPaintStyle S = PaintStyleOf();
  if (S == psStandard && OnToolbar(FParent) && !IconAssigned(GetViewSize())) S = psCaption;
  switch (S) {
  case psStandard:
    if (Menu) return {cpIcon, cpText};
    return IconAssigned(GetViewSize()) ? TkxBarItemControlViewStructure{cpIcon}
                                       : TkxBarItemControlViewStructure{cpText};
  case psCaption:
    return {cpText};
  case psCaptionInMenu:
    return Menu ? TkxBarItemControlViewStructure{cpText} : TkxBarItemControlViewStructure{cpIcon};
  case psCaptionGlyph:
    break;
  }
  return {cpIcon, cpText};
}

TkxBarItemControlViewStructure TkxBarButtonControl::GetViewStructure() const {
  // This view level overrides the paint style: the caption goes even for psCaption.
  if (ViewLevel() == ivlSmallIcon) return {cpIcon};
  return Inherited::GetViewStructure();
}

bool TkxBarButtonControl::CanDestroyOnClick() {
  // On a toolbar, or the item closes its menu on a click (buttons do).
  return true;
}

void TkxBarButtonControl::PaintStyleChanged() {
  // A new style can change the button's width and so move its neighbors, which is why the whole
  // bar is asked to repaint.
  if (FParent) FParent->RepaintBar();
}

Integer TkxBarButtonControl::GetDefaultHeight() {
  const TRect& C = ButtonLikeDrawParams()->ContentOffset;
  return Inherited::GetDefaultHeight() + C.Top + C.Bottom;
}

// The painter may widen the size for the arrow, and only cx is used; cy is a placeholder. An
// inherited width of 50, an arrow adding 11 and offsets of 3 on each side give 67.
Integer TkxBarButtonControl::GetDefaultWidth() {
  TSize S{Inherited::GetDefaultWidth(), 0};
  if (TkxBarPainter* P = Painter()) P->InflateSizeForArrow(ButtonLikeDrawParams(), S);
  const TRect& C = ButtonLikeDrawParams()->ContentOffset;
  return S.cx + C.Left + C.Right;
}

Integer TkxBarButtonControl::GetSmallHeight() {
  Integer R = Inherited::GetSmallHeight();
  // A button with text is at least as high as the default button, which keeps captions in line
  // along a bar. An icon alone keeps its own height.
  if (FDrawParams->ViewStructure.Contains(cpText))
    R = std::max(R, GetRotationDependentHeight(FDrawParams->DefaultButtonSize));
  return R;
}

// ---------------------------------------------------------------------------------------------------
// Large buttons

TkxBarItemViewLevels TkxBarLargeButtonControl::GetPossibleViewLevels() const {
  return Inherited::GetPossibleViewLevels() + TkxBarItemViewLevels{ivlLargeIconWithText};
}

// ShowCaption decides only at the default view level outside menus. Any other level has been
// chosen for the control and is left to the plain button's rules.
TkxBarItemControlViewStructure TkxBarLargeButtonControl::GetViewStructure() const {
  if (IsInheritedBehaviour() || ViewLevel() != ivlDefault) return Inherited::GetViewStructure();
  TkxBarItem* I = Item();
  return I && I->ShowCaption() ? TkxBarItemControlViewStructure{cpIcon, cpText}
                               : TkxBarItemControlViewStructure{cpIcon};
}

TkxBarItemControlViewSize TkxBarLargeButtonControl::GetDefaultViewSize() const {
  return IsInheritedBehaviour() ? Inherited::GetDefaultViewSize() : cvsLarge;
}

Integer TkxBarLargeButtonControl::ArrowWidth() {
  TkxBarPainter* P = Painter();
  TkxBarManager* M = BarManager();
  // Large buttons have an arrow width of their own only on toolbars; in menus they share the
  // menu's arrow column like other items.
  if (OnToolbar(FParent) && P && M) return gxGetValueCurrentDPI(P->RealLargeButtonArrowWidth(M));
  return Inherited::ArrowWidth();
}

Integer TkxBarLargeButtonControl::InternalGetDefaultWidth() {
  TkxBarItem* I = Item();
  // A nonzero width set on the item wins over the measured one; 0 means measure.
  return I && I->Width() != 0 ? I->Width() : Inherited::InternalGetDefaultWidth();
}

// Without a caption there is only the glyph, so the button is not treated as rotated even on a
// vertical bar.
bool TkxBarLargeButtonControl::IsRotated() const {
  TkxBarItem* I = Item();
  return Inherited::IsRotated() && I && I->ShowCaption();
}

// ---------------------------------------------------------------------------------------------------
// The back button

void TkxBarSubMenuBackButtonControl::DoPaint(const TRect& R, TkxBarPaintType) {
  if (TkxBarPainter* P = Painter()) P->DrawBackButtonControl(ButtonLikeDrawParams(), R);
}

Integer TkxBarSubMenuBackButtonControl::GetDefaultWidth() {
  const Integer W = Inherited::GetDefaultWidth();
  return GetPaintType() == ptHorz && FParent ? W + FParent->GetIconAreaSize() : W;
}

void TkxBarSubMenuBackButtonControl::GetDefaultTextColors(bool AEnabled, bool ASelected, bool AFlat,
                                                          TColor& AColor1, TColor& AColor2) {
  TkxBarPainter* P = Painter();
  // A selected back button looks like any other button; otherwise it takes the colors the painter
  // gives to separators.
  if (ASelected || !P)
    Inherited::GetDefaultTextColors(AEnabled, ASelected, AFlat, AColor1, AColor2);
  else
    P->SeparatorControlGetTextColors(this, AEnabled, ASelected, AFlat, AColor1, AColor2);
}

void TkxBarSubMenuBackButtonControl::ControlUnclick(bool AByMouse) {
  // The level closes after the click; closing it frees this control.
  TkxBarItemControl* Opener = nullptr;
  // The opener and the hot part are read before the click, because neither FParent nor this
  // control can be relied on afterwards. From there on only locals are used.
  if (auto* Menu = dynamic_cast<TkxBarSubMenuControl*>(FParent)) Opener = Menu->ParentItemControl();
  // The inherited method does not click for a mouse release on an arrow part, so the level must
  // stay open in that case too.
  const bool OnArrow = AByMouse && FHotPartIndex > 0;
  // The click runs item handlers that can free the opener as well, so it is closed only if it is
  // still alive.
  TkxBarLiveGuard OpenerAlive(Opener);
  Inherited::ControlUnclick(AByMouse);
  if (Opener && !OnArrow && OpenerAlive.Alive()) Opener->ControlInactivate(true);
}

// ---------------------------------------------------------------------------------------------------
// Sub items

void TkxBarSubItemControl::Destroy() {
  // Makes IsDroppedDown false for the rest of the teardown, even though the menu window may still
  // be attached to the item's links.
  FIsActive = false;
  Inherited::Destroy();
}

// The window hangs on the item's links and not on this control, so it is found again however often
// the item is opened. Its presence alone does not show that this control is open; IsDroppedDown
// therefore checks FIsActive too.
TCustomkxBarControl* TkxBarSubItemControl::GetSubMenuControl() {
  TkxBarItem* I = Item();
  TkxBarItemLinks* L = I ? I->GetItemLinks() : nullptr;
  return L ? L->BarControl() : nullptr;
}

TCustomkxBarControl* TkxBarSubItemControl::GetOwnedBarControl() const {
  return const_cast<TkxBarSubItemControl*>(this)->GetSubMenuControl();
}

// An item may name its own menu class; without one the standard menu is made. Does nothing if the
// item has no links, the links already have a window, or there is no manager to create it with.
void TkxBarSubItemControl::CreateSubMenuControl() {
  TkxBarItem* I = Item();
  TkxBarItemLinks* L = I ? I->GetItemLinks() : nullptr;
  if (!L || L->BarControl()) return;
  TkxBarManager* M = BarManager();
  if (!M) return;
  auto* Sub = dynamic_cast<TCustomkxBarSubItem*>(I);
  const TClass MenuClass = Sub ? Sub->GetSubMenuControlClass() : nullptr;
  auto* Menu = MenuClass ? NewOf<TkxBarSubMenuControl>(MenuClass, static_cast<TComponent*>(M))
                         : New<TkxBarSubMenuControl>(M);
  if (FParent && FParent->HandleAllocated()) Menu->FParentWnd = FParent->Handle();
  // Both directions are set: the menu knows which links to show, and the links lead
  // GetSubMenuControl back to the menu.
  Menu->SetItemLinks(L);
  L->SetBarControl(Menu);
}

void TkxBarSubItemControl::DoCreateSubMenuControl() {
  CreateSubMenuControl();
  auto* Menu = dynamic_cast<TkxBarSubMenuControl*>(GetSubMenuControl());
  if (!Menu) return;
  // Set on every opening and not only on creation, because an existing window is reused and has to
  // point to the control that opens it now.
  Menu->FSubItem = this;
  // The menu's shadow and border join the item wherever the bar gives its items' menus shadows, docked
  // or floating, whether or not the bar casts one itself.
  if (FParent && FParent->ChildrenHaveShadows()) {
    Menu->FOwnerBounds = FParent->GetItemScreenRect(this);
    Menu->FOwnerControl = FParent;
  }
}

// In a menu or on a vertical bar the menu opens to the right, otherwise below. For an item at left
// 100, top 50, right 180, bottom 72, a horizontal bar gives (100, 72) with owner height 22. Inside
// a menu with a border of 2 it is (180, 48) with owner width 80; the border is taken off so that
// the first row lines up with the item.
void TkxBarSubItemControl::GetSubMenuControlPositionParams(TPoint& P, Integer& AOwnerWidth,
                                                           Integer& AOwnerHeight) {
  AOwnerWidth = 0;
  AOwnerHeight = 0;
  const TRect R = FParent ? FParent->GetItemScreenRect(this) : TRect{};
  if (FParent && FParent->Kind() == bkSubMenu) {
    TkxBarPainter* Pt = Painter();
    P = TPoint{R.Right, R.Top - (Pt ? Pt->SubMenuControlBorderSize() : 0)};
    AOwnerWidth = R.Width();
  } else if (FParent && FParent->IsRealVertical()) {
    P = TPoint{R.Right, R.Top};
    AOwnerWidth = R.Width();
  } else {
    P = TPoint{R.Left, R.Bottom};
    AOwnerHeight = R.Height();
  }
}

// The new level takes over the parent menu's corner and owner sizes, so it appears in the same
// place. If the parent is not a menu, the usual placement applies.
void TkxBarSubItemControl::GetSubMenuControlSingleMenuPositionParams(TPoint& P, Integer& AOwnerWidth,
                                                                     Integer& AOwnerHeight) {
  auto* ParentMenu = dynamic_cast<TkxBarSubMenuControl*>(FParent);
  if (!ParentMenu) {
    GetSubMenuControlPositionParams(P, AOwnerWidth, AOwnerHeight);
    return;
  }
  P = TPoint{ParentMenu->Left(), ParentMenu->Top()};
  AOwnerWidth = ParentMenu->FOwnerWidth;
  AOwnerHeight = ParentMenu->FOwnerHeight;
  // Comes last, after the parent's position and sizes have been read.
  ParentMenu->StoreAndReduceSize();
}

void TkxBarSubItemControl::ShowSubMenuControl() {
  auto* Menu = dynamic_cast<TkxBarSubMenuControl*>(GetSubMenuControl());
  if (!Menu) return;
  TPoint P{};
  TkxBarNavigationController* Nav = kxBarNavigationController();
  if (Nav && FParent && Nav->UseSingleMenuWindowMode(this)) {
    // The navigation controller hears of the new level before the menu is placed and shown. The
    // first level opened from a bar is still placed beside its item; only deeper ones replace
    // their parent.
    Nav->PrepareNewSingleMenuLevel(Menu->ItemLinks(), FParent->Kind());
    if (FParent->Kind() == bkSubMenu)
      GetSubMenuControlSingleMenuPositionParams(P, Menu->FOwnerWidth, Menu->FOwnerHeight);
    else
      GetSubMenuControlPositionParams(P, Menu->FOwnerWidth, Menu->FOwnerHeight);
  } else {
    GetSubMenuControlPositionParams(P, Menu->FOwnerWidth, Menu->FOwnerHeight);
  }
  Menu->SetBounds(P.X, P.Y, Menu->Width(), Menu->Height());
  // The bar learns of its child before the child appears on screen.
  if (FParent) FParent->SetChildBar(Menu);
  // On a bar the opener changes its look while open, so it is redrawn here; inside a menu this is
  // skipped.
  if (!(FParent && FParent->Kind() == bkSubMenu)) Repaint();
  Menu->SetShowAnimation(true);
  Menu->Show();
}

bool TkxBarSubItemControl::IsDroppedDown() {
  return GetSubMenuControl() && FIsActive;
}

bool TkxBarSubItemControl::CanActivate() {
  return Inherited::CanActivate();
}

void TkxBarSubItemControl::ControlActivate(bool AImmediately, bool AByMouse) {
  // Without a sub menu the request is dropped entirely, so FIsActive does not change either.
  if (HasSubMenu()) Inherited::ControlActivate(AImmediately, AByMouse);
}

void TkxBarSubItemControl::ControlInactivate(bool AImmediately) {
  if (HasSubMenu()) Inherited::ControlInactivate(AImmediately);
}

void TkxBarSubItemControl::ControlClick(bool AByMouse, Char) {
  // A second click on an open item closes it only in the standard manager style or while
  // customizing. In other styles the menu stays open.
  if (IsDroppedDown()) {
    TkxBarManager* M = BarManager();
    const bool Customizing = FParent && FParent->GetIsCustomizing();
    if (Customizing || (M && M->Style() == bmsStandard)) ControlInactivate(true);
    return;
  }
  ControlActivate(true, AByMouse);
  // After opening by keyboard the first item is selected, if the menu asks for it, so that the
  // arrow keys have a starting point. With the mouse nothing is preselected.
  if (AByMouse || !IsDroppedDown()) return;
  auto* Menu = dynamic_cast<TkxBarSubMenuControl*>(GetSubMenuControl());
  if (!Menu || !Menu->NeedsSelectFirstItemOnDropDownByKey() || !Menu->ItemLinks()) return;
  if (TkxBarItemLink* First = Menu->ItemLinks()->First())
    Menu->SetKeySelectedItem(dynamic_cast<TkxBarItemControl*>(First->Control()));
}

void TkxBarSubItemControl::DropDown(bool AByMouse) {
  Inherited::DropDown(AByMouse);
  Click(AByMouse, 0);
}

void TkxBarSubItemControl::DoDropDown(bool) {
  // The popup handler can rebuild or free the bar, and with it this control, so members are used
  // again only after the check.
  TkxBarLiveGuard Alive(this);
  // Runs before the menu window is created and shown, so a handler can still fill or change the
  // item's links.
  if (auto* Sub = dynamic_cast<TCustomkxBarSubItem*>(Item())) Sub->DoPopup();
  if (!Alive.Alive()) return;
  if (TkxBarItem* I = Item()) I->DirectClick();
  DoCreateSubMenuControl();
  ShowSubMenuControl();
}

void TkxBarSubItemControl::DoCloseUp(bool AHadSubMenu) {
  // The menu is hidden and the item repainted before the item's own close notification, which is
  // sent only if there was a menu.
  Inherited::DoCloseUp(AHadSubMenu);
  if (AHadSubMenu)
    if (auto* Sub = dynamic_cast<TCustomkxBarSubItem*>(Item())) Sub->DoCloseUp();
}

void TkxBarSubItemControl::CalcDrawParams(bool AFull) {
  Inherited::CalcDrawParams(AFull);
  if (!AFull) return;
  TkxBarButtonLikeControlDrawParams* D = ButtonLikeDrawParams();
  const bool Dropped = IsDroppedDown();
  // Looks pressed only while the menu is open and the mouse is held on one of the item's parts;
  // opened by keyboard it is drawn as dropped down but not pressed.
  D->IsPressed = Dropped && FHotPartIndex >= 0 && MousePressed();
  D->DrawDowned = Dropped;
  D->DroppedDown = Dropped;
  D->IsMenuItem = FParent && FParent->IsMainMenu();
}

bool TkxBarSubItemControl::IsFlatText() {
  TkxBarPainter* P = Painter();
  // In the white high-contrast scheme the text is flat only if the painter also uses the text
  // color for arrows, which is what the base method reports.
  if (IsHighContrastWhite() && !TkxBarButtonLikeControl::IsFlatText()) return false;
  return P && P->IsFlatItemText();
}

// Needs the highlight first. A menu item then counts as selected, except for flat text in white
// high contrast. Other items with such text count only while closed, and the remaining ones follow
// the painter's custom color.
bool TkxBarSubItemControl::IsTextSelected() {
  if (!DrawSelected()) return false;
  TkxBarPainter* P = Painter();
  const bool FlatHighContrast = IsFlatText() && IsHighContrastWhite();
  if (P && P->IsMenuItem(this)) return !FlatHighContrast;
  if (FlatHighContrast) return !IsDroppedDown();
  return Inherited::IsTextSelected();
}

// The arrow's room is added to the caption area, so that a caption is not measured over the space
// where the arrow is drawn.
Integer TkxBarSubItemControl::GetCaptionAreaWidth() {
  TSize S{Inherited::GetCaptionAreaWidth(), 0};
  if (TkxBarPainter* P = Painter()) P->InflateSizeForArrow(ButtonLikeDrawParams(), S);
  return S.cx;
}

Integer TkxBarSubItemControl::GetControlCaptionOffset() {
  TkxBarPainter* P = Painter();
  return P ? P->GetControlCaptionOffset(this) : Inherited::GetControlCaptionOffset();
}

TkxBarItemViewLevels TkxBarSubItemControl::GetPossibleViewLevels() const {
  return Inherited::GetPossibleViewLevels() + TkxBarItemViewLevels{ivlLargeIconWithText};
}

TkxBarItemControlViewStructure TkxBarSubItemControl::GetDefaultViewStructure() const {
  TkxBarItemControlViewStructure R;
  TkxBarItem* I = Item();
  if ((I && I->ShowCaption()) || GetPaintType() == ptMenu) R.Include(cpText);
  // The icon is left out only when text is shown and no icon exists, so the result is never empty:
  // with the caption hidden and no icon on a bar it is still {cpIcon}.
  if (!(R.Contains(cpText) && !IconAssigned(GetViewSize()))) R.Include(cpIcon);
  return R;
}

bool TkxBarSubItemControl::WantsDblClick() {
  TkxBarManager* M = BarManager();
  // While designing, double clicks are not claimed for expanding the menu.
  return IsExpandable() && !(M && M->IsDesigning());
}

bool TkxBarSubItemControl::WantsKey(Word AKey) {
  // Enter opens the item besides the arrow keys of the base rule, both on bars and in menus.
  return Inherited::WantsKey(AKey) || AKey == VK_RETURN;
}

// ---------------------------------------------------------------------------------------------------
// Container items

void TkxBarContainerItemControl::DoPaint(const TRect& R, TkxBarPaintType APaintType) {
  TkxBarPainter* P = Painter();
  // In a menu the glyph and text are drawn like those of an ordinary menu row, without the button
  // look used on bars.
  if (P && GetPaintType() == ptMenu)
    P->DrawGlyphAndTextInSubMenu(ButtonLikeDrawParams(), R);
  else
    Inherited::DoPaint(R, APaintType);
}

bool TkxBarContainerItemControl::DrawSelected() const {
  return !(FParent && FParent->GetIsCustomizing()) && Inherited::DrawSelected();
}

String TkxBarContainerItemControl::GetCaption() const {
  const String C = Inherited::GetCaption();
  auto* I = dynamic_cast<TCustomkxBarContainerItem*>(Item());
  // On a toolbar the caption stays plain. In a menu an item named Tools that hides when run reads
  // "(Tools)".
  const bool RealCaption = OnToolbar(FParent) || !I || !I->HideWhenRun();
  return RealCaption ? C : u"(" + C + u")";
}

bool TkxBarContainerItemControl::IsExpandable() {
  // While customizing it does not expand, and so WantsDblClick also returns false.
  return !(FParent && FParent->GetIsCustomizing());
}

// ---------------------------------------------------------------------------------------------------
// The system-menu item

namespace {

// WM_GETICON's small icon, else the big one.
constexpr WPARAM kSmallOrBigIcon = 2;

// The window's small icon, else its big one, else its class's; a window with none of its own shows the
// system's application icon, as on its caption.
HICON WindowSmallIcon(HWND AWnd) {
  // The handle belongs to the window, its class or the system, whichever step supplied it, so the
  // caller must not destroy it.
  auto Icon = reinterpret_cast<HICON>(SendMessageW(AWnd, WM_GETICON, kSmallOrBigIcon, 0));
  if (!Icon) Icon = reinterpret_cast<HICON>(GetClassLongPtrW(AWnd, GCLP_HICONSM));
  if (!Icon) Icon = reinterpret_cast<HICON>(GetClassLongPtrW(AWnd, GCLP_HICON));
  if (!Icon) Icon = LoadIconW(nullptr, IDI_APPLICATION);
  return Icon;
}

} // namespace

HWND TSystemMenuSubItemControl::ChildHandle() const {
  auto* I = dynamic_cast<TSystemMenuSubItem*>(Item());
  return I ? I->MDIChildHandle() : nullptr;
}

bool TSystemMenuSubItemControl::CanSelect() {
  return !(FParent && FParent->GetIsCustomizing()) && Inherited::CanSelect();
}

void TSystemMenuSubItemControl::DblClick() {
  // Taken before the menus close, because closing them may free this control and its item. Nothing
  // of the object is used after HideAll.
  const HWND Child = ChildHandle();
  if (FParent) FParent->HideAll(bcrCancel);
  if (!Child || !IsWindow(Child)) return;
  // The second argument asks for the command's identifier and not its position. The result is -1
  // if the menu has no default item, and then nothing is sent.
  const UINT Command = GetMenuDefaultItem(GetSystemMenu(Child, FALSE), FALSE, 0);
  if (Command != static_cast<UINT>(-1)) SendMessageW(Child, WM_SYSCOMMAND, Command, 0);
}

Integer TSystemMenuSubItemControl::GetDefaultHeight() {
  // Height and width follow the system's small icon and ignore the caption, matching the size
  // DoPaint draws at.
  return GetSystemMetrics(SM_CYSMICON);
}

Integer TSystemMenuSubItemControl::GetDefaultWidth() {
  return GetSystemMetrics(SM_CXSMICON);
}

void TSystemMenuSubItemControl::DoPaint(const TRect& R, TkxBarPaintType) {
  const HWND Child = ChildHandle();
  const HICON Icon = Child && IsWindow(Child) ? WindowSmallIcon(Child) : nullptr;
  HDC DC = Canvas()->Handle();
  RECT Back = R;
  // The background is filled even without an icon; otherwise the icon of a window that has since
  // closed would stay on screen.
  FillRect(DC, &Back, BkBrush());
  if (!Icon) return;
  const Integer W = GetSystemMetrics(SM_CXSMICON), H = GetSystemMetrics(SM_CYSMICON);
  // The icon is centered and not stretched: in a cell from 0 to 20 a 16 wide icon starts at 2.
  DrawIconEx(DC, (R.Left + R.Right - W) / 2, (R.Top + R.Bottom - H) / 2, Icon, W, H, 0, nullptr, DI_NORMAL);
}
