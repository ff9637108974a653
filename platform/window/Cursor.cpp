// Cursors (the system cursors and our own) and the caret, drawn by inverting its rectangle in its
// window and blinking on the clock.
#include <atomic>
#include <cstring>
#include <map>

#include "platform/gdi/BmpCodec.h"
#include "platform/runtime/Resources.h"
#include "platform/window/WindowInternal.h"
#include "platform/window/backend/WindowBackend.h"

namespace {

std::map<int, HCURSOR>& SystemCursors() {
  static auto* m = new std::map<int, HCURSOR>;
  return *m;
}
std::map<std::pair<HINSTANCE, String>, HCURSOR>& OwnCursors() {
  static auto* m = new std::map<std::pair<HINSTANCE, String>, HCURSOR>;
  return *m;
}

String CursorKey(LPCWSTR name) {
  if (IS_INTRESOURCE(name))
    return u"#" + String(1, static_cast<char16_t>(reinterpret_cast<std::uintptr_t>(name)));
  String s = name;
  for (auto& c : s)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  return s;
}

// A system cursor: a 32 x 32 shape whose hot spot suits its kind.
HCURSOR MakeSystemCursor(int id) {
  BYTE andPlane[32 * 4];
  BYTE xorPlane[32 * 4] = {};
  for (auto& b : andPlane)
    b = 0xFF;
  // A small solid block at the hot spot stands for the shape.
  for (int y = 0; y < 12; ++y) {
    andPlane[y * 4] = 0x00;
    xorPlane[y * 4] = static_cast<BYTE>(y == 0 || y == 11 ? 0xFF : 0x81);
  }
  bool centred = id != 32512 && id != 32649 && id != 32650 && id != 32651 && id != 32516;
  int hot = centred ? 4 : 0;
  return CreateCursor(nullptr, hot, hot, 32, 32, andPlane, xorPlane);
}

// Cursors loaded from the program's resources, shared by every load of the same name and never destroyed.
std::map<String, HCURSOR>& ResourceCursors() {
  static auto* m = new std::map<String, HCURSOR>;
  return *m;
}

// A cursor file (a directory of images with their hot spots, each a bitmap of twice its height: the
// image, then its mask): the first image becomes a cursor, null when the data is not such a file.
// Pixels the mask leaves transparent get alpha 0; an image of 32 bits without any alpha gets 255 on the
// others.
HCURSOR CursorFromFile(const BYTE* data, std::size_t size) {
  if (size < 22 || kxgdi::GetLE16(data) != 0 || kxgdi::GetLE16(data + 2) != 2 ||
      kxgdi::GetLE16(data + 4) == 0)
    return nullptr;
  const int hotX = kxgdi::GetLE16(data + 10), hotY = kxgdi::GetLE16(data + 12);
  const DWORD bytes = kxgdi::GetLE32(data + 14), offset = kxgdi::GetLE32(data + 18);
  if (offset >= size || bytes > size - offset) return nullptr;
  kxgdi::TDibImage image;
  std::size_t used = 0;
  if (kxgdi::ReadDib(data + offset, bytes, true, image, &used) != kxgdi::TBmpResult::Ok) return nullptr;
  const LONG w = image.Width, h = image.Height;
  const std::size_t maskStride = static_cast<std::size_t>((w + 31) / 32 * 4);
  if (bytes - used < maskStride * static_cast<std::size_t>(h)) return nullptr;
  const BYTE* mask = data + offset + used;
  bool hasAlpha = false;
  for (DWORD px : image.Pixels)
    hasAlpha |= (px >> 24) != 0;
  // The mask bitmap takes top-down rows of whole words; the file's rows run bottom-up.
  const std::size_t monoStride = static_cast<std::size_t>((w + 15) / 16 * 2);
  std::vector<BYTE> mono(monoStride * static_cast<std::size_t>(h), 0);
  for (LONG y = 0; y < h; ++y) {
    const BYTE* row = mask + maskStride * static_cast<std::size_t>(h - 1 - y);
    for (LONG x = 0; x < w; ++x) {
      const bool transparent = (row[x / 8] >> (7 - x % 8)) & 1;
      DWORD& px = image.Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                               static_cast<std::size_t>(x)];
      if (transparent) {
        mono[monoStride * static_cast<std::size_t>(y) + static_cast<std::size_t>(x / 8)] |=
            static_cast<BYTE>(0x80 >> (x % 8));
        px = 0;
      } else if (!hasAlpha) {
        px |= 0xFF000000u;
      }
    }
  }
  BITMAPINFO bi{};
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP color = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HBITMAP monoBitmap = CreateBitmap(w, h, 1, 1, mono.data());
  HICON cursor = nullptr;
  if (color && bits && monoBitmap) {
    std::memcpy(bits, image.Pixels.data(), image.Pixels.size() * sizeof(DWORD));
    ICONINFO ii{FALSE, static_cast<DWORD>(hotX), static_cast<DWORD>(hotY), monoBitmap, color};
    cursor = CreateIconIndirect(&ii);
  }
  if (color) DeleteObject(color);
  if (monoBitmap) DeleteObject(monoBitmap);
  return cursor;
}

// The program's cursor resource of that name (type "CURSOR"), loaded once.
HCURSOR LoadResourceCursor(const String& key) {
  auto& m = ResourceCursors();
  if (auto it = m.find(key); it != m.end()) return it->second;
  const TResourceBlock* block = FindResourceBlock(nullptr, key, u"CURSOR");
  HCURSOR c = block ? CursorFromFile(block->Data, block->Size) : nullptr;
  if (c) m[key] = c;
  return c;
}

// The blink time is the system's; each thread's caret blinks on its own timer.
std::atomic<UINT> gBlink{530};
constexpr UINT_PTR kBlinkTimer = 0xCA7E;

kxwin::CaretState& MyCaret() {
  return kxwin::MyQueue()->caret;
}

// Inverts the caret's rectangle in its window: once shows it, twice restores the pixels.
void InvertCaret(const kxwin::CaretState& c) {
  HDC dc = GetDC(c.owner);
  if (!dc) return;
  PatBlt(dc, c.pos.x, c.pos.y, c.width, c.height, DSTINVERT);
  ReleaseDC(c.owner, dc);
}

void SetDrawn(kxwin::CaretState& c, bool on) {
  if (c.on == on || !c.owner) return;
  c.on = on;
  InvertCaret(c);
}

// The blink timer runs on the caret window's thread, whose caret it is.
void Blink(HWND, UINT, UINT_PTR, DWORD) {
  kxwin::CaretState& c = MyCaret();
  if (c.owner && c.hidden == 0) SetDrawn(c, !c.on);
}

void RestartBlink(const kxwin::CaretState& c) {
  if (c.owner) kxwin::SetSystemTimer(c.owner, kBlinkTimer, gBlink, Blink);
}

} // namespace

namespace kxwin {
void DropCaretOf(HWND h) {
  auto w = FindAny(h);
  QueuePtr q = w ? QueueOf(w->tid) : nullptr;
  if (!q || q->caret.owner != h) return;
  KillSystemTimer(h, kBlinkTimer);
  q->caret = CaretState{};
}
} // namespace kxwin

using namespace kxwin;

HCURSOR LoadCursorW(HINSTANCE inst, LPCWSTR name) {
  if (!name) return nullptr;
  Guard g;
  if (auto it = OwnCursors().find({inst, CursorKey(name)}); it != OwnCursors().end()) return it->second;
  if (!inst && !IS_INTRESOURCE(name)) return LoadResourceCursor(CursorKey(name));
  if (!inst) {
    int id = static_cast<int>(reinterpret_cast<std::uintptr_t>(name));
    static const int known[] = {32512, 32513, 32514, 32515, 32516, 32642, 32643,
                                32644, 32645, 32646, 32648, 32649, 32650, 32651};
    bool ok = false;
    for (int k : known)
      ok |= k == id;
    if (!ok) return nullptr;
    auto& m = SystemCursors();
    auto it = m.find(id);
    if (it != m.end()) return it->second;
    HCURSOR c = MakeSystemCursor(id);
    m[id] = c;
    return c;
  }
  return nullptr;
}

HICON LoadIconW(HINSTANCE inst, LPCWSTR name) {
  if (!inst && IS_INTRESOURCE(name)) {
    if (HICON stock = SharedStockIcon(name)) return stock;
    return LoadCursorW(nullptr, IDC_ARROW);
  }
  return LoadCursorW(inst, name);
}

void KxRegisterCursor(HINSTANCE inst, LPCWSTR name, HCURSOR c) {
  if (!name) return;
  Guard g;
  OwnCursors()[{inst, CursorKey(name)}] = c;
}

int KxSystemCursorId(HCURSOR c) {
  Guard g;
  for (auto& [id, h] : SystemCursors())
    if (h == c) return id;
  return 0;
}

HCURSOR CreateCursor(HINSTANCE, int hx, int hy, int w, int h, const void* andPlane, const void* xorPlane) {
  if (w <= 0 || h <= 0 || !andPlane || !xorPlane) return nullptr;
  HBITMAP mask = CreateBitmap(w, h, 1, 1, andPlane);
  HBITMAP color = CreateBitmap(w, h, 1, 1, xorPlane);
  ICONINFO ii{FALSE, static_cast<DWORD>(hx), static_cast<DWORD>(hy), mask, color};
  HICON icon = CreateIconIndirect(&ii);
  DeleteObject(mask);
  DeleteObject(color);
  return icon;
}

BOOL DestroyCursor(HCURSOR c) {
  if (KxSystemCursorId(c)) return TRUE;
  {
    Guard g;
    for (auto& [key, h] : ResourceCursors())
      if (h == c) return TRUE; // shared: it stays
  }
  return DestroyIcon(c);
}

HCURSOR SetCursor(HCURSOR c) {
  Guard g;
  auto& st = S();
  HCURSOR old = st.currentCursor;
  if (c != old) {
    st.currentCursor = c;
    Backend().SetCursorShape(c, KxSystemCursorId(c), c && st.cursorCount >= 0);
  }
  return old;
}

HCURSOR GetCursor() {
  Guard g;
  return S().currentCursor;
}

BOOL GetCursorPos(LPPOINT p) {
  if (!p) return FALSE;
  Guard g;
  *p = S().cursor;
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  Backend().WarpPointer(POINT{x, y});
  SinkMouseMove(POINT{x, y});
  return TRUE;
}

int ShowCursor(BOOL show) {
  Guard g;
  auto& st = S();
  st.cursorCount += show ? 1 : -1;
  Backend().SetCursorShape(st.currentCursor, KxSystemCursorId(st.currentCursor),
                           st.currentCursor && st.cursorCount >= 0);
  return st.cursorCount;
}

BOOL ClipCursor(const RECT*) {
  return TRUE;
}

// The caret belongs to the thread that made it, on one of that thread's windows; each call acts on the
// calling thread's caret.
BOOL CreateCaret(HWND h, HBITMAP bmp, int w, int hgt) {
  auto wnd = Find(h);
  if (!wnd) return FALSE;
  if (wnd->tid != GetCurrentThreadId()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  DestroyCaret();
  CaretState& c = MyCaret();
  c = CaretState{};
  c.owner = h;
  c.width = w ? w : GetSystemMetrics(SM_CXBORDER);
  c.height = hgt ? hgt : GetSystemMetrics(SM_CYBORDER);
  if (bmp && reinterpret_cast<std::uintptr_t>(bmp) > 1) {
    BITMAP bm{};
    if (GetObjectW(bmp, sizeof bm, &bm)) {
      c.width = bm.bmWidth;
      c.height = bm.bmHeight;
    }
  }
  return TRUE;
}

BOOL DestroyCaret() {
  CaretState& c = MyCaret();
  if (!c.owner) return FALSE;
  if (IsWindow(c.owner)) {
    SetDrawn(c, false);
    KillSystemTimer(c.owner, kBlinkTimer);
  }
  c = CaretState{};
  return TRUE;
}

BOOL ShowCaret(HWND h) {
  CaretState& c = MyCaret();
  if (!c.owner || (h && h != c.owner) || c.hidden == 0) return FALSE;
  if (--c.hidden == 0) {
    SetDrawn(c, true);
    RestartBlink(c);
  }
  return TRUE;
}

BOOL HideCaret(HWND h) {
  CaretState& c = MyCaret();
  if (!c.owner || (h && h != c.owner)) return FALSE;
  if (c.hidden++ == 0) SetDrawn(c, false);
  return TRUE;
}

BOOL SetCaretPos(int x, int y) {
  CaretState& c = MyCaret();
  if (!c.owner) return FALSE;
  bool was = c.on;
  SetDrawn(c, false);
  c.pos = {x, y};
  if (was || c.hidden == 0) SetDrawn(c, c.hidden == 0);
  RestartBlink(c);
  return TRUE;
}

BOOL GetCaretPos(LPPOINT p) {
  if (!p) return FALSE;
  *p = MyCaret().pos;
  return TRUE;
}

UINT GetCaretBlinkTime() {
  return gBlink;
}

BOOL SetCaretBlinkTime(UINT ms) {
  gBlink = ms ? ms : 530;
  RestartBlink(MyCaret());
  return TRUE;
}
