// More controls, one header each: the timer, the panel, the bevel, the image and the radio group.
#pragma once

#include "platform/forms/ExtCtrlsBevel.h"
#include "platform/forms/ExtCtrlsImage.h"
#include "platform/forms/ExtCtrlsPanel.h"
#include "platform/forms/ExtCtrlsRadioGroup.h"
#include "platform/forms/ExtCtrlsTimer.h"
#include "platform/forms/StdCtrls.h"
