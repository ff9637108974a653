/*
 * Defines the page control's message and hint texts and makes them known to the resource-string
 * registry. A table pairs each text with its name and string-table id, and a registration object
 * built at program start hands over the product name and a callback that adds the table's entries.
 */
#include "ui/pagecontrol/gxPCConsts.h"

#include "ui/foundation/kxCore.h"

// Texts with placeholders are a contract with the code that formats them: the number, order and
// type of the arguments must stay as they are. This one takes the rejected index first and the
// upper bound second.
const TResStringRec sgxPCImageListIndexError{u"Index (%d) must be between 0 and %d"};
const TResStringRec sgxPCNoBaseImages{u"BaseImages is not assigned"};
const TResStringRec sgxPCNoRegisteredStyles{u"There are no styles registered"};
const TResStringRec sgxPCPageIndexError{
    u"%d is an invalid PageIndex value.  PageIndex must be between 0 and %d"};
const TResStringRec sgxPCPainterClassError{u"PCPainterClass is nil"};
const TResStringRec sgxPCStandardStyleError{u"%s is an unsupported standard style"};
const TResStringRec sgxPCStyleNameError{u"%s is an unregistered style name"};
const TResStringRec sgxPCTabCountEqualsZero{u"Tabs.Count = 0"};
const TResStringRec sgxPCTabIndexError{u"Tab's index (%d) out of bounds"};
const TResStringRec sgxPCTabVisibleIndexOutsOfBounds{u"TabVisibleIndex (%d) must be between 0 and %d"};
const TResStringRec sgxPCVisibleTabListEmpty{u"There are no visible tabs"};
const TResStringRec sgxPCAllowRotateError{u"%s style does not support rotation of tabs"};
const TResStringRec sgxPCDefaultHintCloseButton{u"Close active tab"};
const TResStringRec sgxPCDefaultHintGoDialogButton{u"Open go dialog"};
const TResStringRec sgxPCDefaultHintTopLeftButton{u"Previous tab"};
const TResStringRec sgxPCDefaultHintBottomRightButton{u"Next tab"};
const TResStringRec sgxPCDefaultHintTabCloseButton{u"Close tab"};
const TResStringRec sgxPCDefaultHintNewButton{u"New tab"};

const char16_t* const gxPCConstsProductName = u"KavrinPageControl";

// The ids form two runs, 64535 to 64543 and 64512 to 64520, nine entries each. The header fixes
// the size at 18: one entry more fails to compile, one fewer leaves an entry with null pointers
// that the loop below would still pass on.
const TgxPCResourceStringEntry gxPCResourceStrings[gxPCResourceStringCount] = {
    {u"sgxPCImageListIndexError", &sgxPCImageListIndexError, 64535},
    {u"sgxPCNoBaseImages", &sgxPCNoBaseImages, 64536},
    {u"sgxPCNoRegisteredStyles", &sgxPCNoRegisteredStyles, 64537},
    {u"sgxPCPageIndexError", &sgxPCPageIndexError, 64538},
    {u"sgxPCPainterClassError", &sgxPCPainterClassError, 64539},
    {u"sgxPCStandardStyleError", &sgxPCStandardStyleError, 64540},
    {u"sgxPCStyleNameError", &sgxPCStyleNameError, 64541},
    {u"sgxPCTabCountEqualsZero", &sgxPCTabCountEqualsZero, 64542},
    {u"sgxPCTabIndexError", &sgxPCTabIndexError, 64543},
    {u"sgxPCTabVisibleIndexOutsOfBounds", &sgxPCTabVisibleIndexOutsOfBounds, 64512},
    {u"sgxPCVisibleTabListEmpty", &sgxPCVisibleTabListEmpty, 64513},
    {u"sgxPCAllowRotateError", &sgxPCAllowRotateError, 64514},
    {u"sgxPCDefaultHintCloseButton", &sgxPCDefaultHintCloseButton, 64515},
    {u"sgxPCDefaultHintGoDialogButton", &sgxPCDefaultHintGoDialogButton, 64516},
    {u"sgxPCDefaultHintTopLeftButton", &sgxPCDefaultHintTopLeftButton, 64517},
    {u"sgxPCDefaultHintBottomRightButton", &sgxPCDefaultHintBottomRightButton, 64518},
    {u"sgxPCDefaultHintTabCloseButton", &sgxPCDefaultHintTabCloseButton, 64519},
    {u"sgxPCDefaultHintNewButton", &sgxPCDefaultHintNewButton, 64520},
};

namespace {

void AddResourceStringNames(TkxProductResourceStrings* AProduct) {
  // Name and text are registered; the id is not passed on.
  for (const TgxPCResourceStringEntry& E : gxPCResourceStrings)
    AProduct->Add(E.Name, E.Value);
}

// Must stay below the texts and the table, because objects in one file are initialised from top to
// bottom and the callback reads both.
const TkxResourceStringsRegistration Registration(gxPCConstsProductName, &AddResourceStringNames);

} // namespace
