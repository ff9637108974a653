// The container's posted short refresh, for the units of the editors that ask for one after the current
// message: one waits per window at a time.
#pragma once

class TgxContainer;

// Posts a short refresh to the container's window unless one is waiting already.
void gxPostShortRefresh(TgxContainer* AContainer);
