// Shared state of the graphics unit's sources.
#pragma once

#include "ui/foundation/gxGraphics.h"

// Starts the unit on first use of its state.
void gxCheckGraphicsInitialized();
// True once the unit has shut down.
bool gxGraphicsUnitIsFinalized();
// Frees the shared working bitmaps of image drawing.
void gxFreeImageBitmaps();
