// The docking library's resource strings: every error the library raises carries one of these texts.
#pragma once

#include "platform/runtime/ResStrings.h"

extern const TResStringRec skxInvalidLayoutSiteDeleting;
extern const TResStringRec skxInvalidFloatSiteDeleting;
extern const TResStringRec skxInvalidFloatingDeleting;
extern const TResStringRec skxInvalidParentAssigning;
extern const TResStringRec skxInvalidOwner;
extern const TResStringRec skxInvalidParent;
extern const TResStringRec skxInvalidDockSiteParent;
extern const TResStringRec skxInvalidFloatSiteParent;
extern const TResStringRec skxInvalidPanelChild;
extern const TResStringRec skxInvalidSiteChild;
extern const TResStringRec skxInvaldZoneOwner;
extern const TResStringRec skxInternalErrorAutoHide;
extern const TResStringRec skxInternalErrorPainter;
extern const TResStringRec skxInternalErrorLayout;
extern const TResStringRec skxInternalErrorCreateLayout;
extern const TResStringRec skxInternalErrorDestroyLayout;
extern const TResStringRec skxManagerError;
extern const TResStringRec skxAncestorError;

// The product name of the string set.
extern const char16_t* const kxDockConstsProductName;

// A string of the set with its name and string-table id, in the order the set registers them.
struct TkxDockResourceStringEntry {
  const char16_t* Name;
  PResStringRec Value;
  int Id;
};
constexpr int kxDockResourceStringCount = 18;
extern const TkxDockResourceStringEntry kxDockResourceStrings[kxDockResourceStringCount];

// Registers the set with the resource-string repository (done by the docking start-up); the shut-down
// takes it out again.
void kxDockConstsRegister();
void kxDockConstsUnregister();
