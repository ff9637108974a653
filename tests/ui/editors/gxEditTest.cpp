// The editor control: its buttons under the scripted mouse, the keys it takes (default button, clear key,
// Escape, Tab, Enter), change events under a lock, and validation with its mark, hint and message box.
#include <gtest/gtest.h>

#include <vector>

#include "tests/ui/editors/gxEditTestEditor.h"

using namespace edittest;

namespace {

class TgxCustomEditTest : public EditFixture {
 protected:
  // The editor at (20, 20), 120 x 21, with two ellipsis buttons, shown on the form.
  TgxTestEdit* MakeEditWithButtons() {
    TgxTestEdit* AEdit = MakeEdit(Bounds(20, 20, 120, 21));
    AddButton(AEdit);
    AddButton(AEdit);
    AEdit->Properties()->OnButtonClick = [this](TObject*, Integer AIndex) { Clicks.push_back(AIndex); };
    ShowForm();
    return AEdit;
  }
  TPoint ButtonCentre(TgxTestEdit* AEdit, Integer AVisibleIndex) {
    const TRect R = AEdit->ViewInfo()->ButtonsInfo[static_cast<std::size_t>(AVisibleIndex)]->Bounds;
    return ScreenOf(AEdit, (R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
  }
  TgxEditButtonState StateOf(TgxTestEdit* AEdit, Integer AVisibleIndex) {
    return AEdit->ViewInfo()->ButtonsInfo[static_cast<std::size_t>(AVisibleIndex)]->Data.State;
  }

  std::vector<Integer> Clicks;
};

// Hot while the mouse is over a button, pressed while held over it, normal while held off it (the
// editor keeps the capture), clicked only on a release over it; the hot state ends with the mouse.
TEST_F(TgxCustomEditTest, ButtonsFollowTheMouseAndClickOnlyOnReleaseOverThem) {
  TgxTestEdit* AEdit = MakeEditWithButtons();
  ASSERT_EQ(AEdit->ViewInfo()->ButtonsInfo.size(), 2u);
  const TPoint P0 = ButtonCentre(AEdit, 0);
  const TPoint AText = ScreenOf(AEdit, 5, 10);
  const TPoint AOutside = ScreenOf(AEdit, 60, 60);

  KxHeadlessMouseMove(P0.X, P0.Y);
  Pump();
  EXPECT_EQ(StateOf(AEdit, 0), ebsSelected);
  EXPECT_EQ(StateOf(AEdit, 1), ebsNormal);
  EXPECT_TRUE(AEdit->ViewInfo()->ContainerState.Contains(csHotTrack));

  KxHeadlessMouseDown();
  Pump();
  EXPECT_EQ(StateOf(AEdit, 0), ebsPressed);
  EXPECT_EQ(GetCapture(), AEdit->Handle());
  EXPECT_EQ(AEdit->CaptureButtonVisibleIndex(), 0);

  KxHeadlessMouseMove(AText.X, AText.Y);
  Pump();
  EXPECT_EQ(StateOf(AEdit, 0), ebsNormal) << "held off the button";
  EXPECT_EQ(GetCapture(), AEdit->Handle());
  KxHeadlessMouseMove(P0.X, P0.Y);
  Pump();
  EXPECT_EQ(StateOf(AEdit, 0), ebsPressed) << "held over it again";
  KxHeadlessMouseMove(AText.X, AText.Y);
  Pump();
  KxHeadlessMouseUp();
  Pump();
  EXPECT_TRUE(Clicks.empty()) << "released off the pressed button";

  Tick(1000);
  KxHeadlessMouseMove(P0.X, P0.Y);
  KxHeadlessMouseDown();
  KxHeadlessMouseUp();
  Pump();
  EXPECT_EQ(Clicks, std::vector<Integer>{0});
  EXPECT_EQ(StateOf(AEdit, 0), ebsSelected);

  KxHeadlessMouseMove(AOutside.X, AOutside.Y);
  Tick();
  EXPECT_EQ(StateOf(AEdit, 0), ebsNormal);
  EXPECT_FALSE(AEdit->ViewInfo()->ContainerState.Contains(csHotTrack));
}

// Ctrl+Enter clicks the visible, enabled default button once; without one the key is left alone.
TEST_F(TgxCustomEditTest, CtrlEnterClicksTheDefaultButton) {
  struct Case {
    const char* Name;
    bool Default, Enabled;
    std::vector<Integer> Clicks;
  };
  const Case kCases[] = {
      {"default", true, true, {1}},
      {"disabled default", true, false, {}},
      {"no default", false, true, {}},
  };
  TgxTestEdit* AEdit = MakeEditWithButtons();
  AEdit->SetFocus();
  Pump();
  for (const Case& C : kCases) {
    Clicks.clear();
    TgxEditButton* AButton = AEdit->Properties()->Buttons()->Items(1);
    AButton->SetDefault(C.Default);
    AButton->SetEnabled(C.Enabled);
    Pump();
    Key(VK_RETURN, VK_CONTROL);
    EXPECT_EQ(Clicks, C.Clicks) << C.Name;
    EXPECT_TRUE(AEdit->Text.empty()) << C.Name << ": no character typed";
  }
}

// The clear key empties the value, but a read-only editor refuses the change; either way the key is
// consumed.
TEST_F(TgxCustomEditTest, ClearKeyIsConsumedAndRefusedWhenReadOnly) {
  TgxTestEdit* AEdit = MakeEditWithButtons();
  AEdit->Properties()->SetClearKey(ShortCut(VK_DELETE, TShiftState()));
  for (bool AReadOnly : {true, false}) {
    AEdit->Properties()->SetReadOnly(AReadOnly);
    AEdit->SetEditValue(Variant(String(u"abc")));
    Word AKey = VK_DELETE;
    AEdit->KeyDown(AKey, TShiftState());
    EXPECT_EQ(AKey, 0) << "read-only " << AReadOnly;
    if (AReadOnly)
      EXPECT_EQ(VarToStr(AEdit->EditValue()), u"abc");
    else
      EXPECT_TRUE(VarIsNull(AEdit->EditValue()));
  }
}

// Tab and Shift+Tab follow the tab order through two editors and a forms-library edit; Ctrl+Tab is not
// taken for a focus move.
TEST_F(TgxCustomEditTest, TabFollowsTheTabOrder) {
  TgxTestEdit* AFirst = MakeEdit(Bounds(10, 10, 100, 21));
  TgxTestEdit* ASecond = MakeEdit(Bounds(10, 40, 100, 21));
  auto* APlain = New<TEdit>(Form);
  APlain->SetBoundsRect(Bounds(10, 70, 100, 21));
  APlain->SetParent(Form);
  ShowForm();
  AFirst->SetFocus();
  Pump();
  struct Step {
    int Key, Modifier;
    TWinControl* Focused;
  };
  const Step kSteps[] = {
      {VK_TAB, 0, ASecond},          {VK_TAB, 0, APlain},        {VK_TAB, VK_SHIFT, ASecond},
      {VK_TAB, VK_CONTROL, ASecond}, {VK_TAB, VK_SHIFT, AFirst},
  };
  for (const Step& S : kSteps) {
    Key(S.Key, S.Modifier);
    EXPECT_TRUE(S.Focused->Focused()) << "after key " << S.Key << " with " << S.Modifier;
  }
}

// Three value changes under a lock give one OnChange and one OnEditValueChanged, in that order, at the
// unlock; an equal value gives none.
TEST_F(TgxCustomEditTest, LockedChangesFireOnceAtTheUnlock) {
  TgxTestEdit* AEdit = MakeEdit(Bounds(10, 10, 100, 21));
  std::vector<std::string> ALog;
  AEdit->Properties()->OnChange = [&](TObject*) { ALog.push_back("change"); };
  AEdit->Properties()->OnEditValueChanged = [&](TObject*) { ALog.push_back("value"); };
  AEdit->LockChangeEvents(true);
  for (const char16_t* V : {u"a", u"b", u"c"})
    AEdit->SetEditValue(Variant(String(V)));
  EXPECT_TRUE(ALog.empty());
  AEdit->LockChangeEvents(false);
  EXPECT_EQ(ALog, (std::vector<std::string>{"change", "value"}));
  ALog.clear();
  AEdit->SetEditValue(Variant(String(u"c")));
  EXPECT_TRUE(ALog.empty());
}

// An item whose properties do not fit is refused and the old item stays; a fitting item serves the
// editor's behaviour, and its handlers run after the editor's own.
TEST_F(TgxCustomEditTest, RepositoryItemsMustFitAndServeAfterTheOwnHandlers) {
  TgxTestEdit* AEdit = MakeEdit(Bounds(10, 10, 100, 21));
  auto* AFitting = New<TgxTestEditRepositoryItem>(Form);
  auto* AForeign = New<TgxEditRepositoryItem>(Form);
  AEdit->SetRepositoryItem(AFitting);
  try {
    AEdit->SetRepositoryItem(AForeign);
    ADD_FAILURE() << "a foreign item was taken";
  } catch (EgxEditError& E) {
    EXPECT_EQ(E.Message(), u"The repository item is not acceptable");
  }
  EXPECT_EQ(AEdit->RepositoryItem(), AFitting);
  EXPECT_EQ(AEdit->ActiveProperties(), AFitting->Properties());

  std::vector<std::string> ALog;
  AEdit->Properties()->OnChange = [&](TObject*) { ALog.push_back("own"); };
  AFitting->Properties()->OnChange = [&](TObject*) { ALog.push_back("item"); };
  AEdit->SetEditValue(Variant(String(u"x")));
  EXPECT_EQ(ALog, (std::vector<std::string>{"own", "item"}));

  FreeObject(AFitting);
  EXPECT_EQ(AEdit->RepositoryItem(), nullptr);
  EXPECT_EQ(AEdit->ActiveProperties(), AEdit->Properties());
}

// A button's hint is the short form of its hint for that button's rectangle; over the text there is no
// part and no hint.
TEST_F(TgxCustomEditTest, HintsFollowThePartUnderTheCursor) {
  TgxTestEdit* AEdit = MakeEditWithButtons();
  AEdit->Properties()->Buttons()->Items(0)->SetHint(u"Pick|Picks a value");
  AEdit->Properties()->Buttons()->Items(1)->SetHint(u"Clear");
  for (Integer I : {0, 1}) {
    const TRect R = AEdit->ViewInfo()->ButtonsInfo[static_cast<std::size_t>(I)]->Bounds;
    THintInfo AInfo;
    AInfo.CursorPos = TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
    EXPECT_EQ(AEdit->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&AInfo)), 0) << I;
    EXPECT_EQ(AInfo.HintStr, I == 0 ? u"Pick" : u"Clear");
    EXPECT_EQ(AInfo.CursorRect, R) << I;
  }
  THintInfo AOutside;
  AOutside.CursorPos = TPoint(200, 200);
  EXPECT_NE(AEdit->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&AOutside)), 0);
}

// After an activation by the mouse a second left click within the double-click time is a double click;
// once that time has passed it is a plain click again.
TEST_F(TgxCustomEditTest, MouseActivationTurnsAQuickSecondClickIntoADoubleClick) {
  for (Int64 AWait : {0, 2000}) {
    TgxTestEdit* AEdit = MakeEdit(Bounds(20, 60, 120, 21));
    ShowForm();
    Integer ADoubleClicks = 0;
    AEdit->OnDblClick = [&](TObject*) { ++ADoubleClicks; };
    TgxCustomEditData* AData = nullptr;
    AEdit->ActivateByMouse(TShiftState{ssLeft}, 30, 70, AData);
    Tick(AWait);
    EXPECT_EQ(GetCapture(), nullptr) << AWait;
    const TPoint P = ScreenOf(AEdit, 10, 10);
    KxHeadlessClick(P.X, P.Y);
    Pump();
    EXPECT_EQ(ADoubleClicks, AWait ? 0 : 1) << AWait;
    FreeObject(AEdit);
    Tick(2000);
  }
}

} // namespace
