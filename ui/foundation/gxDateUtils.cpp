/*
 * Supplies date text, week arithmetic and the smart-input mask on top of the Windows locale calls
 * and the runtime's FormatSettings. Formatting and month names choose between two sources, the
 * platform or the runtime's own names, and an installed callback helps decide which one serves.
 * The week functions build on one another: a weekday becomes an offset from the start of the week,
 * the offset gives the week's first date, and that date gives the week number. The process-wide
 * start of the week can replace the locale's, and the keyword array is shared state that the mask
 * function refills.
 */
#include "ui/foundation/gxDateUtils.h"

#include <cmath>

#include "platform/runtime/DateTime.h"
#include "platform/runtime/SysUtils.h"
#include "platform/runtime/WinNls.h"
#include "ui/foundation/gxCalendarTables.h"
#include "ui/foundation/kxCore.h"

namespace {

// The thread locale's item without its terminating zero; ADefault when the platform gives nothing.
String LocaleInfo(LCTYPE AItem, const String& ADefault = String()) {
  // Asks twice: with a zero buffer length the platform answers the size it needs, terminating zero
  // included, and the second call fills a buffer of that size.
  LCID locale = GetThreadLocale();
  int size = GetLocaleInfoW(locale, AItem, nullptr, 0);
  if (size <= 0) return ADefault;
  String text(static_cast<std::size_t>(size), u'\0');
  size = GetLocaleInfoW(locale, AItem, text.data(), size);
  if (size <= 0) return ADefault;
  text.resize(static_cast<std::size_t>(size - 1));
  return text;
}

Char FirstChar(const String& S) {
  return S.empty() ? Char(0) : S[0];
}

TgxFormatControllerStateProc FFormatControllerStateProc = nullptr;

// Both answers start as false, so until a callback is installed the callers take the platform's
// route.
void GetFormatControllerState(bool& ALocalIsGregorianCalendar, bool& AUseVelmarDateTimeFormats) {
  ALocalIsGregorianCalendar = false;
  AUseVelmarDateTimeFormats = false;
  if (FFormatControllerStateProc)
    FFormatControllerStateProc(ALocalIsGregorianCalendar, AUseVelmarDateTimeFormats);
}

// The runtime's name array counts from 1; a month outside 1 to 12 gives an empty string instead of
// an index out of range.
String LongMonthName(Integer AMonth) {
  return AMonth >= 1 && AMonth <= 12 ? FormatSettings.LongMonthNames[AMonth] : String();
}

// Keeps the last two digits, so 2024 gives 24 and 2005 gives 05.
String TwoDigits(Integer AValue) {
  String s = IntToStr(AValue % 100);
  return Length(s) < 2 ? u"0" + s : s;
}

String FourDigits(Integer AValue) {
  String s = IntToStr(AValue % 10000);
  while (Length(s) < 4)
    s.insert(s.begin(), u'0');
  return s;
}

// The letter e is not among the keys although gxDateToStrByFormat handles it, so a scan for the
// next key runs over it.
bool IsFormatKey(Char C) {
  C = static_cast<Char>(C >= u'A' && C <= u'Z' ? C + 32 : C);
  return C == u'"' || C == u'\'' || C == u'd' || C == u'm' || C == u'y';
}

Char Lower(Char C) {
  return static_cast<Char>(C >= u'A' && C <= u'Z' ? C + 32 : C);
}

// The resource strings of the smart-input keywords, in the order of sgxDateEditSmartInput.
const PResStringRec kSmartInputStrings[kxSmartInputKeywordCount] = {
    &gxSDateToday,   &gxSDateYesterday, &gxSDateTomorrow, &gxSDateSunday, &gxSDateMonday,
    &gxSDateTuesday, &gxSDateWednesday, &gxSDateThursday, &gxSDateFriday, &gxSDateSaturday,
    &gxSDateFirst,   &gxSDateSecond,    &gxSDateThird,    &gxSDateFourth, &gxSDateFifth,
    &gxSDateSixth,   &gxSDateSeventh,   &gxSDateBOM,      &gxSDateEOM,    &gxSDateNow};

// Puts a keyword into a mask: runs of other characters in apostrophes, an apostrophe as \'.
String QuoteMaskText(const String& AText) {
  // A run is flushed before each apostrophe and once more at the end: o'clock becomes
  // 'o'\''clock'.
  String result, run;
  for (Char c : AText) {
    if (c == u'\'') {
      if (!run.empty()) result += u"'" + run + u"'";
      run.clear();
      result += u"\\'";
    } else {
      run += c;
    }
  }
  if (!run.empty()) result += u"'" + run + u"'";
  return result;
}

} // namespace

const Byte kxDayConvertTableSystem[7] = {1, 2, 3, 4, 5, 6, 0};
const Byte kxDayConvertTableVCL[7] = {0, 1, 2, 3, 4, 5, 6};

// Read from the locale once at program start; kxGetStartOfWeek ignores this value until
// FAssignedStartOfWeek is set.
TDay FStartOfWeek = kxGetLocalStartOfWeek();
bool FAssignedStartOfWeek = false;

String sgxDateEditSmartInput[kxSmartInputKeywordCount];

// ---------------------------------------------------------------------------------------------------
// Locale readers

Char gxGetLocalDateSeparator() {
  // Takes just the first character, so a locale separator of several characters is shortened to
  // one.
  return FirstChar(LocaleInfo(LOCALE_SDATE));
}

Char gxGetLocalTimeSeparator() {
  return FirstChar(LocaleInfo(LOCALE_STIME));
}

String gxGetLocalShortDateFormat() {
  return LocaleInfo(LOCALE_SSHORTDATE);
}

String gxGetLocalLongDateFormat() {
  return LocaleInfo(LOCALE_SLONGDATE);
}

String gxGetLocalLongTimeFormat() {
  return LocaleInfo(LOCALE_STIMEFORMAT);
}

String gxGetLocalTimeAMString() {
  return LocaleInfo(LOCALE_S1159);
}

String gxGetLocalTimePMString() {
  return LocaleInfo(LOCALE_S2359);
}

void gxGetLocalFormatSettings(TFormatSettings& AFormatSettings) {
  AFormatSettings.DateSeparator = gxGetLocalDateSeparator();
  AFormatSettings.ShortDateFormat = gxGetLocalShortDateFormat();
  AFormatSettings.LongDateFormat = gxGetLocalLongDateFormat();
  AFormatSettings.TimeSeparator = gxGetLocalTimeSeparator();
  AFormatSettings.LongTimeFormat = gxGetLocalLongTimeFormat();
  AFormatSettings.TimeAMString = gxGetLocalTimeAMString();
  AFormatSettings.TimePMString = gxGetLocalTimePMString();
  AFormatSettings.ListSeparator = FormatSettings.ListSeparator;
}

void gxSetFormatControllerStateProc(TgxFormatControllerStateProc AProc) {
  FFormatControllerStateProc = AProc;
}

// ---------------------------------------------------------------------------------------------------
// Formatting

DWORD gxGetDateFormat(TDateTime ADate, String& AText, DWORD AFlags, const String& AFormat) {
  // The low byte is kept free for the success mark; the platform call below still receives the
  // flags whole.
  DWORD result = AFlags & ~DWORD(0xFF);
  bool localIsGregorian, useRuntimeFormats;
  GetFormatControllerState(localIsGregorian, useRuntimeFormats);
  if (localIsGregorian && useRuntimeFormats) {
    // The format's own texts stand between its parts.
    AText = gxDateToStrByFormat(ADate, AFormat.empty() ? FormatSettings.LongDateFormat : AFormat, Char(0));
    return result | 1;
  }
  SYSTEMTIME st{};
  Word dayOfWeek = DayOfWeek(ADate);
  DecodeDateTime(ADate, st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, st.wMilliseconds);
  // The runtime counts Sunday as 1, SYSTEMTIME counts it as 0.
  st.wDayOfWeek = static_cast<WORD>(dayOfWeek - 1);
  WCHAR buffer[256];
  int size = GetDateFormatW(GetThreadLocale(), AFlags, &st, AFormat.empty() ? nullptr : AFormat.c_str(),
                            buffer, 256);
  // The platform answers 0 on failure, which includes a text that does not fit in the 256
  // characters with its terminating zero.
  if (size <= 0) {
    AText.clear();
    return result;
  }
  AText.assign(buffer, static_cast<std::size_t>(size - 1));
  return result | 1;
}

// Moves to day 1 of the month in the table's calendar and formats that day with MMMM. The
// runtime's name serves for a Gregorian table under runtime formats, and also as the fallback when
// the platform call fails.
String gxGetLocalMonthName(TDateTime ADate, const TgxCustomCalendarTable* ACalendar) {
  TgxDateTime date = ACalendar->FromDateTime(ADate);
  date.Day = 1;
  bool localIsGregorian, useRuntimeFormats;
  GetFormatControllerState(localIsGregorian, useRuntimeFormats);
  if (!(gxIsGregorianCalendar(ACalendar) && useRuntimeFormats)) {
    String name;
    if (gxGetDateFormat(ACalendar->ToDateTime(date), name, 0, u"MMMM") & 0xFF) return name;
  }
  return LongMonthName(static_cast<Integer>(date.Month));
}

String gxGetLocalMonthName(Integer AYear, Integer AMonth, const TgxCustomCalendarTable* ACalendar) {
  bool localIsGregorian, useRuntimeFormats;
  GetFormatControllerState(localIsGregorian, useRuntimeFormats);
  if (gxIsGregorianCalendar(ACalendar) && useRuntimeFormats) return LongMonthName(AMonth);
  // The month is checked before ToDateTime gets it; the Gregorian shortcut above has its own range
  // check in LongMonthName.
  if (!ACalendar->IsValidMonth(AYear, AMonth)) return String();
  return gxGetLocalMonthName(
      ACalendar->ToDateTime(static_cast<Cardinal>(AYear), static_cast<Cardinal>(AMonth), 1), ACalendar);
}

// Text between parts waits in literal until the next part arrives, and then either it or the
// separator is written. For 5 March 2024, dd.mm.yyyy gives 05.03.2024 with #0 and 05/03/2024 with
// a slash. Unquoted text before the first key is skipped, and text after the last part is not
// written.
String gxDateToStrByFormat(TDateTime ADate, const String& AFormat, Char ADateSeparator) {
  Word year, month, day;
  DecodeDate(ADate, year, month, day);
  Integer dayOfWeek = DayOfWeek(ADate);
  String result, literal;
  auto addPart = [&](const String& APart) {
    if (!result.empty() || !literal.empty())
      result += ADateSeparator != 0 ? String(1, ADateSeparator) : literal;
    result += APart;
    literal.clear();
  };
  std::size_t i = 0, n = AFormat.size();
  while (i < n && !IsFormatKey(AFormat[i]))
    ++i;
  while (i < n) {
    Char c = Lower(AFormat[i]);
    if (c == u'"' || c == u'\'') {
      // The text ends at the same kind of quote that opened it, so the other kind can stand
      // inside; without a closing quote it runs to the end of the format.
      Char quote = AFormat[i++];
      while (i < n && AFormat[i] != quote)
        literal += AFormat[i++];
      if (i < n) ++i;
    } else if (c == u'd' || c == u'm' || c == u'y') {
      std::size_t run = 0;
      while (i < n && Lower(AFormat[i]) == c) {
        ++run;
        ++i;
      }
      if (c == u'd')
        addPart(run == 4   ? FormatSettings.LongDayNames[dayOfWeek]
                : run == 3 ? FormatSettings.ShortDayNames[dayOfWeek]
                : run == 2 ? TwoDigits(day)
                           : IntToStr(day));
      else if (c == u'm')
        addPart(run == 4 ? FormatSettings.LongMonthNames[month] : TwoDigits(month));
      else
        addPart(run == 4 ? FourDigits(year) : TwoDigits(year));
    } else if (c == u'e') {
      // An e drops itself, what follows it up to the next key, and the text still waiting from
      // before it.
      ++i;
      while (i < n && !IsFormatKey(AFormat[i]))
        ++i;
      literal.clear();
    } else {
      literal += AFormat[i++];
    }
  }
  return result;
}

// ---------------------------------------------------------------------------------------------------
// Weeks

TDateTime kxDateOf(TDateTime ADate) {
  // Cuts toward zero, so -1.25 belongs to day -1, not -2.
  return ADate == -700000.0 ? ADate : std::trunc(ADate);
}

// ADay must be 0 to 6, as the table is indexed without a check; kxGetLocalStartOfWeek brings its
// value into that range first.
TDay kxDayOfWeekFromSystem(Integer ADay) {
  return static_cast<TDay>(kxDayConvertTableSystem[ADay]);
}

TDay kxDayOfWeekFromVCL(Integer ADay) {
  return static_cast<TDay>(kxDayConvertTableVCL[ADay - 1]);
}

TDay kxDayOfWeek(TDateTime ADate) {
  return kxDayOfWeekFromVCL(DayOfWeek(ADate));
}

Integer kxDayOfWeekOffset(TDay AStart, TDateTime ADate) {
  // The remainder can be negative in C++, hence the added 7: a Sunday in a week that starts on
  // Monday gives (0 - 1) % 7 = -1, then 6.
  return ((kxDayOfWeek(ADate) - AStart) % 7 + 7) % 7;
}

Integer kxDayOfWeekOffset(TDateTime ADate) {
  return kxDayOfWeekOffset(kxGetStartOfWeek(), ADate);
}

TDateTime kxGetStartDateOfWeek(TDateTime ADate) {
  return kxDateOf(ADate) - kxDayOfWeekOffset(ADate);
}

TDay kxGetStartOfWeek() {
  return FAssignedStartOfWeek ? FStartOfWeek : kxGetLocalStartOfWeek();
}

TDay kxGetLocalStartOfWeek() {
  // A missing, unreadable or out-of-range item counts as 0, which the table turns into Monday.
  Integer day = StrToIntDef(LocaleInfo(LOCALE_IFIRSTDAYOFWEEK, u"0"), 0);
  return kxDayOfWeekFromSystem(day >= 0 && day <= 6 ? day : 0);
}

TgxFirstWeekOfYear kxGetLocalFirstWeekOfYear() {
  Char c = FirstChar(LocaleInfo(LOCALE_IFIRSTWEEKOFYEAR, u"0"));
  Integer rule = c >= u'0' && c <= u'2' ? c - u'0' : 0;
  // The locale counts its rules from 0 and the enumeration from 1, because its 0 means the
  // locale's rule: 2 becomes fwyFirstFourDays.
  return static_cast<TgxFirstWeekOfYear>(rule + 1);
}

Integer kxGetWeekNumber(TDateTime ADate, TDay, TgxFirstWeekOfYear AFirstWeekOfYear) {
  constexpr TDateTime kNone = -699999;
  if (AFirstWeekOfYear == fwySystem) AFirstWeekOfYear = kxGetLocalFirstWeekOfYear();
  auto firstWeekDate = [AFirstWeekOfYear](Integer AYear) -> TDateTime {
    TDateTime jan1;
    if (AYear < 1 || AYear > 9999 || !TryEncodeDate(static_cast<Word>(AYear), 1, 1, jan1)) return kNone;
    switch (AFirstWeekOfYear) {
    case fwyFirstFourDays:
      // The week that holds 4 January has at least four days in the year, and the one that holds 7
      // January starts no earlier than 1 January.
      return kxGetStartDateOfWeek(jan1 + 3);
    case fwyFirstFullWeek:
      return kxGetStartDateOfWeek(jan1 + 6);
    default:
      return kxGetStartDateOfWeek(jan1);
    }
  };
  Word year, month, day;
  DecodeDate(ADate, year, month, day);
  Int64 date = Trunc(ADate);
  if (month == 12) {
    // Late December can belong to the next year's first week: with Monday weeks and
    // fwyFirstFourDays, week 1 of 2025 starts on 30 December 2024, so that day gives 1. After year
    // 9999 there is no such date and the test is passed over.
    TDateTime next = firstWeekDate(year + 1);
    if (next != kNone && static_cast<TDateTime>(date) >= next) return 1;
  }
  TDateTime start = firstWeekDate(year);
  // Days before the first week count on from the previous year: under the same rule 1 January 2023
  // lies 363 days after 3 January 2022, and 363 / 7 + 1 gives week 52.
  if (month == 1 && static_cast<TDateTime>(date) < start) start = firstWeekDate(year - 1);
  return static_cast<Integer>((date - Trunc(start)) / 7 + 1);
}

// ---------------------------------------------------------------------------------------------------
// Smart input

void AddDateRegExprMaskSmartInput(String& AMask, bool ACanEnterTime) {
  for (Integer i = 0; i < kxSmartInputKeywordCount; ++i)
    sgxDateEditSmartInput[i] = gxGetResourceString(kSmartInputStrings[i]);
  // The keyword for now is the last in the array, so a count shorter by one leaves it out.
  Integer count = ACanEnterTime ? kxSmartInputKeywordCount : kxSmartInputKeywordCount - 1;
  String keywords;
  for (Integer i = 0; i < count; ++i) {
    if (i > 0) keywords += u'|';
    keywords += QuoteMaskText(sgxDateEditSmartInput[i]);
  }
  // The sign and digits follow the second group, so they apply to keywords and not to the old
  // mask. The mask is wrapped in place; a second call on the same string would wrap it again.
  AMask = u"(" + AMask + u")|(" + keywords + u")((\\+|-)\\d(\\d(\\d\\d?)?)?)?";
}
