// The text editor under scripted keys: movement and editing keys with Shift and Ctrl, the clipboard
// keys, undo, Enter without a beep, Tab between editors with AutoSelect, a validation error that keeps
// the typed text, and incremental search through the lookup items in each editing style.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/forms/StdCtrls.h"
#include "tests/ui/editors/gxTextEditTestHost.h"

using namespace edittest;

namespace {

class TgxTextEditKeysTest : public TextEditFixture {};

struct KeyCase {
  const char* Name;
  int Key;
  std::vector<int> Modifiers;
  const char16_t* Text;
  Integer SelStart, SelLength;
};

// From "one two three" with the caret after "two" (7): each key, alone and with Shift and Ctrl.
TEST_F(TgxTextEditKeysTest, MovementAndEditingKeys) {
  TgxTextEdit* AEdit = MakeTextEdit();
  std::vector<Word> AAfterKeyDowns;
  AEdit->OnAfterKeyDown = [&](TObject*, Word& Key, TShiftState) { AAfterKeyDowns.push_back(Key); };
  const KeyCase kCases[] = {
      {"Left", VK_LEFT, {}, u"one two three", 6, 0},
      {"Shift+Left", VK_LEFT, {VK_SHIFT}, u"one two three", 6, 1},
      {"Ctrl+Left", VK_LEFT, {VK_CONTROL}, u"one two three", 4, 0},
      {"Ctrl+Shift+Left", VK_LEFT, {VK_CONTROL, VK_SHIFT}, u"one two three", 4, 3},
      {"Right", VK_RIGHT, {}, u"one two three", 8, 0},
      {"Shift+Right", VK_RIGHT, {VK_SHIFT}, u"one two three", 7, 1},
      {"Ctrl+Right", VK_RIGHT, {VK_CONTROL}, u"one two three", 8, 0},
      {"Ctrl+Shift+Right", VK_RIGHT, {VK_CONTROL, VK_SHIFT}, u"one two three", 7, 1},
      {"Home", VK_HOME, {}, u"one two three", 0, 0},
      {"Shift+Home", VK_HOME, {VK_SHIFT}, u"one two three", 0, 7},
      {"End", VK_END, {}, u"one two three", 13, 0},
      {"Shift+End", VK_END, {VK_SHIFT}, u"one two three", 7, 6},
      {"Up", VK_UP, {}, u"one two three", 7, 0},
      {"Down", VK_DOWN, {}, u"one two three", 7, 0},
      {"Delete", VK_DELETE, {}, u"one twothree", 7, 0},
      {"Backspace", VK_BACK, {}, u"one tw three", 6, 0},
      {"Ctrl+A", 'A', {VK_CONTROL}, u"one two three", 0, 13},
  };
  for (const KeyCase& C : kCases) {
    AEdit->SetText(u"one two three");
    AEdit->SetSelection(7, 0);
    AAfterKeyDowns.clear();
    Chord(C.Key, C.Modifiers);
    EXPECT_EQ(AEdit->Text(), C.Text) << C.Name;
    EXPECT_EQ(AEdit->SelStart(), C.SelStart) << C.Name;
    EXPECT_EQ(AEdit->SelLength(), C.SelLength) << C.Name;
    const bool ABackwards = C.Key == VK_LEFT || C.Key == VK_HOME;
    EXPECT_EQ(AEdit->CursorPos(), ABackwards ? C.SelStart : C.SelStart + C.SelLength) << C.Name;
    // Up and Down have nothing to do in a single line without lookup scrolling: the editor passes them
    // on as keys that changed nothing.
    const bool AUpDown = C.Key == VK_UP || C.Key == VK_DOWN;
    const bool APassed =
        std::find(AAfterKeyDowns.begin(), AAfterKeyDowns.end(), C.Key) != AAfterKeyDowns.end();
    if (C.Key != VK_BACK && C.Key != 'A') {
      EXPECT_EQ(APassed, AUpDown) << C.Name;
    }
  }
}

// With "two" selected in "one two three": the clipboard keys copy, cut and paste; Ctrl+Z takes back
// the last change, typed or pasted.
TEST_F(TgxTextEditKeysTest, ClipboardKeysAndUndo) {
  TgxTextEdit* AEdit = MakeTextEdit();
  struct Case {
    const char* Name;
    int Key;
    int Modifier;
    const char16_t* Text;
    const char16_t* Clipboard;
    Integer Caret;
  };
  const Case kCases[] = {
      {"Ctrl+C", 'C', VK_CONTROL, u"one two three", u"two", 7},
      {"Ctrl+Insert", VK_INSERT, VK_CONTROL, u"one two three", u"two", 7},
      {"Ctrl+X", 'X', VK_CONTROL, u"one  three", u"two", 4},
      {"Shift+Delete", VK_DELETE, VK_SHIFT, u"one  three", u"two", 4},
      {"Ctrl+V", 'V', VK_CONTROL, u"one XY three", u"XY", 6},
      {"Shift+Insert", VK_INSERT, VK_SHIFT, u"one XY three", u"XY", 6},
  };
  for (const Case& C : kCases) {
    SetClip(u"XY");
    AEdit->SetText(u"one two three");
    AEdit->SetSelection(4, 3);
    Chord(C.Key, {C.Modifier});
    EXPECT_EQ(AEdit->Text(), C.Text) << C.Name;
    EXPECT_EQ(Clip(), C.Clipboard) << C.Name;
    EXPECT_EQ(AEdit->SelStart() + AEdit->SelLength(), C.Caret) << C.Name;
  }
  AEdit->SetText(u"one");
  AEdit->SetSelection(3, 0);
  Type(u"!");
  EXPECT_EQ(AEdit->Text(), u"one!");
  Chord('Z', {VK_CONTROL});
  EXPECT_EQ(AEdit->Text(), u"one");
  SetClip(u" two");
  Chord('V', {VK_CONTROL});
  EXPECT_EQ(AEdit->Text(), u"one two");
  Chord('Z', {VK_CONTROL});
  EXPECT_EQ(AEdit->Text(), u"one");
  EXPECT_TRUE(AEdit->ModifiedAfterEnter());
}

// A text editor that records its text each time it is told of an undo.
class TgxUndoRecordingTextEdit : public TgxTextEdit {
  KX_CLASS(TgxUndoRecordingTextEdit, TgxTextEdit)
 public:
  void UndoPerformed() override { Undone.push_back(Text()); }
  std::vector<String> Undone;
};

// Ctrl+Z and Undo each tell the editor once, after the text is restored.
TEST_F(TgxTextEditKeysTest, UndoIsToldToTheEditorOnce) {
  auto* AEdit = MakeTextEdit<TgxUndoRecordingTextEdit>();
  Type(u"ab");
  Chord('Z', {VK_CONTROL});
  EXPECT_EQ(AEdit->Undone, (std::vector<String>{u""}));
  AEdit->Undo();
  EXPECT_EQ(AEdit->Undone, (std::vector<String>{u"", u"ab"}));
}

// Enter with BeepOnEnter off is swallowed without a beep and leaves the text alone; Tab and Shift+Tab
// go round two editors and a button, and an editor entered by Tab selects all its text.
TEST_F(TgxTextEditKeysTest, EnterTabAndAutoSelect) {
  TgxTextEdit* AFirst = MakeTextEdit(Bounds(20, 20, 160, 21), false);
  TgxTextEdit* ASecond = MakeTextEdit(Bounds(20, 50, 160, 21), false);
  auto* AButton = New<TButton>(Form);
  AButton->SetBoundsRect(Bounds(20, 80, 75, 25));
  AButton->SetParent(Form);
  AFirst->SetText(u"alpha");
  ASecond->SetText(u"beta");
  AFirst->SetFocus();
  Pump();
  AFirst->SetSelection(5, 0);
  AFirst->SetBeepOnEnter(false);
  const int ABeeps = KxHeadlessMessageBeepCount();
  Key(VK_RETURN);
  EXPECT_EQ(KxHeadlessMessageBeepCount(), ABeeps);
  EXPECT_EQ(AFirst->Text(), u"alpha");
  Key(VK_TAB);
  EXPECT_TRUE(ASecond->Focused());
  EXPECT_EQ(ASecond->SelStart(), 0);
  EXPECT_EQ(ASecond->SelLength(), 4);
  Key(VK_TAB);
  EXPECT_TRUE(AButton->Focused());
  Chord(VK_TAB, {VK_SHIFT});
  EXPECT_TRUE(ASecond->Focused());
  Chord(VK_TAB, {VK_SHIFT});
  EXPECT_TRUE(AFirst->Focused());
  EXPECT_EQ(AFirst->SelLength(), 5);
}

// A value the validation refuses shows the error (in a message box by default) and keeps what the user
// typed, ready to correct.
TEST_F(TgxTextEditKeysTest, ValidationErrorKeepsTheTypedText) {
  TgxTextEdit* AEdit = MakeTextEdit();
  AnswerMessageBoxes();
  AEdit->Properties()->SetValidateOnEnter(true);
  AEdit->Properties()->OnValidate = [](TObject*, Variant& AValue, String& AErrorText, bool& AError) {
    AError = Pos(u" ", VarToStr(AValue)) > 0;
    if (AError) AErrorText = u"No blanks in a host name";
  };
  Type(u"bad host");
  Key(VK_RETURN);
  EXPECT_TRUE(AEdit->ValidationError());
  EXPECT_EQ(BoxTexts, std::vector<String>{u"No blanks in a host name."});
  EXPECT_EQ(AEdit->Text(), u"bad host");
  EXPECT_TRUE(AEdit->Focused());
  EXPECT_TRUE(VarIsNull(AEdit->EditValue()));
  Type(u"-ok");
  EXPECT_EQ(AEdit->Text(), u"-ok");
}

// ---------------------------------------------------------------------------------------------------
// Incremental search through the lookup items

class TgxLookupStyleProperties : public TgxTextEditProperties {
  KX_CLASS(TgxLookupStyleProperties, TgxTextEditProperties)
 public:
  TgxEditEditingStyle GetEditingStyle() override { return Style; }
  TgxEditEditingStyle Style = esEdit;
};

class TgxLookupStyleEdit : public TgxCustomTextEdit {
  KX_CLASS(TgxLookupStyleEdit, TgxCustomTextEdit)
 public:
  TClass GetPropertiesClass() override { return TgxLookupStyleProperties::StaticClass(); }
  bool GetScrollLookupDataList() override { return ScrollList; }
  bool ScrollList = false;
};

struct LookupStep {
  const char16_t* Typed; // or, when null, a key with its modifier
  int Key;
  int Modifier;
};
LookupStep T(const char16_t* ATyped) {
  return {ATyped, 0, 0};
}
LookupStep K(int AKey, int AModifier = 0) {
  return {nullptr, AKey, AModifier};
}

// Each case types its steps into an empty editor (or one at item StartItem) and ends at the text,
// selection, current item and number of clicks given.
TEST_F(TgxTextEditKeysTest, IncrementalSearchAndLookupNavigation) {
  struct Case {
    const char* Name;
    TgxEditEditingStyle Style;
    bool Alpha; // the items "Alpha", "Beta" instead of "UK", "NL", "DE", "FR", "DEFAULT"
    bool ScrollList;
    Integer StartItem;
    std::vector<LookupStep> Steps;
    const char16_t* Text;
    Integer SelStart, SelLength, ItemIndex, Clicks;
  };
  const Case kCases[] = {
      {"typed b completes Beta as typed", esEdit, true, false, -1, {T(u"b")}, u"beta", 1, 3, 1, 1},
      {"Backspace searches the empty text", esEdit, true, false, -1, {T(u"b"), K(VK_BACK)}, u"", 0, 0, -1, 2},
      {"d finds DE first", esEdit, false, false, -1, {T(u"d")}, u"dE", 1, 1, 2, 1},
      {"def goes on to DEFAULT", esEdit, false, false, -1, {T(u"def")}, u"defAULT", 3, 4, 4, 2},
      {"nothing found stays typed", esEdit, false, false, -1, {T(u"xy")}, u"xy", 2, 0, -1, 0},
      {"Enter takes the item's spelling",
       esEdit,
       false,
       false,
       -1,
       {T(u"d"), K(VK_RETURN)},
       u"DE",
       0,
       2,
       2,
       1},
      {"edit list respells", esEditList, false, false, -1, {T(u"d")}, u"DE", 1, 1, 2, 1},
      {"edit list refuses what no item begins with",
       esEditList,
       false,
       false,
       -1,
       {T(u"x")},
       u"",
       0,
       0,
       -1,
       0},
      {"edit list keeps its text on a miss", esEditList, false, false, -1, {T(u"dx")}, u"DE", 0, 2, 2, 1},
      {"fixed list finds by the first letter", esFixedList, false, false, -1, {T(u"f")}, u"FR", 1, 1, 3, 1},
      {"fixed list Down goes to the next item", esFixedList, false, true, 0, {K(VK_DOWN)}, u"NL", 0, 0, 1, 1},
      {"Up on the first item stays", esFixedList, false, true, 0, {K(VK_UP)}, u"UK", 0, 0, 0, 0},
      {"Ctrl+Page Down goes to the last item",
       esFixedList,
       false,
       true,
       0,
       {K(VK_NEXT, VK_CONTROL)},
       u"DEFAULT",
       0,
       0,
       4,
       1},
      {"Down on the last item stays", esFixedList, false, true, 4, {K(VK_DOWN)}, u"DEFAULT", 0, 0, 4, 0},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Name);
    auto* AEdit = New<TgxLookupStyleEdit>(Form);
    auto AFree = Finally([&] { FreeObject(AEdit); });
    AEdit->SetBoundsRect(Bounds(20, 20, 160, 21));
    AEdit->ScrollList = C.ScrollList;
    auto* AProperties = static_cast<TgxLookupStyleProperties*>(AEdit->Properties());
    AProperties->Style = C.Style;
    if (C.Alpha)
      AProperties->LookupItems()->SetText(u"Alpha\nBeta");
    else
      AProperties->LookupItems()->SetText(u"UK\nNL\nDE\nFR\nDEFAULT");
    AEdit->SetParent(Form);
    ShowForm();
    AEdit->SetFocus();
    Pump();
    if (C.StartItem >= 0) AEdit->SetItemIndex(C.StartItem);
    Integer AClicks = 0;
    AEdit->OnClick = [&](TObject*) { ++AClicks; };
    for (const LookupStep& S : C.Steps)
      if (S.Typed)
        Type(S.Typed);
      else if (S.Modifier)
        Chord(S.Key, {S.Modifier});
      else
        Key(S.Key);
    EXPECT_EQ(AEdit->Text(), C.Text);
    EXPECT_EQ(AEdit->SelStart(), C.SelStart);
    EXPECT_EQ(AEdit->SelLength(), C.SelLength);
    EXPECT_EQ(AEdit->ItemIndex(), C.ItemIndex);
    EXPECT_EQ(AClicks, C.Clicks);
  }
}

// Setting ItemIndex to the current item clicks nothing; to another item it takes the item's text and
// clicks once.
TEST_F(TgxTextEditKeysTest, ItemIndexClicksOnlyOnAChange) {
  TgxTextEdit* AEdit = MakeTextEdit();
  AEdit->Properties()->LookupItems()->SetText(u"UK\nNL\nDE");
  Integer AClicks = 0;
  AEdit->OnClick = [&](TObject*) { ++AClicks; };
  AEdit->SetItemIndex(1);
  EXPECT_EQ(AEdit->Text(), u"NL");
  EXPECT_EQ(AClicks, 1);
  AEdit->SetItemIndex(1);
  EXPECT_EQ(AClicks, 1);
  EXPECT_FALSE(AEdit->Modified());
}

} // namespace
