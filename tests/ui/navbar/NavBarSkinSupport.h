// What the nav bar's skin tests share: small skins built in memory and registered as "KXNAVBARSKINS"
// resources, and a machine without the 2-D graphics library.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/runtime/Owned.h"
#include "platform/runtime/Resources.h"
#include "ui/foundation/kxGDIPlusAPI.h"
#include "ui/skins/kxSkinsCore.h"

namespace navbartest {

// Loads nothing: IsGdiPlusAvailable answers false while it is in place (kxSetGdiPlusLibrary).
class TNoGdiPlus : public IkxGdiPlusLibrary {
 public:
  void* Load() override { return nullptr; }
  void* GetProcAddress(void*, const char*) override { return nullptr; }
  void Free(void*) override {}
};

// Saves the skin that ABuild fills and registers it as the nav bar skin resource AName. The bytes stay
// for the program's life, as the resource table keeps a pointer to them.
inline void RegisterNavBarSkin(const char* AName, const std::function<void(TkxSkin*)>& ABuild) {
  static std::map<std::string, std::string> AStore;
  TOwned<TkxSkin> ASkin(New<TkxSkin>(String(u"Test")));
  ABuild(ASkin.get());
  TOwned<TMemoryStream> AStream = MakeOwned<TMemoryStream>();
  ASkin->SaveToStream(AStream.get());
  std::string& ABytes = AStore[AName];
  ABytes.assign(static_cast<const char*>(AStream->Memory()), static_cast<std::size_t>(AStream->Size()));
  RegisterResource("KXNAVBARSKINS", AName, ABytes.data(), ABytes.size());
}

// An element filled with one colour.
inline TkxSkinElement* AddColorElement(TkxSkinControlGroup* AGroup, const String& AName, TColor AColor) {
  TkxSkinElement* AElement = AGroup->AddElement(AName);
  AElement->SetColor(AColor);
  return AElement;
}

} // namespace navbartest
