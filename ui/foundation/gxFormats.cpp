/*
 * Turns the runtime's and the locale's format settings into the strings that date, time and
 * currency editors work with. A date-time format is first parsed into an ordered item list, and
 * separate methods then render that list as a standard mask, a regular-expression mask and a
 * masked display format. The shared controller does this when it is created, on FormatChanged and
 * on a locale message, and in the last two cases tells its listeners afterwards. Masks and the
 * currency format assigned from outside carry a flag that makes the computation skip them. A
 * static object ties the shared controller's end to the unit's shut-down.
 */
#include "ui/foundation/gxFormats.h"

#include <algorithm>

#include "platform/runtime/WinNls.h"
#include "ui/foundation/gxCalendarTables.h"

// When false, a locale message refreshes only the controller's copy of the locale settings; the
// runtime settings, the masks and the listeners are left alone.
bool gxApplicationUpdateFormatSettings = true;

namespace {

// The first controller to run GetFormats puts itself here and its Destroy clears the pointer, so a
// second controller created directly does not replace it.
TgxFormatController* FController = nullptr;
bool FUnitIsFinalized = false;
TkxFormatSettings FFormatSettings;

// What the date routines ask of the controller.
void ControllerState(bool& ALocalIsGregorianCalendar, bool& AUseVelmarDateTimeFormats) {
  // Without a controller the calendar is asked for directly and the other flag counts as false, so
  // the date routines do not bring a controller into being.
  ALocalIsGregorianCalendar =
      FController ? FController->LocalIsGregorianCalendar() : gxIsGregorianCalendar(nullptr);
  AUseVelmarDateTimeFormats = FController && FController->UseVelmarDateTimeFormats();
}

struct TgxFormatsUnit {
  TgxFormatsUnit() {
    gxSetFormatControllerStateProc(ControllerState);
    TkxCultureInfoHelper::Initialize();
  }
  ~TgxFormatsUnit() {
    // The flag goes up before the controller is freed: Destroy clears FController, and with the
    // flag still false a call to gxFormatController from then on would create a new controller.
    FUnitIsFinalized = true;
    FreeObject(FController);
    FController = nullptr;
    TkxCultureInfoHelper::Finalize();
  }
} FormatsUnit;

// The date and time formats of the runtime's settings as last read from the locale; a program's own
// formats are the ones that differ from them.
TFormatSettings& LastReadSettings() {
  static TFormatSettings Settings = TFormatSettings::Create();
  return Settings;
}

// The runtime reads its format settings again. Date and time formats that the program set for itself
// (the client sets its own at start-up) stay as they are.
void RereadRuntimeFormatSettings() {
  TFormatSettings Fresh = TFormatSettings::Create();
  gxGetLocalFormatSettings(Fresh);
  TFormatSettings& Last = LastReadSettings();
  // A current value that differs from the one last read counts as the program's own and wins. If
  // "/" was last read and the program set ".", a fresh "-" gives way to "."; if the current value
  // is still "/", the "-" is taken.
  auto Keep = [](auto& AFresh, const auto& ACurrent, const auto& ALast) {
    if (ACurrent != ALast) AFresh = ACurrent;
  };
  TFormatSettings& Current = FormatSettings;
  // Copied before Keep alters Fresh, so that Last records the plain locale values. Recording the
  // merged ones would make the program's own format look like a locale value at the next change,
  // and it would be overwritten.
  TFormatSettings Read = Fresh;
  Keep(Fresh.DateSeparator, Current.DateSeparator, Last.DateSeparator);
  Keep(Fresh.TimeSeparator, Current.TimeSeparator, Last.TimeSeparator);
  Keep(Fresh.ShortDateFormat, Current.ShortDateFormat, Last.ShortDateFormat);
  Keep(Fresh.LongDateFormat, Current.LongDateFormat, Last.LongDateFormat);
  Keep(Fresh.ShortTimeFormat, Current.ShortTimeFormat, Last.ShortTimeFormat);
  Keep(Fresh.LongTimeFormat, Current.LongTimeFormat, Last.LongTimeFormat);
  Keep(Fresh.TimeAMString, Current.TimeAMString, Last.TimeAMString);
  Keep(Fresh.TimePMString, Current.TimePMString, Last.TimePMString);
  Last = Read;
  // The whole record is replaced, so settings that do not pass through Keep, such as the currency
  // string and the month names, take the fresh values.
  FormatSettings = Fresh;
}

// Changes ASCII letters only, so format letters compare the same way under every locale.
Char Upper(Char C) {
  return C >= u'a' && C <= u'z' ? static_cast<Char>(C - 32) : C;
}

bool IsAsciiLetter(Char C) {
  C = Upper(C);
  return C >= u'A' && C <= u'Z';
}

// Parsing a format into the items of an info.
class TFormatParser {
 public:
  // The info is borrowed and not cleared here; nested Parse calls append to the same list.
  explicit TFormatParser(TgxDateTimeFormatInfo* AInfo) : FInfo(AInfo) {}

  // Walks the format once and expands the composite letters C, T and long runs of D in place by
  // calling itself on the runtime's formats. The only cause of false is a G, at this level or a
  // nested one; items added before it stay in the info, so the caller has to clear them.
  bool Parse(const String& AFormat, Integer ALevel) {
    if (ALevel == 2) return true; // bounds "C" within "C"
    const std::size_t N = AFormat.size();
    Char LastLetter = 0;
    std::size_t I = 0;
    auto RunLength = [&](Char AUpper) {
      std::size_t J = I;
      while (J < N && Upper(AFormat[J]) == AUpper)
        ++J;
      return static_cast<Integer>(J - I);
    };
    auto At = [&](const char16_t* AText) {
      String T(AText);
      return I + T.size() <= N && AnsiSameText(AFormat.substr(I, T.size()), T);
    };
    auto Letters = [](Char AUpper, Integer ACount) {
      return String(static_cast<std::size_t>(ACount), AUpper);
    };
    while (I < N) {
      Char C = Upper(AFormat[I]);
      if (C == u'"' || C == u'\'') {
        // A literal ends only at the quote character that opened it, so "o'clock" in double quotes
        // keeps its apostrophe. An unclosed quote takes the rest of the format.
        std::size_t End = AFormat.find(AFormat[I], I + 1);
        if (End == String::npos) End = N;
        Add(dtikString, AFormat.substr(I + 1, End - I - 1));
        I = End < N ? End + 1 : N;
        continue;
      }
      // An M whose preceding letter is H means minutes; the colon in HH:MM is no letter and leaves
      // LastLetter alone. LastLetter then becomes N, so in HH:MM MM the second run is a month
      // again.
      if (C == u'M' && LastLetter == u'H') C = u'N';
      if (IsAsciiLetter(C)) LastLetter = C;
      Integer Run = 1;
      switch (C) {
      case u'/':
        Add(dtikDateSeparator, u"/");
        break;
      case u':':
        Add(dtikTimeSeparator, u":");
        break;
      case u'A':
        // AAAA has to be tried before AAA, which would match its first three letters and leave the
        // last A behind as literal text.
        if (At(u"AM/PM")) {
          Add(dtikTimeSuffix, u"AM/PM");
          FAmPmSeen = true;
          Run = 5;
        } else if (At(u"A/P")) {
          Add(dtikTimeSuffix, u"A/P");
          FAmPmSeen = true;
          Run = 3;
        } else if (At(u"AMPM")) {
          Add(dtikTimeSuffix, u"AMPM");
          FAmPmSeen = true;
          Run = 4;
        } else if (At(u"AAAA")) {
          Add(dtikDay, u"DDDD");
          Run = 4;
        } else if (At(u"AAA")) {
          Add(dtikDay, u"DDD");
          Run = 3;
        } else
          Add(dtikString, String(1, AFormat[I]));
        break;
      case u'C':
        // The whole run expands once, so CC gives the same items as C.
        Run = RunLength(C);
        if (!Parse(FormatSettings.ShortDateFormat, ALevel + 1)) return false;
        Add(dtikString, u" ");
        if (!Parse(FormatSettings.LongTimeFormat, ALevel + 1)) return false;
        break;
      case u'D':
        Run = RunLength(C);
        // One to four letters are the day field itself; five stand for the short date format, six
        // or more for the long one.
        if (Run <= 4)
          Add(dtikDay, Letters(u'D', Run));
        else if (!Parse(Run == 5 ? FormatSettings.ShortDateFormat : FormatSettings.LongDateFormat,
                        ALevel + 1))
          return false;
        break;
      case u'E':
      case u'Y':
        Run = RunLength(C);
        // Only two widths exist: E becomes YY, and YYY becomes YYYY.
        Add(dtikYear, Run > 2 ? u"YYYY" : u"YY");
        break;
      case u'G':
        return false;
      case u'H':
        Run = RunLength(C);
        Add(dtikHour, Letters(u'H', std::min(Run, 2)));
        break;
      case u'M':
        Run = RunLength(C);
        Add(dtikMonth, Letters(u'M', std::min(Run, 4)));
        break;
      case u'N':
        Run = RunLength(Upper(AFormat[I])); // an M after H runs as M letters
        Add(dtikMin, Letters(u'N', std::min(Run, 2)));
        break;
      case u'S':
        Run = RunLength(C);
        Add(dtikSec, Letters(u'S', std::min(Run, 2)));
        break;
      case u'Z':
        Run = RunLength(C);
        Add(dtikMSec, Letters(u'Z', std::min(Run, 3)));
        break;
      case u'T':
        Run = RunLength(C);
        if (!Parse(Run == 1 ? FormatSettings.ShortTimeFormat : FormatSettings.LongTimeFormat, ALevel + 1))
          return false;
        break;
      default:
        // Taken from the format because C has been upper-cased and would change the literal's
        // case.
        Add(dtikString, String(1, AFormat[I]));
        break;
      }
      I += static_cast<std::size_t>(Run);
    }
    return true;
  }

  // The hour item learns whether it counts 12 or 24 hours; without an hour no time suffix stays.
  void FinishHourItem() {
    bool HasHour = false;
    for (Integer I = 0; I < FInfo->ItemCount(); ++I)
      if (FInfo->Items(I)->Kind == dtikHour) {
        // HH becomes 12HH or 24HH, and GetRegExprEditMask tests that prefix. Call this once for
        // each parse, or a second prefix would go in front of the first.
        FInfo->Items(I)->Data = (FAmPmSeen ? u"12" : u"24") + FInfo->Items(I)->Data;
        HasHour = true;
      }
    // The loop runs backwards because a removal shifts the later items down.
    if (!HasHour)
      for (Integer I = FInfo->ItemCount() - 1; I >= 0; --I)
        if (FInfo->Items(I)->Kind == dtikTimeSuffix) FInfo->RemoveItem(I);
  }

 private:
  // Literals and separators always go in; any other kind only at its first occurrence.
  void Add(TgxDateTimeFormatItemKind AKind, const String& AData) {
    if (AKind == dtikString) {
      // Neighbouring literals are merged, so a comma and a space read one at a time become one
      // item and one quoted part of the masks.
      Integer Count = FInfo->ItemCount();
      if (Count > 0 && FInfo->Items(Count - 1)->Kind == dtikString)
        FInfo->Items(Count - 1)->Data += AData;
      else
        FInfo->AddItem(dtikString, AData);
    } else if (AKind == dtikDateSeparator || AKind == dtikTimeSeparator)
      FInfo->AddItem(AKind, AData);
    else if (!FInfo->DefinedItems(AKind)) {
      // In dd/mm/yyyy dddd the final dddd is dropped, since the day is already defined, while the
      // space before it stays as a literal.
      FInfo->AddItem(AKind, AData);
      FInfo->SetDefinedItems(AKind, true);
    }
  }

  TgxDateTimeFormatInfo* FInfo;
  // The suffix usually follows the hour, as in h:nn am/pm, so the choice between 12 and 24 hours
  // waits in this flag until the whole format has been parsed.
  bool FAmPmSeen = false;
};

// Writes a separator for the regular-expression mask: zero gives nothing, a space is quoted and
// other characters get a backslash, so "." becomes "\.".
String Separator(Char ASeparator) {
  if (ASeparator == 0) return String();
  if (ASeparator == u' ') return u"' '";
  return String(u"\\") + ASeparator;
}

// Joins the twelve names as quoted alternatives, 'Jan'|'Feb' and so on, with indexes running from
// 1 to 12. The caller supplies the enclosing parentheses.
String MonthNames(bool ALong) {
  String Result;
  for (Integer M = 1; M <= 12; ++M) {
    if (M > 1) Result += u"|";
    Result += u"'" + (ALong ? FormatSettings.LongMonthNames[M] : FormatSettings.ShortMonthNames[M]) + u"'";
  }
  return Result;
}

// Literals count as date items and as time items, so either mask keeps them; dtikMSec belongs to
// neither group.
bool IsDateItem(TgxDateTimeFormatItemKind AKind) {
  return AKind == dtikString || AKind == dtikYear || AKind == dtikMonth || AKind == dtikDay ||
         AKind == dtikDateSeparator;
}

bool IsTimeItem(TgxDateTimeFormatItemKind AKind) {
  return AKind == dtikString || AKind == dtikHour || AKind == dtikMin || AKind == dtikSec ||
         AKind == dtikTimeSuffix || AKind == dtikTimeSeparator;
}

} // namespace

// The view holds no data of its own and reads FormatSettings at each call, so it needs no refresh
// when that record is replaced.
TkxFormatSettings* const kxFormatSettings = &FFormatSettings;

// ---------------------------------------------------------------------------------------------------
// Format info

void TgxDateTimeFormatInfo::Create() {
  Inherited::Create();
  FItems = New<TgxObjectList>(true);
}

void TgxDateTimeFormatInfo::Destroy() {
  FreeAndNil(FItems);
  Inherited::Destroy();
}

void TgxDateTimeFormatInfo::AddItem(TgxDateTimeFormatItemKind AKind, const String& AData) {
  auto* Item = New<TgxDateTimeFormatItem>();
  Item->Kind = AKind;
  Item->Data = AData;
  FItems->Add(Item);
}

void TgxDateTimeFormatInfo::RemoveItem(Integer AIndex) {
  FItems->FreeAndDelete(AIndex);
}

void TgxDateTimeFormatInfo::ClearItems() {
  FItems->Clear();
}

void TgxDateTimeFormatInfo::ClearFormatInfo() {
  ClearItems();
  // The flags have to go with the items: left set, they would make the parser drop the year,
  // month, day and time fields of the next format parsed into this object.
  std::fill(std::begin(FDefinedItems), std::end(FDefinedItems), false);
}

// ---------------------------------------------------------------------------------------------------
// Controller

void TgxFormatController::Create() {
  Inherited::Create();
  FFirstWeekOfYear = fwySystem;
  FUseVelmarDateTimeFormats = false;
  // The infos must exist before GetFormats, which parses into all three.
  FDateFormatInfo = New<TgxDateTimeFormatInfo>();
  FTimeFormatInfo = New<TgxDateTimeFormatInfo>();
  FDateTimeFormatInfo = New<TgxDateTimeFormatInfo>();
  GetFormats();
  // Registering comes last, so a translation change reaches FormatChanged only after the infos and
  // formats are in place.
  if (TkxResourceStringsRepository* Repository = kxResourceStringsRepository()) Repository->AddListener(this);
}

void TgxFormatController::Destroy() {
  if (TkxResourceStringsRepository* Repository = kxResourceStringsRepository())
    Repository->RemoveListener(this);
  // Destroying a controller other than the shared one leaves the shared one registered.
  if (FController == this) FController = nullptr;
  FreeAndNil(FDateFormatInfo);
  FreeAndNil(FTimeFormatInfo);
  FreeAndNil(FDateTimeFormatInfo);
  FList.clear();
  Inherited::Destroy();
}

// A listener is stored once however often it is added, so a single RemoveListener undoes it. The
// list does not own its listeners; each has to be removed before it is destroyed.
void TgxFormatController::AddListener(IgxFormatControllerListener* AListener) {
  if (std::find(FList.begin(), FList.end(), AListener) == FList.end()) FList.push_back(AListener);
}

void TgxFormatController::RemoveListener(IgxFormatControllerListener* AListener) {
  std::erase(FList, AListener);
}

// A call made while the lock count is nonzero is dropped, not queued. Whoever sets the count back
// to zero has to call this again to catch up.
void TgxFormatController::FormatChanged() {
  if (FLockCount != 0) return;
  GetFormats();
  NotifyListeners();
}

void TgxFormatController::NotifyListeners() {
  // Looping over a copy keeps the iteration valid when a listener adds or removes entries of FList
  // while it is being told.
  std::vector<IgxFormatControllerListener*> Listeners = FList;
  for (IgxFormatControllerListener* Listener : Listeners)
    Listener->FormatChanged();
}

// The two listener interfaces are unrelated, so the dynamic_cast finds the second one only if the
// same object implements both; the others are passed over.
void TgxFormatController::TimeChanged() {
  std::vector<IgxFormatControllerListener*> Listeners = FList;
  for (IgxFormatControllerListener* Listener : Listeners)
    if (auto* TimeListener = dynamic_cast<IgxFormatControllerListener2*>(Listener))
      TimeListener->TimeChanged();
}

void TgxFormatController::GetFormats() {
  // Registration happens here, inside Create, so that code called further down finds this
  // controller through gxFormatController instead of creating another.
  if (!FController && !FUnitIsFinalized) FController = this;
  if (!FAssignedCurrencyFormat) FCurrencyFormat = GetCurrencyFormat();
  FDateEditFormat = GetDateEditFormat(false);
  // Must precede the masks, whose time part may come from the locale settings read here.
  UpdateLocalSettings();
  CalculateDateEditMasks(true);
}

void TgxFormatController::UpdateLocalSettings() {
  gxGetLocalFormatSettings(FLocalFormatSettings);
  FLocalIsGregorianCalendar = gxIsGregorianCalendar(gxGetLocalCalendar());
}

// "h:mm:ss tt" becomes "h:mm:ss AMPM" and "h:mm t" becomes "h:mm A/P". Without this step the
// parser would take the t for a nested time format.
String TgxFormatController::ConvertLocalTimeFormat(const String& AFormat) {
  String Result;
  for (std::size_t I = 0; I < AFormat.size();) {
    if (Upper(AFormat[I]) != u'T') {
      Result += AFormat[I++];
      continue;
    }
    std::size_t J = I;
    while (J < AFormat.size() && Upper(AFormat[J]) == u'T')
      ++J;
    Result += J - I == 1 ? u"A/P" : u"AMPM";
    I = J;
  }
  return Result;
}

// The flag chooses the source of the time part alone; the date part comes from FormatSettings
// either way. Only the locale's time format is converted, because it marks the suffix with t.
String TgxFormatController::GetDateTimeDisplayFormat(TgxDateTimeEditMaskKind AKind) {
  String Time = FUseVelmarDateTimeFormats ? FormatSettings.LongTimeFormat
                                          : ConvertLocalTimeFormat(FLocalFormatSettings.LongTimeFormat);
  switch (AKind) {
  case dtmkDate:
    return FormatSettings.ShortDateFormat;
  case dtmkTime:
    return Time;
  default:
    return FormatSettings.ShortDateFormat + u" " + Time;
  }
}

bool TgxFormatController::GetDateTimeFormatInfo(const String& AFormat, TgxDateTimeFormatInfo* AInfo) {
  AInfo->ClearFormatInfo();
  TFormatParser Parser(AInfo);
  if (!Parser.Parse(AFormat.empty() ? u"C" : AFormat, 0)) {
    AInfo->ClearFormatInfo();
    return false;
  }
  Parser.FinishHourItem();
  return true;
}

void TgxFormatController::CalculateDateEditMasks(bool AUseSmartInput) {
  GetDateTimeFormatInfo(GetDateTimeDisplayFormat(dtmkDate), FDateFormatInfo);
  GetDateTimeFormatInfo(GetDateTimeDisplayFormat(dtmkTime), FTimeFormatInfo);
  GetDateTimeFormatInfo(GetDateTimeDisplayFormat(dtmkDateTime), FDateTimeFormatInfo);
  FDateEditMask = GetStandardEditMask(FDateFormatInfo, dtmkDate);
  // FDateEditMask holds the computed mask even when an assigned standard mask is kept.
  if (!FAssignedStandardDateEditMask) FStandardDateEditMask = FDateEditMask;
  if (!FAssignedRegExprDateEditMask) {
    FRegExprDateEditMask = GetRegExprEditMask(FDateFormatInfo, dtmkDate);
    // Done inside the guard, so an assigned mask is not extended, let alone again at every
    // recomputation.
    if (AUseSmartInput) AddDateRegExprMaskSmartInput(FRegExprDateEditMask, false);
  }
  if (!FAssignedRegExprDateTimeEditMask) {
    // The date and time infos are rendered separately so that the space and the time can form one
    // optional group, and a date alone still matches.
    FRegExprDateTimeEditMask = GetRegExprEditMask(FDateFormatInfo, dtmkDate) + u"' '(" +
                               GetRegExprEditMask(FTimeFormatInfo, dtmkTime) + u")?";
    if (AUseSmartInput) AddDateRegExprMaskSmartInput(FRegExprDateTimeEditMask, true);
  }
  if (!FAssignedStandardDateTimeEditMask)
    FStandardDateTimeEditMask = GetStandardEditMask(FDateTimeFormatInfo, dtmkDateTime);
  FMaskedDateEditFormat = GetMaskedDisplayFormat(FDateFormatInfo);
  FMaskedDateTimeEditFormat = GetMaskedDisplayFormat(FDateTimeFormatInfo);
}

// MM/DD/YYYY as a date gives "!99/99/9999;1; " and HH:NN:SS as a time gives "00:00:00;1;0". An
// info without items gives an empty mask, not a bare prefix and tail.
String TgxFormatController::GetStandardEditMask(TgxDateTimeFormatInfo* AInfo, TgxDateTimeEditMaskKind AKind) {
  if (AInfo->ItemCount() == 0) return String();
  String Result = AKind == dtmkTime ? u"" : u"!";
  for (Integer I = 0; I < AInfo->ItemCount(); ++I) {
    const TgxDateTimeFormatItem* Item = AInfo->Items(I);
    switch (Item->Kind) {
    case dtikString:
      // Each character is escaped by itself, so a literal 9 or c is not read as a mask code.
      for (Char C : Item->Data)
        Result += String(u"\\") + C;
      break;
    case dtikYear:
      Result += Item->Data.size() == 2 ? u"99" : u"9999";
      break;
    case dtikMonth:
    case dtikDay:
      // More than two letters mean a name, entered as three letters: MMM and MMMM both give lll.
      Result += Item->Data.size() > 2 ? u"lll" : u"99";
      break;
    case dtikHour:
    case dtikMin:
    case dtikSec:
      Result += AKind == dtmkTime ? u"00" : u"99";
      break;
    case dtikTimeSuffix:
      // The AMPM form reserves as many places as the longer of the two runtime strings has
      // characters.
      if (Item->Data == u"A/P")
        Result += u"c";
      else if (Item->Data == u"AM/PM")
        Result += u"cc";
      else
        Result +=
            String(std::max(FormatSettings.TimeAMString.size(), FormatSettings.TimePMString.size()), u'c');
      break;
    case dtikDateSeparator:
      Result += u"/";
      break;
    case dtikTimeSeparator:
      Result += u":";
      break;
    case dtikMSec:
      break;
    }
  }
  return Result + (AKind == dtmkTime ? u";1;0" : u";1; ");
}

// Items foreign to the requested kind are skipped; dtmkDateTime filters nothing. As a date, D/YYYY
// with "/" as separator gives "([012]?[1-9]|[123]0|31)\/\d\d\d\d".
String TgxFormatController::GetRegExprEditMask(TgxDateTimeFormatInfo* AInfo, TgxDateTimeEditMaskKind AKind) {
  String Result;
  for (Integer I = 0; I < AInfo->ItemCount(); ++I) {
    const TgxDateTimeFormatItem* Item = AInfo->Items(I);
    if ((AKind == dtmkDate && !IsDateItem(Item->Kind)) || (AKind == dtmkTime && !IsTimeItem(Item->Kind)))
      continue;
    switch (Item->Kind) {
    case dtikString:
      Result += u"'" + Item->Data + u"'";
      break;
    case dtikYear:
      Result += Item->Data.size() == 2 ? u"\\d\\d" : u"\\d\\d\\d\\d";
      break;
    case dtikMonth:
      // A month may be typed as 1 to 12, with or without a leading zero, or as a name; only MMMM
      // offers the long names.
      Result += u"((0?[1-9]|1[012])|(" + MonthNames(Item->Data.size() == 4) + u"))";
      break;
    case dtikDay:
      // The first branch covers 1 to 29 except 10 and 20, the second 10, 20 and 30, and the last
      // 31.
      Result += u"([012]?[1-9]|[123]0|31)";
      break;
    case dtikDateSeparator:
      Result += Separator(FormatSettings.DateSeparator);
      break;
    case dtikTimeSeparator:
      Result += Separator(FormatSettings.TimeSeparator);
      break;
    case dtikHour:
      // The prefix from FinishHourItem decides between 1 to 12 and 0 to 23.
      Result += StartsStr(u"12", Item->Data) ? u"(0?[1-9]|1[012])" : u"([01]?\\d|2[0-3])";
      break;
    case dtikMin:
    case dtikSec:
      Result += u"[0-5]?\\d";
      break;
    case dtikTimeSuffix: {
      // If one runtime string is empty only the other is offered, which avoids an empty
      // alternative; if both are empty nothing is added.
      const String &AM = FormatSettings.TimeAMString, &PM = FormatSettings.TimePMString;
      if (Item->Data == u"A/P")
        Result += u"(A|P)?";
      else if (Item->Data == u"AM/PM")
        Result += u"(AM|PM)?";
      else if (!AM.empty() && !PM.empty())
        Result += u"('" + AM + u"'|'" + PM + u"')?";
      else if (!AM.empty() || !PM.empty())
        Result += u"('" + (AM.empty() ? PM : AM) + u"')?";
      break;
    }
    case dtikMSec:
      break;
    }
  }
  return Result;
}

// Renders fixed-width fields that line up with the standard mask: M/D/YYYY gives mm/dd/yyyy, and
// MMMM gives mmm to fit the three places of lll.
String TgxFormatController::GetMaskedDisplayFormat(TgxDateTimeFormatInfo* AInfo) {
  String Result;
  for (Integer I = 0; I < AInfo->ItemCount(); ++I) {
    const TgxDateTimeFormatItem* Item = AInfo->Items(I);
    switch (Item->Kind) {
    case dtikString:
      Result += u"'" + Item->Data + u"'";
      break;
    case dtikYear:
    case dtikTimeSuffix:
      Result += LowerCase(Item->Data);
      break;
    case dtikMonth:
      Result += Item->Data.size() > 2 ? u"mmm" : u"mm";
      break;
    case dtikDay:
      Result += Item->Data.size() > 2 ? u"ddd" : u"dd";
      break;
    case dtikHour:
      // Written out because the item's data carries the 12 or 24 prefix.
      Result += u"hh";
      break;
    case dtikMin:
      Result += u"nn";
      break;
    case dtikSec:
      Result += u"ss";
      break;
    case dtikDateSeparator:
      Result += u"/";
      break;
    case dtikTimeSeparator:
      Result += u":";
      break;
    case dtikMSec:
      break;
    }
  }
  return Result;
}

// Doubles a d or M that stands alone, so d.M.yyyy becomes dd.MM.yyyy while MMM and dddd stay. When
// masked, the first month run of more than three letters is cut to three.
String TgxFormatController::GetDateEditFormat(bool AIsMasked) {
  const String& Format = FormatSettings.ShortDateFormat;
  String Result;
  for (std::size_t I = 0; I < Format.size(); ++I) {
    Char C = Format[I];
    // Neighbours are looked up in Format, because in Result a letter just doubled would look like
    // a run.
    bool Single = (C == u'd' || C == u'M') && (I == 0 || Format[I - 1] != C) &&
                  (I + 1 == Format.size() || Format[I + 1] != C);
    Result += C;
    if (Single) Result += C;
  }
  if (AIsMasked) {
    std::size_t Start = Result.find(u'M');
    while (Start != String::npos) {
      std::size_t End = Result.find_first_not_of(u'M', Start);
      if (End == String::npos) End = Result.size();
      if (End - Start > 3) {
        Result.erase(Start + 3, End - Start - 3);
        break;
      }
      Start = Result.find(u'M', End);
    }
  }
  return Result;
}

// Builds "positive;negative" from the runtime's settings. With "$", two decimals and both pattern
// numbers 0 the result is "$,0.00;($,0.00)".
String TgxFormatController::GetCurrencyFormat() {
  String N = u",0." + String(FormatSettings.CurrencyDecimals, u'0');
  String C;
  // Quoting keeps a dot or comma of the currency string from acting as a number separator: "kr."
  // becomes "kr'.'".
  for (Char Ch : FormatSettings.CurrencyString)
    C += Ch == u',' || Ch == u'.' ? u"'" + String(1, Ch) + u"'" : String(1, Ch);
  // CurrencyFormat and NegCurrFormat index these tables directly, so the order of the patterns
  // must not change.
  static const char16_t* const kPositive[] = {u"CN", u"NC", u"C N", u"N C"};
  static const char16_t* const kNegative[] = {u"(CN)", u"-CN",  u"C-N",   u"CN-",  u"(NC)", u"-NC",
                                              u"N-C",  u"NC-",  u"-N C",  u"-C N", u"N C-", u"C N-",
                                              u"C -N", u"N- C", u"(C N)", u"(N C)"};
  // Replaced text is not scanned again, so the C in a currency string such as CHF stays as it is.
  auto Expand = [&](const char16_t* APattern) {
    String Result;
    for (const char16_t* P = APattern; *P; ++P)
      Result += *P == u'C' ? C : (*P == u'N' ? N : String(1, *P));
    return Result;
  };
  // A number past the end of the table gives an empty section instead of a read beyond it.
  String Positive =
      FormatSettings.CurrencyFormat <= 3 ? Expand(kPositive[FormatSettings.CurrencyFormat]) : u"";
  String Negative =
      FormatSettings.NegCurrFormat <= 15 ? Expand(kNegative[FormatSettings.NegCurrFormat]) : u"";
  return Positive + u";" + Negative;
}

void TgxFormatController::WndProc(TMessage& Message) {
  // LParam is tested before a string is built from it. Setting changes other than "intl" fall
  // through to the inherited handler.
  if (Message.Msg == WM_SETTINGCHANGE && Message.WParam == 0 && Message.LParam &&
      String(reinterpret_cast<const char16_t*>(Message.LParam)) == u"intl") {
    if (gxApplicationUpdateFormatSettings) {
      SetThreadLocale(LOCALE_USER_DEFAULT);
      // The runtime settings are read first because GetFormats computes from them, and the
      // listeners come last so that they see the new values. These direct calls do not consult the
      // lock count.
      RereadRuntimeFormatSettings();
      GetFormats();
      NotifyListeners();
    } else
      UpdateLocalSettings();
    Message.Result = 0;
  } else if (Message.Msg == WM_TIMECHANGE) {
    TimeChanged();
    Message.Result = 0;
  } else
    Inherited::WndProc(Message);
}

// Setters of the values set from outside.

namespace {
// The flag is set before FormatChanged, or GetFormats would overwrite the value just stored. An
// equal value still causes a notification, unlike in SetFlag.
void AssignValue(TgxFormatController* AController, String& AField, bool& AAssigned, const String& AValue) {
  AAssigned = true;
  AField = AValue;
  AController->FormatChanged();
}
} // namespace

void TgxFormatController::SetCurrencyFormat(const String& Value) {
  AssignValue(this, FCurrencyFormat, FAssignedCurrencyFormat, Value);
}
void TgxFormatController::SetRegExprDateEditMask(const String& Value) {
  AssignValue(this, FRegExprDateEditMask, FAssignedRegExprDateEditMask, Value);
}
void TgxFormatController::SetRegExprDateTimeEditMask(const String& Value) {
  AssignValue(this, FRegExprDateTimeEditMask, FAssignedRegExprDateTimeEditMask, Value);
}
void TgxFormatController::SetStandardDateEditMask(const String& Value) {
  AssignValue(this, FStandardDateEditMask, FAssignedStandardDateEditMask, Value);
}
void TgxFormatController::SetStandardDateTimeEditMask(const String& Value) {
  AssignValue(this, FStandardDateTimeEditMask, FAssignedStandardDateTimeEditMask, Value);
}

namespace {
// Clearing an assigned flag lets the computed value return through GetFormats, at once unless the
// controller is locked; setting one freezes the present value.
void SetFlag(TgxFormatController* AController, bool& AFlag, bool AValue) {
  if (AFlag == AValue) return;
  AFlag = AValue;
  AController->FormatChanged();
}
} // namespace

void TgxFormatController::SetAssignedCurrencyFormat(bool Value) {
  SetFlag(this, FAssignedCurrencyFormat, Value);
}
void TgxFormatController::SetAssignedRegExprDateEditMask(bool Value) {
  SetFlag(this, FAssignedRegExprDateEditMask, Value);
}
void TgxFormatController::SetAssignedRegExprDateTimeEditMask(bool Value) {
  SetFlag(this, FAssignedRegExprDateTimeEditMask, Value);
}
void TgxFormatController::SetAssignedStandardDateEditMask(bool Value) {
  SetFlag(this, FAssignedStandardDateEditMask, Value);
}
void TgxFormatController::SetAssignedStandardDateTimeEditMask(bool Value) {
  SetFlag(this, FAssignedStandardDateTimeEditMask, Value);
}
void TgxFormatController::SetUseVelmarDateTimeFormats(bool Value) {
  SetFlag(this, FUseVelmarDateTimeFormats, Value);
}

void TgxFormatController::SetFirstWeekOfYear(TgxFirstWeekOfYear Value) {
  if (FFirstWeekOfYear == Value) return;
  FFirstWeekOfYear = Value;
  FormatChanged();
}

TDay TgxFormatController::StartOfWeek() const {
  return kxGetStartOfWeek();
}

void TgxFormatController::SetStartOfWeek(TDay Value) {
  // The value is not compared first: assigning the day already stored still marks it as assigned
  // and notifies.
  FStartOfWeek = Value;
  FAssignedStartOfWeek = true;
  FormatChanged();
}

bool TgxFormatController::AssignedStartOfWeek() const {
  return FAssignedStartOfWeek;
}

void TgxFormatController::SetAssignedStartOfWeek(bool Value) {
  if (FAssignedStartOfWeek == Value) return;
  FAssignedStartOfWeek = Value;
  FormatChanged();
}

// Callers that can run during shut-down have to allow for a null result.
TgxFormatController* gxFormatController() {
  if (!FController && !FUnitIsFinalized) New<TgxFormatController>(); // registers itself in GetFormats
  return FController;
}
