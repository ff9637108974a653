// The customization window's pages: which pages show, the options panel by paint style and its boxes,
// the list of all commands, the group editor and the program's item-link handlers around the window.
#include "ui/bars/kxBarCustomizationForm.h"
#include "BarControlTestSupport.h"
#include "BarsDesignTestSupport.h"
#include "BarsMDITestSupport.h"
#include "BarsModalScript.h"
#include "BarsTestSupport.h"
#include "platform/forms/Menus.h"
#include "platform/runtime/Lists.h"
#include "platform/window/StdWindowClasses.h"
#include "ui/bars/kxBarCustomizeDialogs.h"
#include "ui/bars/kxBarDragDrop.h"
#include "ui/bars/kxBarPopupMenu.h"
#include "ui/bars/kxBarStrs.h"

using namespace barstest;

namespace {

class CustomizationFormFixture : public BarsFixture {
 protected:
  void SetUp() override {
    BarsFixture::SetUp();
    // Taken after the unit's start-up, which the first fixture of the run makes.
    SavedChooser = kxBarCustomizationChooseGroupItem;
    Form->SetBounds(0, 0, 500, 400);
    Form->Show();
    Manager->Categories()->Add(u"File");
    Open = Item(u"Open");
    Open->SetShortCut(ShortCut('O', {ssCtrl}));
    SaveAs = Item(u"SaveAs", u"Save As");
    Recent = Item<TkxBarSubItem>(u"Recent");
    Hidden = New<TkxBarButton>(Form); // no category
    Hidden->SetName(u"Hidden");
    Toolbar = Bar(u"Standard");
    Toolbar->ItemLinks()->Add(Open);
    Toolbar->ItemLinks()->Add(Open);
    Toolbar->SetDockingStyle(dsTop);
    Toolbar->SetVisible(true);
  }
  void TearDown() override {
    if (kxBarCustomizingForm()) kxBarCustomizing(Manager, false);
    kxBarCustomizationChooseGroupItem = SavedChooser;
    Manager->SetDesignHelper(nullptr);
    TDesignMode::Set(Manager, false);
    BarsFixture::TearDown();
  }
  TkxBarCustomizationForm* OpenWindow(bool ADesigning) {
    if (ADesigning) {
      TDesignMode::Set(Manager, true);
      Manager->SetDesignHelper(&Designer);
    }
    kxBarCustomizing(Manager, true);
    auto* F = dynamic_cast<TkxBarCustomizationForm*>(kxBarCustomizingForm());
    EXPECT_NE(F, nullptr);
    return F;
  }
  static std::string Rows(TListBox* AListBox) {
    std::string S;
    for (Integer I = 0; I < AListBox->Items()->Count(); ++I) {
      if (!S.empty()) S += ' ';
      auto* C = dynamic_cast<TComponent*>(AListBox->Items()->Objects(I));
      S += Utf8(C ? C->Name() : String(u"?"));
      if (AListBox->Selected(I)) S += '*';
    }
    return S;
  }
  static void Click(TCheckBox* ABox) { ABox->Click(); }

  TTestDesigner Designer;
  TkxBarButton* Open = nullptr;
  TkxBarButton* SaveAs = nullptr;
  TkxBarSubItem* Recent = nullptr;
  TkxBarButton* Hidden = nullptr;
  TkxBar* Toolbar = nullptr;
  std::function<bool(TkxBarGroup*, TList*)> SavedChooser;
};

// ---------------------------------------------------------------------------------------------------
// Start-up and pages

TEST_F(CustomizationFormFixture, TheUnitMakesThisWindowTheOneThatCustomizingOpens) {
  EXPECT_EQ(kxBarCustomizationFormClass, TkxBarCustomizationForm::StaticClass());
}

TEST_F(CustomizationFormFixture, ThreePagesShowAtRunTimeAndFiveAtDesignTimeNeverTheKeyTips) {
  struct Case {
    bool Designing;
    const char* Tabs;
  };
  // The tabs' texts, from the texts the window loads.
  const Case kCases[] = {{false, "| Toolbars | Commands | Options |"},
                         {true, "| Toolbars | Commands | Options | All commands |Groups|"}};
  for (const Case& C : kCases) {
    TkxBarCustomizationForm* F = OpenWindow(C.Designing);
    ASSERT_NE(F, nullptr);
    std::string Tabs = "|";
    for (Integer I = 0; I < F->PageControl->PageCount(); ++I)
      if (F->PageControl->Pages(I)->TabVisible()) Tabs += Utf8(F->PageControl->Pages(I)->Caption()) + "|";
    EXPECT_EQ(Tabs, C.Tabs) << C.Designing;
    EXPECT_FALSE(F->TabSheet1->TabVisible());
    kxBarCustomizing(Manager, false);
    Manager->SetDesignHelper(nullptr);
    TDesignMode::Set(Manager, false);
  }
}

// ---------------------------------------------------------------------------------------------------
// Options

TEST_F(CustomizationFormFixture, TheOptionsPanelFollowsThePaintStyleAndEachBoxWritesItsPropertyAtOnce) {
  Manager->SetStyle(bmsStandard);
  TkxBarCustomizationForm* F = OpenWindow(false);
  ASSERT_NE(F, nullptr);
  EXPECT_TRUE(F->StandardOptionsPanel->Visible());
  EXPECT_FALSE(F->EnhancedOptionsPanel->Visible());
  // The standard panel's shortcut box stays enabled with the tooltips off.
  Manager->SetShowHint(false);
  UpdateBarManagerOptions();
  EXPECT_TRUE(F->CBHint2->Enabled());

  // Another style while the window is open switches the panel.
  Manager->SetStyle(bmsFlat);
  HostBarManagerStyleChanged();
  EXPECT_FALSE(F->StandardOptionsPanel->Visible());
  EXPECT_TRUE(F->EnhancedOptionsPanel->Visible());
  EXPECT_FALSE(F->CBHint1Ex->Checked());
  EXPECT_FALSE(F->CBHint2Ex->Enabled());

  struct Case {
    TCheckBox* TkxBarCustomizationForm::*Box;
    bool (TkxBarManager::*Property)() const;
    TCheckBox* TkxBarCustomizationForm::*Dependent; // enabled by the box, or none
  };
  const Case kCases[] = {
      {&TkxBarCustomizationForm::CBMenusShowRecentItemsFirst, &TkxBarManager::MenusShowRecentItemsFirst,
       &TkxBarCustomizationForm::CBShowFullMenusAfterDelay},
      {&TkxBarCustomizationForm::CBShowFullMenusAfterDelay, &TkxBarManager::ShowFullMenusAfterDelay, nullptr},
      {&TkxBarCustomizationForm::CBLargeIconsEx, &TkxBarManager::LargeIcons, nullptr},
      {&TkxBarCustomizationForm::CBHint1Ex, &TkxBarManager::ShowHint, &TkxBarCustomizationForm::CBHint2Ex},
      {&TkxBarCustomizationForm::CBHint2Ex, &TkxBarManager::ShowShortCutInHint, nullptr},
      {&TkxBarCustomizationForm::CBLargeIcons, &TkxBarManager::LargeIcons, nullptr},
      {&TkxBarCustomizationForm::CBHint1, &TkxBarManager::ShowHint, nullptr},
      {&TkxBarCustomizationForm::CBHint2, &TkxBarManager::ShowShortCutInHint, nullptr},
  };
  for (const Case& C : kCases) {
    TCheckBox* ABox = F->*C.Box;
    for (bool AState : {!ABox->Checked(), ABox->Checked()}) {
      ABox->SetChecked(AState); // a check box's click handler runs as its state changes
      EXPECT_EQ((Manager->*C.Property)(), AState) << Utf8(ABox->Name());
      if (C.Dependent) {
        EXPECT_EQ((F->*C.Dependent)->Enabled(), AState) << Utf8(ABox->Name());
      }
    }
  }
  // Each animation combo writes the manager's animation by its index.
  for (TComboBox* ACombo : {F->ComboBoxMenuAnimations, F->ComboBoxMenuAnimationsEx}) {
    ASSERT_EQ(ACombo->Items()->Count(), 5);
    ACombo->SetItemIndex(3);
    F->ComboBoxMenuAnimationsChange(ACombo);
    EXPECT_EQ(Manager->MenuAnimations(), maSlide);
    ACombo->SetItemIndex(0);
    F->ComboBoxMenuAnimationsChange(ACombo);
    EXPECT_EQ(Manager->MenuAnimations(), maNone);
  }
}

// ---------------------------------------------------------------------------------------------------
// All commands

TEST_F(CustomizationFormFixture, AllCommandsListsCategorizedItemsFilteredByShortCutAndScrollsByItsColumns) {
  TkxBarCustomizationForm* F = OpenWindow(true);
  ASSERT_NE(F, nullptr);
  // Buttons file a shortcut, sub-items do not; the item without a category is never listed.
  EXPECT_EQ(Rows(F->LAllCommands), "Open SaveAs");
  F->CBShowCommandsWithShortCut->SetChecked(false);
  EXPECT_EQ(Rows(F->LAllCommands), "Open SaveAs Recent");

  // The columns are as wide as their widest text; the list scrolls by their sum and 40 more.
  TCanvas* C = F->LAllCommands->Canvas();
  C->Font()->Assign(F->LAllCommands->Font());
  auto Widest = [C](std::initializer_list<const char16_t*> ATexts) {
    Integer W = 0;
    for (const char16_t* T : ATexts)
      W = std::max(W, C->TextWidth(T));
    return W;
  };
  const Integer AWidths[] = {Widest({u"Open", u"SaveAs", u"Recent"}),
                             Widest({u"Open", u"Save As", u"Recent"}), Widest({u"2 link(s)", u"0 link(s)"}),
                             C->TextWidth(u"Ctrl+O")};
  Integer ASum = 40;
  for (Integer I = 0; I < 4; ++I) {
    EXPECT_EQ(F->AllCommandsColumnWidth(I), AWidths[I]) << I;
    ASum += AWidths[I];
  }
  EXPECT_EQ(SendMessageW(F->LAllCommands->Handle(), LB_GETHORIZONTALEXTENT, 0, 0), ASum);
}

TEST_F(CustomizationFormFixture, ABurstOfLinkChangesRebuildsAllCommandsOnce) {
  TkxBarCustomizationForm* F = OpenWindow(true);
  ASSERT_NE(F, nullptr);
  Integer ARebuilds = 0;
  TWndMethod AOld = F->LAllCommands->WindowProc();
  F->LAllCommands->SetWindowProc([&](TMessage& M) {
    if (M.Msg == 0x80C9 && M.WParam == 0) ++ARebuilds;
    AOld(M);
  });
  Toolbar->ItemLinks()->Add(SaveAs);
  Toolbar->ItemLinks()->Add(Recent);
  Toolbar->ItemLinks()->Items(0)->Free();
  EXPECT_EQ(ARebuilds, 0);
  KxHeadlessProcessMessages();
  EXPECT_EQ(ARebuilds, 1);
  F->LAllCommands->SetWindowProc(AOld);
}

TEST_F(CustomizationFormFixture, TheProgramsItemLinkHandlersStillRunAndComeBackAfterTheWindowCloses) {
  std::vector<std::string> Heard;
  Manager->OnItemLinkAdd = [&](TkxBarManager*, TkxBarItemLink*) { Heard.push_back("add"); };
  Manager->OnItemLinkChange = [&](TkxBarManager*, TkxBarItemLink*) { Heard.push_back("change"); };
  Manager->OnItemLinkDelete = [&](TkxBarManager*, TkxBarItemLink*) { Heard.push_back("delete"); };
  ASSERT_NE(OpenWindow(true), nullptr);
  Toolbar->ItemLinks()->Add(SaveAs);
  EXPECT_EQ(Heard, std::vector<std::string>({"add"}));
  kxBarCustomizing(Manager, false);
  KxHeadlessProcessMessages();

  // Closed: each of the three is the program's own again.
  Heard.clear();
  ASSERT_TRUE(Manager->OnItemLinkAdd && Manager->OnItemLinkChange && Manager->OnItemLinkDelete);
  Manager->OnItemLinkAdd(Manager, Toolbar->ItemLinks()->Items(0));
  Manager->OnItemLinkChange(Manager, nullptr);
  Manager->OnItemLinkDelete(Manager, nullptr);
  EXPECT_EQ(Heard, std::vector<std::string>({"add", "change", "delete"}));
}

// ---------------------------------------------------------------------------------------------------
// Groups

class GroupsFixture : public CustomizationFormFixture {
 protected:
  void SetUp() override {
    CustomizationFormFixture::SetUp();
    F = OpenWindow(true);
    ASSERT_NE(F, nullptr);
    F->PageControl->SetActivePage(F->tsGroups);
  }
  void SelectGroup(TkxBarGroup* AGroup) {
    Manager->SelectComponent(AGroup, soExclusive);
    F->DesignSelectionChanged(Manager, AGroup);
  }
  void SelectMembers(std::initializer_list<Integer> ARows) {
    F->lbGroupItems->ClearSelection();
    for (Integer R : ARows)
      F->lbGroupItems->SetSelected(R, true);
    F->lbGroupItemsClick(F->lbGroupItems);
  }
  // The chooser answers with these objects.
  void Choose(std::vector<TObject*> AObjects) {
    kxBarCustomizationChooseGroupItem = [AObjects](TkxBarGroup*, TList* AList) {
      for (TObject* O : AObjects)
        AList->Add(O);
      return true;
    };
  }
  TkxBarCustomizationForm* F = nullptr;
};

TEST_F(GroupsFixture, GroupsAreAddedNamedByTheDesignerMovedAndDeleted) {
  const Integer AModified = Designer.ModifiedCount;
  // The designer names each new group (this one answers the base name and 1) and selects it alone.
  F->aAddGroup->Execute();
  ASSERT_EQ(Manager->GroupCount(), 1);
  Manager->Groups(0)->SetName(u"Second");
  F->aAddGroup->Execute();
  ASSERT_EQ(Manager->GroupCount(), 2);
  EXPECT_EQ(Manager->Groups(1)->Name(), u"kxBarGroup1");
  EXPECT_EQ(Designer.Selection, TkxBarObjectList({Manager->Groups(1)}));
  EXPECT_GT(Designer.ModifiedCount, AModified);
  F->SynchronizeListBoxes();
  // Move the new group to the top.
  SelectGroup(Manager->Groups(1));
  EXPECT_EQ(Rows(F->lbGroups), "Second kxBarGroup1*");
  SetHeldKeys({VK_CONTROL});
  F->lbGroups->Perform(WM_KEYDOWN, VK_UP, 0);
  SetHeldKeys({});
  EXPECT_EQ(Rows(F->lbGroups), "kxBarGroup1* Second");
  // Ctrl+Up on the first row does nothing; Ctrl+Down moves it.
  EXPECT_FALSE(F->aMoveUpGroup->Enabled());
  SetHeldKeys({VK_CONTROL});
  F->lbGroups->Perform(WM_KEYDOWN, VK_UP, 0);
  EXPECT_EQ(Manager->Groups(0)->Name(), u"kxBarGroup1");
  F->lbGroups->Perform(WM_KEYDOWN, VK_DOWN, 0);
  SetHeldKeys({});
  EXPECT_EQ(Manager->Groups(0)->Name(), u"Second");
  EXPECT_EQ(Rows(F->lbGroups), "Second kxBarGroup1*");
  // Delete removes the selected group and selects the one left.
  F->lbGroups->Perform(WM_KEYDOWN, VK_DELETE, 0);
  ASSERT_EQ(Manager->GroupCount(), 1);
  EXPECT_EQ(Rows(F->lbGroups), "Second*");
}

TEST_F(GroupsFixture, MembersAreAddedMovedAndRemovedAndStayInTheManager) {
  TkxBarGroup* G = Manager->CreateGroup();
  G->SetName(u"Edit");
  SelectGroup(G);
  Choose({Open, SaveAs, Recent});
  F->aAddGroupItem->Execute();
  // Added in order; the added members are the list's selection.
  EXPECT_EQ(Rows(F->lbGroupItems), "Open* SaveAs* Recent*");
  SelectMembers({2});
  F->aMoveUpGroupItem->Execute();
  EXPECT_EQ(Rows(F->lbGroupItems), "Open Recent* SaveAs");
  EXPECT_EQ(G->Items(1), Recent);
  SelectMembers({0, 1});
  F->lbGroupItems->Perform(WM_KEYDOWN, VK_DELETE, 0);
  EXPECT_EQ(Rows(F->lbGroupItems), "SaveAs");
  EXPECT_EQ(G->Count(), 1);
  // The removed members are still the manager's items.
  EXPECT_EQ(Manager->GetItemByName(u"Open"), Open);
  EXPECT_EQ(Manager->GetItemByName(u"Recent"), Recent);
}

// The add-member action opens the group-members dialog that the unit's start-up chose: the rows picked
// there join the group, Cancel adds none.
TEST_F(GroupsFixture, TheAddMemberActionAddsWhatTheGroupMembersDialogPicks) {
  TkxBarGroup* G = Manager->CreateGroup();
  G->SetName(u"Edit");
  SelectGroup(G);
  // One group, so no groups section: the Default header, then Open, SaveAs and Recent.
  std::vector<String> Seen;
  TScript Pick({[&](TCustomForm* D) {
    auto* L = Named<TListBox>(D, u"lbGroupItems");
    ASSERT_NE(L, nullptr);
    for (Integer I = 0; I < L->Items()->Count(); ++I)
      Seen.push_back(L->Items()->Strings(I));
    L->SetSelected(1, true);
    L->SetSelected(3, true);
    KxHeadlessKey(VK_RETURN);
  }});
  F->aAddGroupItem->Execute();
  EXPECT_EQ(Pick.StepsRun(), 1u) << "the dialog opened";
  EXPECT_EQ(Seen,
            (std::vector<String>{u"~" + Manager->Categories()->Strings(0), u"Open", u"Save As", u"Recent"}));
  EXPECT_EQ(Rows(F->lbGroupItems), "Open* Recent*");

  TScript Cancel({[](TCustomForm* D) {
    Named<TListBox>(D, u"lbGroupItems")->SetSelected(2, true);
    Named<TButton>(D, u"btnCancel")->Click();
  }});
  F->aAddGroupItem->Execute();
  EXPECT_EQ(Cancel.StepsRun(), 1u);
  EXPECT_EQ(G->Count(), 2);
}

TEST_F(GroupsFixture, ARecursiveMemberIsRefusedAfterTheMembersBeforeItWhichTheListShows) {
  TkxBarGroup* Outer = Manager->CreateGroup();
  Outer->SetName(u"Outer");
  TkxBarGroup* Inner = Manager->CreateGroup();
  Inner->SetName(u"Inner");
  Outer->Add(Inner);
  SelectGroup(Inner);
  Choose({Open, Outer, SaveAs});
  String Refusal;
  try {
    F->aAddGroupItem->Execute();
  } catch (const Exception& E) {
    Refusal = E.Message();
  }
  EXPECT_EQ(Refusal, LoadResString(&kxSBAR_RECURSIVEGROUPS));
  // Open went in before the refusal, and the member list shows it.
  ASSERT_EQ(Inner->Count(), 1);
  EXPECT_EQ(Rows(F->lbGroupItems), "Open*");
}

// ---------------------------------------------------------------------------------------------------
// Activation, visibility and help

// The host form hears the window's activation changes, so that its caption keeps looking active: each
// WM_ACTIVATE of the window with another window than the host is passed on as it came (the same state
// and window); none while the host itself is the other window or while the manager activates a form.
TEST_F(CustomizationFormFixture, TheHostFormHearsTheWindowsActivationFromOtherWindows) {
  TkxBarCustomizationForm* F = OpenWindow(false);
  ASSERT_NE(F, nullptr);
  auto* Other = New<TForm>(Application);
  Other->SetBounds(520, 0, 100, 100);
  Other->Show();
  // The window active already: its own handling of a message activates nothing more.
  KxHeadlessActivate(F->Handle());
  Application->ProcessMessages();
  std::vector<std::pair<WPARAM, LPARAM>> Heard;
  TWndMethod AOld = Form->WindowProc();
  Form->SetWindowProc([&](TMessage& M) {
    if (M.Msg == WM_ACTIVATE) Heard.emplace_back(M.WParam, M.LParam);
    AOld(M);
  });
  const LPARAM AOther = reinterpret_cast<LPARAM>(Other->Handle());
  const LPARAM AHost = reinterpret_cast<LPARAM>(Form->Handle());
  struct Case {
    const char* Name;
    WPARAM State;
    LPARAM From;
    bool FormActivating;
    bool Passed;
  } const kCases[] = {
      {"gained from another window", WA_ACTIVE, AOther, false, true},
      {"lost to another window", WA_INACTIVE, AOther, false, true},
      {"lost to another application", WA_INACTIVE, 0, false, true},
      {"gained from the host", WA_ACTIVE, AHost, false, false},
      {"while the manager activates a form", WA_ACTIVE, AOther, true, false},
  };
  for (const Case& C : kCases) {
    Heard.clear();
    if (C.FormActivating) Manager->InternalState().Include(bisFormActivating);
    SendMessageW(F->Handle(), WM_ACTIVATE, C.State, C.From);
    Manager->InternalState().Exclude(bisFormActivating);
    // The window's own handling may change the activation and the host hear of that too: only the
    // passed message is looked for.
    const bool Passed = std::find(Heard.begin(), Heard.end(), std::make_pair(C.State, C.From)) != Heard.end();
    EXPECT_EQ(Passed, C.Passed) << C.Name;
  }
  Form->SetWindowProc(AOld);
  Other->Free();
}

// The window shows and hides with a window position that shows or hides; other changes leave it.
TEST_F(CustomizationFormFixture, TheWindowFollowsAShowingOrHidingWindowPosition) {
  TkxBarCustomizationForm* F = OpenWindow(false);
  ASSERT_NE(F, nullptr);
  struct Case {
    UINT Flags;
    bool Visible;
  } const kCases[] = {
      {SWP_HIDEWINDOW | SWP_NOMOVE, false},
      {SWP_NOMOVE | SWP_NOSIZE, false},
      {SWP_SHOWWINDOW, true},
      {SWP_NOZORDER, true},
  };
  for (const Case& C : kCases) {
    WINDOWPOS P{};
    P.flags = C.Flags;
    F->UpdateVisibility(P);
    EXPECT_EQ(IsWindowVisible(F->Handle()) != 0, C.Visible) << std::hex << C.Flags;
  }
}

// Help at run time: the manager's help-button event, then the application's help on the manager's help
// context when it has one; at design time nothing.
TEST_F(CustomizationFormFixture, TheHelpButtonRunsTheManagersEventThenTheApplicationsHelp) {
  std::vector<std::string> Log;
  Manager->OnHelpButtonClick = [&](TObject* Sender) {
    EXPECT_EQ(Sender, Manager);
    Log.push_back("button");
  };
  Application->OnHelp = [&](Word ACommand, NativeInt AData, bool&) {
    Log.push_back("help " + std::to_string(ACommand) + " " + std::to_string(AData));
    return true;
  };
  struct Case {
    bool Designing;
    Integer Context;
    std::vector<std::string> Want;
  } const kCases[] = {
      {false, 42, {"button", "help 1 42"}}, // HELP_CONTEXT is 1
      {false, 0, {"button"}},
      {true, 42, {}},
  };
  for (const Case& C : kCases) {
    Log.clear();
    Manager->SetHelpContext(C.Context);
    TkxBarCustomizationForm* F = OpenWindow(C.Designing);
    ASSERT_NE(F, nullptr);
    F->BHelp->Click();
    EXPECT_EQ(Log, C.Want) << C.Designing << " " << C.Context;
    kxBarCustomizing(Manager, false);
    Manager->SetDesignHelper(nullptr);
    TDesignMode::Set(Manager, false);
  }
  Application->OnHelp = nullptr;
}

// Hiding the MDI main form hides the open customization window, and showing it shows the window again.
class CustomizationOnMDIFrame : public MDIFixture {
 protected:
  void TearDown() override {
    if (kxBarCustomizingForm()) kxBarCustomizing(FrameManager, false);
    MDIFixture::TearDown();
  }
};

TEST_F(CustomizationOnMDIFrame, TheWindowHidesAndShowsWithTheMainForm) {
  kxBarCustomizing(FrameManager, true);
  TkxBarCustomCustomizationForm* F = kxBarCustomizingForm();
  ASSERT_NE(F, nullptr);
  ASSERT_TRUE(IsWindowVisible(F->Handle()));
  Frame->Hide();
  Application->ProcessMessages();
  EXPECT_FALSE(IsWindowVisible(F->Handle()));
  Frame->Show();
  Application->ProcessMessages();
  EXPECT_TRUE(IsWindowVisible(F->Handle()));
}

// ---------------------------------------------------------------------------------------------------
// The flat pop-up buttons and the animation texts

// At design time the two "... modify" buttons stand after their labels where their place-holders were,
// take no capture, are down while their menus show just below them, and up again when the menus close.
TEST_F(CustomizationFormFixture, TheModifyButtonsAreDownWhileTheirMenusShowBelowThem) {
  TkxBarCustomizationForm* F = OpenWindow(true);
  ASSERT_NE(F, nullptr);
  F->PageControl->SetActivePage(F->tsItems);
  KxHeadlessActivate(F->Handle());
  Application->ProcessMessages();
  struct Case {
    TLabel* Label;
    TkxBarPopupMenu* Menu;
    TRect Designed; // the place-holder's bounds in the form text
  } const kCases[] = {
      {F->LabelCategories, F->CategoriesPopupMenu, TRect(65, 6, 140, 23)},
      {F->LabelCommands, F->CommandsPopupMenu, TRect(207, 6, 341, 23)},
  };
  for (const Case& C : kCases) {
    TCheckableButton* B = nullptr;
    for (Integer I = 0; I < F->ComponentCount(); ++I)
      if (auto* A = dynamic_cast<TCheckableButton*>(F->Components(I)); A && A->DropDownMenu() == C.Menu)
        B = A;
    ASSERT_NE(B, nullptr) << Utf8(C.Label->Name());
    EXPECT_EQ(B->Caption(), u"... modify");
    EXPECT_EQ(B->Left(), C.Label->Left() + C.Label->Width() + 5);
    EXPECT_EQ(B->Top(), C.Designed.Top);
    EXPECT_EQ(B->Width(), C.Designed.Width());
    EXPECT_EQ(B->Height(), C.Designed.Height());
    EXPECT_FALSE(B->ControlStyle().Contains(csCaptureMouse));

    // The menu runs its own loop: each wait of it runs the next step (Escape when none is left).
    const TPoint Mid = B->ClientToScreen(TPoint(B->Width() / 2, B->Height() / 2));
    bool DownWhileOpen = false;
    RECT Open{};
    size_t Waits = 0;
    KxHeadlessSetIdleHandler([&] {
      if (Waits++ == 0) {
        DownWhileOpen = B->Down();
        if (TCustomkxBarControl* M = C.Menu->ItemLinks()->BarControl()) GetWindowRect(M->Handle(), &Open);
      }
      KxHeadlessKey(VK_ESCAPE);
    });
    KxHeadlessClick(Mid.X, Mid.Y);
    Application->ProcessMessages();
    KxHeadlessSetIdleHandler(nullptr);
    EXPECT_GT(Waits, 0u) << "the menu opened";
    EXPECT_TRUE(DownWhileOpen);
    const TPoint Below = B->ClientToScreen(TPoint(0, B->Height()));
    EXPECT_EQ((TPoint{Open.left, Open.top}), Below) << "the menu just below the button";
    EXPECT_EQ(C.Menu->ItemLinks()->BarControl(), nullptr);
    EXPECT_FALSE(B->Down()) << "up again once the menu closed";
  }
}

// The five animation texts, in place of what the list held; the width is the widest of them in the
// font given, plus 54.
TEST_F(CustomizationFormFixture, TheMenuAnimationTextsAndTheWidthOfTheirCombo) {
  TStringList* Texts = New<TStringList>();
  Texts->SetLineBreak(u"\n");
  Texts->Add(u"left over");
  auto* Font = New<TFont>();
  TBitmap* Measure = New<TBitmap>();
  for (Integer Height : {-11, -20}) {
    Font->SetHeight(Height);
    const Integer Width = TkxBarCustomCustomizationForm::PrepareMenuAnimationsComboBox(Font, Texts);
    ASSERT_EQ(Texts->Count(), 5);
    EXPECT_EQ(Texts->Text(), u"(None)\nRandom\nUnfold\nSlide\nFade\n");
    Measure->Canvas()->Font()->Assign(Font);
    Integer Widest = 0;
    for (const char16_t* T : {u"(None)", u"Random", u"Unfold", u"Slide", u"Fade"})
      Widest = std::max(Widest, Measure->Canvas()->TextWidth(T));
    EXPECT_EQ(Width, Widest + 54) << Height;
  }
  Measure->Free();
  Font->Free();
  Texts->Free();
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Keyboard

namespace {

TEST_F(CustomizationFormFixture, AcceleratorsAndTabReachTheListsAndButtonsAndEscapeCloses) {
  TkxBarCustomizationForm* F = OpenWindow(false);
  ASSERT_NE(F, nullptr);
  KxHeadlessActivate(F->Handle());
  Application->ProcessMessages();
  struct Case {
    TTabSheet* TkxBarCustomizationForm::*Page;
    int Key;
    const char* Focused;
  };
  // The underlined letters of the designed labels and boxes.
  const Case kCases[] = {
      {&TkxBarCustomizationForm::tsToolbars, 'A', "lbBarsList"},
      {&TkxBarCustomizationForm::tsItems, 'G', "lbCategories"},
      {&TkxBarCustomizationForm::tsItems, 'D', "lbItems"},
      {&TkxBarCustomizationForm::tsOptions, 'N', "CBMenusShowRecentItemsFirst"},
      {&TkxBarCustomizationForm::tsOptions, 'M', "ComboBoxMenuAnimationsEx"},
  };
  for (const Case& C : kCases) {
    F->PageControl->SetActivePage(F->*C.Page);
    KxHeadlessKey(C.Key, VK_MENU);
    Application->ProcessMessages();
    TWinControl* AFocused = F->ActiveControl();
    EXPECT_EQ(AFocused ? Utf8(AFocused->Name()) : std::string("none"), C.Focused) << char(C.Key);
  }
  // Tab from the toolbar list walks its buttons and the Close button.
  F->PageControl->SetActivePage(F->tsToolbars);
  F->lbBarsList->SetFocus();
  std::vector<std::string> Reached;
  for (Integer I = 0; I < 8; ++I) {
    KxHeadlessKey(VK_TAB);
    Application->ProcessMessages();
    if (TWinControl* A = F->ActiveControl()) Reached.push_back(Utf8(A->Name()));
  }
  for (const char* AName : {"BBarNew", "BClose", "lbBarsList"})
    EXPECT_NE(std::find(Reached.begin(), Reached.end(), AName), Reached.end()) << AName;

  KxHeadlessKey(VK_ESCAPE);
  Application->ProcessMessages();
  EXPECT_EQ(kxBarCustomizingForm(), nullptr);
}

} // namespace

namespace {

// The names of the controls that Tab reaches in AFrom's window, AFrom first, in the order reached (each
// once).
std::vector<std::string> TabWalk(TCustomForm* F, TWinControl* AFrom) {
  AFrom->SetFocus();
  Application->ProcessMessages();
  std::vector<std::string> Reached;
  for (Integer I = 0; I < 24; ++I) {
    TWinControl* A = F->ActiveControl();
    const std::string N = A ? Utf8(A->Name()) : std::string("none");
    if (std::find(Reached.begin(), Reached.end(), N) == Reached.end()) Reached.push_back(N);
    KxHeadlessKey(VK_TAB);
    Application->ProcessMessages();
  }
  return Reached;
}

// Every list, box and button of each page at design time (all five pages) is reached by Tab, the help
// button too while the manager shows it.
TEST_F(CustomizationFormFixture, TabReachesEveryListAndButtonOfEachPage) {
  Manager->SetMenusShowRecentItemsFirst(true);
  Manager->SetShowHint(true);
  Manager->SetShowHelpButton(true);
  TkxBarCustomizationForm* F = OpenWindow(true);
  ASSERT_NE(F, nullptr);
  // A toolbar selected, so that its rename and delete buttons are enabled.
  Manager->SelectComponent(Toolbar, soExclusive);
  F->DesignSelectionChanged(Manager, Toolbar);
  KxHeadlessActivate(F->Handle());
  Application->ProcessMessages();
  struct Case {
    TTabSheet* TkxBarCustomizationForm::*Page;
    std::vector<std::string> Reached; // each of them, in any order
  } const kCases[] = {
      {&TkxBarCustomizationForm::tsToolbars,
       {"lbBarsList", "BBarNew", "BBarRename", "BBarDelete", "BHelp", "BClose"}},
      {&TkxBarCustomizationForm::tsItems, {"lbCategories", "lbItems", "BHelp", "BClose"}},
      {&TkxBarCustomizationForm::tsOptions,
       {"CBMenusShowRecentItemsFirst", "CBShowFullMenusAfterDelay", "CBLargeIconsEx", "CBHint1Ex",
        "CBHint2Ex", "ComboBoxMenuAnimationsEx", "BHelp", "BClose"}},
      {&TkxBarCustomizationForm::tsCommands,
       {"LAllCommands", "CBShowCommandsWithShortCut", "BHelp", "BClose"}},
      {&TkxBarCustomizationForm::tsGroups, {"lbGroups", "lbGroupItems", "BHelp", "BClose"}},
  };
  for (const Case& C : kCases) {
    F->PageControl->SetActivePage(F->*C.Page);
    Application->ProcessMessages();
    const std::vector<std::string> Reached = TabWalk(F, F->BClose);
    std::string All;
    for (const std::string& N : Reached)
      All += N + " ";
    for (const std::string& N : C.Reached)
      EXPECT_TRUE(std::find(Reached.begin(), Reached.end(), N) != Reached.end())
          << N << " not reached on " << Utf8((F->*C.Page)->Name()) << ": " << All;
  }
}

// The underlined letters: a button's runs its action, a label's or a box's focuses its control; on the
// options page by the panel the paint style shows.
TEST_F(CustomizationFormFixture, TheUnderlinedLettersRunTheButtonsAndFocusTheBoxes) {
  TkxBarCustomizationForm* F = OpenWindow(false);
  ASSERT_NE(F, nullptr);
  KxHeadlessActivate(F->Handle());
  Application->ProcessMessages();
  std::vector<std::string> Ran;
  struct TWatched {
    TAction* Action;
    const char* Name;
  } const kActions[] = {
      {F->aNewToolBar, "new"}, {F->aRenameToolBar, "rename"}, {F->aDeleteToolBar, "delete"}};
  for (const TWatched& W : kActions)
    W.Action->SetOnExecute([&Ran, Name = W.Name](TObject*) { Ran.push_back(Name); });
  struct Case {
    TTabSheet* TkxBarCustomizationForm::*Page;
    TkxBarManagerStyle Style;
    int Key;
    const char* Want; // the action run, or the control focused
  } const kCases[] = {
      {&TkxBarCustomizationForm::tsToolbars, bmsEnhanced, 'N', "new"},
      {&TkxBarCustomizationForm::tsToolbars, bmsEnhanced, 'E', "rename"},
      {&TkxBarCustomizationForm::tsToolbars, bmsEnhanced, 'D', "delete"},
      {&TkxBarCustomizationForm::tsOptions, bmsEnhanced, 'U', "CBShowFullMenusAfterDelay"},
      {&TkxBarCustomizationForm::tsOptions, bmsEnhanced, 'L', "CBLargeIconsEx"},
      {&TkxBarCustomizationForm::tsOptions, bmsEnhanced, 'T', "CBHint1Ex"},
      {&TkxBarCustomizationForm::tsOptions, bmsEnhanced, 'H', "CBHint2Ex"},
      {&TkxBarCustomizationForm::tsOptions, bmsStandard, 'L', "CBLargeIcons"},
      {&TkxBarCustomizationForm::tsOptions, bmsStandard, 'T', "CBHint1"},
      {&TkxBarCustomizationForm::tsOptions, bmsStandard, 'H', "CBHint2"},
      {&TkxBarCustomizationForm::tsOptions, bmsStandard, 'M', "ComboBoxMenuAnimations"},
  };
  for (const Case& C : kCases) {
    if (Manager->Style() != C.Style) {
      Manager->SetStyle(C.Style);
      HostBarManagerStyleChanged();
    }
    // Both boxes that others depend on checked, so that those are enabled.
    Manager->SetMenusShowRecentItemsFirst(true);
    Manager->SetShowHint(true);
    UpdateBarManagerOptions();
    F->PageControl->SetActivePage(F->*C.Page);
    F->BClose->SetFocus();
    Application->ProcessMessages();
    Ran.clear();
    KxHeadlessKey(C.Key, VK_MENU);
    Application->ProcessMessages();
    TWinControl* A = F->ActiveControl();
    const std::string Got = !Ran.empty() ? Ran.back() : A ? Utf8(A->Name()) : std::string("none");
    EXPECT_EQ(Got, C.Want) << char(C.Key) << " style " << C.Style;
  }
}

// Ctrl+Up and Ctrl+Down move the selected rows of the command list and of the member list at design
// time, which stay selected; the first row does not go up, nor the last down.
TEST_F(CustomizationFormFixture, CtrlUpAndCtrlDownMoveTheSelectedRowsOfTheLists) {
  TkxBarCustomizationForm* F = OpenWindow(true);
  ASSERT_NE(F, nullptr);
  TkxBarGroup* G = Manager->CreateGroup();
  G->SetName(u"Edit");
  for (TkxBarComponent* C : std::initializer_list<TkxBarComponent*>{Open, SaveAs, Recent})
    G->Add(C);
  Manager->SelectComponent(G, soExclusive);
  F->SynchronizeListBoxes();
  F->DesignSelectionChanged(Manager, G);
  F->SynchronizeListBox(F->lbItems);
  struct Case {
    TListBox* TkxBarCustomizationForm::*List;
    Integer Row;
    Word Key;
    const char* Rows;
  } const kCases[] = {
      {&TkxBarCustomizationForm::lbItems, 2, VK_UP, "Open Recent* SaveAs"},
      {&TkxBarCustomizationForm::lbItems, 1, VK_DOWN, "Open SaveAs Recent*"},
      {&TkxBarCustomizationForm::lbItems, 0, VK_UP, "Open* SaveAs Recent"},
      {&TkxBarCustomizationForm::lbGroupItems, 0, VK_DOWN, "SaveAs Open* Recent"},
      {&TkxBarCustomizationForm::lbGroupItems, 1, VK_UP, "Open* SaveAs Recent"},
      {&TkxBarCustomizationForm::lbGroupItems, 2, VK_DOWN, "Open SaveAs Recent*"},
  };
  for (const Case& C : kCases) {
    TListBox* L = F->*C.List;
    L->ClearSelection();
    L->SetSelected(C.Row, true);
    L->SetItemIndex(C.Row);
    if (L == F->lbGroupItems)
      F->lbGroupItemsClick(L);
    else
      F->SynchronizeDesigner(L);
    SetHeldKeys({VK_CONTROL});
    L->Perform(WM_KEYDOWN, C.Key, 0);
    SetHeldKeys({});
    EXPECT_EQ(Rows(L), C.Rows) << Utf8(L->Name()) << " row " << C.Row;
  }
}

// At design time a command pressed in the command list and moved 3 pixels (more than half the system's drag
// size, less than all of it) is dragged: over the category list the row under the pointer is selected, and
// dropped there the command takes that category.
TEST_F(CustomizationFormFixture, ACommandDraggedFromTheListOntoACategoryTakesIt) {
  TkxBarCustomizationForm* F = OpenWindow(true);
  ASSERT_NE(F, nullptr);
  F->PageControl->SetActivePage(F->tsItems);
  KxHeadlessActivate(F->Handle());
  Application->ProcessMessages();
  ASSERT_EQ(Open->Category(), 0);
  auto Middle = [](TListBox* L, Integer ARow) {
    const TRect R = L->ItemRect(ARow);
    return L->ClientToScreen(TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2));
  };
  const Integer Row = F->lbItems->Items()->IndexOfObject(Open);
  ASSERT_GE(Row, 0) << Rows(F->lbItems);
  const TPoint Press = Middle(F->lbItems, Row), FileRow = Middle(F->lbCategories, 1);
  TkxBarDraggingState Over = dsNoDrag;
  Integer Selected = -1;
  const TIdleStepsRun R = RunAtIdleSteps(
      [Press] {
        KxHeadlessMouseMove(Press.X, Press.Y);
        KxHeadlessMouseDown();
        KxHeadlessMouseMove(Press.X + 3, Press.Y);
      },
      {[FileRow] { KxHeadlessMouseMove(FileRow.X, FileRow.Y); },
       [&] {
         Over = Manager->DragInfo()->DraggingState();
         Selected = F->lbCategories->ItemIndex();
       }});
  EXPECT_TRUE(R.Released);
  EXPECT_EQ(Over, dsCategory);
  EXPECT_EQ(Selected, 1);
  EXPECT_EQ(Open->Category(), 1);
}

// The window and the dialogs open inside the work area, wherever the work area lies on the screen.
TEST_F(CustomizationFormFixture, TheWindowAndTheDialogsOpenInsideTheWorkArea) {
  RECT Screen{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &Screen, 0);
  const RECT kAreas[] = {
      {Screen.right - 420, Screen.top, Screen.right, Screen.bottom},   // a strip at the right
      {Screen.left, Screen.bottom - 460, Screen.right, Screen.bottom}, // a strip at the bottom
      {Screen.left + 30, Screen.top + 40, Screen.left + 430, Screen.top + 470},
  };
  auto Inside = [](HWND W, const RECT& A) {
    RECT R{};
    GetWindowRect(W, &R);
    return R.left >= A.left && R.top >= A.top && R.right <= A.right && R.bottom <= A.bottom;
  };
  for (const RECT& A : kAreas) {
    SystemParametersInfoW(SPI_SETWORKAREA, 0, const_cast<RECT*>(&A), 0);
    TkxBarCustomizationForm* F = OpenWindow(false);
    ASSERT_NE(F, nullptr);
    EXPECT_TRUE(Inside(F->Handle(), A)) << "the window in " << A.left << "," << A.top;
    std::vector<std::string> Outside;
    auto Look = [&](TCustomForm* D) {
      if (!Inside(D->Handle(), A)) Outside.push_back(Utf8(D->ClassName()));
      KxHeadlessKey(VK_ESCAPE);
    };
    TScript Script({Look, Look, Look});
    String Name = u"Tools";
    kxBarEditName(Name, 0, 0, Manager, nullptr);
    kxBarItemAddEditor(Manager, 0);
    TkxBarGroup* G = Manager->CreateGroup();
    TList* Chosen = New<TList>();
    kxBarChooseGroupItem(G, Chosen);
    Chosen->Free();
    G->Free();
    EXPECT_EQ(Script.StepsRun(), 3u);
    EXPECT_TRUE(Outside.empty()) << Outside.front() << " outside " << A.left << "," << A.top;
    kxBarCustomizing(Manager, false);
  }
  SystemParametersInfoW(SPI_SETWORKAREA, 0, nullptr, 0);
}

} // namespace
