// Filing a component tree in tests: the binary form of a root, its text form, and reading it back.
#pragma once

#include <string>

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

// The binary form of a component's text.
inline TBytes FromText(const std::string& AText) {
  auto Input = MakeOwned<TBytesStream>(TBytes(AText.begin(), AText.end()));
  auto Output = MakeOwned<TBytesStream>();
  ObjectTextToBinary(Input.get(), Output.get());
  return Output->Bytes();
}

// Makes a form's text the resource its class reads when it is made (AResName: the class name), kept for
// the program's life.
inline void RegisterFormText(const char* AResName, const std::string& AText) {
  RegisterFormTextResource(AResName, AText);
}

} // namespace streamtest
