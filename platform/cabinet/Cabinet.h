// Cabinet (.CAB) files and LZ-compressed (SZDD) files: reading what they hold and extracting it. Paths
// map like every other path of the program.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Types.h"

// A file stored in a cabinet: its name as stored (UTF-8 when Utf8Name, else the ANSI code page) and its
// MS-DOS date and time (local).
struct TKxCabEntry {
  std::string Name;
  bool Utf8Name = false;
  Word Year = 1980, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0;
};

// An open cabinet. Open lists its files; Extract writes one of them.
class TKxCabinet {
 public:
  TKxCabinet();
  ~TKxCabinet();
  TKxCabinet(const TKxCabinet&) = delete;
  TKxCabinet& operator=(const TKxCabinet&) = delete;

  // False when the file cannot be read or holds no cabinet.
  bool Open(const String& FileName);
  const std::vector<TKxCabEntry>& Entries() const { return FEntries; }
  // Writes the entry's bytes to Target (its folder must exist); false on any failure.
  bool Extract(std::size_t Index, const String& Target);

 private:
  struct TState;
  std::unique_ptr<TState> F;
  std::vector<TKxCabEntry> FEntries;
};

// An LZ-compressed file's header: the last character of the original name that the compressed name
// replaced with "_" (0 when none was kept) and the expanded length.
struct TKxLzHeader {
  char MissingChar = 0;
  Int64 Length = 0;
};

// Reads the header of an LZ-compressed file; false when the file is not LZ-compressed (or unreadable).
bool KxLzReadHeader(const String& FileName, TKxLzHeader& Header);
// Expands an LZ-compressed file into Target; false on any failure.
bool KxLzExpand(const String& FileName, const String& Target);
