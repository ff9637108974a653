// Runs one of the text-form converters over a buffer.
#pragma once

#include "platform/runtime/ObjectText.h"
#include "platform/runtime/Owned.h"

inline TBytes Convert(void (*Fn)(TStream*, TStream*), const TBytes& Input) {
  auto In = MakeOwned<TBytesStream>(Input);
  auto Out = MakeOwned<TBytesStream>();
  Fn(In.get(), Out.get());
  return Out->Bytes();
}
