// The customization dialogs, driven by scripted input in their modal loops: the name dialog's captions,
// its refusal of a toolbar name another bar has and its OK while empty; the new-command dialog's suggested
// names and a refused name; the rows of the group-members dialog; the sub-menu editor over its menu.
#include <functional>

#include "BarsDesignTestSupport.h"
#include "BarsModalScript.h"
#include "BarsTestSupport.h"
#include "platform/runtime/Lists.h"
#include "platform/runtime/SysUtils.h"
#include "platform/window/KxHeadless.h"
#include "tests/support/ComponentStream.h"
#include "ui/bars/kxBarControls.h"
#include "ui/bars/kxBarCustomizeDialogs.h"

using namespace barstest;

namespace {

// Replaces the text of the focused edit by typing.
void Retype(const String& AText) {
  // Ctrl+A and Delete empty the edit whatever the caret or selection was, so the result is exactly
  // AText; with an empty AText the edit is left empty. The keys go to the control that has the
  // focus, so the edit must be focused before the call.
  KxHeadlessKey('A', VK_CONTROL);
  KxHeadlessKey(VK_DELETE);
  if (!AText.empty()) KxHeadlessText(AText);
}

// A click in the middle of the control.
void ClickOn(TControl* C) {
  // The click takes screen coordinates, so the middle is worked out in client coordinates and then
  // converted; a 75 by 25 button is hit at (37, 12) from its corner.
  const TPoint P = C->ClientToScreen(TPoint(C->Width() / 2, C->Height() / 2));
  KxHeadlessClick(P.X, P.Y);
}

// Base for the dialog tests: the base set-up runs first, then Form is sized and shown, so a
// visible form stands behind the dialogs.
class CustomizeDialogs : public BarsFixture {
 protected:
  void SetUp() override {
    BarsFixture::SetUp();
    Form->SetBounds(0, 0, 400, 300);
    Form->Show();
  }
};

// ---------------------------------------------------------------------------------------------------
// The name dialog

TEST_F(CustomizeDialogs, TheNameDialogNamesItsKindAndActionAndStartsWithTheName) {
  // From the table of captions by kind and action; an action the kind does not have keeps the form's own.
  struct Case {
    // Kind 0 is a toolbar, kinds 1 and 2 a category. Action 0 adds and action 2 renames a
    // category, while action 1 renames a toolbar but inserts a category. The last row, {0, 2}, is
    // the pair without a caption of its own, which shows "Add Toolbar".
    Integer Kind, Action;
    const char16_t *Caption, *Label;
  } const kCases[] = {
      {0, 0, u"Add Toolbar", u"&Toolbar name:"},      {0, 1, u"Rename Toolbar", u"&Toolbar name:"},
      {1, 0, u"Add Category", u"&Category name:"},    {1, 1, u"Insert Category", u"&Category name:"},
      {2, 2, u"Rename Category", u"&Category name:"}, {0, 2, u"Add Toolbar", u"&Toolbar name:"},
  };
  for (const Case& C : kCases) {
    String Caption, Label, Text, Ok, Cancel;
    bool EditFocused = false;
    // The script has to exist before the dialog opens, because the call below does not return
    // until its modal loop ends. The step runs inside that loop and copies what it sees into the
    // locals, which are compared once the form is gone.
    TScript Script({[&](TCustomForm* F) {
      Caption = F->Caption();
      Label = Named<TLabel>(F, u"LName")->Caption();
      Text = Named<TEdit>(F, u"EName")->Text();
      Ok = Named<TButton>(F, u"BOK")->Caption();
      Cancel = Named<TButton>(F, u"BCancel")->Caption();
      EditFocused = F->ActiveControl() == Named<TEdit>(F, u"EName");
      KxHeadlessKey(VK_ESCAPE);
    }});
    // The name goes in and comes out through the same variable, so it is set afresh for each case
    // and compared again after the cancel.
    String Name = u"Standard";
    EXPECT_FALSE(kxBarEditName(Name, C.Kind, C.Action, Manager, nullptr));
    EXPECT_EQ(Caption, C.Caption) << C.Kind << "," << C.Action;
    EXPECT_EQ(Label, C.Label) << C.Kind << "," << C.Action;
    EXPECT_EQ(Text, u"Standard");
    EXPECT_EQ(Ok, u"OK");
    EXPECT_EQ(Cancel, u"Cancel");
    EXPECT_TRUE(EditFocused);
    EXPECT_EQ(Name, u"Standard") << "a cancelled dialog leaves the name";
  }
}

TEST_F(CustomizeDialogs, ATakenToolbarNameIsRefusedWithItsMessageAndTheDialogStaysOpen) {
  TkxBar* Standard = Bar(u"Standard");
  Bar(u"Custom 1");
  bool OpenAfterRefusal = false;
  // One step runs at each turn of the modal loop. The first types the taken name and presses
  // Enter; the refusal's message lands in Script.Messages, and the second step gets its turn
  // because the dialog is still open.
  TScript Script({[](TCustomForm*) {
                    Retype(u"Standard");
                    KxHeadlessKey(VK_RETURN);
                  },
                  [&](TCustomForm* F) {
                    OpenAfterRefusal = F->Showing();
                    Retype(u"Tools");
                    KxHeadlessKey(VK_RETURN);
                  }});
  TkxBar* Added = Manager->AddToolBar(false, true);
  ASSERT_EQ(Script.Messages.size(), 1u);
  EXPECT_EQ(Script.Messages[0], u"A toolbar named 'Standard' already exists. Type another name.");
  EXPECT_TRUE(OpenAfterRefusal);
  ASSERT_NE(Added, nullptr);
  EXPECT_EQ(Added->Caption(), u"Tools");
  // The two bars made at the start and "Tools" make three, so the refused try left no bar behind.
  EXPECT_EQ(Manager->Bars()->Count(), 3);

  // A bar keeps its own name, and a category may take a name that is there already.
  TScript Confirm(
      {[](TCustomForm*) { KxHeadlessKey(VK_RETURN); }, [](TCustomForm*) { KxHeadlessKey(VK_RETURN); }});
  // Enter confirms the text unchanged, so the bar is checked against its own caption "Standard"
  // and must not count as a clash with itself. Confirm holds two steps, one for this dialog and
  // one for the category's below.
  EXPECT_TRUE(Manager->RenameToolBar(Standard));
  EXPECT_EQ(Standard->Caption(), u"Standard");
  String Category = u"Standard";
  // The text refused above for a new toolbar passes for kind 1 without a message.
  EXPECT_TRUE(kxBarEditName(Category, 1, 0, Manager, nullptr));
  EXPECT_TRUE(Confirm.Messages.empty());
}

TEST_F(CustomizeDialogs, TheNameDialogsOKIsDisabledWhileTheNameIsEmpty) {
  std::vector<bool> OkEnabled;
  // Called first in each step, so it records the state that the keys of the step before have left.
  auto Note = [&](TCustomForm* F) { OkEnabled.push_back(Named<TButton>(F, u"BOK")->Enabled()); };
  TScript Script({[&](TCustomForm* F) {
                    Note(F);
                    KxHeadlessKey(VK_RETURN); // nothing to confirm
                  },
                  [&](TCustomForm* F) {
                    Note(F);
                    KxHeadlessText(u"Q");
                  },
                  [&](TCustomForm* F) {
                    Note(F);
                    KxHeadlessKey(VK_BACK);
                  },
                  [&](TCustomForm* F) {
                    Note(F);
                    KxHeadlessText(u"Quick");
                    KxHeadlessKey(VK_RETURN);
                  }});
  // Starts empty, which is what makes the first note find the button disabled.
  String Name;
  EXPECT_TRUE(kxBarEditName(Name, 1, 0, Manager, nullptr));
  EXPECT_EQ(Name, u"Quick");
  // In order: empty at the start; still empty and still open after Enter did nothing; enabled
  // after "Q"; disabled again once Backspace removed it. The final "Quick" and Enter then close
  // the dialog with a result.
  EXPECT_EQ(OkEnabled, (std::vector<bool>{false, false, true, false}));
}

// ---------------------------------------------------------------------------------------------------
// The new-command dialog

TEST_F(CustomizeDialogs, TheNewCommandDialogSuggestsAUniqueNameForEachType) {
  // The manager already has a category at index 0, so "File" becomes 1 and "Edit" 2, the index
  // passed to the dialog below.
  Manager->Categories()->Add(u"File");
  Manager->Categories()->Add(u"Edit");
  // Takes the first name the dialog would suggest for a button, so that the numbering has to move
  // on to 2.
  Item(u"kxBarButton1");
  std::vector<String> Types;
  String Category, Caption, FirstName, SecondName;
  bool NameFocused = false;
  TScript Script({[&](TCustomForm* F) {
                    auto* Type = Named<TComboBox>(F, u"ComboBox1");
                    for (Integer I = 0; I < Type->Items()->Count(); ++I)
                      Types.push_back(Type->Items()->Strings(I));
                    Category = Named<TComboBox>(F, u"ComboBox2")->Text();
                    Caption = Named<TEdit>(F, u"Edit2")->Text();
                    FirstName = Named<TEdit>(F, u"Edit1")->Text();
                    NameFocused = F->ActiveControl() == Named<TEdit>(F, u"Edit1");
                    // Down moves the type box from its first row, TkxBarButton, to the second,
                    // TkxBarLargeButton. The suggested name must follow: the class name without
                    // its T and the first free number, here kxBarLargeButton1. The next step reads
                    // it, after the change has been handled.
                    Named<TComboBox>(F, u"ComboBox1")->SetFocus();
                    KxHeadlessKey(VK_DOWN);
                  },
                  [&](TCustomForm* F) {
                    SecondName = Named<TEdit>(F, u"Edit1")->Text();
                    Named<TEdit>(F, u"Edit2")->SetFocus();
                    KxHeadlessKey(VK_RETURN);
                  }});
  TkxBarItem* Made = kxBarItemAddEditor(Manager, 2);
  // The nine offered classes of the registry, in its order.
  EXPECT_EQ(Types, (std::vector<String>{u"TkxBarButton", u"TkxBarLargeButton", u"TkxBarEdit",
                                        u"TCustomkxBarCombo", u"TkxBarCombo", u"TkxBarSubItem",
                                        u"TkxBarListItem", u"TkxBarContainerItem", u"TkxBarSeparator"}));
  EXPECT_EQ(Category, u"Edit");
  EXPECT_EQ(Caption, u"New Item");
  EXPECT_EQ(FirstName, u"kxBarButton2") << "kxBarButton1 is taken";
  EXPECT_TRUE(NameFocused);
  EXPECT_EQ(SecondName, u"kxBarLargeButton1");
  ASSERT_NE(Made, nullptr);
  // The object must really be of the chosen class; its name alone would not prove that, since the
  // name is just text from the edit.
  EXPECT_TRUE(dynamic_cast<TkxBarLargeButton*>(Made));
  EXPECT_EQ(Made->Name(), u"kxBarLargeButton1");
  EXPECT_EQ(Made->Category(), 2);
  EXPECT_EQ(Made->Caption(), u"New Item");
  // The form owns the new item and frees it with its other components, so the test does not free
  // it.
  EXPECT_EQ(Made->Owner(), Form);

  // A category out of range starts on the first.
  TScript Cancel({[&](TCustomForm* F) {
    Category = Named<TComboBox>(F, u"ComboBox2")->Text();
    ClickOn(Named<TButton>(F, u"BCancel"));
  }});
  // The valid indexes here are 0 to 2, so 7 is out of range; the dialog still opens, with category
  // 0 selected. Cancelling it gives a null item.
  EXPECT_EQ(kxBarItemAddEditor(Manager, 7), nullptr);
  EXPECT_EQ(Category, Manager->Categories()->Strings(0));
}

TEST_F(CustomizeDialogs, ARefusedNewCommandSaysWhyAndKeepsTheTypedNameSelected) {
  Item(u"Open");
  // Counted after "Open" is made, so that the final comparison sees what the dialog alone added.
  const Integer Before = Manager->ItemCount();
  // What the name edit shows on the turn after a refusal.
  struct TSeen {
    String Name;
    Integer SelLength = 0;
    bool Focused = false;
  };
  std::vector<TSeen> Seen;
  auto Look = [&](TCustomForm* F) {
    auto* E = Named<TEdit>(F, u"Edit1");
    Seen.push_back({E->Text(), E->SelLength(), F->ActiveControl() == E});
  };
  // Three tries in one dialog: "2nd" is no valid component name because it starts with a digit,
  // "Open" belongs to an existing item, and "Print" is accepted. Retype needs no focus call, as
  // the name edit has the focus at the start and must get it back after each refusal.
  TScript Script({[](TCustomForm*) {
                    Retype(u"2nd");
                    KxHeadlessKey(VK_RETURN);
                  },
                  [&](TCustomForm* F) {
                    Look(F);
                    Retype(u"Open");
                    KxHeadlessKey(VK_RETURN);
                  },
                  [&](TCustomForm* F) {
                    Look(F);
                    Retype(u"Print");
                    KxHeadlessKey(VK_RETURN);
                  }});
  TkxBarItem* Made = kxBarItemAddEditor(Manager, 0);
  ASSERT_EQ(Script.Messages.size(), 2u);
  // Checks that the message mentions the refused name and leaves its wording free.
  EXPECT_NE(Script.Messages[0].find(u"2nd"), String::npos) << Utf8(Script.Messages[0]);
  EXPECT_NE(Script.Messages[1].find(u"Open"), String::npos) << Utf8(Script.Messages[1]);
  ASSERT_EQ(Seen.size(), 2u);
  EXPECT_EQ(Seen[0].Name, u"2nd");
  // Three is the full length of "2nd", as four is of "Open" below: the whole text is selected, so
  // the next typing would replace it.
  EXPECT_EQ(Seen[0].SelLength, 3);
  EXPECT_TRUE(Seen[0].Focused);
  EXPECT_EQ(Seen[1].Name, u"Open");
  EXPECT_EQ(Seen[1].SelLength, 4);
  ASSERT_NE(Made, nullptr);
  EXPECT_EQ(Made->Name(), u"Print");
  EXPECT_EQ(Manager->ItemCount(), Before + 1) << "the refused tries leave no item behind";
}

// ---------------------------------------------------------------------------------------------------
// The group-members dialog

TEST_F(CustomizeDialogs, TheGroupMembersDialogListsOtherGroupsAndTheItemsByCategory) {
  // This category gets index 1 and no items, so the expected rows have no header for it. "Edit"
  // gets index 2, where Cut is put.
  Manager->Categories()->Add(u"Empty");
  Manager->Categories()->Add(u"Edit");
  TkxBarButton* Open = Item(u"Open");
  TkxBarButton* Cut = Item(u"Cut");
  Cut->SetCategory(2);
  TkxBarGroup* Files = Manager->CreateGroup();
  Files->SetName(u"Files");
  // Open stays in the expected rows although it is a member of the edited group; membership
  // changes how a row is drawn, not whether it is listed.
  Files->Add(Open);

  // A row as text and attached object. Headers start with "~" and carry a null object, while items
  // and groups carry themselves; the defaulted comparison checks both fields, so a right caption
  // on a wrong object fails.
  struct TRow {
    String Text;
    TObject* Object;
    bool operator==(const TRow&) const = default;
  };
  auto RowsOf = [](TCustomForm* F) {
    std::vector<TRow> Rows;
    auto* L = Named<TListBox>(F, u"lbGroupItems");
    for (Integer I = 0; I < L->Items()->Count(); ++I)
      Rows.push_back({L->Items()->Strings(I), L->Items()->Objects(I)});
    return Rows;
  };
  // Read from the manager instead of being spelled out, so the expected rows hold whatever the
  // first category is called.
  const String Default = Manager->Categories()->Strings(0);

  // One group: no groups section, and never the edited group itself.
  std::vector<TRow> Rows;
  TScript One({[&](TCustomForm* F) {
    Rows = RowsOf(F);
    ClickOn(Named<TButton>(F, u"btnCancel"));
  }});
  // The test owns this list and frees it at the end. Both runs get the same list, and the count of
  // 3 after the second leaves no room for entries from the cancelled first run.
  TList* Chosen = New<TList>();
  EXPECT_FALSE(kxBarChooseGroupItem(Files, Chosen));
  EXPECT_EQ(Rows, (std::vector<TRow>{
                      {u"~" + Default, nullptr}, {u"Open", Open}, {u"~Edit", nullptr}, {u"Cut", Cut}}));

  // With a second group the others come first; a chosen header adds a nil.
  TkxBarGroup* Tools = Manager->CreateGroup();
  Tools->SetName(u"Tools");
  TScript Two({[&](TCustomForm* F) {
    Rows = RowsOf(F);
    auto* L = Named<TListBox>(F, u"lbGroupItems");
    // Rows 0, 1 and 5 are the groups header, the group Files and the item Cut. They come out in
    // row order as null, Files, Cut, so code that walks the chosen list must expect nulls.
    for (Integer I : {0, 1, 5})
      L->SetSelected(I, true);
    KxHeadlessKey(VK_RETURN);
  }});
  // Tools is the group being edited now, so Files is listed under the groups header and Tools
  // itself is not.
  EXPECT_TRUE(kxBarChooseGroupItem(Tools, Chosen));
  EXPECT_EQ(Rows, (std::vector<TRow>{{u"~< Groups >", nullptr},
                                     {u"Files", Files},
                                     {u"~" + Default, nullptr},
                                     {u"Open", Open},
                                     {u"~Edit", nullptr},
                                     {u"Cut", Cut}}));
  ASSERT_EQ(Chosen->Count(), 3);
  EXPECT_EQ(Chosen->Items(0), nullptr);
  EXPECT_EQ(Chosen->Items(1), Files);
  EXPECT_EQ(Chosen->Items(2), Cut);
  Chosen->Free();
}

TEST_F(CustomizeDialogs, AMemberAlreadyInTheGroupIsGreyedWhetherSelectedOrNot) {
  TkxBarButton* Open = Item(u"Open");
  Item(u"Save");
  TkxBarGroup* Files = Manager->CreateGroup();
  Files->Add(Open);
  // Row 1 is Open (in the group), row 2 Save; both selected. The caption half of a present member is
  // the window colour with no dark text pixels; the other's is the highlight.
  struct TLook {
    // Fill is one background pixel of the row's caption half; DarkText tells whether any dark
    // pixel was found in that half.
    TColor Fill;
    bool DarkText;
  };
  std::vector<TLook> Looks;
  TScript Script({[&](TCustomForm* F) {
    auto* L = Named<TListBox>(F, u"lbGroupItems");
    L->SetSelected(1, true);
    L->SetSelected(2, true);
    // The pixels are read from the screen straight away, so the list has to be painted with the
    // new selection first.
    L->Repaint();
    for (Integer Row : {1, 2}) {
      const TRect R = L->ItemRect(Row);
      const TPoint P = L->ClientToScreen(TPoint(R.Left, R.Top));
      // The sample lies two pixels left of the row's middle and one below its top. In a row 200
      // wide that is x 98, still inside the caption half and near its end, away from the start of
      // the text.
      TLook Look{static_cast<TColor>(KxHeadlessScreenPixel(P.X + R.Width() / 2 - 2, P.Y + 1)), false};
      // Scans the caption half pixel by pixel and looks at the lowest colour byte alone; a value
      // below 0x40, that is 0 to 63, counts as dark.
      for (Integer X = 0; X < R.Width() / 2 - 1; ++X)
        for (Integer Y = 0; Y < R.Height(); ++Y)
          if ((KxHeadlessScreenPixel(P.X + X, P.Y + Y) & 0xFF) < 0x40) Look.DarkText = true;
      Looks.push_back(Look);
    }
    ClickOn(Named<TButton>(F, u"btnCancel"));
  }});
  TList* Chosen = New<TList>();
  // The result is not checked, because the step has already collected the looks and then cancels.
  kxBarChooseGroupItem(Files, Chosen);
  Chosen->Free();
  ASSERT_EQ(Looks.size(), 2u);
  EXPECT_EQ(Looks[0].Fill, ColorToRGB(clWindow));
  EXPECT_FALSE(Looks[0].DarkText);
  EXPECT_EQ(Looks[1].Fill, ColorToRGB(clHighlight));
}

// ---------------------------------------------------------------------------------------------------
// Escape and the text forms

// Escape is each dialog's Cancel: nothing is made and nothing chosen. A dialog that stays open is
// cancelled by its button at the next turn, which the count of steps run tells.
TEST_F(CustomizeDialogs, EscapeCancelsTheNewCommandAndTheGroupMembersDialogs) {
  Item(u"Open");
  TkxBarGroup* Files = Manager->CreateGroup();
  TList* Chosen = New<TList>();
  struct Case {
    const char* Name;
    const char16_t* CancelButton;
    // Brings both dialogs to one answer, since one returns an item or null and the other a bool.
    std::function<bool()> Run; // true when the dialog gave something
  } const kCases[] = {
      {"new command", u"BCancel", [&] { return kxBarItemAddEditor(Manager, 0) != nullptr; }},
      {"group members", u"btnCancel", [&] { return kxBarChooseGroupItem(Files, Chosen); }},
  };
  for (const Case& C : kCases) {
    const Integer Items = Manager->ItemCount();
    TScript Script({[](TCustomForm* F) {
                      // In the group-members dialog row 1, the item Open, is selected first, so
                      // Escape has a choice to discard and the empty list at the end means
                      // something. The new-command dialog has no such list box, and the test for
                      // null skips this there.
                      if (auto* L = Named<TListBox>(F, u"lbGroupItems")) L->SetSelected(1, true);
                      KxHeadlessKey(VK_ESCAPE);
                    },
                    [&C](TCustomForm* F) { Named<TButton>(F, C.CancelButton)->Click(); }});
    EXPECT_FALSE(C.Run()) << C.Name;
    // The second step gets a turn only if Escape failed to close the dialog. It then closes it by
    // the button, so the test fails on this count instead of hanging in the modal loop.
    EXPECT_EQ(Script.StepsRun(), 1u) << C.Name << ": Escape left the dialog open";
    EXPECT_EQ(Manager->ItemCount(), Items) << C.Name;
  }
  EXPECT_EQ(Chosen->Count(), 0);
  Chosen->Free();
}

// Each dialog's form, read from its text, writes a text that reads again into the same form: every
// property the text sets is filed back, none lost or added on the way.
TEST_F(CustomizeDialogs, EachDialogsTextReadsWritesAndReadsAgainToTheSameText) {
  struct Case {
    const char* Name;
    std::function<TCustomForm*()> Make;
    // Each string is searched for on its own in the written text, so neither the order nor the
    // owning component is checked here; the comparison of the two texts below covers the whole.
    std::vector<const char*> Lines; // what the written text keeps of the designed one
  } const kCases[] = {
      {"name",
       [] { return New<TkxBarNameEd>(static_cast<TComponent*>(nullptr)); },
       {"BorderStyle = bsDialog", "FocusControl = EName", "OnChange = ENameChange", "Default = True",
        "Cancel = True", "OnCloseQuery = FormCloseQuery"}},
      {"sub-menu editor",
       [] { return New<TkxBarSubMenuEditor>(static_cast<TComponent*>(nullptr)); },
       {"BorderIcons = [biSystemMenu]", "OnActivate = FormActivate", "OnClose = FormClose",
        "OnDestroy = FormDestroy"}},
      {"new command",
       [] { return New<TkxBarItemAddEditor>(static_cast<TComponent*>(nullptr)); },
       {"FormStyle = fsStayOnTop", "Style = csDropDownList", "DropDownCount = 100",
        "OnClick = ComboBox1Click", "Text = 'New Item'", "Cancel = True", "OnClick = BOkClick",
        "OnShow = FormShow"}},
      {"group members",
       [] { return New<TfrmAddGroupItems>(static_cast<TComponent*>(nullptr)); },
       {"Style = lbOwnerDrawVariable", "MultiSelect = True", "Align = alBottom", "Align = alRight",
        "Cancel = True", "OnDrawItem = lbGroupItemsDrawItem", "OnMeasureItem = lbGroupItemsMeasureItem",
        "OnCloseQuery = FormCloseQuery"}},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Name);
    // Made without an owner, so the test frees each form itself.
    TCustomForm* First = C.Make();
    const TBytes Bytes = streamtest::WriteRoot(First);
    First->Free();
    const std::string Written = StringToUTF8(streamtest::AsText(Bytes));
    for (const char* Line : C.Lines)
      EXPECT_NE(Written.find(Line), std::string::npos) << Line << "\n" << Written;

    // Read again into a form of the same class emptied of its own components.
    TCustomForm* Second = C.Make();
    Second->OnDestroy = nullptr; // its handler looks at the components read first
    // The constructor has already filled the form; its components must go first, or the ones being
    // read would meet others with the same names.
    Second->DestroyComponents();
    streamtest::ReadRoot(Bytes, Second);
    // The two texts are compared from their first line break on, which leaves out the first line
    // with the root's name and keeps everything below it.
    const std::string Again = StringToUTF8(streamtest::AsText(streamtest::WriteRoot(Second)));
    // Cleared a second time because reading the text sets the event again, as the sub-menu
    // editor's "OnDestroy = FormDestroy" does.
    Second->OnDestroy = nullptr;
    Second->Free();
    // The second form's root has a name of its own.
    EXPECT_EQ(Again.substr(Again.find('\n')), Written.substr(Written.find('\n')));
  }
}

// Tab walks each dialog's fields and buttons in their order and comes back to the first; the name
// dialog's label letter brings the focus back to the name.
TEST_F(CustomizeDialogs, TabWalksEachDialogInOrderAndTheNameLabelsLetterFocusesTheName) {
  Item(u"Open");
  TkxBarGroup* Files = Manager->CreateGroup();
  TList* Chosen = New<TList>();
  struct Case {
    const char* Name;
    std::function<void()> Run;
    // The first control is repeated at the end to show that Tab wraps round: the name dialog's
    // four entries stand for three presses of Tab.
    std::vector<std::string> Order; // from the control focused first
  } const kCases[] = {
      {"name",
       [&] {
         String Name = u"Tools";
         kxBarEditName(Name, 0, 0, Manager, nullptr);
       },
       {"EName", "BOK", "BCancel", "EName"}},
      {"new command",
       [&] { kxBarItemAddEditor(Manager, 0); },
       {"Edit1", "Edit2", "BOk", "BCancel", "ComboBox1", "ComboBox2", "Edit1"}},
      {"group members",
       [&] { kxBarChooseGroupItem(Files, Chosen); },
       {"lbGroupItems", "btnOk", "btnCancel", "lbGroupItems"}},
  };
  auto Focused = [](TCustomForm* F) {
    TWinControl* A = F->ActiveControl();
    return A ? Utf8(A->Name()) : std::string("none");
  };
  for (const Case& C : kCases) {
    std::vector<std::string> Order;
    std::string AfterLetter;
    TScript Script({[&](TCustomForm* F) {
      // Notes the focus before each Tab and sends none after the last entry. Messages are
      // processed in between so that the focus has moved before it is read again.
      for (size_t I = 0; I < C.Order.size(); ++I) {
        Order.push_back(Focused(F));
        if (I + 1 < C.Order.size()) KxHeadlessKey(VK_TAB);
        Application->ProcessMessages();
      }
      // The new-command dialog has a BCancel too, so EName is what tells the name dialog apart.
      if (auto* Cancel = Named<TButton>(F, u"BCancel"); Cancel && Named<TEdit>(F, u"EName")) {
        // The walk has just ended on EName, so the focus is moved away first; otherwise the letter
        // would prove nothing. Alt+T is the "&T" of "&Toolbar name:", and the label passes the
        // focus to the edit.
        Cancel->SetFocus();
        KxHeadlessKey('T', VK_MENU);
        Application->ProcessMessages();
        AfterLetter = Focused(F);
      }
      KxHeadlessKey(VK_ESCAPE);
    }});
    C.Run();
    EXPECT_EQ(Script.StepsRun(), 1u) << C.Name;
    EXPECT_EQ(Order, C.Order) << C.Name;
    // AfterLetter stays empty for the other dialogs, so it is compared for the name dialog alone.
    if (std::string(C.Name) == "name") {
      EXPECT_EQ(AfterLetter, "EName");
    }
  }
  Chosen->Free();
}

// ---------------------------------------------------------------------------------------------------
// The sub-menu editor

class SubMenuEditorFixture : public CustomizeDialogs {
 protected:
  void SetUp() override {
    CustomizeDialogs::SetUp();
    RestoreItemControlClasses();
    // The edited menu belongs to the sub-item "File" and has two links, Open and SaveCopy, the
    // second with a caption different from its name.
    Sub = Item<TkxBarSubItem>(u"File");
    Sub->ItemLinks()->Add(Item(u"Open"));
    Sub->ItemLinks()->Add(Item(u"SaveCopy", u"Save as a copy"));
  }
  void TearDown() override {
    // The editor is freed before customizing ends and the base tears down, while the links it
    // edits still exist. A test that has closed the editor already gets null here and skips this.
    if (TkxBarSubMenuEditor* E = kxBarSubMenuEditor()) E->Free();
    Manager->Customizing(false);
    CustomizeDialogs::TearDown();
  }
  // Looked up anew at each call, as the control comes and goes with the menu; null means the links
  // have no menu control. It reads Sub, so it must not be called once Sub is gone.
  TkxBarSubMenuControl* Menu() { return dynamic_cast<TkxBarSubMenuControl*>(Sub->ItemLinks()->BarControl()); }
  // Screen coordinates of the whole window, caption included, so that the editor and its menu can
  // be compared directly.
  static TRect WindowRectOf(TWinControl* C) {
    RECT R{};
    GetWindowRect(C->Handle(), &R);
    return TRect(R.left, R.top, R.right, R.bottom);
  }
  TkxBarSubItem* Sub = nullptr;
};

TEST_F(SubMenuEditorFixture, TheMenuHangsBelowTheCaptionAndFollowsItsMoves) {
  ShowkxBarSubMenuEditor(Sub->ItemLinks());
  TkxBarSubMenuEditor* E = kxBarSubMenuEditor();
  ASSERT_NE(E, nullptr);
  EXPECT_TRUE(Manager->IsCustomizing());
  EXPECT_EQ(E->Caption(), u"KavrinBars SubMenu Editor");
  // With no client area the editor is just a caption, so its bottom edge is where the menu begins.
  EXPECT_EQ(E->ClientHeight(), 0);
  // The activation is sent by hand and the queue is then run; the menu is expected to be on screen
  // after this, not straight after the call that shows the editor.
  E->Perform(CM_ACTIVATE, 0, 0);
  KxHeadlessProcessMessages();
  ASSERT_NE(Menu(), nullptr);
  ASSERT_TRUE(Menu()->HandleAllocated());
  EXPECT_TRUE(IsWindowVisible(Menu()->Handle()));
  const TRect Caption = WindowRectOf(E);
  TRect Below = WindowRectOf(Menu());
  EXPECT_EQ(Below.Left, Caption.Left);
  EXPECT_EQ(Below.Top, Caption.Bottom);
  EXPECT_EQ(Caption.Width(), Below.Width()) << "the caption is as wide as the menu";

  // Dragging the caption drags the menu along.
  KxHeadlessDrag(Caption.Left + 10, Caption.Top + 5, Caption.Left + 70, Caption.Top + 45);
  KxHeadlessProcessMessages();
  const TRect Moved = WindowRectOf(E);
  EXPECT_EQ(Moved.Left, Caption.Left + 60);
  EXPECT_EQ(Moved.Top, Caption.Top + 40);
  // Measured again after the move, since the menu is a window of its own and has to be moved along
  // with the caption.
  Below = WindowRectOf(Menu());
  EXPECT_EQ(Below.Left, Moved.Left);
  EXPECT_EQ(Below.Top, Moved.Bottom);
}

TEST_F(SubMenuEditorFixture, TheCaptionsSizeIsLockedToTheMenu) {
  ShowkxBarSubMenuEditor(Sub->ItemLinks());
  TkxBarSubMenuEditor* E = kxBarSubMenuEditor();
  E->Perform(CM_ACTIVATE, 0, 0);
  KxHeadlessProcessMessages();
  ASSERT_NE(Menu(), nullptr);
  MINMAXINFO Info{};
  // Preset to a size unlike the menu's, so a handler that left the maximum alone would show up as
  // 2000.
  Info.ptMaxTrackSize = {2000, 2000};
  SendMessageW(E->Handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&Info));
  // The width comes from the menu and the height from the editor. With the smallest and largest
  // tracking sizes equal, a drag on the border cannot resize the window.
  const Integer W = Menu()->Width(), H = E->Height();
  for (const POINT& P : {Info.ptMinTrackSize, Info.ptMaxTrackSize, Info.ptMaxSize}) {
    EXPECT_EQ(P.x, W);
    EXPECT_EQ(P.y, H);
  }
}

TEST_F(SubMenuEditorFixture, TheCloseButtonHidesTheMenuAndFreesTheEditor) {
  ShowkxBarSubMenuEditor(Sub->ItemLinks());
  TkxBarSubMenuEditor* E = kxBarSubMenuEditor();
  E->Perform(CM_ACTIVATE, 0, 0);
  KxHeadlessProcessMessages();
  ASSERT_NE(Menu(), nullptr);
  const TRect R = WindowRectOf(E);
  // The close button sits at the caption's right end.
  KxHeadlessClick(R.Right - 8, R.Top + 8);
  // The editor is looked for after the queue has run, so the test holds even if the closing is
  // finished by a message. E must not be used from here on.
  KxHeadlessProcessMessages();
  EXPECT_EQ(kxBarSubMenuEditor(), nullptr);
  EXPECT_EQ(Menu(), nullptr) << "the menu went with the editor";
}

TEST_F(SubMenuEditorFixture, TheEditorGoesWithTheOwnerOfItsLinks) {
  ShowkxBarSubMenuEditor(Sub->ItemLinks());
  ASSERT_NE(kxBarSubMenuEditor(), nullptr);
  // Frees the sub-item that owns the edited links, not the editor. No activation was sent, so this
  // also covers an editor whose menu was not yet asked for.
  Sub->Free();
  // The pointer would dangle after the free, and Menu() reads it.
  Sub = nullptr;
  KxHeadlessProcessMessages();
  EXPECT_EQ(kxBarSubMenuEditor(), nullptr);
}

} // namespace
