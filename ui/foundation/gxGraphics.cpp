// Graphics start-up and shut-down, screen DPI and the shared graphics resources.
#include <cstdlib>

#include "platform/runtime/Collections.h"
#include "platform/runtime/SysUtils.h"
#include "ui/foundation/gxGraphicsInternal.h"

// Creates the process-wide drawing resources on first use and frees them again, keeping their
// state in the single Unit record. The brush, canvas and DPI accessors call
// gxCheckGraphicsInitialized, which runs InitGraphics while the unit has been neither started nor
// shut down. InitGraphics registers DoneGraphics to run at process exit. After that the brush and
// canvas accessors return null, and the DPI functions go on with the last measured value.
TPixelFormat gxDoubleBufferedBitmapPixelFormat = pfDevice;
TgxGradientFillProc GradientFillProc = nullptr;
TgxAlphaBlendProc AlphaBlendProc = nullptr;

namespace {

constexpr Integer kSystemBrushCount = 31;
constexpr Word APattern[8] = {0x00AA, 0x0055, 0x00AA, 0x0055, 0x00AA, 0x0055, 0x00AA, 0x0055};

struct TGraphicsUnit {
  bool Initialized = false;
  bool FUnitIsFinalized = false;
  TSize FPixelsPerInch{96, 96};
  TBrush* HalfToneBrush = nullptr;
  std::vector<TBrush*> SystemBrushes;
  TgxScreenCanvas* ScreenCanvas = nullptr;
  TgxPaintCanvas* PaintCanvas = nullptr;
  bool ExitHandlerInstalled = false;
} Unit;

void InitPredefinedBrushes() {
  Unit.HalfToneBrush = New<TBrush>();
  // Rows of the monochrome pattern are 16-bit aligned, eight pixels used.
  HBITMAP APatternBitmap = CreateBitmap(8, 8, 1, 1, APattern);
  Unit.HalfToneBrush->SetHandle(CreatePatternBrush(APatternBitmap));
  // A pattern brush keeps its own copy of the bits, so the bitmap can go at once; left alone it
  // would leak a GDI handle.
  DeleteObject(APatternBitmap);
}

void DestroyPredefinedBrushes() {
  FreeAndNil(Unit.HalfToneBrush);
}

void InitSystemBrushes() {
  for (Integer I = 0; I < kSystemBrushCount; ++I) {
    TBrush* ABrush = New<TBrush>();
    ABrush->SetColor(SysColor(I));
    Unit.SystemBrushes.push_back(ABrush);
  }
}

void DestroySystemBrushes() {
  for (TBrush* ABrush : Unit.SystemBrushes)
    ABrush->Free();
  Unit.SystemBrushes.clear();
}

void GetDPI() {
  const HDC DC = CreateCompatibleDC(nullptr);
  Unit.FPixelsPerInch = TSize(GetDeviceCaps(DC, LOGPIXELSX), GetDeviceCaps(DC, LOGPIXELSY));
  DeleteDC(DC);
}

} // namespace

void gxCheckGraphicsInitialized() {
  if (!Unit.Initialized && !Unit.FUnitIsFinalized) InitGraphics();
}

bool gxGraphicsUnitIsFinalized() {
  return Unit.FUnitIsFinalized;
}

void InitGraphics() {
  if (Unit.Initialized) return;
  // Set before anything is built, so that a call back into gxCheckGraphicsInitialized during
  // start-up returns instead of starting again.
  Unit.Initialized = true;
  Unit.FUnitIsFinalized = false;
  InitPredefinedBrushes();
  InitSystemBrushes();
  // The gradient and blending functions are part of our GDI, so they are always there.
  GradientFillProc = &::GradientFill;
  AlphaBlendProc = &::AlphaBlend;
  RegisterClass(TgxBitmap::StaticClass());
  RegisterClass(TgxBitmap32::StaticClass());
  GetDPI();
  ImageAnimationControllerClass = TkxImageAnimationController::StaticClass();
  // Registered after the first graphics objects exist, the shut-down runs before the graphics layer's
  // own process-wide state goes.
  if (!Unit.ExitHandlerInstalled) {
    // Stays set through DoneGraphics, because atexit cannot be undone: a later InitGraphics must
    // not register the handler twice.
    Unit.ExitHandlerInstalled = true;
    std::atexit(DoneGraphics);
  }
}

void DoneGraphics() {
  if (!Unit.Initialized) return;
  Unit.Initialized = false;
  // Set before the frees, so an accessor called while they run does not start the unit again.
  Unit.FUnitIsFinalized = true;
  ImageAnimationControllerClass = TkxGPImageCustomAnimationController::StaticClass();
  DestroySystemBrushes();
  DestroyPredefinedBrushes();
  FreeAndNil(Unit.ScreenCanvas);
  FreeAndNil(Unit.PaintCanvas);
  gxFreeImageBitmaps();
  GradientFillProc = nullptr;
  AlphaBlendProc = nullptr;
}

TBrush* gxHalfToneBrush() {
  gxCheckGraphicsInitialized();
  return Unit.HalfToneBrush;
}

TBrush* SystemBrushes(Integer AIndex) {
  gxCheckGraphicsInitialized();
  // After shut-down the list is empty, so this test also turns every index into null.
  if (AIndex < 0 || AIndex >= static_cast<Integer>(Unit.SystemBrushes.size())) return nullptr;
  return Unit.SystemBrushes[static_cast<std::size_t>(AIndex)];
}

TSize gxGetPixelsPerInch() {
  gxCheckGraphicsInitialized();
  return Unit.FPixelsPerInch;
}

Integer gxGetCurrentDPI() {
  return gxGetPixelsPerInch().cy;
}

Integer gxGetValueCurrentDPI(Integer AValue) {
  // MulDiv rounds to the nearest integer: 5 at 144 DPI is 720 / 96 = 7.5, giving 8. On overflow it
  // returns -1.
  return MulDiv(AValue, gxGetCurrentDPI(), 96);
}

TPoint gxGetValueCurrentDPI(const TPoint& AValue) {
  return TPoint(gxGetValueCurrentDPI(AValue.X), gxGetValueCurrentDPI(AValue.Y));
}

TSize gxGetValueCurrentDPI(const TSize& AValue) {
  return TSize(gxGetValueCurrentDPI(AValue.cx), gxGetValueCurrentDPI(AValue.cy));
}

TRect gxGetValueCurrentDPI(const TRect& AValue) {
  // Edges are scaled rather than the size, so rectangles that share an edge still share it. At 120
  // DPI the edges 2 and 4 become 3 and 5, 2 apart, while a width of 2 would become 3.
  return TRect(gxGetValueCurrentDPI(AValue.Left), gxGetValueCurrentDPI(AValue.Top),
               gxGetValueCurrentDPI(AValue.Right), gxGetValueCurrentDPI(AValue.Bottom));
}

TgxScreenCanvas* gxScreenCanvas() {
  gxCheckGraphicsInitialized();
  if (!Unit.ScreenCanvas && !Unit.FUnitIsFinalized) Unit.ScreenCanvas = New<TgxScreenCanvas>();
  return Unit.ScreenCanvas;
}

TgxPaintCanvas* gxPaintCanvas() {
  gxCheckGraphicsInitialized();
  if (!Unit.PaintCanvas && !Unit.FUnitIsFinalized) Unit.PaintCanvas = New<TgxPaintCanvas>();
  return Unit.PaintCanvas;
}
