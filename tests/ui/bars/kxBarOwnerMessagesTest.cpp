// The owner's messages a manager follows: a message box coming up closes the manager's open menu, F1
// asks for the help of the open bar's selected item or of the bar.
#include <string>
#include <vector>

#include "BarsTestSupport.h"
#include "platform/forms/StdCtrls.h"
#include "platform/window/KxHeadless.h"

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
    if (C.Open) kxBarSetActiveBarControl(&Bar);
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
    KxHeadlessKey(VK_F1);
    Application->ProcessMessages();
    EXPECT_EQ(Help, C.WantHelp) << C.Name;
    EXPECT_EQ(Bar.Log, C.Open ? std::vector<std::string>{"hide all"} : std::vector<std::string>{}) << C.Name;
    kxBarSetActiveBarControl(nullptr);
    Other->Hide();
  }
}

} // namespace
