// Fonts and text output on FreeType: face lookup through fontconfig with fixed substitutes for the
// Windows faces, fixed hinting (light for grey anti-aliasing, mono for NONANTIALIASED_QUALITY) whatever
// the user's fontconfig preferences say, a glyph cache per font, metrics, measuring and ExtTextOut.
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SIZES_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <unordered_map>
#include <utility>

#include "platform/gdi/GdiInternal.h"

namespace kxgdi {

struct GlyphBits {
  int advance = 0;       // pixels
  int left = 0, top = 0; // bitmap origin relative to the pen on the baseline (top: up)
  int w = 0, h = 0;
  std::vector<BYTE> cov; // w x h coverage 0..255
  bool rendered = false; // the bitmap made; measuring text needs only the advance
  // The bitmap is too large to keep (cov stays empty): drawing renders the part it shows each time.
  bool large = false;
};

// Glyph bitmaps of more pixels than this are not kept (a huge font size would otherwise hold and
// fill a bitmap of hundreds of megabytes to show a corner of it).
static long largeGlyphArea = 256 * 256;

void SetLargeGlyphArea(long pixels) {
  largeGlyphArea = pixels;
}

struct FontFace {
  FT_Face face = nullptr; // shared by every size of the font file, open for the program
  FT_Size size = nullptr; // this font's size of it, made active before each use
  int ppem = 13;
  bool mono = false;
  bool emBold = false, emItalic = false;
  int ascent = 0, descent = 0, height = 0, internalLeading = 0, externalLeading = 0;
  int aveWidth = 0, maxWidth = 0;
  int underlinePos = 0, underlineThick = 1, strikePos = 0;
  std::string family;
  std::unordered_map<char32_t, GlyphBits> cache;
  ~FontFace() {
    if (size) FT_Done_Size(size);
  }
};

static FT_Library Library() {
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    FT_Init_FreeType(&l);
    return l;
  }();
  return lib;
}

// The substitutes for the Windows faces, from the fonts the setup script installs.
static std::string Substitute(const std::string& name, BYTE pitchFamily) {
  static const std::map<std::string, std::string> table = {
      {"arial", "Liberation Sans"},
      {"ms sans serif", "Liberation Sans"},
      {"microsoft sans serif", "Liberation Sans"},
      {"helvetica", "Liberation Sans"},
      {"times new roman", "Liberation Serif"},
      {"times", "Liberation Serif"},
      {"courier", "Liberation Mono"},
      {"courier new", "Liberation Mono"},
      {"tahoma", "DejaVu Sans"},
      {"verdana", "DejaVu Sans"},
      {"segoe ui", "DejaVu Sans"},
      {"system", "Liberation Sans"},
  };
  std::string lower;
  for (char c : name)
    lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  auto it = table.find(lower);
  if (it != table.end()) return it->second;
  if (!name.empty()) return name;
  if ((pitchFamily & 0x03) == FIXED_PITCH || (pitchFamily & 0xF0) == FF_MODERN) return "Liberation Mono";
  if ((pitchFamily & 0xF0) == FF_ROMAN) return "Liberation Serif";
  return "Liberation Sans";
}

static std::string FaceName(const LOGFONTW& lf) {
  std::string s;
  for (int i = 0; i < LF_FACESIZE && lf.lfFaceName[i]; ++i) {
    char16_t c = lf.lfFaceName[i];
    s += c < 0x80 ? static_cast<char>(c) : '?';
  }
  return s;
}

// What fontconfig gives for a family in a weight and slant.
struct FaceMatch {
  std::string file;
  int index = 0, weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
  std::string family;
  bool found = false;
};

// The match is asked once for each family and style: fonts that differ only in size, width, quality or
// decoration share it.
static const FaceMatch& Match(const std::string& family, bool bold, bool italic) {
  static auto& matches = *new std::map<std::pair<std::string, int>, FaceMatch>;
  // Family names come from documents too: a bound on what is kept.
  if (matches.size() >= 512) matches.clear();
  auto [it, added] = matches.try_emplace({family, (bold ? 1 : 0) | (italic ? 2 : 0)});
  FaceMatch& m = it->second;
  if (!added) return m;
  static bool fcReady = [] {
    bool ok = FcInit();
    std::atexit(FcFini); // fontconfig's caches go at exit, so that leak checkers see a clean process
    return ok;
  }();
  (void)fcReady;
  FcPattern* pat = FcPatternCreate();
  FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pat, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult res;
  FcPattern* match = FcFontMatch(nullptr, pat, &res);
  FcPatternDestroy(pat);
  if (match) {
    m.found = true;
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
      m.file = reinterpret_cast<char*>(file);
    FcPatternGetInteger(match, FC_INDEX, 0, &m.index);
    FcPatternGetInteger(match, FC_WEIGHT, 0, &m.weight);
    FcPatternGetInteger(match, FC_SLANT, 0, &m.slant);
    FcChar8* fam = nullptr;
    if (FcPatternGetString(match, FC_FAMILY, 0, &fam) == FcResultMatch)
      m.family = reinterpret_cast<char*>(fam);
    FcPatternDestroy(match);
  }
  return m;
}

// A font file's face, opened once and kept for the program: each font gives it a size of its own, so a
// new size neither maps the file nor reads its tables again.
static FT_Face OpenFace(const std::string& file, int index) {
  static auto& faces = *new std::map<std::pair<std::string, int>, FT_Face>;
  auto [it, added] = faces.try_emplace({file, index}, nullptr);
  if (added && FT_New_Face(Library(), file.c_str(), index, &it->second) != 0) it->second = nullptr;
  return it->second;
}

static std::shared_ptr<FontFace> Resolve(const LOGFONTW& lf) {
  std::string family = Substitute(FaceName(lf), lf.lfPitchAndFamily);
  bool bold = lf.lfWeight >= FW_SEMIBOLD;
  bool italic = lf.lfItalic != 0;
  const FaceMatch& match = Match(family, bold, italic);
  auto f = std::make_shared<FontFace>();
  f->mono = lf.lfQuality == NONANTIALIASED_QUALITY;
  if (match.found) {
    f->family = match.family;
    if (!match.file.empty()) {
      f->face = OpenFace(match.file, match.index);
      if (f->face && FT_New_Size(f->face, &f->size) != 0) f->face = nullptr;
      if (f->face) FT_Activate_Size(f->size);
    }
    f->emBold = bold && match.weight < FC_WEIGHT_DEMIBOLD;
    f->emItalic = italic && match.slant == FC_SLANT_ROMAN;
  }
  if (!f->face) return f;
  FT_Face face = f->face;
  TT_OS2* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  TT_HoriHeader* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
  double upem = face->units_per_EM ? face->units_per_EM : 2048;
  double asc = os2 ? os2->usWinAscent : face->ascender, desc = os2 ? os2->usWinDescent : -face->descender;
  if (lf.lfHeight < 0)
    f->ppem = -lf.lfHeight;
  else if (lf.lfHeight > 0)
    f->ppem = std::max(1, static_cast<int>(std::lround(lf.lfHeight * upem / (asc + desc))));
  else
    f->ppem = 13;
  double scale = f->ppem / upem;
  int xppem = f->ppem;
  if (lf.lfWidth > 0 && os2 && os2->xAvgCharWidth > 0)
    xppem = std::max(1, static_cast<int>(std::lround(lf.lfWidth * upem / os2->xAvgCharWidth)));
  FT_Set_Pixel_Sizes(face, static_cast<FT_UInt>(xppem), static_cast<FT_UInt>(f->ppem));
  f->ascent = static_cast<int>(std::lround(asc * scale));
  f->descent = static_cast<int>(std::lround(desc * scale));
  f->height = f->ascent + f->descent;
  f->internalLeading = std::max(0, f->height - f->ppem);
  if (hhea) {
    double gap = hhea->Line_Gap - ((asc + desc) - (hhea->Ascender - hhea->Descender));
    f->externalLeading = std::max(0, static_cast<int>(std::lround(gap * scale)));
  }
  double xscale = xppem / upem;
  f->aveWidth = os2 && os2->xAvgCharWidth > 0 ? static_cast<int>(std::lround(os2->xAvgCharWidth * xscale))
                                              : f->ppem / 2;
  f->maxWidth =
      static_cast<int>(std::lround(static_cast<double>(face->bbox.xMax - face->bbox.xMin) * xscale));
  f->underlinePos = std::max(1, static_cast<int>(std::lround(-face->underline_position * scale)));
  f->underlineThick = std::max(1, static_cast<int>(std::lround(face->underline_thickness * scale)));
  f->strikePos = os2 ? static_cast<int>(std::lround(os2->yStrikeoutPosition * scale)) : f->ascent / 3;
  return f;
}

static FontFace* FaceOf(Dc& dc) {
  Font* font = AsFont(dc.st.font);
  if (!font) font = AsFont(GetStockObject(SYSTEM_FONT));
  if (!font->face) {
    // Both tables outlive the program's static destruction: controls freed at exit still measure text.
    static auto& shared = *new std::map<std::string, std::weak_ptr<FontFace>>;
    // The escapement does not change the face; it is applied when drawing.
    LOGFONTW lf = font->lf;
    lf.lfEscapement = lf.lfOrientation = 0;
    std::string key(sizeof(LOGFONTW), '\0');
    std::memcpy(key.data(), &lf, sizeof(LOGFONTW));
    std::shared_ptr<FontFace> f = shared[key].lock();
    if (!f) {
      f = Resolve(font->lf);
      shared[key] = f;
    }
    // The faces used last stay open after their fonts are deleted: a control that makes and frees the
    // same font for every paint would otherwise open and map the font file each time.
    static auto& recent = *new std::deque<std::shared_ptr<FontFace>>;
    if (std::find(recent.begin(), recent.end(), f) == recent.end()) {
      recent.push_front(f);
      if (recent.size() > 16) recent.pop_back();
    }
    font->face = f;
  }
  return font->face.get();
}

void ReleaseFontFace(Font* f) {
  f->face.reset();
}

// Loads the glyph into the face's slot as it is drawn, emboldened or slanted for a face without that
// style, with M applied to its outline; false when the face cannot load it.
static bool Load(FontFace& f, char32_t ch, const FT_Matrix* m) {
  FT_Face face = f.face;
  if (!face) return false;
  FT_Activate_Size(f.size);
  FT_Set_Transform(face, const_cast<FT_Matrix*>(m), nullptr);
  FT_UInt gi = FT_Get_Char_Index(face, ch);
  FT_Int32 flags = f.mono ? (FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) : FT_LOAD_TARGET_LIGHT;
  if (FT_Load_Glyph(face, gi, flags | FT_LOAD_NO_BITMAP) != 0) return false;
  if (f.emBold) FT_GlyphSlot_Embolden(face->glyph);
  if (f.emItalic) FT_GlyphSlot_Oblique(face->glyph);
  FT_Set_Transform(face, nullptr, nullptr);
  return true;
}

// The advance along the baseline, unrotated, of the glyph just loaded.
static int LoadedAdvance(FontFace& f) {
  return static_cast<int>((f.face->glyph->metrics.horiAdvance + 32) >> 6);
}

// The bitmap box of the glyph just loaded, as rendering it gives: its outline's box widened to whole
// pixels. False when the rasteriser refuses it (coordinates beyond 16 bits) and draws nothing.
static bool LoadedBox(FontFace& f, GlyphBits& g) {
  FT_BBox cb;
  FT_Outline_Get_CBox(&f.face->glyph->outline, &cb);
  const FT_Pos x0 = cb.xMin >> 6, y0 = cb.yMin >> 6, x1 = (cb.xMax + 63) >> 6, y1 = (cb.yMax + 63) >> 6;
  if (x0 < -0x8000 || x1 > 0x7FFF || y0 < -0x8000 || y1 > 0x7FFF) return false;
  g.left = static_cast<int>(x0);
  g.top = static_cast<int>(y1);
  g.w = static_cast<int>(x1 - x0);
  g.h = static_cast<int>(y1 - y0);
  return true;
}

// A large grey glyph keeps only its box; the outlines the rasteriser treats alone (overlapping
// contours, which it oversamples) and monochrome glyphs are rendered whole as before.
static bool KeepsBoxOnly(FontFace& f) {
  const FT_GlyphSlot slot = f.face->glyph;
  if (f.mono || slot->format != FT_GLYPH_FORMAT_OUTLINE || (slot->outline.flags & FT_OUTLINE_OVERLAP))
    return false;
  FT_BBox cb;
  FT_Outline_Get_CBox(&slot->outline, &cb);
  const double w = static_cast<double>(((cb.xMax + 63) >> 6) - (cb.xMin >> 6));
  const double h = static_cast<double>(((cb.yMax + 63) >> 6) - (cb.yMin >> 6));
  return w * h > static_cast<double>(largeGlyphArea);
}

static void Render(FontFace& f, char32_t ch, const FT_Matrix* m, GlyphBits& g) {
  if (!Load(f, ch, m)) return;
  FT_GlyphSlot slot = f.face->glyph;
  g.advance = LoadedAdvance(f);
  if (KeepsBoxOnly(f)) {
    g.large = LoadedBox(f, g);
    return;
  }
  if (FT_Render_Glyph(slot, f.mono ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_LIGHT) != 0) return;
  FT_Bitmap& bm = slot->bitmap;
  g.left = slot->bitmap_left;
  g.top = slot->bitmap_top;
  g.w = static_cast<int>(bm.width);
  g.h = static_cast<int>(bm.rows);
  g.cov.assign(static_cast<size_t>(g.w) * g.h, 0);
  for (int y = 0; y < g.h; ++y) {
    const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
    for (int x = 0; x < g.w; ++x) {
      BYTE v = bm.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0) : row[x];
      g.cov[static_cast<size_t>(y) * g.w + x] = v;
    }
  }
}

// Columns [xa, xb) and rows [ya, yb) of a large glyph's bitmap, rendered into OUT (xb - xa bytes a row).
// The rasteriser still covers the whole box, handing over its runs of pixels one row at a time: a
// smaller box would cut it into other bands and change some edge pixels by a step. Its work grows with
// the outline, not with the area; only the part's pixels are stored.
struct GlyphPart {
  int xa, ya, xb, yb, h;
  BYTE* out;
  static void Spans(int y, int count, const FT_Span* spans, void* user) {
    const GlyphPart& p = *static_cast<const GlyphPart*>(user);
    const int row = p.h - 1 - y; // the rasteriser counts rows up from the box's bottom
    if (row < p.ya || row >= p.yb) return;
    BYTE* dst = p.out + static_cast<std::ptrdiff_t>(row - p.ya) * (p.xb - p.xa) - p.xa;
    for (int i = 0; i < count; ++i) {
      const int a = std::max<int>(spans[i].x, p.xa), b = std::min<int>(spans[i].x + spans[i].len, p.xb);
      if (a < b) std::memset(dst + a, spans[i].coverage, static_cast<size_t>(b - a));
    }
  }
};

static void RenderPart(FontFace& f, char32_t ch, const FT_Matrix* m, const GlyphBits& g, int xa, int ya,
                       int xb, int yb, std::vector<BYTE>& out) {
  out.assign(static_cast<size_t>(xb - xa) * static_cast<size_t>(yb - ya), 0);
  if (!Load(f, ch, m)) return;
  FT_Outline& outline = f.face->glyph->outline;
  // The box's lower left corner goes to the origin; y runs up in the outline.
  FT_Outline_Translate(&outline, -static_cast<FT_Pos>(g.left) * 64, -static_cast<FT_Pos>(g.top - g.h) * 64);
  GlyphPart part{xa, ya, xb, yb, g.h, out.data()};
  FT_Raster_Params params{};
  params.source = &outline;
  params.flags = FT_RASTER_FLAG_AA | FT_RASTER_FLAG_DIRECT | FT_RASTER_FLAG_CLIP;
  params.gray_spans = &GlyphPart::Spans;
  params.user = &part;
  params.clip_box = {0, 0, g.w, g.h};
  FT_Outline_Render(Library(), &outline, &params);
}

// The glyph with its bitmap, for drawing.
static const GlyphBits& Glyph(FontFace& f, char32_t ch) {
  GlyphBits& g = f.cache[ch];
  if (!g.rendered) {
    Render(f, ch, nullptr, g);
    g.rendered = true;
  }
  return g;
}

// The glyph's advance alone, for measuring: its bitmap is made only once it is drawn, so that text
// measured in large sizes or many faces costs no pixels.
static int Advance(FontFace& f, char32_t ch) {
  auto it = f.cache.find(ch);
  if (it != f.cache.end()) return it->second.advance;
  GlyphBits& g = f.cache[ch];
  if (Load(f, ch, nullptr)) g.advance = LoadedAdvance(f);
  return g.advance;
}

static char32_t CodeAt(const char16_t* s, int n, int& i) {
  char32_t c = s[i];
  if (c >= 0xD800 && c < 0xDC00 && i + 1 < n && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000) {
    c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
    ++i;
  }
  return c;
}

// Advances of each UTF-16 unit (the second unit of a pair gets 0), with the DC's extra spacing.
static void Advances(Dc& dc, FontFace& f, const char16_t* s, int n, std::vector<int>& adv) {
  adv.assign(n, 0);
  int justLeft = dc.st.justExtra, breaks = dc.st.justCount;
  for (int i = 0; i < n; ++i) {
    int start = i;
    char32_t c = CodeAt(s, n, i);
    int a = Advance(f, c) + dc.st.charExtra;
    if (c == u' ' && breaks > 0) {
      int extra = justLeft / breaks;
      a += extra;
      justLeft -= extra;
      --breaks;
    }
    adv[start] = a;
  }
}

// The outline of one glyph as closed polygons in device coordinates: P is the pen on the baseline, (ca, sa)
// the baseline's direction. Curves are cut into straight pieces of at most about a pixel.
struct OutlineWalk {
  struct Pt {
    double x, y;
  };
  double px, py, ca, sa;
  std::vector<PathFigure>* figs;
  Pt last{};

  static Pt Of(const FT_Vector* v) { return {static_cast<double>(v->x), static_cast<double>(v->y)}; }
  void Add(Pt p) {
    // Font units are 26.6 pixels, y up; the device's y runs down.
    const double x = p.x / 64.0, y = p.y / 64.0;
    POINT d{static_cast<LONG>(std::lround(px + x * ca - y * sa)),
            static_cast<LONG>(std::lround(py - x * sa - y * ca))};
    std::vector<POINT>& pts = figs->back().pts;
    if (pts.empty() || pts.back().x != d.x || pts.back().y != d.y) pts.push_back(d);
  }
  static int Steps(Pt a, Pt b) {
    return std::clamp(static_cast<int>(std::hypot(b.x - a.x, b.y - a.y) / 64.0) + 1, 2, 16);
  }
  static int MoveTo(const FT_Vector* to, void* user) {
    auto* w = static_cast<OutlineWalk*>(user);
    w->figs->push_back({{}, true});
    w->last = Of(to);
    w->Add(w->last);
    return 0;
  }
  static int LineTo(const FT_Vector* to, void* user) {
    auto* w = static_cast<OutlineWalk*>(user);
    w->last = Of(to);
    w->Add(w->last);
    return 0;
  }
  static int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
    auto* w = static_cast<OutlineWalk*>(user);
    const Pt a = w->last, c = Of(control), b = Of(to);
    const int n = Steps(a, b);
    for (int i = 1; i <= n; ++i) {
      const double t = static_cast<double>(i) / n, u = 1 - t;
      w->Add({u * u * a.x + 2 * u * t * c.x + t * t * b.x, u * u * a.y + 2 * u * t * c.y + t * t * b.y});
    }
    w->last = b;
    return 0;
  }
  static int CubicTo(const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to, void* user) {
    auto* w = static_cast<OutlineWalk*>(user);
    const Pt a = w->last, c1 = Of(control1), c2 = Of(control2), b = Of(to);
    const int n = Steps(a, b);
    for (int i = 1; i <= n; ++i) {
      const double t = static_cast<double>(i) / n, u = 1 - t;
      w->Add({u * u * u * a.x + 3 * u * u * t * c1.x + 3 * u * t * t * c2.x + t * t * t * b.x,
              u * u * u * a.y + 3 * u * u * t * c1.y + 3 * u * t * t * c2.y + t * t * t * b.y});
    }
    w->last = b;
    return 0;
  }
};

// Adds the outline of a glyph, with its pen at (px, py) in device space, to the path's figures.
static void AddGlyphOutline(FontFace& f, char32_t ch, double px, double py, double ca, double sa,
                            std::vector<PathFigure>& figs) {
  FT_Face face = f.face;
  if (!face) return;
  FT_Activate_Size(f.size);
  FT_Set_Transform(face, nullptr, nullptr);
  FT_Int32 flags = f.mono ? (FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) : FT_LOAD_TARGET_LIGHT;
  if (FT_Load_Glyph(face, FT_Get_Char_Index(face, ch), flags | FT_LOAD_NO_BITMAP) != 0) return;
  if (f.emBold) FT_GlyphSlot_Embolden(face->glyph);
  if (f.emItalic) FT_GlyphSlot_Oblique(face->glyph);
  if (face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) return;
  OutlineWalk w{px, py, ca, sa, &figs};
  FT_Outline_Funcs funcs{
      &OutlineWalk::MoveTo, &OutlineWalk::LineTo, &OutlineWalk::ConicTo, &OutlineWalk::CubicTo, 0, 0};
  FT_Outline_Decompose(&face->glyph->outline, &funcs, &w);
}

} // namespace kxgdi

using namespace kxgdi;

#define DC_OR(ret)                                                                                           \
  std::lock_guard<std::recursive_mutex> guard_(Lock());                                                      \
  Dc* dc = AsDc(hdc);                                                                                        \
  if (!dc) {                                                                                                 \
    SetLastError(ERROR_INVALID_HANDLE);                                                                      \
    return ret;                                                                                              \
  }

// An entry point that reads or draws the DC's pixels.
#define PIXELS_DC_OR(ret)                                                                                    \
  NeedPixels(hdc);                                                                                           \
  DC_OR(ret)

HFONT CreateFontIndirectW(const LOGFONTW* lf) {
  if (!lf) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto* f = new Font();
  f->type = OBJ_FONT;
  f->lf = *lf;
  return static_cast<HFONT>(Register(f));
}

HFONT CreateFontW(int h, int w, int esc, int orient, int weight, DWORD italic, DWORD underline, DWORD strike,
                  DWORD charset, DWORD outPrec, DWORD clipPrec, DWORD quality, DWORD pitch, LPCWSTR face) {
  LOGFONTW lf{};
  lf.lfHeight = h;
  lf.lfWidth = w;
  lf.lfEscapement = esc;
  lf.lfOrientation = orient;
  lf.lfWeight = weight;
  lf.lfItalic = static_cast<BYTE>(italic);
  lf.lfUnderline = static_cast<BYTE>(underline);
  lf.lfStrikeOut = static_cast<BYTE>(strike);
  lf.lfCharSet = static_cast<BYTE>(charset);
  lf.lfOutPrecision = static_cast<BYTE>(outPrec);
  lf.lfClipPrecision = static_cast<BYTE>(clipPrec);
  lf.lfQuality = static_cast<BYTE>(quality);
  lf.lfPitchAndFamily = static_cast<BYTE>(pitch);
  for (int i = 0; face && face[i] && i < LF_FACESIZE - 1; ++i)
    lf.lfFaceName[i] = face[i];
  return CreateFontIndirectW(&lf);
}

UINT SetTextAlign(HDC hdc, UINT align) {
  DC_OR(GDI_ERROR);
  return std::exchange(dc->st.textAlign, align);
}
UINT GetTextAlign(HDC hdc) {
  DC_OR(GDI_ERROR);
  return dc->st.textAlign;
}
int SetTextCharacterExtra(HDC hdc, int extra) {
  DC_OR(static_cast<int>(0x80000000));
  return std::exchange(dc->st.charExtra, extra);
}
int GetTextCharacterExtra(HDC hdc) {
  DC_OR(static_cast<int>(0x80000000));
  return dc->st.charExtra;
}
BOOL SetTextJustification(HDC hdc, int extra, int count) {
  DC_OR(FALSE);
  dc->st.justExtra = count > 0 ? extra : 0;
  dc->st.justCount = count > 0 ? count : 0;
  return TRUE;
}

BOOL GetTextMetricsW(HDC hdc, TEXTMETRICW* tm) {
  DC_OR(FALSE);
  if (!tm) return FALSE;
  FontFace* f = FaceOf(*dc);
  Font* font = AsFont(dc->st.font);
  const LOGFONTW& lf = font ? font->lf : AsFont(GetStockObject(SYSTEM_FONT))->lf;
  *tm = {};
  tm->tmHeight = f->height;
  tm->tmAscent = f->ascent;
  tm->tmDescent = f->descent;
  tm->tmInternalLeading = f->internalLeading;
  tm->tmExternalLeading = f->externalLeading;
  tm->tmAveCharWidth = f->aveWidth;
  tm->tmMaxCharWidth = f->maxWidth;
  tm->tmWeight = lf.lfWeight ? lf.lfWeight : FW_NORMAL;
  tm->tmDigitizedAspectX = tm->tmDigitizedAspectY = KxScreenDpi();
  tm->tmFirstChar = 0x20;
  tm->tmLastChar = 0xFFFC;
  tm->tmDefaultChar = 0x1F;
  tm->tmBreakChar = 0x20;
  tm->tmItalic = lf.lfItalic ? 255 : 0;
  tm->tmUnderlined = lf.lfUnderline ? 255 : 0;
  tm->tmStruckOut = lf.lfStrikeOut ? 255 : 0;
  bool fixed = f->face && FT_IS_FIXED_WIDTH(f->face);
  tm->tmPitchAndFamily = static_cast<BYTE>((fixed ? 0 : TMPF_FIXED_PITCH) | TMPF_VECTOR | TMPF_TRUETYPE |
                                           (fixed ? FF_MODERN : FF_SWISS));
  tm->tmCharSet = lf.lfCharSet;
  return TRUE;
}

int GetTextFaceW(HDC hdc, int c, LPWSTR name) {
  DC_OR(0);
  Font* font = AsFont(dc->st.font);
  if (!font) return 0;
  int len = 0;
  while (len < LF_FACESIZE && font->lf.lfFaceName[len])
    ++len;
  if (!name) return len + 1;
  int n = std::min(len, c - 1);
  if (n < 0) return 0;
  std::copy(font->lf.lfFaceName, font->lf.lfFaceName + n, name);
  name[n] = 0;
  return n;
}

BOOL GetTextExtentExPointW(HDC hdc, LPCWSTR s, int n, int maxExtent, LPINT fit, LPINT dx, LPSIZE size) {
  DC_OR(FALSE);
  if (n < 0 || (n > 0 && !s) || !size) return FALSE;
  FontFace* f = FaceOf(*dc);
  std::vector<int> adv;
  Advances(*dc, *f, s, n, adv);
  int total = 0, fitted = 0;
  for (int i = 0; i < n; ++i) {
    total += adv[i];
    if (dx) dx[i] = total;
    if (total <= maxExtent || (fitted == i && maxExtent < 0)) fitted = (total <= maxExtent) ? i + 1 : fitted;
  }
  if (fit) *fit = maxExtent < 0 ? n : fitted;
  *size = {total, f->height};
  return TRUE;
}

BOOL GetTextExtentPoint32W(HDC hdc, LPCWSTR s, int n, LPSIZE size) {
  return GetTextExtentExPointW(hdc, s, n, -1, nullptr, nullptr, size);
}

BOOL GetCharABCWidthsW(HDC hdc, UINT first, UINT last, ABC* abc) {
  DC_OR(FALSE);
  if (!abc || last < first) return FALSE;
  FontFace* f = FaceOf(*dc);
  for (UINT c = first; c <= last; ++c) {
    const GlyphBits& g = Glyph(*f, c);
    ABC& r = abc[c - first];
    r.abcA = g.w ? g.left : 0;
    r.abcB = static_cast<UINT>(g.w ? g.w : 0);
    r.abcC = g.advance - r.abcA - static_cast<int>(r.abcB);
  }
  return TRUE;
}

BOOL GetCharWidth32W(HDC hdc, UINT first, UINT last, LPINT buf) {
  DC_OR(FALSE);
  if (!buf || last < first) return FALSE;
  FontFace* f = FaceOf(*dc);
  for (UINT c = first; c <= last; ++c)
    buf[c - first] = Advance(*f, c);
  return TRUE;
}

namespace {

// Blends glyph coverage in a colour onto the surface, within a clip.
struct TextPainter {
  Surface s;
  Region clip;
  bool rectClip = false;
  RECT rc{};
  DWORD color = 0;
  static DWORD Blend(DWORD d, DWORD c, unsigned a) {
    // Per channel d + (c - d) * a / 255, two channels at a time.
    DWORD rb = ((((c & 0xFF00FF) * a) + ((d & 0xFF00FF) * (255 - a)) + 0x800080) >> 8) & 0xFF00FF;
    DWORD g = ((((c & 0x00FF00) * a) + ((d & 0x00FF00) * (255 - a)) + 0x008000) >> 8) & 0x00FF00;
    return rb | g;
  }
  // Draws glyph CH of F (turned by M) whose bitmap box is G with the pen at (ox, oy).
  void Draw(FontFace& f, char32_t ch, const FT_Matrix* m, const GlyphBits& g, int ox, int oy) {
    int x0 = ox + g.left, y0 = oy - g.top;
    const RECT box = rectClip ? rc : clip.Box();
    const int xa = std::max(0, box.left - x0), xb = std::min(g.w, box.right - x0);
    const int ya = std::max(0, box.top - y0), yb = std::min(g.h, box.bottom - y0);
    if (xa >= xb || ya >= yb) return;
    // A large glyph's part holds columns from xa on, rows from ya on.
    int bx = 0, by = 0, stride = g.w;
    if (g.large) {
      RenderPart(f, ch, m, g, xa, ya, xb, yb, part);
      bx = xa, by = ya, stride = xb - xa;
    }
    const std::vector<BYTE>& bits = g.large ? part : g.cov;
    for (int y = ya; y < yb; ++y) {
      int Y = y0 + y;
      const BYTE* cov = &bits[static_cast<size_t>(y - by) * static_cast<size_t>(stride)];
      DWORD* row = s.Row(Y) + x0;
      for (int x = xa; x < xb; ++x) {
        unsigned a = cov[x - bx];
        if (!a) continue;
        if (!rectClip && !clip.Contains(x0 + x, Y)) continue;
        row[x] = (a == 255 || s.mono) ? color : Blend(row[x], color, a);
      }
    }
  }
  std::vector<BYTE> part; // the part of a large glyph being drawn
};

} // namespace

BOOL ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCWSTR s, UINT count,
                 const INT* lpDx) {
  PIXELS_DC_OR(FALSE);
  if (count > 0 && !s) return FALSE;
  int n = static_cast<int>(count);
  FontFace* f = FaceOf(*dc);
  Font* font = AsFont(dc->st.font);
  const LOGFONTW& lf = font ? font->lf : AsFont(GetStockObject(SYSTEM_FONT))->lf;
  std::vector<int> adv;
  Advances(*dc, *f, s, n, adv);
  if (lpDx)
    for (int i = 0; i < n; ++i)
      adv[i] = lpDx[i];
  int width = 0;
  for (int a : adv)
    width += a;
  if (dc->st.textAlign & TA_UPDATECP) {
    x = dc->st.curPos.x;
    y = dc->st.curPos.y;
  }
  // Reference point: the baseline's start, in device space.
  double angle = lf.lfEscapement * M_PI / 1800.0;
  double ca = std::cos(angle), sa = std::sin(angle);
  POINT org = dc->ToDevice(x, y);
  UINT ha = dc->st.textAlign & TA_CENTER, va = dc->st.textAlign & TA_BASELINE;
  double along = ha == TA_RIGHT ? -width : ha == TA_CENTER ? -width / 2 : 0;
  double down = va == TA_BASELINE ? 0 : va == TA_BOTTOM ? -f->descent : f->ascent;
  double bx = org.x + along * ca + down * sa, by = org.y - along * sa + down * ca;
  if (dc->st.textAlign & TA_UPDATECP) {
    if (ha == TA_LEFT) dc->st.curPos.x += width;
    if (ha == TA_RIGHT) dc->st.curPos.x -= width;
  }
  if (dc->inPath) {
    // Inside a path the text adds the outlines of its glyphs; nothing is painted.
    double pen = 0;
    for (int i = 0; i < n; ++i) {
      int start = i;
      char32_t c = CodeAt(s, n, i);
      AddGlyphOutline(*f, c, bx + pen * ca, by - pen * sa, ca, sa, dc->path);
      pen += adv[start];
    }
    return TRUE;
  }
  TextPainter tp;
  tp.s = dc->Target();
  if (!tp.s.top) return FALSE;
  Region vis = dc->Visible();
  RECT dr{};
  if (rect) {
    POINT a = dc->ToDevice(rect->left, rect->top), b = dc->ToDevice(rect->right, rect->bottom);
    dr = {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  }
  if (rect && (options & ETO_OPAQUE)) FillRectDevice(*dc, dr, ColorPaint(*dc, dc->st.bkColor));
  if (rect && (options & ETO_CLIPPED))
    vis = Combine(vis, Region::FromRect(dr.left, dr.top, dr.right, dr.bottom), RGN_AND);
  if (dc->st.bkMode == OPAQUE && angle == 0 && n > 0) {
    int top = static_cast<int>(std::lround(by)) - f->ascent;
    int left = static_cast<int>(std::lround(bx));
    Paint bk = ColorPaint(*dc, dc->st.bkColor);
    bk.rop2 = R2_COPYPEN;
    FillRegionDevice(*dc, Combine(Region::FromRect(left, top, left + width, top + f->height), vis, RGN_AND),
                     bk);
  }
  tp.color = ColorToPixel(ResolveColor(dc->st.textColor));
  if (tp.s.mono) tp.color = MonoMap(tp.color);
  if (vis.Complexity() == SIMPLEREGION || vis.Empty()) {
    tp.rectClip = true;
    tp.rc = vis.Box();
  } else {
    tp.clip = vis;
  }
  double pen = 0;
  FT_Matrix m{static_cast<FT_Fixed>(std::lround(ca * 65536)), static_cast<FT_Fixed>(std::lround(-sa * 65536)),
              static_cast<FT_Fixed>(std::lround(sa * 65536)), static_cast<FT_Fixed>(std::lround(ca * 65536))};
  for (int i = 0; i < n; ++i) {
    int start = i;
    char32_t c = CodeAt(s, n, i);
    int gx = static_cast<int>(std::lround(bx + pen * ca)), gy = static_cast<int>(std::lround(by - pen * sa));
    if (angle == 0) {
      tp.Draw(*f, c, nullptr, Glyph(*f, c), gx, gy);
    } else {
      GlyphBits g;
      Render(*f, c, &m, g);
      tp.Draw(*f, c, &m, g, gx, gy);
    }
    pen += adv[start];
  }
  if ((lf.lfUnderline || lf.lfStrikeOut) && angle == 0 && n > 0) {
    int left = static_cast<int>(std::lround(bx)), base = static_cast<int>(std::lround(by));
    Paint p = ColorPaint(*dc, dc->st.textColor);
    p.rop2 = R2_COPYPEN;
    if (lf.lfUnderline) {
      int top = base + f->underlinePos;
      FillRegionDevice(
          *dc, Combine(Region::FromRect(left, top, left + width, top + f->underlineThick), vis, RGN_AND), p);
    }
    if (lf.lfStrikeOut) {
      int top = base - f->strikePos;
      FillRegionDevice(
          *dc, Combine(Region::FromRect(left, top, left + width, top + f->underlineThick), vis, RGN_AND), p);
    }
  }
  return TRUE;
}

BOOL TextOutW(HDC hdc, int x, int y, LPCWSTR s, int c) {
  if (c < 0) return FALSE;
  return ExtTextOutW(hdc, x, y, 0, nullptr, s, static_cast<UINT>(c), nullptr);
}

// Tab stops: the given positions, then the last interval repeated; none: 8 average character widths.
static int NextTab(int pos, int nTabs, const INT* tabs, int aveWidth, int origin) {
  int rel = pos - origin;
  if (nTabs <= 0 || !tabs) {
    int step = 8 * aveWidth;
    return origin + (rel / step + 1) * step;
  }
  if (nTabs == 1) {
    int step = std::max(1, std::abs(tabs[0]));
    return origin + (rel / step + 1) * step;
  }
  for (int i = 0; i < nTabs; ++i)
    if (std::abs(tabs[i]) > rel) return origin + std::abs(tabs[i]);
  int step = std::max(1, std::abs(tabs[nTabs - 1]) - std::abs(tabs[nTabs - 2]));
  int last = std::abs(tabs[nTabs - 1]);
  return origin + last + ((rel - last) / step + 1) * step;
}

static LONG Tabbed(HDC hdc, int x, int y, LPCWSTR s, int n, int nTabs, const INT* tabs, int origin,
                   bool draw) {
  TEXTMETRICW tm;
  if (!GetTextMetricsW(hdc, &tm) || n < 0 || (n > 0 && !s)) return 0;
  int pos = x;
  int i = 0;
  while (i <= n) {
    int j = i;
    while (j < n && s[j] != u'\t')
      ++j;
    SIZE sz{0, 0};
    GetTextExtentPoint32W(hdc, s + i, j - i, &sz);
    if (draw) ExtTextOutW(hdc, pos, y, 0, nullptr, s + i, static_cast<UINT>(j - i), nullptr);
    pos += sz.cx;
    if (j >= n) break;
    pos = NextTab(pos, nTabs, tabs, tm.tmAveCharWidth, draw ? origin : 0);
    i = j + 1;
  }
  return static_cast<LONG>((static_cast<DWORD>(tm.tmHeight) << 16) | static_cast<DWORD>((pos - x) & 0xFFFF));
}

LONG TabbedTextOutW(HDC hdc, int x, int y, LPCWSTR s, int n, int nTabs, const INT* tabs, int origin) {
  return Tabbed(hdc, x, y, s, n, nTabs, tabs, origin, true);
}

DWORD GetTabbedTextExtentW(HDC hdc, LPCWSTR s, int n, int nTabs, const INT* tabs) {
  return static_cast<DWORD>(Tabbed(hdc, 0, 0, s, n, nTabs, tabs, 0, false));
}
