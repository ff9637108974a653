// The keyboard hook's rules: menu mode from a lone Alt or F10, other keys, keys the navigation wants and
// their eaten releases, a held MDI button, peeked and input-method keys; the mouse ends the wait for menu
// mode.
#include <algorithm>
#include <functional>

#include "BarsTestSupport.h"
#include "platform/window/KxHeadless.h"
#include "ui/bars/kxBarButtonControls.h"
#include "ui/bars/kxBarPopupMenu.h"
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

// A window held on a bar (a hosted control, an edit's window).
class THeldWindow : public TCustomControl {
  KX_CLASS(THeldWindow, TCustomControl)
};

// File (Recent (One, Two), Open) on the main menu and a Run button on a toolbar at the bottom, with File and
// Recent open.
class MouseHookFixture : public HooksFixture {
 protected:
  void SetUp() override {
    HooksFixture::SetUp();
    RestoreItemControlClasses();
    Form->SetBounds(0, 0, 600, 400);
    File = Item<TkxBarSubItem>(u"File", u"&File");
    Recent = Item<TkxBarSubItem>(u"Recent", u"&Recent");
    Recent->ItemLinks()->Add(Item(u"One"));
    Recent->ItemLinks()->Add(Item(u"Two"));
    File->ItemLinks()->Add(Recent);
    File->ItemLinks()->Add(Item(u"Open"));
    TkxBar* B = Bar(u"Menu");
    B->ItemLinks()->Add(File);
    B->SetIsMainMenu(true);
    B->SetVisible(true);
    TkxBar* T = Bar(u"Tools");
    Run = Item(u"Run");
    Run->OnClick = [this](TObject*) { ++Runs; };
    T->ItemLinks()->Add(Run);
    T->SetDockingStyle(dsBottom);
    T->SetVisible(true);
    Application->ProcessMessages();
    MenuBar = B->Control();
    Tools = T->Control();
  }
  void TearDown() override {
    KxHeadlessMouseUp();
    KxHeadlessMouseUp(VK_RBUTTON);
    if (MenuBar) MenuBar->HideAll();
    HooksFixture::TearDown();
  }
  static TkxBarSubMenuControl* MenuOf(TkxBarSubItem* S) {
    auto* M = dynamic_cast<TkxBarSubMenuControl*>(S->ItemLinks()->BarControl());
    return M && M->HandleAllocated() && IsWindowVisible(M->Handle()) ? M : nullptr;
  }
  void OpenMenus() {
    Key(u'F', true, {VK_MENU});
    SetKeys({});
    ASSERT_NE(MenuOf(File), nullptr);
    SendMessageW(MenuOf(File)->Handle(), WM_KEYDOWN, VK_RIGHT, 0);
    ASSERT_NE(MenuOf(Recent), nullptr);
  }
  // The middle of the control of the link at AIndex on a bar window, on the screen.
  static TPoint LinkPoint(TCustomkxBarControl* C, Integer AIndex) {
    const TRect R = dynamic_cast<TkxBarItemControl*>(C->ItemLinks()->Items(AIndex)->Control())->ItemBounds();
    return C->ClientToScreen(TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2));
  }
  TPoint FormPoint() const { return Form->ClientToScreen(TPoint{400, 150}); }

  TkxBarSubItem* File = nullptr;
  TkxBarSubItem* Recent = nullptr;
  TkxBarButton* Run = nullptr;
  Integer Runs = 0;
  TkxBarControl* MenuBar = nullptr;
  TkxBarControl* Tools = nullptr;
};

// A press closes the open menus, unless it lands on them or while their window is disabled (a modal window
// over them) or another window holds the mouse; the press goes on to where it landed (Run is clicked).
TEST_F(MouseHookFixture, APressElsewhereClosesTheOpenMenus) {
  struct Case {
    const char* What;
    std::function<TPoint()> Where;
    std::function<void()> Before;
    bool StayOpen;
    Integer RunsAfterRelease;
  };
  const Case kCases[] = {
      {"on the form", [this] { return FormPoint(); }, {}, false, 0},
      {"on another toolbar's button", [this] { return LinkPoint(Tools, 0); }, {}, false, 1},
      {"on the open sub-menu", [this] { return LinkPoint(MenuOf(Recent), 1); }, {}, true, 0},
      {"on the menu bar's File", [this] { return LinkPoint(MenuBar, 0); }, {}, true, 0},
      {"with the menu's window disabled", [this] { return FormPoint(); },
       [this] { EnableWindow(MenuOf(Recent)->Handle(), false); }, true, 0},
      {"while the form holds the mouse", [this] { return FormPoint(); },
       [this] { SetCapture(Form->Handle()); }, true, 0}};
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.What);
    Runs = 0;
    ASSERT_NO_FATAL_FAILURE(OpenMenus());
    TkxBarSubMenuControl* Open = MenuOf(Recent);
    if (C.Before) C.Before();
    const TPoint P = C.Where();
    KxHeadlessMouseMove(P.X, P.Y);
    KxHeadlessMouseDown();
    KxHeadlessProcessMessages();
    EXPECT_EQ(MenuOf(Recent) != nullptr, C.StayOpen);
    EXPECT_EQ(MenuOf(File) != nullptr, C.StayOpen);
    if (MenuOf(Recent) == Open) EnableWindow(Open->Handle(), true);
    ReleaseCapture();
    KxHeadlessMouseUp();
    KxHeadlessProcessMessages();
    EXPECT_EQ(Runs, C.RunsAfterRelease);
    MenuBar->HideAll();
    Application->ProcessMessages();
  }
}

// A right or middle button let go outside the open menus is swallowed (the window below would open its
// own context menu); on the menus, and the left button anywhere, it passes. The menus stay open.
TEST_F(MouseHookFixture, ARightOrMiddleReleaseOutsideTheMenusIsSwallowed) {
  ASSERT_NO_FATAL_FAILURE(OpenMenus());
  TkxBarSubMenuControl* Open = MenuOf(Recent);
  const TPoint OnTwo = LinkPoint(Open, 1);
  struct Case {
    UINT Msg;
    bool OnMenu;
    LRESULT Expected;
  };
  const Case kCases[] = {{WM_RBUTTONUP, false, 1}, {WM_MBUTTONUP, false, 1}, {WM_NCRBUTTONUP, false, 1},
                         {WM_LBUTTONUP, false, 0}, {WM_RBUTTONUP, true, 0},  {WM_MBUTTONUP, true, 0}};
  for (const Case& C : kCases) {
    SCOPED_TRACE(::testing::Message() << C.Msg << (C.OnMenu ? " on the menu" : " on the form"));
    const TPoint P = C.OnMenu ? OnTwo : FormPoint();
    MOUSEHOOKSTRUCT H{};
    H.pt = {P.X, P.Y};
    H.hwnd = C.OnMenu ? Open->Handle() : Form->Handle();
    LRESULT R = 0;
    kxBarMouseHook(HC_ACTION, C.Msg, reinterpret_cast<LPARAM>(&H), R);
    EXPECT_EQ(R, C.Expected);
    EXPECT_EQ(MenuOf(Recent), Open);
  }
}

// A pop-up menu opened for a control of the form stays open on a press on that control and closes on one
// elsewhere on the form.
TEST_F(MouseHookFixture, APressOnTheControlAMenuWasOpenedForKeepsItOpen) {
  auto* Owner = New<THeldWindow>(Form);
  Owner->SetParent(Form);
  Owner->SetBounds(300, 60, 80, 30);
  auto* Popup = New<TkxBarPopupMenu>(Form);
  Popup->SetBarManager(Manager);
  Popup->ItemLinks()->Add(Item(u"Cut"));
  Application->ProcessMessages();
  for (bool OnOwner : {true, false}) {
    SCOPED_TRACE(OnOwner ? "on the owner" : "on the form");
    const TPoint At = Owner->ClientToScreen(TPoint{10, 35});
    Popup->PopupEx(At.X, At.Y, 0, 0, false, nullptr, false, Owner);
    TkxBarSubMenuControl* Menu = Popup->SubMenuControl();
    ASSERT_NE(Menu, nullptr);
    const TPoint P = OnOwner ? Owner->ClientToScreen(TPoint{40, 15}) : FormPoint();
    KxHeadlessClick(P.X, P.Y);
    KxHeadlessProcessMessages();
    EXPECT_EQ(Popup->SubMenuControl() != nullptr, OnOwner);
    if (TkxBarSubMenuControl* M = Popup->SubMenuControl()) M->HideAll();
    Application->ProcessMessages();
  }
}

// The pointer over a window held on a toolbar counts as over the toolbar there: the button under it is
// selected.
TEST_F(MouseHookFixture, ABarSeesThePointerOverTheWindowsItHolds) {
  MenuBar->HideAll();
  const TRect R = dynamic_cast<TkxBarItemControl*>(Tools->ItemLinks()->Items(0)->Control())->ItemBounds();
  auto* Held = New<THeldWindow>(Form);
  Held->SetParent(Tools);
  Held->SetBounds(R.Left + 2, R.Top + 2, R.Width() - 4, R.Height() - 4);
  Application->ProcessMessages();
  const TPoint Off = FormPoint();
  KxHeadlessMouseMove(Off.X, Off.Y);
  KxHeadlessProcessMessages();
  ASSERT_EQ(Tools->SelectedControl(), nullptr);
  const TPoint P = Held->ClientToScreen(TPoint{3, 3});
  KxHeadlessMouseMove(P.X, P.Y);
  KxHeadlessProcessMessages();
  EXPECT_EQ(Tools->SelectedControl(), Tools->ItemLinks()->Items(0)->Control());
  KxHeadlessMouseMove(Off.X, Off.Y);
  KxHeadlessProcessMessages();
  Held->Free();
}

// The mouse hook asks whether the left button is down on a control before the press reaches the message
// queue's key state: it reads the buttons as they are now, the left one being the primary button, the
// physical right one when the buttons are swapped. Out of the hook the queue's state counts.
TEST_F(MouseHookFixture, InTheHookAControlIsPressedByThePrimaryButtonAsItIsNow) {
  MenuBar->HideAll();
  // MousePressed is the control's own; a member pointer taken through a descendant reaches it.
  struct TAccess : TkxBarItemControl {
    static bool Pressed(const TkxBarItemControl* C) { return (C->*(&TAccess::MousePressed))(); }
  };
  const auto* Control = dynamic_cast<TkxBarItemControl*>(Tools->ItemLinks()->Items(0)->Control());
  ASSERT_NE(Control, nullptr);
  const TPoint P = LinkPoint(Tools, 0);
  KxHeadlessMouseMove(P.X, P.Y);
  KxHeadlessProcessMessages();
  // The form holds the mouse: the presses go to it.
  SetCapture(Form->Handle());
  struct Case {
    const char* What;
    bool Swapped;
    int Button; // the physical one pressed
    bool InHook;
    bool Pressed;
  };
  const Case kCases[] = {{"left, in the hook", false, VK_LBUTTON, true, true},
                         {"left, out of the hook", false, VK_LBUTTON, false, false},
                         {"right, in the hook", false, VK_RBUTTON, true, false},
                         {"right swapped, in the hook", true, VK_RBUTTON, true, true},
                         {"left swapped, in the hook", true, VK_LBUTTON, true, false}};
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.What);
    SwapMouseButton(C.Swapped);
    // Pressed, its message not taken from the queue yet.
    KxHeadlessMouseDown(C.Button);
    kxBarKeyState().InMouseHook = C.InHook;
    EXPECT_EQ(TAccess::Pressed(Control), C.Pressed);
    kxBarKeyState().InMouseHook = false;
    KxHeadlessMouseUp(C.Button);
    KxHeadlessProcessMessages();
    SwapMouseButton(false);
  }
  ReleaseCapture();
}

} // namespace
