/*
 * Tests the string list: reading and writing it as delimited text or lines, editing, searching,
 * sorting, name and value pairs, attached objects, change events and files. MakeList and Items
 * turn a vector into a list and back, so most results are compared as whole vectors. Tables hold
 * the parsing and writing rules and are run with StrictDelimiter off and on. Settings such as
 * sorting, case and delimiter live in the list and alter later calls, so the order of the setters
 * within a test matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/runtime/Owned.h"
#include "platform/runtime/Streams.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/SysUtils.h"
#include "tests/support/TestSupport.h"

namespace {

using Lines = std::vector<String>;
using ListPtr = TOwned<TStringList>;

ListPtr MakeList(const Lines& Items = {}) {
  ListPtr L = MakeOwned<TStringList>();
  for (const String& S : Items)
    L->Add(S);
  return L;
}

Lines Items(TStrings* L) {
  Lines Result;
  for (Integer I = 0; I < L->Count(); ++I)
    Result.push_back(L->Strings(I));
  return Result;
}

// Counts how many of its kind are alive.
class TCounted : public TObject {
  KX_CLASS(TCounted, TObject)
 public:
  // Shared by all instances, so a test that counts has to set it to 0 first.
  static inline int Alive = 0;
  void Create() { ++Alive; }
  void Destroy() override {
    // Counts down before the inherited Destroy runs, while the object is still whole.
    --Alive;
    Inherited::Destroy();
  }
};

// One input with the strings expected from it in each mode. In plain mode blanks and tabs separate
// items as well; in strict mode just the delimiter does, and blanks belong to the text.
struct ReadCase {
  const char16_t* Text;
  Lines Plain;  // StrictDelimiter false
  Lines Strict; // StrictDelimiter true
};

// A closing quote ends an item even with no delimiter after it, so "ab"cd gives two items. A
// missing closing quote takes the rest of the text. A delimiter at the very end adds an empty
// item, but in plain mode a blank after it removes that item again: "a," gives two strings and "a,
// " gives one.
const ReadCase kReadCases[] = {
    {u"a,b,c", {u"a", u"b", u"c"}, {u"a", u"b", u"c"}},
    {u"a b,c", {u"a", u"b", u"c"}, {u"a b", u"c"}},
    {u" a , b ", {u"a", u"b"}, {u" a ", u" b "}},
    {u"a\tb", {u"a", u"b"}, {u"a\tb"}},
    {u"\"a,b\",c", {u"a,b", u"c"}, {u"a,b", u"c"}},
    {u"\"say \"\"hi\"\"\",x", {u"say \"hi\"", u"x"}, {u"say \"hi\"", u"x"}},
    {u"\"a b\" c", {u"a b", u"c"}, {u"a b", u" c"}},
    {u"\"ab\"cd,e", {u"ab", u"cd", u"e"}, {u"ab", u"cd", u"e"}},
    {u"\"open,end", {u"open,end"}, {u"open,end"}},
    {u"\"\"", {u""}, {u""}},
    {u"\"a\"\"", {u""}, {u""}},
    {u"a,,b", {u"a", u"", u"b"}, {u"a", u"", u"b"}},
    {u"a,", {u"a", u""}, {u"a", u""}},
    {u"a, ", {u"a"}, {u"a", u" "}},
    {u",", {u"", u""}, {u"", u""}},
    {u"", {}, {}},
};

TEST(StringsDelimited, ReadsPlainAndStrictLists) {
  for (const ReadCase& C : kReadCases) {
    for (bool Strict : {false, true}) {
      // The list starts with a string so that the test notices if setting the text adds to the old
      // content instead of replacing it.
      ListPtr L = MakeList({u"old"});
      L->SetStrictDelimiter(Strict);
      L->SetDelimitedText(C.Text);
      EXPECT_EQ(Items(L.get()), Strict ? C.Strict : C.Plain)
          << StringToUTF8(C.Text) << (Strict ? " strict" : " plain");
      // Comma text obeys StrictDelimiter too, so the same expectations apply.
      L->SetCommaText(C.Text);
      EXPECT_EQ(Items(L.get()), Strict ? C.Strict : C.Plain) << StringToUTF8(C.Text) << " as comma text";
    }
  }
}

struct WriteCase {
  Lines Items;
  const char16_t* Plain;
  const char16_t* Strict;
};

// A lone empty string is written as a pair of quotes, because empty text would read back as a list
// with no strings. Two empty strings need no quotes, as the comma already tells them apart. Plain
// mode also quotes items with a blank or tab, which would otherwise be split on reading.
const WriteCase kWriteCases[] = {
    {{u"a", u"b"}, u"a,b", u"a,b"},
    {{u"a b", u"c"}, u"\"a b\",c", u"a b,c"},
    {{u"a,b"}, u"\"a,b\"", u"\"a,b\""},
    {{u"say \"hi\""}, u"\"say \"\"hi\"\"\"", u"\"say \"\"hi\"\"\""},
    {{u"a\tb"}, u"\"a\tb\"", u"a\tb"},
    {{u""}, u"\"\"", u"\"\""},
    {{u"a", u"", u"b"}, u"a,,b", u"a,,b"},
    {{u"", u""}, u",", u","},
    {{}, u"", u""},
};

TEST(StringsDelimited, WritesPlainAndStrictListsThatReadBack) {
  for (const WriteCase& C : kWriteCases) {
    for (bool Strict : {false, true}) {
      ListPtr L = MakeList(C.Items);
      L->SetStrictDelimiter(Strict);
      const String Expected = Strict ? C.Strict : C.Plain;
      EXPECT_EQ(StringToUTF8(L->DelimitedText()), StringToUTF8(Expected));
      EXPECT_EQ(StringToUTF8(L->CommaText()), StringToUTF8(Expected));
      // Read back under the same StrictDelimiter setting that wrote it; strict output such as a
      // b,c would fall into three items in plain mode.
      L->SetDelimitedText(Expected);
      EXPECT_EQ(Items(L.get()), C.Items) << StringToUTF8(Expected);
    }
  }
}

TEST(StringsDelimited, OtherDelimiterAndCommaTextKeepsSettings) {
  ListPtr L = MakeList();
  L->SetDelimiter(u'|');
  L->SetStrictDelimiter(true);
  L->SetDelimitedText(u"C:\\new dir\\a.exe|\"C:\\x|y\"|10.0.0.1:5000");
  EXPECT_EQ(Items(L.get()), (Lines{u"C:\\new dir\\a.exe", u"C:\\x|y", u"10.0.0.1:5000"}));
  EXPECT_EQ(L->DelimitedText(), u"C:\\new dir\\a.exe|\"C:\\x|y\"|10.0.0.1:5000");
  // With the comma in charge, "|" is ordinary text, so the second item loses its quotes.
  EXPECT_EQ(L->CommaText(), u"C:\\new dir\\a.exe,C:\\x|y,10.0.0.1:5000");
  L->SetCommaText(u"x|y,z");
  EXPECT_EQ(Items(L.get()), (Lines{u"x|y", u"z"}));
  // Comma text uses its own delimiter and quote for the call and must put the list's settings
  // back.
  EXPECT_EQ(L->Delimiter(), u'|');
  EXPECT_EQ(L->QuoteChar(), u'"');
}

TEST(StringsText, SplitsAtEveryLineBreakAndJoinsWithCrLf) {
  struct Case {
    const char16_t* Text;
    Lines Expected;
  };
  // "\r\n" is one break, while "\n\r" is two and gives two empty strings. A break at the end
  // closes the last line and does not start another.
  const Case kCases[] = {
      {u"a\r\nb\r\n", {u"a", u"b"}},      {u"a\nb", {u"a", u"b"}}, {u"a\rb\r", {u"a", u"b"}},
      {u"a\r\n\r\nb", {u"a", u"", u"b"}}, {u"\n\r", {u"", u""}},   {u"", {}},
  };
  for (const Case& C : kCases) {
    ListPtr L = MakeList({u"old"});
    L->SetText(C.Text);
    EXPECT_EQ(Items(L.get()), C.Expected) << StringToUTF8(C.Text);
  }
  ListPtr L = MakeList({u"a", u"", u"b"});
  // The last line gets a break as well, unlike a plain join.
  EXPECT_EQ(L->Text(), u"a\r\n\r\nb\r\n");
}

TEST(StringsList, EditsAndIndexErrors) {
  ListPtr L = MakeList({u"one", u"two", u"three"});
  // From zero, one, two, three the Delete removes "two", and the Exchange then swaps "zero" with
  // "three".
  L->Insert(0, u"zero");
  L->Delete(2);
  L->Exchange(0, 2);
  EXPECT_EQ(Items(L.get()), (Lines{u"three", u"one", u"zero"}));
  // Takes the string out and puts it back so that it ends up at index 2; the others close up.
  L->Move(0, 2);
  EXPECT_EQ(Items(L.get()), (Lines{u"one", u"zero", u"three"}));
  L->SetStrings(1, u"null");
  EXPECT_EQ(L->Strings(1), u"null");

  struct Case {
    std::function<void()> Call;
    const char* Message;
  };
  // The list has three strings, so 3 is the first bad index for reading. Exchange names the index
  // that is wrong, 9, and not the good one.
  const Case kCases[] = {
      {[&] { L->Strings(3); }, "List index out of bounds (3)"},
      {[&] { L->SetStrings(-1, u"x"); }, "List index out of bounds (-1)"},
      {[&] { L->Delete(5); }, "List index out of bounds (5)"},
      {[&] { L->Insert(4, u"x"); }, "List index out of bounds (4)"},
      {[&] { L->Objects(3); }, "List index out of bounds (3)"},
      {[&] { L->Exchange(0, 9); }, "List index out of bounds (9)"},
  };
  for (const Case& C : kCases) {
    try {
      C.Call();
      ADD_FAILURE() << "no exception for " << C.Message;
    } catch (EStringListError& E) {
      EXPECT_STREQ(E.what(), C.Message);
    }
  }
  // The failed calls must not have changed the list.
  EXPECT_EQ(L->Count(), 3);
}

TEST(StringsList, IndexOfIgnoresCaseUnlessCaseSensitive) {
  ListPtr L = MakeList({u"Alpha", u"beta", u"Name=Value"});
  EXPECT_EQ(L->IndexOf(u"ALPHA"), 0);
  EXPECT_EQ(L->IndexOf(u"gamma"), -1);
  // Compares just the part before the separator and follows the same case setting as IndexOf.
  EXPECT_EQ(L->IndexOfName(u"name"), 2);
  L->SetCaseSensitive(true);
  EXPECT_EQ(L->IndexOf(u"ALPHA"), -1);
  EXPECT_EQ(L->IndexOf(u"Alpha"), 0);
  EXPECT_EQ(L->IndexOfName(u"name"), -1);
}

TEST(StringsList, SortedListsFindAndHandleDuplicates) {
  ListPtr L = MakeList({u"pear", u"Apple", u"fig"});
  L->SetSorted(true);
  EXPECT_EQ(Items(L.get()), (Lines{u"Apple", u"fig", u"pear"}));
  // A sorted list chooses the place itself and returns it: "banana" goes between "Apple" and
  // "fig".
  EXPECT_EQ(L->Add(u"banana"), 1);
  Integer Index = -1;
  EXPECT_TRUE(L->Find(u"FIG", Index));
  EXPECT_EQ(Index, 2);
  // When nothing matches, Index still gets the place where the string would belong: after "fig" at
  // 2, so 3.
  EXPECT_FALSE(L->Find(u"grape", Index));
  EXPECT_EQ(Index, 3);
  EXPECT_EQ(L->IndexOf(u"PEAR"), 3);
  // Placing or replacing a string by index could break the order that Find relies on, so a sorted
  // list refuses both.
  EXPECT_THROW(L->Insert(0, u"x"), EStringListError);
  EXPECT_THROW(L->SetStrings(0, u"x"), EStringListError);

  struct Case {
    TDuplicates Duplicates;
    Integer Count; // after adding "FIG" to the four strings
    bool Raises;
  };
  const Case kCases[] = {{dupIgnore, 4, false}, {dupAccept, 5, false}, {dupError, 4, true}};
  for (const Case& C : kCases) {
    ListPtr D = MakeList();
    // Assign brings the sorted state along, without which the Duplicates setting would have no
    // effect.
    D->Assign(L.get());
    D->SetDuplicates(C.Duplicates);
    if (C.Raises) {
      EXPECT_THROW(D->Add(u"FIG"), EStringListError);
    } else {
      // With dupIgnore nothing is added, but the returned index must still point at a matching
      // string.
      Integer At = D->Add(u"FIG");
      EXPECT_EQ(D->Strings(At).size(), 3u);
    }
    EXPECT_EQ(D->Count(), C.Count) << C.Duplicates;
  }
  // Duplicates only applies to sorted lists.
  ListPtr U = MakeList({u"a"});
  U->SetDuplicates(dupError);
  U->Add(u"a");
  EXPECT_EQ(U->Count(), 2);
}

TEST(StringsList, CustomSortAndCaseSensitiveSort) {
  ListPtr L = MakeList({u"ccc", u"a", u"bb"});
  // The callback gets two indexes, not strings, and returns a negative, zero or positive number;
  // here the difference in length.
  L->CustomSort([](TStringList* List, Integer A, Integer B) {
    return Length(List->Strings(A)) - Length(List->Strings(B));
  });
  EXPECT_EQ(Items(L.get()), (Lines{u"a", u"bb", u"ccc"}));
  ListPtr S = MakeList({u"b", u"B", u"a"});
  // Set ahead of sorting, so that "b" and "B" are ordered as different strings and both can be
  // found. Which of them comes first is left open.
  S->SetCaseSensitive(true);
  S->SetSorted(true);
  EXPECT_GE(S->IndexOf(u"b"), 0);
  EXPECT_GE(S->IndexOf(u"B"), 0);
  EXPECT_NE(S->IndexOf(u"b"), S->IndexOf(u"B"));
}

TEST(StringsList, NamesAndValues) {
  ListPtr L = MakeList({u"Host=server", u"Port=60124", u"plain"});
  EXPECT_EQ(L->Values(u"PORT"), u"60124");
  EXPECT_EQ(L->Values(u"plain"), u"");
  EXPECT_EQ(L->Names(1), u"Port");
  EXPECT_EQ(L->Names(2), u"");
  EXPECT_EQ(L->ValueFromIndex(0), u"server");
  // Replaces the whole line, so the name takes the spelling given here and "Port" becomes "port".
  L->SetValues(u"port", u"1");
  L->SetValues(u"User", u"me");
  // An empty value removes the line; "User" above was appended because no such name existed.
  L->SetValues(u"Host", u"");
  EXPECT_EQ(Items(L.get()), (Lines{u"port=1", u"plain", u"User=me"}));
  // The line splits at its first separator, so the value itself may contain "=".
  L->SetValueFromIndex(2, u"you=too");
  EXPECT_EQ(L->Values(u"user"), u"you=too");
  L->SetNameValueSeparator(u':');
  L->Add(u"Key:Val=x");
  EXPECT_EQ(L->Values(u"key"), u"Val=x");
}

TEST(StringsList, OwnedObjectsAreFreedWhenDeleted) {
  TCounted::Alive = 0;
  {
    // With true the list owns its objects and frees them on Delete, on Clear and when it is
    // destroyed.
    ListPtr L = MakeOwned<TStringList>(true);
    for (const char16_t* S : {u"a", u"b", u"c", u"d"})
      L->AddObject(S, New<TCounted>());
    EXPECT_EQ(TCounted::Alive, 4);
    // Moving takes the entry out and puts it back, which must not count as a deletion and free its
    // object.
    L->Move(0, 3);
    EXPECT_EQ(TCounted::Alive, 4);
    L->Delete(0);
    EXPECT_EQ(TCounted::Alive, 3);
    L->Clear();
    EXPECT_EQ(TCounted::Alive, 0);
    L->AddObject(u"e", New<TCounted>());
  }
  EXPECT_EQ(TCounted::Alive, 0);
  TCounted* Kept = New<TCounted>();
  {
    // A list made without the flag leaves its objects alone, so Kept outlives it and is freed by
    // hand below.
    ListPtr L = MakeList();
    L->AddObject(u"x", Kept);
    EXPECT_EQ(L->Objects(0), Kept);
    EXPECT_EQ(L->IndexOfObject(Kept), 0);
  }
  EXPECT_EQ(TCounted::Alive, 1);
  Kept->Free();
}

TEST(StringsList, ChangeEventsAreHeldDuringUpdates) {
  ListPtr L = MakeList();
  int Changing = 0, Changed = 0;
  L->SetOnChanging([&](TObject* Sender) {
    EXPECT_EQ(Sender, L.get());
    ++Changing;
  });
  L->SetOnChange([&](TObject*) { ++Changed; });
  L->Add(u"a");
  EXPECT_EQ(Changing, 1);
  EXPECT_EQ(Changed, 1);
  // Changing fires once here and Changed once at EndUpdate, however many edits lie between, so
  // both counters go from 1 to 2.
  L->BeginUpdate();
  L->Add(u"b");
  L->SetCommaText(u"x,y,z");
  L->Delete(0);
  EXPECT_EQ(Changed, 1);
  L->EndUpdate();
  EXPECT_EQ(Changing, 2);
  EXPECT_EQ(Changed, 2);
  // Clearing and adding two lines has to be reported as one change.
  L->SetText(u"1\r\n2");
  EXPECT_EQ(Changed, 3);
}

TEST(StringsList, AssignCopiesStringsObjectsAndSettings) {
  ListPtr Src = MakeList({u"b", u"a"});
  Src->SetStrictDelimiter(true);
  Src->SetDelimiter(u';');
  Src->SetSorted(true);
  // The source serves as a handy object pointer to look for in the copy. It does not own its
  // objects, so it will not free itself.
  Src->SetObjects(0, Src.get());
  ListPtr Dst = MakeList({u"old"});
  Dst->Assign(Src.get());
  EXPECT_EQ(Items(Dst.get()), (Lines{u"a", u"b"}));
  EXPECT_EQ(Dst->Objects(0), Src.get());
  EXPECT_TRUE(Dst->Sorted());
  EXPECT_EQ(Dst->DelimitedText(), u"a;b");
  Dst->AddStrings(Src.get());
  EXPECT_EQ(Dst->Count(), 2); // sorted with dupIgnore
  EXPECT_THROW(Dst->Assign(nullptr), EConvertError);
}

TEST(StringsFile, LoadsEveryEncodingAndSavesBack) {
  const std::string Dir = kxtest::MakeTempDir("strings");
  struct Case {
    std::string Bytes;
    TEncoding* Expected;
  };
  // A byte-order mark decides the encoding. Without one, text that is valid UTF-8 counts as UTF-8,
  // and the rest as ANSI: a lone 0xFC is not valid UTF-8.
  const Case kCases[] = {
      {"\xEF\xBB\xBF"
       "A\xC3\xBC\r\nx",
       TEncoding::UTF8()},
      {"A\xC3\xBC\nx", TEncoding::UTF8()},
      {"A\xFC\rx", TEncoding::ANSI()},
      {std::string("\xFF\xFE"
                   "A\0\xFC\0\r\0\n\0x\0",
                   12),
       TEncoding::Unicode()},
      {std::string("\xFE\xFF\0A\0\xFC\0\n\0x", 10), TEncoding::BigEndianUnicode()},
  };
  for (const Case& C : kCases) {
    kxtest::WriteFileBytes(Dir + "/in.txt", C.Bytes);
    ListPtr L = MakeList();
    L->LoadFromFile(UTF8ToString(Dir + "/in.txt"));
    EXPECT_EQ(Items(L.get()), (Lines{u"A\u00FC", u"x"}));
    EXPECT_EQ(L->Encoding(), C.Expected);
    // Saving without an encoding uses the one read, with its byte-order mark.
    L->SaveToFile(UTF8ToString(Dir + "/out.txt"));
    // The UTF-8 file read without a mark is saved with one, and its line breaks become CR LF
    // whatever they were.
    TBytes Expected = C.Expected->GetPreamble();
    TBytes Text = C.Expected->GetBytes(u"A\u00FC\r\nx\r\n");
    Expected.insert(Expected.end(), Text.begin(), Text.end());
    EXPECT_EQ(kxtest::ReadFileBytes(Dir + "/out.txt"), std::string(Expected.begin(), Expected.end()));
  }
  ListPtr Fresh = MakeList({u"\u00FC"});
  // A list that has not been loaded from a file has no encoding to reuse and is saved as ANSI, one
  // byte for the letter.
  Fresh->SaveToFile(UTF8ToString(Dir + "/ansi.txt"));
  EXPECT_EQ(kxtest::ReadFileBytes(Dir + "/ansi.txt"), "\xFC\r\n");
  Fresh->SetWriteBOM(false);
  Fresh->SaveToFile(UTF8ToString(Dir + "/utf8.txt"), TEncoding::UTF8());
  EXPECT_EQ(kxtest::ReadFileBytes(Dir + "/utf8.txt"), "\xC3\xBC\r\n");
  EXPECT_THROW(Fresh->LoadFromFile(UTF8ToString(Dir + "/missing.txt")), EFOpenError);
}

TEST(StringsFile, LoadsFromTheStreamPosition) {
  TOwned<TStringStream> S = MakeOwned<TStringStream>(u"skip|a\nb", TEncoding::UTF8());
  // Skips the five bytes of "skip|"; loading must start there and not rewind the stream.
  S->SetPosition(5);
  ListPtr L = MakeList();
  L->LoadFromStream(S.get(), TEncoding::UTF8());
  EXPECT_EQ(Items(L.get()), (Lines{u"a", u"b"}));
}

} // namespace
