// Scripted input on a tab control: clicks, middle-click close, the wheel, a held scroll arrow on the fake
// clock, keys (Ctrl+Tab also from an edit inside the control, arrows with and without activating, Alt,
// mnemonics), the go dialog, and change handlers that free the control in the middle of a click.
#include <gtest/gtest.h>

#include "platform/forms/Menus.h"
#include "platform/forms/StdCtrlsEdit.h"
#include "tests/ui/pagecontrol/PCControlTestSupport.h"
#include "ui/foundation/gxControlsPopupMenus.h"

using namespace pctest;

namespace {

using Controller = TabControlFixture;

TEST_F(Controller, ClicksSelectAndTheMiddleButtonCloses) {
  TgxTabControl* C = MakeTabControl(4);
  Integer Changes = 0;
  C->OnChange = [&](TObject*) { ++Changes; };
  Click(TabCentre(2));
  EXPECT_EQ(C->TabIndex(), 2);
  EXPECT_EQ(Changes, 1);

  struct Case {
    bool CloseWithMiddle;
    bool OnTab;
    Integer Count;
  };
  const Case kCases[] = {{false, true, 4}, {true, false, 4}, {true, true, 3}};
  for (const Case& K : kCases) {
    SCOPED_TRACE(testing::Message() << K.CloseWithMiddle << K.OnTab);
    C->Properties()->SetCloseTabWithMiddleClick(K.CloseWithMiddle);
    Click(K.OnTab ? TabCentre(3) : TPoint(200, 150), VK_MBUTTON);
    EXPECT_EQ(C->Tabs()->Count(), K.Count);
  }
}

TEST_F(Controller, WheelScrollsTheRowOnlyOverTheTabs) {
  TgxTabControl* C = MakeTabControl(10);
  auto Wheel = [&](const TPoint& P, int ADelta) {
    const TPoint S = C->ClientToScreen(P);
    KxHeadlessWheel(S.X, S.Y, ADelta);
    Pump();
    return V()->FirstTabVisibleIndex();
  };
  const TPoint OnRow = TabCentre(1);
  EXPECT_EQ(Wheel(OnRow, -120), 1);
  EXPECT_EQ(Wheel(OnRow, -120), 2);
  EXPECT_EQ(Wheel(OnRow, 120), 1);
  EXPECT_EQ(Wheel(TPoint(200, 150), -120), 1);
}

TEST_F(Controller, HeldArrowScrollsAtOnceAfter300AndEvery150Milliseconds) {
  MakeTabControl(30);
  const TPoint Arrow = ButtonCentre(nbBottomRight);
  Press(Arrow);
  EXPECT_EQ(V()->FirstTabVisibleIndex(), 1);
  const struct { Integer Ms, First; } kSteps[] = {{299, 1}, {1, 2}, {149, 2}, {1, 3}, {150, 4}};
  for (const auto& S : kSteps) {
    Run(S.Ms);
    EXPECT_EQ(V()->FirstTabVisibleIndex(), S.First) << S.Ms;
  }
  // Off the arrow the repeat stops; back on it with the button still down it scrolls and repeats again.
  MoveTo(TPoint(200, 150));
  Run(600);
  EXPECT_EQ(V()->FirstTabVisibleIndex(), 4);
  MoveTo(ButtonCentre(nbBottomRight));
  EXPECT_EQ(V()->FirstTabVisibleIndex(), 5);
  Run(300);
  EXPECT_EQ(V()->FirstTabVisibleIndex(), 6);
  Release();
  Run(1000);
  EXPECT_EQ(V()->FirstTabVisibleIndex(), 6);
  EXPECT_FALSE(Control->Controller()->IsScrollTimerStarted());
}

TEST_F(Controller, KeysMoveTheSelectionOrTheFocusMark) {
  TgxTabControl* C = MakeTabControl(3);
  C->SetFocus();
  Pump();
  struct Step {
    int Key, Modifier;
    Integer TabIndex;
  };
  // Ctrl+Tab wraps both ways; Right on the last tab and Alt+Right are not used.
  const Step kSteps[] = {{VK_TAB, VK_CONTROL, 1}, {VK_END, 0, 2},        {VK_RIGHT, 0, 2},
                         {VK_TAB, VK_CONTROL, 0}, {VK_TAB, VK_SHIFT, 0}, {VK_LEFT, 0, 0},
                         {VK_RIGHT, VK_MENU, 0},  {VK_HOME, 0, 0}};
  for (const Step& S : kSteps) {
    if (S.Key == VK_TAB && S.Modifier == VK_SHIFT) {
      // Ctrl+Shift+Tab from the first tab goes to the last.
      KxHeadlessKeyDown(VK_CONTROL);
      Key(VK_TAB, VK_SHIFT);
      KxHeadlessKeyUp(VK_CONTROL);
      Pump();
      EXPECT_EQ(C->TabIndex(), 2);
      Key(VK_TAB, VK_CONTROL);
      continue;
    }
    Key(S.Key, S.Modifier);
    EXPECT_EQ(C->TabIndex(), S.TabIndex) << S.Key << " " << S.Modifier;
  }

  // Without activating, arrows move the focus mark only; Enter selects the marked tab.
  C->Properties()->SetActivateFocusedTab(false);
  Key(VK_RIGHT);
  Key(VK_RIGHT);
  EXPECT_EQ(C->TabIndex(), 0);
  EXPECT_EQ(V()->GetFocusedTabVisibleIndex(), 2);
  Key(VK_RETURN);
  EXPECT_EQ(C->TabIndex(), 2);
}

TEST_F(Controller, CtrlTabFromAnEditInsideAndMnemonics) {
  TgxTabControl* C = MakeTabControl(3);
  C->Tabs()->Tabs(2)->SetCaption(u"&Queue");
  auto* Edit = New<TEdit>(Form);
  Edit->SetParent(C);
  Edit->SetBoundsRect(Bounds(20, 60, 100, 20));
  Pump();
  Edit->SetFocus();
  Pump();
  Key(VK_TAB, VK_CONTROL);
  EXPECT_EQ(C->TabIndex(), 1);
  EXPECT_TRUE(Edit->Focused());
  Key('Q', VK_MENU);
  EXPECT_EQ(C->TabIndex(), 2);
}

TEST_F(Controller, TheHintOfTheTabUnderTheMouse) {
  TgxTabControl* C = MakeTabControl(3);
  C->SetShowHint(true);
  C->Properties()->SetShowTabHints(true);
  C->OnGetTabHint = [](TObject*, Integer ATabIndex, String& AHint, bool& ACanShow) {
    AHint = u"Queue " + IntToStr(ATabIndex);
    ACanShow = ATabIndex != 2;
  };
  TgxCustomTabControlHintHelper* H = C->Controller()->HintHelper();
  MoveTo(TabCentre(1));
  EXPECT_EQ(H->LastHintText(), u"Queue 1");
  EXPECT_EQ(H->HintableObject(), V()->TabViewInfos(1));
  // A tab whose handler refuses shows no hint of its own.
  MoveTo(TabCentre(0));
  EXPECT_EQ(H->LastHintText(), u"Queue 0");
  MoveTo(TabCentre(2));
  EXPECT_NE(H->HintableObject(), V()->TabViewInfos(2));
}

// The go dialog with the standard adapter's items; showing it runs a script instead of a menu loop.
std::function<void(TPopupMenu*)> gOnPopup;
class TScriptedPopupMenuAdapter : public TkxStandardBuiltInPopupMenuAdapter {
  KX_CLASS(TScriptedPopupMenuAdapter, TkxStandardBuiltInPopupMenuAdapter)
 public:
  bool Popup(const TPoint&) override {
    if (gOnPopup) gOnPopup(static_cast<TPopupMenu*>(GetPopupMenu()));
    return true;
  }
};

class GoDialog : public TabControlFixture {
 protected:
  void SetUp() override {
    TabControlFixture::SetUp();
    TkxBuiltInPopupMenuAdapterManager::Register(TScriptedPopupMenuAdapter::StaticClass());
  }
  void TearDown() override {
    gOnPopup = nullptr;
    TabControlFixture::TearDown();
    TkxBuiltInPopupMenuAdapterManager::Unregister(TScriptedPopupMenuAdapter::StaticClass());
  }
  TgxTabControl* MakeWithGoButton() {
    TgxTabControl* C = MakeTabControl(4);
    C->Tabs()->Tabs(1)->SetCaption(u"&Delta");
    C->Tabs()->Tabs(3)->SetEnabled(false);
    C->Properties()->SetOptions(TgxPCOptions{pcoGoDialog, pcoAlwaysShowGoDialogButton, pcoSort});
    Pump();
    return C;
  }
};

TEST_F(GoDialog, ListsTheEnabledTabsSortedAndSelectsTheChosenOne) {
  TgxTabControl* C = MakeWithGoButton();
  std::vector<String> Captions;
  Integer Checked = -1;
  gOnPopup = [&](TPopupMenu* M) {
    for (Integer I = 0; I < M->Items()->Count(); ++I) {
      Captions.push_back(M->Items()->Items(I)->Caption());
      if (M->Items()->Items(I)->Checked() && M->Items()->Items(I)->Default()) Checked = I;
    }
    M->Items()->Items(0)->Click(); // "&Delta", sorted without its accelerator
  };
  Click(ButtonCentre(nbGoDialog));
  EXPECT_EQ(Captions, (std::vector<String>{u"&Delta", u"Tab0", u"Tab2"}));
  EXPECT_EQ(Checked, 1);
  EXPECT_EQ(C->TabIndex(), 1);
  EXPECT_FALSE(C->Controller()->IsGoDialogShowing());
}

TEST_F(GoDialog, AClickOnItsButtonWhileOpenClosesItWithoutReopening) {
  MakeWithGoButton();
  Integer Shown = 0;
  gOnPopup = [&](TPopupMenu*) {
    // The click that closes the list is still in the queue when the list returns.
    if (++Shown == 1) KxHeadlessMouseDown();
  };
  Click(ButtonCentre(nbGoDialog));
  Release();
  EXPECT_EQ(Shown, 1);
  Click(ButtonCentre(nbGoDialog));
  EXPECT_EQ(Shown, 2);
}

// A change handler that frees the control ends the click, the key or the go dialog without touching the
// freed objects (the sanitizers watch).
TEST_F(GoDialog, AChangeHandlerMayFreeTheControl) {
  enum TWay { wMouse, wKey, wGoDialog };
  for (TWay Way : {wMouse, wKey, wGoDialog}) {
    SCOPED_TRACE(static_cast<int>(Way));
    TgxTabControl* C = MakeWithGoButton();
    C->SetFocus();
    Pump();
    C->OnChange = [this](TObject*) {
      // Nothing of this handler may be read once the control (which holds it) is gone.
      TgxTabControl* Freed = Control;
      Control = nullptr;
      Subject = nullptr;
      FreeObject(Freed);
    };
    gOnPopup = [](TPopupMenu* M) { M->Items()->Items(0)->Click(); };
    if (Way == wMouse)
      Click(TabCentre(2));
    else if (Way == wKey)
      Key(VK_TAB, VK_CONTROL);
    else
      Click(ButtonCentre(nbGoDialog));
    EXPECT_EQ(Control, nullptr);
    Release();
  }
}

} // namespace
