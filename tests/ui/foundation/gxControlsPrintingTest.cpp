// Window printing and transparent backgrounds: which print passes reach a window and where their output
// lands, and the parent's background (with its other children) painted behind a control.
#include <gtest/gtest.h>

#include <vector>

#include "platform/forms/Forms.h"
#include "platform/window/WinUser.h"
#include "ui/foundation/gxControlsPrinting.h"

namespace {

struct TPrintCall {
  UINT Msg;
  HDC DC;
  LPARAM Flags;
};
std::vector<TPrintCall> Calls;

// Records the print messages and paints a red 10 x 10 square on WM_PRINT.
LRESULT ProbeProc(HWND AWnd, UINT AMsg, WPARAM W, LPARAM L) {
  if (AMsg == WM_ERASEBKGND || AMsg == WM_PRINT || AMsg == WM_NCPAINT) {
    Calls.push_back({AMsg, reinterpret_cast<HDC>(W), L});
    if (AMsg == WM_PRINT) {
      HBRUSH B = CreateSolidBrush(RGB(255, 0, 0));
      const RECT R{0, 0, 10, 10};
      FillRect(reinterpret_cast<HDC>(W), &R, B);
      DeleteObject(B);
    }
    return 1;
  }
  return DefWindowProcW(AWnd, AMsg, W, L);
}

HWND MakeProbe(DWORD AStyle, HWND AParent, int X, int Y, int W, int H) {
  static bool Registered = false;
  if (!Registered) {
    WNDCLASSW C{};
    C.lpfnWndProc = &ProbeProc;
    C.lpszClassName = u"KxPrintProbe";
    RegisterClassW(&C);
    Registered = true;
  }
  return CreateWindowExW(0, u"KxPrintProbe", u"", AStyle, X, Y, W, H, AParent, nullptr, nullptr, nullptr);
}

struct TSurface {
  TBitmap* B = New<TBitmap>();
  TgxCanvas* C = nullptr;
  explicit TSurface(Integer ASize) {
    B->SetSize(ASize, ASize);
    B->Canvas()->Brush()->SetColor(clWhite);
    B->Canvas()->FillRect(TRect(0, 0, ASize, ASize));
    C = New<TgxCanvas>(B->Canvas());
  }
  ~TSurface() {
    C->Free();
    B->Free();
  }
  HDC DC() const { return B->Canvas()->Handle(); }
  COLORREF At(Integer X, Integer Y) const {
    const RGBQUAD Q = static_cast<RGBQUAD*>(B->ScanLine(Y))[X];
    return RGB(Q.rgbRed, Q.rgbGreen, Q.rgbBlue);
  }
};

TEST(WindowPrinting, PassesFollowTheNonClientAreaAndTheOrigin) {
  struct Case {
    DWORD Style;
    bool NonClient;
    bool Erase;
    POINT Origin;
    LPARAM Flags;
    bool OwnDC; // the pass reaches the DC itself, not an off-screen copy
  };
  const Case kCases[] = {
      {WS_POPUP, true, false, {0, 0}, 0x0C, true},              // no non-client area
      {WS_POPUP | WS_BORDER, false, false, {0, 0}, 0x0C, true}, // not asked for
      {WS_POPUP | WS_BORDER, true, false, {0, 0}, 0x0E, true},
      {WS_POPUP | WS_BORDER, true, true, {-3, -3}, 0x0E, false},
  };
  for (const Case& C : kCases) {
    HWND AWnd = MakeProbe(C.Style, nullptr, 0, 0, 30, 30);
    TSurface S(40);
    SetWindowOrgEx(S.DC(), C.Origin.x, C.Origin.y, nullptr);
    Calls.clear();
    gxPrintWindow(AWnd, S.DC(), C.NonClient, C.Erase);
    ASSERT_EQ(Calls.size(), C.Erase ? 2u : 1u);
    if (C.Erase) {
      EXPECT_EQ(Calls[0].Msg, WM_ERASEBKGND);
    }
    EXPECT_EQ(Calls.back().Msg, WM_PRINT);
    EXPECT_EQ(Calls.back().Flags, C.Flags);
    EXPECT_EQ(Calls.back().DC == S.DC(), C.OwnDC);
    // Whichever way, the output lands at logical (0, 0); the copy covers the window's size.
    EXPECT_EQ(S.At(-C.Origin.x, -C.Origin.y), RGB(255, 0, 0));
    EXPECT_EQ(S.At(-C.Origin.x + 10, -C.Origin.y + 10), C.OwnDC ? RGB(255, 255, 255) : RGB(0, 0, 0));
    EXPECT_EQ(S.At(-C.Origin.x + 30, -C.Origin.y + 30), RGB(255, 255, 255));
    DestroyWindow(AWnd);
  }
}

// A box that erases itself in its colour, with a hook on erasing.
class TBox : public TCustomControl {
  KX_CLASS(TBox, TCustomControl)
 public:
  std::function<void()> OnErase;
  int Erases = 0;

 protected:
  void WndProc(TMessage& Message) override {
    if (Message.Msg == WM_ERASEBKGND) {
      ++Erases;
      if (OnErase) OnErase();
    }
    Inherited::WndProc(Message);
  }
};

class TransparentBackground : public ::testing::Test {
 protected:
  void SetUp() override {
    Form = New<TForm>(Application);
    Form->SetPosition(poDesigned);
    Form->SetBorderStyle(bsNone);
    Form->SetBoundsRect(Bounds(0, 0, 300, 200));
    Parent = Make(Form, Bounds(10, 10, 200, 150), clSilver);
    Sibling = Make(Parent, Bounds(10, 10, 30, 30), clRed);
    Control = Make(Parent, Bounds(30, 30, 60, 60), clBlue);
    Form->Show();
  }
  void TearDown() override { FreeObject(Form); }
  TBox* Make(TWinControl* AParent, TRect R, TColor AColor) {
    TBox* B = New<TBox>(Form);
    B->SetBoundsRect(R);
    B->SetColor(AColor);
    B->SetParent(AParent);
    return B;
  }
  TForm* Form = nullptr;
  TBox* Parent = nullptr;
  TBox* Sibling = nullptr;
  TBox* Control = nullptr;
};

TEST_F(TransparentBackground, ParentAndSiblingsShowButNotTheControl) {
  TSurface S(60);
  gxDrawTransparentControlBackground(Control, S.C, TRect(0, 0, 60, 60), true);
  // The control's (0, 0) is the parent's (30, 30), under the sibling (10 .. 40).
  EXPECT_EQ(S.At(0, 0), RGB(255, 0, 0));
  EXPECT_EQ(S.At(9, 9), RGB(255, 0, 0));
  EXPECT_EQ(S.At(10, 10), RGB(192, 192, 192));
  EXPECT_EQ(S.At(59, 59), RGB(192, 192, 192));
  EXPECT_TRUE(PaintSkipList.empty());

  TSurface Alone(60);
  gxDrawTransparentControlBackground(Control, Alone.C, TRect(0, 0, 60, 60), false);
  EXPECT_EQ(Alone.At(0, 0), RGB(192, 192, 192));
  // The theme path has no library to draw with here and prints the parent without its children.
  TSurface Themed(60);
  gxDrawThemeParentBackground(Control, Themed.C, TRect(0, 0, 60, 60));
  EXPECT_EQ(Themed.At(0, 0), RGB(192, 192, 192));
}

// A parent with a caption and borders: its client area, not its window, lies behind the control.
TEST_F(TransparentBackground, AFramedParentShowsItsClientAreaFromTheTopRow) {
  Form->SetBorderStyle(bsSingle);
  Form->SetColor(clAqua);
  TBox* AOnForm = Make(Form, Bounds(10, 10, 60, 60), clBlue);
  Application->ProcessMessages();
  ASSERT_NE(Form->ClientOrigin().Y, Form->Top());
  TSurface S(60);
  gxDrawTransparentControlBackground(AOnForm, S.C, TRect(0, 0, 60, 60), false);
  for (const TPoint P : {TPoint(0, 0), TPoint(59, 0), TPoint(30, 30), TPoint(0, 59), TPoint(59, 59)})
    EXPECT_EQ(S.At(P.X, P.Y), RGB(0, 255, 255)) << P.X << ", " << P.Y;
}

TEST_F(TransparentBackground, ParentIsNotPaintedIntoItsOwnPainting) {
  TSurface S(60), Inner(60);
  Parent->OnErase = [&] { gxDrawTransparentControlBackground(Control, Inner.C, TRect(0, 0, 60, 60), true); };
  Parent->Erases = 0;
  Control->Erases = 0;
  gxDrawTransparentControlBackground(Control, S.C, TRect(0, 0, 60, 60), false);
  EXPECT_EQ(Parent->Erases, 1);
  EXPECT_EQ(Inner.At(30, 30), RGB(255, 255, 255));
  EXPECT_EQ(Control->Erases, 0);
}

TEST_F(TransparentBackground, ForeignChildWindowsArePrinted) {
  HWND AForeign = MakeProbe(WS_CHILD | WS_VISIBLE, Parent->Handle(), 100, 100, 20, 20);
  TSurface S(100);
  // The control's (70, 70) is the parent's (100, 100), where the foreign window paints red.
  gxDrawTransparentControlBackground(Control, S.C, TRect(0, 0, 100, 100), true);
  EXPECT_EQ(S.At(72, 72), RGB(255, 0, 0));
  EXPECT_EQ(S.At(69, 69), RGB(192, 192, 192));
  PaintSkipList.push_back(AForeign);
  TSurface Skipped(100);
  gxDrawTransparentControlBackground(Control, Skipped.C, TRect(0, 0, 100, 100), true);
  EXPECT_EQ(Skipped.At(72, 72), RGB(192, 192, 192));
  PaintSkipList.clear();
  DestroyWindow(AForeign);
}

} // namespace
