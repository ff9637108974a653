// The one root under which every Windows-form path and special folder lives.
// XDG folders by default; KAVRIN_ROOT overrides the root (tests always set it).
//
// Folders under the root:
//   drive_<letter>/...        "C:\x" (and "\x", the current drive being C:)
//   unc/<server>/<share>/...  "\\server\share\x"
//   config                    CSIDL_APPDATA
//   local                     CSIDL_LOCAL_APPDATA
//   shared                    CSIDL_COMMON_APPDATA
//   shared/documents          CSIDL_COMMON_DOCUMENTS
//   documents                 CSIDL_PERSONAL
//   programs                  CSIDL_PROGRAM_FILES, CSIDL_PROGRAM_FILESX86 (a 32-bit program sees one folder)
//   windows                   CSIDL_WINDOWS, GetWindowsDirectory
//   windows/system            CSIDL_SYSTEM, CSIDL_SYSTEMX86, GetSystemDirectory
//   temp                      GetTempPath
//
// The special-folder routines return native paths ("/..." with '/' separators, no trailing separator except
// GetTempPath's); NativePath passes them through unchanged, so they can be joined with "\" or "/" freely.
// On the original platform these folders always exist, so every look-up creates its folder when missing.
#pragma once

#include "platform/runtime/WinCommon.h"

#include <string>

#include "platform/runtime/Types.h"


// The root folder (native, absolute, no trailing separator): KAVRIN_ROOT when set, else
// $XDG_DATA_HOME/kavrin, else ~/.local/share/kavrin.
String KavrinRoot();
// Maps a path to the native file system (UTF-8). '\' becomes '/'; "." and ".." are resolved lexically.
// Windows forms ("C:\...", "\...", "\\server\share\...") land under the root and a ".." never leaves the
// drive or share they name; native absolute and relative paths pass through, normalised (a relative path
// keeps its leading ".."). The empty path stays empty.
std::string NativePath(const String& Path);

// Special folders
constexpr Integer CSIDL_PERSONAL = 0x0005;
constexpr Integer CSIDL_MYDOCUMENTS = CSIDL_PERSONAL;
constexpr Integer CSIDL_APPDATA = 0x001A;
constexpr Integer CSIDL_LOCAL_APPDATA = 0x001C;
constexpr Integer CSIDL_COMMON_APPDATA = 0x0023;
constexpr Integer CSIDL_WINDOWS = 0x0024;
constexpr Integer CSIDL_SYSTEM = 0x0025;
constexpr Integer CSIDL_PROGRAM_FILES = 0x0026;
constexpr Integer CSIDL_SYSTEMX86 = 0x0029;
constexpr Integer CSIDL_PROGRAM_FILESX86 = 0x002A;
constexpr Integer CSIDL_COMMON_DOCUMENTS = 0x002E;
constexpr Integer CSIDL_FLAG_CREATE = 0x8000;

// Writes the folder's path into Path (room for MAX_PATH characters). False for an unknown CSIDL
// (ERROR_INVALID_PARAMETER), a path that does not fit or a folder that cannot be created. The folder is
// created whatever fCreate and CSIDL_FLAG_CREATE say (see above).
bool SHGetSpecialFolderPath(Pointer hwndOwner, Char* Path, Integer CSIDL, bool fCreate);
// The same as a String; empty on failure.
String SpecialFolderPath(Integer CSIDL);

// Buffer forms as the platform has them: the length copied without the terminating zero, or, when the
// buffer is too small, the size needed including it (0 on failure).
Cardinal GetWindowsDirectory(Char* Buffer, Cardinal Size);
Cardinal GetSystemDirectory(Char* Buffer, Cardinal Size);
DWORD GetTempPath(DWORD BufferLength, Char* Buffer); // with a trailing separator
String GetWindowsDirectory();
String GetSystemDirectory();
String GetTempPath();

// PathName + separator + up to three characters of Prefix + a hexadecimal number (upper case, no leading
// zeros) + ".tmp". With Unique 0 the number is chosen so that the file does not exist yet and the file is
// created empty; otherwise the low 16 bits of Unique are the number and nothing is created. Returns the
// number, or 0 on failure (GetLastError tells why). The buffer form needs room for MAX_PATH characters.
Cardinal GetTempFileName(const String& PathName, const String& Prefix, Cardinal Unique, String& TempFileName);
Cardinal GetTempFileName(PChar PathName, PChar Prefix, Cardinal Unique, Char* TempFileName);
