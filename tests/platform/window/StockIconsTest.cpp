// The stock icons: shared at the large size through LoadIconW, new at a metric's size through the common
// controls' loader found by name, and their pictures.
#include <gtest/gtest.h>

#include "platform/window/WinUserModule.h"

namespace {

using TLoadIconMetric = HRESULT (*)(HINSTANCE, LPCWSTR, int, HICON*);

TLoadIconMetric FindLoader() {
  return reinterpret_cast<TLoadIconMetric>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(u"COMCTL32.DLL"), "LoadIconMetric")));
}

SIZE IconSize(HICON AIcon) {
  ICONINFO Info{};
  if (!GetIconInfo(AIcon, &Info)) return SIZE{0, 0};
  BITMAP Bitmap{};
  GetObjectW(Info.hbmColor, sizeof Bitmap, &Bitmap);
  DeleteObject(Info.hbmColor);
  DeleteObject(Info.hbmMask);
  return SIZE{Bitmap.bmWidth, Bitmap.bmHeight};
}

TEST(StockIcons, TheLoaderAtAMetricIsFoundByNameAndGivesNewIconsOfThatSize) {
  TLoadIconMetric Load = FindLoader();
  ASSERT_NE(Load, nullptr);
  EXPECT_EQ(GetProcAddress(GetModuleHandleW(u"user32.dll"), "LoadIconMetric"), nullptr);
  struct Case {
    LPCWSTR Id;
    int Metric;
    LONG Size; // SM_CXSMICON and SM_CXICON at 96 dpi
  };
  const Case kCases[] = {{IDI_APPLICATION, LIM_SMALL, 16}, {IDI_INFORMATION, LIM_LARGE, 32},
                         {IDI_WARNING, LIM_SMALL, 16},     {IDI_ERROR, LIM_LARGE, 32},
                         {IDI_QUESTION, LIM_LARGE, 32},    {IDI_WINLOGO, LIM_SMALL, 16}};
  for (const Case& C : kCases) {
    HICON First = nullptr, Second = nullptr;
    ASSERT_EQ(Load(nullptr, C.Id, C.Metric, &First), S_OK);
    ASSERT_EQ(Load(nullptr, C.Id, C.Metric, &Second), S_OK);
    EXPECT_NE(First, Second);
    SIZE S = IconSize(First);
    EXPECT_EQ(S.cx, C.Size);
    EXPECT_EQ(S.cy, C.Size);
    DestroyIcon(First);
    DestroyIcon(Second);
  }
  HICON None = reinterpret_cast<HICON>(1);
  EXPECT_EQ(Load(nullptr, MAKEINTRESOURCEW(32518), LIM_LARGE, &None), E_INVALIDARG);
  EXPECT_EQ(None, nullptr);
  EXPECT_EQ(Load(nullptr, IDI_ERROR, 2, &None), E_INVALIDARG);
}

TEST(StockIcons, LoadIconSharesTheLargeIconAndItsPictureIsTheDrawnOne) {
  HICON Error = LoadIconW(nullptr, IDI_ERROR);
  ASSERT_NE(Error, nullptr);
  EXPECT_EQ(LoadIconW(nullptr, IDI_ERROR), Error);
  EXPECT_NE(LoadIconW(nullptr, IDI_QUESTION), Error);
  SIZE S = IconSize(Error);
  EXPECT_EQ(S.cx, 32);
  // Drawn on white: the corner stays white, the centre is the white cross on the red disc, the red
  // disc shows between the arms (make_stock_icons.py: red (212, 42, 42)).
  HDC Screen = GetDC(nullptr);
  HDC DC = CreateCompatibleDC(Screen);
  HBITMAP Bitmap = CreateCompatibleBitmap(Screen, 32, 32);
  HGDIOBJ Old = SelectObject(DC, Bitmap);
  RECT R{0, 0, 32, 32};
  FillRect(DC, &R, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  ASSERT_TRUE(DrawIconEx(DC, 0, 0, Error, 32, 32, 0, nullptr, DI_NORMAL));
  EXPECT_EQ(GetPixel(DC, 0, 0), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(DC, 16, 16), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(DC, 16, 6), RGB(212, 42, 42));
  SelectObject(DC, Old);
  DeleteObject(Bitmap);
  DeleteDC(DC);
  ReleaseDC(nullptr, Screen);
}

} // namespace
