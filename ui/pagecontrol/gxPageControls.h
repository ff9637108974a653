// Start-up of the page control's units, for programs (tests may start single units instead).
#pragma once

// Starts the tab painters' units once each: the classic painters (styles 1-3 and 5-10, Tabs first as the
// default style), then the skin painter (style 11), so that a skinned look-and-feel finds the skin painter
// before the classic ones. Each hands its shut-down to the units loader, which runs them newest first.
// The resource strings register themselves.
void gxPageControlsInitialize();
