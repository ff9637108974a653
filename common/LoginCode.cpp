// The password code and the login message.
#include "common/LoginCode.h"

#include <initializer_list>

#include "common/Framing.h"
#include "platform/runtime/SysUtils.h"

namespace dorvex {

namespace {
// The largest result, (0xFFFF + 0xFF) * 0x9B4D + 0x3C21 = 2615628423, fits 32 unsigned bits but
// would overflow a signed int, hence the cast before the product.
Word NextKey(Word Key, Byte Scrambled) {
  std::uint32_t k = (static_cast<std::uint32_t>(Key) + Scrambled) * 0x9B4Du + 0x3C21u;
  return static_cast<Word>(k & 0xFFFF);
}
} // namespace

String EncryptStr(const String& S, Word Key) {
  String result;
  result.reserve(S.size());
  for (Char c : S) {
    // With Key 0x1234, 'A' (0x41) becomes 0x41 ^ 0x12 = 0x53, and that 0x53 turns the key into
    // 0x8BBC for the next character.
    Byte out = static_cast<Byte>((c & 0xFF) ^ (Key >> 8));
    result += static_cast<Char>(out);
    Key = NextKey(Key, out);
  }
  return result;
}

String DecryptStr(const String& S, Word Key) {
  String result;
  result.reserve(S.size());
  for (Char c : S) {
    Byte in = static_cast<Byte>(c & 0xFF);
    result += static_cast<Char>(static_cast<Byte>(in ^ (Key >> 8)));
    // The key advances on the scrambled character, as in EncryptStr; feeding the plain one would
    // put the two key sequences out of step from the second character on.
    Key = NextKey(Key, in);
  }
  return result;
}

String PasswordCode(const String& Password) {
  return StrToUTF8(EncryptStr(Password, kLoginKey));
}

bool MakeLoginMessage(const String& UserName, const String& Code, String& Message) {
  // "^^" would end the message early, and the comma list stops reading at a null character.
  for (const String* field : {&UserName, &Code})
    if (Pos(kFrameEnd, *field) > 0 || field->find(u'\0') != String::npos) return false;
  Message = u"<ID>0," + AnsiQuotedStr(UserName, u'"') + u"," + AnsiQuotedStr(Code, u'"');
  return true;
}

} // namespace dorvex
