// The data controller's error messages.
#pragma once

#include "platform/runtime/ResStrings.h"

extern const TResStringRec gxSDataReadError, gxSDataWriteError, gxSDataItemExistError,
    gxSDataRecordIndexError, gxSDataItemIndexError, gxSDataProviderModeError, gxSDataInvalidStreamFormat,
    gxSDataRowIndexError, gxSDataCustomDataSourceInvalidCompare, gxSDBDetailFilterControllerNotFound,
    gxSDBNotInGridMode, gxSDBKeyFieldNotFound;
// The name under which the set is registered with the resource-string repository.
extern const char16_t* const gxDataConstsProductName;
