/*
 * Supplies the user skin's painter with its skin info class and adds it to the painters manager.
 * Registration builds the painter from a named resource in this module, and removal goes by the
 * same name that LookAndFeelName returns.
 */
#include "ui/skins/kxSkinsDefaultPainters.h"

#include "platform/runtime/Resources.h"
#include "ui/foundation/kxGDIPlusAPI.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"
#include "ui/skins/gxLookAndFeels.h"

const char16_t* const kxSkinsUserSkinName = u"UserSkin";
const char16_t* const kxSkinsUserSkinResName = u"DefaultUserSkinData";

void TkxSkinUserLookAndFeelPainterInfo::SkinChanged(TkxSkin* Sender) {
  Inherited::SkinChanged(Sender);
  if (TgxLookAndFeel* ARoot = RootLookAndFeel()) ARoot->Refresh();
}

TClass TkxSkinsUserSkinPainter::GetSkinInfoClass() {
  return TkxSkinUserLookAndFeelPainterInfo::StaticClass();
}

bool TkxSkinsUserSkinPainter::IsInternalPainter() {
  return true;
}

String TkxSkinsUserSkinPainter::LookAndFeelName() {
  return kxSkinsUserSkinName;
}

void kxSkinsRegisterUserSkinPainter() {
  TgxLookAndFeelPaintersManager* AManager = gxLookAndFeelPaintersManager();
  // Without a manager or GDI+ nothing is registered, and the caller is not told.
  if (!AManager || !CheckGdiPlus()) return;
  AManager->Register(New<TkxSkinsUserSkinPainter>(String(kxSkinsUserSkinResName), HInstance));
}

void kxSkinsUnregisterUserSkinPainter() {
  if (TgxLookAndFeelPaintersManager* AManager = gxLookAndFeelPaintersManager())
    AManager->Unregister(kxSkinsUserSkinName);
}
