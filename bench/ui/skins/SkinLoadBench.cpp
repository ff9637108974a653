// What the first drawing call of the client's skin painter costs: Foggy read from its resource into a
// skin and bound into a skin info, against only reading the stream's bytes out of the resource (and the
// binding alone). The counters give Foggy's stream size and the size of all the built-in streams a program
// carries.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "platform/runtime/Owned.h"
#include "platform/runtime/Resources.h"
#include "ui/skins/kxSkinInfo.h"
#include "ui/skins/kxSkinsCore.h"
#include "ui/skins/kxSkinsDefaultPainters.h"
#include "ui/skins/kxSkinsRegistration.h"

namespace {

const char16_t* const kFoggy = u"Foggy";

void Prepare() {
  setenv("KAVRIN_HEADLESS", "1", 0); // no display needed
  kxSkinsCoreInitialize();
}

double StreamSize(const char16_t* AName) {
  TOwned<TResourceStream> S =
      MakeOwned<TResourceStream>(HInstance, String(AName), String(kxSkinsResourceType));
  return static_cast<double>(S->Size());
}

// The 50 skins and the user skin.
double AllStreamsSize() {
  double ATotal = StreamSize(kxSkinsUserSkinResName);
  for (const TkxBuiltInSkin& ASkin : kxBuiltInSkins)
    ATotal += StreamSize(ASkin.Name);
  return ATotal;
}

// The resource opened as a stream and its bytes read into memory.
void BM_FoggyReadBytes(benchmark::State& state) {
  Prepare();
  std::vector<Byte> ABytes;
  for (auto _ : state) {
    TOwned<TResourceStream> S =
        MakeOwned<TResourceStream>(HInstance, String(kFoggy), String(kxSkinsResourceType));
    ABytes.resize(static_cast<std::size_t>(S->Size()));
    S->ReadBuffer(ABytes.data(), static_cast<Integer>(ABytes.size()));
    benchmark::DoNotOptimize(ABytes.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(ABytes.size()));
  state.counters["foggy_bytes"] = StreamSize(kFoggy);
  state.counters["all_51_bytes"] = AllStreamsSize();
}

// As the skin painter does it: a skin loaded from the resource, handed to a skin info that binds it; then
// both freed.
void BM_FoggyLoadAndBind(benchmark::State& state) {
  Prepare();
  for (auto _ : state) {
    TOwned<TkxSkinInfo> AInfo = MakeOwned<TkxSkinInfo>(New<TkxSkin>(String(kFoggy), true, HInstance));
    benchmark::DoNotOptimize(AInfo->PageControlHeader);
  }
  state.counters["foggy_bytes"] = StreamSize(kFoggy);
}

// The binding alone, of a skin loaded once: unbound and bound again.
void BM_FoggyBind(benchmark::State& state) {
  Prepare();
  TOwned<TkxSkinInfo> AInfo = MakeOwned<TkxSkinInfo>(New<TkxSkin>(String(kFoggy), true, HInstance));
  TkxSkin* ASkin = AInfo->Skin();
  for (auto _ : state) {
    AInfo->SetSkin(nullptr);
    AInfo->SetSkin(ASkin);
    benchmark::DoNotOptimize(AInfo->PageControlHeader);
  }
}

} // namespace

BENCHMARK(BM_FoggyReadBytes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FoggyLoadAndBind)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FoggyBind)->Unit(benchmark::kMicrosecond);
