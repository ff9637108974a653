/*
 * Checks moments stored as a day count from 1899-12-30 with the time of day as the fraction:
 * encoding, arithmetic, Unix and MS-DOS conversion, formatting and parsing. Most expected values
 * are written as calendar fields and compared through ExpectParts, which decodes the value first,
 * so binary noise far below a millisecond does not matter. Tests that need the current moment run
 * on the DateTimeClock fixture with its fixed clock and zone. Text tests build their own format
 * settings and pass them in.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>

#include "platform/runtime/DateTime.h"
#include "platform/runtime/FakeClock.h"
#include "platform/runtime/SysUtils.h"
#include "tests/support/TestSupport.h"

namespace {

constexpr Int64 kMicrosPerSec = 1000000;

// A fake clock standing at the given UTC moment, in a zone two hours east of UTC.
class DateTimeClock : public ::testing::Test {
 protected:
  void SetUp() override {
    FClock.SetUnixMicros(Int64(1709647629) * kMicrosPerSec + 42000); // 2024-03-05 14:07:09.042 UTC
    SetClock(&FClock);
  }
  // Runs while the members are still alive, so the pointer to FClock is withdrawn before the clock
  // is destroyed.
  void TearDown() override { SetClock(nullptr); }
  // POSIX zone strings count westwards, so -2 means two hours ahead of UTC: 14:07 UTC is 16:07
  // local time.
  kxtest::TTimeZoneGuard FZone{"XST-2"};
  TFakeClock FClock;
};

// Year down to millisecond in the order DecodeDateTime fills them, so {2024, 3, 5, 14, 7, 9, 42}
// is 2024-03-05 14:07:09.042. Words hold no negative values, and all zeros stand for a moment that
// has no date.
struct TParts {
  Word Y, M, D, H, N, S, Z;
};

TParts Decode(TDateTime V) {
  TParts p;
  DecodeDateTime(V, p.Y, p.M, p.D, p.H, p.N, p.S, p.Z);
  return p;
}

// Uses EXPECT for each field, so one failing run shows every field that differs.
void ExpectParts(TDateTime V, const TParts& E) {
  TParts p = Decode(V);
  EXPECT_EQ(p.Y, E.Y);
  EXPECT_EQ(p.M, E.M);
  EXPECT_EQ(p.D, E.D);
  EXPECT_EQ(p.H, E.H);
  EXPECT_EQ(p.N, E.N);
  EXPECT_EQ(p.S, E.S);
  EXPECT_EQ(p.Z, E.Z);
}

// The client's fixed server format.
TFormatSettings ServerSettings() {
  TFormatSettings fs = TFormatSettings::Create();
  // The separators have to agree with the ones written in the formats below, because parsing looks
  // for the separator from the settings: 3-5-2024 is refused where the separator is a slash.
  fs.DateSeparator = u'-';
  fs.TimeSeparator = u':';
  fs.ShortDateFormat = u"mm-dd-yyyy";
  fs.LongDateFormat = u"mm-dd-yyyy";
  fs.ShortTimeFormat = u"hh:nn:ss.zzz";
  fs.LongTimeFormat = u"hh:nn:ss.zzz";
  return fs;
}

// The time is 50829042 ms, about 0.5883 of a day. The divisor is a floating-point number because
// an integer division would give 0 and lose the time.
const TDateTime kSample =
    45356 + (14 * 3600000 + 7 * 60000 + 9 * 1000 + 42) / 86400000.0; // 2024-03-05 14:07:09.042

} // namespace

TEST(DateTimeEncode, DatesAndTheirSerialNumbers) {
  struct Case {
    Word Y, M, D;
    TDateTime Serial;
  };
  // Serials: days from 1899-12-30, as Python's date arithmetic gives them.
  const Case kCases[] = {
      {1899, 12, 30, 0},    {1899, 12, 29, -1},  {1900, 1, 1, 2},         {1970, 1, 1, UnixDateDelta},
      {2000, 2, 29, 36585}, {2024, 3, 5, 45356}, {9999, 12, 31, 2958465}, {1, 1, 1, -693593},
  };
  // Each row is checked in both directions. Day 0 is 1899-12-30, so 1900-01-01 is 2 and earlier
  // dates are negative.
  for (const auto& c : kCases) {
    EXPECT_EQ(EncodeDate(c.Y, c.M, c.D), c.Serial);
    Word y, m, d;
    DecodeDate(c.Serial, y, m, d);
    EXPECT_EQ(y, c.Y);
    EXPECT_EQ(m, c.M);
    EXPECT_EQ(d, c.D);
  }
  EXPECT_EQ(EncodeTime(6, 0, 0, 0), 0.25);
  EXPECT_EQ(EncodeDateTime(2024, 3, 5, 14, 7, 9, 42), kSample);
  // Before 1899-12-30 the fraction still counts forwards from midnight.
  EXPECT_EQ(EncodeDateTime(1899, 12, 29, 6, 0, 0, 0), -1.25);
  // The whole part names the day and the size of the fraction names the time, so -1.25 is day -1
  // at 06:00, not 06:00 before day -1. It follows that -0.25 and 0.25 are the same moment, 06:00
  // on day 0.
  ExpectParts(-1.25, {1899, 12, 29, 6, 0, 0, 0});
  ExpectParts(-0.25, {1899, 12, 30, 6, 0, 0, 0});
  // Before 0001-01-01 there is no date.
  ExpectParts(-693594, {0, 0, 0, 0, 0, 0, 0});
}

TEST(DateTimeEncode, FieldsOutOfRangeAreRefused) {
  struct Case {
    Word Y, M, D, H, N, S, Z;
  };
  // Each has one field out of range (by hand).
  const Case kCases[] = {
      {2023, 2, 29, 0, 0, 0, 0}, {1900, 2, 29, 0, 0, 0, 0}, {0, 1, 1, 0, 0, 0, 0},
      {10000, 1, 1, 0, 0, 0, 0}, {2023, 13, 1, 0, 0, 0, 0}, {2023, 0, 1, 0, 0, 0, 0},
      {2023, 4, 31, 0, 0, 0, 0}, {2023, 1, 0, 0, 0, 0, 0},  {2023, 1, 1, 24, 0, 0, 0},
      {2023, 1, 1, 0, 60, 0, 0}, {2023, 1, 1, 0, 0, 60, 0}, {2023, 1, 1, 0, 0, 0, 1000},
  };
  for (const auto& c : kCases) {
    // 7 is a marker: a refused encoding must leave the caller's variable as it was. The throwing
    // form must refuse the same fields.
    TDateTime v = 7;
    EXPECT_FALSE(TryEncodeDateTime(c.Y, c.M, c.D, c.H, c.N, c.S, c.Z, v));
    EXPECT_EQ(v, 7);
    EXPECT_THROW(EncodeDateTime(c.Y, c.M, c.D, c.H, c.N, c.S, c.Z), EConvertError);
  }
  try {
    EncodeDate(2023, 2, 29);
    // Reached only if nothing was thrown; FAIL then records the failure and leaves the test.
    FAIL();
  } catch (const EConvertError& E) {
    EXPECT_EQ(E.Message(), u"Invalid argument to date encode");
  }
  try {
    EncodeTime(24, 0, 0, 0);
    FAIL();
  } catch (const EConvertError& E) {
    EXPECT_EQ(E.Message(), u"Invalid argument to time encode");
  }
  try {
    EncodeDateTime(2023, 2, 29, 1, 2, 3, 4);
    FAIL();
  } catch (const EConvertError& E) {
    // The combined encoder reports all seven fields without padding, in a fixed layout, rather
    // than the shorter message of the date encoder.
    EXPECT_EQ(E.Message(), u"'2023/2/29 1:2:3.4' is not a valid date and time");
  }
  // A century year is a leap year only if 400 divides it, so 2000 is one and 1900 is not.
  EXPECT_TRUE(IsLeapYear(2000));
  EXPECT_TRUE(IsLeapYear(2024));
  EXPECT_FALSE(IsLeapYear(1900));
  EXPECT_FALSE(IsLeapYear(2023));
  EXPECT_EQ(DaysInAMonth(2024, 2), 29);
  EXPECT_EQ(DaysInAMonth(2023, 2), 28);
  EXPECT_EQ(DaysInAMonth(2023, 12), 31);
  // A month that does not exist gives 0 days, not an exception.
  EXPECT_EQ(DaysInAMonth(2023, 13), 0);
}

TEST(DateTimeEncode, MillisecondsDecodeExactly) {
  // Every field survives encoding and decoding, on dates near and far from 1899-12-30.
  const Word kYears[] = {1, 1899, 1900, 2024, 9999};
  // The step is 604806 ms, a little over ten minutes, which gives 143 times of day per year. It is
  // not a multiple of a second or a minute, so the hour, minute, second and millisecond all vary.
  for (Word year : kYears)
    for (Integer ms = 0; ms < MSecsPerDay; ms += 86399 * 7 + 13) {
      TParts e{year,           12, 31, Word(ms / 3600000), Word(ms / 60000 % 60), Word(ms / 1000 % 60),
               Word(ms % 1000)};
      TDateTime v = EncodeDateTime(e.Y, e.M, e.D, e.H, e.N, e.S, e.Z);
      TParts p = Decode(v);
      ASSERT_TRUE(p.Y == e.Y && p.D == e.D && p.H == e.H && p.N == e.N && p.S == e.S && p.Z == e.Z)
          << year << " " << ms;
    }
  ExpectParts(EncodeDateTime(2024, 3, 5, 23, 59, 59, 999), {2024, 3, 5, 23, 59, 59, 999});
  // Decoding rounds to the nearest millisecond, across midnight too.
  ExpectParts(EncodeDate(2024, 3, 5) + 0.9999999999, {2024, 3, 6, 0, 0, 0, 0});
  // 0.0004 ms past midnight is less than half a millisecond and is rounded away. The value before
  // it lies 0.00864 ms short of midnight and is rounded up into the next day.
  ExpectParts(EncodeDate(2024, 3, 5) + 0.0004 / MSecsPerDay, {2024, 3, 5, 0, 0, 0, 0});
}

TEST(DateTimeArithmetic, StepsAndSpans) {
  // The last millisecond before a leap day, so that even the smallest step changes every time
  // field and the date.
  const TDateTime start = EncodeDateTime(2024, 2, 28, 23, 59, 59, 999);
  ExpectParts(IncMilliSecond(start), {2024, 2, 29, 0, 0, 0, 0});
  ExpectParts(IncSecond(start, -60), {2024, 2, 28, 23, 58, 59, 999});
  ExpectParts(IncMinute(start, 24 * 60), {2024, 2, 29, 23, 59, 59, 999});
  ExpectParts(IncHour(start, 24 * 2), {2024, 3, 1, 23, 59, 59, 999});
  ExpectParts(IncDay(start, 2), {2024, 3, 1, 23, 59, 59, 999});
  // Across 1899-12-30 in both directions.
  const TDateTime early = EncodeDateTime(1899, 12, 30, 1, 0, 0, 0);
  // Plain subtraction would give about -0.0417, which reads as 01:00 on day 0 again. The right
  // value is about -1.9583, day -1 at 23:00, so steps have to work on the moment and not on the
  // raw number.
  ExpectParts(IncHour(early, -2), {1899, 12, 29, 23, 0, 0, 0});
  ExpectParts(IncHour(IncHour(early, -2), 2), {1899, 12, 30, 1, 0, 0, 0});
  // Here too plain addition goes wrong: -0.25 + 1 is 0.75, or 18:00 on day 0, while the next day
  // at 06:00 is 1.25.
  ExpectParts(IncDay(-0.25), {1899, 12, 31, 6, 0, 0, 0});
  ExpectParts(IncDay(0.25, -1), {1899, 12, 29, 6, 0, 0, 0});
  // A thousand single milliseconds make exactly one second.
  TDateTime t = start;
  for (int i = 0; i < 1000; ++i)
    t = IncMilliSecond(t);
  // Would miss 1000 if each step left a small error that added up.
  EXPECT_EQ(MilliSecondsBetween(t, start), 1000);
  EXPECT_TRUE(SameDateTime(t, IncSecond(start)));

  // Spans count complete units only: 59 minutes are 0 hours, and 49 hours are 2 days. The pair
  // -1.25 and 0.25 is exactly 24 hours apart, 06:00 to 06:00, although the numbers differ by 1.5.
  struct Case {
    TDateTime A, B;
    Int64 Ms, Secs, Mins, Hours;
    Integer Days;
  };
  // Worked by hand from the two moments.
  const Case kCases[] = {
      // One second apart, as two encoded times whose difference is not exact in binary.
      {EncodeTime(10, 0, 1, 0), EncodeTime(10, 0, 0, 0), 1000, 1, 0, 0, 0},
      {EncodeTime(0, 0, 1, 0), 0, 1000, 1, 0, 0, 0},
      {start, IncMilliSecond(start, -999), 999, 0, 0, 0, 0},
      {start, IncMinute(start, 59), 59 * 60000, 59 * 60, 59, 0, 0},
      {IncHour(start, 49), start, 49 * 3600000LL, 49 * 3600, 49 * 60, 49, 2},
      {-1.25, 0.25, MSecsPerDay, SecsPerDay, MinsPerDay, 24, 1},
      {EncodeDate(2024, 1, 1), EncodeDate(1900, 1, 1), 45290LL * MSecsPerDay, 45290LL * SecsPerDay,
       45290LL * MinsPerDay, 45290LL * 24, 45290},
  };
  for (const auto& c : kCases) {
    // Spans carry no sign, so both orders of a pair must give the same counts.
    for (int swap = 0; swap < 2; ++swap) {
      TDateTime a = swap ? c.B : c.A, b = swap ? c.A : c.B;
      EXPECT_EQ(MilliSecondsBetween(a, b), c.Ms);
      EXPECT_EQ(SecondsBetween(a, b), c.Secs);
      EXPECT_EQ(MinutesBetween(a, b), c.Mins);
      EXPECT_EQ(HoursBetween(a, b), c.Hours);
      EXPECT_EQ(DaysBetween(a, b), c.Days);
    }
  }
  EXPECT_EQ(CompareDateTime(start, IncMilliSecond(start)), -1);
  EXPECT_EQ(CompareDateTime(IncMilliSecond(start), start), 1);
  // A tenth of a millisecond apart counts as equal, since moments are compared by whole
  // milliseconds.
  EXPECT_EQ(CompareDateTime(start, start + 0.1 / MSecsPerDay), 0);
  EXPECT_EQ(CompareDateTime(-1.25, 0.25), -1);
  // Values far outside the calendar neither crash nor overflow.
  EXPECT_GT(MilliSecondsBetween(1e300, -1e300), 0);
  // Not-a-number gives a span of 0.
  EXPECT_EQ(MilliSecondsBetween(std::nan(""), 0), 0);
}

TEST(DateTimeArithmetic, PartsOfAMoment) {
  EXPECT_EQ(YearOf(kSample), 2024);
  EXPECT_EQ(MonthOf(kSample), 3);
  EXPECT_EQ(DayOf(kSample), 5);
  EXPECT_EQ(HourOf(kSample), 14);
  EXPECT_EQ(MinuteOf(kSample), 7);
  EXPECT_EQ(SecondOf(kSample), 9);
  EXPECT_EQ(MilliSecondOf(kSample), 42);
  EXPECT_EQ(DateOf(kSample), 45356);
  EXPECT_EQ(StartOfTheDay(kSample), 45356);
  EXPECT_DOUBLE_EQ(TimeOf(kSample), kSample - 45356);
  ExpectParts(EndOfTheDay(kSample), {2024, 3, 5, 23, 59, 59, 999});
  ExpectParts(EndOfTheDay(-1.25), {1899, 12, 29, 23, 59, 59, 999});
  // 2024-03-05 is a Tuesday; 2023-12-31 a Sunday.
  EXPECT_EQ(DayOfWeek(kSample), 3);
  // The two functions number the week differently: DayOfWeek runs from Sunday as 1 to Saturday as
  // 7, DayOfTheWeek from Monday as 1 to Sunday as 7. Tuesday is therefore 3 in one and 2 in the
  // other.
  EXPECT_EQ(DayOfTheWeek(kSample), 2);
  EXPECT_EQ(DayOfWeek(EncodeDate(2023, 12, 31)), 1);
  EXPECT_EQ(DayOfTheWeek(EncodeDate(2023, 12, 31)), 7);
  EXPECT_EQ(DayOfWeek(0), 7); // 1899-12-30 was a Saturday
}

TEST(DateTimeConvert, UnixAndFileDates) {
  EXPECT_EQ(DateTimeToUnix(UnixDateDelta), 0);
  EXPECT_EQ(DateTimeToUnix(kSample), 1709647629);
  EXPECT_EQ(UnixToDateTime(86400), UnixDateDelta + 1);
  ExpectParts(UnixToDateTime(1709647629), {2024, 3, 5, 14, 7, 9, 0});
  ExpectParts(UnixToDateTime(-1), {1969, 12, 31, 23, 59, 59, 0});
  EXPECT_EQ(DateTimeToUnix(UnixToDateTime(-1)), -1);
  EXPECT_EQ(DateTimeToUnix(IncMilliSecond(UnixDateDelta, -1500)), -1); // truncated towards zero
  {
    kxtest::TTimeZoneGuard zone("XST-2");
    // Passing false makes the calendar side local time, so the same Unix second reads 16:07 here
    // and 14:07 above.
    ExpectParts(UnixToDateTime(1709647629, false), {2024, 3, 5, 16, 7, 9, 0});
    EXPECT_EQ(DateTimeToUnix(EncodeDateTime(2024, 3, 5, 16, 7, 9, 0), false), 1709647629);
  }

  // MS-DOS date and time: two-second steps, years 1980 to 2107.
  const Integer packed = DateTimeToFileDate(EncodeDateTime(2024, 5, 17, 13, 45, 31, 500));
  // The high half holds the day, the month from bit 5 and the years since 1980 from bit 9 (44 for
  // 2024). The low half holds half the seconds, the minutes from bit 5 and the hours from bit 11.
  // 31.5 seconds are stored as 15 and come back as 30.
  EXPECT_EQ(Cardinal(packed), (Cardinal(17 | 5 << 5 | 44 << 9) << 16) | Cardinal(15 | 45 << 5 | 13 << 11));
  ExpectParts(FileDateToDateTime(packed), {2024, 5, 17, 13, 45, 30, 0});
  // Years that do not fit give 0 and no exception. Seven bits of year end at 1980 + 127, which is
  // 2107.
  EXPECT_EQ(DateTimeToFileDate(EncodeDate(1979, 12, 31)), 0);
  EXPECT_EQ(DateTimeToFileDate(EncodeDate(2108, 1, 1)), 0);
  ExpectParts(FileDateToDateTime(DateTimeToFileDate(EncodeDate(2107, 12, 31))), {2107, 12, 31, 0, 0, 0, 0});
  EXPECT_THROW(FileDateToDateTime(0), EConvertError);               // month 0
  // The high half is a valid 1980-01-01, so only the seconds field, 30 steps of two, is at fault.
  EXPECT_THROW(FileDateToDateTime(0x00210000 | 30), EConvertError); // 60 seconds
}

TEST_F(DateTimeClock, NowIsLocalClockTime) {
  ExpectParts(Now(), {2024, 3, 5, 16, 7, 9, 42});
  EXPECT_EQ(Date(), 45356);
  ExpectParts(Time(), {1899, 12, 30, 16, 7, 9, 42});
  // Eight hours carry local time past midnight. The 1999 extra microseconds make 43.999 ms, and
  // the expected 43 shows that the clock reading is cut, not rounded.
  FClock.AdvanceMicros(8 * 3600 * kMicrosPerSec + 1999);
  ExpectParts(Now(), {2024, 3, 6, 0, 7, 9, 43});
}

TEST(DateTimeText, FormatDateTimeLanguage) {
  TFormatSettings dash = TFormatSettings::Create();
  dash.DateSeparator = u'-';
  dash.TimeSeparator = u'.';
  // In these formats an m right after hours means minutes, so h:mm gives 2:07. After seconds it is
  // the month: the closing MS gives month 3 and second 9, hence 39. The format c is the short date
  // and long time, with the time left out at midnight, and an empty format acts like c.
  struct Case {
    const char16_t* Fmt;
    TDateTime Value;
    const char16_t* Expected;
  };
  const TDateTime midnight = EncodeDate(2024, 3, 5);
  // Worked by hand from the format's rules.
  const Case kCases[] = {
      {u"yyyy/mm/dd hh:nn:ss.zzz", kSample, u"2024/03/05 14:07:09.042"},
      {u"d/m/yy h:n:s.z", kSample, u"5/3/24 14:7:9.42"},
      {u"dddd, mmmm d, yyyy", kSample, u"Tuesday, March 5, 2024"},
      {u"ddd mmm", kSample, u"Tue Mar"},
      {u"h:mm am/pm", kSample, u"2:07 pm"},
      {u"hh:nn A/P", kSample, u"02:07 P"},
      {u"h AMPM", kSample, u"2 PM"},
      {u"h:nn AM/PM", midnight, u"12:00 AM"},
      {u"h:nn AM/PM", midnight + 0.5, u"12:00 PM"},
      {u"HH:MM:SS", kSample, u"14:07:09"},
      {u"HH:MM:SS:MS", kSample, u"14:07:09:39"}, // "M" after seconds is the month
      {u"zz|zzz|zzzz", kSample, u"42|042|042"},
      {u"c", kSample, u"3/5/2024 2:07:09 PM"},
      {u"c", midnight, u"3/5/2024"},
      {u"", kSample, u"3/5/2024 2:07:09 PM"},
      {u"ddddd|dddddd", kSample, u"3/5/2024|Tuesday, March 5, 2024"},
      {u"t|tt", kSample, u"2:07 PM|2:07:09 PM"},
      {u"'at' hh\"h\" 'd'", kSample, u"at 14h d"},
      {u"aaa|aaaa|x", kSample, u"Tue|Tuesday|x"},
      {u"yyyy-mm-dd hh:nn", -1.25, u"1899-12-29 06:00"},
      {u"yyyy-mm-dd hh:nn:ss.zzz", midnight - 0.1 / MSecsPerDay, u"2024-03-05 00:00:00.000"},
      {u"'unclosed", kSample, u"unclosed"},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(FormatDateTime(c.Fmt, c.Value), c.Expected) << StringToUTF8(c.Fmt);
  // Slash and colon in a format are placeholders that print the separators of the settings.
  EXPECT_EQ(FormatDateTime(u"dd/mm/yyyy hh:nn", kSample, dash), u"05-03-2024 14.07");
  EXPECT_EQ(DateTimeToStr(kSample), u"3/5/2024 2:07:09 PM");
  EXPECT_EQ(DateToStr(kSample), u"3/5/2024");
  EXPECT_EQ(TimeToStr(kSample), u"2:07:09 PM");
  EXPECT_EQ(DateTimeToStr(kSample, ServerSettings()), u"03-05-2024 14:07:09.042");
  // A format that names itself ends.
  TFormatSettings loop = TFormatSettings::Create();
  // ddddd stands for ShortDateFormat and tt for LongTimeFormat, so each of these formats expands
  // into itself. The expansion has to stop, and only literal spaces are left in the result.
  loop.ShortDateFormat = u"ddddd";
  loop.LongTimeFormat = u"tt c";
  EXPECT_EQ(FormatDateTime(u"c", kSample, loop), u"   ");
}

TEST(DateTimeText, RoundTripsOfTheClientFormats) {
  TFormatSettings server = ServerSettings();
  TFormatSettings control = TFormatSettings::Create();
  control.ShortDateFormat = u"dd/mm/yyyy";
  struct Case {
    const char16_t* Fmt;
    const TFormatSettings* Settings;
    // The pointer type selects the overload that takes settings, so formatting and parsing of a
    // row share the same ones.
    TDateTime (*Parse)(const String&, const TFormatSettings&);
    bool Date, Time;
    Integer Resolution; // milliseconds the format keeps
  };
  const Case kCases[] = {
      {u"mm-dd-yyyy hh:nn:ss.zzz", &server, StrToDateTime, true, true, 1},
      {u"hh:nn:ss.zzz", &server, StrToTime, false, true, 1},
      {u"dd/mm/yyyy", &control, StrToDate, true, false, MSecsPerDay},
      {u"hh:nn", &control, StrToTime, false, true, 60000},
  };
  // Moments spread over 1900 to 2100, with every millisecond value likely.
  UInt64 seed = 12345;
  for (int i = 0; i < 3000; ++i) {
    // A fixed seed makes every run test the same 3000 moments.
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    // Shifting drops the weak low bits of the generator and leaves 44 bits, so the cast cannot
    // turn negative. The Int64 factor keeps the product, 6311347200000 ms, out of 32-bit
    // arithmetic.
    TDateTime v = IncMilliSecond(EncodeDate(1900, 1, 1), Int64(seed >> 20) % (Int64(73048) * MSecsPerDay));
    for (const auto& c : kCases) {
      TParts p = Decode(v);
      // Built from just the fields the format keeps: for hh:nn, 14:07:09.042 must come back as
      // 14:07 on day 0.
      TDateTime expected = 0;
      if (c.Date) expected = EncodeDate(p.Y, p.M, p.D);
      if (c.Time)
        expected += EncodeTime(p.H, p.N, c.Resolution < 60000 ? p.S : 0, c.Resolution == 1 ? p.Z : 0);
      String text = FormatDateTime(c.Fmt, v, *c.Settings);
      TDateTime back = c.Parse(text, *c.Settings);
      ASSERT_TRUE(SameDateTime(back, expected)) << StringToUTF8(text);
      ASSERT_EQ(FormatDateTime(c.Fmt, back, *c.Settings), text);
    }
  }
}

TEST_F(DateTimeClock, ParsingFollowsTheSettings) {
  TFormatSettings dmy = TFormatSettings::Create();
  dmy.ShortDateFormat = u"dd/mm/yyyy";
  TFormatSettings ymd = TFormatSettings::Create();
  ymd.ShortDateFormat = u"yyyy-mm-dd";
  ymd.DateSeparator = u'-';
  TFormatSettings window0 = TFormatSettings::Create();
  // With the default settings and the clock in 2024, two-digit years run from 1974 to 2073, so 74
  // is 1974 and 73 is 2073. A window of 0 puts 99 in 2099.
  window0.TwoDigitYearCenturyWindow = 0;
  const TFormatSettings us = TFormatSettings::Create();
  struct Case {
    const char16_t* Text;
    const TFormatSettings* Settings;
    TParts Expected;
  };
  // Worked by hand.
  const Case kCases[] = {
      {u"3/5/2024", &us, {2024, 3, 5, 0, 0, 0, 0}},
      {u"05/03/2024", &dmy, {2024, 3, 5, 0, 0, 0, 0}},
      {u"2024-03-05", &ymd, {2024, 3, 5, 0, 0, 0, 0}},
      {u" 3 / 5 / 2024 ", &us, {2024, 3, 5, 0, 0, 0, 0}},
      {u"3/5/2024/", &us, {2024, 3, 5, 0, 0, 0, 0}},
      {u"3/5", &us, {2024, 3, 5, 0, 0, 0, 0}}, // the current year
      {u"5/3", &dmy, {2024, 3, 5, 0, 0, 0, 0}},
      {u"3/5/23", &us, {2023, 3, 5, 0, 0, 0, 0}},
      {u"3/5/74", &us, {1974, 3, 5, 0, 0, 0, 0}},
      {u"3/5/73", &us, {2073, 3, 5, 0, 0, 0, 0}},
      {u"3/5/99", &window0, {2099, 3, 5, 0, 0, 0, 0}},
      {u"3/5/2024 2:07 PM", &us, {2024, 3, 5, 14, 7, 0, 0}},
      {u"3/5/2024 pm 2:07", &us, {2024, 3, 5, 14, 7, 0, 0}},
      {u"3/5/2024 14:07:09.042", &us, {2024, 3, 5, 14, 7, 9, 42}},
      {u"3/5/2024 12:30 AM", &us, {2024, 3, 5, 0, 30, 0, 0}},
      {u"3/5/2024 12:30 PM", &us, {2024, 3, 5, 12, 30, 0, 0}},
      {u"14:07", &us, {1899, 12, 30, 14, 7, 0, 0}},      // a time alone
      {u"10:00:00.5", &us, {1899, 12, 30, 10, 0, 0, 5}}, // the digits after the separator are a count
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(StringToUTF8(c.Text));
    TDateTime v = -1;
    ASSERT_TRUE(TryStrToDateTime(c.Text, v, *c.Settings));
    ExpectParts(v, c.Expected);
  }
  EXPECT_EQ(StrToTime(u"6 AM"), 0.25);
  EXPECT_EQ(StrToDate(u"12/29/1899"), -1);
  EXPECT_EQ(StrToDate(u"3/5/0"), EncodeDate(2000, 3, 5));

  // Some of these sit close to accepted texts. A trailing date separator is allowed, but a
  // trailing time separator is not. With AM or PM the hour must be 1 to 12, so both 13:00 PM and
  // 0:30 AM fail. The digits after the seconds are a number of milliseconds, so 1000 is too large.
  const char16_t* const kBad[] = {u"",
                                  u"abc",
                                  u"3/5/2024x",
                                  u"2/30/2024",
                                  u"13/1/2024",
                                  u"3-5-2024",
                                  u"3/5/2024 25:00",
                                  u"3/5/2024 10:61",
                                  u"10:00:00.1000",
                                  u"3//2024",
                                  u"12345/1/1",
                                  u"13:00 PM",
                                  u"0:30 AM",
                                  u"3/5/2024 10:",
                                  u"10:00:",
                                  u"3/5/2024 10:00 x"};
  for (const char16_t* text : kBad) {
    SCOPED_TRACE(StringToUTF8(text));
    // Failure must leave 7 in place, return the given default from the Def form and throw from the
    // plain one.
    TDateTime v = 7;
    EXPECT_FALSE(TryStrToDateTime(text, v));
    EXPECT_EQ(v, 7);
    EXPECT_EQ(StrToDateTimeDef(text, 7), 7);
    EXPECT_THROW(StrToDateTime(text), EConvertError);
  }
  // A date alone and a time alone accept nothing else.
  TDateTime v = 7;
  EXPECT_FALSE(TryStrToDate(u"3/5/2024 10:00", v));
  EXPECT_FALSE(TryStrToTime(u"3/5/2024", v));
  EXPECT_EQ(v, 7);
  EXPECT_EQ(StrToDateDef(u"3/5/2024 10:00", 7), 7);
  EXPECT_EQ(StrToTimeDef(u"25:00", 7), 7);
  struct Message {
    // This type selects the overloads that take only the text.
    TDateTime (*Parse)(const String&);
    const char16_t* Expected;
  };
  const Message kMessages[] = {{StrToDate, u"'x1' is not a valid date"},
                               {StrToTime, u"'x1' is not a valid time"},
                               {StrToDateTime, u"'x1' is not a valid date and time"}};
  for (const auto& m : kMessages) {
    try {
      m.Parse(u"x1");
      // Unlike FAIL, this does not leave the test, so the remaining parsers are still tried.
      ADD_FAILURE();
    } catch (const EConvertError& E) {
      EXPECT_EQ(E.Message(), m.Expected);
    }
  }
}
