// Format settings, Format with an argument list, and the floating-point conversions of the runtime.
//
// Every routine reads the process-wide FormatSettings unless it is handed a TFormatSettings of its
// own; threads that must not see another thread's changes take a copy from TFormatSettings::Create().
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>

#include "platform/runtime/Types.h"

// Names counted from 1, as the settings' month and day tables are (January = 1, Sunday = 1).
template <std::size_t N> struct TNameTable {
  std::array<String, N> Names;
  String& operator[](Integer Index) { return Names.at(static_cast<std::size_t>(Index - 1)); }
  const String& operator[](Integer Index) const { return Names.at(static_cast<std::size_t>(Index - 1)); }
};

struct TFormatSettings {
  String CurrencyString;
  Byte CurrencyFormat = 0; // 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $"
  Byte NegCurrFormat = 0;  // 0 "($1)" ... 15 "(1 $)"
  Byte CurrencyDecimals = 2;
  Char ThousandSeparator = u',';
  Char DecimalSeparator = u'.';
  Char DateSeparator = u'/';
  Char TimeSeparator = u':';
  Char ListSeparator = u',';
  String ShortDateFormat;
  String LongDateFormat;
  String TimeAMString;
  String TimePMString;
  String ShortTimeFormat;
  String LongTimeFormat;
  TNameTable<12> ShortMonthNames;
  TNameTable<12> LongMonthNames;
  TNameTable<7> ShortDayNames; // 1 = Sunday
  TNameTable<7> LongDayNames;
  Word TwoDigitYearCenturyWindow = 50;

  // The settings of the default locale (English, United States): a private copy that no other
  // thread changes.
  static TFormatSettings Create();
};

// The process-wide settings, initialized from TFormatSettings::Create(). Changing them is not
// thread-safe; a thread that formats while another changes them uses a copy of its own.
extern TFormatSettings FormatSettings;

// ---------------------------------------------------------------------------------------------------
// One argument of Format. Holds what it is given; strings and text pointers are referenced, so the
// argument list lives only for the call it is written in.
struct TVarRec {
  enum TVarType : Byte {
    vtInteger = 0,
    vtBoolean = 1,
    vtChar = 2,
    vtExtended = 3,
    vtPointer = 5,
    vtPChar = 6, // UTF-8
    vtWideChar = 9,
    vtPWideChar = 10,
    vtAnsiString = 11, // UTF-8
    vtInt64 = 16,
    vtUnicodeString = 17,
  };

  TVarRec(int V) : VType(vtInteger), VInteger(V) {}
  TVarRec(unsigned V);
  TVarRec(long V);
  TVarRec(unsigned long V);
  TVarRec(long long V);
  TVarRec(unsigned long long V);
  TVarRec(bool V) : VType(vtBoolean), VBoolean(V) {}
  TVarRec(char V) : VType(vtChar), VChar(V) {}
  TVarRec(char16_t V) : VType(vtWideChar), VWideChar(V) {}
  TVarRec(double V) : VType(vtExtended), VExtended(V) {}
  TVarRec(long double V) : VType(vtExtended), VExtended(V) {}
  TVarRec(const char* V) : VType(vtPChar), VPChar(V) {}
  TVarRec(const char16_t* V) : VType(vtPWideChar), VPWideChar(V) {}
  TVarRec(const String& V) : VType(vtUnicodeString), VUnicodeString(&V) {}
  TVarRec(const std::string& V) : VType(vtAnsiString), VAnsiString(&V) {}
  TVarRec(const void* V) : VType(vtPointer), VPointer(V) {}
  TVarRec(std::nullptr_t) : VType(vtPointer), VPointer(nullptr) {}

  TVarType VType;
  union {
    Integer VInteger;
    bool VBoolean;
    AnsiChar VChar;
    WideChar VWideChar;
    Extended VExtended;
    const char* VPChar;
    const char16_t* VPWideChar;
    const String* VUnicodeString;
    const std::string* VAnsiString;
    const void* VPointer;
    Int64 VInt64;
  };
};

// Format("%d of %s", {1, S}). A specifier is "%" [index ":"] ["-"] [width] ["." precision] type,
// where index, width and precision may be "*" (taken from the next argument); "%%" gives "%".
// Types: d u x (integers; precision = minimum digits), e f g n m (floating point), s (text and
// characters; precision = maximum characters), p (pointer). A type that does not fit its argument
// raises EConvertError "Format '...' invalid or incompatible with argument"; a missing argument
// raises EConvertError "No argument for format '...'".
String Format(const String& Fmt, std::initializer_list<TVarRec> Args);
String Format(const String& Fmt, std::initializer_list<TVarRec> Args, const TFormatSettings& Settings);

// ---------------------------------------------------------------------------------------------------
// Floating point to text. NaN and the infinities give "NAN", "INF" and "-INF".
enum TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };

// The shortest of fixed and scientific notation with 15 significant digits.
String FloatToStr(Extended Value);
String FloatToStr(Extended Value, const TFormatSettings& Settings);
// Precision: significant digits (at most 18). Digits: the minimum exponent digits (ffGeneral,
// ffExponent, 0 to 4) or the digits after the decimal point (ffFixed, ffNumber, ffCurrency, 0 to 18).
String FloatToStrF(Extended Value, TFloatFormat Format, Integer Precision, Integer Digits);
String FloatToStrF(Extended Value, TFloatFormat Format, Integer Precision, Integer Digits,
                   const TFormatSettings& Settings);
// Picture format: up to three sections "positive;negative;zero"; '0' digit or zero, '#' digit or
// nothing, '.' decimal separator, ',' thousand separators, "E+0" / "E-0" scientific notation, text
// in '"' or '\'' copied as it is. An empty format gives FloatToStr.
String FormatFloat(const String& Format, Extended Value);
String FormatFloat(const String& Format, Extended Value, const TFormatSettings& Settings);

// Text to floating point: blanks around, a sign, digits with the decimal separator of the settings,
// an exponent. No thousand separators. StrToFloat raises EConvertError "'...' is not a valid floating
// point value".
Extended StrToFloat(const String& S);
Extended StrToFloat(const String& S, const TFormatSettings& Settings);
Extended StrToFloatDef(const String& S, Extended Default);
Extended StrToFloatDef(const String& S, Extended Default, const TFormatSettings& Settings);
bool TryStrToFloat(const String& S, Extended& Value);
bool TryStrToFloat(const String& S, Extended& Value, const TFormatSettings& Settings);
bool TryStrToFloat(const String& S, Double& Value);
bool TryStrToFloat(const String& S, Double& Value, const TFormatSettings& Settings);
