/*
 * Implements the panel that fills a navigation bar group with other controls. Its size flows both
 * ways: the group places the panel through AdjustControl, while changes from elsewhere are
 * reported through GroupChanged so that the group can lay itself out again. FUpdateLock keeps the
 * first path from setting off the second, and FOriginalHeight remembers the wanted height apart
 * from the one in use. When a form is loaded, ReadState ties the panel to its group by index.
 */
#include "ui/navbar/kxNavBarGroupControl.h"

#include "platform/forms/Messages.h"
#include "platform/runtime/Filer.h"
#include "ui/foundation/gxClasses.h"
#include "ui/navbar/kxNavBar.h"
#include "ui/navbar/kxNavBarConsts.h"
#include "ui/navbar/kxNavBarViewInfo.h"

namespace {

// Never returns, so code after a failed check need not handle the bad case.
[[noreturn]] void InvalidGroupControl() {
  throw EkxException(gxGetResourceString(&skxInvalideGroupControl));
}

} // namespace

void TkxNavBarGroupControl::PublishProperties(TPropertyTable& T) {
  using C = TkxNavBarGroupControl;
  T.Bool(u"UseStyle", &C::UseStyle, &C::SetUseStyle).Default(false);
}

KX_BEGIN_MESSAGE_MAP(TkxNavBarGroupControl)
KX_MESSAGE(CM_VISIBLECHANGED, CMVisibleChanged)
KX_END_MESSAGE_MAP(TkxNavBarGroupControl)

void TkxNavBarGroupControl::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  SetBevelInner(bvNone);
  SetBevelOuter(bvNone);
  SetColor(clBtnFace);
  SetParentColor(false);
  SetDoubleBuffered(true);
  SetParentBackground(false);
  SetTabStop(false);
  FOriginalCursor = Cursor();
  FOriginalHeight = Height();
}

void TkxNavBarGroupControl::Destroy() {
  // The group is told while this object is still whole, before the inherited part is taken down.
  if (FGroup) FGroup->Notification(this, opRemove);
  Inherited::Destroy();
}

Integer TkxNavBarGroupControl::MinHeight() const {
  return Constraints()->MinHeight();
}

void TkxNavBarGroupControl::GroupChanged() {
  if (FGroup && !FGroup->ComponentState().Contains(csDestroying)) FGroup->ItemChanged(true);
}

// The height is remembered even if the bounds are not applied. A hidden panel given height 80
// outside AdjustControl keeps its size, but FOriginalHeight becomes 80.
void TkxNavBarGroupControl::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  FOriginalHeight = AHeight;
  const bool AApply = Visible() || (FUpdateLock > 0 && HandleAllocated());
  if (!AApply || (ALeft == Left() && ATop == Top() && AWidth == Width() && AHeight == Height())) return;
  Inherited::SetBounds(ALeft, ATop, AWidth, AHeight);
  if (FUpdateLock == 0) GroupChanged();
}

void TkxNavBarGroupControl::SetParent(TWinControl* AParent) {
  if (AParent) {
    auto* ANavBar = dynamic_cast<TkxCustomNavBar*>(AParent);
    const bool AOwnNavBar = FGroup && ANavBar && FGroup->NavBar() == ANavBar;
    // During loading any navigation bar will do, because the group is bound only later, in
    // ReadState.
    if (!AOwnNavBar && !(ANavBar && IsLoading())) InvalidGroupControl();
  }
  Inherited::SetParent(AParent);
}

// The height given here is the layout's, not the wanted one. With an original height of 100 and a
// rectangle 60 high, SetBounds stores 60 and the cleanup puts 100 back.
void TkxNavBarGroupControl::AdjustControl(const TRect& ARect, bool AVisible) {
  const Integer AOriginalHeight = FOriginalHeight;
  ++FUpdateLock;
  auto Cleanup = Finally([&] {
    --FUpdateLock;
    FOriginalHeight = AOriginalHeight;
  });
  // Visibility goes first because SetBounds checks it.
  SetVisible(AVisible);
  SetBounds(ARect.Left, ARect.Top, ARect.Width(), ARect.Height());
}

void TkxNavBarGroupControl::SetOriginalHeight(Integer Value) {
  if (Value <= 0 || Value == FOriginalHeight) return;
  FOriginalHeight = Value;
  if (!IsLoading()) GroupChanged();
}

void TkxNavBarGroupControl::SetUseStyle(bool Value) {
  if (FUseStyle == Value) return;
  FUseStyle = Value;
  Invalidate();
}

void TkxNavBarGroupControl::ChangeScale(Integer M, Integer D) {
  // Saved first, as the inherited scaling may pass through SetBounds and overwrite it. A height of
  // 100 scaled by 120 over 96 becomes 125.
  const Integer AOriginalHeight = FOriginalHeight;
  Inherited::ChangeScale(M, D);
  FOriginalHeight = MulDiv(AOriginalHeight, M, D);
}

void TkxNavBarGroupControl::DefineProperties(TFiler* Filer) {
  Inherited::DefineProperties(Filer);
  // The index is only stored on reading; ReadState turns it into a group.
  Filer->DefineProperty(
      u"GroupIndex", [this](TReader* Reader) { FGroupIndex = Reader->ReadInteger(); },
      [this](TWriter* Writer) { Writer->WriteInteger(GroupIndex()); }, FGroup != nullptr);
  Filer->DefineProperty(
      u"OriginalHeight", [this](TReader* Reader) { FOriginalHeight = Reader->ReadInteger(); },
      [this](TWriter* Writer) { Writer->WriteInteger(FOriginalHeight); }, FOriginalHeight > 0);
}

void TkxNavBarGroupControl::ReadState(TReader* Reader) {
  auto* ANavBar = dynamic_cast<TkxCustomNavBar*>(Reader->Parent());
  if (!ANavBar) InvalidGroupControl();
  // Must come before the index check, since it reads GroupIndex. The groups must already exist:
  // with three of them, 0 to 2 are valid.
  Inherited::ReadState(Reader);
  TkxNavBarGroups* AGroups = ANavBar->Groups();
  if (FGroupIndex < 0 || FGroupIndex >= AGroups->Count()) InvalidGroupControl();
  TkxNavBarGroup* AGroup = AGroups->Items(FGroupIndex);
  if (AGroup->Control() && AGroup->Control() != this) InvalidGroupControl();
  AGroup->BindControl(this);
  TkxNavBarGroupControlOptions* AOptions = AGroup->OptionsGroupControl();
  if (!AOptions->UseControl()) {
    AOptions->FUseControl = true;
    AOptions->FShowControl = true;
  }
}

// The group's look, from the nav bar's view, or a plain panel.
void TkxNavBarGroupControl::Paint() {
  TkxCustomNavBar* ANavBar = FGroup ? FGroup->NavBar() : nullptr;
  if (!FUseStyle || !ANavBar || !ANavBar->HasPainter()) {
    Inherited::Paint();
    return;
  }
  TkxNavBarPainter* APainter = ANavBar->Painter();
  TkxNavBarGroupViewInfo* AInfo = APainter->ViewInfo()->GetGroupViewInfoByGroup(FGroup);
  // The view info may not be calculated yet, so it is rebuilt and looked up once more. If the
  // group still has none, nothing is drawn.
  if (!AInfo) {
    APainter->InvalidateViewInfo(doRecalc);
    APainter->CheckViewInfo();
    AInfo = APainter->ViewInfo()->GetGroupViewInfoByGroup(FGroup);
  }
  if (AInfo) APainter->DrawGroupControl(Canvas(), ClientRect(), AInfo);
}

void TkxNavBarGroupControl::CMVisibleChanged(TMessage& Message) {
  Inherited::CMVisibleChanged(Message);
  // Under the lock the change comes from AdjustControl, so the group is not told.
  if (FUpdateLock == 0) GroupChanged();
}
