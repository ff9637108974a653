/*
 * Defines the data controller's message texts and enters them, under one product name, in the
 * resource-string repository when the program starts. A static registration object hands over the
 * product name and a function that adds each message by its name and address. A new message needs
 * its definition here, its extern declaration in the header and its line in that function.
 */
#include "ui/foundation/gxDataConsts.h"

#include "ui/foundation/kxCore.h"

// These const objects have external linkage only because the header included above declares them
// extern.
const TResStringRec gxSDataReadError{u"Stream read error"};
const TResStringRec gxSDataWriteError{u"Stream write error"};
const TResStringRec gxSDataItemExistError{u"Item already exists"};
const TResStringRec gxSDataRecordIndexError{u"RecordIndex out of range"};
const TResStringRec gxSDataItemIndexError{u"ItemIndex out of range"};
const TResStringRec gxSDataProviderModeError{u"This operation is not supported in provider mode"};
const TResStringRec gxSDataInvalidStreamFormat{u"Invalid stream format"};
const TResStringRec gxSDataRowIndexError{u"RowIndex out of range"};
const TResStringRec gxSDataCustomDataSourceInvalidCompare{u"GetInfoForCompare not implemented"};
const TResStringRec gxSDBDetailFilterControllerNotFound{u"DetailFilterController not found"};
const TResStringRec gxSDBNotInGridMode{u"DataController not in GridMode"};
const TResStringRec gxSDBKeyFieldNotFound{u"Key Field not found"};

const char16_t* const gxDataConstsProductName = u"kxDataControllerStrings";

namespace {

void AddResourceStringNames(TkxProductResourceStrings* AProduct) {
  AProduct->Add(u"gxSDataReadError", &gxSDataReadError);
  AProduct->Add(u"gxSDataWriteError", &gxSDataWriteError);
  AProduct->Add(u"gxSDataItemExistError", &gxSDataItemExistError);
  AProduct->Add(u"gxSDataRecordIndexError", &gxSDataRecordIndexError);
  AProduct->Add(u"gxSDataItemIndexError", &gxSDataItemIndexError);
  AProduct->Add(u"gxSDataProviderModeError", &gxSDataProviderModeError);
  AProduct->Add(u"gxSDataInvalidStreamFormat", &gxSDataInvalidStreamFormat);
  AProduct->Add(u"gxSDataRowIndexError", &gxSDataRowIndexError);
  AProduct->Add(u"gxSDataCustomDataSourceInvalidCompare", &gxSDataCustomDataSourceInvalidCompare);
  AProduct->Add(u"gxSDBDetailFilterControllerNotFound", &gxSDBDetailFilterControllerNotFound);
  AProduct->Add(u"gxSDBNotInGridMode", &gxSDBNotInGridMode);
  AProduct->Add(u"gxSDBKeyFieldNotFound", &gxSDBKeyFieldNotFound);
}

// Placed last: objects in one file are initialized in order of definition, so the texts and the
// product name are ready before it.
const TkxResourceStringsRegistration Registration(gxDataConstsProductName, &AddResourceStringNames);

} // namespace
