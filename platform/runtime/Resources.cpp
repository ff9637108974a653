/*
 * Keeps a process-wide table of memory blocks keyed by upper-cased type and name. Registration
 * stores the address and size without copying, so the bytes must stay valid as long as they are
 * used; look-ups and registrations take the same mutex, and the stream class reads a found block
 * in place.
 */
#include "platform/runtime/Resources.h"

#include <map>
#include <mutex>
#include <utility>

#include "platform/runtime/SysUtils.h"

namespace {

using TResourceKey = std::pair<String, String>; // upper-case type and name

struct TResourceTable {
  std::mutex Lock;
  std::map<TResourceKey, TResourceBlock> Blocks;
};

// Built on first use, so that registrations from any static initializer find it ready.
TResourceTable& Table() {
  static TResourceTable Instance;
  return Instance;
}

} // namespace

bool RegisterResource(const char* Type, const char* Name, const void* Data, std::size_t Size) {
  TResourceTable& T = Table();
  std::lock_guard<std::mutex> Guard(T.Lock);
  T.Blocks[{UpperCase(UTF8ToString(Type)), UpperCase(UTF8ToString(Name))}] =
      TResourceBlock{static_cast<const Byte*>(Data), Size};
  return true;
}

const TResourceBlock* FindResourceBlock(Pointer, const String& Name, const String& Type) {
  TResourceTable& T = Table();
  std::lock_guard<std::mutex> Guard(T.Lock);
  auto It = T.Blocks.find({UpperCase(Type), UpperCase(Name)});
  // A map entry keeps its address while others are added, and none is erased here, so the pointer
  // stays usable after the lock is released.
  return It == T.Blocks.end() ? nullptr : &It->second;
}

void TResourceStream::Create(Pointer Instance, const String& ResName, const String& ResType) {
  Inherited::Create();
  const TResourceBlock* Block = FindResourceBlock(Instance, ResName, ResType);
  if (!Block) throw EResNotFound(u"Resource " + ResName + u" not found");
  // The cast only satisfies SetPointer; Write raises, so the stream does not change the block.
  SetPointer(const_cast<Byte*>(Block->Data), static_cast<Int64>(Block->Size));
}

Integer TResourceStream::Write(const void*, Integer) {
  throw EStreamError(u"Can't write to a read-only resource stream");
}
