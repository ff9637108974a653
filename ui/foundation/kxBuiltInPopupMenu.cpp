/*
 * Builds popup menus behind an adapter and picks which adapter class to use. The standard adapter
 * wraps a TPopupMenu and hands its items out as plain components, which callers pass back to check
 * them, make them the default or use them as a parent. AddSeparator just sets a flag that the next
 * Add turns into a line. The class list is made on the first registration and dropped when empty,
 * and without it the standard adapter is the answer.
 */
#include "ui/foundation/kxBuiltInPopupMenu.h"

#include <algorithm>
#include <memory>

#include "platform/runtime/SysUtils.h"
#include "ui/foundation/gxControls.h"

// ---------------------------------------------------------------------------------------------------
// Adapter

void TkxCustomBuiltInPopupMenuAdapter::Remove(TComponent* AItem) {
  FreeObject(AItem);
}

void TkxCustomBuiltInPopupMenuAdapter::SetLookAndFeel(TgxLookAndFeel* /*AValue*/) {}

bool TkxCustomBuiltInPopupMenuAdapter::Popup(const TPoint& APosition) {
  return ShowPopupMenu(nullptr, GetPopupMenu(), APosition);
}

namespace {

TMenuItem* AsMenuItem(TComponent* AItem) {
  auto* Result = dynamic_cast<TMenuItem*>(AItem);
  // A null item fails here as well, so Add tests its parent before calling.
  if (!Result) throw EInvalidCast(u"Invalid class typecast");
  return Result;
}

} // namespace

void TkxStandardBuiltInPopupMenuAdapter::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  FPopupMenu = New<TPopupMenu>(this);
}

void TkxStandardBuiltInPopupMenuAdapter::Destroy() {
  FreeAndNil(FPopupMenu);
  Inherited::Destroy();
}

Integer TkxStandardBuiltInPopupMenuAdapter::GetCount() {
  return FPopupMenu->Items()->Count();
}

TComponent* TkxStandardBuiltInPopupMenuAdapter::GetItem(Integer AIndex) {
  return FPopupMenu->Items()->Items(AIndex);
}

TComponent* TkxStandardBuiltInPopupMenuAdapter::GetPopupMenu() {
  return FPopupMenu;
}

TComponent* TkxStandardBuiltInPopupMenuAdapter::Add(const String& ACaption, TNotifyEvent AClickEvent,
                                                    NativeInt ATag, Integer AImageIndex, bool AEnabled,
                                                    TShortCut AShortCut, TComponent* AParentItem) {
  if (FSeparatorRequired) {
    // Cleared before the nested call, which would otherwise recurse without end. The line goes
    // under the same parent as the item that follows it.
    FSeparatorRequired = false;
    Add(cLineCaption, nullptr, 0, -1, true, 0, AParentItem);
  }
  TMenuItem* Parent = AParentItem ? AsMenuItem(AParentItem) : FPopupMenu->Items();
  TMenuItem* Item = New<TMenuItem>(FPopupMenu);
  Item->SetCaption(ACaption);
  Item->SetTag(ATag);
  Item->SetEnabled(AEnabled);
  Item->SetImageIndex(AImageIndex);
  Item->SetShortCut(AShortCut);
  Item->OnClick = std::move(AClickEvent);
  Parent->Add(Item);
  return Item;
}

TComponent* TkxStandardBuiltInPopupMenuAdapter::AddSubMenu(const String& ACaption, TNotifyEvent AClickEvent,
                                                           NativeInt ATag, Integer AImageIndex, bool AEnabled,
                                                           TShortCut AShortCut, TComponent* AParentItem) {
  return Add(ACaption, std::move(AClickEvent), ATag, AImageIndex, AEnabled, AShortCut, AParentItem);
}

void TkxStandardBuiltInPopupMenuAdapter::AddSeparator() {
  // Several calls in a row give one line, and a call with no item after it gives none.
  FSeparatorRequired = true;
}

void TkxStandardBuiltInPopupMenuAdapter::Clear() {
  FPopupMenu->Items()->Clear();
}

void TkxStandardBuiltInPopupMenuAdapter::SetChecked(TComponent* AItem, bool AChecked) {
  AsMenuItem(AItem)->SetChecked(AChecked);
}

void TkxStandardBuiltInPopupMenuAdapter::SetDefault(TComponent* AItem, bool ADefault) {
  AsMenuItem(AItem)->SetDefault(ADefault);
}

void TkxStandardBuiltInPopupMenuAdapter::SetImages(TCustomImageList* AImages) {
  FPopupMenu->SetImages(AImages);
}

// ---------------------------------------------------------------------------------------------------
// Registry

namespace {

std::unique_ptr<std::vector<TClass>>& AdapterClasses() {
  // Local to the function, so that it exists even when another unit registers a class during
  // static initialization.
  static std::unique_ptr<std::vector<TClass>> List;
  return List;
}

} // namespace

void TkxBuiltInPopupMenuAdapterManager::Register(TClass AAdapterClass) {
  auto& List = AdapterClasses();
  if (!List) List = std::make_unique<std::vector<TClass>>();
  List->push_back(AAdapterClass);
}

void TkxBuiltInPopupMenuAdapterManager::Unregister(TClass AAdapterClass) {
  auto& List = AdapterClasses();
  if (!List) return;
  // A class registered twice loses its earlier entry first.
  auto It = std::find(List->begin(), List->end(), AAdapterClass);
  if (It != List->end()) List->erase(It);
  // GetActualAdapterClass calls back() on any list that exists, so an empty one must not remain.
  if (List->empty()) List.reset();
}

TClass TkxBuiltInPopupMenuAdapterManager::GetActualAdapterClass() {
  const auto& List = AdapterClasses();
  // The latest registration wins: after A and then B it is B, and once B is unregistered it is A
  // again.
  return List ? List->back() : TkxStandardBuiltInPopupMenuAdapter::StaticClass();
}
