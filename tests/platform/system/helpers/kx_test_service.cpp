// A service program for the tests. It appends what its module sees to $KAVRIN_ROOT/kx_test_service.log,
// one line each: "start <pid>", "stop". Switches:
//   --plain       no service framework: waits until killed (a program that reports nothing)
//   --fail-start  OnStart refuses to start
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/runtime/Clock.h"
#include "platform/system/SvcMgr.h"

namespace {

bool HasArg(int argc, char** argv, const char* Arg) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], Arg) == 0) return true;
  return false;
}

void Log(const std::string& Line) {
  const char* root = std::getenv("KAVRIN_ROOT");
  std::ofstream f(std::string(root ? root : ".") + "/kx_test_service.log", std::ios::app);
  f << Line << "\n";
}

bool FailStart = false;

class TKxTestService : public TService {
  KX_CLASS(TKxTestService, TService)
 public:
  void Create();
  TServiceController GetServiceController() override;
};

TKxTestService* KxTestService = nullptr;

void ServiceController(DWORD CtrlCode) {
  KxTestService->Controller(CtrlCode);
}

void TKxTestService::Create() {
  Inherited::Create();
  SetName(u"kxtestservice");
  SetDisplayName(u"Kavrin Test Service");
  SetAllowPause(false);
  OnStart = [](TService*, bool& Started) {
    Started = !FailStart;
    Log(Started ? "start " + std::to_string(getpid()) : "start refused");
  };
  OnStop = [](TService*, bool& Stopped) {
    Log("stop");
    Stopped = true;
  };
  OnExecute = [](TService* Sender) {
    while (!Sender->Terminated()) {
      Sleep(20);
      Sender->ServiceThread()->ProcessRequests(false);
    }
  };
}

TServiceController TKxTestService::GetServiceController() {
  return &ServiceController;
}

} // namespace

int main(int argc, char** argv) {
  if (HasArg(argc, argv, "--plain")) {
    for (;;)
      pause();
  }
  FailStart = HasArg(argc, argv, "--fail-start");
  if (!SvcMgr::Application->DelayInitialize() || SvcMgr::Application->Installing())
    SvcMgr::Application->Initialize();
  SvcMgr::Application->CreateForm(KxTestService);
  return SvcMgr::Application->Run();
}
