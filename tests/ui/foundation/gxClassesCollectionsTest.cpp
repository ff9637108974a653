// Component collections (ids, notifications, update locks, naming), the sorting owned collection,
// event handler collections, component lists and object lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/Forms.h"
#include "platform/runtime/Filer.h"
#include "platform/runtime/Owned.h"
#include "ui/foundation/gxClasses.h"

namespace {

// Receives a word for each Notify call of any TkxBars. It is global and outlives a test, so the
// fixture empties it in SetUp.
std::vector<std::string> gNotes;

class TkxBars;

// The parent component of the bars. It creates its collection with itself as parent and frees it,
// while the items belong to the host's own owner.
class TkxBarHost : public TComponent {
  KX_CLASS(TkxBarHost, TComponent)
 public:
  void Create(TComponent* AOwner) override;
  void Destroy() override;
  TkxBars* Bars = nullptr;
};

class TkxBar : public TgxComponentCollectionItem {
  KX_CLASS(TkxBar, TgxComponentCollectionItem)
  KX_PUBLISHED(TkxBar)
 public:
  Integer Value = 0;

 protected:
  // Lets an item find its collection from its parent alone. The definition casts without a check,
  // so a bar's parent must be a TkxBarHost.
  TgxComponentCollection* GetCollectionFromParent(TComponent* AParent) override;
};

class TkxBars : public TgxComponentCollection {
  KX_CLASS(TkxBars, TgxComponentCollection)
 public:
  // Changed by the tests between two Add calls, to see how the next name is built.
  String Prefix, Suffix;

 protected:
  String GetItemPrefixName() override { return Prefix; }
  String GetItemSuffixName() override { return Suffix; }
  // Does not call the inherited method, yet the OnChange reports still arrive, so the two channels
  // are separate. The names are indexed by the notification's value and must stay in the order of
  // the enumeration.
  void Notify(TgxComponentCollectionItem*, TgxComponentCollectionNotification AAction) override {
    static const char* const kNames[] = {"added", "changed", "extracting", "extracted", "deleting"};
    gNotes.push_back(kNames[AAction]);
  }
};

void TkxBarHost::Create(TComponent* AOwner) {
  Inherited::Create(AOwner);
  Bars = New<TkxBars>(this, TkxBar::StaticClass());
}
void TkxBarHost::Destroy() {
  // Frees the collection while the host is still a whole component, before the inherited part is
  // torn down.
  FreeAndNil(Bars);
  Inherited::Destroy();
}
TgxComponentCollection* TkxBar::GetCollectionFromParent(TComponent* AParent) {
  return static_cast<TkxBarHost*>(AParent)->Bars;
}
void TkxBar::PublishProperties(TPropertyTable& T) {
  // Publishing the field under this name is what lets ReadOldCollection set it from a stored
  // "Value" property.
  T.Int(u"Value", &TkxBar::Value, &TkxBar::Value);
}

// Gives each test a host owned by a plain component standing in as the form. Notify calls land in
// gNotes and OnChange reports in changes_, so a test can tell the two apart.
class ComponentCollection : public ::testing::Test {
 protected:
  void SetUp() override {
    gNotes.clear();
    form_ = New<TComponent>(nullptr);
    host_ = New<TkxBarHost>(form_);
    host_->SetName(u"Manager1");
    host_->Bars->SetOnChange(
        [this](TObject*, TgxComponentCollectionItem* AItem, TgxComponentCollectionNotification A) {
          changes_.push_back({AItem, A});
        });
  }
  // Ownership takes the host along, and its collection with it. The fixture's members are still
  // alive at that point, so a late change report can still be stored.
  void TearDown() override { form_->Free(); }
  TComponent* form_ = nullptr;
  TkxBarHost* host_ = nullptr;
  std::vector<std::pair<TgxComponentCollectionItem*, TgxComponentCollectionNotification>> changes_;
};

TEST_F(ComponentCollection, IdsOnlyGrowAndItemsAreOwnedByTheParentsOwner) {
  TkxBars* Bars = host_->Bars;
  TgxComponentCollectionItem* A = Bars->Add();
  Bars->Add();
  Bars->Add();
  EXPECT_EQ(A->Owner(), form_);
  EXPECT_EQ(A->GetParentComponent(), host_);
  Bars->Delete(2);
  Bars->Delete(1);
  TgxComponentCollectionItem* D = Bars->Add();
  // Ids 0, 1 and 2 were given out, and deleting two items does not release theirs: the new item
  // gets 3 although it stands at index 1.
  EXPECT_EQ(D->ID(), 3);
  EXPECT_EQ(D->Index(), 1);
  EXPECT_EQ(Bars->FindItemByID(3), D);
  TgxComponentCollectionItem* E = Bars->Insert(0);
  EXPECT_EQ(E->Index(), 0);
  EXPECT_EQ(Bars->Items(1), A);
  D->Free(); // a freed item leaves its collection
  EXPECT_EQ(Bars->Count(), 2);
}

TEST_F(ComponentCollection, DeletingNotifiesInOrderAndUpdatesAreHeldBack) {
  TkxBars* Bars = host_->Bars;
  TgxComponentCollectionItem* A = Bars->Add();
  EXPECT_EQ(gNotes, std::vector<std::string>{"added"});
  gNotes.clear();
  changes_.clear();
  Bars->Delete(0);
  EXPECT_EQ(gNotes, (std::vector<std::string>{"deleting", "extracting", "extracted"}));
  // The three notifications of a deletion lead to a single OnChange report, the last one.
  ASSERT_EQ(changes_.size(), 1u);
  EXPECT_EQ(changes_[0].second, ccnExtracted);
  static_cast<void>(A);

  changes_.clear();
  Bars->BeginUpdate();
  TgxComponentCollectionItem* B = Bars->Add();
  Bars->Add()->SetIndex(0);
  // False drops the changes made since BeginUpdate instead of reporting them.
  Bars->EndUpdate(false);
  EXPECT_TRUE(changes_.empty());
  Bars->BeginUpdate();
  Bars->BeginUpdate();
  // B already has index 1, since the other bar was moved to 0 above. The outermost EndUpdate still
  // reports one change, with a null item because it concerns the whole collection.
  B->SetIndex(1);
  Bars->EndUpdate();
  EXPECT_TRUE(changes_.empty()); // still inside the outer update
  Bars->EndUpdate();
  ASSERT_EQ(changes_.size(), 1u);
  EXPECT_EQ(changes_[0].first, nullptr);
  EXPECT_EQ(changes_[0].second, ccnChanged);

  changes_.clear();
  Bars->Clear(); // one change for the whole clearing
  ASSERT_EQ(changes_.size(), 1u);
  EXPECT_EQ(changes_[0].first, nullptr);
}

// With no prefix or suffix the name is the host's name, the class name without its T, and a number
// from 1. A suffix replaces the class part and is first tried without a number. The prefix "tkx"
// is cut from "TkxBar" whatever its case, leaving "Bar", whose plain form and number 1 are taken
// by then, hence Manager1Bar2.
TEST_F(ComponentCollection, NewItemsGetUniqueNames) {
  TkxBars* Bars = host_->Bars;
  EXPECT_EQ(Bars->Add()->Name(), u"Manager1kxBar1");
  EXPECT_EQ(Bars->Add()->Name(), u"Manager1kxBar2");
  Bars->Suffix = u"Bar";
  EXPECT_EQ(Bars->Add()->Name(), u"Manager1Bar");
  EXPECT_EQ(Bars->Add()->Name(), u"Manager1Bar1");
  Bars->Suffix = u"";
  Bars->Prefix = u"tkx";
  EXPECT_EQ(Bars->Add()->Name(), u"Manager1Bar2");
}

// A collection whose items are named on the form of a control it names.
class TkxControlBars : public TkxBars {
  KX_CLASS(TkxControlBars, TkxBars)
 public:
  // While this is null the items have no form to be named on, and names are made unique within the
  // application.
  TComponent* Control = nullptr;

 protected:
  TComponent* GetParentControl() override { return Control; }
};

TEST(ComponentNaming, ItemsAreNamedOnTheControlsFormElseOnTheApplication) {
  ASSERT_NE(nullptr, Application);
  // Manager1Bar is taken deep inside the application, and on a form.
  TComponent* Module = New<TComponent>(Application);
  New<TComponent>(New<TComponent>(Module))->SetName(u"Manager1Bar");
  // The form has no owner, so a search through the application does not reach it. That is why
  // Manager1Bar1, taken on this form, is still free for the first item below.
  TForm* Form = New<TForm>(nullptr);
  New<TComponent>(Form)->SetName(u"Manager1Bar");
  New<TComponent>(Form)->SetName(u"Manager1Bar1");
  TControl* Control = New<TControl>(Form);
  Control->SetParent(Form);

  TkxBarHost* Host = New<TkxBarHost>(nullptr); // on no form, owned by nobody
  Host->SetName(u"Manager1");
  TkxBars* Saved = Host->Bars;
  auto* Bars = New<TkxControlBars>(Host, TkxBar::StaticClass());
  Bars->Suffix = u"Bar";
  // TkxBar looks up its collection through the host, so the host must point to the new collection
  // before items are added to it.
  Host->Bars = Bars;
  EXPECT_EQ(Bars->Add()->Name(), u"Manager1Bar1"); // unique within the application
  Bars->Control = Control;
  // Now the form counts, where both Manager1Bar and Manager1Bar1 are taken.
  EXPECT_EQ(Bars->Add()->Name(), u"Manager1Bar2"); // unique on the control's form
  EXPECT_EQ(gxGetParentFormProc(Control), Form);
  EXPECT_EQ(gxGetParentFormProc(Module), nullptr);

  // Puts the original collection back before anything is freed. Otherwise the host would free the
  // replacement a second time and the original would leak.
  Host->Bars = Saved;
  Bars->Free();
  Host->Free();
  Form->Free();
  Module->Free();
}

// Three items in the older collection format: the first and third with an index (8- and 32-bit), the
// third without properties.
TBytes OldCollection() {
  auto Stream = MakeOwned<TBytesStream>();
  auto Writer = MakeOwned<TWriter>(Stream.get());
  // The layout is a marker, then for each item an optional index and a list of name and value
  // pairs, then one more list end that closes the collection.
  Writer->WriteValue(vaCollection);
  Writer->WriteInteger(0);
  Writer->WriteListBegin();
  Writer->WriteStr(u"Value");
  Writer->WriteInteger(7);
  Writer->WriteListEnd();
  Writer->WriteListBegin();
  Writer->WriteStr(u"Value");
  Writer->WriteInteger(300);
  Writer->WriteListEnd();
  Writer->WriteInteger(70000);
  Writer->WriteListBegin();
  Writer->WriteListEnd();
  Writer->WriteListEnd();
  // TWriter buffers its output, so the stream may lack bytes until it is flushed.
  Writer->FlushBuffer();
  return Stream->Bytes();
}

void ReadOld(TgxComponentCollection* ACollection, const TBytes& ABytes) {
  auto Stream = MakeOwned<TBytesStream>(ABytes);
  auto Reader = MakeOwned<TReader>(Stream.get());
  ACollection->ReadOldCollection(Reader.get());
}

// The first stored item goes into the bar already there, which keeps its identity, and two more
// are added. The stored index 70000 is no position: that item ends up at index 2, with its Value
// still 0.
TEST_F(ComponentCollection, AnOldCollectionFillsTheItemsThereAndAddsTheRest) {
  TkxBars* Bars = host_->Bars;
  auto* First = static_cast<TkxBar*>(Bars->Add());
  const TBytes Bytes = OldCollection();
  ReadOld(Bars, Bytes);
  ASSERT_EQ(3, Bars->Count());
  EXPECT_EQ(First, Bars->Items(0));
  EXPECT_EQ(7, First->Value);
  EXPECT_EQ(300, static_cast<TkxBar*>(Bars->Items(1))->Value);
  EXPECT_EQ(0, static_cast<TkxBar*>(Bars->Items(2))->Value);
  EXPECT_EQ(u"Manager1kxBar3", Bars->Items(2)->Name()); // added items are named as Add names them

  // Every truncation, a wrong marker and an unknown property fail cleanly; the collection keeps what it
  // has read so far.
  std::vector<TBytes> Bad;
  // Builds all prefixes from zero bytes up to one byte short of the whole. Even the last is
  // incomplete, because it lacks the closing list end.
  for (std::size_t N = 0; N < Bytes.size(); ++N)
    Bad.emplace_back(Bytes.begin(), Bytes.begin() + static_cast<std::ptrdiff_t>(N));
  TBytes Marker = Bytes;
  Marker[0] = vaList;
  Bad.push_back(Marker);
  TBytes Unknown = Bytes;
  // Counted from the end: the third item and the closing marker take 8 bytes (5 for the 32-bit
  // index, 3 list marks), the second item's list end 1, the 16-bit 300 takes 3 and "Value" 5, so
  // its V is 17 bytes from the end.
  Unknown[Bytes.size() - 17] = 'W'; // "Value" of the second item becomes "Walue"
  Bad.push_back(Unknown);
  for (const TBytes& B : Bad) {
    // Needed for each input, since a failed read leaves the items read before the error.
    Bars->Clear();
    EXPECT_THROW(ReadOld(Bars, B), EReadError) << B.size() << " bytes";
    EXPECT_LE(Bars->Count(), 3);
  }
}

TEST(ComponentNaming, GeneratedNames) {
  TComponent* Manager = New<TComponent>(nullptr);
  Manager->SetName(u"Manager1");
  // Number 0 means no number at all. Characters not allowed in an identifier are dropped from the
  // suffix, and a suffix starting with a digit gets the class name in front of it. A prefix the
  // class name does not start with, such as "Txx", is ignored and only the T goes.
  struct Case {
    bool owner;
    const char16_t *prefix, *suffix;
    Integer number;
    const char16_t* expected;
  } const kCases[] = {
      {true, u"", u"Bar", 0, u"Manager1Bar"},    {true, u"", u"Bar", 2, u"Manager1Bar2"},
      {true, u"Tkx", u"", 1, u"Manager1Bar1"},   {true, u"", u"", 1, u"Manager1kxBar1"},
      {true, u"", u"B-a r!", 0, u"Manager1Bar"}, {true, u"", u"1x", 0, u"Manager1kxBar1x"},
      {false, u"", u"Bar", 3, u"Bar3"},          {false, u"Txx", u"", 0, u"kxBar"},
  };
  for (const Case& C : kCases)
    EXPECT_EQ(gxGenerateComponentName(C.owner ? Manager : nullptr, u"TkxBar", C.prefix, C.suffix, C.number),
              C.expected)
        << StringToUTF8(C.expected);

  // Bar, Bar1 and bar2 are taken (at any depth, whatever the case): the next is Bar3.
  TComponent* Form = New<TComponent>(nullptr);
  TComponent* Panel = New<TComponent>(Form);
  for (auto [Owner, Name] : {std::pair{Form, u"Bar"}, {Form, u"Bar1"}, {Panel, u"bar2"}})
    New<TComponent>(Owner)->SetName(Name);
  // Still unnamed, so it takes no name itself. Its owner chain leads to the form when no owner is
  // passed.
  TComponent* Item = New<TComponent>(Form);
  EXPECT_EQ(CreateUniqueName(Form, nullptr, Item, u"", u"Bar"), u"Bar3");
  EXPECT_EQ(CreateUniqueName(nullptr, nullptr, Item, u"", u"Bar"), u"Bar3"); // the outermost owner
  Form->Free();
  Manager->Free();
}

class TOrderedItem : public TgxInterfacedCollectionItem {
  KX_CLASS(TOrderedItem, TgxInterfacedCollectionItem)
 public:
  Integer Value = 0;
};

TEST(OwnedInterfacedCollection, SortingKeepsTheOrderWithoutACompareAndReportsChanges) {
  auto* C = New<TgxOwnedInterfacedCollection>(nullptr, TOrderedItem::StaticClass());
  Integer Changes = 0;
  // Counts reports only, so the checks that follow reset it before the step they look at.
  C->SetOnChange([&](TgxOwnedInterfacedCollection*, TCollectionItem*) { ++Changes; });
  for (Integer V : {3, 1, 2})
    static_cast<TOrderedItem*>(C->Add())->Value = V;
  auto Values = [&] {
    std::vector<Integer> R;
    for (Integer I = 0; I < C->Count(); ++I)
      R.push_back(static_cast<TOrderedItem*>(C->Items(I))->Value);
    return R;
  };
  Changes = 0;
  C->SetSorted(true);
  // Turning sorting on with no compare handler must leave the order of addition alone.
  EXPECT_EQ(Values(), (std::vector<Integer>{3, 1, 2}));
  EXPECT_GE(Changes, 1);

  C->SetOnCompare([](TgxOwnedInterfacedCollection*, TCollectionItem* A, TCollectionItem* B) {
    return static_cast<TOrderedItem*>(A)->Value - static_cast<TOrderedItem*>(B)->Value;
  });
  C->Sort();
  EXPECT_EQ(Values(), (std::vector<Integer>{1, 2, 3}));
  static_cast<TOrderedItem*>(C->Add())->Value = 0;
  // Value is a plain field, so the collection cannot see it being written. The empty update pair
  // is what brings the items into order.
  C->BeginUpdate();
  C->EndUpdate(); // a change of the whole collection sorts a sorted collection
  EXPECT_EQ(Values(), (std::vector<Integer>{0, 1, 2, 3}));
  Changes = 0;
  C->Free(); // no change reports while destroying
  EXPECT_EQ(Changes, 0);
}

class THandlerOwner : public TObject {
  KX_CLASS(THandlerOwner, TObject)
 public:
  std::vector<std::string>* Log = nullptr;
  std::string Tag;
  // The arguments arrive untyped, and the cast requires that whoever calls CallEvents passes a
  // std::string.
  void Handle(TObject*, const void* AArgs) {
    Log->push_back(Tag + ":" + *static_cast<const std::string*>(AArgs));
  }
};

// A plain function has no object to hold its log, so it finds it here. It must be set before the
// events are called, and it points to a local of the test.
std::vector<std::string>* gHandlerLog = nullptr;
void PlainHandler(TObject*, const void*) {
  gHandlerLog->push_back("plain");
}

TEST(EventHandlerCollection, EachHandlerOnceInOrderOfAddition) {
  std::vector<std::string> Log;
  gHandlerLog = &Log;
  THandlerOwner A, B;
  A.Log = B.Log = &Log;
  A.Tag = "a";
  B.Tag = "b";
  auto* C = New<TgxEventHandlerCollection>();
  C->Add({&B, &THandlerOwner::Handle});
  C->Add({&A, &THandlerOwner::Handle});
  // A handler is the pair of object and method: the same method on A counted as a new one, this
  // repeat does not. Five additions thus leave three handlers.
  C->Add({&B, &THandlerOwner::Handle}); // the same method of the same object
  C->Add(PlainHandler);
  C->Add(PlainHandler);
  EXPECT_EQ(C->Count(), 3);
  std::string Args = "x";
  C->CallEvents(nullptr, &Args);
  EXPECT_EQ(Log, (std::vector<std::string>{"b:x", "a:x", "plain"}));
  C->Remove({&B, &THandlerOwner::Handle});
  // An index out of range is ignored. After B's handler is gone the list is A and the plain
  // function, so Delete(1) takes out the latter.
  C->Delete(7);
  C->Delete(1);
  Log.clear();
  C->CallEvents(nullptr, &Args);
  EXPECT_EQ(Log, std::vector<std::string>{"a:x"});
  C->Free();
}

class TOnlyHosts : public TgxComponentList {
  KX_CLASS(TOnlyHosts, TgxComponentList)

 protected:
  // Components that are not of this class do not stay in the list.
  TClass GetItemClass() override { return TkxBarHost::StaticClass(); }
};

TEST(ComponentList, DropsFreedComponentsAndHoldsBackChangesInAnUpdate) {
  auto* L = New<TOnlyHosts>();
  std::vector<std::pair<TComponent*, TgxComponentCollectionNotification>> Changes;
  Integer Notifies = 0;
  L->SetOnComponentListChanged([&](TObject*, TComponent* C, TgxComponentCollectionNotification A) {
    Changes.push_back({C, A});
  });
  L->SetOnNotify([&](TObject*, TComponent*, TListNotification) { ++Notifies; });
  auto* H1 = New<TkxBarHost>(nullptr);
  auto* H2 = New<TkxBarHost>(nullptr);
  TComponent* Plain = New<TComponent>(nullptr);
  L->Add(H1);
  L->Add(Plain); // not of the item class: out again at once
  L->Add(H2);
  EXPECT_EQ(L->Count(), 2);
  // Only the two hosts were reported; the refused component left no trace here.
  EXPECT_EQ(Changes.size(), 2u);
  H1->Free();
  ASSERT_EQ(L->Count(), 1);
  EXPECT_EQ(L->Items(0), H2);
  // H1 is already freed, so its pointer serves only as an address to compare.
  EXPECT_EQ(Changes.back(), (std::pair<TComponent*, TgxComponentCollectionNotification>{H1, ccnExtracted}));

  Changes.clear();
  L->BeginUpdate();
  L->Remove(H2);
  L->EndUpdate();
  ASSERT_EQ(Changes.size(), 1u);
  EXPECT_EQ(Changes[0].first, nullptr);
  EXPECT_EQ(Notifies, 4); // added, added, extracted, deleted: OnNotify is never held back
  // The list does not own its components, so the test frees the remaining ones itself.
  H2->Free();
  Plain->Free();
  L->Free();
}

TEST(ObjectList, FreesWhatItOwnsOnlyWhenAsked) {
  auto* L = New<TgxObjectList>(true);
  TObject* A = New<TObject>();
  TObject* B = New<TObject>();
  L->Add(A);
  L->Add(B);
  // Returns the index the object had, or -1 if it is not in the list. The second call passes a
  // pointer to a freed object, so the list may compare it but must not follow it.
  EXPECT_EQ(L->FreeAndRemove(A), 0);
  EXPECT_EQ(L->FreeAndRemove(A), -1);
  L->Add(New<TObject>());
  L->Clear(); // frees B and the third
  EXPECT_EQ(L->Count(), 0);
  TObject* C = New<TObject>();
  L->Add(C);
  // Holds even for a list that owns its objects. The caller has to free C, and if Delete did so
  // too it would be freed twice.
  L->Delete(0); // Delete never frees
  C->Free();
  L->Free();
}

TEST(StringList, SortsThroughOnCompare) {
  auto* L = New<TgxStringList>();
  for (const char16_t* S : {u"bb", u"a", u"ccc"})
    L->Add(S);
  // The handler gets two positions, not two strings, and looks the texts up in the list. A
  // positive result puts J before I, so a longer string at J moves forward.
  L->SetOnCompare([](TStringList* List, Integer I, Integer J) {
    return Length(List->Strings(J)) - Length(List->Strings(I)); // longest first
  });
  L->Sort();
  EXPECT_EQ(L->CommaText(), u"ccc,bb,a");
  // Without a handler the list goes back to its own text order.
  L->SetOnCompare(nullptr);
  L->Sort();
  EXPECT_EQ(L->CommaText(), u"a,bb,ccc");
  L->Free();
}

} // namespace
