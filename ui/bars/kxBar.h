// The bar manager: the bar unit (its process-wide state, start-up and shut-down, the registered managers and
// the three input hooks, the item-class registry and the shared routines), the manager, bars, items, item
// links and the stored layout. Windows, painters and customization come from their own units, which fill
// the class references and procedure variables declared here.
#pragma once

#include "ui/bars/kxBarItemLinks.h"
