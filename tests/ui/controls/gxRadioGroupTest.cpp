// The radio group and the radio button: ItemIndex clamped to the items, values from an item's Value, caption
// or index, the edit value deciding the checked button, a read-only group ignoring Space, the focus left
// alone by a cleared selection, the stand-alone button's sibling rules, hot tracking with a fade, the
// registrations and filter rows, filing, and sheets of both controls in their looks and states.
#include <gtest/gtest.h>

#include "platform/forms/ExtCtrlsPanel.h"
#include "platform/forms/StdCtrls.h"
#include "platform/runtime/Finally.h"
#include "platform/window/KxHeadless.h"
#include "platform/window/WinUser.h"
#include "tests/support/ComponentStream.h"
#include "tests/ui/controls/ControlFormFixture.h"
#include "tests/ui/skins/PainterTestSupport.h"
#include "ui/controls/gxRadioGroup.h"
#include "ui/editors/gxEditProperties.h"
#include "ui/editors/gxEditStyle.h"
#include "ui/foundation/basecontrol/kxFading.h"

namespace {

using controlstest::ControlFormFixture;

class TgxRadioGroupTest : public ControlFormFixture {
 protected:
  TgxRadioGroupTest() : ControlFormFixture(640, 480, clBtnFace) {}
  TgxRadioGroup* MakeGroup(const TRect& R, std::initializer_list<const char16_t*> ACaptions,
                           Integer AColumns = 1) {
    auto* AGroup = New<TgxRadioGroup>(Form);
    AGroup->SetBoundsRect(R);
    AGroup->SetCaption(u"Mode");
    for (const char16_t* ACaption : ACaptions)
      static_cast<TgxRadioGroupItem*>(AGroup->Properties()->Items()->Add())->SetCaption(ACaption);
    AGroup->Properties()->SetColumns(AColumns);
    AGroup->SetParent(Form);
    AGroup->OnClick = [this](TObject*) { Events.push_back("click"); };
    AGroup->Properties()->OnChange = [this](TObject*) { Events.push_back("change"); };
    Pump();
    return AGroup;
  }
  static void ClickOn(TControl* AControl) {
    const TPoint P = AControl->ClientToScreen(TPoint(8, AControl->Height() / 2));
    KxHeadlessMouseMove(P.X, P.Y);
    KxHeadlessMouseDown();
    KxHeadlessMouseUp();
  }
  std::vector<std::string> Events;
  // The group box and the radio group drawn in grid cells of every look at ADpi, checked against AGolden.
  void DrawCells(int ADpi, const char* AGolden);
};

Integer CheckedButton(TgxRadioGroup* AGroup) {
  Integer AResult = -1;
  for (Integer I = 0; I < AGroup->ButtonCount(); ++I)
    if (AGroup->Buttons(I)->Checked()) {
      EXPECT_EQ(AResult, -1) << "one checked button at most";
      AResult = I;
    }
  return AResult;
}

// ItemIndex is clamped to -1 .. count - 1; each change checks its button, fires OnClick and then the change
// event once; Clear shows DefaultCaption.
TEST_F(TgxRadioGroupTest, ItemIndex) {
  ShowForm();
  TgxRadioGroup* AGroup = MakeGroup(Bounds(10, 10, 185, 105), {u"Off", u"Daily", u"Weekly"});
  AGroup->Properties()->SetDefaultCaption(u"(none)");
  struct Case {
    Integer Set, Expected;
  } const kCases[] = {{1, 1}, {10, 2}, {0, 0}, {-5, -1}, {2, 2}, {-1, -1}, {3, 2}};
  Integer APrevious = -1;
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Set);
    Events.clear();
    AGroup->SetItemIndex(C.Set);
    Pump();
    EXPECT_EQ(AGroup->ItemIndex(), C.Expected);
    EXPECT_EQ(CheckedButton(AGroup), C.Expected);
    if (C.Expected != APrevious) {
      EXPECT_EQ(Events, (std::vector<std::string>{"click", "change"}));
    } else {
      EXPECT_TRUE(Events.empty());
    }
    APrevious = C.Expected;
  }
  AGroup->Clear();
  EXPECT_EQ(AGroup->ItemIndex(), -1);
  EXPECT_EQ(AGroup->ActiveProperties()->GetDisplayText(AGroup->EditValue()), u"(none)");
}

// An item's button value is its Value, else its caption, else its index; the edit value checks the first
// item with that value (two equal captions: the first).
TEST_F(TgxRadioGroupTest, ValuesFromValueCaptionOrIndex) {
  ShowForm();
  TgxRadioGroup* AGroup = MakeGroup(Bounds(10, 10, 185, 125), {u"Low", u"", u"High", u"Low", u""});
  AGroup->Properties()->Items()->Items(2)->SetValue(Variant(100));
  AGroup->Properties()->SetDefaultValue(Variant(u"unset"));
  TgxCustomRadioGroupProperties* AProperties = AGroup->ActiveProperties();
  struct Case {
    Integer Index;
    Variant Value;
  } const kCases[] = {{0, Variant(u"Low")}, {1, Variant(1)}, {2, Variant(100)},
                      {3, Variant(u"Low")}, {4, Variant(4)}, {-1, Variant(u"unset")}};
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Index);
    EXPECT_TRUE(InternalVarEqualsExact(AProperties->GetButtonValue(C.Index), C.Value));
    AGroup->SetItemIndex(C.Index);
    EXPECT_TRUE(InternalVarEqualsExact(AGroup->EditValue(), C.Value));
    // The edit value decides: a duplicate caption selects the first item that has it.
    EXPECT_EQ(AGroup->ItemIndex(), C.Index == 3 ? 0 : C.Index);
  }
  AGroup->SetEditValue(Variant(100));
  EXPECT_EQ(AGroup->ItemIndex(), 2);
  AGroup->SetEditValue(Variant(u"nothing of ours"));
  EXPECT_EQ(AGroup->ItemIndex(), -1);
}

// A click checks the button and reports the value; the arrow moves the focus, which checks the button it
// reaches; a read-only group ignores Space and clicks; clearing the selection leaves the focus on the button.
TEST_F(TgxRadioGroupTest, UserInput) {
  ShowForm();
  TgxRadioGroup* AGroup = MakeGroup(Bounds(10, 10, 185, 105), {u"Off", u"Daily", u"Weekly"});
  ClickOn(AGroup->Buttons(1));
  Pump();
  EXPECT_EQ(AGroup->ItemIndex(), 1);
  EXPECT_TRUE(AGroup->Buttons(1)->Focused());
  EXPECT_TRUE(InternalVarEqualsExact(AGroup->EditValue(), Variant(u"Daily")));
  KxHeadlessKey(VK_DOWN);
  Pump();
  EXPECT_TRUE(AGroup->Buttons(2)->Focused());
  EXPECT_EQ(AGroup->ItemIndex(), 2);

  AGroup->SetItemIndex(-1);
  Pump();
  EXPECT_TRUE(AGroup->Buttons(2)->Focused()) << "the focus stays where it is";

  AGroup->Properties()->SetReadOnly(true);
  Pump();
  KxHeadlessKey(VK_SPACE);
  ClickOn(AGroup->Buttons(0));
  Pump();
  EXPECT_EQ(AGroup->ItemIndex(), -1);
}

// A stand-alone radio button unchecks plain radio buttons of its parent and suite buttons of its group index,
// not suite buttons of another group index.
TEST_F(TgxRadioGroupTest, StandAloneButtonSiblings) {
  ShowForm();
  auto Make = [&](Integer ATop, Integer AGroupIndex) {
    auto* AButton = New<TgxRadioButton>(Form);
    AButton->SetBoundsRect(Bounds(10, ATop, 150, 20));
    AButton->SetGroupIndex(AGroupIndex);
    AButton->SetParent(Form);
    return AButton;
  };
  TgxRadioButton* A = Make(10, 0);
  TgxRadioButton* B = Make(40, 0);
  TgxRadioButton* C = Make(70, 1);
  auto* APlain = New<TRadioButton>(Form);
  APlain->SetBoundsRect(Bounds(10, 100, 150, 20));
  APlain->SetParent(Form);
  Pump();
  APlain->SetChecked(true);
  B->SetChecked(true);
  EXPECT_FALSE(APlain->Checked()) << "a plain radio button goes off";
  C->SetChecked(true);
  EXPECT_TRUE(B->Checked()) << "another group index stays";
  A->SetChecked(true);
  EXPECT_TRUE(A->Checked());
  EXPECT_FALSE(B->Checked()) << "same group index";
  EXPECT_TRUE(C->Checked()) << "another group index";
}

// The mouse over a native button makes it hot and fades the circle in; leaving fades it out; the Standard
// look has no fades.
TEST_F(TgxRadioGroupTest, HotTrackingFades) {
  ShowForm();
  auto* ANative = New<TgxRadioButton>(Form);
  ANative->SetBoundsRect(Bounds(10, 10, 150, 20));
  ANative->SetCaption(u"Native");
  ANative->LookAndFeel()->SetNativeStyle(true);
  ANative->SetParent(Form);
  auto* AStandard = New<TgxRadioButton>(Form);
  AStandard->SetBoundsRect(Bounds(10, 40, 150, 20));
  AStandard->SetCaption(u"Standard");
  AStandard->SetParent(Form);
  Pump();
  const TkxFaderAnimationState AFaderState = kxFader()->State();
  kxFader()->SetState(fasEnabled);
  auto ARestore = Finally([AFaderState] { kxFader()->SetState(AFaderState); });
  auto MoveTo = [&](TControl* AControl) {
    const TPoint P = AControl->ClientToScreen(TPoint(20, 10));
    KxHeadlessMouseMove(P.X, P.Y);
    Pump();
  };
  MoveTo(ANative);
  EXPECT_EQ(ANative->State(), rbsHot);
  EXPECT_TRUE(kxFader()->Contains(ANative)) << "fading in";
  for (Integer I = 0; I < 50; ++I) {
    Clock.Advance(20);
    Pump();
  }
  EXPECT_FALSE(kxFader()->Contains(ANative));
  MoveTo(AStandard);
  for (Integer I = 0; I < 100 && ANative->State() != rbsNormal; ++I) {
    Clock.Advance(5);
    Pump();
  }
  EXPECT_EQ(ANative->State(), rbsNormal);
  EXPECT_TRUE(kxFader()->Contains(ANative)) << "fading out";
  EXPECT_EQ(AStandard->State(), rbsHot);
  EXPECT_FALSE(kxFader()->Contains(AStandard));
  const TPoint P = AStandard->ClientToScreen(TPoint(20, 10));
  KxHeadlessMouseMove(P.X, P.Y);
  KxHeadlessMouseDown();
  Pump();
  EXPECT_EQ(AStandard->State(), rbsPressed);
  KxHeadlessMouseUp();
  Pump();
  EXPECT_EQ(AStandard->State(), rbsHot);
  EXPECT_TRUE(AStandard->Checked());
}

// The unit registers the properties class by its description and the filter helper, whose fixed list holds
// the item captions and whose rows read (Value, caption), or (DefaultValue, DefaultCaption) for no item.
TEST_F(TgxRadioGroupTest, RegistrationAndFilterRows) {
  gxRadioGroupUnitInitialize();
  TgxRegisteredClasses* ARegistry = GetRegisteredEditProperties();
  ASSERT_NE(ARegistry, nullptr);
  const Integer AIndex = ARegistry->GetIndexByClass(TgxRadioGroupProperties::StaticClass());
  ASSERT_GE(AIndex, 0);
  EXPECT_EQ(ARegistry->GetDescription(AIndex), u"RadioGroup");
  TgxFilterEditsController* AController = FilterEditsController();
  EXPECT_EQ(AController->FindHelper(TgxRadioGroupProperties::StaticClass()),
            TgxFilterRadioGroupHelper::StaticClass());
  ShowForm();
  TgxRadioGroup* AGroup = MakeGroup(Bounds(10, 10, 185, 105), {u"Off", u"Daily"});
  AGroup->Properties()->Items()->Items(1)->SetValue(Variant(7));
  AGroup->Properties()->SetDefaultCaption(u"Any");
  auto* ACombo = New<TgxComboBox>(Form);
  ACombo->SetParent(Form);
  const TgxFilterRadioGroupHelper AHelper;
  AHelper.InitializeProperties(ACombo->Properties(), AGroup->Properties(), false);
  EXPECT_EQ(ACombo->Properties()->Items()->Count(), 2);
  EXPECT_EQ(ACombo->Properties()->DropDownListStyle(), lsFixedList);
  AHelper.SetFilterValue(ACombo, AGroup->Properties(), Variant(7));
  EXPECT_EQ(ACombo->ItemIndex(), 1);
  Variant AValue, ADisplay;
  AHelper.GetFilterValue(ACombo, AGroup->Properties(), AValue, ADisplay);
  EXPECT_TRUE(InternalVarEqualsExact(AValue, Variant(7)));
  EXPECT_EQ(ADisplay.AsString(), u"Daily");
  ACombo->SetItemIndex(-1);
  AHelper.GetFilterValue(ACombo, AGroup->Properties(), AValue, ADisplay);
  EXPECT_TRUE(VarIsNull(AValue));
  EXPECT_EQ(ADisplay.AsString(), u"Any");
  EXPECT_TRUE(AHelper.GetSupportedFilterOperators(AGroup->Properties(), nullptr, true).Contains(fcoInList));
  EXPECT_FALSE(AHelper.GetSupportedFilterOperators(AGroup->Properties(), nullptr, false).Contains(fcoInList));
}

// Items with their values, the columns and the index read from a form: the index is applied once the form is
// read, without events.
TEST_F(TgxRadioGroupTest, RoundTrip) {
  ShowForm();
  auto Source = MakeOwned<TgxRadioGroup>(nullptr);
  static_cast<TComponent*>(Source.get())->SetName(u"rgMode");
  for (const char16_t* ACaption : {u"Off", u"Daily", u"Weekly"})
    static_cast<TgxRadioGroupItem*>(Source->Properties()->Items()->Add())->SetCaption(ACaption);
  Source->Properties()->Items()->Items(2)->SetValue(Variant(7));
  Source->Properties()->SetColumns(2);
  Source->SetItemIndex(2);
  const TBytes ABytes = streamtest::WriteRoot(Source.get());
  const String AText = streamtest::AsText(ABytes);
  EXPECT_EQ(AText.find(u"DefaultValue"), String::npos);
  TgxRadioGroup* ATarget = MakeGroup(Bounds(10, 10, 185, 105), {});
  Events.clear();
  streamtest::ReadRoot(ABytes, ATarget);
  Pump();
  EXPECT_TRUE(Events.empty());
  ASSERT_EQ(ATarget->ButtonCount(), 3);
  EXPECT_EQ(ATarget->ItemIndex(), 2);
  EXPECT_EQ(CheckedButton(ATarget), 2);
  EXPECT_TRUE(InternalVarEqualsExact(ATarget->EditValue(), Variant(7)));
  EXPECT_EQ(ATarget->Properties()->Columns(), 2);
  EXPECT_EQ(ATarget->Buttons(1)->Caption(), u"Daily");
}

// Radio groups under each look (Standard, Flat, UltraFlat, Office 11, the skin "Foggy", native): enabled with
// the second item checked, disabled, and focused on the checked item with the third item hot.
TEST_F(TgxRadioGroupTest, GroupSheet) {
  const auto& kLooks = controlstest::kLooksAndNative;
  Form->SetBoundsRect(Bounds(100, 100, 3 * 184 + 4, 6 * 79 + 4));
  ShowForm();
  for (Integer ARow = 0; ARow < 6; ++ARow)
    for (Integer ACol = 0; ACol < 3; ++ACol) {
      TgxRadioGroup* AGroup = MakeGroup(Bounds(4 + ACol * 184, 4 + ARow * 79, 180, 75),
                                        {u"Off", u"Daily", u"Weekly", u"Monthly"}, 2);
      TgxLookAndFeel* ALookAndFeel = AGroup->Style()->LookAndFeel();
      ALookAndFeel->SetKind(kLooks[ARow].Kind);
      ALookAndFeel->SetNativeStyle(kLooks[ARow].Native);
      if (kLooks[ARow].Skin) ALookAndFeel->SetSkinName(kLooks[ARow].Skin);
      AGroup->SetItemIndex(1);
      if (ACol == 1) AGroup->SetEnabled(false);
    }
  Pump();
  // The last group of each look: focus on its checked button, the mouse over its third.
  std::vector<TgxRadioGroup*> AGroups;
  for (Integer I = 0; I < Form->ControlCount(); ++I)
    if (auto* AGroup = dynamic_cast<TgxRadioGroup*>(Form->Controls(I))) AGroups.push_back(AGroup);
  AGroups.back()->SetFocus();
  const TPoint P = AGroups.back()->Buttons(2)->ClientToScreen(TPoint(5, 8));
  KxHeadlessMouseMove(P.X, P.Y);
  Pump();
  EXPECT_TRUE(kxtest::MatchesGolden(Picture(), "radiogroup_looks.png"));
}

// A group drawn in a grid cell, without an editor: no frame and no caption. The group box's cell is its
// background alone; the radio group's shows its buttons, glyph and caption, column by column, the checked
// one by the edit value; nothing is drawn outside the buttons. A sheet of both in every look.
TEST_F(TgxRadioGroupTest, GridCells) {
  struct Sheet {
    int Dpi;
    const char* Golden;
  };
  for (const Sheet& D : {Sheet{96, "radiogroup_cells.png"}, Sheet{144, "radiogroup_cells_144dpi.png"}})
    DrawCells(D.Dpi, D.Golden);
}

void TgxRadioGroupTest::DrawCells(int ADpi, const char* AGolden) {
  SCOPED_TRACE(AGolden);
  paintertest::ScopedDpi AScopedDpi(ADpi);
  const Integer kCellWidth = MulDiv(150, ADpi, 96), kCellHeight = MulDiv(72, ADpi, 96);
  const auto& kLooks = controlstest::kLooks;
  constexpr Integer kLookCount = static_cast<Integer>(std::size(kLooks));
  paintertest::Surface ASheet(3 * (kCellWidth + 4) + 4, kLookCount * (kCellHeight + 4) + 4, clBtnFace);
  auto AStyle = MakeOwned<TgxEditStyle>(static_cast<TPersistent*>(nullptr));
  AStyle->SetColor(clWindow);
  auto ABox = MakeOwned<TgxCustomGroupBoxProperties>(static_cast<TPersistent*>(nullptr));
  auto ARadio = MakeOwned<TgxRadioGroupProperties>(static_cast<TPersistent*>(nullptr));
  const char16_t* const kCaptions[] = {u"Off", u"&Daily", u"Weekly", u"Monthly"};
  for (Integer I = 0; I < 4; ++I) {
    auto* AItem = static_cast<TgxRadioGroupItem*>(ARadio->Items()->Add());
    AItem->SetCaption(kCaptions[I]);
    AItem->SetValue(Variant(I * 10));
  }
  struct Cell {
    TgxCustomEditProperties* Properties;
    Integer Columns;
    Variant Value;
  };
  const Cell kCells[] = {
      {ABox.get(), 1, Null()}, {ARadio.get(), 1, Variant(10)}, {ARadio.get(), 2, Variant(30)}};
  for (Integer ALook = 0; ALook < kLookCount; ++ALook) {
    AStyle->LookAndFeel()->SetKind(kLooks[ALook].Kind);
    AStyle->LookAndFeel()->SetSkinName(kLooks[ALook].Skin ? kLooks[ALook].Skin : u"");
    for (Integer ACell = 0; ACell < 3; ++ACell) {
      const Cell& C = kCells[ACell];
      SCOPED_TRACE(testing::Message() << "look " << ALook << ", cell " << ACell);
      if (C.Properties == ARadio.get()) ARadio->SetColumns(C.Columns);
      TOwned<TgxCustomEditViewData> AViewData(C.Properties->CreateViewData(AStyle.get(), true));
      TOwned<TgxCustomEditViewInfo> AInfo(NewOf<TgxCustomEditViewInfo>(C.Properties->GetViewInfoClass()));
      const TRect R =
          Bounds(4 + ACell * (kCellWidth + 4), 4 + ALook * (kCellHeight + 4), kCellWidth, kCellHeight);
      AViewData->EditValueToDrawValue(C.Value, AInfo.get());
      AViewData->Calculate(ASheet.Canvas(), R, gxInvalidPoint, gxmbNone, TShiftState(), AInfo.get(), false);
      AInfo->Paint(ASheet.Canvas());
      const TColor ABackground = AInfo->BackgroundColor();
      auto* AGroup = dynamic_cast<TgxCustomRadioGroupViewInfo*>(AInfo.get());
      if (!AGroup) {
        EXPECT_EQ(ASheet.Count(ABackground, R), R.Width() * R.Height()) << "no frame and no caption";
        continue;
      }
      ASSERT_EQ(AGroup->GroupButtonCount(), 4);
      Integer AInside = 0;
      std::vector<std::vector<TColor>> AGlyphs;
      for (Integer I = 0; I < 4; ++I) {
        TgxGroupBoxButtonViewInfo* AButton = AGroup->Button(I);
        EXPECT_TRUE(gxRectContain(R, AButton->Bounds)) << I;
        EXPECT_EQ(AButton->Column, I / (C.Columns == 1 ? 4 : 2));
        const TRect AGlyph = AButton->GetGlyphRect(AGroup->GetGlyphSize(), AGroup->Alignment, false);
        const TRect ACaption(AGlyph.Right, AButton->Bounds.Top, AButton->Bounds.Right,
                             AButton->Bounds.Bottom);
        EXPECT_GT(AGlyph.Width() * AGlyph.Height() - ASheet.Count(ABackground, AGlyph), 0) << "glyph " << I;
        AGlyphs.emplace_back();
        for (Integer Y = AGlyph.Top; Y < AGlyph.Bottom; ++Y)
          for (Integer X = AGlyph.Left; X < AGlyph.Right; ++X)
            AGlyphs.back().push_back(ASheet.Pixel(X, Y));
        EXPECT_GT(ACaption.Width() * ACaption.Height() - ASheet.Count(ABackground, ACaption), 0)
            << "caption of button " << I;
        AInside +=
            AButton->Bounds.Width() * AButton->Bounds.Height() - ASheet.Count(ABackground, AButton->Bounds);
      }
      const Integer AChecked = C.Value.AsInteger() / 10;
      for (Integer I = 0; I < 4; ++I) {
        if (I == AChecked) continue;
        EXPECT_NE(AGlyphs[static_cast<size_t>(I)], AGlyphs[static_cast<size_t>(AChecked)]) << "checked " << I;
      }
      EXPECT_EQ(R.Width() * R.Height() - ASheet.Count(ABackground, R), AInside)
          << "nothing outside the buttons";
    }
  }
  EXPECT_TRUE(kxtest::MatchesGolden(ASheet.Image(), AGolden));
}

// Stand-alone radio buttons in each look: normal, checked, disabled, disabled checked, hot, pressed,
// focused, and the caption left of the circle.
TEST_F(TgxRadioGroupTest, ButtonSheet) {
  const auto& kLooks = controlstest::kLooksAndNative;
  Form->SetBoundsRect(Bounds(100, 100, 8 * 84 + 8, 6 * 24 + 4));
  ShowForm();
  TgxRadioButton* AHot = nullptr;
  TgxRadioButton* AFocused = nullptr;
  for (Integer ARow = 0; ARow < 6; ++ARow)
    for (Integer ACol = 0; ACol < 8; ++ACol) {
      // Each button on a panel of its own: checking one must not uncheck the others.
      auto* APanel = New<TPanel>(Form);
      APanel->SetBoundsRect(Bounds(4 + ACol * 84, 4 + ARow * 24, 80, 22));
      APanel->SetBevelOuter(bvNone);
      APanel->SetParent(Form);
      auto* AButton = New<TgxRadioButton>(Form);
      AButton->SetBoundsRect(Bounds(0, 0, 80, 22));
      AButton->SetCaption(u"Option");
      AButton->LookAndFeel()->SetKind(kLooks[ARow].Kind);
      AButton->LookAndFeel()->SetNativeStyle(kLooks[ARow].Native);
      if (kLooks[ARow].Skin) AButton->LookAndFeel()->SetSkinName(kLooks[ARow].Skin);
      AButton->SetParent(APanel);
      if (ACol == 1 || ACol == 3 || ACol == 6) AButton->SetChecked(true);
      if (ACol == 2 || ACol == 3) AButton->SetEnabled(false);
      if (ACol == 7) AButton->SetAlignment(taLeftJustify);
      if (ACol == 4 && ARow == 5) AHot = AButton;
      if (ACol == 6 && ARow == 5) AFocused = AButton;
    }
  Pump();
  AFocused->SetFocus();
  const TPoint P = AHot->ClientToScreen(TPoint(6, 10));
  KxHeadlessMouseMove(P.X, P.Y);
  Pump();
  EXPECT_TRUE(kxtest::MatchesGolden(Picture(), "radiobutton_looks.png"));
}

} // namespace
