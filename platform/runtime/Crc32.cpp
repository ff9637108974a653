/*
 * Computes CRC-32 a byte at a time from a table built at compile time.
 */
#include "platform/runtime/Crc32.h"

#include <array>

namespace {

constexpr std::array<Cardinal, 256> MakeTable() {
  std::array<Cardinal, 256> Table{};
  for (Cardinal I = 0; I < 256; ++I) {
    Cardinal C = I;
    // For index 128, seven shifts bring the set bit to the bottom and the eighth step leaves
    // 0xEDB88320.
    for (int K = 0; K < 8; ++K)
      C = (C & 1) ? (C >> 1) ^ 0xEDB88320u : C >> 1;
    Table[I] = C;
  }
  return Table;
}

constexpr std::array<Cardinal, 256> kTable = MakeTable();

} // namespace

Cardinal CRC32TableEntry(Byte Index) {
  return kTable[Index];
}

// Data may come in pieces by passing each result, not inverted, to the next call; a zero Count
// returns Crc unchanged.
Cardinal CRC32Update(Cardinal Crc, const void* Data, std::size_t Count) {
  const Byte* P = static_cast<const Byte*>(Data);
  for (std::size_t I = 0; I < Count; ++I)
    Crc = kTable[(Crc ^ P[I]) & 0xFF] ^ (Crc >> 8);
  return Crc;
}
