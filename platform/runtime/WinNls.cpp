/*
 * Answers locale, calendar and date-format queries in the manner of the Windows NLS calls, from
 * small built-in tables instead of the operating system. Each query first resolves its locale
 * through FindLocale, and an unknown one fails. Results leave through PutText or PutNumber, which
 * share the size-query convention, or through a plain DWORD for calendar data. A failure sets the
 * last error and returns 0. The thread locale is the only state changed here, and none of the
 * queries consult it.
 */
#include "platform/runtime/WinNls.h"

#include <algorithm>
#include <cstring>

#include "platform/runtime/DateTime.h"
#include "platform/runtime/SysUtils.h"

namespace {

struct TLocaleRecord {
  LCID Id;
  DWORD CalendarType;
  DWORD FirstDayOfWeek;  // 0 = Monday ... 6 = Sunday
  DWORD FirstWeekOfYear; // 0 the week of 1 January, 1 the first full week, 2 the first with four days
};

// Only calendar facts differ by locale. Separators, date pictures and names below are the same
// English ones for each of these entries.
const TLocaleRecord kLocales[] = {
    {LOCALE_EN_US, CAL_GREGORIAN, 6, 0},
    {LOCALE_DE_DE, CAL_GREGORIAN, 0, 2},
    {LOCALE_TH_TH, CAL_THAI, 0, 0},
    {LOCALE_AR_SA, CAL_HIJRI, 5, 0},
};

const char16_t* const kLongMonths[12] = {u"January",   u"February", u"March",    u"April",
                                         u"May",       u"June",     u"July",     u"August",
                                         u"September", u"October",  u"November", u"December"};
const char16_t* const kShortMonths[12] = {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun",
                                          u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};
const char16_t* const kLongDays[7] = {u"Sunday",   u"Monday", u"Tuesday", u"Wednesday",
                                      u"Thursday", u"Friday", u"Saturday"};
const char16_t* const kShortDays[7] = {u"Sun", u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat"};

// Each thread starts at en-US, and a change made in one thread is not seen by the others.
thread_local LCID ThreadLocale = LOCALE_EN_US;

// The default, neutral and invariant ids are aliases for en-US, so the record's Id may differ from
// the id asked for. Null means the locale is not in the table.
const TLocaleRecord* FindLocale(LCID Locale) {
  if (Locale == LOCALE_USER_DEFAULT || Locale == LOCALE_SYSTEM_DEFAULT || Locale == LOCALE_NEUTRAL ||
      Locale == LOCALE_INVARIANT)
    Locale = LOCALE_EN_US;
  for (const TLocaleRecord& r : kLocales)
    if (r.Id == Locale) return &r;
  return nullptr;
}

// The 0 serves both as a failed character count and as a false BOOL.
int Fail(DWORD Code) {
  SetLastError(Code);
  return 0;
}

// Copies Text and its terminating zero into Data, or reports the size needed when Count is 0.
int PutText(const String& Text, LPWSTR Data, int Count) {
  // Sizes count the terminating zero: "M/d/yyyy" has 8 characters and needs 9. A buffer that is
  // too small is left untouched.
  int need = static_cast<int>(Text.size()) + 1;
  if (Count < 0 || (Count > 0 && !Data)) return Fail(ERROR_INVALID_PARAMETER);
  if (Count == 0) return need;
  if (Count < need) return Fail(ERROR_INSUFFICIENT_BUFFER);
  std::copy(Text.begin(), Text.end(), Data);
  Data[Text.size()] = 0;
  return need;
}

// A number as GetLocaleInfo returns it with LOCALE_RETURN_NUMBER: a DWORD in the place of two characters.
int PutNumber(DWORD Value, LPWSTR Data, int Count) {
  if (Count == 0) return 2;
  if (Count < 2 || !Data)
    return Fail(Count < 0 || !Data ? ERROR_INVALID_PARAMETER : ERROR_INSUFFICIENT_BUFFER);
  // Copied bytewise because a character buffer need not be aligned for a DWORD.
  std::memcpy(Data, &Value, sizeof(Value));
  return 2;
}

// Pads on the left and never truncates: 7 with two digits gives "07", while 123 stays "123".
String PadNumber(Integer Value, Integer Digits) {
  String s = IntToStr(Value);
  while (Length(s) < Digits)
    s.insert(s.begin(), u'0');
  return s;
}

// Expands a date picture by runs of equal letters. Month must be 1 to 12 and WeekDay 0 (Sunday) to
// 6, since both index the name tables unchecked. For 5 March 2007, "dd MMM yy" gives "05 Mar 07".
String FormatPicture(const String& Picture, Word Year, Word Month, Word Day, Word WeekDay) {
  String out;
  std::size_t i = 0, n = Picture.size();
  while (i < n) {
    Char c = Picture[i];
    if (c == u'\'') {
      ++i;
      while (i < n) {
        if (Picture[i] == u'\'') {
          // Inside quotes a doubled quote stands for one literal quote, so the test for it must
          // precede the closing case. Text with no closing quote runs literally to the end of the
          // picture.
          if (i + 1 < n && Picture[i + 1] == u'\'') {
            out += u'\'';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        out += Picture[i++];
      }
      continue;
    }
    std::size_t run = 1;
    while (i + run < n && Picture[i + run] == c)
      ++run;
    switch (c) {
    case u'd':
      out += run == 1   ? IntToStr(Day)
             : run == 2 ? PadNumber(Day, 2)
             : run == 3 ? String(kShortDays[WeekDay])
                        : String(kLongDays[WeekDay]);
      break;
    case u'M':
      out += run == 1   ? IntToStr(Month)
             : run == 2 ? PadNumber(Month, 2)
             : run == 3 ? String(kShortMonths[Month - 1])
                        : String(kLongMonths[Month - 1]);
      break;
    case u'y':
      // One or two letters keep only the last two digits, so 2007 gives "7" or "07"; three or more
      // give "2007".
      out += run == 1 ? IntToStr(Year % 100) : run == 2 ? PadNumber(Year % 100, 2) : PadNumber(Year, 4);
      break;
    case u'g':
      out += u"A.D.";
      break;
    default:
      out.append(run, c);
      break;
    }
    i += run;
  }
  return out;
}

} // namespace

LCID GetUserDefaultLCID() {
  return LOCALE_EN_US;
}

LCID GetSystemDefaultLCID() {
  return LOCALE_EN_US;
}

LCID GetThreadLocale() {
  return ThreadLocale;
}

BOOL SetThreadLocale(LCID Locale) {
  const TLocaleRecord* r = FindLocale(Locale);
  if (!r) return Fail(ERROR_INVALID_PARAMETER);
  // Stores the resolved id, so after setting LOCALE_USER_DEFAULT GetThreadLocale returns
  // LOCALE_EN_US.
  ThreadLocale = r->Id;
  return TRUE;
}

int GetLocaleInfo(LCID Locale, LCTYPE LCType, LPWSTR Data, int Count) {
  const TLocaleRecord* r = FindLocale(Locale);
  if (!r) return Fail(ERROR_INVALID_PARAMETER);
  bool number = (LCType & LOCALE_RETURN_NUMBER) != 0;
  // The modifier bits must go before the switch, which compares whole values.
  LCType &= ~(LOCALE_RETURN_NUMBER | LOCALE_NOUSEROVERRIDE);
  DWORD value = 0;
  bool numeric = true;
  const char16_t* text = nullptr;
  switch (LCType) {
  case LOCALE_ICALENDARTYPE:
    value = r->CalendarType;
    break;
  case LOCALE_IFIRSTDAYOFWEEK:
    value = r->FirstDayOfWeek;
    break;
  case LOCALE_IFIRSTWEEKOFYEAR:
    value = r->FirstWeekOfYear;
    break;
  default:
    numeric = false;
    switch (LCType) {
    case LOCALE_SDATE:
      text = u"/";
      break;
    case LOCALE_STIME:
      text = u":";
      break;
    case LOCALE_SSHORTDATE:
      text = u"M/d/yyyy";
      break;
    case LOCALE_SLONGDATE:
      text = u"dddd, MMMM d, yyyy";
      break;
    case LOCALE_STIMEFORMAT:
      text = u"h:mm:ss tt";
      break;
    case LOCALE_S1159:
      text = u"AM";
      break;
    case LOCALE_S2359:
      text = u"PM";
      break;
    default:
      return Fail(ERROR_INVALID_FLAGS);
    }
  }
  // Text items have no numeric form, so asking for one fails. A numeric item without the flag
  // comes back as decimal text.
  if (number) return numeric ? PutNumber(value, Data, Count) : Fail(ERROR_INVALID_FLAGS);
  return PutText(numeric ? IntToStr(value) : String(text), Data, Count);
}

// Supports one item, the last year of the hundred-year span that two-digit years fall in. With
// 2049, 49 means 2049 and 50 means 1950. The calendar alone decides the value; the locale only has
// to be known.
int GetCalendarInfo(LCID Locale, CALID Calendar, CALTYPE CalType, LPWSTR CalData, int Count, LPDWORD Value) {
  if (!FindLocale(Locale)) return Fail(ERROR_INVALID_PARAMETER);
  DWORD max;
  switch (Calendar) {
  case CAL_JAPAN:
  case CAL_TAIWAN:
    max = 99;
    break;
  case CAL_KOREA:
    max = 4362;
    break;
  case CAL_HIJRI:
    max = 1451;
    break;
  case CAL_THAI:
    max = 2572;
    break;
  case CAL_HEBREW:
    max = 5810;
    break;
  case CAL_GREGORIAN:
  case CAL_GREGORIAN_US:
  case CAL_GREGORIAN_ME_FRENCH:
  case CAL_GREGORIAN_ARABIC:
  case CAL_GREGORIAN_XLIT_ENGLISH:
  case CAL_GREGORIAN_XLIT_FRENCH:
    max = 2049;
    break;
  default:
    return Fail(ERROR_INVALID_PARAMETER);
  }
  // The item is accepted only with CAL_RETURN_NUMBER, so the answer goes to Value and the text
  // buffer is not used.
  if ((CalType & ~(CAL_RETURN_NUMBER | LOCALE_NOUSEROVERRIDE)) != CAL_ITWODIGITYEARMAX ||
      !(CalType & CAL_RETURN_NUMBER))
    return Fail(ERROR_INVALID_FLAGS);
  (void)CalData;
  (void)Count;
  if (!Value) return Fail(ERROR_INVALID_PARAMETER);
  *Value = max;
  return 2;
}

int GetDateFormat(LCID Locale, DWORD Flags, const SYSTEMTIME* Date, LPCWSTR Format, LPWSTR DateStr,
                  int Count) {
  if (!FindLocale(Locale)) return Fail(ERROR_INVALID_PARAMETER);
  DWORD kinds = Flags & (DATE_SHORTDATE | DATE_LONGDATE | DATE_YEARMONTH);
  // A caller's own picture excludes the preset kinds, and kinds & (kinds - 1) is nonzero when more
  // than one preset bit is set. DATE_USE_ALT_CALENDAR is accepted but does not alter the output.
  if ((Flags & ~(kinds | DATE_USE_ALT_CALENDAR | LOCALE_NOUSEROVERRIDE)) != 0 || (Format && kinds != 0) ||
      (kinds & (kinds - 1)) != 0)
    return Fail(ERROR_INVALID_FLAGS);
  Word y, m, d;
  if (Date) {
    TDateTime v;
    // Rejects impossible dates such as 30 February before the month can index a name table.
    if (!TryEncodeDate(Date->wYear, Date->wMonth, Date->wDay, v)) return Fail(ERROR_INVALID_PARAMETER);
    y = Date->wYear;
    m = Date->wMonth;
    d = Date->wDay;
  } else {
    DecodeDate(::Date(), y, m, d);
  }
  TDateTime v = EncodeDate(y, m, d);
  // The weekday is computed from the date, so the caller's wDayOfWeek is ignored. DayOfWeek counts
  // from 1 for Sunday, the name tables from 0.
  Word weekDay = static_cast<Word>(DayOfWeek(v) - 1);
  String picture = Format                    ? String(Format)
                   : kinds == DATE_LONGDATE  ? String(u"dddd, MMMM d, yyyy")
                   : kinds == DATE_YEARMONTH ? String(u"MMMM yyyy")
                                             : String(u"M/d/yyyy");
  return PutText(FormatPicture(picture, y, m, d, weekDay), DateStr, Count);
}
