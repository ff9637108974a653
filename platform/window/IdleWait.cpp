// The wait of the modal loops above the window layer.
#include "platform/window/WindowInternal.h"

BOOL KxWaitMessage() {
  if (!kxwin::RunIdleHandler()) WaitMessage();
  return TRUE;
}
