// Skins read from arbitrary bytes: either the reader refuses the stream with the runtime's error and the
// skin keeps what it held, or the skin it read writes a stream that reads back and writes the same bytes
// again.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/runtime/Owned.h"
#include "ui/skins/kxSkinsCore.h"

namespace {

std::vector<Byte> Save(TkxSkin* ASkin) {
  TOwned<TMemoryStream> S = MakeOwned<TMemoryStream>();
  ASkin->SaveToStream(S.get());
  const auto* P = static_cast<const Byte*>(S->Memory());
  return std::vector<Byte>(P, P + S->Size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  TOwned<TBytesStream> In = MakeOwned<TBytesStream>(TBytes(Data, Data + Size));
  TOwned<TkxSkin> Skin = MakeOwned<TkxSkin>(u"Before");
  Skin->AddGroup(u"Kept");
  try {
    Skin->LoadFromStream(In.get());
  } catch (const Exception&) {
    if (Skin->GetName() != u"Before" || Skin->GroupCount() != 1 || !Skin->GetGroupByName(u"Kept"))
      std::abort();
    return 0;
  }
  const std::vector<Byte> First = Save(Skin.get());
  TOwned<TBytesStream> Written = MakeOwned<TBytesStream>(TBytes(First.begin(), First.end()));
  TOwned<TkxSkin> Again = MakeOwned<TkxSkin>(u"Again");
  Again->LoadFromStream(Written.get());
  if (Save(Again.get()) != First) std::abort();
  return 0;
}
