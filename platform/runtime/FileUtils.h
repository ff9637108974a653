// Files and folders with the runtime's and the platform's names and results. Every path goes through
// NativePath (platform/runtime/PathRoot.h), so Windows forms, both separators and native paths all work.
// The Win32-shaped calls (bool results) set GetLastError (platform/runtime/LastError.h) when they fail.
//
// Attributes on this file system: faDirectory for folders, faReadOnly when the owner may not write,
// faHidden for names that begin with '.', faArchive for every other file. A file that is open in a
// TFileStream counts as in use: deleting, renaming or overwriting it fails with ERROR_SHARING_VIOLATION,
// as on the original platform.
#pragma once

#include "platform/runtime/WinCommon.h"

#include <memory>

#include "platform/runtime/Types.h"

constexpr Char PathDelim = u'/'; // the routines accept '\' as well
constexpr Char DriveDelim = u':';

constexpr Integer faReadOnly = 0x00000001;
constexpr Integer faHidden = 0x00000002;
constexpr Integer faSysFile = 0x00000004;
constexpr Integer faVolumeID = 0x00000008;
constexpr Integer faDirectory = 0x00000010;
constexpr Integer faArchive = 0x00000020;
constexpr Integer faNormal = 0x00000080;
constexpr Integer faAnyFile = 0x000001FF;
constexpr Integer faInvalid = -1;

// ---------------------------------------------------------------------------------------------------
// Files and folders
bool FileExists(const String& FileName); // a file, not a folder
bool DirectoryExists(const String& Directory);
// Creates the folder and every missing parent; true when the folder exists afterwards. An empty name
// raises EInOutError.
bool ForceDirectories(const String& Dir);
bool CreateDir(const String& Dir);
bool RemoveDir(const String& Dir); // an empty folder only (ERROR_DIR_NOT_EMPTY)
bool DeleteFile(const String& FileName);
// Renames or moves a file or folder; fails when NewName exists (ERROR_ALREADY_EXISTS). MoveFile also
// moves a file to another file system.
bool RenameFile(const String& OldName, const String& NewName);
bool MoveFile(const String& ExistingFileName, const String& NewFileName);
// MoveFileEx's flags. MOVEFILE_REPLACE_EXISTING lets NewFileName be an existing file (not a folder, not
// read-only, not in use: ERROR_ACCESS_DENIED, ERROR_SHARING_VIOLATION), which names its old contents
// until it names the moved file: no moment leaves it missing or part written. MOVEFILE_COPY_ALLOWED
// moves a file to another file system by copying it beside NewFileName, putting the copy on the disk
// and renaming it into place; without it such a move fails with ERROR_NOT_SAME_DEVICE.
constexpr DWORD MOVEFILE_REPLACE_EXISTING = 0x00000001;
constexpr DWORD MOVEFILE_COPY_ALLOWED = 0x00000002;
bool MoveFileEx(const String& ExistingFileName, const String& NewFileName, DWORD Flags);
// Gives a file a second name on its file system; fails when FileName exists (ERROR_ALREADY_EXISTS) or
// lies on another file system (ERROR_NOT_SAME_DEVICE).
bool CreateHardLink(const String& FileName, const String& ExistingFileName);
// Keeps ExistingFileName's contents under NewFileName as well: a second name of the file, or a copy
// where no link can be made. Fails when NewFileName exists.
bool LinkOrCopyFile(const String& ExistingFileName, const String& NewFileName);
// Copies the contents, the read-only attribute and the last-write time. With FailIfExists an existing
// target fails with ERROR_FILE_EXISTS; a read-only target always fails (ERROR_ACCESS_DENIED).
bool CopyFile(const String& ExistingFileName, const String& NewFileName, bool FailIfExists);

// ---------------------------------------------------------------------------------------------------
// Searching
struct TWin32FindData {
  DWORD dwFileAttributes = 0;
  FILETIME ftCreationTime{}; // the last status change: this file system keeps no creation time
  FILETIME ftLastAccessTime{};
  FILETIME ftLastWriteTime{};
  DWORD nFileSizeHigh = 0;
  DWORD nFileSizeLow = 0;
  String cFileName;
  String cAlternateFileName; // always empty
};

struct TFindState;
struct TSearchRec {
  Integer Time = 0; // last write, as a DOS date
  Int64 Size = 0;
  Integer Attr = 0;
  String Name;
  Integer ExcludeAttr = 0;
  std::shared_ptr<TFindState> FindHandle; // released by FindClose or with the last copy
  TWin32FindData FindData;
  TDateTime TimeStamp() const; // last write, local time
};

// Path is a folder and a mask: '*' any run of characters, '?' one character, case-insensitive; as on
// the original platform "*.*" and "x.*" match names without a dot, "*." matches only those, and a '?'
// before a dot or at the end may match nothing. Attr adds hidden files, system files and folders to the
// normal files ("." and ".." included, as the platform lists them). Entries come sorted by name.
// Results: 0, ERROR_FILE_NOT_FOUND (nothing matches), ERROR_PATH_NOT_FOUND, ERROR_ACCESS_DENIED;
// FindNext gives ERROR_NO_MORE_FILES at the end.
Integer FindFirst(const String& Path, Integer Attr, TSearchRec& F);
Integer FindNext(TSearchRec& F);
void FindClose(TSearchRec& F);
// The mask matching of FindFirst.
bool FileNameMatchesMask(const String& Name, const String& Mask);

// ---------------------------------------------------------------------------------------------------
// Dates, attributes, sizes. Handles are the file descriptors the streams hold.
Integer FileAge(const String& FileName); // last write as a DOS date; -1 when no such file
bool FileAge(const String& FileName, TDateTime& FileDateTime);
Integer FileGetDate(int Handle); // -1 on failure
// 0 or the error code.
Integer FileSetDate(const String& FileName, Integer Age);
Integer FileSetDateTime(const String& FileName, TDateTime DateTime);
Integer FileGetAttr(const String& FileName);               // faInvalid when no such file or folder
Integer FileSetAttr(const String& FileName, Integer Attr); // only faReadOnly can change
Int64 FileSize(const String& FileName);                    // -1 when no such file
DWORD GetFileSize(int Handle, DWORD* FileSizeHigh);        // 0xFFFFFFFF on failure
// Puts what was written through the handle on the disk; false with the last error set on failure.
bool FlushFileBuffers(int Handle);

// ---------------------------------------------------------------------------------------------------
// Path names. '\', '/' and the drive's ':' all delimit; results keep the form they were given.
String ExtractFilePath(const String& FileName); // up to and with the last delimiter
String ExtractFileDir(const String& FileName);  // the same without the delimiter, unless it is a root
String ExtractFileName(const String& FileName);
String ExtractFileExt(const String& FileName);   // with the dot; empty when none
String ExtractFileDrive(const String& FileName); // "C:", "\\server\share" or empty
String ChangeFileExt(const String& FileName, const String& Extension);
String IncludeTrailingPathDelimiter(const String& S); // adds PathDelim unless '\' or '/' ends S
String ExcludeTrailingPathDelimiter(const String& S);
inline String IncludeTrailingBackslash(const String& S) {
  return IncludeTrailingPathDelimiter(S);
}
inline String ExcludeTrailingBackslash(const String& S) {
  return ExcludeTrailingPathDelimiter(S);
}
// The full path with "." and ".." resolved. Windows forms stay Windows forms ("\" separators, a ".." stops
// at the drive or share); a relative name is taken from the current folder.
String ExpandFileName(const String& FileName);
String GetCurrentDir(); // native
bool SetCurrentDir(const String& Dir);
