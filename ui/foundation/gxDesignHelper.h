// What a form designer offers a component it designs: the selection, the modified mark and unique names.
// A component holds one only while a designer has set it; nothing in the programs sets one.
#pragma once

#include "platform/runtime/Components.h"

class IgxDesignHelper {
 public:
  virtual ~IgxDesignHelper() = default;
  virtual bool IsObjectSelected(TComponent* AOwner, TPersistent* AObject) = 0;
  virtual void SelectObject(TComponent* AOwner, TPersistent* AObject, bool AClearSelection = true,
                            bool AInvokeEditor = true) = 0;
  virtual void Modified() = 0;
  virtual String UniqueName(const String& ABaseName) = 0;
  // Whether the designer lets the component be deleted (it keeps, for one, what an ancestor form holds).
  virtual bool CanDeleteComponent(TComponent* /*AOwner*/, TComponent* /*AComponent*/) { return true; }
};
