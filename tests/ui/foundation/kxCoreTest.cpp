/*
 * Checks the core services: the loader that runs start-up and shut-down procedures, the Windows
 * version flags, the resource string repository and small conversion routines. Procedures passed
 * to the loader and the repository leave traces in globals, which the tests read to see what ran,
 * how often and in which order. The version flags and the repository are shared by the whole
 * process, so those tests put back the state they change. Checks within a test build on earlier
 * calls and cannot be freely reordered.
 */
#include "ui/foundation/kxCore.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/runtime/Streams.h"
#include "platform/runtime/Variants.h"
#include "platform/runtime/WinNls.h"

namespace {

// Start-up procedures add positive numbers and shut-down ones the negative of their own, so one
// vector shows the whole order. It must be cleared before each new loader.
std::vector<int> gCalls;
void Init1() {
  gCalls.push_back(1);
}
void Init2() {
  gCalls.push_back(2);
}
void Final1() {
  gCalls.push_back(-1);
}
void Final2() {
  gCalls.push_back(-2);
}
void Final3() {
  gCalls.push_back(-3);
}

TEST(kxCore, UnitsLoaderRunsStartUpAtOnceAndShutDownNewestFirst) {
  gCalls.clear();
  TkxUnitsLoader* L = New<TkxUnitsLoader>();
  // With no start-up procedure there is nothing to run, so the loader stays uninitialised, but
  // Final3 is kept for the shut-down.
  L->AddUnit(nullptr, &Final3);
  EXPECT_FALSE(L->IsInitialized());
  L->AddUnit(&Init1, &Final1);
  EXPECT_TRUE(L->IsInitialized());
  L->AddUnit(&Init2, &Final2);
  EXPECT_EQ((std::vector<int>{1, 2}), gCalls);
  L->RemoveUnit(&Init1); // not a shut-down procedure: nothing runs
  // Runs Final1 at once and drops it, so the later Free does not run it again.
  L->RemoveUnit(&Final1);
  EXPECT_EQ((std::vector<int>{1, 2, -1}), gCalls);
  // Final3 and Final2 are left; Final3 was added first and therefore runs last.
  L->Free(); // Finalize: the rest, newest first
  EXPECT_EQ((std::vector<int>{1, 2, -1, -2, -3}), gCalls);

  gCalls.clear();
  L = New<TkxUnitsLoader>();
  L->AddUnit(nullptr, &Final1);
  L->Finalize(); // never initialised: runs nothing but empties the list
  EXPECT_TRUE(gCalls.empty());
  EXPECT_TRUE(L->FinalizeList().empty());
  L->Free();
}

TEST(kxCore, PlatformFlags) {
  struct Case {
    Integer Id, Major, Minor, WkMajor, WkMinor;
    bool XPOrLater, VistaOrLater, Win8, Win8OrLater, Win10, Win10OrLater;
  };
  // The workstation version, where given, wins over the reported one: 6.2 with 10.0 sets the
  // Windows 10 flags, 6.2 with 6.3 only those for Windows 8. With platform id 1 it does not count,
  // and these flags stay false.
  const Case kCases[] = {
      {2, 5, 0, 0, 0, false, false, false, false, false, false}, // 2000
      {2, 5, 1, 0, 0, true, false, false, false, false, false},  // XP
      {2, 6, 1, 0, 0, true, true, false, false, false, false},   // 7
      {2, 6, 2, 10, 0, true, true, true, true, true, true},      // reports 6.2, really 10.0
      {2, 6, 2, 6, 3, true, true, true, true, false, false},     // 8.1
      {1, 4, 10, 10, 0, false, false, false, false, false, false},
  };
  for (const Case& C : kCases) {
    TkxPlatformVersion V;
    V.PlatformId = C.Id;
    V.MajorVersion = C.Major;
    V.MinorVersion = C.Minor;
    // A workstation major version of 0 in the table means that this information is unavailable.
    V.WorkstationInfoAvailable = C.WkMajor != 0;
    V.WorkstationMajorVersion = C.WkMajor;
    V.WorkstationMinorVersion = C.WkMinor;
    // Overwrites the global flags, so they must be read before the next row.
    InitPlatformInfo(V);
    EXPECT_EQ(C.XPOrLater, IsWinXPOrLater) << C.Major << "." << C.Minor;
    EXPECT_EQ(C.VistaOrLater, IsWinVistaOrLater) << C.Major << "." << C.Minor;
    EXPECT_EQ(C.Win8, IsWin8) << C.Major << "." << C.Minor;
    EXPECT_EQ(C.Win8OrLater, IsWin8OrLater) << C.Major << "." << C.Minor;
    EXPECT_EQ(C.Win10, IsWin10) << C.Major << "." << C.Minor;
    EXPECT_EQ(C.Win10OrLater, IsWin10OrLater) << C.Major << "." << C.Minor;
  }
  // Looks at the flags left by the last row, platform 1 with version 4.10, so that row has to stay
  // last.
  EXPECT_TRUE(IsWin98);
  // Sets the flags for the running system again, for the tests that follow. The next check holds
  // only on Windows 10 or later.
  InitPlatformInfo();
  EXPECT_TRUE(IsWin10OrLater);
}

// Count how often the repository runs each procedure.
int gAddCallsA = 0, gAddCallsB = 0;
const TResStringRec sTestFirst{u"first text"};
const TResStringRec sTestSecond{u"second text"};
// Adds the names in reverse order, so that finding sTestFirst at index 0 proves the sorting.
void AddA(TkxProductResourceStrings* P) {
  ++gAddCallsA;
  P->Add(u"sTestSecond", &sTestSecond);
  P->Add(u"sTestFirst", &sTestFirst);
}
void AddB(TkxProductResourceStrings* P) {
  ++gAddCallsB;
  P->Add(u"STESTFIRST", &sTestFirst); // the same name in other letters: kept once
}

struct TListener : IkxLocalizerListener {
  void TranslationChanged() override {}
};

TEST(kxCore, ResourceStringRepository) {
  TkxResourceStringsRepository* R = kxResourceStringsRepository();
  ASSERT_NE(nullptr, R);
  // The core library's set is registered at start-up.
  Integer Core = R->GetProductIndexByName(kxCoreLibraryProductName);
  ASSERT_GE(Core, 0);
  // An exact count: adding a string to the core set or removing one means changing this number.
  EXPECT_EQ(26, R->Products(Core)->ResStringsCount());
  EXPECT_TRUE(gxGetResourceString(&gxSDateToday) == u"today");
  EXPECT_TRUE(gxGetResourceString(&sgxCantOpenRegistryKey) == u"Can't open the registry key: \\%s");

  // The core set is already registered, so product counts are compared with this starting value.
  const Integer Before = R->ProductsCount();
  R->RegisterProduct(u"Test", &AddA);
  R->RegisterProduct(u"Test", &AddB);
  R->RegisterProduct(u"Test", &AddA); // the same procedure again: not run again
  R->RegisterProduct(u"test", &AddA); // names are case-sensitive: a second product
  EXPECT_EQ(Before + 2, R->ProductsCount());
  // AddA ran once for "Test" and once for "test"; the repeated registration added no run.
  EXPECT_EQ(2, gAddCallsA);
  EXPECT_EQ(1, gAddCallsB);
  TkxProductResourceStrings* P = R->Products(R->GetProductIndexByName(u"Test"));
  // AddB brought no third string: string names ignore letter case, although product names do not.
  ASSERT_EQ(2, P->ResStringsCount());
  EXPECT_TRUE(P->Names(0) == u"sTestFirst"); // sorted
  EXPECT_EQ(&sTestFirst, P->Values(0));

  // A product stays as long as one of its procedures is registered. AddB still holds it here, and
  // it goes when AddB is taken out.
  R->UnRegisterProduct(u"Test", &AddA);
  EXPECT_GE(R->GetProductIndexByName(u"Test"), 0);
  R->UnRegisterProduct(u"Test", &AddB);
  EXPECT_EQ(-1, R->GetProductIndexByName(u"Test"));
  // Without a procedure the whole product is removed; an unknown name, as in the next call,
  // changes nothing.
  R->UnRegisterProduct(u"test");
  R->UnRegisterProduct(u"not registered");
  EXPECT_EQ(Before, R->ProductsCount());

  TListener L;
  const Integer Listeners = R->ListenersCount();
  R->AddListener(&L);
  // A second add of the same listener is ignored, so one removal is enough. The listener is a
  // local object and must be out of the list before the test returns.
  R->AddListener(&L);
  EXPECT_EQ(Listeners + 1, R->ListenersCount());
  R->RemoveListener(&L);
  EXPECT_EQ(Listeners, R->ListenersCount());
}

TEST(kxCore, SmallRoutines) {
  TMemoryStream* S = New<TMemoryStream>();
  WriteIntegerToStream(S, -2);
  // P points into the stream's own memory and must not be used after Free. The value -2 is stored
  // low byte first as FE FF FF FF.
  const Byte* P = static_cast<const Byte*>(S->Memory());
  EXPECT_EQ(4, S->Size());
  EXPECT_EQ(0xFE, P[0]);
  EXPECT_EQ(0xFF, P[3]);
  S->Free();

  // X goes in the low word and Y in the high word, so 2 and -1 give 0xFFFF0002. The cast through
  // the 32-bit Integer extends the sign when NativeInt is wider.
  EXPECT_EQ(static_cast<NativeInt>(static_cast<Integer>(0xFFFF0002u)), kxPointToLParam(2, -1));
  EXPECT_TRUE(kxCharIsAlpha(u'a'));
  EXPECT_TRUE(kxCharIsAlpha(u'\u00E9'));
  EXPECT_FALSE(kxCharIsAlpha(u'1'));
  EXPECT_TRUE(kxCharIsNumeric(u'7'));
  EXPECT_TRUE(kxCharInSet(u'b', {'a', 'b'}));
  EXPECT_FALSE(kxCharInSet(u'\u0162', {'b'})); // above 255: never a member, whatever its low byte
  // '\xE9' is negative where char is signed, so the set must compare it as the byte 0xE9.
  EXPECT_TRUE(kxCharInSet(u'\u00E9', {'\xE9'}));

  // Code page 0 is the system's ANSI page, so this holds where that page has é at 0xE9, as 1252
  // does. In UTF-8, page 65001, the same letter takes two bytes.
  EXPECT_TRUE(kxAnsiStringToString("caf\xE9", 0) == u"caf\u00E9");
  EXPECT_TRUE(kxAnsiStringToString("caf\xC3\xA9", 65001) == u"caf\u00E9");
  EXPECT_EQ("caf\xE9", kxStringToAnsiString(u"caf\u00E9", 1252));
  EXPECT_EQ("", kxStringToAnsiString(u"", 932));
  // Page 932 passes for the empty text above, but is expected to fail once there is a character to
  // convert.
  EXPECT_THROW(kxStringToAnsiString(u"x", 932), EEncodingError);

  // The first byte is the length. The literal is split because \x would otherwise take the
  // following a, b and c as hex digits.
  EXPECT_EQ("\x03"
            "abc",
            kxStringToShortString(u"abc"));
  // The length byte 2 ends the text before the 'x'.
  const Byte Short[] = {2, 'h', 'i', 'x'};
  EXPECT_TRUE(kxShortStringToString(Short) == u"hi");

  // The last argument is the fallback, returned when the locale or the item is unknown. 1033 is US
  // English.
  EXPECT_TRUE(kxGetLocaleInfo(1033, LOCALE_SDATE, u"?") == u"/");
  EXPECT_TRUE(kxGetLocaleInfo(1033, 0xFFFFFF, u"?") == u"?");     // unknown item
  EXPECT_TRUE(kxGetLocaleInfo(9999, LOCALE_SDATE, u"?") == u"?"); // unknown locale

  EXPECT_TRUE(kxVariantToString(Variant(u"x")) == u"x");
  EXPECT_TRUE(kxVariantToString(Variant(Integer(12))) == u"12");
  // The bounds are 1 to 3, so the first element is at index 1, not 0.
  Variant Bytes = VarArrayCreate({1, 3}, varByte);
  VarArrayPut(Bytes, Variant(Byte('a')), 1);
  VarArrayPut(Bytes, Variant(Byte('b')), 2);
  VarArrayPut(Bytes, Variant(Byte('c')), 3);
  EXPECT_EQ("abc", kxVariantToAnsiString(Bytes));
}

} // namespace
