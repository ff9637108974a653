// Small system routines of the wallboard client that the updater service links as well: special and
// system folders, file versions, the computer name and the reverse host-name look-up. This library
// depends on the platform layer only, never on the rest of the client.
#pragma once

#include "platform/runtime/Types.h"

namespace dorvex {

// The shell's path of a special folder (CSIDL_LOCAL_APPDATA = 28, CSIDL_PROGRAM_FILESX86 = 42 ...) with a
// trailing separator; empty for an unknown id.
String GetSpecialFolder(Integer CSIDL);

// The system folder without a trailing separator. When the same path with its first "system32" (exact
// case) replaced by "SysWOW64" is an existing folder, that one; on any error "C:\Windows\system32".
String GetSystemFolder();

// The "FileVersion" text of the file's version information, read from the string table of its first
// translation; empty when the file has none.
String FileVersion(const String& FileName);

// Joins two 16-bit values into one 32-bit value (low word first).
LongInt MakeLong(Word Low, Word High);

// The host name of a dotted IPv4 address, looked up in reverse; empty when the text is no IPv4
// address or the look-up finds nothing.
String IPAddrToName(const String& IPAddr);

// The computer's name as the platform reports it (trimmed). When that fails: the reverse look-up of
// 127.0.0.1; when that is empty too: the network host name. Query is the platform call, replaceable
// for tests.
using TComputerNameQuery = int (*)(char16_t* Buffer, DWORD* Size);
String GetComputerNameX();
String GetComputerNameX(TComputerNameQuery Query);

} // namespace dorvex
