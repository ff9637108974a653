// .ico files as an icon loads them: the image nearest the system icon size is decoded, or the file is
// refused with the graphics error. A loaded icon saves the bytes it came from; its image, saved as an
// icon file of its own, loads again at the same size.
#include <cstdint>
#include <cstdlib>
#include <stdlib.h>
#include <vector>

#include "platform/forms/Graphics.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/Streams.h"

namespace {

std::vector<Byte> Saved(TIcon* Icon) {
  TOwned<TMemoryStream> s = MakeOwned<TMemoryStream>();
  Icon->SaveToStream(s.get());
  const auto* p = static_cast<const Byte*>(s->Memory());
  return std::vector<Byte>(p, p + s->Size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  static const bool headless = setenv("KAVRIN_HEADLESS", "1", 1) == 0;
  (void)headless;
  TOwned<TIcon> icon = MakeOwned<TIcon>();
  try {
    TOwned<TBytesStream> in = MakeOwned<TBytesStream>(TBytes(Data, Data + Size));
    icon->LoadFromStream(in.get());
  } catch (const EInvalidGraphic&) {
    if (!icon->Empty()) std::abort(); // a refused file leaves the icon as it was
    return 0;
  }
  if (!icon->Handle() || icon->Width() <= 0 || icon->Height() <= 0) std::abort();
  if (Saved(icon.get()) != std::vector<Byte>(Data, Data + Size)) std::abort();
  TOwned<TIcon> image = MakeOwned<TIcon>();
  image->SetHandle(CopyIcon(icon->Handle()));
  const std::vector<Byte> file = Saved(image.get());
  TOwned<TIcon> again = MakeOwned<TIcon>();
  TOwned<TBytesStream> in = MakeOwned<TBytesStream>(TBytes(file.begin(), file.end()));
  again->LoadFromStream(in.get());
  if (again->Width() != icon->Width() || again->Height() != icon->Height()) std::abort();
  return 0;
}
