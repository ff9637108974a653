#include "platform/runtime/IniFiles.h"

#include <sys/stat.h>
#include <vector>

#include "platform/runtime/Owned.h"
#include "platform/runtime/PathRoot.h"
#include "platform/runtime/Streams.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/SysUtils.h"

namespace {

// Splits a key line into its trimmed name and value; false for comments and lines without '='.
bool SplitKeyLine(const String& Line, String& Name, String& Value) {
  if (Line.empty() || Line[0] == u';') return false;
  std::size_t P = Line.find(u'=');
  if (P == String::npos) return false;
  Name = Trim(Line.substr(0, P));
  Value = Trim(Line.substr(P + 1));
  return true;
}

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
  struct TSection {
    String Name;
    std::vector<String> Lines;
  };

  TEncoding* Encoding = nullptr; // fixed by the creator, else found when reading
  bool FixedEncoding = false;
  bool HasBOM = false;

  TSection* FindSection(const String& Name) {
    for (TSection& S : FSections)
      if (AnsiSameText(S.Name, Name)) return &S;
    return nullptr;
  }

  TSection& AddSection(const String& Name) {
    if (TSection* S = FindSection(Name)) return *S;
    FSections.push_back({Name, {}});
    return FSections.back();
  }

  // Index of the first line of the key, or -1.
  static Integer FindKey(const TSection& Section, const String& Ident, Integer From = 0) {
    String Name, Value;
    for (Integer I = From; I < static_cast<Integer>(Section.Lines.size()); ++I)
      if (SplitKeyLine(Section.Lines[I], Name, Value) && AnsiSameText(Name, Ident)) return I;
    return -1;
  }

  // Calls Visit(name, value) for the first line of every key of the section.
  template <class F> void ForEachKey(const String& SectionName, F Visit) {
    TSection* Section = FindSection(SectionName);
    if (!Section) return;
    String Name, Value;
    for (Integer I = 0; I < static_cast<Integer>(Section->Lines.size()); ++I)
      if (SplitKeyLine(Section->Lines[I], Name, Value) && FindKey(*Section, Name) == I) Visit(Name, Value);
  }

  void EraseSection(const String& Name) {
    for (auto It = FSections.begin(); It != FSections.end(); ++It)
      if (AnsiSameText(It->Name, Name)) {
        FSections.erase(It);
        return;
      }
  }

  const std::vector<TSection>& Sections() const { return FSections; }

  void Clear() {
    FPreamble.clear();
    FSections.clear();
  }

  // Blank lines are dropped; key lines are stored as trimmed name=value.
  void SetLines(TStrings* List) {
    Clear();
    TSection* Current = nullptr;
    for (Integer I = 0; I < List->Count(); ++I) {
      String S = Trim(List->Strings(I));
      if (S.empty()) continue;
      if (S[0] == u'[' && S.back() == u']' && S.size() >= 2) {
        Current = &AddSection(Trim(S.substr(1, S.size() - 2)));
        continue;
      }
      String Name, Value;
      if (SplitKeyLine(S, Name, Value)) S = Name + u'=' + Value;
      (Current ? Current->Lines : FPreamble).push_back(S);
    }
  }

  // A blank line follows every section.
  void GetLines(TStrings* List) const {
    List->BeginUpdate();
    List->Clear();
    for (const String& Line : FPreamble)
      List->Add(Line);
    for (const TSection& S : FSections) {
      List->Add(u"[" + S.Name + u"]");
      for (const String& Line : S.Lines)
        List->Add(Line);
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
    TOwned<TStringList> Lines = MakeOwned<TStringList>();
    Lines->SetText(Encoding->Decode(Bytes.data() + Preamble, Bytes.size() - Preamble));
    SetLines(Lines.get());
  }

  void Save(const String& FileName) {
    TOwned<TStringList> Lines = MakeOwned<TStringList>();
    GetLines(Lines.get());
    TEncoding* Enc = Encoding ? Encoding : TEncoding::UTF8();
    TBytes Bytes = HasBOM ? Enc->GetPreamble() : TBytes();
    TBytes Text = Enc->GetBytes(Lines->Text());
    Bytes.insert(Bytes.end(), Text.begin(), Text.end());
    TOwned<TFileStream> Stream = MakeOwned<TFileStream>(FileName, fmCreate);
    Stream->WriteBuffer(Bytes.data(), static_cast<Integer>(Bytes.size()));
    FExists = true;
    FRaw = std::move(Bytes);
  }

 private:
  bool FExists = false;
  TBytes FRaw;                   // the file as last read or written
  std::vector<String> FPreamble; // lines above the first section
  std::vector<TSection> FSections;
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
  BeforeRead();
  String Result = Default;
  bool Found = false;
  FContent->ForEachKey(Section, [&](const String& Name, const String& Value) {
    if (!Found && AnsiSameText(Name, Ident)) Result = Value, Found = true;
  });
  return Result;
}

void TContentIniFile::WriteString(const String& Section, const String& Ident, const String& Value) {
  BeforeRead();
  TIniContent::TSection& S = FContent->AddSection(Section);
  String Line = Ident + u'=' + Value;
  Integer I = TIniContent::FindKey(S, Ident);
  if (I >= 0)
    S.Lines[I] = Line;
  else
    S.Lines.push_back(Line);
  AfterWrite();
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
  if (TIniContent::TSection* S = FContent->FindSection(Section))
    for (Integer I; (I = TIniContent::FindKey(*S, Ident)) >= 0;)
      S->Lines.erase(S->Lines.begin() + I);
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
  std::vector<Byte> Bytes;
  for (std::size_t I = 0; I < Text.size(); I += 2) {
    const int Hi = Digit(Text[I]), Lo = Digit(Text[I + 1]);
    if (Hi < 0 || Lo < 0) throw EConvertError(u"Invalid binary value in [" + Section + u"] " + Ident);
    Bytes.push_back(static_cast<Byte>(Hi * 16 + Lo));
  }
  if (!Bytes.empty()) Value->WriteBuffer(Bytes.data(), static_cast<Integer>(Bytes.size()));
  return static_cast<Integer>(Bytes.size());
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
