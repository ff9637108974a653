// The back end's own view of the GDI objects: the handle table, the object records, the region
// algebra, the surface a DC paints on and the pixel painters. Not part of the API.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/gdi/WinGDI.h"

namespace kxgdi {

// ---------------------------------------------------------------------------------------------------
// Regions: bands of equal top and bottom, each with sorted, disjoint, non-touching x spans. Canonical:
// no empty band, no two touching bands with equal spans, so equal sets have equal representations.
struct Span {
  int x0, x1;
  bool operator==(const Span& o) const { return x0 == o.x0 && x1 == o.x1; }
};
struct Band {
  int y0, y1;
  std::vector<Span> xs;
};
struct Region {
  std::vector<Band> bands;

  static Region FromRect(int l, int t, int r, int b);
  bool Empty() const { return bands.empty(); }
  RECT Box() const;
  int Complexity() const; // NULLREGION, SIMPLEREGION or COMPLEXREGION
  bool Contains(int x, int y) const;
  bool Intersects(const RECT& r) const;
  void Offset(int dx, int dy);
  std::vector<RECT> Rects() const;
  bool operator==(const Region& o) const;
  // Adds a row run [x0, x1) at row y; rows must come in increasing order (used by rasterisers).
  void AppendRow(int y, std::vector<Span> spans);
  void Normalize();
};
Region Combine(const Region& a, const Region& b, int mode);
// The same by the general sweep over every band edge, without the shortcuts Combine takes.
Region CombineBySweep(const Region& a, const Region& b, int mode);
Region PolygonRegion(const POINT* pts, const int* counts, int polys, int mode);
Region EllipseRegion(int l, int t, int r, int b);
Region RoundRectRegion(int l, int t, int r, int b, int w, int h);
// The pixels of a region's one-pixel-wide (w x h) inner frame.
Region FrameOf(const Region& r, int w, int h);

// ---------------------------------------------------------------------------------------------------
// Objects
struct GdiObject {
  HGDIOBJ handle = nullptr; // its entry in the handle table
  DWORD type = 0;
  bool stock = false;
  int selected = 0;           // number of DCs that have it selected
  bool deletePending = false; // DeleteObject while selected
  virtual ~GdiObject() = default;
};

struct Bitmap : GdiObject {
  int width = 0, height = 0;
  int bpp = 32;             // 1 or 32 as reported; pixels are always kept at 32 bits
  bool dib = false;         // a DIB section
  bool bottomUp = false;    // DIB memory layout
  std::vector<DWORD> store; // owned pixels (BGRA words)
  BYTE* top() { return reinterpret_cast<BYTE*>(store.data()) + (bottomUp ? (height - 1) * stride() : 0); }
  LONG rowStep() const { return bottomUp ? -stride() : stride(); }
  LONG stride() const { return width * 4; }
  void* bitsPointer() { return store.data(); }
  SIZE dimension{0, 0};
};

struct Pen : GdiObject {
  int style = PS_SOLID; // PS_ style without the type, cap and join bits
  int width = 0;
  COLORREF color = 0;
  bool geometric = false;
  bool ext = false;
  int endCap = PS_ENDCAP_ROUND;
  int join = PS_JOIN_ROUND;
  int fullStyle = 0;
  std::vector<DWORD> userStyle;
};

struct Brush : GdiObject {
  UINT style = BS_SOLID;
  COLORREF color = 0;
  int hatch = 0;
  int sysIndex = -1; // a system-colour brush
  bool monoPattern = false;
  int patW = 0, patH = 0;
  std::vector<DWORD> pattern;      // top-down BGRA (monochrome: 0 or 0xFFFFFF)
  HBITMAP patternBitmap = nullptr; // reported by GetObject
};

struct FontFace; // back end of text (GdiText.cpp)
struct Font : GdiObject {
  LOGFONTW lf{};
  std::shared_ptr<FontFace> face; // resolved on first use
};

struct RegionObj : GdiObject {
  Region rgn;
};

struct Palette : GdiObject {
  std::vector<PALETTEENTRY> entries;
};

struct Icon : GdiObject {
  bool isIcon = true;
  DWORD hotX = 0, hotY = 0;
  int width = 0, height = 0;
  std::vector<DWORD> color; // top-down
  std::vector<DWORD> mask;  // top-down, 0 or 0xFFFFFF; empty when there is no mask
  bool monoIcon = false;    // colour and image both in the mask (double height)
  bool hasAlpha = false;
};

// The pixels a DC draws on: 32-bit BGRA rows.
struct Surface {
  BYTE* top = nullptr;
  LONG step = 0;
  int width = 0, height = 0;
  bool mono = false;
  DWORD* Row(int y) const { return reinterpret_cast<DWORD*>(top + static_cast<std::ptrdiff_t>(y) * step); }
};

struct PathFigure {
  std::vector<POINT> pts; // device coordinates
  bool closed = false;
};

struct DcState {
  HGDIOBJ pen = nullptr, brush = nullptr, font = nullptr, bitmap = nullptr;
  COLORREF bkColor = RGB(255, 255, 255), textColor = 0, dcBrush = RGB(255, 255, 255), dcPen = 0;
  int bkMode = OPAQUE, rop2 = R2_COPYPEN, stretchMode = BLACKONWHITE, polyFill = ALTERNATE;
  UINT textAlign = 0;
  POINT viewportOrg{0, 0}, windowOrg{0, 0}, brushOrg{0, 0}, curPos{0, 0};
  bool hasClip = false;
  Region clip; // device coordinates
  int charExtra = 0;
  int justExtra = 0, justCount = 0;
  HGDIOBJ palette = nullptr; // none: the default palette
};

struct Dc : GdiObject {
  DcState st;
  std::vector<DcState> saved;
  bool memory = true;
  bool external = false; // targets a KxSurface
  bool deferred = false; // a surface DC whose pixels its owner has not made yet (ext holds only the size)
  KxSurface ext{};
  HBITMAP defaultBitmap = nullptr;
  bool inPath = false, pathDone = false;
  std::vector<PathFigure> path;

  Surface Target(); // empty while the pixels are deferred
  POINT ToDevice(int x, int y) const {
    return {x - st.windowOrg.x + st.viewportOrg.x, y - st.windowOrg.y + st.viewportOrg.y};
  }
  int Dx() const { return st.viewportOrg.x - st.windowOrg.x; }
  int Dy() const { return st.viewportOrg.y - st.windowOrg.y; }
  // The region drawing may touch: the clip region within the surface, device coordinates.
  Region Visible();
  // The same within the surface's size, whether or not its pixels exist yet (for clip queries).
  Region ClipArea();
};

// Every entry point that reads or draws a DC's pixels calls this before it takes Lock(): a deferred DC
// gets its pixels from its owner's provider, which takes locks of its own that come before Lock().
void NeedPixels(HDC hdc);

// ---------------------------------------------------------------------------------------------------
// Handles: the objects' entries in the platform's handle table. Lock() guards the objects themselves.
std::recursive_mutex& Lock();
HGDIOBJ Register(GdiObject* obj); // a new handle, also kept in obj->handle
void Unregister(GdiObject* obj);
GdiObject* Lookup(const void* h);
template <class T> T* As(const void* h, DWORD type) {
  GdiObject* o = Lookup(h);
  if (!o || o->type != type) return nullptr;
  return static_cast<T*>(o);
}
Dc* AsDc(HDC h);
inline Bitmap* AsBitmap(const void* h) {
  return As<Bitmap>(h, OBJ_BITMAP);
}
inline RegionObj* AsRegion(const void* h) {
  return As<RegionObj>(h, OBJ_REGION);
}
inline Font* AsFont(const void* h) {
  return As<Font>(h, OBJ_FONT);
}
Pen* AsPen(const void* h);     // OBJ_PEN or OBJ_EXTPEN
Brush* AsBrush(const void* h); // also a system colour index plus one
Icon* AsIcon(const void* h);
void ReleaseSelected(HGDIOBJ h); // one DC lets go of it (deletes it when deletion was pending)
void AddSelected(HGDIOBJ h);
Bitmap* NewBitmap(int w, int h, int bpp);

// ---------------------------------------------------------------------------------------------------
// Pixel painting
inline DWORD ColorToPixel(COLORREF c) {
  return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
inline COLORREF PixelToColor(DWORD p) {
  return ((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16);
}
COLORREF ResolveColor(COLORREF c); // system colour references (0xFF0000xx) to RGB
// The same, with palette indexes (0x0100xxxx) taken from the palette selected into the DC.
COLORREF ResolveDcColor(const Dc& dc, COLORREF c);
inline DWORD MonoMap(DWORD p) {
  int sum =
      static_cast<int>(p & 0xFF) + static_cast<int>((p >> 8) & 0xFF) + static_cast<int>((p >> 16) & 0xFF);
  return sum >= 384 ? 0xFFFFFF : 0;
}
DWORD Rop2(int rop2, DWORD pen, DWORD dst);
DWORD Rop3(BYTE table, DWORD pat, DWORD src, DWORD dst);

// What fills the pixels of a shape: a solid colour or a brush, with the DC's ROP2.
struct Paint {
  bool none = true;
  bool solid = true;
  DWORD pixel = 0;
  const Brush* brush = nullptr;
  DWORD fg = 0, bg = 0; // mono pattern colours
  bool opaqueHatch = true;
  POINT org{0, 0};
  int rop2 = R2_COPYPEN;
  bool mono = false;
  DWORD At(int x, int y, DWORD dst, bool& skip) const;
};
Paint BrushPaint(Dc& dc, const Brush* br);
Paint ColorPaint(Dc& dc, COLORREF c);
// Fills a device-space region (already within the surface) clipped by the DC's visible region.
void FillRegionDevice(Dc& dc, const Region& rgn, const Paint& paint);
void FillRectDevice(Dc& dc, RECT r, const Paint& paint);

// A length given at 96 DPI at the screen's DPI, rounded.
int ScreenScaled(int AtDpi96);

// Text back end
void ReleaseFontFace(Font* f);
// Glyph bitmaps of more pixels than this (65,536 unless set) are not kept but rendered in part as
// drawn; tests set it to compare both ways.
void SetLargeGlyphArea(long pixels);

} // namespace kxgdi
