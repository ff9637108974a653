// Filing the published properties of the text edit and the mask edit: set values come back from the
// stream, defaults are not written, and values a data provider would supply are filed only once assigned.
#include <gtest/gtest.h>

#include <functional>

#include "platform/runtime/Owned.h"
#include "tests/support/ComponentStream.h"
#include "tests/ui/editors/gxEditViewTestHost.h"
#include "tests/ui/editors/gxTextEditTestHost.h"
#include "ui/editors/gxComboBox.h"
#include "ui/editors/gxMaskEdit.h"
#include "ui/editors/gxSpinEdit.h"
#include "ui/editors/gxTextEditProperties.h"

using namespace editviewtest;

namespace {

// A component that files a properties object as its "Properties", as an editor does.
template <class P> class TPropertiesHolder : public TComponent {
  // The class name carries no template argument, so the hand-written streams below say "object
  // Holder: TPropertiesHolder" for whichever P the holder is built with.
  KX_CLASS(TPropertiesHolder, TComponent)
  KX_PUBLISHED(TPropertiesHolder)
 public:
  void Create(TComponent* AOwner) override {
    Inherited::Create(AOwner);
    // Made with a null owner, so nothing else frees it: this holder owns the object and releases
    // it in Destroy.
    FProperties = New<P>(static_cast<TPersistent*>(nullptr));
  }
  void Destroy() override {
    // Freed before the inherited Destroy, while the holder is still whole. FProperties is not
    // cleared, so Properties() must not be used after this.
    FProperties->Free();
    Inherited::Destroy();
  }
  P* Properties() const { return FProperties; }

 private:
  P* FProperties = nullptr;
};

// The entry's name is what puts the "Properties." prefix on the nested lines the tests look for.
// Only a getter is given: reading fills the object that Create already made and does not replace
// it.
template <class P> void TPropertiesHolder<P>::PublishProperties(TPropertyTable& T) {
  T.Object(u"Properties", &TPropertiesHolder::Properties);
}

// Returns an owned holder without a component owner, freed when the pointer goes out of scope.
// Each call gives untouched properties, which makes it usable both as the source of a case and as
// the blank target of a read.
template <class P> TOwned<TPropertiesHolder<P>> MakeHolder() {
  auto AHolder = MakeOwned<TPropertiesHolder<P>>(nullptr);
  static_cast<TComponent*>(AHolder.get())->SetName(u"Holder");
  return AHolder;
}

// One row of a round-trip table. Set changes a fresh properties object, Lines are looked for in
// what it writes, and CameBack judges a second object filled from those bytes. Name only labels
// failures.
template <class P> struct FilingCase {
  const char* Name;
  std::function<void(P*)> Set;
  // Each entry is matched as a plain substring, so the order does not matter and a case may give
  // just the start of a list or data block, such as "Properties.Items = (".
  std::vector<const char16_t*> Lines; // what the text form shows
  std::function<bool(P*)> CameBack;   // checked on a fresh object read from the stream
};

// Runs every case through set, write, search and read back. Each case gets its own two holders, so
// no setting leaks from one case into the next. The text form is only searched; the copy is read
// from the binary bytes.
template <class P> void CheckRoundTrips(const std::vector<FilingCase<P>>& ACases) {
  // The baseline: untouched properties must not write a single "Properties." line. It also gives
  // the cases their meaning, since a line found later is there because Set changed or assigned
  // something, not because it is always written.
  const String ADefaults = streamtest::AsText(streamtest::WriteRoot(MakeHolder<P>().get()));
  EXPECT_EQ(ADefaults.find(u"Properties."), String::npos) << StringToUTF8(ADefaults);
  for (const FilingCase<P>& C : ACases) {
    SCOPED_TRACE(C.Name);
    auto AHolder = MakeHolder<P>();
    C.Set(AHolder->Properties());
    const TBytes ABytes = streamtest::WriteRoot(AHolder.get());
    const String AText = streamtest::AsText(ABytes);
    for (const char16_t* ALine : C.Lines)
      EXPECT_NE(AText.find(ALine), String::npos) << StringToUTF8(AText);
    // A new holder still has its defaults, so CameBack can only succeed on values that travelled
    // through the stream. Reading into AHolder would prove nothing.
    auto ACopy = MakeHolder<P>();
    streamtest::ReadRoot(ABytes, ACopy.get());
    // Covers more than Lines does: a case can check here a value whose written line it does not
    // list. The text form is printed on failure to show whether the write or the read lost the
    // value.
    EXPECT_TRUE(C.CameBack(ACopy->Properties())) << StringToUTF8(AText);
  }
}

class TgxTextEditPropertiesFilingTest : public ViewTest {};

TEST_F(TgxTextEditPropertiesFilingTest, SetValuesComeBackAndDefaultsAreNotWritten) {
  using P = TgxTextEditProperties;
  // Because an untouched object writes nothing, each case has to move away from the default or
  // assign explicitly. Maximum length and read-only show the second way: 0 and False are still
  // written once assigned, and the matching flag under AssignedValues must come back as well.
  const std::vector<FilingCase<P>> ACases = {
      {"letter case and password echo",
       [](P* A) {
         A->SetCharCase(ecUpperCase);
         A->SetEchoMode(eemPassword);
         // Not among the lines searched for; its return is proved only by the comparison on the
         // copy.
         A->SetPasswordChar(u'#');
       },
       {u"Properties.CharCase = ecUpperCase", u"Properties.EchoMode = eemPassword"},
       [](P* A) {
         return A->CharCase() == ecUpperCase && A->EchoMode() == eemPassword && A->PasswordChar() == u'#';
       }},
      {"maximum length",
       [](P* A) { A->SetMaxLength(12); },
       {u"Properties.MaxLength = 12", u"Properties.AssignedValues.MaxLength = True"},
       [](P* A) { return A->MaxLength() == 12 && A->AssignedValues()->MaxLength(); }},
      {"maximum length 0 assigned",
       [](P* A) { A->SetMaxLength(0); },
       {u"Properties.MaxLength = 0"},
       [](P* A) { return A->MaxLength() == 0 && A->AssignedValues()->MaxLength(); }},
      {"read-only, assigned False",
       [](P* A) { A->SetReadOnly(false); },
       {u"Properties.ReadOnly = False", u"Properties.AssignedValues.ReadOnly = True"},
       [](P* A) { return !A->ReadOnly() && A->AssignedValues()->ReadOnly(); }},
      {"read-only",
       [](P* A) { A->SetReadOnly(true); },
       {u"Properties.ReadOnly = True"},
       [](P* A) { return A->ReadOnly(); }},
      {"sorted lookup items",
       [](P* A) {
         // Added out of order on purpose: with sorting on, the copy must hold "apple" at 0 and
         // "pear" at 1, so both the items and their order are checked.
         A->LookupItems()->Add(u"pear");
         A->LookupItems()->Add(u"apple");
         A->SetLookupItemsSorted(true);
       },
       {u"Properties.LookupItemsSorted = True", u"Properties.LookupItems = (", u"'pear'"},
       [](P* A) {
         return A->LookupItemsSorted() && A->LookupItems()->Count() == 2 &&
                A->LookupItems()->Strings(0) == u"apple" && A->LookupItems()->Strings(1) == u"pear";
       }},
      {"null string",
       [](P* A) {
         A->SetUseNullString(true);
         A->SetNullstring(u"(none)");
       },
       {u"Properties.UseNullString = True", u"Properties.Nullstring = '(none)'"},
       [](P* A) { return A->UseNullString() && A->Nullstring() == u"(none)"; }},
      {"switches off their defaults",
       [](P* A) {
         // These four are on by default, which is why False is the value that gets written;
         // setting True would leave no line to find.
         A->SetAutoSelect(false);
         A->SetHideSelection(false);
         A->SetIncrementalSearch(false);
         A->SetUseLeftAlignmentOnEditing(false);
       },
       {u"Properties.AutoSelect = False", u"Properties.HideSelection = False",
        u"Properties.IncrementalSearch = False", u"Properties.UseLeftAlignmentOnEditing = False"},
       [](P* A) {
         return !A->AutoSelect() && !A->HideSelection() && !A->IncrementalSearch() &&
                !A->UseLeftAlignmentOnEditing();
       }},
      {"switches on",
       [](P* A) {
         // The reverse of the case before: these switches are off by default, so True is what
         // appears in the stream.
         A->SetBeepOnError(true);
         A->SetOEMConvert(true);
         A->SetValidateOnEnter(true);
         A->SetClearKey(46);
       },
       {u"Properties.BeepOnError = True", u"Properties.OEMConvert = True",
        u"Properties.ValidateOnEnter = True", u"Properties.ClearKey = 46"},
       [](P* A) {
         return A->BeepOnError() && A->OEMConvert() && A->ValidateOnEnter() && A->ClearKey() == 46;
       }},
      {"validation and alignment",
       [](P* A) {
         A->SetValidationOptions({evoShowErrorIcon});
         A->SetValidationErrorIconAlignment(taRightJustify);
         // The alignment is an object inside the properties, so its line gains one more level:
         // Properties.Alignment.Horz.
         A->BaseGetAlignment()->SetHorz(taCenter);
       },
       {u"Properties.ValidationOptions = [evoShowErrorIcon]",
        u"Properties.ValidationErrorIconAlignment = taRightJustify", u"Properties.Alignment.Horz = taCenter"},
       [](P* A) {
         return A->ValidationOptions() == TgxEditValidationOptions{evoShowErrorIcon} &&
                A->ValidationErrorIconAlignment() == taRightJustify &&
                A->BaseGetAlignment()->Horz() == taCenter;
       }},
      {"input method",
       [](P* A) {
         A->SetImeMode(imOpen);
         A->SetImeName(u"kana");
       },
       {u"Properties.ImeMode = imOpen", u"Properties.ImeName = 'kana'"},
       [](P* A) { return A->ImeMode() == imOpen && A->ImeName() == u"kana"; }},
  };
  CheckRoundTrips(ACases);
}

// "IsDisplayFormatAssigned" of older forms is read into the assigned flag and never written.
TEST_F(TgxTextEditPropertiesFilingTest, IsDisplayFormatAssignedIsReadOnly) {
  // Written by hand because the writer never produces this line, so no round trip could supply it.
  auto AText = MakeOwned<TStringStream>(String(u"object Holder: TPropertiesHolder\n"
                                               u"  Properties.IsDisplayFormatAssigned = True\n"
                                               u"end\n"));
  auto ABinary = MakeOwned<TBytesStream>();
  // ReadRoot takes the binary form, so the text has to be converted first.
  ObjectTextToBinary(AText.get(), ABinary.get());
  auto AHolder = MakeHolder<TgxTextEditProperties>();
  streamtest::ReadRoot(ABinary->Bytes(), AHolder.get());
  EXPECT_TRUE(AHolder->Properties()->AssignedValues()->DisplayFormat());
  // Writing the same holder again, with the flag now set, shows that the old name is dropped even
  // when it has something to say.
  const String AWritten = streamtest::AsText(streamtest::WriteRoot(AHolder.get()));
  EXPECT_EQ(AWritten.find(u"IsDisplayFormatAssigned"), String::npos) << StringToUTF8(AWritten);
}

TEST_F(TgxTextEditPropertiesFilingTest, MaskEditPropertiesComeBack) {
  using P = TgxMaskEditProperties;
  const std::vector<FilingCase<P>> ACases = {
      {"standard mask",
       [](P* A) {
         // The whole string must return through StoredEditMask, including the two fields after the
         // semicolons, not just the "999-999" part.
         A->SetEditMask(u"999-999;1;_");
         A->SetAlwaysShowBlanksAndLiterals(true);
       },
       {u"Properties.EditMask = '999-999;1;_'", u"Properties.AlwaysShowBlanksAndLiterals = True"},
       [](P* A) { return A->StoredEditMask() == u"999-999;1;_" && A->AlwaysShowBlanksAndLiterals(); }},
      // A regular expression that is no valid standard mask: the kind must be in place before the mask.
      {"regular expression",
       [](P* A) {
         // The setters follow the order the stream needs too: first the kind, then the mask. Were
         // the mask read while the kind was still the standard one, "[a-c]+(x|y)" would be taken
         // as a standard mask.
         A->SetMaskKind(emkRegExpr);
         A->SetCaseInsensitive(false);
         A->SetEditMask(u"[a-c]+(x|y)");
       },
       {u"Properties.MaskKind = emkRegExpr", u"Properties.CaseInsensitive = False"},
       [](P* A) {
         return A->MaskKind() == emkRegExpr && !A->CaseInsensitive() && A->StoredEditMask() == u"[a-c]+(x|y)";
       }},
      {"mask edit defaults switched and text settings",
       [](P* A) {
         // The mask edit has this on by default, unlike the plain text edit, where True is the
         // value that gets written. The same property therefore needs the opposite value here to
         // leave a line.
         A->SetValidateOnEnter(false);
         A->SetIgnoreMaskBlank(true);
         A->SetCharCase(ecLowerCase);
       },
       {u"Properties.ValidateOnEnter = False", u"Properties.IgnoreMaskBlank = True",
        u"Properties.CharCase = ecLowerCase"},
       [](P* A) { return !A->ValidateOnEnter() && A->IgnoreMaskBlank() && A->CharCase() == ecLowerCase; }},
  };
  CheckRoundTrips(ACases);
}

// The spin edit files the text editor's settings and the formats, but no letter case, lookup or
// maximum length (it takes numbers).
TEST_F(TgxTextEditPropertiesFilingTest, SpinEditPropertiesFileTheTextSettings) {
  using P = TgxSpinEditProperties;
  // These go through the same checks as the text edit's, so the baseline applies here as well: an
  // untouched spin edit's properties write nothing.
  const std::vector<FilingCase<P>> ACases = {
      {"text settings",
       [](P* A) {
         A->SetReadOnly(true);
         A->SetAutoSelect(false);
         A->SetUseNullString(true);
         A->SetNullstring(u"-");
         A->SetValidationOptions({evoShowErrorIcon});
         A->BaseGetAlignment()->SetHorz(taRightJustify);
       },
       {u"Properties.ReadOnly = True", u"Properties.AutoSelect = False", u"Properties.Nullstring = '-'",
        u"Properties.ValidationOptions = [evoShowErrorIcon]", u"Properties.Alignment.Horz = taRightJustify"},
       [](P* A) {
         return A->ReadOnly() && !A->AutoSelect() && A->UseNullString() && A->Nullstring() == u"-" &&
                A->ValidationOptions() == TgxEditValidationOptions{evoShowErrorIcon} &&
                A->BaseGetAlignment()->Horz() == taRightJustify;
       }},
      {"formats",
       [](P* A) {
         // The quotes belong to the value. In the text form a quote inside a string is doubled, so
         // 0.00 'EUR' is written as '0.00 ''EUR''' and must come back with single quotes.
         A->SetDisplayFormat(u"0.00 'EUR'");
         A->SetEditFormat(u"0.00");
         A->SetImmediatePost(true);
         A->SetUseDisplayFormatWhenEditing(true);
         A->SetValidateOnEnter(false);
       },
       {u"Properties.DisplayFormat = '0.00 ''EUR'''", u"Properties.EditFormat = '0.00'",
        u"Properties.ImmediatePost = True", u"Properties.UseDisplayFormatWhenEditing = True",
        u"Properties.ValidateOnEnter = False"},
       [](P* A) {
         return A->DisplayFormat() == u"0.00 'EUR'" && A->EditFormat() == u"0.00" && A->ImmediatePost() &&
                A->UseDisplayFormatWhenEditing() && !A->ValidateOnEnter();
       }},
  };
  CheckRoundTrips(ACases);
  // The settings the spin edit leaves out can still be set in code. Both get a value that the text
  // edit would file, so their absence shows they are not published, not that they were at their
  // defaults.
  auto AHolder = MakeHolder<P>();
  AHolder->Properties()->SetMaxLength(4);
  AHolder->Properties()->SetCharCase(ecUpperCase);
  const String AText = streamtest::AsText(streamtest::WriteRoot(AHolder.get()));
  EXPECT_EQ(AText.find(u"Properties.MaxLength"), String::npos) << StringToUTF8(AText);
  EXPECT_EQ(AText.find(u"Properties.CharCase"), String::npos) << StringToUTF8(AText);
}

TEST_F(TgxTextEditPropertiesFilingTest, ComboBoxPropertiesComeBack) {
  using P = TgxComboBoxProperties;
  const std::vector<FilingCase<P>> ACases = {
      {"list style, rows and items",
       [](P* A) {
         // The row count and list style are plain values, while the items are written as a list in
         // parentheses; hence the open "Properties.Items = (" among the lines.
         A->SetDropDownListStyle(lsFixedList);
         A->SetDropDownRows(5);
         // As with the lookup items, "pear" goes in first and must come back second, after
         // "apple", because sorting is on.
         A->Items()->Add(u"pear");
         A->Items()->Add(u"apple");
         A->SetSorted(true);
       },
       {u"Properties.DropDownListStyle = lsFixedList", u"Properties.DropDownRows = 5",
        u"Properties.Sorted = True", u"Properties.Items = (", u"'pear'"},
       [](P* A) {
         return A->DropDownListStyle() == lsFixedList && A->DropDownRows() == 5 && A->Sorted() &&
                A->Items()->Count() == 2 && A->Items()->Strings(0) == u"apple" &&
                A->Items()->Strings(1) == u"pear";
       }},
      {"drop-down settings",
       [](P* A) {
         // Each setting is moved off its default, in whichever direction that is: False for the
         // automatic width and the drop-down on a key press, True for the other switches.
         A->SetDropDownAutoWidth(false);
         A->SetDropDownSizeable(true);
         A->SetDropDownWidth(200);
         A->SetItemHeight(20);
         A->SetRevertable(true);
         A->SetPostPopupValueOnTab(true);
         A->SetImmediateDropDownWhenActivated(true);
         A->SetImmediateDropDownWhenKeyPressed(false);
         A->SetPopupAlignment(taRightJustify);
       },
       {u"Properties.DropDownAutoWidth = False", u"Properties.DropDownSizeable = True",
        u"Properties.DropDownWidth = 200", u"Properties.ItemHeight = 20", u"Properties.Revertable = True",
        u"Properties.PostPopupValueOnTab = True", u"Properties.ImmediateDropDownWhenActivated = True",
        u"Properties.ImmediateDropDownWhenKeyPressed = False", u"Properties.PopupAlignment = taRightJustify"},
       [](P* A) {
         return !A->DropDownAutoWidth() && A->DropDownSizeable() && A->DropDownWidth() == 200 &&
                A->ItemHeight() == 20 && A->Revertable() && A->PostPopupValueOnTab() &&
                A->ImmediateDropDownWhenActivated() && !A->ImmediateDropDownWhenKeyPressed() &&
                A->PopupAlignment() == taRightJustify;
       }},
      {"text, filtering and mask settings",
       [](P* A) {
         // Settings shared with the text and mask edits are filed by the combo box too. Here they
         // are set together, so the case also shows that they do not disturb one another on
         // reading, for example the length 3 beside the mask "LL".
         A->SetCharCase(ecUpperCase);
         A->SetMaxLength(3);
         A->SetIncrementalFiltering(true);
         A->SetIncrementalFilteringOptions({ifoHighlightSearchText});
         A->SetImmediatePost(true);
         A->SetImmediateUpdateText(true);
         A->SetValidateOnEnter(false);
         A->SetEditMask(u"LL");
         A->SetIgnoreMaskBlank(true);
       },
       {u"Properties.CharCase = ecUpperCase", u"Properties.MaxLength = 3",
        u"Properties.IncrementalFiltering = True",
        u"Properties.IncrementalFilteringOptions = [ifoHighlightSearchText]",
        u"Properties.ImmediatePost = True", u"Properties.ImmediateUpdateText = True",
        u"Properties.ValidateOnEnter = False", u"Properties.EditMask = 'LL'",
        u"Properties.IgnoreMaskBlank = True"},
       [](P* A) {
         return A->CharCase() == ecUpperCase && A->MaxLength() == 3 && A->IncrementalFiltering() &&
                A->IncrementalFilteringOptions() ==
                    TgxTextEditIncrementalFilteringOptions{ifoHighlightSearchText} &&
                A->ImmediatePost() && A->ImmediateUpdateText() && !A->ValidateOnEnter() &&
                A->StoredEditMask() == u"LL" && A->IgnoreMaskBlank();
       }},
      {"button glyph",
       [](P* A) {
         // This bitmap is destroyed when the lambda returns, before the holder is written, so the
         // case relies on the properties holding the picture themselves and not a pointer to this
         // one.
         auto AGlyph = MakeOwned<TBitmap>();
         // Width and height differ so that swapping them would be noticed. The pixel data is only
         // looked for by the start of its block.
         AGlyph->SetSize(7, 5);
         A->SetButtonGlyph(AGlyph.get());
       },
       {u"Properties.ButtonGlyph.Data = {"},
       [](P* A) {
         // Besides the size, the first button must have become a glyph button, which is not among
         // the lines searched for: reading the picture has to have the same effect on the button
         // as setting it.
         return A->ButtonGlyph()->Width() == 7 && A->ButtonGlyph()->Height() == 5 &&
                A->Buttons()->Items(0)->Kind() == bkGlyph;
       }},
  };
  CheckRoundTrips(ACases);

  // No password echo and no lookup-items names: the items and their sorting are the combo's own.
  auto AHolder = MakeHolder<P>();
  // All four values differ from an untouched combo's, so an absent name cannot be put down to a
  // default that was skipped.
  AHolder->Properties()->SetEchoMode(eemPassword);
  AHolder->Properties()->SetPasswordChar(u'*');
  AHolder->Properties()->Items()->Add(u"UK");
  AHolder->Properties()->SetSorted(true);
  const String AText = streamtest::AsText(streamtest::WriteRoot(AHolder.get()));
  // Searched without the "Properties." prefix, so "LookupItems" also catches "LookupItemsSorted"
  // and any nested line with one of these names.
  for (const char16_t* AName : {u"EchoMode", u"PasswordChar", u"LookupItems"})
    EXPECT_EQ(AText.find(AName), String::npos) << StringToUTF8(AText);
}

// ImmediateDropDown and ImmediatePopup of older forms are read into the immediate drop-downs and never
// written.
TEST_F(TgxTextEditPropertiesFilingTest, DropDownAliasesAreReadOnly) {
  auto AHolder = MakeHolder<TgxComboBoxProperties>();
  // Both values are the opposite of the combo's defaults (on for a key press, off for activation),
  // so the two checks below fail if an alias is ignored.
  streamtest::ReadRoot(streamtest::FromText("object Holder: TPropertiesHolder\n"
                                            "  Properties.ImmediateDropDown = False\n"
                                            "  Properties.ImmediatePopup = True\n"
                                            "end\n"),
                       AHolder.get());
  EXPECT_FALSE(AHolder->Properties()->ImmediateDropDownWhenKeyPressed());
  EXPECT_TRUE(AHolder->Properties()->ImmediateDropDownWhenActivated());
  const String AWritten = streamtest::AsText(streamtest::WriteRoot(AHolder.get()));
  // The " =" matters: "ImmediateDropDown" alone is also the beginning of
  // "ImmediateDropDownWhenKeyPressed", which is rightly written here because it is now False. The
  // other alias is no prefix of a current name and needs no such care.
  EXPECT_EQ(AWritten.find(u"ImmediateDropDown ="), String::npos) << StringToUTF8(AWritten);
  EXPECT_EQ(AWritten.find(u"ImmediatePopup"), String::npos) << StringToUTF8(AWritten);
}

// The published editors file their properties with them and read them back.
class TgxTextEditFilingTest : public edittest::TextEditFixture {
 protected:
  void SetUp() override {
    TextEditFixture::SetUp();
    // Called after the base fixture is up and before a test makes a mask edit.
    gxMaskEditUnitInitialize();
  }
  // AEdit written as a root and read into a fresh editor of its class; the text form goes to AText.
  template <class E> E* ReadBack(E* AEdit, String& AText) {
    const TBytes ABytes = streamtest::WriteRoot(AEdit);
    AText = streamtest::AsText(ABytes);
    // Form owns the copy, so callers use the returned pointer without freeing it. The original
    // stays alive beside it.
    auto* ACopy = New<E>(Form);
    // The parent is set before reading, so the values arrive in an editor that already sits on the
    // form.
    ACopy->SetParent(Form);
    streamtest::ReadRoot(ABytes, ACopy);
    return ACopy;
  }
};

TEST_F(TgxTextEditFilingTest, EditorsFileTheirProperties) {
  String AText;
  auto* AEdit = New<TgxTextEdit>(Form);
  static_cast<TComponent*>(AEdit)->SetName(u"TextEdit1");
  AEdit->SetParent(Form);
  AEdit->Properties()->SetCharCase(ecUpperCase);
  // ReadBack runs while the expectation is evaluated, and AText is used only if that fails, so the
  // message shows the stream of this very editor and not the previous one.
  EXPECT_EQ(ReadBack(AEdit, AText)->Properties()->CharCase(), ecUpperCase) << StringToUTF8(AText);

  auto* AMaskEdit = New<TgxMaskEdit>(Form);
  static_cast<TComponent*>(AMaskEdit)->SetName(u"MaskEdit1");
  AMaskEdit->SetParent(Form);
  AMaskEdit->Properties()->SetEditMask(u"00:00");
  EXPECT_EQ(ReadBack(AMaskEdit, AText)->Properties()->StoredEditMask(), u"00:00") << StringToUTF8(AText);
}

// Written, read back and written again, an editor gives the same text: its settings come back and its
// font still follows the parent (ParentFont stays on, no Font line appears).
TEST_F(TgxTextEditFilingTest, ReadBackWritesTheSameText) {
  // Make builds both the original and the copy, so a mask edit already has its mask when its text
  // is set or read. Text has to fit that mask: "12:34" for "00:00".
  struct Case {
    const char* Name;
    std::function<TgxCustomTextEdit*(TForm*)> Make;
    const char16_t* Text;
  };
  const Case ACases[] = {
      {"text edit", [](TForm* F) -> TgxCustomTextEdit* { return New<TgxTextEdit>(F); }, u"Grüße Hélène"},
      {"mask edit",
       [](TForm* F) -> TgxCustomTextEdit* {
         auto* A = New<TgxMaskEdit>(F);
         A->Properties()->SetEditMask(u"00:00;1;_");
         return A;
       },
       u"12:34"},
  };
  // A size set on the form gives the editors something to inherit; it is changed further down to
  // see whether the copy still follows.
  Form->Font()->SetSize(11);
  for (const Case& C : ACases) {
    SCOPED_TRACE(C.Name);
    TgxCustomTextEdit* AEdit = C.Make(Form);
    static_cast<TComponent*>(AEdit)->SetName(u"HostEdit");
    AEdit->SetParent(Form);
    AEdit->SetText(C.Text);
    AEdit->SetTextHint(u"host name");
    AEdit->SetBeepOnEnter(false);
    AEdit->SetAutoSize(false);
    // A precondition for the rest: if the editor had stopped following the form's font, a Font
    // line would be expected and the search below would mean nothing.
    ASSERT_TRUE(AEdit->ParentFont());
    const TBytes ABytes = streamtest::WriteRoot(AEdit);
    const String AText = streamtest::AsText(ABytes);
    // The text is matched only up to "Text = ", as one list serves both editors; its content is
    // compared on the copy instead.
    for (const char16_t* ALine :
         {u"Text = ", u"TextHint = 'host name'", u"BeepOnEnter = False", u"AutoSize = False"})
      EXPECT_NE(AText.find(ALine), String::npos) << StringToUTF8(AText);
    // This single word rules out font settings and "ParentFont" alike: a default that is on must
    // leave no trace.
    EXPECT_EQ(AText.find(u"Font"), String::npos) << StringToUTF8(AText);
    // Gone before the copy reads the same name, so the form never holds two components called
    // HostEdit. ABytes and AText are all that is left of it.
    AEdit->Free();

    TgxCustomTextEdit* ACopy = C.Make(Form);
    ACopy->SetParent(Form);
    streamtest::ReadRoot(ABytes, ACopy);
    EXPECT_EQ(ACopy->Text(), C.Text);
    EXPECT_EQ(ACopy->TextHint(), u"host name");
    EXPECT_FALSE(ACopy->BeepOnEnter());
    EXPECT_FALSE(ACopy->AutoSize());
    EXPECT_TRUE(ACopy->ParentFont());
    // Comparing whole texts catches what the single checks miss, such as an extra line that
    // appears only after reading.
    EXPECT_EQ(streamtest::AsText(streamtest::WriteRoot(ACopy)), AText);
    // ParentFont being on is not enough, so the link is exercised: the form goes from 11 to 14 and
    // the copy must follow. The size then returns to 11 for the next case.
    Form->Font()->SetSize(14);
    EXPECT_EQ(ACopy->Font()->Size(), 14) << "the font follows the parent";
    Form->Font()->SetSize(11);
    ACopy->Free();
  }
}

// An editor takes no colour from its parent when made. One that takes it (ParentColor set, also after
// a colour of its own in a stream) files that, and comes back with its parent's colour; written, read
// back and written again, it gives the same text.
TEST_F(TgxTextEditFilingTest, ParentColorComesBack) {
  // ParentColor is the state expected after reading Lines, and again after the second trip. Lines
  // are pasted between the object header and "end", so each needs its own indent and line break.
  struct Case {
    const char* Name;
    const char* Lines; // of the stream read first
    bool ParentColor;
  };
  // The first case depends on order: a colour of its own is read first, and ParentColor = True
  // after it must win. The last one pins the default: with nothing in the stream the editor does
  // not take the form's colour.
  const Case ACases[] = {
      {"the parent's colour after one of its own", "  Color = clWindow\n  ParentColor = True\n", true},
      {"the parent's colour", "  ParentColor = True\n", true},
      {"a colour of its own", "  Color = clYellow\n", false},
      {"nothing said", "", false},
  };
  // Each maker is run with each case, eight runs in all; the class name in the trace tells them
  // apart.
  const std::function<TgxCustomTextEdit*(TForm*)> AMakers[] = {
      [](TForm* F) -> TgxCustomTextEdit* { return New<TgxTextEdit>(F); },
      [](TForm* F) -> TgxCustomTextEdit* { return New<TgxMaskEdit>(F); },
  };
  Form->SetColor(0x00C0D0E0);
  for (const auto& AMake : AMakers)
    for (const Case& C : ACases) {
      TgxCustomTextEdit* AFirst = AMake(Form);
      SCOPED_TRACE(std::string(C.Name) + ", " + StringToUTF8(AFirst->ClassName()));
      AFirst->SetParent(Form);
      // The header uses the class name of the editor just made, so one set of lines serves both
      // classes.
      streamtest::ReadRoot(streamtest::FromText("object HostEdit: " + StringToUTF8(AFirst->ClassName()) +
                                                "\n" + C.Lines + "end\n"),
                           AFirst);
      EXPECT_EQ(AFirst->ParentColor(), C.ParentColor);
      // Only an editor that takes the parent's colour must match the form; for the other cases the
      // colour itself is left to the comparison of the texts.
      if (C.ParentColor) {
        EXPECT_EQ(AFirst->Color(), Form->Color());
      }
      const TBytes ABytes = streamtest::WriteRoot(AFirst);
      AFirst->Free();

      TgxCustomTextEdit* ASecond = AMake(Form);
      ASecond->SetParent(Form);
      streamtest::ReadRoot(ABytes, ASecond);
      EXPECT_EQ(ASecond->ParentColor(), C.ParentColor);
      // The reference is what the first editor wrote, not the hand-written stream, which may
      // contain lines the writer leaves out, such as a colour overridden by ParentColor.
      EXPECT_EQ(streamtest::AsText(streamtest::WriteRoot(ASecond)), streamtest::AsText(ABytes));
      ASecond->Free();
    }
}

// The client's language selector: a fixed list written with its form and read into a new form keeps
// its items and its text, and writes the same text again.
TEST_F(TgxTextEditFilingTest, LanguageComboComesBackWithItsForm) {
  gxComboBoxUnitInitialize();
  // The new form starts without a combo box, so the reader has to create one from the class name
  // in the stream, and for that the class must be registered. The earlier tests read into an
  // existing object.
  RegisterClass(TgxComboBox::StaticClass());
  // Deliberately not in alphabetical order, so a list that came back sorted would fail; "NL" is
  // second, which gives the ItemIndex of 1 checked below.
  const std::vector<String> AItems = {u"UK", u"NL", u"DE", u"FR", u"DEFAULT"};
  auto AForm = Owned(New<TForm>(Application));
  static_cast<TComponent*>(AForm.get())->SetName(u"SettingsForm");
  auto* ACombo = New<TgxComboBox>(AForm.get());
  static_cast<TComponent*>(ACombo)->SetName(u"LanguageCombo");
  ACombo->SetParent(AForm.get());
  ACombo->Properties()->SetDropDownListStyle(lsFixedList);
  for (const String& AItem : AItems)
    ACombo->Properties()->Items()->Add(AItem);
  // The items are already in place, so the text can be matched to one of them. The assertion stops
  // the test here if the fixed list did not accept it, before anything is written.
  ACombo->SetText(u"NL");
  ASSERT_EQ(ACombo->Text(), u"NL");
  const String AText = streamtest::AsText(streamtest::WriteRoot(AForm.get()));
  // "'DEFAULT')" includes the closing parenthesis, which shows that it is the last item written.
  for (const char16_t* ALine : {u"Properties.DropDownListStyle = lsFixedList", u"Properties.Items = (",
                                u"'DEFAULT')", u"Text = 'NL'", u"ItemIndex = 1"})
    EXPECT_NE(AText.find(ALine), String::npos) << StringToUTF8(AText);

  // Destroys the first form together with the combo it owns; from here on only the text is left to
  // build from.
  AForm.reset();
  auto ACopy = Owned(New<TForm>(Application));
  // Unlike the round trips above, this one goes through the text form: it is parsed back to binary
  // before reading, so the item list and strings must survive that conversion too.
  streamtest::ReadRoot(streamtest::FromText(StringToUTF8(AText)), ACopy.get());
  auto* ARead = dynamic_cast<TgxComboBox*>(ACopy->FindComponent(u"LanguageCombo"));
  // Stops the test if the reader made no combo box or one of another class, as the lines below use
  // the pointer.
  ASSERT_NE(ARead, nullptr) << StringToUTF8(AText);
  EXPECT_EQ(ARead->Properties()->DropDownListStyle(), lsFixedList);
  std::vector<String> ARItems;
  for (Integer I = 0; I < ARead->Properties()->Items()->Count(); ++I)
    ARItems.push_back(ARead->Properties()->Items()->Strings(I));
  // Compares number, content and order of the items in one step.
  EXPECT_EQ(ARItems, AItems);
  EXPECT_EQ(ARead->Text(), u"NL");
  EXPECT_EQ(ARead->ItemIndex(), 1);
  EXPECT_EQ(streamtest::AsText(streamtest::WriteRoot(ACopy.get())), AText);
}

} // namespace
