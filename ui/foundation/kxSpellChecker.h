// Where a spell checker plugs into the component layer: the slots of the one spell-checker instance,
// told to listeners when they change, and the context-popup hook through which the checker may take over
// a control's context menu. No spell checker ships with the layer, so by default the slots are empty and
// the hook declines every popup: the control shows its own menu.
#pragma once

#include "platform/forms/Controls.h"

class TPopupMenu;
class TgxEventHandlerCollection;

class IkxSpellChecker {
 public:
  virtual ~IkxSpellChecker() = default;
  // Shows the checker's menu (built on the control's popup menu, which may be none) at the point in the
  // control's client coordinates ((-1, -1) for the keyboard); false leaves the popup to the control.
  virtual bool HandleContextPopup(TControl* AControl, TPopupMenu* APopupMenu, const TPoint& AMousePos) = 0;
};
// Later revisions of the checker's interface.
class IkxSpellChecker2 : public virtual IkxSpellChecker {};
class IkxSpellChecker3 : public virtual IkxSpellChecker2 {};

// The slots of the spell checker in use; none when no checker is registered. They hold references and
// own nothing.
class TkxSpellCheckerInstance {
 public:
  static IkxSpellChecker* ISpellChecker();
  static void SetISpellChecker(IkxSpellChecker* AValue);
  static IkxSpellChecker2* ISpellChecker2();
  static void SetISpellChecker2(IkxSpellChecker2* AValue);
  static IkxSpellChecker3* ISpellChecker3();
  static void SetISpellChecker3(IkxSpellChecker3* AValue);
  // The handlers told when the checker in use changes (the checker calls them); made on first use, none
  // after the unit's end.
  static TgxEventHandlerCollection* SpellCheckerChanged();
};

// The base control's context-popup hook, installed when the unit is linked in: the checker's answer when
// there is one, else false.
bool kxSpellCheckerContextPopupHook(TControl* AControl, TPopupMenu* APopupMenu, const TPoint& AMousePos);

// The unit's end: the hook is taken out (when it is still this one), the slots emptied and the handlers
// freed. Handed to the units loader on the unit's first use.
void kxSpellCheckerUnitFinalize();
