// Actions the forms library raises itself.
#pragma once

#include "platform/forms/ActnList.h"

// The application's new hint when it has no OnHint: offered to the controls of the active form, then of
// the main form, as CM_ACTIONEXECUTE (LParam: the action) until one answers non-zero; a status bar that
// shows hints takes it.
class THintAction : public TCustomAction {
  KX_CLASS(THintAction, TCustomAction)
};
