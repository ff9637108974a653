// What the painter tests share: a bitmap surface to paint on and read back, a toolbar window and a menu
// window without windows of their own, and an item control on them.
#pragma once

#include <string>

#include "BarsTestSupport.h"
#include "tests/ui/skins/PainterTestSupport.h"
#include "ui/bars/kxBarToolbar.h"
#include "ui/bars/kxBarItemControl.h"
#include "ui/bars/kxBarPainter.h"

namespace barstest {

constexpr COLORREF kPaper = 0x00FF0000; // blue: what was there before the painter came

// A 24-bit bitmap filled with kPaper, its DC and a canvas on it.
class TSurface {
 public:
  TSurface(Integer AWidth, Integer AHeight) : FWidth(AWidth), FHeight(AHeight) {
    FBitmap = gxCreateBitmap(AWidth, AHeight);
    FCanvas = New<TgxCanvas>(FBitmap->Canvas());
    RECT R{0, 0, AWidth, AHeight};
    HBRUSH B = CreateSolidBrush(kPaper);
    FillRect(DC(), &R, B);
    DeleteObject(B);
  }
  ~TSurface() {
    FCanvas->Free();
    FBitmap->Free();
  }
  TSurface(const TSurface&) = delete;
  TSurface& operator=(const TSurface&) = delete;
  HDC DC() const { return FBitmap->Canvas()->Handle(); }
  TgxCanvas* Canvas() const { return FCanvas; }
  COLORREF Px(Integer X, Integer Y) const { return GetPixel(DC(), X, Y); }
  // The picture as rows of characters, one per pixel, by the legend's colours ('?' for any other).
  std::string Rows(const TRect& R, const std::vector<std::pair<COLORREF, char>>& ALegend) const {
    std::string S;
    for (Integer Y = R.Top; Y < R.Bottom; ++Y) {
      for (Integer X = R.Left; X < R.Right; ++X) {
        char C = '?';
        for (const auto& [Colour, Ch] : ALegend)
          if (Px(X, Y) == Colour) C = Ch;
        S += C;
      }
      S += '\n';
    }
    return S;
  }

 private:
  Integer FWidth, FHeight;
  TBitmap* FBitmap = nullptr;
  TgxCanvas* FCanvas = nullptr;
};

// Painters and bar windows on the test manager; nothing here makes a window.
class PainterFixture : public BarsFixture {
 protected:
  void SetUp() override {
    BarsFixture::SetUp();
    Toolbar = New<TkxBarControl>(Manager);
    Toolbar->FBkBrush = GetSysColorBrush(COLOR_BTNFACE);
    Menu = New<TkxBarSubMenuControl>(Manager);
    Menu->FBkBrush = GetSysColorBrush(COLOR_BTNFACE);
    Control = New<TkxBarItemControl>(nullptr);
    Control->SetParent(Toolbar);
  }
  void TearDown() override {
    FreeObject(Control);
    for (TkxBarPainter* P : Painters)
      P->Free();
    Painters.clear();
    BarsFixture::TearDown();
  }
  // A painter of the class, freed with the fixture.
  TkxBarPainter* PainterOf(TClass AClass) {
    auto* P = NewOf<TkxBarPainter>(AClass, NativeUInt{0});
    Painters.push_back(P);
    return P;
  }
  template <class T> T* Painter() { return static_cast<T*>(PainterOf(T::StaticClass())); }

  TkxBarControl* Toolbar = nullptr;
  TkxBarSubMenuControl* Menu = nullptr;
  TkxBarItemControl* Control = nullptr;
  std::vector<TkxBarPainter*> Painters;
};

} // namespace barstest
