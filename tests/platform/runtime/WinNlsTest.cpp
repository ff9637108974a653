/*
 * Checks the Windows calls for locale items, the thread locale, calendar limits and date
 * formatting as this runtime provides them. Two helpers read a locale item as text or as a number
 * for a table of locales; the other tests call the functions directly. Success is judged by the
 * returned size, failure by 0 and, in most cases, by the code from GetLastError as well.
 */
#include "platform/runtime/WinNls.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/runtime/SysUtils.h"

namespace {

// Asks for the size first and then fetches the text. The size includes the closing zero, which is
// checked and dropped; the question marks would show if it had not been written.
String LocaleText(LCID Locale, LCTYPE Item) {
  int size = GetLocaleInfo(Locale, Item, nullptr, 0);
  if (size <= 0) return u"<fail>";
  String text(static_cast<std::size_t>(size), u'?');
  EXPECT_EQ(GetLocaleInfo(Locale, Item, text.data(), size), size);
  EXPECT_EQ(text.back(), u'\0');
  text.pop_back();
  return text;
}

DWORD LocaleNumber(LCID Locale, LCTYPE Item) {
  DWORD value = 0xDEAD;
  // The number is written into the buffer as a DWORD, but sizes count 16-bit characters, so its
  // four bytes are 2 both as the argument and as the result.
  EXPECT_EQ(GetLocaleInfo(Locale, Item | LOCALE_RETURN_NUMBER, reinterpret_cast<LPWSTR>(&value), 2), 2);
  return value;
}

// FirstDay counts from Monday as 0, so 6 is Sunday and 5 is Saturday.
struct LocaleCase {
  LCID Locale;
  DWORD Calendar, FirstDay, FirstWeek;
};

const LocaleCase kLocales[] = {
    {LOCALE_EN_US, CAL_GREGORIAN, 6, 0}, {LOCALE_USER_DEFAULT, CAL_GREGORIAN, 6, 0},
    {LOCALE_DE_DE, CAL_GREGORIAN, 0, 2}, {LOCALE_TH_TH, CAL_THAI, 0, 0},
    {LOCALE_AR_SA, CAL_HIJRI, 5, 0},
};

TEST(WinNls, LocaleItems) {
  for (const LocaleCase& c : kLocales) {
    SCOPED_TRACE(c.Locale);
    EXPECT_EQ(LocaleNumber(c.Locale, LOCALE_ICALENDARTYPE), c.Calendar);
    EXPECT_EQ(LocaleNumber(c.Locale, LOCALE_IFIRSTDAYOFWEEK), c.FirstDay);
    // Read as text this time, so the number has to arrive as decimal digits.
    EXPECT_EQ(LocaleText(c.Locale, LOCALE_IFIRSTWEEKOFYEAR), IntToStr(c.FirstWeek));
    EXPECT_EQ(LocaleText(c.Locale, LOCALE_SSHORTDATE), u"M/d/yyyy");
  }
  EXPECT_EQ(LocaleText(LOCALE_EN_US, LOCALE_STIMEFORMAT | LOCALE_NOUSEROVERRIDE), u"h:mm:ss tt");
  EXPECT_EQ(LocaleText(LOCALE_EN_US, LOCALE_SDATE), u"/");
  EXPECT_EQ(LocaleText(LOCALE_EN_US, LOCALE_S2359), u"PM");
}

TEST(WinNls, LocaleFailures) {
  WCHAR buffer[4];
  SetLastError(0);
  EXPECT_EQ(GetLocaleInfo(1049, LOCALE_SDATE, buffer, 4), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(GetLocaleInfo(LOCALE_EN_US, 0x7777, buffer, 4), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_FLAGS);
  EXPECT_EQ(GetLocaleInfo(LOCALE_EN_US, LOCALE_SDATE | LOCALE_RETURN_NUMBER, buffer, 4), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_FLAGS);
  // The pattern M/d/yyyy takes 8 characters and a closing zero, 9 in all, which do not fit into 4.
  EXPECT_EQ(GetLocaleInfo(LOCALE_EN_US, LOCALE_SSHORTDATE, buffer, 4), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
}

TEST(WinNls, ThreadLocaleIsPerThread) {
  EXPECT_EQ(GetThreadLocale(), LOCALE_EN_US);
  EXPECT_FALSE(SetThreadLocale(1049));
  EXPECT_TRUE(SetThreadLocale(LOCALE_TH_TH));
  LCID other = 0;
  // A new thread starts with the default locale, not with that of the thread that created it.
  std::thread([&] { other = GetThreadLocale(); }).join();
  EXPECT_EQ(other, LOCALE_EN_US);
  EXPECT_EQ(GetThreadLocale(), LOCALE_TH_TH);
  // Puts the default back for later tests on this thread. The user default is resolved: reading it
  // back gives LOCALE_EN_US.
  EXPECT_TRUE(SetThreadLocale(LOCALE_USER_DEFAULT));
  EXPECT_EQ(GetThreadLocale(), LOCALE_EN_US);
}

TEST(WinNls, TwoDigitYearMax) {
  struct Case {
    CALID Calendar;
    DWORD Max;
  };
  // Each limit is in the calendar's own years: Thai 2572 is 2029 in the Gregorian calendar, 543
  // years less.
  const Case kCases[] = {{CAL_GREGORIAN, 2049}, {CAL_GREGORIAN_XLIT_FRENCH, 2049},
                         {CAL_JAPAN, 99},       {CAL_KOREA, 4362},
                         {CAL_HIJRI, 1451},     {CAL_THAI, 2572},
                         {CAL_HEBREW, 5810}};
  for (const Case& c : kCases) {
    DWORD value = 0;
    // The number goes to the last argument, so no text buffer is passed. The result is still 2,
    // the size of a DWORD in 16-bit characters.
    EXPECT_EQ(GetCalendarInfo(LOCALE_EN_US, c.Calendar, CAL_ITWODIGITYEARMAX | CAL_RETURN_NUMBER, nullptr, 0,
                              &value),
              2);
    EXPECT_EQ(value, c.Max);
  }
  DWORD value = 0;
  EXPECT_EQ(GetCalendarInfo(LOCALE_EN_US, 13, CAL_ITWODIGITYEARMAX | CAL_RETURN_NUMBER, nullptr, 0, &value),
            0);
  // Passing a place for the number without asking for a number is refused.
  EXPECT_EQ(GetCalendarInfo(LOCALE_EN_US, CAL_GREGORIAN, CAL_ITWODIGITYEARMAX, nullptr, 0, &value), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_FLAGS);
}

TEST(WinNls, DateFormat) {
  struct Case {
    DWORD Flags;
    const char16_t* Format;
    const char16_t* Expected;
  };
  // Letter runs longer than the longest known form act like that form, so dddddd gives the full
  // day name. A single y gives the year in two digits, and a doubled quote inside quoted text
  // stands for one quote.
  const Case kCases[] = {
      {0, nullptr, u"3/5/2024"},
      {DATE_LONGDATE, nullptr, u"Tuesday, March 5, 2024"},
      {DATE_YEARMONTH, nullptr, u"March 2024"},
      {0, u"dd-MM-yy", u"05-03-24"},
      {0, u"ddd d MMM y", u"Tue 5 Mar 24"},
      {0, u"dddddd MMMMM yyyyy gg", u"Tuesday March 2024 A.D."},
      {0, u"'d''M' d", u"d'M 5"},
  };
  SYSTEMTIME st{2024, 3, 0, 5, 13, 0, 0, 0}; // the day of the week in the record is not read
  WCHAR buffer[64];
  for (const Case& c : kCases) {
    SCOPED_TRACE(StringToUTF8(c.Expected));
    int size = GetDateFormat(LOCALE_EN_US, c.Flags, &st, c.Format, buffer, 64);
    ASSERT_GT(size, 0);
    // The returned size includes the closing zero, which is left out of the comparison.
    EXPECT_EQ(String(buffer, static_cast<std::size_t>(size - 1)), c.Expected);
  }
  // With no buffer only the size comes back: five letters of March and the closing zero.
  EXPECT_EQ(GetDateFormat(LOCALE_EN_US, 0, &st, u"MMMM", nullptr, 0), 6);
  // A style flag and an explicit format exclude each other.
  EXPECT_EQ(GetDateFormat(LOCALE_EN_US, DATE_LONGDATE, &st, u"MMMM", buffer, 64), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_FLAGS);
  // 2023 is no leap year, so 29 February does not exist.
  SYSTEMTIME bad{2023, 2, 0, 29, 0, 0, 0, 0};
  EXPECT_EQ(GetDateFormat(LOCALE_EN_US, 0, &bad, nullptr, buffer, 64), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  // March alone would fit into 5 characters, but its closing zero would not.
  EXPECT_EQ(GetDateFormat(LOCALE_EN_US, 0, &st, u"MMMM", buffer, 5), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
}

} // namespace
