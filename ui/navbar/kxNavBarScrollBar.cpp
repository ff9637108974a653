/*
 * Keeps the state of the nav bar's scroll bars and passes it to an owned helper that does the
 * painting. The range, page and position live in fields here, and SetScrollParams checks them and
 * pushes them to the helper. User scrolling comes back through the helper's callback into Scroll,
 * which works out a new position, lets SetScrollParams clamp it and then calls OnScroll.
 * UpdateStyle fits the look and the helper's class to the current view. If that replaces the
 * helper, the stored range returns to its defaults, so SetScrollParams has to be called again with
 * the real one.
 */
#include "ui/navbar/kxNavBarScrollBar.h"

#include <algorithm>

#include "platform/gdi/WinUserGdi.h"
#include "platform/runtime/SysUtils.h"
#include "ui/navbar/kxNavBar.h"
#include "ui/navbar/kxNavBarBaseViews.h"
#include "ui/navbar/kxNavBarViewInfo.h"

void TkxNavBarScrollBar::Create(TkxCustomNavBar* AParent, TScrollBarKind AKind) {
  Inherited::Create();
  FParent = AParent;
  FKind = AKind;
  // The look is made before the bar because the bar's owner hands it out through GetLookAndFeel.
  // LookAndFeelChanged can therefore run while FScrollBar is still null, hence its check.
  FLookAndFeel = New<TgxLookAndFeel>(static_cast<TPersistent*>(nullptr));
  FLookAndFeel->SetOnChanged([this](TgxLookAndFeel*, const TgxLookAndFeelValues&) { LookAndFeelChanged(); });
  FScrollBar = New<TgxControlScrollBarHelper>(static_cast<IgxScrollBarOwner*>(this));
  FScrollBar->TgxScrollBarHelper::SetKind(FKind);
  FScrollBar->SetOnScroll(
      [this](TObject* Sender, TScrollCode ACode, Integer& APos) { Scroll(Sender, ACode, APos); });
  FParent->ScrollBarsManager()->RegisterScrollBar(FScrollBar);
  ResetScrollInfo();
}

void TkxNavBarScrollBar::Destroy() {
  FreeAndNil(FScrollBar);
  FreeAndNil(FLookAndFeel);
  Inherited::Destroy();
}

TWinControl* TkxNavBarScrollBar::GetControl() {
  return FParent;
}

void TkxNavBarScrollBar::SetScrollParams(Integer AMin, Integer AMax, Integer APosition, Integer APageSize,
                                         bool ARedraw) {
  if (AMax < AMin || APageSize > AMax) throw EInvalidOperation(u"Scrollbar property out of range");
  APosition = std::max(APosition, AMin);
  // With a range of 0 to 100 and a page of 30 the last position is 70, so a request for 90 is kept
  // as 70.
  APosition = std::min(APosition, AMax - APageSize);
  if (AMin == FMin && AMax == FMax && APageSize == FPageSize && APosition == FPosition) return;
  FMin = AMin;
  FMax = AMax;
  FPageSize = APageSize;
  FPosition = APosition;
  FScrollBar->TgxScrollBarHelper::SetScrollParams(AMin, AMax, APosition, std::min(APageSize, AMax - AMin),
                                                  ARedraw);
  FLargeChange = FPageSize;
  // The helper takes a SmallInt, so a page of 40000 reaches it as 32767. FLargeChange keeps the
  // full 40000, and Scroll moves by that.
  FScrollBar->TgxScrollBarHelper::SetLargeChange(static_cast<SmallInt>(std::clamp(FLargeChange, 1, 32767)));
  FScrollBar->TgxScrollBarHelper::SetSmallChange(static_cast<SmallInt>(std::clamp(FSmallChange, 1, 32767)));
}

void TkxNavBarScrollBar::Scroll(TObject*, TScrollCode AScrollCode, Integer& AScrollPos) {
  Integer ANew = AScrollPos;
  switch (AScrollCode) {
  case scLineUp:
    ANew = FPosition - FSmallChange;
    break;
  case scLineDown:
    ANew = FPosition + FSmallChange;
    break;
  case scPageUp:
    ANew = FPosition - FLargeChange;
    break;
  case scPageDown:
    ANew = FPosition + FLargeChange;
    break;
  case scTop:
    ANew = FMin;
    break;
  case scBottom:
    ANew = FMax;
    break;
  default:
    break;
  }
  // With a range of 0 to 100, a page of 30 and position 60, scPageDown asks for 90: SetPosition
  // keeps 70, OnScroll is told 90 and the painted bar gets 70.
  SetPosition(ANew);
  AScrollPos = ANew;
  if (OnScroll) OnScroll(this, AScrollCode, AScrollPos);
  // The painted bar takes the position kept, not the one asked for.
  AScrollPos = FPosition;
}

void TkxNavBarScrollBar::ResetScrollInfo() {
  FMin = 0;
  FMax = 100;
  FPageSize = 0;
  FPosition = 0;
}

void TkxNavBarScrollBar::RecreategxScrollBar() {
  // Read first, because Visible asks the helper that is freed next.
  const bool AWasVisible = Visible();
  FreeAndNil(FScrollBar);
  FScrollBar = FParent->Painter()->CreategxScrollBarHelper(this);
  FParent->ScrollBarsManager()->RegisterScrollBar(FScrollBar);
  FScrollBar->TgxScrollBarHelper::SetKind(FKind);
  FScrollBar->SetOnScroll(
      [this](TObject* Sender, TScrollCode ACode, Integer& APos) { Scroll(Sender, ACode, APos); });
  ResetScrollInfo();
  if (AWasVisible) VisibleChanged();
}

void TkxNavBarScrollBar::CheckScrollBarClass() {
  // The classes are compared for identity, so a helper of a descendant class is replaced as well.
  if (FParent->Painter()->GetgxScrollBarHelperClass() != FScrollBar->ClassType()) RecreategxScrollBar();
}

bool TkxNavBarScrollBar::NeedScrollBar() {
  return FParent->Painter()->NeedScrollBar();
}

bool TkxNavBarGroupScrollBar::NeedScrollBar() {
  return FParent->Painter()->NeedActiveGroupScrollBar();
}

void TkxNavBarScrollBar::UpdateStyle() {
  // Hiding comes before the class check, so a bar that is no longer needed is not reported as
  // visible when it is recreated.
  if (!NeedScrollBar()) SetVisible(false);
  CheckScrollBarClass();
  auto SetKind = [this](TgxLookAndFeelKind AKind) {
    // Native style and skin name are cleared first so that neither lingers from an earlier view.
    FLookAndFeel->SetNativeStyle(false);
    FLookAndFeel->SetSkinName(u"");
    FLookAndFeel->SetKind(AKind);
  };
  switch (FParent->ViewReal()) {
  case kxNavBarBaseViewID:
    SetKind(lfStandard);
    break;
  case kxNavBarFlatViewID:
  case 2:
  case 3:
  case 4:
    SetKind(lfFlat);
    break;
  case 8:
  case 9:
    SetKind(lfUltraFlat);
    break;
  case 12:
  case 13:
    SetKind(lfOffice11);
    break;
  case 6:
  case 7:
  case 10:
  case 11:
  case 16:
  case 19:
    FLookAndFeel->SetNativeStyle(true);
    break;
  default:
    FParent->Painter()->UpdateScrollBarLookAndFeel(FLookAndFeel);
    break;
  }
}

void TkxNavBarScrollBar::Paint(TgxCanvas* ACanvas) {
  if (Visible()) FScrollBar->Paint(ACanvas);
}

TRect TkxNavBarScrollBar::Bounds() const {
  return FScrollBar->BoundsRect();
}

void TkxNavBarScrollBar::SetBounds(const TRect& Value) {
  if (Value == FScrollBar->BoundsRect()) return;
  FScrollBar->TgxScrollBarHelper::SetBoundsRect(Value);
  FScrollBar->Calculate();
  FScrollBar->Repaint();
}

Integer TkxNavBarScrollBar::Height() const {
  return FParent->ClientHeight();
}

Integer TkxNavBarScrollBar::Width() const {
  // This is the thickness across the bar: the width of a vertical one, the height of a horizontal
  // one.
  return GetSystemMetrics(FKind == sbVertical ? SM_CXVSCROLL : SM_CYHSCROLL);
}

bool TkxNavBarScrollBar::Visible() const {
  return FScrollBar->TgxScrollBarHelper::Visible();
}

void TkxNavBarScrollBar::SetVisible(bool Value) {
  if (Value == Visible() || FParent->ComponentState().Contains(csLoading)) return;
  FScrollBar->TgxScrollBarHelper::SetVisible(Value);
  VisibleChanged();
}

void TkxNavBarScrollBar::VisibleChanged() {
  // A bar in the client area takes nothing from the window frame. For the others SWP_FRAMECHANGED
  // makes Windows work out the client area again, and the redraw then covers the frame too.
  if (IsInClientArea() || !FParent->HandleAllocated()) return;
  SetWindowPos(FParent->Handle(), nullptr, 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  RedrawWindow(FParent->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void TkxNavBarScrollBar::LookAndFeelChanged() {
  if (FScrollBar && Visible()) FScrollBar->Repaint();
}
