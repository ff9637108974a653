// Published properties: the table of properties a persistent class files, and the run-time access to
// them by name.
//
// A class publishes properties by putting KX_PUBLISHED(Self) in its body (beside KX_CLASS) and filling
// its table in its own source, one line per property:
//
//   void TPanelX::PublishProperties(TPropertyTable& T) {
//     T.Int(u"Left", &TPanelX::Left, &TPanelX::SetLeft).Default(0);
//     T.Enum(u"Align", &TPanelX::Align, &TPanelX::SetAlign, kAlignNames).Default(alNone);
//     T.Str(u"Caption", &TPanelX::Caption, &TPanelX::SetCaption).Stored(&TPanelX::IsCaptionStored);
//     T.Int(u"Color", &TPanelX::Color, &TPanelX::SetColor).Idents(kColorIdents).Default(clBtnFace);
//     T.Object(u"Font", &TPanelX::Font);                     // a nested object or a collection
//     T.Component(u"Buddy", &TPanelX::Buddy, &TPanelX::SetBuddy);
//     T.Var(u"Value", &TPanelX::Value, &TPanelX::SetValue).Default(Null()); // a Variant
//     T.Event(u"OnClick", &TPanelX::FOnClick);               // a TNamedEvent field
//     T.Method(u"ButtonClick", &TPanelX::ButtonClick);      // a method events of the tree can name
//   }
//
// Getters are member functions (or fields), setters member functions taking the value; a property without
// a setter is read-only. The table of a class is made on first use and chained to its parent's, so a
// class lists only what it adds. Tables of classes whose headers cannot carry KX_PUBLISHED are
// registered with RegisterPropertyTable.
#pragma once

#include <any>
#include <functional>
#include <limits>
#include <span>
#include <type_traits>
#include <vector>

#include "platform/runtime/Object.h"
#include "platform/runtime/Variants.h"

class TPersistent;
class TComponent;

// What kind of value a property holds, and so how it is filed.
enum TPropKind : Byte {
  pkInteger,     // a signed or unsigned integer of any size (an identifier when a name map knows it)
  pkEnumeration, // an enumeration value, filed by its identifier
  pkSet,         // a set, filed as the identifiers of its members
  pkBoolean,
  pkChar,
  pkFloat,
  pkCurrency,
  pkString,
  pkClass,     // a nested persistent object (its properties are filed under "Name.") or a collection
  pkComponent, // a reference to a component, filed by name
  pkMethod,    // an event, filed by the name of the method it calls
  pkVariant    // a Variant, filed as a value of the type it holds (TWriter::WriteVariant)
};

enum TFloatKind : Byte { fkSingle, fkDouble, fkExtended, fkDate };

// A name for an integer value (colours, cursors).
struct TIdentMapEntry {
  Int64 Value;
  const char16_t* Name;
};
using TIdentMap = std::span<const TIdentMapEntry>;
bool IdentToInt(const String& Ident, Int64& Value, TIdentMap Map); // names compared without case
bool IntToIdent(Int64 Value, String& Ident, TIdentMap Map);

// The identifiers of an enumeration, by ordinal (also the member names of a set of it).
using TEnumNames = std::span<const char16_t* const>;

// An event that keeps the name of the method it was bound to, so a filed event can be written back.
// Assigning a plain handler forgets the name.
template <class Sig> class TNamedEvent : public std::function<Sig> {
 public:
  using Function = std::function<Sig>;
  TNamedEvent() = default;
  TNamedEvent(const TNamedEvent&) = default;
  TNamedEvent& operator=(const TNamedEvent&) = default;
  template <class F>
  requires(!std::is_base_of_v<TNamedEvent, std::decay_t<F>>) TNamedEvent(F&& Handler)
      : Function(std::forward<F>(Handler)) {}
  template <class F>
  requires(!std::is_base_of_v<TNamedEvent, std::decay_t<F>>) TNamedEvent& operator=(F&& Handler) {
    Function::operator=(std::forward<F>(Handler));
    FMethodName.clear();
    return *this;
  }
  const String& MethodName() const { return FMethodName; }
  void Bind(const String& AMethodName, Function Handler) {
    const bool Assigned = static_cast<bool>(Handler);
    Function::operator=(std::move(Handler));
    FMethodName = Assigned ? AMethodName : String();
  }

 private:
  String FMethodName;
};

// One published property. The accessors take the instance as a TObject of the declaring class.
struct TPropInfo {
  String Name;
  TPropKind Kind = pkInteger;
  TFloatKind FloatKind = fkDouble;
  bool HasDefault = false; // ordinal kinds: a value equal to DefaultValue is not written
  Int64 DefaultValue = 0;
  // Variants: the value not written, empty unless Default gives another (compared by VarSameFiled).
  Variant DefaultVariant;
  Int64 MinValue = 0; // the range an integer read back must fit
  Int64 MaxValue = 0;
  TEnumNames Names;          // enumeration and set identifiers
  TIdentMap IdentMap;        // names of integer values
  TClass ObjClass = nullptr; // the class of a pkClass or pkComponent property
  std::function<Int64(TObject*)> GetOrd;
  std::function<void(TObject*, Int64)> SetOrd;
  std::function<Extended(TObject*)> GetFloat;
  std::function<void(TObject*, Extended)> SetFloat;
  std::function<String(TObject*)> GetStr; // strings; the method name of an event
  std::function<void(TObject*, const String&)> SetStr;
  std::function<TObject*(TObject*)> GetObj;
  std::function<void(TObject*, TObject*)> SetObj;
  std::function<Variant(TObject*)> GetVar;
  std::function<void(TObject*, const Variant&)> SetVar;
  // Events: binds the handler (a std::function of the event's signature held in the std::any) and its name.
  std::function<void(TObject*, const String&, const std::any&)> SetMethod;
  std::function<bool(TObject*)> IsStored; // empty: always stored

  bool Writable() const;
  // Modifiers used in the declarations.
  // The value not written (integers, enumerations, Booleans, characters; a set as its member bits).
  template <class V>
  requires(std::is_integral_v<V> || std::is_enum_v<V>) TPropInfo& Default(V Value) {
    if (Kind == pkVariant) {
      if constexpr (std::is_same_v<V, bool>)
        return Default(Variant(Value));
      else
        return Default(Variant(static_cast<Int64>(Value)));
    }
    HasDefault = true;
    DefaultValue = static_cast<Int64>(Value);
    return *this;
  }
  // The value of a variant property not written (Null(), a number, a text).
  TPropInfo& Default(const Variant& Value) {
    HasDefault = true;
    DefaultVariant = Value;
    return *this;
  }
  TPropInfo& Idents(TIdentMap Map) {
    IdentMap = Map;
    return *this;
  }
  TPropInfo& NoDefault() {
    HasDefault = false;
    DefaultVariant = Variant();
    return *this;
  }
  TPropInfo& Stored(bool Value) {
    IsStored = [Value](TObject*) { return Value; };
    return *this;
  }
  template <class M>
  requires std::is_member_function_pointer_v<M> TPropInfo& Stored(M Pred);
};

// A method of a root that the events of its tree can name.
struct TMethodInfo {
  String Name;
  std::function<std::any(TObject* Root)> Bind; // the handler bound to the root
};

namespace typinfo_detail {
template <class M> struct MemberOf;
template <class T, class C> struct MemberOf<T C::*> {
  using Class = C;
  using Type = T;
};
template <class M> using ClassOf = typename MemberOf<M>::Class;
template <class M> TObject* AsObject(ClassOf<M>* P) {
  return static_cast<TObject*>(P);
}
template <class M> ClassOf<M>* Cast(TObject* Obj) {
  return static_cast<ClassOf<M>*>(Obj);
}
// The value a getter (member function or field) gives.
template <class G>
using ValueOf = std::decay_t<decltype(std::invoke(std::declval<G>(), std::declval<ClassOf<G>*>()))>;
template <class S, class V> void Assign(S Set, TObject* Obj, V&& Value) {
  if constexpr (std::is_member_function_pointer_v<S>)
    std::invoke(Set, Cast<S>(Obj), std::forward<V>(Value));
  else
    std::invoke(Set, Cast<S>(Obj)) = std::forward<V>(Value);
}
template <class T> struct IsSet : std::false_type {};
template <class E, std::size_t N> struct IsSet<TSet<E, N>> : std::true_type { using Enum = E; };
template <class F> struct FunctionOf;
template <class R, class C, class... A> struct FunctionOf<R (C::*)(A...)> {
  using Type = std::function<R(A...)>;
};
} // namespace typinfo_detail

template <class M>
requires std::is_member_function_pointer_v<M> TPropInfo& TPropInfo::Stored(M Pred) {
  IsStored = [Pred](TObject* Obj) {
    return static_cast<bool>(std::invoke(Pred, typinfo_detail::Cast<M>(Obj)));
  };
  return *this;
}

// The properties and methods one class adds to its parent's.
class TPropertyTable {
 public:
  // Integers of any size (also an enumeration-free integer-like value such as a colour with Idents).
  template <class G, class S = std::nullptr_t> TPropInfo& Int(const char16_t* Name, G Get, S Set = nullptr) {
    using namespace typinfo_detail;
    using V = ValueOf<G>;
    static_assert(std::is_integral_v<V>, "Int wants an integer property");
    TPropInfo& P = Add(Name, pkInteger);
    if constexpr (std::is_unsigned_v<V> && sizeof(V) >= sizeof(Int64)) {
      P.MinValue = std::numeric_limits<Int64>::min(); // the value's bits, as filed
      P.MaxValue = std::numeric_limits<Int64>::max();
    } else {
      P.MinValue = static_cast<Int64>(std::numeric_limits<V>::min());
      P.MaxValue = static_cast<Int64>(std::numeric_limits<V>::max());
    }
    P.GetOrd = [Get](TObject* Obj) { return static_cast<Int64>(std::invoke(Get, Cast<G>(Obj))); };
    if constexpr (!std::is_null_pointer_v<S>)
      P.SetOrd = [Set](TObject* Obj, Int64 Value) { Assign(Set, Obj, static_cast<V>(Value)); };
    return P;
  }
  template <class G, class S = std::nullptr_t> TPropInfo& Bool(const char16_t* Name, G Get, S Set = nullptr) {
    using namespace typinfo_detail;
    TPropInfo& P = Add(Name, pkBoolean);
    P.MaxValue = 1;
    P.GetOrd = [Get](TObject* Obj) { return static_cast<Int64>(std::invoke(Get, Cast<G>(Obj)) ? 1 : 0); };
    if constexpr (!std::is_null_pointer_v<S>)
      P.SetOrd = [Set](TObject* Obj, Int64 Value) { Assign(Set, Obj, Value != 0); };
    return P;
  }
  template <class G, class S = std::nullptr_t> TPropInfo& Char(const char16_t* Name, G Get, S Set = nullptr) {
    using namespace typinfo_detail;
    using V = ValueOf<G>;
    TPropInfo& P = Add(Name, pkChar);
    P.MaxValue = static_cast<Int64>(std::numeric_limits<std::make_unsigned_t<V>>::max());
    P.GetOrd = [Get](TObject* Obj) {
      return static_cast<Int64>(static_cast<std::make_unsigned_t<V>>(std::invoke(Get, Cast<G>(Obj))));
    };
    if constexpr (!std::is_null_pointer_v<S>)
      P.SetOrd = [Set](TObject* Obj, Int64 Value) { Assign(Set, Obj, static_cast<V>(Value)); };
    return P;
  }
  template <class G, class S = std::nullptr_t>
  TPropInfo& Enum(const char16_t* Name, G Get, S Set, TEnumNames Names) {
    using namespace typinfo_detail;
    using V = ValueOf<G>;
    static_assert(std::is_enum_v<V>, "Enum wants an enumeration property");
    TPropInfo& P = Add(Name, pkEnumeration);
    P.Names = Names;
    P.MaxValue = static_cast<Int64>(Names.size()) - 1;
    P.GetOrd = [Get](TObject* Obj) { return static_cast<Int64>(std::invoke(Get, Cast<G>(Obj))); };
    if constexpr (!std::is_null_pointer_v<S>)
      P.SetOrd = [Set](TObject* Obj, Int64 Value) { Assign(Set, Obj, static_cast<V>(Value)); };
    return P;
  }
  // A TSet<E> property; the set's members are filed by the enumeration's identifiers.
  template <class G, class S = std::nullptr_t>
  TPropInfo& Set(const char16_t* Name, G Get, S Set_, TEnumNames Names) {
    using namespace typinfo_detail;
    using V = ValueOf<G>;
    static_assert(IsSet<V>::value, "Set wants a TSet property");
    using E = typename IsSet<V>::Enum;
    TPropInfo& P = Add(Name, pkSet);
    P.Names = Names;
    const std::size_t Count = Names.size() < 64 ? Names.size() : 64;
    P.GetOrd = [Get, Count](TObject* Obj) {
      V Value = std::invoke(Get, Cast<G>(Obj));
      UInt64 Bits = 0;
      for (std::size_t I = 0; I < Count; ++I)
        if (Value.Contains(static_cast<E>(I))) Bits |= UInt64(1) << I;
      return static_cast<Int64>(Bits);
    };
    if constexpr (!std::is_null_pointer_v<S>)
      P.SetOrd = [Set_, Count](TObject* Obj, Int64 Bits) {
        V Value;
        for (std::size_t I = 0; I < Count; ++I)
          if ((static_cast<UInt64>(Bits) >> I) & 1) Value.Include(static_cast<E>(I));
        Assign(Set_, Obj, Value);
      };
    return P;
  }
  // Single, Double and Extended values; Kind fkDate for a TDateTime.
  template <class G, class S = std::nullptr_t>
  TPropInfo& Float(const char16_t* Name, G Get, S Set = nullptr, TFloatKind Kind = DefaultFloatKind<G>()) {
    using namespace typinfo_detail;
    using V = ValueOf<G>;
    TPropInfo& P = Add(Name, pkFloat);
    P.FloatKind = Kind;
    P.GetFloat = [Get](TObject* Obj) { return static_cast<Extended>(std::invoke(Get, Cast<G>(Obj))); };
    if constexpr (!std::is_null_pointer_v<S>)
      P.SetFloat = [Set](TObject* Obj, Extended Value) { Assign(Set, Obj, static_cast<V>(Value)); };
    return P;
  }
  template <class G, class S = std::nullptr_t> TPropInfo& Curr(const char16_t* Name, G Get, S Set = nullptr) {
    using namespace typinfo_detail;
    TPropInfo& P = Add(Name, pkCurrency);
    P.GetOrd = [Get](TObject* Obj) { return std::invoke(Get, Cast<G>(Obj)).Raw; };
    if constexpr (!std::is_null_pointer_v<S>)
      P.SetOrd = [Set](TObject* Obj, Int64 Raw) { Assign(Set, Obj, Currency::FromRaw(Raw)); };
    return P;
  }
  template <class G, class S = std::nullptr_t> TPropInfo& Str(const char16_t* Name, G Get, S Set = nullptr) {
    using namespace typinfo_detail;
    TPropInfo& P = Add(Name, pkString);
    P.GetStr = [Get](TObject* Obj) { return String(std::invoke(Get, Cast<G>(Obj))); };
    if constexpr (!std::is_null_pointer_v<S>)
      P.SetStr = [Set](TObject* Obj, const String& Value) { Assign(Set, Obj, Value); };
    return P;
  }
  // A Variant, with a getter giving one (or a field) and a setter taking one.
  template <class G, class S = std::nullptr_t> TPropInfo& Var(const char16_t* Name, G Get, S Set = nullptr) {
    using namespace typinfo_detail;
    TPropInfo& P = Add(Name, pkVariant);
    P.GetVar = [Get](TObject* Obj) { return Variant(std::invoke(Get, Cast<G>(Obj))); };
    if constexpr (!std::is_null_pointer_v<S>)
      P.SetVar = [Set](TObject* Obj, const Variant& Value) { Assign(Set, Obj, Value); };
    return P;
  }
  // A nested persistent object the instance owns (a font, a collection): read through the getter and
  // filled in place.
  template <class G> TPropInfo& Object(const char16_t* Name, G Get) {
    using namespace typinfo_detail;
    using V = std::remove_pointer_t<ValueOf<G>>;
    TPropInfo& P = Add(Name, pkClass);
    P.ObjClass = V::StaticClass();
    P.GetObj = [Get](TObject* Obj) -> TObject* { return std::invoke(Get, Cast<G>(Obj)); };
    return P;
  }
  // A reference to a component elsewhere in the tree (or in another root), filed by its name.
  template <class G, class S> TPropInfo& Component(const char16_t* Name, G Get, S Set) {
    using namespace typinfo_detail;
    using V = std::remove_pointer_t<ValueOf<G>>;
    TPropInfo& P = Add(Name, pkComponent);
    P.ObjClass = V::StaticClass();
    P.GetObj = [Get](TObject* Obj) -> TObject* { return std::invoke(Get, Cast<G>(Obj)); };
    P.SetObj = [Set](TObject* Obj, TObject* Value) { Assign(Set, Obj, dynamic_cast<V*>(Value)); };
    return P;
  }
  // An event held in a TNamedEvent field.
  template <class F> TPropInfo& Event(const char16_t* Name, F Field) {
    using namespace typinfo_detail;
    using V = typename MemberOf<F>::Type;
    using Fn = typename V::Function;
    TPropInfo& P = Add(Name, pkMethod);
    P.GetStr = [Field](TObject* Obj) {
      const V& E = std::invoke(Field, Cast<F>(Obj));
      return E ? E.MethodName() : String();
    };
    P.SetMethod = [Field](TObject* Obj, const String& MethodName, const std::any& Handler) {
      V& E = std::invoke(Field, Cast<F>(Obj));
      if (!Handler.has_value()) {
        E = nullptr;
        return;
      }
      const Fn* Bound = std::any_cast<Fn>(&Handler);
      if (!Bound) throw EInvalidCast(u"Method " + MethodName + u" does not suit the event");
      E.Bind(MethodName, *Bound);
    };
    return P;
  }
  // A method of this class (as the root of a tree) that events may name.
  template <class M> void Method(const char16_t* Name, M Fn) {
    using namespace typinfo_detail;
    using Handler = typename FunctionOf<M>::Type;
    FMethods.push_back({Name, [Fn](TObject* Root) -> std::any {
                          auto* Self = Cast<M>(Root);
                          return Handler([Self, Fn](auto&&... Args) {
                            return std::invoke(Fn, Self, std::forward<decltype(Args)>(Args)...);
                          });
                        }});
  }
  // Any other property: the caller fills the accessors.
  TPropInfo& Add(const char16_t* Name, TPropKind Kind);

  TClass ClassRef() const { return FClass; }
  const TPropertyTable* Parent() const { return FParent; }
  // Every property of the class, inherited first; a property redeclared by a descendant keeps its place.
  const std::vector<const TPropInfo*>& Properties() const { return FAll; }
  const TPropInfo* Find(const String& Name) const;
  const TMethodInfo* FindMethod(const String& Name) const;

 private:
  template <class G> static constexpr TFloatKind DefaultFloatKind() {
    using V = typinfo_detail::ValueOf<G>;
    if constexpr (std::is_same_v<V, float>)
      return fkSingle;
    else if constexpr (std::is_same_v<V, long double>)
      return fkExtended;
    else
      return fkDouble;
  }
  friend const TPropertyTable* GetPropertyTable(TClass AClass);
  TClass FClass = nullptr;
  const TPropertyTable* FParent = nullptr;
  std::vector<TPropInfo> FOwn;
  std::vector<const TPropInfo*> FAll;
  std::vector<TMethodInfo> FMethods;
};

// The table of a class (with its ancestors' properties); never null: a class that publishes nothing has
// its parent's properties.
const TPropertyTable* GetPropertyTable(TClass AClass);
// Publishes properties for a class declared without KX_PUBLISHED; call it before the class is first filed.
void RegisterPropertyTable(TClass AClass, void (*Publish)(TPropertyTable&));

// Whether two variants file the same: of the same kind (integers of every width are one kind, as are
// both kinds of text) and equal; empty equals only empty, null only null. Never raises.
bool VarSameFiled(const Variant& A, const Variant& B);

// Run-time access by name; null when the class has no such property.
const TPropInfo* GetPropInfo(TClass AClass, const String& PropName);
inline const TPropInfo* GetPropInfo(const TObject* Instance, const String& PropName) {
  return GetPropInfo(Instance->ClassType(), PropName);
}
