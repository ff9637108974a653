#include "ui/pagecontrol/gxPCPaintersClassic.h"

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
TClass ClassicPainterClass(Integer AIndex) {
  switch (AIndex) {
  case 0:
    return TgxPCTabsPainter::StaticClass();
  case 1:
    return TgxPCButtonsPainter::StaticClass();
  case 2:
    return TgxPCFlatButtonsPainter::StaticClass();
  case 3:
    return TgxPCFlatPainter::StaticClass();
  case 4:
    return TgxPCExtraFlatPainter::StaticClass();
  case 5:
    return TgxPCUltraFlatPainter::StaticClass();
  case 6:
    return TgxPCOffice11Painter::StaticClass();
  case 7:
    return TgxPCSlantedPainter::StaticClass();
  case 8:
    return TgxPCOneNotePainter::StaticClass();
  default:
    return nullptr;
  }
}

} // namespace

void gxPCClassicPaintersUnitInitialize() {
  for (Integer I = 0; TClass C = ClassicPainterClass(I); ++I)
    RegisterPCPainterClass(C);
}

void gxPCClassicPaintersUnitFinalize() {
  for (Integer I = 0; TClass C = ClassicPainterClass(I); ++I)
    UnregisterPCPainterClass(C);
}

void gxPCClassicPaintersInitialize() {
  if (FUnitRegistered) return;
  TkxUnitsLoader* Loader = kxUnitsLoader();
  if (!Loader) return;
  FUnitRegistered = true;
  Loader->AddUnit(&gxPCClassicPaintersUnitInitialize, &gxPCClassicPaintersUnitFinalize);
}
