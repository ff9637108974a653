// Built-in popup-menu adapters and their registry.
#include "ui/foundation/gxControlsPopupMenus.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/runtime/Owned.h"
#include "ui/foundation/gxControls.h"
#include "ui/foundation/kxCore.h"

namespace {

struct TAdapterRegistry {
  // Made by the first registration, freed when the last class leaves.
  std::unique_ptr<std::vector<TClass>> Classes;
  // Set before the standard class is registered, because Register itself calls StartRegistry; set
  // afterwards, the two would call each other without end.
  bool Started = false;
  bool Finalized = false;
};

// Built on first use, so a class can be registered while other static objects are still being
// constructed.
TAdapterRegistry& Registry() {
  static TAdapterRegistry R;
  return R;
}

// Takes out the standard class only; classes registered by others stay until they unregister
// themselves. Finalized also keeps a later StartRegistry from adding the standard class again.
void FinalizeRegistry() {
  TAdapterRegistry& R = Registry();
  if (R.Finalized) return;
  TkxBuiltInPopupMenuAdapterManager::Unregister(TkxStandardBuiltInPopupMenuAdapter::StaticClass());
  R.Finalized = true;
}

// The standard adapter is the first class of the registry; the unit's end takes it out again.
void StartRegistry() {
  TAdapterRegistry& R = Registry();
  if (R.Started || R.Finalized) return;
  R.Started = true;
  TkxBuiltInPopupMenuAdapterManager::Register(TkxStandardBuiltInPopupMenuAdapter::StaticClass());
  if (TkxUnitsLoader* Loader = kxUnitsLoader()) Loader->AddUnit(nullptr, &FinalizeRegistry);
}

// A null item throws as well, since the cast of null gives null.
TMenuItem* AsMenuItem(TComponent* AItem) {
  auto* Item = dynamic_cast<TMenuItem*>(AItem);
  if (!Item) throw EInvalidCast(u"Invalid class typecast");
  return Item;
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// TkxCustomBuiltInPopupMenuAdapter

void TkxCustomBuiltInPopupMenuAdapter::Remove(TComponent* AItem) {
  FreeObject(AItem);
}

void TkxCustomBuiltInPopupMenuAdapter::SetLookAndFeel(TgxLookAndFeel* /*ALookAndFeel*/) {}

bool TkxCustomBuiltInPopupMenuAdapter::Popup(const TPoint& P) {
  return ShowPopupMenu(nullptr, GetPopupMenu(), P);
}

// ---------------------------------------------------------------------------------------------------
// TkxStandardBuiltInPopupMenuAdapter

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
  // Checked before anything changes: with a wrong parent the exception leaves the menu as it was
  // and a requested separator still pending.
  TMenuItem* Parent = AParentItem ? AsMenuItem(AParentItem) : FPopupMenu->Items();
  if (FSeparatorRequired) {
    // Cleared before the nested call, which would otherwise see it set and recurse without end.
    // The line goes under the parent of the new item, whatever menu was being filled when it was
    // asked for. Adding A, asking twice for a separator and adding B gives A, one line, B.
    FSeparatorRequired = false;
    Add(cLineCaption, nullptr, 0, -1, true, 0, AParentItem);
  }
  // Held by the owning pointer until the parent has taken it, so an exception while it is being
  // set up frees it.
  auto Item = MakeOwned<TMenuItem>(FPopupMenu);
  Item->SetCaption(ACaption);
  Item->SetTag(ATag);
  Item->SetEnabled(AEnabled);
  Item->SetImageIndex(AImageIndex);
  Item->SetShortCut(AShortCut);
  Item->OnClick = std::move(AClickEvent);
  Parent->Add(Item.get());
  return Item.release();
}

// A platform menu item can take items at any time, so this is the same as Add, pending separator
// included.
TComponent* TkxStandardBuiltInPopupMenuAdapter::AddSubMenu(const String& ACaption, TNotifyEvent AClickEvent,
                                                           NativeInt ATag, Integer AImageIndex, bool AEnabled,
                                                           TShortCut AShortCut, TComponent* AParentItem) {
  return Add(ACaption, std::move(AClickEvent), ATag, AImageIndex, AEnabled, AShortCut, AParentItem);
}

void TkxStandardBuiltInPopupMenuAdapter::AddSeparator() {
  FSeparatorRequired = true;
}

void TkxStandardBuiltInPopupMenuAdapter::Clear() {
  // A separator asked for before must not open the next menu built.
  FSeparatorRequired = false;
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
// TkxBuiltInPopupMenuAdapterManager

TClass TkxBuiltInPopupMenuAdapterManager::GetActualAdapterClass() {
  StartRegistry();
  const TAdapterRegistry& R = Registry();
  // Every caller expects a class: with none registered the standard adapter serves.
  if (!R.Classes || R.Classes->empty()) return TkxStandardBuiltInPopupMenuAdapter::StaticClass();
  return R.Classes->back();
}

void TkxBuiltInPopupMenuAdapterManager::Register(TClass AAdapterClass) {
  // Runs first so that the standard class stands before AAdapterClass, even when this is the first
  // use of the registry. Otherwise the standard class would be last and would serve instead.
  StartRegistry();
  if (!AAdapterClass) return;
  TAdapterRegistry& R = Registry();
  if (!R.Classes) R.Classes = std::make_unique<std::vector<TClass>>();
  // Duplicates are kept: a class registered twice has to be unregistered twice.
  R.Classes->push_back(AAdapterClass);
}

void TkxBuiltInPopupMenuAdapterManager::Unregister(TClass AAdapterClass) {
  StartRegistry();
  TAdapterRegistry& R = Registry();
  if (!R.Classes) return;
  // Removes the first match only. From standard, A, B, A, unregistering A leaves standard, B, A,
  // and A still serves. A class that is not in the list changes nothing.
  auto It = std::find(R.Classes->begin(), R.Classes->end(), AAdapterClass);
  if (It != R.Classes->end()) R.Classes->erase(It);
  if (R.Classes->empty()) R.Classes.reset();
}

// Counts the standard class too, so the first call already gives 1 when nothing else is
// registered.
Integer TkxBuiltInPopupMenuAdapterManager::RegisteredCount() {
  StartRegistry();
  const TAdapterRegistry& R = Registry();
  return R.Classes ? static_cast<Integer>(R.Classes->size()) : 0;
}
