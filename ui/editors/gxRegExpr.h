// The regular-expression engine of the masked editors. It is fed one character at a time and answers
// whether the character may come next, steps back over what was typed, and can insert the characters
// the expression forces (a literal that is the only possible next character) and take them out again.
//
// An expression is scanned into lexems (with line and column), parsed into a tree of alternatives,
// blocks and items, and turned into a nondeterministic automaton whose current set of states and the
// history of earlier sets make typing and stepping back cheap. Every syntax error is collected with its
// place and raised together (EgxRegExprError); so are expressions that pass the engine's limits: a
// repetition count above gxRegExprMaxRepetitionCount (also the product of counts nested in each other,
// which copies an item that many times), blocks nested (also by the expansion of counts)
// deeper than gxRegExprMaxNestingDepth, and a tree of more than gxRegExprMaxItemCount items (character
// items, entries of classes and blocks) after counts and back references are expanded. So any text compiles
// or fails cleanly.
//
// gxRegExpr.cpp: errors, character items, the tree, the automaton and the matching interface.
// gxRegExprCompiler.cpp: the scanner and the parser (gxRegExprScan, gxRegExprParse).
#pragma once

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/runtime/Owned.h"
#include "platform/runtime/Streams.h"
#include "ui/foundation/kxCore.h"

class TgxRegExpr;
class TgxRegExprStates;

// The engine's limits (see above).
constexpr Integer gxRegExprMaxRepetitionCount = 1000;
constexpr Integer gxRegExprMaxNestingDepth = 100;
constexpr Integer gxRegExprMaxItemCount = 4096;

// Blanks: space, NUL, tab, line feed, form feed, carriage return.
bool gxRegExprIsBlank(Char C);

// ---------------------------------------------------------------------------------------------------
// Lexems

enum TgxRegExprLexemCode {
  relcSymbol,
  relcSpecial,
  relcInteger,
  relcAll,
  relcId,
  relcNotId,
  relcDigit,
  relcNotDigit,
  relcSpace,
  relcNotSpace,
  relcReference,
  relcDateSeparator,
  relcTimeSeparator
};

struct TgxLexem {
  Integer Char = 0;
  TgxRegExprLexemCode Code = relcSymbol;
  Integer Line = 0;
  String Value;
};

class TgxLexems {
 public:
  void Add(const TgxLexem& ALexem) { FItems.push_back(ALexem); }
  void Clear() { FItems.clear(); }
  Integer Count() const { return static_cast<Integer>(FItems.size()); }
  const TgxLexem& Items(Integer AIndex) const { return FItems[static_cast<std::size_t>(AIndex)]; }

 private:
  std::vector<TgxLexem> FItems;
};

// ---------------------------------------------------------------------------------------------------
// Errors

class TgxRegExprError {
 public:
  TgxRegExprError(Integer ALine, Integer AChar, const String& AMessage)
      : FChar(AChar), FLine(ALine), FMessage(AMessage) {}
  Integer Char() const { return FChar; }
  Integer Line() const { return FLine; }
  const String& Message() const { return FMessage; }
  // "Line<n>, Char<m>: <message>"; the column only when above 0, the message alone on line 0.
  String FullMessage() const;

 private:
  Integer FChar;
  Integer FLine;
  String FMessage;
};

class TgxRegExprErrors {
 public:
  void Add(Integer ALine, Integer AChar, const String& AMessage) {
    FItems.emplace_back(ALine, AChar, AMessage);
  }
  void Clear() { FItems.clear(); }
  Integer Count() const { return static_cast<Integer>(FItems.size()); }
  const TgxRegExprError& Items(Integer AIndex) const { return FItems[static_cast<std::size_t>(AIndex)]; }

 private:
  std::vector<TgxRegExprError> FItems;
};

// Raised by Compile; Errors is the engine's list (not owned: read it before the engine changes). The
// message holds the full messages, one a line.
class EgxRegExprError : public EkxException {
 public:
  EgxRegExprError(const String& AMessage, const TgxRegExprErrors* AErrors)
      : EkxException(AMessage), FErrors(AErrors) {}
  const TgxRegExprErrors* Errors() const { return FErrors; }

 private:
  const TgxRegExprErrors* FErrors;
};

// ---------------------------------------------------------------------------------------------------
// Character items: what one position of the input accepts. Check may replace AToken by the expression's
// character when it matched only without case (ACaseInsensitive) and ACanChangeCase allows it.

class TgxRegExprItem {
 public:
  virtual ~TgxRegExprItem() = default;
  virtual bool Check(Char& AToken, bool ACaseInsensitive, bool ACanChangeCase) = 0;
  virtual std::unique_ptr<TgxRegExprItem> Clone() const = 0;
  // The one character the item stands for, for the forced characters; false for a class.
  virtual bool GetSymbol(Char& ASymbol) const;
  // What the item counts towards the expression's size: 1, and a class its entries.
  virtual Integer Size() const { return 1; }
};
using TgxRegExprItemPtr = std::unique_ptr<TgxRegExprItem>;

class TgxRegExprSymbol : public TgxRegExprItem {
 public:
  explicit TgxRegExprSymbol(Char AValue) : FValue(AValue) {}
  bool Check(Char& AToken, bool ACaseInsensitive, bool ACanChangeCase) override;
  TgxRegExprItemPtr Clone() const override;
  bool GetSymbol(Char& ASymbol) const override;

 private:
  Char FValue;
};

// A separator of the format settings, read at each check.
class TgxRegExprSeparator : public TgxRegExprItem {
 public:
  bool Check(Char& AToken, bool ACaseInsensitive, bool ACanChangeCase) override;
  bool GetSymbol(Char& ASymbol) const override;

 protected:
  virtual Char Value() const = 0;
};

class TgxRegExprTimeSeparator : public TgxRegExprSeparator {
 public:
  TgxRegExprItemPtr Clone() const override;

 protected:
  Char Value() const override;
};

class TgxRegExprDateSeparator : public TgxRegExprSeparator {
 public:
  TgxRegExprItemPtr Clone() const override;

 protected:
  Char Value() const override;
};

// StartValue <= AToken <= FinishValue by code, never case-folded.
class TgxRegExprSubrange : public TgxRegExprItem {
 public:
  TgxRegExprSubrange(Char AStartValue, Char AFinishValue)
      : FStartValue(AStartValue), FFinishValue(AFinishValue) {}
  bool Check(Char& AToken, bool ACaseInsensitive, bool ACanChangeCase) override;
  TgxRegExprItemPtr Clone() const override;

 private:
  Char FStartValue;
  Char FFinishValue;
};

// A class of characters, inverted when FInverse.
class TgxRegExprEnumeration : public TgxRegExprItem {
 public:
  explicit TgxRegExprEnumeration(bool AInverse) : FInverse(AInverse) {}
  bool Check(Char& AToken, bool ACaseInsensitive, bool ACanChangeCase) override;
  bool Inverse() const { return FInverse; }

 protected:
  virtual bool Contains(Char& AToken, bool ACaseInsensitive, bool ACanChangeCase) = 0;
  bool FInverse;
};

// Square brackets: its items first case-sensitively, then, when case-insensitive, without case. An
// inverted class never changes the case of what it refuses.
class TgxRegExprUserEnumeration : public TgxRegExprEnumeration {
 public:
  explicit TgxRegExprUserEnumeration(bool AInverse) : TgxRegExprEnumeration(AInverse) {}
  void Add(TgxRegExprItemPtr AItem) { FItems.push_back(std::move(AItem)); }
  Integer Count() const { return static_cast<Integer>(FItems.size()); }
  TgxRegExprItemPtr Clone() const override;
  Integer Size() const override { return 1 + Count(); }

 protected:
  bool Contains(Char& AToken, bool ACaseInsensitive, bool ACanChangeCase) override;

 private:
  std::vector<TgxRegExprItemPtr> FItems;
};

#define GX_REGEXPR_CLASS_ITEM(Name)                                                                          \
  class Name : public TgxRegExprEnumeration {                                                                \
   public:                                                                                                   \
    explicit Name(bool AInverse = false) : TgxRegExprEnumeration(AInverse) {}                                \
    TgxRegExprItemPtr Clone() const override { return std::make_unique<Name>(FInverse); }                    \
                                                                                                             \
   protected:                                                                                                \
    bool Contains(Char& AToken, bool ACaseInsensitive, bool ACanChangeCase) override;                        \
  };
// "0" to "9".
GX_REGEXPR_CLASS_ITEM(TgxRegExprDigit)
// "a" to "z", "A" to "Z", "0" to "9" and "_".
GX_REGEXPR_CLASS_ITEM(TgxRegExprIdLetter)
// Space, NUL, tab, line feed, form feed, carriage return.
GX_REGEXPR_CLASS_ITEM(TgxRegExprSpace)
// Every character.
GX_REGEXPR_CLASS_ITEM(TgxRegExprAll)
#undef GX_REGEXPR_CLASS_ITEM

// ---------------------------------------------------------------------------------------------------
// Automaton states. A simple state stands for one character item; block states are pass-through nodes
// at the start and finish of a block, so a reached set only ever holds simple states. Successors are
// owned by the tree.

class TgxRegExprState {
 public:
  virtual ~TgxRegExprState() = default;
  // The states among the successors (through block states) that accept AToken.
  virtual std::unique_ptr<TgxRegExprStates> Check(Char& AToken, bool ACaseInsensitive, bool ACanChangeCase);
  // The set of simple states this state stands for: itself, or, for a block state, its successors'.
  virtual std::unique_ptr<TgxRegExprStates> GetSelf();
  virtual bool IsBlock() const { return false; }

  void Add(TgxRegExprState* AState);
  void Add(const TgxRegExprStates& AStates);
  const std::vector<TgxRegExprState*>& States() const { return FStates; }
  std::unique_ptr<TgxRegExprStates> GetAllNextStates();
  std::unique_ptr<TgxRegExprStates> Next(Char& AToken, bool ACaseInsensitive, bool ACanChangeCase);

  // Visit marks of one walk over the graph (gxRegExpr.cpp).
  UInt64 FVisit = 0;

 protected:
  std::vector<TgxRegExprState*> FStates;
};

class TgxRegExprSimpleState : public TgxRegExprState {
 public:
  explicit TgxRegExprSimpleState(TgxRegExprItemPtr AValue) : FValue(std::move(AValue)) {}
  std::unique_ptr<TgxRegExprStates> Check(Char& AToken, bool ACaseInsensitive, bool ACanChangeCase) override;
  std::unique_ptr<TgxRegExprStates> GetSelf() override;
  bool IsFinal() const { return FIsFinal; }
  void SetFinal() { FIsFinal = true; }
  TgxRegExprItem* Value() const { return FValue.get(); }

 private:
  bool FIsFinal = false;
  TgxRegExprItemPtr FValue;
};

class TgxRegExprBlockState : public TgxRegExprState {
 public:
  std::unique_ptr<TgxRegExprStates> Check(Char& AToken, bool ACaseInsensitive, bool ACanChangeCase) override;
  std::unique_ptr<TgxRegExprStates> GetSelf() override;
  bool IsBlock() const override { return true; }
};

// A set of simple states, in the order they were reached; not owning.
class TgxRegExprStates {
 public:
  // Ignores a state already present.
  void Add(TgxRegExprSimpleState* AState);
  // Merges AStates (the caller's set is consumed).
  void Add(std::unique_ptr<TgxRegExprStates> AStates);
  // A set of AStates, which hold no state twice.
  static std::unique_ptr<TgxRegExprStates> FromDistinct(std::vector<TgxRegExprSimpleState*> AStates);
  Integer Count() const { return static_cast<Integer>(FStates.size()); }
  TgxRegExprSimpleState* State(Integer AIndex) const { return FStates[static_cast<std::size_t>(AIndex)]; }
  const std::vector<TgxRegExprSimpleState*>& Members() const { return FStates; }
  std::unique_ptr<TgxRegExprStates> GetAllNextStates() const;
  bool IsFinal() const;
  // True when the set is not empty and every member stands for the same one character (a symbol or a
  // separator), given in ASymbol.
  bool Equ(Char& ASymbol) const;

 private:
  // The simple states that follow the set's members, through block states.
  std::vector<TgxRegExprSimpleState*> Successors() const;

  std::vector<TgxRegExprSimpleState*> FStates;
};
using TgxRegExprStatesPtr = std::unique_ptr<TgxRegExprStates>;

// ---------------------------------------------------------------------------------------------------
// The parse tree

class TgxRegExprQuantifier {
 public:
  virtual ~TgxRegExprQuantifier() = default;
  virtual bool CanMissing() const { return false; }
  virtual bool CanRepeat() const { return false; }
  virtual std::unique_ptr<TgxRegExprQuantifier> Clone() const = 0;
  virtual String Print() const { return String(); }
};
using TgxRegExprQuantifierPtr = std::unique_ptr<TgxRegExprQuantifier>;

// Exactly once.
class TgxRegExprSimpleQuantifier : public TgxRegExprQuantifier {
 public:
  TgxRegExprQuantifierPtr Clone() const override { return std::make_unique<TgxRegExprSimpleQuantifier>(); }
};
class TgxRegExprQuestionQuantifier : public TgxRegExprQuantifier {
 public:
  bool CanMissing() const override { return true; }
  TgxRegExprQuantifierPtr Clone() const override { return std::make_unique<TgxRegExprQuestionQuantifier>(); }
  String Print() const override { return u"?"; }
};
class TgxRegExprStarQuantifier : public TgxRegExprQuantifier {
 public:
  bool CanMissing() const override { return true; }
  bool CanRepeat() const override { return true; }
  TgxRegExprQuantifierPtr Clone() const override { return std::make_unique<TgxRegExprStarQuantifier>(); }
  String Print() const override { return u"*"; }
};
class TgxRegExprPlusQuantifier : public TgxRegExprQuantifier {
 public:
  bool CanRepeat() const override { return true; }
  TgxRegExprQuantifierPtr Clone() const override { return std::make_unique<TgxRegExprPlusQuantifier>(); }
  String Print() const override { return u"+"; }
};

class TgxRegExprParserItem {
 public:
  TgxRegExprParserItem() : FQuantifier(std::make_unique<TgxRegExprSimpleQuantifier>()) {}
  virtual ~TgxRegExprParserItem() = default;
  virtual bool CanEmpty() const = 0;
  virtual std::unique_ptr<TgxRegExprParserItem> Clone() const = 0;
  virtual String Print() const = 0;
  virtual void SetFinal() = 0;
  // The state the item is entered by and the state it is left from.
  virtual TgxRegExprState* EntryState() = 0;
  virtual TgxRegExprState* ExitState() = 0;
  // The item's size: character items (a class with its entries) and blocks, itself included; and the
  // blocks nested in it (0 for a simple item).
  virtual Integer ItemCount() const = 0;
  virtual Integer Depth() const = 0;
  // The most copies that counts make of one item inside (1 for a simple item).
  virtual Integer Repetitions() const = 0;

  bool CanMissing() const { return FQuantifier->CanMissing(); }
  bool CanRepeat() const { return FQuantifier->CanRepeat(); }
  bool NotQuantifier() const;
  TgxRegExprQuantifier* Quantifier() const { return FQuantifier.get(); }
  // Replaces the quantifier; nil is ignored.
  void SetQuantifier(TgxRegExprQuantifierPtr AQuantifier);

 protected:
  TgxRegExprQuantifierPtr FQuantifier;
};
using TgxRegExprParserItemPtr = std::unique_ptr<TgxRegExprParserItem>;

class TgxRegExprParserSimpleItem : public TgxRegExprParserItem {
 public:
  explicit TgxRegExprParserSimpleItem(TgxRegExprItemPtr AValue);
  bool CanEmpty() const override { return CanMissing(); }
  TgxRegExprParserItemPtr Clone() const override;
  String Print() const override;
  void SetFinal() override { FState->SetFinal(); }
  TgxRegExprState* EntryState() override { return FState.get(); }
  TgxRegExprState* ExitState() override { return FState.get(); }
  Integer ItemCount() const override { return FState->Value()->Size(); }
  Integer Depth() const override { return 0; }
  Integer Repetitions() const override { return 1; }
  TgxRegExprSimpleState* State() const { return FState.get(); }

 private:
  std::unique_ptr<TgxRegExprSimpleState> FState;
};

class TgxRegExprParserAlt {
 public:
  void Add(TgxRegExprParserItemPtr AItem) { FItems.push_back(std::move(AItem)); }
  Integer Count() const { return static_cast<Integer>(FItems.size()); }
  TgxRegExprParserItem* Items(Integer AIndex) const { return FItems[static_cast<std::size_t>(AIndex)].get(); }
  TgxRegExprParserItem* Last() const { return FItems.empty() ? nullptr : FItems.back().get(); }
  // Takes the last item out (to wrap it).
  TgxRegExprParserItemPtr Extract();
  bool CanEmpty() const;
  bool CanMissing() const;
  std::unique_ptr<TgxRegExprParserAlt> Clone() const;
  String Print() const;
  Integer ItemCount() const;
  Integer Depth() const;
  Integer Repetitions() const;
  // Links the items' states in order; the states at the end of the alternative get AFinish (a block's
  // finish state) as successor, or become final when AFinish is nil.
  void Connect(TgxRegExprState* AFinish);
  void SetFinal();
  // The entry states of the first items, up to and including the first that cannot be missing.
  void AddStartConnections(TgxRegExprState* AState);

 private:
  std::vector<TgxRegExprParserItemPtr> FItems;
};

class TgxRegExprParserAlts {
 public:
  void Add(std::unique_ptr<TgxRegExprParserAlt> AAlt) { FAlts.push_back(std::move(AAlt)); }
  Integer Count() const { return static_cast<Integer>(FAlts.size()); }
  TgxRegExprParserAlt* Items(Integer AIndex) const { return FAlts[static_cast<std::size_t>(AIndex)].get(); }
  bool CanEmpty() const;
  bool SomeCanMissing() const;
  std::unique_ptr<TgxRegExprParserAlts> Clone() const;
  String Print() const;
  Integer ItemCount() const;
  Integer Depth() const;
  Integer Repetitions() const;
  void Connect(TgxRegExprState* AFinish);
  void SetFinal();
  void AddStartConnections(TgxRegExprState* AState);

 private:
  std::vector<std::unique_ptr<TgxRegExprParserAlt>> FAlts;
};

class TgxRegExprParserBlockItem : public TgxRegExprParserItem {
 public:
  TgxRegExprParserBlockItem();
  bool CanEmpty() const override;
  TgxRegExprParserItemPtr Clone() const override;
  String Print() const override;
  void SetFinal() override { FAlts->SetFinal(); }
  TgxRegExprState* EntryState() override { return FStartState.get(); }
  TgxRegExprState* ExitState() override { return FFinishState.get(); }
  Integer ItemCount() const override { return 1 + FAlts->ItemCount(); }
  Integer Depth() const override { return 1 + FAlts->Depth(); }
  Integer Repetitions() const override;
  TgxRegExprParserAlts* Alts() const { return FAlts.get(); }
  // The copies of its contents the block stands for (a count's expansion; 1 for a written block).
  void SetCopies(Integer Value) { FCopies = Value; }
  void SetAlts(std::unique_ptr<TgxRegExprParserAlts> AAlts) { FAlts = std::move(AAlts); }
  // Links the block's own states and its alternatives.
  void Connect();

 private:
  std::unique_ptr<TgxRegExprParserAlts> FAlts;
  Integer FCopies = 1;
  std::unique_ptr<TgxRegExprBlockState> FFinishState;
  std::unique_ptr<TgxRegExprBlockState> FStartState;
};

// ---------------------------------------------------------------------------------------------------
// The automaton

// The states the automaton keeps, in all (their sets' sizes summed), before it lets go of the sets it
// does not use: 8 MB of members.
constexpr std::size_t gxRegExprMaxKeptStates = std::size_t(1) << 20;

struct TgxRegExprKeptSets;

// The graph of states a text compiles to: the tree with its states linked, and the start state before the
// first character. Built once, it is never changed (a walk over it marks states with a number of its own
// thread), so automata compiled from the same text on one thread share it, and with it the sets of states
// they reached (TgxRegExprAutomat), which stay with the graph after its automata go.
struct TgxRegExprGraph {
  explicit TgxRegExprGraph(std::unique_ptr<TgxRegExprParserAlts> AExpr);
  ~TgxRegExprGraph();
  std::unique_ptr<TgxRegExprParserAlts> Expr;
  std::unique_ptr<TgxRegExprSimpleState> StartState;
  std::unique_ptr<TgxRegExprKeptSets> Kept; // goes first
};

// Each set of states the automata of a graph reach is kept once, with the steps taken from it: the set of
// all next states and the set that follows each character tried. An editor goes over the same text again
// and again (each key replays it), the editor, its properties and their checks each have an automaton of
// the same mask, and a set of many states (an item copied many times by counts) costs a walk of the graph
// per character only the first time any of them reaches it. The step by a character is not kept where a
// next state is a date or time separator: those follow the format settings, which may change between
// steps. Past an automaton's budget of kept states, the sets no automaton of the graph uses (current,
// history, start) are let go, with every step kept.
class TgxRegExprAutomat {
 public:
  struct TSet;
  TgxRegExprAutomat(TgxRegExpr* AOwner, std::shared_ptr<TgxRegExprGraph> AGraph);
  ~TgxRegExprAutomat();
  String Print() const { return FGraph->Expr->Print(); }
  const std::shared_ptr<TgxRegExprGraph>& Graph() const { return FGraph; }
  bool Next(Char& AToken, bool ACaseInsensitive, bool ACanChangeCase);
  bool Prev();
  void Reset();
  bool IsFinal() const;
  bool IsStart() const;
  TgxRegExprStatesPtr GetAllNextStates();
  const TgxRegExprStates& CurrentStates() const;
  Integer HistoryCount() const { return static_cast<Integer>(FHistory.size()); }
  // Inserts the forced characters (OnSymbolUpdate) while the current set is not final.
  void Update();
  // Removes the forced characters before the current position (OnSymbolDelete).
  void ReUpdate();
  // The states of the sets kept for the graph, and the budget past which the sets not in use are let go.
  std::size_t KeptStates() const;
  void SetKeptStatesBudget(std::size_t Value) { FKeptStatesBudget = Value; }

 private:
  TSet* Intern(std::vector<TgxRegExprSimpleState*> AStates);
  TSet* AllNext(TSet* ASet);
  TSet* Step(TSet* ASet, Char& AToken, bool ACaseInsensitive, bool ACanChangeCase);
  bool Forced(TSet* ASet, Char& ASymbol);
  void Push(TSet* ANext);
  void LetGoOfUnused();

  TgxRegExpr* FOwner;
  std::shared_ptr<TgxRegExprGraph> FGraph;
  TgxRegExprKeptSets& FKept; // the graph's
  std::size_t FKeptStatesBudget = gxRegExprMaxKeptStates;
  TSet* FStart = nullptr;
  TSet* FEmpty = nullptr; // also the mark ReUpdate leaves at the start
  TSet* FCurrent = nullptr;
  std::vector<TSet*> FHistory;
};

// ---------------------------------------------------------------------------------------------------
// The engine

// The scanner: the lexems of AText, or errors (with line and column) added to AErrors.
void gxRegExprScan(const String& AText, TgxLexems& ALexems, TgxRegExprErrors& AErrors);
// The parser: the top-level alternatives of the tree; errors added to AErrors.
std::unique_ptr<TgxRegExprParserAlts> gxRegExprParse(const TgxLexems& ALexems, TgxRegExprErrors& AErrors);

using TgxRegExprSymbolUpdateEvent = std::function<void(TObject* Sender, Char ASymbol)>;

class TgxRegExpr : public TObject {
  KX_CLASS(TgxRegExpr, TObject)
 public:
  void Create();
  void Destroy() override;

  // Compiles the whole stream (UTF-8, from its start); raises EgxRegExprError with every error found. A
  // text among the last eight compiled on this thread (with the decimal separator "\p" stood for then)
  // takes the graph built then: a mask is compiled in turn by its properties, its editor's mode and the
  // mode's checks, and again by each editor that takes it.
  void Compile(TStream* AStream);
  void Clear();
  bool IsCompiled() const { return FCompiled; }

  // Each raises EgxEditError "Regular expression is not compiled" before a successful Compile.
  // Next: accepts AToken (in the expression's case) or leaves everything as it was; with UpdateOn, the
  // forced characters after it are inserted.
  bool Next(Char& AToken);
  // Feeds every character of AText; AResult gets the accepted ones (in the expression's case).
  void NextEx(const String& AText, String& AResult);
  // Steps back one character; with UpdateOn, the forced characters before it go first.
  bool Prev();
  void Reset();
  bool IsFinal();
  bool IsStart();
  void SetUpdateOn(bool Value);

  TgxRegExprAutomat* Automat() const { return FAutomat.get(); }
  bool CaseInsensitive() const { return FCaseInsensitive; }
  void SetCaseInsensitive(bool Value) { FCaseInsensitive = Value; }
  const TgxRegExprErrors& Errors() const { return *FErrors; }
  // The expression's stream while compiled, else nil.
  TStringStream* Stream() const { return FCompiled ? FStream.get() : nullptr; }
  bool UpdateOn() const { return FUpdateOn; }
  // The text dump of the parse tree, for diagnostics; empty while not compiled.
  String Print() const;
  const TNotifyEvent& OnSymbolDelete() const { return FOnSymbolDelete; }
  void SetOnSymbolDelete(TNotifyEvent Value) { FOnSymbolDelete = std::move(Value); }
  const TgxRegExprSymbolUpdateEvent& OnSymbolUpdate() const { return FOnSymbolUpdate; }
  void SetOnSymbolUpdate(TgxRegExprSymbolUpdateEvent Value) { FOnSymbolUpdate = std::move(Value); }

  void SymbolDelete();
  void SymbolUpdate(Char ASymbol);

 private:
  void TestCompiledStatus() const;
  [[noreturn]] void RaiseErrors();

  std::unique_ptr<TgxRegExprAutomat> FAutomat;
  bool FCaseInsensitive = false;
  bool FCompiled = false;
  std::unique_ptr<TgxRegExprErrors> FErrors;
  TNotifyEvent FOnSymbolDelete;
  TgxRegExprSymbolUpdateEvent FOnSymbolUpdate;
  TOwned<TStringStream> FStream;
  bool FUpdateOn = false;
};
