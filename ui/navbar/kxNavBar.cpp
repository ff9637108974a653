#include "ui/navbar/kxNavBar.h"

#include "platform/forms/Forms.h"
#include "platform/runtime/Collections.h"
#include "platform/runtime/Finally.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/TypInfo.h"
#include "platform/window/WinUser.h"
#include "ui/foundation/kxCore.h"
#include "ui/foundation/kxGDIPlusClasses.h"

void TkxNavBar::PublishProperties(TPropertyTable& T) {
  using C = TkxNavBar;
  T.Int(u"ActiveGroupIndex", &C::ActiveGroupIndex, &C::SetActiveGroupIndex).Default(-1);
  T.Object(u"OptionsBehavior", &C::OptionsBehavior);
  T.Object(u"OptionsStyle", &C::OptionsStyle);
}

void TkxCustomNavBar::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  FOptionsStyle = New<TkxNavBarStyleOptions>(this);
  FOptionsStyle->SetOnChange([this](TObject*) { InvalidateAll(doRecreate); });
  FOptionsBehavior = New<TkxNavBarBehaviorOptions>(this);
  FGroups = New<TkxNavBarGroups>(this, GetGroupClass());
  FGroups->SetOnChange(
      [this](TObject*, TgxComponentCollectionItem* AItem, TgxComponentCollectionNotification) {
        InvalidateAll(AItem ? doRecalc : doRecreate);
      });
  FItems = New<TkxNavBarItems>(this, GetItemClass());
  FItems->SetOnChange(
      [this](TObject*, TgxComponentCollectionItem* AItem, TgxComponentCollectionNotification) {
        InvalidateAll(AItem ? doRecalc : doRecreate);
      });
  SetBounds(Left(), Top(), 150, 300);
}

void TkxCustomNavBar::Destroy() {
  SetFocusedAccessibleObject(nullptr);
  FreeAndNil(FItems);
  FreeAndNil(FGroups);
  FreeAndNil(FOptionsBehavior);
  FreeAndNil(FOptionsStyle);
  Inherited::Destroy();
}

void TkxCustomNavBar::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  for (Integer I = 0; I < FGroups->Count(); ++I)
    if (FGroups->Items(I)->Owner() == Root) Proc(FGroups->Items(I));
  for (Integer I = 0; I < FItems->Count(); ++I)
    if (FItems->Items(I)->Owner() == Root) Proc(FItems->Items(I));
  TkxNavBarStyleRepository* ARepository = FOptionsStyle->CustomStyleRepository();
  for (Integer I = 0; I < ARepository->Count(); ++I)
    if (ARepository->Items(I)->Owner() == Root) Proc(ARepository->Items(I));
}

// A place in the order of GetChildren becomes the index in the child's own collection.
void TkxCustomNavBar::SetChildOrder(TComponent* Child, Integer Order) {
  auto* AItem = dynamic_cast<TkxNavBarComponentCollectionItem*>(Child);
  if (AItem && AItem->Collection() == FGroups)
    AItem->SetIndex(Order);
  else if (AItem && AItem->Collection() == FItems)
    AItem->SetIndex(Order - FGroups->Count());
  else if (AItem && AItem->Collection() == FOptionsStyle->CustomStyleRepository())
    AItem->SetIndex(Order - FGroups->Count() - FItems->Count());
  else
    Inherited::SetChildOrder(Child, Order);
}

void TkxCustomNavBar::Loaded() {
  Inherited::Loaded();
  FGroups->Loaded();
  if (FActiveGroupIndex >= 0 && FActiveGroupIndex < FGroups->Count())
    SetActiveGroup(FGroups->Items(FActiveGroupIndex));
  FOptionsStyle->DefaultStyles()->AssignDefaultValues(true);
  InvalidateAll(doRecalc);
}

Integer TkxCustomNavBar::VisibleGroupCount() const {
  Integer AResult = 0;
  for (Integer I = 0; I < FGroups->Count(); ++I)
    if (FGroups->Items(I)->Visible()) ++AResult;
  return AResult;
}

TkxNavBarGroup* TkxCustomNavBar::ActiveGroup() {
  if (FGroups->Count() == 0 || FGroups->RootGroupCount() == 0) return nullptr;
  if (FActiveGroup && FActiveGroup->Visible()) return FActiveGroup;
  for (Integer I = 0; I < FGroups->RootGroupCount(); ++I)
    if (TkxNavBarGroup* AGroup = FGroups->RootGroups(I); AGroup->Visible()) {
      if (!FActiveGroup) FActiveGroup = AGroup;
      return AGroup;
    }
  return nullptr;
}

void TkxCustomNavBar::SetActiveGroup(TkxNavBarGroup* Value) {
  if (Value && Value->Parent()) {
    SetActiveGroup(Value->Parent());
    return;
  }
  if (Value == FActiveGroup) return;
  bool AAllow = true;
  DoActiveGroupChanging(Value, AAllow);
  if (!AAllow) return;
  FActiveGroup = Value;
  InvalidateAll(doRecreate);
  DoActiveGroupChanged();
}

Integer TkxCustomNavBar::ActiveGroupIndex() {
  if (ComponentState().Contains(csLoading)) return FActiveGroupIndex;
  TkxNavBarGroup* AGroup = ActiveGroup();
  return AGroup ? AGroup->Index() : -1;
}

void TkxCustomNavBar::SetActiveGroupIndex(Integer Value) {
  if (ComponentState().Contains(csLoading))
    FActiveGroupIndex = Value;
  else if (Value >= 0 && Value < FGroups->Count())
    SetActiveGroup(FGroups->Items(Value));
}

void TkxCustomNavBar::DoActiveGroupChanging(TkxNavBarGroup* ANewGroup, bool& AAllowChange) {
  if (ComponentState().Contains(csLoading) || IsDestroying()) return;
  if (OnActiveGroupChanging) OnActiveGroupChanging(this, ANewGroup, AAllowChange);
}

void TkxCustomNavBar::DoActiveGroupChanged() {
  if (ComponentState().Contains(csLoading) || IsDestroying()) return;
  if (OnActiveGroupChanged) OnActiveGroupChanged(this);
}

void TkxCustomNavBar::DeSelectLinks() {
  for (Integer I = 0; I < FGroups->Count(); ++I)
    FGroups->Items(I)->SetSelectedLinkIndex(-1);
}

void TkxCustomNavBar::ExpandStateChanged(TkxNavBarGroup* AGroup) {
  if (FInternalState.Contains(nbisGroupExpanding)) return;
  FInternalState.Include(nbisGroupExpanding);
  auto Cleanup = Finally([&] { FInternalState.Exclude(nbisGroupExpanding); });
  AGroup->CheckSiblingGroups();
  InvalidateAll(doRecreate);
}

void TkxCustomNavBar::MultipleGroupExpansionChanged() {
  FGroups->AllowMultipleGroupExpansionChanged();
  InvalidateAll(doRecalc);
}

void TkxCustomNavBar::GroupExtracted(TkxNavBarGroup* AGroup) {
  if (FActiveGroup == AGroup) FActiveGroup = nullptr;
}

void TkxCustomNavBar::EndUpdate() {
  if (--FUpdateLock == 0) InvalidateAll(doRecreate);
}

void TkxCustomNavBar::AccessibleObjectOwnerObjectDestroyedNotification(
    TkxNavBarCustomAccessibilityHelper* AObject) {
  if (AObject && AObject == FFocusedAccessibleObject)
    std::exchange(FFocusedAccessibleObject, nullptr)->_Release();
}

void TkxCustomNavBar::InvalidateAll(TkxNavBarChangeType AType) {
  if (ComponentState().Contains(csLoading) || IsDestroying() || !HandleAllocated()) return;
  if (AType == doRecreate) RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
  Invalidate();
}

void TkxCustomNavBar::SetFocusedAccessibleObject(TkxNavBarCustomAccessibilityHelper* Value) {
  if (Value == FFocusedAccessibleObject) return;
  if (Value) Value->_AddRef();
  TkxNavBarCustomAccessibilityHelper* AOld = std::exchange(FFocusedAccessibleObject, Value);
  if (AOld) {
    if (AOld->IsOwnerObjectLive()) AOld->FocusedChanged(true);
    AOld->_Release();
  }
  if (FFocusedAccessibleObject && FFocusedAccessibleObject == Value) Value->FocusedChanged(true);
}

// ---------------------------------------------------------------------------------------------------
// Start-up

namespace {

// The classes that forms stream.
const TClass* NavBarClasses(std::size_t& ACount) {
  static const TClass AClasses[] = {TkxNavBarStyleItem::StaticClass(), TkxNavBarItemLink::StaticClass(),
                                    TkxNavBarItemLinks::StaticClass(), TkxNavBarGroup::StaticClass(),
                                    TkxNavBarItem::StaticClass(),      TkxNavBarSeparator::StaticClass(),
                                    TkxNavBar::StaticClass()};
  ACount = std::size(AClasses);
  return AClasses;
}

// The graphic classes a stored style image may name, registered here unless another unit has.
std::vector<TClass>& GraphicClassesRegistered() {
  static std::vector<TClass> AClasses;
  return AClasses;
}

struct TCursorEntry {
  TCursor Id;
  const char16_t* ResourceName;
};
const TCursorEntry kCursors[] = {{crkxNavBarDrag, u"kxNavBarDragCursor"},
                                 {crkxNavBarDragCopy, u"kxNavBarDragCopyCursor"},
                                 {crkxNavBarLinks, u"kxNavBarLinksCursor"}};

void kxNavBarUnitInitialize() {
  if (Screen)
    for (const TCursorEntry& E : kCursors)
      Screen->SetCursors(E.Id, LoadCursorW(HInstance, E.ResourceName));
  std::size_t ACount = 0;
  const TClass* AClasses = NavBarClasses(ACount);
  for (std::size_t I = 0; I < ACount; ++I)
    RegisterClass(AClasses[I]);
  for (TClass AClass : {TBitmap::StaticClass(), TIcon::StaticClass(), TkxPNGImage::StaticClass()})
    if (!GetClass(UTF8ToString(AClass->Name))) {
      RegisterClass(AClass);
      GraphicClassesRegistered().push_back(AClass);
    }
}

void kxNavBarUnitFinalize() {
  if (Screen)
    for (const TCursorEntry& E : kCursors)
      Screen->SetCursors(E.Id, nullptr);
  std::size_t ACount = 0;
  const TClass* AClasses = NavBarClasses(ACount);
  for (std::size_t I = 0; I < ACount; ++I)
    UnRegisterClass(AClasses[I]);
  for (TClass AClass : std::exchange(GraphicClassesRegistered(), {}))
    UnRegisterClass(AClass);
}

} // namespace

void kxNavBarInitialize() {
  static bool AStarted = false;
  if (AStarted) return;
  TkxUnitsLoader* ALoader = kxUnitsLoader();
  if (!ALoader) return;
  AStarted = true;
  ALoader->AddUnit(&kxNavBarUnitInitialize, &kxNavBarUnitFinalize);
}
