// The format controller: format parsing, the three kinds of masks, the date edit and currency formats,
// values set from outside, listeners, locale and clock changes; the culture names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/foundation/gxFormats.h"

namespace {

// Restores the process-wide format settings after each test.
class Formats : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = FormatSettings; }
  void TearDown() override {
    FormatSettings = saved_;
    // Not saved but simply set to true, because the locale test turns it off. TearDown also runs
    // after a failed assertion, so the next test finds it on.
    gxApplicationUpdateFormatSettings = true;
  }
  // The items of a parsed format, one "kind:data" per item.
  static std::string Items(TgxDateTimeFormatInfo* AInfo) {
    // Indexed by the item's Kind, so the order here must follow the order of the kinds: 0 is
    // literal text, 9 the date separator and 10 the time separator.
    static const char* const kKinds[] = {"s", "y", "m", "d", "h", "n", "sec", "z", "ampm", "/", "t"};
    std::string Result;
    for (Integer I = 0; I < AInfo->ItemCount(); ++I) {
      if (I) Result += " ";
      Result += std::string(kKinds[AInfo->Items(I)->Kind]) + ":" + StringToUTF8(AInfo->Items(I)->Data);
    }
    return Result;
  }
  TFormatSettings saved_;
};

// A suffix at the end changes the hour item before it: "h:mm:ss AM/PM" gives 12H, while
// "hhh:ss.zzzz" has none and gives 24HH, with the surplus letters cut. "ddddd", "t" and the empty
// format are expanded from the current FormatSettings, so their items hold for settings with the
// month first and a 12-hour clock. A quote that is never closed takes the rest as literal text.
TEST_F(Formats, ParsingIntoTypedItems) {
  struct Case {
    const char16_t* format;
    bool ok;
    const char* items;
  } const kCases[] = {
      {u"dd/MM/yyyy", true, "d:DD /:/ m:MM /:/ y:YYYY"},
      {u"dd/MM/yyyy dd", true, "d:DD /:/ m:MM /:/ y:YYYY s: "}, // the first day item wins
      {u"h:mm:ss AM/PM", true, "h:12H t:: n:NN t:: sec:SS s:  ampm:AM/PM"},
      {u"HH:MM", true, "h:24HH t:: n:NN"}, // M right after H is minutes
      {u"yy-M-d 'at' H.nn", true, "y:YY s:- m:M s:- d:D s: at  h:24H s:. n:NN"},
      {u"eeee mmmmm", true, "y:YYYY s:  m:MMMM"},
      {u"hhh:ss.zzzz", true, "h:24HH t:: sec:SS s:. z:ZZZ"},
      {u"aaaa, d", true, "d:DDDD s:, "},
      {u"dd/MM a/p", true, "d:DD /:/ m:MM s: "}, // no hour: no time suffix
      {u"dd \"x", true, "d:DD s: x"},
      {u"ddddd", true, "m:M /:/ d:D /:/ y:YYYY"},
      {u"t", true, "h:12H t:: n:NN s:  ampm:AMPM"},
      {u"", true, "m:M /:/ d:D /:/ y:YYYY s:  h:12H t:: n:NN t:: sec:SS s:  ampm:AMPM"}, // "C"
      {u"dd gg", false, ""},
  };
  auto* C = New<TgxFormatController>();
  auto* Info = New<TgxDateTimeFormatInfo>();
  for (const Case& K : kCases) {
    // One Info serves all cases, so each parse must drop the items of the one before. The failing
    // format comes after successful ones and still has to leave an empty list.
    EXPECT_EQ(C->GetDateTimeFormatInfo(K.format, Info), K.ok) << StringToUTF8(K.format);
    EXPECT_EQ(Items(Info), K.items) << StringToUTF8(K.format);
  }
  Info->Free();
  C->Free();
}

// Parsing fills Info once, and the static mask functions then derive each kind of mask from its
// items; the second argument chooses the date part, the time part or both.
TEST_F(Formats, StandardRegularExpressionAndDisplayMasks) {
  auto* C = New<TgxFormatController>();
  auto* Info = New<TgxDateTimeFormatInfo>();
  C->GetDateTimeFormatInfo(u"dd/MM/yyyy", Info);
  EXPECT_EQ(TgxFormatController::GetStandardEditMask(Info, dtmkDate), u"!99/99/9999;1; ");
  EXPECT_EQ(
      TgxFormatController::GetRegExprEditMask(Info, dtmkDate),
      u"([012]?[1-9]|[123]0|31)\\/((0?[1-9]|1[012])|('Jan'|'Feb'|'Mar'|'Apr'|'May'|'Jun'|'Jul'|'Aug'|'Sep'|"
      u"'Oct'|'Nov'|'Dec'))\\/\\d\\d\\d\\d");
  EXPECT_EQ(TgxFormatController::GetMaskedDisplayFormat(Info), u"dd/mm/yyyy");

  C->GetDateTimeFormatInfo(u"h:mm:ss AM/PM", Info);
  EXPECT_EQ(TgxFormatController::GetStandardEditMask(Info, dtmkTime), u"00:00:00\\ cc;1;0");
  EXPECT_EQ(TgxFormatController::GetRegExprEditMask(Info, dtmkTime),
            u"(0?[1-9]|1[012])\\:[0-5]?\\d\\:[0-5]?\\d' '(AM|PM)?");
  EXPECT_EQ(TgxFormatController::GetRegExprEditMask(Info, dtmkDate), u"' '"); // only the literal

  // The mask has one "c" per character of the longer suffix, five for "vorm.", and the regular
  // expression leaves out the empty PM string. The blank as date separator shows up quoted in the
  // regular expression, while the other two masks keep the slash.
  FormatSettings.TimeAMString = u"vorm.";
  FormatSettings.TimePMString = u"";
  FormatSettings.DateSeparator = u' ';
  C->GetDateTimeFormatInfo(u"dd/MMMM/yy HH:nn AMPM", Info);
  EXPECT_EQ(TgxFormatController::GetStandardEditMask(Info, dtmkDateTime), u"!99/lll/99\\ 99:99\\ ccccc;1; ");
  EXPECT_EQ(TgxFormatController::GetMaskedDisplayFormat(Info), u"dd/mmm/yy' 'hh:nn' 'ampm");
  String Regex = TgxFormatController::GetRegExprEditMask(Info, dtmkDateTime);
  // Only the two ends are compared, since the full month names make up most of the middle.
  EXPECT_TRUE(EndsStr(u"' '('vorm.')?", Regex)) << StringToUTF8(Regex);
  EXPECT_TRUE(StartsStr(u"([012]?[1-9]|[123]0|31)' '((0?[1-9]|1[012])|('January'", Regex))
      << StringToUTF8(Regex);

  C->GetDateTimeFormatInfo(u"dd g", Info); // a failed parse: no mask at all
  EXPECT_EQ(TgxFormatController::GetStandardEditMask(Info, dtmkDate), u"");
  Info->Free();
  C->Free();
}

TEST_F(Formats, LocalTimeDateEditAndCurrencyFormats) {
  // "tt" becomes AMPM and a single "t" becomes A/P, each staying where it stood, before or after
  // the time.
  EXPECT_EQ(TgxFormatController::ConvertLocalTimeFormat(u"tt h:mm:ss"), u"AMPM h:mm:ss");
  EXPECT_EQ(TgxFormatController::ConvertLocalTimeFormat(u"H:mm:ss t"), u"H:mm:ss A/P");

  auto* C = New<TgxFormatController>();
  // Day and month are widened to two digits, "d/M" to "dd/MM", so that an edit field has fixed
  // places. The masked form also shortens a full month name to MMM.
  struct DateCase {
    const char16_t *format, *edit, *masked;
  } const kDates[] = {
      {u"d/M/yyyy", u"dd/MM/yyyy", u"dd/MM/yyyy"},
      {u"dd MMMM yyyy", u"dd MMMM yyyy", u"dd MMM yyyy"},
      {u"MM-DD-YYYY", u"MM-DD-YYYY", u"MM-DD-YYYY"},
  };
  for (const DateCase& D : kDates) {
    FormatSettings.ShortDateFormat = D.format;
    EXPECT_EQ(C->GetDateEditFormat(false), D.edit);
    EXPECT_EQ(C->GetDateEditFormat(true), D.masked);
  }
  C->Free();

  // The result is the positive pattern, a semicolon and the negative one. Only the dot or comma
  // inside a symbol is quoted, "kr." to kr'.', as it would otherwise count as a decimal or
  // thousands sign. Formats past the last known ones, here 4 and 16, leave both patterns empty.
  struct CurrencyCase {
    Byte decimals, format, neg;
    const char16_t *symbol, *expected;
  } const kCurrencies[] = {
      {2, 3, 8, u"€", u",0.00 €;-,0.00 €"},
      {0, 0, 0, u"$", u"$,0.;($,0.)"},
      {1, 2, 12, u"kr.", u"kr'.' ,0.0;kr'.' -,0.0"},
      {2, 1, 15, u"Fr,", u",0.00Fr',';(,0.00 Fr',')"},
      {2, 4, 16, u"$", u";"},
  };
  for (const CurrencyCase& K : kCurrencies) {
    FormatSettings.CurrencyDecimals = K.decimals;
    FormatSettings.CurrencyFormat = K.format;
    FormatSettings.NegCurrFormat = K.neg;
    FormatSettings.CurrencyString = K.symbol;
    EXPECT_EQ(TgxFormatController::GetCurrencyFormat(), K.expected) << StringToUTF8(K.expected);
  }
}

class TListener : public IgxFormatControllerListener {
 public:
  void FormatChanged() override { ++Formats; }
  Integer Formats = 0;
};
// Registered like a plain listener; the second interface is what lets it hear of clock changes.
class TClockListener : public TListener, public IgxFormatControllerListener2 {
 public:
  void TimeChanged() override { ++Times; }
  Integer Times = 0;
};

TEST_F(Formats, ComputedValuesFollowTheSettingsAndValuesSetFromOutsideStay) {
  FormatSettings.ShortDateFormat = u"dd.MM.yyyy";
  auto* C = New<TgxFormatController>();
  EXPECT_EQ(C->DateEditFormat(), u"dd.MM.yyyy");
  EXPECT_EQ(C->DateEditMask(), u"!99\\.99\\.9999;1; ");
  EXPECT_EQ(C->StandardDateEditMask(), C->DateEditMask());
  EXPECT_EQ(C->StandardDateTimeEditMask(), u"!99\\.99\\.9999\\ 99:99:99\\ cc;1; "); // AMPM of "AM"/"PM"
  EXPECT_EQ(C->MaskedDateTimeEditFormat(), u"dd'.'mm'.'yyyy' 'hh:nn:ss' 'ampm");
  EXPECT_TRUE(StartsStr(u"(([012]?[1-9]|[123]0|31)'.'", C->RegExprDateEditMask()));
  EXPECT_EQ(C->CurrencyFormat(), u"$,0.00;($,0.00)");

  TListener L;
  C->AddListener(&L);
  // Adding the same listener again has no effect: the two setters below bring the count to 2, not
  // 4.
  C->AddListener(&L);
  C->SetCurrencyFormat(u"mine");
  C->SetStandardDateEditMask(u"!00;1;_");
  EXPECT_EQ(L.Formats, 2);
  FormatSettings.ShortDateFormat = u"yyyy-MM-dd";
  FormatSettings.CurrencyString = u"€";
  // The controller computes its values anew at this call. The two set from outside stay as they
  // are, while DateEditMask, which nobody set, follows the new date format.
  C->FormatChanged();
  EXPECT_EQ(C->CurrencyFormat(), u"mine");
  EXPECT_EQ(C->StandardDateEditMask(), u"!00;1;_");
  EXPECT_EQ(C->DateEditMask(), u"!9999\\-99\\-99;1; ");
  C->SetAssignedCurrencyFormat(false); // computed again
  EXPECT_EQ(C->CurrencyFormat(), u"€,0.00;(€,0.00)");

  // The count stands at 4: two setters, one FormatChanged and the return to the computed currency
  // format. While locked, a change is not told, and unlocking does not make up for it, as the last
  // check still finds 4.
  C->SetLockCount(1);
  C->FormatChanged();
  EXPECT_EQ(L.Formats, 4);
  C->SetLockCount(0);
  C->RemoveListener(&L);
  C->FormatChanged();
  EXPECT_EQ(L.Formats, 4);
  C->Free();
}

TEST_F(Formats, ALocaleChangeKeepsTheProgramsDateAndTimeFormats) {
  // What the client sets at start-up.
  FormatSettings.DateSeparator = u'-';
  FormatSettings.TimeSeparator = u':';
  FormatSettings.ShortDateFormat = FormatSettings.LongDateFormat = u"MM-DD-YYYY";
  FormatSettings.ShortTimeFormat = FormatSettings.LongTimeFormat = u"HH:MM:SS";
  const TFormatSettings Client = FormatSettings;
  // This is the shared controller, which the test neither creates nor frees.
  TgxFormatController* C = gxFormatController();
  ASSERT_NE(C, nullptr);
  TClockListener L;
  C->AddListener(&L);

  // SendMessageW returns only after the window has handled the message, so the results can be
  // checked at once. Windows names the section "intl" when regional settings change.
  SendMessageW(C->Handle(), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(u"intl"));
  EXPECT_EQ(L.Formats, 1);
  EXPECT_EQ(FormatSettings.ShortDateFormat, Client.ShortDateFormat);
  EXPECT_EQ(FormatSettings.LongDateFormat, Client.LongDateFormat);
  EXPECT_EQ(FormatSettings.ShortTimeFormat, Client.ShortTimeFormat);
  EXPECT_EQ(FormatSettings.LongTimeFormat, Client.LongTimeFormat);
  EXPECT_EQ(FormatSettings.DateSeparator, u'-');
  EXPECT_EQ(C->DateEditFormat(), u"MM-DD-YYYY");

  SendMessageW(C->Handle(), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(u"Environment"));
  // With the flag off even "intl" is ignored, so the count stays at 1 through both messages.
  gxApplicationUpdateFormatSettings = false;
  SendMessageW(C->Handle(), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(u"intl"));
  EXPECT_EQ(L.Formats, 1); // neither is a change of the formats the controller tells

  SendMessageW(C->Handle(), WM_TIMECHANGE, 0, 0);
  EXPECT_EQ(L.Times, 1);
  // The controller outlives this test and L is a local variable, so leaving it registered would
  // keep a dangling pointer.
  C->RemoveListener(&L);
}

// Identifier 127 is found although its name is empty, so a caller has to go by the result and not
// by the name. 1034 has no entry and gives false.
TEST(CultureNames, TheDictionaryMapsLocaleIdentifiers) {
  EXPECT_EQ(TkxCultureInfoHelper::Count(), 376);
  struct Case {
    Integer id;
    const char16_t* name;
  } const kCases[] = {{1, u"ar"},       {4, u"zh-Hans"},    {9, u"en"},          {127, u""},
                      {1025, u"ar-SA"}, {1033, u"en-US"},   {31748, u"zh-Hant"}, {31764, u"nb"},
                      {31770, u"sr"},   {31890, u"ku-Arab"}};
  for (const Case& K : kCases) {
    String Name;
    EXPECT_TRUE(TkxCultureInfoHelper::TryGetCultureName(K.id, Name)) << K.id;
    EXPECT_EQ(Name, K.name) << K.id;
  }
  String Name;
  EXPECT_FALSE(TkxCultureInfoHelper::TryGetCultureName(1034, Name));
}

// Months and days count from 1, with Sunday as day 1. The expected names need English settings.
TEST(FormatSettingsView, ReadsTheRuntimesSettings) {
  EXPECT_EQ(kxFormatSettings->GetDecimalSeparator(), FormatSettings.DecimalSeparator);
  EXPECT_EQ(kxFormatSettings->GetLongMonthNames(12), u"December");
  EXPECT_EQ(kxFormatSettings->GetShortDayNames(1), u"Sun");
}

} // namespace
