/*
 * Copies what the headless window platform has drawn into an RgbaImage, from one window or a
 * rectangle of the screen, splitting each COLORREF into its three colours.
 */
#include "platform/window/KxHeadless.h"
#include "tests/support/GoldenImage.h"

namespace kxtest {

RgbaImage WindowImage(void* Window) {
  RECT r{};
  GetWindowRect(Window, &r);
  RgbaImage img(r.right - r.left, r.bottom - r.top);
  for (int y = 0; y < img.Height; ++y)
    for (int x = 0; x < img.Width; ++x) {
      COLORREF c = KxHeadlessWindowPixel(Window, x, y);
      img.Set(x, y, GetRValue(c), GetGValue(c), GetBValue(c));
    }
  return img;
}

RgbaImage ScreenImage(int ALeft, int ATop, int ARight, int ABottom) {
  const RECT r{ALeft, ATop, ARight, ABottom};
  const std::vector<COLORREF> pixels = KxHeadlessCaptureScreen(r);
  RgbaImage img(ARight - ALeft, ABottom - ATop);
  for (int y = 0; y < img.Height; ++y)
    for (int x = 0; x < img.Width; ++x) {
      // Rows lie end to end: in an image 10 wide, x 3 and y 2 is index 23.
      const COLORREF c = pixels[static_cast<std::size_t>(y * img.Width + x)];
      img.Set(x, y, GetRValue(c), GetGValue(c), GetBValue(c));
    }
  return img;
}

} // namespace kxtest
