// The owner of one object of the object model: it frees the object (Free(), the Destroy chain) when it
// goes out of scope, whether the scope ends normally or by an exception. release() hands the object on
// to a new owner, reset() frees it at once (or takes another).
//
//   TOwned<TStringList> Lines = MakeOwned<TStringList>();
//   Lines->LoadFromFile(FileName);          // Lines is freed even when this raises
//   return Lines.release();                 // ... or handed to the caller
#pragma once

#include <memory>
#include <utility>

#include "platform/runtime/Object.h"

// Frees an object through its Destroy chain; the deleter of TOwned.
struct TFreeObject {
  template <class T> void operator()(T* Obj) const { Obj->Free(); }
};

template <class T> using TOwned = std::unique_ptr<T, TFreeObject>;

// New<T>(Args...) held by its owner.
template <class T, class... A> TOwned<T> MakeOwned(A&&... Args) {
  return TOwned<T>(New<T>(std::forward<A>(Args)...));
}

// Takes ownership of an object made elsewhere (NewOf, a factory).
template <class T> TOwned<T> Owned(T* Obj) {
  return TOwned<T>(Obj);
}
