/*
 * Keeps a process-wide list of view entries, each tying an integer id to a name and a painter
 * class. The free functions all go through one accessor, which creates the factory on demand and
 * queues its shut-down with the units loader. Lookups by position follow ascending id order, so a
 * position can shift whenever a view is added or removed.
 */
#include "ui/navbar/kxNavBarViews.h"

#include <algorithm>

#include "platform/runtime/Collections.h"
#include "platform/runtime/Format.h"
#include "ui/foundation/kxCore.h"
#include "ui/navbar/kxNavBarConsts.h"

namespace {

TkxNavBarViewsFactory* FFactory = nullptr;
// Tells "not created yet" from "already shut down", since FFactory is null in both cases.
bool FFinalized = false;

} // namespace

void TkxNavBarViewsFactory::Destroy() {
  // The list is emptied before the items are freed, so FViews never holds pointers to freed items.
  for (TkxNavBarPainterFactItem* AItem : std::exchange(FViews, {}))
    AItem->Free();
  Inherited::Destroy();
}

void TkxNavBarViewsFactory::RegisterView(Integer AID, const String& AName, TClass APainterClass) {
  // Tested before anything is registered or allocated, so the throw leaves nothing to undo.
  if (IsViewRegistered(AID)) throw Exception(Format(gxGetResourceString(&skxViewAlreadyExists), {AID}));
  if (APainterClass) RegisterClass(APainterClass);
  auto* AItem = New<TkxNavBarPainterFactItem>();
  AItem->ID = AID;
  AItem->Name = AName;
  AItem->PainterClass = APainterClass;
  // Inserts before the first item with a greater id: with 1, 4, 7 in the list, 5 lands before 7.
  FViews.insert(std::upper_bound(FViews.begin(), FViews.end(), AID,
                                 [](Integer A, const TkxNavBarPainterFactItem* B) { return A < B->ID; }),
                AItem);
}

void TkxNavBarViewsFactory::UnRegisterView(Integer AID) {
  const Integer AIndex = IndexOfID(AID);
  if (AIndex < 0) return;
  // Freed before the erase, which drops only the pointer.
  FViews[static_cast<std::size_t>(AIndex)]->Free();
  FViews.erase(FViews.begin() + AIndex);
}

Integer TkxNavBarViewsFactory::IndexOfID(Integer AID) const {
  for (Integer I = 0; I < Count(); ++I)
    if (FViews[static_cast<std::size_t>(I)]->ID == AID) return I;
  return -1;
}

Integer TkxNavBarViewsFactory::IDs(Integer AIndex) const {
  return AIndex >= 0 && AIndex < Count() ? FViews[static_cast<std::size_t>(AIndex)]->ID : -1;
}

String TkxNavBarViewsFactory::Names(Integer AIndex) const {
  return AIndex >= 0 && AIndex < Count() ? FViews[static_cast<std::size_t>(AIndex)]->Name : String();
}

TClass TkxNavBarViewsFactory::PainterClasses(Integer AIndex) const {
  return AIndex >= 0 && AIndex < Count() ? FViews[static_cast<std::size_t>(AIndex)]->PainterClass : nullptr;
}

TkxNavBarViewsFactory* kxNavBarViewsFactory() {
  if (!FFactory && !FFinalized) {
    FFactory = New<TkxNavBarViewsFactory>();
    if (TkxUnitsLoader* ALoader = kxUnitsLoader()) ALoader->AddUnit(nullptr, &kxNavBarViewsFactoryFinalize);
  }
  return FFactory;
}

void RegisterView(Integer AID, const String& AName, TClass APainterClass) {
  if (TkxNavBarViewsFactory* AFactory = kxNavBarViewsFactory())
    AFactory->RegisterView(AID, AName, APainterClass);
}

void UnRegisterView(Integer AID) {
  if (TkxNavBarViewsFactory* AFactory = kxNavBarViewsFactory()) AFactory->UnRegisterView(AID);
}

void kxNavBarViewsFactoryFinalize() {
  // Set before the free, so a later call to the accessor cannot build a second factory.
  FFinalized = true;
  FreeAndNil(FFactory);
}
