// Pens, brushes (solid, linear gradient, texture) and image attributes, and the Cairo sources of brushes.
#include <new>

#include "platform/gdiplus/GdiPlusInternal.h"

namespace kxgdip {
namespace {
// Splits 0xAARRGGBB into the order Cairo takes, each part scaled to 0 to 1: 0x80FF0000 becomes red
// 1 with alpha 128/255, about 0.5. Colour stops are not premultiplied by alpha.
void AddStop(cairo_pattern_t* p, double offset, ARGB c) {
  cairo_pattern_add_color_stop_rgba(p, offset, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0,
                                    (c & 0xFF) / 255.0, (c >> 24) / 255.0);
}

// Tiled gradients start a sliver past their start so that the first pixel does not wrap to the end colour.
constexpr double kTileNudge = 1.0 / 4096;

cairo_pattern_t* Gradient(const LineGradientObj* g) {
  cairo_pattern_t* p;
  // Both ends move back by this share of the length, so a pixel at the very start reads offset
  // 1/4096 and not 0, where a repeating gradient jumps between its colours. Clamped and reflected
  // gradients have no such jump.
  double nudge = g->wrap == WrapModeTile ? kTileNudge : 0.0;
  if (g->fromRect) {
    // In the unit square of the rectangle: horizontal, vertical or along one of the diagonals.
    static const double kEnds[4][4] = {{0, 0, 1, 0}, {0, 0, 0, 1}, {0, 0, 1, 1}, {1, 0, 0, 1}};
    // The rows follow the order of the LinearGradientMode values. GdipCreateLineBrushFromRect
    // checks the range, which keeps this index inside the table.
    const double* e = kEnds[g->mode];
    double ux = (e[2] - e[0]) * nudge, uy = (e[3] - e[1]) * nudge;
    p = cairo_pattern_create_linear(e[0] - ux, e[1] - uy, e[2] - ux, e[3] - uy);
    cairo_matrix_t m;
    cairo_matrix_init_scale(&m, 1.0 / g->rect.Width, 1.0 / g->rect.Height);
    // A pattern matrix leads from drawing to pattern coordinates, and the translation, though
    // added last, acts first: with X = 10 and Width = 20, x = 10 gives 0 and x = 30 gives 1. In
    // the unit square a diagonal fits a rectangle of any shape, and the two corners off it both
    // get the middle colour.
    cairo_matrix_translate(&m, -g->rect.X, -g->rect.Y);
    cairo_pattern_set_matrix(p, &m);
  } else {
    double ux = (g->p2.X - g->p1.X) * nudge, uy = (g->p2.Y - g->p1.Y) * nudge;
    p = cairo_pattern_create_linear(g->p1.X - ux, g->p1.Y - uy, g->p2.X - ux, g->p2.Y - uy);
  }
  AddStop(p, 0, g->color1);
  AddStop(p, 1, g->color2);
  // The flip modes all become one reflection, since a gradient varies along a single direction.
  cairo_pattern_set_extend(p, g->wrap == WrapModeTile    ? CAIRO_EXTEND_REPEAT
                              : g->wrap == WrapModeClamp ? CAIRO_EXTEND_PAD
                                                         : CAIRO_EXTEND_REFLECT);
  return p;
}

GpStatus NewGradient(LineGradientObj* g, GpLineGradient** out) {
  *out = g;
  return Ok;
}

// Relies on the order of the enumeration, in which Clamp comes last.
bool ValidWrap(WrapMode w) {
  return w >= WrapModeTile && w <= WrapModeClamp;
}
} // namespace

// Returns a new pattern that the caller must destroy, or null for a null brush or a kind not
// handled here. The offset shifts textures only.
cairo_pattern_t* BrushPattern(const GpBrush* brush, double offset) {
  if (auto* s = dynamic_cast<const SolidFillObj*>(brush)) {
    ARGB c = s->color;
    return cairo_pattern_create_rgba(((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0,
                                     (c & 0xFF) / 255.0, (c >> 24) / 255.0);
  }
  if (auto* g = dynamic_cast<const LineGradientObj*>(brush)) return Gradient(g);
  if (auto* t = dynamic_cast<const TextureObj*>(brush)) {
    const BitmapObj* b = t->image.get();
    // Cairo reads the bitmap's memory in place. GdipCreateTexture2I stores 32-bit premultiplied
    // pixels because that is the layout ARGB32 expects.
    cairo_surface_t* s =
        cairo_image_surface_create_for_data(b->scan0, CAIRO_FORMAT_ARGB32, b->width, b->height, b->stride);
    cairo_pattern_t* p = cairo_pattern_create_for_surface(s);
    cairo_surface_destroy(s); // the pattern keeps it; the pixels live as long as the brush
    // Clamp leaves everything outside the picture unpainted, unlike a gradient, where it extends
    // the end colours.
    cairo_pattern_set_extend(p, t->wrap == WrapModeClamp  ? CAIRO_EXTEND_NONE
                                : t->wrap == WrapModeTile ? CAIRO_EXTEND_REPEAT
                                                          : CAIRO_EXTEND_REFLECT);
    // Takes the nearest texture pixel, so neighbours do not blend when the offset is a fraction.
    cairo_pattern_set_filter(p, CAIRO_FILTER_NEAREST);
    cairo_matrix_t m;
    // Drawing position x reads the texture at x + offset.
    cairo_matrix_init_translate(&m, offset, offset);
    cairo_pattern_set_matrix(p, &m);
    return p;
  }
  return nullptr;
}

} // namespace kxgdip

using namespace kxgdip;

// ---------------------------------------------------------------------------------------------------
// Pens
GpStatus GdipCreatePen1(ARGB color, REAL width, GpUnit unit, GpPen** pen) {
  // A width of zero is accepted, a negative one is not.
  if (!pen || width < 0 || unit < UnitWorld || unit > UnitMillimeter) return InvalidParameter;
  KXGDIP_NEED_STARTED();
  auto* p = new (std::nothrow) GpPen();
  if (!p) return OutOfMemory;
  p->color = color;
  p->width = width;
  p->unit = unit;
  *pen = p;
  return Ok;
}

GpStatus GdipClonePen(GpPen* pen, GpPen** clonepen) {
  if (!pen || !clonepen) return InvalidParameter;
  auto* p = new (std::nothrow) GpPen(*pen);
  if (!p) return OutOfMemory;
  *clonepen = p;
  return Ok;
}

GpStatus GdipDeletePen(GpPen* pen) {
  if (!pen) return InvalidParameter;
  delete pen;
  return Ok;
}

GpStatus GdipSetPenWidth(GpPen* pen, REAL width) {
  if (!pen || width < 0) return InvalidParameter;
  pen->width = width;
  return Ok;
}

GpStatus GdipGetPenWidth(GpPen* pen, REAL* width) {
  if (!pen || !width) return InvalidParameter;
  *width = pen->width;
  return Ok;
}

GpStatus GdipSetPenColor(GpPen* pen, ARGB argb) {
  if (!pen) return InvalidParameter;
  pen->color = argb;
  return Ok;
}

GpStatus GdipGetPenColor(GpPen* pen, ARGB* argb) {
  if (!pen || !argb) return InvalidParameter;
  *argb = pen->color;
  return Ok;
}

GpStatus GdipSetPenDashStyle(GpPen* pen, DashStyle dashstyle) {
  // A custom dash style comes after the last one accepted here, so it is refused.
  if (!pen || dashstyle < DashStyleSolid || dashstyle > DashStyleDashDotDot) return InvalidParameter;
  pen->dash = dashstyle;
  return Ok;
}

GpStatus GdipGetPenDashStyle(GpPen* pen, DashStyle* dashstyle) {
  if (!pen || !dashstyle) return InvalidParameter;
  *dashstyle = pen->dash;
  return Ok;
}

// ---------------------------------------------------------------------------------------------------
// Brushes
GpStatus GdipCreateSolidFill(ARGB color, GpSolidFill** brush) {
  if (!brush) return InvalidParameter;
  KXGDIP_NEED_STARTED();
  auto* b = new (std::nothrow) SolidFillObj();
  if (!b) return OutOfMemory;
  b->color = color;
  *brush = b;
  return Ok;
}

GpStatus GdipSetSolidFillColor(GpSolidFill* brush, ARGB color) {
  if (!brush) return InvalidParameter;
  // The cast has no check at run time, so the handle must belong to a solid brush.
  static_cast<SolidFillObj*>(brush)->color = color;
  return Ok;
}

GpStatus GdipGetSolidFillColor(GpSolidFill* brush, ARGB* color) {
  if (!brush || !color) return InvalidParameter;
  *color = static_cast<SolidFillObj*>(brush)->color;
  return Ok;
}

GpStatus GdipCreateLineBrush(const GpPointF* point1, const GpPointF* point2, ARGB color1, ARGB color2,
                             WrapMode wrapMode, GpLineGradient** lineGradient) {
  if (!point1 || !point2 || !lineGradient || !ValidWrap(wrapMode)) return InvalidParameter;
  // Equal points give the gradient neither direction nor length.
  if (point1->X == point2->X && point1->Y == point2->Y) return OutOfMemory; // as the platform reports it
  KXGDIP_NEED_STARTED();
  auto* g = new (std::nothrow) LineGradientObj();
  if (!g) return OutOfMemory;
  g->p1 = *point1;
  g->p2 = *point2;
  g->color1 = color1;
  g->color2 = color2;
  g->wrap = wrapMode;
  return NewGradient(g, lineGradient);
}

GpStatus GdipCreateLineBrushI(const GpPoint* point1, const GpPoint* point2, ARGB color1, ARGB color2,
                              WrapMode wrapMode, GpLineGradient** lineGradient) {
  // The points are read before GdipCreateLineBrush can test them, so they are checked here.
  if (!point1 || !point2) return InvalidParameter;
  GpPointF a{REAL(point1->X), REAL(point1->Y)}, b{REAL(point2->X), REAL(point2->Y)};
  return GdipCreateLineBrush(&a, &b, color1, color2, wrapMode, lineGradient);
}

GpStatus GdipCreateLineBrushFromRect(const GpRectF* rect, ARGB color1, ARGB color2, LinearGradientMode mode,
                                     WrapMode wrapMode, GpLineGradient** lineGradient) {
  if (!rect || !lineGradient || !ValidWrap(wrapMode) || mode < LinearGradientModeHorizontal ||
      mode > LinearGradientModeBackwardDiagonal)
    return InvalidParameter;
  // Gradient divides by both sizes, so zero must not get through.
  if (rect->Width <= 0 || rect->Height <= 0) return OutOfMemory; // as the platform reports it
  KXGDIP_NEED_STARTED();
  auto* g = new (std::nothrow) LineGradientObj();
  if (!g) return OutOfMemory;
  g->fromRect = true;
  g->rect = *rect;
  g->mode = mode;
  g->color1 = color1;
  g->color2 = color2;
  g->wrap = wrapMode;
  return NewGradient(g, lineGradient);
}

GpStatus GdipCreateLineBrushFromRectI(const GpRect* rect, ARGB color1, ARGB color2, LinearGradientMode mode,
                                      WrapMode wrapMode, GpLineGradient** lineGradient) {
  if (!rect) return InvalidParameter;
  GpRectF r{REAL(rect->X), REAL(rect->Y), REAL(rect->Width), REAL(rect->Height)};
  return GdipCreateLineBrushFromRect(&r, color1, color2, mode, wrapMode, lineGradient);
}

GpStatus GdipGetLineColors(GpLineGradient* brush, ARGB* colors) {
  if (!brush || !colors) return InvalidParameter;
  auto* g = static_cast<LineGradientObj*>(brush);
  colors[0] = g->color1;
  colors[1] = g->color2;
  return Ok;
}

GpStatus GdipGetLineWrapMode(GpLineGradient* brush, WrapMode* wrapmode) {
  if (!brush || !wrapmode) return InvalidParameter;
  *wrapmode = static_cast<LineGradientObj*>(brush)->wrap;
  return Ok;
}

GpStatus GdipSetLineWrapMode(GpLineGradient* brush, WrapMode wrapmode) {
  // Clamp is refused here although the create calls take it, so a brush can have it only from its
  // creation.
  if (!brush || !ValidWrap(wrapmode) || wrapmode == WrapModeClamp) return InvalidParameter;
  static_cast<LineGradientObj*>(brush)->wrap = wrapmode;
  return Ok;
}

// Copies the chosen area into a bitmap of the brush's own, so later changes to the image do not
// show in the brush.
GpStatus GdipCreateTexture2I(GpImage* image, WrapMode wrapmode, INT x, INT y, INT width, INT height,
                             GpTexture** texture) {
  if (!image || !texture || !ValidWrap(wrapmode) || width <= 0 || height <= 0) return InvalidParameter;
  KXGDIP_NEED_STARTED();
  const BitmapObj* src = AsBitmap(image);
  if (src->locked) return WrongState;
  // The area is not cut to fit: one that reaches outside the image is refused, with OutOfMemory as
  // the status.
  if (x < 0 || y < 0 || x + width > src->width || y + height > src->height) return OutOfMemory;
  auto* t = new (std::nothrow) TextureObj();
  if (!t) return OutOfMemory;
  t->image.reset(NewBitmap(width, height, PixelFormat32bppPARGB));
  if (!t->image) {
    delete t;
    return OutOfMemory;
  }
  // Each row is converted to premultiplied 32-bit pixels. The start is counted in bytes, so at 3
  // bytes a pixel, x = 5 begins 15 bytes into the row.
  for (int r = 0; r < height; ++r)
    RowToPargb(src->format, src->Row(y + r) + static_cast<std::ptrdiff_t>(x) * BytesPerPixel(src->format),
               reinterpret_cast<DWORD*>(t->image->Row(r)), width);
  t->wrap = wrapmode;
  *texture = t;
  return Ok;
}

GpStatus GdipCreateTexture2(GpImage* image, WrapMode wrapmode, REAL x, REAL y, REAL width, REAL height,
                            GpTexture** texture) {
  // The casts drop fractions: a width of 2.7 becomes 2, while 0.5 becomes 0, which the called
  // function refuses.
  return GdipCreateTexture2I(image, wrapmode, INT(x), INT(y), INT(width), INT(height), texture);
}

GpStatus GdipCreateTexture(GpImage* image, WrapMode wrapmode, GpTexture** texture) {
  if (!image) return InvalidParameter;
  const BitmapObj* b = AsBitmap(image);
  return GdipCreateTexture2I(image, wrapmode, 0, 0, b->width, b->height, texture);
}

GpStatus GdipCloneBrush(GpBrush* brush, GpBrush** cloneBrush) {
  if (!brush || !cloneBrush) return InvalidParameter;
  GpBrush* c = nullptr;
  // The copy has to be made as the derived type, found at run time, or the fields beyond GpBrush
  // would be lost.
  if (auto* s = dynamic_cast<SolidFillObj*>(brush)) {
    c = new (std::nothrow) SolidFillObj(*s);
  } else if (auto* g = dynamic_cast<LineGradientObj*>(brush)) {
    c = new (std::nothrow) LineGradientObj(*g);
  } else if (auto* t = dynamic_cast<TextureObj*>(brush)) {
    // The pixels are cloned too, so deleting one brush does not pull the memory from under
    // patterns made from the other. If this allocation fails, c stays null and the check after the
    // branches reports it.
    auto* n = new (std::nothrow) TextureObj();
    if (n) {
      n->wrap = t->wrap;
      GpImage* copy = nullptr;
      // The half-built brush is freed first, and whatever the cause, the caller sees OutOfMemory.
      if (GdipCloneImage(t->image.get(), &copy) != Ok) {
        delete n;
        return OutOfMemory;
      }
      n->image.reset(AsBitmap(copy));
    }
    c = n;
  }
  if (!c) return OutOfMemory;
  *cloneBrush = c;
  return Ok;
}

GpStatus GdipGetBrushType(GpBrush* brush, BrushType* type) {
  // What is neither solid nor gradient counts as a texture, so a new brush kind needs its own case
  // here as well as in BrushPattern and GdipCloneBrush.
  if (!brush || !type) return InvalidParameter;
  *type = dynamic_cast<SolidFillObj*>(brush)      ? BrushTypeSolidColor
          : dynamic_cast<LineGradientObj*>(brush) ? BrushTypeLinearGradient
                                                  : BrushTypeTextureFill;
  return Ok;
}

GpStatus GdipDeleteBrush(GpBrush* brush) {
  if (!brush) return InvalidParameter;
  // Deleting through the base type needs a virtual destructor in GpBrush, or a texture would not
  // release its bitmap.
  delete brush;
  return Ok;
}

// ---------------------------------------------------------------------------------------------------
// Image attributes
GpStatus GdipCreateImageAttributes(GpImageAttributes** imageattr) {
  if (!imageattr) return InvalidParameter;
  KXGDIP_NEED_STARTED();
  auto* a = new (std::nothrow) GpImageAttributes();
  if (!a) return OutOfMemory;
  *imageattr = a;
  return Ok;
}

GpStatus GdipCloneImageAttributes(const GpImageAttributes* imageattr, GpImageAttributes** cloneImageattr) {
  if (!imageattr || !cloneImageattr) return InvalidParameter;
  auto* a = new (std::nothrow) GpImageAttributes(*imageattr);
  if (!a) return OutOfMemory;
  *cloneImageattr = a;
  return Ok;
}

GpStatus GdipDisposeImageAttributes(GpImageAttributes* imageattr) {
  if (!imageattr) return InvalidParameter;
  delete imageattr;
  return Ok;
}

GpStatus GdipSetImageAttributesColorMatrix(GpImageAttributes* imageattr, ColorAdjustType type,
                                           BOOL enableFlag, const ColorMatrix* colorMatrix,
                                           const ColorMatrix*, ColorMatrixFlags flags) {
  // Default and Bitmap write to the same matrix, so a later call for one replaces what the other
  // set.
  if (!imageattr || (type != ColorAdjustTypeDefault && type != ColorAdjustTypeBitmap) ||
      flags < ColorMatrixFlagsDefault || flags > ColorMatrixFlagsAltGray)
    return InvalidParameter;
  // Switching off comes before the null check because it needs no matrix. The old values stay
  // stored, with hasMatrix marking them as not in use.
  if (!enableFlag) {
    imageattr->hasMatrix = false;
    return Ok;
  }
  if (!colorMatrix) return InvalidParameter;
  imageattr->hasMatrix = true;
  // The matrix is copied, so the caller need not keep its own.
  imageattr->matrix = *colorMatrix;
  return Ok;
}
