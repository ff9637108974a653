/*
 * Converts day-count date values to and from calendar fields, text, Unix seconds and MS-DOS file
 * dates, and does arithmetic on them. Decoding and stepping first turn a value into a whole day
 * number and milliseconds since midnight, so they work on integers and share one rounding. Results
 * go back through a helper that puts the fraction on the correct side of zero for days before
 * 1899-12-30. Formatting decodes the value once and then walks a format string; parsing moves a
 * cursor over the text and builds its result with the same encoders. Overloads without settings
 * pass the global FormatSettings.
 */
#include "platform/runtime/DateTime.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "platform/runtime/Clock.h"
#include "platform/runtime/SysUtils.h"

namespace {

// A moment as whole days since 0000-12-31 (1 is 0001-01-01) and milliseconds since midnight.
struct TTimeStamp {
  Int64 Date;
  Integer Time;
};

// Far enough for any calendar date, near enough that milliseconds and their differences fit in 64 bits.
constexpr long double kMaxDays = 5e10L;
// The stamp date of 1970-01-01: 693594 + 25569 = 719163.
constexpr Int64 kUnixEpochStamp = static_cast<Int64>(DateDelta) + UnixDateDelta;

// The fraction counts forwards even below zero, so the sign is dropped from the remainder but kept
// in the day count. For -1.25 the total is -108000000 ms, which gives -1 whole day and 21600000
// ms: stamp date 693593 at 06:00.
TTimeStamp DateTimeToTimeStamp(TDateTime Value) {
  // NaN would pass through clamp unchanged and has no defined conversion to an integer, so it
  // counts as day 0. Infinities end at the limits.
  long double days =
      std::isnan(Value) ? 0.0L : std::clamp(static_cast<long double>(Value), -kMaxDays, kMaxDays);
  // The whole value is rounded to the millisecond, half to even, so 23:59:59.9999 is the next day.
  Int64 ms = static_cast<Int64>(std::nearbyint(days * MSecsPerDay));
  Int64 wholeDays = ms / MSecsPerDay;
  return {DateDelta + wholeDays, static_cast<Integer>((ms < 0 ? -ms : ms) % MSecsPerDay)};
}

// Milliseconds since 0000-12-31 on one continuous scale.
Int64 DateTimeToMilliseconds(TDateTime Value) {
  TTimeStamp ts = DateTimeToTimeStamp(Value);
  return ts.Date * MSecsPerDay + ts.Time;
}

// Inverse of the split in DateTimeToTimeStamp; Time is a fraction of a day. Below zero the
// fraction is subtracted, so day -1 at 06:00 becomes -1.25; adding it would give -0.75, which
// reads as 18:00 on the next day.
TDateTime ComposeDateTime(long double Date, long double Time) {
  return static_cast<TDateTime>(Date < 0 ? Date - Time : Date + Time);
}

TDateTime MillisecondsToDateTime(__int128 Ms) {
  __int128 days = Ms / MSecsPerDay;
  __int128 time = Ms % MSecsPerDay;
  return ComposeDateTime(static_cast<long double>(days - DateDelta),
                         static_cast<long double>(time) / static_cast<long double>(MSecsPerDay));
}

// Count steps of Unit milliseconds after Value; 128 bits, so that no count overflows.
TDateTime AddMilliseconds(TDateTime Value, Int64 Count, Int64 Unit) {
  return MillisecondsToDateTime(static_cast<__int128>(DateTimeToMilliseconds(Value)) +
                                static_cast<__int128>(Count) * Unit);
}

// Year, month and day of a stamp date (0001-01-01 on); false and zeros before it.
bool DecodeStampDate(Int64 StampDate, Word& Year, Word& Month, Word& Day) {
  if (StampDate <= 0) {
    Year = Month = Day = 0;
    return false;
  }
  // Years are counted from 1 March, which puts the leap day last and lets one formula cover all
  // month lengths. StampDate is positive here, so z is too and the integer divisions round down.
  Int64 z = StampDate - kUnixEpochStamp + 719468; // days since 0000-03-01
  // A 400-year cycle has 146097 days. For 1970-01-01, z is 719468, which gives era 4 and day
  // 135080 of that cycle.
  Int64 era = z / 146097;
  Int64 doe = z - era * 146097;
  // The corrections take out leap days before dividing by 365. In the example (135080 - 92 + 3 -
  // 0) / 365 gives year 369 of the cycle, and the next line gives day 306 of that year.
  Int64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  Int64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Months run from 0 for March to 11 for February, and 153 is the length of five months from
  // March on. Day 306 gives mp 10, so January.
  Int64 mp = (5 * doy + 2) / 153;
  Int64 m = mp < 10 ? mp + 3 : mp - 9;
  // January and February belong to the next calendar year: 369 + 1600 + 1 = 1970.
  Year = static_cast<Word>(yoe + era * 400 + (m <= 2));
  Month = static_cast<Word>(m);
  Day = static_cast<Word>(doy - (153 * mp + 2) / 5 + 1);
  return true;
}

void DecodeStampTime(Integer Time, Word& Hour, Word& Min, Word& Sec, Word& MSec) {
  Hour = static_cast<Word>(Time / 3600000);
  Min = static_cast<Word>(Time / 60000 % 60);
  Sec = static_cast<Word>(Time / 1000 % 60);
  MSec = static_cast<Word>(Time % 1000);
}

// The calendar fields of one moment. DOW runs from 1 for Sunday to 7 for Saturday, so it can index
// the day name arrays directly.
struct TParts {
  Word Year, Month, Day, Hour, Min, Sec, MSec, DOW;
};

TParts DecodeParts(TDateTime Value) {
  TParts p;
  TTimeStamp ts = DateTimeToTimeStamp(Value);
  // The result is ignored on purpose of the fields alone: before 0001-01-01 the date fields are
  // zero, while the time and DOW are still filled in.
  DecodeStampDate(ts.Date, p.Year, p.Month, p.Day);
  DecodeStampTime(ts.Time, p.Hour, p.Min, p.Sec, p.MSec);
  // Stamp date 0 is a Sunday. The second remainder keeps negative stamp dates in range; 1899-12-30
  // has stamp 693594, remainder 6, so 7 for Saturday.
  p.DOW = static_cast<Word>((ts.Date % 7 + 7) % 7 + 1);
  return p;
}

// Seconds since 1970 (UTC) as local time; false when the system cannot say or the year is out of range.
bool UnixToLocal(Int64 Secs, Integer MSec, TDateTime& Value) {
  std::time_t t = static_cast<std::time_t>(Secs);
  std::tm local{};
  // tm_year counts from 1900. The year check keeps EncodeDate below from raising.
  if (!localtime_r(&t, &local) || local.tm_year < 1 - 1900 || local.tm_year > 9999 - 1900) return false;
  Value = EncodeDate(static_cast<Word>(local.tm_year + 1900), static_cast<Word>(local.tm_mon + 1),
                     static_cast<Word>(local.tm_mday)) +
          EncodeTime(static_cast<Word>(local.tm_hour), static_cast<Word>(local.tm_min),
                     static_cast<Word>(std::min(local.tm_sec, 59)), static_cast<Word>(MSec));
  return true;
}

} // namespace

// ---------------------------------------------------------------------------------------------------
bool IsLeapYear(Word Year) {
  return Year % 4 == 0 && (Year % 100 != 0 || Year % 400 == 0);
}

Word DaysInAMonth(Word Year, Word Month) {
  static const Word kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The 0 for a bad month also makes TryEncodeDate fail, because no day from 1 up fits into it.
  if (Month < 1 || Month > 12) return 0;
  return static_cast<Word>(kDays[Month - 1] + (Month == 2 && IsLeapYear(Year)));
}

bool TryEncodeDate(Word Year, Word Month, Word Day, TDateTime& Date) {
  if (Year < 1 || Year > 9999 || Day < 1 || Day > DaysInAMonth(Year, Month)) return false;
  Integer days = Day;
  for (Word m = 1; m < Month; ++m)
    days += DaysInAMonth(Year, m);
  // Days of the complete years before Year, with the leap days among them. For 1970-01-01: 718685
  // + 492 - 19 + 4 + 1 = 719163, and less DateDelta that is 25569.
  Integer y = Year - 1;
  Date = y * 365 + y / 4 - y / 100 + y / 400 + days - DateDelta;
  return true;
}

bool TryEncodeTime(Word Hour, Word Min, Word Sec, Word MSec, TDateTime& Time) {
  if (Hour >= HoursPerDay || Min >= MinsPerHour || Sec >= SecsPerMin || MSec >= MSecsPerSec) return false;
  // The sum stays an exact integer, at most 86399999, until the single division: 06:00 is 21600000
  // / 86400000 = 0.25.
  Time = (Hour * 3600000 + Min * 60000 + Sec * 1000 + MSec) / static_cast<double>(MSecsPerDay);
  return true;
}

bool TryEncodeDateTime(Word Year, Word Month, Word Day, Word Hour, Word Min, Word Sec, Word MSec,
                       TDateTime& Value) {
  TDateTime date, time;
  if (!TryEncodeDate(Year, Month, Day, date) || !TryEncodeTime(Hour, Min, Sec, MSec, time)) return false;
  // The parts can't simply be added, because a date before 1899-12-30 is negative. Value is
  // written only on success.
  Value = ComposeDateTime(date, time);
  return true;
}

TDateTime EncodeDate(Word Year, Word Month, Word Day) {
  TDateTime d;
  if (!TryEncodeDate(Year, Month, Day, d)) throw EConvertError(u"Invalid argument to date encode");
  return d;
}

TDateTime EncodeTime(Word Hour, Word Min, Word Sec, Word MSec) {
  TDateTime t;
  if (!TryEncodeTime(Hour, Min, Sec, MSec, t)) throw EConvertError(u"Invalid argument to time encode");
  return t;
}

TDateTime EncodeDateTime(Word Year, Word Month, Word Day, Word Hour, Word Min, Word Sec, Word MSec) {
  TDateTime v;
  if (!TryEncodeDateTime(Year, Month, Day, Hour, Min, Sec, MSec, v)) {
    const TFormatSettings& fs = FormatSettings;
    // The message lists the rejected fields in year, month, day order whatever ShortDateFormat
    // says, and without leading zeros.
    String text = Format(u"%d%s%d%s%d %d%s%d%s%d%s%d",
                         {Year, fs.DateSeparator, Month, fs.DateSeparator, Day, Hour, fs.TimeSeparator, Min,
                          fs.TimeSeparator, Sec, fs.DecimalSeparator, MSec});
    throw EConvertError(u"'" + text + u"' is not a valid date and time");
  }
  return v;
}

void DecodeDate(TDateTime Date, Word& Year, Word& Month, Word& Day) {
  DecodeStampDate(DateTimeToTimeStamp(Date).Date, Year, Month, Day);
}

void DecodeTime(TDateTime Time, Word& Hour, Word& Min, Word& Sec, Word& MSec) {
  DecodeStampTime(DateTimeToTimeStamp(Time).Time, Hour, Min, Sec, MSec);
}

void DecodeDateTime(TDateTime Value, Word& Year, Word& Month, Word& Day, Word& Hour, Word& Min, Word& Sec,
                    Word& MSec) {
  TParts p = DecodeParts(Value);
  Year = p.Year, Month = p.Month, Day = p.Day, Hour = p.Hour, Min = p.Min, Sec = p.Sec, MSec = p.MSec;
}

// ---------------------------------------------------------------------------------------------------
TDateTime Now() {
  Int64 us = Clock().UnixMicros();
  // Rounds down rather than towards zero, so the milliseconds stay in 0 to 999 for moments before
  // 1970: -1 microsecond gives second -1 and 999 ms.
  Int64 secs = us / 1000000 - (us % 1000000 < 0);
  Integer ms = static_cast<Integer>((us - secs * 1000000) / 1000);
  TDateTime local;
  if (UnixToLocal(secs, ms, local)) return local;
  // Falls back to UTC when there is no usable local time.
  return IncMilliSecond(UnixDateDelta, secs * 1000 + ms);
}

TDateTime Date() {
  return std::trunc(Now());
}
TDateTime Time() {
  // One reading of the clock serves both terms, so midnight can't fall between them.
  TDateTime now = Now();
  return now - std::trunc(now);
}

// ---------------------------------------------------------------------------------------------------
Word DayOfWeek(TDateTime Value) {
  return DecodeParts(Value).DOW;
}
Word DayOfTheWeek(TDateTime Value) {
  // Shifts the week to start on Monday: Sunday 1 becomes 6 % 7 + 1 = 7, and Monday 2 becomes 7 % 7
  // + 1 = 1.
  return static_cast<Word>((DecodeParts(Value).DOW + 5) % 7 + 1);
}
TDateTime DateOf(TDateTime Value) {
  // Truncation towards zero is right on both sides of 1899-12-30, since the whole part alone names
  // the day: -1.25 gives -1.
  return std::trunc(Value);
}
TDateTime TimeOf(TDateTime Value) {
  // Negative for days before 1899-12-30: -1.25 gives -0.25, which still decodes as 06:00 because
  // the sign of the remainder is dropped.
  return Value - std::trunc(Value);
}
Word YearOf(TDateTime Value) {
  return DecodeParts(Value).Year;
}
Word MonthOf(TDateTime Value) {
  return DecodeParts(Value).Month;
}
Word DayOf(TDateTime Value) {
  return DecodeParts(Value).Day;
}
Word HourOf(TDateTime Value) {
  return DecodeParts(Value).Hour;
}
Word MinuteOf(TDateTime Value) {
  return DecodeParts(Value).Min;
}
Word SecondOf(TDateTime Value) {
  return DecodeParts(Value).Sec;
}
Word MilliSecondOf(TDateTime Value) {
  return DecodeParts(Value).MSec;
}
TDateTime StartOfTheDay(TDateTime Value) {
  return std::trunc(Value);
}
TDateTime EndOfTheDay(TDateTime Value) {
  TTimeStamp ts = DateTimeToTimeStamp(Value);
  // The day is taken from the rounded stamp, then 86399999 ms are put on it in the direction its
  // sign requires.
  return ComposeDateTime(static_cast<long double>(ts.Date - DateDelta),
                         (MSecsPerDay - 1) / static_cast<long double>(MSecsPerDay));
}

TDateTime IncMilliSecond(TDateTime Value, Int64 NumberOfMilliSeconds) {
  return AddMilliseconds(Value, NumberOfMilliSeconds, 1);
}
TDateTime IncSecond(TDateTime Value, Int64 NumberOfSeconds) {
  return AddMilliseconds(Value, NumberOfSeconds, MSecsPerSec);
}
TDateTime IncMinute(TDateTime Value, Int64 NumberOfMinutes) {
  return AddMilliseconds(Value, NumberOfMinutes, 60000);
}
TDateTime IncHour(TDateTime Value, Int64 NumberOfHours) {
  return AddMilliseconds(Value, NumberOfHours, 3600000);
}
TDateTime IncDay(TDateTime Value, Integer NumberOfDays) {
  // Adding days to the double would shift the time when crossing zero: -1.25 plus 2 is 0.75, or
  // 18:00, while this gives 1.25, still 06:00.
  return AddMilliseconds(Value, NumberOfDays, MSecsPerDay);
}

Int64 MilliSecondsBetween(TDateTime ANow, TDateTime AThen) {
  // Each operand is bounded by kMaxDays, so the difference fits in 64 bits. From -1.25 to 0.25 is
  // exactly one day here, not one and a half.
  Int64 d = DateTimeToMilliseconds(ANow) - DateTimeToMilliseconds(AThen);
  return d < 0 ? -d : d;
}
Int64 SecondsBetween(TDateTime ANow, TDateTime AThen) {
  return MilliSecondsBetween(ANow, AThen) / MSecsPerSec;
}
Int64 MinutesBetween(TDateTime ANow, TDateTime AThen) {
  return MilliSecondsBetween(ANow, AThen) / 60000;
}
Int64 HoursBetween(TDateTime ANow, TDateTime AThen) {
  return MilliSecondsBetween(ANow, AThen) / 3600000;
}
Integer DaysBetween(TDateTime ANow, TDateTime AThen) {
  return static_cast<Integer>(MilliSecondsBetween(ANow, AThen) / MSecsPerDay);
}

bool SameDateTime(TDateTime A, TDateTime B) {
  return DateTimeToMilliseconds(A) == DateTimeToMilliseconds(B);
}
Integer CompareDateTime(TDateTime A, TDateTime B) {
  // The doubles themselves can't be compared: -1.75 is 18:00 and -1.25 is 06:00 of the same day,
  // so the smaller number is the later moment.
  Int64 a = DateTimeToMilliseconds(A), b = DateTimeToMilliseconds(B);
  return a < b ? -1 : a > b ? 1 : 0;
}

// ---------------------------------------------------------------------------------------------------
Int64 DateTimeToUnix(TDateTime Value, bool InputIsUTC) {
  if (!InputIsUTC) {
    TParts p = DecodeParts(Value);
    std::tm t{};
    t.tm_year = p.Year - 1900;
    t.tm_mon = p.Month - 1;
    t.tm_mday = p.Day;
    t.tm_hour = p.Hour;
    t.tm_min = p.Min;
    t.tm_sec = p.Sec;
    // Lets mktime work out whether daylight saving time applies to this local time.
    t.tm_isdst = -1;
    std::time_t r = std::mktime(&t);
    // mktime reports failure as -1; the value is then converted below as if it were UTC.
    if (r != static_cast<std::time_t>(-1)) return static_cast<Int64>(r);
  }
  Int64 ms = DateTimeToMilliseconds(Value) - kUnixEpochStamp * MSecsPerDay;
  // Division truncates towards zero, so 1.5 seconds before 1970 gives -1.
  return ms / MSecsPerSec;
}

TDateTime UnixToDateTime(Int64 Value, bool ReturnUTC) {
  TDateTime local;
  // If the system can't give the local time, the UTC value is returned instead.
  if (!ReturnUTC && UnixToLocal(Value, 0, local)) return local;
  return IncSecond(UnixDateDelta, Value);
}

Integer DateTimeToFileDate(TDateTime Value) {
  TParts p = DecodeParts(Value);
  if (p.Year < 1980 || p.Year > 2107) return 0;
  // Hour, minute and half the second take 5, 6 and 5 bits, so an odd second is lost. 03:04:06
  // packs as 6144 + 128 + 3 = 6275.
  UInt64 time = (p.Sec >> 1) | (p.Min << 5) | (p.Hour << 11);
  UInt64 date = p.Day | (p.Month << 5) | ((p.Year - 1980) << 9);
  // From 2044 on the year sets the top bit, so the result is negative; the reader must treat it as
  // a bit pattern, not as an ordered number.
  return static_cast<Integer>(static_cast<Cardinal>(date << 16 | time));
}

TDateTime FileDateToDateTime(Integer FileDate) {
  // Made unsigned so that the shift brings in zeros for years from 2044 on.
  Cardinal v = static_cast<Cardinal>(FileDate);
  Word date = static_cast<Word>(v >> 16), time = static_cast<Word>(v & 0xFFFF);
  // Plain addition is enough because these years start at 1980, where dates are positive. A value
  // of 0 has month 0 and so raises.
  return EncodeDate(static_cast<Word>((date >> 9) + 1980), (date >> 5) & 15, date & 31) +
         EncodeTime(time >> 11, (time >> 5) & 63, static_cast<Word>((time & 31) << 1), 0);
}

// ---------------------------------------------------------------------------------------------------
// FormatDateTime
namespace {

Char UpperAscii(Char C) {
  return C >= u'a' && C <= u'z' ? static_cast<Char>(C - 32) : C;
}

// Whether S holds Word at Index, ignoring case.
bool MatchAt(const String& S, std::size_t Index, std::u16string_view Word) {
  // Word must be given in capitals, as only the characters of S are folded.
  if (Index + Word.size() > S.size()) return false;
  for (std::size_t k = 0; k < Word.size(); ++k)
    if (UpperAscii(S[Index + k]) != Word[k]) return false;
  return true;
}

void AppendNumber(String& Out, Integer Value, Integer Digits) {
  // Digits is a minimum width filled with zeros; longer numbers are written in full.
  String n = Format(u"%.*d", {Digits, Value});
  Out += n;
}

// Writes one decoded moment by walking a format string. The fields are decoded once, so nested
// formats show the same moment. The settings are held by reference and must outlive the object.
class TDateTimeFormatter {
 public:
  TDateTimeFormatter(TDateTime Value, const TFormatSettings& FS) : FS(FS), P(DecodeParts(Value)) {}

  // Nested formats (ddddd, t, c) go one level deep, so that a format naming itself ends.
  void Append(String& Out, const String& Fmt, Integer Level) {
    if (Level >= 2) return;
    Char lastToken = 0;
    std::size_t i = 0;
    const std::size_t n = Fmt.size();
    while (i < n) {
      const std::size_t start = i;
      const Char starter = Fmt[i++];
      Char token = UpperAscii(starter);
      if (token >= u'A' && token <= u'Z') {
        // Only the last letter token counts, so separators and quoted text between don't matter:
        // in hh:mm the mm means minutes. The token becomes N, so a further m is a month again.
        if (token == u'M' && lastToken == u'H') token = u'N';
        lastToken = token;
      }
      // Consumes the rest of a run and returns its length. It compares with the character as
      // written, so a change of case starts a new token.
      auto count = [&]() {
        Integer c = 1;
        for (; i < n && Fmt[i] == starter; ++i)
          ++c;
        return c;
      };
      switch (token) {
      case u'Y': {
        Integer c = count();
        if (c <= 2)
          AppendNumber(Out, P.Year % 100, 2);
        else
          AppendNumber(Out, P.Year, 4);
        break;
      }
      case u'M': {
        Integer c = count();
        if (c <= 2)
          AppendNumber(Out, P.Month, c);
        else if (P.Month >= 1 && P.Month <= 12)
          Out += c == 3 ? FS.ShortMonthNames[P.Month] : FS.LongMonthNames[P.Month];
        break;
      }
      case u'D': {
        Integer c = count();
        if (c <= 2)
          AppendNumber(Out, P.Day, c);
        else if (c == 3)
          Out += FS.ShortDayNames[P.DOW];
        else if (c == 4)
          Out += FS.LongDayNames[P.DOW];
        else
          Append(Out, c == 5 ? FS.ShortDateFormat : FS.LongDateFormat, Level + 1);
        break;
      }
      case u'H': {
        Integer c = std::min(count(), 2);
        Integer h = P.Hour;
        // The look-ahead starts at i, so count() must already have consumed the hour's own
        // letters. Hour 0 shows as 12 and 13 as 1.
        if (TwelveHourClockFollows(Fmt, i)) h = h == 0 ? 12 : h > 12 ? h - 12 : h;
        AppendNumber(Out, h, c);
        break;
      }
      case u'N':
        AppendNumber(Out, P.Min, std::min(count(), 2));
        break;
      case u'S':
        AppendNumber(Out, P.Sec, std::min(count(), 2));
        break;
      case u'Z':
        AppendNumber(Out, P.MSec, std::min(count(), 3));
        break;
      case u'T':
        Append(Out, count() == 1 ? FS.ShortTimeFormat : FS.LongTimeFormat, Level + 1);
        break;
      case u'C':
        count();
        Append(Out, FS.ShortDateFormat, Level + 1);
        // Tests the decoded fields, so a time that rounds to midnight is left out.
        if (P.Hour || P.Min || P.Sec || P.MSec) {
          Out += u' ';
          Append(Out, FS.LongTimeFormat, Level + 1);
        }
        break;
      case u'A':
        if (MatchAt(Fmt, start, u"AM/PM")) {
          // Copies the two letters from the format itself, which keeps their case: the offset 3
          // skips "AM/".
          Out += Fmt.substr(P.Hour >= 12 ? start + 3 : start, 2);
          i = start + 5;
        } else if (MatchAt(Fmt, start, u"A/P")) {
          Out += Fmt[P.Hour >= 12 ? start + 2 : start];
          i = start + 3;
        } else if (MatchAt(Fmt, start, u"AMPM")) {
          Out += P.Hour < 12 ? FS.TimeAMString : FS.TimePMString;
          i = start + 4;
        } else if (MatchAt(Fmt, start, u"AAAA")) {
          Out += FS.LongDayNames[P.DOW];
          i = start + 4;
        } else if (MatchAt(Fmt, start, u"AAA")) {
          Out += FS.ShortDayNames[P.DOW];
          i = start + 3;
        } else {
          Out += starter;
        }
        break;
      case u'/':
        if (FS.DateSeparator) Out += FS.DateSeparator;
        break;
      case u':':
        if (FS.TimeSeparator) Out += FS.TimeSeparator;
        break;
      case u'\'':
      case u'"': {
        // Only the same kind of quote closes the text, so the other kind can stand inside it.
        // Without a closing quote the rest of the format is copied.
        std::size_t close = Fmt.find(starter, i);
        if (close == String::npos) close = n;
        Out.append(Fmt, i, close - i);
        i = std::min(close + 1, n);
        break;
      }
      default:
        Out += starter;
      }
    }
  }

 private:
  // An hour shows on the 12-hour clock when an am/pm marker follows before the next hour.
  static bool TwelveHourClockFollows(const String& Fmt, std::size_t From) {
    bool quoted = false;
    for (std::size_t k = From; k < Fmt.size(); ++k) {
      Char c = UpperAscii(Fmt[k]);
      if (c == u'\'' || c == u'"') {
        quoted = !quoted;
      } else if (c == u'A' && !quoted) {
        // The first unquoted A settles the question, even when it doesn't begin a marker.
        return MatchAt(Fmt, k, u"AM/PM") || MatchAt(Fmt, k, u"A/P") || MatchAt(Fmt, k, u"AMPM");
      } else if (c == u'H') {
        return false;
      }
    }
    return false;
  }

  const TFormatSettings& FS;
  TParts P;
};

} // namespace

String FormatDateTime(const String& Format, TDateTime Value, const TFormatSettings& Settings) {
  String out;
  // A format that comes out empty here stands for c; nested formats are passed to Append directly
  // and may be empty.
  TDateTimeFormatter(Value, Settings).Append(out, Format.empty() ? String(u"c") : Format, 0);
  return out;
}
String FormatDateTime(const String& Format, TDateTime Value) {
  // FormatSettings is looked up at each call, so a change to it shows in the next one.
  return FormatDateTime(Format, Value, FormatSettings);
}
String DateTimeToStr(TDateTime Value, const TFormatSettings& Settings) {
  return FormatDateTime(u"c", Value, Settings);
}
String DateTimeToStr(TDateTime Value) {
  return DateTimeToStr(Value, FormatSettings);
}
String DateToStr(TDateTime Value, const TFormatSettings& Settings) {
  return FormatDateTime(Settings.ShortDateFormat, Value, Settings);
}
String DateToStr(TDateTime Value) {
  return DateToStr(Value, FormatSettings);
}
String TimeToStr(TDateTime Value, const TFormatSettings& Settings) {
  return FormatDateTime(Settings.LongTimeFormat, Value, Settings);
}
String TimeToStr(TDateTime Value) {
  return TimeToStr(Value, FormatSettings);
}

// ---------------------------------------------------------------------------------------------------
// Parsing
namespace {

// A cursor over the text. The scanning methods skip blanks and move past what they match; a failed
// date or time scan may leave the cursor partway, so a new attempt needs to begin from the start.
// Text and settings are held by reference.
class TDateTimeScanner {
 public:
  TDateTimeScanner(const String& S, const TFormatSettings& FS) : S(S), FS(FS) {}

  bool AtEnd() const { return Pos >= S.size(); }
  void Restart() { Pos = 0; }

  bool ScanDate(TDateTime& Date) {
    Word n1 = 0, n2 = 0, n3 = 0;
    Integer l1 = 0, l2 = 0, l3 = 0;
    if (!(ScanNumber(n1, l1) && ScanChar(FS.DateSeparator) && ScanNumber(n2, l2))) return false;
    enum { doMDY, doDMY, doYMD } order = doMDY;
    // The first y, m or d in the short date format decides the order; without any, month-day-year
    // stays.
    for (Char c : FS.ShortDateFormat) {
      c = UpperAscii(c);
      if (c == u'Y' || c == u'M' || c == u'D') {
        order = c == u'Y' ? doYMD : c == u'M' ? doMDY : doDMY;
        break;
      }
    }
    Integer y = 0, m = 0, d = 0;
    if (ScanChar(FS.DateSeparator)) {
      if (!ScanNumber(n3, l3)) return false;
      Integer yearLen = 0;
      if (order == doYMD)
        y = n1, yearLen = l1, m = n2, d = n3;
      else if (order == doDMY)
        y = n3, yearLen = l3, m = n2, d = n1;
      else
        y = n3, yearLen = l3, m = n1, d = n2;
      if (yearLen <= 2) {
        // Picks the century that puts the year in a window starting at base. In 2025 with a window
        // of 50, base is 1975: 80 becomes 1980, while 30 becomes 1930, which is too early, and so
        // 2030.
        Integer base = YearOf(Now()) - FS.TwoDigitYearCenturyWindow;
        y += base / 100 * 100;
        if (FS.TwoDigitYearCenturyWindow > 0 && y < base) y += 100;
      }
    } else {
      y = YearOf(Now());
      // With two numbers, year-month-day order also reads month then day.
      if (order == doDMY)
        d = n1, m = n2;
      else
        m = n1, d = n2;
    }
    // After a full date one more separator is accepted, as in 1.2.2020. with a dot as separator.
    ScanChar(FS.DateSeparator);
    ScanBlanks();
    return TryEncodeDate(static_cast<Word>(y), static_cast<Word>(m), static_cast<Word>(d), Date);
  }

  bool ScanTime(TDateTime& Time) {
    // A marker before the time is tried first; if one is found, none is looked for afterwards, and
    // a second one stays unread.
    Integer baseHour = ScanAmPm();
    if (baseHour >= 0) ScanBlanks();
    Word hour, min = 0, sec = 0, msec = 0;
    Integer len;
    if (!ScanNumber(hour, len)) return false;
    if (ScanChar(FS.TimeSeparator)) {
      if (!ScanNumber(min, len)) return false;
      if (ScanChar(FS.TimeSeparator)) {
        if (!ScanNumber(sec, len)) return false;
        // The digits are a count of milliseconds, not a decimal fraction: 5 means 5 ms.
        if (ScanChar(FS.DecimalSeparator) && !ScanNumber(msec, len)) return false;
      }
    }
    if (baseHour < 0) baseHour = ScanAmPm();
    if (baseHour >= 0) {
      if (hour == 0 || hour > 12) return false;
      // Turns 12 into 0 before adding the half-day: 12 AM is 0, 12 PM is 12 and 1 PM is 13.
      if (hour == 12) hour = 0;
      hour = static_cast<Word>(hour + baseHour);
    }
    ScanBlanks();
    return TryEncodeTime(hour, min, sec, msec, Time);
  }

 private:
  void ScanBlanks() {
    while (Pos < S.size() && S[Pos] == u' ')
      ++Pos;
  }

  // Up to four digits; a number stops growing once it reaches 1000.
  bool ScanNumber(Word& Number, Integer& Length) {
    ScanBlanks();
    std::size_t i = Pos;
    Word n = 0;
    // The limit keeps the result at 9999 or less, well inside a Word. Leading zeros don't use up
    // the limit but do count in Length, so 0030 is not taken for a two-digit year.
    for (; i < S.size() && S[i] >= u'0' && S[i] <= u'9' && n < 1000; ++i)
      n = static_cast<Word>(n * 10 + (S[i] - u'0'));
    if (i == Pos) return false;
    Length = static_cast<Integer>(i - Pos);
    Pos = i;
    Number = n;
    return true;
  }

  bool ScanChar(Char C) {
    ScanBlanks();
    if (Pos < S.size() && S[Pos] == C) {
      ++Pos;
      return true;
    }
    return false;
  }

  bool ScanString(const String& Symbol) {
    // An empty symbol would match everywhere, so unset AM or PM text would turn every time into a
    // twelve-hour one.
    if (Symbol.empty()) return false;
    ScanBlanks();
    if (Pos + Symbol.size() > S.size()) return false;
    for (std::size_t k = 0; k < Symbol.size(); ++k)
      if (UpperAscii(S[Pos + k]) != UpperAscii(Symbol[k])) return false;
    Pos += Symbol.size();
    return true;
  }

  // 0 after AM, 12 after PM, -1 when neither stands here.
  Integer ScanAmPm() {
    // The text from the settings is tried first, then plain English AM and PM whatever the
    // settings hold.
    if (ScanString(FS.TimeAMString) || ScanString(u"AM")) return 0;
    if (ScanString(FS.TimePMString) || ScanString(u"PM")) return 12;
    return -1;
  }

  const String& S;
  const TFormatSettings& FS;
  std::size_t Pos = 0;
};

using TTryParse = bool (*)(const String&, TDateTime&, const TFormatSettings&);

// The function pointer type selects the three-argument overload of the parser passed in. What
// completes the message after "is not a valid".
TDateTime ParseOrRaise(TTryParse Try, const String& S, const TFormatSettings& Settings,
                       const char16_t* What) {
  TDateTime v;
  if (!Try(S, v, Settings)) throw EConvertError(u"'" + S + u"' is not a valid " + What);
  return v;
}

TDateTime ParseOrDefault(TTryParse Try, const String& S, TDateTime Default, const TFormatSettings& Settings) {
  TDateTime v;
  return Try(S, v, Settings) ? v : Default;
}

} // namespace

bool TryStrToDate(const String& S, TDateTime& Value, const TFormatSettings& Settings) {
  TDateTimeScanner sc(S, Settings);
  TDateTime d;
  // Text left over after the date is a failure. Value is assigned only after this check, so the
  // caller's variable keeps its content when parsing fails.
  if (!sc.ScanDate(d) || !sc.AtEnd()) return false;
  Value = d;
  return true;
}

bool TryStrToTime(const String& S, TDateTime& Value, const TFormatSettings& Settings) {
  TDateTimeScanner sc(S, Settings);
  TDateTime t;
  if (!sc.ScanTime(t) || !sc.AtEnd()) return false;
  Value = t;
  return true;
}

bool TryStrToDateTime(const String& S, TDateTime& Value, const TFormatSettings& Settings) {
  TDateTimeScanner sc(S, Settings);
  // The time starts at 0, so a date alone means midnight.
  TDateTime d, t = 0;
  if (sc.ScanDate(d) && (sc.AtEnd() || (sc.ScanTime(t) && sc.AtEnd()))) {
    Value = ComposeDateTime(d, t);
    return true;
  }
  // Text such as 10:30 fails as a date, or leaves something unread, and is then parsed from its
  // beginning as a time alone.
  return TryStrToTime(S, Value, Settings);
}

bool TryStrToDate(const String& S, TDateTime& Value) {
  return TryStrToDate(S, Value, FormatSettings);
}
bool TryStrToTime(const String& S, TDateTime& Value) {
  return TryStrToTime(S, Value, FormatSettings);
}
bool TryStrToDateTime(const String& S, TDateTime& Value) {
  return TryStrToDateTime(S, Value, FormatSettings);
}

TDateTime StrToDate(const String& S, const TFormatSettings& Settings) {
  return ParseOrRaise(TryStrToDate, S, Settings, u"date");
}
TDateTime StrToTime(const String& S, const TFormatSettings& Settings) {
  return ParseOrRaise(TryStrToTime, S, Settings, u"time");
}
TDateTime StrToDateTime(const String& S, const TFormatSettings& Settings) {
  return ParseOrRaise(TryStrToDateTime, S, Settings, u"date and time");
}
TDateTime StrToDate(const String& S) {
  return StrToDate(S, FormatSettings);
}
TDateTime StrToTime(const String& S) {
  return StrToTime(S, FormatSettings);
}
TDateTime StrToDateTime(const String& S) {
  return StrToDateTime(S, FormatSettings);
}

TDateTime StrToDateDef(const String& S, TDateTime Default, const TFormatSettings& Settings) {
  // Default is returned as given, without any range check.
  return ParseOrDefault(TryStrToDate, S, Default, Settings);
}
TDateTime StrToTimeDef(const String& S, TDateTime Default, const TFormatSettings& Settings) {
  return ParseOrDefault(TryStrToTime, S, Default, Settings);
}
TDateTime StrToDateTimeDef(const String& S, TDateTime Default, const TFormatSettings& Settings) {
  return ParseOrDefault(TryStrToDateTime, S, Default, Settings);
}
TDateTime StrToDateDef(const String& S, TDateTime Default) {
  return StrToDateDef(S, Default, FormatSettings);
}
TDateTime StrToTimeDef(const String& S, TDateTime Default) {
  return StrToTimeDef(S, Default, FormatSettings);
}
TDateTime StrToDateTimeDef(const String& S, TDateTime Default) {
  return StrToDateTimeDef(S, Default, FormatSettings);
}
