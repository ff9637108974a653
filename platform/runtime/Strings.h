// String lists: the abstract TStrings and the TStringList that stores strings with objects.
#pragma once

#include <functional>
#include <vector>

#include "platform/runtime/Encoding.h"
#include "platform/runtime/Object.h"

class TStream;
class TStringList;


// A list of strings, each with an object. Descendants store the strings; everything else is built on
// Get, GetCount, GetObject, Put, PutObject, Insert, Delete and Clear.
class TStrings : public TObject {
  KX_ABSTRACT_CLASS(TStrings, TObject)
 public:
  virtual Integer Add(const String& S);
  virtual Integer AddObject(const String& S, TObject* AObject);
  virtual void Insert(Integer Index, const String& S) = 0;
  virtual void InsertObject(Integer Index, const String& S, TObject* AObject);
  virtual void Delete(Integer Index) = 0;
  virtual void Clear() = 0;
  virtual void Exchange(Integer Index1, Integer Index2);
  virtual void Move(Integer CurIndex, Integer NewIndex);
  virtual Integer IndexOf(const String& S);
  virtual Integer IndexOfName(const String& Name);
  virtual Integer IndexOfObject(TObject* AObject);
  virtual void AddStrings(TStrings* Strings);
  // Copies the strings, objects and text settings of another TStrings; EConvertError for other classes.
  virtual void Assign(TObject* Source);
  bool Equals(TStrings* Strings);

  void BeginUpdate();
  void EndUpdate();

  Integer Count() { return GetCount(); }
  String Strings(Integer Index) { return Get(Index); }
  void SetStrings(Integer Index, const String& S) { Put(Index, S); }
  TObject* Objects(Integer Index) { return GetObject(Index); }
  void SetObjects(Integer Index, TObject* AObject) { PutObject(Index, AObject); }

  // Name=value lines, split at the first NameValueSeparator.
  String Names(Integer Index);
  String Values(const String& Name);
  void SetValues(const String& Name, const String& Value); // an empty value deletes the line
  String ValueFromIndex(Integer Index);
  void SetValueFromIndex(Integer Index, const String& Value);
  Char NameValueSeparator() const { return FNameValueSeparator; }
  void SetNameValueSeparator(Char C) { FNameValueSeparator = C; }

  // Lines end with LineBreak ("\r\n"); reading splits at CR LF, LF or CR and stops at a #0.
  String Text() { return GetTextStr(); }
  void SetText(const String& Value) { SetTextStr(Value); }
  const String& LineBreak() const { return FLineBreak; }
  void SetLineBreak(const String& Value) { FLineBreak = Value; }

  // Delimited text. Writing quotes (AnsiQuotedStr with QuoteChar) every string holding the quote char,
  // the delimiter or, unless StrictDelimiter, a character up to ' '; a list of one empty string is
  // written as two quote chars. Reading: only the delimiter separates with StrictDelimiter; without it
  // blanks and control characters separate too and are skipped around fields; a field opening with
  // QuoteChar runs to the closing quote (doubled quotes stand for one) and text after it starts a new
  // field; a delimiter at the very end adds an empty string.
  String DelimitedText() { return GetDelimitedText(); }
  void SetDelimitedText(const String& Value);
  // The same with ',' and '"' whatever Delimiter and QuoteChar are (StrictDelimiter applies).
  String CommaText();
  void SetCommaText(const String& Value);
  Char Delimiter() const { return FDelimiter; }
  void SetDelimiter(Char C) { FDelimiter = C; }
  Char QuoteChar() const { return FQuoteChar; }
  void SetQuoteChar(Char C) { FQuoteChar = C; }
  bool StrictDelimiter() const { return FStrictDelimiter; }
  void SetStrictDelimiter(bool Value) { FStrictDelimiter = Value; }

  // Reading with a null encoding finds it from a byte-order mark, else UTF-8 when the bytes are valid
  // UTF-8, else DefaultEncoding. Writing with a null encoding uses the encoding last read, else
  // DefaultEncoding; the encoding's byte-order mark is written when WriteBOM is set.
  virtual void LoadFromFile(const String& FileName, TEncoding* AEncoding = nullptr);
  virtual void LoadFromStream(TStream* Stream, TEncoding* AEncoding = nullptr);
  virtual void SaveToFile(const String& FileName, TEncoding* AEncoding = nullptr);
  virtual void SaveToStream(TStream* Stream, TEncoding* AEncoding = nullptr);
  TEncoding* Encoding() const { return FEncoding; }
  TEncoding* DefaultEncoding() const { return FDefaultEncoding; }
  void SetDefaultEncoding(TEncoding* Value) { FDefaultEncoding = Value ? Value : TEncoding::Default(); }
  bool WriteBOM() const { return FWriteBOM; }
  void SetWriteBOM(bool Value) { FWriteBOM = Value; }

  // The storage interface of descendants. Get, Put, GetObject and PutObject raise EStringListError
  // "List index out of bounds (%d)" for a bad index.
  virtual String Get(Integer Index) = 0;
  virtual Integer GetCount() = 0;
  virtual TObject* GetObject(Integer Index);
  virtual void Put(Integer Index, const String& S);
  virtual void PutObject(Integer Index, TObject* AObject);

 protected:
  virtual String GetTextStr();
  virtual void SetTextStr(const String& Value);
  virtual String GetDelimitedText();
  virtual void SetUpdateState(bool Updating);
  // Case-insensitive (AnsiCompareText) here; TStringList honours CaseSensitive.
  virtual Integer CompareStrings(const String& S1, const String& S2);
  Integer UpdateCount() const { return FUpdateCount; }
  [[noreturn]] static void Error(const String& Msg, Integer Data);

 private:
  template <class F> auto WithCommaSettings(F Operation);
  Integer FUpdateCount = 0;
  Char FDelimiter = u',';
  Char FQuoteChar = u'"';
  Char FNameValueSeparator = u'=';
  bool FStrictDelimiter = false;
  bool FWriteBOM = true;
  String FLineBreak = u"\r\n";
  TEncoding* FEncoding = nullptr;
  TEncoding* FDefaultEncoding = TEncoding::Default();
};

enum TDuplicates { dupIgnore, dupAccept, dupError };
using TStringListSortCompare = std::function<Integer(TStringList* List, Integer Index1, Integer Index2)>;

// The string list. Sorted lists keep their order through Add (Insert and Put raise EStringListError
// "Operation not allowed on sorted list"); Duplicates applies to sorted lists only, dupError raising
// EStringListError "String list does not allow duplicates". OwnsObjects frees the objects of deleted
// strings.
class TStringList : public TStrings {
  KX_CLASS(TStringList, TStrings)
 public:
  void Create() { Create(false); }
  void Create(bool AOwnsObjects);
  void Destroy() override;

  Integer Add(const String& S) override;
  Integer AddObject(const String& S, TObject* AObject) override;
  void Insert(Integer Index, const String& S) override;
  void InsertObject(Integer Index, const String& S, TObject* AObject) override;
  void Delete(Integer Index) override;
  void Clear() override;
  void Exchange(Integer Index1, Integer Index2) override;
  Integer IndexOf(const String& S) override;
  void Assign(TObject* Source) override;
  // Binary search (meaningful on a sorted list): true when found; Index is the match or the insert point.
  virtual bool Find(const String& S, Integer& Index);
  virtual void Sort();
  virtual void CustomSort(const TStringListSortCompare& Compare);

  String Get(Integer Index) override;
  Integer GetCount() override { return static_cast<Integer>(FList.size()); }
  TObject* GetObject(Integer Index) override;
  void Put(Integer Index, const String& S) override;
  void PutObject(Integer Index, TObject* AObject) override;

  bool Sorted() const { return FSorted; }
  void SetSorted(bool Value);
  TDuplicates Duplicates() const { return FDuplicates; }
  void SetDuplicates(TDuplicates Value) { FDuplicates = Value; }
  bool CaseSensitive() const { return FCaseSensitive; }
  void SetCaseSensitive(bool Value);
  bool OwnsObjects() const { return FOwnsObjects; }
  void SetOwnsObjects(bool Value) { FOwnsObjects = Value; }
  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }
  const TNotifyEvent& OnChanging() const { return FOnChanging; }
  void SetOnChanging(TNotifyEvent Value) { FOnChanging = std::move(Value); }

 protected:
  virtual void Changed();
  virtual void Changing();
  void SetUpdateState(bool Updating) override;
  Integer CompareStrings(const String& S1, const String& S2) override;
  virtual void InsertItem(Integer Index, const String& S, TObject* AObject);
  void ExchangeItems(Integer Index1, Integer Index2);

 private:
  struct TStringItem {
    String FString;
    TObject* FObject;
  };
  void CheckIndex(Integer Index) const;

  std::vector<TStringItem> FList;
  bool FSorted = false;
  TDuplicates FDuplicates = dupIgnore;
  bool FCaseSensitive = false;
  bool FOwnsObjects = false;
  TNotifyEvent FOnChange;
  TNotifyEvent FOnChanging;
};
