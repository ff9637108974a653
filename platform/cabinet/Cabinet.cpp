/*
 * Reads cabinets and SZDD files through libmspack, which does its file access through the table
 * that MsPackSystem returns. TKxCabinet::Open starts a new state, copies names and dates out of
 * the library's file list and keeps the library's own pointers beside them, so Extract can find a
 * file by its index in Entries. The SZDD functions need no such state: each opens a decompressor
 * that lives for one call.
 */
#include "platform/cabinet/Cabinet.h"

#include <mspack.h>

#include "platform/cabinet/CabinetInternal.h"
#include "platform/runtime/SysUtils.h"

// Owns the decompressor and the cabinet it opened. The cabinet is closed first, since closing
// needs the decompressor; the pointers in Files belong to the cabinet and end with it.
struct TKxCabinet::TState {
  mscab_decompressor* D = mspack_create_cab_decompressor(kxcab::MsPackSystem());
  mscabd_cabinet* Cab = nullptr;
  std::string Path; // the decompressor keeps the name and opens the file again to extract
  std::vector<mscabd_file*> Files;
  ~TState() {
    if (D && Cab) D->close(D, Cab);
    if (D) mspack_destroy_cab_decompressor(D);
  }
};

TKxCabinet::TKxCabinet() : F(std::make_unique<TState>()) {}

TKxCabinet::~TKxCabinet() = default;

bool TKxCabinet::Open(const String& FileName) {
  // Replacing the state closes the cabinet opened before, so a failed Open leaves no entries and
  // nothing to extract.
  F = std::make_unique<TState>();
  FEntries.clear();
  if (!F->D) return false;
  F->Path = StringToUTF8(FileName);
  F->Cab = F->D->open(F->D, F->Path.c_str());
  if (!F->Cab) return false;
  for (mscabd_file* f = F->Cab->files; f; f = f->next) {
    TKxCabEntry e;
    e.Name = f->filename;
    e.Utf8Name = (f->attribs & MSCAB_ATTRIB_UTF_NAME) != 0;
    e.Year = static_cast<Word>(f->date_y);
    e.Month = static_cast<Word>(f->date_m);
    e.Day = static_cast<Word>(f->date_d);
    e.Hour = static_cast<Word>(f->time_h);
    e.Minute = static_cast<Word>(f->time_m);
    e.Second = static_cast<Word>(f->time_s);
    FEntries.push_back(std::move(e));
    // Pushed in step with FEntries: the same index must mean the same file in both.
    F->Files.push_back(f);
  }
  return true;
}

bool TKxCabinet::Extract(std::size_t Index, const String& Target) {
  // Cab is null before the first Open and after a failed one.
  if (!F->Cab || Index >= F->Files.size()) return false;
  const std::string out = StringToUTF8(Target);
  return F->D->extract(F->D, F->Files[Index], out.c_str()) == MSPACK_ERR_OK;
}

namespace {

// Closes the header and then the decompressor on every way out of the two functions below.
struct TSzddDecompressor {
  msszdd_decompressor* D = mspack_create_szdd_decompressor(kxcab::MsPackSystem());
  msszddd_header* Header = nullptr;
  ~TSzddDecompressor() {
    if (D && Header) D->close(D, Header);
    if (D) mspack_destroy_szdd_decompressor(D);
  }
  bool Open(const String& FileName) {
    if (!D) return false;
    const std::string source = StringToUTF8(FileName);
    Header = D->open(D, source.c_str());
    return Header != nullptr;
  }
};

} // namespace

bool KxLzReadHeader(const String& FileName, TKxLzHeader& Header) {
  TSzddDecompressor szdd;
  // On failure the caller's Header keeps its values.
  if (!szdd.Open(FileName)) return false;
  Header.MissingChar = szdd.Header->missing_char;
  Header.Length = static_cast<Int64>(szdd.Header->length);
  return true;
}

bool KxLzExpand(const String& FileName, const String& Target) {
  TSzddDecompressor szdd;
  if (!szdd.Open(FileName)) return false;
  const std::string out = StringToUTF8(Target);
  return szdd.D->extract(szdd.D, szdd.Header, out.c_str()) == MSPACK_ERR_OK;
}
