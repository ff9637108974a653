#include "webupdate/cabfdi.h"

#include <mspack.h>

#include <vector>

#include "platform/runtime/DateTime.h"
#include "platform/runtime/FileUtils.h"
#include "platform/runtime/Streams.h"
#include "platform/runtime/SysUtils.h"
#include "webupdate/AutoUpdate.h"
#include "webupdate/MsPackFiles.h"

namespace webupdate {

namespace {

// A stored name: UTF-8 when the cabinet says so, else the ANSI code page.
String EntryName(const mscabd_file* F) {
  if (F->attribs & MSCAB_ATTRIB_UTF_NAME) return UTF8ToString(F->filename);
  return AnsiToString(F->filename);
}

// The cabinet's MS-DOS date and time (local); both zero means now.
void SetEntryTime(const String& Path, const mscabd_file* F) {
  TDateTime stamp;
  bool zero = F->date_d == 0 && F->date_m == 0 && F->date_y == 1980 && F->time_h == 0 && F->time_m == 0 &&
              F->time_s == 0;
  if (zero)
    stamp = Now();
  else if (!TryEncodeDateTime(static_cast<Word>(F->date_y), static_cast<Word>(F->date_m),
                              static_cast<Word>(F->date_d), static_cast<Word>(F->time_h),
                              static_cast<Word>(F->time_m), static_cast<Word>(F->time_s), 0, stamp))
    return;
  FileSetDateTime(Path, stamp);
}

bool CanRead(const String& FileName) {
  if (!FileExists(FileName)) return false;
  try {
    New<TFileStream>(FileName, static_cast<Word>(fmOpenRead | fmShareDenyNone))->Free();
    return true;
  } catch (const Exception&) {
    return false;
  }
}

struct TCabDecompressor {
  mscab_decompressor* D = mspack_create_cab_decompressor(AuMsPackSystem());
  mscabd_cabinet* Cab = nullptr;
  ~TCabDecompressor() {
    if (D && Cab) D->close(D, Cab);
    if (D) mspack_destroy_cab_decompressor(D);
  }
};

} // namespace

bool CabNameIsSafe(const String& Name) {
  if (Name.empty() || Name[0] == u'\\' || Name[0] == u'/' || Pos(u":", Name) > 0) return false;
  String part;
  for (std::size_t i = 0; i <= Name.size(); ++i) {
    if (i == Name.size() || Name[i] == u'\\' || Name[i] == u'/') {
      if (part == u"..") return false;
      part.clear();
    } else {
      part += Name[i];
    }
  }
  return true;
}

bool ForceDir(const String& Dir) {
  return ForceDirectories(Dir);
}

Integer CabExtract(const String& CabFile, const String& TargetDir) {
  if (!CanRead(CabFile)) return -1;
  TCabDecompressor cabd;
  if (!cabd.D) return -1;
  std::string cabPath = StringToUTF8(ExpandFileName(CabFile));
  cabd.Cab = cabd.D->open(cabd.D, cabPath.c_str());
  if (!cabd.Cab) return -1;

  std::vector<mscabd_file*> files;
  for (mscabd_file* f = cabd.Cab->files; f; f = f->next) {
    if (!CabNameIsSafe(EntryName(f))) return -1;
    files.push_back(f);
  }
  String base = TargetDir.empty() ? String() : IncludeTrailingPathDelimiter(TargetDir);
  for (mscabd_file* f : files) {
    String path = base.empty() ? ExpandFileName(EntryName(f)) : base + EntryName(f);
    String dir = ExtractFileDir(path);
    if (!dir.empty() && !ForceDirectories(dir)) return -1;
    std::string out = StringToUTF8(path);
    if (cabd.D->extract(cabd.D, f, out.c_str()) != MSPACK_ERR_OK) return -1;
    SetEntryTime(path, f);
  }
  return 0;
}

} // namespace webupdate
