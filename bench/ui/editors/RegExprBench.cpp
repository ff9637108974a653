// The masked editors' expression automaton against std::regex: 10,000 typed characters for three masks
// (a dotted address, a phone number, a product code), the sample text of each typed over and over. The
// automaton steps once per character and knows at once whether the text so far can still become a match;
// std::regex (compiled once, like the automaton) can only tell whether the whole text matches, so it
// matches the text so far after each character, which is what a masked editor built on it would do.
#include <benchmark/benchmark.h>

#include <regex>
#include <string>

#include "platform/runtime/Encoding.h"
#include "platform/runtime/Owned.h"
#include "ui/editors/gxRegExpr.h"

namespace {

constexpr int kTyped = 10000;

struct TMask {
  const char16_t* Expression; // the engine's syntax: blanks outside quotes are ignored
  const char* StdExpression;  // the same for std::regex (ECMAScript)
  const char* Sample;         // a text that matches, typed over and over
};

const TMask kMasks[] = {
    {u"\\d{1,3}\\.\\d{1,3}\\.\\d{1,3}\\.\\d{1,3}", R"(\d{1,3}\.\d{1,3}\.\d{1,3}\.\d{1,3})",
     "192.168.100.254"},
    {u"\\(\\d{3}\\)' '\\d{3}-\\d{4}", R"(\(\d{3}\) \d{3}-\d{4})", "(555) 123-4567"},
    {u"[A-Z]{2}-\\d{4}(-[A-Z0-9]{1,3})?", R"([A-Z]{2}-\d{4}(-[A-Z0-9]{1,3})?)", "KX-2048-R7B"},
};

void Automaton(benchmark::State& AState) {
  const TMask& M = kMasks[AState.range(0)];
  auto ARegExpr = MakeOwned<TgxRegExpr>();
  auto AStream = MakeOwned<TStringStream>(String(M.Expression), TEncoding::UTF8());
  ARegExpr->Compile(AStream.get());
  const std::string ASample = M.Sample;
  Integer AFinal = 0;
  for (auto _ : AState) {
    ARegExpr->Reset();
    std::size_t APos = 0;
    for (int I = 0; I < kTyped; ++I) {
      Char C = static_cast<Char>(ASample[APos]);
      if (!ARegExpr->Next(C)) AState.SkipWithError("refused");
      if (++APos == ASample.size()) {
        AFinal += ARegExpr->IsFinal();
        ARegExpr->Reset();
        APos = 0;
      }
    }
  }
  benchmark::DoNotOptimize(AFinal);
  AState.SetItemsProcessed(AState.iterations() * kTyped);
}

void StdRegex(benchmark::State& AState) {
  const TMask& M = kMasks[AState.range(0)];
  const std::regex ARegex(M.StdExpression);
  const std::string ASample = M.Sample;
  Integer AFinal = 0;
  for (auto _ : AState) {
    std::string AText;
    for (int I = 0; I < kTyped; ++I) {
      AText += ASample[AText.size()];
      AFinal += std::regex_match(AText, ARegex);
      if (AText.size() == ASample.size()) AText.clear();
    }
  }
  benchmark::DoNotOptimize(AFinal);
  AState.SetItemsProcessed(AState.iterations() * kTyped);
}

} // namespace

// Argument: 0 dotted address, 1 phone number, 2 product code.
BENCHMARK(Automaton)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(StdRegex)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
