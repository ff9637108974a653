// Changing the system colours, and the system bitmap of check-box and radio-button glyphs.
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/window/WinUser.h"

namespace {

BOOL TellOne(HWND hwnd, LPARAM) {
  SendMessageW(hwnd, WM_SYSCOLORCHANGE, 0, 0);
  return TRUE;
}

int Scaled(int v) {
  return (v * KxScreenDpi() + 48) / 96;
}

// Pixels of the 32-bit bitmap being drawn, top row first.
struct Canvas {
  DWORD* Bits;
  int Width;
  void Put(int x, int y, int sysColor) {
    COLORREF c = GetSysColor(sysColor);
    Bits[y * Width + x] =
        0xFF000000u | (DWORD{GetRValue(c)} << 16) | (DWORD{GetGValue(c)} << 8) | GetBValue(c);
  }
  void Fill(int l, int t, int r, int b, int sysColor) {
    for (int y = t; y < b; ++y)
      for (int x = l; x < r; ++x)
        Put(x, y, sysColor);
  }
};

// The tick: a V whose low point sits a third of the way across, its strokes three pixels tall at 96 DPI.
void Tick(Canvas& c, int left, int top, int size, int sysColor) {
  int w = Scaled(7), thick = Scaled(3), low = (w - 1) / 3;
  int firstRow = low - thick + 1, rows = w - firstRow; // the V's rows: the right arm's top to the point
  int x0 = left + (size - w) / 2, y0 = top + (size - rows) / 2 - firstRow;
  for (int x = 0; x < w; ++x) {
    int bottom = w - 1 - (x <= low ? low - x : x - low);
    for (int y = bottom - thick + 1; y <= bottom; ++y)
      c.Put(x0 + x, y0 + y, sysColor);
  }
}

void CheckCell(Canvas& c, int left, int top, int size, bool checked, bool pressed, bool threeState) {
  // Sunken edge two pixels wide: shadow and dark shadow at the top left, highlight and light below.
  int r = left + size, b = top + size;
  c.Fill(left, top, r - 1, top + 1, COLOR_BTNSHADOW);
  c.Fill(left, top, left + 1, b - 1, COLOR_BTNSHADOW);
  c.Fill(left, b - 1, r, b, COLOR_BTNHIGHLIGHT);
  c.Fill(r - 1, top, r, b, COLOR_BTNHIGHLIGHT);
  c.Fill(left + 1, top + 1, r - 2, top + 2, COLOR_3DDKSHADOW);
  c.Fill(left + 1, top + 1, left + 2, b - 2, COLOR_3DDKSHADOW);
  c.Fill(left + 1, b - 2, r - 1, b - 1, COLOR_3DLIGHT);
  c.Fill(r - 2, top + 1, r - 1, b - 1, COLOR_3DLIGHT);
  c.Fill(left + 2, top + 2, r - 2, b - 2, pressed || threeState ? COLOR_BTNFACE : COLOR_WINDOW);
  if (checked) Tick(c, left + 2, top + 2, size - 4, threeState ? COLOR_BTNSHADOW : COLOR_WINDOWTEXT);
}

// A disk in rings, each pixel judged by its centre's distance from the cell's centre; the outer two
// rings are shaded like the sunken edge, lit from the top left.
void RadioCell(Canvas& c, int left, int top, int size, bool checked, bool pressed) {
  double centre = size / 2.0, outer = size / 2.0, ring = Scaled(1), dot = Scaled(4) / 2.0;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      double dx = x + 0.5 - centre, dy = y + 0.5 - centre, d = std::sqrt(dx * dx + dy * dy);
      if (d > outer) continue;
      bool lit = dx + dy > 0;
      int colour;
      if (d > outer - ring)
        colour = lit ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW;
      else if (d > outer - 2 * ring)
        colour = lit ? COLOR_3DLIGHT : COLOR_3DDKSHADOW;
      else if (checked && d <= dot + 0.3)
        colour = COLOR_WINDOWTEXT;
      else
        colour = pressed ? COLOR_BTNFACE : COLOR_WINDOW;
      c.Put(left + x, top + y, colour);
    }
}

HBITMAP CheckBoxGlyphs() {
  int cell = Scaled(13);
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = 4 * cell;
  bi.bmiHeader.biHeight = -3 * cell;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bmp = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bmp || !bits) return bmp;
  Canvas c{static_cast<DWORD*>(bits), 4 * cell};
  c.Fill(0, 0, 4 * cell, 3 * cell, COLOR_BTNFACE);
  for (int col = 0; col < 4; ++col) {
    bool checked = col % 2 == 1, pressed = col >= 2;
    CheckCell(c, col * cell, 0, cell, checked, pressed, false);
    RadioCell(c, col * cell, cell, cell, checked, pressed);
    CheckCell(c, col * cell, 2 * cell, cell, checked, pressed, true);
  }
  return bmp;
}

} // namespace

BOOL SetSysColors(int count, const INT* elements, const COLORREF* values) {
  if (count < 0 || (count > 0 && (!elements || !values))) return FALSE;
  for (int i = 0; i < count; ++i)
    if (elements[i] < 0 || elements[i] > 30) return FALSE;
  for (int i = 0; i < count; ++i)
    KxStoreSysColor(elements[i], values[i]);
  EnumWindows(TellOne, 0);
  return TRUE;
}

HBITMAP LoadBitmapW(HINSTANCE instance, LPCWSTR name) {
  if (instance || !IS_INTRESOURCE(name)) return nullptr;
  if (reinterpret_cast<std::uintptr_t>(name) == OBM_CHECKBOXES) return CheckBoxGlyphs();
  return nullptr;
}
