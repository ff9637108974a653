// The bar windows' answers to the painter: backgrounds, brushes, orientation, caption colours.
#include "ui/bars/kxBarControls.h"

#include "ui/bars/kxBarPainter.h"

void TCustomkxBarControl::FillBackground(HDC DC, const TRect& ADestRect, const TRect& ASourceRect,
                                         HBRUSH ABrush, TColor AColor) {
  FillBackgroundRect(DC, ADestRect, ASourceRect, BackgroundBitmap(), AColor, ABrush);
}

TkxBarBehaviorOptions TCustomkxBarControl::GetBehaviorOptions() const {
  if (FParentBar) return FParentBar->GetBehaviorOptions();
  return {bboAllowDetach, bboAllowSelectWindowItemsWithoutFocusing, bboExtendItemWhenAlignedToClient,
          bboCanShowPopupMenuOnMouseClick};
}

bool TCustomkxBarControl::GetIsCustomizing() const {
  TkxBarManager* M = BarManager();
  return M && M->IsCustomizing();
}

Integer TCustomkxBarControl::GetDefaultItemHeight(TkxBarItemControl* AItemControl) const {
  const Integer S = AItemControl ? AItemControl->FTextSize : 0;
  return S != 0 ? S : FTextSize;
}

TkxBarItemControl* TCustomkxBarControl::SelectedControl() const {
  return FSelectedLink ? dynamic_cast<TkxBarItemControl*>(FSelectedLink->Control()) : nullptr;
}

HBRUSH TCustomkxBarControl::GetToolbarBrush() {
  TkxBarPainter* P = Painter();
  return P ? P->BarToolbarBrush(this) : GetSysColorBrush(COLOR_BTNFACE);
}

HBRUSH TCustomkxBarControl::GetToolbarSelBrush() {
  TkxBarPainter* P = Painter();
  return P ? P->BarToolbarSelBrush(this) : GetSysColorBrush(COLOR_HIGHLIGHT);
}

HBRUSH TCustomkxBarControl::GetToolbarDownedBrush() {
  TkxBarPainter* P = Painter();
  return P ? P->BarToolbarDownedBrush(this) : kxBarPatternBrush();
}

HBRUSH TCustomkxBarControl::GetToolbarDownedSelBrush() {
  TkxBarPainter* P = Painter();
  return P ? P->BarToolbarDownedSelBrush(this) : GetSysColorBrush(COLOR_BTNFACE);
}

HBRUSH TCustomkxBarControl::GetBarControlOwnerBrush() {
  TkxBarPainter* P = Painter();
  TkxBarManager* M = BarManager();
  return P && M ? P->BarControlOwnerBrush(M) : GetSysColorBrush(COLOR_BTNFACE);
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

HBRUSH TkxBarSubMenuControl::GetToolbarItemsBrush() {
  TkxBarPainter* P = Painter();
  return P ? P->SubMenuControlToolbarItemsBrush(this) : GetSysColorBrush(COLOR_BTNFACE);
}
