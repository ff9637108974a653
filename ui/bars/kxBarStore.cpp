// The stored layout of a bar manager: sections of an ini file, an ini stream or a registry key. The reader
// checks the whole source before it changes anything.
#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <unordered_map>

#include "platform/registry/Registry.h"
#include "platform/runtime/Collections.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/Streams.h"
#include "ui/bars/kxBar.h"

namespace {

// The upper case of a name, made in place for a name of ASCII letters (the result lives until the next
// call).
const String& Folded(const String& AName) {
  // One buffer per thread serves each call, so a caller must copy or use the result before folding
  // another name. Find copies it into a map key and a set entry, and HasValue uses it for one
  // lookup, so neither holds two results at once.
  static thread_local String Buffer;
  Buffer = AName;
  for (char16_t& C : Buffer) {
    // One character outside ASCII sends the whole original name through AnsiUpperCase, since
    // subtracting 32 is right only for a to z. The letters already changed in the buffer are
    // overwritten, so the result doesn't depend on where that character stands.
    if (C >= 128) return Buffer = AnsiUpperCase(AName);
    if (C >= u'a' && C <= u'z') C = static_cast<char16_t>(C - 32);
  }
  return Buffer;
}

// A stored layout as the reader sees it: an ini file looks its sections and keys up itself; any other
// source (a registry key) is asked for each section's keys once, so that checking and reading a layout
// need not list them again for every value, and for its values directly (a registry keeps typed values).
class TkxBarLayoutReader : public TCustomIniFile {
  KX_CLASS(TkxBarLayoutReader, TCustomIniFile)
 public:
  void Create(TCustomIniFile* ASource) {
    // The reader takes over the source's file name but only borrows the source itself, which must
    // outlive it. LoadBarManager keeps both for the length of one load.
    Inherited::Create(ASource->FileName());
    FSource = ASource;
    FContent = dynamic_cast<TContentIniFile*>(ASource);
  }

  bool HasSection(const String& ASection) {
    // For a source that isn't an ini file, a section counts as present only when it lists at least
    // one key; one that exists but is empty looks the same as one that is missing.
    return FContent ? FContent->SectionExists(ASection) : !Find(ASection).Keys.empty();
  }
  bool HasValue(const String& ASection, const String& AIdent) {
    return FContent ? FContent->ValueExists(ASection, AIdent)
                    : Find(ASection).Upper.count(Folded(AIdent)) > 0;
  }
  // The value of a key, or false when the source holds none.
  bool Read(const String& ASection, const String& AIdent, String& AValue) {
    if (FContent) return FContent->TryReadString(ASection, AIdent, AValue);
    // The presence test comes first because ReadString alone can't tell a missing value from a
    // stored empty one. On false AValue is left as it was.
    if (!HasValue(ASection, AIdent)) return false;
    AValue = FSource->ReadString(ASection, AIdent, String());
    return true;
  }

  // The typed reads go straight to the source, so that its own conversions and defaults apply.
  // Only questions of presence and key lists are answered from the cache.
  String ReadString(const String& Section, const String& Ident, const String& Default) override {
    return FSource->ReadString(Section, Ident, Default);
  }
  Integer ReadInteger(const String& Section, const String& Ident, Integer Default) override {
    return FSource->ReadInteger(Section, Ident, Default);
  }
  bool ReadBool(const String& Section, const String& Ident, bool Default) override {
    return FSource->ReadBool(Section, Ident, Default);
  }
  Integer ReadBinaryStream(const String& Section, const String& Ident, TStream* Value) override {
    return FSource->ReadBinaryStream(Section, Ident, Value);
  }
  void ReadSection(const String& Section, TStrings* Strings) override {
    if (FContent) {
      FContent->ReadSection(Section, Strings);
      return;
    }
    Strings->Clear();
    for (const String& K : Find(Section).Keys)
      Strings->Add(K);
  }
  void ReadSectionValues(const String& Section, TStrings* Strings) override {
    FSource->ReadSectionValues(Section, Strings);
  }
  void ReadSections(TStrings* Strings) override { FSource->ReadSections(Strings); }
  // Overridden so that code holding only a TCustomIniFile pointer, such as the loading methods of
  // bars and links, gets the cached answer too.
  bool SectionExists(const String& Section) override { return HasSection(Section); }
  bool ValueExists(const String& Section, const String& Ident) override { return HasValue(Section, Ident); }
  // The reader only reads.
  void WriteString(const String&, const String&, const String&) override {}
  void EraseSection(const String&) override {}
  void DeleteKey(const String&, const String&) override {}
  void UpdateFile() override {}

 private:
  struct TSection {
    std::vector<String> Keys;
    std::set<String> Upper; // the keys in upper case
  };
  // Lists a section's keys on the first request and returns the cached entry afterwards, also for
  // a section that turned out empty. The reference stays good while other sections are added,
  // because a map doesn't move its nodes. The cache is not refreshed, so the source must not
  // change while the reader is in use.
  const TSection& Find(const String& ASection) {
    auto [It, New] = FSections.try_emplace(Folded(ASection));
    TSection& S = It->second;
    if (!New) return S;
    auto Keys = MakeOwned<TStringList>();
    FSource->ReadSection(ASection, Keys.get());
    for (Integer I = 0; I < Keys->Count(); ++I) {
      const String K = Keys->Strings(I);
      // Keys that differ only in case count as one: the first spelling is kept in Keys, and the
      // set refuses the later ones.
      if (S.Upper.insert(Folded(K)).second) S.Keys.push_back(K);
    }
    return S;
  }
  // Borrowed, not owned.
  TCustomIniFile* FSource = nullptr;
  TContentIniFile* FContent = nullptr; // the source when it is an ini file
  // Keyed by the folded section name, so two spellings of a section share one entry.
  std::map<String, TSection> FSections;
};

// The name of a stored value as a String, made once for each literal (one made from the literal on every
// call would cost an allocation for most names).
const String& StoredKey(const char16_t* AName) {
  // The map is keyed by the address of the literal, not by its text. Pass only string literals: a
  // buffer whose address is used again with other text would get the old name back. Equal literals
  // at two addresses merely make two entries. The reference returned stays valid as the map grows,
  // as its nodes don't move.
  thread_local std::unordered_map<const char16_t*, String> Made;
  auto It = Made.find(AName);
  if (It == Made.end()) It = Made.emplace(AName, String(AName)).first;
  return It->second;
}

// The two together make a range that admits every Integer, so a check against them only asks that
// the stored text is a number.
constexpr Integer MinInt = std::numeric_limits<Integer>::min();
constexpr Integer MaxInt = std::numeric_limits<Integer>::max();

// The values SaveBarManager deletes from the manager's own registry key before it writes. A value
// newly written to that section belongs here as well; otherwise, when a later save leaves it out,
// as happens to the two recent-item settings, the old one would stay behind.
const char16_t* const kManagerKeys[] = {u"Version",
                                        u"MenusShowRecentItemsFirst",
                                        u"ShowFullMenusAfterDelay",
                                        u"LargeIcons",
                                        u"MenuAnimations",
                                        u"ShowHint",
                                        u"ShowShortCutInHint",
                                        u"BarCount"};

// The stream that carries one-byte values to and from a source, emptied for each: one serves them all, so
// that a layout read or written makes no stream for every link.
TMemoryStream* ByteStream() {
  // There is one stream per thread, so the bytes last only until the next call. Don't hold the
  // pointer across another WriteByte or ReadByte.
  thread_local TOwned<TMemoryStream> Stream = MakeOwned<TMemoryStream>();
  Stream->SetSize(0);
  return Stream.get();
}

void WriteByte(TCustomIniFile* AIniFile, const String& ASection, const String& AIdent, Byte AValue) {
  TMemoryStream* S = ByteStream();
  S->WriteBuffer(&AValue, 1);
  // Writing leaves the position behind the byte; it goes back to the start so that the source
  // finds the byte from there.
  S->SetPosition(0);
  AIniFile->WriteBinaryStream(ASection, AIdent, S);
}

// The first byte of a binary value; false when there is none.
bool ReadByte(TCustomIniFile* AIniFile, const String& ASection, const String& AIdent, Byte& AValue) {
  TMemoryStream* S = ByteStream();
  if (AIniFile->ReadBinaryStream(ASection, AIdent, S) <= 0) return false;
  S->SetPosition(0);
  S->ReadBuffer(&AValue, 1);
  return true;
}

// The section of link AIndex under ASection, made in AInto (whose memory serves link after link).
const String& LinkSection(String& AInto, const String& ASection, TkxBarStoringKind AKind, Integer AIndex) {
  AInto.assign(ASection).append(AKind == skIni ? u"." : u"\\").append(u"ItemLink").append(IntToStr(AIndex));
  return AInto;
}

// ---------------------------------------------------------------------------------------------------
// The check of a source: every value the reader will use, with the limits it needs.

class TkxBarLayoutChecker {
 public:
  TkxBarLayoutChecker(TkxBarManager* AManager, TkxBarLayoutReader* AIniFile, const String& ABase,
                      TkxBarStoringKind AKind)
      : M(AManager), Ini(AIniFile), Base(ABase), Kind(AKind) {}

  // The order matters: CheckCustomSubItems gathers the sections visited at the end, RowLimit must
  // be known before the first CheckBar, and CheckCaptions reads bar sections that the loop before
  // it has proved to exist.
  void Check() {
    const String Main = TkxBarManager::GetBarManagerSection(Base, Kind);
    for (const char16_t* K : {u"MenusShowRecentItemsFirst", u"ShowFullMenusAfterDelay", u"LargeIcons",
                              u"ShowHint", u"ShowShortCutInHint"})
      Int(Main, StoredKey(K), 0, 1, 0);
    Int(Main, StoredKey(u"MenuAnimations"), maNone, maFade, 0);
    // There is no upper limit of its own, because NeedSection stops at the first numbered section
    // that is missing: a BarCount of 1000 with only Bar0 and Bar1 stored fails at Bar2.
    const Integer BarCount = Int(Main, StoredKey(u"BarCount"), 0, MaxInt, 0);
    // An absent count gives -1, which the loader takes to mean that the layout has no list of
    // known items.
    Int(Base + u"Items", StoredKey(u"ItemCount"), -1, MaxInt, -1);
    CheckCustomSubItems();
    // A stored row may refer to a row held by a bar already present, so the larger of the two
    // counts sets the limit. With 3 stored bars and 5 in the manager the limit is 5, and rows 0 to
    // 4 pass.
    RowLimit = std::max(BarCount, M->Bars()->Count());
    for (Integer I = 0; I < BarCount; ++I)
      CheckBar(NeedSection(Main, StoredKey(u"BarCount"), Base + u"Bar" + IntToStr(I)));
    CheckCaptions(BarCount);
    // Only items the manager has now are visited. The further properties are checked just for
    // sub-items that are not predefined, the same kind SaveBarManager lists under CustomSubItems.
    for (Integer I = 0; I < M->ItemCount(); ++I)
      CheckItemSection(M->Items(I)->Name(), M->Items(I)->GetIniSection(Base, Kind),
                       dynamic_cast<TCustomkxBarSubItem*>(M->Items(I)) && !M->Items(I)->IsPredefined());
    // These items don't exist yet and so have no object to ask for a name or section. The "?" is
    // only a name that isn't empty, as CheckItemSection returns early without one.
    for (const String& S : NewSubItemSections)
      CheckItemSection(String(u"?"), S, true);
  }

 private:
  [[noreturn]] void Fail(const String& ASection, const String& AIdent) {
    throw EkxException(u"The stored bar layout is invalid: section [" + ASection + u"], key \"" + AIdent +
                       u"\"");
  }

  // An integer value within [AMin, AMax]; ADefault when absent.
  Integer Int(const String& S, const String& K, Integer AMin, Integer AMax, Integer ADefault) {
    String Text;
    if (!Ini->Read(S, K, Text)) return ADefault;
    Integer V = 0;
    if (!TryStrToInt(Text, V)) Fail(S, K);
    if (V < AMin || V > AMax) Fail(S, K);
    return V;
  }

  // When a counted section is missing, the count is reported as the invalid value, since it
  // promises more than is stored. The result refers to the argument, so a temporary passed in
  // lasts only to the end of the caller's full expression, as in Check.
  const String& NeedSection(const String& ACountSection, const String& ACountKey, const String& ASection) {
    if (!Ini->HasSection(ASection)) Fail(ACountSection, ACountKey);
    return ASection;
  }

  // Checks a value stored as one byte, with AMax as its upper limit. With AOneDigitForm an ini
  // file may also hold a single decimal digit, which the link loader accepts for UserDefine. With
  // AMax 15 the text "9" passes by its digit, while text of any other length goes on to the binary
  // read.
  void Byte1(const String& S, const String& K, Integer AMax, bool AOneDigitForm) {
    if (AOneDigitForm && Kind == skIni) {
      String Text;
      if (!Ini->Read(S, K, Text)) return;
      if (Length(Text) == 1) {
        if (Text[0] < u'0' || Text[0] > u'9' || Text[0] - u'0' > AMax) Fail(S, K);
        return;
      }
    } else if (!Ini->HasValue(S, K)) {
      return;
    }
    Byte B = 0;
    try {
      // A value that is present but yields no bytes passes, because the loader then keeps its
      // default.
      if (!ReadByte(Ini, S, K, B)) return;
    } catch (EConvertError&) {
      // Malformed binary text is turned into the same error as a value out of range, so that the
      // message names the section and key.
      Fail(S, K);
    }
    if (B > AMax) Fail(S, K);
  }

  // A stored picture must read as one.
  void CheckGlyph(const String& S, const String& K) {
    if (!Ini->HasValue(S, K)) return;
    auto Stream = MakeOwned<TMemoryStream>();
    auto Glyph = MakeOwned<TBitmap>();
    try {
      if (Ini->ReadBinaryStream(S, K, Stream.get()) == 0) return;
      Stream->SetPosition(0);
      Glyph->LoadFromStream(Stream.get());
    } catch (Exception&) {
      Fail(S, K);
    }
  }

  // Each entry names the section of a sub-item made at run time. The tests mirror the creation
  // loop in DoLoadBarManager, which makes an object from the stored class name without checking it
  // again. A change to what is skipped in one place needs the same change in the other.
  void CheckCustomSubItems() {
    const String S = Base + u"CustomSubItems";
    const Integer Count = Int(S, StoredKey(u"CustomSubItemCount"), 0, MaxInt, 0);
    std::set<String> Names;
    for (Integer I = 0; I < Count; ++I) {
      const String Key = u"CustomSubItem" + IntToStr(I) + u"Section";
      String Section;
      // A missing entry puts the blame on the count; an entry pointing to no section is blamed
      // itself.
      if (!Ini->Read(S, Key, Section)) Fail(S, StoredKey(u"CustomSubItemCount"));
      if (Section.empty() || !Ini->HasSection(Section)) Fail(S, Key);
      const String Name = Ini->ReadString(Section, u"Name", String());
      // These entries are skipped by the loader as well: one without a name, one whose item exists
      // already, and a second one with the same name. Names holds the upper case, so "Extra" and
      // "EXTRA" count as the same.
      if (Name.empty() || M->GetItemByName(Name) || Names.count(AnsiUpperCase(Name))) continue;
      // The loader gives this name to a new component owned by the manager. A name that is no
      // identifier, or that a component of the manager or its owner already bears, is refused
      // here, before the item is made.
      if (!IsValidIdent(Name) || M->FindComponent(Name) || (M->Owner() && M->Owner()->FindComponent(Name)))
        Fail(Section, u"Name");
      // The class must be known by name, descend from the custom sub-item class and be in the
      // registered item list. The descent alone would admit classes not registered as items, and a
      // name GetClass doesn't know gives no class to create.
      TClass Cls = GetClass(Ini->ReadString(Section, StoredKey(u"ClassName"), String()));
      if (!Cls || !TObject::ClassInheritsFrom(Cls, TCustomkxBarSubItem::StaticClass()) || !RegkxItemList() ||
          RegkxItemList()->IndexOf(Cls) < 0)
        Fail(Section, u"ClassName");
      // Recorded only once every test is passed, so Check later visits just the sections of items
      // the loader will really create.
      Names.insert(AnsiUpperCase(Name));
      NewSubItemSections.push_back(Section);
    }
  }

  void CheckBar(const String& S) {
    // Both values are cast to the docking style enumeration on loading, so they must lie within
    // it.
    for (const char16_t* K : {u"DockedDockingStyle", u"DockingStyle"})
      Int(S, StoredKey(K), dsNone, dsBottom, 0);
    // Positions and sizes may be any Integer; the loader itself brings the floating width and
    // height into their range.
    for (const char16_t* K :
         {u"DockedLeft", u"DockedTop", u"FloatLeft", u"FloatTop", u"FloatClientWidth", u"FloatClientHeight"})
      Int(S, StoredKey(K), MinInt, MaxInt, 0);
    // Any number is accepted for these two, unlike the manager's own switches, which must be 0 or
    // 1.
    for (const char16_t* K : {u"OneOnRow", u"Visible"})
      Int(S, StoredKey(K), MinInt, MaxInt, 0);
    // The upper end is an index, one below the limit: a RowLimit of 4 admits rows up to 3.
    Int(S, u"Row", 0, std::max(RowLimit - 1, 0), 0);
    CheckLinks(S, true);
  }

  // Every bar keeps a caption of its own: the bars read, as they will be named, and the bars the layout
  // leaves alone.
  void CheckCaptions(Integer ABarCount) {
    // With 3 own bars and an ABarCount of 2, the third bar keeps its caption and so counts as
    // untouched, next to the bars made by merging. With an ABarCount of 4, the fourth has no bar
    // yet and starts from an empty caption.
    std::vector<TkxBar*> Own, Untouched;
    for (Integer I = 0; I < M->Bars()->Count(); ++I) {
      TkxBar* B = M->Bars()->Items(I);
      (B->CreatedByMerging() ? Untouched : Own).push_back(B);
    }
    std::set<String> Taken;
    for (std::size_t I = static_cast<std::size_t>(ABarCount); I < Own.size(); ++I)
      Untouched.push_back(Own[I]);
    for (TkxBar* B : Untouched)
      Taken.insert(B->Caption());
    for (Integer I = 0; I < ABarCount; ++I) {
      const String S = Base + u"Bar" + IntToStr(I);
      const String Current =
          I < static_cast<Integer>(Own.size()) ? Own[static_cast<std::size_t>(I)]->Caption() : String();
      // A bar section without a caption keeps the one the bar has now, so that one must be free of
      // clashes as well.
      const String Caption = Ini->ReadString(S, u"Caption", Current);
      // Empty captions may repeat. Others are compared exactly, so two that differ only in case
      // don't clash.
      if (!Caption.empty() && !Taken.insert(Caption).second) Fail(S, u"Caption");
    }
  }

  // Serves the lists of bars and of items. ABarLinks adds the values that exist only for links on
  // a bar, matching the IsBarLinks branches where links are saved and loaded.
  void CheckLinks(const String& S, bool ABarLinks) {
    const Integer Count = Int(S, StoredKey(u"ItemLinkCount"), 0, MaxInt, 0);
    String Section;
    for (Integer I = 0; I < Count; ++I) {
      // L refers to Section, which the next round overwrites, so nothing may keep it beyond this
      // round.
      const String& L = NeedSection(S, StoredKey(u"ItemLinkCount"), LinkSection(Section, S, Kind, I));
      Int(L, StoredKey(u"BeginGroup"), MinInt, MaxInt, 0);
      Byte1(L, StoredKey(u"UserDefine"), 15, true);
      Int(L, StoredKey(u"UserPaintStyle"), psStandard, psCaptionGlyph, 0);
      Int(L, StoredKey(u"UserWidth"), MinInt, MaxInt, 0);
      // Pictures are written and read only in the registry form, so an ini file has none to check.
      if (Kind == skReg) CheckGlyph(L, StoredKey(u"UserGlyph"));
      if (ABarLinks) {
        Int(L, StoredKey(u"ButtonGroup"), bgpNone, bgpMember, 0);
        Int(L, StoredKey(u"Position"), ipBeginsNewRow, ipContinuesRow, 0);
        // The limit admits the five low bits, and no one-digit form is accepted, as the loader
        // reads this value only as a byte.
        Byte1(L, StoredKey(u"ViewLevels"), 31, false);
        Int(L, u"Visible", MinInt, MaxInt, 0);
      }
      // Any number passes here, because the loader clamps the use count and raises a recent index
      // below -1 to -1.
      Int(L, StoredKey(u"UseCount"), MinInt, MaxInt, 0);
      Int(L, StoredKey(u"RecentIndex"), MinInt, MaxInt, 0);
    }
  }

  void CheckItemSection(const String& AName, const String& S, bool ACustomSubItem) {
    // An item without a name or without a stored section passes, as there is nothing to check for
    // it.
    if (AName.empty() || S.empty() || !Ini->HasSection(S)) return;
    // The default of -1 tells a section with no link list from one with an empty list; only a
    // stored count leads on to the links.
    if (Int(S, StoredKey(u"ItemLinkCount"), -1, MaxInt, -1) >= 0) CheckLinks(S, false);
    if (!ACustomSubItem) return;
    for (const char16_t* K :
         {u"Category", u"ImageIndex", u"LargeImageIndex", u"MergeOrder", u"Enabled", u"ShowCaption"})
      Int(S, StoredKey(K), MinInt, MaxInt, 0);
    Int(S, StoredKey(u"MergeKind"), mkAdd, mkNone, 0);
    // For an item this is an enumeration, whereas the value of the same name in a bar or link
    // section is a yes or no.
    Int(S, u"Visible", ivNever, ivNotInCustomizing, 0);
  }

  TkxBarManager* M;
  TkxBarLayoutReader* Ini;
  String Base;
  TkxBarStoringKind Kind;
  // Set by Check before the bars are visited.
  Integer RowLimit = 0;
  // Sections of the sub-items that loading will create, in stored order.
  std::vector<String> NewSubItemSections;
};

// Decides which subkeys a save erases from the registry key, which may hold other data of the
// program. "Bar12" is the store's own, while "Bar", "Bar1x" and "Barcode" are not. The two fixed
// names match in any case, the prefixes only as written. A new kind of section must be recognised
// here, or its old copy survives the next save.
bool IsOwnRegistryKey(const String& AName) {
  if (SameText(AName, u"Items") || SameText(AName, u"CustomSubItems")) return true;
  if (Pos(u"Button_", AName) == 1 || Pos(u"SubItem_", AName) == 1) return true;
  if (Pos(u"Bar", AName) != 1 || Length(AName) == 3) return false;
  for (Integer I = 4; I <= Length(AName); ++I)
    if (AName[static_cast<std::size_t>(I - 1)] < u'0' || AName[static_cast<std::size_t>(I - 1)] > u'9')
      return false;
  return true;
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// The manager

String TkxBarManager::GetBaseIniSection() const {
  // A manager named Bars in a frame Frame1 on Form1 gives "Form1.Frame1.Bars.". The walk ends with
  // the first form, or before an owner without a name. The final dot matters when SaveBarManager
  // erases by prefix: "Form1.Bars." doesn't match the sections of "Form1.Bars2.". Renaming one of
  // these components cuts it off from layouts stored earlier.
  String Result = Name() + u".";
  for (TComponent* O = Owner(); O && !O->Name().empty(); O = O->Owner()) {
    Result = O->Name() + u"." + Result;
    if (dynamic_cast<TCustomForm*>(O)) break;
  }
  return Result;
}

String TkxBarManager::GetBarManagerSection(const String& ABaseSection, TkxBarStoringKind AStoringKind) {
  // In an ini file the manager's own values need a section beside the others; in the registry they
  // lie directly in the base key.
  return AStoringKind == skIni ? ABaseSection + u"Main" : ABaseSection;
}

// An assigned stream takes precedence and the file name is then ignored. With neither there is
// nothing to do.
void TkxBarManager::SaveToIniFile(const String& AFileName) {
  if (AFileName.empty() && !FIniFileStream) return;
  // Opening by file name brings in what the file already holds, so sections that aren't this
  // manager's are still there when UpdateFile writes it back.
  auto Ini = MakeOwned<TMemIniFile>(FIniFileStream ? String() : AFileName);
  if (FIniFileStream) Ini->Clear();
  SaveBarManager(Ini.get(), GetBaseIniSection(), skIni);
  if (FIniFileStream) {
    auto Lines = MakeOwned<TStringList>();
    Ini->GetStrings(Lines.get());
    // The stream's former contents are replaced as a whole; cutting it to zero first keeps the
    // tail of a longer old layout from remaining behind a shorter new one.
    FIniFileStream->SetSize(0);
    Lines->SaveToStream(FIniFileStream, TEncoding::UTF8());
  } else {
    Ini->UpdateFile();
  }
}

void TkxBarManager::LoadFromIniFile(const String& AFileName) {
  if (AFileName.empty() && !FIniFileStream) return;
  auto Ini = MakeOwned<TMemIniFile>(FIniFileStream ? String() : AFileName);
  if (FIniFileStream) {
    auto Lines = MakeOwned<TStringList>();
    // Saving leaves the stream at its end, so it must be rewound before reading. The encoding has
    // to match the one SaveToIniFile uses.
    FIniFileStream->SetPosition(0);
    Lines->LoadFromStream(FIniFileStream, TEncoding::UTF8());
    Ini->SetStrings(Lines.get());
  }
  LoadBarManager(Ini.get(), GetBaseIniSection(), skIni);
}

void TkxBarManager::SaveToRegistry(const String& APath) {
  // The path stays set on the manager after the call. The code below uses the field rather than
  // the argument, so that it works with what the setter left there.
  SetRegistryPath(APath);
  if (FRegistryPath.empty()) return;
  auto Ini = MakeOwned<TRegistryIniFile>(FRegistryPath);
  SaveBarManager(Ini.get(), FRegistryPath, skReg);
}

void TkxBarManager::LoadFromRegistry(const String& APath) {
  SetRegistryPath(APath);
  if (FRegistryPath.empty()) return;
  auto Ini = MakeOwned<TRegistryIniFile>(FRegistryPath);
  LoadBarManager(Ini.get(), FRegistryPath, skReg);
}

// Old data goes first, then the settings, the list of items, the custom sub-items, the bars and
// the items' own sections are written. Without the erasing, a layout with fewer bars or links than
// the last one would leave stale sections behind.
void TkxBarManager::SaveBarManager(TCustomIniFile* AIniFile, const String& ABaseSection,
                                   TkxBarStoringKind AStoringKind) {
  // Only this store's data goes: sections under the base, and under a registry key only the values and
  // keys this store writes; whatever else the program keeps there stays.
  auto Sections = MakeOwned<TStringList>();
  AIniFile->ReadSections(Sections.get());
  const String Main = GetBarManagerSection(ABaseSection, AStoringKind);
  // An ini file lists full section names, which are compared with the base as a prefix. A registry
  // source lists bare subkey names, so they are matched on their own and the base is put in front
  // for erasing.
  if (AStoringKind == skIni) {
    for (Integer I = 0; I < Sections->Count(); ++I)
      if (Sections->Strings(I).compare(0, ABaseSection.size(), ABaseSection) == 0)
        AIniFile->EraseSection(Sections->Strings(I));
  } else {
    for (Integer I = 0; I < Sections->Count(); ++I)
      if (IsOwnRegistryKey(Sections->Strings(I))) AIniFile->EraseSection(ABaseSection + Sections->Strings(I));
    for (const char16_t* K : kManagerKeys)
      AIniFile->DeleteKey(Main, StoredKey(K));
  }
  AIniFile->WriteInteger(Main, u"Version", kxBuildNumber);
  // When recent items can't be shown, both values are left out, and loading skips them under the
  // same condition.
  if (CanShowRecentItems()) {
    AIniFile->WriteBool(Main, StoredKey(u"MenusShowRecentItemsFirst"), FMenusShowRecentItemsFirst);
    AIniFile->WriteBool(Main, StoredKey(u"ShowFullMenusAfterDelay"), FShowFullMenusAfterDelay);
  }
  AIniFile->WriteBool(Main, StoredKey(u"LargeIcons"), FLargeIcons);
  AIniFile->WriteInteger(Main, StoredKey(u"MenuAnimations"), FMenuAnimations);
  AIniFile->WriteBool(Main, StoredKey(u"ShowHint"), FShowHint);
  AIniFile->WriteBool(Main, StoredKey(u"ShowShortCutInHint"), FShowShortCutInHint);
  // Bars that merging made belong to the merged state and aren't stored. The count comes from this
  // filtered list, so it agrees with the sections written below.
  std::vector<TkxBar*> Written;
  for (Integer I = 0; I < FBars->Count(); ++I)
    if (!FBars->Items(I)->CreatedByMerging()) Written.push_back(FBars->Items(I));
  AIniFile->WriteInteger(Main, StoredKey(u"BarCount"), static_cast<Integer>(Written.size()));
  const String ItemsSection = ABaseSection + u"Items";
  // Each item known at this time is noted by name. On loading, an item missing from the list is
  // taken as added to the program since, and its links are kept instead of being dropped.
  AIniFile->WriteInteger(ItemsSection, StoredKey(u"ItemCount"), ItemCount());
  for (Integer I = 0; I < ItemCount(); ++I)
    AIniFile->WriteBool(ItemsSection, Items(I)->Name(), true);
  std::vector<String> Custom;
  for (Integer I = 0; I < ItemCount(); ++I)
    if (dynamic_cast<TCustomkxBarSubItem*>(Items(I)) && !Items(I)->IsPredefined() &&
        !Items(I)->Name().empty())
      Custom.push_back(Items(I)->GetIniSection(ABaseSection, AStoringKind));
  // Only the names of the sections are listed here; the items write their contents in the last
  // loop, through their own SaveToIni.
  if (!Custom.empty()) {
    const String S = ABaseSection + u"CustomSubItems";
    AIniFile->WriteInteger(S, StoredKey(u"CustomSubItemCount"), static_cast<Integer>(Custom.size()));
    for (std::size_t I = 0; I < Custom.size(); ++I)
      AIniFile->WriteString(S, StoredKey(u"CustomSubItem") + IntToStr(static_cast<Integer>(I)) + u"Section",
                            Custom[I]);
  }
  // Bars are numbered 0 to BarCount - 1, so that the reader finds every one.
  for (std::size_t I = 0; I < Written.size(); ++I)
    Written[I]->SaveToIni(AIniFile, ABaseSection + u"Bar" + IntToStr(static_cast<Integer>(I)), AStoringKind);
  for (Integer I = 0; I < ItemCount(); ++I)
    Items(I)->SaveToIni(AIniFile, ABaseSection, AStoringKind);
}

void TkxBarManager::LoadBarManager(TCustomIniFile* AIniFile, const String& ABaseSection,
                                   TkxBarStoringKind AStoringKind) {
  const String Main = GetBarManagerSection(ABaseSection, AStoringKind);
  auto Reader = MakeOwned<TkxBarLayoutReader>(AIniFile);
  // A source that holds neither section has no layout for this manager, as on a first run, and is
  // no error: everything stays as it is.
  if (!Reader->HasSection(Main) && !Reader->HasSection(ABaseSection + u"Items")) return;
  // Comes before the flag and the update lock, so a failed check throws with nothing to undo.
  TkxBarLayoutChecker(this, Reader.get(), ABaseSection, AStoringKind).Check();
  // From here on all reading goes through the caching reader, which lives until the function
  // returns.
  AIniFile = Reader.get();
  FInternalState.Include(bisLoadingFromIni);
  BeginUpdate();
  // Runs on a normal return and on an exception alike. FNewItems must last until all link lists
  // are read, since they consult it. The update lock is released last, when the loading flag is
  // off and the controls set aside have been freed.
  auto Done = Finally([this] {
    FNewItems.clear();
    FInternalState.Exclude(bisLoadingFromIni);
    for (Integer I = 0; I < FBars->Count(); ++I)
      FBars->Items(I)->FreeControlAside();
    EndUpdate(true);
  });
  DoLoadBarManager(AIniFile, ABaseSection, AStoringKind);
}

// Expects a source the checker has passed. Custom sub-items are made first because links find
// their items by name, then the new items are determined, since reading a link list depends on
// them, and only then are bars and items read.
void TkxBarManager::DoLoadBarManager(TCustomIniFile* AIniFile, const String& ABaseSection,
                                     TkxBarStoringKind AStoringKind) {
  const String Main = GetBarManagerSection(ABaseSection, AStoringKind);
  if (CanShowRecentItems()) {
    SetMenusShowRecentItemsFirst(
        AIniFile->ReadBool(Main, StoredKey(u"MenusShowRecentItemsFirst"), FMenusShowRecentItemsFirst));
    SetShowFullMenusAfterDelay(
        AIniFile->ReadBool(Main, StoredKey(u"ShowFullMenusAfterDelay"), FShowFullMenusAfterDelay));
  }
  SetLargeIcons(AIniFile->ReadBool(Main, StoredKey(u"LargeIcons"), FLargeIcons));
  SetMenuAnimations(static_cast<TkxBarMenuAnimations>(
      AIniFile->ReadInteger(Main, StoredKey(u"MenuAnimations"), FMenuAnimations)));
  SetShowHint(AIniFile->ReadBool(Main, StoredKey(u"ShowHint"), FShowHint));
  SetShowShortCutInHint(AIniFile->ReadBool(Main, StoredKey(u"ShowShortCutInHint"), FShowShortCutInHint));
  const Integer BarCount = AIniFile->ReadInteger(Main, StoredKey(u"BarCount"), 0);
  const String ItemsSection = ABaseSection + u"Items";
  const Integer StoredItemCount = AIniFile->ReadInteger(ItemsSection, StoredKey(u"ItemCount"), -1);
  const String CustomSection = ABaseSection + u"CustomSubItems";
  const Integer CustomCount = AIniFile->ReadInteger(CustomSection, StoredKey(u"CustomSubItemCount"), 0);
  for (Integer I = 0; I < CustomCount; ++I) {
    const String S =
        AIniFile->ReadString(CustomSection, StoredKey(u"CustomSubItem") + IntToStr(I) + u"Section", String());
    const String Name = AIniFile->ReadString(S, u"Name", String());
    // An item created in an earlier round is found here too, so a repeated name makes only one
    // item.
    if (Name.empty() || GetItemByName(Name)) continue;
    TClass Cls = GetClass(AIniFile->ReadString(S, StoredKey(u"ClassName"), String()));
    auto* Item = NewOf<TkxBarItem>(Cls, static_cast<TComponent*>(this));
    // The stored category, if any, is left to the item's own loading; until then the item goes
    // into "Default", or into the first category when there is none of that name.
    Integer Category = FCategories->IndexOf(u"Default");
    Item->SetCategory(Category < 0 ? 0 : Category);
    Item->SetName(Name);
  }
  // A layout without the item list gives -1, and then no item counts as new: otherwise each of
  // them would, and all present links would be kept beside the stored ones.
  if (StoredItemCount >= 0)
    for (Integer I = 0; I < ItemCount(); ++I)
      if (!AIniFile->ReadBool(ItemsSection, Items(I)->Name(), false)) FNewItems.push_back(Items(I));
  // A layout with no bars leaves the present bars alone, including their visibility.
  if (BarCount > 0) {
    // Stored bar i is the i-th bar that merging did not make, as the writer numbered them.
    std::vector<TkxBar*> Own;
    for (Integer I = 0; I < FBars->Count(); ++I) {
      // Bars the layout doesn't cover, whether made by merging or beyond BarCount, are not shown
      // again by this loop.
      FBars->Items(I)->SetVisible(false);
      if (!FBars->Items(I)->CreatedByMerging()) Own.push_back(FBars->Items(I));
    }
    // The bars read give their captions up before any takes its stored one, so that captions may move
    // from one bar to another (two bars that swap theirs).
    std::vector<String> Captions;
    for (Integer I = 0; I < BarCount; ++I) {
      const bool Have = I < static_cast<Integer>(Own.size());
      Captions.push_back(AIniFile->ReadString(ABaseSection + u"Bar" + IntToStr(I), u"Caption",
                                              Have ? Own[static_cast<std::size_t>(I)]->FCaption : String()));
      // Only the field is cleared, after the caption has been read with it as the default, so a
      // bar without a stored caption gets its old one back.
      if (Have) Own[static_cast<std::size_t>(I)]->FCaption.clear();
    }
    for (Integer I = 0; I < BarCount; ++I) {
      // With 3 own bars and a BarCount of 5, bars 3 and 4 are added here. Own is a list taken
      // beforehand, so the added bars don't shift the pairing.
      TkxBar* B = I < static_cast<Integer>(Own.size()) ? Own[static_cast<std::size_t>(I)] : FBars->Add();
      // Must precede LoadFromIni, which falls back on the current caption when none is stored; the
      // field was emptied above.
      B->SetCaption(Captions[static_cast<std::size_t>(I)]);
      B->LoadFromIni(AIniFile, ABaseSection + u"Bar" + IntToStr(I), AStoringKind);
    }
  }
  for (Integer I = 0; I < ItemCount(); ++I)
    Items(I)->LoadFromIni(AIniFile, ABaseSection, AStoringKind);
}

void TkxBarManager::SaveState() {
  if (!FSavedState) return;
  FSavedState->Clear();
  // While this flag is set, links also write MostRecentlyUsed, which ResetUsageData reads back and
  // an ordinary save leaves out.
  FInternalState.Include(bisStateSaving);
  auto Done = Finally([this] { FInternalState.Exclude(bisStateSaving); });
  SaveBarManager(FSavedState, GetBaseIniSection(), skIni);
}

// Gives the stored number of the bar with exactly this caption, or -1 when there is none or no
// state was saved.
Integer TkxBarManager::GetSavedBarIndex(const String& ACaption) {
  if (!FSavedState) return -1;
  const String Base = GetBaseIniSection();
  const Integer Count = FSavedState->ReadInteger(GetBarManagerSection(Base, skIni), u"BarCount", 0);
  for (Integer I = 0; I < Count; ++I)
    if (FSavedState->ReadString(Base + u"Bar" + IntToStr(I), u"Caption", String()) == ACaption) return I;
  return -1;
}

void TkxBarManager::ResetUsageData() {
  if (!FSavedState) return;
  BeginUpdate();
  auto Unlock = Finally([this] { EndUpdate(true); });
  const String Base = GetBaseIniSection();
  for (Integer I = 0; I < ItemCount(); ++I)
    Items(I)->LoadUsageData(FSavedState, Base);
  for (Integer I = 0; I < FBars->Count(); ++I) {
    // Bars are matched by caption and not by position, as bars may have been added or removed
    // since the state was saved. A bar with no match keeps its usage data.
    const Integer J = GetSavedBarIndex(FBars->Items(I)->Caption());
    if (J >= 0) FBars->Items(I)->LoadUsageData(FSavedState, Base + u"Bar" + IntToStr(J));
  }
}

// ---------------------------------------------------------------------------------------------------
// Bars

void TkxBar::SaveToIni(TCustomIniFile* AIniFile, const String& ASection, TkxBarStoringKind AStoringKind) {
  TkxBarManager* M = BarManager();
  // A bar merged into another stores the visibility it had before merging, so the merge doesn't
  // end up in the layout.
  bool VisibleToStore = FMergedWith ? FVisibleBeforeMerging : FVisible;
  (void)M;
  AIniFile->WriteString(ASection, u"Caption", FCaption);
  AIniFile->WriteInteger(ASection, StoredKey(u"DockedDockingStyle"), FDockedDockingStyle);
  AIniFile->WriteInteger(ASection, StoredKey(u"DockedLeft"), FDockedLeft);
  AIniFile->WriteInteger(ASection, StoredKey(u"DockedTop"), FDockedTop);
  AIniFile->WriteInteger(ASection, StoredKey(u"DockingStyle"), FDockingStyle);
  AIniFile->WriteInteger(ASection, StoredKey(u"FloatClientHeight"), FFloatClientHeight);
  AIniFile->WriteInteger(ASection, StoredKey(u"FloatClientWidth"), FFloatClientWidth);
  AIniFile->WriteInteger(ASection, StoredKey(u"FloatLeft"), FFloatLeft);
  AIniFile->WriteInteger(ASection, StoredKey(u"FloatTop"), FFloatTop);
  AIniFile->WriteBool(ASection, StoredKey(u"OneOnRow"), FOneOnRow);
  AIniFile->WriteInteger(ASection, u"Row", Row());
  AIniFile->WriteBool(ASection, u"Visible", VisibleToStore);
  FItemLinks->SaveToIni(AIniFile, ASection, AStoringKind);
}

void TkxBar::LoadFromIni(TCustomIniFile* AIniFile, const String& ASection, TkxBarStoringKind AStoringKind,
                         bool AReadProperties) {
  // The links are read in either case; the flag only governs the bar's own properties. This stands
  // outside the try block, so an error in a link reaches the caller.
  FItemLinks->LoadFromIni(AIniFile, ASection, AStoringKind);
  if (!AReadProperties) return;
  try {
    SetVisible(false);
    // The row left stays until the loading ends (empty rows go then): a stored row is a row's index, and a
    // row freed here would move the rows after it, which bars read before this one may have taken.
    RemoveFromDockRow(false);
    SetCaption(AIniFile->ReadString(ASection, u"Caption", FCaption));
    FDockedDockingStyle = static_cast<TkxBarDockingStyle>(
        AIniFile->ReadInteger(ASection, StoredKey(u"DockedDockingStyle"), FDockedDockingStyle));
    SetDockedLeft(AIniFile->ReadInteger(ASection, StoredKey(u"DockedLeft"), FDockedLeft));
    SetDockedTop(AIniFile->ReadInteger(ASection, StoredKey(u"DockedTop"), FDockedTop));
    FOneOnRow = AIniFile->ReadBool(ASection, StoredKey(u"OneOnRow"), FOneOnRow);
    FFloatLeft = AIniFile->ReadInteger(ASection, StoredKey(u"FloatLeft"), FFloatLeft);
    FFloatTop = AIniFile->ReadInteger(ASection, StoredKey(u"FloatTop"), FFloatTop);
    // The check allows any number here, so a stored width of -5 becomes 0 and an oversized one
    // becomes kxBarMaxTrackSize.
    FFloatClientWidth =
        std::clamp(AIniFile->ReadInteger(ASection, StoredKey(u"FloatClientWidth"), FFloatClientWidth), 0,
                   kxBarMaxTrackSize);
    FFloatClientHeight =
        std::clamp(AIniFile->ReadInteger(ASection, StoredKey(u"FloatClientHeight"), FFloatClientHeight), 0,
                   kxBarMaxTrackSize);
    // The docking style goes before the row, because a row is an index among the rows of the place
    // where the bar is docked.
    SetDockingStyle(static_cast<TkxBarDockingStyle>(
        AIniFile->ReadInteger(ASection, StoredKey(u"DockingStyle"), FDockingStyle)));
    SetRow(AIniFile->ReadInteger(ASection, u"Row", Row()));
    // A bar whose section has no such value stays hidden. It is shown only after position and
    // docking are set.
    SetVisible(AIniFile->ReadBool(ASection, u"Visible", false));
    // The stored state is that of an unmerged bar. With the pointer gone, the next save takes
    // FVisible again instead of the visibility before merging.
    FMergedWith = nullptr;
  } catch (Exception&) {
    // A bar that can't be fully read is shown rather than left hidden, with whatever properties it
    // had taken by then, and loading goes on with the next bar.
    SetVisible(true);
  }
}

void TkxBar::LoadUsageData(TCustomIniFile* AIniFile, const String& ASection) {
  FItemLinks->LoadUsageData(AIniFile, ASection);
}

// ---------------------------------------------------------------------------------------------------
// Links

void TkxBarItemLink::SaveToIni(TCustomIniFile* AIniFile, const String& ASection,
                               TkxBarStoringKind AStoringKind) {
  TkxBarItemLinks* L = Links();
  TkxBarManager* M = L->BarManager();
  AIniFile->WriteString(ASection, StoredKey(u"ItemName"), FItem->Name());
  AIniFile->WriteBool(ASection, StoredKey(u"BeginGroup"), FBeginGroup);
  // This byte tells the loader which of the user values below to read, so each is written only
  // when its flag is set.
  WriteByte(AIniFile, ASection, StoredKey(u"UserDefine"), kxBarUserDefinesToByte(FUserDefine));
  if (FUserDefine.Contains(udCaption))
    AIniFile->WriteString(ASection, StoredKey(u"UserCaption"), FUserCaption);
  if (FUserDefine.Contains(udPaintStyle))
    AIniFile->WriteInteger(ASection, StoredKey(u"UserPaintStyle"), FUserPaintStyle);
  if (FUserDefine.Contains(udWidth)) AIniFile->WriteInteger(ASection, StoredKey(u"UserWidth"), FUserWidth);
  // A glyph goes only into the registry, as a binary value.
  if (AStoringKind == skReg && FUserDefine.Contains(udGlyph) && FUserGlyph) {
    auto S = MakeOwned<TMemoryStream>();
    FUserGlyph->SaveToStream(S.get());
    S->SetPosition(0);
    AIniFile->WriteBinaryStream(ASection, StoredKey(u"UserGlyph"), S.get());
  }
  if (L->IsBarLinks()) {
    AIniFile->WriteInteger(ASection, StoredKey(u"ButtonGroup"), FButtonGroup);
    AIniFile->WriteInteger(ASection, StoredKey(u"Position"), FPosition);
    WriteByte(AIniFile, ASection, StoredKey(u"ViewLevels"), kxBarViewLevelsToByte(FViewLevels));
    AIniFile->WriteBool(ASection, u"Visible", FVisible);
  }
  if (L->CanUseRecentItems()) {
    AIniFile->WriteInteger(ASection, StoredKey(u"UseCount"), FUseCount);
    AIniFile->WriteInteger(ASection, StoredKey(u"RecentIndex"), RecentIndex());
  }
  // Written only during SaveState, for the use of ResetUsageData.
  if (M && M->InternalState().Contains(bisStateSaving))
    AIniFile->WriteBool(ASection, StoredKey(u"MostRecentlyUsed"), FMostRecentlyUsed);
}

// Returns false when the link can't be used; the caller then frees it. Visibility, use count and
// recent position are only parked in the FLoaded fields, since they can be applied only when the
// whole list is in place, which is the task of TkxBarItemLinks::Loaded.
bool TkxBarItemLink::LoadFromIni(TCustomIniFile* AIniFile, const String& ASection,
                                 TkxBarStoringKind AStoringKind) {
  TkxBarItemLinks* L = Links();
  TkxBarManager* M = L->BarManager();
  const String Name = AIniFile->ReadString(ASection, StoredKey(u"ItemName"), String());
  // A link section without an item name is dropped like one naming an unknown item, and so is one whose
  // item the list cannot hold (a menu that would come to contain itself).
  TkxBarItem* AItem = Name.empty() || !M ? nullptr : M->GetItemByName(Name);
  String Error;
  if (!AItem || !L->CanContainItem(AItem, Error)) return false;
  SetItem(AItem);
  FBeginGroup = AIniFile->ReadBool(ASection, StoredKey(u"BeginGroup"), false);
  Byte UD = 0;
  const String Text =
      AStoringKind == skIni ? AIniFile->ReadString(ASection, StoredKey(u"UserDefine"), String()) : String();
  // A single character is taken as a decimal digit: "5" gives 5, which sets bits 0 and 2. The
  // checker has already refused other single characters. Longer or missing text goes through
  // ReadByte, and UD stays 0 if that finds nothing.
  if (Length(Text) == 1)
    UD = static_cast<Byte>(Text[0] - u'0');
  else
    ReadByte(AIniFile, ASection, StoredKey(u"UserDefine"), UD);
  FUserDefine = kxBarByteToUserDefines(UD);
  if (FUserDefine.Contains(udCaption))
    FUserCaption = AIniFile->ReadString(ASection, StoredKey(u"UserCaption"), String());
  if (FUserDefine.Contains(udPaintStyle))
    FUserPaintStyle =
        static_cast<TkxBarPaintStyle>(AIniFile->ReadInteger(ASection, StoredKey(u"UserPaintStyle"), 0));
  if (FUserDefine.Contains(udWidth))
    FUserWidth = AIniFile->ReadInteger(ASection, StoredKey(u"UserWidth"), 100);
  if (AStoringKind == skReg && FUserDefine.Contains(udGlyph) && FUserGlyph) {
    auto S = MakeOwned<TMemoryStream>();
    if (AIniFile->ReadBinaryStream(ASection, StoredKey(u"UserGlyph"), S.get()) > 0) {
      S->SetPosition(0);
      FUserGlyph->LoadFromStream(S.get());
    }
  }
  if (L->IsBarLinks()) {
    FButtonGroup =
        static_cast<TkxBarButtonGroupPosition>(AIniFile->ReadInteger(ASection, StoredKey(u"ButtonGroup"), 0));
    FPosition = static_cast<TkxBarItemPosition>(AIniFile->ReadInteger(ASection, StoredKey(u"Position"), 0));
    Byte VL = 0;
    // Without a stored value the link keeps the view levels it has.
    if (ReadByte(AIniFile, ASection, StoredKey(u"ViewLevels"), VL)) FViewLevels = kxBarByteToViewLevels(VL);
    FLoadedVisible = AIniFile->ReadBool(ASection, u"Visible", true);
  }
  if (L->CanUseRecentItems()) {
    FLoadedUseCount = std::clamp(AIniFile->ReadInteger(ASection, StoredKey(u"UseCount"), 0), 0,
                                 TkxBarStoreLimits::MaxUseCount);
    FLoadedRecentIndex = std::max(AIniFile->ReadInteger(ASection, StoredKey(u"RecentIndex"), -1), -1);
  }
  return true;
}

void TkxBarItemLinks::SaveToIni(TCustomIniFile* AIniFile, const String& ASection,
                                TkxBarStoringKind AStoringKind) {
  // N counts the links written, not those looked at, so the sections are numbered without gaps. Of
  // four links whose second has no item, three are stored as ItemLink0 to ItemLink2 with a count
  // of 3. The checker refuses a count with a missing section.
  Integer N = 0;
  String Section;
  for (Integer I = 0; I < Count(); ++I) {
    TkxBarItemLink* L = Items(I);
    if (!L->Item() || L->Item()->Name().empty() || L->CreatedFromMergingWith()) continue;
    L->SaveToIni(AIniFile, LinkSection(Section, ASection, AStoringKind, N), AStoringKind);
    ++N;
  }
  AIniFile->WriteInteger(ASection, StoredKey(u"ItemLinkCount"), N);
}

// Replaces the list with the stored links, but keeps links to items the layout doesn't know and
// puts them back behind their former neighbours.
void TkxBarItemLinks::LoadFromIni(TCustomIniFile* AIniFile, const String& ASection,
                                  TkxBarStoringKind AStoringKind) {
  BeginUpdate();
  // Runs even if reading fails, so the update lock is released and the values parked in the links
  // read so far are applied.
  auto Loaded = Finally([this] {
    EndUpdate();
    this->Loaded(true);
  });
  std::vector<TkxBarItemLink*> Kept;
  const std::vector<TkxBarItem*>* NewItems = FBarManager ? &FBarManager->NewItems() : nullptr;
  if (NewItems && !NewItems->empty()) {
    // Going backwards lets links be freed without disturbing the indexes still to come. It also
    // means that the link before a kept one is still there when its name is noted.
    for (Integer I = Count() - 1; I >= 0; --I) {
      TkxBarItemLink* L = Items(I);
      if (std::find(NewItems->begin(), NewItems->end(), L->Item()) == NewItems->end()) {
        L->Free();
        continue;
      }
      L->FCreatedFromMergingWith = nullptr;
      L->FKept = true;
      L->FPrevItemName = I > 0 && Items(I - 1)->Item() ? Items(I - 1)->Item()->Name() : String();
      // Inserted at the front to undo the backward walk, so Kept is in the original order.
      Kept.insert(Kept.begin(), L);
    }
  } else {
    Clear();
  }
  const Integer Stored = AIniFile->ReadInteger(ASection, StoredKey(u"ItemLinkCount"), 0);
  String Section;
  // Reading from last to first and always inserting at 0 leaves the links in stored order, with
  // the kept ones behind them. A link that can't be loaded is freed at once.
  for (Integer I = Stored - 1; I >= 0; --I) {
    TkxBarItemLink* L = Insert(0);
    if (!L->LoadFromIni(AIniFile, LinkSection(Section, ASection, AStoringKind, I), AStoringKind)) L->Free();
  }
  // The original order matters here: when two new links stood side by side, the first is placed
  // before the second looks for it. A link whose neighbour is no longer in the list stays where it
  // is.
  for (TkxBarItemLink* L : Kept) {
    L->FKept = false;
    if (L->FPrevItemName.empty()) {
      L->SetIndex(0);
      continue;
    }
    for (Integer I = 0; I < Count(); ++I)
      if (Items(I) != L && Items(I)->Item() && SameText(Items(I)->Item()->Name(), L->FPrevItemName)) {
        // Moving a link takes it out first. With the neighbour at 1 and the link at 4, it goes to
        // 2. With the neighbour at 3 and the link at 0, taking the link out shifts the neighbour
        // to 2, so index 3 is the place right behind it.
        L->SetIndex(I < L->Index() ? I + 1 : I);
        break;
      }
  }
}

void TkxBarItemLinks::Loaded(bool AFromLayout) {
  for (Integer I = Count() - 1; I >= 0; --I)
    if (Items(I)->Item()) Items(I)->CheckMostRecentlyUsed();
  // LoadUsageData passes false, as it reads no visibility and must not bring back the one from an
  // earlier layout.
  if (AFromLayout)
    for (Integer I = 0; I < Count(); ++I) {
      TkxBarItemLink* L = Items(I);
      L->FVisible = L->FLoadedVisible;
    }
  // Loaded recent positions go in rising order; one beyond the links ends at the last position.
  std::vector<TkxBarItemLink*> Placed;
  for (Integer I = 0; I < Count(); ++I)
    if (Items(I)->FLoadedRecentIndex >= 0) Placed.push_back(Items(I));
  // The sort is stable, so links with the same stored position keep their order in the list.
  // Placing the lowest first means that later placements don't push earlier ones off their
  // positions.
  std::stable_sort(Placed.begin(), Placed.end(), [](TkxBarItemLink* A, TkxBarItemLink* B) {
    return A->FLoadedRecentIndex < B->FLoadedRecentIndex;
  });
  for (TkxBarItemLink* L : Placed) {
    L->FUseCount = L->FLoadedUseCount;
    const Integer R = L->FLoadedRecentIndex;
    // Cleared once used, so that a later call, such as the one from LoadUsageData, doesn't apply
    // the old position and use count again.
    L->FLoadedRecentIndex = -1;
    L->SetRecentIndex(R);
  }
  RefreshVisibilityLists();
  // The controls were made for the former links and visibility, so they are built anew, but only
  // if the list had any.
  if (FHasControls) {
    DestroyControls();
    CreateControls();
  }
}

void TkxBarItemLinks::LoadUsageData(TCustomIniFile* AIniFile, const String& ASection) {
  const Integer Stored = AIniFile->ReadInteger(ASection, StoredKey(u"ItemLinkCount"), 0);
  String Section;
  // Stops at the shorter of the two lists; links beyond the stored count keep their mark. The
  // section names use the ini form because SaveState always saves in it.
  for (Integer I = 0; I < Count() && I < Stored; ++I)
    Items(I)->FMostRecentlyUsed =
        AIniFile->ReadBool(LinkSection(Section, ASection, skIni, I), StoredKey(u"MostRecentlyUsed"), true);
  Loaded(false);
  CheckVisibleIntegrity();
}
