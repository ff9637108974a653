// The calendar base class, the Gregorian tables, the era tables and the process's calendar list.
// The Hijri and Hebrew tables are in gxCalendarTablesLunar.cpp.
#include "ui/foundation/gxCalendarTables.h"

#include <climits>
#include <cmath>

#include "platform/runtime/DateTime.h"
#include "platform/runtime/WinNls.h"
#include "ui/foundation/gxCalendarTablesInternal.h"

namespace {

// The tables of the process, owned; none once the unit has shut down.
TObjectList* FCalendarList = nullptr;
// Set once at shut-down and not cleared again. It keeps CalendarList from building a second list
// that nothing would free.
bool FCalendarListFreed = false;

// Makes the owning list on first use. After shut-down it answers null, so every caller has to test
// the result before using it.
TObjectList* CalendarList() {
  if (!FCalendarList && !FCalendarListFreed) FCalendarList = New<TObjectList>(true);
  return FCalendarList;
}

// The destructor of this one static object runs at program exit and frees every table still
// listed. The flag is set before the list goes, so a call to CalendarList while the tables are
// being destroyed gets null instead of a new list.
struct TCalendarTablesFinalization {
  ~TCalendarTablesFinalization() {
    FCalendarListFreed = true;
    FreeAndNil(FCalendarList); // the tables find no list to leave while it frees them
  }
} CalendarTablesFinalization;

// Adds in 64 bits and holds the sum within the Integer range, so a huge step ends at the limit
// instead of wrapping round to the other sign.
Integer AddClamped(Integer AValue, Int64 ACount) {
  Int64 r = static_cast<Int64>(AValue) + ACount;
  return static_cast<Integer>(r < INT_MIN ? INT_MIN : r > INT_MAX ? INT_MAX : r);
}

} // namespace

// ---------------------------------------------------------------------------------------------------
namespace gx_calendar {

// A value that does not fit becomes 0, which is no month or day of a date. A plain cast would turn
// 65537 into 1 and let a wrong date pass as a good one.
Word ToWord(Int64 AValue) {
  return AValue < 0 || AValue > 0xFFFF ? 0 : static_cast<Word>(AValue);
}

// The three numbers are a Gregorian date; years of an era must go through YearToGregorianYear
// first.
TDateTime EncodeDay(Int64 AYear, Int64 AMonth, Int64 ADay) {
  return EncodeDate(ToWord(AYear), ToWord(AMonth), ToWord(ADay));
}

TDateTime TimeOfDate(const TgxDateTime& ADate) {
  return EncodeTime(ADate.Hours, ADate.Minutes, ADate.Seconds, ADate.Milliseconds);
}

// In a TDateTime before day 0 the fraction is still the time of day counted forward, though the
// number is negative. Day -2 at 06:00 is therefore -2.25, which needs the time subtracted, while
// day 2 at 06:00 is 2.25.
TDateTime ComposeDateTime(TDateTime ADay, TDateTime ATime) {
  return ADay < 0 ? ADay - ATime : ADay + ATime;
}

// Replaces the time fields and leaves era, year, month and day as they are.
void SetTimeOfDate(TgxDateTime& ADate, TDateTime AValue) {
  Word h, n, s, z;
  DecodeTime(AValue, h, n, s, z);
  ADate.Hours = static_cast<Byte>(h);
  ADate.Minutes = static_cast<Byte>(n);
  ADate.Seconds = static_cast<Byte>(s);
  ADate.Milliseconds = z;
}

// Turns a TDateTime into a number that grows steadily with time, for comparing. Day -2 at 06:00 is
// stored as -2.25 and gives 2 * -2 + 2.25 = -1.75; at 18:00 it is stored as -2.75 and gives -1.25,
// which is rightly the later one.
double LinearTime(TDateTime AValue) {
  return AValue < 0 ? 2 * std::trunc(AValue) - AValue : AValue;
}

// ATime supplies the time of day; its own era and date fields are overwritten in the copy.
TgxDateTime MakeDate(Integer AEra, Integer AYear, Integer AMonth, Integer ADay, const TgxDateTime& ATime) {
  TgxDateTime r = ATime;
  r.Era = AEra;
  r.Year = static_cast<Cardinal>(AYear);
  r.Month = static_cast<Cardinal>(AMonth);
  r.Day = static_cast<Cardinal>(ADay);
  return r;
}

// An era with offset 0, so its years are Gregorian years, and with a start that lies before year
// 1. Its number -1 is also the era value that YearToGregorianYear resolves to the default era. The
// caller owns the object.
TgxEra* NewDefaultEra() {
  return New<TgxEra>(-1, -700000.0, 0, 1, 9999);
}

} // namespace gx_calendar

using namespace gx_calendar;

// ---------------------------------------------------------------------------------------------------
// TgxEra

void TgxEra::Create(Integer AEra, TDateTime AStartDate, Integer AYearOffset, Integer AMinEraYear,
                    Integer AMaxEraYear) {
  // AYearOffset is what must be added to a year of the era to get the Gregorian year: with offset
  // 1988, year 1 is 1989.
  Inherited::Create();
  FEra = AEra;
  FStartDate = AStartDate;
  FYearOffset = AYearOffset;
  FMinEraYear = AMinEraYear;
  FMaxEraYear = AMaxEraYear;
}

// A source that is null or not an era goes to the inherited Assign, and no field here changes.
void TgxEra::Assign(TPersistent* Source) {
  auto* era = dynamic_cast<TgxEra*>(Source);
  if (!era) {
    Inherited::Assign(Source);
    return;
  }
  FEra = era->FEra;
  FMaxEraYear = era->FMaxEraYear;
  FMinEraYear = era->FMinEraYear;
  FStartDate = era->FStartDate;
  FYearOffset = era->FYearOffset;
}

// ---------------------------------------------------------------------------------------------------
// TgxCustomCalendarTable

void TgxCustomCalendarTable::Create() {
  Inherited::Create();
  FEras = New<TgxEras>();
  // Every table joins the list, including one made without gxGetCalendar. From then on the list
  // owns it, and gxGetCalendar may hand it out to others. After shut-down there is no list, and
  // the table stays with its maker.
  if (TObjectList* list = CalendarList()) list->Add(this);
}

void TgxCustomCalendarTable::Destroy() {
  // Extract takes the table out without freeing it; a removal that frees would destroy the object
  // a second time, as the list owns its items. The variable is read directly because CalendarList
  // could create a list just for this.
  if (FCalendarList) FCalendarList->Extract(this);
  FreeAndNil(FEras);
  Inherited::Destroy();
}

// AEra is an index into FEras, not the number stored in the TgxEra; -1 means the default era, and
// any other index out of range leaves the year alone. In the Japanese table, year 7 of index 3
// becomes 7 + 1988 = 1995.
void TgxCustomCalendarTable::YearToGregorianYear(Integer& AYear, Integer AEra) const {
  if (AEra == -1)
    AYear += GetDefaultEra()->YearOffset();
  else if (AEra >= 0 && AEra < FEras->Count())
    AYear += FEras->Items(AEra)->YearOffset();
}

// Judges the year by its 1 January. For 1989 the Japanese table answers index 2, since the era at
// index 3 starts on 8 January.
Integer TgxCustomCalendarTable::GetEra(Integer AYear) const {
  return GetEra(AYear, 1, 1);
}

// Takes a Gregorian date and answers the index of the last era that started on or before it, or -1
// when there are no eras or the date precedes them all. The loop keeps the last match, so FEras
// must be filled in ascending order of start date.
Integer TgxCustomCalendarTable::GetEra(Integer AYear, Integer AMonth, Integer ADay) const {
  if (FEras->Count() == 0) return -1;
  TDateTime date = EncodeDay(AYear, AMonth, ADay);
  Integer result = -1;
  for (Integer i = 0; i < FEras->Count(); ++i)
    if (FEras->Items(i)->StartDate() <= date) result = i;
  return result;
}

void TgxCustomCalendarTable::AdjustYear(Integer& AYear, Integer& AEra) const {
  AdjustYear(AYear, AEra, 1, 1);
}

// Restates a year in the era that really holds the given day, going through the Gregorian year.
// Japanese year 70 of index 2 is 70 + 1925 = 1995, which comes back as year 7 of index 3. If no
// era matches, AEra becomes -1 and AYear keeps its value.
void TgxCustomCalendarTable::AdjustYear(Integer& AYear, Integer& AEra, Integer AMonth, Integer ADay) const {
  Integer gregorianYear = AYear;
  YearToGregorianYear(gregorianYear, AEra);
  AEra = GetEra(gregorianYear, AMonth, ADay);
  // Every era, the first one included, counts its own years.
  if (AEra >= 0) AYear = gregorianYear - FEras->Items(AEra)->YearOffset();
}

// Both sides go through LinearTime because the raw numbers before day 0 order the hours of a day
// backwards: -2.75 is smaller than -2.25 but twelve hours later.
void TgxCustomCalendarTable::CheckDateTime(TDateTime& AValue) const {
  if (LinearTime(AValue) < LinearTime(GetMinSupportedDate())) AValue = GetMinSupportedDate();
  if (LinearTime(AValue) > LinearTime(GetMaxSupportedDate())) AValue = GetMaxSupportedDate();
}

// True means the date is not valid and AResult holds the earliest supported date, which the
// callers return as their answer. For a valid date AResult is left unset.
bool TgxCustomCalendarTable::IsNotValid(const TgxDateTime& ADate, TDateTime& AResult) const {
  if (IsValidDay(ADate.Era, static_cast<Integer>(ADate.Year), static_cast<Integer>(ADate.Month),
                 static_cast<Integer>(ADate.Day)))
    return false;
  AResult = GetMinSupportedDate();
  return true;
}

// The result is kept within the supported range by CheckDateTime, so a step beyond either end
// stops at that end.
TDateTime TgxCustomCalendarTable::AddDays(const TgxDateTime& ADate, Integer ACount) const {
  TDateTime r = IncDay(ToDateTime(ADate), ACount);
  CheckDateTime(r);
  return r;
}

TDateTime TgxCustomCalendarTable::AddWeeks(TDateTime ADate, Integer ACount) const {
  return AddWeeks(FromDateTime(ADate), ACount);
}

TDateTime TgxCustomCalendarTable::AddWeeks(const TgxDateTime& ADate, Integer ACount) const {
  // The product is formed in 64 bits: 400,000,000 weeks are 2,800,000,000 days, which is cut to
  // 2,147,483,647 instead of turning negative.
  return AddDays(ADate, AddClamped(0, static_cast<Int64>(ACount) * 7));
}

TDateTime TgxCustomCalendarTable::AddMonths(TDateTime ADate, Integer ACount) const {
  return AddMonths(FromDateTime(ADate), ACount);
}

TDateTime TgxCustomCalendarTable::AddMonths(const TgxDateTime& ADate, Integer ACount) const {
  TDateTime r;
  if (IsNotValid(ADate, r)) return r;
  Integer era = ADate.Era;
  Integer year = static_cast<Integer>(ADate.Year);
  // Kept in 64 bits so that a count near the Integer limit cannot overflow before the loop brings
  // the month back into a year.
  Int64 month = static_cast<Int64>(ADate.Month) + ACount;
  // The direction is settled once, before the loop changes the month. Going forward, 11 + 3 = 14
  // in a twelve-month year becomes month 2 of the next year; going back, 2 - 3 = -1 becomes month
  // 11 of the year before.
  bool forward = month > GetMonthsInYear(era, year);
  while (month > GetMonthsInYear(era, year) || month <= 0) {
    if (forward) {
      // Going forward, the months of the year being left are taken off before the year moves on.
      // Going back, the year moves first, because the months to add are those of the year being
      // entered. The order matters where years differ in their number of months.
      month -= GetMonthsInYear(era, year);
      ++year;
    } else {
      --year;
      month += GetMonthsInYear(era, year);
    }
  }
  Integer day = static_cast<Integer>(ADate.Day);
  Integer days = GetDaysInMonth(era, year, static_cast<Integer>(month));
  // A day the target month lacks becomes its last day: 31 January plus one month is 28 or 29
  // February.
  if (day > days) day = days;
  // Done after the day is cut, because an era can change in the middle of a month and the final
  // day decides which one applies.
  AdjustYear(year, era, static_cast<Integer>(month), day);
  r = ToDateTime(MakeDate(era, year, static_cast<Integer>(month), day, ADate));
  CheckDateTime(r);
  return r;
}

TDateTime TgxCustomCalendarTable::AddYears(TDateTime ADate, Integer ACount) const {
  return AddYears(FromDateTime(ADate), ACount);
}

// Settles the year first, then the month, then the day, since each limit depends on the parts
// before it. A date that is not valid, or a year outside the supported ones, gives the earliest
// supported date.
TDateTime TgxCustomCalendarTable::AddYears(const TgxDateTime& ADate, Integer ACount) const {
  TDateTime r;
  if (IsNotValid(ADate, r)) return r;
  Integer era = ADate.Era;
  Integer year = AddClamped(static_cast<Integer>(ADate.Year), ACount);
  AdjustYear(year, era);
  if (!IsValidYear(era, year)) return GetMinSupportedDate();
  Integer month = static_cast<Integer>(ADate.Month);
  // If the new year has fewer months than the old one, the date falls back to its last month.
  if (!IsValidMonth(era, year, month)) month = GetMonthsInYear(era, year);
  Integer day = static_cast<Integer>(ADate.Day);
  Integer days = GetDaysInMonth(era, year, month);
  if (day > days) day = days;
  // The first AdjustYear judged the year by 1 January; this one uses the real day. Japanese June
  // of year 63 at index 2, plus one year, is still index 2, year 64 after the first call, and
  // becomes index 3, year 1 here, as June 1989 lies in the later era.
  AdjustYear(year, era, month, day);
  r = ToDateTime(MakeDate(era, year, month, day, ADate));
  CheckDateTime(r);
  return r;
}

// The arguments are a Gregorian date; the result is the same day in this table's calendar.
TgxDateTime TgxCustomCalendarTable::FromDateTime(Cardinal AYear, Cardinal AMonth, Cardinal ADay) const {
  return FromDateTime(EncodeDay(AYear, AMonth, ADay));
}

TgxDateTime TgxCustomCalendarTable::FromDateTime(Cardinal AYear, Cardinal AMonth, Cardinal ADay,
                                                 Cardinal AHours, Cardinal AMinutes, Cardinal ASeconds,
                                                 Cardinal AMilliseconds) const {
  return FromDateTime(EncodeDateTime(ToWord(AYear), ToWord(AMonth), ToWord(ADay), ToWord(AHours),
                                     ToWord(AMinutes), ToWord(ASeconds), ToWord(AMilliseconds)));
}

Integer TgxCustomCalendarTable::GetDayOfYear(TDateTime ADate) const {
  return GetDayOfYear(FromDateTime(ADate));
}

// Adds the lengths of the months before the date's own. In a Gregorian common year 1 March gives 1
// + 31 + 28 = 60. Counting starts at month 1 even in a year in which an era begins later.
Integer TgxCustomCalendarTable::GetDayOfYear(const TgxDateTime& ADate) const {
  Integer result = static_cast<Integer>(ADate.Day);
  for (Integer m = 1; m < static_cast<Integer>(ADate.Month); ++m)
    result += GetDaysInMonth(ADate.Era, static_cast<Integer>(ADate.Year), m);
  return result;
}

// The overloads without an era pass -1, so the year is read in the default era.
Integer TgxCustomCalendarTable::GetDaysInMonth(Integer AYear, Integer AMonth) const {
  return GetDaysInMonth(-1, AYear, AMonth);
}

Integer TgxCustomCalendarTable::GetDaysInYear(Integer AYear) const {
  return GetDaysInYear(-1, AYear);
}

Integer TgxCustomCalendarTable::GetMonthsInYear(Integer AYear) const {
  return GetMonthsInYear(-1, AYear);
}

TDateTime TgxCustomCalendarTable::GetFirstDayOfWeek(TDateTime ADate) const {
  return GetFirstDayOfWeek(ADate, GetFirstWeekDay());
}

TDateTime TgxCustomCalendarTable::GetFirstDayOfWeek(TDateTime ADate, TDay AStartDayOfWeek) const {
  // The 7 is added before the remainder is taken because % keeps the sign of a negative number in
  // C++. With Sunday as 0, a Wednesday (3) in a week starting on Saturday (6) goes back (3 - 6 +
  // 7) % 7 = 4 days. The time of day is kept, and the result is not held to the supported range.
  return IncDay(ADate, -((GetWeekDay(ADate) - AStartDayOfWeek + 7) % 7));
}

TDateTime TgxCustomCalendarTable::GetFirstDayOfWeek(const TgxDateTime& ADate) const {
  return GetFirstDayOfWeek(ADate, GetFirstWeekDay());
}

TDateTime TgxCustomCalendarTable::GetFirstDayOfWeek(const TgxDateTime& ADate, TDay AStartDayOfWeek) const {
  // Goes through AddDays, so unlike the TDateTime overload the result is held to the supported
  // range.
  return AddDays(ADate, -((GetWeekDay(ADate) - AStartDayOfWeek + 7) % 7));
}

TDateTime TgxCustomCalendarTable::GetFirstDayOfMonth(TDateTime ADate) const {
  return GetFirstDayOfMonth(FromDateTime(ADate));
}

// Changes just the day, so the time of day of ADate is carried into the result; the other
// first-day and last-day methods for months and years do the same.
TDateTime TgxCustomCalendarTable::GetFirstDayOfMonth(const TgxDateTime& ADate) const {
  TgxDateTime d = ADate;
  d.Day = 1;
  return ToDateTime(d);
}

TDateTime TgxCustomCalendarTable::GetFirstDayOfYear(TDateTime ADate) const {
  return GetFirstDayOfYear(FromDateTime(ADate));
}

TDateTime TgxCustomCalendarTable::GetFirstDayOfYear(const TgxDateTime& ADate) const {
  TgxDateTime d = ADate;
  d.Month = 1;
  d.Day = 1;
  return ToDateTime(d);
}

TDateTime TgxCustomCalendarTable::GetLastDayOfMonth(TDateTime ADate) const {
  return GetLastDayOfMonth(FromDateTime(ADate));
}

TDateTime TgxCustomCalendarTable::GetLastDayOfMonth(const TgxDateTime& ADate) const {
  TgxDateTime d = ADate;
  d.Day = static_cast<Cardinal>(
      GetDaysInMonth(d.Era, static_cast<Integer>(d.Year), static_cast<Integer>(d.Month)));
  return ToDateTime(d);
}

TDateTime TgxCustomCalendarTable::GetLastDayOfYear(TDateTime ADate) const {
  return GetLastDayOfYear(FromDateTime(ADate));
}

TDateTime TgxCustomCalendarTable::GetLastDayOfYear(const TgxDateTime& ADate) const {
  TgxDateTime d = ADate;
  // The month must be set before the day, as the day is the length of the month now in d.
  d.Month = static_cast<Cardinal>(GetMonthsInYear(d.Era, static_cast<Integer>(d.Year)));
  d.Day = static_cast<Cardinal>(
      GetDaysInMonth(d.Era, static_cast<Integer>(d.Year), static_cast<Integer>(d.Month)));
  return ToDateTime(d);
}

// The year is the one shown in this table's calendar, counted within the date's era, so it need
// not be the Gregorian year.
Integer TgxCustomCalendarTable::GetYear(TDateTime ADate) const {
  return static_cast<Integer>(FromDateTime(ADate).Year);
}

Integer TgxCustomCalendarTable::GetYear(const TgxDate& ADate) const {
  return static_cast<Integer>(ADate.Year);
}

Integer TgxCustomCalendarTable::GetYear(const TgxDateTime& ADate) const {
  return static_cast<Integer>(ADate.Year);
}

TDay TgxCustomCalendarTable::GetWeekDay(TDateTime ADate) const {
  // DayOfWeek counts from 1 for Sunday, while TDay starts at 0.
  return static_cast<TDay>(DayOfWeek(ADate) - 1);
}

TDay TgxCustomCalendarTable::GetWeekDay(const TgxDateTime& ADate) const {
  return GetWeekDay(ToDateTime(ADate));
}

Integer TgxCustomCalendarTable::GetWeekNumber(TDateTime ADate, TDay AStartOfWeek,
                                              TgxFirstWeekOfYear AFirstWeekOfYear) const {
  return GetWeekNumber(FromDateTime(ADate), AStartOfWeek, AFirstWeekOfYear);
}

bool TgxCustomCalendarTable::IsLeapDay(Integer AYear, Integer AMonth, Integer ADay) const {
  return IsLeapDay(-1, AYear, AMonth, ADay);
}

bool TgxCustomCalendarTable::IsLeapMonth(Integer AYear, Integer AMonth) const {
  return IsLeapMonth(-1, AYear, AMonth);
}

bool TgxCustomCalendarTable::IsLeapYear(Integer AYear) const {
  return IsLeapYear(-1, AYear);
}

bool TgxCustomCalendarTable::IsValidYear(Integer AYear) const {
  return IsValidYear(-1, AYear);
}

// The era is ignored here: the year is compared with the table's limits just as it is counted.
bool TgxCustomCalendarTable::IsValidYear(Integer, Integer AYear) const {
  return AYear >= GetMinSupportedYear() && AYear <= GetMaxSupportedYear();
}

bool TgxCustomCalendarTable::IsValidMonth(Integer AYear, Integer AMonth) const {
  return IsValidMonth(-1, AYear, AMonth);
}

// The year is tested first, so GetMonthsInYear is asked about supported years alone.
bool TgxCustomCalendarTable::IsValidMonth(Integer AEra, Integer AYear, Integer AMonth) const {
  return IsValidYear(AEra, AYear) && AMonth >= 1 && AMonth <= GetMonthsInYear(AEra, AYear);
}

bool TgxCustomCalendarTable::IsValidDay(Integer AYear, Integer AMonth, Integer ADay) const {
  return IsValidDay(-1, AYear, AMonth, ADay);
}

// The month has to be tested before the day: the Gregorian GetDaysInMonth answers 31 for a month
// number it does not know.
bool TgxCustomCalendarTable::IsValidDay(Integer AEra, Integer AYear, Integer AMonth, Integer ADay) const {
  return IsValidMonth(AEra, AYear, AMonth) && ADay >= 1 && ADay <= GetDaysInMonth(AEra, AYear, AMonth);
}

bool TgxCustomCalendarTable::IsValidDate(TDateTime ADate) const {
  TgxDateTime d = FromDateTime(ADate);
  return IsValidDay(d.Era, static_cast<Integer>(d.Year), static_cast<Integer>(d.Month),
                    static_cast<Integer>(d.Day));
}

TDateTime TgxCustomCalendarTable::ToDateTime(const TgxDate& ADate) const {
  TgxDateTime d;
  d.Era = ADate.Era;
  d.Year = ADate.Year;
  d.Month = ADate.Month;
  d.Day = ADate.Day;
  return ToDateTime(d);
}

TDateTime TgxCustomCalendarTable::ToDateTime(Cardinal AYear, Cardinal AMonth, Cardinal ADay) const {
  return ToDateTime(AYear, AMonth, ADay, 0, 0, 0, 0);
}

TDateTime TgxCustomCalendarTable::ToDateTime(Cardinal AYear, Cardinal AMonth, Cardinal ADay, Cardinal AHours,
                                             Cardinal AMinutes, Cardinal ASeconds,
                                             Cardinal AMilliseconds) const {
  TgxDateTime d;
  d.Year = AYear;
  d.Month = AMonth;
  d.Day = ADay;
  d.Hours = static_cast<Byte>(AHours);
  d.Minutes = static_cast<Byte>(AMinutes);
  d.Seconds = static_cast<Byte>(ASeconds);
  d.Milliseconds = static_cast<Word>(AMilliseconds);
  return ToDateTime(d);
}

Integer TgxCustomCalendarTable::GetDayNumber(const String& AText) const {
  return StrToInt(AText);
}

// Compares the text, ignoring case, with the long and short month names of the current format
// settings, whose arrays count from 1. Other text is read as a number, which is not checked
// against the months of the year.
Integer TgxCustomCalendarTable::GetMonthNumber(Integer, const String& AText) const {
  for (Integer i = 1; i <= 12; ++i)
    if (AnsiSameText(FormatSettings.LongMonthNames[i], AText) ||
        AnsiSameText(FormatSettings.ShortMonthNames[i], AText))
      return i;
  return StrToInt(AText);
}

// Text longer than two characters is taken as the full year. A shorter one is placed in the
// hundred years ending at the system's two-digit limit for this calendar. With a limit of 2049, 30
// gives 2030, while 75 gives 2075 first and, being above 49, drops to 1975.
Integer TgxCustomCalendarTable::GetYearNumber(const String& AText) const {
  Integer year = StrToInt(AText);
  if (Length(AText) > 2) return year;
  DWORD max = 0;
  gxGetCalendarInfo(GetThreadLocale(), static_cast<DWORD>(GetCalendarID()),
                    CAL_ITWODIGITYEARMAX | CAL_RETURN_NUMBER, nullptr, 0, &max);
  Integer m = static_cast<Integer>(max);
  Integer result = year + (m / 100) * 100;
  if (m % 100 < year) result -= 100;
  return result;
}

// ---------------------------------------------------------------------------------------------------
// TgxGregorianCalendarTable

void TgxGregorianCalendarTable::Create() {
  Inherited::Create();
  FDefaultEra = NewDefaultEra();
}

void TgxGregorianCalendarTable::Destroy() {
  FreeAndNil(FDefaultEra);
  Inherited::Destroy();
}

TDateTime TgxGregorianCalendarTable::GetMaxSupportedDate() const {
  // Runs to the last millisecond so that CheckDateTime leaves any time on the final day untouched.
  return EncodeDateTime(9999, 12, 31, 23, 59, 59, 999);
}

TDateTime TgxGregorianCalendarTable::GetMinSupportedDate() const {
  return EncodeDate(100, 1, 1);
}

// The leap rule holds for Gregorian years, so the era year is converted first, in the method's own
// copy. Thai year 2543 is 2543 - 543 = 2000, a leap year because it divides by 400.
bool TgxGregorianCalendarTable::IsLeapYear(Integer AEra, Integer AYear) const {
  YearToGregorianYear(AYear, AEra);
  return AYear % 4 == 0 && (AYear % 100 != 0 || AYear % 400 == 0);
}

Integer TgxGregorianCalendarTable::GetDaysInMonth(Integer AEra, Integer AYear, Integer AMonth) const {
  switch (AMonth) {
  case 2:
    return IsLeapYear(AEra, AYear) ? 29 : 28;
  case 4:
  case 6:
  case 9:
  case 11:
    return 30;
  default:
    return 31;
  }
}

Integer TgxGregorianCalendarTable::GetDaysInYear(Integer AEra, Integer AYear) const {
  return IsLeapYear(AEra, AYear) ? 366 : 365;
}

Integer TgxGregorianCalendarTable::GetMonthsInYear(Integer, Integer) const {
  return 12;
}

bool TgxGregorianCalendarTable::IsLeapMonth(Integer AEra, Integer AYear, Integer AMonth) const {
  return IsLeapYear(AEra, AYear) && AMonth == 2;
}

bool TgxGregorianCalendarTable::IsLeapDay(Integer AEra, Integer AYear, Integer AMonth, Integer ADay) const {
  return IsLeapMonth(AEra, AYear, AMonth) && ADay == 29;
}

Integer TgxGregorianCalendarTable::GetFullWeeksInYear(Integer AYear) const {
  // The year is counted in the default era, which is the Gregorian year itself for these tables.
  Integer gregorianYear = AYear;
  YearToGregorianYear(gregorianYear, -1);
  // Counts how many days 1 January lies after the start of its week, 0 to 6 once corrected. Whole
  // weeks are counted from that start: an offset of 6 gives 6 + 365 = 371 days, exactly 53 weeks,
  // and an offset of 5 reaches 371 just in a leap year. Otherwise the answer is 52.
  Integer o = static_cast<Integer>(GetWeekDay(EncodeDay(gregorianYear, 1, 1))) - GetFirstWeekDay();
  if (o < 0) o += 7;
  return (IsLeapYear(AYear) && o > 4) || o > 5 ? 53 : 52;
}

TgxDateTime TgxGregorianCalendarTable::FromDateTime(TDateTime ADate) const {
  Word y, m, d, h, n, s, z;
  DecodeDateTime(ADate, y, m, d, h, n, s, z);
  TgxDateTime r;
  r.Year = y;
  r.Month = m;
  r.Day = d;
  r.Hours = static_cast<Byte>(h);
  r.Minutes = static_cast<Byte>(n);
  r.Seconds = static_cast<Byte>(s);
  r.Milliseconds = z;
  return r;
}

// Converts without the IsNotValid check that the Japanese table makes, so a bad date is left to
// EncodeDateTime.
TDateTime TgxGregorianCalendarTable::ToDateTime(const TgxDateTime& ADate) const {
  return EncodeDateTime(ToWord(ADate.Year), ToWord(ADate.Month), ToWord(ADate.Day), ADate.Hours,
                        ADate.Minutes, ADate.Seconds, ADate.Milliseconds);
}

Integer TgxGregorianCalendarTable::GetWeekNumber(const TgxDateTime& ADate, TDay AStartOfWeek,
                                                 TgxFirstWeekOfYear AFirstWeekOfYear) const {
  return kxGetWeekNumber(ToDateTime(ADate), AStartOfWeek, AFirstWeekOfYear);
}

// ---------------------------------------------------------------------------------------------------
// The era tables

void TgxJapaneseCalendarTable::Create() {
  // The eras must be added from oldest to newest, because GetEra relies on that order. Each offset
  // is the Gregorian start year less one, which makes the start year count as year 1. The last
  // year of one era and the first of the next share a Gregorian year: 64 + 1925 and 1 + 1988 are
  // both 1989.
  Inherited::Create();
  FEras->Add(New<TgxEra>(1, EncodeDate(1868, 9, 8), 1867, 1, 45));
  FEras->Add(New<TgxEra>(2, EncodeDate(1912, 7, 30), 1911, 1, 15));
  FEras->Add(New<TgxEra>(3, EncodeDate(1926, 12, 25), 1925, 1, 64));
  FEras->Add(New<TgxEra>(4, EncodeDate(1989, 1, 8), 1988, 1, 8011));
}

TDateTime TgxJapaneseCalendarTable::GetMaxSupportedDate() const {
  return EncodeDate(9999, 12, 31);
}

TDateTime TgxJapaneseCalendarTable::GetMinSupportedDate() const {
  // Reads the first era, so Create must have filled FEras before any range check runs.
  return FEras->Items(0)->StartDate();
}

Integer TgxJapaneseCalendarTable::GetMaxSupportedYear() const {
  // The bounds are those of the default era, not of the era in which a given year is counted.
  return GetDefaultEra()->MaxEraYear();
}

Integer TgxJapaneseCalendarTable::GetMinSupportedYear() const {
  return GetDefaultEra()->MinEraYear();
}

// Decodes the Gregorian date, finds its era and takes off that era's offset. 7 January 1989
// becomes index 2, year 64, and the next day index 3, year 1. Before the first era the result has
// era -1 and keeps the Gregorian year. Era holds the index, as YearToGregorianYear expects it.
TgxDateTime TgxJapaneseCalendarTable::FromDateTime(TDateTime ADate) const {
  TgxDateTime r = Inherited::FromDateTime(ADate);
  Integer era =
      GetEra(static_cast<Integer>(r.Year), static_cast<Integer>(r.Month), static_cast<Integer>(r.Day));
  TgxEra* e = era >= 0 ? FEras->Items(era) : GetDefaultEra();
  r.Era = era;
  r.Year = static_cast<Cardinal>(static_cast<Integer>(r.Year) - e->YearOffset());
  return r;
}

// Reverses FromDateTime by adding the era's offset to the year. A date that is not valid gives the
// earliest supported date.
TDateTime TgxJapaneseCalendarTable::ToDateTime(const TgxDateTime& ADate) const {
  TDateTime r;
  if (IsNotValid(ADate, r)) return r;
  Integer year = static_cast<Integer>(ADate.Year);
  YearToGregorianYear(year, ADate.Era);
  return EncodeDateTime(ToWord(year), ToWord(ADate.Month), ToWord(ADate.Day), ADate.Hours, ADate.Minutes,
                        ADate.Seconds, ADate.Milliseconds);
}

// The Taiwan, Korean and Thai tables build their one era in place of the Japanese four.
void TgxTaiwanCalendarTable::Create() {
  TgxGregorianCalendarTable::Create();
  // Offset 1911 makes 1912 year 1, and the last year, 8088, is 9999.
  FEras->Add(New<TgxEra>(1, EncodeDate(1912, 1, 1), 1911, 1, 8088));
}

void TgxKoreanCalendarTable::Create() {
  TgxGregorianCalendarTable::Create();
  // The offset is negative because these years run ahead of the Gregorian ones: year 1 is 2334,
  // 2000 is 4333, and 12332 is 9999.
  FEras->Add(New<TgxEra>(0, EncodeDate(1, 1, 1), -2333, 2334, 12332));
}

void TgxThaiCalendarTable::Create() {
  TgxGregorianCalendarTable::Create();
  // Works like the Korean era with 543 years between the counts: 2000 is 2543, and 10542 is 9999.
  FEras->Add(New<TgxEra>(0, EncodeDate(1, 1, 1), -543, 544, 10542));
}

// ---------------------------------------------------------------------------------------------------
// The process's tables

TClass gxGetCalendarClass(Integer ACalendarID) {
  // The numbers are the Windows calendar identifiers, as gxGetCalendarID reads them from a locale,
  // so they cannot be renumbered freely.
  switch (ACalendarID) {
  case 2:
    return TgxGregorianUSEnglishCalendarTable::StaticClass();
  case 3:
    return TgxJapaneseCalendarTable::StaticClass();
  case 4:
    return TgxTaiwanCalendarTable::StaticClass();
  case 5:
    return TgxKoreanCalendarTable::StaticClass();
  case 6:
    return TgxHijriCalendarTable::StaticClass();
  case 7:
    return TgxThaiCalendarTable::StaticClass();
  case 8:
    return TgxHebrewCalendarTable::StaticClass();
  case 9:
    return TgxGregorianMiddleEastFrenchCalendarTable::StaticClass();
  case 10:
    return TgxGregorianArabicCalendarTable::StaticClass();
  case 11:
    return TgxGregorianTransliteratedEnglishCalendarTable::StaticClass();
  case 12:
    return TgxGregorianTransliteratedFrenchCalendarTable::StaticClass();
  default:
    return TgxGregorianCalendarTable::StaticClass();
  }
}

// Answers the one shared table for the identifier, making it on first request. The caller must not
// free it, and gets null once the list has been shut down.
TgxCustomCalendarTable* gxGetCalendar(Integer ACalendarID) {
  TObjectList* list = CalendarList();
  if (!list) return nullptr;
  // An unknown identifier stands for the Gregorian table, so that it too is made only once.
  Integer id = ACalendarID >= 1 && ACalendarID <= 12 ? ACalendarID : 1;
  for (Integer i = 0; i < list->Count(); ++i) {
    auto* table = static_cast<TgxCustomCalendarTable*>(list->Items(i));
    // The match relies on each class reporting the identifier that gxGetCalendarClass maps to it;
    // a mismatch would add a new table to the list on every call.
    if (table->CalendarID() == id) return table;
  }
  // Every table enters the list as it is made, and the list frees it at the end.
  return NewOf<TgxCustomCalendarTable>(gxGetCalendarClass(id));
}

Integer gxGetCalendarID(DWORD ALocale) {
  DWORD value = 0;
  // LOCALE_RETURN_NUMBER makes the call write a DWORD into what is declared as a text buffer, so
  // the size is given in characters: 4 / 2 = 2. On failure the function answers 0, which
  // gxGetCalendar treats as the Gregorian table.
  if (GetLocaleInfoW(ALocale, LOCALE_ICALENDARTYPE | LOCALE_RETURN_NUMBER, reinterpret_cast<LPWSTR>(&value),
                     sizeof(value) / sizeof(WCHAR)) == 0)
    return 0;
  return static_cast<Integer>(value);
}

Integer gxGetLocalCalendarID() {
  // Follows the locale of the calling thread, so two threads can get different answers.
  return gxGetCalendarID(GetThreadLocale());
}

TgxCustomCalendarTable* gxGetLocalCalendar() {
  return gxGetCalendar(gxGetLocalCalendarID());
}

// A null calendar stands for the one of the thread's locale. Identifiers 3 to 8 are the era, Hijri
// and Hebrew tables, which do not count as Gregorian here even where they share its months.
bool gxIsGregorianCalendar(const TgxCustomCalendarTable* ACalendar) {
  Integer id = ACalendar ? ACalendar->CalendarID() : gxGetLocalCalendarID();
  return id == 1 || id == 2 || (id >= 9 && id <= 12);
}

int gxGetCalendarInfo(DWORD ALocale, DWORD ACalendar, DWORD ACalendarType, Char* ACalData, int ACount,
                      DWORD* AValue) {
  return GetCalendarInfoW(ALocale, ACalendar, ACalendarType, ACalData, ACount, AValue);
}
