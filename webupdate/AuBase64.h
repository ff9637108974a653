// Base64 (the standard alphabet, '=' filling the last group) for the Basic authorization header.
#pragma once

#include "platform/runtime/Types.h"

namespace webupdate {

// Turns up to three bytes into four characters.
AnsiString EncodePacket(const Byte* Bytes, Integer Count);
// Encodes bytes; callers pass text as UTF-8.
AnsiString Base64Encode(const AnsiString& Bytes);

} // namespace webupdate
