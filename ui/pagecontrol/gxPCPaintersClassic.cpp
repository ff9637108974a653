/*
 * Registers the classic painter classes and takes them out again, with both steps handed to the
 * units loader as callbacks. One ordered list serves start-up and shut-down, so a class added
 * there is covered by both.
 */
#include "ui/pagecontrol/gxPCPaintersClassic.h"

#include <array>

#include "ui/foundation/kxCore.h"
#include "ui/pagecontrol/gxPCPaintersButtons.h"
#include "ui/pagecontrol/gxPCPaintersExtraFlat.h"
#include "ui/pagecontrol/gxPCPaintersFlat.h"
#include "ui/pagecontrol/gxPCPaintersSlanted.h"
#include "ui/pagecontrol/gxPCPaintersTabs.h"

namespace {

bool FUnitRegistered = false;

// In registration order: the factory's default is the first class, and a look-and-feel's style is looked
// up from the last class down.
std::array<TClass, 9> ClassicPainterClasses() {
  return {TgxPCTabsPainter::StaticClass(),        TgxPCButtonsPainter::StaticClass(),
          TgxPCFlatButtonsPainter::StaticClass(), TgxPCFlatPainter::StaticClass(),
          TgxPCExtraFlatPainter::StaticClass(),   TgxPCUltraFlatPainter::StaticClass(),
          TgxPCOffice11Painter::StaticClass(),    TgxPCSlantedPainter::StaticClass(),
          TgxPCOneNotePainter::StaticClass()};
}

} // namespace

void gxPCClassicPaintersUnitInitialize() {
  for (TClass C : ClassicPainterClasses())
    RegisterPCPainterClass(C);
}

void gxPCClassicPaintersUnitFinalize() {
  for (TClass C : ClassicPainterClasses())
    UnregisterPCPainterClass(C);
}

void gxPCClassicPaintersInitialize() {
  if (FUnitRegistered) return;
  TkxUnitsLoader* Loader = kxUnitsLoader();
  if (!Loader) return;
  // Set only after a loader was found, so a call that gets a null loader changes nothing and a
  // later call can still register the unit.
  FUnitRegistered = true;
  Loader->AddUnit(&gxPCClassicPaintersUnitInitialize, &gxPCClassicPaintersUnitFinalize);
}
