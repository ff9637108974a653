// The stock icons and the icon loader at a metric. The pictures are the program resources of type "PNG"
// named KXSTOCKICON_<NAME>_<SIZE> (resources/platform/make_stock_icons.py draws them at 16, 24, 32 and
// 48 pixels); a size between them is scaled down from the next larger picture.
#include <cstring>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/gdi/PngFile.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/SysUtils.h"
#include "platform/window/WinUserModule.h"
#include "platform/window/WindowInternal.h"

namespace {

// Turns the numeric identifier of a stock icon into an icon handle at a wanted pixel size. Both
// entry points first map the identifier to a name, then have the matching PNG resource decoded,
// resampled to the size and built into an icon with a mask. SharedStockIcon keeps its handles in a
// map guarded by a mutex, while LoadIconMetric makes a new icon on each successful call. A null
// name, picture or handle means failure and is passed up to the caller.
const char16_t* StockIconName(LPCWSTR id) {
  if (!IS_INTRESOURCE(id)) return nullptr;
  switch (reinterpret_cast<std::uintptr_t>(id)) {
  case 32512:
    return u"APPLICATION";
  case 32513:
    return u"ERROR";
  case 32514:
    return u"QUESTION";
  case 32515:
    return u"WARNING";
  case 32516:
    return u"INFORMATION";
  case 32517:
    return u"WINLOGO";
  default:
    return nullptr;
  }
}

// The picture at Size pixels as top-down BGRA rows with straight alpha, or false when none exists.
bool StockPixels(const char16_t* name, int size, std::vector<std::uint8_t>& bgra) {
  static const int kSizes[] = {16, 24, 32, 48};
  int source = 0;
  // The sizes must stay in ascending order, since the first one large enough wins: 20 picks 24.
  for (int s : kSizes)
    if (s >= size) {
      source = s;
      break;
    }
  // Sizes above 48 use the largest picture, so 64 repeats some of its pixels.
  if (!source) source = 48;
  String key = String(u"KXSTOCKICON_") + name + u"_" + IntToStr(source);
  const TResourceBlock* block = FindResourceBlock(nullptr, key, u"PNG");
  if (!block) return false;
  int w = 0, h = 0;
  std::vector<std::uint8_t> pixels;
  if (kxgdi::DecodePng(static_cast<const std::uint8_t*>(block->Data), block->Size, kxgdi::TPngLayout::BGRA, w,
                       h, pixels) != kxgdi::TPngResult::Ok ||
      w != source || h != source)
    return false;
  bgra.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4, 0);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Nearest pixel, rounded down: from 24 to 20, column 19 reads 19 * 24 / 20 = 22. As x stays
      // below size, sx stays below source.
      const int sx = x * source / size, sy = y * source / size;
      std::memcpy(
          &bgra[(static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)) *
                4],
          &pixels[(static_cast<std::size_t>(sy) * static_cast<std::size_t>(source) +
                   static_cast<std::size_t>(sx)) *
                  4],
          4);
    }
  return true;
}

// A new icon of the pixels: colour with its alpha, the mask set where a pixel is fully transparent.
HICON MakeIcon(const std::vector<std::uint8_t>& bgra, int size) {
  BITMAPINFO bi{};
  // The negative height makes the bitmap top-down, matching the row order of bgra, so the pixels
  // can be copied in one block.
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), size, -size, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP color = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  // CreateBitmap expects mask rows padded to 16 bits: a width of 20 gives 35 / 16 * 2 = 4 bytes.
  const std::size_t stride = static_cast<std::size_t>((size + 15) / 16 * 2);
  std::vector<BYTE> mono(stride * static_cast<std::size_t>(size), 0);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      if (bgra[(static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)) *
                   4 +
               3] == 0)
        mono[stride * static_cast<std::size_t>(y) + static_cast<std::size_t>(x / 8)] |=
            static_cast<BYTE>(0x80 >> (x % 8));
  HBITMAP mask = CreateBitmap(size, size, 1, 1, mono.data());
  HICON icon = nullptr;
  if (color && bits && mask) {
    std::memcpy(bits, bgra.data(), bgra.size());
    ICONINFO ii{TRUE, 0, 0, mask, color};
    icon = CreateIconIndirect(&ii);
  }
  // CreateIconIndirect copies both bitmaps, so they are deleted whether or not it succeeded.
  if (color) DeleteObject(color);
  if (mask) DeleteObject(mask);
  return icon;
}

HICON NewStockIcon(const char16_t* name, int size) {
  std::vector<std::uint8_t> bgra;
  return size > 0 && StockPixels(name, size, bgra) ? MakeIcon(bgra, size) : nullptr;
}

} // namespace

namespace kxwin {
// The map keeps the handle and hands it out again, so callers must not destroy it.
HICON SharedStockIcon(LPCWSTR id) {
  const char16_t* name = StockIconName(id);
  if (!name) return nullptr;
  static std::mutex lock;
  static std::map<std::pair<String, int>, HICON> icons;
  const int size = GetSystemMetrics(SM_CXICON);
  std::lock_guard<std::mutex> g(lock);
  HICON& icon = icons[{name, size}];
  // A failed load leaves null in the map, so the next call tries again.
  if (!icon) icon = NewStockIcon(name, size);
  return icon;
}
} // namespace kxwin

// The caller owns the icon and frees it with DestroyIcon.
HRESULT LoadIconMetric(HINSTANCE hinst, LPCWSTR name, int lims, HICON* icon) {
  if (!icon) return E_INVALIDARG;
  *icon = nullptr;
  const char16_t* stock = StockIconName(name);
  if (hinst || !stock || (lims != LIM_SMALL && lims != LIM_LARGE)) return E_INVALIDARG;
  *icon = NewStockIcon(stock, GetSystemMetrics(lims == LIM_SMALL ? SM_CXSMICON : SM_CXICON));
  return *icon ? S_OK : E_INVALIDARG;
}
