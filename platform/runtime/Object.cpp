/*
 * Holds the root's class reference, whose null Parent ends the walk up the ancestor chain, and the
 * teardown that runs the virtual hooks before the memory is released.
 */
#include "platform/runtime/Object.h"

#include "platform/runtime/SysUtils.h"

TClass TObject::StaticClass() {
  static const TMetaClass meta{"TObject", nullptr, []() -> TObject* { return new TObject(); }, nullptr};
  return &meta;
}

String TObject::ClassName() const {
  return UTF8ToString(ClassType()->Name);
}

bool TObject::ClassInheritsFrom(TClass Cls, TClass AClass) {
  // Starts with Cls itself, so a class inherits from itself; a null Cls gives false.
  for (TClass c = Cls; c; c = c->Parent)
    if (c == AClass) return true;
  return false;
}

void TObject::Free() {
  BeforeDestruction();
  Destroy();
  delete this;
}

void RaiseAbstractClass(TClass Cls) {
  String name = Cls ? UTF8ToString(Cls->Name) : String(u"nil");
  throw EInvalidOperation(u"Cannot create an instance of abstract class " + name);
}
