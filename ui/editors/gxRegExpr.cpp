#include "ui/editors/gxRegExpr.h"

#include <algorithm>
#include <cstdint>

#include "platform/runtime/Encoding.h"
#include "platform/runtime/SysUtils.h"
#include "ui/editors/gxEdit.h"
#include "ui/editors/gxEditConsts.h"
#include "ui/foundation/gxFormats.h"

namespace {

const char16_t* const LineBreak = u"\r\n";

Char UpperChar(Char C) {
  const String S = AnsiUpperCase(String(1, C));
  return S.size() == 1 ? S[0] : C;
}

// Each walk over the state graph gets a fresh number; a state carrying it was met already, so a walk
// visits every state once however many paths lead to it (and ends on cycles of block states).
UInt64 NewWalk() {
  static thread_local UInt64 Walk = 0;
  return ++Walk;
}

// Appends the simple states that ASuccessors stand for, through block states, in depth-first order
// and without duplicates within AWalk.
void CollectSimpleStates(const std::vector<TgxRegExprState*>& ASuccessors, UInt64 AWalk,
                         std::vector<TgxRegExprSimpleState*>& AResult) {
  // The stack keeps its storage from walk to walk: a step of the engine walks once for each state it
  // is in, and nothing in a walk starts another.
  static thread_local std::vector<TgxRegExprState*> AStack;
  AStack.assign(ASuccessors.rbegin(), ASuccessors.rend());
  while (!AStack.empty()) {
    TgxRegExprState* S = AStack.back();
    AStack.pop_back();
    if (S->FVisit == AWalk) continue;
    S->FVisit = AWalk;
    if (S->IsBlock())
      AStack.insert(AStack.end(), S->States().rbegin(), S->States().rend());
    else
      AResult.push_back(static_cast<TgxRegExprSimpleState*>(S));
  }
}

// The candidates that accept AToken: the exact matches first, then, when case-insensitive, those that
// match without case. Only while nothing has matched may an item give AToken the expression's case.
// ACandidates holds no state twice (one walk collects them), so that a candidate is added at most once
// by each pass; the second pass leaves out those the first added.
TgxRegExprStatesPtr AcceptingStates(const std::vector<TgxRegExprSimpleState*>& ACandidates, Char& AToken,
                                    bool ACaseInsensitive, bool ACanChangeCase) {
  std::vector<TgxRegExprSimpleState*> AAccepted;
  std::vector<bool> AExact(ACandidates.size());
  for (std::size_t I = 0; I < ACandidates.size(); ++I) {
    TgxRegExprSimpleState* S = ACandidates[I];
    if (S->Value() && S->Value()->Check(AToken, false, false)) {
      AExact[I] = true;
      AAccepted.push_back(S);
    }
  }
  if (ACaseInsensitive)
    for (std::size_t I = 0; I < ACandidates.size(); ++I) {
      TgxRegExprSimpleState* S = ACandidates[I];
      if (!AExact[I] && S->Value() && S->Value()->Check(AToken, true, ACanChangeCase && AAccepted.empty()))
        AAccepted.push_back(S);
    }
  return TgxRegExprStates::FromDistinct(std::move(AAccepted));
}

std::vector<TgxRegExprSimpleState*> SuccessorsOf(const std::vector<TgxRegExprState*>& AStates) {
  std::vector<TgxRegExprSimpleState*> Result;
  CollectSimpleStates(AStates, NewWalk(), Result);
  return Result;
}

template <class L, class F> Integer SumOf(const L& AList, F AValue) {
  Integer Result = 0;
  for (const auto& E : AList)
    Result += AValue(E);
  return Result;
}

template <class L, class F> Integer MaxOf(const L& AList, F AValue) {
  Integer Result = 0;
  for (const auto& E : AList)
    Result = std::max(Result, AValue(E));
  return Result;
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Errors

String TgxRegExprError::FullMessage() const {
  if (FLine <= 0) return FMessage;
  String S = gxGetResourceString(&sgxRegExprLine) + IntToStr(FLine);
  if (FChar > 0) S += u", " + gxGetResourceString(&sgxRegExprChar) + IntToStr(FChar);
  return S + u": " + FMessage;
}

// ---------------------------------------------------------------------------------------------------
// Character items

bool TgxRegExprItem::GetSymbol(Char&) const {
  return false;
}

bool TgxRegExprSymbol::Check(Char& AToken, bool ACaseInsensitive, bool ACanChangeCase) {
  if (AToken == FValue) return true;
  if (!ACaseInsensitive || UpperChar(AToken) != UpperChar(FValue)) return false;
  if (ACanChangeCase) AToken = FValue;
  return true;
}

TgxRegExprItemPtr TgxRegExprSymbol::Clone() const {
  return std::make_unique<TgxRegExprSymbol>(FValue);
}

bool TgxRegExprSymbol::GetSymbol(Char& ASymbol) const {
  ASymbol = FValue;
  return true;
}

bool TgxRegExprSeparator::Check(Char& AToken, bool, bool) {
  return AToken == Value();
}

bool TgxRegExprSeparator::GetSymbol(Char& ASymbol) const {
  ASymbol = Value();
  return true;
}

Char TgxRegExprTimeSeparator::Value() const {
  return kxFormatSettings->GetTimeSeparator();
}

TgxRegExprItemPtr TgxRegExprTimeSeparator::Clone() const {
  return std::make_unique<TgxRegExprTimeSeparator>();
}

Char TgxRegExprDateSeparator::Value() const {
  return kxFormatSettings->GetDateSeparator();
}

TgxRegExprItemPtr TgxRegExprDateSeparator::Clone() const {
  return std::make_unique<TgxRegExprDateSeparator>();
}

bool TgxRegExprSubrange::Check(Char& AToken, bool, bool) {
  return FStartValue <= AToken && AToken <= FFinishValue;
}

TgxRegExprItemPtr TgxRegExprSubrange::Clone() const {
  return std::make_unique<TgxRegExprSubrange>(FStartValue, FFinishValue);
}

bool TgxRegExprEnumeration::Check(Char& AToken, bool ACaseInsensitive, bool ACanChangeCase) {
  return Contains(AToken, ACaseInsensitive, ACanChangeCase && !FInverse) != FInverse;
}

bool TgxRegExprUserEnumeration::Contains(Char& AToken, bool ACaseInsensitive, bool ACanChangeCase) {
  for (const TgxRegExprItemPtr& AItem : FItems)
    if (AItem->Check(AToken, false, false)) return true;
  if (ACaseInsensitive)
    for (const TgxRegExprItemPtr& AItem : FItems)
      if (AItem->Check(AToken, true, ACanChangeCase)) return true;
  return false;
}

TgxRegExprItemPtr TgxRegExprUserEnumeration::Clone() const {
  auto Result = std::make_unique<TgxRegExprUserEnumeration>(FInverse);
  for (const TgxRegExprItemPtr& AItem : FItems)
    Result->Add(AItem->Clone());
  return Result;
}

bool TgxRegExprDigit::Contains(Char& AToken, bool, bool) {
  return AToken >= u'0' && AToken <= u'9';
}

bool TgxRegExprIdLetter::Contains(Char& AToken, bool, bool) {
  return (AToken >= u'a' && AToken <= u'z') || (AToken >= u'A' && AToken <= u'Z') ||
         (AToken >= u'0' && AToken <= u'9') || AToken == u'_';
}

bool gxRegExprIsBlank(Char C) {
  return C == u' ' || C == 0 || C == 9 || C == 10 || C == 12 || C == 13;
}

bool TgxRegExprSpace::Contains(Char& AToken, bool, bool) {
  return gxRegExprIsBlank(AToken);
}

bool TgxRegExprAll::Contains(Char&, bool, bool) {
  return true;
}

// ---------------------------------------------------------------------------------------------------
// States

TgxRegExprStatesPtr TgxRegExprState::Check(Char&, bool, bool) {
  return std::make_unique<TgxRegExprStates>();
}

TgxRegExprStatesPtr TgxRegExprState::GetSelf() {
  return TgxRegExprStates::FromDistinct(SuccessorsOf({this}));
}

void TgxRegExprState::Add(TgxRegExprState* AState) {
  FStates.push_back(AState);
}

void TgxRegExprState::Add(const TgxRegExprStates& AStates) {
  for (Integer I = 0; I < AStates.Count(); ++I)
    Add(AStates.State(I));
}

TgxRegExprStatesPtr TgxRegExprState::GetAllNextStates() {
  return TgxRegExprStates::FromDistinct(SuccessorsOf(FStates));
}

TgxRegExprStatesPtr TgxRegExprState::Next(Char& AToken, bool ACaseInsensitive, bool ACanChangeCase) {
  return AcceptingStates(SuccessorsOf(FStates), AToken, ACaseInsensitive, ACanChangeCase);
}

TgxRegExprStatesPtr TgxRegExprSimpleState::Check(Char& AToken, bool ACaseInsensitive, bool ACanChangeCase) {
  return AcceptingStates({this}, AToken, ACaseInsensitive, ACanChangeCase);
}

TgxRegExprStatesPtr TgxRegExprSimpleState::GetSelf() {
  auto Result = std::make_unique<TgxRegExprStates>();
  Result->Add(this);
  return Result;
}

TgxRegExprStatesPtr TgxRegExprBlockState::Check(Char& AToken, bool ACaseInsensitive, bool ACanChangeCase) {
  return Next(AToken, ACaseInsensitive, ACanChangeCase);
}

TgxRegExprStatesPtr TgxRegExprBlockState::GetSelf() {
  return GetAllNextStates();
}

void TgxRegExprStates::Add(TgxRegExprSimpleState* AState) {
  for (TgxRegExprSimpleState* S : FStates)
    if (S == AState) return;
  FStates.push_back(AState);
}

void TgxRegExprStates::Add(TgxRegExprStatesPtr AStates) {
  for (TgxRegExprSimpleState* S : AStates->FStates)
    Add(S);
}

std::vector<TgxRegExprSimpleState*> TgxRegExprStates::Successors() const {
  const UInt64 AWalk = NewWalk();
  std::vector<TgxRegExprSimpleState*> AResult;
  for (TgxRegExprSimpleState* S : FStates)
    CollectSimpleStates(S->States(), AWalk, AResult);
  return AResult; // free of duplicates within one walk
}

TgxRegExprStatesPtr TgxRegExprStates::FromDistinct(std::vector<TgxRegExprSimpleState*> AStates) {
  auto Result = std::make_unique<TgxRegExprStates>();
  Result->FStates = std::move(AStates);
  return Result;
}

TgxRegExprStatesPtr TgxRegExprStates::GetAllNextStates() const {
  return FromDistinct(Successors());
}

bool TgxRegExprStates::IsFinal() const {
  for (TgxRegExprSimpleState* S : FStates)
    if (S->IsFinal()) return true;
  return false;
}

bool TgxRegExprStates::Equ(Char& ASymbol) const {
  if (FStates.empty()) return false;
  for (std::size_t I = 0; I < FStates.size(); ++I) {
    Char C = 0;
    if (!FStates[I]->Value() || !FStates[I]->Value()->GetSymbol(C)) return false;
    if (I == 0)
      ASymbol = C;
    else if (C != ASymbol)
      return false;
  }
  return true;
}

// ---------------------------------------------------------------------------------------------------
// The tree

bool TgxRegExprParserItem::NotQuantifier() const {
  return dynamic_cast<TgxRegExprSimpleQuantifier*>(FQuantifier.get()) != nullptr;
}

void TgxRegExprParserItem::SetQuantifier(TgxRegExprQuantifierPtr AQuantifier) {
  if (AQuantifier) FQuantifier = std::move(AQuantifier);
}

TgxRegExprParserSimpleItem::TgxRegExprParserSimpleItem(TgxRegExprItemPtr AValue)
    : FState(std::make_unique<TgxRegExprSimpleState>(std::move(AValue))) {}

TgxRegExprParserItemPtr TgxRegExprParserSimpleItem::Clone() const {
  auto Result = std::make_unique<TgxRegExprParserSimpleItem>(FState->Value()->Clone());
  Result->SetQuantifier(FQuantifier->Clone());
  return Result;
}

String TgxRegExprParserSimpleItem::Print() const {
  return u"item --> " + FQuantifier->Print() + LineBreak;
}

TgxRegExprParserItemPtr TgxRegExprParserAlt::Extract() {
  TgxRegExprParserItemPtr Result = std::move(FItems.back());
  FItems.pop_back();
  return Result;
}

bool TgxRegExprParserAlt::CanEmpty() const {
  return std::all_of(FItems.begin(), FItems.end(), [](const auto& AItem) { return AItem->CanEmpty(); });
}

bool TgxRegExprParserAlt::CanMissing() const {
  return std::all_of(FItems.begin(), FItems.end(), [](const auto& AItem) { return AItem->CanMissing(); });
}

std::unique_ptr<TgxRegExprParserAlt> TgxRegExprParserAlt::Clone() const {
  auto Result = std::make_unique<TgxRegExprParserAlt>();
  for (const TgxRegExprParserItemPtr& AItem : FItems)
    Result->Add(AItem->Clone());
  return Result;
}

String TgxRegExprParserAlt::Print() const {
  String S = String(u"<Start_Alt>") + LineBreak;
  for (const TgxRegExprParserItemPtr& AItem : FItems)
    S += AItem->Print();
  return S + u"<Finish_Alt>" + LineBreak;
}

Integer TgxRegExprParserAlt::ItemCount() const {
  Integer Result = 0;
  for (const TgxRegExprParserItemPtr& AItem : FItems)
    Result += AItem->ItemCount();
  return Result;
}

Integer TgxRegExprParserAlt::Depth() const {
  Integer Result = 0;
  for (const TgxRegExprParserItemPtr& AItem : FItems)
    Result = std::max(Result, AItem->Depth());
  return Result;
}

Integer TgxRegExprParserAlt::Repetitions() const {
  return MaxOf(FItems, [](const auto& AItem) { return AItem->Repetitions(); });
}

void TgxRegExprParserAlt::Connect(TgxRegExprState* AFinish) {
  const std::size_t N = FItems.size();
  for (std::size_t I = 0; I < N; ++I) {
    TgxRegExprState* AExit = FItems[I]->ExitState();
    for (std::size_t J = I + 1; J < N; ++J) {
      AExit->Add(FItems[J]->EntryState());
      if (!FItems[J]->CanMissing()) break;
    }
    if (FItems[I]->CanRepeat()) AExit->Add(FItems[I]->EntryState());
    if (auto ABlock = dynamic_cast<TgxRegExprParserBlockItem*>(FItems[I].get())) ABlock->Connect();
  }
  if (AFinish)
    for (std::size_t I = N; I-- > 0;) {
      FItems[I]->ExitState()->Add(AFinish);
      if (!FItems[I]->CanMissing()) break;
    }
}

void TgxRegExprParserAlt::SetFinal() {
  for (std::size_t I = FItems.size(); I-- > 0;) {
    FItems[I]->SetFinal();
    if (!FItems[I]->CanMissing()) break;
  }
}

void TgxRegExprParserAlt::AddStartConnections(TgxRegExprState* AState) {
  for (const TgxRegExprParserItemPtr& AItem : FItems) {
    AState->Add(AItem->EntryState());
    if (!AItem->CanMissing()) break;
  }
}

bool TgxRegExprParserAlts::CanEmpty() const {
  return std::any_of(FAlts.begin(), FAlts.end(), [](const auto& AAlt) { return AAlt->CanEmpty(); });
}

bool TgxRegExprParserAlts::SomeCanMissing() const {
  return std::any_of(FAlts.begin(), FAlts.end(), [](const auto& AAlt) { return AAlt->CanMissing(); });
}

std::unique_ptr<TgxRegExprParserAlts> TgxRegExprParserAlts::Clone() const {
  auto Result = std::make_unique<TgxRegExprParserAlts>();
  for (const auto& AAlt : FAlts)
    Result->Add(AAlt->Clone());
  return Result;
}

String TgxRegExprParserAlts::Print() const {
  String S;
  for (const auto& AAlt : FAlts)
    S += AAlt->Print();
  return S;
}

Integer TgxRegExprParserAlts::ItemCount() const {
  Integer Result = 0;
  for (const auto& AAlt : FAlts)
    Result += AAlt->ItemCount();
  return Result;
}

Integer TgxRegExprParserAlts::Depth() const {
  Integer Result = 0;
  for (const auto& AAlt : FAlts)
    Result = std::max(Result, AAlt->Depth());
  return Result;
}

Integer TgxRegExprParserAlts::Repetitions() const {
  return MaxOf(FAlts, [](const auto& AAlt) { return AAlt->Repetitions(); });
}

void TgxRegExprParserAlts::Connect(TgxRegExprState* AFinish) {
  for (const auto& AAlt : FAlts)
    AAlt->Connect(AFinish);
}

void TgxRegExprParserAlts::SetFinal() {
  for (const auto& AAlt : FAlts)
    AAlt->SetFinal();
}

void TgxRegExprParserAlts::AddStartConnections(TgxRegExprState* AState) {
  for (const auto& AAlt : FAlts)
    AAlt->AddStartConnections(AState);
}

TgxRegExprParserBlockItem::TgxRegExprParserBlockItem()
    : FAlts(std::make_unique<TgxRegExprParserAlts>()), FFinishState(std::make_unique<TgxRegExprBlockState>()),
      FStartState(std::make_unique<TgxRegExprBlockState>()) {}

bool TgxRegExprParserBlockItem::CanEmpty() const {
  return CanMissing() || FAlts->CanEmpty();
}

TgxRegExprParserItemPtr TgxRegExprParserBlockItem::Clone() const {
  auto Result = std::make_unique<TgxRegExprParserBlockItem>();
  Result->SetQuantifier(FQuantifier->Clone());
  Result->SetAlts(FAlts->Clone());
  Result->SetCopies(FCopies);
  return Result;
}

Integer TgxRegExprParserBlockItem::Repetitions() const {
  return FCopies * std::max(1, FAlts->Repetitions());
}

String TgxRegExprParserBlockItem::Print() const {
  return String(u"<Start_Block>") + LineBreak + FAlts->Print() + u"<Finish_Block> --> " +
         FQuantifier->Print() + LineBreak;
}

void TgxRegExprParserBlockItem::Connect() {
  FAlts->AddStartConnections(FStartState.get());
  if (FAlts->SomeCanMissing()) FStartState->Add(FFinishState.get());
  FAlts->Connect(FFinishState.get());
}

// ---------------------------------------------------------------------------------------------------
// The automaton

struct TgxRegExprAutomat::TSet {
  TgxRegExprStatesPtr States;
  std::size_t Hash = 0;
  bool Final = false;
  // A member stands for a date or time separator.
  bool HasSeparator = false;
  // Kept steps: the set of all next states, whether that set forces a character (known unless it holds
  // a separator) and which, and the set after a character (by the character and the case flags) with
  // the character as the set took it.
  TSet* AllNext = nullptr;
  bool ForcedKnown = false;
  bool ForcesSymbol = false;
  Char ForcedSymbol = 0;
  std::unordered_map<std::uint32_t, std::pair<TSet*, Char>> Steps;
};

// The sets the automata of one graph reached, by the hash of their members, and those automata (whose
// sets in use are kept when the others are let go).
struct TgxRegExprKeptSets {
  std::unordered_map<std::size_t, std::vector<std::unique_ptr<TgxRegExprAutomat::TSet>>> Sets;
  std::size_t States = 0;
  std::vector<const TgxRegExprAutomat*> Automata;
};

namespace {

std::size_t HashOf(const std::vector<TgxRegExprSimpleState*>& AStates) {
  std::size_t H = AStates.size();
  for (TgxRegExprSimpleState* S : AStates)
    H = (H ^ std::hash<TgxRegExprSimpleState*>()(S)) * 0x100000001B3ull;
  return H;
}

} // namespace

TgxRegExprGraph::TgxRegExprGraph(std::unique_ptr<TgxRegExprParserAlts> AExpr)
    : Expr(std::move(AExpr)), StartState(std::make_unique<TgxRegExprSimpleState>(nullptr)) {
  Expr->AddStartConnections(StartState.get());
  if (Expr->SomeCanMissing()) StartState->SetFinal();
  Expr->Connect(nullptr);
  Expr->SetFinal();
  Kept = std::make_unique<TgxRegExprKeptSets>();
}

TgxRegExprGraph::~TgxRegExprGraph() = default;

TgxRegExprAutomat::TgxRegExprAutomat(TgxRegExpr* AOwner, std::shared_ptr<TgxRegExprGraph> AGraph)
    : FOwner(AOwner), FGraph(std::move(AGraph)), FKept(*FGraph->Kept) {
  FKept.Automata.push_back(this);
  FStart = Intern(FGraph->StartState->GetSelf()->Members());
  FEmpty = Intern({});
  Reset();
}

TgxRegExprAutomat::~TgxRegExprAutomat() {
  std::erase(FKept.Automata, this);
}

std::size_t TgxRegExprAutomat::KeptStates() const {
  return FKept.States;
}

TgxRegExprAutomat::TSet* TgxRegExprAutomat::Intern(std::vector<TgxRegExprSimpleState*> AStates) {
  const std::size_t H = HashOf(AStates);
  std::vector<std::unique_ptr<TSet>>& ABucket = FKept.Sets[H];
  for (const std::unique_ptr<TSet>& ASet : ABucket)
    if (ASet->States->Members() == AStates) return ASet.get();
  auto ASet = std::make_unique<TSet>();
  ASet->Hash = H;
  for (TgxRegExprSimpleState* S : AStates) {
    ASet->Final = ASet->Final || S->IsFinal();
    ASet->HasSeparator = ASet->HasSeparator || dynamic_cast<TgxRegExprSeparator*>(S->Value());
  }
  FKept.States += AStates.size();
  ASet->States = TgxRegExprStates::FromDistinct(std::move(AStates));
  ABucket.push_back(std::move(ASet));
  return ABucket.back().get();
}

TgxRegExprAutomat::TSet* TgxRegExprAutomat::AllNext(TSet* ASet) {
  if (!ASet->AllNext) ASet->AllNext = Intern(ASet->States->GetAllNextStates()->Members());
  return ASet->AllNext;
}

TgxRegExprAutomat::TSet* TgxRegExprAutomat::Step(TSet* ASet, Char& AToken, bool ACaseInsensitive,
                                                 bool ACanChangeCase) {
  TSet* ACandidates = AllNext(ASet);
  if (ACandidates->HasSeparator) {
    TgxRegExprStatesPtr S =
        AcceptingStates(ACandidates->States->Members(), AToken, ACaseInsensitive, ACanChangeCase);
    return Intern(S->Members());
  }
  const std::uint32_t AKey =
      std::uint32_t(AToken) | (ACaseInsensitive ? 0x10000u : 0u) | (ACanChangeCase ? 0x20000u : 0u);
  auto AKept = ASet->Steps.find(AKey);
  if (AKept != ASet->Steps.end()) {
    AToken = AKept->second.second;
    return AKept->second.first;
  }
  TgxRegExprStatesPtr S =
      AcceptingStates(ACandidates->States->Members(), AToken, ACaseInsensitive, ACanChangeCase);
  TSet* Result = Intern(S->Members());
  ASet->Steps.emplace(AKey, std::make_pair(Result, AToken));
  return Result;
}

bool TgxRegExprAutomat::Forced(TSet* ASet, Char& ASymbol) {
  if (ASet->ForcedKnown) {
    if (ASet->ForcesSymbol) ASymbol = ASet->ForcedSymbol;
    return ASet->ForcesSymbol;
  }
  Char C = 0;
  const bool Result = ASet->States->Equ(C);
  if (Result) ASymbol = C;
  if (!ASet->HasSeparator) {
    ASet->ForcedKnown = true;
    ASet->ForcesSymbol = Result;
    ASet->ForcedSymbol = C;
  }
  return Result;
}

void TgxRegExprAutomat::Push(TSet* ANext) {
  FHistory.push_back(FCurrent);
  FCurrent = ANext;
  if (FKept.States > FKeptStatesBudget) LetGoOfUnused();
}

void TgxRegExprAutomat::LetGoOfUnused() {
  std::vector<TSet*> AUsed;
  for (const TgxRegExprAutomat* A : FKept.Automata) {
    AUsed.insert(AUsed.end(), A->FHistory.begin(), A->FHistory.end());
    AUsed.push_back(A->FCurrent);
  }
  AUsed.push_back(FStart);
  AUsed.push_back(FEmpty);
  std::sort(AUsed.begin(), AUsed.end());
  auto AOld = std::move(FKept.Sets);
  FKept.Sets.clear();
  FKept.States = 0;
  for (auto& ABucket : AOld)
    for (std::unique_ptr<TSet>& ASet : ABucket.second) {
      if (!std::binary_search(AUsed.begin(), AUsed.end(), ASet.get())) continue;
      // Its steps may lead to sets let go.
      ASet->AllNext = nullptr;
      ASet->Steps.clear();
      FKept.States += ASet->States->Members().size();
      FKept.Sets[ASet->Hash].push_back(std::move(ASet));
    }
}

bool TgxRegExprAutomat::Next(Char& AToken, bool ACaseInsensitive, bool ACanChangeCase) {
  TSet* S = Step(FCurrent, AToken, ACaseInsensitive, ACanChangeCase);
  if (S->States->Count() == 0) return false;
  Push(S);
  return true;
}

bool TgxRegExprAutomat::Prev() {
  if (FHistory.empty()) return false;
  TSet* S = FHistory.back();
  FHistory.pop_back();
  if (S->States->Count() == 0) return false; // the mark ReUpdate leaves at the start
  FCurrent = S;
  return true;
}

void TgxRegExprAutomat::Reset() {
  FHistory.clear();
  FCurrent = FStart;
}

bool TgxRegExprAutomat::IsFinal() const {
  return FCurrent->Final;
}

bool TgxRegExprAutomat::IsStart() const {
  return FCurrent->States->Count() > 0 && FCurrent->States->State(0) == FGraph->StartState.get();
}

TgxRegExprStatesPtr TgxRegExprAutomat::GetAllNextStates() {
  return TgxRegExprStates::FromDistinct(AllNext(FCurrent)->States->Members());
}

const TgxRegExprStates& TgxRegExprAutomat::CurrentStates() const {
  return *FCurrent->States;
}

void TgxRegExprAutomat::Update() {
  // A run of forced characters ends at a final set; the bound only guards against a cycle of sets.
  for (Integer I = 0; I <= gxRegExprMaxItemCount && !IsFinal(); ++I) {
    TSet* N = AllNext(FCurrent);
    Char C = 0;
    if (!Forced(N, C)) return;
    FOwner->SymbolUpdate(C);
    Push(N);
  }
}

void TgxRegExprAutomat::ReUpdate() {
  Char C = 0;
  while (Forced(FCurrent, C)) {
    if (FHistory.empty()) {
      FHistory.push_back(FEmpty);
      return;
    }
    TSet* S = FHistory.back();
    Char AForced = 0;
    if (S->States->Count() == 0 || S->Final || !Forced(AllNext(S), AForced)) return;
    FHistory.pop_back();
    FOwner->SymbolDelete();
    FCurrent = S;
  }
}

// ---------------------------------------------------------------------------------------------------
// The engine

namespace {

// The graphs of the last texts compiled on the thread, the one compiled or taken last first; they are
// kept after their engines go, as the same masks come back (each editor made on a form compiles its
// mask). The decimal separator is part of the key: "\p" in a text stands for the one in force when it
// is compiled.
struct TRecentGraph {
  String Text;
  Char DecimalSeparator = 0;
  std::shared_ptr<TgxRegExprGraph> Graph;
};
constexpr std::size_t kRecentGraphs = 8;

std::vector<TRecentGraph>& RecentGraphs() {
  static thread_local std::vector<TRecentGraph> ARecent;
  return ARecent;
}

std::shared_ptr<TgxRegExprGraph> RecentGraph(const String& AText, Char ADecimalSeparator) {
  std::vector<TRecentGraph>& ARecent = RecentGraphs();
  for (auto I = ARecent.begin(); I != ARecent.end(); ++I)
    if (I->DecimalSeparator == ADecimalSeparator && I->Text == AText) {
      std::rotate(ARecent.begin(), I, I + 1);
      return ARecent.front().Graph;
    }
  return nullptr;
}

void KeepRecentGraph(const String& AText, Char ADecimalSeparator,
                     const std::shared_ptr<TgxRegExprGraph>& AGraph) {
  std::vector<TRecentGraph>& ARecent = RecentGraphs();
  if (ARecent.size() >= kRecentGraphs) ARecent.pop_back();
  ARecent.insert(ARecent.begin(), TRecentGraph{AText, ADecimalSeparator, AGraph});
}

} // namespace

void TgxRegExpr::Create() {
  Inherited::Create();
  FErrors = std::make_unique<TgxRegExprErrors>();
}

void TgxRegExpr::Destroy() {
  FAutomat.reset();
  FStream.reset();
  Inherited::Destroy();
}

void TgxRegExpr::Clear() {
  FStream.reset();
  FErrors->Clear();
  FAutomat.reset();
  FCompiled = false;
}

void TgxRegExpr::RaiseErrors() {
  String AMessage;
  for (Integer I = 0; I < FErrors->Count(); ++I) {
    if (I > 0) AMessage += LineBreak;
    AMessage += FErrors->Items(I).FullMessage();
  }
  throw EgxRegExprError(AMessage, FErrors.get());
}

void TgxRegExpr::Compile(TStream* AStream) {
  Clear();
  if (!AStream) {
    FErrors->Add(0, 0, gxGetResourceString(&sgxRegExprNotAssignedSourceStream));
    RaiseErrors();
  }
  FStream = MakeOwned<TStringStream>(String(), TEncoding::UTF8());
  FStream->CopyFrom(AStream, 0);
  const String AText = FStream->DataString();
  bool ABlank = true;
  for (Char C : AText)
    ABlank = ABlank && gxRegExprIsBlank(C);
  if (ABlank) {
    FErrors->Add(0, 0, gxGetResourceString(&sgxRegExprEmptySourceStream));
    RaiseErrors();
  }
  const Char ADecimalSeparator = kxFormatSettings->GetDecimalSeparator();
  std::shared_ptr<TgxRegExprGraph> AGraph = RecentGraph(AText, ADecimalSeparator);
  if (!AGraph) {
    TgxLexems ALexems;
    gxRegExprScan(AText, ALexems, *FErrors);
    if (FErrors->Count() > 0) RaiseErrors();
    std::unique_ptr<TgxRegExprParserAlts> AExpr = gxRegExprParse(ALexems, *FErrors);
    if (FErrors->Count() > 0) RaiseErrors();
    AGraph = std::make_shared<TgxRegExprGraph>(std::move(AExpr));
    KeepRecentGraph(AText, ADecimalSeparator, AGraph);
  }
  FAutomat = std::make_unique<TgxRegExprAutomat>(this, std::move(AGraph));
  FCompiled = true;
  if (FUpdateOn) FAutomat->Update();
}

void TgxRegExpr::TestCompiledStatus() const {
  if (!FCompiled) throw EgxEditError(gxGetResourceString(&sgxRegExprNotCompiled));
}

bool TgxRegExpr::Next(Char& AToken) {
  TestCompiledStatus();
  const bool Result = FAutomat->Next(AToken, FCaseInsensitive, true);
  if (Result && FUpdateOn) FAutomat->Update();
  return Result;
}

void TgxRegExpr::NextEx(const String& AText, String& AResult) {
  TestCompiledStatus();
  for (Char C : AText)
    if (FAutomat->Next(C, FCaseInsensitive, true)) AResult += C;
}

bool TgxRegExpr::Prev() {
  TestCompiledStatus();
  if (FUpdateOn) FAutomat->ReUpdate();
  return FAutomat->Prev();
}

void TgxRegExpr::Reset() {
  TestCompiledStatus();
  FAutomat->Reset();
}

bool TgxRegExpr::IsFinal() {
  TestCompiledStatus();
  return FAutomat->IsFinal();
}

bool TgxRegExpr::IsStart() {
  TestCompiledStatus();
  return FAutomat->IsStart();
}

void TgxRegExpr::SetUpdateOn(bool Value) {
  FUpdateOn = Value;
  if (FCompiled && Value) FAutomat->Update();
}

String TgxRegExpr::Print() const {
  return FAutomat ? FAutomat->Print() : String();
}

void TgxRegExpr::SymbolDelete() {
  if (FOnSymbolDelete) FOnSymbolDelete(this);
}

void TgxRegExpr::SymbolUpdate(Char ASymbol) {
  if (FOnSymbolUpdate) FOnSymbolUpdate(this, ASymbol);
}
