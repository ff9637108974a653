// The combo box as the client's language selector (lsFixedList, "UK", "NL", "DE", "FR", "DEFAULT")
// under scripted input on the headless display: typing, Backspace, the keys of the closed list, opening
// and closing with their reasons, clicks on an item and outside, the list's height, an empty list, a
// veto of OnCloseQuery, and read-only and disabled combos; owner drawing, the selection bar and the
// search edit of a filtered list.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "platform/forms/Forms.h"
#include "platform/runtime/SysUtils.h"
#include "platform/window/KxHeadless.h"
#include "tests/support/GoldenImage.h"
#include "tests/ui/editors/gxEditTestEditor.h"
#include "ui/editors/gxComboBox.h"
#include "ui/editors/gxEditStyle.h"
#include "ui/editors/gxEditViewInfo.h"
#include "ui/editors/gxTextEdit.h"
#include "ui/foundation/gxControls.h"

namespace {

class TgxComboBoxTest : public edittest::EditFixture {
 protected:
  void SetUp() override {
    EditFixture::SetUp();
    gxComboBoxUnitInitialize();
    Combo = New<TgxComboBox>(Form);
    Combo->SetBoundsRect(Bounds(20, 20, 120, 21));
    Combo->SetParent(Form);
    TgxComboBoxProperties* P = Combo->Properties();
    P->SetDropDownListStyle(lsFixedList);
    for (const char16_t* AItem : {u"UK", u"NL", u"DE", u"FR", u"DEFAULT"})
      P->Items()->Add(AItem);
    P->OnClosePopup = [this](TObject*, TgxEditCloseUpReason AReason) { Reasons.push_back(AReason); };
    ShowForm();
    Combo->SetFocus();
    Pump();
  }
  bool Open() { return Combo->DroppedDown(); }
  String Text() { return Combo->EditingText(); }
  TgxComboBoxListBox* List() { return static_cast<TgxComboBoxListBox*>(Combo->LookupData()->List()); }

  TgxComboBox* Combo = nullptr;
  std::vector<TgxEditCloseUpReason> Reasons;
};

} // namespace

// Typing picks items by prefix with the rest shown as the find selection; a letter that matches nothing
// is consumed; Backspace searches the typed prefix less its last letter.
TEST_F(TgxComboBoxTest, TypingPicksItems) {
  Combo->Properties()->SetImmediateDropDownWhenKeyPressed(false);
  struct Step {
    const char16_t* Typed;
    int Key;
    const char16_t* Text;
    Integer ItemIndex;
  };
  const Step ASteps[] = {
      {u"d", 0, u"DE", 2},      {u"e", 0, u"DE", 2},          {u"f", 0, u"DEFAULT", 4},
      {u"x", 0, u"DEFAULT", 4}, {nullptr, VK_BACK, u"DE", 2}, {nullptr, VK_BACK, u"DE", 2},
  };
  for (const Step& S : ASteps) {
    SCOPED_TRACE(S.Typed ? "typed" : "Backspace");
    if (S.Typed)
      Type(S.Typed);
    else
      Key(S.Key);
    EXPECT_EQ(Text(), S.Text);
    EXPECT_EQ(Combo->ItemIndex(), S.ItemIndex);
    EXPECT_TRUE(Combo->FindSelection());
    EXPECT_FALSE(Open());
  }
}

// Closed, the arrows, Home, End and the page keys move through the items without opening the list;
// F4 and Alt+Down open it, Enter takes the highlighted item, Escape keeps the current one.
TEST_F(TgxComboBoxTest, KeysOfTheClosedAndOpenList) {
  struct Step {
    int Key;
    int Modifier;
    const char16_t* Text;
    bool OpenAfter;
  };
  const Step ASteps[] = {
      {VK_DOWN, 0, u"UK", false},           {VK_DOWN, 0, u"NL", false},   {VK_END, 0, u"DEFAULT", false},
      {VK_DOWN, 0, u"DEFAULT", false},      {VK_HOME, 0, u"UK", false},   {VK_UP, 0, u"UK", false},
      {VK_NEXT, 0, u"DEFAULT", false},      {VK_F4, 0, u"DEFAULT", true}, {VK_ESCAPE, 0, u"DEFAULT", false},
      {VK_DOWN, VK_MENU, u"DEFAULT", true},
  };
  for (const Step& S : ASteps) {
    SCOPED_TRACE(testing::Message() << "key " << S.Key);
    Key(S.Key, S.Modifier);
    EXPECT_EQ(Text(), S.Text);
    EXPECT_EQ(Open(), S.OpenAfter);
  }
  EXPECT_EQ(Reasons, std::vector<TgxEditCloseUpReason>{crCancel});
  List()->SetItemIndex(3);
  Key(VK_RETURN);
  EXPECT_FALSE(Open());
  EXPECT_EQ(Text(), u"FR");
  EXPECT_EQ(Reasons.back(), crEnter);
}

// A click on the combo opens the list below it, three rows high for five items and DropDownRows 3 and
// as high as all five with the default eight; a click on an item picks it and closes the list; a click
// outside closes it unchanged.
TEST_F(TgxComboBoxTest, Mouse) {
  const TPoint AOnCombo = ScreenOf(Combo, 30, 10);
  KxHeadlessClick(AOnCombo.X, AOnCombo.Y);
  Pump();
  ASSERT_TRUE(Open());
  EXPECT_EQ(List()->Height(), 5 * List()->GetItemHeight());
  EXPECT_EQ(Combo->PopupWindow()->Top(), Combo->ClientToScreen(TPoint(0, 21)).Y);
  const TPoint AOnFr = List()->ClientToScreen(TPoint(10, 3 * List()->GetItemHeight() + 2));
  KxHeadlessClick(AOnFr.X, AOnFr.Y);
  Pump();
  EXPECT_FALSE(Open());
  EXPECT_EQ(Text(), u"FR");
  EXPECT_EQ(Reasons.back(), crEnter);
  Combo->Properties()->SetDropDownRows(3);
  Combo->Properties()->SetDropDownRows(0);
  EXPECT_EQ(Combo->Properties()->DropDownRows(), 3) << "0 is ignored";
  KxHeadlessClick(AOnCombo.X, AOnCombo.Y);
  Pump();
  ASSERT_TRUE(Open());
  EXPECT_EQ(List()->Height(), 3 * List()->GetItemHeight());
  const TPoint AOutside = ScreenOf(Form, 300, 250);
  KxHeadlessClick(AOutside.X, AOutside.Y);
  Pump();
  EXPECT_FALSE(Open());
  EXPECT_EQ(Text(), u"FR");
}

// An empty list never drops down; an OnCloseQuery that refuses keeps the list open.
TEST_F(TgxComboBoxTest, EmptyListAndCloseQuery) {
  Combo->Properties()->Items()->Clear();
  Key(VK_F4);
  EXPECT_FALSE(Open());
  Combo->Properties()->Items()->Add(u"UK");
  bool ACanClose = false;
  Combo->Properties()->OnCloseQuery = [&ACanClose](TObject*, bool& CanClose) { CanClose = ACanClose; };
  Key(VK_F4);
  ASSERT_TRUE(Open());
  Key(VK_ESCAPE);
  EXPECT_TRUE(Open());
  ACanClose = true;
  Key(VK_ESCAPE);
  EXPECT_FALSE(Open());
}

// A read-only combo keeps its text against typing and the arrows; a disabled one takes no focus and
// no click opens it.
TEST_F(TgxComboBoxTest, ReadOnlyAndDisabled) {
  Combo->SetItemIndex(0);
  Combo->Properties()->SetReadOnly(true);
  Combo->Properties()->SetImmediateDropDownWhenKeyPressed(false);
  Type(u"d");
  Key(VK_DOWN);
  EXPECT_EQ(Text(), u"UK");
  Combo->Properties()->SetReadOnly(false);
  Combo->SetEnabled(false);
  Pump();
  const TPoint AOnCombo = ScreenOf(Combo, 30, 10);
  KxHeadlessClick(AOnCombo.X, AOnCombo.Y);
  Pump();
  EXPECT_FALSE(Open());
  EXPECT_EQ(Text(), u"UK");
}

// The unit registers the combo box's properties for the repository and its filter helper, which makes
// filter rows free-text combos without their own drop-down on typing.
TEST_F(TgxComboBoxTest, Registration) {
  TgxRegisteredClasses* ARegistry = GetRegisteredEditProperties();
  ASSERT_NE(ARegistry, nullptr);
  const Integer AIndex = ARegistry->GetIndexByClass(TgxComboBoxProperties::StaticClass());
  EXPECT_EQ(ARegistry->GetDescription(AIndex), u"ComboBox");
  EXPECT_EQ(ARegistry->Hints(AIndex), u"ComboBox|Represents the combo box editor");
  TClass AHelper = FilterEditsController()->FindHelper(TgxComboBoxProperties::StaticClass());
  ASSERT_EQ(AHelper, TgxFilterComboBoxHelper::StaticClass());
  auto* AProperties = New<TgxComboBoxProperties>(static_cast<TPersistent*>(nullptr));
  AProperties->SetDropDownListStyle(lsFixedList);
  AProperties->SetRevertable(true);
  TgxFilterComboBoxHelper().InitializeProperties(AProperties, Combo->Properties(), false);
  EXPECT_EQ(AProperties->DropDownListStyle(), lsEditList);
  EXPECT_FALSE(AProperties->ImmediateDropDownWhenKeyPressed());
  EXPECT_FALSE(AProperties->Revertable());
  FreeObject(AProperties);
}

// With Revertable, a double click on the closed combo steps to the next item and wraps to the first
// after the last; without it, nothing changes.
TEST_F(TgxComboBoxTest, RevertableDoubleClickCyclesTheItems) {
  Combo->Properties()->SetDropDownListStyle(lsEditList);
  Combo->SetItemIndex(3);
  const TPoint P = ScreenOf(Combo, 30, 10);
  Combo->Properties()->SetRevertable(true);
  for (const char16_t* AExpected : {u"DEFAULT", u"UK"}) {
    KxHeadlessDoubleClick(P.X, P.Y);
    Pump();
    EXPECT_FALSE(Open());
    EXPECT_EQ(Text(), AExpected);
  }
  Combo->Properties()->SetRevertable(false);
  KxHeadlessDoubleClick(P.X, P.Y);
  Pump();
  EXPECT_EQ(Text(), u"UK");
}

// A language item drawn by its owner: a two-colour flag stripe before the text, on the brush the combo
// prepared (the highlight for the current or hot row).
static void DrawLanguage(TgxCustomComboBox* AControl, TgxCanvas* ACanvas, Integer AIndex, const TRect& R) {
  static constexpr TColor AFlags[][2] = {
      {clNavy, clRed}, {clRed, clBlue}, {clBlack, clYellow}, {clBlue, clRed}, {clGray, clSilver}};
  TCanvas* C = ACanvas->Canvas();
  const TColor ABack = C->Brush()->Color();
  const TColor AFore = C->Font()->Color();
  ACanvas->FillRect(R, ABack);
  if (AIndex < 0 || AIndex >= 5) return;
  const Integer AMiddle = (R.Top + R.Bottom) / 2;
  const TRect AFlag(R.Left + 3, AMiddle - 5, R.Left + 19, AMiddle + 5);
  ACanvas->FillRect(TRect(AFlag.Left, AFlag.Top, AFlag.Right, AMiddle), AFlags[AIndex][0]);
  ACanvas->FillRect(TRect(AFlag.Left, AMiddle, AFlag.Right, AFlag.Bottom), AFlags[AIndex][1]);
  ACanvas->FrameRect(AFlag, clBlack);
  const String AText = AControl->ActiveProperties()->Items()->Strings(AIndex);
  C->Brush()->SetColor(ABack);
  C->Font()->SetColor(AFore);
  C->TextRect(TRect(AFlag.Right + 4, R.Top, R.Right, R.Bottom), AFlag.Right + 4,
              R.Top + (R.Height() - C->TextHeight(AText)) / 2, AText);
}

// The Standard look of the dropped-down list: below the combo with a shadow, the current item "DE" and
// the mouse over "NL"; above the combo (no room below) with a sizeable system panel whose grip sits at
// the top, away from the combo; and drawn by its owner, rows and closed combo alike.
TEST_F(TgxComboBoxTest, DroppedDownGoldens) {
  struct Case {
    const char* Golden;
    bool Above;
    bool OwnerDrawn;
  };
  const Case ACases[] = {{"combo_dropped_down_below.png", false, false},
                         {"combo_dropped_down_above.png", true, false},
                         {"combo_owner_draw_dropped_down.png", false, true}};
  const TRect AWorkArea = GetDesktopWorkArea(TPoint(0, 0));
  for (const Case& C : ACases) {
    SCOPED_TRACE(C.Golden);
    Form->SetBounds(100, C.Above ? AWorkArea.Bottom - 60 : 100, 400, 60);
    Combo->Style()->SetShadow(true);
    Combo->Properties()->SetDropDownSizeable(C.Above);
    if (C.OwnerDrawn) {
      Combo->Properties()->SetItemHeight(18);
      Combo->Properties()->OnDrawItem = [](TgxCustomComboBox* AControl, TgxCanvas* ACanvas, Integer AIndex,
                                           const TRect& R,
                                           TOwnerDrawState) { DrawLanguage(AControl, ACanvas, AIndex, R); };
    }
    Combo->SetItemIndex(2);
    Pump();
    Key(VK_F4);
    ASSERT_TRUE(Open());
    const TPoint AOnNl = List()->ClientToScreen(TPoint(10, List()->GetItemHeight() + 2));
    KxHeadlessMouseMove(AOnNl.X, AOnNl.Y);
    Pump();
    const TRect APopup = Combo->PopupWindow()->BoundsRect();
    const TPoint ACombo = Combo->ClientToScreen(TPoint(0, 0));
    const RECT AArea{ACombo.X - 4, std::min(APopup.Top, ACombo.Y) - 4, APopup.Right + 4,
                     std::max(APopup.Bottom, ACombo.Y + 24) + 4};
    const std::vector<COLORREF> APixels = KxHeadlessCaptureScreen(AArea);
    kxtest::RgbaImage AImage(AArea.right - AArea.left, AArea.bottom - AArea.top);
    for (int Y = 0; Y < AImage.Height; ++Y)
      for (int X = 0; X < AImage.Width; ++X) {
        const COLORREF P = APixels[static_cast<std::size_t>(Y * AImage.Width + X)];
        AImage.Set(X, Y, GetRValue(P), GetGValue(P), GetBValue(P));
      }
    EXPECT_TRUE(kxtest::MatchesGolden(AImage, C.Golden));
    Key(VK_ESCAPE);
    KxHeadlessMouseMove(0, 0);
    Pump();
  }
}

// The Standard look of the closed fixed list: normal, hot, focused (its text on the selection bar),
// disabled and read-only.
TEST_F(TgxComboBoxTest, StatesGolden) {
  Form->SetClientWidth(280);
  Form->SetClientHeight(104);
  const auto AMake = [this](Integer X, Integer Y, Integer AItem) {
    auto* ACombo = New<TgxComboBox>(Form);
    ACombo->SetBoundsRect(Bounds(X, Y, 120, 21));
    ACombo->SetParent(Form);
    ACombo->Properties()->SetDropDownListStyle(lsFixedList);
    ACombo->Properties()->Items()->Assign(Combo->Properties()->Items());
    ACombo->SetItemIndex(AItem);
    return ACombo;
  };
  AMake(10, 10, 0);
  TgxComboBox* AHot = AMake(150, 10, 1);
  Combo->SetBoundsRect(Bounds(10, 42, 120, 21));
  Combo->SetItemIndex(2);
  AMake(150, 42, 3)->SetEnabled(false);
  AMake(10, 74, 4)->Properties()->SetReadOnly(true);
  Combo->SetFocus();
  Pump();
  const TPoint AOnHot = ScreenOf(AHot, 30, 10);
  KxHeadlessMouseMove(AOnHot.X, AOnHot.Y);
  Tick(50);
  ASSERT_TRUE(AHot->ViewInfo()->ContainerState.Contains(csHotTrack));
  EXPECT_TRUE(kxtest::MatchesGolden(kxtest::WindowImage(Form->Handle()), "combo_states.png"));
  KxHeadlessMouseMove(0, 0);
  Pump();
}

// A text set by the program (the client restores its language this way) makes the matching item the
// current one, whatever the letter case, in a fixed list and in a free edit.
TEST_F(TgxComboBoxTest, SettingTheTextPicksTheItem) {
  for (TgxEditDropDownListStyle AStyle : {lsFixedList, lsEditList}) {
    SCOPED_TRACE(AStyle == lsFixedList ? "fixed list" : "edit list");
    Combo->Properties()->SetDropDownListStyle(AStyle);
    Combo->SetText(u"NL");
    EXPECT_EQ(Combo->ItemIndex(), 1);
    Combo->SetText(u"default");
    EXPECT_EQ(Combo->ItemIndex(), 4);
  }
}

// Resizing a sizeable list by the user keeps whole rows: shrinking rounds up to the next row, growing
// rounds down; a height of whole rows is taken as it is.
TEST_F(TgxComboBoxTest, ResizingKeepsWholeRows) {
  Combo->Properties()->SetDropDownSizeable(true);
  Key(VK_F4);
  ASSERT_TRUE(Open());
  TgxCustomEditPopupWindow* APopup = Combo->PopupWindow();
  const Integer ARow = List()->GetItemHeight();
  ASSERT_EQ(List()->Height(), 5 * ARow);
  const Integer AExtra = APopup->Height() - List()->Height();
  struct Step {
    Integer AskedHalfRows;
    Integer Rows;
  };
  const Step ASteps[] = {{5, 3}, {7, 3}, {8, 4}};
  for (const Step& S : ASteps) {
    SCOPED_TRACE(S.AskedHalfRows);
    APopup->ResizePopupWindow(APopup->Left(), APopup->Top(), APopup->Width(),
                              AExtra + S.AskedHalfRows * ARow / 2);
    EXPECT_EQ(List()->Height(), S.Rows * ARow);
  }
}

// With the list open the arrows move only the highlight: Escape restores the text, Enter takes the
// highlighted item.
TEST_F(TgxComboBoxTest, ArrowsInTheOpenListMoveTheHighlight) {
  Combo->SetItemIndex(1);
  for (int AClosingKey : {VK_ESCAPE, VK_RETURN}) {
    SCOPED_TRACE(AClosingKey == VK_ESCAPE ? "Escape" : "Enter");
    Key(VK_F4);
    ASSERT_TRUE(Open());
    Key(VK_DOWN);
    Key(VK_DOWN);
    EXPECT_EQ(List()->ItemIndex(), 3);
    EXPECT_EQ(Text(), u"NL");
    Key(AClosingKey);
    EXPECT_FALSE(Open());
    EXPECT_EQ(Text(), AClosingKey == VK_ESCAPE ? u"NL" : u"FR");
  }
  EXPECT_EQ(Reasons, (std::vector<TgxEditCloseUpReason>{crCancel, crEnter}));
}

// Tab and Shift+Tab with the list open move the focus on and close the list: with PostPopupValueOnTab
// they close it with crTab and take the highlighted item, without it they close it unchanged.
TEST_F(TgxComboBoxTest, TabWithTheListOpenMovesTheFocus) {
  edittest::TgxTestEdit* ANext = MakeEdit(Bounds(20, 60, 120, 21));
  edittest::TgxTestEdit* APrevious = MakeEdit(Bounds(20, 100, 120, 21));
  Pump();
  struct Step {
    bool PostOnTab;
    int Modifier;
    TWinControl* Focus;
    TgxEditCloseUpReason Reason;
    const char16_t* Text;
  };
  const Step ASteps[] = {
      {true, 0, ANext, crTab, u"FR"},
      {true, VK_SHIFT, APrevious, crTab, u"FR"},
      {false, 0, ANext, crUnknown, u"NL"},
      {false, VK_SHIFT, APrevious, crUnknown, u"NL"},
  };
  for (const Step& S : ASteps) {
    SCOPED_TRACE(testing::Message() << "post " << S.PostOnTab << " shift " << S.Modifier);
    Combo->Properties()->SetPostPopupValueOnTab(S.PostOnTab);
    Combo->SetItemIndex(1);
    Combo->SetFocus();
    Pump();
    Reasons.clear();
    Key(VK_F4);
    ASSERT_TRUE(Open());
    List()->SetItemIndex(3);
    Key(VK_TAB, S.Modifier);
    EXPECT_FALSE(Open());
    EXPECT_TRUE(S.Focus->Focused());
    EXPECT_EQ(Reasons, std::vector<TgxEditCloseUpReason>{S.Reason});
    EXPECT_EQ(Text(), S.Text);
  }
}

// A fixed list with OnDrawItem draws its current item itself: in the closed combo's text area with
// odComboBoxEdit, plus odSelected and odFocused on the selection bar while focused, and in the list with
// each row's item index. OnMeasureItem sets the rows' heights, and the list is as high as its rows. A
// combo without a current item, or a free edit, draws its text as usual.
TEST_F(TgxComboBoxTest, OwnerDrawAndMeasure) {
  struct Call {
    TgxCustomComboBox* Control;
    Integer Index;
    TOwnerDrawState State;
    TColor Brush;
  };
  std::vector<Call> ACalls;
  TgxComboBoxProperties* P = Combo->Properties();
  P->OnDrawItem = [&](TgxCustomComboBox* AControl, TgxCanvas* ACanvas, Integer AIndex, const TRect&,
                      TOwnerDrawState AState) {
    ACalls.push_back({AControl, AIndex, AState, ACanvas->Brush()->Color()});
  };
  const auto AEditAreaCalls = [&] {
    std::vector<Call> AResult;
    for (const Call& C : ACalls)
      if (C.State.Contains(odComboBoxEdit)) AResult.push_back(C);
    return AResult;
  };
  const auto Repaint = [&] {
    ACalls.clear();
    Combo->Invalidate();
    Pump();
  };
  edittest::TgxTestEdit* AOther = MakeEdit(Bounds(20, 60, 120, 21));
  struct Case {
    const char* What;
    Integer ItemIndex;
    TgxEditDropDownListStyle Style;
    bool Focused;
    bool OwnerDrawn;
  };
  const Case ACases[] = {
      {"focused", 2, lsFixedList, true, true},
      {"unfocused", 3, lsFixedList, false, true},
      {"no current item", -1, lsFixedList, true, false},
      {"free edit", 2, lsEditList, true, false},
  };
  for (const Case& C : ACases) {
    SCOPED_TRACE(C.What);
    P->SetDropDownListStyle(C.Style);
    Combo->SetItemIndex(C.ItemIndex);
    if (C.Focused)
      Combo->SetFocus();
    else
      AOther->SetFocus();
    Pump();
    Repaint();
    const std::vector<Call> AEdit = AEditAreaCalls();
    EXPECT_EQ(static_cast<TgxCustomTextEditViewInfo*>(Combo->ViewInfo())->IsOwnerDrawing, C.OwnerDrawn);
    ASSERT_EQ(AEdit.size(), C.OwnerDrawn ? 1u : 0u);
    if (!C.OwnerDrawn) continue;
    EXPECT_EQ(AEdit[0].Control, Combo);
    EXPECT_EQ(AEdit[0].Index, C.ItemIndex);
    EXPECT_EQ(AEdit[0].State.Contains(odFocused), C.Focused);
    EXPECT_EQ(AEdit[0].State.Contains(odSelected), C.Focused);
    EXPECT_EQ(AEdit[0].Brush, C.Focused ? clHighlight : Combo->ViewInfo()->BackgroundColor());
  }
  P->SetDropDownListStyle(lsFixedList);
  Combo->SetItemIndex(2);
  Combo->SetFocus();
  Pump();
  const Integer ARow = List() ? List()->GetItemHeight() : 0;
  P->OnMeasureItem = [](TgxCustomComboBox*, Integer AIndex, TgxCanvas*, Integer& AHeight) {
    if (AIndex == 4) AHeight = 30;
  };
  ACalls.clear();
  Key(VK_F4);
  ASSERT_TRUE(Open());
  Pump();
  EXPECT_EQ(List()->GetItemHeight(4), 30);
  EXPECT_EQ(List()->GetItemHeight(0), ARow > 0 ? ARow : List()->GetItemHeight());
  EXPECT_EQ(List()->Height(), 4 * List()->GetItemHeight() + 30);
  std::vector<Integer> AListed;
  for (const Call& C : ACalls)
    if (!C.State.Contains(odComboBoxEdit)) {
      AListed.push_back(C.Index);
      EXPECT_EQ(C.State.Contains(odSelected), C.Index == 2) << C.Index;
    }
  std::sort(AListed.begin(), AListed.end());
  AListed.erase(std::unique(AListed.begin(), AListed.end()), AListed.end());
  EXPECT_EQ(AListed, (std::vector<Integer>{0, 1, 2, 3, 4}));
  Key(VK_ESCAPE);
}

// With OnMeasureItem the open list's rows keep their own heights: each row draws in a rectangle of its
// height, and a click low in a tall row picks that row.
TEST_F(TgxComboBoxTest, VariableRowsDrawAndHitAtTheirHeights) {
  TgxComboBoxProperties* P = Combo->Properties();
  const Integer AHeights[] = {18, 40, 12, 30, 20};
  std::map<Integer, TRect> ADrawn;
  P->OnMeasureItem = [&](TgxCustomComboBox*, Integer AIndex, TgxCanvas*, Integer& AHeight) {
    AHeight = AHeights[AIndex];
  };
  P->OnDrawItem = [&](TgxCustomComboBox*, TgxCanvas*, Integer AIndex, const TRect& ARect,
                      TOwnerDrawState AState) {
    if (!AState.Contains(odComboBoxEdit)) ADrawn[AIndex] = ARect;
  };
  Key(VK_F4);
  ASSERT_TRUE(Open());
  Pump();
  Integer ATop = 0;
  for (Integer I = 0; I < 5; ++I) {
    SCOPED_TRACE(I);
    const TRect R = List()->ItemRect(I);
    EXPECT_EQ(R.Top, ATop);
    EXPECT_EQ(R.Height(), AHeights[I]);
    ASSERT_EQ(ADrawn.count(I), 1u);
    EXPECT_EQ(ADrawn[I].Top, ATop);
    EXPECT_EQ(ADrawn[I].Height(), AHeights[I]);
    ATop += AHeights[I];
  }
  // Row 1 spans 18..58: y 50 lies in it, and in row 2 were the rows 18 high.
  const TPoint AAt = List()->ClientToScreen(TPoint(10, 50));
  KxHeadlessClick(AAt.X, AAt.Y);
  Pump();
  EXPECT_FALSE(Open());
  EXPECT_EQ(Combo->ItemIndex(), 1);
}

// The closed fixed list shows its text on the selection bar while focused; not while the list is open,
// while a typed prefix shows the found item's tail selected, when unfocused, or as a free edit.
TEST_F(TgxComboBoxTest, SelectionBar) {
  const auto Bar = [this] {
    return static_cast<TgxCustomTextEditViewInfo*>(Combo->ViewInfo())->DrawSelectionBar;
  };
  edittest::TgxTestEdit* AOther = MakeEdit(Bounds(20, 60, 120, 21));
  Combo->Properties()->SetImmediateDropDownWhenKeyPressed(false);
  Combo->SetItemIndex(1);
  Pump();
  struct Step {
    const char* What;
    std::function<void()> Do;
    bool Bar;
  };
  const Step ASteps[] = {
      {"focused", [] {}, true},
      {"open", [this] { Key(VK_F4); }, false},
      {"closed again", [this] { Key(VK_ESCAPE); }, true},
      {"typed prefix", [this] { Type(u"d"); }, false},
      {"unfocused", [AOther] { AOther->SetFocus(); }, false},
      {"focused again", [this] { Combo->SetFocus(); }, true},
      {"free edit", [this] { Combo->Properties()->SetDropDownListStyle(lsEditList); }, false},
  };
  for (const Step& S : ASteps) {
    SCOPED_TRACE(S.What);
    S.Do();
    Pump();
    EXPECT_EQ(Bar(), S.Bar);
  }
}

// With incremental filtering a fixed list filters through a search edit: a typed letter opens the list
// and goes into the search edit, which then shows above the rows left; Backspace back to nothing brings
// every item back and moves the search edit out of sight; no match shows "No matches found"; rows
// containing the text are kept ("f": "FR" and "DEFAULT"); Down and Enter typed in the search edit pick
// from the rows left, and closing empties it.
TEST_F(TgxComboBoxTest, SearchEditFiltersTheList) {
  Combo->Properties()->SetIncrementalFiltering(true);
  ASSERT_TRUE(Combo->ActiveProperties()->UseSearchControl());
  Combo->SetItemIndex(0);
  Pump();
  Type(u"d");
  Pump();
  ASSERT_TRUE(Open());
  TgxComboBoxIncrementalFilteringHelper* AHelper = Combo->LookupData()->IncrementalFilteringHelper();
  ASSERT_TRUE(AHelper->HasSearchEdit());
  TgxCustomTextEdit* ASearch = AHelper->SearchEdit();
  EXPECT_TRUE(ASearch->Focused());
  const Integer ARow = List()->GetItemHeight();
  struct Step {
    const char16_t* Typed;
    int Key;
    const char16_t* SearchText;
    Integer Rows;
    bool NoMatches;
  };
  const Step ASteps[] = {
      {nullptr, 0, u"d", 2, false},        {u"ef", 0, u"def", 1, false},
      {u"x", 0, u"defx", 0, true},         {nullptr, VK_BACK, u"def", 1, false},
      {nullptr, VK_BACK, u"de", 2, false}, {nullptr, VK_BACK, u"d", 2, false},
      {nullptr, VK_BACK, u"", 5, false},   {u"f", 0, u"f", 2, false},
  };
  for (const Step& S : ASteps) {
    SCOPED_TRACE(testing::Message() << (S.Typed ? "typed" : "Backspace") << " to "
                                    << StringToUTF8(S.SearchText));
    if (S.Typed) Type(S.Typed);
    if (S.Key) Key(S.Key);
    Pump();
    ASSERT_TRUE(Open());
    EXPECT_EQ(ASearch->Text(), S.SearchText);
    EXPECT_EQ(List()->ItemCount(), S.Rows);
    EXPECT_EQ(Combo->PopupWindow()->ShowSearchInfoPanel(), S.NoMatches);
    if (String(S.SearchText).empty()) {
      EXPECT_LT(ASearch->Top() + ASearch->TControl::Height(), List()->Top()) << "out of sight";
      EXPECT_EQ(List()->Height(), 5 * ARow);
    } else if (S.Rows > 0) {
      EXPECT_EQ(List()->Top(), ASearch->Top() + ASearch->TControl::Height() + 1) << "below the search edit";
      EXPECT_EQ(List()->Height(), S.Rows * ARow);
    }
  }
  EXPECT_EQ(List()->GetItem(0), u"FR");
  EXPECT_EQ(List()->GetItem(1), u"DEFAULT");
  Key(VK_DOWN);
  Key(VK_RETURN);
  EXPECT_FALSE(Open());
  EXPECT_EQ(Text(), u"FR");
  EXPECT_EQ(Reasons.back(), crEnter);
  EXPECT_EQ(ASearch->Text(), u"");
}
