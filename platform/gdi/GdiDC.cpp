// Device contexts: creation, selected objects, saved states, origins, attributes, clipping, and the
// pixel painters that every drawing call ends in.
#include <algorithm>
#include <atomic>
#include <cstring>
#include <cwchar>
#include <utility>

#include "platform/gdi/GdiInternal.h"
#include "platform/gdi/KxDeferredSurface.h"

namespace kxgdi {

// Picks where drawing goes. A deferred DC gets the surface as constructed, an external one the
// geometry in ext, and any other DC the selected bitmap. Of these just the bitmap case can set
// mono, so an external surface is painted as full colour.
Surface Dc::Target() {
  Surface s;
  if (deferred) return s;
  if (external) {
    s.top = ext.Bits;
    s.step = ext.Stride;
    s.width = ext.Width;
    s.height = ext.Height;
    return s;
  }
  Bitmap* b = AsBitmap(st.bitmap);
  if (!b) return s;
  s.top = b->top();
  s.step = b->rowStep();
  s.width = b->width;
  s.height = b->height;
  s.mono = b->bpp == 1;
  return s;
}

// The clip is kept in device coordinates and may reach past the surface. Cutting it to the surface
// here is what lets the painters index rows and pixels without bounds checks of their own.
Region Dc::Visible() {
  Surface s = Target();
  Region r = Region::FromRect(0, 0, s.width, s.height);
  if (st.hasClip) r = Combine(r, st.clip, RGN_AND);
  return r;
}

// Target() says nothing about the size of a deferred DC, so its bounds come from ext. Clip queries
// can thus be answered before the pixels exist.
Region Dc::ClipArea() {
  if (!deferred) return Visible();
  Region r = Region::FromRect(0, 0, ext.Width, ext.Height);
  if (st.hasClip) r = Combine(r, st.clip, RGN_AND);
  return r;
}

// Deferred DCs are marked in a list of their own, readable without Lock(): NeedPixels runs before it.
// Its lock is the innermost of all: nothing is called while it is held.
namespace {
std::atomic<KxSurfaceProvider> gProvider{nullptr};
// Mirrors the size of the list, so that NeedPixels can return without taking a lock while no DC is
// deferred.
std::atomic<int> gDeferredCount{0};

// Allocated once and never deleted, so the mutex stays usable by code that still runs while
// statics are being destroyed at exit. The list below is held the same way.
std::mutex& DeferredLock() {
  static auto* m = new std::mutex;
  return *m;
}
std::vector<HDC>& DeferredDcs() {
  static auto* v = new std::vector<HDC>;
  return *v;
}

// Call under Lock().
void SetDeferred(Dc& dc, bool on) {
  // Leaving when nothing changes keeps a handle in the list at most once. It also guarantees that
  // the erase below finds its element, since erasing end() is undefined.
  if (dc.deferred == on) return;
  dc.deferred = on;
  HDC h = static_cast<HDC>(dc.handle);
  std::lock_guard<std::mutex> g(DeferredLock());
  auto& v = DeferredDcs();
  if (on)
    v.push_back(h);
  else
    v.erase(std::find(v.begin(), v.end(), h));
  // Stored while the list is still locked, so that two changes cannot leave an outdated count
  // behind.
  gDeferredCount.store(static_cast<int>(v.size()), std::memory_order_release);
}
} // namespace

// Call this before taking Lock(), as KxGetDCSurface does. It asks the provider for pixels when hdc
// is on the deferred list and returns at once for a null or ordinary DC.
void NeedPixels(HDC hdc) {
  if (!hdc || gDeferredCount.load(std::memory_order_acquire) == 0) return;
  {
    // The inner block lets this lock go before the provider is called. The mutex is not recursive,
    // so a provider that calls KxSetDCSurface, and through it SetDeferred, would otherwise
    // deadlock here.
    std::lock_guard<std::mutex> g(DeferredLock());
    auto& v = DeferredDcs();
    if (std::find(v.begin(), v.end(), hdc) == v.end()) return;
  }
  if (KxSurfaceProvider p = gProvider.load(std::memory_order_acquire)) p(hdc);
}

// Combines whole pixels bit by bit, the top byte included. The named cases are shortcuts that give
// the same result as the general formula.
DWORD Rop2(int rop2, DWORD p, DWORD d) {
  switch (rop2) {
  case R2_COPYPEN:
    return p;
  case R2_XORPEN:
    return p ^ d;
  case R2_NOT:
    return ~d;
  case R2_NOP:
    return d;
  default: {
    // Each bit of rop2 - 1 switches on one combination of pen and destination. R2_MASKPEN is 9, so
    // t is 8 and the result is p & d; R2_COPYPEN is 13, so t is 12 and the two terms with p add up
    // to p.
    unsigned t = static_cast<unsigned>(rop2 - 1) & 15;
    DWORD r = 0;
    if (t & 1) r |= ~p & ~d;
    if (t & 2) r |= ~p & d;
    if (t & 4) r |= p & ~d;
    if (t & 8) r |= p & d;
    return r;
  }
  }
}

// The code t is a truth table indexed by pattern * 4 + source * 2 + destination. For 0xCC, bits 2,
// 3, 6 and 7 are set, which are the rows where the source bit is 1, so the result is s.
DWORD Rop3(BYTE t, DWORD p, DWORD s, DWORD d) {
  DWORD r = 0;
  for (int i = 0; i < 8; ++i) {
    if (!(t & (1 << i))) continue;
    DWORD m = ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
    r |= m;
  }
  return r;
}

static bool HatchBit(int hatch, int x, int y) {
  // Masking wraps negative offsets correctly too: -1 & 7 is 7, so the 8 x 8 cell repeats without a
  // seam to the left of and above the brush origin.
  x &= 7;
  y &= 7;
  switch (hatch) {
  case HS_HORIZONTAL:
    return y == 7;
  case HS_VERTICAL:
    return x == 7;
  case HS_FDIAGONAL:
    return x == y;
  case HS_BDIAGONAL:
    return x == 7 - y;
  case HS_CROSS:
    return x == 7 || y == 7;
  default:
    return x == y || x == 7 - y;
  }
}

// Gives the new value of one pixel at device position (x, y). When skip comes back true, the gap
// of a transparent hatch was hit and the caller must leave the pixel alone.
DWORD Paint::At(int x, int y, DWORD dst, bool& skip) const {
  skip = false;
  DWORD src = pixel;
  if (!solid) {
    int px = x - org.x, py = y - org.y;
    if (brush->style == BS_HATCHED) {
      if (!HatchBit(brush->hatch, px, py)) {
        if (!opaqueHatch) {
          skip = true;
          return dst;
        }
        src = bg;
      } else {
        src = fg;
      }
    } else {
      int w = brush->patW, h = brush->patH;
      // The remainder is taken twice because % keeps the sign. With w = 8 and px = -1, the first
      // gives -1, adding 8 makes 7, and the second keeps 7.
      DWORD p = brush->pattern[static_cast<size_t>(((py % h) + h) % h) * w + ((px % w) + w) % w];
      // In a monochrome pattern a non-zero pixel takes the background colour and a zero pixel the
      // text colour.
      src = brush->monoPattern ? ((p & 0xFFFFFF) ? bg : fg) : p;
    }
  }
  if (mono) src = MonoMap(src);
  DWORD r = Rop2(rop2, src, dst);
  // A raster operation can leave a mixture of colour bits. On a monochrome surface any non-zero
  // colour becomes full white, while the top byte is kept as computed.
  return mono ? (r & 0xFFFFFF ? 0xFFFFFF : 0) | (r & 0xFF000000) : r;
}

Paint ColorPaint(Dc& dc, COLORREF c) {
  Paint p;
  p.none = false;
  p.pixel = ColorToPixel(ResolveDcColor(dc, c));
  p.rop2 = dc.st.rop2;
  p.mono = dc.Target().mono;
  // Mapped here once, because FillRow's solid paths write the pixel without going through
  // Paint::At.
  if (p.mono) p.pixel = MonoMap(p.pixel);
  return p;
}

// Turns a brush into a Paint using the DC's current state. A missing or BS_NULL brush returns the
// Paint as constructed, which the fill functions take as nothing to draw.
Paint BrushPaint(Dc& dc, const Brush* br) {
  Paint p;
  if (!br || br->style == BS_NULL) return p;
  static const void* const dcBrush = GetStockObject(DC_BRUSH);
  // The stock DC brush has no fixed colour: it is read from the DC at each call, so
  // SetDCBrushColor takes effect without selecting the brush again.
  if (br == dcBrush) return ColorPaint(dc, dc.st.dcBrush);
  if (br->style == BS_SOLID) return ColorPaint(dc, br->color);
  p.none = false;
  p.solid = false;
  // The Paint points at the brush and does not own it, so it must not be used after the brush is
  // gone.
  p.brush = br;
  p.rop2 = dc.st.rop2;
  p.mono = dc.Target().mono;
  p.org = dc.st.brushOrg;
  if (br->style == BS_HATCHED) {
    p.fg = ColorToPixel(ResolveDcColor(dc, br->color));
    p.bg = ColorToPixel(ResolveDcColor(dc, dc.st.bkColor));
    // In OPAQUE mode the gaps between hatch lines are filled with bg; otherwise Paint::At skips
    // them.
    p.opaqueHatch = dc.st.bkMode == OPAQUE;
  } else {
    p.fg = ColorToPixel(ResolveColor(dc.st.textColor));
    p.bg = ColorToPixel(ResolveColor(dc.st.bkColor));
  }
  return p;
}

// Paints pixels x0 up to but not including x1 and does no clipping. Callers must pass a span that
// lies within the surface.
static void FillRow(const Surface& s, int y, int x0, int x1, const Paint& paint) {
  DWORD* row = s.Row(y);
  if (paint.solid && paint.rop2 == R2_COPYPEN) {
    // The C library's wide-character fill is its fastest 32-bit store loop.
    static_assert(sizeof(wchar_t) == sizeof(DWORD));
    // The count is in wchar_t units, which equals pixels just because the assertion above holds.
    // Where wchar_t is 2 bytes wide the build stops instead of filling half the row.
    std::wmemset(reinterpret_cast<wchar_t*>(row + x0), static_cast<wchar_t>(paint.pixel),
                 static_cast<std::size_t>(x1 - x0));
    return;
  }
  if (paint.solid) {
    for (int x = x0; x < x1; ++x) {
      DWORD r = Rop2(paint.rop2, paint.pixel, row[x]);
      row[x] = paint.mono ? ((r & 0xFFFFFF) ? 0xFFFFFF : 0) | (r & 0xFF000000) : r;
    }
    return;
  }
  for (int x = x0; x < x1; ++x) {
    bool skip;
    DWORD v = paint.At(x, y, row[x], skip);
    if (!skip) row[x] = v;
  }
}

// Fills a device rectangle. With no clip, or a clip of one rectangle, intersecting boxes is enough
// and no region has to be built.
void FillRectDevice(Dc& dc, RECT r, const Paint& paint) {
  if (paint.none) return;
  Surface s = dc.Target();
  RECT v{0, 0, s.width, s.height};
  // An empty clip is not SIMPLEREGION either, so it also takes the region path, where the
  // intersection leaves nothing to paint.
  if (dc.st.hasClip && dc.st.clip.Complexity() != SIMPLEREGION) {
    FillRegionDevice(dc, Region::FromRect(r.left, r.top, r.right, r.bottom), paint);
    return;
  }
  if (dc.st.hasClip) {
    RECT c = dc.st.clip.Box();
    v = {std::max(v.left, c.left), std::max(v.top, c.top), std::min(v.right, c.right),
         std::min(v.bottom, c.bottom)};
  }
  // For a surface 100 wide, a clip from 10 to 50 and a rectangle from 40 to 200, v is 10 to 50 and
  // the filled columns are 40 to 49.
  r = {std::max(r.left, v.left), std::max(r.top, v.top), std::min(r.right, v.right),
       std::min(r.bottom, v.bottom)};
  if (r.left >= r.right || r.top >= r.bottom) return;
  for (int y = r.top; y < r.bottom; ++y)
    FillRow(s, y, r.left, r.right, paint);
}

// The region is in device coordinates. It is intersected with Visible() once, after which each
// span can go straight to FillRow.
void FillRegionDevice(Dc& dc, const Region& rgn, const Paint& paint) {
  if (paint.none || rgn.Empty()) return;
  Region vis = Combine(rgn, dc.Visible(), RGN_AND);
  Surface s = dc.Target();
  for (const Band& b : vis.bands)
    for (int y = b.y0; y < b.y1; ++y)
      for (const Span& sp : b.xs)
        FillRow(s, y, sp.x0, sp.x1, paint);
}

} // namespace kxgdi

using namespace kxgdi;

// Opens a function that works on hdc: it declares guard_ and dc in the enclosing scope, so the
// lock is held until that scope ends. The mutex is recursive, which lets such functions call each
// other.
#define DC_OR(ret)                                                                                           \
  std::lock_guard<std::recursive_mutex> guard_(Lock());                                                      \
  Dc* dc = AsDc(hdc);                                                                                        \
  if (!dc) {                                                                                                 \
    SetLastError(ERROR_INVALID_HANDLE);                                                                      \
    return ret;                                                                                              \
  }

// Call under Lock(). Selects the default pen, brush and font and counts each as selected, to match
// the release in DeleteDC. The bitmap or surface is left to the caller.
static HDC NewDc() {
  auto* dc = new Dc();
  dc->type = OBJ_MEMDC;
  HDC h = static_cast<HDC>(Register(dc));
  dc->st.pen = GetStockObject(BLACK_PEN);
  dc->st.brush = GetStockObject(WHITE_BRUSH);
  dc->st.font = GetStockObject(SYSTEM_FONT);
  AddSelected(dc->st.pen);
  AddSelected(dc->st.brush);
  AddSelected(dc->st.font);
  return h;
}

// The argument is just checked for validity; nothing is taken from it. The new DC starts with its
// own monochrome bitmap, so drawing in colour needs another bitmap selected first.
HDC CreateCompatibleDC(HDC hdc) {
  std::lock_guard<std::recursive_mutex> g(Lock());
  if (hdc && !AsDc(hdc)) return nullptr;
  HDC h = NewDc();
  Dc* dc = AsDc(h);
  Bitmap* mono = NewBitmap(1, 1, 1);
  mono->stock = true; // the DC's own 1 x 1 bitmap, freed with the DC
  dc->defaultBitmap = static_cast<HBITMAP>(mono->handle);
  dc->st.bitmap = dc->defaultBitmap;
  AddSelected(dc->st.bitmap);
  return h;
}

// No bitmap is selected, so st.bitmap needs a null check wherever selections are counted. Clearing
// memory makes SelectObject refuse bitmaps. DeleteDC does not free the surface's pixels.
HDC KxCreateSurfaceDC(const KxSurface& surface) {
  std::lock_guard<std::recursive_mutex> g(Lock());
  HDC h = NewDc();
  Dc* dc = AsDc(h);
  dc->type = OBJ_DC;
  dc->memory = false;
  dc->external = true;
  dc->ext = surface;
  return h;
}

// The size is real but the pixel pointer is null; the stride assumes 4 bytes a pixel. Holding the
// lock across both calls keeps other threads from using the DC under it before it is marked
// deferred.
HDC KxCreateDeferredSurfaceDC(LONG width, LONG height) {
  std::lock_guard<std::recursive_mutex> g(Lock());
  HDC h = KxCreateSurfaceDC(KxSurface{nullptr, width * 4, width, height});
  SetDeferred(*AsDc(h), true);
  return h;
}

void KxSetSurfaceProvider(KxSurfaceProvider provider) {
  gProvider.store(provider, std::memory_order_release);
}

// Supplies or replaces the pixels of an external DC and ends its deferral. The clip region and
// other attributes stay as they were.
BOOL KxSetDCSurface(HDC hdc, const KxSurface& surface) {
  DC_OR(FALSE);
  if (!dc->external) return FALSE;
  dc->ext = surface;
  SetDeferred(*dc, false);
  return TRUE;
}

// NeedPixels comes first because it must run outside the lock. Fails without writing to out for a
// monochrome bitmap or a DC that still has no pixels.
BOOL KxGetDCSurface(HDC hdc, KxSurface* out) {
  NeedPixels(hdc);
  DC_OR(FALSE);
  Surface s = dc->Target();
  if (!out || s.mono || !s.top) return FALSE;
  *out = {s.top, s.step, s.width, s.height};
  return TRUE;
}

namespace {
std::atomic<BOOL (*)(HDC, LPPOINT)> g_dcOrgSource{nullptr};
} // namespace

void KxSetDCOrgSource(BOOL (*Source)(HDC, LPPOINT)) {
  g_dcOrgSource = Source;
}

BOOL GetDCOrgEx(HDC hdc, LPPOINT p) {
  {
    DC_OR(FALSE);
    if (!p) return FALSE;
  }
  // The source takes the window layer's lock, which comes before ours: ask it with ours let go.
  const auto Source = g_dcOrgSource.load();
  // Without a source, or when it fails, the origin is (0, 0) and the call still succeeds.
  if (!Source || !Source(hdc, p)) *p = POINT{0, 0};
  return TRUE;
}

// The current state and each saved one hold their own count on the selected objects. This and
// RetainState must therefore be paired for each copy made or dropped.
static void ReleaseState(DcState& st) {
  ReleaseSelected(st.pen);
  ReleaseSelected(st.brush);
  ReleaseSelected(st.font);
  if (st.bitmap) ReleaseSelected(st.bitmap);
}

static void RetainState(DcState& st) {
  AddSelected(st.pen);
  AddSelected(st.brush);
  AddSelected(st.font);
  if (st.bitmap) AddSelected(st.bitmap);
}

BOOL DeleteDC(HDC hdc) {
  DC_OR(FALSE);
  // Takes the handle off the deferred list while the DC still exists; otherwise NeedPixels would
  // go on finding a deleted DC.
  SetDeferred(*dc, false);
  for (DcState& s : dc->saved)
    ReleaseState(s);
  ReleaseState(dc->st);
  // Deleted after all states are released, since any of them may still have this bitmap selected.
  if (dc->defaultBitmap) {
    Bitmap* b = AsBitmap(dc->defaultBitmap);
    Unregister(b);
    delete b;
  }
  Unregister(dc);
  delete dc;
  return TRUE;
}

// Returns the object replaced, except for a region, where the result is the clip's complexity cast
// to a handle. A region becomes the clip and does not stay selected.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h) {
  DC_OR(nullptr);
  GdiObject* o = Lookup(h);
  if (!o) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  if (o->type == OBJ_REGION) {
    int r = SelectClipRgn(hdc, reinterpret_cast<HRGN>(h));
    return reinterpret_cast<HGDIOBJ>(static_cast<std::intptr_t>(r));
  }
  HGDIOBJ* slot = nullptr;
  switch (o->type) {
  case OBJ_PEN:
  case OBJ_EXTPEN:
    slot = &dc->st.pen;
    break;
  case OBJ_BRUSH:
    slot = &dc->st.brush;
    break;
  case OBJ_FONT:
    slot = &dc->st.font;
    break;
  case OBJ_BITMAP: {
    if (!dc->memory) return nullptr;
    auto* b = static_cast<Bitmap*>(o);
    if (b->selected > 0 && h != dc->st.bitmap) return nullptr; // one DC at a time
    slot = &dc->st.bitmap;
    break;
  }
  default:
    return nullptr;
  }
  HGDIOBJ old = *slot;
  // Selecting the current object again changes no counts and, for a bitmap, keeps the clip region.
  if (old == h) return old;
  AddSelected(h);
  *slot = h;
  ReleaseSelected(old);
  if (o->type == OBJ_BITMAP) { // a new surface: the clip region starts over
    dc->st.hasClip = false;
    dc->st.clip = Region();
  }
  return old;
}

HGDIOBJ GetCurrentObject(HDC hdc, UINT type) {
  DC_OR(nullptr);
  switch (type) {
  case OBJ_PEN:
  case OBJ_EXTPEN:
    return dc->st.pen;
  case OBJ_BRUSH:
    return dc->st.brush;
  case OBJ_FONT:
    return dc->st.font;
  case OBJ_BITMAP:
    return dc->st.bitmap;
  case OBJ_PAL:
    return GetStockObject(DEFAULT_PALETTE);
  default:
    return nullptr;
  }
}

COLORREF SetDCBrushColor(HDC hdc, COLORREF c) {
  DC_OR(CLR_INVALID);
  return std::exchange(dc->st.dcBrush, c);
}
COLORREF SetDCPenColor(HDC hdc, COLORREF c) {
  DC_OR(CLR_INVALID);
  return std::exchange(dc->st.dcPen, c);
}
COLORREF GetDCBrushColor(HDC hdc) {
  DC_OR(CLR_INVALID);
  return dc->st.dcBrush;
}
COLORREF GetDCPenColor(HDC hdc) {
  DC_OR(CLR_INVALID);
  return dc->st.dcPen;
}

// Returns the depth of the stack after the push, so the first saved level is 1. RestoreDC accepts
// this number.
int SaveDC(HDC hdc) {
  DC_OR(0);
  dc->saved.push_back(dc->st);
  RetainState(dc->saved.back());
  return static_cast<int>(dc->saved.size());
}

BOOL RestoreDC(HDC hdc, int n) {
  DC_OR(FALSE);
  int count = static_cast<int>(dc->saved.size());
  // A negative n counts back from the newest level: with 3 saved, -1 becomes 3 and -3 becomes 1.
  // Zero and levels beyond the stack are refused.
  if (n < 0) n = count + 1 + n;
  if (n < 1 || n > count) return FALSE;
  // Copied because the resize below destroys the saved entry.
  DcState target = dc->saved[n - 1];
  // A surface DC keeps its current bitmap field; its pixels come from ext, which is not part of
  // the saved state.
  if (!dc->memory) target.bitmap = dc->st.bitmap;
  for (int i = count - 1; i >= n - 1; --i)
    ReleaseState(dc->saved[i]);
  // The restored level goes along with the later ones. Restoring level 2 of 3 leaves just level 1.
  dc->saved.resize(n - 1);
  RetainState(target);
  ReleaseState(dc->st);
  dc->st = std::move(target);
  return TRUE;
}

// ---------------------------------------------------------------------------------------------------
// Origins and attributes
static BOOL SetPoint(HDC hdc, POINT DcState::*field, int x, int y, LPPOINT old, bool offset) {
  // The member pointer chooses which origin to change, so one body serves all the setters and
  // offsetters. The old value is stored before the change, and old may be null.
  DC_OR(FALSE);
  POINT& p = dc->st.*field;
  if (old) *old = p;
  p = offset ? POINT{p.x + x, p.y + y} : POINT{x, y};
  return TRUE;
}
static BOOL GetPoint(HDC hdc, POINT DcState::*field, LPPOINT out) {
  DC_OR(FALSE);
  if (!out) return FALSE;
  *out = dc->st.*field;
  return TRUE;
}

BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT p) {
  return SetPoint(hdc, &DcState::viewportOrg, x, y, p, false);
}
BOOL GetViewportOrgEx(HDC hdc, LPPOINT p) {
  return GetPoint(hdc, &DcState::viewportOrg, p);
}
BOOL OffsetViewportOrgEx(HDC hdc, int x, int y, LPPOINT p) {
  return SetPoint(hdc, &DcState::viewportOrg, x, y, p, true);
}
BOOL SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT p) {
  return SetPoint(hdc, &DcState::windowOrg, x, y, p, false);
}
BOOL GetWindowOrgEx(HDC hdc, LPPOINT p) {
  return GetPoint(hdc, &DcState::windowOrg, p);
}
BOOL OffsetWindowOrgEx(HDC hdc, int x, int y, LPPOINT p) {
  return SetPoint(hdc, &DcState::windowOrg, x, y, p, true);
}
// Paint::At subtracts this point from device coordinates, so moving the viewport or window origin
// does not move a pattern.
BOOL SetBrushOrgEx(HDC hdc, int x, int y, LPPOINT p) {
  return SetPoint(hdc, &DcState::brushOrg, x, y, p, false);
}
BOOL GetBrushOrgEx(HDC hdc, LPPOINT p) {
  return GetPoint(hdc, &DcState::brushOrg, p);
}

BOOL LPtoDP(HDC hdc, LPPOINT pts, int c) {
  DC_OR(FALSE);
  if (!pts && c > 0) return FALSE;
  for (int i = 0; i < c; ++i)
    pts[i] = dc->ToDevice(pts[i].x, pts[i].y);
  return TRUE;
}
// The conversion is a plain shift without scaling, which suffices because SetMapMode accepts no
// mode but MM_TEXT.
BOOL DPtoLP(HDC hdc, LPPOINT pts, int c) {
  DC_OR(FALSE);
  if (!pts && c > 0) return FALSE;
  for (int i = 0; i < c; ++i)
    pts[i] = {pts[i].x - dc->Dx(), pts[i].y - dc->Dy()};
  return TRUE;
}

// Returns the previous mode on success, which can be nothing but MM_TEXT; 0 reports that the mode
// was refused.
int SetMapMode(HDC hdc, int mode) {
  DC_OR(0);
  return mode == MM_TEXT ? MM_TEXT : 0;
}
int GetMapMode(HDC hdc) {
  DC_OR(0);
  return MM_TEXT;
}

COLORREF SetBkColor(HDC hdc, COLORREF c) {
  DC_OR(CLR_INVALID);
  return std::exchange(dc->st.bkColor, c);
}
COLORREF GetBkColor(HDC hdc) {
  DC_OR(CLR_INVALID);
  return dc->st.bkColor;
}
int SetBkMode(HDC hdc, int mode) {
  DC_OR(0);
  if (mode != OPAQUE && mode != TRANSPARENT) return 0;
  return std::exchange(dc->st.bkMode, mode);
}
int GetBkMode(HDC hdc) {
  DC_OR(0);
  return dc->st.bkMode;
}
COLORREF SetTextColor(HDC hdc, COLORREF c) {
  DC_OR(CLR_INVALID);
  return std::exchange(dc->st.textColor, c);
}
COLORREF GetTextColor(HDC hdc) {
  DC_OR(CLR_INVALID);
  return dc->st.textColor;
}
int SetROP2(HDC hdc, int rop2) {
  DC_OR(0);
  // Keeps rop2 within 1 to 16, so that rop2 - 1 in Rop2 is a 4-bit table.
  if (rop2 < R2_BLACK || rop2 > R2_WHITE) return 0;
  return std::exchange(dc->st.rop2, rop2);
}
int GetROP2(HDC hdc) {
  DC_OR(0);
  return dc->st.rop2;
}
int SetStretchBltMode(HDC hdc, int mode) {
  DC_OR(0);
  if (mode < BLACKONWHITE || mode > HALFTONE) return 0;
  return std::exchange(dc->st.stretchMode, mode);
}
int GetStretchBltMode(HDC hdc) {
  DC_OR(0);
  return dc->st.stretchMode;
}
int SetPolyFillMode(HDC hdc, int mode) {
  DC_OR(0);
  if (mode != ALTERNATE && mode != WINDING) return 0;
  return std::exchange(dc->st.polyFill, mode);
}
int GetPolyFillMode(HDC hdc) {
  DC_OR(0);
  return dc->st.polyFill;
}

// ---------------------------------------------------------------------------------------------------
// Clipping
static int ClipResult(Dc* dc) {
  // Having no clip region counts as one plain rectangle, the whole surface.
  if (!dc->st.hasClip) return SIMPLEREGION;
  return dc->st.clip.Complexity();
}

// Takes the region in device coordinates and copies it, so later changes to hrgn do not affect the
// DC. A null hrgn with RGN_COPY removes the clip; with other modes it is an error.
int ExtSelectClipRgn(HDC hdc, HRGN hrgn, int mode) {
  DC_OR(ERROR);
  RegionObj* r = AsRegion(hrgn);
  if (!r) {
    if (mode != RGN_COPY || hrgn) return ERROR;
    dc->st.hasClip = false;
    dc->st.clip = Region();
    return SIMPLEREGION;
  }
  if (mode == RGN_COPY) {
    dc->st.clip = r->rgn;
  } else {
    // Without a clip the combination starts from the whole drawing area, so that RGN_DIFF, for
    // one, has something to subtract from.
    Region cur = dc->st.hasClip ? dc->st.clip : dc->ClipArea();
    if (mode < RGN_AND || mode > RGN_DIFF) return ERROR;
    dc->st.clip = Combine(cur, r->rgn, mode);
  }
  dc->st.hasClip = true;
  return ClipResult(dc);
}

int SelectClipRgn(HDC hdc, HRGN hrgn) {
  return ExtSelectClipRgn(hdc, hrgn, RGN_COPY);
}

static int ClipRect(HDC hdc, int l, int t, int r, int b, int mode) {
  DC_OR(ERROR);
  // Unlike ExtSelectClipRgn, the corners are logical and are converted first. They may come in
  // either order, as the minimum and maximum sort them out.
  POINT a = dc->ToDevice(l, t), c = dc->ToDevice(r, b);
  Region rr =
      Region::FromRect(std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y));
  Region cur = dc->st.hasClip ? dc->st.clip : dc->ClipArea();
  dc->st.clip = Combine(cur, rr, mode);
  dc->st.hasClip = true;
  return ClipResult(dc);
}

int ExcludeClipRect(HDC hdc, int l, int t, int r, int b) {
  return ClipRect(hdc, l, t, r, b, RGN_DIFF);
}
int IntersectClipRect(HDC hdc, int l, int t, int r, int b) {
  return ClipRect(hdc, l, t, r, b, RGN_AND);
}

// The shift is applied to the clip as it stands; without one there is nothing to move and the
// result is SIMPLEREGION.
int OffsetClipRgn(HDC hdc, int x, int y) {
  DC_OR(ERROR);
  if (dc->st.hasClip) dc->st.clip.Offset(x, y);
  return ClipResult(dc);
}

// Returns -1 on error, 0 when there is no clip, leaving hrgn untouched, and 1 after copying. The
// copy is the clip as set, not cut to the surface as in GetClipBox.
int GetClipRgn(HDC hdc, HRGN hrgn) {
  DC_OR(-1);
  RegionObj* r = AsRegion(hrgn);
  if (!r) return -1;
  if (!dc->st.hasClip) return 0;
  r->rgn = dc->st.clip;
  return 1;
}

int GetClipBox(HDC hdc, LPRECT rc) {
  DC_OR(ERROR);
  if (!rc) return ERROR;
  Region v = dc->ClipArea();
  *rc = v.Box();
  // The box is in device coordinates and callers expect logical ones: with Dx() of 10, columns 30
  // to 50 become 20 to 40.
  OffsetRect(rc, -dc->Dx(), -dc->Dy());
  return v.Complexity();
}

// Tests against ClipArea, so it works on a deferred DC without asking for its pixels. One
// overlapping part is enough for TRUE.
BOOL RectVisible(HDC hdc, const RECT* rc) {
  DC_OR(FALSE);
  if (!rc) return FALSE;
  POINT a = dc->ToDevice(rc->left, rc->top), c = dc->ToDevice(rc->right, rc->bottom);
  RECT d{std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y)};
  return dc->ClipArea().Intersects(d) ? TRUE : FALSE;
}

BOOL PtVisible(HDC hdc, int x, int y) {
  DC_OR(FALSE);
  POINT p = dc->ToDevice(x, y);
  return dc->ClipArea().Contains(p.x, p.y) ? TRUE : FALSE;
}
