/*
 * Defines both pointers non-null, so callers can call through them unchecked.
 */
#include "platform/forms/FlatSB.h"

TFlatSBSetScrollPos FlatSB_SetScrollPos = &SetScrollPos;
TFlatSBSetScrollInfo FlatSB_SetScrollInfo = &SetScrollInfo;
