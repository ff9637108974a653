// The classic tab painters' unit: its start-up registers the painter classes with the factory by style id
// (Tabs first, so that it is the default style) and its shut-down takes them out again.
#pragma once

void gxPCClassicPaintersUnitInitialize();
void gxPCClassicPaintersUnitFinalize();
// Hands the unit's start-up and shut-down to the units loader, once.
void gxPCClassicPaintersInitialize();
