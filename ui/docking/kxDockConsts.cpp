/*
 * Supplies the docking code's error texts and makes them known, by name, to the shared
 * resource-string repository. The texts are constant records, and one table lists their names,
 * addresses and ids. Registering hands the repository a product name and a callback; the callback
 * walks the table and adds the name and record of each entry. Unregistering passes the same
 * product name.
 */
#include "ui/docking/kxDockConsts.h"

#include "ui/foundation/kxCore.h"

const TResStringRec skxInvalidLayoutSiteDeleting{u"You cannot delete a TkxLayoutDockSite."};
const TResStringRec skxInvalidFloatSiteDeleting{u"You cannot delete a TkxFloatDockSite."};
const TResStringRec skxInvalidFloatingDeleting{u"You cannot delete a TkxCustomDockSite in floating mode."};
const TResStringRec skxInvalidParentAssigning{u"You cannot set the parent for this component."};
const TResStringRec skxInvalidOwner{u"The Owner of the TkxCustomDockControl must be TCustomForm."};
// Carries a %s placeholder, so the code that raises it has to format one string argument into it.
const TResStringRec skxInvalidParent{u"The Parent of the %s must be TkxCustomDockControl."};
const TResStringRec skxInvalidDockSiteParent{
    u"The Parent of the TkxDockSite cannot be TkxCustomDockControl."};
const TResStringRec skxInvalidFloatSiteParent{
    u"The Parent of the TkxFloatDockSite can only be TkxFloatForm."};
const TResStringRec skxInvalidPanelChild{
    u"You cannot insert a TkxCustomDockControl into TkxDockPanel (%s is being inserted)."};
const TResStringRec skxInvalidSiteChild{
    u"You can only insert a TkxCustomDockControl into TkxCustomDockSite (%s is being inserted)."};
const TResStringRec skxInvaldZoneOwner{
    u"You cannot create a TkxZone without the owning TkxCustomDockControl."};
const TResStringRec skxInternalErrorAutoHide{u"Internal error while autohide controls."};
const TResStringRec skxInternalErrorPainter{u"Internal error in the TkxCustomDockControl painter."};
const TResStringRec skxInternalErrorLayout{u"Internal error in the %s object layout."};
const TResStringRec skxInternalErrorCreateLayout{u"Internal error while creating a %s object layout."};
const TResStringRec skxInternalErrorDestroyLayout{u"Internal error while destroying a %s object layout."};
const TResStringRec skxManagerError{u"You cannot have more than one TkxDockingManager instance on a Form."};
const TResStringRec skxAncestorError{
    u"Docking and auto hiding operations are not available for controls declared in an ancestor form."};

const char16_t* const kxDockConstsProductName = u"KavrinDocking";

// The rows hold addresses of the records above, not copies of the texts. The header fixes the size
// at 18: a nineteenth row would not compile, while a missing one would leave a zeroed entry that
// the callback still passes on. The ids do not rise through the table (64527 is followed by
// 64496), so it cannot be searched as a sorted list.
const TkxDockResourceStringEntry kxDockResourceStrings[kxDockResourceStringCount] = {
    {u"skxInvalidLayoutSiteDeleting", &skxInvalidLayoutSiteDeleting, 64521},
    {u"skxInvalidFloatSiteDeleting", &skxInvalidFloatSiteDeleting, 64522},
    {u"skxInvalidFloatingDeleting", &skxInvalidFloatingDeleting, 64523},
    {u"skxInvalidParentAssigning", &skxInvalidParentAssigning, 64524},
    {u"skxInvalidOwner", &skxInvalidOwner, 64525},
    {u"skxInvalidParent", &skxInvalidParent, 64526},
    {u"skxInvalidDockSiteParent", &skxInvalidDockSiteParent, 64527},
    {u"skxInvalidFloatSiteParent", &skxInvalidFloatSiteParent, 64496},
    {u"skxInvalidPanelChild", &skxInvalidPanelChild, 64497},
    {u"skxInvalidSiteChild", &skxInvalidSiteChild, 64498},
    {u"skxInvaldZoneOwner", &skxInvaldZoneOwner, 64499},
    {u"skxInternalErrorAutoHide", &skxInternalErrorAutoHide, 64500},
    {u"skxInternalErrorPainter", &skxInternalErrorPainter, 64501},
    {u"skxInternalErrorLayout", &skxInternalErrorLayout, 64502},
    {u"skxInternalErrorCreateLayout", &skxInternalErrorCreateLayout, 64503},
    {u"skxInternalErrorDestroyLayout", &skxInternalErrorDestroyLayout, 64504},
    {u"skxManagerError", &skxManagerError, 64505},
    {u"skxAncestorError", &skxAncestorError, 64506},
};

namespace {

// Runs when the repository calls it, not at registration in this code. It passes the name and the
// record; the Id column stays in the table.
void AddResourceStringNames(TkxProductResourceStrings* AProduct) {
  for (const TkxDockResourceStringEntry& E : kxDockResourceStrings)
    AProduct->Add(E.Name, E.Value);
}

} // namespace

// A null repository makes this a no-op, and the same holds for the unregistering below.
void kxDockConstsRegister() {
  if (TkxResourceStringsRepository* R = kxResourceStringsRepository())
    R->RegisterProduct(kxDockConstsProductName, &AddResourceStringNames);
}

void kxDockConstsUnregister() {
  if (TkxResourceStringsRepository* R = kxResourceStringsRepository())
    R->UnRegisterProduct(kxDockConstsProductName);
}
