// What readers and writers share, the references that wait for their roots, and trees in resources.
#include "platform/runtime/Filer.h"

#include <algorithm>
#include <atomic>
#include <mutex>

#include "platform/runtime/Owned.h"
#include "platform/runtime/Resources.h"

// Only the pointer is kept, so the stream must outlive the filer; a writer still flushes its
// buffer into it in Destroy.
void TFiler::Create(TStream* AStream) {
  Inherited::Create();
  FStream = AStream;
}

// --- references ----------------------------------------------------------------------------------------

namespace {
// A reference that outlives its reader. The pointers are raw, so an entry must be dropped through
// RemoveFixupReferences or RemoveFixupsOf before its objects are freed.
struct TGlobalFixup {
  TPersistent* Instance;
  TComponent* Holder;
  const TPropInfo* Prop;
  String Name; // "Root.Name" or a root's own name
};

// Lock guards Items and Finders. Count repeats Items.size() after each change, so the frequent
// case of nothing waiting is seen without taking the lock.
struct TFixupList {
  std::mutex Lock;
  std::vector<TGlobalFixup> Items;
  std::atomic<std::size_t> Count{0};
  std::vector<TFindGlobalComponent> Finders;
};

// Built on first use, so a finder can be registered during static initialization of another source
// file.
TFixupList& Fixups() {
  static TFixupList L;
  return L;
}

// The component a name stands for: a component of Root or Root itself ("Name"), or a component of
// another root ("Root.Name", or a root's own name). Null when not found (yet).
TComponent* ResolveName(TComponent* Root, const String& Name) {
  std::size_t Dot = Name.find(u'.');
  if (Dot == String::npos) {
    if (Root) {
      if (TComponent* C = Root->FindComponent(Name)) return C;
      if (SameText(Root->Name(), Name)) return Root;
    }
    return FindGlobalComponent(Name);
  }
  String RootName = Name.substr(0, Dot);
  String Rest = Name.substr(Dot + 1);
  TComponent* Owner = Root && SameText(Root->Name(), RootName) ? Root : FindGlobalComponent(RootName);
  if (!Owner) return nullptr;
  return Rest.empty() ? Owner : Owner->FindComponent(Rest);
}
} // namespace

void RegisterFindGlobalComponentProc(TFindGlobalComponent Proc) {
  auto& L = Fixups();
  std::lock_guard<std::mutex> Guard(L.Lock);
  // A repeated registration is ignored and keeps its first place, which matters because finders
  // are asked in order.
  if (std::find(L.Finders.begin(), L.Finders.end(), Proc) == L.Finders.end()) L.Finders.push_back(Proc);
}

void UnregisterFindGlobalComponentProc(TFindGlobalComponent Proc) {
  auto& L = Fixups();
  std::lock_guard<std::mutex> Guard(L.Lock);
  L.Finders.erase(std::remove(L.Finders.begin(), L.Finders.end(), Proc), L.Finders.end());
}

TComponent* FindGlobalComponent(const String& Name) {
  // The finders run on a copy, outside the lock: the mutex is not recursive, so a finder that
  // registered another or touched the waiting list would deadlock.
  std::vector<TFindGlobalComponent> Finders;
  {
    auto& L = Fixups();
    std::lock_guard<std::mutex> Guard(L.Lock);
    Finders = L.Finders;
  }
  for (TFindGlobalComponent F : Finders)
    if (TComponent* C = F(Name)) return C;
  return nullptr;
}

// References that resolve now are set at once; the others move to the process-wide list in one
// batch, under a single lock.
void TReader::FixupReferences() {
  std::vector<TFixup> Pending;
  Pending.swap(FFixups);
  std::vector<TGlobalFixup> Waiting;
  for (const TFixup& F : Pending) {
    if (TComponent* Target = ResolveName(FRoot, F.Name)) {
      F.Prop->SetObj(F.Instance, Target);
      continue;
    }
    // Names of the root's own components are written as the plain name; keep them under the root's
    // name so that they resolve once that root can be found.
    String Name = F.Name;
    if (Name.find(u'.') == String::npos && FRoot && !FRoot->Name().empty() && FRoot->FindComponent(Name))
      Name = FRoot->Name() + u"." + Name;
    if (F.Holder) F.Holder->SetComponentState(csFixups, true);
    Waiting.push_back({F.Instance, F.Holder, F.Prop, Name});
  }
  if (Waiting.empty()) return;
  auto& L = Fixups();
  std::lock_guard<std::mutex> Guard(L.Lock);
  for (auto& W : Waiting)
    L.Items.push_back(std::move(W));
  L.Count = L.Items.size();
}

// Takes the whole list out, resolves it unlocked because finders and property setters run foreign
// code, then puts back what is still unresolved.
void GlobalFixupReferences() {
  auto& L = Fixups();
  if (L.Count == 0) return;
  std::vector<TGlobalFixup> Items;
  {
    std::lock_guard<std::mutex> Guard(L.Lock);
    Items.swap(L.Items);
    L.Count = 0;
  }
  std::vector<TGlobalFixup> Left;
  for (auto& F : Items) {
    if (TComponent* Target = ResolveName(nullptr, F.Name))
      F.Prop->SetObj(F.Instance, Target);
    else
      Left.push_back(std::move(F));
  }
  // Appending, not assigning, keeps references that were queued while the lock was free.
  std::lock_guard<std::mutex> Guard(L.Lock);
  for (auto& F : Left)
    L.Items.push_back(std::move(F));
  L.Count = L.Items.size();
}

void RemoveFixupReferences(TComponent* Holder) {
  auto& L = Fixups();
  if (L.Count == 0) return;
  std::lock_guard<std::mutex> Guard(L.Lock);
  // Entries without a holder go only when Holder is null, or through RemoveFixupsOf.
  L.Items.erase(std::remove_if(L.Items.begin(), L.Items.end(),
                               [&](const TGlobalFixup& F) { return !Holder || F.Holder == Holder; }),
                L.Items.end());
  L.Count = L.Items.size();
}

// Matches the object that has the property, which may be a nested object freed before its holder.
void RemoveFixupsOf(TPersistent* Instance) {
  auto& L = Fixups();
  if (L.Count == 0) return;
  std::lock_guard<std::mutex> Guard(L.Lock);
  L.Items.erase(std::remove_if(L.Items.begin(), L.Items.end(),
                               [&](const TGlobalFixup& F) { return F.Instance == Instance; }),
                L.Items.end());
  L.Count = L.Items.size();
}

Integer PendingFixupCount() {
  return static_cast<Integer>(Fixups().Count.load());
}

// --- resources -----------------------------------------------------------------------------------------

namespace {
bool ReadResource(const String& ResName, TComponent* Instance, TComponent** Result) {
  // Looking first turns a missing resource into false, while errors in reading still raise.
  if (!FindResourceBlock(HInstance, ResName, RT_RCDATA)) return false;
  auto Stream = MakeOwned<TResourceStream>(HInstance, ResName, String(RT_RCDATA));
  TComponent* Read = Stream->ReadComponent(Instance);
  if (Result) *Result = Read;
  return true;
}

// Recurses to the parent before reading, so a derived class's resource is applied over its
// ancestor's. RootAncestor and TComponent end the climb and are not read themselves.
bool InitClass(TComponent* Instance, TClass Cls, TClass RootAncestor) {
  if (!Cls || Cls == TComponent::StaticClass() || Cls == RootAncestor) return false;
  bool Result = InitClass(Instance, Cls->Parent, RootAncestor);
  // ReadResource stands left of || so that it runs even when an ancestor's resource was already
  // read.
  return ReadResource(UTF8ToString(Cls->Name), Instance, nullptr) || Result;
}
} // namespace

TComponent* ReadComponentRes(const String& ResName, TComponent* Instance) {
  TComponent* Result = nullptr;
  if (!ReadResource(ResName, Instance, &Result)) throw EResNotFound(u"Resource " + ResName + u" not found");
  return Result;
}

bool InitInheritedComponent(TComponent* Instance, TClass RootAncestor) {
  return InitClass(Instance, Instance->ClassType(), RootAncestor);
}
