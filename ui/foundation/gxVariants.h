// Variant comparison and equality that never raise for mixed types, a few type tests, the byte-stream
// format of one variant (with one-dimensional arrays) in the value codes of component streaming, and
// typed little-endian read and write routines for fixed-width values and length-prefixed strings.
#pragma once

#include "platform/runtime/StreamValueTypes.h"
#include "platform/runtime/Variants.h"

class TStream;

// -1, 0 or 1. Empty orders before everything, null before every other value; values the runtime
// compares follow its conversions. Values it cannot compare are ordered by kind (numbers, dates and
// booleans before texts, texts before anything else), so that swapping the arguments always negates
// the result. An array is greater than a non-array; two arrays compare by length, then element by
// element.
Integer VarCompare(const Variant& V1, const Variant& V2);
bool VarEquals(const Variant& V1, const Variant& V2);
// VarEquals, except that a boolean against a non-null value compares as text: True equals "True" but
// not 1.
bool VarEqualsExact(const Variant& V1, const Variant& V2);
bool VarIsDate(const Variant& V);
bool VarTypeIsDate(TVarType AVarType);
bool VarIsNumericEx(const Variant& V);
bool VarIsSoftNull(const Variant& V); // null or the empty string

// One variant in the stream format. Writing a multi-dimensional array or a value that has no byte
// form raises EWriteError "Stream write error"; reading an unsupported code raises EReadError
// "Stream read error".
void WriteVariantProc(TStream* AStream, const Variant& AValue);
void ReadVariantProc(TStream* AStream, Variant& AValue);
Variant ReadVariantFunc(TStream* AStream);

// Typed values without a code byte.
bool ReadBooleanFunc(TStream* AStream);
void ReadBooleanProc(TStream* AStream, bool& AValue);
void WriteBooleanProc(TStream* AStream, bool AValue);
SmallInt ReadSmallIntFunc(TStream* AStream);
void ReadSmallIntProc(TStream* AStream, SmallInt& AValue);
void WriteSmallIntProc(TStream* AStream, SmallInt AValue);
Word ReadWordFunc(TStream* AStream);
void ReadWordProc(TStream* AStream, Word& AValue);
void WriteWordProc(TStream* AStream, Word AValue);
Integer ReadIntegerFunc(TStream* AStream);
void ReadIntegerProc(TStream* AStream, Integer& AValue);
void WriteIntegerProc(TStream* AStream, Integer AValue);
void ReadSingleProc(TStream* AStream, Single& AValue);
void WriteSingleProc(TStream* AStream, Single AValue);
Currency ReadCurrencyFunc(TStream* AStream);
void ReadCurrencyProc(TStream* AStream, Currency& AValue);
void WriteCurrencyProc(TStream* AStream, Currency AValue);
TDateTime ReadDateTimeFunc(TStream* AStream);
void ReadDateTimeProc(TStream* AStream, TDateTime& AValue);
void WriteDateTimeProc(TStream* AStream, TDateTime AValue);
Int64 ReadLargeIntFunc(TStream* AStream);
void ReadLargeIntProc(TStream* AStream, Int64& AValue);
void WriteLargeIntProc(TStream* AStream, Int64 AValue);
// 10 bytes: an 80-bit extended-precision float; read back it is rounded to a double.
void ReadFloatProc(TStream* AStream, Double& AValue);
void WriteFloatProc(TStream* AStream, Double AValue);
// A 4-byte byte count, then the bytes.
RawByteString ReadAnsiStringFunc(TStream* AStream);
void ReadAnsiStringProc(TStream* AStream, RawByteString& AValue);
void WriteAnsiStringProc(TStream* AStream, const RawByteString& AValue);
// A 4-byte count of UTF-16 units, then the units.
WideString ReadWideStringFunc(TStream* AStream);
void ReadWideStringProc(TStream* AStream, WideString& AValue);
void WriteWideStringProc(TStream* AStream, const WideString& AValue);
