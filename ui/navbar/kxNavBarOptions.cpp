#include "ui/navbar/kxNavBarOptions.h"

#include "platform/runtime/TypInfo.h"
#include "ui/navbar/kxNavBar.h"

namespace {

const char16_t* const kDragDropFlagNames[] = {u"fAllowDragLink", u"fAllowDropLink", u"fAllowDragGroup",
                                              u"fAllowDropGroup"};

} // namespace

void TkxNavBarPersistent::Create(TkxCustomNavBar* ANavBar) {
  Inherited::Create();
  FNavBar = ANavBar;
}

TPersistent* TkxNavBarPersistent::GetOwner() const {
  return FNavBar;
}

void TkxNavBarCommonBehaviorOptions::PublishProperties(TPropertyTable& T) {
  using C = TkxNavBarCommonBehaviorOptions;
  T.Bool(u"AllowChildGroups", &C::AllowChildGroups, &C::SetAllowChildGroups).Default(false);
  T.Bool(u"AllowExpandAnimation", &C::AllowExpandAnimation, &C::SetAllowExpandAnimation).Default(false);
  T.Bool(u"AllowMultipleGroupExpansion", &C::AllowMultipleGroupExpansion, &C::SetAllowMultipleGroupExpansion)
      .Default(true);
  T.Bool(u"AllowSelectLinks", &C::AllowSelectLinks, &C::SetAllowSelectLinks).Default(false);
  T.Set(u"DragDropFlags", &C::DragDropFlags, &C::SetDragDropFlags, kDragDropFlagNames)
      .Default(static_cast<Int64>(15));
  T.Bool(u"EachGroupHasSelectedLink", &C::EachGroupHasSelectedLink, &C::SetEachGroupHasSelectedLink)
      .Default(false);
  T.Bool(u"ShowGroupsHint", &C::ShowGroupsHint, &C::SetShowGroupsHint).Default(false);
  T.Bool(u"ShowLinksHint", &C::ShowLinksHint, &C::SetShowLinksHint).Default(false);
}

void TkxNavBarCommonBehaviorOptions::Assign(TPersistent* Source) {
  auto* AOptions = dynamic_cast<TkxNavBarCommonBehaviorOptions*>(Source);
  if (!AOptions) {
    Inherited::Assign(Source);
    return;
  }
  SetAllowChildGroups(AOptions->AllowChildGroups());
  FAllowExpandAnimation = AOptions->AllowExpandAnimation();
  SetAllowMultipleGroupExpansion(AOptions->AllowMultipleGroupExpansion());
  SetAllowSelectLinks(AOptions->AllowSelectLinks());
  FDragDropFlags = AOptions->DragDropFlags();
  SetEachGroupHasSelectedLink(AOptions->EachGroupHasSelectedLink());
  FShowGroupsHint = AOptions->ShowGroupsHint();
  FShowLinksHint = AOptions->ShowLinksHint();
}

void TkxNavBarCommonBehaviorOptions::SetAllowChildGroups(bool Value) {
  if (FAllowChildGroups == Value) return;
  FAllowChildGroups = Value;
  if (Value)
    NavBar()->InvalidateAll(doRecreate);
  else
    NavBar()->Groups()->StructureChanged();
}

void TkxNavBarCommonBehaviorOptions::SetAllowMultipleGroupExpansion(bool Value) {
  if (FAllowMultipleGroupExpansion == Value) return;
  FAllowMultipleGroupExpansion = Value;
  NavBar()->MultipleGroupExpansionChanged();
}

void TkxNavBarCommonBehaviorOptions::SetAllowSelectLinks(bool Value) {
  if (FAllowSelectLinks == Value) return;
  FAllowSelectLinks = Value;
  if (!Value) NavBar()->DeSelectLinks();
  NavBar()->InvalidateAll(doRedraw);
}

void TkxNavBarCommonBehaviorOptions::SetEachGroupHasSelectedLink(bool Value) {
  if (FEachGroupHasSelectedLink == Value) return;
  FEachGroupHasSelectedLink = Value;
  if (!Value) NavBar()->DeSelectLinks();
  NavBar()->InvalidateAll(doRedraw);
}

void TkxNavBarBehaviorOptions::PublishProperties(TPropertyTable& T) {
  using C = TkxNavBarBehaviorOptions;
  T.Object(u"Common", &C::Common);
}

void TkxNavBarBehaviorOptions::Create(TkxCustomNavBar* ANavBar) {
  Inherited::Create(ANavBar);
  FCommon = New<TkxNavBarCommonBehaviorOptions>(ANavBar);
}

void TkxNavBarBehaviorOptions::Destroy() {
  FreeAndNil(FCommon);
  Inherited::Destroy();
}

void TkxNavBarBehaviorOptions::Assign(TPersistent* Source) {
  if (auto* AOptions = dynamic_cast<TkxNavBarBehaviorOptions*>(Source))
    FCommon->Assign(AOptions->Common());
  else
    Inherited::Assign(Source);
}
