// Kernel objects of the platform layer: handles, processes, waits and the computer name, with the
// platform's names, structures and error codes. Failures set the last-error value (GetLastError).
#pragma once

#include "platform/runtime/WinCommon.h"

#include <cstdint>

#include "platform/runtime/Clock.h"
#include "platform/runtime/LastError.h"
#include "platform/runtime/Types.h"

// ---------------------------------------------------------------------------------------------------
// Basic types (identical redeclarations elsewhere are allowed)
using BOOL = int;
using UINT = unsigned int;
using WORD = std::uint16_t;
using LONG = std::int32_t;
using HANDLE = void*;
using HWND = void*;
using HINSTANCE = void*;
using LPVOID = void*;
using LPCVOID = const void*;
using LPDWORD = DWORD*;
using LPWSTR = char16_t*;
using LPCWSTR = const char16_t*;
using PUINT = UINT*;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(-1)))

// ---------------------------------------------------------------------------------------------------
// Error codes: the shared ones (and GetLastError, SetLastError) come from the runtime's LastError.h;
// these are the ones only this layer sets.
constexpr DWORD ERROR_BAD_LENGTH = 24;
constexpr DWORD ERROR_BUFFER_OVERFLOW = 111;
constexpr DWORD ERROR_BAD_EXE_FORMAT = 193;
constexpr DWORD ERROR_BROKEN_PIPE = 109;
constexpr DWORD ERROR_NO_ASSOCIATION = 1155;
constexpr DWORD ERROR_RESOURCE_TYPE_NOT_FOUND = 1813;

// ---------------------------------------------------------------------------------------------------
// Handles and waits
BOOL CloseHandle(HANDLE hObject);

// Waits for a process (or its main thread) to end. The time-out (INFINITE: none) runs on the clock.
DWORD WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds);

// ---------------------------------------------------------------------------------------------------
// Processes
constexpr DWORD PROCESS_TERMINATE = 0x0001;
constexpr DWORD PROCESS_QUERY_INFORMATION = 0x0400;
constexpr DWORD PROCESS_QUERY_LIMITED_INFORMATION = 0x1000;
#ifndef SYNCHRONIZE
#define SYNCHRONIZE 0x00100000L
#endif
constexpr DWORD PROCESS_ALL_ACCESS = 0x001FFFFF;

constexpr DWORD STILL_ACTIVE = 259;

// Creation flags. DETACHED_PROCESS and CREATE_NEW_PROCESS_GROUP start the process in a session of its
// own; the others are accepted and change nothing.
constexpr DWORD CREATE_NEW_CONSOLE = 0x00000010;
constexpr DWORD CREATE_NEW_PROCESS_GROUP = 0x00000200;
constexpr DWORD CREATE_NO_WINDOW = 0x08000000;
constexpr DWORD DETACHED_PROCESS = 0x00000008;
constexpr DWORD NORMAL_PRIORITY_CLASS = 0x00000020;

constexpr DWORD STARTF_USESHOWWINDOW = 0x00000001;
// hStdInput, hStdOutput and hStdError give the new process's standard input, output and error (pipe
// ends from CreatePipe; a null one keeps this process's own).
constexpr DWORD STARTF_USESTDHANDLES = 0x00000100;

struct SECURITY_ATTRIBUTES {
  DWORD nLength;
  LPVOID lpSecurityDescriptor;
  BOOL bInheritHandle;
};

struct STARTUPINFOW {
  DWORD cb;
  LPWSTR lpReserved;
  LPWSTR lpDesktop;
  LPWSTR lpTitle;
  DWORD dwX, dwY, dwXSize, dwYSize, dwXCountChars, dwYCountChars, dwFillAttribute;
  DWORD dwFlags;
  WORD wShowWindow;
  WORD cbReserved2;
  Byte* lpReserved2;
  HANDLE hStdInput;
  HANDLE hStdOutput;
  HANDLE hStdError;
};
using STARTUPINFO = STARTUPINFOW;

struct PROCESS_INFORMATION {
  HANDLE hProcess;
  HANDLE hThread;
  DWORD dwProcessId;
  DWORD dwThreadId;
};

// Starts a program. The program is lpApplicationName when given, else the first part of the command
// line (quoted, or found by trying each blank-separated prefix as a file); the rest of the command line
// gives the arguments, split as the platform splits them. A program without a folder is searched along
// PATH. Drive-letter and backslash paths map under the root. The new process inherits no open files but the
// standard ones (with STARTF_USESTDHANDLES, the pipe ends lpStartupInfo gives; any other handle there
// fails with ERROR_INVALID_HANDLE); it starts in lpCurrentDirectory when given. Fails with
// ERROR_FILE_NOT_FOUND, ERROR_ACCESS_DENIED, ERROR_BAD_EXE_FORMAT or ERROR_DIRECTORY.
BOOL CreateProcess(LPCWSTR lpApplicationName, LPCWSTR lpCommandLine, SECURITY_ATTRIBUTES* lpProcessAttributes,
                   SECURITY_ATTRIBUTES* lpThreadAttributes, BOOL bInheritHandles, DWORD dwCreationFlags,
                   LPVOID lpEnvironment, LPCWSTR lpCurrentDirectory, STARTUPINFOW* lpStartupInfo,
                   PROCESS_INFORMATION* lpProcessInformation);

// ---------------------------------------------------------------------------------------------------
// Anonymous pipes: a read end and a write end, for a child's standard handles (STARTF_USESTDHANDLES).
// Close the write end here once the child has started, so reading ends when the child's copy closes.
// nSize (0: the system's) is advisory.
BOOL CreatePipe(HANDLE* hReadPipe, HANDLE* hWritePipe, SECURITY_ATTRIBUTES* lpPipeAttributes, DWORD nSize);
// Reads up to nNumberOfBytesToRead bytes from a pipe's read end, waiting for at least one; at the end
// (every write end closed) it fails with ERROR_BROKEN_PIPE and reads 0. lpOverlapped must be null.
BOOL ReadFile(HANDLE hFile, LPVOID lpBuffer, DWORD nNumberOfBytesToRead, LPDWORD lpNumberOfBytesRead,
              LPVOID lpOverlapped);
// Without waiting: tells how many bytes are waiting and copies up to nBufferSize of them to lpBuffer
// (lpBytesRead: how many), leaving them for the next reads. A pipe whose write ends are all closed and
// that holds nothing fails with ERROR_BROKEN_PIPE.
BOOL PeekNamedPipe(HANDLE hNamedPipe, LPVOID lpBuffer, DWORD nBufferSize, LPDWORD lpBytesRead,
                   LPDWORD lpTotalBytesAvail, LPDWORD lpBytesLeftThisMessage);

// STILL_ACTIVE while the process runs, then its exit code (the code given to TerminateProcess for a
// process that this program terminated).
BOOL GetExitCodeProcess(HANDLE hProcess, LPDWORD lpExitCode);
HANDLE OpenProcess(DWORD dwDesiredAccess, BOOL bInheritHandle, DWORD dwProcessId);
// Ends the process at once; the handle needs PROCESS_TERMINATE.
BOOL TerminateProcess(HANDLE hProcess, UINT uExitCode);
DWORD GetCurrentProcessId();
DWORD GetProcessId(HANDLE Process);
// The pseudo handle of the calling process; it needs no closing.
HANDLE GetCurrentProcess();
// The CPU time the process has used in kernel and user mode (100 ns units); only for the calling
// process (the creation and exit times are left zero).
BOOL GetProcessTimes(HANDLE hProcess, FILETIME* lpCreationTime, FILETIME* lpExitTime, FILETIME* lpKernelTime,
                     FILETIME* lpUserTime);

// Console control events: SIGINT arrives as CTRL_C_EVENT, SIGTERM as CTRL_CLOSE_EVENT, on a thread of
// their own; the handlers run newest first until one answers TRUE, and when none does the process ends
// with exit code 1. The first handler added holds both signals in the calling thread (and in the
// threads it starts later), so a program adds it before it starts threads.
constexpr DWORD CTRL_C_EVENT = 0;
constexpr DWORD CTRL_CLOSE_EVENT = 2;
using PHANDLER_ROUTINE = BOOL (*)(DWORD CtrlType);
BOOL SetConsoleCtrlHandler(PHANDLER_ROUTINE HandlerRoutine, BOOL Add);

// ---------------------------------------------------------------------------------------------------
// Computer name: the host name's first label in upper case, at most MAX_COMPUTERNAME_LENGTH characters.
// *nSize is the buffer's size in characters; too small a buffer fails with ERROR_BUFFER_OVERFLOW and
// *nSize tells the size needed (with the terminating zero). On success *nSize is the name's length.
constexpr DWORD MAX_COMPUTERNAME_LENGTH = 15;
BOOL GetComputerName(LPWSTR lpBuffer, LPDWORD nSize);
