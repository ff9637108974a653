// The registry API with the platform's names, types, codes and semantics, on our SQLite store.
//
// HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE are two databases under the path root (registry/user.db and
// registry/machine.db). Key and value names compare without regard to case and keep the case they were
// created with. Every change is one transaction, so a process killed mid-write leaves the last committed
// state, and several processes may use the store at once.
//
// Strings are UTF-16 (the W forms); the names without suffix are the W forms. Value data is stored as
// the bytes given: REG_SZ and REG_EXPAND_SZ hold UTF-16 text with its terminating null, REG_MULTI_SZ
// null-separated strings ending in two nulls, REG_DWORD and REG_QWORD little-endian integers.
//
// Our own additions carry a Kx prefix and are marked as such.
#pragma once

#include "platform/runtime/WinCommon.h"

#include <cstdint>
#include <functional>
#include <string>

#include "platform/runtime/LastError.h"
#include "platform/runtime/Types.h"

// ---------------------------------------------------------------------------------------------------
// Platform scalar types (identical redeclarations elsewhere are allowed)
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using LONG = std::int32_t;
using BOOL = int;
using LSTATUS = LONG;
using REGSAM = DWORD;
using WCHAR = char16_t;
using LPBYTE = BYTE*;
using LPDWORD = DWORD*;
using LPCWSTR = const char16_t*;
using LPWSTR = char16_t*;
using LPVOID = void*;
using LPCVOID = const void*;
using HANDLE = void*;

struct HKEY__;
using HKEY = HKEY__*;
using PHKEY = HKEY*;

struct SECURITY_ATTRIBUTES;
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;

using PFILETIME = FILETIME*;

// ---------------------------------------------------------------------------------------------------
// Predefined keys
#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000001u)))
#define HKEY_LOCAL_MACHINE (reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000002u)))

// Access rights. KEY_WOW64_32KEY and KEY_WOW64_64KEY are accepted; there is one view of the store.
#ifndef DELETE
#define DELETE 0x00010000L
#endif
#ifndef READ_CONTROL
#define READ_CONTROL 0x00020000L
#endif
#ifndef STANDARD_RIGHTS_READ
#define STANDARD_RIGHTS_READ READ_CONTROL
#endif
#ifndef STANDARD_RIGHTS_WRITE
#define STANDARD_RIGHTS_WRITE READ_CONTROL
#endif
#ifndef STANDARD_RIGHTS_ALL
#define STANDARD_RIGHTS_ALL 0x001F0000L
#endif
#ifndef SYNCHRONIZE
#define SYNCHRONIZE 0x00100000L
#endif
#define KEY_QUERY_VALUE 0x0001
#define KEY_SET_VALUE 0x0002
#define KEY_CREATE_SUB_KEY 0x0004
#define KEY_ENUMERATE_SUB_KEYS 0x0008
#define KEY_NOTIFY 0x0010
#define KEY_CREATE_LINK 0x0020
#define KEY_WOW64_32KEY 0x0200
#define KEY_WOW64_64KEY 0x0100
#define KEY_WOW64_RES 0x0300
#define KEY_READ                                                                                             \
  ((STANDARD_RIGHTS_READ | KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS | KEY_NOTIFY) & (~SYNCHRONIZE))
#define KEY_WRITE ((STANDARD_RIGHTS_WRITE | KEY_SET_VALUE | KEY_CREATE_SUB_KEY) & (~SYNCHRONIZE))
#define KEY_EXECUTE ((KEY_READ) & (~SYNCHRONIZE))
#define KEY_ALL_ACCESS                                                                                       \
  ((STANDARD_RIGHTS_ALL | KEY_QUERY_VALUE | KEY_SET_VALUE | KEY_CREATE_SUB_KEY | KEY_ENUMERATE_SUB_KEYS |    \
    KEY_NOTIFY | KEY_CREATE_LINK) &                                                                          \
   (~SYNCHRONIZE))

// Value types
#define REG_NONE 0
#define REG_SZ 1
#define REG_EXPAND_SZ 2
#define REG_BINARY 3
#define REG_DWORD 4
#define REG_DWORD_LITTLE_ENDIAN 4
#define REG_DWORD_BIG_ENDIAN 5
#define REG_LINK 6
#define REG_MULTI_SZ 7
#define REG_QWORD 11
#define REG_QWORD_LITTLE_ENDIAN 11

// RegCreateKeyEx options and dispositions
#define REG_OPTION_RESERVED 0x00000000L
#define REG_OPTION_NON_VOLATILE 0x00000000L
#define REG_OPTION_VOLATILE 0x00000001L
#define REG_CREATED_NEW_KEY 0x00000001L
#define REG_OPENED_EXISTING_KEY 0x00000002L

// Error codes: the shared ones come from the runtime's LastError.h; these are the registry's own.
constexpr DWORD ERROR_BADDB = 1009;              // the store is corrupt
constexpr DWORD ERROR_REGISTRY_IO_FAILED = 1016; // the store could not be read or written (or stayed busy)
constexpr DWORD ERROR_KEY_DELETED = 1018;        // the key of an open handle was deleted
constexpr DWORD ERROR_KEY_HAS_CHILDREN = 1020;

// Limits: a key name (one path component) up to 255 characters, a value name up to 16383.
#define KX_MAX_KEY_NAME 255
#define KX_MAX_VALUE_NAME 16383

// ---------------------------------------------------------------------------------------------------
// The API. Null or empty value names mean the key's default value.

LSTATUS RegOpenKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD ulOptions, REGSAM samDesired, PHKEY phkResult);
LSTATUS RegCreateKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD Reserved, LPWSTR lpClass, DWORD dwOptions,
                        REGSAM samDesired, LPSECURITY_ATTRIBUTES lpSecurityAttributes, PHKEY phkResult,
                        LPDWORD lpdwDisposition);
LSTATUS RegCloseKey(HKEY hKey);
LSTATUS RegFlushKey(HKEY hKey);
// Deletes a key that has no subkeys (a key with subkeys gives ERROR_ACCESS_DENIED, as on the platform).
LSTATUS RegDeleteKeyW(HKEY hKey, LPCWSTR lpSubKey);
LSTATUS RegQueryValueExW(HKEY hKey, LPCWSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData,
                         LPDWORD lpcbData);
LSTATUS RegSetValueExW(HKEY hKey, LPCWSTR lpValueName, DWORD Reserved, DWORD dwType, const BYTE* lpData,
                       DWORD cbData);
LSTATUS RegDeleteValueW(HKEY hKey, LPCWSTR lpValueName);
// Subkeys in name order (case-insensitive); *lpcchName is the buffer size in characters on entry and the
// name's length without the null on return.
LSTATUS RegEnumKeyExW(HKEY hKey, DWORD dwIndex, LPWSTR lpName, LPDWORD lpcchName, LPDWORD lpReserved,
                      LPWSTR lpClass, LPDWORD lpcchClass, PFILETIME lpftLastWriteTime);
// Values in the order they were first set.
LSTATUS RegEnumValueW(HKEY hKey, DWORD dwIndex, LPWSTR lpValueName, LPDWORD lpcchValueName,
                      LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData);
LSTATUS RegQueryInfoKeyW(HKEY hKey, LPWSTR lpClass, LPDWORD lpcchClass, LPDWORD lpReserved,
                         LPDWORD lpcSubKeys, LPDWORD lpcbMaxSubKeyLen, LPDWORD lpcbMaxClassLen,
                         LPDWORD lpcValues, LPDWORD lpcbMaxValueNameLen, LPDWORD lpcbMaxValueLen,
                         LPDWORD lpcbSecurityDescriptor, PFILETIME lpftLastWriteTime);

inline LSTATUS RegOpenKeyEx(HKEY hKey, LPCWSTR lpSubKey, DWORD ulOptions, REGSAM samDesired,
                            PHKEY phkResult) {
  return RegOpenKeyExW(hKey, lpSubKey, ulOptions, samDesired, phkResult);
}
inline LSTATUS RegCreateKeyEx(HKEY hKey, LPCWSTR lpSubKey, DWORD Reserved, LPWSTR lpClass, DWORD dwOptions,
                              REGSAM samDesired, LPSECURITY_ATTRIBUTES lpSecurityAttributes, PHKEY phkResult,
                              LPDWORD lpdwDisposition) {
  return RegCreateKeyExW(hKey, lpSubKey, Reserved, lpClass, dwOptions, samDesired, lpSecurityAttributes,
                         phkResult, lpdwDisposition);
}
inline LSTATUS RegDeleteKey(HKEY hKey, LPCWSTR lpSubKey) {
  return RegDeleteKeyW(hKey, lpSubKey);
}
inline LSTATUS RegQueryValueEx(HKEY hKey, LPCWSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType,
                               LPBYTE lpData, LPDWORD lpcbData) {
  return RegQueryValueExW(hKey, lpValueName, lpReserved, lpType, lpData, lpcbData);
}
inline LSTATUS RegSetValueEx(HKEY hKey, LPCWSTR lpValueName, DWORD Reserved, DWORD dwType, const BYTE* lpData,
                             DWORD cbData) {
  return RegSetValueExW(hKey, lpValueName, Reserved, dwType, lpData, cbData);
}
inline LSTATUS RegDeleteValue(HKEY hKey, LPCWSTR lpValueName) {
  return RegDeleteValueW(hKey, lpValueName);
}
inline LSTATUS RegEnumKeyEx(HKEY hKey, DWORD dwIndex, LPWSTR lpName, LPDWORD lpcchName, LPDWORD lpReserved,
                            LPWSTR lpClass, LPDWORD lpcchClass, PFILETIME lpftLastWriteTime) {
  return RegEnumKeyExW(hKey, dwIndex, lpName, lpcchName, lpReserved, lpClass, lpcchClass, lpftLastWriteTime);
}
inline LSTATUS RegEnumValue(HKEY hKey, DWORD dwIndex, LPWSTR lpValueName, LPDWORD lpcchValueName,
                            LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData) {
  return RegEnumValueW(hKey, dwIndex, lpValueName, lpcchValueName, lpReserved, lpType, lpData, lpcbData);
}
inline LSTATUS RegQueryInfoKey(HKEY hKey, LPWSTR lpClass, LPDWORD lpcchClass, LPDWORD lpReserved,
                               LPDWORD lpcSubKeys, LPDWORD lpcbMaxSubKeyLen, LPDWORD lpcbMaxClassLen,
                               LPDWORD lpcValues, LPDWORD lpcbMaxValueNameLen, LPDWORD lpcbMaxValueLen,
                               LPDWORD lpcbSecurityDescriptor, PFILETIME lpftLastWriteTime) {
  return RegQueryInfoKeyW(hKey, lpClass, lpcchClass, lpReserved, lpcSubKeys, lpcbMaxSubKeyLen,
                          lpcbMaxClassLen, lpcValues, lpcbMaxValueNameLen, lpcbMaxValueLen,
                          lpcbSecurityDescriptor, lpftLastWriteTime);
}

// ---------------------------------------------------------------------------------------------------
// Our additions

// Closes the open databases; the next call reopens them under the path root then in force (a restart,
// for tests). Handles still open become invalid.
void KxRegCloseStores();
// Folder of the database files: the path root + "/registry".
std::string KxRegStoreFolder();
// The steps the stores of this process have made so far: each statement run (a transaction's start and
// end included) and each row of a result taken. What a call costs the store, counted rather than timed.
std::uint64_t KxRegStepCount();
// Runs Fn with every call this thread makes on the store of hKey (a root or a key of it) inside one
// transaction, committed when Fn returns: other processes see all of its changes or none, and the store
// is written once. Each call inside still succeeds or fails whole (a failed one changes nothing, the
// others stay). Other threads' calls on that store wait until it ends, so Fn must not wait for them.
// ERROR_SUCCESS, or the store's error when the transaction could not start or commit (nothing of it is
// kept then). An exception from Fn undoes it all and goes on to the caller.
LSTATUS KxRegInOneTransaction(HKEY hKey, const std::function<void()>& Fn);
