// Program entry of the updater and health-check service.
#include "platform/system/SvcMgr.h"
#include "service/KavrinUpdaterService.h"

int main() {
  if (!SvcMgr::Application->DelayInitialize() || SvcMgr::Application->Installing())
    SvcMgr::Application->Initialize();
  SvcMgr::Application->CreateForm(quilmar::kavrinupdaterservice);
  const int rc = SvcMgr::Application->Run();
  FreeAndNil(SvcMgr::Application);
  return rc;
}
