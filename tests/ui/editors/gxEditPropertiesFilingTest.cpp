// The events of edit properties in a form's text: "Properties.OnChange = ..." binds to the form's method,
// the editor fires it, and the form writes the same text back.
#include <gtest/gtest.h>

#include "tests/support/ComponentStream.h"
#include "tests/ui/editors/gxTextEditTestHost.h"

using namespace edittest;

namespace {

// A form whose methods the events of its editors name.
class TgxEditEventsForm : public TForm {
  KX_CLASS(TgxEditEventsForm, TForm)
  KX_PUBLISHED(TgxEditEventsForm)
 public:
  std::vector<String> Calls; // "method(sender)"
  void EditChange(TObject* Sender) { Calls.push_back(u"EditChange(" + SenderName(Sender) + u")"); }
  void EditValueChanged(TObject* Sender) {
    Calls.push_back(u"EditValueChanged(" + SenderName(Sender) + u")");
  }
  void EditValidate(TObject* Sender, Variant& DisplayValue, String& ErrorText, bool& Error) {
    Calls.push_back(u"EditValidate(" + SenderName(Sender) + u", " + VarToStr(DisplayValue) + u")");
    DisplayValue = Variant(u"checked");
    ErrorText.clear();
    Error = false;
  }

 private:
  static String SenderName(TObject* Sender) {
    auto* AComponent = dynamic_cast<TComponent*>(Sender);
    return AComponent ? AComponent->Name() : String(u"?");
  }
};

void TgxEditEventsForm::PublishProperties(TPropertyTable& T) {
  T.Method(u"EditChange", &TgxEditEventsForm::EditChange);
  T.Method(u"EditValueChanged", &TgxEditEventsForm::EditValueChanged);
  T.Method(u"EditValidate", &TgxEditEventsForm::EditValidate);
}

// Two editors: one with all three events, one sharing the change handler.
const char kFormText[] = R"(object EditEventsForm: TgxEditEventsForm
  Left = 0
  Top = 0
  Width = 320
  Height = 240
  Color = clBtnFace
  Font.Height = -11
  Font.Name = 'Tahoma'
  ParentColor = False
  ParentFont = False
  Visible = False
  object Edit1: TgxTextEdit
    Left = 8
    Top = 8
    Color = clWindow
    Font.Height = -11
    Font.Name = 'Tahoma'
    ParentColor = False
    ParentFont = False
    Properties.OnChange = EditChange
    Properties.OnEditValueChanged = EditValueChanged
    Properties.OnValidate = EditValidate
    Width = 121
  end
  object Edit2: TgxTextEdit
    Left = 8
    Top = 40
    Color = clWindow
    Font.Height = -11
    Font.Name = 'Tahoma'
    ParentColor = False
    ParentFont = False
    Properties.OnChange = EditChange
    Width = 121
  end
end
)";

class TgxCustomEditPropertiesFilingTest : public TextEditFixture {};

TEST_F(TgxCustomEditPropertiesFilingTest, PropertiesEventsBindToTheFormAndWriteBack) {
  RegisterClass(TgxTextEdit::StaticClass());
  streamtest::RegisterFormText("TgxEditEventsForm", kFormText);
  auto AForm = Owned(New<TgxEditEventsForm>(Application));
  auto* AEdit1 = dynamic_cast<TgxTextEdit*>(AForm->FindComponent(u"Edit1"));
  auto* AEdit2 = dynamic_cast<TgxTextEdit*>(AForm->FindComponent(u"Edit2"));
  ASSERT_TRUE(AEdit1 && AEdit2);
  EXPECT_EQ(AEdit1->Properties()->OnValidate.MethodName(), u"EditValidate");
  EXPECT_EQ(AEdit2->Properties()->OnEditValueChanged.MethodName(), u"");
  EXPECT_TRUE(AForm->Calls.empty()); // reading fires nothing

  // Each editor calls the form's methods with itself as the sender.
  AEdit1->SetEditValue(u"abc");
  AEdit2->SetEditValue(u"xyz");
  EXPECT_EQ(AForm->Calls,
            (std::vector<String>{u"EditChange(Edit1)", u"EditValueChanged(Edit1)", u"EditChange(Edit2)"}));
  AForm->Calls.clear();
  Variant ADisplayValue = Variant(u"typed");
  String AErrorText = u"bad";
  bool AError = true;
  AEdit1->DoOnValidate(ADisplayValue, AErrorText, AError);
  EXPECT_EQ(AForm->Calls, std::vector<String>{u"EditValidate(Edit1, typed)"});
  EXPECT_EQ(VarToStr(ADisplayValue), u"checked");
  EXPECT_FALSE(AError);

  // Written back, the form gives its text again, the events by their methods' names; a copy of the
  // properties keeps the names, a handler assigned in code has none and is not written.
  AEdit1->SetEditValue(Null());
  AEdit2->SetEditValue(Null());
  const String AText = streamtest::AsText(streamtest::WriteRoot(AForm.get()));
  EXPECT_EQ(StringToUTF8(AText), kFormText);
  AEdit2->Properties()->Assign(AEdit1->Properties());
  EXPECT_EQ(AEdit2->Properties()->OnEditValueChanged.MethodName(), u"EditValueChanged");
  AEdit2->Properties()->OnChange = [](TObject*) {};
  const String AChanged = streamtest::AsText(streamtest::WriteRoot(AForm.get()));
  const String AEdit2Block = AChanged.substr(AChanged.find(u"object Edit2"));
  EXPECT_EQ(AEdit2Block.find(u"OnChange"), String::npos) << StringToUTF8(AChanged);
  EXPECT_NE(AEdit2Block.find(u"    Properties.OnEditValueChanged = EditValueChanged\n"
                             u"    Properties.OnValidate = EditValidate\n"),
            String::npos)
      << StringToUTF8(AChanged);
}

} // namespace
