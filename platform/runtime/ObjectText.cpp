// The text form of a component stream: a reader of the binary form that writes text, and a tokenizer and
// parser of the text that writes the binary form. Neither uses the component classes: both work on bytes.
#include "platform/runtime/ObjectText.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <locale.h>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Owned.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/StreamValueTypes.h"

namespace {

// TTextToBinary writes these four bytes first, and TBinaryToText refuses a stream that does not
// start with them.
constexpr Byte kSignature[4] = {'T', 'P', 'F', '0'};
// The flags of a component's prefix byte (0xF0 | flags).
constexpr Byte kFlagInherited = 1;
// With this flag an integer, type code included, stands between the prefix byte and the class
// name; the text shows it as [n] after the class.
constexpr Byte kFlagChildPos = 2;
constexpr Byte kFlagInline = 4;
// Characters of a string written on one line before it is split with " +"; bytes of binary data a line.
constexpr std::size_t kStringPiece = 64;
// Counted in bytes, so a full line holds 64 hex digits.
constexpr std::size_t kBinaryLine = 32;

// ---------------------------------------------------------------------------------------------------
// Shared helpers

bool IsIdentStart(char16_t C) {
  return (C >= u'A' && C <= u'Z') || (C >= u'a' && C <= u'z') || C == u'_';
}

bool IsIdentChar(char16_t C) {
  return IsIdentStart(C) || (C >= u'0' && C <= u'9');
}

// An identifier, or identifiers joined by dots ("Font.Name", "Form2.Edit1").
bool IsDottedIdent(std::string_view S) {
  // Start is true while the next character must open an identifier. It is still true at the end of
  // an empty text or of "Font.", so both are refused, and "A..B" fails at the second dot.
  bool Start = true;
  for (char C : S) {
    if (Start) {
      if (!IsIdentStart(static_cast<unsigned char>(C))) return false;
      Start = false;
    } else if (C == '.') {
      Start = true;
    } else if (!IsIdentChar(static_cast<unsigned char>(C))) {
      return false;
    }
  }
  return !Start;
}

// True when the character is one of the 256 that code page 1252 stores.
bool IsAnsiChar(char16_t C) {
  // These ranges are the same in code page 1252 and in Unicode. The rest goes through the code
  // page and back, and a character that cannot be stored there comes back different.
  if (C < 0x80 || (C >= 0xA0 && C <= 0xFF)) return true;
  const String One(1, C);
  return AnsiToString(StringToAnsi(One)) == One;
}

String Ascii(std::string_view S) {
  // Widens char by char without decoding, so it suits ASCII only; the callers pass checked
  // identifiers or the text of numbers.
  return String(S.begin(), S.end());
}

std::string Narrow(const String& S) {
  return std::string(S.begin(), S.end()); // only for text known to be ASCII
}

locale_t CLocale() {
  // Made once and kept. With it strtold_l takes '.' as the decimal point whatever locale the
  // process has set.
  static locale_t Loc = newlocale(LC_ALL_MASK, "C", nullptr);
  return Loc;
}

std::uint64_t GetLE(const Byte* P, int N) {
  std::uint64_t V = 0;
  // Goes from the last byte down, so the byte at P ends up lowest whatever the byte order of the
  // host: 34 12 with N = 2 gives 0x1234.
  for (int I = N - 1; I >= 0; --I)
    V = (V << 8) | P[I];
  return V;
}

// 80-bit extended: 64-bit mantissa with its integer bit, 15-bit exponent biased 16383, sign.
long double ExtendedToLong(const Byte* P) {
  const std::uint64_t Mant = GetLE(P, 8);
  const unsigned SignExp = static_cast<unsigned>(GetLE(P + 8, 2));
  const bool Neg = (SignExp & 0x8000) != 0;
  const int Exp = static_cast<int>(SignExp & 0x7FFF);
  long double V;
  // The top exponent marks infinity when nothing but the integer bit is set, otherwise NaN. Other
  // values are the mantissa times a power of two: 0x8000000000000000 with exponent 16383 is 2^63 *
  // 2^-63 = 1. Exponent 0 is scaled like 1, the rule for denormals.
  if (Exp == 0x7FFF)
    V = (Mant << 1) == 0 ? HUGE_VALL : std::nanl("");
  else
    V = std::ldexp(static_cast<long double>(Mant), (Exp == 0 ? 1 : Exp) - 16383 - 63);
  // The sign is put on last and by copysign, so negative zero and a negative NaN keep it.
  return std::copysign(V, Neg ? -1.0L : 1.0L);
}

void LongToExtended(long double V, Byte* P) {
  std::uint64_t Mant = 0;
  unsigned Exp = 0;
  if (std::isnan(V)) {
    Mant = 0xC000000000000000ull;
    Exp = 0x7FFF;
  } else if (std::isinf(V)) {
    Mant = 0x8000000000000000ull;
    Exp = 0x7FFF;
  } else if (V != 0) {
    const long double A = std::fabs(V);
    int E;
    // For V = 1 this gives M = 0.5 and E = 1, so Biased is 16383 and the mantissa is 0.5 * 2^64 =
    // 2^63, which is the integer bit alone.
    const long double M = std::frexp(A, &E); // A = M * 2^E, M in [0.5, 1)
    long double Scaled;
    int Biased = E - 1 + 16383;
    if (Biased >= 1) {
      Scaled = std::rint(std::ldexp(M, 64));
    } else {
      Scaled = std::rint(std::ldexp(A, 16445)); // denormal: the mantissa counts units of 2^-16445
      // Rounding can lift the largest denormals to 2^63, which sets the integer bit; the value is
      // then the smallest normal number and needs exponent 1 instead of 0.
      Biased = Scaled >= 0x1p63L ? 1 : 0;
    }
    if (Scaled >= 0x1p64L) { // rounding carried into a new bit (only where long double is wider)
      Scaled = 0x1p63L;
      ++Biased;
    }
    // A value too large for the 15-bit exponent is stored as infinity.
    if (Biased >= 0x7FFF) {
      Mant = 0x8000000000000000ull;
      Exp = 0x7FFF;
    } else {
      Mant = static_cast<std::uint64_t>(Scaled);
      Exp = static_cast<unsigned>(Biased);
    }
  }
  // Unlike V < 0, signbit also sees the sign of negative zero and of a NaN.
  if (std::signbit(V)) Exp |= 0x8000;
  for (int I = 0; I < 8; ++I)
    P[I] = static_cast<Byte>(Mant >> (8 * I));
  P[8] = static_cast<Byte>(Exp);
  P[9] = static_cast<Byte>(Exp >> 8);
}

// ---------------------------------------------------------------------------------------------------
// Binary to text

class TByteCursor {
 public:
  // Keeps a reference, so the vector must outlive the cursor and stay unchanged while pointers
  // from Take are in use.
  explicit TByteCursor(const std::vector<Byte>& AData) : FData(AData) {}
  std::size_t Pos() const { return FPos; }
  std::size_t Left() const { return FData.size() - FPos; }
  // The only method that moves FPos. The count is compared in 64 bits before anything moves, so a
  // huge length read from the stream fails with the cursor where it was, and FPos never passes the
  // end.
  const Byte* Take(std::uint64_t Count) {
    if (Count > Left()) throw EReadError("Unexpected end of stream");
    const Byte* P = FData.data() + FPos;
    FPos += static_cast<std::size_t>(Count);
    return P;
  }
  Byte ReadByte() { return *Take(1); }
  Byte PeekByte() {
    if (Left() == 0) throw EReadError("Unexpected end of stream");
    return FData[FPos];
  }
  std::uint64_t ReadLE(int N) { return GetLE(Take(static_cast<std::uint64_t>(N)), N); }
  std::string ReadShortString() {
    const Byte Len = ReadByte();
    const Byte* P = Take(Len);
    return std::string(reinterpret_cast<const char*>(P), Len);
  }

 private:
  const std::vector<Byte>& FData;
  std::size_t FPos = 0;
};

// Recursive descent over the binary form. Component calls itself for children, Property hands each
// value to Value, and Value comes back to Property through Collection. The text gathers in Out,
// while Depth counts open components, lists and collections together.
class TBinaryToText {
 public:
  explicit TBinaryToText(TByteCursor& AIn) : In(AIn) {}

  // A failure names the component and property being read and the offset in the stream.
  String Run() {
    try {
      if (std::memcmp(In.Take(4), kSignature, 4) != 0) throw EReadError("Invalid stream format");
      // Reads one component tree and leaves the bytes after it alone; ObjectBinaryToText asks the
      // cursor where it ended.
      Component(0);
    } catch (const EReadError& E) {
      // Gives a suffix such as "(Edit1.Text, offset 57)". Before the first name has been read only
      // the offset is there. The offset is that of the cursor, so it lies after the last bytes
      // taken, not at the start of the bad value.
      std::string Where = FComponent;
      if (!FProperty.empty()) Where += (Where.empty() ? "" : ".") + FProperty;
      if (!Where.empty()) Where += ", ";
      throw EReadError(E.Message() + UTF8ToString(" (" + Where + "offset " + std::to_string(In.Pos()) + ")"));
    }
    return Out;
  }

 private:
  TByteCursor& In;
  String Out;
  int Depth = 0;
  // Kept only for the message in Run. Nothing resets them while an exception unwinds, so the
  // handler finds them as they were at the point of failure.
  std::string FComponent, FProperty;

  // Holds one level for the length of a scope, so siblings do not add up. The limit bounds the
  // recursion of Component, Value and Collection, which deeply nested input could otherwise drive
  // until the stack runs out.
  struct TDepthGuard {
    explicit TDepthGuard(int& ADepth) : D(ADepth) {
      if (++D > kMaxObjectTextDepth) throw EReadError("Objects nested too deeply");
    }
    ~TDepthGuard() { --D; }
    int& D;
  };

  void Indent(int Level) { Out.append(static_cast<std::size_t>(2 * Level), u' '); }

  std::string Name(const char* What, bool MayBeEmpty) {
    std::string S = In.ReadShortString();
    // Names go into the text without quotes, so one that the tokenizer could not read back is
    // refused here. Empty is allowed only where it has a meaning: a component without a name, or
    // the end of a set.
    if (S.empty() ? !MayBeEmpty : !IsDottedIdent(S))
      throw EReadError((std::string("Invalid ") + What + " '" + StringToUTF8(AnsiToString(S)) + "'").c_str());
    return S;
  }

  Int64 IntegerValue(Byte Code) {
    switch (Code) {
    case vaInt8:
      // The cast to the signed type of the stored width extends the sign: byte 0xFF becomes -1,
      // not 255.
      return static_cast<ShortInt>(In.ReadByte());
    case vaInt16:
      return static_cast<SmallInt>(In.ReadLE(2));
    case vaInt32:
      return static_cast<Integer>(In.ReadLE(4));
    case vaInt64:
      return static_cast<Int64>(In.ReadLE(8));
    default:
      throw EReadError("Integer value expected");
    }
  }

  void Component(int Level) {
    TDepthGuard Guard(Depth);
    Byte Flags = 0;
    Int64 Position = 0;
    // Without flags the first byte is the length of the class name, so it is only peeked at and
    // left for Name. A high nibble of 0xF marks a prefix: 0xF2, for example, says that a position
    // follows.
    if ((In.PeekByte() & 0xF0) == 0xF0) {
      Flags = In.ReadByte() & 0x0F;
      if (Flags & ~(kFlagInherited | kFlagChildPos | kFlagInline))
        throw EReadError("Invalid component flags");
      if (Flags & kFlagChildPos) Position = IntegerValue(In.ReadByte());
    }
    const std::string ClassName = Name("class name", false);
    const std::string CompName = Name("component name", true);
    // Saved across the children, so that an error found after a child names this component again.
    const std::string Parent = FComponent;
    FComponent = CompName.empty() ? ClassName : CompName;
    Indent(Level);
    if (Flags & kFlagInherited)
      Out += Flags & kFlagInline ? u"inherited inline " : u"inherited ";
    else
      Out += Flags & kFlagInline ? u"inline " : u"object ";
    if (!CompName.empty()) Out += Ascii(CompName) + u": ";
    Out += Ascii(ClassName);
    if (Flags & kFlagChildPos) Out += u" [" + IntToStr(Position) + u"]";
    Out += u'\n';
    // Two lists follow the header, first properties and then children, each closed by a zero byte.
    // Zero cannot start an entry, because property and class names are never empty and a prefix
    // byte is at least 0xF0.
    while (In.PeekByte() != 0)
      Property(Level + 1);
    In.ReadByte();
    while (In.PeekByte() != 0)
      Component(Level + 1);
    In.ReadByte();
    Indent(Level);
    Out += u"end\n";
    FComponent = Parent;
  }

  void Property(int Level) {
    const std::string PropName = Name("property name", false);
    FProperty = PropName;
    Indent(Level);
    Out += Ascii(PropName) + u" =";
    Value(In.ReadByte(), Level, true);
    FProperty.clear();
    Out += u'\n';
  }

  // Writes a value after "Name =" (AfterEquals) or where an element of a list starts.
  void Value(Byte Code, int Level, bool AfterEquals) {
    // Strings are handled ahead of the common space because a long one starts on a new line;
    // StringValue itself chooses between the space and the line break.
    if (Code == vaString || Code == vaLString || Code == vaWString || Code == vaUTF8String) {
      StringValue(ReadString(Code), Level, AfterEquals);
      return;
    }
    if (AfterEquals) Out += u' ';
    switch (Code) {
    case vaInt8:
    case vaInt16:
    case vaInt32:
    case vaInt64:
      Out += IntToStr(IntegerValue(Code));
      break;
    case vaExtended:
      Out += FloatText(ExtendedToLong(In.Take(10)), "");
      break;
    case vaSingle: {
      float F;
      // The bits are assembled as an integer and then copied, which keeps the result independent
      // of the host's byte order and leaves the pattern unconverted.
      const std::uint32_t Bits = static_cast<std::uint32_t>(In.ReadLE(4));
      std::memcpy(&F, &Bits, 4);
      Out += FloatText(F, "s");
      break;
    }
    case vaDouble:
    case vaDate: {
      double D;
      const std::uint64_t Bits = In.ReadLE(8);
      std::memcpy(&D, &Bits, 8);
      // Both codes store the same eight bytes, so only the suffix tells the parser which code to
      // write back.
      Out += FloatText(D, Code == vaDate ? "d" : "r");
      break;
    }
    case vaCurrency:
      Out += CurrencyText(static_cast<Int64>(In.ReadLE(8)));
      break;
    case vaIdent:
      Out += Ascii(Name("identifier", false));
      break;
    case vaFalse:
      Out += u"False";
      break;
    case vaTrue:
      Out += u"True";
      break;
    case vaNil:
      Out += u"nil";
      break;
    case vaNull: // a property's value only: in a list the code ends it
      Out += u"Null";
      break;
    case vaSet: {
      Out += u'[';
      for (bool First = true;; First = false) {
        // An empty name ends the set, so it is tested before the comma is written: no members give
        // [] and two give [A, B].
        const std::string Member = Name("set member", true);
        if (Member.empty()) break;
        if (!First) Out += u", ";
        Out += Ascii(Member);
      }
      Out += u']';
      break;
    }
    case vaList: {
      TDepthGuard Guard(Depth);
      Out += u'(';
      // The end mark stands where the type code of the next item would, which is why Value is
      // given a code that has already been read.
      for (Byte Item; (Item = In.ReadByte()) != vaNull;) {
        Out += u'\n';
        Indent(Level + 1);
        Value(Item, Level + 1, false);
      }
      Out += u')';
      break;
    }
    case vaBinary: {
      const std::uint64_t Len = In.ReadLE(4);
      const Byte* P = In.Take(Len);
      static const char16_t Hex[] = u"0123456789ABCDEF";
      Out += u'{';
      for (std::uint64_t I = 0; I < Len; ++I) {
        // Also true for the first byte, so data starts on a line of its own, while empty data
        // stays {}.
        if (I % kBinaryLine == 0) {
          Out += u'\n';
          Indent(Level + 1);
        }
        Out += Hex[P[I] >> 4];
        Out += Hex[P[I] & 15];
      }
      Out += u'}';
      break;
    }
    case vaCollection:
      Collection(Level);
      break;
    default:
      throw EReadError(("Invalid value code " + std::to_string(Code)).c_str());
    }
  }

  void Collection(int Level) {
    TDepthGuard Guard(Depth);
    Out += u'<';
    for (Byte Code; (Code = In.ReadByte()) != vaNull;) {
      Out += u'\n';
      Indent(Level + 1);
      Out += u"item";
      // An item opens with vaList, or with an integer for its index and then vaList. IntegerValue
      // refuses any other code, so a damaged item fails here.
      if (Code != vaList) {
        Out += u" [" + IntToStr(IntegerValue(Code)) + u"]";
        if (In.ReadByte() != vaList) throw EReadError("Invalid collection item");
      }
      Out += u'\n';
      while (In.PeekByte() != 0)
        Property(Level + 2);
      In.ReadByte();
      Indent(Level + 1);
      Out += u"end";
    }
    Out += u'>';
  }

  String ReadString(Byte Code) {
    switch (Code) {
    case vaString:
      return AnsiToString(In.ReadShortString());
    case vaLString: {
      const std::uint64_t Len = In.ReadLE(4);
      return AnsiToString(std::string_view(reinterpret_cast<const char*>(In.Take(Len)), Len));
    }
    case vaUTF8String: {
      const std::uint64_t Len = In.ReadLE(4);
      return UTF8ToString(std::string_view(reinterpret_cast<const char*>(In.Take(Len)), Len));
    }
    default: { // vaWString
      const std::uint64_t Count = In.ReadLE(4);
      // The count has at most 32 bits and is doubled in 64, so it cannot wrap. Take checks it
      // before S is allocated, so a false count costs no memory.
      const Byte* P = In.Take(Count * 2);
      String S(static_cast<std::size_t>(Count), u'\0');
      // Each unit is put together low byte first. Pairs are not checked, so a lone surrogate
      // passes through and is later written as #n.
      for (std::size_t I = 0; I < S.size(); ++I)
        S[I] = static_cast<char16_t>(P[2 * I] | (P[2 * I + 1] << 8));
      return S;
    }
    }
  }

  // Printable characters of code page 1252 stand in quotes; everything else is written as #n.
  static bool Literal(char16_t C) {
    // The range tests come first, so half of a surrogate pair never reaches the code page.
    // IsAnsiChar settles the rest: U+20AC can be quoted, while U+0416 becomes #1046.
    return C >= 0x20 && C != 0x7F && !(C >= 0x80 && C < 0xA0) && !(C >= 0xD800 && C <= 0xDFFF) &&
           IsAnsiChar(C);
  }

  // Builds runs of quoted text and codes that touch: It's with a line feed after it becomes
  // 'It''s'#10. Quoted is true while a quote is open in Cur, so a change to a code, a split and
  // the end of the text must each close it.
  void StringValue(const String& S, int Level, bool AfterEquals) {
    std::vector<String> Pieces;
    String Cur;
    bool Quoted = false;
    std::size_t Count = 0;
    for (char16_t C : S) {
      // Tested before a character is added, so exactly 64 characters stay in one piece and the
      // 65th opens the next. Count is in characters of the source, so a code such as #1046 counts
      // once.
      if (Count == kStringPiece) {
        if (Quoted) Cur += u'\'';
        Pieces.push_back(std::move(Cur));
        // A moved-from string has an unspecified value, so it is emptied before it is used again.
        Cur.clear();
        Quoted = false;
        Count = 0;
      }
      if (Literal(C)) {
        if (!Quoted) Cur += u'\'';
        Quoted = true;
        Cur += C;
        if (C == u'\'') Cur += C;
      } else {
        if (Quoted) Cur += u'\'';
        Quoted = false;
        Cur += u'#' + IntToStr(C);
      }
      ++Count;
    }
    if (Quoted) Cur += u'\'';
    // Only an empty string gets here with nothing in Cur, since a split is always followed by
    // another character. The value still needs a token after the equals sign.
    if (Cur.empty()) Cur = u"''";
    Pieces.push_back(std::move(Cur));
    // One piece stays on the line; a split string starts on a line of its own after "Name =".
    int PieceLevel = Level;
    if (Pieces.size() == 1) {
      if (AfterEquals) Out += u' ';
    } else if (AfterEquals) {
      Out += u'\n';
      PieceLevel = Level + 1;
      Indent(PieceLevel);
    }
    for (std::size_t I = 0; I < Pieces.size(); ++I) {
      if (I > 0) {
        Out += u" +\n";
        Indent(PieceLevel);
      }
      Out += Pieces[I];
    }
  }

  template <class T> static String FloatText(T V, const char* Suffix) {
    std::string S;
    if (std::isnan(V)) {
      S = std::signbit(V) ? "-NaN" : "+NaN";
    } else if (std::isinf(V)) {
      S = V < 0 ? "-Inf" : "+Inf";
    } else {
      char Buf[64];
      // T selects the conversion for the stored width: a single 0.1 gives 0.1 and not the longer
      // digits of the nearest double.
      const auto R = std::to_chars(Buf, Buf + sizeof Buf, V); // the shortest text that reads back exactly
      S.assign(Buf, R.ptr);
      // Without a point, plain digits and no suffix would be read back as an integer. So 5 becomes
      // 5.0, and 1e+20 becomes 1.0e+20.
      if (S.find_first_of(".e") == std::string::npos)
        S += ".0";
      else if (S.find('.') == std::string::npos)
        S.insert(S.find('e'), ".0");
    }
    return Ascii(S + Suffix);
  }

  static String CurrencyText(Int64 V) {
    const bool Neg = V < 0;
    // Negated in unsigned arithmetic, because the smallest Int64 has no positive counterpart.
    const std::uint64_t U = Neg ? 0 - static_cast<std::uint64_t>(V) : static_cast<std::uint64_t>(V);
    // Adding 10000 keeps the leading zeros of the fraction: for 10005 the rest 5 becomes 10005, is
    // cut to 0005, and the text is 1.0005c. One decimal always stays, so 20000 gives 2.0c.
    std::string Frac = std::to_string(U % 10000 + 10000).substr(1);
    while (Frac.size() > 1 && Frac.back() == '0')
      Frac.pop_back();
    return Ascii((Neg ? "-" : "") + std::to_string(U / 10000) + "." + Frac + "c");
  }
};

// ---------------------------------------------------------------------------------------------------
// Text to binary

enum class TTokenKind { Eof, Ident, Integer, Float, String, Symbol };

// Kind says which fields count. A default token is Eof with an empty Text, which Component relies
// on for a header without a name.
struct TToken {
  TTokenKind Kind = TTokenKind::Eof;
  int Line = 1;
  String Text;        // an identifier or the value of a string
  std::string Number; // the digits of a number, ASCII, without the suffix
  char Suffix = 0;    // 0, 's', 'r', 'd' or 'c'
  char16_t Symbol = 0;
};

// Being noreturn, it lets callers go on without a value on the failing path, as HexData does with
// Digit.
[[noreturn]] void Fail(int Line, const std::string& Msg) {
  throw EParserError((Msg + " on line " + std::to_string(Line)).c_str());
}

// Makes tokens on demand. Position and line are its whole state, so Save and Restore are enough
// for lookahead by scanning again. HexData reads raw characters instead and must be called
// directly after the '{' token.
class TTokenizer {
 public:
  explicit TTokenizer(const String& AText) : FText(AText) {}

  TToken Next() {
    SkipSpace();
    TToken T;
    T.Line = FLine;
    // The end of the text is a token too, and asking again gives it again.
    if (FPos >= FText.size()) return T;
    const char16_t C = FText[FPos];
    if (IsIdentStart(C)) {
      T.Kind = TTokenKind::Ident;
      const std::size_t Start = FPos;
      // A dot is taken only when an identifier goes on after it, so Font.Name is one token, while
      // in "Font." the dot is left over and fails as an invalid character.
      while (FPos < FText.size() &&
             (IsIdentChar(FText[FPos]) ||
              (FText[FPos] == u'.' && FPos + 1 < FText.size() && IsIdentStart(FText[FPos + 1]))))
        ++FPos;
      T.Text = FText.substr(Start, FPos - Start);
    } else if ((C >= u'0' && C <= u'9') || (C == u'-' && IsDigitAt(FPos + 1))) {
      // A minus belongs to the number only when a digit comes right after it. A plus before a
      // digit stays a symbol.
      Number(T);
    } else if ((C == u'-' || C == u'+') && (SpecialAt(FPos + 1, u"Inf") || SpecialAt(FPos + 1, u"NaN"))) {
      // The sign is required, so a bare Inf or NaN is an identifier. All four characters are kept,
      // and Float tells the two apart by the second.
      T.Kind = TTokenKind::Float;
      T.Number = Narrow(FText.substr(FPos, 4));
      FPos += 4;
      Suffix(T);
    } else if (C == u'\'' || C == u'#') {
      QuotedString(T);
    } else if (std::u16string_view(u"=:[](){}<>,+").find(C) != std::u16string_view::npos) {
      T.Kind = TTokenKind::Symbol;
      T.Symbol = C;
      ++FPos;
    } else {
      Fail(FLine, "Invalid character #" + std::to_string(C));
    }
    return T;
  }

  // The hex digits of binary data after '{', up to and with the closing '}'.
  std::vector<Byte> HexData() {
    std::vector<Byte> Data;
    // High holds the first digit of a pair, or -1 between bytes. Space is skipped before each
    // digit, so even a pair may be split: "4 F" is the byte 0x4F.
    int High = -1;
    for (;;) {
      SkipSpace();
      if (FPos >= FText.size()) Fail(FLine, "'}' expected");
      const char16_t C = FText[FPos++];
      if (C == u'}') break;
      int Digit;
      if (C >= u'0' && C <= u'9')
        Digit = C - u'0';
      else if (C >= u'A' && C <= u'F')
        Digit = C - u'A' + 10;
      else if (C >= u'a' && C <= u'f')
        Digit = C - u'a' + 10;
      else
        Fail(FLine, "Invalid binary data");
      if (High < 0) {
        High = Digit;
      } else {
        Data.push_back(static_cast<Byte>(High << 4 | Digit));
        High = -1;
      }
    }
    if (High >= 0) Fail(FLine, "Odd number of hex digits in binary data");
    return Data;
  }

  struct TState {
    std::size_t Pos;
    int Line;
  };
  TState Save() const { return {FPos, FLine}; }
  void Restore(TState S) {
    FPos = S.Pos;
    FLine = S.Line;
  }

 private:
  // A reference, so the text must outlive the tokenizer.
  const String& FText;
  std::size_t FPos = 0;
  int FLine = 1;

  void SkipSpace() {
    while (FPos < FText.size()) {
      const char16_t C = FText[FPos];
      if (C == u'\n')
        ++FLine;
      else if (C != u' ' && C != u'\t' && C != u'\r')
        break;
      ++FPos;
    }
  }

  bool IsDigitAt(std::size_t P) const { return P < FText.size() && FText[P] >= u'0' && FText[P] <= u'9'; }
  bool SpecialAt(std::size_t P, std::u16string_view Word) const {
    // Next passes the position after an existing character, so P is at most the size and the
    // subtraction cannot wrap.
    return FText.size() - P >= Word.size() && FText.compare(P, Word.size(), Word) == 0;
  }

  void Digits(std::string& S) {
    while (IsDigitAt(FPos))
      S += static_cast<char>(FText[FPos++]);
  }

  void Number(TToken& T) {
    T.Kind = TTokenKind::Integer;
    if (FText[FPos] == u'-') {
      T.Number += '-';
      ++FPos;
    }
    Digits(T.Number);
    if (FPos < FText.size() && FText[FPos] == u'.') {
      // A point needs a digit after it, so "5." is an error and not the number 5 with a stray dot.
      if (!IsDigitAt(FPos + 1)) Fail(FLine, "Invalid number");
      T.Kind = TTokenKind::Float;
      T.Number += '.';
      ++FPos;
      Digits(T.Number);
    }
    if (FPos < FText.size() && (FText[FPos] == u'e' || FText[FPos] == u'E')) {
      // An exponent alone makes a float: 1e3 is refused where an integer is needed.
      T.Kind = TTokenKind::Float;
      T.Number += 'e';
      ++FPos;
      if (FPos < FText.size() && (FText[FPos] == u'+' || FText[FPos] == u'-'))
        T.Number += static_cast<char>(FText[FPos++]);
      if (!IsDigitAt(FPos)) Fail(FLine, "Invalid number");
      Digits(T.Number);
    }
    Suffix(T);
  }

  void Suffix(TToken& T) {
    if (FPos < FText.size() && IsIdentStart(FText[FPos])) {
      // Setting this bit turns an ASCII capital into its small letter, so 1.5S equals 1.5s. A
      // suffix also makes a float of plain digits, as in 5c.
      const char16_t S = FText[FPos] | 0x20;
      if (S != u's' && S != u'r' && S != u'd' && S != u'c') Fail(FLine, "Invalid number");
      T.Kind = TTokenKind::Float;
      T.Suffix = static_cast<char>(S);
      ++FPos;
    }
    // Nothing may touch the end of a number. Without the test 1.5sx would fall apart into a number
    // and an identifier.
    if (FPos < FText.size() && (IsIdentChar(FText[FPos]) || FText[FPos] == u'.'))
      Fail(FLine, "Invalid number");
  }

  void QuotedString(TToken& T) {
    T.Kind = TTokenKind::String;
    // Quoted runs and codes that touch form one token: 'A'#13#10'B' is a string of four
    // characters. Pieces joined by '+' are separate tokens, which TTextToBinary::Value puts
    // together.
    while (FPos < FText.size()) {
      if (FText[FPos] == u'\'') {
        for (++FPos;; ++FPos) {
          if (FPos >= FText.size() || FText[FPos] == u'\n' || FText[FPos] == u'\r')
            Fail(FLine, "Unterminated string");
          if (FText[FPos] == u'\'') {
            // Two quotes in a row stand for one. The step here moves to the second quote and the
            // loop's own step goes past it; a single quote ends the run.
            if (FPos + 1 < FText.size() && FText[FPos + 1] == u'\'') {
              T.Text += u'\'';
              ++FPos;
              continue;
            }
            ++FPos;
            break;
          }
          T.Text += FText[FPos];
        }
      } else if (FText[FPos] == u'#') {
        ++FPos;
        std::uint32_t Code = 0;
        if (!IsDigitAt(FPos)) Fail(FLine, "Invalid character code");
        while (IsDigitAt(FPos)) {
          Code = Code * 10 + (FText[FPos++] - u'0');
          // Checked after each digit, so Code cannot overflow however long the number is. A code
          // is one UTF-16 unit: #65535 passes and #65536 fails, and a character above U+FFFF takes
          // two codes.
          if (Code > 0xFFFF) Fail(FLine, "Invalid character code");
        }
        T.Text += static_cast<char16_t>(Code);
      } else {
        break;
      }
    }
  }
};

// Recursive descent over the tokens that appends to Out as it goes, with no tree in between.
// Nothing returns to change bytes already written, so whatever stands first in the stream must be
// known first: Component reads the whole header line before it writes the flags. Out is handed
// over only at the end, so a failure leaves no partial result.
class TTextToBinary {
 public:
  explicit TTextToBinary(const String& AText) : Lex(AText) {}

  std::vector<Byte> Run() {
    Bytes(kSignature, 4);
    Component();
    // Text after the root component is an error, while the binary reader stops quietly after the
    // first tree.
    const TToken T = Lex.Next();
    if (T.Kind != TTokenKind::Eof) Fail(T.Line, "End of text expected");
    return Out;
  }

 private:
  TTokenizer Lex;
  std::vector<Byte> Out;
  int Depth = 0;

  struct TDepthGuard {
    TDepthGuard(int& ADepth, int Line) : D(ADepth) {
      if (++D > kMaxObjectTextDepth) Fail(Line, "Objects nested too deeply");
    }
    ~TDepthGuard() { --D; }
    int& D;
  };

  TToken Peek() {
    // Scans the token and puts the position back, so the following Next returns the same one.
    // Malformed text already fails here.
    const auto S = Lex.Save();
    TToken T = Lex.Next();
    Lex.Restore(S);
    return T;
  }
  TToken PeekSecond() {
    const auto S = Lex.Save();
    Lex.Next();
    TToken T = Lex.Next();
    Lex.Restore(S);
    return T;
  }
  static bool IsSymbol(const TToken& T, char16_t C) { return T.Kind == TTokenKind::Symbol && T.Symbol == C; }
  static bool IsWord(const TToken& T, const char16_t* Word) {
    return T.Kind == TTokenKind::Ident && SameText(T.Text, Word);
  }
  static bool IsComponentWord(const TToken& T) {
    return IsWord(T, u"object") || IsWord(T, u"inherited") || IsWord(T, u"inline");
  }
  // "end" closes a component or an item unless it is a property of that name.
  bool AtEnd() { return IsWord(Peek(), u"end") && !IsSymbol(PeekSecond(), u'='); }

  TToken Expect(char16_t C, const char* What) {
    TToken T = Lex.Next();
    if (!IsSymbol(T, C)) Fail(T.Line, std::string(What) + " expected");
    return T;
  }
  TToken ExpectIdent() {
    TToken T = Lex.Next();
    if (T.Kind != TTokenKind::Ident) Fail(T.Line, "Identifier expected");
    return T;
  }

  void Bytes(const void* P, std::size_t N) {
    const Byte* B = static_cast<const Byte*>(P);
    Out.insert(Out.end(), B, B + N);
  }
  void Put(Byte B) { Out.push_back(B); }
  void PutLE(std::uint64_t V, int N) {
    for (int I = 0; I < N; ++I)
      Put(static_cast<Byte>(V >> (8 * I)));
  }
  void PutLength(std::size_t N, int Line) {
    if (N > 0x7FFFFFFF) Fail(Line, "Value too long");
    PutLE(N, 4);
  }
  void ShortString(const std::string& S, int Line) {
    if (S.size() > 255) Fail(Line, "Identifier longer than 255 characters");
    Put(static_cast<Byte>(S.size()));
    Bytes(S.data(), S.size());
  }
  // The tokenizer builds identifiers from ASCII letters, digits, '_' and dots only, which is what
  // Narrow needs.
  void Ident(const TToken& T) { ShortString(Narrow(T.Text), T.Line); }

  // The smallest code that holds the value.
  void PutInteger(Int64 V) {
    // The ranges are signed because IntegerValue extends the sign: 127 fits vaInt8, while 128
    // takes vaInt16 and the bytes 80 00.
    if (V >= INT8_MIN && V <= INT8_MAX) {
      Put(vaInt8);
      PutLE(static_cast<std::uint64_t>(V), 1);
    } else if (V >= INT16_MIN && V <= INT16_MAX) {
      Put(vaInt16);
      PutLE(static_cast<std::uint64_t>(V), 2);
    } else if (V >= INT32_MIN && V <= INT32_MAX) {
      Put(vaInt32);
      PutLE(static_cast<std::uint64_t>(V), 4);
    } else {
      Put(vaInt64);
      PutLE(static_cast<std::uint64_t>(V), 8);
    }
  }

  static Int64 IntegerOf(const TToken& T) {
    if (T.Kind != TTokenKind::Integer) Fail(T.Line, "Integer expected");
    Int64 V;
    const char* B = T.Number.data();
    const auto R = std::from_chars(B, B + T.Number.size(), V);
    // The end is compared as well, so a number counts only when all of its characters were used.
    // One above the Int64 maximum fails instead of wrapping.
    if (R.ec != std::errc() || R.ptr != B + T.Number.size()) Fail(T.Line, "Integer out of range");
    return V;
  }

  // An 8-bit string when the text survives code page 1252, else UTF-16.
  void StringValue(const String& S, int Line) {
    const std::string A = StringToAnsi(S);
    if (AnsiToString(A) == S) {
      // vaString has a one-byte length, so 255 bytes are its limit; longer text takes the code
      // with a four-byte length.
      if (A.size() <= 255) {
        Put(vaString);
        ShortString(A, Line);
      } else {
        Put(vaLString);
        PutLength(A.size(), Line);
        Bytes(A.data(), A.size());
      }
    } else {
      Put(vaWString);
      // The length is in UTF-16 units, not bytes; ReadString doubles it.
      PutLength(S.size(), Line);
      for (char16_t C : S)
        PutLE(C, 2);
    }
  }

  void Float(const TToken& T) {
    // The second character decides, so an ordinary number of four characters such as -1.5 is not
    // mistaken for a special one.
    const bool Special = T.Number.size() == 4 && (T.Number[0] == '+' || T.Number[0] == '-') &&
                         (T.Number[1] == 'I' || T.Number[1] == 'N');
    const bool Neg = T.Number[0] == '-';
    const bool IsNaN = Special && T.Number[1] == 'N';
    switch (T.Suffix) {
    case 0: {
      long double V;
      if (Special) {
        V = IsNaN ? std::nanl("") : HUGE_VALL;
        if (Neg) V = -V;
      } else {
        char* End;
        V = strtold_l(T.Number.c_str(), &End, CLocale());
        // Too large a number comes back as infinity and too small a one as zero. A zero is
        // accepted only when the digits before the exponent are all zero: 0e5 passes and 1e-9999
        // fails.
        if (End != T.Number.c_str() + T.Number.size() || std::isinf(V) || (V == 0 && NonZero(T.Number)))
          Fail(T.Line, "Floating-point number out of range");
      }
      Byte Buf[10];
      LongToExtended(V, Buf);
      Put(vaExtended);
      Bytes(Buf, 10);
      break;
    }
    case 's':
      PutIEEE<float, std::uint32_t>(T, vaSingle, Special, Neg, IsNaN, 0x7F800000u, 0x7FC00000u);
      break;
    case 'r':
    case 'd':
      PutIEEE<double, std::uint64_t>(T, T.Suffix == 'd' ? vaDate : vaDouble, Special, Neg, IsNaN,
                                     0x7FF0000000000000ull, 0x7FF8000000000000ull);
      break;
    default: // 'c'
      if (Special) Fail(T.Line, "Invalid currency value");
      Put(vaCurrency);
      PutLE(static_cast<std::uint64_t>(Currency(T)), 8);
      break;
    }
  }

  // Single and double; the values that are not numbers have fixed bit patterns.
  template <class TFloat, class TBits>
  void PutIEEE(const TToken& T, Byte Code, bool Special, bool Neg, bool IsNaN, TBits Inf, TBits QuietNaN) {
    TBits Bits;
    if (Special) {
      Bits = IsNaN ? QuietNaN : Inf;
      // The sign is the top bit of TBits: for a single, 1 << 31 turns 0x7F800000 into 0xFF800000,
      // negative infinity.
      if (Neg) Bits |= static_cast<TBits>(TBits(1) << (8 * sizeof(TBits) - 1));
    } else {
      const TFloat V = ParseFloat<TFloat>(T);
      std::memcpy(&Bits, &V, sizeof Bits);
    }
    Put(Code);
    PutLE(Bits, static_cast<int>(sizeof Bits));
  }

  static bool NonZero(const std::string& Number) {
    for (char C : Number) {
      // Digits of the exponent do not count, so 0.0e5 is zero.
      if (C == 'e') break;
      if (C >= '1' && C <= '9') return true;
    }
    return false;
  }

  template <class T> static T ParseFloat(const TToken& Tok) {
    T V;
    const char* B = Tok.Number.data();
    // Reads straight into T, so the value is rounded once; a detour through a wider type could
    // round it twice.
    const auto R = std::from_chars(B, B + Tok.Number.size(), V);
    if (R.ec != std::errc() || R.ptr != B + Tok.Number.size())
      Fail(Tok.Line, "Floating-point number out of range");
    return V;
  }

  // Currency is exact: the digits scaled by 10000, without rounding.
  static Int64 Currency(const TToken& T) {
    const std::string& N = T.Number;
    std::size_t I = 0;
    const bool Neg = N[0] == '-';
    if (Neg) ++I;
    std::string Digits;
    // The power of ten still to be applied to Digits. It starts at 4 for the factor 10000 and
    // loses one for each decimal: 1.25 gives the digits 125 and a Scale of 2, hence 12500.
    long Scale = 4;
    bool Fraction = false;
    for (; I < N.size() && N[I] != 'e'; ++I) {
      if (N[I] == '.') {
        Fraction = true;
      } else {
        Digits += N[I];
        if (Fraction) --Scale;
      }
    }
    if (I < N.size()) { // the exponent
      long Exp = 0;
      // Exp stops growing at six digits, so a long exponent cannot overflow it. The sign is not a
      // digit and is skipped here; the search for "e-" below finds it, as the tokenizer stores E
      // as e.
      for (++I; I < N.size(); ++I)
        if (N[I] >= '0' && N[I] <= '9' && Exp < 100000) Exp = Exp * 10 + (N[I] - '0');
      Scale += N.find("e-") != std::string::npos ? -Exp : Exp;
    }
    // Zeros beyond the fourth decimal are dropped: 1.50000 has the digits 150000 and Scale -1,
    // which become 15000 and 0. In 1.00005 the last digit is not zero, so Scale stays negative and
    // the value is refused.
    while (Scale < 0 && !Digits.empty() && Digits.back() == '0') {
      Digits.pop_back();
      ++Scale;
    }
    if (Scale < 0 && NonZero(Digits)) Fail(T.Line, "Currency value with more than four decimals");
    // The negative side reaches one further. V is at most Limit before each step, so in 128 bits a
    // multiplication by ten cannot overflow before the test that follows it.
    const unsigned __int128 Limit = static_cast<unsigned __int128>(INT64_MAX) + (Neg ? 1 : 0);
    unsigned __int128 V = 0;
    for (char C : Digits) {
      V = V * 10 + static_cast<unsigned>(C - '0');
      if (V > Limit) Fail(T.Line, "Currency value out of range");
    }
    // Zero leaves at once, however large Scale is; any other value passes Limit after a few steps,
    // so the loop is short.
    for (long K = 0; K < Scale && V != 0; ++K) {
      V *= 10;
      if (V > Limit) Fail(T.Line, "Currency value out of range");
    }
    // Negated as unsigned, so V = 2^63 gives the smallest Int64 without signed overflow.
    return Neg ? static_cast<Int64>(0 - static_cast<std::uint64_t>(V)) : static_cast<Int64>(V);
  }

  void Component() {
    TToken T = Lex.Next();
    TDepthGuard Guard(Depth, T.Line);
    Byte Flags;
    if (IsWord(T, u"object"))
      Flags = 0;
    else if (IsWord(T, u"inherited"))
      Flags = kFlagInherited;
    else if (IsWord(T, u"inline"))
      Flags = kFlagInline;
    else
      Fail(T.Line, "'object' expected");
    // The header is one line: [inherited [inline]] [Name:] Class [[n]].
    const int Line = T.Line;
    // Line breaks are not tokens, so the header's end is found by comparing line numbers. Eof is
    // excluded because it can carry the same line number.
    auto OnLine = [&](const TToken& X) { return X.Kind != TTokenKind::Eof && X.Line == Line; };
    if (Flags == kFlagInherited && OnLine(Peek()) && IsWord(Peek(), u"inline")) {
      // After "inherited", the word inline is a flag only when another identifier follows on the
      // line, as in "inherited inline Frame1: TFrame1". In "inherited inline: TFrame1" it is the
      // component's name, so the position goes back.
      const auto S = Lex.Save();
      Lex.Next();
      if (OnLine(Peek()) && Peek().Kind == TTokenKind::Ident)
        Flags |= kFlagInline;
      else
        Lex.Restore(S);
    }
    TToken First = Lex.Next();
    if (!OnLine(First) || First.Kind != TTokenKind::Ident) Fail(Line, "Class name expected");
    TToken ClassName = First;
    // Stays a default token when the header has no name, and ShortString then writes a single zero
    // length byte.
    TToken CompName;
    if (OnLine(Peek()) && IsSymbol(Peek(), u':')) {
      Lex.Next();
      ClassName = Lex.Next();
      if (!OnLine(ClassName) || ClassName.Kind != TTokenKind::Ident) Fail(Line, "Class name expected");
      CompName = First;
    }
    Int64 Position = 0;
    if (OnLine(Peek()) && IsSymbol(Peek(), u'[')) {
      Lex.Next();
      Position = IntegerOf(Lex.Next());
      Expect(u']', "']'");
      Flags |= kFlagChildPos;
    }
    if (OnLine(Peek())) Fail(Line, "End of line expected");
    // A reader takes a first byte of 0xF0 or more for the flags, so a class name whose length byte would
    // read as flags comes after a flag byte, with no flag set when there is none.
    if (Flags || ClassName.Text.size() >= 0xF0) Put(static_cast<Byte>(0xF0 | Flags));
    if (Flags & kFlagChildPos) PutInteger(Position);
    // The stream has the class before the name, the reverse of the text.
    Ident(ClassName);
    ShortString(Narrow(CompName.Text), Line);

    // False while properties are being read. The zero that closes the property list is written
    // just before the first child, or after the loop when there is none; with the list closed, a
    // later property has no place to go.
    bool Children = false;
    for (;;) {
      const TToken Next = Peek();
      if (Next.Kind != TTokenKind::Ident) Fail(Next.Line, "'end' expected");
      // The '=' is looked for before the words are, so a property may be named end or object: "end
      // = 5" does not close the component.
      if (IsSymbol(PeekSecond(), u'=')) {
        if (Children) Fail(Next.Line, "Property after a child component");
        Property();
      } else if (IsComponentWord(Next)) {
        if (!Children) Put(0);
        Children = true;
        Component();
      } else if (IsWord(Next, u"end")) {
        Lex.Next();
        break;
      } else {
        Fail(Next.Line, "'=' expected");
      }
    }
    if (!Children) Put(0);
    Put(0);
  }

  void Property() {
    Ident(ExpectIdent());
    Expect(u'=', "'='");
    Value();
  }

  // InList: an element of a list, where the null code would end the list ("Null" stays an identifier).
  void Value(bool InList = false) {
    const TToken T = Lex.Next();
    switch (T.Kind) {
    case TTokenKind::Integer:
      PutInteger(IntegerOf(T));
      return;
    case TTokenKind::Float:
      Float(T);
      return;
    case TTokenKind::String: {
      // The pieces are joined before a code is chosen, so the string is stored as one value, and a
      // single character outside the code page makes all of it UTF-16.
      String S = T.Text;
      while (IsSymbol(Peek(), u'+')) {
        Lex.Next();
        const TToken More = Lex.Next();
        if (More.Kind != TTokenKind::String) Fail(More.Line, "String expected");
        S += More.Text;
      }
      StringValue(S, T.Line);
      return;
    }
    case TTokenKind::Ident:
      if (SameText(T.Text, u"True")) {
        Put(vaTrue);
      } else if (SameText(T.Text, u"False")) {
        Put(vaFalse);
      } else if (SameText(T.Text, u"nil")) {
        Put(vaNil);
      } else if (!InList && SameText(T.Text, u"Null")) {
        Put(vaNull);
      } else {
        Put(vaIdent);
        Ident(T);
      }
      return;
    case TTokenKind::Symbol:
      break;
    case TTokenKind::Eof:
      Fail(T.Line, "Value expected");
    }
    switch (T.Symbol) {
    case u'[':
      Put(vaSet);
      // Tested first because the loop below needs at least one member and, after a comma, another.
      if (IsSymbol(Peek(), u']')) {
        Lex.Next();
      } else {
        for (;;) {
          Ident(ExpectIdent());
          if (!IsSymbol(Peek(), u',')) break;
          Lex.Next();
        }
        Expect(u']', "']'");
      }
      // An empty name closes the set.
      Put(0);
      return;
    case u'(': {
      TDepthGuard Guard(Depth, T.Line);
      Put(vaList);
      // Elements follow each other without commas. The end of the text needs no test here, because
      // Value fails on it.
      while (!IsSymbol(Peek(), u')'))
        Value(true);
      Lex.Next();
      Put(vaNull);
      return;
    }
    case u'{': {
      // Must come straight after the '{' token: a Peek in between would try to read the hex digits
      // as numbers and names.
      const std::vector<Byte> Data = Lex.HexData();
      Put(vaBinary);
      PutLength(Data.size(), T.Line);
      Bytes(Data.data(), Data.size());
      return;
    }
    case u'<':
      Collection(T.Line);
      return;
    default:
      Fail(T.Line, "Value expected");
    }
  }

  void Collection(int Line) {
    TDepthGuard Guard(Depth, Line);
    Put(vaCollection);
    while (!IsSymbol(Peek(), u'>')) {
      const TToken Item = Lex.Next();
      if (!IsWord(Item, u"item")) Fail(Item.Line, "'item' expected");
      // The index is optional and goes in front of vaList, the order in which
      // TBinaryToText::Collection reads it.
      if (IsSymbol(Peek(), u'[')) {
        Lex.Next();
        PutInteger(IntegerOf(Lex.Next()));
        Expect(u']', "']'");
      }
      Put(vaList);
      while (!AtEnd()) {
        if (Peek().Kind != TTokenKind::Ident) Fail(Peek().Line, "'end' expected");
        Property();
      }
      Lex.Next();
      // Closes the item's properties; the vaNull after the loop closes the collection.
      Put(0);
    }
    Lex.Next();
    Put(vaNull);
  }
};

// Streams move at most an Integer count at a time.
template <class TFn> void InChunks(std::size_t Size, TFn Fn) {
  // Fn gets an offset and a count of at most 1 << 20 bytes, so 2.5 MiB takes three calls. Size 0
  // makes no call, and the data pointer of an empty vector is then not used.
  for (std::size_t Done = 0; Done < Size;) {
    const Integer Chunk = static_cast<Integer>(std::min<std::size_t>(Size - Done, 1 << 20));
    Fn(Done, Chunk);
    Done += static_cast<std::size_t>(Chunk);
  }
}

std::vector<Byte> ReadRest(TStream* Input) {
  // Counts from the current position; one past the end gives a negative number, which is taken as
  // no data.
  const Int64 Left = Input->Size() - Input->Position();
  std::vector<Byte> Data(static_cast<std::size_t>(std::max<Int64>(Left, 0)));
  InChunks(Data.size(), [&](std::size_t At, Integer Count) { Input->ReadBuffer(Data.data() + At, Count); });
  return Data;
}

void WriteAll(TStream* Output, const void* Data, std::size_t Size) {
  const Byte* P = static_cast<const Byte*>(Data);
  InChunks(Size, [&](std::size_t At, Integer Count) { Output->WriteBuffer(P + At, Count); });
}

} // namespace

void ObjectBinaryToText(TStream* Input, TStream* Output) {
  const Int64 Start = Input->Position();
  const std::vector<Byte> Data = ReadRest(Input);
  TByteCursor Cursor(Data);
  const std::string Text = StringToUTF8(TBinaryToText(Cursor).Run());
  // ReadRest took the input to its end, so the position is set back to just after the component
  // for whoever reads on. When the conversion throws, neither this nor the output is reached.
  Input->SetPosition(Start + static_cast<Int64>(Cursor.Pos()));
  WriteAll(Output, Text.data(), Text.size());
}

void ObjectTextToBinary(TStream* Input, TStream* Output) {
  const std::vector<Byte> Data = ReadRest(Input);
  // The size is cast to Integer below, so a larger one is refused first.
  if (Data.size() > 0x7FFFFFFF) throw EParserError("Text too long");
  TEncoding* Encoding = nullptr;
  const Integer Bom = TEncoding::GetBufferEncoding(Data, Encoding);
  // The first Bom bytes are left out of the text. The result needs a name of its own because the
  // tokenizer refers to it without copying.
  const String Text = Encoding->GetString(Data, Bom, static_cast<Integer>(Data.size()) - Bom);
  const std::vector<Byte> Binary = TTextToBinary(Text).Run();
  WriteAll(Output, Binary.data(), Binary.size());
}

void RegisterFormTextResource(const char* AResName, std::string_view AText) {
  auto Input = MakeOwned<TBytesStream>(TBytes(AText.begin(), AText.end()));
  auto Output = MakeOwned<TBytesStream>();
  // Runs before the lock is taken, so other callers do not wait for the parsing, and text that
  // fails to parse leaves nothing kept or registered.
  ObjectTextToBinary(Input.get(), Output.get());
  static std::mutex Lock;
  static std::deque<TBytes> Kept; // a deque: registered blocks never move
  std::lock_guard Guard(Lock);
  // The block is registered by address and size, so it moves into a static container, which holds
  // it after Output is gone.
  const TBytes& ABinary = Kept.emplace_back(Output->Bytes());
  RegisterResource("RCDATA", AResName, ABinary.data(), ABinary.size());
}
