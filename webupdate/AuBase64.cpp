/*
 * Base64Encode cuts its input into groups of three bytes and joins what EncodePacket makes of
 * them; only the last group can be shorter.
 */
#include "webupdate/AuBase64.h"

namespace webupdate {

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
}

AnsiString EncodePacket(const Byte* Bytes, Integer Count) {
  Cardinal v = 0;
  for (Integer i = 0; i < 3; ++i)
    v = (v << 8) | (i < Count ? Bytes[i] : 0u);
  AnsiString out(4, '=');
  // Count bytes fill Count + 1 characters and the rest stay '=': the single byte 0x41 gives
  // "QQ==".
  for (Integer i = 0; i <= Count && i < 4; ++i)
    out[static_cast<std::size_t>(i)] = kAlphabet[(v >> (18 - 6 * i)) & 63];
  return out;
}

AnsiString Base64Encode(const AnsiString& Bytes) {
  AnsiString out;
  out.reserve((Bytes.size() + 2) / 3 * 4);
  const Byte* p = reinterpret_cast<const Byte*>(Bytes.data());
  for (std::size_t i = 0; i < Bytes.size(); i += 3) {
    std::size_t n = Bytes.size() - i < 3 ? Bytes.size() - i : 3;
    out += EncodePacket(p + i, static_cast<Integer>(n));
  }
  return out;
}

} // namespace webupdate
