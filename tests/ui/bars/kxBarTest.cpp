// The bar unit: its shared routines, the item-class registry, its texts, the hooks of the registered
// managers, groups and categories.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <thread>

#include "BarsTestSupport.h"
#include "platform/forms/InitProc.h"
#include "platform/runtime/Collections.h"
#include "platform/runtime/FakeClock.h"
#include "platform/runtime/Finally.h"
#include "platform/runtime/Owned.h"
#include "platform/window/MMSystem.h"
#include "platform/window/WinUserModule.h"
#include "tests/support/WaitUntil.h"
#include "ui/bars/kxBarStrs.h"

using namespace barstest;

namespace {

TEST(BarUnit, AccelPositionTable) {
  // Worked by hand from the scan rule: the last character is never examined, "&&" is a literal ampersand.
  struct Case {
    const char16_t* Text;
    bool Modify;
    Integer Pos;
    const char16_t* After;
  } const kCases[] = {
      {u"&Open", false, 2, u"&Open"},
      {u"&Open", true, 1, u"Open"},
      {u"Hello&ab", false, 7, u"Hello&ab"},
      {u"Hello&ab", true, 6, u"Helloab"},
      {u"&&", false, 0, u"&&"},
      {u"&&", true, 0, u"&"},
      {u"ab&", false, 0, u"ab&"},
      {u"a&&b", true, 0, u"a&b"},
      {u"a&&b&c", true, 4, u"a&bc"},
      {u"", false, 0, u""},
  };
  for (const Case& C : kCases) {
    String S = C.Text;
    EXPECT_EQ(GetAccelPos(S, C.Modify), C.Pos) << std::string(S.begin(), S.end());
    EXPECT_EQ(S, String(C.After));
  }
}

TEST(BarUnit, ShortCutFromKeyMessage) {
  BYTE Keys[256] = {};
  SetKeyboardState(Keys);
  const LPARAM Alt = LPARAM(1) << 29;
  EXPECT_EQ(GetShortCutFromMessageData(0, Alt), 0);
  EXPECT_EQ(GetShortCutFromMessageData(VK_F1, 0), VK_F1);
  EXPECT_EQ(GetShortCutFromMessageData(u'S', Alt), u'S' + 32768);
  Keys[VK_SHIFT] = 0x80;
  SetKeyboardState(Keys);
  EXPECT_EQ(GetShortCutFromMessageData(VK_F1, 0), VK_F1 + 8192);
  Keys[VK_CONTROL] = 0x80;
  SetKeyboardState(Keys);
  EXPECT_EQ(GetShortCutFromMessageData(VK_F1, Alt), VK_F1 + 8192 + 16384 + 32768);
  Keys[VK_SHIFT] = Keys[VK_CONTROL] = 0;
  SetKeyboardState(Keys);
}

TEST(BarUnit, MinViewLevelAndStoredSets) {
  EXPECT_EQ(GetMinViewLevel({}), 255);
  EXPECT_EQ(GetMinViewLevel({ivlLargeIconWithText}), 0);
  EXPECT_EQ(GetMinViewLevel({ivlLargeIconWithText, ivlSmallIcon}), 3);
  EXPECT_EQ(GetMinViewLevel(kxBarAllViewLevels), 4);
  // Bits beyond the last value never enter a set.
  EXPECT_EQ(kxBarUserDefinesToByte(kxBarByteToUserDefines(0xFF)), 15);
  EXPECT_EQ(kxBarViewLevelsToByte(kxBarByteToViewLevels(0xFF)), 31);
  EXPECT_EQ(kxBarUserDefinesToByte({udCaption, udWidth}), 9);
}

TEST(BarUnit, SoundsByAlias) {
  KxClearPlayedSounds();
  PlaySound(psMenuPopup);
  PlaySound(psMenuCommand);
  InitMMSystem();
  kxBarPlaySound = false;
  PlaySound(psMenuPopup);
  kxBarPlaySound = true;
  const std::vector<KxPlayedSound> L = KxPlayedSounds();
  ASSERT_EQ(L.size(), 3u);
  EXPECT_EQ(L[0].Sound, u"MenuPopup");
  EXPECT_EQ(L[1].Sound, u"MenuCommand");
  EXPECT_EQ(L[2].Sound, u"");
  for (const KxPlayedSound& S : L)
    EXPECT_EQ(S.Flags, SND_ALIAS | SND_ASYNC | SND_NODEFAULT | SND_NOWAIT);
}

TEST(BarUnit, FaceNameKeepsItsTerminator) {
  WCHAR Field[33];
  for (WCHAR& C : Field)
    C = u'#';
  kxBarCopyFaceName(reinterpret_cast<WCHAR(&)[32]>(Field), String(40, u'x'));
  EXPECT_EQ(Field[30], u'x');
  EXPECT_EQ(Field[31], 0);
  EXPECT_EQ(Field[32], u'#');
  kxBarCopyFaceName(reinterpret_cast<WCHAR(&)[32]>(Field), u"Tahoma");
  EXPECT_EQ(String(reinterpret_cast<const char16_t*>(Field)), u"Tahoma");
}

TEST(BarUnit, ItemClassRegistryAndTexts) {
  kxBarsInitialize();
  // The registry's order and its offered flags, as the customization forms list them.
  struct Entry {
    const char* Name;
    bool Offered;
  } const kEntries[] = {
      {"TkxBarButton", true},         {"TkxBarSubMenuBackButton", false}, {"TkxBarLargeButton", true},
      {"TkxBarEdit", true},           {"TCustomkxBarCombo", true},        {"TkxBarCombo", true},
      {"TkxBarSubItem", true},        {"TkxBarListItem", true},           {"TkxBarContainerItem", true},
      {"TkxBarLabel", false},         {"TkxBarSeparator", true},          {"TkxBarQuickCustExtButton", false},
      {"TkxBarQuickCustItem", false}, {"TkxBarQuickAccessItem", false},   {"TSystemMenuSubItem", false}};
  TkxBarItemList* L = RegkxItemList();
  ASSERT_EQ(L->Count(), static_cast<Integer>(std::size(kEntries)));
  Integer Offered = 0;
  for (Integer I = 0; I < L->Count(); ++I) {
    EXPECT_STREQ(L->ItemClass(I)->Name, kEntries[I].Name);
    const String Name(kEntries[I].Name, kEntries[I].Name + strlen(kEntries[I].Name));
    EXPECT_EQ(GetClass(Name), L->ItemClass(I)) << kEntries[I].Name;
    if (kEntries[I].Offered) {
      EXPECT_EQ(L->VisibleItemClass(Offered++), L->ItemClass(I));
    }
  }
  EXPECT_EQ(L->VisibleItemCount(), Offered);
  EXPECT_NE(GetClass(u"TkxBar"), nullptr);
  // The four cursors of the unit, each its own.
  std::set<HCURSOR> Cursors{Screen->Cursors(crDefault)};
  for (Integer Id = 1041; Id <= 1044; ++Id)
    EXPECT_TRUE(Cursors.insert(Screen->Cursors(Id)).second) << Id;
  EXPECT_NE(GetClass(u"TkxBarGroup"), nullptr);

  TkxResourceStringsRepository* R = kxResourceStringsRepository();
  const Integer P = R->GetProductIndexByName(kxBarStrsProductName);
  ASSERT_GE(P, 0);
  EXPECT_EQ(R->Products(P)->ResStringsCount(), 257);
  EXPECT_EQ(LoadResString(&kxSBAR_RECURSIVEGROUPS), u"You cannot create recursive groups");
  EXPECT_EQ(kxBarResourceStrings[0].Id, 64240);
  EXPECT_LE(kxBarResourceStrings[kxBarResourceStringCount - 1].Id, 64511);
}

class BarUnitFixture : public BarsFixture {};

TEST_F(BarUnitFixture, HooksLiveWithTheRegisteredManagers) {
  auto Count = [](TkxHookType T) { return kxHookController->SystemHooks(T)->HookProcCount(); };
  ASSERT_EQ(kxBarManagerList().size(), 1u);
  const Integer Keyboard = Count(htKeyboard), Mouse = Count(htMouse), WndProc = Count(htWndProc);
  TForm* Second = New<TForm>(Application);
  auto* M2 = New<TkxBarManager>(Second);
  EXPECT_EQ(Count(htKeyboard), Keyboard);
  EXPECT_EQ(Count(htMouse), Mouse);
  EXPECT_EQ(Count(htWndProc), WndProc);
  Manager->Free();
  Manager = nullptr;
  EXPECT_EQ(Count(htKeyboard), Keyboard);
  M2->Free();
  EXPECT_EQ(Count(htKeyboard), Keyboard - 1);
  EXPECT_EQ(Count(htMouse), Mouse - 1);
  EXPECT_EQ(Count(htWndProc), WndProc - 1);
  Second->Free();
}

TEST_F(BarUnitFixture, RecursiveGroupsAreRefused) {
  TkxBarGroup* A = Manager->CreateGroup();
  TkxBarGroup* B = Manager->CreateGroup();
  TkxBarGroup* C = Manager->CreateGroup();
  A->SetName(u"GroupA");
  B->SetName(u"GroupB");
  C->SetName(u"GroupC");
  TkxBarButton* Open = Item(u"Open");
  A->Add(B);
  B->Add(C);
  C->Add(Open);
  EXPECT_THROW(C->Add(A), EkxException);
  EXPECT_THROW(A->Add(A), EkxException);
  EXPECT_EQ(C->Count(), 1);
  // Stored member names go through the same check: the cycle is skipped, the rest is taken.
  auto Names = MakeOwned<TStringList>();
  Names->Add(u"GroupA");
  Names->Add(u"Open");
  Names->Add(u"Nothing");
  C->ReadItemNames(Names.get());
  EXPECT_EQ(C->Count(), 1);
  EXPECT_EQ(C->Items(0), Open);
  // So the group's values reach every member without end.
  A->SetEnabled(false);
  EXPECT_FALSE(Open->Enabled());
  A->SetVisible(ivNever);
  EXPECT_EQ(Open->Visible(), ivNever);
}

TEST_F(BarUnitFixture, CategoryEditsRenumberTheItems) {
  TkxBarManagerCategories* Cats = Manager->Categories();
  ASSERT_EQ(Cats->Count(), 1);
  EXPECT_EQ(Cats->Strings(0), u"Default");
  Cats->Add(u"File");
  Cats->Add(u"Edit");
  TkxBarButton* D = Item(u"D");
  TkxBarButton* F = Item(u"F");
  TkxBarButton* E = Item(u"E");
  F->SetCategory(1);
  E->SetCategory(2);
  Cats->Move(0, 2);
  EXPECT_EQ(D->Category(), 2);
  EXPECT_EQ(F->Category(), 0);
  EXPECT_EQ(E->Category(), 1);
  Cats->Insert(1, u"View");
  EXPECT_EQ(F->Category(), 0);
  EXPECT_EQ(E->Category(), 2);
  EXPECT_EQ(D->Category(), 3);
  Cats->Exchange(0, 3);
  EXPECT_EQ(F->Category(), 3);
  EXPECT_EQ(D->Category(), 0);
  // Deleting a category frees its items and moves the later ones down; the last one leaves "Default".
  Cats->Delete(0);
  EXPECT_EQ(Manager->GetItemByName(u"D"), nullptr);
  EXPECT_EQ(E->Category(), 1);
  EXPECT_EQ(F->Category(), 2);
  while (Cats->Count() > 1)
    Cats->Delete(0);
  Cats->Delete(0);
  EXPECT_EQ(Manager->ItemCount(), 0);
  ASSERT_EQ(Cats->Count(), 1);
  EXPECT_EQ(Cats->Strings(0), u"Default");
}

// ---------------------------------------------------------------------------------------------------
// The application's initialization. The unit starts once per process, so each run is a child process.

Integer PreviousRuns = 0;
std::size_t SoundsBeforePrevious = 0;
void PreviousInitProc() {
  ++PreviousRuns;
  SoundsBeforePrevious = KxPlayedSounds().size();
}

// 0 when the application's initialization ran the procedure installed before the unit once and then,
// while the unit lives, stopped the sound exactly once; a failed check says which and ends with its code.
[[noreturn]] void InitializeTheApplication(bool AShutDownFirst) {
  auto Fail = [](int ACode, const char* AWhat) {
    std::fprintf(stderr, "%s\n", AWhat);
    std::_Exit(ACode);
  };
  InitProc = &PreviousInitProc;
  kxBarsInitialize();
  if (InitProc != &kxBarInitProc) Fail(2, "the unit did not install its procedure");
  if (AShutDownFirst) {
    kxBarsFinalize();
    if (InitProc != &PreviousInitProc) Fail(3, "the shut-down did not put the previous procedure back");
  }
  KxClearPlayedSounds();
  Application->Initialize();
  if (PreviousRuns != 1) Fail(4, "the previous procedure did not run once");
  if (SoundsBeforePrevious != 0) Fail(5, "a sound came before the previous procedure");
  const std::vector<KxPlayedSound> L = KxPlayedSounds();
  if (AShutDownFirst) {
    if (!L.empty()) Fail(6, "a sound after the unit's shut-down");
  } else {
    if (L.size() != 1) Fail(7, "not exactly one sound");
    if (!L[0].Sound.empty() || L[0].Flags != (SND_ALIAS | SND_ASYNC | SND_NODEFAULT | SND_NOWAIT))
      Fail(8, "the sound is not a stop");
  }
  std::_Exit(0);
}

TEST(BarUnit, ApplicationInitializationStopsTheSoundAfterThePreviousProcedure) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(InitializeTheApplication(false), ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(InitializeTheApplication(true), ::testing::ExitedWithCode(0), "");
}

// ---------------------------------------------------------------------------------------------------
// Window fade-in

class BarFadeFixture : public BarsFixture {
 protected:
  void SetUp() override {
    BarsFixture::SetUp();
    SetClock(&Clock);
    // A hidden borderless form: the fade shows it; its paints tell that the fade's loop runs.
    Faded = New<TForm>(Application);
    Faded->SetBorderStyle(bsNone);
    Faded->SetBounds(30, 40, 120, 80);
    Faded->OnPaint = [this](TObject*) { ++Paints; };
    Wnd = Faded->Handle();
    ExStyle = GetWindowLongPtrW(Wnd, GWL_EXSTYLE);
    GetWindowRect(Wnd, &Place);
    ASSERT_EQ(ExStyle & WS_EX_LAYERED, 0);
    ASSERT_FALSE(IsWindowVisible(Wnd));
  }
  void TearDown() override {
    FreeObject(Faded);
    BarsFixture::TearDown();
  }

  // The window's alpha, or -1 while it is not layered.
  static Integer AlphaOf(HWND AWnd) {
    BYTE A = 0;
    return GetLayeredWindowAttributes(AWnd, nullptr, &A, nullptr) ? A : -1;
  }

  // Runs the fade-in while a second thread drives the clock: it waits until the window shows the first
  // alpha of AAlphas and has painted (so the fade has read its start), then moves the clock on by AStepMs
  // for each next alpha and once more at the end. Returns the index of the first alpha that never came
  // (AAlphas' size when the fade did not return without more time), or -1.
  Integer Fade(Integer ATime, Int64 AStepMs, const std::vector<Integer>& AAlphas) {
    std::atomic<bool> Returned{false};
    Integer Missed = -1;
    std::thread Driver([&] {
      for (std::size_t I = 0; I < AAlphas.size() && Missed < 0; ++I) {
        if (I > 0) Clock.Advance(AStepMs);
        if (!kxtest::WaitUntil([&] { return Paints > 0 && AlphaOf(Wnd) == AAlphas[I]; }))
          Missed = static_cast<Integer>(I);
      }
      if (Missed < 0) {
        if (!AAlphas.empty()) Clock.Advance(AStepMs);
        if (kxtest::WaitUntil([&] { return Returned.load(); }, std::chrono::seconds(5))) return;
        Missed = static_cast<Integer>(AAlphas.size());
      }
      Clock.Advance(3600 * 1000); // ends a fade that went wrong
    });
    kxBlendAnimateWindow(Wnd, ATime);
    Returned = true;
    Driver.join();
    return Missed;
  }

  // Shown where it was, not activated, with its own extended style back.
  void ExpectShownInPlace() {
    EXPECT_TRUE(IsWindowVisible(Wnd));
    EXPECT_EQ(GetWindowLongPtrW(Wnd, GWL_EXSTYLE), ExStyle);
    RECT R{};
    GetWindowRect(Wnd, &R);
    EXPECT_EQ(R.left, Place.left);
    EXPECT_EQ(R.top, Place.top);
    EXPECT_EQ(R.right - R.left, 120);
    EXPECT_EQ(R.bottom - R.top, 80);
    EXPECT_NE(GetActiveWindow(), Wnd);
  }

  TFakeClock Clock;
  TForm* Faded = nullptr;
  std::atomic<Integer> Paints{0};
  HWND Wnd = nullptr;
  LONG_PTR ExStyle = 0;
  RECT Place{};
};

TEST_F(BarFadeFixture, AlphaFollowsTheCounterThenTheStyleComesBack) {
  // Worked by hand: 255 x elapsed / duration, rounded half to even; the step past the duration ends it.
  struct Case {
    Integer Time;
    Int64 StepMs;
    std::vector<Integer> Alphas;
  } const kCases[] = {
      {150, 40, {0, 68, 136, 204}}, // 40, 80, 120 of 150 ms
      {200, 70, {0, 89, 178}},      // 89.25 and 178.5
  };
  for (const Case& C : kCases) {
    ShowWindow(Wnd, SW_HIDE);
    Paints = 0;
    EXPECT_EQ(Fade(C.Time, C.StepMs, C.Alphas), -1) << C.Time;
    ExpectShownInPlace();
  }
}

TEST_F(BarFadeFixture, WithoutTheLookUpOrTimeTheWindowIsOnlyShown) {
  auto Restore = Finally([] { kxBarLoadSetLayeredWindowAttributes(GetModuleHandleW(u"user32.dll")); });
  struct Case {
    HMODULE Module; // where SetLayeredWindowAttributes is looked up
    bool Found;
    Integer Time;
  } const kCases[] = {
      {GetModuleHandleW(u"user32.dll"), true, 0},
      {GetModuleHandleW(u"user32.dll"), true, -20},
      {reinterpret_cast<HMODULE>(std::uintptr_t{32}), false, 150},
      {GetModuleHandleW(u"comctl32.dll"), false, 150}, // loaded, but it has no such export
      {nullptr, false, 150},
  };
  for (const Case& C : kCases) {
    EXPECT_EQ(kxBarLoadSetLayeredWindowAttributes(C.Module), C.Found);
    ShowWindow(Wnd, SW_HIDE);
    // No alpha is awaited: the call must return while the clock stands still.
    EXPECT_EQ(Fade(C.Time, 0, {}), -1) << C.Time;
    ExpectShownInPlace();
  }
}

} // namespace
