// The caption buttons of a toolbar.
#include "ui/bars/kxBarCaptionButtons.h"

#include <algorithm>

#include "ui/bars/kxBarToolbar.h"
#include "ui/foundation/hints/kxScreenTip.h"
#include "ui/foundation/kxCoreClasses.h"

// Keeps toolbar buttons whose look and hint follow one state value. The collection sets that state
// from the mouse position, and SetState passes a change on: it shows or hides the hint through the
// bar's control and reports the change to the collection. Merging adds copies marked with the
// collection they came from, so that unmerging can tell them from the bar's own buttons. A button
// reaches its window through its collection and bar, and does without hints when either is absent.
void TkxBarCaptionButton::Create(TCollection* ACollection) {
  Inherited::Create(ACollection);
  FGlyph = New<TBitmap>();
  FGlyph->SetOnChange([this](TObject*) { Changed(false); });
  FNotifyComponent = New<TgxFreeNotificator>(nullptr);
  // The screen tip isn't owned by the button, so its being freed elsewhere has to clear the
  // pointer; the comparison keeps a notice about another component from doing so.
  FNotifyComponent->OnFreeNotification = [this](TComponent* AComponent) {
    if (AComponent == FScreenTip) FScreenTip = nullptr;
  };
}

void TkxBarCaptionButton::Destroy() {
  BarAccessibilityHelperOwnerObjectDestroyed(FIAccessibilityHelper);
  // The hint was shown with this button as its object, so a hot button withdraws it while it still
  // exists.
  if (TkxBarControl* P = Parent(); P && FState == kHot) P->ActivateHint(false, String(), this);
  FreeAndNil(FNotifyComponent);
  FreeAndNil(FGlyph);
  Inherited::Destroy();
}

void TkxBarCaptionButton::Assign(TPersistent* ASource) {
  auto* B = dynamic_cast<TkxBarCaptionButton*>(ASource);
  if (!B) {
    Inherited::Assign(ASource);
    return;
  }
  SetEnabled(B->Enabled());
  SetGlyph(B->Glyph());
  SetHint(B->Hint());
  SetKeyTip(B->KeyTip());
  SetRect(B->Rect());
  SetScreenTip(B->ScreenTip());
  SetOnClick(B->OnClick());
}

void TkxBarCaptionButton::SetEnabled(bool AValue) {
  if (FEnabled == AValue) return;
  FEnabled = AValue;
  // Enabling gives kNormal even with the mouse over the button; the next UpdateButtonStates turns
  // it hot.
  SetState(AValue ? kNormal : kDisabled);
}

void TkxBarCaptionButton::SetScreenTip(TkxScreenTip* AValue) {
  if (FScreenTip == AValue) return;
  if (FScreenTip) FNotifyComponent->RemoveSender(FScreenTip);
  FScreenTip = AValue;
  if (FScreenTip) FNotifyComponent->AddSender(FScreenTip);
}

void TkxBarCaptionButton::SetState(Integer AValue) {
  if (FState == AValue) return;
  FState = AValue;
  // Going from hot to pressed passes false here, so a press hides the hint.
  if (TkxBarControl* P = Parent()) P->ActivateHint(FState == kHot, String(), this);
  Changed(false);
}

void TkxBarCaptionButton::SetOnClick(TNotifyEvent AValue) {
  FOnClick = std::move(AValue);
  Changed(true);
}

void TkxBarCaptionButton::Click() {
  if (FOnClick) FOnClick(this);
}

String TkxBarCaptionButton::DoHint() {
  return FState == kHot ? FHint : String();
}

bool TkxBarCaptionButton::GetHintInfo(String& AHint, String& AShortCut, bool&) {
  AHint = DoHint();
  AShortCut = String();
  return !AHint.empty();
}

TkxBarCaptionButtons* TkxBarCaptionButton::Buttons() const {
  return dynamic_cast<TkxBarCaptionButtons*>(Collection());
}

TkxBarControl* TkxBarCaptionButton::Parent() const {
  TkxBarCaptionButtons* Bs = Buttons();
  return Bs && Bs->Bar() ? Bs->Bar()->Control() : nullptr;
}

// ---------------------------------------------------------------------------------------------------

void TkxBarCaptionButtons::Create(TkxBar* ABar) {
  Inherited::Create(ABar, TkxBarCaptionButton::StaticClass());
  FBar = ABar;
}

void TkxBarCaptionButtons::Destroy() {
  BarAccessibilityHelperOwnerObjectDestroyed(FIAccessibilityHelper);
  Inherited::Destroy();
}

void TkxBarCaptionButtons::Merge(TkxBarCaptionButtons* AButtons) {
  if (!AButtons || AButtons == this) return;
  BeginUpdate();
  for (Integer I = 0; I < AButtons->Count(); ++I) {
    TkxBarCaptionButton* B = Add();
    B->Assign(AButtons->Items(I));
    // Assign doesn't copy the mark, so it is set here. A button that AButtons had itself merged is
    // marked with AButtons, not with its first source.
    B->FCreatedFromMergingWith = AButtons;
  }
  EndUpdate();
}

void TkxBarCaptionButtons::Unmerge(TkxBarCaptionButtons* AButtons) {
  BeginUpdate();
  // Freeing a button takes it out of the collection and moves the later ones down, so counting
  // down skips none.
  for (Integer I = Count() - 1; I >= 0; --I) {
    TkxBarCaptionButton* B = Items(I);
    if (B->FCreatedFromMergingWith && (!AButtons || B->FCreatedFromMergingWith == AButtons)) B->Free();
  }
  EndUpdate();
}

void TkxBarCaptionButtons::UpdateButtonStates(const TPoint& P, bool APressed) {
  for (Integer I = 0; I < Count(); ++I) {
    TkxBarCaptionButton* B = Items(I);
    if (!B->Enabled()) continue;
    if (B->Rect().Contains(P))
      B->SetState(APressed ? TkxBarCaptionButton::kPressed : TkxBarCaptionButton::kHot);
    else
      B->SetState(TkxBarCaptionButton::kNormal);
  }
}

Integer TkxBarCaptionButtons::GetButtonIndex(const TPoint& P) const {
  for (Integer I = 0; I < Count(); ++I)
    if (Items(I)->Enabled() && Items(I)->Rect().Contains(P)) return I;
  return -1;
}

TRect TkxBarCaptionButtons::Rect() const {
  TRect R{};
  for (Integer I = 0; I < Count(); ++I) {
    const TRect& B = Items(I)->Rect();
    // Empty rectangles are left out, since one at 0,0 would stretch the union to the origin.
    // Buttons spanning 10 to 20 and 25 to 35 across give 10 to 35.
    if (B.IsEmpty()) continue;
    if (R.IsEmpty())
      R = B;
    else
      R = TRect(std::min(R.Left, B.Left), std::min(R.Top, B.Top), std::max(R.Right, B.Right),
                std::max(R.Bottom, B.Bottom));
  }
  return R;
}
