// Calendar tables: a date-time value (days since 1899-12-30) to and from a date in one of twelve
// calendars, with the calendar's arithmetic (month lengths, leap years and months, week numbers, first
// and last days, adding days, weeks, months and years) and the parsing of day, month and year texts.
//
// Years, months and days count from 1. An era is an index into the table's era list; -1 stands for the
// table's default era. The process keeps one table per calendar (gxGetCalendar).
#pragma once

#include "platform/runtime/Components.h"
#include "platform/runtime/Lists.h"
#include "ui/foundation/gxDateUtils.h"

// Defines the split form of a date and a family of calendar tables that share one abstract base.
// Callers hold a table by its base type, turn a date-time value into calendar fields with
// FromDateTime, and go back with ToDateTime. Each concrete calendar supplies those two conversions
// together with its month, year and leap rules, and the base offers shorter overloads and date
// arithmetic beside them. The era calendars reuse the Gregorian arithmetic by inheritance, while
// the Hijri and Hebrew tables derive straight from the base. Results of the arithmetic are
// date-time values, so a caller who wants fields again converts once more.
struct TgxDateTime {
  // The Hijri and Hebrew conversions do not assign this field themselves, so their results rely on
  // the -1 set here.
  Integer Era = -1;
  // Unsigned, while the tables' arithmetic takes signed Integer years. Cast before subtracting:
  // year 0 minus 1 would otherwise wrap round to a huge positive number.
  Cardinal Year = 0;
  Cardinal Month = 0;
  Cardinal Day = 0;
  Byte Hours = 0;
  Byte Minutes = 0;
  Byte Seconds = 0;
  Word Milliseconds = 0;
};

// A date without a time of day, accepted by ToDateTime and GetYear where the day alone matters.
struct TgxDate {
  Integer Era = -1;
  Cardinal Year = 0;
  Cardinal Month = 0;
  Cardinal Day = 0;
};

// The Gregorian family reports the solar kind, Hijri the lunar and Hebrew the lunisolar one. None
// of the tables declared below returns catUnknown.
enum TgxCalendarAlgorithmType { catUnknown = 0, catSolarCalendar, catLunarCalendar, catLunarSolarCalendar };

// The years of the Gregorian tables.
constexpr Integer kxMinYear = 100;
// The Gregorian table returns these two limits unchanged. The Japanese table overrides both year
// getters, because its years count within eras, and its descendants inherit that.
constexpr Integer kxMaxYear = 9999;

// An era: Gregorian year = era year + YearOffset, from StartDate on.
class TgxEra : public TPersistent {
  KX_CLASS(TgxEra, TPersistent)
 public:
  // The three trailing numbers are all Integers, so a swapped offset, minimum or maximum compiles
  // without complaint. The minimum comes before the maximum here, the reverse of the field order
  // below.
  virtual void Create(Integer AEra, TDateTime AStartDate, Integer AYearOffset, Integer AMinEraYear,
                      Integer AMaxEraYear);
  void Assign(TPersistent* Source) override;

  Integer Era() const { return FEra; }
  Integer MaxEraYear() const { return FMaxEraYear; }
  Integer MinEraYear() const { return FMinEraYear; }
  TDateTime StartDate() const { return FStartDate; }
  Integer YearOffset() const { return FYearOffset; }

 private:
  Integer FEra = 0;
  Integer FMaxEraYear = 0;
  Integer FMinEraYear = 0;
  TDateTime FStartDate = 0;
  // Added to an era year to reach the Gregorian one: with an offset of 2018, era year 6 is
  // Gregorian year 2024.
  Integer FYearOffset = 0;
};

// An owning list of eras.
class TgxEras : public TObjectList {
  KX_CLASS(TgxEras, TObjectList)
 public:
  // Passing true makes the list own its items. An era put into it must not be freed elsewhere or
  // placed in a second owning list.
  void Create() { Inherited::Create(true); }
  // The cast is not checked at run time, so nothing but TgxEra objects may be put into this list.
  TgxEra* Items(Integer Index) const { return static_cast<TgxEra*>(Get(Index)); }
};

// The pure virtual methods are what a calendar has to supply. The others have a base version that
// a table may replace, as the Hebrew table does for reading day, month and year texts. Overloads
// without an era sit beside ones that take it, and overloads for a date-time value beside ones for
// a split date.
class TgxCustomCalendarTable : public TObject {
  KX_ABSTRACT_CLASS(TgxCustomCalendarTable, TObject)
 public:
  // Year and era are passed by reference, so the caller's own variables can be changed by the
  // call.
  virtual void AdjustYear(Integer& AYear, Integer& AEra) const;
  // Month and day are taken as well because an era starts on a date and not with a year: in a year
  // of change, the year number alone can fit two eras.
  virtual void AdjustYear(Integer& AYear, Integer& AEra, Integer AMonth, Integer ADay) const;
  virtual TgxCalendarAlgorithmType GetCalendarAlgorithmType() const = 0;
  virtual Integer GetCalendarID() const = 0;
  virtual TgxEra* GetDefaultEra() const = 0;
  // The date limits are date-time values, while the year limits further down count in the
  // calendar's own years. For the Hebrew table the dates run from 1583 to 2239 and the years from
  // 5343 to 5999.
  virtual TDateTime GetMaxSupportedDate() const = 0;
  virtual TDateTime GetMinSupportedDate() const = 0;
  // Takes the value by reference, so it can be changed by the call. The Hebrew FromDateTime passes
  // its own by-value parameter, which keeps any change away from its caller.
  virtual void CheckDateTime(TDateTime& AValue) const;
  virtual Integer GetMaxSupportedYear() const = 0;
  virtual Integer GetMinSupportedYear() const = 0;

  // Enters the table in the process's calendar list; Destroy takes it out again.
  virtual void Create();
  void Destroy() override;

  // The Add methods return a date-time value even when they are given a split date.
  virtual TDateTime AddDays(const TgxDateTime& ADate, Integer ACount) const;
  virtual TDateTime AddMonths(TDateTime ADate, Integer ACount) const;
  virtual TDateTime AddMonths(const TgxDateTime& ADate, Integer ACount) const;
  virtual TDateTime AddYears(TDateTime ADate, Integer ACount) const;
  virtual TDateTime AddYears(const TgxDateTime& ADate, Integer ACount) const;
  virtual TDateTime AddWeeks(TDateTime ADate, Integer ACount) const;
  virtual TDateTime AddWeeks(const TgxDateTime& ADate, Integer ACount) const;

  // One half of the pair that ties a calendar to the common day count; the other half is
  // ToDateTime for a TgxDateTime. The two must stay exact inverses, since the Hebrew version of
  // this method finds its result by calling ToDateTime.
  virtual TgxDateTime FromDateTime(TDateTime ADate) const = 0;
  // Gregorian numbers, converted.
  virtual TgxDateTime FromDateTime(Cardinal AYear, Cardinal AMonth, Cardinal ADay) const;
  virtual TgxDateTime FromDateTime(Cardinal AYear, Cardinal AMonth, Cardinal ADay, Cardinal AHours,
                                   Cardinal AMinutes, Cardinal ASeconds, Cardinal AMilliseconds) const;

  virtual Integer GetDayOfYear(TDateTime ADate) const;
  virtual Integer GetDayOfYear(const TgxDateTime& ADate) const;
  virtual Integer GetDaysInMonth(Integer AYear, Integer AMonth) const;
  // The era comes first whenever it is given. All parameters are Integers, so leaving one out
  // silently selects the shorter overload and shifts the meaning of the rest.
  virtual Integer GetDaysInMonth(Integer AEra, Integer AYear, Integer AMonth) const = 0;
  virtual Integer GetDaysInYear(Integer AYear) const;
  virtual Integer GetDaysInYear(Integer AEra, Integer AYear) const = 0;
  virtual Integer GetEra(Integer AYear) const;
  virtual Integer GetEra(Integer AYear, Integer AMonth, Integer ADay) const;

  // Without an explicit start day the table's own first week day applies, which differs by
  // calendar: Saturday for Hijri and Sunday for Hebrew, for example.
  virtual TDateTime GetFirstDayOfWeek(TDateTime ADate) const;
  virtual TDateTime GetFirstDayOfWeek(TDateTime ADate, TDay AStartDayOfWeek) const;
  virtual TDateTime GetFirstDayOfWeek(const TgxDateTime& ADate) const;
  virtual TDateTime GetFirstDayOfWeek(const TgxDateTime& ADate, TDay AStartDayOfWeek) const;
  virtual TDateTime GetFirstDayOfMonth(TDateTime ADate) const;
  virtual TDateTime GetFirstDayOfMonth(const TgxDateTime& ADate) const;
  virtual TDateTime GetFirstDayOfYear(TDateTime ADate) const;
  virtual TDateTime GetFirstDayOfYear(const TgxDateTime& ADate) const;
  virtual TDay GetFirstWeekDay() const = 0;
  virtual Integer GetFullWeeksInYear(Integer AYear) const = 0;
  virtual TDateTime GetLastDayOfMonth(TDateTime ADate) const;
  virtual TDateTime GetLastDayOfMonth(const TgxDateTime& ADate) const;
  virtual TDateTime GetLastDayOfYear(TDateTime ADate) const;
  virtual TDateTime GetLastDayOfYear(const TgxDateTime& ADate) const;
  virtual Integer GetMonthsInYear(Integer AYear) const;
  // Not a constant: a Hebrew year has 12 or 13 months, so loops over months must ask for the year
  // at hand.
  virtual Integer GetMonthsInYear(Integer AEra, Integer AYear) const = 0;

  virtual Integer GetYear(TDateTime ADate) const;
  virtual Integer GetYear(const TgxDate& ADate) const;
  virtual Integer GetYear(const TgxDateTime& ADate) const;
  virtual TDay GetWeekDay(TDateTime ADate) const;
  virtual TDay GetWeekDay(const TgxDateTime& ADate) const;
  virtual Integer GetWeekNumber(TDateTime ADate, TDay AStartOfWeek,
                                TgxFirstWeekOfYear AFirstWeekOfYear) const;
  virtual Integer GetWeekNumber(const TgxDateTime& ADate, TDay AStartOfWeek,
                                TgxFirstWeekOfYear AFirstWeekOfYear) const = 0;

  virtual bool IsLeapDay(Integer AYear, Integer AMonth, Integer ADay) const;
  // What counts as a leap day depends on the calendar. In the Hijri table it is the single day 30
  // of month 12 in a leap year; in the Hebrew table it is each valid day of month 7 in a leap
  // year.
  virtual bool IsLeapDay(Integer AEra, Integer AYear, Integer AMonth, Integer ADay) const = 0;
  virtual bool IsLeapMonth(Integer AYear, Integer AMonth) const;
  virtual bool IsLeapMonth(Integer AEra, Integer AYear, Integer AMonth) const = 0;
  virtual bool IsLeapYear(Integer AYear) const;
  virtual bool IsLeapYear(Integer AEra, Integer AYear) const = 0;

  virtual bool IsValidYear(Integer AYear) const;
  // The two Integers here are era and year, whereas in the two-argument IsValidMonth they are year
  // and month.
  virtual bool IsValidYear(Integer AEra, Integer AYear) const;
  virtual bool IsValidMonth(Integer AYear, Integer AMonth) const;
  virtual bool IsValidMonth(Integer AEra, Integer AYear, Integer AMonth) const;
  virtual bool IsValidDay(Integer AYear, Integer AMonth, Integer ADay) const;
  virtual bool IsValidDay(Integer AEra, Integer AYear, Integer AMonth, Integer ADay) const;
  virtual bool IsValidDate(TDateTime ADate) const;

  virtual TDateTime ToDateTime(const TgxDate& ADate) const;
  // These numbers are in the table's own calendar, unlike those of the FromDateTime overload with
  // the same parameter types, which are Gregorian. The Hebrew table, for instance, calls this with
  // a Hebrew year.
  virtual TDateTime ToDateTime(Cardinal AYear, Cardinal AMonth, Cardinal ADay) const;
  virtual TDateTime ToDateTime(Cardinal AYear, Cardinal AMonth, Cardinal ADay, Cardinal AHours,
                               Cardinal AMinutes, Cardinal ASeconds, Cardinal AMilliseconds) const;
  // An impossible date need not raise an error: the Hebrew version answers with the lowest
  // supported date, through IsNotValid.
  virtual TDateTime ToDateTime(const TgxDateTime& ADate) const = 0;

  // Raise EConvertError for a text that is no number.
  virtual Integer GetDayNumber(const String& AText) const;
  // The year is needed because month numbering can depend on it. In a Hebrew leap year the extra
  // month 7 moves the months after it up by one.
  virtual Integer GetMonthNumber(Integer AYear, const String& AText) const;
  virtual Integer GetYearNumber(const String& AText) const;

  // When ADate is no valid date: AResult := MinSupportedDate and true.
  bool IsNotValid(const TgxDateTime& ADate, TDateTime& AResult) const;
  // Overwrites AYear with the result, so keep a copy if the era year is still needed.
  void YearToGregorianYear(Integer& AYear, Integer AEra) const;

  // These short accessors are not virtual but forward to the virtual getters. A derived table
  // changes their answer by overriding the getter.
  TgxCalendarAlgorithmType AlgorithmType() const { return GetCalendarAlgorithmType(); }
  Integer CalendarID() const { return GetCalendarID(); }
  TgxEra* DefaultEra() const { return GetDefaultEra(); }
  TgxEras* Eras() const { return FEras; }
  TDateTime MaxSupportedDate() const { return GetMaxSupportedDate(); }
  TDateTime MinSupportedDate() const { return GetMinSupportedDate(); }

 protected:
  TgxEras* FEras = nullptr;
};

// ---------------------------------------------------------------------------------------------------
class TgxGregorianCalendarTable : public TgxCustomCalendarTable {
  // In C++, overriding one overload hides the inherited ones of the same name. The using
  // declarations below keep the forms without an era, and the other date forms, callable on this
  // class; an override of a further overloaded name needs its own.
  KX_CLASS(TgxGregorianCalendarTable, TgxCustomCalendarTable)
 public:
  using Inherited::FromDateTime;
  using Inherited::GetDaysInMonth;
  using Inherited::GetDaysInYear;
  using Inherited::GetMonthsInYear;
  using Inherited::GetWeekNumber;
  using Inherited::IsLeapDay;
  using Inherited::IsLeapMonth;
  using Inherited::IsLeapYear;
  using Inherited::ToDateTime;

  void Create() override;
  void Destroy() override;

  TgxCalendarAlgorithmType GetCalendarAlgorithmType() const override { return catSolarCalendar; }
  Integer GetCalendarID() const override { return 1; }
  TgxEra* GetDefaultEra() const override { return FDefaultEra; }
  TDateTime GetMaxSupportedDate() const override;
  TDateTime GetMinSupportedDate() const override;
  Integer GetMaxSupportedYear() const override { return kxMaxYear; }
  Integer GetMinSupportedYear() const override { return kxMinYear; }
  TgxDateTime FromDateTime(TDateTime ADate) const override;
  Integer GetDaysInMonth(Integer AEra, Integer AYear, Integer AMonth) const override;
  Integer GetDaysInYear(Integer AEra, Integer AYear) const override;
  TDay GetFirstWeekDay() const override { return dSunday; }
  Integer GetFullWeeksInYear(Integer AYear) const override;
  Integer GetMonthsInYear(Integer AEra, Integer AYear) const override;
  Integer GetWeekNumber(const TgxDateTime& ADate, TDay AStartOfWeek,
                        TgxFirstWeekOfYear AFirstWeekOfYear) const override;
  bool IsLeapDay(Integer AEra, Integer AYear, Integer AMonth, Integer ADay) const override;
  bool IsLeapMonth(Integer AEra, Integer AYear, Integer AMonth) const override;
  bool IsLeapYear(Integer AEra, Integer AYear) const override;
  TDateTime ToDateTime(const TgxDateTime& ADate) const override;

 protected:
  // Returned by GetDefaultEra of this class. The era calendars override that getter and take their
  // default from FEras instead.
  TgxEra* FDefaultEra = nullptr;
};

// Differs from the Gregorian table in its identifier alone; weeks still start on Sunday.
class TgxGregorianUSEnglishCalendarTable : public TgxGregorianCalendarTable {
  KX_CLASS(TgxGregorianUSEnglishCalendarTable, TgxGregorianCalendarTable)
 public:
  Integer GetCalendarID() const override { return 2; }
};

class TgxGregorianMiddleEastFrenchCalendarTable : public TgxGregorianCalendarTable {
  KX_CLASS(TgxGregorianMiddleEastFrenchCalendarTable, TgxGregorianCalendarTable)
 public:
  Integer GetCalendarID() const override { return 9; }
  // Changes the default start of the week and leaves the Gregorian month and year arithmetic as it
  // is.
  TDay GetFirstWeekDay() const override { return dMonday; }
};

class TgxGregorianArabicCalendarTable : public TgxGregorianCalendarTable {
  KX_CLASS(TgxGregorianArabicCalendarTable, TgxGregorianCalendarTable)
 public:
  Integer GetCalendarID() const override { return 10; }
  // The same first week day as the Hijri table, although the dates themselves are Gregorian.
  TDay GetFirstWeekDay() const override { return dSaturday; }
};

class TgxGregorianTransliteratedEnglishCalendarTable : public TgxGregorianCalendarTable {
  KX_CLASS(TgxGregorianTransliteratedEnglishCalendarTable, TgxGregorianCalendarTable)
 public:
  Integer GetCalendarID() const override { return 11; }
  TDay GetFirstWeekDay() const override { return dMonday; }
};

class TgxGregorianTransliteratedFrenchCalendarTable : public TgxGregorianCalendarTable {
  KX_CLASS(TgxGregorianTransliteratedFrenchCalendarTable, TgxGregorianCalendarTable)
 public:
  Integer GetCalendarID() const override { return 12; }
  TDay GetFirstWeekDay() const override { return dMonday; }
};

// ---------------------------------------------------------------------------------------------------
// Era calendars: Gregorian arithmetic, years counted within eras.
class TgxJapaneseCalendarTable : public TgxGregorianCalendarTable {
  KX_CLASS(TgxJapaneseCalendarTable, TgxGregorianCalendarTable)
 public:
  using Inherited::FromDateTime;
  using Inherited::ToDateTime;

  void Create() override;

  Integer GetCalendarID() const override { return 3; }
  // Looks up the fourth entry of the era list on each call, so Create must have added at least
  // four eras, and their order matters.
  TgxEra* GetDefaultEra() const override { return FEras->Items(3); }
  TDateTime GetMaxSupportedDate() const override;
  TDateTime GetMinSupportedDate() const override;
  Integer GetMaxSupportedYear() const override;
  Integer GetMinSupportedYear() const override;
  TgxDateTime FromDateTime(TDateTime ADate) const override;
  TDateTime ToDateTime(const TgxDateTime& ADate) const override;
};

// Inherits the Japanese table's conversions and date and year limits, and replaces what sets it
// apart: the work of Create, the identifier and the default era.
class TgxTaiwanCalendarTable : public TgxJapaneseCalendarTable {
  KX_CLASS(TgxTaiwanCalendarTable, TgxJapaneseCalendarTable)
 public:
  void Create() override;
  Integer GetCalendarID() const override { return 4; }
  // The first era in the list is the default here, so the list must hold at least one entry before
  // this is called.
  TgxEra* GetDefaultEra() const override { return FEras->Items(0); }
};

class TgxKoreanCalendarTable : public TgxJapaneseCalendarTable {
  KX_CLASS(TgxKoreanCalendarTable, TgxJapaneseCalendarTable)
 public:
  void Create() override;
  Integer GetCalendarID() const override { return 5; }
  TgxEra* GetDefaultEra() const override { return FEras->Items(0); }
};

// Built like the Taiwan and Korean tables, as a variant of the Japanese one with its own Create
// and its first era as the default.
class TgxThaiCalendarTable : public TgxJapaneseCalendarTable {
  KX_CLASS(TgxThaiCalendarTable, TgxJapaneseCalendarTable)
 public:
  void Create() override;
  Integer GetCalendarID() const override { return 7; }
  TgxEra* GetDefaultEra() const override { return FEras->Items(0); }
};

// ---------------------------------------------------------------------------------------------------
// The arithmetic Hijri calendar: 30-year cycles of 10,631 days.
class TgxHijriCalendarTable : public TgxCustomCalendarTable {
  KX_CLASS(TgxHijriCalendarTable, TgxCustomCalendarTable)
 public:
  using Inherited::FromDateTime;
  using Inherited::GetDaysInMonth;
  using Inherited::GetDaysInYear;
  using Inherited::GetMonthsInYear;
  using Inherited::GetWeekNumber;
  using Inherited::IsLeapDay;
  using Inherited::IsLeapMonth;
  using Inherited::IsLeapYear;
  using Inherited::ToDateTime;

  void Create() override;
  void Destroy() override;

  TgxCalendarAlgorithmType GetCalendarAlgorithmType() const override { return catLunarCalendar; }
  Integer GetCalendarID() const override { return 6; }
  TgxEra* GetDefaultEra() const override { return FDefaultEra; }
  TDateTime GetMaxSupportedDate() const override;
  TDateTime GetMinSupportedDate() const override;
  Integer GetMaxSupportedYear() const override { return 9666; }
  Integer GetMinSupportedYear() const override { return 1; }
  TgxDateTime FromDateTime(TDateTime ADate) const override;
  Integer GetDaysInMonth(Integer AEra, Integer AYear, Integer AMonth) const override;
  Integer GetDaysInYear(Integer AEra, Integer AYear) const override;
  TDay GetFirstWeekDay() const override { return dSaturday; }
  // A year has 354 or 355 days, and both divided by 7 give 50 whole weeks, so the year can be
  // ignored.
  Integer GetFullWeeksInYear(Integer) const override { return 50; }
  // A leap year adds a day to month 12 and no extra month, so the count is the same for any year.
  Integer GetMonthsInYear(Integer, Integer) const override { return 12; }
  Integer GetMonthNumber(Integer AYear, const String& AText) const override;
  Integer GetWeekNumber(const TgxDateTime& ADate, TDay AStartOfWeek,
                        TgxFirstWeekOfYear AFirstWeekOfYear) const override;
  bool IsLeapDay(Integer AEra, Integer AYear, Integer AMonth, Integer ADay) const override;
  bool IsLeapMonth(Integer AEra, Integer AYear, Integer AMonth) const override;
  bool IsLeapYear(Integer AEra, Integer AYear) const override;
  TDateTime ToDateTime(const TgxDateTime& ADate) const override;

 private:
  // Owned by this table: made in Create and freed in Destroy. It is separate from the list in
  // FEras.
  TgxEra* FDefaultEra = nullptr;
};

// The arithmetic Hebrew calendar for the years 5343 to 5999 (Gregorian 1583 to 2239). Months count from
// the autumn month; in a leap year month 7 is the leap month.
class TgxHebrewCalendarTable : public TgxCustomCalendarTable {
  KX_CLASS(TgxHebrewCalendarTable, TgxCustomCalendarTable)
 public:
  using Inherited::FromDateTime;
  using Inherited::GetDaysInMonth;
  using Inherited::GetDaysInYear;
  using Inherited::GetMonthsInYear;
  using Inherited::GetWeekNumber;
  using Inherited::IsLeapDay;
  using Inherited::IsLeapMonth;
  using Inherited::IsLeapYear;
  using Inherited::ToDateTime;

  void Create() override;
  void Destroy() override;

  TgxCalendarAlgorithmType GetCalendarAlgorithmType() const override { return catLunarSolarCalendar; }
  Integer GetCalendarID() const override { return 8; }
  TgxEra* GetDefaultEra() const override { return FDefaultEra; }
  TDateTime GetMaxSupportedDate() const override;
  TDateTime GetMinSupportedDate() const override;
  Integer GetMaxSupportedYear() const override { return 5999; }
  // Also the base for indexing gxHebrewTable, whose first row is Gregorian 1583 = 5343 - 3760.
  // This value and the start of that table must change together.
  Integer GetMinSupportedYear() const override { return 5343; }
  TgxDateTime FromDateTime(TDateTime ADate) const override;
  Integer GetDaysInMonth(Integer AEra, Integer AYear, Integer AMonth) const override;
  Integer GetDaysInYear(Integer AEra, Integer AYear) const override;
  TDay GetFirstWeekDay() const override { return dSunday; }
  Integer GetFullWeeksInYear(Integer AYear) const override;
  Integer GetMonthsInYear(Integer AEra, Integer AYear) const override;
  Integer GetWeekNumber(const TgxDateTime& ADate, TDay AStartOfWeek,
                        TgxFirstWeekOfYear AFirstWeekOfYear) const override;
  bool IsLeapDay(Integer AEra, Integer AYear, Integer AMonth, Integer ADay) const override;
  bool IsLeapMonth(Integer AEra, Integer AYear, Integer AMonth) const override;
  bool IsLeapYear(Integer AEra, Integer AYear) const override;
  TDateTime ToDateTime(const TgxDateTime& ADate) const override;
  // The three text methods read numbers written in Hebrew letters first and leave other texts to
  // the base versions.
  Integer GetDayNumber(const String& AText) const override;
  Integer GetMonthNumber(Integer AYear, const String& AText) const override;
  Integer GetYearNumber(const String& AText) const override;

  // 1 deficient, 2 regular, 3 complete; 0 outside the supported years.
  Integer GetYearType(Integer AYear) const;
  // The sum of the Hebrew letters' numeric values; other characters count nothing.
  static Integer HebrewNumber(const String& AText);

 private:
  // Owned like its Hijri counterpart, from Create until Destroy.
  TgxEra* FDefaultEra = nullptr;
};

// Month lengths by year kind (rows 1-3 common, 4-6 leap) and month (columns 1-13).
extern const Integer gxHebrewLunarMonthLen[7][14];
// Per Gregorian year 1583 to 2240: the Hebrew date of 1 January (coded) and the kind of the Hebrew year.
extern const Integer gxHebrewTable[658][2];

// ---------------------------------------------------------------------------------------------------
// The table class of a calendar identifier (the Gregorian table for any unknown one).
TClass gxGetCalendarClass(Integer ACalendarID);
// The process's table of a calendar, made on first use and kept until the process ends; none once the
// tables are freed.
TgxCustomCalendarTable* gxGetCalendar(Integer ACalendarID);
// Chooses a calendar identifier for the given locale; gxGetCalendar turns such an identifier into
// a table.
Integer gxGetCalendarID(DWORD ALocale);
Integer gxGetLocalCalendarID();
TgxCustomCalendarTable* gxGetLocalCalendar();
// A nil table stands for the local calendar.
bool gxIsGregorianCalendar(const TgxCustomCalendarTable* ACalendar);
// The platform's calendar information (GetCalendarInfo); 0 when it fails.
int gxGetCalendarInfo(DWORD ALocale, DWORD ACalendar, DWORD ACalendarType, Char* ACalData, int ACount,
                      DWORD* AValue);
