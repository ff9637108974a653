/*
 * Implements string lists: a base class that builds searching, name-value lines, line text and
 * delimited text on a few virtual accessors, and a vector-backed list with sorting, duplicate
 * rules and optional object ownership. Bulk operations hold a TUpdateScope, whose nested counting
 * lets the concrete list raise one changing event at the outermost start and one changed event at
 * its end. A sorted list takes added items at the position Find gives, and refuses Insert and Put.
 * Loading decodes a stream's bytes into lines; saving joins the lines and encodes them.
 */
#include "platform/runtime/Strings.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/runtime/DelimitedText.h"
#include "platform/runtime/Lists.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/Streams.h"
#include "platform/runtime/SysUtils.h"

namespace {

const char16_t kListIndexError[] = u"List index out of bounds (%d)";
const char16_t kSortedListError[] = u"Operation not allowed on sorted list";
const char16_t kDuplicateString[] = u"String list does not allow duplicates";

bool IsBlank(Char C) {
  // #0 is not blank, so loops that skip blanks stop at the end of the text.
  return C >= 1 && C <= u' ';
}

// The character at I, or #0 past the end: the text is read as a null-terminated string.
Char At(const String& S, std::size_t I) {
  return I < S.size() ? S[I] : Char(0);
}

// Index of the next Quote at or after I up to a #0, or npos.
std::size_t ScanQuote(const String& S, std::size_t I, Char Quote) {
  for (; At(S, I) != 0; ++I)
    if (S[I] == Quote) return I;
  return String::npos;
}

// Reads a quoted field starting at P (which holds Quote), exactly as the runtime's AnsiExtractQuotedStr
// reads a null-terminated text: doubled quotes stand for one, an unterminated field runs to the end, and P
// is left after the closing quote.
String ExtractQuoted(const String& S, std::size_t& P, Char Quote) {
  const std::size_t Start = ++P;
  // Counts the quotes to leave out of the result: the closing one, plus one for each doubled pair.
  // For "a""b", the span after the opening quote is 5 characters and DropCount becomes 2, leaving
  // the three characters a"b.
  std::size_t DropCount = 1;
  std::size_t Src = ScanQuote(S, Start, Quote);
  while (Src != String::npos) {
    ++Src;
    if (At(S, Src) != Quote) break;
    ++Src;
    ++DropCount;
    Src = ScanQuote(S, Src, Quote);
  }
  const std::size_t EndSuffix = Src == String::npos ? 1 : 0;
  if (Src == String::npos) {
    Src = Start;
    while (At(S, Src) != 0)
      ++Src;
  }
  P = Src;
  const std::size_t Span = Src - Start;
  if (Span + EndSuffix <= 1 || Span - DropCount == EndSuffix) return String();
  String Result;
  Result.reserve(Span - DropCount + EndSuffix);
  for (std::size_t I = Start; I < Src - 1 + EndSuffix; ++I) {
    Result.push_back(S[I]);
    // The first quote of a pair has been copied; this steps over the second.
    if (S[I] == Quote) ++I;
  }
  return Result;
}

// BeginUpdate now, EndUpdate at the end of the scope (which may raise an OnChange handler's exception).
struct TUpdateScope {
  explicit TUpdateScope(TStrings* AStrings) : Strings(AStrings) { Strings->BeginUpdate(); }
  // Destructors are noexcept by default, so without noexcept(false) an exception from the handler
  // would end the program.
  ~TUpdateScope() noexcept(false) { Strings->EndUpdate(); }
  TStrings* Strings;
};

} // namespace

// ---------------------------------------------------------------------------------------------------
// TStrings

void TStrings::Error(const String& Msg, Integer Data) {
  String Text = Msg;
  std::size_t At = Text.find(u"%d");
  // Only the first %d is filled in, and a message without one ignores Data. The function always
  // throws, so callers use it as a guard and do not return after it.
  if (At != String::npos) Text.replace(At, 2, IntToStr(Data));
  throw EStringListError(Text);
}

Integer TStrings::Add(const String& S) {
  Integer Result = GetCount();
  Insert(Result, S);
  return Result;
}

Integer TStrings::AddObject(const String& S, TObject* AObject) {
  Integer Result = Add(S);
  PutObject(Result, AObject);
  return Result;
}

void TStrings::InsertObject(Integer Index, const String& S, TObject* AObject) {
  Insert(Index, S);
  PutObject(Index, AObject);
}

void TStrings::Exchange(Integer Index1, Integer Index2) {
  TUpdateScope Update(this);
  // The first item is saved in full before the Put below overwrites it.
  String TempString = Get(Index1);
  TObject* TempObject = GetObject(Index1);
  Put(Index1, Get(Index2));
  PutObject(Index1, GetObject(Index2));
  Put(Index2, TempString);
  PutObject(Index2, TempObject);
}

void TStrings::Move(Integer CurIndex, Integer NewIndex) {
  if (CurIndex == NewIndex) return;
  TUpdateScope Update(this);
  String TempString = Get(CurIndex);
  TObject* TempObject = GetObject(CurIndex);
  PutObject(CurIndex, nullptr); // so that an owning list does not free it
  Delete(CurIndex);
  // NewIndex counts positions after the removal: moving item 0 of a, b, c to 2 gives b, c, a.
  InsertObject(NewIndex, TempString, TempObject);
}

Integer TStrings::IndexOf(const String& S) {
  for (Integer I = 0, N = GetCount(); I < N; ++I)
    if (CompareStrings(Get(I), S) == 0) return I;
  return -1;
}

Integer TStrings::IndexOfName(const String& Name) {
  for (Integer I = 0, N = GetCount(); I < N; ++I) {
    String S = Get(I);
    // The first separator ends the name, so "a=b=c" has the name "a"; a line without a separator
    // never matches.
    std::size_t P = S.find(FNameValueSeparator);
    if (P != String::npos && CompareStrings(S.substr(0, P), Name) == 0) return I;
  }
  return -1;
}

Integer TStrings::IndexOfObject(TObject* AObject) {
  for (Integer I = 0, N = GetCount(); I < N; ++I)
    if (GetObject(I) == AObject) return I;
  return -1;
}

void TStrings::AddStrings(TStrings* Strings) {
  TUpdateScope Update(this);
  // The count is taken before the loop, so adding a list to itself still ends.
  for (Integer I = 0, N = Strings->GetCount(); I < N; ++I)
    AddObject(Strings->Get(I), Strings->GetObject(I));
}

void TStrings::Assign(TObject* Source) {
  auto* Src = dynamic_cast<TStrings*>(Source);
  // The type is checked before Clear, so a source of the wrong kind leaves the list as it was.
  if (!Src) {
    String From = Source ? Source->ClassName() : String(u"nil");
    throw EConvertError(u"Cannot assign a " + From + u" to a " + ClassName());
  }
  TUpdateScope Update(this);
  Clear();
  FDelimiter = Src->FDelimiter;
  FQuoteChar = Src->FQuoteChar;
  FNameValueSeparator = Src->FNameValueSeparator;
  FStrictDelimiter = Src->FStrictDelimiter;
  FLineBreak = Src->FLineBreak;
  AddStrings(Src);
}

bool TStrings::Equals(TStrings* Strings) {
  Integer N = GetCount();
  if (N != Strings->GetCount()) return false;
  // Compares the strings exactly, unlike IndexOf, which goes through CompareStrings and may ignore
  // case. The objects are not compared.
  for (Integer I = 0; I < N; ++I)
    if (Get(I) != Strings->Get(I)) return false;
  return true;
}

void TStrings::BeginUpdate() {
  // The notification comes before the count is raised, because TStringList's Changing stays silent
  // unless the count is zero. EndUpdate lowers the count first for the same reason.
  if (FUpdateCount == 0) SetUpdateState(true);
  ++FUpdateCount;
}

void TStrings::EndUpdate() {
  --FUpdateCount;
  if (FUpdateCount == 0) SetUpdateState(false);
}

void TStrings::SetUpdateState(bool) {}

String TStrings::Names(Integer Index) {
  String S = Get(Index);
  std::size_t P = S.find(FNameValueSeparator);
  return P == String::npos ? String() : S.substr(0, P);
}

String TStrings::Values(const String& Name) {
  Integer I = IndexOfName(Name);
  // The value starts one character past the name: in "Size=10", looked up as "size", that is index
  // 5, giving "10".
  return I >= 0 ? Get(I).substr(Name.size() + 1) : String();
}

void TStrings::SetValues(const String& Name, const String& Value) {
  Integer I = IndexOfName(Name);
  // An empty value removes the line, so "Name=" cannot be stored this way. A missing name is
  // appended as an empty line first and then filled in.
  if (!Value.empty()) {
    if (I < 0) I = Add(String());
    Put(I, Name + FNameValueSeparator + Value);
  } else if (I >= 0) {
    Delete(I);
  }
}

String TStrings::ValueFromIndex(Integer Index) {
  if (Index < 0) return String();
  String S = Get(Index);
  std::size_t P = S.find(FNameValueSeparator);
  return P == String::npos ? String() : S.substr(P + 1);
}

void TStrings::SetValueFromIndex(Integer Index, const String& Value) {
  if (!Value.empty()) {
    // A negative index appends a line whose name is empty, so the text stored is the separator
    // followed by the value.
    if (Index < 0) Index = Add(String());
    Put(Index, Names(Index) + FNameValueSeparator + Value);
  } else if (Index >= 0) {
    Delete(Index);
  }
}

String TStrings::GetTextStr() {
  String Result;
  for (Integer I = 0, N = GetCount(); I < N; ++I)
    Result += Get(I) + FLineBreak;
  return Result;
}

void TStrings::SetTextStr(const String& Value) {
  TUpdateScope Update(this);
  Clear();
  // The text ends at its end or at a #0.
  const Char* P = Value.data();
  const Char* const End = P + Value.size();
  // CR, LF and CR LF each end one line, and a break at the very end starts no further one:
  // "a\r\n\r\nb\n" gives "a", "" and "b".
  while (P != End && *P != 0) {
    const Char* Start = P;
    while (P != End && *P != 0 && *P != u'\n' && *P != u'\r')
      ++P;
    Add(String(Start, P));
    if (P != End && *P == u'\r') ++P;
    if (P != End && *P == u'\n') ++P;
  }
}

String TStrings::GetDelimitedText() {
  Integer N = GetCount();
  // A single empty item is written as two quotes; an empty result would read back as a list
  // without items.
  if (N == 1 && Get(0).empty()) return String(2, FQuoteChar);
  String Result;
  for (Integer I = 0; I < N; ++I) {
    String S = Get(I);
    std::size_t P = 0;
    // Looks for a character that forces quoting. With ',' and '"', the items "a b" and "c" are
    // written as "a b",c, but as a b,c when the delimiter is strict, since blanks then do not
    // separate fields.
    while (At(S, P) != 0 && S[P] != FQuoteChar && S[P] != FDelimiter && (FStrictDelimiter || !IsBlank(S[P])))
      ++P;
    if (At(S, P) != 0) S = AnsiQuotedStr(S, FQuoteChar);
    Result += S;
    if (I + 1 < N) Result += FDelimiter;
  }
  return Result;
}

std::vector<String> SplitDelimitedText(const String& Value, Char Delimiter, Char Quote, bool Strict) {
  std::vector<String> Fields;
  std::size_t P = 0;
  auto SkipBlanks = [&] {
    if (!Strict)
      while (IsBlank(At(Value, P)))
        ++P;
  };
  SkipBlanks();
  while (At(Value, P) != 0) {
    if (Value[P] == Quote) {
      Fields.push_back(ExtractQuoted(Value, P, Quote));
    } else {
      std::size_t Start = P;
      // Unless Strict is set, a blank ends a field just as the delimiter does: "a b" gives two
      // fields, and one when strict.
      while (At(Value, P) != 0 && At(Value, P) != Delimiter && (Strict || At(Value, P) > u' '))
        ++P;
      Fields.push_back(Value.substr(Start, P - Start));
    }
    SkipBlanks();
    if (At(Value, P) == Delimiter && At(Value, P) != 0) {
      // A delimiter that ends the text still has an empty field after it, so "a," gives "a" and
      // "". The loop would stop without producing it.
      if (At(Value, P + 1) == 0) Fields.emplace_back();
      ++P;
      SkipBlanks();
    }
  }
  return Fields;
}

void TStrings::SetDelimitedText(const String& Value) {
  TUpdateScope Update(this);
  Clear();
  for (const String& Field : SplitDelimitedText(Value, FDelimiter, FQuoteChar, FStrictDelimiter))
    Add(Field);
}

// Runs a delimited-text operation with ',' and '"', then restores Delimiter and QuoteChar.
template <class F> auto TStrings::WithCommaSettings(F Operation) {
  // Restoring in a destructor brings the settings back after the result is computed, and also when
  // the operation raises.
  struct TRestore {
    TStrings* List;
    Char Delimiter, QuoteChar;
    ~TRestore() {
      List->FDelimiter = Delimiter;
      List->FQuoteChar = QuoteChar;
    }
  } Restore{this, FDelimiter, FQuoteChar};
  FDelimiter = u',';
  FQuoteChar = u'"';
  return Operation();
}

String TStrings::CommaText() {
  return WithCommaSettings([this] { return GetDelimitedText(); });
}

void TStrings::SetCommaText(const String& Value) {
  WithCommaSettings([&] { SetDelimitedText(Value); });
}

TObject* TStrings::GetObject(Integer) {
  return nullptr;
}

void TStrings::Put(Integer Index, const String& S) {
  TUpdateScope Update(this);
  // The object is fetched before the item is deleted, so the replacement keeps it.
  TObject* TempObject = GetObject(Index);
  Delete(Index);
  InsertObject(Index, S, TempObject);
}

void TStrings::PutObject(Integer, TObject*) {}

Integer TStrings::CompareStrings(const String& S1, const String& S2) {
  return AnsiCompareText(S1, S2);
}

void TStrings::LoadFromFile(const String& FileName, TEncoding* AEncoding) {
  TOwned<TFileStream> Stream =
      MakeOwned<TFileStream>(FileName, static_cast<Word>(fmOpenRead | fmShareDenyWrite));
  LoadFromStream(Stream.get(), AEncoding);
}

void TStrings::LoadFromStream(TStream* Stream, TEncoding* AEncoding) {
  TUpdateScope Update(this);
  // Reads from the stream's current position to its end, not from its start; a position past the
  // end counts as no data.
  Int64 Size = Stream->Size() - Stream->Position();
  TBytes Buffer(static_cast<std::size_t>(std::max<Int64>(Size, 0)));
  Buffer.resize(static_cast<std::size_t>(Stream->Read(Buffer.data(), static_cast<Integer>(Buffer.size()))));
  Integer Preamble = TEncoding::GetBufferEncoding(Buffer, AEncoding, FDefaultEncoding);
  // Remembered so that SaveToStream, called without an encoding, writes the text back the way it
  // was read.
  FEncoding = AEncoding;
  SetTextStr(AEncoding->Decode(Buffer.data() + Preamble, Buffer.size() - Preamble));
}

void TStrings::SaveToFile(const String& FileName, TEncoding* AEncoding) {
  TOwned<TFileStream> Stream = MakeOwned<TFileStream>(FileName, fmCreate);
  SaveToStream(Stream.get(), AEncoding);
}

void TStrings::SaveToStream(TStream* Stream, TEncoding* AEncoding) {
  // The order of choice is the caller's encoding, then the one kept from the last load, then the
  // list's default.
  if (!AEncoding) AEncoding = FEncoding ? FEncoding : FDefaultEncoding;
  TBytes Bytes = FWriteBOM ? AEncoding->GetPreamble() : TBytes();
  TBytes Text = AEncoding->GetBytes(GetTextStr());
  Bytes.insert(Bytes.end(), Text.begin(), Text.end());
  Stream->WriteBuffer(Bytes.data(), static_cast<Integer>(Bytes.size()));
}

// ---------------------------------------------------------------------------------------------------
// TStringList

void TStringList::Create(bool AOwnsObjects) {
  Inherited::Create();
  FOwnsObjects = AOwnsObjects;
}

void TStringList::Destroy() {
  // The handlers are dropped first, so no event reaches its receiver while the list is being torn
  // down.
  FOnChange = nullptr;
  FOnChanging = nullptr;
  if (FOwnsObjects)
    for (TStringItem& Item : FList)
      FreeAndNil(Item.FObject);
  FList.clear();
  Inherited::Destroy();
}

void TStringList::CheckIndex(Integer Index) const {
  if (Index < 0 || Index >= static_cast<Integer>(FList.size())) Error(kListIndexError, Index);
}

void TStringList::Changed() {
  if (UpdateCount() == 0 && FOnChange) FOnChange(this);
}

void TStringList::Changing() {
  if (UpdateCount() == 0 && FOnChanging) FOnChanging(this);
}

void TStringList::SetUpdateState(bool Updating) {
  // An outermost update therefore produces exactly one Changing and one Changed, however many
  // items are touched in between.
  if (Updating)
    Changing();
  else
    Changed();
}

Integer TStringList::CompareStrings(const String& S1, const String& S2) {
  return FCaseSensitive ? AnsiCompareStr(S1, S2) : AnsiCompareText(S1, S2);
}

Integer TStringList::Add(const String& S) {
  return AddObject(S, nullptr);
}

Integer TStringList::AddObject(const String& S, TObject* AObject) {
  Integer Result = GetCount();
  // For a sorted list, Find replaces Result with the insertion point; an unsorted list skips the
  // call and appends at the count. Duplicates are therefore looked for only in sorted lists. With
  // dupIgnore the existing index comes back and AObject is not stored.
  if (FSorted && Find(S, Result)) {
    if (FDuplicates == dupIgnore) return Result;
    if (FDuplicates == dupError) Error(kDuplicateString, 0);
  }
  InsertItem(Result, S, AObject);
  return Result;
}

void TStringList::Insert(Integer Index, const String& S) {
  InsertObject(Index, S, nullptr);
}

void TStringList::InsertObject(Integer Index, const String& S, TObject* AObject) {
  if (FSorted) Error(kSortedListError, 0);
  // An index equal to the count is valid and appends.
  if (Index < 0 || Index > GetCount()) Error(kListIndexError, Index);
  InsertItem(Index, S, AObject);
}

void TStringList::InsertItem(Integer Index, const String& S, TObject* AObject) {
  Changing();
  FList.insert(FList.begin() + Index, TStringItem{S, AObject});
  Changed();
}

void TStringList::Delete(Integer Index) {
  CheckIndex(Index);
  Changing();
  // The object is picked out before the erase but released after it, so the list no longer refers
  // to it when its destructor runs.
  TObject* Obj = FOwnsObjects ? FList[Index].FObject : nullptr;
  FList.erase(FList.begin() + Index);
  FreeObject(Obj);
  Changed();
}

void TStringList::Clear() {
  if (FList.empty()) return;
  Changing();
  std::vector<TStringItem> Old;
  // The items are moved out first, so code that runs while the objects are freed finds the list
  // already empty.
  Old.swap(FList);
  if (FOwnsObjects)
    for (TStringItem& Item : Old)
      FreeObject(Item.FObject);
  Changed();
}

void TStringList::Exchange(Integer Index1, Integer Index2) {
  CheckIndex(Index1);
  CheckIndex(Index2);
  Changing();
  ExchangeItems(Index1, Index2);
  Changed();
}

void TStringList::ExchangeItems(Integer Index1, Integer Index2) {
  // No checks and no events here: CustomSort calls this for every swap and reports the whole sort
  // once.
  std::swap(FList[Index1], FList[Index2]);
}

Integer TStringList::IndexOf(const String& S) {
  if (!FSorted) return Inherited::IndexOf(S);
  Integer Result;
  return Find(S, Result) ? Result : -1;
}

void TStringList::Assign(TObject* Source) {
  Inherited::Assign(Source);
  if (auto* Src = dynamic_cast<TStringList*>(Source)) {
    FCaseSensitive = Src->FCaseSensitive;
    FDuplicates = Src->FDuplicates;
    FSorted = Src->FSorted;
  }
}

// Binary search that needs the items in CompareStrings order. Index gets the match, or on a miss
// the place where S belongs: looking for "d" in a, c, e leaves Index at 2.
bool TStringList::Find(const String& S, Integer& Index) {
  bool Result = false;
  Integer L = 0, H = GetCount() - 1;
  while (L <= H) {
    Integer I = (L + H) >> 1;
    Integer C = CompareStrings(FList[I].FString, S);
    if (C < 0) {
      L = I + 1;
    } else {
      H = I - 1;
      if (C == 0) {
        Result = true;
        // Setting L above H ends the loop at this match. With dupAccept the search goes on to the
        // left instead and ends on the first equal item: "b" in a, b, b, c gives 1.
        if (FDuplicates != dupAccept) L = I;
      }
    }
  }
  Index = L;
  return Result;
}

void TStringList::Sort() {
  CustomSort([](TStringList* List, Integer Index1, Integer Index2) {
    return List->CompareStrings(List->FList[Index1].FString, List->FList[Index2].FString);
  });
}

void TStringList::CustomSort(const TStringListSortCompare& Compare) {
  // A list flagged as sorted is left alone, so a custom order cannot break the one Find depends
  // on.
  if (FSorted || GetCount() <= 1) return;
  Changing();
  kx_detail::QuickSort(
      0, GetCount() - 1, [&](Integer I, Integer J) { return Compare(this, I, J); },
      [&](Integer I, Integer J) { ExchangeItems(I, J); });
  Changed();
}

String TStringList::Get(Integer Index) {
  CheckIndex(Index);
  return FList[Index].FString;
}

TObject* TStringList::GetObject(Integer Index) {
  CheckIndex(Index);
  return FList[Index].FObject;
}

void TStringList::Put(Integer Index, const String& S) {
  // Changing a text in place could break the sort order, so a sorted list refuses it.
  if (FSorted) Error(kSortedListError, 0);
  CheckIndex(Index);
  Changing();
  FList[Index].FString = S;
  Changed();
}

void TStringList::PutObject(Integer Index, TObject* AObject) {
  CheckIndex(Index);
  Changing();
  // The previous object is only replaced, not freed, even when the list owns its objects; Move
  // relies on this when it sets nullptr before deleting.
  FList[Index].FObject = AObject;
  Changed();
}

void TStringList::SetSorted(bool Value) {
  if (FSorted == Value) return;
  // Sorting has to come before the flag is set, because CustomSort returns at once on a sorted
  // list.
  if (Value) Sort();
  FSorted = Value;
}

void TStringList::SetCaseSensitive(bool Value) {
  if (FCaseSensitive == Value) return;
  FCaseSensitive = Value;
  if (FSorted) {
    // Cleared so that SetSorted does not return early and the items are sorted again under the new
    // comparison.
    FSorted = false;
    SetSorted(true);
  }
}
