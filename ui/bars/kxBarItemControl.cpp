// The item control's answers to the painter: its enabled state, paint type, background brush and text
// colours.
#include "ui/bars/kxBarItemControl.h"

#include "ui/bars/kxBarControls.h"
#include "ui/bars/kxBarPainter.h"

void TkxBarItemControl::Create(TkxBarItemLink* AItemLink) {
  Inherited::Create(AItemLink);
  FDrawParams = NewOf<TkxBarItemControlDrawParams>(GetDrawParamsClass(), this);
}

void TkxBarItemControl::Destroy() {
  if (FBkBrush) DeleteObject(FBkBrush);
  FBkBrush = nullptr;
  FreeAndNil(FDrawParams);
  FParent = nullptr;
  Inherited::Destroy();
}

TkxBarItem* TkxBarItemControl::Item() const {
  return ItemLink() ? ItemLink()->Item() : nullptr;
}

bool TkxBarItemControl::GetEnabled() const {
  TkxBarItem* I = Item();
  return (!I || I->Enabled()) && (!FParent || FParent->Enabled());
}

TkxBarPaintType TkxBarItemControl::GetPaintType() const {
  if (!FParent) return ptHorz;
  if (FParent->Kind() == bkSubMenu) return ptMenu;
  return FParent->GetHorizontal() ? ptHorz : ptVert;
}

HBRUSH TkxBarItemControl::BkBrush() const {
  if (FBkBrush) return FBkBrush;
  return FParent && FParent->FBkBrush ? FParent->FBkBrush : GetSysColorBrush(COLOR_BTNFACE);
}

Integer TkxBarItemControl::GetTextAreaOffset() const {
  TkxBarPainter* P = FParent ? FParent->Painter() : nullptr;
  return P ? P->TextAreaOffset(const_cast<TkxBarItemControl*>(this)) : 0;
}

void TkxBarItemControl::GetTextColors(bool AEnabled, bool ASelected, bool AFlat, TColor& AColor1,
                                      TColor& AColor2) {
  if (TkxBarPainter* P = FParent ? FParent->Painter() : nullptr) {
    P->GetDefaultTextColors(this, AEnabled, ASelected, AFlat, AColor1, AColor2);
    return;
  }
  AColor1 = AColor2 = AEnabled ? clBtnText : clGrayText;
}

TSize TkxBarItemControl::GetGlyphSize(TkxBarItemControlViewSize AViewSize) const {
  const Integer S = AViewSize == cvsLarge ? 32 : 16;
  return {gxGetValueCurrentDPI(S), gxGetValueCurrentDPI(S)};
}

bool TkxBarItemControl::GetCurrentImage(TkxBarItemControlViewSize, TBitmap*& AGlyph,
                                        TCustomImageList*& AImages, Integer& AImageIndex) const {
  AGlyph = nullptr;
  AImages = nullptr;
  AImageIndex = -1;
  return false;
}
