/*
 * Unpacks a cabinet in two passes over its entries: the first checks each stored name, the second
 * creates folders, extracts and stamps the time. Both passes decode names through the same helper,
 * so the name checked is the name written. The first failed check, folder or extraction ends the
 * run with -1.
 */
#include "webupdate/cabfdi.h"

#include <vector>

#include "platform/cabinet/Cabinet.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/FileUtils.h"
#include "platform/runtime/Streams.h"
#include "platform/runtime/SysUtils.h"
#include "webupdate/AutoUpdate.h"

namespace webupdate {

namespace {

// A stored name: UTF-8 when the cabinet says so, else the ANSI code page.
String EntryName(const TKxCabEntry& F) {
  if (F.Utf8Name) return UTF8ToString(F.Name);
  return AnsiToString(F.Name);
}

// The cabinet's MS-DOS date and time (local); both zero means now.
void SetEntryTime(const String& Path, const TKxCabEntry& F) {
  TDateTime stamp;
  // DOS years count from 1980, so an all-zero date field reads as 1980 with month and day 0.
  bool zero = F.Day == 0 && F.Month == 0 && F.Year == 1980 && F.Hour == 0 && F.Minute == 0 && F.Second == 0;
  if (zero)
    stamp = Now();
  else if (!TryEncodeDateTime(F.Year, F.Month, F.Day, F.Hour, F.Minute, F.Second, 0, stamp))
    return;
  // A date that cannot be encoded, such as month 13, returns before this, so the file keeps its
  // extraction time.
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

} // namespace

bool CabNameIsSafe(const String& Name) {
  if (Name.empty() || Name[0] == u'\\' || Name[0] == u'/' || Pos(u":", Name) > 0) return false;
  String part;
  for (std::size_t i = 0; i <= Name.size(); ++i) {
    // The extra turn at i == Name.size() tests the last part too: "a\.." is refused, while "a..b"
    // passes.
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
  TKxCabinet cab;
  if (!cab.Open(ExpandFileName(CabFile))) return -1;
  for (const TKxCabEntry& f : cab.Entries())
    if (!CabNameIsSafe(EntryName(f))) return -1;
  String base = TargetDir.empty() ? String() : IncludeTrailingPathDelimiter(TargetDir);
  for (std::size_t i = 0; i < cab.Entries().size(); ++i) {
    const TKxCabEntry& f = cab.Entries()[i];
    String path = base.empty() ? ExpandFileName(EntryName(f)) : base + EntryName(f);
    String dir = ExtractFileDir(path);
    if (!dir.empty() && !ForceDirectories(dir)) return -1;
    if (!cab.Extract(i, path)) return -1;
    // Comes after extraction, since writing the file would change its time again.
    SetEntryTime(path, f);
  }
  return 0;
}

} // namespace webupdate
