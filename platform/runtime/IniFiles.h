// Ini files: sections of name=value lines.
//
// Section and key names are compared without regard to case and trimmed, as are values. The first of two
// equal keys in a section is the one read (and written); a section that occurs twice is read as one
// section. Lines starting with ';' are comments, and lines without '=' are ignored by every read; both are
// kept when the file is written again, as are lines above the first section. A missing file reads as
// empty and is created by the first write. Files are read as UTF-8 or UTF-16 with a byte-order mark,
// else UTF-8 when valid, else code page 1252, and written back in the encoding they were read in
// (UTF-8 without a byte-order mark for a new file).
#pragma once

#include <memory>

#include "platform/runtime/Encoding.h"
#include "platform/runtime/Object.h"

class TStream;
class TStrings;
class TIniContent;

class TCustomIniFile : public TObject {
  KX_ABSTRACT_CLASS(TCustomIniFile, TObject)
 public:
  void Create(const String& AFileName);
  const String& FileName() const { return FFileName; }

  virtual String ReadString(const String& Section, const String& Ident, const String& Default) = 0;
  virtual void WriteString(const String& Section, const String& Ident, const String& Value) = 0;
  // The value as a decimal or hexadecimal ("$", "0x") integer; Default when absent or not a number.
  virtual Integer ReadInteger(const String& Section, const String& Ident, Integer Default);
  virtual void WriteInteger(const String& Section, const String& Ident, Integer Value);
  // Any integer other than 0 is true; written as 1 and 0.
  virtual bool ReadBool(const String& Section, const String& Ident, bool Default);
  virtual void WriteBool(const String& Section, const String& Ident, bool Value);
  // Binary values, as two hexadecimal digits a byte in a file. Reading writes the bytes into Value at its
  // position and gives their count (0 for a missing value); a value that is no whole run of hexadecimal
  // pairs raises EConvertError "Invalid binary value in [Section] Ident". Writing stores the bytes from
  // Value's position to its end.
  virtual Integer ReadBinaryStream(const String& Section, const String& Ident, TStream* Value);
  virtual void WriteBinaryStream(const String& Section, const String& Ident, TStream* Value);

  // Fill Strings (cleared first): the key names of a section, the section names, the name=value lines.
  virtual void ReadSection(const String& Section, TStrings* Strings) = 0;
  virtual void ReadSections(TStrings* Strings) = 0;
  virtual void ReadSectionValues(const String& Section, TStrings* Strings) = 0;
  // True when the section holds at least one key.
  virtual bool SectionExists(const String& Section);
  virtual bool ValueExists(const String& Section, const String& Ident);
  virtual void EraseSection(const String& Section) = 0;
  // Removes every line of the key in the section.
  virtual void DeleteKey(const String& Section, const String& Ident) = 0;
  virtual void UpdateFile() = 0;

 private:
  String FFileName;
};

// The ini file over the content of a file; TMemIniFile and TIniFile differ in when they read and write it.
class TContentIniFile : public TCustomIniFile {
  KX_ABSTRACT_CLASS(TContentIniFile, TCustomIniFile)
 public:
  // A null encoding finds the encoding from the file.
  void Create(const String& AFileName, TEncoding* AEncoding = nullptr);
  void Destroy() override;
  TContentIniFile();
  ~TContentIniFile() override;

  String ReadString(const String& Section, const String& Ident, const String& Default) override;
  // The value of the key into Value, or false (Value untouched) when the section holds no such key.
  bool TryReadString(const String& Section, const String& Ident, String& Value);
  void WriteString(const String& Section, const String& Ident, const String& Value) override;
  void ReadSection(const String& Section, TStrings* Strings) override;
  void ReadSections(TStrings* Strings) override;
  void ReadSectionValues(const String& Section, TStrings* Strings) override;
  // Looked up, without listing the section's keys.
  bool SectionExists(const String& Section) override;
  bool ValueExists(const String& Section, const String& Ident) override;
  void EraseSection(const String& Section) override;
  void DeleteKey(const String& Section, const String& Ident) override;

 protected:
  virtual void BeforeRead() {}
  virtual void AfterWrite() {}
  std::unique_ptr<TIniContent> FContent;
};

// An ini file held in memory: read when created, written by UpdateFile only.
class TMemIniFile : public TContentIniFile {
  KX_CLASS(TMemIniFile, TContentIniFile)
 public:
  // Writes the content beside FileName and renames it over FileName, so that the file is never left half
  // written (EFCreateError when that fails).
  void UpdateFile() override;
  void Clear();
  // The content as the lines of a file, and back.
  void GetStrings(TStrings* List);
  void SetStrings(TStrings* List);
  // The content from the text of a file, as SetStrings reads the lines TStrings::SetText makes of it.
  void SetText(const String& Text);
  TEncoding* Encoding() const;
};

// An ini file that reads the file again when it has changed on disk and writes it through on every change;
// UpdateFile has nothing left to do. A write that fails raises EIniFileException "Unable to write to <file>".
class TIniFile : public TContentIniFile {
  KX_CLASS(TIniFile, TContentIniFile)
 public:
  void UpdateFile() override {}

 protected:
  void BeforeRead() override;
  void AfterWrite() override;
};
