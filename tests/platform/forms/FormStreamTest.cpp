// A form read from the program's resources: its controls, their parents, properties and events.
#include <gtest/gtest.h>

#include <cstring>
#include <list>

#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StdCtrls.h"
#include "platform/runtime/Filer.h"
#include "platform/runtime/ObjectText.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/Resources.h"
#include "tests/platform/forms/FormsTestUtil.h"

namespace {

// Forms are described as text, registered as resources under their class name in capitals, and
// read in when a form of that class is constructed. The tests then look at the finished tree:
// parents, owners, properties, events and the loading state. One tree is also written to a stream
// and read back, and others must fail part way without leaving damage. The last test has two forms
// made in turn, where the first refers to a control of the second.
class TStreamForm : public TForm {
  KX_CLASS(TStreamForm, TForm)
  KX_PUBLISHED(TStreamForm)
 public:
  Integer Clicks = 0;
  Integer LoadedCount = 0;
  bool ButtonThereWhenLoaded = false;
  void ButtonClick(TObject*) { ++Clicks; }

 protected:
  void Loaded() override {
    Inherited::Loaded();
    ++LoadedCount;
    // Records whether the nested button already exists at this moment, which shows that Loaded
    // runs after the whole tree has been read.
    ButtonThereWhenLoaded = FindComponent(u"Button1") != nullptr;
  }
};

void TStreamForm::PublishProperties(TPropertyTable& T) {
  // The name published here is what the line OnClick = ButtonClick in the form text is matched
  // against, and what the event gives back as its MethodName.
  T.Method(u"ButtonClick", &TStreamForm::ButtonClick);
}

// Button1 sits inside Panel1, which makes the panel its parent while the form stays its owner. The
// panel sets its own font and the button names none, so the button's font shows whether the
// parent's is passed down.
const char kFormText[] = R"(object StreamForm: TStreamForm
  Left = 40
  Top = 30
  Width = 300
  Height = 200
  Caption = 'Streamed'
  Color = clRed
  Tag = 7
  object Panel1: TPanel
    Left = 10
    Top = 20
    Width = 150
    Height = 100
    Font.Height = -14
    Font.Name = 'DejaVu Sans'
    Font.Style = [fsBold]
    ParentFont = False
    object Button1: TButton
      Left = 5
      Top = 6
      Width = 75
      Height = 25
      Caption = 'Go'
      Cursor = crHandPoint
      OnClick = ButtonClick
    end
  end
end
)";

using formstest::RegisterFormText;
using formstest::TextToBinary;

void RegisterFormResource() {
  RegisterFormText("TSTREAMFORM", kFormText);
}

TEST(FormStream, AFormIsReadFromTheResourceOfItsClass) {
  // The reader makes controls from the class names in the text, so those classes have to be
  // registered before the form is constructed.
  RegisterClasses({TPanel::StaticClass(), TButton::StaticClass()});
  RegisterFormResource();
  auto Form = Owned(New<TStreamForm>(Application));

  EXPECT_EQ(Form->Name(), u"StreamForm");
  EXPECT_EQ(Form->Caption(), u"Streamed");
  EXPECT_EQ(Form->BoundsRect(), Bounds(40, 30, 300, 200));
  EXPECT_EQ(Form->Color(), clRed);
  EXPECT_EQ(Form->Tag(), 7);
  auto* Panel = dynamic_cast<TPanel*>(Form->FindComponent(u"Panel1"));
  auto* Button = dynamic_cast<TButton*>(Form->FindComponent(u"Button1"));
  ASSERT_TRUE(Panel && Button);
  EXPECT_EQ(Panel->Parent(), Form.get());
  EXPECT_EQ(Button->Parent(), Panel);
  // Parent and owner differ here: the button is drawn in the panel but owned by the form, which is
  // why FindComponent on the form finds it.
  EXPECT_EQ(Button->Owner(), Form.get());
  EXPECT_EQ(Panel->BoundsRect(), Bounds(10, 20, 150, 100));
  EXPECT_EQ(Button->BoundsRect(), Bounds(5, 6, 75, 25));
  EXPECT_FALSE(Panel->ParentFont());
  EXPECT_EQ(Panel->Font()->Name(), u"DejaVu Sans");
  EXPECT_EQ(Panel->Font()->Height(), -14);
  EXPECT_TRUE(Panel->Font()->Style() == TFontStyles({fsBold}));
  EXPECT_EQ(Button->Font()->Height(), -14); // the button takes its parent's font
  EXPECT_EQ(Button->Caption(), u"Go");
  EXPECT_EQ(Button->Cursor(), crHandPoint);
  EXPECT_EQ(Form->LoadedCount, 1);
  EXPECT_TRUE(Form->ButtonThereWhenLoaded);
  // No component may be left marked as loading once the constructor has returned.
  for (Integer I = 0; I < Form->ComponentCount(); ++I)
    EXPECT_FALSE(Form->Components(I)->ComponentState().Contains(csLoading));
  Button->Click();
  EXPECT_EQ(Form->Clicks, 1);

  // Written back, the tree reads into an emptied form of the class with the same controls and values.
  auto Bytes = MakeOwned<TBytesStream>();
  Bytes->WriteComponent(Form.get());
  // Writing leaves the position at the end of the data, so the stream is rewound before it is
  // read.
  Bytes->SetPosition(0);
  auto Copy = Owned(New<TStreamForm>(Application));
  EXPECT_EQ(Copy->Name(), u"StreamForm_1"); // a second form of the class beside the first
  // The constructor has already filled the copy from the resource. Emptying it ensures that the
  // button found below came out of the stream.
  Copy->DestroyComponents();
  Bytes->ReadComponent(Copy.get());
  auto* Button2 = dynamic_cast<TButton*>(Copy->FindComponent(u"Button1"));
  ASSERT_TRUE(Button2);
  EXPECT_EQ(Button2->Parent()->Name(), u"Panel1");
  EXPECT_EQ(Button2->BoundsRect(), Bounds(5, 6, 75, 25));
  EXPECT_EQ(Button2->OnClick.MethodName(), u"ButtonClick");
}

TEST(FormStream, AStreamCannotMakeAControlItsOwnAncestor) {
  RegisterClasses({TPanel::StaticClass(), TButton::StaticClass()});
  RegisterFormResource();
  auto Form = Owned(New<TStreamForm>(Application));
  // Entries marked inherited refer to components that already exist. The inner Panel1 is therefore
  // the same panel that holds Button1, and following the text would put it inside its own child.
  auto Binary = MakeOwned<TBytesStream>(TextToBinary(R"(inherited StreamForm: TStreamForm
  inherited Panel1: TPanel
    inherited Button1: TButton
      inherited Panel1: TPanel
      end
    end
  end
end
)"));
  EXPECT_THROW(Binary->ReadComponent(Form.get()), EReadError);
  auto* Panel = dynamic_cast<TPanel*>(Form->FindComponent(u"Panel1"));
  auto* Button = dynamic_cast<TButton*>(Form->FindComponent(u"Button1"));
  // After the failed read both controls keep their old parents, and the loading mark is gone from
  // the panel as well.
  EXPECT_EQ(Panel->Parent(), Form.get());
  EXPECT_EQ(Button->Parent(), Panel);
  EXPECT_FALSE(Panel->ComponentState().Contains(csLoading));
  EXPECT_THROW(ReadComponentRes(u"TNoSuchForm", nullptr), EResNotFound);
}

// A form whose resource is damaged: its third control names a class nobody registered.
class TBrokenForm : public TForm {
  KX_CLASS(TBrokenForm, TForm)
};

TEST(FormStream, AFormWithADamagedResourceRaisesAndLeavesNothing) {
  RegisterClasses({TPanel::StaticClass(), TButton::StaticClass()});
  RegisterFormText("TBROKENFORM", R"(object BrokenForm: TBrokenForm
  object Panel1: TPanel
    object Button1: TButton
    end
  end
  object Mystery1: TNoSuchControl
  end
end
)");
  // Both counts are taken before the attempt, because a half-built form could stay behind in the
  // application's components or in the screen's list of forms.
  Integer Owned = Application->ComponentCount();
  Integer Forms = Screen->CustomFormCount();
  try {
    New<TBrokenForm>(Application);
    // Reached only when the constructor does not raise; the failure is noted without stopping, so
    // the counts below are still compared.
    ADD_FAILURE() << "a form of a damaged resource was made";
  } catch (EReadError& E) {
    EXPECT_EQ(E.Message(), u"Error reading Mystery1: Class TNoSuchControl not found");
  }
  EXPECT_EQ(Application->ComponentCount(), Owned);
  EXPECT_EQ(Screen->CustomFormCount(), Forms);
}

// A form whose property names a control of a form made later.
class TLeftForm : public TForm {
  KX_CLASS(TLeftForm, TForm)
  KX_PUBLISHED(TLeftForm)
 public:
  TControl* Partner = nullptr;
};
class TRightForm : public TForm {
  KX_CLASS(TRightForm, TForm)
};

void TLeftForm::PublishProperties(TPropertyTable& T) {
  T.Component(u"Partner", &TLeftForm::Partner, &TLeftForm::Partner);
}

TEST(FormStream, AReferenceToAFormMadeLaterIsFixedWhenItIsRead) {
  RegisterClass(TButton::StaticClass());
  // The value is a form's name, a dot and the name of a component on it. RightForm does not exist
  // yet, so the reference has to wait.
  RegisterFormText("TLEFTFORM", "object LeftForm: TLeftForm\n  Partner = RightForm.Target\nend\n");
  RegisterFormText("TRIGHTFORM", "object RightForm: TRightForm\n  object Target: TButton\n  end\nend\n");
  auto Left = Owned(New<TLeftForm>(Application));
  // An unresolved reference is no error: the field stays null until the other form arrives.
  EXPECT_EQ(Left->Partner, nullptr);
  auto Right = Owned(New<TRightForm>(Application));
  EXPECT_EQ(Left->Partner, Right->FindComponent(u"Target"));
  // The resolved reference must also have left the waiting list, or it would be tried again with
  // later forms.
  EXPECT_EQ(PendingFixupCount(), 0);
}

} // namespace
