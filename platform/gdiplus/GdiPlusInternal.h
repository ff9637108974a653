// The back end's own records of the 2-D graphics library: bitmaps and their pixel formats, the codecs,
// paths, regions, pens, brushes and graphics, and the Cairo drawing scope. Not part of the API.
#pragma once

#include <cairo.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gdiplus/GdiPlusFlat.h"

namespace kxgdip {

bool Started();
// Null when the library is not started.
#define KXGDIP_NEED_STARTED()                                                                                \
  do {                                                                                                       \
    if (!::kxgdip::Started()) return GdiplusNotInitialized;                                                  \
  } while (0)

// ---------------------------------------------------------------------------------------------------
// Pixels. Straight ARGB words (0xAARRGGBB) are the common currency between formats.
inline DWORD Premultiply(DWORD argb) {
  DWORD a = argb >> 24;
  if (a == 255) return argb;
  if (a == 0) return 0;
  auto m = [a](DWORD c) { return (c * a + 127) / 255; };
  return (a << 24) | (m((argb >> 16) & 0xFF) << 16) | (m((argb >> 8) & 0xFF) << 8) | m(argb & 0xFF);
}
inline DWORD Unpremultiply(DWORD pargb) {
  DWORD a = pargb >> 24;
  if (a == 255 || a == 0) return a == 0 ? 0 : pargb;
  auto u = [a](DWORD c) {
    DWORD v = (c * 255 + a / 2) / a;
    return v > 255 ? 255u : v;
  };
  return (a << 24) | (u((pargb >> 16) & 0xFF) << 16) | (u((pargb >> 8) & 0xFF) << 8) | u(pargb & 0xFF);
}
bool IsHeldFormat(PixelFormat f); // 24bppRGB, 32bppRGB, 32bppARGB, 32bppPARGB
int BytesPerPixel(PixelFormat f);
// One row of `count` pixels between a held format and straight ARGB words, or premultiplied words.
void RowToArgb(PixelFormat f, const BYTE* src, DWORD* dst, int count);
void RowFromArgb(PixelFormat f, const DWORD* src, BYTE* dst, int count);
void RowToPargb(PixelFormat f, const BYTE* src, DWORD* dst, int count);
void RowFromPargb(PixelFormat f, const DWORD* src, BYTE* dst, int count);

// ---------------------------------------------------------------------------------------------------
// Bitmaps
struct Property {
  PROPID id = 0;
  WORD type = 0;
  std::vector<BYTE> value;
};

// What a decoder delivers: frames of straight ARGB words (or 24-bit rows) in one held format.
struct DecodedImage {
  int width = 0, height = 0;
  PixelFormat format = PixelFormat32bppARGB;
  GUID rawFormat{};
  std::vector<std::vector<BYTE>> frames; // top-down rows of Stride() bytes
  int Stride() const { return (width * (format == PixelFormat24bppRGB ? 3 : 4) + 3) & ~3; }
  std::vector<Property> properties;
};

struct BitmapObj final : GpBitmap {
  int width = 0, height = 0;
  PixelFormat format = PixelFormat32bppARGB;
  INT stride = 0;
  BYTE* scan0 = nullptr;                 // the active frame's top row
  std::vector<std::vector<BYTE>> frames; // own pixels; empty when over the caller's memory
  UINT activeFrame = 0;
  GUID rawFormat = ImageFormatMemoryBMP;
  std::vector<Property> properties;
  bool locked = false;
  BitmapData lockData{};
  GpRect lockRect{};
  UINT lockFlags = 0;
  std::vector<BYTE> lockBuffer;

  BYTE* Row(int y) const { return scan0 + static_cast<std::ptrdiff_t>(y) * stride; }
  const Property* FindProperty(PROPID id) const;
};
inline BitmapObj* AsBitmap(GpImage* i) {
  return static_cast<BitmapObj*>(i);
}
inline const BitmapObj* AsBitmap(const GpImage* i) {
  return static_cast<const BitmapObj*>(i);
}
// A bitmap with its own zeroed pixels.
BitmapObj* NewBitmap(int width, int height, PixelFormat format);
BitmapObj* BitmapFromDecoded(DecodedImage&& img);
// The source's pixels in [x, x + w) x [y, y + h), premultiplied, as a new Cairo surface.
cairo_surface_t* PargbSurface(const BitmapObj* b, int x, int y, int w, int h);

// ---------------------------------------------------------------------------------------------------
// Codecs over byte buffers
enum class CodecKind { Bmp, Jpeg, Gif, Png };
struct CodecEntry {
  CodecKind kind;
  CLSID clsid;
  GUID format;
  const char16_t* name;
  const char16_t* description;
  const char16_t* extensions;
  const char16_t* mime;
  std::vector<BYTE> signature;
};
const std::vector<CodecEntry>& Codecs();
const CodecEntry* CodecByClsid(const CLSID& clsid);
// Decodes by content; UnknownImageFormat for a format we do not read, GenericError for damaged data of a
// known one, OutOfMemory for an image too large to hold.
GpStatus Decode(const BYTE* data, std::size_t size, DecodedImage& out);
GpStatus DecodePng(const BYTE* data, std::size_t size, DecodedImage& out);
GpStatus DecodeGif(const BYTE* data, std::size_t size, DecodedImage& out);
GpStatus DecodeJpeg(const BYTE* data, std::size_t size, DecodedImage& out);
GpStatus DecodeBmp(const BYTE* data, std::size_t size, DecodedImage& out);
// Encoders take straight ARGB words of one frame, top-down, and whether alpha counts.
struct EncodeSource {
  int width = 0, height = 0;
  std::vector<DWORD> argb;
  bool hasAlpha = true;
};
GpStatus EncodePng(const EncodeSource& src, std::vector<BYTE>& out);
GpStatus EncodeGif(const EncodeSource& src, std::vector<BYTE>& out);
GpStatus EncodeJpeg(const EncodeSource& src, std::vector<BYTE>& out);
GpStatus EncodeBmp(const EncodeSource& src, std::vector<BYTE>& out);

// ---------------------------------------------------------------------------------------------------
// Paths
struct GpPathData {
  std::vector<GpPointF> points;
  std::vector<BYTE> types;
  FillMode fillMode = FillModeAlternate;
  bool newFigure = true;
};
// Appends the path's figures to a Cairo context (current transformation applies).
void AppendPath(cairo_t* cr, const GpPathData& p);
void AppendArcBeziers(GpPathData& p, REAL x, REAL y, REAL w, REAL h, REAL start, REAL sweep);

// ---------------------------------------------------------------------------------------------------
// Regions: a tree of rectangles and paths joined by the combine modes.
struct RegionNode {
  enum Kind { Empty, Infinite, Rect, Path, Combine } kind = Infinite;
  GpRectF rect{};
  GpPathData path;
  CombineMode mode = CombineModeReplace;
  std::shared_ptr<const RegionNode> a, b;
};
using RegionPtr = std::shared_ptr<const RegionNode>;
RegionPtr MakeRegion(RegionNode::Kind kind);
RegionPtr RegionRect(const GpRectF& r);
RegionPtr RegionPath(const GpPathData& p);
RegionPtr CombineRegions(const RegionPtr& a, const RegionPtr& b, CombineMode mode);
RegionPtr TranslateRegion(const RegionPtr& r, REAL dx, REAL dy);
bool RegionContains(const RegionPtr& r, REAL x, REAL y);
// A pixel box of device pixels when the region is an intersection of rectangles (or infinite): `dx`, `dy`
// map region coordinates to device ones whose pixel centres are at +0.5.
bool RegionPixelBox(const RegionPtr& r, double dx, double dy, RECT& box, bool& infinite);
// The device pixels (w x h, top-down) whose centres are in the region, as rectangles: `dx`, `dy` as above.
std::vector<RECT> RegionBoxes(const RegionPtr& r, double dx, double dy, int w, int h);

// ---------------------------------------------------------------------------------------------------
// Pens and brushes
} // namespace kxgdip
struct GpPen {
  ARGB color = 0xFF000000;
  REAL width = 1;
  GpUnit unit = UnitWorld;
  DashStyle dash = DashStyleSolid;
};
namespace kxgdip {

struct SolidFillObj final : GpSolidFill {
  ARGB color = 0;
};
struct LineGradientObj final : GpLineGradient {
  GpPointF p1{}, p2{}; // colour 1 at p1, colour 2 at p2 (rectangle modes keep their rectangle)
  bool fromRect = false;
  GpRectF rect{};
  LinearGradientMode mode = LinearGradientModeHorizontal;
  ARGB color1 = 0, color2 = 0;
  WrapMode wrap = WrapModeTile;
};
struct TextureObj final : GpTexture {
  std::unique_ptr<BitmapObj> image; // premultiplied copy of the part
  WrapMode wrap = WrapModeTile;
};
// A Cairo source for the brush; `offset` is the shift of user space against pixel edges.
cairo_pattern_t* BrushPattern(const GpBrush* brush, double offset);

} // namespace kxgdip
struct GpImageAttributes {
  bool hasMatrix = false;
  ColorMatrix matrix{};
};

struct GpGraphics {
  HDC hdc = nullptr;                  // a DC target
  kxgdip::BitmapObj* image = nullptr; // or an image target
  POINT origin{0, 0};                 // the DC's device origin
  std::vector<RECT> dcClip;           // the DC's clip rectangles (device), when it has one
  bool hasDcClip = false;
  kxgdip::RegionPtr clip; // our clip in world coordinates
  SmoothingMode smoothing = SmoothingModeNone;
  InterpolationMode interpolation = InterpolationModeBilinear;
  PixelOffsetMode pixelOffset = PixelOffsetModeNone;
  CompositingMode compositing = CompositingModeSourceOver;
  CompositingQuality compositingQuality = CompositingQualityDefault;

  bool AntiAlias() const {
    return smoothing == SmoothingModeHighQuality || smoothing == SmoothingModeAntiAlias ||
           smoothing == SmoothingModeAntiAlias8x8;
  }
  bool HalfOffset() const {
    return pixelOffset == PixelOffsetModeHalf || pixelOffset == PixelOffsetModeHighQuality;
  }
  // User (world) units to device pixels: x + origin, plus 0.5 unless the pixel offset is half.
  double OffsetX() const { return origin.x + (HalfOffset() ? 0.0 : 0.5); }
  double OffsetY() const { return origin.y + (HalfOffset() ? 0.0 : 0.5); }
};
namespace kxgdip {

// The target's size, and the device pixels that drawing may touch (surface, DC clip and our clip).
GpStatus TargetSize(GpGraphics* g, int& w, int& h);
std::vector<RECT> VisibleBoxes(GpGraphics* g, int w, int h);

// One drawing operation on a graphics' target: the surface, the transformation and the clip set up, the
// result written back when it ends. `cr` is null when there is nothing to draw on (ok() tells the status).
class DrawScope {
 public:
  explicit DrawScope(GpGraphics* g);
  ~DrawScope();
  DrawScope(const DrawScope&) = delete;
  DrawScope& operator=(const DrawScope&) = delete;
  GpStatus status() const { return status_; }
  cairo_t* cr = nullptr;
  // Sets the world-to-device matrix (with or without the half-pixel shift) for paths or images.
  void UseWorld(bool pixelEdges);
  int width = 0, height = 0;

 private:
  GpGraphics* g_;
  GpStatus status_ = Ok;
  cairo_surface_t* surface_ = nullptr;
  bool flip_ = false;
  std::vector<DWORD> scratch_, before_; // premultiplied copy for targets Cairo cannot draw on directly
  cairo_matrix_t device_{};             // device pixels (top-down) to the surface
};

} // namespace kxgdip

struct GpPath : kxgdip::GpPathData {};
struct GpRegion {
  kxgdip::RegionPtr node;
};
