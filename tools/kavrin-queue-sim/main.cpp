// kavrin-queue-sim: stands in for the queue server on this machine.
//
//   kavrin-queue-sim [--monitor-port N] [--mode healthy|hang|error|exit] [--control FILE] [--help]
//
// The monitor page answers GET /monitor on port N (8558 by default) with 200 while healthy. --mode sets
// the first mode. While the simulator runs, writing a mode word into the control file switches the
// mode (the simulator removes the file once read); "exit" ends the simulator.
#include <cstdio>

#include "platform/runtime/Clock.h"
#include "platform/runtime/Process.h"
#include "platform/runtime/SysUtils.h"
#include "tools/kavrin-queue-sim/MonitorPage.h"
#include "tools/kavrin-queue-sim/QueueProtocol.h"
#include "tools/kavrin-queue-sim/TcpSide.h"

namespace {

struct TOptions {
  Integer MonitorPort = queuesim::TMonitorPage::kDefaultPort;
  queuesim::TMonitorMode Mode = queuesim::mmHealthy;
  String ControlFile;
  queuesim::TTcpOptions Tcp; // the message protocol (TcpSide.h)
};

constexpr const char* kUsage =
    "kavrin-queue-sim [--monitor-port N] [--mode healthy|hang|error|exit] [--control FILE] [--help]\n";

bool ParseOptions(TOptions& Options) {
  for (Integer i = 1; i <= ParamCount(); ++i) {
    const String arg = ParamStr(i);
    const bool hasValue = i < ParamCount();
    if (arg == u"--monitor-port" && hasValue) {
      if (!TryStrToInt(ParamStr(++i), Options.MonitorPort) || Options.MonitorPort < 0 ||
          Options.MonitorPort > 65535)
        return false;
    } else if (arg == u"--mode" && hasValue) {
      if (!queuesim::ParseMonitorMode(ParamStr(++i), Options.Mode)) return false;
    } else if (arg == u"--control" && hasValue) {
      Options.ControlFile = ParamStr(++i);
    } else {
      bool known = false;
      if (!queuesim::ParseTcpOption(i, Options.Tcp, known)) return false;
    }
  }
  return true;
}

} // namespace

int main() {
  for (Integer i = 1; i <= ParamCount(); ++i)
    if (ParamStr(i) == u"--help") {
      std::fputs(kUsage, stdout);
      std::fputs(queuesim::kTcpUsage, stdout);
      return 0;
    }
  TOptions options;
  if (!ParseOptions(options)) {
    std::fputs(kUsage, stderr);
    std::fputs(queuesim::kTcpUsage, stderr);
    return 2;
  }
  queuesim::TMonitorPage page(static_cast<Word>(options.MonitorPort), options.Mode);
  try {
    page.Start();
  } catch (const Exception& E) {
    std::fprintf(stderr, "kavrin-queue-sim: cannot serve the monitor page on port %d: %s\n",
                 options.MonitorPort, StringToUTF8(E.Message()).c_str());
    return 1;
  }
  std::unique_ptr<queuesim::TSimServer> tcp;
  try {
    tcp = queuesim::StartTcpSide(options.Tcp);
  } catch (const Exception& E) {
    std::fprintf(stderr, "kavrin-queue-sim: cannot start the message protocol on port %d: %s\n",
                 options.Tcp.Port, StringToUTF8(E.Message()).c_str());
    return 1;
  }
  if (tcp) std::printf("kavrin-queue-sim: message protocol on port %d\n", tcp->Port());
  std::printf("kavrin-queue-sim: monitor page on port %d, %s\n", page.Port(),
              StringToUTF8(queuesim::MonitorModeName(page.Mode())).c_str());
  std::fflush(stdout);
  while (page.Mode() != queuesim::mmExit) {
    if (page.PollControlFile(options.ControlFile)) {
      std::printf("kavrin-queue-sim: monitor page %s\n",
                  StringToUTF8(queuesim::MonitorModeName(page.Mode())).c_str());
      std::fflush(stdout);
    }
    Sleep(100);
  }
  tcp.reset();
  page.Stop();
  return 0;
}
