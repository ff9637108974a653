// The minimize, restore and close buttons of a maximized MDI child on the main menu's toolbar: their
// places, states, painting and the mouse. One button at a time can be pressed, whatever the toolbar.
#include "ui/bars/kxBarFadingHelpers.h"
#include "ui/bars/kxBarPainter.h"
#include "ui/bars/kxBarToolbar.h"

namespace {

// Tracks which of the three MDI child buttons is pressed or hot, and turns the mouse on a toolbar
// into a command for the bar manager. The state is one shared record plus a pressed flag kept with
// the bar key state; Owner says which toolbar it belongs to, and a toolbar that is not the owner
// draws its buttons as normal or disabled. Mouse moves set the hot button, PressMDIButton starts a
// press, and DoLButtonUp ends it and sends the command if the mouse is still on that button. Hit
// testing, painting and invalidation share the rectangles of RectMDI, so they agree on the places.
struct TMDIButtonState {
  TkxBarMDIButton Pressed = mdibMinimize;
  TkxBarMDIButton Selected = mdibMinimize;
  bool MouseOver = false;
  // The toolbar whose button is pressed or hot.
  TkxBarControl* Owner = nullptr;
};

TMDIButtonState& MDIState() {
  static TMDIButtonState S;
  return S;
}

// The keyboard hook swallows every key while this is set.
bool& IsPressed() {
  return kxBarKeyState().IsMDIButtonPressed;
}

constexpr TkxBarMDIButton AllMDIButtons[] = {mdibMinimize, mdibRestore, mdibClose};

} // namespace

bool TkxBarControl::MDIButtonPressed() {
  return IsPressed();
}

TkxBarMDIButton TkxBarControl::PressedMDIButton() {
  return MDIState().Pressed;
}

// The answer is read from the live child window at each call, so it can change between two calls.
// When it is false, MDIButtonsOnBar may still hold, and then just the close button's place is
// used.
bool TkxBarControl::RealMDIButtonsOnBar() const {
  TkxBarManager* M = BarManager();
  if (!IsMainMenu() || !M || !M->IsMDIMaximized()) return false;
  TForm* Child = M->ActiveMDIChild();
  return Child && Child->HandleAllocated() && (GetWindowLongW(Child->Handle(), GWL_STYLE) & WS_SYSMENU);
}

Integer TkxBarControl::GetMDIAreaSize() const {
  const Integer Size = IsRealVertical() ? FMDIButtonHeight : FMDIButtonWidth;
  // The 2 is the gap before the close button: with a size of 16 the three buttons take 3 * 16 + 2
  // = 50.
  return RealMDIButtonsOnBar() ? 3 * Size + 2 : Size;
}

// Works in along and across terms as if the toolbar were horizontal, and swaps the axes of the
// finished rectangle for a vertical one.
TRect TkxBarControl::RectMDI(TkxBarMDIButton AButton) const {
  auto* Self = const_cast<TkxBarControl*>(this);
  const bool Vertical = IsRealVertical();
  const TRect C = Self->ClientRect();
  // Along and across the toolbar, as if it were horizontal.
  Integer End = Vertical ? C.Bottom : C.Right;
  const Integer Across = Vertical ? C.Width() : C.Height();
  // A docked toolbar's mark takes the end of the client area, so the buttons stop before it. A
  // floating one has its mark in the caption and loses no room here.
  if (!Floating() && Self->MarkExists()) End -= FMarkSize;
  const Integer W = FMDIButtonWidth, H = FMDIButtonHeight;
  // On a horizontal toolbar with End 200 and W 16, Start is 150: minimize begins at 150, restore
  // at 166, and close at 184 after the gap, ending at 200.
  const Integer Start = End - GetMDIAreaSize();
  Integer Left = End - W;
  if (RealMDIButtonsOnBar())
    Left = Start + static_cast<Integer>(AButton) * W + (AButton == mdibClose ? 2 : 0);
  Integer Top = (Across - H) / 2;
  // On a toolbar of rows: against the far edge when the buttons take a row of their own (the bottom of a
  // horizontal toolbar, the left of a vertical one, whose rows run leftwards), else centred in the last
  // row.
  if (GetMultiLine() && FItemLinks) {
    const std::vector<TkxBarItemLink*>& Links = FItemLinks->VisibleItems();
    TkxBarItemLink* Last = Links.empty() ? nullptr : Links.back();
    auto* C = Last ? dynamic_cast<TkxBarItemControl*>(Last->Control()) : nullptr;
    if (Self->MDIButtonsInOwnRow()) {
      Top = Vertical ? 0 : Across - H;
    } else if (C) {
      // The item is taken as centred in its row, so the row's start is worked back from it. With a
      // row of 30 and an item of 22 at Top 34, the row starts at 34 - 4 = 30, and a button of
      // height 14 goes to 30 + 8 = 38.
      const Integer T = Last->FRowHeight;
      const Integer Th = Vertical ? C->FBounds.Width() : C->FBounds.Height();
      const Integer RowStart =
          Vertical ? C->FBounds.Left + Th + (T - Th) / 2 - T : C->FBounds.Top - (T - Th) / 2;
      Top = RowStart + (T - H) / 2;
    }
  }
  TRect R{Left, Top, Left + W, Top + H};
  if (Vertical) R = TRect{R.Top, R.Left, R.Bottom, R.Right};
  return R;
}

bool TkxBarControl::MDIButtonEnabled(TkxBarMDIButton AButton, UINT AFlags) const {
  if (AButton == mdibRestore) return true;
  TkxBarManager* M = BarManager();
  TForm* Child = M ? M->ActiveMDIChild() : nullptr;
  if (!Child || !Child->HandleAllocated()) return false;
  static const UINT Commands[] = {SC_MINIMIZE, SC_RESTORE, SC_CLOSE};
  // GetMenuState gives -1 for a command the system menu does not hold, and such a button counts as
  // enabled. The table is indexed by the button, so its order must follow the enumeration.
  const UINT State = GetMenuState(GetSystemMenu(Child->Handle(), false), Commands[AButton], MF_BYCOMMAND);
  return State == static_cast<UINT>(-1) || (State & AFlags) == 0;
}

bool TkxBarControl::MDIButtonAt(const TPoint& P, TkxBarMDIButton& AButton) const {
  if (!MDIButtonsOnBar()) return false;
  for (TkxBarMDIButton B : AllMDIButtons) {
    if (!RealMDIButtonsOnBar() && B != mdibClose) continue;
    if (RectMDI(B).Contains(P) && MDIButtonEnabled(B, MF_GRAYED | MF_DISABLED)) {
      AButton = B;
      return true;
    }
  }
  return false;
}

// Unlike MDIButtonAt, this counts disabled buttons too, so the hit test does not take a disabled
// button for an empty place to drag the toolbar by.
bool TkxBarControl::MouseAboveMDIButtons(const TPoint& P) const {
  if (!MDIButtonsOnBar()) return false;
  for (TkxBarMDIButton B : AllMDIButtons)
    if ((RealMDIButtonsOnBar() || B == mdibClose) && RectMDI(B).Contains(P)) return true;
  return false;
}

// Gives 0 for normal, 1 for disabled, 2 for hot, 3 for pressed with the mouse moved away and 4 for
// pressed with the mouse on it. Disabled wins over the rest.
Integer TkxBarControl::GetMDIButtonState(TkxBarMDIButton AButton) const {
  if (!MDIButtonEnabled(AButton, MF_GRAYED | MF_DISABLED)) return 1;
  const TMDIButtonState& S = MDIState();
  if (S.Owner != this) return 0;
  const bool Hot = S.MouseOver && S.Selected == AButton;
  if (IsPressed() && S.Pressed == AButton) return Hot ? 4 : 3;
  return Hot ? 2 : 0;
}

void TkxBarControl::RepaintMDIButtons() {
  if (!HandleAllocated() || !MDIButtonsOnBar()) return;
  for (TkxBarMDIButton B : AllMDIButtons) {
    RECT R = RectMDI(B);
    InvalidateRect(Handle(), &R, false);
  }
}

void TkxBarControl::DrawMDIButtons(HDC DC) {
  TkxBarPainter* P = Painter();
  if (!P || !MDIButtonsOnBar()) return;
  for (TkxBarMDIButton B : AllMDIButtons) {
    if (!RealMDIButtonsOnBar() && B != mdibClose) continue;
    const TRect R = RectMDI(B);
    TkxBarControlMDIButtonFadingHelper* H = FMDIButtonFadingHelpers[B];
    if (!H || !H->DrawImage(DC, R)) P->BarDrawMDIButton(this, B, GetMDIButtonState(B), DC, R);
    // Taking the button out of the clip region keeps later painting in the same DC from covering
    // it.
    ExcludeClipRect(DC, R.Left, R.Top, R.Right, R.Bottom);
  }
}

void TkxBarControl::PressMDIButton(TkxBarMDIButton AButton) {
  TMDIButtonState& S = MDIState();
  // The former owner lets go first, while it is still recorded as owner, or its button would not
  // be repainted.
  if (S.Owner && S.Owner != this) S.Owner->ReleaseMDIButtons();
  S.Owner = this;
  S.Pressed = AButton;
  S.Selected = AButton;
  S.MouseOver = true;
  IsPressed() = true;
  RepaintMDIButtons();
}

bool TkxBarControl::MDIButtonPressedOrHot() const {
  const TMDIButtonState& S = MDIState();
  return S.Owner == this && (IsPressed() || S.MouseOver);
}

void TkxBarControl::ReleaseMDIButtons() {
  TMDIButtonState& S = MDIState();
  const bool Mine = S.Owner == this;
  // State held by another toolbar is left alone. With no owner at all the flags are still cleared,
  // which does no harm.
  if (!Mine && S.Owner) return;
  const bool Was = IsPressed() || S.MouseOver;
  IsPressed() = false;
  S.MouseOver = false;
  S.Owner = nullptr;
  if (Mine && Was && !FDestroying) RepaintMDIButtons();
}

void TkxBarControl::DoBarMouseMove(const TShiftState& Shift, const TPoint& P,
                                   TkxBarItemControl* AItemControl) {
  TMDIButtonState& S = MDIState();
  TkxBarMDIButton B = mdibMinimize;
  // During a press a move can only switch the pressed button between down and up. The early return
  // keeps the base class from making an item hot meanwhile.
  if (IsPressed() && S.Owner == this) {
    const bool Over = RectMDI(S.Pressed).Contains(P);
    if (Over != S.MouseOver) {
      S.MouseOver = Over;
      S.Selected = S.Pressed;
      RepaintMDIButtons();
    }
    return;
  }
  if (MDIButtonsOnBar()) {
    const bool Over = MDIButtonAt(P, B);
    const bool WasOver = S.MouseOver && S.Owner == this;
    // Read before the shared state is overwritten, since the fade-out below needs the button the
    // mouse was on.
    const TkxBarMDIButton Was = S.Selected;
    if (Over != WasOver || (Over && Was != B)) {
      S.MouseOver = Over;
      S.Selected = B;
      S.Owner = Over ? this : nullptr;
      // The button the mouse left fades out, the one it came onto fades in.
      if (WasOver && FMDIButtonFadingHelpers[Was]) FMDIButtonFadingHelpers[Was]->FadeOut();
      if (Over && FMDIButtonFadingHelpers[B]) FMDIButtonFadingHelpers[B]->FadeIn();
      RepaintMDIButtons();
    }
  }
  // With no bar control active, a mark the painter hot-tracks is hot while the mouse is on it.
  TkxBarPainter* Pt = Painter();
  if (!NotHandleMouseMove(true) && !ActiveBarControl() && MarkExists() && FMarkState != msPressed && Pt &&
      Pt->BarAllowHotTrack())
    SetMarkState(MouseOnMark(P) ? msSelected : msNone);
  TkxBarDockedControl::DoBarMouseMove(Shift, P, AItemControl);
}

void TkxBarControl::DoLButtonUp(TMessage& Message) {
  TMDIButtonState& S = MDIState();
  if (IsPressed() && S.Owner == this) {
    const TkxBarMDIButton B = S.Pressed;
    const TPoint P{Message.XPos(), Message.YPos()};
    // The hit is settled before the release, and the command comes last, when the pressed flag and
    // the capture are already gone.
    const bool Same = RectMDI(B).Contains(P);
    ReleaseMDIButtons();
    if (GetCapture() == Handle()) ReleaseCapture();
    if (Same)
      if (TkxBarManager* M = BarManager()) M->DoMDIButtonCommand(B);
    return;
  }
  TkxBarDockedControl::DoLButtonUp(Message);
}

void TkxBarControl::DoBarMouseLeave() {
  TkxBarDockedControl::DoBarMouseLeave();
  // A press outlives the mouse leaving the window, so the user can drag off the button and come
  // back.
  if (!FIsActive && !IsPressed() && MDIState().Owner == this) ReleaseMDIButtons();
}
