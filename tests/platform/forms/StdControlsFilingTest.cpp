// The standard controls in text forms: a dialog's form written back as it was read, the values and events
// it gives its controls, and the tab order and anchors of controls read from a stream.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/forms/ActnList.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StdCtrls.h"
#include "platform/runtime/Filer.h"
#include "platform/runtime/ObjectText.h"
#include "platform/runtime/Owned.h"
#include "tests/platform/forms/FormsTestUtil.h"

namespace {

// Loads forms from object text and checks the result, then writes forms out again to compare the
// text. The fixture registers the control classes and the dialog's text before a form is
// constructed, because constructing the form is what reads the text and runs OnCreate. Event names
// in the text are bound to the published methods of the dialog, which append to Calls, so a test
// can compare which handlers ran and in what order. Writing goes the other way, from component to
// binary stream to text.
class TFilingDialog : public TForm {
  KX_CLASS(TFilingDialog, TForm)
  KX_PUBLISHED(TFilingDialog)
 public:
  std::vector<std::string> Calls;
  void FormCreate(TObject*) { Calls.push_back("FormCreate"); }
  void FormCloseQuery(TObject*, bool& CanClose) {
    Calls.push_back("FormCloseQuery");
    CanClose = true;
  }
  void lbRowsClick(TObject*) { Calls.push_back("lbRowsClick"); }
  void lbRowsDblClick(TObject*) { Calls.push_back("lbRowsDblClick"); }
  // Paints nothing. The index goes into the record so that a test can ask for one particular row,
  // such as "lbRowsDrawItem 0".
  void lbRowsDrawItem(TWinControl*, Integer Index, TRect, TOwnerDrawState) {
    Calls.push_back("lbRowsDrawItem " + std::to_string(Index));
  }
  void lbRowsMeasureItem(TWinControl*, Integer Index, Integer& Height) {
    Calls.push_back("lbRowsMeasureItem " + std::to_string(Index));
    // The answer goes back through the reference. It differs from the ItemHeight = 22 of the text,
    // which the test reads before the form is shown.
    Height = 20;
  }
  void ENameChange(TObject*) { Calls.push_back("ENameChange"); }
  void cbKindChange(TObject*) { Calls.push_back("cbKindChange"); }
  void aOkExecute(TObject*) { Calls.push_back("aOkExecute"); }
  void PageControlChange(TObject*) { Calls.push_back("PageControlChange"); }
};

// Ties the names used in kDialogText to the methods, in both directions: reading turns "OnCreate =
// FormCreate" into a call of FormCreate, and writing needs the name back. The strings must be
// spelled as in the text, and a new event line there needs an entry here.
void TFilingDialog::PublishProperties(TPropertyTable& T) {
  using C = TFilingDialog;
  T.Method(u"FormCreate", &C::FormCreate);
  T.Method(u"FormCloseQuery", &C::FormCloseQuery);
  T.Method(u"lbRowsClick", &C::lbRowsClick);
  T.Method(u"lbRowsDblClick", &C::lbRowsDblClick);
  T.Method(u"lbRowsDrawItem", &C::lbRowsDrawItem);
  T.Method(u"lbRowsMeasureItem", &C::lbRowsMeasureItem);
  T.Method(u"ENameChange", &C::ENameChange);
  T.Method(u"cbKindChange", &C::cbKindChange);
  // Named by the action aOk, not by a button: BOK reaches it only through its Action.
  T.Method(u"aOkExecute", &C::aOkExecute);
  T.Method(u"PageControlChange", &C::PageControlChange);
}

// A dialog of the customizing kind, as the writer files it: properties in their class's order, graphic
// controls before windowed ones, pages in page order.
const char kDialogText[] = R"(object FilingDialog: TFilingDialog
  Left = 0
  Top = 0
  Caption = 'Add Toolbar'
  Color = clBtnFace
  Font.Height = -11
  Font.Name = 'Tahoma'
  ParentColor = False
  ParentFont = False
  Visible = False
  HelpContext = 120
  ActiveControl = EName
  AutoScroll = False
  BorderIcons = []
  BorderStyle = bsDialog
  ClientHeight = 310
  ClientWidth = 366
  FormStyle = fsStayOnTop
  KeyPreview = True
  Position = poScreenCenter
  OnCloseQuery = FormCloseQuery
  OnCreate = FormCreate
  object PageControl: TPageControl
    Left = 6
    Top = 8
    Width = 354
    Height = 260
    Anchors = [akLeft, akTop, akRight, akBottom]
    ActivePage = tsItems
    TabOrder = 0
    OnChange = PageControlChange
    object tsBars: TTabSheet
      Caption = ' Toolbars '
      object LName: TLabel
        Left = 4
        Top = 4
        Width = 80
        Height = 13
        Caption = '&Toolbar name:'
        FocusControl = EName
      end
      object EName: TEdit
        Left = 4
        Top = 20
        Width = 251
        Height = 21
        Hint = 'The name of the toolbar'
        ParentShowHint = False
        ShowHint = True
        MaxLength = 40
        TabOrder = 1
        Text = 'Toolbar 1'
        OnChange = ENameChange
      end
      object cbKind: TComboBox
        Left = 4
        Top = 48
        Width = 100
        Height = 21
        Style = csDropDownList
        DropDownCount = 3
        TabOrder = 0
        Items.Strings = (
          'Never'
          'InCustomizing'
          'Always')
        ItemIndex = 1
        OnChange = cbKindChange
      end
      object cbReadOnly: TEdit
        Left = 110
        Top = 48
        Width = 100
        Height = 21
        Enabled = False
        ReadOnly = True
        TabOrder = 2
        TabStop = False
        Text = 'fixed'
      end
    end
    object tsItems: TTabSheet
      Caption = ' Commands '
      object lbRows: TListBox
        Tag = 3
        Left = 0
        Top = 0
        Width = 194
        Height = 147
        Align = alLeft
        OnClick = lbRowsClick
        OnDblClick = lbRowsDblClick
        BorderStyle = bsNone
        Style = lbOwnerDrawVariable
        ItemHeight = 22
        Items.Strings = (
          'New'
          'Open'
          'It''s saved')
        MultiSelect = True
        TabOrder = 0
        OnDrawItem = lbRowsDrawItem
        OnMeasureItem = lbRowsMeasureItem
      end
      object gbOptions: TGroupBox
        Left = 198
        Top = 0
        Width = 140
        Height = 100
        Caption = ' Options '
        TabOrder = 1
        object cbLarge: TCheckBox
          Left = 8
          Top = 16
          Width = 120
          Height = 17
          Caption = '&Large icons'
          State = cbChecked
          TabOrder = 0
        end
        object cbHints: TCheckBox
          Left = 8
          Top = 40
          Width = 120
          Height = 17
          Caption = 'Show tips'
          AllowGrayed = True
          State = cbGrayed
          TabOrder = 1
          WordWrap = True
        end
      end
    end
    object tsKeyTips: TTabSheet
      Caption = 'Key Tips'
      TabVisible = False
      object tvKeyTips: TTreeView
        Left = 0
        Top = 0
        Width = 346
        Height = 232
        Align = alClient
        HideSelection = False
        Indent = 16
        ReadOnly = True
        ShowLines = False
        TabOrder = 0
      end
    end
  end
  object Panel1: TPanel
    Left = 0
    Top = 274
    Width = 366
    Height = 36
    Align = alBottom
    BevelInner = bvLowered
    BevelOuter = bvNone
    BevelWidth = 2
    BorderWidth = 1
    TabOrder = 1
    object BOK: TButton
      Left = 200
      Top = 6
      Action = aOk
      Width = 75
      Height = 23
      Anchors = [akTop, akRight]
      Default = True
      ModalResult = 1
      TabOrder = 0
    end
    object BCancel: TButton
      Left = 284
      Top = 6
      Width = 75
      Height = 23
      Anchors = [akTop, akRight]
      Caption = 'Cancel'
      Cancel = True
      ModalResult = 2
      TabOrder = 1
    end
  end
  object alDialog: TActionList
    object aOk: TAction
      OnExecute = aOkExecute
      Caption = 'OK'
    end
  end
end
)";

// Gives the text form of a component by writing it in binary and converting that. The result is a
// String decoded from UTF-8, so callers encode it again to compare it with the char literals.
String TextOf(TComponent* Root) {
  auto Binary = MakeOwned<TBytesStream>();
  Binary->WriteComponent(Root);
  // Writing leaves the position at the end of the stream, and the converter reads from the current
  // position.
  Binary->SetPosition(0);
  auto Text = MakeOwned<TBytesStream>();
  ObjectBinaryToText(Binary.get(), Text.get());
  const TBytes& Bytes = Text->Bytes();
  return UTF8ToString(std::string(Bytes.begin(), Bytes.end()));
}

// Finds a component by name from the root, however deep its parent lies: EName sits on a page of
// the page control, yet the form finds it. A missing name and a wrong type both give null and a
// noted failure. The test runs on, since a fatal assertion cannot be used in a function that
// returns a value, so callers must check before they use the pointer.
template <class T> T* Child(TComponent* Root, const char16_t* Name) {
  auto* C = dynamic_cast<T*>(Root->FindComponent(Name));
  EXPECT_NE(C, nullptr) << StringToUTF8(Name);
  return C;
}

// SetUp runs before each test, so in a run of several tests the same classes and the same dialog
// text are registered again each time.
class StdControlsFiling : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reader creates the objects inside a form from the class names in the text, so this list
    // has to cover the component classes of all three texts. The form classes are absent because
    // the tests construct them directly.
    RegisterClasses({TPageControl::StaticClass(), TTabSheet::StaticClass(), TLabel::StaticClass(),
                     TEdit::StaticClass(), TComboBox::StaticClass(), TListBox::StaticClass(),
                     TGroupBox::StaticClass(), TCheckBox::StaticClass(), TTreeView::StaticClass(),
                     TPanel::StaticClass(), TButton::StaticClass(), TActionList::StaticClass(),
                     TAction::StaticClass()});
    // The key is the form's class name in capitals, and the text must be in place before the form
    // is constructed.
    formstest::RegisterFormText("TFILINGDIALOG", kDialogText);
  }
};

// The comparison is exact, so it covers order and omission too. BCancel has no "Default" line, for
// instance, and a written "Default = False" would fail the test.
TEST_F(StdControlsFiling, ADialogFormWritesBackTheTextItWasReadFrom) {
  auto Form = Owned(New<TFilingDialog>(Application));
  EXPECT_EQ(StringToUTF8(TextOf(Form.get())), kDialogText);

  // Read again into an emptied form of the class, the written text gives the same text once more.
  auto Binary = MakeOwned<TBytesStream>();
  // Filed a second time because TextOf keeps its binary stream to itself.
  Binary->WriteComponent(Form.get());
  Binary->SetPosition(0);
  auto Copy = Owned(New<TFilingDialog>(Application));
  // Constructing Copy has already read the registered text. Its components must go first, or the
  // read below would meet a second set with the same names.
  Copy->DestroyComponents();
  Binary->ReadComponent(Copy.get());
  // The first line carries the form's own name, and Form still holds "FilingDialog" under the same
  // owner. Both sides are therefore compared from their first line break on.
  const String Again = TextOf(Copy.get());
  EXPECT_EQ(StringToUTF8(Again.substr(Again.find(u"\n"))),
            std::string(kDialogText).substr(std::string(kDialogText).find('\n')));
}

// Works in three stages whose order matters: the values as read, then what showing the window
// brings, then the events one by one. Showing adds measure and draw calls, so the check on Calls
// right after loading has to come first.
TEST_F(StdControlsFiling, ADialogFormGivesItsControlsTheValuesAndEventsOfItsText) {
  auto Form = Owned(New<TFilingDialog>(Application));
  TFilingDialog* F = Form.get();
  // Only OnCreate has run. The text also sets the text of EName, the item of cbKind and the active
  // page, and none of these may fire a change event while the form is read.
  EXPECT_EQ(F->Calls, std::vector<std::string>{"FormCreate"});
  EXPECT_EQ(F->BorderStyle(), bsDialog);
  EXPECT_TRUE(F->BorderIcons() == TBorderIcons());
  EXPECT_EQ(F->Position(), poScreenCenter);
  EXPECT_EQ(F->FormStyle(), fsStayOnTop);
  EXPECT_TRUE(F->KeyPreview());
  EXPECT_FALSE(F->AutoScroll());
  EXPECT_EQ(F->HelpContext(), 120);

  auto* Pages = Child<TPageControl>(F, u"PageControl");
  auto* tsBars = Child<TTabSheet>(F, u"tsBars");
  auto* tsItems = Child<TTabSheet>(F, u"tsItems");
  auto* tsKeyTips = Child<TTabSheet>(F, u"tsKeyTips");
  auto* LName = Child<TLabel>(F, u"LName");
  auto* EName = Child<TEdit>(F, u"EName");
  auto* cbKind = Child<TComboBox>(F, u"cbKind");
  auto* cbReadOnly = Child<TEdit>(F, u"cbReadOnly");
  auto* lbRows = Child<TListBox>(F, u"lbRows");
  auto* cbLarge = Child<TCheckBox>(F, u"cbLarge");
  auto* cbHints = Child<TCheckBox>(F, u"cbHints");
  auto* tvKeyTips = Child<TTreeView>(F, u"tvKeyTips");
  auto* Panel1 = Child<TPanel>(F, u"Panel1");
  auto* BOK = Child<TButton>(F, u"BOK");
  auto* BCancel = Child<TButton>(F, u"BCancel");
  // Child only notes a failure, so this stops the test before a null pointer is used below.
  ASSERT_FALSE(::testing::Test::HasFailure());

  // The text names EName before the object itself appears, so the reference can be settled only
  // after EName has been read. It holds although EName lies on tsBars, which is not the active
  // page.
  EXPECT_EQ(F->ActiveControl(), EName);
  ASSERT_EQ(Pages->PageCount(), 3);
  EXPECT_EQ(Pages->Pages(0), tsBars);
  EXPECT_EQ(Pages->Pages(1), tsItems);
  EXPECT_EQ(Pages->Pages(2), tsKeyTips);
  EXPECT_EQ(tsKeyTips->PageControl(), Pages);
  EXPECT_EQ(Pages->ActivePage(), tsItems);
  EXPECT_TRUE(tsItems->Visible());
  EXPECT_FALSE(tsBars->Visible());
  EXPECT_FALSE(tsKeyTips->TabVisible());
  // A page without a visible tab keeps its place among the pages, here 2, but has no tab index.
  EXPECT_EQ(tsKeyTips->TabIndex(), -1);

  EXPECT_EQ(LName->FocusControl(), EName);
  EXPECT_EQ(EName->Text(), u"Toolbar 1");
  EXPECT_EQ(EName->MaxLength(), 40);
  EXPECT_TRUE(EName->ShowHint());
  EXPECT_EQ(EName->Hint(), u"The name of the toolbar");
  EXPECT_TRUE(cbReadOnly->ReadOnly());
  EXPECT_FALSE(cbReadOnly->Enabled());
  // Being left out of tabbing does not cost the control its place: its TabOrder is still 2 below.
  EXPECT_FALSE(cbReadOnly->TabStop());
  EXPECT_TRUE(EName->TabStop());
  EXPECT_EQ(cbKind->TabOrder(), 0); // read second, placed first
  EXPECT_EQ(EName->TabOrder(), 1);
  EXPECT_EQ(cbReadOnly->TabOrder(), 2);

  EXPECT_EQ(cbKind->Style(), csDropDownList);
  EXPECT_EQ(cbKind->DropDownCount(), 3);
  ASSERT_EQ(cbKind->Items()->Count(), 3);
  EXPECT_EQ(cbKind->Items()->Strings(2), u"Always");
  EXPECT_EQ(cbKind->ItemIndex(), 1);
  // The text gives cbKind no Text line; this comes from item 1 of its list.
  EXPECT_EQ(cbKind->Text(), u"InCustomizing");

  EXPECT_EQ(lbRows->Tag(), 3);
  EXPECT_EQ(lbRows->Align(), alLeft);
  EXPECT_EQ(lbRows->BorderStyle(), bsNone);
  EXPECT_EQ(lbRows->Style(), lbOwnerDrawVariable);
  EXPECT_EQ(lbRows->ItemHeight(), 22);
  EXPECT_TRUE(lbRows->MultiSelect());
  ASSERT_EQ(lbRows->Items()->Count(), 3);
  // The doubled quote in the text stands for one apostrophe.
  EXPECT_EQ(lbRows->Items()->Strings(2), u"It's saved");

  EXPECT_EQ(cbLarge->State(), cbChecked);
  EXPECT_TRUE(cbLarge->Checked());
  EXPECT_EQ(cbHints->State(), cbGrayed);
  EXPECT_TRUE(cbHints->AllowGrayed());
  EXPECT_TRUE(cbHints->WordWrap());
  EXPECT_TRUE(tvKeyTips->ReadOnly());
  EXPECT_FALSE(tvKeyTips->ShowLines());
  EXPECT_FALSE(tvKeyTips->HideSelection());
  EXPECT_EQ(tvKeyTips->Indent(), 16);
  EXPECT_EQ(Panel1->BevelInner(), bvLowered);
  EXPECT_EQ(Panel1->BevelOuter(), bvNone);
  EXPECT_EQ(Panel1->BevelWidth(), 2);
  EXPECT_EQ(Panel1->BorderWidth(), 1);
  EXPECT_TRUE(BOK->Default());
  EXPECT_FALSE(BOK->Cancel());
  EXPECT_EQ(BOK->ModalResult(), 1);
  EXPECT_EQ(BOK->Action(), F->FindComponent(u"aOk"));
  // BOK has no Caption line in the text. The caption comes from aOk, which is read after the
  // button, so it arrives once that reference is settled.
  EXPECT_EQ(BOK->Caption(), u"OK");
  EXPECT_TRUE(BCancel->Cancel());
  EXPECT_EQ(BCancel->ModalResult(), 2);

  // Shown, the window has the client size of the text and the owner-drawn rows ask the form's methods.
  F->Show();
  Application->ProcessMessages();
  EXPECT_EQ(F->ClientWidth(), 366);
  EXPECT_EQ(F->ClientHeight(), 310);
  // The panel fills the bottom of the client area: 310 - 36 = 274.
  EXPECT_EQ(Panel1->BoundsRect(), Bounds(0, 274, 366, 36));
  // Searches the whole record, since how often and in what order rows are measured and drawn is
  // not what is tested.
  auto Has = [&](const char* Call) {
    return std::find(F->Calls.begin(), F->Calls.end(), Call) != F->Calls.end();
  };
  EXPECT_TRUE(Has("lbRowsMeasureItem 2"));
  EXPECT_TRUE(Has("lbRowsDrawItem 0"));

  // Drops the calls made by showing the form, so that the list below can be compared exactly.
  F->Calls.clear();
  lbRows->Click();
  lbRows->DblClick();
  EName->SetText(u"Toolbar 2");
  // The two OnChange events are called directly, which tests that the text bound them, not that
  // input raises them.
  cbKind->OnChange(cbKind);
  Pages->OnChange(Pages);
  // One click does two things: it executes the action and passes the button's ModalResult to the
  // form, checked below as 1.
  BOK->Click();
  EXPECT_EQ(F->Calls, (std::vector<std::string>{"lbRowsClick", "lbRowsDblClick", "ENameChange",
                                                "cbKindChange", "PageControlChange", "aOkExecute"}));
  EXPECT_EQ(F->ModalResult(), 1);
  F->Calls.clear();
  F->Close();
  // The form is still there after Close, so its record can be read.
  EXPECT_EQ(F->Calls, std::vector<std::string>{"FormCloseQuery"});
}

// Edits whose text order is not their tab order, and right-anchored buttons on the form and in a bottom
// panel.
class TPlacedForm : public TForm {
  KX_CLASS(TPlacedForm, TForm)
};

// This text is only read, not compared with written output. Both buttons end 8 pixels from the
// right edge: 217 + 75 = 292 of 300, once on the form and once in a panel of the same width.
const char kPlacedText[] = R"(object PlacedForm: TPlacedForm
  AutoScroll = False
  BorderStyle = bsSingle
  ClientHeight = 120
  ClientWidth = 300
  Position = poDesigned
  object EThird: TEdit
    Left = 8
    Top = 8
    TabOrder = 2
  end
  object ESecond: TEdit
    Left = 8
    Top = 32
    TabOrder = 1
  end
  object EFirst: TEdit
    Left = 8
    Top = 56
    TabOrder = 0
  end
  object BApply: TButton
    Left = 217
    Top = 8
    Width = 75
    Height = 23
    Anchors = [akTop, akRight]
  end
  object Bottom: TPanel
    Left = 0
    Top = 84
    Width = 300
    Height = 36
    Align = alBottom
    object BClose: TButton
      Left = 217
      Top = 6
      Width = 75
      Height = 23
      Anchors = [akTop, akRight]
    end
  end
end
)";

TEST_F(StdControlsFiling, ReadControlsKeepTheirTabOrderAndAnchors) {
  formstest::RegisterFormText("TPLACEDFORM", kPlacedText);
  auto Form = Owned(New<TPlacedForm>(Application));
  // When EThird is read with TabOrder = 2 it is the form's only edit so far, so the value cannot
  // take effect until the others exist.
  EXPECT_EQ(Child<TEdit>(Form.get(), u"EFirst")->TabOrder(), 0);
  EXPECT_EQ(Child<TEdit>(Form.get(), u"ESecond")->TabOrder(), 1);
  EXPECT_EQ(Child<TEdit>(Form.get(), u"EThird")->TabOrder(), 2);

  // Widened before it has a window, then once shown: the buttons keep their distance from the right edge.
  auto* BApply = Child<TButton>(Form.get(), u"BApply");
  auto* BClose = Child<TButton>(Form.get(), u"BClose");
  EXPECT_EQ(Form->Width(), 306); // a single border of 3 pixels each side
  // 346 less the borders of 6 leaves a client width of 340, which is 40 more than the text gives.
  // Each button should move from 217 to 257.
  Form->SetWidth(346);
  Form->Show();
  Application->ProcessMessages();
  // Fatal, because the positions below are worked out from this width.
  ASSERT_EQ(Form->ClientWidth(), 340);
  EXPECT_EQ(BApply->Left(), 257);
  // BClose is anchored in the panel, so it moves only if the alignment has widened the panel
  // first.
  EXPECT_EQ(BClose->Left(), 257);
  // Back to the width of the text, now with windows in place, so both buttons must return to 217
  // exactly.
  Form->SetClientWidth(300);
  Application->ProcessMessages();
  EXPECT_EQ(BApply->Left(), 217);
  EXPECT_EQ(BClose->Left(), 217);
}

// A form that shows hints: one button takes that from it, another has hints of its own turned off.
class THintedForm : public TForm {
  KX_CLASS(THintedForm, TForm)
};

// Written just as the writer files it, because the test compares the whole text. BTaken has no
// hint lines, while BOwn has both ParentShowHint and ShowHint.
const char kHintedText[] = R"(object HintedForm: THintedForm
  Left = 0
  Top = 0
  Caption = 'Hints'
  Color = clBtnFace
  Font.Height = -11
  Font.Name = 'Tahoma'
  ParentColor = False
  ParentFont = False
  ParentShowHint = False
  ShowHint = True
  Visible = False
  AutoScroll = False
  ClientHeight = 60
  ClientWidth = 200
  Position = poDesigned
  object BTaken: TButton
    Left = 8
    Top = 8
    Width = 75
    Height = 23
    Caption = 'Taken'
    TabOrder = 0
  end
  object BOwn: TButton
    Left = 100
    Top = 8
    Width = 75
    Height = 23
    Caption = 'Own'
    ParentShowHint = False
    ShowHint = False
    TabOrder = 1
  end
end
)";

TEST_F(StdControlsFiling, AShowHintTakenFromTheParentIsNotWrittenAsTheControlsOwn) {
  formstest::RegisterFormText("THINTEDFORM", kHintedText);
  auto Form = Owned(New<THintedForm>(Application));
  // No line in the text says so: the value is the form's.
  EXPECT_TRUE(Child<TButton>(Form.get(), u"BTaken")->ShowHint());
  // Differs from the form's True, so its "ShowHint = False" has to be written out to survive.
  EXPECT_FALSE(Child<TButton>(Form.get(), u"BOwn")->ShowHint());
  // Written as "ShowHint = True" of its own, the taken value would come back cut from the form's.
  EXPECT_EQ(StringToUTF8(TextOf(Form.get())), kHintedText);
}

} // namespace
