// The program the native-controls test runs on its own X server: a borderless window whose client area
// shows a push button and a horizontal scroll bar drawn by the native painter through the visual styles.
// The element under the mouse is hot, the one the left button went down on is pressed until it comes up;
// a right click closes the window.
//
// Every picture is drawn into a bitmap first and copied to the window, so the program knows each pixel
// it shows. It prints
//   "ready <x> <y> <themed>"                 the client area's screen position, once it has painted,
//                                            and 1 when the push button has its visual style;
//   "state <element> <state> <x> <y> <r> <g> <b>"
//                                            after a repaint for a change: the element ("button",
//                                            "thumb", "down"), its state (1 normal, 2 hot, 3 pressed)
//                                            and a screen spot inside it with the colour drawn there;
//   "closed"                                 when the window closes; then the program ends.
#include <cstdio>
#include <string>

#include "platform/runtime/Owned.h"
#include "platform/window/WinUser.h"
#include "ui/foundation/gxGraphics.h"
#include "ui/foundation/kxThemeManager.h"
#include "ui/skins/gxLookAndFeelPainters.h"
#include "ui/skins/gxLookAndFeelPaintersManager.h"

namespace {

constexpr Integer kWidth = 300, kHeight = 120;

// The elements in client coordinates: the button, then the bar's parts from left to right.
const TRect kButton(20, 20, 120, 46);
const TRect kBar(20, 70, 280, 87);
const TRect kLineUp(20, 70, 37, 87), kPageUp(37, 70, 110, 87), kThumb(110, 70, 180, 87),
    kPageDown(180, 70, 263, 87), kLineDown(263, 70, 280, 87);

enum TElement { eNone, eButton, eThumb, eLineDown };
const char* const kElementNames[] = {"none", "button", "thumb", "down"};

TgxCustomLookAndFeelPainter* gPainter = nullptr;
TgxBitmap32* gPicture = nullptr;
TElement gHot = eNone, gPressed = eNone;
bool gReady = false;

void Say(const std::string& ALine) {
  std::printf("%s\n", ALine.c_str());
  std::fflush(stdout);
}

TgxButtonState StateOf(TElement AElement) {
  if (gPressed == AElement) return gxbsPressed;
  return gHot == AElement && gPressed == eNone ? gxbsHot : gxbsNormal;
}

// Where each element's look shows: inside the button's face, the thumb's middle left of its grip and the
// arrow button's face beside its glyph.
TPoint SpotOf(TElement AElement) {
  switch (AElement) {
  case eButton:
    return TPoint(kButton.Left + 8, kButton.Top + kButton.Height() / 2);
  case eThumb:
    return TPoint(kThumb.Left + 8, kThumb.Top + kThumb.Height() / 2);
  default:
    return TPoint(kLineDown.Left + 3, kLineDown.Top + kLineDown.Height() / 2);
  }
}

void Draw() {
  TgxCanvas* C = gPicture->gxCanvas();
  C->FillRect(TRect(0, 0, kWidth, kHeight), clBtnFace);
  gPainter->DrawButton(C, kButton, u"Button", StateOf(eButton));
  gPainter->DrawScrollBarBackground(C, kBar, true);
  gPainter->DrawScrollBarPart(C, true, kLineUp, sbpLineUp, gxbsNormal);
  gPainter->DrawScrollBarPart(C, true, kPageUp, sbpPageUp, gxbsNormal);
  gPainter->DrawScrollBarPart(C, true, kThumb, sbpThumbnail, StateOf(eThumb));
  gPainter->DrawScrollBarPart(C, true, kPageDown, sbpPageDown, gxbsNormal);
  gPainter->DrawScrollBarPart(C, true, kLineDown, sbpLineDown, StateOf(eLineDown));
}

void Show(HDC DC) {
  BitBlt(DC, 0, 0, kWidth, kHeight, gPicture->Canvas()->Handle(), 0, 0, SRCCOPY);
}

void Report(HWND h, TElement AElement) {
  const TPoint P = SpotOf(AElement);
  const RGBQUAD Q = static_cast<const RGBQUAD*>(gPicture->ScanLine(P.Y))[P.X];
  POINT S{P.X, P.Y};
  ClientToScreen(h, &S);
  Say(std::string("state ") + kElementNames[AElement] + " " + std::to_string(StateOf(AElement)) + " " +
      std::to_string(S.x) + " " + std::to_string(S.y) + " " + std::to_string(Q.rgbRed) + " " +
      std::to_string(Q.rgbGreen) + " " + std::to_string(Q.rgbBlue));
}

// Draws again and tells the state of every element whose state changed.
void Change(HWND h, TElement AHot, TElement APressed) {
  if (AHot == gHot && APressed == gPressed) return;
  TgxButtonState ABefore[4];
  for (Integer E = eButton; E <= eLineDown; ++E)
    ABefore[E] = StateOf(static_cast<TElement>(E));
  gHot = AHot, gPressed = APressed;
  Draw();
  HDC DC = GetDC(h);
  Show(DC);
  ReleaseDC(h, DC);
  for (Integer E = eButton; E <= eLineDown; ++E)
    if (StateOf(static_cast<TElement>(E)) != ABefore[E]) Report(h, static_cast<TElement>(E));
}

TElement ElementAt(LPARAM lp) {
  const TPoint P(GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
  if (kButton.Contains(P)) return eButton;
  if (kThumb.Contains(P)) return eThumb;
  if (kLineDown.Contains(P)) return eLineDown;
  return eNone;
}

LRESULT Proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
  case WM_PAINT: {
    PAINTSTRUCT ps;
    HDC DC = BeginPaint(h, &ps);
    Show(DC);
    EndPaint(h, &ps);
    if (!gReady) {
      gReady = true;
      POINT O{0, 0};
      ClientToScreen(h, &O);
      Say("ready " + std::to_string(O.x) + " " + std::to_string(O.y) + " " +
          std::to_string(AreVisualStylesAvailable(totButton) && OpenTheme(totButton) != nullptr));
      for (Integer E = eButton; E <= eLineDown; ++E)
        Report(h, static_cast<TElement>(E));
    }
    return 0;
  }
  case WM_MOUSEMOVE:
    Change(h, ElementAt(lp), gPressed);
    return 0;
  case WM_LBUTTONDOWN:
    SetCapture(h);
    Change(h, ElementAt(lp), ElementAt(lp));
    return 0;
  case WM_LBUTTONUP:
    ReleaseCapture();
    Change(h, ElementAt(lp), eNone);
    return 0;
  case WM_RBUTTONUP:
    Say("closed");
    DestroyWindow(h);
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
  gPainter = gxLookAndFeelPaintersManager()->GetPainter(u"Native");
  if (!gPainter) return 4;
  TOwned<TgxBitmap32> APicture = MakeOwned<TgxBitmap32>(kWidth, kHeight);
  gPicture = APicture.get();
  Draw();
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = Proc;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = u"KxNativeControlsProbe";
  if (!RegisterClassExW(&wc)) return 2;
  HWND h =
      CreateWindowExW(0, u"KxNativeControlsProbe", u"Kavrin native controls probe", WS_POPUP | WS_VISIBLE,
                      100, 80, kWidth, kHeight, nullptr, nullptr, nullptr, nullptr);
  if (!h) return 3;
  MSG m;
  while (GetMessageW(&m, nullptr, 0, 0) > 0) {
    TranslateMessage(&m);
    DispatchMessageW(&m);
  }
  kxSkinsFinalize();
  return 0;
}
