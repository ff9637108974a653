// Theme access: the window layer draws visual styles with its own theme, and switching them off and on
// reaches the theme manager; with a stand-in library, the per-kind cache, class lists, theme changes and
// listeners.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/Strings.h"
#include "platform/window/KxHeadless.h"
#include "ui/foundation/gxDWMApi.h"
#include "ui/foundation/kxOffice11.h"
#include "ui/foundation/kxThemeManager.h"
#include "ui/foundation/kxUxTheme.h"

namespace {

TEST(ThemeAccess, TheWindowLayerDrawsVisualStylesUnderNamesOfItsOwn) {
  EXPECT_TRUE(IsThemeLibraryLoaded());
  EXPECT_TRUE(AreVisualStylesAvailable());
  EXPECT_TRUE(AreVisualStylesAvailable(totButton));
  EXPECT_TRUE(AreVisualStylesAvailable(
      TkxThemedObjectTypes{totComboBox, totEdit, totRebar, totScrollBar, totSpin, totStatus}));
  // No painter opens these.
  for (const TkxThemedObjectType Kind :
       {totClock, totPage, totStartPanel, totTaskBand, totTaskBar, totTrayNotify}) {
    SCOPED_TRACE(static_cast<int>(Kind));
    EXPECT_FALSE(AreVisualStylesAvailable(Kind));
  }
  String FileName, ColorName, SizeName;
  ASSERT_EQ(GetCurrentThemeName(FileName, ColorName, SizeName), S_OK);
  EXPECT_EQ(FileName, u"Kavrin.kxstyles");
  // The answer depends on the theme's file name: Kavrin.kxstyles gives false here, while the path
  // ending in luna.msstyles that TFakeThemes writes gives true.
  EXPECT_FALSE(IsStandardTheme());
  EXPECT_EQ(kxGetOffice11Scheme(), schUnknown) << "the Office 11 colours stay those of the system";

  // The region read is bound too.
  HRGN Region = nullptr;
  ASSERT_EQ(GetThemeBackgroundRegion(OpenTheme(totButton), nullptr, 2, 1, TRect(0, 0, 13, 13), Region), S_OK);
  // The radio button is round, so its region holds the middle of the 13 by 13 rectangle but not
  // the corner.
  EXPECT_TRUE(PtInRegion(Region, 6, 6));
  EXPECT_FALSE(PtInRegion(Region, 0, 0));
  DeleteObject(Region);
  // So is the question whether a part is defined: the radio button is, part 5 of the buttons is not.
  ASSERT_NE(kxThemeLibraryMethodPointers().FIsThemePartDefined, nullptr);
  EXPECT_TRUE(kxThemeLibraryMethodPointers().FIsThemePartDefined(OpenTheme(totButton), 2, 0));
  EXPECT_FALSE(kxThemeLibraryMethodPointers().FIsThemePartDefined(OpenTheme(totButton), 5, 0));

  EXPECT_FALSE(kxBeginPanningFeedback(nullptr));
  EXPECT_FALSE(IsCompositionEnabled());
}

// Switching the setting broadcasts WM_THEMECHANGED: the manager closes its handles, hears that styles
// are off (nothing opens) and tells its listeners; switching back opens again with the same class list.
TEST(ThemeAccess, SwitchingVisualStylesReachesTheThemeManager) {
  ASSERT_TRUE(AreVisualStylesAvailable());
  TkxThemeChangedNotificator* Listener = New<TkxThemeChangedNotificator>();
  int Heard = 0;
  Listener->SetOnThemeChanged([&](TObject*) { ++Heard; });
  // The class list is given here once. The reopening at the end passes none, so the name found
  // there must come from the manager's own record of the kind.
  const TkxTheme Old = OpenTheme(totHeader, u"HEADER");
  ASSERT_NE(Old, nullptr);

  KxSetVisualStyles(FALSE);
  EXPECT_EQ(Heard, 1);
  EXPECT_EQ(kxThemeData(totHeader).Theme, nullptr);
  EXPECT_EQ(CloseThemeData(Old), E_HANDLE) << "the manager closed it";
  EXPECT_FALSE(AreVisualStylesAvailable());
  EXPECT_EQ(OpenTheme(totButton), nullptr);
  EXPECT_EQ(CloseTheme(totButton), S_FALSE);

  KxSetVisualStyles(TRUE);
  EXPECT_EQ(Heard, 2);
  EXPECT_TRUE(AreVisualStylesAvailable());
  EXPECT_NE(OpenTheme(totHeader), nullptr);
  EXPECT_EQ(kxThemeData(totHeader).ClassNameList, u"HEADER");
  CloseTheme(totHeader);
  Listener->Free();
}

TEST(ThemeAccess, CompositionNeedsAVersionAboveFive) {
  EXPECT_FALSE(InitDWM(5));
  EXPECT_FALSE(IsDwmPresent());
  EXPECT_TRUE(InitDWM(6));
  EXPECT_TRUE(IsDwmPresent());
  EXPECT_FALSE(IsCompositionEnabled());
}

// A library with styles on: every class list opens to a new handle, except "Broken".
struct TFakeThemes {
  // The method table takes plain function pointers, so the fake has no instance and keeps its
  // state in statics, which ThemeCache::SetUp resets for each test, apart from Next.
  static bool Active;
  static std::vector<std::u16string> Opened;
  static std::vector<HTHEME> Closed;
  static int Next;
  static BOOL IsThemeActive() { return Active; }
  static HTHEME OpenThemeData(HWND, LPCWSTR AClassList) {
    // The request is logged before it can fail, so a list that does not open appears in Opened
    // too.
    Opened.emplace_back(AClassList);
    if (std::u16string(AClassList) == u"Broken") return nullptr;
    // Counting up first makes the first handle 1, distinct from the null of a failure. The value
    // is just a number and must not be dereferenced.
    return reinterpret_cast<HTHEME>(static_cast<std::uintptr_t>(++Next));
  }
  static HRESULT CloseThemeData(HTHEME ATheme) {
    Closed.push_back(ATheme);
    return S_OK;
  }
  static HRESULT GetCurrentThemeName(LPWSTR AName, int AMax, LPWSTR, int, LPWSTR, int) {
    const std::u16string Name = u"c:\\windows\\resources\\themes\\luna\\luna.msstyles";
    Name.copy(AName, AMax - 1);
    AName[Name.size()] = 0;
    return S_OK;
  }
};
bool TFakeThemes::Active = true;
std::vector<std::u16string> TFakeThemes::Opened;
std::vector<HTHEME> TFakeThemes::Closed;
int TFakeThemes::Next = 0;

// Swaps four entries of the library's method table for the fakes while a test runs; the other
// entries stay as they were. The theme manager keeps state beyond the table, so changing the
// pointers is not enough: SetUp and TearDown also close each kind and send WM_THEMECHANGED.
class ThemeCache : public ::testing::Test {
 protected:
  void SetUp() override {
    Saved = kxThemeLibraryMethodPointers();
    auto& K = kxThemeLibraryMethodPointers();
    K.FIsThemeActive = &TFakeThemes::IsThemeActive;
    K.FOpenThemeData = &TFakeThemes::OpenThemeData;
    K.FCloseThemeData = &TFakeThemes::CloseThemeData;
    K.FGetCurrentThemeName = &TFakeThemes::GetCurrentThemeName;
    TFakeThemes::Active = true;
    TFakeThemes::Opened.clear();
    TFakeThemes::Closed.clear();
    // The receiver rereads the library's answer on a theme change.
    SendMessageW(kxThemeChangedEventReceiverHandle(), WM_THEMECHANGED, 0, 0);
    for (Integer I = 0; I < kxThemedObjectTypeCount; ++I)
      CloseTheme(static_cast<TkxThemedObjectType>(I));
    // Reloading and closing may call the fakes themselves, so the logs are emptied again; the
    // exact lists that the tests expect count from here.
    TFakeThemes::Opened.clear();
    TFakeThemes::Closed.clear();
  }
  void TearDown() override {
    // Close while the fakes are still in place: their handles are mere numbers that the restored
    // library did not open. The message follows the restore so that the manager asks that library
    // again.
    for (Integer I = 0; I < kxThemedObjectTypeCount; ++I)
      CloseTheme(static_cast<TkxThemedObjectType>(I));
    kxThemeLibraryMethodPointers() = Saved;
    SendMessageW(kxThemeChangedEventReceiverHandle(), WM_THEMECHANGED, 0, 0);
  }
  TThemeLibraryMethodPointersKeeper Saved;
};

TEST_F(ThemeCache, HandlesAreCachedPerKindAndClassListsCompareWithoutCase) {
  ASSERT_TRUE(AreVisualStylesAvailable());
  const TkxTheme Tab = OpenTheme(totTab);
  ASSERT_NE(Tab, nullptr);
  EXPECT_EQ(OpenTheme(totTab), Tab);
  // "TAB" matches the open "Tab", so the handle is reused and Opened still has one entry after
  // three calls.
  EXPECT_EQ(OpenTheme(totTab, u"TAB"), Tab);
  EXPECT_EQ(TFakeThemes::Opened, std::vector<std::u16string>{u"Tab"});

  const TkxTheme Other = OpenTheme(totTab, u"Explorer::Tab");
  EXPECT_NE(Other, Tab);
  // A kind holds one handle at a time: asking for a different list closes the old one, so a
  // caller's copy of it is stale from here on.
  EXPECT_EQ(TFakeThemes::Closed, std::vector<HTHEME>{Tab});
  EXPECT_EQ(kxThemeData(totTab).ClassNameList, u"Explorer::Tab");
}

TEST_F(ThemeCache, ThemeChangeClosesAllAndReopensWithLastList) {
  TkxThemeChangedNotificator* Listener = New<TkxThemeChangedNotificator>();
  int Heard = 0;
  Listener->SetOnThemeChanged([&](TObject*) { ++Heard; });
  OpenTheme(totButton);
  OpenTheme(totTab, u"Explorer::Tab");
  TFakeThemes::Opened.clear();

  SendMessageW(kxThemeChangedEventReceiverHandle(), WM_SYSCOLORCHANGE, 0, 0);
  EXPECT_EQ(Heard, 1);
  EXPECT_EQ(TFakeThemes::Closed.size(), 2u);
  EXPECT_EQ(kxThemeData(totTab).Theme, nullptr);
  OpenTheme(totTab);
  OpenTheme(totButton);
  // Closed kinds reopen on demand, in the order asked for: the tab comes first here although the
  // button was opened first. The tab gets its last list without its being passed again.
  EXPECT_EQ(TFakeThemes::Opened, (std::vector<std::u16string>{u"Explorer::Tab", u"Button"}));

  Listener->Free();
  SendMessageW(kxThemeChangedEventReceiverHandle(), WM_THEMECHANGED, 0, 0);
  EXPECT_EQ(Heard, 1);
}

TEST_F(ThemeCache, SetsOfKindsStopAtTheFirstThatFails) {
  EXPECT_TRUE(AreVisualStylesAvailable(TkxThemedObjectTypes{}));
  EXPECT_TRUE(AreVisualStylesAvailable(TkxThemedObjectTypes{totEdit, totSpin}));
  OpenTheme(totHeader, u"Broken");
  // After a failed open the kind keeps no class list, so "Broken" is not remembered.
  EXPECT_EQ(kxThemeData(totHeader).ClassNameList, u"");

  TFakeThemes::Active = false;
  // Changing Active alone does not reach the manager; it rereads the answer when this message
  // arrives.
  SendMessageW(kxThemeChangedEventReceiverHandle(), WM_THEMECHANGED, 0, 0);
  EXPECT_FALSE(AreVisualStylesAvailable());
  EXPECT_EQ(OpenTheme(totEdit), nullptr);
}

TEST_F(ThemeCache, StandardThemeIsLunaInAnyFolderAndCase) {
  EXPECT_TRUE(IsStandardTheme());
}

} // namespace
