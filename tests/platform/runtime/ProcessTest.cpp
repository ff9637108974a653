/*
 * Checks what the process reports about itself: its path, arguments, module name and version. The
 * path must be absolute, and ExeName, ParamStr(0) and GetModuleName must agree on it.
 */
#include "platform/runtime/Process.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/FileUtils.h"
#include "platform/runtime/LastError.h"
#include "platform/runtime/SysUtils.h"

TEST(Process, ParamStrGivesTheExecutableAndTheArguments) {
  const String exe = ParamStr(0);
  EXPECT_EQ(exe, ExeName());
  EXPECT_EQ(exe.front(), u'/');
  EXPECT_TRUE(FileExists(exe));
  // Ties the test to a binary of this name; renaming the target breaks it.
  EXPECT_EQ(ExtractFileName(exe), u"test_runtime");
  EXPECT_EQ(ExeDir(), ExtractFilePath(exe));
  EXPECT_EQ(ExeDir().back(), u'/');

  // gtest keeps this copy from before it removes its own flags, so ParamStr must still count
  // those.
  const std::vector<std::string> argv = ::testing::internal::GetArgvs();
  ASSERT_EQ(ParamCount(), static_cast<Integer>(argv.size()) - 1);
  for (Integer i = 1; i <= ParamCount(); ++i)
    EXPECT_EQ(StringToUTF8(ParamStr(i)), argv[static_cast<size_t>(i)]);
  EXPECT_EQ(ParamStr(ParamCount() + 1), u"");
  EXPECT_EQ(ParamStr(-1), u"");
}

TEST(Process, GetModuleFileNameCopiesOrTruncates) {
  const String exe = ExeName();
  std::vector<Char> buf(exe.size() + 1, u'x');
  EXPECT_EQ(GetModuleFileName(nullptr, buf.data(), static_cast<DWORD>(buf.size())), exe.size());
  EXPECT_EQ(String(buf.data()), exe);

  SetLastError(ERROR_SUCCESS);
  Char small[5];
  // Five places hold four characters and the null; the full buffer size and the error code signal
  // the cut.
  EXPECT_EQ(GetModuleFileName(nullptr, small, 5), 5u);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(String(small), exe.substr(0, 4));

  EXPECT_EQ(GetModuleName(nullptr), exe);
  EXPECT_EQ(ProgramVersion(), u"8.0.0.1");
}
