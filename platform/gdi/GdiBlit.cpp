// Block transfers with ROP3 codes, stretching (nearest pixel or half-tone averaging), alpha blending,
// gradient fills and device-independent bits drawn straight to a DC.
#include <algorithm>
#include <cstring>

#include "platform/gdi/GdiInternal.h"

namespace kxgdi {

// Bit 4 of the index into a ROP3 byte's truth table comes from the pattern, so the high half holds
// the results for pattern 1 and the low half those for pattern 0. If the halves are equal the
// pattern has no effect: 0xCC has C and C, 0xF0 has F and 0.
static bool UsesPattern(BYTE t) {
  return ((t >> 4) & 0x0F) != (t & 0x0F);
}
// Does the same for the source, whose results for 1 sit two bits above those for 0. For 0xCC the
// sides are 0x33 and 0, so the source counts; for 0xF0 both are 0x30.
static bool UsesSource(BYTE t) {
  return ((t >> 2) & 0x33) != (t & 0x33);
}

// Where source pixels come from: a surface and the colours for monochrome conversion.
struct Source {
  Surface s;
  DWORD bk = 0xFFFFFF; // the source DC's background colour, as a pixel
};

// From monochrome to colour, non-zero pixels take the destination's background colour and zero
// ones its text colour. From colour to monochrome, pixels of the source's background colour turn
// white and the rest black. Surfaces of the same kind pass the pixel through.
static DWORD Convert(const Source& src, DWORD p, const Surface& dst, DWORD dstText, DWORD dstBk) {
  if (src.s.mono && !dst.mono) return (p & 0xFFFFFF) ? dstBk : dstText;
  if (!src.s.mono && dst.mono) return ((p & 0xFFFFFF) == (src.bk & 0xFFFFFF)) ? 0xFFFFFF : 0;
  return p;
}

// The heart of BitBlt, StretchBlt and PatBlt: for every visible destination pixel of the device
// rectangle [dx, dx + dw) x [dy, dy + dh), the source pixel that maps onto it and the pattern.
static void Transfer(Dc& dc, int dx, int dy, int dw, int dh, const Source* src, int sx, int sy, int sw,
                     int sh, DWORD rop) {
  // The truth table sits in bits 16 to 23: SRCCOPY, 0x00CC0020, gives 0xCC.
  BYTE t = static_cast<BYTE>((rop >> 16) & 0xFF);
  // Mirroring depends on the signs, so it has to be worked out before they are removed below; two
  // negative sizes cancel out. A width of -10 at 20 becomes 10 at 10.
  bool flipX = (dw < 0) != (sw < 0), flipY = (dh < 0) != (sh < 0);
  if (dw < 0) dx += dw, dw = -dw;
  if (dh < 0) dy += dh, dh = -dh;
  if (sw < 0) sx += sw, sw = -sw;
  if (sh < 0) sy += sh, sh = -sh;
  if (dw == 0 || dh == 0) return;
  Surface d = dc.Target();
  if (!d.top) return;
  // When the ROP ignores the source, src may be null and s stays 0 in the loops.
  bool needS = UsesSource(t) && src;
  bool needP = UsesPattern(t);
  Paint pat;
  if (needP) {
    // The brush is asked for its plain colour, with R2_COPYPEN in place of the DC's drawing mode,
    // because mixing with the destination is left to the ROP3.
    pat = BrushPaint(dc, AsBrush(dc.st.brush));
    pat.rop2 = R2_COPYPEN;
    pat.opaqueHatch = true;
    pat.mono = false;
  }
  DWORD text = ColorToPixel(ResolveColor(dc.st.textColor)), bk = ColorToPixel(ResolveColor(dc.st.bkColor));
  bool stretch = needS && (sw != dw || sh != dh);
  // Averaging is worthwhile only if an axis shrinks; a pure enlargement takes the nearest pixel
  // even in HALFTONE mode.
  bool halftone = stretch && dc.st.stretchMode == HALFTONE && (sw > dw || sh > dh);
  // Clipping is done once here, so the loops below visit only visible pixels of the rectangle.
  Region vis = Combine(Region::FromRect(dx, dy, dx + dw, dy + dh), dc.Visible(), RGN_AND);
  // Fast path: a straight copy between 32-bit surfaces.
  bool straight = needS && !stretch && !flipX && !flipY && !src->s.mono && !d.mono;
  for (const Band& b : vis.bands) {
    for (int y = b.y0; y < b.y1; ++y) {
      DWORD* row = d.Row(y);
      int ry = y - dy;
      int syy = 0;
      if (needS) {
        int k = flipY ? dh - 1 - ry : ry;
        // Samples at the middle of the destination row: 4 source rows onto 2 give (1 * 4) / 4 = 1
        // and (3 * 4) / 4 = 3. The 64-bit arithmetic keeps the products from overflowing.
        syy = sy + (stretch ? static_cast<int>((2LL * k + 1) * sh / (2LL * dh)) : k);
      }
      for (const Span& span : b.xs) {
        int x0 = span.x0, x1 = span.x1;
        if (straight) {
          // Rows outside the source leave the destination as it was.
          if (syy < 0 || syy >= src->s.height) continue;
          // Cuts the span to the columns the source has. Column x reads sx + x - dx, so with dx =
          // 10 and sx = -3 the first usable x is 13.
          int a = std::max(x0, dx + (0 - sx)), z = std::min(x1, dx + (src->s.width - sx));
          if (a >= z) continue;
          const DWORD* srow = src->s.Row(syy) + (sx + a - dx);
          if (t == 0xCC) {
            // Source and destination may be overlapping parts of the same row when a DC is copied
            // onto itself, which memcpy would not allow.
            std::memmove(row + a, srow, static_cast<size_t>(z - a) * 4);
            continue;
          }
          for (int x = a; x < z; ++x) {
            DWORD p = 0;
            if (needP) {
              bool skip;
              p = pat.At(x, y, row[x], skip);
            }
            row[x] = Rop3(t, p, srow[x - a], row[x]);
          }
          continue;
        }
        // The general path goes pixel by pixel: fetch the source, fetch the pattern, combine.
        for (int x = x0; x < x1; ++x) {
          DWORD s = 0;
          if (needS) {
            int rx = x - dx;
            int k = flipX ? dw - 1 - rx : rx;
            if (halftone) {
              // A destination pixel averages the source box from k * sw / dw up to (k + 1) * sw /
              // dw. With 10 columns onto 4 the boxes are 0-2, 2-5, 5-7 and 7-10, end excluded, so
              // they meet without gap or overlap.
              int ax = sx + static_cast<int>(1LL * k * sw / dw),
                  bx = sx + static_cast<int>(1LL * (k + 1) * sw / dw);
              int ky = flipY ? dh - 1 - ry : ry;
              int ay = sy + static_cast<int>(1LL * ky * sh / dh),
                  by = sy + static_cast<int>(1LL * (ky + 1) * sh / dh);
              // If one axis grows while the other shrinks, its box can come out empty; it is
              // widened to one pixel.
              bx = std::max(bx, ax + 1), by = std::max(by, ay + 1);
              unsigned sum[4] = {0, 0, 0, 0}, n = 0;
              for (int yy = ay; yy < by; ++yy)
                for (int xx = ax; xx < bx; ++xx) {
                  // Pixels outside the source are not counted in n, so they do not darken the
                  // average at the edges.
                  if (xx < 0 || yy < 0 || xx >= src->s.width || yy >= src->s.height) continue;
                  DWORD q = Convert(*src, src->s.Row(yy)[xx], d, text, bk);
                  for (int c = 0; c < 4; ++c)
                    sum[c] += (q >> (8 * c)) & 0xFF;
                  ++n;
                }
              // With no source pixel in the box, the destination is left alone.
              if (!n) continue;
              for (int c = 0; c < 4; ++c)
                s |= ((sum[c] + n / 2) / n) << (8 * c);
            } else {
              // Nearest pixel by centre, as for syy above; without stretching the offset is used
              // directly.
              int sxx = sx + (stretch ? static_cast<int>((2LL * k + 1) * sw / (2LL * dw)) : k);
              if (sxx < 0 || syy < 0 || sxx >= src->s.width || syy >= src->s.height) continue;
              s = Convert(*src, src->s.Row(syy)[sxx], d, text, bk);
            }
          }
          DWORD p = 0;
          if (needP) {
            bool skip;
            p = pat.At(x, y, row[x], skip);
          }
          // The plain source and plain pattern copies skip the Rop3 call.
          DWORD r = t == 0xCC ? s : t == 0xF0 ? p : Rop3(t, p, s, row[x]);
          // A monochrome surface holds only black and white in its colour bytes, so a non-zero
          // colour becomes white; the top byte is kept.
          if (d.mono) r = ((r & 0xFFFFFF) ? 0xFFFFFF : 0) | (r & 0xFF000000);
          row[x] = r;
        }
      }
    }
  }
}

// Fails for a handle that is no DC and for a DC whose surface has no pixels. It sets no error code
// itself.
static bool SourceOf(HDC h, Source& out) {
  Dc* s = AsDc(h);
  if (!s) return false;
  out.s = s->Target();
  out.bk = ColorToPixel(ResolveColor(s->st.bkColor));
  return out.s.top != nullptr;
}

} // namespace kxgdi

using namespace kxgdi;

// Declares guard_ and dc in the caller's scope, so the lock is held until the entry point returns,
// and the macro needs a parameter named hdc. The mutex is recursive because entry points call each
// other, as MaskBlt does with BitBlt.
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

BOOL PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop) {
  PIXELS_DC_OR(FALSE);
  // There is no source here, so a ROP that reads one is refused.
  if (UsesSource(static_cast<BYTE>(rop >> 16))) return FALSE;
  // Only the corner is mapped to device units; w and h are used as pixel counts.
  POINT p = dc->ToDevice(x, y);
  Transfer(*dc, p.x, p.y, w, h, nullptr, 0, 0, 0, 0, rop);
  return TRUE;
}

BOOL BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop) {
  NeedPixels(hdcSrc);
  PIXELS_DC_OR(FALSE);
  BYTE t = static_cast<BYTE>(rop >> 16);
  Source src;
  // The source DC is looked up only if the ROP reads it; PATCOPY passes by this check and Transfer
  // gets a null source.
  if (UsesSource(t)) {
    if (!SourceOf(hdcSrc, src)) return FALSE;
    Dc* sdc = AsDc(hdcSrc);
    POINT sp = sdc->ToDevice(x1, y1);
    x1 = sp.x, y1 = sp.y;
  }
  POINT p = dc->ToDevice(x, y);
  // Both sizes are the same, so Transfer neither stretches nor mirrors, and a negative cx or cy
  // only moves the corner.
  Transfer(*dc, p.x, p.y, cx, cy, UsesSource(t) ? &src : nullptr, x1, y1, cx, cy, rop);
  return TRUE;
}

BOOL StretchBlt(HDC hdc, int xd, int yd, int wd, int hd, HDC hdcSrc, int xs, int ys, int ws, int hs,
                DWORD rop) {
  NeedPixels(hdcSrc);
  PIXELS_DC_OR(FALSE);
  BYTE t = static_cast<BYTE>(rop >> 16);
  Source src;
  if (UsesSource(t)) {
    // An empty source is an error, while an empty destination is not: Transfer then returns
    // without drawing and the result is TRUE.
    if (!SourceOf(hdcSrc, src) || ws == 0 || hs == 0) return FALSE;
    POINT sp = AsDc(hdcSrc)->ToDevice(xs, ys);
    xs = sp.x, ys = sp.y;
  }
  POINT p = dc->ToDevice(xd, yd);
  // Sizes of opposite sign reach Transfer as they are and mirror the image on that axis.
  Transfer(*dc, p.x, p.y, wd, hd, UsesSource(t) ? &src : nullptr, xs, ys, ws, hs, rop);
  return TRUE;
}

BOOL MaskBlt(HDC hdc, int xd, int yd, int w, int h, HDC hdcSrc, int xs, int ys, HBITMAP hbmMask, int xm,
             int ym, DWORD rop) {
  NeedPixels(hdcSrc);
  PIXELS_DC_OR(FALSE);
  Bitmap* mask = AsBitmap(hbmMask);
  // Without a mask the whole rectangle gets the foreground ROP, so the high byte is dropped.
  if (!mask) return BitBlt(hdc, xd, yd, w, h, hdcSrc, xs, ys, rop & 0x00FFFFFF);
  if (mask->bpp != 1) return FALSE;
  // Foreground ROP where the mask is 1, background ROP (high byte) where it is 0.
  DWORD fore = rop & 0x00FFFFFF, back = ((rop >> 8) & 0x00FF0000);
  // A ROP may read the destination, so both results are made on copies of it and then picked from
  // pixel by pixel. For 0xAACC0020 fore is 0xCC0020 and back is 0xAA0000, which keeps the
  // destination where the mask is 0.
  HDC tmp = CreateCompatibleDC(hdc);
  HBITMAP copy = CreateCompatibleBitmap(hdc, w, h);
  SelectObject(tmp, copy);
  BitBlt(tmp, 0, 0, w, h, hdc, xd, yd, SRCCOPY);
  HDC tmp2 = CreateCompatibleDC(hdc);
  HBITMAP copy2 = CreateCompatibleBitmap(hdc, w, h);
  SelectObject(tmp2, copy2);
  BitBlt(tmp2, 0, 0, w, h, hdc, xd, yd, SRCCOPY);
  // With the window origin at (xd, yd), the caller's coordinates land on pixel (0, 0) of the
  // copies.
  SetWindowOrgEx(tmp, xd, yd, nullptr);
  SetWindowOrgEx(tmp2, xd, yd, nullptr);
  // The ROPs run on the temporary DCs, so these need the brush of the real one; white stands in if
  // it has none.
  SelectObject(tmp, AsBrush(dc->st.brush) ? dc->st.brush : GetStockObject(WHITE_BRUSH));
  SelectObject(tmp2, AsBrush(dc->st.brush) ? dc->st.brush : GetStockObject(WHITE_BRUSH));
  BitBlt(tmp, xd, yd, w, h, hdcSrc, xs, ys, fore | 0x20);
  BitBlt(tmp2, xd, yd, w, h, hdcSrc, xs, ys, back | 0x20);
  Surface d = dc->Target();
  Surface a = AsDc(tmp)->Target(), b = AsDc(tmp2)->Target();
  Region vis = dc->Visible();
  POINT p = dc->ToDevice(xd, yd);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int X = p.x + x, Y = p.y + y;
      // Pixels are written straight to the surface below, so the clipping has to be checked by
      // hand.
      if (!vis.Contains(X, Y)) continue;
      int mx = xm + x, my = ym + y;
      // The mask is read as one 32-bit value per pixel although its bpp is 1. Positions outside
      // the mask count as 0 and take the background ROP.
      bool on =
          mx >= 0 && my >= 0 && mx < mask->width && my < mask->height &&
          (reinterpret_cast<DWORD*>(mask->top() + static_cast<std::ptrdiff_t>(my) * mask->rowStep())[mx] &
           0xFFFFFF);
      d.Row(Y)[X] = on ? a.Row(y)[x] : b.Row(y)[x];
    }
  // The DCs go first, because GDI does not delete a bitmap that is still selected into one.
  DeleteDC(tmp);
  DeleteDC(tmp2);
  DeleteObject(copy);
  DeleteObject(copy2);
  return TRUE;
}

BOOL TransparentBlt(HDC hdc, int xd, int yd, int wd, int hd, HDC hdcSrc, int xs, int ys, int ws, int hs,
                    UINT transparent) {
  NeedPixels(hdcSrc);
  PIXELS_DC_OR(FALSE);
  Source src;
  // Sizes must be positive, so there is no mirroring here.
  if (!SourceOf(hdcSrc, src) || wd <= 0 || hd <= 0 || ws <= 0 || hs <= 0) return FALSE;
  POINT sp = AsDc(hdcSrc)->ToDevice(xs, ys);
  POINT p = dc->ToDevice(xd, yd);
  Surface d = dc->Target();
  DWORD key = ColorToPixel(ResolveColor(transparent));
  Region vis = Combine(Region::FromRect(p.x, p.y, p.x + wd, p.y + hd), dc->Visible(), RGN_AND);
  for (const Band& b : vis.bands)
    for (int y = b.y0; y < b.y1; ++y)
      for (const Span& s : b.xs)
        for (int x = s.x0; x < s.x1; ++x) {
          // Samples from the pixel's left and top edge, not its centre: 4 source columns onto 2
          // read columns 0 and 2.
          int sx = sp.x + static_cast<int>(1LL * (x - p.x) * ws / wd),
              sy = sp.y + static_cast<int>(1LL * (y - p.y) * hs / hd);
          if (sx < 0 || sy < 0 || sx >= src.s.width || sy >= src.s.height) continue;
          DWORD q = src.s.Row(sy)[sx];
          // The top byte is left out of the comparison, so a pixel counts as transparent by its
          // colour alone.
          if ((q & 0xFFFFFF) == key) continue;
          d.Row(y)[x] = q;
        }
  return TRUE;
}

// Divides with rounding to nearest: 128 * 128 = 16384 gives 64, and the largest product, 255 *
// 255, gives 255.
static inline DWORD Div255(DWORD v) {
  return (v + 127) / 255;
}

BOOL AlphaBlend(HDC hdc, int xd, int yd, int wd, int hd, HDC hdcSrc, int xs, int ys, int ws, int hs,
                BLENDFUNCTION f) {
  NeedPixels(hdcSrc);
  PIXELS_DC_OR(FALSE);
  Source src;
  if (!SourceOf(hdcSrc, src) || f.BlendOp != AC_SRC_OVER || wd < 0 || hd < 0 || ws < 0 || hs < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  POINT sp = AsDc(hdcSrc)->ToDevice(xs, ys);
  // The source rectangle must lie wholly inside the surface; the loops below depend on this and
  // check no source bounds.
  if (sp.x < 0 || sp.y < 0 || sp.x + ws > src.s.width || sp.y + hs > src.s.height) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Empty sizes succeed without drawing, but only after the checks above; leaving here also keeps
  // wd and hd from being zero divisors.
  if (wd == 0 || hd == 0 || ws == 0 || hs == 0) return TRUE;
  POINT p = dc->ToDevice(xd, yd);
  Surface d = dc->Target();
  DWORD ca = f.SourceConstantAlpha;
  bool perPixel = (f.AlphaFormat & AC_SRC_ALPHA) != 0;
  Region vis = Combine(Region::FromRect(p.x, p.y, p.x + wd, p.y + hd), dc->Visible(), RGN_AND);
  for (const Band& b : vis.bands)
    for (int y = b.y0; y < b.y1; ++y) {
      DWORD* row = d.Row(y);
      // Centre sampling stays below hs even for the last row, since (2 * hd - 1) * hs / (2 * hd)
      // is less than hs.
      const DWORD* srow = src.s.Row(sp.y + static_cast<int>((2LL * (y - p.y) + 1) * hs / (2LL * hd)));
      for (const Span& s : b.xs)
        for (int x = s.x0; x < s.x1; ++x) {
          DWORD q = srow[sp.x + static_cast<int>((2LL * (x - p.x) + 1) * ws / (2LL * wd))];
          DWORD t = row[x], out = 0;
          if (perPixel) {
            // Source colours are taken as already multiplied by their alpha, so only the constant
            // alpha is applied to them. With alpha and colour 128, constant 255 and destination
            // 255 the result is 128 + 127 = 255.
            DWORD sa = Div255(((q >> 24) & 0xFF) * ca);
            for (int c = 0; c < 32; c += 8) {
              DWORD sc = Div255(((q >> c) & 0xFF) * ca), dc8 = (t >> c) & 0xFF;
              // A colour larger than its alpha could push the sum over 255 and carry into the next
              // channel, hence the cap.
              out |= std::min<DWORD>(255, sc + Div255(dc8 * (255 - sa))) << c;
            }
          } else {
            // The weights ca and 255 - ca add up to 255, so no cap is needed. Source 200 over 100
            // with ca = 64 gives (12800 + 19100 + 127) / 255 = 125. The alpha byte is blended the
            // same way.
            for (int c = 0; c < 32; c += 8)
              out |= Div255(((q >> c) & 0xFF) * ca + ((t >> c) & 0xFF) * (255 - ca)) << c;
          }
          row[x] = out;
        }
    }
  return TRUE;
}

BOOL GradientFill(HDC hdc, TRIVERTEX* v, ULONG nv, LPVOID mesh, ULONG nm, ULONG mode) {
  PIXELS_DC_OR(FALSE);
  if (!v || !mesh || mode > GRADIENT_FILL_TRIANGLE) return FALSE;
  Surface d = dc->Target();
  Region visAll = dc->Visible();
  if (mode == GRADIENT_FILL_TRIANGLE) {
    auto* tri = static_cast<GRADIENT_TRIANGLE*>(mesh);
    for (ULONG m = 0; m < nm; ++m) {
      // Checked per triangle, so those before a bad index are already drawn when the call fails.
      if (tri[m].Vertex1 >= nv || tri[m].Vertex2 >= nv || tri[m].Vertex3 >= nv) return FALSE;
      const TRIVERTEX* t[3] = {&v[tri[m].Vertex1], &v[tri[m].Vertex2], &v[tri[m].Vertex3]};
      POINT pt[3];
      for (int i = 0; i < 3; ++i)
        pt[i] = dc->ToDevice(t[i]->x, t[i]->y);
      int three = 3;
      Region area = Combine(PolygonRegion(pt, &three, 1, ALTERNATE), visAll, RGN_AND);
      // Twice the signed area of the triangle. It is 0 when the corners lie on one line, and
      // skipping that case avoids dividing by it below.
      double den =
          double(pt[1].y - pt[2].y) * (pt[0].x - pt[2].x) + double(pt[2].x - pt[1].x) * (pt[0].y - pt[2].y);
      if (den == 0) continue;
      for (const Band& b : area.bands)
        for (int y = b.y0; y < b.y1; ++y)
          for (const Span& s : b.xs)
            for (int x = s.x0; x < s.x1; ++x) {
              double px = x + 0.5, py = y + 0.5;
              // Weights of the three corners at the pixel's centre: w0 is 1 at the first corner
              // and 0 along the opposite edge, and the three sum to 1.
              double w0 = ((pt[1].y - pt[2].y) * (px - pt[2].x) + (pt[2].x - pt[1].x) * (py - pt[2].y)) / den;
              double w1 = ((pt[2].y - pt[0].y) * (px - pt[2].x) + (pt[0].x - pt[2].x) * (py - pt[2].y)) / den;
              double w2 = 1 - w0 - w1;
              auto ch = [&](COLOR16 TRIVERTEX::*c) {
                double val = w0 * (t[0]->*c) + w1 * (t[1]->*c) + w2 * (t[2]->*c);
                // A centre slightly outside the triangle can give a value out of range, and a
                // negative one must not be cast to DWORD. The shift then keeps the high byte:
                // 0xFF00 becomes 0xFF.
                return static_cast<DWORD>(std::clamp(val, 0.0, 65535.0)) >> 8;
              };
              d.Row(y)[x] = ch(&TRIVERTEX::Blue) | (ch(&TRIVERTEX::Green) << 8) |
                            (ch(&TRIVERTEX::Red) << 16) | (ch(&TRIVERTEX::Alpha) << 24);
            }
    }
    return TRUE;
  }
  auto* rects = static_cast<GRADIENT_RECT*>(mesh);
  for (ULONG m = 0; m < nm; ++m) {
    if (rects[m].UpperLeft >= nv || rects[m].LowerRight >= nv) return FALSE;
    // Copies, so the swap below does not touch the caller's vertices.
    TRIVERTEX a = v[rects[m].UpperLeft], b = v[rects[m].LowerRight];
    POINT pa = dc->ToDevice(a.x, a.y), pb = dc->ToDevice(b.x, b.y);
    // The colours move along with the corners, so a remains the colour of the left edge in a
    // horizontal fill.
    if (pa.x > pb.x) std::swap(pa.x, pb.x), std::swap(a, b);
    if (pa.y > pb.y) std::swap(pa.y, pb.y);
    Region area = Combine(Region::FromRect(pa.x, pa.y, pb.x, pb.y), visAll, RGN_AND);
    bool horz = mode == GRADIENT_FILL_RECT_H;
    int len = horz ? pb.x - pa.x : pb.y - pa.y;
    // Skips a rectangle with no extent along the gradient, as at() divides by len.
    if (len <= 0) continue;
    // Colour at step i of len, 16-bit channels reduced to their high byte. From 0 to 0xFF00 over 4
    // steps it gives 0, 63, 127 and 191; i stays below len, so the end colour itself is not
    // reached. The signed 64-bit difference allows falling channels.
    auto at = [&](int i) {
      DWORD out = 0;
      COLOR16 ca[4] = {a.Blue, a.Green, a.Red, a.Alpha}, cb[4] = {b.Blue, b.Green, b.Red, b.Alpha};
      for (int c = 0; c < 4; ++c) {
        long long val = ca[c] + (static_cast<long long>(cb[c]) - ca[c]) * i / len;
        out |= static_cast<DWORD>(val >> 8) << (8 * c);
      }
      return out;
    };
    for (const Band& bd : area.bands)
      for (int y = bd.y0; y < bd.y1; ++y) {
        DWORD* row = d.Row(y);
        // A vertical gradient has one colour per row, so it is computed once here; a horizontal
        // one is computed per pixel below.
        DWORD vert = horz ? 0 : at(y - pa.y);
        for (const Span& s : bd.xs)
          for (int x = s.x0; x < s.x1; ++x)
            row[x] = horz ? at(x - pa.x) : vert;
      }
  }
  return TRUE;
}

// ---------------------------------------------------------------------------------------------------
// Device-independent bits drawn to a DC through a temporary DIB section
static HBITMAP DibToBitmap(HDC hdc, const void* bits, const BITMAPINFO* bmi, UINT usage) {
  // Only the header is copied, as a 32-bit section needs no colour table. The caller's bmi still
  // describes the original format to SetDIBits, which does the conversion.
  BITMAPINFO info{};
  info.bmiHeader = bmi->bmiHeader;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  // A negative height makes the section top-down, whichever way the input rows run.
  info.bmiHeader.biHeight = -std::abs(bmi->bmiHeader.biHeight);
  void* p = nullptr;
  HBITMAP hb = CreateDIBSection(hdc, &info, DIB_RGB_COLORS, &p, nullptr, 0);
  if (!hb) return nullptr;
  int h = std::abs(bmi->bmiHeader.biHeight);
  // Zero rows set means failure, and the section is freed here. On success the caller owns the
  // bitmap and must delete it.
  if (SetDIBits(hdc, hb, 0, static_cast<UINT>(h), bits, bmi, usage) == 0) {
    DeleteObject(hb);
    return nullptr;
  }
  return hb;
}

int StretchDIBits(HDC hdc, int xd, int yd, int wd, int hd, int xs, int ys, int ws, int hs, const void* bits,
                  const BITMAPINFO* bmi, UINT usage, DWORD rop) {
  if (!AsDc(hdc) || !bits || !bmi) return 0;
  HBITMAP hb = DibToBitmap(hdc, bits, bmi, usage);
  if (!hb) return 0;
  HDC mem = CreateCompatibleDC(hdc);
  SelectObject(mem, hb);
  // For 100 bottom-up rows with ys = 10 and hs = 20, top is 100 - 10 - 20 = 70: rows 70 to 89 from
  // the top are rows 10 to 29 from the bottom.
  int h = std::abs(bmi->bmiHeader.biHeight);
  // Source coordinates of a bottom-up DIB count from its bottom row.
  int top = bmi->bmiHeader.biHeight > 0 ? h - ys - hs : ys;
  BOOL ok = StretchBlt(hdc, xd, yd, wd, hd, mem, xs, top, ws, hs, rop);
  DeleteDC(mem);
  DeleteObject(hb);
  return ok ? hs : 0;
}

int SetDIBitsToDevice(HDC hdc, int xd, int yd, DWORD w, DWORD h, int xs, int ys, UINT start, UINT lines,
                      const void* bits, const BITMAPINFO* bmi, UINT usage) {
  // Bits that start at a later scan line are refused with 0; the array has to begin at the first
  // one.
  if (!AsDc(hdc) || !bits || !bmi || start != 0) return 0;
  HBITMAP hb = DibToBitmap(hdc, bits, bmi, usage);
  if (!hb) return 0;
  HDC mem = CreateCompatibleDC(hdc);
  SelectObject(mem, hb);
  int full = std::abs(bmi->bmiHeader.biHeight);
  // The same turn from bottom to top as in StretchDIBits: 50 bottom-up rows with ys = 0 and h = 20
  // start at row 30.
  int top = bmi->bmiHeader.biHeight > 0 ? full - ys - static_cast<int>(h) : ys;
  BitBlt(hdc, xd, yd, static_cast<int>(w), static_cast<int>(h), mem, xs, top, SRCCOPY);
  DeleteDC(mem);
  DeleteObject(hb);
  return static_cast<int>(lines);
}
