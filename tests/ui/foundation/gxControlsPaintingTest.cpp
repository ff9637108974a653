// Painting routines: buffered painting of a double-buffered control (only the invalid part changes, the
// erase goes to memory), painting for composited windows without a paint buffer, and layered-window
// transparency switched on and off.
#include <gtest/gtest.h>

#include <vector>

#include "platform/forms/Controls.h"
#include "platform/forms/Graphics.h"
#include "platform/gdi/WinGDI.h"
#include "platform/window/KxHeadless.h"
#include "platform/window/UxTheme.h"
#include "platform/window/WinUser.h"
#include "ui/foundation/gxControls.h"

namespace {

HWND MakeHost(LRESULT (*AProc)(HWND, UINT, WPARAM, LPARAM) = &DefWindowProcW) {
  static int Count = 0;
  const String Name = u"KxPaintHost" + String(1, static_cast<Char>(u'A' + Count++));
  WNDCLASSW C{};
  C.lpfnWndProc = AProc;
  C.lpszClassName = Name.c_str();
  RegisterClassW(&C);
  return CreateWindowExW(0, Name.c_str(), u"", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr,
                         nullptr, nullptr);
}

class ScopedVisualStylesOn {
 public:
  ScopedVisualStylesOn() : FSaved(KxVisualStyles()) { KxSetVisualStyles(TRUE); }
  ~ScopedVisualStylesOn() { KxSetVisualStyles(FSaved); }

 private:
  BOOL FSaved;
};

void Fill(HDC DC, const RECT& R, COLORREF C) {
  HBRUSH B = CreateSolidBrush(C);
  FillRect(DC, &R, B);
  DeleteObject(B);
}

// Paints itself in one colour through the buffered path.
class TBufferedBox : public TWinControl {
  KX_CLASS(TBufferedBox, TWinControl)
 public:
  COLORREF Colour = RGB(0, 0, 255);
  RECT Area{0, 0, 100, 100};     // what the paint covers
  TBufferedBox* Inner = nullptr; // a box updated from this one's paint, after its own drawing
  int ErasesToMemory = 0;        // the buffered path's own erases (BeginPaint's erase goes to the window)
  int DeferredPrints = 0;        // the forms library's deferred print-client messages
  std::vector<HDC> PaintDCs;

 protected:
  void WndProc(TMessage& M) override {
    DeferredPrints += M.Msg == 0xB04D;
    if (M.Msg == WM_ERASEBKGND) {
      ErasesToMemory += gxIsDrawToMemory(M);
      M.Result = 1;
      return;
    }
    if (M.Msg == WM_PAINT) {
      auto DC = reinterpret_cast<HDC>(M.WParam);
      if (!DC) return kxBufferedPaintControl(this);
      PaintDCs.push_back(DC);
      Fill(DC, Area, Colour);
      if (Inner) {
        InvalidateRect(Inner->Handle(), nullptr, TRUE);
        UpdateWindow(Inner->Handle());
      }
      return;
    }
    Inherited::WndProc(M);
  }
};

TEST(BufferedPaint, OnlyTheInvalidPartChangesAndTheEraseGoesToMemory) {
  HWND Host = MakeHost();
  TBufferedBox* Box = New<TBufferedBox>(nullptr);
  Box->SetBounds(0, 0, 100, 100);
  Box->SetParentWindow(Host);
  Box->HandleNeeded();
  ShowWindow(Box->Handle(), SW_SHOW);
  UpdateWindow(Box->Handle());
  ASSERT_EQ(Box->PaintDCs.size(), 1u);
  EXPECT_EQ(Box->ErasesToMemory, 1);

  Box->Colour = RGB(255, 0, 0);
  const RECT Part{10, 20, 30, 40};
  InvalidateRect(Box->Handle(), &Part, TRUE);
  UpdateWindow(Box->Handle());
  ASSERT_EQ(Box->PaintDCs.size(), 2u);
  EXPECT_EQ(Box->ErasesToMemory, 2);
  struct Probe {
    int X, Y;
    COLORREF Expected;
  } const Probes[] = {{10, 20, RGB(255, 0, 0)}, {29, 39, RGB(255, 0, 0)}, {9, 20, RGB(0, 0, 255)},
                      {30, 39, RGB(0, 0, 255)}, {10, 40, RGB(0, 0, 255)}, {60, 60, RGB(0, 0, 255)}};
  for (const Probe& P : Probes)
    EXPECT_EQ(KxHeadlessWindowPixel(Box->Handle(), P.X, P.Y), P.Expected) << P.X << "," << P.Y;
  Box->Free();
  DestroyWindow(Host);
}

// The memory a paint is made in holds nothing of an earlier paint, nor of a paint under way around it:
// what the control leaves unpainted is black, as on a new bitmap.
TEST(BufferedPaint, WhatAPaintLeavesOutIsBlackWhateverPaintedBefore) {
  HWND Host = MakeHost();
  auto MakeBox = [&](int ALeft, int ASize, COLORREF AColour, RECT AArea) {
    TBufferedBox* Box = New<TBufferedBox>(nullptr);
    Box->SetBounds(ALeft, 0, ASize, ASize);
    Box->Colour = AColour;
    Box->Area = AArea;
    Box->SetParentWindow(Host);
    Box->HandleNeeded();
    ShowWindow(Box->Handle(), SW_SHOW);
    return Box;
  };
  TBufferedBox* Large = MakeBox(0, 60, RGB(255, 0, 0), RECT{0, 0, 60, 60});
  TBufferedBox* Small = MakeBox(60, 40, RGB(0, 255, 0), RECT{10, 10, 20, 20});
  UpdateWindow(Large->Handle());
  UpdateWindow(Small->Handle()); // after the large one
  Large->Inner = Small;
  Small->Colour = RGB(0, 0, 255);
  InvalidateRect(Large->Handle(), nullptr, TRUE);
  UpdateWindow(Large->Handle()); // the small one now paints inside the large one's paint
  struct Probe {
    TBufferedBox* Box;
    int X, Y;
    COLORREF Expected;
  } const Probes[] = {{Small, 5, 5, RGB(0, 0, 0)},
                      {Small, 15, 15, RGB(0, 0, 255)},
                      {Small, 35, 35, RGB(0, 0, 0)},
                      {Large, 5, 5, RGB(255, 0, 0)},
                      {Large, 59, 59, RGB(255, 0, 0)}};
  for (const Probe& P : Probes)
    EXPECT_EQ(KxHeadlessWindowPixel(P.Box->Handle(), P.X, P.Y), P.Expected)
        << (P.Box == Small ? "small " : "large ") << P.X << "," << P.Y;
  EXPECT_EQ(Small->PaintDCs.size(), 2u);
  Large->Free();
  Small->Free();
  DestroyWindow(Host);
}

TEST(BufferedPaint, PendingDeferredPrintsOfTheWindowAreDispatchedAtOnceAndNothingElse) {
  HWND Host = MakeHost();
  TBufferedBox* Box = New<TBufferedBox>(nullptr);
  kxForceProcessBufferedPaintMessages(Box); // no window yet: nothing
  Box->SetBounds(0, 0, 100, 100);
  Box->SetParentWindow(Host);
  Box->HandleNeeded();
  for (HWND Wnd : {Box->Handle(), Box->Handle(), Host})
    PostMessageW(Wnd, 0xB04D, 0, 0);
  PostMessageW(Box->Handle(), WM_USER, 0, 0);
  kxForceProcessBufferedPaintMessages(Box);
  EXPECT_EQ(Box->DeferredPrints, 2);
  MSG Msg{};
  EXPECT_TRUE(PeekMessageW(&Msg, Box->Handle(), WM_USER, WM_USER, PM_REMOVE));
  EXPECT_TRUE(PeekMessageW(&Msg, Host, 0xB04D, 0xB04D, PM_REMOVE)); // another window's stays queued
  Box->Free();
  DestroyWindow(Host);
}

std::vector<UINT> GlassMessages;
std::vector<bool> GlassSameDC;
HDC GlassTarget = nullptr;

LRESULT GlassProc(HWND W, UINT M, WPARAM WP, LPARAM LP) {
  if (M == WM_ERASEBKGND || M == WM_PRINTCLIENT) {
    GlassMessages.push_back(M);
    GlassSameDC.push_back(reinterpret_cast<HDC>(WP) == GlassTarget);
    return 1;
  }
  return DefWindowProcW(W, M, WP, LP);
}

TEST(PaintOnGlass, WithoutAPaintBufferTheWindowDrawsStraightIntoTheGivenDC) {
  HWND Wnd = MakeHost(&GlassProc);
  GlassTarget = GetDC(Wnd);
  GlassMessages.clear(); // the window's first paint
  GlassSameDC.clear();
  kxDrawWindowOnGlass(Wnd, GlassTarget, TRect(0, 0, 0, 10)); // empty bounds: nothing
  EXPECT_TRUE(GlassMessages.empty());
  kxDrawWindowOnGlass(Wnd, GlassTarget, TRect(0, 0, 50, 50));
  EXPECT_EQ(GlassMessages, (std::vector<UINT>{WM_ERASEBKGND, WM_PRINTCLIENT}));
  EXPECT_EQ(GlassSameDC, (std::vector<bool>{true, true}));
  ReleaseDC(Wnd, GlassTarget);
  DestroyWindow(Wnd);
}

TEST(LayeredWindow, TransparencyBelowFullAlphaMakesTheWindowLayeredAndFullAlphaUndoesIt) {
  HWND Wnd = MakeHost();
  struct Step {
    Integer Alpha;
    bool Layered;
  } const Steps[] = {{128, true}, {40, true}, {255, false}, {300, false}};
  for (const Step& S : Steps) {
    gxSetLayeredWindowAttributes(Wnd, S.Alpha);
    const bool Layered = (GetWindowLongPtrW(Wnd, GWL_EXSTYLE) & WS_EX_LAYERED) != 0;
    EXPECT_EQ(Layered, S.Layered) << S.Alpha;
    BYTE Alpha = 0;
    if (Layered) {
      ASSERT_TRUE(GetLayeredWindowAttributes(Wnd, nullptr, &Alpha, nullptr));
      EXPECT_EQ(Alpha, S.Alpha);
    }
  }
  DestroyWindow(Wnd);
}

// Sorts the pixels of a DC inside a rectangle into background, black and (smoothed) ink, and counts the ink
// pixels that lean towards another colour than the expected one and the pixels changed outside.
struct TPixelCount {
  int Ink = 0, Background = 0, Black = 0, WrongInk = 0, ChangedOutside = 0;
};

TPixelCount CountPixels(HDC DC, const TRect& R, COLORREF AInk, COLORREF ABackground, int W, int H) {
  TPixelCount Count;
  const bool RedInk = GetRValue(AInk) > GetBValue(AInk);
  for (int Y = 0; Y < H; ++Y)
    for (int X = 0; X < W; ++X) {
      const COLORREF C = GetPixel(DC, X, Y);
      if (!R.Contains(TPoint(X, Y))) {
        Count.ChangedOutside += C != ABackground;
        continue;
      }
      if (C == ABackground)
        ++Count.Background;
      else if (C == RGB(0, 0, 0))
        ++Count.Black;
      else {
        ++Count.Ink;
        Count.WrongInk += (GetRValue(C) > GetBValue(C)) != RedInk;
      }
    }
  return Count;
}

TEST(PaintOnGlass, TextIsDrawnThroughAMemoryBufferInTheAskedOrTheDCsColour) {
  ScopedVisualStylesOn Styles;
  constexpr int W = 80, H = 30;
  const TRect R(10, 4, 60, 26);
  const COLORREF White = RGB(255, 255, 255), Blue = RGB(0, 0, 255), Red = RGB(255, 0, 0);
  struct Case {
    TColor Color;
    bool CopyBackground;
    COLORREF Expected;
  } const Cases[] = {{clDefault, true, Blue}, {clRed, true, Red}, {clRed, false, Red}};
  for (const Case& C : Cases) {
    HDC Screen = GetDC(nullptr);
    HDC DC = CreateCompatibleDC(Screen);
    HBITMAP Bitmap = CreateCompatibleBitmap(Screen, W, H);
    HGDIOBJ Old = SelectObject(DC, Bitmap);
    Fill(DC, RECT{0, 0, W, H}, White);
    SetTextColor(DC, Blue);
    kxDrawTextOnGlass(DC, u"WM", nullptr, R, C.Color, DT_CENTER | DT_VCENTER | DT_SINGLELINE, 0,
                      C.CopyBackground);
    const TPixelCount Count = CountPixels(DC, R, C.Expected, White, W, H);
    SCOPED_TRACE(testing::Message() << "colour " << C.Color << " copy " << C.CopyBackground);
    EXPECT_EQ(Count.ChangedOutside, 0);
    EXPECT_GT(Count.Ink, 20);
    EXPECT_EQ(Count.WrongInk, 0);
    // The buffer starts as a copy of the place or as transparent black.
    if (C.CopyBackground) {
      EXPECT_GT(Count.Background, Count.Ink);
      EXPECT_EQ(Count.Black, 0);
    } else {
      EXPECT_GT(Count.Black, Count.Ink);
      EXPECT_EQ(Count.Background, 0);
    }
    SelectObject(DC, Old);
    DeleteObject(Bitmap);
    DeleteDC(DC);
    ReleaseDC(nullptr, Screen);
  }
}

TEST(StyleServices, AvailableWithTheVisualStylesLibraryAndNeverAStyleOfTheirOwn) {
  for (const bool On : {true, false}) {
    const BOOL Saved = KxVisualStyles();
    KxSetVisualStyles(On ? TRUE : FALSE);
    EXPECT_TRUE(gxIsVCLThemesAvailable()) << On;
    EXPECT_FALSE(gxIsVCLThemesEnabled()) << On;
    EXPECT_TRUE(gxStyleServices().IsSystemStyle());
    KxSetVisualStyles(Saved);
  }
}

} // namespace
