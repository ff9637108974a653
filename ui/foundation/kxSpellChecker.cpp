// The spell-checker slots and the context-popup hook.
#include "ui/foundation/kxSpellChecker.h"

#include "ui/foundation/gxClasses.h"
#include "ui/foundation/gxControlsTracking.h"
#include "ui/foundation/kxCore.h"

namespace {

// The slots are plain pointers that are stored and cleared but not freed here; the handler
// collection is the one object this state creates and frees.
struct TSpellCheckerUnit {
  IkxSpellChecker* SpellChecker = nullptr;
  IkxSpellChecker2* SpellChecker2 = nullptr;
  IkxSpellChecker3* SpellChecker3 = nullptr;
  TgxEventHandlerCollection* SpellCheckerChanged = nullptr;
  bool Started = false;
  // Once set it stays set: later setter calls are ignored and the finalizer is not registered
  // again.
  bool Finalized = false;
};

// A function-local static is built on first call, so other files' static initializers can use it
// in whatever order they run.
TSpellCheckerUnit& Unit() {
  static TSpellCheckerUnit U;
  return U;
}

// The end goes to the units loader on first use, not while the program's statics are being made.
TSpellCheckerUnit& StartedUnit() {
  TSpellCheckerUnit& U = Unit();
  if (!U.Started && !U.Finalized) {
    U.Started = true;
    if (TkxUnitsLoader* Loader = kxUnitsLoader()) Loader->AddUnit(nullptr, &kxSpellCheckerUnitFinalize);
  }
  return U;
}

// A plain assignment: the hook variable is constant-initialized, so the order of the statics is no matter.
[[maybe_unused]] const bool kInstallContextPopupHook = [] {
  gxContextPopupHookFunc = &kxSpellCheckerContextPopupHook;
  return true;
}();

} // namespace

// Reads through Unit(), so a mere query does not register the finalizer; the result is null until
// a checker is set and again after finalization.
IkxSpellChecker* TkxSpellCheckerInstance::ISpellChecker() {
  return Unit().SpellChecker;
}

void TkxSpellCheckerInstance::SetISpellChecker(IkxSpellChecker* AValue) {
  TSpellCheckerUnit& U = StartedUnit();
  if (!U.Finalized) U.SpellChecker = AValue;
}

IkxSpellChecker2* TkxSpellCheckerInstance::ISpellChecker2() {
  return Unit().SpellChecker2;
}

void TkxSpellCheckerInstance::SetISpellChecker2(IkxSpellChecker2* AValue) {
  TSpellCheckerUnit& U = StartedUnit();
  if (!U.Finalized) U.SpellChecker2 = AValue;
}

IkxSpellChecker3* TkxSpellCheckerInstance::ISpellChecker3() {
  return Unit().SpellChecker3;
}

void TkxSpellCheckerInstance::SetISpellChecker3(IkxSpellChecker3* AValue) {
  TSpellCheckerUnit& U = StartedUnit();
  if (!U.Finalized) U.SpellChecker3 = AValue;
}

TgxEventHandlerCollection* TkxSpellCheckerInstance::SpellCheckerChanged() {
  TSpellCheckerUnit& U = StartedUnit();
  // Made on first request; after finalization none is made and the result is null, so callers must
  // test it.
  if (!U.SpellCheckerChanged && !U.Finalized) U.SpellCheckerChanged = New<TgxEventHandlerCollection>();
  return U.SpellCheckerChanged;
}

bool kxSpellCheckerContextPopupHook(TControl* AControl, TPopupMenu* APopupMenu, const TPoint& AMousePos) {
  IkxSpellChecker* Checker = TkxSpellCheckerInstance::ISpellChecker();
  // With no checker the test stops at the null pointer and the hook returns false.
  return Checker && Checker->HandleContextPopup(AControl, APopupMenu, AMousePos);
}

void kxSpellCheckerUnitFinalize() {
  TSpellCheckerUnit& U = Unit();
  if (U.Finalized) return;
  // Set before the clearing below, so a setter called while the collection is being freed cannot
  // refill a slot.
  U.Finalized = true;
  // Removes the hook only if it is still this one; a replacement installed by other code stays.
  if (gxContextPopupHookFunc == &kxSpellCheckerContextPopupHook) gxContextPopupHookFunc = nullptr;
  U.SpellChecker = nullptr;
  U.SpellChecker2 = nullptr;
  U.SpellChecker3 = nullptr;
  FreeAndNil(U.SpellCheckerChanged);
}
