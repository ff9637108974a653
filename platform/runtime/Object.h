// The root of the object model: class references, two-phase construction and destruction.
//
// The C++ constructor only zero-initializes. The designed constructor is a `Create(...)` method that
// begins with `Inherited::Create(...)`, so virtual calls made inside it reach the final class. Objects
// are made with New<T>(args...) and released with Free(), which runs BeforeDestruction() and the
// virtual Destroy() chain before deleting.
#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "platform/runtime/Finally.h"
#include "platform/runtime/Types.h"

class TObject;
class TPropertyTable;

struct TMetaClass {
  const char* Name;
  const TMetaClass* Parent;
  TObject* (*Factory)(); // null for abstract classes
  // Fills the table of the properties the class publishes (KX_PUBLISHED); null when it publishes none
  // of its own. Referencing it from the class reference keeps the defining source in every program.
  void (*Publish)(TPropertyTable&) = nullptr;
};
using TClass = const TMetaClass*;

// Declares that a class publishes properties: the class defines
// `void Self::PublishProperties(TPropertyTable& T)` in its source (platform/runtime/TypInfo.h).
#define KX_PUBLISHED(Self)                                                                                   \
 public:                                                                                                     \
  using KxPublishedBy = Self;                                                                                \
  static void PublishProperties(TPropertyTable& T);                                                          \
                                                                                                             \
 private:

template <class C> constexpr void (*KxPublisherOf())(TPropertyTable&) {
  if constexpr (requires { typename C::KxPublishedBy; }) {
    if constexpr (std::is_same_v<typename C::KxPublishedBy, C>) return &C::PublishProperties;
  }
  return nullptr;
}

// Declares the class reference of a class; put it first in the class body.
#define KX_CLASS(Self, Parent)                                                                               \
 public:                                                                                                     \
  using Inherited = Parent;                                                                                  \
  static TClass StaticClass() {                                                                              \
    static const TMetaClass meta{#Self, Parent::StaticClass(),                                               \
                                 []() -> TObject* { return static_cast<TObject*>(new Self()); },             \
                                 KxPublisherOf<Self>()};                                                     \
    return &meta;                                                                                            \
  }                                                                                                          \
  TClass ClassType() const override {                                                                        \
    return StaticClass();                                                                                    \
  }                                                                                                          \
                                                                                                             \
 private:

// The same for a class that cannot be instantiated.
#define KX_ABSTRACT_CLASS(Self, Parent)                                                                      \
 public:                                                                                                     \
  using Inherited = Parent;                                                                                  \
  static TClass StaticClass() {                                                                              \
    static const TMetaClass meta{#Self, Parent::StaticClass(), nullptr, KxPublisherOf<Self>()};              \
    return &meta;                                                                                            \
  }                                                                                                          \
  TClass ClassType() const override {                                                                        \
    return StaticClass();                                                                                    \
  }                                                                                                          \
                                                                                                             \
 private:

class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;

  static TClass StaticClass();
  virtual TClass ClassType() const { return StaticClass(); }
  String ClassName() const;
  TClass ClassParent() const { return ClassType()->Parent; }
  bool InheritsFrom(TClass AClass) const { return ClassInheritsFrom(ClassType(), AClass); }
  static bool ClassInheritsFrom(TClass Cls, TClass AClass);

  void Create() {}
  virtual void AfterConstruction() {}
  virtual void BeforeDestruction() {}
  virtual void Destroy() {}
  // BeforeDestruction, the Destroy chain, then delete. Nothing may throw out of Destroy.
  void Free();
};

// The plain event: a handler told who sent it.
using TNotifyEvent = std::function<void(TObject* Sender)>;

// Frees an object through its Destroy chain; a null pointer is ignored.
inline void FreeObject(TObject* Obj) {
  if (Obj) Obj->Free();
}
template <class T> void FreeAndNil(T*& Obj) {
  T* tmp = Obj;
  Obj = nullptr;
  if (tmp) tmp->Free();
}

// Makes an object of class T: allocate, Create(args...), AfterConstruction. A Create that throws has its
// Destroy chain run before the exception goes on, as the object model requires.
// The guard frees the object only while an exception leaves Create, so AfterConstruction never meets a
// freed object; GCC 12's optimiser cannot see that and reports a use after free.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuse-after-free"
#endif
template <class T, class... A> T* New(A&&... Args) {
  T* obj = new T();
  {
    auto Undone = OnFailure([obj] {
      obj->Destroy();
      delete obj;
    });
    obj->Create(std::forward<A>(Args)...);
  }
  obj->AfterConstruction();
  return obj;
}
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic pop
#endif

// Makes an object of the class a class reference names (a virtual constructor). Base declares the
// virtual Create(args...) that the dynamic class overrides. Raises EInvalidOperation for an abstract class.
[[noreturn]] void RaiseAbstractClass(TClass Cls);
template <class Base, class... A> Base* NewOf(TClass Cls, A&&... Args) {
  if (!Cls || !Cls->Factory) RaiseAbstractClass(Cls);
  Base* obj = static_cast<Base*>(Cls->Factory());
  {
    auto Undone = OnFailure([obj] {
      obj->Destroy();
      delete obj;
    });
    obj->Create(std::forward<A>(Args)...);
  }
  obj->AfterConstruction();
  return obj;
}
