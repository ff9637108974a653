// Filing a component tree in tests: the binary form of a root, its text form, and reading it back.
#pragma once

#include "platform/runtime/Filer.h"
#include "platform/runtime/ObjectText.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/Streams.h"

namespace streamtest {

inline TBytes WriteRoot(TComponent* ARoot) {
  auto Stream = MakeOwned<TBytesStream>();
  auto Writer = MakeOwned<TWriter>(Stream.get());
  Writer->WriteRootComponent(ARoot);
  Writer.reset();
  return Stream->Bytes();
}

inline String AsText(const TBytes& ABytes) {
  auto Input = MakeOwned<TBytesStream>(ABytes);
  auto Output = MakeOwned<TStringStream>();
  ObjectBinaryToText(Input.get(), Output.get());
  return Output->DataString();
}

inline void ReadRoot(const TBytes& ABytes, TComponent* ARoot) {
  auto Stream = MakeOwned<TBytesStream>(ABytes);
  MakeOwned<TReader>(Stream.get())->ReadRootComponent(ARoot);
}

} // namespace streamtest
