// Popup windows and their hooks, driven by scripted input on the headless display: what a click, a key,
// a change of activation or Alt+F4 does to the popups that are open.
#include <gtest/gtest.h>

#include <vector>

#include "platform/forms/Forms.h"
#include "platform/window/KxHeadless.h"
#include "ui/editors/gxContainerPopup.h"

namespace {

// The control a popup drops down from: a left click opens the popup unless that same click has just
// closed it; it records the key messages it gets.
class TPopupOwnerControl : public TCustomControl {
  KX_CLASS(TPopupOwnerControl, TCustomControl)
 public:
  TgxCustomPopupWindow* PopupWindow = nullptr;
  std::vector<std::pair<UINT, WPARAM>> Keys;

 protected:
  void WndProc(TMessage& Message) override {
    if (Message.Msg == WM_KEYDOWN || Message.Msg == WM_SYSKEYDOWN)
      Keys.emplace_back(Message.Msg, Message.WParam);
    const bool AClick = Message.Msg == WM_LBUTTONDOWN || Message.Msg == WM_LBUTTONDBLCLK;
    if (AClick && PopupWindow && !PopupWindow->JustClosed()) PopupWindow->Popup(this);
    Inherited::WndProc(Message);
  }
};

class TTestPopupWindow : public TgxCustomPopupWindow {
  KX_CLASS(TTestPopupWindow, TgxCustomPopupWindow)
 public:
  bool IgnoreClickAfterCloseUp = false;
  bool RefuseCloseUp = false;
  using TgxCustomPopupWindow::Popup;
  void CloseUp() override {
    if (!RefuseCloseUp) Inherited::CloseUp();
  }

 protected:
  bool NeedIgnoreMouseMessageAfterCloseUp(HWND, UINT, TShiftState, const TPoint&) override {
    return IgnoreClickAfterCloseUp;
  }
};

class TgxCustomPopupWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Form = New<TForm>(Application);
    Form->SetPosition(poDesigned);
    Form->SetBorderStyle(bsNone);
    Form->SetBoundsRect(Bounds(100, 100, 400, 300));
    Owner = MakeOwner(Form, Bounds(20, 20, 120, 24));
    Form->Show();
    Pump();
  }
  void TearDown() override {
    KxHeadlessSetIdleHandler(nullptr);
    for (auto It = Popups.rbegin(); It != Popups.rend(); ++It)
      FreeObject(*It);
    if (Form) FreeObject(Form);
    Pump();
  }
  void Pump() { Application->ProcessMessages(); }

  TPopupOwnerControl* MakeOwner(TWinControl* AParent, const TRect& R) {
    auto* AOwner = New<TPopupOwnerControl>(AParent);
    AOwner->SetTabStop(true);
    AOwner->SetBoundsRect(R);
    AOwner->SetParent(AParent);
    return AOwner;
  }
  // A 100 x 80 popup below its owner; one that does not capture the focus stays out of the activation.
  TTestPopupWindow* MakePopup(TWinControl* AOwner, bool ACaptureFocus) {
    auto* APopup = New<TTestPopupWindow>(AOwner);
    APopup->SetCaptureFocus(ACaptureFocus);
    APopup->SetModalMode(false);
    APopup->SetOwnerParent(AOwner->Parent());
    APopup->SetOwnerBounds(AOwner->BoundsRect());
    APopup->SetAdjustable(false);
    APopup->SetBounds(0, 0, 100, 80);
    Popups.push_back(APopup);
    return APopup;
  }
  void Show(TTestPopupWindow* APopup, TWinControl* AFocusedControl) {
    APopup->Popup(AFocusedControl);
    Pump();
    ASSERT_TRUE(APopup->IsVisible());
  }
  static TPoint ScreenOf(TControl* C, Integer X, Integer Y) { return C->ClientToScreen(TPoint(X, Y)); }
  void Click(const TPoint& P) {
    KxHeadlessClick(P.X, P.Y);
    Pump();
  }

  TForm* Form = nullptr;
  TPopupOwnerControl* Owner = nullptr;
  std::vector<TTestPopupWindow*> Popups;
};

} // namespace

TEST_F(TgxCustomPopupWindowTest, AClickElsewhereOnTheOwnersFormClosesThePopup) {
  for (bool ACaptureFocus : {false, true}) {
    SCOPED_TRACE(ACaptureFocus ? "capturing the focus" : "leaving the focus in the owner");
    TTestPopupWindow* APopup = MakePopup(Owner, ACaptureFocus);
    Show(APopup, ACaptureFocus ? nullptr : Owner);
    // Below the owner: the popup covers (20, 44) to (120, 124) of the form.
    EXPECT_EQ(APopup->BoundsRect(), Bounds(120, 144, 100, 80));
    Click(ScreenOf(APopup, 50, 40));
    EXPECT_TRUE(APopup->IsVisible()) << "a click inside the popup keeps it";
    Click(ScreenOf(Form, 300, 250));
    EXPECT_FALSE(APopup->IsVisible());
    EXPECT_FALSE(IsWindowVisible(APopup->Handle()));
  }
}

// The owner opens the popup on a left click; only the popup's wish to ignore the click that closed it
// keeps that same click from opening it again.
TEST_F(TgxCustomPopupWindowTest, AClickOnTheOwnerClosesThePopupAndIsSwallowedWhenThePopupSaysSo) {
  TTestPopupWindow* APopup = MakePopup(Owner, false);
  Owner->PopupWindow = APopup;
  Click(ScreenOf(Owner, 10, 10));
  ASSERT_TRUE(APopup->IsVisible());

  APopup->IgnoreClickAfterCloseUp = true;
  Click(ScreenOf(Owner, 10, 10));
  EXPECT_FALSE(APopup->IsVisible());
  EXPECT_FALSE(APopup->JustClosed()) << "the owner took the answer";

  Click(ScreenOf(Owner, 10, 10));
  ASSERT_TRUE(APopup->IsVisible());
  APopup->IgnoreClickAfterCloseUp = false;
  Click(ScreenOf(Owner, 10, 10));
  EXPECT_TRUE(APopup->IsVisible()) << "closed, then opened again by the same click";
}

// A focus-capturing popup with a drop-down of its own, which leaves the focus in its owner.
TEST_F(TgxCustomPopupWindowTest, AClickInANestedPopupKeepsBothAndAClickInTheOuterOneClosesTheInner) {
  TTestPopupWindow* AOuter = MakePopup(Owner, true);
  TPopupOwnerControl* AInnerOwner = MakeOwner(AOuter, Bounds(10, 10, 60, 20));
  TTestPopupWindow* AInner = MakePopup(AInnerOwner, false);
  Show(AOuter, AInnerOwner);
  Show(AInner, AInnerOwner);

  Click(ScreenOf(AInner, 50, 40));
  EXPECT_TRUE(AOuter->IsVisible());
  EXPECT_TRUE(AInner->IsVisible());

  Click(ScreenOf(AOuter, 90, 5));
  EXPECT_TRUE(AOuter->IsVisible());
  EXPECT_FALSE(AInner->IsVisible());
}

// While a popup that does not run its own loop is open, Alt combinations reach nobody unless the popup
// takes the key (the arrows, paging keys and F4).
TEST_F(TgxCustomPopupWindowTest, AltCombinationsAreSwallowedWhileAPopupIsOpenExceptTheKeysItTakes) {
  struct Case {
    const char* Name;
    bool Open;
    int Key;
    int Modifier;
    UINT Expected; // 0: the key does not arrive
  };
  const Case kCases[] = {
      {"Alt+F, no popup", false, 'F', VK_MENU, WM_SYSKEYDOWN},
      {"Alt+F", true, 'F', VK_MENU, 0},
      {"Alt+Down", true, VK_DOWN, VK_MENU, WM_SYSKEYDOWN},
      {"F4", true, VK_F4, 0, WM_KEYDOWN},
  };
  TTestPopupWindow* APopup = MakePopup(Owner, false);
  Owner->SetFocus();
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Name);
    if (C.Open) Show(APopup, Owner);
    Owner->Keys.clear();
    KxHeadlessKey(C.Key, C.Modifier);
    Pump();
    UINT AArrived = 0;
    for (const auto& [AMsg, AKey] : Owner->Keys)
      if (AKey == static_cast<WPARAM>(C.Key)) AArrived = AMsg;
    EXPECT_EQ(AArrived, C.Expected);
    EXPECT_EQ(APopup->IsVisible(), C.Open);
    APopup->CloseUp();
  }
}

TEST_F(TgxCustomPopupWindowTest, SwitchingToAnotherApplicationClosesThePopupsThatDoNotCaptureTheFocus) {
  TTestPopupWindow* APopup = MakePopup(Owner, false);
  Show(APopup, Owner);
  KxHeadlessActivate(Form->Handle());
  Pump();
  EXPECT_TRUE(APopup->IsVisible()) << "activation inside the application";
  KxHeadlessActivate(nullptr);
  Pump();
  EXPECT_FALSE(APopup->IsVisible());
}

TEST_F(TgxCustomPopupWindowTest, APopupClosesWhenItsOwnerHidesOrTheOwnersFormClosesOrItIsAskedTo) {
  struct Case {
    const char* Name;
    void (*Act)(TForm* AForm, TControl* AOwner, TgxCustomPopupWindow* APopup);
  };
  const Case kCases[] = {
      {"owner hidden", [](TForm*, TControl* AOwner, TgxCustomPopupWindow*) { AOwner->SetVisible(false); }},
      {"owner's form closed",
       [](TForm* AForm, TControl*, TgxCustomPopupWindow*) { SendMessageW(AForm->Handle(), WM_CLOSE, 0, 0); }},
      {"close message posted", [](TForm*, TControl*, TgxCustomPopupWindow* APopup) { APopup->ClosePopup(); }},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Name);
    Form->Show();
    Owner->SetVisible(true);
    Pump();
    TTestPopupWindow* APopup = MakePopup(Owner, false);
    Show(APopup, Owner);
    C.Act(Form, Owner, APopup);
    Pump();
    EXPECT_FALSE(APopup->IsVisible());
  }
}

// Closing the popups related to a window stops at one that stays open instead of asking it again forever.
TEST_F(TgxCustomPopupWindowTest, ClosingRelatedPopupsStopsAtOneThatStaysOpen) {
  TTestPopupWindow* APopup = MakePopup(Owner, false);
  Show(APopup, Owner);
  APopup->RefuseCloseUp = true;
  gxPopupVisibleController()->CloseRelated(Form->Handle());
  EXPECT_TRUE(APopup->IsVisible());
  APopup->RefuseCloseUp = false;
  gxPopupVisibleController()->CloseRelated(Form->Handle());
  EXPECT_FALSE(APopup->IsVisible());
}

// Alt+F4 in a focus-capturing popup running its own loop: the popup asks CloseQuery; when it agrees the
// popup closes and so does the owner's form, when it refuses both stay.
TEST_F(TgxCustomPopupWindowTest, AltF4OnACapturingPopupAsksCloseQueryThenClosesTheOwnersFormToo) {
  for (bool AAgree : {false, true}) {
    SCOPED_TRACE(AAgree ? "agreeing" : "refusing");
    TTestPopupWindow* APopup = MakePopup(Owner, true);
    APopup->SetModalMode(true);
    Integer AAsked = 0;
    APopup->OnCloseQuery = [&](TObject*, bool& CanClose) {
      ++AAsked;
      CanClose = AAgree;
    };
    bool APressed = false;
    // The popup's loop waits: press Alt+F4 once; after a refusal, the script closes it.
    KxHeadlessSetIdleHandler([&] {
      if (!APressed) {
        APressed = true;
        KxHeadlessKey(VK_F4, VK_MENU);
      } else {
        APopup->CloseUp();
      }
    });
    APopup->Popup(nullptr);
    KxHeadlessSetIdleHandler(nullptr);
    Pump();
    EXPECT_GE(AAsked, 1);
    EXPECT_FALSE(APopup->IsVisible());
    EXPECT_EQ(Form->Visible(), !AAgree);
  }
}

// A deactivation lock released once too often must not lock for good: the popup still closes when its
// form loses the activation.
TEST_F(TgxCustomPopupWindowTest, AnUnmatchedDeactivateUnlockLeavesDeactivationWorking) {
  TTestPopupWindow* APopup = MakePopup(Owner, true);
  APopup->LockDeactivate(false);
  EXPECT_FALSE(APopup->IsDeactivateLocked());
  APopup->LockDeactivate(true);
  EXPECT_TRUE(APopup->IsDeactivateLocked());
  APopup->LockDeactivate(false);
  EXPECT_FALSE(APopup->IsDeactivateLocked());

  Show(APopup, nullptr);
  Owner->SetFocus();
  Pump();
  EXPECT_FALSE(APopup->IsVisible());
}
