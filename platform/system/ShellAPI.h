// Opening programs, documents, folders and addresses the way the desktop does, with the platform's names.
// Documents, folders and addresses go to the desktop's opener (xdg-open, found along PATH); without it
// they fail with SE_ERR_NOASSOC (ShellExecute) or ERROR_NO_ASSOCIATION (ShellExecuteEx).
#pragma once

#include "platform/system/WinBase.h"

using ULONG = std::uint32_t;

// ShellExecute's results up to 32 are errors.
constexpr int SE_ERR_FNF = 2;
constexpr int SE_ERR_PNF = 3;
constexpr int SE_ERR_ACCESSDENIED = 5;
constexpr int SE_ERR_OOM = 8;
constexpr int SE_ERR_BAD_FORMAT = 11;
constexpr int SE_ERR_NOASSOC = 31;

constexpr ULONG SEE_MASK_DEFAULT = 0x00000000;
constexpr ULONG SEE_MASK_NOCLOSEPROCESS = 0x00000040;
constexpr ULONG SEE_MASK_FLAG_NO_UI = 0x00000400;

struct SHELLEXECUTEINFOW {
  DWORD cbSize;
  ULONG fMask;
  HWND hwnd;
  LPCWSTR lpVerb;
  LPCWSTR lpFile;
  LPCWSTR lpParameters;
  LPCWSTR lpDirectory;
  int nShow;
  HINSTANCE hInstApp; // the ShellExecute-style result
  LPVOID lpIDList;
  LPCWSTR lpClass;
  void* hkeyClass;
  DWORD dwHotKey;
  HANDLE hIcon;
  HANDLE hProcess; // with SEE_MASK_NOCLOSEPROCESS: the started process (the caller closes it)
};
using SHELLEXECUTEINFO = SHELLEXECUTEINFOW;

// Verbs: "open" (also a null or empty verb) and "explore".
// - "open" of an executable file (a path, or a name found along PATH) starts it with lpParameters
//   (split as a command line) in lpDirectory, in a session of its own, and does not wait;
// - "open" of a document, a folder or an address ("scheme:...") hands it to the opener;
// - "explore" of a folder hands it to the opener; anything else is not found.
// Returns a value above 32 on success, else SE_ERR_FNF, SE_ERR_ACCESSDENIED, SE_ERR_BAD_FORMAT or
// SE_ERR_NOASSOC (an unknown verb, or no opener).
HINSTANCE ShellExecute(HWND hwnd, LPCWSTR lpOperation, LPCWSTR lpFile, LPCWSTR lpParameters,
                       LPCWSTR lpDirectory, int nShowCmd);
// The same; FALSE with the last error set (ERROR_FILE_NOT_FOUND, ERROR_ACCESS_DENIED,
// ERROR_BAD_EXE_FORMAT, ERROR_NO_ASSOCIATION, ERROR_BAD_LENGTH for a wrong cbSize).
BOOL ShellExecuteEx(SHELLEXECUTEINFOW* pExecInfo);
