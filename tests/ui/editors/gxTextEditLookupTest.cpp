// Lookup data of a text editor driven without an editor control: locating typed text by editing style,
// with the next flag, through TextChanged and with like or prefix filtering; navigation by Go with and
// without wrap-around.
#include <gtest/gtest.h>

#include <vector>

#include "platform/runtime/Owned.h"
#include "platform/runtime/SysUtils.h"
#include "tests/ui/editors/gxEditTestEditor.h"
#include "ui/editors/gxTextEditListBox.h"
#include "ui/editors/gxTextEditLookup.h"

namespace {

// Drives lookup data through a stub owner whose properties, text and popup flag are plain fields,
// so a case sets the state and then reads back the current key, the filtered items and the lock
// count. Make builds properties, owner and lookup data afresh; style, filtering and the start key
// are set after it, before the call under test. Two tests run tables of such cases without a form.
// The last one puts a real list on a form, because the list's highlight and the current key can
// then differ. Keys are item indices here, with -1 for no item.
class TgxLookupTestProperties : public TgxTextEditProperties {
  KX_CLASS(TgxLookupTestProperties, TgxTextEditProperties)
 public:
  TgxEditEditingStyle GetEditingStyle() override { return Style; }
  TgxEditEditingStyle Style = esEdit;
};

// The editor side: its properties, text and popup, and the lookup text-change lock.
class TgxLookupTestOwner : public TPersistent, public IgxTextEditLookupDataOwner {
  KX_CLASS(TgxLookupTestOwner, TPersistent)
 public:
  // A bare pointer that Make sets: the fixture owns the properties and must keep them alive while
  // the owner is in use.
  TgxCustomTextEditProperties* GetLookupDataProperties() override { return Properties; }
  String GetLookupDataEditText() override { return Text; }
  bool LookupDataHasPopupWindow() override { return HasPopup; }
  bool IsLookupDataEditModeSetting() override { return false; }
  bool LookupDataDoEditing() override { return true; }
  // A depth, not a flag, so that a test can see both that the lock is held during a call (1) and
  // that the calls balance afterwards (0).
  void LockLookupDataTextChanged() override { ++LockCount; }
  void UnlockLookupDataTextChanged() override { --LockCount; }

  TgxLookupTestProperties* Properties = nullptr;
  String Text;
  bool HasPopup = false;
  Integer LockCount = 0;
};

// Lookup data with a drop-down list, as combo editors have.
class TgxListLookupData : public TgxCustomTextEditLookupData {
  KX_CLASS(TgxListLookupData, TgxCustomTextEditLookupData)
 public:
  TClass GetListBoxClass() override { return TgxCustomEditListBox::StaticClass(); }
};

// The base decides what a test can use: plain testing::Test has no form, while EditFixture
// supplies Form and ShowForm for the list test.
template <class TBase> class LookupFixture : public TBase {
 protected:
  template <class TLookup = TgxCustomTextEditLookupData>
  void Make(std::initializer_list<const char16_t*> AItems) {
    // The old lookup data goes first because it was built on the owner that is replaced below.
    Lookup.reset();
    Properties = MakeOwned<TgxLookupTestProperties>(static_cast<TPersistent*>(nullptr));
    Owner = MakeOwned<TgxLookupTestOwner>();
    Owner->Properties = Properties.get();
    for (const char16_t* AItem : AItems)
      Properties->LookupItems()->Add(AItem);
    // Release and reset move the new object from a holder of TLookup to one of the base type.
    Lookup.reset(MakeOwned<TLookup>(static_cast<TPersistent*>(Owner.get())).release());
    // Called by hand, as the stub owner has no code that passes on changes of the properties.
    Lookup->PropertiesChanged();
  }
  // Maps each filtered row back to its index in the full item list: with "E" matched anywhere,
  // rows 0 and 1 give {2, 4}. No rows give an empty vector.
  std::vector<Integer> Filtered() {
    std::vector<Integer> AResult;
    for (Integer I = 0; I < Lookup->GetFilteredItemCount(); ++I)
      AResult.push_back(Lookup->GetLookupItemIndexFromFilteredItemIndex(I));
    return AResult;
  }
  // Members are destroyed in reverse order, so the lookup data goes before the owner and the owner
  // before the properties it points to. Keep this order.
  TOwned<TgxLookupTestProperties> Properties;
  TOwned<TgxLookupTestOwner> Owner;
  TOwned<TgxCustomTextEditLookupData> Lookup;
};

using TgxCustomTextEditLookupDataTest = LookupFixture<::testing::Test>;
using TgxCustomTextEditLookupDataListTest = LookupFixture<edittest::EditFixture>;

TEST_F(TgxCustomTextEditLookupDataTest, LocateByStyleNextFlagTextChangedAndFiltering) {
  // fNone also means no popup; the other two turn filtering on and report a popup. Only fLike adds
  // the contains option.
  enum TFilter { fNone, fPrefix, fLike };
  struct Case {
    const char* Name;
    bool Countries; // else "Alpha", "Beta"
    TgxEditEditingStyle Style;
    TFilter Filter;
    Integer StartKey;
    const char16_t* Text;
    // Starts the search after the current item: from "DE" (2) the text "DE" goes on to "DEFAULT"
    // (4) with the tail "FAULT". Without it the key stays at 2 and the tail is empty.
    bool Next;
    bool ViaTextChanged;
    // Found, NewText and Tail are compared only when Locate is called directly; a ViaTextChanged
    // case checks just Key and Filtered.
    bool Found;
    const char16_t* NewText;
    const char16_t* Tail;
    Integer Key;
    std::vector<Integer> Filtered;
  };
  const std::vector<Integer> kAll{0, 1, 2, 3, 4};
  const Case kCases[] = {
      {"'d' in an edit list takes the item's spelling", true, esEditList, fNone, -1, u"d", false, false, true,
       u"D", u"E", 2, kAll},
      {"'d' in a plain edit keeps the typed letters", true, esEdit, fNone, -1, u"d", false, false, true, u"d",
       u"E", 2, kAll},
      {"'DE' after DE with the next flag", true, esEditList, fNone, 2, u"DE", true, false, true, u"DE",
       u"FAULT", 4, kAll},
      {"'DE' without the next flag", true, esEditList, fNone, 2, u"DE", false, false, true, u"DE", u"", 2,
       kAll},
      {"'x' typed into a fixed list drops the key", true, esFixedList, fNone, 1, u"x", false, true, false,
       u"x", u"", -1, kAll},
      {"'x' located in a fixed list keeps the key", true, esFixedList, fNone, 1, u"x", false, false, false,
       u"x", u"", 1, kAll},
      {"'x' in a plain edit drops the key", true, esEdit, fNone, 1, u"x", false, false, false, u"x", u"", -1,
       kAll},
      {"'' in an edit list drops the key", true, esEditList, fNone, 1, u"", false, false, false, u"", u"", -1,
       kAll},
      {"like filtering: 'E' within DE and DEFAULT",
       true,
       esEdit,
       fLike,
       -1,
       u"E",
       false,
       false,
       true,
       u"E",
       u"",
       2,
       {2, 4}},
      {"prefix filtering: no item begins with 'E'",
       true,
       esEdit,
       fPrefix,
       -1,
       u"E",
       false,
       false,
       false,
       u"E",
       u"",
       -1,
       {}},
      {"prefix filtering: 'd'", true, esEdit, fPrefix, -1, u"d", false, false, true, u"d", u"E", 2, {2, 4}},
      {"'b' completes Beta as typed",
       false,
       esEdit,
       fNone,
       -1,
       u"b",
       false,
       false,
       true,
       u"b",
       u"eta",
       1,
       {0, 1}},
      {"'' after Backspace finds nothing",
       false,
       esEdit,
       fNone,
       1,
       u"",
       false,
       false,
       false,
       u"",
       u"",
       -1,
       {0, 1}},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(C.Name);
    if (C.Countries)
      Make({u"UK", u"NL", u"DE", u"FR", u"DEFAULT"});
    else
      Make({u"Alpha", u"Beta"});
    Properties->Style = C.Style;
    Properties->SetIncrementalFiltering(C.Filter != fNone);
    Properties->SetIncrementalFilteringOptions(
        C.Filter == fLike ? TgxTextEditIncrementalFilteringOptions{ifoUseContainsOperator}
                          : TgxTextEditIncrementalFilteringOptions{});
    Owner->HasPopup = C.Filter != fNone;
    Lookup->InternalSetCurrentKey(C.StartKey);
    // Locate writes to both strings, so each case needs its own copies: in an edit list "d" comes
    // back as "D" with the tail "E".
    String AText = C.Text, ATail;
    if (C.ViaTextChanged) {
      // TextChanged takes no text, so the owner must hold it before the call.
      Owner->Text = C.Text;
      Lookup->TextChanged();
    } else {
      EXPECT_EQ(Lookup->Locate(AText, ATail, C.Next), C.Found);
      EXPECT_EQ(AText, String(C.NewText));
      EXPECT_EQ(ATail, String(C.Tail));
    }
    EXPECT_EQ(Lookup->CurrentKey(), C.Key);
    EXPECT_EQ(Filtered(), C.Filtered);
  }
}

// Twenty items, eight rows a page; without a search control the ends hold unless circular.
TEST_F(TgxCustomTextEditLookupDataTest, GoOverTwentyItems) {
  struct Case {
    Integer Start;
    TgxEditLookupGoDirection Direction;
    bool Circular;
    bool SearchControl;
    Integer Key;
  };
  // A page step moves seven items, one less than the eight rows: 0 goes to 7, 10 back to 3, and 15
  // stops at 19 instead of 22. With a search control, -1 is a stop of its own beyond both ends:
  // Next from 19 reaches it and Prev from it gives 19.
  const Case kCases[] = {
      {0, egdPageDown, false, false, 7}, {15, egdPageDown, false, false, 19},
      {19, egdPageDown, true, false, 0}, {-1, egdPageDown, false, false, 7},
      {19, egdNext, false, false, 19},   {19, egdNext, true, false, 0},
      {19, egdNext, false, true, -1},    {0, egdPrev, false, false, 0},
      {0, egdPrev, true, false, 19},     {-1, egdPrev, false, true, 19},
      {10, egdPageUp, false, false, 3},  {3, egdPageUp, false, false, 0},
      {0, egdPageUp, true, false, 19},   {-1, egdPageUp, false, false, -1},
      {5, egdEnd, false, false, 19},     {5, egdBegin, false, false, 0},
  };
  for (const Case& C : kCases) {
    SCOPED_TRACE(testing::Message() << "from " << C.Start << " direction " << C.Direction << " circular "
                                    << C.Circular << " search control " << C.SearchControl);
    Make({});
    // Each item's text is its own index, "0" to "19".
    for (Integer I = 0; I < 20; ++I)
      Properties->LookupItems()->Add(IntToStr(I));
    // There is no direct switch for the search control: the edit list style together with
    // incremental filtering stands for it.
    Properties->Style = C.SearchControl ? esEditList : esEdit;
    Properties->SetIncrementalFiltering(C.SearchControl);
    Lookup->InternalSetCurrentKey(C.Start);
    Owner->Text = Lookup->GetDisplayText(C.Start);
    Integer ASelected = 0, ALockSeen = -1;
    // The lock count must be sampled inside the callback, since it is back at 0 once Go returns.
    Lookup->SetOnSelectItem([&](TObject*) {
      ++ASelected;
      ALockSeen = Owner->LockCount;
    });
    Lookup->Go(C.Direction, C.Circular);
    EXPECT_EQ(Lookup->CurrentKey(), C.Key);
    // The item is told (inside the text-change lock) only when the key moved.
    EXPECT_EQ(ASelected, C.Key != C.Start ? 1 : 0);
    if (ASelected) {
      EXPECT_EQ(ALockSeen, 1);
    }
    // Checked for the cases where the key stays put too, so an early exit may not leave the lock
    // held.
    EXPECT_EQ(Owner->LockCount, 0);
  }
}

// With the list showing, navigation moves only its highlight; selecting makes the highlighted item
// current, closing up brings the highlight back to the current item.
TEST_F(TgxCustomTextEditLookupDataListTest, ListHighlightUntilSelected) {
  Make<TgxListLookupData>({u"UK", u"NL", u"DE", u"FR", u"DEFAULT"});
  // Set before the list exists, so the highlight checked below shows that the list picks up the
  // current key.
  Lookup->InternalSetCurrentKey(1);
  Owner->Text = u"NL";
  Integer ASelected = 0;
  Lookup->SetOnSelectItem([&](TObject*) { ++ASelected; });
  Lookup->Initialize(Form);
  TgxCustomEditListBox* AList = Lookup->List();
  ASSERT_NE(AList, nullptr);
  Lookup->PositionVisualArea(Bounds(10, 10, 120, AList->GetHeight(5)));
  ShowForm();
  EXPECT_EQ(AList->ItemCount(), 5);
  EXPECT_EQ(AList->ItemIndex(), 1);

  Lookup->Go(egdNext, false);
  EXPECT_EQ(AList->ItemIndex(), 2);
  EXPECT_EQ(Lookup->CurrentKey(), 1);
  EXPECT_EQ(ASelected, 0);
  Lookup->SelectItem();
  EXPECT_EQ(Lookup->CurrentKey(), 2);
  EXPECT_EQ(ASelected, 1);

  // Moves the highlight on from 2 without selecting, so CloseUp has something to take back.
  Lookup->Go(egdNext, false);
  Lookup->CloseUp();
  EXPECT_EQ(AList->ItemIndex(), 2);
  EXPECT_EQ(Lookup->ItemIndex(), 2);

  // Client coordinates against the client rectangle, not the bounds within the parent.
  EXPECT_TRUE(Lookup->IsMouseOverList(AList->ClientToScreen(TPoint(3, 3))));
  // With the list placed at 10 and 120 wide, client x 123 is outside the client range 0 to 120 but
  // inside 10 to 130, the range within the parent. A mix-up of the two would give true here.
  EXPECT_FALSE(Lookup->IsMouseOverList(AList->ClientToScreen(TPoint(AList->Width() + 3, 3))));

  // The parent may free the list first: the lookup data forget it and go on without one.
  AList->Free();
  // AList dangles from here on, so only the lookup data may be asked for the list.
  EXPECT_EQ(Lookup->List(), nullptr);
  // Without a list there is no highlight to move, so the same call now moves the current key
  // itself, from 2 to 3.
  Lookup->Go(egdNext, false);
  EXPECT_EQ(Lookup->CurrentKey(), 3);
  Lookup->CloseUp();
  // Destroyed inside the test, before the fixture's teardown, to cover destruction after the list
  // is already gone.
  Lookup.reset();
}

} // namespace
