// The lunar Hijri and the lunisolar Hebrew calendar tables.
#include "platform/runtime/DateTime.h"
#include "ui/foundation/gxCalendarTables.h"
#include "ui/foundation/gxCalendarTablesInternal.h"

using namespace gx_calendar;

// Converts between date-time values and Hijri or Hebrew dates by two different routes. The Hijri
// table computes its dates from a 30-year cycle in which 11 years are a day longer. The Hebrew
// table looks up where 1 January falls in the Hebrew year and which of six year kinds that year
// has, then counts month lengths from there. Its FromDateTime searches by calling ToDateTime again
// and again, so a change to ToDateTime affects both directions. Week numbers and the matching of
// local month names are shared helpers that call back into the table's virtual methods.
const Integer gxHebrewLunarMonthLen[7][14] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 30, 29, 29, 29, 30, 29, 30, 29, 30, 29, 30, 29, 0},
    {0, 30, 29, 30, 29, 30, 29, 30, 29, 30, 29, 30, 29, 0},
    {0, 30, 30, 30, 29, 30, 29, 30, 29, 30, 29, 30, 29, 0},
    {0, 30, 29, 29, 29, 30, 30, 29, 30, 29, 30, 29, 30, 29},
    {0, 30, 29, 30, 29, 30, 30, 29, 30, 29, 30, 29, 30, 29},
    {0, 30, 30, 30, 29, 30, 30, 29, 30, 29, 30, 29, 30, 29},
};

// Gregorian years 1583 to 2240, from the arithmetic Hebrew calendar.
const Integer gxHebrewTable[658][2] = {
    {7, 3},  {17, 3}, {0, 4},  {11, 2}, {21, 6}, {1, 3},  {13, 2}, {25, 4}, {5, 3},  {16, 2}, {27, 6},
    {9, 1},  {20, 2}, {0, 6},  {11, 3}, {23, 4}, {4, 2},  {14, 3}, {27, 4}, {8, 2},  {18, 3}, {28, 6},
    {11, 1}, {22, 5}, {2, 3},  {12, 3}, {25, 4}, {6, 2},  {16, 3}, {26, 6}, {8, 2},  {20, 1}, {0, 6},
    {11, 2}, {24, 4}, {4, 3},  {15, 2}, {25, 6}, {8, 1},  {19, 2}, {29, 6}, {9, 3},  {22, 4}, {3, 2},
    {13, 3}, {25, 4}, {6, 3},  {17, 2}, {27, 6}, {7, 3},  {19, 2}, {31, 4}, {11, 3}, {23, 4}, {5, 2},
    {15, 3}, {25, 6}, {6, 2},  {19, 1}, {29, 6}, {10, 2}, {22, 4}, {3, 3},  {14, 2}, {24, 6}, {6, 1},
    {17, 3}, {28, 5}, {8, 3},  {20, 1}, {32, 5}, {12, 3}, {22, 6}, {4, 1},  {16, 2}, {26, 6}, {6, 3},
    {17, 2}, {0, 4},  {10, 3}, {22, 4}, {3, 2},  {14, 3}, {24, 6}, {5, 2},  {17, 1}, {28, 6}, {9, 2},
    {19, 3}, {31, 4}, {13, 2}, {23, 6}, {3, 3},  {15, 1}, {27, 5}, {7, 3},  {17, 3}, {29, 4}, {11, 2},
    {21, 6}, {3, 1},  {14, 2}, {25, 6}, {5, 3},  {16, 2}, {28, 4}, {9, 3},  {20, 2}, {0, 6},  {12, 1},
    {23, 6}, {4, 2},  {14, 3}, {26, 4}, {8, 2},  {18, 3}, {0, 4},  {10, 3}, {21, 5}, {1, 3},  {13, 1},
    {24, 5}, {5, 3},  {15, 3}, {27, 4}, {8, 2},  {19, 3}, {29, 6}, {10, 2}, {22, 4}, {3, 3},  {14, 2},
    {26, 4}, {6, 3},  {18, 2}, {28, 6}, {10, 1}, {20, 6}, {2, 2},  {12, 3}, {24, 4}, {5, 2},  {16, 3},
    {28, 4}, {8, 3},  {19, 2}, {0, 6},  {12, 1}, {23, 5}, {3, 3},  {14, 3}, {26, 4}, {7, 2},  {17, 3},
    {28, 6}, {9, 2},  {21, 4}, {1, 3},  {13, 2}, {25, 4}, {5, 3},  {16, 2}, {27, 6}, {9, 1},  {19, 3},
    {0, 5},  {11, 3}, {23, 4}, {4, 2},  {14, 3}, {25, 6}, {7, 1},  {18, 2}, {28, 6}, {9, 3},  {21, 4},
    {2, 2},  {12, 3}, {25, 4}, {6, 2},  {16, 3}, {26, 6}, {8, 2},  {20, 1}, {0, 6},  {11, 2}, {22, 6},
    {4, 1},  {15, 2}, {25, 6}, {6, 3},  {18, 1}, {29, 5}, {9, 3},  {22, 4}, {2, 3},  {13, 2}, {23, 6},
    {4, 3},  {15, 2}, {27, 4}, {7, 3},  {19, 2}, {31, 4}, {11, 3}, {21, 6}, {3, 2},  {15, 1}, {25, 6},
    {6, 2},  {17, 3}, {29, 4}, {10, 2}, {20, 6}, {3, 1},  {13, 3}, {24, 5}, {4, 3},  {16, 1}, {27, 5},
    {7, 3},  {17, 3}, {0, 4},  {11, 2}, {21, 6}, {1, 3},  {13, 2}, {25, 4}, {5, 3},  {16, 2}, {29, 4},
    {9, 3},  {19, 6}, {30, 2}, {13, 1}, {23, 6}, {4, 2},  {14, 3}, {27, 4}, {8, 2},  {18, 3}, {0, 4},
    {11, 3}, {22, 5}, {2, 3},  {14, 1}, {26, 5}, {6, 3},  {16, 3}, {28, 4}, {10, 2}, {20, 6}, {30, 3},
    {11, 2}, {24, 4}, {4, 3},  {15, 2}, {25, 6}, {8, 1},  {19, 2}, {29, 6}, {9, 3},  {22, 4}, {3, 2},
    {13, 3}, {25, 4}, {7, 2},  {17, 3}, {27, 6}, {9, 1},  {21, 5}, {1, 3},  {11, 3}, {23, 4}, {5, 2},
    {15, 3}, {25, 6}, {6, 2},  {19, 1}, {29, 6}, {10, 2}, {22, 4}, {3, 3},  {14, 2}, {24, 6}, {6, 1},
    {18, 2}, {28, 6}, {8, 3},  {20, 4}, {2, 2},  {12, 3}, {24, 4}, {4, 3},  {16, 2}, {26, 6}, {6, 3},
    {17, 2}, {0, 4},  {10, 3}, {22, 4}, {3, 2},  {14, 3}, {24, 6}, {5, 2},  {17, 1}, {28, 6}, {9, 2},
    {21, 4}, {1, 3},  {13, 2}, {23, 6}, {5, 1},  {15, 3}, {27, 5}, {7, 3},  {19, 1}, {0, 5},  {10, 3},
    {22, 4}, {2, 3},  {13, 2}, {24, 6}, {4, 3},  {15, 2}, {27, 4}, {8, 3},  {20, 4}, {1, 2},  {11, 3},
    {22, 6}, {3, 2},  {15, 1}, {25, 6}, {7, 2},  {17, 3}, {29, 4}, {10, 2}, {21, 6}, {1, 3},  {13, 1},
    {24, 5}, {5, 3},  {15, 3}, {27, 4}, {8, 2},  {19, 6}, {1, 1},  {12, 2}, {22, 6}, {3, 3},  {14, 2},
    {26, 4}, {6, 3},  {18, 2}, {28, 6}, {10, 1}, {20, 6}, {2, 2},  {12, 3}, {24, 4}, {5, 2},  {16, 3},
    {28, 4}, {9, 2},  {19, 6}, {30, 3}, {12, 1}, {23, 5}, {3, 3},  {14, 3}, {26, 4}, {7, 2},  {17, 3},
    {28, 6}, {9, 2},  {21, 4}, {1, 3},  {13, 2}, {25, 4}, {5, 3},  {16, 2}, {27, 6}, {9, 1},  {19, 6},
    {30, 2}, {11, 3}, {23, 4}, {4, 2},  {14, 3}, {27, 4}, {7, 3},  {18, 2}, {28, 6}, {11, 1}, {22, 5},
    {2, 3},  {12, 3}, {25, 4}, {6, 2},  {16, 3}, {26, 6}, {8, 2},  {20, 4}, {30, 3}, {11, 2}, {24, 4},
    {4, 3},  {15, 2}, {25, 6}, {8, 1},  {18, 3}, {29, 5}, {9, 3},  {22, 4}, {3, 2},  {13, 3}, {23, 6},
    {6, 1},  {17, 2}, {27, 6}, {7, 3},  {20, 4}, {1, 2},  {11, 3}, {23, 4}, {5, 2},  {15, 3}, {25, 6},
    {6, 2},  {19, 1}, {29, 6}, {10, 2}, {20, 6}, {3, 1},  {14, 2}, {24, 6}, {4, 3},  {17, 1}, {28, 5},
    {8, 3},  {20, 4}, {1, 3},  {12, 2}, {22, 6}, {2, 3},  {14, 2}, {26, 4}, {6, 3},  {17, 2}, {0, 4},
    {10, 3}, {20, 6}, {1, 2},  {14, 1}, {24, 6}, {5, 2},  {15, 3}, {28, 4}, {9, 2},  {19, 6}, {1, 1},
    {12, 3}, {23, 5}, {3, 3},  {15, 1}, {27, 5}, {7, 3},  {17, 3}, {29, 4}, {11, 2}, {21, 6}, {1, 3},
    {12, 2}, {25, 4}, {5, 3},  {16, 2}, {28, 4}, {9, 3},  {19, 6}, {30, 2}, {12, 1}, {23, 6}, {4, 2},
    {14, 3}, {26, 4}, {8, 2},  {18, 3}, {0, 4},  {10, 3}, {22, 5}, {2, 3},  {14, 1}, {25, 5}, {6, 3},
    {16, 3}, {28, 4}, {9, 2},  {20, 6}, {30, 3}, {11, 2}, {23, 4}, {4, 3},  {15, 2}, {27, 4}, {7, 3},
    {19, 2}, {29, 6}, {11, 1}, {21, 6}, {3, 2},  {13, 3}, {25, 4}, {6, 2},  {17, 3}, {27, 6}, {9, 1},
    {20, 5}, {30, 3}, {10, 3}, {22, 4}, {3, 2},  {14, 3}, {24, 6}, {5, 2},  {17, 1}, {28, 6}, {9, 2},
    {21, 4}, {1, 3},  {13, 2}, {23, 6}, {5, 1},  {16, 2}, {27, 6}, {7, 3},  {19, 4}, {30, 2}, {11, 3},
    {23, 4}, {3, 3},  {14, 2}, {25, 6}, {5, 3},  {16, 2}, {28, 4}, {9, 3},  {21, 4}, {2, 2},  {12, 3},
    {23, 6}, {4, 2},  {16, 1}, {26, 6}, {8, 2},  {20, 4}, {30, 3}, {11, 2}, {22, 6}, {4, 1},  {14, 3},
    {25, 5}, {6, 3},  {18, 1}, {29, 5}, {9, 3},  {22, 4}, {2, 3},  {13, 2}, {23, 6}, {4, 3},  {15, 2},
    {27, 4}, {7, 3},  {20, 4}, {1, 2},  {11, 3}, {21, 6}, {3, 2},  {15, 1}, {25, 6}, {6, 2},  {17, 3},
    {29, 4}, {10, 2}, {20, 6}, {3, 1},  {13, 3}, {24, 5}, {4, 3},  {17, 1}, {28, 5}, {8, 3},  {18, 6},
    {1, 1},  {12, 2}, {22, 6}, {2, 3},  {14, 2}, {26, 4}, {6, 3},  {17, 2}, {28, 6}, {10, 1}, {20, 6},
    {1, 2},  {12, 3}, {24, 4}, {5, 2},  {15, 3}, {28, 4}, {9, 2},  {19, 6}, {33, 3}, {12, 1}, {23, 5},
    {3, 3},  {13, 3}, {25, 4}, {6, 2},  {16, 3}, {26, 6}, {8, 2},  {20, 4}, {30, 3}, {11, 2}, {24, 4},
    {4, 3},  {15, 2}, {25, 6}, {8, 1},  {18, 6}, {33, 2}, {9, 3},  {22, 4}, {3, 2},  {13, 3}, {25, 4},
    {6, 3},  {17, 2}, {27, 6}, {9, 1},  {21, 5}, {1, 3},  {11, 3}, {23, 4}, {5, 2},  {15, 3}, {25, 6},
    {6, 2},  {19, 4}, {33, 3}, {10, 2}, {22, 4}, {3, 3},  {14, 2}, {24, 6}, {6, 1},
};

namespace {

// Counts the leap years of the unfinished 30-year cycle before AYear; callers add 11 for each
// finished cycle. For year 1446, 1445 % 30 = 5, so years 1 to 5 are tested and 2 and 5 count,
// giving 2.
Integer LeapYearsBefore(const TgxCustomCalendarTable* ATable, Int64 AYear) {
  Integer result = 0;
  // Position i in the cycle can stand in for the real year because the Hijri leap rule depends on
  // the year modulo 30 alone. For years 1, 31, 61 and so on the loop does not run.
  for (Int64 i = 1; i <= (AYear - 1) % 30; ++i)
    if (ATable->IsLeapYear(static_cast<Integer>(i))) ++result;
  return result;
}

// The first month of the year whose local name is the text (case aside); 0 when none is.
Integer LocalMonthNumber(const TgxCustomCalendarTable* ATable, Integer AYear, const String& AText,
                         Integer AMonths) {
  // The caller sets AMonths, so the same search serves 12-month and 13-month calendars. Months
  // count from 1, which leaves 0 free to mean that nothing matched.
  for (Integer month = 1; month <= AMonths; ++month) {
    String name = gxGetLocalMonthName(AYear, month, ATable);
    // A month without a local name is skipped; otherwise an empty text would match it.
    if (!name.empty() && AnsiSameText(name, AText)) return month;
  }
  return 0;
}

// Week numbers of the lunar tables. Weeks start on the table's first week day; AStartOfWeek is not used.
Integer LunarWeekNumber(const TgxCustomCalendarTable* ATable, const TgxDateTime& ADate,
                        TgxFirstWeekOfYear AFirstWeekOfYear) {
  // Resolved first because the comparisons below know the concrete rules and not the system
  // setting.
  if (AFirstWeekOfYear == fwySystem) AFirstWeekOfYear = kxGetLocalFirstWeekOfYear();
  // The fresh TgxDateTime supplies midnight, so the first day of the year is compared without a
  // time of day.
  TgxDateTime first = MakeDate(ADate.Era, static_cast<Integer>(ADate.Year), 1, 1, TgxDateTime());
  TDateTime yearStart = ATable->ToDateTime(first);
  // The start of the week holding the year's first day, hence on or before yearStart.
  TDateTime start = ATable->GetFirstDayOfWeek(first);
  // Decides whether that week is week 1. For the four-day rule, start + 3 is its fourth day: if
  // the year begins 4 days after start, the week has just 3 days in the new year and week 1 begins
  // 7 days later; if it begins 3 days after, the week has 4 and stays.
  if ((AFirstWeekOfYear == fwyFirstFullWeek && start < yearStart) ||
      (AFirstWeekOfYear == fwyFirstFourDays && start + 3 < yearStart))
    start += 7;
  // Both sides are cut to whole days so that the time of day cannot affect the count. A date 13
  // days after start gives 13 / 7 + 1 = 2.
  Integer result = static_cast<Integer>((Trunc(ATable->ToDateTime(ADate)) - Trunc(start)) / 7 + 1);
  // Days in the last month can already belong to week 1 of the next year, so they are looked at
  // again. The month count is asked of the table because the last Hebrew month is 12 or 13.
  if (ADate.Month ==
      static_cast<Cardinal>(ATable->GetMonthsInYear(ADate.Era, static_cast<Integer>(ADate.Year)))) {
    TDateTime weekStart = ATable->GetFirstDayOfWeek(ADate);
    // With fwyJan1 it is enough that the last day of the week falls in month 1; with the four-day
    // rule its fourth day must. The full-week rule needs no case, since a week that straddles the
    // boundary is not a full week of the new year.
    if ((AFirstWeekOfYear == fwyJan1 && ATable->FromDateTime(weekStart + 6).Month == 1) ||
        (AFirstWeekOfYear == fwyFirstFourDays && ATable->FromDateTime(weekStart + 3).Month == 1))
      result = 1;
  }
  return result;
}

// The Hebrew date of 1 January as gxHebrewTable codes it.
void DecodeNewYearsDay(Integer ACode, Integer& AMonth, Integer& ADay) {
  // Month 4 has 29 days in each kind of year, so codes 1 to 29 can be its day directly. The values
  // 0 and 30 to 33 are then free to mark days in months 3 and 5.
  switch (ACode) {
  case 0:
  case 31:
  case 32:
    AMonth = 5;
    // Code 0 gives day 1, code 31 day 2 and code 32 day 3.
    ADay = ACode == 0 ? 1 : ACode - 29;
    break;
  case 30:
    AMonth = 3;
    ADay = 30;
    break;
  case 33:
    AMonth = 3;
    ADay = 29;
    break;
  default:
    // For the first row the code is 7, so 1 January 1583 is day 7 of month 4.
    AMonth = 4;
    ADay = ACode;
    break;
  }
}

// Numeric values of the Hebrew letters alef to tav (U+05D0 to U+05EA), final forms as their base letters.
const Integer kHebrewLetterValues[27] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10,  20,  20,  30, 40,
                                         40, 50, 50, 60, 70, 80, 80, 90, 90, 100, 200, 300, 400};

} // namespace

// ---------------------------------------------------------------------------------------------------
// TgxHijriCalendarTable

void TgxHijriCalendarTable::Create() {
  Inherited::Create();
  // The default era is created apart from the base's era list, so this class has to free it itself
  // in Destroy.
  FDefaultEra = NewDefaultEra();
}

void TgxHijriCalendarTable::Destroy() {
  // The era is released and its pointer cleared before the base part of the table is torn down.
  // Pointers obtained from DefaultEra are invalid from here on.
  FreeAndNil(FDefaultEra);
  Inherited::Destroy();
}

TDateTime TgxHijriCalendarTable::GetMaxSupportedDate() const {
  return EncodeDate(9666, 4, 3);
}

TDateTime TgxHijriCalendarTable::GetMinSupportedDate() const {
  return EncodeDate(622, 7, 16);
}

bool TgxHijriCalendarTable::IsLeapYear(Integer, Integer AYear) const {
  // The remainder is the year's place in the cycle. C++ gives a negative remainder for a negative
  // year, and shifting by a negative count is undefined, so the next step brings it into 0 to 29.
  Integer r = AYear % 30;
  if (r < 0) r += 30;
  // Each set bit marks a leap position: 2, 5, 7, 10, 13, 15, 18, 21, 24, 26 and 29. These are the
  // 11 long years behind the cycle length, 30 * 354 + 11 = 10,631 days; changing the mask means
  // changing the 11 used in both conversions.
  return ((0x2524A4A4u >> r) & 1u) != 0;
}

bool TgxHijriCalendarTable::IsLeapMonth(Integer AEra, Integer AYear, Integer AMonth) const {
  return IsLeapYear(AEra, AYear) && AMonth == 12;
}

bool TgxHijriCalendarTable::IsLeapDay(Integer AEra, Integer AYear, Integer AMonth, Integer ADay) const {
  return IsLeapMonth(AEra, AYear, AMonth) && ADay == 30;
}

Integer TgxHijriCalendarTable::GetDaysInMonth(Integer AEra, Integer AYear, Integer AMonth) const {
  // Must come before the even-odd rule, which would give month 12 only 29 days.
  if (IsLeapMonth(AEra, AYear, AMonth)) return 30;
  return AMonth % 2 == 0 ? 29 : 30;
}

Integer TgxHijriCalendarTable::GetDaysInYear(Integer AEra, Integer AYear) const {
  // Six months of 30 and six of 29 days make 354; the leap day at the end of month 12 makes 355.
  return IsLeapYear(AEra, AYear) ? 355 : 354;
}

TgxDateTime TgxHijriCalendarTable::FromDateTime(TDateTime ADate) const {
  TgxDateTime r;
  SetTimeOfDate(r, ADate);
  // Numbers the days so that n = 1 is the first day of Hijri year 1, matching the 227013 added in
  // ToDateTime. Trunc cuts toward zero, which gives the right day on both sides of 1899-12-30
  // because the time is stored away from zero. For 7 July 2024, n is 512,061.
  Int64 n = Trunc(ADate) - static_cast<Int64>(EncodeDate(1, 1, 1)) + 1 - 227013;
  // Estimates the year from the average year length of 10,631 / 30 days. For n = 512,061 this
  // gives 1445 + 1 = 1446.
  Int64 year = n * 30 / 10631 + 1;
  // Removes the days of the years before: 1445 * 354 + 48 * 11 + 2 = 512,060 for year 1446, which
  // leaves n = 1, the first day of that year.
  n -= (year - 1) * 354 + (year - 1) / 30 * 11 + LeapYearsBefore(this, year);
  // A day before the year's first (n = 0 is the last day of the year before) belongs to the years before.
  while (n <= 0) {
    // The estimate can be one year too high at the end of a year. For n = 512,060 it gives 1446
    // and leaves 0; stepping back adds the 355 days of leap year 1445, and the date becomes day 30
    // of month 12.
    --year;
    n += GetDaysInYear(static_cast<Integer>(year));
  }
  Integer month = 1;
  // The comparison is strict, so when n equals the month's length the search stops on that month's
  // last day.
  while (GetDaysInMonth(static_cast<Integer>(year), month) < n) {
    n -= GetDaysInMonth(static_cast<Integer>(year), month);
    // Running past month 12 carries over into month 1 of the next year.
    if (++month > 12) {
      month = 1;
      ++year;
    }
  }
  r.Year = static_cast<Cardinal>(year);
  r.Month = static_cast<Cardinal>(month);
  r.Day = static_cast<Cardinal>(n);
  return r;
}

TDateTime TgxHijriCalendarTable::ToDateTime(const TgxDateTime& ADate) const {
  // Back to a signed number before subtracting, so that a year of 0 or less, stored as unsigned by
  // FromDateTime, keeps its meaning.
  Int64 year = static_cast<Integer>(ADate.Year);
  Int64 days = (year - 1) * 354 + 227013 + (year - 1) / 30 * 11 + LeapYearsBefore(this, year) +
               GetDayOfYear(ADate) + static_cast<Int64>(EncodeDate(1, 1, 1)) - 1;
  // The time is not simply added: before 1899-12-30 it counts away from zero, so day -2 at 6:00 is
  // -2.25 and not -1.75.
  return ComposeDateTime(static_cast<TDateTime>(days), TimeOfDate(ADate));
}

Integer TgxHijriCalendarTable::GetMonthNumber(Integer AYear, const String& AText) const {
  // Local month names are tried first. Other texts go to the base version, which raises
  // EConvertError when the text is no number.
  Integer month = LocalMonthNumber(this, AYear, AText, 12);
  return month != 0 ? month : Inherited::GetMonthNumber(AYear, AText);
}

Integer TgxHijriCalendarTable::GetWeekNumber(const TgxDateTime& ADate, TDay,
                                             TgxFirstWeekOfYear AFirstWeekOfYear) const {
  return LunarWeekNumber(this, ADate, AFirstWeekOfYear);
}

// ---------------------------------------------------------------------------------------------------
// TgxHebrewCalendarTable

void TgxHebrewCalendarTable::Create() {
  Inherited::Create();
  FDefaultEra = NewDefaultEra();
}

void TgxHebrewCalendarTable::Destroy() {
  FreeAndNil(FDefaultEra);
  Inherited::Destroy();
}

TDateTime TgxHebrewCalendarTable::GetMaxSupportedDate() const {
  // Carries the last millisecond of the day, so any time on that day is within the limit. The year
  // agrees with the highest supported one: 2239 + 3760 = 5999.
  return EncodeDateTime(2239, 9, 29, 23, 59, 59, 999);
}

TDateTime TgxHebrewCalendarTable::GetMinSupportedDate() const {
  return EncodeDate(1583, 1, 1);
}

Integer TgxHebrewCalendarTable::GetYearType(Integer AYear) const {
  // Guards the table lookup below, which would otherwise read outside the array. The returned 0
  // selects the all-zero row of month lengths.
  if (AYear < GetMinSupportedYear() || AYear > GetMaxSupportedYear()) return 0;
  // Row 0 belongs to year 5343 and row 656 to year 5999.
  Integer kind = gxHebrewTable[AYear - GetMinSupportedYear()][1];
  // Kinds 4 to 6 are the leap forms of 1 to 3. Subtracting 3 drops the leap information, and users
  // of the month-length table add 3 again for a leap year.
  return kind > 3 ? kind - 3 : kind;
}

bool TgxHebrewCalendarTable::IsLeapYear(Integer, Integer AYear) const {
  // The range tests stand before the lookup and short-circuit it, so a year outside the range is
  // reported as common and the array is not touched.
  return AYear >= GetMinSupportedYear() && AYear <= GetMaxSupportedYear() &&
         gxHebrewTable[AYear - GetMinSupportedYear()][1] >= 4;
}

Integer TgxHebrewCalendarTable::GetMonthsInYear(Integer AEra, Integer AYear) const {
  return IsLeapYear(AEra, AYear) ? 13 : 12;
}

Integer TgxHebrewCalendarTable::GetDaysInMonth(Integer AEra, Integer AYear, Integer AMonth) const {
  // The 0 for an invalid month is relied on: FromDateTime ends its search when it meets a length
  // of 0.
  if (!IsValidMonth(AEra, AYear, AMonth)) return 0;
  return gxHebrewLunarMonthLen[GetYearType(AYear) + (IsLeapYear(AEra, AYear) ? 3 : 0)][AMonth];
}

Integer TgxHebrewCalendarTable::GetDaysInYear(Integer AEra, Integer AYear) const {
  if (!IsValidYear(AEra, AYear)) return 0;
  Integer type = GetYearType(AYear);
  // These totals must agree with the sums of the rows in gxHebrewLunarMonthLen; row 1, for
  // example, adds up to 353.
  Integer days = type == 2 ? 354 : type == 3 ? 355 : 353;
  // A leap year is 30 days longer: month 6 grows from 29 to 30 days and a month of 29 days is
  // added. Row 4 adds up to 383 = 353 + 30.
  return IsLeapYear(AEra, AYear) ? days + 30 : days;
}

Integer TgxHebrewCalendarTable::GetFullWeeksInYear(Integer AYear) const {
  // Gives 50 for a common year of 353 to 355 days, and 54 or 55 for a leap year of 383 to 385.
  return GetDaysInYear(AYear) / 7;
}

bool TgxHebrewCalendarTable::IsLeapMonth(Integer AEra, Integer AYear, Integer AMonth) const {
  return IsValidMonth(AEra, AYear, AMonth) && IsLeapYear(AEra, AYear) && AMonth == 7;
}

bool TgxHebrewCalendarTable::IsLeapDay(Integer AEra, Integer AYear, Integer AMonth, Integer ADay) const {
  // Validity is tested with the day included, so day 30 of month 7, which has 29 days, is not a
  // leap day.
  return IsValidDay(AEra, AYear, AMonth, ADay) && IsLeapMonth(AEra, AYear, AMonth);
}

TDateTime TgxHebrewCalendarTable::ToDateTime(const TgxDateTime& ADate) const {
  TDateTime r;
  // An invalid date is answered with the lowest supported date and raises no error here. The check
  // also keeps the array indexes below within bounds.
  if (IsNotValid(ADate, r)) return r;
  Integer year = static_cast<Integer>(ADate.Year);
  // The Gregorian year whose 1 January lies within this Hebrew year. The Hebrew year itself began
  // in the autumn before, so its early months fall in gregorianYear - 1.
  Integer gregorianYear = year - 3760;
  Integer newYearMonth, newYearDay;
  DecodeNewYearsDay(gxHebrewTable[gregorianYear - 1583][0], newYearMonth, newYearDay);
  const Integer* lengths = gxHebrewLunarMonthLen[GetYearType(year) + (IsLeapYear(year) ? 3 : 0)];
  Integer month = static_cast<Integer>(ADate.Month), day = static_cast<Integer>(ADate.Day);
  Integer diff;
  // Finds the signed number of days from 1 January to the wanted date; how it is counted depends
  // on which of the two comes first.
  if (month == newYearMonth) {
    diff = day - newYearDay;
  } else if (month > newYearMonth) {
    // Adds the rest of the month holding 1 January, the whole months between, and the day. In
    // 5344, 1 January 1584 is day 17 of month 4, so day 1 of month 5 gives 29 - 17 + 1 = 13, which
    // is 14 January.
    diff = lengths[newYearMonth] - newYearDay + day;
    for (Integer m = newYearMonth + 1; m < month; ++m)
      diff += lengths[m];
  } else {
    // The same count in the other direction, negated at the end. For day 1 of month 1 in 5344 it
    // is 30 - 1 + 17 plus 30 + 30 for months 2 and 3, so 106 days before 1 January 1584: 17
    // September 1583.
    diff = lengths[month] - day + newYearDay;
    for (Integer m = month + 1; m < newYearMonth; ++m)
      diff += lengths[m];
    diff = -diff;
  }
  return ComposeDateTime(EncodeDate(static_cast<Word>(gregorianYear), 1, 1) + diff, TimeOfDate(ADate));
}

TgxDateTime TgxHebrewCalendarTable::FromDateTime(TDateTime ADate) const {
  CheckDateTime(ADate);
  TgxDateTime r;
  SetTimeOfDate(r, ADate);
  Int64 day = Trunc(ADate);
  // Starts from the Hebrew year that contains 1 January of the date's Gregorian year. That year
  // has already begun by then, so the search only has to move forward.
  Integer year = YearOf(ADate) + 3760, month = 1;
  // The day's position counted from 1 within the candidate month. For 1 January 1584 it is 107 in
  // month 1 of 5344; after three months of 30 days it is 17 in month 4, where the search ends.
  Int64 d = day - Trunc(ToDateTime(year, 1, 1)) + 1;
  // The length is fetched inside the condition because it changes with month and year. The test
  // for a length above 0 ends the loop once the search leaves the supported years, where it would
  // otherwise go on.
  for (Integer length; d > (length = GetDaysInMonth(year, month)) && length > 0;) {
    // Autumn dates reach this step. 6 September 1584 starts in 5344 at position 356, passes the
    // 355 days of that year and becomes day 1 of month 1 in 5345.
    if (month == GetMonthsInYear(year)) {
      ++year;
      month = 1;
    } else {
      ++month;
    }
    // Recomputed from the start of the new month, not reduced by the old length, so the result
    // agrees with ToDateTime by construction.
    d = day - Trunc(ToDateTime(year, month, 1)) + 1;
  }
  r.Year = static_cast<Cardinal>(year);
  r.Month = static_cast<Cardinal>(month);
  r.Day = static_cast<Cardinal>(d);
  return r;
}

Integer TgxHebrewCalendarTable::GetWeekNumber(const TgxDateTime& ADate, TDay,
                                              TgxFirstWeekOfYear AFirstWeekOfYear) const {
  return LunarWeekNumber(this, ADate, AFirstWeekOfYear);
}

Integer TgxHebrewCalendarTable::HebrewNumber(const String& AText) {
  Integer result = 0;
  // Letter order does not matter, and quotation marks or spaces inside a number are passed over.
  // Letters worth 9 and 6 give 15. A result of 0 tells callers that the text has no Hebrew letter.
  for (Char c : AText)
    if (c >= 0x05D0 && c <= 0x05EA) result += kHebrewLetterValues[c - 0x05D0];
  return result;
}

Integer TgxHebrewCalendarTable::GetDayNumber(const String& AText) const {
  Integer n = HebrewNumber(AText);
  // A text in ordinary digits has the sum 0 and is left to the base version.
  return n != 0 ? n : Inherited::GetDayNumber(AText);
}

Integer TgxHebrewCalendarTable::GetYearNumber(const String& AText) const {
  Integer n = HebrewNumber(AText);
  // Years in letters are taken as written without their thousands: 400 + 300 + 80 + 4 = 784
  // becomes 5784. A year in digits goes to the base version without this addition.
  return n != 0 ? n + 5000 : Inherited::GetYearNumber(AText);
}

Integer TgxHebrewCalendarTable::GetMonthNumber(Integer AYear, const String& AText) const {
  Integer n = HebrewNumber(AText);
  // The letter sum is accepted only if it is a month of the given year, so 13 needs a leap year.
  if (IsValidMonth(AYear, n)) return n;
  // Up to 13 names are compared so that the last month of a leap year can be found too; the base
  // version comes last, for plain digits.
  n = LocalMonthNumber(this, AYear, AText, 13);
  return n != 0 ? n : Inherited::GetMonthNumber(AYear, AText);
}
