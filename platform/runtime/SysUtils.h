// Exceptions and the string, number and conversion routines of the runtime. Strings count from 1.
#pragma once

#include <exception>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/runtime/Types.h"

// ---------------------------------------------------------------------------------------------------
// Exceptions
class Exception : public std::exception {
 public:
  explicit Exception(const String& Msg);
  explicit Exception(const char* Utf8Msg);
  ~Exception() override;
  const String& Message() const { return FMessage; }
  void SetMessage(const String& Msg);
  const char* what() const noexcept override;

 private:
  String FMessage;
  std::string FWhat;
};

#define KX_EXCEPTION(Name, Parent)                                                                           \
  class Name : public Parent {                                                                               \
   public:                                                                                                   \
    using Parent::Parent;                                                                                    \
  };

KX_EXCEPTION(EAbort, Exception)
KX_EXCEPTION(EConvertError, Exception)
KX_EXCEPTION(EInvalidOperation, Exception)
KX_EXCEPTION(EInvalidCast, Exception)
KX_EXCEPTION(EInvalidPointer, Exception)
KX_EXCEPTION(EArgumentException, Exception)
KX_EXCEPTION(EArgumentOutOfRangeException, EArgumentException)
KX_EXCEPTION(ENotSupportedException, Exception)
KX_EXCEPTION(EListError, Exception)
KX_EXCEPTION(EStringListError, Exception)
KX_EXCEPTION(EStreamError, Exception)
KX_EXCEPTION(EFileStreamError, EStreamError)
KX_EXCEPTION(EFCreateError, EFileStreamError)
KX_EXCEPTION(EFOpenError, EFileStreamError)
KX_EXCEPTION(EReadError, EStreamError)
KX_EXCEPTION(EWriteError, EStreamError)
KX_EXCEPTION(EResNotFound, Exception)
KX_EXCEPTION(EInOutError, Exception)
KX_EXCEPTION(EIniFileException, Exception)
KX_EXCEPTION(EThread, Exception)
KX_EXCEPTION(EEncodingError, Exception)

// An operating-system failure with its platform error code.
class EOSError : public Exception {
 public:
  EOSError(const String& Msg, DWORD Code) : Exception(Msg), ErrorCode(Code) {}
  DWORD ErrorCode;
};

[[noreturn]] void Abort();

// ---------------------------------------------------------------------------------------------------
// UTF conversions (invalid sequences become U+FFFD; nothing throws)
String UTF8ToString(std::string_view S);
std::string StringToUTF8(const String& S);
inline String U8(std::string_view S) {
  return UTF8ToString(S);
}
// Code page 1252, for 8-bit text in stream formats.
String AnsiToString(std::string_view S);
std::string StringToAnsi(const String& S); // characters outside 1252 become '?'

// ---------------------------------------------------------------------------------------------------
// Basic string routines; indexes count from 1 as the design does.
inline Integer Length(const String& S) {
  return static_cast<Integer>(S.size());
}
String Copy(const String& S, Integer Index, Integer Count = 0x7FFFFFFF);
Integer Pos(const String& SubStr, const String& S, Integer Offset = 1);
inline Integer PosEx(const String& SubStr, const String& S, Integer Offset = 1) {
  return Pos(SubStr, S, Offset);
}
void Delete(String& S, Integer Index, Integer Count);
void Insert(const String& Source, String& S, Integer Index);
String StringOfChar(Char C, Integer Count);
String Trim(const String& S); // removes characters <= ' ' at both ends
String TrimLeft(const String& S);
String TrimRight(const String& S);
String UpperCase(const String& S); // ASCII letters only
String LowerCase(const String& S);
String AnsiUpperCase(const String& S); // every letter
String AnsiLowerCase(const String& S);
Integer CompareStr(const String& S1, const String& S2);  // ordinal
Integer CompareText(const String& S1, const String& S2); // ASCII case-insensitive
bool SameText(const String& S1, const String& S2);
bool SameStr(const String& S1, const String& S2);
Integer AnsiCompareStr(const String& S1, const String& S2);
Integer AnsiCompareText(const String& S1, const String& S2);
bool AnsiSameText(const String& S1, const String& S2);
bool AnsiSameStr(const String& S1, const String& S2);
bool StartsStr(const String& SubText, const String& Text);
bool EndsStr(const String& SubText, const String& Text);
bool StartsText(const String& SubText, const String& Text);
bool EndsText(const String& SubText, const String& Text);
bool ContainsStr(const String& Text, const String& SubText);
bool ContainsText(const String& Text, const String& SubText);
Integer AnsiPos(const String& SubStr, const String& S);
String ReverseString(const String& S);
String DupeString(const String& S, Integer Count);
String LeftStr(const String& S, Integer Count);
String RightStr(const String& S, Integer Count);
String MidStr(const String& S, Integer Start, Integer Count);

enum TReplaceFlag { rfReplaceAll, rfIgnoreCase };
using TReplaceFlags = TSet<TReplaceFlag>;
String StringReplace(const String& S, const String& OldPattern, const String& NewPattern,
                     TReplaceFlags Flags);

// Quoting: QuotedStr doubles every '\'' and encloses the text in '\''.
String QuotedStr(const String& S);
String AnsiQuotedStr(const String& S, Char Quote);
// Takes a quoted string from the start of Src (advancing Pos, 1-based); a text not starting with Quote
// gives the empty string and leaves Pos.
String AnsiExtractQuotedStr(const String& Src, Integer& Index, Char Quote);
// Returns S without its quotes when it is quoted, else S unchanged.
String AnsiDequotedStr(const String& S, Char Quote);

// ---------------------------------------------------------------------------------------------------
// Integers
String IntToStr(Int64 Value);
String UIntToStr(UInt64 Value);
String IntToHex(UInt64 Value, Integer Digits);
// Decimal, or hexadecimal with a leading '$', "0x" or "0X"; optional sign; blanks around are not allowed.
Integer StrToInt(const String& S); // EConvertError on bad input or overflow
Integer StrToIntDef(const String& S, Integer Default);
bool TryStrToInt(const String& S, Integer& Value);
Int64 StrToInt64(const String& S);
Int64 StrToInt64Def(const String& S, Int64 Default);
bool TryStrToInt64(const String& S, Int64& Value);
String BoolToStr(bool B, bool UseBoolStrs = false); // "-1"/"0", or "True"/"False"
bool StrToBool(const String& S);
bool StrToBoolDef(const String& S, bool Default);
bool TryStrToBool(const String& S, bool& Value);

// Rounding: Round halves to even, as the design's runtime does; Trunc truncates.
Int64 Round(Extended X);
Int64 Trunc(Extended X);
Extended Frac(Extended X);
Extended Int(Extended X);
// Platform MulDiv: Number*Numerator/Denominator rounded half away from zero; -1 on a zero denominator
// or when the result does not fit in 32 bits.
Integer MulDiv(Integer Number, Integer Numerator, Integer Denominator);

// ---------------------------------------------------------------------------------------------------
// Characters
bool CharInSet(Char C, std::initializer_list<Char> Set);
bool IsDigit(Char C);
bool IsLetter(Char C);
Char UpCase(Char C); // ASCII letters only
