// A skin stream as bytes: as a resource carries it, and as a skin writes it, so that tests compare
// the two.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/runtime/Owned.h"
#include "platform/runtime/Resources.h"
#include "ui/skins/kxSkinsCore.h"

namespace skintest {

// The bytes of the program's resource of that name and type.
inline std::vector<std::uint8_t> ResourceBytes(const String& AName, const String& AType) {
  TOwned<TResourceStream> S = MakeOwned<TResourceStream>(HInstance, AName, AType);
  const auto* B = static_cast<const std::uint8_t*>(S->Memory());
  return std::vector<std::uint8_t>(B, B + S->Size());
}

// The stream the skin writes.
inline std::vector<std::uint8_t> SavedBytes(TkxSkin* ASkin) {
  TOwned<TMemoryStream> S = MakeOwned<TMemoryStream>();
  ASkin->SaveToStream(S.get());
  const auto* B = static_cast<const std::uint8_t*>(S->Memory());
  return std::vector<std::uint8_t>(B, B + S->Size());
}

} // namespace skintest
