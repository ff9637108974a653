// The program the popup-band test runs on its own X server: a borderless window whose non-client area is
// a one-pixel navy frame and, along its bottom edge, the painters' popup band with a close button at the
// left and a size grip at the right. The mouse over the close button makes it hot, a press holds it
// pressed, and a release over it closes the window.
//
// It prints "ready <close x> <close y> <grip x> <grip y> <client x> <client y>" (screen coordinates of
// the close button's and the grip's top-left corners and of the client area's) once the window has
// painted, "state <hot> <pressed>" after every repaint of the band for a change of the close button,
// and "closed" when the close button is released; then the program ends.
#include <cstdio>
#include <string>

#include "platform/runtime/Owned.h"
#include "platform/window/WinUser.h"
#include "ui/skins/gxLookAndFeelPainters.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"

namespace {

// Button faces that tell the three states apart at a glance.
class TProbePainter : public TgxCustomLookAndFeelPainter {
  KX_CLASS(TProbePainter, TgxCustomLookAndFeelPainter)
 public:
  TColor ButtonColor(TgxButtonState AState) override {
    return AState == gxbsHot ? TColor(0x00F0D0A0) : AState == gxbsPressed ? TColor(0x00A06020) : clBtnFace;
  }
};

TgxCustomLookAndFeelPainter* gPainter = nullptr;
TRect gGrip, gClose; // screen coordinates
bool gHot = false, gPressed = false, gReady = false;

void Say(const std::string& ALine) {
  std::printf("%s\n", ALine.c_str());
  std::fflush(stdout);
}

void PaintBand(HWND h) {
  gPainter->DrawPopupNCPanel(h, gHot, gPressed, coBottomRight, gClose, gGrip, clNavy);
}

void SetCloseState(HWND h, bool AHot, bool APressed) {
  if (AHot == gHot && APressed == gPressed) return;
  gHot = AHot, gPressed = APressed;
  PaintBand(h);
  Say("state " + std::to_string(gHot) + " " + std::to_string(gPressed));
}

TPoint PointOf(LPARAM lp) {
  return TPoint(GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
}

LRESULT Proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
  case WM_NCCALCSIZE: {
    auto* R = reinterpret_cast<RECT*>(lp); // also the first rectangle of NCCALCSIZE_PARAMS
    TRect AClient(*R), APanel;
    gPainter->CalculatePopupPanelClientRect(AClient, APanel, gGrip, gClose, coBottomRight, TRect(1, 1, 1, 1),
                                            TRect(0, 1, 0, 0), 0, true, true);
    *R = AClient;
    return 0;
  }
  case WM_NCHITTEST: {
    POINT P{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    ScreenToClient(h, &P);
    RECT C;
    GetClientRect(h, &C);
    return PtInRect(&C, P) ? HTCLIENT : HTBORDER;
  }
  case WM_NCPAINT:
    PaintBand(h);
    return 0;
  case WM_PAINT: {
    PAINTSTRUCT ps;
    HDC DC = BeginPaint(h, &ps);
    RECT C;
    GetClientRect(h, &C);
    FillRect(DC, &C, GetSysColorBrush(COLOR_WINDOW));
    EndPaint(h, &ps);
    if (!gReady) {
      gReady = true;
      PaintBand(h);
      POINT O{0, 0};
      ClientToScreen(h, &O);
      Say("ready " + std::to_string(gClose.Left) + " " + std::to_string(gClose.Top) + " " +
          std::to_string(gGrip.Left) + " " + std::to_string(gGrip.Top) + " " + std::to_string(O.x) + " " +
          std::to_string(O.y));
    }
    return 0;
  }
  case WM_NCMOUSEMOVE:
    SetCloseState(h, gClose.Contains(PointOf(lp)), gPressed);
    return 0;
  case WM_MOUSEMOVE:
    SetCloseState(h, false, gPressed);
    return 0;
  case WM_NCLBUTTONDOWN:
    if (gClose.Contains(PointOf(lp))) SetCloseState(h, true, true);
    return 0;
  case WM_NCLBUTTONUP:
    if (gPressed && gClose.Contains(PointOf(lp))) {
      Say("closed");
      DestroyWindow(h);
      return 0;
    }
    SetCloseState(h, gClose.Contains(PointOf(lp)), false);
    return 0;
  case WM_DESTROY:
    PostQuitMessage(0);
    return 0;
  default:
    return DefWindowProcW(h, msg, wp, lp);
  }
}

} // namespace

int main() {
  kxSkinsInitialize();
  TOwned<TProbePainter> APainter = MakeOwned<TProbePainter>();
  gPainter = APainter.get();
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = Proc;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = u"KxPopupBandProbe";
  if (!RegisterClassExW(&wc)) return 2;
  HWND h = CreateWindowExW(0, u"KxPopupBandProbe", u"Kavrin popup band probe", WS_POPUP | WS_VISIBLE, 100, 80,
                           240, 120, nullptr, nullptr, nullptr, nullptr);
  if (!h) return 3;
  MSG m;
  while (GetMessageW(&m, nullptr, 0, 0) > 0) {
    TranslateMessage(&m);
    DispatchMessageW(&m);
  }
  kxSkinsFinalize();
  return 0;
}
