#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "platform/runtime/IniFiles.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/Streams.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/SysUtils.h"
#include "tests/support/TestSupport.h"

namespace {

using Lines = std::vector<String>;

Lines Items(TStrings* L) {
  Lines Result;
  for (Integer I = 0; I < L->Count(); ++I)
    Result.push_back(L->Strings(I));
  return Result;
}

const char kSample[] = "; settings\r\n"
                       "top=above any section\r\n"
                       "[General]\r\n"
                       "  Name  =  Alice  \r\n"
                       "name=Bob\r\n"
                       "just a line\r\n"
                       "\r\n"
                       "Count=42\r\n"
                       "Hex=0x1F\r\n"
                       "Flag=-1\r\n"
                       "Off=0\r\n"
                       "Empty=\r\n"
                       "[ other ]\n"
                       "k=v\n"
                       "[GENERAL]\n"
                       "; Hidden=comment\n"
                       "Extra = yes\n";

class IniFilesSample : public ::testing::Test {
 protected:
  void SetUp() override {
    Dir = kxtest::MakeTempDir("ini");
    Path = Dir + "/sample.ini";
    kxtest::WriteFileBytes(Path, kSample);
    Name = UTF8ToString(Path);
  }
  // Runs Check on both kinds of ini file over the sample.
  template <class F> void ForBoth(F Check) {
    Check(MakeOwned<TMemIniFile>(Name).get());
    Check(MakeOwned<TIniFile>(Name).get());
  }
  std::string Dir, Path;
  String Name;
};

TEST_F(IniFilesSample, ReadsValuesWithoutRegardToCase) {
  struct Case {
    const char16_t *Section, *Ident, *Expected;
  };
  const Case kCases[] = {
      {u"general", u"NAME", u"Alice"}, // trimmed; the first of two equal keys
      {u"General", u"just a line", u"-"},
      {u"General", u"Empty", u""},
      {u"general", u"Extra", u"yes"}, // from the second [GENERAL]
      {u"General", u"Hidden", u"-"},  // commented out
      {u"OTHER", u"k", u"v"},
      {u"General", u"top", u"-"},
      {u"Missing", u"k", u"-"},
  };
  ForBoth([&](TCustomIniFile* Ini) {
    for (const Case& C : kCases)
      EXPECT_EQ(Ini->ReadString(C.Section, C.Ident, u"-"), C.Expected) << StringToUTF8(C.Ident);
    EXPECT_EQ(Ini->ReadInteger(u"General", u"Count", 0), 42);
    EXPECT_EQ(Ini->ReadInteger(u"General", u"Hex", 0), 31);
    EXPECT_EQ(Ini->ReadInteger(u"General", u"Name", 7), 7);
    EXPECT_TRUE(Ini->ReadBool(u"General", u"Flag", false));
    EXPECT_FALSE(Ini->ReadBool(u"General", u"Off", true));
    EXPECT_TRUE(Ini->ReadBool(u"General", u"Missing", true));
    // An empty value is there; a missing one leaves the target as it was.
    auto* Content = dynamic_cast<TContentIniFile*>(Ini);
    String Value = u"-";
    EXPECT_TRUE(Content->TryReadString(u"GENERAL", u"empty", Value));
    EXPECT_EQ(Value, u"");
    Value = u"-";
    EXPECT_FALSE(Content->TryReadString(u"General", u"Hidden", Value));
    EXPECT_FALSE(Content->TryReadString(u"Missing", u"k", Value));
    EXPECT_EQ(Value, u"-");
  });
}

TEST_F(IniFilesSample, ListsSectionsKeysAndValues) {
  ForBoth([&](TCustomIniFile* Ini) {
    auto L = MakeOwned<TStringList>();
    Ini->ReadSections(L.get());
    EXPECT_EQ(Items(L.get()), (Lines{u"General", u"other"}));
    Ini->ReadSection(u"GENERAL", L.get());
    EXPECT_EQ(Items(L.get()), (Lines{u"Name", u"Count", u"Hex", u"Flag", u"Off", u"Empty", u"Extra"}));
    Ini->ReadSectionValues(u"general", L.get());
    EXPECT_EQ(L->Strings(0), u"Name=Alice");
    EXPECT_EQ(L->Values(u"Extra"), u"yes");
    EXPECT_TRUE(Ini->SectionExists(u"OTHER"));
    EXPECT_FALSE(Ini->SectionExists(u"missing"));
    EXPECT_TRUE(Ini->ValueExists(u"general", u"FLAG"));
    EXPECT_TRUE(Ini->ValueExists(u"general", u"Empty"));
    EXPECT_FALSE(Ini->ValueExists(u"general", u"just a line"));
  });
}

TEST_F(IniFilesSample, RewriteKeepsCommentsAndOtherLines) {
  auto Ini = MakeOwned<TMemIniFile>(Name);
  Ini->WriteString(u"GENERAL", u"NAME", u"Carol");
  Ini->WriteInteger(u"other", u"n", -5);
  Ini->WriteBool(u"New", u"On", true);
  Ini->DeleteKey(u"general", u"Count");
  Ini->EraseSection(u"missing");
  EXPECT_EQ(kxtest::ReadFileBytes(Path), kSample); // nothing written yet
  Ini->UpdateFile();
  EXPECT_EQ(kxtest::ReadFileBytes(Path), "; settings\r\n"
                                         "top=above any section\r\n"
                                         "[General]\r\n"
                                         "NAME=Carol\r\n"
                                         "name=Bob\r\n"
                                         "just a line\r\n"
                                         "Hex=0x1F\r\n"
                                         "Flag=-1\r\n"
                                         "Off=0\r\n"
                                         "Empty=\r\n"
                                         "; Hidden=comment\r\n"
                                         "Extra=yes\r\n"
                                         "\r\n"
                                         "[other]\r\n"
                                         "k=v\r\n"
                                         "n=-5\r\n"
                                         "\r\n"
                                         "[New]\r\n"
                                         "On=1\r\n"
                                         "\r\n");
}

TEST_F(IniFilesSample, DeleteKeyRemovesEveryDuplicate) {
  auto Ini = MakeOwned<TIniFile>(Name);
  Ini->DeleteKey(u"General", u"name");
  EXPECT_FALSE(Ini->ValueExists(u"General", u"Name"));
  Ini->EraseSection(u"GENERAL");
  EXPECT_FALSE(Ini->SectionExists(u"General"));
  auto Again = MakeOwned<TMemIniFile>(Name);
  auto L = MakeOwned<TStringList>();
  Again->ReadSections(L.get());
  EXPECT_EQ(Items(L.get()), (Lines{u"other"}));
}

TEST(IniFilesFile, MissingFileReadsEmptyAndTheFirstWriteCreatesIt) {
  const std::string Path = kxtest::MakeTempDir("ini-missing") + "/new.ini";
  const String Name = UTF8ToString(Path);
  auto Mem = MakeOwned<TMemIniFile>(Name);
  EXPECT_EQ(Mem->ReadString(u"S", u"k", u"default"), u"default");
  Mem->WriteString(u"S", u"k", u"v");
  EXPECT_FALSE(std::ifstream(Path).good());

  auto Ini = MakeOwned<TIniFile>(Name);
  Ini->WriteString(u"S", u"k", u"\u00FC");
  EXPECT_EQ(kxtest::ReadFileBytes(Path), "[S]\r\nk=\xC3\xBC\r\n\r\n");
  // A second object sees the first one's writes, and the first sees the second's.
  auto Other = MakeOwned<TIniFile>(Name);
  EXPECT_EQ(Other->ReadString(u"s", u"K", u""), u"\u00FC");
  Other->WriteString(u"S", u"k", u"2");
  EXPECT_EQ(Ini->ReadInteger(u"S", u"k", 0), 2);

  auto Bad = MakeOwned<TIniFile>(UTF8ToString(kxtest::TestRoot() + "/no/such/dir/x.ini"));
  EXPECT_THROW(Bad->WriteString(u"S", u"k", u"v"), EIniFileException);
}

TEST(IniFilesFile, UpdateReplacesTheFileWhole) {
  const std::string Dir = kxtest::MakeTempDir("ini-replace");
  const std::string Path = Dir + "/r.ini";
  kxtest::WriteFileBytes(Path, "[S]\nk=old\n");
  std::ifstream Before(Path, std::ios::binary); // opened on the file as it was
  auto Ini = MakeOwned<TMemIniFile>(UTF8ToString(Path));
  Ini->WriteString(u"S", u"k", u"new");
  Ini->UpdateFile();
  EXPECT_EQ(kxtest::ReadFileBytes(Path), "[S]\r\nk=new\r\n\r\n");
  // Written beside it and renamed: a reader of the old file still reads it whole, and nothing is left over.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(Before), {}), "[S]\nk=old\n");
  auto Files = MakeOwned<TStringList>();
  for (const auto& E : std::filesystem::directory_iterator(Dir))
    Files->Add(UTF8ToString(E.path().filename().string()));
  EXPECT_EQ(Items(Files.get()), (Lines{u"r.ini"}));
  // A file that cannot be made fails the update, leaving nothing behind.
  auto Bad = MakeOwned<TMemIniFile>(UTF8ToString(Dir + "/no/such/dir/x.ini"));
  Bad->WriteString(u"S", u"k", u"v");
  EXPECT_THROW(Bad->UpdateFile(), EFCreateError);
}

TEST(IniFilesFile, KeepsTheEncodingItRead) {
  const std::string Dir = kxtest::MakeTempDir("ini-enc");
  struct Case {
    std::string Bytes;     // [S] v=<u-umlaut>
    std::string Rewritten; // after writing w=1
  };
  const Case kCases[] = {
      {"\xEF\xBB\xBF[S]\nv=\xC3\xBC\n", "\xEF\xBB\xBF[S]\r\nv=\xC3\xBC\r\nw=1\r\n\r\n"},
      {"[S]\nv=\xC3\xBC\n", "[S]\r\nv=\xC3\xBC\r\nw=1\r\n\r\n"},
      {"[S]\nv=\xFC\n", "[S]\r\nv=\xFC\r\nw=1\r\n\r\n"},
  };
  for (const Case& C : kCases) {
    kxtest::WriteFileBytes(Dir + "/e.ini", C.Bytes);
    auto Ini = MakeOwned<TIniFile>(UTF8ToString(Dir + "/e.ini"));
    EXPECT_EQ(Ini->ReadString(u"S", u"v", u""), u"\u00FC");
    Ini->WriteInteger(u"S", u"w", 1);
    EXPECT_EQ(kxtest::ReadFileBytes(Dir + "/e.ini"), C.Rewritten);
  }
}

TEST(IniFilesMemory, StringsInAndOut) {
  auto Ini = MakeOwned<TMemIniFile>(String());
  auto L = MakeOwned<TStringList>();
  L->SetText(u"[Layout]\r\nCount = 2\r\n");
  Ini->SetStrings(L.get());
  EXPECT_EQ(Ini->ReadInteger(u"layout", u"count", 0), 2);
  Ini->WriteString(u"Layout", u"Name", u"x");
  Ini->GetStrings(L.get());
  EXPECT_EQ(L->Text(), u"[Layout]\r\nCount=2\r\nName=x\r\n\r\n");
  Ini->Clear();
  EXPECT_FALSE(Ini->SectionExists(u"Layout"));
}

TEST(IniFilesMemory, LookupsFollowEveryChange) {
  auto Ini = MakeOwned<TMemIniFile>(String());
  auto L = MakeOwned<TStringList>();
  L->SetText(u"[A]\r\nx=1\r\ny=2\r\nX=3\r\n[\u00C4]\r\n\u00E4=4\r\n[B]\r\nz=5\r\n");
  Ini->SetStrings(L.get());
  // Names differing in case beyond ASCII are the same name; names differing only there are not.
  EXPECT_EQ(Ini->ReadString(u"\u00E4", u"\u00C4", u"-"), u"4");
  Ini->WriteString(u"\u00E4", u"\u00D6", u"o");
  EXPECT_EQ(Ini->ReadString(u"\u00C4", u"\u00F6", u"-"), u"o");
  EXPECT_EQ(Ini->ReadString(u"\u00C4", u"\u00E4", u"-"), u"4");
  Ini->DeleteKey(u"a", u"X"); // both lines of x
  EXPECT_EQ(Ini->ReadString(u"A", u"y", u"-"), u"2");
  EXPECT_FALSE(Ini->ValueExists(u"A", u"x"));
  Ini->WriteString(u"A", u"x", u"6");   // now after y
  Ini->WriteString(u"A", u" y ", u"7"); // a line of its own, read as y but after the first y
  Ini->EraseSection(u"\u00E4");
  EXPECT_EQ(Ini->ReadString(u"b", u"Z", u"-"), u"5");
  Ini->WriteString(u"\u00C4", u"w", u"8");
  Ini->ReadSectionValues(u"A", L.get());
  EXPECT_EQ(Items(L.get()), (Lines{u"y=2", u"x=6"}));
  EXPECT_FALSE(Ini->SectionExists(u"C"));
  Ini->WriteString(u"C", u";c", u"9"); // a comment: the section holds no key
  EXPECT_FALSE(Ini->SectionExists(u"C"));
  Ini->GetStrings(L.get());
  EXPECT_EQ(L->Text(), u"[A]\r\ny=2\r\nx=6\r\n y =7\r\n\r\n[B]\r\nz=5\r\n\r\n[\u00C4]\r\nw=8\r\n\r\n"
                       u"[C]\r\n;c=9\r\n\r\n");
}

// What a store holds, as far as reading shows it: its lines as it would write them, then for each section
// its name and the name=value of each key it reads.
Lines Contents(TMemIniFile* Ini) {
  auto L = MakeOwned<TStringList>();
  Ini->GetStrings(L.get());
  Lines Result = Items(L.get());
  auto Sections = MakeOwned<TStringList>();
  Ini->ReadSections(Sections.get());
  for (const String& S : Items(Sections.get())) {
    Result.push_back(u"<" + S + u">");
    Ini->ReadSectionValues(S, L.get());
    for (const String& V : Items(L.get()))
      Result.push_back(V);
  }
  return Result;
}

// Text read straight into a store, and a file's bytes read by it, give what the lines of that text gave
// through a string list. One store reads every text in turn, each after keys were written to and sections
// erased from what it read before: it reads each text as a new store does.
TEST(IniFilesMemory, TextReadsAsItsLines) {
  const std::string Dir = kxtest::MakeTempDir("ini-text");
  const std::string kTexts[] = {
      "",
      "\r\n\n\r",
      "[A]\r\nx=1\ny=2\r\rz=3\n\r[B]\r\r\nw=4", // line breaks mixed, no last one
      "\xEF\xBB\xBF[A]\r\nx=1\r\n",             // a byte-order mark
      "\xEF\xBB\xBF\r\n[A]\r\nx=1\r\n",         // a mark on a line of its own
      "\r\n  \r\n; c=1\r\nabove=0\r\n[A]\r\n;k=v\r\n\r\n  k = v  \r\nno equals\r\n=\r\n = x\r\n k=\r\n",
      "[A]\nx=1\n[B]\nx=2\n[a]\nX=3\nx=4\n[ A ]\ny=5\n[b]",              // sections and keys twice
      "[]\n[ ]\n[A\n A]\n[[B]]\nk=v\n[C] x\n[ C ]\nk==v=\n",             // lines nearly sections
      "\t[A]\t\r\n\tx\t=\t1\t\r\n\x01y\x01=\x02\x7F\r\n z = a = b \r\n", // control characters round them
      "[\xC3\x28]\n\xFFkey=\xE2\x82 v\n[\xF0\x9F\x98\x80]\nk=\xED\xA0\x80\n\xC0\xAF=\xF4\x90\x80\x80",
      std::string("[A]\nx=1\0\ny=2", 13), // a #0 ends the text
      "[A]\n" + std::string(300, 'k') + "=" + std::string(300, ' ') + "v\n",
      // breaks and '=' at each place of a four-character step
      "[A]\n=\nk=\r\nkk=v\rkkk=vv\nkkkk=vvv\r\nkkkkk=vvvv\n\nkkkkkk=v\rkkkkkkk=\n[B]\r\nk=12345678\n=9",
      // characters that hold a break, a '=' or a #0 in one of their two bytes (U+010A, U+0D00, U+3D3D,
      // U+0100, U+0A0D, U+3D00)
      "[A\xC4\x8A]\nk\xC4\x8Ax\xE0\xB4\x80=\xE3\xB4\xBD\xC4\x80\n\xE3\xB4\x80\xE3\xB4\xBD=1\xE0\xA8\x8D\r\n"
      "\xC4\x80\xC4\x80\xC4\x80\xC4\x80\xC4\x8A=\xE0\xB4\x80\n",
  };
  auto Reused = MakeOwned<TMemIniFile>(String());
  for (const std::string& Text : kTexts) {
    SCOPED_TRACE(Text);
    auto Old = MakeOwned<TMemIniFile>(String());
    auto L = MakeOwned<TStringList>();
    L->SetText(UTF8ToString(Text));
    Old->SetStrings(L.get());
    auto New = MakeOwned<TMemIniFile>(String());
    New->SetText(UTF8ToString(Text));
    EXPECT_EQ(Contents(New.get()), Contents(Old.get()));
    Reused->SetText(UTF8ToString(Text));
    EXPECT_EQ(Contents(Reused.get()), Contents(Old.get()));
    Reused->WriteString(u"A", u"k", u"written");
    Reused->WriteString(u"A", u"new", u"1");
    Reused->WriteString(u"Z", u"k", u"2");
    Reused->DeleteKey(u"A", u"x");
    Reused->EraseSection(u"B");
    // A file: decoded as its bytes ask, then read the same way.
    kxtest::WriteFileBytes(Dir + "/t.ini", Text);
    const TBytes Bytes(Text.begin(), Text.end());
    TEncoding* Found = nullptr;
    const Integer Preamble = TEncoding::GetBufferEncoding(Bytes, Found);
    L->SetText(Found->Decode(Bytes.data() + Preamble, Bytes.size() - static_cast<std::size_t>(Preamble)));
    Old->SetStrings(L.get());
    auto File = MakeOwned<TMemIniFile>(UTF8ToString(Dir + "/t.ini"));
    EXPECT_EQ(Contents(File.get()), Contents(Old.get()));
  }
}

// Key lines read from text are found by their names however blanks stood round the name, the '=' and the
// value, and still after keys are written and deleted. (Expected values worked out by hand.)
TEST(IniFilesMemory, KeysReadFromTextAreFoundByTheirNames) {
  const char kText[] = "[A]\n"
                       " \tx=1\n"                // blanks before the name
                       "y =2\n"                  // after the name
                       "z= 3\n"                  // before the value
                       "  longer name  =  4  \n" // everywhere, and a name of more than eight characters
                       "w=5=6\n"                 // a '=' in the value
                       "=7\n"                    // no name
                       ";c=8\n"                  // a comment
                       "v\n"                     // no '='
                       "  u  \n"
                       "x=9\n"; // x again: the first one counts
  struct Case {
    const char16_t *Ident, *Expected;
  };
  const Case kCases[] = {
      {u"x", u"1"}, {u"y", u"2"},  {u"z", u"3"}, {u"LONGER NAME", u"4"}, {u"w", u"5=6"},
      {u"", u"7"},  {u";c", u"-"}, {u"c", u"-"}, {u"v", u"-"},           {u"u", u"-"},
  };
  auto Ini = MakeOwned<TMemIniFile>(String());
  Ini->SetText(UTF8ToString(kText));
  for (const Case& C : kCases)
    EXPECT_EQ(Ini->ReadString(u"a", C.Ident, u"-"), C.Expected) << StringToUTF8(C.Ident);
  Ini->WriteString(u"A", u"t", u"10");
  Ini->WriteString(u"A", u"y", u"11");
  Ini->DeleteKey(u"A", u"z");
  EXPECT_EQ(Ini->ReadString(u"A", u"x", u"-"), u"1");
  EXPECT_EQ(Ini->ReadString(u"A", u"Y", u"-"), u"11");
  EXPECT_EQ(Ini->ReadString(u"A", u"z", u"-"), u"-");
  EXPECT_EQ(Ini->ReadString(u"A", u"t", u"-"), u"10");
  EXPECT_EQ(Ini->ReadString(u"A", u"longer name", u"-"), u"4");
  auto L = MakeOwned<TStringList>();
  Ini->ReadSection(u"A", L.get());
  EXPECT_EQ(Items(L.get()), (Lines{u"x", u"y", u"longer name", u"w", u"", u"t"}));
}

// Names of every length up to three steps of four characters, in ASCII and with letters beyond it, are
// found as sections and as keys whatever the case of each character; names that differ in a character
// only bit 5 tells apart, but which are no letters, are other names.
TEST(IniFilesMemory, NamesOfEveryLengthAreFoundInAnyCase) {
  const String kAlphabets[] = {u"kEyNaMeXyZwQ", u"k\u00C4yN\u00E4meX\u00D6z\u00F6Q"};
  const auto Flipped = [](String Name, std::size_t At) {
    Char& C = Name[At];
    C = C == AnsiLowerCase(String(1, C))[0] ? AnsiUpperCase(String(1, C))[0] : AnsiLowerCase(String(1, C))[0];
    return Name;
  };
  auto Ini = MakeOwned<TMemIniFile>(String());
  for (const String& A : kAlphabets)
    for (std::size_t N = 1; N <= A.size(); ++N) {
      Ini->WriteString(A.substr(0, N), u"v", IntToStr(static_cast<Integer>(N)));
      Ini->WriteString(u"Keys", A.substr(0, N), IntToStr(static_cast<Integer>(N)));
    }
  Ini->WriteString(u"Keys", u"a[", u"bracket");
  Ini->WriteString(u"@", u"v", u"at");
  for (const String& A : kAlphabets)
    for (std::size_t N = 1; N <= A.size(); ++N)
      for (std::size_t At = 0; At < N; ++At) {
        const String Name = Flipped(A.substr(0, N), At);
        EXPECT_EQ(Ini->ReadString(Name, u"V", u"-"), IntToStr(static_cast<Integer>(N))) << StringToUTF8(Name);
        EXPECT_EQ(Ini->ReadString(u"keys", Name, u"-"), IntToStr(static_cast<Integer>(N)))
            << StringToUTF8(Name);
      }
  EXPECT_EQ(Ini->ReadString(u"Keys", u"A[", u"-"), u"bracket");
  EXPECT_EQ(Ini->ReadString(u"Keys", u"a{", u"-"), u"-");
  EXPECT_EQ(Ini->ReadString(u"`", u"v", u"-"), u"-");
  EXPECT_EQ(Ini->ReadString(u"@", u"v", u"-"), u"at");
}

TEST(IniFilesMemory, BinaryValuesAsHexPairs) {
  auto Ini = MakeOwned<TMemIniFile>(String());
  const Byte Bytes[] = {0x00, 0x0F, 0xA5, 0xFF};
  auto Out = MakeOwned<TMemoryStream>();
  Out->WriteBuffer(Bytes, 4);
  Out->SetPosition(1);
  Ini->WriteBinaryStream(u"S", u"Data", Out.get());
  EXPECT_EQ(Ini->ReadString(u"S", u"Data", u""), u"0FA5FF");
  auto In = MakeOwned<TMemoryStream>();
  EXPECT_EQ(Ini->ReadBinaryStream(u"S", u"Data", In.get()), 3);
  EXPECT_EQ(In->Size(), 3);
  EXPECT_EQ(static_cast<const Byte*>(In->Memory())[1], 0xA5);
  EXPECT_EQ(Ini->ReadBinaryStream(u"S", u"Missing", In.get()), 0);
  Ini->WriteString(u"S", u"lower", u"0fa5");
  EXPECT_EQ(Ini->ReadBinaryStream(u"S", u"lower", In.get()), 2);
  // Odd lengths and other characters are no binary value.
  for (const char16_t* Bad : {u"0", u"0G", u"1 2", u"ABC"}) {
    Ini->WriteString(u"S", u"Bad", Bad);
    EXPECT_THROW(Ini->ReadBinaryStream(u"S", u"Bad", In.get()), EConvertError);
  }
}

} // namespace
