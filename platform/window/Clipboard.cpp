// The clipboard, within the process, and the memory blocks it holds.
#include <cstring>
#include <map>
#include <vector>

#include "platform/runtime/Handles.h"
#include "platform/window/WindowInternal.h"

namespace {

// The handle table holds the block from GlobalAlloc until GlobalFree deletes it. The vector is not
// resized in between, so a pointer from GlobalLock stays good until then.
struct Block {
  std::vector<BYTE> bytes;
  int locks = 0;
};

// The block of a handle, or null with ERROR_INVALID_HANDLE. The window layer's lock guards the blocks.
Block* BlockOf(HGLOBAL h) {
  auto* b = kxhandle::FindAs<Block>(h, THandleKind::hkGlobalMemory);
  if (!b) SetLastError(ERROR_INVALID_HANDLE);
  return b;
}

// Access goes by thread, not by window: openBy is compared with the calling thread, while owner is
// only kept for GetClipboardOwner. The clipboard owns the handles in data and frees them when they
// are replaced or emptied.
struct Clip {
  bool open = false;
  TThreadID openBy = 0;
  HWND owner = nullptr;
  std::map<UINT, HANDLE> data;
  std::map<String, UINT> formats;
  UINT nextFormat = 0xC000;
};
Clip gClip;

// A bitmap is a GDI object, not a memory block, so it needs DeleteObject; any other format is
// taken to hold an HGLOBAL.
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
  // A request for 0 bytes gets one, so a GlobalSize of 0 means a bad handle. The bytes are zeroed
  // whatever the flags.
  b->bytes.assign(bytes ? bytes : 1, 0);
  HGLOBAL h = kxhandle::Add(THandleKind::hkGlobalMemory, b);
  if (!h) {
    delete b;
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  }
  return h;
}

LPVOID GlobalLock(HGLOBAL h) {
  Guard g;
  Block* b = BlockOf(h);
  if (!b) return nullptr;
  ++b->locks;
  return b->bytes.data();
}

BOOL GlobalUnlock(HGLOBAL h) {
  Guard g;
  Block* b = BlockOf(h);
  if (!b || b->locks == 0) return FALSE;
  // TRUE means still locked: a count of 2 drops to 1 and gives TRUE, then 1 drops to 0 and gives
  // FALSE.
  return --b->locks > 0;
}

std::size_t GlobalSize(HGLOBAL h) {
  Guard g;
  Block* b = BlockOf(h);
  return b ? b->bytes.size() : 0;
}

HGLOBAL GlobalFree(HGLOBAL h) {
  Guard g;
  auto* b = static_cast<Block*>(kxhandle::Remove(h, THandleKind::hkGlobalMemory));
  if (!b) {
    SetLastError(ERROR_INVALID_HANDLE);
    return h;
  }
  delete b;
  return nullptr;
}

BOOL OpenClipboard(HWND owner) {
  Guard g;
  // The thread that has it open may open it again; opens are not counted, so one CloseClipboard
  // ends them.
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
  // Setting the handle already stored must not free it, since it stays in use.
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
    // The guard is already held and GlobalLock takes it again, so the lock must be re-entrant.
    auto* src = static_cast<const char16_t*>(GlobalLock(u->second));
    std::size_t n = 0;
    std::size_t cap = GlobalSize(u->second) / 2;
    while (n < cap && src[n])
      ++n;
    // The block comes zeroed, so the extra byte is the terminator.
    HGLOBAL a = GlobalAlloc(GHND, n + 1);
    auto* dst = static_cast<char*>(GlobalLock(a));
    for (std::size_t i = 0; i < n; ++i)
      dst[i] = src[i] < 0x100 ? static_cast<char>(src[i]) : '?';
    GlobalUnlock(a);
    GlobalUnlock(u->second);
    // Storing the block hands it to the clipboard, and later CF_TEXT requests get the same handle.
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
