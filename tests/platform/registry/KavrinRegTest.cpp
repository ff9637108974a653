// The kavrin-reg tool, run as a program against the test's stores.
#include <gtest/gtest.h>

#include "tests/platform/registry/RegTestUtil.h"
#include "tests/support/TestSupport.h"

using namespace regtest;

namespace {

// The tool takes the short root name but prints the long one, so the tests pass Key and expect
// LongKey.
const std::string Key = "HKCU\\Software\\Varnholt\\Kavrin Controller\\Wallboard";
const std::string LongKey = "HKEY_CURRENT_USER\\Software\\Varnholt\\Kavrin Controller\\Wallboard";

// Each call is a new process, so one command sees the effect of another only through the stores on
// disk.
class KavrinRegTest : public FreshStores {
 protected:
  // With no Input the tool's standard input is closed at once, so a prompt would meet end of file
  // instead of waiting.
  static TRunResult Reg(const std::vector<std::string>& Args, const std::string& Input = std::string()) {
    return RunProgram(kxtest::ProgramDir() + "/kavrin-reg", Args, Input);
  }
};

TEST_F(KavrinRegTest, EachTypeRoundTripsThroughAddAndQuery) {
  struct Case {
    const char* Type;
    std::string Data;
    DWORD StoredType;
    std::string Stored; // bytes in the store
    std::string Shown;  // data column of query
  };
  // Stored bytes have an explicit length because they contain NULs. Text is UTF-16 with the low
  // byte first: four letters and the terminator make 10 bytes, and the two UTF-8 bytes of the
  // accented letter become f4 00. The number 60124 is 0xeadc, stored as dc ea 00 00. In
  // REG_MULTI_SZ data the typed \0 separates strings, and the list ends with an extra terminator:
  // a, 0, b, 0, 0 is again 10 bytes.
  const Case cases[] = {
      {"REG_SZ", "h\xc3\xb4st", REG_SZ, std::string("h\0\xf4\0s\0t\0\0\0", 10), "h\xc3\xb4st"},
      {"REG_EXPAND_SZ", "%TEMP%\\x", REG_EXPAND_SZ, std::string("%\0T\0E\0M\0P\0%\0\\\0x\0\0\0", 18),
       "%TEMP%\\x"},
      {"REG_DWORD", "60124", REG_DWORD, std::string("\xdc\xea\0\0", 4), "0xeadc"},
      {"REG_DWORD", "0xFFFFFFFF", REG_DWORD, std::string("\xff\xff\xff\xff", 4), "0xffffffff"},
      {"REG_QWORD", "0x123456789", REG_QWORD, std::string("\x89\x67\x45\x23\x01\0\0\0", 8), "0x123456789"},
      {"REG_BINARY", "00ff10", REG_BINARY, std::string("\0\xff\x10", 3), "00FF10"},
      {"REG_MULTI_SZ", "a\\0b", REG_MULTI_SZ, std::string("a\0\0\0b\0\0\0\0\0", 10), "a\\0b"},
  };
  char name[] = "V0";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Type);
    // Gives every row its own value, V1 to V7, so no row reads what another wrote. The single
    // digit allows for nine rows.
    ++name[1];
    TRunResult add = Reg({"add", Key, "/v", name, "/t", c.Type, "/d", c.Data, "/f"});
    EXPECT_EQ(0, add.Code) << add.Err;
    EXPECT_EQ("The operation completed successfully.\n", add.Out);
    TRunResult q = Reg({"query", Key, "/v", name});
    EXPECT_EQ(0, q.Code) << q.Err;
    EXPECT_EQ("\n" + LongKey + "\n    " + name + "    " + c.Type + "    " + c.Shown + "\n\n", q.Out);

    // Reading the value through the API shows the stored type and bytes themselves; a mistake made
    // alike in the tool's parsing and printing would not show in its output.
    HKEY k = nullptr;
    ASSERT_EQ(ERROR_SUCCESS,
              RegOpenKeyEx(HKEY_CURRENT_USER, u"Software\\Varnholt\\Kavrin Controller\\Wallboard", 0,
                           KEY_READ, &k));
    DWORD type = 0;
    std::string data;
    EXPECT_EQ(ERROR_SUCCESS, Query(k, String(name, name + 2), type, data));
    EXPECT_EQ(c.StoredType, type);
    EXPECT_EQ(c.Stored, data);
    RegCloseKey(k);
  }
}

TEST_F(KavrinRegTest, QueryListsValuesAndSubkeysAndSearchesRecursively) {
  ASSERT_EQ(0, Reg({"add", "HKLM\\Software\\Varnholt\\Kavrin Controller", "/v", "DoKillOnNoResponse", "/t",
                    "REG_DWORD", "/d", "1"})
                   .Code);
  ASSERT_EQ(
      0,
      Reg({"add", "HKEY_LOCAL_MACHINE\\Software\\Varnholt\\Kavrin Controller\\Sub", "/ve", "/d", "x"}).Code);
  // The root is printed in full, the rest of the path as it was typed and the subkey as it was
  // stored, hence the lower case path in front of "Sub".
  TRunResult q = Reg({"query", "hklm\\software\\varnholt\\kavrin controller"});
  EXPECT_EQ(0, q.Code);
  EXPECT_EQ("\nHKEY_LOCAL_MACHINE\\software\\varnholt\\kavrin controller\n"
            "    DoKillOnNoResponse    REG_DWORD    0x1\n\n"
            "HKEY_LOCAL_MACHINE\\software\\varnholt\\kavrin controller\\Sub\n",
            q.Out);
  // A recursive search for the default value lists only keys that have one. The parent has just a
  // named value, so it is left out and the count is 1.
  q = Reg({"query", "HKLM\\Software", "/ve", "/s"});
  EXPECT_EQ(0, q.Code);
  EXPECT_EQ(
      "\nHKEY_LOCAL_MACHINE\\Software\\Varnholt\\Kavrin Controller\\Sub\n    (Default)    REG_SZ    x\n\n"
      "End of search: 1 match(es) found.\n",
      q.Out);
  q = Reg({"query", "HKLM\\Software", "/s"});
  EXPECT_NE(std::string::npos, q.Out.find("Kavrin Controller\n    DoKillOnNoResponse    REG_DWORD    0x1\n"));
  EXPECT_NE(std::string::npos, q.Out.find("Sub\n    (Default)    REG_SZ    x\n"));
}

TEST_F(KavrinRegTest, ErrorsExitNonZeroWithAClearMessage) {
  // This value is what the last check looks for: it must be the only one under the key after all
  // the failed commands.
  ASSERT_EQ(0, Reg({"add", Key, "/v", "WallPort", "/t", "REG_DWORD", "/d", "60124"}).Code);
  const std::string notFound = "ERROR: The system was unable to find the specified registry key or value.\n";
  struct Case {
    std::vector<std::string> Args;
    std::string Err;
  };
  // The data 4294967296 is 2^32, one more than a DWORD holds, and "abc" has an odd number of hex
  // digits. The name of 16384 characters is one over the registry's limit for value names. In the
  // UTF-8 rows, c3 is not followed by a continuation byte and ed a0 80 encodes a surrogate.
  // Arguments are counted from 1 with the command itself first, so in add, key, /v, x, /d, data
  // the data is argument 6.
  const Case cases[] = {
      {{"query", "HKCU\\Software\\Missing"}, notFound},
      {{"query", Key, "/v", "Missing"}, notFound},
      {{"query", "HKCU\\Software", "/v", "Missing", "/s"}, notFound},
      {{"delete", Key, "/v", "Missing", "/f"}, notFound},
      {{"delete", "HKCU\\Software\\Missing", "/f"}, notFound},
      {{"add", Key, "/v", "x", "/t", "REG_FOO"},
       "ERROR: Invalid type 'REG_FOO'. Use REG_SZ, REG_EXPAND_SZ, REG_DWORD, REG_QWORD, REG_BINARY or "
       "REG_MULTI_SZ.\n"},
      {{"add", Key, "/v", "x", "/t", "REG_DWORD", "/d", "abc"}, "ERROR: Invalid data 'abc' for REG_DWORD.\n"},
      {{"add", Key, "/v", "x", "/t", "REG_DWORD", "/d", "4294967296"},
       "ERROR: Invalid data '4294967296' for REG_DWORD.\n"},
      {{"add", Key, "/v", "x", "/t", "REG_BINARY", "/d", "0g"}, "ERROR: Invalid data '0g' for REG_BINARY.\n"},
      {{"add", Key, "/v", "x", "/t", "REG_BINARY", "/d", "abc"},
       "ERROR: Invalid data 'abc' for REG_BINARY.\n"},
      {{"add", "HKXX\\Software", "/v", "x"}, "ERROR: Invalid key name.\n"},
      {{"add", Key, "/v", std::string(16384, 'v')}, "ERROR: The parameter is incorrect.\n"},
      {{"query", Key, "/bogus"}, "ERROR: Invalid syntax.\nType \"kavrin-reg /?\" for usage.\n"},
      // Bytes that are not UTF-8, in the data, the value name and the key.
      {{"add", Key, "/v", "x", "/d", "caf\xe9", "/f"},
       "ERROR: Argument 6 is not valid UTF-8; nothing was changed.\n"},
      {{"add", Key, "/v", "x", "/t", "REG_MULTI_SZ", "/d", "a\\0\xc3\x28", "/f"},
       "ERROR: Argument 8 is not valid UTF-8; nothing was changed.\n"},
      {{"add", Key, "/v", "n\xff", "/d", "1"},
       "ERROR: Argument 4 is not valid UTF-8; nothing was changed.\n"},
      {{"add", Key + "\\Sub\xed\xa0\x80", "/ve", "/d", "1"},
       "ERROR: Argument 2 is not valid UTF-8; nothing was changed.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Args[0] + " " + c.Args[1]);
    TRunResult r = Reg(c.Args);
    EXPECT_EQ(1, r.Code);
    EXPECT_EQ(c.Err, r.Err);
    // Messages for errors go to standard error only, so a script reading the output gets nothing
    // from a failed command.
    EXPECT_EQ("", r.Out);
  }
  // Nothing was changed by the failed adds.
  EXPECT_EQ("\n" + LongKey + "\n    WallPort    REG_DWORD    0xeadc\n\n", Reg({"query", Key}).Out);
}

TEST_F(KavrinRegTest, DeleteAsksUnlessForcedAndRemovesValuesAndKeys) {
  // Three values are needed: "a" is deleted after a prompt, "b" is used for the overwrite prompt,
  // and what is left is there for /va to clear.
  for (const char* v : {"a", "b", "c"})
    ASSERT_EQ(0, Reg({"add", Key + "\\Sub", "/v", v, "/d", "1"}).Code);
  ASSERT_EQ(0, Reg({"add", Key, "/v", "Keep", "/d", "1"}).Code);

  // Refusing counts as a failure with exit code 1, and the question and the notice both go to
  // standard output.
  TRunResult r = Reg({"delete", Key + "\\Sub", "/v", "a"}, "no\n");
  EXPECT_EQ(1, r.Code);
  EXPECT_EQ("Delete the registry value a (Yes/No)? The operation was cancelled by the user.\n", r.Out);
  // The upper case name must find the value stored as "a".
  r = Reg({"delete", Key + "\\Sub", "/v", "A"}, "yes\n");
  EXPECT_EQ(0, r.Code);
  EXPECT_EQ(1, Reg({"query", Key + "\\Sub", "/v", "a"}).Code);
  // An empty answer counts as no. Without /f, add asks before it replaces a value that exists.
  r = Reg({"add", Key + "\\Sub", "/v", "b", "/d", "2"}, "\n");
  EXPECT_EQ("Value b exists, overwrite (Yes/No)? The operation was cancelled by the user.\n", r.Out);

  // /va removes the values but not the key, so the query after it still succeeds and prints the
  // bare key name.
  EXPECT_EQ(0, Reg({"delete", Key + "\\Sub", "/va", "/f"}).Code);
  EXPECT_EQ("\n" + LongKey + "\\Sub\n\n", Reg({"query", Key + "\\Sub"}).Out);
  // Deleting a key takes its whole subtree with it, while the parent stays, as the last query
  // shows.
  EXPECT_EQ(0, Reg({"delete", "HKCU\\Software\\Varnholt", "/f"}).Code);
  EXPECT_EQ(1, Reg({"query", Key}).Code);
  EXPECT_EQ(0, Reg({"query", "HKCU\\Software"}).Code);
}

} // namespace
