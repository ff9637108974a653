// Program entry of the updater and health-check service.
//
//   quilmar                      runs the service in the foreground
//   quilmar /install [/silent]   registers it in the service table
//   quilmar /uninstall [/silent] removes it from there
//   quilmar --help               prints this usage
#include <cstdio>

#include "platform/runtime/Process.h"
#include "platform/runtime/SysUtils.h"
#include "platform/system/SvcMgr.h"
#include "service/KavrinUpdaterService.h"

namespace {

constexpr const char* kUsage = "usage: quilmar [/install | /uninstall] [/silent]\n"
                               "       quilmar --help\n"
                               "Without options it runs the updater and health-check service; /install and\n"
                               "/uninstall (or -install, -uninstall) register it in or remove it from the\n"
                               "service table, /silent keeps their success message back.\n";

enum class TArguments { Run, Help, Bad };

// The service framework's own switches ("/name" or "-name", any letter case) and "--help".
TArguments CheckArguments() {
  for (Integer i = 1; i <= ParamCount(); ++i) {
    const String a = ParamStr(i);
    if (a == u"--help" || a == u"-h" || a == u"/?") return TArguments::Help;
    const bool isSwitch = a.size() > 1 && (a[0] == u'/' || a[0] == u'-');
    const String name = isSwitch ? a.substr(1) : String();
    if (!SameText(name, u"install") && !SameText(name, u"uninstall") && !SameText(name, u"silent"))
      return TArguments::Bad;
  }
  return TArguments::Run;
}

} // namespace

int main() {
  switch (CheckArguments()) {
  case TArguments::Help:
    std::fputs(kUsage, stdout);
    return 0;
  case TArguments::Bad:
    std::fputs(kUsage, stderr);
    return 2;
  case TArguments::Run:
    break;
  }
  if (!SvcMgr::Application->DelayInitialize() || SvcMgr::Application->Installing())
    SvcMgr::Application->Initialize();
  SvcMgr::Application->CreateForm(quilmar::kavrinupdaterservice);
  const int rc = SvcMgr::Application->Run();
  FreeAndNil(SvcMgr::Application);
  return rc;
}
