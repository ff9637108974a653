/*
 * Drives TRegistry and the ini-style TRegistryIniFile against the stores behind HKEY_CURRENT_USER
 * and HKEY_LOCAL_MACHINE, checking what is read back, which calls answer false and which raise. A
 * TRegistry test picks a root, opens a key and then works on the values in that key; the ini tests
 * name a section on each call instead, and the section is a subkey of the path given to the
 * constructor. Both classes see the same stored data, so some tests write through one and inspect
 * with the other. Objects made with New are released through Free when the RegPtr or Freed holding
 * them goes out of scope.
 */
#include "platform/registry/Registry.h"
#include "platform/runtime/Streams.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

#include "tests/platform/registry/RegTestUtil.h"

using namespace regtest;

namespace {

// Deleter that makes unique_ptr release a TRegistry through its Free method instead of delete.
// unique_ptr calls it only for a non-null pointer, so R needs no check.
struct RegFree {
  void operator()(TRegistry* R) const { R->Free(); }
};
using RegPtr = std::unique_ptr<TRegistry, RegFree>;

// Returns an object with its root set but no key open; the caller must still open a key before
// using values.
RegPtr MakeReg(HKEY Root = HKEY_CURRENT_USER) {
  RegPtr r(New<TRegistry>());
  r->SetRootKey(Root);
  return r;
}

class RegistryTest : public FreshStores {};

TEST_F(RegistryTest, ServiceSettingsAreCreatedWithDefaultsThenRead) {
  const String key = u"Software\\Varnholt\\Kavrin Controller";
  {
    // The inner scope frees the writing object before the stores are closed below, so the later
    // reads cannot be served by anything it held.
    RegPtr reg = MakeReg(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(reg->OpenKey(key, true));
    // Each name is probed before it is written: on a fresh store it must be absent, as for a
    // caller that fills in a default only where nothing is stored.
    EXPECT_FALSE(reg->ValueExists(u"UpdatePort"));
    reg->WriteInteger(u"UpdatePort", 60132);
    EXPECT_FALSE(reg->ValueExists(u"DoKillOnNoResponse"));
    reg->WriteBool(u"DoKillOnNoResponse", false);
    reg->CloseKey();
    // CloseKey must reset the handle and the path together.
    EXPECT_EQ(nullptr, reg->CurrentKey());
    EXPECT_EQ(u"", reg->CurrentPath());
  }
  // Closing the stores between writing and reading makes the values come back from what was saved,
  // not from a store that is still open.
  KxRegCloseStores();
  RegPtr reg = MakeReg(HKEY_LOCAL_MACHINE);
  ASSERT_TRUE(reg->OpenKeyReadOnly(key));
  EXPECT_EQ(static_cast<LongWord>(KEY_READ), reg->Access());
  EXPECT_EQ(60132, reg->ReadInteger(u"UpdatePort"));
  EXPECT_FALSE(reg->ReadBool(u"DoKillOnNoResponse"));
  // A bool is stored as an integer, so it has type rdInteger and takes 4 bytes. Asking about a
  // missing name does not raise: the size is -1 and the type rdUnknown.
  EXPECT_EQ(rdInteger, reg->GetDataType(u"DoKillOnNoResponse"));
  EXPECT_EQ(4, reg->GetDataSize(u"DoKillOnNoResponse"));
  EXPECT_EQ(-1, reg->GetDataSize(u"Nothing"));
  EXPECT_EQ(rdUnknown, reg->GetDataType(u"Nothing"));
  // The key does not exist under the other root.
  reg->SetRootKey(HKEY_CURRENT_USER);
  // Changing the root also closes the key that was open under the old one.
  EXPECT_EQ(nullptr, reg->CurrentKey());
  EXPECT_FALSE(reg->OpenKey(key, false));
}

TEST_F(RegistryTest, RelativeAndAbsolutePathsAndCurrentPath) {
  RegPtr reg = MakeReg();
  ASSERT_TRUE(reg->OpenKey(u"Software", true));
  EXPECT_EQ(u"Software", reg->CurrentPath());
  // Without a leading backslash the path continues from the open key; with one, as in the next
  // call, it starts at the root whatever is open. CurrentPath leaves that backslash out.
  ASSERT_TRUE(reg->OpenKey(u"Varnholt\\Kavrin Controller", true));
  EXPECT_EQ(u"Software\\Varnholt\\Kavrin Controller", reg->CurrentPath());
  ASSERT_TRUE(
      reg->OpenKey(u"\\SYSTEM\\CurrentControlSet\\Services\\Eventlog\\Application\\Kavrin Wallboard", true));
  EXPECT_EQ(u"SYSTEM\\CurrentControlSet\\Services\\Eventlog\\Application\\Kavrin Wallboard",
            reg->CurrentPath());
  // Key names match without regard to case, so varnholt finds the key made as Varnholt.
  EXPECT_TRUE(reg->KeyExists(u"\\Software\\varnholt"));
  EXPECT_FALSE(reg->KeyExists(u"Software")); // relative to the open key
  // A failed open must leave the earlier key open, which the unchanged CurrentPath shows.
  EXPECT_FALSE(reg->OpenKey(u"\\Software\\Missing", false));
  EXPECT_EQ(u"SYSTEM\\CurrentControlSet\\Services\\Eventlog\\Application\\Kavrin Wallboard",
            reg->CurrentPath());
  EXPECT_TRUE(reg->CreateKey(u"\\Software\\Made"));
  EXPECT_TRUE(reg->KeyExists(u"\\Software\\Made"));
}

TEST_F(RegistryTest, ValuesOfEveryKindRoundTrip) {
  RegPtr reg = MakeReg();
  ASSERT_TRUE(reg->OpenKey(u"Software\\Varnholt\\Kavrin Controller\\Wallboard", true));
  reg->WriteString(u"KRXServer", u"queue-host \u00fc");
  reg->WriteExpandString(u"Path", u"%TEMP%\\x");
  reg->WriteInteger(u"WallPort", -5);
  reg->WriteBool(u"Autostart", true);
  const BYTE bytes[] = {0, 1, 2, 0xFF};
  reg->WriteBinaryData(u"Blob", bytes, sizeof bytes);
  reg->WriteString(u"Empty", u"");

  EXPECT_EQ(u"queue-host \u00fc", reg->ReadString(u"krxserver"));
  // The text comes back with %TEMP% unexpanded; just the type tells it from a plain string.
  EXPECT_EQ(u"%TEMP%\\x", reg->ReadString(u"Path"));
  EXPECT_EQ(rdExpandString, reg->GetDataType(u"Path"));
  EXPECT_EQ(-5, reg->ReadInteger(u"WallPort"));
  EXPECT_TRUE(reg->ReadBool(u"Autostart"));
  BYTE out[8] = {};
  // The result is the number of bytes stored, 4, not the 8 the buffer can take. A missing value
  // gives 0 rather than raising.
  EXPECT_EQ(4, reg->ReadBinaryData(u"Blob", out, sizeof out));
  EXPECT_EQ(0, std::memcmp(bytes, out, 4));
  EXPECT_EQ(0, reg->ReadBinaryData(u"Missing", out, sizeof out));
  // An empty string and a missing one read alike, so a caller who must tell them apart needs
  // ValueExists.
  EXPECT_EQ(u"", reg->ReadString(u"Empty"));
  EXPECT_EQ(u"", reg->ReadString(u"Missing"));

  std::vector<String> names;
  reg->GetValueNames(names);
  EXPECT_EQ((std::vector<String>{u"KRXServer", u"Path", u"WallPort", u"Autostart", u"Blob", u"Empty"}),
            names);
  // Deleting ignores case too: path removes Path, and the second call finds nothing left.
  EXPECT_TRUE(reg->DeleteValue(u"path"));
  EXPECT_FALSE(reg->DeleteValue(u"Path"));
  EXPECT_FALSE(reg->ValueExists(u"Path"));
}

TEST_F(RegistryTest, WrongTypesAndFailuresRaiseWithTheValueName) {
  // The raw calls are used here so that types such as REG_QWORD and REG_MULTI_SZ can be planted
  // for TRegistry to trip over.
  HKEY k = CreateKey(HKEY_CURRENT_USER, u"Software\\Types");
  // The two strings differ in length on purpose. With its terminator "a" takes 4 bytes, as many as
  // an integer, so reading it as one fails on the type; "abcdef" takes 14 bytes and fails earlier,
  // when the data is fetched.
  ASSERT_EQ(ERROR_SUCCESS, SetSz(k, u"ShortSz", u"a"));
  ASSERT_EQ(ERROR_SUCCESS, SetSz(k, u"LongSz", u"abcdef"));
  ASSERT_EQ(ERROR_SUCCESS, SetDword(k, u"Dw", 7));
  const UInt64 q = 1;
  ASSERT_EQ(ERROR_SUCCESS, RegSetValueEx(k, u"Qw", 0, REG_QWORD, reinterpret_cast<const BYTE*>(&q), 8));
  ASSERT_EQ(ERROR_SUCCESS, SetSz(k, u"Multi", u"a", REG_MULTI_SZ));
  RegCloseKey(k);

  RegPtr reg = MakeReg();
  ASSERT_TRUE(reg->OpenKeyReadOnly(u"Software\\Types"));
  BYTE buf[2];
  // One call that must raise, with a label for the trace and the exact message expected. The
  // lambdas capture reg and buf by reference, so both must outlive the table.
  struct Case {
    const char* What;
    std::function<void()> Call;
    String Message;
  };
  const Case cases[] = {
      {"missing integer", [&] { reg->ReadInteger(u"Nope"); }, u"Failed to get data for 'Nope'"},
      {"integer from a short string", [&] { reg->ReadInteger(u"ShortSz"); },
       u"Invalid data type for 'ShortSz'"},
      {"integer from a long string", [&] { reg->ReadInteger(u"LongSz"); },
       u"Failed to get data for 'LongSz'"},
      {"integer from a qword", [&] { reg->ReadInteger(u"Qw"); }, u"Failed to get data for 'Qw'"},
      {"bool from a string", [&] { reg->ReadBool(u"ShortSz"); }, u"Invalid data type for 'ShortSz'"},
      {"string from a dword", [&] { reg->ReadString(u"Dw"); }, u"Invalid data type for 'Dw'"},
      {"string from a multi-string", [&] { reg->ReadString(u"Multi"); }, u"Invalid data type for 'Multi'"},
      {"binary from a string", [&] { reg->ReadBinaryData(u"LongSz", buf, 2); },
       u"Invalid data type for 'LongSz'"},
      {"binary into a small buffer", [&] { reg->ReadBinaryData(u"Qw", buf, 2); },
       u"Invalid data type for 'Qw'"},
      {"write through a read-only key", [&] { reg->WriteString(u"New", u"x"); },
       u"Failed to set data for 'New'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    try {
      c.Call();
      // Reached only when the call returned normally, which is itself the failure.
      ADD_FAILURE() << "no exception";
    } catch (const ERegistryException& e) {
      EXPECT_EQ(c.Message, e.Message());
    }
  }
  // Without an open key nothing can be read or written.
  reg->CloseKey();
  EXPECT_THROW(reg->WriteInteger(u"x", 1), ERegistryException);
  // Dw is in the store, yet without an open key the answer is false; writing raises instead.
  EXPECT_FALSE(reg->ValueExists(u"Dw"));
}

TEST_F(RegistryTest, DeleteKeyRemovesTheWholeTree) {
  RegPtr reg = MakeReg();
  // The paths are absolute because each pass leaves a key open, and a relative path would nest
  // below it. Missing parents are made on the way, so A2 comes into being with Deep.
  for (const char16_t* path :
       {u"\\Software\\Tree\\A\\A1", u"\\Software\\Tree\\A\\A2\\Deep", u"\\Software\\Tree\\B"}) {
    ASSERT_TRUE(reg->OpenKey(path, true));
    reg->WriteInteger(u"v", 1);
  }
  ASSERT_TRUE(reg->OpenKey(u"\\Software\\Tree", false));
  EXPECT_TRUE(reg->HasSubKeys());
  std::vector<String> keys;
  reg->GetKeyNames(keys);
  EXPECT_EQ((std::vector<String>{u"A", u"B"}), keys);
  TRegKeyInfo info;
  ASSERT_TRUE(reg->GetKeyInfo(info));
  // Direct children alone are counted: A and B, not A1, A2 or Deep.
  EXPECT_EQ(2, info.NumSubKeys);

  // The name is taken from the open key, and all that lies below A goes with it, where
  // RegDeleteKey would refuse a key that has subkeys. Tree itself stays open.
  EXPECT_TRUE(reg->DeleteKey(u"A"));
  EXPECT_EQ(u"Software\\Tree", reg->CurrentPath());
  // The vector still holds A and B, so GetKeyNames must replace its contents, not append.
  reg->GetKeyNames(keys);
  EXPECT_EQ((std::vector<String>{u"B"}), keys);
  EXPECT_FALSE(reg->KeyExists(u"\\Software\\Tree\\A\\A2\\Deep"));
  EXPECT_FALSE(reg->DeleteKey(u"A"));
  reg->CloseKey();
  EXPECT_TRUE(reg->DeleteKey(u"\\Software\\Tree"));
  // With no key open, a path without a leading backslash is taken from the root.
  EXPECT_FALSE(reg->KeyExists(u"Software\\Tree"));
  EXPECT_TRUE(reg->KeyExists(u"Software"));
}

} // namespace

namespace {

// Owner for an object made with New: calls Free on it at the end of the scope. It must not be
// copied, since each copy would free the same object.
template <class T> struct Freed {
  T* P;
  explicit Freed(T* AP) : P(AP) {}
  ~Freed() { P->Free(); }
  T* operator->() const { return P; }
  T* get() const { return P; }
};

// Copies the strings in index order, so that a whole list can be compared with a vector in one
// expectation. The list still belongs to the caller.
std::vector<String> ToVector(TStrings* S) {
  std::vector<String> v;
  for (Integer i = 0; i < S->Count(); ++i)
    v.push_back(S->Get(i));
  return v;
}

TEST_F(RegistryTest, RegistryIniFileKeepsBinaryValuesAsBinary) {
  Freed<TRegistryIniFile> ini(New<TRegistryIniFile>(u"\\Software\\Kavrin\\Binary\\"));
  const Byte Bytes[] = {0x01, 0x80, 0xFE};
  Freed<TMemoryStream> out(New<TMemoryStream>());
  out->WriteBuffer(Bytes, 3);
  // Writing left the position after the third byte; moving it back puts all three ahead of it for
  // WriteBinaryStream.
  out->SetPosition(0);
  ini->WriteBinaryStream(u"Link", u"Glyph", out.get());
  {
    // A separate TRegistry looks at the stored type, which a round trip through the ini calls
    // alone would not reveal.
    RegPtr typed = MakeReg();
    ASSERT_TRUE(typed->OpenKey(u"\\Software\\Kavrin\\Binary\\Link", false));
    EXPECT_EQ(rdBinary, typed->GetDataType(u"Glyph"));
  }
  Freed<TMemoryStream> in(New<TMemoryStream>());
  EXPECT_EQ(ini->ReadBinaryStream(u"Link", u"Glyph", in.get()), 3);
  EXPECT_EQ(static_cast<const Byte*>(in->Memory())[1], 0x80);
  EXPECT_EQ(ini->ReadBinaryStream(u"Link", u"None", in.get()), 0);
  // The text looks like hexadecimal digits, but a string value must raise here, not be decoded
  // into bytes.
  ini->WriteString(u"Link", u"Text", u"0180");
  EXPECT_THROW(ini->ReadBinaryStream(u"Link", u"Text", in.get()), EConvertError);
}

TEST_F(RegistryTest, RegistryIniFileKeepsSectionsAsSubkeys) {
  Freed<TRegistryIniFile> ini(New<TRegistryIniFile>(u"\\Software\\Kavrin\\Layout\\"));
  ini->WriteString(u"Main", u"Name", u"bars");
  ini->WriteInteger(u"Bar0", u"Left", -12);
  ini->WriteBool(u"Bar0", u"Visible", true);
  // A backslash in a section name gives a nested key, here ItemLink0 below Bar0.
  ini->WriteString(u"Bar0\\ItemLink0", u"Index", u"3");
  // A full path that begins with the ini object's own path names the same section as the short
  // form, so this is read back below as Items.
  ini->WriteString(u"\\Software\\Kavrin\\Layout\\Items", u"Count", u"2");

  EXPECT_EQ(u"bars", ini->ReadString(u"Main", u"name", u"x"));
  EXPECT_EQ(u"x", ini->ReadString(u"Main", u"Missing", u"x"));
  EXPECT_EQ(u"x", ini->ReadString(u"NoSection", u"Name", u"x"));
  EXPECT_EQ(-12, ini->ReadInteger(u"Bar0", u"Left", 0));
  {
    RegPtr typed = MakeReg();
    ASSERT_TRUE(typed->OpenKey(u"\\Software\\Kavrin\\Layout\\Bar0", false));
    EXPECT_EQ(rdInteger, typed->GetDataType(u"Left")); // integers are kept as numbers
  }
  EXPECT_TRUE(ini->ReadBool(u"Bar0", u"Visible", false));
  // Index was written as the string "3", so ReadInteger has to convert text as well as take stored
  // numbers.
  EXPECT_EQ(3, ini->ReadInteger(u"Bar0\\ItemLink0", u"Index", 0));
  EXPECT_EQ(2, ini->ReadInteger(u"Items", u"Count", 0));
  EXPECT_TRUE(ini->SectionExists(u"Main"));
  EXPECT_FALSE(ini->SectionExists(u"NoSection"));
  EXPECT_TRUE(ini->ValueExists(u"Bar0", u"Visible"));
  EXPECT_FALSE(ini->ValueExists(u"Bar0", u"Top"));

  // An integer stored as a number by TRegistry reads back through the ini calls too.
  RegPtr reg = MakeReg();
  ASSERT_TRUE(reg->OpenKey(u"\\Software\\Kavrin\\Layout\\Bar0", false));
  reg->WriteInteger(u"Top", 40);
  EXPECT_EQ(40, ini->ReadInteger(u"Bar0", u"Top", 0));
  EXPECT_EQ(u"40", ini->ReadString(u"Bar0", u"Top", u""));
  // Closed so that reg holds no handle on Bar0 when the section is erased below.
  reg->CloseKey();

  Freed<TStringList> list(New<TStringList>());
  ini->ReadSections(list.get());
  // Sections come in name order although Main was written first, and nested ones such as
  // Bar0\ItemLink0 are not listed.
  EXPECT_EQ((std::vector<String>{u"Bar0", u"Items", u"Main"}), ToVector(list.get()));
  ini->ReadSection(u"Bar0", list.get());
  // Values keep the order of their first writing, so Top, added last through reg, ends the list.
  // The list object is reused, and each call must drop what the previous one left.
  EXPECT_EQ((std::vector<String>{u"Left", u"Visible", u"Top"}), ToVector(list.get()));
  ini->ReadSectionValues(u"Bar0", list.get());
  EXPECT_EQ((std::vector<String>{u"Left=-12", u"Visible=1", u"Top=40"}), ToVector(list.get()));

  ini->DeleteKey(u"Bar0", u"Left");
  EXPECT_FALSE(ini->ValueExists(u"Bar0", u"Left"));
  ini->EraseSection(u"Bar0");
  EXPECT_FALSE(ini->SectionExists(u"Bar0"));
  EXPECT_FALSE(reg->KeyExists(u"\\Software\\Kavrin\\Layout\\Bar0\\ItemLink0"));
  ini->ReadSections(list.get());
  EXPECT_EQ((std::vector<String>{u"Items", u"Main"}), ToVector(list.get()));
}

// What the ini calls that look one thing up ask of the store does not grow with the section: over four
// values and over four hundred, each makes the same number of steps in the store (statements run and rows
// taken): reading a section's whole list of values to find one made layouts of many keys quadratic to
// load.
TEST_F(RegistryTest, RegistryIniFileLookupsCostTheSameWhateverTheSectionsSize) {
  Freed<TRegistryIniFile> ini(New<TRegistryIniFile>(u"\\Software\\Kavrin\\Sizes\\"));
  // One query and its expected answer. Ask also gets the number of values so that it can name the
  // last one: with 400 values it asks for v399, stored as V399.
  struct Lookup {
    const char* Name;
    std::function<bool(const String& Section, Integer Size)> Ask;
    bool Expected;
  };
  const Lookup kLookups[] = {
      {"the first value", [&](const String& S, Integer) { return ini->ValueExists(S, u"V0"); }, true},
      {"the last value, named in another case",
       [&](const String& S, Integer N) { return ini->ValueExists(S, u"v" + IntToStr(N - 1)); }, true},
      {"a missing value", [&](const String& S, Integer) { return ini->ValueExists(S, u"Missing"); }, false},
      {"a value of a missing section",
       [&](const String& S, Integer) { return ini->ValueExists(S + u"\\Missing", u"V0"); }, false},
      {"the section", [&](const String& S, Integer) { return ini->SectionExists(S); }, true},
      {"a missing section", [&](const String& S, Integer) { return ini->SectionExists(S + u"X"); }, false},
  };
  ini->WriteString(u"Empty", u"V0", u"x");
  ini->DeleteKey(u"Empty", u"V0");
  EXPECT_FALSE(ini->SectionExists(u"Empty")); // a key without values is no section with keys
  // Step counts in the order of kLookups: costs[0] for the section of 4 values, costs[1] for that
  // of 400.
  std::vector<std::uint64_t> costs[2];
  const Integer kSizes[] = {4, 400};
  for (int I = 0; I < 2; ++I) {
    const String section = u"S" + IntToStr(kSizes[I]);
    // The section is filled in one transaction, before the first step count is taken, so the
    // writes do not enter the costs.
    ASSERT_EQ(ERROR_SUCCESS, KxRegInOneTransaction(HKEY_CURRENT_USER, [&] {
                for (Integer V = 0; V < kSizes[I]; ++V)
                  ini->WriteString(section, u"V" + IntToStr(V), u"value");
              }));
    for (const Lookup& L : kLookups) {
      SCOPED_TRACE(std::string(L.Name) + " of " + std::to_string(kSizes[I]));
      // The counter is a running total, so the cost is a difference, and nothing else may use the
      // store between the two readings.
      const std::uint64_t before = KxRegStepCount();
      EXPECT_EQ(L.Ask(section, kSizes[I]), L.Expected);
      costs[I].push_back(KxRegStepCount() - before);
    }
  }
  // Equality is asked for, not a fixed number, so the lookups may change their cost as long as it
  // does not depend on the size.
  EXPECT_EQ(costs[0], costs[1]);
}

} // namespace
