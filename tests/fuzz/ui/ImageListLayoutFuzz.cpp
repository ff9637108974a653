// Image lists of window layouts on arbitrary bytes: either the read fails with the runtime's error, or
// the list read files to bytes that read back into a list with the same images. Either way the image
// infos stay in step with the native list.
#include <cstdint>
#include <cstdlib>

#include "platform/runtime/Filer.h"
#include "platform/runtime/Owned.h"
#include "ui/foundation/gxImageList.h"

namespace {

void CheckInStep(TgxImageList* AList) {
  if (AList->Count() != AList->ImageInfos()->Count()) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  TOwned<TBytesStream> In = MakeOwned<TBytesStream>(TBytes(Data, Data + Size));
  TOwned<TgxImageList> List = MakeOwned<TgxImageList>(nullptr);
  try {
    In->ReadComponent(List.get());
  } catch (const Exception&) {
    CheckInStep(List.get());
    return 0;
  }
  CheckInStep(List.get());
  TOwned<TMemoryStream> Out = MakeOwned<TMemoryStream>();
  Out->WriteComponent(List.get());
  Out->SetPosition(0);
  TOwned<TgxImageList> Again = MakeOwned<TgxImageList>(nullptr);
  Out->ReadComponent(Again.get());
  CheckInStep(Again.get());
  if (!IsImageListsEqual(List.get(), Again.get())) std::abort();
  return 0;
}
