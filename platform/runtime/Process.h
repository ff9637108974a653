// Facts about the running program: its command line, its executable and its version.
#pragma once

#include "platform/runtime/Types.h"

// The arguments after the program's name, from /proc/self/cmdline.
Integer ParamCount();
// ParamStr(0) is the executable's full path; 1..ParamCount the arguments; otherwise empty.
String ParamStr(Integer Index);

// The executable's full path (native), and its folder with a trailing separator.
String ExeName();
String ExeDir();

// Every module of ours is linked into the executable, so any module handle names the executable. Copies
// its full path; a buffer that is too small gets the truncated path, zero-terminated, the result is Size
// and the last error ERROR_INSUFFICIENT_BUFFER. Otherwise the length copied.
DWORD GetModuleFileName(Pointer Module, Char* FileName, DWORD Size);
String GetModuleName(Pointer Module);

// The product version compiled into every program ("8.0.0.1").
String ProgramVersion();
