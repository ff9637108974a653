// The password code of the login with the queue server, and the login message. The password travels as
// StrToUTF8(EncryptStr(password, kLoginKey)).
#pragma once

#include "platform/runtime/Types.h"

namespace dorvex {

inline constexpr Word kLoginKey = 0x71C3;

// Scrambling with a 16-bit rolling key. Output characters are 0-255; DecryptStr(EncryptStr(t, k), k) = t
// for every text of characters 0-255.
String EncryptStr(const String& S, Word Key);
String DecryptStr(const String& S, Word Key);

// The password code of a password: three decimal digits per scrambled character.
String PasswordCode(const String& Password);

// "<ID>0," + quoted user name + "," + quoted code. The name is quoted the way the strict comma list
// reads it back (a '"' doubled), so '"' and ',' cannot corrupt the fields. False, with nothing built,
// for what cannot be sent safely: a name or code that holds the frame end "^^" or a null character.
bool MakeLoginMessage(const String& UserName, const String& Code, String& Message);

} // namespace dorvex
