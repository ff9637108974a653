// CRC-32 of the reflected polynomial 0xEDB88320, the one every layer uses.
#pragma once

#include <cstddef>

#include "platform/runtime/Types.h"

// The table entry of a byte: the CRC-32 step for the low byte of (crc xor data).
Cardinal CRC32TableEntry(Byte Index);

// Runs the CRC over Count bytes, starting from Crc (0xFFFFFFFF for a new one; invert the final value).
Cardinal CRC32Update(Cardinal Crc, const void* Data, std::size_t Count);
