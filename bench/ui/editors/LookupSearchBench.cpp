// One incremental-search keystroke over 10,000 lookup items: the typed text "item 99" located among the
// items "item 0" .. "item 9999" (found at index 99, the rest not visited), a text no item begins with
// (every item compared), and the same keystroke with filtering by contained text while a popup is open
// (every item upper-cased and searched, and the filtered list rebuilt).
#include <benchmark/benchmark.h>

#include "platform/runtime/Owned.h"
#include "platform/runtime/SysUtils.h"
#include "ui/editors/gxTextEditLookup.h"

namespace {

class TLookupBenchOwner : public TPersistent, public IgxTextEditLookupDataOwner {
  KX_CLASS(TLookupBenchOwner, TPersistent)
 public:
  TgxCustomTextEditProperties* GetLookupDataProperties() override { return Properties; }
  String GetLookupDataEditText() override { return String(); }
  bool LookupDataHasPopupWindow() override { return HasPopup; }
  bool IsLookupDataEditModeSetting() override { return false; }
  bool LookupDataDoEditing() override { return true; }
  void LockLookupDataTextChanged() override {}
  void UnlockLookupDataTextChanged() override {}
  TgxCustomTextEditProperties* Properties = nullptr;
  bool HasPopup = false;
};

void Locate(benchmark::State& AState, const char16_t* AText, bool AFiltering) {
  auto AProperties = MakeOwned<TgxTextEditProperties>(static_cast<TPersistent*>(nullptr));
  for (Integer I = 0; I < 10000; ++I)
    AProperties->LookupItems()->Add(u"item " + IntToStr(I));
  AProperties->SetIncrementalFiltering(AFiltering);
  auto AOwner = MakeOwned<TLookupBenchOwner>();
  AOwner->Properties = AProperties.get();
  AOwner->HasPopup = AFiltering;
  auto ALookup = MakeOwned<TgxCustomTextEditLookupData>(static_cast<TPersistent*>(AOwner.get()));
  for (auto _ : AState) {
    String S = AText, ATail;
    benchmark::DoNotOptimize(ALookup->Locate(S, ATail, false));
  }
}

void LocateFound(benchmark::State& AState) {
  Locate(AState, u"item 99", false);
}
void LocateNotFound(benchmark::State& AState) {
  Locate(AState, u"x", false);
}
void LocateFiltering(benchmark::State& AState) {
  Locate(AState, u"item 99", true);
}

} // namespace

BENCHMARK(LocateFound)->Unit(benchmark::kMicrosecond);
BENCHMARK(LocateNotFound)->Unit(benchmark::kMicrosecond);
BENCHMARK(LocateFiltering)->Unit(benchmark::kMicrosecond);
