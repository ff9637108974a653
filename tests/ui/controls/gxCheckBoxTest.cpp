// The check box: state values (any other value shows grayed, SetStateValues refuses duplicates), the
// toggle cycle with and without grayed, OnClick once per change before the change events, scripted Space
// and mouse input (held Space shows the pressed mark, a press released outside does nothing), and a
// sheet of the states under each look.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/forms/Forms.h"
#include "platform/runtime/FakeClock.h"
#include "platform/runtime/Finally.h"
#include "platform/window/KxHeadless.h"
#include "platform/window/WinUser.h"
#include "tests/support/ComponentStream.h"
#include "tests/support/GoldenImage.h"
#include "tests/ui/controls/CheckControlsTestForm.h"
#include "ui/controls/gxCheckBox.h"
#include "ui/editors/gxEditProperties.h"
#include "ui/editors/gxFilterEditHelpers.h"
#include "ui/foundation/basecontrol/kxFading.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"
#include "ui/skins/kxSkinsRegistration.h"

namespace {

// Drives a check box on a real form with headless input and checks its state, its edit value and
// the notifications it sends. Boxes made by the fixture's helper write "click" and "change" into
// one shared vector, so comparing the vector checks both the number of notifications and their
// order. Tests empty that vector after set-up and just before the step they examine. Time comes
// from a fake clock, so double clicks, mouse tracking and fades move on only when a test advances
// it and pumps the messages. Other tests cover the filter helper, streaming, a linked action and a
// golden picture of the looks.
class TgxCheckBoxTest : public TCheckControlsTestForm {
 protected:
  TgxCheckBoxTest() : TCheckControlsTestForm(Bounds(100, 100, 560, 200)) {}
  // Both handlers append to the same vector, which does not record the box an entry came from. A
  // test that makes several boxes can therefore check only the joint sequence.
  TgxCheckBox* MakeBox(const TRect& R, const String& ACaption) {
    auto* ABox = New<TgxCheckBox>(Form);
    ABox->SetBoundsRect(R);
    ABox->SetCaption(ACaption);
    ABox->SetParent(Form);
    ABox->OnClick = [this](TObject*) { Events.push_back("click"); };
    ABox->ActiveProperties()->OnChange = [this](TObject*) { Events.push_back("change"); };
    Pump();
    return ABox;
  }
  // The headless mouse calls take screen coordinates, hence the conversion. A box of 150 by 21
  // gives the client point (75, 10), as the halves are rounded down.
  static TPoint Centre(TControl* AControl) {
    return AControl->ClientToScreen(TPoint(AControl->Width() / 2, AControl->Height() / 2));
  }

  // A second of the fake clock, frame by frame.
  void RunFades() {
    // 50 steps of 20 make 1000. Pumping after each step lets the work due at that time run before
    // the clock moves again.
    for (Integer I = 0; I < 50; ++I) {
      Clock.Advance(20);
      Pump();
    }
  }

  std::vector<std::string> Events;
};

TEST_F(TgxCheckBoxTest, ValuesAndStates) {
  TgxCheckBox* ABox = MakeBox(Bounds(10, 10, 150, 21), u"Show queue");
  TgxCustomCheckBoxProperties* AProperties = ABox->ActiveProperties();
  struct Case {
    Variant Value;
    TgxCheckBoxState State;
  };
  // Under the default values Null is the grayed value. The integer 1 does not count as true, while
  // the text "True" does match the checked value. Everything unmatched falls to grayed, not to
  // unchecked.
  const Case kCases[] = {
      {Variant(true), cbsChecked},      {Variant(false), cbsUnchecked}, {Null(), cbsGrayed},
      {Variant(Integer{1}), cbsGrayed}, {Variant(u"True"), cbsChecked}, {Variant(u"x"), cbsGrayed}};
  for (const Case& C : kCases) {
    ABox->SetEditValue(C.Value);
    EXPECT_EQ(ABox->State(), C.State) << StringToUTF8(VarToStr(C.Value));
    EXPECT_EQ(ABox->Checked(), C.State == cbsChecked);
  }
  // The arguments are the checked, grayed and unchecked values, in that order. Here the first two
  // are equal, so the whole call is refused and the checked value stays a Boolean.
  AProperties->SetStateValues(Variant(Integer{1}), Variant(Integer{1}), Variant(Integer{0}));
  EXPECT_TRUE(VarIsType(AProperties->ValueChecked(), varBoolean)) << "duplicate values are refused";
  // The single setters refuse duplicates too: Null is already the grayed value, and true on the
  // next line is already the checked one. Both calls leave the pair true and false as it was.
  AProperties->SetValueChecked(Null());
  AProperties->SetValueUnchecked(Variant(true));
  EXPECT_TRUE(AProperties->ValueChecked() == Variant(true));
  EXPECT_TRUE(AProperties->ValueUnchecked() == Variant(false));
  AProperties->SetStateValues(Variant(u"Y"), Variant(u"?"), Variant(u"N"));
  // Setting Checked stores the configured checked value, here "Y". The display text is separate
  // from it and stays "True" until it is replaced below.
  ABox->SetChecked(true);
  EXPECT_TRUE(ABox->EditValue() == Variant(u"Y"));
  EXPECT_EQ(AProperties->GetDisplayText(ABox->EditValue()), u"True");
  AProperties->SetDisplayCheckState(cbsChecked, u"Shown");
  EXPECT_EQ(AProperties->GetDisplayText(ABox->EditValue()), u"Shown");
}

TEST_F(TgxCheckBoxTest, ToggleCycleAndEvents) {
  TgxCheckBox* ABox = MakeBox(Bounds(10, 10, 150, 21), u"Show queue");
  // The grayed state can be set from code while AllowGrayed is off. Toggling then leaves it for
  // checked and does not come back to it.
  ABox->SetState(cbsGrayed);
  Events.clear();
  for (TgxCheckBoxState AExpected : {cbsChecked, cbsUnchecked, cbsChecked}) {
    ABox->Toggle();
    EXPECT_EQ(ABox->State(), AExpected);
  }
  EXPECT_EQ(Events, (std::vector<std::string>{"click", "change", "click", "change", "click", "change"}));
  Events.clear();
  // The third toggle left the box checked, so this call sets the state it already has.
  ABox->SetChecked(true);
  EXPECT_TRUE(Events.empty()) << "an unchanged state fires nothing";
  ABox->ActiveProperties()->SetAllowGrayed(true);
  // The cycle starts from checked. The fourth step repeats the first, which shows that it wraps
  // round after grayed.
  for (TgxCheckBoxState AExpected : {cbsUnchecked, cbsGrayed, cbsChecked, cbsUnchecked}) {
    ABox->Toggle();
    EXPECT_EQ(ABox->State(), AExpected);
  }
}

TEST_F(TgxCheckBoxTest, SpaceAndMouse) {
  TgxCheckBox* ABox = MakeBox(Bounds(10, 10, 150, 21), u"Show queue");
  ABox->SetFocus();
  Pump();
  Events.clear();
  // Key down and key up are sent separately so that the state in between can be examined. The
  // press alone changes only the mark; the release toggles.
  KxHeadlessKeyDown(VK_SPACE);
  Pump();
  EXPECT_EQ(ABox->ViewInfo()->CheckBoxState, ecsPressed) << "Space held shows the pressed mark";
  EXPECT_FALSE(ABox->Checked());
  KxHeadlessKeyUp(VK_SPACE);
  Pump();
  EXPECT_TRUE(ABox->Checked());
  EXPECT_EQ(Events, (std::vector<std::string>{"click", "change"}));

  // Alt and the caption's accelerator toggle the box.
  ABox->SetCaption(u"&Show queue");
  Events.clear();
  // The box is checked here, so the first Alt+S unchecks it and the second checks it again, which
  // is the state the mouse steps below start from.
  KxHeadlessKey('S', VK_MENU);
  Pump();
  EXPECT_FALSE(ABox->Checked());
  EXPECT_EQ(Events, (std::vector<std::string>{"click", "change"}));
  KxHeadlessKey('S', VK_MENU);
  Pump();
  EXPECT_TRUE(ABox->Checked());

  // Pressed inside, released outside: nothing.
  Events.clear();
  const TPoint P = Centre(ABox);
  KxHeadlessMouseMove(P.X, P.Y);
  KxHeadlessMouseDown();
  Pump();
  EXPECT_EQ(ABox->ViewInfo()->CheckBoxState, ecsPressed);
  // 80 below the centre is well outside a box 21 high, so the button comes up off the control.
  KxHeadlessMouseMove(P.X, P.Y + 80);
  KxHeadlessMouseUp();
  Pump();
  EXPECT_TRUE(ABox->Checked());
  EXPECT_TRUE(Events.empty());
  // Pressed and released inside: one toggle, OnClick once before the change.
  Clock.Advance(1000);
  // This press falls on the same point as the one before. Without the clock moved on first, the
  // two could be taken for a double click.
  KxHeadlessClick(P.X, P.Y);
  Pump();
  EXPECT_FALSE(ABox->Checked());
  EXPECT_EQ(Events, (std::vector<std::string>{"click", "change"}));
}

// The unit registers the properties and a filter helper whose rows offer the checked and unchecked
// display texts: item 0 is the checked value, item 1 the unchecked one, no item Null.
TEST_F(TgxCheckBoxTest, RegistrationAndFilterRows) {
  // Registration is run explicitly, since the lookups below depend on it.
  gxCheckBoxUnitInitialize();
  TgxRegisteredClasses* ARegistry = GetRegisteredEditProperties();
  ASSERT_NE(ARegistry, nullptr);
  const Integer AIndex = ARegistry->GetIndexByClass(TgxCheckBoxProperties::StaticClass());
  ASSERT_GE(AIndex, 0);
  EXPECT_EQ(ARegistry->GetDescription(AIndex), u"CheckBox");
  ASSERT_EQ(FilterEditsController()->FindHelper(TgxCheckBoxProperties::StaticClass()),
            TgxFilterCheckBoxHelper::StaticClass());

  TgxCheckBox* ABox = MakeBox(Bounds(10, 10, 150, 21), u"Show queue");
  // These values differ from the display texts, so the cases below can tell whether the helper
  // hands back the value or the text of a row.
  ABox->ActiveProperties()->SetStateValues(Variant(u"Y"), Variant(u"?"), Variant(u"N"));
  auto* ACombo = New<TgxComboBox>(Form);
  ACombo->SetBoundsRect(Bounds(10, 40, 150, 21));
  ACombo->SetParent(Form);
  const TgxFilterCheckBoxHelper AHelper;
  AHelper.InitializeProperties(ACombo->Properties(), ABox->ActiveProperties(), false);
  ASSERT_EQ(ACombo->Properties()->Items()->Count(), 2);
  EXPECT_EQ(ACombo->Properties()->Items()->Strings(0), u"True");
  EXPECT_EQ(ACombo->Properties()->Items()->Strings(1), u"False");
  // Only equality and blank tests are offered, with no ordering or pattern operators.
  EXPECT_EQ(AHelper.GetSupportedFilterOperators(ABox->ActiveProperties(), nullptr),
            (TgxFilterControlOperators{fcoEqual, fcoNotEqual, fcoBlanks, fcoNonBlanks}));
  struct Case {
    Variant Value;
    Integer ItemIndex;
    Variant ReadBack;
  };
  // Null comes last on purpose of order: the combo then still has item 1 selected from "N", so the
  // helper has to clear a selection to reach -1.
  const Case kCases[] = {
      {Variant(u"Y"), 0, Variant(u"Y")}, {Variant(u"N"), 1, Variant(u"N")}, {Null(), -1, Null()}};
  for (const Case& C : kCases) {
    AHelper.SetFilterValue(ACombo, ABox->ActiveProperties(), C.Value);
    EXPECT_EQ(ACombo->ItemIndex(), C.ItemIndex);
    Variant AValue, ADisplay;
    AHelper.GetFilterValue(ACombo, ABox->ActiveProperties(), AValue, ADisplay);
    EXPECT_TRUE(InternalVarEqualsExact(AValue, C.ReadBack)) << C.ItemIndex;
  }
}

// The box is filed with its state and the properties that differ from their defaults.
TEST_F(TgxCheckBoxTest, RoundTrip) {
  auto Source = MakeOwned<TgxCheckBox>(nullptr);
  static_cast<TComponent*>(Source.get())->SetName(u"ShowQueue");
  Source->Properties()->SetAllowGrayed(true);
  Source->Properties()->SetNullStyle(nssInactive);
  Source->Properties()->SetDisplayChecked(u"Shown");
  Source->SetState(cbsGrayed);
  const TBytes ABytes = streamtest::WriteRoot(Source.get());
  const String AText = streamtest::AsText(ABytes);
  EXPECT_EQ(AText.find(u"DisplayUnchecked"), String::npos) << "a default display text is not filed";
  // A new box with default settings, so the values expected below can come only from the stream.
  auto Target = MakeOwned<TgxCheckBox>(nullptr);
  streamtest::ReadRoot(ABytes, Target.get());
  EXPECT_EQ(Target->State(), cbsGrayed);
  EXPECT_TRUE(Target->Properties()->AllowGrayed());
  EXPECT_EQ(Target->Properties()->NullStyle(), nssInactive);
  EXPECT_EQ(Target->Properties()->DisplayChecked(), u"Shown");
}

// A state read from a form is applied once everything is read, without OnClick or change events; a box read
// without a state comes out unchecked.
TEST_F(TgxCheckBoxTest, LoadedAppliesTheStateReadWithoutEvents) {
  struct Case {
    TgxCheckBoxState Filed;
    // Differs from Filed in each row, so a load that left the state alone would fail.
    TgxCheckBoxState Before;
  } const kCases[] = {{cbsChecked, cbsUnchecked}, {cbsGrayed, cbsChecked}, {cbsUnchecked, cbsChecked}};
  for (const Case& C : kCases) {
    SCOPED_TRACE(static_cast<int>(C.Filed));
    auto Source = MakeOwned<TgxCheckBox>(nullptr);
    static_cast<TComponent*>(Source.get())->SetName(u"AutoStart");
    Source->Properties()->SetAllowGrayed(true);
    Source->SetState(C.Filed);
    const TBytes ABytes = streamtest::WriteRoot(Source.get());
    TgxCheckBox* ATarget = MakeBox(Bounds(10, 10, 150, 21), u"Auto start");
    ATarget->SetState(C.Before);
    Events.clear();
    // Replaces the recorder from MakeBox. Should a change arrive after all, the check inside also
    // tells whether it came during loading.
    ATarget->Properties()->OnChange = [this, ATarget](TObject*) {
      Events.push_back("change");
      EXPECT_FALSE(ATarget->ComponentState().Contains(csLoading));
    };
    streamtest::ReadRoot(ABytes, ATarget);
    EXPECT_EQ(ATarget->State(), C.Filed);
    EXPECT_TRUE(Events.empty());
    FreeObject(ATarget);
  }
}

// A linked action's Checked becomes the box's without OnClick or change events; the user's toggle runs the
// action, and an AutoCheck action checks itself and the box with it.
TEST_F(TgxCheckBoxTest, ActionLink) {
  TAction* AAction = New<TAction>(Form);
  AAction->SetChecked(true);
  AAction->SetAutoCheck(true);
  TgxCheckBox* ABox = MakeBox(Bounds(10, 10, 150, 21), u"Total bar");
  // With the click recorder removed, Events can receive only "change" from here on.
  ABox->OnClick = nullptr;
  Events.clear();
  ABox->SetAction(AAction);
  EXPECT_TRUE(ABox->Checked());
  AAction->SetChecked(false);
  EXPECT_EQ(ABox->State(), cbsUnchecked);
  EXPECT_TRUE(Events.empty());
  // Box and action are both unchecked at this point. The toggle runs the action, AutoCheck turns
  // its Checked on, and the box ends up checked with it.
  ABox->Toggle();
  EXPECT_TRUE(AAction->Checked());
  EXPECT_EQ(ABox->State(), cbsChecked);
}

// A native box fades its mark into the hot look when the mouse comes and out when it leaves; the Standard
// look has no fades.
TEST_F(TgxCheckBoxTest, HotMarkFades) {
  TgxCheckBox* ANative = MakeBox(Bounds(10, 10, 150, 21), u"Native");
  ANative->Style()->LookAndFeel()->SetNativeStyle(true);
  TgxCheckBox* AStandard = MakeBox(Bounds(10, 40, 150, 21), u"Standard");
  Pump();
  // The fader is shared beyond this test, so its state is saved here and put back when ARestore
  // goes out of scope, however the test ends.
  const TkxFaderAnimationState AFaderState = kxFader()->State();
  kxFader()->SetState(fasEnabled);
  auto ARestore = Finally([AFaderState] { kxFader()->SetState(AFaderState); });
  auto MoveTo = [](TgxCheckBox* ABox) {
    const TPoint P = Centre(ABox);
    KxHeadlessMouseMove(P.X, P.Y);
    Pump();
  };
  MoveTo(ANative);
  EXPECT_EQ(ANative->ViewInfo()->CheckBoxState, ecsHot);
  EXPECT_TRUE(kxFader()->Contains(ANative->ViewInfo()->FadingHelper)) << "fading in";
  RunFades();
  EXPECT_FALSE(kxFader()->Contains(ANative->ViewInfo()->FadingHelper)) << "the fade ends";
  MoveTo(AStandard);
  // The leaving is noticed on the clock's next mouse-tracking tick.
  for (Integer I = 0; I < 100 && ANative->ViewInfo()->CheckBoxState != ecsNormal; ++I) {
    // Small steps stop the loop soon after the box turns normal, while the fade out is still
    // running for the check below. The limit of 100 steps, 500 in all, makes a missed leave fail
    // instead of hanging.
    Clock.Advance(5);
    Pump();
  }
  EXPECT_EQ(ANative->ViewInfo()->CheckBoxState, ecsNormal);
  EXPECT_EQ(AStandard->ViewInfo()->CheckBoxState, ecsHot);
  EXPECT_TRUE(kxFader()->Contains(ANative->ViewInfo()->FadingHelper)) << "fading out";
  EXPECT_FALSE(kxFader()->Contains(AStandard->ViewInfo()->FadingHelper));
  // Lets the fade out finish, so that it is not left running in the shared fader when the test
  // ends.
  RunFades();
}

TEST_F(TgxCheckBoxTest, Sheet) {
  // Has to come before the row that selects a skin by name.
  kxSkinsInitializeSkins();
  struct Look {
    TgxLookAndFeelKind Kind;
    bool Native;
    // Null leaves the skin name of the box untouched.
    const char16_t* Skin;
  };
  const Look kLooks[] = {{lfStandard, false, nullptr},  {lfFlat, false, nullptr},
                         {lfUltraFlat, false, nullptr}, {lfOffice11, false, nullptr},
                         {lfStandard, false, u"Foggy"}, {lfStandard, true, nullptr}};
  Integer ARow = 0;
  for (const Look& L : kLooks) {
    Integer ACol = 0;
    for (bool AEnabled : {true, false})
      for (TgxCheckBoxState AState : {cbsUnchecked, cbsChecked, cbsGrayed}) {
        // Columns are 90 apart for boxes 86 wide, rows 26 apart for boxes 21 high. The first three
        // columns are enabled and the last three disabled, each in the order unchecked, checked,
        // grayed.
        TgxCheckBox* ABox = MakeBox(Bounds(6 + ACol * 90, 6 + ARow * 26, 86, 21), u"Queue");
        ABox->Style()->LookAndFeel()->SetKind(L.Kind);
        ABox->Style()->LookAndFeel()->SetNativeStyle(L.Native);
        if (L.Skin) ABox->Style()->LookAndFeel()->SetSkinName(L.Skin);
        ABox->SetState(AState);
        ABox->SetEnabled(AEnabled);
        ++ACol;
      }
    ++ARow;
  }
  // Six columns and six rows give a picture of 546 by 162. Another look or state needs this size,
  // the form's bounds and the golden picture to follow.
  EXPECT_TRUE(kxtest::MatchesGolden(FormImage(6 * 90 + 6, ARow * 26 + 6), "checkbox_sheet.png"));
}

} // namespace
