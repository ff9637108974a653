/*
 * Checks how command text is taken apart. SplitBinaryPath cuts a line into a program path and the
 * untouched rest, first on literal lines and then against real files in a temporary folder,
 * because an unquoted path with blanks is settled by what exists on disk. CommandLineToArgs breaks
 * a whole line into arguments, with quotes and backslashes resolved.
 */
#include "platform/system/CommandLine.h"

#include <gtest/gtest.h>

#include "tests/platform/system/SystemTestSupport.h"

using systest::U;

TEST(SplitBinaryPath, QuotedAndUnquotedPaths) {
  struct Case {
    const char16_t* Path;
    const char16_t* Program;
    const char16_t* Arguments;
  };
  const Case kCases[] = {
      {u"\"C:\\Program Files\\Kavrin\\quilmar.exe\" /x -y", u"C:\\Program Files\\Kavrin\\quilmar.exe",
       u"/x -y"},
      {u"  \"/opt/my app/bin/app\"   -a \"b c\"  ", u"/opt/my app/bin/app", u"-a \"b c\""},
      {u"\"/opt/app\"", u"/opt/app", u""},
      {u"/no/such/prog --flag value", u"/no/such/prog", u"--flag value"},
      {u"/no/such/prog", u"/no/such/prog", u""},
      {u"\"/unterminated quote", u"/unterminated quote", u""},
      {u"   ", u"", u""},
  };
  for (const Case& c : kCases) {
    // Both outputs start filled, so a case that expects empty text fails if the call leaves one of
    // them alone.
    String program = u"old", arguments = u"old";
    SplitBinaryPath(c.Path, program, arguments);
    EXPECT_EQ(program, c.Program) << StringToUTF8(c.Path);
    EXPECT_EQ(arguments, c.Arguments) << StringToUTF8(c.Path);
  }
}

TEST(SplitBinaryPath, UnquotedPathWithBlanksTakesTheShortestExistingFile) {
  const std::string dir = kxtest::MakeTempDir("split");
  std::filesystem::create_directories(dir + "/my tools/bin");
  kxtest::WriteFileBytes(dir + "/my tools/bin/run me", "");
  String program, arguments;
  // The shorter cuts at a blank, "my" and "my tools/bin/run", name nothing here, so the path runs
  // on to "run me".
  SplitBinaryPath(U(dir + "/my tools/bin/run me --now later"), program, arguments);
  EXPECT_EQ(program, U(dir + "/my tools/bin/run me"));
  EXPECT_EQ(arguments, u"--now later");

  // A shorter prefix that exists wins, as the platform tries the prefixes in order.
  kxtest::WriteFileBytes(dir + "/my", "");
  SplitBinaryPath(U(dir + "/my tools/bin/run me"), program, arguments);
  EXPECT_EQ(program, U(dir + "/my"));
  EXPECT_EQ(arguments, u"tools/bin/run me");
}

TEST(CommandLineToArgs, SplitsAsThePlatform) {
  struct Case {
    const char16_t* Line;
    std::vector<String> Args;
  };
  // Backslashes are special only before a quote: in a\\b both stay, while four before a quote
  // become two and the quote still opens a quoted part. An odd one, as in \", makes the quote
  // literal.
  const Case kCases[] = {
      {u"", {}},
      {u"  a b\t c ", {u"a", u"b", u"c"}},
      {u"\"a b\" c", {u"a b", u"c"}},
      {u"x\"a b\"y", {u"xa by"}},
      {u"\"\"", {u""}},
      {u"a\\\\b c\\", {u"a\\\\b", u"c\\"}},
      {u"\"a\\\"b\"", {u"a\"b"}},
      {u"a\\\\\\\\\"b c\"", {u"a\\\\b c"}},
      {u"\"a\"\"b\"", {u"a\"b"}},
      {u"OLD=\"/x y/z\" NEW=w", {u"OLD=/x y/z", u"NEW=w"}},
  };
  for (const Case& c : kCases)
    EXPECT_EQ(CommandLineToArgs(c.Line), c.Args) << StringToUTF8(c.Line);
}
