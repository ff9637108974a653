// File version information with the platform's names. Our programs carry a version record (see
// VersionRecord.h); a file without one has no version information (size 0, ERROR_RESOURCE_TYPE_NOT_FOUND).
//
// The block that GetFileVersionInfo fills answers these VerQueryValue paths (case-insensitive):
//   "\"                                   VS_FIXEDFILEINFO (file and product version 8.0.0.1 ...)
//   "\VarFileInfo\Translation"            one DWORD: language 0x0409 (low word), code page 1200 (high)
//   "\StringFileInfo\040904B0\<name>"     CompanyName, FileVersion, ProductName, ProductVersion
#pragma once

#include "platform/runtime/WinCommon.h"

#include "platform/system/WinBase.h"

struct VS_FIXEDFILEINFO {
  DWORD dwSignature; // 0xFEEF04BD
  DWORD dwStrucVersion;
  DWORD dwFileVersionMS; // major << 16 | minor
  DWORD dwFileVersionLS; // release << 16 | build
  DWORD dwProductVersionMS;
  DWORD dwProductVersionLS;
  DWORD dwFileFlagsMask;
  DWORD dwFileFlags;
  DWORD dwFileOS;
  DWORD dwFileType;
  DWORD dwFileSubtype;
  DWORD dwFileDateMS;
  DWORD dwFileDateLS;
};

constexpr DWORD VS_FFI_SIGNATURE = 0xFEEF04BD;
constexpr DWORD VS_FFI_STRUCVERSION = 0x00010000;
constexpr DWORD VS_FFI_FILEFLAGSMASK = 0x0000003F;
constexpr DWORD VOS_UNKNOWN = 0;
constexpr DWORD VFT_APP = 1;


// Bytes needed for the file's version block, 0 when it has none (or cannot be read). *lpdwHandle is set
// to 0 when given.
DWORD GetFileVersionInfoSize(LPCWSTR lptstrFilename, LPDWORD lpdwHandle);
// Fills the block; dwLen below the size from GetFileVersionInfoSize gives ERROR_INSUFFICIENT_BUFFER.
BOOL GetFileVersionInfo(LPCWSTR lptstrFilename, DWORD dwHandle, DWORD dwLen, LPVOID lpData);
// Points *lplpBuffer into the block; *puLen is the size in bytes (structures) or in characters with the
// terminating zero (texts). An unknown path gives FALSE.
BOOL VerQueryValue(LPCVOID pBlock, LPCWSTR lpSubBlock, LPVOID* lplpBuffer, PUINT puLen);
