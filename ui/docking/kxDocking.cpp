/*
 * Queues the docking units' start-up and shut-down pairs in the units loader, once per program
 * run. The painter pairs register a painter class with the painters manager and take it out again
 * if that manager still exists.
 */
#include "ui/docking/kxDocking.h"

#include "ui/docking/kxDockConsts.h"
#include "ui/docking/kxDockControl.h"
#include "ui/docking/kxDockControlPainter.h"
#include "ui/docking/kxDockPanel.h"
#include "ui/foundation/kxCore.h"

namespace {

bool FUnitsRegistered = false;

void XPPainterUnitInitialize() {
  kxDockingPaintersManager()->Register(TkxDockControlXPPainter::StaticClass());
}

void XPPainterUnitFinalize() {
  // The dock-control unit is added later and so shuts down earlier, freeing the manager; this
  // accessor does not make a new one at exit.
  if (TkxDockingPaintersManager* M = kxDockingPaintersManagerIfMade())
    M->Unregister(TkxDockControlXPPainter::StaticClass());
}

void NETPainterUnitInitialize() {
  kxDockingPaintersManager()->Register(TkxDockControlNETPainter::StaticClass());
}

void NETPainterUnitFinalize() {
  if (TkxDockingPaintersManager* M = kxDockingPaintersManagerIfMade())
    M->Unregister(TkxDockControlNETPainter::StaticClass());
}

void OfficePainterUnitInitialize() {
  kxDockingPaintersManager()->Register(TkxDockControlOfficePainter::StaticClass());
}

void OfficePainterUnitFinalize() {
  if (TkxDockingPaintersManager* M = kxDockingPaintersManagerIfMade())
    M->Unregister(TkxDockControlOfficePainter::StaticClass());
}

} // namespace

void kxDockingInitialize() {
  if (FUnitsRegistered) return;
  TkxUnitsLoader* Loader = kxUnitsLoader();
  // The flag is still false here, so a later call can try again once a loader exists.
  if (!Loader) return;
  FUnitsRegistered = true;
  Loader->AddUnit(&kxDockConstsRegister, &kxDockConstsUnregister);
  Loader->AddUnit(&XPPainterUnitInitialize, &XPPainterUnitFinalize);
  Loader->AddUnit(&NETPainterUnitInitialize, &NETPainterUnitFinalize);
  Loader->AddUnit(&OfficePainterUnitInitialize, &OfficePainterUnitFinalize);
  Loader->AddUnit(&kxDockControlUnitInitialize, &kxDockControlUnitFinalize);
  Loader->AddUnit(&kxDockPanelUnitInitialize, &kxDockPanelUnitFinalize);
}
