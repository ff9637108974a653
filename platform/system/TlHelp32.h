// Process snapshots with the platform's names: every running process with its id, parent and the file
// name of its executable.
#pragma once

#include "platform/system/WinBase.h"

constexpr DWORD TH32CS_SNAPHEAPLIST = 0x00000001;
constexpr DWORD TH32CS_SNAPPROCESS = 0x00000002;
constexpr DWORD TH32CS_SNAPTHREAD = 0x00000004;
constexpr DWORD TH32CS_SNAPMODULE = 0x00000008;

struct PROCESSENTRY32W {
  DWORD dwSize; // set to sizeof(PROCESSENTRY32W) before the first call
  DWORD cntUsage;
  DWORD th32ProcessID;
  std::uintptr_t th32DefaultHeapID;
  DWORD th32ModuleID;
  DWORD cntThreads;
  DWORD th32ParentProcessID;
  LONG pcPriClassBase;
  DWORD dwFlags;
  Char szExeFile[MAX_PATH]; // the executable's file name, without its folder
};
using PROCESSENTRY32 = PROCESSENTRY32W;

// A snapshot of the processes (TH32CS_SNAPPROCESS; other kinds give ERROR_NOT_SUPPORTED), or
// INVALID_HANDLE_VALUE. Close it with CloseHandle.
HANDLE CreateToolhelp32Snapshot(DWORD dwFlags, DWORD th32ProcessID);
// The first and the next process of the snapshot; past the last, FALSE with ERROR_NO_MORE_FILES.
// A dwSize smaller than the structure gives ERROR_BAD_LENGTH.
BOOL Process32First(HANDLE hSnapshot, PROCESSENTRY32W* lppe);
BOOL Process32Next(HANDLE hSnapshot, PROCESSENTRY32W* lppe);
