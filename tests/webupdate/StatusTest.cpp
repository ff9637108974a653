// Status texts, their formatting and the update log.
#include <algorithm>
#include <filesystem>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/inet/WinInet.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/FakeClock.h"
#include "platform/runtime/FileUtils.h"
#include "platform/runtime/PathRoot.h"
#include "platform/runtime/Process.h"
#include "platform/runtime/Strings.h"
#include "platform/window/KxHeadless.h"
#include "platform/window/WinUser.h"
#include "tests/webupdate/UpdateFixture.h"

using namespace webupdate;
using wutest::TRootGuard;
using wutest::UpdateTest;

namespace {

// The log name is shared by all updater objects, so a name set in one test would still be in force
// in the next. The teardown puts AUPDATE.LOG back through Au first and only then runs the base
// teardown, which ends the use of the fixture's objects.
class Status : public UpdateTest {
 protected:
  void TearDown() override {
    Au->SetLogFileName(u"AUPDATE.LOG");
    UpdateTest::TearDown();
  }
};

TEST_F(Status, TextsTakeTheirArgumentOnlyWhereTheyHaveOne) {
  struct Case {
    Integer Id;
    const char16_t* Argument;
    const char16_t* Text;
  };
  // The rows differ in what becomes of the argument: 915 puts it after its text, 909 and 930
  // ignore it, and 18 drops it and gives an empty text. 976 takes "100%s" to show that a percent
  // sign inside an argument is not formatted a second time.
  const Case kCases[] = {
      {915, u"a.cab", u"Download : a.cab"},
      {916, u"404", u"Http status : 404"},
      {909, u"x", u"Download update file : "},
      {956, u"Authentication cancelled", u"Authentication cancelled"},
      {930, u"1.0 removed from update list", u"No new version found"},
      {968, u"Threaded update", u"Start update : Threaded update ---------------------------"},
      {976, u"100%s", u"System error : 100%s"},
      {908, u"", u""},
      {18, u"Exec: x", u""},
      {979, u"", u""},
  };
  std::vector<String> texts;
  Au->SetOnStatus([&](TObject* Sender, const String& Text, Integer Code, Integer Err) {
    EXPECT_EQ(Sender, Au);
    EXPECT_EQ(Code, 1);
    EXPECT_EQ(Err, 2);
    texts.push_back(Text);
  });
  for (const Case& c : kCases)
    Au->DoStatus(c.Id, c.Argument, 1, 2);
  // An id with an empty text still calls the handler, so there is one entry per row. This has to
  // be an ASSERT: the loop below uses the same index for kCases, and extra calls would run past
  // its end.
  ASSERT_EQ(texts.size(), std::size(kCases));
  for (std::size_t i = 0; i < texts.size(); ++i)
    EXPECT_EQ(texts[i], kCases[i].Text) << kCases[i].Id;
  EXPECT_EQ(AuStatusText(978), u"Downloading...");
}

TEST_F(Status, ASystemErrorIsShownInAnErrorBoxUnlessHandledOrSilent) {
  // The engine as the programs have it: its own ShowErrorMessage opens the message box.
  TAutoUpdate* Plain = New<TAutoUpdate>(nullptr);
  std::vector<String> shown;
  // The handler runs while the box is open: it finds it by the dialog class and title, reads the
  // message text and presses Return to close it. Without a key press the modal box would keep
  // Error() from returning.
  KxHeadlessSetIdleHandler([&] {
    HWND box = FindWindowW(u"#32770", u"Error");
    if (!box) return;
    char16_t text[256] = {};
    GetWindowTextW(GetDlgItem(box, 0xFFFF), text, 256);
    shown.push_back(text);
    KxHeadlessKey(VK_RETURN);
  });
  SetLastError(ERROR_INTERNET_TIMEOUT);
  Plain->Error();
  Plain->SetUpdateUpdate(auuSilent);
  // The code is set anew before each Error(), because the calls in between may change the thread's
  // last error.
  SetLastError(ERROR_INTERNET_TIMEOUT);
  Plain->Error();
  // Leaving silent mode again makes the status handler set next the only thing that can hold back
  // the third box.
  Plain->SetUpdateUpdate(auuPromptOnce);
  Plain->SetOnStatus([](TObject*, const String&, Integer, Integer) {});
  SetLastError(ERROR_INTERNET_TIMEOUT);
  Plain->Error();
  // The handler refers to the local shown, so it must be gone before this function returns.
  KxHeadlessSetIdleHandler(nullptr);
  Plain->Free();
  // Three errors, one text: only the first call had neither silent mode nor a status handler.
  EXPECT_EQ(shown, std::vector<String>{KxInternetErrorText(ERROR_INTERNET_TIMEOUT)});
  // A caller may show it its own way.
  SetLastError(ERROR_INTERNET_TIMEOUT);
  Au->Error();
  EXPECT_EQ(Au->Shown, std::vector<String>{KxInternetErrorText(ERROR_INTERNET_TIMEOUT)});
}

TEST_F(Status, LogLinesGoToTheDocumentsFolder) {
  // With a zone of UTC+0 the local time in the log equals the clock's UTC time, whatever the
  // machine is set to.
  kxtest::TTimeZoneGuard zone("UTC0");
  TFakeClock clock;
  clock.SetUnixMicros(1709647629LL * 1000000); // 2024-03-05 14:07:09 UTC
  SetClock(&clock);
  String log = SpecialFolderPath(CSIDL_PERSONAL) + u"/AUPDATE.LOG";
  // A log left by an earlier run would make the FileExists check below fail.
  DeleteFile(log);
  Integer calls = 0;
  Au->SetOnStatus([&](TObject*, const String&, Integer, Integer) { ++calls; });
  Au->DoStatus(926, u"", 3, 0);
  EXPECT_FALSE(FileExists(log)) << "no log without Logging";
  EXPECT_EQ(calls, 1);

  Au->SetLogging(true);
  Au->DoStatus(908, u"", 20, 10);
  Au->DoStatus(915, u"caf\u00e9.exe", 3, 0);
  Au->AddToLog(u"Unable to delete file x");
  // One call from before logging was on plus the two DoStatus calls; AddToLog writes its line
  // without calling the status handler.
  EXPECT_EQ(calls, 3);
  // The day comes before the month: 5 March is written 05/03.
  const std::string stamp = "05/03/2024 14:07:09";
  // The empty text of 908 leaves two spaces before "(Status:20)". The e with acute is the single
  // byte E9, not its two UTF-8 bytes, and the AddToLog line carries no time stamp.
  EXPECT_EQ(kxtest::ReadFileBytes(NativePath(log)),
            stamp + " : [908]  (Status:20) (Error:10)\r\n" + stamp +
                " : [915] Download : caf\xE9.exe (Status:3) (Error:0)\r\n"
                "Unable to delete file x\r\n");
}

// The same with the log held open over the lines (as a run's file loop holds it): then the log is in use
// until the hold ends, and free again after.
TEST_F(Status, LogLinesFollowTheNameAndTheRootAndALogThatWentAway) {
  const String docs = SpecialFolderPath(CSIDL_PERSONAL);
  const std::string one = StringToUTF8(docs) + "/AU1.LOG", two = StringToUTF8(docs) + "/AU2.LOG";
  const std::string other = Dir + "/other-root/documents/AU1.LOG";
  // Both passes expect the same contents in the end; only the result of the first DeleteFile
  // differs.
  for (const bool held : {false, true}) {
    SCOPED_TRACE(held ? "held" : "not held");
    for (const std::string& f : {one, two, other})
      std::filesystem::remove(f);
    std::optional<TLogHold> hold;
    if (held) hold.emplace();
    Au->SetLogFileName(u"AU1.LOG");
    Au->AddToLog(u"one");
    // When not held, this removes "one" at once. When held it fails, and "one" goes later with the
    // whole folder, so AU1.LOG ends up with just "six" either way.
    EXPECT_EQ(DeleteFile(UTF8ToString(one)), !held) << "in use while held";
    {
      // The path follows the root in force at the time of the call, even for a name set earlier:
      // "two" lands under other-root, and "three" is back under the first root.
      TRootGuard root(Dir + "/other-root");
      Au->AddToLog(u"two");
    }
    Au->SetLogFileName(u"AU2.LOG");
    Au->AddToLog(u"three");
    // Unlinking works on an open file too, so a held log would go on writing to a file without a
    // name unless the logger noticed. "four" alone in the new file shows that it does.
    std::filesystem::remove(two); // a log rotated away
    Au->AddToLog(u"four");
    EXPECT_EQ(kxtest::ReadFileBytes(two), "four\r\n");
    // "four" goes with the folder, and "five" can only be written if the folder is made again.
    std::filesystem::remove_all(StringToUTF8(docs)); // its folder too
    Au->AddToLog(u"five");
    Au->SetLogFileName(u"AU1.LOG");
    Au->AddToLog(u"six");
    hold.reset();
    EXPECT_EQ(kxtest::ReadFileBytes(two), "five\r\n");
    EXPECT_EQ(kxtest::ReadFileBytes(one), "six\r\n");
    EXPECT_EQ(kxtest::ReadFileBytes(other), "two\r\n");
    EXPECT_TRUE(DeleteFile(UTF8ToString(one))) << "not in use after the hold";
  }
}

// Two processes logging to one file at once: each line of both arrives whole and none takes another's
// place.
TEST_F(Status, TwoProcessesLoggingAtOnceLoseNoLine) {
  // Set before the fork, so that the child inherits the same log name.
  Au->SetLogFileName(U8(Dir) + u"/both.log");
  constexpr int kLines = 2000;
  auto logLines = [](const std::string& Who) {
    for (int i = 0; i < kLines; ++i)
      Log(UTF8ToString(Who + std::to_string(i)));
  };
  // The pipe is a starting gate: the child waits in read() until the parent writes its byte.
  int go[2];
  ASSERT_EQ(pipe(go), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // With its own copy of the write end closed, the child gets end of file and logs nothing if
    // the parent goes away early.
    close(go[1]);
    char c;
    if (read(go[0], &c, 1) == 1) logLines("child ");
    // Leaves without returning into the test runner, which would otherwise run the remaining tests
    // a second time in the child.
    _exit(0);
  }
  close(go[0]);
  ASSERT_EQ(write(go[1], "g", 1), 1); // both start together
  close(go[1]);
  logLines("parent ");
  int status = -1;
  // Waiting here also makes sure that the child's lines are all written before the log is read.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_EQ(status, 0);

  std::vector<std::string> lines, expected;
  const std::string log = Read("both.log");
  // A tail without its CR LF is not taken as a line; the byte count below catches it.
  for (size_t at = 0, end; (end = log.find("\r\n", at)) != std::string::npos; at = end + 2)
    lines.push_back(log.substr(at, end - at));
  for (const char* who : {"child ", "parent "})
    for (int i = 0; i < kLines; ++i)
      expected.push_back(who + std::to_string(i));
  // The two processes may interleave in any order, so both lists are sorted before they are
  // compared.
  std::sort(lines.begin(), lines.end());
  std::sort(expected.begin(), expected.end());
  size_t bytes = 0;
  // Two bytes more per line for CR LF: "child 0" counts 9.
  for (const std::string& line : expected)
    bytes += line.size() + 2;
  EXPECT_EQ(log.size(), bytes) << "nothing between or after the lines";
  EXPECT_TRUE(lines == expected) << lines.size() << " lines";
}

TEST_F(Status, LogPathForms) {
  struct Case {
    String Name;
    String Path;
  };
  // A bare name goes to the documents folder and {app} becomes the program's folder. Doubled
  // backslashes shrink to one, except the pair that opens a server path, and a path with forward
  // slashes stays as it is.
  const Case kCases[] = {
      {u"AU.LOG", SpecialFolderPath(CSIDL_PERSONAL) + u"\\AU.LOG"},
      {u"{app}\\logs\\au.log", ExtractFileDir(ExeName()) + u"\\logs\\au.log"},
      {u"C:\\\\logs\\\\au.log", u"C:\\logs\\au.log"},
      {u"\\\\server\\share\\\\au.log", u"\\\\server\\share\\au.log"},
      {U8(Dir) + u"/au.log", U8(Dir) + u"/au.log"},
  };
  for (const Case& c : kCases) {
    Au->SetLogFileName(c.Name);
    EXPECT_EQ(AuLogFilePath(), c.Path) << StringToUTF8(c.Name);
  }
}

TEST_F(Status, LogNameIsSharedAndFoldersAreCreated) {
  TAutoUpdate* other = New<TAutoUpdate>(nullptr);
  // The name is set through Au but the line is written through other, which shows that the two
  // share it. Neither deep nor deep/er is made by the test.
  Au->SetLogFileName(U8(Dir) + u"/deep/er/au.log");
  other->SetLogging(true);
  other->DoStatus(949, u"", 3, 0);
  other->Free();
  EXPECT_NE(Read("deep/er/au.log").find("[949] Closed Internet connection (Status:3) (Error:0)\r\n"),
            std::string::npos);
}

} // namespace
