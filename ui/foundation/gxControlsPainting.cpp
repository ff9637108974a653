// Painting routines of the base-control unit: the update region, buffered painting of double-buffered
// controls, painting on composited windows and layered-window transparency.
#include <algorithm>
#include <cstring>

#include "platform/forms/Graphics.h"
#include "platform/gdi/WinGDI.h"
#include "platform/runtime/Finally.h"
#include "platform/window/UxTheme.h"
#include "platform/window/WinUser.h"
#include "ui/foundation/gxControls.h"
#include "ui/foundation/gxDWMApi.h"
#include "ui/foundation/gxGraphics.h"
#include "ui/foundation/kxCore.h"
#include "ui/foundation/kxThemeManager.h"
#include "ui/foundation/kxUxTheme.h"

namespace {

// The deferred print-client message of the forms library.
constexpr UINT KXM_BUFFEREDPRINTCLIENT = 0xB04D;
// The glow option of the composited text call.
constexpr DWORD KX_DTT_GLOWSIZE = 0x00000800;

} // namespace

// False means that there is no region to clip to: the update region is empty, the call failed, or
// this is the case of IsWinSeven without composition, where it is not asked for.
bool kxGetUpdateRgn(TWinControl* AControl, HRGN ARegion) {
  if (IsWinSeven && !IsCompositionEnabled()) return false;
  const int Kind = GetUpdateRgn(AControl->Handle(), ARegion, FALSE);
  return Kind == SIMPLEREGION || Kind == COMPLEXREGION;
}

// Recognises the erase message sent by the buffered painting routines below, which pass the memory
// DC in both parameters.
bool gxIsDrawToMemory(const TMessage& Message) {
  return Message.Msg == WM_ERASEBKGND && Message.WParam == static_cast<WPARAM>(Message.LParam);
}

namespace {

// The pixels a thread's buffered paints are made in: kept from paint to paint, grown to the largest
// paint rectangle so far, and cleared before each paint to what a new bitmap holds. A paint that starts
// while another is under way on the same thread (a child updated from a parent's paint) has its own.
class TPaintBuffer {
 public:
  TPaintBuffer() = default;
  TPaintBuffer(const TPaintBuffer&) = delete;
  TPaintBuffer& operator=(const TPaintBuffer&) = delete;
  ~TPaintBuffer() {
    if (FBitmap) DeleteObject(FBitmap);
  }
  bool InUse() const { return FInUse; }
  // A bitmap at least AWidth x AHeight whose pixels from the top left corner to that size are 0.
  HBITMAP Take(HDC DC, Integer AWidth, Integer AHeight) {
    // Width and height grow separately, so the bitmap never shrinks: 300 x 20 followed by 20 x 200
    // makes it 300 x 200. A new DIB section starts zeroed and needs no clearing.
    if (AWidth > FWidth || AHeight > FHeight) {
      if (FBitmap) DeleteObject(FBitmap);
      FWidth = std::max(FWidth, AWidth);
      FHeight = std::max(FHeight, AHeight);
      BITMAPINFO Info{};
      kxFillBitmapInfoHeader(Info.bmiHeader, FWidth, FHeight, true);
      void* Bits = nullptr;
      FBitmap = CreateDIBSection(DC, &Info, DIB_RGB_COLORS, &Bits, nullptr, 0);
      FBits = static_cast<DWORD*>(Bits);
      // After a failure the sizes go back to 0, so the next call tries to create a bitmap again
      // instead of clearing through a null FBits.
      if (!FBitmap) FWidth = FHeight = 0;
    } else {
      // Only the part about to be used is cleared, row by row; a row is FWidth pixels long, not
      // AWidth.
      for (Integer Y = 0; Y < AHeight; ++Y)
        std::memset(FBits + static_cast<std::size_t>(Y) * static_cast<std::size_t>(FWidth), 0,
                    static_cast<std::size_t>(AWidth) * sizeof(DWORD));
    }
    // Not marked as taken on failure: the caller gets null and makes a bitmap of its own.
    FInUse = FBitmap != nullptr;
    return FBitmap;
  }
  // Ends the claim but keeps the bitmap for the next paint.
  void Give() { FInUse = false; }

 private:
  HBITMAP FBitmap = nullptr;
  DWORD* FBits = nullptr;
  Integer FWidth = 0, FHeight = 0;
  bool FInUse = false;
};

// One for each thread, so no locking is needed; its destructor frees the bitmap when the thread
// ends.
thread_local TPaintBuffer PaintBuffer;

} // namespace

// Paints the control into a bitmap and copies the result to the window in one step. The cleanups
// run in reverse order: first the buffer, then EndPaint, last the region.
void kxBufferedPaintControl(TWinControl* AControl) {
  HWND Wnd = AControl->Handle();
  HRGN Region = CreateRectRgn(0, 0, 0, 0);
  auto FreeRegion = Finally([&] { DeleteObject(Region); });
  // Must come before BeginPaint, which validates the window and so empties the update region.
  const bool HasRegion = kxGetUpdateRgn(AControl, Region);
  PAINTSTRUCT PS{};
  HDC DC = BeginPaint(Wnd, &PS);
  auto End = Finally([&] { EndPaint(Wnd, &PS); });
  const TRect R(PS.rcPaint);
  if (R.Width() <= 0 || R.Height() <= 0) return;
  HDC MemDC = CreateCompatibleDC(DC);
  HBITMAP Kept = PaintBuffer.InUse() ? nullptr : PaintBuffer.Take(DC, R.Width(), R.Height());
  HBITMAP Bitmap = Kept ? Kept : CreateCompatibleBitmap(DC, R.Width(), R.Height());
  HGDIOBJ OldBitmap = SelectObject(MemDC, Bitmap);
  // The bitmap is taken out of the DC before it is given back or deleted: GDI allows a bitmap in
  // one DC at a time and does not delete one that is still selected.
  auto FreeBuffer = Finally([&] {
    SelectObject(MemDC, OldBitmap);
    if (Kept)
      PaintBuffer.Give();
    else
      DeleteObject(Bitmap);
    DeleteDC(MemDC);
  });
  // Lets the control draw in its usual client coordinates: with R starting at (40, 10), that point
  // lands on pixel (0, 0) of the bitmap.
  SetWindowOrgEx(MemDC, R.Left, R.Top, nullptr);
  if (HasRegion) {
    // A clip region is taken in device units and ignores the window origin, so it is shifted by
    // hand. IntersectClipRect below works in logical units and takes R as it is.
    OffsetRgn(Region, -R.Left, -R.Top);
    SelectClipRgn(MemDC, Region);
  }
  // The kept buffer may be larger than the paint rectangle: nothing is drawn beyond it.
  IntersectClipRect(MemDC, R.Left, R.Top, R.Right, R.Bottom);
  // The DC in both parameters is the mark gxIsDrawToMemory looks for.
  AControl->Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(MemDC), reinterpret_cast<LPARAM>(MemDC));
  AControl->Perform(WM_PAINT, reinterpret_cast<WPARAM>(MemDC), 0);
  BitBlt(DC, R.Left, R.Top, R.Width(), R.Height(), MemDC, R.Left, R.Top, SRCCOPY);
}

bool kxIsPaintOnGlass(TWinControl* AControl) {
  return AControl && AControl->HandleAllocated() && IsCompositionEnabled() &&
         AControl->ControlState().Contains(csGlassPaint);
}

// Has the window draw itself into a 32-bit buffer whose alpha decides how much glass shows
// through. Without a buffer it draws straight into DC.
void kxDrawWindowOnGlass(HWND AWnd, HDC DC, const TRect& ABounds, bool APaintBlackOpaque) {
  if (ABounds.Width() <= 0 || ABounds.Height() <= 0) return;
  auto SendPaint = [AWnd](HDC ATarget) {
    SendMessageW(AWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(ATarget), reinterpret_cast<LPARAM>(ATarget));
    SendMessageW(AWnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(ATarget), PRF_CLIENT);
  };
  const RECT R = ABounds;
  BP_PAINTPARAMS Params{};
  Params.cbSize = sizeof Params;
  HDC BufferDC = nullptr;
  HPAINTBUFFER Buffer = BeginBufferedPaint(DC, &R, BPBF_TOPDOWNDIB, &Params, &BufferDC);
  if (!Buffer) {
    SendPaint(DC);
    return;
  }
  // Blackness sets all bits to 0, alpha included, so pixels that the window leaves alone stay
  // fully transparent.
  PatBlt(BufferDC, R.left, R.top, ABounds.Width(), ABounds.Height(), BLACKNESS);
  SendPaint(BufferDC);
  // Plain GDI drawing leaves alpha at 0. Unless APaintBlackOpaque is set, the whole rectangle is
  // therefore made opaque before it is copied.
  if (!APaintBlackOpaque) BufferedPaintSetAlpha(Buffer, &R, 255);
  // The caret is hidden while the buffer is copied over it. Hiding is counted, so the focus is
  // read once to keep both calls paired.
  const bool Focused = GetFocus() == AWnd;
  if (Focused) HideCaret(AWnd);
  EndBufferedPaint(Buffer, TRUE);
  if (Focused) ShowCaret(AWnd);
}

// Draws the whole client area at once and validates nothing; kxPaintWindowOnGlass is the form for
// answering WM_PAINT and draws just the paint rectangle.
void kxDrawWindowOnGlass(HWND AWnd, bool APaintBlackOpaque) {
  HDC DC = GetDC(AWnd);
  kxDrawWindowOnGlass(AWnd, DC, gxGetClientRect(AWnd), APaintBlackOpaque);
  ReleaseDC(AWnd, DC);
}

void kxPaintWindowOnGlass(HWND AWnd, bool APaintBlackOpaque) {
  PAINTSTRUCT PS{};
  HDC DC = BeginPaint(AWnd, &PS);
  kxDrawWindowOnGlass(AWnd, DC, TRect(PS.rcPaint), APaintBlackOpaque);
  EndPaint(AWnd, &PS);
}

void kxForceProcessBufferedPaintMessages(TWinControl* AControl) {
  if (!AControl || !AControl->HandleAllocated() || AControl->ComponentState().Contains(csDestroying)) return;
  MSG Msg{};
  // Takes out this one message for this control's window and handles it now; other messages stay
  // queued in their order.
  while (PeekMessageW(&Msg, AControl->Handle(), KXM_BUFFEREDPRINTCLIENT, KXM_BUFFEREDPRINTCLIENT, PM_REMOVE))
    DispatchMessageW(&Msg);
}

// Values below 255 make the window layered, with negative ones taken as 0; 255 and above make it
// an ordinary window again.
void gxSetLayeredWindowAttributes(HWND AHandle, Integer AAlphaBlendValue) {
  const LONG_PTR ExStyle = GetWindowLongPtrW(AHandle, GWL_EXSTYLE);
  if (AAlphaBlendValue < 255) {
    // The style has to be there before SetLayeredWindowAttributes, which fails on a window that is
    // not layered.
    if (!(ExStyle & WS_EX_LAYERED)) SetWindowLongPtrW(AHandle, GWL_EXSTYLE, ExStyle | WS_EX_LAYERED);
    SetLayeredWindowAttributes(AHandle, 0, static_cast<BYTE>(std::max(0, AAlphaBlendValue)), LWA_ALPHA);
  } else if (ExStyle & WS_EX_LAYERED) {
    SetWindowLongPtrW(AHandle, GWL_EXSTYLE, ExStyle & ~static_cast<LONG_PTR>(WS_EX_LAYERED));
    // A window that stops being layered must be repainted with its frame and children, or its old
    // picture does not come back.
    RedrawWindow(AHandle, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
  }
}

// Draws the text in a 32-bit bitmap, where the themed text call can write alpha, and copies that
// to DC.
void kxDrawTextOnGlass(HDC DC, const String& AText, TFont* AFont, const TRect& ARect, TColor AColor,
                       UINT AFormat, Integer AGlowSize, bool ACopyBackground) {
  const Integer W = ARect.Width(), H = ARect.Height();
  if (W <= 0 || H <= 0) return;
  HDC MemDC = CreateCompatibleDC(DC);
  BITMAPINFO Info{};
  kxFillBitmapInfoHeader(Info.bmiHeader, W, H, true);
  void* Bits = nullptr;
  HBITMAP Bitmap = CreateDIBSection(DC, &Info, DIB_RGB_COLORS, &Bits, nullptr, 0);
  HGDIOBJ OldBitmap = SelectObject(MemDC, Bitmap);
  // Without a font the one selected in DC is used; a new memory DC would otherwise draw in the
  // system font.
  HGDIOBJ OldFont = SelectObject(MemDC, AFont ? AFont->Handle() : GetCurrentObject(DC, OBJ_FONT));
  auto Free = Finally([&] {
    SelectObject(MemDC, OldFont);
    SelectObject(MemDC, OldBitmap);
    DeleteObject(Bitmap);
    DeleteDC(MemDC);
  });
  if (ACopyBackground) BitBlt(MemDC, 0, 0, W, H, DC, ARect.Left, ARect.Top, SRCCOPY);
  TkxDTTOpts Options{};
  Options.dwSize = sizeof Options;
  Options.dwFlags = DTT_TEXTCOLOR;
  Options.crText = AColor == clDefault ? GetTextColor(DC) : static_cast<COLORREF>(ColorToRGB(AColor));
  if (AGlowSize > 0) {
    Options.dwFlags |= KX_DTT_GLOWSIZE;
    Options.iGlowSize = AGlowSize;
  }
  TRect R(0, 0, W, H);
  DrawThemeTextEx(OpenTheme(totWindow), MemDC, 0, 0, AText, -1, AFormat, R, Options);
  // A plain copy that replaces the whole rectangle, so without ACopyBackground what was under the
  // text is lost.
  BitBlt(DC, ARect.Left, ARect.Top, W, H, MemDC, 0, 0, SRCCOPY);
}

bool TgxStyleServices::Available() const {
  return IsThemeLibraryLoaded();
}

TgxStyleServices& gxStyleServices() {
  static TgxStyleServices Services;
  return Services;
}

bool gxIsVCLThemesAvailable() {
  return gxStyleServices().Available();
}

bool gxIsVCLThemesEnabled() {
  return gxStyleServices().Enabled();
}
