/*
 * Folds a block into a running checksum; passing each result back in continues it across
 * consecutive blocks.
 */
#include "webupdate/aucrc32.h"

#include "platform/runtime/Crc32.h"

namespace webupdate {

Cardinal AuCRC32Add(Cardinal Value, const Byte* Data, std::size_t Count) {
  for (std::size_t i = 0; i < Count; ++i)
    Value += CRC32TableEntry(static_cast<Byte>((Value ^ Data[i]) & 0xFF)) ^ (Value >> 8);
  return Value;
}

} // namespace webupdate
