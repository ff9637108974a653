#include "platform/runtime/IniFiles.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

#include "platform/runtime/FileUtils.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/PathRoot.h"
#include "platform/runtime/Streams.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/SysUtils.h"

namespace {

using TView = std::u16string_view;

// Narrows [B, E) of S to leave out the characters up to the space at either end, as Trim does.
void TrimBounds(TView S, std::size_t& B, std::size_t& E) {
  const char16_t* const D = S.data();
  while (B < E && D[B] <= u' ')
    ++B;
  while (E > B && D[E - 1] <= u' ')
    --E;
}

// Text is scanned four characters a step: a step tells at once whether one of them is a sought character,
// and only such a step looks at its characters one by one.
constexpr std::uint64_t kLanes = 0x0001000100010001ull;

// The lanes of W that are 0 have their top bit set (a lane above a 0 may be set too).
std::uint64_t ZeroLanes(std::uint64_t W) {
  return (W - kLanes) & ~W & (0x8000 * kLanes);
}

// The first character of [P, E) for which IsSought holds; Mask(word) is not 0 for a word of four
// characters that holds one.
template <class M, class F>
const char16_t* FindFirst(const char16_t* P, const char16_t* E, M Mask, F IsSought) {
  for (; E - P >= 4; P += 4) {
    std::uint64_t W;
    std::memcpy(&W, P, sizeof W);
    if (Mask(W)) break;
  }
  while (P != E && !IsSought(*P))
    ++P;
  return P;
}

// The first C in [P, E), or E.
const char16_t* FindChar(const char16_t* P, const char16_t* E, char16_t C) {
  return FindFirst(
      P, E, [C](std::uint64_t W) { return ZeroLanes(W ^ (C * kLanes)); }, [C](char16_t X) { return X == C; });
}

// Where the line that starts at P ends: the first CR, LF or #0 in [P, E), or E.
const char16_t* FindLineEnd(const char16_t* P, const char16_t* E) {
  return FindFirst(
      P, E,
      [](std::uint64_t W) {
        return ZeroLanes(W) | ZeroLanes(W ^ (u'\r' * kLanes)) | ZeroLanes(W ^ (u'\n' * kLanes));
      },
      [](char16_t X) { return X == u'\r' || X == u'\n' || X == u'\0'; });
}

// Where a key line's trimmed name lies, and its '='.
struct TKeyLine {
  std::size_t NameB = 0, NameE = 0, Eq = 0;
  std::size_t NameLength() const { return NameE - NameB; }
};

// False for comments and lines without '='.
bool ParseKeyLine(TView Line, TKeyLine& K) {
  if (Line.empty() || Line[0] == u';') return false;
  const char16_t* const D = Line.data();
  K.Eq = static_cast<std::size_t>(FindChar(D, D + Line.size(), u'=') - D);
  if (K.Eq == Line.size()) return false;
  K.NameB = 0;
  K.NameE = K.Eq;
  TrimBounds(Line, K.NameB, K.NameE);
  return true;
}

String KeyName(TView Line, const TKeyLine& K) {
  return String(Line.substr(K.NameB, K.NameLength()));
}

String KeyValue(TView Line, const TKeyLine& K) {
  std::size_t B = K.Eq + 1, E = Line.size();
  TrimBounds(Line, B, E);
  return String(Line.substr(B, E - B));
}

// The characters of W, four to a word, folded so that names AnsiSameText calls equal fold alike: each
// ASCII character with bit 5 set (a letter's case), and each character beyond ASCII as 0 (AnsiSameText
// folds some of them too). Names are mostly ASCII, so that most words take the first, short way.
std::uint64_t FoldedName(std::uint64_t W) {
  if ((W & (0xFF80 * kLanes)) == 0) return W | (0x20 * kLanes);
  const std::uint64_t Beyond = (((W & (0x7FFF * kLanes)) + 0x7F80 * kLanes) | W) & (0x8000 * kLanes);
  return (W | (0x20 * kLanes)) & ~((Beyond >> 15) * 0xFFFF);
}

// A hash of names that AnsiSameText calls equal (they have the same length): four characters a step, and
// the one to three left over in one more step, as the last four characters of the name (a shorter name
// as its first, middle and last).
std::size_t NameHash(const char16_t* P, std::size_t N) {
  constexpr std::uint64_t Prime = 1099511628211ull;
  std::uint64_t H = 14695981039346656037ull ^ N;
  std::uint64_t W;
  std::size_t I = 0;
  for (; I + 4 <= N; I += 4) {
    std::memcpy(&W, P + I, sizeof W);
    H = (H ^ FoldedName(W)) * Prime;
  }
  if (I != N) {
    if (N >= 4)
      std::memcpy(&W, P + N - 4, sizeof W);
    else
      W = P[0] | (std::uint64_t(P[N / 2]) << 16) | (std::uint64_t(P[N - 1]) << 32);
    H = (H ^ FoldedName(W)) * Prime;
  }
  // The buckets take the low bits, which the products draw from the low bits alone.
  return static_cast<std::size_t>(H ^ (H >> 32));
}

// Whether S[B, B + N) is the name Name, as AnsiSameText compares; names are mostly looked up as they
// were written, so that the same characters settle it at once.
bool SameName(TView S, std::size_t B, std::size_t N, const String& Name) {
  if (N != Name.size()) return false;
  if (std::memcmp(S.data() + B, Name.data(), N * sizeof(char16_t)) == 0) return true;
  return AnsiSameText(String(S.substr(B, N)), Name);
}

// Positions of names, found through a hash of the name: a table of chains, one for the entries whose hashes
// fall into a bucket, so that making it costs no string and no sorting, and finding a name compares only
// names of the same hash. It holds no two positions of one name.
class TNameIndex {
 public:
  struct TEntry {
    std::size_t Hash, Pos;
  };

  void Clear() {
    FEntries.clear();
    FLinks.clear();
    FBuckets = 0;
  }
  // Room for N entries without making the table again.
  void Reserve(std::size_t N) {
    FEntries.reserve(N);
    if (N * 2 > FBuckets) Rehash(std::max(N, FEntries.size()));
  }
  // Adds the position of a name the index does not hold yet.
  void Add(std::size_t Hash, std::size_t Pos) {
    FEntries.push_back({Hash, Pos});
    if (FEntries.size() * 2 > FBuckets)
      Rehash(FEntries.size());
    else
      Link(FEntries.size() - 1);
  }
  // In the order they were added.
  const std::vector<TEntry>& Entries() const { return FEntries; }
  // The position of the hash for which Same(position) holds, or -1.
  template <class F> Integer Find(std::size_t Hash, F Same) const {
    if (FBuckets == 0) return -1;
    for (std::uint32_t I = FLinks[Hash & (FBuckets - 1)]; I != kNone; I = FLinks[FBuckets + I])
      if (FEntries[I].Hash == Hash && Same(FEntries[I].Pos)) return static_cast<Integer>(FEntries[I].Pos);
    return -1;
  }

 private:
  static constexpr std::uint32_t kNone = ~std::uint32_t(0);
  // Entry I goes first in its bucket's chain.
  void Link(std::size_t I) {
    std::uint32_t& Head = FLinks[FEntries[I].Hash & (FBuckets - 1)];
    FLinks[FBuckets + I] = Head;
    Head = static_cast<std::uint32_t>(I);
  }
  // At least twice as many buckets as N entries, each entry linked again (room for the links of entries
  // up to half as many as buckets: one more calls for more buckets).
  void Rehash(std::size_t N) {
    FBuckets = 16;
    while (FBuckets < N * 2)
      FBuckets *= 2;
    FLinks.assign(FBuckets + FBuckets / 2, kNone);
    for (std::size_t I = 0; I < FEntries.size(); ++I)
      Link(I);
  }

  std::vector<TEntry> FEntries;
  // The first entry of each of the FBuckets buckets' chains, then the next entry in the chain of each
  // entry (kNone ends a chain).
  std::vector<std::uint32_t> FLinks;
  std::size_t FBuckets = 0;
};

// The bytes of a file; false when there is no such file.
bool ReadFileContent(const String& FileName, TBytes& Bytes) {
  struct stat St {};
  if (FileName.empty() || ::stat(NativePath(FileName).c_str(), &St) != 0) return false;
  TOwned<TMemoryStream> Stream = MakeOwned<TMemoryStream>();
  Stream->LoadFromFile(FileName);
  const Byte* Data = static_cast<const Byte*>(Stream->Memory());
  Bytes.assign(Data, Data + Stream->Size());
  return true;
}

} // namespace

// The lines of an ini file grouped by section.
class TIniContent {
 public:
  // The lines of a section, with the first line of every key found through an index that is made when
  // first needed and kept up to date by Put; any other change of the lines must call Changed. A line read
  // from a text as it stands there is kept as where it lies in that text (Text, which does not change
  // while the section lives), so that reading a text makes no string for each line.
  class TSection {
   public:
    String Name;

    explicit TSection(const String* Text) : FText(Text) {}

    // Empty, as made, keeping the room its lines and index had for the next section it stands for.
    void Reset() {
      Name.clear();
      FLines.clear();
      FOwn.clear();
      FKeys.Clear();
      FParsed.clear();
      FKeyCount = 0;
      FIndexed = false;
      FParsedValid = true;
    }

    std::size_t LineCount() const { return FLines.size(); }
    TView Line(std::size_t I) const { return View(FLines[I]); }

    void Changed() {
      FIndexed = false;
      FParsedValid = false;
    }

    // Adds a line as the text of a file gives it, a string of its own or Text[B, B + N): a key line is
    // name=value with its name trimmed and ending at its first '=', at Eq (String::npos for a line that is
    // no key line). The lines keep where their names lie, so that the index does not parse them again.
    void AddReadLine(String&& Line, std::size_t Eq) {
      FLines.push_back(Own(std::move(Line)));
      AddReadParse(Eq);
    }
    void AddReadLine(std::size_t B, std::size_t N, std::size_t Eq) {
      FLines.push_back({B, N});
      AddReadParse(Eq);
    }

    // Index of the first line of the key, or -1.
    Integer FindKey(const String& Ident) {
      Index();
      return FKeys.Find(NameHash(Ident.data(), Ident.size()), [&](std::size_t I) {
        return SameName(Line(I), FParsed[I].NameB, FParsed[I].NameLength(), Ident);
      });
    }

    // Where the name and the '=' of key line I (one FindKey or ForEachKeyLine gave) lie.
    const TKeyLine& KeyLine(std::size_t I) const { return FParsed[I]; }

    bool HasKeys() {
      Index();
      return FKeyCount > 0;
    }
    // Calls Visit(I) for the first line I of every key, in order.
    template <class F> void ForEachKeyLine(F Visit) {
      Index();
      for (std::size_t I = 0; I < FParsed.size(); ++I)
        if (FParsed[I].First) Visit(I);
    }

    // Replaces the first line of the key, or adds the line at the end.
    void Put(const String& Ident, const String& Value) {
      String Line;
      Line.reserve(Ident.size() + 1 + Value.size());
      Line.append(Ident).append(1, u'=').append(Value);
      const Integer I = FindKey(Ident);
      if (I >= 0) {
        const std::size_t At = static_cast<std::size_t>(I);
        if (FLines[At].N == kOwned)
          FOwn[FLines[At].B] = std::move(Line);
        else
          FLines[At] = Own(std::move(Line));
        // The same name, so the index still holds.
        FParsed[At].Key = ParseKeyLine(View(FLines[At]), FParsed[At]);
        return;
      }
      if (FLines.capacity() == 0) {
        // Sections that are written mostly hold a few keys: room for them at once.
        FLines.reserve(8);
        FParsed.reserve(8);
        FKeys.Reserve(8);
      }
      FLines.push_back(Own(std::move(Line)));
      AddToIndex(FLines.size() - 1);
    }

    // Removes every line of the key (the strings of the lines left are gathered again, so that writing and
    // deleting keys over and over does not pile up strings no line has).
    void Delete(const String& Ident) {
      const std::size_t Before = FLines.size();
      std::erase_if(FLines, [&](const TLine& L) {
        const TView V = View(L);
        TKeyLine K;
        return ParseKeyLine(V, K) && SameName(V, K.NameB, K.NameLength(), Ident);
      });
      if (FLines.size() != Before) {
        std::vector<String> Kept;
        for (TLine& L : FLines)
          if (L.N == kOwned) {
            Kept.push_back(std::move(FOwn[L.B]));
            L.B = Kept.size() - 1;
          }
        FOwn = std::move(Kept);
      }
      Changed();
    }

   private:
    // A line: Text[B, B + N), or, with N kOwned, the string FOwn[B]. Lines are small and plain, so that
    // the line vector grows by copying bytes.
    struct TLine {
      std::size_t B, N;
    };
    static constexpr std::size_t kOwned = ~std::size_t(0);
    TLine Own(String&& Line) {
      FOwn.push_back(std::move(Line));
      return {FOwn.size() - 1, kOwned};
    }
    TView View(const TLine& L) const {
      return L.N == kOwned ? TView(FOwn[L.B]) : TView(FText->data() + L.B, L.N);
    }
    void AddReadParse(std::size_t Eq) {
      FIndexed = false;
      if (!FParsedValid) return;
      TParsedLine& K = FParsed.emplace_back();
      K.Key = Eq != String::npos;
      if (K.Key) K.NameE = K.Eq = Eq;
    }

    // Every line parsed (unless the lines still have their parse), and the index made from all key
    // lines at once.
    void Index() {
      if (FIndexed) return;
      if (!FParsedValid) {
        FParsed.assign(FLines.size(), TParsedLine());
        for (std::size_t I = 0; I < FLines.size(); ++I)
          FParsed[I].Key = ParseKeyLine(Line(I), FParsed[I]);
        FParsedValid = true;
      }
      FKeys.Clear();
      FKeys.Reserve(FLines.size());
      for (std::size_t I = 0; I < FLines.size(); ++I) {
        TParsedLine& K = FParsed[I];
        K.First = false;
        if (!K.Key) continue;
        const std::size_t H = NameHash(Line(I).data() + K.NameB, K.NameLength());
        if (FKeys.Find(H, [&](std::size_t J) { return SameKey(J, I); }) >= 0) continue;
        FKeys.Add(H, I);
        K.First = true;
      }
      FKeyCount = FKeys.Entries().size();
      FIndexed = true;
    }
    // Whether the parsed lines J and I name the same key.
    bool SameKey(std::size_t J, std::size_t I) const {
      const TParsedLine &A = FParsed[J], &B = FParsed[I];
      const std::size_t N = A.NameLength();
      if (N != B.NameLength()) return false;
      const TView LJ = Line(J), LI = Line(I);
      if (std::memcmp(LJ.data() + A.NameB, LI.data() + B.NameB, N * sizeof(char16_t)) == 0) return true;
      return SameName(LJ, A.NameB, N, KeyName(LI, B));
    }
    // Parses line I, the last one so far, and indexes it unless it is no key line or an earlier line has
    // its key.
    void AddToIndex(std::size_t I) {
      TParsedLine& K = FParsed.emplace_back();
      K.Key = ParseKeyLine(Line(I), K);
      if (!K.Key) return;
      const std::size_t H = NameHash(Line(I).data() + K.NameB, K.NameLength());
      const bool Known = FKeys.Find(H, [&](std::size_t J) { return SameKey(J, I); }) >= 0;
      if (Known) return;
      FKeys.Add(H, I);
      K.First = true;
      ++FKeyCount;
    }
    struct TParsedLine : TKeyLine {
      bool Key = false;   // a key line
      bool First = false; // the first line of its key
    };
    const String* FText;
    std::vector<TLine> FLines;
    std::vector<String> FOwn; // the strings of the lines that have their own
    TNameIndex FKeys;
    std::vector<TParsedLine> FParsed; // for every line; only the first line of every key is indexed
    std::size_t FKeyCount = 0;
    bool FIndexed = false;
    bool FParsedValid = true; // FParsed holds the parse of every line
  };

  TEncoding* Encoding = nullptr; // fixed by the creator, else found when reading
  bool FixedEncoding = false;
  bool HasBOM = false;

  // Values are mostly read and written a section at a time: the section found last is tried first.
  TSection* FindSection(const String& Name) {
    if (FLast < FCount) {
      const String& Last = FSections[FLast].Name;
      if (Last.size() == Name.size() &&
          std::memcmp(Last.data(), Name.data(), Name.size() * sizeof(char16_t)) == 0)
        return &FSections[FLast];
    }
    const Integer I = FIndex.Find(NameHash(Name.data(), Name.size()), [&](std::size_t J) {
      return SameName(FSections[J].Name, 0, FSections[J].Name.size(), Name);
    });
    if (I < 0) return nullptr;
    FLast = static_cast<std::size_t>(I);
    return &FSections[FLast];
  }

  TSection& AddSection(const String& Name) {
    if (TSection* S = FindSection(Name)) return *S;
    FIndex.Add(NameHash(Name.data(), Name.size()), FCount);
    if (FCount == FSections.size()) FSections.emplace_back(&FText);
    TSection& S = FSections[FCount++];
    S.Name = Name;
    return S;
  }

  // Calls Visit(name, value) for the first line of every key of the section.
  template <class F> void ForEachKey(const String& SectionName, F Visit) {
    TSection* Section = FindSection(SectionName);
    if (!Section) return;
    Section->ForEachKeyLine([&](std::size_t I) {
      const TView Line = Section->Line(I);
      const TKeyLine& K = Section->KeyLine(I);
      Visit(KeyName(Line, K), KeyValue(Line, K));
    });
  }

  void EraseSection(const String& Name) {
    TSection* S = FindSection(Name);
    if (!S) return;
    const auto At = FSections.begin() + (S - FSections.data());
    S->Reset();
    std::rotate(At, At + 1, FSections.begin() + static_cast<std::ptrdiff_t>(FCount));
    --FCount;
    FIndex.Clear();
    for (std::size_t I = 0; I < FCount; ++I)
      FIndex.Add(NameHash(FSections[I].Name.data(), FSections[I].Name.size()), I);
  }

  std::span<const TSection> Sections() const { return {FSections.data(), FCount}; }

  void Clear() {
    FPreamble.clear();
    for (std::size_t I = 0; I < FCount; ++I)
      FSections[I].Reset();
    FCount = 0;
    FIndex.Clear();
    FText.clear();
  }

  // Each line of List read as AddLine reads it.
  void SetLines(TStrings* List) {
    Clear();
    TSection* Current = nullptr;
    for (Integer I = 0; I < List->Count(); ++I) {
      String Raw = List->Strings(I);
      AddLine(Current, Raw, 0, Raw.size(), &Raw);
    }
  }

  // The lines of Text as TStrings::SetText splits them (at CR, LF or CR LF; the text ends at a #0), read
  // as SetLines reads them without a string made for each line on the way: the text is kept (in the room
  // of the text read before), and the lines that stand in it as they are kept are where they lie there.
  void SetText(const String& Text) {
    Clear();
    FText.assign(Text);
    ReadText();
  }
  // The lines of FText.
  void ReadText() {
    const char16_t* const D = FText.data();
    const char16_t* const E = D + FText.size();
    TSection* Current = nullptr;
    const char16_t* P = D;
    while (P != E && *P != u'\0') {
      const char16_t* const Start = P;
      P = FindLineEnd(P, E);
      AddLine(Current, FText, static_cast<std::size_t>(Start - D), static_cast<std::size_t>(P - D), nullptr);
      if (P != E && *P == u'\r') ++P;
      if (P != E && *P == u'\n') ++P;
    }
  }

  // A blank line follows every section.
  void GetLines(TStrings* List) const {
    List->BeginUpdate();
    List->Clear();
    for (const String& Line : FPreamble)
      List->Add(Line);
    for (const TSection& S : Sections()) {
      List->Add(u"[" + S.Name + u"]");
      for (std::size_t I = 0; I < S.LineCount(); ++I)
        List->Add(String(S.Line(I)));
      List->Add(String());
    }
    List->EndUpdate();
  }

  // Reads the file; with IfChanged, only when its bytes differ from those last read or written.
  void Load(const String& FileName, bool IfChanged = false) {
    TBytes Bytes;
    bool Exists = ReadFileContent(FileName, Bytes);
    if (IfChanged && Exists == FExists && Bytes == FRaw) return;
    Clear();
    FExists = Exists;
    FRaw = Bytes;
    if (!Exists) return;
    TEncoding* Found = FixedEncoding ? Encoding : nullptr;
    Integer Preamble = TEncoding::GetBufferEncoding(Bytes, Found);
    Encoding = Found;
    HasBOM = Preamble > 0;
    FText = Encoding->Decode(Bytes.data() + Preamble, Bytes.size() - Preamble);
    ReadText();
  }

  // The file is written beside its place and then renamed over it, so that no moment leaves it half
  // written: a failed write leaves the old file as it was.
  void Save(const String& FileName) {
    TOwned<TStringList> Lines = MakeOwned<TStringList>();
    GetLines(Lines.get());
    TEncoding* Enc = Encoding ? Encoding : TEncoding::UTF8();
    TBytes Bytes = HasBOM ? Enc->GetPreamble() : TBytes();
    TBytes Text = Enc->GetBytes(Lines->Text());
    Bytes.insert(Bytes.end(), Text.begin(), Text.end());
    const String Temp = FileName + u".tmp~";
    try {
      TOwned<TFileStream> Stream = MakeOwned<TFileStream>(Temp, fmCreate);
      Stream->WriteBuffer(Bytes.data(), static_cast<Integer>(Bytes.size()));
    } catch (...) {
      DeleteFile(Temp);
      throw;
    }
    if (std::rename(NativePath(Temp).c_str(), NativePath(FileName).c_str()) != 0) {
      const int Code = errno;
      DeleteFile(Temp);
      throw EFCreateError(u"Cannot create file \"" + FileName + u"\". " + UTF8ToString(std::strerror(Code)));
    }
    FExists = true;
    FRaw = std::move(Bytes);
  }

 private:
  // Adds the line [LB, LE) of Raw to the section Current, or above the first section, and makes a
  // section line the current one. Whole, when given, is that line alone and may be taken; without it Raw
  // is the kept text. Blank lines are dropped; key lines are stored as trimmed name=value.
  void AddLine(TSection*& Current, const String& Raw, std::size_t LB, std::size_t LE, String* Whole) {
    std::size_t B = LB, E = LE;
    TrimBounds(Raw, B, E);
    if (B == E) return;
    const char16_t* const D = Raw.data();
    if (D[B] == u'[' && D[E - 1] == u']' && E - B >= 2) {
      std::size_t NB = B + 1, NE = E - 1;
      TrimBounds(Raw, NB, NE);
      Current = &AddSection(Raw.substr(NB, NE - NB));
      return;
    }
    // Where the key's '=' lies in the line as it is kept (it is kept from B, or rebuilt from its name).
    std::size_t KeptEq = String::npos;
    const char16_t* const At = D[B] == u';' ? D + E : FindChar(D + B, D + E, u'=');
    const std::size_t Eq = At != D + E ? static_cast<std::size_t>(At - D) : String::npos;
    std::size_t NB = B, NE = Eq, VB = Eq + 1, VE = E;
    if (Eq != String::npos) {
      TrimBounds(Raw, NB, NE);
      TrimBounds(Raw, VB, VE);
    }
    String S;
    if (Eq == String::npos || (NE == Eq && VB == Eq + 1)) {
      if (Eq != String::npos) KeptEq = Eq - B;
      if (!Whole && Current) {
        Current->AddReadLine(B, E - B, KeptEq);
        return;
      }
      if (Whole && B == LB && E == LE)
        S = std::move(*Whole);
      else
        S = Raw.substr(B, E - B);
    } else {
      S.reserve(NE - NB + 1 + VE - VB);
      S.append(Raw, NB, NE - NB).append(1, u'=').append(Raw, VB, VE - VB);
      KeptEq = NE - NB;
    }
    if (!Current) {
      FPreamble.push_back(std::move(S));
      return;
    }
    Current->AddReadLine(std::move(S), KeptEq);
  }

  bool FExists = false;
  TBytes FRaw;                   // the file as last read or written
  String FText;                  // the text read, which lines of the sections stand in
  std::vector<String> FPreamble; // lines above the first section
  // The sections are the first FCount; those after them are empty, kept from texts read before, so that
  // reading text after text into one store reuses their room.
  std::vector<TSection> FSections;
  std::size_t FCount = 0;
  TNameIndex FIndex;     // sections by name
  std::size_t FLast = 0; // the section found last (any position: its name is compared first)
};

// ---------------------------------------------------------------------------------------------------
// TCustomIniFile

void TCustomIniFile::Create(const String& AFileName) {
  Inherited::Create();
  FFileName = AFileName;
}

Integer TCustomIniFile::ReadInteger(const String& Section, const String& Ident, Integer Default) {
  return StrToIntDef(ReadString(Section, Ident, String()), Default);
}

void TCustomIniFile::WriteInteger(const String& Section, const String& Ident, Integer Value) {
  WriteString(Section, Ident, IntToStr(Value));
}

bool TCustomIniFile::ReadBool(const String& Section, const String& Ident, bool Default) {
  return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

void TCustomIniFile::WriteBool(const String& Section, const String& Ident, bool Value) {
  WriteString(Section, Ident, Value ? u"1" : u"0");
}

bool TCustomIniFile::SectionExists(const String& Section) {
  TOwned<TStringList> Keys = MakeOwned<TStringList>();
  ReadSection(Section, Keys.get());
  return Keys->Count() > 0;
}

bool TCustomIniFile::ValueExists(const String& Section, const String& Ident) {
  TOwned<TStringList> Keys = MakeOwned<TStringList>();
  ReadSection(Section, Keys.get());
  return Keys->IndexOf(Ident) >= 0;
}

// ---------------------------------------------------------------------------------------------------
// TContentIniFile

void TContentIniFile::Create(const String& AFileName, TEncoding* AEncoding) {
  Inherited::Create(AFileName);
  FContent = std::make_unique<TIniContent>();
  FContent->Encoding = AEncoding;
  FContent->FixedEncoding = AEncoding != nullptr;
  FContent->Load(AFileName);
}

TContentIniFile::TContentIniFile() = default;
TContentIniFile::~TContentIniFile() = default;

void TContentIniFile::Destroy() {
  FContent.reset();
  Inherited::Destroy();
}

String TContentIniFile::ReadString(const String& Section, const String& Ident, const String& Default) {
  String Value;
  if (!TryReadString(Section, Ident, Value)) return Default;
  return Value;
}

bool TContentIniFile::TryReadString(const String& Section, const String& Ident, String& Value) {
  BeforeRead();
  TIniContent::TSection* S = FContent->FindSection(Section);
  const Integer I = S ? S->FindKey(Ident) : -1;
  if (I < 0) return false;
  Value = KeyValue(S->Line(static_cast<std::size_t>(I)), S->KeyLine(static_cast<std::size_t>(I)));
  return true;
}

void TContentIniFile::WriteString(const String& Section, const String& Ident, const String& Value) {
  BeforeRead();
  FContent->AddSection(Section).Put(Ident, Value);
  AfterWrite();
}

bool TContentIniFile::SectionExists(const String& Section) {
  BeforeRead();
  TIniContent::TSection* S = FContent->FindSection(Section);
  return S && S->HasKeys();
}

bool TContentIniFile::ValueExists(const String& Section, const String& Ident) {
  BeforeRead();
  TIniContent::TSection* S = FContent->FindSection(Section);
  return S && S->FindKey(Ident) >= 0;
}

void TContentIniFile::ReadSection(const String& Section, TStrings* Strings) {
  BeforeRead();
  Strings->BeginUpdate();
  Strings->Clear();
  FContent->ForEachKey(Section, [&](const String& Name, const String&) { Strings->Add(Name); });
  Strings->EndUpdate();
}

void TContentIniFile::ReadSections(TStrings* Strings) {
  BeforeRead();
  Strings->BeginUpdate();
  Strings->Clear();
  for (const TIniContent::TSection& S : FContent->Sections())
    Strings->Add(S.Name);
  Strings->EndUpdate();
}

void TContentIniFile::ReadSectionValues(const String& Section, TStrings* Strings) {
  BeforeRead();
  Strings->BeginUpdate();
  Strings->Clear();
  FContent->ForEachKey(Section,
                       [&](const String& Name, const String& Value) { Strings->Add(Name + u'=' + Value); });
  Strings->EndUpdate();
}

void TContentIniFile::EraseSection(const String& Section) {
  BeforeRead();
  FContent->EraseSection(Section);
  AfterWrite();
}

void TContentIniFile::DeleteKey(const String& Section, const String& Ident) {
  BeforeRead();
  if (TIniContent::TSection* S = FContent->FindSection(Section)) S->Delete(Ident);
  AfterWrite();
}

// ---------------------------------------------------------------------------------------------------
// TMemIniFile, TIniFile

void TMemIniFile::UpdateFile() {
  FContent->Save(FileName());
}

void TMemIniFile::Clear() {
  FContent->Clear();
}

void TMemIniFile::GetStrings(TStrings* List) {
  FContent->GetLines(List);
}

void TMemIniFile::SetStrings(TStrings* List) {
  FContent->SetLines(List);
}

void TMemIniFile::SetText(const String& Text) {
  FContent->SetText(Text);
}

TEncoding* TMemIniFile::Encoding() const {
  return FContent->Encoding;
}

void TIniFile::BeforeRead() {
  FContent->Load(FileName(), true);
}

void TIniFile::AfterWrite() {
  try {
    FContent->Save(FileName());
  } catch (const EStreamError&) {
    throw EIniFileException(u"Unable to write to " + FileName());
  }
}

Integer TCustomIniFile::ReadBinaryStream(const String& Section, const String& Ident, TStream* Value) {
  const String Text = ReadString(Section, Ident, String());
  auto Digit = [](char16_t C) -> int {
    if (C >= u'0' && C <= u'9') return C - u'0';
    if (C >= u'a' && C <= u'f') return C - u'a' + 10;
    if (C >= u'A' && C <= u'F') return C - u'A' + 10;
    return -1;
  };
  if (Text.size() % 2 != 0) throw EConvertError(u"Invalid binary value in [" + Section + u"] " + Ident);
  for (char16_t C : Text)
    if (Digit(C) < 0) throw EConvertError(u"Invalid binary value in [" + Section + u"] " + Ident);
  // Checked whole before anything is written; then written a block at a time.
  Byte Block[256];
  std::size_t N = 0;
  for (std::size_t I = 0; I < Text.size(); I += 2) {
    Block[N++] = static_cast<Byte>(Digit(Text[I]) * 16 + Digit(Text[I + 1]));
    if (N == sizeof Block || I + 2 == Text.size()) {
      Value->WriteBuffer(Block, static_cast<Integer>(N));
      N = 0;
    }
  }
  return static_cast<Integer>(Text.size() / 2);
}

void TCustomIniFile::WriteBinaryStream(const String& Section, const String& Ident, TStream* Value) {
  static const char16_t Hex[] = u"0123456789ABCDEF";
  String Text;
  Byte B = 0;
  while (Value->Read(&B, 1) == 1) {
    Text += Hex[B >> 4];
    Text += Hex[B & 15];
  }
  WriteString(Section, Ident, Text);
}
