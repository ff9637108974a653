/*
 * Builds and caches one property table per class and answers lookups by name from it.
 * GetPropertyTable works under a lock: it copies the parent's property list, runs the publish
 * function that fills the class's own entries, then merges those into the list by name. A property
 * lookup therefore scans one flat list, while a method lookup walks the parent chain. The
 * remaining functions translate integer identifiers and decide whether two variants count as the
 * same filed value.
 */
#include "platform/runtime/TypInfo.h"

#include <map>
#include <memory>
#include <mutex>

#include "platform/runtime/SysUtils.h"

bool IdentToInt(const String& Ident, Int64& Value, TIdentMap Map) {
  for (const TIdentMapEntry& E : Map)
    if (SameText(Ident, E.Name)) {
      Value = E.Value;
      return true;
    }
  return false;
}

bool IntToIdent(Int64 Value, String& Ident, TIdentMap Map) {
  for (const TIdentMapEntry& E : Map)
    if (E.Value == Value) {
      Ident = E.Name;
      return true;
    }
  return false;
}

// A pkClass property has no setter and is filled in place, so a getter is enough. Kinds carried as
// Int64, currency among them, fall to SetOrd.
bool TPropInfo::Writable() const {
  switch (Kind) {
  case pkFloat:
    return static_cast<bool>(SetFloat);
  case pkString:
    return static_cast<bool>(SetStr);
  case pkClass:
    return static_cast<bool>(GetObj);
  case pkComponent:
    return static_cast<bool>(SetObj);
  case pkMethod:
    return static_cast<bool>(SetMethod);
  case pkVariant:
    return static_cast<bool>(SetVar);
  default:
    return static_cast<bool>(SetOrd);
  }
}

bool VarSameFiled(const Variant& A, const Variant& B) {
  auto Kind = [](const Variant& V) {
    if (VarIsStr(V)) return TVarType(varUString);
    if (VarIsOrdinal(V) && VarType(V) != varBoolean) return TVarType(varInt64);
    return VarType(V);
  };
  // Kinds are compared first because == converts: it would call the integer 5 and the text "5"
  // equal.
  if (Kind(A) != Kind(B)) return false;
  if (VarIsClear(A) || VarIsNull(A)) return true;
  try {
    return A == B;
  } catch (EVariantError&) {
    return false;
  }
}

TPropInfo& TPropertyTable::Add(const char16_t* Name, TPropKind Kind) {
  TPropInfo& P = FOwn.emplace_back();
  P.Name = Name;
  P.Kind = Kind;
  return P;
}

const TPropInfo* TPropertyTable::Find(const String& Name) const {
  for (const TPropInfo* P : FAll)
    if (SameText(P->Name, Name)) return P;
  return nullptr;
}

const TMethodInfo* TPropertyTable::FindMethod(const String& Name) const {
  for (const TPropertyTable* T = this; T; T = T->FParent)
    for (const TMethodInfo& M : T->FMethods)
      if (SameText(M.Name, Name)) return &M;
  return nullptr;
}

namespace {
struct TTableRegistry {
  // Recursive, because building a table calls GetPropertyTable again for the parent while the lock
  // is held.
  std::recursive_mutex Lock;
  std::map<TClass, std::unique_ptr<TPropertyTable>> Tables;
  std::map<TClass, void (*)(TPropertyTable&)> Registered;
};
TTableRegistry& Tables() {
  static TTableRegistry R;
  return R;
}
} // namespace

void RegisterPropertyTable(TClass AClass, void (*Publish)(TPropertyTable&)) {
  auto& R = Tables();
  std::lock_guard<std::recursive_mutex> Guard(R.Lock);
  R.Registered[AClass] = Publish;
}

const TPropertyTable* GetPropertyTable(TClass AClass) {
  auto& R = Tables();
  std::lock_guard<std::recursive_mutex> Guard(R.Lock);
  auto Found = R.Tables.find(AClass);
  if (Found != R.Tables.end()) return Found->second.get();

  auto Table = std::make_unique<TPropertyTable>();
  Table->FClass = AClass;
  if (AClass->Parent) {
    Table->FParent = GetPropertyTable(AClass->Parent);
    Table->FAll = Table->FParent->FAll;
  }
  void (*Publish)(TPropertyTable&) = AClass->Publish;
  auto Extra = R.Registered.find(AClass);
  // A registered function replaces the class's own Publish; registered after the table was cached,
  // it has no effect.
  if (Extra != R.Registered.end()) Publish = Extra->second;
  if (Publish) Publish(*Table);
  // Pointers into FOwn are taken only after Publish has returned, since each Add may move the
  // entries.
  for (const TPropInfo& P : Table->FOwn) {
    bool Replaced = false;
    for (const TPropInfo*& Known : Table->FAll)
      if (SameText(Known->Name, P.Name)) {
        Known = &P;
        Replaced = true;
      }
    if (!Replaced) Table->FAll.push_back(&P);
  }
  const TPropertyTable* Result = Table.get();
  R.Tables.emplace(AClass, std::move(Table));
  return Result;
}

const TPropInfo* GetPropInfo(TClass AClass, const String& PropName) {
  return GetPropertyTable(AClass)->Find(PropName);
}
