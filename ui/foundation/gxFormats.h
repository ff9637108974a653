// The format controller: the currency display format, the date edit format and the date and date-time
// input masks of the date and currency editors, computed from the locale's and the runtime's format
// settings; date-time format strings parsed into typed items; listeners told of locale and clock
// changes. Also the read-only view of the runtime's format settings and the culture-name dictionary.
#pragma once

#include <vector>

#include "platform/runtime/Format.h"
#include "ui/foundation/gxClasses.h"
#include "ui/foundation/gxControlsMessageWindows.h"
#include "ui/foundation/gxDateUtils.h"
#include "ui/foundation/kxCore.h"

enum TgxDateTimeFormatItemKind {
  dtikString = 0,
  dtikYear,
  dtikMonth,
  dtikDay,
  dtikHour,
  dtikMin,
  dtikSec,
  dtikMSec,
  dtikTimeSuffix,
  dtikDateSeparator,
  dtikTimeSeparator
};
constexpr Integer gxDateTimeFormatItemKindCount = 11;

enum TgxDateTimeEditMaskKind { dtmkDate = 0, dtmkTime, dtmkDateTime };

// One item of a parsed format: literal text, or the normalized letters of a field (YYYY, MM, D ...; an
// hour has 12 or 24 in front).
class TgxDateTimeFormatItem : public TObject {
  KX_CLASS(TgxDateTimeFormatItem, TObject)
 public:
  String Data;
  TgxDateTimeFormatItemKind Kind = dtikString;
};

class TgxDateTimeFormatInfo : public TObject {
  KX_CLASS(TgxDateTimeFormatInfo, TObject)
 public:
  void Create();
  void Destroy() override;

  void AddItem(TgxDateTimeFormatItemKind AKind, const String& AData);
  void RemoveItem(Integer AIndex);
  void ClearItems();
  // The items and the defined flags.
  void ClearFormatInfo();

  Integer ItemCount() const { return FItems->Count(); }
  TgxDateTimeFormatItem* Items(Integer AIndex) const {
    return static_cast<TgxDateTimeFormatItem*>(FItems->Items(AIndex));
  }
  bool DefinedItems(TgxDateTimeFormatItemKind AKind) const { return FDefinedItems[AKind]; }
  void SetDefinedItems(TgxDateTimeFormatItemKind AKind, bool Value) { FDefinedItems[AKind] = Value; }

 private:
  bool FDefinedItems[gxDateTimeFormatItemKindCount] = {};
  TgxObjectList* FItems = nullptr;
};

class IgxFormatControllerListener {
 public:
  virtual ~IgxFormatControllerListener() = default;
  virtual void FormatChanged() = 0;
};

// Listeners that also support this one hear of clock changes.
class IgxFormatControllerListener2 {
 public:
  virtual ~IgxFormatControllerListener2() = default;
  virtual void TimeChanged() = 0;
};

// Whether the application updates its format settings on a locale change (the application's setting,
// true unless the program clears it).
extern bool gxApplicationUpdateFormatSettings;

class TgxFormatController : public TgxMessageWindow, public IkxLocalizerListener {
  KX_CLASS(TgxFormatController, TgxMessageWindow)
 public:
  void Create() override;
  void Destroy() override;

  virtual void AddListener(IgxFormatControllerListener* AListener);
  virtual void RemoveListener(IgxFormatControllerListener* AListener);
  // Unless locked: the formats are computed again and the listeners told.
  void FormatChanged();
  void TimeChanged();
  void NotifyListeners();
  void GetFormats();
  void UpdateLocalSettings();
  void CalculateDateEditMasks(bool AUseSmartInput);

  String GetDateTimeDisplayFormat(TgxDateTimeEditMaskKind AKind);
  // Parses AFormat ("C" when empty) into AInfo; false, and AInfo empty, for a format that cannot be.
  bool GetDateTimeFormatInfo(const String& AFormat, TgxDateTimeFormatInfo* AInfo);
  String GetDateEditFormat(bool AIsMasked);
  static String GetCurrencyFormat();
  static String GetStandardEditMask(TgxDateTimeFormatInfo* AInfo, TgxDateTimeEditMaskKind AKind);
  static String GetRegExprEditMask(TgxDateTimeFormatInfo* AInfo, TgxDateTimeEditMaskKind AKind);
  static String GetMaskedDisplayFormat(TgxDateTimeFormatInfo* AInfo);
  // Every run of t becomes A/P (one letter) or AMPM (more).
  static String ConvertLocalTimeFormat(const String& AFormat);

  // Values set from outside are kept through every computation.
  const String& CurrencyFormat() const { return FCurrencyFormat; }
  void SetCurrencyFormat(const String& Value);
  const String& RegExprDateEditMask() const { return FRegExprDateEditMask; }
  void SetRegExprDateEditMask(const String& Value);
  const String& RegExprDateTimeEditMask() const { return FRegExprDateTimeEditMask; }
  void SetRegExprDateTimeEditMask(const String& Value);
  const String& StandardDateEditMask() const { return FStandardDateEditMask; }
  void SetStandardDateEditMask(const String& Value);
  const String& StandardDateTimeEditMask() const { return FStandardDateTimeEditMask; }
  void SetStandardDateTimeEditMask(const String& Value);
  bool AssignedCurrencyFormat() const { return FAssignedCurrencyFormat; }
  void SetAssignedCurrencyFormat(bool Value);
  bool AssignedRegExprDateEditMask() const { return FAssignedRegExprDateEditMask; }
  void SetAssignedRegExprDateEditMask(bool Value);
  bool AssignedRegExprDateTimeEditMask() const { return FAssignedRegExprDateTimeEditMask; }
  void SetAssignedRegExprDateTimeEditMask(bool Value);
  bool AssignedStandardDateEditMask() const { return FAssignedStandardDateEditMask; }
  void SetAssignedStandardDateEditMask(bool Value);
  bool AssignedStandardDateTimeEditMask() const { return FAssignedStandardDateTimeEditMask; }
  void SetAssignedStandardDateTimeEditMask(bool Value);

  const String& DateEditFormat() const { return FDateEditFormat; }
  const String& DateEditMask() const { return FDateEditMask; }
  const String& MaskedDateEditFormat() const { return FMaskedDateEditFormat; }
  const String& MaskedDateTimeEditFormat() const { return FMaskedDateTimeEditFormat; }
  TgxFirstWeekOfYear FirstWeekOfYear() const { return FFirstWeekOfYear; }
  void SetFirstWeekOfYear(TgxFirstWeekOfYear Value);
  TDay StartOfWeek() const;
  void SetStartOfWeek(TDay Value);
  bool AssignedStartOfWeek() const;
  void SetAssignedStartOfWeek(bool Value);
  bool UseVelmarDateTimeFormats() const { return FUseVelmarDateTimeFormats; }
  void SetUseVelmarDateTimeFormats(bool Value);
  const TFormatSettings& LocalFormatSettings() const { return FLocalFormatSettings; }
  bool LocalIsGregorianCalendar() const { return FLocalIsGregorianCalendar; }
  Integer LockCount() const { return FLockCount; }
  void SetLockCount(Integer Value) { FLockCount = Value; }
  TgxDateTimeFormatInfo* DateFormatInfo() const { return FDateFormatInfo; }
  TgxDateTimeFormatInfo* TimeFormatInfo() const { return FTimeFormatInfo; }
  TgxDateTimeFormatInfo* DateTimeFormatInfo() const { return FDateTimeFormatInfo; }

 protected:
  // A locale change (WM_SETTINGCHANGE "intl") and a clock change (WM_TIMECHANGE).
  void WndProc(TMessage& Message) override;
  void TranslationChanged() override { FormatChanged(); }

 private:
  bool FAssignedCurrencyFormat = false;
  bool FAssignedRegExprDateEditMask = false;
  bool FAssignedRegExprDateTimeEditMask = false;
  bool FAssignedStandardDateEditMask = false;
  bool FAssignedStandardDateTimeEditMask = false;
  String FCurrencyFormat;
  String FDateEditFormat;
  String FDateEditMask;
  TgxFirstWeekOfYear FFirstWeekOfYear = fwySystem;
  std::vector<IgxFormatControllerListener*> FList;
  TFormatSettings FLocalFormatSettings;
  bool FLocalIsGregorianCalendar = false;
  Integer FLockCount = 0;
  String FMaskedDateEditFormat;
  String FMaskedDateTimeEditFormat;
  String FRegExprDateEditMask;
  String FRegExprDateTimeEditMask;
  String FStandardDateEditMask;
  String FStandardDateTimeEditMask;
  bool FUseVelmarDateTimeFormats = false;
  TgxDateTimeFormatInfo* FDateFormatInfo = nullptr;
  TgxDateTimeFormatInfo* FDateTimeFormatInfo = nullptr;
  TgxDateTimeFormatInfo* FTimeFormatInfo = nullptr;
};

// The process's controller, made on first use; none after the unit's shut-down.
TgxFormatController* gxFormatController();

// A read-only view of the runtime's process-wide format settings.
class TkxFormatSettings {
 public:
  Byte GetCurrencyDecimals() const { return FormatSettings.CurrencyDecimals; }
  Byte GetCurrencyFormat() const { return FormatSettings.CurrencyFormat; }
  String GetCurrencyString() const { return FormatSettings.CurrencyString; }
  Char GetDateSeparator() const { return FormatSettings.DateSeparator; }
  Char GetDecimalSeparator() const { return FormatSettings.DecimalSeparator; }
  Char GetListSeparator() const { return FormatSettings.ListSeparator; }
  String GetLongDateFormat() const { return FormatSettings.LongDateFormat; }
  String GetLongDayNames(Integer AIndex) const { return FormatSettings.LongDayNames[AIndex]; }
  String GetLongMonthNames(Integer AIndex) const { return FormatSettings.LongMonthNames[AIndex]; }
  String GetLongTimeFormat() const { return FormatSettings.LongTimeFormat; }
  Byte GetNegCurrFormat() const { return FormatSettings.NegCurrFormat; }
  String GetShortDateFormat() const { return FormatSettings.ShortDateFormat; }
  String GetShortDayNames(Integer AIndex) const { return FormatSettings.ShortDayNames[AIndex]; }
  String GetShortMonthNames(Integer AIndex) const { return FormatSettings.ShortMonthNames[AIndex]; }
  String GetShortTimeFormat() const { return FormatSettings.ShortTimeFormat; }
  Char GetThousandSeparator() const { return FormatSettings.ThousandSeparator; }
  String GetTimeAMString() const { return FormatSettings.TimeAMString; }
  String GetTimePMString() const { return FormatSettings.TimePMString; }
  Char GetTimeSeparator() const { return FormatSettings.TimeSeparator; }
};
extern TkxFormatSettings* const kxFormatSettings;

// Locale identifiers to culture names ("en-US" for 1033), built at the unit's start-up.
class TkxCultureInfoHelper {
 public:
  static void Initialize();
  static void Finalize();
  static Integer Count();
  // False for an identifier the dictionary lacks.
  static bool TryGetCultureName(Integer ALocaleID, String& AName);
};
