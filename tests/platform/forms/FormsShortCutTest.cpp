// The form's short-cut path: a key down of a focused control reaches the form's OnShortCut, then its
// action lists, then its main menu, before the control has it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/ActnList.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Menus.h"
#include "platform/window/KxHeadless.h"
#include "tests/platform/forms/FormsTestUtil.h"

namespace {

// A shown form with a focused tree (three roots, the middle one selected), an action list and a main
// menu; every run of an action or menu item is recorded by name.
class ShortCutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = New<TForm>(Application);
    form->SetPosition(poDesigned);
    form->SetBorderStyle(bsNone);
    form->SetBoundsRect(Bounds(40, 40, 300, 200));
    tree = New<TTreeView>(form);
    tree->SetBoundsRect(Bounds(10, 10, 200, 150));
    tree->SetParent(form);
    first = tree->Items()->Add(nullptr, u"First");
    second = tree->Items()->Add(nullptr, u"Second");
    tree->Items()->Add(nullptr, u"Third");
    tree->SetSelected(second);
    list = New<TActionList>(form);
    menu = New<TMenu>(form);
    form->SetMenu(menu);
  }
  void TearDown() override {
    FreeObject(form);
    Application->ProcessMessages();
  }
  TAction* AddAction(const char16_t* Name, TShortCut Key, bool Enabled = true) {
    TAction* action = New<TAction>(form);
    action->SetName(Name);
    action->SetShortCut(Key);
    action->SetEnabled(Enabled);
    action->SetActionList(list);
    action->SetOnExecute([this, action](TObject*) { runs.push_back(StringToUTF8(action->Name())); });
    return action;
  }
  void AddMenuItem(const char16_t* Name, TShortCut Key) {
    TMenuItem* item = NewItem(Name, Key, false, true, nullptr, Name, form);
    item->OnClick = [this, item](TObject*) { runs.push_back(StringToUTF8(item->Name())); };
    menu->Items()->Add(item);
  }
  void Show() {
    form->Show();
    tree->SetFocus();
    Application->ProcessMessages();
  }
  TForm* form = nullptr;
  TTreeView* tree = nullptr;
  TTreeNode *first = nullptr, *second = nullptr;
  TActionList* list = nullptr;
  TMenu* menu = nullptr;
  std::vector<std::string> runs;
};

TEST_F(ShortCutTest, KeysReachTheFormsShortCutsBeforeTheFocusedControl) {
  AddAction(u"acDisabledDown", ShortCut(VK_DOWN, {ssCtrl}), false);
  AddAction(u"acDown", ShortCut(VK_DOWN, {ssCtrl}));
  AddAction(u"acUp", ShortCut(VK_UP, {ssCtrl}));
  AddAction(u"acInsert", VK_INSERT);
  AddAction(u"acGroup", ShortCut('G', {ssAlt}));
  AddAction(u"acF5", VK_F5);
  AddMenuItem(u"miF5", VK_F5);
  AddMenuItem(u"miF4", VK_F4);
  std::vector<std::string> offered;
  form->OnShortCut = [&](TMessage& Msg, bool& Handled) {
    // The modifier keys come too, as keys of no short cut.
    String text = ShortCutToText(ShortCut(Msg.CharCode(), KeyDataToShiftState(Msg.KeyData())));
    if (!text.empty()) offered.push_back(StringToUTF8(text));
    if (Msg.CharCode() == VK_INSERT) {
      runs.push_back("OnShortCut");
      Handled = true;
    }
  };
  Show();
  ASSERT_TRUE(tree->Focused());
  // Worked by hand: the action (or handler, or menu item) each key runs and where the tree's selection
  // is after it (a key nobody takes moves it).
  struct Case {
    int Key;
    int Modifier;
    const char* Runs; // "" when nothing ran
    TTreeNode* ThenSelected;
  };
  const Case kCases[] = {
      {VK_UP, VK_CONTROL, "acUp", second}, // taken: the tree does not move
      {VK_UP, 0, "", first},               // nobody has it: the tree moves up
      {VK_INSERT, 0, "OnShortCut", first}, // OnShortCut first, the action after it not run
      {VK_DOWN, VK_CONTROL, "", second},   // the first action with it is disabled: left
      {'G', VK_MENU, "acGroup", second},   // Alt and a letter
      {VK_F5, 0, "acF5", second},          // the action lists before the main menu
      {VK_F4, 0, "miF4", second},          // the main menu's item
  };
  for (const Case& C : kCases) {
    runs.clear();
    KxHeadlessKey(C.Key, C.Modifier);
    Application->ProcessMessages();
    std::string ran;
    for (const std::string& R : runs)
      ran += (ran.empty() ? "" : ",") + R;
    EXPECT_EQ(ran, C.Runs) << "key " << C.Key << " modifier " << C.Modifier;
    EXPECT_EQ(tree->Selected(), C.ThenSelected) << "key " << C.Key << " modifier " << C.Modifier;
  }
  EXPECT_EQ(offered, (std::vector<std::string>{"Ctrl+Up", "Up", "Ins", "Ctrl+Down", "Alt+G", "F5", "F4"}));
}

TEST_F(ShortCutTest, EscLeftToTheCloseActionClosesTheForm) {
  TAction* close = AddAction(u"acClose", VK_ESCAPE);
  close->SetOnExecute([this](TObject*) { form->Close(); });
  form->OnShortCut = [](TMessage&, bool&) {}; // looks, leaves every key
  Show();
  KxHeadlessKey(VK_ESCAPE);
  Application->ProcessMessages();
  EXPECT_FALSE(form->Visible());
}

// Esc while a tree edits a node in place cancels the edit only; the next Esc is the form's.
TEST_F(ShortCutTest, EscCancellingATreeEditDoesNotReachTheFormsShortCuts) {
  TAction* close = AddAction(u"acClose", VK_ESCAPE);
  close->SetOnExecute([this](TObject*) { form->Close(); });
  Integer offeredEsc = 0;
  form->OnShortCut = [&](TMessage& Msg, bool&) { offeredEsc += Msg.CharCode() == VK_ESCAPE ? 1 : 0; };
  Show();
  KxHeadlessKey(VK_F2);
  Application->ProcessMessages();
  ASSERT_TRUE(tree->IsEditing());
  KxHeadlessKey(VK_ESCAPE);
  Application->ProcessMessages();
  EXPECT_FALSE(tree->IsEditing());
  EXPECT_TRUE(tree->Focused());
  EXPECT_TRUE(form->Visible());
  EXPECT_EQ(offeredEsc, 0);
  KxHeadlessKey(VK_ESCAPE);
  Application->ProcessMessages();
  EXPECT_EQ(offeredEsc, 1);
  EXPECT_FALSE(form->Visible());
}

} // namespace
