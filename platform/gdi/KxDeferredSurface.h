// Our addition for the window layer: surface DCs whose pixels are made only when a call first reads or
// draws them, so that a DC used only to measure text or read device caps costs no pixels.
#pragma once

#include "platform/gdi/WinGDI.h"

// Gives a deferred DC its pixels with KxSetDCSurface. GDI calls it before the call that needs the pixels
// takes GDI's own lock, so it may take locks of its own that come before that one; a DC it leaves
// without pixels draws nothing and reads as empty.
using KxSurfaceProvider = void (*)(HDC hdc);
void KxSetSurfaceProvider(KxSurfaceProvider provider);

// A surface DC of the given size whose pixels the provider makes on first need; released with DeleteDC.
HDC KxCreateDeferredSurfaceDC(LONG width, LONG height);
