// The keyboard hook's rules: menu mode from a lone Alt or F10, other keys, keys the navigation wants and
// their eaten releases, a held MDI button, peeked and input-method keys; the mouse ends the wait for menu
// mode.
#include <algorithm>

#include "BarsTestSupport.h"
#include "platform/window/KxHeadless.h"
#include "ui/bars/kxBarButtonControls.h"
#include "ui/bars/kxBarSubMenu.h"
#include "ui/bars/kxBarToolbar.h"

using namespace barstest;

namespace {

// Records what the hooks ask of keyboard navigation; wants the keys it is told to.
class TRecordingNavigation : public TkxBarNavigationControllerBase {
  KX_CLASS(TRecordingNavigation, TkxBarNavigationControllerBase)
 public:
  std::vector<std::string> Log;
  std::vector<Word> Wanted;
  bool NeedsKey(Word AKey, const TShiftState&) override {
    return std::find(Wanted.begin(), Wanted.end(), AKey) != Wanted.end();
  }
  void HandleKey(Word AKey, const TShiftState&) override { Log.push_back("handle " + std::to_string(AKey)); }
  void SelectDefaultObject(TkxBarManager*) override { Log.push_back("select"); }
  void BeginKeyTipsWaiting(TkxBarManager*) override { Log.push_back("begin"); }
  void EndKeyTipsWaiting(bool AShow) override { Log.push_back(AShow ? "end show" : "end"); }
  void ResetNavigationMode() override { Log.push_back("reset"); }
};

class HooksFixture : public BarsFixture {
 protected:
  void SetUp() override {
    BarsFixture::SetUp();
    Nav = New<TRecordingNavigation>();
    kxBarSetNavigationController(Nav);
    kxBarKeyState() = TkxBarKeyState();
    Form->Show();
    SetFocus(Form->Handle());
  }
  void TearDown() override {
    kxBarSetNavigationController(nullptr);
    FreeAndNil(Nav);
    SetKeys({});
    kxBarKeyState() = TkxBarKeyState();
    BarsFixture::TearDown();
  }
  static void SetKeys(const std::vector<Word>& ADown) {
    BYTE Keys[256] = {};
    for (Word K : ADown)
      Keys[K] = 0x80;
    SetKeyboardState(Keys);
  }
  // One key message through the hook: pressed or released, with the keys held meanwhile.
  LRESULT Key(Word AKey, bool APressed, const std::vector<Word>& AHeld = {}, Integer ACode = HC_ACTION) {
    SetKeys(AHeld);
    LPARAM Data = 1;
    if (!APressed) Data |= (LPARAM(1) << 31) | (LPARAM(1) << 30);
    for (Word K : AHeld)
      if (K == VK_MENU) Data |= LPARAM(1) << 29;
    LRESULT R = 0;
    kxBarKeyboardHook(ACode, AKey, Data, R);
    return R;
  }
  std::string Log() {
    std::string S;
    for (const std::string& L : Nav->Log)
      S += (S.empty() ? "" : ", ") + L;
    Nav->Log.clear();
    return S;
  }
  TRecordingNavigation* Nav = nullptr;
};

TEST_F(HooksFixture, MenuModeRules) {
  ASSERT_EQ(GetBarManagerByHandle(GetFocus()), Manager);
  struct Step {
    Word Key;
    bool Pressed;
    std::vector<Word> Held;
    bool UseF10;
    LRESULT Result;
    bool WaitForMenu;
    const char* Log;
  };
  struct Case {
    const char* Name;
    std::vector<Step> Steps;
  };
  // Worked out from the rules: a lone press of a menu key waits, its release enters menu mode; any other
  // key in between ends the wait and goes to the manager.
  const Case kCases[] = {
      {"lone Alt",
       {{VK_MENU, true, {VK_MENU}, true, 0, true, "begin"},
        {VK_MENU, false, {}, true, 1, false, "select, end show"}}},
      {"Alt with a letter",
       {{VK_MENU, true, {VK_MENU}, true, 0, true, "begin"},
        {u'Q', true, {VK_MENU}, true, 0, false, "end"},
        {u'Q', false, {VK_MENU}, true, 0, false, "end"},
        {VK_MENU, false, {}, true, 0, false, "end"}}},
      {"F10",
       {{VK_F10, true, {}, true, 0, true, "begin"}, {VK_F10, false, {}, true, 1, false, "select, end show"}}},
      {"F10 not for menus",
       {{VK_F10, true, {}, false, 0, false, "end"}, {VK_F10, false, {}, false, 0, false, "end"}}},
      {"Shift+F10",
       {{VK_F10, true, {VK_SHIFT}, true, 0, false, "end"},
        {VK_F10, false, {VK_SHIFT}, true, 0, false, "end"}}},
      {"Ctrl+Alt", {{VK_MENU, true, {VK_MENU, VK_CONTROL}, true, 0, false, "end"}}},
  };
  for (const Case& C : kCases) {
    kxBarKeyState() = TkxBarKeyState();
    Log();
    for (const Step& S : C.Steps) {
      Manager->SetUseF10ForMenu(S.UseF10);
      EXPECT_EQ(Key(S.Key, S.Pressed, S.Held), S.Result) << C.Name << " key " << S.Key;
      EXPECT_EQ(kxBarKeyState().WaitForMenu, S.WaitForMenu) << C.Name << " key " << S.Key;
      EXPECT_EQ(Log(), S.Log) << C.Name << " key " << S.Key;
    }
  }
}

TEST_F(HooksFixture, EatenKeysHeldButtonsPeekedAndInputMethodKeys) {
  Nav->Wanted = {VK_DOWN};
  EXPECT_EQ(Key(VK_DOWN, true), 1);
  EXPECT_EQ(Log(), "handle 40");
  Nav->Wanted.clear();
  // The release of a key a bar took is swallowed too, once.
  EXPECT_EQ(Key(VK_DOWN, false), 1);
  EXPECT_FALSE(kxBarKeyState().EatKey);
  EXPECT_EQ(Key(VK_DOWN, false), 0);
  Log();
  kxBarKeyState().IsMDIButtonPressed = true;
  EXPECT_EQ(Key(u'A', true), 1);
  EXPECT_EQ(Key(VK_MENU, true, {VK_MENU}), 1);
  EXPECT_EQ(Log(), "");
  kxBarKeyState().IsMDIButtonPressed = false;
  EXPECT_EQ(Key(VK_MENU, true, {VK_MENU}, HC_NOREMOVE), 0);
  EXPECT_EQ(Key(229, true, {VK_MENU}), 0);
  EXPECT_EQ(Log(), "");
  EXPECT_FALSE(kxBarKeyState().WaitForMenu);
  // A button pressed while Alt waits ends the wait.
  Key(VK_MENU, true, {VK_MENU});
  ASSERT_TRUE(kxBarKeyState().WaitForMenu);
  Log();
  LRESULT R = 0;
  kxBarMouseHook(HC_ACTION, WM_LBUTTONDOWN, 0, R);
  EXPECT_FALSE(kxBarKeyState().WaitForMenu);
  EXPECT_EQ(Log(), "reset");
  EXPECT_EQ(Key(VK_MENU, false), 0);
}

TEST_F(HooksFixture, ShortCutsAndAcceleratorsOfTheFocusedForm) {
  Integer Saves = 0, Files = 0;
  TkxBarButton* Save = Item(u"Save");
  Save->SetShortCut(u'S' + 16384);
  Save->OnClick = [&](TObject*) { ++Saves; };
  TkxBarButton* File = Item(u"File", u"&File");
  File->OnClick = [&](TObject*) { ++Files; };
  TkxBar* B = Bar(u"Menu");
  B->ItemLinks()->Add(Save);
  B->ItemLinks()->Add(File);
  B->SetIsMainMenu(true);
  B->SetVisible(true);
  EXPECT_EQ(Key(u'S', true, {VK_CONTROL}), 1);
  EXPECT_EQ(Saves, 1);
  EXPECT_EQ(Key(u'F', true, {VK_MENU}), 1);
  EXPECT_EQ(Files, 1);
  EXPECT_EQ(Key(u'X', true, {VK_MENU}), 0);
  // Nothing answers for a form without a manager.
  TForm* Other = New<TForm>(Application);
  Other->Show();
  SetFocus(Other->Handle());
  EXPECT_EQ(Key(u'S', true, {VK_CONTROL}), 0);
  EXPECT_EQ(Saves, 1);
  Other->Free();
}

// Alt with a letter on the main menu: a unique accelerator of a sub item opens its menu with the bar
// pressed and focused and the menu's first item selected; one that two buttons share selects the first on the
// focused bar and clicks none.
TEST_F(HooksFixture, AcceleratorsOfTheMainMenuOpenSubMenusAndSelectSharedOnes) {
  RestoreItemControlClasses();
  Integer Clicks = 0;
  auto* File = Item<TkxBarSubItem>(u"File", u"&File");
  File->ItemLinks()->Add(Item(u"Open", u"&Open"));
  TkxBar* B = Bar(u"Menu");
  B->ItemLinks()->Add(File);
  for (const char16_t* C : {u"&Copy", u"&Cut"})
    B->ItemLinks()->Add(Item(C + 1, C))->Item()->OnClick = [&](TObject*) { ++Clicks; };
  B->SetIsMainMenu(true);
  B->SetVisible(true);
  Application->ProcessMessages();
  TkxBarControl* Menu = B->Control();
  ASSERT_NE(Menu, nullptr);

  EXPECT_EQ(Key(u'F', true, {VK_MENU}), 1);
  auto* Open = dynamic_cast<TkxBarSubMenuControl*>(File->ItemLinks()->BarControl());
  ASSERT_NE(Open, nullptr) << "Alt+F left the File menu closed";
  EXPECT_TRUE(Open->HandleAllocated() && IsWindowVisible(Open->Handle()));
  EXPECT_TRUE(Menu->IsFocused());
  EXPECT_TRUE(Menu->FIsDowned);
  // Opened by the keyboard, with its first item selected: the arrows and Return go on in it.
  ASSERT_NE(Open->SelectedControl(), nullptr);
  EXPECT_EQ(Open->SelectedControl()->Item()->Caption(), u"&Open");
  Menu->HideAll();
  Application->ProcessMessages();

  EXPECT_EQ(Key(u'C', true, {VK_MENU}), 1);
  EXPECT_EQ(Clicks, 0);
  EXPECT_TRUE(Menu->IsFocused());
  ASSERT_NE(Menu->SelectedControl(), nullptr);
  EXPECT_EQ(Menu->SelectedControl()->Item()->Caption(), u"&Copy");
  Menu->HideAll();
}

// An item run from a menu closes every menu of the chain, whether Return or a click ran it: the owner's
// close-up met the menu's own closing under way and left the menu on the screen.
TEST_F(HooksFixture, AnItemRunFromAMenuClosesTheMenus) {
  RestoreItemControlClasses();
  std::vector<std::string> Clicked;
  auto* File = Item<TkxBarSubItem>(u"File", u"&File");
  auto* Recent = Item<TkxBarSubItem>(u"Recent", u"&Recent");
  for (const char16_t* C : {u"One", u"Two"})
    Recent->ItemLinks()->Add(Item(C))->Item()->OnClick = [&](TObject* S) {
      Clicked.push_back(StringToAnsi(static_cast<TkxBarItem*>(S)->Caption()));
    };
  File->ItemLinks()->Add(Recent);
  TkxBar* B = Bar(u"Menu");
  B->ItemLinks()->Add(File);
  B->SetIsMainMenu(true);
  B->SetVisible(true);
  Application->ProcessMessages();
  auto MenuOf = [](TkxBarSubItem* S) {
    auto* M = dynamic_cast<TkxBarSubMenuControl*>(S->ItemLinks()->BarControl());
    return M && M->HandleAllocated() && IsWindowVisible(M->Handle()) ? M : nullptr;
  };
  for (bool ByMouse : {false, true}) {
    SCOPED_TRACE(ByMouse ? "a click" : "Return");
    Key(u'F', true, {VK_MENU});
    SetKeys({});
    ASSERT_NE(MenuOf(File), nullptr);
    // Recent is selected first; Right opens it with One selected, Down goes to Two.
    SendMessageW(MenuOf(File)->Handle(), WM_KEYDOWN, VK_RIGHT, 0);
    TkxBarSubMenuControl* R = MenuOf(Recent);
    ASSERT_NE(R, nullptr);
    SendMessageW(R->Handle(), WM_KEYDOWN, VK_DOWN, 0);
    if (ByMouse) {
      const TRect I = R->SelectedControl()->ItemBounds();
      const TPoint P = R->ClientToScreen(TPoint((I.Left + I.Right) / 2, (I.Top + I.Bottom) / 2));
      KxHeadlessClick(P.X, P.Y);
    } else {
      SendMessageW(R->Handle(), WM_KEYDOWN, VK_RETURN, 0);
    }
    Application->ProcessMessages();
    EXPECT_EQ(Clicked, (std::vector<std::string>{"Two"}));
    EXPECT_EQ(MenuOf(Recent), nullptr);
    EXPECT_EQ(MenuOf(File), nullptr);
    Clicked.clear();
    B->Control()->HideAll();
  }
}

} // namespace
