/*
 * Gives object-style access to registry keys and values, and on top of that an ini-file view of a
 * key. A TRegistry holds a root key, the access rights for opening and one current key with its
 * path; names starting with a backslash are resolved from the root, others from the current key,
 * or from the root while none is open. The value calls work on the current key, so a key has to be
 * opened first. Opening, testing and deleting report failure in their result, while reading data
 * of the wrong type and failed writes throw. TRegistryIniFile treats subkeys as sections and
 * values as entries, making a section's key current for the length of one operation.
 */
#include "platform/registry/Registry.h"
#include "platform/runtime/Finally.h"
#include "platform/runtime/Streams.h"

#include <cstring>

namespace {

// An empty name is relative too and so stands for the current key itself.
bool IsRelative(const String& Value) {
  return Value.empty() || Value[0] != u'\\';
}

// The path without its leading '\' (an absolute path), and whether it was relative.
String StripRoot(const String& Key, bool& Relative) {
  // Just one backslash is taken off: "\Software\App" becomes "Software\App", and "\" alone becomes
  // empty, the root key itself.
  Relative = IsRelative(Key);
  return Relative ? Key : Key.substr(1);
}

// Types without a counterpart, such as REG_MULTI_SZ, become rdUnknown. RegDataToDataType turns
// that into REG_NONE, so the original type does not survive a round trip.
TRegDataType DataTypeToRegData(DWORD Value) {
  switch (Value) {
  case REG_SZ:
    return rdString;
  case REG_EXPAND_SZ:
    return rdExpandString;
  case REG_DWORD:
    return rdInteger;
  case REG_BINARY:
    return rdBinary;
  default:
    return rdUnknown;
  }
}

DWORD RegDataToDataType(TRegDataType Value) {
  switch (Value) {
  case rdString:
    return REG_SZ;
  case rdExpandString:
    return REG_EXPAND_SZ;
  case rdInteger:
    return REG_DWORD;
  case rdBinary:
    return REG_BINARY;
  default:
    return REG_NONE;
  }
}

// Declared as not returning, so callers need no code for the path after it.
[[noreturn]] void ReadError(const String& Name) {
  throw ERegistryException(u"Invalid data type for '" + Name + u"'");
}

} // namespace

void TRegistry::Create() {
  Create(KEY_ALL_ACCESS);
}

// Starts on HKEY_CURRENT_USER with no key opened. With FLazyWrite on, closing a key leaves out the
// explicit flush.
void TRegistry::Create(LongWord AAccess) {
  Inherited::Create();
  FRootKey = HKEY_CURRENT_USER;
  FAccess = AAccess;
  FLazyWrite = true;
}

void TRegistry::Destroy() {
  CloseKey();
  Inherited::Destroy();
}

// Does nothing when no key is open. The flush has to come before the close, while the handle is
// still valid.
void TRegistry::CloseKey() {
  if (!FCurrentKey) return;
  if (!FLazyWrite) RegFlushKey(FCurrentKey);
  RegCloseKey(FCurrentKey);
  FCurrentKey = nullptr;
  FCurrentPath.clear();
}

void TRegistry::SetRootKey(HKEY Value) {
  // Setting the same root again keeps the current key open. A different root closes it, as its
  // path belonged to the old root.
  if (FRootKey == Value) return;
  FRootKey = Value;
  CloseKey();
}

// Takes over the handle: a later CloseKey closes it. The path is set after CloseKey, which clears
// it, so a caller that builds on the old path must do so before calling.
void TRegistry::ChangeKey(HKEY Value, const String& Path) {
  CloseKey();
  FCurrentKey = Value;
  FCurrentPath = Path;
}

HKEY TRegistry::GetBaseKey(bool Relative) {
  return (!FCurrentKey || !Relative) ? FRootKey : FCurrentKey;
}

// Returns null when the key cannot be opened. The handle does not become the current key, so the
// caller has to close it. The rights come from FAccess, which KeyExists swaps for the length of
// its call.
HKEY TRegistry::GetKey(const String& Key) {
  bool relative;
  String s = StripRoot(Key, relative);
  HKEY result = nullptr;
  RegOpenKeyEx(GetBaseKey(relative), s.c_str(), 0, FAccess, &result);
  return result;
}

bool TRegistry::OpenKey(const String& Key, bool CanCreate) {
  bool relative;
  String s = StripRoot(Key, relative);
  HKEY tempKey = nullptr;
  bool result;
  // An empty name means the base key, which is there already, so it is opened even when creating
  // is allowed.
  if (!CanCreate || s.empty())
    result = RegOpenKeyEx(GetBaseKey(relative), s.c_str(), 0, FAccess, &tempKey) == ERROR_SUCCESS;
  else
    result = RegCreateKeyEx(GetBaseKey(relative), s.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, FAccess,
                            nullptr, &tempKey, nullptr) == ERROR_SUCCESS;
  if (result) {
    // A relative name extends the path: with "Software\App" open, "Fonts" gives
    // "Software\App\Fonts". This has to happen before ChangeKey clears FCurrentPath. When opening
    // failed, the key and path held so far stay as they are.
    if (FCurrentKey && relative) s = FCurrentPath + u"\\" + s;
    ChangeKey(tempKey, s);
  }
  return result;
}

bool TRegistry::OpenKeyReadOnly(const String& Key) {
  bool relative;
  String s = StripRoot(Key, relative);
  // The registry view bits (KEY_WOW64_RES) are kept, so the key is looked up in the same 32-bit or
  // 64-bit view as before.
  const LongWord access = KEY_READ | (FAccess & KEY_WOW64_RES);
  HKEY tempKey = nullptr;
  if (RegOpenKeyEx(GetBaseKey(relative), s.c_str(), 0, access, &tempKey) != ERROR_SUCCESS) return false;
  // The narrowed rights stay in force after success: later opens through OpenKey or GetKey are
  // read-only as well. A failed open leaves FAccess alone.
  FAccess = access;
  if (FCurrentKey && relative) s = FCurrentPath + u"\\" + s;
  ChangeKey(tempKey, s);
  return true;
}

// Creates a key without making it current. A key that exists already counts as success. Failure
// throws, so a caller that gets an answer gets true.
bool TRegistry::CreateKey(const String& Key) {
  bool relative;
  String s = StripRoot(Key, relative);
  HKEY tempKey = nullptr;
  const bool result = RegCreateKeyEx(GetBaseKey(relative), s.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                     KEY_ALL_ACCESS, nullptr, &tempKey, nullptr) == ERROR_SUCCESS;
  // Only the key's existence is wanted, so the handle is closed at once.
  if (tempKey) RegCloseKey(tempKey);
  if (!result) throw ERegistryException(u"Failed to create key " + Key);
  return result;
}

bool TRegistry::KeyExists(const String& Key) {
  const LongWord oldAccess = FAccess;
  // Asks for reading rights only, so that a key the caller may read but not write is still found.
  // GetKey takes its rights from FAccess, hence the swap and the restore. A key that cannot be
  // opened even for this counts as missing.
  FAccess = STANDARD_RIGHTS_READ | KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS | (oldAccess & KEY_WOW64_RES);
  HKEY tempKey = GetKey(Key);
  FAccess = oldAccess;
  if (tempKey) RegCloseKey(tempKey);
  return tempKey != nullptr;
}

// Deletes a key with everything below it. Each level makes its key the current one, so that the
// subkey names passed to the nested calls, being relative, are resolved below it.
bool TRegistry::DeleteKey(const String& Key) {
  bool relative;
  String s = StripRoot(Key, relative);
  HKEY oldKey = FCurrentKey;
  HKEY deleteKey = GetKey(Key);
  if (deleteKey) {
    // Subkeys first, from the last, through the key being deleted as the open key.
    SetCurrentKey(deleteKey);
    // Runs on an exception too. The old key has to be back before the final RegDeleteKey, because
    // GetBaseKey resolves a relative name against the current key.
    auto Cleanup = Finally([&] {
      SetCurrentKey(oldKey);
      RegCloseKey(deleteKey);
    });
    TRegKeyInfo info;
    if (GetKeyInfo(info)) {
      // The reported length leaves out the closing zero, hence one character more.
      String keyName(static_cast<std::size_t>(info.MaxSubKeyLen) + 1, u'\0');
      // Counting down keeps the remaining indexes valid, since deleting subkey 2 of 3 does not
      // move 0 and 1. Without subkeys the loop starts at -1 and does not run.
      for (Integer i = info.NumSubKeys - 1; i >= 0; --i) {
        // Set anew for each name, because the call replaces the buffer's size with the length of
        // the name.
        DWORD len = static_cast<DWORD>(info.MaxSubKeyLen) + 1;
        if (RegEnumKeyEx(deleteKey, static_cast<DWORD>(i), keyName.data(), &len, nullptr, nullptr, nullptr,
                         nullptr) == ERROR_SUCCESS)
          DeleteKey(keyName.substr(0, len));
      }
    }
  }
  // The result is that of this call alone; the results of the nested deletions are not looked at.
  return RegDeleteKey(GetBaseKey(relative), s.c_str()) == ERROR_SUCCESS;
}

bool TRegistry::DeleteValue(const String& Name) {
  return RegDeleteValue(FCurrentKey, Name.c_str()) == ERROR_SUCCESS;
}

bool TRegistry::GetDataInfo(const String& ValueName, TRegDataInfo& Value) {
  DWORD dataType = REG_NONE, dataSize = 0;
  Value = TRegDataInfo();
  // A null buffer asks for the type and the size in bytes without reading the data.
  const bool result = RegQueryValueEx(FCurrentKey, ValueName.c_str(), nullptr, &dataType, nullptr,
                                      &dataSize) == ERROR_SUCCESS;
  Value.RegData = DataTypeToRegData(dataType);
  Value.DataSize = static_cast<Integer>(dataSize);
  return result;
}

// -1 means that the value cannot be queried, while 0 is an existing value without data.
Integer TRegistry::GetDataSize(const String& ValueName) {
  TRegDataInfo info;
  return GetDataInfo(ValueName, info) ? info.DataSize : -1;
}

// rdUnknown covers both a value that cannot be queried and one of a type that DataTypeToRegData
// does not map.
TRegDataType TRegistry::GetDataType(const String& ValueName) {
  TRegDataInfo info;
  return GetDataInfo(ValueName, info) ? info.RegData : rdUnknown;
}

bool TRegistry::ValueExists(const String& Name) {
  TRegDataInfo info;
  return GetDataInfo(Name, info);
}

// The name lengths are in characters without the closing zero, MaxDataLen is in bytes. Callers
// that size a buffer for names add one.
bool TRegistry::GetKeyInfo(TRegKeyInfo& Value) {
  Value = TRegKeyInfo();
  DWORD subKeys = 0, maxSubKeyLen = 0, values = 0, maxValueLen = 0, maxDataLen = 0;
  const bool result =
      RegQueryInfoKey(FCurrentKey, nullptr, nullptr, nullptr, &subKeys, &maxSubKeyLen, nullptr, &values,
                      &maxValueLen, &maxDataLen, nullptr, &Value.FileTime) == ERROR_SUCCESS;
  Value.NumSubKeys = static_cast<Integer>(subKeys);
  Value.MaxSubKeyLen = static_cast<Integer>(maxSubKeyLen);
  Value.NumValues = static_cast<Integer>(values);
  Value.MaxValueLen = static_cast<Integer>(maxValueLen);
  Value.MaxDataLen = static_cast<Integer>(maxDataLen);
  return result;
}

// A key that cannot be queried counts as having no subkeys.
bool TRegistry::HasSubKeys() {
  TRegKeyInfo info;
  return GetKeyInfo(info) && info.NumSubKeys > 0;
}

namespace {

// Enumerates names with the platform's call for subkeys or values, Count names of at most MaxLen.
template <class EnumFn> void EnumNames(Integer Count, Integer MaxLen, EnumFn Fn, std::vector<String>& Out) {
  Out.clear();
  String s(static_cast<std::size_t>(MaxLen) + 1, u'\0');
  for (Integer i = 0; i < Count; ++i) {
    // Holds the buffer's capacity going in and the name's length coming out, so it is reset on
    // each round.
    DWORD len = static_cast<DWORD>(MaxLen) + 1;
    // The first failure ends the listing and keeps the names found so far, for instance when
    // entries have disappeared since they were counted.
    if (Fn(static_cast<DWORD>(i), s.data(), &len) != ERROR_SUCCESS) break;
    Out.push_back(s.substr(0, len));
  }
}

} // namespace

void TRegistry::GetKeyNames(std::vector<String>& Strings) {
  TRegKeyInfo info;
  Strings.clear();
  // When the key cannot be queried, the caller gets an empty list and no exception.
  if (!GetKeyInfo(info)) return;
  EnumNames(
      info.NumSubKeys, info.MaxSubKeyLen,
      [&](DWORD I, LPWSTR Name, LPDWORD Len) {
        return RegEnumKeyEx(FCurrentKey, I, Name, Len, nullptr, nullptr, nullptr, nullptr);
      },
      Strings);
}

void TRegistry::GetValueNames(std::vector<String>& Strings) {
  TRegKeyInfo info;
  Strings.clear();
  if (!GetKeyInfo(info)) return;
  EnumNames(
      info.NumValues, info.MaxValueLen,
      [&](DWORD I, LPWSTR Name, LPDWORD Len) {
        return RegEnumValue(FCurrentKey, I, Name, Len, nullptr, nullptr, nullptr, nullptr);
      },
      Strings);
}

namespace {

void FillStrings(const std::vector<String>& Names, TStrings* Strings) {
  Strings->BeginUpdate();
  // Ends the update even when Add throws, so that the list is not left in its updating state.
  auto Cleanup = Finally([&] { Strings->EndUpdate(); });
  Strings->Clear();
  for (const String& n : Names)
    Strings->Add(n);
}

} // namespace

void TRegistry::GetKeyNames(TStrings* Strings) {
  // The names are collected before the caller's list is touched.
  std::vector<String> names;
  GetKeyNames(names);
  FillStrings(names, Strings);
}

void TRegistry::GetValueNames(TStrings* Strings) {
  std::vector<String> names;
  GetValueNames(names);
  FillStrings(names, Strings);
}

// BufSize and the result are in bytes. A missing value and a buffer that is too small both throw.
Integer TRegistry::GetData(const String& Name, void* Buffer, Integer BufSize, TRegDataType& RegData) {
  DWORD dataType = REG_NONE;
  DWORD size = static_cast<DWORD>(BufSize);
  if (RegQueryValueEx(FCurrentKey, Name.c_str(), nullptr, &dataType, static_cast<LPBYTE>(Buffer), &size) !=
      ERROR_SUCCESS)
    throw ERegistryException(u"Failed to get data for '" + Name + u"'");
  RegData = DataTypeToRegData(dataType);
  return static_cast<Integer>(size);
}

void TRegistry::PutData(const String& Name, const void* Buffer, Integer BufSize, TRegDataType RegData) {
  if (RegSetValueEx(FCurrentKey, Name.c_str(), 0, RegDataToDataType(RegData),
                    static_cast<const BYTE*>(Buffer), static_cast<DWORD>(BufSize)) != ERROR_SUCCESS)
    throw ERegistryException(u"Failed to set data for '" + Name + u"'");
}

String TRegistry::ReadString(const String& Name) {
  const Integer len = GetDataSize(Name);
  // A missing or empty value gives an empty string without a check of its type.
  if (len <= 0) return String();
  // Rounds an odd byte count up so that the buffer holds all len bytes: 8 bytes give 4 characters,
  // and 7 bytes give 4 as well.
  String result((static_cast<std::size_t>(len) + 1) / sizeof(Char), u'\0');
  TRegDataType regData;
  GetData(Name, result.data(), len, regData);
  if (regData != rdString && regData != rdExpandString) ReadError(Name);
  // Stored text normally includes its closing zero, which is cut here: "abc" takes 8 bytes, is
  // read as 4 characters and ends up with 3. Text after an earlier zero is dropped too.
  const std::size_t end = result.find(u'\0');
  if (end != String::npos) result.resize(end);
  return result;
}

Integer TRegistry::ReadInteger(const String& Name) {
  Integer result = 0;
  TRegDataType regData;
  // Unlike ReadString, this throws when the value is missing. Data longer than an Integer fails
  // here as well, before the type is checked.
  GetData(Name, &result, sizeof result, regData);
  if (regData != rdInteger) ReadError(Name);
  return result;
}

bool TRegistry::ReadBool(const String& Name) {
  return ReadInteger(Name) != 0;
}

Integer TRegistry::ReadBinaryData(const String& Name, void* Buffer, Integer BufSize) {
  TRegDataInfo info;
  // A missing value is no error and leaves the buffer untouched.
  if (!GetDataInfo(Name, info)) return 0;
  Integer result = info.DataSize;
  TRegDataType regData = info.RegData;
  // Types without a mapping may be read as raw bytes, but text and integers may not. Data larger
  // than BufSize raises the same error as a wrong type, before anything is copied.
  if ((regData == rdBinary || regData == rdUnknown) && result <= BufSize)
    GetData(Name, Buffer, result, regData);
  else
    ReadError(Name);
  return result;
}

void TRegistry::WriteString(const String& Name, const String& Value) {
  // The size is in bytes and includes the closing zero: "abc" is stored as 8 bytes and an empty
  // string as 2.
  PutData(Name, Value.c_str(), static_cast<Integer>((Value.size() + 1) * sizeof(Char)), rdString);
}

void TRegistry::WriteExpandString(const String& Name, const String& Value) {
  PutData(Name, Value.c_str(), static_cast<Integer>((Value.size() + 1) * sizeof(Char)), rdExpandString);
}

void TRegistry::WriteInteger(const String& Name, Integer Value) {
  PutData(Name, &Value, sizeof Value, rdInteger);
}

void TRegistry::WriteBool(const String& Name, bool Value) {
  // Stored as an integer, so ReadInteger can read it too, and ReadBool takes every value but 0 as
  // true.
  WriteInteger(Name, Value ? 1 : 0);
}

void TRegistry::WriteBinaryData(const String& Name, const void* Buffer, Integer BufSize) {
  PutData(Name, Buffer, BufSize, rdBinary);
}

// ---------------------------------------------------------------------------------------------------
// TRegistryIniFile

void TRegistryIniFile::Create(const String& AFileName, LongWord AAccess) {
  Inherited::Create(AFileName);
  FRegIniFile = New<TRegistry>(AAccess);
  // The file name serves as a key path, created when missing. This key stays current between
  // operations, which is why section names can be passed as relative keys.
  FRegIniFile->OpenKey(AFileName, true);
}

void TRegistryIniFile::Destroy() {
  FreeAndNil(FRegIniFile);
  Inherited::Destroy();
}

// Runs Fn with the section's key as the current key, so that the plain value calls of TRegistry
// act on that section. Returns false without running Fn when the key cannot be opened; the callers
// then keep the default they have set beforehand. It does not create a section.
bool TRegistryIniFile::InSection(const String& Section, const std::function<void()>& Fn) {
  HKEY key = FRegIniFile->GetKey(Section);
  if (!key) return false;
  HKEY oldKey = FRegIniFile->CurrentKey();
  FRegIniFile->SetCurrentKey(key);
  {
    // The old key is put back before the section's handle is closed, also when Fn throws, so the
    // object does not go on using a closed handle.
    auto Cleanup = Finally([&] {
      FRegIniFile->SetCurrentKey(oldKey);
      RegCloseKey(key);
    });
    Fn();
  }
  return true;
}

String TRegistryIniFile::ReadString(const String& Section, const String& Ident, const String& Default) {
  String result = Default;
  InSection(Section, [&] {
    TRegDataInfo info;
    if (!FRegIniFile->GetDataInfo(Ident, info)) return;
    // Integers are returned as decimal text. A value that exists but is empty gives an empty
    // string, not Default.
    result = info.RegData == rdInteger ? IntToStr(FRegIniFile->ReadInteger(Ident))
                                       : FRegIniFile->ReadString(Ident);
  });
  return result;
}

void TRegistryIniFile::WriteString(const String& Section, const String& Ident, const String& Value) {
  // InSection would skip a missing section silently, so it is created first; failing to create it
  // throws.
  FRegIniFile->CreateKey(Section);
  InSection(Section, [&] { FRegIniFile->WriteString(Ident, Value); });
}

Integer TRegistryIniFile::ReadInteger(const String& Section, const String& Ident, Integer Default) {
  Integer result = Default;
  InSection(Section, [&] {
    TRegDataInfo info;
    if (!FRegIniFile->GetDataInfo(Ident, info)) return;
    // Text is converted when it is a number: "12" gives 12, while "abc" gives Default.
    result = info.RegData == rdInteger ? FRegIniFile->ReadInteger(Ident)
                                       : StrToIntDef(FRegIniFile->ReadString(Ident), Default);
  });
  return result;
}

void TRegistryIniFile::WriteInteger(const String& Section, const String& Ident, Integer Value) {
  FRegIniFile->CreateKey(Section);
  InSection(Section, [&] { FRegIniFile->WriteInteger(Ident, Value); });
}

bool TRegistryIniFile::ReadBool(const String& Section, const String& Ident, bool Default) {
  // Goes through ReadInteger, so the text "1" is true, but a word such as "yes" gives Default.
  return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

void TRegistryIniFile::WriteBool(const String& Section, const String& Ident, bool Value) {
  WriteInteger(Section, Ident, Value ? 1 : 0);
}

void TRegistryIniFile::ReadSection(const String& Section, TStrings* Strings) {
  // Cleared first, so that a missing section leaves an empty list.
  Strings->Clear();
  InSection(Section, [&] { FRegIniFile->GetValueNames(Strings); });
}

Integer TRegistryIniFile::ReadBinaryStream(const String& Section, const String& Ident, TStream* Value) {
  std::vector<Byte> Bytes;
  bool Wrong = false;
  InSection(Section, [&] {
    TRegDataInfo info;
    if (!FRegIniFile->GetDataInfo(Ident, info)) return;
    if (info.RegData != rdBinary) {
      // Only noted here and thrown after InSection has returned. A missing entry is not an error:
      // it gives 0 and writes nothing to the stream.
      Wrong = true;
      return;
    }
    Bytes.resize(static_cast<std::size_t>(info.DataSize));
    if (!Bytes.empty()) FRegIniFile->ReadBinaryData(Ident, Bytes.data(), info.DataSize);
  });
  if (Wrong) throw EConvertError(u"Invalid binary value in [" + Section + u"] " + Ident);
  if (!Bytes.empty()) Value->WriteBuffer(Bytes.data(), static_cast<Integer>(Bytes.size()));
  return static_cast<Integer>(Bytes.size());
}

void TRegistryIniFile::WriteBinaryStream(const String& Section, const String& Ident, TStream* Value) {
  std::vector<Byte> Bytes;
  Byte B = 0;
  // Reads from the stream's current position until no byte comes, so the stream's size is not
  // needed.
  while (Value->Read(&B, 1) == 1)
    Bytes.push_back(B);
  FRegIniFile->CreateKey(Section);
  InSection(Section,
            [&] { FRegIniFile->WriteBinaryData(Ident, Bytes.data(), static_cast<Integer>(Bytes.size())); });
}

void TRegistryIniFile::ReadSections(TStrings* Strings) {
  // Outside InSection the current key is the one opened in Create, so its direct subkeys are the
  // sections.
  FRegIniFile->GetKeyNames(Strings);
}

void TRegistryIniFile::ReadSectionValues(const String& Section, TStrings* Strings) {
  std::vector<String> names;
  InSection(Section, [&] { FRegIniFile->GetValueNames(names); });
  for (String& n : names) {
    // The value has to be read before n is extended, because n is still the name to look up.
    // ReadString opens the section again for each name and turns integers into text, giving lines
    // such as "Width=640".
    const String value = ReadString(Section, n, String());
    n += u'=';
    n += value;
  }
  // The caller's list is replaced only once all values are read; an exception on the way, as for
  // non-empty binary data, leaves it unchanged.
  FillStrings(names, Strings);
}

bool TRegistryIniFile::SectionExists(const String& Section) {
  bool result = false;
  // The first value, if any (its name need not fit: a value too long to take still exists).
  InSection(Section, [&] {
    // One character is enough, as only the result code matters. A section counts as existing only
    // when it holds a value: a key that is empty or has nothing but subkeys gives false.
    Char name[1];
    DWORD len = 1;
    const LONG r = RegEnumValue(FRegIniFile->CurrentKey(), 0, name, &len, nullptr, nullptr, nullptr, nullptr);
    result = r == ERROR_SUCCESS || r == ERROR_MORE_DATA;
  });
  return result;
}

bool TRegistryIniFile::ValueExists(const String& Section, const String& Ident) {
  bool result = false;
  InSection(Section, [&] { result = FRegIniFile->ValueExists(Ident); });
  return result;
}

void TRegistryIniFile::EraseSection(const String& Section) {
  // Takes the section's subkeys with it. The result is dropped, so a missing section passes
  // without an error.
  FRegIniFile->DeleteKey(Section);
}

void TRegistryIniFile::DeleteKey(const String& Section, const String& Ident) {
  // Removes a single entry, unlike the method of the same name in TRegistry. The section's key
  // stays even when this was its last value, though SectionExists then answers false.
  InSection(Section, [&] { FRegIniFile->DeleteValue(Ident); });
}
