// Dates and times: TDateTime (Types.h) counts days since 1899-12-30, its fraction is the time of day.
//
// Before that day the whole part counts the days backwards and the fraction still counts the time
// forwards from midnight: -1.25 is 1899-12-29 06:00. Decoding rounds to the nearest millisecond.
// The current time reads the runtime's clock (Clock.h) and is local time.
#pragma once

#include "platform/runtime/Format.h"
#include "platform/runtime/Types.h"

constexpr Integer HoursPerDay = 24;
constexpr Integer MinsPerHour = 60;
constexpr Integer SecsPerMin = 60;
constexpr Integer MSecsPerSec = 1000;
constexpr Integer MinsPerDay = HoursPerDay * MinsPerHour;
constexpr Integer SecsPerDay = MinsPerDay * SecsPerMin;
constexpr Integer SecsPerHour = SecsPerMin * MinsPerHour;
constexpr Integer MSecsPerDay = SecsPerDay * MSecsPerSec;
// Days from 0001-01-01 to 1899-12-30, and from 1899-12-30 to 1970-01-01.
constexpr Integer DateDelta = 693594;
constexpr Integer UnixDateDelta = 25569;

// ---------------------------------------------------------------------------------------------------
// Encoding and decoding. The Encode routines raise EConvertError on a field out of range: year 1 to
// 9999, month 1 to 12, day within the month, hour 0 to 23, minute and second 0 to 59, millisecond 0
// to 999. Decoding a date before 0001-01-01 gives zeros.
bool IsLeapYear(Word Year);
Word DaysInAMonth(Word Year, Word Month); // 0 for a month out of range
bool TryEncodeDate(Word Year, Word Month, Word Day, TDateTime& Date);
bool TryEncodeTime(Word Hour, Word Min, Word Sec, Word MSec, TDateTime& Time);
bool TryEncodeDateTime(Word Year, Word Month, Word Day, Word Hour, Word Min, Word Sec, Word MSec,
                       TDateTime& Value);
TDateTime EncodeDate(Word Year, Word Month, Word Day);
TDateTime EncodeTime(Word Hour, Word Min, Word Sec, Word MSec);
TDateTime EncodeDateTime(Word Year, Word Month, Word Day, Word Hour, Word Min, Word Sec, Word MSec);
void DecodeDate(TDateTime Date, Word& Year, Word& Month, Word& Day);
void DecodeTime(TDateTime Time, Word& Hour, Word& Min, Word& Sec, Word& MSec);
void DecodeDateTime(TDateTime Value, Word& Year, Word& Month, Word& Day, Word& Hour, Word& Min, Word& Sec,
                    Word& MSec);

// ---------------------------------------------------------------------------------------------------
// The current local date and time, from Clock().
TDateTime Now();
TDateTime Date();
TDateTime Time();

// ---------------------------------------------------------------------------------------------------
// Parts and arithmetic
Word DayOfWeek(TDateTime Value);    // 1 = Sunday ... 7 = Saturday
Word DayOfTheWeek(TDateTime Value); // 1 = Monday ... 7 = Sunday
TDateTime DateOf(TDateTime Value);  // midnight of the day
TDateTime TimeOf(TDateTime Value);  // the time of day alone
Word YearOf(TDateTime Value);
Word MonthOf(TDateTime Value);
Word DayOf(TDateTime Value);
Word HourOf(TDateTime Value);
Word MinuteOf(TDateTime Value);
Word SecondOf(TDateTime Value);
Word MilliSecondOf(TDateTime Value);
TDateTime StartOfTheDay(TDateTime Value); // 00:00:00.000
TDateTime EndOfTheDay(TDateTime Value);   // 23:59:59.999

// Counted in whole milliseconds, so that a step never loses a millisecond to rounding and keeps the
// time of day across 1899-12-30.
TDateTime IncMilliSecond(TDateTime Value, Int64 NumberOfMilliSeconds = 1);
TDateTime IncSecond(TDateTime Value, Int64 NumberOfSeconds = 1);
TDateTime IncMinute(TDateTime Value, Int64 NumberOfMinutes = 1);
TDateTime IncHour(TDateTime Value, Int64 NumberOfHours = 1);
TDateTime IncDay(TDateTime Value, Integer NumberOfDays = 1);

// The whole units between two moments, whichever comes first: the span between the two values
// rounded to the millisecond, then truncated.
Int64 MilliSecondsBetween(TDateTime ANow, TDateTime AThen);
Int64 SecondsBetween(TDateTime ANow, TDateTime AThen);
Int64 MinutesBetween(TDateTime ANow, TDateTime AThen);
Int64 HoursBetween(TDateTime ANow, TDateTime AThen);
Integer DaysBetween(TDateTime ANow, TDateTime AThen);

// Equal when they fall on the same millisecond. CompareDateTime gives -1, 0 or 1.
bool SameDateTime(TDateTime A, TDateTime B);
Integer CompareDateTime(TDateTime A, TDateTime B);

// ---------------------------------------------------------------------------------------------------
// Other time scales
// Seconds since 1970-01-01 (truncated). With InputIsUTC false the value is local time.
Int64 DateTimeToUnix(TDateTime Value, bool InputIsUTC = true);
// With ReturnUTC false the result is local time.
TDateTime UnixToDateTime(Int64 Value, bool ReturnUTC = true);
// MS-DOS date (high word) and time (low word, two-second steps); 0 for a year before 1980 or after 2107.
Integer DateTimeToFileDate(TDateTime Value);
// Raises EConvertError for a value that holds no valid date or time.
TDateTime FileDateToDateTime(Integer FileDate);

// ---------------------------------------------------------------------------------------------------
// Text. FormatDateTime's format language:
//   d dd          day without / with a leading zero     ddd dddd   short / long day name
//   ddddd dddddd  the short / long date format          m mm       month (minutes right after h or hh)
//   mmm mmmm      short / long month name               yy yyyy    two / four-digit year
//   h hh          hour   n nn  minute   s ss  second    z zzz      millisecond
//   t tt          the short / long time format          c          short date, then long time unless 00:00
//   am/pm a/p     12-hour clock, with the text in the case written; ampm  with TimeAMString/TimePMString
//   /  :          the date and time separators          "..." '...'  text as it is
// Any other character is copied. An empty format is "c".
String FormatDateTime(const String& Format, TDateTime Value);
String FormatDateTime(const String& Format, TDateTime Value, const TFormatSettings& Settings);
String DateTimeToStr(TDateTime Value); // "c"
String DateTimeToStr(TDateTime Value, const TFormatSettings& Settings);
String DateToStr(TDateTime Value); // ShortDateFormat
String DateToStr(TDateTime Value, const TFormatSettings& Settings);
String TimeToStr(TDateTime Value); // LongTimeFormat
String TimeToStr(TDateTime Value, const TFormatSettings& Settings);

// Parsing. A date is two or three numbers parted by DateSeparator, in the order of ShortDateFormat
// (month-day-year, day-month-year or year-month-day); without a year it is in the current year; a
// year of one or two digits lands in the TwoDigitYearCenturyWindow. A time is hour [: minute [: second
// [DecimalSeparator millisecond]]] parted by TimeSeparator, with an optional AM/PM before or after it.
// Blanks around the parts are skipped. A date and time is a date, then optionally a time; or a time
// alone. The whole text must be read. Failures raise EConvertError "'...' is not a valid date and
// time" (" date", " time").
TDateTime StrToDateTime(const String& S);
TDateTime StrToDateTime(const String& S, const TFormatSettings& Settings);
TDateTime StrToDateTimeDef(const String& S, TDateTime Default);
TDateTime StrToDateTimeDef(const String& S, TDateTime Default, const TFormatSettings& Settings);
bool TryStrToDateTime(const String& S, TDateTime& Value);
bool TryStrToDateTime(const String& S, TDateTime& Value, const TFormatSettings& Settings);
TDateTime StrToDate(const String& S);
TDateTime StrToDate(const String& S, const TFormatSettings& Settings);
TDateTime StrToDateDef(const String& S, TDateTime Default);
TDateTime StrToDateDef(const String& S, TDateTime Default, const TFormatSettings& Settings);
bool TryStrToDate(const String& S, TDateTime& Value);
bool TryStrToDate(const String& S, TDateTime& Value, const TFormatSettings& Settings);
TDateTime StrToTime(const String& S);
TDateTime StrToTime(const String& S, const TFormatSettings& Settings);
TDateTime StrToTimeDef(const String& S, TDateTime Default);
TDateTime StrToTimeDef(const String& S, TDateTime Default, const TFormatSettings& Settings);
bool TryStrToTime(const String& S, TDateTime& Value);
bool TryStrToTime(const String& S, TDateTime& Value, const TFormatSettings& Settings);
