// The standard controls: label, edit and memo, push button, check box and radio button, group box,
// list box and combo box, one header each. The windowed ones subclass the platform's control window
// classes (StdWindowClasses.h) and learn what the user did from the notifications reflected to them
// (CN_COMMAND, CN_DRAWITEM); their state lives in the window while it exists, and in the component
// otherwise.
#pragma once

#include "platform/forms/StdCtrlsButton.h"
#include "platform/forms/StdCtrlsCheckBox.h"
#include "platform/forms/StdCtrlsComboBox.h"
#include "platform/forms/StdCtrlsEdit.h"
#include "platform/forms/StdCtrlsGroupBox.h"
#include "platform/forms/StdCtrlsLabel.h"
#include "platform/forms/StdCtrlsListBox.h"
#include "platform/forms/StdCtrlsMemo.h"
#include "platform/forms/StdCtrlsRadioButton.h"
