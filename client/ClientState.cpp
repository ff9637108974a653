/*
 * Defines the client's shared globals and converts the server's fixed date-time texts to and from
 * TDateTime. The readers move one position through the text: ReadNumber and Expect step past what
 * they accept, and ReadTime succeeds only at the end of the text. Range checks are left to
 * TryEncodeDate and TryEncodeTime.
 */
#include "client/ClientState.h"

#include "platform/runtime/DateTime.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/SysUtils.h"

namespace dorvex {

TWallboardForm* WallboardForm = nullptr;
TQMemberList* FQMemberList = nullptr;
String ExeDir;
bool FBlinkActive = false;
TDateTime aDeltaTime = 0;
Integer aBufferSize = 0;
String aVersionString;

TColor wbBackGroundColor = clDefault;
TColor wbDefaultFondColor = clDefault;
TColor wbUnavailableColor = clDefault;
TColor wbRingingBackGround = clDefault;
TColor wbRingingFondColor = clDefault;
TColor wbLoggedOffFondColor = clDefault;
TColor wbGridLinesColor = clDefault;

TDateTime ServerNow() {
  // With the local clock at 10:05 and an offset of five minutes, this gives 10:00.
  return Now() - aDeltaTime;
}

namespace {

// Reads up to MaxDigits digits (at least one) at Pos (0-based) into Value.
bool ReadNumber(const String& S, std::size_t& Pos, std::size_t MaxDigits, Integer& Value) {
  std::size_t start = Pos;
  Value = 0;
  // The digit limit keeps values within a Word; a longer run stays unread, so "123-" read with a
  // limit of 2 fails at the Expect that follows.
  while (Pos < S.size() && Pos - start < MaxDigits && S[Pos] >= u'0' && S[Pos] <= u'9')
    Value = Value * 10 + (S[Pos++] - u'0');
  return Pos > start;
}

bool Expect(const String& S, std::size_t& Pos, Char C) {
  if (Pos >= S.size() || S[Pos] != C) return false;
  ++Pos;
  return true;
}

// "hh:nn[:ss[.zzz]]" from Pos to the end.
bool ReadTime(const String& S, std::size_t Pos, TDateTime& Value) {
  Integer h = 0, n = 0, sec = 0, ms = 0;
  if (!ReadNumber(S, Pos, 2, h) || !Expect(S, Pos, u':') || !ReadNumber(S, Pos, 2, n)) return false;
  if (Pos < S.size()) {
    if (!Expect(S, Pos, u':') || !ReadNumber(S, Pos, 2, sec)) return false;
    if (Pos < S.size()) {
      if (!Expect(S, Pos, u'.') || !ReadNumber(S, Pos, 3, ms)) return false;
    }
  }
  if (Pos != S.size()) return false;
  return TryEncodeTime(static_cast<Word>(h), static_cast<Word>(n), static_cast<Word>(sec),
                       static_cast<Word>(ms), Value);
}

} // namespace

bool TryServerStrToDateTime(const String& S, TDateTime& Value) {
  const String t = Trim(S);
  std::size_t pos = 0;
  Integer m = 0, d = 0, y = 0;
  if (!ReadNumber(t, pos, 2, m) || !Expect(t, pos, u'-') || !ReadNumber(t, pos, 2, d) ||
      !Expect(t, pos, u'-') || !ReadNumber(t, pos, 4, y))
    return false;
  TDateTime date = 0, time = 0;
  if (!TryEncodeDate(static_cast<Word>(y), static_cast<Word>(m), static_cast<Word>(d), date)) return false;
  // A date alone is accepted and means midnight.
  if (pos < t.size()) {
    if (!Expect(t, pos, u' ')) return false;
    while (pos < t.size() && t[pos] == u' ')
      ++pos;
    if (!ReadTime(t, pos, time)) return false;
  }
  // Written only after both parts convert, so a failed call leaves Value unchanged.
  Value = date + time;
  return true;
}

bool TryServerStrToTime(const String& S, TDateTime& Value) {
  return ReadTime(Trim(S), 0, Value);
}

String ServerDateTimeToStr(TDateTime Value) {
  // Quoted separators are literal, so no locale separator replaces them; nn is minutes, mm the
  // month.
  return FormatDateTime(u"mm\"-\"dd\"-\"yyyy hh\":\"nn\":\"ss.zzz", Value);
}

} // namespace dorvex
