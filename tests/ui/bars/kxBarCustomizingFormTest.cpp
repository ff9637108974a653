#include "ui/bars/kxBarCustomizingForm.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/forms/StdCtrlsButton.h"
#include "platform/window/KxHeadless.h"
#include "tests/ui/bars/BarsDesignTestSupport.h"
#include "tests/ui/bars/BarsTestSupport.h"
#include "ui/bars/kxBarButtonControls.h"
#include "ui/bars/kxBarCustomizationForm.h"
#include "ui/bars/kxBarDesignController.h"
#include "ui/bars/kxBarLiveGuard.h"
#include "ui/bars/kxBarPopupMenu.h"
#include "ui/bars/kxBarSelection.h"
#include "ui/bars/kxBarToolbar.h"

using namespace barstest;

namespace {

// The window's base with the three lists it asks for: what the concrete window supplies.
class TTestCustomizingForm : public TkxBarCustomCustomizationForm {
  KX_CLASS(TTestCustomizingForm, TkxBarCustomCustomizationForm)
 public:
  TListBox* GetBarListBox() override { return List(FBars, 0); }
  TListBox* GetCategoriesList() override { return List(FCategories, 1); }
  TListBox* GetItemsListBox() override { return List(FItems, 2); }
  void SynchronizeListBoxes() override {
    SynchronizeListBox(GetBarListBox());
    SynchronizeListBox(GetCategoriesList());
    SynchronizeListBox(GetItemsListBox());
  }
  void DesignSelectionChanged(TObject*, TObject*) override {
    if (ComponentState().Contains(csDestroying)) return;
    SynchronizeListBoxSelection(GetBarListBox());
    SynchronizeListBoxSelection(GetItemsListBox());
  }
  void SelectPage(Integer) override {}
  void SwitchToItemsPage() override {}
  void UpdateHelpButton() override {}
  void UpdateOptions() override {}

 private:
  TListBox* List(TListBox*& AList, Integer AColumn) {
    if (!AList) {
      AList = New<TListBox>(this);
      AList->SetParent(this);
      AList->SetBounds(4 + AColumn * 120, 4, 116, 200);
    }
    return AList;
  }
  TListBox* FBars = nullptr;
  TListBox* FCategories = nullptr;
  TListBox* FItems = nullptr;
};

class CustomizingFormFixture : public BarsFixture {
 protected:
  void SetUp() override {
    BarsFixture::SetUp();
    SavedClass = kxBarCustomizationFormClass;
    kxBarCustomizationFormClass = TTestCustomizingForm::StaticClass();
    SavedDialogs = kxBarCustomizingDialogs();
  }
  void TearDown() override {
    KxHeadlessSetIdleHandler(nullptr);
    Manager->Customizing(false);
    kxBarCustomizationFormClass = SavedClass;
    kxBarCustomizingDialogs() = SavedDialogs;
    BarsFixture::TearDown();
  }
  TkxBarCustomCustomizationForm* Open() {
    Manager->Customizing(true);
    return kxBarCustomizingForm();
  }
  // Each message box is answered with AAnswer; its text is kept.
  void AnswerBoxes(int AAnswer) {
    KxHeadlessSetIdleHandler([this, AAnswer] {
      HWND ABox = FindWindowW(u"#32770", nullptr);
      if (!ABox) return;
      char16_t AText[256];
      const Integer ALength = GetWindowTextW(GetDlgItem(ABox, 0xFFFF), AText, 256);
      BoxTexts.emplace_back(AText, static_cast<std::size_t>(ALength));
      SendMessageW(ABox, WM_COMMAND, static_cast<WPARAM>(AAnswer), 0);
    });
  }
  static std::string Rows(TListBox* AList) {
    std::string S;
    for (Integer I = 0; I < AList->Items()->Count(); ++I) {
      if (!S.empty()) S += ' ';
      S += Utf8(AList->Items()->Strings(I));
    }
    return S;
  }
  static std::string Selected(TListBox* AList) {
    std::string S;
    for (Integer I = 0; I < AList->Items()->Count(); ++I)
      if (AList->MultiSelect() ? AList->Selected(I) : AList->ItemIndex() == I) S += std::to_string(I);
    return S;
  }
  static void Key(TListBox* AList, Word AKey, const std::vector<Word>& AHeld = {}) {
    SetHeldKeys(AHeld);
    AList->Perform(WM_KEYDOWN, AKey, 0);
    SetHeldKeys({});
  }
  // The registry's item controls and the real customization window, on the shown form.
  void RealControlsAndWindow() {
    RestoreItemControlClasses();
    kxBarCustomizationFormClass = TkxBarCustomizationForm::StaticClass();
    Form->SetBounds(0, 0, 400, 300);
    Form->Show();
  }
  // A toolbar with a link to each item, shown at the top of the form.
  TkxBar* DockedBar(std::initializer_list<TkxBarItem*> AItems) {
    TkxBar* B = Bar(u"Tools");
    for (TkxBarItem* I : AItems)
      B->ItemLinks()->Add(I);
    B->SetDockingStyle(dsTop);
    B->SetVisible(true);
    KxHeadlessProcessMessages();
    return B;
  }
  // ACount commands I0, I1 ... and the window opened.
  TkxBarCustomCustomizationForm* OpenWithCommands(Integer ACount, std::vector<TkxBarItem*>& AItems) {
    for (Integer I = 0; I < ACount; ++I)
      AItems.push_back(Item((u"I" + IntToStr(I)).c_str()));
    return Open();
  }
  // The test form and a manager of the designer double, in design mode.
  void Design() {
    TDesignMode::Set(Form, true);
    TDesignMode::Set(Manager, true);
    Manager->SetDesignHelper(&Designer);
  }

  TClass SavedClass = nullptr;
  TkxBarCustomizingDialogs SavedDialogs;
  std::vector<String> BoxTexts;
  TTestDesigner Designer;
};

} // namespace

// Showing: the merges undone, the show event, then the window; hiding: the window gone, the sub-menu
// editor freed, the hide event, the merges made again. A second opening, also by another manager, does
// nothing.
TEST_F(CustomizingFormFixture, ShowAndHideRunInOrderWithOneWindowPerProcess) {
  TkxBar* AMain = Bar(u"Main");
  TkxBar* AChild = Bar(u"Child");
  AMain->Merge(AChild);
  std::vector<std::string> Log;
  Manager->OnShowCustomizingForm = [&](TObject* Sender) {
    EXPECT_EQ(Sender, Manager);
    Log.push_back(std::string("show merged=") + std::to_string(AMain->MergedBars().size()) +
                  " window=" + std::to_string(kxBarCustomizingForm() != nullptr));
  };
  kxBarCustomizingDialogs().FreeSubMenuEditor = [&] {
    Log.push_back("editor freed window=" + std::to_string(kxBarCustomizingForm() != nullptr));
  };
  Manager->OnHideCustomizingForm = [&](TObject*) {
    Log.push_back("hide merged=" + std::to_string(AMain->MergedBars().size()));
  };
  TkxBarCustomCustomizationForm* F = Open();
  ASSERT_NE(F, nullptr);
  EXPECT_TRUE(IsCustomizing());
  EXPECT_TRUE(Manager->IsCustomizing());
  EXPECT_EQ(F->BarManager(), Manager);

  TForm* AOtherForm = New<TForm>(Application);
  auto* AOther = New<TkxBarManager>(AOtherForm);
  AOther->Customizing(true);
  Manager->Customizing(true);
  EXPECT_EQ(kxBarCustomizingForm(), F);

  Manager->Customizing(false);
  EXPECT_EQ(kxBarCustomizingForm(), nullptr);
  EXPECT_FALSE(Manager->IsCustomizing());
  EXPECT_EQ(AChild->MergedWith(), AMain);
  EXPECT_EQ(Log,
            (std::vector<std::string>{"show merged=0 window=0", "editor freed window=0", "hide merged=0"}));
  AOther->Customizing(false);
  AOtherForm->Free();
  Manager->OnShowCustomizingForm = Manager->OnHideCustomizingForm = nullptr;
}

// Closing the window itself ends the manager's customizing once, and the manager's handlers of its
// bars and items come back.
TEST_F(CustomizingFormFixture, ClosingTheWindowEndsCustomizingAndGivesTheHandlersBack) {
  int ABarChanges = 0;
  Manager->Bars()->SetOnChange(
      [&](TObject*, TgxComponentCollectionItem*, TgxComponentCollectionNotification) { ++ABarChanges; });
  int AHides = 0;
  Manager->OnHideCustomizingForm = [&](TObject*) { ++AHides; };
  TkxBarCustomCustomizationForm* F = Open();
  ASSERT_NE(F, nullptr);
  Bar(u"One");
  EXPECT_EQ(ABarChanges, 1);
  EXPECT_EQ(F->BarListBox()->Items()->Count(), 1);
  F->Free();
  EXPECT_EQ(kxBarCustomizingForm(), nullptr);
  EXPECT_FALSE(Manager->IsCustomizing());
  EXPECT_EQ(AHides, 1);
  Bar(u"Two");
  EXPECT_EQ(ABarChanges, 2);
  EXPECT_EQ(Manager->DesignHelper(), nullptr);
  Manager->Bars()->SetOnChange(nullptr);
  Manager->OnHideCustomizingForm = nullptr;
}

// While the window shows, the forms of the managers and the other managers' floating toolbars are
// disabled; hiding it enables them again.
TEST_F(CustomizingFormFixture, OtherFormsAndFloatingToolbarsAreDisabledWhileTheWindowShows) {
  Form->SetBounds(0, 0, 300, 200);
  Form->Show();
  TForm* AOtherForm = New<TForm>(Application);
  AOtherForm->SetBounds(320, 0, 300, 200);
  AOtherForm->Show();
  auto* AOther = New<TkxBarManager>(AOtherForm);
  TkxBar* AFloating = AOther->Bars()->Add();
  AFloating->SetCaption(u"Floating");
  AFloating->SetDockingStyle(dsNone);
  AFloating->SetVisible(true);
  KxHeadlessProcessMessages();
  ASSERT_TRUE(AFloating->Control() && AFloating->Control()->HandleAllocated());
  HWND AFloatingWnd = AFloating->Control()->Handle();

  TkxBarCustomCustomizationForm* F = Open();
  ASSERT_NE(F, nullptr);
  EXPECT_FALSE(IsWindowEnabled(Form->Handle()));
  EXPECT_FALSE(IsWindowEnabled(AOtherForm->Handle()));
  EXPECT_FALSE(IsWindowEnabled(AFloatingWnd));
  EXPECT_TRUE(IsWindowEnabled(F->Handle()));
  Manager->Customizing(false);
  EXPECT_TRUE(IsWindowEnabled(Form->Handle()));
  EXPECT_TRUE(IsWindowEnabled(AOtherForm->Handle()));
  EXPECT_TRUE(IsWindowEnabled(AFloatingWnd));
  AOtherForm->Free();
}

// The toolbar's open pop-ups close before the real window opens at run time: a dropped-down sub-menu and
// the quick pop-up of the mark.
TEST_F(CustomizingFormFixture, SwitchingCustomizingOnClosesTheToolbarsPopups) {
  RealControlsAndWindow();
  struct Case {
    const char* What;
    std::function<void(TkxBarControl*)> Open;
    std::function<bool(TkxBarControl*)> IsOpen;
  };
  const Case kCases[] = {{"a sub-menu",
                          [](TkxBarControl* C) {
                            auto* S =
                                dynamic_cast<TkxBarSubItemControl*>(C->ItemLinks()->Items(1)->Control());
                            ASSERT_NE(S, nullptr);
                            const TRect R = S->FBounds;
                            POINT P{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
                            ClientToScreen(C->Handle(), &P);
                            KxHeadlessClick(P.x, P.y);
                            KxHeadlessProcessMessages();
                          },
                          [](TkxBarControl* C) { return C->ChildBar() != nullptr; }},
                         {"the quick pop-up", [](TkxBarControl* C) { C->SetMarkState(msPressed); },
                          [](TkxBarControl*) { return BarDesignController()->QuickControl() != nullptr; }}};
  auto* Sub = Item<TkxBarSubItem>(u"Sub");
  Sub->ItemLinks()->Add(Item(u"Inner"));
  TkxBarButton* Plain = Item(u"Plain");
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.What);
    TkxBar* Tools = DockedBar({Plain, Sub});
    TkxBarControl* T = Tools->Control();
    ASSERT_TRUE(T && T->HandleAllocated());
    C.Open(T);
    ASSERT_TRUE(C.IsOpen(T));
    ASSERT_NE(Open(), nullptr);
    EXPECT_FALSE(C.IsOpen(T));
    Manager->Customizing(false);
    Tools->Free();
  }
}

// On and off at run time with the real window: the links whose items show only while customizing, or only
// while not, come and go on every bar, sub-menu and pop-up menu; the toolbar's item controls are made
// again for what it shows now, and its window is drawn again.
TEST_F(CustomizingFormFixture, SwitchingCustomizingRemakesTheLinksShownAndRepaintsTheBars) {
  RealControlsAndWindow();
  TkxBarButton* Always = Item(u"Always");
  TkxBarButton* Custom = Item(u"Custom");
  Custom->SetVisible(ivInCustomizing);
  TkxBarButton* Plain = Item(u"Plain");
  Plain->SetVisible(ivNotInCustomizing);
  auto* Sub = Item<TkxBarSubItem>(u"Sub");
  auto* Menu = New<TkxBarPopupMenu>(Form);
  for (TkxBarItemLinks* L : {Sub->ItemLinks(), Menu->ItemLinks()})
    for (TkxBarItem* I : std::initializer_list<TkxBarItem*>{Always, Custom, Plain})
      L->Add(I);
  TkxBar* Tools = DockedBar({Always, Custom, Plain});
  TkxBarControl* C = Tools->Control();
  ASSERT_TRUE(C && C->HandleAllocated());
  auto Shown = [&] {
    std::string S;
    for (TkxBarItemLinks* L : {Tools->ItemLinks(), Sub->ItemLinks(), Menu->ItemLinks()})
      S += Names(L->VisibleItems()) + ", ";
    std::vector<TkxBarItemLink*> WithControls;
    for (Integer I = 0; I < Tools->ItemLinks()->Count(); ++I)
      if (Tools->ItemLinks()->Items(I)->Control()) WithControls.push_back(Tools->ItemLinks()->Items(I));
    return S + "controls " + Names(WithControls);
  };
  ASSERT_EQ(Shown(), "Always Plain, Always Plain, Always Plain, controls Always Plain");
  struct Case {
    bool On;
    const char* Shown;
  } const kCases[] = {{true, "Always Custom, Always Custom, Always Custom, controls Always Custom"},
                      {false, "Always Plain, Always Plain, Always Plain, controls Always Plain"}};
  for (const Case& K : kCases) {
    SCOPED_TRACE(K.On);
    TkxBarLiveGuard Before(Tools->ItemLinks()->Items(0)->Control());
    const Integer Repaints = C->RepaintCount();
    Manager->Customizing(K.On);
    EXPECT_EQ(kxBarCustomizingForm() != nullptr, K.On);
    EXPECT_EQ(Shown(), K.Shown);
    EXPECT_FALSE(Before.Alive());
    EXPECT_GT(C->RepaintCount(), Repaints);
  }
}

// The side zones of the frame size the window vertically only; the minimum height is its first one and
// the width is fixed.
TEST_F(CustomizingFormFixture, TheWindowSizesVerticallyOnly) {
  TkxBarCustomCustomizationForm* F = Open();
  ASSERT_NE(F, nullptr);
  RECT R{};
  GetWindowRect(F->Handle(), &R);
  struct Case {
    int X, Y;
    LRESULT Expected;
  };
  const Case kCases[] = {
      {R.left + 1, (R.top + R.bottom) / 2, HTCLIENT},
      {R.right - 2, (R.top + R.bottom) / 2, HTCLIENT},
      {R.left + 1, R.top + 1, HTTOP},
      {R.right - 2, R.top + 1, HTTOP},
      {R.left + 1, R.bottom - 2, HTBOTTOM},
      {R.right - 2, R.bottom - 2, HTBOTTOM},
      {(R.left + R.right) / 2, R.bottom - 2, HTBOTTOM},
  };
  for (const Case& C : kCases)
    EXPECT_EQ(SendMessageW(F->Handle(), WM_NCHITTEST, 0, MAKELPARAM(C.X, C.Y)), C.Expected)
        << C.X << "," << C.Y;
  EXPECT_EQ(F->Constraints()->MinWidth(), F->Width());
  EXPECT_EQ(F->Constraints()->MaxWidth(), F->Width());
  EXPECT_EQ(F->Constraints()->MinHeight(), F->Height());
}

// At run time the window's selection controller keeps one bar and one item; the toolbar list follows it
// and lists no hidden bar; a selected bar that is freed leaves the selection.
TEST_F(CustomizingFormFixture, RunTimeSelectionKeepsOneBarAndOneItem) {
  TkxBar* A = Bar(u"A");
  TkxBar* B = Bar(u"B");
  TkxBar* AHidden = Bar(u"Hidden");
  AHidden->SetHidden(true);
  TkxBarItem* I1 = Item(u"I1");
  TkxBarItem* I2 = Item(u"I2");
  TkxBarCustomCustomizationForm* F = Open();
  ASSERT_NE(F, nullptr);
  EXPECT_EQ(Rows(F->BarListBox()), "A B");
  EXPECT_FALSE(F->BarListBox()->MultiSelect());
  TkxBarObjectList S;
  Manager->GetSelection(S);
  EXPECT_EQ(S, (TkxBarObjectList{A}));
  EXPECT_EQ(Selected(F->BarListBox()), "0");
  for (TObject* O : {static_cast<TObject*>(I1), static_cast<TObject*>(B), static_cast<TObject*>(I2)})
    Manager->SelectComponent(O, TkxBarSelectionOperation::soAdd);
  S.clear();
  Manager->GetSelection(S);
  EXPECT_EQ(S, (TkxBarObjectList{B, I2}));
  EXPECT_EQ(Selected(F->BarListBox()), "1");
  EXPECT_EQ(F->SelectedBar(), B);
  // A selected bar that is freed leaves the selection.
  B->Free();
  Manager->SelectComponent(A, TkxBarSelectionOperation::soAdd);
  S.clear();
  Manager->GetSelection(S);
  EXPECT_EQ(S, (TkxBarObjectList{I2, A}));
}

// The toolbar list's keys: Space shows or hides the selected bar, or beeps and keeps the check of a bar
// that cannot close; Insert makes a toolbar with the name asked; Delete asks, Cancel keeps the bar, OK
// deletes it.
TEST_F(CustomizingFormFixture, ToolbarListKeysToggleAddAndDeleteBars) {
  TkxBar* A = Bar(u"A");
  TkxBar* AFixed = Bar(u"Fixed");
  AFixed->SetAllowClose(false);
  TkxBarCustomCustomizationForm* F = Open();
  ASSERT_NE(F, nullptr);
  TListBox* L = F->BarListBox();
  ASSERT_EQ(Rows(L), "A Fixed");

  struct Case {
    Integer Row;
    bool VisibleAfter;
    int Beeps;
  };
  const Case kCases[] = {{0, !A->Visible(), 0}, {1, AFixed->Visible(), 1}};
  for (const Case& C : kCases) {
    TkxBar* ABar = F->GetBarList(C.Row);
    L->SetItemIndex(C.Row);
    const int ABeeps = KxHeadlessMessageBeepCount();
    Key(L, VK_SPACE);
    EXPECT_EQ(ABar->Visible(), C.VisibleAfter) << C.Row;
    EXPECT_EQ(KxHeadlessMessageBeepCount() - ABeeps, C.Beeps) << C.Row;
  }

  // Insert adds a toolbar through the manager, which asks its name in the name dialog: typed, then Enter.
  bool Named = false;
  Application->OnIdle = [&Named](TObject*, bool& Done) {
    Done = false;
    if (Named) return;
    for (Integer I = 0; I < Screen->CustomFormCount(); ++I)
      if (Screen->CustomForms(I)->FormState().Contains(fsModal)) {
        Named = true;
        KxHeadlessKey('A', VK_CONTROL);
        KxHeadlessKey(VK_DELETE);
        KxHeadlessText(u"Mine");
        KxHeadlessKey(VK_RETURN);
        return;
      }
  };
  Key(L, VK_INSERT);
  Application->OnIdle = nullptr;
  EXPECT_TRUE(Named);
  ASSERT_EQ(Manager->Bars()->Count(), 3);
  EXPECT_EQ(Rows(L), "A Fixed Mine");

  L->SetItemIndex(0);
  for (int AAnswer : {IDCANCEL, IDOK}) {
    BoxTexts.clear();
    AnswerBoxes(AAnswer);
    Key(L, VK_DELETE);
    KxHeadlessSetIdleHandler(nullptr);
    ASSERT_EQ(BoxTexts.size(), 1u) << AAnswer;
    EXPECT_EQ(BoxTexts[0], u"Are you sure you want to delete the 'A' toolbar?");
  }
  EXPECT_EQ(Manager->Bars()->Count(), 2);
  EXPECT_EQ(Rows(L), "Fixed Mine");
}

// Categories added at the end, inserted before the selected one and renamed with the name asked; deleted
// after a confirmation, the same row selected again or the new last one; Delete is disabled for the last
// category left.
TEST_F(CustomizingFormFixture, CategoriesAreAddedInsertedRenamedAndDeletedWithConfirmation) {
  TkxBarCustomCustomizationForm* F = Open();
  ASSERT_NE(F, nullptr);
  TListBox* L = F->CategoriesList();
  String ANext;
  std::vector<Integer> AActions;
  kxBarCustomizingDialogs().AskName = [&](TkxBarManager*, bool ACategory, Integer AAction, String& AName) {
    EXPECT_TRUE(ACategory);
    AActions.push_back(AAction);
    AName = ANext;
    return true;
  };
  auto Categories = [this] {
    std::string S;
    for (Integer I = 0; I < Manager->Categories()->Count(); ++I)
      S += (S.empty() ? "" : " ") + Utf8(Manager->Categories()->Strings(I));
    return S;
  };
  ANext = u"Edit";
  F->CategoriesAddClick(nullptr);
  ANext = u"File";
  F->CategoriesInsertClick(nullptr);
  EXPECT_EQ(Categories(), "Default File Edit");
  EXPECT_EQ(Rows(L), "Default File Edit");
  EXPECT_EQ(Selected(L), "1");
  ANext = u"Files";
  F->CategoriesRenameClick(nullptr);
  EXPECT_EQ(Categories(), "Default Files Edit");
  EXPECT_EQ(Rows(L), "Default Files Edit");
  EXPECT_EQ(AActions, (std::vector<Integer>{0, 1, 2}));

  struct Case {
    Integer Row;
    int Answer;
    const char16_t* Asked;
    const char* RowsAfter;
    const char* SelectedAfter;
  };
  const Case kCases[] = {
      {1, IDCANCEL, u"Files", "Default Files Edit", "1"},
      {1, IDOK, u"Files", "Default Edit", "1"},
      {1, IDOK, u"Edit", "Default", "0"},
  };
  for (const Case& C : kCases) {
    L->SetItemIndex(C.Row);
    F->CategoriesPopupMenuPopup(nullptr);
    EXPECT_TRUE(F->CategoriesDelete->Enabled()) << C.RowsAfter;
    BoxTexts.clear();
    AnswerBoxes(C.Answer);
    F->CategoriesDeleteClick(nullptr);
    KxHeadlessSetIdleHandler(nullptr);
    ASSERT_EQ(BoxTexts.size(), 1u);
    EXPECT_EQ(BoxTexts[0], u"Are you sure you want to delete the '" + String(C.Asked) + u"' category?");
    EXPECT_EQ(Rows(L), C.RowsAfter);
    EXPECT_EQ(Categories(), C.RowsAfter);
    EXPECT_EQ(Selected(L), C.SelectedAfter) << C.RowsAfter;
  }
  F->CategoriesPopupMenuPopup(nullptr);
  EXPECT_FALSE(F->CategoriesDelete->Enabled());
}

// At design time the selected commands move together: rows 0 and 1 cannot move up; rows 1 and 3 of 5
// moved up end at rows 0 and 1, in the manager's items as in the list, and the designer is told.
TEST_F(CustomizingFormFixture, SelectedCommandsMoveUpTogether) {
  Design();
  for (const char16_t* AName : {u"I0", u"I1", u"I2", u"I3", u"I4"})
    Item(AName);
  TkxBarCustomCustomizationForm* F = Open();
  ASSERT_NE(F, nullptr);
  TListBox* L = F->ItemsListBox();
  ASSERT_TRUE(L->MultiSelect());
  ASSERT_EQ(Rows(L), "I0 I1 I2 I3 I4");
  auto Select = [&](std::initializer_list<Integer> ARows) {
    L->ClearSelection();
    for (Integer R : ARows)
      L->SetSelected(R, true);
    F->SynchronizeDesigner(L);
    F->UpdateItemsListEvents();
  };
  Select({0, 1});
  EXPECT_FALSE(F->aMoveUpItem->Enabled());
  EXPECT_TRUE(F->aMoveDownItem->Enabled());
  Select({3, 4});
  EXPECT_TRUE(F->aMoveUpItem->Enabled());
  EXPECT_FALSE(F->aMoveDownItem->Enabled());

  Select({1, 3});
  ASSERT_TRUE(F->aMoveUpItem->Enabled());
  const Integer AModified = Designer.ModifiedCount;
  F->aMoveUpItem->Execute();
  EXPECT_EQ(Rows(L), "I1 I3 I0 I2 I4");
  EXPECT_EQ(Selected(L), "01");
  EXPECT_EQ(Utf8(Manager->Items(0)->Name()) + Utf8(Manager->Items(1)->Name()), "I1I3");
  EXPECT_EQ(Designer.ModifiedCount, AModified + 1);
  F->UpdateItemsListEvents();
  EXPECT_FALSE(F->aMoveUpItem->Enabled());
}

// The move actions by the rows selected of 5: a selected row moves up unless it is in the selected block
// that starts at row 0, down unless it is in the one that ends at the last row; at run time (one row
// selected) alike.
TEST_F(CustomizingFormFixture, TheMoveActionsFollowTheSelectedBlocksAtTheEnds) {
  const struct {
    std::vector<Integer> Rows;
    bool Up, Down;
  } kCases[] = {
      {{}, false, false},      {{0}, false, true},          {{4}, true, false},
      {{2}, true, true},       {{0, 4}, true, true},        {{0, 1, 2, 3, 4}, false, false},
      {{0, 1, 3}, true, true}, {{0, 1, 2, 3}, false, true}, {{1, 2, 3, 4}, true, false},
      {{0, 2, 4}, true, true},
  };
  for (bool ADesigning : {true, false}) {
    if (ADesigning) Design();
    for (const char16_t* AName : {u"I0", u"I1", u"I2", u"I3", u"I4"})
      Item(AName);
    TkxBarCustomCustomizationForm* F = Open();
    ASSERT_NE(F, nullptr);
    TListBox* L = F->ItemsListBox();
    ASSERT_EQ(L->MultiSelect(), ADesigning);
    for (const auto& C : kCases) {
      if (!ADesigning && C.Rows.size() > 1) continue;
      SCOPED_TRACE(testing::PrintToString(C.Rows) + (ADesigning ? " designing" : " at run time"));
      L->ClearSelection();
      for (Integer R : C.Rows)
        L->SetSelected(R, true);
      F->UpdateItemsListEvents();
      EXPECT_EQ(F->aMoveUpItem->Enabled(), C.Up);
      EXPECT_EQ(F->aMoveDownItem->Enabled(), C.Down);
    }
    Manager->Customizing(false);
    for (Integer I = Manager->ItemCount() - 1; I >= 0; --I)
      Manager->Items(I)->Free();
    if (ADesigning) {
      Manager->SetDesignHelper(nullptr);
      TDesignMode::Set(Manager, false);
      TDesignMode::Set(Form, false);
    }
  }
}

// The command list shows the designer's selection and only it, scrolled as little as it takes to show the
// first selected row, and keeps it when rebuilt; one command selected is the window's selected item.
TEST_F(CustomizingFormFixture, TheCommandListShowsTheSelectionAndKeepsItWhenRebuilt) {
  Design();
  TkxBar* ABar = Bar(u"A");
  std::vector<TkxBarItem*> AItems;
  TkxBarCustomCustomizationForm* F = OpenWithCommands(30, AItems);
  ASSERT_NE(F, nullptr);
  TListBox* L = F->ItemsListBox();
  ASSERT_EQ(L->Items()->Count(), 30);
  // Row 12 the last whole row shown, row 13 below the list.
  auto ShowsRow12AtTheBottom = [&] {
    return L->ItemRect(12).Bottom <= L->ClientHeight() && L->ItemRect(13).Bottom > L->ClientHeight();
  };
  ASSERT_GT(L->ItemRect(12).Bottom, L->ClientHeight()) << "row 12 is out of view at first";
  L->SetSelected(1, true);
  L->SetSelected(2, true);
  Designer.Selection = {AItems[20], ABar, AItems[12]};
  F->SynchronizeListBoxSelection(L);
  EXPECT_EQ(Selected(L), "1220");
  EXPECT_TRUE(ShowsRow12AtTheBottom());
  EXPECT_EQ(F->SelectedItem(), nullptr);
  F->SynchronizeListBox(L);
  EXPECT_EQ(Selected(L), "1220");
  EXPECT_TRUE(ShowsRow12AtTheBottom());
  TkxBarObjectList ASelection;
  F->GetSelection(L, ASelection);
  EXPECT_EQ(ASelection, (TkxBarObjectList{AItems[12], AItems[20]}));

  Designer.Selection = {AItems[25]};
  F->SynchronizeListBox(L);
  EXPECT_EQ(Selected(L), "25");
  EXPECT_EQ(F->SelectedItem(), AItems[25]);
  EXPECT_LE(L->ItemRect(25).Bottom, L->ClientHeight());
  const Integer ATop = L->TopIndex();
  Designer.Selection = {};
  F->SynchronizeListBox(L);
  EXPECT_EQ(Selected(L), "");
  EXPECT_EQ(L->TopIndex(), ATop) << "nothing selected keeps the rows shown";
}

// At run time the command list selects the one command the window's selection holds, before and after a
// rebuild.
TEST_F(CustomizingFormFixture, AtRunTimeTheCommandListKeepsItsOneSelectedCommandWhenRebuilt) {
  Bar(u"A");
  std::vector<TkxBarItem*> AItems;
  TkxBarCustomCustomizationForm* F = OpenWithCommands(30, AItems);
  ASSERT_NE(F, nullptr);
  TListBox* L = F->ItemsListBox();
  ASSERT_FALSE(L->MultiSelect());
  Manager->SelectComponent(AItems[25], TkxBarSelectionOperation::soAdd);
  EXPECT_EQ(Selected(L), "25");
  F->SynchronizeListBox(L);
  EXPECT_EQ(Selected(L), "25");
  EXPECT_EQ(F->SelectedItem(), AItems[25]);
  EXPECT_LE(L->ItemRect(25).Bottom, L->ClientHeight());
  EXPECT_GE(L->ItemRect(25).Top, 0);
}

// Space, Insert and Delete in the command list at design time: Insert adds through the add-command
// dialog with the selected category, Delete deletes the selected commands and selects the next row.
TEST_F(CustomizingFormFixture, CommandListInsertAndDeleteAtDesignTime) {
  Design();
  Item(u"I0");
  Item(u"I1");
  Item(u"I2");
  TkxBarCustomCustomizationForm* F = Open();
  ASSERT_NE(F, nullptr);
  TListBox* L = F->ItemsListBox();
  Integer ACategoryAsked = -1;
  kxBarCustomizingDialogs().AddItem = [&](TkxBarManager* M, Integer ACategory) -> TkxBarItem* {
    ACategoryAsked = ACategory;
    TkxBarItem* AItem = Item(u"New");
    EXPECT_EQ(AItem->BarManager(), M);
    return AItem;
  };
  Key(L, VK_INSERT);
  EXPECT_EQ(ACategoryAsked, 0);
  EXPECT_EQ(Rows(L), "I0 I1 I2 New");
  EXPECT_EQ(Designer.Selection, (TkxBarObjectList{Manager->GetItemByName(u"New")}));

  L->ClearSelection();
  L->SetSelected(1, true);
  L->SetItemIndex(1);
  F->SynchronizeDesigner(L);
  Key(L, VK_DELETE);
  EXPECT_EQ(Manager->GetItemByName(u"I1"), nullptr);
  EXPECT_EQ(Rows(L), "I0 I2 New");
  EXPECT_EQ(Selected(L), "1");
  EXPECT_EQ(Designer.Selection, (TkxBarObjectList{Manager->GetItemByName(u"I2")}));
}

// The deferred rebuild: a burst of requests rebuilds the list once.
TEST_F(CustomizingFormFixture, ABurstOfDeferredRebuildsGivesOneRebuild) {
  Item(u"I0");
  TkxBarCustomCustomizationForm* F = Open();
  ASSERT_NE(F, nullptr);
  TListBox* L = F->ItemsListBox();
  KxHeadlessProcessMessages();
  int ARebuilds = 0;
  TWndMethod AOld = L->WindowProc();
  L->SetWindowProc([&](TMessage& M) {
    if (M.Msg == KXM_REFRESHLISTBOX && M.WParam == 0) ++ARebuilds;
    AOld(M);
  });
  for (int I = 0; I < 5; ++I)
    F->DeferredCallSynchronizationListBox(L);
  EXPECT_EQ(ARebuilds, 0);
  KxHeadlessProcessMessages();
  EXPECT_EQ(ARebuilds, 1);
  L->SetWindowProc(AOld);
}

// The wheel over a list while a control that is no list has the focus scrolls that list by the wheel's
// lines, up for a positive delta.
TEST_F(CustomizingFormFixture, TheWheelScrollsTheListUnderThePointer) {
  for (int I = 0; I < 30; ++I)
    Item((u"I" + IntToStr(I)).c_str());
  TkxBarCustomCustomizationForm* F = Open();
  ASSERT_NE(F, nullptr);
  TListBox* L = F->ItemsListBox();
  ASSERT_EQ(L->Items()->Count(), 30);
  auto* AButton = New<TButton>(F);
  AButton->SetParent(F);
  AButton->SetBounds(4, 250, 75, 23);
  KxHeadlessActivate(F->Handle());
  AButton->SetFocus();
  KxHeadlessProcessMessages();
  const TPoint P = L->ClientToScreen(TPoint{10, 10});
  const Integer ALines = Mouse->WheelScrollLines();
  KxHeadlessWheel(P.X, P.Y, -120);
  KxHeadlessProcessMessages();
  EXPECT_EQ(L->TopIndex(), ALines);
  KxHeadlessWheel(P.X, P.Y, 120);
  KxHeadlessProcessMessages();
  EXPECT_EQ(L->TopIndex(), 0);
}
