// The image-list calls: images kept at 32 bits with a mask each, drawn by alpha blending a composed
// source onto the device context.
#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/forms/BmpCodec.h"
#include "platform/forms/CommCtrl.h"
#include "platform/runtime/Handles.h"

// Implements image lists as handles to a vector of 32-bit images, each with its own transparency
// flags. Bitmaps and icons are read into pixel arrays, cut into cells of the list's size and then
// appended or put over an existing image; drawing composes a temporary bitmap and blends it onto
// the target. The exported calls that touch a list or the drag state hold one recursive lock and
// look the handle up through Live, so an unknown handle gives a failure result. Dragging keeps one
// global state and leaves the painting to a registered callback.
struct _IMAGELIST {
  struct Entry {
    std::vector<DWORD> px;   // top-down B, G, R, A
    std::vector<bool> clear; // transparent pixels
  };
  int cx = 0, cy = 0;
  UINT flags = 0;
  // CLR_NONE means no background: drawing then leaves transparent parts untouched.
  COLORREF bk = CLR_NONE;
  std::vector<Entry> images;
  // Bitmaps built on demand by ImageList_GetImageInfo and owned by the list; null until then.
  HBITMAP stripImage = nullptr, stripMask = nullptr;

  bool Masked() const { return (flags & ILC_MASK) != 0; }
  // Lists of other depths have the top byte cleared as images are stored, so their transparency
  // comes from the mask alone.
  bool KeepsAlpha() const {
    UINT depth = flags & 0xFE;
    return depth == ILC_COLOR32 || depth == ILC_COLORDDB;
  }
  bool Valid(int i) const { return i >= 0 && i < static_cast<int>(images.size()); }
  // Must follow any change to images or to their size, or ImageList_GetImageInfo would go on
  // handing out the old strips. Bitmap handles given out earlier become invalid here.
  void Changed() {
    if (stripImage) DeleteObject(stripImage);
    if (stripMask) DeleteObject(stripMask);
    stripImage = stripMask = nullptr;
  }
};

namespace {

// Recursive because calls nest on one thread: ImageList_Duplicate calls ImageList_Create with the
// lock held, and the drag painter also runs under it.
std::recursive_mutex& Lock() {
  static std::recursive_mutex m;
  return m;
}

// The list of a handle, or null for one that names no image list.
_IMAGELIST* Live(HIMAGELIST h) {
  return kxhandle::FindAs<_IMAGELIST>(h, THandleKind::hkImageList);
}

bool HasAlpha(const std::vector<DWORD>& Px) {
  return std::any_of(Px.begin(), Px.end(), [](DWORD p) { return (p >> 24) != 0; });
}

// Splits the colour range in the middle of the channel sum: grey 128 gives 384 and counts as
// white, grey 127 gives 381 and does not.
bool IsWhite(DWORD P) {
  return static_cast<int>(P & 0xFF) + static_cast<int>((P >> 8) & 0xFF) +
             static_cast<int>((P >> 16) & 0xFF) >=
         384;
}

// The cells of a W x H picture (pixels, and transparency or none), as the Add calls take them.
std::vector<_IMAGELIST::Entry> Cells(const _IMAGELIST& L, const std::vector<DWORD>& Px,
                                     const std::vector<bool>* Clear, LONG W, LONG H, bool FirstOnly) {
  std::vector<_IMAGELIST::Entry> out;
  // A picture smaller than one cell gives no cells, which the callers report as failure.
  if (W < L.cx || H < L.cy) return out;
  // Several rows are cut only when the picture divides evenly both ways. With 16 x 16 cells, 64 x
  // 32 gives 2 rows of 4, while 64 x 40 gives just the top row of 4.
  int rows = (W % L.cx == 0 && H % L.cy == 0) ? H / L.cy : 1;
  int cols = W / L.cx;
  if (FirstOnly) rows = cols = 1;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      _IMAGELIST::Entry e;
      e.px.resize(static_cast<std::size_t>(L.cx) * L.cy);
      e.clear.assign(e.px.size(), false);
      for (int y = 0; y < L.cy; ++y)
        for (int x = 0; x < L.cx; ++x) {
          // For cell r = 1, c = 2 of a 64-wide picture with 16 x 16 cells, the first pixel is 16 *
          // 64 + 32 = 1056.
          std::size_t s = static_cast<std::size_t>(r * L.cy + y) * W + c * L.cx + x;
          std::size_t d = static_cast<std::size_t>(y) * L.cx + x;
          e.px[d] = L.KeepsAlpha() ? Px[s] : (Px[s] & 0xFFFFFF);
          // A list created without ILC_MASK ignores the transparency passed in and keeps its
          // pixels opaque.
          if (Clear && L.Masked()) e.clear[d] = (*Clear)[s];
        }
      out.push_back(std::move(e));
    }
  return out;
}

// The pixels and the transparency of a bitmap pair (a missing mask: all opaque).
bool ReadPair(HBITMAP Image, HBITMAP Mask, LONG& W, LONG& H, std::vector<DWORD>& Px,
              std::vector<bool>& Clear) {
  if (!kxforms::ReadBitmapPixels(Image, W, H, Px)) return false;
  Clear.assign(Px.size(), false);
  std::vector<DWORD> m;
  LONG mw = 0, mh = 0;
  if (Mask && kxforms::ReadBitmapPixels(Mask, mw, mh, m))
    for (LONG y = 0; y < std::min(H, mh); ++y)
      for (LONG x = 0; x < std::min(W, mw); ++x)
        Clear[static_cast<std::size_t>(y) * W + x] = IsWhite(m[static_cast<std::size_t>(y) * mw + x]);
  return true;
}

// Returns the index of the first new image, or -1 for no cells, in which case the strips stay
// valid.
int Append(_IMAGELIST& L, std::vector<_IMAGELIST::Entry> Cells) {
  if (Cells.empty()) return -1;
  int first = static_cast<int>(L.images.size());
  for (auto& e : Cells)
    L.images.push_back(std::move(e));
  L.Changed();
  return first;
}

// COLORREF keeps red in the low byte while the pixels keep blue there, so the two swap: 0x0000FF,
// pure red, becomes 0xFF0000.
DWORD ColorToPixel(COLORREF C) {
  return ((C & 0xFF) << 16) | (C & 0xFF00) | ((C >> 16) & 0xFF);
}

// The nearest-neighbour scaling of a picture to the list's image size.
void ScaleTo(const _IMAGELIST& L, std::vector<DWORD>& Px, std::vector<bool>& Clear, LONG W, LONG H) {
  if (W == L.cx && H == L.cy) return;
  std::vector<DWORD> px(static_cast<std::size_t>(L.cx) * L.cy);
  std::vector<bool> clear(px.size());
  for (int y = 0; y < L.cy; ++y)
    for (int x = 0; x < L.cx; ++x) {
      // Going from 32 to 16 pixels, x = 5 takes source column 5 * 32 / 16 = 10.
      std::size_t s = static_cast<std::size_t>(y * H / L.cy) * W + x * W / L.cx;
      px[static_cast<std::size_t>(y) * L.cx + x] = Px[s];
      clear[static_cast<std::size_t>(y) * L.cx + x] = Clear[s];
    }
  Px.swap(px);
  Clear.swap(clear);
}

// The state of the one drag that can run at a time; a null himl means none is in progress.
struct DragState {
  HIMAGELIST himl = nullptr;
  int index = -1;
  POINT hot{0, 0};
  POINT pos{0, 0};
  HWND lock = nullptr;
  bool visible = false;
  KxDragImagePainter painter = nullptr;
  void Tell() const {
    // The painter gets the top-left corner of the image: a pointer at (100, 80) with hotspot (5,
    // 8) gives (95, 72).
    if (painter && himl) painter(lock, himl, index, POINT{pos.x - hot.x, pos.y - hot.y}, visible);
  }
};

DragState& Drag() {
  static DragState d;
  return d;
}

} // namespace

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int cInitial, int) {
  if (cx <= 0 || cy <= 0) return nullptr;
  std::lock_guard<std::recursive_mutex> g(Lock());
  auto* l = new _IMAGELIST;
  l->cx = cx;
  l->cy = cy;
  l->flags = flags;
  // The initial count just reserves room; a new list holds no images. The growth argument is
  // ignored.
  l->images.reserve(static_cast<std::size_t>(std::max(cInitial, 0)));
  auto h = kxhandle::AddAs<HIMAGELIST>(THandleKind::hkImageList, l);
  // The handle table has not taken the object, so it is still ours to free.
  if (!h) delete l;
  return h;
}

BOOL ImageList_Destroy(HIMAGELIST hList) {
  std::lock_guard<std::recursive_mutex> g(Lock());
  auto* himl = static_cast<_IMAGELIST*>(kxhandle::Remove(hList, THandleKind::hkImageList));
  if (!himl) return FALSE;
  // Ends a drag that uses this list, so the drag state keeps no dead handle. The painter is
  // carried over because it is registered for the program, not for one drag.
  if (Drag().himl == hList) Drag() = DragState{nullptr, -1, {0, 0}, {0, 0}, nullptr, false, Drag().painter};
  himl->Changed();
  delete himl;
  return TRUE;
}

// Copies the images and the background colour; the strips are not shared, so each list deletes its
// own.
HIMAGELIST ImageList_Duplicate(HIMAGELIST hList) {
  std::lock_guard<std::recursive_mutex> g(Lock());
  _IMAGELIST* himl = Live(hList);
  if (!himl) return nullptr;
  HIMAGELIST copy = ImageList_Create(himl->cx, himl->cy, himl->flags, 0, 0);
  if (_IMAGELIST* c = Live(copy)) {
    c->bk = himl->bk;
    c->images = himl->images;
  }
  return copy;
}

int ImageList_GetImageCount(HIMAGELIST hList) {
  std::lock_guard<std::recursive_mutex> g(Lock());
  _IMAGELIST* himl = Live(hList);
  return himl ? static_cast<int>(himl->images.size()) : 0;
}

BOOL ImageList_GetIconSize(HIMAGELIST hList, int* cx, int* cy) {
  std::lock_guard<std::recursive_mutex> g(Lock());
  _IMAGELIST* himl = Live(hList);
  if (!himl || !cx || !cy) return FALSE;
  *cx = himl->cx;
  *cy = himl->cy;
  return TRUE;
}

// Stored images have the old dimensions and indexing them with the new ones would go wrong, so the
// list is emptied, even when the size does not change.
BOOL ImageList_SetIconSize(HIMAGELIST hList, int cx, int cy) {
  std::lock_guard<std::recursive_mutex> g(Lock());
  _IMAGELIST* himl = Live(hList);
  if (!himl || cx <= 0 || cy <= 0) return FALSE;
  himl->cx = cx;
  himl->cy = cy;
  himl->images.clear();
  himl->Changed();
  return TRUE;
}

COLORREF ImageList_SetBkColor(HIMAGELIST hList, COLORREF clrBk) {
  std::lock_guard<std::recursive_mutex> g(Lock());
  _IMAGELIST* himl = Live(hList);
  if (!himl) return CLR_NONE;
  COLORREF old = himl->bk;
  himl->bk = clrBk;
  return old;
}

COLORREF ImageList_GetBkColor(HIMAGELIST hList) {
  std::lock_guard<std::recursive_mutex> g(Lock());
  _IMAGELIST* himl = Live(hList);
  return himl ? himl->bk : CLR_NONE;
}

int ImageList_Add(HIMAGELIST hList, HBITMAP hbmImage, HBITMAP hbmMask) {
  std::lock_guard<std::recursive_mutex> g(Lock());
  LONG w = 0, h = 0;
  std::vector<DWORD> px;
  std::vector<bool> clear;
  _IMAGELIST* himl = Live(hList);
  if (!himl || !ReadPair(hbmImage, hbmMask, w, h, px, clear)) return -1;
  return Append(*himl, Cells(*himl, px, &clear, w, h, false));
}

// Pixels of the key colour become transparent, whatever their top byte. They are also blackened,
// so the key colour does not show up when the image is drawn without its mask.
int ImageList_AddMasked(HIMAGELIST hList, HBITMAP hbmImage, COLORREF crMask) {
  std::lock_guard<std::recursive_mutex> g(Lock());
  LONG w = 0, h = 0;
  std::vector<DWORD> px;
  _IMAGELIST* himl = Live(hList);
  if (!himl || !kxforms::ReadBitmapPixels(hbmImage, w, h, px)) return -1;
  // CLR_DEFAULT takes the first pixel, the top-left corner, as the key.
  const DWORD key = crMask == CLR_DEFAULT ? (px[0] & 0xFFFFFF) : ColorToPixel(crMask);
  std::vector<bool> clear(px.size(), false);
  if (himl->Masked())
    for (std::size_t i = 0; i < px.size(); ++i)
      if ((px[i] & 0xFFFFFF) == key) {
        clear[i] = true;
        px[i] = 0;
      }
  return Append(*himl, Cells(*himl, px, &clear, w, h, false));
}

// An index of -1 appends; another index must exist already. Returns the index written, or -1 on
// failure.
int ImageList_ReplaceIcon(HIMAGELIST hList, int i, HICON hicon) {
  std::lock_guard<std::recursive_mutex> g(Lock());
  _IMAGELIST* himl = Live(hList);
  if (!himl || (i != -1 && !himl->Valid(i))) return -1;
  ICONINFO ii{};
  if (!GetIconInfo(hicon, &ii)) return -1;
  LONG w = 0, h = 0, mw = 0, mh = 0;
  std::vector<DWORD> px, m;
  bool ok = kxforms::ReadBitmapPixels(ii.hbmMask, mw, mh, m);
  if (ii.hbmColor) {
    ok = kxforms::ReadBitmapPixels(ii.hbmColor, w, h, px) && ok;
  } else if (ok) { // a monochrome icon: the AND mask above the image
    w = mw;
    h = mh / 2;
    // For a 32 x 64 mask bitmap the image part starts at pixel 1024; the upper half is still read
    // from m as the mask.
    px.assign(m.begin() + static_cast<std::ptrdiff_t>(w) * h, m.end());
  }
  // GetIconInfo leaves both bitmaps to the caller, so they are deleted before the early return
  // below.
  if (ii.hbmColor) DeleteObject(ii.hbmColor);
  if (ii.hbmMask) DeleteObject(ii.hbmMask);
  if (!ok || w <= 0 || h <= 0) return -1;
  std::vector<bool> clear(px.size(), false);
  const bool alpha = HasAlpha(px);
  for (LONG y = 0; y < h; ++y)
    for (LONG x = 0; x < w; ++x) {
      std::size_t k = static_cast<std::size_t>(y) * w + x;
      // Where the icon has alpha, it alone decides and the mask is ignored; otherwise white mask
      // pixels are transparent.
      clear[k] =
          alpha ? (px[k] >> 24) == 0 : (y < mh && x < mw && IsWhite(m[static_cast<std::size_t>(y) * mw + x]));
    }
  // Afterwards the arrays measure cx by cy, which is why Cells is given the list's size and not w
  // and h.
  ScaleTo(*himl, px, clear, w, h);
  auto cells = Cells(*himl, px, &clear, himl->cx, himl->cy, true);
  if (cells.empty()) return -1;
  if (i == -1) return Append(*himl, std::move(cells));
  himl->images[static_cast<std::size_t>(i)] = std::move(cells[0]);
  himl->Changed();
  return i;
}

// Uses the first cell of the bitmap alone and does not scale, unlike ImageList_ReplaceIcon; a
// bitmap smaller than a cell fails.
BOOL ImageList_Replace(HIMAGELIST hList, int i, HBITMAP hbmImage, HBITMAP hbmMask) {
  std::lock_guard<std::recursive_mutex> g(Lock());
  LONG w = 0, h = 0;
  std::vector<DWORD> px;
  std::vector<bool> clear;
  _IMAGELIST* himl = Live(hList);
  if (!himl || !himl->Valid(i) || !ReadPair(hbmImage, hbmMask, w, h, px, clear)) return FALSE;
  auto cells = Cells(*himl, px, &clear, w, h, true);
  if (cells.empty()) return FALSE;
  himl->images[static_cast<std::size_t>(i)] = std::move(cells[0]);
  himl->Changed();
  return TRUE;
}

// An index of -1 removes all images. Removing a single one moves the later images down by one
// index.
BOOL ImageList_Remove(HIMAGELIST hList, int i) {
  std::lock_guard<std::recursive_mutex> g(Lock());
  _IMAGELIST* himl = Live(hList);
  if (!himl) return FALSE;
  if (i == -1) {
    himl->images.clear();
  } else {
    if (!himl->Valid(i)) return FALSE;
    himl->images.erase(himl->images.begin() + i);
  }
  himl->Changed();
  return TRUE;
}

BOOL ImageList_Copy(HIMAGELIST hDst, int iDst, HIMAGELIST himlSrc, int iSrc, UINT uFlags) {
  std::lock_guard<std::recursive_mutex> g(Lock());
  _IMAGELIST* himlDst = Live(hDst);
  // Copying works within a single list: different source and destination handles fail.
  if (!himlDst || hDst != himlSrc || !himlDst->Valid(iDst) || !himlDst->Valid(iSrc)) return FALSE;
  auto& v = himlDst->images;
  if (uFlags & ILCF_SWAP)
    std::swap(v[static_cast<std::size_t>(iDst)], v[static_cast<std::size_t>(iSrc)]);
  else
    v[static_cast<std::size_t>(iDst)] = v[static_cast<std::size_t>(iSrc)];
  himlDst->Changed();
  return TRUE;
}

BOOL ImageList_Draw(HIMAGELIST hList, int i, HDC hdcDst, int x, int y, UINT fStyle) {
  return ImageList_DrawEx(hList, i, hdcDst, x, y, 0, 0, CLR_DEFAULT, CLR_DEFAULT, fStyle);
}

// A dx or dy of 0 or less means the full size, and larger values are cut to it, so the loops never
// leave the stored image.
BOOL ImageList_DrawEx(HIMAGELIST hList, int i, HDC hdcDst, int x, int y, int dx, int dy, COLORREF rgbBk,
                      COLORREF rgbFg, UINT fStyle) {
  std::lock_guard<std::recursive_mutex> g(Lock());
  _IMAGELIST* himl = Live(hList);
  if (!himl || !himl->Valid(i) || !hdcDst) return FALSE;
  const _IMAGELIST::Entry& e = himl->images[static_cast<std::size_t>(i)];
  const int w = dx > 0 ? std::min(dx, himl->cx) : himl->cx;
  const int h = dy > 0 ? std::min(dy, himl->cy) : himl->cy;
  const bool maskOnly = (fStyle & ILD_MASK) != 0;
  const bool alpha = himl->KeepsAlpha() && HasAlpha(e.px);
  const COLORREF bk = rgbBk == CLR_DEFAULT ? himl->bk : rgbBk;
  const bool fillBk = !(fStyle & ILD_TRANSPARENT) && bk != CLR_NONE;
  const DWORD bkPx = ColorToPixel(bk);
  // The colour's weight in quarters: 2 for ILD_BLEND50, 1 for ILD_BLEND25.
  const int blend = (fStyle & ILD_BLEND50) ? 2 : (fStyle & ILD_BLEND25) ? 1 : 0;
  const COLORREF fg = rgbFg == CLR_DEFAULT ? GetSysColor(COLOR_HIGHLIGHT) : rgbFg;
  const DWORD fgPx = ColorToPixel(fg);

  std::vector<DWORD> src(static_cast<std::size_t>(w) * h);
  for (int yy = 0; yy < h; ++yy)
    for (int xx = 0; xx < w; ++xx) {
      const std::size_t k = static_cast<std::size_t>(yy) * himl->cx + xx;
      DWORD c;
      DWORD a;
      if (maskOnly) {
        // Paints the mask itself, white where transparent and black elsewhere, fully opaque.
        c = e.clear[k] ? 0xFFFFFF : 0;
        a = 255;
      } else {
        c = e.px[k] & 0xFFFFFF;
        if (fStyle & ILD_IMAGE)
          a = 255;
        else if (alpha)
          a = e.px[k] >> 24;
        else
          a = e.clear[k] ? 0 : 255;
        if (blend && a) {
          // With no blend colour the image fades instead: alpha 255 at 50 percent becomes 255 * 2
          // / 4 = 127.
          if (fg == CLR_NONE) {
            a = a * static_cast<DWORD>(4 - blend) / 4;
          } else {
            DWORD mixed = 0;
            // The + 2 rounds to nearest: 200 blended with 100 at 25 percent gives (600 + 100 + 2)
            // / 4 = 175.
            for (int sh = 0; sh < 24; sh += 8)
              mixed |= ((((c >> sh) & 0xFF) * (4 - blend) + ((fgPx >> sh) & 0xFF) * blend + 2) / 4) << sh;
            c = mixed;
          }
        }
        // Laying the pixel over the background here makes it opaque, so nothing of the target
        // shows through.
        if (fillBk && a < 255) {
          DWORD over = 0;
          for (int sh = 0; sh < 24; sh += 8)
            over |= ((((c >> sh) & 0xFF) * a + ((bkPx >> sh) & 0xFF) * (255 - a) + 127) / 255) << sh;
          c = over;
          a = 255;
        }
      }
      // AlphaBlend with AC_SRC_ALPHA expects colours already multiplied by alpha: 200 at alpha 128
      // becomes (25600 + 127) / 255 = 100.
      DWORD pre = a << 24;
      for (int sh = 0; sh < 24; sh += 8)
        pre |= ((((c >> sh) & 0xFF) * a + 127) / 255) << sh;
      src[static_cast<std::size_t>(yy) * w + xx] = pre;
    }
  HBITMAP bmp = kxforms::MakeDib(src.data(), w, h);
  HDC mdc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(mdc, bmp);
  BOOL ok = AlphaBlend(hdcDst, x, y, w, h, mdc, 0, 0, w, h, BLENDFUNCTION{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA});
  // A bitmap must be out of its device context before it can be deleted, so the old object goes
  // back first.
  SelectObject(mdc, old);
  DeleteDC(mdc);
  DeleteObject(bmp);
  return ok;
}

HICON ImageList_GetIcon(HIMAGELIST hList, int i, UINT) {
  std::lock_guard<std::recursive_mutex> g(Lock());
  _IMAGELIST* himl = Live(hList);
  if (!himl || !himl->Valid(i)) return nullptr;
  const _IMAGELIST::Entry& e = himl->images[static_cast<std::size_t>(i)];
  std::vector<DWORD> px = e.px;
  // Clears the top byte when it does not serve as alpha, working on a copy so the list is
  // unchanged.
  if (!(himl->KeepsAlpha() && HasAlpha(px)))
    for (DWORD& p : px)
      p &= 0xFFFFFF;
  return kxforms::MakeIcon(px, e.clear, himl->cx, himl->cy);
}

// The bitmaps returned still belong to the list: the caller must not delete them, and they last
// only until the next change to the images.
BOOL ImageList_GetImageInfo(HIMAGELIST hList, int i, IMAGEINFO* pImageInfo) {
  std::lock_guard<std::recursive_mutex> g(Lock());
  _IMAGELIST* himl = Live(hList);
  if (!himl || !himl->Valid(i) || !pImageInfo) return FALSE;
  // The strips hold the images one below the other.
  const LONG n = static_cast<LONG>(himl->images.size());
  if (!himl->stripImage) {
    std::vector<DWORD> px;
    std::vector<bool> clear;
    for (const auto& e : himl->images) {
      px.insert(px.end(), e.px.begin(), e.px.end());
      clear.insert(clear.end(), e.clear.begin(), e.clear.end());
    }
    himl->stripImage = kxforms::MakeDib(px.data(), himl->cx, himl->cy * n);
    if (himl->Masked()) himl->stripMask = kxforms::MakeMonoBitmap(clear, himl->cx, himl->cy * n);
  }
  pImageInfo->hbmImage = himl->stripImage;
  pImageInfo->hbmMask = himl->stripMask;
  pImageInfo->Unused1 = pImageInfo->Unused2 = 0;
  // With 16-pixel images, index 2 covers rows 32 to 48 of the strip.
  pImageInfo->rcImage = RECT{0, i * himl->cy, himl->cx, (i + 1) * himl->cy};
  return TRUE;
}

// ---------------------------------------------------------------------------------------------------
// Dragging
BOOL ImageList_BeginDrag(HIMAGELIST hTrack, int iTrack, int xHotspot, int yHotspot) {
  std::lock_guard<std::recursive_mutex> g(Lock());
  _IMAGELIST* himlTrack = Live(hTrack);
  if (!himlTrack || !himlTrack->Valid(iTrack)) return FALSE;
  DragState& d = Drag();
  d.himl = hTrack;
  d.index = iTrack;
  d.hot = POINT{xHotspot, yHotspot};
  d.visible = false;
  d.lock = nullptr;
  return TRUE;
}

void ImageList_EndDrag() {
  std::lock_guard<std::recursive_mutex> g(Lock());
  DragState& d = Drag();
  if (d.visible) {
    // Told while himl and lock are still set, since Tell does nothing without a list and the
    // painter needs the window to erase from.
    d.visible = false;
    d.Tell();
  }
  d.himl = nullptr;
  d.index = -1;
  d.lock = nullptr;
}

BOOL ImageList_DragEnter(HWND hwndLock, int x, int y) {
  std::lock_guard<std::recursive_mutex> g(Lock());
  DragState& d = Drag();
  if (!d.himl) return FALSE;
  d.lock = hwndLock;
  d.pos = POINT{x, y};
  d.visible = true;
  d.Tell();
  return TRUE;
}

// Hides the image but keeps the drag going, so ImageList_DragEnter can show it again in another
// window. The window is cleared after the painter has been told.
BOOL ImageList_DragLeave(HWND) {
  std::lock_guard<std::recursive_mutex> g(Lock());
  DragState& d = Drag();
  if (!d.himl) return FALSE;
  d.visible = false;
  d.Tell();
  d.lock = nullptr;
  return TRUE;
}

BOOL ImageList_DragMove(int x, int y) {
  std::lock_guard<std::recursive_mutex> g(Lock());
  DragState& d = Drag();
  if (!d.himl) return FALSE;
  d.pos = POINT{x, y};
  // A hidden image still follows the position, so it reappears in the right place.
  if (d.visible) d.Tell();
  return TRUE;
}

BOOL ImageList_DragShowNolock(BOOL fShow) {
  std::lock_guard<std::recursive_mutex> g(Lock());
  DragState& d = Drag();
  if (!d.himl) return FALSE;
  d.visible = fShow != FALSE;
  d.Tell();
  return TRUE;
}

// Returns the handle of the list being dragged, not a new list, so the caller must not destroy it.
// Null means no drag, though the points are filled in even then.
HIMAGELIST ImageList_GetDragImage(POINT* ppt, POINT* pptHotspot) {
  std::lock_guard<std::recursive_mutex> g(Lock());
  const DragState& d = Drag();
  if (ppt) *ppt = d.pos;
  if (pptHotspot) *pptHotspot = d.hot;
  return d.himl;
}

void KxSetDragImagePainter(KxDragImagePainter painter) {
  std::lock_guard<std::recursive_mutex> g(Lock());
  Drag().painter = painter;
}
