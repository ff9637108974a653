// The cast of an object to another class or interface, kept while asked for the same object of the same
// class: a lookup made on every call costs a walk of the class's bases each time.
#pragma once

#include <typeinfo>

template <class TTo> class TgxKeptCast {
 public:
  template <class TFrom> TTo* operator()(TFrom* AObject) {
    const std::type_info* AType = AObject ? &typeid(*AObject) : nullptr;
    if (static_cast<const void*>(AObject) != FObject || AType != FType) {
      FObject = AObject;
      FType = AType;
      FResult = dynamic_cast<TTo*>(AObject);
    }
    return FResult;
  }

 private:
  const void* FObject = nullptr;
  const std::type_info* FType = nullptr;
  TTo* FResult = nullptr;
};
