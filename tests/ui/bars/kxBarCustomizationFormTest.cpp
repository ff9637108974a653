// The customization window's pages: which pages show, the options panel by paint style and its boxes,
// the list of all commands, the group editor and the program's item-link handlers around the window.
#include "ui/bars/kxBarCustomizationForm.h"
#include "BarsDesignTestSupport.h"
#include "BarsModalScript.h"
#include "BarsTestSupport.h"
#include "platform/forms/Menus.h"
#include "platform/window/StdWindowClasses.h"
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
