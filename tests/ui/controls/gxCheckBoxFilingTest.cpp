// Filing the check controls' variant values and the check box properties' events: the state values and
// the value of a box come back through binary and text streams, defaults are not written, a form's
// "Properties.OnChange" binds to its method, and a check list's value read back checks its items.
#include <gtest/gtest.h>

#include "platform/forms/ActnList.h"
#include "tests/support/ComponentStream.h"
#include "tests/ui/controls/CheckControlsTestForm.h"
#include "ui/controls/gxCheckBox.h"
#include "ui/controls/gxCheckListBox.h"
#include "ui/editors/gxEditProperties.h"

namespace {

// Same type and value, as the check box compares them.
::testing::AssertionResult Same(const Variant& AActual, const Variant& AExpected) {
  if (InternalVarEqualsExact(AActual, AExpected)) return ::testing::AssertionSuccess();
  // The type is printed beside the text because values of different types can read alike: the
  // integer 1 and the string '1' would otherwise give a message with no visible difference.
  return ::testing::AssertionFailure()
         << StringToUTF8(VarToStr(AActual)) << " of type " << StringToUTF8(VarTypeAsText(VarType(AActual)))
         << ", expected " << StringToUTF8(VarToStr(AExpected)) << " of type "
         << StringToUTF8(VarTypeAsText(VarType(AExpected)));
}

class TgxCheckBoxFilingTest : public TCheckControlsTestForm {
 protected:
  TgxCheckBoxFilingTest() : TCheckControlsTestForm(Bounds(100, 100, 300, 200)) {}
};

TEST_F(TgxCheckBoxFilingTest, StateValuesAndTheValueComeBack) {
  struct Case {
    const char* Name;
    Variant Checked, Grayed, Unchecked, Value;
    TgxCheckBoxState State;
    // These lines are only searched for, so a line left out of a case is not thereby checked as
    // absent; the empty list alone turns on the check that nothing was written.
    std::vector<const char16_t*> Lines; // of the text form; empty: no state value is written
  };
  const Case kCases[] = {
      {"texts",
       Variant(u"Y"),
       Variant(u"?"),
       Variant(u"N"),
       Variant(u"Y"),
       cbsChecked,
       {u"Properties.ValueChecked = 'Y'", u"Properties.ValueGrayed = '?'", u"Properties.ValueUnchecked = 'N'",
        u"State = cbsChecked"}},
      {"integers",
       Variant(Integer{1}),
       Variant(Integer{2}),
       Variant(Integer{0}),
       Variant(Integer{0}),
       cbsUnchecked,
       {u"Properties.ValueChecked = 1", u"Properties.ValueGrayed = 2", u"Properties.ValueUnchecked = 0"}},
      {"a float, null grayed, a Boolean",
       Variant(1.5),
       Null(),
       Variant(true),
       Null(),
       cbsGrayed,
       {u"Properties.ValueChecked = 1.5r", u"Properties.ValueUnchecked = True", u"State = cbsGrayed"}},
      {"the defaults", Variant(true), Null(), Variant(false), Variant(true), cbsChecked, {}},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Name);
    auto ASource = MakeOwned<TgxCheckBox>(nullptr);
    static_cast<TComponent*>(ASource.get())->SetName(u"Flag");
    ASource->Properties()->SetAllowGrayed(true);
    // The state values go in before the value, since the state follows from matching the value
    // against them: with 1, 2 and 0 the value 0 gives cbsUnchecked, and with a Null grayed value
    // Null gives cbsGrayed.
    ASource->Properties()->SetStateValues(C.Checked, C.Grayed, C.Unchecked);
    ASource->SetEditValue(C.Value);
    // An assertion that ends the test, as comparing the streams means little if the source box
    // never reached the case's state.
    ASSERT_EQ(ASource->State(), C.State);
    const TBytes ABytes = streamtest::WriteRoot(ASource.get());
    const String AText = streamtest::AsText(ABytes);
    for (const char16_t* ALine : C.Lines)
      EXPECT_NE(AText.find(ALine), String::npos) << StringToUTF8(AText);
    if (C.Lines.empty()) {
      // The shared prefix covers ValueChecked, ValueGrayed and ValueUnchecked in one search. State
      // is not part of it.
      EXPECT_EQ(AText.find(u"Properties.Value"), String::npos) << StringToUTF8(AText);
    }
    // The first pass reads the bytes as written, the second reads bytes rebuilt from their text
    // form, so a loss in either conversion shows up.
    for (const TBytes& AStream : {ABytes, streamtest::FromText(StringToUTF8(AText))}) {
      // A new box for each stream, with no properties set here, so nothing left from the other
      // pass can satisfy the checks; even the permission for the grayed state is not repeated.
      auto ATarget = MakeOwned<TgxCheckBox>(nullptr);
      streamtest::ReadRoot(AStream, ATarget.get());
      EXPECT_TRUE(Same(ATarget->Properties()->ValueChecked(), C.Checked));
      EXPECT_TRUE(Same(ATarget->Properties()->ValueGrayed(), C.Grayed));
      EXPECT_TRUE(Same(ATarget->Properties()->ValueUnchecked(), C.Unchecked));
      EXPECT_TRUE(Same(ATarget->EditValue(), C.Value));
      EXPECT_EQ(ATarget->State(), C.State);
    }
  }
}

// A form whose method a check box's properties event names.
class TgxCheckEventsForm : public TForm {
  KX_CLASS(TgxCheckEventsForm, TForm)
  KX_PUBLISHED(TgxCheckEventsForm)
 public:
  // The pointers are only compared, never followed or freed.
  std::vector<TObject*> Changes; // the senders
  void BoxChange(TObject* Sender) { Changes.push_back(Sender); }
};

void TgxCheckEventsForm::PublishProperties(TPropertyTable& T) {
  // Ties the name in the form text to the member function, which is how "Properties.OnChange =
  // BoxChange" finds its target.
  T.Method(u"BoxChange", &TgxCheckEventsForm::BoxChange);
}

// Serves as both the input and the expected output, so the order of properties, the indentation
// and the final line break must match what the writer produces, character for character.
const char kFormText[] = R"(object CheckEventsForm: TgxCheckEventsForm
  Left = 0
  Top = 0
  Width = 300
  Height = 200
  Color = clBtnFace
  Font.Height = -11
  Font.Name = 'Tahoma'
  ParentColor = False
  ParentFont = False
  Visible = False
  object Box1: TgxCheckBox
    Left = 8
    Top = 8
    Caption = 'Auto start'
    Properties.ValueChecked = 'Y'
    Properties.ValueUnchecked = 'N'
    Properties.OnChange = BoxChange
    State = cbsChecked
  end
end
)";

TEST_F(TgxCheckBoxFilingTest, PropertiesEventsBindToTheForm) {
  RegisterClass(TgxCheckBox::StaticClass());
  // Has to come before the form is constructed, because construction is what reads this text and
  // creates Box1.
  streamtest::RegisterFormText("TgxCheckEventsForm", kFormText);
  auto AForm = Owned(New<TgxCheckEventsForm>(Application));
  auto* ABox = dynamic_cast<TgxCheckBox*>(AForm->FindComponent(u"Box1"));
  ASSERT_TRUE(ABox);
  // Compared while the form is still as loaded; unchecking the box further down would change its
  // State line.
  EXPECT_EQ(StringToUTF8(streamtest::AsText(streamtest::WriteRoot(AForm.get()))), kFormText);
  // The text has no EditValue line: 'Y' results from State = cbsChecked together with
  // ValueChecked.
  EXPECT_TRUE(Same(ABox->EditValue(), Variant(u"Y")));
  // Loading a checked state must not count as a change, although the text names the handler before
  // it gives the state.
  EXPECT_TRUE(AForm->Changes.empty());
  ABox->SetChecked(false);
  EXPECT_TRUE(Same(ABox->EditValue(), Variant(u"N")));
  // Exactly one call is expected, with the box as sender and not its properties object.
  EXPECT_EQ(AForm->Changes, std::vector<TObject*>{ABox});
}

// A box showing its checked action's state leaves the state to the action; a box without an action, or a
// grayed one the action cannot give, files its state.
TEST_F(TgxCheckBoxFilingTest, StateLeftToTheLinkedAction) {
  struct Case {
    const char* Name;
    bool Linked;
    TgxCheckBoxState State;
    const char16_t* Line; // nullptr: no state written
  };
  const Case kCases[] = {
      {"unlinked", false, cbsChecked, u"State = cbsChecked"},
      {"linked", true, cbsChecked, nullptr},
      {"linked, grayed", true, cbsGrayed, u"State = cbsGrayed"},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Name);
    // Declared before the box and so destroyed after it, which keeps the action alive for as long
    // as the box is linked to it.
    TOwned<TAction> AAction(New<TAction>(nullptr));
    AAction->SetChecked(true);
    auto ABox = MakeOwned<TgxCheckBox>(nullptr);
    static_cast<TComponent*>(ABox.get())->SetName(u"Flag");
    ABox->Properties()->SetAllowGrayed(true);
    if (C.Linked) ABox->SetAction(AAction.get());
    // Set after linking, so that the case's own state is the last one applied. The action stays
    // checked in every case, which makes cbsChecked agree with it and cbsGrayed differ.
    ABox->SetState(C.State);
    ASSERT_EQ(ABox->State(), C.State);
    const String AText = streamtest::AsText(streamtest::WriteRoot(ABox.get()));
    if (C.Line)
      EXPECT_NE(AText.find(C.Line), String::npos) << StringToUTF8(AText);
    else
      EXPECT_EQ(AText.find(u"State ="), String::npos) << StringToUTF8(AText);
  }
}

// The list's value is filed after its items; read back, it sets their states.
TEST_F(TgxCheckBoxFilingTest, CheckListValueSetsTheItemsRead) {
  gxCheckListBoxUnitInitialize();
  auto ATarget = MakeOwned<TgxCheckListBox>(nullptr);
  streamtest::ReadRoot(streamtest::FromText(R"(object Queues: TgxCheckListBox
  Items = <
    item
      Text = 'North'
    end
    item
      Text = 'South'
    end
    item
      Text = 'East'
    end>
  EditValue = 5
end
)"),
                       ATarget.get());
  // Guards the indexed access below, which needs three items.
  ASSERT_EQ(ATarget->Count(), 3);
  // Each item takes one bit of the value, the first item the lowest: 5 is binary 101, so North and
  // East are checked and South is not.
  EXPECT_EQ(ATarget->Items()->Items(0)->State(), cbsChecked);
  EXPECT_EQ(ATarget->Items()->Items(1)->State(), cbsUnchecked);
  EXPECT_EQ(ATarget->Items()->Items(2)->State(), cbsChecked);
  EXPECT_TRUE(Same(ATarget->EditValue(), Variant(Integer{5})));
  const String AText = streamtest::AsText(streamtest::WriteRoot(ATarget.get()));
  // The search text spans the end of the items and the value line, so it proves their order as
  // well as their presence. The value needs existing items to act on when it is read.
  EXPECT_NE(AText.find(u"    end>\n  EditValue = 5\n"), String::npos) << StringToUTF8(AText);
}

} // namespace
