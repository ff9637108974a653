/*
 * Builds the table of built-in skins and adds one painter per row to the painters manager, or
 * removes them by name. Starting hands that pair of procedures and the user skin's pair to the
 * units loader, once, guarded by FSkinsStarted. Finalizing clears the flag and removes the units
 * in reverse order, so a later start can add them again.
 */
#include "ui/skins/kxSkinsRegistration.h"

#include "platform/runtime/Resources.h"
#include "ui/foundation/kxCore.h"
#include "ui/foundation/kxGDIPlusAPI.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"
#include "ui/skins/kxSkinsDefaultPainters.h"

// The row for Blue becomes {u"Blue", TkxSkinBluePainter::StaticClass()}. A skin added to the list
// needs kxBuiltInSkinCount raised as well, or the array does not compile.
const TkxBuiltInSkin kxBuiltInSkins[kxBuiltInSkinCount] = {
#define KX_BUILT_IN_SKIN_ROW(Part) {u## #Part, TkxSkin##Part##Painter::StaticClass()},
    KX_BUILT_IN_SKINS(KX_BUILT_IN_SKIN_ROW)
#undef KX_BUILT_IN_SKIN_ROW
};

void kxSkinsRegisterBuiltInPainters() {
  TgxLookAndFeelPaintersManager* AManager = gxLookAndFeelPaintersManager();
  if (!AManager || !CheckGdiPlus()) return;
  for (const TkxBuiltInSkin& ASkin : kxBuiltInSkins)
    AManager->Register(NewOf<TkxSkinLookAndFeelPainter>(ASkin.PainterClass, String(ASkin.Name), HInstance));
}

void kxSkinsUnregisterBuiltInPainters() {
  TgxLookAndFeelPaintersManager* AManager = gxLookAndFeelPaintersManager();
  if (!AManager) return;
  for (const TkxBuiltInSkin& ASkin : kxBuiltInSkins)
    AManager->Unregister(ASkin.Name);
}

namespace {

bool FSkinsStarted = false;

} // namespace

void kxSkinsInitializeSkins() {
  kxSkinsCoreInitialize();
  kxSkinsInitialize();
  if (FSkinsStarted) return;
  TkxUnitsLoader* ALoader = kxUnitsLoader();
  if (!ALoader) return;
  // Set only once a loader is found, so a call made without one can be repeated.
  FSkinsStarted = true;
  ALoader->AddUnit(&kxSkinsRegisterBuiltInPainters, &kxSkinsUnregisterBuiltInPainters);
  ALoader->AddUnit(&kxSkinsRegisterUserSkinPainter, &kxSkinsUnregisterUserSkinPainter);
}

void kxSkinsFinalizeSkins() {
  if (!FSkinsStarted) return;
  FSkinsStarted = false;
  if (TkxUnitsLoader* ALoader = kxUnitsLoader()) {
    ALoader->RemoveUnit(&kxSkinsUnregisterUserSkinPainter);
    ALoader->RemoveUnit(&kxSkinsUnregisterBuiltInPainters);
  }
}
