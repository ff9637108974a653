/*
 * Implements the registry calls declared in WinReg.h on top of TStore. A call turns its HKEY into
 * a root, a key row and access rights, checks its arguments and rights, then runs a small function
 * in a read or write transaction on that root's store. Results are gathered in local variables and
 * copied to the caller's buffers only after the transaction has ended well. Open handles are heap
 * records reached through the runtime's handle table, and one mutex guards them; the two
 * predefined keys have no record and resolve to the root row of their store.
 */
#include "platform/registry/WinReg.h"

#include <cstring>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/registry/RegistryStore.h"
#include "platform/runtime/Handles.h"

using kxreg::TRoot;
using kxreg::TStore;

namespace {

// What a handle stands for: a key row of one store and the rights it was opened with.
struct TKeyHandle {
  TRoot Root;
  // A row id rather than a path, so each use has to allow for the row having been deleted since
  // the handle was opened.
  Int64 Key;
  // The samDesired of the open or create call, kept as given; NeedAccess compares it with what a
  // later call requires.
  REGSAM Access;
};

// Guards the records behind the handles: a close on one thread waits for a copy being read on another.
// Handles still open at exit are released with the process, as on the platform.
std::mutex HandlesMutex;

// Gives the caller a copy of the record, so the mutex is held only for the lookup and not during
// the store's transaction. The predefined keys are recognised by their numeric value before the
// handle table is consulted, and carry KEY_ALL_ACCESS.
LONG Resolve(HKEY hKey, TKeyHandle& Out) {
  const auto raw = reinterpret_cast<std::uintptr_t>(hKey);
  if (raw == reinterpret_cast<std::uintptr_t>(HKEY_CURRENT_USER)) {
    Out = {kxreg::rtCurrentUser, kxreg::RootKeyId, KEY_ALL_ACCESS};
    return ERROR_SUCCESS;
  }
  if (raw == reinterpret_cast<std::uintptr_t>(HKEY_LOCAL_MACHINE)) {
    Out = {kxreg::rtLocalMachine, kxreg::RootKeyId, KEY_ALL_ACCESS};
    return ERROR_SUCCESS;
  }
  std::lock_guard<std::mutex> guard(HandlesMutex);
  const TKeyHandle* k = kxhandle::FindAs<TKeyHandle>(hKey, THandleKind::hkRegKey);
  if (!k) return ERROR_INVALID_HANDLE;
  Out = *k;
  return ERROR_SUCCESS;
}

// The handle table keeps the pointer until RegCloseKey removes and deletes it; when no handle is
// given out, the record is freed here.
HKEY NewHandle(const TKeyHandle& K) {
  auto* k = new TKeyHandle(K);
  auto h = kxhandle::AddAs<HKEY>(THandleKind::hkRegKey, k);
  if (!h) delete k;
  return h;
}

// Splits a subkey path at '\'; empty components (leading, trailing or doubled separators) are skipped.
LONG SplitPath(LPCWSTR SubKey, std::vector<String>& Parts) {
  if (!SubKey) return ERROR_SUCCESS;
  String path(SubKey);
  std::size_t start = 0;
  // The loop also runs with start equal to the size, which is harmless: that last component is
  // empty and skipped. For a path of a, two separators and b, the components are [0,1), the empty
  // [2,2) and [3,4), giving a and b; start then becomes 5 and the loop ends.
  while (start <= path.size()) {
    std::size_t end = path.find(u'\\', start);
    if (end == String::npos) end = path.size();
    if (end - start > KX_MAX_KEY_NAME) return ERROR_INVALID_PARAMETER;
    if (end > start) Parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return ERROR_SUCCESS;
}

// A null name becomes the empty one, which stands for the key's default value.
LONG ValueName(LPCWSTR Name, String& Out) {
  Out = Name ? String(Name) : String();
  return Out.size() > KX_MAX_VALUE_NAME ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
}

// Follows Parts down from Key; ERROR_FILE_NOT_FOUND at the first missing one.
LONG Walk(TStore& S, Int64 Key, const std::vector<String>& Parts, Int64& Out) {
  // Checking the starting key first matters even when Parts is empty, since no FindChild would
  // then notice that the key is gone. Out is written only on success.
  LONG r = S.CheckKey(Key);
  for (std::size_t i = 0; r == ERROR_SUCCESS && i < Parts.size(); ++i)
    r = S.FindChild(Key, Parts[i], Key);
  if (r == ERROR_SUCCESS) Out = Key;
  return r;
}

// Every bit of Right must be present, so a Right of 0 always passes. With access 0x0003, asking
// for 0x0002 succeeds and asking for 0x0008 is denied.
LONG NeedAccess(const TKeyHandle& K, REGSAM Right) {
  return (K.Access & Right) == Right ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

// Copies value data to a caller's buffer with the platform's rules for sizes.
LONG CopyData(const std::string& Data, LPBYTE lpData, LPDWORD lpcbData) {
  // Callers have already refused a buffer without a size, so a null lpcbData means that no data is
  // wanted. With a size but no buffer, the call only reports the size. With 10 bytes of data and a
  // 4-byte buffer, nothing is copied, the size becomes 10 and the result is ERROR_MORE_DATA.
  if (!lpcbData) return ERROR_SUCCESS;
  const auto size = static_cast<DWORD>(Data.size());
  if (lpData) {
    if (*lpcbData < size) {
      *lpcbData = size;
      return ERROR_MORE_DATA;
    }
    if (size) std::memcpy(lpData, Data.data(), size);
  }
  *lpcbData = size;
  return ERROR_SUCCESS;
}

// Resolves the handle and checks that it carries Right (0: none needed).
LONG Use(HKEY hKey, REGSAM Right, TKeyHandle& K) {
  LONG r = Resolve(hKey, K);
  return r != ERROR_SUCCESS ? r : NeedAccess(K, Right);
}

// Resolves the handle and splits the subkey path.
LONG UsePath(HKEY hKey, LPCWSTR SubKey, TKeyHandle& Base, std::vector<String>& Parts) {
  LONG r = Resolve(hKey, Base);
  return r != ERROR_SUCCESS ? r : SplitPath(SubKey, Parts);
}

// Runs Fn in a transaction on the handle's key, which must still exist.
LONG OnKey(const TKeyHandle& K, bool Write, const std::function<LONG(TStore&)>& Fn) {
  auto body = [&](TStore& S) {
    // The check shares a transaction with Fn, so the key cannot be deleted by another writer
    // between the two.
    LONG r = S.CheckKey(K.Key);
    return r != ERROR_SUCCESS ? r : Fn(S);
  };
  return Write ? kxreg::RunWrite(K.Root, body) : kxreg::RunRead(K.Root, body);
}

void ToFileTime(Int64 Stamp, PFILETIME Ft) {
  if (!Ft) return;
  // The stamp is made unsigned before it is split, so the shift brings in no sign bits:
  // 0x0000000100000002 gives a low part of 2 and a high part of 1.
  Ft->dwLowDateTime = static_cast<DWORD>(static_cast<UInt64>(Stamp) & 0xFFFFFFFFu);
  Ft->dwHighDateTime = static_cast<DWORD>(static_cast<UInt64>(Stamp) >> 32);
}

} // namespace

LSTATUS RegOpenKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD /*ulOptions*/, REGSAM samDesired, PHKEY phkResult) {
  if (!phkResult) return ERROR_INVALID_PARAMETER;
  *phkResult = nullptr;
  TKeyHandle base;
  std::vector<String> parts;
  LONG r = UsePath(hKey, lpSubKey, base, parts);
  if (r != ERROR_SUCCESS) return r;
  Int64 key = 0;
  // A null or empty subkey leaves parts empty, so Walk ends on the base key and the caller gets a
  // second, independent handle to it.
  r = kxreg::RunRead(base.Root, [&](TStore& S) { return Walk(S, base.Key, parts, key); });
  if (r == ERROR_SUCCESS) *phkResult = NewHandle({base.Root, key, samDesired});
  return r;
}

LSTATUS RegCreateKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD /*Reserved*/, LPWSTR /*lpClass*/,
                        DWORD /*dwOptions*/, REGSAM samDesired,
                        LPSECURITY_ATTRIBUTES /*lpSecurityAttributes*/, PHKEY phkResult,
                        LPDWORD lpdwDisposition) {
  if (!phkResult) return ERROR_INVALID_PARAMETER;
  *phkResult = nullptr;
  TKeyHandle base;
  std::vector<String> parts;
  LONG r = UsePath(hKey, lpSubKey, base, parts);
  if (r != ERROR_SUCCESS) return r;
  Int64 key = 0;
  // An existing key opens without the right to create subkeys.
  r = kxreg::RunRead(base.Root, [&](TStore& S) { return Walk(S, base.Key, parts, key); });
  DWORD disposition = REG_OPENED_EXISTING_KEY;
  if (r == ERROR_FILE_NOT_FOUND) {
    if ((r = NeedAccess(base, KEY_CREATE_SUB_KEY)) != ERROR_SUCCESS) return r;
    r = kxreg::RunWrite(base.Root, [&](TStore& S) {
      // Walk again inside the write transaction: another writer may have made part of the path.
      Int64 k = base.Key;
      LONG rr = S.CheckKey(k);
      for (std::size_t i = 0; rr == ERROR_SUCCESS && i < parts.size(); ++i) {
        // The parent goes in by value and the child comes back in the same variable. AddChild
        // below uses k as the parent, so this relies on FindChild leaving k alone when the name is
        // missing.
        rr = S.FindChild(k, parts[i], k);
        if (rr == ERROR_FILE_NOT_FOUND) {
          rr = S.AddChild(k, parts[i], k);
          // Set as soon as one component is created. If another writer completed the whole path in
          // the meantime, nothing is added here and the result stays REG_OPENED_EXISTING_KEY.
          disposition = REG_CREATED_NEW_KEY;
        }
      }
      key = k;
      return rr;
    });
  }
  if (r != ERROR_SUCCESS) return r;
  *phkResult = NewHandle({base.Root, key, samDesired});
  if (lpdwDisposition) *lpdwDisposition = disposition;
  return ERROR_SUCCESS;
}

LSTATUS RegCloseKey(HKEY hKey) {
  TKeyHandle k;
  // Resolve takes HandlesMutex itself and the mutex is not recursive, so it must return before the
  // guard below locks it.
  LONG r = Resolve(hKey, k);
  if (r != ERROR_SUCCESS) return r;
  std::lock_guard<std::mutex> guard(HandlesMutex);
  // Removal and delete happen under the lock, because Resolve reads the record through a raw
  // pointer while holding the same lock.
  delete static_cast<TKeyHandle*>(kxhandle::Remove(hKey, THandleKind::hkRegKey));
  return ERROR_SUCCESS;
}

LSTATUS RegFlushKey(HKEY hKey) {
  TKeyHandle k;
  LONG r = Resolve(hKey, k);
  // The handle only selects the store; the whole database of its root is flushed, not one key.
  return r != ERROR_SUCCESS ? r : kxreg::FlushStore(k.Root);
}

LSTATUS RegDeleteKeyW(HKEY hKey, LPCWSTR lpSubKey) {
  if (!lpSubKey) return ERROR_INVALID_PARAMETER;
  TKeyHandle base;
  std::vector<String> parts;
  LONG r = UsePath(hKey, lpSubKey, base, parts);
  if (r != ERROR_SUCCESS) return r;
  return kxreg::RunWrite(base.Root, [&](TStore& S) {
    Int64 key = 0;
    LONG rr = Walk(S, base.Key, parts, key);
    if (rr != ERROR_SUCCESS) return rr;
    // A path without components leads back to the base key, so this is what keeps a root key's own
    // row from being deleted. The casts keep the lambda's return type LONG on all its paths.
    if (key == kxreg::RootKeyId) return static_cast<LONG>(ERROR_ACCESS_DENIED);
    DWORD children = 0;
    // Counting and removing in one write transaction means no other writer can add a subkey in
    // between, which would leave it without a parent.
    if ((rr = S.CountChildren(key, children)) != ERROR_SUCCESS) return rr;
    return children ? static_cast<LONG>(ERROR_ACCESS_DENIED) : S.RemoveKey(key);
  });
}

LSTATUS RegQueryValueExW(HKEY hKey, LPCWSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData,
                         LPDWORD lpcbData) {
  if (lpReserved || (lpData && !lpcbData)) return ERROR_INVALID_PARAMETER;
  TKeyHandle k;
  LONG r = Use(hKey, KEY_QUERY_VALUE, k);
  if (r != ERROR_SUCCESS) return r;
  String name;
  if ((r = ValueName(lpValueName, name)) != ERROR_SUCCESS) return r;
  kxreg::TValue v;
  r = OnKey(k, false, [&](TStore& S) { return S.GetValue(k.Key, name, v); });
  if (r != ERROR_SUCCESS) return r;
  if (lpType) *lpType = v.Type;
  return CopyData(v.Data, lpData, lpcbData);
}

LSTATUS RegSetValueExW(HKEY hKey, LPCWSTR lpValueName, DWORD /*Reserved*/, DWORD dwType, const BYTE* lpData,
                       DWORD cbData) {
  if (!lpData && cbData) return ERROR_INVALID_PARAMETER;
  TKeyHandle k;
  LONG r = Use(hKey, KEY_SET_VALUE, k);
  if (r != ERROR_SUCCESS) return r;
  String name;
  if ((r = ValueName(lpValueName, name)) != ERROR_SUCCESS) return r;
  // The bytes are copied with an explicit count, so embedded nulls survive. A null pointer with a
  // count of 0 stores an empty value.
  const std::string data(reinterpret_cast<const char*>(lpData), lpData ? cbData : 0);
  return OnKey(k, true, [&](TStore& S) { return S.PutValue(k.Key, name, dwType, data); });
}

LSTATUS RegDeleteValueW(HKEY hKey, LPCWSTR lpValueName) {
  TKeyHandle k;
  LONG r = Use(hKey, KEY_SET_VALUE, k);
  if (r != ERROR_SUCCESS) return r;
  String name;
  if ((r = ValueName(lpValueName, name)) != ERROR_SUCCESS) return r;
  return OnKey(k, true, [&](TStore& S) { return S.RemoveValue(k.Key, name); });
}

LSTATUS RegEnumKeyExW(HKEY hKey, DWORD dwIndex, LPWSTR lpName, LPDWORD lpcchName, LPDWORD lpReserved,
                      LPWSTR lpClass, LPDWORD lpcchClass, PFILETIME lpftLastWriteTime) {
  if (!lpName || !lpcchName || lpReserved) return ERROR_INVALID_PARAMETER;
  TKeyHandle k;
  LONG r = Use(hKey, KEY_ENUMERATE_SUB_KEYS, k);
  if (r != ERROR_SUCCESS) return r;
  String name;
  Int64 written = 0;
  // Each call looks dwIndex up anew in name order, so adding or deleting subkeys during an
  // enumeration can move the remaining ones to other indexes.
  r = OnKey(k, false, [&](TStore& S) { return S.ChildAt(k.Key, dwIndex, name, written); });
  if (r != ERROR_SUCCESS) return r;
  // The buffer must also hold the terminating null: a name of 5 characters needs 6. When it is too
  // small, *lpcchName is left as it was, unlike the size of value data.
  if (name.size() + 1 > *lpcchName) return ERROR_MORE_DATA;
  std::memcpy(lpName, name.c_str(), (name.size() + 1) * sizeof(Char));
  *lpcchName = static_cast<DWORD>(name.size());
  // No class names are stored, so the class is always reported as empty.
  if (lpClass && lpcchClass && *lpcchClass) lpClass[0] = u'\0';
  if (lpcchClass) *lpcchClass = 0;
  ToFileTime(written, lpftLastWriteTime);
  return ERROR_SUCCESS;
}

LSTATUS RegEnumValueW(HKEY hKey, DWORD dwIndex, LPWSTR lpValueName, LPDWORD lpcchValueName,
                      LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData) {
  if (!lpValueName || !lpcchValueName || lpReserved || (lpData && !lpcbData)) return ERROR_INVALID_PARAMETER;
  TKeyHandle k;
  LONG r = Use(hKey, KEY_QUERY_VALUE, k);
  if (r != ERROR_SUCCESS) return r;
  kxreg::TValue v;
  r = OnKey(k, false, [&](TStore& S) { return S.ValueAt(k.Key, dwIndex, v); });
  if (r != ERROR_SUCCESS) return r;
  if (v.Name.size() + 1 > *lpcchValueName) return ERROR_MORE_DATA;
  std::memcpy(lpValueName, v.Name.c_str(), (v.Name.size() + 1) * sizeof(Char));
  *lpcchValueName = static_cast<DWORD>(v.Name.size());
  if (lpType) *lpType = v.Type;
  // The name and type are already written by now, so ERROR_MORE_DATA from here concerns the data
  // alone and comes with the size needed.
  return CopyData(v.Data, lpData, lpcbData);
}

LSTATUS RegQueryInfoKeyW(HKEY hKey, LPWSTR lpClass, LPDWORD lpcchClass, LPDWORD lpReserved,
                         LPDWORD lpcSubKeys, LPDWORD lpcbMaxSubKeyLen, LPDWORD lpcbMaxClassLen,
                         LPDWORD lpcValues, LPDWORD lpcbMaxValueNameLen, LPDWORD lpcbMaxValueLen,
                         LPDWORD lpcbSecurityDescriptor, PFILETIME lpftLastWriteTime) {
  if (lpReserved) return ERROR_INVALID_PARAMETER;
  TKeyHandle k;
  LONG r = Use(hKey, KEY_QUERY_VALUE, k);
  if (r != ERROR_SUCCESS) return r;
  kxreg::TKeyInfo info;
  r = kxreg::RunRead(k.Root, [&](TStore& S) { return S.Info(k.Key, info); });
  if (r != ERROR_SUCCESS) return r;
  if (lpClass && lpcchClass && *lpcchClass) lpClass[0] = u'\0';
  if (lpcchClass) *lpcchClass = 0;
  if (lpcSubKeys) *lpcSubKeys = info.SubKeys;
  // Despite the parameter names, the two maximum name lengths are counted in characters; the
  // maximum value length is in bytes.
  if (lpcbMaxSubKeyLen) *lpcbMaxSubKeyLen = info.MaxSubKeyLen;
  if (lpcbMaxClassLen) *lpcbMaxClassLen = 0;
  if (lpcValues) *lpcValues = info.Values;
  if (lpcbMaxValueNameLen) *lpcbMaxValueNameLen = info.MaxValueNameLen;
  if (lpcbMaxValueLen) *lpcbMaxValueLen = info.MaxValueLen;
  if (lpcbSecurityDescriptor) *lpcbSecurityDescriptor = 0;
  ToFileTime(info.WriteTime, lpftLastWriteTime);
  return ERROR_SUCCESS;
}

// hKey only picks the store: neither its rights nor the existence of its key is checked here, as
// each call made inside Fn does its own checks.
LSTATUS KxRegInOneTransaction(HKEY hKey, const std::function<void()>& Fn) {
  TKeyHandle k;
  LONG r = Resolve(hKey, k);
  return r != ERROR_SUCCESS ? r : kxreg::RunInOneTransaction(k.Root, Fn);
}
