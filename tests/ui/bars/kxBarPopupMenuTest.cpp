// Popup menus shown at a point and their own message loop, popup menu links as context menus of the
// form's controls (by mouse and keyboard, with their shortcuts), and the built-in menu adapter.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BarsTestSupport.h"
#include "platform/forms/ExtCtrlsPanel.h"
#include "platform/forms/ImgList.h"
#include "platform/forms/StdCtrlsEdit.h"
#include "platform/forms/StdCtrlsLabel.h"
#include "platform/runtime/Finally.h"
#include "platform/window/KxHeadless.h"
#include "ui/bars/kxBarDesignController.h"
#include "ui/bars/kxBarPopupMenu.h"
#include "ui/bars/kxBarStrs.h"
#include "ui/bars/kxBarSubMenu.h"
#include "ui/foundation/gxControlsWindowProc.h"

namespace {

using barstest::BarsFixture;

void Pump() {
  MSG M;
  while (PeekMessageW(&M, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&M);
    DispatchMessageW(&M);
  }
}

// The window layer's own loops call this while they wait: each call runs the next step of a script.
class IdleScript {
 public:
  explicit IdleScript(std::vector<std::function<void()>> ASteps) : FSteps(std::move(ASteps)) {
    KxHeadlessSetIdleHandler([this] {
      if (FNext < FSteps.size()) FSteps[FNext++]();
    });
  }
  ~IdleScript() { KxHeadlessSetIdleHandler(nullptr); }
  std::size_t Ran() const { return FNext; }

 private:
  std::vector<std::function<void()>> FSteps;
  std::size_t FNext = 0;
};

// A button that drops down the links it is given, as a drop-down button drops its menu.
class TMenuButton : public TkxBarButton {
  KX_CLASS(TMenuButton, TkxBarButton)
 public:
  TkxBarItemLinks* GetItemLinks() override { return Menu; }
  TkxBarItemLinks* Menu = nullptr;
};

class PopupMenus : public BarsFixture {
 protected:
  void SetUp() override {
    BarsFixture::SetUp();
    RestoreItemControlClasses();
    Form->SetBounds(100, 100, 400, 300);
    Form->Show();
    // The keys go to the focused window, through the bar unit's keyboard hook.
    ::SetFocus(Form->Handle());
    Menu = New<TkxBarPopupMenu>(Form);
    Menu->ItemLinks()->Add(Item(u"Cut"));
    Menu->ItemLinks()->Add(Item(u"Copy"));
    Menu->OnPopup = [this](TObject*) { Log.push_back("popup"); };
    Menu->OnShow = [this](TObject*) { Log.push_back("show"); };
    Menu->OnCloseUp = [this](TObject*) { Log.push_back("closeup"); };
  }
  void TearDown() override {
    KxHeadlessSetIdleHandler(nullptr);
    if (ActiveBarControl()) kxBarSetActiveBarControl(nullptr);
    BarsFixture::TearDown();
  }
  // Opens the menu and returns at once.
  void Open(Integer X, Integer Y) { Menu->PopupEx(X, Y, 0, 0, false, nullptr, false, nullptr); }
  // Records the messages of the form's window that the tests post.
  void RecordFormMessages() {
    Hook = gxWindowProcController()->Add(Form, [this](TMessage& M) {
      if (M.Msg == WM_COMMAND) Log.push_back("command");
      if (M.Msg == WM_APP + 1) Log.push_back("late");
      Hook->DefaultProc(M);
    });
  }
  void TearDownHook() {
    if (Hook) gxWindowProcController()->Remove(Hook);
  }

  TkxBarPopupMenu* Menu = nullptr;
  TgxWindowProcLinkedObject* Hook = nullptr;
  std::vector<std::string> Log;
};

TEST_F(PopupMenus, WithoutAManagerNoneIsMadeAndAMenuMayNotHoldItself) {
  // Every manager of the process leaves the list for a moment.
  const std::vector<TkxBarManager*> Managers = kxBarManagerList();
  for (TkxBarManager* M : Managers)
    UnregisterkxBarManager(M);
  {
    auto Back = Finally([&] {
      for (TkxBarManager* M : Managers)
        RegisterkxBarManager(M);
    });
    try {
      New<TkxBarPopupMenu>(Form);
      ADD_FAILURE() << "made without a manager";
    } catch (EkxException& E) {
      EXPECT_EQ(E.Message(), String(u"There are no TkxBarManagers available"));
    }
  }
  EXPECT_EQ(Menu->BarManager(), Manager);
  EXPECT_EQ(Manager->PopupMenuCount(), 1);

  // A button dropping this very menu cannot go into it; one dropping another menu can.
  auto* Self = Item<TMenuButton>(u"Self");
  Self->Menu = Menu->ItemLinks();
  String Error;
  EXPECT_FALSE(Menu->CanContainItem(Self, Error));
  EXPECT_EQ(Error, String(u"You cannot create recursive menus"));
  auto* Other = New<TkxBarPopupMenu>(Form);
  Self->Menu = Other->ItemLinks();
  EXPECT_TRUE(Menu->CanContainItem(Self, Error));
  EXPECT_THROW(Other->ItemLinks()->Add(Self), EkxException);
}

// The menu opens once: a second Popup while it is open changes nothing; Escape closes it and the events
// come in order, the reason last.
TEST_F(PopupMenus, ASecondPopupWhileOpenIsIgnored) {
  std::vector<TkxBarCloseUpReason> Reasons;
  Menu->OnCloseUpEx = [&](TObject*, TkxBarCloseUpReason R) { Reasons.push_back(R); };
  Open(300, 250);
  TkxBarSubMenuControl* Window = Menu->SubMenuControl();
  ASSERT_NE(Window, nullptr);
  EXPECT_TRUE(Menu->Visible());
  EXPECT_TRUE(IsWindowVisible(Window->Handle()));
  EXPECT_EQ(Window->Left(), 300);
  EXPECT_EQ(Window->Top(), 250);
  Menu->Popup(10, 10);
  EXPECT_EQ(Menu->SubMenuControl(), Window);
  EXPECT_EQ(Window->Left(), 300);
  EXPECT_EQ(Log, (std::vector<std::string>{"popup", "show"}));

  KxHeadlessKey(VK_ESCAPE);
  Pump();
  EXPECT_FALSE(Menu->Visible());
  EXPECT_EQ(Menu->SubMenuControl(), nullptr);
  EXPECT_EQ(Log, (std::vector<std::string>{"popup", "show", "closeup"}));
  ASSERT_EQ(Reasons.size(), 1u);
}

// The menu window of a popup menu takes the popup menu's edit font and paints its items over the popup
// menu's background bitmap.
TEST_F(PopupMenus, TheMenuWindowTakesThePopupMenusEditFontAndBackgroundBitmap) {
  TFont* Large = New<TFont>();
  auto FreeLarge = Finally([&] { Large->Free(); });
  Large->Assign(Manager->Font());
  Large->SetSize(Manager->Font()->Size() * 2);
  Menu->SetFont(Large);
  ASSERT_TRUE(Menu->UseOwnFont());
  const COLORREF Paper = RGB(200, 10, 10);
  TBitmap* Picture = New<TBitmap>();
  auto FreePicture = Finally([&] { Picture->Free(); });
  Picture->SetWidth(8);
  Picture->SetHeight(8);
  RECT R{0, 0, 8, 8};
  HBRUSH B = CreateSolidBrush(Paper);
  FillRect(Picture->Canvas()->Handle(), &R, B);
  DeleteObject(B);
  Menu->SetBackgroundBitmap(Picture);
  Open(200, 150);
  Pump();
  TkxBarSubMenuControl* Window = Menu->SubMenuControl();
  ASSERT_NE(Window, nullptr);
  EXPECT_EQ(Window->GetEditFont(), Menu->EditFont());
  EXPECT_NE(Window->GetEditFont()->Height(), Manager->EditFont()->Height());
  EXPECT_EQ(Window->BackgroundBitmap(), Menu->BackgroundBitmap());
  // The end of the first item's row, past its text, shows the bitmap.
  auto* First = dynamic_cast<TkxBarItemControl*>(Menu->ItemLinks()->Items(0)->Control());
  ASSERT_NE(First, nullptr);
  const TRect O = Window->GetClientOffset();
  EXPECT_EQ(KxHeadlessWindowPixel(Window->Handle(), O.Left + First->FBounds.Right - 3,
                                  O.Top + (First->FBounds.Top + First->FBounds.Bottom) / 2),
            Paper);
  KxHeadlessKey(VK_ESCAPE);
  Pump();
  EXPECT_EQ(Menu->SubMenuControl(), nullptr);
}

// Popup waits in its own loop while the menu is open: a command posted meanwhile is dropped; a message
// that comes after the menu closed (here posted as it closes, while the keyboard hook handles Escape)
// goes back to the queue and is handled once Popup returned.
TEST_F(PopupMenus, TheOwnLoopDropsCommandsAndKeepsAMessageThatCameAfterClosing) {
  RecordFormMessages();
  auto Unhook = Finally([this] { TearDownHook(); });
  Menu->OnPopup = nullptr;
  Menu->OnShow = [this](TObject*) { PostMessageW(Form->Handle(), WM_COMMAND, 0, 0); };
  Menu->OnCloseUp = [this](TObject*) { PostMessageW(Form->Handle(), WM_APP + 1, 0, 0); };
  IdleScript Script({[] { KxHeadlessKey(VK_ESCAPE); }});
  Menu->Popup(300, 250);
  EXPECT_FALSE(Menu->Visible());
  EXPECT_EQ(Script.Ran(), 1u);
  EXPECT_TRUE(Log.empty()); // the command dropped, the late message not yet handled
  Pump();
  EXPECT_EQ(Log, (std::vector<std::string>{"late"}));
}

// WM_QUIT ends the loop and is put back with its exit code, the menu left open.
TEST_F(PopupMenus, TheOwnLoopPutsQuitBack) {
  IdleScript Script({[] { PostQuitMessage(7); }});
  Menu->Popup(300, 250);
  EXPECT_TRUE(Menu->Visible());
  MSG M{};
  ASSERT_TRUE(PeekMessageW(&M, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(M.wParam, 7u);
  Menu->SubMenuControl()->Hide();
  EXPECT_FALSE(Menu->Visible());
}

// A failure while showing closes the menu window and passes on; the alignment of InternalPopup and the
// settings of the one showing are back.
TEST_F(PopupMenus, AFailedShowingClosesTheWindowAndPutsTheAlignmentBack) {
  Menu->SetPopupAlignment(paCenter);
  Menu->OnPopup = [](TObject*) { throw EkxException(u"no room"); };
  const TRect Owner{50, 60, 150, 80};
  EXPECT_THROW(Menu->InternalPopup(50, 80, paRight, Owner), EkxException);
  EXPECT_EQ(Menu->PopupAlignment(), paCenter);
  EXPECT_EQ(Menu->SubMenuControl(), nullptr);
  EXPECT_FALSE(Menu->Visible());

  // The next showing has the defaults again: no owner height, its own loop.
  Menu->OnPopup = nullptr;
  IdleScript Script({[] { KxHeadlessKey(VK_ESCAPE); }});
  Menu->OnShow = [this](TObject*) {
    EXPECT_EQ(Menu->SubMenuControl()->FOwnerHeight, 0);
    EXPECT_EQ(Menu->SubMenuControl()->FPopupAlignment, paCenter);
  };
  Menu->Popup(300, 250);
  EXPECT_FALSE(Menu->Visible());
}

// ---------------------------------------------------------------------------------------------------
// Popup menu links

class PopupMenuLinks : public PopupMenus {
 protected:
  void SetUp() override {
    PopupMenus::SetUp();
    Panel = New<TPanel>(Form);
    Panel->SetParent(Form);
    Panel->SetBounds(10, 10, 200, 150);
    Label = New<TLabel>(Form);
    Label->SetParent(Panel);
    Label->SetBounds(100, 100, 60, 20);
    Label->SetCaption(u"label");
    Edit = New<TEdit>(Form);
    Edit->SetParent(Panel);
    Edit->SetBounds(10, 10, 80, 20);
    Panel->OnContextPopup = [this](TObject*, TPoint, bool&) { Log.push_back("earlier handler"); };
    Link = Manager->PopupMenuLinks()->Add();
    Link->SetControl(Panel);
    Link->SetPopupMenu(Menu);
    Link->OnAction = [this](TkxBarPopupMenuLink*, Integer& X, Integer& Y, bool ByMouse, bool& Allow) {
      Log.push_back("action " + std::to_string(X) + "," + std::to_string(Y) + (ByMouse ? " mouse" : " keys"));
      Allow = AllowPopup;
    };
    Pump();
  }
  TPoint PanelScreen(Integer X, Integer Y) { return Panel->ClientToScreen(TPoint{X, Y}); }

  TPanel* Panel = nullptr;
  TLabel* Label = nullptr;
  TEdit* Edit = nullptr;
  TkxBarPopupMenuLink* Link = nullptr;
  bool AllowPopup = false;
};

// A right click on the control opens the menu at the click through the link, after the handler the
// control had, which is back afterwards; the keys give the point -1, -1, not by mouse.
TEST_F(PopupMenuLinks, MouseAndKeysReachTheActionAfterTheControlsOwnHandler) {
  AllowPopup = true;
  TPoint MenuAt{};
  IdleScript Script({[&] {
    MenuAt = TPoint{Menu->SubMenuControl()->Left(), Menu->SubMenuControl()->Top()};
    KxHeadlessKey(VK_ESCAPE);
  }});
  const TPoint P = PanelScreen(30, 40);
  KxHeadlessClick(P.X, P.Y, VK_RBUTTON);
  Pump();
  EXPECT_EQ(Log,
            (std::vector<std::string>{"earlier handler", "action 30,40 mouse", "popup", "show", "closeup"}));
  EXPECT_EQ(MenuAt.X, P.X);
  EXPECT_EQ(MenuAt.Y, P.Y);

  // The control's own handler is in place again.
  Log.clear();
  bool Handled = false;
  ASSERT_TRUE(static_cast<bool>(Panel->OnContextPopup));
  Panel->OnContextPopup(Panel, TPoint{0, 0}, Handled);
  EXPECT_EQ(Log, (std::vector<std::string>{"earlier handler"}));

  // The keys, on the focused control.
  AllowPopup = false;
  const struct { int Key, Modifier; } kKeys[] = {{VK_F10, VK_SHIFT}, {VK_APPS, 0}};
  for (const auto& K : kKeys) {
    Log.clear();
    ::SetFocus(Panel->Handle());
    KxHeadlessKey(K.Key, K.Modifier);
    Pump();
    // Each key first goes through the manager's shortcuts, which ask the link too (-1, -1, by keys);
    // the context menu comes last.
    ASSERT_GE(Log.size(), 2u) << K.Key;
    EXPECT_EQ(std::vector<std::string>(Log.end() - 2, Log.end()),
              (std::vector<std::string>{"earlier handler", "action -1,-1 keys"}))
        << K.Key;
    EXPECT_EQ(std::count(Log.begin(), Log.end(), "earlier handler"), 1) << K.Key;
  }
}

// Asked for by the keys, the menu opens at the point the action leaves, taken in the control's client
// coordinates like a click's: left at -1, -1 it opens just off the control's top-left corner, moved by the
// action (to a caret, say) it opens there.
TEST_F(PopupMenuLinks, AMenuAskedForByTheKeysOpensAtThePointTheActionLeaves) {
  AllowPopup = true;
  const struct {
    int Key, Modifier;
    TPoint MovedTo; // by the action; -1, -1 leaves the point alone
  } kCases[] = {{VK_F10, VK_SHIFT, {-1, -1}}, {VK_APPS, 0, {-1, -1}}, {VK_APPS, 0, {40, 25}}};
  for (const auto& K : kCases) {
    SCOPED_TRACE(std::to_string(K.Key) + " to " + std::to_string(K.MovedTo.X));
    Link->OnAction = [&](TkxBarPopupMenuLink*, Integer& X, Integer& Y, bool ByMouse, bool& Allow) {
      // The manager's shortcuts ask first, with the same point; only the context menu's request counts.
      if (ByMouse || X != -1 || Y != -1) ADD_FAILURE() << X << "," << Y;
      X = K.MovedTo.X;
      Y = K.MovedTo.Y;
      Allow = true;
    };
    TPoint MenuAt{-100, -100};
    IdleScript Script({[&] {
      MenuAt = TPoint{Menu->SubMenuControl()->Left(), Menu->SubMenuControl()->Top()};
      KxHeadlessKey(VK_ESCAPE);
    }});
    ::SetFocus(Panel->Handle());
    KxHeadlessKey(K.Key, K.Modifier);
    Pump();
    EXPECT_EQ(MenuAt, PanelScreen(K.MovedTo.X, K.MovedTo.Y));
    EXPECT_FALSE(Menu->Visible());
  }
}

// Without ProcessChildren a right click on a child control of the linked control and a shortcut typed
// in a child are not the link's; with it they are.
TEST_F(PopupMenuLinks, ProcessChildrenOffLeavesTheChildrenAlone) {
  auto* Paste = Item(u"Paste");
  Paste->SetShortCut(ShortCut('K', TShiftState{ssCtrl}));
  Menu->ItemLinks()->Add(Paste);
  Menu->ItemLinks()->RefreshVisibilityLists();
  const TShortCut CtrlK = ShortCut('K', TShiftState{ssCtrl});
  for (bool Children : {false, true}) {
    Link->SetProcessChildren(Children);
    Log.clear();
    const TPoint P = Label->ClientToScreen(TPoint{5, 5});
    KxHeadlessClick(P.X, P.Y, VK_RBUTTON);
    Pump();
    std::vector<std::string> Expected{"earlier handler"};
    if (Children) Expected.push_back("action 105,105 mouse");
    EXPECT_EQ(Log, Expected) << Children;

    Log.clear();
    AllowPopup = true;
    EXPECT_EQ(Manager->PopupMenuLinks()->IsShortCut(Edit, CtrlK), Children);
    EXPECT_EQ(Log, Children ? std::vector<std::string>{"action -1,-1 keys"} : std::vector<std::string>{});
    AllowPopup = false;
    EXPECT_FALSE(Manager->PopupMenuLinks()->IsShortCut(Edit, CtrlK)); // the action refuses
  }
  // The linked control itself always is.
  Link->SetProcessChildren(false);
  AllowPopup = true;
  EXPECT_TRUE(Manager->PopupMenuLinks()->IsShortCut(Panel, CtrlK));
}

// A shortcut typed in a control whose nearest manager is a panel's goes through that manager's links,
// then through the links of the manager above it (the form's), whose link on the control takes it: the
// link is asked (-1, -1, by keys) and the item of its menu clicked once.
TEST_F(PopupMenuLinks, AShortcutReachesTheLinksOfTheParentManager) {
  auto* Inner = New<TkxBarManager>(Panel);
  auto FreeInner = Finally([Inner] { Inner->Free(); });
  ASSERT_EQ(Inner->ParentBarManager(), Manager);
  EXPECT_EQ(Manager->ParentBarManager(), nullptr);
  auto* Paste = Item(u"Paste");
  Paste->SetShortCut(ShortCut('K', TShiftState{ssCtrl}));
  Integer Clicks = 0;
  Paste->OnClick = [&](TObject*) { ++Clicks; };
  // The form's manager does not look at its own popup menus before the panel's manager asked the links.
  auto* Other = New<TkxBarPopupMenu>(Form);
  Other->ItemLinks()->Add(Paste);
  Other->ItemLinks()->RefreshVisibilityLists();
  Manager->RemovePopupMenu(Other);
  Link->SetControl(Edit);
  Link->SetPopupMenu(Other);
  AllowPopup = true;
  Edit->SetFocus();
  Pump();
  Log.clear();
  KxHeadlessKeyDown(VK_CONTROL);
  KxHeadlessKey('K');
  KxHeadlessKeyUp(VK_CONTROL);
  Pump();
  EXPECT_EQ(Clicks, 1);
  ASSERT_FALSE(Log.empty());
  EXPECT_EQ(Log.back(), "action -1,-1 keys");

  // Refused by the link's action, the shortcut goes nowhere.
  AllowPopup = false;
  KxHeadlessKeyDown(VK_CONTROL);
  KxHeadlessKey('K');
  KxHeadlessKeyUp(VK_CONTROL);
  Pump();
  EXPECT_EQ(Clicks, 1);
}

// A control of another form is no control of the link; a freed control or menu is forgotten.
TEST_F(PopupMenuLinks, AControlOutsideTheFormIsIgnored) {
  TForm* Other = New<TForm>(Application);
  auto Free = Finally([Other] { FreeObject(Other); });
  auto* Far = New<TPanel>(Other);
  Far->SetParent(Other);
  Link->SetControl(Far);
  EXPECT_EQ(Link->Control(), nullptr);
  Link->SetControl(Panel);
  EXPECT_EQ(Link->Control(), Panel);
  FreeObject(Panel);
  Panel = nullptr;
  EXPECT_EQ(Link->Control(), nullptr);
  FreeObject(Menu);
  Menu = nullptr;
  EXPECT_EQ(Link->PopupMenu(), nullptr);
  EXPECT_EQ(Manager->PopupMenuCount(), 0);
}

// ---------------------------------------------------------------------------------------------------
// The built-in menu adapter

class BuiltInMenus : public PopupMenus {
 protected:
  // The hidden manager goes with the test: the other tests count the managers of the process.
  void TearDown() override {
    PopupMenus::TearDown();
    kxBarFreeBuiltInMenuHelper();
  }
  TkxCustomBuiltInPopupMenuAdapter* NewAdapter() {
    TClass C = TkxBuiltInPopupMenuAdapterManager::GetActualAdapterClass();
    auto* A = NewOf<TkxCustomBuiltInPopupMenuAdapter>(C, static_cast<TComponent*>(Form));
    return A;
  }
};

TEST_F(BuiltInMenus, SeparatorsBeginGroupsAndShortcutsAreLeftOut) {
  EXPECT_EQ(TkxBuiltInPopupMenuAdapterManager::GetActualAdapterClass(),
            TkxBarBuiltInPopupMenuAdapter::StaticClass());
  TkxCustomBuiltInPopupMenuAdapter* A = NewAdapter();
  A->Clear();
  EXPECT_EQ(A->GetCount(), 0);
  auto* One = dynamic_cast<TkxBarButton*>(A->Add(u"One", nullptr, 1));
  A->AddSeparator();
  A->Add(u"Two", nullptr, 2);
  A->AddSeparator();
  A->AddSeparator();
  auto* Three =
      dynamic_cast<TkxBarItem*>(A->Add(u"Three", nullptr, 3, -1, false, ShortCut('T', TShiftState{ssCtrl})));
  auto* More = dynamic_cast<TkxBarSubItem*>(A->AddSubMenu(u"More", nullptr));
  A->Add(u"Inner", nullptr, 5, -1, true, 0, More);
  ASSERT_NE(One, nullptr);
  ASSERT_NE(Three, nullptr);
  ASSERT_NE(More, nullptr);
  auto* Menu = dynamic_cast<TkxBarPopupMenu*>(A->GetPopupMenu());
  ASSERT_NE(Menu, nullptr);
  ASSERT_EQ(A->GetCount(), 4);
  const bool kGroups[] = {false, true, true, false};
  for (Integer I = 0; I < 4; ++I)
    EXPECT_EQ(Menu->ItemLinks()->Items(I)->BeginGroup(), kGroups[I]) << I;
  EXPECT_EQ(A->GetItem(1)->Tag(), 2);
  EXPECT_EQ(Three->ShortCut(), 0);
  EXPECT_FALSE(Three->Enabled());
  EXPECT_EQ(More->ItemLinks()->Count(), 1);
  // The hidden manager lists none of them: the adapter's helper alone owns them.
  EXPECT_EQ(Menu->BarManager()->ItemList()->IndexOf(One), -1);

  A->SetChecked(One, true);
  EXPECT_EQ(One->ButtonStyle(), bsChecked);
  EXPECT_TRUE(One->Down());
  A->Remove(One);
  EXPECT_EQ(A->GetCount(), 3);
  EXPECT_EQ(One->Caption(), String(u"One")); // kept until Clear
  A->Clear();
  EXPECT_EQ(A->GetCount(), 0);
  EXPECT_EQ(A->GetPopupMenu(), nullptr);
}

// Every customization pop-up first frees the design controller's items of the one before. The adapter's
// items are its helper's alone: they outlive that clearing (owned by both lists they were freed twice)
// and the menu still opens with them, sub menu and all; the helper's Clear frees them once.
TEST_F(BuiltInMenus, ItemsOutliveTheCustomizationPopupsClearing) {
  TkxCustomBuiltInPopupMenuAdapter* A = NewAdapter();
  A->Clear();
  A->Add(u"One", nullptr, 1);
  A->AddSeparator();
  auto* More = dynamic_cast<TkxBarSubItem*>(A->AddSubMenu(u"More", nullptr));
  ASSERT_NE(More, nullptr);
  A->Add(u"Inner", nullptr, 3, -1, true, 0, More);
  TkxBarDesignController* Design = BarDesignController();
  ASSERT_NE(Design, nullptr);
  ASSERT_EQ(Design->InternalItemCount(), 0);
  // A pop-up's own item: out of its manager's list, the controller's until cleared.
  auto* PopupLinks = New<TkxBarItemLinks>(Manager, nullptr);
  auto FreeLinks = Finally([&] { PopupLinks->Free(); });
  TkxBarItemLink* Reset =
      Design->AddInternalItem(PopupLinks, TkxBarButton::StaticClass(), true, 7, nullptr, u"Reset");
  EXPECT_EQ(Reset->Item()->Caption(), String(u"Reset"));
  EXPECT_EQ(Reset->Item()->Tag(), 7);
  EXPECT_EQ(Manager->ItemList()->IndexOf(Reset->Item()), -1);
  EXPECT_EQ(Design->InternalItemCount(), 1);
  for (Integer Popup = 0; Popup < 2; ++Popup)
    Design->ClearInternalItems();
  EXPECT_EQ(Design->InternalItemCount(), 0);
  EXPECT_EQ(PopupLinks->Count(), 0);
  ASSERT_EQ(A->GetCount(), 2);
  EXPECT_EQ(A->GetItem(0)->Tag(), 1);
  EXPECT_EQ(More->ItemLinks()->Count(), 1);
  String Shown;
  IdleScript Script({[&] {
    auto* Open = dynamic_cast<TkxBarPopupMenu*>(A->GetPopupMenu());
    ASSERT_NE(Open, nullptr);
    ASSERT_NE(Open->SubMenuControl(), nullptr);
    for (Integer I = 0; I < Open->ItemLinks()->Count(); ++I) {
      auto* C = dynamic_cast<TkxBarItemControl*>(Open->ItemLinks()->Items(I)->Control());
      if (C && !C->FBounds.IsEmpty()) Shown += Open->ItemLinks()->Items(I)->Item()->Caption() + u";";
    }
    KxHeadlessKey(VK_ESCAPE);
  }});
  EXPECT_TRUE(A->Popup(TPoint{300, 250}));
  EXPECT_EQ(Script.Ran(), 1u);
  EXPECT_EQ(Shown, String(u"One;More;"));
  Pump();
  A->Clear();
  EXPECT_EQ(A->GetCount(), 0);
}

// All adapters build into one shared menu: another adapter's Clear while the menu is open leaves the
// open menu and its items alone (they would be freed under the first user); once closed it clears.
TEST_F(BuiltInMenus, AnotherAdaptersClearWhileTheMenuIsOpenFreesNothing) {
  TkxCustomBuiltInPopupMenuAdapter* First = NewAdapter();
  TkxCustomBuiltInPopupMenuAdapter* Second = NewAdapter();
  First->Clear();
  First->Add(u"Go", nullptr);
  First->Add(u"Stay", nullptr);
  IdleScript Script({[&] {
    Second->Clear();
    EXPECT_EQ(First->GetCount(), 2);
    auto* Open = dynamic_cast<TkxBarPopupMenu*>(First->GetPopupMenu());
    ASSERT_NE(Open, nullptr);
    EXPECT_TRUE(Open->Visible());
    EXPECT_EQ(Open->ItemLinks()->Items(0)->Item()->Caption(), String(u"Go"));
    KxHeadlessKey(VK_ESCAPE);
  }});
  EXPECT_TRUE(First->Popup(TPoint{300, 250}));
  EXPECT_EQ(Script.Ran(), 1u);
  Pump();
  EXPECT_EQ(First->GetCount(), 2);
  Second->Clear();
  EXPECT_EQ(First->GetCount(), 0);
}

// The adapter's images are the hidden manager's: an item's image index takes its image from them and
// the menu draws it; a freed list is dropped.
TEST_F(BuiltInMenus, ItemsTakeTheirImagesFromTheAdaptersList) {
  auto* List = New<TImageList>(static_cast<TComponent*>(nullptr));
  List->SetWidth(12);
  List->SetHeight(10);
  TBitmap* Picture = New<TBitmap>();
  auto FreePicture = Finally([&] { Picture->Free(); });
  Picture->SetWidth(12);
  Picture->SetHeight(10);
  RECT All{0, 0, 12, 10}, Inner{3, 2, 9, 8};
  HBRUSH Back = CreateSolidBrush(RGB(255, 0, 255)), Fore = CreateSolidBrush(RGB(200, 0, 0));
  FillRect(Picture->Canvas()->Handle(), &All, Back);
  FillRect(Picture->Canvas()->Handle(), &Inner, Fore);
  DeleteObject(Back);
  DeleteObject(Fore);
  List->AddMasked(Picture, static_cast<TColor>(RGB(255, 0, 255)));
  TkxCustomBuiltInPopupMenuAdapter* A = NewAdapter();
  A->Clear();
  A->SetImages(List);
  A->Add(u"Pictured", nullptr, 0, 0);
  A->Add(u"Plain", nullptr, 0, -1);
  bool Icons[2] = {false, true};
  TSize Size{};
  // Unselected items draw their images toned down: red still stands out from the greys.
  auto IsInk = [](COLORREF P) {
    return GetRValue(P) > GetGValue(P) + 60 && GetRValue(P) > GetBValue(P) + 60;
  };
  Integer Inked[2] = {0, 0};
  IdleScript Script({[&] {
    auto* Open = dynamic_cast<TkxBarPopupMenu*>(A->GetPopupMenu());
    ASSERT_NE(Open, nullptr);
    TkxBarSubMenuControl* Window = Open->SubMenuControl();
    ASSERT_NE(Window, nullptr);
    Window->Update();
    const TRect O = Window->GetClientOffset();
    for (Integer I = 0; I < 2; ++I) {
      auto* C = dynamic_cast<TkxBarItemControl*>(Open->ItemLinks()->Items(I)->Control());
      ASSERT_NE(C, nullptr);
      Icons[I] = C->IconAssigned(cvsSmall);
      if (I == 0) Size = C->GetGlyphSize(cvsSmall);
      for (Integer Y = C->FBounds.Top; Y < C->FBounds.Bottom; ++Y)
        for (Integer X = C->FBounds.Left; X < C->FBounds.Right; ++X)
          Inked[I] += IsInk(KxHeadlessWindowPixel(Window->Handle(), O.Left + X, O.Top + Y));
    }
    KxHeadlessKey(VK_ESCAPE);
  }});
  EXPECT_TRUE(A->Popup(TPoint{300, 250}));
  EXPECT_EQ(Script.Ran(), 1u);
  EXPECT_TRUE(Icons[0]);
  EXPECT_FALSE(Icons[1]);
  EXPECT_EQ(Size.cx, 12);
  EXPECT_EQ(Size.cy, 10);
  EXPECT_EQ(Inked[0], 6 * 6);
  EXPECT_EQ(Inked[1], 0);
  TkxBarManager* Hidden = kxBarBuiltInMenuHelper()->BarManager();
  EXPECT_EQ(Hidden->Images(), List);
  List->Free();
  EXPECT_EQ(Hidden->Images(), nullptr);
  A->Clear();
}
} // namespace
