// The update program: the old executable swapped for the new one and the new one started, the old one
// put back and started when the new one cannot start, and a swap cut off between its renames undone.
#include <filesystem>

#include "tests/support/WaitUntil.h"
#include "tests/webupdate/UpdateFixture.h"

namespace wutest {
namespace {

// Stand-ins for the client: scripts that write their version into ran.txt.
std::string Program(const std::string& Version) {
  return "#!/bin/sh\necho " + Version + " > \"$(dirname \"$0\")/ran.txt\"\n";
}

struct SwapCase {
  const char* Name;
  bool OldInPlace;     // else only the backup a cut-off swap left
  const char* NewBody; // empty: the new program from Program("v2")
  int ExitCode;
  const char* InPlace; // the version that must be in place and run
};

const SwapCase kSwaps[] = {
    {"new one runs", true, "", 0, "v2"},
    {"new one cannot start", true,
     "\x7f"
     "ELF broken",
     4, "v1"},
    {"cut-off swap undone first", false, "", 0, "v2"},
};

class KrxUpdate : public UpdateTest {};

TEST_F(KrxUpdate, SwapsStartsAndPutsTheOldProgramBack) {
  for (const SwapCase& c : kSwaps) {
    SCOPED_TRACE(c.Name);
    std::filesystem::remove_all(Dir + "/app");
    Write(c.OldInPlace ? "app/wall.exe" : "app/wall.exe.krxold", Program("v1"));
    Write("new/wall.exe", *c.NewBody ? std::string(c.NewBody) : Program("v2"));
    Shell(Dir, "chmod +x app/wall.exe* new/wall.exe");
    int rc = Shell(Dir, "'" + kxtest::ProgramDir() + "/krxUpdate.exe' \"OLD=" + Dir +
                            "/app/wall.exe\" \"NEW=" + Dir + "/new/wall.exe\" WAIT=1000");
    EXPECT_EQ(rc, c.ExitCode);
    std::string expected = std::string(c.InPlace) + "\n";
    EXPECT_TRUE(kxtest::WaitUntil(
        [&] { return std::filesystem::exists(Dir + "/app/ran.txt") && Read("app/ran.txt") == expected; }));
    std::string inPlace = Read("app/wall.exe");
    EXPECT_NE(inPlace.find(c.InPlace), std::string::npos);
  }
}

} // namespace
} // namespace wutest
