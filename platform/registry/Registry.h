// The runtime's registry class on the registry API (WinReg.h).
//
// TRegistry keeps a root key (HKEY_CURRENT_USER by default) and one open key. A key path beginning with
// '\' is taken from the root; any other is relative to the open key (or the root when none is open).
// The reading calls raise ERegistryException with "Failed to get data for '<name>'" when a value cannot
// be read and "Invalid data type for '<name>'" when it has another type; the writing calls raise it with
// "Failed to set data for '<name>'".
#pragma once

#include <functional>
#include <vector>

#include "platform/registry/WinReg.h"
#include "platform/runtime/IniFiles.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/SysUtils.h"

KX_EXCEPTION(ERegistryException, Exception)

enum TRegDataType { rdUnknown, rdString, rdExpandString, rdInteger, rdBinary };

struct TRegKeyInfo {
  Integer NumSubKeys = 0;
  Integer MaxSubKeyLen = 0;
  Integer NumValues = 0;
  Integer MaxValueLen = 0;
  Integer MaxDataLen = 0;
  FILETIME FileTime{};
};

struct TRegDataInfo {
  TRegDataType RegData = rdUnknown;
  Integer DataSize = 0;
};

class TRegistry : public TObject {
  KX_CLASS(TRegistry, TObject)
 public:
  // Access KEY_ALL_ACCESS, or the given one; root HKEY_CURRENT_USER; LazyWrite on.
  void Create();
  void Create(LongWord AAccess);
  void Destroy() override;

  void CloseKey();
  bool CreateKey(const String& Key);
  // Deletes the key with all its subkeys.
  bool DeleteKey(const String& Key);
  bool DeleteValue(const String& Name);
  bool GetDataInfo(const String& ValueName, TRegDataInfo& Value);
  Integer GetDataSize(const String& ValueName); // -1 when the value does not exist
  TRegDataType GetDataType(const String& ValueName);
  bool GetKeyInfo(TRegKeyInfo& Value);
  // The names of the open key's subkeys and values (Strings is cleared first).
  void GetKeyNames(TStrings* Strings);
  void GetValueNames(TStrings* Strings);
  void GetKeyNames(std::vector<String>& Strings);
  void GetValueNames(std::vector<String>& Strings);
  bool HasSubKeys();
  bool KeyExists(const String& Key);
  bool OpenKey(const String& Key, bool CanCreate);
  // Opens with KEY_READ (keeping the KEY_WOW64_* bits of Access), which becomes Access.
  bool OpenKeyReadOnly(const String& Key);
  // Reads a binary (or unknown-type) value of at most BufSize bytes; the size read, 0 when the value
  // does not exist.
  Integer ReadBinaryData(const String& Name, void* Buffer, Integer BufSize);
  bool ReadBool(const String& Name);
  Integer ReadInteger(const String& Name);
  // A string or expandable string; the empty string when the value does not exist or is empty.
  String ReadString(const String& Name);
  bool ValueExists(const String& Name);
  void WriteBinaryData(const String& Name, const void* Buffer, Integer BufSize);
  void WriteBool(const String& Name, bool Value); // as the integer 0 or 1
  void WriteExpandString(const String& Name, const String& Value);
  void WriteInteger(const String& Name, Integer Value);
  void WriteString(const String& Name, const String& Value);

  HKEY CurrentKey() const { return FCurrentKey; }
  const String& CurrentPath() const { return FCurrentPath; }
  // Every change is committed at once; LazyWrite only decides whether CloseKey flushes the store.
  bool LazyWrite() const { return FLazyWrite; }
  void SetLazyWrite(bool Value) { FLazyWrite = Value; }
  HKEY RootKey() const { return FRootKey; }
  // Closes the open key when the root changes.
  void SetRootKey(HKEY Value);
  LongWord Access() const { return FAccess; }
  void SetAccess(LongWord Value) { FAccess = Value; }

 protected:
  void ChangeKey(HKEY Value, const String& Path);
  HKEY GetBaseKey(bool Relative);
  Integer GetData(const String& Name, void* Buffer, Integer BufSize, TRegDataType& RegData);
  // Opens a key with Access; null when it cannot.
  HKEY GetKey(const String& Key);
  void PutData(const String& Name, const void* Buffer, Integer BufSize, TRegDataType RegData);
  void SetCurrentKey(HKEY Value) { FCurrentKey = Value; }

 private:
  friend class TRegistryIniFile;
  HKEY FCurrentKey = nullptr;
  HKEY FRootKey = nullptr;
  bool FLazyWrite = true;
  String FCurrentPath;
  LongWord FAccess = KEY_ALL_ACCESS;
};

// An ini file on the registry: the file name is a key (created when missing, under HKEY_CURRENT_USER),
// sections are its subkeys ("A\\B" nests, a leading '\\' starts from the root) and idents their values.
// Strings are REG_SZ values; ReadString also gives a REG_DWORD value as its decimal text, so integers
// stored either way read back through ReadInteger.
class TRegistryIniFile : public TCustomIniFile {
  KX_CLASS(TRegistryIniFile, TCustomIniFile)
 public:
  void Create(const String& AFileName) { Create(AFileName, KEY_ALL_ACCESS); }
  void Create(const String& AFileName, LongWord AAccess);
  void Destroy() override;

  String ReadString(const String& Section, const String& Ident, const String& Default) override;
  void WriteString(const String& Section, const String& Ident, const String& Value) override;
  // Integers and Booleans are REG_DWORD values, as the registry keeps them.
  Integer ReadInteger(const String& Section, const String& Ident, Integer Default) override;
  void WriteInteger(const String& Section, const String& Ident, Integer Value) override;
  bool ReadBool(const String& Section, const String& Ident, bool Default) override;
  void WriteBool(const String& Section, const String& Ident, bool Value) override;
  // Binary values are REG_BINARY values; a value of another type raises EConvertError.
  Integer ReadBinaryStream(const String& Section, const String& Ident, TStream* Value) override;
  void WriteBinaryStream(const String& Section, const String& Ident, TStream* Value) override;
  void ReadSection(const String& Section, TStrings* Strings) override;
  void ReadSections(TStrings* Strings) override;
  void ReadSectionValues(const String& Section, TStrings* Strings) override;
  // Each asks the section's key once, whatever the number of its values.
  bool SectionExists(const String& Section) override;
  bool ValueExists(const String& Section, const String& Ident) override;
  void EraseSection(const String& Section) override;
  void DeleteKey(const String& Section, const String& Ident) override;
  void UpdateFile() override {}

  TRegistry* RegIniFile() const { return FRegIniFile; }

 private:
  // Runs Fn with the section's key as the open key of FRegIniFile; false when the section cannot be opened.
  bool InSection(const String& Section, const std::function<void()>& Fn);
  TRegistry* FRegIniFile = nullptr;
};
