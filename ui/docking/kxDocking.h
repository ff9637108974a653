// Start-up of the docking library, for programs (tests may start single units instead).
#pragma once

// Starts the docking units once each through the units loader: the resource strings, the NET and Office
// painters, then the dock-control unit (the site classes registered by name, then the standard painter).
// Their shut-downs run newest first. The controller is made on first use, not here.
void kxDockingInitialize();
