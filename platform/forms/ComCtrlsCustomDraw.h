// Custom drawing of the list and tree views: the item states and the parts of an item.
#pragma once

#include "platform/forms/Controls.h"

// Custom drawing of the list and tree views
enum TCustomDrawStateItem {
  cdsSelected,
  cdsGrayed,
  cdsDisabled,
  cdsChecked,
  cdsFocused,
  cdsDefault,
  cdsHot,
  cdsMarked,
  cdsIndeterminate
};
using TCustomDrawState = TSet<TCustomDrawStateItem>;
enum TDisplayCode { drBounds, drIcon, drLabel, drSelectBounds };
