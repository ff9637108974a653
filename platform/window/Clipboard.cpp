// The clipboard, within the process, and the memory blocks it holds.
#include <cstring>
#include <map>
#include <vector>

#include "platform/window/WindowInternal.h"

namespace {

struct Block {
  std::vector<BYTE> bytes;
  int locks = 0;
};

std::map<void*, Block*>& Blocks() {
  static auto* m = new std::map<void*, Block*>;
  return *m;
}

struct Clip {
  bool open = false;
  TThreadID openBy = 0;
  HWND owner = nullptr;
  std::map<UINT, HANDLE> data;
  std::map<String, UINT> formats;
  UINT nextFormat = 0xC000;
};
Clip gClip;

void FreeData(UINT format, HANDLE h) {
  if (!h) return;
  if (format == CF_BITMAP)
    DeleteObject(h);
  else
    GlobalFree(h);
}

} // namespace

using namespace kxwin;

HGLOBAL GlobalAlloc(UINT, std::size_t bytes) {
  auto* b = new Block;
  b->bytes.assign(bytes ? bytes : 1, 0);
  Guard g;
  Blocks()[b] = b;
  return b;
}

LPVOID GlobalLock(HGLOBAL h) {
  Guard g;
  auto it = Blocks().find(h);
  if (it == Blocks().end()) return nullptr;
  ++it->second->locks;
  return it->second->bytes.data();
}

BOOL GlobalUnlock(HGLOBAL h) {
  Guard g;
  auto it = Blocks().find(h);
  if (it == Blocks().end() || it->second->locks == 0) return FALSE;
  return --it->second->locks > 0;
}

std::size_t GlobalSize(HGLOBAL h) {
  Guard g;
  auto it = Blocks().find(h);
  return it == Blocks().end() ? 0 : it->second->bytes.size();
}

HGLOBAL GlobalFree(HGLOBAL h) {
  Guard g;
  auto it = Blocks().find(h);
  if (it == Blocks().end()) return h;
  delete it->second;
  Blocks().erase(it);
  return nullptr;
}

BOOL OpenClipboard(HWND owner) {
  Guard g;
  if (gClip.open && gClip.openBy != GetCurrentThreadId()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  gClip.open = true;
  gClip.openBy = GetCurrentThreadId();
  gClip.owner = owner;
  return TRUE;
}

BOOL CloseClipboard() {
  Guard g;
  if (!gClip.open || gClip.openBy != GetCurrentThreadId()) return FALSE;
  gClip.open = false;
  return TRUE;
}

BOOL EmptyClipboard() {
  Guard g;
  if (!gClip.open || gClip.openBy != GetCurrentThreadId()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  for (auto& [f, h] : gClip.data)
    FreeData(f, h);
  gClip.data.clear();
  return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE h) {
  Guard g;
  if (!gClip.open || gClip.openBy != GetCurrentThreadId() || !h) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  auto it = gClip.data.find(format);
  if (it != gClip.data.end() && it->second != h) FreeData(format, it->second);
  gClip.data[format] = h;
  return h;
}

HANDLE GetClipboardData(UINT format) {
  Guard g;
  if (!gClip.open || gClip.openBy != GetCurrentThreadId()) return nullptr;
  auto it = gClip.data.find(format);
  if (it != gClip.data.end()) return it->second;
  if (format == CF_TEXT) {
    // Made from the Unicode text on request, as the platform does.
    auto u = gClip.data.find(CF_UNICODETEXT);
    if (u == gClip.data.end()) return nullptr;
    auto* src = static_cast<const char16_t*>(GlobalLock(u->second));
    std::size_t n = 0;
    std::size_t cap = GlobalSize(u->second) / 2;
    while (n < cap && src[n])
      ++n;
    HGLOBAL a = GlobalAlloc(GHND, n + 1);
    auto* dst = static_cast<char*>(GlobalLock(a));
    for (std::size_t i = 0; i < n; ++i)
      dst[i] = src[i] < 0x100 ? static_cast<char>(src[i]) : '?';
    GlobalUnlock(a);
    GlobalUnlock(u->second);
    gClip.data[CF_TEXT] = a;
    return a;
  }
  return nullptr;
}

BOOL IsClipboardFormatAvailable(UINT format) {
  Guard g;
  if (gClip.data.count(format)) return TRUE;
  return format == CF_TEXT && gClip.data.count(CF_UNICODETEXT);
}

UINT RegisterClipboardFormatW(LPCWSTR name) {
  return RegisterWindowMessageW(name);
}

HWND GetClipboardOwner() {
  Guard g;
  return gClip.owner;
}
