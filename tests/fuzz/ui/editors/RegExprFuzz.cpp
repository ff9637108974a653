// The masked editors' expression compiler with a stepping script. The first byte chooses case folding
// (bit 0) and forced characters (bit 1); the bytes up to the first 0x00 are the expression (FuzzText's
// coding, so any character can appear), the rest the script: 0x01 steps back, 0x02 resets, any other
// byte is typed. Any expression compiles or fails with its error list only; while stepping, the history
// holds one set per character of the text the engine has accepted (typed and forced characters, less
// those it took back), and that text, fed again to a fresh engine, is accepted whole.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "platform/runtime/Encoding.h"
#include "platform/runtime/Owned.h"
#include "tests/fuzz/FuzzAllocator.h"
#include "tests/fuzz/ui/editors/FuzzText.h"
#include "ui/editors/gxRegExpr.h"

namespace {

// Compiles AExpression; false (with a non-empty error list) when it does not compile.
bool Compile(TgxRegExpr* ARegExpr, const String& AExpression) {
  auto AStream = MakeOwned<TStringStream>(AExpression, TEncoding::UTF8());
  try {
    ARegExpr->Compile(AStream.get());
  } catch (EgxRegExprError& E) {
    if (ARegExpr->IsCompiled() || !E.Errors() || E.Errors()->Count() == 0) std::abort();
    for (Integer I = 0; I < E.Errors()->Count(); ++I)
      if (E.Errors()->Items(I).FullMessage().empty()) std::abort();
    return false;
  }
  return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  if (Size < 1) return 0;
  const std::uint8_t AFlags = Data[0];
  const std::uint8_t* AEnd = Data + Size;
  const std::uint8_t* ASplit = std::find(Data + 1, AEnd, std::uint8_t(0));
  Char AUnused;
  // FuzzText skips its first byte: hand it the flags byte in front of the expression.
  const String AExpression = FuzzText(Data, static_cast<std::size_t>(ASplit - Data), AUnused);

  auto ARegExpr = MakeOwned<TgxRegExpr>();
  ARegExpr->SetCaseInsensitive(AFlags & 1);
  String AText; // what the engine has accepted so far
  ARegExpr->SetOnSymbolUpdate([&](TObject*, Char ASymbol) { AText += ASymbol; });
  ARegExpr->SetOnSymbolDelete([&](TObject*) {
    if (AText.empty()) std::abort();
    AText.pop_back();
  });
  ARegExpr->SetUpdateOn(AFlags & 2);
  if (!Compile(ARegExpr.get(), AExpression)) return 0;

  for (const std::uint8_t* P = ASplit + (ASplit < AEnd ? 1 : 0); P < AEnd; ++P) {
    if (*P == 1) {
      const std::size_t ABefore = AText.size();
      if (ARegExpr->Prev()) {
        if (AText.size() == 0 || AText.size() > ABefore) std::abort();
        AText.pop_back();
      } else if (ARegExpr->Automat()->HistoryCount() != 0) {
        std::abort();
      }
    } else if (*P == 2) {
      ARegExpr->Reset();
      AText.clear();
    } else {
      Char AToken = static_cast<Char>(*P);
      const std::size_t ABefore = AText.size();
      const Integer AHistory = ARegExpr->Automat()->HistoryCount();
      if (ARegExpr->Next(AToken))
        AText.insert(ABefore, 1, AToken);
      else if (ARegExpr->Automat()->HistoryCount() != AHistory || AText.size() != ABefore)
        std::abort();
    }
    if (static_cast<std::size_t>(ARegExpr->Automat()->HistoryCount()) != AText.size()) std::abort();
  }

  // The accepted text is accepted again, in the same case; a final end stays final. (The replay may reach
  // more states: a character that took the expression's case can match items its typed case did not.)
  auto AReplay = MakeOwned<TgxRegExpr>();
  AReplay->SetCaseInsensitive(AFlags & 1);
  if (!Compile(AReplay.get(), AExpression)) std::abort();
  String AResult;
  AReplay->NextEx(AText, AResult);
  if (AResult != AText || (ARegExpr->IsFinal() && !AReplay->IsFinal())) std::abort();
  return 0;
}
