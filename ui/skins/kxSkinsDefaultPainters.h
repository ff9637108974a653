// The default user skin "UserSkin": a skin painter over the resource "DefaultUserSkinData" whose skin info
// refreshes every look-and-feel when the user skin changes.
#pragma once

#include "ui/skins/kxSkinsPainter.h"

// The user skin's skin info: after binding a changed skin again it refreshes the root look-and-feel, so
// that every look-and-feel chooses its painter anew.
class TkxSkinUserLookAndFeelPainterInfo : public TkxSkinLookAndFeelPainterInfo {
  KX_CLASS(TkxSkinUserLookAndFeelPainterInfo, TkxSkinLookAndFeelPainterInfo)
 public:
  void SkinChanged(TkxSkin* Sender) override;
};

class TkxSkinsUserSkinPainter : public TkxSkinLookAndFeelPainter {
  KX_CLASS(TkxSkinsUserSkinPainter, TkxSkinLookAndFeelPainter)
 public:
  TClass GetSkinInfoClass() override;
  bool IsInternalPainter() override;
  String LookAndFeelName() override;
};

// The painter's name and its resource.
extern const char16_t* const kxSkinsUserSkinName;
extern const char16_t* const kxSkinsUserSkinResName;

// The user skin's unit: registers one painter (only while the 2-D graphics library is available and the
// painters manager exists); unregisters it.
void kxSkinsRegisterUserSkinPainter();
void kxSkinsUnregisterUserSkinPainter();
