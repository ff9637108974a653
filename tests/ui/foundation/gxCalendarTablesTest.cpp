/*
 * Checks the calendar tables returned by gxGetCalendar: conversion between TDateTime and a
 * calendar's own era, year, month and day, then leap years, lengths, date arithmetic, week numbers
 * and the reading of typed texts. Most tests walk a constant table of cases whose expected dates
 * are written as Gregorian days, so a result in one calendar is checked against a day that can be
 * looked up independently. The tables are shared instances picked by a numeric id, and some calls
 * also depend on the thread's locale, which a test changes through TLocaleGuard before it asks for
 * the locale's calendar or week rule.
 */
#include "ui/foundation/gxCalendarTables.h"

#include <gtest/gtest.h>

#include "LocaleGuard.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/SysUtils.h"

namespace {

// An aggregate, so that the constant tables below can write a Gregorian date as {2024, 2, 29}.
struct TYmd {
  Word Y, M, D;
};

// Gives midnight of the day, a whole number, which the range tests can step by 1 and compare
// exactly.
TDateTime Day(const TYmd& A) {
  return EncodeDate(A.Y, A.M, A.D);
}

// Sets no time fields. ConvertBothWays compares the converted result with midnight, so it relies
// on a new TgxDateTime starting with a zero time.
TgxDateTime CalDate(Integer AEra, Cardinal AYear, Cardinal AMonth, Cardinal ADay) {
  TgxDateTime d;
  d.Era = AEra;
  d.Year = AYear;
  d.Month = AMonth;
  d.Day = ADay;
  return d;
}

// Comparing texts instead of TDateTime values ignores differences below a second, which floating
// point arithmetic can leave, and makes a failure readable. In the format, nn stands for minutes,
// because mm is the month.
std::string Text(TDateTime AValue) {
  return StringToUTF8(FormatDateTime(u"yyyy-mm-dd hh:nn:ss", AValue));
}

// ---------------------------------------------------------------------------------------------------
// Conversion both ways: a Gregorian day and its date in each calendar.
struct ConversionCase {
  Integer Calendar;
  TYmd Gregorian;
  // Calendars 6 and 8 must report -1 here, while 3, 4, 5 and 7 number their eras from 0. For
  // calendars 1 and 2 the value is only passed in, not compared.
  Integer Era;
  Cardinal Year, Month, Day;
};

// Calendars 3, 4, 5 and 7 keep the Gregorian month and day and shift the year by a fixed amount
// within an era: 2024 - 1988 = 36, 2024 - 1911 = 113, 2024 + 2333 = 4357 and 2024 + 543 = 2567.
// Calendars 6 and 8 have months of their own, so their rows need a full conversion.
const ConversionCase kConversions[] = {
    {1, {2024, 2, 29}, -1, 2024, 2, 29},
    {2, {100, 1, 1}, -1, 100, 1, 1},
    // Japanese eras: first days and last days.
    {3, {1868, 9, 8}, 0, 1, 9, 8},
    {3, {1912, 7, 29}, 0, 45, 7, 29},
    {3, {1912, 7, 30}, 1, 1, 7, 30},
    {3, {1926, 12, 24}, 1, 15, 12, 24},
    {3, {1926, 12, 25}, 2, 1, 12, 25},
    {3, {1989, 1, 7}, 2, 64, 1, 7},
    {3, {1989, 1, 8}, 3, 1, 1, 8},
    {3, {2024, 5, 1}, 3, 36, 5, 1},
    {4, {2024, 3, 5}, 0, 113, 3, 5},
    {4, {1912, 1, 1}, 0, 1, 1, 1},
    {5, {2024, 3, 5}, 0, 4357, 3, 5},
    {7, {2024, 3, 5}, 0, 2567, 3, 5},
    // Hijri, 30-year cycles from 0622-07-18.
    {6, {622, 7, 18}, -1, 1, 1, 1},
    {6, {2000, 1, 1}, -1, 1420, 9, 25},
    {6, {2023, 3, 23}, -1, 1444, 9, 2},
    {6, {2024, 7, 7}, -1, 1446, 1, 1},
    // Hebrew: new years, a leap year's Nisan, the first and last supported days, both sides of 1900.
    {8, {1583, 1, 1}, -1, 5343, 4, 7},
    {8, {1850, 6, 1}, -1, 5610, 9, 21},
    {8, {1899, 12, 31}, -1, 5660, 4, 29},
    {8, {1900, 1, 1}, -1, 5660, 5, 1},
    {8, {2023, 9, 16}, -1, 5784, 1, 1},
    {8, {2024, 3, 5}, -1, 5784, 6, 25},
    {8, {2024, 4, 23}, -1, 5784, 8, 15},
    {8, {2024, 10, 3}, -1, 5785, 1, 1},
    {8, {2239, 9, 29}, -1, 5999, 13, 29},
};

TEST(CalendarTables, ConvertBothWays) {
  for (const ConversionCase& c : kConversions) {
    SCOPED_TRACE(testing::Message() << "calendar " << c.Calendar << " " << c.Gregorian.Y << "-"
                                    << c.Gregorian.M << "-" << c.Gregorian.D);
    TgxCustomCalendarTable* table = gxGetCalendar(c.Calendar);
    ASSERT_EQ(table->CalendarID(), c.Calendar);
    // The time of 18:00 shows that the fraction of the day survives. Before 1899-12-30 a TDateTime
    // is negative and its fraction counts away from zero, so the early rows fail if the time is
    // simply added to the day.
    TDateTime value = EncodeDateTime(c.Gregorian.Y, c.Gregorian.M, c.Gregorian.D, 18, 0, 0, 0);
    TgxDateTime d = table->FromDateTime(value);
    EXPECT_EQ(d.Year, c.Year);
    EXPECT_EQ(d.Month, c.Month);
    EXPECT_EQ(d.Day, c.Day);
    EXPECT_EQ(d.Hours, 18);
    if (c.Calendar != 1 && c.Calendar != 2) { // the Gregorian tables ignore the era
      EXPECT_EQ(d.Era, c.Era);
    }
    // The date built by hand has no time and must give midnight. The next check sends back the
    // converted record, which must restore 18:00 as well.
    EXPECT_EQ(Text(table->ToDateTime(CalDate(c.Era, c.Year, c.Month, c.Day))), Text(Day(c.Gregorian)));
    EXPECT_EQ(Text(table->ToDateTime(d)), Text(value));
  }
}

// Each day of the range converts to the day after the previous one and back.
TEST(CalendarTables, ConsecutiveDaysRoundTrip) {
  struct RangeCase {
    Integer Calendar;
    TYmd From, To;
  };
  // The ranges cover the places where counting can slip: the start of the first era, the era
  // change of January 1989, the leap year 2000, the two ends of the Hebrew table, and the years
  // around 1900, where TDateTime changes sign.
  const RangeCase kRanges[] = {
      {3, {1868, 9, 8}, {1870, 1, 1}}, {3, {1988, 12, 1}, {1989, 2, 1}}, {5, {1999, 12, 1}, {2001, 3, 1}},
      {6, {622, 7, 18}, {700, 1, 1}},  {6, {1990, 1, 1}, {2030, 1, 1}},  {8, {1583, 1, 1}, {1600, 1, 1}},
      {8, {1895, 1, 1}, {1905, 1, 1}}, {8, {2230, 1, 1}, {2239, 9, 29}},
  };
  for (const RangeCase& r : kRanges) {
    SCOPED_TRACE(testing::Message() << "calendar " << r.Calendar << " from " << r.From.Y);
    TgxCustomCalendarTable* table = gxGetCalendar(r.Calendar);
    TgxDateTime prev = table->FromDateTime(Day(r.From));
    // Starts one day after From, since prev already holds From. Each pass compares a day with the
    // one before it, so prev must be replaced at the end of the pass.
    for (TDateTime v = Day(r.From) + 1; v <= Day(r.To); v += 1) {
      TgxDateTime d = table->FromDateTime(v);
      bool nextDay = d.Year == prev.Year && d.Month == prev.Month && d.Day == prev.Day + 1;
      // A new month is accepted only if the previous day was the last one by the table's own month
      // length, and the month either rose by one or wrapped to 1 from the last month of the year.
      // This ties the conversion to GetDaysInMonth and GetMonthsInYear.
      bool nextMonth =
          d.Day == 1 &&
          static_cast<Integer>(prev.Day) == table->GetDaysInMonth(prev.Era, prev.Year, prev.Month) &&
          ((d.Year == prev.Year && d.Month == prev.Month + 1) ||
           (d.Month == 1 && static_cast<Integer>(prev.Month) == table->GetMonthsInYear(prev.Era, prev.Year)));
      // An era may begin in the middle of a month: 1989-01-07 is day 7 of year 64 in era 2, and
      // the next day is day 8 of year 1 in era 3. The year differs and the day is not 1, so
      // neither test above would accept it.
      bool nextEra = d.Era == prev.Era + 1 && d.Year == 1;
      ASSERT_TRUE(nextDay || nextMonth || nextEra) << Text(v);
      ASSERT_TRUE(table->IsValidDay(d.Era, d.Year, d.Month, d.Day)) << Text(v);
      ASSERT_EQ(table->ToDateTime(d), v) << Text(v);
      prev = d;
    }
  }
}

// Every year of the Hebrew table ends where the next begins, and the first of each month converts back.
TEST(CalendarTables, HebrewYearsFitTogether) {
  TgxCustomCalendarTable* hebrew = gxGetCalendar(8);
  // Stops at 5998, because each pass also needs the first day of the following year and 5999 is
  // the last year supported.
  for (Integer year = 5343; year < 5999; ++year) {
    SCOPED_TRACE(year);
    ASSERT_EQ(hebrew->ToDateTime(year + 1, 1, 1) - hebrew->ToDateTime(year, 1, 1),
              hebrew->GetDaysInYear(year));
    for (Integer month = 1; month <= hebrew->GetMonthsInYear(year); ++month) {
      TDateTime first = hebrew->ToDateTime(year, month, 1);
      // The supported range starts on 1583-01-01, which is day 7 of month 4 in 5343. The first
      // days of months 1 to 4 of that year lie before it, so they are left out of the way back.
      if (first < hebrew->MinSupportedDate()) continue; // the autumn of 1582
      TgxDateTime d = hebrew->FromDateTime(first);
      ASSERT_EQ(Integer(d.Year), year);
      ASSERT_EQ(Integer(d.Month), month);
      ASSERT_EQ(d.Day, 1u);
    }
  }
}

// Samples rows near the start and row 657, so that a row lost or doubled between them is likely to
// show as a shifted value.
TEST(CalendarTables, HebrewTableRows) {
  EXPECT_EQ(gxHebrewTable[0][0], 7);
  EXPECT_EQ(gxHebrewTable[0][1], 3);
  EXPECT_EQ(gxHebrewTable[2][0], 0);
  EXPECT_EQ(gxHebrewTable[4][1], 6);
  EXPECT_EQ(gxHebrewTable[657][0], 6);
  EXPECT_EQ(gxHebrewTable[657][1], 1);
}

// ---------------------------------------------------------------------------------------------------
struct LeapCase {
  Integer Calendar, Year;
  bool Leap;
  // Length of the month numbered MonthsInYear, the one that takes the extra day in a leap year of
  // calendar 6: 30 days in year 2, but 29 in year 16.
  Integer DaysInYear, MonthsInYear, LastMonthDays;
};

// The year alone is given, so calendar 3 reads 36 in its default era, as 1988 + 36 = 2024. Hebrew
// years 5342 and 6000 lie just outside the table: they report 12 months but no days, and no
// exception is raised.
const LeapCase kLeaps[] = {
    {1, 2000, true, 366, 12, 31},  {1, 2024, true, 366, 12, 31}, {1, 1900, false, 365, 12, 31},
    {1, 2100, false, 365, 12, 31}, {3, 36, true, 366, 12, 31},   {7, 2567, true, 366, 12, 31},
    {6, 2, true, 355, 12, 30},     {6, 16, false, 354, 12, 29},  {8, 5784, true, 383, 13, 29},
    {8, 5785, false, 355, 12, 29}, {8, 5342, false, 0, 12, 0},   {8, 6000, false, 0, 12, 0},
};

TEST(CalendarTables, LeapYearsAndLengths) {
  for (const LeapCase& c : kLeaps) {
    SCOPED_TRACE(testing::Message() << "calendar " << c.Calendar << " year " << c.Year);
    TgxCustomCalendarTable* table = gxGetCalendar(c.Calendar);
    EXPECT_EQ(table->IsLeapYear(c.Year), c.Leap);
    EXPECT_EQ(table->GetDaysInYear(c.Year), c.DaysInYear);
    EXPECT_EQ(table->GetMonthsInYear(c.Year), c.MonthsInYear);
    EXPECT_EQ(table->GetDaysInMonth(c.Year, c.MonthsInYear), c.LastMonthDays);
  }
  TgxCustomCalendarTable* gregorian = gxGetCalendar(1);
  EXPECT_EQ(gregorian->GetDaysInMonth(2024, 2), 29);
  EXPECT_TRUE(gregorian->IsLeapDay(2024, 2, 29));
  TgxCustomCalendarTable* hebrew = gxGetCalendar(8);
  // Month 7 exists as an extra month only in a 13-month year. In 5785 the same number is an
  // ordinary month, so code must not treat 7 as the leap month without the year.
  EXPECT_TRUE(hebrew->IsLeapMonth(5784, 7));
  EXPECT_FALSE(hebrew->IsLeapMonth(5785, 7));
  EXPECT_EQ(hebrew->GetDaysInMonth(5342, 1), 0);
  EXPECT_TRUE(gxGetCalendar(6)->IsLeapDay(2, 12, 30));
  EXPECT_EQ(gxGetCalendar(6)->GetFullWeeksInYear(1446), 50);
  // The lunar tables give the plain quotient of the year's length, here 383 / 7 = 54. The
  // Gregorian tables count differently, as FullWeeksInGregorianYears shows.
  EXPECT_EQ(hebrew->GetFullWeeksInYear(5784), 383 / 7);
}

// ---------------------------------------------------------------------------------------------------
// Adding months and years, across era boundaries and month ends.
struct AddCase {
  const char* Name;
  Integer Calendar;
  TYmd Start;
  // A row uses one of the two. The test calls AddMonths when Months is not zero and AddYears
  // otherwise, so a row with both set would lose its years.
  Integer Months, Years;
  TYmd Expected;
};

// The day is kept where the target month has it and cut to the month's end otherwise. In the
// Hebrew rows 2024-03-05 is day 25 of month 6 in 5784: seven months later is day 25 of month 13,
// still the same year, as a leap year has 13 months. A year later is day 25 of month 6 in 5785.
const AddCase kAdds[] = {
    {"month end", 1, {2024, 1, 31}, 1, 0, {2024, 2, 29}},
    {"months back over a year", 1, {2024, 1, 31}, -13, 0, {2022, 12, 31}},
    {"leap day plus a year", 1, {2024, 2, 29}, 0, 1, {2025, 2, 28}},
    {"into the next era", 3, {1989, 1, 7}, 1, 0, {1989, 2, 7}},
    {"back into the first era by months", 3, {1912, 8, 15}, -2, 0, {1912, 6, 15}},
    {"back into the first era by a year", 3, {1912, 7, 30}, 0, -1, {1911, 7, 30}},
    {"back into the previous era", 3, {1989, 1, 8}, 0, -1, {1988, 1, 8}},
    {"year on the 31st", 3, {2020, 12, 31}, 0, 1, {2021, 12, 31}},
    {"Thai year", 7, {2024, 2, 29}, 0, -4, {2020, 2, 29}},
    {"Hijri months over a year", 6, {2024, 7, 7}, -1, 0, {2024, 6, 7}},
    {"Hebrew leap months", 8, {2024, 3, 5}, 7, 0, {2024, 9, 28}},
    {"Hebrew year into a common year", 8, {2024, 3, 5}, 0, 1, {2025, 3, 25}},
};

TEST(CalendarTables, AddMonthsAndYears) {
  for (const AddCase& c : kAdds) {
    SCOPED_TRACE(c.Name);
    TgxCustomCalendarTable* table = gxGetCalendar(c.Calendar);
    TDateTime start = EncodeDateTime(c.Start.Y, c.Start.M, c.Start.D, 12, 0, 0, 0);
    TDateTime r = c.Months != 0 ? table->AddMonths(start, c.Months) : table->AddYears(start, c.Years);
    EXPECT_EQ(Text(r), Text(EncodeDateTime(c.Expected.Y, c.Expected.M, c.Expected.D, 12, 0, 0, 0)));
  }
}

// An impossible or out-of-range date mostly yields a limit of the supported range here, not an
// exception. Callers can therefore not tell such a result from a real first or last day.
TEST(CalendarTables, ResultsStayInTheSupportedRange) {
  TgxCustomCalendarTable* japanese = gxGetCalendar(3);
  EXPECT_EQ(japanese->ToDateTime(CalDate(3, 1, 2, 30)), japanese->MinSupportedDate());
  EXPECT_EQ(japanese->AddMonths(CalDate(3, 0, 1, 1), 1), japanese->MinSupportedDate());
  EXPECT_EQ(japanese->AddDays(CalDate(0, 1, 9, 8), -10), japanese->MinSupportedDate());
  TgxCustomCalendarTable* gregorian = gxGetCalendar(1);
  // Going past year 9999 by a year gives the minimum, whereas going past it by a week gives the
  // maximum. The two paths differ, so a change to one must not be copied to the other.
  EXPECT_EQ(gregorian->AddYears(EncodeDate(9999, 6, 1), 1), gregorian->MinSupportedDate());
  EXPECT_EQ(gregorian->AddWeeks(EncodeDate(9999, 12, 30), 1), gregorian->MaxSupportedDate());
  // The Gregorian table raises an error for 29 February 2023, unlike the Japanese table above,
  // which answers 30 February with its minimum.
  EXPECT_THROW(gregorian->ToDateTime(CalDate(-1, 2023, 2, 29)), EConvertError);
  // The first supported day keeps its time of day (before 1900 a later time is a smaller value).
  TgxDateTime second = CalDate(-1, 100, 1, 2);
  second.Hours = 6;
  // This value is numerically below the minimum although it is six hours later, so the range check
  // has to compare days. Two days back really leaves the range and gives the minimum at midnight.
  EXPECT_EQ(Text(gregorian->AddDays(second, -1)), "0100-01-01 06:00:00");
  EXPECT_EQ(Text(gregorian->AddDays(second, -2)), "0100-01-01 00:00:00");
  TgxCustomCalendarTable* hebrew = gxGetCalendar(8);
  // 5785 has only 12 months, so month 13 does not exist.
  EXPECT_EQ(hebrew->ToDateTime(CalDate(-1, 5785, 13, 1)), hebrew->MinSupportedDate());
  TgxDateTime clamped = hebrew->FromDateTime(EncodeDate(2300, 1, 1));
  EXPECT_EQ(clamped.Year, 5999u);
  EXPECT_EQ(clamped.Month, 13u);
  EXPECT_EQ(clamped.Day, 29u);
}

TEST(CalendarTables, FirstAndLastDays) {
  TgxCustomCalendarTable* gregorian = gxGetCalendar(1);
  TDateTime thursday = EncodeDate(2024, 3, 7);
  EXPECT_EQ(gregorian->GetFirstDayOfWeek(thursday), EncodeDate(2024, 3, 3));
  EXPECT_EQ(gregorian->GetFirstDayOfWeek(thursday, dMonday), EncodeDate(2024, 3, 4));
  EXPECT_EQ(gregorian->GetFirstDayOfWeek(thursday, dThursday), thursday);
  // Without a week day argument the table's own first day applies: Sunday 3 March for calendar 1,
  // Saturday 2 March for calendar 10.
  EXPECT_EQ(gxGetCalendar(10)->GetFirstDayOfWeek(thursday), EncodeDate(2024, 3, 2));
  EXPECT_EQ(gregorian->GetLastDayOfMonth(thursday), EncodeDate(2024, 3, 31));
  EXPECT_EQ(gregorian->GetFirstDayOfYear(thursday), EncodeDate(2024, 1, 1));
  EXPECT_EQ(gregorian->GetDayOfYear(thursday), 31 + 29 + 7);
  TgxCustomCalendarTable* hebrew = gxGetCalendar(8);
  EXPECT_EQ(hebrew->GetFirstDayOfYear(thursday), EncodeDate(2023, 9, 16));
  EXPECT_EQ(hebrew->GetLastDayOfYear(thursday), EncodeDate(2024, 10, 2));
  // The lengths of the first five months of 5784 plus day 27 of month 6, which makes 174.
  EXPECT_EQ(hebrew->GetDayOfYear(thursday), 30 + 29 + 29 + 29 + 30 + 27);
}

// ---------------------------------------------------------------------------------------------------
// Week numbers of the lunar tables; weeks start on the table's first week day (Sunday for Hebrew).
struct LunarWeekCase {
  TYmd Date;
  TgxFirstWeekOfYear Rule;
  Integer Week;
};

// 1 Tishri 5784 is a Saturday, so with fwyJan1 week 1 holds that single day of the year, while the
// other two rules start week 1 on Sunday 17 September. Under fwyFirstFourDays 2024-09-29 is 378
// days, or 54 weeks, after that Sunday, which makes the week 55.
const LunarWeekCase kLunarWeeks[] = {
    {{2023, 9, 16}, fwyJan1, 1}, // Saturday, 1 Tishri 5784
    {{2023, 9, 17}, fwyJan1, 2}, // the next Sunday starts week 2
    {{2023, 9, 17}, fwyFirstFullWeek, 1},
    {{2023, 9, 24}, fwyFirstFullWeek, 2},
    {{2023, 9, 17}, fwyFirstFourDays, 1},
    {{2024, 10, 2}, fwyJan1, 1},           // the last week of 5784 holds 1 Tishri 5785
    {{2024, 10, 2}, fwyFirstFourDays, 55}, // only three days of 5785 in that week
    {{2024, 9, 28}, fwyJan1, 55},
    {{2023, 9, 17}, fwySystem, 2}, // the locale's rule: the week of the first day
};

TEST(CalendarTables, HebrewWeekNumbers) {
  TgxCustomCalendarTable* hebrew = gxGetCalendar(8);
  for (const LunarWeekCase& c : kLunarWeeks) {
    SCOPED_TRACE(testing::Message() << c.Date.Y << "-" << c.Date.M << "-" << c.Date.D << " rule " << c.Rule);
    // The dMonday argument does not move the start of the week: with weeks from Monday, Sunday 17
    // September 2023 would still be in week 1 under fwyJan1, not in week 2.
    EXPECT_EQ(hebrew->GetWeekNumber(Day(c.Date), dMonday, c.Rule), c.Week);
  }
}

TEST(CalendarTables, GregorianWeekNumbersFollowTheLocale) {
  TLocaleGuard locale(LOCALE_DE_DE); // weeks from Monday, the first week with four days
  // 1 January 2021 is a Friday, so its week has only three days of 2021 and counts as week 53 of
  // 2020. Monday 4 January opens week 1. With fwySystem the locale decides, and the dSunday passed
  // in has no effect.
  EXPECT_EQ(gxGetCalendar(1)->GetWeekNumber(EncodeDate(2021, 1, 1), dSunday, fwySystem), 53);
  EXPECT_EQ(gxGetCalendar(3)->GetWeekNumber(EncodeDate(2021, 1, 4), dSunday, fwySystem), 1);
}

TEST(CalendarTables, FullWeeksInGregorianYears) {
  TgxCustomCalendarTable* gregorian = gxGetCalendar(1);
  EXPECT_EQ(gregorian->GetFullWeeksInYear(2015), 52);      // starts on a Thursday
  // The quotient 366 / 7 is only 52, so the start day and the leap day together decide this count.
  EXPECT_EQ(gregorian->GetFullWeeksInYear(2016), 53);      // a leap year starting on a Friday
  EXPECT_EQ(gregorian->GetFullWeeksInYear(2021), 52);      // a common year starting on a Friday
  EXPECT_EQ(gxGetCalendar(3)->GetFullWeeksInYear(28), 53); // Heisei 28 is 2016
}

// ---------------------------------------------------------------------------------------------------
TEST(CalendarTables, ClassesAndSharedInstances) {
  // Ids outside 1 to 12 fall back to the Gregorian class, and further down id 13 even shares the
  // instance of id 1.
  EXPECT_EQ(gxGetCalendarClass(13), TgxGregorianCalendarTable::StaticClass());
  EXPECT_EQ(gxGetCalendarClass(0), TgxGregorianCalendarTable::StaticClass());
  EXPECT_EQ(gxGetCalendarClass(7), TgxThaiCalendarTable::StaticClass());
  for (Integer id = 1; id <= 12; ++id) {
    SCOPED_TRACE(id);
    TgxCustomCalendarTable* table = gxGetCalendar(id);
    EXPECT_EQ(table->CalendarID(), id);
    EXPECT_EQ(gxGetCalendar(id), table); // every table, the era tables too, is made once
    EXPECT_EQ(gxIsGregorianCalendar(table), id == 1 || id == 2 || id >= 9);
  }
  EXPECT_EQ(gxGetCalendar(13), gxGetCalendar(1));
  EXPECT_EQ(gxGetCalendar(3)->DefaultEra(), gxGetCalendar(3)->Eras()->Items(3));
  EXPECT_EQ(gxGetCalendar(1)->Eras()->Count(), 0);
  EXPECT_EQ(gxGetCalendar(8)->AlgorithmType(), catLunarSolarCalendar);
}

TEST(CalendarTables, TablesMadeDirectlyLeaveTheListWhenFreed) {
  auto* table = New<TgxThaiCalendarTable>();
  EXPECT_NE(gxGetCalendar(7), nullptr);
  table->Free();
  // If the freed table were still listed, this call would use released memory. It has to find or
  // make a live one.
  EXPECT_EQ(gxGetCalendar(7)->FromDateTime(EncodeDate(2024, 1, 1)).Year, 2567u);
}

TEST(CalendarTables, LocalCalendarFollowsTheThreadLocale) {
  EXPECT_EQ(gxGetLocalCalendarID(), 1);
  // A null table means the calendar of the current locale, so the answer turns false once the Thai
  // locale is set below.
  EXPECT_TRUE(gxIsGregorianCalendar(nullptr));
  TLocaleGuard locale(LOCALE_TH_TH);
  EXPECT_EQ(gxGetLocalCalendar()->CalendarID(), 7);
  EXPECT_FALSE(gxIsGregorianCalendar(nullptr));
  EXPECT_EQ(gxGetCalendarID(LOCALE_AR_SA), 6);
}

TEST(CalendarTables, EraAssign) {
  // The values are those of era 3 in the conversion table: 32516 is 1989-01-08, 1989 - 1988 gives
  // year 1, and 9999 - 1988 gives the last year, 8011. The copy starts with zeros, so a field that
  // Assign left out would show.
  auto* era = New<TgxEra>(4, 32516.0, 1988, 1, 8011);
  auto* copy = New<TgxEra>(0, 0.0, 0, 0, 0);
  copy->Assign(era);
  EXPECT_EQ(copy->Era(), 4);
  EXPECT_EQ(copy->StartDate(), 32516.0);
  EXPECT_EQ(copy->YearOffset(), 1988);
  EXPECT_EQ(copy->MinEraYear(), 1);
  EXPECT_EQ(copy->MaxEraYear(), 8011);
  copy->Free();
  era->Free();
}

// ---------------------------------------------------------------------------------------------------
struct TextCase {
  Integer Calendar;
  const char* Kind; // "d", "m" or "y"
  const char16_t* Text;
  Integer Year; // for month texts
  Integer Expected;
};

// Two-digit years fall into a window of a hundred years, 1950 to 2049 for calendar 1 and 2473 to
// 2572 for calendar 7, while the Japanese year is taken as it stands. Hebrew letters are added up:
// 9 + 6 = 15 for the day, and 400 + 300 + 80 + 4 = 784 for the year, to which 5000 is added.
const TextCase kTexts[] = {
    {1, "y", u"49", 0, 2049},
    {1, "y", u"50", 0, 1950},
    {1, "y", u"2024", 0, 2024},
    {1, "y", u"7", 0, 2007},
    {7, "y", u"72", 0, 2572},
    {7, "y", u"73", 0, 2473},
    {3, "y", u"45", 0, 45},
    {1, "m", u"march", 2024, 3},
    {1, "m", u"SEP", 2024, 9},
    {1, "m", u"11", 2024, 11},
    {1, "d", u"05", 0, 5},
    {8, "d", u"\u05D8\u05D5", 0, 15},                     // tet vav
    {8, "y", u"\u05EA\u05E9\u05E4\u05F3\u05D3", 0, 5784}, // tav shin pe, a geresh, dalet
    {8, "y", u"\u05EA\u05E9\u05E3", 0, 5780},             // final pe counts as pe
    {8, "m", u"\u05D6", 5784, 7},                         // zayin: the leap month of a leap year
    {8, "m", u"3", 5784, 3},
};

TEST(CalendarTables, DayMonthAndYearTexts) {
  for (const TextCase& c : kTexts) {
    SCOPED_TRACE(StringToUTF8(c.Text));
    TgxCustomCalendarTable* table = gxGetCalendar(c.Calendar);
    Integer n = c.Kind[0] == 'd'   ? table->GetDayNumber(c.Text)
                : c.Kind[0] == 'm' ? table->GetMonthNumber(c.Year, c.Text)
                                   : table->GetYearNumber(c.Text);
    EXPECT_EQ(n, c.Expected);
  }
  // Full and short month names match in either case, but a name cut off in between is refused.
  EXPECT_THROW(gxGetCalendar(1)->GetMonthNumber(2024, u"Marc"), EConvertError);
  // In the Windows-1255 code page the byte E0 is the letter alef, so narrowing characters to bytes
  // would wrongly accept this one.
  EXPECT_THROW(gxGetCalendar(8)->GetDayNumber(u"\u00E0"), EConvertError); // no Hebrew letter
}

} // namespace
