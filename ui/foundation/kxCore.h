// The core of the UI layer: the units loader, the platform flags, the resource-string repository with
// gxGetResourceString, and small shared routines (streams, characters, code pages, variants, events).
#pragma once

#include <vector>

#include "platform/runtime/Object.h"
#include "platform/runtime/ResStrings.h"
#include "platform/runtime/SysUtils.h"
#include "platform/runtime/Threads.h"

class TStream;
class TStringList;
class Variant;

// The exception class of the UI layer.
KX_EXCEPTION(EkxException, Exception)

// ---------------------------------------------------------------------------------------------------
// Module kind: true when the module is a shared library. Our programs link the layer statically, so it
// is false.
bool kxIsDLL();

// ---------------------------------------------------------------------------------------------------
// Units loader: runs each unit's start-up procedure (at once in a program, deferred in a library) and
// keeps the shut-down procedures, which run newest first.
using TkxUnitProc = void (*)();

class TkxUnitsLoader : public TObject {
  KX_CLASS(TkxUnitsLoader, TObject)
 public:
  void Destroy() override;

  void AddUnit(TkxUnitProc AInitializeProc, TkxUnitProc AFinalizeProc);
  void RemoveUnit(TkxUnitProc AFinalizeProc);
  void Finalize();
  static void CallProc(TkxUnitProc AProc);

  // Set when the first start-up procedure runs; cleared by Finalize.
  bool IsInitialized() const { return FIsInitialized; }
  const std::vector<TkxUnitProc>& FinalizeList() const { return FFinalizeList; }
  const std::vector<TkxUnitProc>& InitializeList() const { return FInitializeList; }

 private:
  static void FinalizeNewestUnit();
  std::vector<TkxUnitProc> FFinalizeList;
  std::vector<TkxUnitProc> FInitializeList;
  bool FIsInitialized = false;
};

// The one units loader, made on first use; none once the core unit has shut down.
TkxUnitsLoader* kxUnitsLoader();

// ---------------------------------------------------------------------------------------------------
// Platform flags, set once at start-up by InitPlatformInfo.
extern bool IsWin9X, IsWin95, IsWin98, IsWinMe;
extern bool IsWinNT, IsWin2K, IsWin2KOrLater, IsWinXP, IsWinXPOrLater, IsWin2KOrXP;
extern bool IsWinVista, IsWinVistaOrLater, IsWinSeven, IsWinSevenOrLater, IsWin8, IsWin8OrLater;
extern bool IsWin10, IsWin10OrLater, IsWin64Bit;

// What the host reports: the platform id (1 the 9x family, 2 the NT family) and version, the
// workstation query's version when it answers, and whether the process runs under 64-bit emulation.
struct TkxPlatformVersion {
  Integer PlatformId = 0;
  Integer MajorVersion = 0;
  Integer MinorVersion = 0;
  bool WorkstationInfoAvailable = false;
  Integer WorkstationMajorVersion = 0;
  Integer WorkstationMinorVersion = 0;
  bool IsWow64Process = false;
};
// This port reports what a current desktop reports to a program without a compatibility manifest:
// NT 6.2, with the workstation query telling 10.0; no 64-bit emulation.
TkxPlatformVersion kxGetPlatformVersion();
void InitPlatformInfo();
void InitPlatformInfo(const TkxPlatformVersion& AVersion);

// ---------------------------------------------------------------------------------------------------
// Resource strings

class TkxProductResourceStrings;
using TkxAddResourceStringsProcedure = void (*)(TkxProductResourceStrings* AProduct);

class IkxLocalizerListener {
 public:
  virtual ~IkxLocalizerListener() = default;
  virtual void TranslationChanged() = 0;
};

// The string set of one product: the identifiers of its resource strings, sorted, with their records.
class TkxProductResourceStrings : public TObject {
  KX_CLASS(TkxProductResourceStrings, TObject)
 public:
  virtual void Create(const String& AName, TkxAddResourceStringsProcedure AInitializeProc);

  void Add(const String& AResStringName, PResStringRec AResString);
  void AddProcedure(TkxAddResourceStringsProcedure AProc);
  void RemoveProcedure(TkxAddResourceStringsProcedure AProc);

  const String& Name() const { return FName; }
  Integer ResStringsCount() const { return static_cast<Integer>(FResStringNames.size()); }
  const String& Names(Integer AIndex) const;
  PResStringRec Values(Integer AIndex) const;
  const std::vector<TkxAddResourceStringsProcedure>& InitializeProcedures() const {
    return FInitializeProcedures;
  }

 private:
  struct TEntry {
    String Name;
    PResStringRec Value;
  };
  String FName;
  std::vector<TkxAddResourceStringsProcedure> FInitializeProcedures;
  std::vector<TEntry> FResStringNames; // sorted case-insensitively, no duplicates
};

class TkxResourceStringsRepository : public TObject {
  KX_CLASS(TkxResourceStringsRepository, TObject)
 public:
  void Destroy() override;

  void RegisterProduct(const String& AProductName, TkxAddResourceStringsProcedure AAddProc);
  void UnRegisterProduct(const String& AProductName, TkxAddResourceStringsProcedure AAddProc = nullptr);
  Integer GetProductIndexByName(const String& AName) const;
  void AddListener(IkxLocalizerListener* AListener);
  void RemoveListener(IkxLocalizerListener* AListener);

  Integer ProductsCount() const { return static_cast<Integer>(FProducts.size()); }
  TkxProductResourceStrings* Products(Integer AIndex) const;
  Integer ListenersCount() const { return static_cast<Integer>(FListeners.size()); }

  // Nothing in this system raises it.
  TNotifyEvent OnTranslateResString;

 private:
  std::vector<IkxLocalizerListener*> FListeners;
  std::vector<TkxProductResourceStrings*> FProducts; // owned
};

// The one repository, made on first use; none once the core unit has shut down.
TkxResourceStringsRepository* kxResourceStringsRepository();

// The text of a resource string: a registered translation while one is in force, else the text
// compiled in.
String gxGetResourceString(PResStringRec AResString);
// Puts a translation of one resource string in force (matched by the record's address).
void gxTranslateResourceString(PResStringRec AResString, const String& AText);
// Ends every translation (the lookup then answers the compiled-in texts).
void DestroyResStringLists();

// Registers a unit's string set for as long as it lives: a unit holds one as a static object, so the set
// is registered at its start-up and removed (by name) at its shut-down.
class TkxResourceStringsRegistration {
 public:
  TkxResourceStringsRegistration(const char16_t* AProductName, TkxAddResourceStringsProcedure AAddProc);
  ~TkxResourceStringsRegistration();
  TkxResourceStringsRegistration(const TkxResourceStringsRegistration&) = delete;
  TkxResourceStringsRegistration& operator=(const TkxResourceStringsRegistration&) = delete;

 private:
  const char16_t* FProductName;
};

// The core library's string set.
extern const TResStringRec sgxCantCreateRegistryKey, sgxCantOpenRegistryKey, sgxErrorStoreObject,
    sgxConverterCantCreateStyleRepository, sgxBuiltInLookAndFeelStyles, sgxLockedStateText;
extern const TResStringRec gxSDateToday, gxSDateYesterday, gxSDateTomorrow, gxSDateSunday, gxSDateMonday,
    gxSDateTuesday, gxSDateWednesday, gxSDateThursday, gxSDateFriday, gxSDateSaturday, gxSDateFirst,
    gxSDateSecond, gxSDateThird, gxSDateFourth, gxSDateFifth, gxSDateSixth, gxSDateSeventh, gxSDateBOM,
    gxSDateEOM, gxSDateNow;
// The name under which the core library's string set is registered.
extern const char16_t* const kxCoreLibraryProductName;

// ---------------------------------------------------------------------------------------------------
// Small routines

void WriteIntegerToStream(TStream* AStream, Integer AValue); // 4 bytes, little-endian
void gxCopyData(const void* ASource, void* ADestination, Integer ACount);
void ExchangeLongWords(LongWord& AValue1, LongWord& AValue2);
void ExchangePointers(Pointer& AValue1, Pointer& AValue2);
Integer kxCompareValues(Integer AValue1, Integer AValue2);
// X in the low 16 bits, Y in the high 16 bits.
NativeInt kxPointToLParam(Integer X, Integer Y);

// Character-type bits of one UTF-16 unit (the platform's CT_CTYPE1 classes).
constexpr Word C1_UPPER = 0x0001;
constexpr Word C1_LOWER = 0x0002;
constexpr Word C1_DIGIT = 0x0004;
constexpr Word C1_SPACE = 0x0008;
constexpr Word C1_PUNCT = 0x0010;
constexpr Word C1_CNTRL = 0x0020;
constexpr Word C1_BLANK = 0x0040;
constexpr Word C1_XDIGIT = 0x0080;
constexpr Word C1_ALPHA = 0x0100;
Word kxGetWideCharCType1(WideChar C);
Word kxGetStringTypeW(WideChar C);
bool kxWideIsAlpha(WideChar C);
bool kxCharIsAlpha(WideChar C);
bool kxWideIsNumeric(WideChar C);
bool kxCharIsNumeric(WideChar C);
// True when C is below 256 and one of the bytes of ASet.
bool kxCharInSet(WideChar C, std::initializer_list<AnsiChar> ASet);

void gxZeroMemory(void* ADestination, Integer ACount);
void* gxAllocMem(Cardinal ASize); // zeroed
void gxFreeMem(void* P);

// A length-prefixed byte string (length byte, then at most 255 bytes of UTF-8).
String kxShortStringToString(const Byte* AShortString);
RawByteString kxStringToShortString(const String& S);

template <class T> void kxFreeAndNil(T*& AObject) {
  FreeAndNil(AObject);
}
void kxTestCheck();

// The text of a locale item without its terminating zero; ADefault when the system gives no text.
String kxGetLocaleInfo(Cardinal ALocale, Cardinal AItem, const String& ADefault);

void kxCallNotify(const TNotifyEvent& ANotifyEvent, TObject* ASender);

// Code page 0 is the system code page (1252 in this port); 1252 and UTF-8 (65001) are known. Another
// code page raises EEncodingError.
String kxAnsiStringToString(const RawByteString& S, Integer ACodePage = 0);
RawByteString kxStringToAnsiString(const String& S, Integer ACodePage = 0);

// A string variant as it is; anything else through kxVariantToAnsiString and the system code page.
String kxVariantToString(const Variant& V);
// A one-dimensional array as its bytes; a byte string as it is; anything else as its text in the
// system code page.
RawByteString kxVariantToAnsiString(const Variant& V);
