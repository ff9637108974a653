// The update engine's additive checksum step on the CRC-32 table (platform/runtime/Crc32.h).
#pragma once

#include <cstddef>

#include "platform/runtime/Types.h"

namespace webupdate {

// The engine's checksum step over a block: for each byte, step = T[(value xor b) and 255] xor
// (value shr 8), and the step is ADDED to the value (modulo 2^32) instead of replacing it. Start with
// 0xFFFFFFFF and invert the final value.
Cardinal AuCRC32Add(Cardinal Value, const Byte* Data, std::size_t Count);

} // namespace webupdate
