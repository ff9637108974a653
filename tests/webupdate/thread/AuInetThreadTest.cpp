// The threaded update run: DoUpdate on the update thread, its questions, dialogs and progress window on
// the UI thread, its end (ThreadDone) there too; a cancel from the UI thread, and the engine freed while
// the run goes on.
#include "webupdate/AuInetThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>

#include "platform/forms/StdCtrls.h"
#include "platform/runtime/PathRoot.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/Threads.h"
#include "tests/support/WaitUntil.h"
#include "tests/webupdate/UpdateFixture.h"
#include "webupdate/AuDialogs.h"
#include "webupdate/AuProgressForm.h"

using namespace webupdate;

namespace wutest {
namespace {

// Records on which thread each question, dialog and progress window step ran.
class TThreadUpdate : public TRecordingUpdate {
  KX_CLASS(TThreadUpdate, TRecordingUpdate)
 public:
  String AppDir;
  std::vector<TThreadID> AskedOn, DialogsOn; // UI-side records
  std::atomic<TThreadID> RunOn{0};           // where the run's first status went out
  String ConvertPrefix(const String& Prefix) override {
    return Prefix == u"APP" ? AppDir : Inherited::ConvertPrefix(Prefix);
  }
  // With HoldAtStart the run waits before it connects until Release is set; Held tells it waits.
  bool HoldAtStart = false;
  std::atomic<bool> Held{false}, Release{false};
  void DoStatus(Integer Id, const String& Argument, Integer StatusCode, Integer ErrCode) override {
    if (Id == 968) RunOn = GetCurrentThreadId();
    if (Id == 963 && HoldAtStart) {
      Held = true;
      kxtest::WaitUntil([this] { return Release.load(); });
    }
    Inherited::DoStatus(Id, Argument, StatusCode, ErrCode);
  }

 protected:
  bool AskYesNo(const String&) override {
    AskedOn.push_back(GetCurrentThreadId());
    return true;
  }
  Integer RunDialog(TForm* Dialog) override {
    DialogsOn.push_back(GetCurrentThreadId());
    if (auto* d = dynamic_cast<TAuTextDialog*>(Dialog); d && d->AcceptButton)
      d->AcceptButton->SetChecked(true);
    return mrOk;
  }
};

class ThreadedUpdate : public UpdateTest {
 protected:
  void SetUp() override {
    UpdateTest::SetUp();
    T = UseEngine<TThreadUpdate>();
    T->AppDir = Path("app");
    T->SetUpdateType(fileUpdate);
    T->SetURL(Path("src/ctl.inf"));
    T->SetOnThreadUpdateDone([this](TObject*) {
      DoneOn = GetCurrentThreadId();
      Done = true;
    });
    Write("app/a.txt", "old A");
    Write("app/b.txt", "old B");
    Write("src/a.txt", "new A");
    Write("src/b.txt", "new B");
    Write("src/news.txt", "- Faster login\n");
    Write("src/terms.txt", "Terms\n");
    Write("src/ctl.inf",
          "[update]\nunconditional=1\n[whatsnew]\nfile=" + Dir + "/src/news.txt\n[eula]\nfile=" + Dir +
              "/src/terms.txt\n[files]\ncount=2\n[file1]\nurl=" + Dir +
              "/src/a.txt\ntargetdir={APP}\n[file2]\nurl=" + Dir + "/src/b.txt\ntargetdir={APP}\n");
  }
  // Runs what the update thread hands over until the run has ended.
  bool WaitForTheEnd() {
    return kxtest::WaitUntil([this] {
      CheckSynchronize();
      return Done;
    });
  }
  // Starts the threaded run with its first download held until Release is set; returns once the run
  // is inside that download.
  void StartHeldInTheFirstDownload() {
    T->SetUpdateUpdate(auuSilent);
    T->SetOnFileProgress([this](TObject*, const String&, Integer, Integer) {
      InDownload = true;
      kxtest::WaitUntil([this] { return Release.load(); });
    });
    T->DoThreadUpdate(false);
    ASSERT_TRUE(kxtest::WaitUntil([this] {
      CheckSynchronize();
      return InDownload.load();
    }));
  }
  std::atomic<bool> InDownload{false}, Release{false};
  TThreadUpdate* T = nullptr;
  bool Done = false;
  TThreadID DoneOn = 0;
};

TEST_F(ThreadedUpdate, FilesArriveAndEveryDialogRunsOnTheUIThread) {
  T->SetUpdateUpdate(auuPromptOnce);
  T->SetShowDownloadProgress(true);
  std::atomic<bool> progressWindow{false};
  T->SetOnFileProgress([&](TObject*, const String&, Integer, Integer) {
    // On the update thread, after the UI thread made the window and set it to this file.
    if (T->ProgressForm() != nullptr) progressWindow = true;
  });
  T->DoThreadUpdate(false);
  EXPECT_TRUE(T->ThreadRunning());
  ASSERT_TRUE(WaitForTheEnd());
  EXPECT_FALSE(T->ThreadRunning());
  EXPECT_EQ(Read("app/a.txt"), "new A");
  EXPECT_EQ(Read("app/b.txt"), "new B");
  EXPECT_NE(T->RunOn.load(), MainThreadID);
  EXPECT_EQ(T->Find(968)->Argument, u"Threaded update");
  EXPECT_EQ(T->AskedOn, std::vector<TThreadID>{MainThreadID});                   // the one download question
  EXPECT_EQ(T->DialogsOn, (std::vector<TThreadID>{MainThreadID, MainThreadID})); // what's new, agreement
  EXPECT_TRUE(progressWindow);
  EXPECT_EQ(T->ProgressForm(), nullptr);
  EXPECT_EQ(DoneOn, MainThreadID);
  EXPECT_TRUE(T->Sent(960));
  EXPECT_TRUE(T->Sent(948));
}

// A cancel from the UI thread while the first file comes in: that target keeps its old file, the second
// is not fetched, the after-actions and OnSuccess do not run, and the run still ends on the UI thread.
TEST_F(ThreadedUpdate, CancelFromTheUIThreadStopsTheRun) {
  bool success = false;
  T->SetOnSuccess([&](TObject*) { success = true; });
  StartHeldInTheFirstDownload();
  T->Cancel();
  Release = true;
  ASSERT_TRUE(WaitForTheEnd());
  EXPECT_EQ(Read("app/a.txt"), "old A");
  EXPECT_EQ(Read("app/b.txt"), "old B");
  EXPECT_FALSE(success);
  EXPECT_FALSE(T->Sent(948));
  EXPECT_TRUE(T->Sent(960));
}

// An exception of the run ("No host specified" for FTP without a host) ends it through the log, and the
// run still ends on the UI thread; a second start while one runs is refused.
TEST_F(ThreadedUpdate, ExceptionOfTheRunGoesToTheLogAndTheRunEnds) {
  T->SetUpdateType(ftpUpdate);
  T->SetHost(String());
  T->DoThreadUpdate(false);
  T->DoThreadUpdate(false); // refused: one runs
  ASSERT_TRUE(WaitForTheEnd());
  EXPECT_EQ(DoneOn, MainThreadID);
  std::string log = kxtest::ReadFileBytes(NativePath(AuLogFilePath()));
  EXPECT_NE(log.find("Threaded update ended: No host specified"), std::string::npos) << log;
  EXPECT_NE(log.find("A threaded update is running already"), std::string::npos) << log;
  EXPECT_EQ(T->Find(968)->Argument, u"Threaded update");
}

// A cancel given before the run has fetched its control file holds: nothing is downloaded.
TEST_F(ThreadedUpdate, CancelBeforeTheControlFileHolds) {
  T->SetUpdateUpdate(auuSilent);
  T->HoldAtStart = true;
  T->DoThreadUpdate(false);
  ASSERT_TRUE(kxtest::WaitUntil([this] { return T->Held.load(); }));
  T->Cancel();
  T->Release = true;
  ASSERT_TRUE(WaitForTheEnd());
  EXPECT_EQ(Read("app/a.txt"), "old A");
  EXPECT_TRUE(T->DialogsOn.empty());
  EXPECT_FALSE(T->Sent(948));
}

// Freeing the engine while its thread runs cancels the run and waits for its end, which then touches no
// freed engine and calls no handler.
TEST_F(ThreadedUpdate, FreeingTheEngineDuringTheRunWaitsForIt) {
  StartHeldInTheFirstDownload();
  Release = true;
  T->Free();
  Au = T = nullptr;
  EXPECT_FALSE(Done);
  EXPECT_EQ(Read("app/a.txt"), "old A");
  EXPECT_EQ(Read("app/b.txt"), "old B");
  Au = New<TRecordingUpdate>(nullptr); // for the fixture's end
}

} // namespace
} // namespace wutest
