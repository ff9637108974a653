// The owner's messages a manager follows: a message box coming up closes the manager's open menu, F1
// asks for the help of the open bar's selected item or of the bar; the floating bars follow the
// activation of the form, of the application and of documents, and come back into a new work area.
#include <string>
#include <vector>

#include "BarsMDITestSupport.h"
#include "BarsTestSupport.h"
#include "platform/forms/StdCtrls.h"
#include "platform/runtime/Finally.h"
#include "platform/window/KxHeadless.h"
#include "platform/window/StdWindowClasses.h"
#include "ui/bars/kxBarToolbar.h"

using namespace barstest;

namespace {

// An open bar window as the unit sees it: its selected item and the bar have the help contexts it is
// given; closing it is recorded and makes it inactive.
class TRecordingBarControl : public IkxBarActiveControl {
 public:
  TkxBarManager* Manager = nullptr;
  bool HidesOnClick = true;
  Integer ItemContext = 0, BarContext = 0;
  TRect ItemBounds{100, 200, 180, 220};
  std::vector<std::string> Log;

  TkxBarManager* BarManager() override { return Manager; }
  bool HideOnClick() override { return HidesOnClick; }
  void HideAll() override {
    Log.push_back("hide all");
    if (ActiveBarControl() == this) kxBarSetActiveBarControl(nullptr);
  }
  Integer ItemHelpContext(TRect& AItemBounds) override {
    AItemBounds = ItemBounds;
    return ItemContext;
  }
  Integer BarHelpContext() override { return BarContext; }
};

class OwnerMessagesFixture : public BarsFixture {
 protected:
  void SetUp() override {
    BarsFixture::SetUp();
    Other = New<TForm>(Application);
    OtherManager = New<TkxBarManager>(Other);
    Edit = New<TEdit>(Form);
    Edit->SetParent(Form);
    Form->Show();
    Application->OnHelp = [this](Word ACommand, NativeInt AData, bool& ACallHelp) {
      Help.push_back(std::to_string(ACommand) + " " + std::to_string(AData));
      ACallHelp = false;
      return true;
    };
  }
  void TearDown() override {
    kxBarSetActiveBarControl(nullptr);
    Application->OnHelp = nullptr;
    FreeObject(Other);
    BarsFixture::TearDown();
  }

  TForm* Other = nullptr;
  TkxBarManager* OtherManager = nullptr;
  TEdit* Edit = nullptr;
  std::vector<std::string> Help;
};

TEST_F(OwnerMessagesFixture, AMessageBoxClosesTheManagersMenuThatAClickWouldClose) {
  struct Case {
    const char* Name;
    bool OwnManager;
    bool HidesOnClick;
    std::vector<std::string> Want;
  } Cases[] = {
      {"a menu of the active form's manager", true, true, {"hide all"}},
      {"a bar that stays open on a click elsewhere", true, false, {}},
      {"a menu of another form's manager", false, true, {}},
  };
  for (const Case& C : Cases) {
    TRecordingBarControl Bar;
    Bar.Manager = C.OwnManager ? Manager : OtherManager;
    Bar.HidesOnClick = C.HidesOnClick;
    kxBarSetActiveBarControl(&Bar);
    SetActiveWindow(Form->Handle());
    ASSERT_EQ(GetActiveWindow(), Form->Handle());
    KxHeadlessSetIdleHandler([] { KxHeadlessKey(VK_RETURN); });
    EXPECT_EQ(MessageBoxW(Form->Handle(), u"Saved.", u"Note", MB_OK), IDOK) << C.Name;
    KxHeadlessSetIdleHandler(nullptr);
    EXPECT_EQ(Bar.Log, C.Want) << C.Name;
    EXPECT_FALSE(Manager->InternalState().Contains(bisModalActivating)) << C.Name;
    kxBarSetActiveBarControl(nullptr);
  }
}

TEST_F(OwnerMessagesFixture, F1AsksForTheHelpOfTheSelectedItemElseOfTheBar) {
  // HELP_CONTEXT 1, HELP_CONTEXTPOPUP 8, HELP_SETPOPUP_POS 13 with the bottom centre of the item
  // (100, 200, 180, 220): MAKELONG(140, 220) = 140 + 220 * 65536 = 14418060.
  struct Case {
    const char* Name;
    bool Open;
    Integer ItemContext, BarContext;
    bool HelpButton;
    bool FromOtherForm;
    std::vector<std::string> WantHelp;
  } Cases[] = {
      {"the item's context", true, 12, 7, false, false, {"1 12"}},
      {"the bar's when the item has none", true, 0, 7, false, false, {"1 7"}},
      {"no context asks nothing", true, 0, 0, false, false, {}},
      {"a popup below the item on a form with the help button",
       true,
       12,
       7,
       true,
       false,
       {"13 14418060", "8 12"}},
      {"the bar's popup where the form says", true, 0, 7, true, false, {"8 7"}},
      {"from a form outside the manager's owner", true, 12, 7, false, true, {"1 12"}},
      {"no open bar", false, 12, 7, false, false, {}},
  };
  for (const Case& C : Cases) {
    Help.clear();
    TRecordingBarControl Bar;
    Bar.Manager = Manager;
    Bar.ItemContext = C.ItemContext;
    Bar.BarContext = C.BarContext;
    TBorderIcons Icons{biSystemMenu};
    if (C.HelpButton) Icons.Include(biHelp);
    Form->SetBorderIcons(Icons);
    if (C.FromOtherForm) {
      Other->Show();
      SetFocus(Other->Handle());
    } else {
      Form->Show();
      SetFocus(Edit->Handle());
    }
    // Opened once the form is set up: new border icons make its window anew, which leaves the program
    // without an active window for a moment, and that closes an open bar.
    if (C.Open) kxBarSetActiveBarControl(&Bar);
    KxHeadlessKey(VK_F1);
    Application->ProcessMessages();
    EXPECT_EQ(Help, C.WantHelp) << C.Name;
    EXPECT_EQ(Bar.Log, C.Open ? std::vector<std::string>{"hide all"} : std::vector<std::string>{}) << C.Name;
    kxBarSetActiveBarControl(nullptr);
    Other->Hide();
  }
}

// A floating bar's window is on the screen.
bool Shown(TkxBar* B) {
  return B->Control() && B->Control()->HandleAllocated() && IsWindowVisible(B->Control()->Handle());
}

// A floating bar with one button on a manager, at (300, 200) and shown.
TkxBar* FloatingBar(TkxBarManager* M, TComponent* AItemOwner, const char16_t* ACaption) {
  TkxBar* B = M->Bars()->Add();
  B->SetCaption(ACaption);
  auto* I = New<TkxBarButton>(AItemOwner);
  I->SetCaption(ACaption);
  B->ItemLinks()->Add(I);
  B->SetDockingStyle(dsNone);
  B->SetFloatLeft(300);
  B->SetFloatTop(200);
  B->SetVisible(true);
  return B;
}

void Activate(HWND AWnd) {
  KxHeadlessActivate(AWnd);
  Application->ProcessMessages();
}

class FloatingBarsFixture : public BarsFixture {
 protected:
  void SetUp() override {
    BarsFixture::SetUp();
    Form->SetBounds(100, 100, 640, 480);
    Form->Show();
    Floating = FloatingBar(Manager, Form, u"Tools");
    Activate(Form->Handle());
  }
  void TearDown() override {
    // The work area back to the screen's.
    SystemParametersInfoW(SPI_SETWORKAREA, 0, nullptr, 0);
    BarsFixture::TearDown();
  }
  TkxBar* Floating = nullptr;
};

// The application losing the activation to another one hides the main form's floating bars (they stay
// visible bars); activated again, they come back.
TEST_F(FloatingBarsFixture, TheApplicationsDeactivationHidesTheFloatingBarsUntilItComesBack) {
  ASSERT_TRUE(Shown(Floating));
  Activate(nullptr);
  EXPECT_FALSE(Shown(Floating));
  EXPECT_TRUE(Floating->Visible());
  EXPECT_FALSE(Manager->MainFormActive());
  Activate(Form->Handle());
  EXPECT_TRUE(Shown(Floating));
  EXPECT_TRUE(Manager->MainFormActive());
}

// With HideFloatingBarsWhenInactive off the floating bars stay on the screen while the program is
// inactive; hiding the form still takes them away and showing it brings them back.
TEST_F(FloatingBarsFixture, BarsKeptWhenInactiveStillFollowTheFormsShowing) {
  Manager->SetHideFloatingBarsWhenInactive(false);
  Activate(nullptr);
  EXPECT_TRUE(Shown(Floating));
  EXPECT_FALSE(Manager->MainFormActive());
  Activate(Form->Handle());
  EXPECT_TRUE(Shown(Floating));
  Form->Hide();
  Application->ProcessMessages();
  EXPECT_FALSE(Shown(Floating));
  Form->Show();
  Application->ProcessMessages();
  EXPECT_TRUE(Shown(Floating));
}

// Another window of the program taking the activation: a dialog that the main form owns or a window that
// is no form keeps the floating bars, a form of its own or the application's window hides them; the main
// form activated again brings them back.
TEST_F(FloatingBarsFixture, AnotherWindowOfTheProgramTakingTheActivation) {
  KxRegisterStdWindowClasses();
  enum TWindow { OwnedDialog, FormOfItsOwn, NoForm, ApplicationWindow };
  struct Case {
    const char* Name;
    TWindow Window;
    bool Kept;
  } Cases[] = {
      {"a dialog the main form owns", OwnedDialog, true},
      {"a form of its own", FormOfItsOwn, false},
      {"a window that is no form", NoForm, true},
      {"the application's window", ApplicationWindow, false},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TForm* Other = nullptr;
    HWND Wnd = nullptr;
    if (C.Window == OwnedDialog || C.Window == FormOfItsOwn) {
      Other = New<TForm>(Application);
      if (C.Window == OwnedDialog) {
        Other->SetBorderStyle(bsDialog);
        Other->SetPopupMode(pmExplicit);
        Other->SetPopupParent(Form);
      }
      Other->SetBounds(20, 20, 200, 150);
      Other->Show();
      Wnd = Other->Handle();
    } else if (C.Window == NoForm) {
      Wnd = CreateWindowExW(0, u"STATIC", u"", WS_POPUP | WS_VISIBLE, 20, 20, 200, 150, nullptr, nullptr,
                            nullptr, nullptr);
    } else {
      Wnd = Application->Handle();
    }
    Activate(Wnd);
    ASSERT_EQ(GetActiveWindow(), Wnd);
    EXPECT_EQ(Shown(Floating), C.Kept);
    EXPECT_TRUE(Floating->Visible());
    Activate(Form->Handle());
    EXPECT_TRUE(Shown(Floating));
    if (Other)
      FreeObject(Other);
    else if (C.Window == NoForm)
      DestroyWindow(Wnd);
  }
}

// A modal window coming up disables the main form: its activation keeps the floating bars, and so does
// the application's coming back to the modal window after another application was active meanwhile.
TEST_F(FloatingBarsFixture, AModalWindowKeepsTheBarsAcrossAnApplicationSwitch) {
  auto* Dialog = New<TForm>(Application);
  auto Free = Finally([&] {
    EnableWindow(Form->Handle(), TRUE);
    FreeObject(Dialog);
  });
  Dialog->SetBounds(20, 20, 200, 150);
  EnableWindow(Form->Handle(), FALSE);
  Dialog->Show();
  Activate(Dialog->Handle());
  EXPECT_TRUE(Shown(Floating)) << "the modal window activated";
  Activate(nullptr);
  EXPECT_FALSE(Shown(Floating)) << "another application active";
  Activate(Dialog->Handle());
  EXPECT_TRUE(Shown(Floating)) << "the application back on the modal window";
  EXPECT_FALSE(Manager->InternalState().Contains(bisWasActive));
}

// Each document's floating bars show while it is the active document; the application going inactive hides
// them all, and coming back brings the active document's only.
class DocumentFloatingBars : public MDIFixture {};

TEST_F(DocumentFloatingBars, FollowTheActiveDocumentAndTheApplication) {
  TForm* First = Document(u"First", u"FirstMenu");
  TForm* Second = Document(u"Second", u"SecondMenu");
  TkxBar* FirstBar = FloatingBar(GetBarManagerByComponent(First), First, u"FirstTools");
  TkxBar* SecondBar = FloatingBar(GetBarManagerByComponent(Second), Second, u"SecondTools");
  Activate(Frame->Handle());
  auto Expect = [&](bool AFirst, bool ASecond, const char* AWhen) {
    EXPECT_EQ(Shown(FirstBar), AFirst) << AWhen;
    EXPECT_EQ(Shown(SecondBar), ASecond) << AWhen;
  };
  SendMessageW(Frame->ClientHandle(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(First->Handle()), 0);
  Application->ProcessMessages();
  ASSERT_EQ(Frame->ActiveMDIChild(), First);
  Expect(true, false, "the first document active");
  SendMessageW(Frame->ClientHandle(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(Second->Handle()), 0);
  Application->ProcessMessages();
  ASSERT_EQ(Frame->ActiveMDIChild(), Second);
  Expect(false, true, "the second document active");
  Activate(nullptr);
  Expect(false, false, "another application active");
  Activate(Frame->Handle());
  Expect(false, true, "the application back");
}

// A new work area, or a new display, brings every floating bar into the work area at the owner's centre:
// up when it reaches below, down when above, left when past the right, right when before the left, in
// that order (so a bar larger than the area lies at its top left corner). A bar without a window has its
// stored place moved, its window's size taken from its stored client size with its frame and caption.
// Nothing moves while the owner is destroyed.
TEST_F(FloatingBarsFixture, ANewWorkAreaBringsTheFloatingBarsIntoIt) {
  struct TStateAccess : TComponent {
    static void Set(TComponent* C, TComponentStateItem AItem, bool AOn) {
      (C->*&TStateAccess::SetComponentState)(AItem, AOn);
    }
  };
  enum TMove { Keep, ToLow, ToHigh };
  const RECT Work{50, 40, 750, 540};
  struct Case {
    const char* Name;
    TPoint Start;
    RECT Area;
    TMove X, Y; // Keep the start; ToLow: at the area's left or top; ToHigh: ending at its right or bottom
    bool OwnerDestroying;
  } Cases[] = {
      {"below", {300, 530}, Work, Keep, ToHigh, false},
      {"above", {300, 10}, Work, Keep, ToLow, false},
      {"past the right", {740, 200}, Work, ToHigh, Keep, false},
      {"before the left", {0, 200}, Work, ToLow, Keep, false},
      {"below and past the right", {740, 530}, Work, ToHigh, ToHigh, false},
      {"inside", {300, 200}, Work, Keep, Keep, false},
      {"larger than the area", {250, 150}, {300, 200, 310, 205}, ToLow, ToLow, false},
      {"the owner destroyed", {0, 10}, Work, Keep, Keep, true},
  };
  for (bool ByDisplay : {false, true})
    for (const Case& C : Cases) {
      SCOPED_TRACE(std::string(C.Name) + (ByDisplay ? ", a new display" : ", a new work area"));
      // The window's size, as the bar shows.
      Floating->SetVisible(false);
      Floating->SetFloatLeft(C.Start.X);
      Floating->SetFloatTop(C.Start.Y);
      Floating->SetVisible(true);
      ASSERT_TRUE(Shown(Floating));
      RECT R;
      GetWindowRect(Floating->Control()->Handle(), &R);
      ASSERT_EQ((TPoint{R.left, R.top}), C.Start);
      const Integer W = R.right - R.left, H = R.bottom - R.top;
      auto Want = [&](TMove M, Integer AStart, Integer ALow, Integer AHigh, Integer ASize) {
        return M == Keep ? AStart : M == ToLow ? ALow : AHigh - ASize;
      };
      const TPoint Expected{Want(C.X, C.Start.X, C.Area.left, C.Area.right, W),
                            Want(C.Y, C.Start.Y, C.Area.top, C.Area.bottom, H)};
      auto Change = [&] {
        if (C.OwnerDestroying) TStateAccess::Set(Form, csDestroying, true);
        SystemParametersInfoW(SPI_SETWORKAREA, 0, const_cast<RECT*>(&C.Area),
                              ByDisplay ? 0 : SPIF_SENDCHANGE);
        if (ByDisplay) SendMessageW(Form->Handle(), WM_DISPLAYCHANGE, 32, MAKELPARAM(1024, 768));
        if (C.OwnerDestroying) TStateAccess::Set(Form, csDestroying, false);
        SystemParametersInfoW(SPI_SETWORKAREA, 0, nullptr, 0);
      };
      {
        SCOPED_TRACE("shown");
        Change();
        GetWindowRect(Floating->Control()->Handle(), &R);
        EXPECT_EQ((TPoint{R.left, R.top}), Expected);
        EXPECT_EQ((TPoint{R.right - R.left, R.bottom - R.top}), (TPoint{W, H}));
        EXPECT_EQ((TPoint{Floating->FloatLeft(), Floating->FloatTop()}), Expected);
      }
      {
        SCOPED_TRACE("only a stored place");
        Floating->SetVisible(false);
        ASSERT_EQ(Floating->Control(), nullptr);
        Floating->SetFloatLeft(C.Start.X);
        Floating->SetFloatTop(C.Start.Y);
        Change();
        EXPECT_EQ((TPoint{Floating->FloatLeft(), Floating->FloatTop()}), Expected);
        Floating->SetVisible(true);
      }
    }
}

} // namespace
