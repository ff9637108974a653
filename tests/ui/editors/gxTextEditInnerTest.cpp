// The inner text edit inside an editor: keys go to the editor first (a key it takes never reaches the
// edit), Enter without BeepOnEnter is swallowed, a key that changed nothing reaches DoAfterKeyDown, focus
// changes and moves are told to the editor, and a password edit echoes "*" for #0.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/window/StdWindowClasses.h"
#include "tests/ui/editors/gxEditTestEditor.h"
#include "ui/editors/gxTextEditInner.h"

using namespace edittest;

namespace {

// An editor with the inner text edit that records what the edit tells it.
class TgxInnerTextTestEdit : public TgxCustomEdit, public IgxInnerTextEditContainer {
  KX_CLASS(TgxInnerTextTestEdit, TgxCustomEdit)
 public:
  TClass GetPropertiesClass() override { return TgxTextEditProperties::StaticClass(); }
  TClass GetInnerEditClass() override { return TgxCustomInnerTextEdit::StaticClass(); }
  bool GetBeepOnEnter() override { return BeepOnEnter; }
  bool GetFindSelection() override { return FindSelection; }
  void SetFindSelection(bool Value) override { FindSelection = Value; }
  void DoAfterKeyDown(Word& Key, TShiftState) override { AfterKeyDowns.push_back(Key); }
  void ClearSelection() override {}
  // A text editor moves its caret with the navigation keys.
  bool WantNavigationKeys() override { return true; }
  TgxCustomInnerTextEdit* Inner() { return static_cast<TgxCustomInnerTextEdit*>(InnerEdit()->GetControl()); }

  bool BeepOnEnter = true;
  bool FindSelection = false;
  std::vector<Word> AfterKeyDowns;
  std::vector<UINT> Notices;
  Char TakenChar = 0;
  std::vector<Char> InnerChars;

 protected:
  void WndProc(TMessage& Message) override {
    if (Message.Msg == GXM_SHORTREFRESH || Message.Msg == GXM_UPDATESCROLLBARS)
      Notices.push_back(Message.Msg);
    Inherited::WndProc(Message);
  }
  void KeyPress(Char& Key) override {
    Inherited::KeyPress(Key);
    if (Key == TakenChar) Key = 0;
  }
};

class TgxCustomInnerTextEditTest : public EditFixture {
 protected:
  TgxInnerTextTestEdit* MakeTextEdit() {
    auto* AEdit = New<TgxInnerTextTestEdit>(Form);
    AEdit->SetBoundsRect(Bounds(20, 20, 120, 21));
    AEdit->SetParent(Form);
    ShowForm();
    AEdit->SetFocus();
    Pump();
    AEdit->Inner()->OnKeyPress = [AEdit](TObject*, Char& Key) { AEdit->InnerChars.push_back(Key); };
    return AEdit;
  }
  void Key(int AKey, int AModifier = 0) {
    KxHeadlessKey(AKey, AModifier);
    Pump();
  }
  size_t Count(const std::vector<UINT>& AList, UINT AMessage) {
    return static_cast<size_t>(std::count(AList.begin(), AList.end(), AMessage));
  }
};

// A character the editor takes leaves the text alone and marks the edit as internally updating; others
// are typed after the editor saw them.
TEST_F(TgxCustomInnerTextEditTest, TheEditorSeesKeysFirstAndCanTakeThem) {
  TgxInnerTextTestEdit* AEdit = MakeTextEdit();
  ASSERT_TRUE(AEdit->Inner()->Focused());
  AEdit->TakenChar = u'x';
  KxHeadlessText(u"axb");
  Pump();
  EXPECT_EQ(AEdit->Inner()->Text(), u"ab");
  EXPECT_EQ(AEdit->InnerChars, (std::vector<Char>{u'a', u'b'}));
}

// Enter reaches the edit while the editor beeps on Enter and is swallowed without BeepOnEnter; Tab is
// never handed to the edit as a character.
TEST_F(TgxCustomInnerTextEditTest, EnterWithoutBeepOnEnterIsSwallowed) {
  TgxInnerTextTestEdit* AEdit = MakeTextEdit();
  Key(VK_RETURN);
  EXPECT_EQ(AEdit->InnerChars, (std::vector<Char>{13}));
  AEdit->BeepOnEnter = false;
  const int ABeeps = KxHeadlessMessageBeepCount();
  Key(VK_RETURN);
  EXPECT_EQ(AEdit->InnerChars, (std::vector<Char>{13}));
  EXPECT_EQ(KxHeadlessMessageBeepCount(), ABeeps);
}

// Left at position 0 changes nothing and goes on to DoAfterKeyDown; a Left that moves the caret does not.
// (A letter's key-down changes nothing either: its character comes after.)
TEST_F(TgxCustomInnerTextEditTest, OnlyAKeyThatChangedNothingReachesAfterKeyDown) {
  TgxInnerTextTestEdit* AEdit = MakeTextEdit();
  KxHeadlessText(u"ab");
  Pump();
  AEdit->AfterKeyDowns.clear();
  Key(VK_LEFT);
  EXPECT_TRUE(AEdit->AfterKeyDowns.empty());
  Key(VK_HOME);
  AEdit->AfterKeyDowns.clear();
  Key(VK_LEFT);
  EXPECT_EQ(AEdit->AfterKeyDowns, (std::vector<Word>{VK_LEFT}));
  EXPECT_EQ(AEdit->Inner()->SelStart(), 0);
}

// Gaining and losing the focus post a short refresh to the editor; a move posts a scroll-bar update.
TEST_F(TgxCustomInnerTextEditTest, FocusChangesAndMovesAreToldToTheEditor) {
  TgxInnerTextTestEdit* AEdit = MakeTextEdit();
  auto* AOther = New<TEdit>(Form);
  AOther->SetBoundsRect(Bounds(20, 60, 120, 21));
  AOther->SetParent(Form);
  Pump();
  AEdit->Notices.clear();
  AOther->SetFocus();
  Pump();
  EXPECT_EQ(Count(AEdit->Notices, GXM_SHORTREFRESH), 1u);
  AEdit->SetFocus();
  Pump();
  EXPECT_EQ(Count(AEdit->Notices, GXM_SHORTREFRESH), 2u);
  AEdit->Notices.clear();
  AEdit->Inner()->SetBounds(AEdit->Inner()->Left() + 1, AEdit->Inner()->Top(), 50, 15);
  Pump();
  EXPECT_GE(Count(AEdit->Notices, GXM_UPDATESCROLLBARS), 1u);
}

// A password edit whose properties leave the character at #0 echoes "*"; the bounds lock holds moves.
TEST_F(TgxCustomInnerTextEditTest, PasswordEchoAndBoundsLock) {
  TgxInnerTextTestEdit* AEdit = MakeTextEdit();
  TgxCustomInnerTextEdit* AInner = AEdit->Inner();
  AInner->Helper()->SetEchoMode(eemPassword);
  Pump();
  EXPECT_EQ(SendMessageW(AInner->Handle(), EM_GETPASSWORDCHAR, 0, 0), u'*');
  const TRect ABefore = AInner->BoundsRect();
  AInner->Helper()->LockBounds(true);
  AInner->SetBounds(0, 0, 10, 10);
  EXPECT_EQ(AInner->BoundsRect(), ABefore);
  AInner->Helper()->LockBounds(false);
  AInner->Helper()->LockBounds(false); // an extra unlock stays at 0
  AInner->SetBounds(0, 0, 10, 10);
  EXPECT_EQ(AInner->Width(), 10);
}

// The saved state differs after a caret move with the same text, not after a change of letter case
// only; a text not saved is not compared.
TEST_F(TgxCustomInnerTextEditTest, KeystrokeStateComparesSelectionAndSavedText) {
  TgxInnerTextTestEdit* AEdit = MakeTextEdit();
  IgxInnerTextEdit* AInner = AEdit->Inner()->Helper();
  AEdit->Inner()->SetText(u"abc");
  AInner->SetSelStart(3);
  TgxCustomInnerTextEditPrevState AState;
  SaveTextEditState(AInner, true, AState);
  EXPECT_FALSE(CheckTextEditState(AInner, AState));
  AInner->SetSelStart(1);
  EXPECT_TRUE(CheckTextEditState(AInner, AState));
  AInner->SetSelStart(3);
  AEdit->Inner()->SetText(u"ABC");
  AInner->SetSelStart(3);
  EXPECT_FALSE(CheckTextEditState(AInner, AState));
  AEdit->Inner()->SetText(u"abd");
  AInner->SetSelStart(3);
  EXPECT_TRUE(CheckTextEditState(AInner, AState));
  SaveTextEditState(AInner, false, AState);
  AEdit->Inner()->SetText(u"xyz");
  AInner->SetSelStart(3);
  EXPECT_FALSE(CheckTextEditState(AInner, AState));
}

} // namespace
