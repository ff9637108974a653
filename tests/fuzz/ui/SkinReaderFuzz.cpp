// Skins read from arbitrary bytes: either the reader refuses the stream with the runtime's error and the
// skin keeps what it held, or the skin it read writes a stream that reads back and writes the same bytes
// again.
// The image decoders make room for 65,536 pixels here, 16 times the largest picture of the built-in
// skins: a few bytes declaring a large GIF screen would otherwise have tens of megabytes zeroed each time
// a picture is decoded (four times a run: read, written, read again and written again), the larger ones
// then taking the refusal path.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/gdiplus/GdipDecodeLimit.h"
#include "platform/runtime/Owned.h"
#include "tests/fuzz/FuzzAllocator.h"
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
  static const bool Limited = [] {
    kxgdip::SetDecodedPixelLimit(1 << 16);
    return true;
  }();
  (void)Limited;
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
