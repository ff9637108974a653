/*
 * Checks how styles, the sets that hold them in numbered slots, the sheets with such sets and the
 * repository that creates styles and sheets work together. Every test runs on a fresh repository
 * from the fixture. A change travels from a style to the sets that hold it and on through sheets
 * to the sets that use them. A recording set keeps the reported slot numbers, and a test empties
 * that record before it measures a later step. Filing is checked by streaming a component and then
 * reading its text form or loading it into another object.
 */
#include "ui/foundation/gxStyles.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/runtime/ObjectText.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/Streams.h"

namespace {

// A style set that records the slots reported changed.
class TRecordingStyles : public TgxCustomStyles {
  KX_CLASS(TRecordingStyles, TgxCustomStyles)
 public:
  // Kept in call order with repeats, because the tests compare the sequence and not just which
  // slots were touched.
  std::vector<Integer> Slots;
  void Changed(Integer AIndex) override { Slots.push_back(AIndex); }
};

// A sheet whose own set is a recording set.
class TRecordingSheet : public TgxCustomStyleSheet {
  KX_CLASS(TRecordingSheet, TgxCustomStyleSheet)
 public:
  // Gives the sheet's set the same class as the sets from NewSet. A set of another class is
  // expected to refuse the sheet, as Plain does further down.
  TgxCustomStylesClass GetStylesClass() const override { return TRecordingStyles::StaticClass(); }
};

// A listener that never takes itself off the style's list.
class TStubbornListener : public IgxStyleChangeListener {
 public:
  int Removed = 0;
  void StyleChanged(TgxCustomStyle*) override {}
  // Counts the calls, so a test can tell a single notice from repeated ones to a listener that is
  // still on the list.
  void StyleRemoved(TgxCustomStyle*) override { ++Removed; }
};

class gxStyles : public ::testing::Test {
 protected:
  void SetUp() override {
    Owner = MakeOwned<TComponent>(nullptr);
    // Owner owns the repository, so there is no TearDown: both go with the fixture. Sets held by a
    // test body are locals and are gone before that.
    Repository = New<TgxStyleRepository>(Owner.get());
  }
  // The cast relies on CreateItem returning an object of the class passed to it, so the two class
  // names must stay the same.
  TgxStyle* NewStyle() { return static_cast<TgxStyle*>(Repository->CreateItem(TgxStyle::StaticClass())); }
  TRecordingSheet* NewSheet() {
    return static_cast<TRecordingSheet*>(Repository->CreateStyleSheet(TRecordingSheet::StaticClass()));
  }
  static TOwned<TRecordingStyles> NewSet() {
    return MakeOwned<TRecordingStyles>(static_cast<TPersistent*>(nullptr));
  }

  TOwned<TComponent> Owner;
  TgxStyleRepository* Repository = nullptr;
};

// The names of the properties written for a style, as its text form shows them ("Font.Height" gives Font).
std::set<std::string> WrittenProperties(TgxStyle* AStyle) {
  TOwned<TMemoryStream> Binary = MakeOwned<TMemoryStream>();
  Binary->WriteComponent(AStyle);
  // Writing leaves the position at the end, where the conversion would find nothing to read.
  Binary->SetPosition(0);
  TOwned<TStringStream> Text = MakeOwned<TStringStream>();
  ObjectBinaryToText(Binary.get(), Text.get());
  std::set<std::string> Names;
  std::string S = StringToUTF8(Text->DataString());
  // A last line without a newline gets End = S.size(), so Start becomes S.size() + 1 and the loop
  // stops.
  for (std::size_t Start = 0, End; Start < S.size(); Start = End + 1) {
    End = S.find('\n', Start);
    if (End == std::string::npos) End = S.size();
    std::string Line = S.substr(Start, End - Start);
    const std::size_t Eq = Line.find(" = ");
    // The style's own properties are indented by exactly two spaces. The object and end lines have
    // no indent and deeper lines continue a longer value, so both are skipped, as is a line
    // without " = ".
    if (Line.rfind("  ", 0) != 0 || Line.rfind("   ", 0) == 0 || Eq == std::string::npos) continue;
    std::string Name = Line.substr(2, Eq - 2);
    // For "  Font.Height = -20" Eq is 13, so Name is "Font.Height" and Font is kept. Without a dot
    // find gives npos and the whole name stays. Several Font lines end up as one entry in the set.
    Names.insert(Name.substr(0, Name.find('.')));
  }
  return Names;
}

TEST_F(gxStyles, AssignedFlagsDecideWhatIsFiled) {
  struct Case {
    const char* Note;
    std::function<void(TgxStyle*)> Change;
    TgxStyleValues Flags;
    std::set<std::string> Written;
  };
  // Flags and Written name the same properties in each row, since a property is filed when its
  // flag is set. Going back to clDefault or to a 0 x 0 bitmap drops the flag again.
  const Case kCases[] = {
      {"nothing set", [](TgxStyle*) {}, {}, {}},
      {"a colour", [](TgxStyle* S) { S->SetColor(clRed); }, {svColor}, {"Color"}},
      {"colour back to clDefault", [](TgxStyle* S) { S->SetColor(clRed), S->SetColor(clDefault); }, {}, {}},
      {"a text colour", [](TgxStyle* S) { S->SetTextColor(clBlue); }, {svTextColor}, {"TextColor"}},
      {"a font change", [](TgxStyle* S) { S->Font()->SetHeight(-20); }, {svFont}, {"Font"}},
      {"a bitmap", [](TgxStyle* S) { S->Bitmap()->SetSize(4, 4); }, {svBitmap}, {"Bitmap"}},
      {"a bitmap emptied",
       [](TgxStyle* S) { S->Bitmap()->SetSize(4, 4), S->Bitmap()->SetSize(0, 0); },
       {},
       {}},
      {"flags set by hand",
       [](TgxStyle* S) {
         // No colour or font value changes here, yet both are filed: the flag decides, not a
         // comparison with the default value.
         S->SetAssignedValues({svColor, svFont});
       },
       {svColor, svFont},
       {"Color", "Font"}},
      {"restore defaults",
       [](TgxStyle* S) { S->SetColor(clRed), S->Font()->SetHeight(-20), S->RestoreDefaults(); },
       {},
       {}},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Note);
    TgxStyle* S = NewStyle();
    S->SetName(u"Style1");
    C.Change(S);
    EXPECT_EQ(C.Flags, S->AssignedValues());
    EXPECT_EQ(C.Written, WrittenProperties(S));
    // Freed within the pass, so no two styles named Style1 exist at once in the repository.
    S->Free();
  }

  // What is filed reads back with its flags; the font keeps its value through RestoreDefaults.
  TgxStyle* S = NewStyle();
  S->SetColor(clRed);
  S->Font()->SetHeight(-20);
  S->Bitmap()->SetSize(4, 3);
  TOwned<TMemoryStream> Binary = MakeOwned<TMemoryStream>();
  Binary->WriteComponent(S);
  Binary->SetPosition(0);
  // A new style has no flags, as the "nothing set" row shows, so the ones found after reading come
  // from the stream.
  TgxStyle* R = NewStyle();
  Binary->ReadComponent(R);
  EXPECT_EQ((TgxStyleValues{svBitmap, svColor, svFont}), R->AssignedValues());
  EXPECT_EQ(clRed, R->Color());
  EXPECT_EQ(4, R->Bitmap()->Width());
  EXPECT_EQ(-20, R->Font()->Height());
  TgxStyle* Copy = NewStyle();
  Copy->Assign(R);
  EXPECT_EQ(R->AssignedValues(), Copy->AssignedValues());
  EXPECT_EQ(4, Copy->Bitmap()->Width());
  // Has to come after Copy took its values, because it clears the flags that Assign is expected to
  // carry over.
  R->RestoreDefaults();
  EXPECT_EQ(-20, R->Font()->Height());
  EXPECT_EQ(clDefault, R->Color());
  EXPECT_EQ(TgxStyleValues(), R->AssignedValues());
}

TEST_F(gxStyles, FreedStyleLeavesEverySlotAndEveryListener) {
  TOwned<TRecordingStyles> Set = NewSet();
  TgxStyle* Shared = NewStyle();
  TgxStyle* Other = NewStyle();
  Set->SetValues(0, Shared);
  Set->SetValues(3, Other);
  Set->SetValues(5, Shared);
  // Drops anything recorded while the slots were filled, so that only the colour change is
  // compared.
  Set->Slots.clear();

  Shared->SetColor(clRed);
  EXPECT_EQ((std::vector<Integer>{0, 5}), Set->Slots);

  TStubbornListener Stubborn;
  Shared->AddListener(&Stubborn);
  Set->Slots.clear();
  Shared->Free(); // the listener that stays on the list does not hold the loop
  EXPECT_EQ(1, Stubborn.Removed);
  // The colour change was reported in ascending order, 0 then 5; the release comes in descending
  // order, 5 then 0. Slot 3 holds another style and must stay silent in both.
  EXPECT_EQ((std::vector<Integer>{5, 0}), Set->Slots);
  // Count is the number of filled slots, not the highest index plus one: slot 3 is in use and the
  // count is 1.
  EXPECT_EQ(1, Set->Count());
  EXPECT_EQ(nullptr, Set->Values(0));
  EXPECT_EQ(nullptr, Set->Values(5));
  EXPECT_EQ(Other, Set->Values(3));
  EXPECT_EQ(1, Repository->Count());
}

TEST_F(gxStyles, DeletedSlotKeepsTheSetListeningForTheOtherSlot) {
  TOwned<TRecordingStyles> Set = NewSet();
  TgxStyle* Shared = NewStyle();
  Set->SetValues(1, Shared);
  Set->SetValues(2, Shared);
  // The set is on the style's listener list once, however many of its slots hold that style.
  EXPECT_EQ(1, Shared->ListenerCount());

  // Delete takes a position among the filled slots, not a slot number. With slots 1 and 2 filled,
  // position 0 is slot 1; slot 2 remains, so the set must go on listening.
  Set->Delete(0);
  EXPECT_EQ(1, Shared->ListenerCount());
  Set->Slots.clear();
  Shared->SetTextColor(clGreen);
  EXPECT_EQ((std::vector<Integer>{2}), Set->Slots);

  Shared->Free(); // the remaining slot lets go of the style instead of keeping it dangling
  EXPECT_EQ(0, Set->Count());
  EXPECT_EQ(nullptr, Set->Values(2));

  TgxStyle* Last = NewStyle();
  Set->SetValues(4, Last);
  // This was the only slot with Last, so emptying it has to take the set off the listener list.
  Set->SetValues(4, nullptr);
  EXPECT_EQ(0, Last->ListenerCount());
}

TEST_F(gxStyles, StyleSheetsRefuseCyclesAndOtherClasses) {
  TRecordingSheet* A = NewSheet();
  TRecordingSheet* B = NewSheet();
  TRecordingSheet* C = NewSheet();
  TRecordingSheet* D = NewSheet();
  TgxStyle* S = NewStyle();
  // The same style sits in two sets under different slot numbers, so one change can later be
  // followed along both paths.
  A->Styles()->SetValues(7, S);
  B->Styles()->SetValues(8, S);
  TOwned<TgxCustomStyles> Plain = MakeOwned<TgxCustomStyles>(static_cast<TPersistent*>(nullptr));

  // A takes defaults from B: B's set would close a cycle with A, with A through C, or with itself.
  A->Styles()->SetStyleSheet(B);
  // The chain now runs from C to A to B. Giving B the sheet C would close it as B, C, A, B.
  C->Styles()->SetStyleSheet(A);
  struct Case {
    const char* Note;
    TgxCustomStyles* Set;
    TgxCustomStyleSheet* Sheet;
    bool Valid;
  };
  const Case kCases[] = {
      {"its own sheet", B->Styles(), B, false},
      {"a sheet that takes defaults from the owner", B->Styles(), A, false},
      {"a longer chain back to the owner", B->Styles(), C, false},
      {"a set of another class", Plain.get(), A, false},
      {"nil", B->Styles(), nullptr, true},
      {"a sheet outside the chain", B->Styles(), D, true},
  };
  for (const Case& K : kCases) {
    SCOPED_TRACE(K.Note);
    EXPECT_EQ(K.Valid, K.Set->IsValidStyleSheet(K.Sheet));
    TgxCustomStyleSheet* Before = K.Set->StyleSheet();
    // Only refused sheets are really set, to show that the call leaves the old sheet in place and
    // does not throw. Valid rows are only queried: setting D would change StyleSheet() and fail
    // the check below.
    if (!K.Valid) K.Set->SetStyleSheet(K.Sheet);
    EXPECT_EQ(Before, K.Set->StyleSheet());
  }

  // A set that takes A reports the slots down A's chain once each; a change of a style in B reaches it.
  TOwned<TRecordingStyles> User = NewSet();
  User->SetStyleSheet(A);
  EXPECT_EQ((std::vector<Integer>{7, 8}), User->Slots);
  User->Slots.clear();
  S->SetColor(clRed);
  EXPECT_EQ((std::vector<Integer>{8, 7}), User->Slots); // B's slot through B and A, then A's own slot

  // A freed sheet lets its users go; they report the slots they lose.
  User->Slots.clear();
  A->Free();
  EXPECT_EQ(nullptr, User->StyleSheet());
  EXPECT_EQ(nullptr, C->Styles()->StyleSheet());
  // Slot 8 is lost too although B still exists, because User reached B only through A.
  EXPECT_EQ((std::vector<Integer>{7, 8}), User->Slots);
}

TEST_F(gxStyles, CaptionFollowsTheNameUnlessItDiffers) {
  TRecordingSheet* Sheet = NewSheet();
  Sheet->SetName(u"Sheet1");
  struct Case {
    const char16_t* Set;
    const char16_t* Read;
  };
  // The comparison with the name ignores case, so "sheet1" reads back as "Sheet1". An empty
  // caption also falls back to the name.
  const Case kCases[] = {{u"sheet1", u"Sheet1"}, {u"Grid look", u"Grid look"}, {u"", u"Sheet1"}};
  for (const Case& C : kCases) {
    Sheet->SetCaption(C.Set);
    EXPECT_EQ(String(C.Read), Sheet->Caption());
  }
  Sheet->SetCaption(u"SHEET1");
  Sheet->SetName(u"Other");
  EXPECT_EQ(String(u"Other"), Sheet->Caption()); // nothing was kept for a caption equal to the name

  // Only a caption of its own is filed; BuiltIn always is.
  for (const char16_t* Caption : {u"Other", u"Grid look"}) {
    Sheet->SetCaption(Caption);
    TOwned<TMemoryStream> Binary = MakeOwned<TMemoryStream>();
    Binary->WriteComponent(Sheet);
    Binary->SetPosition(0);
    TOwned<TStringStream> Text = MakeOwned<TStringStream>();
    ObjectBinaryToText(Binary.get(), Text.get());
    const String Expected = String(u"object Other: TRecordingSheet\n") +
                            (Caption == String(u"Other") ? u"" : u"  Caption = 'Grid look'\n") +
                            u"  BuiltIn = False\nend\n";
    EXPECT_EQ(Expected, Text->DataString());
    Binary->SetPosition(0);
    TOwned<TRecordingSheet> Read = MakeOwned<TRecordingSheet>(static_cast<TComponent*>(nullptr));
    // Starts from true, so the False expected below can only come from the stream. Were False left
    // out of the file, true would stand.
    Read->SetBuiltIn(true);
    Binary->ReadComponent(Read.get());
    // For "Other" the stream holds no caption; the text comes from the name that was read with the
    // sheet.
    EXPECT_EQ(String(Caption), Read->Caption());
    EXPECT_FALSE(Read->BuiltIn());
  }
}

TEST_F(gxStyles, ChangeScaleScalesAssignedFontsOnly) {
  TgxStyle* Assigned = NewStyle();
  TgxStyle* Unassigned = NewStyle();
  Assigned->Font()->SetHeight(-13);
  const Integer UnassignedHeight = Unassigned->Font()->Height();
  EXPECT_FALSE(Repository->Scalable());
  // Scalable() is false, but a direct call scales all the same.
  Repository->ChangeScale(144, 96);
  EXPECT_EQ(-20, Assigned->Font()->Height()); // -19.5, halves away from zero
  EXPECT_EQ(UnassignedHeight, Unassigned->Font()->Height());
  EXPECT_EQ(TgxStyleValues(), Unassigned->AssignedValues());
}

TEST_F(gxStyles, RepositoryFilesItsStylesAndSheetsAsChildren) {
  TgxStyle* Mine = NewStyle();
  // An item of the repository whose component owner is Owner, so it is listed as a child under
  // that root and not under the repository.
  TgxStyle* Foreign = static_cast<TgxStyle*>(Repository->CreateItemEx(TgxStyle::StaticClass(), Owner.get()));
  TRecordingSheet* Sheet = NewSheet();
  std::vector<TComponent*> Children;
  Repository->GetChildren([&](TComponent* C) { Children.push_back(C); }, Owner.get());
  EXPECT_EQ((std::vector<TComponent*>{Foreign}), Children);
  Children.clear();
  Repository->GetChildren([&](TComponent* C) { Children.push_back(C); }, Repository);
  EXPECT_EQ((std::vector<TComponent*>{Mine, Sheet}), Children);
  // The index counts the repository's styles whatever their owner: Mine is 0, Foreign is 1.
  EXPECT_EQ(1, Foreign->Index());
  EXPECT_EQ(Repository, Foreign->GetParentComponent());
  // The parent has to be a repository; Owner is a plain TComponent, so the call throws.
  EXPECT_THROW(Foreign->SetParentComponent(Owner.get()), EInvalidCast);
}

} // namespace
