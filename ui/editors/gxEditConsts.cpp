/*
 * Turns the three string lists of the header into text objects, add routines and start-up
 * registrations. Each list is expanded twice here: once to define a TResStringRec per entry, and
 * once inside an add routine that hands every name and object address to a product. The
 * registration objects at the end tie a product name to its add routine. They stand last because
 * objects of one file are constructed from top to bottom, so the texts and product names are ready
 * before a registration refers to them.
 */
#include "ui/editors/gxEditConsts.h"

#include "ui/foundation/kxCore.h"

// A const object at namespace scope is private to its file unless it was declared extern before.
// The header included above makes that declaration, so these definitions are the ones other files
// link to. The semicolon is part of the macro because the lists put nothing between their entries.
#define GX_DEFINE_RESOURCE_STRING(AName, AText) const TResStringRec AName{AText};
// The first entry becomes const TResStringRec gxSEditButtonCancel{u"Cancel"}; and the rest follow
// in list order.
GX_EDIT_RESOURCE_STRINGS(GX_DEFINE_RESOURCE_STRING)
GX_FILTER_CONTROL_RESOURCE_STRINGS(GX_DEFINE_RESOURCE_STRING)
GX_EXT_EDIT_RESOURCE_STRINGS(GX_DEFINE_RESOURCE_STRING)
#undef GX_DEFINE_RESOURCE_STRING

const char16_t* const gxEditorsProductName = u"kxEditorsStrings";
// A pointer to a literal is set before any constructor runs, so start-up code in other files can
// already read it.
const char16_t* const gxFilterControlProductName = u"kxFilterControlStrings";
const char16_t* const gxExtEditorsProductName = u"kxExtendedEditorsStrings";

// #AName turns the identifier into a literal and u## makes it UTF-16, so gxSEditButtonOK gives
// AProduct->Add(u"gxSEditButtonOK", &gxSEditButtonOK). The registered name is therefore the C++
// name itself, and renaming a constant also renames its key. The macro works only inside a
// function whose parameter is called AProduct.
#define GX_ADD_RESOURCE_STRING(AName, AText) AProduct->Add(u## #AName, &AName);

// AProduct is dereferenced for every entry without a test, so it must not be nil. The product gets
// the addresses of the constants, which live as long as the program's static objects.
void AddEditorsResourceStringNames(TkxProductResourceStrings* AProduct) {
  GX_EDIT_RESOURCE_STRINGS(GX_ADD_RESOURCE_STRING)
}

void AddgxFilterControlResourceStringNames(TkxProductResourceStrings* AProduct) {
  GX_FILTER_CONTROL_RESOURCE_STRINGS(GX_ADD_RESOURCE_STRING)
}

void AddgxExtEditResourceStringNames(TkxProductResourceStrings* AProduct) {
  GX_EXT_EDIT_RESOURCE_STRINGS(GX_ADD_RESOURCE_STRING)
}

#undef GX_ADD_RESOURCE_STRING

namespace {

// Each set is registered while the program runs and dropped at its shut-down.
const TkxResourceStringsRegistration EditorsRegistration(gxEditorsProductName,
                                                         &AddEditorsResourceStringNames);
// Passes the address of the add routine, not its result, so the strings are added when that
// routine is called. The three registrations are constructed in the order written and destroyed in
// reverse, before the text objects defined above them.
const TkxResourceStringsRegistration FilterControlRegistration(gxFilterControlProductName,
                                                               &AddgxFilterControlResourceStringNames);
const TkxResourceStringsRegistration ExtEditorsRegistration(gxExtEditorsProductName,
                                                            &AddgxExtEditResourceStringNames);

} // namespace
