// The program's resources: byte blocks compiled into the program (cmake/KavrinResources.cmake), found by
// type and name. Names and types are compared in upper case. There is one table per program, so the
// module handle given to a look-up is not used.
#pragma once

#include <cstddef>

#include "platform/runtime/Streams.h"

// The module handle of the running program.
inline constexpr Pointer HInstance = nullptr;
// The type of raw data resources.
inline constexpr const char16_t* RT_RCDATA = u"RCDATA";

struct TResourceBlock {
  const Byte* Data;
  std::size_t Size;
};

// Adds a resource to the table (a later registration of the same type and name replaces the earlier one).
// Called by the generated sources while the program starts; returns true.
bool RegisterResource(const char* Type, const char* Name, const void* Data, std::size_t Size);
// The resource, or null when the program has none of that type and name.
const TResourceBlock* FindResourceBlock(Pointer Instance, const String& Name, const String& Type);

// A read-only stream over a resource; EResNotFound "Resource %s not found" when there is none.
class TResourceStream : public TCustomMemoryStream {
  KX_CLASS(TResourceStream, TCustomMemoryStream)
 public:
  void Create(Pointer Instance, const String& ResName, const String& ResType);
  // Raises EStreamError "Can't write to a read-only resource stream".
  Integer Write(const void* Buffer, Integer Count) override;
};
