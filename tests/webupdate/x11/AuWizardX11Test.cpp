// The update wizard on a private Xvfb through its probe program (probe/AuWizardProbe.cpp) and real X
// input, against the local HTTP server: xdotool clicks Start, Get update, Next and Restart; the files
// land in the application's folder and the new executable is handed over (screenshots in x11-shots/ of
// the build tree).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/ProbeLines.h"
#include "tests/support/TestSupport.h"
#include "tests/support/TinyHttpServer.h"
#include "tests/support/XvfbSession.h"

namespace {

TEST(AuWizardOnX11, ClicksThroughStartGetUpdateNextAndRestart) {
  kxtest::XvfbSession x;
  if (!x.Running()) GTEST_SKIP() << "Xvfb could not start (is the xvfb package installed?)";
  const std::string Shots = kxtest::TestBuildDir() + "/x11-shots";
  x.Run("mkdir -p '" + Shots + "'");
  const std::string dir = kxtest::MakeTempDir("auwizard-x11");
  std::filesystem::create_directories(dir + "/src");
  std::filesystem::create_directories(dir + "/app");
  kxtest::WriteFileBytes(dir + "/src/wall.exe", "new executable");
  kxtest::WriteFileBytes(dir + "/src/queues.dat", "new queues");
  kxtest::WriteFileBytes(dir + "/app/queues.dat", "old queues");
  // The cd keeps the folder out of the archive, so the member is plain "wall.exe", the name that
  // appname in the control file ends in and that the probe later reports.
  ASSERT_EQ(std::system(("cd '" + dir + "/src' && gcab -c exe.cab wall.exe >/dev/null").c_str()), 0);
  const std::string src = dir + "/src";
  kxtest::TTinyHttpServer server([&](const kxtest::THttpRequestSeen& R, kxtest::THttpPeer& Peer) {
    // The target keeps its leading slash, so "/ctl.inf" is looked up as src + "/ctl.inf"; a name
    // that is not there gets a 404.
    if (std::filesystem::exists(src + R.Target))
      Peer.Send(kxtest::TTinyHttpServer::Response(200, "OK", kxtest::ReadFileBytes(src + R.Target)));
    else
      Peer.Send(kxtest::TTinyHttpServer::Response(404, "Not Found", "nope"));
  });
  const std::string base = server.Url("/");
  // Can be written only once the server runs, because the file URLs contain its address. The probe
  // turns {APP} into the folder it gets as its second argument, and count has to match the number
  // of file sections.
  kxtest::WriteFileBytes(src + "/ctl.inf", "[update]\nunconditional=1\n[application]\nappupdate=1\n"
                                           "appname={APP}\\wall.exe\nappcomps=exe.cab\n[files]\ncount=2\n"
                                           "[file1]\nurl=" +
                                               base +
                                               "queues.dat\ntargetdir={APP}\ndescr=Queues\n"
                                               "[file2]\nurl=" +
                                               base + "exe.cab\ntargetdir={APP}\ndescr=Wallboard\n");

  const std::string root = kxtest::MakeTempDir("auwizard-probe-root");
  kxtest::ChildProcess probe({kxtest::TestToolDir() + "/kx_auwizard_probe", base + "ctl.inf", dir + "/app"},
                             x.ClientEnvironment({"KAVRIN_ROOT=" + root}));
  ASSERT_TRUE(probe.Started());
  // The names are those the probe prints, in the order in which the wizard reaches its pages; each
  // click below brings up the page the next round waits for.
  const char* const kSteps[] = {"welcome", "version", "files", "done"};
  for (const char* step : kSteps) {
    SCOPED_TRACE(step);
    int X = 0, Y = 0;
    // For "page welcome 400 300" the substr(5) cuts off "page " and leaves "welcome 400 300", from
    // which ReadPoint takes the button's middle.
    ASSERT_TRUE(kxtest::ReadPoint(probe.Expect(std::string("page ") + step).substr(5), step, X, Y))
        << probe.Seen();
    EXPECT_TRUE(x.Screenshot(Shots + "/auwizard_" + step + ".png"));
    // The probe reports a page only when its button is enabled, so the click needs no delay. The
    // screenshot comes first because the click leaves the page.
    ASSERT_TRUE(x.XdoTool("mousemove " + kxtest::PointText(X, Y) + " click 1"));
  }
  // These lines follow from the last click, the one on Restart. The new executable is checked by
  // its name alone, as the probe's handler prints it and installs nothing.
  EXPECT_EQ(probe.Expect("handed"), "handed wall.exe") << probe.Seen();
  EXPECT_EQ(probe.Expect("closes"), "closes") << probe.Seen();
  EXPECT_EQ(probe.Expect("closed"), "closed") << probe.Seen();
  EXPECT_EQ(probe.Wait(), 0);
  // Read after the probe has exited, when nothing in it can still be writing the file.
  EXPECT_EQ(kxtest::ReadFileBytes(dir + "/app/queues.dat"), "new queues");
}

} // namespace
