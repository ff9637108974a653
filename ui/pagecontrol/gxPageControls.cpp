/*
 * Starts the classic tab painters before the skin painter, in fixed order.
 */
#include "ui/pagecontrol/gxPageControls.h"

#include "ui/pagecontrol/gxPCPaintersClassic.h"
#include "ui/pagecontrol/gxPCPaintersSkin.h"

void gxPageControlsInitialize() {
  gxPCClassicPaintersInitialize();
  gxPCSkinPainterInitialize();
}
