#include "webupdate/aucrc32.h"

#include <array>

namespace webupdate {

namespace {

constexpr std::array<Cardinal, 256> MakeTable() {
  std::array<Cardinal, 256> t{};
  for (Cardinal i = 0; i < 256; ++i) {
    Cardinal c = i;
    for (int k = 0; k < 8; ++k)
      c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    t[i] = c;
  }
  return t;
}

constexpr std::array<Cardinal, 256> kTable = MakeTable();

} // namespace

Cardinal CRC32TableEntry(Byte Index) {
  return kTable[Index];
}

Cardinal AuCRC32Add(Cardinal Value, const Byte* Data, std::size_t Count) {
  for (std::size_t i = 0; i < Count; ++i)
    Value += kTable[(Value ^ Data[i]) & 0xFF] ^ (Value >> 8);
  return Value;
}

} // namespace webupdate
