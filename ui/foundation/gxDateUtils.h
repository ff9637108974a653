// Date routines over the locale and the runtime's date-time type: the locale's date and time formats,
// month names in the locale's calendar, formatting a date, week arithmetic, and the keywords of the
// date editors' smart input.
#pragma once

#include "platform/runtime/Format.h"
#include "platform/runtime/Types.h"

class TgxCustomCalendarTable;

// Days of the week, Sunday first.
enum TDay { dSunday = 0, dMonday, dTuesday, dWednesday, dThursday, dFriday, dSaturday };

// Which week is the first of a year.
enum TgxFirstWeekOfYear {
  fwySystem = 0,        // the locale's rule
  fwyJan1 = 1,          // the week that holds 1 January
  fwyFirstFullWeek = 2, // the first whole week
  fwyFirstFourDays = 3  // the first week with four days in the year
};

// The locale's first day of the week (0 = Monday ... 6 = Sunday) to TDay.
extern const Byte kxDayConvertTableSystem[7];
// The runtime's day of the week (1 = Sunday ... 7 = Saturday, at index day - 1) to TDay.
extern const Byte kxDayConvertTableVCL[7];

// The process-wide start of the week: FStartOfWeek serves while FAssignedStartOfWeek is set (the
// format controller's StartOfWeek and AssignedStartOfWeek); otherwise the locale's start serves.
extern TDay FStartOfWeek;
extern bool FAssignedStartOfWeek;

// The date editors' smart-input keywords: today, yesterday, tomorrow, the seven day names, first to
// seventh, bom, eom, now. Refilled from the resource strings by AddDateRegExprMaskSmartInput.
constexpr Integer kxSmartInputKeywordCount = 20;
extern String sgxDateEditSmartInput[kxSmartInputKeywordCount];

// ---------------------------------------------------------------------------------------------------
// The thread locale's items; a separator that reads empty is #0.
Char gxGetLocalDateSeparator();
Char gxGetLocalTimeSeparator();
String gxGetLocalShortDateFormat();
String gxGetLocalLongDateFormat();
String gxGetLocalLongTimeFormat();
String gxGetLocalTimeAMString();
String gxGetLocalTimePMString();
// Takes the date and time separators, the short and long date formats, the long time format and the
// AM and PM strings from the locale and the list separator from the runtime's settings.
void gxGetLocalFormatSettings(TFormatSettings& AFormatSettings);

// What the date routines ask of the format controller: whether the locale's calendar is Gregorian
// and whether the runtime's own formats are used instead of the locale's. The format controller
// installs its answer; without one, the locale's formats are used.
using TgxFormatControllerStateProc = void (*)(bool& ALocalIsGregorianCalendar,
                                              bool& AUseVelmarDateTimeFormats);
void gxSetFormatControllerStateProc(TgxFormatControllerStateProc AProc);

// Formats a date through the platform (thread locale, the flags, the format unless empty), or with
// gxDateToStrByFormat while the runtime's formats are used with a Gregorian local calendar. The low
// byte of the result is 1 on success and 0 on failure (the text is then empty); the higher bits are
// those of AFlags.
DWORD gxGetDateFormat(TDateTime ADate, String& AText, DWORD AFlags, const String& AFormat);
// The month name of a date in a table's calendar.
String gxGetLocalMonthName(TDateTime ADate, const TgxCustomCalendarTable* ACalendar);
// The name of a month of a year (in the table's default era); empty for a month the year lacks.
String gxGetLocalMonthName(Integer AYear, Integer AMonth, const TgxCustomCalendarTable* ACalendar);
// Formats with the letters d, m and y only; ADateSeparator (#0: none) replaces the text between parts.
String gxDateToStrByFormat(TDateTime ADate, const String& AFormat, Char ADateSeparator);

// ---------------------------------------------------------------------------------------------------
// Weeks
TDateTime kxDateOf(TDateTime ADate); // the null date -700000 stays
TDay kxDayOfWeekFromSystem(Integer ADay);
TDay kxDayOfWeekFromVCL(Integer ADay);
TDay kxDayOfWeek(TDateTime ADate);
Integer kxDayOfWeekOffset(TDay AStart, TDateTime ADate); // 0..6
Integer kxDayOfWeekOffset(TDateTime ADate);
TDateTime kxGetStartDateOfWeek(TDateTime ADate);
TDay kxGetStartOfWeek();
TDay kxGetLocalStartOfWeek();
TgxFirstWeekOfYear kxGetLocalFirstWeekOfYear();
// Weeks start at kxGetStartOfWeek; AStartOfWeek is not used.
Integer kxGetWeekNumber(TDateTime ADate, TDay AStartOfWeek, TgxFirstWeekOfYear AFirstWeekOfYear);

// Makes AMask accept either what it accepted or a smart-input keyword (now only when ACanEnterTime),
// optionally followed by + or - and one to four digits.
void AddDateRegExprMaskSmartInput(String& AMask, bool ACanEnterTime);
