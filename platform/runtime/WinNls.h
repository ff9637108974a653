// National-language support of the platform layer: locale and calendar information and date
// formatting, with the platform's names, constants and results.
//
// The platform answers for a fixed set of locales. English (United States, 1033) is the full one and
// the default of the user, the system and every thread. The others (German 1031, Thai 1054, Arabic of
// Saudi Arabia 1025) differ from it only in their calendar type and their week rules (first day of the
// week, first week of the year); every other item, and every text GetDateFormat makes, is English
// (United States) and Gregorian.
//
// Strings are UTF-16; the names without suffix are the W forms.
#pragma once

#include "platform/runtime/WinCommon.h"

#include <cstdint>

#include "platform/runtime/LastError.h"
#include "platform/runtime/Types.h"

// ---------------------------------------------------------------------------------------------------
// Scalar types (identical redeclarations elsewhere are allowed)
using WORD = std::uint16_t;
using BOOL = int;
using WCHAR = char16_t;
using LPWSTR = char16_t*;
using LPCWSTR = const char16_t*;
using LPDWORD = DWORD*;
using LCID = DWORD;
using LCTYPE = DWORD;
using CALID = DWORD;
using CALTYPE = DWORD;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif


#ifndef KX_ERROR_INVALID_FLAGS_DEFINED
#define KX_ERROR_INVALID_FLAGS_DEFINED
constexpr DWORD ERROR_INVALID_FLAGS = 1004;
#endif

// ---------------------------------------------------------------------------------------------------
// Locales
constexpr LCID LOCALE_NEUTRAL = 0x0000;
constexpr LCID LOCALE_INVARIANT = 0x007F;
constexpr LCID LOCALE_USER_DEFAULT = 0x0400;
constexpr LCID LOCALE_SYSTEM_DEFAULT = 0x0800;
constexpr LCID LOCALE_EN_US = 1033;
constexpr LCID LOCALE_DE_DE = 1031;
constexpr LCID LOCALE_TH_TH = 1054;
constexpr LCID LOCALE_AR_SA = 1025;

// Locale items (LCTYPE)
constexpr LCTYPE LOCALE_NOUSEROVERRIDE = 0x80000000;
constexpr LCTYPE LOCALE_RETURN_NUMBER = 0x20000000;
constexpr LCTYPE LOCALE_SDATE = 0x0000001D;
constexpr LCTYPE LOCALE_STIME = 0x0000001E;
constexpr LCTYPE LOCALE_SSHORTDATE = 0x0000001F;
constexpr LCTYPE LOCALE_SLONGDATE = 0x00000020;
constexpr LCTYPE LOCALE_S1159 = 0x00000028;
constexpr LCTYPE LOCALE_S2359 = 0x00000029;
constexpr LCTYPE LOCALE_STIMEFORMAT = 0x00001003;
constexpr LCTYPE LOCALE_ICALENDARTYPE = 0x00001009;
constexpr LCTYPE LOCALE_IFIRSTDAYOFWEEK = 0x0000100C;
constexpr LCTYPE LOCALE_IFIRSTWEEKOFYEAR = 0x0000100D;

// Calendar identifiers (CALID)
constexpr CALID CAL_GREGORIAN = 1;
constexpr CALID CAL_GREGORIAN_US = 2;
constexpr CALID CAL_JAPAN = 3;
constexpr CALID CAL_TAIWAN = 4;
constexpr CALID CAL_KOREA = 5;
constexpr CALID CAL_HIJRI = 6;
constexpr CALID CAL_THAI = 7;
constexpr CALID CAL_HEBREW = 8;
constexpr CALID CAL_GREGORIAN_ME_FRENCH = 9;
constexpr CALID CAL_GREGORIAN_ARABIC = 10;
constexpr CALID CAL_GREGORIAN_XLIT_ENGLISH = 11;
constexpr CALID CAL_GREGORIAN_XLIT_FRENCH = 12;

// Calendar items (CALTYPE)
constexpr CALTYPE CAL_RETURN_NUMBER = 0x20000000;
constexpr CALTYPE CAL_ITWODIGITYEARMAX = 0x00000030;

// GetDateFormat flags
constexpr DWORD DATE_SHORTDATE = 0x00000001;
constexpr DWORD DATE_LONGDATE = 0x00000002;
constexpr DWORD DATE_USE_ALT_CALENDAR = 0x00000004;
constexpr DWORD DATE_YEARMONTH = 0x00000008;

// ---------------------------------------------------------------------------------------------------
// The default locales, and the calling thread's locale (English (United States) until it is set).
// LOCALE_USER_DEFAULT and LOCALE_SYSTEM_DEFAULT stand for the user's locale wherever a locale is
// taken. SetThreadLocale fails with ERROR_INVALID_PARAMETER for a locale the platform does not know.
LCID GetUserDefaultLCID();
LCID GetSystemDefaultLCID();
LCID GetThreadLocale();
BOOL SetThreadLocale(LCID Locale);

// The text of a locale item, with its terminating zero, into Data (at most Count characters); the
// result is the number of characters written, or with Count 0 the number needed. With
// LOCALE_RETURN_NUMBER a numeric item is written as a DWORD into Data (Count at least 2) and the
// result is 2. Failures give 0: ERROR_INVALID_PARAMETER (unknown locale, no buffer),
// ERROR_INVALID_FLAGS (unknown item, or a number asked of a text item), ERROR_INSUFFICIENT_BUFFER.
int GetLocaleInfo(LCID Locale, LCTYPE LCType, LPWSTR Data, int Count);

// A calendar item. Only CAL_ITWODIGITYEARMAX is known, and only as a number (with CAL_RETURN_NUMBER,
// into Value; the result is 2): the year that ends the 100-year window of two-digit years, 2049 for
// the Gregorian calendars, 99 for the Japanese and Taiwan calendars, 4362 (Korean), 1451 (Hijri),
// 2572 (Thai) and 5810 (Hebrew). Failures as GetLocaleInfo's.
int GetCalendarInfo(LCID Locale, CALID Calendar, CALTYPE CalType, LPWSTR CalData, int Count, LPDWORD Value);

// Formats a date (the current local date when Date is null) with a picture, or without one as the
// locale's short date (the default), long date (DATE_LONGDATE) or year and month (DATE_YEARMONTH).
// Pictures: d dd (day), ddd dddd (short / long day name), M MM (month), MMM MMMM (short / long month
// name), y (year without century, no leading zero), yy (two digits), yyy and longer (four digits),
// g gg (the era, "A.D."), text in '...' ('' for one quote); anything else is copied. Longer runs of d
// and M count as dddd and MMMM. Results and failures as GetLocaleInfo's; a picture with a format flag
// is ERROR_INVALID_FLAGS, an invalid date ERROR_INVALID_PARAMETER.
int GetDateFormat(LCID Locale, DWORD Flags, const SYSTEMTIME* Date, LPCWSTR Format, LPWSTR DateStr,
                  int Count);

inline int GetLocaleInfoW(LCID Locale, LCTYPE LCType, LPWSTR Data, int Count) {
  return GetLocaleInfo(Locale, LCType, Data, Count);
}
inline int GetCalendarInfoW(LCID Locale, CALID Calendar, CALTYPE CalType, LPWSTR CalData, int Count,
                            LPDWORD Value) {
  return GetCalendarInfo(Locale, Calendar, CalType, CalData, Count, Value);
}
inline int GetDateFormatW(LCID Locale, DWORD Flags, const SYSTEMTIME* Date, LPCWSTR Format, LPWSTR DateStr,
                          int Count) {
  return GetDateFormat(Locale, Flags, Date, Format, DateStr, Count);
}
