// Start-up of the editors' units, for programs (tests may start single units instead).
#pragma once

// Starts the editors' units once each, in their order: the container unit (the popup hooks), the solid
// brush cache, the edit unit (validation icons, the mouse-wheel cursor, the default edit style
// controller) and the text edit unit. Each hands its shut-down to the units loader, which runs them
// newest first. Call it after kxSkinsInitialize. The resource strings register themselves.
void gxEditorsInitialize();
