// The update control file: reading it, path prefixes, the version, date, size and checksum checks, the
// file list, and the last-URL registry entry.
#include <cstdlib>

#include "platform/registry/Registry.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/FileUtils.h"
#include "platform/runtime/IniFiles.h"
#include "platform/runtime/Owned.h"
#include "platform/runtime/PathRoot.h"
#include "platform/runtime/Process.h"
#include "platform/runtime/Streams.h"
#include "platform/runtime/Strings.h"
#include "platform/system/WinVer.h"
#include "webupdate/AutoUpdate.h"
#include "webupdate/aucrc32.h"

namespace webupdate {

namespace {

// More [fileN] sections than this are not read: the count comes from the server.
constexpr Integer kMaxFileCount = 10000;

// The fallback for a date that is missing or unreadable, in the control file and in the registry
// alike. If both sides fall back, they are equal and DoVersionCheck reports no newer date.
TDateTime DefaultDate() {
  return EncodeDate(1980, 1, 1);
}

// "\n" written in the control file stands for a line break.
String ControlText(const String& S) {
  // The two characters backslash and n become a single carriage return, without a line feed.
  return StringReplace(S, u"\\n", u"\r", TReplaceFlags{rfReplaceAll});
}

// A 32-bit checksum written signed or unsigned, in decimal or hexadecimal.
Integer ToChecksum(const String& S, Integer Default) {
  Int64 v;
  // The range runs from the lowest signed to the highest unsigned 32-bit value, and both spellings
  // end as the same bits: "4294967294" and "-2" both give -2. Anything outside gives Default.
  if (!TryStrToInt64(Trim(S), v) || v < -2147483648LL || v > 0xFFFFFFFFLL) return Default;
  return static_cast<Integer>(static_cast<Cardinal>(v));
}

// One decimal part of a version text.
bool VersionPart(const String& S, Cardinal& Value) {
  String t = Trim(S);
  // Nine digits at most keep the value at 999999999 or below, so the arithmetic below cannot
  // overflow 32 bits.
  if (t.empty() || t.size() > 9) return false;
  Value = 0;
  for (Char c : t) {
    // A sign, a letter or an inner blank rejects the whole part. Only blanks around the digits are
    // allowed, as in "1, 2, 3, 4".
    if (c < u'0' || c > u'9') return false;
    Value = Value * 10 + static_cast<Cardinal>(c - u'0');
  }
  return true;
}

std::vector<String> SplitVersion(const String& Text) {
  // One comma anywhere makes the comma the separator, and dots then stay inside the parts. "1.2,3"
  // splits into "1.2" and "3", and VersionPart refuses the first.
  Char sep = Pos(u",", Text) > 0 ? u',' : u'.';
  // The list starts with one empty part, so an empty text still gives a part, which VersionPart
  // refuses.
  std::vector<String> parts(1);
  for (Char c : Text)
    if (c == sep)
      parts.emplace_back();
    else
      parts.back() += c;
  return parts;
}

HKEY RootKeyOf(TLastURLReg Root) {
  return Root == lurLOCALMACHINE ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
}

// Opens Key\Section of the entry (created when missing); null when it cannot.
TRegistry* OpenEntry(const TLastURLEntry& E) {
  // The caller owns the returned object and must free it. A key that cannot be opened, by result
  // or by exception, frees it here and gives null.
  TRegistry* reg = New<TRegistry>();
  reg->SetRootKey(RootKeyOf(E.RegRoot));
  String path = E.Key;
  if (!path.empty() && path.back() != u'\\') path += u'\\';
  try {
    if (reg->OpenKey(path + E.Section, true)) return reg;
  } catch (const Exception&) {
  }
  reg->Free();
  return nullptr;
}

// The pattern of the registry's dates: "dd/mm/yyyy" with the system's date separator.
TFormatSettings RegistryDateSettings() {
  // Only the date pattern is replaced; separators and time formats stay the system's.
  // UpdateDateGet and UpdateDatePut must both use these settings, or a stored date could not be
  // read back.
  TFormatSettings fs = TFormatSettings::Create();
  fs.ShortDateFormat = u"dd/mm/yyyy";
  return fs;
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Free routines

TVersionPair StringToVersion(const String& Text) {
  std::vector<String> parts = SplitVersion(Text);
  // Parts that are missing count as 0 and as good, so "2.1" means 2.1.0.0.
  Cardinal n[4] = {0, 0, 0, 0};
  bool ok[4] = {true, true, true, true};
  for (std::size_t i = 0; i < 4 && i < parts.size(); ++i)
    ok[i] = VersionPart(parts[i], n[i]);
  TVersionPair v;
  v.High = ok[0] && ok[1] ? static_cast<Integer>((n[0] << 16) | n[1]) : -1;
  v.Low = ok[2] && ok[3] && parts.size() <= 4 ? static_cast<Integer>((n[2] << 16) | n[3]) : -1;
  return v;
}

String VersionToString(const TVersionPair& Version) {
  // The unsigned copies keep the shifts from pulling in sign bits. The pair for "none" prints as
  // 65535.65535.65535.65535.
  Cardinal h = static_cast<Cardinal>(Version.High), l = static_cast<Cardinal>(Version.Low);
  return UIntToStr(h >> 16) + u"." + UIntToStr(h & 0xFFFF) + u"." + UIntToStr(l >> 16) + u"." +
         UIntToStr(l & 0xFFFF);
}

TVersionPair GetFileVersion(const String& FileName) {
  // The pair starts as (-1, -1), so each early return below reports "no version".
  TVersionPair v;
  DWORD handle = 0;
  DWORD size = GetFileVersionInfoSize(FileName.c_str(), &handle);
  if (size == 0) return v;
  std::vector<Byte> block(size);
  if (!GetFileVersionInfo(FileName.c_str(), handle, size, block.data())) return v;
  // info will point into block, so block has to outlive every read through it.
  LPVOID info = nullptr;
  UINT len = 0;
  // The query for "\" asks for the fixed part of the version information. Its length and signature
  // are tested before its version fields are used.
  if (!VerQueryValue(block.data(), u"\\", &info, &len) || !info || len < sizeof(VS_FIXEDFILEINFO)) return v;
  const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(info);
  if (fixed->dwSignature != VS_FFI_SIGNATURE) return v;
  // The two halves are packed as StringToVersion packs them, so both kinds of pair compare
  // directly.
  v.High = static_cast<Integer>(fixed->dwFileVersionMS);
  v.Low = static_cast<Integer>(fixed->dwFileVersionLS);
  return v;
}

bool TryFileChecksum(const String& FileName, bool UseCRC32, Cardinal& Sum) {
  TFileStream* f = nullptr;
  try {
    // Sharing everything lets a file be read while another program has it open. When the open
    // fails, Sum is left as the caller set it.
    f = New<TFileStream>(FileName, static_cast<Word>(fmOpenRead | fmShareDenyNone));
  } catch (const Exception&) {
    return false;
  }
  // Both sums start with all bits set. The CRC is inverted at the end, so an empty file gives 0.
  // The byte sum keeps its start, which acts as -1: the bytes 1 and 2 give 2, and an empty file
  // gives 0xFFFFFFFF. Published checksums must be built the same way.
  Cardinal value = 0xFFFFFFFFu;
  Byte buffer[4096];
  bool ok = true;
  try {
    for (;;) {
      Integer n = f->Read(buffer, sizeof buffer);
      if (n <= 0) break;
      if (UseCRC32) {
        value = AuCRC32Add(value, buffer, static_cast<std::size_t>(n));
      } else {
        for (Integer i = 0; i < n; ++i)
          value += buffer[i];
      }
    }
  } catch (const Exception&) {
    // After a failed read Sum still receives the value reached so far, so it means nothing unless
    // the result is true.
    ok = false;
  }
  f->Free();
  Sum = UseCRC32 ? ~value : value;
  return ok;
}

Cardinal CRC32ChecksumOfFile(const String& FileName) {
  Cardinal sum;
  // 0 is also the CRC of an empty file; a caller that must tell the two apart needs
  // TryFileChecksum.
  return TryFileChecksum(FileName, true, sum) ? sum : 0;
}

Cardinal GetCheckSumOfFile(const String& FileName) {
  Cardinal sum;
  // The failure value equals the byte sum of an empty file, so here too only TryFileChecksum tells
  // them apart.
  return TryFileChecksum(FileName, false, sum) ? sum : 0xFFFFFFFFu;
}

Cardinal GetSizeOfFile(const String& FileName) {
  // Only the low 32 bits are kept: a file of 5368709120 bytes gives 1073741824.
  return static_cast<Cardinal>(static_cast<UInt64>(FileSize(FileName)) & 0xFFFFFFFFu);
}

String AddBackslash(const String& S) {
  // An empty name stays empty, since a lone separator would turn "no folder" into the root.
  // GetFileDetails relies on this for a missing "targetdir".
  if (S.empty() || S.back() == u'\\' || S.back() == u'/') return S;
  return S + u"\\";
}

String RemoveBackslash(const String& S) {
  // Adding the separator first leaves one form to test: "C:\Temp" comes back as it was, "C:\"
  // becomes "C:\." and an empty text becomes ".".
  String s = AddBackslash(S);
  // A drive path, and on this platform a native absolute path, loses the separator; anything else (a
  // drive root, a network path, nothing) keeps it and gains a ".".
  if (s.size() > 3 && (s[1] == u':' || s[0] == u'/'))
    s.pop_back();
  else
    s += u'.';
  return s;
}

// ---------------------------------------------------------------------------------------------------
// Prefixes

String TAutoUpdate::ExpandPath(const String& Path) {
  String s = Path;
  // The handler sees the text first and may replace prefixes of its own before the built-in ones
  // are looked up.
  if (OnConvertPrefix()) OnConvertPrefix()(this, s);
  std::size_t from = 0;
  for (;;) {
    std::size_t open = s.find(u'{', from);
    // The loop ends at the first '{' that has no '}' after it, and the rest of the text stays as
    // written.
    if (open == String::npos) break;
    std::size_t close = s.find(u'}', open + 1);
    if (close == String::npos) break;
    // Upper-casing makes the names case-insensitive, so "{app}" and "{APP}" are the same prefix.
    String folder = ConvertPrefix(AnsiUpperCase(s.substr(open + 1, close - open - 1)));
    // An empty answer leaves the braces in the text. The scan has to move past them, or it would
    // find the same '{' again without end.
    if (folder.empty()) {
      from = close + 1;
      continue;
    }
    // With "C:\App" as the folder, "{APP}\a.exe" has its first five characters replaced, and the
    // scan goes on at index 6.
    s.replace(open, close - open + 1, folder);
    // Scanning goes on behind the folder, so that a folder whose name holds braces is taken as it is.
    from = open + folder.size();
  }
  return s;
}

String TAutoUpdate::ConvertPrefix(const String& Prefix) {
  String folder;
  if (Prefix == u"WIN")
    folder = GetWindowsDirectory();
  else if (Prefix == u"SYS")
    folder = GetSystemDirectory();
  else if (Prefix == u"APP")
    folder = ExtractFileDir(ExeName());
  else if (Prefix == u"TMP")
    folder = WinTempDir();
  else if (Prefix == u"DOC")
    folder = SpecialFolderPath(CSIDL_PERSONAL);
  else if (Prefix == u"PF") {
    // The environment variable goes first, and the shell's folder serves when it is unset or
    // empty.
    const char* pf = std::getenv("ProgramFiles");
    folder = pf && *pf ? UTF8ToString(pf) : SpecialFolderPath(CSIDL_PROGRAM_FILES);
  } else if (Prefix == u"LAD")
    folder = SpecialFolderPath(CSIDL_LOCAL_APPDATA);
  else if (Prefix == u"APPDATA")
    folder = SpecialFolderPath(CSIDL_COMMON_APPDATA);
  // Without its trailing separator the folder fits texts such as "{APP}\a.exe". A name that
  // matched nothing leaves folder empty here, and RemoveBackslash then gives ".".
  return RemoveBackslash(folder);
}

// ---------------------------------------------------------------------------------------------------
// Control file

String TAutoUpdate::ControlValue(const String& Section, const String& Key, const String& Default) {
  // Before the first control file is loaded every value reads as its default, so the checks can
  // run without a null test.
  if (!FControl) return Default;
  return FControl->ReadString(Section, Key, Default);
}

String TAutoUpdate::GetControlFileURL() {
  // A remembered URL wins over the URL property. It is expanded at each call, so prefixes may be
  // stored in it unexpanded.
  String url = URLGet();
  if (url.empty()) url = URL();
  return ExpandPath(url);
}

Integer TAutoUpdate::GetControlFile() {
  if (!FThreaded) FCancelled = false; // a threaded run keeps a cancel given since it started
  String url = GetControlFileURL();
  // A failed fetch returns before FControl is replaced, so values of an earlier control file stay
  // readable.
  if (url.empty() || !URLGetFile(FConnection, url, false, WinTempDir())) {
    DoStatus(925, String(), 2, 0);
    return 4;
  }
  DoStatus(926, String(), 3, 0);
  FControlFileName = WinTempDir() + URLtoFile(url);
  // The pointer is cleared before the new file is read; if that raised, FControl would be null and
  // not point to a freed object.
  FreeAndNil(FControl);
  FControl = New<TMemIniFile>(FControlFileName);

  Integer result = 0;
  // The comparison is exact, case included. A mismatch only sets the result: the [application]
  // values below are still read, so callers have to test for 5 before acting on them.
  if (SignatureCheck() && ControlValue(u"update", u"signature") != Signature()) {
    DoStatus(927, String(), 11, 4);
    result = 5;
  }
  FAppClose = StrToIntDef(ControlValue(u"application", u"appupdate"), 0) == 1;
  FAppName = ExpandPath(ControlValue(u"application", u"appname"));
  // With no program named there is nothing to start again, and AppNeedsRestart then stays false.
  if (FAppName.empty()) FAppClose = false;
  FAppParam = ControlValue(u"application", u"appparam");
  // The handler runs before the blank is put in, so it sees the real text, and an empty answer
  // from it is replaced as well.
  if (OnSetAppParams()) OnSetAppParams()(this, FAppParam);
  if (FAppParam.empty()) FAppParam = u" ";
  FAppComps = ExpandPath(ControlValue(u"application", u"appcomps"));
  FSilentRestart = StrToIntDef(ControlValue(u"application", u"silentrestart"), 0) == 1;
  return result;
}

TDateTime TAutoUpdate::ControlValueToDate(const String& ADate, const String& ATime) {
  // Private settings: the process-wide ones stay untouched for other threads.
  TFormatSettings fs = TFormatSettings::Create();
  fs.ShortDateFormat = DateFormat();
  fs.DateSeparator = DateSeparator();
  fs.ShortTimeFormat = TimeFormat();
  fs.LongTimeFormat = TimeFormat();
  fs.TimeSeparator = TimeSeparator();
  // A date that does not parse leaves 1 January 1980, and a valid time is still added to it. Times
  // are fractions of a day, so "12:00" adds 0.5.
  TDateTime result = DefaultDate();
  TDateTime value;
  if (TryStrToDate(Trim(ADate), value, fs)) result = value;
  if (!Trim(ATime).empty() && TryStrToTime(Trim(ATime), value, fs)) result += value;
  return result;
}

Integer TAutoUpdate::DoVersionCheck() {
  FUpdateDescription = ControlText(ControlValue(u"update", u"descr"));
  // The tests run in a fixed order: date, unconditional, then one of checksum, size or version. A
  // later one runs only while the result is still vrNoUpdate.
  Integer result = vrNoUpdate;
  String date = ControlValue(u"update", u"date");
  if (!date.empty()) {
    DoStatus(928, String(), 3, 0);
    FNewVersionDate = ControlValueToDate(date, ControlValue(u"update", u"time"));
    // This must be set before UpdateDateGet, which falls back to the age of this file when no
    // registry entry is configured.
    FDateCheckFile = ExpandPath(ControlValue(u"update", u"localversion"));
    FCurVersionDate = UpdateDateGet();
    // Equal dates count as up to date.
    if (FCurVersionDate >= FNewVersionDate) {
      DoStatus(930, String(), 4, 0);
    } else {
      DoStatus(929, DateTimeToStr(FNewVersionDate, TFormatSettings::Create()), 5, 0);
      result = vrNewerDate;
    }
  }
  // Having any text under the key is enough; the text itself is not interpreted.
  if (!ControlValue(u"update", u"unconditional").empty() && result == vrNoUpdate) result = vrUnconditional;
  if (result == vrNoUpdate) {
    String newVersion = ControlValue(u"update", u"newversion");
    Integer newSize = StrToIntDef(ControlValue(u"update", u"newsize"), 0);
    String localFile = ExpandPath(ControlValue(u"update", u"localversion"));
    Integer newCheckSum = ToChecksum(ControlValue(u"update", u"newchecksum"), -1);
    // Without this test CheckVersions would answer true for having nothing to compare, and a
    // control file without criteria would count as an update.
    if (!localFile.empty() && (!newVersion.empty() || newSize > 0 || newCheckSum != -1)) {
      Integer kind;
      // The order checksum, size, version must match the one in CheckVersions, or the reported
      // kind would not be the test that was made.
      if (newCheckSum != -1) {
        kind = vrChecksum;
        DoStatus(931, String(), 3, 0);
      } else if (newSize < 1) {
        kind = vrVersion;
        DoStatus(933, String(), 3, 0);
      } else {
        kind = vrSize;
        DoStatus(932, String(), 3, 0);
      }
      // Both texts go in by reference. A completed version comparison rewrites them, so the two
      // info fields below then hold version numbers; after a checksum or size test localFile is
      // still the path.
      if (CheckVersions(newVersion, localFile, newCheckSum, newSize)) {
        DoStatus(929, newVersion, 5, 0);
        result = kind;
      } else {
        DoStatus(930, String(), 4, 0);
        result = vrNoUpdate;
      }
      FNewVersionInfo = newVersion;
      FCurVersionInfo = localFile;
    }
  }
  if (OnCustomValidate()) {
    // The handler starts from the verdict so far and its answer replaces it. Even when it changes
    // nothing, a positive result such as vrNewerDate (6) is returned as vrCustom (12).
    bool allow = result != vrNoUpdate;
    OnCustomValidate()(this, ControlValue(u"custom", u"validatemsg"),
                       ControlValue(u"custom", u"validateparam"), allow);
    result = allow ? vrCustom : vrNoUpdate;
  }
  return result;
}

bool TAutoUpdate::CheckVersions(String& NewVersion, String& LocalFile, Integer NewCheckSum, Integer NewSize) {
  bool always = VersionCheck() == vcAlways;
  // With nothing to compare, the file counts as new.
  if (NewVersion.empty() && NewSize == 0 && NewCheckSum == -1) return true;
  if (LocalFile.empty() && !always) return true;
  // A file that is not there is wanted only with vcAlways; vcUpdateOnly replaces existing files
  // and adds none.
  if (!FileExists(LocalFile)) return always;
  if (NewCheckSum != -1) {
    // The start value matters: TryFileChecksum does not set it when the file cannot be opened, and
    // the status below prints it.
    Cardinal local = 0;
    bool readable = TryFileChecksum(LocalFile, UseCRC32(), local);
    DoStatus(944,
             u"Checksum compare of " + LocalFile + u":" + IntToStr(static_cast<Integer>(local)) + u":" +
                 IntToStr(NewCheckSum),
             3, 0);
    // A file that cannot be read is never taken as up to date.
    if (!readable) return true;
    return local != 0 && static_cast<Integer>(local) != NewCheckSum;
  }
  if (NewSize > 0) {
    Integer local = static_cast<Integer>(GetSizeOfFile(LocalFile));
    // Size only tells different from equal, so a smaller new file counts as an update too. An
    // empty local file is replaced only with vcAlways.
    if (local == NewSize) return false;
    return local > 0 || always;
  }
  TVersionPair local = GetFileVersion(LocalFile);
  TVersionPair fresh = StringToVersion(NewVersion);
  DoStatus(944,
           u"Version compare of " + LocalFile + u":" + VersionToString(local) + u" with " + NewVersion +
               u":" + VersionToString(fresh),
           3, 0);
  // A new version that does not parse is never an update. A local file without a version passes
  // only with vcAlways, and its -1 then compares below any new High that is not negative.
  if (!fresh.Valid() || !(local.Valid() || always)) return false;
  // Only this path overwrites the caller's texts, so a caller that still needs the path must pass
  // a copy.
  LocalFile = VersionToString(local);
  NewVersion = VersionToString(fresh);
  return fresh.High > local.High || (fresh.High == local.High && fresh.Low > local.Low);
}

Integer TAutoUpdate::GetFileDetails() {
  // The old descriptions are freed here, so pointers taken from the list earlier are no longer
  // valid.
  FFileList->Clear();
  Integer count = StrToIntDef(ControlValue(u"files", u"count"), 0);
  if (count > 0) DoStatus(943, String(), 3, 0);
  if (count > kMaxFileCount) count = kMaxFileCount;
  // Sections count from 1 and the list from 0, so [file1] becomes Items(0). A count of zero or
  // less leaves the list empty.
  for (Integer n = 1; n <= count; ++n) {
    String s = u"file" + IntToStr(n);
    // A file without a section of keys takes every default without looking its keys up.
    const bool listed = FControl && FControl->SectionExists(s);
    auto value = [&](const Char* Key) { return listed ? ControlValue(s, Key) : String(); };
    TFileDescription* f = FFileList->Add();
    f->Compressed = StrToIntDef(value(u"compressed"), 0) == 1;
    // -1 means that no checksum was given, and CheckVersions then goes on to size or version.
    f->NewCheckSum = ToChecksum(value(u"newchecksum"), -1);
    f->NewSize = StrToIntDef(value(u"newsize"), 0);
    f->URL = ExpandPath(value(u"url"));
    f->TargetDir = AddBackslash(ExpandPath(value(u"targetdir")));
    f->LocalVersion = ExpandPath(value(u"localversion"));
    f->NewVersion = value(u"newversion");
    f->Description = value(u"descr");
    f->NewCustomVer = value(u"customversion");
    f->FileSize = StrToIntDef(value(u"filesize"), 0);
    f->NewDate = value(u"date");
    f->NewTime = value(u"time");
    f->Mandatory = StrToIntDef(value(u"mandatory"), 0) == 1;
    // Preselect is the one flag that is on when its key is missing; the others need an explicit 1.
    f->Preselect = StrToIntDef(value(u"preselect"), 1) == 1;
    f->Hidden = StrToIntDef(value(u"hidden"), 0) == 1;
  }
  return count;
}

Integer TAutoUpdate::ProcessFileDetails() {
  Integer i = 0;
  TLogHold hold; // a line or more for each file when logging
  // The index moves only when the file is kept, because Delete shifts the next file into the same
  // place.
  while (i < FFileList->Count()) {
    TFileDescription* f = FFileList->Items(i);
    String shown = HideURLInLogFile() ? URLtoFile(f->URL) : f->URL;
    DoStatus(971,
             shown + u"[" + f->LocalVersion + u",nv=" + f->NewVersion + u",nd=" + f->NewDate + u",ns=" +
                 IntToStr(f->NewSize) + u",nc=" + IntToStr(f->NewCheckSum) + u"]",
             0, 0);
    bool drop = false;
    // When a local file and a date are both given, the date alone decides, and checksum, size and
    // version are not looked at. A missing local file has no age and stays in the list, with
    // vcUpdateOnly too.
    if (!f->LocalVersion.empty() && !f->NewDate.empty()) {
      TDateTime age;
      drop = FileAge(f->LocalVersion, age) && age >= ControlValueToDate(f->NewDate, f->NewTime);
    } else {
      // Copies are passed because CheckVersions may overwrite its arguments, while the description
      // has to keep its path and version as read.
      String newVersion = f->NewVersion, localFile = f->LocalVersion;
      if (!CheckVersions(newVersion, localFile, f->NewCheckSum, f->NewSize)) {
        DoStatus(930, newVersion + u" removed from update list", 0, 0);
        // Only a file that CheckVersions kept reaches the handler. localFile may by now be a
        // version text instead of a path.
        drop = true;
      } else if (OnFileVersionCheck() && !f->NewCustomVer.empty()) {
        bool isNew = true;
        OnFileVersionCheck()(this, f->NewCustomVer, localFile, isNew);
        drop = !isNew;
      }
    }
    if (drop)
      FFileList->Delete(i);
    else
      ++i;
  }
  // The handler gets one line per file and drops a file by emptying its line; a mandatory file
  // stays even then.
  if (OnGetFileList() && FFileList->Count() > 0) {
    TOwned<TStringList> lines = MakeOwned<TStringList>();
    for (Integer k = 0; k < FFileList->Count(); ++k)
      lines->Add(FFileList->Items(k)->Description);
    OnGetFileList()(this, lines.get());
    Integer item = 0, line = 0;
    while (item < FFileList->Count() && line < lines->Count()) {
      // File and line are deleted together to keep the two lists in step. With the lines "A", ""
      // and "C", the second pair goes, and "C" at index 1 still meets the third file. If the
      // handler shortened the list, files past its end are kept.
      if (lines->Strings(line).empty() && !FFileList->Items(item)->Mandatory) {
        FFileList->Delete(item);
        lines->Delete(line);
        continue;
      }
      ++item;
      ++line;
    }
  }
  // -1 tells the caller that no file is left to fetch.
  return FFileList->Count() == 0 ? -1 : 0;
}

// ---------------------------------------------------------------------------------------------------
// Registry entry

TDateTime TAutoUpdate::UpdateDateGet() {
  const TLastURLEntry& e = *FLastURLEntry;
  // Once Key and Section are set, the registry alone decides, whatever Save says. With no date
  // stored there the default comes back, not the file's age, so a newer date in the control file
  // wins.
  if (!e.Key.empty() && !e.Section.empty()) {
    FSaveUpdate = true;
    TDateTime result = DefaultDate();
    if (TRegistry* reg = OpenEntry(e)) {
      TFormatSettings fs = RegistryDateSettings();
      TDateTime date, time;
      try {
        if (TryStrToDate(reg->ReadString(u"LastDate"), date, fs)) {
          // The time is read only after a valid date, since alone it would say nothing. An
          // exception in between keeps what was read up to then.
          result = date;
          String t = reg->ReadString(u"LastTime");
          if (!t.empty() && TryStrToTime(t, time, fs)) result += time;
        }
      } catch (const Exception&) {
      }
      reg->Free();
    }
    return result;
  }
  TDateTime age;
  // Without a registry entry, the age of the file named by "localversion" stands for the last
  // update.
  if (!FDateCheckFile.empty() && FileAge(FDateCheckFile, age)) return age;
  return DefaultDate();
}

void TAutoUpdate::UpdateDatePut(TDateTime Value) {
  const TLastURLEntry& e = *FLastURLEntry;
  // Writing needs Save as well, unlike reading in UpdateDateGet.
  if (e.Key.empty() || e.Section.empty() || !e.Save) return;
  if (TRegistry* reg = OpenEntry(e)) {
    TFormatSettings fs = RegistryDateSettings();
    try {
      // The '/' in the pattern is written as the system's date separator, which is what
      // UpdateDateGet expects with the same settings.
      reg->WriteString(u"LastDate", FormatDateTime(u"dd/mm/yyyy", Value, fs));
      if (TimeOf(Value) != 0) reg->WriteString(u"LastTime", TimeToStr(Value, fs));
    } catch (const Exception&) {
    }
    reg->Free();
  }
}

String TAutoUpdate::URLGet() {
  const TLastURLEntry& e = *FLastURLEntry;
  // The empty answer makes GetControlFileURL use the URL property.
  if (e.Key.empty() || e.Section.empty() || !e.Save) return String();
  String url;
  if (TRegistry* reg = OpenEntry(e)) {
    // A value that cannot be read is treated like one that was never stored.
    try {
      url = reg->ReadString(u"LastURL");
    } catch (const Exception&) {
    }
    reg->Free();
  }
  return url;
}

void TAutoUpdate::URLPut(const String& Value) {
  const TLastURLEntry& e = *FLastURLEntry;
  // Under the same three conditions as URLGet, so a URL is stored only where it will be read back.
  // From then on it takes the place of the URL property.
  if (e.Key.empty() || e.Section.empty() || !e.Save) return;
  if (TRegistry* reg = OpenEntry(e)) {
    try {
      reg->WriteString(u"LastURL", Value);
    } catch (const Exception&) {
    }
    reg->Free();
  }
}

} // namespace webupdate
