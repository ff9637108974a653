// The handle table and the GDI objects: pens, brushes, bitmaps, fonts, palettes, icons and the stock
// objects; GetObject, SelectObject, DeleteObject.
#include <algorithm>
#include <cstring>

#include "platform/gdi/GdiInternal.h"
#include "platform/runtime/Handles.h"

namespace kxgdi {

// Creates, looks up, copies and destroys the GDI objects behind their handles. A create call
// checks its arguments, builds a record tagged with a type and registers it; later calls turn the
// handle back into the record through the As functions, which give null when the tag does not
// match. Lock() guards the records and is recursive because some calls hold it while calling
// others, as CopyImage does with CopyIcon and DeleteObject. Deletion and selection work together
// through a count in the record, so an object in use outlives DeleteObject until the last release.
// Monochrome pixels are held as 32-bit words too and are packed to single bits only when a
// transfer call hands them out.
std::recursive_mutex& Lock() {
  static std::recursive_mutex m;
  return m;
}

// Stores the new handle in the record as well, so creators can return either this result or
// obj->handle.
HGDIOBJ Register(GdiObject* obj) {
  obj->handle = kxhandle::Add(THandleKind::hkGdi, obj);
  return obj->handle;
}

// Has to run before the record is freed, since it reads the handle from it and the table entry
// refers to it.
void Unregister(GdiObject* obj) {
  kxhandle::Remove(obj->handle, THandleKind::hkGdi);
  obj->handle = nullptr;
}

// Finds any kind of GDI object, icons included; callers that need one kind must still check the
// type.
GdiObject* Lookup(const void* h) {
  return kxhandle::FindAs<GdiObject>(h, THandleKind::hkGdi);
}

// Screen and memory DCs carry different type tags but share one record, so the single-type As
// cannot serve here.
Dc* AsDc(HDC h) {
  GdiObject* o = Lookup(h);
  if (!o || (o->type != OBJ_DC && o->type != OBJ_MEMDC)) return nullptr;
  return static_cast<Dc*>(o);
}

// Both pen kinds are the same record; the tag only decides which structure GetObject reports.
Pen* AsPen(const void* h) {
  GdiObject* o = Lookup(h);
  if (!o || (o->type != OBJ_PEN && o->type != OBJ_EXTPEN)) return nullptr;
  return static_cast<Pen*>(o);
}

// Accepts the platform's "system colour index plus one" in place of a handle. Values 1 to 31 stand
// for indexes 0 to 30, so 6 yields the brush of system colour 5. Null is outside that range and
// goes through the ordinary lookup.
Brush* AsBrush(const void* h) {
  auto v = reinterpret_cast<std::uintptr_t>(h);
  if (v >= 1 && v <= 31) return As<Brush>(GetSysColorBrush(static_cast<int>(v - 1)), OBJ_BRUSH);
  return As<Brush>(h, OBJ_BRUSH);
}

// Lies above the platform's small OBJ_ numbers, so an icon can never pass a type check meant for
// another object.
static constexpr DWORD kObjIcon = 0x100; // our own type tag; icons are not GDI objects on the platform

Icon* AsIcon(const void* h) {
  return As<Icon>(h, kObjIcon);
}

// The handle goes first, so that no lookup can reach a record being torn down. The type stays
// readable after that, and a font must give up its face while the record still exists.
static void DestroyObject(GdiObject* o) {
  Unregister(o);
  if (o->type == OBJ_FONT) ReleaseFontFace(static_cast<Font*>(o));
  delete o;
}

// Each call must be paired with one ReleaseSelected, or the object can never be destroyed after a
// DeleteObject.
void AddSelected(HGDIOBJ h) {
  if (GdiObject* o = Lookup(h)) ++o->selected;
}

// Finishes a delete that was put off. With two DCs holding a pen, DeleteObject only marks it; the
// first release takes the count from 2 to 1, the second to 0, and there the pen is destroyed. The
// caller must not use the handle afterwards.
void ReleaseSelected(HGDIOBJ h) {
  GdiObject* o = Lookup(h);
  if (!o) return;
  if (o->selected > 0) --o->selected;
  if (o->selected == 0 && o->deletePending) DestroyObject(o);
}

// Gives a zeroed, top-down bitmap that is already registered. The store takes one 32-bit word per
// pixel whatever bpp says; bpp only affects how pixels are converted and reported. Arguments are
// not checked here, so callers pass sizes that are not negative.
Bitmap* NewBitmap(int w, int h, int bpp) {
  auto* b = new Bitmap();
  b->type = OBJ_BITMAP;
  b->width = w;
  b->height = h;
  b->bpp = bpp;
  // One factor is widened first so that the product is computed as size_t and not as int.
  b->store.assign(static_cast<size_t>(w) * h, 0);
  Register(b);
  return b;
}

// The top byte selects the kind of reference. 0xFF000005 asks for system colour 5, while
// 0x00123456 is already a plain colour and passes through. Any other top byte is simply dropped.
COLORREF ResolveColor(COLORREF c) {
  if ((c & 0xFF000000) == 0xFF000000) return GetSysColor(static_cast<int>(c & 0xFF));
  if ((c & 0xFF000000) == 0x01000000) return 0; // palette index: black at 32 bits
  return c & 0x00FFFFFF;
}

} // namespace kxgdi

using namespace kxgdi;

// ---------------------------------------------------------------------------------------------------
// Pens
static HPEN NewPen(int fullStyle, int width, COLORREF color, bool ext) {
  auto* p = new Pen();
  p->type = ext ? OBJ_EXTPEN : OBJ_PEN;
  // The full style is kept for GetObject to report; the fields after it are the same value split
  // by mask, ready for drawing.
  p->fullStyle = fullStyle;
  p->style = fullStyle & PS_STYLE_MASK;
  p->geometric = (fullStyle & PS_TYPE_MASK) == PS_GEOMETRIC;
  p->endCap = fullStyle & PS_ENDCAP_MASK;
  p->join = fullStyle & PS_JOIN_MASK;
  p->width = width;
  p->color = color;
  p->ext = ext;
  return static_cast<HPEN>(Register(p));
}

// Never fails on odd arguments: an unknown style becomes solid and a negative width becomes 0. A
// dashed style survives only at width 0 or 1, so PS_DASH with width 3 gives a solid pen.
HPEN CreatePen(int style, int width, COLORREF color) {
  if (style < PS_SOLID || style > PS_INSIDEFRAME) style = PS_SOLID;
  width = std::max(width, 0);
  // Wide pens are always solid on the platform's old pen call.
  if (width > 1 && style >= PS_DASH && style <= PS_DASHDOTDOT) style = PS_SOLID;
  return NewPen(style, width, color, false);
}

// Only the x part of the width counts; y is ignored.
HPEN CreatePenIndirect(const LOGPEN* lp) {
  if (!lp) return nullptr;
  return CreatePen(static_cast<int>(lp->lopnStyle), lp->lopnWidth.x, lp->lopnColor);
}

// Stricter than CreatePen: bad combinations are refused instead of corrected. The pen is built by
// NewPen first, then the parts that come from the brush and the user style are filled in.
HPEN ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* lb, DWORD cStyle, const DWORD* pstyle) {
  if (!lb) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  bool geometric = (style & PS_TYPE_MASK) == PS_GEOMETRIC;
  int st = static_cast<int>(style & PS_STYLE_MASK);
  // A cosmetic pen must be exactly 1 wide, a user style needs its array and other styles must come
  // without one, and the alternate style is for cosmetic pens only.
  if ((!geometric && width != 1) || (st == PS_USERSTYLE && (cStyle == 0 || !pstyle)) ||
      (st != PS_USERSTYLE && cStyle != 0) || (geometric && st == PS_ALTERNATE)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  HPEN h = NewPen(static_cast<int>(style), static_cast<int>(width), lb->lbStyle == BS_NULL ? 0 : lb->lbColor,
                  true);
  Pen* p = AsPen(h);
  // A null brush makes the pen draw nothing. Only the split style changes; fullStyle keeps what
  // the caller passed, and GetObject derives its BS_NULL report from the split style.
  if (lb->lbStyle == BS_NULL) p->style = PS_NULL;
  // The dash array is copied, so the caller may free its own after the call.
  if (st == PS_USERSTYLE) p->userStyle.assign(pstyle, pstyle + cStyle);
  return h;
}

// ---------------------------------------------------------------------------------------------------
// Brushes
static HBRUSH NewBrush(UINT style, COLORREF color, int hatch) {
  auto* b = new Brush();
  b->type = OBJ_BRUSH;
  b->style = style;
  b->color = color;
  b->hatch = hatch;
  return static_cast<HBRUSH>(Register(b));
}

HBRUSH CreateSolidBrush(COLORREF color) {
  return NewBrush(BS_SOLID, color, 0);
}

HBRUSH CreateHatchBrush(int hatch, COLORREF color) {
  if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return NewBrush(BS_HATCHED, color, hatch);
}

// Takes a snapshot of the bitmap's pixels, so later drawing on the bitmap does not alter the
// brush. The handle is kept only to be reported by GetObject.
HBRUSH CreatePatternBrush(HBITMAP hbm) {
  std::lock_guard<std::recursive_mutex> g(Lock());
  Bitmap* bm = AsBitmap(hbm);
  if (!bm || bm->width == 0 || bm->height == 0) return nullptr;
  HBRUSH h = NewBrush(BS_PATTERN, 0, 0);
  Brush* b = AsBrush(h);
  b->monoPattern = bm->bpp == 1;
  b->patW = bm->width;
  b->patH = bm->height;
  b->pattern.resize(static_cast<size_t>(bm->width) * bm->height);
  // Going through top() and rowStep() puts the pattern in top-down order even when the source is a
  // bottom-up DIB.
  for (int y = 0; y < bm->height; ++y) {
    auto* row = reinterpret_cast<DWORD*>(bm->top() + static_cast<std::ptrdiff_t>(y) * bm->rowStep());
    std::memcpy(&b->pattern[static_cast<size_t>(y) * bm->width], row, bm->width * 4);
  }
  b->patternBitmap = hbm;
  return h;
}

// The meaning of lbHatch depends on the style: a hatch number for BS_HATCHED, a bitmap handle for
// BS_PATTERN, unused otherwise.
HBRUSH CreateBrushIndirect(const LOGBRUSH* lb) {
  if (!lb) return nullptr;
  switch (lb->lbStyle) {
  case BS_SOLID:
    return CreateSolidBrush(lb->lbColor);
  case BS_NULL:
    return NewBrush(BS_NULL, 0, 0);
  case BS_HATCHED:
    return CreateHatchBrush(static_cast<int>(lb->lbHatch), lb->lbColor);
  case BS_PATTERN:
    return CreatePatternBrush(reinterpret_cast<HBITMAP>(lb->lbHatch));
  default:
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
}

// ---------------------------------------------------------------------------------------------------
// Stock objects
static HGDIOBJ StockSlot(int i) {
  // Slots that are not filled below stay null, and so does the answer for an index outside 0 to
  // 19.
  static HGDIOBJ table[20] = {};
  static std::once_flag once;
  // Builds the whole table on the first request, once even with several threads. Nothing called
  // from inside may ask for a stock object, because entering call_once again on the same flag
  // would not return.
  std::call_once(once, [] {
    auto stockBrush = [](UINT style, COLORREF c) {
      HBRUSH h = NewBrush(style, c, 0);
      // The stock mark turns DeleteObject into a successful no-op, so these handles stay valid for
      // the life of the process.
      AsBrush(h)->stock = true;
      return reinterpret_cast<HGDIOBJ>(h);
    };
    auto stockPen = [](int style, COLORREF c) {
      HPEN h = NewPen(style, 0, c, false);
      AsPen(h)->stock = true;
      return reinterpret_cast<HGDIOBJ>(h);
    };
    table[WHITE_BRUSH] = stockBrush(BS_SOLID, RGB(255, 255, 255));
    table[LTGRAY_BRUSH] = stockBrush(BS_SOLID, RGB(192, 192, 192));
    table[GRAY_BRUSH] = stockBrush(BS_SOLID, RGB(128, 128, 128));
    table[DKGRAY_BRUSH] = stockBrush(BS_SOLID, RGB(64, 64, 64));
    table[BLACK_BRUSH] = stockBrush(BS_SOLID, 0);
    table[NULL_BRUSH] = stockBrush(BS_NULL, 0);
    table[WHITE_PEN] = stockPen(PS_SOLID, RGB(255, 255, 255));
    table[BLACK_PEN] = stockPen(PS_SOLID, 0);
    table[NULL_PEN] = stockPen(PS_NULL, 0);
    table[DC_BRUSH] = stockBrush(BS_SOLID, RGB(255, 255, 255));
    table[DC_PEN] = stockPen(PS_SOLID, 0);
    auto stockFont = [](const char16_t* face, LONG height, BYTE pitch) {
      LOGFONTW lf{};
      // A negative height asks for a character height, a positive one for a cell height including
      // internal leading.
      lf.lfHeight = height;
      lf.lfWeight = FW_NORMAL;
      lf.lfPitchAndFamily = pitch;
      // Stops one short of the array's size; the structure was zeroed, so the name stays
      // terminated.
      for (int k = 0; face[k] && k < LF_FACESIZE - 1; ++k)
        lf.lfFaceName[k] = face[k];
      HFONT h = CreateFontIndirectW(&lf);
      AsFont(h)->stock = true;
      return reinterpret_cast<HGDIOBJ>(h);
    };
    table[OEM_FIXED_FONT] = stockFont(u"Courier New", -13, FIXED_PITCH);
    table[ANSI_FIXED_FONT] = stockFont(u"Courier New", -13, FIXED_PITCH);
    table[ANSI_VAR_FONT] = stockFont(u"MS Sans Serif", -11, VARIABLE_PITCH);
    table[SYSTEM_FONT] = stockFont(u"MS Sans Serif", -13, VARIABLE_PITCH);
    table[DEVICE_DEFAULT_FONT] = stockFont(u"MS Sans Serif", -13, VARIABLE_PITCH);
    table[SYSTEM_FIXED_FONT] = stockFont(u"Courier New", -13, FIXED_PITCH);
    table[DEFAULT_GUI_FONT] = stockFont(u"MS Sans Serif", -11, VARIABLE_PITCH);
    auto* pal = new Palette();
    // This palette has no entries of its own. Selecting it is stored in a DC as null, and
    // GetObject reports a fixed count for it.
    pal->type = OBJ_PAL;
    pal->stock = true;
    table[DEFAULT_PALETTE] = Register(pal);
  });
  return (i >= 0 && i < 20) ? table[i] : nullptr;
}

HGDIOBJ GetStockObject(int i) {
  return StockSlot(i);
}

// ---------------------------------------------------------------------------------------------------
// Bitmaps
HBITMAP CreateBitmap(int w, int h, UINT planes, UINT bpp, const void* bits) {
  // Only the two depths that the record can represent are accepted; zero sizes are not an error
  // and are handled next.
  if (w < 0 || h < 0 || planes != 1 || (bpp != 1 && bpp != 32)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (w == 0 || h == 0) { // the platform hands out its 1 x 1 monochrome stock bitmap
    w = h = 1;
    bpp = 1;
    bits = nullptr;
  }
  Bitmap* b = NewBitmap(w, h, static_cast<int>(bpp));
  auto hbm = static_cast<HBITMAP>(b->handle);
  // The byte count is the largest positive LONG, so the bitmap's height alone limits the copy. The
  // caller's buffer must therefore hold all rows, each padded to 16 bits.
  if (bits) SetBitmapBits(hbm, static_cast<DWORD>(-1) >> 1, bits);
  return hbm;
}

HBITMAP CreateBitmapIndirect(const BITMAP* bm) {
  if (!bm) return nullptr;
  return CreateBitmap(bm->bmWidth, bm->bmHeight, bm->bmPlanes, bm->bmBitsPixel, bm->bmBits);
}

// The result is monochrome only for a memory DC whose selected bitmap is monochrome; other DCs,
// and those that target an external surface, give 32 bits.
HBITMAP CreateCompatibleBitmap(HDC hdc, int cx, int cy) {
  std::lock_guard<std::recursive_mutex> g(Lock());
  Dc* dc = AsDc(hdc);
  if (!dc || cx < 0 || cy < 0) return nullptr;
  Bitmap* cur = AsBitmap(dc->st.bitmap);
  bool mono = dc->memory && !dc->external && cur && cur->bpp == 1;
  return CreateBitmap(cx, cy, 1, mono ? 1 : 32, nullptr);
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* bmi, UINT usage, void** bits, HANDLE section, DWORD) {
  // Cleared before any check, so the caller sees null in it after every failure.
  if (bits) *bits = nullptr;
  if (!bmi || section || usage != DIB_RGB_COLORS) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const BITMAPINFOHEADER& h = bmi->bmiHeader;
  if (h.biBitCount != 32 || (h.biCompression != BI_RGB && h.biCompression != BI_BITFIELDS) ||
      h.biWidth <= 0 || h.biHeight == 0 || h.biPlanes != 1) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  Bitmap* b = NewBitmap(h.biWidth, h.biHeight < 0 ? -h.biHeight : h.biHeight, 32);
  b->dib = true;
  // Only the flag changes, not the memory. For a 2 x 3 bottom-up section the stride is 8, top()
  // points at byte 16 and rowStep() is -8, so image rows 0, 1, 2 lie at bytes 16, 8, 0, the layout
  // the caller expects behind its pointer.
  b->bottomUp = h.biHeight > 0;
  // The caller writes straight into the bitmap's own store, so that vector must never be resized
  // while the bitmap lives.
  if (bits) *bits = b->bitsPointer();
  return static_cast<HBITMAP>(b->handle);
}

// Row size in the device-dependent format, where rows are padded to 16 bits: a monochrome width of
// 17 takes 4 bytes. DIB rows are padded to 32 bits instead; see DibLayout. This is not the stride
// of the stored pixels.
static LONG WidthBytes(const Bitmap* b) {
  return b->bpp == 1 ? ((b->width + 15) / 16) * 2 : b->width * 4;
}

// Copies whole rows only, from the top of the image, and returns the bytes written. With 4-byte
// rows and cb of 10, two rows are copied and 8 is returned. A null buffer asks for the total size.
LONG GetBitmapBits(HBITMAP hbm, LONG cb, LPVOID out) {
  std::lock_guard<std::recursive_mutex> g(Lock());
  Bitmap* b = AsBitmap(hbm);
  if (!b) return 0;
  LONG wb = WidthBytes(b);
  LONG total = wb * b->height;
  if (!out) return total;
  LONG rows = std::min<LONG>(b->height, cb / wb);
  auto* dst = static_cast<BYTE*>(out);
  for (LONG y = 0; y < rows; ++y) {
    auto* row = reinterpret_cast<DWORD*>(b->top() + static_cast<std::ptrdiff_t>(y) * b->rowStep());
    BYTE* d = dst + static_cast<std::ptrdiff_t>(y) * wb;
    if (b->bpp == 32) {
      std::memcpy(d, row, wb);
    } else {
      // Clearing the row first lets the loop set just the white pixels and leaves the padding
      // zero. The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1.
      std::memset(d, 0, wb);
      for (int x = 0; x < b->width; ++x)
        if (row[x] & 0xFFFFFF) d[x >> 3] |= static_cast<BYTE>(0x80 >> (x & 7));
    }
  }
  return rows * wb;
}

// The reverse of GetBitmapBits, with the same row padding and bit order; a trailing partial row is
// ignored.
LONG SetBitmapBits(HBITMAP hbm, DWORD cb, const void* in) {
  std::lock_guard<std::recursive_mutex> g(Lock());
  Bitmap* b = AsBitmap(hbm);
  if (!b || !in) return 0;
  LONG wb = WidthBytes(b);
  // Capping cb keeps the cast to LONG from turning a huge count negative.
  LONG rows = std::min<LONG>(b->height, static_cast<LONG>(std::min<DWORD>(cb, 0x7FFFFFFF) / wb));
  auto* src = static_cast<const BYTE*>(in);
  for (LONG y = 0; y < rows; ++y) {
    auto* row = reinterpret_cast<DWORD*>(b->top() + static_cast<std::ptrdiff_t>(y) * b->rowStep());
    const BYTE* s = src + static_cast<std::ptrdiff_t>(y) * wb;
    if (b->bpp == 32) {
      std::memcpy(row, s, wb);
    } else {
      for (int x = 0; x < b->width; ++x)
        row[x] = (s[x >> 3] & (0x80 >> (x & 7))) ? 0xFFFFFF : 0;
    }
  }
  return rows * wb;
}

BOOL GetBitmapDimensionEx(HBITMAP hbm, LPSIZE sz) {
  std::lock_guard<std::recursive_mutex> g(Lock());
  Bitmap* b = AsBitmap(hbm);
  if (!b || !sz) return FALSE;
  *sz = b->dimension;
  return TRUE;
}

// Rows of a DIB in the caller's layout (bottom-up unless biHeight < 0), 32 or 1 bits per pixel.
static bool DibLayout(const BITMAPINFO* bmi, int& w, int& h, bool& topDown, int& bpp, LONG& stride) {
  // Outputs are meaningful only when the result is true. The height comes back positive, with its
  // sign moved into topDown.
  if (!bmi) return false;
  const BITMAPINFOHEADER& hd = bmi->bmiHeader;
  if (hd.biBitCount != 32 && hd.biBitCount != 1) return false;
  if (hd.biCompression != BI_RGB && !(hd.biBitCount == 32 && hd.biCompression == BI_BITFIELDS)) return false;
  w = hd.biWidth;
  topDown = hd.biHeight < 0;
  h = topDown ? -hd.biHeight : hd.biHeight;
  bpp = hd.biBitCount;
  // DIB rows are padded to 32 bits, so a monochrome width of 33 needs 8 bytes.
  stride = bpp == 32 ? w * 4 : ((w + 31) / 32) * 4;
  return w > 0 && h > 0;
}

int GetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT lines, LPVOID out, BITMAPINFO* bmi, UINT usage) {
  std::lock_guard<std::recursive_mutex> g(Lock());
  Bitmap* b = AsBitmap(hbm);
  if (!b || !bmi || !AsDc(hdc) || usage != DIB_RGB_COLORS) return 0;
  // Without a buffer nothing is copied. A zero bit count asks for the bitmap's own format to be
  // filled in; otherwise the caller's format is kept and only the image size is worked out for it.
  if (!out) { // fill in the header
    BITMAPINFOHEADER& hd = bmi->bmiHeader;
    if (hd.biBitCount == 0) {
      hd.biWidth = b->width;
      hd.biHeight = b->height;
      hd.biPlanes = 1;
      hd.biBitCount = static_cast<WORD>(b->bpp);
      hd.biCompression = BI_RGB;
    }
    int w, h, bpp;
    bool td;
    LONG stride;
    if (!DibLayout(bmi, w, h, td, bpp, stride)) return 0;
    hd.biSizeImage = static_cast<DWORD>(stride * h);
    return b->height;
  }
  int w, h, bpp;
  bool topDown;
  LONG stride;
  if (!DibLayout(bmi, w, h, topDown, bpp, stride)) return 0;
  if (bpp == 1) {
    // Index 0 is black and 1 is white, matching the bits written below. The caller's structure
    // must have room for two colours, although bmiColors is declared with one.
    bmi->bmiColors[0] = {0, 0, 0, 0};
    (&bmi->bmiColors[0])[1] = {255, 255, 255, 0};
  }
  int copied = 0;
  auto* dst = static_cast<BYTE*>(out);
  for (UINT i = 0; i < lines; ++i) {
    int line = static_cast<int>(start + i);     // counted in the caller's scan order
    int imgRow = topDown ? line : h - 1 - line; // row of the caller's image from its top
    // Ends the copy at the first line outside the image, so the return value is the number of
    // lines really delivered.
    if (line >= h || imgRow < 0 || imgRow >= b->height) break;
    auto* src = reinterpret_cast<DWORD*>(b->top() + static_cast<std::ptrdiff_t>(imgRow) * b->rowStep());
    BYTE* d = dst + static_cast<std::ptrdiff_t>(i) * stride;
    // A caller's image wider than the bitmap gets only the bitmap's columns; the rest of a 32-bit
    // row is left as it was.
    int n = std::min(w, b->width);
    if (bpp == 32) {
      std::memcpy(d, src, n * 4);
    } else {
      std::memset(d, 0, stride);
      for (int x = 0; x < n; ++x)
        if (MonoMap(src[x]) ? true : false) d[x >> 3] |= static_cast<BYTE>(0x80 >> (x & 7));
    }
    ++copied;
  }
  return copied;
}

int SetDIBits(HDC, HBITMAP hbm, UINT start, UINT lines, const void* in, const BITMAPINFO* bmi, UINT usage) {
  std::lock_guard<std::recursive_mutex> g(Lock());
  Bitmap* b = AsBitmap(hbm);
  int w, h, bpp;
  bool topDown;
  LONG stride;
  if (!b || !in || usage != DIB_RGB_COLORS || !DibLayout(bmi, w, h, topDown, bpp, stride)) return 0;
  const RGBQUAD* pal = bmi->bmiColors;
  auto* src = static_cast<const BYTE*>(in);
  int copied = 0;
  for (UINT i = 0; i < lines; ++i) {
    int line = static_cast<int>(start + i);
    int imgRow = topDown ? line : h - 1 - line;
    if (line >= h || imgRow < 0 || imgRow >= b->height) break;
    auto* row = reinterpret_cast<DWORD*>(b->top() + static_cast<std::ptrdiff_t>(imgRow) * b->rowStep());
    const BYTE* s = src + static_cast<std::ptrdiff_t>(i) * stride;
    int n = std::min(w, b->width);
    for (int x = 0; x < n; ++x) {
      DWORD p;
      if (bpp == 32) {
        // Copied bytewise because the caller's buffer need not be aligned for a DWORD.
        std::memcpy(&p, s + x * 4, 4);
      } else {
        const RGBQUAD& q = pal[(s[x >> 3] & (0x80 >> (x & 7))) ? 1 : 0];
        // Builds the stored pixel order with blue in the low byte and the top byte zero.
        p = q.rgbBlue | (q.rgbGreen << 8) | (q.rgbRed << 16);
      }
      // A monochrome bitmap must hold only 0 and 0xFFFFFF, so colours are reduced here. The
      // brightness sum decides: grey 128 gives 384 and turns white, grey 127 gives 381 and turns
      // black.
      row[x] = b->bpp == 1 ? MonoMap(p) : p;
    }
    ++copied;
  }
  return copied;
}

// Makes a new bitmap, scaled by picking the nearest earlier source pixel, without blending. A zero
// width or height means the source's own.
HANDLE CopyImage(HANDLE h, UINT type, int cx, int cy, UINT flags) {
  std::lock_guard<std::recursive_mutex> g(Lock());
  if (type == static_cast<UINT>(IMAGE_ICON)) return CopyIcon(reinterpret_cast<HICON>(h));
  Bitmap* b = AsBitmap(h);
  if (type != static_cast<UINT>(IMAGE_BITMAP) || !b) return nullptr;
  if (cx == 0) cx = b->width;
  if (cy == 0) cy = b->height;
  // The original handle comes back here, before the other flags are looked at, so the caller may
  // not own a second object.
  if ((flags & LR_COPYRETURNORG) && cx == b->width && cy == b->height) return h;
  int bpp = (flags & LR_MONOCHROME) ? 1 : b->bpp;
  Bitmap* n = NewBitmap(cx, cy, bpp);
  n->dib = (flags & LR_CREATEDIBSECTION) != 0 || b->dib;
  // Must be set before the first use of n->top() below, which depends on it. A DIB copy keeps its
  // source's direction; a DIB made from a plain bitmap is bottom-up.
  n->bottomUp = n->dib && (b->dib ? b->bottomUp : true);
  for (int y = 0; y < cy; ++y) {
    // Scaling 4 rows to 2 reads source rows 0 and 2. The wide type keeps the product from
    // overflowing.
    int sy = static_cast<int>(static_cast<long long>(y) * b->height / cy);
    auto* src = reinterpret_cast<DWORD*>(b->top() + static_cast<std::ptrdiff_t>(sy) * b->rowStep());
    auto* dst = reinterpret_cast<DWORD*>(n->top() + static_cast<std::ptrdiff_t>(y) * n->rowStep());
    for (int x = 0; x < cx; ++x) {
      DWORD p = src[static_cast<long long>(x) * b->width / cx];
      dst[x] = bpp == 1 ? MonoMap(p) : p;
    }
  }
  // Comes last, since the loop reads the source's pixels. A source still selected into a DC is
  // only marked and goes away on release.
  if (flags & LR_COPYDELETEORG) DeleteObject(h);
  return n->handle;
}

// ---------------------------------------------------------------------------------------------------
// Palettes
namespace kxgdi {
// Only palette indexes are handled here; the rest goes to ResolveColor. The low 16 bits are the
// index, so 0x01000003 takes entry 3. No selected palette, a handle that no longer resolves or an
// index past the end gives black.
COLORREF ResolveDcColor(const Dc& dc, COLORREF c) {
  if ((c & 0xFF000000) != 0x01000000) return ResolveColor(c);
  const auto* pal = dc.st.palette ? As<Palette>(dc.st.palette, OBJ_PAL) : nullptr;
  const size_t i = c & 0xFFFF;
  if (!pal || i >= pal->entries.size()) return 0;
  const PALETTEENTRY& e = pal->entries[i];
  return RGB(e.peRed, e.peGreen, e.peBlue);
}
} // namespace kxgdi

HPALETTE CreatePalette(const LOGPALETTE* plpal) {
  if (!plpal || plpal->palVersion != 0x300 || plpal->palNumEntries == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::lock_guard<std::recursive_mutex> g(Lock());
  auto* pal = new Palette();
  pal->type = OBJ_PAL;
  // Copies the entries; the caller's array must really hold palNumEntries of them.
  pal->entries.assign(plpal->palPalEntry, plpal->palPalEntry + plpal->palNumEntries);
  return static_cast<HPALETTE>(Register(pal));
}

UINT GetPaletteEntries(HPALETTE hpal, UINT iStart, UINT cEntries, PALETTEENTRY* pPalEntries) {
  std::lock_guard<std::recursive_mutex> g(Lock());
  auto* pal = As<Palette>(hpal, OBJ_PAL);
  if (!pal) return 0;
  const UINT n = static_cast<UINT>(pal->entries.size());
  if (!pPalEntries) return n;
  // Has to precede the subtraction below, which is unsigned and would wrap. With 16 entries and a
  // start of 10, a request for 20 then gives 6.
  if (iStart >= n) return 0;
  const UINT count = std::min(cEntries, n - iStart);
  std::copy_n(pal->entries.begin() + iStart, count, pPalEntries);
  return count;
}

HPALETTE SelectPalette(HDC hdc, HPALETTE hPal, BOOL) {
  std::lock_guard<std::recursive_mutex> g(Lock());
  Dc* dc = AsDc(hdc);
  if (!dc || !As<Palette>(hPal, OBJ_PAL)) return nullptr;
  HGDIOBJ old = dc->st.palette ? dc->st.palette : GetStockObject(DEFAULT_PALETTE);
  // The default palette is stored as null, which makes the colour and realize calls treat it as
  // "no palette". The old value is translated back above, so null is returned only on failure.
  dc->st.palette = hPal == GetStockObject(DEFAULT_PALETTE) ? nullptr : static_cast<HGDIOBJ>(hPal);
  return static_cast<HPALETTE>(old);
}

UINT RealizePalette(HDC hdc) {
  std::lock_guard<std::recursive_mutex> g(Lock());
  Dc* dc = AsDc(hdc);
  if (!dc) return GDI_ERROR;
  const auto* pal = dc->st.palette ? As<Palette>(dc->st.palette, OBJ_PAL) : nullptr;
  return pal ? static_cast<UINT>(pal->entries.size()) : 0;
}

// ---------------------------------------------------------------------------------------------------
// Generic object calls
DWORD GetObjectType(HGDIOBJ h) {
  std::lock_guard<std::recursive_mutex> g(Lock());
  GdiObject* o = Lookup(h);
  // Icons share the handle table but are hidden here, as the platform does not count them as GDI
  // objects.
  if (!o || o->type == kObjIcon) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  return o->type;
}

int GetObject(HANDLE h, int c, LPVOID pv) {
  std::lock_guard<std::recursive_mutex> g(Lock());
  GdiObject* o = Lookup(h);
  if (!o) return 0;
  // Shared answer for all types: without a buffer the needed size, otherwise as many bytes as fit
  // and that number. A buffer too small gets a truncated structure, not an error.
  auto give = [&](const void* data, int size) {
    if (!pv) return size;
    int n = std::min(c, size);
    if (n <= 0) return 0;
    std::memcpy(pv, data, n);
    return n;
  };
  switch (o->type) {
  case OBJ_PEN: {
    auto* p = static_cast<Pen*>(o);
    LOGPEN lp{static_cast<UINT>(p->fullStyle), {p->width, 0}, p->color};
    return give(&lp, sizeof lp);
  }
  case OBJ_EXTPEN: {
    auto* p = static_cast<Pen*>(o);
    EXTLOGPEN ep{};
    ep.elpPenStyle = static_cast<DWORD>(p->fullStyle);
    ep.elpWidth = static_cast<DWORD>(p->width);
    ep.elpBrushStyle = p->style == PS_NULL ? BS_NULL : BS_SOLID;
    ep.elpColor = p->color;
    ep.elpNumEntries = static_cast<DWORD>(p->userStyle.size());
    if (!p->userStyle.empty()) ep.elpStyleEntry[0] = p->userStyle[0];
    return give(&ep, sizeof ep);
  }
  case OBJ_BRUSH: {
    auto* b = static_cast<Brush*>(o);
    // For a pattern brush the hatch field carries the handle of the bitmap it was made from, and
    // the colour is reported as 0.
    LOGBRUSH lb{b->style, b->style == BS_PATTERN ? 0 : b->color,
                b->style == BS_PATTERN ? reinterpret_cast<std::uintptr_t>(b->patternBitmap)
                                       : static_cast<std::uintptr_t>(b->hatch)};
    return give(&lb, sizeof lb);
  }
  case OBJ_FONT:
    return give(&static_cast<Font*>(o)->lf, sizeof(LOGFONTW));
  case OBJ_BITMAP: {
    auto* b = static_cast<Bitmap*>(o);
    DIBSECTION ds{};
    ds.dsBm = {0,
               b->width,
               b->height,
               WidthBytes(b),
               1,
               static_cast<WORD>(b->bpp),
               b->dib ? b->bitsPointer() : nullptr};
    // The full structure goes only to callers whose size covers it. Others get the leading BITMAP
    // part, and so does a size query with c of 0.
    if (b->dib && c >= static_cast<int>(sizeof(DIBSECTION))) {
      ds.dsBmih.biSize = sizeof(BITMAPINFOHEADER);
      ds.dsBmih.biWidth = b->width;
      // The sign tells the direction, as in the header the section was created from: negative for
      // top-down.
      ds.dsBmih.biHeight = b->bottomUp ? b->height : -b->height;
      ds.dsBmih.biPlanes = 1;
      ds.dsBmih.biBitCount = 32;
      ds.dsBmih.biCompression = BI_RGB;
      ds.dsBmih.biSizeImage = static_cast<DWORD>(b->width * 4 * b->height);
      return give(&ds, sizeof ds);
    }
    return give(&ds.dsBm, sizeof(BITMAP));
  }
  case OBJ_PAL: {
    const auto* pal = static_cast<const Palette*>(o);
    WORD entries = pal->stock ? WORD{20} : static_cast<WORD>(pal->entries.size());
    return give(&entries, sizeof entries);
  }
  default:
    return 0;
  }
}

// True does not always mean the object is gone: a stock object is left alone and a selected one is
// only marked. DCs and icons are refused, since they have calls of their own to end them.
BOOL DeleteObject(HGDIOBJ h) {
  std::lock_guard<std::recursive_mutex> g(Lock());
  GdiObject* o = Lookup(h);
  if (!o || o->type == OBJ_DC || o->type == OBJ_MEMDC || o->type == kObjIcon) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (o->stock) return TRUE;
  if (o->selected > 0) { // the platform keeps a selected object alive until it is deselected
    o->deletePending = true;
    return TRUE;
  }
  DestroyObject(o);
  return TRUE;
}

// ---------------------------------------------------------------------------------------------------
// Icons
static HICON NewIcon() {
  auto* i = new Icon();
  i->type = kObjIcon;
  return static_cast<HICON>(Register(i));
}

// Returns the first rows in top-down order without gaps, whatever the bitmap's memory layout; rows
// must not exceed its height.
static std::vector<DWORD> ReadPixels(Bitmap* b, int rows) {
  std::vector<DWORD> px(static_cast<size_t>(b->width) * rows);
  for (int y = 0; y < rows; ++y)
    std::memcpy(&px[static_cast<size_t>(y) * b->width],
                b->top() + static_cast<std::ptrdiff_t>(y) * b->rowStep(), b->width * 4);
  return px;
}

// Copies the pixels out of both bitmaps, so they remain the caller's and may be deleted
// afterwards. At least one of them must be valid; without a colour bitmap the mask holds both
// halves.
HICON CreateIconIndirect(ICONINFO* ii) {
  std::lock_guard<std::recursive_mutex> g(Lock());
  if (!ii) return nullptr;
  Bitmap* mask = AsBitmap(ii->hbmMask);
  Bitmap* color = AsBitmap(ii->hbmColor);
  if (!mask && !color) return nullptr;
  HICON h = NewIcon();
  Icon* ic = AsIcon(h);
  ic->isIcon = ii->fIcon != FALSE;
  ic->hotX = ii->xHotspot;
  ic->hotY = ii->yHotspot;
  if (color) {
    ic->width = color->width;
    ic->height = color->height;
    ic->color = ReadPixels(color, color->height);
    // A single pixel with a non-zero top byte is enough to treat the icon as having alpha, and
    // only if the colour bitmap is a 32-bit one.
    for (DWORD p : ic->color)
      if (p >> 24) ic->hasAlpha = color->bpp == 32;
    if (mask) {
      // The mask takes the colour image's size. Where the mask bitmap is smaller the value stays
      // 0, which in an AND mask means opaque; where it is larger it is cut off.
      ic->mask.assign(ic->color.size(), 0);
      for (int y = 0; y < std::min(mask->height, ic->height); ++y)
        for (int x = 0; x < std::min(mask->width, ic->width); ++x)
          ic->mask[static_cast<size_t>(y) * ic->width + x] = MonoMap(
              reinterpret_cast<DWORD*>(mask->top() + static_cast<std::ptrdiff_t>(y) * mask->rowStep())[x]);
    }
  } else { // monochrome icon: AND mask on top, XOR image below
    ic->monoIcon = true;
    ic->width = mask->width;
    // A 32 x 64 mask bitmap gives a 32 x 32 icon: the first 1024 pixels become the mask and the
    // next 1024 the image.
    ic->height = mask->height / 2;
    std::vector<DWORD> all = ReadPixels(mask, mask->height);
    ic->mask.assign(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(ic->width) * ic->height);
    ic->color.assign(all.begin() + static_cast<std::ptrdiff_t>(ic->width) * ic->height, all.end());
  }
  return h;
}

// The pixels must be top-down and no more than w x h, because they are copied in one block into a
// new top-down store.
static HBITMAP BitmapFrom(const std::vector<DWORD>& px, int w, int h, int bpp) {
  Bitmap* b = NewBitmap(w, h, bpp);
  if (!px.empty()) std::memcpy(b->store.data(), px.data(), px.size() * 4);
  return static_cast<HBITMAP>(b->handle);
}

// Creates new bitmaps on each call, which the caller has to delete; the icon keeps its own pixels.
BOOL GetIconInfo(HICON hi, ICONINFO* ii) {
  std::lock_guard<std::recursive_mutex> g(Lock());
  Icon* ic = AsIcon(hi);
  if (!ic || !ii) return FALSE;
  ii->fIcon = ic->isIcon;
  ii->xHotspot = ic->hotX;
  ii->yHotspot = ic->hotY;
  if (ic->monoIcon) {
    // Joins the two halves again in the order CreateIconIndirect split them, giving one bitmap of
    // double height.
    std::vector<DWORD> all = ic->mask;
    all.insert(all.end(), ic->color.begin(), ic->color.end());
    ii->hbmMask = BitmapFrom(all, ic->width, ic->height * 2, 1);
    ii->hbmColor = nullptr;
  } else {
    std::vector<DWORD> m = ic->mask;
    // An icon made without a mask reports an all-zero one, that is, opaque everywhere.
    if (m.empty()) m.assign(ic->color.size(), 0);
    ii->hbmMask = BitmapFrom(m, ic->width, ic->height, 1);
    ii->hbmColor = BitmapFrom(ic->color, ic->width, ic->height, 32);
  }
  return TRUE;
}

// The way to end an icon, since DeleteObject refuses the type. The handle is removed before the
// record is freed.
BOOL DestroyIcon(HICON hi) {
  std::lock_guard<std::recursive_mutex> g(Lock());
  Icon* ic = AsIcon(hi);
  if (!ic) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  Unregister(ic);
  delete ic;
  return TRUE;
}

HICON CopyIcon(HICON hi) {
  std::lock_guard<std::recursive_mutex> g(Lock());
  Icon* ic = AsIcon(hi);
  if (!ic) return nullptr;
  HICON h = NewIcon();
  Icon* n = AsIcon(h);
  *n = *ic;
  // The assignment above also copied the source's handle and selection count. Without restoring
  // them, destroying the copy would remove the source's table entry.
  n->handle = h;
  n->selected = 0;
  return h;
}
