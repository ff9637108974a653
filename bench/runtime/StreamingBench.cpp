// A tree of 2,000 components with 10 published properties each, filed and read back by the component
// streaming, against the same values written and read by a plain serializer with a fixed layout (no
// property tables, no names of properties or classes). Both work in memory; freeing a tree read back is
// left out of the timings. The counters give the bytes of a filed tree.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "platform/runtime/Filer.h"
#include "platform/runtime/Owned.h"

namespace {

constexpr int kComponents = 2000;

enum TBenchAlign { baNone, baTop, baBottom, baLeft, baRight, baClient };
const char16_t* const kAlignNames[] = {u"baNone", u"baTop", u"baBottom", u"baLeft", u"baRight", u"baClient"};

// Every property is given a value, so both forms carry all ten.
class TBenchItem : public TComponent {
  KX_CLASS(TBenchItem, TComponent)
  KX_PUBLISHED(TBenchItem)
 public:
  Integer Left = 0;
  Integer Top = 0;
  Integer Width = 0;
  Int64 Tag = 0;
  String Caption;
  String Hint;
  bool Visible = false;
  bool Enabled = false;
  TBenchAlign Align = baNone;
  Double Ratio = 0;
};

void TBenchItem::PublishProperties(TPropertyTable& T) {
  using C = TBenchItem;
  T.Int(u"Left", &C::Left, &C::Left);
  T.Int(u"Top", &C::Top, &C::Top);
  T.Int(u"Width", &C::Width, &C::Width);
  T.Int(u"Tag", &C::Tag, &C::Tag);
  T.Str(u"Caption", &C::Caption, &C::Caption);
  T.Str(u"Hint", &C::Hint, &C::Hint);
  T.Bool(u"Visible", &C::Visible, &C::Visible);
  T.Bool(u"Enabled", &C::Enabled, &C::Enabled);
  T.Enum(u"Align", &C::Align, &C::Align, kAlignNames);
  T.Float(u"Ratio", &C::Ratio, &C::Ratio);
}

// Files the components it owns as its children.
class TBenchRoot : public TComponent {
  KX_CLASS(TBenchRoot, TComponent)
 public:
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override {
    for (Integer I = 0; I < ComponentCount(); ++I)
      if (Components(I)->Owner() == Root) Proc(Components(I));
  }
};

TOwned<TBenchRoot> MakeTree() {
  RegisterClasses({TBenchRoot::StaticClass(), TBenchItem::StaticClass()});
  auto Root = MakeOwned<TBenchRoot>(nullptr);
  Root->SetName(u"Tree");
  for (int I = 0; I < kComponents; ++I) {
    auto* C = New<TBenchItem>(Root.get());
    C->SetName(u"Item" + IntToStr(I));
    C->Left = I * 3;
    C->Top = (I * 7) % 1000;
    C->Width = 50 + I % 200;
    C->Tag = static_cast<Int64>(I) << 20;
    C->Caption = u"Button " + IntToStr(I);
    C->Hint = u"Runs step " + IntToStr(I) + u" of the job";
    C->Visible = I % 2 == 0;
    C->Enabled = I % 3 != 0;
    C->Align = static_cast<TBenchAlign>(I % 6);
    C->Ratio = I / 7.0;
  }
  return Root;
}

// --- the plain serializer: a count, then per component its name and the ten values in a fixed order;
// integers little-endian, a string as a 4-byte length and UTF-8, a Boolean or the alignment as a byte,
// the ratio as an 8-byte double.

void PutRaw(TBytes& Out, const void* P, std::size_t N) {
  if (N == 0) return;
  const std::size_t At = Out.size();
  Out.resize(At + N);
  std::memcpy(Out.data() + At, P, N);
}
// The machines we build for are little-endian.
template <class T> void Put(TBytes& Out, T Value) {
  PutRaw(Out, &Value, sizeof(T));
}
void PutStr(TBytes& Out, const String& S) {
  const std::string U = StringToUTF8(S);
  Put(Out, static_cast<Cardinal>(U.size()));
  PutRaw(Out, U.data(), U.size());
}

void PlainWrite(TComponent* Root, TBytes& Out) {
  Put(Out, static_cast<Cardinal>(Root->ComponentCount()));
  for (Integer I = 0; I < Root->ComponentCount(); ++I) {
    auto* C = static_cast<TBenchItem*>(Root->Components(I));
    PutStr(Out, C->Name());
    Put(Out, C->Left);
    Put(Out, C->Top);
    Put(Out, C->Width);
    Put(Out, C->Tag);
    PutStr(Out, C->Caption);
    PutStr(Out, C->Hint);
    Put(Out, static_cast<Byte>(C->Visible));
    Put(Out, static_cast<Byte>(C->Enabled));
    Put(Out, static_cast<Byte>(C->Align));
    Put(Out, C->Ratio);
  }
}

TBytes PlainWrite(TComponent* Root) {
  TBytes Out;
  PlainWrite(Root, Out);
  return Out;
}

// Reads what PlainWrite wrote, checking every count and length against the bytes left.
class TPlainReader {
 public:
  explicit TPlainReader(const TBytes& In) : FPos(In.data()), FEnd(In.data() + In.size()) {}
  template <class T> T Get() {
    Need(sizeof(T));
    T Value;
    std::memcpy(&Value, FPos, sizeof(T));
    FPos += sizeof(T);
    return Value;
  }
  String GetStr() {
    const auto Len = Get<Cardinal>();
    Need(Len);
    String S = UTF8ToString(std::string_view(reinterpret_cast<const char*>(FPos), Len));
    FPos += Len;
    return S;
  }
  void Need(std::size_t N) const {
    if (N > static_cast<std::size_t>(FEnd - FPos)) throw EReadError(u"Stream read error");
  }

 private:
  const Byte* FPos;
  const Byte* FEnd;
};

TOwned<TBenchRoot> PlainRead(const TBytes& In) {
  constexpr std::size_t kSmallest = 4 + 4 * 3 + 8 + 4 * 2 + 3 + 8; // a component with empty strings
  TPlainReader R(In);
  auto Root = MakeOwned<TBenchRoot>(nullptr);
  Root->SetName(u"Tree");
  const auto Count = R.Get<Cardinal>();
  R.Need(static_cast<std::size_t>(Count) * kSmallest);
  for (Cardinal I = 0; I < Count; ++I) {
    auto* C = New<TBenchItem>(Root.get());
    C->SetName(R.GetStr());
    C->Left = R.Get<Integer>();
    C->Top = R.Get<Integer>();
    C->Width = R.Get<Integer>();
    C->Tag = R.Get<Int64>();
    C->Caption = R.GetStr();
    C->Hint = R.GetStr();
    C->Visible = R.Get<Byte>() != 0;
    C->Enabled = R.Get<Byte>() != 0;
    const auto Align = R.Get<Byte>();
    if (Align > baClient) throw EReadError(u"Invalid property value");
    C->Align = static_cast<TBenchAlign>(Align);
    C->Ratio = R.Get<Double>();
  }
  return Root;
}

TBytes StreamWrite(TComponent* Root) {
  auto S = MakeOwned<TBytesStream>();
  S->WriteComponent(Root);
  return S->Bytes();
}

// --- the benchmarks ------------------------------------------------------------------------------------

void SetSize(benchmark::State& St, std::size_t Bytes) {
  St.counters["bytes"] = static_cast<double>(Bytes);
  St.SetBytesProcessed(static_cast<int64_t>(St.iterations()) * static_cast<int64_t>(Bytes));
  St.SetItemsProcessed(static_cast<int64_t>(St.iterations()) * kComponents);
}

// Argument 0: into a stream that kept its room from the round before; 1: into a new memory stream each
// round, as a caller that files a tree once pays it.
void StreamingWrite(benchmark::State& St) {
  auto Tree = MakeTree();
  auto S = MakeOwned<TMemoryStream>();
  std::size_t Size = 0;
  for (auto _ : St) {
    if (St.range(0))
      S = MakeOwned<TMemoryStream>();
    else
      S->SetSize(0);
    S->WriteComponent(Tree.get());
    Size = static_cast<std::size_t>(S->Size());
    benchmark::DoNotOptimize(S->Memory());
  }
  SetSize(St, Size);
}
BENCHMARK(StreamingWrite)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void PlainSerializerWrite(benchmark::State& St) {
  auto Tree = MakeTree();
  TBytes Out;
  std::size_t Size = 0;
  for (auto _ : St) {
    Out.clear();
    PlainWrite(Tree.get(), Out);
    Size = Out.size();
    benchmark::DoNotOptimize(Out.data());
  }
  SetSize(St, Size);
}
BENCHMARK(PlainSerializerWrite)->Unit(benchmark::kMicrosecond);

void StreamingRead(benchmark::State& St) {
  const TBytes Bytes = StreamWrite(MakeTree().get());
  auto S = MakeOwned<TBytesStream>(Bytes);
  if (StreamWrite(TOwned<TComponent>(S->ReadComponent(nullptr)).get()) != Bytes)
    St.SkipWithError("the tree does not read back to the same values");
  for (auto _ : St) {
    S->SetPosition(0);
    TOwned<TComponent> Copy(S->ReadComponent(nullptr));
    if (Copy->ComponentCount() != kComponents) St.SkipWithError("the tree did not read back whole");
    St.PauseTiming();
    Copy.reset();
    St.ResumeTiming();
  }
  SetSize(St, Bytes.size());
}
BENCHMARK(StreamingRead)->Unit(benchmark::kMicrosecond);

void PlainSerializerRead(benchmark::State& St) {
  const TBytes Bytes = PlainWrite(MakeTree().get());
  if (PlainWrite(PlainRead(Bytes).get()) != Bytes)
    St.SkipWithError("the tree does not read back to the same values");
  for (auto _ : St) {
    auto Copy = PlainRead(Bytes);
    if (Copy->ComponentCount() != kComponents) St.SkipWithError("the tree did not read back whole");
    St.PauseTiming();
    Copy.reset();
    St.ResumeTiming();
  }
  SetSize(St, Bytes.size());
}
BENCHMARK(PlainSerializerRead)->Unit(benchmark::kMicrosecond);

} // namespace
