#include "ui/bars/kxBarCustomizingForm.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/window/KxHeadless.h"
#include "tests/ui/bars/BarsDesignTestSupport.h"
#include "tests/ui/bars/BarsTestSupport.h"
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
// and lists no hidden bar.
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
}
