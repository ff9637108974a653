/*
 * Provides the text and number routines under the runtime: conversion between UTF-16 strings and
 * bytes, 1-based string editing, case folding and comparison, quoting, number parsing and
 * rounding. Most routines are pure functions that return a new value. The parsers share one
 * layering: ParseInt64Full does the work, the Try forms report failure as false, and the remaining
 * forms turn that into an exception or a default. Case-insensitive work goes through two families,
 * one that folds ASCII letters only and one built on FoldUpper and FoldLower.
 */
#include "platform/runtime/SysUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <cwctype>
#include <iterator>
#include <limits>
#include <string_view>

#include "platform/runtime/Utf8.h"

// ---------------------------------------------------------------------------------------------------
// Exceptions

Exception::Exception(const String& Msg) : FMessage(Msg), FWhat(StringToUTF8(Msg)) {}
// A null pointer counts as an empty message. FWhat keeps the given bytes as they are, while
// FMessage holds their decoded form, with U+FFFD where they are not valid UTF-8.
Exception::Exception(const char* Utf8Msg)
    : FMessage(UTF8ToString(Utf8Msg ? Utf8Msg : "")), FWhat(Utf8Msg ? Utf8Msg : "") {}
Exception::~Exception() = default;

void Exception::SetMessage(const String& Msg) {
  FMessage = Msg;
  // Both copies of the message must change together, since what() hands out FWhat. A pointer got
  // from what() earlier must not be used after this.
  FWhat = StringToUTF8(Msg);
}

const char* Exception::what() const noexcept {
  return FWhat.c_str();
}

void Abort() {
  throw EAbort(u"Operation aborted");
}

// ---------------------------------------------------------------------------------------------------
// UTF conversions

String UTF8ToString(std::string_view S) {
  // No byte gives more than one UTF-16 unit (four give two): the text is written into room for all. The
  // room is cleared by copying blocks of zeros (a loop that stores one character at a time tests its
  // counter for each).
  static constexpr char16_t kZeros[512] = {};
  String out;
  out.reserve(S.size());
  for (std::size_t left = S.size(); left > 0;) {
    const std::size_t k = std::min(left, std::size(kZeros));
    out.append(kZeros, k);
    left -= k;
  }
  // From here the text is written through a raw pointer, so out must not grow or be reassigned
  // until the final resize.
  char16_t* o = out.data();
  const auto* p = reinterpret_cast<const unsigned char*>(S.data());
  const std::size_t n = S.size();
  std::size_t i = 0;
  while (i < n) {
    // Eight bytes below 0x80 at once: one test of them all, and no test for each.
    if (n - i >= 8) {
      // memcpy reads the eight bytes without needing p + i to be aligned. The mask tests the top
      // bit of each byte, so the byte order of the machine does not matter.
      std::uint64_t w;
      std::memcpy(&w, p + i, sizeof w);
      if ((w & 0x8080808080808080ull) == 0) {
        // Each byte widened in place (written out: a loop would test its counter each time).
        const unsigned char* b = p + i;
        o[0] = b[0];
        o[1] = b[1];
        o[2] = b[2];
        o[3] = b[3];
        o[4] = b[4];
        o[5] = b[5];
        o[6] = b[6];
        o[7] = b[7];
        o += 8;
        i += 8;
        continue;
      }
    }
    unsigned char c = p[i];
    if (c < 0x80) {
      *o++ = c;
      ++i;
      continue;
    }
    // The lead byte gives the length and the top bits of the value, and each following byte adds
    // six bits. E2 82 AC starts with 2, becomes 0x82 and ends as 0x20AC.
    char32_t cp;
    std::size_t len;
    if ((c & 0xE0) == 0xC0) {
      cp = c & 0x1F;
      len = 2;
    } else if ((c & 0xF0) == 0xE0) {
      cp = c & 0x0F;
      len = 3;
    } else if ((c & 0xF8) == 0xF0) {
      cp = c & 0x07;
      len = 4;
    } else {
      *o++ = u'\uFFFD';
      // A stray continuation byte or an impossible lead byte becomes one U+FFFD. Moving on by a
      // single byte lets decoding pick up again at the next valid character.
      ++i;
      continue;
    }
    // The sequence would run past the end. This must be tested before the loop below reads p[i +
    // k]; the bytes left over are then decoded one by one.
    if (i + len > n) {
      *o++ = u'\uFFFD';
      ++i;
      continue;
    }
    bool ok = true;
    for (std::size_t k = 1; k < len; ++k) {
      if ((p[i + k] & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (p[i + k] & 0x3F);
    }
    // Reject overlong forms, surrogates and values past U+10FFFF.
    static const char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    // kMin is indexed by sequence length and holds the smallest value that needs that length. C0
    // 80 decodes to 0, below 0x80, so it is rejected; its second byte is then a stray one, and the
    // result is two U+FFFD.
    if (!ok || cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      *o++ = u'\uFFFD';
      ++i;
      continue;
    }
    if (cp >= 0x10000) {
      // Values past U+FFFF become a surrogate pair. For U+1F600 the rest is 0xF600: the top ten
      // bits 0x3D give D83D and the low ten bits 0x200 give DE00.
      cp -= 0x10000;
      *o++ = static_cast<char16_t>(0xD800 + (cp >> 10));
      *o++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      *o++ = static_cast<char16_t>(cp);
    }
    i += len;
  }
  // Cuts off the room not used, as sequences of several bytes give fewer units than bytes.
  out.resize(static_cast<std::size_t>(o - out.data()));
  return out;
}

// Appends to Out and keeps what it already holds. A surrogate pair becomes one four-byte sequence,
// and a lone surrogate becomes U+FFFD, so the appended bytes are valid UTF-8 for any input.
void AppendUTF8(std::string& Out, std::u16string_view S) {
  const std::size_t n = S.size();
  // Most text is ASCII: copied as it is, up to its first other character.
  std::size_t i = 0;
  while (i < n && S[i] < 0x80)
    ++i;
  const std::size_t ascii = Out.size();
  Out.resize(ascii + i);
  for (std::size_t k = 0; k < i; ++k)
    Out[ascii + k] = static_cast<char>(S[k]);
  for (; i < n; ++i) {
    char32_t cp = S[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < n && S[i + 1] >= 0xDC00 && S[i + 1] <= 0xDFFF) {
      // Joins the pair and steps over its second half. D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
      // 0x1F600, written below as F0 9F 98 80.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (S[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD; // a lone surrogate
    }
    if (cp < 0x80) {
      Out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      Out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      Out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      Out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      Out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      Out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      Out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      Out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      Out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      Out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
}

std::string StringToUTF8(const String& S) {
  std::string out;
  out.reserve(S.size());
  AppendUTF8(out, S);
  return out;
}

// Code page 1252: 0x80..0x9F differ from Latin-1; five positions are unassigned (kept as C1 controls).
static const char16_t kCp1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                         0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                         0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                         0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

String AnsiToString(std::string_view S) {
  String out;
  out.reserve(S.size());
  for (char ch : S) {
    auto b = static_cast<unsigned char>(ch);
    // Only 0x80..0x9F go through the table; every other byte has the same value in Unicode.
    out.push_back(b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : static_cast<char16_t>(b));
  }
  return out;
}

std::string StringToAnsi(const String& S) {
  std::string out;
  out.reserve(S.size());
  for (char16_t c : S) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
      out.push_back(static_cast<char>(c));
      continue;
    }
    // A character with no place in the code page is written as '?', so the conversion can lose
    // text. The table is searched backwards from character to byte: 0x20AC is entry 0 and gives
    // byte 0x80.
    char mapped = '?';
    for (int k = 0; k < 32; ++k)
      if (kCp1252High[k] == c) {
        mapped = static_cast<char>(0x80 + k);
        break;
      }
    out.push_back(mapped);
  }
  return out;
}

// ---------------------------------------------------------------------------------------------------
// Basic string routines

String Copy(const String& S, Integer Index, Integer Count) {
  const Integer len = Length(S);
  // An Index below 1 is moved to 1 without shortening Count, so Copy("abc", 0, 2) gives "ab".
  if (Index < 1) Index = 1;
  if (Count <= 0 || Index > len) return String();
  // Taking the minimum with what is left, rather than adding Index and Count, keeps a huge Count
  // from overflowing.
  const Integer avail = len - Index + 1;
  return S.substr(static_cast<std::size_t>(Index - 1), static_cast<std::size_t>(std::min(Count, avail)));
}

Integer Pos(const String& SubStr, const String& S, Integer Offset) {
  // Results are 1-based and 0 means not found, which is also the answer for an empty SubStr.
  // Offset only sets where the search starts; the result still counts from the start of S.
  if (SubStr.empty() || Offset < 1 || Offset > Length(S)) return 0;
  auto p = S.find(SubStr, static_cast<std::size_t>(Offset - 1));
  return p == String::npos ? 0 : static_cast<Integer>(p) + 1;
}

void Delete(String& S, Integer Index, Integer Count) {
  const Integer len = Length(S);
  // Unlike Copy, an Index below 1 changes nothing instead of being moved to 1.
  if (Index < 1 || Index > len || Count <= 0) return;
  S.erase(static_cast<std::size_t>(Index - 1), static_cast<std::size_t>(std::min(Count, len - Index + 1)));
}

void Insert(const String& Source, String& S, Integer Index) {
  if (Source.empty()) return;
  if (Index < 1) Index = 1;
  // A position past the end appends.
  if (Index > Length(S)) Index = Length(S) + 1;
  S.insert(static_cast<std::size_t>(Index - 1), Source);
}

String StringOfChar(Char C, Integer Count) {
  return Count > 0 ? String(static_cast<std::size_t>(Count), C) : String();
}

String Trim(const String& S) {
  return TrimRight(TrimLeft(S));
}

String TrimLeft(const String& S) {
  std::size_t i = 0;
  // Everything up to the blank is trimmed, control characters such as tabs and line breaks
  // included. A text of nothing else ends with i at S.size(), for which substr gives an empty
  // string.
  while (i < S.size() && S[i] <= u' ')
    ++i;
  return S.substr(i);
}

String TrimRight(const String& S) {
  std::size_t n = S.size();
  while (n > 0 && S[n - 1] <= u' ')
    --n;
  return S.substr(0, n);
}

Char UpCase(Char C) {
  return (C >= u'a' && C <= u'z') ? static_cast<Char>(C - 32) : C;
}
static Char LoCase(Char C) {
  return (C >= u'A' && C <= u'Z') ? static_cast<Char>(C + 32) : C;
}

static Char UniUpper(Char C) {
  if (C < 0x80) return UpCase(C);
  // Half of a surrogate pair is no character by itself, so it is passed through unchanged.
  if (C >= 0xD800 && C <= 0xDFFF) return C;
  return static_cast<Char>(std::towupper(static_cast<wint_t>(C)));
}
static Char UniLower(Char C) {
  if (C < 0x80) return LoCase(C);
  if (C >= 0xD800 && C <= 0xDFFF) return C;
  return static_cast<Char>(std::towlower(static_cast<wint_t>(C)));
}

String UpperCase(const String& S) {
  String r = S;
  for (auto& c : r)
    c = UpCase(c);
  return r;
}

String LowerCase(const String& S) {
  String r = S;
  for (auto& c : r)
    c = LoCase(c);
  return r;
}

// Full Unicode case mapping needs a locale with wide-character tables; Latin-1 and the common
// European letters are handled without one.
static Char FoldUpper(Char C) {
  // Maps one unit to one unit, so folding never changes the length of a text. StringReplace and
  // StartsText rely on that. 0xF7 is left out because it is the division sign, in the middle of
  // the letters.
  if (C < 0x80) return UpCase(C);
  if ((C >= 0xE0 && C <= 0xFE && C != 0xF7)) return static_cast<Char>(C - 0x20);
  if (C == 0xFF) return 0x178;
  if (C >= 0x100 && C <= 0x17F) {
    // Latin Extended-A: pairs (upper even, lower odd) except for a few ranges.
    if ((C >= 0x139 && C <= 0x148) || (C >= 0x179 && C <= 0x17E))
      return (C % 2 == 0) ? static_cast<Char>(C - 1) : C;
    // These have no partner next to them, so the odd and even rule must not reach them: 0x149
    // would otherwise turn into 0x148.
    if (C == 0x131 || C == 0x138 || C == 0x149 || C == 0x17F) return C;
    return (C % 2 == 1) ? static_cast<Char>(C - 1) : C;
  }
  // 0x3C2, the final sigma, is left out because subtracting 0x20 would give 0x3A2, which is not a
  // letter.
  if (C >= 0x3B1 && C <= 0x3C9 && C != 0x3C2) return static_cast<Char>(C - 0x20); // Greek
  if (C >= 0x430 && C <= 0x44F) return static_cast<Char>(C - 0x20);               // Cyrillic
  if (C >= 0x450 && C <= 0x45F) return static_cast<Char>(C - 0x50);
  Char u = UniUpper(C);
  return u;
}

// The counterpart of FoldUpper, with the same ranges shifted the other way. A change to one table
// normally needs the matching change in the other, since IsLetter compares the two results.
static Char FoldLower(Char C) {
  if (C < 0x80) return LoCase(C);
  if ((C >= 0xC0 && C <= 0xDE && C != 0xD7)) return static_cast<Char>(C + 0x20);
  if (C == 0x178) return 0xFF;
  if (C >= 0x100 && C <= 0x17F) {
    if ((C >= 0x139 && C <= 0x148) || (C >= 0x179 && C <= 0x17E))
      return (C % 2 == 1) ? static_cast<Char>(C + 1) : C;
    if (C == 0x130 || C == 0x138 || C == 0x149 || C == 0x17F) return C;
    return (C % 2 == 0) ? static_cast<Char>(C + 1) : C;
  }
  if (C >= 0x391 && C <= 0x3A9 && C != 0x3A2) return static_cast<Char>(C + 0x20);
  if (C >= 0x410 && C <= 0x42F) return static_cast<Char>(C + 0x20);
  if (C >= 0x400 && C <= 0x40F) return static_cast<Char>(C + 0x50);
  return UniLower(C);
}

String AnsiUpperCase(const String& S) {
  String r = S;
  for (auto& c : r)
    c = FoldUpper(c);
  return r;
}

String AnsiLowerCase(const String& S) {
  String r = S;
  for (auto& c : r)
    c = FoldLower(c);
  return r;
}

Integer CompareStr(const String& S1, const String& S2) {
  const std::size_t n = std::min(S1.size(), S2.size());
  for (std::size_t i = 0; i < n; ++i)
    if (S1[i] != S2[i]) return static_cast<Integer>(S1[i]) - static_cast<Integer>(S2[i]);
  return static_cast<Integer>(S1.size()) - static_cast<Integer>(S2.size());
}

Integer CompareText(const String& S1, const String& S2) {
  const std::size_t n = std::min(S1.size(), S2.size());
  for (std::size_t i = 0; i < n; ++i) {
    // Folds to upper case, whereas AnsiCompareText folds to lower, and this affects the order of
    // the characters between 'Z' and 'a'. '_' (0x5F) comes after "a" here, being compared with
    // 0x41, but before it there, being compared with 0x61.
    Char a = UpCase(S1[i]), b = UpCase(S2[i]);
    if (a != b) return static_cast<Integer>(a) - static_cast<Integer>(b);
  }
  return static_cast<Integer>(S1.size()) - static_cast<Integer>(S2.size());
}

bool SameText(const String& S1, const String& S2) {
  // Folding keeps lengths, so texts of unequal size can be told apart without looking at their
  // characters.
  return S1.size() == S2.size() && CompareText(S1, S2) == 0;
}
bool SameStr(const String& S1, const String& S2) {
  return S1 == S2;
}

static int Sign(Integer v) {
  return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

Integer AnsiCompareStr(const String& S1, const String& S2) {
  return Sign(CompareStr(S1, S2));
}

Integer AnsiCompareText(const String& S1, const String& S2) {
  const std::size_t n = std::min(S1.size(), S2.size());
  for (std::size_t i = 0; i < n; ++i) {
    Char a = FoldLower(S1[i]), b = FoldLower(S2[i]);
    if (a != b) return a < b ? -1 : 1;
  }
  return Sign(static_cast<Integer>(S1.size()) - static_cast<Integer>(S2.size()));
}

bool AnsiSameText(const String& S1, const String& S2) {
  return AnsiCompareText(S1, S2) == 0;
}
bool AnsiSameStr(const String& S1, const String& S2) {
  return S1 == S2;
}

bool StartsStr(const String& SubText, const String& Text) {
  return Text.size() >= SubText.size() && Text.compare(0, SubText.size(), SubText) == 0;
}
bool EndsStr(const String& SubText, const String& Text) {
  return Text.size() >= SubText.size() &&
         Text.compare(Text.size() - SubText.size(), SubText.size(), SubText) == 0;
}
bool StartsText(const String& SubText, const String& Text) {
  // The size test comes first so that the cut has exactly the length of SubText. An empty SubText
  // matches every text.
  return Text.size() >= SubText.size() && AnsiSameText(Text.substr(0, SubText.size()), SubText);
}
bool EndsText(const String& SubText, const String& Text) {
  return Text.size() >= SubText.size() && AnsiSameText(Text.substr(Text.size() - SubText.size()), SubText);
}
bool ContainsStr(const String& Text, const String& SubText) {
  return Text.find(SubText) != String::npos;
}
bool ContainsText(const String& Text, const String& SubText) {
  return AnsiUpperCase(Text).find(AnsiUpperCase(SubText)) != String::npos;
}
Integer AnsiPos(const String& SubStr, const String& S) {
  return Pos(SubStr, S);
}

String ReverseString(const String& S) {
  return String(S.rbegin(), S.rend());
}

String DupeString(const String& S, Integer Count) {
  String r;
  for (Integer i = 0; i < Count; ++i)
    r += S;
  return r;
}

String LeftStr(const String& S, Integer Count) {
  return Copy(S, 1, Count);
}
String RightStr(const String& S, Integer Count) {
  // Handled before the cast below, where a negative Count would become a huge unsigned number.
  if (Count <= 0) return String();
  return Count >= Length(S) ? S : S.substr(S.size() - static_cast<std::size_t>(Count));
}
String MidStr(const String& S, Integer Start, Integer Count) {
  return Copy(S, Start, Count);
}

String StringReplace(const String& S, const String& OldPattern, const String& NewPattern,
                     TReplaceFlags Flags) {
  // An empty pattern would be found at every position without moving forward, and with
  // rfReplaceAll the loop would never end.
  if (OldPattern.empty()) return S;
  const bool ignoreCase = Flags.Contains(rfIgnoreCase);
  // The search runs on folded copies, but the output is taken from S, so text that is not replaced
  // keeps its case. Positions agree because folding maps unit for unit.
  const String hay = ignoreCase ? AnsiUpperCase(S) : S;
  const String pat = ignoreCase ? AnsiUpperCase(OldPattern) : OldPattern;
  String out;
  std::size_t from = 0;
  while (true) {
    std::size_t p = hay.find(pat, from);
    if (p == String::npos) break;
    out.append(S, from, p - from);
    out += NewPattern;
    // The search goes on after the match in the source text, so inserted text is never searched
    // and matches do not overlap: replacing all "aa" in "aaa" with "b" gives "ba".
    from = p + OldPattern.size();
    if (!Flags.Contains(rfReplaceAll)) break;
  }
  out.append(S, from, String::npos);
  return out;
}

String QuotedStr(const String& S) {
  return AnsiQuotedStr(S, u'\'');
}

String AnsiQuotedStr(const String& S, Char Quote) {
  String r(1, Quote);
  for (Char c : S) {
    r.push_back(c);
    // A quote inside the text is doubled, which AnsiExtractQuotedStr undoes.
    if (c == Quote) r.push_back(c);
  }
  r.push_back(Quote);
  return r;
}

String AnsiExtractQuotedStr(const String& Src, Integer& Index, Char Quote) {
  const Integer len = Length(Src);
  // Without an opening quote at Index the result is empty and Index stays put. Callers can tell
  // this from an empty quoted text, which moves Index by two.
  if (Index < 1 || Index > len || Src[static_cast<std::size_t>(Index - 1)] != Quote) return String();
  String r;
  Integer i = Index + 1;
  while (i <= len) {
    Char c = Src[static_cast<std::size_t>(i - 1)];
    if (c == Quote) {
      // i is 1-based, so Src[i] is the character after c. Two quotes in a row stand for one and do
      // not end the text.
      if (i + 1 <= len && Src[static_cast<std::size_t>(i)] == Quote) {
        r.push_back(Quote);
        i += 2;
        continue;
      }
      ++i; // past the closing quote
      break;
    }
    r.push_back(c);
    ++i;
  }
  // Index now points just past the closing quote, or to len + 1 when the text ended without one;
  // in that case r holds all that was read.
  Index = i;
  return r;
}

String AnsiDequotedStr(const String& S, Char Quote) {
  if (S.empty() || S[0] != Quote) return S;
  Integer idx = 1;
  String r = AnsiExtractQuotedStr(S, idx, Quote);
  // Only a fully quoted text is dequoted; an unterminated or partial one stays as it is.
  if (idx != Length(S) + 1 || S.size() < 2 || S.back() != Quote) return S;
  return r;
}

// ---------------------------------------------------------------------------------------------------
// Integers

String IntToStr(Int64 Value) {
  std::string s = std::to_string(Value);
  return String(s.begin(), s.end());
}

String UIntToStr(UInt64 Value) {
  std::string s = std::to_string(Value);
  return String(s.begin(), s.end());
}

String IntToHex(UInt64 Value, Integer Digits) {
  static const char16_t kHex[] = u"0123456789ABCDEF";
  String r;
  // The loop runs at least once, so that 0 gives "0". Digits is a minimum width: 255 with 4 digits
  // gives "00FF", and a longer number is not cut.
  do {
    r.insert(r.begin(), kHex[Value & 0xF]);
    Value >>= 4;
  } while (Value);
  while (Length(r) < Digits)
    r.insert(r.begin(), u'0');
  return r;
}

// Parses an optionally signed decimal or hexadecimal ('$', "0x", "0X", "x") integer. Blanks at the start
// are skipped as the original does; anything else out of place is an error. Hexadecimal texts may use
// the full unsigned width (they wrap into the negative range).
static bool ParseInt64Full(const String& S, Int64& Out, bool* IsHex = nullptr) {
  std::size_t i = 0;
  const std::size_t n = S.size();
  while (i < n && S[i] == u' ')
    ++i;
  bool neg = false;
  if (i < n && (S[i] == u'-' || S[i] == u'+')) {
    neg = S[i] == u'-';
    ++i;
  }
  bool hex = false;
  if (i < n && (S[i] == u'$' || S[i] == u'x' || S[i] == u'X')) {
    hex = true;
    ++i;
  } else if (i + 1 < n && S[i] == u'0' && (S[i + 1] == u'x' || S[i + 1] == u'X')) {
    hex = true;
    i += 2;
  }
  if (IsHex) *IsHex = hex;
  // A sign or prefix with no digits after it is an error, as is an empty text. Out is written only
  // on success.
  if (i >= n) return false;
  UInt64 v = 0;
  for (; i < n; ++i) {
    Char c = S[i];
    unsigned d;
    if (c >= u'0' && c <= u'9')
      d = c - u'0';
    else if (hex && c >= u'a' && c <= u'f')
      d = c - u'a' + 10;
    else if (hex && c >= u'A' && c <= u'F')
      d = c - u'A' + 10;
    else
      return false;
    const UInt64 base = hex ? 16 : 10;
    // Tests for overflow before it happens: v * base + d fits exactly when v is no larger than
    // this quotient.
    if (v > (std::numeric_limits<UInt64>::max() - d) / base) return false;
    v = v * base + d;
  }
  const UInt64 maxPos = static_cast<UInt64>(std::numeric_limits<Int64>::max());
  if (neg) {
    // The negative range reaches one further than the positive one. That last value is set
    // directly, because its magnitude does not fit in an Int64 to be negated.
    if (v > maxPos + 1) return false;
    Out = v == maxPos + 1 ? std::numeric_limits<Int64>::min() : -static_cast<Int64>(v);
  } else {
    // Decimal texts must fit the signed range, while hexadecimal ones may fill all 64 bits:
    // "$FFFFFFFFFFFFFFFF" gives -1.
    if (!hex && v > maxPos) return false;
    Out = static_cast<Int64>(v);
  }
  return true;
}

static String InvalidInteger(const String& S) {
  return u"'" + S + u"' is not a valid integer value";
}

bool TryStrToInt(const String& S, Integer& Value) {
  Int64 v;
  bool hex = false;
  if (!ParseInt64Full(S, v, &hex)) return false;
  // A hexadecimal text of 32 bits wraps into the negative range in the same way: "$FFFFFFFF" is
  // 4294967295, less 0x100000000 gives -1. The decimal text "4294967295" is refused by the range
  // test below.
  if (hex && v > std::numeric_limits<Integer>::max() && v <= 0xFFFFFFFFLL) v -= 0x100000000LL;
  if (v < std::numeric_limits<Integer>::min() || v > std::numeric_limits<Integer>::max()) return false;
  Value = static_cast<Integer>(v);
  return true;
}

Integer StrToInt(const String& S) {
  Integer v;
  if (!TryStrToInt(S, v)) throw EConvertError(InvalidInteger(S));
  return v;
}

Integer StrToIntDef(const String& S, Integer Default) {
  Integer v;
  // Value is left unset when parsing fails, so v is read only after success.
  return TryStrToInt(S, v) ? v : Default;
}

bool TryStrToInt64(const String& S, Int64& Value) {
  return ParseInt64Full(S, Value);
}

Int64 StrToInt64(const String& S) {
  Int64 v;
  if (!TryStrToInt64(S, v)) throw EConvertError(InvalidInteger(S));
  return v;
}

Int64 StrToInt64Def(const String& S, Int64 Default) {
  Int64 v;
  return TryStrToInt64(S, v) ? v : Default;
}

String BoolToStr(bool B, bool UseBoolStrs) {
  if (UseBoolStrs) return B ? u"True" : u"False";
  // True is written as "-1"; TryStrToBool reads any number other than zero as true.
  return B ? u"-1" : u"0";
}

bool TryStrToBool(const String& S, bool& Value) {
  if (SameText(S, u"True")) {
    Value = true;
    return true;
  }
  if (SameText(S, u"False")) {
    Value = false;
    return true;
  }
  Int64 n;
  // The words match in any ASCII case but allow no blanks around them. Numbers follow the rules of
  // ParseInt64Full, so leading blanks and hexadecimal are accepted.
  if (ParseInt64Full(S, n)) {
    Value = n != 0;
    return true;
  }
  return false;
}

bool StrToBool(const String& S) {
  bool v;
  if (!TryStrToBool(S, v)) throw EConvertError(u"'" + S + u"' is not a valid boolean value");
  return v;
}

bool StrToBoolDef(const String& S, bool Default) {
  bool v;
  return TryStrToBool(S, v) ? v : Default;
}

// ---------------------------------------------------------------------------------------------------
// Rounding

static void CheckRange(Extended X) {
  // Must run before the casts in Round and Trunc, since converting a NaN, an infinity or a value
  // out of range to an integer is undefined in C++.
  if (!std::isfinite(X) || X >= 9.2233720368547758e18L || X < -9.2233720368547758e18L)
    throw EInvalidOperation(u"Invalid floating point operation");
}

Int64 Round(Extended X) {
  CheckRange(X);
  // With that mode 2.5 gives 2 and 3.5 gives 4.
  return static_cast<Int64>(std::nearbyintl(X)); // default rounding mode: half to even
}

Int64 Trunc(Extended X) {
  CheckRange(X);
  // The cast drops the fraction towards zero, so -2.7 gives -2.
  return static_cast<Int64>(X);
}

Extended Frac(Extended X) {
  // The result keeps the sign of X: -2.75 gives -0.75.
  return X - std::truncl(X);
}
Extended Int(Extended X) {
  return std::truncl(X);
}

Integer MulDiv(Integer Number, Integer Numerator, Integer Denominator) {
  // -1 reports a zero denominator or a result out of range, so callers cannot tell it from a true
  // result of -1.
  if (Denominator == 0) return -1;
  // The product is taken in 64 bits, where two 32-bit factors cannot overflow.
  const Int64 prod = static_cast<Int64>(Number) * Numerator;
  Int64 q = prod / Denominator;
  const Int64 r = prod % Denominator;
  // Round half away from zero.
  if (r != 0) {
    const UInt64 twice = static_cast<UInt64>(r < 0 ? -r : r) * 2;
    const UInt64 den = static_cast<UInt64>(Denominator < 0 ? -static_cast<Int64>(Denominator) : Denominator);
    // Doubling the remainder tests for a half without fractions: 7 * 3 / 2 is 10 with remainder 1,
    // and 2 >= 2 makes it 11. The sign comes from the operands because q may be 0, as in -1 * 1 /
    // 2, which gives -1.
    if (twice >= den) q += ((prod < 0) != (Denominator < 0)) ? -1 : 1;
  }
  if (q > std::numeric_limits<Integer>::max() || q < std::numeric_limits<Integer>::min()) return -1;
  return static_cast<Integer>(q);
}

// ---------------------------------------------------------------------------------------------------
// Characters

bool CharInSet(Char C, std::initializer_list<Char> Set) {
  return std::find(Set.begin(), Set.end(), C) != Set.end();
}
bool IsDigit(Char C) {
  return C >= u'0' && C <= u'9';
}
bool IsLetter(Char C) {
  // Past ASCII a character counts as a letter when its upper and lower forms differ, so one
  // without case, such as U+0138, gives false.
  return (C >= u'a' && C <= u'z') || (C >= u'A' && C <= u'Z') || (C >= 0xC0 && FoldUpper(C) != FoldLower(C));
}
