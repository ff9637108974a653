// The skin painter: the look-and-feel painter of style lfsSkin, drawing from a skin stored in the
// program's resources (type "KXSKINS", named after the skin). Creating and registering it reads nothing;
// the first call that needs the skin loads it and binds it into the painter's skin info, which other
// painters obtain through GetPainterData. Until then its details come from the details record of the
// resource alone. Whatever the skin lacks is drawn the Office 11 way.
#pragma once

#include "ui/skins/gxLookAndFeelPaintersOffice11.h"
#include "ui/skins/kxSkinInfo.h"

// The skin info a skin painter owns.
class TkxSkinLookAndFeelPainterInfo : public TkxSkinInfo {
  KX_CLASS(TkxSkinLookAndFeelPainterInfo, TkxSkinInfo)
};

// The resource type of skin streams.
extern const char16_t* const kxSkinsResourceType;

class TkxSkinLookAndFeelPainter : public TgxOffice11LookAndFeelPainter {
  KX_CLASS(TkxSkinLookAndFeelPainter, TgxOffice11LookAndFeelPainter)
 public:
  // The class of the skin info this painter makes: TkxSkinLookAndFeelPainterInfo or a descendant.
  virtual TClass GetSkinInfoClass();
  // Keeps the resource name (the skin's name; empty for a painter without a skin) and the module that
  // holds it; loads nothing.
  virtual void Create(const String& ASkinResName, Pointer ASkinResInstance);
  // Frees the skin info and with it the skin.
  void Destroy() override;

  // The skin info, made on first use; the skin is read from the resource then. A failed read raises
  // once: the skin info stays without a skin and later calls do not read again.
  TkxSkinLookAndFeelPainterInfo* GetSkinInfo();
  TkxSkinLookAndFeelPainterInfo* SkinInfo() { return GetSkinInfo(); }
  TkxSkinDetails* GetSkinDetails();
  TkxSkinDetails* SkinDetails() { return GetSkinDetails(); }

  // The skin info, and True.
  bool GetPainterData(TObject*& AData) override;
  bool GetPainterDetails(TkxSkinDetails*& ADetails) override;
  // The details record of the resource alone; none without a resource name.
  TkxSkinDetails* CreateLookAndFeelPainterDetails() override;
  // The loaded skin's own details once the skin is loaded; before, the resource's details record.
  TkxSkinDetails* GetLookAndFeelPainterDetails() override;
  // The name of the loaded skin (which loads it); the painters of the built-in skins answer a constant.
  String LookAndFeelName() override;
  TgxLookAndFeelStyle LookAndFeelStyle() override;

  const String& SkinResName() const { return FSkinResName; }
  Pointer SkinResInstance() const { return FSkinResInstance; }

 private:
  TkxSkinLookAndFeelPainterInfo* FSkinInfo = nullptr;
  Pointer FSkinResInstance = nullptr;
  String FSkinResName;
};
