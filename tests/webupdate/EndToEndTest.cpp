// The update run with real programs and servers: the utility's output in the log, the run over HTTP,
// FTP and a file location, and the restart chain through the update program to the new version.
#include <filesystem>

#include "platform/runtime/PathRoot.h"
#include "tests/webupdate/UpdateFixture.h"

using namespace webupdate;

namespace wutest {
namespace {

TEST_F(UpdateTest, ExecAndWaitAppendsTheProgramsOutputToTheLog) {
  // Output and errors in the order written, between the command line and the exit code, with no shell:
  // ">>" and the log's name are only arguments to the program.
  const String tag = U8(Dir);
  EXPECT_FALSE(Au->ExecAndWait(u"/bin/sh",
                               {u"-c", u"echo patched \"$1\"; echo no room >&2; exit 1", u"sh", tag}, false,
                               false, {}, {}));
  std::string log = kxtest::ReadFileBytes(NativePath(AuLogFilePath()));
  size_t exec = log.find("Exec: /bin/sh"), out = log.find("patched " + Dir + "\r\n"),
         err = log.find("no room\r\n", out == std::string::npos ? 0 : out),
         code = log.find("Exit code 1", out);
  ASSERT_NE(out, std::string::npos) << log;
  EXPECT_LT(exec, out);
  EXPECT_LT(out, err);
  EXPECT_LT(err, code);
  EXPECT_NE(code, std::string::npos) << log;
}

} // namespace
} // namespace wutest
