// Replacements in-process: links swapped in at every step of the file work, replacements that cannot
// succeed, and a disk that takes no more bytes. The replacement's pauses are counted, not waited.
#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <map>
#include <mutex>
#include <sys/resource.h>
#include <thread>
#include <vector>

#include "platform/registry/Registry.h"
#include "service/KavrinUpdaterService.h"
#include "service/SafeFiles.h"
#include "tests/service/ServiceTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace quilmar;
namespace fs = std::filesystem;

namespace {

const Char* const kKey = u"Software\\Varnholt\\Kavrin Controller";

// The module serving from a folder of the test's, its trace lines kept.
class TFolderService : public Tkavrinupdaterservice {
  KX_CLASS(TFolderService, Tkavrinupdaterservice)
 public:
  std::string Folder;
  void Trace(Integer Level, const String& Text) override {
    std::lock_guard<std::mutex> g(Lock);
    All += std::to_string(Level) + " " + StringToUTF8(Text) + "\n";
  }
  std::string TraceText() {
    std::lock_guard<std::mutex> g(Lock);
    return All;
  }
  std::atomic<int> Pauses{0};

 protected:
  String ServiceFolder() override { return UTF8ToString(Folder); }
  bool ReplaceWait(Cardinal) override {
    ++Pauses;
    return true;
  }

 private:
  std::mutex Lock;
  std::string All;
};

// Every file below a folder with its content; links as "-> target".
std::map<std::string, std::string> Snapshot(const fs::path& Root) {
  std::map<std::string, std::string> out;
  for (auto it = fs::recursive_directory_iterator(Root); it != fs::recursive_directory_iterator(); ++it) {
    const std::string rel = fs::relative(it->path(), Root).string();
    if (it->is_symlink())
      out[rel] = "-> " + fs::read_symlink(it->path()).string();
    else if (it->is_regular_file())
      out[rel] = kxtest::ReadFileBytes(it->path().string());
  }
  return out;
}

class ReplaceSafetyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KxRegCloseStores();
    {
      TOwned<TRegistry> reg(New<TRegistry>());
      reg->SetRootKey(HKEY_LOCAL_MACHINE);
      ASSERT_TRUE(reg->OpenKey(kKey, true));
      reg->WriteInteger(u"UpdatePort", 0); // any free port
      reg->WriteBool(u"DoKillOnNoResponse", false);
    }
    Base = kxtest::MakeTempDir("replace-safety");
    Svc = Base / "svc";
    Outside = Base / "outside";
    fs::create_directories(Svc / "sub");
    fs::create_directories(Outside);
    for (const char* name : {"app.bin", "app.bin.bak", "new.src", "secret"})
      kxtest::WriteFileBytes((Outside / name).string(), std::string("OUTSIDE-") + name);
    Service = New<TFolderService>();
    Service->Folder = Svc.string();
    bool started = true;
    Service->ServiceStart(Service, started);
    ASSERT_TRUE(started) << Service->TraceText();
  }
  void TearDown() override {
    FileStepHook = nullptr;
    bool stopped = false;
    Service->ServiceStop(Service, stopped);
    FreeAndNil(Service);
  }

  // Runs one replacement to its end.
  void Replace(const fs::path& Target, const fs::path& Source) {
    Service->ReplaceFile(UTF8ToString(Target.string() + "|" + Source.string() + "|me"), u"me");
  }
  // Whether a replacement ends without a single pause.
  bool EndsWithoutWaiting(const fs::path& Target, const fs::path& Source) {
    const int before = Service->Pauses;
    Replace(Target, Source);
    return Service->Pauses == before;
  }

  fs::path Base, Svc, Outside;
  TFolderService* Service = nullptr;
};

// A link swapped in for a folder or a file at any step of a replacement never lets it read, write or
// remove anything outside its folders: the work stays on what was checked, or fails.
TEST_F(ReplaceSafetyTest, LinksSwappedInAtAnyStepNeverReachOutside) {
  struct Swap {
    const char* What;
    std::function<void()> Do;
  };
  const Swap kSwaps[] = {
      {"the target's folder becomes a link outside",
       [&] {
         fs::rename(Svc / "sub", Svc / "sub.moved");
         fs::create_directory_symlink(Outside, Svc / "sub");
       }},
      {"the source becomes a link to a secret",
       [&] {
         fs::remove(Svc / "new.src");
         fs::create_symlink(Outside / "secret", Svc / "new.src");
       }},
      {"the backup becomes a link outside",
       [&] {
         fs::remove(Svc / "sub" / "app.bin.bak");
         fs::create_symlink(Outside / "app.bin.bak", Svc / "sub" / "app.bin.bak");
       }},
      {"the target becomes a link outside",
       [&] {
         fs::rename(Svc / "sub" / "app.bin", Svc / "sub" / "app.bin.moved");
         fs::create_symlink(Outside / "app.bin", Svc / "sub" / "app.bin");
       }},
  };
  const char* const kSteps[] = {"folders opened", "source opened", "temporary written",
                                "renamed",        "backup made",   "source removed"};
  const auto outside = Snapshot(Outside);
  for (const Swap& swap : kSwaps) {
    for (const char* step : kSteps) {
      SCOPED_TRACE(std::string(swap.What) + " at \"" + step + "\"");
      fs::remove_all(Svc / "sub");
      fs::remove_all(Svc / "sub.moved");
      fs::create_directories(Svc / "sub");
      kxtest::WriteFileBytes((Svc / "sub" / "app.bin").string(), "V1");
      kxtest::WriteFileBytes((Svc / "sub" / "app.bin.bak").string(), "V0");
      fs::remove(Svc / "new.src");
      kxtest::WriteFileBytes((Svc / "new.src").string(), "V2");
      bool swapped = false;
      FileStepHook = [&](const char* Step) {
        if (swapped || std::string(Step) != step) return;
        swapped = true;
        swap.Do();
      };
      Replace(Svc / "sub" / "app.bin", Svc / "new.src");
      FileStepHook = nullptr;
      EXPECT_TRUE(swapped);
      EXPECT_EQ(Snapshot(Outside), outside);
      for (const auto& [name, content] : Snapshot(Svc)) {
        EXPECT_EQ(content.find("OUTSIDE"), std::string::npos) << name; // nothing was read from outside
        EXPECT_NE(fs::path(name).extension(), ".kxpart") << name;      // and no temporary is left
      }
    }
  }
}

// A replacement that cannot succeed is refused before anything moves and without the waits: a source
// that is gone (the same command sent again after it went through) must not make the new version the
// backup.
TEST_F(ReplaceSafetyTest, ReplacementThatCannotSucceedIsRefusedAtOnce) {
  kxtest::WriteFileBytes((Svc / "app.bin").string(), "V2");
  kxtest::WriteFileBytes((Svc / "app.bin.bak").string(), "V1");
  struct Case {
    const char* What;
    fs::path Target, Source;
    const char* Trace;
  };
  const Case kCases[] = {
      {"a source that is gone", Svc / "app.bin", Svc / "gone.src", "the source"},
      {"a target folder that does not exist", Svc / "missing" / "app.bin", Svc / "new.src",
       "Cannot open the folder"},
      // No file system takes a name of 300 bytes: the path cannot be looked at, so it is not let through.
      {"a target name too long to look at", Svc / std::string(300, 'a'), Svc / "new.src",
       "Replacement refused: the target"},
  };
  kxtest::WriteFileBytes((Svc / "new.src").string(), "V3");
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.What);
    EXPECT_TRUE(EndsWithoutWaiting(k.Target, k.Source));
    EXPECT_NE(Service->TraceText().find(k.Trace), std::string::npos) << Service->TraceText();
  }
  EXPECT_EQ(kxtest::ReadFileBytes((Svc / "app.bin").string()), "V2");
  EXPECT_EQ(kxtest::ReadFileBytes((Svc / "app.bin.bak").string()), "V1");
  EXPECT_EQ(kxtest::ReadFileBytes((Svc / "new.src").string()), "V3");
}

// A disk that takes no more bytes fails the replacement once, with its reason, instead of holding the
// command queue through a minute of attempts; the old file and its backup stay whole.
TEST_F(ReplaceSafetyTest, FullDiskFailsOnceAndKeepsTheFiles) {
  const std::string big(64 * 1024, 'b');
  kxtest::WriteFileBytes((Svc / "app.bin").string(), big);
  kxtest::WriteFileBytes((Svc / "app.bin.bak").string(), "V0");
  kxtest::WriteFileBytes((Svc / "new.src").string(), "V2");
  // Writes beyond 4 KiB fail as on a full disk (the file-size limit stands in for it).
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  rlimit small = old;
  small.rlim_cur = 4096;
  setrlimit(RLIMIT_FSIZE, &small);
  const bool once = EndsWithoutWaiting(Svc / "app.bin", Svc / "new.src");
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, SIG_DFL);
  EXPECT_TRUE(once);
  const std::string trace = Service->TraceText();
  EXPECT_NE(trace.find("could not be copied to"), std::string::npos) << trace;
  EXPECT_NE(trace.find("given up"), std::string::npos) << trace;
  EXPECT_EQ(kxtest::ReadFileBytes((Svc / "app.bin").string()), big);
  EXPECT_EQ(kxtest::ReadFileBytes((Svc / "app.bin.bak").string()), "V0");
  for (const auto& e : fs::directory_iterator(Svc))
    EXPECT_NE(e.path().extension(), ".kxpart") << e.path();
}

} // namespace
