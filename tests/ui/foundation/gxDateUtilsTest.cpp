#include "ui/foundation/gxDateUtils.h"

#include <gtest/gtest.h>

#include "LocaleGuard.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/SysUtils.h"
#include "ui/foundation/gxCalendarTables.h"
#include "ui/foundation/kxCore.h"

namespace {

// Answers for the format controller: a Gregorian local calendar with the runtime's own formats in use.
class RuntimeFormats : public ::testing::Test {
 protected:
  void SetUp() override {
    gxSetFormatControllerStateProc([](bool& AGregorian, bool& AUseRuntime) {
      AGregorian = true;
      AUseRuntime = true;
    });
  }
  void TearDown() override { gxSetFormatControllerStateProc(nullptr); }
};

// ---------------------------------------------------------------------------------------------------
struct WeekCase {
  LCID Locale;
  Word Y, M, D;
  TgxFirstWeekOfYear Rule;
  Integer Week;
};

// German weeks start on Monday, English (United States) ones on Sunday.
const WeekCase kWeeks[] = {
    {LOCALE_DE_DE, 2021, 1, 1, fwyFirstFourDays, 53}, // a Friday, in the last week of 2020
    {LOCALE_DE_DE, 2020, 12, 31, fwyFirstFourDays, 53},
    {LOCALE_DE_DE, 2021, 1, 4, fwyFirstFourDays, 1},
    {LOCALE_DE_DE, 2021, 1, 3, fwySystem, 53}, // the locale's rule is the first four days
    {LOCALE_DE_DE, 2019, 12, 30, fwyJan1, 1},  // the Monday of the week that holds 1 January 2020
    {LOCALE_DE_DE, 2019, 12, 29, fwyJan1, 52},
    {LOCALE_DE_DE, 2024, 3, 7, fwyFirstFourDays, 10},
    {LOCALE_DE_DE, 2021, 1, 10, fwyFirstFullWeek, 1}, // the first whole week starts on 4 January
    {LOCALE_DE_DE, 2021, 1, 3, fwyFirstFullWeek, 52},
    {LOCALE_EN_US, 2021, 1, 1, fwySystem, 1}, // the week of 1 January, from Sunday
    {LOCALE_EN_US, 2021, 1, 3, fwyJan1, 2},
    {LOCALE_EN_US, 2020, 12, 27, fwyJan1, 1},
    {LOCALE_EN_US, 2020, 12, 26, fwyJan1, 52},
    {LOCALE_EN_US, 2024, 12, 31, fwyFirstFourDays, 1}, // the week from 29 December holds 4 January
};

TEST(DateUtils, WeekNumbers) {
  for (const WeekCase& c : kWeeks) {
    SCOPED_TRACE(testing::Message() << c.Locale << " " << c.Y << "-" << c.M << "-" << c.D << " rule "
                                    << c.Rule);
    TLocaleGuard locale(c.Locale);
    // The start of the week comes from the locale, whatever the argument says.
    EXPECT_EQ(kxGetWeekNumber(EncodeDate(c.Y, c.M, c.D) + 0.5, dSaturday, c.Rule), c.Week);
  }
}

TEST(DateUtils, StartOfWeek) {
  TDateTime thursday = EncodeDate(2024, 3, 7) + 0.25;
  {
    TLocaleGuard locale(LOCALE_DE_DE);
    EXPECT_EQ(kxGetStartOfWeek(), dMonday);
    EXPECT_EQ(kxGetLocalFirstWeekOfYear(), fwyFirstFourDays);
    EXPECT_EQ(kxGetStartDateOfWeek(thursday), EncodeDate(2024, 3, 4));
  }
  EXPECT_EQ(kxGetStartOfWeek(), dSunday);
  EXPECT_EQ(kxGetLocalFirstWeekOfYear(), fwyJan1);
  EXPECT_EQ(kxGetStartDateOfWeek(thursday), EncodeDate(2024, 3, 3));
  EXPECT_EQ(kxDayOfWeekOffset(dSaturday, thursday), 5);
  EXPECT_EQ(kxDayOfWeek(thursday), dThursday);
  FAssignedStartOfWeek = true;
  FStartOfWeek = dWednesday;
  EXPECT_EQ(kxGetStartDateOfWeek(thursday), EncodeDate(2024, 3, 6));
  FAssignedStartOfWeek = false;
  FStartOfWeek = kxGetLocalStartOfWeek();
  EXPECT_EQ(kxDateOf(-700000), -700000);
  EXPECT_EQ(kxDateOf(thursday), EncodeDate(2024, 3, 7));
  {
    TLocaleGuard locale(LOCALE_AR_SA);
    EXPECT_EQ(kxGetLocalStartOfWeek(), dSaturday);
  }
}

// ---------------------------------------------------------------------------------------------------
struct FormatCase {
  const char16_t* Format;
  Char Separator;
  const char16_t* Expected;
};

// 5 March 2024, a Tuesday.
const FormatCase kFormats[] = {
    {u"yyyy/mm/dd", u'-', u"2024-03-05"},
    {u"yyyy/mm/dd", 0, u"2024/03/05"},
    {u"YYYY/MMM/dd", 0, u"2024/03/05"}, // mmm is the two-digit month, not a name
    {u"'at 'd", 0, u"at 5"},
    {u"'at 'd", u'-', u"-5"}, // the separator takes the text's place
    {u"dddd, mmmm d, yyyy", 0, u"Tuesday, March 5, 2024"},
    {u"ddd d/m/yy", u'.', u"Tue.5.03.24"},
    {u"d.m.y", 0, u"5.03.24"},
    {u"dd.mm.", 0, u"05.03"},      // a literal after the last part is dropped
    {u"xx/dd", 0, u"05"},          // text before the first part is dropped
    {u"yyyy-e年mm", 0, u"202403"}, // e passes over the text and clears what was pending
    {u"yyyyy mmmmm ddddd", 0, u"24 03 5"},
    {u"\"d\"d", 0, u"d5"},
};

TEST(DateUtils, DateToStrByFormat) {
  TDateTime date = EncodeDate(2024, 3, 5);
  for (const FormatCase& c : kFormats) {
    SCOPED_TRACE(StringToUTF8(c.Format));
    EXPECT_EQ(StringToUTF8(gxDateToStrByFormat(date, c.Format, c.Separator)), StringToUTF8(c.Expected));
  }
  EXPECT_EQ(gxDateToStrByFormat(EncodeDate(987, 1, 2), u"yyyy-mm-dd", 0), u"0987-01-02");
}

// ---------------------------------------------------------------------------------------------------
TEST(DateUtils, LocaleReaders) {
  EXPECT_EQ(gxGetLocalDateSeparator(), u'/');
  EXPECT_EQ(gxGetLocalTimeSeparator(), u':');
  EXPECT_EQ(gxGetLocalShortDateFormat(), u"M/d/yyyy");
  EXPECT_EQ(gxGetLocalLongDateFormat(), u"dddd, MMMM d, yyyy");
  EXPECT_EQ(gxGetLocalLongTimeFormat(), u"h:mm:ss tt");
  EXPECT_EQ(gxGetLocalTimeAMString(), u"AM");
  EXPECT_EQ(gxGetLocalTimePMString(), u"PM");

  TFormatSettings settings;
  settings.CurrencyString = u"kept";
  settings.DateSeparator = u'-';
  gxGetLocalFormatSettings(settings);
  EXPECT_EQ(settings.DateSeparator, u'/');
  EXPECT_EQ(settings.LongTimeFormat, u"h:mm:ss tt");
  EXPECT_EQ(settings.TimePMString, u"PM");
  EXPECT_EQ(settings.ListSeparator, FormatSettings.ListSeparator);
  EXPECT_EQ(settings.CurrencyString, u"kept");
}

TEST(DateUtils, DateFormatThroughThePlatform) {
  TDateTime date = EncodeDate(2024, 3, 5) + 0.5;
  String text;
  EXPECT_EQ(gxGetDateFormat(date, text, DATE_LONGDATE, u""), 1u);
  EXPECT_EQ(text, u"Tuesday, March 5, 2024");
  EXPECT_EQ(gxGetDateFormat(date, text, 0, u"MMMM yy"), 1u);
  EXPECT_EQ(text, u"March 24");
  // A format with a format flag fails; the higher bits of the flags stay in the result.
  EXPECT_EQ(gxGetDateFormat(date, text, LOCALE_NOUSEROVERRIDE | DATE_LONGDATE, u"MMMM"),
            LOCALE_NOUSEROVERRIDE);
  EXPECT_EQ(text, u"");
  EXPECT_EQ(gxGetDateFormat(date, text, LOCALE_NOUSEROVERRIDE | DATE_SHORTDATE, u""),
            LOCALE_NOUSEROVERRIDE | 1);
  EXPECT_EQ(text, u"3/5/2024");
}

TEST_F(RuntimeFormats, DateFormatWithTheRuntimeFormats) {
  TDateTime date = EncodeDate(2024, 3, 5);
  String text;
  EXPECT_EQ(gxGetDateFormat(date, text, 0, u""), 1u);
  EXPECT_EQ(text, u"Tuesday, March 5, 2024");                          // the runtime's long date format
  EXPECT_EQ(gxGetDateFormat(date, text, DATE_LONGDATE, u"yy.mm"), 1u); // the low byte is the result
  EXPECT_EQ(text, u"24.03");
}

TEST(DateUtils, MonthNames) {
  TgxCustomCalendarTable* gregorian = gxGetCalendar(1);
  TgxCustomCalendarTable* hebrew = gxGetCalendar(8);
  EXPECT_EQ(gxGetLocalMonthName(EncodeDate(2024, 3, 31), gregorian), u"March");
  EXPECT_EQ(gxGetLocalMonthName(2024, 12, gregorian), u"December");
  EXPECT_EQ(gxGetLocalMonthName(2024, 13, gregorian), u"");
  // The platform names the Gregorian month of the first day of the Hebrew month.
  EXPECT_EQ(gxGetLocalMonthName(5784, 13, hebrew), u"September");
  EXPECT_EQ(gxGetLocalMonthName(5785, 13, hebrew), u"");
}

TEST_F(RuntimeFormats, MonthNamesFromTheRuntime) {
  FormatSettings.LongMonthNames[3] = u"Marzo";
  EXPECT_EQ(gxGetLocalMonthName(2024, 3, gxGetCalendar(1)), u"Marzo");
  EXPECT_EQ(gxGetLocalMonthName(EncodeDate(2024, 3, 31), gxGetCalendar(2)), u"Marzo");
  FormatSettings.LongMonthNames[3] = u"March";
}

// ---------------------------------------------------------------------------------------------------
TEST(DateUtils, SmartInputMask) {
  const String keywords = u"'today'|'yesterday'|'tomorrow'|'Sunday'|'Monday'|'Tuesday'|'Wednesday'|"
                          u"'Thursday'|'Friday'|'Saturday'|'first'|'second'|'third'|'fourth'|'fifth'|"
                          u"'sixth'|'seventh'|'bom'|'eom'";
  const String tail = u")((\\+|-)\\d(\\d(\\d\\d?)?)?)?";
  String mask = u"\\d\\d";
  AddDateRegExprMaskSmartInput(mask, false);
  EXPECT_EQ(StringToUTF8(mask), StringToUTF8(u"(\\d\\d)|(" + keywords + tail));
  mask = u"M";
  AddDateRegExprMaskSmartInput(mask, true);
  EXPECT_EQ(StringToUTF8(mask), StringToUTF8(u"(M)|(" + keywords + u"|'now'" + tail));
  EXPECT_EQ(sgxDateEditSmartInput[19], u"now");
}

TEST(DateUtils, SmartInputKeywordsFollowTheTranslation) {
  gxTranslateResourceString(&gxSDateToday, u"aujourd'hui");
  gxTranslateResourceString(&gxSDateNow, u"maintenant");
  String mask = u"M";
  AddDateRegExprMaskSmartInput(mask, true);
  DestroyResStringLists();
  EXPECT_EQ(sgxDateEditSmartInput[0], u"aujourd'hui");
  EXPECT_EQ(sgxDateEditSmartInput[1], u"yesterday");
  EXPECT_EQ(StringToUTF8(mask.substr(0, 28)), "(M)|('aujourd'\\''hui'|'yeste");
  EXPECT_NE(mask.find(u"|'maintenant')"), String::npos);

  AddDateRegExprMaskSmartInput(mask, true); // the translation has ended
  EXPECT_EQ(sgxDateEditSmartInput[0], u"today");
}

} // namespace
