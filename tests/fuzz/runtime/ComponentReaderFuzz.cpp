// The component reader on arbitrary bytes: either a read error (the components it made are freed, no
// reference is left waiting), or a tree that was loaded once per component and that files to bytes
// which read back and file to the very same bytes again.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/runtime/Filer.h"
#include "platform/runtime/Owned.h"

namespace {

enum TFuzzShape { fsNone, fsSquare, fsRound, fsStar };
const char16_t* const kShapeNames[] = {u"fsNone", u"fsSquare", u"fsRound", u"fsStar"};
using TFuzzShapes = TSet<TFuzzShape>;
const TIdentMapEntry kPaints[] = {{0x0000FF, u"pnRed"}, {0x00FF00, u"pnGreen"}, {-1, u"pnNone"}};

class TFuzzComp;

// What a root of the tree files: in the order it owns them, the components that hang on it or nowhere (a
// component read inside a component of another class hangs nowhere).
void FileOwnComponents(TComponent* Root, const TComponent::TGetChildProc& Proc) {
  for (Integer I = 0; I < Root->ComponentCount(); ++I) {
    TComponent* C = Root->Components(I);
    if (!C->HasParent() || C->GetParentComponent() == Root) Proc(C);
  }
}

// Filed under its property's name ("Font.Face").
class TFuzzFont : public TPersistent {
  KX_CLASS(TFuzzFont, TPersistent)
  KX_PUBLISHED(TFuzzFont)
 public:
  String Face;
  Integer Size = 8;
  TFuzzShapes Style;
};

void TFuzzFont::PublishProperties(TPropertyTable& T) {
  T.Str(u"Face", &TFuzzFont::Face, &TFuzzFont::Face);
  T.Int(u"Size", &TFuzzFont::Size, &TFuzzFont::Size).Default(8);
  T.Set(u"Style", &TFuzzFont::Style, &TFuzzFont::Style, kShapeNames).Default(0);
}

class TFuzzItem : public TCollectionItem {
  KX_CLASS(TFuzzItem, TCollectionItem)
  KX_PUBLISHED(TFuzzItem)
 public:
  String Caption;
  SmallInt Weight = 0;
  TFuzzComp* Link = nullptr;
};

// Every kind of property, a list and bytes of its own, and children through a parent link.
class TFuzzComp : public TComponent {
  KX_CLASS(TFuzzComp, TComponent)
  KX_PUBLISHED(TFuzzComp)
 public:
  void Create(TComponent* AOwner) override {
    Inherited::Create(AOwner);
    FFont = New<TFuzzFont>();
    FItems = New<TCollection>(TFuzzItem::StaticClass());
  }
  void Destroy() override {
    for (TFuzzComp* Kid : FKids)
      Kid->FParent = nullptr;
    if (FParent) std::erase(FParent->FKids, this);
    FreeAndNil(FFont);
    FreeAndNil(FItems);
    Inherited::Destroy();
  }

  ShortInt I8 = 0;
  Word U16 = 0;
  Integer I32 = 0;
  Cardinal U32 = 0;
  Int64 I64 = 0;
  TFuzzShape Shape = fsNone;
  TFuzzShapes Shapes;
  bool Flag = false;
  Char Letter = u'a';
  Single Scale = 0;
  Double Ratio = 0;
  Currency Price;
  TDateTime Stamp = 0;
  String Text;
  Integer Paint = -1;
  TFuzzComp* Buddy = nullptr;
  Variant Value;
  TNamedEvent<void(TObject*)> FOnPing;
  std::vector<Integer> Extra; // filed as a list while not empty
  TBytes Blob;                // filed as bytes while not empty
  Integer LoadedCount = 0;

  TFuzzFont* Font() const { return FFont; }
  TCollection* Items() const { return FItems; }
  void SetBuddy(TFuzzComp* Value) {
    if (Value == this) throw EComponentError(u"A component cannot be its own buddy");
    Buddy = Value;
  }

  TComponent* GetParentComponent() const override { return FParent; }
  bool HasParent() const override { return FParent != nullptr; }
  void SetParentComponent(TComponent* Value) override {
    auto* NewParent = dynamic_cast<TFuzzComp*>(Value);
    for (TFuzzComp* P = NewParent; P; P = P->FParent)
      if (P == this) throw EComponentError(u"A component cannot be placed inside itself");
    if (FParent) std::erase(FParent->FKids, this);
    FParent = NewParent;
    if (FParent) FParent->FKids.push_back(this);
  }
  // The kids Root owns; as a root, what it owns (FileOwnComponents).
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override {
    if (Root == this) {
      FileOwnComponents(this, Proc);
      return;
    }
    for (TFuzzComp* Kid : FKids)
      if (Kid->Owner() == Root) Proc(Kid);
  }

 protected:
  void DefineProperties(TFiler* Filer) override {
    Inherited::DefineProperties(Filer);
    Filer->DefineProperty(
        u"Extra",
        [this](TReader* R) {
          Extra.clear();
          R->ReadListBegin();
          while (!R->EndOfList())
            Extra.push_back(R->ReadInteger());
          R->ReadListEnd();
        },
        [this](TWriter* W) {
          W->WriteListBegin();
          for (Integer V : Extra)
            W->WriteInteger(V);
          W->WriteListEnd();
        },
        !Extra.empty());
    Filer->DefineBinaryProperty(
        u"Blob",
        [this](TStream* S) {
          Blob.resize(static_cast<std::size_t>(S->Size()));
          if (!Blob.empty()) S->ReadBuffer(Blob.data(), static_cast<Integer>(Blob.size()));
        },
        [this](TStream* S) {
          if (!Blob.empty()) S->WriteBuffer(Blob.data(), static_cast<Integer>(Blob.size()));
        },
        !Blob.empty());
  }
  void ReadState(TReader* Reader) override {
    if (Reader->Parent() && Reader->Parent() != this) SetParentComponent(Reader->Parent());
    Inherited::ReadState(Reader);
  }
  void Loaded() override {
    Inherited::Loaded();
    ++LoadedCount;
  }

 private:
  TFuzzFont* FFont = nullptr;
  TCollection* FItems = nullptr;
  TFuzzComp* FParent = nullptr;
  std::vector<TFuzzComp*> FKids;
};

void TFuzzComp::PublishProperties(TPropertyTable& T) {
  using C = TFuzzComp;
  T.Int(u"I8", &C::I8, &C::I8).Default(0);
  T.Int(u"U16", &C::U16, &C::U16).Default(0);
  T.Int(u"I32", &C::I32, &C::I32).Default(0);
  T.Int(u"U32", &C::U32, &C::U32).Default(0);
  T.Int(u"I64", &C::I64, &C::I64).Default(0);
  T.Enum(u"Shape", &C::Shape, &C::Shape, kShapeNames).Default(fsNone);
  T.Set(u"Shapes", &C::Shapes, &C::Shapes, kShapeNames).Default(0);
  T.Bool(u"Flag", &C::Flag, &C::Flag).Default(false);
  T.Char(u"Letter", &C::Letter, &C::Letter).Default(u'a');
  T.Float(u"Scale", &C::Scale, &C::Scale);
  T.Float(u"Ratio", &C::Ratio, &C::Ratio);
  T.Curr(u"Price", &C::Price, &C::Price);
  T.Float(u"Stamp", &C::Stamp, &C::Stamp, fkDate);
  T.Str(u"Text", &C::Text, &C::Text);
  T.Int(u"Paint", &C::Paint, &C::Paint).Idents(kPaints).Default(-1);
  T.Object(u"Font", &C::Font);
  T.Object(u"Items", &C::Items);
  T.Component(u"Buddy", &C::Buddy, &C::SetBuddy);
  T.Var(u"Value", &C::Value, &C::Value);
  T.Event(u"OnPing", &C::FOnPing);
}

void TFuzzItem::PublishProperties(TPropertyTable& T) {
  T.Str(u"Caption", &TFuzzItem::Caption, &TFuzzItem::Caption);
  T.Int(u"Weight", &TFuzzItem::Weight, &TFuzzItem::Weight).Default(0);
  T.Component(u"Link", &TFuzzItem::Link, &TFuzzItem::Link);
}

// A root whose methods the events of its tree name.
class TFuzzRoot : public TFuzzComp {
  KX_CLASS(TFuzzRoot, TFuzzComp)
  KX_PUBLISHED(TFuzzRoot)
 public:
  Integer Pings = 0;
  void Ping(TObject*) { ++Pings; }
  void Pong(TObject*) { Pings += 100; }
  void Wrong(Integer) {}
};

void TFuzzRoot::PublishProperties(TPropertyTable& T) {
  T.Method(u"Ping", &TFuzzRoot::Ping);
  T.Method(u"Pong", &TFuzzRoot::Pong);
  T.Method(u"Wrong", &TFuzzRoot::Wrong);
}

// A component without a parent link, that checks what it read once loaded. Read as a root, it files
// what it owns as the other roots do, so that a reference to one of its components comes back to it.
class TFuzzLeaf : public TComponent {
  KX_CLASS(TFuzzLeaf, TComponent)
  KX_PUBLISHED(TFuzzLeaf)
 public:
  String Note;
  TComponent* Target = nullptr;

  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override {
    if (Root == this) FileOwnComponents(this, Proc);
  }

 protected:
  void Loaded() override {
    Inherited::Loaded();
    if (Target == this) throw EComponentError(u"A leaf cannot target itself");
  }
};

void TFuzzLeaf::PublishProperties(TPropertyTable& T) {
  T.Str(u"Note", &TFuzzLeaf::Note, &TFuzzLeaf::Note);
  T.Component(u"Target", &TFuzzLeaf::Target, &TFuzzLeaf::Target);
}

// A root that is always there, so that streams can refer to "Shared" and "Shared.Item".
TComponent* SharedRoot() {
  static TComponent* Root = [] {
    auto* R = New<TFuzzRoot>(nullptr);
    R->SetName(u"Shared");
    New<TFuzzComp>(R)->SetName(u"Item");
    return R;
  }();
  return Root;
}

TComponent* FindShared(const String& Name) {
  return SameText(Name, u"Shared") ? SharedRoot() : nullptr;
}

bool Setup() {
  RegisterClasses({TFuzzComp::StaticClass(), TFuzzRoot::StaticClass(), TFuzzLeaf::StaticClass()});
  RegisterFindGlobalComponentProc(FindShared);
  return true;
}

TBytes WriteTree(TComponent* Root) {
  auto S = MakeOwned<TBytesStream>();
  S->WriteComponent(Root);
  return S->Bytes();
}

TOwned<TComponent> ReadTree(const TBytes& Bytes) {
  auto S = MakeOwned<TBytesStream>(Bytes);
  return TOwned<TComponent>(S->ReadComponent(nullptr));
}

// Each component of a freshly read tree was loaded exactly once and is out of its loading state.
bool LoadedOnce(TComponent* Root) {
  auto Check = [](TComponent* C) {
    if (C->ComponentState().Contains(csLoading) || C->ComponentState().Contains(csReading)) return false;
    auto* F = dynamic_cast<TFuzzComp*>(C);
    return !F || F->LoadedCount == 1;
  };
  if (!Check(Root)) return false;
  for (Integer I = 0; I < Root->ComponentCount(); ++I)
    if (!Check(Root->Components(I))) return false;
  return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  static const bool Ready = Setup();
  (void)Ready;
  {
    TOwned<TComponent> First;
    try {
      First = ReadTree(TBytes(Data, Data + Size));
    } catch (const EReadError&) {
    }
    if (First) {
      if (!LoadedOnce(First.get())) std::abort();
      // The input may use other codes than the writer's, so the first written form is the reference.
      const TBytes Written = WriteTree(First.get());
      TOwned<TComponent> Second = ReadTree(Written);
      if (!LoadedOnce(Second.get())) std::abort();
      if (WriteTree(Second.get()) != Written) std::abort();
    }
  }
  // Whatever waited for a root that never came went with the components holding it.
  if (PendingFixupCount() != 0) std::abort();
  return 0;
}
