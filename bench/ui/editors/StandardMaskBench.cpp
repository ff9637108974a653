// The standard mask laying texts onto its positions: Format over 10,000 texts for three masks (a phone
// number with literals, a right-filled amount, a case-converting product code), the texts as typed
// (without literals) and as shown (with literals and blanks); and IsFullValid over the formatted texts.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/runtime/Owned.h"
#include "platform/runtime/SysUtils.h"
#include "ui/editors/gxStandardMask.h"

namespace {

struct MaskCase {
  const char16_t* Mask;
  bool Shown; // texts with the mask's literals and blanks
};

const MaskCase kMasks[] = {
    {u"(999) 000-0000;1;_", false},
    {u"(999) 000-0000;1;_", true},
    {u"!99999990", false},
    {u">LL-0000-<aaaa", false},
};

// 10,000 texts: digits and letters in turn, some short, some refused characters.
std::vector<String> MakeTexts(TgxStandardMask* AMask, bool AShown) {
  std::vector<String> ATexts;
  ATexts.reserve(10000);
  unsigned ASeed = 12345;
  for (int I = 0; I < 10000; ++I) {
    String S;
    const int ALength = 4 + static_cast<int>(ASeed % 9);
    for (int J = 0; J < ALength; ++J) {
      ASeed = ASeed * 1103515245u + 12345u;
      const unsigned R = (ASeed >> 16) % 40;
      S += static_cast<Char>(R < 24 ? u'0' + R % 10 : R < 38 ? u'a' + R % 26 : u'#');
    }
    if (AShown) AMask->Format(S);
    ATexts.push_back(S);
  }
  return ATexts;
}

void StandardMaskFormat(benchmark::State& AState) {
  const MaskCase& C = kMasks[AState.range(0)];
  TOwned<TgxStandardMask> AMask = MakeOwned<TgxStandardMask>();
  AMask->Compile(C.Mask);
  const std::vector<String> ATexts = MakeTexts(AMask.get(), C.Shown);
  for (auto _ : AState) {
    for (const String& T : ATexts) {
      String S = T;
      AMask->Format(S);
      benchmark::DoNotOptimize(S.data());
    }
  }
  AState.SetItemsProcessed(AState.iterations() * static_cast<int64_t>(ATexts.size()));
  AState.SetLabel(StringToUTF8(C.Mask) + (C.Shown ? " shown texts" : " typed texts"));
}
BENCHMARK(StandardMaskFormat)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void StandardMaskIsFullValid(benchmark::State& AState) {
  TOwned<TgxStandardMask> AMask = MakeOwned<TgxStandardMask>();
  AMask->Compile(u"(999) 000-0000;1;_");
  const std::vector<String> ATexts = MakeTexts(AMask.get(), true);
  for (auto _ : AState) {
    for (const String& T : ATexts) {
      String S = T;
      benchmark::DoNotOptimize(AMask->IsFullValid(S));
    }
  }
  AState.SetItemsProcessed(AState.iterations() * static_cast<int64_t>(ATexts.size()));
}
BENCHMARK(StandardMaskIsFullValid)->Unit(benchmark::kMillisecond);

} // namespace
