// The service module in-process: settings, the places a replacement may touch, and the health check's
// timing under the fake clock.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/inet/HTTPClient.h"
#include "platform/registry/Registry.h"
#include "platform/runtime/FakeClock.h"
#include "platform/runtime/PathRoot.h"
#include "platform/system/HostNames.h"
#include "service/KavrinUpdaterService.h"
#include "tests/service/ServiceTestSupport.h"
#include "tests/support/TestSupport.h"
#include "tools/kavrin-queue-sim/MonitorPage.h"

using namespace quilmar;

namespace {

const Char* const kKey = u"Software\\Varnholt\\Kavrin Controller";

// The module with its trace lines kept and the health check's world played by the test.
class TTestService : public Tkavrinupdaterservice {
  KX_CLASS(TTestService, Tkavrinupdaterservice)
 public:
  enum TPage { pgHealthy, pgHang, pgError };

  void Trace(Integer Level, const String& Text) override {
    std::lock_guard<std::mutex> g(Lock);
    Lines.push_back(std::to_string(Level) + " " + StringToUTF8(Text));
  }
  std::vector<std::string> TraceLines() {
    std::lock_guard<std::mutex> g(Lock);
    return Lines;
  }

  // The world: whether QueueService exists, the page's answer for each request, kill and start.
  bool Present = true;
  std::function<TPage(int Index)> Page = [](int) { return pgHealthy; };
  bool Restarted = false;
  bool RealRequests = false; // the monitor page is asked over HTTP
  Int64 StopAtMs = -1;
  std::vector<Int64> Requests, Kills, Starts;

  static Int64 NowMs() { return Clock().MonotonicMicros() / 1000; }

 protected:
  bool QueueServiceExists(const String&) override { return Present; }
  String QueueServiceBinaryPath(const String&) override { return u"\"C:\\Kavrin\\queue server.exe\" -svc"; }
  Integer MonitorRequest(const String& URL) override {
    if (RealRequests) {
      Requests.push_back(NowMs());
      return Tkavrinupdaterservice::MonitorRequest(URL);
    }
    EXPECT_NE(StringToUTF8(URL).find(":8558/monitor"), std::string::npos);
    const TPage page = Restarted ? pgHealthy : Page(static_cast<int>(Requests.size()));
    Requests.push_back(NowMs());
    if (page == pgHang) {
      Sleep(static_cast<Cardinal>(Timing().ReadTimeoutMs));
      throw EHTTPReadTimeout(u"Read timed out.", 12002);
    }
    return page == pgError ? 500 : 200;
  }
  bool KillQueueServer(const String&, const String&) override {
    Kills.push_back(NowMs());
    return true;
  }
  bool StartQueueServer(const String&) override {
    Starts.push_back(NowMs());
    Restarted = true;
    return true;
  }
  void HandleRequests() override {
    if (StopAtMs >= 0 && NowMs() >= StopAtMs && !Stopping()) {
      bool stopped = false;
      ServiceStop(this, stopped);
    }
  }

 private:
  std::mutex Lock;
  std::vector<std::string> Lines;
};

class UpdaterServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KxRegCloseStores();
    TOwned<TRegistry> reg(New<TRegistry>());
    reg->SetRootKey(HKEY_LOCAL_MACHINE);
    reg->DeleteKey(kKey);
    Svc = New<TTestService>();
  }
  void TearDown() override { FreeAndNil(Svc); }

  // Runs the health loop on its own thread, moving the fake clock on whenever the loop waits.
  void RunHealthLoop(Int64 StopAtMs) {
    TFakeClock clock;
    SetClock(&clock);
    Svc->StopAtMs = StopAtMs;
    std::atomic<bool> done{false};
    std::thread loop([&] {
      Svc->ServiceExecute(Svc);
      done = true;
    });
    // The loop stops itself at StopAtMs; ten minutes more of its time is a broken build.
    EXPECT_TRUE(kxtest::AdvanceUntil(clock, [&] { return done.load(); }, 100, StopAtMs + 600000));
    loop.join();
    SetClock(nullptr);
  }

  TTestService* Svc = nullptr;
};

TEST_F(UpdaterServiceTest, MissingSettingsAreCreatedWithTheirDefaults) {
  Svc->ReadSettings();
  EXPECT_EQ(Svc->UpdatePort(), 60132);
  EXPECT_FALSE(Svc->DoKillOnNoResponse());
  TOwned<TRegistry> reg(New<TRegistry>());
  reg->SetRootKey(HKEY_LOCAL_MACHINE);
  ASSERT_TRUE(reg->OpenKeyReadOnly(kKey));
  EXPECT_EQ(reg->ReadInteger(u"UpdatePort"), 60132);
  EXPECT_EQ(reg->ReadInteger(u"DoKillOnNoResponse"), 0);
  EXPECT_TRUE(Svc->TraceLines().empty());
}

TEST_F(UpdaterServiceTest, StoredSettingsAreReadAndAWrongTypeIsTraced) {
  {
    TOwned<TRegistry> reg(New<TRegistry>());
    reg->SetRootKey(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(reg->OpenKey(kKey, true));
    reg->WriteInteger(u"UpdatePort", 61000);
    reg->WriteString(u"DoKillOnNoResponse", u"yes");
  }
  Svc->ReadSettings();
  EXPECT_EQ(Svc->UpdatePort(), 61000); // read before the failure
  EXPECT_FALSE(Svc->DoKillOnNoResponse());
  const auto lines = Svc->TraceLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("-1 Error reading registry : ", 0), 0u) << lines[0];
}

TEST(PathPolicy, PlacesAReplacementMayTouch) {
  const String folder = u"/srv/kavrin/";
  struct Case {
    const char16_t* Path;
    bool Inside;
  };
  const Case kCases[] = {
      {u"/srv/kavrin/app.exe", true},          {u"/srv/kavrin/sub/app.exe", true},
      {u"/srv/kavrin/../etc/passwd", false},   {u"/srv/kavrin", false},
      {u"/srv/kavrinX/app.exe", false},        {u"app.exe", false},
      {u"../kavrin/app.exe", false},           {u"", false},
      {u"/srv/kavrin/sub/../../x/app", false}, {u"/srv/kavrin/./app.exe", true},
  };
  for (const Case& k : kCases)
    EXPECT_EQ(PathLiesIn(folder, k.Path), k.Inside) << StringToUTF8(k.Path);
  // Windows forms map under the path root, as the folders do.
  const String programs = SpecialFolderPath(CSIDL_PROGRAM_FILESX86);
  EXPECT_TRUE(PathLiesIn(programs, programs + u"/Varnholt Kavrin/x.exe"));
  EXPECT_FALSE(PathLiesIn(programs, u"C:\\Windows\\x.exe"));
}

// The health check's timeline under the fake clock, in milliseconds of the service thread.
struct HealthCase {
  const char* Name;
  bool Enabled;
  bool Present;
  std::function<TTestService::TPage(int)> Page;
  Int64 StopAtMs;
  std::vector<Int64> Requests, Kills, Starts;
};

TEST_F(UpdaterServiceTest, HealthCheckTimeline) {
  using P = TTestService;
  const HealthCase kCases[] = {
      // Healthy twice, then hung until restarted: checks 31 s apart; the hung request times out after
      // 10 s, the double check follows 30 s later and times out too; kill, 4 s, restart, 60 s of rest;
      // then the next check finds the server healthy. Exactly one kill and one restart.
      {"hang after two healthy checks",
       true,
       true,
       [](int i) { return i >= 2 ? P::pgHang : P::pgHealthy; },
       280000,
       {0, 31000, 62000, 102000, 176500, 207500, 238500, 269500},
       {112000},
       {116000}},
      // One error answer, healthy at the double check: no kill; the next check follows 31 s after the
      // failed one began.
      {"error then healthy double check",
       true,
       true,
       [](int i) { return i == 1 ? P::pgError : P::pgHealthy; },
       100000,
       {0, 31000, 61000, 62000, 93000},
       {},
       {}},
      // A stop during the 30 s wait skips the double check and the kill.
      {"stop during the wait",
       true,
       true,
       [](int i) { return i == 1 ? P::pgHang : P::pgHealthy; },
       50000,
       {0, 31000},
       {},
       {}},
      {"health check off", false, true, [](int) { return P::pgHang; }, 100000, {}, {}, {}},
      {"no QueueService", true, false, [](int) { return P::pgHang; }, 100000, {}, {}, {}},
  };
  for (const HealthCase& k : kCases) {
    SCOPED_TRACE(k.Name);
    FreeAndNil(Svc);
    {
      TOwned<TRegistry> reg(New<TRegistry>());
      reg->SetRootKey(HKEY_LOCAL_MACHINE);
      ASSERT_TRUE(reg->OpenKey(kKey, true));
      reg->WriteBool(u"DoKillOnNoResponse", k.Enabled);
    }
    Svc = New<TTestService>();
    Svc->SetTiming(THealthTiming());
    Svc->ReadSettings();
    Svc->Present = k.Present;
    Svc->Page = k.Page;
    RunHealthLoop(k.StopAtMs);
    EXPECT_EQ(Svc->Requests, k.Requests);
    EXPECT_EQ(Svc->Kills, k.Kills);
    EXPECT_EQ(Svc->Starts, k.Starts);
  }
  // The last run's trace names the check's steps.
  FreeAndNil(Svc);
  Svc = New<TTestService>();
  Svc->SetTiming(THealthTiming());
  Svc->ReadSettings(); // DoKillOnNoResponse stays on from the cases above
  Svc->Page = kCases[0].Page;
  RunHealthLoop(120000);
  std::string all;
  for (const std::string& l : Svc->TraceLines())
    all += l + "\n";
  for (const char* part :
       {"0 Docheck http://", "0 -> 200 OK", "-1 Read timed out.", "0 Doublecheck http://",
        "-1 Kavrin server does not respond within requested timeframe.", "0 Start service",
        "0 Kavrin Server present!", "0 Service process : \"C:\\Kavrin\\queue server.exe\" -svc"})
    EXPECT_NE(all.find(part), std::string::npos) << part << "\n" << all;
}

// The computer name is this host's name cut to 15 characters; on a host with a longer name the check
// still reaches the healthy page, and nothing is killed.
TEST_F(UpdaterServiceTest, HealthCheckOnAHostWithALongName) {
  queuesim::TMonitorPage page(0, queuesim::mmHealthy);
  page.Start();
  SetHostName(u"kavrin-wallboard-host-01.example.invalid");
  {
    TOwned<TRegistry> reg(New<TRegistry>());
    reg->SetRootKey(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(reg->OpenKey(kKey, true));
    reg->WriteBool(u"DoKillOnNoResponse", true);
  }
  THealthTiming timing;
  timing.MonitorPort = page.Port();
  Svc->SetTiming(timing);
  Svc->ReadSettings();
  Svc->RealRequests = true;
  RunHealthLoop(100000);
  SetHostName(String());
  EXPECT_EQ(Svc->Requests, (std::vector<Int64>{0, 31000, 62000, 93000}));
  EXPECT_EQ(page.Requests(), 4);
  EXPECT_TRUE(Svc->Kills.empty());
  std::string all;
  for (const std::string& l : Svc->TraceLines())
    all += l + "\n";
  EXPECT_NE(all.find("0 Docheck http://KAVRIN-WALLBOAR:" + std::to_string(page.Port()) + "/monitor"),
            std::string::npos)
      << all;
  EXPECT_EQ(all.find("-1 "), std::string::npos) << all;
}

} // namespace
