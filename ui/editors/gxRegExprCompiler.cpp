// The scanner and the parser of the regular-expression engine.
#include <algorithm>

#include "platform/runtime/Format.h"
#include "platform/runtime/SysUtils.h"
#include "ui/editors/gxEditConsts.h"
#include "ui/editors/gxRegExpr.h"
#include "ui/foundation/gxFormats.h"

namespace {

String Msg(PResStringRec AResString) {
  return gxGetResourceString(AResString);
}

String Msg(PResStringRec AResString, const String& AArg) {
  return Format(gxGetResourceString(AResString), {AArg});
}

String Msg(PResStringRec AResString, Integer AArg) {
  return Format(gxGetResourceString(AResString), {AArg});
}

bool IsHexDigit(Char C) {
  return (C >= u'0' && C <= u'9') || (C >= u'a' && C <= u'f') || (C >= u'A' && C <= u'F');
}

Integer HexValue(Char C) {
  if (C <= u'9') return C - u'0';
  return (C | 0x20) - u'a' + 10;
}

// A character that makes a lexem by itself: its code, and the character the lexem stands for (0: the
// character itself).
struct TLexemEntry {
  Char C;
  TgxRegExprLexemCode Code;
  Char Value;
};

// Outside classes and braces.
const TLexemEntry kSingleLexems[] = {
    {u'(', relcSpecial, 0}, {u')', relcSpecial, 0},       {u'*', relcSpecial, 0},      {u'+', relcSpecial, 0},
    {u'?', relcSpecial, 0}, {u'|', relcSpecial, 0},       {u'[', relcSpecial, 0},      {u'{', relcSpecial, 0},
    {u'.', relcAll, 0},     {u'/', relcDateSeparator, 0}, {u':', relcTimeSeparator, 0}};
// After a backslash.
const TLexemEntry kEscapes[] = {{u'd', relcDigit, 0},   {u'D', relcNotDigit, 0}, {u'w', relcId, 0},
                                {u'W', relcNotId, 0},   {u's', relcSpace, 0},    {u'S', relcNotSpace, 0},
                                {u'a', relcSymbol, 7},  {u'e', relcSymbol, 27},  {u'f', relcSymbol, 12},
                                {u'n', relcSymbol, 10}, {u'r', relcSymbol, 13},  {u't', relcSymbol, 9}};

template <std::size_t N> const TLexemEntry* FindLexem(const TLexemEntry (&AEntries)[N], Char C) {
  for (const TLexemEntry& E : AEntries)
    if (E.C == C) return &E;
  return nullptr;
}

// ---------------------------------------------------------------------------------------------------
// Scanner: a carriage return counts a line, a line feed starts the column again, every other character
// counts a column; each lexem and error takes the place of the last character read.

class TgxRegExprScanner {
 public:
  TgxRegExprScanner(const String& AText, TgxLexems& ALexems, TgxRegExprErrors& AErrors)
      : FText(AText), FLexems(ALexems), FErrors(AErrors) {}

  void Scan() {
    Integer AOpened = 0, AClosed = 0;
    Char C = 0;
    while (ReadChar(C)) {
      if (gxRegExprIsBlank(C)) continue;
      if (C == u'(') ++AOpened;
      if (C == u')') ++AClosed;
      if (C == u'\'')
        ScanQuote();
      else if (C == u'\\')
        ScanEscape();
      else
        AddEntry(FindLexem(kSingleLexems, C), C);
      if (C == u'[') ScanClass();
      if (C == u'{') ScanBraces();
    }
    if (AOpened > AClosed) FErrors.Add(0, 0, Msg(&sgxRegExprMissing, u")"));
    if (AClosed > AOpened) FErrors.Add(0, 0, Msg(&sgxRegExprUnnecessary, u")"));
  }

 private:
  bool ReadChar(Char& C) {
    if (FIndex >= FText.size()) return false;
    C = FText[FIndex++];
    if (C == u'\r')
      ++FLine;
    else if (C == u'\n')
      FChar = 0;
    else
      ++FChar;
    return true;
  }

  // The next character that is not a blank, without reading it; 0 at the end.
  Char PeekSignificant() const {
    for (std::size_t I = FIndex; I < FText.size(); ++I)
      if (!gxRegExprIsBlank(FText[I])) return FText[I];
    return 0;
  }

  void SkipBlanks() {
    Char C = 0;
    while (FIndex < FText.size() && gxRegExprIsBlank(FText[FIndex]))
      ReadChar(C);
  }

  void Add(TgxRegExprLexemCode ACode, const String& AValue) {
    FLexems.Add(TgxLexem{FChar, ACode, FLine, AValue});
  }
  void Add(TgxRegExprLexemCode ACode, Char C) { Add(ACode, String(1, C)); }
  // The lexem of a table entry, or C as a symbol.
  void AddEntry(const TLexemEntry* E, Char C) {
    if (!E) return Add(relcSymbol, C);
    Add(E->Code, E->Value ? E->Value : C);
  }
  void Error(const String& AMessage) { FErrors.Add(FLine, FChar, AMessage); }

  // After an apostrophe: symbols up to the closing one; two apostrophes stand for one.
  void ScanQuote() {
    Char C = 0;
    while (ReadChar(C)) {
      if (C != u'\'')
        Add(relcSymbol, C);
      else if (FIndex < FText.size() && FText[FIndex] == u'\'') {
        ReadChar(C);
        Add(relcSymbol, C);
      } else
        return;
    }
    Error(Msg(&sgxRegExprMissing, u" ' "));
  }

  void ScanEscape() {
    Char C = 0;
    if (!ReadChar(C)) {
      Add(relcSymbol, u'\\');
      return;
    }
    if (C >= u'1' && C <= u'9') return Add(relcReference, C);
    if (gxRegExprIsBlank(C)) return Error(Msg(&sgxRegExprIncorrectSpace));
    if (const TLexemEntry* E = FindLexem(kEscapes, C)) return AddEntry(E, C);
    switch (C) {
    case u'p':
      return Add(relcSymbol, kxFormatSettings->GetDecimalSeparator());
    case u'x':
      return ScanHex();
    default:
      return Add(relcSymbol, C);
    }
  }

  void ScanHex() {
    Integer AValue = 0;
    for (Integer I = 0; I < 2; ++I) {
      Char C = 0;
      if (!ReadChar(C)) return Error(Msg(&sgxRegExprHexNumberExpected0));
      if (!IsHexDigit(C)) return Error(Msg(&sgxRegExprHexNumberExpected, String(1, C)));
      AValue = AValue * 16 + HexValue(C);
    }
    Add(relcSymbol, static_cast<Char>(AValue));
  }

  // After "[": an optional "^", then the class up to "]".
  void ScanClass() {
    SkipBlanks();
    Char C = 0;
    if (FIndex < FText.size() && FText[FIndex] == u'^') {
      ReadChar(C);
      Add(relcSpecial, C);
      SkipBlanks();
    }
    if (FIndex < FText.size() && FText[FIndex] == u']') {
      ReadChar(C);
      return Add(relcSpecial, C);
    }
    while (ReadChar(C)) {
      if (gxRegExprIsBlank(C)) continue;
      switch (C) {
      case u'\'':
        ScanQuote();
        break;
      case u'/':
        Add(relcDateSeparator, C);
        break;
      case u':':
        Add(relcTimeSeparator, C);
        break;
      case u'\\':
        ScanEscape();
        break;
      case u'-':
        Add(PeekSignificant() == u']' ? relcSymbol : relcSpecial, C);
        break;
      case u']':
        return Add(relcSpecial, C);
      default:
        Add(relcSymbol, C);
      }
    }
    Error(Msg(&sgxRegExprMissing, u"]"));
  }

  // After "{": integers, "," and the closing "}".
  void ScanBraces() {
    Char C = 0;
    while (ReadChar(C)) {
      if (gxRegExprIsBlank(C)) continue;
      if (C >= u'0' && C <= u'9') {
        String ADigits(1, C);
        while (FIndex < FText.size() && FText[FIndex] >= u'0' && FText[FIndex] <= u'9') {
          ReadChar(C);
          ADigits += C;
        }
        Add(relcInteger, ADigits);
      } else if (C == u',')
        Add(relcSpecial, C);
      else if (C == u'}')
        return Add(relcSpecial, C);
      else
        Error(Msg(&sgxRegExprIllegalSymbol, C == u'\'' ? String(u" ' ") : String(1, C)));
    }
    Error(Msg(&sgxRegExprMissing, u"}"));
  }

  const String& FText;
  TgxLexems& FLexems;
  TgxRegExprErrors& FErrors;
  std::size_t FIndex = 0;
  Integer FLine = 1;
  Integer FChar = 0;
};

// ---------------------------------------------------------------------------------------------------
// Parser

using TAltsPtr = std::unique_ptr<TgxRegExprParserAlts>;

TgxRegExprQuantifierPtr NewQuantifier(Char ASign) {
  switch (ASign) {
  case u'?':
    return std::make_unique<TgxRegExprQuestionQuantifier>();
  case u'*':
    return std::make_unique<TgxRegExprStarQuantifier>();
  case u'+':
    return std::make_unique<TgxRegExprPlusQuantifier>();
  default:
    return std::make_unique<TgxRegExprSimpleQuantifier>();
  }
}

// A block with one alternative holding AItem.
std::unique_ptr<TgxRegExprParserBlockItem> Wrap(TgxRegExprParserItemPtr AItem) {
  auto ABlock = std::make_unique<TgxRegExprParserBlockItem>();
  auto AAlts = std::make_unique<TgxRegExprParserAlts>();
  auto AAlt = std::make_unique<TgxRegExprParserAlt>();
  if (AItem) AAlt->Add(std::move(AItem));
  AAlts->Add(std::move(AAlt));
  ABlock->SetAlts(std::move(AAlts));
  return ABlock;
}

// Gives AItem a quantifier; an item that has one already is wrapped in a block carrying the new one.
TgxRegExprParserItemPtr WithQuantifier(TgxRegExprParserItemPtr AItem, Char ASign) {
  if (!AItem->NotQuantifier()) AItem = Wrap(std::move(AItem));
  AItem->SetQuantifier(NewQuantifier(ASign));
  return AItem;
}

class TgxRegExprParser {
 public:
  TgxRegExprParser(const TgxLexems& ALexems, TgxRegExprErrors& AErrors)
      : FLexems(ALexems), FErrors(AErrors) {}

  TAltsPtr Parse() {
    auto AAlts = std::make_unique<TgxRegExprParserAlts>();
    ParseAlts(*AAlts, false);
    return AAlts;
  }

 private:
  bool AtEnd() const { return FIndex >= FLexems.Count(); }
  const TgxLexem& Current() const { return FLexems.Items(FIndex); }
  static bool IsSpecial(const TgxLexem& L, Char C) { return L.Code == relcSpecial && L.Value[0] == C; }
  bool CurrentIs(Char C) const { return !AtEnd() && IsSpecial(Current(), C); }
  void Error(const TgxLexem& L, const String& AMessage) { FErrors.Add(L.Line, L.Char, AMessage); }

  // Counts the character items of the tree; true while within the limit (the first excess is reported).
  bool AddItems(const TgxLexem& L, Int64 ACount) {
    if (FItemCount + ACount > gxRegExprMaxItemCount) {
      if (!FSizeReported) Error(L, Msg(&sgxRegExprTooBigExpression, gxRegExprMaxItemCount));
      FSizeReported = true;
      return false;
    }
    FItemCount += ACount;
    return true;
  }

  // True while blocks of ADepth, placed at the current level, stay within the limit.
  bool CheckDepth(const TgxLexem& L, Int64 ADepth) {
    if (FLevel + ADepth <= gxRegExprMaxNestingDepth) return true;
    Error(L, Msg(&sgxRegExprTooDeepNesting, gxRegExprMaxNestingDepth));
    return false;
  }

  // Alternatives are filled in place, so a reference to a block still open copies what it holds so far.
  void ParseAlts(TgxRegExprParserAlts& AAlts, bool AInBlock) {
    bool AAfterBar = false;
    for (;;) {
      AAlts.Add(std::make_unique<TgxRegExprParserAlt>());
      ParseAlt(*AAlts.Items(AAlts.Count() - 1), AInBlock, AAfterBar);
      if (CurrentIs(u'|')) {
        ++FIndex;
        AAfterBar = true;
        continue;
      }
      if (AInBlock && CurrentIs(u')')) ++FIndex;
      return;
    }
  }

  void ParseAlt(TgxRegExprParserAlt& AAlt, bool AInBlock, bool AAfterBar) {
    if (AtEnd()) {
      if (AAfterBar) FErrors.Add(0, 0, Msg(&sgxRegExprCantCreateEmptyAlt));
      return;
    }
    if (CurrentIs(u'|')) Error(Current(), Msg(&sgxRegExprCantCreateEmptyAlt));
    if (AInBlock && CurrentIs(u')')) Error(Current(), Msg(&sgxRegExprCantCreateEmptyBlock));
    while (!AtEnd() && !CurrentIs(u'|') && !(AInBlock && CurrentIs(u')'))) {
      const TgxLexem& L = FLexems.Items(FIndex++);
      ParseLexem(AAlt, L);
    }
  }

  void AddSimple(TgxRegExprParserAlt& AAlt, const TgxLexem& L, TgxRegExprItemPtr AItem) {
    if (AddItems(L, AItem->Size())) AAlt.Add(std::make_unique<TgxRegExprParserSimpleItem>(std::move(AItem)));
  }

  // A class lexem's item; nil for other lexems.
  static TgxRegExprItemPtr ClassItem(const TgxLexem& L) {
    switch (L.Code) {
    case relcAll:
      return std::make_unique<TgxRegExprAll>();
    case relcId:
      return std::make_unique<TgxRegExprIdLetter>();
    case relcNotId:
      return std::make_unique<TgxRegExprIdLetter>(true);
    case relcDigit:
      return std::make_unique<TgxRegExprDigit>();
    case relcNotDigit:
      return std::make_unique<TgxRegExprDigit>(true);
    case relcSpace:
      return std::make_unique<TgxRegExprSpace>();
    case relcNotSpace:
      return std::make_unique<TgxRegExprSpace>(true);
    case relcDateSeparator:
      return std::make_unique<TgxRegExprDateSeparator>();
    case relcTimeSeparator:
      return std::make_unique<TgxRegExprTimeSeparator>();
    default:
      return nullptr;
    }
  }

  void ParseLexem(TgxRegExprParserAlt& AAlt, const TgxLexem& L) {
    if (L.Code == relcSymbol) return AddSimple(AAlt, L, std::make_unique<TgxRegExprSymbol>(L.Value[0]));
    if (TgxRegExprItemPtr AItem = ClassItem(L)) return AddSimple(AAlt, L, std::move(AItem));
    if (L.Code == relcReference) return ParseReference(AAlt, L);
    if (L.Code == relcInteger) return Error(L, Msg(&sgxRegExprIllegalIntegerValue));
    switch (L.Value[0]) {
    case u'(':
      return ParseBlock(AAlt, L);
    case u'[':
      return ParseEnumeration(AAlt, L);
    case u'*':
    case u'+':
    case u'?':
      return ApplyQuantifier(AAlt, L);
    case u'{':
      return ParseParameterQuantifier(AAlt, L);
    case u')':
    case u'-':
    case u']':
    case u'}':
      return Error(L, Msg(&sgxRegExprIllegalSymbol, L.Value));
    default:
      return; // other specials mean nothing here
    }
  }

  void ParseReference(TgxRegExprParserAlt& AAlt, const TgxLexem& L) {
    const std::size_t N = static_cast<std::size_t>(L.Value[0] - u'0');
    if (N > FBlocks.size()) return Error(L, Msg(&sgxRegExprTooBigReferenceNumber));
    TgxRegExprParserBlockItem* ABlock = FBlocks[N - 1];
    if (CheckDepth(L, ABlock->Depth()) && AddItems(L, ABlock->ItemCount())) AAlt.Add(ABlock->Clone());
  }

  void ParseBlock(TgxRegExprParserAlt& AAlt, const TgxLexem& L) {
    if (!CheckDepth(L, 1)) return SkipBlock();
    AddItems(L, 1); // past the limit the block is still read, to report what follows
    TgxRegExprParserBlockItem* ABlock = new TgxRegExprParserBlockItem();
    AAlt.Add(TgxRegExprParserItemPtr(ABlock));
    FBlocks.push_back(ABlock);
    ++FLevel;
    ParseAlts(*ABlock->Alts(), true);
    --FLevel;
  }

  // Passes over a block nested too deeply, up to its closing parenthesis.
  void SkipBlock() {
    for (Integer ALevel = 1; !AtEnd() && ALevel > 0; ++FIndex)
      if (IsSpecial(Current(), u'('))
        ++ALevel;
      else if (IsSpecial(Current(), u')'))
        --ALevel;
  }

  void ApplyQuantifier(TgxRegExprParserAlt& AAlt, const TgxLexem& L) {
    TgxRegExprParserItem* AItem = AAlt.Last();
    const Char ASign = L.Value[0];
    if (!AItem) return Error(L, Msg(&sgxRegExprIllegalQuantifier, L.Value));
    if (ASign == u'+' && AItem->CanEmpty()) return Error(L, Msg(&sgxRegExprCantUsePlusQuantifier));
    if (ASign == u'*' && AItem->CanEmpty()) return Error(L, Msg(&sgxRegExprCantUseStarQuantifier));
    if (!AItem->NotQuantifier() && (!CheckDepth(L, AItem->Depth() + 1) || !AddItems(L, 1))) return;
    AAlt.Add(WithQuantifier(AAlt.Extract(), ASign));
  }

  // An integer lexem as a count; false (reported) above the limit, however many digits it has.
  bool ReadCount(const TgxLexem& L, Integer& ACount) {
    ACount = 0;
    for (Char C : L.Value) {
      ACount = ACount * 10 + (C - u'0');
      if (ACount > gxRegExprMaxRepetitionCount) {
        Error(L, Msg(&sgxRegExprTooBigRepetitionCount, gxRegExprMaxRepetitionCount));
        return false;
      }
    }
    return true;
  }

  // "{n}", "{n,}" or "{n,m}" after "{"; on failure everything up to "}" is passed over.
  bool ReadParameterQuantifier(const TgxLexem& AOpen, Integer& N, Integer& M, bool& AUnbounded) {
    bool Result = false;
    AUnbounded = false;
    const TgxLexem* AFailed = &AOpen;
    if (!AtEnd() && Current().Code == relcInteger) {
      AFailed = nullptr;
      if (!ReadCount(FLexems.Items(FIndex++), N)) return SkipQuantifier(nullptr);
      M = N;
      if (CurrentIs(u'}'))
        Result = true;
      else if (CurrentIs(u',')) {
        ++FIndex;
        if (CurrentIs(u'}'))
          Result = AUnbounded = true;
        else if (!AtEnd() && Current().Code == relcInteger) {
          if (!ReadCount(FLexems.Items(FIndex++), M)) return SkipQuantifier(nullptr);
          Result = M >= N && CurrentIs(u'}');
        }
      }
    }
    if (Result) {
      ++FIndex;
      return true;
    }
    return SkipQuantifier(AFailed ? AFailed : AtEnd() ? &AOpen : &Current());
  }

  bool SkipQuantifier(const TgxLexem* AErrorAt) {
    if (AErrorAt) Error(*AErrorAt, Msg(&sgxRegExprIncorrectParameterQuantifier));
    while (!AtEnd() && !IsSpecial(FLexems.Items(FIndex++), u'}')) {
    }
    return false;
  }

  void ParseParameterQuantifier(TgxRegExprParserAlt& AAlt, const TgxLexem& L) {
    Integer N = 0, M = 0;
    bool AUnbounded = false;
    if (!ReadParameterQuantifier(L, N, M, AUnbounded)) return;
    TgxRegExprParserItem* AItem = AAlt.Last();
    if (!AItem) return Error(L, Msg(&sgxRegExprIncorrectParameterQuantifier));
    if (AItem->CanMissing()) return Error(L, Msg(&sgxRegExprCantUseParameterQuantifier));
    const Integer AOptional = AUnbounded ? 1 : M - N;
    const Int64 ACopies = Int64(N) + AOptional;
    // The new block, the chain of optional blocks and a wrap of the last copy.
    if (!CheckDepth(L, Int64(AItem->Depth()) + AOptional + 2)) return;
    const Int64 AItems = (ACopies - 1) * AItem->ItemCount() + AOptional + 2;
    if (!AddItems(L, AItems)) return;
    // Counts nested in each other multiply: the product is a repetition count too.
    if (ACopies * AItem->Repetitions() > gxRegExprMaxRepetitionCount) {
      FItemCount -= AItems; // nothing is built
      return Error(L, Msg(&sgxRegExprTooBigRepetitionCount, gxRegExprMaxRepetitionCount));
    }
    Expand(AAlt, N, AOptional, AUnbounded);
  }

  // X{n,m} becomes a block of n copies of X followed by X* (m unbounded) or by m - n nested optional
  // copies: X{2,4} is X X (X (X)?)?; with n = 0 the block itself is optional. The item itself serves as
  // the first copy, so a block that references name stays alive.
  void Expand(TgxRegExprParserAlt& AAlt, Integer N, Integer AOptional, bool AUnbounded) {
    TgxRegExprParserItemPtr X = AAlt.Extract();
    TgxRegExprParserItem* AOriginal = X.get();
    auto Take = [&]() { return X ? std::move(X) : AOriginal->Clone(); };
    auto ABlock = Wrap(nullptr);
    TgxRegExprParserAlt* ATarget = ABlock->Alts()->Items(0);
    for (Integer I = 0; I < N; ++I)
      ATarget->Add(Take());
    if (AUnbounded)
      ATarget->Add(WithQuantifier(Take(), u'*'));
    else if (AOptional > 0) {
      for (Integer I = 1; I < AOptional; ++I) {
        auto AChain = Wrap(Take());
        AChain->SetQuantifier(NewQuantifier(u'?'));
        TgxRegExprParserAlt* AInner = AChain->Alts()->Items(0);
        ATarget->Add(std::move(AChain));
        ATarget = AInner;
      }
      ATarget->Add(WithQuantifier(Take(), u'?'));
    }
    if (N == 0) ABlock->SetQuantifier(NewQuantifier(u'?'));
    ABlock->SetCopies(N + AOptional);
    if (X) FDropped.push_back(std::move(X)); // X{0}: referenced blocks stay valid until the end
    AAlt.Add(std::move(ABlock));
  }

  static bool IsCharLexem(const TgxLexem& L) { return L.Code == relcSymbol; }

  void ParseEnumeration(TgxRegExprParserAlt& AAlt, const TgxLexem& AOpen) {
    const bool AInverse = CurrentIs(u'^');
    if (AInverse) ++FIndex;
    if (CurrentIs(u']')) return Error(FLexems.Items(FIndex++), Msg(&sgxRegExprCantCreateEmptyEnum));
    auto AEnum = std::make_unique<TgxRegExprUserEnumeration>(AInverse);
    while (!AtEnd()) {
      const TgxLexem& L = FLexems.Items(FIndex++);
      if (IsSpecial(L, u']')) break;
      if (IsSpecial(L, u'-')) {
        Error(L, Msg(&sgxRegExprIllegalSymbol, L.Value));
      } else if (TgxRegExprItemPtr AItem = ClassItem(L)) {
        AEnum->Add(std::move(AItem));
      } else if (IsCharLexem(L) && CurrentIs(u'-') && FIndex + 1 < FLexems.Count() &&
                 IsCharLexem(FLexems.Items(FIndex + 1))) {
        const TgxLexem& ALast = FLexems.Items(FIndex + 1);
        FIndex += 2;
        if (L.Value[0] < ALast.Value[0])
          AEnum->Add(std::make_unique<TgxRegExprSubrange>(L.Value[0], ALast.Value[0]));
        else
          Error(ALast, Msg(&sgxRegExprSubrangeOrder));
        while (CurrentIs(u'-'))
          Error(FLexems.Items(FIndex++), Msg(&sgxRegExprIllegalSymbol, u"-"));
      } else {
        AEnum->Add(std::make_unique<TgxRegExprSymbol>(L.Value[0]));
      }
    }
    if (AEnum->Count() > 0) AddSimple(AAlt, AOpen, std::move(AEnum));
  }

  const TgxLexems& FLexems;
  TgxRegExprErrors& FErrors;
  Integer FIndex = 0;
  Int64 FLevel = 0;
  Int64 FItemCount = 0;
  bool FSizeReported = false;
  // The blocks in the order of their opening parenthesis, for references; not owning.
  std::vector<TgxRegExprParserBlockItem*> FBlocks;
  std::vector<TgxRegExprParserItemPtr> FDropped;
};

} // namespace

void gxRegExprScan(const String& AText, TgxLexems& ALexems, TgxRegExprErrors& AErrors) {
  TgxRegExprScanner(AText, ALexems, AErrors).Scan();
}

std::unique_ptr<TgxRegExprParserAlts> gxRegExprParse(const TgxLexems& ALexems, TgxRegExprErrors& AErrors) {
  return TgxRegExprParser(ALexems, AErrors).Parse();
}
