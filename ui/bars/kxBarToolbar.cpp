// The toolbar window and its docked-control base.
#include "ui/bars/kxBarToolbar.h"

#include "ui/bars/kxBarPainter.h"
#include "ui/editors/gxContainerPopup.h"

// ---------------------------------------------------------------------------------------------------
// The docked-control base

void TkxBarDockedControl::InitializeForDock(TkxBar* ABar) {
  FBar = ABar;
  SetItemLinks(ABar ? ABar->ItemLinks() : nullptr);
}

bool TkxBarDockedControl::NeedHideOnNCMouseClick() {
  for (TWinControl* C = Parent(); C; C = C->Parent())
    if (dynamic_cast<TgxCustomPopupWindow*>(C)) return false;
  return true;
}

Integer TkxBarDockedControl::GetCaptionButtonIndex(const TPoint&) {
  return -1;
}

bool TkxBarDockedControl::HasCaptionButtons() {
  return false;
}

void TkxBarDockedControl::CaptionButtonClick(Integer) {
  DoBeforeCaptionButtonClick();
}

void TkxBarDockedControl::UpdateCaptionButtons(const TPoint&, bool, Integer) {}

// ---------------------------------------------------------------------------------------------------
// The toolbar window

bool TkxBarControl::CanBeFocused() {
  return HandleAllocated() && IsWindowVisible(Handle()) && Enabled();
}

TkxBarDockingStyle TkxBarControl::DockingStyle() const {
  return FBar ? FBar->DockingStyle() : dsNone;
}

bool TkxBarControl::GetHorizontal() const {
  const TkxBarDockingStyle S = DockingStyle();
  return S != dsLeft && S != dsRight;
}

bool TkxBarControl::IsMainMenu() const {
  return FBar && FBar->IsMainMenu();
}

bool TkxBarControl::IsStatusBar() const {
  return FBar && FBar->IsStatusBar();
}

TColor TkxBarControl::GetCaptionBkColor() const {
  TkxBarPainter* P = Painter();
  return P ? P->BarCaptionBkColor(const_cast<TkxBarControl*>(this), false) : clInactiveCaption;
}

TColor TkxBarControl::GetCaptionColor() const {
  TkxBarPainter* P = Painter();
  return P ? P->BarCaptionColor(const_cast<TkxBarControl*>(this)) : clCaptionText;
}

void TkxBarControl::PaintCloseButton(HDC DC) {
  if (TkxBarPainter* P = Painter()) {
    const TRect C = GetCaptionRect();
    const Integer S = P->BarCaptionSize();
    P->BarDrawCloseButton(this, DC, {C.Right - S, C.Top, C.Right, C.Top + S});
  }
}

void TkxBarControl::PaintMark(HDC DC) {
  if (TkxBarPainter* P = Painter()) P->BarDrawMark(this, DC, P->BarMarkItemRect(this));
}
