#include "ui/bars/kxBarCustomizingForm.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/window/KxHeadless.h"
#include "tests/ui/bars/BarsDesignTestSupport.h"
#include "tests/ui/bars/BarsTestSupport.h"
#include "ui/bars/kxBarPopupMenu.h"
#include "ui/bars/kxBarSelection.h"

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
  }
  void TearDown() override {
    if (kxBarCustomizingForm()) kxBarCustomizing(Manager, false);
    kxBarCustomizationFormClass = SavedClass;
    BarsFixture::TearDown();
  }
  TkxBarCustomCustomizationForm* Open() {
    kxBarCustomizing(Manager, true);
    return kxBarCustomizingForm();
  }
  TClass SavedClass = nullptr;
};

} // namespace

TEST_F(CustomizingFormFixture, OpensOneWindowWithItsOwnComponentsAndClosesIt) {
  TkxBarCustomCustomizationForm* F = Open();
  ASSERT_NE(F, nullptr);
  EXPECT_TRUE(IsCustomizing());
  EXPECT_EQ(F->aMoveUpItem->Tag(), -1);
  EXPECT_EQ(F->aMoveDownItem->Tag(), 1);
  EXPECT_EQ(F->CategoriesPopupMenu->ItemLinks()->Count(), 6);
  kxBarCustomizing(Manager, true);
  EXPECT_EQ(kxBarCustomizingForm(), F);
  kxBarCustomizing(Manager, false);
  EXPECT_EQ(kxBarCustomizingForm(), nullptr);
  EXPECT_FALSE(IsCustomizing());
}
