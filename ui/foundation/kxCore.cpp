/*
 * Brings up and shuts down the state that the UI layer's units share, and adds stateless helpers
 * for memory, characters, code pages and variants. One function-local static owns the units loader
 * and the string repository; whichever accessor is called first builds it, which sets the platform
 * flags. Units hand the loader a shut-down procedure, and the exit sequence takes these from the
 * end of its list before the static itself is destroyed. Resource strings are found by record
 * address: the repository lists the addresses under their names, while a separate pair of lists
 * holds the translations that the text lookup consults.
 */
#include "ui/foundation/kxCore.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "platform/runtime/Encoding.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Streams.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/Variants.h"
#include "platform/runtime/WinNls.h"

// AddUnit branches on this result: false makes it run a start-up procedure at once instead of
// storing it.
bool kxIsDLL() {
  return false;
}

// ---------------------------------------------------------------------------------------------------
// Units loader

void TkxUnitsLoader::Destroy() {
  // Shut-down procedures still in the list run here, while the loader is whole; this must come
  // before the inherited Destroy.
  Finalize();
  FInitializeList.clear();
  Inherited::Destroy();
}

// Either procedure may be null. The start-up procedure runs before the shut-down procedure is
// stored, so units added from inside it land earlier in the list and shut down after this one.
void TkxUnitsLoader::AddUnit(TkxUnitProc AInitializeProc, TkxUnitProc AFinalizeProc) {
  if (AInitializeProc) {
    if (kxIsDLL()) {
      FInitializeList.push_back(AInitializeProc);
    } else {
      // Set before the call, so that a RemoveUnit made from inside the start-up procedure already
      // runs the procedure it removes.
      FIsInitialized = true;
      CallProc(AInitializeProc);
    }
  }
  if (AFinalizeProc) {
    FFinalizeList.push_back(AFinalizeProc);
    // The program's shut-down runs the shared loader's procedures newest first, each at the place of
    // its unit's start-up in the exit sequence: a unit that comes after objects of other libraries it
    // uses shuts down before they are destroyed.
    if (this == kxUnitsLoader()) std::atexit(&FinalizeNewestUnit);
  }
}

// One exit handler is registered for each stored procedure, but a handler takes whatever is newest
// at that moment, not a particular procedure. After RemoveUnit or Finalize there are more handlers
// than procedures, and the surplus ones return at the empty list.
void TkxUnitsLoader::FinalizeNewestUnit() {
  TkxUnitsLoader* Loader = kxUnitsLoader();
  if (!Loader || !Loader->FIsInitialized || Loader->FFinalizeList.empty()) return;
  TkxUnitProc Proc = Loader->FFinalizeList.back();
  // Taken off before the call, so the procedure sees a list without itself and cannot be run a
  // second time.
  Loader->FFinalizeList.pop_back();
  CallProc(Proc);
}

// Takes a unit out early and shuts it down on the spot. A procedure that is not in the list is
// ignored, not called; if it was added twice, one entry goes and the other stays.
void TkxUnitsLoader::RemoveUnit(TkxUnitProc AFinalizeProc) {
  auto It = std::find(FFinalizeList.begin(), FFinalizeList.end(), AFinalizeProc);
  if (It == FFinalizeList.end()) return;
  FFinalizeList.erase(It);
  if (FIsInitialized) CallProc(AFinalizeProc);
}

void TkxUnitsLoader::Finalize() {
  if (FIsInitialized) {
    // A procedure may remove others while it runs, so take them one by one from the end.
    while (!FFinalizeList.empty()) {
      TkxUnitProc Proc = FFinalizeList.back();
      FFinalizeList.pop_back();
      CallProc(Proc);
    }
  }
  // Cleared only after the loop: a RemoveUnit call made by a running procedure depends on the flag
  // to run the procedure it removes. If no start-up procedure ever ran, the list is dropped
  // without calling anything.
  FIsInitialized = false;
  FFinalizeList.clear();
}

void TkxUnitsLoader::CallProc(TkxUnitProc AProc) {
  if (AProc) AProc();
}

// ---------------------------------------------------------------------------------------------------
// Platform flags

bool IsWin9X, IsWin95, IsWin98, IsWinMe;
// The flags read false until the constructor of TkxCoreUnit fills them, which happens at the first
// call of kxUnitsLoader or kxResourceStringsRepository.
bool IsWinNT, IsWin2K, IsWin2KOrLater, IsWinXP, IsWinXPOrLater, IsWin2KOrXP;
bool IsWinVista, IsWinVistaOrLater, IsWinSeven, IsWinSevenOrLater, IsWin8, IsWin8OrLater;
bool IsWin10, IsWin10OrLater, IsWin64Bit;

TkxPlatformVersion kxGetPlatformVersion() {
  TkxPlatformVersion V;
  V.PlatformId = 2;
  V.MajorVersion = 6;
  V.MinorVersion = 2;
  V.WorkstationInfoAvailable = true;
  V.WorkstationMajorVersion = 10;
  V.WorkstationMinorVersion = 0;
  V.IsWow64Process = false;
  return V;
}

void InitPlatformInfo() {
  InitPlatformInfo(kxGetPlatformVersion());
}

// Recomputes every flag from AVersion alone, so it can be called again with other values. The
// statements depend on their order: several "OrLater" flags are the previous one minus a single
// version, so that version's flag must be set first. NT 6.1, for example, sets IsWinVistaOrLater,
// IsWinSeven and IsWinSevenOrLater, and IsWinSeven then keeps IsWin8OrLater false.
void InitPlatformInfo(const TkxPlatformVersion& AVersion) {
  const Integer Major = AVersion.MajorVersion, Minor = AVersion.MinorVersion;
  IsWin9X = AVersion.PlatformId == 1;
  IsWin95 = IsWin9X && Minor == 0;
  IsWin98 = IsWin9X && Minor == 10;
  IsWinMe = IsWin9X && Minor == 90;
  IsWinNT = AVersion.PlatformId == 2;
  IsWin2K = IsWinNT && Major == 5 && Minor == 0;
  IsWin2KOrLater = IsWinNT && Major >= 5;
  IsWinXP = IsWinNT && Major == 5 && Minor > 0;
  IsWinXPOrLater = IsWinNT && Major >= 5 && !IsWin2K;
  IsWin2KOrXP = IsWin2K || IsWinXP;
  IsWinVista = IsWinNT && Major == 6 && Minor == 0;
  IsWinVistaOrLater = IsWinNT && Major >= 6;
  IsWinSeven = IsWinNT && Major == 6 && Minor == 1;
  IsWinSevenOrLater = IsWinVistaOrLater && !IsWinVista;
  IsWin8 = IsWinNT && Major == 6 && Minor == 2;
  IsWin8OrLater = IsWinSevenOrLater && !IsWinSeven;
  IsWin10 = false;
  IsWin10OrLater = false;
  // The workstation version is consulted only from NT 6.2 up. With the values of
  // kxGetPlatformVersion, 6.2 sets IsWin8 and IsWin8OrLater, then 10.0 sets IsWin10OrLater and
  // IsWin10. IsWin8 stays true beside IsWin10, so code that tells the two apart must test IsWin10
  // first.
  if (IsWin8OrLater && AVersion.WorkstationInfoAvailable) {
    IsWin10OrLater = AVersion.WorkstationMajorVersion > 9;
    IsWin10 = AVersion.WorkstationMajorVersion == 10 && AVersion.WorkstationMinorVersion == 0;
  }
  IsWin64Bit = AVersion.IsWow64Process;
}

// ---------------------------------------------------------------------------------------------------
// Resource strings

void TkxProductResourceStrings::Create(const String& AName, TkxAddResourceStringsProcedure AInitializeProc) {
  Inherited::Create();
  FName = AName;
  // Runs the procedure at once, so the set is filled when Create returns; the name is stored first
  // and can be read by the procedure.
  AddProcedure(AInitializeProc);
}

// A binary search finds the place that keeps the list sorted. A name already there, in whatever
// case, keeps its first record and the new one is ignored.
void TkxProductResourceStrings::Add(const String& AResStringName, PResStringRec AResString) {
  auto It = std::lower_bound(FResStringNames.begin(), FResStringNames.end(), AResStringName,
                             [](const TEntry& E, const String& N) { return AnsiCompareText(E.Name, N) < 0; });
  if (It != FResStringNames.end() && AnsiCompareText(It->Name, AResStringName) == 0) return;
  FResStringNames.insert(It, TEntry{AResStringName, AResString});
}

// A null procedure or one already listed does nothing, so registering the same procedure twice
// fills the set once.
void TkxProductResourceStrings::AddProcedure(TkxAddResourceStringsProcedure AProc) {
  if (!AProc) return;
  if (std::find(FInitializeProcedures.begin(), FInitializeProcedures.end(), AProc) !=
      FInitializeProcedures.end())
    return;
  // Listed before it is called, so a procedure that registers itself again from inside does not
  // recurse.
  FInitializeProcedures.push_back(AProc);
  AProc(this);
}

// Only forgets the procedure; the strings it added stay in the set. If it is added again it runs
// again, and Add skips the names already present.
void TkxProductResourceStrings::RemoveProcedure(TkxAddResourceStringsProcedure AProc) {
  auto It = std::find(FInitializeProcedures.begin(), FInitializeProcedures.end(), AProc);
  if (It != FInitializeProcedures.end()) FInitializeProcedures.erase(It);
}

// Shared range check of the indexed getters: valid indexes run from 0 to ACount - 1, so an empty
// list rejects every index.
static void CheckListIndex(Integer AIndex, Integer ACount) {
  if (AIndex < 0 || AIndex >= ACount) throw EListError(Format(u"List index out of bounds (%d)", {AIndex}));
}

const String& TkxProductResourceStrings::Names(Integer AIndex) const {
  CheckListIndex(AIndex, ResStringsCount());
  return FResStringNames[static_cast<std::size_t>(AIndex)].Name;
}

PResStringRec TkxProductResourceStrings::Values(Integer AIndex) const {
  CheckListIndex(AIndex, ResStringsCount());
  return FResStringNames[static_cast<std::size_t>(AIndex)].Value;
}

// The products are owned and freed here; the listeners are not owned and are merely forgotten.
void TkxResourceStringsRepository::Destroy() {
  for (TkxProductResourceStrings* P : FProducts)
    P->Free();
  FProducts.clear();
  FListeners.clear();
  Inherited::Destroy();
}

// Several units can contribute to one product: a known name gets a further procedure, an unknown
// one gets a new product. Either way AAddProc runs before this returns, unless it is null or
// already listed.
void TkxResourceStringsRepository::RegisterProduct(const String& AProductName,
                                                   TkxAddResourceStringsProcedure AAddProc) {
  Integer Index = GetProductIndexByName(AProductName);
  if (Index >= 0)
    FProducts[static_cast<std::size_t>(Index)]->AddProcedure(AAddProc);
  else
    FProducts.push_back(New<TkxProductResourceStrings>(AProductName, AAddProc));
}

// With a procedure, only that contribution is withdrawn, and the product goes once no procedure is
// left. Without one, the whole product goes, whoever contributed to it. An unknown name is
// ignored.
void TkxResourceStringsRepository::UnRegisterProduct(const String& AProductName,
                                                     TkxAddResourceStringsProcedure AAddProc) {
  Integer Index = GetProductIndexByName(AProductName);
  if (Index < 0) return;
  TkxProductResourceStrings* Product = FProducts[static_cast<std::size_t>(Index)];
  if (AAddProc) Product->RemoveProcedure(AAddProc);
  if (!AAddProc || Product->InitializeProcedures().empty()) {
    FProducts.erase(FProducts.begin() + Index);
    Product->Free();
  }
}

// Matches the name exactly, unlike the names inside a product, which ignore case. Gives -1 when
// there is no such product.
Integer TkxResourceStringsRepository::GetProductIndexByName(const String& AName) const {
  for (std::size_t I = 0; I < FProducts.size(); ++I)
    if (FProducts[I]->Name() == AName) return static_cast<Integer>(I);
  return -1;
}

void TkxResourceStringsRepository::AddListener(IkxLocalizerListener* AListener) {
  if (std::find(FListeners.begin(), FListeners.end(), AListener) == FListeners.end())
    FListeners.push_back(AListener);
}

void TkxResourceStringsRepository::RemoveListener(IkxLocalizerListener* AListener) {
  // Listeners mostly go in the reverse order of their coming: the search starts at the newest.
  auto It = std::find(FListeners.rbegin(), FListeners.rend(), AListener);
  // A reverse iterator's base() points one element past the one it denotes, so it is advanced
  // first. With A, B, C in the list and C found, It.base() is the end, while std::next(It).base()
  // is C.
  if (It != FListeners.rend()) FListeners.erase(std::next(It).base());
}

TkxProductResourceStrings* TkxResourceStringsRepository::Products(Integer AIndex) const {
  CheckListIndex(AIndex, ProductsCount());
  return FProducts[static_cast<std::size_t>(AIndex)];
}

// The translation table: entries matched by text (mode 0) or by record address (mode 1); mode 2
// translates nothing. Only gxTranslateResourceString fills it.
static TStringList* FResOriginalStrings = nullptr;
static TStringList* FResStrings = nullptr;
static Integer FResStringsModificationMode = 2;

String gxGetResourceString(PResStringRec AResString) {
  Integer Index = -1;
  if (FResOriginalStrings && FResStrings) {
    if (FResStringsModificationMode == 0) {
      Index = FResOriginalStrings->IndexOf(LoadResString(AResString));
    } else if (FResStringsModificationMode == 1) {
      for (Integer I = 0; I < FResOriginalStrings->Count(); ++I)
        if (reinterpret_cast<PResStringRec>(FResOriginalStrings->Objects(I)) == AResString) {
          Index = I;
          break;
        }
    }
  }
  // A found index implies that both lists exist, so the Count call is reached only with a valid
  // FResStrings; with no lists, Index is still -1 and the compiled-in text is loaded.
  if (Index < 0 || Index >= FResStrings->Count()) return LoadResString(AResString);
  return FResStrings->Strings(Index);
}

void gxTranslateResourceString(PResStringRec AResString, const String& AText) {
  if (!FResOriginalStrings) {
    FResOriginalStrings = New<TStringList>();
    FResStrings = New<TStringList>();
  }
  FResStringsModificationMode = 1;
  // The record's address travels in the object slot purely as a key for the comparison in
  // gxGetResourceString; it is not an object and must not be used as one.
  FResOriginalStrings->AddObject(LoadResString(AResString),
                                 reinterpret_cast<TObject*>(const_cast<TResStringRec*>(AResString)));
  FResStrings->Add(AText);
}

// Can be called with no translations in force and more than once; the next
// gxTranslateResourceString builds new lists and sets the mode again.
void DestroyResStringLists() {
  FResStringsModificationMode = 2;
  FreeAndNil(FResOriginalStrings);
  FreeAndNil(FResStrings);
}

TkxResourceStringsRegistration::TkxResourceStringsRegistration(const char16_t* AProductName,
                                                               TkxAddResourceStringsProcedure AAddProc)
    : FProductName(AProductName) {
  // Asking for the repository builds the core unit if needed. As that finishes before this
  // constructor does, a static registration is destroyed before the core unit.
  if (TkxResourceStringsRepository* R = kxResourceStringsRepository())
    R->RegisterProduct(FProductName, AAddProc);
}

TkxResourceStringsRegistration::~TkxResourceStringsRegistration() {
  if (TkxResourceStringsRepository* R = kxResourceStringsRepository()) R->UnRegisterProduct(FProductName);
}

// The core library's string set.
const TResStringRec sgxCantCreateRegistryKey{u"Can't create the registry key: \\%s"};
const TResStringRec sgxCantOpenRegistryKey{u"Can't open the registry key: \\%s"};
const TResStringRec sgxErrorStoreObject{u"Error store %s object"};
const TResStringRec sgxConverterCantCreateStyleRepository{u"Can't create the Style Repository"};
// In a caption a doubled ampersand shows as one; a single one would mark an access key.
const TResStringRec sgxBuiltInLookAndFeelStyles{u"Built-In Look && Feel Styles"};
const TResStringRec sgxLockedStateText{u"Please wait..."};
const TResStringRec gxSDateToday{u"today"};
const TResStringRec gxSDateYesterday{u"yesterday"};
const TResStringRec gxSDateTomorrow{u"tomorrow"};
const TResStringRec gxSDateSunday{u"Sunday"};
const TResStringRec gxSDateMonday{u"Monday"};
const TResStringRec gxSDateTuesday{u"Tuesday"};
const TResStringRec gxSDateWednesday{u"Wednesday"};
const TResStringRec gxSDateThursday{u"Thursday"};
const TResStringRec gxSDateFriday{u"Friday"};
const TResStringRec gxSDateSaturday{u"Saturday"};
const TResStringRec gxSDateFirst{u"first"};
const TResStringRec gxSDateSecond{u"second"};
const TResStringRec gxSDateThird{u"third"};
const TResStringRec gxSDateFourth{u"fourth"};
const TResStringRec gxSDateFifth{u"fifth"};
const TResStringRec gxSDateSixth{u"sixth"};
const TResStringRec gxSDateSeventh{u"seventh"};
const TResStringRec gxSDateBOM{u"bom"};
const TResStringRec gxSDateEOM{u"eom"};
const TResStringRec gxSDateNow{u"now"};

const char16_t* const kxCoreLibraryProductName = u"kxCoreLibrary";

static void AddCoreLibraryResourceStringNames(TkxProductResourceStrings* AProduct) {
// Takes name and address from one identifier, so they cannot drift apart: KX_ADD(gxSDateNow) calls
// Add with u"gxSDateNow" and &gxSDateNow.
#define KX_ADD(Name) AProduct->Add(u## #Name, &Name)
  KX_ADD(sgxCantCreateRegistryKey);
  KX_ADD(sgxCantOpenRegistryKey);
  KX_ADD(sgxErrorStoreObject);
  KX_ADD(sgxConverterCantCreateStyleRepository);
  KX_ADD(sgxBuiltInLookAndFeelStyles);
  KX_ADD(sgxLockedStateText);
  KX_ADD(gxSDateToday);
  KX_ADD(gxSDateYesterday);
  KX_ADD(gxSDateTomorrow);
  KX_ADD(gxSDateSunday);
  KX_ADD(gxSDateMonday);
  KX_ADD(gxSDateTuesday);
  KX_ADD(gxSDateWednesday);
  KX_ADD(gxSDateThursday);
  KX_ADD(gxSDateFriday);
  KX_ADD(gxSDateSaturday);
  KX_ADD(gxSDateFirst);
  KX_ADD(gxSDateSecond);
  KX_ADD(gxSDateThird);
  KX_ADD(gxSDateFourth);
  KX_ADD(gxSDateFifth);
  KX_ADD(gxSDateSixth);
  KX_ADD(gxSDateSeventh);
  KX_ADD(gxSDateBOM);
  KX_ADD(gxSDateEOM);
  KX_ADD(gxSDateNow);
#undef KX_ADD
}

// ---------------------------------------------------------------------------------------------------
// The core unit: its start-up computes the platform flags and registers the string set; its shut-down,
// which comes after every unit that used the loader or the repository, frees both.

namespace {

struct TkxCoreUnit {
  TkxUnitsLoader* Loader = nullptr;
  TkxResourceStringsRepository* Repository = nullptr;
  // Keeps the two accessors from building a new loader or repository after the shut-down; they
  // answer null instead, which callers must check.
  bool Finalized = false;

  TkxCoreUnit() { InitPlatformInfo(); }
  ~TkxCoreUnit() {
    if (Repository) Repository->UnRegisterProduct(kxCoreLibraryProductName);
    FreeAndNil(Repository);
    DestroyResStringLists();
    FreeAndNil(Loader);
    Finalized = true;
  }
};

// Being local to the function, the static is built on the first call, so static objects of other
// units can use the loader or repository whatever the order in which units initialise.
TkxCoreUnit& CoreUnit() {
  static TkxCoreUnit Unit;
  return Unit;
}

// The unit starts with the program.
const bool CoreUnitStarted = (kxResourceStringsRepository(), true);

} // namespace

TkxUnitsLoader* kxUnitsLoader() {
  TkxCoreUnit& Unit = CoreUnit();
  if (!Unit.Loader && !Unit.Finalized) Unit.Loader = New<TkxUnitsLoader>();
  return Unit.Loader;
}

TkxResourceStringsRepository* kxResourceStringsRepository() {
  TkxCoreUnit& Unit = CoreUnit();
  if (!Unit.Repository && !Unit.Finalized) {
    // Stored before the core strings are registered, so a nested call during registration gets
    // this repository instead of creating another.
    Unit.Repository = New<TkxResourceStringsRepository>();
    Unit.Repository->RegisterProduct(kxCoreLibraryProductName, &AddCoreLibraryResourceStringNames);
  }
  return Unit.Repository;
}

// ---------------------------------------------------------------------------------------------------
// Small routines

void WriteIntegerToStream(TStream* AStream, Integer AValue) {
  // Shifting out the bytes makes the order independent of the host's: 0x01020304 is written as 04
  // 03 02 01.
  Byte B[4];
  for (int I = 0; I < 4; ++I)
    B[I] = static_cast<Byte>(static_cast<Cardinal>(AValue) >> (8 * I));
  AStream->WriteBuffer(B, 4);
}

// The source comes first, the reverse of memmove. The ranges may overlap, and a count of zero or
// less copies nothing.
void gxCopyData(const void* ASource, void* ADestination, Integer ACount) {
  if (ACount > 0) std::memmove(ADestination, ASource, static_cast<std::size_t>(ACount));
}

void ExchangeLongWords(LongWord& AValue1, LongWord& AValue2) {
  std::swap(AValue1, AValue2);
}

void ExchangePointers(Pointer& AValue1, Pointer& AValue2) {
  std::swap(AValue1, AValue2);
}

Integer kxCompareValues(Integer AValue1, Integer AValue2) {
  // Compares instead of subtracting, as a difference could overflow for values far apart.
  return AValue1 < AValue2 ? -1 : (AValue1 > AValue2 ? 1 : 0);
}

NativeInt kxPointToLParam(Integer X, Integer Y) {
  // Both values are cut to 16 bits; without the mask a negative X would overwrite Y's half. X = -5
  // and Y = 10 give 0x000AFFFB.
  Cardinal V = (static_cast<Cardinal>(X) & 0xFFFFu) | ((static_cast<Cardinal>(Y) & 0xFFFFu) << 16);
  // Going through Integer extends the sign where NativeInt is 64 bits wide: X = 0 and Y = -1 give
  // 0xFFFF0000, returned as -65536.
  return static_cast<NativeInt>(static_cast<Integer>(V));
}

// Classes overlap, so callers test single bits. 'A' gives C1_ALPHA, C1_UPPER and C1_XDIGIT,
// 0x0181; a tab gives C1_SPACE, C1_BLANK and C1_CNTRL, 0x0068.
Word kxGetWideCharCType1(WideChar C) {
  Word R = 0;
  const bool Letter = IsLetter(C);
  if (Letter) {
    R |= C1_ALPHA;
    String S(1, C);
    // A letter counts as upper case only if lowering changes it, and the reverse for lower case,
    // so letters of scripts without case get C1_ALPHA alone.
    if (AnsiUpperCase(S) == S && AnsiLowerCase(S) != S) R |= C1_UPPER;
    if (AnsiLowerCase(S) == S && AnsiUpperCase(S) != S) R |= C1_LOWER;
  }
  // Only the ASCII digits count, so kxWideIsNumeric is false for the digits of other scripts.
  if (C >= u'0' && C <= u'9') R |= C1_DIGIT;
  if ((C >= u'0' && C <= u'9') || (C >= u'a' && C <= u'f') || (C >= u'A' && C <= u'F')) R |= C1_XDIGIT;
  if (C == u' ' || (C >= 0x09 && C <= 0x0D) || C == 0xA0 || C == 0x3000 || C == 0x2028 || C == 0x2029 ||
      (C >= 0x2000 && C <= 0x200A))
    R |= C1_SPACE;
  if (C == u' ' || C == u'\t' || C == 0xA0 || C == 0x3000 || (C >= 0x2000 && C <= 0x200A)) R |= C1_BLANK;
  if (C < 0x20 || (C >= 0x7F && C < 0xA0)) R |= C1_CNTRL;
  // The remainder class, which must come last because it reads the bits set above: symbols such as
  // '$' land here as well as punctuation.
  if (!Letter && !(R & (C1_DIGIT | C1_SPACE | C1_CNTRL)) && C > 0x20 && C != 0xFFFF) R |= C1_PUNCT;
  return R;
}

Word kxGetStringTypeW(WideChar C) {
  return kxGetWideCharCType1(C);
}

bool kxWideIsAlpha(WideChar C) {
  return (kxGetWideCharCType1(C) & C1_ALPHA) != 0;
}

bool kxCharIsAlpha(WideChar C) {
  return kxWideIsAlpha(C);
}

bool kxWideIsNumeric(WideChar C) {
  return (kxGetWideCharCType1(C) & C1_DIGIT) != 0;
}

bool kxCharIsNumeric(WideChar C) {
  return kxWideIsNumeric(C);
}

// Compares code values with no code page conversion. The cast to Byte matters for bytes from 0x80
// up, which are negative where char is signed: byte 0xE9 matches U+00E9.
bool kxCharInSet(WideChar C, std::initializer_list<AnsiChar> ASet) {
  if (C > 0xFF) return false;
  for (AnsiChar A : ASet)
    if (static_cast<Byte>(A) == C) return true;
  return false;
}

void gxZeroMemory(void* ADestination, Integer ACount) {
  if (ACount > 0) std::memset(ADestination, 0, static_cast<std::size_t>(ACount));
}

void* gxAllocMem(Cardinal ASize) {
  // A size of zero still allocates one byte, so null means that the allocation failed. Release the
  // block with gxFreeMem.
  return std::calloc(ASize ? ASize : 1, 1);
}

void gxFreeMem(void* P) {
  std::free(P);
}

String kxShortStringToString(const Byte* AShortString) {
  if (!AShortString) return String();
  return UTF8ToString(std::string_view(reinterpret_cast<const char*>(AShortString + 1), AShortString[0]));
}

RawByteString kxStringToShortString(const String& S) {
  std::string U = StringToUTF8(S);
  // The length must fit in the single leading byte, so the limit counts UTF-8 bytes, not
  // characters. An empty string becomes one zero byte.
  if (U.size() > 255) U.resize(255);
  return std::string(1, static_cast<char>(U.size())) + U;
}

void kxTestCheck() {}

String kxGetLocaleInfo(Cardinal ALocale, Cardinal AItem, const String& ADefault) {
  // With no buffer the call answers the size needed, terminating zero included; the second call
  // then fills a buffer of that size.
  const int Size = GetLocaleInfo(ALocale, AItem, nullptr, 0);
  if (Size <= 0) return ADefault;
  String Buffer(static_cast<std::size_t>(Size), u'\0');
  const int Written = GetLocaleInfo(ALocale, AItem, Buffer.data(), Size);
  if (Written <= 0) return ADefault;
  // Written counts the terminating zero. An item whose text is empty therefore gives an empty
  // string, not ADefault.
  Buffer.resize(static_cast<std::size_t>(Written - 1));
  return Buffer;
}

void kxCallNotify(const TNotifyEvent& ANotifyEvent, TObject* ASender) {
  if (ANotifyEvent) ANotifyEvent(ASender);
}

static TEncoding* CodePageEncoding(Integer ACodePage) {
  switch (ACodePage) {
  case 0:
  case 1252:
    return TEncoding::ANSI();
  case 65001:
    return TEncoding::UTF8();
  default:
    throw EEncodingError(Format(u"Code page %d is not supported", {ACodePage}));
  }
}

String kxAnsiStringToString(const RawByteString& S, Integer ACodePage) {
  // Empty input returns before the code page is looked up, so an unsupported code page raises
  // nothing here; kxStringToAnsiString does the same.
  if (S.empty()) return String();
  return CodePageEncoding(ACodePage)->Decode(reinterpret_cast<const Byte*>(S.data()), S.size());
}

RawByteString kxStringToAnsiString(const String& S, Integer ACodePage) {
  if (S.empty()) return RawByteString();
  TBytes B = CodePageEncoding(ACodePage)->GetBytes(S);
  return RawByteString(B.begin(), B.end());
}

String kxVariantToString(const Variant& V) {
  if (VarType(V) == varUString || VarType(V) == varOleStr) return V.AsString();
  // Byte strings and arrays are decoded from the system code page: an array holding 72 and 105
  // gives "Hi". Other values go from text to bytes and back, so a number 42 gives "42".
  return kxAnsiStringToString(kxVariantToAnsiString(V));
}

RawByteString kxVariantToAnsiString(const Variant& V) {
  if (VarIsArray(V)) {
    Integer Lo = VarArrayLowBound(V, 1), Hi = VarArrayHighBound(V, 1);
    RawByteString R;
    R.reserve(static_cast<std::size_t>(std::max(0, Hi - Lo + 1)));
    // Runs over the array's own bounds, which need not start at 0; an empty array gives an empty
    // string. Each element keeps only its low byte, so 321 becomes 65.
    for (Integer I = Lo; I <= Hi; ++I)
      R.push_back(static_cast<char>(static_cast<Byte>(VarArrayGet(V, I).AsInt64())));
    return R;
  }
  if (VarType(V) == varString) return V.AsRawByteString();
  return kxStringToAnsiString(V.AsString());
}
